#pragma once

#include "CDlgEnvironmentPage.h"

class CAttributeTotalAreaParam;

// Settings page 32524: how the building-area table worksheets draw: column width, row height, the gaps between
// tables and groups, the line and text pens, the text size and the font.
class CDlgEnvironmentTab12 : public CDlgEnvironmentPage {
public:
    enum {
        ResId = 32524,
        ItemColumnWidth = 2,
        ItemRowHeight = 4,
        ItemTableGap = 6,
        ItemGroupGap = 8,
        ItemLinePen = 10,
        ItemTextSize = 13,
        ItemFont = 16,
        ItemTextPen = 18,
    };

    CDlgEnvironmentTab12(short resId, CAttributeTotalAreaParam* total) : CDlgEnvironmentPage(resId), m_total(total) {}

    void SetEnableItem() override;
    void DoMsgInit() override;

private:
    std::vector<CEnvPageField> Fields() override;

    CAttributeTotalAreaParam* m_total;
};
