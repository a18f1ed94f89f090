#pragma once

#include "CKivCoord3D.h"

// A 3-D affine map on a 4x4 matrix in the row-vector convention: a point p
// maps to [p 1] * m; every step multiplies from the right. The angle forms
// take radians, the two-value forms a given cosine and sine.
class CAffine3D {
public:
    CAffine3D() { Init(); }
    virtual ~CAffine3D() = default;
    CAffine3D(const CAffine3D&) = default;
    CAffine3D& operator=(const CAffine3D&) = default;

    void Init();
    void Trans(double dx, double dy, double dz);
    // About z: x towards y.
    void RotateZ(double angle);
    void RotateZ(double c, double s);
    // About x: y towards z.
    void RotateX(double angle);
    void RotateX(double c, double s);
    // About y: z towards x.
    void RotateY2(double angle);
    void RotateY(double c, double s);

    CKivCoord3D Conv(const CKivCoord3D& p) const;

    double m[4][4];
};
