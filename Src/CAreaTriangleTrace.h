#pragma once

#include "ACAPI.hpp"
#include "CKivAreaCoord2D.h"

// The point input of a triangle: the first vertex, a line from it to the second, and the third with the closed
// triangle drawn as a rubber band. The vertices end counter-clockwise.
class CAreaTriangleTrace : public CKivAreaCoord2D {
public:
    // 0, or the error of the input that ended it (the host's cancel code when the user cancels); the vertices
    // taken so far stay.
    [[nodiscard]] int Trace();
    // The third vertex follows the cursor; the triangle is drawn closed.
    static void RubberCallBackTriangle(const API_RubberLineInfo* info);
};
