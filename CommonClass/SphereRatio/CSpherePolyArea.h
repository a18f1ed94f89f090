#pragma once

#include <vector>

#include "CKivAreaCoord2D.h"
#include "CKivCoord2D.h"
#include "CSpherePolyCoordArray.h"

class CKivProgressCore;

// One vertex of a polygon over a point pool, with the state of the edge that starts at it: 0 kept, negative
// dropped (-1 inside another polygon, -2 shared with another polygon run the other way).
class CSpherePolyAreaFlag {
public:
    int state = 0;
    int index = -1;

    CSpherePolyAreaFlag() = default;
    explicit CSpherePolyAreaFlag(int pointIndex) : index(pointIndex) {}
    CSpherePolyAreaFlag(const CSpherePolyAreaFlag&) = default;
    CSpherePolyAreaFlag& operator=(const CSpherePolyAreaFlag&) = default;
    virtual ~CSpherePolyAreaFlag() = default;
};

// A polygon and an edge reference found by the shared-edge search.
class CSearchIdxWork {
public:
    int polygon = -1;
    int edge = -1;

    CSearchIdxWork() = default;
    CSearchIdxWork(int polygonIndex, int edgeRef) : polygon(polygonIndex), edge(edgeRef) {}
    CSearchIdxWork(const CSearchIdxWork&) = default;
    CSearchIdxWork& operator=(const CSearchIdxWork&) = default;
    virtual ~CSearchIdxWork() = default;
};

// A polygon of pool points in the angle plane, closed implicitly, with a state per edge and the bounding box of
// its vertices. The pool is shared by all polygons of one merge and must outlive them.
class CSpherePolyArea {
public:
    std::vector<CSpherePolyAreaFlag> entries;
    CSpherePolyCoordArray* pool = nullptr;
    CKivAreaCoord2D anglePolygon; // the vertices' angle points with extents and area, for inside tests
    CKivCoord2D boxLow;
    CKivCoord2D boxHigh;

    CSpherePolyArea() = default;
    explicit CSpherePolyArea(CSpherePolyCoordArray* points) : pool(points) {}
    CSpherePolyArea(const CSpherePolyArea&) = default;
    CSpherePolyArea& operator=(const CSpherePolyArea&) = default;
    CSpherePolyArea(CSpherePolyArea&&) noexcept = default;
    CSpherePolyArea& operator=(CSpherePolyArea&&) noexcept = default;
    virtual ~CSpherePolyArea() = default;

    // Sets the box empty: low at the largest double, high at its negative.
    void ResetBox();
    // Widens the box by point index's angle point.
    void SetMaxMin(int index);
    // Appends a vertex (state 0) unless it repeats the last one; widens the box.
    void AddIdx(int index);
    // Inserts the entry before the position and widens the box by its point.
    bool InsertIdx(int position, const CSpherePolyAreaFlag& entry);
    // The directed edge a->b: position + 1 of its start when it runs a->b, its negative when it runs b->a, 0
    // when there is none. The closing edge is examined first.
    int SearchIdx(int a, int b) const;
    // The position of the first vertex with point index a, -1 when none.
    int SearchIdx(int a) const;
    // The signed area of the vertices' angle points, positive counter-clockwise.
    double GetArea() const;
    // Inserts the polygon's vertices that touch its own edges into those edges; always 0.
    int CalcCrossPoint(CKivProgressCore* progress);
    // Inserts the points where the other polygon's edges meet this one's; 1 when the progress reports a
    // cancel, else 0. The other polygon is not changed.
    int CalcCrossPoint(CKivProgressCore* progress, const CSpherePolyArea& other);

    const CSphereCoordD2D& PointAt(int position) const { return pool->GetAt(entries[static_cast<std::size_t>(position)].index); }
    CKivCoord2D AngleAt(int position) const;
};

class CSpherePolyAreaArray : public std::vector<CSpherePolyArea> {
public:
    using std::vector<CSpherePolyArea>::vector;
};
