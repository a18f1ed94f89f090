#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "CSphereRatioBlock.h"
#include "CSphereRatioBlockParam.h"
#include "SkyTestPoints.h"

namespace {

using sky_test::AnglesOf;
using sky_test::At;
using sky_test::Polygon;
using sky_test::Rad;
using Angles = std::vector<std::pair<double, double>>;

constexpr double kPi = std::numbers::pi;

// A polygon of plan points (the angles left at 0) for the plan-plane operations.
CSphereRatioBlockParam PlanPolygon(std::initializer_list<std::pair<double, double>> xy)
{
    CSphereRatioBlockParam p;
    for (const auto& [x, y] : xy) {
        CSphereCoordD2D v;
        v.xy = CKivCoord2D(x, y);
        p.points.push_back(v);
    }
    return p;
}

TEST(CSphereRatioBlockParamShape, AreaIsTheShareOfTheSkyCircle)
{
    // The zenith and the horizon from azimuth 0 to 90 degrees in 1-degree chords: clockwise in the plan.
    CSphereRatioBlockParam quarter;
    quarter.points.push_back(At(0, 90));
    for (int az = 0; az <= 90; ++az) quarter.points.push_back(At(az, 0));
    const double inscribed = 45.0 * std::sin(Rad(1.0)) / kPi;
    EXPECT_NEAR(quarter.CalcArea(), inscribed, 1e-12);
    EXPECT_NEAR(quarter.CalcArea(), 0.25, 1e-4);
    std::reverse(quarter.points.begin(), quarter.points.end());
    EXPECT_NEAR(quarter.CalcArea(), -inscribed, 1e-12);
    EXPECT_EQ(CSphereRatioBlockParam::CalcArea(CSphereCoordD2DArray()), 0.0);

    // The angle-plane area over 2 pi, positive counter-clockwise.
    const CSphereRatioBlockParam box = Polygon({{0, 0}, {90, 0}, {90, 30}, {0, 30}});
    EXPECT_NEAR(CSphereRatioBlockParam::CalcAreaAngle(box.points), 2 * Rad(90) * Rad(30) / (2 * kPi), 1e-15);
}

TEST(CSphereRatioBlockParamShape, ConvertCoordXYSetsEveryPlanPoint)
{
    CSphereRatioBlockParam p = Polygon({{0, 0}, {90, 0}, {45, 60}});
    for (CSphereCoordD2D& v : p.points) v.xy = CKivCoord2D(9, 9);
    p.ConvertCoordXY();
    EXPECT_NEAR(p.points[0].xy.x, -1.0, 1e-15);
    EXPECT_NEAR(p.points[1].xy.y, 1.0, 1e-15);
    EXPECT_NEAR(std::hypot(p.points[2].xy.x, p.points[2].xy.y), 0.5, 1e-15);
}

TEST(CSphereRatioBlockParamShape, DeleteSamePointByPlane)
{
    // P, P, Q, P in the angle plane: the repeat goes, then the first because it equals the last.
    CSphereRatioBlockParam p = Polygon({{10, 5}, {10, 5.0000005}, {20, 5}, {10, 5}});
    p.DeleteSamePoint(0);
    EXPECT_EQ(AnglesOf(p.points), (Angles{{20, 5}, {10, 5}}));

    // The plan plane with mode 1; other modes leave the list.
    CSphereRatioBlockParam q = PlanPolygon({{0, 0}, {0.5, 0}, {0.5, 0}, {0.5, 0.5}});
    q.DeleteSamePoint(2);
    EXPECT_EQ(q.points.size(), 4U);
    q.DeleteSamePoint(1);
    EXPECT_EQ(q.points.size(), 3U);
    // Points 1.1e-6 apart are not repeats.
    CSphereRatioBlockParam r = PlanPolygon({{0, 0}, {0.5, 0}, {0.5 + 1.1e-6, 0}, {0.5, 0.5}});
    r.DeleteSamePoint(1);
    EXPECT_EQ(r.points.size(), 4U);
}

TEST(CSphereRatioBlockParamShape, DeleteNeedleShape)
{
    // A, B, A, C, D loses the needle A, B; A, B, A, C ends empty.
    CSphereRatioBlockParam p = PlanPolygon({{0, 0}, {0.5, 0.5}, {0, 0}, {0.5, 0}, {0.2, -0.3}});
    p.DeleteNeedleShape();
    ASSERT_EQ(p.points.size(), 3U);
    EXPECT_EQ(p.points[1].xy, CKivCoord2D(0.5, 0));
    CSphereRatioBlockParam q = PlanPolygon({{0, 0}, {0.5, 0.5}, {0, 0}, {0.5, 0}});
    q.DeleteNeedleShape();
    EXPECT_TRUE(q.points.empty());
    // The angle-plane form compares azimuth and altitude.
    CSphereRatioBlockParam r = Polygon({{0, 10}, {5, 20}, {0, 10}, {10, 10}, {10, 30}});
    r.DeleteNeedleShape2();
    EXPECT_EQ(AnglesOf(r.points), (Angles{{0, 10}, {10, 10}, {10, 30}}));
}

TEST(CSphereRatioBlockParamShape, DeleteParallelPointAndVertPoint)
{
    // A vertex in the middle of the segment between its neighbours goes; one beside it stays.
    CSphereRatioBlockParam p = Polygon({{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10.1}, {0, 10}});
    p.DeleteParallelPoint(0);
    EXPECT_EQ(AnglesOf(p.points), (Angles{{0, 0}, {20, 0}, {20, 10}, {10, 10.1}, {0, 10}}));
    CSphereRatioBlockParam unchanged = p;
    p.DeleteParallelPoint(7);
    EXPECT_EQ(p.points, unchanged.points);

    // Runs of vertices at one azimuth keep their ends.
    CSphereRatioBlockParam v = Polygon({{10, 0}, {10, 5}, {10, 8}, {10, 12}, {20, 12}, {20, 0}});
    v.DeleteVertPoint();
    EXPECT_EQ(AnglesOf(v.points), (Angles{{10, 0}, {10, 12}, {20, 12}, {20, 0}}));
}

TEST(CSphereRatioBlockParamShape, DeleteHorzPointKeepsGridAndCornersUnderElevatedVertices)
{
    // A rising run of horizon vertices at 20, 25 and 30 degrees under a block whose top runs back above them.
    CSphereRatioBlockParam p = Polygon({{20, 0}, {25, 0}, {30, 0}, {40, 0}, {40, 10}, {20, 10}});
    CSphereRatioBlockParam q = p;
    p.DeleteHorzPoint(10);
    EXPECT_EQ(AnglesOf(p.points), (Angles{{20, 0}, {30, 0}, {40, 0}, {40, 10}, {20, 10}}));
    // The bow shapes are rebuilt from the horizon edges.
    ASSERT_EQ(p.bows.size(), 2U);
    EXPECT_DOUBLE_EQ(p.bows[0].start, Rad(20));
    EXPECT_DOUBLE_EQ(p.bows[1].end, Rad(40));

    // With an elevated vertex at 25 degrees the horizon vertex below it stays.
    q.points.insert(q.points.begin() + 5, At(25, 15));
    q.DeleteHorzPoint(10);
    EXPECT_EQ(q.points.size(), 7U);
    EXPECT_TRUE(q.IsExistSameADPoint(Rad(25)));
    EXPECT_FALSE(q.IsExistSameADPoint(Rad(30)));

    // The plain form thins every horizon vertex between horizon neighbours.
    CSphereRatioBlockParam r = Polygon({{20, 0}, {25, 0}, {30, 0}, {40, 0}, {40, 10}, {20, 10}});
    r.DeleteHorzPoint();
    EXPECT_EQ(AnglesOf(r.points), (Angles{{20, 0}, {40, 0}, {40, 10}, {20, 10}}));
}

TEST(CSphereRatioBlockParamShape, InsertXCoordSplitsHorizonEdgesUnderElevatedVertices)
{
    const double deg = 180.0 / kPi;
    CSphereRatioBlockParam p =
        Polygon({{0.1 * deg, 0}, {0.5 * deg, 0}, {0.5 * deg, 12}, {0.3 * deg, 20}, {0.1 * deg, 12}});
    p.InsertXCoord();
    ASSERT_EQ(p.points.size(), 6U);
    EXPECT_DOUBLE_EQ(p.points[1].azimuth, 0.3);
    EXPECT_EQ(p.points[1].altitude, 0.0);
    // No horizon edge passes an azimuth outside the horizon edges.
    EXPECT_FALSE(p.InsertXCoord(0.7));
    EXPECT_FALSE(p.InsertXCoord(0.1 + 5e-7));
}

// The share of the sky circle between the outline and the horizon: the polygon and its bow shapes.
double CoveredShare(const CSphereRatioBlockParam& p)
{
    double share = p.CalcArea();
    for (const CSphereBowShapeParam& bow : p.bows)
        share += CSphereRatioBlock::CalcBowShapeArea(bow.end - bow.start) / kPi;
    return share;
}

TEST(CSphereRatioBlockParamShape, InsertXCoordBelowChordKeepsTheOutlineOffItsHorizon)
{
    // An outline half a degree over the horizon in the middle of a 10-degree horizon edge lies beyond its chord:
    // the polygon folds across its own horizon and the triangle division refuses it.
    CSphereRatioBlockParam low = Polygon({{0, 0}, {10, 0}, {10, 3}, {5, 0.5}, {0, 3}});
    low.SetBowShape();
    const double share = CoveredShare(low);
    EXPECT_FALSE(sky_test::Divide(low.points).ok);
    EXPECT_TRUE(low.InsertXCoordBelowChord());
    EXPECT_EQ(AnglesOf(low.points), (Angles{{0, 0}, {5, 0}, {10, 0}, {10, 3}, {5, 0.5}, {0, 3}}));
    ASSERT_EQ(low.bows.size(), 2U);
    EXPECT_DOUBLE_EQ(low.bows[0].end, Rad(5));
    // The polygon and its bows still cover what lies between the outline and the horizon, and the triangles
    // cover the polygon.
    EXPECT_NEAR(CoveredShare(low), share, 1e-15);
    const sky_test::Division division = sky_test::Divide(low.points);
    EXPECT_TRUE(division.ok);
    EXPECT_NEAR(division.area, low.CalcArea() * kPi, 1e-15);
    EXPECT_FALSE(low.InsertXCoordBelowChord());

    // The same outline run the other way round.
    CSphereRatioBlockParam reversed = Polygon({{0, 3}, {5, 0.5}, {10, 3}, {10, 0}, {0, 0}});
    EXPECT_TRUE(reversed.InsertXCoordBelowChord());
    EXPECT_EQ(AnglesOf(reversed.points), (Angles{{0, 3}, {5, 0.5}, {10, 3}, {10, 0}, {5, 0}, {0, 0}}));

    // An outline inside the chord, and one without a horizon edge, stay.
    for (CSphereRatioBlockParam p : {Polygon({{0, 0}, {10, 0}, {10, 3}, {5, 8}, {0, 3}}),
                                     Polygon({{0, 1}, {10, 1}, {10, 3}, {5, 2}, {0, 3}})}) {
        const CSphereCoordD2DArray before = p.points;
        EXPECT_FALSE(p.InsertXCoordBelowChord());
        EXPECT_EQ(p.points, before);
    }
}

TEST(CSphereRatioBlockParamShape, SetBowShapeListsHorizonEdges)
{
    CSphereRatioBlockParam p = Polygon({{10, 0}, {10, 0}, {30, 0}, {30, 10}, {10, 10}});
    p.SetBowShape();
    ASSERT_EQ(p.bows.size(), 1U);
    EXPECT_DOUBLE_EQ(p.bows[0].start, Rad(10));
    EXPECT_DOUBLE_EQ(p.bows[0].end, Rad(30));
    EXPECT_EQ(p.bows[0].area, 0.0);
}

// Even-odd reference of a point against a plan polygon.
bool EvenOdd(const CSphereRatioBlockParam& p, double x, double y)
{
    bool inside = false;
    const std::size_t n = p.points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const CKivCoord2D& a = p.points[i].xy;
        const CKivCoord2D& b = p.points[j].xy;
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool NearAnEdge(const CSphereRatioBlockParam& p, double x, double y)
{
    const std::size_t n = p.points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const CKivCoord2D& a = p.points[j].xy;
        const CKivCoord2D& b = p.points[i].xy;
        const double ex = b.x - a.x;
        const double ey = b.y - a.y;
        const double t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        if (std::hypot(a.x + t * ex - x, a.y + t * ey - y) < 1e-3) return true;
    }
    return false;
}

TEST(CSphereRatioBlockParamShape, InBlockAgreesWithEvenOddAwayFromEdges)
{
    // A comb with vertices at the levels the test rays pass.
    const CSphereRatioBlockParam comb = PlanPolygon(
        {{0, 0}, {0.6, 0}, {0.6, 0.5}, {0.5, 0.5}, {0.5, 0.2}, {0.4, 0.2}, {0.4, 0.5}, {0.3, 0.5}, {0.3, 0.2},
         {0.2, 0.2}, {0.2, 0.5}, {0.1, 0.6}, {0, 0.5}});
    for (double y : {0.1, 0.2, 0.35, 0.5, 0.55}) {
        for (double x = -0.05; x < 0.7; x += 0.1) {
            if (NearAnEdge(comb, x, y)) continue;
            CSphereCoordD2D p;
            p.xy = CKivCoord2D(x, y);
            EXPECT_EQ(comb.InBlock(p), EvenOdd(comb, x, y)) << x << " " << y;
        }
    }
}

TEST(CSphereRatioBlockParamShape, InBlockAtVertexLevels)
{
    // A ray through a vertex where the outline keeps rising counts once; at a turning vertex not at all.
    const CSphereRatioBlockParam diamond = PlanPolygon({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
    CSphereCoordD2D p;
    p.xy = CKivCoord2D(-0.5, 0.0);
    EXPECT_TRUE(diamond.InBlock(p));
    const CSphereRatioBlockParam arrow = PlanPolygon({{0, -1}, {2, 0}, {0, 1}, {1, 0}});
    p.xy = CKivCoord2D(0.5, 0.0);
    EXPECT_FALSE(arrow.InBlock(p));
    p.xy = CKivCoord2D(1.5, 0.0);
    EXPECT_TRUE(arrow.InBlock(p));
}

TEST(CSphereRatioBlockParamShape, XCrossCodes)
{
    int dir = 0;
    CSphereCoordD2D a;
    CSphereCoordD2D b;
    a.xy = CKivCoord2D(0, 0);
    b.xy = CKivCoord2D(0, 1);
    // The ray runs towards -x: a point right of the rising edge a->b meets it.
    EXPECT_EQ(CSphereRatioBlockParam::XCross(1, 0.5, a, b, &dir), 1);
    EXPECT_EQ(dir, 1);
    EXPECT_EQ(CSphereRatioBlockParam::XCross(1, 0.0, a, b, &dir), -1);
    EXPECT_EQ(CSphereRatioBlockParam::XCross(1, 1.0, a, b, &dir), -2);
    EXPECT_EQ(CSphereRatioBlockParam::XCross(0, 0.5, a, b, &dir), -3);
    EXPECT_EQ(CSphereRatioBlockParam::XCross(-1, 0.5, a, b, &dir), 0);
    EXPECT_EQ(CSphereRatioBlockParam::XCross(1, 1.5, a, b, &dir), 0);
    std::swap(a, b);
    EXPECT_EQ(CSphereRatioBlockParam::XCross(1, 0.5, a, b, &dir), 1);
    EXPECT_EQ(dir, -1);
    EXPECT_EQ(CSphereRatioBlockParam::XCross(-1, 0.5, a, b, &dir), 0);
    b.xy = CKivCoord2D(1, 1);
    EXPECT_EQ(CSphereRatioBlockParam::XCross(-1, 1.0, a, b, &dir), 0);
    EXPECT_EQ(dir, 0);
}

TEST(CSphereRatioBlockParamShape, CheckCrossSplitsSelfCrossings)
{
    // A bow tie in the angle plane: both crossing edges get the crossing point as a vertex.
    CSphereRatioBlockParam tie = Polygon({{0, 10}, {20, 30}, {20, 10}, {0, 30}});
    tie.CheckCross();
    ASSERT_EQ(tie.points.size(), 6U);
    int crossings = 0;
    for (const CSphereCoordD2D& v : tie.points) {
        if (std::fabs(v.azimuth - Rad(10)) < 1e-9 && std::fabs(v.altitude - Rad(20)) < 1e-9) ++crossings;
    }
    EXPECT_EQ(crossings, 2);
    // A simple polygon is left as it is.
    CSphereRatioBlockParam box = Polygon({{0, 10}, {20, 10}, {20, 30}, {0, 30}});
    const CSphereRatioBlockParam before = box;
    box.CheckCross();
    EXPECT_EQ(box.points, before.points);
}

TEST(CSphereRatioBlockParamShape, CheckCrossOfASegment)
{
    const CSphereRatioBlockParam square = PlanPolygon({{0, 0}, {0.4, 0}, {0.4, 0.4}, {0, 0.4}});
    CSphereCoordD2D p;
    CSphereCoordD2D q;
    // Crossing the edge from vertex 1 to vertex 2.
    p.xy = CKivCoord2D(0.2, 0.2);
    q.xy = CKivCoord2D(0.6, 0.2);
    EXPECT_EQ(square.CheckCross(p, q, -1), 1);
    // Ending on the edge is no crossing; the edges at the skipped vertex are passed over.
    q.xy = CKivCoord2D(0.4, 0.2);
    EXPECT_EQ(square.CheckCross(p, q, -1), -1);
    p.xy = CKivCoord2D(0.4, 0.4);
    q.xy = CKivCoord2D(0.8, 0.8);
    EXPECT_EQ(square.CheckCross(p, q, 2), -1);
    // A segment along an edge crosses it.
    p.xy = CKivCoord2D(0.1, 0.0);
    q.xy = CKivCoord2D(0.3, 0.0);
    EXPECT_EQ(square.CheckCross(p, q, -1), 0);
    EXPECT_TRUE(square.IsExist(q) == false);
    q.xy = CKivCoord2D(0.4, 0.0000005);
    EXPECT_TRUE(square.IsExist(q));
}

TEST(CSphereRatioBlockParamShape, CheckNearPoint)
{
    // A vertex above the chord between two horizon vertices reaches it.
    CSphereRatioBlockParam p = Polygon({{0, 0}, {60, 0}, {30, 40}});
    EXPECT_EQ(p.CheckNearPoint(0, 1), -1);
    EXPECT_TRUE(p.CheckNearPoint(0, 2, 1));
}

TEST(CSphereRatioBlockParamShape, DivideAlongALine)
{
    const double deg = 180.0 / kPi;
    auto angle = [deg](double az, double alt) { return CKivCoord2D(az / deg, alt / deg); };
    // A rectangle cut by a vertical line: two pieces whose angle-plane areas add up.
    const CSphereRatioBlockParam box = Polygon({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    CSphereRatioBlockParamArray out;
    ASSERT_TRUE(box.Divide(angle(10, -10), angle(10, 30), out));
    ASSERT_EQ(out.size(), 2U);
    const double whole = CSphereRatioBlockParam::CalcAreaAngle(box.points);
    EXPECT_NEAR(CSphereRatioBlockParam::CalcAreaAngle(out[0].points) +
                    CSphereRatioBlockParam::CalcAreaAngle(out[1].points),
                whole, 1e-12);

    // A line that meets the polygon in one vertex divides nothing.
    CSphereRatioBlockParamArray none;
    none.push_back(box);
    EXPECT_FALSE(box.Divide(angle(-10, 10), angle(10, -10), none));
    EXPECT_EQ(none.size(), 1U);

    // An edge on the line with every other vertex on one side: the polygon comes back whole.
    CSphereRatioBlockParamArray whole1;
    ASSERT_TRUE(box.Divide(angle(-5, 0), angle(50, 0), whole1));
    ASSERT_EQ(whole1.size(), 1U);
    ASSERT_EQ(whole1[0].points.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(whole1[0].points[i].azimuth, box.points[i].azimuth, 1e-12);
        EXPECT_NEAR(whole1[0].points[i].altitude, box.points[i].altitude, 1e-12);
    }
}

TEST(CSphereRatioBlockParamShape, DividePositions)
{
    std::vector<double> xs;
    for (double x : {3.0, 1.0, 2.0, 1.0}) CSphereRatioBlockParam::DivideAddXpos(xs, x);
    EXPECT_EQ(xs, (std::vector<double>{1.0, 2.0, 3.0}));
    CSphereCoordD2DArray list;
    CSphereCoordD2D v;
    v.azimuth = 2.0;
    v.altitude = 5e-7;
    list.push_back(v);
    EXPECT_EQ(CSphereRatioBlockParam::DividSearch(list, 2.0000009), 0);
    EXPECT_EQ(CSphereRatioBlockParam::DividSearch(list, 2.000002), -1);
}

} // namespace
