/*
 * Asks the user for points, lines, polygons and arcs through the host's input calls and draws
 * rubber lines as feedback. The single-input functions share one pattern: zero the host's record,
 * set the prompt and known coordinates, call the host, and hand results out on success.
 * TracePointAndLine and TraceArcByCentre chain these steps, passing on the first error, so a
 * cancelled step ends the whole input.
 */
#include "AreaTraceInput.h"

#include "GSCharacters.hpp"

namespace {

template <typename Record>
void SetPrompt(Record& record, const GS::UniString& prompt)
{
    // The record holds the prompt in a fixed field in the host's narrow code, so a longer text is
    // cut to fit. The template serves the different input records, which each have such a field.
    CHTruncate(prompt.ToCStr(CC_Default).Get(), record.prompt, API_InputPromptLen, CC_Default);
}

void* Callback(RubberLineInfoProc* rubberBand) { return reinterpret_cast<void*>(rubberBand); }

}  // namespace

GSErrCode TraceGetPoint(const GS::UniString& prompt, API_Coord3D* point, RubberLineInfoProc* rubberBand)
{
    API_GetPointType input = {};
    SetPrompt(input, prompt);
    const GSErrCode err = ACAPI_Interface(APIIo_GetPointID, &input, Callback(rubberBand));
    if (err == NoError) *point = input.pos;
    return err;
}

GSErrCode TraceGetLine(const GS::UniString& prompt, const API_Coord3D& start, API_Coord3D* end,
                       RubberLineInfoProc* rubberBand)
{
    API_GetLineType input = {};
    SetPrompt(input, prompt);
    input.startCoord = start;
    const GSErrCode err = ACAPI_Interface(APIIo_GetLineID, &input, Callback(rubberBand));
    if (err == NoError) *end = input.endCoord;
    return err;
}

GSErrCode TraceGetPoly(const GS::UniString& prompt, const API_Coord3D& start, API_PolyInputMethod method,
                       std::vector<API_Coord>* coords)
{
    API_GetPolyType input = {};
    SetPrompt(input, prompt);
    input.startCoord = start;
    input.method = method;
    const GSErrCode err = ACAPI_Interface(APIIo_GetPolyID, &input);
    // Cleared whatever the outcome, so after an error the caller finds an empty list and not
    // points from an earlier input.
    coords->clear();
    if (err == NoError && input.coords != nullptr) {
        // The host's coordinate array counts from 1, so index 0 is skipped and nCoords itself is
        // included; with nCoords at 4, entries 1 to 4 are copied.
        for (Int32 i = 1; i <= input.nCoords; ++i) coords->push_back((*input.coords)[i]);
    }
    // The host allocates these handles for the caller, who has to release them. This runs after
    // the copy and on the error path too.
    BMKillHandle(reinterpret_cast<GSHandle*>(&input.coords));
    BMKillHandle(reinterpret_cast<GSHandle*>(&input.pends));
    BMKillHandle(reinterpret_cast<GSHandle*>(&input.parcs));
    return err;
}

GSErrCode TraceGetArc(const GS::UniString& prompt, const API_Coord3D& centre, const API_Coord3D& start,
                      API_GetArcType* arc)
{
    API_GetArcType input = {};
    SetPrompt(input, prompt);
    // Tells the host that the start is already known, so the user only has to give the end of the
    // arc.
    input.startCoordGiven = true;
    input.origo = centre;
    input.startCoord = start;
    const GSErrCode err = ACAPI_Interface(APIIo_GetArcID, &input);
    if (err == NoError) *arc = input;
    return err;
}

GSErrCode TracePointAndLine(CKivAreaCoord2D& points, const GS::UniString& pointPrompt, const GS::UniString& linePrompt,
                            API_Coord3D* start, API_Coord3D* end)
{
    API_Coord3D first = {};
    if (const GSErrCode err = TraceGetPoint(pointPrompt, &first)) return err;
    // points must already hold at least two entries. If the line input then fails, this first
    // entry has changed, while start and end are still untouched.
    points[0] = TracePlanPoint(first);
    API_Coord3D second = {};
    if (const GSErrCode err = TraceGetLine(linePrompt, first, &second)) return err;
    points[1] = TracePlanPoint(second);
    if (start != nullptr) *start = first;
    if (end != nullptr) *end = second;
    return NoError;
}

GS::UniString TraceFirstVertexPrompt() { return GS::UniString(u"第1点目の頂点を指定してください"); }
GS::UniString TraceSecondVertexPrompt() { return GS::UniString(u"第2点目の頂点を指定してください"); }

GSErrCode TraceDrawLine(const CKivCoord2D& a, const CKivCoord2D& b, double z)
{
    API_RubberLineType line = {};
    line.c1 = {a.x, a.y, z};
    line.c2 = {b.x, b.y, z};
    line.drawmode = 2;
    return ACAPI_Interface(APIIo_DrawRubberLineID, &line);
}

void TraceDrawOutline(const CKivAreaCoord2D& points, double z)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The first pass joins the last point to the first and so closes the outline. Three points
        // give the edges 2-0, 0-1 and 1-2; an empty list draws nothing.
        TraceDrawLine(points[i == 0 ? points.size() - 1 : i - 1], points[i], z);
    }
}

GSErrCode TraceArcByCentre(CKivAreaCoord2D& points)
{
    // Sizes the list before TracePointAndLine writes to it by index. After an error it still has
    // three entries, not all of them set by the user.
    points.assign(3, CKivCoord2D());
    API_Coord3D centre = {};
    API_Coord3D start = {};
    if (const GSErrCode err = TracePointAndLine(points, GS::UniString(u"円弧の中心点を指定してください"),
                                                GS::UniString(u"円弧の開始点を指定してください"), &centre, &start))
        return err;
    API_GetArcType arc = {};
    if (const GSErrCode err = TraceGetArc(GS::UniString(u"円弧の終点を指定してください"), centre, start, &arc)) return err;
    // All three points are taken again from the returned arc, so they belong to the same record.
    // The order centre, start, end is the one ArcPoints produces.
    points[0] = TracePlanPoint(arc.origo);
    points[1] = TracePlanPoint(arc.startCoord);
    points[2] = TracePlanPoint(arc.endCoord);
    return NoError;
}
