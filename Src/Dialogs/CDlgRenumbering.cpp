/*
 * Asks for the first number of a renumbering and previews it whenever the field changes. DoMsgInit
 * loads the field, each change redraws the preview through ShowNo, and saving checks the number
 * before m_start takes it.
 */
#include "CDlgRenumbering.h"

#include "CItemType2Table.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"

const GS::uchar_t* const CDlgRenumbering::StartBelowOne = u"開始番号は1以上の数値を入力してください";

CDlgRenumbering::CDlgRenumbering(CSumetraParam* param, int start) : CDGDlgCore(ResId), m_param(param), m_start(start)
{
}

void CDlgRenumbering::DoMsgInit(short dialId)
{
    SetDialogSize(dialId, 0, 0);
    UpdateData(dialId, false);
}

bool CDlgRenumbering::UpdateData(short dialId, bool save)
{
    if (!save) {
        // The field has to be set first, because ShowNo reads the number from it and not from
        // m_start.
        DGSetItemValLong(dialId, ItemStart, m_start);
        ShowNo(dialId);
        return true;
    }
    const long start = DGGetItemValLong(dialId, ItemStart);
    if (start < 1) {
        GSWriteReport(GS::UniString(StartBelowOne));
        return false;
    }
    m_start = static_cast<int>(start);
    return true;
}

void CDlgRenumbering::DoMsgChange(short dialId, short item, long long)
{
    if (item == ItemStart) ShowNo(dialId);
}

void CDlgRenumbering::ShowNo(short dialId)
{
    const CItemType2Table::ITEMTYPE style = m_param != nullptr ? m_param->m_newStyle : CItemType2Table::STYLE_NUMBER;
    // The text is made from a zero-based index: 5 in the field gives 4.
    const auto number = static_cast<int>(DGGetItemValLong(dialId, ItemStart) - 1);
    DGSetItemText(dialId, ItemPreview,
                  GS::UniString(u"( ") + CItemType2TableArray::GetItemNoStr(style, number) + GS::UniString(u" )"));
}
