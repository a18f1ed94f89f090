#pragma once

#include <vector>

#include "APIAttributes.hpp"
#include "APIElements.hpp"
#include "APIGuid.hpp"
#include "CItemType1Table.h"
#include "CItemType2Table.h"
#include "COperatorTable.h"
#include "GSGuid.hpp"
#include "UniString.hpp"

class CArchive;
class CArea1Object;
class CArea1ObjectPtrArray;
class CFloorParam;
class CSelectList;
class CSumetraParam;
class CSumetraUserDataCore;

// How a source of automatic areas (a zone, fill, slab or closed polyline) is divided into figures.
class CAutoCutType {
public:
    enum AUTOCUTTYPE : std::int32_t {
        CUT_TRIANGLES = 1, // triangles
        CUT_X_STRIPS = 2,  // strips between lines parallel to the x axis
        CUT_Y_STRIPS = 3,  // strips between lines parallel to the y axis
        CUT_REFERENCE = 4, // strips cut across or along a reference direction
    };

    bool operator==(const CAutoCutType& other) const = default;

    // int32 cut type, then the three flags as bool in field order.
    void Serialize(CArchive& ar);

    AUTOCUTTYPE m_type = CUT_TRIANGLES;
    // Every contour is divided, the openings subtracted; false: the outer contour alone.
    bool m_openings = true;
    // Cut type 4: the cutting lines run across the reference direction (else along it).
    bool m_crossCut = false;
    // Cut type 4: the reference direction is the most frequent edge direction (else the x axis).
    bool m_dominantDirection = true;
};

// A figure's link to the automatic area it was divided from: the source's GUID and the operator with which the
// figure enters the source's sum (0 no link, 1 added, 2 subtracted).
class CAutoAreaParamCodeList {
public:
    bool operator==(const CAutoAreaParamCodeList& other) const = default;

    // Element user data: the GUID text, then the int32 operator. A reader takes the GUID from block version 5
    // and the operator from version 7; older blocks leave the link as it is.
    void Serialize(CSumetraUserDataCore& ud);
    // Archive form: the GUID, then the int32 operator.
    void Serialize(CArchive& ar);

    COperatorTable::OPERATOR m_operator = COperatorTable::OPERATOR_UNDEFINED;
    GS::Guid m_guid;
};

// What is remembered of one source of automatic areas: how it was divided and the mark and numbering style of
// its figures. Records of older projects also list the codes of the source's figures.
class CAutoAreaParam {
public:
    // A record of the source (a zero header for null) with the default cut options and no mark or style.
    explicit CAutoAreaParam(const API_Elem_Head* source = nullptr);

    GS::Guid GetGuid() const { return APIGuid2GSGuid(m_head.guid); }
    short GetFloor() const { return m_head.floorInd; }
    // Whether the legacy code list holds the figure code.
    bool SearchOld(int code) const;

    // The hotlink list's archive form of the record after its GUID: the cut options, int32 mark, int32
    // numbering style.
    void Serialize(CArchive& ar);

    // ---- The stored record (CAutoAreaParamRecord.cpp) --------------------------------------------------------
    // The element user-data record version written.
    static constexpr short UserDataVersion = 9;

    // The user-data form: the cut type, its three flags, mark and numbering style after the type tag. Reading
    // follows the block's version (the legacy code list to version 6, the cut type from 4, the openings flag
    // from 5, the other two flags from 9, mark and style from 6); a block that ends after its tag leaves the
    // record. A block shorter than its version needs leaves the record as it was and throws the stream's 2.
    void Serialize(CSumetraUserDataCore& ud);
    // Stores the record with the cut options: in the hotlink records of its floor for a source inside a
    // hotlinked module (replacing the one of its GUID; APIERR_BADINDEX and nothing stored when the project has
    // no floor of its story), else as the source's user data at version 9. The stream's or host's error.
    [[nodiscard]] int Save(CSumetraParam* param, CAutoCutType cut);
    // Reads the stored record and completes its mark and numbering style (SetItemType). A source without user
    // data: 0 and nothing changed. A block that cannot be read whole: APIERR_GENERAL and the record as it was.
    [[nodiscard]] int Load(CSumetraParam* param);
    // Whether the source carries a record: a hotlink record of its GUID, or user data longer than the tag.
    bool IsHaveData(CSumetraParam* param);
    // Empties the stored record: the hotlink record removed, or the user data cut to the tag alone.
    [[nodiscard]] int ClearData(CSumetraParam* param);
    // Without both a mark and a numbering style, takes them from the first figure of the area that has both
    // (and stores the record), else from the project's current ones (not stored). The result of that store.
    [[nodiscard]] int SetItemType(CSumetraParam* param);
    // The figures of the area on the record's floor, in the floor's order; empty without that floor.
    CArea1ObjectPtrArray GetAutoArea(CSumetraParam* param);
    // Clears the figure's link to an automatic area; 0.
    [[nodiscard]] int Area1Deleted(CArea1Object* figure);
    // Whether the source lies inside a hotlinked module.
    bool IsHotLink() const;

    // ---- Source outline and area (CSumetraParamAutoArea.cpp) --------------------------------------------------
    // The source's area in m²: a zone's from the host's quantities, a slab's, fill's or polyline's from its
    // polygon (0 on a failure, whose error is returned). Another kind of source leaves the area: 0.
    [[nodiscard]] int GetElementArea(double* area);

    // ---- Creation, update and check (CAutoAreaParamCreate.cpp) -------------------------------------------------
    // Divides the source anew: its old figures deleted (their numbers reused first), then per outline the arcs
    // and the straight polygon made as figures linked to the source, the record stored, the floor renumbered.
    // A source on a story without a floor record: APIERR_BADINDEX and nothing changed. The first error; figures
    // made before it stay.
    [[nodiscard]] int DoCreateArea1(CSumetraParam* param, int& start);
    // Deletes the area's figures; their numbers (those of the first figure's mark and style) appended to
    // numbers when it is given.
    [[nodiscard]] int DoDeleteArea1(CSumetraParam* param, CSelectList* numbers);
    // Recreates the figures of a changed area and brings the calculation elements that take it in step.
    [[nodiscard]] int UpdateAutoArea(CSumetraParam* param);
    // Sets the changed flag when the figures no longer sum to the source's area within 0.02 m², one is missing
    // or of a kind the division does not make, or a calculation element of the area lists other figures. The
    // error of the source's area query.
    int CheckAutoArea(CSumetraParam* param);
    // Gives the figures of an area of an old project their operators from the source's outlines (in memory).
    int CheckOldAutoArea(CSumetraParam* param);

    // ---- Source texts (CAutoAreaParamText.cpp) ----------------------------------------------------------------
    // Read live from the source element; empty texts (white) when it cannot be read.
    GS::UniString GetName() const;
    GS::UniString GetRoomName() const;
    GS::UniString GetRoomNo() const;
    GS::UniString GetInfo() const;
    GS::UniString GetZoneCategory() const;
    API_RGBColor GetColor() const;

    // Codes of the source's figures as records of user-data version 6 and older list them; never written.
    std::vector<int> m_oldCodes;
    API_Elem_Head m_head = {};
    CAutoCutType m_cutType;
    CItemType1Table::ITEMTYPE m_mark = CItemType1Table::MARK_UNDEFINED;
    CItemType2Table::ITEMTYPE m_style = CItemType2Table::STYLE_UNDEFINED;
    // The source no longer matches its figures; never stored.
    bool m_changed = false;
};

// The automatic-area records of one floor's sources, in the order they were added.
class CAutoAreaParamArray : public std::vector<CAutoAreaParam> {
public:
    // Replaces the record of the same GUID by a copy of the given one, or appends a copy.
    void Add(const CAutoAreaParam& record);
    // The first record of the GUID; null when none. Valid until the list changes.
    CAutoAreaParam* Search(const API_Guid* guid);
    // The first record whose legacy code list holds the figure code; null when none.
    CAutoAreaParam* SearchOld(int code);

    // The area's figures lose their source (their operators stay), the record's stored data is emptied and the
    // record removed. The result of emptying the stored data.
    [[nodiscard]] int ReleaseAutoArea(CSumetraParam* param, CAutoAreaParam& record);
    // The record of the GUID (none: nothing) is removed and its figures lose their source; its stored data
    // stays.
    void Remove(CSumetraParam* param, API_Guid* guid);
    // Clears the figure's link when the floor has any record.
    void Area1Deleted(CArea1Object* figure);
};

// The automatic-area records of the sources of one floor that lie inside hotlinked modules, keyed by GUID.
class CHotLinkParamArray : public std::vector<CAutoAreaParam> {
public:
    // Whether the host reports the element inside a hotlinked module.
    static bool IsHotLink(const API_Guid& guid);

    CAutoAreaParam* Search(const API_Guid& guid);
    bool IsHaveData(const API_Guid& guid) { return Search(guid) != nullptr; }
    // Replaces the record of the same GUID by a copy, or appends a copy.
    void Add(const CAutoAreaParam* record);
    // Removes the first record of the GUID.
    void Remove(const API_Guid& guid);

    // int32 count, then per record its GUID and its archive form. Reading keeps only the records of elements
    // that the host reports inside a hotlinked module now, each with a header that is zero but for the GUID,
    // appended to the list. The count is bounded by the bytes that remain; the archive's exception passes to
    // the caller with the list as it was.
    void Serialize(CArchive& ar);
    // Reads the list of the old module data "SUMETRA_HOTLINK" as Serialize does: nothing without that record (or
    // when it cannot be opened), an emptied list at a record version other than 2001; a list that cannot be read
    // whole leaves the records as they were.
    void LoadData();
};
