/*
 * Shows and reads the names and rounding rules through the base class and adds a layer control for
 * display. The layer is set from m_param and is not read back on saving. The pop-ups and the layer
 * control are prepared before UpdateData puts values into them.
 */
#include "CDlgEditArea4.h"

#include "CSumetraParam.h"

void CDlgEditArea4::DoMsgInit(short dialId)
{
    SetDialogSize(dialId, 0, 0);
    FillRulePopUps(dialId);
    SetUserControlLayer(dialId, ItemLayer);
    UpdateData(dialId, false);
}

bool CDlgEditArea4::UpdateData(short dialId, bool save)
{
    if (save) return ReadNamesAndRules(dialId);
    ShowNamesAndRules(dialId);
    DGSetItemValLong(dialId, ItemLayer, m_param->GetLayer());
    EnableItem(dialId);
    return true;
}

void CDlgEditArea4::DoMsgChange(short dialId, short item, long long)
{
    // With false, picking ROUND_DEFAULT is undone and the rule's held type is selected again.
    if (item == ItemTotalType || item == ItemFloorType) ChangeType(dialId, item, false);
    EnableItem(dialId);
}

void CDlgEditArea4::EnableItem(short dialId)
{
    EnableNames(dialId);
    if (m_treeNameEditable) {
        DGShowItem(dialId, ItemLayerLabel);
        DGShowItem(dialId, ItemLayer);
        CDGDlgCore::EnableItem(dialId, ItemLayer, false);
    } else {
        DGHideItem(dialId, ItemLayerLabel);
        DGHideItem(dialId, ItemLayer);
    }
}
