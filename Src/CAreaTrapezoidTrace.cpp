#include "CAreaTrapezoidTrace.h"

#include "AreaTraceInput.h"
#include "KivCommon.h"

#include <utility>

namespace {

// The trace whose input runs, for the rubber bands, which the host calls without context.
CAreaTrapezoidTrace* pAreaTrapezoid = nullptr;

}  // namespace

int CAreaTrapezoidTrace::Trace()
{
    assign(4, CKivCoord2D());
    pAreaTrapezoid = this;
    API_Coord3D second = {};
    if (const GSErrCode err = TracePointAndLine(*this, TraceFirstVertexPrompt(), TraceSecondVertexPrompt(), nullptr, &second))
        return err;
    API_Coord3D third = {};
    if (const GSErrCode err = TraceGetLine(GS::UniString(u"第3点目の頂点を指定してください"), second, &third,
                                           &RubberCallBackButtomLine))
        return err;
    (*this)[2] = TracePlanPoint(third);
    // The fourth vertex is where the rubber band last put it.
    API_Coord3D fourth = {};
    if (const GSErrCode err =
            TraceGetPoint(GS::UniString(u"第4点目の頂点を指定してください"), &fourth, &RubberCallBackTrapezoid))
        return err;
    // The top drawn the same way as the bottom is turned round, so that the outline does not cross itself.
    CKivAreaCoord2D& v = *this;
    const double bottom = v[1].x - v[0].x;
    const double top = v[2].x - v[3].x;
    if ((bottom > 0.0 && top < 0.0) || (bottom <= 0.0 && top > 0.0)) std::swap(v[2], v[3]);
    SetArea();
    return NoError;
}

void CAreaTrapezoidTrace::RubberCallBackButtomLine(const API_RubberLineInfo* info)
{
    if (pAreaTrapezoid == nullptr || info == nullptr || pAreaTrapezoid->size() != 4) return;
    TraceDrawLine((*pAreaTrapezoid)[0], (*pAreaTrapezoid)[1], info->actCoord.z);
}

void CAreaTrapezoidTrace::RubberCallBackTrapezoid(const API_RubberLineInfo* info)
{
    if (pAreaTrapezoid == nullptr || info == nullptr || pAreaTrapezoid->size() != 4) return;
    CAreaTrapezoidTrace& v = *pAreaTrapezoid;
    const CKivCoord2D p(v[2].x - (v[1].x - v[0].x), v[2].y - (v[1].y - v[0].y));
    v[3] = get_vtpoint(p, v[2], TracePlanPoint(info->actCoord));
    TraceDrawOutline(v, info->actCoord.z);
}
