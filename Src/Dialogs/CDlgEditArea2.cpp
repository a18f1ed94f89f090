/*
 * Edits how one element's area is found: a mode held by radio buttons, plus a formula and an area
 * for manual mode. The formula and the area are taken into the members as they change, so saving
 * reads just the names, the rules and the mode from the controls. m_areaTextValid carries the
 * outcome of the latest area reading to the save, where it counts in manual mode alone.
 */
#include "CDlgEditArea2.h"

#include "CSumetraParam.h"
#include "GSWriteReport.h"

namespace {

// The radio button of each mode, in the order in which OK reads them.
struct ModeButton {
    short item;
    CArea2ObjectFloor::MODE mode;
};
constexpr ModeButton kModeButtons[] = {
    {CDlgEditArea2::ItemModeArea1, CArea2ObjectFloor::MODE_AREA1},
    {CDlgEditArea2::ItemModeManual, CArea2ObjectFloor::MODE_MANUAL},
    {CDlgEditArea2::ItemModeAuto, CArea2ObjectFloor::MODE_AUTO},
    {CDlgEditArea2::ItemModeAutoArea1, CArea2ObjectFloor::MODE_AUTOAREA1},
};

} // namespace

void CDlgEditArea2::DoMsgInit(short dialId)
{
    // The dialog keeps the size the user gives it: it is not set back to the resource's.
    FillRulePopUps(dialId);
    UpdateData(dialId, false);
}

int CDlgEditArea2::AreaDigits() const
{
    const CRoundTypeItem* rule = m_param->GetArea1DefaultRoundType();
    return rule != nullptr ? rule->digits : CSumetraParam::GetDigitMax();
}

bool CDlgEditArea2::UpdateData(short dialId, bool save)
{
    if (!save) {
        ShowNamesAndRules(dialId);
        // A mode without a button in the table would leave all the buttons off, and saving would
        // then read MODE_AREA1.
        for (const ModeButton& button : kModeButtons) {
            DGSetItemValLong(dialId, button.item, m_mode == button.mode ? 1 : 0);
        }
        SetItemText(dialId, ItemArea, m_param->GetAreaStr(m_manualArea, AreaDigits()));
        SetItemText(dialId, ItemFormula, m_manualEquation);
        m_areaTextValid = true;
        // Has to follow the loop above, since it reads the manual button to decide whether the
        // formula and the area can be edited.
        EnableItem(dialId);
        return true;
    }
    // A refused name ends the save here, with m_mode still holding its previous value.
    if (!ReadNamesAndRules(dialId)) return false;
    m_mode = CArea2ObjectFloor::MODE_AREA1;
    for (const ModeButton& button : kModeButtons) {
        if (DGGetItemValLong(dialId, button.item) != 0) {
            m_mode = button.mode;
            break;
        }
    }
    // A typed area that is no number is not taken as any value.
    if (m_mode == CArea2ObjectFloor::MODE_MANUAL && !m_areaTextValid) {
        GSWriteReport(GS::UniString(u"面積を数値で入力してください"));
        return false;
    }
    return true;
}

void CDlgEditArea2::ReadArea(short dialId)
{
    // Parsed into a local so that a text such as "abc" leaves m_manualArea as it was. The text
    // also stays in the field for the user to correct.
    long long area = 0;
    m_areaTextValid = CSumetraParam::ReadAreaStr(GetItemText(dialId, ItemArea), area);
    if (!m_areaTextValid) return;
    m_manualArea = area;
    // The member keeps the value as it was read; AreaDigits() affects just the text put back into
    // the field.
    SetItemText(dialId, ItemArea, m_param->GetAreaStr(m_manualArea, AreaDigits()));
}

void CDlgEditArea2::DoMsgChange(short dialId, short item, long long)
{
    switch (item) {
    case ItemTotalType:
    // Passing true lets the user choose ROUND_DEFAULT for either rule in this dialog.
    case ItemFloorType: ChangeType(dialId, item, true); break;
    case ItemFormula: m_manualEquation = GetItemText(dialId, ItemFormula); break;
    case ItemArea: ReadArea(dialId); break;
    default: break;
    }
    // Runs for every item, so a click on a mode button, which has no case above, still updates the
    // two manual fields.
    EnableItem(dialId);
}

void CDlgEditArea2::EnableItem(short dialId)
{
    EnableNames(dialId);
    const bool manual = DGGetItemValLong(dialId, ItemModeManual) != 0;
    // The class prefix is needed because this class's own one-argument EnableItem hides the base
    // overloads.
    CDGDlgCore::EnableItem(dialId, ItemFormula, manual);
    CDGDlgCore::EnableItem(dialId, ItemArea, manual);
    for (const ModeButton& button : kModeButtons) CDGDlgCore::EnableItem(dialId, button.item, true);
}

void CDlgEditArea2::DoMsgResize(short dialId, DG::ResizeEventArg* event)
{
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) return;
    DGBeginMoveGrowItems(dialId);
    DGMoveItem(dialId, DG_OK, event->hGrow, event->vGrow);
    DGMoveItem(dialId, DG_CANCEL, event->hGrow, event->vGrow);
    // These items grow in width alone. With hGrow 40 and vGrow 20, the buttons move by 40 and 20
    // while these get 40 wider.
    for (const short item : {ItemFormula, ItemModeLabel, ItemHeading}) DGGrowItem(dialId, item, event->hGrow, 0);
    DGEndMoveGrowItems(dialId);
}
