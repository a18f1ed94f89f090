#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "BlockTestSupport.h"
#include "CSphereRatioBlock.h"
#include "KivFakeProgress.h"
#include "KivTempFolder.h"
#include "SkyTestPoints.h"

namespace {

using block_test::Box;
using sky_test::At;
using sky_test::Rad;
constexpr double kPi = 3.141592653589793;

double PlanArea(const CKivBlockCubeArray& list)
{
    double area = 0.0;
    for (const CKivBlockCube& b : list) area += std::fabs(b.CalcArea());
    return area;
}

TEST(CSphereRatioBlockCalc, DivideBlockCutsSectorsAroundTheCheckPoint)
{
    CKivBlockCubeArray blocks;
    blocks.AddBlock(Box(5, -20, 25, 20, 10));
    blocks.AddBlock(Box(-30, -30, -10, -5, 10));
    const CKivCoord3D p(0, 0, 0);
    const std::vector<CKivBlockCubeArray> halves = CSphereRatioBlock::DivideBlock(blocks, &p, 0.0, 0);
    ASSERT_EQ(halves.size(), 2U);
    // The second list first: the half to the right of the direction 0, then the one to its left.
    for (const CKivBlockCube& b : halves[0]) EXPECT_LE(b.YMax(), 1e-9);
    for (const CKivBlockCube& b : halves[1]) EXPECT_GE(b.YMin(), -1e-9);
    const std::vector<CKivBlockCubeArray> sectors = CSphereRatioBlock::DivideBlock(blocks, &p, 0.0, 30);
    ASSERT_EQ(sectors.size(), 12U);
    EXPECT_EQ(CSphereRatioBlock::DivideBlock(blocks, &p, 0.3, 10).size(), 36U);
    EXPECT_EQ(CSphereRatioBlock::DivideBlock(blocks, &p, 0.3, 180).size(), 2U);
    // The sectors cover the blocks once.
    double total = 0.0;
    for (const CKivBlockCubeArray& s : sectors) total += PlanArea(s);
    EXPECT_NEAR(total, PlanArea(blocks), 1e-9);
    // Counter-clockwise from the direction 180 degrees: every piece of sector k lies within its wedge.
    for (std::size_t k = 0; k < sectors.size(); ++k) {
        const double from = 180.0 + 30.0 * static_cast<double>(k);
        for (const CKivBlockCube& b : sectors[k]) {
            for (const CKivBlockCoord& v : b.Coords()) {
                double deg = std::atan2(v.Y(), v.X()) * 180.0 / kPi;
                while (deg < from - 1e-6) deg += 360.0;
                EXPECT_LE(deg, from + 30.0 + 1e-6) << k;
            }
        }
    }
    // The caller's blocks keep their wall faces and vertices.
    EXPECT_EQ(blocks.Size(), 2);
}

TEST(CSphereRatioBlockCalc, AreasAndRatioFormulas)
{
    EXPECT_NEAR(CSphereRatioBlock::CalcBowShapeArea(kPi), kPi / 2, 1e-15);
    EXPECT_EQ(CSphereRatioBlock::CalcBowShapeArea(0.0), 0.0);

    CSphereRatioBlock block;
    CSphereRatioBlockParam polygon = sky_test::Polygon({{0, 0}, {30, 0}, {30, 20}, {0, 20}});
    polygon.bows.emplace_back(Rad(0), Rad(30), 9.0);
    polygon.bows.emplace_back(Rad(10), Rad(10), 9.0);
    block.blocks.push_back(polygon);
    block.CalcBlockArea();
    EXPECT_DOUBLE_EQ(block.blocks[0].area, polygon.CalcArea());
    EXPECT_DOUBLE_EQ(block.blocks[0].bows[0].area, CSphereRatioBlock::CalcBowShapeArea(Rad(30)));
    EXPECT_EQ(block.blocks[0].bows[1].area, 0.0);

    // The polygon measure: one minus the bows and the polygons' shares.
    block.CalcRatio(false, -1);
    EXPECT_DOUBLE_EQ(block.ratio, 1.0 - (CSphereRatioBlock::CalcBowShapeArea(Rad(30)) / kPi + polygon.CalcArea()));

    // The triangle measure: bows 0.1 and triangles 0.2 give 1 - 0.3 / pi.
    CSphereRatioBlock tri;
    CSphereRatioBlockParam p;
    p.points = sky_test::Points({{0, 0}, {90, 0}, {45, 60}});
    p.bows.emplace_back(0.0, 1.0, 0.0);
    CSphereTriangleData t;
    t.vertex[0] = CKivCoord2D(0, 0);
    t.vertex[1] = CKivCoord2D(0.4, 0);
    t.vertex[2] = CKivCoord2D(0, 1.0);
    t.SetTriangleParam();
    p.triangles.push_back(t);
    tri.blocks.push_back(p);
    tri.CalcRatio(true, -1);
    const double bow = CSphereRatioBlock::CalcBowShapeArea(1.0);
    EXPECT_NEAR(tri.ratio, 1.0 - (bow / kPi + 0.2 / kPi), 1e-15);
    // The fan-shape measure: the bows and triangles are the free sky inside the fans.
    tri.funMode = true;
    tri.funs.AddFunShape(0.0, 1.0);
    tri.CalcRatio(true, -1);
    EXPECT_NEAR(tri.ratio, bow / kPi - (0.5 / kPi - 0.2 / kPi) + 1.0, 1e-15);
}

TEST(CSphereRatioBlockCalc, BlockExpandMovesTreatedVerticesOutward)
{
    CSphereRatioBlock block;
    block.expansionMode = 0;
    block.angleStep = 10;
    // A block outline from 0 to 20 degrees: its top runs back, marked +1, and is treated in mode 0.
    block.blocks.push_back(sky_test::Polygon({{0, 0}, {5, 0}, {20, 0}, {20, 30}, {15, 30}, {5, 30}, {0, 30}}));
    const CSphereRatioBlockParam before = block.blocks[0];
    block.BlockExpand();
    const CSphereCoordD2DArray& after = block.blocks[0].points;
    // In the middle of a sector (5 and 15 degrees) the altitude stays; on sector edges it drops.
    EXPECT_DOUBLE_EQ(after[4].altitude, before.points[4].altitude);
    EXPECT_DOUBLE_EQ(after[5].altitude, before.points[5].altitude);
    for (int i : {3, 6}) {
        EXPECT_NEAR(std::cos(after[i].altitude), std::cos(Rad(30)) / std::cos(Rad(5)), 1e-12) << i;
        EXPECT_NEAR(std::hypot(after[i].xy.x, after[i].xy.y), std::cos(after[i].altitude), 1e-12) << i;
    }
    // The horizon stays; mode 1 leaves the top and a counter-clockwise (negative) polygon is not treated.
    for (int i : {0, 1, 2}) EXPECT_EQ(after[i].altitude, 0.0);
    CSphereRatioBlock bottom = block;
    bottom.blocks[0] = before;
    bottom.expansionMode = 1;
    bottom.BlockExpand();
    EXPECT_DOUBLE_EQ(bottom.blocks[0].points[3].altitude, before.points[3].altitude);
    CSphereRatioBlock reversed = block;
    reversed.blocks[0] = before;
    std::reverse(reversed.blocks[0].points.begin(), reversed.blocks[0].points.end());
    const CSphereRatioBlockParam turned = reversed.blocks[0];
    reversed.BlockExpand();
    EXPECT_EQ(reversed.blocks[0].points, turned.points);
}

TEST(CSphereRatioBlockCalc, BlockExpandSplitsTheHorizonBelowAVertexMovedBeyondItsChord)
{
    CSphereRatioBlock block;
    block.expansionMode = 0;
    block.angleStep = 10;
    // A low top across the sector from 0 to 10 degrees. The top vertex at 2 degrees lies inside the horizon
    // chord; moved outward it lies beyond it, and a horizon vertex below it keeps the polygon dividable.
    block.blocks.push_back(sky_test::Polygon({{0, 0}, {10, 0}, {10, 5.2}, {2, 4.3}, {0, 5.2}}));
    block.blocks[0].SetBowShape();
    const double chord = std::cos(Rad(5)) / std::cos(Rad(3));
    ASSERT_LT(std::cos(Rad(4.3)), chord);
    block.BlockExpand();
    const CSphereCoordD2DArray& after = block.blocks[0].points;
    ASSERT_EQ(after.size(), 6U);
    EXPECT_NEAR(std::cos(after[4].altitude), std::cos(Rad(4.3)) / std::cos(Rad(3)), 1e-12);
    EXPECT_GT(std::cos(after[4].altitude), chord);
    EXPECT_DOUBLE_EQ(after[1].azimuth, after[4].azimuth);
    EXPECT_EQ(after[1].altitude, 0.0);
    EXPECT_EQ(block.blocks[0].bows.size(), 2U);
    const sky_test::Division division = sky_test::Divide(after);
    EXPECT_TRUE(division.ok);
    EXPECT_NEAR(division.area, block.blocks[0].CalcArea() * kPi, 1e-15);
}

TEST(CSphereRatioBlockCalc, CancelStopsAfterTheCurrentSector)
{
    CKivBlockCubeArray blocks;
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        blocks.AddBlock(Box(20 * std::cos(a) - 2, 20 * std::sin(a) - 2, 20 * std::cos(a) + 2, 20 * std::sin(a) + 2, 8));
    }
    CSphereRatioBlock block;
    KivFakeProgress progress;
    progress.cancelAt = 3;
    double ratio = 0.0;
    EXPECT_EQ(block.CalcSphereRatio(&progress, -1, 0.0, false, blocks, CKivCoord3D(0, 0, 0), &ratio, true, nullptr), 1);
    EXPECT_EQ(ratio, -1.0);
    EXPECT_EQ(block.ratio, -1.0);
    EXPECT_EQ(progress.range, 36);
    EXPECT_EQ(progress.pos, 3);
    EXPECT_EQ(progress.texts.back(), "   8.3% ");
    // The polygons gathered up to the cancel stay.
    CSphereRatioBlock full;
    full.CalcSphereRatio(nullptr, -1, 0.0, false, blocks, CKivCoord3D(0, 0, 0), &ratio, true, nullptr);
    EXPECT_LT(block.blocks.size(), full.blocks.size());
    EXPECT_GT(ratio, 0.0);
}

TEST(CSphereRatioBlockCalc, DumpRoundTripAndDamagedFiles)
{
    KivTempFolder folder;
    CSphereRatioBlock block;
    block.dumpPath = folder.File("dump.dat");
    block.blocks.push_back(sky_test::Polygon({{0, 0}, {30, 0}, {30, 20}}));
    block.blocks.push_back(sky_test::Polygon({{40, 0}, {60, 0}, {50, 10}}));
    block.blocks[0].area = 0.25;
    block.Save();
    CSphereRatioBlock read;
    read.dumpPath = block.dumpPath;
    read.ratio = 0.5;
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.blocks, block.blocks);
    EXPECT_EQ(read.ratio, 0.5);

    // A byte too many, a truncated file and a missing file fail and leave the polygons as they were.
    std::vector<unsigned char> bytes = folder.ReadFile("dump.dat");
    ASSERT_FALSE(bytes.empty());
    const CSphereRatioBlockParamArray kept = read.blocks;
    std::vector<unsigned char> longer = bytes;
    longer.push_back(0);
    folder.WriteFile("dump.dat", longer);
    EXPECT_FALSE(read.Load());
    EXPECT_EQ(read.blocks, kept);
    for (std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{4}, bytes.size() - 1}) {
        folder.WriteFile("dump.dat", std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(n)));
        CSphereRatioBlock damaged = read;
        EXPECT_FALSE(damaged.Load()) << n;
        EXPECT_EQ(damaged.blocks, kept) << n;
    }
    read.dumpPath = folder.File("missing.dat");
    EXPECT_FALSE(read.Load());
}

} // namespace
