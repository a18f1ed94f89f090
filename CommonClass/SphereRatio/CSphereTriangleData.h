#pragma once

#include <vector>

#include "CKivCoord2D.h"

class CKivArchiveCore;
class CKivFileIO;
class CSphereCoordD2DArray;

// One triangle of a triangulated projected polygon: its corners in plan, the corner opposite its longest side
// (the apex, 0 to 2) and the foot of the perpendicular from the apex onto that side. The legacy values travel
// with the older record layouts only; nothing computes them.
class CSphereTriangleData {
public:
    CKivCoord2D vertex[3];
    int apex = 0;
    CKivCoord2D foot;
    double legacy1 = 0.0;
    double legacy2 = 0.0;
    double legacy3 = 0.0;
    int legacy4 = 0;

    CSphereTriangleData() = default;
    CSphereTriangleData(const CSphereTriangleData&) = default;
    CSphereTriangleData& operator=(const CSphereTriangleData&) = default;
    CSphereTriangleData(CSphereTriangleData&&) noexcept = default;
    CSphereTriangleData& operator=(CSphereTriangleData&&) noexcept = default;
    virtual ~CSphereTriangleData() = default;

    // Corners and foot point by their coincidence, the apex indices equal; the legacy values are not compared.
    bool operator==(const CSphereTriangleData& other) const;
    bool operator!=(const CSphereTriangleData& other) const { return !(*this == other); }

    // Sets the apex (the corner opposite the longest side) and the foot point; returns s(s-a)(s-b)(s-c), the
    // square of the area (positive for a proper triangle).
    double SetTriangleParam();
    // Base (the longest side), height (apex to foot) and area: mode -1 exact; mode 0 base and height rounded
    // up to 1e-5 and the area up to 1e-7; mode 1 the same rounded down; any other mode base, height and area 0.
    // Null outputs are skipped.
    void GetTriangleData(int mode, double* base, double* height, double* area) const;

    // [from version 2: "CSphereTriangleData"] int apex, [up to version 30: legacy value 1], corners 0 to 2 and
    // the foot point, [versions 29 and 30: legacy values 2 and 3, int legacy value 4].
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1004: corners 0 to 2, int apex, foot point (72 bytes). Tags 1000 to 1003 are read too;
    // tags 1000 and 1001 name their corners by index into the polygon's points.
    bool LoadData(CKivFileIO& file, int* remaining, const CSphereCoordD2DArray& points);
    bool SaveData(CKivFileIO& file) const;

    static constexpr int TAG = 1004;
    static constexpr int MIN_FILE_BYTES = 44;
    static constexpr int MIN_ARCHIVE_BYTES = 68;
};

// The triangles of one projected polygon.
class CSphereTriangleDataArray : public std::vector<CSphereTriangleData> {
public:
    using std::vector<CSphereTriangleData>::vector;

    // [from version 2: "CSphereTriangleDataArray"] int count, each triangle's form.
    bool Serialize(CKivArchiveCore& ar);
    // int count, then each triangle's record (read against the polygon's points).
    bool LoadData(CKivFileIO& file, int* remaining, const CSphereCoordD2DArray& points);
    bool SaveData(CKivFileIO& file) const;
};
