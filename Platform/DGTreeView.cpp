// DG tree views: items with texts, icons and user data under a parent,
// expansion and selection.
#include "DGState.hpp"

#include <algorithm>

using namespace DGModel;

namespace {

// Each caller tests the result for null and then does nothing or returns its own empty value, so a
// wrong dialog or item number never reaches the tree data.
Item* FindTree(const char* call, short dialId, short item) { return FindItem(call, dialId, item, DG_ITM_TREEVIEW); }

// The call name goes into the fault text, so a fault names the public function that was used. The
// pointer leads into the tree's node map and is valid only until that node is erased.
TreeNode* FindNode(const char* call, short dialId, short item, Int32 tvItem)
{
    Item* tree = FindTree(call, dialId, item);
    if (tree == nullptr) return nullptr;
    const auto found = tree->tree.nodes.find(tvItem);
    if (found == tree->tree.nodes.end()) {
        Fault(std::string(call) + ": " + Describe(dialId, item) + " has no tree item " + std::to_string(tvItem));
        return nullptr;
    }
    return &found->second;
}

// Top-level items sit in a list of their own because DG_TVI_ROOT has no node. Any other parent
// must already exist: the [] lookup would add an empty node for an unknown id.
std::vector<Int32>& Siblings(TreeViewData& tree, Int32 parent)
{
    return parent == DG_TVI_ROOT ? tree.roots : tree.nodes[parent].children;
}

// Removes the item and its whole subtree from the node map, but leaves the id in its parent's
// child list. DGTreeViewDeleteItem takes it out of there first.
void Erase(TreeViewData& tree, Int32 tvItem)
{
    const auto found = tree.nodes.find(tvItem);
    if (found == tree.nodes.end()) return;
    // The loop runs over a copy, so it doesn't depend on map entries while the recursion removes
    // some of them.
    const std::vector<Int32> children = found->second.children;
    for (Int32 child : children) Erase(tree, child);
    tree.nodes.erase(tvItem);
}

// Items in display order (parents before their children).
void Walk(const TreeViewData& tree, const std::vector<Int32>& level, std::vector<Int32>* order)
{
    // With roots {1, 4} and children {2, 3} under 1, the order becomes 1, 2, 3, 4. The at() lookup
    // needs a node for every listed id and throws otherwise.
    for (Int32 id : level) {
        order->push_back(id);
        Walk(tree, tree.nodes.at(id).children, order);
    }
}

// Built anew from the child lists on each call, since the node map knows nothing of display order.
// Children of collapsed items are included.
std::vector<Int32> Order(const TreeViewData& tree)
{
    std::vector<Int32> order;
    Walk(tree, tree.roots, &order);
    return order;
}

}  // namespace

// Returns the new item's id, or 0 when nothing was inserted. Position is DG_TVI_TOP, DG_TVI_BOTTOM
// or the id of the sibling to insert after: with siblings {5, 8}, position 5 and new id 9 the list
// becomes {5, 9, 8}.
Int32 DGTreeViewInsertItem(short dialId, short item, Int32 parent, Int32 position)
{
    Item* tree = FindTree("DGTreeViewInsertItem", dialId, item);
    if (tree == nullptr) return 0;
    TreeViewData& data = tree->tree;
    if (parent != DG_TVI_ROOT && data.nodes.count(parent) == 0) {
        Fault("DGTreeViewInsertItem: " + Describe(dialId, item) + " has no parent item " + std::to_string(parent));
        return 0;
    }
    std::vector<Int32>& siblings = Siblings(data, parent);
    auto where = siblings.end();
    if (position == DG_TVI_TOP) {
        where = siblings.begin();
    } else if (position != DG_TVI_BOTTOM) {
        // Only the parent's own children are searched, so an item that exists elsewhere in the
        // tree is refused as a position too.
        const auto after = std::find(siblings.begin(), siblings.end(), position);
        if (after == siblings.end()) {
            Fault("DGTreeViewInsertItem: " + Describe(dialId, item) + " position " + std::to_string(position) +
                  " is no child of " + std::to_string(parent));
            return 0;
        }
        where = after + 1;
    }
    // The id is taken after all checks, so a refused call uses none up. Deleting items, even all
    // of them, does not set the counter back, so an old id is not given to a later item.
    const Int32 id = data.nextId++;
    siblings.insert(where, id);
    TreeNode node;
    node.parent = parent;
    data.nodes[id] = std::move(node);
    return id;
}

void DGTreeViewDeleteItem(short dialId, short item, Int32 tvItem)
{
    Item* tree = FindTree("DGTreeViewDeleteItem", dialId, item);
    if (tree == nullptr) return;
    TreeViewData& data = tree->tree;
    // Tested before the node lookup, because DG_ALL_ITEMS is a command and not the id of an item.
    if (tvItem == DG_ALL_ITEMS) {
        data.nodes.clear();
        data.roots.clear();
        return;
    }
    const TreeNode* node = FindNode("DGTreeViewDeleteItem", dialId, item, tvItem);
    if (node == nullptr) return;
    // The parent's list is found and cleaned while the node still exists; Erase then destroys the
    // node that the pointer refers to.
    std::vector<Int32>& siblings = Siblings(data, node->parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), tvItem), siblings.end());
    Erase(data, tvItem);
}

// Counts the items of all levels, whether or not their parents are expanded.
Int32 DGTreeViewGetItemCount(short dialId, short item)
{
    const Item* tree = FindTree("DGTreeViewGetItemCount", dialId, item);
    return tree != nullptr ? static_cast<Int32>(tree->tree.nodes.size()) : 0;
}

Int32 DGTreeViewGetItem(short dialId, short item, Int32 tvItem, short relation)
{
    Item* tree = FindTree("DGTreeViewGetItem", dialId, item);
    if (tree == nullptr) return DG_TVI_NONE;
    TreeViewData& data = tree->tree;
    // The root has no node, so FindNode would record a fault for it. Its one answered relation is
    // the first child, where a caller starts walking the tree.
    if (tvItem == DG_TVI_ROOT) {
        if (relation == DG_TVG_CHILD) return data.roots.empty() ? DG_TVI_NONE : data.roots.front();
        return DG_TVI_NONE;
    }
    const TreeNode* node = FindNode("DGTreeViewGetItem", dialId, item, tvItem);
    if (node == nullptr) return DG_TVI_NONE;
    const std::vector<Int32>& siblings = Siblings(data, node->parent);
    // The search succeeds because insertion lists every node under its parent. The next and
    // previous cases rely on this when they step from self without testing it.
    const auto self = std::find(siblings.begin(), siblings.end(), tvItem);
    switch (relation) {
    // For a top-level item this is DG_TVI_ROOT, not DG_TVI_NONE.
    case DG_TVG_PARENT: return node->parent;
    case DG_TVG_CHILD: return node->children.empty() ? DG_TVI_NONE : node->children.front();
    // With siblings {3, 7, 9}, the next of 7 is 9 and the next of 9 is DG_TVI_NONE.
    case DG_TVG_NEXT: return self + 1 == siblings.end() ? DG_TVI_NONE : *(self + 1);
    case DG_TVG_PREVIOUS: return self == siblings.begin() ? DG_TVI_NONE : *(self - 1);
    default:
        Fault("DGTreeViewGetItem: unknown relation " + std::to_string(relation));
        return DG_TVI_NONE;
    }
}

void DGTreeViewSetItemText(short dialId, short item, Int32 tvItem, const GS::UniString& text)
{
    TreeNode* node = FindNode("DGTreeViewSetItemText", dialId, item, tvItem);
    if (node != nullptr) node->text = text;
}

GS::UniString DGTreeViewGetItemText(short dialId, short item, Int32 tvItem)
{
    const TreeNode* node = FindNode("DGTreeViewGetItemText", dialId, item, tvItem);
    return node != nullptr ? node->text : GS::UniString();
}

void DGTreeViewSetItemUserData(short dialId, short item, Int32 tvItem, DGUserData userData)
{
    TreeNode* node = FindNode("DGTreeViewSetItemUserData", dialId, item, tvItem);
    if (node != nullptr) node->userData = userData;
}

// A result of 0 can mean an unknown item as well as stored data of 0; only the unknown item leaves
// a fault.
DGUserData DGTreeViewGetItemUserData(short dialId, short item, Int32 tvItem)
{
    const TreeNode* node = FindNode("DGTreeViewGetItemUserData", dialId, item, tvItem);
    return node != nullptr ? node->userData : 0;
}

void DGTreeViewSetItemIcon(short dialId, short item, Int32 tvItem, short iconKind, short iconId)
{
    TreeNode* node = FindNode("DGTreeViewSetItemIcon", dialId, item, tvItem);
    if (node == nullptr) return;
    if (iconKind == DG_TVIT_NORMAL) {
        node->normalIcon = iconId;
    } else if (iconKind == DG_TVIT_STATE) {
        node->stateIcon = iconId;
    } else {
        Fault("DGTreeViewSetItemIcon: unknown icon kind " + std::to_string(iconKind));
    }
}

short DGTreeViewGetItemIcon(short dialId, short item, Int32 tvItem, short iconKind)
{
    const TreeNode* node = FindNode("DGTreeViewGetItemIcon", dialId, item, tvItem);
    if (node == nullptr) return 0;
    return iconKind == DG_TVIT_STATE ? node->stateIcon : node->normalIcon;
}

// Sets just this item's flag: the expansion state of its children stays as it was, and no message
// goes to the dialog.
void DGTreeViewExpandItem(short dialId, short item, Int32 tvItem)
{
    TreeNode* node = FindNode("DGTreeViewExpandItem", dialId, item, tvItem);
    if (node != nullptr) node->expanded = true;
}

void DGTreeViewCollapseItem(short dialId, short item, Int32 tvItem)
{
    TreeNode* node = FindNode("DGTreeViewCollapseItem", dialId, item, tvItem);
    if (node != nullptr) node->expanded = false;
}

bool DGTreeViewIsItemExpanded(short dialId, short item, Int32 tvItem)
{
    const TreeNode* node = FindNode("DGTreeViewIsItemExpanded", dialId, item, tvItem);
    return node != nullptr && node->expanded;
}

// In a single-selection tree the new item replaces the selection; in a multi-select tree it joins
// it. With 2 selected, selecting 5 gives {5} or {2, 5}. DG_TVI_NONE clears the selection in both
// kinds.
void DGTreeViewSelectItem(short dialId, short item, Int32 tvItem)
{
    Item* tree = FindTree("DGTreeViewSelectItem", dialId, item);
    if (tree == nullptr) return;
    // Checked before anything is cleared, so an unknown id leaves the selection untouched. It also
    // ensures that the [] lookup below finds a node and doesn't create one.
    if (tvItem != DG_TVI_NONE && FindNode("DGTreeViewSelectItem", dialId, item, tvItem) == nullptr) return;
    if (tvItem == DG_TVI_NONE || !tree->tree.multiSelect) {
        for (auto& [id, node] : tree->tree.nodes) node.selected = false;
    }
    if (tvItem != DG_TVI_NONE) tree->tree.nodes[tvItem].selected = true;
}

void DGTreeViewDeselectItem(short dialId, short item, Int32 tvItem)
{
    TreeNode* node = FindNode("DGTreeViewDeselectItem", dialId, item, tvItem);
    if (node != nullptr) node->selected = false;
}

// Steps through the selection in display order: start with DG_TVI_ROOT, then pass the last answer
// until DG_TVI_NONE comes back. With order 1, 2, 3, 4 and items 2 and 4 selected, the answers are
// 2, 4 and DG_TVI_NONE. The previous item must exist but need not be selected.
Int32 DGTreeViewGetSelected(short dialId, short item, Int32 prevItem)
{
    const Item* tree = FindTree("DGTreeViewGetSelected", dialId, item);
    if (tree == nullptr) return DG_TVI_NONE;
    const std::vector<Int32> order = Order(tree->tree);
    auto start = order.begin();
    if (prevItem != DG_TVI_ROOT) {
        start = std::find(order.begin(), order.end(), prevItem);
        if (start == order.end()) {
            Fault("DGTreeViewGetSelected: " + Describe(dialId, item) + " has no tree item " +
                  std::to_string(prevItem));
            return DG_TVI_NONE;
        }
        // Moves past the previous item; otherwise a selected one would be returned again and the
        // caller's loop would not end.
        ++start;
    }
    const auto found =
        std::find_if(start, order.end(), [&](Int32 id) { return tree->tree.nodes.at(id).selected; });
    return found == order.end() ? DG_TVI_NONE : *found;
}

Int32 DGTreeViewGetSelectedCount(short dialId, short item)
{
    const Item* tree = FindTree("DGTreeViewGetSelectedCount", dialId, item);
    if (tree == nullptr) return 0;
    return static_cast<Int32>(std::count_if(tree->tree.nodes.begin(), tree->tree.nodes.end(),
                                            [](const auto& entry) { return entry.second.selected; }));
}

// Writes the selected ids in display order and returns how many were written, not how many are
// selected. DGTreeViewGetSelectedCount gives the array size that holds them all.
Int32 DGTreeViewGetSelectedItems(short dialId, short item, Int32* tvItems, Int32 maxCount)
{
    const Item* tree = FindTree("DGTreeViewGetSelectedItems", dialId, item);
    if (tree == nullptr || tvItems == nullptr) return 0;
    Int32 written = 0;
    for (Int32 id : Order(tree->tree)) {
        // Tested before each write, so a maxCount of 0 or less writes nothing and a full array
        // ends the loop without a fault.
        if (written >= maxCount) break;
        if (tree->tree.nodes.at(id).selected) tvItems[written++] = id;
    }
    return written;
}
