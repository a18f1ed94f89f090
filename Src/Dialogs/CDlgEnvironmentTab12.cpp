/*
 * Ties the items of the building-area table page to the values in m_total; the base class handles
 * showing and changing them through Fields.
 */
#include "CDlgEnvironmentTab12.h"

#include "CAttributeTotalAreaParam.h"
#include "CDGDlgCore.h"

void CDlgEnvironmentTab12::DoMsgInit()
{
    // A pen is listed under its first item number, and the pen control is the next one: line pen
    // 10 has its control at 11, text pen 18 at 19.
    CDGDlgCore::SetUserControlPen(m_dialId, ItemLinePen + 1);
    CDGDlgCore::SetUserControlPen(m_dialId, ItemTextPen + 1);
    CDGDlgCore::SetUserControlFont(m_dialId, ItemFont);
    // The pen and font controls are set up before this call puts values into them.
    UpdateData(false);
    SetEnableItem();
}

std::vector<CEnvPageField> CDlgEnvironmentTab12::Fields()
{
    return {
        CEnvPageField::IntEdit(ItemColumnWidth, m_total->colWidth),
        CEnvPageField::IntEdit(ItemRowHeight, m_total->rowHeight),
        CEnvPageField::IntEdit(ItemTableGap, m_total->tableGap),
        CEnvPageField::IntEdit(ItemGroupGap, m_total->gapRows),
        CEnvPageField::PenPair(ItemLinePen, m_total->linePen),
        CEnvPageField::RealEdit(ItemTextSize, m_total->textSize),
        CEnvPageField::Font(ItemFont, m_total->font),
        CEnvPageField::PenPair(ItemTextPen, m_total->textPen),
    };
}

void CDlgEnvironmentTab12::SetEnableItem()
{
    EnableItem(ItemTableGap, true);
    EnableItem(ItemGroupGap, true);
}
