#pragma once

#include <vector>

#include "CKivCoord3D.h"
#include "KivHsiteOldRecords.h"

class CKivArchiveCore;

// The road in front of one road edge of the main site: a quadrilateral from the site edge (the near side) to
// the road's far boundary, each corner with the road height there, the crossings at its ends and its shape:
// either end runs 5.0 past the edge's vertex or is trimmed at it.
class CSiteRoadTable {
public:
    enum FLAG : short {
        SHAPE_END_TRIMMED = 0x1,
        SHAPE_BEG_TRIMMED = 0x2,
        SHAPE_MASK = 0xF,
        BUILT_SHAPE_MASK = 0xF0,      // the shape computed when the road list was built, times 16
        FAR_NOT_JOINED_NEXT = 0x100,  // the far boundary was not joined to the next road's
        FAR_NOT_JOINED_PREV = 0x200,  // nor to the previous road's
        NEXT_ON_NEXT_EDGE = 0x1000,
        PREV_ON_PREV_EDGE = 0x2000,
    };

    short edgeNo = -1;
    short roadFlag = 0;
    short begCross = -1;
    short endCross = -1;
    CKivCoord3D nearBeg;
    CKivCoord3D nearEnd;
    CKivCoord3D farBeg;
    CKivCoord3D farEnd;

    // The four shorts equal and the corners coincident in plan (heights ignored).
    bool operator==(const CSiteRoadTable& other) const;
    bool operator!=(const CSiteRoadTable& other) const { return !(*this == other); }
    // The shorts equal and the corners nearly equal in x, y and z.
    bool IsNearlyEqual(const CSiteRoadTable& other) const;

    int GetShape() const { return roadFlag & SHAPE_MASK; }
    void SetRoadFlag(short flags) { roadFlag = flags; }
    // Whether the road may take the shape: a side trimmed when the list was built stays trimmed, and a side with
    // a crossing is not trimmed.
    bool CheckEnableRoadShape(int shape) const;
    // Whether p, the crossing of this road's far boundary with the next road's (other), joins them: p lies on
    // both far boundaries, or nearer this road's far end and the other's far begin.
    bool cross_check(const CSiteRoadTable& other, const CKivCoord2D& p) const;

    RD_CELL GetOldParam() const;
    // [from version 2: "CSiteRoadTable"] four shorts, the near begin, near end, far begin and far end.
    bool Serialize(CKivArchiveCore& ar);
};

// The road list of a site: road k lies in front of the k-th road edge.
class CSiteRoad : public std::vector<CSiteRoadTable> {
public:
    using std::vector<CSiteRoadTable>::vector;
    CSiteRoad() = default;
    CSiteRoad(const CSiteRoad&) = default;
    CSiteRoad& operator=(const CSiteRoad&) = default;
    CSiteRoad(CSiteRoad&&) noexcept = default;
    CSiteRoad& operator=(CSiteRoad&&) noexcept = default;
    virtual ~CSiteRoad() = default;

    bool operator==(const CSiteRoad& other) const;
    bool operator!=(const CSiteRoad& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CSiteRoad& other) const;

    // [from version 2: "CSiteRoad"] int count, each road's form.
    bool Serialize(CKivArchiveCore& ar);
    // A new array of one old record per road for the caller to release (null for none); the count.
    int GetOldParam(RD_CELL*& out) const;
    // The list rebuilt from old records (heights 0).
    void FromOldParam(int count, const RD_CELL* cells);
};
