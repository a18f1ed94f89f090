/*
 * Checks roads along site edges and the crossings between them. A road is a near and a far
 * boundary with a begin and an end, plus a flag word and the numbers of the crossings at its ends,
 * -1 for none. Two roads meeting at the corner (10, 0) serve the geometry tests, where making a
 * crossing fills four points and also lengthens both roads. The sample roads and crossings, linked
 * by index, then go through archive records and through flat arrays that the caller owns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CSiteCross.h"
#include "CSiteRoad.h"
#include "FuzzSeeds.h"
#include "KivRecordChecks.h"
#include "OldRecordForm.h"
#include "SiteRecordForms.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace kiv_record;

// Sets the boundaries only; edge number, flag and crossings keep their defaults.
CSiteRoadTable Road(CKivCoord3D nearBeg, CKivCoord3D nearEnd, CKivCoord3D farBeg, CKivCoord3D farEnd)
{
    CSiteRoadTable r;
    r.nearBeg = nearBeg;
    r.nearEnd = nearEnd;
    r.farBeg = farBeg;
    r.farEnd = farEnd;
    return r;
}

// The road in front of the edge (0, 0)-(10, 0), 4 wide, and the one in front of the next edge (10, 0)-(10, 10),
// 6 wide: they meet at the corner (10, 0).
CSiteRoadTable RoadA()
{
    return Road({0, 0, 0}, {10, 0, 0}, {0, -4, 0}, {10, -4, 0});
}

CSiteRoadTable RoadB()
{
    return Road({10, 0, 0}, {10, 10, 0}, {16, 0, 0}, {16, 10, 0});
}

TEST(CSiteRoadTable, DefaultsAndComparisons)
{
    const CSiteRoadTable fresh;
    EXPECT_EQ(fresh.edgeNo, -1);
    EXPECT_EQ(fresh.roadFlag, 0);
    EXPECT_EQ(fresh.begCross, -1);
    EXPECT_EQ(fresh.endCross, -1);

    const CSiteRoadTable a = RoadA();
    CSiteRoadTable b = a;
    b.farEnd.z = 3; // heights are not compared by ==
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.IsNearlyEqual(b));
    b = a;
    // 0.0004 is too much for == but within the wider tolerance of IsNearlyEqual.
    b.nearEnd.x += 0.0004;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b = a;
    // Crossing numbers are identities, so even the tolerant comparison rejects a different one.
    b.endCross = 2;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.IsNearlyEqual(b));

    b = a;
    b.SetRoadFlag(0x1032);
    // The shape is read from the low end of the flag, 2 in 0x1032, while the rest of the word is
    // kept.
    EXPECT_EQ(b.GetShape(), 2);
    EXPECT_EQ(b.roadFlag, 0x1032);
}

TEST(CSiteRoadTable, AllowedShapes)
{
    struct Case {
        int built, begCross, endCross;
        bool allowed[4];
    };
    // Shapes act as two bits. A shape must contain the bits already built, so built 1 allows 1 and
    // 3. A crossing at the begin rules out bit 2, leaving 0 and 1; one at the end rules out bit 1,
    // leaving 0 and 2. Crossing number 0 counts as a crossing, since only -1 means none.
    const Case cases[] = {
        {0, -1, -1, {true, true, true, true}},
        {1, -1, -1, {false, true, false, true}},
        {2, -1, -1, {false, false, true, true}},
        {3, -1, -1, {false, false, false, true}},
        {0, 0, -1, {true, true, false, false}},
        {0, -1, 1, {true, false, true, false}},
        {0, 2, 3, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        CSiteRoadTable road;
        // The built part sits one hex digit above the shape: built 2 is stored as 0x20.
        road.roadFlag = static_cast<short>(c.built * 16);
        road.begCross = static_cast<short>(c.begCross);
        road.endCross = static_cast<short>(c.endCross);
        for (int shape = 0; shape < 4; ++shape) {
            EXPECT_EQ(road.CheckEnableRoadShape(shape), c.allowed[shape])
                << "built " << c.built << ", crossings " << c.begCross << " " << c.endCross << ", shape " << shape;
        }
    }
}

TEST(CSiteRoadTable, CrossCheckOfFarBoundaries)
{
    const CSiteRoadTable a = RoadA();
    // Far boundaries y = -4 from x 0 to 10 and x = 16 from y 0 to 10.
    CSiteRoadTable b = RoadB();
    EXPECT_TRUE(a.cross_check(b, CKivCoord2D(16, -4))) << "past a's far end and before b's far begin";
    // On both far boundaries, though nearer a's far begin.
    b.farBeg = {2, -10, 0};
    b.farEnd = {2, 10, 0};
    EXPECT_TRUE(a.cross_check(b, CKivCoord2D(2, -4)));
    b.farBeg = {12, -10, 0};
    b.farEnd = {12, 10, 0};
    EXPECT_FALSE(a.cross_check(b, CKivCoord2D(2, -4))) << "off b's far boundary and nearer a's far begin";
    EXPECT_FALSE(a.cross_check(b, CKivCoord2D(-5, -4))) << "before a's far begin";
    // The order of the roads matters: with B first, the point lies before its far begin instead of
    // past its far end.
    EXPECT_FALSE(RoadB().cross_check(RoadA(), CKivCoord2D(16, -4)));
}

TEST(CSiteCross, CrossingOfCollinearAndParallelLines)
{
    // For overlapping collinear lines the answer is the end of the first one, provided the second
    // begins inside it: 4 lies between 0 and 10, so (10, 0) is returned.
    const KivCoord2DList end = cross_line0Ex({0, 0}, {10, 0}, {4, 0}, {20, 0});
    // The size is asserted first because the next line would otherwise index an empty list.
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0], CKivCoord2D(10, 0));
    EXPECT_TRUE(cross_line0Ex({0, 0}, {10, 0}, {4, 0.01}, {20, 0.01}).empty());
    // Offsets of 0.0009 to either side still count as collinear, while 0.01 above is a separate
    // parallel line.
    EXPECT_EQ(cross_line0Ex({0, 0}, {10, 0}, {4, 0.0009}, {20, -0.0009}).size(), 1u);
    EXPECT_TRUE(cross_line0Ex({0, 0}, {10, 0}, {12, 0}, {20, 0}).empty()) << "q0 beyond p1";
    EXPECT_TRUE(cross_line0Ex({0, 0}, {10, 0}, {0, 0}, {20, 0}).empty()) << "q0 at p0";
    const KivCoord2DList crossing = cross_line0Ex({0, 0}, {10, 0}, {3, -5}, {3, 5});
    ASSERT_EQ(crossing.size(), 1u);
    EXPECT_EQ(crossing[0], CKivCoord2D(3, 0));
}

TEST(CSiteCross, CreateCrossFindsTheFourPointsAndExtendsBothRoads)
{
    CSiteRoadTable a = RoadA();
    CSiteRoadTable b = RoadB();
    CSiteCrossTable cross;
    // Both roads are changed by the call, so the test works on copies and later compares them with
    // fresh ones.
    cross.CreateCross(a, b, 3, 4);
    EXPECT_EQ(cross.status, 1);
    EXPECT_EQ(cross.GetShape(), 1);
    EXPECT_EQ(cross.roadA, 3);
    EXPECT_EQ(cross.roadB, 4);
    // The points pair the boundaries in a fixed order: near with near, a's near with b's far, a's
    // far with b's near, far with far. Here a gives y = 0 or -4 and b gives x = 10 or 16.
    EXPECT_EQ(cross.point[0], CoordRoadCross(CKivCoord2D(10, 0)));
    EXPECT_EQ(cross.point[1], CoordRoadCross(CKivCoord2D(16, 0)));
    EXPECT_EQ(cross.point[2], CoordRoadCross(CKivCoord2D(10, -4)));
    EXPECT_EQ(cross.point[3], CoordRoadCross(CKivCoord2D(16, -4)));
    // a's ends run 5.0 past the points on b's far boundary; b's begins 5.0 before the points on a's far boundary.
    EXPECT_EQ(a.nearEnd, CKivCoord3D(21, 0, 0));
    EXPECT_EQ(a.farEnd, CKivCoord3D(21, -4, 0));
    EXPECT_EQ(b.nearBeg, CKivCoord3D(10, -9, 0));
    EXPECT_EQ(b.farBeg, CKivCoord3D(16, -9, 0));
    // Only the ends at the crossing move; the outer ends stay where they were.
    EXPECT_EQ(a.nearBeg, RoadA().nearBeg);
    EXPECT_EQ(b.farEnd, RoadB().farEnd);

    // Parallel roads give no crossing: only the status and the roads are set.
    CSiteRoadTable c = RoadA();
    CSiteRoadTable d = Road({20, 0, 0}, {30, 0, 0}, {20, -5, 0}, {30, -5, 0});
    CSiteCrossTable none;
    // A recognisable value in point 2 shows that the call leaves old points alone when it finds no
    // crossing.
    none.point[2] = CoordRoadCross(CKivCoord2D(7, 7));
    none.CreateCross(c, d, 0, 1);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.roadB, 1);
    EXPECT_EQ(none.point[2], CoordRoadCross(CKivCoord2D(7, 7)));
    EXPECT_EQ(none.point[0], CoordRoadCross());
    EXPECT_EQ(c, RoadA());
}

TEST(CSiteCross, SpecialCrossAndStatus)
{
    CSiteCrossTable cross;
    // SpecialCross is given no road numbers, so they are set beforehand and must still be there
    // afterwards.
    cross.roadA = 2;
    cross.roadB = 5;
    cross.SpecialCross(RoadA(), RoadB());
    EXPECT_EQ(cross.status, 0x201);
    EXPECT_EQ(cross.GetShape(), 1);
    EXPECT_EQ(cross.point[0], CoordRoadCross(CKivCoord2D(10, 0)));
    // (13, -2) is halfway between a's far end (10, -4) and b's far begin (16, 0).
    EXPECT_EQ(cross.point[3], CoordRoadCross(CKivCoord2D(13, -2)));
    EXPECT_EQ(cross.roadA, 2);
    EXPECT_EQ(cross.roadB, 5);
    cross.ChangeCrossStatus(3);
    // The low digit becomes 3 and the 0x200 part stays.
    EXPECT_EQ(cross.status, 0x203);

    CoordRoadCross p(CKivCoord2D(1, 2));
    CoordRoadCross q = p;
    // One step of 1e-5 still compares equal; the second brings the difference to 2e-5, which only
    // IsNearlyEqual accepts.
    q.height1 += 1e-5;
    EXPECT_TRUE(p == q);
    q.height1 += 1e-5;
    EXPECT_FALSE(p == q);
    EXPECT_TRUE(p.IsNearlyEqual(q));
}

CSiteRoad SampleRoads()
{
    CSiteRoad roads;
    roads.push_back(RoadA());
    roads.push_back(RoadB());
    roads[0].edgeNo = 0;
    roads[0].roadFlag = 0x1011;
    // Road 0 ends at crossing 0 and road 1 begins there, matching roadA and roadB of the sample
    // crossing.
    roads[0].endCross = 0;
    roads[1].edgeNo = 1;
    roads[1].begCross = 0;
    roads[1].farEnd.z = 1.5;
    return roads;
}

CSiteCross SampleCrosses()
{
    CSiteCrossTable cross;
    cross.status = 0x111;
    cross.roadA = 0;
    cross.roadB = 1;
    for (int k = 0; k < 4; ++k) {
        // Coordinates and heights vary with k, so swapped points or fields show up: point 3 is (3,
        // -3) with heights 1.5 and -0.75.
        cross.point[k] = CoordRoadCross(CKivCoord2D(k, -k));
        cross.point[k].height1 = 0.5 * k;
        cross.point[k].height2 = -0.25 * k;
    }
    CSiteCross crosses;
    crosses.push_back(cross);
    return crosses;
}

TEST(CSiteRoad, ArchiveRecords)
{
    for (int version : {36, 1}) {
        ExpectArchiveForm(version, ListForm("CSiteRoad", SampleRoads(), version, site_form::Road), CSiteRoad(),
                          SampleRoads());
        ExpectArchiveForm(version, ListForm("CSiteCross", SampleCrosses(), version, site_form::Cross), CSiteCross(),
                          SampleCrosses());
    }
    // The first count is negative; the second announces 50 roads with no data behind it.
    const std::vector<Bytes> damagedRoads = {FixtureBytes().Str("CSiteRoad").I32(-1).Bytes(),
                                             FixtureBytes().Str("CSiteRoad").I32(50).Bytes()};
    ExpectArchiveRefused(36, ListForm("CSiteRoad", SampleRoads(), 36, site_form::Road), CSiteRoad(), damagedRoads);
    // The crossing count is 32 bits: 0xFFFFFFFF is no count any record holds.
    const std::vector<Bytes> damagedCrosses = {FixtureBytes().Str("CSiteCross").I32(-1).Bytes(),
                                               FixtureBytes().Str("CSiteCross").I32(0x7fffffff).Bytes()};
    ExpectArchiveRefused(36, ListForm("CSiteCross", SampleCrosses(), 36, site_form::Cross), CSiteCross(),
                         damagedCrosses);
}

TEST(CSiteRoad, OldFlatRecords)
{
    RD_CELL* roads = nullptr;
    const CSiteRoad source = SampleRoads();
    ASSERT_EQ(source.GetOldParam(roads), 2);
    // GetOldParam hands over a new array through its reference argument. The unique_ptr frees it
    // with delete[], while the raw pointer stays in use for the checks.
    std::unique_ptr<RD_CELL[]> roadCells(roads);
    EXPECT_EQ(roads[0].edgeNo, 0);
    EXPECT_EQ(roads[0].roadFlag, 0x1011);
    EXPECT_EQ(roads[0].endCross, 0);
    EXPECT_EQ(roads[1].begCross, 0);
    EXPECT_EQ(roads[1].farBeg.x, 16.0f);
    EXPECT_EQ(roads[0].farBeg.y, -4.0f);
    CSiteRoad rebuilt;
    // Starting with one default road shows that the old records replace the list: two roads must
    // come out, not three.
    rebuilt.push_back(CSiteRoadTable());
    rebuilt.FromOldParam(2, roads);
    EXPECT_EQ(rebuilt, source) << "the same roads in plan";
    EXPECT_EQ(rebuilt[1].farEnd.z, 0.0) << "heights are not in the old record";

    CRS_ROAD* crosses = nullptr;
    ASSERT_EQ(SampleCrosses().GetOldParam(crosses), 1);
    std::unique_ptr<CRS_ROAD[]> crossCells(crosses);
    EXPECT_EQ(crosses[0].status, 0x111);
    EXPECT_EQ(KivCrossPoint(crosses[0], 3).y, -3.0f);
    NoteFuzzSeed("old-roads", OldRecordForm().Array(roads, 2).Array(crosses, 1).Bytes());
    CSiteCross rebuiltCrosses;
    rebuiltCrosses.FromOldParam(1, crosses);
    ASSERT_EQ(rebuiltCrosses.size(), 1u);
    EXPECT_EQ(rebuiltCrosses[0].point[2], CoordRoadCross(CKivCoord2D(2, -2)));

    // The pointer starts out non-null, so the call has to reset it for an empty list; roadCells
    // still owns the array it pointed to.
    RD_CELL* none = roads;
    EXPECT_EQ(CSiteRoad().GetOldParam(none), 0);
    EXPECT_EQ(none, nullptr);
    CRS_ROAD* noCross = crosses;
    EXPECT_EQ(CSiteCross().GetOldParam(noCross), 0);
    EXPECT_EQ(noCross, nullptr);
}

} // namespace
