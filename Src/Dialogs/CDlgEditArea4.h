#pragma once

#include "CDlgEditAreaCore.h"

// Dialog 32532: the name and the two rounding rules of a tree item (a subtotal folder of the project, any item
// of a calculation pattern, or several items at once) and, for the top item of a tree view, the name of its
// calculation tree or pattern with the tree's layer shown greyed. A newly chosen rounding type is one of the
// three real types. Opened for several items, a rule whose type is left 0 or whose digit count is left below 0
// stands for "unchanged".
class CDlgEditArea4 : public CDlgEditAreaCore {
public:
    enum {
        ResId = 32532,
        ItemLayer = 15,
        ItemLayerLabel = 17,
    };

    // The data object (the project, or the pattern being edited), whether item 7 (the item's name) is edited,
    // and whether item 5 (the tree's name) is edited and item 15 shown.
    CDlgEditArea4(CSumetraParam* param, bool nameEditable, bool treeNameEditable)
        : CDlgEditAreaCore(ResId, param, nameEditable, treeNameEditable, u"小計名を入力してください")
    {
    }

    void EnableItem(short dialId);

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    void DoMsgInit(short dialId) override;
};
