#pragma once

#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "APIElements.hpp"
#include "CArea1Object.h"
#include "CArea1ObjectArray.h"
#include "CAreaObject.h"
#include "CAreaTree.h"
#include "CCrMark.h"
#include "COperatorTable.h"
#include "CRoundTypeTable.h"
#include "GSGuid.hpp"
#include "UniString.hpp"

class CArchive;
class CAutoAreaParam;
class CKivCoord2D;
class CSumetraParam;
struct API_GetParamsType;
struct API_ParamOwnerType;

// The figures of the project's floors by code: per floor, the first figure of each code in the floor's list. The
// one way to find a figure by its code on a floor: the stored entries find their figures through it while a
// project record is read, and the refresh from the plan finds each object's figure through it while it adopts
// objects. Made once for a whole pass, so that every lookup takes the same short time whatever the number of
// figures.
class CArea2ListFigureIndex {
public:
    // The figures of the project's floors as they stand; none for a null project.
    explicit CArea2ListFigureIndex(CSumetraParam* param);

    // For a stored entry: walking the floors in their order, the first figure of the code in each floor's list,
    // taken when no floor is asked for or when its object lies on the floor asked for; null when none fits.
    CArea1ObjectPtr Find(int code, const short* floor) const;
    // The first figure of the code in the list of the floor at the index of the project's floors; null when none.
    CArea1Object* FindInFloor(std::size_t floorIndex, int code) const;
    // Records a figure appended to the list of the floor at the index: it becomes the floor's figure of its code
    // when the floor had none.
    void Add(std::size_t floorIndex, const CArea1ObjectPtr& figure);

private:
    // A candidate: its code, the floor of its object, the index of the floor whose list holds it, the figure, and
    // the next candidate of the code (kNone: the last).
    struct Candidate {
        int code;
        short objectFloor;
        std::size_t floor;
        CArea1ObjectPtr figure;
        std::uint32_t next;
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // The slot of the code in m_first: its first candidate, or the free slot where it goes.
    std::size_t SlotOf(int code) const;
    // Inserts the figure into the chain of its code in floor order, unless the floor already has a candidate.
    void Insert(std::size_t floorIndex, const CArea1ObjectPtr& figure);
    // Doubles the table when one more code would fill it beyond half.
    void Reserve(std::size_t codes);

    // The candidates, each code's chained in floor order, and per code (open addressing, at most half full) the
    // first of them.
    std::vector<Candidate> m_candidates;
    std::vector<std::uint32_t> m_first;
    std::size_t m_codes = 0;
};

// One entry of a calculation element's floor: a figure (shared with its floor's list), the operator with which
// it enters the sum (1 add, 2 subtract, others nothing), its own rounding type (4 takes the rounding set's list
// rule) and the line break after its term in the element's formula.
class CArea2List {
public:
    // The third argument is not kept.
    CArea2List(CArea1ObjectPtr figure, COperatorTable::OPERATOR op, int = -1);

    bool operator==(const CArea2List& other) const;
    bool operator!=(const CArea2List& other) const { return !(*this == other); }

    // The figure's rounded area (1e-6 m²); 0 without a figure.
    long long GetOrgArea(CSumetraParam* param) const;
    long long GetOrgArea(const CCalcContext& context) const;
    // That area rounded again with the entry's type and the rounding set's list rule.
    long long GetRoundArea(CSumetraParam* param) const;
    long long GetRoundArea(const CCalcContext& context) const;
    // GetOrgArea with the digits of the set's figure rule.
    GS::UniString GetOrgAreaStr(CSumetraParam* param) const;
    GS::UniString GetOrgAreaStr(const CCalcContext& context) const;
    // "*" when the entry's own type overrides the list rule, then GetRoundArea with the list rule's digits.
    GS::UniString GetRoundAreaStr(CSumetraParam* param) const;
    GS::UniString GetRoundAreaStr(const CCalcContext& context) const;
    // GetRoundAreaStr after "-" when the entry subtracts: a schedule row's area, so that the rows add up to the
    // total under them.
    GS::UniString GetSignedRoundAreaStr(CSumetraParam* param) const;
    // Rounding type 4, or the type of the set's list rule.
    bool IsDefaultRoundType(CSumetraParam* param) const;
    bool IsDefaultRoundType(const CCalcContext& context) const;
    GS::UniString GetRoundTypeStr(CSumetraParam* param) const;
    // "+", "-", or "未定義" for another operator.
    GS::UniString GetOperatorStr(CSumetraParam* param) const;

    // int32 rounding type, int32 operator, int32 -1 (dropped on reading), the break mark (from archive version
    // 1001), int32 code of the figure. Reading starts from an entry without figure, type 4, operator 1 and no
    // break, and looks the figure up by its code (on the floor given, when one is); an entry whose figure is
    // not found keeps none. The archive's exception passes to the caller.
    void Serialize(CArchive& ar, CSumetraParam* param, short* floor);
    void Serialize(CArchive& ar, const CArea2ListFigureIndex& figures, const short* floor);

    CArea1ObjectPtr m_figure;
    CRoundTypeTable::ROUNDTYPE m_roundType = CRoundTypeTable::ROUND_DEFAULT;
    COperatorTable::OPERATOR m_operator;
    CCrMark m_crMark;
};

// The entries of one floor, in the order they were added.
class CArea2ListArray : public std::vector<CArea2List> {
public:
    // The first entry of the figure; null when none.
    CArea2List* Search(const CArea1Object* figure);
    // The first entry whose figure has the code; null when none.
    CArea2List* Search(int code);
    // The index of the first entry of the figure; -1 when none.
    int SearchIndex(const CArea1Object* figure) const;

    // Removes the first entry whose figure's object has the element's GUID; false when none has.
    bool RemoveArea1(const API_Elem_Head* element);
    // RemoveArea1 for the object of each figure in turn; the figures whose entry went are appended to removed.
    void Remove(const CArea1ObjectPtrArray& figures, CArea1ObjectPtrArray* removed);
    // For each figure: an entry of that very figure takes the operator of the figure's automatic-area link;
    // otherwise an entry with that operator, type 4 and no break is appended. Other entries stay.
    void SetAutoArea(const CArea1ObjectPtrArray& figures);

    // int32 count, then the entries. Reading replaces the list by the entries read that found a figure, the
    // first of each figure code only. A list that cannot be read whole stays as it was; the archive's exception
    // passes to the caller.
    void Serialize(CArchive& ar, CSumetraParam* param, short* floor);
    void Serialize(CArchive& ar, const CArea2ListFigureIndex& figures, const short* floor);
};

// The entries with a floor number of the list itself, which is stored and compared only.
class CArea2ListArray2 : public CArea2ListArray {
public:
    bool operator==(const CArea2ListArray2& other) const;
    bool operator!=(const CArea2ListArray2& other) const { return !(*this == other); }

    // int16 floor number of the list, then the entries.
    void Serialize(CArchive& ar, CSumetraParam* param, short* floor);
    void Serialize(CArchive& ar, const CArea2ListFigureIndex& figures, const short* floor);

    short m_floor = 0;
};

// The sources whose automatic areas feed a floor's entries.
class CArea2ObjectAutoAreaGuidArray : public std::vector<GS::Guid> {
public:
    // Appends the GUID unless the list already holds it.
    void Add(const GS::Guid& guid);
    // Removes the first occurrence of the GUID.
    void Remove(const GS::Guid& guid);
    // int32 count, then the GUIDs. A list that cannot be read whole stays as it was; the archive's exception
    // passes to the caller.
    void Serialize(CArchive& ar);
};

// One floor of a calculation element.
class CArea2ObjectFloor {
public:
    // How the floor's area is formed.
    enum MODE : std::int32_t {
        MODE_AREA1 = 1,     // 求積区画: the entries the user chose
        MODE_MANUAL = 2,    // 手動入力: the manual area and formula
        MODE_AUTO = 3,      // 自動分割区画: the figures of the automatic areas
        MODE_AUTOAREA1 = 4, // 自動+求積: both
    };

    bool operator==(const CArea2ObjectFloor& other) const;
    bool operator!=(const CArea2ObjectFloor& other) const { return !(*this == other); }

    // Takes the floor and the mode of the source, nothing else.
    void Duplicate(const CArea2ObjectFloor& source);

    // The signed sum of the entries' rounded areas, the manual area in mode 2, 0 for another mode.
    long long GetOrgArea(CSumetraParam* param) const;
    long long GetOrgArea(const CCalcContext& context) const;
    // Places the break marks of the entries, in stored order, for lines of the calculation-element schedule's
    // formula width: each term counts its operator and two characters (the first term, when it adds, only
    // two), and the mark before a term that would pass the width is set, the others cleared. The last entry's
    // mark stays.
    void SetAutoCr(CSumetraParam* param);
    // The mode's text; empty for a code outside 1 to 4.
    static GS::UniString GetAreaTypeName(MODE mode);

    // int32 mode, int16 floor, int64 manual area, the manual formula (GS::UniString from archive version
    // 1043, narrow before), the entries with their list's floor number (read for this record's floor), the
    // automatic-area GUIDs. A record that cannot be read whole stays as it was; the archive's exception passes
    // to the caller.
    void Serialize(CArchive& ar, CSumetraParam* param);
    void Serialize(CArchive& ar, const CArea2ListFigureIndex& figures);

    short m_floor = 0;
    // 1e-6 m².
    long long m_manualArea = 0;
    GS::UniString m_manualEquation;
    CArea2ListArray2 m_list;
    CArea2ObjectAutoAreaGuidArray m_autoAreas;
    MODE m_mode = MODE_AUTO;
};

// The floors of a calculation element, in the order they were made.
class CArea2ObjectFloorArray : public std::vector<CArea2ObjectFloor> {
public:
    // The first record of the floor; one with the default values is appended when there is none (which may
    // move the other records).
    CArea2ObjectFloor* SearchFloor(short floor);
    // Replaces the records by one per record of the source with its floor and mode only.
    void Duplicate(const CArea2ObjectFloorArray& source);

    // int32 count, then the records. A list that cannot be read whole stays as it was; the archive's exception
    // passes to the caller.
    void Serialize(CArchive& ar, CSumetraParam* param);
    void Serialize(CArchive& ar, const CArea2ListFigureIndex& figures);
};

// A floor's manual value as archives older than 1030 keep it apart from the floor records; read only.
class CArea2ObjectManual {
public:
    // int16 floor, int64 area (1e-6 m²), the text (GS::UniString from archive version 1043, narrow before).
    void Serialize(CArchive& ar);

    short m_floor = 0;
    long long m_area = 0;
    GS::UniString m_text;
};

class CArea2ObjectManualArray : public std::vector<CArea2ObjectManual> {
public:
    // int32 count, then the items; the archive's exception passes to the caller.
    void Serialize(CArchive& ar);
};

// A floor's automatic areas as archives older than 1030 keep them apart from the floor records; read only.
class CArea2ObjectAutoArea {
public:
    // int16 floor, then the GUID list.
    void Serialize(CArchive& ar);

    short m_floor = 0;
    CArea2ObjectAutoAreaGuidArray m_guids;
};

class CArea2ObjectAutoAreaArray : public std::vector<CArea2ObjectAutoArea> {
public:
    // int32 count, then the items; the archive's exception passes to the caller.
    void Serialize(CArchive& ar);
};

// A calculation element: the tree item that adds up figures floor by floor.
class CArea2Object final : public CAreaObject {
public:
    // Whether the element's area schedule shows a total row.
    enum SHOWTOTAL : std::int32_t {
        SHOWTOTAL_NONE = 0,      // 表示しない
        SHOWTOTAL_MARK = 1,      // 表示(記号有)
        SHOWTOTAL_NOMARK = 2,    // 表示(記号無)
    };

    CArea2Object(CSumetraParam* param, CAreaNameArray names, int code, CArea2ListTypeTable::LISTTYPE listType,
                 SHOWTOTAL showTotal, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, int itemNo,
                 int sortIndex);
    CArea2Object(const CArea2Object&) = default;
    CArea2Object& operator=(const CArea2Object&) = default;
    CArea2Object(CArea2Object&&) = default;
    CArea2Object& operator=(CArea2Object&&) = default;
    ~CArea2Object() = default;

    // The base fields, then the floor records pairwise, then the total display.
    bool operator==(const CArea2Object& other) const;
    bool operator!=(const CArea2Object& other) const { return !(*this == other); }

    long long GetOrgArea(CSumetraParam* param, short floor) override;
    long long GetRoundArea(CSumetraParam* param, CAreaTree* node, short floor) override;
    using CAreaObject::GetOrgArea;
    using CAreaObject::GetRoundArea;
    GS::UniString GetItemNoStr(CSumetraParam* param) override;
    // The formula of the floor: the manual formula in mode 2; else the entries in display order, as a formula
    // (list type 1: "○1+○2-□1", the first term signed only when it does not add) or as a list (list type 0:
    // "○1, ○2, -□1"), a "#" before the joins after a marked entry or, with force, before every join. With
    // automatic line breaks and list type 1 the marks are placed first. The separator is not used.
    GS::UniString GetEquation(CSumetraParam* param, short floor, bool force, char separator) override;
    GS::UniString GetOrgAreaStr(CSumetraParam* param, short floor) override;
    GS::UniString GetRoundAreaStr(CSumetraParam* param, CAreaTree* node, short floor) override;
    GS::UniString GetRoundTypeStr(CSumetraParam* param) override;
    bool IsDefaultRoundType(CSumetraParam* param, CAreaTree* node) override;

    // Whether an entry of the floor names a figure of the figure's code; never in manual mode.
    bool IsIncluded(const CArea1Object* figure, short floor);
    // The record's entries that have a figure, ordered by their figures' sort indices (equal ones in stored
    // order).
    static std::vector<CArea2List*> GetList(CArea2ObjectFloor* record);
    // The index of the source GUID of the automatic area in the list; -1 when absent or either is null.
    static int SearchAutoAreaIndex(const CAutoAreaParam* autoArea, const CArea2ObjectAutoAreaGuidArray* guids);
    // ---- The element's area schedule (Src/Output/AreaScheduleElement.cpp) ------------------------------------
    // Places one area-schedule object (AreaSchedule::Place) on the layer at the position for the floor (story)
    // and the element's node. A floor record in manual mode, or list type 1, gives the one-row total table, which
    // sets rowsUsed; list type 0 a table of at most a row limit of the entries from the start index (advanced by
    // the rows listed), with the total row when the entries end there, and rowsUsed grows by the lines used. Any
    // other list type lists no rows. The host's error.
    [[nodiscard]] int CreateObject(CSumetraParam* param, short story, CAreaTree* node, short layer,
                                   const CKivCoord2D& position, int* rowsUsed, std::vector<CArea2List*>* entries,
                                   int* start, int rowsPerObject);
    // Writes that object's parameters (the calculation element's schedule settings) into the owner's list and
    // fetches it; the first error of the header or of the table.
    [[nodiscard]] int SetParam(CSumetraParam* param, short story, CAreaTree* node, std::vector<CArea2List*>* entries,
                               int* start, int rowsPerObject, int* rowsUsed, API_ParamOwnerType& owner,
                               API_GetParamsType& params);
    // Whether the element's schedule on the floor is its one-row total table: list type 1, or a floor record in
    // manual mode whatever the list type.
    bool IsTotalSchedule(short story);

    // From another calculation element: the area-object fields but the code, and per floor record the floor
    // and the mode only. The total display stays.
    void Duplicate(const CAreaObject* source);

    // The area-object fields, the floor records (from archive version 1030; before it one flat entry list
    // spread over the figures' floors in mode 1), the total display (int32 from 1038, bool from 1002), the list
    // type (1003 to 1045 only) and the legacy manual and automatic floor lists (1017 and 1019 to 1029). An
    // element whose area-object fields cannot be read passes the archive's exception on; one that fails later
    // answers false. Either way it stays as it was.
    bool Serialize(CArchive& ar, CSumetraParam* param);
    bool Serialize(CArchive& ar, CSumetraParam* param, const CArea2ListFigureIndex& figures);

    CArea2ObjectFloorArray m_floors;
    SHOWTOTAL m_showTotal;

private:
    long long ComputeOrgArea(const CCalcContext& context, short floor) override;
    long long ComputeRoundArea(const CCalcContext& context, const CAreaTree* node, short floor) override;
    // The fields after the area-object fields, read from an archive older than 1030.
    void ReadLegacyFloors(CArchive& ar);
};

// The calculation elements of the project in the order they were added; an element keeps its address while
// others are added or removed.
class CArea2ObjectArray : public std::list<CArea2Object> {
public:
    // The first element of the code; null when none.
    CArea2Object* Search(int code);

    // Removes the entries of the figures (each on its object's floor) from every element.
    void Remove(const CArea1ObjectPtrArray& figures);
    // Removes the automatic area's source GUID from every element's record of its floor.
    void Remove(const CAutoAreaParam* autoArea);
    // Removes the entry of the element's object from every element's record of its floor.
    void RemoveArea1(const API_Elem_Head* element);
    // Destroys the first element of each pointed element's code.
    void Remove(const CArea2ObjectPtrArray& elements);

    // int32 count (from archive version 1001; older archives hold no list and leave it), then the elements.
    // Reading appends the elements read to the list. False when any of them cannot be read whole; the list
    // then stays as it was.
    bool Serialize(CArchive& ar, CSumetraParam* param);
};
