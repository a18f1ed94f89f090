/*
 * Collects the three points of an ellipse from the user and draws both axes while the third is
 * picked. Trace stores the centre and X vertex first, because the static callback reaches them
 * through the file's pointer to the running trace.
 */
#include "CAreaEllipseTrace.h"

#include "AreaTraceInput.h"
#include "KivCommon.h"

namespace {

// The trace whose input runs, for the rubber band, which the host calls without context.
CAreaEllipseTrace* pAreaEllipse = nullptr;

}  // namespace

CAreaEllipseTrace::CAreaEllipseTrace() { assign(3, CKivCoord2D()); }

int CAreaEllipseTrace::Trace()
{
    // The callback draws nothing unless there are exactly three points.
    if (size() != 3) assign(3, CKivCoord2D());
    pAreaEllipse = this;
    if (const GSErrCode err = TracePointAndLine(*this, GS::UniString(u"楕円の中心点を指定してください"),
                                                GS::UniString(u"楕円のX軸上頂点を指定してください")))
        return err;
    API_Coord3D yVertex = {};
    if (const GSErrCode err =
            TraceGetPoint(GS::UniString(u"楕円のY軸上頂点を指定してください"), &yVertex, &RubberCallBackEllipse))
        return err;
    (*this)[2] = TracePlanPoint(yVertex);
    return NoError;
}

void CAreaEllipseTrace::RubberCallBackEllipse(const API_RubberLineInfo* info)
{
    if (pAreaEllipse == nullptr || info == nullptr || pAreaEllipse->size() != 3) return;
    const CKivCoord2D c = (*pAreaEllipse)[0];
    double cos = 0.0;
    double sin = 0.0;
    double length = 0.0;
    CalcCosSin(c, (*pAreaEllipse)[1], &cos, &sin, &length);
    const API_Coord3D& q = info->actCoord;
    TraceDrawLine(CKivCoord2D(c.x - length * cos, c.y - length * sin), CKivCoord2D(c.x + length * cos, c.y + length * sin),
                  q.z);
    // Signed distance of the cursor from the X axis; its sign only swaps the line's ends. With the
    // centre at (0, 0), a horizontal axis and the cursor at (3, 2), h is 2 and the line runs from
    // (0, 2) to (0, -2).
    const double h = (q.y - c.y) * cos - (q.x - c.x) * sin;
    if (h != 0.0) TraceDrawLine(CKivCoord2D(c.x - h * sin, c.y + h * cos), CKivCoord2D(c.x + h * sin, c.y - h * cos), q.z);
}
