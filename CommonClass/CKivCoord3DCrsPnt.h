#pragma once

#include "CKivCoord3D.h"

class CKivArchiveCore;
class CKivFileIO;

// A vertex of an outline with arcs: a 3-D point and its kind. A plain value.
class CKivCoord3DCrsPnt : public CKivCoord3D {
public:
    enum TYPE : int {
        POINT = 0,      // a point of the contour
        CENTER_CCW = 1, // the centre of an arc running counter-clockwise from the vertex before to the one after
        CENTER_CW = 2,  // the centre of an arc running clockwise from the vertex before to the one after
    };

    int kind = POINT;

    CKivCoord3DCrsPnt() = default;
    explicit CKivCoord3DCrsPnt(const CKivCoord3D& point) : CKivCoord3D(point) {}
    CKivCoord3DCrsPnt(const CKivCoord3D& point, int pointKind) : CKivCoord3D(point), kind(pointKind) {}

    bool IsCenter() const { return kind == CENTER_CCW || kind == CENTER_CW; }

    // The same kind, then the points by CKivCoord3D's tests.
    bool operator==(const CKivCoord3DCrsPnt& other) const;
    bool operator!=(const CKivCoord3DCrsPnt& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivCoord3DCrsPnt& other) const;

    // File record: x, y, z, int32 kind (28 bytes). A stored kind other than 0, 1 or 2 leaves the kind as it
    // was.
    bool SaveData(CKivFileIO& file) const;
    bool LoadData(CKivFileIO& file, int* remaining);
    // [from version 2: "CKivCoord3DCrsPnt"] int32 kind, then the CKivCoord3D form.
    bool Serialize(CKivArchiveCore& ar);

    static constexpr int RECORD_SIZE = 28;
};
