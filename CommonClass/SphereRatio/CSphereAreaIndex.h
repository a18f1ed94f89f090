#pragma once

#include <vector>

#include "CKivAreaCoord2D.h"

// The inside test of one polygon (CKivAreaCoord2D::InArea with a fixed tolerance) answered from the edges near
// the point's level only: the edges are sorted into bands of height once, so that each test meets the few edges
// of one band instead of every edge. The answers are InArea's own.
class CSphereAreaIndex {
public:
    CSphereAreaIndex() = default;
    // The polygon and its stored extents must stay as they are while the index is used.
    CSphereAreaIndex(const CKivAreaCoord2D& polygon, double tol);

    // InArea(point, tol, tol) of the polygon: 1 inside, 0 outside, -1 within tol of its boundary.
    int InArea(const CKivCoord2D& point) const;

private:
    int Band(double y) const;

    const CKivAreaCoord2D* m_polygon = nullptr;
    double m_tol = 0.0;
    double m_low = 0.0;   // the lower end of the first band
    double m_height = 1.0; // the height of a band
    int m_bands = 0;
    std::vector<int> m_first; // per band, its first position in m_edges; one more entry closes the last band
    std::vector<int> m_edges; // edge numbers (edge j runs from vertex j to the next), band after band
    // Level edges along the polygon's lowest level, kept apart: a polygon standing on the horizon has many of
    // them, and only points at that level meet them.
    std::vector<int> m_bottom;
};
