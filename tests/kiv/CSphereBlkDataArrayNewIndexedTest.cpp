// The merge of a check point's outlines (CalcRatio, whose first pass meets each edge only with the edges near it)
// against the plain pairwise merge (CalcRatioPairwise) on random scenes and on outlines made for the cases the
// indexed pass treats apart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CSphereBlkDataArrayNew.h"
#include "KivFakeProgress.h"
#include "SkyMergeScenes.h"
#include "SkyTestPoints.h"

namespace {

using sky_merge::Projection;
using sky_test::At;
using Angles = std::vector<std::pair<double, double>>;

constexpr double kSame = 1e-12;

void AddPolygon(CSphereBlkDataArrayNew& merge, const Angles& angles)
{
    CSpherePolyArea polygon(&merge.pool);
    polygon.ResetBox();
    for (const auto& [az, alt] : angles) polygon.AddIdx(merge.pool.Add(At(az, alt)));
    merge.polygons.push_back(polygon);
}

void ExpectSamePoint(const CSphereCoordD2D& a, const CSphereCoordD2D& b, const std::string& where)
{
    EXPECT_NEAR(a.azimuth, b.azimuth, kSame) << where;
    EXPECT_NEAR(a.altitude, b.altitude, kSame) << where;
    EXPECT_NEAR(a.xy.x, b.xy.x, kSame) << where;
    EXPECT_NEAR(a.xy.y, b.xy.y, kSame) << where;
    EXPECT_EQ(a.vertexFlag, b.vertexFlag) << where;
}

// The polygons, their bow shapes and triangles agree to 1e-12.
void ExpectSamePolygons(const CSphereRatioBlockParamArray& got, const CSphereRatioBlockParamArray& want,
                        const std::string& where)
{
    ASSERT_EQ(got.size(), want.size()) << where;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const std::string at = where + " polygon " + std::to_string(i);
        ASSERT_EQ(got[i].points.size(), want[i].points.size()) << at;
        for (std::size_t k = 0; k < got[i].points.size(); ++k)
            ExpectSamePoint(got[i].points[k], want[i].points[k], at + " point " + std::to_string(k));
        EXPECT_NEAR(got[i].area, want[i].area, kSame) << at;
        ASSERT_EQ(got[i].bows.size(), want[i].bows.size()) << at;
        for (std::size_t k = 0; k < got[i].bows.size(); ++k) {
            EXPECT_NEAR(got[i].bows[k].start, want[i].bows[k].start, kSame) << at;
            EXPECT_NEAR(got[i].bows[k].end, want[i].bows[k].end, kSame) << at;
        }
        ASSERT_EQ(got[i].triangles.size(), want[i].triangles.size()) << at;
        for (std::size_t k = 0; k < got[i].triangles.size(); ++k) {
            EXPECT_EQ(got[i].triangles[k].apex, want[i].triangles[k].apex) << at;
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(got[i].triangles[k].vertex[c].x, want[i].triangles[k].vertex[c].x, kSame) << at;
                EXPECT_NEAR(got[i].triangles[k].vertex[c].y, want[i].triangles[k].vertex[c].y, kSame) << at;
            }
        }
    }
}

std::size_t Entries(const CSphereBlkDataArrayNew& merge)
{
    std::size_t n = 0;
    for (const CSpherePolyArea& p : merge.polygons) n += p.entries.size();
    return n;
}

// Both merges of a copy of the outlines, then the hole bridging and triangle division of each result; the codes
// and polygons agree. True when the indexed merge left out points the pairwise merge inserts.
bool ExpectSameMerge(const CSphereBlkDataArrayNew& outlines, int step, const std::string& where)
{
    CSphereBlkDataArrayNew indexed = outlines;
    CSphereBlkDataArrayNew pairwise = outlines;
    CSphereRatioBlockParamArray got;
    CSphereRatioBlockParamArray want;
    const int code = indexed.CalcRatio(nullptr, step, got);
    EXPECT_EQ(code, pairwise.CalcRatioPairwise(nullptr, step, want)) << where;
    ExpectSamePolygons(got, want, where);
    if (code == 0) {
        CSphereFunShapeParamArray fansGot;
        CSphereFunShapeParamArray fansWant;
        EXPECT_EQ(indexed.CalcSansya(-1, got, step, false, false, fansGot),
                  pairwise.CalcSansya(-1, want, step, false, false, fansWant))
            << where;
        ExpectSamePolygons(got, want, where + " divided");
    }
    return Entries(indexed) < Entries(pairwise);
}

TEST(CSphereBlkDataArrayNewIndexed, RandomScenesMergeAsThePairwiseMergeDoes)
{
    // Sectors of 10 and 1 degrees, half-planes, the grid of the expansion and the fine grid: the outlines of
    // random boxes near and far, floating, sloping and lined up along a street.
    const Projection projections[] = {
        {10, true, 2, false, 0}, {10, false, 2, false, 0}, {10, true, -1, false, 1},
        {10, true, 0, true, 0},  {1, true, 2, false, 0},
    };
    sky_merge::Random random(20261218);
    int merges = 0;
    int several = 0;
    int shorter = 0;
    for (int scene = 0; scene < 240; ++scene) {
        CKivCoord3D checkPoint;
        const CKivBlockCubeArray blocks = sky_merge::RandomBlocks(random, checkPoint);
        const Projection& projection = projections[scene % std::size(projections)];
        const std::vector<CSphereBlkDataArrayNew> outlines = sky_merge::Merges(blocks, checkPoint, projection);
        for (std::size_t k = 0; k < outlines.size(); ++k) {
            if (outlines[k].polygons.empty()) continue;
            ++merges;
            several += outlines[k].polygons.size() > 1 ? 1 : 0;
            const std::string where = "scene " + std::to_string(scene) + " merge " + std::to_string(k);
            shorter += ExpectSameMerge(outlines[k], projection.step, where) ? 1 : 0;
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(merges, 1000);
    // The indexed pass did its own work, not only the pairwise one: of the merges of several outlines, many
    // left out points that the pairwise merge inserts.
    EXPECT_GT(shorter, several / 5);
}

TEST(CSphereBlkDataArrayNewIndexed, CrossingsDeepInsideAThirdOutlineAreLeftOut)
{
    // Two outlines crossing each other four times deep inside a third, one of them reaching out above it: the
    // crossings inside give no edge of the union and are not inserted; where the tall one leaves the big one
    // they are.
    CSphereBlkDataArrayNew outlines;
    AddPolygon(outlines, {{10, 10}, {50, 10}, {50, 40}, {10, 40}});
    AddPolygon(outlines, {{20, 15}, {30, 15}, {30, 60}, {20, 60}});
    AddPolygon(outlines, {{15, 25}, {40, 25}, {40, 28}, {15, 28}});
    EXPECT_TRUE(ExpectSameMerge(outlines, 0, "third"));
    CSphereBlkDataArrayNew merge = outlines;
    CSphereRatioBlockParamArray out;
    ASSERT_EQ(merge.CalcRatio(nullptr, 0, out), 0);
    // The big outline takes the two points where the tall one leaves it, the tall one those two and none of the
    // four hidden ones.
    EXPECT_EQ(merge.polygons[0].entries.size(), 6U);
    EXPECT_EQ(merge.polygons[1].entries.size(), 6U);
    EXPECT_EQ(merge.polygons[2].entries.size(), 4U);
    ASSERT_EQ(out.size(), 1U);
    EXPECT_EQ(out[0].points.size(), 8U);
}

TEST(CSphereBlkDataArrayNewIndexed, CrossingsNearTheHiddenDepthAsThePairwiseMerge)
{
    // Fins rise out of a wide outline through a bar whose top lies just under the wide outline's top: the fins
    // cross the bar deep inside (left out), at the bar's top a little less or a little more than the hidden depth
    // (1e-5 radians) inside, and leave through the wide outline's top. The stretches of the fins and of the bar
    // that lie deep inside the wide outline meet nothing, the others as in the pairwise merge.
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    for (const double depth : {0.9e-5, 1.05e-5, 1.2e-5, 2.5e-5, 1e-3}) {
        CSphereBlkDataArrayNew outlines;
        AddPolygon(outlines, {{10, 10}, {50, 10}, {50, 40}, {10, 40}});
        const double top = 40 - depth * kDegrees;
        AddPolygon(outlines, {{15, 30}, {45, 30}, {45, top}, {15, top}});
        for (int k = 0; k < 8; ++k) {
            const double x = 17 + 3.5 * k;
            AddPolygon(outlines, {{x, 20}, {x + 1, 20}, {x + 1, 45 + k}, {x, 45 + k}});
        }
        const std::string where = "depth " + std::to_string(depth);
        EXPECT_TRUE(ExpectSameMerge(outlines, 0, where)) << where;
        if (HasFailure()) return;
        // The bar's top takes the sixteen crossings with the fins' sides only where they are not hidden.
        CSphereBlkDataArrayNew merge = outlines;
        CSphereRatioBlockParamArray out;
        ASSERT_EQ(merge.CalcRatio(nullptr, 0, out), 0);
        EXPECT_EQ(merge.polygons[1].entries.size(), depth < 1e-5 ? 20U : 4U) << where;
    }
}

TEST(CSphereBlkDataArrayNewIndexed, HorizonEdgesSharedByManyOutlinesGiveThePairwiseChains)
{
    // Outlines standing on the horizon side by side and behind one another, as the far blocks of a street: every
    // horizon edge runs through the feet of the others.
    CSphereBlkDataArrayNew outlines;
    for (int k = 0; k < 12; ++k) {
        const double from = 2.0 * k;
        AddPolygon(outlines, {{from, 0}, {from + 7 + k % 3, 0}, {from + 7 + k % 3, 3 + (k * 5) % 7}, {from, 5 + k % 4}});
    }
    EXPECT_TRUE(ExpectSameMerge(outlines, 10, "horizon"));
}

TEST(CSphereBlkDataArrayNewIndexed, OutlinesOnlyThePairwiseMergeSettlesTakeIt)
{
    // A horizon edge running backwards, an edge leaving the horizon at a flat angle, a vertex just above the
    // horizon, two outlines whose boxes nearly touch: the indexed pass leaves all of them to the pairwise one.
    const std::vector<Angles> cases[] = {
        {{{10, 0}, {30, 0}, {30, 10}, {25, 10}, {25, 0}, {20, 0}, {20, 10}, {10, 10}}, {{12, 2}, {30, 2}, {30, 8}}},
        {{{10, 0}, {30, 0}, {40, 0.5}, {10, 6}}, {{12, 2}, {30, 2}, {30, 8}}},
        {{{10, 0}, {30, 0}, {30, 1e-4}, {10, 6}}, {{12, 2}, {30, 2}, {30, 8}}},
        {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}, {{20 + 1e-7, 12}, {30, 12}, {30, 18}, {20 + 1e-7, 18}}},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        CSphereBlkDataArrayNew outlines;
        for (const Angles& polygon : cases[c]) AddPolygon(outlines, polygon);
        // Nothing left out: the polygons come out as the pairwise pass leaves them.
        EXPECT_FALSE(ExpectSameMerge(outlines, 10, "case " + std::to_string(c))) << c;
    }
}

TEST(CSphereBlkDataArrayNewIndexed, ProgressStepsAsThePairwiseMerge)
{
    for (bool pairwisePass : {false, true}) {
        CSphereBlkDataArrayNew merge;
        AddPolygon(merge, {{10, 10}, {30, 10}, {30, 30}, {10, 30}});
        AddPolygon(merge, {{20, 20}, {40, 20}, {40, 40}, {20, 40}});
        // A flat edge leaving the horizon sends the outlines through the pairwise pass after all.
        if (pairwisePass) AddPolygon(merge, {{50, 0}, {70, 0}, {80, 0.5}, {50, 6}});
        KivFakeProgress progress;
        CSphereRatioBlockParamArray out;
        EXPECT_EQ(merge.CalcRatio(&progress, 0, out), 0);
        const int polygons = static_cast<int>(merge.polygons.size());
        EXPECT_EQ(progress.range, polygons);
        // Once in the crossing pass, three times in the edge states, once in the chains.
        EXPECT_EQ(progress.pos, 5 * polygons) << pairwisePass;

        CSphereBlkDataArrayNew cancelled;
        AddPolygon(cancelled, {{10, 10}, {30, 10}, {30, 30}, {10, 30}});
        AddPolygon(cancelled, {{20, 20}, {40, 20}, {40, 40}, {20, 40}});
        for (int at = 1; at <= 10; ++at) {
            CSphereBlkDataArrayNew copy = cancelled;
            KivFakeProgress stop;
            stop.cancelAt = at;
            CSphereRatioBlockParamArray none;
            EXPECT_EQ(copy.CalcRatio(&stop, 0, none), 1) << at;
            EXPECT_TRUE(none.empty());
        }
    }
}

} // namespace
