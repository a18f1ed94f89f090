#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAreaUsg.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "MemoryKivArchive.h"
#include "Truncations.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Pt = CKivCoord2D;

CUsgTable Table(int code, int isNew = 1)
{
    CUsgTable t;
    t.zoneCode = static_cast<signed char>(code);
    t.isNewUsg = static_cast<signed char>(isNew);
    return t;
}

CAreaUsg Zone(std::initializer_list<Pt> points, int code)
{
    CAreaUsg zone;
    zone.assign(points);
    zone.SetMaxMin();
    zone.SetArea();
    zone.table = Table(code);
    return zone;
}

// A zone list read and written by its own record, for the shared record checks.
struct StoredZones : CAreaUsgArray {
    explicit StoredZones(const CAreaUsgArray& zones) : CAreaUsgArray(zones) {}
    bool Serialize(CKivArchiveCore& ar) { return Serialize2(ar); }
};

TEST(CUsgTable, CapacityFromTheRoadWidth)
{
    struct Case {
        double road;
        float expected;
    };
    for (const Case c : {Case{6.0, 2.4f}, Case{12.0, 4.0f}, Case{0.0, 4.0f}, Case{11.99, 4.0f}, Case{-3.0, 4.0f},
                         Case{2.0, 0.8f}}) {
        SCOPED_TRACE(c.road);
        CUsgTable t;
        t.designatedCapacity = 4.0f;
        t.roadWidthFactor = 0.4f;
        t.calc_usage_capacity(c.road);
        EXPECT_EQ(t.capacity, c.expected);
    }
}

TEST(CUsgTable, MissingValues)
{
    CUsgTable none;
    EXPECT_EQ(none.check_usage_data(4.0), 3);
    EXPECT_EQ(none.capacity, 0.0f);

    CUsgTable filled;
    filled.coverage = 0.6f;
    filled.designatedCapacity = 2.0f;
    filled.roadWidthFactor = 0.4f;
    EXPECT_EQ(filled.check_usage_data(4.0), 0);
    EXPECT_EQ(filled.capacity, 1.6f);

    CUsgTable noCoverage = filled;
    noCoverage.coverage = 0.0f;
    noCoverage.capacity = 3.0f;
    EXPECT_EQ(noCoverage.check_usage_data(4.0), 1);
    EXPECT_EQ(noCoverage.capacity, 3.0f);
}

TEST(CUsgTable, UsageCodesAndTheirAnswers)
{
    struct Case {
        int code;
        int usage;
        double absHeight;
        double north;
        double alternativeRoad;
        int mode56;
    };
    const std::vector<Case> current = {
        {0, 5, 10.0, 5.0, 0.0, 0},  {1, 6, 12.0, 5.0, 0.0, 0},  {2, 5, 10.0, 5.0, 0.0, 0},
        {3, 6, 12.0, 5.0, 0.0, 0},  {4, 4, 0.0, 10.0, 1.5, 1},  {5, 4, 0.0, 10.0, 1.5, 1},
        {6, 3, 0.0, 0.0, 1.5, 1},   {7, 3, 0.0, 0.0, 1.5, 1},   {8, 3, 0.0, 0.0, 1.5, 1},
        {9, 2, 0.0, 0.0, 0.0, 0},   {10, 2, 0.0, 0.0, 0.0, 0},  {11, 1, 0.0, 0.0, 0.0, 0},
        {12, 1, 0.0, 0.0, 0.0, 0},  {13, 1, 0.0, 0.0, 0.0, 0},  {14, 0, 0.0, 0.0, 0.0, 0},
        {15, 5, 10.0, 5.0, 0.0, 0}, {16, 6, 12.0, 5.0, 0.0, 0}, {20, 20, 0.0, 0.0, 0.0, 0},
        {-2, -2, 0.0, 0.0, 0.0, 0},
    };
    for (const Case& c : current) {
        SCOPED_TRACE(c.code);
        CUsgTable t = Table(c.code);
        t.roadSlope = 1.25f;
        t.rinchiSlope = 2.5f;
        t.rinchiHeight = 31.0f;
        EXPECT_EQ(t.GetUsageCode(), c.usage);
        EXPECT_EQ(t.GetAbsHeight(), c.absHeight);
        EXPECT_EQ(t.GetNorthHeight(), c.north);
        EXPECT_EQ(t.GetRoadSlope2(), c.alternativeRoad);
        EXPECT_EQ(t.GetRoadSlope(0), 1.25);
        EXPECT_EQ(t.GetRoadSlope1(), 1.25);
        EXPECT_EQ(t.Get56_4Mode(), c.mode56);
        const bool known = c.code >= 0 && c.code <= 16;
        EXPECT_EQ(t.GetRinchiSlope(), known ? 2.5 : 0.0);
        EXPECT_EQ(t.GetRinchiHeight(), known ? 31.0 : 0.0);
    }

    // The old classification: its own grouping, and every table answer 0.
    const std::vector<std::pair<int, int>> old = {{0, 5}, {1, 6}, {2, 4}, {3, 3}, {4, 2},
                                                  {5, 2}, {6, 1}, {8, 1}, {9, 0}, {30, 0}};
    for (const auto& [code, usage] : old) {
        SCOPED_TRACE(code);
        CUsgTable t = Table(code, 0);
        t.rinchiSlope = 2.5f;
        EXPECT_EQ(t.GetUsageCode(), usage);
        EXPECT_EQ(t.GetNorthHeight(), 0.0);
        EXPECT_EQ(t.GetRoadSlope2(), 0.0);
        EXPECT_EQ(t.GetRinchiSlope(), 0.0);
        EXPECT_EQ(t.Get56_4Mode(), 0);
    }
    EXPECT_EQ(Table(1, 0).GetAbsHeight(), 12.0);
}

TEST(CUsgTable, NamesFromTheDefaultTable)
{
    CUsgDefaultTable defaults;
    defaults.items[1].resize(15);
    defaults.items[1][9].name = "商業地域";
    defaults.items[1][9].adxCode = 90;
    defaults.items[0].resize(2);
    defaults.items[0][1].name = "旧住居";
    EXPECT_EQ(Table(9).GetUsgName(defaults), "商業地域");
    EXPECT_EQ(Table(9).GetAdxCode(defaults), 90);
    EXPECT_EQ(Table(1, 0).GetUsgName(defaults), "旧住居");
    EXPECT_EQ(Table(15).GetUsgName(defaults), "");
    EXPECT_EQ(Table(-1).GetAdxCode(defaults), 0);
}

TEST(CUsgTable, ComparisonsAndTextLines)
{
    CUsgTable a = Table(9);
    a.designatedCapacity = 4.0f;
    a.useParam1 = 3;
    CUsgTable b = a;
    b.coverage = 2e-5f;
    EXPECT_TRUE(a == b);
    b.coverage = 3e-5f;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b.coverage = 0.001f;
    EXPECT_FALSE(a.IsNearlyEqual(b));
    b = a;
    b.useParam2 = 1;
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a.IsNearlyEqual(b));

    b = a;
    b.zoneCode = 10;
    b.capacity = 1.5f;
    b.useParam1 = 4;
    std::vector<std::string> lines;
    a.CompareData("用途地域, 0", b, lines);
    EXPECT_EQ(lines, std::vector<std::string>({"用途地域, 0, 高さ, 9, 10", "用途地域, 0, 高さ, 0.000000, 1.500000",
                                               "用途地域, 0, 高さ, 3, 4"}));
}

TEST(CUsgTable, ArchiveForm)
{
    CUsgTable t = Table(9);
    t.designatedCapacity = 4.0f;
    t.capacity = 2.4f;
    t.coverage = 0.8f;
    t.useParam1 = 7;
    t.useParam2 = 0xfffe;
    t.roadWidthFactor = 0.6f;
    t.roadSlope = 1.5f;
    t.rinchiSlope = 2.5f;
    t.rinchiHeight = 31.0f;
    const Bytes expected = FixtureBytes()
                               .Str("CUsgTable")
                               .U8(9).U8(1)
                               .F32(4.0f).F32(2.4f).F32(0.8f)
                               .I16(7).I16(-2)
                               .F32(0.6f).F32(1.5f).F32(2.5f).F32(31.0f)
                               .Bytes();
    MemoryKivArchive out(2);
    ASSERT_TRUE(t.Serialize(out));
    EXPECT_EQ(out.Bytes(), expected);
    MemoryKivArchive in(2, expected);
    CUsgTable read;
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read, t);
    EXPECT_EQ(read.useParam2, 0xfffe);

    // A negative code survives the byte.
    CUsgTable negative = Table(-3);
    MemoryKivArchive w(1);
    ASSERT_TRUE(negative.Serialize(w));
    MemoryKivArchive r = w.Reader();
    CUsgTable back;
    ASSERT_TRUE(back.Serialize(r));
    EXPECT_EQ(back.zoneCode, -3);
}

TEST(CAreaUsgArray, ArchiveFormsAndDamagedRecords)
{
    CAreaUsgArray zones;
    zones.push_back(Zone({Pt(0, 0), Pt(2, 0), Pt(0, 1)}, 9));
    const Bytes table = FixtureBytes()
                            .Str("CUsgTable")
                            .U8(9).U8(1)
                            .F32(0).F32(0).F32(0).I16(0).I16(0).F32(0).F32(0).F32(0).F32(0)
                            .Bytes();
    const Bytes expected = FixtureBytes()
                               .Str("CAreaUsgArray")
                               .I32(1)
                               .Str("CAreaUsg")
                               .I32(3)
                               .Append(Coord2DForm(0, 0))
                               .Append(Coord2DForm(2, 0))
                               .Append(Coord2DForm(0, 1))
                               .F64(1).F64(0).F64(2).F64(0).F64(1)
                               .Append(table)
                               .Bytes();
    MemoryKivArchive out(2);
    ASSERT_TRUE(CAreaUsgArray::Serialize(out, 0, &zones, nullptr));
    EXPECT_EQ(out.Bytes(), expected);

    MemoryKivArchive in(2, expected);
    CAreaUsgArray read;
    ASSERT_TRUE(read.Serialize2(in));
    EXPECT_EQ(read, zones);

    CAreaUsgArray before;
    before.push_back(Zone({Pt(5, 5), Pt(6, 5), Pt(5, 6)}, 3));
    kiv_record::ExpectArchiveRefused(2, expected, StoredZones(before),
                                     {FixtureBytes().Str("CAreaUsgArray").I32(-1).Bytes(),
                                      FixtureBytes().Str("CAreaUsgArray").I32(50).Str("CAreaUsg").I32(0).Bytes(),
                                      FixtureBytes().Str("CAreaUsgArray").I32(1).Str("CAreaUsg").I32(1 << 30).Bytes()});

    CUsgLineArray lines;
    CDivLine line;
    line.points = {Pt(1, 2)};
    lines.push_back(line);
    MemoryKivArchive lineOut(2);
    ASSERT_TRUE(CUsgLineArray::Serialize(lineOut, 0, &lines, nullptr));
    EXPECT_EQ(lineOut.Bytes(), FixtureBytes()
                                   .Str("CUsgLineArray")
                                   .Str("CDivLineArray")
                                   .I32(1)
                                   .Str("CDivLine")
                                   .I32(1)
                                   .Append(Coord2DForm(1, 2))
                                   .Bytes());
    MemoryKivArchive lineIn = lineOut.Reader();
    CUsgLineArray linesRead;
    ASSERT_TRUE(linesRead.Serialize2(lineIn));
    EXPECT_TRUE(linesRead == lines);
}

TEST(CAreaUsgArray, ApplicationDistanceOfTheRoadSlantLine)
{
    CAreaUsgArray zones;
    zones.push_back(Zone({}, 9));  // usage code 2
    zones.push_back(Zone({}, 14)); // usage code 0
    zones.push_back(Zone({}, 6));  // usage code 3
    struct Case {
        int index;
        double ratio;
        double expected;
    };
    for (const Case c : {Case{0, 4.000005, 20}, Case{0, 4.1, 25}, Case{0, 6.0, 25}, Case{0, 8.0, 30},
                         Case{0, 10.0, 35}, Case{0, 11.0, 40}, Case{0, 12.0, 45}, Case{0, 12.1, 50},
                         Case{1, 2.0, 20}, Case{1, 3.0, 25}, Case{1, 5.0, 30}, Case{2, 2.0, 20}, Case{2, 3.00001, 25},
                         Case{2, 4.0, 30}, Case{2, 5.0, 35}}) {
        SCOPED_TRACE(std::to_string(c.index) + " at " + std::to_string(c.ratio));
        EXPECT_EQ(zones.get_darealen(c.index, c.ratio), c.expected);
    }
}

TEST(CAreaUsgArray, WeightedAreasAndClassification)
{
    CAreaUsgArray zones;
    EXPECT_FALSE(zones.IsOldUsg());
    zones.push_back(Zone({Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10)}, 9));
    zones.push_back(Zone({Pt(10, 0), Pt(15, 0), Pt(15, 10), Pt(10, 10)}, 6));
    zones[0].table.capacity = 4.0f;
    zones[0].table.coverage = 0.8f;
    zones[1].table.capacity = 2.0f;
    zones[1].table.coverage = 0.6f;
    EXPECT_DOUBLE_EQ(zones.CalKenpeiArea(), 100 * 4.0 + 50 * 2.0);
    EXPECT_DOUBLE_EQ(zones.CalKentikuArea(), 100 * static_cast<double>(0.8f) + 50 * static_cast<double>(0.6f));
    EXPECT_FALSE(zones.IsOldUsg());
    zones[1].table.isNewUsg = 0;
    EXPECT_TRUE(zones.IsOldUsg());
}

TEST(CAreaUsgArray, TextLines)
{
    CAreaUsgArray a;
    a.push_back(Zone({Pt(0, 0), Pt(1, 0), Pt(0, 1)}, 9));
    CAreaUsgArray b = a;
    b[0].table.zoneCode = 10;
    b[0][1].x = 2;
    b.push_back(a[0]);
    std::vector<std::string> lines;
    a.CompareData(b, lines);
    EXPECT_EQ(lines, std::vector<std::string>({"用途地域, 辺数, 1, 2", "用途地域, 0, 2, 1.000000, 2.000000",
                                               "用途地域, 0, 高さ, 9, 10"}));
}

} // namespace
