/*
 * Tests cutting a block, an outline in plan whose vertices have a top and a bottom height, into
 * smaller blocks. Divide cuts along a line in plan and fills a vector owned by the caller; cuts at
 * a height or a plane are checked by where a face meets it and by the volumes of the parts. The
 * CutBlock overload that takes no height splits a concave outline until its pieces are convex.
 * Expected results depend on the order of vertices and pieces, with outlines counterclockwise
 * unless a test says otherwise. Where a test slopes a face, it refreshes the planes or the flags
 * before cutting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "BlockTestSupport.h"
#include "CKivBlockCube.h"
#include "CPrfPlanParam.h"

namespace {

using namespace block_test;

// Area 3, counterclockwise, with its one reflex vertex (1, 1) at index 3. Tests address that
// vertex by index, so reordering the corners breaks them.
CKivBlockCube LShape()
{
    return Prism({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
}

CKivBlockCube Square()
{
    return Box(0, 0, 2, 2);
}

// Comparing this sum with the area of the uncut block shows a lost or doubled part, though not a
// gap and an overlap of equal size.
double PiecesArea(const std::vector<CKivBlockCube>& pieces)
{
    double area = 0.0;
    for (const CKivBlockCube& piece : pieces) area += piece.Menseki();
    return area;
}

// The cut is the line y = 1 in the direction of +x. It runs along the edge from (2, 1) to (1, 1)
// and meets the left edge at (0, 1).
TEST(CKivBlockCubeDivide, LShapedBlockAlongItsNotch)
{
    CKivBlockCube block = LShape();
    // Marks the notch vertex, so that the checks below can tell a vertex carried over from one
    // made by the cut.
    block.GetCoord(3).wall.table.lastValue = 33;
    std::vector<CKivBlockCube> pieces;
    ASSERT_TRUE(block.Divide(nullptr, CKivCoord2D(1, 1), CKivCoord2D(2, 1), pieces, CKivBlockCube::DELETE_NONE));
    ASSERT_EQ(pieces.size(), 2u);
    // The part to the right of the line's direction comes first, here the lower 2 by 1 strip. It
    // keeps (1, 1), although that vertex now lies on the straight run from (2, 1) to (0, 1).
    EXPECT_EQ(PlanOf(pieces[0]), Points({{0, 1}, {0, 0}, {2, 0}, {2, 1}, {1, 1}}));
    EXPECT_EQ(pieces[0].Menseki(), 2.0);
    EXPECT_EQ(PlanOf(pieces[1]), Points({{1, 1}, {1, 2}, {0, 2}, {0, 1}}));
    EXPECT_EQ(pieces[1].Menseki(), 1.0);
    // (1, 1) is the block's own vertex in both pieces, wall face and all; (0, 1) is new.
    EXPECT_EQ(pieces[0].GetCoord(4).wall.table.lastValue, 33);
    EXPECT_EQ(pieces[1].GetCoord(0).wall.table.lastValue, 33);
    EXPECT_TRUE(pieces[0].GetCoord(0).wall == CHikageWall());
    // Removing the collinear vertex is the caller's.
    EXPECT_TRUE(pieces[0].DeleteOnLine());
    EXPECT_EQ(PlanOf(pieces[0]), Points({{0, 1}, {0, 0}, {2, 0}, {2, 1}}));
}

TEST(CKivBlockCubeDivide, ConvexBlockThroughItsMiddle)
{
    CKivBlockCube block = Square();
    std::vector<CKivBlockCube> pieces;
    // The two points only fix the line and its direction. They end at x = 1, yet the cut runs on
    // to the far edge at (2, 1).
    ASSERT_TRUE(block.Divide(nullptr, CKivCoord2D(0, 1), CKivCoord2D(1, 1), pieces, CKivBlockCube::DELETE_NONE));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(PlanOf(pieces[0]), Points({{0, 1}, {0, 0}, {2, 0}, {2, 1}}));
    EXPECT_EQ(PlanOf(pieces[1]), Points({{2, 1}, {2, 2}, {0, 2}, {0, 1}}));
    for (const CKivBlockCube& piece : pieces) {
        EXPECT_EQ(piece.Menseki(), 2.0);
        EXPECT_EQ(piece.XMax(), 2.0);
        for (const CKivBlockCoord& v : piece.Coords()) {
            EXPECT_EQ(v.ZH(), 10.0);
            EXPECT_EQ(v.ZL(), 0.0);
            EXPECT_EQ(v.flrL, 0);
            EXPECT_EQ(v.offL, 0.0);
        }
    }
    // The pieces carry the block's planes and numbers.
    EXPECT_EQ(pieces[1].PlaneD(false), block.PlaneD(false));
}

TEST(CKivBlockCubeDivide, MasksDropSides)
{
    struct Case {
        CKivBlockCube::DELETEMASK mask;
        std::size_t count;
        double y;
    };
    // The line runs in +x, so its left is y above 1. DELETE_LEFT keeps y from 0 to 1 and
    // DELETE_RIGHT keeps y from 1 to 2.
    const Case cases[] = {{CKivBlockCube::DELETE_LEFT, 1, 0.0}, {CKivBlockCube::DELETE_RIGHT, 1, 2.0}};
    for (const Case& c : cases) {
        CKivBlockCube block = Square();
        std::vector<CKivBlockCube> pieces;
        ASSERT_TRUE(block.Divide(nullptr, CKivCoord2D(0, 1), CKivCoord2D(1, 1), pieces, c.mask));
        ASSERT_EQ(pieces.size(), c.count);
        EXPECT_EQ(pieces[0].Menseki(), 2.0);
        // The expected y is the outer edge of the half that must remain. The wrong half would
        // offer 1 and 2 against 0, or 0 and 1 against 2, and match neither way.
        EXPECT_TRUE(pieces[0].YMin() == c.y || pieces[0].YMax() == c.y);
    }
    CKivBlockCube block = Square();
    std::vector<CKivBlockCube> none;
    // The value 3 drops both sides. The result is still true, so a caller cannot take true to mean
    // that the vector holds a piece.
    EXPECT_TRUE(block.Divide(nullptr, CKivCoord2D(0, 1), CKivCoord2D(1, 1), none,
                             static_cast<CKivBlockCube::DELETEMASK>(3)));
    EXPECT_TRUE(none.empty());
}

TEST(CKivBlockCubeDivide, LinesThatDoNotCut)
{
    CKivBlockCube block = Square();
    // This old entry shows that a refused cut leaves the caller's vector as it was.
    std::vector<CKivBlockCube> pieces(1, Box(7, 7, 8, 8));
    EXPECT_FALSE(block.Divide(nullptr, CKivCoord2D(0, 5), CKivCoord2D(1, 5), pieces, CKivBlockCube::DELETE_NONE));
    // This is the line x + y = 4, which touches the square at the corner (2, 2) alone. Contact at
    // one point does not count as a cut.
    EXPECT_FALSE(block.Divide(nullptr, CKivCoord2D(4, 0), CKivCoord2D(0, 4), pieces, CKivBlockCube::DELETE_NONE));
    EXPECT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].XMin(), 7.0);

    // Along an edge: the block whole, unless the mask drops its side.
    std::vector<CKivBlockCube> whole;
    // The line is the bottom edge, so the whole square lies to its left. That is why DELETE_LEFT
    // below removes all of it and still gives true.
    ASSERT_TRUE(block.Divide(nullptr, CKivCoord2D(0, 0), CKivCoord2D(1, 0), whole, CKivBlockCube::DELETE_NONE));
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(whole[0] == block);
    std::vector<CKivBlockCube> dropped;
    EXPECT_TRUE(block.Divide(nullptr, CKivCoord2D(0, 0), CKivCoord2D(1, 0), dropped, CKivBlockCube::DELETE_LEFT));
    EXPECT_TRUE(dropped.empty());

    // A block without area is not divided.
    CKivBlockCube flat = Prism({{0, 0}, {1, 0}, {2, 0}});
    // The line x = 0.5 does cross the outline, so it is the missing area that makes the call fail.
    EXPECT_FALSE(flat.Divide(nullptr, CKivCoord2D(0.5, -1), CKivCoord2D(0.5, 1), pieces, CKivBlockCube::DELETE_NONE));
}

TEST(CKivBlockCubeDivide, UShapeCrossedFourTimes)
{
    // The block covers 3 by 3 less a gap of 1 by 2, which is 7. The line y = 2 meets its outline
    // at x = 0, 1, 2 and 3.
    CKivBlockCube block = Prism({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    std::vector<CKivBlockCube> pieces;
    ASSERT_TRUE(block.Divide(nullptr, CKivCoord2D(0, 2), CKivCoord2D(1, 2), pieces, CKivBlockCube::DELETE_NONE));
    ASSERT_EQ(pieces.size(), 3u);
    // Below the line the arms stay joined by the base: 3 + 1 + 1 = 5. Above it they are separate
    // pieces of area 1, the right arm first.
    EXPECT_EQ(PlanOf(pieces[0]), Points({{2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {3, 0}, {3, 2}}));
    EXPECT_DOUBLE_EQ(pieces[0].Menseki(), 5.0);
    EXPECT_EQ(PlanOf(pieces[1]), Points({{3, 2}, {3, 3}, {2, 3}, {2, 2}}));
    EXPECT_EQ(PlanOf(pieces[2]), Points({{1, 2}, {1, 3}, {0, 3}, {0, 2}}));
    EXPECT_DOUBLE_EQ(PiecesArea(pieces), 7.0);
}

TEST(CKivBlockCubeDivide, VertexOnTheLineBelongsToBothPieces)
{
    // The line passes through the existing vertices (0, 1) and (2, 1), so no vertex is made and
    // both triangles share those two.
    CKivBlockCube diamond = Prism({{1, 0}, {2, 1}, {1, 2}, {0, 1}});
    std::vector<CKivBlockCube> pieces;
    ASSERT_TRUE(diamond.Divide(nullptr, CKivCoord2D(-5, 1), CKivCoord2D(5, 1), pieces, CKivBlockCube::DELETE_NONE));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(PlanOf(pieces[0]), Points({{0, 1}, {1, 0}, {2, 1}}));
    EXPECT_EQ(PlanOf(pieces[1]), Points({{2, 1}, {1, 2}, {0, 1}}));
}

TEST(CKivBlockCubeDivide, NewVerticesInterpolateHeightsWithFloors)
{
    // A raised block whose top rises from 10 at x = 0 to 14 at x = 4 and whose bottom from 2 to 6.
    CKivBlockCube block = Box(0, 0, 4, 1, 10.0, 2.0);
    for (int k : {1, 2}) {
        block.GetCoord(k).SetZH2(14.0);
        block.GetCoord(k).SetZL2(6.0);
    }
    // The heights were set straight on the vertices, so the flags have to be derived from them
    // now. The bottom starts at 2, which makes the block a raised one.
    block.SetType();
    ASSERT_TRUE(block.IsTyuku());
    const CPrfPlanParam profiles = StoreyProfiles(0, 5, 3.0);
    std::vector<CKivBlockCube> pieces;
    // The line x = 1 meets the long edges a quarter of the way from x = 0, so the top there is 10
    // + 4 / 4 = 11 and the bottom 2 + 4 / 4 = 3.
    ASSERT_TRUE(block.Divide(&profiles, CKivCoord2D(1, -5), CKivCoord2D(1, 5), pieces, CKivBlockCube::DELETE_NONE));
    ASSERT_EQ(pieces.size(), 2u);
    for (const CKivBlockCube& piece : pieces) {
        for (const CKivBlockCoord& v : piece.Coords()) {
            EXPECT_DOUBLE_EQ(v.ZH(), 10.0 + v.X()) << v.X() << "," << v.Y();
            EXPECT_DOUBLE_EQ(v.ZL(), 2.0 + v.X());
        }
    }
    // The new vertex at (1, 0): top 11 is floor 3 (level 9) plus 2, bottom 3 is floor 1 (level 3) plus 0.
    const CKivBlockCoord& made = pieces[0].GetCoord(0);
    ASSERT_EQ(made.Plan(), CKivCoord2D(1, 0));
    EXPECT_EQ(made.flrH, 3);
    EXPECT_DOUBLE_EQ(made.offH, 2.0);
    EXPECT_EQ(made.flrL, 1);
    EXPECT_DOUBLE_EQ(made.offL, 0.0);
    // Without profiles a new height is its own offset.
    std::vector<CKivBlockCube> plain;
    ASSERT_TRUE(block.Divide(nullptr, CKivCoord2D(1, -5), CKivCoord2D(1, 5), plain, CKivBlockCube::DELETE_NONE));
    EXPECT_EQ(plain[0].GetCoord(0).flrH, 0);
    EXPECT_DOUBLE_EQ(plain[0].GetCoord(0).offH, 11.0);
}

TEST(CKivBlockCubeDivide, PositionHelpers)
{
    std::vector<double> positions;
    // The list stays in rising order and takes no value twice, so these five calls leave three
    // positions.
    for (double u : {2.0, -1.0, 2.0, 0.5, -1.0}) CKivBlockCube::DivideAddXpos(positions, u);
    EXPECT_EQ(positions, (std::vector<double>{-1.0, 0.5, 2.0}));
    CKivBlockCoordArray vertices;
    vertices.emplace_back(1.0, 0.5, 0, 0);
    vertices.emplace_back(2.0, 0.0, 0, 0);
    vertices.emplace_back(1.0, 0.0, 0, 0);
    // A match needs y = 0 as well as the given x. Vertex 0 has the x but a y of 0.5, so the answer
    // is vertex 2; without a match it is -1.
    EXPECT_EQ(CKivBlockCube::DividSearch(vertices, 1.0), 2);
    EXPECT_EQ(CKivBlockCube::DividSearch(vertices, 1.5), -1);
}

TEST(CKivBlockCubeDivide, SideOfALine)
{
    CKivBlockCube block = Square();
    // The answer is 1 for a block to the left of the line's direction, 2 to the right, 3 when the
    // line passes through it and 0 for a block without vertices.
    EXPECT_EQ(block.WhitchSide(CKivCoord2D(3, 0), CKivCoord2D(3, 1)), 1);
    EXPECT_EQ(block.WhitchSide(CKivCoord2D(3, 1), CKivCoord2D(3, 0)), 2);
    EXPECT_EQ(block.WhitchSide(CKivCoord2D(1, 0), CKivCoord2D(1, 1)), 3);
    // The edge x = 2 is only 0.00001 from the line, and the block still counts as lying on one
    // side.
    EXPECT_EQ(block.WhitchSide(CKivCoord2D(2.00001, 0), CKivCoord2D(2.00001, 1)), 1);
    EXPECT_EQ(CKivBlockCube().WhitchSide(CKivCoord2D(0, 0), CKivCoord2D(1, 0)), 0);
}

TEST(CKivBlockCubeDivide, AlongTheMeetingOfTwoTops)
{
    // Tops z = x and z = 4 - x meet over x = 2.
    CKivBlockCube rising = Box(0, 0, 4, 1, 0.0, 0.0);
    rising.GetCoord(1).SetZH2(4.0);
    rising.GetCoord(2).SetZH2(4.0);
    // Works out the top plane from the changed vertices; false selects the top face and true the
    // bottom.
    rising.GetPlaneEquation(false);
    CKivBlockCube falling = Box(0, 0, 4, 1, 4.0, 0.0);
    falling.GetCoord(1).SetZH2(0.0);
    falling.GetCoord(2).SetZH2(0.0);
    falling.GetPlaneEquation(false);
    std::vector<CKivBlockCube> pieces;
    // Setting x = 4 - x gives x = 2, so the 4 by 1 plan falls into two parts of area 2.
    ASSERT_TRUE(rising.CutCrossLine(nullptr, falling, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(pieces[0].Menseki(), 2.0);
    EXPECT_DOUBLE_EQ(pieces[1].Menseki(), 2.0);
    // A top coincides with itself everywhere, which gives no meeting line to cut along.
    EXPECT_FALSE(rising.CutCrossLine(nullptr, rising, pieces));
}

// A block 0..4 by 0..1 whose top rises from 10 at x = 0 to 14 at x = 4, on the ground.
CKivBlockCube Ramp()
{
    CKivBlockCube block = Box(0, 0, 4, 1, 10.0, 0.0);
    block.GetCoord(1).SetZH2(14.0);
    block.GetCoord(2).SetZH2(14.0);
    // The plane and the flags are derived from the vertex heights, so both calls have to come
    // after the last SetZH2.
    block.GetPlaneEquation(false);
    block.SetType();
    return block;
}

TEST(CKivBlockCubeCut, SlopedTopAtAHeight)
{
    CKivBlockCube block = Ramp();
    std::vector<CKivBlockCube> pieces;
    // The top 10 + x reaches 12 at x = 2, and the plan is split there.
    block.CutTopSlope(nullptr, 12.0, pieces, false, false);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(PiecesArea(pieces), 4.0);
    // The first flag drops the part whose top is above the height, the second the part below. The
    // vector still held two pieces, so a size of 1 shows that it is refilled and not added to.
    block.CutTopSlope(nullptr, 12.0, pieces, true, false);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(pieces[0].XMax(), 2.0);
    block.CutTopSlope(nullptr, 12.0, pieces, false, true);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(pieces[0].XMin(), 2.0);

    // A horizontal top does not meet the height: a copy of the block.
    CKivBlockCube flat = Square();
    flat.CutTopSlope(nullptr, 5.0, pieces, false, false);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0] == flat);
}

TEST(CKivBlockCubeCut, SlopedBottomAtAHeight)
{
    CKivBlockCube block = Box(0, 0, 4, 1, 20.0, 1.0);
    block.GetCoord(1).SetZL2(5.0);
    block.GetCoord(2).SetZL2(5.0);
    block.GetPlaneEquation(true);
    block.SetType();
    std::vector<CKivBlockCube> pieces;
    // The bottom 1 + x reaches 3 at x = 2. Dropping the part above keeps x from 0 to 2.
    block.CutBotSlope(nullptr, 3.0, pieces, true, false);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(pieces[0].XMax(), 2.0);
    // Wholly below the height: only the drop-below flag removes it.
    block.CutBotSlope(nullptr, 30.0, pieces, true, false);
    EXPECT_EQ(pieces.size(), 1u);
    block.CutBotSlope(nullptr, 30.0, pieces, false, true);
    EXPECT_TRUE(pieces.empty());
    block.CutBotSlope(nullptr, 3.0, pieces, true, true);
    EXPECT_TRUE(pieces.empty());
}

TEST(CKivBlockCubeCut, HorizontalPlane)
{
    CKivBlockCube block = Square();
    // This overload returns the parts, the upper one first.
    std::vector<CKivBlockCube> parts = block.CutBlock(nullptr, 4.0, false, false);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].ZL(), 4.0);
    EXPECT_EQ(parts[0].ZH(), 10.0);
    // The upper part no longer stands on the ground, so it has become a raised block.
    EXPECT_TRUE(parts[0].IsTyuku());
    EXPECT_EQ(parts[1].ZL(), 0.0);
    EXPECT_EQ(parts[1].ZH(), 4.0);
    // This height is read from the bottom plane, so the plane must have moved along with the
    // vertices.
    EXPECT_DOUBLE_EQ(parts[0].Check_CalcZL(CKivCoord2D(1, 1)), 4.0);

    parts = block.CutBlock(nullptr, 4.0, true, false);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].ZH(), 4.0);
    // The flags come before the height here but after it in CutBlock. Dropping the lower part
    // leaves 4 to 10.
    parts = block.GetCutHorzPlane(nullptr, false, true, 4.0);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].ZL(), 4.0);
    for (double z : {12.0, -1.0}) {
        parts = block.CutBlock(nullptr, z, false, false);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_TRUE(parts[0] == block);
    }
}

TEST(CKivBlockCubeCut, HorizontalPlaneThroughASlopedTopKeepsTheVolume)
{
    CKivBlockCube block = Ramp();
    const double volume = PrismVolume(block);
    EXPECT_DOUBLE_EQ(volume, 48.0);
    // The top meets 12 at x = 2. The low half holds 2 * 11 = 22, the high half 2 * 12 = 24 up to
    // the cut and 2 above it, which makes 48 in three parts.
    const std::vector<CKivBlockCube> parts = block.CutBlock(nullptr, 12.0, false, false);
    ASSERT_EQ(parts.size(), 3u);
    double above = 0.0, total = 0.0;
    for (const CKivBlockCube& part : parts) {
        total += PrismVolume(part);
        if (part.ZL() >= 12.0) above += PrismVolume(part);
    }
    EXPECT_NEAR(total, volume, 1e-9);
    // Above 12 the top rises from 0 to 2 over x from 2 to 4.
    EXPECT_NEAR(above, 2.0, 1e-9);
    const std::vector<CKivBlockCube> below = block.CutBlock(nullptr, 12.0, true, false);
    double belowVolume = 0.0;
    for (const CKivBlockCube& part : below) belowVolume += PrismVolume(part);
    EXPECT_NEAR(belowVolume, 46.0, 1e-9);
}

TEST(CKivBlockCubeCut, HorizontalPlaneByTheOtherTests)
{
    CKivBlockCube block = Box(0, 0, 2, 2, 10.0, 2.0);
    block.SetType();
    // The flags are integers here, and 0 keeps both parts. The lower one starts at the block's own
    // bottom, 2.
    std::vector<CKivBlockCube> parts = block.CutPlaneBlock(nullptr, 4.0, 0, 0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].ZL(), 4.0);
    EXPECT_EQ(parts[1].ZH(), 4.0);
    EXPECT_EQ(parts[1].ZL(), 2.0);
    // Wholly above the height: the upper part is the block; no lower part.
    parts = block.CutPlaneBlock(nullptr, 1.0, 0, 0);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0] == block);
    // Wholly below: the lower part is the block.
    parts = block.CutPlaneBlock(nullptr, 11.0, 0, 0);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0] == block);
    EXPECT_TRUE(block.CutPlaneBlock(nullptr, 4.0, 1, 1).empty());
}

TEST(CKivBlockCubeCut, ArbitraryPlaneKeepsOneSide)
{
    // The plane z = 2 + x (a = 1, b = 0, c = -1, d = 2) passes between the top and the bottom.
    CKivBlockCube block = Box(0, 0, 4, 1, 10.0, 0.0);
    std::vector<CKivBlockCube> below;
    // Solving x - z + 2 = 0 for z gives the plane. With true the part under it stays: a mean
    // height of 4 over an area of 4 is 16 of the block's 40, and false keeps the other 24.
    block.CutByPlane1(nullptr, 1, 0, -1, 2, true, below);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_NEAR(PrismVolume(below[0]), 16.0, 1e-9);
    std::vector<CKivBlockCube> above;
    block.CutByPlane1(nullptr, 1, 0, -1, 2, false, above);
    ASSERT_EQ(above.size(), 1u);
    EXPECT_NEAR(PrismVolume(above[0]), 24.0, 1e-9);

    // The plane z = 8 + x meets the top over x = 2: below it lie 18 under the plane and 20 whole.
    std::vector<CKivBlockCube> split;
    // One piece cannot hold the result, because its top would bend at x = 2: it follows the plane
    // from 8 to 10 and then stays level at 10.
    block.CutByPlane1(nullptr, 1, 0, -1, 8, true, split);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_NEAR(PrismVolume(split[0]) + PrismVolume(split[1]), 38.0, 1e-9);
    std::vector<CKivBlockCube> cut;
    block.CutByPlane2(nullptr, 1, 0, -1, 8, true, cut);
    EXPECT_EQ(cut.size(), 2u);
    // Removes the pieces of the call before, so that the emptiness checked next belongs to the
    // next call alone.
    cut.clear();
    block.CutByPlane2(nullptr, 1, 0, -1, 8, false, cut);
    EXPECT_TRUE(cut.empty());
}

TEST(CKivBlockCubeConvex, LShapeIntoConvexPieces)
{
    CKivBlockCube block = LShape();
    // IsOukata lists the indices of the reflex vertices, so an empty list means a convex outline.
    EXPECT_EQ(block.IsOukata(), (std::vector<int>{3}));
    // Vertices 0, 1 and 5 are equally far from (1, 1), at the square root of 2, and come in index
    // order. The neighbours 2 and 4 are not offered as partners.
    EXPECT_EQ(block.CutBlockSearchNearistPoint(nullptr, 3), (std::vector<int>{0, 1, 5}));
    std::vector<CKivBlockCube> pieces;
    ASSERT_TRUE(block.CutBlock(nullptr, pieces, 0));
    ASSERT_EQ(pieces.size(), 2u);
    double area = 0.0;
    for (CKivBlockCube& piece : pieces) {
        EXPECT_TRUE(piece.IsOukata().empty());
        area += piece.CalcArea();
    }
    EXPECT_DOUBLE_EQ(area, 3.0);
    // The cut joins the notch to vertex 0, the first partner listed. Both ends appear in both
    // pieces, which have area 1.5 each.
    EXPECT_EQ(PlanOf(pieces[0]), Points({{1, 1}, {1, 2}, {0, 2}, {0, 0}}));
    EXPECT_EQ(PlanOf(pieces[1]), Points({{0, 0}, {2, 0}, {2, 1}, {1, 1}}));
}

TEST(CKivBlockCubeConvex, ConvexAndDegenerateBlocks)
{
    CKivBlockCube square = Square();
    std::vector<CKivBlockCube> pieces;
    ASSERT_TRUE(square.CutBlock(nullptr, pieces, 0));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0] == square);
    CKivBlockCube two = Prism({{0, 0}, {1, 0}});
    pieces.clear();
    EXPECT_FALSE(two.CutBlock(nullptr, pieces, 0));
    EXPECT_TRUE(pieces.empty());
    // A clockwise outline has reflex vertices only and no usable partner.
    CKivBlockCube clockwise;
    // Appending the corners one by one keeps them clockwise, since SetMinMax, which would turn the
    // outline, is not called here.
    for (const Corner& c : {Corner{0, 0}, Corner{0, 1}, Corner{1, 1}, Corner{1, 0}}) clockwise.Append(CKivBlockCoord(c.x, c.y, 1, 0));
    EXPECT_FALSE(clockwise.CutBlock(nullptr, pieces, 0));
    EXPECT_TRUE(pieces.empty());
}

TEST(CKivBlockCubeConvex, CombShapeIntoConvexPieces)
{
    // A 5 by 1 base with three 1 by 1 teeth, area 8. The four inner corners at the foot of the
    // gaps are reflex.
    CKivBlockCube comb = Prism({{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    std::vector<CKivBlockCube> pieces;
    ASSERT_TRUE(comb.CutBlock(nullptr, pieces, 0));
    double area = 0.0;
    for (CKivBlockCube& piece : pieces) {
        // The number of pieces is left open. What is fixed is that they are convex, do not cross
        // themselves and add up to the whole area.
        EXPECT_TRUE(piece.IsOukata().empty());
        EXPECT_TRUE(piece.CheckCross2());
        area += piece.CalcArea();
    }
    EXPECT_DOUBLE_EQ(area, comb.Menseki());
}

TEST(CKivBlockCubeConvex, CrossingTests)
{
    const CKivCoord2D a(0, 0), b(10, 0);
    const auto crossed = [&](Corner p, Corner q) {
        return CKivBlockCube::IsLineCrossed2(a, b, CKivCoord2D(p.x, p.y), CKivCoord2D(q.x, q.y));
    };
    EXPECT_TRUE(crossed({5, -1}, {5, 1}));
    // Touching the segment from one side counts; ending on its line at an end of a-b does not.
    EXPECT_TRUE(crossed({5, 0}, {5, 1}));
    EXPECT_FALSE(crossed({0, 0}, {0, 1}));
    // An overlap along a-b counts as a crossing. The next two segments stay above it, the second
    // stopping at y = 0.5.
    EXPECT_TRUE(crossed({2, 0}, {3, 0}));
    EXPECT_FALSE(crossed({5, 1}, {6, 2}));
    EXPECT_FALSE(crossed({5, 1}, {5, 0.5}));
    EXPECT_TRUE(CKivBlockCube::IsLineCrossed2(CKivCoord2D(0, 0), CKivCoord2D(1, 0), CKivCoord2D(0.5, -10),
                                              CKivCoord2D(0.5, 10)));
    // True means that the outline does not cross itself. Here the diagonals meet at (1, 1); in the
    // next outline the second edge doubles back over the first.
    EXPECT_FALSE(Prism({{0, 0}, {2, 2}, {2, 0}, {0, 2}}).CheckCross2());
    EXPECT_FALSE(Prism({{0, 0}, {2, 0}, {1, 0}, {1, 1}}).CheckCross2());
    EXPECT_TRUE(CKivBlockCube().CheckCross2());
}

TEST(CKivBlockCubeConvex, RayFromAReflexVertex)
{
    const CKivBlockCube block = LShape();
    CKivBlockCoord point;
    // The ray from the notch meets the outline at (0, 0), first found on the edge from vertex 0 to vertex 1.
    EXPECT_EQ(block.CutBlockSearchNextPoint(nullptr, 3, point), 1);
    EXPECT_NEAR(point.X(), 0.0, 1e-12);
    EXPECT_NEAR(point.Y(), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(point.ZH(), 10.0);
    const CKivBlockCube square = Square();
    // Vertex 0 of the square is convex, and the answer for it is -1 instead of an edge.
    EXPECT_EQ(square.CutBlockSearchNextPoint(nullptr, 0, point), -1);
}

TEST(CKivBlockCubeConvex, CrossPointOfTwoLines)
{
    double x = 0, y = 0;
    ASSERT_TRUE(CKivBlockCube::CalCrossPoint(0, 0, 4, 4, 0, 4, 4, 0, &x, &y));
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 2.0);
    // The lines run on past the points given: they meet at (3, 1), while the first pair ends at x
    // = 1. A null pointer is accepted for a coordinate that is not wanted.
    EXPECT_TRUE(CKivBlockCube::CalCrossPoint(0, 1, 1, 1, 3, 0, 3, 5, &x, nullptr));
    EXPECT_DOUBLE_EQ(x, 3.0);
    // Both lines have slope 1, and parallel lines give false.
    EXPECT_FALSE(CKivBlockCube::CalCrossPoint(0, 0, 1, 1, 0, 1, 1, 2, &x, &y));
}

} // namespace
