// CGSUtil: the library's solid geometry to the host and back. Blocks, faces and boundary representations
// become morphs built through the host's body calls, or meshes; an element's 3-D model becomes faces or
// boundary representations; a slab subtracted for a moment gives an element's part above a height.
#include "CGSUtil.h"
#include "CGSElementMemo.h"

#include "CKivAreaCoord3D.h"
#include "CKivBlockCube.h"
#include "CKivBrep.h"
#include "Polygon2DData.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr API_SolidOperationID kSubtract = APISolid_SubtractID;
constexpr GSFlags kOperatorLinkFlags = 1;
constexpr double kCutMargin = 1.0;  // metres the cutting slab reaches beyond the element in plan and below it

// A body under construction, disposed of on every path.
class BodyHolder {
public:
    BodyHolder() = default;
    // Covers the early returns of the functions below, which leave on the first host error without
    // disposing of the body themselves.
    ~BodyHolder() { ACAPI_Body_Dispose(&m_body); }
    // A copy would hold the same body, and both destructors would dispose of it.
    BodyHolder(const BodyHolder&) = delete;
    BodyHolder& operator=(const BodyHolder&) = delete;

    // Starts the body; false when the host gives none.
    bool Create()
    {
        // Success is judged by the pointer, which starts as null, and not by the call's return
        // code.
        ACAPI_Body_Create(&m_body);
        return m_body != nullptr;
    }
    API_BodyBuild* Get() { return m_body; }
    // Lets go of the body before the holder ends, once its result is in a memo. The destructor
    // still runs later on the same pointer.
    void Dispose() { ACAPI_Body_Dispose(&m_body); }

private:
    API_BodyBuild* m_body = nullptr;
};

// The components are passed on unchanged, so the vector must already have the direction and length
// wanted for the polygon.
API_Vector3D NormalOf(const CKivVector3D& v) { return API_Vector3D{v.x, v.y, v.z}; }

// The true marks the attribute as overridden, which gives the polygon a material of its own. The
// value 0 is not replaced here, so a caller that wants the default must look it up first.
API_OverriddenAttribute Material(short material) { return API_OverriddenAttribute{true, material}; }

// The matrix has three rows of four, the layout Transform reads, so the diagonal is at 0, 5 and 10
// and the shift at 3, 7 and 11. With the identity the body's vertices stand in the project where
// their coordinates say.
void SetIdentity(double (&tranmat)[12])
{
    std::fill(std::begin(tranmat), std::end(tranmat), 0.0);
    tranmat[0] = tranmat[5] = tranmat[10] = 1.0;
}

// The morph defaults with the caller's layer, floor and attribute and the identity transformation.
GSErrCode MorphDefaults(API_Element& element, CGSElementMemo& memo, short attribute, short layer, short floor)
{
    element = API_Element();
    // The type has to be set before the defaults are requested, because it tells the host whose
    // defaults to return.
    element.header.typeID = API_MorphID;
    if (const GSErrCode err = ACAPI_Element_GetDefaults(&element, memo.Get())) return err;
    // The caller's values follow the defaults, which would otherwise overwrite them. Layer and
    // floor are taken as given, while an attribute of 0 keeps the default building material.
    element.header.layer = layer;
    element.header.floorInd = floor;
    if (attribute != 0) element.morph.buildingMaterial = attribute;
    SetIdentity(element.morph.tranmat);
    return NoError;
}

// Finishes the body into the memo and creates the morph; head receives its header when given.
GSErrCode FinishMorph(BodyHolder& body, API_Element& element, CGSElementMemo& memo, API_Elem_Head* head)
{
    // The finished body and its material table go into the memo, from which the host builds the
    // element.
    if (const GSErrCode err = ACAPI_Body_Finish(body.Get(), &memo->morphBody, &memo->morphMaterialMapTable)) {
        return err;
    }
    body.Dispose();
    const GSErrCode err = ACAPI_Element_Create(&element, memo.Get());
    // The header is copied after the creation so that it carries the new element's guid. On an
    // error the caller's header is unchanged.
    if (err == NoError && head != nullptr) *head = element.header;
    return err;
}

// The polygon's edges, one per corner: v(n-1) -> v0, v0 -> v1, ..., v(n-2) -> v(n-1).
GSErrCode AddFaceEdges(API_BodyBuild* body, const std::vector<UInt32>& corners, std::vector<Int32>& edges,
                       bool report)
{
    // Corners 10, 11, 12, 13 give the edges 13-10, 10-11, 11-12 and 12-13: a closed ring in the
    // corners' own order, as the polygon needs it.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The index is unsigned, so the predecessor of 0 has to be chosen explicitly instead of
        // subtracting.
        const std::size_t from = i == 0 ? corners.size() - 1 : i - 1;
        Int32 edge = 0;
        if (const GSErrCode err = ACAPI_Body_AddEdge(body, corners[from], corners[i], edge)) return err;
        if (report) {
            DBPrintf("edge %d %d %d %d %d %d\n", static_cast<int>(i), static_cast<int>(edge), static_cast<int>(from),
                     static_cast<int>(i), static_cast<int>(corners[from]), static_cast<int>(corners[i]));
        }
        edges.push_back(edge);
    }
    return NoError;
}

// Collects the index the host returns for each corner, in the face's order. The edges must use
// these indices, not the corner's position in the face.
GSErrCode AddFaceCorners(API_BodyBuild* body, const CKivAreaCoord3D& face, std::vector<UInt32>& corners, bool report)
{
    for (std::size_t i = 0; i < face.size(); ++i) {
        const CKivCoord3D& p = face[i];
        UInt32 index = 0;
        if (const GSErrCode err = ACAPI_Body_AddVertex(body, API_Coord3D{p.x, p.y, p.z}, index)) return err;
        if (report) DBPrintf("Vertex %d %d %10.3lf %10.3lf %10.3lf\n", static_cast<int>(i), static_cast<int>(index), p.x, p.y, p.z);
        corners.push_back(index);
    }
    return NoError;
}

// The normal is added first because the polygon refers to it by index. The edge list may hold
// negative entries for edges walked backwards and 0 between contours, as the boundary
// representation version of CreateMorph supplies.
GSErrCode AddPolygon(API_BodyBuild* body, const std::vector<Int32>& edges, const API_Vector3D& normal, short material)
{
    Int32 normalIndex = 0;
    if (const GSErrCode err = ACAPI_Body_AddPolyNormal(body, normal, normalIndex)) return err;
    GS::Array<Int32> list(edges);
    UInt32 polygon = 0;
    return ACAPI_Body_AddPolygon(body, list, normalIndex, Material(material), polygon);
}

// Applies the body's 3 x 4 matrix, row by row.
CKivCoord3D Transform(const double* m, const API_3DVertexType& p)
{
    // The fourth number of each row is the shift. An identity matrix with 5 at index 3 takes (1,
    // 2, 3) to (6, 2, 3).
    return CKivCoord3D(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                       m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
}

GSErrCode ReadComponent(API_3DTypeID type, Int32 index, API_Component3D& component)
{
    // The component is cleared on each call, so a caller can reuse one variable without values
    // left over from the previous read.
    component = API_Component3D();
    component.header.typeID = type;
    component.header.index = index;
    return ACAPI_3D_GetComponent(&component);
}

// A body of the 3-D model as one list of contours per polygon, in project coordinates. report writes a debug
// line per vertex.
GSErrCode ReadBody(const API_3DBodyType& body, std::vector<std::vector<CKivAreaCoord3D>>& polygons, bool report)
{
    std::vector<CKivCoord3D> vertices;
    API_Component3D component;
    for (Int32 v = body.firstVertex; v <= body.lastVertex; ++v) {
        if (const GSErrCode err = ReadComponent(API_3DVertexID, v, component)) return err;
        // Transformed once per vertex, so the contours below can copy points that are already in
        // project coordinates. The vertex with index v lies at v - firstVertex in this list.
        vertices.push_back(Transform(body.tranmat, component.vertex));
    }
    for (Int32 p = body.firstPolygon; p <= body.lastPolygon; ++p) {
        if (const GSErrCode err = ReadComponent(API_3DPolygonID, p, component)) return err;
        const API_3DPolygonType polygon = component.polygon;
        std::vector<CKivAreaCoord3D> contours;
        CKivAreaCoord3D contour;
        for (Int32 e = polygon.firstPolyEdge; e <= polygon.lastPolyEdge; ++e) {
            Int32 vertex = -1;
            if (const GSErrCode err = CGSUtil::GetVertexIndex(e, vertex)) return err;
            // A negative vertex comes from a zero edge entry, which separates contours. Entries
            // for four edges, a zero and three edges give one contour of 4 points and one of 3.
            if (vertex < 0) {
                contours.push_back(std::move(contour));
                // The contour was moved from, so it is assigned afresh to start the next one from
                // a known empty state.
                contour = CKivAreaCoord3D();
                continue;
            }
            // The index is checked against this body's own range before it is used as a position
            // in the list.
            if (vertex < body.firstVertex || vertex > body.lastVertex) return APIERR_BADINDEX;
            const CKivCoord3D& point = vertices[static_cast<std::size_t>(vertex - body.firstVertex)];
            contour.Append(point);
            if (report) {
                DBPrintf("%2d/%2d %2d/%2d (%10.3lf %10.3lf %10.3lf\n", static_cast<int>(p), static_cast<int>(body.lastPolygon),
                         static_cast<int>(e), static_cast<int>(polygon.lastPolyEdge), point.x, point.y, point.z);
            }
        }
        // No separator follows the last contour, so it is added after the loop. The polygon joins
        // the output only when all its edges were read, and those completed earlier stay there if
        // a later read fails.
        contours.push_back(std::move(contour));
        polygons.push_back(std::move(contours));
    }
    return NoError;
}

}  // namespace

// Turns a block of n plan points, each with a lower and an upper height, into n + 2 faces: top,
// bottom and one side per edge. A block of 4 points gives 6 faces.
GSErrCode CGSUtil::KivBlockToMorph(const CKivBlockCube& block, short material, short attribute, short layer,
                                   short floor, API_Elem_Head* head)
{
    const CKivBlockCoordArray& v = block.Coords();
    const std::size_t n = v.size();
    CKivAreaCoord3DArray faces;
    auto add = [&faces](CKivAreaCoord3D& face) {
        // The plane has to be calculated before the face is stored, because CreateMorph takes the
        // polygon's normal from it.
        face.CalcPlaneEquation();
        faces.push_back(face);
    };
    CKivAreaCoord3D top;
    for (const CKivBlockCoord& p : v) top.Append(CKivCoord3D(p.X(), p.Y(), p.ZH()));
    add(top);
    CKivAreaCoord3D bottom;
    // Runs backwards, so that the bottom faces away from the top. The test decrements the unsigned
    // index before the body uses it: 3 points are visited as 2, 1, 0.
    for (std::size_t i = n; i-- > 0;) bottom.Append(CKivCoord3D(v[i].X(), v[i].Y(), v[i].ZL()));
    add(bottom);
    for (std::size_t i = 0; i < n; ++i) {
        // The first side joins the last point to the first and so closes the ring. Going along the
        // lower edge and back along the upper one turns the side outwards for a counterclockwise
        // block: from (0,0) to (1,0), with the block on the positive y side, the normal points to
        // negative y.
        const CKivBlockCoord& p = v[i == 0 ? n - 1 : i - 1];
        const CKivBlockCoord& q = v[i];
        CKivAreaCoord3D side;
        side.Append(CKivCoord3D(p.X(), p.Y(), p.ZL()));
        side.Append(CKivCoord3D(q.X(), q.Y(), q.ZL()));
        side.Append(CKivCoord3D(q.X(), q.Y(), q.ZH()));
        side.Append(CKivCoord3D(p.X(), p.Y(), p.ZH()));
        add(side);
    }
    return CreateMorph(faces, material, attribute, layer, floor, head);
}

// Adds the corners of all faces, then all edges, then all polygons, with the indices of face f
// kept at position f. Each face must already have its plane calculated. The element is created
// only at the end, so an earlier error leaves the project without a new morph.
GSErrCode CGSUtil::CreateMorph(const CKivAreaCoord3DArray& faces, short material, short attribute, short layer,
                               short floor, API_Elem_Head* head)
{
    API_Element element;
    CGSElementMemo memo;
    if (const GSErrCode err = MorphDefaults(element, memo, attribute, layer, floor)) return err;
    BodyHolder body;
    // No body from the host is reported as APIERR_CANCEL, which a caller cannot tell apart from a
    // cancelled operation by the code alone.
    if (!body.Create()) return APIERR_CANCEL;

    std::vector<std::vector<UInt32>> corners(faces.size());
    for (std::size_t f = 0; f < faces.size(); ++f) {
        if (const GSErrCode err = AddFaceCorners(body.Get(), faces[f], corners[f], false)) return err;
    }
    std::vector<std::vector<Int32>> edges(faces.size());
    for (std::size_t f = 0; f < faces.size(); ++f) {
        if (const GSErrCode err = AddFaceEdges(body.Get(), corners[f], edges[f], false)) return err;
    }
    for (std::size_t f = 0; f < faces.size(); ++f) {
        if (const GSErrCode err = AddPolygon(body.Get(), edges[f], NormalOf(faces[f].GetVector()), material)) return err;
    }
    return FinishMorph(body, element, memo, head);
}

// Unlike the version for separate faces, each vertex and edge of the representation is added once,
// and the faces refer to the edges by signed number. All blocks go into the same body and become a
// single morph.
GSErrCode CGSUtil::CreateMorph(const CKivBrep& brep, short material, short attribute, short layer, short floor,
                               API_Elem_Head* head)
{
    API_Element element;
    CGSElementMemo memo;
    if (const GSErrCode err = MorphDefaults(element, memo, attribute, layer, floor)) return err;
    BodyHolder body;
    if (!body.Create()) return APIERR_CANCEL;

    // Translates a position in brep.vertices into the host's vertex index; bodyEdge below does the
    // same for the edges.
    std::vector<UInt32> bodyVertex;
    for (std::size_t i = 0; i < brep.vertices.size(); ++i) {
        const CKivCoord3D& p = brep.vertices[i];
        UInt32 index = 0;
        if (const GSErrCode err = ACAPI_Body_AddVertex(body.Get(), API_Coord3D{p.x, p.y, p.z}, index)) return err;
        DBPrintf("Vertex %d %d %10.3lf %10.3lf %10.3lf\n", static_cast<int>(i), static_cast<int>(index), p.x, p.y, p.z);
        bodyVertex.push_back(index);
    }
    std::vector<Int32> bodyEdge;
    for (std::size_t k = 0; k < brep.edges.size(); ++k) {
        const CBrepEdge& e = brep.edges[k];
        // The signs are tested before the casts, since a negative number would turn into a huge
        // unsigned one.
        if (e.from < 0 || e.to < 0 || static_cast<std::size_t>(e.from) >= bodyVertex.size() ||
            static_cast<std::size_t>(e.to) >= bodyVertex.size()) {
            return APIERR_BADINDEX;
        }
        const UInt32 from = bodyVertex[static_cast<std::size_t>(e.from)];
        const UInt32 to = bodyVertex[static_cast<std::size_t>(e.to)];
        Int32 index = 0;
        if (const GSErrCode err = ACAPI_Body_AddEdge(body.Get(), from, to, index)) return err;
        DBPrintf("edge %d %d %d %d %d %d\n", static_cast<int>(k), static_cast<int>(index), e.from, e.to,
                 static_cast<int>(from), static_cast<int>(to));
        bodyEdge.push_back(index);
    }
    for (std::size_t b = 0; b < brep.blocks.size(); ++b) {
        for (const int g : brep.blocks[b]) {
            if (g < 0 || static_cast<std::size_t>(g) >= brep.faces.size()) return APIERR_BADINDEX;
            const CBrepFaceArray2& group = brep.faces[static_cast<std::size_t>(g)];
            std::vector<Int32> edges;
            for (std::size_t c = 0; c < group.size(); ++c) {
                // A zero separates the contours of one face and stands only between them. An
                // outline of 4 edges with a hole of 3 gives 8 entries, the fifth of them 0.
                if (c > 0) edges.push_back(0);
                for (const int reference : group[c]) {
                    // Edge references count from 1, and their sign gives the direction. A
                    // reference of -3 takes bodyEdge[2] and enters it negated, so the edge is
                    // walked from its end to its start. A reference of 0 names no edge and is
                    // rejected on the next line.
                    const auto k = static_cast<std::size_t>(std::abs(reference)) - 1;
                    if (reference == 0 || k >= bodyEdge.size()) return APIERR_BADINDEX;
                    const Int32 entry = reference > 0 ? bodyEdge[k] : -bodyEdge[k];
                    DBPrintf("Block[%d] Face[%d][%d] %d %d\n", static_cast<int>(b), g, static_cast<int>(c), reference,
                             static_cast<int>(entry));
                    edges.push_back(entry);
                }
            }
            // One normal serves the whole group, so the outline and its holes are treated as lying
            // in one plane.
            if (const GSErrCode err = AddPolygon(body.Get(), edges, NormalOf(group.GetVector(brep)), material)) {
                return err;
            }
        }
    }
    return FinishMorph(body, element, memo, head);
}

// Builds a one-polygon body into the caller's memo without creating an element. The memo is not
// touched until the body is finished, and the face's plane must be known beforehand because its
// vector becomes the normal.
GSErrCode CGSUtil::KivAreaToMemo(const CKivAreaCoord3D& face, short material, API_ElementMemo& memo)
{
    BodyHolder body;
    if (!body.Create()) return APIERR_CANCEL;
    std::vector<UInt32> corners;
    if (const GSErrCode err = AddFaceCorners(body.Get(), face, corners, true)) return err;
    std::vector<Int32> edges;
    if (const GSErrCode err = AddFaceEdges(body.Get(), corners, edges, true)) return err;
    if (const GSErrCode err = AddPolygon(body.Get(), edges, NormalOf(face.GetVector()), material)) return err;
    const GSErrCode err = ACAPI_Body_Finish(body.Get(), &memo.morphBody, &memo.morphMaterialMapTable);
    body.Dispose();
    return err;
}

// For a single face, a material, layer or attribute of 0 keeps the value of the morph defaults.
// The versions for several faces and for boundary representations do this only for the attribute.
GSErrCode CGSUtil::CreateMorph(const CKivAreaCoord3D& face, short material, short attribute, short layer,
                               short floor, API_Element* element)
{
    API_Element morph;
    CGSElementMemo memo;
    morph = API_Element();
    morph.header.typeID = API_MorphID;
    if (const GSErrCode err = ACAPI_Element_GetDefaults(&morph, memo.Get())) return err;
    // The material is settled before the body is built, because it is written into the polygon
    // there.
    const short used = material != 0 ? material : morph.morph.material.attributeIndex;
    if (const GSErrCode err = KivAreaToMemo(face, used, *memo)) return err;
    if (layer != 0) morph.header.layer = layer;
    morph.header.floorInd = floor;
    if (attribute != 0) morph.morph.buildingMaterial = attribute;
    SetIdentity(morph.morph.tranmat);
    const GSErrCode err = ACAPI_Element_Create(&morph, memo.Get());
    // Copied after the creation, so the caller receives the element with its final header, and
    // nothing on a failure.
    if (err == NoError && element != nullptr) *element = morph;
    return err;
}

// Each plan point goes to CreateMesh with both of its heights, so the surface may slope from point
// to point.
GSErrCode CGSUtil::KivBlockToMesh(const CKivBlockCube& block, short pen, short material, short layer, short floor,
                                  bool* flag, CMyUserDataCore* tag)
{
    std::vector<API_Height> vertices;
    const CKivBlockCoordArray& v = block.Coords();
    for (const CKivBlockCoord& p : v) {
        vertices.push_back(API_Height{p.X(), p.Y(), p.ZL(), p.ZH()});
        // The flag reports that the lower heights are not all equal to the first one: 0, 0, 0.5, 0
        // sets it. It is only set to true here, so the caller has to clear it before the call.
        if (p.ZL() != v.front().ZL() && flag != nullptr) *flag = true;
    }
    return CreateMesh(vertices, pen, material, layer, floor, tag);
}

// Takes only the first contour, as straight edges, and gives the points a height of 0 at both
// ends. Missing or inconsistent arrays return an empty block rather than an error.
CKivBlockCube CGSUtil::Poly2KivBlock(const API_Polygon& poly, API_ElementMemo memo)
{
    CKivBlockCube block;
    if (poly.nSubPolys < 1 || memo.coords == nullptr || memo.pends == nullptr) return block;
    // The handle sizes are in bytes; divided by the entry size they give counts that include the
    // unused entry 0.
    const auto coordCount = BMGetHandleSize(reinterpret_cast<GSConstHandle>(memo.coords)) / static_cast<GSSize>(sizeof(API_Coord));
    const auto endCount = BMGetHandleSize(reinterpret_cast<GSConstHandle>(memo.pends)) / static_cast<GSSize>(sizeof(Int32));
    // Fewer than two entries means there is no end for the first contour, which is stored at index
    // 1.
    if (endCount < 2) return block;
    const Int32 last = (*memo.pends)[1];
    // The contour's end comes from the data, so it is checked against the real number of
    // coordinates before it limits the loop.
    if (last < 1 || last >= coordCount) return block;
    // Starts after the unused entry 0 and stops before the closing repetition. A rectangle has
    // coordinates 1 to 5 and an end of 5, so points 1 to 4 are taken.
    for (Int32 i = 1; i < last; ++i) {
        const API_Coord& p = (*memo.coords)[i];
        block.Append(CKivBlockCoord(p.x, p.y, 0.0, 0.0));
    }
    block.EraseSamePoint();
    block.SetMinMax();
    return block;
}

// Lays the polygon flat at height z. An unreadable polygon still returns NoError, with brep built
// from no contours, so the caller must look at the result itself.
GSErrCode CGSUtil::ConvertPoly2DDataToKivBrep(const Geometry::Polygon2DData& polygon, double z, CKivBrep& brep)
{
    std::vector<CKivAreaCoord3D> contours;
    if (Geometry::IsPolygon2DDataReadable(polygon)) {
        for (Int32 k = 1; k <= polygon.nContours; ++k) {
            CKivAreaCoord3D contour;
            // A contour starts one after the end of the previous one, and entry 0 serves as the
            // end before the first. With ends 0, 5, 9 the second contour covers vertices 6 to 9.
            for (Int32 i = (*polygon.contourEnds)[k - 1] + 1; i <= (*polygon.contourEnds)[k]; ++i) {
                const API_Coord& p = (*polygon.vertices)[i];
                contour.Append(CKivCoord3D(p.x, p.y, z));
            }
            // The closing repetition of the first vertex would make an edge from a vertex to itself.
            if (contour.size() > 1 && contour.back() == contour.front()) contour.pop_back();
            contour.SetMaxMin();
            contour.GetPlaneEquation();
            contours.push_back(std::move(contour));
        }
    }
    // The outer list has a single entry, so all contours belong to one polygon and the holes stay
    // with their outline.
    brep.ToBrep(std::vector<std::vector<CKivAreaCoord3D>>{contours});
    return NoError;
}

// Gives the vertex at which a polygon edge starts in the direction the polygon walks it. An entry
// of 0 is not an error: the vertex stays -1, which ReadBody takes as the end of a contour.
GSErrCode CGSUtil::GetVertexIndex(Int32 pedge, Int32& vertex)
{
    vertex = -1;
    API_Component3D component;
    if (const GSErrCode err = ReadComponent(API_3DPolyEdgeID, pedge, component)) return err;
    const Int32 edge = component.polyEdge.edge;
    if (edge == 0) return NoError;
    // The sign only tells the direction, so the edge itself is read by its absolute number.
    if (const GSErrCode err = ReadComponent(API_3DEdgeID, edge > 0 ? edge : -edge, component)) return err;
    // For an entry of -7 whose edge runs from vertex 2 to vertex 5, the polygon goes from 5 to 2
    // and the result is 5.
    vertex = edge > 0 ? component.edge.vertex1 : component.edge.vertex2;
    return NoError;
}

// Appends one entry per polygon, each with its contours, for all bodies in turn; the division into
// bodies is not kept.
GSErrCode CGSUtil::GetAreaFromBlock(const API_Elem_Head& head, CKivAreaCoord3DArrayArray& out)
{
    API_ElemInfo3D info = {};
    if (const GSErrCode err = ACAPI_Element_Get3DInfo(head, &info)) return err;
    for (Int32 b = info.firstBody; b <= info.lastBody; ++b) {
        API_Component3D component;
        if (const GSErrCode err = ReadComponent(API_3DBodyID, b, component)) return err;
        std::vector<std::vector<CKivAreaCoord3D>> polygons;
        // The error is held back until the polygons read before it have been moved to the output,
        // so a failed call can still leave a partial result.
        const GSErrCode err = ReadBody(component.body, polygons, true);
        for (std::vector<CKivAreaCoord3D>& contours : polygons) {
            CKivAreaCoord3DArray list;
            for (CKivAreaCoord3D& contour : contours) list.push_back(std::move(contour));
            out.push_back(std::move(list));
        }
        if (err != NoError) return err;
    }
    return NoError;
}

// Expects a component that was read as a body. A body that cannot be read completely adds nothing,
// in contrast to GetAreaFromBlock.
GSErrCode CGSUtil::GetOneBlock(const API_Component3D& body, std::vector<CKivBrep>& breps)
{
    std::vector<std::vector<CKivAreaCoord3D>> polygons;
    if (const GSErrCode err = ReadBody(body.body, polygons, false)) return err;
    CKivBrep brep;
    brep.ToBrep(polygons);
    breps.push_back(std::move(brep));
    return NoError;
}

// Appends one boundary representation per body. When a later body fails, those before it remain in
// breps.
GSErrCode CGSUtil::ToKivBrep(const API_Elem_Head& head, std::vector<CKivBrep>& breps)
{
    API_ElemInfo3D info = {};
    if (const GSErrCode err = ACAPI_Element_Get3DInfo(head, &info)) return err;
    for (Int32 b = info.firstBody; b <= info.lastBody; ++b) {
        API_Component3D component;
        if (const GSErrCode err = ReadComponent(API_3DBodyID, b, component)) return err;
        if (const GSErrCode err = GetOneBlock(component, breps)) return err;
    }
    return NoError;
}

// Creates a rectangular slab over the box's plan between two project heights. Only the x and y
// limits of the box are used; the layer and floor come from the slab defaults.
GSErrCode CGSUtil::CreateSlab(const API_Box3D& box, double top, double bottom, short attribute, API_Guid& guid)
{
    API_Element slab = {};
    CGSElementMemo memo;
    slab.header.typeID = API_SlabID;
    if (const GSErrCode err = ACAPI_Element_GetDefaults(&slab, memo.Get())) return err;
    // The polygon of the defaults is not wanted, so the memo is released before the slab's own
    // coordinates are put in.
    memo.Release();
    const API_Coord corners[] = {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax},
                                 {box.xMin, box.yMax}, {box.xMin, box.yMin}};
    // Four corners and the first one again to close the contour. The coordinate handle gets one
    // entry more because index 0 is unused.
    constexpr Int32 count = 5;
    memo->coords = reinterpret_cast<API_Coord**>(BMAllocateHandle((count + 1) * sizeof(API_Coord), ALLOCATE_CLEAR, 0));
    memo->pends = reinterpret_cast<Int32**>(BMAllocateHandle(2 * sizeof(Int32), ALLOCATE_CLEAR, 0));
    if (memo->coords == nullptr || memo->pends == nullptr) return APIERR_MEMFULL;
    std::copy(std::begin(corners), std::end(corners), *memo->coords + 1);
    (*memo->pends)[1] = count;
    slab.slab.poly = API_Polygon{count, 1, 0};
    slab.slab.thickness = top - bottom;
    // The level is relative to the slab's own floor. With top 3.5, bottom -1 and a floor at 3.0
    // the thickness is 4.5 and the level 0.5.
    slab.slab.level = top - GetFlrLevel(slab.header.floorInd);
    slab.slab.buildingMaterial = attribute;
    const GSErrCode err = ACAPI_Element_Create(&slab, memo.Get());
    if (err == NoError) guid = slab.header.guid;
    return err;
}

// Subtracts a temporary slab that fills everything below z, reads the remaining model into breps,
// then removes the link and the slab. The project is changed in between, so the steps after the
// slab's creation have no early return.
GSErrCode CGSUtil::CutZ(const API_Guid& guid, double z, short attribute, std::vector<CKivBrep>& breps)
{
    API_Element element = {};
    element.header.guid = guid;
    if (const GSErrCode err = ACAPI_Element_Get(&element)) return err;
    API_Box3D box = {};
    // The bounds give the slab its extent in plan and the lowest height it has to reach.
    if (const GSErrCode err = ACAPI_Database(APIDb_CalcBoundsID, &element.header, &box)) return err;
    // Widened so that the slab's sides do not coincide with the element's own outer faces.
    box.xMin -= kCutMargin;
    box.yMin -= kCutMargin;
    box.xMax += kCutMargin;
    box.yMax += kCutMargin;
    API_Guid slab = {};
    // For an element from 0 to 3 cut at 1.2, the slab runs from 1.2 down to -1. If z is already
    // below the element, say -2, the minimum takes z and the slab runs from -2 to -3, so the
    // thickness stays positive.
    if (const GSErrCode err = CreateSlab(box, z, std::min(z, box.zMin) - kCutMargin, attribute, slab)) return err;

    GSErrCode result = ACAPI_Element_SolidLink_Create(guid, slab, kSubtract, kOperatorLinkFlags);
    if (result == NoError) {
        // Must happen while the link exists, because only then does the element's model lack the
        // part below z.
        result = ToKivBrep(element.header, breps);
        // The link is removed even when reading failed, and a reading error takes precedence over
        // one from the removal.
        const GSErrCode removed = ACAPI_Element_SolidLink_Remove(guid, slab);
        if (result == NoError) result = removed;
    }
    std::vector<GS::Guid> temporary{APIGuid2GSGuid(slab)};
    // The slab is deleted also when the link could not be created. GSDeleteObject opens its layer
    // for that, in case the default layer is locked or hidden.
    const GSErrCode deleted = GSDeleteObject(temporary);
    return result != NoError ? result : deleted;
}

// The three results are written at different points, so they are meaningful only when NoError is
// returned: a failed base query leaves all of them untouched, while a failed quantity query still
// assigns them.
GSErrCode CGSUtil::GetCWallParameter(const API_CurtainWallType& wall, double& base, double& height, double& angle)
{
    API_Guid guid = wall.head.guid;
    double wallBase = 0.0;
    if (const GSErrCode err = ACAPI_Goodies(APIAny_GetCWBaseID, &guid, &wallBase)) return err;
    // The host's base is taken relative to the wall's floor; adding the floor level makes it a
    // project height.
    base = wallBase + GetFlrLevel(wall.head.floorInd);

    API_ElementQuantity quantity = {};
    API_Quantities quantities = {};
    quantities.elements = &quantity;
    API_QuantitiesMask mask = {};
    ACAPI_ELEMENT_QUANTITY_MASK_CLEAR(mask);
    // Only the two quantities used below are requested.
    ACAPI_ELEMENT_QUANTITY_MASK_SET(mask, cwall, length);
    ACAPI_ELEMENT_QUANTITY_MASK_SET(mask, cwall, slantAngle);
    API_QuantityPar params = {};
    const GSErrCode err = ACAPI_Element_GetQuantities(guid, &params, &quantities, &mask);
    // The length is measured along the slope, so the sine gives the vertical part. A length of 4
    // at a slant of 30 degrees is 2 high, and an upright wall keeps its full length.
    height = quantity.cwall.length * std::sin(quantity.cwall.slantAngle);
    angle = quantity.cwall.slantAngle;
    return err;
}
