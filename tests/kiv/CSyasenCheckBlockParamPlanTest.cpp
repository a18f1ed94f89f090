#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CSyasenCheckGroupParam.h"
#include "SetbackSamples.h"

namespace {

using namespace setback_test;

CKivBlockCube Role(CKivBlockCube block, bool plan)
{
    if (plan)
        block.SetPlanBlock();
    else
        block.SetBaseBlock();
    return block;
}

CKivBlockCube Envelope(double x0, double y0, double x1, double y1, double top = 20.0)
{
    return Role(Box(x0, y0, x1, y1, top), false);
}

CKivBlockCube Planned(double x0, double y0, double x1, double y1, double top = 12.0, double bottom = 0.0)
{
    return Role(Box(x0, y0, x1, y1, top, bottom), true);
}

double TotalArea(const CKivBlockCubeArray& list)
{
    double area = 0.0;
    for (const CKivBlockCube& b : list) area += b.CalcArea();
    return area;
}

int CountOf(const CKivBlockCubeArray& list, bool plan)
{
    int n = 0;
    for (const CKivBlockCube& b : list) n += (plan ? b.IsPlanBlock() : b.IsBaseBlock()) ? 1 : 0;
    return n;
}

// The heights of every vertex of the blocks with the role equal the given top and bottom.
void ExpectHeights(const CKivBlockCubeArray& list, bool plan, double top, double bottom)
{
    for (const CKivBlockCube& b : list) {
        if (!(plan ? b.IsPlanBlock() : b.IsBaseBlock())) continue;
        for (const CKivBlockCoord& v : b.Coords()) {
            EXPECT_EQ(v.ZH(), top);
            EXPECT_EQ(v.ZL(), bottom);
        }
    }
}

// The road case with its envelope built: the site part x in [0, 20] of the source prism.
struct PlanCase : RoadCase {
    CKivBlockCubeArray none;
    PlanCase() { set.CreateBlock1(&check, &site, &blk, 0.0, false); }
    bool Rebuild(CKivBlockCubeArray plan, int mode = 1, double bottom = 0.0)
    {
        return set.CreatePlanBlock(&check, &site, &blk, plan, mode, bottom, none);
    }
};

TEST(CSyasenCheckBlockParamPlan, ABuildingInsideTheEnvelopeIsClippedToItAndStandsOnTheBottom)
{
    PlanCase c;
    // The envelope in two pieces of different tops, the building across both.
    c.set.blocks = Blocks({Envelope(0, 0, 10, 15, 10.0), Envelope(10, 0, 20, 15, 15.0)});
    EXPECT_TRUE(c.Rebuild(Blocks({Planned(5, 2, 15, 8, 12.0)}), 1, 1.0));
    EXPECT_EQ(CountOf(c.set.blocks, false), 2);
    EXPECT_GE(CountOf(c.set.blocks, true), 1);
    EXPECT_NEAR(AreaOf(c.set.blocks, true), 60.0, 1e-9);
    ExpectHeights(c.set.blocks, true, 12.0, 1.0);
    // Parts outside the envelope's plan are cut away.
    EXPECT_TRUE(c.Rebuild(Blocks({Planned(15, 10, 25, 20, 12.0)}), 1, 0.0));
    EXPECT_NEAR(AreaOf(c.set.blocks, true), 25.0, 1e-9);
}

TEST(CSyasenCheckBlockParamPlan, TheChangeReport)
{
    PlanCase c;
    const CKivBlockCubeArray building = Blocks({Planned(5, 2, 15, 8)});
    EXPECT_TRUE(c.Rebuild(building));
    EXPECT_FALSE(c.Rebuild(building));
    EXPECT_TRUE(c.Rebuild(Blocks({Planned(5, 2, 15, 9)})));
    // A building wholly outside every clip region (with the ground not above the bottom) adds nothing: changed
    // when the set held planned-building blocks before, unchanged when it held none.
    const CKivBlockCubeArray outside = Blocks({Planned(40, 40, 50, 50)});
    EXPECT_TRUE(c.Rebuild(outside));
    EXPECT_EQ(CountOf(c.set.blocks, true), 0);
    EXPECT_FALSE(c.Rebuild(outside));
    EXPECT_EQ(CountOf(c.set.blocks, false), 1);
    // With neither mode bit nothing is rebuilt or reported.
    EXPECT_FALSE(c.Rebuild(building, 0));
    EXPECT_EQ(CountOf(c.set.blocks, true), 0);
}

TEST(CSyasenCheckBlockParamPlan, AnEmptyBuildingReportsTheBlocksItCleared)
{
    PlanCase c;
    c.set.radialChkPoints.resize(2);
    c.set.radialChkPoints[0].ownBlocks = Blocks({Envelope(0, 0, 20, 15), Planned(5, 2, 15, 8)});
    c.set.radialChkPoints[1].ownBlocks = Blocks({Envelope(0, 0, 20, 15)});
    for (CSphereRatioParam& p : c.set.radialChkPoints) {
        p.set1PlanValue = 0.5;
        p.workPlanValue = 0.6;
        p.set1BaseValue = 0.7;
    }
    EXPECT_TRUE(c.Rebuild(Blocks({Planned(5, 2, 15, 8)}), 1));
    EXPECT_TRUE(c.Rebuild(CKivBlockCubeArray(), 3));
    EXPECT_EQ(CountOf(c.set.blocks, true), 0);
    EXPECT_EQ(CountOf(c.set.radialChkPoints[0].ownBlocks, true), 0);
    // The point whose planned-building blocks went loses its plan results; the other keeps them.
    EXPECT_EQ(c.set.radialChkPoints[0].set1PlanValue, -1.0);
    EXPECT_EQ(c.set.radialChkPoints[0].workPlanValue, -1.0);
    EXPECT_EQ(c.set.radialChkPoints[0].set1BaseValue, 0.7);
    EXPECT_EQ(c.set.radialChkPoints[1].set1PlanValue, 0.5);
    EXPECT_EQ(c.set.radialChkPoints[1].workPlanValue, 0.6);
    // Nothing left to clear: unchanged.
    EXPECT_FALSE(c.Rebuild(CKivBlockCubeArray(), 3));
}

TEST(CSyasenCheckBlockParamPlan, BothSidesAreRebuiltWhenBothAreAskedFor)
{
    PlanCase c;
    c.set.radialChkPoints.resize(2);
    // The first point's envelope covers the building, the second's lies elsewhere.
    c.set.radialChkPoints[0].ownBlocks = Blocks({Envelope(0, 0, 20, 15)});
    c.set.radialChkPoints[1].ownBlocks = Blocks({Envelope(100, 0, 120, 15)});
    for (CSphereRatioParam& p : c.set.radialChkPoints) p.set1PlanValue = 0.5;
    const CKivBlockCubeArray building = Blocks({Planned(5, 2, 15, 8)});
    EXPECT_TRUE(c.Rebuild(building, 3));
    EXPECT_NEAR(AreaOf(c.set.blocks, true), 60.0, 1e-9);
    EXPECT_NEAR(AreaOf(c.set.radialChkPoints[0].ownBlocks, true), 60.0, 1e-9);
    EXPECT_EQ(CountOf(c.set.radialChkPoints[1].ownBlocks, true), 0);
    EXPECT_EQ(c.set.radialChkPoints[0].set1PlanValue, -1.0);
    EXPECT_EQ(c.set.radialChkPoints[1].set1PlanValue, 0.5);
    // The same again changes nothing on either side.
    c.set.radialChkPoints[0].set1PlanValue = 0.25;
    EXPECT_FALSE(c.Rebuild(building, 3));
    EXPECT_EQ(c.set.radialChkPoints[0].set1PlanValue, 0.25);
    // Mode 2 alone leaves the basic blocks as they are.
    EXPECT_TRUE(c.Rebuild(Blocks({Planned(5, 2, 10, 8)}), 2));
    EXPECT_NEAR(AreaOf(c.set.blocks, true), 60.0, 1e-9);
    EXPECT_NEAR(AreaOf(c.set.radialChkPoints[0].ownBlocks, true), 30.0, 1e-9);
}

TEST(CSyasenCheckBlockParamPlan, TheRegionOfTheEdge)
{
    // The source prism reaches 10 m past both ends of the edge; the site's ground block bounded like it is the
    // region x in [0, 20]. The envelope outside the region (two strips beyond the ends) clips the building;
    // the region clips it too unless the edge's condition says otherwise.
    for (int option : {1, 0}) {
        PlanCase c;
        c.set.calcKind.begLineType = c.set.calcKind.endLineType = CSyasenCheckCalcKind::LINE_EXTEND;
        c.set.CreateBlock1(&c.check, &c.site, &c.blk, 0.0, false);
        c.set.siteBlocks = Blocks({Box(0, 0, 20, 15, 0.5)});
        c.site[0].condition.optionValue = option;
        EXPECT_TRUE(c.Rebuild(Blocks({Planned(-5, 2, 25, 8)}))) << option;
        EXPECT_NEAR(AreaOf(c.set.blocks, true), option != 0 ? 180.0 : 60.0, 1e-9) << option;
    }
    // A set without an edge always clips to the region as well.
    PlanCase c;
    c.set.calcKind.begLineType = c.set.calcKind.endLineType = CSyasenCheckCalcKind::LINE_EXTEND;
    c.set.CreateBlock1(&c.check, &c.site, &c.blk, 0.0, false);
    c.set.siteBlocks = Blocks({Box(0, 0, 20, 15, 0.5)});
    c.site[0].condition.optionValue = 0;
    c.set.edgeNo = -1;
    EXPECT_TRUE(c.Rebuild(Blocks({Planned(-5, 2, 25, 8)})));
    EXPECT_NEAR(AreaOf(c.set.blocks, true), 180.0, 1e-9);
}

TEST(CSyasenCheckBlockParamPlan, TheCommonStep)
{
    const CKivBlockCubeArray region = Blocks({Box(0, 0, 10, 10, 0.5)});
    struct Case {
        const char* name;
        bool withRegion;
        double ground;
        double planArea;
        int groundBlocks;
    };
    // The target holds an envelope block beside the region and an envelope block over it.
    const Case cases[] = {
        {"without the region, ground at the bottom", false, 0.0, 30.0, 0},
        {"with the region", true, 0.0, 30.0 + 30.0, 0},
        {"a ground above the bottom", true, 1.0, 30.0 + 30.0, 1},
    };
    for (const Case& k : cases) {
        CKivBlockCubeArray target = Blocks({Envelope(10, 0, 20, 10)});
        const CKivBlockCubeArray plan = Blocks({Planned(5, 2, 15, 8)});
        const CKivBlockCubeArray extra = Blocks({Planned(8, 0, 12, 1, 3.0)});
        CKivBlockCubeArray regionCopy = region;
        CSyasenCheckBlockParam::CreatePlanBlockSub(k.withRegion, plan, regionCopy, extra, &target, k.ground, 0.0);
        // The extra blocks are clipped to both, whatever the switch: 4 by 1.
        double ground = 0.0;
        int groundBlocks = 0;
        for (const CKivBlockCube& b : target) {
            if (b.IsPlanBlock() && b.ZMax() == k.ground && k.ground > 0.0) {
                ++groundBlocks;
                ground += b.CalcArea();
                EXPECT_TRUE(b.IsTyuku()) << k.name;
                for (const CKivBlockCoord& v : b.Coords()) EXPECT_EQ(v.ZL(), 0.0) << k.name;
            }
        }
        EXPECT_EQ(groundBlocks, k.groundBlocks) << k.name;
        // Under the envelope block the target held before: its plan.
        EXPECT_NEAR(ground, k.groundBlocks * 100.0, 1e-9) << k.name;
        EXPECT_NEAR(AreaOf(target, true) - ground, k.planArea + 4.0, 1e-9) << k.name;
        EXPECT_EQ(CountOf(target, false), 1) << k.name;
    }
}

TEST(CSyasenCheckBlockParamPlan, ClippingByOneConvexBlock)
{
    // A clip block of two vertices leaves both lists unchanged.
    CKivBlockCube segment;
    segment.Append(CKivBlockCoord(0, 0, 1, 0));
    segment.Append(CKivBlockCoord(5, 0, 1, 0));
    CKivBlockCubeArray inside = Blocks({Box(0, 0, 10, 10)});
    CKivBlockCubeArray outside = Blocks({Box(20, 20, 30, 30)});
    const CKivBlockCubeArray insideBefore = inside;
    const CKivBlockCubeArray outsideBefore = outside;
    CSyasenCheckBlockParam::ClipBlock(&segment, 1.0, inside, outside);
    EXPECT_TRUE(inside == insideBefore);
    EXPECT_TRUE(outside == outsideBefore);

    // The square (0, 0) - (4, 4) keeps its part of the list; the rest moves out. The bottom is set on blocks
    // standing on the ground; a raised block keeps its own bottom.
    const CKivBlockCube square = Box(0, 0, 4, 4);
    CKivBlockCubeArray in = Blocks({Box(2, 2, 6, 6, 9.0), Box(-1, -1, 1, 1, 9.0, 3.0)});
    CKivBlockCubeArray out;
    CSyasenCheckBlockParam::ClipBlock(&square, 1.5, in, out);
    ASSERT_EQ(in.size(), 2U);
    EXPECT_NEAR(in[0].CalcArea(), 4.0, 1e-9);
    EXPECT_NEAR(in[1].CalcArea(), 1.0, 1e-9);
    for (const CKivBlockCoord& v : in[0].Coords()) EXPECT_EQ(v.ZL(), 1.5);
    for (const CKivBlockCoord& v : in[1].Coords()) EXPECT_EQ(v.ZL(), 3.0);
    EXPECT_NEAR(TotalArea(out), 12.0 + 3.0, 1e-9);
}

TEST(CSyasenCheckBlockParamPlan, ClippingAListByConcaveRegions)
{
    // An L-shaped clip region is cut into convex pieces; the list keeps what lies outside it.
    CKivBlockCube l;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}})
        l.Append(CKivBlockCoord(x, y, 5, 0));
    CKivBlockCubeArray clips = Blocks({l});
    CKivBlockCubeArray list = Blocks({Box(2, 2, 8, 8, 7.0), Box(20, 20, 21, 21, 7.0)});
    const CKivBlockCubeArray inside = CSyasenCheckBlockParam::ClipBlock(clips, list, 0.25);
    // Inside the L: the 6 by 6 square less its 4 by 4 corner beyond (4, 4).
    EXPECT_NEAR(TotalArea(inside), 36.0 - 16.0, 1e-9);
    for (const CKivBlockCube& b : inside)
        for (const CKivBlockCoord& v : b.Coords()) {
            EXPECT_EQ(v.ZL(), 0.25);
            EXPECT_EQ(v.ZH(), 7.0);
        }
    // The list keeps the corner and the block that lay outside.
    EXPECT_NEAR(TotalArea(list), 16.0 + 1.0, 1e-9);
}

TEST(CSyasenCheckBlockParamPlan, ClearingAndComparingPlannedBuildingBlocks)
{
    const CKivBlockCube a = Planned(0, 0, 1, 1);
    const CKivBlockCube b = Planned(2, 0, 3, 1);
    const CKivBlockCube env = Envelope(0, 0, 5, 5);
    CKivBlockCubeArray list;
    for (const CKivBlockCube& x : {env, a, b}) list.insert(list.Size(), x);
    CKivBlockCubeArray removed;
    CSyasenCheckBlockParam::ClearPlan(list, &removed);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_TRUE(list[0] == env);
    ASSERT_EQ(removed.size(), 2U);
    EXPECT_TRUE(removed[0] == a && removed[1] == b);
    CKivBlockCubeArray again;
    for (const CKivBlockCube& x : {env, a, b}) again.insert(again.Size(), x);
    CSyasenCheckBlockParam::ClearPlan(again, nullptr);
    EXPECT_EQ(again.size(), 1U);

    auto listOf = [](std::initializer_list<CKivBlockCube> blocks) {
        CKivBlockCubeArray l;
        for (const CKivBlockCube& x : blocks) l.insert(l.Size(), x);
        return l;
    };
    struct Case {
        const char* name;
        CKivBlockCubeArray now;
        CKivBlockCubeArray before;
        bool changed;
    };
    const Case cases[] = {
        {"the same in order, other blocks between", listOf({a, env, b}), listOf({a, b}), false},
        {"another order", listOf({b, a}), listOf({a, b}), true},
        {"one more", listOf({a, b}), listOf({a}), true},
        {"one fewer", listOf({a}), listOf({a, b}), true},
        {"none before and none now", listOf({env}), listOf({}), false},
        {"a block changed", listOf({a, Planned(2, 0, 3, 2)}), listOf({a, b}), true},
    };
    for (const Case& k : cases) EXPECT_EQ(CSyasenCheckBlockParam::IsPlanBlockChanged(k.now, k.before), k.changed) << k.name;
}

TEST(CSyasenCheckBlockParamPlan, AGroupOfBlockSets)
{
    CSyasenCheckGroupParam group;
    group.baseBlocks = Blocks({Box(0, 0, 10, 10, 0.5)});
    group.blocks = Blocks({Envelope(10, 0, 20, 10)});
    group.chkPoints.resize(1);
    group.chkPoints[0].ownBlocks = Blocks({Envelope(-10, 0, 0, 10)});
    group.chkPoints[0].set1PlanValue = 0.5;
    CSyasenCheckBlockParam set;
    CKivBlockCubeArray none;
    CKivBlockCubeArray building = Blocks({Planned(-5, 2, 15, 8)});
    EXPECT_TRUE(set.CreateGroupPlanBlock(nullptr, building, 3, 0.0, none, &group));
    // The group's blocks: the building over the envelope beside the region and over the region.
    EXPECT_NEAR(AreaOf(group.blocks, true), 30.0 + 60.0, 1e-9);
    EXPECT_NEAR(AreaOf(group.chkPoints[0].ownBlocks, true), 30.0 + 60.0, 1e-9);
    EXPECT_EQ(group.chkPoints[0].set1PlanValue, -1.0);
    EXPECT_FALSE(set.CreateGroupPlanBlock(nullptr, building, 3, 0.0, none, &group));
    EXPECT_FALSE(set.CreateGroupPlanBlock(nullptr, building, 3, 0.0, none, nullptr));
}

// Lines from the points to the envelope Box(0, 0, 20, 15), square to the road line y = -6.
struct LineCase {
    CSyasenCheckBlockParam set;
    std::vector<CoordLine3D> lines;
    LineCase() { set.blocks = Blocks({Envelope(0, 0, 20, 15), Planned(0, -5, 20, -1)}); }
};

void ExpectLine(const CoordLine3D& line, CKivCoord3D from, CKivCoord3D to)
{
    EXPECT_TRUE(line.begin3D == from) << line.begin3D.x << " " << line.begin3D.y << " " << line.begin3D.z;
    EXPECT_TRUE(line.end3D == to) << line.end3D.x << " " << line.end3D.y << " " << line.end3D.z;
    EXPECT_TRUE(line.begin == Pt(from.x, from.y));
    EXPECT_TRUE(line.end == Pt(to.x, to.y));
}

TEST(CSyasenCheckBlockParamPlan, DistanceLinesToTheEnvelope)
{
    LineCase c;
    // From the nearest envelope boundary in front of the point, square to the axis, at the point's height.
    c.set.CreateAreaEdgeLineDistance(Pt(0, -6), 1, 0, CKivCoord3D(5, -6, 0.5), c.lines);
    ASSERT_EQ(c.lines.size(), 1U);
    ExpectLine(c.lines[0], CKivCoord3D(5, 0, 0.5), CKivCoord3D(5, -6, 0.5));
    // The same line again is not appended.
    c.set.CreateAreaEdgeLineDistance(Pt(0, -6), 1, 0, CKivCoord3D(5, -6, 0.5), c.lines);
    EXPECT_EQ(c.lines.size(), 1U);
    // Across a corner of the envelope (x = 0): the side square to the axis there counts too.
    c.set.CreateAreaEdgeLineDistance(Pt(0, -6), 1, 0, CKivCoord3D(0, -6, 0), c.lines);
    ExpectLine(c.lines.back(), CKivCoord3D(0, 0, 0), CKivCoord3D(0, -6, 0));
    // Beyond the envelope: a line of no length at the point's foot.
    c.set.CreateAreaEdgeLineDistance(Pt(0, -6), 1, 0, CKivCoord3D(30, -7, 0), c.lines);
    ExpectLine(c.lines.back(), CKivCoord3D(30, -6, 0), CKivCoord3D(30, -7, 0));
    // Along a slanted axis the foot and the distance follow it.
    const double h = std::sqrt(0.5);
    c.set.CreateAreaEdgeLineDistance(Pt(0, -10), h, h, CKivCoord3D(10, 0, 0), c.lines);
    // The point (10, 0) lies on the axis; the envelope's west side meets the axis's normal there at (0, 10).
    EXPECT_NEAR(c.lines.back().begin3D.x, 0.0, 1e-9);
    EXPECT_NEAR(c.lines.back().begin3D.y, 10.0, 1e-9);
}

TEST(CSyasenCheckBlockParamPlan, DistanceLinesTowardsTheBack)
{
    LineCase c;
    // From the farthest envelope vertex behind the point on the normal through its foot.
    c.set.CreateAreaEdgeLineDistanceNorthside(Pt(0, -6), 1, 0, CKivCoord3D(0, 20, 2), c.lines);
    ASSERT_EQ(c.lines.size(), 1U);
    ExpectLine(c.lines[0], CKivCoord3D(0, 15, 2), CKivCoord3D(0, 20, 2));
    // A point with no envelope vertex on its normal gives nothing.
    c.set.CreateAreaEdgeLineDistanceNorthside(Pt(0, -6), 1, 0, CKivCoord3D(5, 20, 2), c.lines);
    EXPECT_EQ(c.lines.size(), 1U);
    // A vertex at the point itself does not count; one in front of the point does not either.
    c.set.CreateAreaEdgeLineDistanceNorthside(Pt(0, -6), 1, 0, CKivCoord3D(20, 15, 2), c.lines);
    ExpectLine(c.lines.back(), CKivCoord3D(20, 0, 2), CKivCoord3D(20, 15, 2));
    c.set.CreateAreaEdgeLineDistanceNorthside(Pt(0, -6), 1, 0, CKivCoord3D(20, -3, 2), c.lines);
    EXPECT_EQ(c.lines.size(), 2U);
}

TEST(CSyasenCheckBlockParamPlan, DistanceLinesOfTheCheckPointLines)
{
    CRoadLineParam road;
    road.begin = CKivCoord3D(0, -6, 0);
    road.end = CKivCoord3D(20, -6, 0);
    road.cos = 1;
    road.length = 20;
    LineCase c;
    c.set.chkPoints.resize(2);
    c.set.chkPoints[0].SetCheckPoint(CKivCoord3D(2, -6, 0));
    c.set.chkPoints[1].SetCheckPoint(CKivCoord3D(18, -6, 0));
    CKivCoord3DCrsPntArray line;
    line.push_back(CKivCoord3DCrsPnt(CKivCoord3D(0, -6, 0), 0));
    line.push_back(CKivCoord3DCrsPnt(CKivCoord3D(20, -6, 0), 0));
    line.push_back(CKivCoord3DCrsPnt(CKivCoord3D(20, -10, 0), CKivCoord3DCrsPnt::CENTER_CW));
    line.push_back(CKivCoord3DCrsPnt(CKivCoord3D(24, -10, 0), 0));
    c.set.cpntLines.push_back(line);
    c.set.cpntLines.push_back(CKivCoord3DCrsPntArray());

    // A set with a reference number makes none.
    c.set.refNo = 0;
    c.set.CreateAreaEdgeLine3(road, c.lines, nullptr);
    EXPECT_TRUE(c.lines.empty());

    c.set.refNo = -1;
    c.set.CreateAreaEdgeLine3(road, c.lines, nullptr);
    // The first segment's two ends, then the two radii of the arc, then for the empty line the first and the
    // last check point.
    ASSERT_EQ(c.lines.size(), 6U);
    ExpectLine(c.lines[0], CKivCoord3D(0, 0, 0), CKivCoord3D(0, -6, 0));
    ExpectLine(c.lines[1], CKivCoord3D(20, 0, 0), CKivCoord3D(20, -6, 0));
    ExpectLine(c.lines[2], CKivCoord3D(20, -6, 0), CKivCoord3D(20, -10, 0));
    ExpectLine(c.lines[3], CKivCoord3D(20, -10, 0), CKivCoord3D(24, -10, 0));
    ExpectLine(c.lines[4], CKivCoord3D(2, 0, 0), CKivCoord3D(2, -6, 0));
    ExpectLine(c.lines[5], CKivCoord3D(18, 0, 0), CKivCoord3D(18, -6, 0));

    // Along a given direction (here west, the site on its right) the lines run to the envelope vertices behind
    // each segment's ends, measured from the segment's first vertex; the empty line gives none.
    std::vector<CoordLine3D> back;
    const double west = std::numbers::pi;
    c.set.CreateAreaEdgeLine3(road, back, &west);
    ASSERT_EQ(back.size(), 4U);
    ExpectLine(back[0], CKivCoord3D(0, 0, 0), CKivCoord3D(0, -6, 0));
    ExpectLine(back[1], CKivCoord3D(20, 0, 0), CKivCoord3D(20, -6, 0));
    ExpectLine(back[2], CKivCoord3D(20, -6, 0), CKivCoord3D(20, -10, 0));
    ExpectLine(back[3], CKivCoord3D(20, -10, 0), CKivCoord3D(24, -10, 0));

    // No check points: nothing.
    c.set.chkPoints.clear();
    std::vector<CoordLine3D> none;
    c.set.CreateAreaEdgeLine3(road, none, nullptr);
    EXPECT_TRUE(none.empty());
}

TEST(CSyasenCheckBlockParamPlan, WhereTheRaysOfARadialPointMeetItsEnvelope)
{
    CSyasenCheckBlockParam set;
    set.begPoint = Pt(0, 0);
    set.endPoint = Pt(20, 0);
    CSphereRatioParam p;
    p.SetCheckPoint(CKivCoord3D(10, -6, 0));
    // An envelope vertex on the ray towards (0, 0), halfway: the nearest one counts.
    CKivBlockCube tri;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{5, -3}, {0, 0}, {0, 10}})
        tri.Append(CKivBlockCoord(x, y, 5, 0));
    p.ownBlocks = Blocks({Role(tri, false)});
    CKivCoord2D beg;
    CKivCoord2D end;
    set.CreateAreaEdgeLine2(p, beg, end);
    EXPECT_TRUE(beg == Pt(5, -3));
    // No envelope vertex on the ray towards (20, 0): the reference point itself.
    EXPECT_TRUE(end == Pt(20, 0));
    // The point's own reference points when they are set.
    p.refPoint1 = Pt(0, 10);
    p.refPoint2 = Pt(30, 0);
    p.refPointsSet = true;
    set.CreateAreaEdgeLine2(p, beg, end);
    EXPECT_TRUE(beg == Pt(0, 10));
    EXPECT_TRUE(end == Pt(30, 0));
    // Planned-building blocks do not count.
    p.refPointsSet = false;
    p.ownBlocks = Blocks({Role(tri, true)});
    set.CreateAreaEdgeLine2(p, beg, end);
    EXPECT_TRUE(beg == Pt(0, 0));
}

} // namespace
