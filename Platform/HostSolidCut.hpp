// Bodies as loops of shared vertices, and the cut of a closed body by a horizontal plane, with which the
// stand-in host computes solid operations (internal to the stand-in).
#pragma once

#include "HostBodies.hpp"

#include <vector>

namespace HostModel {

// Contours as vertex positions (from 0), the first the outer one, the others holes.
struct LoopPolygon {
    std::vector<std::vector<UInt32>> contours;
    API_OverriddenAttribute material = {};
};

struct LoopBody {
    std::vector<API_Coord3D> vertices;
    std::vector<LoopPolygon> polygons;
};

// The body moved by the matrix (3 x 4, row by row), vertices within 1e-6 m of each other joined into one.
LoopBody ToLoopBody(const HostBody& body, const double* tranmat);
// Some polygon, and every edge run as often one way as the other.
bool IsClosed(const LoopBody& body);
// The part of a closed body on one side of the plane z = height: side +1 keeps what lies above, -1 what lies
// below. Polygons crossing the plane are cut, the cut is closed by caps in the plane; a result of no volume
// has no polygons.
LoopBody Cut(const LoopBody& body, double height, int side);
// The body the body calls would build of it: shared vertices and edges, one normal per polygon.
HostBody ToHostBody(const LoopBody& body);

}  // namespace HostModel
