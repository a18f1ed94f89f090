#pragma once

#include <vector>

#include "CSphereBowShapeParam.h"
#include "CSphereCoordD2D.h"
#include "CSphereTriangleData.h"

class CKivArchiveCore;
class CKivFileIO;

// One projected block polygon on the sky circle: its vertices, its triangles, the circular segments along its
// horizon edges, its share of the sky circle (-1 until computed) and the mark the merging of projected outlines
// sets on a polygon that absorbed another.
class CSphereRatioBlockParam {
public:
    CSphereCoordD2DArray points;
    CSphereTriangleDataArray triangles;
    CSphereBowShapeParamArray bows;
    double area = -1.0;
    bool mergeMark = false;

    CSphereRatioBlockParam() = default;
    CSphereRatioBlockParam(const CSphereRatioBlockParam&) = default;
    CSphereRatioBlockParam& operator=(const CSphereRatioBlockParam&) = default;
    CSphereRatioBlockParam(CSphereRatioBlockParam&&) noexcept = default;
    CSphereRatioBlockParam& operator=(CSphereRatioBlockParam&&) noexcept = default;
    virtual ~CSphereRatioBlockParam() = default;

    // Areas exactly, merge marks, points, triangles and bow shapes equal.
    bool operator==(const CSphereRatioBlockParam& other) const;
    bool operator!=(const CSphereRatioBlockParam& other) const { return !(*this == other); }

    // A copy of point i (raises the standard out-of-range error for an index outside the points).
    CSphereCoordD2D GetBlockData(int index) const;

    // [from version 2: "CSphereRatioBlockParam"] area, [up to version 31: a spare double], bool merge mark,
    // points, bow shapes, [from version 2: triangles].
    bool Serialize(CKivArchiveCore& ar);
    // File record, tag 1001: point count and points, triangle count and triangles, bow shapes, area (tag 1000:
    // then a spare double). The merge mark is not stored.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;

    static constexpr int TAG = 1001;
    static constexpr int MIN_FILE_BYTES = 24;
    static constexpr int MIN_ARCHIVE_BYTES = 17;
};

// The projected polygons of one check point.
class CSphereRatioBlockParamArray : public std::vector<CSphereRatioBlockParam> {
public:
    using std::vector<CSphereRatioBlockParam>::vector;

    // [from version 2: "CSphereRatioBlockParamArray"] int count, each polygon's form.
    bool Serialize(CKivArchiveCore& ar);
    // int count, then each polygon's record.
    bool LoadData(CKivFileIO& file, int* remaining);
    bool SaveData(CKivFileIO& file) const;
};
