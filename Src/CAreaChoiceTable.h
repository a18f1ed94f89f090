#pragma once

#include "CCodeTableList.h"
#include "UniString.hpp"

// One choice of a figure's drawing settings: its display text, which is also the text the figure object's GDL
// parameter takes, and a code that serves only as the choice's value in pop-ups.
class CAreaChoiceRow {
public:
    CAreaChoiceRow(int code, const GS::uchar_t* text) : text(text), code(code) {}

    bool operator==(const CAreaChoiceRow& other) const = default;

    GS::UniString text;
    int code;
};

using CTriangleAreaPerlineForm = CAreaChoiceRow;
using CTriangleAreaInType = CAreaChoiceRow;
using CRectAreaInType = CAreaChoiceRow;
using CTrapezoidPerlineForm = CAreaChoiceRow;
using CTrapezoidPerlineType = CAreaChoiceRow;
using CTrapezoidAreaInType = CAreaChoiceRow;

// The perpendicular-line forms of triangles: ﾀｲﾌﾟ1, ﾀｲﾌﾟ2, なし.
class CTriangleAreaPerlineFormArray : public CCodeTableList<CTriangleAreaPerlineForm> {
public:
    CTriangleAreaPerlineFormArray();
};

// The hatch choices of triangles: ×, ／, ＼, なし.
class CTriangleAreaInTypeArray : public CCodeTableList<CTriangleAreaInType> {
public:
    CTriangleAreaInTypeArray();
};

// The hatch choices of rectangles: ×, ／, ＼, なし.
class CRectAreaInTypeArray : public CCodeTableList<CRectAreaInType> {
public:
    CRectAreaInTypeArray();
};

// The perpendicular-line forms of trapezoids: ﾀｲﾌﾟ1, ﾀｲﾌﾟ2, なし.
class CTrapezoidPerlineFormArray : public CCodeTableList<CTrapezoidPerlineForm> {
public:
    CTrapezoidPerlineFormArray();
};

// The positions of a trapezoid's perpendicular line, stored as their codes: 1 左, 2 中, 3 右.
class CTrapezoidPerlineTypeArray : public CCodeTableList<CTrapezoidPerlineType> {
public:
    CTrapezoidPerlineTypeArray();
};

// The hatch choices of trapezoids: ×, ／, ＼, なし.
class CTrapezoidAreaInTypeArray : public CCodeTableList<CTrapezoidAreaInType> {
public:
    CTrapezoidAreaInTypeArray();
};
