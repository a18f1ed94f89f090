#pragma once

#include <vector>

#include "CKivCoord3D.h"

// A 3-D point with a second height; the blocks use z as the top and z2 as the bottom height of a vertex.
// A plain value.
class CKivCoord3DEx : public CKivCoord3D {
public:
    double z2 = 0.0;

    CKivCoord3DEx() = default;
    CKivCoord3DEx(double px, double py, double pz, double pz2) : CKivCoord3D(px, py, pz), z2(pz2) {}

    // z for false, the second height for true.
    double GetZ(bool second) const { return second ? z2 : z; }

    // Coincidence and near equality on x, y, z and the second height.
    bool operator==(const CKivCoord3DEx& other) const;
    bool operator!=(const CKivCoord3DEx& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivCoord3DEx& other) const;

    // File record: x, y, z, second height (32 bytes).
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
    // [from version 9: "CKivCoord3DEx", second height] then the CKivCoord3D form.
    bool Serialize(CKivArchiveCore& ar);
};

// An outline vertex: a CKivCoord3DEx and a kind (0 a point, 1 and 2 an arc centre). A plain value.
class CKivCoord3DExCrsPnt : public CKivCoord3DEx {
public:
    int kind = 0;

    CKivCoord3DExCrsPnt() = default;
    explicit CKivCoord3DExCrsPnt(const CKivCoord3DEx& point) : CKivCoord3DEx(point) {}
    CKivCoord3DExCrsPnt(const CKivCoord3DEx& point, int pointKind) : CKivCoord3DEx(point), kind(pointKind) {}

    // The same kind, then the four values by CKivCoord3DEx's tests.
    bool operator==(const CKivCoord3DExCrsPnt& other) const;
    bool operator!=(const CKivCoord3DExCrsPnt& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivCoord3DExCrsPnt& other) const;

    // File record: x, y, z, second height, int32 kind (36 bytes).
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
    // From version 9: "CKivCoord3DExCrsPnt", kind, then the CKivCoord3DEx form; nothing below version 9.
    bool Serialize(CKivArchiveCore& ar);

    static constexpr int RECORD_SIZE = 36;
};

// An outline of CKivCoord3DExCrsPnt vertices.
class CKivCoord3DExCrsPntArray : public std::vector<CKivCoord3DExCrsPnt> {
public:
    // The same number of vertices and every pair, in order, equal by the vertex's own test.
    bool operator==(const CKivCoord3DExCrsPntArray& other) const;
    bool operator!=(const CKivCoord3DExCrsPntArray& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivCoord3DExCrsPntArray& other) const;

    // File record: int32 count, then the vertex records. A list that cannot be read whole stays as it was.
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
    // From version 9: "CKivCoord3DExCrsPntArray", int32 count, the vertices' forms; nothing below version 9.
    // A list that cannot be read whole stays as it was.
    bool Serialize(CKivArchiveCore& ar);
};
