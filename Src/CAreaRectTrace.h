#pragma once

#include "ACAPI.hpp"
#include "CKivAreaCoord2D.h"

// The point input of a rectangle: the first corner, then the host's rectangle input from it, with sides along
// the axes (CAreaRectTrace) or rotated (CAreaRectSlantTrace). The four corners end counter-clockwise.
class CAreaRectTrace : public CKivAreaCoord2D {
public:
    // 0, or the error of the input that ended it: the host's cancel code when the user cancels, and also when
    // the host's answer is not the four corners of a rectangle (five coordinates, the first repeated), so that
    // no figure is made from corners that were not given.
    [[nodiscard]] int Trace();

protected:
    [[nodiscard]] int Trace(API_PolyInputMethod method, bool keepFirst);
};

class CAreaRectSlantTrace : public CAreaRectTrace {
public:
    [[nodiscard]] int Trace();
};
