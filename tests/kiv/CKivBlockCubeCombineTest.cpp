/*
 * Checks the plan geometry of block lists: merging blocks along shared edges, cutting and dividing
 * them by a line, union, intersection and subtraction, and trimming tops against other blocks or
 * sloped planes. Results are mostly judged by area, volume and sample points, because the way an
 * area is split into pieces is not fixed; exact outlines are compared where the order of points
 * matters or a single outline is expected. Inputs are simple boxes and prisms whose areas and
 * volumes can be worked out by hand. Box gives a top of 10 unless a height is passed, which is
 * where most volumes come from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BlockTestSupport.h"
#include "CKivBlockCubeArray.h"
#include "CPrfPlanParam.h"

namespace {

using namespace block_test;

// The outline equals the points up to where it starts.
bool SameCycle(const CKivBlockCube& block, const std::vector<CKivCoord2D>& points)
{
    // Tries each starting vertex in turn and compares exactly, without a tolerance. The direction
    // counts: a reversed outline does not match. Two empty outlines give false, as there is no
    // shift to try.
    const std::vector<CKivCoord2D> plan = PlanOf(block);
    if (plan.size() != points.size()) return false;
    for (std::size_t shift = 0; shift < plan.size(); ++shift) {
        bool same = true;
        for (std::size_t k = 0; k < plan.size() && same; ++k) same = plan[(k + shift) % plan.size()] == points[k];
        if (same) return true;
    }
    return false;
}

CKivBlockCubeArray ListOf(std::initializer_list<CKivBlockCube> blocks)
{
    CKivBlockCubeArray list;
    for (const CKivBlockCube& block : blocks) list.AddBlock(block);
    return list;
}

// Whether the plan point lies inside some block of the list (not on an outline).
bool Covered(const CKivBlockCubeArray& list, double x, double y)
{
    // A point on the seam between two pieces gives -1 in both and counts as not covered, so sample
    // points have to stay off the seams.
    return std::any_of(list.begin(), list.end(), [&](const CKivBlockCube& b) { return b.InArea(CKivCoord2D(x, y)) == 1; });
}

TEST(CKivBlockCubeCombine, TwoSquaresSharingAnEdge)
{
    CKivBlockCube out;
    // The ends of the shared edge, (1, 0) and (1, 1), lie on straight sides after the merge and
    // are dropped, which leaves four corners. Without profiles the offset holds the full height of
    // 10.
    ASSERT_TRUE(CKivBlockCubeArray::CombineBlock(nullptr, Box(0, 0, 1, 1), Box(1, 0, 2, 1), &out));
    EXPECT_TRUE(SameCycle(out, Points({{0, 0}, {2, 0}, {2, 1}, {0, 1}})));
    EXPECT_DOUBLE_EQ(out.CalcArea(), 2.0);
    EXPECT_EQ(out.PpNo(), 0);
    EXPECT_FALSE(out.IsMark());
    for (const CKivBlockCoord& v : out.Coords()) {
        EXPECT_EQ(v.ZH(), 10.0);
        EXPECT_EQ(v.offH, 10.0);
    }
}

TEST(CKivBlockCubeCombine, NoMergeAtACornerOrAcrossProfiles)
{
    // The refused pairs touch at just one corner, carry different profile numbers, lie apart, or
    // include an empty block.
    CKivBlockCube out;
    EXPECT_FALSE(CKivBlockCubeArray::CombineBlock(nullptr, Box(0, 0, 1, 1), Box(1, 1, 2, 2), &out));
    CKivBlockCube other = Box(1, 0, 2, 1);
    other.SetPpNo(nullptr, 2, -1);
    EXPECT_FALSE(CKivBlockCubeArray::CombineBlock(nullptr, Box(0, 0, 1, 1), other, &out));
    EXPECT_FALSE(CKivBlockCubeArray::CombineBlock(nullptr, Box(0, 0, 1, 1), Box(3, 0, 4, 1), &out));
    EXPECT_FALSE(CKivBlockCubeArray::CombineBlock(nullptr, CKivBlockCube(), Box(3, 0, 4, 1), &out));
}

TEST(CKivBlockCubeCombine, SmallerBlockAgainstPartOfAnEdge)
{
    CKivBlockCube big = Box(0, 0, 2, 2);
    // Puts the small block's corner (2, 1) into the big block's edge from (2, 0) to (2, 2), so
    // that the shared part runs from vertex to vertex. The corner (2, 0) is there already and is
    // not doubled.
    CKivBlockCubeArray::CombineBlockSub(nullptr, big, Box(2, 0, 3, 1));
    EXPECT_EQ(PlanOf(big), Points({{0, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}}));
    CKivBlockCube out;
    ASSERT_TRUE(CKivBlockCubeArray::CombineBlock(nullptr, Box(0, 0, 2, 2), Box(2, 0, 3, 1), &out));
    // The outline starts where the shared part ends, follows the big block round and then the
    // small one. The point (2, 0) is gone because it lies on the line from (0, 0) to (3, 0).
    EXPECT_EQ(PlanOf(out), Points({{2, 1}, {2, 2}, {0, 2}, {0, 0}, {3, 0}, {3, 1}}));
    EXPECT_DOUBLE_EQ(out.CalcArea(), 5.0);
}

TEST(CKivBlockCubeCombine, NoMergeThatWouldCoverAHole)
{
    // A bar and a block around three sides of a hole share two edges: the run along the first passes over the
    // hole's side, which would close the hole.
    const CKivBlockCube bar = Box(0, 0, 1, 4);
    const CKivBlockCube around = Prism({{1, 0}, {4, 0}, {4, 4}, {1, 4}, {1, 3}, {3, 3}, {3, 1}, {1, 1}});
    CKivBlockCube out;
    EXPECT_FALSE(CKivBlockCubeArray::CombineBlock(nullptr, bar, around, &out));
    EXPECT_FALSE(CKivBlockCubeArray::CombineBlock(nullptr, around, bar, &out));
    CKivBlockCubeArray ring = ListOf({bar, around});
    ring.CombineBlock(nullptr);
    EXPECT_EQ(ring.Size(), 2);
    // The bar has area 4 and the other block 12 - 4 = 8. A merge that closed the 2 x 2 hole would
    // give 16.
    EXPECT_DOUBLE_EQ(ring.GetArea(), 12.0);
}

TEST(CKivBlockCubeCombine, ListMergesWhileBlocksShareEdgesAndPlanes)
{
    CKivBlockCubeArray single = ListOf({Box(0, 0, 1, 1)});
    // Wipes the top plane to show that CombineBlock sets the planes again even when there is
    // nothing to merge.
    single[0].SetTopPlaneParam(0, 0, 0, 0);
    single.CombineBlock(nullptr);
    EXPECT_TRUE(single[0].IsPlaneEuqationSet(false));
    EXPECT_EQ(single.Size(), 1);

    CKivBlockCubeArray row;
    for (int k = 0; k < 6; ++k) row.AddBlock(Box(k, 0, k + 1, 1));
    row.AddBlock(Box(0, 3, 1, 4));
    // Shares an edge with the block before it, but the tops are at 7 and 10, so these two stay
    // apart and three blocks remain.
    row.AddBlock(Box(1, 3, 2, 4, 7.0));
    const double volume = ListVolume(row);
    row.CombineBlock(nullptr);
    ASSERT_EQ(row.Size(), 3);
    EXPECT_TRUE(SameCycle(row[0], Points({{0, 0}, {6, 0}, {6, 1}, {0, 1}})));
    EXPECT_DOUBLE_EQ(row[0].Menseki(), 6.0);
    EXPECT_NEAR(ListVolume(row), volume, 1e-9);

    // A 3 x 3 grid of unit squares becomes the 3 x 3 square.
    CKivBlockCubeArray grid;
    // The squares go in column by column, so merging has to go on with blocks that are themselves
    // merged until one is left.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) grid.AddBlock(Box(x, y, x + 1, y + 1, 4.0));
    grid.CombineBlock(nullptr);
    ASSERT_EQ(grid.Size(), 1);
    EXPECT_DOUBLE_EQ(grid[0].Menseki(), 9.0);
    EXPECT_NEAR(ListVolume(grid), 36.0, 1e-9);
}

TEST(CKivBlockCubeCombine, MergedVerticesTakeFloorsFromTheProfile)
{
    const CPrfPlanParam profiles = StoreyProfiles(0, 3, 3.0);
    CKivBlockCubeArray list = ListOf({Box(0, 0, 1, 1, 7.0), Box(1, 0, 2, 1, 7.0)});
    list.CombineBlock(&profiles);
    ASSERT_EQ(list.Size(), 1);
    // With storeys of 3.0, the top of 7 is floor 2 with an offset of 1. The merged vertices get
    // these values from the profile passed to CombineBlock.
    for (const CKivBlockCoord& v : list[0].Coords()) {
        EXPECT_EQ(v.flrH, 2);
        EXPECT_DOUBLE_EQ(v.offH, 1.0);
    }
}

TEST(CKivBlockCubeCombine, GroupsByPlanes)
{
    std::vector<std::vector<CKivBlockCube>> groups;
    // The top at 3.0 starts a second group; the other three share their planes and land in the
    // first, whatever stands between them. Grouping does not ask whether blocks touch, which is
    // left to CombineBlock.
    for (CKivBlockCube block : {Box(0, 0, 1, 1), Box(5, 0, 6, 1, 3.0), Box(1, 0, 2, 1), Box(2, 0, 3, 1)}) {
        CKivBlockCubeArray::AddCombineWork(groups, block);
    }
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].size(), 3u);
    CKivBlockCubeArray::CombineBlock(nullptr, groups[0]);
    ASSERT_EQ(groups[0].size(), 1u);
    EXPECT_TRUE(SameCycle(groups[0][0], Points({{0, 0}, {3, 0}, {3, 1}, {0, 1}})));
    EXPECT_DOUBLE_EQ(groups[0][0].Menseki(), 3.0);
}

TEST(CKivBlockCubeCombine, OutlinesOfAUnionFromSharedWalls)
{
    CKivBlockCubeArray list = ListOf({Box(0, 0, 1, 1), Box(1, 0, 2, 1), Box(5, 5, 6, 6)});
    list.CombineBlock2(nullptr);
    ASSERT_EQ(list.Size(), 2);
    EXPECT_DOUBLE_EQ(list.GetArea(), 3.0);
    EXPECT_TRUE(Covered(list, 1.5, 0.5));
    EXPECT_TRUE(Covered(list, 0.5, 0.5));
    EXPECT_TRUE(Covered(list, 5.5, 5.5));
    EXPECT_DOUBLE_EQ(list[0].ZH(), 10.0);

    CKivBlockCubeArray edges;
    CKivBlockEdgeArray pairs;
    // An edge counts the same in both directions and is kept once, so four calls leave the pairs
    // 1-2 and 2-3.
    pairs.Add(1, 2);
    pairs.Add(2, 1);
    pairs.Add(2, 3);
    pairs.Add(2, 3);
    EXPECT_EQ(pairs.size(), 2u);
    // Differences of 0.001 in a coordinate still match, 0.0011 does not.
    EXPECT_TRUE(CheckCombineSameCoord(CKivCoord3DEx(1, 2, 3, 4), CKivCoord3DEx(1.001, 2, 3, 3.999)));
    EXPECT_FALSE(CheckCombineSameCoord(CKivCoord3DEx(1, 2, 3, 4), CKivCoord3DEx(1, 2, 3.0011, 4)));
}

TEST(CKivBlockCubeCombine, CuttingAListAlongALine)
{
    CKivBlockCubeArray list = ListOf({Box(0, 0, 2, 2), Box(5, 0, 6, 1), Box(5, 5, 6, 6)});
    // Mask 0 keeps everything, the cut block in pieces that stand in reverse order.
    CKivBlockCubeArray kept = list;
    // The line runs upwards, so its left side is x < 1. Only the first block is crossed, which
    // makes 2 pieces + 2 whole blocks.
    kept.CutBlock(nullptr, CKivCoord2D(1, -10), CKivCoord2D(1, 10), CKivBlockCube::DELETE_NONE, nullptr);
    // Divide gives the piece right of the line first; here it stands second.
    ASSERT_EQ(kept.Size(), 4);
    EXPECT_EQ(kept[0].XMax(), 1.0);
    EXPECT_EQ(kept[1].XMin(), 1.0);
    // Mask 1 removes what lies left of the line x = 3 upwards: the block wholly left and the left piece.
    CKivBlockCubeArray right = list;
    right.CutBlock(nullptr, CKivCoord2D(1, -10), CKivCoord2D(1, 10), CKivBlockCube::DELETE_LEFT, nullptr);
    ASSERT_EQ(right.Size(), 3);
    // The right half of the cut block has area 2, and the two blocks beyond the line add 1 each.
    EXPECT_DOUBLE_EQ(right.GetArea(), 4.0);
    CKivBlockCubeArray wholly = ListOf({Box(-3, 0, -2, 1)});
    wholly.CutBlock(nullptr, CKivCoord2D(0, -10), CKivCoord2D(0, 10), CKivBlockCube::DELETE_LEFT, nullptr);
    EXPECT_EQ(wholly.Size(), 0);
    wholly = ListOf({Box(-3, 0, -2, 1)});
    wholly.CutBlock(nullptr, CKivCoord2D(0, -10), CKivCoord2D(0, 10), CKivBlockCube::DELETE_NONE, nullptr);
    EXPECT_EQ(wholly.Size(), 1);

    // With an output list the parts on the mask's side move there.
    CKivBlockCubeArray moved = list;
    CKivBlockCubeArray out;
    moved.CutBlock(nullptr, CKivCoord2D(1, -10), CKivCoord2D(1, 10), CKivBlockCube::DELETE_LEFT, &out);
    ASSERT_EQ(out.Size(), 1);
    EXPECT_EQ(out[0].XMax(), 1.0);
    EXPECT_EQ(moved.Size(), 3);
    EXPECT_DOUBLE_EQ(moved.GetArea() + out.GetArea(), list.GetArea());
}

TEST(CKivBlockCubeCombine, DividingAListBySide)
{
    CKivBlockCubeArray list = ListOf({Box(0, 0, 2, 2), Box(5, 0, 6, 1), Box(-5, 5, -4, 6)});
    CKivBlockCubeArray left, right;
    // The two points only give the line its direction: the square is cut over its full height up
    // to y = 2. Each side gets half of it (2) and one whole unit block. The source list is left
    // alone.
    list.DivideBlock(nullptr, CKivCoord2D(1, 0), CKivCoord2D(1, 1), left, right);
    EXPECT_EQ(list.Size(), 3);
    ASSERT_EQ(left.Size(), 2);
    ASSERT_EQ(right.Size(), 2);
    EXPECT_DOUBLE_EQ(left.GetArea(), 3.0);
    EXPECT_DOUBLE_EQ(right.GetArea(), 3.0);

    // This overload works in the list itself and marks the two sides through the work value.
    list.DivideBlock(nullptr, CKivCoord2D(1, 0), CKivCoord2D(1, 1), 0x10, 0x20);
    ASSERT_EQ(list.Size(), 4);
    int lefts = 0, rights = 0;
    for (const CKivBlockCube& block : list) {
        lefts += block.GetWork() == 0x10 ? 1 : 0;
        rights += block.GetWork() == 0x20 ? 1 : 0;
    }
    EXPECT_EQ(lefts, 2);
    EXPECT_EQ(rights, 2);
}

TEST(CKivBlockCubeCombine, SubtractingOverlappingTouchingAndNestedBlocks)
{
    const CKivBlockCubeArray list = ListOf({Box(0, 0, 4, 4)});
    struct Case {
        CKivBlockCube cutter;
        double outsideArea;
        double insideArea;
    };
    // The areas on both sides add up to the 4 x 4 square. In the concave case the common part is 2
    // x 1 for y from 2 to 3 and 1 x 1 above it, so 3 are inside and 13 outside.
    const Case cases[] = {
        {Box(2, 2, 6, 6), 12.0, 4.0},                                   // overlapping
        {Box(4, 0, 6, 4), 16.0, 0.0},                                   // touching along an edge
        {Box(1, 1, 3, 3), 12.0, 4.0},                                   // nested inside
        {Box(-1, -1, 5, 5), 0.0, 16.0},                                 // covering
        {Box(10, 10, 11, 11), 16.0, 0.0},                               // apart
        {Prism({{2, 2}, {6, 2}, {6, 6}, {3, 6}, {3, 3}, {2, 3}}), 13.0, 3.0},  // concave
    };
    // Each case is copied because the array is const, so SubBlock gets a cutter it may change. The
    // list is copied as well, and the last check shows that it comes through unchanged.
    for (Case c : cases) {
        SCOPED_TRACE(c.outsideArea);
        CKivBlockCubeArray source = list;
        CKivBlockCubeArray inside;
        const CKivBlockCubeArray outside = source.SubBlock(nullptr, c.cutter, &inside);
        EXPECT_NEAR(outside.GetArea(), c.outsideArea, 1e-9);
        EXPECT_NEAR(inside.GetArea(), c.insideArea, 1e-9);
        EXPECT_NEAR(ListVolume(outside), c.outsideArea * 10.0, 1e-9);
        EXPECT_NEAR(ListVolume(outside) + ListVolume(inside), 160.0, 1e-9);
        EXPECT_TRUE(source == list);
    }
    // A hole: what is left of the square around a nested cutter does not cover the hole.
    CKivBlockCube hole = Box(1, 1, 3, 3);
    CKivBlockCubeArray source = list;
    const CKivBlockCubeArray ring = source.SubBlock(nullptr, hole, nullptr);
    EXPECT_FALSE(Covered(ring, 2, 2));
    EXPECT_TRUE(Covered(ring, 0.5, 2));
    EXPECT_TRUE(Covered(ring, 3.5, 3.5));
    CKivBlockCube empty;
    EXPECT_TRUE(source.SubBlock(nullptr, empty, nullptr) == list);
}

TEST(CKivBlockCubeCombine, UnionAndIntersectionVolumes)
{
    CKivBlockCubeArray a = ListOf({Box(0, 0, 4, 4)});
    CKivBlockCubeArray b = ListOf({Box(2, 2, 6, 6)});
    // The common 2 x 2 square counts once: 16 + 16 - 4 = 28. The call leaves a as it was, which
    // the later intersections rely on.
    const CKivBlockCubeArray both = a.AddBlock(nullptr, b);
    EXPECT_NEAR(both.GetArea(), 28.0, 1e-9);
    EXPECT_NEAR(ListVolume(both), 280.0, 1e-9);
    EXPECT_TRUE(Covered(both, 5, 5));
    EXPECT_TRUE(Covered(both, 1, 1));
    EXPECT_FALSE(Covered(both, 5, 1));

    CKivBlockCube cutter = Box(2, 2, 6, 6);
    const CKivBlockCubeArray common = a.AndBlock(nullptr, cutter);
    ASSERT_EQ(common.Size(), 1);
    // Accepts the exact square or another outline of the same area, so extra vertices on the sides
    // do not fail the test.
    EXPECT_TRUE(SameCycle(common[0], Points({{2, 2}, {4, 2}, {4, 4}, {2, 4}})) ||
                std::fabs(common[0].Menseki() - 4.0) < 1e-9);
    EXPECT_NEAR(ListVolume(common), 40.0, 1e-9);

    // Intersection with a nested block is that block; with blocks apart it is empty.
    CKivBlockCube nested = Box(1, 1, 2, 3);
    EXPECT_NEAR(a.AndBlock(nullptr, nested).GetArea(), 2.0, 1e-9);
    CKivBlockCube apart = Box(7, 7, 8, 8);
    EXPECT_EQ(a.AndBlock(nullptr, apart).Size(), 0);
    // Each cutter overlaps a corner of the square by 1 x 1, so 2 are common and 16 - 2 = 14 are
    // left.
    CKivBlockCubeArray cutters = ListOf({Box(-1, -1, 1, 1), Box(3, 3, 5, 5)});
    EXPECT_NEAR(a.AndBlock(nullptr, cutters).GetArea(), 2.0, 1e-9);
    EXPECT_NEAR(a.SubBlock(nullptr, cutters).GetArea(), 14.0, 1e-9);
}

TEST(CKivBlockCubeCombine, PartsAboveALimitingBlock)
{
    // A block of height 10, and a limit of height 6 over its right half.
    CKivBlockCube limit = Box(2, 0, 6, 4, 6.0);
    limit.SetWork(42);
    CKivBlockCube host;
    CKivBlockCubeArray removed = ListOf({Box(0, 0, 4, 4)});
    // The call works on the list passed in, so the host block can be empty. The right half stands
    // above the limit and goes whole, which leaves 8 of area and a volume of 80.
    ASSERT_TRUE(host.SubBlock(removed, limit));
    EXPECT_NEAR(removed.GetArea(), 8.0, 1e-9);
    EXPECT_NEAR(ListVolume(removed), 80.0, 1e-9);

    CKivBlockCubeArray lowered = ListOf({Box(0, 0, 4, 4)});
    // SubBlock2 puts the limit's height in place of the removed part: 80 on the left and 8 x 6 =
    // 48 on the right. Work value 42 shows that this part comes from the limiting block.
    ASSERT_TRUE(host.SubBlock2(lowered, limit));
    EXPECT_NEAR(lowered.GetArea(), 16.0, 1e-9);
    EXPECT_NEAR(ListVolume(lowered), 80.0 + 48.0, 1e-9);
    const bool limitTaken = std::any_of(lowered.begin(), lowered.end(), [](const CKivBlockCube& b) { return b.GetWork() == 42; });
    EXPECT_TRUE(limitTaken);

    // Everything inside lies below the limit: nothing changes and the block is not split.
    CKivBlockCubeArray low = ListOf({Box(0, 0, 4, 4, 5.0)});
    const CKivBlockCubeArray before = low;
    EXPECT_FALSE(host.SubBlock(low, limit));
    EXPECT_TRUE(low == before);
    CKivBlockCubeArray apart = ListOf({Box(10, 0, 11, 1)});
    EXPECT_FALSE(host.SubBlock2(apart, limit));
}

TEST(CKivBlockCubeCombine, SolidSubtractionOfOtherBlocks)
{
    CKivBlockCube tall = Box(0, 0, 4, 4, 10.0);
    CKivBlockCubeArray others = ListOf({tall, Box(2, 0, 6, 4, 6.0)});
    // The block is in the list it is cut by, and its own entry takes nothing away.
    const CKivBlockCubeArray cut = others[0].SolidSubBlock(others);
    EXPECT_NEAR(cut.GetArea(), 8.0, 1e-9);
    EXPECT_NEAR(ListVolume(cut), 80.0, 1e-9);
    const CKivBlockCubeArray lowered = others[0].SolidSubBlock2(others);
    EXPECT_NEAR(ListVolume(lowered), 128.0, 1e-9);

    // Sloped tops: the block is first cut where the two tops meet, and only the part above the other goes.
    CKivBlockCube ramp = Box(0, 0, 4, 1, 0.0);
    ramp.GetCoord(1).SetZH2(8.0);
    ramp.GetCoord(2).SetZH2(8.0);
    // The planes and the type are set again after the heights change, as the cut needs the sloped
    // top z = 2x.
    ramp.GetPlaneEquation(false);
    ramp.SetType();
    CKivBlockCubeArray pair = ListOf({ramp, Box(0, 0, 4, 1, 4.0)});
    const CKivBlockCubeArray under = pair[0].SolidSubBlock(pair);
    // The tops meet at x = 2, where 2x = 4. What is left of the ramp is the part from 0 to 2, with
    // volume 2 x 4 / 2 = 4.
    EXPECT_NEAR(ListVolume(under), 4.0, 1e-9);

    // Both blocks are cut by each other: the ramp keeps 4, and the flat block keeps its part from
    // x = 2 to 4, where the ramp is higher, with volume 2 x 4 = 8.
    CKivBlockCubeArray all = pair.SolidSubBlock(pair);
    EXPECT_NEAR(ListVolume(all), 4.0 + 8.0, 1e-9);
}

TEST(CKivBlockCubeCombine, SlopedLimitsThroughThreeAndFourPoints)
{
    CKivBlockCube block = Box(0, 0, 4, 4, 20.0);
    // The plane z = 10 + x through three points; a limit of 0 adds no horizontal cut.
    const std::vector<CKivCoord3D> three{{0, 0, 10}, {4, 0, 14}, {0, 4, 10}};
    std::vector<CKivBlockCube> result = block.CutSyasenSlope(nullptr, three, 0.0, 0.0, 0.0);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_NEAR(PrismVolume(result[0]), 4.0 * (4.0 * 10.0 + 8.0), 1e-9);
    EXPECT_TRUE(result[0].IsTopSlope());
    // With a limit the part above 12 goes: over x from 2 to 4 the top is cut down to 12.
    result = block.CutSyasenSlope(nullptr, three, 0.0, 11.0, 1.0);
    double volume = 0.0;
    for (const CKivBlockCube& b : result) {
        volume += PrismVolume(b);
        for (const CKivBlockCoord& v : b.Coords()) EXPECT_LE(v.ZH(), 12.0 + 1e-9);
    }
    EXPECT_NEAR(volume, 4.0 * (4.0 * 10.0 + 8.0) - 4.0 * 2.0, 1e-9);

    // Four points: a roof of two planes meeting along the diagonal from p0 to p3.
    const std::vector<CKivCoord3D> four{{0, 0, 10}, {4, 0, 10}, {0, 4, 14}, {4, 4, 10}};
    // Right of the diagonal the plane through p0, p1 and p3 is flat at 10; left of it the one
    // through p0, p2 and p3 is z = 10 + y - x, which gives 14 at (0, 4). Both give 10 on the
    // diagonal, so the pieces meet there. The first number, -1.0, becomes the bottom of the
    // pieces.
    result = block.CutSyasenSlope(nullptr, four, -1.0, 0.0, 0.0);
    ASSERT_EQ(result.size(), 2u);
    for (const CKivBlockCube& b : result) {
        for (const CKivBlockCoord& v : b.Coords()) {
            EXPECT_EQ(v.ZL(), -1.0);
            const bool right = v.X() - v.Y() > 1e-9;
            EXPECT_NEAR(v.ZH(), right ? 10.0 : 10.0 + v.Y() - v.X(), 1e-9) << v.X() << "," << v.Y();
        }
    }
    // Away from the diagonal the block is cut whole.
    result = Box(5, 0, 6, 1, 20.0).CutSyasenSlope(nullptr, four, 0.0, 0.0, 0.0);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_NEAR(result[0].ZH(), 10.0, 1e-9);
}

} // namespace
