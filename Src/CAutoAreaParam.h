#pragma once

#include <vector>

#include "APIElements.hpp"
#include "APIGuid.hpp"
#include "CItemType1Table.h"
#include "CItemType2Table.h"
#include "COperatorTable.h"
#include "GSGuid.hpp"

class CArchive;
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
