/*
 * Sets up and describes the page for drawing arcs, circles and ellipses. DoMsgInit prepares the
 * pen and line-type controls before the values are shown in them, and Fields ties the items to the
 * three attribute objects. Showing and changing values is left to the base class, since no item
 * here needs special treatment.
 */
#include "CDlgEnvironmentTab5.h"

#include "CAreaFigureAttr.h"
#include "CDGDlgCore.h"

void CDlgEnvironmentTab5::DoMsgInit()
{
    for (const short pen : {ItemArcFanPen, ItemArcPerlinePen, ItemArcAnglePen, ItemCircleFanPen, ItemEllipseFanPen}) {
        // Each number in the list is the first item of a pen pair, with the control right after
        // it: ItemArcFanPen is 5, so the control is item 6.
        CDGDlgCore::SetUserControlPen(m_dialId, static_cast<short>(pen + 1));
    }
    for (const short line :
         {ItemArcFanLine, ItemArcPerlineLine, ItemArcAngleLine, ItemCircleFanLine, ItemEllipseFanLine}) {
        // The line-type control sits at the listed number itself, for example item 8 for the arc's
        // fan lines.
        CDGDlgCore::SetUserControlLineType(m_dialId, line);
    }
    UpdateData(false);
    SetEnableItem();
}

std::vector<CEnvPageField> CDlgEnvironmentTab5::Fields()
{
    // An arc has three kinds of line, each with a switch, a pen and a line type; circles and
    // ellipses have only the fan. Any new pen or line item must also be added to the lists in
    // DoMsgInit, or its control is not set up.
    return {
        CEnvPageField::Check(ItemArcFan, m_arc->fanDisp),
        CEnvPageField::PenPair(ItemArcFanPen, m_arc->fanPen),
        CEnvPageField::UserControl(ItemArcFanLine, m_arc->fanLine),
        CEnvPageField::Check(ItemArcPerline, m_arc->perlineDisp),
        CEnvPageField::PenPair(ItemArcPerlinePen, m_arc->perlinePen),
        CEnvPageField::UserControl(ItemArcPerlineLine, m_arc->perlineLine),
        CEnvPageField::Check(ItemArcAngle, m_arc->angleDisp),
        CEnvPageField::PenPair(ItemArcAnglePen, m_arc->anglePen),
        CEnvPageField::UserControl(ItemArcAngleLine, m_arc->angleLine),
        CEnvPageField::RealEdit(ItemArcSymbolX, m_arc->symbolX),
        CEnvPageField::RealEdit(ItemArcSymbolY, m_arc->symbolY),
        CEnvPageField::Check(ItemCircleFan, m_circle->fanDisp),
        CEnvPageField::PenPair(ItemCircleFanPen, m_circle->fanPen),
        CEnvPageField::UserControl(ItemCircleFanLine, m_circle->fanLine),
        CEnvPageField::RealEdit(ItemCircleSymbolX, m_circle->symbolX),
        CEnvPageField::RealEdit(ItemCircleSymbolY, m_circle->symbolY),
        CEnvPageField::Check(ItemEllipseFan, m_ellipse->fanDisp),
        CEnvPageField::PenPair(ItemEllipseFanPen, m_ellipse->fanPen),
        CEnvPageField::UserControl(ItemEllipseFanLine, m_ellipse->fanLine),
        CEnvPageField::RealEdit(ItemEllipseSymbolX, m_ellipse->symbolX),
        CEnvPageField::RealEdit(ItemEllipseSymbolY, m_ellipse->symbolY),
    };
}
