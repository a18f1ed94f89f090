#pragma once

#include <vector>

#include "CDGDlgCore.h"
#include "CRoundTypeParam.h"

class CSumetraParam;

// Dialog 32526: a new item of a calculation tree, its kind (calculation element or subtotal folder), its name
// and its two rounding rules. The caller sets the name and rules shown (and may list names in use) before
// DoModal and makes the item from the members after OK; the dialog changes no data.
class CDlgCreateTreeItem : public CDGDlgCore {
public:
    enum {
        ResId = 32526,
        ItemElement = 5,
        ItemFolder = 6,
        ItemName = 8,
        ItemTotalType = 11,
        ItemTotalDigits = 12,
        ItemFloorType = 14,
        ItemFloorDigits = 15,
    };
    // The kinds read on OK.
    enum { KindNone = -1, KindElement = 0, KindFolder = 1 };

    // The data object whose rounding-type table the pop-ups offer: the project or a calculation pattern.
    explicit CDlgCreateTreeItem(CSumetraParam* param) : CDGDlgCore(ResId), m_param(param) {}

    // Whether some name in use equals the name exactly.
    bool IsExist() const;
    void EnableItem(short) {}

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short, short, long long) override {}
    void DoMsgInit(short dialId) override;
    short DoMsgClose(short, short item) override { return item; }

    GS::UniString m_name;
    std::vector<GS::UniString> m_names;
    int m_kind = KindNone;
    CRoundTypeItem m_totalRule;
    CRoundTypeItem m_floorRule;

private:
    CSumetraParam* m_param;
};
