// Bodies and the 3-D model: morph bodies built vertex by vertex (ACAPI_Body_), the 3-D model of the plan's
// elements read component by component (ACAPI_Element_Get3DInfo, ACAPI_3D_GetComponent), and solid operations
// between elements (ACAPI_Element_SolidLink_).
//
// Numbering: every index the body calls hand out and every component index of the 3-D model counts from 1.
// A polygon lists its edges by signed edge numbers: +k runs edge k from its first to its second vertex, -k
// runs it backwards, and 0 separates the polygon's contours (the first contour is the outer one, the others
// are holes).
#pragma once

#include "APIBasicTypes.hpp"
#include "APIElements.hpp"
#include "APIRequestCodes.hpp"
#include "GSArray.hpp"

struct API_Vector3D {
    double x;
    double y;
    double z;
};

// ---- Morph bodies ------------------------------------------------------------------------------------------

// A body under construction; the host owns it from ACAPI_Body_Create to ACAPI_Body_Dispose.
struct API_BodyBuild;

// Starts a body. *body receives it, or stays null when the host cannot give one (the result then says why).
GSErrCode ACAPI_Body_Create(API_BodyBuild** body);
// index receives the new vertex's number.
GSErrCode ACAPI_Body_AddVertex(API_BodyBuild* body, const API_Coord3D& coord, UInt32& index);
// An edge between two different existing vertices; index receives its number.
GSErrCode ACAPI_Body_AddEdge(API_BodyBuild* body, UInt32 vertex1, UInt32 vertex2, Int32& index);
// A polygon normal (not of length 0); index receives its number.
GSErrCode ACAPI_Body_AddPolyNormal(API_BodyBuild* body, const API_Vector3D& normal, Int32& index);
// A polygon of signed edge numbers with one of the body's normals and its material; index receives its
// number. Every edge number must name an existing edge.
GSErrCode ACAPI_Body_AddPolygon(API_BodyBuild* body, const GS::Array<Int32>& edges, Int32 polyNormal,
                                const API_OverriddenAttribute& material, UInt32& index);
// Checks the body and hands it out as a morph's body and material table (new host objects that
// ACAPI_DisposeElemMemoHdls frees; what the two pointers held is freed first). APIERR_IRREGULARPOLY, and
// nothing handed out, when a polygon has an empty contour, a contour of fewer than three edges or one whose
// edges do not join end to start all the way round. The body stays until it is disposed.
GSErrCode ACAPI_Body_Finish(API_BodyBuild* body, API_MorphBody** memoBody, API_MorphMaterials** materialTable);
// Frees the body and sets *body to null.
GSErrCode ACAPI_Body_Dispose(API_BodyBuild** body);

// ---- The 3-D model -------------------------------------------------------------------------------------------

// The bodies of an element in the 3-D model: firstBody to lastBody (none when lastBody < firstBody).
struct API_ElemInfo3D {
    Int32 firstBody;
    Int32 lastBody;
};

enum API_3DTypeID : Int32 {
    API_3DUndefinedID = 0,
    API_3DBodyID = 1,
    API_3DPolygonID = 2,
    API_3DPolyEdgeID = 3,
    API_3DEdgeID = 4,
    API_3DVertexID = 5,
};

struct API_3DComponentHead {
    API_3DTypeID typeID;
    Int32 index;
};

// A body: its ranges of vertices, edges and polygons (numbers of the whole model) and the 3 x 4 matrix, row
// by row, that moves its vertices into the project's coordinates.
struct API_3DBodyType {
    Int32 firstVertex;
    Int32 lastVertex;
    Int32 firstEdge;
    Int32 lastEdge;
    Int32 firstPolygon;
    Int32 lastPolygon;
    double tranmat[12];
    API_Guid elemGuid;
};

// A polygon: its range of polygon edges and its material.
struct API_3DPolygonType {
    Int32 firstPolyEdge;
    Int32 lastPolyEdge;
    API_OverriddenAttribute material;
};

// A polygon edge: a signed edge number, 0 between two contours.
struct API_3DPolyEdgeType {
    Int32 edge;
};

struct API_3DEdgeType {
    Int32 vertex1;
    Int32 vertex2;
};

// A vertex in its body's own coordinates.
struct API_3DVertexType {
    double x;
    double y;
    double z;
};

// Names the component to read in header (type and index); the host fills the member of that type.
struct API_Component3D {
    API_3DComponentHead header;
    union {
        API_3DBodyType body;
        API_3DPolygonType polygon;
        API_3DPolyEdgeType polyEdge;
        API_3DEdgeType edge;
        API_3DVertexType vertex;
    };
};

// The element's bodies; APIERR_NO3D for an element that has no 3-D shape.
GSErrCode ACAPI_Element_Get3DInfo(const API_Elem_Head& elemHead, API_ElemInfo3D* info3D);
// APIERR_BADPARS for an unknown type, APIERR_BADINDEX for an index outside the model.
GSErrCode ACAPI_3D_GetComponent(API_Component3D* component);

// ---- Solid operations -------------------------------------------------------------------------------------

using API_SolidOperationID = API_RequestCode;
inline constexpr API_SolidOperationID APISolid_SubtractID = APIRequestCode("SSUB");

// The operator element takes part in the target's 3-D shape by the operation.
GSErrCode ACAPI_Element_SolidLink_Create(const API_Guid& guid_Target, const API_Guid& guid_Operator,
                                         API_SolidOperationID operation, GSFlags linkFlags);
GSErrCode ACAPI_Element_SolidLink_Remove(const API_Guid& guid_Target, const API_Guid& guid_Operator);
