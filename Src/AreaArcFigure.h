#pragma once

#include <vector>

#include "AreaFigureCommon.h"
#include "CAngleValue.h"
#include "CKivAreaCoord2D.h"

class CArea1Object;
class CCalcContext;
class CGSElementMemo;
class CSumetraParam;

// What the arc figures (arc by three points, arc by centre, arc) share: their rounded values, the terms of their
// formulas and the display parameters of the arc settings.

// The rounded values of an arc segment read from its object: radius, chord (base) and the centre's distance from
// it (height) in tenths of a millimetre, and the central angle under the angle rule.
struct ArcMeasures {
    long long radius = 0;
    long long base = 0;
    long long height = 0;
    CAngleValue angle;
    // The current rounding set names an angle rule; without one the angle has no text.
    bool angleRule = true;
};

// The terms of a sector: L(r), "×" L(r), "×" the pi text, "×" the angle text, "÷360".
std::vector<GS::UniString> ArcSectorTerms(const CCalcContext& context, long long radius, const CAngleValue& angle,
                                          const CPaiTable& pai);
// The terms of a segment: the sector's, then "＋" L(b) when plus, else "－" L(b), "×" L(h), "÷2".
std::vector<GS::UniString> ArcSegmentTerms(const CCalcContext& context, const ArcMeasures& arc, const CPaiTable& pai,
                                           bool plus);

// The arc settings' part of an arc segment's parameters: with the layout rewritten (keepLayout off) the settings'
// base and radius text y offsets become half the text size d and the perpendicular text x offset -d/2, then the
// display switches, line types, offsets and the common layout; always the fan, perpendicular and angle pens and
// the common pens (the figure colour when it is 1 or more).
FigureParamWriter& ArcSegmentLayoutAndPens(FigureParamWriter& w, CSumetraParam* param, CArea1Object& figure,
                                           bool keepLayout);
// The dimension texts of an arc segment: "base_S", "radius_S", "arcAngle_S", "height_S".
std::vector<std::pair<const char*, GS::UniString>> ArcSegmentTexts(const CCalcContext& context,
                                                                   const ArcMeasures& arc);
// Writes the texts in their order.
FigureParamWriter& WriteTexts(FigureParamWriter& w, const std::vector<std::pair<const char*, GS::UniString>>& texts);

// Degrees of the angle parameters: the host keeps them in radians.
double ArcDegreesOf(double radians);

// "ArcRadius" and "ArcAngle" (in degrees) of a placed object; a missing one leaves its value. The error of the
// memo read.
[[nodiscard]] int ReadArcRadiusAndAngle(const API_Guid& guid, double* radius, double* angle,
                                        const CGSElementMemo* memo = nullptr);
// Centre, start and end of an arc whose object record holds the centre and the start direction.
CKivAreaCoord2D ArcPoints(const API_ObjectType& object, double radius, double angle);
