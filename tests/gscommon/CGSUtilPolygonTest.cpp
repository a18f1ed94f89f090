// Polygons from host elements: arc records and centres, zone areas, polygon
// records from memos, points and library polygons, and back to host polygons.
#include "CGSElementMemo.h"
#include "CGSUtil.h"
#include "HostFixture.h"
#include "HostPolygonShapes.h"

#include "CKivAreaCoord2D.h"
#include "Polygon2DData.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Fixture that also checks host memory: the number of live blocks is noted once the host is set up
// and compared before it is taken down. A test must therefore free each polygon it has been given,
// and the utility must release its own handles on failing paths as well.
class CGSUtilPolygonTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        blocks = PlatformLiveMemoryBlocks();
    }
    void TearDown() override
    {
        // Compared before the base class tears the host down, so that its clean-up cannot change
        // the count.
        EXPECT_EQ(PlatformLiveMemoryBlocks(), blocks) << "host memory left behind";
        HostFixture::TearDown();
    }
    std::size_t blocks = 0;
};

TEST_F(CGSUtilPolygonTest, IsArcFindsTheEdgeEitherWay)
{
    API_PolyArc arcs[] = {{5, 6, 1.0}, {3, 2, -kPi}, {2, 3, 0.5}};
    // The index names the edge from that vertex to the next, and a record matches in either
    // direction: 5 finds {5, 6} and 2 finds {3, 2}. Indices 6 and 3 find nothing, because they
    // would need the edges 6-7 and 3-4.
    EXPECT_EQ(CGSUtil::IsArc(arcs, 3, 5), &arcs[0]);
    EXPECT_EQ(CGSUtil::IsArc(arcs, 3, 2), &arcs[1]);  // the first in list order
    EXPECT_EQ(CGSUtil::IsArc(arcs, 3, 6), nullptr);
    EXPECT_EQ(CGSUtil::IsArc(arcs, 3, 3), nullptr);
    EXPECT_EQ(CGSUtil::IsArc(arcs, 1, 2), nullptr);  // only the first record counted
    EXPECT_EQ(CGSUtil::IsArc(arcs, 0, 5), nullptr);
    EXPECT_EQ(CGSUtil::IsArc(nullptr, 3, 5), nullptr);
}

TEST_F(CGSUtilPolygonTest, ArcCentres)
{
    struct Case {
        API_Coord start, end;
        double angle;
        bool found;
        API_Coord centre = {};
    };
    // Positive angles run counter-clockwise here. From (0, 1) to (1, 0) the centre is (0, 0) for a
    // negative quarter turn and (1, 1) for a positive one. In the 3/2 pi case the centre (1, 3)
    // lies on the far side of the chord, since the arc is longer than a half turn. Angles below
    // 1e-5 in size count as straight and give no centre.
    const Case cases[] = {
        {{1, 0}, {0, 1}, kPi / 2, true, {0, 0}},
        {{0, 1}, {1, 0}, -kPi / 2, true, {0, 0}},
        {{0, 1}, {1, 0}, kPi / 2, true, {1, 1}},
        {{2, 2}, {0, 2}, 3 * kPi / 2, true, {1, 3}},
        {{2, 0}, {4, 0}, kPi, true, {3, 0}},
        {{2, 0}, {4, 0}, -kPi + 5e-6, true, {3, 0}},  // within 1e-5 of a half turn: the midpoint
        {{2, 0}, {4, 0}, 9e-6, false, {0, 0}},
        {{2, 0}, {4, 0}, -9e-6, false, {0, 0}},
    };
    for (const Case& c : cases) {
        // Preset to (7, 7) so that the (0, 0) expected for near-straight edges proves the output
        // is cleared on failure.
        API_Coord centre{7, 7};
        EXPECT_EQ(CGSUtil::ArcGetOrigo(c.start, c.end, c.angle, &centre), c.found) << c.angle;
        EXPECT_NEAR(centre.x, c.centre.x, 1e-12) << c.angle;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-12) << c.angle;
    }
}

TEST_F(CGSUtilPolygonTest, ArcAngleIsPositiveClockwise)
{
    // The sign is the reverse of the one ArcGetOrigo takes: (1, 0) to (0, 1) about the origin is
    // -pi/2 here but +pi/2 in the centre table above. An angle passed from one to the other needs
    // its sign changed.
    EXPECT_DOUBLE_EQ(CGSUtil::GetArcAngle(CKivCoord2D(1, 0), CKivCoord2D(0, 1), CKivCoord2D(0, 0)), -kPi / 2);
    EXPECT_DOUBLE_EQ(CGSUtil::GetArcAngle(CKivCoord2D(0, 1), CKivCoord2D(1, 0), CKivCoord2D(0, 0)), kPi / 2);
    // Relative to the centre (2, 2) the ends are (1, 0) and (-1, 1), at 0 and 135 degrees, hence
    // -3/4 pi.
    EXPECT_DOUBLE_EQ(CGSUtil::GetArcAngle(CKivCoord2D(3, 2), CKivCoord2D(1, 3), CKivCoord2D(2, 2)), -3 * kPi / 4);
    // The ends lie at different distances from the centre, 5 and about 1.41; only their directions
    // decide the angle.
    EXPECT_NEAR(CGSUtil::GetArcAngle(CKivCoord2D(5, 0), CKivCoord2D(1, 1), CKivCoord2D(0, 0)), -kPi / 4, 1e-15);
}

TEST_F(CGSUtilPolygonTest, ZoneAreaFromTheHost)
{
    // A 4 x 4 square with an outward quarter-circle bay (centre (4, 4), radius
    // 1) and a 1 x 1 hole.
    Contour outer{{{0, 0}, {4, 0}, {4, 3}, {5, 4}, {4, 4}, {0, 4}}, {{2, kPi / 2}}};
    // Both contours are stored reversed, yet the area must come out positive with the hole taken
    // off: 16 + pi/4 - 1. The result must not depend on the direction of the stored contours.
    const API_Guid zone = Place(API_ZoneID, PolygonMemo({Reversed(outer), Reversed(Square(1, 1, 1))}));
    double area = 0;
    ASSERT_EQ(CGSUtil::GetZoneArea2(zone, &area), NoError);
    EXPECT_NEAR(area, 16.0 + kPi / 4 - 1.0, 1e-12);

    API_ElementQuantity set{};
    set.zone.area = 12.5;
    set.cwall.length = 3;
    // Quantities set for the element take the place of the computed area, and the result has to
    // come from the zone member.
    HostElements::SetQuantities(zone, set);
    ASSERT_EQ(CGSUtil::GetZoneArea2(zone, &area), NoError);
    EXPECT_EQ(area, 12.5);

    HostFaults::FailNext(HostOp::ElementQuantities, APIERR_GENERAL);
    // On a host error the output keeps its old value, so callers must look at the return code
    // before using the area.
    area = -1;
    EXPECT_EQ(CGSUtil::GetZoneArea2(zone, &area), APIERR_GENERAL);
    EXPECT_EQ(area, -1.0);
    API_Guid unknown = APINULLGuid;
    unknown.time_low = 0x77;
    EXPECT_EQ(CGSUtil::GetZoneArea2(unknown, &area), APIERR_BADID);
}

TEST_F(CGSUtilPolygonTest, PolygonFromPointsIsClosedAndOriented)
{
    Geometry::Polygon2DData polygon;
    ASSERT_EQ(CGSUtil::ConstructPoly2DDataFromAPICoord({{0, 0}, {0, 2}, {3, 0}}, &polygon), NoError);
    // Three points give four vertices, because the first is repeated at the end to close the
    // contour.
    EXPECT_EQ(polygon.nVertices, 4);
    EXPECT_EQ(polygon.nContours, 1);
    EXPECT_EQ(polygon.nArcs, 0);
    // Vertices are numbered from 1 and entry 0 of contourEnds is 0. Contour k therefore runs from
    // contourEnds[k - 1] + 1 to contourEnds[k], here 1 to 4.
    EXPECT_EQ((*polygon.contourEnds)[0], 0);
    EXPECT_EQ((*polygon.contourEnds)[1], 4);
    EXPECT_EQ(polygon.status, Geometry::Polygon2DData_BoundBoxValid | Geometry::Polygon2DData_Oriented);
    EXPECT_EQ(polygon.boundBox.xMax, 3.0);
    EXPECT_EQ(polygon.boundBox.yMax, 2.0);
    // Given clockwise, turned counter-clockwise.
    const API_Coord* v = *polygon.vertices;
    // Reversal keeps the starting point: (0, 0), (3, 0), (0, 2), (0, 0).
    EXPECT_EQ(v[1].x, 0.0);
    EXPECT_EQ(v[2].x, 3.0);
    EXPECT_EQ(v[3].y, 2.0);
    EXPECT_EQ(v[4].x, v[1].x);
    EXPECT_EQ(v[4].y, v[1].y);
    Geometry::FreePolygon2DData(&polygon);

    // No points is a valid input and gives an empty polygon with success, not an error.
    ASSERT_EQ(CGSUtil::ConstructPoly2DDataFromAPICoord({}, &polygon), NoError);
    EXPECT_EQ(polygon.nVertices, 0);
    EXPECT_EQ(polygon.nContours, 0);
    Geometry::FreePolygon2DData(&polygon);
}

// Builds a library polygon from the given points only; the closing vertex is added later by the
// conversion.
CKivAreaCoord2D Area(std::vector<CKivCoord2D> points)
{
    CKivAreaCoord2D area;
    for (const CKivCoord2D& p : points) area.push_back(p);
    return area;
}

TEST_F(CGSUtilPolygonTest, PolygonFromLibraryPolygonsHasOneContourEach)
{
    const CKivAreaCoord2D outer = Area({{0, 0}, {0, 5}, {5, 5}, {5, 0}});  // clockwise
    const CKivAreaCoord2D hole = Area({{1, 1}, {2, 1}, {2, 2}});            // counter-clockwise
    CKivAreaCoord2DArray list;
    list.push_back(outer);
    list.push_back(CKivAreaCoord2D());  // an empty polygon adds no contour
    list.push_back(hole);

    Geometry::Polygon2DData fromList;
    ASSERT_EQ(CGSUtil::GetPolygon(list, &fromList), NoError);
    // Each contour gains its closing vertex: (4 + 1) + (3 + 1) = 9, with the empty polygon
    // contributing none. The contours thus end at 5 and 9.
    EXPECT_EQ(fromList.nVertices, 9);
    EXPECT_EQ(fromList.nContours, 2);
    EXPECT_EQ((*fromList.contourEnds)[1], 5);
    EXPECT_EQ((*fromList.contourEnds)[2], 9);
    EXPECT_NE(fromList.status & Geometry::Polygon2DData_Oriented, 0U);
    const API_Coord* v = *fromList.vertices;
    EXPECT_EQ(v[2].x, 5.0);  // outer turned counter-clockwise: (0,0) (5,0) ...
    EXPECT_EQ(v[7].x, 2.0);  // hole turned clockwise: (1,1) (2,2) (2,1)
    EXPECT_EQ(v[7].y, 2.0);

    Geometry::Polygon2DData fromVector;
    // The vector form is given the same polygons without the empty one and must produce the same
    // vertices, which also shows that the empty entry left no trace in the list form.
    ASSERT_EQ(CGSUtil::ConstructPoly2DDataFromKivArea(std::vector<CKivAreaCoord2D>{outer, hole}, &fromVector),
              NoError);
    EXPECT_EQ(fromVector.nVertices, 9);
    for (Int32 k = 1; k <= 9; ++k) {
        EXPECT_EQ((*fromVector.vertices)[k].x, v[k].x) << k;
        EXPECT_EQ((*fromVector.vertices)[k].y, v[k].y) << k;
    }

    Geometry::Polygon2DData one;
    // The polygon that was turned clockwise as the second entry of the list is now alone.
    // Direction follows from the position in the input, not from how the points were given.
    ASSERT_EQ(CGSUtil::GetPolygon(hole, &one), NoError);
    EXPECT_EQ(one.nVertices, 4);
    EXPECT_EQ(one.nContours, 1);
    EXPECT_EQ((*one.vertices)[2].x, 2.0);  // a single contour is outer: counter-clockwise
    EXPECT_EQ((*one.vertices)[2].y, 1.0);
    Geometry::Polygon2DData same;
    ASSERT_EQ(CGSUtil::ConstructPoly2DDataFromKivArea(hole, &same), NoError);
    EXPECT_EQ((*same.vertices)[2].x, 2.0);
    EXPECT_EQ((*same.vertices)[2].y, 1.0);

    for (Geometry::Polygon2DData* p : {&fromList, &fromVector, &one, &same}) Geometry::FreePolygon2DData(p);
}

TEST_F(CGSUtilPolygonTest, PolygonOfAnElementTakesItsContoursAndArcs)
{
    Contour outer{{{0, 0}, {4, 0}, {4, 3}, {5, 4}, {4, 4}, {0, 4}}, {{2, kPi / 2}}};
    // Both contours are stored against the direction the result must have, so each has to be
    // turned, and the arc's vertex numbers have to follow the turned outer contour.
    const HostMemo memo = PolygonMemo({Reversed(outer), Square(1, 1, 1)}, true);
    const API_Guid fill = Place(API_HatchID, memo);

    Geometry::Polygon2DData polygon;
    ASSERT_EQ(CGSUtil::GetPolygon(fill, &polygon), NoError);
    // Six corners and four corners, each closed: 7 + 5 = 12. The hole therefore starts at index 8.
    EXPECT_EQ(polygon.nVertices, 12);
    EXPECT_EQ(polygon.nContours, 2);
    ASSERT_EQ(polygon.nArcs, 1);
    EXPECT_EQ(polygon.status, Geometry::Polygon2DData_BoundBoxValid | Geometry::Polygon2DData_Oriented);
    EXPECT_NEAR(polygon.boundBox.xMax, 5.0, 1e-12);
    // Outer contour turned counter-clockwise again, hole clockwise; the arc is
    // numbered from 1 and joins (4, 3) to (5, 4) about (4, 4).
    const API_Coord* v = *polygon.vertices;
    EXPECT_EQ(v[2].x, 4.0);
    EXPECT_EQ(v[2].y, 0.0);
    EXPECT_EQ(v[9].x, 1.0);
    EXPECT_EQ(v[9].y, 2.0);
    const API_PolyArc arc = (*polygon.arcs)[1];
    // The record may store the arc in either direction. A negative angle swaps the ends, so from
    // and to always describe the counter-clockwise run and the test does not depend on the stored
    // order.
    const API_Coord from = v[arc.arcAngle > 0 ? arc.begIndex : arc.endIndex];
    const API_Coord to = v[arc.arcAngle > 0 ? arc.endIndex : arc.begIndex];
    EXPECT_EQ(from.x, 4.0);
    EXPECT_EQ(from.y, 3.0);
    EXPECT_EQ(to.x, 5.0);
    EXPECT_EQ(to.y, 4.0);
    EXPECT_NEAR(std::fabs(arc.arcAngle), kPi / 2, 1e-15);

    // Back to a host polygon, and placed again as a new fill.
    API_Polygon poly{};
    CGSElementMemo back;
    ASSERT_EQ(CGSUtil::ConvertPoly2DDataToAPIPolygon(polygon, poly, *back), NoError);
    EXPECT_EQ(poly.nCoords, 12);
    EXPECT_EQ(poly.nSubPolys, 2);
    EXPECT_EQ(poly.nArcs, 1);
    // The coordinate handle has 13 entries for 12 vertices because index 0 is unused. The host's
    // arc handle has no such spare entry, so record 1 of the polygon becomes record 0, while the
    // vertex numbers inside it stay the same.
    EXPECT_EQ(BMGetHandleSize(reinterpret_cast<GSConstHandle>(back->coords)), GSSize(13 * sizeof(API_Coord)));
    EXPECT_EQ(BMGetHandleSize(reinterpret_cast<GSConstHandle>(back->parcs)), GSSize(sizeof(API_PolyArc)));
    EXPECT_EQ((*back->parcs)[0].begIndex, arc.begIndex);
    EXPECT_EQ((*back->pends)[1], 7);
    API_Element element = {};
    element.header.typeID = API_HatchID;
    ASSERT_EQ(ACAPI_Element_GetDefaults(&element, nullptr), NoError);
    element.hatch.poly = poly;
    // Creating a fill from the converted polygon makes the host itself check that counts, contour
    // ends and arcs agree.
    EXPECT_EQ(ACAPI_Element_Create(&element, back.Get()), NoError);
    Geometry::FreePolygon2DData(&polygon);

    // A record that cannot be read is refused, and nothing is handed out.
    Geometry::Polygon2DData broken;
    Geometry::InitPolygon2DData(&broken);
    // The record claims five vertices though none were ever stored in it.
    broken.nVertices = 5;
    // Releases the earlier result so that the memo starts empty and the null check below speaks
    // for the refused call.
    back.Release();
    EXPECT_EQ(CGSUtil::ConvertPoly2DDataToAPIPolygon(broken, poly, *back), APIERR_BADPOLY);
    EXPECT_EQ(back->coords, nullptr);
    // The count was 12 after the first conversion, so 0 shows that a refusal also resets the host
    // polygon.
    EXPECT_EQ(poly.nCoords, 0);
}

TEST_F(CGSUtilPolygonTest, PolygonOfAnElementReportsHostErrors)
{
    Geometry::Polygon2DData polygon;
    API_Guid unknown = APINULLGuid;
    unknown.time_low = 0x77;
    EXPECT_EQ(CGSUtil::GetPolygon(unknown, &polygon), APIERR_BADID);

    const API_Guid fill = Place(API_HatchID, PolygonMemo({Square(0, 0, 1)}));
    // None of these failures is followed by a call to free the polygon, so a failing GetPolygon
    // must leave no host memory for the caller; TearDown checks the count.
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_MEMFULL);
    EXPECT_EQ(CGSUtil::GetPolygon(fill, &polygon), APIERR_MEMFULL);
    HostFaults::FailNext(HostOp::ElementGet, APIERR_GENERAL);
    EXPECT_EQ(CGSUtil::GetPolygon(fill, &polygon), APIERR_GENERAL);
}

}  // namespace
