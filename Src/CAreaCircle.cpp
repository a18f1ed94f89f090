/*
 * Places, rewrites and measures a circle as a library object held by its centre and radius. Create
 * derives the radius from two plan points, and CreateObject places the object and fills its
 * parameters through SetParam. Later calls read the radius back from the object and round it, and
 * the radius text, the equation and the area all start from that rounded value.
 */
#include "CAreaCircle.h"

#include <cmath>

#include "AreaFigureCommon.h"
#include "CSumetraParam.h"
#include "KivCommon.h"

CAreaCircle::CAreaCircle(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark,
                         CItemType2Table::ITEMTYPE style, int itemNo)
    : CArea1Object(param, TYPE_CIRCLE, code, mark, style, itemNo)
{
    m_crMarks.resize(7);
}

// The radius is the distance from the centre, point 0, to point 1: (1, 1) and (4, 5) give 5. The
// result is true even for coinciding points, so the caller has to check the radius.
bool CAreaCircle::GetCircleParameter(const CKivAreaCoord2D& points, double* radius)
{
    *radius = length_2point(points[0], points[1]);
    return true;
}

int CAreaCircle::Create(CSumetraParam* param, CKivAreaCoord2D points, short floor)
{
    if (param == nullptr || points.size() != 2) return APIERR_BADPARS;
    double radius = 0.0;
    GetCircleParameter(points, &radius);
    // Two equal points give radius 0 and end here, before anything is placed. The negated
    // comparison also catches NaN, which a test for radius <= 0 would let through.
    if (!(radius > 0.0) || !std::isfinite(radius)) return APIERR_CANCEL;
    return CreateObject(param, floor, param->GetLayer(), points[0], radius);
}

int CAreaCircle::CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D centre, double radius)
{
    const FigurePlacement placement{u"OrvekSoftwareAreaCircle", floor, layer, centre, 0.0, std::nullopt, true};
    return PlaceFigure(param, *this, placement, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        // keepLayout is false, so a new object receives its layout settings as well as its pens
        // and values.
        return SetParam(param, owner, params, false, radius);
    });
}

int CAreaCircle::SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params, bool keepLayout,
                          double radius)
{
    return WriteInParamList(owner, params, [&] { return SetParam(param, keepLayout, radius); });
}

int CAreaCircle::SetParam(CSumetraParam* param, bool keepLayout, double radius)
{
    const CAttributeCommonParam attr = *param->m_env.m_common.Search(m_mark, m_style);
    const int colour = GetColor(param);
    CAreaCircleAttr& t = param->m_env.m_circle;
    FigureParamWriter w;
    // With keepLayout set, the symbol positions, sizes and fan settings in the object stay as they
    // are; pens, radius and texts further down are written in both cases.
    if (!keepLayout) {
        // t refers to the settings inside param, so this value stays there after the call. A
        // dimSize of 3 gives 1.5.
        t.sizeRY = 0.5 * attr.dimSize;
        w.Switch("area_fan_disp", t.fanDisp)
            .Integer("area_fan_line", t.fanLine)
            .Number("area_symbol_x", t.symbolX)
            .Number("area_symbol_y", t.symbolY)
            .Number("size_r_x", t.sizeRX)
            .Number("size_r_y", t.sizeRY)
            .CommonLayout(attr, param->m_env.m_noFillPens);
    }
    w.Integer("area_fan_pen", FigurePen(colour, t.fanPen))
        .CommonPens(attr, colour)
        .Number("ArcRadius", radius)
        .Text("area_symbol_str", GetItemNoStr(param))
        .Text("area_symbol_fig", GetMarkStr(param));
    // The text of the radius the placed object holds: of 0 while it is being placed.
    if (w.Result() == NoError) {
        // The radius is read back from the object, not taken from the argument, so the text states
        // what the object holds at this moment.
        const CCalcContext context = param->GetCalcContext();
        w.Text("radius_S", context.LengthStrCad(GetRadius(context)));
    }
    return w.Result();
}

int CAreaCircle::ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D centre, double radius)
{
    // Only the centre is handed over; a circle has no start direction to set.
    return ChangeFigure(*this, {centre, std::nullopt, std::nullopt, std::nullopt}, [&] { return SetParam(param, keepLayout, radius); });
}

int CAreaCircle::ChangeParam(CSumetraParam* param, bool keepLayout)
{
    // The centre is taken from m_object below, so it has to be current first. A failed refresh or
    // read returns before anything is written.
    if (const int err = RefreshFigureObject(*this)) return err;
    double radius = 0.0;
    if (const int err = GetParam(&radius)) return err;
    return ChangeParam(param, keepLayout, CKivCoord2D(m_object.pos.x, m_object.pos.y), radius);
}

int CAreaCircle::GetParam(double* radius, const CGSElementMemo* memo)
{
    return ReadFigureNumbers(m_object.head.guid, {{"ArcRadius", radius}}, memo);
}

long long CAreaCircle::GetRadius(CSumetraParam* param) { return GetRadius(param->GetCalcContext()); }

// With a memo the radius is read through it; the default of the callers without one is a read by
// the object's guid alone.
long long CAreaCircle::GetRadius(const CCalcContext& context, const CGSElementMemo* memo)
{
    double radius = 0.0;
    // An object that cannot be read measures 0: its radius stays 0.
    static_cast<void>(GetParam(&radius, memo));
    return context.RoundLength(radius);
}

long long CAreaCircle::GetOrgArea(CSumetraParam* param) { return ComputeOrgArea(param->GetCalcContext()); }

// Needs a pi row but no angle rule, unlike the arcs. The radius is rounded before it is squared:
// 100 with pi as 314/100 gives 314 × 10000 / 100 = 31400.
long long CAreaCircle::ComputeOrgArea(const CCalcContext& context)
{
    const CPaiTable* pai = context.Pai();
    if (pai == nullptr) return 0;
    const long long r = GetRadius(context);
    // Converted to double before multiplying, so a large radius cannot overflow the integer
    // product.
    const double area = static_cast<double>(pai->numerator) * (static_cast<double>(r) * static_cast<double>(r)) /
                        static_cast<double>(pai->denominator);
    return FigureArea(area);
}

GS::UniString CAreaCircle::GetEquation(CSumetraParam* param, bool force, double limit)
{
    const CCalcContext context = param->GetCalcContext();
    const CPaiTable* pai = context.Pai();
    if (pai == nullptr) return GS::UniString();
    const GS::UniString r = context.LengthStrList(GetRadius(context));
    // The terms read r, ×r, ×π and use the same rounded radius as ComputeOrgArea, so the printed
    // formula matches the area.
    std::vector<GS::UniString> terms = {r, GS::UniString(u"×") + r, GS::UniString(u"×") + pai->GetStr()};
    return CArea1Object::GetEquation(param, force, terms, FormulaLimit(limit));
}

bool CAreaCircle::CheckStringParameter(CSumetraParam* param)
{
    const CCalcContext context = param->GetCalcContext();
    return FigureTextsStale(m_object.head.guid, [&](const CGSElementMemo& memo) -> FigureTexts {
        // Reads the radius through the memo handed in, so the expected text comes from the same
        // parameters it is compared with.
        return {{"radius_S", context.LengthStrCad(GetRadius(context, &memo))}};
    });
}

void CAreaCircle::Serialize(CSumetraUserDataCore& ud)
{
    // The common record comes first in the stream, so it has to be read before the tail.
    CArea1Object::Serialize(ud);
    ReadLegacyTail(ud, 1);
}

int CAreaCircle::CopyObject(CSumetraParam* param, short floor) { return CopyFigure(param, floor, *this); }
