#pragma once

#include "CAttributeCommonParam.h"
#include "CDlgEnvironmentPage.h"
#include "CItemType1Table.h"
#include "CItemType2Table.h"

class CEnvParam;
class CSumetraParam;

// Settings page 32517: how the figures of one pair of mark and numbering style draw their symbol, dimensions
// and fill. The pair is chosen with pop-ups 2 and 4. A pair without a record shows the default values; it gets
// its record in the working list when the user changes one of them, so that looking at pairs changes no
// settings. Check box 28 is the settings' switch that blanks the fill pens of every figure, whatever its pair.
class CDlgEnvironmentTab8 : public CDlgEnvironmentPage {
public:
    enum {
        ResId = 32517,
        ItemMark = 2,
        ItemStyle = 4,
        ItemSymbolPen = 7,
        ItemSymbolFont = 10,
        ItemSymbolSize = 12,
        ItemSizeShow = 14,
        ItemDimSize = 16,
        ItemFill = 18,
        ItemContourPen = 20,
        ItemFillPen = 23,
        ItemFillBackPen = 26,
        ItemNoFillPens = 28,
    };

    // Opens on the pair ○ and 1,2,3.
    CDlgEnvironmentTab8(short resId, CSumetraParam* param, CAttributeCommonParamArray* attrs, CEnvParam* env);

    // The record of the current pair, made when it has none.
    CAttributeCommonParam* GetAttrCommon();
    // The record of the current pair; null when it has none.
    CAttributeCommonParam* FindAttrCommon() const;

    void DoMsgChange(short item, long long value) override;
    bool UpdateData(bool save) override;
    void DoMsgInit() override;
    void DoMsgTrack(short item, long long value) override;

private:
    std::vector<CEnvPageField> Fields() override;

    CSumetraParam* m_param;
    CAttributeCommonParamArray* m_attrs;
    CItemType1Table::ITEMTYPE m_mark = CItemType1Table::MARK_CIRCLE;
    CItemType2Table::ITEMTYPE m_style = CItemType2Table::STYLE_NUMBER;
    CAttributeCommonParam* m_current = nullptr;
    CEnvParam* m_env;
    // The values a pair without a record shows.
    CAttributeCommonParam m_shownDefault;
};
