#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CSphereBlkDataArrayNew.h"
#include "KivFakeProgress.h"
#include "SkyTestPoints.h"

namespace {

using sky_test::At;
using sky_test::Rad;
using Chain = CSphereBlkDataLineArray;
using Angles = std::vector<std::pair<double, double>>;

// Adds a polygon of angle points (degrees) to the merge, in the given order.
void AddPolygon(CSphereBlkDataArrayNew& merge, const Angles& angles)
{
    CSpherePolyArea polygon(&merge.pool);
    polygon.ResetBox();
    for (const auto& [az, alt] : angles) polygon.AddIdx(merge.pool.Add(At(az, alt)));
    merge.polygons.push_back(polygon);
}

Angles Square(double az, double alt, double side)
{
    return {{az, alt}, {az + side, alt}, {az + side, alt + side}, {az, alt + side}};
}

// The angle-plane area of a polygon's points (degrees squared).
double AngleArea(const CSphereRatioBlockParam& p)
{
    return CSphereRatioBlockParam::CalcAreaAngle(p.points) * 2 * M_PI * (180 / M_PI) * (180 / M_PI) / 2;
}

std::vector<int> States(const CSpherePolyArea& polygon)
{
    std::vector<int> states;
    for (const CSpherePolyAreaFlag& e : polygon.entries) states.push_back(e.state);
    return states;
}

TEST(CSphereBlkDataArrayNew, SeparatePolygonsStayWhole)
{
    CSphereBlkDataArrayNew merge;
    AddPolygon(merge, Square(10, 10, 10));
    AddPolygon(merge, Square(40, 10, 10));
    CSphereRatioBlockParamArray out;
    EXPECT_EQ(merge.CalcRatio(nullptr, 10, out), 0);
    EXPECT_EQ(States(merge.polygons[0]), (std::vector<int>{0, 0, 0, 0}));
    ASSERT_EQ(merge.chainSet.chains.size(), 2U);
    EXPECT_TRUE(merge.chainSet.chains[0].IsClosed());
    ASSERT_EQ(out.size(), 2U);
    EXPECT_NEAR(AngleArea(out[0]) + AngleArea(out[1]), 200.0, 1e-9);
    // Plan points on the sky circle, the stored area the share of the circle.
    for (const CSphereRatioBlockParam& p : out) {
        EXPECT_DOUBLE_EQ(p.area, p.CalcArea());
        for (const CSphereCoordD2D& v : p.points)
            EXPECT_NEAR(std::hypot(v.xy.x, v.xy.y), std::cos(v.altitude), 1e-15);
    }
}

TEST(CSphereBlkDataArrayNew, OverlappingPolygonsMergeIntoTheirUnion)
{
    CSphereBlkDataArrayNew merge;
    AddPolygon(merge, Square(10, 10, 20));
    AddPolygon(merge, Square(20, 20, 20));
    CSphereRatioBlockParamArray out;
    EXPECT_EQ(merge.CalcRatio(nullptr, 0, out), 0);
    ASSERT_EQ(out.size(), 1U);
    EXPECT_NEAR(AngleArea(out[0]), 700.0, 1e-9);
    // The edges inside the other square are dropped.
    int inner = 0;
    for (const CSpherePolyArea& p : merge.polygons)
        for (const CSpherePolyAreaFlag& e : p.entries) inner += e.state == -1 ? 1 : 0;
    EXPECT_EQ(inner, 4);
}

TEST(CSphereBlkDataArrayNew, SharedEdgesAreDroppedInBoth)
{
    CSphereBlkDataArrayNew merge;
    AddPolygon(merge, Square(10, 10, 10));
    AddPolygon(merge, Square(20, 10, 10));
    CSphereRatioBlockParamArray out;
    EXPECT_EQ(merge.CalcRatio(nullptr, 0, out), 0);
    // Square 1's edge from its second to third vertex is square 2's closing edge the other way.
    EXPECT_EQ(States(merge.polygons[0]), (std::vector<int>{0, -2, 0, 0}));
    EXPECT_EQ(States(merge.polygons[1]), (std::vector<int>{0, 0, 0, -2}));
    ASSERT_EQ(out.size(), 1U);
    EXPECT_NEAR(AngleArea(out[0]), 200.0, 1e-9);
}

TEST(CSphereBlkDataArrayNew, ClockwisePolygonsAreTurnedFirst)
{
    CSphereBlkDataArrayNew merge;
    Angles cw = Square(10, 10, 20);
    std::reverse(cw.begin(), cw.end());
    AddPolygon(merge, cw);
    AddPolygon(merge, Square(20, 20, 20));
    CSphereRatioBlockParamArray out;
    EXPECT_EQ(merge.CalcRatio(nullptr, 0, out), 0);
    EXPECT_GT(merge.polygons[0].GetArea(), 0.0);
    ASSERT_EQ(out.size(), 1U);
    EXPECT_NEAR(AngleArea(out[0]), 700.0, 1e-9);
}

TEST(CSphereBlkDataArrayNew, ProgressStepsAndCancel)
{
    CSphereBlkDataArrayNew merge;
    AddPolygon(merge, Square(10, 10, 20));
    AddPolygon(merge, Square(20, 20, 20));
    KivFakeProgress progress;
    CSphereRatioBlockParamArray out;
    EXPECT_EQ(merge.CalcRatio(&progress, 0, out), 0);
    EXPECT_EQ(progress.range, 2);
    // Once in the crossing pass, three times in the edge states, once in the chains.
    EXPECT_EQ(progress.pos, 10);
    EXPECT_EQ(progress.texts.back(), " 100.0% ");

    CSphereBlkDataArrayNew cancelled;
    AddPolygon(cancelled, Square(10, 10, 20));
    AddPolygon(cancelled, Square(20, 20, 20));
    KivFakeProgress stop;
    stop.cancelAt = 1;
    CSphereRatioBlockParamArray none;
    EXPECT_EQ(cancelled.CalcRatio(&stop, 0, none), 1);
    EXPECT_TRUE(none.empty());
}

TEST(CSphereBlkDataArrayNew, ShowStepText)
{
    struct Case {
        int pos;
        int range;
        const char* text;
    };
    for (const Case& c : {Case{5, 8, "  62.5% "}, Case{3, 8, "  37.5% "}, Case{0, 8, "   0.0% "},
                          Case{8, 8, " 100.0% "}, Case{40, 8, " 100.0% "}, Case{3, 0, "   0.0% "},
                          Case{-2, 8, "   0.0% "}}) {
        KivFakeProgress progress;
        progress.pos = c.pos;
        progress.range = c.range;
        CSphereBlkDataArrayNew::ShowStepText(&progress);
        ASSERT_EQ(progress.texts.size(), 1U);
        EXPECT_EQ(progress.texts[0], c.text) << c.pos << "/" << c.range;
    }
    CSphereBlkDataArrayNew::ShowStepText(nullptr);
}

std::vector<std::vector<int>> Chains(const CSphereBlkDataLineArrayArray& set)
{
    std::vector<std::vector<int>> out;
    for (const Chain& c : set.chains) out.emplace_back(c.begin(), c.end());
    return out;
}

TEST(CSphereBlkDataLineArrayArray, AddLinksEdges)
{
    using Chains2 = std::vector<std::vector<int>>;
    CSphereBlkDataLineArrayArray set;
    set.Add(nullptr, 1, 2);
    set.Add(nullptr, 2, 3);
    set.Add(nullptr, 0, 1);
    set.Add(nullptr, 2, 3);
    EXPECT_EQ(Chains(set), (Chains2{{0, 1, 2, 3}}));
    // Leaving an inner vertex cuts the chain there.
    set.Add(nullptr, 2, 7);
    EXPECT_EQ(Chains(set), (Chains2{{0, 1, 2}, {2, 3}, {2, 7}}));
    // Arriving at an inner vertex cuts it too.
    CSphereBlkDataLineArrayArray arrive;
    arrive.Add(nullptr, 1, 2);
    arrive.Add(nullptr, 2, 3);
    arrive.Add(nullptr, 9, 2);
    EXPECT_EQ(Chains(arrive), (Chains2{{1, 2}, {2, 3}, {9, 2}}));
    // Excluded edges are ignored either way.
    CSphereBlkDataLineArrayArray excluded;
    excluded.excluded.push_back({4, 5});
    excluded.Add(nullptr, 5, 4);
    EXPECT_TRUE(excluded.chains.empty());
}

TEST(CSphereBlkDataLineArrayArray, CancellingAnEdgeKeepsTheEdgesOnBothSides)
{
    using Chains2 = std::vector<std::vector<int>>;
    CSphereBlkDataLineArrayArray set;
    for (int k = 1; k < 5; ++k) set.Add(nullptr, k, k + 1);
    set.Add(nullptr, 3, 2);
    EXPECT_EQ(Chains(set), (Chains2{{1, 2}, {3, 4, 5}}));
    // At the chain's start only the rest stays; a chain of the one edge goes.
    set.Add(nullptr, 2, 1);
    EXPECT_EQ(Chains(set), (Chains2{{3, 4, 5}}));
    set.Add(nullptr, 4, 3);
    EXPECT_EQ(Chains(set), (Chains2{{4, 5}}));
    set.Add(nullptr, 5, 4);
    EXPECT_TRUE(set.chains.empty());
}

TEST(CSphereBlkDataLineArrayArray, ABatchLinksEdgesAsAddDoes)
{
    // Random edges over few points, so that chains are extended, cut, cancelled and started alike.
    std::uint64_t seed = 99;
    auto next = [&seed](int n) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
    };
    // Longer runs repeat the edges the chains hold already, as the feet of outlines along the horizon do.
    for (int round = 0; round < 400; ++round) {
        CSphereBlkDataLineArrayArray one;
        CSphereBlkDataLineArrayArray many;
        CSphereBlkDataLineArrayArray::Batch batch(many, 12);
        const int points = 3 + round % 9;
        for (int k = 0; k < (round < 200 ? 30 : 120); ++k) {
            const int a = next(points);
            int b = next(points);
            if (b == a) b = (a + 1) % points;
            one.Add(nullptr, a, b);
            batch.Add(a, b);
            ASSERT_EQ(Chains(many), Chains(one)) << round << " " << k;
        }
    }
}

TEST(CSphereBlkDataArrayNew, CheckDupLineAndMergeLine)
{
    CSphereBlkDataArrayNew merge;
    merge.chainSet.chains = {Chain{1, 2, 3}, Chain{3, 4}, Chain{3, 5}};
    EXPECT_TRUE(merge.CheckDupLine());
    merge.chainSet.chains = {Chain{1, 2, 3}, Chain{7, 1}, Chain{8, 1}};
    EXPECT_TRUE(merge.CheckDupLine());
    merge.chainSet.chains = {Chain{1, 2, 3}, Chain{3, 4}, Chain{5, 1}};
    EXPECT_FALSE(merge.CheckDupLine());
    EXPECT_EQ(merge.MergeLine(), 0);
    ASSERT_EQ(merge.chainSet.chains.size(), 1U);
    EXPECT_EQ(std::vector<int>(merge.chainSet.chains[0].begin(), merge.chainSet.chains[0].end()),
              (std::vector<int>{5, 1, 2, 3, 4}));
}

TEST(CSphereBlkDataArrayNew, ChainsRunningTogetherAreMergedFromTheirCommonEnd)
{
    // Two chains leave point 0 along the same segment to point 1 and part there.
    CSphereBlkDataArrayNew merge;
    for (const auto& [az, alt] : Angles{{0, 0}, {10, 0}, {20, 5}, {20, -5}}) merge.pool.Add(At(az, alt));
    Chain first{0, 1, 2};
    Chain second{0, 1, 3};
    Chain out;
    ASSERT_TRUE(merge.CutDupLineFront(first, second, out));
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{0, 1}));
    EXPECT_EQ(std::vector<int>(first.begin(), first.end()), (std::vector<int>{1, 2}));
    EXPECT_EQ(std::vector<int>(second.begin(), second.end()), (std::vector<int>{1, 3}));
    // From the other end: two chains arriving at 0 over the same last segment. Only one chain loses its end
    // per step, so the point where they part is found from each side in turn.
    Chain third{2, 1, 0};
    Chain fourth{3, 1, 0};
    ASSERT_TRUE(merge.CutDupLineBack(third, fourth, out));
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(std::vector<int>(third.begin(), third.end()), (std::vector<int>{2, 1}));
    EXPECT_EQ(std::vector<int>(fourth.begin(), fourth.end()), (std::vector<int>{3, 1}));
    // Chains that part at once give nothing.
    Chain fifth{1, 2};
    Chain sixth{1, 3};
    EXPECT_FALSE(merge.CutDupLineFront(fifth, sixth, out));
    // The whole pass joins the common stretch in front of the first chain.
    merge.chainSet.chains = {Chain{0, 1, 2}, Chain{0, 1, 3}};
    EXPECT_EQ(merge.CutDupLine(), 0);
    ASSERT_EQ(merge.chainSet.chains.size(), 2U);
    EXPECT_EQ(std::vector<int>(merge.chainSet.chains[1].begin(), merge.chainSet.chains[1].end()),
              (std::vector<int>{1, 3}));
}

TEST(CSphereBlkDataArrayNew, CheckPointJoinsTheEdgesThroughThePoint)
{
    CSphereBlkDataArrayNew merge;
    AddPolygon(merge, Square(10, 10, 20));
    const int k = merge.pool.Add(At(20, 10));
    merge.CheckPoint(k);
    ASSERT_EQ(merge.polygons[0].entries.size(), 5U);
    EXPECT_EQ(merge.polygons[0].entries[1].index, k);
    // A point at a vertex is already there.
    merge.CheckPoint(merge.polygons[0].entries[2].index);
    EXPECT_EQ(merge.polygons[0].entries.size(), 5U);
}

TEST(CSphereBlkDataLineArray, IsDeletable)
{
    // A horizon corner on the step grid stays, one off the grid goes.
    EXPECT_FALSE(Chain::IsDeletable(At(20, 0), At(30, 0), At(40, 0), 10));
    EXPECT_TRUE(Chain::IsDeletable(At(20, 0), At(35, 0), At(40, 0), 10));
    EXPECT_FALSE(Chain::IsDeletable(At(20, 0), At(35, 1), At(40, 0), 10));
    // A grid point between its neighbours in azimuth goes whatever its altitude, not at an azimuth extreme.
    EXPECT_TRUE(Chain::IsDeletable(At(20, 5), At(25, 30, 0), At(40, 8), 10));
    EXPECT_TRUE(Chain::IsDeletable(At(40, 5), At(25, 30, 2), At(20, 8), 10));
    EXPECT_FALSE(Chain::IsDeletable(At(20, 5), At(45, 30, 0), At(40, 8), 10));
    EXPECT_FALSE(Chain::IsDeletable(At(20, 5), At(25, 30, 0), At(40, 8), 0));
    EXPECT_FALSE(Chain::IsDeletable(At(20, 5), At(25, 30, 3), At(40, 8), 10));
}

TEST(CSphereBlkDataArrayNew, RegistBlock)
{
    CSphereBlkDataArrayNew merge;
    for (const auto& [az, alt] : Square(10, 0, 20)) merge.pool.Add(At(az, alt));
    merge.pool.Add(At(50, 0));
    merge.chainSet.chains = {Chain{0, 1, 2, 3, 0}, Chain{4, 1, 2}};
    CSphereRatioBlockParamArray out;
    EXPECT_EQ(merge.RegistBlock(10, out), 6);
    ASSERT_EQ(out.size(), 1U);
    EXPECT_EQ(out[0].points.size(), 4U);
    EXPECT_DOUBLE_EQ(out[0].area, out[0].CalcArea());

    // With the angle step 0 no vertex is dropped and no bow shape is built.
    merge.chainSet.chains = {Chain{0, 1, 2, 3, 0}};
    CSphereRatioBlockParamArray zero;
    EXPECT_EQ(merge.RegistBlock(0, zero), 0);
    ASSERT_EQ(zero.size(), 1U);
    EXPECT_TRUE(zero[0].bows.empty());
    CSphereRatioBlockParamArray ten;
    EXPECT_EQ(merge.RegistBlock(10, ten), 0);
    ASSERT_EQ(ten.size(), 1U);
    EXPECT_EQ(ten[0].bows.size(), 1U);
}

TEST(CSphereBlkDataArrayNew, CreateExpandLine)
{
    CSphereBlkDataArrayNew merge;
    merge.pool.Add(At(10, 0));        // 0 corner
    merge.pool.Add(At(10, 20));       // 1 corner
    merge.pool.Add(At(12, 21, 0));    // 2 grid point
    merge.pool.Add(At(15, 22, 2));    // 3 mid-azimuth point
    merge.pool.Add(At(18, 21, 0));    // 4 grid point
    merge.pool.Add(At(20, 20));       // 5 corner
    merge.pool.Add(At(20, 0));        // 6 corner
    merge.pool.Add(At(16, 22.5, 2));  // 7 a second mid-azimuth point
    for (int k = 0; k < merge.pool.GetSize(); ++k) merge.pool.ConvertCoordXY(k);
    merge.chainSet.chains = {Chain{0, 6, 5, 4, 3, 2, 1, 0}};
    CSphereExpandLineArray lines = merge.CreateExpandLine();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].first, merge.pool.GetAt(5).xy);
    EXPECT_EQ(lines[0].middle, merge.pool.GetAt(3).xy);
    EXPECT_EQ(lines[0].last, merge.pool.GetAt(1).xy);
    // A neighbour with flag 2 makes no line.
    merge.chainSet.chains = {Chain{0, 6, 5, 4, 7, 3, 2, 1, 0}};
    EXPECT_TRUE(merge.CreateExpandLine().empty());
}

TEST(CSphereBlkDataArrayNew, RegistBlockSplitsTheHorizonBelowALowOutline)
{
    // Half a degree over the horizon the outline passes beyond the chord of the horizon edge from 0 to 10
    // degrees: a horizon vertex below it keeps the polygon from folding across its horizon.
    CSphereBlkDataArrayNew merge;
    for (const auto& [az, alt] : Angles{{0, 0}, {10, 0}, {10, 3}, {5, 0.5}, {0, 3}}) merge.pool.Add(At(az, alt));
    merge.chainSet.chains = {Chain{0, 1, 2, 3, 4, 0}};
    CSphereRatioBlockParamArray out;
    EXPECT_EQ(merge.RegistBlock(10, out), 0);
    ASSERT_EQ(out.size(), 1U);
    EXPECT_EQ(sky_test::AnglesOf(out[0].points), (Angles{{0, 0}, {5, 0}, {10, 0}, {10, 3}, {5, 0.5}, {0, 3}}));
    EXPECT_GT(out[0].area, 0.0);
    EXPECT_EQ(out[0].bows.size(), 2U);
    EXPECT_TRUE(sky_test::Divide(out[0].points).ok);
}

TEST(CSphereBlkDataArrayNew, NoExpandLineAlongTheHorizon)
{
    // The bow shapes measure the circle between horizon vertices: a mid-azimuth point on the horizon makes no
    // line, one on the top does.
    CSphereBlkDataArrayNew merge;
    merge.pool.Add(At(10, 0));       // 0 corner
    merge.pool.Add(At(15, 0, 2));    // 1 mid-azimuth point on the horizon
    merge.pool.Add(At(20, 0));       // 2 corner
    merge.pool.Add(At(20, 20));      // 3 corner
    merge.pool.Add(At(15, 22, 2));   // 4 mid-azimuth point on the top
    merge.pool.Add(At(10, 20));      // 5 corner
    for (int k = 0; k < merge.pool.GetSize(); ++k) merge.pool.ConvertCoordXY(k);
    merge.chainSet.chains = {Chain{0, 1, 2, 3, 4, 5, 0}};
    const CSphereExpandLineArray lines = merge.CreateExpandLine();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].middle, merge.pool.GetAt(4).xy);
}

TEST(CSphereBlkDataArrayNew, CopyRefersToItsOwnPool)
{
    CSphereBlkDataArrayNew merge;
    AddPolygon(merge, Square(10, 10, 10));
    const CSphereBlkDataArrayNew copy = merge;
    EXPECT_EQ(copy.polygons[0].pool, &copy.pool);
    CSphereBlkDataArrayNew assigned;
    assigned = merge;
    EXPECT_EQ(assigned.polygons[0].pool, &assigned.pool);
}

} // namespace
