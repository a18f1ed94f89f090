#pragma once

#include <vector>

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"

class CKivArchiveCore;
class CKivFileIO;

// One point projected onto the sky circle (the unit circle: horizon at radius 1, zenith at the centre): its
// plan position on the circle, the azimuth and altitude of the direction it came from (radians), its kind, the
// 3-D point that was projected, and whether it stands for a projected corner (1), an intermediate point of the
// azimuth grid (0) or a mid-azimuth point of the fine grid (2).
class CSphereCoordD2D {
public:
    CKivCoord2D xy;
    double azimuth = 0.0;
    double altitude = 0.0;
    int kind = 0;
    CKivCoord3D source;
    unsigned char vertexFlag = 1;

    CSphereCoordD2D() = default;
    // The source point (0, 0, 0) and the vertex flag 1.
    CSphereCoordD2D(double x, double y, double az, double alt, int pointKind);
    CSphereCoordD2D(const CSphereCoordD2D&) = default;
    CSphereCoordD2D& operator=(const CSphereCoordD2D&) = default;
    CSphereCoordD2D(CSphereCoordD2D&&) noexcept = default;
    CSphereCoordD2D& operator=(CSphereCoordD2D&&) noexcept = default;
    virtual ~CSphereCoordD2D() = default;

    // Plan and source points by their coincidence, the angles and the kind exactly, the vertex flags equal.
    bool operator==(const CSphereCoordD2D& other) const;
    bool operator!=(const CSphereCoordD2D& other) const { return !(*this == other); }

    // The plan point from the angles: (-cos alt cos az, cos alt sin az).
    void ConvertCoordXY();

    // [from version 2: "CSphereCoordD2D"] azimuth, altitude, int kind, byte vertex flag, plan point, source point.
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1002: plan point, azimuth, altitude, int kind, source point, byte vertex flag (65 bytes).
    // Tags 1000 (plan point only; the kind becomes 0) and 1001 (up to the kind) are read too; fields an older
    // tag lacks keep their values.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    static constexpr int TAG = 1002;
    // The shortest file record (tag 1000) and the shortest archive form (before version 2).
    static constexpr int MIN_FILE_BYTES = 20;
    static constexpr int MIN_ARCHIVE_BYTES = 61;
};

// The vertices of one projected outline.
class CSphereCoordD2DArray : public std::vector<CSphereCoordD2D> {
public:
    using std::vector<CSphereCoordD2D>::vector;

    // The signed shoelace area of the plan points, positive counter-clockwise; 0 when empty.
    double CalcArea() const;

    // [from version 2: "CSphereCoordD2DArray"] int count, each point's form.
    bool Serialize(CKivArchiveCore& ar);
    // int count, then each point's file record.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};
