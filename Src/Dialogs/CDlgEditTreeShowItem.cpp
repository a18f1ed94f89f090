/*
 * Copies three display switches between m_show and their check boxes, in the direction that save
 * gives.
 */
#include "CDlgEditTreeShowItem.h"

#include <utility>

void CDlgEditTreeShowItem::DoMsgInit(short dialId)
{
    SetDialogSize(dialId, 0, 0);
    UpdateData(dialId, false);
}

bool CDlgEditTreeShowItem::UpdateData(short dialId, bool save)
{
    // Each row points into m_show, so one loop serves both directions and another switch needs
    // just another row.
    const std::pair<short, bool*> switches[] = {{ItemFloorArea, &m_show.showFloorArea},
                                                {ItemTotalArea, &m_show.showTotalArea},
                                                {ItemItemNo, &m_show.showItemNo}};
    for (const auto& [item, on] : switches) {
        if (save) {
            *on = DGGetItemValLong(dialId, item) != 0;
        } else {
            DGSetItemValLong(dialId, item, *on ? 1 : 0);
        }
    }
    return true;
}
