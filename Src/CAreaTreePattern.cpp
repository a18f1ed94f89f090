// The calculation tree's pattern form and the creation of items with their nodes.
#include "CAreaTree.h"

#include <algorithm>
#include <climits>
#include <string>

#include "CArchive.h"
#include "CFileArchive.h"
#include "CSumetraParam.h"

namespace {

// The stored kinds of a pattern item.
constexpr int kKindElement = 0;
constexpr int kKindFormulaElement = 1;
constexpr int kKindFolder = 2;
// The parent code that older settings files give the first record.
constexpr int kOldContainerParent = INT_MAX;
// Versions from which names are GS::UniString: project archive, settings file.
constexpr int kArchiveUniName = 1043;
constexpr int kFileUniName = 22;
// The least stored size of a record: an empty name (length and NUL) and seven int32.
constexpr int kMinRecordBytes = 3 + 7 * 4;
// A node deeper than this is no calculation tree; inserting below it is refused, so that a damaged pattern
// cannot build a chain that exhausts the stack of the recursive operations.
constexpr int kMaxDepth = 1000;

// The rule of the fallback tree "建物".
const CRoundTypeItem kFallbackRule{CRoundTypeTable::ROUND_DOWN, 2};

// One record of the pattern form.
struct PatternRecord {
    GS::UniString name;
    int code = 0;
    int parent = 0;
    int kind = 0;
    CRoundTypeItem total;
    CRoundTypeItem floor;
};

// Empties the container and the data object's items.
void ClearPattern(CAreaTree& container, CSumetraParam* param)
{
    container.m_children.clear();
    container.m_code = 0;
    if (param != nullptr) {
        param->m_area2.clear();
        param->m_area4.clear();
        param->m_itemCounter = 0;
    }
}

// The item-code counter raised to the largest code of the data object's items.
void RaiseItemCounter(CSumetraParam* param)
{
    if (param == nullptr) {
        return;
    }
    for (const CArea2Object& element : param->m_area2) {
        param->m_itemCounter = std::max(param->m_itemCounter, element.m_code);
    }
    for (const CArea4Object& folder : param->m_area4) {
        param->m_itemCounter = std::max(param->m_itemCounter, folder.m_code);
    }
}

void ReadRule(CFileArchive& ar, CRoundTypeItem& rule)
{
    int type = rule.type;
    ar >> type >> rule.digits;
    rule.type = static_cast<CRoundTypeTable::ROUNDTYPE>(type);
}

void ReadRule(CArchive& ar, CRoundTypeItem& rule)
{
    ar.Serialize(rule.type);
    ar.Serialize(rule.digits);
}

void ReadName(CFileArchive& ar, GS::UniString& name)
{
    if (ar.GetVersion() >= kFileUniName) {
        ar >> name;
        return;
    }
    std::string narrow;
    ar >> narrow;
    name = GS::UniString(narrow, CC_ShiftJIS);
}

void ReadName(CArchive& ar, GS::UniString& name)
{
    if (ar.GetVersion() >= kArchiveUniName) {
        ar >> name;
    } else {
        CAreaNameArray::SerializeNarrowName(ar, name);
    }
}

template <class Archive>
PatternRecord ReadRecord(Archive& ar)
{
    PatternRecord record;
    ReadName(ar, record.name);
    ar >> record.code >> record.parent >> record.kind;
    ReadRule(ar, record.total);
    ReadRule(ar, record.floor);
    return record;
}

} // namespace

bool CAreaTree::Insert2(int parentCode, int code, CRoundTypeItem totalRule, CRoundTypeItem floorRule)
{
    return Insert2(parentCode, code, totalRule, floorRule, 0);
}

bool CAreaTree::Insert2(int parentCode, int code, const CRoundTypeItem& totalRule, const CRoundTypeItem& floorRule,
                        int depth)
{
    if (m_deleteMark || depth > kMaxDepth) {
        return false;
    }
    if (m_code == parentCode) {
        CAreaTree& node = m_children.emplace_back();
        node.m_code = code;
        node.m_totalRule = totalRule;
        node.m_floorRule = floorRule;
        return true;
    }
    for (CAreaTree& child : m_children) {
        if (child.Insert2(parentCode, code, totalRule, floorRule, depth + 1)) {
            return true;
        }
    }
    return false;
}

void CAreaTree::Insert(CSumetraParam* param, const GS::UniString& name, int code, int parentCode, int kind,
                       CRoundTypeItem totalRule, CRoundTypeItem floorRule)
{
    if (param == nullptr) {
        return;
    }
    const CAreaNameArray names(name.ToUStr().Get());
    if (kind == kKindElement || kind == kKindFormulaElement) {
        CArea2Object& element = param->m_area2.emplace_back(
            param, names, code, CArea2ListTypeTable::LISTTYPE_FORMULA, CArea2Object::SHOWTOTAL_MARK,
            CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, -1, -1);
        element.m_listType = static_cast<CArea2ListTypeTable::LISTTYPE>(kind);
        Insert2(parentCode, -code, totalRule, floorRule);
    } else if (kind == kKindFolder) {
        param->m_area4.emplace_back(param, names, code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                    CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
        Insert2(parentCode, code, totalRule, floorRule);
    }
}

template <class Archive>
void CAreaTree::WritePattern(Archive& ar, CSumetraParam* param, int* counter) const
{
    for (const CAreaTree& child : m_children) {
        CAreaObject* item = param != nullptr ? param->GetAreaObject(child.m_code) : nullptr;
        if (item == nullptr) {
            continue;
        }
        if (counter != nullptr) {
            ++*counter;
        } else {
            ar << item->m_names.m_name << (child.m_code < 0 ? -child.m_code : child.m_code) << m_code
               << (child.m_code < 0 ? kKindElement : kKindFolder);
            ar << static_cast<int>(child.m_totalRule.type) << child.m_totalRule.digits
               << static_cast<int>(child.m_floorRule.type) << child.m_floorRule.digits;
        }
        child.WritePattern(ar, param, counter);
    }
}

void CAreaTree::Write3(CFileArchive& ar, CSumetraParam* param, int* counter)
{
    WritePattern(ar, param, counter);
}

void CAreaTree::Read3(CFileArchive& ar, CSumetraParam* param)
{
    ClearPattern(*this, param);
    int count = 0;
    if (ar.GetError() == CFileArchive::ERROR_NONE && ar.ReadCount(count, kMinRecordBytes)) {
        for (int i = 0; i < count && ar.GetError() == CFileArchive::ERROR_NONE; ++i) {
            PatternRecord record = ReadRecord(ar);
            if (ar.GetError() != CFileArchive::ERROR_NONE) {
                break;
            }
            if (i == 0 && record.parent == kOldContainerParent) {
                record.parent = 0;
            }
            Insert(param, record.name, record.code, record.parent, record.kind, record.total, record.floor);
        }
    }
    if (ar.GetError() != CFileArchive::ERROR_NONE) {
        ClearPattern(*this, param);
        Insert(param, GS::UniString(u"建物"), 1, 0, kKindFolder, kFallbackRule, kFallbackRule);
    }
    RaiseItemCounter(param);
}

void CAreaTree::SerializeEnv(CArchive& ar, CSumetraParam* param, int* counter)
{
    if (!ar.IsLoading()) {
        WritePattern(ar, param, counter);
        return;
    }
    ClearPattern(*this, param);
    const int count = ar.ReadCount(kMinRecordBytes);
    for (int i = 0; i < count; ++i) {
        const PatternRecord record = ReadRecord(ar);
        Insert(param, record.name, record.code, record.parent, record.kind, record.total, record.floor);
    }
    RaiseItemCounter(param);
}

bool CAreaTree::IsTreeChanged(CSumetraParam* param, const CAreaTree& other, CSumetraParam* otherParam) const
{
    if (m_code != other.m_code || m_totalRule != other.m_totalRule || m_floorRule != other.m_floorRule ||
        m_roundSetCode != other.m_roundSetCode) {
        return true;
    }
    const CAreaObject* item = param != nullptr ? param->GetAreaObject(m_code) : nullptr;
    const CAreaObject* otherItem = otherParam != nullptr ? otherParam->GetAreaObject(other.m_code) : nullptr;
    if (item != nullptr && otherItem != nullptr && item->m_names != otherItem->m_names) {
        return true;
    }
    if (m_children.size() != other.m_children.size()) {
        return true;
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].IsTreeChanged(param, other.m_children[i], otherParam)) {
            return true;
        }
    }
    return false;
}
