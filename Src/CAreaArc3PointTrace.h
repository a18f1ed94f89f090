#pragma once

#include "ACAPI.hpp"
#include "CKivAreaCoord2D.h"

// The point input of an arc by three points: the two ends of the chord (a point, then a line from it), then a
// point on the arc, with the chord and the arc through the cursor drawn as a rubber band.
class CAreaArc3PointTrace : public CKivAreaCoord2D {
public:
    // Three points at (0, 0).
    CAreaArc3PointTrace();
    // 0, or the error of the input that ended it (the host's cancel code when the user cancels); the points
    // taken so far stay.
    [[nodiscard]] int Trace();
    // Point 2 follows the cursor; the chord and the arc from point 0 through the cursor to point 1 are drawn.
    static void RubberCallBackArc3Point(const API_RubberLineInfo* info);
};
