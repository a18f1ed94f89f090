/*
 * Edits the drawing attributes of one pair of mark and numbering style at a time. The pair is held
 * in m_mark and m_style, and each pass through Fields looks up its record again. Looking uses
 * FindAttrCommon, which adds nothing, while a change first calls GetAttrCommon so that there is a
 * record to receive it. The switch for the fill pens lies outside the pairs, in m_env.
 */
#include "CDlgEnvironmentTab8.h"

#include "APIUserControl.hpp"
#include "CAttributeCommonParam.h"
#include "CDGDlgCore.h"
#include "CEnvParam.h"
#include "CSumetraParam.h"

CDlgEnvironmentTab8::CDlgEnvironmentTab8(short resId, CSumetraParam* param, CAttributeCommonParamArray* attrs,
                                         CEnvParam* env)
    : CDlgEnvironmentPage(resId), m_param(param), m_attrs(attrs), m_env(env)
{
}

CAttributeCommonParam* CDlgEnvironmentTab8::GetAttrCommon()
{
    // Search may add a record to the list, so m_current is taken anew here instead of being
    // trusted from an earlier lookup.
    m_current = m_attrs->Search(m_mark, m_style);
    return m_current;
}

// Searches by hand rather than through Search, so that merely showing a pair leaves the list as it
// was.
CAttributeCommonParam* CDlgEnvironmentTab8::FindAttrCommon() const
{
    for (CAttributeCommonParam& record : *m_attrs) {
        if (record.mark == m_mark && record.style == m_style) return &record;
    }
    return nullptr;
}

void CDlgEnvironmentTab8::DoMsgInit()
{
    CDGDlgCore::SetUserControlFill(m_dialId, ItemFill, APIUserControlType_PolyFill);
    for (const short pen : {ItemSymbolPen, ItemContourPen, ItemFillPen, ItemFillBackPen}) {
        CDGDlgCore::SetUserControlPen(m_dialId, static_cast<short>(pen + 1));
    }
    // The fill pens may also be the empty pen.
    for (const short pen : {ItemFillPen, ItemFillBackPen}) {
        // These two controls were already set up as ordinary pens by the loop above, so this step
        // has to follow it.
        CDGDlgCore::SetUserControlPenWithNull(m_dialId, static_cast<short>(pen + 1));
    }
    CDGDlgCore::SetUserControlFont(m_dialId, ItemSymbolFont);
    for (const CItemType1Table& row : m_param->m_marks) {
        // The undefined row is a table entry but no mark a figure could be given here, so it is
        // not offered; the styles are filtered the same way.
        if (row.code != CItemType1Table::MARK_UNDEFINED) CDGDlgCore::PopUpInsert(m_dialId, ItemMark, row.text, row.code);
    }
    for (const CItemType2Table& row : m_param->m_styles) {
        if (row.code != CItemType2Table::STYLE_UNDEFINED) {
            CDGDlgCore::PopUpInsert(m_dialId, ItemStyle, row.text, row.code);
        }
    }
    UpdateData(false);
    SetEnableItem();
}

std::vector<CEnvPageField> CDlgEnvironmentTab8::Fields()
{
    m_current = FindAttrCommon();
    CAttributeCommonParam* record = m_current;
    if (record == nullptr) {
        // The defaults are renewed each time, so nothing shown for an earlier pair carries over.
        // They sit in a member because a local record would be gone once the fields are returned.
        m_shownDefault = CAttributeCommonParam();
        m_shownDefault.mark = m_mark;
        m_shownDefault.style = m_style;
        record = &m_shownDefault;
    }
    return {
        CEnvPageField::PenPair(ItemSymbolPen, record->symbolPen),
        CEnvPageField::Font(ItemSymbolFont, record->symbolFont),
        CEnvPageField::RealEdit(ItemSymbolSize, record->symbolSize),
        CEnvPageField::Check(ItemSizeShow, record->sizeShow),
        CEnvPageField::RealEdit(ItemDimSize, record->dimSize),
        CEnvPageField::UserControl(ItemFill, record->fill),
        CEnvPageField::PenPair(ItemContourPen, record->contPen),
        CEnvPageField::PenPair(ItemFillPen, record->fillPen),
        CEnvPageField::PenPair(ItemFillBackPen, record->fillBackPen),
        CEnvPageField::Check(ItemNoFillPens, m_env->m_noFillPens),
    };
}

bool CDlgEnvironmentTab8::UpdateData(bool save)
{
    if (save) return true;
    // The pop-ups follow m_mark and m_style, not the other way round, so the page opens on the
    // pair these members start with.
    CDGDlgCore::PopUpSelectItemUserData(m_dialId, ItemMark, m_mark);
    CDGDlgCore::PopUpSelectItemUserData(m_dialId, ItemStyle, m_style);
    ShowFields();
    SetEnableItem();
    return true;
}

void CDlgEnvironmentTab8::DoMsgChange(short item, long long)
{
    if (item == ItemMark || item == ItemStyle) {
        // Only the pop-up that changed is read; the other half of the pair stays, so a new mark
        // keeps the chosen style.
        if (item == ItemMark) {
            m_mark = static_cast<CItemType1Table::ITEMTYPE>(CDGDlgCore::PopUpSelectedUserData(m_dialId, ItemMark));
        } else {
            m_style = static_cast<CItemType2Table::ITEMTYPE>(CDGDlgCore::PopUpSelectedUserData(m_dialId, ItemStyle));
        }
        // The new pair's record; the no-fill-pen switch is the settings' own and shows as it was.
        ShowFields();
    } else {
        // A change goes into the pair's record, made now when the pair has none.
        if (item != ItemNoFillPens) GetAttrCommon();
        // The record must exist before this call: otherwise Fields would tie the items to
        // m_shownDefault, and the change would not reach the list.
        ChangeField(item);
    }
    SetEnableItem();
}

// Pen controls report through tracking as well, so the pair's record is made here before the base
// class handles the event. The control is one above the listed item: symbol pen 7 reports as item
// 8. Tracking of other items makes no record.
void CDlgEnvironmentTab8::DoMsgTrack(short item, long long value)
{
    for (const short pen : {ItemSymbolPen, ItemContourPen, ItemFillPen, ItemFillBackPen}) {
        if (item == pen + 1) GetAttrCommon();
    }
    CDlgEnvironmentPage::DoMsgTrack(item, value);
}
