#pragma once

#include <array>

#include "CDlgEnvironmentPage.h"

class CAreaListAttr;

// Settings page 32518: how the four kinds of area schedule draw (figures, calculation elements, subtotal
// folders, automatic areas). Pop-up 1 chooses the set; every change goes to the set chosen at that moment.
class CDlgEnvironmentTab9 : public CDlgEnvironmentPage {
public:
    enum {
        ResId = 32518,
        ItemSet = 1,
        ItemColumn1 = 3,
        ItemColumn2 = 5,
        ItemColumn3 = 7,
        ItemHeader = 8,
        ItemRowHeight = 10,
        ItemColumnGap = 16,
        ItemRowGap = 18,
        ItemRowsLabel = 19,
        ItemRowsPerObject = 20,
        ItemMarkShow = 21,
        ItemTablePen = 23,
        ItemTextSize = 26,
        ItemFont = 29,
        ItemTextPen = 31,
        ItemMinusPen = 34,
    };

    CDlgEnvironmentTab9(short resId, CAreaListAttr* figures, CAreaListAttr* elements, CAreaListAttr* folders,
                        CAreaListAttr* automatic)
        : CDlgEnvironmentPage(resId), m_sets{figures, elements, folders, automatic}
    {
    }

    // The set chosen in pop-up 1; null when the choice is no set's.
    CAreaListAttr* GetListPtr();

    void DoMsgChange(short item, long long value) override;
    void SetEnableItem() override;
    void DoMsgInit() override;

private:
    std::vector<CEnvPageField> Fields() override;

    std::array<CAreaListAttr*, 4> m_sets;
};
