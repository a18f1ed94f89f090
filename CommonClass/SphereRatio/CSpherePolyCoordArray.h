#pragma once

#include <cstdint>
#include <vector>

#include "CKivCoord2D.h"
#include "CSphereCoordD2D.h"

// A pool of projected points that hands out one index per position of the angle plane (azimuth, altitude):
// a point within 1e-6 of a pooled point gets that point's index. Points are never removed or moved, so
// indices stay valid for the pool's lifetime.
//
// The first pooled point within reach is found through a grid of cells, so that adding a point costs the same
// however large the pool has grown.
class CSpherePolyCoordArray {
public:
    CSpherePolyCoordArray() = default;
    CSpherePolyCoordArray(const CSpherePolyCoordArray&) = default;
    CSpherePolyCoordArray& operator=(const CSpherePolyCoordArray&) = default;
    CSpherePolyCoordArray(CSpherePolyCoordArray&&) noexcept = default;
    CSpherePolyCoordArray& operator=(CSpherePolyCoordArray&&) noexcept = default;
    virtual ~CSpherePolyCoordArray() = default;

    // The first index whose angle point lies at a distance of at most 1e-6 from p's, else -1.
    int Search(const CSphereCoordD2D& p) const;
    // Search; when found that index (the pooled point keeps all its fields), otherwise a copy of p is appended
    // and its new index returned.
    int Add(const CSphereCoordD2D& p);

    int GetSize() const { return static_cast<int>(m_points.size()); }
    const CSphereCoordD2D& GetAt(int index) const { return m_points[static_cast<std::size_t>(index)]; }
    const std::vector<CSphereCoordD2D>& GetPoints() const { return m_points; }
    // The plan point of point index from its angles (the angles, and so the index, stay).
    void ConvertCoordXY(int index) { m_points[static_cast<std::size_t>(index)].ConvertCoordXY(); }
    void Reserve(std::size_t count);
    // Drops the points from index count on, as if they had never been added.
    void Truncate(int count);

private:
    void Link(int index);
    void Grow();
    std::size_t Bucket(std::int64_t cx, std::int64_t cy) const;

    std::vector<CSphereCoordD2D> m_points;
    std::vector<int> m_next;  // the next point of the same bucket, -1 at the end
    std::vector<int> m_heads; // the last point linked into each bucket, -1 when empty; a power of two long
};

// The pool indices of the points where one segment meets another: none, one or two.
class CSphereCrossIndices {
public:
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    int operator[](int i) const { return m_index[i]; }
    int back() const { return m_index[m_count - 1]; }
    const int* begin() const { return m_index; }
    const int* end() const { return m_index + m_count; }
    void push_back(int index) { m_index[m_count++] = index; }

private:
    int m_count = 0;
    int m_index[2] = {-1, -1};
};

// A point where two segments meet, before it joins a pool: its angle point and the kind it is added with.
struct CSphereCrossPoint {
    double x = 0.0;
    double y = 0.0;
    int kind = 1;
};

// The frame of a segment a1->a2 of the angle plane (its unit direction and length), for meeting it with many
// other segments.
struct CSphereSegmentFrame {
    CKivCoord2D a1;
    double c = 0.0;
    double s = 0.0;
    double len = 0.0;

    CSphereSegmentFrame(const CKivCoord2D& first, const CKivCoord2D& second);
    // CalcCrossPoint of this segment with b1->b2.
    CSphereCrossIndices Cross(CSpherePolyCoordArray& pool, const CKivCoord2D& b1, const CKivCoord2D& b2) const;
    // The points Cross would add to the pool, in the same order, without adding them: 0, 1 or 2. collinear tells
    // whether b1->b2 was taken for a segment along this one.
    int Points(const CKivCoord2D& b1, const CKivCoord2D& b2, CSphereCrossPoint out[2], bool* collinear = nullptr) const;
};

// A crossing point added to a pool as the crossing routine adds it (plan point (0, 0), source (0, 0, 0), vertex
// flag 1).
int AddCrossPoint(CSpherePolyCoordArray& pool, const CSphereCrossPoint& point);

// The points where the segment a1->a2 meets the segment b1->b2 (angle points), added to the pool: for collinear
// segments the ends of b that lie on a, in their order along a; otherwise their crossing. a1->a2 must not be of
// zero length.
CSphereCrossIndices CalcCrossPoint(CSpherePolyCoordArray& pool, const CKivCoord2D& a1, const CKivCoord2D& a2,
                                   const CKivCoord2D& b1, const CKivCoord2D& b2);
