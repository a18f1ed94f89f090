#include "CAreaTree.h"

#include <unordered_set>

#include "CArchive.h"

namespace {

// Archive versions from which the node fields are read.
constexpr int kCrMarkVersion = 1001;
constexpr int kRulesVersion = 1011;
constexpr int kExpandedVersion = 1020;
constexpr int kLayerVersion = 1021;

// The stored kind of a node's item: 0 a calculation element (negative code), 2 anything else.
constexpr int kKindElement = 0;
constexpr int kKindFolder = 2;

// The least stored size of a child record: operator, rounding-set code, code, kind and child count.
constexpr int kMinNodeBytes = 5 * 4;
// Deeper nesting than any calculation tree has; a stored tree beyond it is corrupt and is refused before
// the recursion could exhaust the stack.
constexpr int kMaxStoredDepth = 1000;

// Whether a subtotal folder's code appears again below its own node; `path` holds the folder codes above.
bool HoldsItself(const CAreaTree& node, std::unordered_set<int>& path)
{
    const bool folder = node.m_code > 0;
    if (folder && !path.insert(node.m_code).second) {
        return true;
    }
    for (const CAreaTree& child : node.m_children) {
        if (HoldsItself(child, path)) {
            return true;
        }
    }
    if (folder) {
        path.erase(node.m_code);
    }
    return false;
}

}  // namespace

bool CAreaTree::operator==(const CAreaTree& other) const
{
    return m_children == other.m_children && m_code == other.m_code && m_expanded == other.m_expanded &&
           m_layer == other.m_layer && m_deleteMark == other.m_deleteMark && m_crMark == other.m_crMark &&
           m_operator == other.m_operator && m_roundSetCode == other.m_roundSetCode &&
           m_totalRule == other.m_totalRule && m_floorRule == other.m_floorRule;
}

bool CAreaTree::ChangeCheck(const CAreaTree& other) const
{
    if (m_children.size() != other.m_children.size()) {
        return true;
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].ChangeCheck(other.m_children[i])) {
            return true;
        }
    }
    return m_code != other.m_code || m_layer != other.m_layer || m_operator != other.m_operator ||
           m_roundSetCode != other.m_roundSetCode || m_totalRule != other.m_totalRule ||
           m_floorRule != other.m_floorRule;
}

const CAreaTree* CAreaTree::Search(int code) const
{
    if (m_deleteMark) {
        return nullptr;
    }
    if (m_code == code) {
        return this;
    }
    for (const CAreaTree& child : m_children) {
        if (const CAreaTree* found = child.Search(code)) {
            return found;
        }
    }
    return nullptr;
}

CAreaTree* CAreaTree::Search(int code)
{
    return const_cast<CAreaTree*>(static_cast<const CAreaTree*>(this)->Search(code));
}

CAreaTree* CAreaTree::GetParent(const CAreaTree* node)
{
    if (node == nullptr) {
        return nullptr;
    }
    for (CAreaTree& child : m_children) {
        if (child.m_code == node->m_code) {
            return this;
        }
        if (CAreaTree* parent = child.GetParent(node)) {
            return parent;
        }
    }
    return nullptr;
}

void CAreaTree::GetFlat(const CAreaTree& node, int depth, CAreaTreeIndentArray& list)
{
    for (const CAreaTree& child : node.m_children) {
        GetFlat(child, depth + 1, list);
    }
    list.emplace_back(node, depth);
}

std::vector<CAreaTreeIndentArray> CAreaTree::GetFlat() const
{
    std::vector<CAreaTreeIndentArray> lists(m_children.size());
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        GetFlat(m_children[i], 0, lists[i]);
    }
    return lists;
}

void CAreaTree::Serialize(CArchive& ar, CSumetraParam* /*param*/)
{
    if (!ar.IsLoading()) {
        SerializeNode(ar, 0);
        return;
    }
    // Read into a copy: fields the version does not hold keep their values, and a failed read changes nothing.
    CAreaTree read = *this;
    read.SerializeNode(ar, 0);
    // A folder below its own node would sum itself: such a tree is corrupt.
    std::unordered_set<int> path;
    if (HoldsItself(read, path)) {
        throw CArchive::ReadPastEndException;
    }
    *this = std::move(read);
}

void CAreaTree::SerializeNode(CArchive& ar, int depth)
{
    const bool loading = ar.IsLoading();
    const int version = ar.GetVersion();
    if (loading && depth > kMaxStoredDepth) {
        throw CArchive::ReadPastEndException;
    }
    if (!loading || version >= kCrMarkVersion) {
        m_crMark.Serialize(ar);
    }
    ar.Serialize(m_operator);
    ar.Serialize(m_roundSetCode);
    ar.Serialize(m_code);
    int kind = m_code < 0 ? kKindElement : kKindFolder;
    ar.Serialize(kind);
    if (!loading || version >= kRulesVersion) {
        m_totalRule.Serialize(ar);
        m_floorRule.Serialize(ar);
    }
    if (!loading || version >= kExpandedVersion) {
        ar.Serialize(m_expanded);
    }
    if (!loading || version >= kLayerVersion) {
        ar.Serialize(m_layer);
    }
    if (!loading) {
        ar << static_cast<int>(m_children.size());
        for (CAreaTree& child : m_children) {
            child.SerializeNode(ar, depth + 1);
        }
        return;
    }
    // Existing children are read in place, new ones start from the defaults, surplus ones go. The list grows
    // only as records are read, so a corrupt count allocates nothing ahead.
    const std::size_t count = static_cast<std::size_t>(ar.ReadCount(kMinNodeBytes));
    for (std::size_t i = 0; i < count; ++i) {
        if (i == m_children.size()) {
            m_children.emplace_back();
        }
        m_children[i].SerializeNode(ar, depth + 1);
    }
    m_children.resize(count);
}
