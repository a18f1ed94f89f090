#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SetbackSamples.h"

namespace {

using namespace setback_test;

constexpr double kNoExtent = 1e38;

// A 10 m by 8 m site whose south edge (0, 0) - (10, 0) is a road 4 m wide with its heights at both ends; the set
// checks that edge and holds an envelope from x = 2 to x = 7.
struct EdgeCase {
    CKivHSite site = CheckedSite({Pt(0, 0), Pt(10, 0), Pt(10, 8), Pt(0, 8)});
    CSyasenCheck check;
    CSyasenCheckBlock blk;
    CSyasenCheckBlockParam set;
    explicit EdgeCase(float beginHeight = 0.0f, float endHeight = 0.0f)
    {
        MakeRoad(site, 0, 4.0, beginHeight, endHeight);
        set.edgeNo = 0;
        set.begPoint = Pt(0, 0);
        set.endPoint = Pt(10, 0);
        set.blocks = Blocks({Box(2, 0, 7, 8)});
    }
    std::pair<double, double> Extent()
    {
        double beg = 0.0;
        double end = 0.0;
        set.CreateChkPntPos(&check, &site, &beg, &end);
        return {beg, end};
    }
    // The line over the extent; its vertices.
    const CKivCoord3DCrsPntArray& Line()
    {
        const auto [beg, end] = Extent();
        set.CalcChkPntEx(&check, &site, &blk, beg, end);
        EXPECT_EQ(set.cpntLines.size(), 1U);
        return set.cpntLines.at(0);
    }
};

TEST(CSyasenCheckBlockParamCpnt, TheExtentByTheCheckPointKinds)
{
    struct Case {
        const char* name;
        int begKind, endKind;
        double begOffset, endOffset;
        double beg, end;
    };
    const Case cases[] = {
        {"fit: the envelope's extent", 0, 0, 0, 0, 2, 7},
        {"boundary: the edge's end points", 1, 1, 0, 0, 0, 10},
        {"arbitrary: 1.5 before and 2.0 past them", 2, 2, 1.5, 2.0, -1.5, 12},
        {"arcs start at the end points", 3, 4, 0, 0, 0, 10},
        {"an unknown kind keeps the extent", 7, -1, 0, 0, 2, 7},
        {"mixed", 1, 0, 0, 0, 0, 7},
    };
    for (const Case& k : cases) {
        EdgeCase c;
        c.set.calcKind.begCpntType = k.begKind;
        c.set.calcKind.endCpntType = k.endKind;
        c.set.calcKind.begCpntOffset = k.begOffset;
        c.set.calcKind.endCpntOffset = k.endOffset;
        const auto [beg, end] = c.Extent();
        EXPECT_NEAR(beg, k.beg, 1e-12) << k.name;
        EXPECT_NEAR(end, k.end, 1e-12) << k.name;
    }
}

TEST(CSyasenCheckBlockParamCpnt, NoExtent)
{
    // The radial calculation measures the source prisms, which are empty; another calculation type measures
    // nothing; a set without an edge has none.
    for (int variant = 0; variant < 4; ++variant) {
        EdgeCase c;
        if (variant == 0) c.set.calcKind.calcType = CSyasenCheckCalcKind::CALC_RADIAL;
        if (variant == 1) c.set.calcKind.calcType = 2;
        if (variant == 2) c.set.edgeNo = -1;
        if (variant == 3) c.set.blocks.Clear();
        const auto [beg, end] = c.Extent();
        EXPECT_EQ(beg, kNoExtent) << variant;
        EXPECT_EQ(end, -kNoExtent) << variant;
        c.set.cpntLines.resize(2);
        c.set.CalcChkPntEx(&c.check, &c.site, &c.blk, beg, end);
        EXPECT_TRUE(c.set.cpntLines.empty()) << variant;
    }
    // The radial calculation measures the source prisms.
    EdgeCase radial;
    radial.set.calcKind.calcType = CSyasenCheckCalcKind::CALC_RADIAL;
    radial.set.slopeBlocks = Blocks({Box(-3, 0, 4, 8)});
    const auto [beg, end] = radial.Extent();
    EXPECT_NEAR(beg, -3, 1e-12);
    EXPECT_NEAR(end, 4, 1e-12);
}

TEST(CSyasenCheckBlockParamCpnt, AnAdjacentLandEdgeIsMeasuredAlongItself)
{
    // The east edge (10, 0) - (10, 8) is adjacent land: its own line, from its point, along its direction.
    EdgeCase c;
    c.set.edgeNo = 1;
    c.set.begPoint = Pt(10, 0);
    c.set.endPoint = Pt(10, 8);
    c.set.blocks = Blocks({Box(0, 3, 10, 5)});
    c.set.groundHeight = 0.5;
    const auto [beg, end] = c.Extent();
    EXPECT_NEAR(beg, 3, 1e-12);
    EXPECT_NEAR(end, 5, 1e-12);
    const CKivCoord3DCrsPntArray& line = c.Line();
    ASSERT_EQ(line.size(), 2U);
    EXPECT_TRUE(line[0] == CKivCoord3DCrsPnt(CKivCoord3D(10, 3, 0.5), 0));
    EXPECT_TRUE(line[1] == CKivCoord3DCrsPnt(CKivCoord3D(10, 5, 0.5), 0));
}

TEST(CSyasenCheckBlockParamCpnt, TheLineRunsOnTheRoadsFarSide)
{
    EdgeCase c;
    c.set.calcKind.begCpntType = c.set.calcKind.endCpntType = CSyasenCheckCalcKind::CPNT_BOUNDARY;
    const CKivCoord3DCrsPntArray& line = c.Line();
    ASSERT_EQ(line.size(), 2U);
    EXPECT_TRUE(line[0] == CKivCoord3DCrsPnt(CKivCoord3D(0, -4, 0), 0));
    EXPECT_TRUE(line[1] == CKivCoord3DCrsPnt(CKivCoord3D(10, -4, 0), 0));
}

TEST(CSyasenCheckBlockParamCpnt, HeightsRaisedForAGroundAboveTheRoad)
{
    struct Case {
        double ground;
        double z;
    };
    // Raised by half of what the ground stands more than 1 m above the road.
    for (const Case k : {Case{2.5, 0.75}, Case{0.9, 0.0}, Case{1.0, 0.0}, Case{3.0, 1.0}}) {
        EdgeCase c;
        c.set.groundHeight = k.ground;
        for (const CKivCoord3DCrsPnt& v : c.Line()) EXPECT_NEAR(v.z, k.z, 1e-12) << k.ground;
    }
}

TEST(CSyasenCheckBlockParamCpnt, TheBreakPointWhereTheGroundStandsOneMetreAboveTheRoad)
{
    // A 20 m edge whose road rises from 0 to 2.0; the ground at 2.0 stands 1 m above the road at 10 m (x = 10).
    struct Case {
        const char* name;
        double x0, x1;
        bool breakPoint;
    };
    const Case cases[] = {
        {"well inside", 4, 16, true},
        {"at the extent's beginning", 10, 16, false},
        {"just inside the beginning", 10 - 3e-5, 16, true},
        {"just within the tolerance of the end", 4, 10 + 2e-5, false},
    };
    for (const Case& k : cases) {
        CKivHSite site = CheckedSite({Pt(0, 0), Pt(20, 0), Pt(20, 8), Pt(0, 8)});
        MakeRoad(site, 0, 4.0, 0.0f, 2.0f);
        CSyasenCheckBlock blk;
        CSyasenCheckBlockParam set;
        set.groundHeight = 2.0;
        set.CalcChkPntEx(nullptr, &site, &blk, k.x0, k.x1);
        ASSERT_EQ(set.cpntLines.size(), 1U) << k.name;
        const CKivCoord3DCrsPntArray& line = set.cpntLines[0];
        ASSERT_EQ(line.size(), k.breakPoint ? 3U : 2U) << k.name;
        // The road height along the line is x / 10; the ground stands 2 - x / 10 above it.
        auto expectedZ = [](double x) {
            const double road = x / 10.0;
            return 2.0 - road >= 1.0 ? road + (2.0 - road - 1.0) * 0.5 : road;
        };
        EXPECT_NEAR(line.front().z, expectedZ(k.x0), 1e-12) << k.name;
        EXPECT_NEAR(line.back().z, expectedZ(k.x1), 1e-12) << k.name;
        if (k.breakPoint) {
            EXPECT_NEAR(line[1].x, 10.0, 1e-12) << k.name;
            EXPECT_NEAR(line[1].y, -4.0, 1e-12) << k.name;
            EXPECT_NEAR(line[1].z, 1.0, 1e-12) << k.name;
        }
    }
    // Equal road heights give no break point.
    EdgeCase level(0.5f, 0.5f);
    level.set.groundHeight = 3.0;
    EXPECT_EQ(level.Line().size(), 2U);
}

TEST(CSyasenCheckBlockParamCpnt, NoArcAtAConvexCorner)
{
    // Every corner of the counter-clockwise rectangle is convex: the arc kinds behave as the boundary kind.
    for (int kind : {CSyasenCheckCalcKind::CPNT_ARC, CSyasenCheckCalcKind::CPNT_HALFARC}) {
        EdgeCase c;
        c.set.calcKind.begCpntType = c.set.calcKind.endCpntType = kind;
        const CKivCoord3DCrsPntArray& line = c.Line();
        ASSERT_EQ(line.size(), 2U);
        EXPECT_NEAR(line[0].x, 0, 1e-12);
        EXPECT_NEAR(line[1].x, 10, 1e-12);
        CKivCoord2D far;
        const CRoadLineParam road = c.site[0].GetRoadLineParam(false, c.site[1]);
        EXPECT_FALSE(c.set.GetBegArcParam(nullptr, &c.site, road, false, &far));
        EXPECT_FALSE(c.set.GetEndArcParam(nullptr, &c.site, road, false, &far));
    }
}

// The L-shaped site turning right at (10, 10) between edge 2 (running west) and edge 3 (running north), both
// roads 3 m wide.
struct CornerCase {
    CKivHSite site = CheckedSite({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(10, 10), Pt(10, 20), Pt(0, 20)});
    CSyasenCheck check;
    CSyasenCheckBlock blk;
    CSyasenCheckBlockParam set;
    CornerCase()
    {
        MakeRoad(site, 2, 3.0);
        MakeRoad(site, 3, 3.0);
    }
    CRoadLineParam Road(int edge) const
    {
        return site[static_cast<std::size_t>(edge)].GetRoadLineParam(false, site[static_cast<std::size_t>(edge + 1)]);
    }
};

TEST(CSyasenCheckBlockParamCpnt, ArcsAroundAReflexCorner)
{
    const double half = 3.0 * std::sqrt(0.5);
    CornerCase c;
    CKivCoord2D far;
    // Edge 3 begins at the corner: the full arc starts on the previous edge's road side at the road's width
    // from the corner, the half arc on the bisector into the notch at the same distance.
    c.set.edgeNo = 3;
    c.set.begPoint = Pt(10, 10);
    ASSERT_TRUE(c.set.GetBegArcParam(nullptr, &c.site, c.Road(3), false, &far));
    EXPECT_NEAR(far.x, 10, 1e-12);
    EXPECT_NEAR(far.y, 13, 1e-12);
    ASSERT_TRUE(c.set.GetBegArcParam(nullptr, &c.site, c.Road(3), true, &far));
    EXPECT_NEAR(far.x, 10 + half, 1e-12);
    EXPECT_NEAR(far.y, 10 + half, 1e-12);
    // Edge 2 ends at the corner: the arc ends on the next edge's road side.
    c.set.edgeNo = 2;
    c.set.endPoint = Pt(10, 10);
    ASSERT_TRUE(c.set.GetEndArcParam(nullptr, &c.site, c.Road(2), false, &far));
    EXPECT_NEAR(far.x, 13, 1e-12);
    EXPECT_NEAR(far.y, 10, 1e-12);
    ASSERT_TRUE(c.set.GetEndArcParam(nullptr, &c.site, c.Road(2), true, &far));
    EXPECT_NEAR(far.x, 10 + half, 1e-12);
    EXPECT_NEAR(far.y, 10 + half, 1e-12);
}

TEST(CSyasenCheckBlockParamCpnt, TheLineWithItsArcs)
{
    CornerCase c;
    c.set.edgeNo = 3;
    c.set.begPoint = Pt(10, 10);
    c.set.endPoint = Pt(10, 20);
    c.set.groundHeight = 2.0;
    c.set.calcKind.begCpntType = CSyasenCheckCalcKind::CPNT_ARC;
    c.set.calcKind.endCpntType = CSyasenCheckCalcKind::CPNT_BOUNDARY;
    c.set.blocks = Blocks({Box(0, 10, 10, 20)});
    double beg = 0.0;
    double end = 0.0;
    c.set.CreateChkPntPos(&c.check, &c.site, &beg, &end);
    c.set.CalcChkPntEx(&c.check, &c.site, &c.blk, beg, end);
    ASSERT_EQ(c.set.cpntLines.size(), 1U);
    const CKivCoord3DCrsPntArray& line = c.set.cpntLines[0];
    // The arc from (10, 13) clockwise around the corner to the line's start on the road's far side x = 13; the
    // arc's vertices take the block object's heights (the road at 0, the ground 1 m above it: raised by 0.5).
    ASSERT_EQ(line.size(), 4U);
    EXPECT_TRUE(line[0] == CKivCoord3DCrsPnt(CKivCoord3D(10, 13, 0.5), CKivCoord3DCrsPnt::POINT));
    EXPECT_TRUE(line[1] == CKivCoord3DCrsPnt(CKivCoord3D(10, 10, 0.5), CKivCoord3DCrsPnt::CENTER_CW));
    EXPECT_TRUE(line[2] == CKivCoord3DCrsPnt(CKivCoord3D(13, 10, 0.5), CKivCoord3DCrsPnt::POINT));
    EXPECT_TRUE(line[3] == CKivCoord3DCrsPnt(CKivCoord3D(13, 20, 0.5), CKivCoord3DCrsPnt::POINT));

    // At the end, edge 3 meets the convex corner (10, 20): no arc. Edge 2 ending at the reflex corner gets one.
    c.set.edgeNo = 2;
    c.set.begPoint = Pt(20, 10);
    c.set.endPoint = Pt(10, 10);
    c.set.calcKind.begCpntType = CSyasenCheckCalcKind::CPNT_BOUNDARY;
    c.set.calcKind.endCpntType = CSyasenCheckCalcKind::CPNT_HALFARC;
    c.set.blocks = Blocks({Box(10, 0, 20, 10)});
    c.set.CreateChkPntPos(&c.check, &c.site, &beg, &end);
    c.set.CalcChkPntEx(&c.check, &c.site, &c.blk, beg, end);
    const CKivCoord3DCrsPntArray& line2 = c.set.cpntLines.at(0);
    ASSERT_EQ(line2.size(), 4U);
    EXPECT_TRUE(line2[0] == CKivCoord3DCrsPnt(CKivCoord3D(20, 13, 0.5), CKivCoord3DCrsPnt::POINT));
    EXPECT_TRUE(line2[1] == CKivCoord3DCrsPnt(CKivCoord3D(10, 13, 0.5), CKivCoord3DCrsPnt::POINT));
    EXPECT_TRUE(line2[2] == CKivCoord3DCrsPnt(CKivCoord3D(10, 10, 0.5), CKivCoord3DCrsPnt::CENTER_CW));
    const double half = 3.0 * std::sqrt(0.5);
    EXPECT_NEAR(line2[3].x, 10 + half, 1e-12);
    EXPECT_NEAR(line2[3].y, 10 + half, 1e-12);
    EXPECT_EQ(line2[3].kind, CKivCoord3DCrsPnt::POINT);
}

TEST(CSyasenCheckBlockParamCpnt, NoArcBesideACornerCut)
{
    CornerCase c;
    c.site[2].flag = CKivSiteTable::FLAG_SUMIKIRI;
    c.set.edgeNo = 3;
    c.set.begPoint = Pt(10, 10);
    CKivCoord2D far(7, 7);
    EXPECT_FALSE(c.set.GetBegArcParam(nullptr, &c.site, c.Road(3), false, &far));
    EXPECT_TRUE(far == Pt(7, 7));
}

TEST(CSyasenCheckBlockParamCpnt, SearchSiteNo)
{
    CornerCase c;
    int edge = 99;
    EXPECT_TRUE(c.set.SearchSiteNo(nullptr, &c.site, Pt(10, 20), &edge));
    EXPECT_EQ(edge, 4);
    EXPECT_TRUE(c.set.SearchSiteNo(nullptr, &c.site, Pt(10.00002, 19.99998), &edge));
    EXPECT_EQ(edge, 4);
    edge = 99;
    EXPECT_FALSE(c.set.SearchSiteNo(nullptr, &c.site, Pt(10.00003, 20), &edge));
    EXPECT_FALSE(c.set.SearchSiteNo(nullptr, nullptr, Pt(0, 0), &edge));
    EXPECT_EQ(edge, 99);
}

TEST(CSyasenCheckBlock, TheSiteBasedQueries)
{
    EdgeCase c(0.0f, 1.0f);
    c.set.groundHeight = 3.0;
    // A road edge: the road's far side with the road heights there.
    CRoadLineParam line;
    ASSERT_TRUE(c.blk.GetRoadLine(&c.check, &c.site, &c.set, 1, &line));
    EXPECT_TRUE(line.begin == CKivCoord3D(0, -4, 0));
    EXPECT_TRUE(line.end == CKivCoord3D(10, -4, 1));
    EXPECT_NEAR(line.cos, 1.0, 1e-15);
    EXPECT_NEAR(line.sin, 0.0, 1e-15);
    EXPECT_NEAR(line.length, 10.0, 1e-12);
    // A check point's height on the road: the road height at (4, -4) is 0.4, raised by (3 - 0.4 - 1) / 2.
    CKivCoord2D p(4, -4);
    EXPECT_NEAR(c.blk.GetCpntHeight(&c.check, &c.site, 0, &p, 3.0), 0.4 + 0.8, 1e-12);
    // Adjacent land: the ground height, and the edge itself at that height.
    EXPECT_EQ(c.blk.GetCpntHeight(&c.check, &c.site, 1, &p, 3.0), 3.0);
    c.set.edgeNo = 2;
    ASSERT_TRUE(c.blk.GetRoadLine(&c.check, &c.site, &c.set, 1, &line));
    EXPECT_TRUE(line.begin == CKivCoord3D(10, 8, 3));
    EXPECT_TRUE(line.end == CKivCoord3D(0, 8, 3));
    EXPECT_NEAR(line.cos, -1.0, 1e-15);
    EXPECT_NEAR(line.length, 10.0, 1e-12);
    // No such edge: no line and the ground height.
    c.set.edgeNo = 4;
    CRoadLineParam untouched;
    untouched.length = 77;
    EXPECT_FALSE(c.blk.GetRoadLine(&c.check, &c.site, &c.set, 1, &untouched));
    EXPECT_EQ(untouched.length, 77);
    EXPECT_FALSE(c.blk.GetRoadLine(&c.check, nullptr, &c.set, 1, &untouched));
    EXPECT_FALSE(c.blk.GetRoadLine(&c.check, &c.site, nullptr, 1, &untouched));
    EXPECT_EQ(c.blk.GetCpntHeight(&c.check, &c.site, -1, &p, 3.0), 3.0);
    EXPECT_EQ(c.blk.GetCpntHeight(&c.check, &c.site, 0, nullptr, 3.0), 3.0);
}

// A caller's block object whose road line has no direction: the set makes no line from it.
class NoDirection : public CSyasenCheckBlock {
public:
    bool GetRoadLine(CSyasenCheck*, CKivHSite*, CSyasenCheckBlockParam*, int, CRoadLineParam* line) override
    {
        line->length = 10.0;
        return true;
    }
};

TEST(CSyasenCheckBlockParamCpnt, NoLineWithoutAUsableRoadLine)
{
    EdgeCase c;
    NoDirection none;
    c.set.CalcChkPntEx(&c.check, &c.site, &none, 0, 10);
    EXPECT_TRUE(c.set.cpntLines.empty());
    c.set.CalcChkPntEx(&c.check, &c.site, nullptr, 0, 10);
    EXPECT_TRUE(c.set.cpntLines.empty());
}

} // namespace
