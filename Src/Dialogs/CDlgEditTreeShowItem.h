#pragma once

#include "CDGDlgCore.h"
#include "CTreeShowItem.h"

// Dialog 32533: what the calculation-tree view shows after each item's name: its area on the current story
// (check box 4), its total over all floors (5), its mark and number (6). The caller sets the switches before
// DoModal and reads them after OK.
class CDlgEditTreeShowItem : public CDGDlgCore {
public:
    enum { ResId = 32533, ItemFloorArea = 4, ItemTotalArea = 5, ItemItemNo = 6 };

    CDlgEditTreeShowItem() : CDGDlgCore(ResId) {}

    void EnableItem(short) {}

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short, short, long long) override {}
    void DoMsgInit(short dialId) override;
    short DoMsgClose(short, short item) override { return item; }

    CTreeShowItem m_show;
};
