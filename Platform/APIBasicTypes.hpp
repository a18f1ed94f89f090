// Small records shared by the host's element, attribute and environment
// records: coordinates, boxes, polygon counts, arcs, pens and colours.
// All host records are plain data: clear them with BNZeroMemory or "= {}".
#pragma once

#include "APIGuid.hpp"
#include "GSTypes.hpp"

// Fixed text lengths of the host's records (characters, NUL included).
inline constexpr Int32 API_NameLen = 32;          // parameter names (narrow)
inline constexpr Int32 API_AttrNameLen = 256;     // attribute names (narrow)
inline constexpr Int32 API_UniLongNameLen = 256;  // UTF-16 names of records

struct API_Coord {
    double x;
    double y;
};

struct API_Coord3D {
    double x;
    double y;
    double z;
};

struct API_Box {
    double xMin;
    double yMin;
    double xMax;
    double yMax;
};

struct API_Box3D {
    double xMin;
    double yMin;
    double zMin;
    double xMax;
    double yMax;
    double zMax;
};

// Counts of a polygon whose coordinates, contour ends and arcs travel in the
// element memo: coordinates are numbered from 1 (entry 0 unused), nSubPolys
// contours, the contour-end list holds nSubPolys + 1 entries (entry 0 is 0),
// and a contour repeats its first coordinate as its last.
struct API_Polygon {
    Int32 nCoords;
    Int32 nSubPolys;
    Int32 nArcs;
};

// An arc edge of a polygon: the edge from coordinate begIndex to endIndex is
// an arc of the signed sweep arcAngle (radians, positive counter-clockwise).
struct API_PolyArc {
    Int32 begIndex;
    Int32 endIndex;
    double arcAngle;
};

// A pen of an element: the pen index and a colour override (0: none).
struct API_ExtendedPenType {
    short penIndex;
    short colorOverridePenIndex;
};

// An attribute of an element that may override the one of its building
// material or default.
struct API_OverriddenAttribute {
    bool overridden;
    short attributeIndex;
};

// Colour components from 0.0 to 1.0.
struct API_RGBColor {
    double f_red;
    double f_green;
    double f_blue;
};
