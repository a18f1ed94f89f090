#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "CDividTriangle.h"
#include "CSphereCoordD2D.h"
#include "CSphereRatioBlockParam.h"

// Projected points and polygons for the sky-factor tests, given by their angles in degrees.
namespace sky_test {

inline double Rad(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// A projected point at (azimuth, altitude) degrees with its plan point on the sky circle.
inline CSphereCoordD2D At(double azimuthDeg, double altitudeDeg, unsigned char flag = 1)
{
    CSphereCoordD2D p;
    p.azimuth = Rad(azimuthDeg);
    p.altitude = Rad(altitudeDeg);
    p.vertexFlag = flag;
    p.ConvertCoordXY();
    return p;
}

inline CSphereCoordD2DArray Points(std::initializer_list<std::pair<double, double>> angles)
{
    CSphereCoordD2DArray list;
    for (const auto& [az, alt] : angles) list.push_back(At(az, alt));
    return list;
}

inline CSphereRatioBlockParam Polygon(std::initializer_list<std::pair<double, double>> angles)
{
    CSphereRatioBlockParam p;
    p.points = Points(angles);
    return p;
}

// The outline through the corners (degrees) with a vertex every `step` degrees of azimuth along its edges, as the
// projection places them: straight lines in the angle plane whose plan images follow the sky circle's curves.
inline std::vector<std::pair<double, double>> Dense(const std::vector<std::pair<double, double>>& corners,
                                                    double step = 1.0)
{
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto [az0, alt0] = corners[i];
        const auto [az1, alt1] = corners[(i + 1) % corners.size()];
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(az1 - az0) / step - 1e-9)));
        for (int k = 0; k < n; ++k) out.emplace_back(az0 + (az1 - az0) * k / n, alt0 + (alt1 - alt0) * k / n);
    }
    return out;
}

inline CSphereRatioBlockParam Polygon(const std::vector<std::pair<double, double>>& angles)
{
    CSphereRatioBlockParam p;
    for (const auto& [az, alt] : angles) p.points.push_back(At(az, alt));
    return p;
}

// The (azimuth, altitude) of the points in degrees, rounded to 1e-9.
inline std::vector<std::pair<double, double>> AnglesOf(const CSphereCoordD2DArray& list)
{
    std::vector<std::pair<double, double>> out;
    for (const CSphereCoordD2D& p : list) {
        const double az = std::round(p.azimuth * 180.0 / std::numbers::pi * 1e9) / 1e9;
        const double alt = std::round(p.altitude * 180.0 / std::numbers::pi * 1e9) / 1e9;
        out.emplace_back(az + 0.0, alt + 0.0);
    }
    return out;
}

// Whether the triangle division accepts the points, and the summed plan area of the triangles it gives.
struct Division {
    bool ok = false;
    double area = 0.0;
};

inline Division Divide(const CSphereCoordD2DArray& points)
{
    CDividTriangle division;
    division.SetPoints(&points);
    Division out;
    out.ok = division.Do(-1);
    for (int i = 0; i < division.GetSize(); ++i) {
        const CKivCoord2D* v = division.GetTriangle(i)->vertex;
        out.area += std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y)) / 2.0;
    }
    return out;
}

} // namespace sky_test
