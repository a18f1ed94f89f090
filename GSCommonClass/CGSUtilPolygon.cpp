// Polygons from host elements: arc records and centres, zone areas from the
// host, and conversions between library polygons, host memos and the geometry
// library's polygon record.
#include "CGSUtil.h"
#include "CGSElementMemo.h"

#include <cmath>

#include "CKivAreaCoord2D.h"
#include "CKivAreaToWall.h"
#include "GSHandleEntries.h"
#include "Polygon2DData.hpp"

namespace {

// The handle is zero-filled and holds exactly count entries, so callers whose arrays are counted
// from 1 pass one more than they need, and the unused entry 0 stays zero. A failed allocation
// returns null, which the callers test before dereferencing.
template <class T>
T** AllocateEntries(Int32 count)
{
    return reinterpret_cast<T**>(BMAllocateHandle(static_cast<GSSize>(count) * static_cast<GSSize>(sizeof(T)),
                                                  ALLOCATE_CLEAR, 0));
}

// Bounding box and orientation of a freshly filled record.
void FinishPolygon(Geometry::Polygon2DData* polygon)
{
    // The box is calculated before its status bit is set, so the bit does not vouch for a box that
    // has not been filled yet.
    Geometry::GetPolygon2DDataBoundBox(*polygon, &polygon->boundBox);
    polygon->status |= Geometry::Polygon2DData_BoundBoxValid;
    // A record already marked as oriented is left alone. If orienting fails, the bit is not set
    // here and the caller still gets the polygon, because this function reports no error.
    if ((polygon->status & Geometry::Polygon2DData_Oriented) == 0 &&
        Geometry::OrientPolygon2DData(polygon) == NoError) {
        polygon->status |= Geometry::Polygon2DData_Oriented;
    }
}

// Frees what was allocated before the failure and gives the code to return. The record must have
// been initialised first, so that handles not reached yet are not taken for real ones.
GSErrCode FailMemFull(Geometry::Polygon2DData* polygon)
{
    Geometry::FreePolygon2DData(polygon);
    return APIERR_MEMFULL;
}

// The contours of several point lists, each closed by its first point again.
GSErrCode PolygonFromContours(const std::vector<const std::vector<CKivCoord2D>*>& contours,
                              Geometry::Polygon2DData* polygon)
{
    // Initialising comes before anything that can fail, because FailMemFull frees whatever the
    // record holds.
    Geometry::InitPolygon2DData(polygon);
    // Each contour needs one vertex more than it has points, for the closing repetition. Contours
    // of 4 and 3 points give 5 + 4 = 9 vertices in 2 contours, and contourEnds becomes 0, 5, 9.
    Int32 nVertices = 0;
    Int32 nContours = 0;
    for (const auto* contour : contours) {
        // The filling loop below skips empty contours by the same test. If the two differed, the
        // writes would no longer match the allocated sizes, and front() would be called on an
        // empty list.
        if (contour->empty()) continue;
        nVertices += static_cast<Int32>(contour->size()) + 1;
        ++nContours;
    }
    polygon->vertices = AllocateEntries<API_Coord>(nVertices + 1);
    polygon->contourEnds = AllocateEntries<Int32>(nContours + 1);
    if (polygon->vertices == nullptr || polygon->contourEnds == nullptr) return FailMemFull(polygon);
    polygon->nVertices = nVertices;
    polygon->nContours = nContours;
    // Both counters name the last entry written, so the pre-increment puts the first vertex and
    // the first contour end at index 1.
    Int32 k = 0;
    Int32 c = 0;
    for (const auto* contour : contours) {
        if (contour->empty()) continue;
        for (const CKivCoord2D& p : *contour) (*polygon->vertices)[++k] = API_Coord{p.x, p.y};
        (*polygon->vertices)[++k] = API_Coord{contour->front().x, contour->front().y};
        (*polygon->contourEnds)[++c] = k;
    }
    // Comes last because the box and the orientation are worked out from the vertices, contour
    // ends and counts set above.
    FinishPolygon(polygon);
    return NoError;
}

}  // namespace

// Finds the arc lying on the edge between vertices n and n + 1, whichever way it was recorded: n =
// 3 matches both 3 to 4 and 4 to 3. The result points into the caller's array, so a change through
// it changes that array. Null means the edge has no arc record.
API_PolyArc* CGSUtil::IsArc(API_PolyArc* arcs, int nArcs, int n)
{
    if (arcs == nullptr) return nullptr;
    for (int i = 0; i < nArcs; ++i) {
        const API_PolyArc& arc = arcs[i];
        if ((arc.begIndex == n && arc.endIndex == n + 1) || (arc.begIndex == n + 1 && arc.endIndex == n)) {
            return &arcs[i];
        }
    }
    return nullptr;
}

// Converts the host's points for CKivAreaToWall. The centre is written whether or not one was
// found, so the return value has to be tested before using it, and centre must not be null.
bool CGSUtil::ArcGetOrigo(API_Coord start, API_Coord end, double angle, API_Coord* centre)
{
    const CKivCoord2D p1(start.x, start.y);
    const CKivCoord2D p2(end.x, end.y);
    CKivCoord2D c;
    const bool found = CKivAreaToWall::ArcGetOrigo(&p1, &p2, angle, &c);
    *centre = API_Coord{c.x, c.y};
    return found;
}

// Signed angle at c from a to b, negative when b lies counterclockwise of a. With c (0,0), a (1,0)
// and b (0,1) the cross product is 1 and the dot product 0, so the result is minus pi/2. The point
// a must differ from c, since the code divides by their distance.
double CGSUtil::GetArcAngle(CKivCoord2D a, CKivCoord2D b, CKivCoord2D c)
{
    const double length = std::hypot(a.x - c.x, a.y - c.y);
    const double ux = (a.x - c.x) / length;
    const double uy = (a.y - c.y) / length;
    const double wx = b.x - c.x;
    const double wy = b.y - c.y;
    // The distance from c to b scales both arguments alike and so does not affect the angle; that
    // is why only the direction to a is normalised.
    return -std::atan2(ux * wy - uy * wx, ux * wx + uy * wy);
}

GSErrCode CGSUtil::GetZoneArea2(const API_Guid& guid, double* area)
{
    API_ElementQuantity quantity{};
    API_Quantities quantities{};
    // The host writes its results through this pointer, so quantity has to live until the area is
    // read.
    quantities.elements = &quantity;
    API_QuantitiesMask mask = {};
    ACAPI_ELEMENT_QUANTITY_MASK_CLEAR(mask);
    // Setting every byte of the zone part requests all zone quantities, while the rest of the mask
    // stays cleared.
    BNFillMemory(&mask.elements.zone, sizeof(mask.elements.zone), 0xFF);
    API_QuantityPar params{};
    const GSErrCode err = ACAPI_Element_GetQuantities(guid, &params, &quantities, &mask);
    // On an error the caller's area keeps its old value.
    if (err == NoError && area != nullptr) *area = quantity.zone.area;
    return err;
}

GSErrCode CGSUtil::ConstructPoly2DDataFromElementMemo(const API_ElementMemo& memo, Geometry::Polygon2DData* polygon)
{
    return ConstructPoly2DDataFromElementMemo(memo.coords, memo.pends, memo.parcs, polygon);
}

// Copies the host's arrays, so the memo remains the caller's to dispose of. Vertices and contour
// ends are counted from 1 on both sides and are copied with their entry 0.
GSErrCode CGSUtil::ConstructPoly2DDataFromElementMemo(API_Coord** coords, Int32** pends, API_PolyArc** parcs,
                                                      Geometry::Polygon2DData* polygon)
{
    Geometry::InitPolygon2DData(polygon);
    // Entry 0 is not a vertex, hence the subtraction; the lower limit turns an empty handle into 0
    // instead of -1. The arcs have no such spare entry, so their count is taken as it is.
    const Int32 nVertices = std::max(0, GSHandleEntries(coords) - 1);
    const Int32 nContours = std::max(0, GSHandleEntries(pends) - 1);
    const Int32 nArcs = GSHandleEntries(parcs);
    polygon->vertices = AllocateEntries<API_Coord>(nVertices + 1);
    polygon->contourEnds = AllocateEntries<Int32>(nContours + 1);
    if (polygon->vertices == nullptr || polygon->contourEnds == nullptr) return FailMemFull(polygon);
    // With no vertices the source handle is not dereferenced at all.
    if (nVertices > 0) BNCopyMemory(*polygon->vertices, *coords, (nVertices + 1) * GSSize(sizeof(API_Coord)));
    if (nContours > 0) BNCopyMemory(*polygon->contourEnds, *pends, (nContours + 1) * GSSize(sizeof(Int32)));
    polygon->nVertices = nVertices;
    polygon->nContours = nContours;
    if (nArcs > 0) {
        polygon->arcs = AllocateEntries<API_PolyArc>(nArcs + 1);
        if (polygon->arcs == nullptr) return FailMemFull(polygon);
        // The memo's arcs start at index 0 but the polygon's at index 1, so the copy is shifted by
        // one entry.
        BNCopyMemory(*polygon->arcs + 1, *parcs, nArcs * GSSize(sizeof(API_PolyArc)));
        polygon->nArcs = nArcs;
    }
    FinishPolygon(polygon);
    return NoError;
}

// The points are expected without a closing repetition, because PolygonFromContours adds it. A
// list that is already closed would end with its first point twice.
GSErrCode CGSUtil::ConstructPoly2DDataFromAPICoord(const std::vector<API_Coord>& points,
                                                   Geometry::Polygon2DData* polygon)
{
    std::vector<CKivCoord2D> contour;
    contour.reserve(points.size());
    for (const API_Coord& p : points) contour.emplace_back(p.x, p.y);
    return PolygonFromContours({&contour}, polygon);
}

GSErrCode CGSUtil::ConstructPoly2DDataFromKivArea(const CKivAreaCoord2D& area, Geometry::Polygon2DData* polygon)
{
    return PolygonFromContours({&area}, polygon);
}

GSErrCode CGSUtil::ConstructPoly2DDataFromKivArea(const std::vector<CKivAreaCoord2D>& areas,
                                                  Geometry::Polygon2DData* polygon)
{
    std::vector<const std::vector<CKivCoord2D>*> contours;
    contours.reserve(areas.size());
    // Only pointers are collected, so areas must stay unchanged until the polygon is built.
    for (const CKivAreaCoord2D& area : areas) contours.push_back(&area);
    return PolygonFromContours(contours, polygon);
}

GSErrCode CGSUtil::GetPolygon(const API_Guid& guid, Geometry::Polygon2DData* polygon)
{
    API_Element element = {};
    element.header.guid = guid;
    // The element's data is not used further; the read ends the call early, before polygon is
    // touched, when the host reports an error.
    if (const GSErrCode err = ACAPI_Element_Get(&element)) return err;
    CGSElementMemo memo;
    if (const GSErrCode err = ACAPI_Element_GetMemo(guid, memo.Get(), APIMemoMask_All)) return err;
    return ConstructPoly2DDataFromElementMemo(*memo, polygon);
}

GSErrCode CGSUtil::GetPolygon(const CKivAreaCoord2D& area, Geometry::Polygon2DData* polygon)
{
    CKivAreaCoord2DArray areas;
    areas.push_back(area);
    return GetPolygon(areas, polygon);
}

GSErrCode CGSUtil::GetPolygon(const CKivAreaCoord2DArray& areas, Geometry::Polygon2DData* polygon)
{
    std::vector<const std::vector<CKivCoord2D>*> contours;
    contours.reserve(areas.size());
    for (const CKivAreaCoord2D& area : areas) contours.push_back(&area);
    return PolygonFromContours(contours, polygon);
}

// The reverse of ConstructPoly2DDataFromElementMemo. On success the memo holds newly allocated
// handles, which the caller has to dispose of.
GSErrCode CGSUtil::ConvertPoly2DDataToAPIPolygon(const Geometry::Polygon2DData& polygon, API_Polygon& poly,
                                                 API_ElementMemo& memo)
{
    // The memo is overwritten without being disposed of, so it must not own any handles on entry.
    // Resetting both outputs first also means that an unreadable polygon leaves them empty.
    memo = API_ElementMemo();
    poly = API_Polygon{};
    if (!Geometry::IsPolygon2DDataReadable(polygon)) return APIERR_BADPOLY;
    poly.nCoords = polygon.nVertices;
    poly.nSubPolys = polygon.nContours;
    poly.nArcs = polygon.nArcs;
    memo.coords = AllocateEntries<API_Coord>(polygon.nVertices + 1);
    memo.pends = AllocateEntries<Int32>(polygon.nContours + 1);
    // No spare entry here, because the memo's arcs are counted from 0. Without arcs the handle
    // stays null, which the check below accepts.
    if (polygon.nArcs > 0) memo.parcs = AllocateEntries<API_PolyArc>(polygon.nArcs);
    if (memo.coords == nullptr || memo.pends == nullptr || (polygon.nArcs > 0 && memo.parcs == nullptr)) {
        // Some of the handles may exist although another failed. They are released together, and
        // poly is cleared so that its counts do not describe missing arrays.
        ACAPI_DisposeElemMemoHdls(&memo);
        poly = API_Polygon{};
        return APIERR_MEMFULL;
    }
    BNCopyMemory(*memo.coords, *polygon.vertices, (polygon.nVertices + 1) * GSSize(sizeof(API_Coord)));
    BNCopyMemory(*memo.pends, *polygon.contourEnds, (polygon.nContours + 1) * GSSize(sizeof(Int32)));
    // Skips the polygon's unused arc entry 0, undoing the shift made when a polygon is built from
    // a memo.
    if (polygon.nArcs > 0) BNCopyMemory(*memo.parcs, *polygon.arcs + 1, polygon.nArcs * GSSize(sizeof(API_PolyArc)));
    return NoError;
}
