/*
 * Puts pop-up editors over the cells of a list of area figures and supplies the text those cells
 * show. Func turns a row number into a figure through the palette; the derived column then gives
 * that figure's code for the pop-up or its text for the cell. Both uses take this one route,
 * steered by the update argument, so a derived column adds only its width, heading, editor item
 * and the two lookups. The palette and the project data are borrowed pointers that must stay valid
 * as long as the columns are in use.
 */
#include "CSumetraFunc1Columns.h"

#include "CDGDlgCore.h"
#include "CSumetraFunc1.h"
#include "CSumetraFunc1Ids.h"
#include "CSumetraParam.h"
#include "DG.h"

namespace {

// Column widths of the figure list.
constexpr short kMarkWidth = 50;
constexpr short kStyleWidth = 50;
constexpr short kRoundTypeWidth = 60;
constexpr short kAutoCrWidth = 50;

// Only the pointer type changes and nothing is copied, so the text must outlive its use; the
// columns below pass string literals, which last for the whole run.
const unsigned short* Header(const char16_t* text) { return reinterpret_cast<const unsigned short*>(text); }

}  // namespace

CSumetraFunc1Column::CSumetraFunc1Column(const CSumetraFunc1* palette, CSumetraParam* param, short dialId,
                                         short listItem, short width, const char16_t* header, short justification,
                                         short editItem)
    : CDGListItemParamCore(dialId, listItem, width, Header(header), justification, editItem, 0),
      m_palette(palette),
      m_param(param)
{
}

void CSumetraFunc1Column::Func(short row, short column, bool update)
{
    if (row < 1) {
        DGListSetDialItemOnTabField(m_dialId, m_listItem, column, 0);
        return;
    }
    const CArea1ObjectPtr figure = m_palette->FigureOfRow(m_dialId, row);
    if (figure == nullptr) return;
    if (update) {
        DGListSetTabItemText(m_dialId, m_listItem, row, column, CellText(*figure));
        return;
    }
    SetItemSize(row, column);
    DGListSetDialItemOnTabField(m_dialId, m_listItem, column, m_editItem);
    // The entry is searched by the figure's code, not by its text, so the entries may stand in
    // another order than the codes.
    DGPopUpSelectItem(m_dialId, m_editItem, CDGDlgCore::PopUpSearchIndex(m_dialId, m_editItem, Value(*figure)));
}

CSumetraFunc1ItemType1::CSumetraFunc1ItemType1(const CSumetraFunc1* palette, CSumetraParam* param, short dialId,
                                               short listItem)
    : CSumetraFunc1Column(palette, param, dialId, listItem, kMarkWidth, u"記号", DG_IS_LEFT, Func1Item::MarkEditor)
{
}

GS::UniString CSumetraFunc1ItemType1::CellText(CArea1Object& figure) const { return figure.GetMarkStr(m_param); }

CSumetraFunc1ItemType2::CSumetraFunc1ItemType2(const CSumetraFunc1* palette, CSumetraParam* param, short dialId,
                                               short listItem)
    : CSumetraFunc1Column(palette, param, dialId, listItem, kStyleWidth, u"番号", DG_IS_LEFT, Func1Item::StyleEditor)
{
}

GS::UniString CSumetraFunc1ItemType2::CellText(CArea1Object& figure) const
{
    // A style code without a row in the table gives an empty cell, not an error.
    const CItemType2Table* row = m_param->m_styles.SearchFromCode(figure.m_style);
    return row != nullptr ? row->text : GS::UniString();
}

CSumetraFunc1RoundType::CSumetraFunc1RoundType(const CSumetraFunc1* palette, CSumetraParam* param, short dialId,
                                               short listItem)
    : CSumetraFunc1Column(palette, param, dialId, listItem, kRoundTypeWidth, u"端数処理", DG_IS_CENTER,
                          Func1Item::RoundTypeEditor)
{
}

GS::UniString CSumetraFunc1RoundType::CellText(CArea1Object& figure) const { return figure.GetRoundTypeStr(m_param); }

CSumetraFunc1AutoCr::CSumetraFunc1AutoCr(const CSumetraFunc1* palette, CSumetraParam* param, short dialId,
                                         short listItem)
    : CSumetraFunc1Column(palette, param, dialId, listItem, kAutoCrWidth, u"改行", DG_IS_LEFT, Func1Item::AutoCrEditor)
{
}

GS::UniString CSumetraFunc1AutoCr::CellText(CArea1Object& figure) const
{
    // The flag serves as the search code, 1 or 0; without a matching row the cell is empty.
    const CAutoCrTable* row = m_param->m_autoCrModes.SearchFromCode(figure.m_autoCr);
    return row != nullptr ? row->text : GS::UniString();
}
