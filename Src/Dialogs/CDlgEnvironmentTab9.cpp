/*
 * Edits the layout of several kinds of area table on one page, one set of attributes at a time.
 * The set pop-up's user data is an index into m_sets; GetListPtr turns it into the attribute
 * object, and Fields ties the items to that object. Choosing another set shows the page again,
 * while other changes go to the base class.
 */
#include "CDlgEnvironmentTab9.h"

#include "CAreaListAttr.h"
#include "CDGDlgCore.h"

namespace {

// The order matters: a name's place here, counted from 0, is the index of its attributes in
// m_sets.
constexpr const char16_t* kSetNames[] = {u"求積図形求積表", u"計算要素求積表", u"小計フォルダ求積表",
                                         u"自動分割区画求積表"};

} // namespace

void CDlgEnvironmentTab9::DoMsgInit()
{
    long long value = 0;
    for (const char16_t* name : kSetNames) CDGDlgCore::PopUpInsert(m_dialId, ItemSet, GS::UniString(name), value++);
    // A set must be selected before UpdateData, because Fields is empty without one.
    CDGDlgCore::PopUpSelectItemUserData(m_dialId, ItemSet, 0);
    for (const short pen : {ItemTablePen, ItemTextPen, ItemMinusPen}) {
        // The pen control is the item after the listed one, hence the offset of 1.
        CDGDlgCore::SetUserControlPen(m_dialId, static_cast<short>(pen + 1));
    }
    CDGDlgCore::SetUserControlFont(m_dialId, ItemFont);
    UpdateData(false);
    SetEnableItem();
}

CAreaListAttr* CDlgEnvironmentTab9::GetListPtr()
{
    if (DGPopUpGetSelected(m_dialId, ItemSet) < 1) return nullptr;
    const long long value = CDGDlgCore::PopUpSelectedUserData(m_dialId, ItemSet);
    // The index is checked against m_sets itself, not the number of names, so a row without a
    // matching entry gives null instead of a read past the end.
    return value >= 0 && value < static_cast<long long>(m_sets.size()) ? m_sets[static_cast<std::size_t>(value)]
                                                                      : nullptr;
}

std::vector<CEnvPageField> CDlgEnvironmentTab9::Fields()
{
    CAreaListAttr* set = GetListPtr();
    // With no attribute object to tie the items to, the page has no fields to show or change.
    if (set == nullptr) return {};
    return {
        CEnvPageField::RealTruncated(ItemColumn1, set->colW1),
        CEnvPageField::RealTruncated(ItemColumn2, set->colW2),
        CEnvPageField::RealTruncated(ItemColumn3, set->colW3),
        CEnvPageField::Check(ItemHeader, set->headShow),
        CEnvPageField::RealTruncated(ItemRowHeight, set->rowH),
        CEnvPageField::IntEdit(ItemColumnGap, set->indent),
        CEnvPageField::IntEdit(ItemRowGap, set->gapRows),
        CEnvPageField::IntEdit(ItemRowsPerObject, set->rowsPerObject),
        CEnvPageField::Check(ItemMarkShow, set->markShow),
        CEnvPageField::PenPair(ItemTablePen, set->matrixPen),
        CEnvPageField::RealEdit(ItemTextSize, set->textSize),
        CEnvPageField::Font(ItemFont, set->textFont),
        CEnvPageField::PenPair(ItemTextPen, set->textPen),
        CEnvPageField::PenPair(ItemMinusPen, set->textPenMinus),
    };
}

void CDlgEnvironmentTab9::SetEnableItem()
{
    EnableItem(ItemColumnGap, true);
    EnableItem(ItemRowGap, true);
}

void CDlgEnvironmentTab9::DoMsgChange(short item, long long value)
{
    // Another set chosen: the page shows it.
    if (item == ItemSet) {
        UpdateData(false);
        // The set pop-up only selects what is shown and is no field of its own, so the base class
        // is not called for it.
        return;
    }
    CDlgEnvironmentPage::DoMsgChange(item, value);
}
