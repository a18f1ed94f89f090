#pragma once

#include "CDGDlgCore.h"

// 自動分割解除 (dialog 32529): asks whether releasing automatic areas deletes their figures too (on when it
// opens) or keeps them as ordinary figures. The caller reads m_deleteFigures after OK.
class CDlgAutoAreaRelease : public CDGDlgCore {
public:
    enum { ResId = 32529, ItemDeleteFigures = 5 };

    CDlgAutoAreaRelease() : CDGDlgCore(ResId) {}

    void DoMsgInit(short dialId) override;
    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short, short, long long) override {}
    short DoMsgClose(short, short item) override { return item; }

    bool m_deleteFigures = true;
};
