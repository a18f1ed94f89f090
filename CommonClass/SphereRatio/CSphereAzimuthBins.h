#pragma once

#include <tuple>
#include <utility>
#include <vector>

#include "CSpherePolyArea.h"

// The polygons of a merge whose angle-polygon boxes reach each bin of azimuth, the highest first (ties in polygon
// order): an inside test of a point needs only the polygons of the point's bin, since a polygon whose box does not
// hold the point does not hold it, and a point is held most often by the outlines that rise highest.
class CSphereAzimuthBins {
public:
    // The polygons' angle polygons and their extents must be set.
    explicit CSphereAzimuthBins(const CSpherePolyAreaArray& polygons);
    // The same for plain polygons with their extents set.
    explicit CSphereAzimuthBins(const std::vector<CKivAreaCoord2D>& areas);
    // The polygons whose boxes may reach azimuth x.
    const std::vector<int>& At(double x) const;

private:
    // From the azimuth extents and the top of each polygon, (1, -1) for one with no vertices.
    explicit CSphereAzimuthBins(const std::vector<std::tuple<double, double, double>>& extents);
    std::size_t Bin(double x) const;

    double m_lo;
    double m_hi;
    double m_width = 1.0;
    std::vector<std::vector<int>> m_bins;
};
