/*
 * Checks lists of building blocks: how blocks are prepared on entry, cleaned up, tested against a
 * site outline, merged, given floors, and turned into old arrays, file records and archive forms.
 * Most lists are filled through AddBlock, which leaves area, type and planes set, and a test then
 * changes single vertices or flags before it calls the step it is about. The stored-form tests
 * build the expected bytes by hand and pass them to shared checks for accepted and refused input.
 * Each test makes its own lists, so none depends on another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BlockTestSupport.h"
#include "CKivBlockCubeArray.h"
#include "CKivHSite.h"
#include "CPrfPlanParam.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"

namespace {

using namespace block_test;

// Blocks go in through AddBlock because push_back leaves their area at 0.
CKivBlockCubeArray ListOf(std::initializer_list<CKivBlockCube> blocks)
{
    CKivBlockCubeArray list;
    for (const CKivBlockCube& block : blocks) list.AddBlock(block);
    return list;
}

CKivHSite Site(double x0, double y0, double x1, double y1)
{
    CKivHSite site({CKivCoord2D(x0, y0), CKivCoord2D(x1, y0), CKivCoord2D(x1, y1), CKivCoord2D(x0, y1)});
    site.SetArea();
    site.SetMaxMin();
    return site;
}

TEST(CKivBlockCubeArray, EmptyList)
{
    CKivBlockCubeArray list;
    EXPECT_EQ(list.GetArea(), 0.0);
    EXPECT_EQ(list.GetZMax(), 0.0);
    EXPECT_EQ(list.GetMaxZ(), 0.0);
    EXPECT_FALSE(list.CheckError(nullptr, true));
    // Both vectors start with two entries, so the empty checks below show that GetOldParam clears
    // what the caller passed in.
    std::vector<BldIndexTag> index(2);
    std::vector<BldPntTag> points(2);
    EXPECT_EQ(list.GetOldParam(index, points), 0);
    EXPECT_TRUE(index.empty());
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(list.OldCompare(0, index, points));
    EXPECT_FALSE(list.OldCompare(1, index, points));
    EXPECT_TRUE(list == CKivBlockCubeArray());
    EXPECT_EQ(list.GetElement(0), nullptr);
}

TEST(CKivBlockCubeArray, AddedBlocksArePrepared)
{
    // The corners run clockwise and AddBlock reverses them, so the stored outline starts with the
    // old last corner (3, 0). The area is 3 x 2 = 6.
    CKivBlockCube clockwise;
    for (const Corner& c : {Corner{0, 0}, Corner{0, 2}, Corner{3, 2}, Corner{3, 0}}) clockwise.Append(CKivBlockCoord(c.x, c.y, 5, 0));
    clockwise.GetCoord(1).SetZH2(7.0);
    CKivBlockCubeArray list;
    list.AddBlock(clockwise);
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(list[0].Menseki(), 6.0);
    EXPECT_EQ(list[0].GetCoord(0).Plan(), CKivCoord2D(3, 0));
    EXPECT_TRUE(list[0].IsTopSlope());
    EXPECT_TRUE(list[0].IsPlaneEuqationSet(false));
    EXPECT_EQ(list.GetArea(), 6.0);
    EXPECT_EQ(list.GetZMax(), 7.0);
    EXPECT_EQ(list.GetMaxZ(), 7.0);

    // The container operations only make sure the planes are set.
    CKivBlockCube raw = clockwise;
    list.push_back(raw);
    // After push_back the caller's own block has its planes, while the stored one still has area
    // 0.
    EXPECT_TRUE(raw.IsPlaneEuqationSet(false));
    EXPECT_EQ(list[1].Menseki(), 0.0);
    list.InsertBlock(Box(10, 10, 11, 11), 0);
    // Index 3 is the end of the three blocks held now, so this appends a copy of the list's own
    // first block. The source range lies in the list that grows, which insert has to cope with.
    list.insert(3, list.begin(), list.begin() + 1);
    ASSERT_EQ(list.Size(), 4);
    EXPECT_EQ(list[0].XMin(), 10.0);
    EXPECT_EQ(list[3].XMin(), 10.0);
    list.AddElement(&list[0]);
    // A pointer to something other than a block adds nothing, so the size stays 5.
    list.AddElement(&list[0].GetCoord(0).wall);
    EXPECT_EQ(list.GetSize(), 5);
    list.BuildOverWrite(4, Box(0, 0, 5, 1).Coords());
    EXPECT_EQ(list[4].Menseki(), 5.0);
    list.Erase(4);
    list.Erase(9);
    EXPECT_EQ(list.Size(), 4);
}

TEST(CKivBlockCubeArray, EraseSameBlockByVerticesAndRoles)
{
    CKivBlockCubeArray list = ListOf({Box(0, 0, 1, 1), Box(0, 0, 1, 1), Box(5, 5, 6, 6), Box(0, 0, 1, 1)});
    // Blocks 0, 1 and 3 share one outline, but this flag sets the last apart, so just one block
    // goes.
    list[3].SetHikage(false);
    list.EraseSameBlock();
    ASSERT_EQ(list.Size(), 3);
    EXPECT_EQ(list[1].XMin(), 5.0);
    EXPECT_FALSE(list[2].IsHikage());
}

TEST(CKivBlockCubeArray, CleanUpOfVertices)
{
    // The first prism loses (1, 0), which lies on the edge from (0, 0) to (2, 0). The second has
    // all its points on one line, so the whole block is dropped.
    CKivBlockCubeArray list = ListOf({Prism({{0, 0}, {1, 0}, {2, 0}, {2, 2}}), Prism({{0, 0}, {1, 1}, {2, 2}}),
                                      Box(4, 4, 5, 5)});
    list.DeleteOnLine();
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(PlanOf(list[0]), (std::vector<CKivCoord2D>{{0, 0}, {2, 0}, {2, 2}}));

    CKivBlockCubeArray repeated = ListOf({Box(0, 0, 1, 1), Box(3, 0, 4, 1)});
    repeated[0].Coords().insert(repeated[0].Coords().begin() + 1, repeated[0].GetCoord(0));
    // Erasing from the back keeps index 2 valid for the second call. Two vertices are too few for
    // an outline, so CheckBuildData removes the block.
    repeated[1].Erase(3);
    repeated[1].Erase(2);
    repeated.CheckBuildData();
    ASSERT_EQ(repeated.Size(), 1);
    EXPECT_EQ(repeated[0].Size(), 4);

    repeated[0].SetError(true);
    repeated[0].SetErrorDetail(4);
    // Only the flag is cleared; the detail code stays, so it must be read together with IsError.
    repeated.ClearBuildErrorFlag();
    EXPECT_FALSE(repeated[0].IsError());
    EXPECT_EQ(repeated[0].GetErrorDetail(), 4);
    repeated[0].GetCoord(2).SetZH2(12.0);
    repeated.CheckBuildSlopeMode();
    EXPECT_TRUE(repeated[0].IsTopSlope());
}

TEST(CKivBlockCubeArray, ChecksOfTheBlocks)
{
    const CKivHSite site = Site(0, 0, 10, 10);
    CKivBlockCube outside = Box(8, 8, 12, 9);
    outside.SetBaseBlock();
    CKivBlockCube plan = Box(8, 8, 12, 9);
    plan.SetPlanBlock();
    CKivBlockCubeArray list = ListOf({outside, plan, Box(1, 1, 2, 2)});
    // Both marked boxes reach x = 12, past the site's edge at 10. With false the plan block is
    // passed over; with true it is checked as well.
    EXPECT_TRUE(list.CheckError(&site, false));
    EXPECT_TRUE(list[0].IsError());
    EXPECT_EQ(list[0].GetErrorDetail(), CKivBlockCube::ERROR_OUTSIDE_SITE);
    EXPECT_FALSE(list[1].IsError());
    EXPECT_FALSE(list[2].IsError());
    list.CheckError(&site, true);
    EXPECT_EQ(list[1].GetErrorDetail(), CKivBlockCube::ERROR_OUTSIDE_SITE);

    // A block that crosses the site's outline between vertices inside it.
    CKivBlockCube notched = Prism({{1, 1}, {9, 1}, {9, 11.0 - 1.0}, {5, 9}, {1, 9}});
    // The vertex (9, 10) lies on the site's edge y = 10, and touching the outline there still
    // counts as inside.
    EXPECT_TRUE(notched.CheckInSite(&site));
    CKivHSite lShaped({CKivCoord2D(0, 0), CKivCoord2D(10, 0), CKivCoord2D(10, 5), CKivCoord2D(5, 5), CKivCoord2D(5, 10), CKivCoord2D(0, 10)});
    lShaped.SetArea();
    lShaped.SetMaxMin();
    // The edge from (9, 1) to (1, 9) passes through the inner corner (5, 5), which is enough to
    // fail although no vertex is outside.
    EXPECT_FALSE(Prism({{1, 1}, {9, 1}, {1, 9}}).CheckInSite(&lShaped));
    EXPECT_FALSE(Box(1, 1, 9, 9).CheckInSite(&lShaped));
    EXPECT_TRUE(Box(1, 1, 9, 4).CheckInSite(&lShaped));
    // An edge that runs along the site's outline past one of its corners counts as crossing it.
    EXPECT_FALSE(Box(0, 0, 10, 5).CheckInSite(&lShaped));
    EXPECT_TRUE(outside.CheckInSiteSyasenBlock(nullptr));
    EXPECT_FALSE(outside.CheckInSiteSyasenBlock(&site));
    EXPECT_TRUE(plan.CheckInSiteSyasenBlock(&site));

    // The first and third edges cross at (2, 2).
    CKivBlockCube bowTie = Prism({{1, 1}, {3, 3}, {3, 1}, {1, 3}});
    CKivBlockCube same = Prism({{1, 1}, {3, 1}, {3, 1.00001}, {3, 3}});
    CKivBlockCube upsideDown = Box(1, 1, 2, 2, 1.0, 3.0);
    EXPECT_TRUE(bowTie.CheckBlock3(&site, true));
    EXPECT_EQ(bowTie.GetErrorDetail(), CKivBlockCube::ERROR_CROSSING);
    EXPECT_TRUE(same.CheckBlock3(&site, true));
    EXPECT_EQ(same.GetErrorDetail(), CKivBlockCube::ERROR_SAME_POINT);
    EXPECT_TRUE(upsideDown.CheckBlock3(&site, true));
    EXPECT_EQ(upsideDown.GetErrorDetail(), CKivBlockCube::ERROR_TOP_BELOW_BOTTOM);
    EXPECT_EQ(upsideDown.Check_block_status(), 16);
}

TEST(CKivBlockCubeArray, SlopedFacesOffTheirPlane)
{
    // Four vertices on the top z = 5 + x, the last one lifted off it.
    for (const auto& [lift, detail] : {std::pair{0.002, 2}, std::pair{0.0005, 0}}) {
        CKivBlockCube block = Box(0, 0, 2, 2, 5.0, 0.0);
        block.GetCoord(1).SetZH2(7.0);
        block.GetCoord(2).SetZH2(7.0);
        // The tolerance lies between the two lifts: 0.002 gives detail 2 and status 256, 0.0005
        // passes.
        block.GetCoord(3).SetZH2(5.0 + lift);
        block.SetType();
        EXPECT_EQ(block.CheckBlock3(nullptr, false), detail != 0) << lift;
        EXPECT_EQ(block.GetErrorDetail(), detail) << lift;
        EXPECT_EQ(block.Check_block_status(), detail != 0 ? 256 : 0);
    }
    // The floor follows z = 1 + x, with the last vertex at 1.01 instead of 1. The top is flat, so
    // the failure comes from the floor. Status 384 is the 256 seen above plus 128.
    CKivBlockCube bottom = Box(0, 0, 2, 2, 9.0, 1.0);
    bottom.GetCoord(1).SetZL2(3.0);
    bottom.GetCoord(2).SetZL2(3.0);
    bottom.GetCoord(3).SetZL2(1.01);
    bottom.SetType();
    EXPECT_EQ(bottom.Check_PlaneStat(), -1);
    EXPECT_EQ(bottom.Check_block_status(), 384);
}

TEST(CKivBlockCubeArray, ContainmentAndMerging)
{
    CKivBlockCube big = Box(0, 0, 4, 4, 10.0, 0.0);
    // A block is not inside itself, yet an empty block counts as inside. A top 0.0005 too high is
    // tolerated, 0.01 is not.
    EXPECT_FALSE(big.IsInsideBlock(big));
    EXPECT_TRUE(big.IsInsideBlock(Box(1, 1, 3, 3, 10.0005, 0.0)));
    EXPECT_FALSE(big.IsInsideBlock(Box(1, 1, 3, 3, 10.01, 0.0)));
    EXPECT_FALSE(big.IsInsideBlock(Box(1, 1, 5, 3)));
    EXPECT_TRUE(big.IsInsideBlock(CKivBlockCube()));
    CKivBlockCubeArray list = ListOf({Box(10, 10, 12, 12), big});
    EXPECT_TRUE(list.IsInsideBlock(Box(1, 1, 2, 2)));
    EXPECT_FALSE(list.IsInsideBlock(Box(5, 5, 6, 6)));

    EXPECT_FALSE(list.MergeBlock(Box(0, 0, 4, 5)));
    EXPECT_FALSE(list.MergeBlock(Box(0, 0, 4, 4, 10.0001)));
    // The outline matches within 2.5e-5: the tops, floors and offsets of the other block are taken.
    CKivBlockCube same = Box(0, 0, 4, 4, 10.00001, 3.0);
    same.GetCoord(0).flrH = 3;
    // The outlines still match. The merged block keeps its own plan (x stays 4.0) and its own
    // bottom (0.0, not 3.0), and the differing bottoms do not stop the merge.
    same.GetCoord(1).point.x += 1e-5;
    EXPECT_TRUE(list.MergeBlock(same));
    EXPECT_EQ(list[1].ZH(), 10.00001);
    EXPECT_EQ(list[1].FlrH(), 3);
    EXPECT_EQ(list[1].GetCoord(1).X(), 4.0);
    EXPECT_EQ(list[1].ZL(), 0.0);
    EXPECT_TRUE(CKivBlockCube().MergeBlock(CKivBlockCube()));

    // Outline points give -1, so a caller has to compare with 1 to mean strictly inside.
    EXPECT_EQ(big.InArea(CKivCoord2D(2, 2)), 1);
    EXPECT_EQ(big.InArea(CKivCoord2D(4, 2)), -1);
    EXPECT_EQ(big.InArea(CKivCoord2D(5, 2)), 0);
    EXPECT_TRUE(CKivBlockCube::OnLinePoint(CKivCoord2D(2, 0.000005), CKivCoord2D(0, 0), CKivCoord2D(4, 0)));
    EXPECT_TRUE(CKivBlockCube::OnLinePoint(CKivCoord2D(4.000005, 0), CKivCoord2D(0, 0), CKivCoord2D(4, 0)));
    EXPECT_FALSE(CKivBlockCube::OnLinePoint(CKivCoord2D(4.0001, 0), CKivCoord2D(0, 0), CKivCoord2D(4, 0)));
    // The tops go from 2 to -2, so zero is reached at 2 / (2 + 2) = 0.5 of the way, at x = 2. The
    // bottoms of 5 are not carried over.
    const CKivBlockCoord ground = CKivBlockCube::SSBCutZ2(CKivBlockCoord(0, 0, 2, 5), CKivBlockCoord(4, 0, -2, 5));
    EXPECT_EQ(ground.Plan(), CKivCoord2D(2, 0));
    EXPECT_EQ(ground.ZH(), 0.0);
    EXPECT_EQ(ground.ZL(), 0.0);
    EXPECT_EQ(big.PrevPos(0), 3);
    EXPECT_EQ(big.NextPos(3), 0);
    EXPECT_EQ(big.GetNextNo(-1), 3);
    EXPECT_EQ(big.GetNextNo(5), 1);
}

TEST(CKivBlockCubeArray, PlannedBuildingPieces)
{
    // The base block, with area 4, is left out. The L shape of area 3 comes back in two pieces and
    // the unit box in one, which gives three blocks and 3 + 1 = 4.
    CKivBlockCube envelope = Box(10, 0, 12, 2);
    envelope.SetBaseBlock();
    CKivBlockCubeArray list = ListOf({Prism({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), envelope, Box(20, 0, 21, 1)});
    const CKivBlockCubeArray planned = list.GetHikageBlock();
    ASSERT_EQ(planned.Size(), 3);
    EXPECT_DOUBLE_EQ(planned.GetArea(), 4.0);
    for (const CKivBlockCube& piece : planned) EXPECT_TRUE(piece.IsOukata().empty());
}

TEST(CKivBlockCubeArray, HeightsAgainstFloorProfiles)
{
    // Storeys are 3.0 high, so a top of 7 is floor 2 with an offset of 7 - 2 x 3 = 1.
    CPrfPlanParam profiles = StoreyProfiles(0, 3, 3.0);
    CKivBlockCubeArray list = ListOf({Box(0, 0, 1, 1, 7.0, 0.0), Box(2, 0, 3, 1, 8.0, 4.0)});
    // Number 3 finds no profile here, so the floor is 0 and the offsets carry the full heights.
    list[1].SetPpNo(nullptr, 3, -1);
    list.SetupBuildFlr(&profiles);
    EXPECT_EQ(list[0].FlrH(), 2);
    EXPECT_DOUBLE_EQ(list[0].OffH(), 1.0);
    EXPECT_EQ(list[1].FlrH(), 0);
    EXPECT_EQ(list[1].OffH(), 8.0);
    EXPECT_EQ(list[1].OffL(), 4.0);

    const CKivBlockCubeArray before = list;
    // This goes the other way, from floor and offset to height, so SetupBuildFlr has to run first.
    // Once the storeys are 4.0 high, the first top becomes 2 x 4 + 1 = 9, while the second block
    // stays as it was.
    list.SetupBuildZ2(&profiles, true);
    EXPECT_TRUE(list.IsNearlyEqual(before));
    profiles[0].SBCalcEx(0.0, 4.0);
    list.SetupBuildZ2(&profiles, false);
    EXPECT_DOUBLE_EQ(list[0].ZH(), 9.0);
    EXPECT_DOUBLE_EQ(list[1].ZH(), 8.0);
    EXPECT_DOUBLE_EQ(list[1].ZL(), 4.0);
}

TEST(CKivBlockCubeArray, OldArrays)
{
    CKivBlockCubeArray list = ListOf({Box(0, 0, 2, 1, 5.0, 1.0), Prism({{3, 0}, {5, 0}, {4, 2}})});
    list[0].SetPlanBlock();
    std::vector<BldIndexTag> index;
    std::vector<BldPntTag> points;
    // The result is the total number of points, 4 + 3, and firstPoint is where a block's points
    // start in the common array.
    EXPECT_EQ(list.GetOldParam(index, points), 7);
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].firstPoint, 0);
    EXPECT_EQ(index[1].firstPoint, 4);
    EXPECT_EQ(index[1].count, 3);
    // The unary plus hands EXPECT_EQ a temporary value instead of a reference to the field.
    EXPECT_EQ(+points[5].x, 5.0f);
    EXPECT_TRUE(list.OldCompare(2, index, points));
    EXPECT_FALSE(list.OldCompare(3, index, points));
    std::vector<BldPntTag> moved = points;
    moved[6].top += 0.001f;
    EXPECT_FALSE(list.OldCompare(2, index, moved));
    std::vector<BldIndexTag> other = index;
    other[0].attribute = 3;
    EXPECT_FALSE(list.OldCompare(2, other, points));
    other = index;
    other[1].firstPoint = 5;
    EXPECT_FALSE(list.OldCompare(2, other, points));
}

// ---- stored forms

Bytes ListRecord(const CKivBlockCubeArray& list)
{
    FixtureBytes b;
    b.I32(1000).I32(list.Size());
    for (const CKivBlockCube& block : list) b.Append(BlockRecord(block));
    return b.Bytes();
}

class CKivBlockCubeArrayFile : public testing::Test {
protected:
    KivTempFolder folder;
};

TEST_F(CKivBlockCubeArrayFile, RecordOfTheBlocks)
{
    EXPECT_EQ(folder.SavedBytes(CKivBlockCubeArray()), FixtureBytes().I32(1000).I32(0).Bytes());
    CKivBlockCubeArray list = ListOf({Box(0, 0, 2, 1, 5.0, 1.0), Prism({{3, 0}, {5, 0}, {4, 2}})});
    const Bytes bytes = ListRecord(list);
    kiv_record::ExpectFileForm(folder, bytes, CKivBlockCubeArray(), list);
    // Replaces the four bytes of the tag and keeps the rest, so nothing but the tag can cause the
    // refusal.
    const Bytes wrongTag = FixtureBytes().I32(1002).Append(Bytes(bytes.begin() + 4, bytes.end())).Bytes();
    const Bytes negative = FixtureBytes().I32(1000).I32(-1).Bytes();
    kiv_record::ExpectFileRefused(folder, bytes, ListOf({Box(9, 9, 10, 10)}), {wrongTag, negative});
}

TEST(CKivBlockCubeArray, ArchiveFormOfTheBlocks)
{
    using List = Archived<CKivBlockCubeArray>;
    List list(ListOf({Box(0, 0, 2, 1, 5.0, 1.0), Prism({{3, 0}, {5, 0}, {4, 2}})}));
    for (int version : {9, 36}) {
        FixtureBytes b = NamedForm("CKivBlockCubeArray", version);
        b.I32(2);
        // The form of a block depends on the version, so the expected bytes are built anew for
        // each one.
        for (const CKivBlockCube& block : list) b.Append(BlockForm(block, version));
        kiv_record::ExpectArchiveForm(version, b.Bytes(), List(), list);
        kiv_record::ExpectArchiveRefused(version, b.Bytes(), List(ListOf({Box(9, 9, 10, 10)})),
                                         {NamedForm("CKivBlockCubeArray", version).I32(-1).Bytes()});
    }
    MemoryKivArchive writer(2);
    EXPECT_FALSE(CKivBlockCubeArray::Serialize(writer, 0, nullptr, nullptr));
}

} // namespace
