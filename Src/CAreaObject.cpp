/*
 * Implements what a calculation element and a subtotal folder have in common: comparing, copying
 * and storing the fields, the texts for mark, number and rounding, and the way to their areas.
 * Callers that hold a CCalcContext come in through GetOrgArea and GetRoundArea, which lead to the
 * virtual Compute methods. The defaults of those turn back to the operations that take a
 * CSumetraParam. IsNull goes the other way, from the item to its tree node and from there to the
 * area.
 */
#include "CAreaObject.h"

#include "CArchive.h"
#include "CAreaTree.h"
#include "CSumetraParam.h"

namespace {

// Archive versions from which the fields are stored.
constexpr int kNamesVersion = 1017;          // the name set; before it only the common name, narrow
constexpr int kSortIndexVersion = 1016;      // the sort index
constexpr int kDroppedIntBeforeVersion = 1015; // before it an int32 stands where the sort index is now
constexpr int kAutoCrVersion = 1027;         // the automatic line break
constexpr int kColorVersion = 1046;          // the colour and the list type

}  // namespace

CAreaObject::CAreaObject(CSumetraParam* /*param*/, CAreaNameArray names, int code,
                         CArea2ListTypeTable::LISTTYPE listType, CItemType1Table::ITEMTYPE mark,
                         CItemType2Table::ITEMTYPE style, int itemNo, int sortIndex)
    : m_mark(mark), m_style(style), m_names(std::move(names)), m_sortIndex(sortIndex), m_itemNo(itemNo),
      m_code(code), m_listType(listType)
{
}

bool CAreaObject::operator==(const CAreaObject& other) const
{
    // The code takes part, so an item and its Duplicate compare unequal while their codes differ.
    return m_mark == other.m_mark && m_style == other.m_style && m_names == other.m_names &&
           m_roundType == other.m_roundType && m_sortIndex == other.m_sortIndex && m_itemNo == other.m_itemNo &&
           m_code == other.m_code && m_autoCr == other.m_autoCr && m_listType == other.m_listType &&
           m_color == other.m_color;
}

GS::UniString CAreaObject::GetMarkStr(const CItemType1TableArray& marks) const
{
    return marks.GetMarkStr(m_mark);
}

GS::UniString CAreaObject::GetMarkStr(CSumetraParam* param) const
{
    return GetMarkStr(param->m_marks);
}

bool CAreaObject::IsNull(CSumetraParam* param, short floor) const
{
    return IsNull(param, param->m_mainTree, [param](int code) { return param->GetAreaObject(code); }, floor);
}

long long CAreaObject::ComputeOrgArea(const CCalcContext& context, short floor)
{
    // Turns back to the project-data operation, so a class whose GetOrgArea(param, floor) calls
    // the context form must override this method, or the two would call each other without end.
    return GetOrgArea(&context.Param(), floor);
}

long long CAreaObject::ComputeRoundArea(const CCalcContext& context, const CAreaTree* node, short floor)
{
    return GetRoundArea(&context.Param(), const_cast<CAreaTree*>(node), floor);
}

long long CAreaObject::RoundByNode(const CCalcContext& context, const CAreaTree* node, short floor)
{
    if (node == nullptr) {
        return 0;
    }
    return context.RoundArea3(GetOrgArea(context, floor), m_roundType, &node->m_floorRule);
}

GS::UniString CAreaObject::RoundAreaStrByNode(const CCalcContext& context, const CAreaTree* node, short floor)
{
    if (node == nullptr) {
        return GS::UniString();
    }
    GS::UniString text = IsDefaultRoundTypeOfNode(node) ? GS::UniString() : GS::UniString("*");
    text += context.AreaStr(GetRoundArea(context, node, floor), node->m_floorRule.digits);
    return text;
}

bool CAreaObject::IsDefaultRoundTypeOfNode(const CAreaTree* node) const
{
    // An explicit type equal to the type of the node's rule counts as default too, so
    // RoundAreaStrByNode puts no star before such an area.
    return node != nullptr &&
           (m_roundType == CRoundTypeTable::ROUND_DEFAULT || m_roundType == node->m_floorRule.type);
}

GS::UniString CAreaObject::OrgAreaStrByListRule(const CCalcContext& context, short floor)
{
    const CRoundTypeItem* rule = context.ListRule();
    return context.AreaStr(GetOrgArea(context, floor), rule != nullptr ? rule->digits : CSumetraParam::GetDigitMax());
}

GS::UniString CAreaObject::ItemNoStr() const
{
    return CItemType2TableArray::GetItemNoStr(m_style, m_itemNo);
}

GS::UniString CAreaObject::RoundTypeStr(CSumetraParam* param) const
{
    return param->m_roundTypes.GetRoundTypeStr(m_roundType);
}

void CAreaObject::Duplicate(const CAreaObject* source)
{
    if (source == nullptr || source == this) {
        return;
    }
    // The code links an item to its tree node, so the target keeps its own across the whole-object
    // assignment; with the source's code, two items would answer to one node.
    const int code = m_code;
    *this = *source;
    m_code = code;
}

bool CAreaObject::IsNull(CSumetraParam* param, CAreaTree& mainTree,
                         const std::function<CAreaObject*(int signedCode)>& getAreaObject, short floor) const
{
    if (!getAreaObject) {
        return false;
    }
    // A subtotal folder's node carries its code, a calculation element's the negated code; codes come from one
    // counter, so at most one of the two has a node.
    const CAreaTree* node = mainTree.Search(m_code);
    // An item with code 7 is searched as 7 and then as -7. The test for a positive code keeps 0
    // from being searched twice and a negative code from being flipped.
    if (node == nullptr && m_code > 0) {
        node = mainTree.Search(-m_code);
    }
    if (node == nullptr) {
        return false;
    }
    // The lookup gets the node's signed code rather than m_code, since the sign tells the two
    // kinds of item apart.
    CAreaObject* item = getAreaObject(node->m_code);
    // The unrounded area is tested, so a small area that would round to 0 does not make the item
    // null.
    return item != nullptr && item->GetOrgArea(param, floor) == 0;
}

void CAreaObject::Serialize(CArchive& ar)
{
    const int version = ar.GetVersion();
    // Read into copies and take them only when the whole record was read.
    CItemType1Table::ITEMTYPE mark = m_mark;
    CItemType2Table::ITEMTYPE style = m_style;
    CAreaNameArray names = m_names;
    CRoundTypeTable::ROUNDTYPE roundType = m_roundType;
    int sortIndex = m_sortIndex;
    int itemNo = m_itemNo;
    int code = m_code;
    bool autoCr = m_autoCr;
    short color = m_color;
    CArea2ListTypeTable::LISTTYPE listType = m_listType;

    ar.Serialize(mark);
    ar.Serialize(style);
    if (version >= kNamesVersion) {
        names.Serialize(ar);
    } else {
        CAreaNameArray::SerializeNarrowName(ar, names.m_name);
    }
    ar.Serialize(roundType);
    if (version >= kSortIndexVersion) {
        ar.Serialize(sortIndex);
    } else if (version < kDroppedIntBeforeVersion) {
        // An archive of version 1014 has an int32 here that must be consumed, or itemNo would be
        // read from it; its value is discarded. Version 1015 has nothing in this place, and 1016
        // has the sort index.
        int dropped = sortIndex;
        ar.Serialize(dropped);
    }
    ar.Serialize(itemNo);
    ar.Serialize(code);
    // When loading, a field that the record's version lacks keeps the value the item held before,
    // not the class default.
    if (version >= kAutoCrVersion) {
        ar.Serialize(autoCr);
    }
    if (version >= kColorVersion) {
        ar.Serialize(color);
        ar.Serialize(listType);
    }

    m_mark = mark;
    m_style = style;
    m_names = std::move(names);
    m_roundType = roundType;
    m_sortIndex = sortIndex;
    m_itemNo = itemNo;
    m_code = code;
    m_autoCr = autoCr;
    m_color = color;
    m_listType = listType;
}
