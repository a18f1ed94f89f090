/*
 * Builds the formula terms and dimension texts of arc figures, writes their display parameters,
 * and turns a placed object's radius and angle into the three points of its arc. Angles change
 * unit on the way: the object's parameter is in radians, ReadArcRadiusAndAngle hands out degrees,
 * and ArcPoints takes degrees again. The parameter functions return the writer they were given, so
 * calls can be chained and its first error carries through to the end.
 */
#include "AreaArcFigure.h"

#include <cmath>
#include <numbers>

#include "CArea1Object.h"
#include "CAttributeCommonParam.h"
#include "CSumetraParam.h"

std::vector<GS::UniString> ArcSectorTerms(const CCalcContext& context, long long radius, const CAngleValue& angle,
                                          const CPaiTable& pai)
{
    const GS::UniString r = context.LengthStrList(radius);
    return {r, GS::UniString(u"×") + r, GS::UniString(u"×") + pai.GetStr(), GS::UniString(u"×") + angle.GetStr(),
            GS::UniString(u"÷360")};
}

std::vector<GS::UniString> ArcSegmentTerms(const CCalcContext& context, const ArcMeasures& arc, const CPaiTable& pai,
                                           bool plus)
{
    // The five sector terms come first, then three for the triangle between chord and centre. No
    // brackets are needed, since × and ÷ bind before ＋ and －. Geometrically the triangle is added
    // when the central angle exceeds 180 degrees and subtracted below that; the caller makes the
    // choice through plus.
    std::vector<GS::UniString> terms = ArcSectorTerms(context, arc.radius, arc.angle, pai);
    terms.push_back(GS::UniString(plus ? u"＋" : u"－") + context.LengthStrList(arc.base));
    terms.push_back(GS::UniString(u"×") + context.LengthStrList(arc.height));
    terms.push_back(GS::UniString(u"÷2"));
    return terms;
}

FigureParamWriter& ArcSegmentLayoutAndPens(FigureParamWriter& w, CSumetraParam* param, CArea1Object& figure,
                                           bool keepLayout)
{
    const CAttributeCommonParam attr = *param->m_env.m_common.Search(figure.m_mark, figure.m_style);
    const int colour = figure.GetColor(param);
    CAreaArcAttr& t = param->m_env.m_arc;
    if (!keepLayout) {
        // t refers to the settings inside param, so these offsets stay changed there after the
        // call. They must be set before the chain below writes them: a text size of 3 gives 1.5,
        // 1.5 and -1.5.
        t.sizeBY = 0.5 * attr.dimSize;
        t.sizeRY = 0.5 * attr.dimSize;
        t.sizePX = -0.5 * attr.dimSize;
        w.Switch("area_fan_disp", t.fanDisp)
            .Integer("area_fan_line", t.fanLine)
            .Switch("area_perline_disp", t.perlineDisp)
            .Integer("area_perline_line", t.perlineLine)
            .Switch("area_angle_disp", t.angleDisp)
            .Integer("area_angle_line", t.angleLine)
            .Number("area_symbol_x", t.symbolX)
            .Number("area_symbol_y", t.symbolY)
            .Number("size_b_x", t.sizeBX)
            .Number("size_b_y", t.sizeBY)
            .Number("size_r_x", t.sizeRX)
            .Number("size_r_y", t.sizeRY)
            .Number("size_a_x", t.sizeAX)
            .Number("size_a_y", t.sizeAY)
            .Number("size_p_x", t.sizePX)
            .Number("size_p_y", t.sizePY)
            .CommonLayout(attr, param->m_env.m_noFillPens);
    }
    return w.Integer("area_fan_pen", FigurePen(colour, t.fanPen))
        .Integer("area_perline_pen", FigurePen(colour, t.perlinePen))
        .Integer("area_angle_pen", FigurePen(colour, t.anglePen))
        .CommonPens(attr, colour);
}

std::vector<std::pair<const char*, GS::UniString>> ArcSegmentTexts(const CCalcContext& context,
                                                                   const ArcMeasures& arc)
{
    // Without an angle rule the angle entry stays in the list with an empty text, so WriteTexts
    // blanks that parameter instead of leaving an earlier text on the object.
    return {{"base_S", context.LengthStrCad(arc.base)},
            {"radius_S", context.LengthStrCad(arc.radius)},
            {"arcAngle_S", arc.angleRule ? arc.angle.GetStr() : GS::UniString()},
            {"height_S", context.LengthStrCad(arc.height)}};
}

FigureParamWriter& WriteTexts(FigureParamWriter& w, const std::vector<std::pair<const char*, GS::UniString>>& texts)
{
    for (const auto& [name, text] : texts) w.Text(name, text);
    return w;
}

double ArcDegreesOf(double radians) { return radians * 180.0 / std::numbers::pi; }

int ReadArcRadiusAndAngle(const API_Guid& guid, double* radius, double* angle, const CGSElementMemo* memo)
{
    // A missing angle leaves the caller's value.
    double radians = std::nan("");
    // The radius goes straight into the caller's variable; the angle needs converting, so it
    // passes through a local whose NaN means "not found". A failed read also leaves it NaN.
    const int err = ReadFigureNumbers(guid, {{"ArcRadius", radius}, {"ArcAngle", &radians}}, memo);
    if (!std::isnan(radians)) *angle = ArcDegreesOf(radians);
    return err;
}

CKivAreaCoord2D ArcPoints(const API_ObjectType& object, double radius, double angle)
{
    const CKivCoord2D c(object.pos.x, object.pos.y);
    const double a = object.angle;
    constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
    // Only the given angle is in degrees; the object's own direction is already in radians. With
    // centre (0, 0), radius 2, direction 0 and angle 90 the points are (0, 0), (2, 0) and (0, 2),
    // a positive angle turning anticlockwise.
    const double t = angle * kRadiansPerDegree;
    CKivAreaCoord2D points;
    points.push_back(c);
    points.emplace_back(c.x + radius * std::cos(a), c.y + radius * std::sin(a));
    points.emplace_back(c.x + radius * std::cos(a + t), c.y + radius * std::sin(a + t));
    return points;
}
