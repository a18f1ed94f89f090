#pragma once

#include "ACAPI.hpp"
#include "CKivAreaCoord2D.h"

// The point input of a circle: point 0 the centre, point 1 a point on the circle, with the whole circle drawn as
// a rubber band.
class CAreaCircleTrace : public CKivAreaCoord2D {
public:
    // 0, or the error of the input that ended it (the host's cancel code when the user cancels).
    [[nodiscard]] int Trace();
    // Point 1 follows the cursor; the circle through it is drawn.
    static void RubberCallBackCircle(const API_RubberLineInfo* info);
};
