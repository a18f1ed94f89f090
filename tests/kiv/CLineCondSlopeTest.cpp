/*
 * Checks the points from which slope planes over a site edge are laid, for edges on a road and
 * edges on adjacent land. Edge and Road prepare an edge with direction and length, since the
 * calculations start from those stored values. CalcRoadLineParam yields the far side of the road,
 * and the slope methods return points on such a line plus one point a metre further in and higher.
 * The last test covers how corner cuts change the end points of neighbouring edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "CLineCondSlope.h"
#include "KivCommon.h"
#include "SiteSamples.h"

namespace {

using Pt = CKivCoord2D;

// An edge from `from` to `to` whose sphere table holds its begin point, direction and length.
CLineCondSlope Edge(Pt from, Pt to)
{
    CLineCondSlope edge(CKivSiteTable{from});
    edge.sphere.beginPoint = from;
    // Direction and length must be filled in here, as the road line is measured from them and not
    // from a second end point.
    CalcCosSin(from, to, &edge.sphere.dirCos, &edge.sphere.dirSin, &edge.sphere.edgeLength);
    return edge;
}

CLineCondSlope Road(Pt from, Pt to, double beginWidth, double endWidth, float relax = 0.0f)
{
    CLineCondSlope edge = Edge(from, to);
    edge.flag = CKivSiteTable::FLAG_ROAD;
    edge.roadWidthBeg = beginWidth;
    edge.roadWidthEnd = endWidth;
    edge.relaxWidth1 = relax;
    return edge;
}

void ExpectPoints(const std::vector<CKivCoord3D>& actual, const std::vector<CKivCoord3D>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-9);
    }
}

TEST(CLineCondSlope, FarRoadLineOfEqualWidths)
{
    const CLineCondSlope land = Edge(Pt(0, 0), Pt(10, 0));
    // A point off the edge, so that a call that writes nothing would be noticed.
    Pt begin(9, 9);
    double c = 0.0;
    double s = 0.0;
    double length = 0.0;
    ASSERT_TRUE(land.CalcRoadLineParam(&begin, &c, &s, &length, false));
    EXPECT_TRUE(begin == Pt(0, 0));
    EXPECT_EQ(c, 1.0);
    EXPECT_EQ(length, 10.0);
    EXPECT_EQ(land.GetBegRoadOnlyWidth(), 0.0);
    EXPECT_EQ(land.GetEndRoadOnlyWidth(), 0.0);
    EXPECT_EQ(land.GetBegRoadWidth(), 0.0);
    EXPECT_EQ(land.GetEndRoadWidth(), 0.0);

    // The edge (0, 10) -> (0, 0) runs down: outwards is -x.
    const CLineCondSlope road = Road(Pt(0, 10), Pt(0, 0), 4, 4, 2.0f);
    // With false as last argument the relaxation width counts: 4 + 2 = 6 to the right of the
    // direction (0, -1), giving x = -6. With true it is left out and x is -4.
    ASSERT_TRUE(road.CalcRoadLineParam(&begin, &c, &s, &length, false));
    EXPECT_TRUE(begin == Pt(-6, 10));
    EXPECT_EQ(s, -1.0);
    EXPECT_EQ(length, 10.0);
    // Null is accepted for outputs the caller does not want.
    ASSERT_TRUE(road.CalcRoadLineParam(&begin, nullptr, nullptr, nullptr, true));
    EXPECT_TRUE(begin == Pt(-4, 10));
    EXPECT_EQ(road.GetBegRoadWidth(), 6.0);
    EXPECT_EQ(road.GetEndRoadOnlyWidth(), 4.0);
}

TEST(CLineCondSlope, FarRoadLineIsTheOuterTangentOfDifferentWidths)
{
    const CLineCondSlope road = Road(Pt(0, 0), Pt(20, 0), 4, 6);
    Pt begin;
    double c = 0.0;
    double s = 0.0;
    double length = 0.0;
    // The far line touches a circle of radius 4 about the begin and one of radius 6 about the end,
    // both on the outer side.
    ASSERT_TRUE(road.CalcRoadLineParam(&begin, &c, &s, &length, true));
    // The tangent points lie 4 from (0, 0) and 6 from (20, 0), below the edge, the radii at right angles to
    // the line.
    const Pt end(begin.x + length * c, begin.y + length * s);
    EXPECT_NEAR(std::hypot(begin.x, begin.y), 4.0, 1e-12);
    EXPECT_NEAR(std::hypot(end.x - 20.0, end.y), 6.0, 1e-12);
    EXPECT_LT(begin.y, 0.0);
    EXPECT_LT(end.y, 0.0);
    // A zero dot product means that the radius to the tangent point is at right angles to the
    // line.
    EXPECT_NEAR(begin.x * c + begin.y * s, 0.0, 1e-12);
    // By Pythagoras, with the centres 20 apart and the radii differing by 2: the root of 396,
    // about 19.9, a little shorter than the edge.
    EXPECT_NEAR(length, std::sqrt(400.0 - 4.0), 1e-12);
    // The same with the begin wider.
    ASSERT_TRUE(Road(Pt(0, 0), Pt(20, 0), 6, 4).CalcRoadLineParam(&begin, &c, &s, &length, true));
    EXPECT_NEAR(std::hypot(begin.x, begin.y), 6.0, 1e-12);
    EXPECT_NEAR(length, std::sqrt(400.0 - 4.0), 1e-12);

    // Widths too different for a tangent: nothing is written.
    begin = Pt(7, 7);
    length = 7.0;
    // The widths differ by 29 over an edge of 10, so the smaller circle lies inside the larger and
    // no common tangent exists. The order of the widths must not matter.
    EXPECT_FALSE(Road(Pt(0, 0), Pt(10, 0), 1, 30).CalcRoadLineParam(&begin, &c, &s, &length, true));
    EXPECT_FALSE(Road(Pt(0, 0), Pt(10, 0), 30, 1).CalcRoadLineParam(&begin, &c, &s, &length, true));
    EXPECT_TRUE(begin == Pt(7, 7));
    EXPECT_EQ(length, 7.0);
}

TEST(CLineCondSlope, RoadSlopeFromTheFarRoadLine)
{
    const CLineCondSlope road = Road(Pt(0, 0), Pt(10, 0), 4, 4);
    // Level road: two points on the far line at the road height plus the offset, one a metre in and higher.
    ExpectPoints(road.GetRoadSlopeParamOnRoad(0.0, 2.0, 1.25),
                 {CKivCoord3D(0, -4, 2.5), CKivCoord3D(1, -4, 2.5), CKivCoord3D(0, -3, 3.75)});

    // A road rising from 0 to 2 under ground 2: the ground stands 1 above it half way along (k = 5); the road
    // heights there and a metre either side, the last raised by half of what the ground stands above 1 m.
    CLineCondSlope rising = road;
    rising.roadHeight1 = 0.0f;
    rising.roadHeight2 = 2.0f;
    // At x = 4 the road is at 0.8 and the ground 1.2 above it; half of the 0.2 beyond 1 m raises
    // it to 0.9. At x = 6 the ground stands 0.8 above, so the road height 1.2 is kept.
    ExpectPoints(rising.GetRoadSlopeParamOnRoad(2.0, 2.0, 1.25),
                 {CKivCoord3D(5, -4, 1.0 + 2.5), CKivCoord3D(6, -4, 1.2 + 2.5), CKivCoord3D(4, -4, 0.9 + 2.5),
                  CKivCoord3D(5, -3, 1.0 + 2.5 + 1.25)});

    // No far road line: no points.
    EXPECT_TRUE(Road(Pt(0, 0), Pt(10, 0), 1, 30).GetRoadSlopeParamOnRoad(0.0, 2.0, 1.25).empty());
}

TEST(CLineCondSlope, RoadSlopeFromTheParallelLine)
{
    // Unlike the tangent line above, this one stays parallel to the edge when the widths differ,
    // here 5 away for widths 8 and 5.
    ExpectPoints(Road(Pt(0, 0), Pt(10, 0), 8, 5).GetRoadSlopeParamOnSite2(0.0, 0.0, 1.25),
                 {CKivCoord3D(0, -5, 0), CKivCoord3D(1, -5, 0), CKivCoord3D(0, -4, 1.25)});
    // The offset 1.0 at slope 2.0 raises the line to 2, and the point a metre in to 4.
    ExpectPoints(Road(Pt(0, 0), Pt(10, 0), 4, 5, 1.0f).GetRoadSlopeParamOnSite2(0.0, 1.0, 2.0),
                 {CKivCoord3D(0, -5, 2), CKivCoord3D(1, -5, 2), CKivCoord3D(0, -4, 4)});
    // Without a road the line is the edge itself and the third point lies on the site.
    ExpectPoints(Edge(Pt(0, 0), Pt(10, 0)).GetRoadSlopeParamOnSite2(0.0, 0.0, 1.0),
                 {CKivCoord3D(0, 0, 0), CKivCoord3D(1, 0, 0), CKivCoord3D(0, 1, 1)});

    CLineCondSlope rising = Road(Pt(0, 0), Pt(10, 0), 4, 4);
    rising.roadHeight2 = 2.0f;
    // The same heights as for the far road line, 1.0, 1.2 and 0.9, here with a zero offset.
    ExpectPoints(rising.GetRoadSlopeParamOnSite2(2.0, 0.0, 1.0),
                 {CKivCoord3D(5, -4, 1.0), CKivCoord3D(6, -4, 1.2), CKivCoord3D(4, -4, 0.9), CKivCoord3D(5, -3, 2.0)});
}

TEST(CLineCondSlope, AdjacentLandSlope)
{
    const CLineCondSlope land = Edge(Pt(0, 0), Pt(10, 0));
    // The height 3.0 exceeds 1 m by 2, and half of that lifts the base of 20 to 21.
    ExpectPoints(land.GetRinchiSlopeParam(0.0, 0.0, 1.25, 3.0, 20.0),
                 {CKivCoord3D(0, 0, 21), CKivCoord3D(10, 0, 21), CKivCoord3D(0, 1, 22.25)});
    // A height of 0.5 is below 1 m and lifts nothing.
    ExpectPoints(land.GetRinchiSlopeParam(0.0, 0.0, 1.25, 0.5, 20.0),
                 {CKivCoord3D(0, 0, 20), CKivCoord3D(10, 0, 20), CKivCoord3D(0, 1, 21.25)});
    // NaN adds no lift either, so the rest remains: 20 + 1.0 + 2.0 * 1.25 = 23.5.
    ExpectPoints(land.GetRinchiSlopeParam(1.0, 2.0, 1.25, std::nan(""), 20.0),
                 {CKivCoord3D(0, 0, 23.5), CKivCoord3D(10, 0, 23.5), CKivCoord3D(0, 1, 24.75)});
}

TEST(CLineCondSlopeArea, EndPointsBesideCornerCuts)
{
    CKivHSite site = MeasuredSite({Pt(0, 0), Pt(17, 0), Pt(20, 3), Pt(20, 20), Pt(0, 20)});
    // Gives each edge its own corner as begin point; the uncut end of an edge is then expected at
    // the begin of the next.
    for (CKivSiteTable& e : site) e.sphere.beginPoint = e;
    site[0].flag = CKivSiteTable::FLAG_SUMIKIRI;
    site[0].condition.cornerMode = 2;
    site[0].sphere.cornerPoint2 = Pt(1, 1);
    site[0].sphere.cornerPoint3 = Pt(2, 2);
    const CLineCondSlopeArea area(site);
    ASSERT_EQ(area.size(), 5u);
    EXPECT_TRUE(area[3] == site[3]);
    // The cut belongs to edge 0: edge 1 after it begins at cornerPoint2, and edge 4 before it,
    // reached by wrapping round, ends at cornerPoint3.
    EXPECT_TRUE(area.GetBegC(1) == Pt(1, 1));
    EXPECT_TRUE(area.GetBegC(2) == Pt(20, 3));
    EXPECT_TRUE(area.GetEndC(4) == Pt(2, 2));
    EXPECT_TRUE(area.GetEndC(0) == Pt(17, 0));
    // For the end, an index equal to the size wraps to edge 0, whereas GetBegC refuses the same
    // index.
    EXPECT_TRUE(area.GetEndC(5) == Pt(17, 0));
    EXPECT_THROW(area.GetBegC(5), std::out_of_range);
    EXPECT_THROW(area.GetEndC(-3), std::out_of_range);
    EXPECT_THROW(CLineCondSlopeArea().GetBegC(0), std::out_of_range);
}

} // namespace
