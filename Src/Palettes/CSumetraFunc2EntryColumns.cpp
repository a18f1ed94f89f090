/*
 * Fills cells of the detail and automatic-area lists and lays editing controls over them. The Func
 * overrides work in two passes: with update true, three of them write the cell's text; with update
 * false, all four put a control on the column or take it off. What a cell shows is looked up
 * afresh on each call through the palette: the selected element's record for the current story,
 * then the row's figure or automatic area. Nothing here changes those records; the shared base
 * class does just the placing, removing and clearing.
 */
#include "CSumetraFunc2EntryColumns.h"

#include "CArea2Object.h"
#include "CAutoAreaParam.h"
#include "CDGDlgCore.h"
#include "CSumetraFunc2.h"
#include "CSumetraFunc2Ids.h"
#include "CSumetraParam.h"
#include "DG.h"

using namespace TreePaletteItem;

// Both pointers are kept as given and not deleted here, so the palette and the parameters must
// outlive the column. The cast is there because the base class takes its header as unsigned short.
CSumetraFunc2EntryColumn::CSumetraFunc2EntryColumn(CSumetraFunc2* palette, CSumetraParam* param, short dialId,
                                                   short listItem, short width, const char16_t* header,
                                                   short justification, short editItem)
    : CDGListItemParamCore(dialId, listItem, width, reinterpret_cast<const unsigned short*>(header), justification,
                           editItem, 0),
      m_palette(palette),
      m_param(param)
{
}

void CSumetraFunc2EntryColumn::PlacePopUp(short row, short column, long long value)
{
    // The entry is chosen by its value, not its position: PopUpSearchIndex turns the value into
    // the index that DGPopUpSelectItem needs.
    SetItemSize(row, column);
    DGListSetDialItemOnTabField(m_dialId, m_listItem, column, m_editItem);
    DGPopUpSelectItem(m_dialId, m_editItem, CDGDlgCore::PopUpSearchIndex(m_dialId, m_editItem, value));
}

void CSumetraFunc2EntryColumn::Remove(short column) { DGListSetDialItemOnTabField(m_dialId, m_listItem, column, 0); }

CArea2ObjectFloor* CSumetraFunc2EntryColumn::SelectedRecord() const
{
    // Null comes back either when no element is selected or when the element has no record for the
    // story, so callers test once for both.
    CArea2Object* element = m_palette->GetSelectedElement(m_dialId);
    return element != nullptr ? m_palette->CurrentFloorRecord(*element) : nullptr;
}

void CSumetraFunc2EntryColumn::Clear(short row, short column, bool update)
{
    // Each pass undoes its own half: the text pass empties the text and leaves the control alone,
    // the other does the reverse.
    if (update) {
        DGListSetTabItemText(m_dialId, m_listItem, row, column, GS::UniString());
    } else {
        Remove(column);
    }
}

// ---- Detail list -------------------------------------------------------------------------------------------------

CSumetraDetail2Operator::CSumetraDetail2Operator(CSumetraFunc2* palette, CSumetraParam* param, short dialId)
    : CSumetraFunc2EntryColumn(palette, param, dialId, DetailList, 100, u"計算式", DG_IS_RIGHT, DetailOperator)
{
}

void CSumetraDetail2Operator::Func(short row, short column, bool update)
{
    // List rows count from 1, so 0 means there is no row to work on.
    if (row < 1) return;
    CArea2ObjectFloor* record = SelectedRecord();
    CArea1Object* figure = m_palette->DetailRowFigure(m_dialId, row);
    if (record == nullptr || figure == nullptr) {
        return Clear(row, column, update);
    }
    const CArea2List* entry = record->m_list.Search(figure);
    if (update) {
        // A figure without an entry in this element still has a valid row; its operator is shown
        // as empty text.
        DGListSetTabItemText(m_dialId, m_listItem, row, column,
                             entry != nullptr ? entry->GetOperatorStr(m_param) : GS::UniString());
        return;
    }
    // The three modes that take figures offer the pop-up even without an entry, with
    // OPERATOR_UNDEFINED selected. A manual element gets none.
    switch (record->m_mode) {
    case CArea2ObjectFloor::MODE_AREA1:
    case CArea2ObjectFloor::MODE_AUTO:
    case CArea2ObjectFloor::MODE_AUTOAREA1:
        PlacePopUp(row, column, entry != nullptr ? entry->m_operator : COperatorTable::OPERATOR_UNDEFINED);
        break;
    case CArea2ObjectFloor::MODE_MANUAL: Remove(column); break;
    default: break;
    }
}

CSumetraDetail2RoundType::CSumetraDetail2RoundType(CSumetraFunc2* palette, CSumetraParam* param, short dialId)
    : CSumetraFunc2EntryColumn(palette, param, dialId, DetailList, 70, u"端数処理", DG_IS_CENTER, DetailRoundType)
{
}

void CSumetraDetail2RoundType::Func(short row, short column, bool update)
{
    if (row < 1) return;
    CArea2ObjectFloor* record = SelectedRecord();
    CArea1Object* figure = m_palette->DetailRowFigure(m_dialId, row);
    // Unlike the operator, a rounding type exists just within an entry, so a figure without one
    // gets no pop-up at all.
    const CArea2List* entry = record != nullptr && figure != nullptr ? record->m_list.Search(figure) : nullptr;
    if (entry == nullptr) {
        return Clear(row, column, update);
    }
    if (update) {
        DGListSetTabItemText(m_dialId, m_listItem, row, column, entry->GetRoundTypeStr(m_param));
    } else {
        PlacePopUp(row, column, entry->m_roundType);
    }
}

// ---- Automatic-area list -----------------------------------------------------------------------------------------

CSumetraAutoAreaOperator::CSumetraAutoAreaOperator(CSumetraFunc2* palette, CSumetraParam* param, short dialId)
    : CSumetraFunc2EntryColumn(palette, param, dialId, AutoAreaList, 100, u"計算式", DG_IS_RIGHT, AutoAreaOperator)
{
}

void CSumetraAutoAreaOperator::Func(short row, short column, bool update)
{
    if (row < 1) return;
    CArea2ObjectFloor* record = SelectedRecord();
    const CAutoAreaParam* autoArea = m_palette->AutoAreaRowRecord(m_dialId, row);
    // Only the two automatic modes count here; under MODE_AREA1 or MODE_MANUAL the cell is
    // cleared.
    const bool automatic = record != nullptr && (record->m_mode == CArea2ObjectFloor::MODE_AUTO ||
                                                 record->m_mode == CArea2ObjectFloor::MODE_AUTOAREA1);
    if (!automatic || autoArea == nullptr) {
        return Clear(row, column, update);
    }
    // The search gives an index, so 0 is already a hit and only a negative result means the area
    // is not taken in.
    const bool taken = CArea2Object::SearchAutoAreaIndex(autoArea, &record->m_autoAreas) >= 0;
    if (update) {
        DGListSetTabItemText(m_dialId, m_listItem, row, column,
                             taken ? m_param->m_operators.GetOperatorStr(COperatorTable::OPERATOR_PLUS)
                                   : GS::UniString());
    } else {
        PlacePopUp(row, column, taken ? COperatorTable::OPERATOR_PLUS : COperatorTable::OPERATOR_UNDEFINED);
    }
}

CSumetraAutoAreaTarget::CSumetraAutoAreaTarget(CSumetraFunc2* palette, CSumetraParam* param, short dialId)
    : CSumetraFunc2EntryColumn(palette, param, dialId, AutoAreaList, 20, u"", DG_IS_LEFT, AutoAreaTargets)
{
}

void CSumetraAutoAreaTarget::Func(short row, short column, bool update)
{
    if (update || row < 1) return;
    // With no row or with two rows selected the button is taken off; it needs exactly one selected
    // row.
    if (m_palette->GetSelAutoAreaList(m_dialId).size() != 1) {
        Remove(column);
        return;
    }
    SetItemSize(row, column);
    DGListSetDialItemOnTabField(m_dialId, m_listItem, column, m_editItem);
}
