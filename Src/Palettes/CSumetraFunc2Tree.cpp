// The calculation-tree palette's tree view and the commands that edit the tree from it: insert, copy, delete and
// edit items, undo, line breaks, what the tree shows, and moving items by drag and drop. They change the project
// data only (never the plan), each after a snapshot on the project data's own undo stack, and write it at the end.
#include <cstdio>
#include <unordered_set>

#include "ACAPI.hpp"
#include "CAreaTree.h"
#include "CDGDlgCore.h"
#include "CDlgCreateTreeItem.h"
#include "CDlgEditArea2.h"
#include "CDlgEditArea4.h"
#include "CDlgEditCr2.h"
#include "CDlgEditCr4.h"
#include "CDlgEditTreeShowItem.h"
#include "CDlgProgress.h"
#include "CGSUtil.h"
#include "CSumetraFunc2.h"
#include "CSumetraFunc2Ids.h"
#include "CSumetraPalette.h"
#include "GSWriteReport.h"

using namespace TreePaletteItem;

namespace {

// Written to the report by MoveTreeItem when the drop target's parent has a code of zero or less.
// The text says that items can only be moved into subtotal items.
const GS::uchar_t* const kNotIntoFolder = u"小計項目以外の項目に移動することはできません";
// Covers the two refusals that come after the source is marked: a target lying beneath the moved
// item, and a drop onto a calculation element.
const GS::uchar_t* const kNotHere = u"この項目に移動することはできません";

// Depth-first search that compares addresses and never dereferences node, so a pointer whose node
// may be gone can be passed. The given tree's own node counts as contained.
bool Contains(const CAreaTree& tree, const CAreaTree* node)
{
    if (&tree == node) return true;
    for (const CAreaTree& child : tree.m_children) {
        if (Contains(child, node)) return true;
    }
    return false;
}

// DG_TVI_NONE passes straight through, so callers can climb in a loop until they reach it without
// testing the starting item first.
Int32 ParentItem(short dialId, Int32 tvItem)
{
    return tvItem == DG_TVI_NONE ? DG_TVI_NONE : DGTreeViewGetItem(dialId, Tree, tvItem, DG_TVG_PARENT);
}

// "選択された %ld 個の項目を削除します。" and the question.
GS::UniString DeleteQuestion(std::size_t count)
{
    // Large enough for the widest count: 20 digits for a 64-bit size_t, two spaces and the
    // terminator make 23 characters.
    char number[32] = {};
    std::snprintf(number, sizeof number, " %zu ", count);
    return GS::UniString(u"選択された") + GS::UniString(number, CC_Default) +
           GS::UniString(u"個の項目を削除します。\nよろしいですか？");
}

// A rule of several items takes the dialog's type when it is not 0 and its digits when they are not negative.
void ApplyRule(const CRoundTypeItem& chosen, CRoundTypeItem& rule)
{
    // Type and digits are taken independently. With ROUND_UNDEFINED and 2 digits chosen, each item
    // keeps its own type and gets 2 digits; with -1 digits, each item keeps its own digits.
    if (chosen.type != CRoundTypeTable::ROUND_UNDEFINED) rule.type = chosen.type;
    if (chosen.digits >= 0) rule.digits = chosen.digits;
}

// An item-edit dialog seeded with the item's names, its parent's name and its node's rules.
void SeedEdit(CDlgEditAreaCore& dialog, const CAreaObject& object, const CAreaObject& parent, const CAreaTree& node)
{
    dialog.m_names = object.m_names;
    dialog.m_treeName = parent.m_names.m_name;
    dialog.m_totalRule = node.m_totalRule;
    dialog.m_floorRule = node.m_floorRule;
}

// The dialog's names and rules taken back; the parent's name only for the top item, whose parent's is the tree's.
void TakeEdit(const CDlgEditAreaCore& dialog, CAreaObject& object, CAreaObject& parent, CAreaTree& node, bool top)
{
    object.m_names = dialog.m_names;
    if (top) parent.m_names.m_name = dialog.m_treeName;
    node.m_totalRule = dialog.m_totalRule;
    node.m_floorRule = dialog.m_floorRule;
}

}  // namespace

// ---- The tree view ---------------------------------------------------------------------------------------------

bool CSumetraFunc2::IsNodeOfCurrentTree(const CAreaTree* node) const
{
    // A null node gives false without asking for the tree. The same answer comes back when no
    // calculation tree is current.
    const CAreaTree* tree = node != nullptr ? m_param->GetTree() : nullptr;
    return tree != nullptr && Contains(*tree, node);
}

// Gathers the address of every node of the current tree, its own node included, using an explicit
// stack. A pass over many items builds this set once and then needs one hash lookup per item,
// where IsNodeOfCurrentTree searches the tree each time. The set holds bare addresses, so build a
// new one after any change to the tree's structure.
CSumetraFunc2::NodeSet CSumetraFunc2::CurrentNodes() const
{
    NodeSet nodes;
    std::vector<const CAreaTree*> pending;
    if (const CAreaTree* tree = m_param->GetTree()) pending.push_back(tree);
    while (!pending.empty()) {
        const CAreaTree* node = pending.back();
        pending.pop_back();
        nodes.insert(node);
        for (const CAreaTree& child : node->m_children) pending.push_back(&child);
    }
    return nodes;
}

// The view item's user data is a node address that can outlive the node. It is checked against the
// current tree before it is handed out as a pointer to use, and an unknown address gives nullptr.
// Don't keep the result across an insert, move or delete.
CAreaTree* CSumetraFunc2::NodeOf(short dialId, Int32 tvItem) const
{
    if (tvItem == DG_TVI_NONE) return nullptr;
    auto* node = reinterpret_cast<CAreaTree*>(DGTreeViewGetItemUserData(dialId, Tree, tvItem));
    return IsNodeOfCurrentTree(node) ? node : nullptr;
}

// Does the same check against a set from CurrentNodes, for loops over many items. Null user data
// also gives nullptr, since the set holds only addresses of real nodes.
CAreaTree* CSumetraFunc2::NodeOf(short dialId, Int32 tvItem, const NodeSet& nodes) const
{
    if (tvItem == DG_TVI_NONE) return nullptr;
    auto* node = reinterpret_cast<CAreaTree*>(DGTreeViewGetItemUserData(dialId, Tree, tvItem));
    return nodes.count(node) != 0 ? node : nullptr;
}

// The first call, with DG_TVI_ROOT, asks for the first selected item, and each later call asks for
// the one after the item just found. The loop ends at DG_TVI_NONE, so with no selection the list
// is empty.
CSelectList CSumetraFunc2::GetSelTree(short dialId) const
{
    CSelectList selection;
    for (Int32 item = DGTreeViewGetSelected(dialId, Tree, DG_TVI_ROOT); item != DG_TVI_NONE;
         item = DGTreeViewGetSelected(dialId, Tree, item)) {
        selection.push_back(static_cast<int>(item));
    }
    return selection;
}

// Gives nullptr both for no selection and for several selected items, so commands built on it act
// on exactly one item.
CAreaTree* CSumetraFunc2::GetSelectedTreeItem(short dialId) const
{
    const CSelectList selection = GetSelTree(dialId);
    return selection.size() == 1 ? NodeOf(dialId, selection.front()) : nullptr;
}

// Rebuilds the view from nothing, which gives its items the current node addresses. This is needed
// after any change to the structure, while UpdateTreeItem is enough when only names, rules or
// figures changed. The calculation tree's own node is not shown; its first child becomes the top
// item.
int CSumetraFunc2::SetTreeItem(short dialId)
{
    // The items go also without a current tree: they would show nodes that may be gone.
    DGTreeViewDeleteItem(dialId, Tree, DG_ALL_ITEMS);
    CAreaTree* tree = m_param->GetTree();
    if (tree != nullptr && !tree->m_children.empty()) {
        const CSumetraParam::ItemCodePass codes(*m_param);
        tree->m_children.front().UpdateTree(m_param, dialId, Tree, DG_TVI_ROOT);
    }
    return NoError;
}

void CSumetraFunc2::UpdateTreeItem(short dialId) { UpdateTreeItem(dialId, DG_TVI_ROOT); }

void CSumetraFunc2::UpdateTreeItem(short dialId, Int32 tvItem)
{
    const CSumetraParam::ItemCodePass codes(*m_param);
    UpdateTreeItem(dialId, tvItem, CurrentNodes());
}

// Refreshes text and icon in place for tvItem, its later siblings and everything beneath them. No
// view item is added or removed. An item whose node or object is not found keeps its old text, but
// its children are still visited.
void CSumetraFunc2::UpdateTreeItem(short dialId, Int32 tvItem, const NodeSet& nodes)
{
    // The root is not an item with a text of its own, so the walk starts at its first child.
    if (tvItem == DG_TVI_ROOT) tvItem = DGTreeViewGetItem(dialId, Tree, DG_TVI_ROOT, DG_TVG_CHILD);
    for (Int32 item = tvItem; item != DG_TVI_NONE; item = DGTreeViewGetItem(dialId, Tree, item, DG_TVG_NEXT)) {
        CAreaTree* node = NodeOf(dialId, item, nodes);
        CAreaObject* object = node != nullptr ? m_param->GetAreaObject(node->m_code) : nullptr;
        if (object != nullptr) {
            CDlgProgress progress;
            progress.OpenProgress("", false);
            DGTreeViewSetItemText(dialId, Tree, item, object->m_names.m_name + node->GetText(m_param, progress));
            progress.Close();
            node->SetIcon(object, dialId, Tree, item);
        }
        const Int32 child = DGTreeViewGetItem(dialId, Tree, item, DG_TVG_CHILD);
        if (child != DG_TVI_NONE) UpdateTreeItem(dialId, child, nodes);
    }
}

// Searches tvItem, its later siblings and their descendants, and selects the first item whose user
// data is this address. The node is only compared, not read. False means no item shows it and the
// selection was not touched.
bool CSumetraFunc2::SelectTreeItem(short dialId, Int32 tvItem, const CAreaTree* node)
{
    for (Int32 item = tvItem; item != DG_TVI_NONE; item = DGTreeViewGetItem(dialId, Tree, item, DG_TVG_NEXT)) {
        if (reinterpret_cast<const CAreaTree*>(DGTreeViewGetItemUserData(dialId, Tree, item)) == node) {
            DGTreeViewSelectItem(dialId, Tree, item);
            return true;
        }
        const Int32 child = DGTreeViewGetItem(dialId, Tree, item, DG_TVG_CHILD);
        if (child != DG_TVI_NONE && SelectTreeItem(dialId, child, node)) return true;
    }
    return false;
}

void CSumetraFunc2::ShowDefaultRoundType(short dialId)
{
    const CRoundTypeItem* rule = m_param->GetArea2ListDefaultRoundType();
    DGSetItemText(dialId, DefaultRounding, rule != nullptr ? m_param->GetDefaultStr(*rule) : GS::UniString());
}

// Tells whether an ancestor of the item is marked for deletion. The climb begins at the parent, so
// a mark on the item itself does not count. MoveTreeItem calls it after marking the source, to
// find out whether the target would disappear along with it.
bool CSumetraFunc2::CheckDelete(short dialId, Int32 tvItem) const
{
    for (Int32 item = ParentItem(dialId, tvItem); item != DG_TVI_NONE; item = ParentItem(dialId, item)) {
        const CAreaTree* node = NodeOf(dialId, item);
        if (node != nullptr && node->m_deleteMark) return true;
    }
    return false;
}

void CSumetraFunc2::DoMsgChangeTree(short dialId, const DG::TreeViewChangeEventArg* event)
{
    // A call without an event is handled as a change of selection.
    const short change = event != nullptr ? event->changeType : DG_TVCH_SELECTION;
    if (change == DG_TVCH_EXPANDED || change == DG_TVCH_COLLAPSED) {
        // The open or closed state is kept on the node, because the view's own items are deleted
        // whenever SetTreeItem rebuilds it.
        if (CAreaTree* node = NodeOf(dialId, event->treeItem)) node->m_expanded = change == DG_TVCH_EXPANDED;
        return;
    }
    // Selection changes that arrive while Busy() is set are ignored. The guard taken next covers
    // the updates below, which themselves select rows and elements.
    if (change != DG_TVCH_SELECTION || Busy()) return;
    const CSumetraBusyGuard busy(Busy());
    TreeChangeSelection(dialId);
    SetDetailListItem(dialId);
    SetAutoAreaListItem(dialId);
    m_areaColumns.SetList();
    // Has to come after TreeChangeSelection, which clears the selection on the plan and would drop
    // the figures selected here.
    SetArea1Selection(dialId);
}

int CSumetraFunc2::TreeChangeSelection(short dialId)
{
    if (const GSErrCode err = ACAPI_Element_DeselectAll()) return err;
    const CSelectList selection = GetSelTree(dialId);
    // With nothing selected in the tree, the plan is already deselected but the area list's
    // selection stays as it was.
    if (selection.empty()) return NoError;
    m_areaColumns.HideItem();
    DGListSelectItem(dialId, AreaList, 0);
    const NodeSet current = CurrentNodes();
    // Area list rows carry node addresses as user data too. Holding the selected nodes in that
    // form lets rows be matched by value, without following a row's pointer.
    std::unordered_set<DGUserData> nodes;
    for (const int item : selection) {
        if (const CAreaTree* node = NodeOf(dialId, item, current)) nodes.insert(reinterpret_cast<DGUserData>(node));
    }
    const short rows = DGListGetItemCount(dialId, AreaList);
    for (short row = 1; row <= rows; ++row) {
        if (nodes.count(DGListGetItemUserData(dialId, AreaList, row)) != 0) DGListSelectItem(dialId, AreaList, row);
    }
    return NoError;
}

// ---- Figures of the selection on the plan ------------------------------------------------------------------------

void CSumetraFunc2::CollectFigures(const CAreaTree& node, CArea1ObjectPtrArray& figures)
{
    // The sign of a code tells the kind of node: DoItemInsert gives calculation elements a
    // negative code and folders a positive one. Only elements own a list of figures, so other
    // nodes add nothing.
    if (node.m_code >= 0) return;
    CArea2Object* element = ElementOf(&node);
    // A story without a floor has no figures; nothing is appended to the element for it.
    const CArea2ObjectFloor* record = element != nullptr ? CurrentFloorRecord(*element) : nullptr;
    if (record == nullptr) return;
    for (const CArea2List& entry : record->m_list) {
        if (entry.m_figure != nullptr) figures.push_back(entry.m_figure);
    }
}

// Takes in the given item, its later siblings and all their descendants. For an item without
// children the recursive call gets DG_TVI_NONE and returns at once. The same figure may be
// appended more than once; SetArea1Selection filters the repeats.
void CSumetraFunc2::CollectFigures(short dialId, Int32 tvItem, const NodeSet& nodes, CArea1ObjectPtrArray& figures)
{
    for (Int32 item = tvItem; item != DG_TVI_NONE; item = DGTreeViewGetItem(dialId, Tree, item, DG_TVG_NEXT)) {
        if (const CAreaTree* node = NodeOf(dialId, item, nodes)) CollectFigures(*node, figures);
        CollectFigures(dialId, DGTreeViewGetItem(dialId, Tree, item, DG_TVG_CHILD), nodes, figures);
    }
}

// Selects on the plan the current story's figures of the one selected item: an element's own, or
// for a folder those of everything beneath it. With no item or several selected, the plan is just
// left deselected.
int CSumetraFunc2::SetArea1Selection(short dialId)
{
    ACAPI_Element_DeselectAll();
    const CSelectList selection = GetSelTree(dialId);
    const CAreaTree* node = selection.size() == 1 ? NodeOf(dialId, selection.front()) : nullptr;
    if (node == nullptr) return NoError;
    CArea1ObjectPtrArray figures;
    if (node->m_code > 0) {
        // The walk starts at the folder's first child, because starting at the folder itself would
        // also collect from its later siblings.
        CollectFigures(dialId, DGTreeViewGetItem(dialId, Tree, selection.front(), DG_TVG_CHILD), CurrentNodes(),
                       figures);
    } else {
        CollectFigures(*node, figures);
    }
    // Each figure once, in the order found.
    std::unordered_set<const CArea1Object*> seen;
    GS::Array<API_Neig> neigs;
    for (const CArea1ObjectPtr& figure : figures) {
        if (!seen.insert(figure.get()).second) continue;
        API_Neig neig = {};
        neig.guid = figure->m_object.head.guid;
        neigs.Push(neig);
    }
    return neigs.GetSize() == 0 ? NoError : ACAPI_Element_Select(neigs, true);
}

// ---- Commands ----------------------------------------------------------------------------------------------------

int CSumetraFunc2::AfterTreeChange(short dialId, bool renumber)
{
    // Common ending of copy and delete. The view is rebuilt before anything else looks items up,
    // as its old items may hold addresses of nodes that were moved or removed.
    CAreaTree* tree = m_param->GetTree();
    // The numbers first: the tree's texts show them.
    if (renumber && tree != nullptr) tree->SetItemNo(m_param);
    SetTreeItem(dialId);
    SetAreaListItem(dialId);
    return m_param->SaveData();
}

// Works only with a single folder selected, as the code must be above zero; on an element or with
// several items it does nothing.
int CSumetraFunc2::DoItemInsert(short dialId)
{
    const CAreaTree* parent = GetSelectedTreeItem(dialId);
    CAreaTree* tree = m_param->GetTree();
    if (parent == nullptr || parent->m_code <= 0 || tree == nullptr) return NoError;
    // The code is read now and Insert2 finds the parent by it, so the node pointer is not needed
    // once the dialog has run.
    const int parentCode = parent->m_code;

    CDlgCreateTreeItem dialog(m_param);
    dialog.m_name = m_newName;
    dialog.m_kind = m_newKind;
    dialog.m_totalRule = m_newTotalRule;
    dialog.m_floorRule = m_newFloorRule;
    if (dialog.DoModal() != DG_OK) return NoError;
    // The choices are remembered only after OK, and the next insertion offers them again.
    m_newName = dialog.m_name;
    m_newKind = dialog.m_kind;
    m_newTotalRule = dialog.m_totalRule;
    m_newFloorRule = dialog.m_floorRule;

    // Taken after the dialog, so cancelling leaves no undo step, and before the counter and the
    // object arrays change.
    m_param->SetUndo2();
    CAreaNameArray names;
    names.m_name = dialog.m_name;
    if (dialog.m_kind == CDlgCreateTreeItem::KindElement) {
        // One counter serves elements and folders, so their numbers do not collide. If the counter
        // is 7, the new element is stored in m_area2 under 8 and its node gets -8; a folder would
        // be stored in m_area4 under 8 and its node would get 8 as well.
        const int code = ++m_param->m_itemCounter;
        m_param->m_area2.emplace_back(m_param, names, code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                      CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                                      CItemType2Table::STYLE_NUMBER, -1, -1);
        tree->Insert2(parentCode, -code, dialog.m_totalRule, dialog.m_floorRule);
    } else if (dialog.m_kind == CDlgCreateTreeItem::KindFolder) {
        const int code = ++m_param->m_itemCounter;
        m_param->m_area4.emplace_back(m_param, names, code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                      CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
        tree->Insert2(parentCode, code, dialog.m_totalRule, dialog.m_floorRule);
    }
    tree->SetItemNo(m_param);
    SetTreeItem(dialId);
    SetAreaListItem(dialId);
    m_areaColumns.HideItem();
    DGListSelectItem(dialId, AreaList, 0);
    return m_param->SaveData();
}

int CSumetraFunc2::DoItemCopy(short dialId)
{
    const CSelectList selection = GetSelTree(dialId);
    const CAreaTree* node = selection.size() == 1 ? NodeOf(dialId, selection.front()) : nullptr;
    CAreaTree* tree = m_param->GetTree();
    // The top item is not copied: a calculation tree keeps one.
    if (node == nullptr || node->m_code <= 0 || tree == nullptr) return NoError;
    if (ParentItem(dialId, selection.front()) == DG_TVI_NONE) return NoError;
    m_param->SetUndo2();
    // The folder is copied by value and its code read before the tree is touched, since node
    // points into the tree that MoveUnder is about to change.
    CAreaTree copy = *node;
    const int code = node->m_code;
    copy.Duplicate(m_param);
    tree->MoveUnder(code, &copy);
    tree->Delete();
    return AfterTreeChange(dialId, true);
}

// Works in two steps: every selected node is marked by its code, then a single Delete removes the
// marked ones. Selecting a folder 5 together with its child -6 is therefore no problem, as both
// are still present while being marked. The question gives the number of selected items, here 2,
// and does not count unselected contents.
int CSumetraFunc2::DoItemDelete(short dialId)
{
    const CSelectList selection = GetSelTree(dialId);
    CAreaTree* tree = m_param->GetTree();
    if (selection.empty() || tree == nullptr) return NoError;
    if (!GSAskQuestion(DeleteQuestion(selection.size()))) return NoError;
    m_param->SetUndo2();
    const NodeSet nodes = CurrentNodes();
    std::vector<int> codes;
    for (const int item : selection) {
        if (const CAreaTree* node = NodeOf(dialId, item, nodes)) codes.push_back(node->m_code);
    }
    for (const int code : codes) tree->DeleteMask(code);
    tree->Delete();
    return AfterTreeChange(dialId, true);
}

int CSumetraFunc2::DoItemEdit(short dialId)
{
    const CSelectList selection = GetSelTree(dialId);
    if (selection.empty()) return NoError;
    return selection.size() == 1 ? EditOneItem(dialId, selection.front()) : EditSeveralItems(dialId, selection);
}

// The dialog starts from the first selected item's rules, and ApplyRule then puts the result on
// each selected node. Names are not edited here.
int CSumetraFunc2::EditSeveralItems(short dialId, const CSelectList& selection)
{
    const CAreaTree* first = NodeOf(dialId, selection.front());
    if (first == nullptr) return NoError;
    CDlgEditArea4 dialog(m_param, false, false);
    dialog.m_totalRule = first->m_totalRule;
    dialog.m_floorRule = first->m_floorRule;
    if (dialog.DoModal() != DG_OK) return NoError;
    m_param->SetUndo2();
    // Built after the dialog has closed, so each item is checked against the tree as it stands
    // when the rules are written.
    const NodeSet nodes = CurrentNodes();
    for (const int item : selection) {
        if (CAreaTree* node = NodeOf(dialId, item, nodes)) {
            ApplyRule(dialog.m_totalRule, node->m_totalRule);
            ApplyRule(dialog.m_floorRule, node->m_floorRule);
        }
    }
    // A refresh in place is enough, because rules change the texts but not the structure.
    UpdateTreeItem(dialId);
    SetAreaListItem(dialId);
    return m_param->SaveData();
}

int CSumetraFunc2::EditOneItem(short dialId, Int32 tvItem)
{
    CAreaTree* node = NodeOf(dialId, tvItem);
    CAreaTree* parent = node != nullptr ? m_param->m_mainTree.GetParent(node) : nullptr;
    CAreaObject* parentObject = parent != nullptr ? m_param->GetAreaObject(parent->m_code) : nullptr;
    CAreaObject* object = node != nullptr ? m_param->GetAreaObject(node->m_code) : nullptr;
    // Both objects are needed, as the dialog shows the parent's name beside the item's own names.
    if (parentObject == nullptr || object == nullptr) return NoError;
    // The top item's parent is the calculation tree's own node, whose name is the tree's.
    const bool top = ParentItem(dialId, tvItem) == DG_TVI_NONE;

    if (node->m_code > 0) {
        CDlgEditArea4 dialog(m_param, true, top);
        SeedEdit(dialog, *object, *parentObject, *node);
        if (dialog.DoModal() != DG_OK) return NoError;
        m_param->SetUndo2();
        TakeEdit(dialog, *object, *parentObject, *node, top);
    } else {
        auto* element = dynamic_cast<CArea2Object*>(object);
        if (element == nullptr) return NoError;
        const short story = CGSUtil::GetActStory();
        const CArea2ObjectFloor* record = element->m_floors.SearchFloor(story);
        // The mode is copied so that it can be compared with the dialog's answer after the edit.
        const CArea2ObjectFloor::MODE mode = record->m_mode;
        CDlgEditArea2 dialog(m_param, true, top);
        SeedEdit(dialog, *object, *parentObject, *node);
        dialog.m_mode = mode;
        if (mode == CArea2ObjectFloor::MODE_MANUAL) {
            dialog.m_manualArea = record->m_manualArea;
            dialog.m_manualEquation = record->m_manualEquation;
        }
        if (dialog.DoModal() != DG_OK) return NoError;
        m_param->SetUndo2();
        TakeEdit(dialog, *object, *parentObject, *node, top);
        // The record is looked up again after the dialog and the snapshot, instead of writing
        // through the pointer taken before them.
        CArea2ObjectFloor* changed = element->m_floors.SearchFloor(story);
        // Called only when the mode really changed: running it again for an automatic mode would
        // clear the list of figures and build it anew.
        if (dialog.m_mode != mode) ChangeAreaType(m_param, *changed, m_param->m_floors.Search(story), dialog.m_mode);
        if (dialog.m_mode == CArea2ObjectFloor::MODE_MANUAL) {
            changed->m_manualArea = dialog.m_manualArea;
            changed->m_manualEquation = dialog.m_manualEquation;
        }
        SetAutoAreaListItem(dialId);
    }
    UpdateTreeItem(dialId);
    SetAreaListItem(dialId);
    const int err = m_param->SaveData();
    m_areaColumns.SetList();
    return err;
}

// Takes no snapshot of its own. The restored data can have other nodes than the view shows, so
// tree and list are both filled again and the result is saved like any edit.
int CSumetraFunc2::DoUndo(short dialId)
{
    m_param->DoUndo2();
    {
        // While the view is emptied and refilled, DoMsgChangeTree ignores the selection changes.
        // The inner block ends the guard before saving.
        const CSumetraBusyGuard busy(Busy());
        SetTreeItem(dialId);
        SetAreaListItem(dialId);
    }
    const int err = m_param->SaveData();
    EnableItem(dialId);
    return err;
}

// Sets the line breaks of one item's equation. For a folder they sit on its child nodes, for an
// element on the entries of the current story's list.
int CSumetraFunc2::DoEditCr(short dialId)
{
    CAreaTree* node = GetSelectedTreeItem(dialId);
    CAreaObject* object = node != nullptr ? m_param->GetAreaObject(node->m_code) : nullptr;
    if (object == nullptr) return NoError;
    const short story = CGSUtil::GetActStory();
    if (auto* folder = dynamic_cast<CArea4Object*>(object)) {
        CDlgEditCr4 dialog(m_param, *folder, node->m_children);
        if (dialog.DoModal() != DG_OK) return NoError;
        m_param->SetUndo2();
        // A typed equation belongs to one story. Choosing automatic or marked breaks instead
        // removes that story's typed equation, while m_autoCr and the marks are not kept per
        // story.
        if (dialog.IsHandTyped()) {
            folder->m_manualEquations.Add(story, dialog.GetHandTyped());
        } else {
            folder->m_manualEquations.Erase(story);
            folder->m_autoCr = dialog.GetAutoCr();
            const std::vector<CAreaTree>& children = dialog.GetChildren();
            // With automatic breaks the loop does not run, so marks set earlier stay on the nodes.
            // Otherwise the shorter of the two lists sets the limit.
            for (std::size_t k = 0; !folder->m_autoCr && k < node->m_children.size() && k < children.size(); ++k) {
                node->m_children[k].m_crMark = children[k].m_crMark;
            }
        }
    } else if (auto* element = dynamic_cast<CArea2Object*>(object)) {
        if (element->m_listType != CArea2ListTypeTable::LISTTYPE_FORMULA) return NoError;
        // A break falls between entries, so fewer than two leave nothing to edit.
        if (element->m_floors.SearchFloor(story)->m_list.size() < 2) return NoError;
        CDlgEditCr2 dialog(m_param, *element);
        if (dialog.DoModal() != DG_OK) return NoError;
        m_param->SetUndo2();
        element->m_autoCr = dialog.GetAutoCr();
        CArea2ListArray2& entries = element->m_floors.SearchFloor(story)->m_list;
        const CArea2ListArray2& edited = dialog.GetFloor().m_list;
        for (std::size_t k = 0; !element->m_autoCr && k < entries.size() && k < edited.size(); ++k) {
            entries[k].m_crMark = edited[k].m_crMark;
        }
    } else {
        return NoError;
    }
    const short row = DGListGetSelected(dialId, AreaList, 1);
    if (row > 0) SetAreaListItem(dialId, row, node);
    return m_param->SaveData();
}

// Changes only which parts the tree shows, held in m_env, and so takes no undo snapshot. OnUpdate
// passes the change on before the data is saved.
int CSumetraFunc2::DoTreeEdit(short)
{
    CDlgEditTreeShowItem dialog;
    dialog.m_show = m_param->m_env.m_treeShow;
    if (dialog.DoModal() != DG_OK) return NoError;
    m_param->m_env.m_treeShow = dialog.m_show;
    OnUpdate(HINT_TREE_EDITED);
    return m_param->SaveData();
}

// ---- Moving items ------------------------------------------------------------------------------------------------

int CSumetraFunc2::DoMsgDragDropTree(short dialId, const DG::DragDropEventArg* event)
{
    if (event == nullptr) return NoError;
    // Only the first selected item is moved, even if several are selected; MoveTreeItem asks for
    // the same one.
    const Int32 source = DGTreeViewGetSelected(dialId, Tree, DG_TVI_ROOT);
    const Int32 target = event->insertPos;
    const bool on = event->relativePos == DG_DRAG_INSERT_ON;
    // Onto, under and above are the only positions MoveTreeItem can place. Others return before
    // the snapshot, as does an item dropped onto itself.
    if (!on && event->relativePos != DG_DRAG_INSERT_UNDER && event->relativePos != DG_DRAG_INSERT_ABOVE) {
        return NoError;
    }
    if (on && source == target) return NoError;
    // Also a drop that is refused can be undone: the snapshot comes first.
    m_param->SetUndo2();
    int err = NoError;
    if (MoveTreeItem(dialId, target, event->relativePos)) {
        SetTreeItem(dialId);
        SetAreaListItem(dialId);
        err = m_param->SaveData();
        if (m_main != nullptr) m_main->SetTreeItem();
    }
    SetAreaListItem(dialId);
    EnableItem(dialId);
    return err;
}

// Puts a copy at the target, then removes the original. The top item cannot serve as target: it
// has no parent item in the view, so targetParent is null and the move fails without a report.
bool CSumetraFunc2::MoveTreeItem(short dialId, Int32 target, short relativePos)
{
    const CAreaTree* sourceNode = NodeOf(dialId, DGTreeViewGetSelected(dialId, Tree, DG_TVI_ROOT));
    const CAreaTree* targetParent = NodeOf(dialId, ParentItem(dialId, target));
    const CAreaTree* targetNode = NodeOf(dialId, target);
    CAreaTree* tree = m_param->GetTree();
    if (sourceNode == nullptr || targetParent == nullptr || targetNode == nullptr || tree == nullptr) return false;
    if (targetParent->m_code <= 0) {
        GSWriteReport(GS::UniString(kNotIntoFolder));
        return false;
    }
    const bool on = relativePos == DG_DRAG_INSERT_ON;
    // Copied before DeleteMask runs, so the copy does not carry the mark that Delete looks for.
    const CAreaTree copy = *sourceNode;
    const int targetCode = targetNode->m_code;
    tree->DeleteMask(sourceNode->m_code);
    // If folder 5 is dropped on folder 7 inside it, DeleteMask marks 5 and the climb from 7 meets
    // that mark, so the move is refused. The marks must be cleared on this path, or the next
    // Delete would remove the source.
    if (CheckDelete(dialId, target) || (on && targetCode < 0)) {
        tree->ClearDeleteMask();
        GSWriteReport(GS::UniString(kNotHere));
        return false;
    }
    bool placed = false;
    if (on) {
        placed = tree->MoveChild(targetCode, &copy);
    } else if (relativePos == DG_DRAG_INSERT_UNDER) {
        placed = tree->MoveUnder(targetCode, &copy);
    } else {
        placed = tree->MoveAbove(targetCode, &copy);
    }
    // The moved node goes only once its copy has its new place.
    if (placed) {
        tree->Delete();
    } else {
        tree->ClearDeleteMask();
    }
    return placed;
}

// ---- Modes of a calculation element's floor ------------------------------------------------------------------

void CSumetraFunc2::ChangeAreaType(CSumetraParam* param, CArea2ObjectFloor& record, CFloorParam* floor,
                                   CArea2ObjectFloor::MODE mode)
{
    // Switches the mode and drops what the new mode does not use. EditOneItem writes the manual
    // area and equation itself after this call.
    record.m_mode = mode;
    switch (mode) {
    case CArea2ObjectFloor::MODE_AUTO:
    case CArea2ObjectFloor::MODE_AUTOAREA1: {
        record.m_manualEquation = GS::UniString();
        record.m_manualArea = 0;
        // The sources must be collected before m_list is cleared, because they are read from its
        // figures. Each is kept once, in the order found: figures from A, B, A and one with a null
        // guid give A, B.
        std::vector<GS::Guid> sources;
        std::unordered_set<GS::Guid> seen;
        for (const CArea2List& entry : record.m_list) {
            if (entry.m_figure == nullptr) continue;
            const GS::Guid& source = entry.m_figure->m_autoArea.m_guid;
            if (!source.IsNull() && seen.insert(source).second) sources.push_back(source);
        }
        record.m_list.clear();
        for (const GS::Guid& source : sources) {
            // The source is recorded even when the floor is null or has no such automatic area; in
            // that case only its figures are not added to the list.
            record.m_autoAreas.Add(source);
            const API_Guid guid = GSGuid2APIGuid(source);
            if (CAutoAreaParam* autoArea = floor != nullptr ? floor->m_autoAreas.Search(&guid) : nullptr) {
                record.m_list.SetAutoArea(autoArea->GetAutoArea(param));
            }
        }
        break;
    }
    case CArea2ObjectFloor::MODE_AREA1:
        // The figures in m_list stay, so the record keeps those the automatic mode had gathered
        // but loses the link to their sources.
        record.m_autoAreas.clear();
        record.m_manualEquation = GS::UniString();
        record.m_manualArea = 0;
        break;
    case CArea2ObjectFloor::MODE_MANUAL: record.m_autoAreas.clear(); break;
    default: break;
    }
}
