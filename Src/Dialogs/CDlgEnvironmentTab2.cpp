/*
 * Shows the general settings held in m_env and writes the user's changes back as they are made.
 * Most settings are tied to their items by Fields, while the numbering switch, spread over two
 * radio buttons, is shown in UpdateData and read in DoMsgChange. Since changes are stored at once,
 * saving does nothing more.
 */
#include "CDlgEnvironmentTab2.h"

#include "CDGDlgCore.h"
#include "CEnvParam.h"

void CDlgEnvironmentTab2::DoMsgInit()
{
    CDGDlgCore::SetUserControlLayer(m_dialId, ItemLayer);
    CDGDlgCore::SetUserControlLayer(m_dialId, ItemOutputLayer);
    // The user data 0 to 3 is the mode kept in m_lengthSnap, so these numbers must stay with their
    // texts: a stored 2 selects the row for less than 0.1 mm.
    CDGDlgCore::PopUpInsert(m_dialId, ItemLengthSnap, GS::UniString(u"処理しない"), 0);
    CDGDlgCore::PopUpInsert(m_dialId, ItemLengthSnap, GS::UniString(u"0.01mm未満を0とする"), 1);
    CDGDlgCore::PopUpInsert(m_dialId, ItemLengthSnap, GS::UniString(u"0.1mm未満を0とする"), 2);
    CDGDlgCore::PopUpInsert(m_dialId, ItemLengthSnap, GS::UniString(u"1mm未満を0とする"), 3);
    UpdateData(false);
    SetEnableItem();
}

std::vector<CEnvPageField> CDlgEnvironmentTab2::Fields()
{
    return {
        CEnvPageField::Check(ItemLengthComma, m_env->m_lengthComma),
        CEnvPageField::Check(ItemAreaComma, m_env->m_areaComma),
        CEnvPageField::Check(ItemBlankDecimals, m_env->m_blankDecimals),
        CEnvPageField::Check(ItemDropZeroDecimal, m_env->m_dropZeroDecimal),
        CEnvPageField::UserControl(ItemLayer, m_env->m_layer),
        CEnvPageField::UserControl(ItemOutputLayer, m_env->m_outputLayer),
        CEnvPageField::RealEdit(ItemTsubo, m_env->m_tsubo),
        CEnvPageField::PopUp(ItemLengthSnap, m_env->m_lengthSnap),
    };
}

bool CDlgEnvironmentTab2::UpdateData(bool save)
{
    if (save) return true;
    for (const short item : {ItemGapsKept, ItemNoGaps, ItemLengthComma, ItemAreaComma}) EnableItem(item, true);
    // The two radios get opposite values, so exactly one is on: with m_fillGaps true, ItemGapsKept
    // gets 0 and ItemNoGaps gets 1.
    DGSetItemValLong(m_dialId, ItemGapsKept, m_env->m_fillGaps ? 0 : 1);
    DGSetItemValLong(m_dialId, ItemNoGaps, m_env->m_fillGaps ? 1 : 0);
    ShowFields();
    SetEnableItem();
    return true;
}

void CDlgEnvironmentTab2::SetEnableItem()
{
    for (const short item : {ItemGapsKept, ItemNoGaps, ItemLengthComma, ItemAreaComma, ItemBlankDecimals,
                             ItemDropZeroDecimal, ItemOutputLayer, ItemTsubo, ItemLengthSnap}) {
        EnableItem(item, true);
    }
    // The figure layer is displayed but cannot be edited here, unlike the output layer.
    EnableItem(ItemLayer, false);
}

void CDlgEnvironmentTab2::DoMsgChange(short item, long long)
{
    // Either radio of the pair sets the switch to the state of the "on" radio.
    if (item == ItemGapsKept || item == ItemNoGaps) {
        m_env->m_fillGaps = DGGetItemValLong(m_dialId, ItemNoGaps) != 0;
    } else {
        // The other items each stand for one setting and are handled through Fields.
        ChangeField(item);
    }
    SetEnableItem();
}
