#pragma once

#include <list>
#include <vector>

#include "CAreaObject.h"
#include "UniString.hpp"

class CAreaTree;
class CSumetraParam;

// A formula text that the user typed for a subtotal folder on one floor (story number).
class CAreaObjectManualEquation {
public:
    bool operator==(const CAreaObjectManualEquation& other) const = default;

    short m_floor = 0;
    GS::UniString m_text;
};

class CAreaObjectManualEquationArray : public std::vector<CAreaObjectManualEquation> {};

// A subtotal folder: the tree item that adds up its children in the calculation tree, each with the operator
// of its node, and rounds the sum with its own type and the rule of the node it is asked for.
class CArea4Object final : public CAreaObject {
public:
    // Rounding type 4, automatic line break on, no manual formulas.
    CArea4Object(CSumetraParam* param, CAreaNameArray names, int code, CArea2ListTypeTable::LISTTYPE listType,
                 CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, int itemNo, int sortIndex);
    CArea4Object(const CArea4Object&) = default;
    CArea4Object& operator=(const CArea4Object&) = default;
    ~CArea4Object() = default;

    // The area-object fields alone; the manual formulas take no part.
    bool operator==(const CArea4Object& other) const { return CAreaObject::operator==(other); }
    bool operator!=(const CArea4Object& other) const { return !(*this == other); }

    // The signed sum of the children's rounded areas on the floor, each child with the operator of its node; 0
    // when the folder has no node. A child that already lies on the path being summed adds nothing.
    long long GetOrgArea(CSumetraParam* param, short floor) override;
    long long GetRoundArea(CSumetraParam* param, CAreaTree* node, short floor) override;
    GS::UniString GetItemNoStr(CSumetraParam* param) override;
    GS::UniString GetEquation(CSumetraParam* param, short floor, bool force, char separator) override;
    GS::UniString GetOrgAreaStr(CSumetraParam* param, short floor) override;
    GS::UniString GetRoundAreaStr(CSumetraParam* param, CAreaTree* node, short floor) override;
    GS::UniString GetRoundTypeStr(CSumetraParam* param) override;
    bool IsDefaultRoundType(CSumetraParam* param, CAreaTree* node) override;

    CAreaObjectManualEquationArray m_manualEquations;
};

// The subtotal folders of the project in the order they were added; a folder keeps its address while others
// are added or removed.
class CArea4ObjectArray : public std::list<CArea4Object> {
public:
    // The first folder of the code; null when none.
    CArea4Object* Search(int code);
};
