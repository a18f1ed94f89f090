/*
 * Checks planned buildings and site groupings: how they compare, how a building turns into a block
 * and back, and which bytes they are stored as. Building and Grouping supply the filled samples,
 * while the byte forms are put together separately, so writing and reading are each held against a
 * fixed layout. Some members do not survive a conversion or a store, and the tests state which
 * value they have afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CPlanBuilding.h"
#include "CSiteGroupingParam.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"
#include "MemoryKivArchive.h"
#include "SetbackRecordForms.h"

namespace {

using namespace kiv_record;
using setback_form::Rect;
using Bytes = std::vector<unsigned char>;

CPlanBuilding Building()
{
    CPlanBuilding b;
    b.cutFlag = true;
    for (const CKivCoord3DEx& p : Rect(1, 2, 4, 6, 9.0, 0.5)) b.points.emplace_back(p);
    return b;
}

TEST(CPlanBuilding, CornersAndTheirComparison)
{
    CPlanBuildingParam a(CKivCoord3DEx(0, 0, 10, 2));
    CPlanBuildingParam b(CKivCoord3DEx(5, 5, 20, 4));
    CPlanBuildingParam p(CKivCoord3DEx(3, 4, 0, 0));
    // Heights are interpolated a quarter of the way from a to b, 10 + 0.25 * 10 = 12.5 and 2 +
    // 0.25 * 2 = 2.5, while the plan position of p stays.
    p.CutDiv(0.25, &a, &b);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(p.z, 12.5);
    EXPECT_EQ(p.z2, 2.5);
    // Corners are compared with a tolerance: z2 may differ by 0.00002 but not by 0.00003.
    EXPECT_TRUE(CPlanBuildingParam(CKivCoord3DEx(1, 1, 1, 1)) == CPlanBuildingParam(CKivCoord3DEx(1, 1, 1, 1.00002)));
    EXPECT_TRUE(CPlanBuildingParam(CKivCoord3DEx(1, 1, 1, 1)) != CPlanBuildingParam(CKivCoord3DEx(1, 1, 1, 1.00003)));

    const CPlanBuilding building = Building();
    CPlanBuilding other = building;
    EXPECT_TRUE(other == building);
    other.spareNo = 1;
    EXPECT_TRUE(other != building);
    // Restoring the copy before each change keeps the buildings apart in one respect at a time.
    other = building;
    other.cutFlag = false;
    EXPECT_TRUE(other != building);
    other = building;
    other.points.pop_back();
    EXPECT_TRUE(other != building);
    CPlanBuildingArray list{building};
    EXPECT_TRUE(list == CPlanBuildingArray{building});
    EXPECT_TRUE(list != CPlanBuildingArray{other});
    EXPECT_TRUE(list != CPlanBuildingArray{});
}

TEST(CPlanBuilding, ToAndFromBlocks)
{
    const CKivBlockCube block = Building().ToKivBlock();
    ASSERT_EQ(block.Size(), 4);
    const std::vector<CKivCoord3DEx> corners = Rect(1, 2, 4, 6, 9.0, 0.5);
    // The corners must come over in the same order as well as with the same heights.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(block.Coords()[static_cast<std::size_t>(i)].point == corners[static_cast<std::size_t>(i)]);
    // Neither an envelope nor a planned-building block; standing above the ground.
    EXPECT_FALSE(block.IsSyasen());
    EXPECT_FALSE(block.IsHikage());
    EXPECT_TRUE(block.IsTyuku());
    EXPECT_FALSE(block.IsMark());

    const CPlanBuilding back = CPlanBuilding::FromKivBlock(&block);
    CPlanBuilding expected = Building();
    // A block does not carry the cut flag, so a building made from one has it cleared.
    expected.cutFlag = false;
    EXPECT_TRUE(back == expected);
    // A building without corners gives an empty block.
    EXPECT_EQ(CPlanBuilding().ToKivBlock().Size(), 0);
}

TEST(CPlanBuilding, FileRecord)
{
    KivTempFolder folder;
    const Bytes bytes = setback_form::PlanBuilding(true, Rect(1, 2, 4, 6, 9.0, 0.5));
    ExpectFileForm(folder, bytes, CPlanBuilding(), Building());
    // spareNo is not stored: the reading building keeps its own.
    CPlanBuilding reader;
    // The value 5 differs from the default, so the expected result tells a kept number from a
    // reset one.
    reader.spareNo = 5;
    CPlanBuilding expected = Building();
    expected.spareNo = 5;
    ExpectFileRead(folder, bytes, reader, expected);
    // Besides the damage the helper tries itself, a negative corner count and a count of 2
    // followed by a single double must be refused.
    ExpectFileRefused(folder, bytes, CPlanBuilding(),
                      {FixtureBytes().U8(0).I32(-1).Bytes(), FixtureBytes().U8(0).I32(2).F64(1).Bytes()});
}

CSiteGroupingParam Grouping()
{
    CSiteGroupingParam g;
    g.groupNo = 3;
    g.groupValue = 1.5;
    g.blocks.AddBlock(block_test::Box(0, 0, 2, 2));
    return g;
}

// The number and the value come first, then the blocks in the form that belongs to the same
// archive version.
Bytes GroupingForm(const CSiteGroupingParam& g, int version)
{
    return NamedForm("CSiteGroupingParam", version)
        .I32(g.groupNo)
        .F64(g.groupValue)
        .Append(setback_form::BlocksForm(g.blocks, version))
        .Bytes();
}

TEST(CSiteGroupingParam, ComparisonAndArchiveForms)
{
    CSiteGroupingParam g = Grouping();
    EXPECT_TRUE(g == Grouping());
    g.groupValue = 1.25;
    EXPECT_TRUE(g != Grouping());
    g = Grouping();
    // The number and the value still agree here, so the blocks alone must make the difference.
    g.blocks.Clear();
    EXPECT_TRUE(g != Grouping());

    for (int version : {27, 2}) ExpectArchiveForm(version, GroupingForm(Grouping(), version), CSiteGroupingParam(), Grouping());
    ExpectArchiveRefused(27, GroupingForm(Grouping(), 27), CSiteGroupingParam());

    CSiteGroupingParamArray list{Grouping(), CSiteGroupingParam()};
    // The list is its name, the count 2 and then each grouping in its full form; the second, a
    // default one, checks that an entry without blocks keeps its place.
    const Bytes form = FixtureBytes()
                           .Str("CSiteGroupingParamArray")
                           .I32(2)
                           .Append(GroupingForm(Grouping(), 27))
                           .Append(GroupingForm(CSiteGroupingParam(), 27))
                           .Bytes();
    ExpectArchiveForm(27, form, CSiteGroupingParamArray(), list);
    ExpectArchiveRefused(27, form, CSiteGroupingParamArray());
    EXPECT_TRUE(list != CSiteGroupingParamArray{Grouping()});
}

} // namespace
