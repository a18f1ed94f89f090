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
class CArea2ObjectPtrArray;
class CAutoAreaParam;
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

    // ---- The lists beside the tree: dispatch and sorting (CSumetraFunc2Lists.cpp) --------------------------------
    // A change of a list's cell editor (items 14 to 33) or of a list's selection (items 35 to 37).
    void DoMsgChangeListItem(short dialId, short item);
    // Whether rows a and b (a before b) of a list change places in a sort by the header column with the arrow
    // (1 ascending, else descending).
    bool CheckSortAreaList(short dialId, short column, int rowA, int rowB, short arrow);
    bool CheckSortDetailList(short dialId, short column, int rowA, int rowB, short arrow);
    bool CheckSortAutoAreaList(short dialId, short column, int rowA, int rowB, short arrow);
    // Rows between rows of the area list: the dragged rows go directly after the target row. 0.
    short DoMsgDragDropAreaList(short dialId, DG::DragDropEventArg* event);

    // ---- Area list (CSumetraFunc2AreaList.cpp) ------------------------------------------------------------------
    // The list's columns built from the project's shown columns.
    void SetAreaListHeader(short dialId);
    // One row per tree item, at its list index + 1; the cell editors on the selected row.
    void SetAreaListItem(short dialId);
    // One row of the area list filled for the node.
    void SetAreaListItem(short dialId, short row, CAreaTree* node);
    // Item 12: the shown columns chosen in the list-column dialog. 0.
    int DoEditAreaListItem(short dialId);
    // The selected rows of a list, in the list's order.
    static CSelectList SelectedRowsOf(short dialId, short list);
    // The plan's selection made exactly the elements (none: deselected). The host's error.
    static int SelectOnPlan(const std::vector<API_Guid>& guids);
    // The selected rows of the area list, ascending.
    CSelectList GetSelAreaList(short dialId) const;
    // The node of an area-list row; null for a row without one, or whose node is no longer shown.
    CAreaTree* AreaRowNode(short dialId, short row) const;
    const CShowTotalTableArray& GetShowTotalTable() const { return m_showTotal; }
    // The cell editors' changes (items 16 to 31), each applied to every selected row.
    void DoMsgChangeAreaItemType1(short dialId);
    void DoMsgChangeAreaItemType2(short dialId);
    void DoMsgChangeAreaRoundType(short dialId);
    void DoMsgChangeAreaOperator(short dialId);
    void DoMsgChangeAreaName(short dialId);
    void DoMsgChangeAreaShowTotal(short dialId);
    void DoMsgChangeAreaListType(short dialId);
    void DoMsgChangeAreaAutoCr(short dialId);
    void DoMsgChangeAreaBldType(short dialId);
    void DoMsgChangeAreaBldDigit(short dialId);
    void DoMsgChangeAreaFlrType(short dialId);
    void DoMsgChangeAreaFlrDigit(short dialId);
    void DoMsgChangeAreaType(short dialId);
    void DoMsgChangeAreaEquation(short dialId);
    void DoMsgChangeAreaOrgArea(short dialId);
    void DoMsgChangeAreaColor(short dialId);
    // The area list's selection: the tree's selection follows it.
    void DoMsgChangeAreaList(short dialId);
    int ListChangeSelection(short dialId);
    // Every figure entered on any floor of the element rewrites its plan object (its colour follows the element).
    [[nodiscard]] int ChangeAreaColor(CArea2Object& element);
    // The element's record of the current story; null when the project has no floor of that story (nothing is
    // appended then).
    CArea2ObjectFloor* CurrentFloorRecord(CArea2Object& element);
    // The calculation element of a node; null for folders and missing items.
    CArea2Object* ElementOf(const CAreaTree* node);

    // ---- Detail list (CSumetraFunc2DetailList.cpp) -------------------------------------------------------------
    void SetDetailListHeader(short dialId);
    // One row per figure of the current story's floor, at its sort index + 1.
    void SetDetailListItem(short dialId);
    void SetDetailListItem(short dialId, short row, CArea1Object* figure);
    // The figure of a detail-list row; null for none, or a figure no longer listed.
    CArea1Object* DetailRowFigure(short dialId, short row) const;
    CSelectList GetSelDetailList(short dialId) const;
    // The calculation element of the one selected tree item; null otherwise. While a whole list is filled, the one
    // found when the filling began.
    CArea2Object* GetSelectedElement(short dialId);
    void DoMsgChangeDetailList(short dialId);
    int DetailListChangeSelection(short dialId);
    void DoMsgChangeDetailRoundType(short dialId);
    void DoMsgChangeDetailOperator(short dialId);
    // Detail rows dropped on a calculation element of the tree take it in with "+". 0.
    short DoDragDropDetailListToTree(short dialId, DG::DragDropEventArg* event);
    // The common names of the tree's calculation elements that hold the figure on the current story.
    GS::UniString GetArea1Target(short dialId, CArea1Object* figure);
    void GetArea1Target(short dialId, short floor, CArea1Object* figure, Int32 tvItem,
                        std::vector<GS::UniString>& names);

    // ---- Automatic-area list (CSumetraFunc2AutoAreaList.cpp) ---------------------------------------------------
    void SetAutoAreaListHeader(short dialId);
    // One row per automatic area of the current story's floor, in their order.
    void SetAutoAreaListItem(short dialId);
    void SetAutoAreaListItem(short dialId, short row, CAutoAreaParam* record);
    CAutoAreaParam* AutoAreaRowRecord(short dialId, short row) const;
    // The name of a layer; empty when the host has none.
    static GS::UniString GetLayerName(short layer);
    CSelectList GetSelAutoAreaList(short dialId) const;
    void DoMsgChangeAutoAreaList(short dialId);
    int AutoAreaListChangeSelection(short dialId);
    void DoMsgChangeAutoAreaOperator(short dialId);
    // Button 33: the calculation elements that take in the selected automatic area, chosen in a dialog. 0.
    int DoMsgClickAutoAreaTarget(short dialId);
    // Takes the automatic area into the element on the current story; refused with an alert unless the
    // element's record is in an automatic mode. Whether it was taken in.
    bool AddTarget(CAutoAreaParam* record, CArea2Object* element);
    // The elements below the node that take the automatic area in on the floor, in tree order.
    void GetAutoAreaTarget(short floor, CAutoAreaParam* record, CAreaTree* node, CArea2ObjectPtrArray& elements);
    GS::UniString GetAutoAreaTarget(CAutoAreaParam* record);
    // The tree-view items from the item on, each before its children; item 0 (the root) is not listed.
    void SetTreeID(short dialId, Int32 tvItem, CSelectList& items) const;
    // Automatic-area rows dropped on a calculation element of the tree are taken into it. 0.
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
    // What the lists' rows hold, as filled: rows keep addresses that are used only while these hold them.
    std::unordered_set<const CAreaTree*> m_areaRows;
    std::unordered_set<const CArea1Object*> m_detailRows;
    std::unordered_set<const CAutoAreaParam*> m_autoAreaRows;
    // The selected calculation element while a whole list is filled (its rows and cell editors ask for it once
    // each): found once, as reading the tree view's selection walks the tree.
    class SelectedElementPass {
    public:
        SelectedElementPass(CSumetraFunc2& palette, short dialId);
        ~SelectedElementPass();
        SelectedElementPass(const SelectedElementPass&) = delete;
        SelectedElementPass& operator=(const SelectedElementPass&) = delete;

    private:
        CSumetraFunc2& m_palette;
        bool m_outer;
    };
    bool m_elementPass = false;
    CArea2Object* m_passElement = nullptr;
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
    // A list's column set made anew (the old one's items taken off its tabs).
    void MakeColumnSet(short dialId, short list, ColumnSet& set);
    void AddColumn(ColumnSet& set, std::unique_ptr<CDGListItemParamCore> column);
    // The column set's stored widths, tab fields and headers, its header's second flag on, and header font 32
    // for the columns without a cell editor.
    void FinishListHeader(short dialId, short list, ColumnSet& set);
    // After a mark or numbering style changed (changed false: refused), the tree renumbered and every row filled.
    void RenumberAfterChange(short dialId, bool changed);
    // The names joined by ",".
    static GS::UniString JoinNames(const std::vector<GS::UniString>& names);
    // One detail row filled, with the text of its targets.
    void FillDetailRow(short dialId, short row, CArea1Object* figure, const GS::UniString& targets);
    // A rounding rule of the selected rows' nodes from its pop-up: the all-floor total's or the per-floor one, its
    // type or its digits.
    void ChangeAreaRule(short dialId, short item, bool total, bool digits);
    // The sort of a list by a header click: arrows toggled, rows exchanged, each final row stored.
    void SortAreaList(short dialId, short column);
    int SortDetailList(short dialId, short column);
    void SortAutoAreaList(short dialId, short column);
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
