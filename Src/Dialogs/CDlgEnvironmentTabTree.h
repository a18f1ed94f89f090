#pragma once

#include "CDlgEnvironmentPage.h"
#include "CSelectList.h"

class CAreaTree;
class CSumetraParam;
class CSumetraParamArray;

// Settings page 32505: the calculation patterns of the working settings. The user adds, copies, deletes,
// exports and imports whole patterns (pop-up 7 chooses one), and inserts, copies, deletes, edits and moves by
// drag and drop the items of the chosen pattern's tree (tree view 13, which shows the pattern's top item and
// everything under it). Every change goes into the working settings at once.
//
// A pattern is a data object whose tree container holds one root item, a subtotal folder named as the pattern;
// the root item's first child is the top item.
class CDlgEnvironmentTabTree : public CDlgEnvironmentPage {
public:
    enum {
        ResId = 32505,
        ItemTreeAdd = 2,
        ItemTreeCopy = 3,
        ItemTreeDelete = 4,
        ItemSave = 5,
        ItemLoad = 6,
        ItemPattern = 7,
        ItemInsert = 9,
        ItemCopy = 10,
        ItemDelete = 11,
        ItemEdit = 12,
        ItemTree = 13,
    };
    // The project data (new items take their defaults from it) and the working settings' patterns.
    CDlgEnvironmentTabTree(short resId, CSumetraParam* param, CSumetraParamArray* patterns)
        : CDlgEnvironmentPage(resId), m_patterns(patterns), m_param(param)
    {
    }

    void DoMsgChange(short item, long long value) override;
    void SetEnableItem() override;
    bool UpdateData(bool save) override;
    void DoMsgInit() override;
    void DoMsgClick(short item, long long value) override;
    void DoMsgTrack(short, long long) override {}
    void DoMsgResize(DG::ResizeEventArg* event) override;
    short DoMsgDragDrop(short item, DG::DragDropEventArg* event) override;

    // Fills pop-up 7 with the patterns' names (each entry's value its place in the list) and chooses entry 1.
    void SetTreeList();
    // Fills tree view 13 from the chosen pattern's top item.
    void SetTreeItem();
    // The tree items selected, in the host's order.
    CSelectList GetSelTree() const;
    // The chosen pattern; null when none is chosen.
    CSumetraParam* GetWork();
    // Whether an item above the tree item (its parent, the parent's parent ...) carries a node marked for
    // deletion.
    bool CheckDelete(int tvItem) const;
    // The file dialog of pattern export and import.
    static bool DoBrowse(bool open, GS::UniString& path);

    int DoTreeAdd();
    int DoTreeCopy();
    int DoTreeDelete();
    int DoSave();
    int DoLoad();
    int DoItemInsert();
    int DoItemCopy();
    int DoItemDelete();
    int DoItemEdit();

private:
    // The node a tree item shows; null for none.
    CAreaTree* NodeOf(int tvItem) const;
    // The tree item's parent item; 0 for an item at the view's top level.
    int ParentItem(int tvItem) const;
    // The names of the patterns that have a root folder.
    std::vector<GS::UniString> PatternNames() const;
    // Refills pop-up 7 from the list, keeping the chosen entry's place when the list still reaches it.
    void RefreshTreeList();
    // Refills pop-up 7 and shows the last pattern (one just added or copied).
    void ShowLastPattern();
    // Moves the first selected item to the drop place.
    void DoDrop(const DG::DragDropEventArg& event);
    void EditOneItem(CSumetraParam& work, int tvItem);
    void EditSeveralItems(CSumetraParam& work, const CSelectList& selection);

    CSumetraParamArray* m_patterns;
    CSumetraParam* m_param;
};
