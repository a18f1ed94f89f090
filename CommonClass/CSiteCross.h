#pragma once

#include <vector>

#include "CKivCoord2D.h"
#include "KivCommon.h"
#include "KivHsiteOldRecords.h"

class CKivArchiveCore;
class CSiteRoadTable;

// A crossing point of two roads with the height of each road there: height 1 of the crossing's second road,
// height 2 of its first.
class CoordRoadCross : public CKivCoord2D {
public:
    double height1 = 0.0;
    double height2 = 0.0;

    CoordRoadCross() = default;
    explicit CoordRoadCross(const CKivCoord2D& p) : CKivCoord2D(p) {}

    // Points coincident and heights within 1e-5.
    bool operator==(const CoordRoadCross& other) const;
    bool operator!=(const CoordRoadCross& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CoordRoadCross& other) const;

    // [from version 2: "CoordRoadCross"] the point, height 1, height 2.
    bool Serialize(CKivArchiveCore& ar);
};

// A crossing (交差) of two roads at a corner of the site: its status (the low four bits its shape), the road
// before it (A) and the road after it (B), and the crossings of their near lines and far boundaries: point 1
// near A with near B, point 2 near A with far B, point 3 far A with near B, point 4 far A with far B.
class CSiteCrossTable {
public:
    enum STATUS : short {
        SHAPE_MASK = 0xF,
        ADJACENT = 1,          // roads on neighbouring edges
        ACROSS_CUT = 0x111,    // near lines meeting across a corner cut
        COLLINEAR_CUT = 0x211, // collinear roads across a corner cut
        SPECIAL = 0x201,
    };

    short status = 0;
    short roadA = 0;
    short roadB = 0;
    CoordRoadCross point[4];

    bool operator==(const CSiteCrossTable& other) const;
    bool operator!=(const CSiteCrossTable& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CSiteCrossTable& other) const;

    int GetShape() const { return status & SHAPE_MASK; }
    void ChangeCrossStatus(int shape);
    // The crossing of road a (index ia, before it) and road b (index ib, after it): status 1, the four points,
    // and both roads extended over the crossing (5.0 past it). When two of the lines are parallel only the
    // status and road indices are set.
    void CreateCross(CSiteRoadTable& a, CSiteRoadTable& b, int ia, int ib);
    // Status 0x201 with point 1 between a's near end and b's near begin and point 4 between their far ends.
    void SpecialCross(const CSiteRoadTable& a, const CSiteRoadTable& b);

    CRS_ROAD GetOldParam() const;
    // [from version 2: "CSiteCrossTable"] three shorts, points 1 to 4.
    bool Serialize(CKivArchiveCore& ar);
};

// The crossing list of a site.
class CSiteCross : public std::vector<CSiteCrossTable> {
public:
    using std::vector<CSiteCrossTable>::vector;
    CSiteCross() = default;
    CSiteCross(const CSiteCross&) = default;
    CSiteCross& operator=(const CSiteCross&) = default;
    CSiteCross(CSiteCross&&) noexcept = default;
    CSiteCross& operator=(CSiteCross&&) noexcept = default;
    virtual ~CSiteCross() = default;

    bool operator==(const CSiteCross& other) const;
    bool operator!=(const CSiteCross& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CSiteCross& other) const;

    // [from version 2: "CSiteCross"] a 32-bit count, each crossing's form.
    bool Serialize(CKivArchiveCore& ar);
    // A new array of one old record per crossing for the caller to release (null for none); the count.
    int GetOldParam(CRS_ROAD*& out) const;
    // The list rebuilt from old records (heights 0).
    void FromOldParam(int count, const CRS_ROAD* cells);
};

// The crossing of the lines p0-p1 and q0-q1. For parallel lines: p1 when q0 lies within 0.001 of the line
// p0-p1, strictly between p0 and p1 along it, and q1 lies within 0.001 of it too (the segments continue each
// other); otherwise none.
KivCoord2DList cross_line0Ex(const CKivCoord2D& p0, const CKivCoord2D& p1, const CKivCoord2D& q0,
                             const CKivCoord2D& q1);
