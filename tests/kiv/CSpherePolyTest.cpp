/*
 * Exercises the steps that turn line segments on the angle plane into polygons. Points go into a
 * pool that merges those within 1e-6 and hands out indices; lines and polygon entries refer to
 * points by these indices, so equal corners compare as equal integers. On top of that the tests
 * check crossing points, the splitting of lines, the tracing of an outer boundary and the
 * insertion of touching or crossing points into a polygon's edges. Expected values are small
 * figures worked out by hand, except for the pool search, which is compared with a linear scan.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "CSpherePolyArea.h"
#include "CSpherePolyCoordArray.h"
#include "CSpherePolyLine.h"
#include "KivFakeProgress.h"

namespace {

// A projected point at an angle point (azimuth, altitude) in radians.
CSphereCoordD2D P(double az, double alt, int kind = 0)
{
    CSphereCoordD2D p;
    p.azimuth = az;
    p.altitude = alt;
    p.kind = kind;
    return p;
}

TEST(CSpherePolyCoordArray, MergesPointsWithinReach)
{
    CSpherePolyCoordArray pool;
    EXPECT_EQ(pool.Search(P(0, 0)), -1);
    // Add returns the index of the point, new or found. The next offset, 0.6e-6 by 0.8e-6, is a
    // 3-4-5 triangle with a distance of 1e-6, shortened slightly so that rounding cannot push it
    // out of reach.
    EXPECT_EQ(pool.Add(P(0.5, 0.2, 7)), 0);
    // At 1e-6 or less the pooled point is found and keeps its own fields.
    EXPECT_EQ(pool.Add(P(0.5 + 0.6e-6, 0.2 + 0.8e-6 * (1 - 1e-9), 3)), 0);
    EXPECT_EQ(pool.GetAt(0).kind, 7);
    EXPECT_EQ(pool.Add(P(0.5 + 1.1e-6, 0.2)), 1);
    EXPECT_EQ(pool.GetSize(), 2);
    // The first pooled point within reach wins, even when a later one is nearer.
    EXPECT_EQ(pool.Search(P(0.5 + 0.9e-6, 0.2)), 0);
}

TEST(CSpherePolyCoordArray, SearchMatchesAScanOfThePool)
{
    // Points on a fine lattice with near repeats: the grid search finds what a scan from index 0 finds.
    CSpherePolyCoordArray pool;
    std::vector<CSphereCoordD2D> scan;
    // A fixed seed makes each run repeat the same points. The shift keeps 53 bits, which divided
    // by 2 to the 53rd give a value from 0 up to but not including 1.
    std::uint64_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    auto scanFind = [&scan](const CSphereCoordD2D& p) {
        for (std::size_t i = 0; i < scan.size(); ++i)
            if (std::hypot(scan[i].azimuth - p.azimuth, scan[i].altitude - p.altitude) <= 1e-6)
                return static_cast<int>(i);
        return -1;
    };
    for (int k = 0; k < 4000; ++k) {
        // Lattice steps are 1e-5 and the jitter stays below 3e-6, so points of different lattice
        // places are at least about 7e-6 apart, while those of one place may or may not merge. The
        // negative azimuths also test cells below zero.
        const CSphereCoordD2D p = P(-6.0 + 1e-5 * std::floor(next() * 40) + 3e-6 * next(),
                                    1.0 + 1e-5 * std::floor(next() * 40) + 3e-6 * next());
        const int expected = scanFind(p);
        ASSERT_EQ(pool.Search(p), expected) << k;
        // Add returns the old pool size only for a new point, so the scan list grows in step with
        // the pool and its indices stay comparable.
        if (pool.Add(p) == static_cast<int>(scan.size())) scan.push_back(p);
    }
    EXPECT_EQ(pool.GetSize(), static_cast<int>(scan.size()));
    // Guards against a run in which nearly everything merged and the comparison proved little.
    EXPECT_GT(pool.GetSize(), 500);
}

struct CrossCase {
    const char* name;
    CKivCoord2D a1, a2, b1, b2;
    std::vector<CKivCoord2D> expected;
};

// Covers proper crossings, shared ends and collinear segments. For collinear ones only the ends of
// b inside a are reported, in order along a: with a from 0 to 4 and b from 3 to 1 the result is 1,
// then 3. If b covers a, nothing is reported.
TEST(CSpherePolyCoordArray, CalcCrossPointCases)
{
    const std::vector<CrossCase> cases = {
        {"crossing", {0, 0}, {2, 0}, {1, -1}, {1, 1}, {{1, 0}}},
        {"collinearOverlap", {0, 0}, {2, 0}, {3, 0}, {1, 0}, {{1, 0}}},
        {"collinearInside", {0, 0}, {4, 0}, {3, 0}, {1, 0}, {{1, 0}, {3, 0}}},
        {"collinearCovering", {1, 0}, {2, 0}, {0, 0}, {3, 0}, {}},
        {"touchingAtAnEnd", {0, 0}, {2, 0}, {2, 0}, {3, 1}, {{2, 0}}},
        {"parallelApart", {0, 0}, {2, 0}, {0, 1e-6}, {2, 1e-6}, {}},
        {"beyondTheEnd", {0, 0}, {2, 0}, {3, -1}, {3, 1}, {}},
        {"oneSide", {0, 0}, {2, 0}, {1, 0.5}, {1.5, 2}, {}},
    };
    for (const CrossCase& c : cases) {
        // A fresh pool per case keeps points of an earlier case from absorbing this one's
        // crossings.
        CSpherePolyCoordArray pool;
        const CSphereCrossIndices found = CalcCrossPoint(pool, c.a1, c.a2, c.b1, c.b2);
        ASSERT_EQ(found.size(), static_cast<int>(c.expected.size())) << c.name;
        for (int k = 0; k < found.size(); ++k) {
            EXPECT_NEAR(pool.GetAt(found[k]).azimuth, c.expected[static_cast<std::size_t>(k)].x, 1e-12) << c.name;
            EXPECT_NEAR(pool.GetAt(found[k]).altitude, c.expected[static_cast<std::size_t>(k)].y, 1e-12) << c.name;
        }
    }
    // A crossing of an existing pool point is that point.
    CSpherePolyCoordArray pool;
    // This point is 4e-7 from the crossing at 1, so the crossing takes its index and kind instead
    // of adding a point.
    pool.Add(P(1.0000004, 0, 5));
    const CSphereCrossIndices found = CalcCrossPoint(pool, {0, 0}, {2, 0}, {1, -1}, {1, 1});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0], 0);
    EXPECT_EQ(pool.GetAt(0).kind, 5);
}

TEST(CSpherePolyLineArray, AddLineStoresEachSegmentOnce)
{
    // The second call is the first segment reversed and adds nothing. The third is 5e-7 long, so
    // both its ends pool to one index and no line remains.
    CSpherePolyLineArray set;
    set.AddLine(P(0.5, 0.3), P(0.2, 0.1));
    set.AddLine(P(0.2, 0.1), P(0.5, 0.3));
    set.AddLine(P(0.7, 0.1), P(0.7 + 5e-7, 0.1));
    ASSERT_EQ(set.lines.size(), 1U);
    // The lower end begins the line.
    EXPECT_DOUBLE_EQ(set.lines[0].begC().altitude, 0.1);
    EXPECT_NEAR(set.lines[0].forwardAngle, std::atan2(0.2, 0.3), 1e-15);
    EXPECT_NEAR(set.lines[0].backwardAngle, std::atan2(-0.2, -0.3), 1e-15);
    // A level line running to the right has the backward angle -pi.
    set.AddLine(P(0.1, 0.5), P(0.4, 0.5));
    EXPECT_EQ(set.lines[1].backwardAngle, -M_PI);
    // Line references are signed and count from 1: 2 is the second line run forward, -2 the same
    // line run backward.
    EXPECT_EQ(set.GetAngle(-2), -M_PI);
    EXPECT_EQ(set.GetAngle(2), 0.0);
}

TEST(CSpherePolyLineArray, TracesATriangle)
{
    CSpherePolyLineArray set;
    set.AddLine(P(0, 0), P(1, 0));
    set.AddLine(P(1, 0), P(0.5, 1));
    set.AddLine(P(0.5, 1), P(0, 0));
    EXPECT_EQ(set.Create2(), 0);
    ASSERT_EQ(set.outline.size(), 3U);
    // From the lowest, rightmost point counter-clockwise.
    EXPECT_EQ(set.pool.GetAt(set.outline[0]).azimuth, 1.0);
    EXPECT_EQ(set.pool.GetAt(set.outline[1]).azimuth, 0.5);
    EXPECT_NEAR(set.GetArea(), 0.5, 1e-15);
}

TEST(CSpherePolyLineArray, TracesTheOuterBoundaryOfOverlappingSquares)
{
    // Two squares, their edges split where they cross: [0, 2]^2 and [1, 3] x [1, 3].
    const double pts[][2] = {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}};
    const double pts2[][2] = {{1, 1}, {2, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 2}};
    // At (2, 1), coming from below, the trace turns right to (3, 1), which leaves the inner
    // corners (2, 2) and (1, 1) out. The area is 4 + 4 - 1 = 7.
    CSpherePolyLineArray set;
    for (int k = 0; k < 6; ++k) {
        set.AddLine(P(pts[k][0], pts[k][1]), P(pts[(k + 1) % 6][0], pts[(k + 1) % 6][1]));
        set.AddLine(P(pts2[k][0], pts2[k][1]), P(pts2[(k + 1) % 6][0], pts2[(k + 1) % 6][1]));
    }
    EXPECT_EQ(set.Create2(), 0);
    std::vector<std::pair<double, double>> traced;
    for (int index : set.outline) traced.emplace_back(set.pool.GetAt(index).azimuth, set.pool.GetAt(index).altitude);
    EXPECT_EQ(traced, (std::vector<std::pair<double, double>>{
                          {2, 0}, {2, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 2}, {0, 2}, {0, 0}}));
    EXPECT_NEAR(set.GetArea(), 7.0, 1e-12);
}

TEST(CSpherePolyLineArray, OpenChainsFail)
{
    // Result 4 reports that no closed outline was found, be it for no lines, two lines or a longer
    // chain with loose ends.
    CSpherePolyLineArray empty;
    EXPECT_EQ(empty.Create2(), 4);
    CSpherePolyLineArray two;
    two.AddLine(P(0, 0), P(1, 0));
    two.AddLine(P(1, 0), P(1, 1));
    EXPECT_EQ(two.Create2(), 4);
    CSpherePolyLineArray longer;
    longer.AddLine(P(0, 0), P(1, 0));
    longer.AddLine(P(1, 0), P(1, 1));
    longer.AddLine(P(1, 1), P(0, 1));
    longer.AddLine(P(0, 1), P(0, 2));
    EXPECT_EQ(longer.Create2(), 4);
}

TEST(CSpherePolyLineArray, SearchTakesTheRightmostTurn)
{
    // From (0, 0) to (1, 0), then three ways on: up, straight, down.
    CSpherePolyLineArray set;
    set.AddLine(P(0, 0), P(1, 0));
    set.AddLine(P(1, 0), P(1, 1));
    set.AddLine(P(1, 0), P(2, 0));
    set.AddLine(P(1, 0), P(2, -1));
    // The line down was stored from its lower end (2, -1), so leaving (1, 0) along it means
    // running it backward, hence -4.
    EXPECT_EQ(set.Search(1), -4);
    // A line back to where the reference began is never taken.
    CSpherePolyLineArray back;
    back.AddLine(P(0, 0), P(1, 0));
    back.AddLine(P(1, 0), P(0, 0.0));
    // The reversed segment was not stored again, so nothing leads on from (1, 0). Since references
    // count from 1, 0 is free to mean no line.
    EXPECT_EQ(back.Search(1), 0);
}

TEST(CSpherePolyLineArray, CalcCrossPointSplitsCrossingLines)
{
    CSpherePolyLineArray set;
    set.AddLine(P(0, 0), P(2, 2));
    set.AddLine(P(2, 0), P(0, 2));
    set.CalcCrossPoint();
    EXPECT_EQ(set.lines.size(), 4U);
    for (const CSpherePolyLine& line : set.lines) {
        auto atCentre = [](const CSphereCoordD2D& p) {
            return std::fabs(p.azimuth - 1.0) < 1e-12 && std::fabs(p.altitude - 1.0) < 1e-12;
        };
        // The lower half of a split line ends at the centre and the upper half begins there, so
        // either end may match.
        const bool touches = atCentre(line.begC()) || atCentre(line.endC());
        EXPECT_TRUE(touches);
    }
    // A copy's lines refer to the copy's own pool.
    const CSpherePolyLineArray copy = set;
    // The lines hold a pointer to their pool, so a copy must redirect it or its lines would still
    // read the source's points.
    EXPECT_EQ(copy.lines[0].pool, &copy.pool);
}

CSpherePolyArea Square(CSpherePolyCoordArray& pool, double x0, double y0, double side)
{
    // The area keeps a pointer to the pool, which therefore has to outlive it. The box is reset
    // before the first entry, and the corners run counter-clockwise, which makes the area
    // positive.
    CSpherePolyArea a(&pool);
    a.ResetBox();
    for (const auto& [x, y] : {std::pair{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}})
        a.AddIdx(pool.Add(P(x, y)));
    return a;
}

TEST(CSpherePolyArea, EntriesBoxAndSearch)
{
    CSpherePolyCoordArray pool;
    CSpherePolyArea a = Square(pool, 1, 2, 1);
    // Repeating the last index adds no entry, so the size stays 4.
    a.AddIdx(a.entries.back().index);
    ASSERT_EQ(a.entries.size(), 4U);
    EXPECT_EQ(a.boxLow, CKivCoord2D(1, 2));
    EXPECT_EQ(a.boxHigh, CKivCoord2D(2, 3));
    // The closing edge is examined first.
    EXPECT_EQ(a.SearchIdx(a.entries[3].index, a.entries[0].index), 4);
    EXPECT_EQ(a.SearchIdx(a.entries[0].index, a.entries[3].index), -4);
    // With two indices the result is an edge number counted from 1, negative against the edge's
    // direction and 0 for no edge, as for the diagonal below. With one index it is a position
    // counted from 0, or -1.
    EXPECT_EQ(a.SearchIdx(a.entries[1].index, a.entries[2].index), 2);
    EXPECT_EQ(a.SearchIdx(a.entries[0].index, a.entries[2].index), 0);
    EXPECT_EQ(a.SearchIdx(a.entries[2].index), 2);
    EXPECT_EQ(a.SearchIdx(99), -1);
    EXPECT_DOUBLE_EQ(a.GetArea(), 1.0);
    CSpherePolyArea none(&pool);
    EXPECT_EQ(none.GetArea(), 0.0);
    EXPECT_EQ(none.SearchIdx(0, 1), 0);
}

TEST(CSpherePolyArea, TouchingVerticesJoinTheEdgesTheyLieOn)
{
    // A notch whose tip touches the bottom edge, and a vertex within 1e-6 of an end that does not count.
    CSpherePolyCoordArray pool;
    CSpherePolyArea a(&pool);
    a.ResetBox();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 2.0}, {3.0, 2.0}, {2.0, 0.0}, {1.0, 2.0},
                               {0.0, 2.0}})
        a.AddIdx(pool.Add(P(x, y)));
    EXPECT_EQ(a.CalcCrossPoint(nullptr), 0);
    ASSERT_EQ(a.entries.size(), 8U);
    // The tip (2, 0) is inserted between the ends of the bottom edge and shifts the later entries
    // by one, so its index now stands at positions 1 and 5.
    EXPECT_EQ(a.entries[1].index, a.entries[5].index);
    EXPECT_EQ(pool.GetAt(a.entries[1].index).azimuth, 2.0);
    CSpherePolyArea b(&pool);
    b.ResetBox();
    // The last corner is about 5.1e-7 from the first, so the pool hands back the first corner's
    // index.
    for (const auto& [x, y] : {std::pair{10.0, 0.0}, {14.0, 0.0}, {14.0, 2.0}, {10.0000005, 0.0000001}})
        b.AddIdx(pool.Add(P(x, y)));
    b.CalcCrossPoint(nullptr);
    EXPECT_EQ(b.entries.size(), 4U);
}

TEST(CSpherePolyArea, CrossingsWithAnotherPolygon)
{
    CSpherePolyCoordArray pool;
    CSpherePolyArea a = Square(pool, 0, 0, 2);
    const CSpherePolyArea b = Square(pool, 1, 1, 2);
    const CSpherePolyArea bBefore = b;
    EXPECT_EQ(a.CalcCrossPoint(nullptr, b), 0);
    std::vector<std::pair<double, double>> got;
    for (const CSpherePolyAreaFlag& e : a.entries) got.emplace_back(pool.GetAt(e.index).azimuth, pool.GetAt(e.index).altitude);
    // Only a gains the crossings (2, 1) and (1, 2), each placed on its edge in running order; b is
    // left as it was.
    EXPECT_EQ(got, (std::vector<std::pair<double, double>>{{0, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}));
    EXPECT_EQ(b.entries.size(), bBefore.entries.size());
    // A cancel ends the search.
    CSpherePolyArea c = Square(pool, 0, 0, 2);
    KivFakeProgress progress;
    // The first check already reports a cancel, and the search returns 1 instead of 0.
    progress.cancelAtCheck = 1;
    EXPECT_EQ(c.CalcCrossPoint(&progress, b), 1);
}

} // namespace
