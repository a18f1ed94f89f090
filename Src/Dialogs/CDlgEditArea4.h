#pragma once

#include "CAreaNameArray.h"
#include "CDGDlgCore.h"
#include "CRoundTypeParam.h"

class CSumetraParam;

// Dialog 32532: the name and the two rounding rules of a tree item (a subtotal folder of the project, any item
// of a calculation pattern, or several items at once) and, for the top item of a tree view, the name of its
// calculation tree or pattern with the tree's layer shown greyed. The caller fills the members before DoModal
// and copies them back after OK. Opened for several items, a rule whose type is left 0 or whose digit count is
// left below 0 stands for "unchanged".
class CDlgEditArea4 : public CDGDlgCore {
public:
    enum {
        ResId = 32532,
        ItemTreeName = 5,
        ItemName = 7,
        ItemTotalType = 10,
        ItemTotalDigits = 11,
        ItemFloorType = 13,
        ItemFloorDigits = 14,
        ItemLayer = 15,
        ItemLayerLabel = 17,
    };

    // The data object (the project, or the pattern being edited), whether item 7 (the item's name) is edited,
    // and whether item 5 (the tree's name) is edited and item 15 shown.
    CDlgEditArea4(CSumetraParam* param, bool nameEditable, bool treeNameEditable)
        : CDGDlgCore(ResId), m_param(param), m_treeNameEditable(treeNameEditable), m_nameEditable(nameEditable)
    {
    }

    void EnableItem(short dialId);

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    void DoMsgInit(short dialId) override;
    short DoMsgClose(short, short item) override { return item; }

    CAreaNameArray m_names;
    GS::UniString m_treeName;
    CRoundTypeItem m_totalRule;
    CRoundTypeItem m_floorRule;

private:
    // The rounding types offered for a rule of the type: once a real type (1 to 3) is set only those three.
    void FillTypes(short dialId, short item, CRoundTypeTable::ROUNDTYPE current);
    // A choice of 未定義 or デフォルト is undone; any other becomes the rule's type.
    void ChangeType(short dialId, short item, CRoundTypeItem& rule);

    CSumetraParam* m_param;
    bool m_treeNameEditable;
    bool m_nameEditable;
};
