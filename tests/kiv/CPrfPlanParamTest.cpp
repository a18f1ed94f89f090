/*
 * Checks storey profiles, which turn heights into floor numbers and offsets, and the list that
 * holds them. Many tests share one profile with levels -6 to 9, so the expected values follow by
 * hand from its six lines. A profile has one line more than it has storeys, and line indices,
 * floor numbers and printed names count the same levels in three different ways. The later tests
 * take the list to flat records and back, then build archive bytes by hand for versions 1 and 2
 * and pass them to the shared record checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockTestSupport.h"
#include "CPrfPlanParam.h"
#include "FixtureBytes.h"
#include "FuzzSeeds.h"
#include "KivRecordChecks.h"
#include "OldRecordForm.h"

namespace {

using Bytes = std::vector<unsigned char>;

// 2 basement and 3 above-ground storeys, 3 m each, base level 0: levels -6, -3, 0, 3, 6, 9.
CPrfPlanItem Profile()
{
    return block_test::StoreyProfile(2, 3, 3.0);
}

// The profile above, then one of a single storey of 2.5 m on a base level of 0.5.
CPrfPlanParam TwoProfiles()
{
    CPrfPlanParam profiles;
    profiles.push_back(Profile());
    profiles.push_back(block_test::StoreyProfile(0, 1, 2.5, 0.5));
    return profiles;
}

TEST(CPrfPlanItem, LevelsFromBaseAndStoreyHeight)
{
    const CPrfPlanItem item = Profile();
    ASSERT_EQ(item.floors.size(), 6u);
    const double levels[] = {-6, -3, 0, 3, 6, 9};
    for (int k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(item.floors[static_cast<std::size_t>(k)].level, levels[k]) << "line " << k;
    }
    // Line 0 holds the base level in its height field.
    EXPECT_DOUBLE_EQ(item.floors[0].height, 0.0);
    EXPECT_DOUBLE_EQ(item.floors[3].height, 3.0);
}

TEST(CPrfPlanItem, FloorAndOffsetOfAHeight)
{
    const CPrfPlanItem item = Profile();
    struct Case {
        double z;
        int floor;
        double offset;
    };
    const Case cases[] = {{4, 1, 1}, {1, -1, 1}, {-4, -2, -1}, {10, 3, 1}, {9, 3, 0}, {-3, -2, 0}, {0, -1, 0}};
    for (const Case& c : cases) {
        // 99 matches no expected result, so an output left unwritten fails the test.
        int floor = 99;
        double offset = 99;
        item.SetFlrLevel2(c.z, &floor, &offset);
        EXPECT_EQ(floor, c.floor) << c.z;
        EXPECT_DOUBLE_EQ(offset, c.offset) << c.z;
    }
}

TEST(CPrfPlanItem, HeightWithoutBasementsBelowTheFirstLine)
{
    const CPrfPlanItem item = block_test::StoreyProfile(0, 2, 3.0, 1.0);
    int floor = 9;
    double offset = 9;
    item.SetFlrLevel2(0.5, &floor, &offset);
    EXPECT_EQ(floor, 0);
    EXPECT_DOUBLE_EQ(offset, -0.5);
}

TEST(CPrfPlanItem, NoLineQualifiesLeavesFloorAndOffset)
{
    CPrfPlanItem empty;
    int floor = 4;
    double offset = 2.5;
    empty.SetFlrLevel2(7.0, &floor, &offset);
    EXPECT_EQ(floor, 4);
    EXPECT_EQ(offset, 2.5);
    // The block vertices keep such a height against the base level instead.
    empty.GetFloorOffset(7.0, &floor, &offset);
    EXPECT_EQ(floor, 0);
    EXPECT_EQ(offset, 7.0);
}

TEST(CPrfPlanItem, FloorNumbersAndLines)
{
    CPrfPlanItem item = Profile();
    EXPECT_EQ(item.GetConvFlr(1, -1), 2);
    EXPECT_EQ(item.GetConvFlr(1, -2), 1);
    EXPECT_EQ(item.GetConvFlr(1, -3), CPrfPlanItem::INVALID_LINE);
    EXPECT_EQ(item.GetConvFlr(1, 3), 5);
    EXPECT_EQ(item.GetConvFlr(1, 4), CPrfPlanItem::INVALID_LINE);
    EXPECT_EQ(item.GetConvFlr(1, 101), CPrfPlanItem::INVALID_LINE);
    EXPECT_EQ(item.GetConvFlr(1, 0), 0);
    EXPECT_EQ(item.GetConvFlr(0, 5), 3);
    EXPECT_EQ(item.GetConvFlr(0, 2), -1);
    EXPECT_EQ(item.GetConvFlr(0, 1), -2);
    item.penthouse = 2;
    EXPECT_EQ(item.GetConvFlr(1, 102), 7);
    EXPECT_EQ(item.GetConvFlr(0, 7), 102);
}

TEST(CPrfPlanItem, LevelsOfLines)
{
    const CPrfPlanItem item = Profile();
    double lower = 7, level = 7;
    EXPECT_TRUE(item.SBGetFlrL(0, &lower, &level));
    EXPECT_EQ(lower, 0.0);
    EXPECT_EQ(level, 0.0);
    EXPECT_TRUE(item.SBGetFlrL(-1, &lower, &level));
    EXPECT_EQ(lower, 0.0);
    EXPECT_EQ(level, 0.0);
    EXPECT_FALSE(item.SBGetFlrL(4, &lower, &level));
    EXPECT_EQ(lower, 3.0);
    EXPECT_EQ(level, 6.0);
    // A line the profile does not hold reads nothing beyond it.
    EXPECT_FALSE(item.SBGetFlrL(9, &lower, &level));
    EXPECT_EQ(level, 0.0);
}

TEST(CPrfPlanItem, FloorNames)
{
    const CPrfPlanItem item = Profile();
    const std::string shortNames[] = {"B2", "B1", "1", "2", "3", "R"};
    const std::string longNames[] = {"B2F", "B1F", "1階", "2階", "3階", "RF"};
    for (int line = 0; line <= 5; ++line) {
        char text[16];
        item.SetFloorName(text, line);
        EXPECT_EQ(std::string(text), shortNames[line]);
        item.SetContourFloorName(text, line);
        EXPECT_EQ(std::string(text), longNames[line]);
    }
    // A buffer too small keeps a terminated prefix.
    char tiny[3];
    // B2F needs four bytes with its terminator, so three bytes keep B2.
    item.SetContourFloorName(tiny, 0);
    EXPECT_EQ(std::string(tiny), "B2");
}

TEST(CPrfPlanItem, CompareWithOldRecords)
{
    const CPrfPlanItem item = Profile();
    const PRFPLNTag record = item.GetOldParam();
    // The record counts storeys, 2 + 3 = 5, while the profile holds six lines.
    EXPECT_EQ(record.floorCount, 5);
    EXPECT_EQ(record.basement, 2);
    EXPECT_EQ(record.above, 3);
    EXPECT_EQ(record.firstFloor, 0);
    std::vector<SFloorsTag> floors;
    for (const CPrfFloor& f : item.floors) floors.push_back({static_cast<float>(f.height), static_cast<float>(f.level)});
    EXPECT_EQ(item.Compare(record, floors.data()), 0);
    // A float near 6 has steps of about 5e-7, so a shift of 3e-5 survives rounding and must be
    // reported.
    floors[4].level += 3e-5f;
    EXPECT_EQ(item.Compare(record, floors.data()), 1);
    PRFPLNTag other = record;
    other.penthouse = 1;
    // The level goes back first, so that the penthouse count is the only difference left.
    floors[4].level -= 3e-5f;
    EXPECT_EQ(item.Compare(other, floors.data()), 1);
}

TEST(CPrfPlanParam, HeightsAgainstProfiles)
{
    CPrfPlanParam profiles;
    double z = 0, offset = 0;
    int floor = 5;
    // Without a profile the whole height becomes the offset on floor 0.
    profiles.SetZ(0, &z, &offset, &floor, 4.5);
    EXPECT_EQ(z, 4.5);
    EXPECT_EQ(floor, 0);
    EXPECT_EQ(offset, 4.5);
    profiles.push_back(Profile());
    profiles.SetZ(0, &z, &offset, &floor, 4.5);
    EXPECT_EQ(floor, 1);
    EXPECT_DOUBLE_EQ(offset, 1.5);
    // The floor number is clamped to the profile: 101 on three storeys above ground is floor 3.
    profiles.SetFlr(0, &z, &offset, &floor, 101);
    EXPECT_EQ(floor, 3);
    EXPECT_DOUBLE_EQ(z, 10.5);
    // The offset 1.5 survives a change of floor: -7 is clamped to -2, whose level is -3, so z
    // becomes -3 + 1.5 = -1.5.
    profiles.SetFlr(0, &z, &offset, &floor, -7);
    EXPECT_EQ(floor, -2);
    EXPECT_DOUBLE_EQ(z, -1.5);
    // No profile is passed in; the floor's level comes from the old pair, -1.5 - 1.5 = -3, and the
    // new offset is added to it.
    CPrfPlanParam::SetOff(&z, &offset, 0.5);
    EXPECT_DOUBLE_EQ(z, -2.5);
    EXPECT_EQ(offset, 0.5);
    EXPECT_EQ(profiles.GetCurProf(1), nullptr);
    EXPECT_EQ(CPrfPlanParam().GetCurProf(0), nullptr);
}

TEST(CPrfPlanParam, LevelsFromStoreyHeights)
{
    CPrfPlanParam profiles(1);
    CPrfPlanItem& item = profiles[0];
    item.basement = 1;
    item.above = 2;
    item.penthouse = 1;
    item.floors = {{10, 0}, {4, 0}, {3, 0}, {3.5, 0}, {2, 0}};
    profiles.SBCalcFL();
    EXPECT_EQ(item.floorCount, 4);
    const double levels[] = {6, 10, 13, 16.5, 18.5};
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(item.floors[static_cast<std::size_t>(k)].level, levels[k]);
    EXPECT_EQ(profiles.FlrCnt(), 5);
}

TEST(CPrfPlanParam, OldRecordsBothWays)
{
    const CPrfPlanParam profiles = TwoProfiles();
    int count = 0, floorCount = 0;
    std::vector<PRFPLNTag> records;
    std::vector<SFloorsTag> floors;
    profiles.GetOldParam(count, floorCount, records, floors);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(floorCount, 8);
    // All profiles share one floor array, so the second starts after the first one's six lines.
    EXPECT_EQ(records[1].firstFloor, 6);
    // The unary plus hands the macro a copy of the value instead of a reference to the record's
    // field.
    EXPECT_EQ(+floors[7].level, 3.0f);

    CPrfPlanParam back;
    NoteFuzzSeed("old-profiles", OldRecordForm().Array(records).Array(floors).Bytes());
    ASSERT_TRUE(back.FromOldParam(count, records.data(), floors.data(), floorCount));
    EXPECT_TRUE(back == profiles);

    // A record pointing past the floor records is refused and the list stays.
    records[1].firstFloor = 7;
    EXPECT_FALSE(back.FromOldParam(count, records.data(), floors.data(), floorCount));
    EXPECT_TRUE(back == profiles);

    // The outputs still hold the earlier records, so an empty list has to clear them.
    CPrfPlanParam().GetOldParam(count, floorCount, records, floors);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(floors.empty());
}

TEST(CPrfPlanParam, ComparisonsOfFloors)
{
    // The pairs bracket two tolerances: == accepts 9e-6 but not 2e-5, IsNearlyEqual accepts 0.0004
    // but not 0.0006.
    EXPECT_TRUE(CPrfFloor(1.0, 2.0) == CPrfFloor(1.0 + 9e-6, 2.0));
    EXPECT_FALSE(CPrfFloor(1.0, 2.0) == CPrfFloor(1.0 + 2e-5, 2.0));
    EXPECT_TRUE(CPrfFloor(1.0, 2.0).IsNearlyEqual(CPrfFloor(1.0004, 2.0)));
    EXPECT_FALSE(CPrfFloor(1.0, 2.0).IsNearlyEqual(CPrfFloor(1.0006, 2.0)));
}

// ---- archive form ----

Bytes FloorForm(double height, double level, int version)
{
    FixtureBytes b;
    // Version 2 puts a type name before the values; version 1 holds the values alone.
    if (version >= 2) b.Str("CPrfFloor");
    return b.F64(height).F64(level).Bytes();
}

Bytes ProfileForm(const CPrfPlanItem& item, int version)
{
    FixtureBytes b;
    if (version >= 2) b.Str("CPrfPlanItem");
    b.I16(static_cast<short>(item.floorCount)).I16(static_cast<short>(item.basement));
    b.I16(static_cast<short>(item.above)).I16(static_cast<short>(item.penthouse));
    if (version >= 2) b.Str("CPrfFloorArray");
    // The floor array carries its own 32-bit length, 6 for the shared profile, next to the 16-bit
    // storey count of 5.
    b.I32(static_cast<int>(item.floors.size()));
    for (const CPrfFloor& f : item.floors) b.Append(FloorForm(f.height, f.level, version));
    return b.Bytes();
}

TEST(CPrfPlanParam, ArchiveFormByteForByte)
{
    const CPrfPlanParam profiles = TwoProfiles();
    for (int version : {1, 2}) {
        FixtureBytes b;
        if (version >= 2) b.Str("CPrfPlanParam");
        b.I32(2).Append(ProfileForm(profiles[0], version)).Append(ProfileForm(profiles[1], version));
        using List = block_test::Archived<CPrfPlanParam>;
        kiv_record::ExpectArchiveForm(version, b.Bytes(), List(), List(profiles));
        FixtureBytes negative;
        if (version >= 2) negative.Str("CPrfPlanParam");
        kiv_record::ExpectArchiveRefused(version, b.Bytes(), List(CPrfPlanParam(1)), {negative.I32(-1).Bytes()});
    }
}

TEST(CPrfPlanParam, FloorLineCutShortStaysAsItWas)
{
    for (int version : {1, 2}) {
        kiv_record::ExpectArchiveForm(version, FloorForm(3.0, 4.5, version), CPrfFloor(), CPrfFloor(3.0, 4.5));
        // The target's values differ from the record's 3.0 and 4.5, so a half-finished read would
        // show.
        kiv_record::ExpectArchiveRefused(version, FloorForm(3.0, 4.5, version), CPrfFloor(1.0, -2.0));
    }
}

TEST(CPrfPlanParam, ArchiveCallbackNeedsAList)
{
    MemoryKivArchive writer(2);
    EXPECT_FALSE(CPrfPlanParam::Serialize(writer, 0, nullptr, nullptr));
    CPrfPlanParam profiles(1);
    EXPECT_TRUE(CPrfPlanParam::Serialize(writer, 0, &profiles, nullptr));
}

} // namespace
