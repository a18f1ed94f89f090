/*
 * Moves the names and the two rounding rules between the members and the controls for the dialogs
 * built on it. The rules must be set before FillRulePopUps, because the types offered depend on
 * them, and the pop-ups must be filled before ShowNamesAndRules can select anything. ChangeType
 * then keeps the rule types current while the user edits, and ReadNamesAndRules takes everything
 * over on saving.
 */
#include "CDlgEditAreaCore.h"

#include "CSumetraParam.h"
#include "DialogPopUps.h"
#include "GSWriteReport.h"

namespace {

// ROUND_DEFAULT and ROUND_UNDEFINED fail this test, which is what FillTypes relies on to narrow
// the choice.
bool IsRealType(CRoundTypeTable::ROUNDTYPE type)
{
    return type == CRoundTypeTable::ROUND_HALFUP || type == CRoundTypeTable::ROUND_DOWN ||
           type == CRoundTypeTable::ROUND_UP;
}

// Selects the entry of the value; a pop-up without one keeps its selection.
void SelectIfOffered(short dialId, short item, long long value)
{
    // An index of 0 means that no entry carries the value.
    const short entry = CDGDlgCore::PopUpSearchIndex(dialId, item, value);
    if (entry != 0) DGPopUpSelectItem(dialId, item, entry);
}

// The value of the selected entry, or the value held when nothing is selected.
template <class T>
T SelectedOr(short dialId, short item, T held)
{
    // Keeping the held value lets "unchanged" survive a save: a digit count of -1 that matches no
    // entry comes back as -1 while the pop-up has no selection.
    return DGPopUpGetSelected(dialId, item) < 1 ? held
                                                 : static_cast<T>(CDGDlgCore::PopUpSelectedUserData(dialId, item));
}

// The starting type limits the choice. A rule at ROUND_DOWN is offered the three real types, one
// at ROUND_DEFAULT also gets ROUND_DEFAULT, and one at ROUND_UNDEFINED or another value gets the
// whole table. The current type therefore passes its own filter.
void FillTypes(short dialId, short item, const CRoundTypeTableArray& table, CRoundTypeTable::ROUNDTYPE current)
{
    PopUpInsertRoundTypes(dialId, item, table, [current](CRoundTypeTable::ROUNDTYPE code) {
        if (IsRealType(current)) return IsRealType(code);
        if (current == CRoundTypeTable::ROUND_DEFAULT) return code != CRoundTypeTable::ROUND_UNDEFINED;
        return true;
    });
}

} // namespace

CDlgEditAreaCore::CDlgEditAreaCore(short resId, CSumetraParam* param, bool nameEditable, bool treeNameEditable,
                                   const GS::uchar_t* emptyNameRefusal)
    : CDGDlgCore(resId), m_param(param), m_treeNameEditable(treeNameEditable), m_nameEditable(nameEditable),
      m_emptyNameRefusal(emptyNameRefusal)
{
}

void CDlgEditAreaCore::FillRulePopUps(short dialId)
{
    FillTypes(dialId, ItemTotalType, m_param->m_roundTypes, m_totalRule.type);
    FillTypes(dialId, ItemFloorType, m_param->m_roundTypes, m_floorRule.type);
    for (const short item : {ItemTotalDigits, ItemFloorDigits}) {
        PopUpInsertDigits(dialId, item, CSumetraParam::GetDigitMin(), CSumetraParam::GetDigitMax());
    }
}

void CDlgEditAreaCore::ShowNamesAndRules(short dialId)
{
    // A name that is not editable is left out here and in the reading too, so its control is
    // neither written nor tested for being empty.
    if (m_nameEditable) SetItemText(dialId, ItemName, m_names.m_name);
    if (m_treeNameEditable) SetItemText(dialId, ItemTreeName, m_treeName);
    SelectIfOffered(dialId, ItemTotalType, m_totalRule.type);
    SelectIfOffered(dialId, ItemFloorType, m_floorRule.type);
    SelectIfOffered(dialId, ItemTotalDigits, m_totalRule.digits);
    SelectIfOffered(dialId, ItemFloorDigits, m_floorRule.digits);
}

// Stops at the first empty name. If the tree name is the empty one, m_names already holds the new
// item name, while both rules are still untouched.
bool CDlgEditAreaCore::ReadNamesAndRules(short dialId)
{
    if (m_nameEditable) {
        m_names.m_name = GetItemText(dialId, ItemName);
        if (m_names.m_name.IsEmpty()) {
            GSWriteReport(m_emptyNameRefusal);
            return false;
        }
    }
    if (m_treeNameEditable) {
        m_treeName = GetItemText(dialId, ItemTreeName);
        if (m_treeName.IsEmpty()) {
            GSWriteReport(GS::UniString(u"パターン名を入力してください"));
            return false;
        }
    }
    m_totalRule.type = SelectedOr(dialId, ItemTotalType, m_totalRule.type);
    m_totalRule.digits = SelectedOr(dialId, ItemTotalDigits, m_totalRule.digits);
    m_floorRule.type = SelectedOr(dialId, ItemFloorType, m_floorRule.type);
    m_floorRule.digits = SelectedOr(dialId, ItemFloorDigits, m_floorRule.digits);
    return true;
}

void CDlgEditAreaCore::ChangeType(short dialId, short item, bool acceptDefault)
{
    // Any item other than ItemTotalType lands on the floor rule, so callers pass just the two type
    // pop-ups.
    CRoundTypeItem& rule = item == ItemTotalType ? m_totalRule : m_floorRule;
    const auto chosen = static_cast<CRoundTypeTable::ROUNDTYPE>(PopUpSelectedUserData(dialId, item));
    const bool refused = chosen == CRoundTypeTable::ROUND_UNDEFINED ||
                         (chosen == CRoundTypeTable::ROUND_DEFAULT && !acceptDefault);
    if (refused) {
        // With ROUND_UP held and acceptDefault false, choosing ROUND_DEFAULT brings the pop-up
        // back to ROUND_UP and leaves the rule alone.
        SelectIfOffered(dialId, item, rule.type);
    } else {
        // Stored at once, so that a later refused choice returns to the latest accepted type, not
        // to the one the dialog opened with.
        rule.type = chosen;
    }
}

void CDlgEditAreaCore::EnableNames(short dialId)
{
    CDGDlgCore::EnableItem(dialId, ItemTreeName, m_treeNameEditable);
    CDGDlgCore::EnableItem(dialId, ItemName, m_nameEditable);
}
