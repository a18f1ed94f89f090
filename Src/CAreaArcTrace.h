#pragma once

#include "CKivAreaCoord2D.h"

// The point input of an arc (sector): point 0 the centre, point 1 the start point, point 2 a point in the
// direction of the end (a point, a line from it, an arc about it).
class CAreaArcTrace : public CKivAreaCoord2D {
public:
    // 0, or the error of the input that ended it (the host's cancel code when the user cancels).
    [[nodiscard]] int Trace();
};
