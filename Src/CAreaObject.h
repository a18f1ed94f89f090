#pragma once

#include <functional>

#include "CArea2ListTypeTable.h"
#include "CAreaNameArray.h"
#include "CItemType1Table.h"
#include "CItemType2Table.h"
#include "CRoundTypeTable.h"
#include "UniString.hpp"

class CArchive;
class CAreaTree;
class CCalcContext;
class CSumetraParam;

// The common record and interface of the two kinds of calculation-tree item that carry an area: the
// calculation element (CArea2Object) and the subtotal folder (CArea4Object). A tree node refers to its item
// by a signed code (a folder by its code, an element by the negated code); the item does not know its node,
// so the node whose rounding rules apply is passed in.
//
// Items are owned by value by the lists of their own class and never destroyed through this base.
class CAreaObject {
public:
    CAreaObject(CSumetraParam* param, CAreaNameArray names, int code, CArea2ListTypeTable::LISTTYPE listType,
                CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style, int itemNo, int sortIndex);

    // Unrounded area on a floor (story number), in 1e-6 m², with the rules resolved for this one call.
    virtual long long GetOrgArea(CSumetraParam* param, short floor) = 0;
    // Area on the floor rounded with the item's own type and the node's per-floor rule, in 1e-6 m².
    virtual long long GetRoundArea(CSumetraParam* param, CAreaTree* node, short floor) = 0;
    // The same two with the rules and lookups of the pass.
    long long GetOrgArea(const CCalcContext& context, short floor) { return ComputeOrgArea(context, floor); }
    long long GetRoundArea(const CCalcContext& context, const CAreaTree* node, short floor)
    {
        return ComputeRoundArea(context, node, floor);
    }
    // The item number written in the item's numbering style.
    virtual GS::UniString GetItemNoStr(CSumetraParam* param) = 0;
    // The formula on a floor; "#" marks a line break, force puts one between every two terms.
    virtual GS::UniString GetEquation(CSumetraParam* param, short floor, bool force, char separator) = 0;
    virtual GS::UniString GetOrgAreaStr(CSumetraParam* param, short floor) = 0;
    // "*" in front when the item's own rounding type overrides the node's.
    virtual GS::UniString GetRoundAreaStr(CSumetraParam* param, CAreaTree* node, short floor) = 0;
    virtual GS::UniString GetRoundTypeStr(CSumetraParam* param) = 0;
    // Whether the item rounds as the node's per-floor rule does.
    virtual bool IsDefaultRoundType(CSumetraParam* param, CAreaTree* node) = 0;

    // Every field equal: mark, numbering style, names, rounding type, sort index, item number, code,
    // automatic line break, list type and colour.
    bool operator==(const CAreaObject& other) const;
    bool operator!=(const CAreaObject& other) const { return !(*this == other); }

    // The symbol of the item's mark in the mark table; the empty text for a mark without a row.
    GS::UniString GetMarkStr(const CItemType1TableArray& marks) const;
    // The same from the project's mark table.
    GS::UniString GetMarkStr(CSumetraParam* param) const;

    // Copies every field of the source but the code.
    void Duplicate(const CAreaObject* source);

    // Whether the item of this item's main-tree node has no area on the floor: the node that carries the item's
    // code (a subtotal folder's) or else its negated code (a calculation element's) is searched in the
    // container `mainTree` (passing over nodes marked for deletion) and its code resolved by `getAreaObject`,
    // as the project data resolves a signed tree code. False when the node or its item is missing.
    bool IsNull(CSumetraParam* param, CAreaTree& mainTree,
                const std::function<CAreaObject*(int signedCode)>& getAreaObject, short floor) const;
    // The same over the project's main tree and items.
    bool IsNull(CSumetraParam* param, short floor) const;

    // The area-object fields, gated by archive version (names from 1017, sort index from 1016, automatic line
    // break from 1027, colour and list type from 1046). A record that cannot be read whole leaves the item as
    // it was; the archive's exception passes to the caller.
    void Serialize(CArchive& ar);

    CItemType1Table::ITEMTYPE m_mark;
    CItemType2Table::ITEMTYPE m_style;
    CAreaNameArray m_names;
    // 4 (default): the type of the per-floor rule of the node in force.
    CRoundTypeTable::ROUNDTYPE m_roundType = CRoundTypeTable::ROUND_DEFAULT;
    // Place among the items of the calculation tree, from 0; -1 when not yet placed.
    int m_sortIndex;
    // Zero-based number within the item's mark and numbering style; -1 when not yet numbered.
    int m_itemNo;
    int m_code;
    // Whether the formula's line breaks are placed by character count each time it is built.
    bool m_autoCr = true;
    CArea2ListTypeTable::LISTTYPE m_listType;
    // A pen number; 0 is no colour.
    short m_color = 0;

protected:
    // The areas with the rules of the pass. The two kinds compute them from the context; the defaults ask the
    // operations above of the project data the context was resolved from, for classes that only give those.
    virtual long long ComputeOrgArea(const CCalcContext& context, short floor);
    virtual long long ComputeRoundArea(const CCalcContext& context, const CAreaTree* node, short floor);

    // What the two kinds share of their virtual operations: the area on the floor (GetOrgArea) rounded with the
    // item's type and the node's per-floor rule (0 without a node), its text with "*" when the item's own type
    // overrides the rule (empty without a node), the unrounded text with the digits of the current list rule,
    // the number in the item's style and the name of its rounding type.
    long long RoundByNode(const CCalcContext& context, const CAreaTree* node, short floor);
    GS::UniString RoundAreaStrByNode(const CCalcContext& context, const CAreaTree* node, short floor);
    bool IsDefaultRoundTypeOfNode(const CAreaTree* node) const;
    GS::UniString OrgAreaStrByListRule(const CCalcContext& context, short floor);
    GS::UniString ItemNoStr() const;
    GS::UniString RoundTypeStr(CSumetraParam* param) const;

    CAreaObject(const CAreaObject&) = default;
    CAreaObject& operator=(const CAreaObject&) = default;
    CAreaObject(CAreaObject&&) = default;
    CAreaObject& operator=(CAreaObject&&) = default;
    ~CAreaObject() = default;
};
