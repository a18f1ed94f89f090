#pragma once

#include "CDGDlgCore.h"

// Dialog 32527: OK and Cancel only, with no values of its own. No command of the add-on opens it.
class CDlgGetElement : public CDGDlgCore {
public:
    enum { ResId = 32527 };

    CDlgGetElement() : CDGDlgCore(ResId) {}

    void DoMsgInit(short dialId) override;
    bool UpdateData(short, bool) override { return true; }
    void DoMsgChange(short, short, long long) override {}
    // The close code as the click gave it.
    short DoMsgClose(short, short item) override { return item; }
};
