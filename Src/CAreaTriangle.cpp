/*
 * Turns three plan vertices into a base length, an apex height, a foot and an angle, writes them
 * to a placed object, and rebuilds the vertices from that object when it has to change.
 * GetTriangleParameter and GetCoord are the two directions of this conversion, and placing,
 * changing and turning the base all write their parameters through SetParam. Lengths, area,
 * equation and dimension texts are worked out from the sizes held in m_object, so these must be
 * current before any of them is asked for.
 */
#include "CAreaTriangle.h"

#include <cmath>

#include "AreaFigureCommon.h"
#include "CSumetraParam.h"
#include "CSumetraUserDataCore.h"
#include "KivCommon.h"

namespace {

// The sides a base can take: each of them must be a number for the object.
bool Finite(double a, double b, double dx, double angle)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(dx) && std::isfinite(angle);
}

}  // namespace

CAreaTriangle::CAreaTriangle(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark,
                             CItemType2Table::ITEMTYPE style, int itemNo)
    : CArea1Object(param, TYPE_TRIANGLE, code, mark, style, itemNo)
{
    m_crMarks.resize(2);
}

// Projects the second and third vertices onto the direction of the first side; b is the part of
// the third vertex at right angles to it. For (0, 0), (4, 0), (1, 3) this gives a = 4, dx = 1, b =
// 3 and angle 0. Needs three points, which callers check beforehand.
bool CAreaTriangle::GetTriangleParameter(const CKivAreaCoord2D& points, double* a, double* b, double* dx,
                                         double* angle)
{
    const CKivCoord2D& p0 = points[0];
    const CKivCoord2D& p1 = points[1];
    const CKivCoord2D& p2 = points[2];
    double c = 0.0;
    double s = 0.0;
    CalcCosSin(p0, p1, &c, &s, nullptr);
    *angle = std::atan2(s, c);
    *a = (p1.x - p0.x) * c + (p1.y - p0.y) * s;
    *dx = (p2.x - p0.x) * c + (p2.y - p0.y) * s;
    *b = (p2.y - p0.y) * c - (p2.x - p0.x) * s;
    // Both comparisons are false for a NaN, so a base without usable numbers counts as not inside.
    return 0.0 < *dx && *dx < *a;
}

CKivAreaCoord2D CAreaTriangle::Rotation(const CKivAreaCoord2D& points)
{
    CKivAreaCoord2D turned;
    turned.push_back(points[1]);
    turned.push_back(points[2]);
    turned.push_back(points[0]);
    return turned;
}

int CAreaTriangle::Create(CSumetraParam* param, CKivAreaCoord2D points, short floor)
{
    if (param == nullptr || points.size() != 3) return APIERR_BADPARS;
    double a = 0.0;
    double b = 0.0;
    double dx = 0.0;
    double angle = 0.0;
    bool inside = GetTriangleParameter(points, &a, &b, &dx, &angle);
    if (param->m_env.m_triangle.baseSwitch) {
        // Two turns are enough to try all three sides. For (0, 0), (1, 0), (3, 1) the foot is at 3
        // on a base of 1, then at about -0.89, and on the third side at about 2.21 of 3.16, which
        // is taken.
        for (int turn = 0; !inside && turn < 2; ++turn) {
            points = Rotation(points);
            inside = GetTriangleParameter(points, &a, &b, &dx, &angle);
        }
        if (!inside) return APIERR_CANCEL;
    }
    // A base of no length has no direction.
    if (!Finite(a, b, dx, angle)) return APIERR_CANCEL;
    // The origin is read after the turns, so it is the first vertex of the side that was chosen,
    // not necessarily the first one passed in.
    return CreateObject(param, floor, param->GetLayer(), points[0], a, b, dx, angle);
}

int CAreaTriangle::CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D origin, double a, double b,
                                double dx, double angle)
{
    const FigurePlacement placement{u"OrvekSoftwareAreaTriangle", floor, layer, origin, angle, std::make_pair(a, b)};
    return PlaceFigure(param, *this, placement, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        return SetParam(param, owner, params, false, a, b, dx);
    });
}

int CAreaTriangle::SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                            bool keepLayout, double a, double b, double dx)
{
    return WriteInParamList(owner, params, [&] { return SetParam(param, keepLayout, a, b, dx); });
}

// Writes pens, sizes and texts every time, but the layout values only when keepLayout is false, so
// layout already on the object survives a change.
int CAreaTriangle::SetParam(CSumetraParam* param, bool keepLayout, double a, double b, double dx)
{
    // Search appends a default record for an unknown pair, so there is one to copy. The copy stays
    // usable if the list changes later, which a pointer into it would not.
    const CAttributeCommonParam attr = *param->m_env.m_common.Search(m_mark, m_style);
    const int colour = GetColor(param);
    CAreaTriangleAttr& t = param->m_env.m_triangle;
    const CCalcContext context = param->GetCalcContext();
    FigureParamWriter w;
    if (!keepLayout) {
        // t refers to the settings themselves, so these two offsets are stored there as well as
        // written to the object; a dimSize of 0.5 makes both 0.25.
        t.sizeBY = 0.5 * attr.dimSize;
        t.sizePX = 0.5 * attr.dimSize;
        w.Text("area_in_type", t.inForm)
            .Integer("area_in_line", t.inLine)
            .Text("area_perline_form", t.perlineForm)
            .Integer("area_perline_line", t.perlineLine)
            .Number("area_perline_Size", t.perlineSize)
            .Number("area_symbol_x", t.symbolX)
            .Number("area_symbol_y", t.symbolY)
            .Number("size_b_x", t.sizeBX)
            .Number("size_b_y", t.sizeBY)
            .Number("size_p_x", t.sizePX)
            .Number("size_p_y", t.sizePY)
            .CommonLayout(attr, param->m_env.m_noFillPens);
    }
    w.Integer("area_in_pen", FigurePen(colour, t.inPen))
        .Integer("area_perline_pen", FigurePen(colour, t.perlinePen))
        .CommonPens(attr, colour)
        .Number("A", a)
        .Number("B", b)
        .Number("dx", dx)
        .Text("area_symbol_fig", GetMarkStr(param))
        .Text("area_symbol_str", GetItemNoStr(param))
        .Text("Base_S", context.LengthStrCad(GetLength(context)))
        .Text("Height_S", context.LengthStrCad(GetHeight(context)));
    return w.Result();
}

int CAreaTriangle::ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D origin, double a, double b,
                               double dx, double angle)
{
    return ChangeFigure(*this, {origin, angle, a, b}, [&] { return SetParam(param, keepLayout, a, b, dx); });
}

int CAreaTriangle::ChangeParam(CSumetraParam* param, bool keepLayout)
{
    const CKivAreaCoord2D v = GetCoord();
    return v.size() == 3 ? ChangeToBase(param, keepLayout, v) : NoError;
}

// With A = 4, B = 3, dx = 1 at the plan origin, the base becomes the side from (4, 0) to (1, 3): A
// is about 4.24, B and dx about 2.83, and the position moves to (4, 0). Three turns lead back to
// the first side.
int CAreaTriangle::Rotation(CSumetraParam* param)
{
    const CKivAreaCoord2D v = GetCoord();
    return v.size() == 3 ? ChangeToBase(param, true, Rotation(v)) : NoError;
}

int CAreaTriangle::ChangeToBase(CSumetraParam* param, bool keepLayout, const CKivAreaCoord2D& vertices)
{
    double a = 0.0;
    double b = 0.0;
    double dx = 0.0;
    double angle = 0.0;
    // The result is ignored on purpose of the contract here: a foot outside the base is accepted,
    // and only values that are not finite stop the change.
    GetTriangleParameter(vertices, &a, &b, &dx, &angle);
    if (!Finite(a, b, dx, angle)) return NoError;
    return ChangeParam(param, keepLayout, vertices[0], a, b, dx, angle);
}

int CAreaTriangle::GetParam(double* dx) { return ReadFigureNumbers(m_object.head.guid, {{"dx", dx}}); }

// Undoes GetTriangleParameter: the vertices are laid out unrotated from the object's position and
// then turned about it. At position (10, 0), a quarter turn and A = 4, the second vertex lands on
// (10, 4). Callers test for three vertices to detect a failed read.
CKivAreaCoord2D CAreaTriangle::GetCoord()
{
    CKivAreaCoord2D v;
    if (RefreshFigureObject(*this) != NoError) return v;
    double dx = 0.0;
    if (GetParam(&dx) != NoError) return v;
    const CKivCoord2D p(m_object.pos.x, m_object.pos.y);
    const double cos = std::cos(m_object.angle);
    const double sin = std::sin(m_object.angle);
    const CKivCoord2D local[3] = {p, {p.x + m_object.xRatio, p.y}, {p.x + dx, p.y + m_object.yRatio}};
    for (const CKivCoord2D& q : local) {
        v.emplace_back(p.x + (q.x - p.x) * cos - (q.y - p.y) * sin, p.y + (q.x - p.x) * sin + (q.y - p.y) * cos);
    }
    return v;
}

long long CAreaTriangle::GetLength(CSumetraParam* param) { return GetLength(param->GetCalcContext()); }
long long CAreaTriangle::GetLength(const CCalcContext& context) { return context.RoundLength(m_object.xRatio); }

long long CAreaTriangle::GetHeight(CSumetraParam* param) { return GetHeight(param->GetCalcContext()); }
long long CAreaTriangle::GetHeight(const CCalcContext& context) { return context.RoundLength(m_object.yRatio); }

long long CAreaTriangle::GetOrgArea(CSumetraParam* param) { return ComputeOrgArea(param->GetCalcContext()); }

long long CAreaTriangle::ComputeOrgArea(const CCalcContext& context)
{
    // Each length is rounded before multiplying, so the area agrees with the rounded lengths shown
    // in the equation. The integer division comes last: rounded lengths 3 and 5 give 7, whereas
    // halving first would give 5.
    return GetLength(context) * GetHeight(context) / 2;
}

GS::UniString CAreaTriangle::GetEquation(CSumetraParam* param, bool force, double limit)
{
    const CCalcContext context = param->GetCalcContext();
    std::vector<GS::UniString> terms = {context.LengthStrList(GetLength(context)),
                                        GS::UniString(u"×") + context.LengthStrList(GetHeight(context)),
                                        GS::UniString(u"÷2")};
    return CArea1Object::GetEquation(param, force, terms, FormulaLimit(limit));
}

bool CAreaTriangle::CheckStringParameter(CSumetraParam* param)
{
    const CCalcContext context = param->GetCalcContext();
    // The names and the formatting must match what SetParam writes, otherwise an up-to-date object
    // would be reported as stale.
    return FigureTextsStale(m_object.head.guid, [&](const CGSElementMemo&) -> FigureTexts {
        return {{"Base_S", context.LengthStrCad(GetLength(context))},
                {"Height_S", context.LengthStrCad(GetHeight(context))}};
    });
}

void CAreaTriangle::Serialize(CSumetraUserDataCore& ud)
{
    CArea1Object::Serialize(ud);
    // The dropped value lies behind the common record, so it can only be read after that record.
    ReadLegacyTail(ud, 1);
}

int CAreaTriangle::CopyObject(CSumetraParam* param, short floor) { return CopyFigure(param, floor, *this); }
