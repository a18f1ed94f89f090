#pragma once

#include "ACAPI.hpp"
#include "CKivAreaCoord2D.h"
#include "UniString.hpp"

#include <vector>

// The host's interactive inputs as the figures' point-input classes use them. Prompts are handed to the host as
// narrow text in its default character code; each call returns the host's error (APIERR_CANCEL when the user
// cancels).

// A point (x, y and its height); with a rubber band the host reports the cursor to it while the user picks.
[[nodiscard]] GSErrCode TraceGetPoint(const GS::UniString& prompt, API_Coord3D* point,
                                      RubberLineInfoProc* rubberBand = nullptr);
// A line from start; its end.
[[nodiscard]] GSErrCode TraceGetLine(const GS::UniString& prompt, const API_Coord3D& start, API_Coord3D* end,
                                     RubberLineInfoProc* rubberBand = nullptr);
// A polygon from start by the input method; the host's coordinates 1, 2, ... (the closing one included). The
// host's handles are released in every case.
[[nodiscard]] GSErrCode TraceGetPoly(const GS::UniString& prompt, const API_Coord3D& start, API_PolyInputMethod method,
                                     std::vector<API_Coord>* coords);
// An arc about centre that starts at start; the host's answer.
[[nodiscard]] GSErrCode TraceGetArc(const GS::UniString& prompt, const API_Coord3D& centre, const API_Coord3D& start,
                                    API_GetArcType* arc);

// A point, then a line from it: points[0] := the point, points[1] := the line's end (the list holds at least two
// points); *start and *end the two with their heights when asked for.
[[nodiscard]] GSErrCode TracePointAndLine(CKivAreaCoord2D& points, const GS::UniString& pointPrompt,
                                          const GS::UniString& linePrompt, API_Coord3D* start = nullptr,
                                          API_Coord3D* end = nullptr);
// The prompts of the first two vertices of the triangle, trapezoid and arc by three points.
GS::UniString TraceFirstVertexPrompt();
GS::UniString TraceSecondVertexPrompt();

// Inside a rubber-band callback: a rubber line from a to b at the height z, line thickness value 2. The host's
// error, which callers need not look at: rubber lines are feedback only, and one that cannot be drawn changes
// nothing.
GSErrCode TraceDrawLine(const CKivCoord2D& a, const CKivCoord2D& b, double z);
// The closed outline of the points as rubber lines: for each point the line from the one before it.
void TraceDrawOutline(const CKivAreaCoord2D& points, double z);

// The arc of the arc figures: centre (point input), start (line input from the centre) and end (arc input about
// the centre from the start). points becomes centre, start and end as the arc input returns them.
[[nodiscard]] GSErrCode TraceArcByCentre(CKivAreaCoord2D& points);

// The plan point of a host coordinate.
inline CKivCoord2D TracePlanPoint(const API_Coord3D& c) { return CKivCoord2D(c.x, c.y); }
