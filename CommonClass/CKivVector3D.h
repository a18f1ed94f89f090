#pragma once

#include "CKivCoord3D.h"

// A 3-D direction or displacement. A plain value.
class CKivVector3D {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    CKivVector3D() = default;
    CKivVector3D(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}
    explicit CKivVector3D(const CKivCoord3D& p) : x(p.x), y(p.y), z(p.z) {}

    // Near equality: every component within 0.0005 inclusive.
    bool IsNearlyEqual(const CKivVector3D& other) const;

    double GetLength() const;
    // Divides by the length; false and unchanged when the length is exactly 0.
    bool Normalize();
    double CalcNaiseki(const CKivVector3D& other) const;

    CKivVector3D operator*(double factor) const { return CKivVector3D(x * factor, y * factor, z * factor); }
    CKivVector3D operator+(const CKivVector3D& v) const { return CKivVector3D(x + v.x, y + v.y, z + v.z); }
    CKivVector3D operator-(const CKivVector3D& v) const { return CKivVector3D(x - v.x, y - v.y, z - v.z); }
    CKivVector3D& operator+=(const CKivVector3D& v);
    CKivVector3D& operator-=(const CKivVector3D& v);
};
