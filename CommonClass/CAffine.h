#pragma once

#include "CKivCoord2D.h"

// A 2-D affine map on a 3x3 matrix in the row-vector convention: a point p
// maps to [p 1] * m. Every step multiplies from the right, so it applies
// after everything built so far. There is no inverse: build the way back as
// a second map with the opposite steps in the opposite order.
class CAffine {
public:
    CAffine() { Init(); }
    virtual ~CAffine() = default;
    CAffine(const CAffine&) = default;
    CAffine& operator=(const CAffine&) = default;

    void Init();
    void Trans(double dx, double dy);
    // Counter-clockwise rotation about the origin (radians).
    void Rotate(double angle);
    void Rotate2(double c, double s);
    void Scale(double sx, double sy);
    // (x, y) then maps to (x + a*y, b*x + y).
    void Shear(double a, double b);

    CKivCoord2D Conv(const CKivCoord2D& p) const;
    void DConv(CKivCoord2D& p) const;
    void DConv(double* x, double* y) const;

    double m[3][3];
};
