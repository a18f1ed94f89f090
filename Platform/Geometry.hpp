// Plane geometry functions of the host's geometry library.
#pragma once

#include "APIBasicTypes.hpp"

namespace Geometry {

using Coord = API_Coord;

// The angle under which the points a and b are seen from origo: the angle
// between the rays origo->a and origo->b, from 0 to pi. 0 when either point
// coincides with origo.
double GetViewAngle(const Coord& origo, const Coord& a, const Coord& b);

struct Circle {
    Coord o;
    double r;
};

// The circle through three points. false for points on one line (two equal
// points included): the circle is then left as it was.
bool Circle_3Pt(const Coord& p1, const Coord& p2, const Coord& p3, Circle* circle);

}  // namespace Geometry
