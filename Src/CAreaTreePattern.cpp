// The calculation tree's pattern form and the creation of items with their nodes.
#include "CAreaTree.h"

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>

#include "CArchive.h"
#include "CFileArchive.h"
#include "CSumetraParam.h"
#include "StoredText.h"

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
// A node deeper than this below its container is no calculation tree: inserting below it is refused, and a
// stored pattern that needs it is malformed, so that no recursive operation can exhaust the stack.
constexpr int kMaxDepth = 1000;

// The rule of the fallback tree "建物".
const CRoundTypeItem kFallbackRule{CRoundTypeTable::ROUND_DOWN, 2};

bool IsItemKind(int kind)
{
    return kind == kKindElement || kind == kKindFormulaElement || kind == kKindFolder;
}

// The stored kind of a node's item: a folder 2; an element its list type, 1 for formulas and 0 otherwise.
int KindOf(const CAreaTree& node, const CAreaObject& item)
{
    if (node.m_code >= 0) {
        return kKindFolder;
    }
    return item.m_listType == CArea2ListTypeTable::LISTTYPE_FORMULA ? kKindFormulaElement : kKindElement;
}

// Makes the item of the kind with the name and code and appends it to the data object's list; nothing for
// another kind. The signed code of its node, 0 when nothing was made.
int MakeItem(CSumetraParam& param, const GS::UniString& name, int code, int kind)
{
    const CAreaNameArray names(name.ToUStr().Get());
    if (kind == kKindElement || kind == kKindFormulaElement) {
        CArea2Object& element = param.m_area2.emplace_back(
            &param, names, code, CArea2ListTypeTable::LISTTYPE_FORMULA, CArea2Object::SHOWTOTAL_MARK,
            CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, -1, -1);
        element.m_listType = static_cast<CArea2ListTypeTable::LISTTYPE>(kind);
        return -code;
    }
    if (kind == kKindFolder) {
        param.m_area4.emplace_back(&param, names, code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                   CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
        return code;
    }
    return 0;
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

// Where each item of a pattern goes: the index of the item whose node is its parent (-1 the container, -2 no
// node), and the depth of its own node below the container. Empty when the items form no pattern.
struct PatternShape {
    bool valid = false;
    std::vector<int> parent;
};

constexpr int kUnderContainer = -1;
constexpr int kNoNode = -2;

PatternShape ShapeOf(const std::vector<CAreaTree::PatternItem>& items)
{
    struct Placed {
        std::size_t index;
        bool folder;
        int depth; // 0 when the item has no node
    };
    PatternShape shape;
    shape.parent.assign(items.size(), kNoNode);
    std::unordered_map<int, Placed> byCode;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CAreaTree::PatternItem& item = items[i];
        if (!IsItemKind(item.kind)) {
            continue;
        }
        const bool folder = item.kind == kKindFolder;
        if (item.code <= 0 || item.parent < 0 || byCode.count(item.code) != 0) {
            return {};
        }
        int depth = 0;
        if (item.parent == 0) {
            // Only the first item hangs under the container, and a tree node is a subtotal folder.
            if (i != 0 || !folder) {
                return {};
            }
            shape.parent[i] = kUnderContainer;
            depth = 1;
        } else if (const auto found = byCode.find(item.parent); found != byCode.end()) {
            if (!found->second.folder) {
                return {};
            }
            if (found->second.depth > 0) {
                depth = found->second.depth + 1;
                if (depth > kMaxDepth) {
                    return {};
                }
                shape.parent[i] = static_cast<int>(found->second.index);
            }
        }
        byCode.emplace(item.code, Placed{i, folder, depth});
    }
    shape.valid = true;
    return shape;
}

// The nodes of the items under the node of item `index` (the container for -1), in item order.
void BuildNodes(CAreaTree& node, int index, const std::vector<std::vector<std::size_t>>& children,
                const std::vector<CAreaTree::PatternItem>& items, const std::vector<int>& codes)
{
    const std::vector<std::size_t>& mine = children[static_cast<std::size_t>(index + 1)];
    node.m_children.resize(mine.size());
    for (std::size_t k = 0; k < mine.size(); ++k) {
        CAreaTree& child = node.m_children[k];
        const CAreaTree::PatternItem& item = items[mine[k]];
        child.m_code = codes[mine[k]];
        child.m_totalRule = item.totalRule;
        child.m_floorRule = item.floorRule;
        BuildNodes(child, static_cast<int>(mine[k]), children, items, codes);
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
    name = DecodeStoredText(narrow, CC_ShiftJIS);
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
CAreaTree::PatternItem ReadRecord(Archive& ar)
{
    CAreaTree::PatternItem record;
    ReadName(ar, record.name);
    ar >> record.code >> record.parent >> record.kind;
    ReadRule(ar, record.totalRule);
    ReadRule(ar, record.floorRule);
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
    const int nodeCode = MakeItem(*param, name, code, kind);
    if (nodeCode != 0) {
        Insert2(parentCode, nodeCode, totalRule, floorRule);
    }
}

void CAreaTree::ClearPattern(CSumetraParam* param)
{
    Clear();
    if (param != nullptr) {
        param->m_area2.clear();
        param->m_area4.clear();
        param->m_itemCounter = 0;
    }
}

bool CAreaTree::TakePattern(CSumetraParam* param, const std::vector<PatternItem>* read)
{
    ClearPattern(param);
    const std::vector<PatternItem> none;
    const std::vector<PatternItem>& items = read != nullptr ? *read : none;
    const PatternShape shape = read != nullptr ? ShapeOf(items) : PatternShape();
    if (param == nullptr) {
        return shape.valid;
    }
    if (!shape.valid) {
        Insert(param, GS::UniString(u"建物"), 1, 0, kKindFolder, kFallbackRule, kFallbackRule);
        RaiseItemCounter(param);
        return false;
    }
    // The items in their order, then their nodes: each the last child of its parent's node at its turn.
    std::vector<int> codes(items.size(), 0);
    std::vector<std::vector<std::size_t>> children(items.size() + 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        codes[i] = MakeItem(*param, items[i].name, items[i].code, items[i].kind);
        const int parent = shape.parent[i];
        if (codes[i] != 0 && parent != kNoNode) {
            children[static_cast<std::size_t>(parent + 1)].push_back(i);
        }
    }
    BuildNodes(*this, kUnderContainer, children, items, codes);
    RaiseItemCounter(param);
    return true;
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
               << KindOf(child, *item);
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
    std::vector<PatternItem> items;
    int count = 0;
    if (ar.GetError() == CFileArchive::ERROR_NONE && ar.ReadCount(count, kMinRecordBytes)) {
        for (int i = 0; i < count && ar.GetError() == CFileArchive::ERROR_NONE; ++i) {
            PatternItem record = ReadRecord(ar);
            if (i == 0 && record.parent == kOldContainerParent) {
                record.parent = 0;
            }
            items.push_back(std::move(record));
        }
    }
    // Nothing of a damaged pattern is taken.
    TakePattern(param, ar.GetError() == CFileArchive::ERROR_NONE ? &items : nullptr);
}

void CAreaTree::SerializeEnv(CArchive& ar, CSumetraParam* param, int* counter)
{
    if (!ar.IsLoading()) {
        WritePattern(ar, param, counter);
        return;
    }
    // The records are read whole before anything changes; the archive's exception passes to the caller.
    const int count = ar.ReadCount(kMinRecordBytes);
    std::vector<PatternItem> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        items.push_back(ReadRecord(ar));
    }
    TakePattern(param, &items);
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
