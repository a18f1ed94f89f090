/*
 * Sets up and describes the page for drawing triangles, rectangles and trapezoids. DoMsgInit fills
 * the pop-ups from the choice tables and prepares the pen and line-type controls, then has the
 * values shown. Fields ties each item to a value in one of the three attribute objects, using the
 * same tables to match pop-up codes with stored texts.
 */
#include "CDlgEnvironmentTab3.h"

#include "CAreaFigureAttr.h"
#include "CDGDlgCore.h"

namespace {

// Works with any table whose rows have a text and a code; the code becomes the pop-up's user data,
// by which a row is later found.
template <class Table>
void FillPopUp(short dialId, short item, const Table& table)
{
    for (const auto& row : table) CDGDlgCore::PopUpInsert(dialId, item, row.text, row.code);
}

// Builds the code and text pairs that a TextChoice field needs, because the pop-up works with
// codes while the setting keeps the text. The pairs must come from the table that filled the same
// pop-up, or a code would lead to the wrong text.
template <class Table>
CEnvPageField::ChoiceRows RowsOf(const Table& table)
{
    CEnvPageField::ChoiceRows rows;
    for (const auto& row : table) rows.emplace_back(row.code, row.text);
    return rows;
}

} // namespace

void CDlgEnvironmentTab3::DoMsgInit()
{
    // The pop-ups are filled before UpdateData, since a stored choice can be selected only among
    // rows that are already there.
    FillPopUp(m_dialId, ItemTrianglePerline, m_trianglePerlineForms);
    FillPopUp(m_dialId, ItemTriangleIn, m_triangleInTypes);
    FillPopUp(m_dialId, ItemRectIn, m_rectInTypes);
    FillPopUp(m_dialId, ItemTrapezoidPerline, m_trapezoidPerlineForms);
    FillPopUp(m_dialId, ItemTrapezoidPerlineType, m_trapezoidPerlineTypes);
    FillPopUp(m_dialId, ItemTrapezoidIn, m_trapezoidInTypes);
    for (const short pen : {ItemTriangleInPen, ItemTrianglePerlinePen, ItemRectInPen, ItemTrapezoidInPen,
                            ItemTrapezoidPerlinePen}) {
        // The listed number is the first item of a pen pair and the control follows it:
        // ItemTriangleInPen is 5, so item 6 is set up. The cast is needed because adding 1 to a
        // short gives an int.
        CDGDlgCore::SetUserControlPen(m_dialId, static_cast<short>(pen + 1));
    }
    for (const short line : {ItemTriangleInLine, ItemTrianglePerlineLine, ItemRectInLine, ItemTrapezoidInLine,
                             ItemTrapezoidPerlineLine}) {
        // Line types have a single control, so the item number is used without an offset.
        CDGDlgCore::SetUserControlLineType(m_dialId, line);
    }
    UpdateData(false);
    SetEnableItem();
}

std::vector<CEnvPageField> CDlgEnvironmentTab3::Fields()
{
    // Five of the six pop-ups are TextChoice fields that store the row's text.
    // ItemTrapezoidPerlineType is a plain PopUp field that stores the code, and so needs no rows.
    return {
        CEnvPageField::TextChoice(ItemTriangleIn, m_triangle->inForm, RowsOf(m_triangleInTypes)),
        CEnvPageField::PenPair(ItemTriangleInPen, m_triangle->inPen),
        CEnvPageField::UserControl(ItemTriangleInLine, m_triangle->inLine),
        CEnvPageField::TextChoice(ItemTrianglePerline, m_triangle->perlineForm, RowsOf(m_trianglePerlineForms)),
        CEnvPageField::PenPair(ItemTrianglePerlinePen, m_triangle->perlinePen),
        CEnvPageField::UserControl(ItemTrianglePerlineLine, m_triangle->perlineLine),
        CEnvPageField::Check(ItemTriangleBase, m_triangle->baseSwitch),
        CEnvPageField::RealEdit(ItemTriangleSymbolX, m_triangle->symbolX),
        CEnvPageField::RealEdit(ItemTriangleSymbolY, m_triangle->symbolY),
        CEnvPageField::TextChoice(ItemRectIn, m_rect->inForm, RowsOf(m_rectInTypes)),
        CEnvPageField::PenPair(ItemRectInPen, m_rect->inPen),
        CEnvPageField::UserControl(ItemRectInLine, m_rect->inLine),
        CEnvPageField::RealEdit(ItemRectSymbolX, m_rect->symbolX),
        CEnvPageField::RealEdit(ItemRectSymbolY, m_rect->symbolY),
        CEnvPageField::TextChoice(ItemTrapezoidIn, m_trapezoid->inForm, RowsOf(m_trapezoidInTypes)),
        CEnvPageField::PenPair(ItemTrapezoidInPen, m_trapezoid->inPen),
        CEnvPageField::UserControl(ItemTrapezoidInLine, m_trapezoid->inLine),
        CEnvPageField::TextChoice(ItemTrapezoidPerline, m_trapezoid->perlineForm, RowsOf(m_trapezoidPerlineForms)),
        CEnvPageField::PopUp(ItemTrapezoidPerlineType, m_trapezoid->perlineType),
        CEnvPageField::PenPair(ItemTrapezoidPerlinePen, m_trapezoid->perlinePen),
        CEnvPageField::UserControl(ItemTrapezoidPerlineLine, m_trapezoid->perlineLine),
        CEnvPageField::RealEdit(ItemTrapezoidSymbolX, m_trapezoid->symbolX),
        CEnvPageField::RealEdit(ItemTrapezoidSymbolY, m_trapezoid->symbolY),
    };
}
