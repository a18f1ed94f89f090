/*
 * Covers the site as a closed counter-clockwise ring of edge records, together with its derived
 * values and its stored forms. The geometry tests come first, then edits of the ring, which must
 * keep the road list's edge numbers and the corner cuts in step with the edges. The checks that
 * follow depend on order: CheckRoadWidth sets the frontage flags, and CalcSiteMaxRoad reads them.
 * The last part compares a sample site with altered copies and checks reading and writing against
 * byte sequences that the tests put together themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "CKivAreaCoord2D.h"
#include "CKivHSite.h"
#include "FuzzSeeds.h"
#include "KivRecordChecks.h"
#include "OldRecordForm.h"
#include "SiteRecordForms.h"
#include "SiteSamples.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace kiv_record;

// SetArea comes first because it may reverse the edges and it stores the area. SetMaxMin then
// stores the extents, which InArea consults before it looks at the edges.
CKivHSite Site(std::initializer_list<CKivCoord2D> points)
{
    CKivHSite site(points);
    site.SetArea();
    site.SetMaxMin();
    return site;
}

// Overwrites the whole flag word, frontage included, and sets the two entered widths. The adopted
// width keeps its former value, which matters to the record tests below.
void MakeRoad(CKivHSite& site, int i, double width)
{
    CKivSiteTable& e = site[static_cast<std::size_t>(i)];
    e.flag = CKivSiteTable::FLAG_ROAD;
    e.roadWidthBeg = width;
    e.roadWidthEnd = width;
}

void MakeCut(CKivHSite& site, int i)
{
    site[static_cast<std::size_t>(i)].flag = CKivSiteTable::FLAG_SUMIKIRI;
}

// Gives the raw flag word, so that a test can look at single bits such as 0x100, the frontage
// flag.
short Flags(const CKivHSite& site, int i)
{
    return site[static_cast<std::size_t>(i)].flag;
}

// ---- point in polygon ----

// An independent test: on the boundary within tol, else the even-odd count of the crossings of the ray to +x.
int ReferenceInArea(const std::vector<CKivCoord2D>& polygon, const CKivCoord2D& p, double tol)
{
    // Uses the result codes of InArea: -1 on the boundary, 1 inside, 0 outside. The polygon must
    // have no edge of zero length, since the projection divides by the squared length.
    const std::size_t n = polygon.size();
    bool inside = false;
    // j trails i by one, so the first pass handles the closing edge from the last vertex back to
    // vertex 0.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const CKivCoord2D& a = polygon[j];
        const CKivCoord2D& b = polygon[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        // Limits the foot of the perpendicular to the edge itself; beyond an end the distance is
        // taken to that vertex.
        t = std::fmax(0.0, std::fmin(1.0, t));
        // Returns before the count is used, so the boundary wins over inside and outside.
        if (std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y) <= tol) return -1;
        // The comparison is strict for both ends, so a ray through a vertex where the boundary
        // passes from below to above counts one crossing, not two. Level edges fail the first
        // test, which keeps dy from being zero in the division. For (5, 5) in a square of side 10
        // the right side toggles and the left does not: inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * dx / dy) inside = !inside;
    }
    return inside ? 1 : 0;
}

// Copies the coordinates alone out of the edge records, for the reference test.
std::vector<CKivCoord2D> Vertices(const CKivHSite& site)
{
    return std::vector<CKivCoord2D>(site.begin(), site.end());
}

TEST(CKivHSiteInArea, SquareNotchAndTooFewEdges)
{
    const CKivHSite square = Site({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_DOUBLE_EQ(square.area, 100.0);
    EXPECT_EQ(square.InArea({5, 5}, 1e-5, 1e-5), 1);
    EXPECT_EQ(square.InArea({10, 5}, 1e-5, 1e-5), -1);
    EXPECT_EQ(square.InArea({11, 5}, 1e-5, 1e-5), 0);
    EXPECT_EQ(square.InArea({0, 0}, 1e-5, 1e-4), -1);
    // The point lies 0.00005 from the top side, within the last argument of 0.0001, so it counts
    // as on the boundary.
    EXPECT_EQ(square.InArea({5, 9.99995}, 1e-5, 1e-4), -1);
    // Here the point is 0.000008 above the site. The extents grow by 0.00001, a tenth of 0.0001,
    // so it still gets as far as the edge test.
    EXPECT_EQ(square.InArea({5, 10.000008}, 1e-5, 1e-4), -1);
    // Beyond the extents grown by a tenth of the tolerance the point is outside, however near an edge.
    EXPECT_EQ(square.InArea({5, 10.00005}, 1e-5, 1e-4), 0);

    const CKivHSite notch = Site({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}});
    // The ray from here runs level with a vertex, where a careless count would take two crossings
    // or none.
    EXPECT_EQ(notch.InArea({8, 5}, 1e-5, 1e-5), 1) << "level with the notch apex";
    EXPECT_EQ(notch.InArea({5, 7}, 1e-5, 1e-5), 0) << "inside the notch";
    EXPECT_EQ(notch.InArea({2, 5}, 1e-5, 1e-5), 1);
    EXPECT_EQ(notch.InArea({5, 5}, 1e-5, 1e-5), -1);

    // Two edges enclose nothing, so even a point on their line is outside.
    CKivHSite two = Site({{0, 0}, {10, 0}});
    EXPECT_EQ(two.InArea({5, 0}, 1e-5, 1e-5), 0);
}

TEST(CKivHSiteInArea, ConcaveSitesWithCornerCutsAgreeWithAnEvenOddCount)
{
    // An L-shaped site with corner cuts at two convex corners and a U-shaped site with a cut at the inner
    // corner and level runs at the heights of several vertices.
    const std::vector<CKivHSite> sites = {
        Site({{0, 0}, {12, 0}, {12, 4}, {11, 5}, {5, 5}, {5, 10}, {1, 10}, {0, 9}}),
        Site({{0, 0}, {9, 0}, {10, 1}, {10, 8}, {7, 8}, {7, 3}, {6, 2}, {4, 2}, {3, 3}, {3, 8}, {0, 8}}),
        Site({{0, 0}, {6, 0}, {6, 2}, {4, 2}, {4, 4}, {6, 4}, {6, 6}, {0, 6}, {0, 4}, {2, 4}, {2, 2}, {0, 2}}),
    };
    for (const CKivHSite& site : sites) {
        const std::vector<CKivCoord2D> polygon = Vertices(site);
        // Counts the three outcomes, so that the checks after the loop prove the grid has met each
        // of them.
        int inside = 0, outside = 0, edge = 0;
        // Steps of 0.25 are exact in binary, so the points fall exactly on vertices and level
        // edges. The grid has 49 rows of 57 points, 2793 for each site.
        for (double y = -1.0; y <= 11.0; y += 0.25) {
            for (double x = -1.0; x <= 13.0; x += 0.25) {
                const CKivCoord2D p(x, y);
                const int expected = ReferenceInArea(polygon, p, 1e-5);
                ASSERT_EQ(site.InArea(p, 1e-5, 1e-5), expected) << "(" << x << ", " << y << ")";
                (expected == 1 ? inside : expected == 0 ? outside : edge) += 1;
            }
        }
        EXPECT_GT(inside, 0);
        EXPECT_GT(outside, 0);
        EXPECT_GT(edge, 0);
    }
}

TEST(CKivHSiteInArea, ClockwiseEdgesAreReversedAsWholeRecords)
{
    CKivHSite site({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    site[1].optno = 7; // the edge from (0, 10)
    site.SetArea();
    EXPECT_DOUBLE_EQ(site.area, 100.0);
    EXPECT_GT(site.Area(), 0.0);
    ASSERT_EQ(site.GetSize(), 4);
    // Reversal sends index i to 3 - i, so the record from (0, 10) moves from 1 to 2.
    EXPECT_EQ(static_cast<const CKivCoord2D&>(site[2]), CKivCoord2D(0, 10));
    EXPECT_EQ(site[2].optno, 7) << "records move whole";
}

TEST(CKivHSite, SideAndAngleOfEdges)
{
    const CKivHSite site = Site({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}});
    EXPECT_EQ(site.check_side(0, {5, 1}), 1);
    EXPECT_EQ(site.check_side(0, {5, -1}), -1);
    // check_side judges by the endless line through the edge, so (20, 0) counts as on it.
    // check_sideline also asks for a place between the ends and refuses the same point.
    EXPECT_EQ(site.check_side(0, {20, 0}), 0);
    EXPECT_EQ(site.check_sideline(0, {5, 0}), 1);
    EXPECT_EQ(site.check_sideline(0, {20, 0}), 0);
    EXPECT_EQ(site.check_sideline(4, {0, 5}), 1) << "the last edge runs back to vertex 0";
    EXPECT_NEAR(site.get_pointangle(0), std::numbers::pi / 2, 1e-12);
    // Interior angles are given in full: the notch vertex has 270 degrees, not -90.
    EXPECT_NEAR(site.get_pointangle(3), 3 * std::numbers::pi / 2, 1e-12);
    EXPECT_THROW(site.check_side(5, {0, 0}), std::out_of_range);
    EXPECT_THROW(site.get_pointangle(-1), std::out_of_range);
}

// ---- point container ----

TEST(CKivHSite, PointContainer)
{
    CKivHSite site = Site({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // One road is added so that Clear can be seen to leave the road list alone.
    site.roads.emplace_back();
    // Indices just outside the ring wrap round: -1 is the last vertex and 4 is vertex 0. Two full
    // rounds, 8, are refused.
    EXPECT_EQ(site.GetCoord3D(-1), CKivCoord3D(0, 10, 0));
    EXPECT_EQ(site.GetCoord3D(4), CKivCoord3D(0, 0, 0));
    EXPECT_THROW(site.GetCoord3D(8), std::out_of_range);
    EXPECT_EQ(site.GetFrontCoord3D(), CKivCoord3D(0, 0, 0));
    EXPECT_EQ(site.GetBackCoord3D(), CKivCoord3D(0, 10, 0));
    EXPECT_TRUE(site.IsClosed());

    site[0].optno = 3;
    site.SwapCoord(0, 2);
    EXPECT_EQ(site.GetCoord3D(0), CKivCoord3D(10, 10, 0));
    EXPECT_EQ(site[0].optno, 3) << "other fields stay with their record";
    site.SwapCoord(0, 2);

    // The height of 5 is dropped, as a site vertex has no z of its own.
    site.MovePoint(1, CKivCoord3D(11, 0, 5));
    EXPECT_EQ(site.GetCoord3D(1), CKivCoord3D(11, 0, 0));
    // The shift is the first point minus the second: (3 - 1, 4 - 1) = (2, 3).
    site.MoveBlock(CKivCoord2D(3, 4), CKivCoord3D(1, 1, 9));
    EXPECT_EQ(site.GetCoord3D(0), CKivCoord3D(2, 3, 0));
    // A positive distance moves the edge to its left, into the site. Both ends move from y = 3 to
    // 3.5, so the neighbouring edges change length.
    site.MoveLine(0, 0.5);
    EXPECT_EQ(site.GetCoord3D(0), CKivCoord3D(2, 3.5, 0));
    EXPECT_EQ(site.GetCoord3D(1), CKivCoord3D(13, 3.5, 0));
    // Given a point, the edge moves parallel to itself until its line passes through it, here back
    // to y = 3.
    site.MoveLine(0, CKivCoord3D(0, 3, 0));
    EXPECT_EQ(site.GetCoord3D(1), CKivCoord3D(13, 3, 0));

    site.Append(CKivCoord3D(-1, 5, 2));
    EXPECT_EQ(site.GetSize(), 5);
    EXPECT_EQ(site[4], CKivSiteTable(CKivCoord2D(-1, 5)));
    site.Clear();
    EXPECT_EQ(site.GetSize(), 0);
    EXPECT_EQ(site.roads.size(), 1u) << "roads stay";
    EXPECT_THROW(site.GetFrontCoord3D(), std::out_of_range);
    // An index without an edge makes the kind queries answer false, while the coordinate access
    // above throws.
    EXPECT_FALSE(site.IsRoad(0));
    EXPECT_FALSE(site.IsRinchi(0));
}

TEST(CKivHSite, InsertPointSplitsARoadAndMovesLaterRoads)
{
    CKivHSite site = Site({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    MakeRoad(site, 0, 6);
    site[0].roadHeight1 = 0.0f;
    site[0].roadHeight2 = 2.0f;
    // The two road edges and the road list refer to each other by number, through optno on the
    // edge and edgeNo on the road.
    site[0].optno = 0;
    MakeRoad(site, 2, 4);
    site[2].optno = 1;
    site.roads.resize(2);
    site.roads[0].edgeNo = 0;
    site.roads[1].edgeNo = 2;
    site.crosses.resize(1);
    site.crosses[0].roadB = 1;

    // The point goes in behind vertex 0, halfway along a road that rises from 0 to 2. Both halves
    // meet at height 1, and the second half is a road of the same width.
    site.InsertPoint(0, CKivCoord3D(5, 0, 0));
    ASSERT_EQ(site.GetSize(), 5);
    EXPECT_EQ(site[0].roadHeight2, 1.0f);
    EXPECT_EQ(site[1].roadHeight1, 1.0f);
    EXPECT_EQ(site[1].roadHeight2, 2.0f);
    EXPECT_EQ(static_cast<const CKivCoord2D&>(site[1]), CKivCoord2D(5, 0));
    EXPECT_TRUE(site[1].IsRoad());
    EXPECT_EQ(site[1].roadWidthBeg, 6.0);
    EXPECT_EQ(site.roads[0].edgeNo, 0);
    // Edge numbers behind the insertion grow by one, so the second road goes from 2 to 3.
    EXPECT_EQ(site.roads[1].edgeNo, 3);
    EXPECT_EQ(site.crosses[0].roadB, 1) << "crossings are not changed";

    // After a corner cut the new edge is a default edge; otherwise a copy.
    MakeCut(site, 4);
    site[3].rinchiHeight = 2.5f;
    site.InsertPoint(4, CKivCoord3D(0, 5, 0));
    EXPECT_EQ(site[5], CKivSiteTable(CKivCoord2D(0, 5)));
    site.InsertPoint(3, CKivCoord3D(5, 10, 0));
    EXPECT_EQ(site[4].rinchiHeight, 2.5f);
    EXPECT_THROW(site.InsertPoint(9, CKivCoord3D()), std::out_of_range);
}

TEST(CKivHSite, DeletePointKeepsCornerCutsOnlyBetweenRoads)
{
    // Six edges of the given kinds (0 adjacent land, 1 road, 2 corner cut), roads on edges 1 and 3.
    const auto make = [](std::initializer_list<int> kinds) {
        // The road list always names edges 1 and 3, whatever kinds are given. The cases use it to
        // follow the renumbering and do not need it to match the road edges.
        CKivHSite site = Site({{0, 0}, {10, 0}, {11, 1}, {11, 10}, {10, 11}, {0, 11}});
        int i = 0;
        for (int kind : kinds) {
            if (kind == 1) MakeRoad(site, i, 6);
            if (kind == 2) MakeCut(site, i);
            ++i;
        }
        // A reach that differs from the default of 70, so a value taken from it can be recognised.
        site.specifiedReach = 50.0f;
        site.roads.resize(2);
        site.roads[0].edgeNo = 1;
        site.roads[1].edgeNo = 3;
        return site;
    };
    // A road between a road and a corner cut: the cut stays.
    CKivHSite site = make({1, 1, 2, 1, 0, 0});
    // The cut was edge 2 and is now edge 1. It still has a road on both sides, the old edges 0 and
    // 3.
    site.DeletePoint(1);
    ASSERT_EQ(site.GetSize(), 5);
    EXPECT_TRUE(site.IsSumikiri(1));
    EXPECT_EQ(site.roads[0].edgeNo, 0) << "the removed edge's road moves to the edge before";
    EXPECT_EQ(site.roads[1].edgeNo, 2);

    // A road between adjacent land and a corner cut: the cut becomes adjacent land.
    site = make({0, 1, 2, 1, 0, 0});
    // A number left on the cut, to show that the change to adjacent land also resets it to -1.
    site[2].optno = 3;
    site.DeletePoint(1);
    EXPECT_TRUE(site.IsRinchi(1));
    EXPECT_EQ(site[1].specifiedRoadDistance, 50.0f);
    EXPECT_EQ(site[1].optno, -1);
    EXPECT_EQ(site[1].flag, 0);

    // A road between two corner cuts: neither has a road on both sides any more.
    site = make({1, 2, 1, 2, 1, 0});
    // The cuts were edges 1 and 3. With the road between them gone they are neighbours, at 1 and
    // 2, and the road of old edge 4 is now 3.
    site.DeletePoint(2);
    EXPECT_TRUE(site.IsRinchi(1));
    EXPECT_TRUE(site.IsRinchi(2));
    EXPECT_TRUE(site.IsRoad(3));

    // Deleting adjacent land changes no kinds and no roads.
    site = make({1, 2, 1, 2, 1, 0});
    site.DeletePoint(5);
    EXPECT_TRUE(site.IsSumikiri(1));
    EXPECT_TRUE(site.IsSumikiri(3));
    EXPECT_EQ(site.roads[0].edgeNo, 1);
    EXPECT_EQ(site.roads[1].edgeNo, 3);

    // The first edge: its previous edge is the last one.
    site = make({1, 2, 1, 2, 1, 0});
    site.DeletePoint(0);
    // Old edge 1 now follows adjacent land, so it stops being a cut. Old edge 3 keeps its roads on
    // both sides and stays one, now at 2.
    EXPECT_TRUE(site.IsRinchi(0));
    EXPECT_TRUE(site.IsSumikiri(2));
    EXPECT_EQ(site.roads[0].edgeNo, 0);
    EXPECT_EQ(site.roads[1].edgeNo, 2);
    // Five edges are left, so 5 is the first index past the end.
    EXPECT_THROW(site.DeletePoint(5), std::out_of_range);
}

// ---- site checks ----

TEST(CKivHSite, FrontageRunsAcrossVertexZero)
{
    // A 1.5 road on the last edge and a 1.0 road on edge 0: 2.5 across vertex 0.
    CKivHSite site = Site({{0, 0}, {1, 0}, {1, 5}, {-1.5, 5}, {-1.5, 1.5}, {0, 1.5}});
    // Confirms the length the case rests on before any flags are looked at.
    ASSERT_NEAR(length_2point(site[5], site[0]), 1.5, 1e-12);
    MakeRoad(site, 0, 4);
    MakeRoad(site, 5, 4);
    // An old flag on an edge that is no road; CheckRoadWidth must remove it before it sets new
    // ones.
    site[2].flag = CKivSiteTable::FLAG_FRONTAGE; // cleared first
    site.CheckRoadWidth();
    for (int i = 0; i < 6; ++i) {
        const bool frontage = (Flags(site, i) & 0x100) != 0;
        EXPECT_EQ(frontage, i == 0 || i == 5) << i;
    }
    // A lone 1.5 road gets none.
    MakeRoad(site, 0, 0);
    site[0].flag = 0;
    site.CheckRoadWidth();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Flags(site, i) & 0x100, 0) << i;

    // A 1.5 road and a corner cut of 0.71 together reach 2.0.
    CKivHSite runs = Site({{0, 0}, {1.5, 0}, {2, 0.5}, {2, 3}, {0, 3}});
    MakeRoad(runs, 0, 4);
    MakeCut(runs, 1);
    runs.CheckRoadWidth();
    EXPECT_NE(Flags(runs, 0) & 0x100, 0);
    EXPECT_NE(Flags(runs, 1) & 0x100, 0);
    EXPECT_EQ(Flags(runs, 2) & 0x100, 0);
    EXPECT_EQ(Flags(runs, 3) & 0x100, 0);
    EXPECT_EQ(Flags(runs, 4) & 0x100, 0);

    // A first run long enough alone keeps its flags; a short last run joined to it gets them too.
    CKivHSite both = Site({{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 1}});
    MakeRoad(both, 0, 4);
    MakeRoad(both, 4, 4);
    both.CheckRoadWidth();
    EXPECT_NE(Flags(both, 0) & 0x100, 0);
    EXPECT_NE(Flags(both, 4) & 0x100, 0);
    EXPECT_EQ(Flags(both, 3) & 0x100, 0);

    // A site that is road all round is one run.
    CKivHSite all = Site({{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}});
    for (int i = 0; i < 4; ++i) MakeRoad(all, i, 4);
    all.CheckRoadWidth();
    for (int i = 0; i < 4; ++i) EXPECT_NE(Flags(all, i) & 0x100, 0) << i;
    CKivHSite small = Site({{0, 0}, {0.4, 0}, {0.4, 0.4}, {0, 0.4}});
    for (int i = 0; i < 4; ++i) MakeRoad(small, i, 4);
    small.CheckRoadWidth();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Flags(small, i) & 0x100, 0) << i;
}

TEST(CKivHSite, DecidingRoads)
{
    CKivHSite site = Site({{0, 0}, {10, 0}, {11, 1}, {11, 10}, {0, 10}});
    MakeRoad(site, 0, 8);
    MakeCut(site, 1);
    MakeRoad(site, 2, 8);
    // Needed before CalcSiteMaxRoad, which passes over roads without the frontage flag.
    site.CheckRoadWidth();
    site.CalcSiteMaxRoad();
    EXPECT_EQ(site.deemedRoadNo, 0) << "ties keep the earlier road";
    EXPECT_EQ(site.deemedRoadWidth, 8.0f);
    EXPECT_EQ(site.floorAreaRoadNo, 0);
    EXPECT_EQ(site.floorAreaRoadWidth, 8.0f);
    // -1 stands for no relaxation, which 0 would not make plain.
    EXPECT_EQ(site.relaxWidth, -1.0f);

    // The specified-road relaxation: 8 + (70 - 35) * (12 - 8) / 70 = 10, relaxation 2.
    site[2].flag |= CKivSiteTable::FLAG_SPECIFIED;
    site[2].specifiedRoadDistance = 35.0f;
    // A relaxation width makes edge 2 the deemed road as well.
    site[2].relaxWidth1 = 0.5f;
    site.CalcSiteMaxRoad();
    EXPECT_EQ(site.deemedRoadNo, 2);
    // 8 + 0.5 = 8.5. The relaxation width counts for the deemed road only: the floor-area width
    // below is 10, without the 0.5.
    EXPECT_EQ(site.deemedRoadWidth, 8.5f);
    EXPECT_EQ(site.floorAreaRoadNo, 2);
    EXPECT_FLOAT_EQ(site.floorAreaRoadWidth, 10.0f);
    EXPECT_FLOAT_EQ(site.relaxWidth, 2.0f);

    // A distance at the reach gives no relaxation; roads without frontage do not count.
    site[2].specifiedRoadDistance = 70.0f;
    // The gain shrinks to (70 - 70) * 4 / 70 = 0, so both roads are 8 wide again and the earlier
    // one is chosen.
    site.CalcSiteMaxRoad();
    EXPECT_EQ(site.floorAreaRoadNo, 0);
    EXPECT_EQ(site.relaxWidth, -1.0f);
    // Without frontage no road qualifies: the road numbers go to -1 and the deemed width to 0.
    for (CKivSiteTable& e : site) e.flag &= ~CKivSiteTable::FLAG_FRONTAGE;
    site.CalcSiteMaxRoad();
    EXPECT_EQ(site.deemedRoadNo, -1);
    EXPECT_EQ(site.floorAreaRoadNo, -1);
    EXPECT_EQ(site.deemedRoadWidth, 0.0f);
}

TEST(CKivHSite, CheckErrorNormalisesAndReportsTheFirstRefusal)
{
    CKivHSite site = Site({{0, 0}, {10, 0}, {11, 1}, {11, 10}, {0, 10}});
    MakeRoad(site, 0, 8);
    MakeCut(site, 1);
    MakeRoad(site, 2, 8);
    site[0].roadHeight1 = 0.5f;
    // Adjacent land has no road, so this number is stale and should be reset.
    site[3].optno = 4;
    CKivHSite checked = site;
    // With true the call only reports, and the copy must still equal the site. With false, below,
    // it also corrects the records.
    EXPECT_EQ(checked.CheckError(true), 0);
    EXPECT_TRUE(checked == site);
    EXPECT_EQ(site.CheckError(false), 0);
    EXPECT_EQ(Flags(site, 0), 0x3);
    EXPECT_EQ(site[3].optno, -1);
    EXPECT_EQ(CKivHSite().CheckError(false), 0);

    // A corner cut between a road and adjacent land.
    CKivHSite loose = site;
    // Edge 2 becomes adjacent land, which leaves the cut on edge 1 without a road behind it.
    loose[2].flag = 0;
    EXPECT_EQ(loose.CheckError(false), 4);
    // A road's width, and a specified-road distance, refused: the first failing edge's code.
    CKivHSite narrow = site;
    // Edge 2 fails by its width and edge 0 by its distance. The code for edge 0 comes out first,
    // and 1 appears once that distance is valid.
    narrow[2].roadWidthEnd = 0;
    narrow[0].specifiedRoadDistance = -2.0f;
    EXPECT_EQ(narrow.CheckError(false), 3);
    narrow[0].specifiedRoadDistance = 70.0f;
    EXPECT_EQ(narrow.CheckError(false), 1);

    EXPECT_TRUE(site.CheckEnableCut(1));
    EXPECT_FALSE(site.CheckEnableCut(0));
    // A list passes when all its edges pass: 3 is adjacent land and spoils {1, 3}. An empty list
    // is refused.
    EXPECT_TRUE(site.CheckEnableCut(std::vector<int>{1}));
    EXPECT_FALSE(site.CheckEnableCut(std::vector<int>{1, 3}));
    EXPECT_FALSE(site.CheckEnableCut(std::vector<int>{}));

    // When edge 2 is no longer a road, the cut before it becomes adjacent land.
    site.specifiedReach = 60.0f;
    site[2].flag = 0;
    // Called with the edge that changed; it looks at the neighbouring cut and gives the new
    // adjacent land the site's reach as its distance.
    site.CheckSumikiri(2);
    EXPECT_TRUE(site.IsRinchi(1));
    EXPECT_EQ(site[1].specifiedRoadDistance, 60.0f);
}

TEST(CKivHSite, ChangeFlagsAfterEdits)
{
    // Edges: 0 road, 1 corner cut, 2 road, 3 adjacent land.
    CKivHSite before = Site({{0, 0}, {10, 0}, {11, 1}, {11, 10}});
    MakeRoad(before, 0, 6);
    MakeCut(before, 1);
    MakeRoad(before, 2, 6);
    // Edits a copy and compares it with the original, one flag for each edge. The edits are plain
    // function pointers, so the lambdas in the table cannot capture anything.
    const auto flagsAfter = [&before](void (*edit)(CKivHSite&)) {
        CKivHSite after = before;
        edit(after);
        return after.GetLineCondChangeFlag(before);
    };
    using Edit = void (*)(CKivHSite&);
    // flags names the edges that must be marked, while sphereChanged is one answer for the whole
    // site. The second is wider: an option number or a corner point changes it without marking an
    // edge.
    struct Case {
        const char* name;
        Edit edit;
        std::vector<bool> flags;
        bool sphereChanged;
    };
    const Case cases[] = {
        {"Nothing", [](CKivHSite&) {}, {false, false, false, false}, false},
        {"CalcFlag", [](CKivHSite& s) { s[3].sphere.calcFlag.flag3 = 1; }, {false, false, false, true}, true},
        {"SetbackMode", [](CKivHSite& s) { s[0].condition.setbackMode = 0; }, {true, false, false, false}, true},
        {"EnteredSetback", [](CKivHSite& s) { s[2].sphere.enteredSetback2 = 1; }, {false, false, true, false}, true},
        {"OptionValue", [](CKivHSite& s) { s[2].condition.optionValue = 0; }, {false, false, true, false}, true},
        {"OptionNumberOnly", [](CKivHSite& s) { s[2].condition.optionNo = 9; }, {false, false, false, false}, true},
        {"CornerPointOnly", [](CKivHSite& s) { s[1].sphere.cornerPoint1.x = 9; }, {false, false, false, false}, true},
        // The corner cut's corner mode marks the edges on both sides of it.
        {"CornerModeOfCut", [](CKivHSite& s) { s[1].condition.cornerMode = 1; }, {true, false, true, false}, true},
        {"CornerModeOfRoad", [](CKivHSite& s) { s[3].condition.cornerMode = 2; }, {false, false, false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flagsAfter(c.edit), c.flags);
        // A fresh copy, since flagsAfter keeps its edited site to itself.
        CKivHSite after = before;
        c.edit(after);
        EXPECT_EQ(after.IsSphereParamChanged(before), c.sphereChanged);
    }

    // The setback distances count only where the other site takes them (setback source 0).
    CKivHSite after = before;
    // The site passed as the argument decides whether the distance matters. Its source is still
    // the default here, so nothing is marked; with 0 on both sides the same distance marks edge 0.
    after[0].condition.setbackDistance1 = 2.0;
    EXPECT_EQ(after.GetLineCondChangeFlag(before), (std::vector<bool>{false, false, false, false}));
    CKivHSite sourceZero = before;
    sourceZero[0].condition.setbackSource = 0;
    after[0].condition.setbackSource = 0;
    EXPECT_EQ(after.GetLineCondChangeFlag(sourceZero), (std::vector<bool>{true, false, false, false}));

    // A changed edge count marks every edge.
    CKivHSite more = before;
    more.Append(CKivCoord3D(0, 10, 0));
    EXPECT_EQ(more.GetLineCondChangeFlag(before), std::vector<bool>(5, true));
    EXPECT_TRUE(more.IsSphereParamChanged(before));

    // A site of corner cuts only: the search for a plain edge ends and marks nothing.
    CKivHSite cuts = Site({{0, 0}, {1, 0}, {1, 1}});
    for (int i = 0; i < 3; ++i) MakeCut(cuts, i);
    CKivHSite cutsAfter = cuts;
    // A changed corner mode on a cut marks the nearest plain edges on both sides. There is none
    // here, and the search must not circle the ring forever.
    cutsAfter[1].condition.cornerMode = 2;
    EXPECT_EQ(cutsAfter.GetLineCondChangeFlag(cuts), (std::vector<bool>{false, false, false}));
}

TEST(CKivHSite, SetbacksOfEveryEdge)
{
    CKivHSite site = Site({{0, 0}, {10, 0}, {10, 10}});
    // In the default mode the entered setback becomes the effective one. Mode 0 on edge 1 gives 0
    // and must overwrite the 3 left there.
    site[0].sphere.enteredSetback1 = 1.5;
    site[1].condition.setbackMode = 0;
    site[1].sphere.effectiveSetback1 = 3;
    site.SetBldBack();
    EXPECT_EQ(site[0].sphere.effectiveSetback1, 1.5);
    EXPECT_EQ(site[1].sphere.effectiveSetback1, 0.0);
}

// ---- comparisons and records ----

CKivHSite SampleSite()
{
    // A right triangle with sides 10 and 8 at the corner, so its area is 40. Most fields get
    // values unlike their defaults, so that a field lost in a copy or a record shows up.
    CKivHSite site = Site({{0, 0}, {10, 0}, {10, 8}});
    MakeRoad(site, 0, 6);
    site[0].optno = 0;
    site[1].rinchiHeight = 1.5f;
    site.floorAreaRatio = 2.0f;
    site.coverageRatio = 0.6f;
    site.deemedRoadNo = 0;
    site.deemedRoadWidth = 6.0f;
    site.floorAreaRoadNo = 0;
    site.floorAreaRoadWidth = 6.5f;
    site.relaxWidth = 0.5f;
    site.specifiedReach = 60.0f;
    site.roads.resize(1);
    site.roads[0].edgeNo = 0;
    site.roads[0].farEnd = {10, -6, 0.25};
    site.crosses.resize(1);
    site.crosses[0].status = 1;
    site.crosses[0].point[2] = CoordRoadCross(CKivCoord2D(3, 4));
    return site;
}

// Writes out by hand the bytes expected from Serialize. The order is the contract: ratios and
// deciding roads, edge count, edges, area and extents, then the road and crossing lists. The
// version changes the form of the edges and of the lists.
Bytes SiteArchive(const CKivHSite& site, int version)
{
    FixtureBytes b = NamedForm("CKivHSite", version);
    b.F32(site.floorAreaRatio).F32(site.coverageRatio).I16(site.deemedRoadNo).F32(site.deemedRoadWidth);
    b.I16(site.floorAreaRoadNo).F32(site.floorAreaRoadWidth).F32(site.relaxWidth).F32(site.specifiedReach);
    b.I32(site.GetSize());
    for (const CKivSiteTable& e : site) b.Append(site_form::Edge(e, version, static_cast<float>(e.GetCountedRoadWidth())));
    b.F64(site.area).F64(site.minX).F64(site.maxX).F64(site.minY).F64(site.maxY);
    b.Append(ListForm("CSiteRoad", site.roads, version, site_form::Road));
    b.Append(ListForm("CSiteCross", site.crosses, version, site_form::Cross));
    return b.Bytes();
}

TEST(CKivHSite, ComparisonsLeaveTheReachOut)
{
    const CKivHSite a = SampleSite();
    CKivHSite b = a;
    b.specifiedReach = 70.0f;
    EXPECT_TRUE(a == b);
    // A difference of 0.000005 is within the tolerance of ==. The next step brings it to about
    // 0.0001, too much for == but not for IsNearlyEqual.
    b.floorAreaRatio += 0.000005f;
    EXPECT_TRUE(a == b);
    b.floorAreaRatio += 0.0001f;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b = a;
    // Road numbers must match exactly in both comparisons.
    b.deemedRoadNo = 1;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.IsNearlyEqual(b));
    b = a;
    b.roads[0].farEnd.z = 3; // heights count for IsNearlyEqual only
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.IsNearlyEqual(b));
    b = a;
    b.crosses[0].roadA = 1;
    EXPECT_FALSE(a.CheckSyasenCheckCondition(b));
    b = a;
    // Corner points count for == but not for CheckSyasenCheckCondition, which does notice an area
    // that differs by 0.0001.
    b[1].sphere.cornerPoint3.y = 1;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.CheckSyasenCheckCondition(b));
    b.area += 1e-4;
    EXPECT_FALSE(a.CheckSyasenCheckCondition(b));
}

TEST(CKivHSite, CompareDataLines)
{
    const CKivHSite a = SampleSite();
    CKivHSite b = a;
    b.coverageRatio = 0.5f;
    b.floorAreaRoadNo = 2;
    // Differs as well, yet must give no line.
    b.specifiedReach = 1.0f;
    b[2].y = 9;
    std::vector<std::string> lines;
    // Lines are appended, with the value of the object before that of the argument. Vertices are
    // numbered from 1 in the text, so index 2 appears as 3.
    a.CompareData(b, lines);
    const std::vector<std::string> expected = {
        "本敷地, 建坪率, 0.600000, 0.500000",
        "本敷地, 容積率算定道路の番号, 0, 2",
        "本敷地, 3, Y, 8.000000, 9.000000",
    };
    EXPECT_EQ(lines, expected);

    lines.clear();
    CKivHSite four = Site({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    CKivHSite five = Site({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 0}});
    // With different edge counts the count is the only line; edges are not compared one by one.
    four.CompareData(five, lines);
    EXPECT_EQ(lines, std::vector<std::string>{"本敷地, 辺数, 4, 5"});
}

TEST(CKivHSite, ArchiveRecord)
{
    const CKivHSite site = SampleSite();
    for (int version : {36, 20, 1}) {
        CKivHSite expected = site;
        // Records before version 36 do not carry the option value, so it reads back as the
        // default.
        if (version < 36) {
            for (CKivSiteTable& e : expected) e.condition.optionValue = CLineCondExCondition().optionValue;
        }
        // Before version 25 the adopted width is not stored and reads back as the smaller of the
        // two road widths.
        if (version < 25) {
            for (CKivSiteTable& e : expected) e.adoptRoadWidth = e.GetMinRoadWidth();
        }
        ExpectArchiveForm(version, SiteArchive(expected, version), CKivHSite(), expected);
        CKivHSite read;
        MemoryKivArchive in(version, SiteArchive(expected, version));
        ASSERT_TRUE(read.Serialize(in, 0, nullptr, nullptr));
        // Checked apart, because == leaves the reach out and would not notice its loss.
        EXPECT_EQ(read.specifiedReach, 60.0f);
    }
    // The first record has an edge count of -1, the second promises 1000 edges and ends there.
    // Both must be refused.
    const std::vector<Bytes> damaged = {
        FixtureBytes().Str("CKivHSite").F32(2).F32(0.6f).I16(0).F32(6).I16(0).F32(6.5f).F32(0.5f).F32(60).I32(-1).Bytes(),
        FixtureBytes().Str("CKivHSite").F32(2).F32(0.6f).I16(0).F32(6).I16(0).F32(6.5f).F32(0.5f).F32(60).I32(1000).Bytes(),
    };
    ExpectArchiveRefused(36, SiteArchive(site, 36), CKivHSite(), damaged);
}

// The site values of old records: floor-area ratio 2, coverage ratio 0.6 and the area given.
SITECELL OldCell(float area)
{
    // Fields not set here keep what the record's own construction gives them.
    SITECELL cell;
    cell.floorAreaRatio = 2.0f;
    cell.coverageRatio = 0.6f;
    cell.area = area;
    return cell;
}

SITEAREA OldArea(short count)
{
    // The old records come as bare pointers, so this count must match the length of the point and
    // condition arrays passed with it.
    SITEAREA area;
    area.count = count;
    return area;
}

TEST(CKivHSite, OldFlatRecords)
{
    const XY_FPAIR points[3] = {{0, 0}, {10, 0}, {10, 8}};
    LCONDITION conditions[3] = {};
    conditions[0].flags = CKivSiteTable::FLAG_ROAD;
    conditions[0].roadNo = 0;
    conditions[0].roadWidth = 6.5f;
    conditions[0].specifiedRoadDistance = 0.0f;
    conditions[0].roadHeight2 = 0.5f;
    conditions[1].rinchiHeight = 1.5f;
    conditions[1].specifiedRoadDistance = 0.0f;
    conditions[2].specifiedRoadDistance = 70.0f;
    // 12 is wrong on purpose: the triangle has 10 * 8 / 2 = 40, and the result shows which of the
    // two is kept.
    const SITECELL cell = OldCell(12.0f);
    const SITEAREA area = OldArea(3);
    MTG_CELL mtg;
    mtg.deemedRoadNo = 0;
    mtg.deemedRoadWidth = 6.5f;
    mtg.floorAreaRoadNo = -1;
    mtg.floorAreaRoadWidth = 0.0f;
    mtg.relaxWidth = -1.0f;

    CKivHSite site;
    // Has to be set before FromOldParam, which uses the reach for roads whose record has a
    // distance of 0.
    site.specifiedReach = 60.0f;
    site.roads.resize(1);
    // The seed holds the parts in the order of an old record: cell, deciding roads, count, points,
    // conditions.
    NoteFuzzSeed("old-site",
                 OldRecordForm().Value(cell).Value(mtg).Value(area).Array(points, 3).Array(conditions, 3).Bytes());
    site.FromOldParam(points, cell, area, conditions, mtg);
    ASSERT_EQ(site.GetSize(), 3);
    EXPECT_EQ(site.roads.size(), 1u) << "roads stay";
    EXPECT_DOUBLE_EQ(site.area, 40.0) << "the area is computed again";
    EXPECT_EQ(site.maxY, 8.0);
    EXPECT_EQ(site[0].roadWidthBeg, 6.5);
    EXPECT_EQ(site[0].roadWidthEnd, 6.5);
    EXPECT_EQ(site[0].adoptRoadWidth, 6.5);
    EXPECT_EQ(site[0].specifiedRoadDistance, 60.0f) << "a road without a distance gets the reach";
    EXPECT_EQ(site[1].specifiedRoadDistance, 0.0f) << "adjacent land keeps its distance";
    EXPECT_EQ(site[0].roadHeight2, 0.5f);
    EXPECT_EQ(site[1].rinchiHeight, 1.5f);
    EXPECT_EQ(site.floorAreaRatio, 2.0f);
    EXPECT_EQ(site.floorAreaRoadNo, -1);
    EXPECT_EQ(site.relaxWidth, -1.0f);

    LCONDITION* out = nullptr;
    // Hands back a new array through the reference. It belongs to the caller, and the unique_ptr
    // releases it with delete[].
    site.GetOldLineCond(out);
    ASSERT_NE(out, nullptr);
    std::unique_ptr<LCONDITION[]> owned(out);
    EXPECT_EQ(out[0].roadWidth, 6.5f);
    EXPECT_EQ(out[1].rinchiHeight, 1.5f);
    EXPECT_EQ(site.GetOldSiteInf().area, 40.0f);
    EXPECT_EQ(site.GetOldSiteInf().coverageRatio, 0.6f);
    // The packed record's floats are read by value: they need not lie on their boundary.
    const MTG_CELL oldMtg = site.GetOldSiteMtg();
    const float deemedWidth = oldMtg.deemedRoadWidth;
    const float relax = oldMtg.relaxWidth;
    EXPECT_EQ(deemedWidth, 6.5f);
    EXPECT_EQ(relax, -1.0f);

    // Starts as a non-null pointer, so the check shows that an empty site really sets it to null.
    // The array itself still belongs to owned.
    LCONDITION* none = out;
    CKivHSite().GetOldLineCond(none);
    EXPECT_EQ(none, nullptr);

    // Clockwise old points come out counter-clockwise.
    const XY_FPAIR clockwise[3] = {{0, 0}, {10, 8}, {10, 0}};
    CKivHSite turned;
    turned.FromOldParam(clockwise, cell, area, conditions, mtg);
    EXPECT_DOUBLE_EQ(turned.area, 40.0);
    EXPECT_GT(turned.Area(), 0.0);
}

// A clockwise site read from old records runs counter-clockwise and holds the area of that order, so that its
// records, written and read again, give the same bytes. The points lie far apart on the double grid: in the
// order kept, (2^27, 2^27), (1, 2), (0, 1), the shoelace terms are -(2^54 + 2^27), (2^27 - 1)(2^27 + 2) =
// 2^54 + 2^27 - 2, which rounds to 2^54 + 2^27 (a tie, to even), and 3: the area is 3 / 2. Summed in the order
// read, the same terms round to -4 and give 2, which the written record would not read back to.
TEST(CKivHSite, ClockwiseOldRecordsReadBackTheSame)
{
    constexpr float far = 134217728.0f;  // 2^27
    const XY_FPAIR read[3] = {{0, 1}, {1, 2}, {far, far}};
    const XY_FPAIR kept[3] = {{far, far}, {1, 2}, {0, 1}};
    LCONDITION conditions[3] = {};
    // Heights 1, 2 and 3 label the edges, so it can be seen where each one ends up.
    for (int k = 0; k < 3; ++k) conditions[k].rinchiHeight = static_cast<float>(k + 1);
    const LCONDITION keptConditions[3] = {conditions[2], conditions[1], conditions[0]};
    const SITECELL cell = OldCell(0.5f);
    const SITEAREA area = OldArea(3);
    MTG_CELL mtg;
    mtg.deemedRoadNo = -1;
    mtg.floorAreaRoadNo = -1;
    mtg.relaxWidth = -1.0f;
    NoteFuzzSeed("old-site",
                 OldRecordForm().Value(cell).Value(mtg).Value(area).Array(read, 3).Array(conditions, 3).Bytes());

    SITECELL keptCell = cell;
    // The written record must hold the area of the kept order, 3 / 2, and not the 0.5 that was
    // read.
    keptCell.area = 1.5f;
    const Bytes expected =
        OldRecordForm().Value(keptCell).Value(mtg).Value(area).Array(kept, 3).Array(keptConditions, 3).Bytes();
    // Writes a site as an old record and returns the bytes, so the two sites can be compared byte
    // for byte.
    const auto written = [](const CKivHSite& site) {
        OldRecordForm out;
        WriteOldSite(site, out);
        return out.Bytes();
    };

    CKivHSite site;
    site.FromOldParam(read, cell, area, conditions, mtg);
    ASSERT_EQ(site.GetSize(), 3);
    EXPECT_EQ(site[0].x, far);
    EXPECT_EQ(site[2].y, 1.0);
    EXPECT_EQ(site[0].rinchiHeight, 3.0f) << "the edges turn with their points";
    EXPECT_EQ(site.area, 1.5);
    EXPECT_EQ(written(site), expected);

    // These points already run counter-clockwise, so nothing is turned. Reading the written form
    // must lead to the same bytes again.
    CKivHSite again;
    again.FromOldParam(kept, keptCell, area, keptConditions, mtg);
    EXPECT_EQ(again.area, 1.5);
    EXPECT_EQ(written(again), expected);
}

TEST(CKivHSite, InitResetsTheSite)
{
    CKivHSite site = SampleSite();
    site.Init();
    EXPECT_EQ(site.GetSize(), 0);
    EXPECT_TRUE(site.roads.empty());
    EXPECT_TRUE(site.crosses.empty());
    EXPECT_EQ(site.area, 0.0);
    // The reach returns to its default of 70, not to 0 as the area and the ratio do.
    EXPECT_EQ(site.specifiedReach, 70.0f);
    EXPECT_EQ(site.floorAreaRatio, 0.0f);
    EXPECT_EQ(site.maxX, 10.0) << "the extents stay";
}

TEST(CKivHSiteArray, AddsOnlySites)
{
    CKivHSiteArray sites;
    CKivHSite site = SampleSite();
    CKivAreaCoord2D polygon;
    sites.AddElement(&site);
    // A null pointer and an element of another type are passed over without an error, so the size
    // stays 1.
    sites.AddElement(nullptr);
    sites.AddElement(&polygon);
    ASSERT_EQ(sites.GetSize(), 1);
    EXPECT_TRUE(sites[0] == site);
    EXPECT_EQ(sites.GetElement(0)->GetSize(), 3);
    // An index past the end gives a null pointer here instead of an exception.
    EXPECT_EQ(sites.GetElement(1), nullptr);

    CKivHSiteArray copy = sites;
    EXPECT_TRUE(copy == sites);
    // The copy has elements of its own: changing its first site leaves the source as it was, and
    // the two no longer compare equal.
    copy[0].coverageRatio = 0.1f;
    EXPECT_TRUE(copy != sites);
    EXPECT_FALSE(copy.IsNearlyEqual(sites));
    copy.Erase(0);
    EXPECT_EQ(copy.GetSize(), 0);
    EXPECT_FALSE(copy == sites);
}

} // namespace
