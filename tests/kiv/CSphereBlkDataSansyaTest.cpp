#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "CSphereBlkDataArrayNew.h"
#include "CSphereRatioBlock.h"
#include "SkyTestPoints.h"

namespace {

using sky_test::AnglesOf;
using sky_test::At;
using sky_test::Rad;
using Angles = std::vector<std::pair<double, double>>;
using PointList = CSphereBlkDataArrayNew::PointList;

// A merged polygon of angle points (degrees) with its plan points and stored area, as the merge leaves it.
CSphereRatioBlockParam Merged(std::initializer_list<std::pair<double, double>> angles)
{
    CSphereRatioBlockParam p = sky_test::Polygon(angles);
    p.area = p.CalcArea();
    return p;
}

// The angle-plane area in square degrees, positive counter-clockwise.
double SquareDegrees(const CSphereCoordD2DArray& points)
{
    const double rad = 180.0 / std::numbers::pi;
    return CSphereRatioBlockParam::CalcAreaAngle(points) * std::numbers::pi * rad * rad;
}

double TriangleSum(const CSphereRatioBlockParam& p)
{
    double sum = 0.0;
    for (const CSphereTriangleData& t : p.triangles) {
        double base = 0.0;
        double height = 0.0;
        double area = 0.0;
        t.GetTriangleData(-1, &base, &height, &area);
        sum += area;
    }
    return sum;
}

TEST(CSphereBlkDataSansya, PolygonsWithoutHolesShareTheirAzimuthsAndAreThinned)
{
    CSphereRatioBlockParamArray list;
    list.push_back(Merged({{10, 0}, {20, 0}, {30, 0}, {30, 20}, {10, 20}}));
    list.push_back(Merged({{40, 10}, {50, 10}, {50, 30}, {15, 30}}));
    CSphereBlkDataArrayNew merge;
    merge.Merge(list, 10, false);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_FALSE(list[0].mergeMark);
    EXPECT_FALSE(list[1].mergeMark);
    // The first polygon gets the second's azimuth 15 in its horizon and top edges; the horizon vertex there
    // stays below the new elevated vertex, the one at 20 degrees on the step grid.
    EXPECT_EQ(AnglesOf(list[0].points), (Angles{{10, 0}, {15, 0}, {20, 0}, {30, 0}, {30, 20}, {15, 20}, {10, 20}}));
    // The second gets the first's azimuths 20 and 30 in its top edge and in its slanted edge.
    EXPECT_EQ(list[1].points.size(), 8U);
}

// A merged polygon along the dense outline through the corners.
CSphereRatioBlockParam DenseMerged(const Angles& corners)
{
    CSphereRatioBlockParam p = sky_test::Polygon(sky_test::Dense(corners, 5.0));
    p.area = p.CalcArea();
    return p;
}

// The number of positions whose angle point another position repeats.
int Repeated(const CSphereCoordD2DArray& points)
{
    const Angles a = AnglesOf(points);
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += std::count(a.begin(), a.end(), a[i]) > 1 ? 1 : 0;
    return n;
}

TEST(CSphereBlkDataSansya, AHoleIsJoinedByTheShortestBridge)
{
    CSphereRatioBlockParamArray list;
    list.push_back(DenseMerged({{0, 0}, {60, 0}, {60, 60}, {0, 60}}));
    list.push_back(DenseMerged({{40, 20}, {20, 20}, {20, 40}, {40, 40}}));
    ASSERT_LT(list[1].area, 0.0);
    const double expected = list[0].CalcArea() + list[1].CalcArea();
    CSphereBlkDataArrayNew merge;
    merge.Merge(list, 10, false);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_TRUE(list[0].mergeMark);
    // Around the outline to the bridge, once round the hole, back across the bridge: both ends repeated.
    EXPECT_EQ(Repeated(list[0].points), 4);
    EXPECT_NEAR(SquareDegrees(list[0].points), 3600.0 - 400.0, 1e-6);
    // The outline is not thinned: its horizon vertices stay.
    EXPECT_GT(list[0].points.size(), 24U + 8U);
    // The triangles cover the outline with its hole.
    list[0].area = list[0].CalcArea();
    EXPECT_NEAR(list[0].area, expected, 1e-12);
    EXPECT_EQ(merge.CreateSansya(-1, list), 0);
    EXPECT_NEAR(TriangleSum(list[0]), list[0].CalcArea() * std::numbers::pi, 1e-12);
}

TEST(CSphereBlkDataSansya, TwoHolesAreJoinedShortestFirst)
{
    CSphereRatioBlockParamArray list;
    list.push_back(DenseMerged({{0, 0}, {80, 0}, {80, 60}, {0, 60}}));
    list.push_back(DenseMerged({{70, 30}, {50, 30}, {50, 55}, {70, 55}}));
    list.push_back(DenseMerged({{30, 10}, {10, 10}, {10, 30}, {30, 30}}));
    const double expected = list[0].CalcArea() + list[1].CalcArea() + list[2].CalcArea();
    CSphereBlkDataArrayNew merge;
    SphereRatioBlockWorkParam far;
    SphereRatioBlockWorkParam near;
    ASSERT_TRUE(merge.SearchMergeParam(list, list[1], far));
    ASSERT_TRUE(merge.SearchMergeParam(list, list[2], near));
    EXPECT_LT(near.distance, far.distance);
    EXPECT_EQ(near.outer, 0);
    merge.Merge(list, 10, false);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_NEAR(SquareDegrees(list[0].points), 4800.0 - 400.0 - 500.0, 1e-6);
    EXPECT_EQ(Repeated(list[0].points), 8);
    list[0].area = list[0].CalcArea();
    EXPECT_NEAR(list[0].area, expected, 1e-12);
    EXPECT_EQ(merge.CreateSansya(-1, list), 0);
    EXPECT_NEAR(TriangleSum(list[0]), list[0].CalcArea() * std::numbers::pi, 1e-12);
}

TEST(CSphereBlkDataSansya, WithoutBridgingHolesAreRemoved)
{
    CSphereRatioBlockParamArray list;
    list.push_back(Merged({{0, 0}, {60, 0}, {60, 60}, {0, 60}}));
    list.push_back(Merged({{40, 20}, {20, 20}, {20, 40}, {40, 40}}));
    CSphereBlkDataArrayNew merge;
    merge.Merge(list, 10, true);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_GT(list[0].area, 0.0);
}

TEST(CSphereBlkDataSansya, AHoleThatCannotBeJoinedFailsTheCheckPoint)
{
    // A hole outside every outline is no covered sky: the check point fails instead of counting it.
    CSphereRatioBlockParamArray list;
    list.push_back(Merged({{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
    list.push_back(Merged({{70, 20}, {50, 20}, {50, 40}, {70, 40}}));
    CSphereBlkDataArrayNew merge;
    CSphereFunShapeParamArray fans;
    EXPECT_EQ(merge.CalcSansya(-1, list, 10, false, false, fans), 5);
    CSphereRatioBlockParamArray empty;
    EXPECT_EQ(merge.CalcSansya(-1, empty, 10, false, false, fans), 0);
}

TEST(CSphereBlkDataSansya, TinyPolygonsGetNoTriangles)
{
    CSphereRatioBlockParamArray list;
    list.push_back(Merged({{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
    list[0].area = 1e-9;
    CSphereBlkDataArrayNew merge;
    EXPECT_EQ(merge.CreateSansya(-1, list), 0);
    EXPECT_TRUE(list[0].triangles.empty());
}

TEST(CSphereBlkDataSansya, InsertPoint1Sub1)
{
    CSphereRatioBlockParam p = Merged({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    const CSphereCoordD2D a = p.points[2];
    const CSphereCoordD2D b = p.points[3];
    EXPECT_TRUE(CSphereBlkDataArrayNew::InsertPoint1Sub1(a, b, Rad(10), p, 2));
    ASSERT_EQ(p.points.size(), 5U);
    EXPECT_DOUBLE_EQ(p.points[3].azimuth, Rad(10));
    EXPECT_NEAR(p.points[3].altitude, Rad(20), 1e-15);
    // Not strictly inside the edge by more than 1e-6: nothing happens.
    EXPECT_FALSE(CSphereBlkDataArrayNew::InsertPoint1Sub1(a, b, Rad(40) - 5e-7, p, 2));
    EXPECT_EQ(p.points.size(), 5U);
}

TEST(CSphereBlkDataSansya, ExpandWidensATriangleToTheCurvedOutline)
{
    CSphereBlkDataArrayNew merge;
    const CKivCoord2D p0(0, 0);
    const CKivCoord2D p1(1, 0);
    const CKivCoord2D mid(0.5, -0.1);
    merge.expandLines.emplace_back(p0, mid, p1);
    CKivCoord2D a = p0;
    CKivCoord2D b = p1;
    CKivCoord2D c(0.5, 1.0);
    ASSERT_TRUE(merge.Expand(a, b, c));
    // The base moves to the line through the middle point, the sides keep their directions.
    EXPECT_NEAR(a.y, -0.1, 1e-15);
    EXPECT_NEAR(b.y, -0.1, 1e-15);
    EXPECT_NEAR(a.x, -0.05, 1e-15);
    EXPECT_NEAR(b.x, 1.05, 1e-15);
    // A base that is not the line's chord, or a middle point beyond the apex, changes nothing.
    CKivCoord2D d(0.5, 1.0);
    CKivCoord2D e = p1;
    CKivCoord2D f = p0;
    EXPECT_FALSE(merge.Expand(e, f, d));
    merge.expandLines.clear();
    merge.expandLines.emplace_back(p0, CKivCoord2D(0.5, 2.0), p1);
    CKivCoord2D g = p0;
    CKivCoord2D h = p1;
    EXPECT_FALSE(merge.Expand(g, h, d));
}

TEST(CSphereBlkDataSansya, CreateSansyaWidensTrianglesOnExpansionLines)
{
    CSphereBlkDataArrayNew merge;
    CSphereRatioBlockParamArray list;
    list.push_back(Merged({{0, 0}, {30, 0}, {30, 30}, {0, 30}}));
    const CSphereCoordD2DArray& pts = list[0].points;
    // The top edge from 30 to 0 degrees bulges out through a middle point at 15 degrees, altitude 28.
    merge.expandLines.emplace_back(pts[2].xy, At(15, 28).xy, pts[3].xy);
    EXPECT_EQ(merge.CreateSansya(-1, list), 0);
    auto isCorner = [&pts](const CKivCoord2D& v) {
        return std::any_of(pts.begin(), pts.end(), [&v](const CSphereCoordD2D& p) { return p.xy == v; });
    };
    int moved = 0;
    for (const CSphereTriangleData& t : list[0].triangles) {
        // The apex and foot of a widened triangle are those of its new corners.
        CSphereTriangleData fresh = t;
        fresh.SetTriangleParam();
        EXPECT_EQ(fresh.apex, t.apex);
        EXPECT_EQ(fresh.foot, t.foot);
        for (const CKivCoord2D& v : t.vertex) moved += isCorner(v) ? 0 : 1;
    }
    // Both ends of the widened base left the polygon's corners.
    EXPECT_EQ(moved, 2);
}

TEST(CSphereBlkDataSide2, EraseLine)
{
    PointList horizon = {{0.1, 0}, {0.2, 0}, {0.3, 0}, {0.3, 0.5}};
    CSphereBlkDataArrayNew::Side2_EraseLine(horizon, 0.0, 1.0);
    EXPECT_EQ(horizon, (PointList{{0.3, 0}, {0.3, 0.5}}));
    const double top = std::numbers::pi / 2;
    PointList zenith = {{0.1, top}, {0.2, top}, {0.3, top}, {0.3, 0.5}};
    CSphereBlkDataArrayNew::Side2_EraseLine(zenith, 0.0, 1.0);
    EXPECT_EQ(zenith, (PointList{{0.1, top}, {0.3, 0.5}}));
    PointList side = {{0.0, 0.1}, {0.0, 0.2}, {0.2, 0.3}};
    CSphereBlkDataArrayNew::Side2_EraseLine(side, 0.0, 1.0);
    EXPECT_EQ(side, (PointList{{0.0, 0.2}, {0.2, 0.3}}));
}

TEST(CSphereBlkDataSide2, SearchSiteAndDivide)
{
    const PointList square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    CKivCoord2D foot;
    EXPECT_EQ(CSphereBlkDataArrayNew::Side2_SearchSite(square, {0.5, 0}, foot), 0);
    EXPECT_EQ(foot, CKivCoord2D(0.5, 0));
    EXPECT_EQ(CSphereBlkDataArrayNew::Side2_SearchSite(square, {0, 0.5}, foot), 3);
    EXPECT_EQ(CSphereBlkDataArrayNew::Side2_SearchSite(square, {0.5, 0.5}, foot), -1);
    // A line across the square: the first piece lies on its right.
    PointList piece1;
    PointList piece2;
    ASSERT_TRUE(CSphereBlkDataArrayNew::Side2_DividArea(square, piece1, piece2, {{0.5, 0}, {0.5, 1}}));
    EXPECT_EQ(piece1, (PointList{{1, 0}, {1, 1}, {0.5, 1}, {0.5, 0}}));
    EXPECT_EQ(piece2, (PointList{{0, 1}, {0, 0}, {0.5, 0}, {0.5, 1}}));
    // A line whose end lies on no boundary divides nothing.
    std::vector<PointList> pieces{square};
    std::vector<PointList> others;
    CSphereBlkDataArrayNew::Side2_DividArea(pieces, others, {{0.5, 0}, {0.5, 0.5}});
    EXPECT_EQ(pieces.size(), 1U);
    EXPECT_TRUE(others.empty());
}

// The free sky of the pieces: their plan areas with the circular segments along their horizon edges.
double FreeSky(const CSphereRatioBlockParamArray& pieces)
{
    double area = 0.0;
    for (const CSphereRatioBlockParam& p : pieces) {
        area += p.CalcArea() * std::numbers::pi;
        for (const CSphereBowShapeParam& bow : p.bows) area += CSphereRatioBlock::CalcBowShapeArea(bow.end - bow.start);
    }
    return area;
}

// The plan area of the sky region between two azimuths and two altitudes (degrees).
double Band(double az0, double az1, double alt0, double alt1)
{
    const double c0 = std::cos(Rad(alt0));
    const double c1 = std::cos(Rad(alt1));
    return Rad(az1 - az0) * (c0 * c0 - c1 * c1) / 2.0;
}

// What 1-degree chords leave out of the arc at the altitude over the azimuths: the polygons follow the sky
// circle's arcs by such chords.
double ChordGap(double azimuths, double alt)
{
    const double c = std::cos(Rad(alt));
    const double theta = Rad(1.0);
    return azimuths * c * c * (theta - std::sin(theta)) / 2.0;
}

CSphereRatioBlockParam DenseOutline(const Angles& corners)
{
    return sky_test::Polygon(sky_test::Dense(corners, 1.0));
}

TEST(CSphereBlkDataSide2, BlocksStandingOnTheHorizonLeaveTheirNotches)
{
    CSphereRatioBlockParamArray polygons;
    polygons.push_back(DenseOutline({{0, 0}, {5, 0}, {5, 10}, {0, 10}}));
    polygons.push_back(DenseOutline({{20, 0}, {30, 0}, {30, 40}, {20, 40}}));
    polygons.push_back(DenseOutline({{45, 0}, {50, 0}, {50, 20}, {45, 20}}));
    CSphereBlkDataArrayNew merge;
    CSphereFunShapeParamArray fans;
    const CSphereRatioBlockParamArray free = merge.Side2_CreateBoundaryLine(polygons, fans);
    const double expected = Band(0, 50, 0, 90) - Band(0, 5, 0, 10) - Band(20, 30, 0, 40) - Band(45, 50, 0, 20);
    EXPECT_NEAR(FreeSky(free), expected, ChordGap(5, 10) + ChordGap(10, 40) + ChordGap(5, 20) + 1e-9);
    for (const CSphereRatioBlockParam& p : free) {
        EXPECT_GT(p.CalcArea(), -2e-9);
        EXPECT_EQ(p.area, -1.0);
    }
    ASSERT_EQ(fans.size(), 1U);
    EXPECT_DOUBLE_EQ(fans[0].start, Rad(0));
    EXPECT_DOUBLE_EQ(fans[0].end, Rad(50));
}

TEST(CSphereBlkDataSide2, AnEdgeFromSideToSideDividesTheFan)
{
    // A floating band from the smallest to the largest azimuth: the sky below and above it is free.
    CSphereRatioBlockParamArray polygons;
    polygons.push_back(DenseOutline({{10, 20}, {40, 20}, {40, 30}, {10, 30}}));
    CSphereBlkDataArrayNew merge;
    CSphereFunShapeParamArray fans;
    const CSphereRatioBlockParamArray free = merge.Side2_CreateBoundaryLine(polygons, fans);
    EXPECT_EQ(free.size(), 2U);
    EXPECT_NEAR(FreeSky(free), Band(10, 40, 0, 90) - Band(10, 40, 20, 30), ChordGap(30, 20) + ChordGap(30, 30) + 1e-9);
}

TEST(CSphereBlkDataSide2, HolesAreFreeFloatingOutlinesAreCutOut)
{
    CSphereRatioBlockParamArray polygons;
    polygons.push_back(DenseOutline({{0, 0}, {60, 0}, {60, 50}, {0, 50}}));
    Angles hole = sky_test::Dense({{20, 20}, {40, 20}, {40, 40}, {20, 40}}, 1.0);
    std::reverse(hole.begin(), hole.end());
    polygons.push_back(sky_test::Polygon(hole));
    CSphereBlkDataArrayNew merge;
    CSphereFunShapeParamArray fans;
    const CSphereRatioBlockParamArray free = merge.Side2_CreateBoundaryLine(polygons, fans);
    EXPECT_EQ(free.size(), 2U);
    EXPECT_NEAR(FreeSky(free), Band(0, 60, 50, 90) + Band(20, 40, 20, 40),
                ChordGap(60, 50) + ChordGap(20, 20) + ChordGap(20, 40) + 1e-9);

    // A floating outline is no free piece of its own: it is cut out of the free piece around it.
    CSphereRatioBlockParamArray floating;
    floating.push_back(DenseOutline({{0, 0}, {60, 0}, {60, 10}, {0, 10}}));
    floating.push_back(DenseOutline({{20, 20}, {40, 20}, {40, 40}, {20, 40}}));
    CSphereFunShapeParamArray fans2;
    const CSphereRatioBlockParamArray free2 = merge.Side2_CreateBoundaryLine(floating, fans2);
    ASSERT_EQ(free2.size(), 1U);
    EXPECT_NEAR(FreeSky(free2), Band(0, 60, 10, 90) - Band(20, 40, 20, 40),
                ChordGap(60, 10) + ChordGap(20, 20) + ChordGap(20, 40) + 1e-9);
    // Its triangles cover the piece without the block.
    CSphereRatioBlockParamArray triangulated = free2;
    EXPECT_EQ(merge.CreateSansya(-1, triangulated), 0);
    EXPECT_NEAR(TriangleSum(triangulated[0]), triangulated[0].CalcArea() * std::numbers::pi, 1e-12);
}

TEST(CSphereBlkDataSide2, NoFanWithinOneAzimuth)
{
    CSphereRatioBlockParamArray polygons;
    polygons.push_back(Merged({{20, 0}, {20, 30}, {20 + 1e-5, 10}}));
    CSphereBlkDataArrayNew merge;
    CSphereFunShapeParamArray fans;
    EXPECT_TRUE(merge.Side2_CreateBoundaryLine(polygons, fans).empty());
    EXPECT_TRUE(fans.empty());
}

} // namespace
