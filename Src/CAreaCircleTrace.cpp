#include "CAreaCircleTrace.h"

#include "AreaTraceInput.h"
#include "KivCommon.h"

namespace {

// The trace whose input runs, for the rubber band, which the host calls without context.
CAreaCircleTrace* pAreaCircle = nullptr;

}  // namespace

int CAreaCircleTrace::Trace()
{
    assign(2, CKivCoord2D());
    pAreaCircle = this;
    API_Coord3D centre = {};
    if (const GSErrCode err = TraceGetPoint(GS::UniString(u"円の中心点を指定してください"), &centre)) return err;
    (*this)[0] = TracePlanPoint(centre);
    // The point on the circle is where the rubber band last saw the cursor.
    API_Coord3D onCircle = {};
    return TraceGetPoint(GS::UniString(u"円上の点を指定してください"), &onCircle, &RubberCallBackCircle);
}

void CAreaCircleTrace::RubberCallBackCircle(const API_RubberLineInfo* info)
{
    if (pAreaCircle == nullptr || info == nullptr || pAreaCircle->size() != 2) return;
    CAreaCircleTrace& points = *pAreaCircle;
    points[1] = TracePlanPoint(info->actCoord);
    API_RubberArcType arc = {};
    arc.origC = {points[0].x, points[0].y, info->actCoord.z};
    arc.r = length_2point(points[0], points[1]);
    arc.angle = 0.0;
    arc.ratio = 1.0;
    arc.begAng = 0.0;
    arc.endAng = 6.283185307179586;
    arc.drawmode = 2;
    ACAPI_Interface(APIIo_DrawRubberArcID, &arc);
}
