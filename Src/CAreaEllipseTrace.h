#pragma once

#include "ACAPI.hpp"
#include "CKivAreaCoord2D.h"

// The point input of an ellipse: point 0 the centre, point 1 the vertex on its X axis (a line from the centre),
// point 2 a point at the distance of the Y semi-axis from the X axis, with both axes drawn as a rubber band.
class CAreaEllipseTrace : public CKivAreaCoord2D {
public:
    // Three points at (0, 0).
    CAreaEllipseTrace();
    // 0, or the error of the input that ended it (the host's cancel code when the user cancels).
    [[nodiscard]] int Trace();
    // The whole X axis, and the whole Y axis of the cursor's distance from it.
    static void RubberCallBackEllipse(const API_RubberLineInfo* info);
};
