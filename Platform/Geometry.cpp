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
    return std::atan2(std::fabs(ax * by - ay * bx), ax * bx + ay * by);
}

}  // namespace Geometry
