/*
 * Places, rewrites, measures and turns a trapezoid object. Four vertices are reduced to two sizes,
 * two offsets and an angle; Create passes these to a new object, while Rotation sends them through
 * ChangeParam to the existing one. Both ways end in the shorter SetParam, which writes the
 * parameters and dimension texts. Sizes, position and angle are read from m_object, but dx and dx2
 * are object parameters and have to be fetched with GetParam.
 */
#include "CAreaTrapezoid.h"

#include <cmath>

#include "AreaFigureCommon.h"
#include "CAttributeCommonParam.h"
#include "CSumetraParam.h"
#include "KivCommon.h"

namespace {

// The values of the object from four vertices.
struct TrapezoidValues {
    double a = 0.0;
    double b = 0.0;
    double dx = 0.0;
    double dx2 = 0.0;
    double angle = 0.0;

    explicit TrapezoidValues(const CKivAreaCoord2D& points)
    {
        CAreaTrapezoid::GetTrapezoidParameter(points, &a, &b, &dx, &dx2, &angle);
    }
    // A bottom of no length has no direction and gives no values.
    bool HasBottom() const
    {
        return a > 0.0 && std::isfinite(a) && std::isfinite(b) && std::isfinite(dx) && std::isfinite(dx2) &&
               std::isfinite(angle);
    }
};

}  // namespace

CAreaTrapezoid::CAreaTrapezoid(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark,
                               CItemType2Table::ITEMTYPE style, int itemNo)
    : CArea1Object(param, TYPE_TRAPEZOID, code, mark, style, itemNo)
{
    m_crMarks.resize(3);
}

bool CAreaTrapezoid::GetTrapezoidParameter(const CKivAreaCoord2D& points, double* a, double* b, double* dx,
                                           double* dx2, double* angle)
{
    const CKivCoord2D& p0 = points[0];
    double c = 0.0;
    double s = 0.0;
    CalcCosSin(p0, points[1], &c, &s, nullptr);
    *angle = std::atan2(s, c);
    *a = length_2point(p0, points[1]);
    // u measures along the bottom from p0, v at right angles to it, positive to the left. With a
    // bottom from (0, 0) to (10, 0), third vertex (8, 4) and fourth (2, 4), dx is 2, dx2 is 8 and
    // b is 4. The fourth vertex's own height is not looked at.
    const auto u = [&](const CKivCoord2D& q) { return (q.x - p0.x) * c + (q.y - p0.y) * s; };
    const auto v = [&](const CKivCoord2D& q) { return (q.y - p0.y) * c - (q.x - p0.x) * s; };
    *dx = u(points[3]);
    *dx2 = u(points[2]);
    *b = v(points[2]);
    return true;
}

int CAreaTrapezoid::Create(CSumetraParam* param, CKivAreaCoord2D points, short floor)
{
    if (param == nullptr || points.size() != 4) return APIERR_BADPARS;
    const TrapezoidValues v(points);
    if (!v.HasBottom()) return APIERR_CANCEL;
    return CreateObject(param, floor, param->GetLayer(), points[0], v.a, v.b, v.dx, v.dx2, v.angle);
}

int CAreaTrapezoid::CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D origin, double a, double b,
                                 double dx, double dx2, double angle)
{
    const FigurePlacement placement{u"OrvekSoftwareAreaTrapezoid", floor, layer, origin, angle, std::make_pair(a, b),
                                    false};
    return PlaceFigure(param, *this, placement, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        return SetParam(param, owner, params, false, a, b, dx, dx2);
    });
}

int CAreaTrapezoid::SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                             bool keepLayout, double a, double b, double dx, double dx2)
{
    return WriteInParamList(owner, params, [&] { return SetParam(param, keepLayout, a, b, dx, dx2); });
}

int CAreaTrapezoid::SetParam(CSumetraParam* param, bool keepLayout, double a, double b, double dx, double dx2)
{
    const CAttributeCommonParam attr = *param->m_env.m_common.Search(m_mark, m_style);
    const int colour = GetColor(param);
    CAreaTrapezoidAttr& t = param->m_env.m_trapezoid;
    const CCalcContext context = param->GetCalcContext();
    FigureParamWriter w;
    // With keepLayout true, the text positions, line types and forms already in the object stay as
    // they are; pens, sizes and texts further down are written in both cases.
    if (!keepLayout) {
        // t refers to the shared settings, so these offsets remain there after the call. A dimSize
        // of 3 gives -1.5, 1.5 and 1.5.
        t.sizeTY = -0.5 * attr.dimSize;
        t.sizeBY = 0.5 * attr.dimSize;
        t.sizePX = 0.5 * attr.dimSize;
        w.Text("area_in_type", t.inForm)
            .Integer("area_in_line", t.inLine)
            .Text("area_perline_form", t.perlineForm)
            .Integer("area_perline_line", t.perlineLine)
            .Integer("area_perline_type", t.perlineType)
            .Number("area_perline_Size", t.perlineSize)
            .Number("area_symbol_x", t.symbolX)
            .Number("area_symbol_y", t.symbolY)
            .Number("size_t_x", t.sizeTX)
            .Number("size_t_y", t.sizeTY)
            .Number("size_b_x", t.sizeBX)
            .Number("size_b_y", t.sizeBY)
            .Number("size_p_x", t.sizePX)
            .Number("size_p_y", t.sizePY)
            .CommonLayout(attr, param->m_env.m_noFillPens);
    }
    // The top text is computed from the arguments, because GetLength2 would read the offsets
    // stored in the object, which may still be the old ones. b_S and y_S come from m_object, so
    // its sizes must already be a and b when this runs.
    w.Integer("area_in_pen", FigurePen(colour, t.inPen))
        .Integer("area_perline_pen", FigurePen(colour, t.perlinePen))
        .CommonPens(attr, colour)
        .Number("A", a)
        .Number("B", b)
        .Number("dx", dx)
        .Number("dx2", dx2)
        .Text("area_symbol_str", GetItemNoStr(param))
        .Text("area_symbol_fig", GetMarkStr(param))
        .Text("t_S", context.LengthStrCad(context.RoundLength(dx2 - dx)))
        .Text("b_S", context.LengthStrCad(GetLength(context)))
        .Text("y_S", context.LengthStrCad(GetHeight(context)));
    return w.Result();
}

int CAreaTrapezoid::ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D origin, double a, double b,
                                double dx, double dx2, double angle)
{
    return ChangeFigure(*this, {origin, angle, a, b}, [&] { return SetParam(param, keepLayout, a, b, dx, dx2); });
}

int CAreaTrapezoid::ChangeParam(CSumetraParam* param, bool keepLayout)
{
    double dx = 0.0;
    double dx2 = 0.0;
    // The offsets are read first and passed on unchanged, since SetParam writes them along with
    // the sizes; a failed read returns before anything is rewritten.
    if (const int err = GetParam(&dx, &dx2)) return err;
    if (const int err = RefreshFigureObject(*this)) return err;
    return ChangeParam(param, keepLayout, CKivCoord2D(m_object.pos.x, m_object.pos.y), m_object.xRatio,
                       m_object.yRatio, dx, dx2, m_object.angle);
}

int CAreaTrapezoid::GetParam(double* dx, double* dx2, const CGSElementMemo* memo)
{
    return ReadFigureNumbers(m_object.head.guid, {{"dx", dx}, {"dx2", dx2}}, memo);
}

CKivAreaCoord2D CAreaTrapezoid::GetCoord()
{
    CKivAreaCoord2D v;
    double dx = 0.0;
    double dx2 = 0.0;
    if (GetParam(&dx, &dx2) != NoError) return v;
    const double a = m_object.xRatio;
    const double b = m_object.yRatio;
    const double cos = std::cos(m_object.angle);
    const double sin = std::sin(m_object.angle);
    // The order must match what GetTrapezoidParameter expects: the third vertex at dx2, the fourth
    // at dx.
    for (const CKivCoord2D& p : {CKivCoord2D(0.0, 0.0), CKivCoord2D(a, 0.0), CKivCoord2D(dx2, b), CKivCoord2D(dx, b)}) {
        v.emplace_back(p.x * cos - p.y * sin + m_object.pos.x, p.x * sin + p.y * cos + m_object.pos.y);
    }
    return v;
}

int CAreaTrapezoid::Rotation(CSumetraParam* param)
{
    // GetCoord works from m_object, so the record has to be current before it is called.
    if (const int err = RefreshFigureObject(*this)) return err;
    const CKivAreaCoord2D v = GetCoord();
    // Unread offsets leave the list empty; the figure then stays as it is and the caller gets
    // success.
    if (v.size() != 4) return NoError;
    CKivAreaCoord2D turned;
    // Starting at the third vertex keeps the direction of travel and makes the old top the first
    // side. With a = 10, b = 4, dx = 2, dx2 = 8, unrotated at the origin, the order is (8, 4), (2,
    // 4), (0, 0), (10, 0): a becomes 6, b stays 4, dx is -2, dx2 is 8, and the new top is 8 - (-2)
    // = 10.
    for (const std::size_t i : {2u, 3u, 0u, 1u}) turned.push_back(v[i]);
    // A top of no length gives the turned figure no bottom.
    const TrapezoidValues t(turned);
    if (!t.HasBottom()) return NoError;
    return ChangeParam(param, true, turned[0], t.a, t.b, t.dx, t.dx2, t.angle);
}

long long CAreaTrapezoid::GetLength(CSumetraParam* param) { return GetLength(param->GetCalcContext()); }
long long CAreaTrapezoid::GetLength(const CCalcContext& context) { return context.RoundLength(m_object.xRatio); }
long long CAreaTrapezoid::GetHeight(CSumetraParam* param) { return GetHeight(param->GetCalcContext()); }
long long CAreaTrapezoid::GetHeight(const CCalcContext& context) { return context.RoundLength(m_object.yRatio); }

long long CAreaTrapezoid::GetLength2(CSumetraParam* param) { return GetLength2(param->GetCalcContext()); }

long long CAreaTrapezoid::GetLength2(const CCalcContext& context, const CGSElementMemo* memo)
{
    double dx = 0.0;
    double dx2 = 0.0;
    // An object that cannot be read measures 0: its offsets stay 0.
    static_cast<void>(GetParam(&dx, &dx2, memo));
    // The difference is rounded once, as for the t_S text in SetParam; rounding dx and dx2
    // separately could give a different last digit.
    return context.RoundLength(dx2 - dx);
}

long long CAreaTrapezoid::GetOrgArea(CSumetraParam* param) { return ComputeOrgArea(param->GetCalcContext()); }

long long CAreaTrapezoid::ComputeOrgArea(const CCalcContext& context)
{
    // Lengths are rounded before multiplying, so the area follows from the same values as the
    // formula text. Rounded values 100000, 60000 and 40000 give 160000 × 40000 ÷ 2 = 3200000000,
    // which is 32 m² in units of 1e-8 m².
    return (GetLength(context) + GetLength2(context)) * GetHeight(context) / 2;
}

GS::UniString CAreaTrapezoid::GetEquation(CSumetraParam* param, bool force, double limit)
{
    const CCalcContext context = param->GetCalcContext();
    std::vector<GS::UniString> terms = {
        GS::UniString(u"(") + context.LengthStrList(GetLength2(context)),
        GS::UniString(u"＋") + context.LengthStrList(GetLength(context)) + GS::UniString(u")"),
        GS::UniString(u"×") + context.LengthStrList(GetHeight(context)), GS::UniString(u"÷2")};
    return CArea1Object::GetEquation(param, force, terms, FormulaLimit(limit));
}

bool CAreaTrapezoid::CheckStringParameter(CSumetraParam* param)
{
    const CCalcContext context = param->GetCalcContext();
    // Names and text formats must match those SetParam writes, or a freshly written object would
    // count as stale. The memo is handed on so that the offsets come from the same read as the
    // texts.
    return FigureTextsStale(m_object.head.guid, [&](const CGSElementMemo& memo) -> FigureTexts {
        return {{"t_S", context.LengthStrCad(GetLength2(context, &memo))},
                {"b_S", context.LengthStrCad(GetLength(context))},
                {"y_S", context.LengthStrCad(GetHeight(context))}};
    });
}

void CAreaTrapezoid::Serialize(CSumetraUserDataCore& ud)
{
    // The common record comes first in the data, so it must be read before the tail.
    CArea1Object::Serialize(ud);
    ReadLegacyTail(ud, 2);
}

int CAreaTrapezoid::CopyObject(CSumetraParam* param, short floor) { return CopyFigure(param, floor, *this); }
