/*
 * Checks the shadow regulation zones: polygons that each carry a table of two times and a
 * measuring plane. A table decides by itself whether it regulates, and the zone list builds on
 * that to find which zone governs a point, at what height, and whether there is a regulation at
 * all. The remaining tests cover the default zone, comparisons with their text lines, the archive
 * form, and the old form of four flat arrays. Helpers at the top build measured zones from corners
 * and hours, so that each case shows only what it varies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CAreaRgl.h"
#include "CKivHSite.h"
#include "FixtureBytes.h"
#include "FuzzSeeds.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "MemoryKivArchive.h"
#include "OldRecordForm.h"
#include "SiteSamples.h"
#include "ZoneLineForms.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Pt = CKivCoord2D;

// The second time defaults to 24, so one shorter first time is enough to make the zone regulated.
// The default height of 4 does so too, whatever the times are.
CAreaRgl Zone(std::initializer_list<Pt> points, int firstHours, double height = 4.0, int secondHours = 24)
{
    CAreaRgl zone = MeasuredArea<CAreaRgl>(points);
    zone.table.regTime1 = Hours(firstHours);
    zone.table.regTime2 = Hours(secondHours);
    zone.table.height = height;
    return zone;
}

// Both times 24 and a plane at 300 are the one combination used here for which GetFlag is false.
CAreaRgl Unregulated(std::initializer_list<Pt> points)
{
    return Zone(points, 24, 300.0);
}

CKivHSite Site(std::initializer_list<Pt> points)
{
    return MeasuredSite(points);
}

const CKivHSite kSite = Site({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(0, 10)});
// Two zones sharing the edge x = 10.
const std::initializer_list<Pt> kWest = {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10)};
// A namespace-scope initializer_list keeps its array for the whole run, so each test can build
// zones from these corners.
const std::initializer_list<Pt> kEast = {Pt(10, 0), Pt(20, 0), Pt(20, 10), Pt(10, 10)};

CAreaRglArray Zones(std::initializer_list<CAreaRgl> zones)
{
    CAreaRglArray list;
    list.assign(zones);
    return list;
}

TEST(CRglTable, RegulatedUnlessBothTimesAre24AndThePlaneIs300OrHigher)
{
    CRglTable table;
    EXPECT_EQ(table.regTime1.field1, 24);
    EXPECT_EQ(table.regTime1.value, 24.0);
    EXPECT_EQ(table.height, 300.0);
    EXPECT_FALSE(table.GetFlag());
    CRglTable second = table;
    // Each copy changes one value of the default table. One time below 24 regulates, and so does a
    // plane below 300, while a plane above 300 does not.
    second.regTime2 = Hours(4);
    EXPECT_TRUE(second.GetFlag());
    CRglTable low = table;
    low.height = 4.0;
    EXPECT_TRUE(low.GetFlag());
    CRglTable high = table;
    high.height = 310.0;
    EXPECT_FALSE(high.GetFlag());
    CRglTable minutes = table;
    // The minutes count as well: 24 hours and 1 minute is no longer the plain 24 that means no
    // limit.
    minutes.regTime1 = Hours(24, 1);
    EXPECT_TRUE(minutes.GetFlag());
}

// A time is stored as two class names, three 16-bit fields and the value in hours as a double, so
// 2 hours 30 minutes ends in 2.5. The third field is 0 in these forms.
Bytes TimeForm(int hours, int minutes, double value)
{
    return FixtureBytes()
        .Str("CVcellTime2")
        .Str("CVcellCore")
        .I16(static_cast<short>(hours))
        .I16(static_cast<short>(minutes))
        .I16(0)
        .F64(value)
        .Bytes();
}

TEST(CRglTable, ArchiveFormAndTheNoRegulationPlane)
{
    CRglTable table;
    table.regTime1 = Hours(3);
    table.regTime2 = Hours(2, 30);
    table.height = 4.0;
    table.avgGroundHeight = 1.5;
    const Bytes expected = FixtureBytes()
                               .Str("CRglTable")
                               .F64(4.0)
                               .F64(1.5)
                               .Append(TimeForm(3, 0, 3.0))
                               .Append(TimeForm(2, 30, 2.5))
                               .Bytes();
    kiv_record::ExpectArchiveForm(10, expected, CRglTable(), table);

    // A plane 300 above the ground becomes the plane of no regulation, when written and when read.
    CRglTable raised;
    // 310.0005 - 10 is 300.0005, close enough to 300 to count as the plane of no regulation.
    raised.height = 310.0005;
    raised.avgGroundHeight = 10.0;
    MemoryKivArchive out(10);
    // Writing changes the object too, but only after its values are out: the bytes below hold
    // 310.0005 and 10, while the table is left with 300 and 0.
    ASSERT_TRUE(raised.Serialize(out));
    EXPECT_EQ(raised.height, 300.0);
    EXPECT_EQ(raised.avgGroundHeight, 0.0);
    const Bytes stored = FixtureBytes()
                             .Str("CRglTable")
                             .F64(310.0005)
                             .F64(10.0)
                             .Append(TimeForm(24, 0, 24.0))
                             .Append(TimeForm(24, 0, 24.0))
                             .Bytes();
    EXPECT_EQ(out.Bytes(), stored);
    MemoryKivArchive in(10, stored);
    CRglTable read;
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read.height, 300.0);
    EXPECT_EQ(read.avgGroundHeight, 0.0);

    CRglTable plain;
    // 304 above a ground of 0 is not near 300, so it is kept, although GetFlag treats a plane that
    // high as unregulated.
    plain.height = 304.0;
    MemoryKivArchive keep(10);
    ASSERT_TRUE(plain.Serialize(keep));
    EXPECT_EQ(plain.height, 304.0);

    kiv_record::ExpectArchiveRefused(10, expected, CRglTable());
}

TEST(CRglTable, ComparisonsAndTextLines)
{
    CRglTable a;
    CRglTable b;
    // Equality allows a small difference: 0.00002 passes and 0.00003 does not. IsNearlyEqual is
    // wider and stops somewhere below 0.001.
    b.height = 300.00002;
    EXPECT_TRUE(a == b);
    b.height = 300.00003;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b.height = 300.001;
    EXPECT_FALSE(a.IsNearlyEqual(b));
    // The times compare by their fields only.
    b = a;
    b.regTime1.value = 23.0;
    EXPECT_TRUE(a == b);
    // IsNearlyEqual also looks at the value in hours, so here it is the stricter of the two.
    EXPECT_FALSE(a.IsNearlyEqual(b));

    b = a;
    b.regTime1 = Hours(3);
    b.avgGroundHeight = 1.0;
    std::vector<std::string> lines;
    // Each differing value gives one line with the prefix, its label, this table's value and the
    // other's. A changed time gives two lines, for its hour field and its value; the equal heights
    // give none.
    a.CompareData("日影規制, 0", b, lines);
    EXPECT_EQ(lines, std::vector<std::string>({"日影規制, 0, 規制時間1, field1, 24, 3",
                                               "日影規制, 0, 規制時間1, value, 24.000000, 3.000000",
                                               "日影規制, 0, 平均地盤高さ, 0.000000, 1.000000"}));
}

TEST(CAreaRglArray, ZoneGoverningAPoint)
{
    int flag = -1;
    // No zones: the site decides.
    const CAreaRglArray none;
    // Without zones the answer is 0 for a point in the site or on its edge and -1 outside it. The
    // flag is 0 in both cases, and a null flag pointer is accepted.
    EXPECT_EQ(none.check_regulate(kSite, Pt(30, 5), &flag), -1);
    EXPECT_EQ(flag, 0);
    flag = -1;
    EXPECT_EQ(none.check_regulate(kSite, Pt(20, 5), &flag), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(none.check_regulate(kSite, Pt(5, 5), nullptr), 0);

    // One zone governs everywhere.
    const CAreaRglArray single = Zones({Zone(kWest, 3)});
    // With a single zone the position is not looked at: a point far outside still gets index 0,
    // with the flag of that zone's table.
    EXPECT_EQ(single.check_regulate(kSite, Pt(500, 500), &flag), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(Zones({Unregulated(kWest)}).check_regulate(kSite, Pt(5, 5), &flag), 0);
    EXPECT_EQ(flag, 0);

    struct Case {
        const char* what;
        CAreaRglArray zones;
        Pt p;
        int expected;
        int regulated;
    };
    // A zone that holds the point strictly inside wins at once, even over a shorter time: (10,
    // 0.5) is on the edge of the 1 hour zone but inside the 4 hour one, so index 1 comes back.
    // Among zones touched only on the edge the shorter time wins, then the lower plane, then the
    // earlier zone. At (10, 5) times of 3 and 2 hours give index 1, and equal times with planes
    // 4.0 and 1.5 give 1 as well.
    const std::vector<Case> cases = {
        {"inside the second zone", Zones({Zone(kWest, 3), Zone(kEast, 2)}), Pt(15, 5), 1, 1},
        {"inside an unregulated zone", Zones({Zone(kWest, 3), Unregulated(kEast)}), Pt(15, 5), 1, 0},
        {"on the shared edge: the shorter time", Zones({Zone(kWest, 3), Zone(kEast, 2)}), Pt(10, 5), 1, 1},
        {"the shorter time first", Zones({Zone(kWest, 2), Zone(kEast, 3)}), Pt(10, 5), 0, 1},
        {"equal times: the lower plane", Zones({Zone(kWest, 3, 4.0), Zone(kEast, 3, 1.5)}), Pt(10, 5), 1, 1},
        {"equal times and planes: the first", Zones({Zone(kWest, 3, 4.0), Zone(kEast, 3, 4.0)}), Pt(10, 5), 0, 1},
        {"an unregulated first candidate stays against none better",
         Zones({Unregulated(kWest), Unregulated(kEast)}), Pt(10, 5), 0, 0},
        {"a regulated later candidate wins over an unregulated first",
         Zones({Unregulated(kWest), Zone(kEast, 5)}), Pt(10, 5), 1, 1},
        {"on the boundary of one unregulated zone only",
         Zones({Unregulated(kWest), Zone({Pt(30, 0), Pt(40, 0), Pt(40, 10)}, 2)}), Pt(0, 5), 0, 0},
        {"inside a zone and on the boundary of an earlier one",
         Zones({Zone(kWest, 1), Zone({Pt(5, 0), Pt(15, 0), Pt(15, 10), Pt(5, 10)}, 4)}), Pt(10, 0.5), 1, 1},
        {"in no zone", Zones({Zone(kWest, 3), Zone(kEast, 2)}), Pt(30, 5), -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, so that a flag left by the case before cannot pass for an answer.
        flag = -1;
        EXPECT_EQ(c.zones.check_regulate(kSite, c.p, &flag), c.expected);
        EXPECT_EQ(flag, c.regulated);
    }
}

TEST(CAreaRglArray, ZoneHeightsAndRegulation)
{
    // The east zone has both times at 24 and is regulated by its plane of 1.5 alone.
    const CAreaRglArray zones = Zones({Zone(kWest, 3, 4.0), Zone(kEast, 24, 1.5)});
    EXPECT_EQ(zones.GetRegArea2(Pt(15, 5)), 1);
    EXPECT_EQ(zones.GetRegArea2(Pt(10, 5)), 0);
    EXPECT_EQ(zones.GetRegArea2(Pt(25, 5)), -1);
    EXPECT_EQ(zones.GetRegHeight2(Pt(15, 5)), 1.5);
    // Outside the zones the height is 300, the plane of no regulation, so callers need no separate
    // test for a missing zone.
    EXPECT_EQ(zones.GetRegHeight2(Pt(25, 5)), 300.0);
    EXPECT_EQ(CAreaRglArray().GetRegArea2(Pt(0, 0)), -1);
    EXPECT_TRUE(zones.IsRglSet());
    EXPECT_FALSE(CAreaRglArray().IsRglSet());
    EXPECT_FALSE(Zones({Unregulated(kWest), Unregulated(kEast)}).IsRglSet());
}

TEST(CAreaRglArray, DefaultZoneOverTheCalculationRange)
{
    CRglCalcArea range;
    range.maxX = 10;
    range.maxY = 20;
    CAreaRglArray zones = Zones({Zone(kWest, 3)});
    // The old zone is dropped for one rectangle over the range, from (0, 0) to (10, 20). Its
    // extents are set but its area stays 0, and its table is the unregulated default.
    ASSERT_TRUE(zones.default_regulate_data(kSite, range));
    ASSERT_EQ(zones.size(), 1u);
    const CAreaRgl& zone = zones[0];
    EXPECT_EQ(std::vector<Pt>(zone.begin(), zone.end()), std::vector<Pt>({Pt(0, 0), Pt(10, 0), Pt(10, 20), Pt(0, 20)}));
    EXPECT_EQ(zone.maxY, 20.0);
    EXPECT_EQ(zone.area, 0.0);
    EXPECT_TRUE(zone.table == CRglTable());
    // A site without points is refused, and the list is emptied all the same.
    EXPECT_FALSE(zones.default_regulate_data(CKivHSite(), range));
    EXPECT_TRUE(zones.empty());
}

TEST(CAreaRglArray, ComparisonsAndTextLines)
{
    const CAreaRglArray a = Zones({Zone(kWest, 3)});
    CAreaRglArray moved = a;
    moved[0][1].x = 11;
    EXPECT_TRUE(moved != a);
    // The condition check passes over the corners and compares the tables and the number of zones,
    // so a moved corner counts as the same condition.
    EXPECT_TRUE(moved.CheckSyasenCheckCondition(a));
    CAreaRglArray retimed = a;
    retimed[0].table.regTime2 = Hours(2);
    EXPECT_FALSE(retimed.CheckSyasenCheckCondition(a));
    EXPECT_FALSE(Zones({}).CheckSyasenCheckCondition(a));

    CAreaRglArray b = moved;
    b.push_back(a[0]);
    std::vector<std::string> lines;
    // The extra zone shows only in the count line; zones present in both lists are then compared
    // one by one.
    a.CompareData(b, lines);
    EXPECT_EQ(lines, std::vector<std::string>({"日影規制, 辺数, 1, 2", "日影規制, 0, 2, 10.000000, 11.000000"}));
}

// A zone list read and written by its own record, for the shared record checks.
struct StoredZones : CAreaRglArray {
    explicit StoredZones(const CAreaRglArray& zones) : CAreaRglArray(zones) {}
    // Routes the shared checks to the list's own record. It also hides the base's four-argument
    // Serialize, which the test below therefore calls through CAreaRglArray.
    bool Serialize(CKivArchiveCore& ar) { return Serialize2(ar); }
};

TEST(CAreaRglArray, ArchiveForms)
{
    CAreaRglArray zones = Zones({Zone({Pt(0, 0), Pt(2, 0), Pt(0, 1)}, 3, 4.0, 2)});
    // The table comes before the corners. After them stand the area, 2 * 1 / 2 = 1, and the
    // extents 0 to 2 and 0 to 1.
    const Bytes expected = FixtureBytes()
                               .Str("CAreaRglArray")
                               .I32(1)
                               .Str("CAreaRgl")
                               .Str("CRglTable")
                               .F64(4.0)
                               .F64(0.0)
                               .Append(TimeForm(3, 0, 3.0))
                               .Append(TimeForm(2, 0, 2.0))
                               .I32(3)
                               .Append(Coord2DForm(0, 0))
                               .Append(Coord2DForm(2, 0))
                               .Append(Coord2DForm(0, 1))
                               .F64(1).F64(0).F64(2).F64(0).F64(1)
                               .Bytes();
    MemoryKivArchive out(10);
    ASSERT_TRUE(CAreaRglArray::Serialize(out, 0, &zones, nullptr));
    EXPECT_EQ(out.Bytes(), expected);
    kiv_record::ExpectArchiveRead(10, expected, StoredZones(CAreaRglArray()), StoredZones(zones));
    // Besides the shared refusals, a negative count and a count of 3 with the data ending inside
    // the first zone must both be turned down.
    kiv_record::ExpectArchiveRefused(
        10, expected, StoredZones(Zones({Zone(kEast, 1)})),
        {FixtureBytes().Str("CAreaRglArray").I32(-1).Bytes(),
         FixtureBytes().Str("CAreaRglArray").I32(3).Str("CAreaRgl").Bytes()});
    ExpectNamedLineListForm<CRglLineArray>("CRglLineArray");
}

TEST(CAreaRglArray, OldFlatForm)
{
    CAreaRglArray zones = Zones({Zone({Pt(0, 0), Pt(2, 0), Pt(0, 1)}, 3, 4.5, 2), Unregulated(kEast)});
    zones[0].table.avgGroundHeight = 1.0;
    RGL_ARY* tables = nullptr;
    unsigned short* flags = nullptr;
    SITESAREATag* areas = nullptr;
    XY_FPAIR* points = nullptr;
    // The four arrays are allocated by the call and belong to the caller, who frees them with
    // delete[].
    ASSERT_TRUE(zones.GetOldParam(tables, flags, areas, points));
    Bytes raw(2 * sizeof(RGL_ARY));
    std::memcpy(raw.data(), tables, raw.size());
    // A time takes 3 * 2 + 4 = 10 bytes, so a record is 10 + 10 + 4 = 24. The structures must stay
    // packed, as alignment would put padding before the floats.
    EXPECT_EQ(raw, FixtureBytes()
                       .I16(3).I16(0).I16(0).F32(3.0f).I16(2).I16(0).I16(0).F32(2.0f).F32(4.5f)
                       .I16(24).I16(0).I16(0).F32(24.0f).I16(24).I16(0).I16(0).F32(24.0f).F32(300.0f)
                       .Bytes());
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    raw.resize(2 * sizeof(SITESAREATag));
    std::memcpy(raw.data(), areas, raw.size());
    // Each area record holds maximum and minimum x, maximum and minimum y, the point count and the
    // index of the first point. The second zone starts at 3, behind the triangle's points.
    EXPECT_EQ(raw, FixtureBytes()
                       .F32(2).F32(0).F32(1).F32(0).I16(3).I16(0)
                       .F32(20).F32(10).F32(10).F32(0).I16(4).I16(3)
                       .Bytes());
    EXPECT_EQ(points[3].x, 10.0f);
    EXPECT_EQ(points[6].y, 10.0f);

    CAreaRglArray read;
    // The seed is taken here, while the arrays are still consistent and before the changes below.
    NoteFuzzSeed("old-regulations", OldRecordForm().Value(2).Array(tables, 2).Array(flags, 2).Array(areas, 2).Array(points, 7).Bytes());
    ASSERT_TRUE(read.FromOldParam(2, tables, flags, areas, points, 7));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].table.regTime1.field1, 3);
    EXPECT_EQ(read[0].table.regTime2.value, 2.0);
    // This form has no place for the ground height or the area, so both come back as 0, not as the
    // 1.0 and 1 that were set.
    EXPECT_EQ(read[0].table.avgGroundHeight, 0.0);
    EXPECT_EQ(read[0].area, 0.0);
    EXPECT_EQ(read[0].maxX, 2.0);
    EXPECT_EQ(std::vector<Pt>(read[1].begin(), read[1].end()), std::vector<Pt>(kEast));
    EXPECT_FALSE(read[1].table.GetFlag());

    // The times keep the records' fields and float values as they are.
    tables[0].regTime1.value = 7.25f;
    ASSERT_TRUE(read.FromOldParam(1, tables, flags, areas, points, 7));
    EXPECT_EQ(read[0].table.regTime1.field1, 3);
    EXPECT_EQ(read[0].table.regTime1.value, 7.25);

    // Points outside the array are refused.
    const CAreaRglArray kept = read;
    // Four points from index 4 would end at 8, past the 7 given. A refused call must leave the
    // list as it was, which the copy shows.
    areas[1].first = 4;
    EXPECT_FALSE(read.FromOldParam(2, tables, flags, areas, points, 7));
    areas[1].first = -1;
    EXPECT_FALSE(read.FromOldParam(2, tables, flags, areas, points, 7));
    EXPECT_TRUE(read == kept);
    // A count of 0 is a valid empty list, so null arrays are accepted with it.
    EXPECT_TRUE(read.FromOldParam(0, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_TRUE(read.empty());
    delete[] tables;
    delete[] flags;
    delete[] areas;
    delete[] points;

    // A zone of more points than the 16-bit count holds is refused, not cut.
    CAreaRglArray huge = Zones({Unregulated(kWest)});
    // 32767 is the largest signed 16-bit count. The pointers still hold the freed addresses here,
    // so the null checks show that a refused call clears them.
    huge[0].resize(32768);
    EXPECT_FALSE(huge.GetOldParam(tables, flags, areas, points));
    EXPECT_EQ(tables, nullptr);
    EXPECT_EQ(points, nullptr);
}

} // namespace
