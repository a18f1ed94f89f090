#pragma once

#include <list>
#include <vector>

#include "CAreaObject.h"
#include "UniString.hpp"

class CArea2Object;
class CAreaTree;
class CKivCoord2D;
class CSumetraParam;
struct API_GetParamsType;
struct API_ParamOwnerType;

class CArchive;

// A formula text that the user typed for a subtotal folder on one floor (story number).
class CAreaObjectManualEquation {
public:
    bool operator==(const CAreaObjectManualEquation& other) const = default;

    // int16 floor, then the text (GS::UniString from archive version 1043, narrow before); the archive's
    // exception passes to the caller.
    void Serialize(CArchive& ar);

    short m_floor = 0;
    GS::UniString m_text;
};

class CAreaObjectManualEquationArray : public std::vector<CAreaObjectManualEquation> {
public:
    // The text of the first formula of the floor; null when none.
    const GS::UniString* Search(short floor) const;
    // Replaces the text of the first formula of the floor, or appends one for the floor.
    void Add(short floor, const GS::UniString& text);
    // Removes the first formula of the floor; the others keep their order.
    void Erase(short floor);

    // int32 count, then the formulas. A list that cannot be read whole stays as it was; the archive's exception
    // passes to the caller.
    void Serialize(CArchive& ar);
};

// One row of a folder's flattened list: mark, number, formula or name, area.
using CArea4ObjectListRow = std::vector<GS::UniString>;

// A subtotal folder: the tree item that adds up its children in the calculation tree, each with the operator
// of its node, and rounds the sum with its own type and the rule of the node it is asked for.
class CArea4Object final : public CAreaObject {
public:
    // Rounding type 4, automatic line break on, no manual formulas.
    CArea4Object(CSumetraParam* param, CAreaNameArray names, int code, CArea2ListTypeTable::LISTTYPE listType,
                 CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, int itemNo, int sortIndex);
    CArea4Object(const CArea4Object&) = default;
    CArea4Object& operator=(const CArea4Object&) = default;
    CArea4Object(CArea4Object&&) = default;
    CArea4Object& operator=(CArea4Object&&) = default;
    ~CArea4Object() = default;

    // The area-object fields alone; the manual formulas take no part.
    bool operator==(const CArea4Object& other) const { return CAreaObject::operator==(other); }
    bool operator!=(const CArea4Object& other) const { return !(*this == other); }

    // The signed sum of the children's rounded areas on the floor, each child with the operator of its node; 0
    // when the folder has no node. A child that already lies on the path being summed adds nothing.
    long long GetOrgArea(CSumetraParam* param, short floor) override;
    long long GetRoundArea(CSumetraParam* param, CAreaTree* node, short floor) override;
    using CAreaObject::GetOrgArea;
    using CAreaObject::GetRoundArea;
    GS::UniString GetItemNoStr(CSumetraParam* param) override;
    // The formula of the floor: this folder's manual formula for the floor, else its node's children in order,
    // each by its operator (none before a first child that adds) and its item's mark and number, then the
    // separator when it is above 0; "#" before the operator after a marked child or, with force, after every
    // child. With automatic line breaks the children's marks are placed first. Empty without a node.
    GS::UniString GetEquation(CSumetraParam* param, short floor, bool force, char separator) override;
    GS::UniString GetOrgAreaStr(CSumetraParam* param, short floor) override;
    GS::UniString GetRoundAreaStr(CSumetraParam* param, CAreaTree* node, short floor) override;
    GS::UniString GetRoundTypeStr(CSumetraParam* param) override;
    bool IsDefaultRoundType(CSumetraParam* param, CAreaTree* node) override;

    // Places the break marks of the children for lines of the subtotal-folder schedule's formula width: each
    // child that names an item counts its operator and two characters (the first, when it adds, only two), and
    // the mark of the child before it is set when it would pass the width, else cleared. Children that name no
    // item are passed over. The flag is not used.
    static void SetAutoCr(CSumetraParam* param, std::vector<CAreaTree>& children, bool flag);
    // The rows of the node's children on the floor: per calculation element its entries (or this folder's
    // manual formula with the element's manual area) and then the element; per child folder its own children
    // (folders as one row, elements with their entries) and then the folder. No rows without a node.
    std::vector<CArea4ObjectListRow> GetList(CSumetraParam* param, CAreaTree* node, short floor);
    // The texts of a row.
    static int GetListLines(short) { return 4; }

    // ---- The folder's area schedule (Src/Output/AreaScheduleFolder.cpp) ---------------------------------------
    // Places one area-schedule object (AreaSchedule::Place) on the layer at the position for the node and the
    // floor (story), when the node's code names an item (else nothing and 0). List type 1: the one-row total
    // table, which sets rowsUsed. List type 0: at most a row limit of the given rows from the start index
    // (advanced by the rows listed), then the folder's own line; rowsUsed grows by the lines used. Any other list
    // type lists no rows. The host's error.
    [[nodiscard]] int CreateObject(CSumetraParam* param, CAreaTree* node, short story, short layer,
                                   const CKivCoord2D& position, std::vector<CArea4ObjectListRow>* rows, int* start,
                                   int rowsPerObject, int* rowsUsed);
    // Writes that object's parameters (the subtotal folder's schedule settings) into the owner's list and fetches
    // it; 0 without writing anything when the node's code names no item. The first error.
    [[nodiscard]] int SetParam(CSumetraParam* param, CAreaTree* node, short story,
                               std::vector<CArea4ObjectListRow>* rows, int* start, int rowsPerObject, int* rowsUsed,
                               API_ParamOwnerType& owner, API_GetParamsType& params);

    // The area-object fields, the manual formulas (from archive version 1024), the list type (1036 to 1045
    // only). A folder whose area-object fields cannot be read passes the archive's exception on; one that fails
    // later answers false. Either way it stays as it was.
    bool Serialize(CArchive& ar);

    CAreaObjectManualEquationArray m_manualEquations;

protected:
    long long ComputeOrgArea(const CCalcContext& context, short floor) override;
    long long ComputeRoundArea(const CCalcContext& context, const CAreaTree* node, short floor) override;

private:
    // The codes of the folders whose sums are being formed, outermost first.
    using SummingPath = std::vector<int>;
    // The sum of GetOrgArea with the folders already being summed: a folder met again below its own node adds
    // nothing, so that a damaged tree cannot recurse without end.
    long long SumOnPath(const CCalcContext& context, short floor, SummingPath& path);

    // The rows of a calculation element on the floor: this folder's manual formula for the floor with the
    // element's manual area, or one row per entry; "-" before the area of a subtracted entry with minus.
    void AddElementRows(CSumetraParam* param, CArea2Object& element, short floor, bool minus,
                        std::vector<CArea4ObjectListRow>& rows) const;
};

// The subtotal folders of the project in the order they were added; a folder keeps its address while others
// are added or removed.
class CArea4ObjectArray : public std::list<CArea4Object> {
public:
    // The first folder of the code; null when none.
    CArea4Object* Search(int code);

    // int32 count (from archive version 1001; older archives hold no list and leave it), then the folders.
    // Reading appends the folders read to the list. False when any of them cannot be read whole; the list then
    // stays as it was.
    bool Serialize(CArchive& ar, CSumetraParam* param);
};
