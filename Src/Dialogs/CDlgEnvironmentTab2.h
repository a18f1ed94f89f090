#pragma once

#include "CDlgEnvironmentPage.h"

class CEnvParam;
class CSumetraParam;

// Settings page 32502: the general settings: the numbering switch (radio pair 2 off, 3 on), the comma,
// blank-decimal and zero-decimal switches, the figure layer (shown only), the output layer, the m²-to-坪 factor
// and the length-snap mode.
class CDlgEnvironmentTab2 : public CDlgEnvironmentPage {
public:
    enum {
        ResId = 32502,
        ItemGapsKept = 2,
        ItemNoGaps = 3,
        ItemLengthComma = 4,
        ItemAreaComma = 5,
        ItemBlankDecimals = 6,
        ItemDropZeroDecimal = 7,
        ItemLayer = 10,
        ItemOutputLayer = 13,
        ItemTsubo = 15,
        ItemLengthSnap = 17,
    };

    // The project data is kept for the page's construction form only; the working settings are edited.
    CDlgEnvironmentTab2(short resId, CSumetraParam* param, CEnvParam* env)
        : CDlgEnvironmentPage(resId), m_param(param), m_env(env)
    {
    }

    void DoMsgChange(short item, long long value) override;
    void SetEnableItem() override;
    bool UpdateData(bool save) override;
    void DoMsgInit() override;

private:
    std::vector<CEnvPageField> Fields() override;

    [[maybe_unused]] CSumetraParam* m_param;
    CEnvParam* m_env;
};
