/*
 * Passes item enabling on to CDGDlgCore, for the dialog id that SetDialId stored.
 */
#include "CDGDlgTabCore.h"

#include "CDGDlgCore.h"

void CDGDlgTabCore::EnableItem(short item, bool enable) { CDGDlgCore::EnableItem(m_dialId, item, enable); }
