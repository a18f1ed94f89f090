/*
 * Places, rewrites and measures the segment between an arc and its chord as a library object held
 * by centre, start angle, radius and central angle. Create turns three plan points into those
 * values, and CreateObject places the object and fills its parameters through SetParam. From then
 * on the radius and angle are read back from the object: Measure fetches and rounds them, and the
 * texts, the equation and the area are all built from its result.
 */
#include "CAreaArcCenter.h"

#include <cmath>
#include <numbers>

#include "CSumetraParam.h"
#include "KivCommon.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

CAreaArcCenter::CAreaArcCenter(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark,
                               CItemType2Table::ITEMTYPE style, int itemNo)
    : CArea1Object(param, TYPE_ARCCENTER, code, mark, style, itemNo)
{
    m_crMarks.resize(7);
}

// Both directions are measured from the centre, and only the start point sets the radius; the end
// point gives a direction and may lie at another distance. With centre (0, 0), start (2, 0) and
// end (0, 5) the result is start angle 0, radius 2 and angle 90.
bool CAreaArcCenter::GetArcCenterParameter(const CKivAreaCoord2D& points, double* startAngle, double* radius,
                                           double* angle)
{
    double c = 0.0;
    double s = 0.0;
    CalcCosSin(points[0], points[1], &c, &s, radius);
    const double a1 = std::atan2(s, c);
    *startAngle = a1;
    CalcCosSin(points[0], points[2], &c, &s, nullptr);
    double a2 = std::atan2(s, c);
    // atan2 jumps from π to -π, so an end direction below the start gets a full turn added to keep
    // the sweep counter-clockwise. A start at 170° and an end at -170° become 170° and 190°, a
    // sweep of 20°.
    if (a2 < a1) a2 = a2 + 6.283185307179586;
    *angle = (a2 - a1) * kDegreesPerRadian;
    // Exactly 180° passes. A NaN angle passes too, because the comparison with it is false, so the
    // caller has to test for finite values itself.
    return !(*angle > 180);
}

int CAreaArcCenter::Create(CSumetraParam* param, CKivAreaCoord2D points, short floor)
{
    if (param == nullptr || points.size() != 3) return APIERR_BADPARS;
    double startAngle = 0.0;
    double radius = 0.0;
    double angle = 0.0;
    if (!GetArcCenterParameter(points, &startAngle, &radius, &angle)) return APIERR_CANCEL;
    // Written as a negated comparison so that a NaN radius is refused along with zero.
    if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(angle) || !std::isfinite(startAngle))
        return APIERR_CANCEL;
    return CreateObject(param, floor, param->GetLayer(), points[0], startAngle, radius, angle);
}

int CAreaArcCenter::CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D centre, double startAngle,
                                 double radius, double angle)
{
    const FigurePlacement placement{u"OrvekSoftwareAreaArcOrigo", floor, layer, centre, startAngle, std::nullopt, true};
    // The parameters are written from inside the placement through this callback; keepLayout is
    // false because a new object has no layout to keep yet.
    return PlaceFigure(param, *this, placement, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        return SetParam(param, owner, params, false, radius, angle);
    });
}

int CAreaArcCenter::SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                             bool keepLayout, double radius, double angle)
{
    // The inner call has no owner or params argument and so resolves to the other overload, which
    // does the actual writing.
    return WriteInParamList(owner, params, [&] { return SetParam(param, keepLayout, radius, angle); });
}

int CAreaArcCenter::SetParam(CSumetraParam* param, bool keepLayout, double radius, double angle)
{
    FigureParamWriter w;
    ArcSegmentLayoutAndPens(w, param, *this, keepLayout)
        .Number("ArcRadius", radius)
        .Number("ArcAngle", angle)
        .Text("area_symbol_fig", GetMarkStr(param))
        .Text("area_symbol_str", GetItemNoStr(param));
    // The texts of the values the placed object holds (of 0 while it is being placed).
    if (w.Result() == NoError) {
        // Measure reads the object by its guid and not the radius and angle passed in here, so the
        // texts describe what the object holds at this moment.
        const CCalcContext context = param->GetCalcContext();
        WriteTexts(w, ArcSegmentTexts(context, Measure(context)));
    }
    return w.Result();
}

int CAreaArcCenter::ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D position, double startAngle,
                                double radius, double angle)
{
    return ChangeFigure(*this, {position, startAngle, std::nullopt, std::nullopt},
                        [&] { return SetParam(param, keepLayout, radius, angle); });
}

int CAreaArcCenter::ChangeParam(CSumetraParam* param, bool keepLayout)
{
    // Position and rotation are taken from m_object below, so it has to be current first. A failed
    // refresh or read returns before anything is written.
    if (const int err = RefreshFigureObject(*this)) return err;
    // Preset to 0 because GetParam leaves the value of a missing parameter untouched.
    double radius = 0.0;
    double angle = 0.0;
    if (const int err = GetParam(&radius, &angle)) return err;
    return ChangeParam(param, keepLayout, CKivCoord2D(m_object.pos.x, m_object.pos.y), m_object.angle, radius, angle);
}

int CAreaArcCenter::GetParam(double* radius, double* angle, const CGSElementMemo* memo)
{
    return ReadArcRadiusAndAngle(m_object.head.guid, radius, angle, memo);
}

// Half the central angle splits the triangle between centre and chord into two right triangles:
// half the chord is r·sin, the height r·cos. Radius 2 and 90° give a base of about 2.828 and a
// height of about 1.414 before rounding.
ArcMeasures CAreaArcCenter::Measure(const CCalcContext& context, const CGSElementMemo* memo)
{
    double radius = 0.0;
    double angle = 0.0;
    // An object that cannot be read measures 0: its values stay 0.
    static_cast<void>(GetParam(&radius, &angle, memo));
    const CRoundTypeItem* rule = context.AngleRule();
    const double half = angle * kPi / 180 * 0.5;
    const double s = std::sin(half) * radius;
    ArcMeasures arc;
    arc.radius = context.RoundLength(radius);
    // The whole chord is rounded once; doubling a rounded half would double its rounding error.
    arc.base = context.RoundLength(s + s);
    arc.height = context.RoundLength(std::cos(half) * radius);
    arc.angle = CAngleValue(rule, angle);
    // Records whether a rule was found, so that the area and the equation can give up without
    // looking it up again.
    arc.angleRule = rule != nullptr;
    return arc;
}

CAngleValue CAreaArcCenter::GetAngle(CSumetraParam* param) { return Measure(param->GetCalcContext()).angle; }
long long CAreaArcCenter::GetRadius(CSumetraParam* param) { return Measure(param->GetCalcContext()).radius; }
long long CAreaArcCenter::GetBaseLength(CSumetraParam* param) { return Measure(param->GetCalcContext()).base; }
long long CAreaArcCenter::GetHeight(CSumetraParam* param) { return Measure(param->GetCalcContext()).height; }

long long CAreaArcCenter::GetOrgArea(CSumetraParam* param) { return ComputeOrgArea(param->GetCalcContext()); }

// Works on the rounded measures, not the exact ones, so the area agrees with the lengths shown.
// With radius 100, base 141, height 71, 90° and pi as 314/100, the sector is 7850 and the triangle
// 5005.5, which leaves 2844.5 for FigureArea.
long long CAreaArcCenter::ComputeOrgArea(const CCalcContext& context)
{
    const CPaiTable* pai = context.Pai();
    const ArcMeasures arc = Measure(context);
    if (pai == nullptr || !arc.angleRule) return 0;
    const double r = static_cast<double>(arc.radius);
    // The angle is a scaled integer, hence the division by its scale: 9000 at scale 100 means 90°.
    // The factors become double before they are multiplied, so the squared radius cannot overflow
    // an integer.
    const double sector = static_cast<double>(arc.angle.value) *
                          (static_cast<double>(pai->numerator) * (r * r) / static_cast<double>(pai->denominator)) /
                          static_cast<double>(arc.angle.scale) / 360.0;
    // Beyond 180° the height is negative and the triangle is added.
    return FigureArea(static_cast<double>(arc.height) * static_cast<double>(arc.base) * -0.5 + sector);
}

GS::UniString CAreaArcCenter::GetEquation(CSumetraParam* param, bool force, double limit)
{
    const CCalcContext context = param->GetCalcContext();
    const CPaiTable* pai = context.Pai();
    // The same rounded measures as in ComputeOrgArea, so the printed terms match the computed
    // area.
    const ArcMeasures arc = Measure(context);
    if (pai == nullptr || !arc.angleRule) return GS::UniString();
    std::vector<GS::UniString> terms = ArcSegmentTerms(context, arc, *pai, false);
    return CArea1Object::GetEquation(param, force, terms, FormulaLimit(limit));
}

bool CAreaArcCenter::CheckStringParameter(CSumetraParam* param)
{
    const CCalcContext context = param->GetCalcContext();
    return FigureTextsStale(m_object.head.guid, [&](const CGSElementMemo& memo) {
        // Measures through the memo handed in by FigureTextsStale, so the expected texts come from
        // the same parameters that are being checked.
        return ArcSegmentTexts(context, Measure(context, &memo));
    });
}

CKivAreaCoord2D CAreaArcCenter::GetCoord()
{
    double radius = 0.0;
    double angle = 0.0;
    // Works from m_object as last read, without the refresh that ChangeParam does.
    if (GetParam(&radius, &angle) != NoError) return CKivAreaCoord2D();
    return ArcPoints(m_object, radius, angle);
}

void CAreaArcCenter::Serialize(CSumetraUserDataCore& ud)
{
    // The common record comes first in the stream, so it has to be read before the tail.
    CArea1Object::Serialize(ud);
    ReadLegacyTail(ud, 2);
}

int CAreaArcCenter::CopyObject(CSumetraParam* param, short floor) { return CopyFigure(param, floor, *this); }
