#pragma once

#include "CAreaChoiceTable.h"
#include "CDlgEnvironmentPage.h"

class CAreaRectAttr;
class CAreaTrapezoidAttr;
class CAreaTriangleAttr;

// Settings page 32512: how triangles, rectangles and trapezoids draw: hatches, perpendicular lines, their pens
// and line types, the symbol offsets and the triangle's base choice. Hatches and perpendicular-line forms are
// stored as their texts, which the figure objects take; the trapezoid's perpendicular-line position as its code.
class CDlgEnvironmentTab3 : public CDlgEnvironmentPage {
public:
    enum {
        ResId = 32512,
        ItemTriangleIn = 3,
        ItemTriangleInPen = 5,
        ItemTriangleInLine = 8,
        ItemTrianglePerline = 10,
        ItemTrianglePerlinePen = 12,
        ItemTrianglePerlineLine = 15,
        ItemTriangleBase = 16,
        ItemTriangleSymbolX = 18,
        ItemTriangleSymbolY = 20,
        ItemRectIn = 23,
        ItemRectInPen = 25,
        ItemRectInLine = 28,
        ItemRectSymbolX = 30,
        ItemRectSymbolY = 32,
        ItemTrapezoidIn = 35,
        ItemTrapezoidInPen = 37,
        ItemTrapezoidInLine = 40,
        ItemTrapezoidPerline = 42,
        ItemTrapezoidPerlineType = 44,
        ItemTrapezoidPerlinePen = 46,
        ItemTrapezoidPerlineLine = 49,
        ItemTrapezoidSymbolX = 51,
        ItemTrapezoidSymbolY = 53,
    };

    CDlgEnvironmentTab3(short resId, CAreaTriangleAttr* triangle, CAreaRectAttr* rect, CAreaTrapezoidAttr* trapezoid)
        : CDlgEnvironmentPage(resId), m_triangle(triangle), m_rect(rect), m_trapezoid(trapezoid)
    {
    }

    void DoMsgInit() override;

private:
    std::vector<CEnvPageField> Fields() override;

    CAreaTriangleAttr* m_triangle;
    CAreaRectAttr* m_rect;
    CAreaTrapezoidAttr* m_trapezoid;
    CTriangleAreaPerlineFormArray m_trianglePerlineForms;
    CTriangleAreaInTypeArray m_triangleInTypes;
    CRectAreaInTypeArray m_rectInTypes;
    CTrapezoidPerlineFormArray m_trapezoidPerlineForms;
    CTrapezoidPerlineTypeArray m_trapezoidPerlineTypes;
    CTrapezoidAreaInTypeArray m_trapezoidInTypes;
};
