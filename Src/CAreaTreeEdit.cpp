// The calculation tree as the user edits it: marking and removal, moves, copies with new items, numbering.
#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <utility>

#include "CAreaTree.h"
#include "CSumetraParam.h"
#include "GSDebug.hpp"

namespace {

// A new item in the target made from the source item, with the next code of the target's counter: a calculation
// element or a subtotal folder with the values of new items, then the source's area-object fields (and an
// element's floor records with their floors and modes). The signed code of its node; 0 when the counter has no
// code left.
int DuplicateItem(CSumetraParam& target, const CAreaObject& source, bool element)
{
    // Tested before the increment, because raising an int beyond INT_MAX is undefined. Callers
    // take the 0 as a sign to leave their node as it is.
    if (target.m_itemCounter == INT_MAX) {
        return 0;
    }
    // Elements and folders draw on the same counter, which holds the last code given. After 7 the
    // next item gets 8, stored in the node as -8 for an element or 8 for a folder.
    const int code = ++target.m_itemCounter;
    if (element) {
        CArea2Object& copy = target.m_area2.emplace_back(
            &target, source.m_names, code, CArea2ListTypeTable::LISTTYPE_FORMULA, CArea2Object::SHOWTOTAL_MARK,
            CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, -1, -1);
        copy.Duplicate(&source);
        return -code;
    }
    CArea4Object& copy = target.m_area4.emplace_back(&target, source.m_names, code,
                                                     CArea2ListTypeTable::LISTTYPE_FORMULA,
                                                     CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
    copy.Duplicate(&source);
    return code;
}

// The node codes of the subtree in post-order.
void PostOrder(const CAreaTree& node, std::vector<int>& codes)
{
    // Children go in before their parent: a folder 5 with elements -3 and -4 gives -3, -4, 5.
    for (const CAreaTree& child : node.m_children) {
        PostOrder(child, codes);
    }
    codes.push_back(node.m_code);
}

// A tree's name up to its first " (".
GS::UniString BaseName(const GS::UniString& name)
{
    // "Total (2)" and "Total (2) (3)" both give "Total"; a name without the separator comes back
    // whole.
    const GS::UIndex cut = name.FindFirst(GS::UniString(" ("));
    return cut == GS::MaxUIndex ? name : name.GetPrefix(cut);
}

} // namespace

// Marks the first node with this code, parents before children, and tells whether one was found.
// The code is compared before the mark is looked at, so a node already marked still counts as
// found, but nothing below it is searched.
bool CAreaTree::DeleteMask(int code)
{
    if (m_code == code) {
        m_deleteMark = true;
        return true;
    }
    if (m_deleteMark) {
        return false;
    }
    return std::any_of(m_children.begin(), m_children.end(), [code](CAreaTree& child) { return child.DeleteMask(code); });
}

void CAreaTree::ClearDeleteMask()
{
    m_deleteMark = false;
    for (CAreaTree& child : m_children) {
        child.ClearDeleteMask();
    }
}

bool CAreaTree::Delete()
{
    // A node can only be erased from its parent's list, so a mark on the node this is called on
    // cannot be carried out here, and nothing below it is removed either.
    return !m_deleteMark && RemoveMarked();
}

bool CAreaTree::RemoveMarked()
{
    const std::size_t before = m_children.size();
    // Erasing a child drops its whole subtree, marked or not. Doing this first means the recursion
    // below visits surviving children only.
    std::erase_if(m_children, [](const CAreaTree& child) { return child.m_deleteMark; });
    bool removed = m_children.size() != before;
    for (CAreaTree& child : m_children) {
        // The call must stay left of the ||. The other way round, the first removal would
        // short-circuit the remaining calls and leave marked nodes in later children.
        removed = child.RemoveMarked() || removed;
    }
    return removed;
}

// Inserts a copy of the node with its subtree before the target and leaves the given node where it
// is. If that one lies in this tree, its code then occurs twice, and Remove takes whichever comes
// first in the search.
bool CAreaTree::MoveAbove(int targetCode, const CAreaTree* node)
{
    // The copy comes first: the node may lie in this tree, where inserting moves it.
    return node != nullptr && Move(targetCode, CAreaTree(*node), Place::Above);
}

bool CAreaTree::MoveUnder(int targetCode, const CAreaTree* node)
{
    return node != nullptr && Move(targetCode, CAreaTree(*node), Place::Under);
}

bool CAreaTree::MoveChild(int targetCode, const CAreaTree* node)
{
    return node != nullptr && Move(targetCode, CAreaTree(*node), Place::Child);
}

// Looks for the target among the descendants, parents before children; the node it is called on
// cannot be the target itself. A marked child can still be matched by its own code, but its
// descendants are not searched.
bool CAreaTree::Move(int targetCode, const CAreaTree& copy, Place place)
{
    if (m_deleteMark) {
        return false;
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].m_code == targetCode) {
            switch (place) {
            case Place::Above:
                // With the target at index 2, Above puts the copy at 2 and shifts the target to 3,
                // while Under puts it at 3. The return after the switch keeps the loop from going
                // on over the changed list.
                m_children.insert(m_children.begin() + static_cast<long>(i), copy);
                break;
            case Place::Under:
                m_children.insert(m_children.begin() + static_cast<long>(i) + 1, copy);
                break;
            case Place::Child:
                m_children[i].m_children.push_back(copy);
                break;
            }
            return true;
        }
        if (m_children[i].Move(targetCode, copy, place)) {
            return true;
        }
    }
    return false;
}

// Erases the first descendant with this code, including its subtree, and returns at once because
// erasing invalidates the iterator. The node itself is not compared.
bool CAreaTree::Remove(int code)
{
    if (m_deleteMark) {
        return false;
    }
    for (auto child = m_children.begin(); child != m_children.end(); ++child) {
        if (child->m_code == code) {
            m_children.erase(child);
            return true;
        }
        if (child->Remove(code)) {
            return true;
        }
    }
    return false;
}

void CAreaTree::Remove(const CArea2ObjectPtrArray& elements)
{
    for (const CArea2Object* element : elements) {
        if (element != nullptr) {
            // Items hold their code as a positive number while element nodes hold it negated, so
            // element 7 is looked up as -7. One node at most goes per list entry.
            Remove(-element->m_code);
        }
    }
}

void CAreaTree::Clear()
{
    // Only the children and the code are reset; the rounding rules and the deletion mark keep
    // their values.
    m_children.clear();
    m_code = 0;
}

// Gives this node and its descendants new items within the same param, changing the codes in
// place. Where an item is missing or the counter is used up, that node and everything below it
// keep their old codes.
void CAreaTree::Duplicate(CSumetraParam* param)
{
    const CAreaObject* item = param != nullptr ? param->GetAreaObject(m_code) : nullptr;
    if (item == nullptr) {
        return;
    }
    const int code = DuplicateItem(*param, *item, m_code < 0);
    if (code == 0) {
        return;
    }
    m_code = code;
    for (CAreaTree& child : m_children) {
        child.Duplicate(param);
    }
}

void CAreaTree::CopyTree(CSumetraParam* target, CSumetraParam& source, const CAreaTree& sourceNode)
{
    if (target == nullptr) {
        return;
    }
    // A copy of the source, which may lie in this very tree.
    const CAreaTree copy = sourceNode;
    CopyNode(target, source, copy);
}

void CAreaTree::CopyNode(CSumetraParam* target, CSumetraParam& source, const CAreaTree& sourceNode)
{
    const CAreaObject* item = source.GetAreaObject(sourceNode.m_code);
    if (item == nullptr) {
        return;
    }
    const int code = DuplicateItem(*target, *item, sourceNode.m_code < 0);
    if (code == 0) {
        return;
    }
    m_code = code;
    m_roundSetCode = sourceNode.m_roundSetCode;
    m_totalRule = sourceNode.m_totalRule;
    m_floorRule = sourceNode.m_floorRule;
    // Copies go behind children already present: with 2 there and 3 in the source, they fill
    // indexes 2 to 4. Resizing once up front keeps the list from moving while the recursion fills
    // its nodes. A child that cannot be copied leaves its default-constructed node in its slot.
    const std::size_t first = m_children.size();
    m_children.resize(first + sourceNode.m_children.size());
    for (std::size_t i = 0; i < sourceNode.m_children.size(); ++i) {
        m_children[first + i].CopyNode(target, source, sourceNode.m_children[i]);
    }
}

// Copies the source tree with new items into the target and appends it here under a distinguishing
// name. The result is true also when there was nothing to insert, so it does not tell whether a
// node was added.
bool CAreaTree::InsertTree(CSumetraParam* target, CSumetraParam& source, const CAreaTree& sourceTreeNode)
{
    if (target == nullptr || sourceTreeNode.m_children.empty()) {
        return true;
    }
    CAreaTree tree;
    tree.CopyTree(target, source, sourceTreeNode);
    CAreaObject* folder = target->GetAreaObject(tree.m_code);
    if (folder == nullptr) {
        return true;
    }
    const GS::UniString base = BaseName(folder->m_names.m_name);
    // The new tree is not yet among m_children, so it does not count itself. With "A" and "A (2)"
    // present the count is 2 and the new folder becomes "A (3)"; with no namesake its name stays
    // untouched, suffix included.
    const long long sharing = std::count_if(m_children.begin(), m_children.end(), [&](const CAreaTree& other) {
        const CAreaObject* otherFolder = target->GetAreaObject(other.m_code);
        return otherFolder != nullptr && BaseName(otherFolder->m_names.m_name) == base;
    });
    if (sharing != 0) {
        folder->m_names.m_name = base + GS::UniString((" (" + std::to_string(sharing + 1) + ")").c_str());
    }
    m_children.push_back(std::move(tree));
    Dump(target, 0);
    return true;
}

void CAreaTree::SetItemNo(CSumetraParam* param)
{
    if (param == nullptr || m_children.empty()) {
        return;
    }
    std::vector<int> codes;
    // Only the subtree of the first child is numbered, with the items inside a folder ahead of the
    // folder.
    PostOrder(m_children.front(), codes);
    std::vector<CAreaObject*> items;
    items.reserve(codes.size());
    for (int code : codes) {
        items.push_back(param->GetAreaObject(code));
    }
    // The items that keep their place, by sort index (the first of a repeated index keeps it).
    std::map<int, CAreaObject*> placed;
    for (CAreaObject* item : items) {
        if (item == nullptr) {
            return;
        }
        // emplace refuses an index already taken; the later item is set to -1 and so joins the
        // unplaced ones at the end.
        if (item->m_sortIndex >= 0 && !placed.emplace(item->m_sortIndex, item).second) {
            item->m_sortIndex = -1;
        }
    }
    std::vector<CAreaObject*> order;
    order.reserve(items.size());
    // The map runs in ascending index order, which closes gaps. Items with indexes 5, -1, 2, 5 end
    // up with 1, 2, 0, 3: the placed ones first, then the others in post-order.
    for (const auto& entry : placed) {
        order.push_back(entry.second);
    }
    for (CAreaObject* item : items) {
        if (item->m_sortIndex < 0) {
            order.push_back(item);
        }
    }
    std::map<std::pair<int, int>, int> numbers;
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->m_sortIndex = static_cast<int>(i);
        // A pair of mark and style seen for the first time starts at 0, so each combination counts
        // on its own from 0 in the final order.
        order[i]->m_itemNo = numbers[{order[i]->m_mark, order[i]->m_style}]++;
    }
}

void CAreaTree::Dump(CSumetraParam* param, int depth)
{
    const CAreaObject* item = param != nullptr ? param->GetAreaObject(m_code) : nullptr;
    const std::string name = item != nullptr ? item->m_names.m_name.ToCStr(CC_UTF8).ToString() : "NoName";
    // The width argument pads an empty string to depth blanks, which indents each level by one
    // more column.
    DBPrintf("%*s %s\n", depth, "", name.c_str());
    for (CAreaTree& child : m_children) {
        child.Dump(param, depth + 1);
    }
}
