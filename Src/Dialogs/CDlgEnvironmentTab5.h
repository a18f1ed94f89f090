#pragma once

#include "CDlgEnvironmentPage.h"

class CAreaArcAttr;
class CAreaCircleAttr;
class CAreaEllipseAttr;

// Settings page 32514: how arcs (also by three points and by centre), circles and ellipses draw: fan,
// perpendicular and angle lines shown or not, their pens and line types, and the symbol offsets.
class CDlgEnvironmentTab5 : public CDlgEnvironmentPage {
public:
    enum {
        ResId = 32514,
        ItemArcFan = 3,
        ItemArcFanPen = 5,
        ItemArcFanLine = 8,
        ItemArcPerline = 10,
        ItemArcPerlinePen = 12,
        ItemArcPerlineLine = 15,
        ItemArcAngle = 18,
        ItemArcAnglePen = 20,
        ItemArcAngleLine = 23,
        ItemArcSymbolX = 25,
        ItemArcSymbolY = 27,
        ItemCircleFan = 30,
        ItemCircleFanPen = 32,
        ItemCircleFanLine = 35,
        ItemCircleSymbolX = 37,
        ItemCircleSymbolY = 39,
        ItemEllipseFan = 42,
        ItemEllipseFanPen = 44,
        ItemEllipseFanLine = 47,
        ItemEllipseSymbolX = 49,
        ItemEllipseSymbolY = 51,
    };

    CDlgEnvironmentTab5(short resId, CAreaArcAttr* arc, CAreaCircleAttr* circle, CAreaEllipseAttr* ellipse)
        : CDlgEnvironmentPage(resId), m_arc(arc), m_circle(circle), m_ellipse(ellipse)
    {
    }

    void DoMsgInit() override;

private:
    std::vector<CEnvPageField> Fields() override;

    CAreaArcAttr* m_arc;
    CAreaCircleAttr* m_circle;
    CAreaEllipseAttr* m_ellipse;
};
