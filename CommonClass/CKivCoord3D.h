#pragma once

#include "CKivCoord2D.h"

// A 3-D point in metres: a plan point and a height. A plain value.
class CKivCoord3D : public CKivCoord2D {
public:
    double z = 0.0;

    CKivCoord3D() = default;
    CKivCoord3D(double px, double py, double pz) : CKivCoord2D(px, py), z(pz) {}

    // Coincidence and near equality on x, y and z.
    bool operator==(const CKivCoord3D& other) const;
    bool operator!=(const CKivCoord3D& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivCoord3D& other) const;

    // hypot(hypot(dx, dy), dz).
    double GetLength(const CKivCoord3D& other) const;
    // this + t * (p - this) in x, y and z.
    CKivCoord3D GetCoord(CKivCoord3D p, double t) const;
    // The dot product of the two position vectors.
    double CalcNaiseki(const CKivCoord3D& other) const;

    // File record: x, y, z (24 bytes).
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
    // [from version 2: "CKivCoord3D"] z, then the CKivCoord2D form.
    bool Serialize(CKivArchiveCore& ar);
};
