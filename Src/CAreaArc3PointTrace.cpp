#include "CAreaArc3PointTrace.h"

#include "AreaTraceInput.h"
#include "Geometry.hpp"
#include "KivCommon.h"

namespace {

// The trace whose input runs, for the rubber band, which the host calls without context.
CAreaArc3PointTrace* pAreaArc3Point = nullptr;

}  // namespace

CAreaArc3PointTrace::CAreaArc3PointTrace() { assign(3, CKivCoord2D()); }

int CAreaArc3PointTrace::Trace()
{
    if (size() != 3) assign(3, CKivCoord2D());
    pAreaArc3Point = this;
    if (const GSErrCode err = TracePointAndLine(*this, TraceFirstVertexPrompt(), TraceSecondVertexPrompt())) return err;
    // The third point is where the rubber band last saw the cursor.
    API_Coord3D third = {};
    return TraceGetPoint(GS::UniString(u"第3点目の頂点を指定してください"), &third, &RubberCallBackArc3Point);
}

void CAreaArc3PointTrace::RubberCallBackArc3Point(const API_RubberLineInfo* info)
{
    if (pAreaArc3Point == nullptr || info == nullptr || pAreaArc3Point->size() != 3) return;
    CAreaArc3PointTrace& points = *pAreaArc3Point;
    const API_Coord3D& cursor = info->actCoord;
    TraceDrawLine(points[0], points[1], cursor.z);
    points[2] = TracePlanPoint(cursor);
    // Points on one line lie on no circle: only the chord is drawn then.
    Geometry::Circle circle = {};
    if (!Geometry::Circle_3Pt({cursor.x, cursor.y}, {points[0].x, points[0].y}, {points[1].x, points[1].y}, &circle))
        return;
    double cos = 0.0;
    double sin = 0.0;
    CalcCosSin(points[0], points[1], &cos, &sin, nullptr);
    const double side = cos * (cursor.y - points[0].y) - sin * (cursor.x - points[0].x);
    API_RubberArcType arc = {};
    arc.origC = {circle.o.x, circle.o.y, cursor.z};
    arc.begC = {points[0].x, points[0].y, cursor.z};
    arc.endC = {points[1].x, points[1].y, cursor.z};
    arc.arcForm = 1;
    arc.sign = side <= 0.0;
    arc.drawmode = 2;
    ACAPI_Interface(APIIo_DrawRubberArcID, &arc);
}
