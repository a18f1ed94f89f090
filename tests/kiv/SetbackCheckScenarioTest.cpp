// The setback-line check by sky factor end to end: a site with its roads, the envelope of each checked edge,
// its check points along the road's far side, the planned building brought in beside the envelope, and at every
// check point the sky factor of the envelope (the base) against that of the planned building, each rounded to
// the strict side, the planned building passing where its rounded value is not below the base's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CSphereRatioBlock.h"
#include "SetbackSamples.h"
#include "SkyFactorIntegrator.h"

namespace {

using namespace setback_test;

// The blocks of the role.
CKivBlockCubeArray RoleBlocks(const CKivBlockCubeArray& list, bool plan)
{
    CKivBlockCubeArray out;
    for (const CKivBlockCube& b : list)
        if (plan ? b.IsPlanBlock() : b.IsBaseBlock()) out.AddBlock(b);
    return out;
}

// The sky factor of the blocks at the point, by the engine at a one-degree step.
double Engine(const CKivBlockCubeArray& blocks, const CKivCoord3D& p)
{
    CSphereRatioBlock sky;
    sky.angleStep = 1;
    double ratio = -2.0;
    EXPECT_EQ(sky.CalcSphereRatio(nullptr, -1, 0.0, false, blocks, p, &ratio, true, nullptr), 0);
    return ratio;
}

struct Verdict {
    int points = 0;
    int failing = 0;
};

// Computes the base and plan values of every check point of the set into its set-0 values, checks them against
// the independent integrator and the rounding, and counts the points where the planned building falls short.
Verdict Check(CSyasenCheckBlockParam& set)
{
    const CKivBlockCubeArray base = RoleBlocks(set.blocks, false);
    const CKivBlockCubeArray plan = RoleBlocks(set.blocks, true);
    Verdict v;
    for (CSphereRatioParam& point : set.chkPoints) {
        const CKivCoord3D p = point.GetCoord3D(0);
        point.values.baseValue = Engine(base, p);
        point.values.planValue = Engine(plan, p);
        const double exactBase = sky_test::SkyFactor(base, p, 7200);
        const double exactPlan = sky_test::SkyFactor(plan, p, 7200);
        EXPECT_NEAR(point.values.baseValue, exactBase, 5e-4) << p.x << " " << p.y;
        EXPECT_NEAR(point.values.planValue, exactPlan, 5e-4) << p.x << " " << p.y;
        // The base rounds up and the plan down at the fifth decimal: the comparison errs on the strict side.
        const double roundedBase = CSphereRatioParam::GetBaseValue(point.values.baseValue);
        const double roundedPlan = CSphereRatioParam::GetPlanValue(point.values.planValue);
        EXPECT_NEAR(roundedBase, std::ceil(point.values.baseValue * 1e5) / 1e5, 1e-15);
        EXPECT_NEAR(roundedPlan, std::floor(point.values.planValue * 1e5) / 1e5, 1e-15);
        EXPECT_GE(roundedBase, point.values.baseValue);
        EXPECT_LE(roundedPlan, point.values.planValue);
        const bool passes = roundedPlan >= roundedBase;
        // Where the integrator's margin is clear, the verdict agrees with it.
        if (std::fabs(exactPlan - exactBase) > 2e-3) {
            EXPECT_EQ(passes, exactPlan > exactBase) << p.x << " " << p.y;
        }
        ++v.points;
        v.failing += passes ? 0 : 1;
    }
    return v;
}

std::vector<double> Xs(const CSphereRatioParamArray& points)
{
    std::vector<double> xs;
    for (const CSphereRatioParam& p : points) xs.push_back(p.GetCoord3D(0).x);
    return xs;
}

TEST(SetbackCheckScenario, ARectangularSiteWithOneRoad)
{
    RoadCase c;
    c.set.CreateBlock1(&c.check, &c.site, &c.blk, 0.0, true);

    // The envelope: the source prism bounded square to the road at both ends of the edge.
    const CKivBlockCubeArray envelope = RoleBlocks(c.set.blocks, false);
    ASSERT_EQ(envelope.size(), 1U);
    const Extent e = ExtentOf(envelope);
    EXPECT_NEAR(e.x0, 0, 1e-9);
    EXPECT_NEAR(e.x1, 20, 1e-9);
    EXPECT_NEAR(envelope[0].CalcArea(), 300.0, 1e-9);
    EXPECT_NEAR(envelope[0].ZMax(), 26.25, 1e-12);

    // The check points: on the road's far side y = -6, half the road's width apart at most: 8 points 20/7 apart.
    ASSERT_EQ(c.set.chkPoints.size(), 8U);
    for (std::size_t i = 0; i < 8; ++i) {
        const CKivCoord3D p = c.set.chkPoints[i].GetCoord3D(0);
        EXPECT_NEAR(p.x, 20.0 * static_cast<double>(i) / 7.0, 1e-9);
        EXPECT_EQ(p.y, -6.0);
        EXPECT_EQ(p.z, 0.0);
    }

    // A building within the setback planes passes at every check point.
    CKivBlockCubeArray none;
    CKivBlockCubeArray low = Blocks({Box(5, 4, 15, 10, 12.0)});
    ASSERT_TRUE(c.set.CreatePlanBlock(&c.check, &c.site, &c.blk, low, 1, 0.0, none));
    EXPECT_NEAR(AreaOf(c.set.blocks, true), 60.0, 1e-9);
    const Verdict passing = Check(c.set);
    EXPECT_EQ(passing.points, 8);
    EXPECT_EQ(passing.failing, 0);
    // The middle check points see the planned building nearest: their values lie lowest.
    EXPECT_LT(c.set.chkPoints[3].values.planValue, c.set.chkPoints[0].values.planValue);

    // A tall building close to the road falls short at the check points in front of it.
    CKivBlockCubeArray tall = Blocks({Box(2, 0.5, 18, 14, 40.0)});
    ASSERT_TRUE(c.set.CreatePlanBlock(&c.check, &c.site, &c.blk, tall, 1, 0.0, none));
    const Verdict failing = Check(c.set);
    EXPECT_EQ(failing.failing, 8);
}

TEST(SetbackCheckScenario, TwoRoadsAtACorner)
{
    // The south road 6 m wide and the east road 4 m wide meet at the corner (20, 0). Each edge's envelope keeps
    // the site's part nearer its own road: the half-angle line x + y = 20 divides them.
    CKivHSite site = CheckedSite({Pt(0, 0), Pt(20, 0), Pt(20, 15), Pt(0, 15)});
    MakeRoad(site, 0, 6.0);
    MakeRoad(site, 1, 4.0);
    CSyasenCheck check;
    CSyasenCheckBlock blk;

    CSyasenCheckBlockParam south;
    south.edgeNo = 0;
    south.begPoint = Pt(0, 0);
    south.endPoint = Pt(20, 0);
    south.pitchBaseWidth = 6.0;
    south.calcKind.endLineType = CSyasenCheckCalcKind::LINE_EXTEND;
    south.calcKind.endCutType = CSyasenCheckCalcKind::CUT_HALF;
    south.calcKind.begCpntType = south.calcKind.endCpntType = CSyasenCheckCalcKind::CPNT_BOUNDARY;
    south.slopeBlocks = Blocks({WithTops(Box(-10, 0, 30, 15), {7.5, 7.5, 26.25, 26.25})});

    CSyasenCheckBlockParam east;
    east.edgeNo = 1;
    east.begPoint = Pt(20, 0);
    east.endPoint = Pt(20, 15);
    east.pitchBaseWidth = 4.0;
    east.calcKind.begLineType = CSyasenCheckCalcKind::LINE_EXTEND;
    east.calcKind.begCutType = CSyasenCheckCalcKind::CUT_HALF;
    east.calcKind.begCpntType = east.calcKind.endCpntType = CSyasenCheckCalcKind::CPNT_BOUNDARY;
    // The east road's setback plane rises 1.25 per metre from its far side x = 24.
    east.slopeBlocks = Blocks({WithTops(Box(0, -10, 20, 25), {30, 5, 5, 30})});

    for (CSyasenCheckBlockParam* set : {&south, &east}) set->CreateBlock1(&check, &site, &blk, 0.0, true);

    // The south envelope: the site part x + y <= 20; the east envelope the triangle (20, 0), (20, 15), (5, 15).
    EXPECT_NEAR(AreaOf(south.blocks, false), 300.0 - 112.5, 1e-9);
    EXPECT_NEAR(AreaOf(east.blocks, false), 112.5, 1e-9);
    for (const CKivBlockCube& b : south.blocks)
        for (const CKivBlockCoord& v : b.Coords()) {
            EXPECT_LE(v.X() + v.Y(), 20 + 1e-9);
            EXPECT_GE(v.X(), -1e-9);
            EXPECT_NEAR(v.ZH(), 1.25 * (v.Y() + 6.0), 1e-9);
        }
    for (const CKivBlockCube& b : east.blocks)
        for (const CKivBlockCoord& v : b.Coords()) {
            EXPECT_GE(v.X() + v.Y(), 20 - 1e-9);
            EXPECT_LE(v.Y(), 15 + 1e-9);
            EXPECT_NEAR(v.ZH(), 1.25 * (24.0 - v.X()), 1e-9);
        }

    // The check points: along y = -6 from x = 0 to 20 at most 3 m apart, along x = 24 from y = 0 to 15 at most
    // 2 m apart.
    ASSERT_EQ(south.chkPoints.size(), 8U);
    EXPECT_NEAR(Xs(south.chkPoints).back(), 20.0, 1e-9);
    ASSERT_EQ(east.chkPoints.size(), 9U);
    for (std::size_t i = 0; i < 9; ++i) {
        const CKivCoord3D p = east.chkPoints[i].GetCoord3D(0);
        EXPECT_NEAR(p.x, 24.0, 1e-12);
        EXPECT_NEAR(p.y, 15.0 * static_cast<double>(i) / 8.0, 1e-9);
    }
    EXPECT_NEAR(east.usedPitch, 1.875, 1e-12);

    // The planned building is shared out between the two checks along the same line.
    CKivBlockCubeArray building = Blocks({Box(5, 3, 15, 9, 10.0)});
    CKivBlockCubeArray none;
    ASSERT_TRUE(south.CreatePlanBlock(&check, &site, &blk, building, 1, 0.0, none));
    ASSERT_TRUE(east.CreatePlanBlock(&check, &site, &blk, building, 1, 0.0, none));
    EXPECT_NEAR(AreaOf(south.blocks, true), 52.0, 1e-9);
    EXPECT_NEAR(AreaOf(east.blocks, true), 8.0, 1e-9);

    const Verdict s = Check(south);
    const Verdict e = Check(east);
    EXPECT_EQ(s.points + e.points, 17);
    EXPECT_EQ(s.failing + e.failing, 0);
}

} // namespace
