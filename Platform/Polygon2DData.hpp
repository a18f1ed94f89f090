// The host geometry library's 2-D polygon record: contours of vertices with
// arc edges, its bounding box and orientation.
//
// Handles are host handles (BMAllocateHandle) owned by the record:
// - vertices: nVertices + 1 entries, numbered from 1 (entry 0 unused); each
//   contour repeats its first vertex as its last;
// - arcs: nArcs + 1 entries, numbered from 1 (entry 0 unused); an arc joins
//   vertex begIndex to vertex endIndex with the signed sweep arcAngle
//   (radians, positive counter-clockwise); null when there are no arcs;
// - contourEnds: nContours + 1 entries, entry 0 is 0, entry k the number of
//   the last vertex of contour k.
#pragma once

#include "APIBasicTypes.hpp"
#include "GSTypes.hpp"

namespace Geometry {

// Status bits of a polygon record.
inline constexpr GSFlags Polygon2DData_BoundBoxValid = 0x1;
inline constexpr GSFlags Polygon2DData_Oriented = 0x2;

// Refusal of a record whose counts, handles or contour ends do not agree
// (value chosen by this stand-in).
inline constexpr GSErrCode Polygon2DData_Invalid = static_cast<GSErrCode>(0x81100001u);

struct Polygon2DData {
    GSFlags status;
    API_Box boundBox;
    Int32 nVertices;
    API_Coord** vertices;
    Int32 nArcs;
    API_PolyArc** arcs;
    Int32 nContours;
    Int32** contourEnds;
};

// Clears the record: no handles, counts and status 0.
void InitPolygon2DData(Polygon2DData* polygon);
// Frees the record's handles and clears it.
void FreePolygon2DData(Polygon2DData* polygon);
// True when the counts fit the handles, the contour ends rise from 0 to
// nVertices and every arc joins two existing vertices: the record can be read.
bool IsPolygon2DDataReadable(const Polygon2DData& polygon);
// Readable, and besides every contour holds at least three entries and
// repeats its first vertex, and every arc joins two vertices of one contour.
bool IsPolygon2DDataValid(const Polygon2DData& polygon);
// The box of the vertices and of the arcs' bulges (open contours, such as a
// polyline's, included); a record whose counts, handles and contour ends do
// not fit together gives the box 0.
void GetPolygon2DDataBoundBox(const Polygon2DData& polygon, API_Box* box);
// Turns the first contour counter-clockwise and every other contour (the
// holes) clockwise, reversing a contour's vertices and its arcs where needed.
// NoError, or Polygon2DData_Invalid with the record unchanged. The status is
// not changed: the caller records the orientation.
GSErrCode OrientPolygon2DData(Polygon2DData* polygon);
// The area of the region: the first contour's, less every other contour's,
// each measured positive whatever its orientation, an arc edge counting with
// its circular segment. With signedArea the result takes the orientation of
// the first contour (negative when it runs clockwise). 0 for a record that
// cannot be read.
double GetPolygon2DDataArea(const Polygon2DData& polygon, bool signedArea);

}  // namespace Geometry
