/*
 * Checks how road strips and their crossings are derived from the edges of a site. A test builds a
 * measured counter-clockwise site, marks edges as roads or corner cuts, and lets CalcRoadData turn
 * the road edges into four-cornered strips on the outer side. SetCrossRoad then takes that list,
 * returns the crossings and changes the roads in place, so it has to run second.
 * ResetRoadCrossData does both steps on the site's own lists and carries over the shapes and
 * statuses chosen before. The later tests cover that carry-over, the heights along a road and the
 * search for the crossing before an edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "CKivHSite.h"
#include "SiteSamples.h"

namespace {

using Pt = CKivCoord2D;

// Equal widths at both ends make the strip's far boundary parallel to the edge. The assignment
// replaces the whole flag word, so a frontage flag set earlier is lost.
void MakeRoad(CKivHSite& site, int edge, double width)
{
    CKivSiteTable& e = site[static_cast<std::size_t>(edge)];
    e.flag = CKivSiteTable::FLAG_ROAD;
    e.roadWidthBeg = width;
    e.roadWidthEnd = width;
}

void MakeCut(CKivHSite& site, int edge)
{
    site[static_cast<std::size_t>(edge)].flag = CKivSiteTable::FLAG_SUMIKIRI;
}

// The near corners lie on the line of the site's edge and the far corners across the road. Heights
// are left out of the comparison; the test of the centre line checks them.
void ExpectCorners(const CSiteRoadTable& road, Pt nearBeg, Pt nearEnd, Pt farBeg, Pt farEnd)
{
    EXPECT_TRUE(Pt(road.nearBeg.x, road.nearBeg.y) == nearBeg) << road.nearBeg.x << ", " << road.nearBeg.y;
    EXPECT_TRUE(Pt(road.nearEnd.x, road.nearEnd.y) == nearEnd) << road.nearEnd.x << ", " << road.nearEnd.y;
    EXPECT_TRUE(Pt(road.farBeg.x, road.farBeg.y) == farBeg) << road.farBeg.x << ", " << road.farBeg.y;
    EXPECT_TRUE(Pt(road.farEnd.x, road.farEnd.y) == farEnd) << road.farEnd.x << ", " << road.farEnd.y;
}

// Edge i runs from vertex i to the next one: edge 0 is the bottom side, 1 the right, 2 the top and
// 3 the left. All four vertices are convex.
CKivHSite Rectangle()
{
    return MeasuredSite({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(0, 10)});
}

TEST(CKivHSiteRoads, SingleRoadRunsPastConvexVertices)
{
    CKivHSite site = Rectangle();
    MakeRoad(site, 0, 4);
    // A stale road number on an edge that is no road; CalcRoadData must set it back to -1.
    site[2].optno = 5;
    const CSiteRoad roads = site.CalcRoadData();
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_EQ(roads[0].edgeNo, 0);
    EXPECT_EQ(roads[0].GetShape(), 0);
    EXPECT_EQ(roads[0].roadFlag, 0);
    EXPECT_EQ(roads[0].begCross, -1);
    // The edge covers x from 0 to 20 and both vertices are convex, so the strip runs 5 further at
    // each end, to -5 and 25. The width of 4 lies below the edge, outside the site.
    ExpectCorners(roads[0], Pt(-5, 0), Pt(25, 0), Pt(-5, -4), Pt(25, -4));
    // optno is the index of the edge's road in the list, not an edge number.
    EXPECT_EQ(site[0].optno, 0);
    EXPECT_EQ(site[1].optno, -1);
    EXPECT_EQ(site[2].optno, -1);
    CSiteRoad copy = roads;
    EXPECT_TRUE(site.SetCrossRoad(copy).empty());
    EXPECT_EQ(copy, roads);
}

TEST(CKivHSiteRoads, VertexClasses)
{
    const CKivHSite lShape = MeasuredSite({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(10, 10), Pt(10, 20), Pt(0, 20)});
    EXPECT_EQ(lShape.check_point0(1), -1);
    EXPECT_EQ(lShape.check_point0(3), 1);
    // The bend at (10, 0) is atan(0.5 / 10), about 2.9 degrees, small enough to count as straight.
    const CKivHSite straight = MeasuredSite({Pt(0, 0), Pt(10, 0), Pt(20, 0.5), Pt(20, 10), Pt(0, 10)});
    EXPECT_EQ(straight.check_point0(1), 0);
    // Starts from a value that is no vertex class, so the checks below show that both outputs are
    // written.
    int begin = 9;
    int end = 9;
    EXPECT_EQ(lShape.get_roadflag(0, &begin, &end), 0);
    EXPECT_EQ(begin, -1);
    EXPECT_EQ(end, -1);
    // The result has bit 1 for an end vertex and bit 2 for a begin vertex that is not convex. Edge
    // 2 ends at the reflex vertex 3 and gives 1; edge 3 begins there and gives 2.
    EXPECT_EQ(lShape.get_roadflag(2, &begin, &end), 1);
    EXPECT_EQ(lShape.get_roadflag(3, &begin, &end), 2);
    EXPECT_EQ(straight.get_roadflag(0, &begin, &end), 1);
    EXPECT_THROW(lShape.check_point0(6), std::out_of_range);
}

// A vertex counts as straight while its bend stays within 9 degrees, whether the site turns left (convex) or right
// (reflex) there.
TEST(CKivHSiteRoads, TheLimitAngleOfAStraightVertex)
{
    // Turns the boundary at (10, 0) by the given angle, up for left and down for right. The checks
    // stand 0.1 degrees on either side of the limit.
    const auto bentBy = [](double degrees, bool left) {
        const double a = degrees * std::numbers::pi / 180.0;
        const Pt bent(10 + 10 * std::cos(a), (left ? 10 : -10) * std::sin(a));
        return MeasuredSite({Pt(0, 0), Pt(10, 0), bent, Pt(30, 20), Pt(0, 20)});
    };
    EXPECT_EQ(bentBy(8.9, true).check_point0(1), 0);
    EXPECT_EQ(bentBy(9.1, true).check_point0(1), -1);
    EXPECT_EQ(bentBy(8.9, false).check_point0(1), 0);
    EXPECT_EQ(bentBy(9.1, false).check_point0(1), 1);
}

// Roads on the last edge and on edge 0 meet at vertex 0: the crossing links the last edge's road (the second of
// the list) to edge 0's road, as any two neighbouring roads.
TEST(CKivHSiteRoads, RoadsOnTheLastEdgeAndEdge0MeetAtVertex0)
{
    CKivHSite site = Rectangle();
    MakeRoad(site, 0, 4);
    MakeRoad(site, 3, 4);
    CSiteRoad roads = site.CalcRoadData();
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_EQ(roads[0].edgeNo, 0);
    EXPECT_EQ(roads[1].edgeNo, 3);
    const CSiteCross crosses = site.SetCrossRoad(roads);
    ASSERT_EQ(crosses.size(), 1u);
    const CSiteCrossTable& crossing = crosses[0];
    EXPECT_EQ(crossing.status, 1);
    EXPECT_EQ(crossing.roadA, 1);
    EXPECT_EQ(crossing.roadB, 0);
    EXPECT_TRUE(Pt(crossing.point[0]) == Pt(0, 0));
    // Point 1 is the near line of road A with the far line of road B, point 2 the reverse. Road A
    // lies on edge 3 with lines x = 0 and x = -4, road B on edge 0 with y = 0 and y = -4.
    EXPECT_TRUE(Pt(crossing.point[1]) == Pt(0, -4));
    EXPECT_TRUE(Pt(crossing.point[2]) == Pt(-4, 0));
    EXPECT_TRUE(Pt(crossing.point[3]) == Pt(-4, -4));
    // 0x1000 marks the road that ends at the crossing and 0x2000 the one that begins there.
    EXPECT_EQ(roads[1].roadFlag & 0x3000, 0x1000);
    EXPECT_EQ(roads[0].roadFlag & 0x3000, 0x2000);
    EXPECT_EQ(roads[1].endCross, 0);
    EXPECT_EQ(roads[0].begCross, 0);
    EXPECT_EQ(roads[0].endCross, -1);
    EXPECT_EQ(roads[1].begCross, -1);
    // Both reach 5.0 past the crossing of their far boundaries at (-4, -4), and 5.0 past their other corners.
    ExpectCorners(roads[0], Pt(-9, 0), Pt(25, 0), Pt(-9, -4), Pt(25, -4));
    ExpectCorners(roads[1], Pt(0, 15), Pt(0, -9), Pt(-4, 15), Pt(-4, -9));
}

TEST(CKivHSiteRoads, TwoRoadsMeetingAtAConvexCorner)
{
    CKivHSite site = Rectangle();
    MakeRoad(site, 0, 4);
    MakeRoad(site, 1, 4);
    CSiteRoad roads = site.CalcRoadData();
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_EQ(roads[0].GetShape(), 0);
    EXPECT_EQ(roads[1].GetShape(), 0);
    // Before the crossing is set, the road reaches 5 past both ends of its edge, from y = -5 to
    // 15. SetCrossRoad moves just the crossing end, to -4 - 5 = -9.
    ExpectCorners(roads[1], Pt(20, -5), Pt(20, 15), Pt(24, -5), Pt(24, 15));
    const CSiteCross crosses = site.SetCrossRoad(roads);
    ASSERT_EQ(crosses.size(), 1u);
    const CSiteCrossTable& crossing = crosses[0];
    EXPECT_EQ(crossing.status, 1);
    EXPECT_EQ(crossing.roadA, 0);
    EXPECT_EQ(crossing.roadB, 1);
    EXPECT_TRUE(Pt(crossing.point[0]) == Pt(20, 0));
    EXPECT_TRUE(Pt(crossing.point[1]) == Pt(24, 0));
    EXPECT_TRUE(Pt(crossing.point[2]) == Pt(20, -4));
    EXPECT_TRUE(Pt(crossing.point[3]) == Pt(24, -4));
    EXPECT_EQ(roads[0].roadFlag & 0x3000, 0x1000);
    EXPECT_EQ(roads[1].roadFlag & 0x3000, 0x2000);
    EXPECT_EQ(roads[0].endCross, 0);
    EXPECT_EQ(roads[1].begCross, 0);
    EXPECT_EQ(roads[0].begCross, -1);
    // Both roads reach 5.0 past the crossing of their far boundaries.
    ExpectCorners(roads[0], Pt(-5, 0), Pt(29, 0), Pt(-5, -4), Pt(29, -4));
    ExpectCorners(roads[1], Pt(20, -9), Pt(20, 15), Pt(24, -9), Pt(24, 15));
}

TEST(CKivHSiteRoads, CollinearRoadsAreTrimmedAndMeet)
{
    CKivHSite site = MeasuredSite({Pt(0, 0), Pt(10, 0), Pt(20, 0), Pt(20, 10), Pt(0, 10)});
    MakeRoad(site, 0, 4);
    MakeRoad(site, 1, 4);
    CSiteRoad roads = site.CalcRoadData();
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_EQ(roads[0].GetShape(), 1);
    EXPECT_EQ(roads[1].GetShape(), 2);
    // The lowest hex digit holds the shape, 1 for a trimmed end and 2 for a trimmed begin. The
    // next digit repeats the sides that were trimmed when the list was built.
    EXPECT_EQ(roads[0].roadFlag, 0x11);
    EXPECT_EQ(roads[1].roadFlag, 0x22);
    EXPECT_TRUE(site.SetCrossRoad(roads).empty());
    ExpectCorners(roads[0], Pt(-5, 0), Pt(10, 0), Pt(-5, -4), Pt(10, -4));
    ExpectCorners(roads[1], Pt(10, 0), Pt(25, 0), Pt(10, -4), Pt(25, -4));
    // No crossing arises between roads on one line, but SetCrossRoad still marks the sides where
    // they meet, with 0x100 on the first road and 0x200 on the second.
    EXPECT_EQ(roads[0].roadFlag & 0x1100, 0x1100);
    EXPECT_EQ(roads[1].roadFlag & 0x2200, 0x2200);
}

TEST(CKivHSiteRoads, TrimmedRoadsJoinTheirFarBoundaries)
{
    // At the reflex corner (10, 10) both roads are trimmed; their far boundaries cross at (14, 14).
    CKivHSite site = MeasuredSite({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(10, 10), Pt(10, 20), Pt(0, 20)});
    MakeRoad(site, 2, 4);
    MakeRoad(site, 3, 4);
    CSiteRoad roads = site.CalcRoadData();
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_EQ(roads[0].GetShape(), 1);
    EXPECT_EQ(roads[1].GetShape(), 2);
    // The far boundaries end where the neighbouring road's far boundary crosses them.
    ExpectCorners(roads[0], Pt(25, 10), Pt(10, 10), Pt(25, 14), Pt(14, 14));
    ExpectCorners(roads[1], Pt(10, 10), Pt(10, 25), Pt(14, 14), Pt(14, 25));
    EXPECT_TRUE(site.SetCrossRoad(roads).empty());
    // The roads bend here, so unlike two roads on one line they get no such mark, and the corners
    // stay as they were built.
    EXPECT_EQ(roads[0].roadFlag & 0x100, 0);
    ExpectCorners(roads[0], Pt(25, 10), Pt(10, 10), Pt(25, 14), Pt(14, 14));
}

TEST(CKivHSiteRoads, RoadsMeetingAcrossACornerCut)
{
    CKivHSite site = MeasuredSite({Pt(0, 0), Pt(17, 0), Pt(20, 3), Pt(20, 20), Pt(0, 20)});
    MakeRoad(site, 0, 4);
    MakeCut(site, 1);
    MakeRoad(site, 2, 4);
    CSiteRoad roads = site.CalcRoadData();
    ASSERT_EQ(roads.size(), 2u);
    // The near lines y = 0 and x = 20 meet at (20, 0), past the end of one edge at (17, 0) and
    // before the begin of the other at (20, 3).
    EXPECT_EQ(site.CheckNewCross(roads[0], roads[1]), 1);
    const CSiteCross crosses = site.SetCrossRoad(roads);
    ASSERT_EQ(crosses.size(), 1u);
    EXPECT_EQ(crosses[0].status, 0x111);
    EXPECT_TRUE(Pt(crosses[0].point[0]) == Pt(20, 0));
    EXPECT_TRUE(Pt(crosses[0].point[3]) == Pt(24, -4));
    ExpectCorners(roads[0], Pt(-5, 0), Pt(29, 0), Pt(-5, -4), Pt(29, -4));
    ExpectCorners(roads[1], Pt(20, -9), Pt(20, 25), Pt(24, -9), Pt(24, 25));
    // The marks for roads that share a vertex stay clear across a cut; the status 0x111 tells the
    // two kinds of crossing apart as well.
    EXPECT_EQ(roads[0].roadFlag & 0x3000, 0);

    // Collinear roads across a corner cut on their line: a crossing between their ends.
    CKivHSite line = MeasuredSite({Pt(0, 0), Pt(10, 0), Pt(12, 0), Pt(20, 0), Pt(20, 10), Pt(0, 10)});
    MakeRoad(line, 0, 4);
    MakeCut(line, 1);
    MakeRoad(line, 2, 4);
    CSiteRoad collinear = line.CalcRoadData();
    EXPECT_EQ(line.CheckNewCross(collinear[0], collinear[1]), -1);
    const CSiteCross across = line.SetCrossRoad(collinear);
    ASSERT_EQ(across.size(), 1u);
    EXPECT_EQ(across[0].status, 0x211);
    EXPECT_EQ(across[0].roadA, 0);
    EXPECT_EQ(across[0].roadB, 1);
    // Lines that coincide have no single intersection, so the crossing lies halfway between the
    // road ends: (10 + 12) / 2 = 11.
    EXPECT_TRUE(Pt(across[0].point[0]) == Pt(11, 0));
    EXPECT_TRUE(Pt(across[0].point[3]) == Pt(11, -4));
    EXPECT_EQ(collinear[0].endCross, 0);
    EXPECT_EQ(collinear[1].begCross, 0);
}

TEST(CKivHSiteRoads, NewCrossingCasesWithParallelNearLines)
{
    CKivHSite site = MeasuredSite({Pt(0, 0), Pt(10, 0), Pt(12, 0), Pt(20, 0), Pt(20, 10), Pt(0, 10)});
    // The near corners are set by hand, so the tables need not agree with the edges they name.
    CSiteRoadTable a;
    a.edgeNo = 0;
    a.nearBeg = CKivCoord3D(0, 0, 0);
    a.nearEnd = CKivCoord3D(10, 0, 0);
    CSiteRoadTable b;
    b.edgeNo = 2;
    b.nearBeg = CKivCoord3D(12, 1, 0);
    b.nearEnd = CKivCoord3D(20, 1, 0);
    EXPECT_EQ(site.CheckNewCross(a, b), 0); // parallel, not on one line
    // Road b now covers x from -8 to -2, behind the begin of road a instead of past its end.
    b.nearBeg = CKivCoord3D(-8, 0, 0);
    b.nearEnd = CKivCoord3D(-2, 0, 0);
    EXPECT_EQ(site.CheckNewCross(a, b), -2); // on one line, the other way round
}

TEST(CKivHSiteRoads, ShapesUnderTheUsersControl)
{
    CKivHSite site = Rectangle();
    MakeRoad(site, 0, 4);
    site.ResetRoadCrossData();
    ASSERT_EQ(site.roads.size(), 1u);
    // Shape 3 trims both ends back to the edge, x from 0 to 20; shape 0 lets them run 5 past it
    // again.
    site.ChangeRoadStatus(&site.roads[0], 3);
    EXPECT_EQ(site.roads[0].GetShape(), 3);
    ExpectCorners(site.roads[0], Pt(0, 0), Pt(20, 0), Pt(0, -4), Pt(20, -4));
    site.ChangeRoadStatus(&site.roads[0], 0);
    ExpectCorners(site.roads[0], Pt(-5, 0), Pt(25, 0), Pt(-5, -4), Pt(25, -4));
    site.ChangeRoadStatus(&site.roads[0], 1);

    // A rebuild after a vertex moved keeps the shape on the same edge.
    site.MovePoint(2, CKivCoord3D(20, 12, 0));
    site.ResetRoadCrossData();
    EXPECT_EQ(site.roads[0].GetShape(), 1);
    ExpectCorners(site.roads[0], Pt(-5, 0), Pt(20, 0), Pt(-5, -4), Pt(20, -4));

    // A side trimmed when the list was built stays trimmed.
    CSiteRoadTable built;
    // Both sides carry the mark of a trim made at building, so asking for shape 0 must leave the
    // whole record as it is.
    built.roadFlag = 0x33;
    const CSiteRoadTable before = built;
    site.ChangeRoadStatus(&built, 0);
    EXPECT_EQ(built, before);
    EXPECT_EQ(built.roadFlag, 0x33);
}

TEST(CKivHSiteRoads, RebuildKeepsCrossingStatusesByRoadPair)
{
    CKivHSite site = Rectangle();
    MakeRoad(site, 0, 4);
    MakeRoad(site, 1, 4);
    site.ResetRoadCrossData();
    ASSERT_EQ(site.crosses.size(), 1u);
    site.crosses[0].ChangeCrossStatus(3);
    site.ResetRoadCrossData();
    ASSERT_EQ(site.crosses.size(), 1u);
    EXPECT_EQ(site.crosses[0].GetShape(), 3);
    // ResetCrossData rebuilds the crossings alone and has to keep the full status, not just the
    // shape digit.
    site.crosses[0].status = 0x52;
    site.ResetCrossData();
    EXPECT_EQ(site.crosses[0].status, 0x52);
    EXPECT_EQ(site[0].GetRoadShape(site), 1);
    EXPECT_EQ(site[1].GetRoadShape(site), 0);
    EXPECT_EQ(site.GetRoadShape(1), 0);
    EXPECT_THROW(site.GetRoadShape(2), std::out_of_range);
}

TEST(CKivHSiteRoads, HeightsFollowTheRoadCentreLine)
{
    CKivHSite site = Rectangle();
    MakeRoad(site, 0, 4);
    site[0].roadHeight1 = 1.0f;
    site[0].roadHeight2 = 3.0f;
    site.ResetRoadCrossData();
    const CSiteRoadTable& road = site.roads[0];
    // The height goes from 1 at x = 0 to 3 at x = 20, 0.1 per unit, and is carried on past the
    // edge: 0.5 at x = -5 and 3.5 at x = 25. Across the road it does not change.
    EXPECT_DOUBLE_EQ(road.nearBeg.z, 0.5);
    EXPECT_DOUBLE_EQ(road.farBeg.z, 0.5);
    EXPECT_DOUBLE_EQ(road.nearEnd.z, 3.5);
    EXPECT_DOUBLE_EQ(road.farEnd.z, 3.5);
    EXPECT_DOUBLE_EQ(site.ChangeHeight(Pt(10, -2), 0), 2.0);
    // An edge number outside the site gives a height of 0 instead of an exception.
    EXPECT_EQ(site.ChangeHeight(Pt(10, -2), -1), 0.0);
    EXPECT_EQ(site.ChangeHeight(Pt(10, -2), 4), 0.0);

    // Crossing points take the height of each road there.
    MakeRoad(site, 1, 4);
    site[1].roadHeight1 = 3.0f;
    site[1].roadHeight2 = 5.0f;
    site.ResetRoadCrossData();
    ASSERT_EQ(site.crosses.size(), 1u);
    const CoordRoadCross& corner = site.crosses[0].point[3]; // (24, -4)
    // height2 belongs to the road on edge 0 and height1 to the road on edge 1. At this corner they
    // are 3.4 and 2.2, as each road's slope is continued past its own edge.
    EXPECT_DOUBLE_EQ(corner.height2, 1.0 + 2.0 * 24.0 / 20.0);
    EXPECT_DOUBLE_EQ(corner.height1, 3.0 + 2.0 * -4.0 / 10.0);
}

TEST(CKivHSiteRoads, CrossingBeforeAnEdge)
{
    CKivHSite site = Rectangle();
    MakeRoad(site, 0, 4);
    MakeRoad(site, 1, 4);
    site.ResetRoadCrossData();
    EXPECT_EQ(site.SCrossTargetNo(1), -1); // no frontage flag
    // Sets the frontage flags that the lookup needs on a road edge.
    site.CheckRoadWidth();
    EXPECT_EQ(site.SCrossTargetNo(1), 0);
    EXPECT_EQ(site.SCrossTarget(1), &site.crosses[0]);
    // The edge before edge 0 is the left side, which is no road, so there is no crossing to find.
    EXPECT_EQ(site.SCrossTargetNo(0), -1);
    EXPECT_EQ(site.SCrossTarget(0), nullptr);
    EXPECT_EQ(site.SCrossTargetNo(2), -1);
    EXPECT_EQ(site.SCrossTargetNo(-1), -1);
    EXPECT_EQ(site.SCrossTargetNo(4), -1);
    // With a road number that matches no road in the list the lookup gives up with -1.
    site[1].optno = 9;
    EXPECT_EQ(site.SCrossTargetNo(1), -1);

    CKivHSite cut = MeasuredSite({Pt(0, 0), Pt(17, 0), Pt(20, 3), Pt(20, 20), Pt(0, 20)});
    MakeRoad(cut, 0, 4);
    MakeCut(cut, 1);
    MakeRoad(cut, 2, 4);
    cut.ResetRoadCrossData();
    // A corner cut finds the crossing of the roads on both sides of it. No frontage flags were set
    // for this site, so a cut does not need one.
    EXPECT_EQ(cut.SCrossTargetNo(1), 0);
}

} // namespace
