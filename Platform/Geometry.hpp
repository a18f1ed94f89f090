// Plane geometry functions of the host's geometry library.
#pragma once

#include "APIBasicTypes.hpp"

namespace Geometry {

using Coord = API_Coord;

// The angle under which the points a and b are seen from origo: the angle
// between the rays origo->a and origo->b, from 0 to pi. 0 when either point
// coincides with origo.
double GetViewAngle(const Coord& origo, const Coord& a, const Coord& b);

}  // namespace Geometry
