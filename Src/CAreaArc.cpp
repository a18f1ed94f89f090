/*
 * Places, changes and measures a circular sector whose radius and sweep are read from the placed
 * object whenever they are needed. Writing runs from Create or ChangeParam down to the innermost
 * SetParam, which fills the object's parameters. Reading runs through GetParam into Measure, which
 * rounds the radius and turns the sweep into an angle value. Area, formula and stored texts take
 * their numbers from Measure, so they agree with one another.
 */
#include "CAreaArc.h"

#include <cmath>

#include "CAreaArcCenter.h"
#include "CAttributeCommonParam.h"
#include "CSumetraParam.h"

CAreaArc::CAreaArc(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                   int itemNo)
    : CArea1Object(param, TYPE_ARC, code, mark, style, itemNo)
{
    // The formula has five terms, r, r, pi, the sweep and 360, which leaves four places for a
    // break between them.
    m_crMarks.resize(4);
}

bool CAreaArc::GetArcCenterParameter(const CKivAreaCoord2D& points, double* angle, double* radius, double* sweep)
{
    CAreaArcCenter::GetArcCenterParameter(points, angle, radius, sweep);
    return true;
}

int CAreaArc::Create(CSumetraParam* param, CKivAreaCoord2D points, short floor)
{
    if (param == nullptr || points.size() != 3) return APIERR_BADPARS;
    double angle = 0.0;
    double radius = 0.0;
    double sweep = 0.0;
    GetArcCenterParameter(points, &angle, &radius, &sweep);
    // The negated comparison also catches NaN, which radius <= 0.0 would let through. A start
    // point at the centre gives radius 0 and ends here, before anything is placed.
    if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(sweep) || !std::isfinite(angle))
        return APIERR_CANCEL;
    return CreateObject(param, floor, param->GetLayer(), points[0], angle, radius, sweep);
}

int CAreaArc::CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D centre, double angle,
                           double radius, double sweep)
{
    const FigurePlacement placement{u"OrvekSoftwareAreaArc", floor, layer, centre, angle, std::nullopt, true};
    return PlaceFigure(param, *this, placement, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        return SetParam(param, owner, params, false, radius, sweep);
    });
}

int CAreaArc::SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params, bool keepLayout,
                       double radius, double sweep)
{
    return WriteInParamList(owner, params, [&] { return SetParam(param, keepLayout, radius, sweep); });
}

int CAreaArc::SetParam(CSumetraParam* param, bool keepLayout, double radius, double sweep)
{
    const CAttributeCommonParam attr = *param->m_env.m_common.Search(m_mark, m_style);
    const int colour = GetColor(param);
    CAreaArcAttr& t = param->m_env.m_arc;
    FigureParamWriter w;
    // Layout already adjusted on a placed object survives when keepLayout is set; pens, measures
    // and texts below are written either way.
    if (!keepLayout) {
        // t refers to the shared settings, so this changes them beyond the present figure. The
        // value is half of dimSize: 3 gives 1.5.
        t.sizeRY = 0.5 * attr.dimSize;
        w.Switch("area_fan_disp", t.fanDisp)
            .Switch("area_angle_disp", t.angleDisp)
            .Integer("area_angle_line", t.angleLine)
            .Number("area_symbol_x", t.symbolX)
            .Number("area_symbol_y", t.symbolY)
            .Number("size_r_x", t.sizeRX)
            .Number("size_r_y", t.sizeRY)
            .Number("size_a_x", t.sizeAX)
            .Number("size_a_y", t.sizeAY)
            .CommonLayout(attr, param->m_env.m_noFillPens);
    }
    w.Integer("area_angle_pen", FigurePen(colour, t.anglePen))
        .CommonPens(attr, colour)
        .Number("ArcRadius", radius)
        .Number("ArcAngle", sweep)
        .Text("area_symbol_str", GetItemNoStr(param))
        .Text("area_symbol_fig", GetMarkStr(param));
    // The texts of the values the placed object holds (of 0 while it is being placed).
    if (w.Result() == NoError) {
        const CCalcContext context = param->GetCalcContext();
        const ArcMeasures arc = Measure(context);
        w.Text("radius_S", context.LengthStrCad(arc.radius))
            .Text("arcAngle_S", arc.angleRule ? arc.angle.GetStr() : GS::UniString());
    }
    return w.Result();
}

int CAreaArc::ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D centre, double angle, double radius,
                          double sweep)
{
    return ChangeFigure(*this, {centre, angle, std::nullopt, std::nullopt},
                        [&] { return SetParam(param, keepLayout, radius, sweep); });
}

int CAreaArc::ChangeParam(CSumetraParam* param, bool keepLayout)
{
    // The refresh has to come first: position and rotation are taken from m_object below, and
    // stale ones would move the figure back to where it stood before.
    if (const int err = RefreshFigureObject(*this)) return err;
    double radius = 0.0;
    double sweep = 0.0;
    if (const int err = GetParam(&radius, &sweep)) return err;
    return ChangeParam(param, keepLayout, CKivCoord2D(m_object.pos.x, m_object.pos.y), m_object.angle, radius, sweep);
}

int CAreaArc::GetParam(double* radius, double* sweep, const CGSElementMemo* memo)
{
    return ReadArcRadiusAndAngle(m_object.head.guid, radius, sweep, memo);
}

ArcMeasures CAreaArc::Measure(const CCalcContext& context, const CGSElementMemo* memo)
{
    double radius = 0.0;
    double sweep = 0.0;
    // An object that cannot be read measures 0: its values stay 0.
    static_cast<void>(GetParam(&radius, &sweep, memo));
    const CRoundTypeItem* rule = context.AngleRule();
    ArcMeasures arc;
    arc.radius = context.RoundLength(radius);
    arc.angle = CAngleValue(rule, sweep);
    arc.angleRule = rule != nullptr;
    return arc;
}

long long CAreaArc::GetRadius(CSumetraParam* param) { return Measure(param->GetCalcContext()).radius; }
CAngleValue CAreaArc::GetAngle(CSumetraParam* param) { return Measure(param->GetCalcContext()).angle; }

long long CAreaArc::GetOrgArea(CSumetraParam* param) { return ComputeOrgArea(param->GetCalcContext()); }

long long CAreaArc::ComputeOrgArea(const CCalcContext& context)
{
    const CPaiTable* pai = context.Pai();
    const ArcMeasures arc = Measure(context);
    if (pai == nullptr || !arc.angleRule) return 0;
    const double r = static_cast<double>(arc.radius);
    // Doubles keep the squared radius times the numerator from overflowing an integer. Radius
    // 20000, pi as 314/100 and an angle of 9000 at scale 100 give disc 1,256,000,000, and a
    // quarter of it, 314,000,000, goes to FigureArea.
    const double disc = r * r * static_cast<double>(pai->numerator) / static_cast<double>(pai->denominator);
    return FigureArea(static_cast<double>(arc.angle.value) * disc / static_cast<double>(arc.angle.scale) / 360.0);
}

GS::UniString CAreaArc::GetEquation(CSumetraParam* param, bool force, double limit)
{
    const CCalcContext context = param->GetCalcContext();
    const CPaiTable* pai = context.Pai();
    const ArcMeasures arc = Measure(context);
    if (pai == nullptr || !arc.angleRule) return GS::UniString();
    std::vector<GS::UniString> terms = ArcSectorTerms(context, arc.radius, arc.angle, *pai);
    return CArea1Object::GetEquation(param, force, terms, FormulaLimit(limit));
}

bool CAreaArc::CheckStringParameter(CSumetraParam* param)
{
    const CCalcContext context = param->GetCalcContext();
    // The names and texts must match those SetParam writes, or an up-to-date object would be
    // reported as stale. The return type is spelled out because a lambda cannot deduce one from a
    // braced list.
    return FigureTextsStale(m_object.head.guid, [&](const CGSElementMemo& memo) -> FigureTexts {
        const ArcMeasures arc = Measure(context, &memo);
        return {{"radius_S", context.LengthStrCad(arc.radius)},
                {"arcAngle_S", arc.angleRule ? arc.angle.GetStr() : GS::UniString()}};
    });
}

CKivAreaCoord2D CAreaArc::GetCoord()
{
    double radius = 0.0;
    double sweep = 0.0;
    // Unlike Measure, which goes on with zeros, a failed read gives no points here, so the caller
    // can tell it from a sector of radius 0.
    if (GetParam(&radius, &sweep) != NoError) return CKivAreaCoord2D();
    return ArcPoints(m_object, radius, sweep);
}

void CAreaArc::Serialize(CSumetraUserDataCore& ud)
{
    // The common record comes first in the stream; the older values behind it can be dropped only
    // once it has been read.
    CArea1Object::Serialize(ud);
    ReadLegacyTail(ud, 2);
}

int CAreaArc::CopyObject(CSumetraParam* param, short floor) { return CopyFigure(param, floor, *this); }
