// Morph bodies, the 3-D model and solid operations of the stand-in host, for tests: look at the bodies the
// add-on built and the solid links it made, and place morphs directly.
//
// Host rules the body and 3-D calls follow:
// - ACAPI_Body_Finish refuses a body with a malformed polygon (APIERR_IRREGULARPOLY); a body need not be
//   closed to be finished: a morph may be a sheet.
// - A morph needs a finished body in its memo (APIERR_BADPARS otherwise) and keeps a copy of it.
// - The 3-D model is made of the live elements of the current database that have a 3-D shape, in creation
//   order: a morph is its body moved by its transformation; a slab is a prism of its polygon (holes cut
//   through, arcs drawn straight) from level - thickness to level above its story, with its vertices given
//   relative to the story and the story's level in its matrix. Other elements have no 3-D shape.
// - A body is closed when its polygons run every edge as often one way as the other, vertices within 1e-6 m
//   of each other counted as one; only closed bodies take part in solid operations.
// - Solid operations: the stand-in computes subtraction by a slab whose plan is one convex contour covering
//   the target in plan, that is, cuts the target at the slab's top and bottom. A link it cannot compute is
//   refused when it is made: APIERR_NOTSUPPORTED for another operation or operator, APIERR_IRREGULARPOLY for
//   a target that is not closed, APIERR_LINKEXIST for a link made twice, APIERR_BADPARS for an element
//   linked to itself. A cut result is a closed body (or none) in project coordinates.
// - 'CABO' (ACAPI_Database, API_Elem_Head*, API_Box3D*) gives the box of the element's 3-D shape in project
//   coordinates (APIERR_NO3D when it has none); the stand-in runs no library-part scripts, so an object's box is
//   the rectangle of its nominal size (A × B from its position, turned by its angle) at its level, flat; 'GCWB' (ACAPI_Goodies, API_Guid*, double*) the base of a
//   curtain wall above its story (its record's base).
#pragma once

#include "API3D.hpp"

#include <optional>
#include <vector>

struct HostBodyEdge {
    UInt32 vertex1 = 0;
    UInt32 vertex2 = 0;
};

struct HostBodyPolygon {
    std::vector<Int32> edges;  // signed edge numbers, 0 between contours
    Int32 normal = 0;
    API_OverriddenAttribute material = {};
};

// A body as the body calls build it; every number counts from 1 (vertex k is vertices[k - 1]).
struct HostBody {
    std::vector<API_Coord3D> vertices;
    std::vector<HostBodyEdge> edges;
    std::vector<API_Vector3D> normals;
    std::vector<HostBodyPolygon> polygons;
};

struct HostSolidLink {
    API_Guid target = {};
    API_Guid operatorGuid = {};
    API_SolidOperationID operation = 0;
    GSFlags flags = 0;
};

namespace HostBodies {

// The body a morph keeps and its material table (the distinct materials of its polygons in the order they
// first appear); nullopt and empty for an element that is not a morph of the current database.
std::optional<HostBody> MorphBody(const API_Guid& morph);
std::vector<API_OverriddenAttribute> MorphMaterials(const API_Guid& morph);

// Whether the body, moved by the matrix (3 x 4, row by row), is closed.
bool IsClosed(const HostBody& body, const double (&tranmat)[12]);

// Places a morph of the body in the current database without the checks of ACAPI_Element_Create; the
// record is the morph defaults with the layer, floor and matrix.
API_Guid AddMorph(const HostBody& body, short layer = 1, short floor = 0,
                  const double (&tranmat)[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});

// Solid links in the order they were made.
std::vector<HostSolidLink> SolidLinks();

// Bodies started and not yet disposed, and finished bodies and material tables handed out in memos and not
// yet freed.
int OpenBodies();
int HandedOutBodyParts();

}  // namespace HostBodies
