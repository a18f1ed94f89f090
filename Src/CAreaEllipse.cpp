/*
 * Places an ellipse as one library object, rewrites its parameters and measures it. Three picked
 * points become two radii and an angle; creation and both ChangeParam overloads then end in the
 * same SetParam, which writes the parameters. The radii are not kept in the class: area, equation
 * and texts read them back from the placed object through Radii, so they follow what the object
 * holds at the time of the call.
 */
#include "CAreaEllipse.h"

#include <cmath>

#include "AreaFigureCommon.h"
#include "CAttributeCommonParam.h"
#include "CSumetraParam.h"
#include "KivCommon.h"

CAreaEllipse::CAreaEllipse(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark,
                           CItemType2Table::ITEMTYPE style, int itemNo)
    : CArea1Object(param, TYPE_ELLIPSE, code, mark, style, itemNo)
{
    m_crMarks.resize(7);
}

// The Y radius is the cross product of the X axis's unit vector with the line from the centre to
// point 2, so point 2 need not be the vertex itself. With centre (0, 0), point 1 (3, 4) and point
// 2 (0, 5), the X radius is 5, cos 0.6, sin 0.8, the Y radius |5 × 0.6 - 0 × 0.8| = 3 and the
// angle about 0.927 rad. At least three points must be passed, as Create makes sure.
bool CAreaEllipse::GetEllipseParameter(const CKivAreaCoord2D& points, double* radiusX, double* radiusY, double* angle)
{
    const CKivCoord2D& c = points[0];
    const CKivCoord2D& x = points[1];
    const CKivCoord2D& y = points[2];
    *radiusX = length_2point(c, x);
    double cos = 0.0;
    double sin = 0.0;
    CalcCosSin(c, x, &cos, &sin, nullptr);
    *radiusY = std::fabs((y.y - c.y) * cos - (y.x - c.x) * sin);
    *angle = std::atan2(x.y - c.y, x.x - c.x);
    return true;
}

int CAreaEllipse::Create(CSumetraParam* param, CKivAreaCoord2D points, short floor)
{
    if (param == nullptr || points.size() != 3) return APIERR_BADPARS;
    double radiusX = 0.0;
    double radiusY = 0.0;
    double angle = 0.0;
    GetEllipseParameter(points, &radiusX, &radiusY, &angle);
    // Zero, NaN and infinite values end here, before anything is placed. Only the X radius must be
    // positive, because it alone gives the axis its direction.
    if (!(radiusX > 0.0) || !std::isfinite(radiusX) || !std::isfinite(radiusY) || !std::isfinite(angle))
        return APIERR_CANCEL;
    return CreateObject(param, floor, param->GetLayer(), points[0], radiusX, radiusY, angle);
}

int CAreaEllipse::CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D centre, double radiusX,
                               double radiusY, double angle)
{
    const FigurePlacement placement{u"OrvekSoftwareAreaEllipse", floor, layer, centre, angle, std::make_pair(1.0, 1.0),
                                    false};
    // keepLayout is false here, so a new object gets its full layout along with pens, radii and
    // symbol texts.
    return PlaceFigure(param, *this, placement, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        return SetParam(param, owner, params, false, radiusX, radiusY);
    });
}

int CAreaEllipse::SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                           bool keepLayout, double radiusX, double radiusY)
{
    return WriteInParamList(owner, params, [&] { return SetParam(param, keepLayout, radiusX, radiusY); });
}

int CAreaEllipse::SetParam(CSumetraParam* param, bool keepLayout, double radiusX, double radiusY)
{
    const CAttributeCommonParam attr = *param->m_env.m_common.Search(m_mark, m_style);
    const int colour = GetColor(param);
    CAreaEllipseAttr& t = param->m_env.m_ellipse;
    FigureParamWriter w;
    // With keepLayout the object's own text positions stay as they are. Otherwise two offsets are
    // derived from dimSize, 1.5 and -1.5 for a size of 3, and they remain in param's ellipse
    // record after the call, replacing what it held.
    if (!keepLayout) {
        t.sizeRxY = 0.5 * attr.dimSize;
        t.sizeRyX = -0.5 * attr.dimSize;
        w.Switch("area_fan_disp", t.fanDisp)
            .Integer("area_fan_line", t.fanLine)
            .Number("area_symbol_x", t.symbolX)
            .Number("area_symbol_y", t.symbolY)
            .Number("size_rx_x", t.sizeRxX)
            .Number("size_rx_y", t.sizeRxY)
            .Number("size_ry_x", t.sizeRyX)
            .Number("size_ry_y", t.sizeRyY)
            .CommonLayout(attr, param->m_env.m_noFillPens);
    }
    // Written in both cases, since these values follow the figure's data and not its layout.
    w.Integer("area_fan_pen", FigurePen(colour, t.fanPen))
        .CommonPens(attr, colour)
        .Number("ArcRadiusX", radiusX)
        .Number("ArcRadiusY", radiusY)
        .Text("area_symbol_str", GetItemNoStr(param))
        .Text("area_symbol_fig", GetMarkStr(param));
    // The texts of the radii the placed object holds (of 0 while it is being placed).
    if (w.Result() == NoError) {
        // Radii reads the object, not the arguments, just as CheckStringParameter does when it
        // compares these texts.
        const CCalcContext context = param->GetCalcContext();
        const auto [x, y] = Radii(context);
        w.Text("radiusX_S", context.LengthStrCad(x)).Text("radiusY_S", context.LengthStrCad(y));
    }
    return w.Result();
}

int CAreaEllipse::ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D centre, double radiusX,
                              double radiusY, double angle)
{
    return ChangeFigure(*this, {centre, angle, std::nullopt, std::nullopt},
                        [&] { return SetParam(param, keepLayout, radiusX, radiusY); });
}

// The refresh must come first: the position and angle passed on below are taken from m_object. An
// error in either read returns before anything is written.
int CAreaEllipse::ChangeParam(CSumetraParam* param, bool keepLayout)
{
    if (const int err = RefreshFigureObject(*this)) return err;
    double radiusX = 0.0;
    double radiusY = 0.0;
    if (const int err = GetParam(&radiusX, &radiusY)) return err;
    return ChangeParam(param, keepLayout, CKivCoord2D(m_object.pos.x, m_object.pos.y), radiusX, radiusY,
                       m_object.angle);
}

int CAreaEllipse::GetParam(double* radiusX, double* radiusY, const CGSElementMemo* memo)
{
    return ReadFigureNumbers(m_object.head.guid, {{"ArcRadiusX", radiusX}, {"ArcRadiusY", radiusY}}, memo);
}

// The rounded radii count in units of 1e-4 m, which is why their product is an area in 1e-8 m².
std::pair<long long, long long> CAreaEllipse::Radii(const CCalcContext& context, const CGSElementMemo* memo)
{
    double radiusX = 0.0;
    double radiusY = 0.0;
    // An object that cannot be read measures 0: its radii stay 0.
    static_cast<void>(GetParam(&radiusX, &radiusY, memo));
    return {context.RoundLength(radiusX), context.RoundLength(radiusY)};
}

// Each getter reads the object anew; code that needs both radii calls Radii once instead.
long long CAreaEllipse::GetRadiusX(CSumetraParam* param) { return Radii(param->GetCalcContext()).first; }
long long CAreaEllipse::GetRadiusY(CSumetraParam* param) { return Radii(param->GetCalcContext()).second; }

long long CAreaEllipse::GetOrgArea(CSumetraParam* param) { return ComputeOrgArea(param->GetCalcContext()); }

long long CAreaEllipse::ComputeOrgArea(const CCalcContext& context)
{
    const CPaiTable* pai = context.Pai();
    if (pai == nullptr) return 0;
    const auto [x, y] = Radii(context);
    // Radii of 2 m and 1 m are 20000 and 10000; with a pi row of 314 / 100 the result is
    // 628000000, or 6.28 m². Each factor becomes a double before the product, which could
    // otherwise overflow a long long.
    return FigureArea(static_cast<double>(y) * static_cast<double>(x) * static_cast<double>(pai->numerator) /
                      static_cast<double>(pai->denominator));
}

GS::UniString CAreaEllipse::GetEquation(CSumetraParam* param, bool force, double limit)
{
    const CCalcContext context = param->GetCalcContext();
    const CPaiTable* pai = context.Pai();
    if (pai == nullptr) return GS::UniString();
    const auto [x, y] = Radii(context);
    std::vector<GS::UniString> terms = {context.LengthStrList(x), GS::UniString(u"×") + context.LengthStrList(y),
                                        GS::UniString(u"×") + pai->GetStr()};
    return CArea1Object::GetEquation(param, force, terms, FormulaLimit(limit));
}

bool CAreaEllipse::CheckStringParameter(CSumetraParam* param)
{
    const CCalcContext context = param->GetCalcContext();
    // Names and formatting must match what SetParam writes, or an unchanged object would count as
    // stale.
    return FigureTextsStale(m_object.head.guid, [&](const CGSElementMemo& memo) -> FigureTexts {
        const auto [x, y] = Radii(context, &memo);
        return {{"radiusX_S", context.LengthStrCad(x)}, {"radiusY_S", context.LengthStrCad(y)}};
    });
}

void CAreaEllipse::Serialize(CSumetraUserDataCore& ud)
{
    // The base record must be read first, because the dropped doubles follow it.
    CArea1Object::Serialize(ud);
    ReadLegacyTail(ud, 2);
}

int CAreaEllipse::CopyObject(CSumetraParam* param, short floor) { return CopyFigure(param, floor, *this); }
