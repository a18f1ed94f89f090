/*
 * Collects a rectangle's corners from the host's point and polygon input; both classes run the
 * same routine with their own input method.
 */
#include "CAreaRectTrace.h"

#include "AreaTraceInput.h"

int CAreaRectTrace::Trace() { return Trace(APIPolyGetMethod_Rect, true); }

int CAreaRectSlantTrace::Trace() { return CAreaRectTrace::Trace(APIPolyGetMethod_RotRect, false); }

int CAreaRectTrace::Trace(API_PolyInputMethod method, bool keepFirst)
{
    assign(4, CKivCoord2D());
    API_Coord3D first = {};
    if (const GSErrCode err = TraceGetPoint(TraceFirstVertexPrompt(), &first)) return err;
    if (keepFirst) (*this)[0] = TracePlanPoint(first);
    std::vector<API_Coord> coords;
    if (const GSErrCode err = TraceGetPoly(TraceSecondVertexPrompt(), first, method, &coords))
        return err;
    if (coords.size() != 5) return APIERR_CANCEL;
    // Index 0 is overwritten too, so a first corner stored by keepFirst gives way to the host's.
    for (std::size_t i = 0; i < 4; ++i) (*this)[i] = CKivCoord2D(coords[i].x, coords[i].y);
    SetArea();
    return NoError;
}
