/*
 * Sizes the dialog and runs its empty load step on opening.
 */
#include "CDlgGetElement.h"

void CDlgGetElement::DoMsgInit(short dialId)
{
    SetDialogSize(dialId, 0, 0);
    UpdateData(dialId, false);
}
