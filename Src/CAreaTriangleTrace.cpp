#include "CAreaTriangleTrace.h"

#include "AreaTraceInput.h"

namespace {

// The trace whose input runs, for the rubber band, which the host calls without context.
CAreaTriangleTrace* pAreaTriangle = nullptr;

}  // namespace

int CAreaTriangleTrace::Trace()
{
    assign(3, CKivCoord2D());
    pAreaTriangle = this;
    if (const GSErrCode err = TracePointAndLine(*this, TraceFirstVertexPrompt(), TraceSecondVertexPrompt())) return err;
    API_Coord3D third = {};
    if (const GSErrCode err =
            TraceGetPoint(GS::UniString(u"第3点目の頂点を指定してください"), &third, &RubberCallBackTriangle))
        return err;
    // The third vertex is where the rubber band last saw the cursor.
    SetArea();
    return NoError;
}

void CAreaTriangleTrace::RubberCallBackTriangle(const API_RubberLineInfo* info)
{
    if (pAreaTriangle == nullptr || info == nullptr || pAreaTriangle->size() != 3) return;
    (*pAreaTriangle)[2] = TracePlanPoint(info->actCoord);
    TraceDrawOutline(*pAreaTriangle, info->actCoord.z);
}
