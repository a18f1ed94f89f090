/*
 * Handles a circular segment given by three points: the chord runs from the first to the second,
 * and the third lies on the arc. GetArc3PointParameter moves the points into a local frame with
 * the chord on the x-axis, and the later geometry relies on that frame. The placed object stores
 * the local points, not the radius or angle; Measure reads them back, derives radius, angle, chord
 * and centre height anew and rounds them. Area and formula start from those rounded measures.
 */
#include "CAreaArc3Point.h"

#include <cmath>
#include <numbers>

#include "CSumetraParam.h"
#include "Geometry.hpp"
#include "KivCommon.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

CAreaArc3Point::CAreaArc3Point(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark,
                               CItemType2Table::ITEMTYPE style, int itemNo)
    : CArea1Object(param, TYPE_ARC3POINT, code, mark, style, itemNo)
{
    m_crMarks.resize(7);
}

// Rewrites points in place: the first becomes the origin and the second lands on the positive
// x-axis. With (1,1), (1,3), (0,2) the direction is 90 degrees, and the points become (0,0),
// (2,0), (1,1). The result is always true.
bool CAreaArc3Point::GetArc3PointParameter(CKivAreaCoord2D& points, CKivCoord2D* origin, double* angle)
{
    double c = 0.0;
    double s = 0.0;
    CalcCosSin(points[0], points[1], &c, &s, nullptr);
    *angle = std::atan2(s, c);
    *origin = points[0];
    // The origin is a copy made beforehand, because the first pass overwrites points[0] with zero
    // and the later points still need the old position.
    for (CKivCoord2D& p : points) {
        const double x = (p.x - origin->x) * c + (p.y - origin->y) * s;
        const double y = c * (p.y - origin->y) - s * (p.x - origin->x);
        p = CKivCoord2D(x, y);
    }
    return true;
}

// Intersects the perpendicular bisectors of the two sides that meet at the third point. The chord
// is left out because it lies on the x-axis and its bisector has no finite slope. For (0,0),
// (2,0), (1,1) the slopes are 1 and -1, and the centre is (1,0).
CKivCoord2D CAreaArc3Point::GetCenterPoint(const CKivAreaCoord2D& points)
{
    const CKivCoord2D& p0 = points[0];
    const CKivCoord2D& p1 = points[1];
    const CKivCoord2D& p2 = points[2];
    const CKivCoord2D m1((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    const CKivCoord2D m2((p2.x + p0.x) / 2, (p2.y + p0.y) / 2);
    const double a1 = -(p2.x - p1.x) / (p2.y - p1.y);
    const double a2 = -(p0.x - p2.x) / (p0.y - p2.y);
    const CKivCoord2D centre((a1 * m1.x - a2 * m2.x - m1.y + m2.y) / (a1 - a2),
                             ((m1.x - m2.x) * a1 * a2 - a2 * m1.y + a1 * m2.y) / (a1 - a2));
    if (std::isfinite(centre.x) && std::isfinite(centre.y)) return centre;
    // The slopes fail for a side that runs along the x-axis although a circle passes through the points (an
    // object whose points were edited so); points on one line give no centre.
    Geometry::Circle circle = {{centre.x, centre.y}, 0.0};
    Geometry::Circle_3Pt({p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}, &circle);
    return CKivCoord2D(circle.o.x, circle.o.y);
}

void CAreaArc3Point::GetArcParameter(const CKivAreaCoord2D& local, double* radius, double* angle, double* base,
                                     double* height)
{
    const CKivCoord2D& p0 = local[0];
    const CKivCoord2D& p1 = local[1];
    const CKivCoord2D& p2 = local[2];
    const CKivCoord2D c = GetCenterPoint(local);
    *radius = length_2point(p1, c);
    const double a1 = std::atan2(p1.y - c.y, p1.x - c.x);
    const double a0 = std::atan2(p0.y - c.y, p0.x - c.x);
    double theta = 0.0;
    // The arc above the chord runs counter-clockwise from p1 to p0, so the angle is a0 - a1
    // brought above 0. For the chord (0,0) to (2,0) and centre (1,1), a1 is -45 and a0 is -135
    // degrees; the first line gives 90, and the step of 180 makes it 270.
    if (p2.y > 1e-6) {
        theta = (a0 + kPi - a1) * kDegreesPerRadian;
        theta = theta > 180 ? theta - 180 : theta + 180;
    } else {
        // Otherwise the arc runs from p0 to p1. The same centre (1,1) gives -45 + 135 = 90
        // degrees, the remaining part of the circle.
        theta = (a1 - a0) * kDegreesPerRadian;
        if (theta < 0) theta += 360;
    }
    *angle = theta;
    *base = p1.x;
    *height = std::fabs(c.y);
}

int CAreaArc3Point::Create(CSumetraParam* param, CKivAreaCoord2D points, short floor)
{
    if (param == nullptr || points.size() != 3) return APIERR_BADPARS;
    CKivCoord2D origin;
    double angle = 0.0;
    GetArc3PointParameter(points, &origin, &angle);
    // Points on one line, or two that coincide, lie on no circle.
    double radius = 0.0;
    double theta = 0.0;
    double base = 0.0;
    double height = 0.0;
    GetArcParameter(points, &radius, &theta, &base, &height);
    // The measures serve this test and are then dropped; the object gets just the points. base >
    // 0.0 rules out a first and second point that coincide, and NaN fails it as well.
    const bool circle = std::isfinite(radius) && radius > 0.0 && std::isfinite(theta) && std::isfinite(angle) &&
                        base > 0.0 && !(points[2] == points[0]) && !(points[2] == points[1]);
    if (!circle) return APIERR_CANCEL;
    return CreateObject(param, floor, param->GetLayer(), points, origin, angle);
}

int CAreaArc3Point::CreateObject(CSumetraParam* param, short floor, short layer, const CKivAreaCoord2D& local,
                                 CKivCoord2D origin, double angle)
{
    const FigurePlacement placement{u"OrvekSoftwareAreaArc3Point", floor, layer, origin, angle, std::nullopt, false};
    return PlaceFigure(param, *this, placement, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        return SetParam(param, owner, params, false, local);
    });
}

int CAreaArc3Point::SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                             bool keepLayout, const CKivAreaCoord2D& local)
{
    return WriteInParamList(owner, params, [&] { return SetParam(param, keepLayout, local); });
}

int CAreaArc3Point::SetParam(CSumetraParam* param, bool keepLayout, const CKivAreaCoord2D& local)
{
    FigureParamWriter w;
    ArcSegmentLayoutAndPens(w, param, *this, keepLayout)
        .Text("area_symbol_fig", GetMarkStr(param))
        .Text("area_symbol_str", GetItemNoStr(param));
    // The texts of the values the placed object holds (none while it is being placed).
    if (w.Result() == NoError) {
        const CCalcContext context = param->GetCalcContext();
        WriteTexts(w, ArcSegmentTexts(context, Measure(context)));
    }
    // local[0] is stored as the third pair, local[1] as the first and local[2] as the second.
    // GetParam uses the same order, so the two must change together, or chord ends and arc point
    // would trade places.
    return w.Number("x1", local[1].x)
        .Number("y1", local[1].y)
        .Number("x2", local[2].x)
        .Number("y2", local[2].y)
        .Number("x3", local[0].x)
        .Number("y3", local[0].y)
        .Result();
}

int CAreaArc3Point::ChangeParam(CSumetraParam* param, bool keepLayout, const CKivAreaCoord2D& local,
                                CKivCoord2D position, double angle)
{
    return ChangeFigure(*this, {position, angle, std::nullopt, std::nullopt},
                        [&] { return SetParam(param, keepLayout, local); });
}

int CAreaArc3Point::ChangeParam(CSumetraParam* param, bool keepLayout)
{
    // Position and rotation come from the refreshed m_object, while the points read next are
    // already local and need no second transformation.
    if (const int err = RefreshFigureObject(*this)) return err;
    CKivAreaCoord2D local;
    if (const int err = GetParam(local)) return err;
    return ChangeParam(param, keepLayout, local, CKivCoord2D(m_object.pos.x, m_object.pos.y), m_object.angle);
}

int CAreaArc3Point::GetParam(CKivAreaCoord2D& points, const CGSElementMemo* memo)
{
    // The vector gets its size before the addresses of its elements are taken; growing it later
    // could invalidate them.
    points.resize(3);
    return ReadFigureNumbers(m_object.head.guid,
                             {{"x1", &points[1].x},
                              {"y1", &points[1].y},
                              {"x2", &points[2].x},
                              {"y2", &points[2].y},
                              {"x3", &points[0].x},
                              {"y3", &points[0].y}},
                             memo);
}

ArcMeasures CAreaArc3Point::Measure(const CCalcContext& context, const CGSElementMemo* memo)
{
    CKivAreaCoord2D local;
    local.assign(3, CKivCoord2D());
    // An object that cannot be read measures 0: its points stay at the origin.
    static_cast<void>(GetParam(local, memo));
    double radius = 0.0;
    double angle = 0.0;
    double base = 0.0;
    double height = 0.0;
    GetArcParameter(local, &radius, &angle, &base, &height);
    const CRoundTypeItem* rule = context.AngleRule();
    ArcMeasures arc;
    arc.radius = context.RoundLength(radius);
    arc.base = context.RoundLength(base);
    arc.height = context.RoundLength(height);
    arc.angle = CAngleValue(rule, angle);
    arc.angleRule = rule != nullptr;
    return arc;
}

CAngleValue CAreaArc3Point::GetAngle(CSumetraParam* param) { return Measure(param->GetCalcContext()).angle; }
long long CAreaArc3Point::GetRadius(CSumetraParam* param) { return Measure(param->GetCalcContext()).radius; }
long long CAreaArc3Point::GetBaseLength(CSumetraParam* param) { return Measure(param->GetCalcContext()).base; }
long long CAreaArc3Point::GetHeight(CSumetraParam* param) { return Measure(param->GetCalcContext()).height; }

long long CAreaArc3Point::GetOrgArea(CSumetraParam* param) { return ComputeOrgArea(param->GetCalcContext()); }

long long CAreaArc3Point::ComputeOrgArea(const CCalcContext& context)
{
    const CPaiTable* pai = context.Pai();
    const ArcMeasures arc = Measure(context);
    if (pai == nullptr || !arc.angleRule) return 0;
    const double r = static_cast<double>(arc.radius);
    const double sector = r * r * static_cast<double>(pai->numerator) / static_cast<double>(pai->denominator) *
                          static_cast<double>(arc.angle.value) / static_cast<double>(arc.angle.scale) / 360.0;
    const double triangle = static_cast<double>(arc.height) * static_cast<double>(arc.base) * 0.5;
    // The height carries no sign, so the angle decides whether the triangle is cut off or added.
    // With radius and base 10000, height 8660 and pi 314/100, 60 degrees give about 52,333,333 -
    // 43,300,000 = 9,033,333, and 300 degrees about 261,666,667 + 43,300,000 = 304,966,667.
    const bool beyondHalf = arc.angle.value > arc.angle.scale * 180;
    return FigureArea(beyondHalf ? sector + triangle : sector - triangle);
}

GS::UniString CAreaArc3Point::GetEquation(CSumetraParam* param, bool force, double limit)
{
    const CCalcContext context = param->GetCalcContext();
    const CPaiTable* pai = context.Pai();
    const ArcMeasures arc = Measure(context);
    if (pai == nullptr || !arc.angleRule) return GS::UniString();
    // The half-circle test has to stay the same as in ComputeOrgArea, or the printed formula and
    // the area could disagree.
    std::vector<GS::UniString> terms = ArcSegmentTerms(context, arc, *pai, arc.angle.value > arc.angle.scale * 180);
    return CArea1Object::GetEquation(param, force, terms, FormulaLimit(limit));
}

bool CAreaArc3Point::CheckStringParameter(CSumetraParam* param)
{
    const CCalcContext context = param->GetCalcContext();
    return FigureTextsStale(m_object.head.guid, [&](const CGSElementMemo& memo) {
        return ArcSegmentTexts(context, Measure(context, &memo));
    });
}

void CAreaArc3Point::Serialize(CSumetraUserDataCore& ud)
{
    // The common record is read first because the older values follow it.
    CArea1Object::Serialize(ud);
    ReadLegacyTail(ud, 4, true);
}

int CAreaArc3Point::CopyObject(CSumetraParam* param, short floor) { return CopyFigure(param, floor, *this); }
