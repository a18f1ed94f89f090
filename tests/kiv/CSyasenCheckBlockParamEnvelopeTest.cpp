#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SetbackSamples.h"

namespace {

using namespace setback_test;
using Pieces = std::vector<CKivBlockCube>;

double Area(const Pieces& list)
{
    double area = 0.0;
    for (const CKivBlockCube& b : list) area += b.CalcArea();
    return area;
}

Extent PiecesExtent(const Pieces& list)
{
    CKivBlockCubeArray all;
    for (const CKivBlockCube& b : list) all.AddBlock(b);
    return ExtentOf(all);
}

// Every vertex of every block satisfies the test.
template <class Test>
bool AllVertices(const Pieces& list, Test test)
{
    for (const CKivBlockCube& b : list)
        for (const CKivBlockCoord& v : b.Coords())
            if (!test(v.X(), v.Y())) return false;
    return true;
}

TEST(CSyasenCheckBlockParamEnvelope, CutBlockKeepsTheOtherSideAndSplitsWhatCrosses)
{
    // The line runs along the x axis: left is y > 0.
    const Pieces list = {Box(0, 1, 4, 3), Box(0, -3, 4, -1), Box(5, -2, 9, 2)};
    Pieces right = list;
    CSyasenCheckBlockParam::CutBlock(right, Pt(0, 0), Pt(1, 0), CKivBlockCube::DELETE_RIGHT);
    ASSERT_EQ(right.size(), 2U);
    EXPECT_TRUE(right[0] == list[0]);
    const Extent kept = PiecesExtent({right[1]});
    EXPECT_NEAR(kept.x0, 5, 1e-9);
    EXPECT_NEAR(kept.x1, 9, 1e-9);
    EXPECT_NEAR(kept.y0, 0, 1e-9);
    EXPECT_NEAR(kept.y1, 2, 1e-9);

    Pieces left = list;
    CSyasenCheckBlockParam::CutBlock(left, Pt(0, 0), Pt(1, 0), CKivBlockCube::DELETE_LEFT);
    ASSERT_EQ(left.size(), 2U);
    EXPECT_TRUE(left[0] == list[1]);
    EXPECT_NEAR(PiecesExtent({left[1]}).y1, 0, 1e-9);

    // Mask 0 cuts nothing away: the crossing block is divided in place into its two halves.
    Pieces none = list;
    CSyasenCheckBlockParam::CutBlock(none, Pt(0, 0), Pt(1, 0), CKivBlockCube::DELETE_NONE);
    ASSERT_EQ(none.size(), 4U);
    EXPECT_TRUE(none[0] == list[0]);
    EXPECT_TRUE(none[1] == list[1]);
    EXPECT_NEAR(Area({none[2], none[3]}), 16.0, 1e-9);
    EXPECT_NEAR(none[2].CalcArea(), 8.0, 1e-9);
}

// The square site (0, 0), (10, 0), (10, 10), (0, 10) and a checked set on its south edge.
struct SquareCase {
    CKivHSite site = CheckedSite({Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10)});
    CSyasenCheckBlockParam set;
    SquareCase()
    {
        set.edgeNo = 0;
        set.begPoint = Pt(0, 0);
        set.endPoint = Pt(10, 0);
    }
};

TEST(CSyasenCheckBlockParamEnvelope, HalfCutsKeepThePartNearerTheEdge)
{
    SquareCase c;
    // At the end corner (10, 0) the half-angle line x + y = 10 keeps the part nearer the south edge.
    Pieces end = {Box(-5, 0, 15, 10)};
    c.set.DoEndHalfCut(nullptr, &c.site, end, 0);
    EXPECT_NEAR(Area(end), 100.0, 1e-9);
    EXPECT_TRUE(AllVertices(end, [](double x, double y) { return x + y <= 10 + 1e-9; }));
    // At the beginning corner (0, 0) the line y = x keeps y <= x.
    Pieces beg = {Box(-5, 0, 15, 10)};
    c.set.DoBegHalfCut(nullptr, &c.site, beg, 0);
    EXPECT_NEAR(Area(beg), 100.0, 1e-9);
    EXPECT_TRUE(AllVertices(beg, [](double x, double y) { return y <= x + 1e-9; }));
}

TEST(CSyasenCheckBlockParamEnvelope, TheExtensionCutRemovesWhatLiesBeyondTheEdgeLine)
{
    SquareCase c;
    Pieces list = {Box(-5, -5, 15, 10)};
    c.set.DoHorzCut(nullptr, &c.site, list, 0);
    EXPECT_NEAR(Area(list), 200.0, 1e-9);
    EXPECT_NEAR(PiecesExtent(list).y0, 0.0, 1e-9);
}

TEST(CSyasenCheckBlockParamEnvelope, VerticalCutsOnlyWhereTheBoundaryTurnsRight)
{
    SquareCase square;
    // Every corner of a counter-clockwise square turns left: nothing changes.
    for (int edge = 0; edge < 4; ++edge) {
        Pieces list = {Box(-5, -5, 15, 15)};
        square.set.DoBegVertCut(nullptr, &square.site, list, edge);
        square.set.DoEndVertCut(nullptr, &square.site, list, edge);
        ASSERT_EQ(list.size(), 1U);
        EXPECT_TRUE(list[0] == Box(-5, -5, 15, 15));
    }

    // The L-shaped site turns right at (10, 10), between edge 2 (running west) and edge 3 (running north).
    CKivHSite l = CheckedSite({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(10, 10), Pt(10, 20), Pt(0, 20)});
    CSyasenCheckBlockParam set;
    set.endPoint = Pt(10, 10);
    // Edge 3's envelope loses the arm x > 10, y < 10 that lies behind the corner.
    Pieces beg = {Box(0, 0, 20, 20)};
    set.DoBegVertCut(nullptr, &l, beg, 3);
    EXPECT_NEAR(Area(beg), 300.0, 1e-9);
    EXPECT_TRUE(AllVertices(beg, [](double x, double y) { return !(x > 10 + 1e-9 && y < 10 - 1e-9); }));
    // Edge 2's envelope loses the arm x < 10, y > 10.
    Pieces end = {Box(0, 0, 20, 20)};
    set.DoEndVertCut(nullptr, &l, end, 2);
    EXPECT_NEAR(Area(end), 300.0, 1e-9);
    EXPECT_TRUE(AllVertices(end, [](double x, double y) { return !(x < 10 - 1e-9 && y > 10 + 1e-9); }));

    // At a straight corner (10, 0) the beginning cut runs (it keeps x >= 10) and the end cut does not.
    CKivHSite straight = CheckedSite({Pt(0, 0), Pt(10, 0), Pt(20, 0), Pt(20, 10), Pt(0, 10)});
    Pieces straightBeg = {Box(0, 0, 20, 10)};
    set.DoBegVertCut(nullptr, &straight, straightBeg, 1);
    EXPECT_NEAR(Area(straightBeg), 100.0, 1e-9);
    EXPECT_NEAR(PiecesExtent(straightBeg).x0, 10.0, 1e-9);
    Pieces straightEnd = {Box(0, 0, 20, 10)};
    set.endPoint = Pt(10, 0);
    set.DoEndVertCut(nullptr, &straight, straightEnd, 0);
    ASSERT_EQ(straightEnd.size(), 1U);
    EXPECT_NEAR(Area(straightEnd), 200.0, 1e-9);
}

TEST(CSyasenCheckBlockParamEnvelope, CutsAtAnEdgeTheSiteDoesNotHaveChangeNothing)
{
    SquareCase c;
    for (int edge : {-1, 4}) {
        Pieces list = {Box(-5, -5, 15, 15)};
        c.set.DoBegHalfCut(nullptr, &c.site, list, edge);
        c.set.DoEndHalfCut(nullptr, &c.site, list, edge);
        c.set.DoBegVertCut(nullptr, &c.site, list, edge);
        c.set.DoEndVertCut(nullptr, &c.site, list, edge);
        c.set.DoHorzCut(nullptr, &c.site, list, edge);
        ASSERT_EQ(list.size(), 1U);
        EXPECT_NEAR(Area(list), 400.0, 1e-9);
    }
}

TEST(CSyasenCheckBlockParamEnvelope, BoundsAcrossTheEdge)
{
    struct Case {
        const char* name;
        int begLine, endLine;
        double begOffset, endOffset;
        double x0, x1;
    };
    const Case cases[] = {
        {"boundary lines at both ends", 0, 0, 0, 0, 0, 20},
        {"extended at both ends", 1, 1, 0, 0, -10, 30},
        {"old records' no bound", 2, 2, 0, 0, -10, 30},
        {"arbitrary: 2 m before the beginning, 3 m past the end", 3, 3, 2.0, 3.0, -2, 23},
        {"radial without a check point: no bound", 4, 4, 0, 0, -10, 30},
        {"boundary at the beginning, extended at the end", 0, 1, 0, 0, 0, 30},
    };
    for (const Case& k : cases) {
        RoadCase c;
        c.set.calcKind.begLineType = k.begLine;
        c.set.calcKind.endLineType = k.endLine;
        c.set.calcKind.begLineOffset = k.begOffset;
        c.set.calcKind.endLineOffset = k.endOffset;
        const CKivBlockCubeArray envelope = c.Envelope();
        ASSERT_EQ(envelope.size(), 1U) << k.name;
        EXPECT_TRUE(envelope[0].IsBaseBlock()) << k.name;
        const Extent e = ExtentOf(envelope);
        EXPECT_NEAR(e.x0, k.x0, 1e-9) << k.name;
        EXPECT_NEAR(e.x1, k.x1, 1e-9) << k.name;
        EXPECT_NEAR(e.y0, 0, 1e-9) << k.name;
        EXPECT_NEAR(e.y1, 15, 1e-9) << k.name;
        // The top stays the setback plane: 1.25 per metre from the road's far side.
        for (const CKivBlockCoord& v : envelope[0].Coords()) EXPECT_NEAR(v.ZH(), 1.25 * (v.Y() + 6.0), 1e-9) << k.name;
    }
}

TEST(CSyasenCheckBlockParamEnvelope, ExtendedAtBothEndsTheSourcePrismStaysWhole)
{
    RoadCase c;
    c.set.calcKind.begLineType = c.set.calcKind.endLineType = CSyasenCheckCalcKind::LINE_EXTEND;
    const CKivBlockCubeArray envelope = c.Envelope();
    ASSERT_EQ(envelope.size(), 1U);
    CKivBlockCube expected = c.set.slopeBlocks[0];
    expected.SetBaseBlock();
    EXPECT_TRUE(envelope[0] == expected);
    // Asked for planned-building blocks, the same prism is marked as one.
    const CKivBlockCubeArray plan = c.Envelope(true);
    ASSERT_EQ(plan.size(), 1U);
    EXPECT_TRUE(plan[0].IsPlanBlock());
}

TEST(CSyasenCheckBlockParamEnvelope, WithoutABlockObjectOrAUsableRoadLineNoBoundIsCut)
{
    RoadCase c;
    EXPECT_NEAR(ExtentOf(c.set.CreateBaseBlock(&c.check, &c.site, nullptr, c.set.slopeBlocks, false, nullptr)).x0,
                -10, 1e-9);
    // A set whose edge the site does not have gets no road line from the block object.
    c.set.edgeNo = 7;
    EXPECT_NEAR(ExtentOf(c.Envelope()).x1, 30, 1e-9);
}

TEST(CSyasenCheckBlockParamEnvelope, SourceBlocksWithoutVerticesAreSkipped)
{
    RoadCase c;
    CKivBlockCubeArray source;
    source.insert(0, CKivBlockCube());
    source.AddBlock(c.set.slopeBlocks[0]);
    EXPECT_EQ(c.set.CreateBaseBlock(&c.check, &c.site, &c.blk, source, false, nullptr).size(), 1U);
}

CSphereRatioParam RadialPoint(double x, double y, bool second = true)
{
    CSphereRatioParam p;
    p.SetCheckPoint(CKivCoord3D(x, y, 0));
    p.refPoint1 = Pt(0, 0);
    p.refPoint2 = Pt(20, 0);
    p.refPointsSet = true;
    p.secondFlag = second;
    return p;
}

TEST(CSyasenCheckBlockParamEnvelope, RadialBoundsFollowTheRaysTowardsTheCheckPoint)
{
    RoadCase c;
    c.set.calcKind.calcType = CSyasenCheckCalcKind::CALC_RADIAL;
    c.set.calcKind.begLineType = c.set.calcKind.endLineType = CSyasenCheckCalcKind::LINE_RADIAL;
    // The check point 6 m out on the road's far side, below the middle of the edge. The ray from the first
    // reference point (0, 0) towards it keeps what lies left of it, 6x + 10y >= 0; the ray from the second,
    // (20, 0), what lies right of it, 10y - 6(x - 20) >= 0. Each drops a triangle of 10 by 6 beyond the edge's ends.
    for (bool second : {false, true}) {
        CSphereRatioParam p = RadialPoint(10, -6, second);
        const CKivBlockCubeArray envelope = c.Envelope(false, &p);
        for (const CKivBlockCube& b : envelope)
            for (const CKivBlockCoord& v : b.Coords()) {
                EXPECT_GE(6 * v.X() + 10 * v.Y(), -1e-7);
                EXPECT_GE(10 * v.Y() - 6 * (v.X() - 20), -1e-7);
            }
        // What lies beyond a ray from a point of the edge's line is all cut away again by the two further cuts.
        EXPECT_NEAR(AreaOf(envelope, false), 40 * 15 - 2 * (0.5 * 10 * 6), 1e-7) << second;
    }
    // From a first reference point (0, 5) off the edge's line, the second flag keeps of what lies beyond the ray
    // the part on the edge's side of its line (y >= 0) and on the check point's side of the line square to the
    // ray through (0, 5): the triangle (0, 5), (50/11, 0), (-5.5, 0).
    CSphereRatioParam dropped = RadialPoint(10, -6, false);
    dropped.refPoint1 = Pt(0, 5);
    CSphereRatioParam kept = dropped;
    kept.secondFlag = true;
    const double beyond = 0.5 * 5.0 * (50.0 / 11.0 + 5.5);
    EXPECT_NEAR(AreaOf(c.Envelope(false, &kept), false), AreaOf(c.Envelope(false, &dropped), false) + beyond, 1e-7);
}

TEST(CSyasenCheckBlockParamEnvelope, ARadialPointNamesItsOwnHalfCutEdges)
{
    // Two roads at the corner (20, 0). The set checks the south edge but the check point's reference points
    // name the east edge (it begins at (20, 0)): the beginning half cut is taken at that edge's corner.
    RoadCase c;
    MakeRoad(c.site, 1, 4.0);
    c.set.calcKind.calcType = CSyasenCheckCalcKind::CALC_RADIAL;
    c.set.calcKind.begLineType = c.set.calcKind.endLineType = CSyasenCheckCalcKind::LINE_EXTEND;
    c.set.calcKind.begCutType = CSyasenCheckCalcKind::CUT_HALF;
    c.set.begPoint = Pt(20, 0);
    CSphereRatioParam p = RadialPoint(30, 5);
    p.refPoint1 = Pt(20, 0);
    const CKivBlockCubeArray own = c.Envelope(false, &p);
    // The half cut at the beginning of the east edge keeps the part nearer the east edge: x + y >= 20.
    ASSERT_FALSE(own.empty());
    for (const CKivBlockCube& b : own)
        for (const CKivBlockCoord& v : b.Coords()) EXPECT_GE(v.X() + v.Y(), 20 - 1e-7);
    // Without reference points the set's own edge (the south edge, beginning at (0, 0)) is cut: y <= x.
    p.refPointsSet = false;
    c.set.begPoint = Pt(0, 0);
    for (const CKivBlockCube& b : c.Envelope(false, &p))
        for (const CKivBlockCoord& v : b.Coords()) EXPECT_LE(v.Y(), v.X() + 1e-7);
}

TEST(CSyasenCheckBlockParamEnvelope, RetainingWallBlocks)
{
    CSyasenCheckBlockParam set;
    set.siteBlocks = Blocks({Box(0, 0, 10, 15, 3.0), Box(10, 0, 20, 15, 3.0), Box(30, 0, 40, 5, 3.0, 0.5)});
    set.baseHeight1 = 1.0;
    set.baseHeight2 = 2.0;
    struct Case {
        double ground;
        bool made;
    };
    for (const Case k : {Case{1.0, false}, Case{0.5, false}, Case{1.5, true}, Case{2.5, true}}) {
        set.groundHeight = k.ground;
        const CKivBlockCubeArray walls = set.CreateYouhekiBlock(-0.5);
        if (!k.made) {
            EXPECT_TRUE(walls.empty()) << k.ground;
            continue;
        }
        // The two ground-level blocks side by side merge into one; the raised block gives none.
        ASSERT_EQ(walls.size(), 1U) << k.ground;
        EXPECT_NEAR(walls[0].CalcArea(), 300.0, 1e-9);
        for (const CKivBlockCoord& v : walls[0].Coords()) {
            EXPECT_EQ(v.ZH(), k.ground);
            EXPECT_EQ(v.ZL(), -0.5);
        }
    }
}

TEST(CSyasenCheckBlockParamEnvelope, TheBasicCalculation)
{
    RoadCase c;
    c.set.groundHeight = 1.5;
    c.set.baseHeight1 = c.set.baseHeight2 = 1.0;
    c.set.siteBlocks = Blocks({Box(0, 0, 20, 15, 1.0)});
    c.set.blocks = Blocks({Box(100, 100, 101, 101)});
    c.set.chkPoints.resize(3);
    // Without a check nothing but the blocks is made.
    c.set.CreateBlock1(nullptr, &c.site, &c.blk, 0.0, true);
    EXPECT_EQ(c.set.chkPoints.size(), 3U);
    // The envelope and, under it, the retaining wall from 0 to the ground height: both envelope blocks.
    ASSERT_EQ(c.set.blocks.size(), 2U);
    EXPECT_TRUE(c.set.blocks[0].IsBaseBlock() && c.set.blocks[1].IsBaseBlock());
    EXPECT_NEAR(c.set.blocks[0].ZMax() + c.set.blocks[1].ZMax(), 26.25 + 1.5, 1e-9);
    EXPECT_NEAR(AreaOf(c.set.blocks, false), 600.0, 1e-9);
    // Without points asked for, the points stay.
    c.set.CreateBlock1(&c.check, &c.site, &c.blk, 0.0, false);
    EXPECT_EQ(c.set.chkPoints.size(), 3U);
    // With them: 6 m road, pitch 3, 20 m line in 7 spaces of 20/7.
    c.set.CreateBlock1(&c.check, &c.site, &c.blk, 0.0, true);
    EXPECT_EQ(c.set.cpntPitch, 3.0);
    EXPECT_NEAR(c.set.usedPitch, 20.0 / 7.0, 1e-12);
    ASSERT_EQ(c.set.chkPoints.size(), 8U);
    for (std::size_t i = 0; i < 8; ++i) {
        const CKivCoord3D p = c.set.chkPoints[i].GetCoord3D(0);
        EXPECT_NEAR(p.x, 20.0 * static_cast<double>(i) / 7.0, 1e-9);
        EXPECT_NEAR(p.y, -6.0, 1e-12);
        // The ground stands 1.5 above the road: the points are raised by 0.25.
        EXPECT_NEAR(p.z, 0.25, 1e-12);
    }
}

TEST(CSyasenCheckBlockParamEnvelope, TheRadialRangeAlongTheLine)
{
    struct Case {
        double lineLength, rangeBeg, rangeEnd;
        double from, to;
    };
    const Case cases[] = {
        {20, 5, 30, 5, 20}, {20, -1, 30, 0, 20}, {20, 5, -1, 0, 20}, {20, 25, 30, 0, 20}, {20, 2, 8, 2, 8},
    };
    for (const Case& k : cases) {
        RoadCase c;
        c.set.calcKind.calcType = CSyasenCheckCalcKind::CALC_RADIAL;
        c.set.lineLength = k.lineLength;
        c.set.rangeBeg = k.rangeBeg;
        c.set.rangeEnd = k.rangeEnd;
        c.set.CreateBlock2(&c.check, &c.site, &c.blk, 0.0);
        ASSERT_EQ(c.set.cpntLines.size(), 1U);
        const CKivCoord3DCrsPntArray& line = c.set.cpntLines[0];
        EXPECT_NEAR(line.front().x, k.from, 1e-12) << k.rangeBeg << " " << k.rangeEnd;
        EXPECT_NEAR(line.back().x, k.to, 1e-12) << k.rangeBeg << " " << k.rangeEnd;
    }
}

TEST(CSyasenCheckBlockParamEnvelope, TheRadialCalculationGivesEveryPointItsOwnEnvelope)
{
    RoadCase c;
    c.set.calcKind.calcType = CSyasenCheckCalcKind::CALC_RADIAL;
    c.set.calcKind.begLineType = c.set.calcKind.endLineType = CSyasenCheckCalcKind::LINE_RADIAL;
    c.set.lineLength = 20;
    c.set.rangeEnd = -1;
    c.set.radialChkPoints.resize(2);
    c.set.CreateBlock2(&c.check, &c.site, &c.blk, 0.0);
    ASSERT_EQ(c.set.radialChkPoints.size(), 8U);
    for (const CSphereRatioParam& p : c.set.radialChkPoints) {
        EXPECT_TRUE(p.refPointsSet);
        EXPECT_TRUE(p.refPoint1 == Pt(0, 0));
        EXPECT_TRUE(p.refPoint2 == Pt(20, 0));
        // Each holds the envelope bounded by its own rays: the whole site part at least.
        EXPECT_GE(AreaOf(p.ownBlocks, false), 300.0 - 1e-7);
        EXPECT_EQ(AreaOf(p.ownBlocks, true), 0.0);
    }
    // The point below the edge's beginning keeps x >= 0 and loses beyond the far end the triangle below
    // y = 0.3 (x - 20): 600 - 150 - 15.
    EXPECT_NEAR(AreaOf(c.set.radialChkPoints[0].ownBlocks, false), 435.0, 1e-7);
    EXPECT_GT(AreaOf(c.set.radialChkPoints[4].ownBlocks, false), 435.0);
    // The basic blocks are not touched.
    EXPECT_TRUE(c.set.blocks.empty());
}

} // namespace
