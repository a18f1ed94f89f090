/*
 * Keeps a pop-up of calculation patterns and a tree view of the chosen one in step with the
 * pattern list, and turns clicks and drags into changes of that list. A pop-up entry carries its
 * pattern's place in the list and a tree item carries a pointer to its node, so GetWork and NodeOf
 * lead from the screen back to the data. The item handlers look both up afresh, change the data
 * and then call SetTreeItem, because the view's pointers belong to the tree as it was when the
 * view was filled. Button states follow from the selection and the number of patterns.
 */
#include "CDlgEnvironmentTabTree.h"

#include <string>

#include "CDGDlgCore.h"
#include "CDlgCreateTreeItem.h"
#include "CDlgEditArea4.h"
#include "CDlgEditName.h"
#include "CSumetraParam.h"
#include "DialogFileBrowse.h"
#include "GSWriteReport.h"

namespace {

// The rules of a new pattern's root and top items.
const CRoundTypeItem kNewPatternRule(CRoundTypeTable::ROUND_DOWN, 2);
// The drop effect the tree view accepts (copy, move and link: the move is the page's own).
constexpr short kDropEffect = 7;

const CFileBrowseKind kPatternFile = {u"スメトラ 計算パターン ｲﾝﾎﾟｰﾄ", u"スメトラ 計算パターン ｴｸｽﾎﾟｰﾄ", "datTree",
                                      u"スメトラ 計算パターン ﾌｧｲﾙ (*.dattree)"};

// The result points into the container's own child list, so it holds only as long as that list is
// not changed.
CAreaTree* RootItem(CSumetraParam& pattern)
{
    return pattern.m_mainTree.m_children.empty() ? nullptr : &pattern.m_mainTree.m_children.front();
}

// The subtotal folder of the pattern's root item, whose name is the pattern's; null when there is none.
CArea4Object* RootFolder(CSumetraParam& pattern)
{
    const CAreaTree* root = RootItem(pattern);
    // The sign of a code tells the two kinds of item apart: DoItemInsert files a folder under code
    // and an element under -code. Only a positive code is looked up among the folders.
    return root != nullptr && root->m_code > 0 ? pattern.m_area4.Search(root->m_code) : nullptr;
}

// A subtotal folder made for a pattern: list type 1, mark 無, numbering style I,II,III.
CArea4Object NewFolder(CSumetraParam* param, const GS::UniString& name, int code)
{
    CAreaNameArray names;
    names.m_name = name;
    return CArea4Object(param, names, code, CArea2ListTypeTable::LISTTYPE_FORMULA, CItemType1Table::MARK_NONE,
                        CItemType2Table::STYLE_ROMAN, -1, -1);
}

// A calculation element made for a pattern: list type 1, total shown with its mark, mark □, numbering 1,2,3.
CArea2Object NewElement(CSumetraParam* param, const GS::UniString& name, int code)
{
    CAreaNameArray names;
    names.m_name = name;
    return CArea2Object(param, names, code, CArea2ListTypeTable::LISTTYPE_FORMULA, CArea2Object::SHOWTOTAL_MARK,
                        CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, -1, -1);
}

// The name before its first " (": the name a numbered copy shares with its original.
GS::UniString CutName(const GS::UniString& name)
{
    // "A (2)" gives "A". The cut is at the first " (", so "A (x) (2)" gives "A" as well.
    const GS::UIndex at = name.FindFirst(GS::UniString(u" ("));
    return at == GS::MaxUIndex ? name : name.GetPrefix(at);
}

void ReportNotSaved(const GS::UniString& path) { GSWriteReport(path + GS::UniString(u"が保存できません")); }

void ReportNotRead(const GS::UniString& path) { GSWriteReport(path + GS::UniString(u"が読み込めません")); }

} // namespace

// ---- Page --------------------------------------------------------------------------------------------------------

void CDlgEnvironmentTabTree::DoMsgInit()
{
    // SetTreeList chooses entry 1, which gives the refresh inside UpdateData a choice to keep and
    // a pattern to fill the tree from.
    SetTreeList();
    UpdateData(false);
    SetEnableItem();
    DGEnableMessage(m_dialId, DG_ALL_ITEMS, DG_MSG_DRAGDROP, 0);
}

bool CDlgEnvironmentTabTree::UpdateData(bool save)
{
    // Nothing is left to store on saving, as the handlers write into the patterns at the moment of
    // each change.
    if (save) return true;
    // The list may have been replaced (a settings import): the pop-up names the patterns it holds now.
    RefreshTreeList();
    SetEnableItem();
    if (DGPopUpGetSelected(m_dialId, ItemPattern) >= 1) SetTreeItem();
    return true;
}

// Patterns without a root folder are skipped, so an index into the result is not a place in the
// pattern list. The name dialogs receive these names, and DoLoad counts its duplicates in them.
std::vector<GS::UniString> CDlgEnvironmentTabTree::PatternNames() const
{
    std::vector<GS::UniString> names;
    for (CSumetraParam& pattern : *m_patterns) {
        if (const CArea4Object* folder = RootFolder(pattern)) names.push_back(folder->m_names.m_name);
    }
    return names;
}

void CDlgEnvironmentTabTree::SetTreeList()
{
    DGPopUpDeleteItem(m_dialId, ItemPattern, DG_ALL_ITEMS);
    long long position = 0;
    for (CSumetraParam& pattern : *m_patterns) {
        if (const CArea4Object* folder = RootFolder(pattern)) {
            CDGDlgCore::PopUpInsert(m_dialId, ItemPattern, folder->m_names.m_name, position);
        }
        // The place advances for a skipped pattern too. With three patterns of which the second
        // has no root folder, entries 1 and 2 carry the values 0 and 2.
        ++position;
    }
    // Entries count from 1, and 0 chooses nothing when the pop-up is empty. Callers that want
    // another entry must choose it after this call.
    DGPopUpSelectItem(m_dialId, ItemPattern, DGPopUpGetItemCount(m_dialId, ItemPattern) >= 1 ? 1 : 0);
}

void CDlgEnvironmentTabTree::RefreshTreeList()
{
    // The choice must be read before SetTreeList, which empties the pop-up and goes back to entry
    // 1. It is kept by entry number, not by pattern.
    const short chosen = DGPopUpGetSelected(m_dialId, ItemPattern);
    SetTreeList();
    if (chosen >= 1 && chosen <= DGPopUpGetItemCount(m_dialId, ItemPattern)) {
        DGPopUpSelectItem(m_dialId, ItemPattern, chosen);
    }
}

// The pointer goes straight into the pattern list, so it must not be used after a pattern has been
// added or removed. Callers have to expect null.
CSumetraParam* CDlgEnvironmentTabTree::GetWork()
{
    if (DGPopUpGetSelected(m_dialId, ItemPattern) < 1) return nullptr;
    // The entry's value is the pattern's place, so that a pattern left out of the pop-up shifts nothing.
    const long long position = CDGDlgCore::PopUpSelectedUserData(m_dialId, ItemPattern);
    if (position < 0 || position >= static_cast<long long>(m_patterns->size())) return nullptr;
    return &(*m_patterns)[static_cast<std::size_t>(position)];
}

void CDlgEnvironmentTabTree::SetTreeItem()
{
    // The view is emptied before any check, so no chosen pattern, or a root item without children,
    // leaves an empty tree.
    DGTreeViewDeleteItem(m_dialId, ItemTree, DG_ALL_ITEMS);
    CSumetraParam* work = GetWork();
    CAreaTree* root = work != nullptr ? RootItem(*work) : nullptr;
    if (root == nullptr || root->m_children.empty()) return;
    // Only the root item's first child goes in, at the view's top level. The root item itself is
    // not shown there; its name appears in the pop-up.
    root->m_children.front().UpdateTreeEnv(work, m_dialId, ItemTree, DG_TVI_ROOT);
}

CSelectList CDlgEnvironmentTabTree::GetSelTree() const
{
    CSelectList selection;
    // Starting from DG_TVI_ROOT gives the first selected item, and passing each result back gives
    // the next one until DG_TVI_NONE ends the walk.
    for (Int32 item = DGTreeViewGetSelected(m_dialId, ItemTree, DG_TVI_ROOT); item != DG_TVI_NONE;
         item = DGTreeViewGetSelected(m_dialId, ItemTree, item)) {
        selection.push_back(static_cast<int>(item));
    }
    return selection;
}

CAreaTree* CDlgEnvironmentTabTree::NodeOf(int tvItem) const
{
    if (tvItem == DG_TVI_NONE) return nullptr;
    // The user data is taken as the node's address without a check, so the view must have been
    // filled from the tree as it stands now.
    return reinterpret_cast<CAreaTree*>(DGTreeViewGetItemUserData(m_dialId, ItemTree, tvItem));
}

int CDlgEnvironmentTabTree::ParentItem(int tvItem) const
{
    // No item has no parent, so lookups such as NodeOf(ParentItem(item)) can be chained and simply
    // end in null.
    if (tvItem == DG_TVI_NONE) return DG_TVI_NONE;
    return static_cast<int>(DGTreeViewGetItem(m_dialId, ItemTree, tvItem, DG_TVG_PARENT));
}

bool CDlgEnvironmentTabTree::CheckDelete(int tvItem) const
{
    // The walk starts at the parent, so a mark on the item itself does not count. DoDrop relies on
    // this: it marks the dragged node and then learns here whether the target lies inside that
    // node's subtree.
    for (int item = ParentItem(tvItem); item != DG_TVI_NONE; item = ParentItem(item)) {
        const CAreaTree* node = NodeOf(item);
        if (node != nullptr && node->m_deleteMark) return true;
    }
    return false;
}

void CDlgEnvironmentTabTree::SetEnableItem()
{
    const std::size_t patterns = m_patterns->size();
    const CSelectList selection = GetSelTree();
    const bool one = selection.size() == 1;
    // With several items selected the node stays null, which turns off inserting, copying and
    // deleting; editing alone works on a group.
    const CAreaTree* node = one ? NodeOf(selection.front()) : nullptr;
    const bool folder = node != nullptr && node->m_code > 0;
    const bool belowTop = one && ParentItem(selection.front()) != DG_TVI_NONE;

    for (const short item : {ItemTreeAdd, ItemLoad, ItemPattern, ItemTree}) EnableItem(item, true);
    EnableItem(ItemTreeCopy, patterns >= 1);
    EnableItem(ItemSave, patterns >= 1);
    // The last remaining pattern cannot be deleted; DoTreeDelete checks the same limit again.
    EnableItem(ItemTreeDelete, patterns >= 2);
    EnableItem(ItemInsert, folder);
    // The top item is not copied: its copy would be a second root item, which a pattern cannot keep.
    EnableItem(ItemCopy, folder && belowTop);
    EnableItem(ItemDelete, belowTop);
    EnableItem(ItemEdit, !selection.empty());
}

void CDlgEnvironmentTabTree::DoMsgClick(short item, long long)
{
    switch (item) {
    case ItemTreeAdd: DoTreeAdd(); break;
    case ItemTreeCopy: DoTreeCopy(); break;
    case ItemTreeDelete: DoTreeDelete(); break;
    case ItemSave: DoSave(); break;
    case ItemLoad: DoLoad(); break;
    case ItemInsert: DoItemInsert(); break;
    case ItemCopy: DoItemCopy(); break;
    case ItemDelete: DoItemDelete(); break;
    case ItemEdit: DoItemEdit(); break;
    default: break;
    }
    // A handler may have changed the selection, the tree or the number of patterns, so the buttons
    // are worked out again after every click.
    SetEnableItem();
}

void CDlgEnvironmentTabTree::DoMsgChange(short item, long long)
{
    // The tree is refilled first because SetEnableItem reads the selected nodes, which would
    // otherwise still be those of the previously chosen pattern.
    if (item == ItemPattern && DGPopUpGetSelected(m_dialId, ItemPattern) >= 1) SetTreeItem();
    SetEnableItem();
}

void CDlgEnvironmentTabTree::DoMsgResize(DG::ResizeEventArg* event)
{
    // The tree view takes the whole growth of the window, and only once, on DG_RESIZE_DONE.
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) return;
    DGBeginMoveGrowItems(m_dialId);
    DGGrowItem(m_dialId, ItemTree, event->hGrow, event->vGrow);
    DGEndMoveGrowItems(m_dialId);
}

bool CDlgEnvironmentTabTree::DoBrowse(bool open, GS::UniString& path) { return DoBrowseFile(kPatternFile, open, path); }

// ---- Patterns ----------------------------------------------------------------------------------------------------

void CDlgEnvironmentTabTree::ShowLastPattern()
{
    SetTreeList();
    // The number of entries is also the number of the last entry. UpdateData refills the pop-up
    // once more but keeps this choice.
    DGPopUpSelectItem(m_dialId, ItemPattern, DGPopUpGetItemCount(m_dialId, ItemPattern));
    SetTreeItem();
    UpdateData(false);
}

int CDlgEnvironmentTabTree::DoTreeAdd()
{
    CDlgEditName dialog;
    dialog.m_names = PatternNames();
    if (dialog.DoModal() != DG_OK) return 0;
    CSumetraParam pattern;
    // The counter is raised before use, so each item of the pattern gets a code of its own.
    // Folders and elements draw on the same counter.
    const int rootCode = ++pattern.m_itemCounter;
    pattern.m_area4.push_back(NewFolder(m_param, dialog.m_name, rootCode));
    // Parent code 0 stands for the container itself. The root item goes there, and the top item
    // then goes under the root's code; both start with the same name and the same rules.
    pattern.m_mainTree.Insert2(0, rootCode, kNewPatternRule, kNewPatternRule);
    const int topCode = ++pattern.m_itemCounter;
    pattern.m_area4.push_back(NewFolder(m_param, dialog.m_name, topCode));
    pattern.m_mainTree.Insert2(rootCode, topCode, kNewPatternRule, kNewPatternRule);
    m_patterns->push_back(std::move(pattern));

    ShowLastPattern();
    return 0;
}

int CDlgEnvironmentTabTree::DoTreeCopy()
{
    CSumetraParam* work = GetWork();
    CArea4Object* folder = work != nullptr ? RootFolder(*work) : nullptr;
    if (folder == nullptr) return 0;
    CDlgEditName dialog;
    dialog.m_name = folder->m_names.m_name;
    dialog.m_names = PatternNames();
    if (dialog.DoModal() != DG_OK) return 0;

    // The copy holds what the pattern text file carries: written to a file of the user's folder and read back.
    // Without that folder, or when the file cannot be written, nothing is copied (an older file must not be
    // read in its place).
    const std::string folderPath = GetAppDataPath();
    // The file name is appended with no separator in between, so the folder path has to end with
    // its own.
    const GS::UniString path = GS::UniString(folderPath + "temptree", CC_UTF8);
    // The empty folder is tested first, so that Save3 is not called with a bare file name.
    // RootItem cannot be null here, because RootFolder has already found a folder through it.
    if (folderPath.empty() || !RootItem(*work)->Save3(work, path)) {
        ReportNotSaved(path);
        return 0;
    }
    CSumetraParam copy;
    CArea4Object* copied = copy.m_mainTree.Load3(&copy, path) == 1 ? RootFolder(copy) : nullptr;
    if (copied != nullptr) {
        // Only the root folder is renamed, and that is the name the pop-up shows. The top item
        // keeps the name it was loaded with.
        copied->m_names.m_name = dialog.m_name;
        m_patterns->push_back(std::move(copy));
    }
    ShowLastPattern();
    return 0;
}

int CDlgEnvironmentTabTree::DoTreeDelete()
{
    if (m_patterns->size() < 2) return 0;
    // The entry number is read before the list shrinks and the pop-up is refilled, since
    // SetTreeList resets the choice.
    const short entry = DGPopUpGetSelected(m_dialId, ItemPattern);
    const CSumetraParam* work = GetWork();
    if (work == nullptr) return 0;
    if (!GSAskQuestion(GS::UniString(u"現在選択されている計算パターンを削除します。\nよろしいですか？"))) return 0;
    // Subtracting the start of the list turns the pointer into an index. The erase makes work
    // stale, so it is not used below this line.
    m_patterns->erase(m_patterns->begin() + (work - m_patterns->data()));
    SetTreeList();
    // The entry that took the removed one's place, or the last when it was the last.
    const short count = DGPopUpGetItemCount(m_dialId, ItemPattern);
    // With three patterns, deleting entry 2 leaves entry 2 chosen, now the former third; deleting
    // entry 3 leaves two entries, so entry 2 is chosen.
    DGPopUpSelectItem(m_dialId, ItemPattern, entry <= count ? entry : count);
    UpdateData(false);
    return 0;
}

int CDlgEnvironmentTabTree::DoSave()
{
    CSumetraParam* work = GetWork();
    if (work == nullptr) return 0;
    const CArea4Object* folder = RootFolder(*work);
    // The path goes into the file dialog holding the pattern's name, and comes back as the chosen
    // path when DoBrowse returns true.
    GS::UniString path = folder != nullptr ? folder->m_names.m_name : GS::UniString();
    if (!DoBrowse(false, path)) return 0;
    CAreaTree* root = RootItem(*work);
    if (root == nullptr || !root->Save3(work, path)) ReportNotSaved(path);
    return 0;
}

int CDlgEnvironmentTabTree::DoLoad()
{
    GS::UniString path;
    if (!DoBrowse(true, path)) return 0;
    // The file is read into a local pattern, so a failed or partial read does not touch the list.
    CSumetraParam pattern;
    // A file that cannot be opened or is no pattern text file is refused; nothing is added.
    if (pattern.m_mainTree.Load3(&pattern, path) != 1) {
        ReportNotRead(path);
        return 0;
    }
    CArea4Object* folder = RootFolder(pattern);
    // Without a root folder the pattern would have no name, and SetTreeList would leave it out of
    // the pop-up, where the user could never choose it.
    if (folder == nullptr) {
        ReportNotRead(path);
        return 0;
    }
    const GS::UniString name = folder->m_names.m_name;
    int count = 0;
    for (const GS::UniString& other : PatternNames()) {
        // Numbered copies count along with their original. With "A" and "A (2)" in the list, an
        // imported "A" gives a count of 2 and becomes "A (3)".
        if (CutName(other) == name) ++count;
    }
    if (count > 0) {
        folder->m_names.m_name += GS::UniString(" (" + std::to_string(count + 1) + ")", CC_Default);
    }
    m_patterns->push_back(std::move(pattern));
    SetTreeList();
    UpdateData(false);
    return 0;
}

// ---- Items of the chosen pattern ---------------------------------------------------------------------------------

int CDlgEnvironmentTabTree::DoItemInsert()
{
    const CSelectList selection = GetSelTree();
    CSumetraParam* work = GetWork();
    const CAreaTree* parent = selection.size() == 1 ? NodeOf(selection.front()) : nullptr;
    if (work == nullptr || parent == nullptr) return 0;
    // The parent is remembered by code, because Insert2 finds its place by code and not by node.
    const int parentCode = parent->m_code;
    CDlgCreateTreeItem dialog(work);
    if (dialog.DoModal() != DG_OK) return 0;
    if (dialog.m_kind == CDlgCreateTreeItem::KindElement) {
        const int code = ++work->m_itemCounter;
        work->m_area2.push_back(NewElement(m_param, dialog.m_name, code));
        // The element is stored under the positive code while its node carries the negative one. A
        // counter value of 8 gives an element with code 8 and a node with code -8.
        work->m_mainTree.Insert2(parentCode, -code, dialog.m_totalRule, dialog.m_floorRule);
    } else if (dialog.m_kind == CDlgCreateTreeItem::KindFolder) {
        const int code = ++work->m_itemCounter;
        work->m_area4.push_back(NewFolder(m_param, dialog.m_name, code));
        work->m_mainTree.Insert2(parentCode, code, dialog.m_totalRule, dialog.m_floorRule);
    }
    SetTreeItem();
    return 0;
}

int CDlgEnvironmentTabTree::DoItemCopy()
{
    const CSelectList selection = GetSelTree();
    CSumetraParam* work = GetWork();
    const CAreaTree* node = selection.size() == 1 ? NodeOf(selection.front()) : nullptr;
    if (work == nullptr || node == nullptr || ParentItem(selection.front()) == DG_TVI_NONE) return 0;
    // The node is copied by value with everything it holds, so Duplicate works on the copy and the
    // original stays as it is.
    CAreaTree copy = *node;
    // The code is read before MoveUnder changes the tree that node points into.
    const int code = node->m_code;
    copy.Duplicate(work);
    work->m_mainTree.MoveUnder(code, &copy);
    work->m_mainTree.Delete();
    SetTreeItem();
    return 0;
}

int CDlgEnvironmentTabTree::DoItemDelete()
{
    const CSelectList selection = GetSelTree();
    CSumetraParam* work = GetWork();
    const CAreaTree* node = selection.empty() ? nullptr : NodeOf(selection.front());
    // The top item stays: a pattern keeps one.
    if (work == nullptr || node == nullptr || ParentItem(selection.front()) == DG_TVI_NONE) return 0;
    const int code = node->m_code;
    const CAreaObject* item = work->GetAreaObject(code);
    const GS::UniString name = item != nullptr ? item->m_names.m_name : GS::UniString();
    if (!GSAskQuestion(name + GS::UniString(u"　を削除します。\nよろしいですか？"))) return 0;
    // Deleting takes two steps: DeleteMask marks by code, then Delete removes what is marked. The
    // question comes before the mark, so answering no leaves no mark behind.
    work->m_mainTree.DeleteMask(code);
    work->m_mainTree.Delete();
    SetTreeItem();
    return 0;
}

int CDlgEnvironmentTabTree::DoItemEdit()
{
    const CSelectList selection = GetSelTree();
    CSumetraParam* work = GetWork();
    if (work == nullptr || selection.empty()) return 0;
    if (selection.size() == 1) {
        EditOneItem(*work, selection.front());
    } else {
        EditSeveralItems(*work, selection);
    }
    return 0;
}

void CDlgEnvironmentTabTree::EditOneItem(CSumetraParam& work, int tvItem)
{
    CAreaTree* node = NodeOf(tvItem);
    // The parent comes from the data tree, not from the view. For the top item, which has no
    // parent in the view, this gives the hidden root item.
    CAreaTree* parent = work.m_mainTree.GetParent(node);
    if (node == nullptr || parent == nullptr) return;
    CAreaObject* parentItem = work.GetAreaObject(parent->m_code);
    CAreaObject* item = work.GetAreaObject(node->m_code);
    if (parentItem == nullptr || item == nullptr) return;
    const bool top = ParentItem(tvItem) == DG_TVI_NONE;

    CDlgEditArea4 dialog(&work, true, top);
    dialog.m_treeName = parentItem->m_names.m_name;
    dialog.m_names = item->m_names;
    dialog.m_totalRule = node->m_totalRule;
    dialog.m_floorRule = node->m_floorRule;
    if (dialog.DoModal() != DG_OK) return;
    item->m_names = dialog.m_names;
    // The dialog gets the parent's name for every item, but the name is written back only for the
    // top item, where it is the pattern's name.
    if (top) {
        // The top item's parent is the root item: its name is the pattern's.
        const short entry = DGPopUpGetSelected(m_dialId, ItemPattern);
        parentItem->m_names.m_name = dialog.m_treeName;
        SetTreeList();
        // Renaming does not change the order of the patterns, so the entry number from before the
        // refill still means the same pattern.
        DGPopUpSelectItem(m_dialId, ItemPattern, entry);
    }
    node->m_totalRule = dialog.m_totalRule;
    node->m_floorRule = dialog.m_floorRule;
    SetTreeItem();
}

void CDlgEnvironmentTabTree::EditSeveralItems(CSumetraParam& work, const CSelectList& selection)
{
    const CAreaTree* first = NodeOf(selection.front());
    if (first == nullptr) return;
    CDlgEditArea4 dialog(&work, false, false);
    dialog.m_totalRule = first->m_totalRule;
    dialog.m_floorRule = first->m_floorRule;
    if (dialog.DoModal() != DG_OK) return;
    // A type left 0 or a digit count below 0 leaves that part of each item's rule as it is.
    const auto apply = [](const CRoundTypeItem& chosen, CRoundTypeItem& rule) {
        if (chosen.type != CRoundTypeTable::ROUND_UNDEFINED) rule.type = chosen.type;
        if (chosen.digits >= 0) rule.digits = chosen.digits;
    };
    for (const int tvItem : selection) {
        if (CAreaTree* node = NodeOf(tvItem)) {
            apply(dialog.m_totalRule, node->m_totalRule);
            apply(dialog.m_floorRule, node->m_floorRule);
        }
    }
    SetTreeItem();
}

// ---- Drag and drop -----------------------------------------------------------------------------------------------

short CDlgEnvironmentTabTree::DoMsgDragDrop(short item, DG::DragDropEventArg* event)
{
    // Only DG_DRAG_STARTING answers 1. The other steps answer 0 and pass what they have to say
    // through the event's fields.
    if (item != ItemTree || event == nullptr) return 0;
    switch (event->subMessage) {
    case DG_DRAG_STARTING: return 1;
    case DG_DRAG_START: event->delayedData = false; return 0;
    case DG_DRAG_ENTER: event->effect = kDropEffect; return 0;
    case DG_DRAG_OVER: event->feedback = 0; return 0;
    case DG_DRAG_DROP: DoDrop(*event); return 0;
    default: return 0;
    }
}

void CDlgEnvironmentTabTree::DoDrop(const DG::DragDropEventArg& event)
{
    CSumetraParam* work = GetWork();
    // Only the first selected item is moved, even when more are selected.
    const int moved = static_cast<int>(DGTreeViewGetSelected(m_dialId, ItemTree, DG_TVI_ROOT));
    const CAreaTree* movedNode = NodeOf(moved);
    if (work == nullptr || movedNode == nullptr) return;
    const int target = static_cast<int>(event.insertPos);
    const CAreaTree* targetNode = NodeOf(target);
    const CAreaTree* targetParent = NodeOf(ParentItem(target));
    // The target needs a parent in the view whose code is a folder's. The top item has none, so a
    // drop on it or beside it is refused.
    if (targetNode == nullptr || targetParent == nullptr || targetParent->m_code <= 0) {
        GSWriteReport(GS::UniString(u"小計項目以外の項目に移動することはできません"));
        return;
    }
    const bool on = event.relativePos == DG_DRAG_INSERT_ON;
    if (!on && event.relativePos != DG_DRAG_INSERT_UNDER && event.relativePos != DG_DRAG_INSERT_ABOVE) return;

    CAreaTree& tree = work->m_mainTree;
    // The copy must be taken before DeleteMask. Taken later it would carry the mark too, and
    // Delete would remove it together with the original.
    const CAreaTree copy = *movedNode;
    const int targetCode = targetNode->m_code;
    const bool intoElement = targetCode < 0;
    tree.DeleteMask(movedNode->m_code);
    // This refuses a target inside the dragged subtree, a drop onto the dragged item itself and a
    // drop onto an element, which has a negative code. Dropping beside an element is allowed. The
    // mark has to be cleared before leaving, or a later Delete would remove the node.
    if (CheckDelete(target) || (on && (target == moved || intoElement))) {
        tree.ClearDeleteMask();
        GSWriteReport(GS::UniString(u"この項目に移動することはできません"));
        return;
    }
    bool inserted = false;
    if (on) {
        inserted = tree.MoveChild(targetCode, &copy);
    } else if (event.relativePos == DG_DRAG_INSERT_UNDER) {
        inserted = tree.MoveUnder(targetCode, &copy);
    } else {
        inserted = tree.MoveAbove(targetCode, &copy);
    }
    // The moved node goes only when its copy has its new place.
    if (inserted) {
        tree.Delete();
    } else {
        tree.ClearDeleteMask();
    }
    SetTreeItem();
}
