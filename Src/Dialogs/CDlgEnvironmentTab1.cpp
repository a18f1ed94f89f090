/*
 * Runs the page on which rounding sets are picked, edited, added, renamed and deleted. The set
 * pop-up carries each set's code as user data; Selected turns the chosen code back into a set, and
 * Fields ties the page's items to that set's values. Changes go into the working list as they
 * happen, so a save has nothing left to do. Whatever alters the list refills the pop-up and then
 * selects a position again, because refilling starts from an empty pop-up.
 */
#include "CDlgEnvironmentTab1.h"

#include "CDGDlgCore.h"
#include "CDlgEditName.h"
#include "CSumetraParam.h"
#include "DialogPopUps.h"
#include "GSWriteReport.h"

namespace {

// Length rules keep tenths of a millimetre (4 digits of a metre) or whole millimetres (3).
constexpr int kTenthMillimetre = 4;
constexpr int kMillimetre = 3;

} // namespace

void CDlgEnvironmentTab1::DoMsgInit()
{
    for (const CPaiTable& row : m_param->m_pai) CDGDlgCore::PopUpInsert(m_dialId, ItemPai, row.GetStr(), row.code);
    // The undefined and default rows of the rounding-type table are filtered out, so the user can
    // pick only a concrete way of rounding.
    const auto offered = [](CRoundTypeTable::ROUNDTYPE code) {
        return code != CRoundTypeTable::ROUND_UNDEFINED && code != CRoundTypeTable::ROUND_DEFAULT;
    };
    for (const short item : {ItemFigureType, ItemListType, ItemAngleType, ItemLengthType, ItemFixedType}) {
        PopUpInsertRoundTypes(m_dialId, item, m_param->m_roundTypes, offered);
    }
    // Figures may be rounded to 0 digits, whereas the list and angle pop-ups below start at
    // GetDigitMin.
    PopUpInsertDigits(m_dialId, ItemFigureDigits, 0, CSumetraParam::GetDigitMax());
    for (const short item : {ItemListDigits, ItemAngleDigits}) {
        PopUpInsertDigits(m_dialId, item, CSumetraParam::GetDigitMin(), CSumetraParam::GetDigitMax());
    }
    // The user data is the digit count that lengthRule.digits holds: a rule with 4 digits selects
    // the 0.1 mm row, one with 3 digits the 1 mm row.
    CDGDlgCore::PopUpInsert(m_dialId, ItemLengthUnit, GS::UniString(u"0.1mm単位"), kTenthMillimetre);
    CDGDlgCore::PopUpInsert(m_dialId, ItemLengthUnit, GS::UniString(u"1mm単位"), kMillimetre);
    // The pop-ups must be filled before this call, which selects rows in them by their user data.
    UpdateData(false);
    SetEnableItem();
}

bool CDlgEnvironmentTab1::UpdateData(bool save)
{
    if (!save) {
        SetListItem();
        // Refilling has dropped the earlier choice, so the page goes back to the set with code 0
        // before the fields are shown.
        CDGDlgCore::PopUpSelectItemUserData(m_dialId, ItemSet, 0);
    }
    return UpdateData2(save);
}

bool CDlgEnvironmentTab1::UpdateData2(bool save)
{
    if (save) return true;
    if (Selected() != nullptr) {
        ShowFields();
        // This pop-up is not among Fields and belongs to no set: it is put on rounding down here,
        // and SetEnableItem keeps it disabled.
        CDGDlgCore::PopUpSelectItemUserData(m_dialId, ItemFixedType, CRoundTypeTable::ROUND_DOWN);
    }
    SetEnableItem();
    return true;
}

void CDlgEnvironmentTab1::SetListItem()
{
    // Without emptying the pop-up first, each refill would add every name again.
    DGPopUpDeleteItem(m_dialId, ItemSet, DG_ALL_ITEMS);
    for (const CRoundTypeParam& set : *m_sets) CDGDlgCore::PopUpInsert(m_dialId, ItemSet, set.name, set.code);
}

void CDlgEnvironmentTab1::SetEnableItem()
{
    // The delete button stays enabled even for a set that is in use; DoDelete makes that check
    // itself.
    for (const short item : {ItemAdd, ItemRename, ItemDelete, ItemSet, ItemFigureType, ItemFigureDigits, ItemListType,
                             ItemListDigits, ItemAngleType, ItemAngleDigits, ItemLengthType, ItemLengthUnit, ItemPai,
                             ItemNextDigit}) {
        EnableItem(item, true);
    }
    EnableItem(ItemFixedType, false);
}

CRoundTypeParam* CDlgEnvironmentTab1::Selected()
{
    // Pop-up positions count from 1, so a value below 1 means that nothing is chosen and there is
    // no user data to read.
    if (DGPopUpGetSelected(m_dialId, ItemSet) < 1) return nullptr;
    return m_sets->Search(static_cast<int>(CDGDlgCore::PopUpSelectedUserData(m_dialId, ItemSet)));
}

std::vector<CEnvPageField> CDlgEnvironmentTab1::Fields()
{
    CRoundTypeParam* set = Selected();
    // With no set chosen the page has no fields, so no set can be changed by accident.
    if (set == nullptr) return {};
    return {
        CEnvPageField::PopUp(ItemFigureType, set->figureRule.type),
        CEnvPageField::PopUp(ItemFigureDigits, set->figureRule.digits),
        CEnvPageField::PopUp(ItemListType, set->listRule.type),
        CEnvPageField::PopUp(ItemListDigits, set->listRule.digits),
        CEnvPageField::PopUp(ItemAngleType, set->angleRule.type),
        CEnvPageField::PopUp(ItemAngleDigits, set->angleRule.digits),
        CEnvPageField::PopUp(ItemLengthType, set->lengthRule.type),
        CEnvPageField::PopUp(ItemLengthUnit, set->lengthRule.digits),
        CEnvPageField::PopUp(ItemPai, set->paiCode),
        CEnvPageField::Check(ItemNextDigit, set->nextDigit),
    };
}

void CDlgEnvironmentTab1::DoMsgChange(short item, long long)
{
    if (item == ItemSet) {
        UpdateData2(false);
    } else {
        ChangeField(item);
    }
    SetEnableItem();
}

void CDlgEnvironmentTab1::DoMsgClick(short item, long long)
{
    switch (item) {
    case ItemAdd: DoInsert(); break;
    case ItemRename: DoRename(); break;
    case ItemDelete: DoDelete(); break;
    default: break;
    }
}

void CDlgEnvironmentTab1::DoInsert()
{
    CDlgEditName dialog;
    // The dialog receives the names of all present sets along with the request for a new one.
    for (const CRoundTypeParam& set : *m_sets) dialog.m_names.push_back(set.name);
    if (dialog.DoModal() != DG_OK) return;
    // The counter moves only after the dialog is confirmed. With lastCode 7 the new set gets 8,
    // even if set 7 has since been deleted.
    const int code = ++m_sets->lastCode;
    const CRoundTypeItem roundDown(CRoundTypeTable::ROUND_DOWN, 2);
    // A new set rounds down throughout: to 6 digits in its first rule, 2 in the next two, and
    // tenths of a millimetre for lengths.
    m_sets->push_back(CRoundTypeParam(code, dialog.m_name, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 6), roundDown,
                                      roundDown, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, kTenthMillimetre), 1));
    SetListItem();
    // The new set was appended and the pop-up follows list order, so the item count is its
    // position: with three sets before, it is item 4.
    DGPopUpSelectItem(m_dialId, ItemSet, DGPopUpGetItemCount(m_dialId, ItemSet));
    UpdateData2(false);
}

void CDlgEnvironmentTab1::DoRename()
{
    const short position = DGPopUpGetSelected(m_dialId, ItemSet);
    // Positions run from 1 to the number of sets; the check must come before the index position -
    // 1 is used below.
    if (position < 1 || position > static_cast<short>(m_sets->size())) return;
    CRoundTypeParam& renamed = (*m_sets)[static_cast<std::size_t>(position - 1)];
    CDlgEditName dialog;
    dialog.m_name = renamed.name;
    for (const CRoundTypeParam& set : *m_sets) {
        // The set's own name is left out, so m_names holds just the names of the other sets.
        if (&set != &renamed) dialog.m_names.push_back(set.name);
    }
    if (dialog.DoModal() != DG_OK) return;
    renamed.name = dialog.m_name;
    SetListItem();
    // Renaming does not move the set, so its old position still points to it, and its rules need
    // not be shown again.
    DGPopUpSelectItem(m_dialId, ItemSet, position);
}

bool CDlgEnvironmentTab1::IsInUse(int code) const
{
    // The direct children of the main tree are compared by code, the same key that a renamed set
    // keeps.
    for (const CAreaTree& tree : m_param->m_mainTree.m_children) {
        if (tree.m_roundSetCode == code) return true;
    }
    return false;
}

void CDlgEnvironmentTab1::DoDelete()
{
    const short position = DGPopUpGetSelected(m_dialId, ItemSet);
    if (position < 1 || position > static_cast<short>(m_sets->size())) return;
    // Trees refer to a set by its code, so removing a set in use would leave them naming a code
    // that no set has.
    if (IsInUse((*m_sets)[static_cast<std::size_t>(position - 1)].code)) {
        GSWriteReport(GS::UniString(u"選択した端数処理テーブルは使用中です\n削除することができません"));
        return;
    }
    m_sets->erase(m_sets->begin() + (position - 1));
    SetListItem();
    const short count = DGPopUpGetItemCount(m_dialId, ItemSet);
    // The set that moved up takes the selection, or the new last one if the end was deleted. Of
    // three sets, deleting the second keeps position 2; deleting the third selects 2, the new
    // count.
    DGPopUpSelectItem(m_dialId, ItemSet, position <= count ? position : count);
    UpdateData2(false);
    SetEnableItem();
}
