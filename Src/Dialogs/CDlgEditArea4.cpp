#include "CDlgEditArea4.h"

#include "CSumetraParam.h"
#include "DialogPopUps.h"
#include "GSWriteReport.h"

namespace {

bool IsRealType(CRoundTypeTable::ROUNDTYPE type)
{
    return type == CRoundTypeTable::ROUND_HALFUP || type == CRoundTypeTable::ROUND_DOWN ||
           type == CRoundTypeTable::ROUND_UP;
}

// Selects the entry of the value; a pop-up without one keeps its selection.
void SelectIfOffered(short dialId, short item, long long value)
{
    const short entry = CDGDlgCore::PopUpSearchIndex(dialId, item, value);
    if (entry != 0) DGPopUpSelectItem(dialId, item, entry);
}

// The value of the selected entry, or the value held when nothing is selected.
template <class T>
T SelectedOr(short dialId, short item, T held)
{
    return DGPopUpGetSelected(dialId, item) < 1 ? held
                                                 : static_cast<T>(CDGDlgCore::PopUpSelectedUserData(dialId, item));
}

} // namespace

void CDlgEditArea4::FillTypes(short dialId, short item, CRoundTypeTable::ROUNDTYPE current)
{
    PopUpInsertRoundTypes(dialId, item, m_param->m_roundTypes, [current](CRoundTypeTable::ROUNDTYPE code) {
        if (IsRealType(current)) return IsRealType(code);
        if (current == CRoundTypeTable::ROUND_DEFAULT) return code != CRoundTypeTable::ROUND_UNDEFINED;
        return true;
    });
}

void CDlgEditArea4::DoMsgInit(short dialId)
{
    SetDialogSize(dialId, 0, 0);
    FillTypes(dialId, ItemTotalType, m_totalRule.type);
    FillTypes(dialId, ItemFloorType, m_floorRule.type);
    for (const short item : {ItemTotalDigits, ItemFloorDigits}) {
        PopUpInsertDigits(dialId, item, CSumetraParam::GetDigitMin(), CSumetraParam::GetDigitMax());
    }
    SetUserControlLayer(dialId, ItemLayer);
    UpdateData(dialId, false);
}

bool CDlgEditArea4::UpdateData(short dialId, bool save)
{
    if (!save) {
        if (m_nameEditable) SetItemText(dialId, ItemName, m_names.m_name);
        if (m_treeNameEditable) SetItemText(dialId, ItemTreeName, m_treeName);
        SelectIfOffered(dialId, ItemTotalType, m_totalRule.type);
        SelectIfOffered(dialId, ItemFloorType, m_floorRule.type);
        SelectIfOffered(dialId, ItemTotalDigits, m_totalRule.digits);
        SelectIfOffered(dialId, ItemFloorDigits, m_floorRule.digits);
        DGSetItemValLong(dialId, ItemLayer, m_param->GetLayer());
        EnableItem(dialId);
        return true;
    }
    if (m_nameEditable) {
        m_names.m_name = GetItemText(dialId, ItemName);
        if (m_names.m_name.IsEmpty()) {
            GSWriteReport(GS::UniString(u"小計名を入力してください"));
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

void CDlgEditArea4::ChangeType(short dialId, short item, CRoundTypeItem& rule)
{
    const auto chosen = static_cast<CRoundTypeTable::ROUNDTYPE>(PopUpSelectedUserData(dialId, item));
    if (chosen != CRoundTypeTable::ROUND_UNDEFINED && chosen != CRoundTypeTable::ROUND_DEFAULT) {
        rule.type = chosen;
    } else {
        SelectIfOffered(dialId, item, rule.type);
    }
}

void CDlgEditArea4::DoMsgChange(short dialId, short item, long long)
{
    if (item == ItemTotalType) ChangeType(dialId, item, m_totalRule);
    if (item == ItemFloorType) ChangeType(dialId, item, m_floorRule);
    EnableItem(dialId);
}

void CDlgEditArea4::EnableItem(short dialId)
{
    CDGDlgCore::EnableItem(dialId, ItemTreeName, m_treeNameEditable);
    CDGDlgCore::EnableItem(dialId, ItemName, m_nameEditable);
    if (m_treeNameEditable) {
        DGShowItem(dialId, ItemLayerLabel);
        DGShowItem(dialId, ItemLayer);
        CDGDlgCore::EnableItem(dialId, ItemLayer, false);
    } else {
        DGHideItem(dialId, ItemLayerLabel);
        DGHideItem(dialId, ItemLayer);
    }
}
