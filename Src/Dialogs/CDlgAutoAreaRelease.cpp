/*
 * Carries one choice between m_deleteFigures and its check box: into the box on opening, back out
 * when saving.
 */
#include "CDlgAutoAreaRelease.h"

void CDlgAutoAreaRelease::DoMsgInit(short dialId)
{
    SetDialogSize(dialId, 0, 0);
    UpdateData(dialId, false);
}

bool CDlgAutoAreaRelease::UpdateData(short dialId, bool save)
{
    if (save) {
        m_deleteFigures = DGGetItemValLong(dialId, ItemDeleteFigures) != 0;
    } else {
        DGSetItemValLong(dialId, ItemDeleteFigures, m_deleteFigures ? 1 : 0);
    }
    return true;
}
