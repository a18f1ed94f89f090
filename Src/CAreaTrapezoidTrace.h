#pragma once

#include "ACAPI.hpp"
#include "CKivAreaCoord2D.h"

// The point input of a trapezoid: the first vertex, a line to the second (the bottom), a line to the third, and
// the fourth on the parallel to the bottom through the third, with the outline drawn as a rubber band. The
// vertices end counter-clockwise with the two parallel sides first and third.
class CAreaTrapezoidTrace : public CKivAreaCoord2D {
public:
    // 0, or the error of the input that ended it (the host's cancel code when the user cancels).
    [[nodiscard]] int Trace();
    // While the third vertex is sought: the bottom.
    static void RubberCallBackButtomLine(const API_RubberLineInfo* info);
    // While the fourth is sought: it follows the cursor along the parallel; the outline is drawn.
    static void RubberCallBackTrapezoid(const API_RubberLineInfo* info);
};
