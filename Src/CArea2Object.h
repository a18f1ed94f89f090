#pragma once

#include <list>
#include <vector>

#include "CArea1Object.h"
#include "CAreaObject.h"
#include "CCrMark.h"
#include "COperatorTable.h"
#include "CRoundTypeTable.h"
#include "GSGuid.hpp"
#include "UniString.hpp"

class CAreaTree;
class CSumetraParam;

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
    // That area rounded again with the entry's type and the rounding set's list rule.
    long long GetRoundArea(CSumetraParam* param) const;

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
};

// The entries with a floor number of the list itself, which is stored and compared only.
class CArea2ListArray2 : public CArea2ListArray {
public:
    bool operator==(const CArea2ListArray2& other) const;
    bool operator!=(const CArea2ListArray2& other) const { return !(*this == other); }

    short m_floor = 0;
};

// The sources whose automatic areas feed a floor's entries.
class CArea2ObjectAutoAreaGuidArray : public std::vector<GS::Guid> {};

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

    // The signed sum of the entries' rounded areas, the manual area in mode 2, 0 for another mode.
    long long GetOrgArea(CSumetraParam* param) const;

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
    ~CArea2Object() = default;

    // The base fields, then the floor records pairwise, then the total display.
    bool operator==(const CArea2Object& other) const;
    bool operator!=(const CArea2Object& other) const { return !(*this == other); }

    long long GetOrgArea(CSumetraParam* param, short floor) override;
    long long GetRoundArea(CSumetraParam* param, CAreaTree* node, short floor) override;
    GS::UniString GetItemNoStr(CSumetraParam* param) override;
    GS::UniString GetEquation(CSumetraParam* param, short floor, bool force, char separator) override;
    GS::UniString GetOrgAreaStr(CSumetraParam* param, short floor) override;
    GS::UniString GetRoundAreaStr(CSumetraParam* param, CAreaTree* node, short floor) override;
    GS::UniString GetRoundTypeStr(CSumetraParam* param) override;
    bool IsDefaultRoundType(CSumetraParam* param, CAreaTree* node) override;

    CArea2ObjectFloorArray m_floors;
    SHOWTOTAL m_showTotal;
};

// The calculation elements of the project in the order they were added; an element keeps its address while
// others are added or removed.
class CArea2ObjectArray : public std::list<CArea2Object> {
public:
    // The first element of the code; null when none.
    CArea2Object* Search(int code);
};
