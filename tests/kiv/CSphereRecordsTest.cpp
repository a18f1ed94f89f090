/*
 * Checks the plain records behind a sky-ratio calculation: the block that gathers points,
 * triangles, bows and fan sectors, and the small types it is built from. The block tests start
 * from a shared sample and test clearing, copying, comparison, indexed access and area sums. The
 * later tests build the small records by hand and check the arithmetic those sums rest on:
 * rounding modes, joined sectors, and a triangle's apex and foot. Two rules of comparison run
 * through the tests: points match within a small tolerance, while angles and areas must match
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "CSphereAngleParam.h"
#include "CSphereBowShapeParam.h"
#include "CSphereCoordD2D.h"
#include "CSphereRatioBlock.h"
#include "CSphereTriangleData.h"
#include "SphereRecordSamples.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Stands for a value that compares unequal even to itself, so a record holding it must differ from
// its own twin.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
using sphere_sample::Triangle;

// The sample block with a dump path of its own.
CSphereRatioBlock SampleBlock()
{
    // The path is replaced so that it differs from the default; a Clear that reset it would then
    // show up in the comparison.
    CSphereRatioBlock block = sphere_sample::Block();
    block.dumpPath = "/tmp/dump.dat";
    return block;
}

TEST(CSphereRatioBlock, DefaultsAndClear)
{
    const CSphereRatioBlock fresh;
    // A ratio of -1 marks a block with no result yet; Clear has to bring this value back.
    EXPECT_EQ(fresh.GetRatio(), -1.0);
    EXPECT_EQ(fresh.angleStep, 10);
    EXPECT_EQ(fresh.spareSetting, 1);
    EXPECT_EQ(fresh.expansionMode, 2);
    EXPECT_FALSE(fresh.spareFlag);
    EXPECT_FALSE(fresh.funMode);
    EXPECT_FALSE(fresh.fineGrid);
    EXPECT_EQ(fresh.dumpPath, "c:\\天空率debug.dat");
    EXPECT_EQ(fresh.BlockSize(), 0);
    EXPECT_EQ(fresh.GetFunShapeSize(), 0);

    CSphereRatioBlock block = SampleBlock();
    block.Clear();
    EXPECT_EQ(block.BlockSize(), 0);
    EXPECT_EQ(block.GetFunShapeSize(), 0);
    EXPECT_EQ(block.GetRatio(), -1.0);
    // Settings, flags and the dump path stay.
    CSphereRatioBlock settingsOnly = SampleBlock();
    // The expected state is made by hand from a second sample: two lists emptied and the ratio
    // reset. Comparing whole objects then also catches a Clear that touches some other field.
    settingsOnly.blocks.clear();
    settingsOnly.funs.clear();
    settingsOnly.ratio = -1.0;
    EXPECT_TRUE(block == settingsOnly);
}

TEST(CSphereRatioBlock, CopiesAreDeepAndEqual)
{
    const CSphereRatioBlock source = SampleBlock();
    CSphereRatioBlock copy(source);
    EXPECT_TRUE(copy == source);
    // The change is made two levels down, in a point inside a block, so a copy that shared its
    // nested lists would alter the source as well.
    copy.blocks[0].points[1].kind = 7;
    EXPECT_TRUE(copy != source);
    EXPECT_EQ(source.blocks[0].points[1].kind, 1);

    CSphereRatioBlock assigned;
    assigned = source;
    EXPECT_TRUE(assigned == source);
    // Going through a reference assigns the object to itself; its lists must survive, not be
    // emptied before they are read.
    CSphereRatioBlock& self = assigned;
    assigned = self;
    EXPECT_TRUE(assigned == source);
}

TEST(CSphereRatioBlock, EveryFieldTakesPartInEquality)
{
    using Change = void (*)(CSphereRatioBlock&);
    // Each entry must set a value the sample does not already hold, or the changed block stays
    // equal and the loop fails. Keep this in mind when editing the sample, and add an entry for
    // each new field that equality should cover.
    const Change changes[] = {
        [](CSphereRatioBlock& b) { b.spareSetting = 4; },
        [](CSphereRatioBlock& b) { b.angleStep = 15; },
        [](CSphereRatioBlock& b) { b.blocks[1].area = 0.5; },
        [](CSphereRatioBlock& b) { b.blocks[0].mergeMark = false; },
        [](CSphereRatioBlock& b) { b.blocks[0].bows[0].start = 0.1; },
        [](CSphereRatioBlock& b) { b.blocks[0].triangles[0].apex = 1; },
        [](CSphereRatioBlock& b) { b.blocks.pop_back(); },
        [](CSphereRatioBlock& b) { b.spareFlag = false; },
        [](CSphereRatioBlock& b) { b.funs[0].area = 0.3; },
        [](CSphereRatioBlock& b) { b.funs.clear(); },
        [](CSphereRatioBlock& b) { b.expansionMode = 0; },
        [](CSphereRatioBlock& b) { b.fineGrid = false; },
        [](CSphereRatioBlock& b) { b.dumpPath = "c:\\other.dat"; },
        [](CSphereRatioBlock& b) { b.ratio = 0.6250001; },
        [](CSphereRatioBlock& b) { b.ratio = kNaN; },
        [](CSphereRatioBlock& b) { b.funMode = false; },
    };
    for (std::size_t k = 0; k < std::size(changes); ++k) {
        // A fresh sample for each entry keeps the changes from piling up, so an ignored field
        // cannot hide behind an earlier change.
        CSphereRatioBlock changed = SampleBlock();
        changes[k](changed);
        EXPECT_FALSE(changed == SampleBlock()) << "change " << k;
        EXPECT_TRUE(changed != SampleBlock()) << "change " << k;
    }
}

TEST(CSphereRatioBlock, AccessorsAndAreaSums)
{
    CSphereRatioBlock block = SampleBlock();
    // Without an argument BlockSize counts the blocks; with an index it counts the points of that
    // block.
    EXPECT_EQ(block.BlockSize(), 2);
    EXPECT_EQ(block.BlockSize(0), 3);
    EXPECT_EQ(block.GetBlockData(0, 1), sphere_sample::Point(1, 0, 0.3, 0.4, 1, {4, 5, 6}, 0));
    EXPECT_EQ(block.GetTriangleSize(0), 1);
    EXPECT_EQ(block.GetTriangleSize(1), 0);
    EXPECT_EQ(block.GetBowShapeSize(1), 1);
    EXPECT_EQ(block.GetBowShape(1, 0), CSphereBowShapeParam(1.0, 1.5, 0.02));
    EXPECT_EQ(block.GetFunShape(0), CSphereBowShapeParam(0.0, 0.5, 0.25));

    // The right triangle's longest side runs from (1, 0) to (0, 1); its apex is the corner at the origin.
    CKivCoord2D five[5];
    // The caller provides room for five points. The last is the foot of the perpendicular from the
    // origin onto the line x + y = 1, which is (0.5, 0.5).
    block.GetTriangleData(0, 0, five);
    EXPECT_EQ(five[0], CKivCoord2D(0, 0));
    EXPECT_EQ(five[1], CKivCoord2D(1, 0));
    EXPECT_EQ(five[2], CKivCoord2D(0, 1));
    EXPECT_EQ(five[3], CKivCoord2D(0, 0));
    EXPECT_EQ(five[4], CKivCoord2D(0.5, 0.5));

    EXPECT_DOUBLE_EQ(block.GetBlockArea(), 0.375);
    // The sums run over the whole block object. Its only triangle has legs of 1, giving 1 * 1 / 2
    // = 0.5; the first fan sector's 0.25 leaves 0.5 for the other to reach 0.75.
    EXPECT_DOUBLE_EQ(block.GetTriangleArea(-1), 0.5);
    EXPECT_DOUBLE_EQ(block.GetBowShapeArea(2), 0.03);
    EXPECT_DOUBLE_EQ(block.GetFunShapeArea(2), 0.75);
    // With nothing to add the sum is 0, not the -1 that marks a missing ratio.
    EXPECT_EQ(CSphereRatioBlock().GetBlockArea(), 0.0);

    // The indices lie one past the end of their lists, or below zero, and must throw instead of
    // reading outside.
    EXPECT_THROW(block.BlockSize(2), std::out_of_range);
    EXPECT_THROW(block.GetBlockData(0, 3), std::out_of_range);
    EXPECT_THROW(block.GetTriangleData(0, 1, five), std::out_of_range);
    EXPECT_THROW(block.GetBowShape(0, -1), std::out_of_range);
    EXPECT_THROW(block.GetFunShape(2), std::out_of_range);
}

TEST(CSphereCoordD2D, DefaultsConstructionAndEquality)
{
    const CSphereCoordD2D fresh;
    EXPECT_EQ(fresh.vertexFlag, 1);
    EXPECT_EQ(fresh.kind, 0);
    EXPECT_EQ(fresh.xy, CKivCoord2D(0, 0));

    const CSphereCoordD2D p(0.5, -0.25, 1.0, 0.5, 1);
    EXPECT_EQ(p.xy, CKivCoord2D(0.5, -0.25));
    EXPECT_EQ(p.azimuth, 1.0);
    EXPECT_EQ(p.altitude, 0.5);
    EXPECT_EQ(p.kind, 1);
    EXPECT_EQ(p.source, CKivCoord3D(0, 0, 0));
    EXPECT_EQ(p.vertexFlag, 1);

    CSphereCoordD2D q = p;
    q.xy.x += 2e-5; // points coincide within 2.5e-5
    q.source.z = 2e-5;
    EXPECT_TRUE(q == p);
    // The shifts add up: x is now 3e-5 away from p, just beyond the tolerance.
    q.xy.x += 1e-5;
    EXPECT_FALSE(q == p);
    q = p;
    // One representable step above 1.0 is the smallest change possible, so any tolerance on the
    // angle would fail here.
    q.azimuth = std::nextafter(1.0, 2.0); // angles compare exactly
    EXPECT_FALSE(q == p);
    q = p;
    q.vertexFlag = 2;
    EXPECT_FALSE(q == p);
}

TEST(CSphereCoordD2D, PlanPointFromTheAngles)
{
    struct Case {
        double azimuth, altitude, x, y;
    };
    // The expected points follow x = -cos(altitude) * cos(azimuth) and y = cos(altitude) *
    // sin(azimuth). Azimuth 0 on the horizon therefore lands at (-1, 0), and the zenith falls on
    // the centre whatever the azimuth.
    const Case cases[] = {
        {0, 0, -1, 0},
        {kPi / 2, 0, 0, 1},
        {kPi, 0, 1, 0},
        {0, kPi / 2, 0, 0},
        {kPi / 4, kPi / 3, -0.5 * std::sqrt(0.5), 0.5 * std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        // The point starts at (9, 9), outside the unit circle, so a coordinate left unwritten is
        // noticed.
        CSphereCoordD2D p(9, 9, c.azimuth, c.altitude, 0);
        p.ConvertCoordXY();
        EXPECT_NEAR(p.xy.x, c.x, 1e-15);
        EXPECT_NEAR(p.xy.y, c.y, 1e-15);
    }
}

TEST(CSphereCoordD2DArray, SignedShoelaceArea)
{
    CSphereCoordD2DArray square = {CSphereCoordD2D(0, 0, 0, 0, 0), CSphereCoordD2D(2, 0, 0, 0, 0),
                                   CSphereCoordD2D(2, 1, 0, 0, 0), CSphereCoordD2D(0, 1, 0, 0, 0)};
    // Corners running counter-clockwise give a positive area, here 2 * 1; the reversed order gives
    // the same size with a minus sign, so the sign tells the direction.
    EXPECT_DOUBLE_EQ(square.CalcArea(), 2.0);
    std::reverse(square.begin(), square.end());
    EXPECT_DOUBLE_EQ(square.CalcArea(), -2.0);
    EXPECT_EQ(CSphereCoordD2DArray().CalcArea(), 0.0);
}

TEST(CSphereBowShapeParam, AreaRoundedToTenMillionths)
{
    CSphereBowShapeParam shape;
    shape.SetFunArea(0.12345674);
    // In units of 1e-7 the area is 1234567.4. Mode 0 rounds it up to 1234568, mode 1 gives
    // 1234567, and the other modes tried return the stored value unchanged.
    EXPECT_DOUBLE_EQ(shape.GetFunArea(0), 0.1234568);
    EXPECT_DOUBLE_EQ(shape.GetFunArea(1), 0.1234567);
    EXPECT_EQ(shape.GetFunArea(2), 0.12345674);
    EXPECT_EQ(shape.GetFunArea(-1), 0.12345674);
    shape.SetBowArea(0.5);
    // 0.5 needs no rounding at seven decimals, so rounding up must not push it to the next step.
    EXPECT_EQ(shape.GetBowArea(0), 0.5);
    EXPECT_EQ(shape.GetBowArea(1), 0.5);

    EXPECT_FALSE(CSphereBowShapeParam(0, 1, kNaN) == CSphereBowShapeParam(0, 1, kNaN));
    // Unlike points, the sector's angles have no tolerance: a difference of 1e-7 is enough to make
    // two shapes unequal.
    EXPECT_FALSE(CSphereBowShapeParam(0, 1, 2) == CSphereBowShapeParam(0, 1.0000001, 2));
}

TEST(CSphereFunShapeParamArray, AddFunShapeJoinsTheFirstTouchingSector)
{
    CSphereFunShapeParamArray fans;
    fans.emplace_back(0.0, 0.5, 0.25);
    // The new sector begins where the first ends, so that one grows to 0.0 - 1.0. Its area is half
    // the angle, as in a unit circle: 0.25 becomes 0.5.
    fans.AddFunShape(0.5, 1.0);
    ASSERT_EQ(fans.size(), 1u);
    EXPECT_EQ(fans[0], CSphereBowShapeParam(0.0, 1.0, 0.5));

    fans.AddFunShape(2.0, 2.5); // touches nothing
    ASSERT_EQ(fans.size(), 2u);
    EXPECT_EQ(fans[1], CSphereBowShapeParam(2.0, 2.5, 0.25));

    fans.AddFunShape(1.5, 2.0 - 5e-7); // reaches the second sector's start within 1e-6
    ASSERT_EQ(fans.size(), 2u);
    // The start moves back to 1.5 while the end stays at 2.5, and the area is taken from the
    // joined angle: (2.5 - 1.5) / 2 = 0.5.
    EXPECT_EQ(fans[1], CSphereBowShapeParam(1.5, 2.5, 0.5));

    // Only one sector changes: the gap between them is closed on the first, the second stays apart.
    fans.AddFunShape(1.0, 1.5);
    ASSERT_EQ(fans.size(), 2u);
    EXPECT_EQ(fans[0], CSphereBowShapeParam(0.0, 1.5, 0.75));
    EXPECT_EQ(fans[1], CSphereBowShapeParam(1.5, 2.5, 0.5));
    EXPECT_DOUBLE_EQ(fans.GetArea(2), 1.25);
    EXPECT_EQ(CSphereFunShapeParamArray().GetArea(0), 0.0);
}

TEST(CSphereTriangleData, ApexIsTheCornerOppositeTheLongestSide)
{
    // A 3-4-5 triangle in every order of its corners.
    const CKivCoord2D corners[3] = {{0, 0}, {4, 0}, {0, 3}};
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders) {
        CSphereTriangleData t = Triangle(corners[order[0]], corners[order[1]], corners[order[2]]);
        // SetTriangleParam also fills in apex and foot, so it has to run before they are read. For
        // sides 3, 4 and 5 the half perimeter is 6, and Heron's product 6 * 3 * 2 * 1 gives 36.
        EXPECT_DOUBLE_EQ(t.SetTriangleParam(), 36.0); // the area 6, squared
        EXPECT_EQ(t.vertex[t.apex], CKivCoord2D(0, 0));
        // The foot of the perpendicular from the right angle onto the hypotenuse.
        EXPECT_NEAR(t.foot.x, 1.44, 1e-12);
        EXPECT_NEAR(t.foot.y, 1.92, 1e-12);
    }

    // Ties of the longest sides a = |P1 - P0|, b = |P2 - P1|, c = |P0 - P2| fall to the later test: a = b
    // gives corner 2, a = c corner 2, b = c corner 0.
    struct Tie {
        CSphereTriangleData t;
        int apex;
    };
    // Side a lies opposite corner 2, b opposite corner 0 and c opposite corner 1. The lengths are
    // a = b = 5 with c = sqrt(20), then a = c = 5 with b = sqrt(20), then b = c = sqrt(10) with a
    // = 2.
    Tie ties[] = {{Triangle({0, 0}, {5, 0}, {2, 4}), 2}, {Triangle({0, 0}, {5, 0}, {3, 4}), 2},
                  {Triangle({0, 0}, {2, 0}, {1, 3}), 0}};
    for (Tie& tie : ties) {
        tie.t.SetTriangleParam();
        EXPECT_EQ(tie.t.apex, tie.apex);
    }

    // Three corners on one line have sides 1, 2 and 3, so one factor of Heron's product vanishes;
    // the tolerance allows rounding to either side of zero.
    CSphereTriangleData flat = Triangle({0, 0}, {1, 0}, {3, 0});
    EXPECT_NEAR(flat.SetTriangleParam(), 0.0, 1e-12);
}

TEST(CSphereTriangleData, BaseHeightAndAreaInEachMode)
{
    CSphereTriangleData t = Triangle({0, 0}, {1.000004, 0}, {0.5, 0.5});
    t.SetTriangleParam();
    // Base and height are measured from the apex, so with another corner the expected values below
    // would mean nothing.
    ASSERT_EQ(t.apex, 2);

    struct Case {
        int mode;
        double base, height, area;
    };
    // Mode -1 leaves everything unrounded. Mode 0 rounds the base up to five decimals, 1.000004 to
    // 1.00001, and the area up to seven. Mode 1 brings the base to 1.0, and mode 3 keeps the
    // lengths but gives no area.
    const Case cases[] = {
        {-1, 1.000004, 0.5, 1.000004 * 0.5 / 2},
        {0, 1.00001, 0.5, std::ceil(1.00001 * 0.5 * 0.5 * 1e7) / 1e7},
        {1, 1.0, 0.5, 0.25},
        {3, 1.000004, 0.5, 0.0},
    };
    for (const Case& c : cases) {
        // No length or area can be -1, so an output that was not written stands out.
        double base = -1, height = -1, area = -1;
        t.GetTriangleData(c.mode, &base, &height, &area);
        EXPECT_NEAR(base, c.base, 1e-15) << "mode " << c.mode;
        EXPECT_NEAR(height, c.height, 1e-15) << "mode " << c.mode;
        EXPECT_NEAR(area, c.area, 1e-15) << "mode " << c.mode;
    }
    double area = -1;
    // Outputs the caller does not want may be null; the area is still worked out from the rounded
    // base, 1.00001 * 0.5 / 2.
    t.GetTriangleData(0, nullptr, nullptr, &area);
    EXPECT_NEAR(area, 0.2500025, 1e-15);
}

TEST(CSphereTriangleData, EqualityLeavesTheLegacyValuesOut)
{
    CSphereTriangleData a = Triangle({0, 0}, {1, 0}, {0, 1});
    CSphereTriangleData b = a;
    b.legacy1 = 1;
    b.legacy2 = 2;
    b.legacy3 = 3;
    b.legacy4 = 4;
    EXPECT_TRUE(a == b);
    // The foot takes part in equality although it is derived from the corners, so equal corners
    // alone do not make equal records.
    b.foot.y = 1e-4;
    EXPECT_FALSE(a == b);
}

TEST(CSphereAngleParam, Equality)
{
    CSphereAngleParam a;
    a.valid = true;
    a.point = CKivCoord3D(1, 2, 3);
    a.direction = 0.5;
    a.altitude = 0.25;
    CSphereAngleParam b = a;
    // The point has the coordinate tolerance, so this shift is ignored, while the altitude below
    // fails for a difference of 1e-7.
    b.point.z += 2e-5;
    EXPECT_TRUE(a == b);
    b.altitude = 0.2500001;
    EXPECT_FALSE(a == b);
    // Starting again from a full copy leaves the valid flag as the only difference.
    b = a;
    b.valid = false;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(CSphereAngleParam() == CSphereAngleParam());
}

} // namespace
