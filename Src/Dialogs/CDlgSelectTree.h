#pragma once

#include "CDGDlgCore.h"

class CSumetraParam;

// Dialog 32508: a calculation pattern of the settings in use (pop-up 4, each entry's value the pattern's index in
// the settings' list) and the layer of the new calculation tree (item 7, the host's layer control). The caller sets
// both before DoModal and reads both after OK; the index is -1 when no pattern was chosen.
class CDlgSelectTree : public CDGDlgCore {
public:
    enum { ResId = 32508, ItemPattern = 4, ItemLayer = 7 };

    explicit CDlgSelectTree(CSumetraParam* param) : CDGDlgCore(ResId), m_param(param) {}

    void EnableItem(short) {}

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    void DoMsgInit(short dialId) override;
    short DoMsgClose(short, short item) override { return item; }

    int m_pattern = 0;
    short m_layer = 0;

private:
    CSumetraParam* m_param;
};
