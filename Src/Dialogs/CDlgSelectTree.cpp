#include "CDlgSelectTree.h"

#include "CSumetraParam.h"

void CDlgSelectTree::DoMsgInit(short dialId)
{
    SetDialogSize(dialId, 0, 0);
    DGPopUpDeleteItem(dialId, ItemPattern, DG_ALL_ITEMS);
    // A pattern is offered by the name of its root item; one without a root item, or whose root item names
    // nothing, is not offered and the others keep their own indices.
    long long index = 0;
    for (CSumetraParam& pattern : m_param->m_env.m_patterns) {
        const std::vector<CAreaTree>& roots = pattern.m_mainTree.m_children;
        if (!roots.empty()) {
            if (const CAreaObject* root = pattern.GetAreaObject(roots.front().m_code)) {
                PopUpInsert(dialId, ItemPattern, root->m_names.m_name, index);
            }
        }
        ++index;
    }
    SetUserControlLayer(dialId, ItemLayer);
    UpdateData(dialId, false);
}

bool CDlgSelectTree::UpdateData(short dialId, bool save)
{
    if (!save) {
        PopUpSelectItemUserData(dialId, ItemPattern, m_pattern);
        DGSetItemValLong(dialId, ItemLayer, m_layer);
        return true;
    }
    m_pattern = DGPopUpGetSelected(dialId, ItemPattern) < 1
                    ? -1
                    : static_cast<int>(PopUpSelectedUserData(dialId, ItemPattern));
    return true;
}

void CDlgSelectTree::DoMsgChange(short dialId, short, long long)
{
    m_layer = static_cast<short>(DGGetItemValLong(dialId, ItemLayer));
}
