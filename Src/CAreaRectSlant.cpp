/*
 * Handles a rectangle standing at any angle: four points become an origin, two side lengths and a
 * direction, with which a library object is placed. After that the figure is described by
 * m_object, whose xRatio and yRatio are the sides and whose pos and angle are the placement;
 * corners, rounded lengths, area and formula are derived from it on demand. SetParam writes the
 * object's parameters, and CheckStringParameter tells whether its length texts are out of date.
 */
#include "CAreaRectSlant.h"

#include <cmath>

#include "AreaFigureCommon.h"
#include "CAffine.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"
#include "KivCommon.h"

CAreaRectSlant::CAreaRectSlant(CSumetraParam* param, int code, CItemType1Table::ITEMTYPE mark,
                               CItemType2Table::ITEMTYPE style, int itemNo)
    : CArea1Object(param, TYPE_RECTSLANT, code, mark, style, itemNo)
{
    // One mark, because the formula built by GetEquation has two terms and so one gap between
    // them.
    m_crMarks.resize(1);
}

// Side a and the direction run from point 0 to point 1, side b from point 0 to point 3; point 2 is
// not read, so the points must already form a rectangle. For (0, 0), (3, 4), (-5, 10), (-8, 6) a
// is 5, b is 10 and the angle about 0.927 radians.
bool CAreaRectSlant::GetRectSlantParameter(const CKivAreaCoord2D& points, double* a, double* b, double* angle)
{
    double c = 0.0;
    double s = 0.0;
    CalcCosSin(points[0], points[1], &c, &s, nullptr);
    *angle = std::atan2(s, c);
    *a = length_2point(points[0], points[1]);
    *b = length_2point(points[0], points[3]);
    return true;
}

int CAreaRectSlant::Create(CSumetraParam* param, CKivAreaCoord2D points, short floor)
{
    if (param == nullptr || points.size() != 4) return APIERR_BADPARS;
    double a = 0.0;
    double b = 0.0;
    double angle = 0.0;
    GetRectSlantParameter(points, &a, &b, &angle);
    // A first side of no length has no direction.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(angle)) return APIERR_CANCEL;
    return CreateObject(param, floor, param->GetLayer(), points[0], a, b, angle);
}

int CAreaRectSlant::CreateObject(CSumetraParam* param, short floor, short layer, CKivCoord2D origin, double a, double b,
                                 double angle)
{
    const FigurePlacement placement{u"OrvekSoftwareAreaRect", floor, layer, origin, angle, std::make_pair(a, b)};
    return PlaceFigure(param, *this, placement, [&](API_ParamOwnerType& owner, API_GetParamsType& params) {
        return SetParam(param, owner, params, false, a, b);
    });
}

int CAreaRectSlant::SetParam(CSumetraParam* param, API_ParamOwnerType& owner, API_GetParamsType& params,
                             bool keepLayout, double a, double b)
{
    return WriteInParamList(owner, params, [&] { return SetParam(param, keepLayout, a, b); });
}

int CAreaRectSlant::SetParam(CSumetraParam* param, bool keepLayout, double a, double b)
{
    const CAttributeCommonParam attr = *param->m_env.m_common.Search(m_mark, m_style);
    const int colour = GetColor(param);
    // Taken by reference, so the four offsets set below stay in the project's rectangle settings
    // after the call.
    CAreaRectAttr& t = param->m_env.m_rect;
    const CCalcContext context = param->GetCalcContext();
    FigureParamWriter w;
    if (!keepLayout) {
        // The offsets are half the dimension size, with opposite signs on opposite sides: a
        // dimSize of 4 gives 2 for sizeBY and sizeLX, and -2 for sizeTY and sizeRX.
        t.sizeBY = 0.5 * attr.dimSize;
        t.sizeTY = -0.5 * attr.dimSize;
        t.sizeLX = 0.5 * attr.dimSize;
        t.sizeRX = -0.5 * attr.dimSize;
        w.Text("area_in_type", t.inForm)
            .Integer("area_in_line", t.inLine)
            .Switch("area_size_f_t", t.sizeFT)
            .Switch("area_size_f_b", t.sizeFB)
            .Switch("area_size_f_l", t.sizeFL)
            .Switch("area_size_f_r", t.sizeFR)
            .Number("size_t_x", t.sizeTX)
            .Number("size_t_y", t.sizeTY)
            .Number("size_b_x", t.sizeBX)
            .Number("size_b_y", t.sizeBY)
            .Number("size_l_x", t.sizeLX)
            .Number("size_l_y", t.sizeLY)
            .Number("size_r_x", t.sizeRX)
            .Number("size_r_y", t.sizeRY)
            .Number("area_symbol_x", t.symbolX)
            .Number("area_symbol_y", t.symbolY)
            .CommonLayout(attr, param->m_env.m_noFillPens);
    }
    // Written even when the layout is kept. The texts x_S and y_S come from m_object through
    // GetLength and GetHeight, not from a and b, so m_object must already hold the new sides.
    w.Integer("area_in_pen", FigurePen(colour, t.inPen))
        .CommonPens(attr, colour)
        .Number("A", a)
        .Number("B", b)
        .Text("area_symbol_fig", GetMarkStr(param))
        .Text("area_symbol_str", GetItemNoStr(param))
        .Text("x_S", context.LengthStrCad(GetLength(context)))
        .Text("y_S", context.LengthStrCad(GetHeight(context)));
    return w.Result();
}

int CAreaRectSlant::ChangeParam(CSumetraParam* param, bool keepLayout, CKivCoord2D origin, double a, double b,
                                double angle)
{
    return ChangeFigure(*this, {origin, angle, a, b}, [&] { return SetParam(param, keepLayout, a, b); });
}

int CAreaRectSlant::ChangeParam(CSumetraParam* param, bool keepLayout)
{
    // Comes first because the position, sides and angle passed on below are read from m_object; a
    // nonzero code ends the call before they are used.
    if (const int err = RefreshFigureObject(*this)) return err;
    return ChangeParam(param, keepLayout, CKivCoord2D(m_object.pos.x, m_object.pos.y), m_object.xRatio, m_object.yRatio,
                       m_object.angle);
}

CKivAreaCoord2D CAreaRectSlant::GetCoord() const
{
    CAffine map;
    map.Init();
    // The turn comes before the move, or the position would swing round the origin too. With sides
    // 4 and 2, a quarter turn and position (10, 5), the corners are (10, 5), (10, 9), (8, 9) and
    // (8, 5).
    map.Rotate(m_object.angle);
    map.Trans(m_object.pos.x, m_object.pos.y);
    const double a = m_object.xRatio;
    const double b = m_object.yRatio;
    CKivAreaCoord2D corners;
    for (const CKivCoord2D& corner : {CKivCoord2D(0.0, 0.0), CKivCoord2D(a, 0.0), CKivCoord2D(a, b), CKivCoord2D(0.0, b)}) {
        corners.push_back(map.Conv(corner));
    }
    return corners;
}

long long CAreaRectSlant::GetLength(CSumetraParam* param) { return GetLength(param->GetCalcContext()); }
long long CAreaRectSlant::GetLength(const CCalcContext& context) { return context.RoundLength(m_object.xRatio); }

long long CAreaRectSlant::GetHeight(CSumetraParam* param) { return GetHeight(param->GetCalcContext()); }
long long CAreaRectSlant::GetHeight(const CCalcContext& context) { return context.RoundLength(m_object.yRatio); }

long long CAreaRectSlant::GetOrgArea(CSumetraParam* param) { return ComputeOrgArea(param->GetCalcContext()); }

long long CAreaRectSlant::ComputeOrgArea(const CCalcContext& context)
{
    // The sides are rounded before they are multiplied, so the area agrees with the factors shown
    // in the formula: rounded sides of 2500 and 1200 give 3000000.
    return GetLength(context) * GetHeight(context);
}

GS::UniString CAreaRectSlant::GetEquation(CSumetraParam* param, bool force, double limit)
{
    const CCalcContext context = param->GetCalcContext();
    std::vector<GS::UniString> terms = {context.LengthStrList(GetLength(context)),
                                        GS::UniString(u"×") + context.LengthStrList(GetHeight(context))};
    return CArea1Object::GetEquation(param, force, terms, FormulaLimit(limit));
}

bool CAreaRectSlant::CheckStringParameter(CSumetraParam* param)
{
    const CCalcContext context = param->GetCalcContext();
    int err = NoError;
    // The texts must be built just as SetParam builds x_S and y_S, or a figure that is up to date
    // would be reported as stale.
    const bool stale = FigureTextsStale(m_object.head.guid,
                                        [&](const CGSElementMemo&) -> FigureTexts {
                                            return {{"x_S", context.LengthStrCad(GetLength(context))},
                                                    {"y_S", context.LengthStrCad(GetHeight(context))}};
                                        },
                                        &err);
    // A failure is only reported; the caller still gets the value that FigureTextsStale returned.
    if (err != NoError) GSWriteReport(GSErrorText(err));
    return stale;
}

int CAreaRectSlant::CopyObject(CSumetraParam* param, short floor) { return CopyFigure(param, floor, *this); }
