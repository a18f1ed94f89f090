// The calculation-tree palette (resource 32409): the current calculation tree of the project in a tree view, and
// beside it one of three lists, chosen by a radio group: the area list (the tree's items with their properties),
// the detail list (the current story's figures and their entries in the selected calculation element) and the
// automatic-area list. Its buttons insert, copy, delete and edit tree items, undo the last tree edit, set the
// line breaks of an item's formula and choose what the tree shows; items are moved by drag and drop in the tree.
// Edits of the tree change only the project data: each pushes a snapshot on the project data's own undo stack
// and ends by writing the project data.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "CArea2Object.h"
#include "CDGListItemParamArray.h"
#include "CRoundTypeParam.h"
#include "CSelectList.h"
#include "CShowTotalTable.h"
#include "CSumetraSubPalette.h"

class CAreaTree;
class CFloorParam;

class CSumetraFunc2 : public CSumetraSubPalette {
public:
    // The columns of one list: the set the list's cells are drawn and edited through, and the columns it holds.
    struct ColumnSet {
        std::unique_ptr<CDGListItemParamArray> array;
        std::vector<std::unique_ptr<CDGListItemParamCore>> columns;
        // Whether the list's columns are built.
        bool IsBuilt() const { return array != nullptr; }
        // Lays the cell editors over the first selected row and redraws every row; nothing before it is built.
        void SetList() const;
        // Takes the cell editors off the list.
        void HideItem() const;
        // Stores the widths in the project's module data under the palette's resource id and releases the
        // columns.
        void Release(short resId);
    };

    // parent is the main palette, whose project data and busy flag the palette shares.
    explicit CSumetraFunc2(CDGPaletteCore* parent);
    ~CSumetraFunc2() override;

    // ---- Frame (CSumetraFunc2.cpp) ------------------------------------------------------------------------------
    // Loading the controls enables them; always true.
    bool UpdateData(short dialId, bool save) override;
    // Item 1 and the close box show the main palette and close this one; items 2 to 8, 12 and 33 run their
    // commands, whose results are reported. Then the items are enabled and the main palette's tree pop-up
    // refreshed.
    short DoMsgClick(short dialId, short item, long long msgData) override;
    // The list-type radios, the cell editors, the tree and the lists; then the items are enabled and the main
    // palette's tree pop-up refreshed.
    void DoMsgChange(short dialId, short item, long long msgData) override;
    // The pen control while the user picks a colour acts as its change.
    void DoMsgTrack(short dialId, short item, long long msgData) override;
    // Stores the lists' column widths and releases their columns.
    short DoMsgClose(short dialId, short item) override;
    // The host asks for an owner-drawn cell: the colour cell of an area-list row.
    void DoMsgUpdate(short dialId, short item, long long msgData) override;
    void DoMsgInit(short dialId) override;
    // Items 2 to 7 as the tree's selection and the undo stack allow; every other item enabled.
    void EnableItem(short dialId) override;
    // The tree and the lists follow the palette's size.
    void DoMsgResize(short dialId, DG::ResizeEventArg* event) override;
    // Drags start anywhere; the tree and the area list take drops.
    short DoMsgDragDrop(short dialId, short item, DG::DragDropEventArg* event) override;
    bool DoMsgListHeaderClick(short dialId, short item, DG::ListBoxHeaderEventArg* event) override;
    // The splitter moves the border between the tree and the lists; never left of x = 255.
    void DoMsgSplitterDrag(short dialId, short item, DG::SplitterDragEventArg* event) override;
    short DoMsgListHeaderResize(short dialId, short item, DG::ListBoxHeaderEventArg* event) override;
    // The plan selection selects the rows of the detail and automatic-area lists that show the selected
    // elements. 0.
    GSErrCode SelectionChangeHandler(const API_Neig* neig) override;
    GSErrCode ElementEventHandlerProc(const API_NotifyElementType*) override { return NoError; }
    void ProjectionNotification(API_NotifyEventID) override {}
    // What each update hint refreshes.
    void OnUpdate(HINT hint) override;

    // Shows the list of the project data's list type and hides the others.
    void DoChangeListType(short dialId);
    // The plan selection to the detail and automatic-area lists.
    void ElementSelectionChange(short dialId);
    // The colour cell of an area-list row drawn into the host's drawing context.
    void DrawColorCell(short dialId, const DG::ListBoxItemUpdateEventArg& cell);

    // ---- Tree view and item commands (CSumetraFunc2Tree.cpp) ------------------------------------------------
    // The selected tree items, in the order the dialog manager gives them.
    CSelectList GetSelTree(short dialId) const;
    // The node of the one selected item; null unless exactly one is selected.
    CAreaTree* GetSelectedTreeItem(short dialId) const;
    // The node a tree item shows; null for none, and for a node that is no longer one of the current tree's.
    CAreaTree* NodeOf(short dialId, Int32 tvItem) const;
    // The tree view rebuilt from the current tree's top item. 0.
    int SetTreeItem(short dialId);
    // The texts and icons refreshed from the tree item on, over its following siblings and into their children
    // (from the first item: the whole tree); expansion and selection stay.
    void UpdateTreeItem(short dialId);
    void UpdateTreeItem(short dialId, Int32 tvItem);
    // Selects the tree item of the node, searching from the tree item over its siblings and their children;
    // false when none shows it.
    bool SelectTreeItem(short dialId, Int32 tvItem, const CAreaTree* node);
    // Item 13: the rounding rule of the element list in the current tree's rounding set.
    void ShowDefaultRoundType(short dialId);
    // Whether an item above the tree item carries a node marked for deletion.
    bool CheckDelete(short dialId, Int32 tvItem) const;
    // The tree's change message: an item opened or closed, or the selection changed.
    void DoMsgChangeTree(short dialId, const DG::TreeViewChangeEventArg* event);
    // The tree's selection selects the area list's rows of the same items; the plan is deselected first.
    int TreeChangeSelection(short dialId);

    // Item 2: a calculation element or subtotal folder under the selected subtotal folder.
    int DoItemInsert(short dialId);
    // Item 3: a copy of the selected subtotal folder with new items, just after it.
    int DoItemCopy(short dialId);
    // Item 4: the selected items' nodes removed, after the user agrees (their items stay in the project data).
    int DoItemDelete(short dialId);
    // Item 5: the names and rounding rules of the selected item, with the mode of a calculation element on the
    // current story; only the rounding rules of several items.
    int DoItemEdit(short dialId);
    // Item 6: the last snapshot back.
    int DoUndo(short dialId);
    // Item 7: the line breaks of the selected item's formula on the current story.
    int DoEditCr(short dialId);
    // Item 8: what the tree shows after the items' names.
    int DoTreeEdit(short dialId);
    // A tree item dropped on, below or above another: its node moves there, unless the new place is not in a
    // subtotal folder or lies inside the moved item.
    int DoMsgDragDropTree(short dialId, const DG::DragDropEventArg* event);

    // A calculation element's floor record takes the mode, and what goes with it: automatic modes take the
    // automatic areas of its figures' sources (and their figures) in place of its entries, 求積区画 drops the
    // automatic areas and the manual values, 手動入力 drops the automatic areas. floor is the project's floor of
    // the record's story (null: no automatic area is found).
    static void ChangeAreaType(CSumetraParam* param, CArea2ObjectFloor& record, CFloorParam* floor,
                               CArea2ObjectFloor::MODE mode);
    // Selects on the plan the figures of the one selected tree item: a calculation element's on the current
    // story, a subtotal folder's of every calculation element below it. The plan is deselected first.
    int SetArea1Selection(short dialId);

    // ---- The lists beside the tree (CSumetraFunc2Lists.cpp) -------------------------------------------------
    void SetAreaListHeader(short dialId);
    void SetDetailListHeader(short dialId);
    void SetAutoAreaListHeader(short dialId);
    void SetAreaListItem(short dialId);
    void SetDetailListItem(short dialId);
    void SetAutoAreaListItem(short dialId);
    // One row of the area list filled for the node.
    void SetAreaListItem(short dialId, short row, CAreaTree* node);
    int DoEditAreaListItem(short dialId);
    int DoMsgClickAutoAreaTarget(short dialId);
    // A change of a list's cell editor (items 14 to 33) or of a list's selection (items 35 to 37).
    void DoMsgChangeListItem(short dialId, short item);
    short DoMsgDragDropAreaList(short dialId, DG::DragDropEventArg* event);
    short DoDragDropDetailListToTree(short dialId, DG::DragDropEventArg* event);
    short DoDragDropAutoAreaListToTree(short dialId, DG::DragDropEventArg* event);

    // The remembered input of the new-item dialog.
    const GS::UniString& NewItemName() const { return m_newName; }
    int NewItemKind() const { return m_newKind; }

protected:
    ColumnSet m_areaColumns;
    ColumnSet m_detailColumns;
    ColumnSet m_autoAreaColumns;
    // The splitter's position at the start of the last drag.
    int m_splitterPos = 0;
    // The item in which the current drag started.
    short m_dragSource = 0;
    CShowTotalTableArray m_showTotal;
    // What the new-item dialog showed last: name, kind (-1 none) and the two rounding rules.
    GS::UniString m_newName;
    int m_newKind = -1;
    CRoundTypeItem m_newTotalRule{CRoundTypeTable::ROUND_UNDEFINED, 0};
    CRoundTypeItem m_newFloorRule{CRoundTypeTable::ROUND_UNDEFINED, 0};

private:
    // The busy flag shared with the main palette (one of the palette's own without a main palette).
    bool& Busy();
    // Whether the node is one of the current calculation tree's: tree items and rows keep node addresses, which
    // are used only while the tree still holds them.
    bool IsNodeOfCurrentTree(const CAreaTree* node) const;
    // The addresses of the current tree's nodes, for look-ups over many tree items at once.
    using NodeSet = std::unordered_set<const CAreaTree*>;
    NodeSet CurrentNodes() const;
    CAreaTree* NodeOf(short dialId, Int32 tvItem, const NodeSet& nodes) const;
    void UpdateTreeItem(short dialId, Int32 tvItem, const NodeSet& nodes);
    // The pop-ups of the cell editors filled from the code tables.
    void FillPopUps(short dialId);
    // The steps after a change of the tree's shape: numbers, the tree view, the area list, the write.
    int AfterTreeChange(short dialId, bool renumber);
    // The figures of a node (a calculation element's on the current story), once each.
    void CollectFigures(const CAreaTree& node, CArea1ObjectPtrArray& figures);
    // The figures of the tree item and its following siblings, each with its children's.
    void CollectFigures(short dialId, Int32 tvItem, const NodeSet& nodes, CArea1ObjectPtrArray& figures);
    // The edits of item 5 for one item and for several.
    int EditOneItem(short dialId, Int32 tvItem);
    int EditSeveralItems(short dialId, const CSelectList& selection);
    // A move of the selected item to the drop's place; false when refused (the user has been told).
    bool MoveTreeItem(short dialId, Int32 target, short relativePos);
};
