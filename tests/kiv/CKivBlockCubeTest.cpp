/*
 * Tests how a block keeps its vertices, face planes, extents, area, flags and floor numbers in
 * step, and how it is stored. SetMinMax settles the direction of the outline and the area, SetType
 * and CheckSlope work from the vertex heights, and the planes fitted to the top and bottom supply
 * heights for points that are added or moved. Profiles turn a height into a floor plus an offset
 * and back. The last tests compare two stored forms, a tagged file record and a versioned archive,
 * byte for byte and field by field.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "BlockTestSupport.h"
#include "CKivBlockCube.h"
#include "CPrfPlanParam.h"
#include "FixtureBytes.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"

namespace {

using namespace block_test;

// A block of the corners with heights as given, not prepared.
CKivBlockCube Raw(std::initializer_list<Corner> plan, double top = 10.0, double bottom = 0.0)
{
    // No extents, planes or flags are worked out here, so a test can watch the call that does it.
    CKivBlockCube block;
    for (const Corner& c : plan) block.Append(CKivBlockCoord(c.x, c.y, top, bottom));
    return block;
}

TEST(CKivBlockCube, EmptyBlock)
{
    CKivBlockCube block;
    EXPECT_EQ(block.SetMinMax(), 0);
    EXPECT_EQ(block.Menseki(), 0.0);
    EXPECT_EQ(block.XMax(), 0.0);
    EXPECT_EQ(block.CalcArea(), 0.0);
    EXPECT_TRUE(block.CheckSameCoord());
    EXPECT_TRUE(block.CheckCross());
    // The call succeeds without vertices, yet the plane stays unset, so its result does not tell
    // whether there is a plane to use.
    EXPECT_TRUE(block.GetPlaneEquation(false));
    EXPECT_FALSE(block.IsPlaneEuqationSet(false));
    EXPECT_EQ(block.GetFrontCoord3D(), CKivCoord3D());
    EXPECT_EQ(block.GetCoord3D(0), CKivCoord3D());
    EXPECT_EQ(block.ZMax(), 0.0);
}

TEST(CKivBlockCube, ClockwisePlanIsTurned)
{
    CKivBlockCube block = Raw({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(block.CalcArea(), -1.0);
    // The result is the number of vertices. A negative area marks a clockwise plan, whose order is
    // then reversed as a whole, so the last vertex becomes the first.
    EXPECT_EQ(block.SetMinMax(), 4);
    EXPECT_EQ(block.Menseki(), 1.0);
    EXPECT_EQ(PlanOf(block), Points({{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    EXPECT_EQ(block.XMin(), 0.0);
    EXPECT_EQ(block.XMax(), 1.0);
    EXPECT_EQ(block.YMin(), 0.0);
    EXPECT_EQ(block.YMax(), 1.0);
    EXPECT_EQ(block.Cx(), 0.5);
    EXPECT_EQ(block.Wy(), 1.0);
}

TEST(CKivBlockCube, ATurnedPlanHoldsTheAreaOfTheOrderKept)
{
    // Far out, the two orders of one triangle sum to -2 and 1.5 (the last bits of the large products differ):
    // the turned plan holds the area of the order it keeps, and a second call changes nothing.
    constexpr double far = 134217728.0;  // 2^27
    // The exact signed area is -0.5, so both computed values are mostly rounding. Only their signs
    // settle the direction.
    CKivBlockCube block = Raw({{0, 1}, {1, 2}, {far, far}});
    ASSERT_EQ(block.CalcArea(), -2.0);
    EXPECT_EQ(block.SetMinMax(), 3);
    EXPECT_EQ(PlanOf(block), Points({{far, far}, {1, 2}, {0, 1}}));
    // Changing the sign of the first result would give 2.0. The value 1.5 shows that the area is
    // summed again after the turn.
    EXPECT_EQ(block.Menseki(), 1.5);
    EXPECT_EQ(block.SetMinMax(), 3);
    EXPECT_EQ(PlanOf(block), Points({{far, far}, {1, 2}, {0, 1}}));
    EXPECT_EQ(block.Menseki(), 1.5);
}

TEST(CKivBlockCube, RolesOfANewBlock)
{
    CKivBlockCube block;
    EXPECT_TRUE(block.IsShow());
    // A new block has type 3, for which neither IsBaseBlock nor IsPlanBlock holds. They stand for
    // the single roles 1 and 2, not for bits within the 3.
    EXPECT_EQ(block.AttrType(), 3);
    EXPECT_FALSE(block.IsBaseBlock());
    EXPECT_FALSE(block.IsPlanBlock());
    EXPECT_EQ(block.GetReserved(), -1);
    block.SetBaseBlock();
    EXPECT_EQ(block.AttrType(), 1);
    EXPECT_TRUE(block.IsBaseBlock());
    // The role is replaced and not added: the type goes from 1 to 2, not to 3.
    block.SetPlanBlock();
    EXPECT_EQ(block.AttrType(), 2);
    EXPECT_TRUE(block.IsPlanBlock());
}

TEST(CKivBlockCube, ShapeFlagsFromHeights)
{
    // A bottom of 0.00002 counts as ground. SetType then puts the bottoms at exactly 0 and clears
    // the floor 3 and the offset 1.0 given to vertex 1 below.
    CKivBlockCube flat = Raw({{0, 0}, {2, 0}, {2, 2}}, 5.0, 2e-5);
    flat.GetCoord(1).flrL = 3;
    flat.GetCoord(1).offL = 1.0;
    flat.SetType();
    EXPECT_FALSE(flat.IsTyuku());
    EXPECT_EQ(flat.KeisyaMode(), 0);
    for (const CKivBlockCoord& v : flat.Coords()) {
        EXPECT_EQ(v.ZL(), 0.0);
        EXPECT_EQ(v.flrL, 0);
        EXPECT_EQ(v.offL, 0.0);
    }

    CKivBlockCube sloped = Raw({{0, 0}, {2, 0}, {2, 2}}, 5.0, 1.0);
    sloped.GetCoord(2).SetZH2(6.0);
    sloped.GetCoord(1).SetZL2(1.5);
    sloped.SetType();
    EXPECT_TRUE(sloped.IsTyuku());
    // Both faces are sloped here, the top between 5 and 6 and the bottom between 1 and 1.5; the
    // level block above gave 0.
    EXPECT_EQ(sloped.KeisyaMode(), 3);
    EXPECT_EQ(sloped.ZMax(), 6.0);

    // CheckSlope keeps the raised flag as it is.
    CKivBlockCube notRaised = sloped;
    // Passing false sets the block on the ground whatever its vertices say, so the bottoms of 1
    // and 1.5 become 0 and the bottom slope goes with them.
    notRaised.SetType(false);
    EXPECT_FALSE(notRaised.IsBotSlope());
    EXPECT_EQ(notRaised.GetCoord(1).ZL(), 0.0);
    // Lifts one bottom vertex of a block that is not raised. CheckSlope finds the top slope again
    // but puts this vertex back to 0.
    notRaised.GetCoord(1).SetZL2(4.0);
    notRaised.CheckSlope();
    EXPECT_TRUE(notRaised.IsTopSlope());
    EXPECT_FALSE(notRaised.IsTyuku());
    EXPECT_EQ(notRaised.GetCoord(1).ZL(), 0.0);
}

TEST(CKivBlockCube, LevellingASlopedFace)
{
    CKivBlockCube block = Raw({{0, 0}, {2, 0}, {2, 2}}, 5.0, 1.0);
    block.GetCoord(1).SetZH2(7.0);
    block.GetCoord(1).flrH = 2;
    block.GetCoord(1).offH = 1.0;
    block.GetCoord(2).SetZH2(7.0);
    block.GetCoord(0).SetZL2(0.5);
    // Passing true sets the flag and leaves the heights alone, while false below makes the face
    // level.
    block.SetTopSlope(true);
    EXPECT_TRUE(block.IsTopSlope());
    EXPECT_EQ(block.GetCoord(0).ZH(), 5.0);
    // The top levels at its highest vertex, 7. Vertex 2 is just as high but was given no floor, so
    // the floor 2 and offset 1 that spread to the others come from vertex 1.
    block.SetTopSlope(false);
    for (const CKivBlockCoord& v : block.Coords()) {
        EXPECT_EQ(v.ZH(), 7.0);
        EXPECT_EQ(v.flrH, 2);
        EXPECT_EQ(v.offH, 1.0);
    }
    block.SetBotSlope(true);
    EXPECT_TRUE(block.IsTyuku());
    // The bottom levels at its lowest vertex, 0.5, where the top took its highest.
    block.SetBotSlope(false);
    EXPECT_FALSE(block.IsBotSlope());
    for (const CKivBlockCoord& v : block.Coords()) EXPECT_EQ(v.ZL(), 0.5);
}

TEST(CKivBlockCube, PlanesAndHeightsOverThem)
{
    // Top plane z = 10 + x.
    CKivBlockCube block = Raw({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 10.0, 1.0);
    block.GetCoord(1).SetZH2(12.0);
    block.GetCoord(2).SetZH2(12.0);
    // Planes have no edge, so a point outside the square still gets a height: 10 + 0.5 at y = 7.
    // The planes were not set beforehand; asking for a height works them out.
    EXPECT_DOUBLE_EQ(block.Check_CalcZH(CKivCoord2D(0.5, 7)), 10.5);
    EXPECT_DOUBLE_EQ(block.Check_CalcZL(CKivCoord2D(0.5, 7)), 1.0);
    EXPECT_TRUE(block.IsPlaneEuqationSet(true));
    const double a = block.PlaneA(false);
    // With c = 0 the plane is vertical and has no height over a point. Check_CalcZH then gives the
    // largest double, but GetSlopeZH gives 0, so callers must tell the two apart.
    block.SetTopPlaneParam(1, 0, 0, -1);
    EXPECT_EQ(block.Check_CalcZH(CKivCoord2D(1, 1)), std::numeric_limits<double>::max());
    EXPECT_EQ(block.GetSlopeZH(CKivCoord2D(1, 1)), 0.0);
    // Four zeros mark a plane as unset, which is what lets CheckPlaneParameter fit it again from
    // the vertices.
    block.SetTopPlaneParam(0, 0, 0, 0);
    block.CheckPlaneParameter();
    EXPECT_DOUBLE_EQ(block.PlaneA(false), a);
    // Fewer than 3 vertices leave the planes as they are.
    CKivBlockCube two = Raw({{0, 0}, {1, 0}});
    two.CheckPlaneParameter();
    EXPECT_FALSE(two.IsPlaneEuqationSet(false));
}

TEST(CKivBlockCube, NewPointsTakeTheirHeightsFromThePlanes)
{
    // Two vertices cannot fix a plane, so the third gets 0 for both heights. The z of 99 in the
    // point is not used.
    CKivBlockCube small = Raw({{0, 0}, {1, 0}}, 3.0, 1.0);
    small.Append(CKivCoord3D(1, 1, 99));
    EXPECT_EQ(small.GetCoord(2).ZH(), 0.0);
    EXPECT_EQ(small.GetCoord(2).ZL(), 0.0);

    CKivBlockCube block = Raw({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 10.0, 1.0);
    block.GetCoord(1).SetZH2(12.0);
    block.GetCoord(2).SetZH2(12.0);
    // The point goes in after vertex 0 and becomes vertex 1. Its top is 10 + 1 = 11 from the
    // plane, and with no profiles set the offset is the full height.
    block.InsertPoint(0, CKivCoord3D(1, 0, 99));
    ASSERT_EQ(block.Size(), 5);
    EXPECT_DOUBLE_EQ(block.GetCoord(1).ZH(), 11.0);
    EXPECT_DOUBLE_EQ(block.GetCoord(1).offH, 11.0);
    EXPECT_DOUBLE_EQ(block.GetCoord(1).ZL(), 1.0);
    // Moving a vertex reads its height from the plane again: 10 + 1.5 = 11.5, not the 0 of the
    // point.
    block.MovePoint(1, CKivCoord3D(1.5, -1, 0));
    EXPECT_DOUBLE_EQ(block.GetCoord(1).ZH(), 11.5);

    const CPrfPlanParam profiles = StoreyProfiles(0, 4, 3.0);
    block.SetProfiles(&profiles);
    // With storeys of 3, the top 10.5 is now held as floor 3, at level 9, plus 1.5.
    block.Append(CKivCoord3D(0.5, 2, 0));
    EXPECT_DOUBLE_EQ(block.GetCoord(5).ZH(), 10.5);
    EXPECT_EQ(block.GetCoord(5).flrH, 3);
    EXPECT_DOUBLE_EQ(block.GetCoord(5).offH, 1.5);
}

TEST(CKivBlockCube, InsertCoordInterpolatesAlongTheEdge)
{
    CKivBlockCube block = Raw({{0, 0}, {4, 0}, {4, 4}}, 10.0, 2.0);
    block.GetCoord(1).SetZH2(14.0);
    block.GetCoord(1).SetZL2(6.0);
    block.SetType();
    CKivBlockCoord vertex(1, 0, 0, 0);
    vertex.wall.table.lastValue = 3;
    // The new vertex lies a quarter of the way along the edge from 0 to 1: top 10 + 4 / 4 = 11,
    // bottom 2 + 4 / 4 = 3. Its own heights of 0 are replaced, but its wall face is kept.
    block.InsertCoord(nullptr, 0, vertex);
    ASSERT_EQ(block.Size(), 4);
    EXPECT_DOUBLE_EQ(block.GetCoord(1).ZH(), 11.0);
    EXPECT_DOUBLE_EQ(block.GetCoord(1).ZL(), 3.0);
    EXPECT_EQ(block.GetCoord(1).wall.table.lastValue, 3);
}

TEST(CKivBlockCube, RemovingRepeatedAndCollinearVertices)
{
    // The three points lie within the tolerance of one another, and the whole outline is removed
    // instead of leaving one vertex.
    CKivBlockCube same = Raw({{1, 1}, {1, 1.00001}, {1, 1}});
    same.EraseSamePoint();
    EXPECT_EQ(same.Size(), 0);

    // Of the close pair at (2, 2) the later vertex stays. The last vertex is compared with the
    // first across the end of the list, and there (0, 0) stays.
    CKivBlockCube twice = Raw({{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 2.00001}, {0, 0.00001}});
    twice.EraseSamePoint();
    EXPECT_EQ(PlanOf(twice), Points({{0, 0}, {2, 0}, {2, 2.00001}}));

    // Two vertices have no area between them, so nothing is left.
    CKivBlockCube two = Raw({{0, 0}, {1, 0}});
    EXPECT_TRUE(two.DeleteOnLine());
    EXPECT_EQ(two.Size(), 0);

    // (1, 0) is about 0.000005 off the line between its neighbours and goes. True means that
    // something was removed, so the second call gives false.
    CKivBlockCube triangle = Raw({{0, 0}, {1, 0}, {2, 0.00001}, {2, 2}});
    EXPECT_TRUE(triangle.DeleteOnLine());
    EXPECT_EQ(PlanOf(triangle), Points({{0, 0}, {2, 0.00001}, {2, 2}}));
    EXPECT_FALSE(triangle.DeleteOnLine());
}

TEST(CKivBlockCube, OutlineChecks)
{
    // True means that no two vertices coincide. A distance of 0.00001 still counts as the same
    // place, 0.0001 does not.
    EXPECT_FALSE(Raw({{0, 0}, {2, 0}, {2, 2}, {2.00001, 2}}).CheckSameCoord());
    EXPECT_TRUE(Raw({{0, 0}, {2, 0}, {2, 2}, {2.0001, 2}}).CheckSameCoord());
    // True means that no edges cross. This outline crosses itself at (1, 1); the next is only
    // concave and passes.
    EXPECT_FALSE(Raw({{0, 0}, {2, 2}, {2, 0}, {0, 2}}).CheckCross());
    EXPECT_TRUE(Raw({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}}).CheckCross());

    struct Case {
        Corner p, q;
        bool crossed;
    };
    // The fixed segment runs from (0, 0) to (10, 0). Meeting it at one of its ends does not count,
    // but touching it in between or overlapping it does, and so does a segment 0.00001 beside it.
    const Case cases[] = {
        {{5, -1}, {5, 1}, true},   {{5, 0}, {5, 1}, true},    {{0, -1}, {0, 1}, false},
        {{10, -1}, {10, 1}, false}, {{2, 0}, {3, 0}, true},   {{-2, 0}, {0, 0}, false},
        {{5, 1}, {6, 2}, false},   {{5, 0.00001}, {6, 0.00001}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CKivBlockCube::IsLineCrossed(CKivCoord2D(0, 0), CKivCoord2D(10, 0), CKivCoord2D(c.p.x, c.p.y),
                                               CKivCoord2D(c.q.x, c.q.y)),
                  c.crossed)
            << c.p.x << "," << c.p.y << " " << c.q.x << "," << c.q.y;
    }
}

TEST(CKivBlockCube, EqualityIgnoresPlanesAndExtents)
{
    const CKivBlockCube a = Box(0, 0, 2, 3);
    CKivBlockCube b = a;
    b.SetTopPlaneParam(0, 0, 1, -10.001);
    b.SetXMax(7);
    b.SetWork(5);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.IsNearlyEqual(b));
    b = a;
    // Shifting the plane by 0.0004 stays within the tolerance of IsNearlyEqual.
    b.SetTopPlaneParam(a.PlaneA(false), a.PlaneB(false), a.PlaneC(false), a.PlaneD(false) + 0.0004);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b.SetErrorDetail(4);
    EXPECT_FALSE(a == b);
    b = a;
    b.GetCoord(2).wall.table.lastValue = 1;
    EXPECT_FALSE(a == b);
    // Neither comparison includes the other. A wall face matters to == but not here, while the
    // changed planes at the top of the test passed == and failed here.
    EXPECT_TRUE(a.IsNearlyEqual(b));
}

TEST(CKivBlockCube, HeightsAndFloorsOfAllVertices)
{
    CPrfPlanParam profiles(1);
    profiles.push_back(StoreyProfile(1, 3, 3.0));
    CKivBlockCube block = Box(0, 0, 1, 1, 4.0, 0.0);
    // A last argument of 0 keeps the height and works out the floor: 4 is floor 1, at level 3,
    // plus 1. Profile 1 is the one pushed after the entry at index 0.
    block.SetPpNo(&profiles, 1, 0);
    EXPECT_EQ(block.PpNo(), 1);
    EXPECT_EQ(block.FlrH(), 1);
    EXPECT_DOUBLE_EQ(block.OffH(), 1.0);
    block.SetZH(&profiles, 7.0);
    EXPECT_EQ(block.FlrH(), 2);
    block.SetOffH(0.5);
    EXPECT_DOUBLE_EQ(block.ZH(), 6.5);
    // Storeys become 4 m high: the vertices follow their floors.
    profiles[1].SBCalcEx(0.0, 4.0);
    // A last argument of 1 keeps floor and offset and works out the height: floor 2 at 4 each is
    // 8, plus 0.5.
    block.SetPpNo(&profiles, 1, 1);
    EXPECT_DOUBLE_EQ(block.ZH(), 8.5);
    // The profile ends at floor 3, so 9 is brought down to 3. The offset stays, which gives 12 +
    // 0.5.
    block.SetFlrH(&profiles, 9);
    EXPECT_EQ(block.FlrH(), 3);
    EXPECT_DOUBLE_EQ(block.ZH(), 12.5);
    block.SetZL(nullptr, 1.0);
    EXPECT_EQ(block.FlrL(), 0);
    EXPECT_EQ(block.OffL(), 1.0);
    // Without profiles the number is still stored, but the heights cannot be worked out and stay
    // as they are.
    block.SetPpNo(nullptr, 5, 1);
    EXPECT_EQ(block.PpNo(), 5);
    EXPECT_DOUBLE_EQ(block.ZH(), 12.5);
}

TEST(CKivBlockCube, MovingFacesEdgesAndTheBlock)
{
    CKivBlockCube block = Box(0, 0, 2, 2, 5.0, 0.0);
    // The block moves in plan by the step from the second point to the first, here (10, 1). The z
    // of 3 has no effect on the heights.
    block.MoveBlock(CKivCoord2D(10, 1), CKivCoord3D(0, 0, 3));
    EXPECT_EQ(PlanOf(block), Points({{10, 1}, {12, 1}, {12, 3}, {10, 3}}));
    EXPECT_EQ(block.ZH(), 5.0);
    block.MoveFaceZ(2.0);
    EXPECT_EQ(block.ZH(), 7.0);
    EXPECT_DOUBLE_EQ(block.Check_CalcZH(CKivCoord2D(11, 2)), 7.0);
    block.MoveFaceZL(1.0);
    EXPECT_TRUE(block.IsTyuku());
    EXPECT_DOUBLE_EQ(block.Check_CalcZL(CKivCoord2D(11, 2)), 1.0);
    // Edge 1 runs from vertex 1 to vertex 2. A positive distance moves it into the block, here
    // from x = 12 to x = 11, and its neighbours follow.
    block.MoveLine(1, 1.0);
    EXPECT_EQ(PlanOf(block), Points({{10, 1}, {11, 1}, {11, 3}, {10, 3}}));
    // Given a point, the edge moves parallel to itself until its line passes through it: y goes
    // from 3 to 5, and the x of 0 does not matter.
    block.MoveLine(2, CKivCoord3D(0, 5, 0));
    EXPECT_EQ(PlanOf(block), Points({{10, 1}, {11, 1}, {11, 5}, {10, 5}}));
    EXPECT_DOUBLE_EQ(block.GetCoord(3).ZH(), 7.0);
}

TEST(CKivBlockCube, PolygonsAndOldIndex)
{
    CKivBlockCube block = Box(0, 0, 2, 1, 6.0, 1.0);
    block.SetWork(7);
    // The polygon follows the top face, and its attribute takes the block's work value.
    const CKivAreaCoord3D top = block.ToArea();
    EXPECT_EQ(top.attribute, 7);
    EXPECT_EQ(top.size(), 4u);
    EXPECT_EQ(top[2], CKivCoord3D(2, 1, 6));
    EXPECT_EQ(top.area, 2.0);
    EXPECT_DOUBLE_EQ(top.CalcZ(CKivCoord2D(1, 1)), 6.0);
    const CKivAreaCoord2D plan = block.ToArea2D();
    EXPECT_EQ(plan.area, 2.0);
    EXPECT_EQ(plan.maxX, 2.0);

    CKivAreaCoord2D clockwise;
    clockwise.emplace_back(0, 0);
    clockwise.emplace_back(0, 3);
    clockwise.emplace_back(3, 0);
    CKivBlockCube fromPolygon = block;
    // The clockwise triangle is turned, and its area of 4.5 is positive. The heights of the old
    // block do not carry over: the top is 0.
    EXPECT_TRUE(fromPolygon.FromArea(clockwise));
    EXPECT_EQ(PlanOf(fromPolygon), Points({{3, 0}, {0, 3}, {0, 0}}));
    EXPECT_EQ(fromPolygon.Menseki(), 4.5);
    EXPECT_EQ(fromPolygon.ZH(), 0.0);
    EXPECT_GT(fromPolygon.PlaneC(false), 0.0);

    block.SetPpNo(nullptr, 4, -1);
    block.SetType(true);
    block.SetShow(false);
    block.SetPlanBlock();
    const BldIndexTag index = block.OldIndex();
    const Bytes expected = FixtureBytes().F32(2).F32(0).F32(1).F32(0).F32(2).I16(4).I16(0).I16(4).I16(2).I16(2).Bytes();
    Bytes bytes(sizeof index);
    // The fixture has 5 * 4 + 5 * 2 = 30 bytes, so comparing raw memory also fixes the size of the
    // struct; padding would make it fail.
    std::memcpy(bytes.data(), &index, sizeof index);
    EXPECT_EQ(bytes, expected);
    block.SetShow(true);
    // A shown block adds the top bit 0x8000 to the role 2. The cast keeps that bit from being read
    // as a sign.
    EXPECT_EQ(static_cast<unsigned short>(block.OldIndex().attribute), 0x8002);
}

TEST(CKivBlockCube, Selection)
{
    CKivBlockCube block = Box(0, 0, 1, 1, 5.0, 1.0);
    block.SetPlanBlock();
    // Without a parameter there is nothing to exclude the block, so it passes.
    EXPECT_TRUE(block.Select_CheckBuildType(nullptr));
    CBlockSelectParam param;
    param.first = 1;
    EXPECT_FALSE(block.Select_SetShow(&param));
    EXPECT_FALSE(block.IsShow());
    // The condition first is still set and still not met. One that holds is enough for the build
    // type, so these fields are alternatives.
    param.raised = 1;
    EXPECT_TRUE(block.Select_CheckBuildType(&param));
    EXPECT_FALSE(block.Select_CheckMode(&param));
    // Select_SetShow needs the build type and the mode to pass. Its result also becomes the
    // block's show flag, as the failed call above proved by hiding it.
    param.plan = 1;
    EXPECT_TRUE(block.Select_SetShow(&param));
    param.raised = 0;
    param.onGround = 1;
    EXPECT_FALSE(block.Select_CheckBuildType(&param));
    // The block is raised and fails onGround, so the mark alone lets it through.
    block.SetMark(true);
    param.marked = 1;
    EXPECT_TRUE(block.Select_CheckBuildType(&param));
    CKivBlockCube both;
    CBlockSelectParam modes;
    modes.both = 1;
    EXPECT_TRUE(both.Select_CheckMode(&modes));
    both.SetHikage(false);
    both.SetSyasen(false);
    modes.noRole = 1;
    EXPECT_TRUE(both.Select_CheckMode(&modes));
}

// ---- stored forms

CKivBlockCube Stored()
{
    CKivBlockCube block = Box(0, 0, 2, 1, 6.0, 1.0);
    block.GetCoord(2).SetZH2(7.0);
    // Vertices 2 and 3 are the two at y = 1, so the top becomes 6 + y. The plane and the flags are
    // refreshed after this change.
    block.GetCoord(3).SetZH2(7.0);
    block.GetPlaneEquation(false);
    block.SetType();
    block.SetPpNo(nullptr, 3, -1);
    block.SetMark(true);
    block.SetError(true);
    block.SetSyasen(false);
    block.SetWork(9);
    return block;
}

// A block compared by every stored field.
struct WholeBlock : CKivBlockCube {
    WholeBlock() = default;
    explicit WholeBlock(const CKivBlockCube& b) : CKivBlockCube(b) {}
    // Hides the comparison of the base class, which leaves out planes, extents and work. It
    // applies where the static type is WholeBlock, so the helpers must be given that type.
    bool operator==(const WholeBlock& other) const
    {
        return CKivBlockCube::operator==(other) && IsNearlyEqual(other) && GetWork() == other.GetWork() &&
               Planes(*this) == Planes(other) && XMax() == other.XMax() && Menseki() == other.Menseki();
    }
};

class CKivBlockCubeFile : public testing::Test {
protected:
    KivTempFolder folder;
};

TEST_F(CKivBlockCubeFile, RecordByteForByte)
{
    WholeBlock block(Stored());
    // The file record does not bring the work value back, so the expected block must have 0 there.
    block.SetWork(0);
    const Bytes bytes = BlockRecord(block);
    // A fixed part of 122 bytes and 60 for each of the 4 vertices, 362 in all.
    EXPECT_EQ(bytes.size(), 122u + 4u * 60u);
    kiv_record::ExpectFileForm(folder, bytes, WholeBlock(), block);
    Bytes otherTag = bytes;
    otherTag[0] = 0xEB;  // 1003
    // The tag takes the first 4 bytes. The rest of the record is intact, so the tags just outside
    // the range, 999 and 1003, are what gets it refused.
    kiv_record::ExpectFileRefused(folder, bytes, WholeBlock(),
                                  {otherTag, FixtureBytes().I32(999).Append(Bytes(bytes.begin() + 4, bytes.end())).Bytes()});
}

TEST_F(CKivBlockCubeFile, OlderTagsComputeTheirPlanes)
{
    const CKivBlockCube block = Stored();
    const Bytes old = BlockRecord(block, 1000);
    // The 64 bytes are the two planes, each of 4 doubles.
    EXPECT_EQ(old.size() + 64u, BlockRecord(block).size());
    WholeBlock expected(block);
    expected.SetWork(0);
    kiv_record::ExpectFileRead(folder, old, WholeBlock(), expected);

    // Tag 1001 holds planes, which are computed afresh; tag 1002 keeps them and only fills unset ones.
    CKivBlockCube wrong = block;
    // The top plane disagrees with the vertices and the bottom plane is unset, so the two ways of
    // reading give different blocks.
    wrong.SetTopPlaneParam(0, 0, 1, -3);
    wrong.SetBotPlaneParam(0, 0, 0, 0);
    kiv_record::ExpectFileRead(folder, BlockRecord(wrong, 1001), WholeBlock(), expected);
    WholeBlock kept = expected;
    // With tag 1002 the disagreeing top plane is kept as stored, while the unset bottom plane is
    // worked out from the vertices.
    kept.SetTopPlaneParam(0, 0, 1, -3);
    kiv_record::ExpectFileRead(folder, BlockRecord(wrong, 1002), WholeBlock(), kept);
}

TEST_F(CKivBlockCubeFile, NegativeVertexCountAndLoadedWallFaces)
{
    const CKivBlockCube block = Stored();
    Bytes bytes = BlockRecord(block);
    // The vertices end the record and their 4-byte count stands just before them, at 362 - 240 - 4
    // = 118. Four bytes of 0xFF make it -1.
    const std::size_t count = bytes.size() - 4u * 60u - 4u;
    bytes[count] = 0xFF;
    bytes[count + 1] = 0xFF;
    bytes[count + 2] = 0xFF;
    bytes[count + 3] = 0xFF;
    kiv_record::ExpectFileRefused(folder, BlockRecord(block), WholeBlock(), {bytes});

    // The loaded vertices are new: the wall faces of the block read over do not stay on them.
    CKivBlockCube before = Box(5, 5, 6, 6);
    before.GetCoord(0).wall.table.lastValue = 4;
    CKivFileIO file;
    ASSERT_TRUE(folder.OpenWith(file, BlockRecord(block)));
    int remaining = 1000;
    ASSERT_TRUE(before.LoadData(file, &remaining));
    EXPECT_EQ(before.GetCoord(0).wall.table.lastValue, 0);
}

TEST(CKivBlockCube, ArchiveFormByteForByte)
{
    CKivBlockCube block = Stored();
    for (int version : {1, 2, 9, 36}) {
        // The archive does carry the work value: the 9 from Stored is expected back, unlike in the
        // file record.
        WholeBlock expected(block);
        if (version < 9) {
            // Forms before version 9 hold no bottom heights, so the bottom of 1 from Stored comes
            // back as 0.
            for (CKivBlockCoord& v : expected.Coords()) v.point.z2 = 0.0;
        }
        kiv_record::ExpectArchiveForm(version, BlockForm(expected, version), WholeBlock(), expected);
        kiv_record::ExpectArchiveRefused(version, BlockForm(expected, version), WholeBlock());
    }
}

TEST(CKivBlockCube, ArchiveReadingResetsCheckStateAndTurnsThePlan)
{
    // Nothing has turned this plan, so it is stored clockwise and the reading has to turn it.
    CKivBlockCube clockwise = Raw({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 3.0, 0.0);
    const Bytes bytes = BlockForm(clockwise, 36);
    CKivBlockCube read;
    CPrfPlanParam profiles;
    read.SetProfiles(&profiles);
    // Both the profiles and the error detail are set beforehand, because a fresh block could not
    // show that reading clears them.
    read.SetErrorDetail(8);
    MemoryKivArchive in(36, bytes);
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read.GetErrorDetail(), 0);
    EXPECT_EQ(read.GetProfiles(), nullptr);
    EXPECT_EQ(read.Menseki(), 1.0);
    EXPECT_EQ(PlanOf(read), Points({{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
}

} // namespace
