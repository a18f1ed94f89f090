/*
 * Computes a viewing angle and the circle through three points, working with differences from one
 * of the given points. Both functions handle coinciding points before they divide or take an
 * angle.
 */
#include "Geometry.hpp"

#include <cmath>

namespace Geometry {

double GetViewAngle(const Coord& origo, const Coord& a, const Coord& b)
{
    const double ax = a.x - origo.x;
    const double ay = a.y - origo.y;
    const double bx = b.x - origo.x;
    const double by = b.y - origo.y;
    if ((ax == 0.0 && ay == 0.0) || (bx == 0.0 && by == 0.0)) return 0.0;
    // Cross and dot product give the angle without normalising lengths. The absolute value makes
    // the order of a and b irrelevant: (1,0) and (0,1) give atan2(1, 0), which is pi/2.
    return std::atan2(std::fabs(ax * by - ay * bx), ax * bx + ay * by);
}

bool Circle_3Pt(const Coord& p1, const Coord& p2, const Coord& p3, Circle* circle)
{
    // The centre in a frame at p1: the crossing of the perpendicular
    // bisectors of p1p2 and p1p3.
    const double bx = p2.x - p1.x;
    const double by = p2.y - p1.y;
    const double cx = p3.x - p1.x;
    const double cy = p3.y - p1.y;
    // Zero when the points lie on one line. For (0,0), (2,0), (0,2) d is 8 and the centre becomes
    // (1,1).
    const double d = 2.0 * (bx * cy - by * cx);
    if (d == 0.0 || !std::isfinite(d) || circle == nullptr) return false;
    const double b2 = bx * bx + by * by;
    const double c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d;
    const double uy = (bx * c2 - cx * b2) / d;
    if (!std::isfinite(ux) || !std::isfinite(uy)) return false;
    circle->o = {p1.x + ux, p1.y + uy};
    circle->r = std::hypot(ux, uy);
    return true;
}

}  // namespace Geometry
