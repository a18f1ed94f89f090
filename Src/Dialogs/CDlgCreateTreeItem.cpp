/*
 * Fills the rounding pop-ups, shows the members in the controls, and on saving reads the controls
 * back and tests the result. The pop-ups must be filled before UpdateData shows the values,
 * because selection goes by the user data of their entries. A failed test is reported and makes
 * UpdateData return false.
 */
#include "CDlgCreateTreeItem.h"

#include "CDlgEditName.h"
#include "CSumetraParam.h"
#include "DialogPopUps.h"
#include "GSWriteReport.h"

bool CDlgCreateTreeItem::IsExist() const { return IsNameInList(m_name, m_names); }

void CDlgCreateTreeItem::DoMsgInit(short dialId)
{
    SetDialogSize(dialId, 0, 0);
    // The filter drops just ROUND_DEFAULT. ROUND_UNDEFINED passes it and is turned down on saving
    // instead.
    const auto offered = [](CRoundTypeTable::ROUNDTYPE code) { return code != CRoundTypeTable::ROUND_DEFAULT; };
    for (const short item : {ItemTotalType, ItemFloorType}) {
        PopUpInsertRoundTypes(dialId, item, m_param->m_roundTypes, offered);
    }
    for (const short item : {ItemTotalDigits, ItemFloorDigits}) {
        PopUpInsertDigits(dialId, item, CSumetraParam::GetDigitMin(), CSumetraParam::GetDigitMax());
    }
    UpdateData(dialId, false);
}

bool CDlgCreateTreeItem::UpdateData(short dialId, bool save)
{
    if (!save) {
        SetItemText(dialId, ItemName, m_name);
        PopUpSelectItemUserData(dialId, ItemTotalType, m_totalRule.type);
        PopUpSelectItemUserData(dialId, ItemFloorType, m_floorRule.type);
        PopUpSelectItemUserData(dialId, ItemTotalDigits, m_totalRule.digits);
        PopUpSelectItemUserData(dialId, ItemFloorDigits, m_floorRule.digits);
        return true;
    }
    // The members are overwritten before the tests run, so after a refusal they hold the refused
    // input, not the earlier values.
    m_name = GetItemText(dialId, ItemName);
    m_totalRule = CRoundTypeItem(static_cast<CRoundTypeTable::ROUNDTYPE>(PopUpSelectedUserData(dialId, ItemTotalType)),
                                 static_cast<int>(PopUpSelectedUserData(dialId, ItemTotalDigits)));
    m_floorRule = CRoundTypeItem(static_cast<CRoundTypeTable::ROUNDTYPE>(PopUpSelectedUserData(dialId, ItemFloorType)),
                                 static_cast<int>(PopUpSelectedUserData(dialId, ItemFloorDigits)));
    // Starting from KindNone lets the test below detect that neither button is on. If both were
    // on, the folder would win, being read last.
    m_kind = KindNone;
    if (DGGetItemValLong(dialId, ItemElement) != 0) m_kind = KindElement;
    if (DGGetItemValLong(dialId, ItemFolder) != 0) m_kind = KindFolder;

    // The first failing test decides the message: with no kind chosen and an empty name, the user
    // is told about the kind.
    const char16_t* refusal = nullptr;
    if (m_kind == KindNone) {
        refusal = u"タイプを選択してください";
    } else if (m_totalRule.type == CRoundTypeTable::ROUND_UNDEFINED ||
               m_floorRule.type == CRoundTypeTable::ROUND_UNDEFINED) {
        refusal = u"端数処理を選択してください";
    } else if (m_name.IsEmpty()) {
        refusal = u"名前を入力してください";
    } else if (IsExist()) {
        refusal = u"この名前は既に使用されています。";
    }
    if (refusal != nullptr) {
        GSWriteReport(GS::UniString(refusal));
        return false;
    }
    return true;
}
