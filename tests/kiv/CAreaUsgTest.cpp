/*
 * Checks the use zones: polygons with a table of ratios, slopes and a zone code whose meaning
 * depends on the classification flag. The table tests come first, for the capacity limited by the
 * road, missing values and the answers derived from the usage code. The list tests build on them:
 * they weight the zone values by area into the site's ratios, find the zone that holds a point,
 * and convert the list to and from the archive form and the old form of six flat arrays. The last
 * test splits a site into use and shadow zones and puts the same points to both lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CAreaRgl.h"
#include "CAreaUsg.h"
#include "CKivHSite.h"
#include "FixtureBytes.h"
#include "FuzzSeeds.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "MemoryKivArchive.h"
#include "OldRecordForm.h"
#include "SiteSamples.h"
#include "Truncations.h"
#include "ZoneLineForms.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Pt = CKivCoord2D;

// The code is kept in a signed byte, so negative codes are possible and are tested too. The flag
// isNew chooses between the current and the old classification.
CUsgTable Table(int code, int isNew = 1)
{
    CUsgTable t;
    t.zoneCode = static_cast<signed char>(code);
    t.isNewUsg = static_cast<signed char>(isNew);
    return t;
}

CAreaUsg Zone(std::initializer_list<Pt> points, int code)
{
    CAreaUsg zone = MeasuredArea<CAreaUsg>(points);
    zone.table = Table(code);
    return zone;
}

// A zone list read and written by its own record, for the shared record checks.
struct StoredZones : CAreaUsgArray {
    explicit StoredZones(const CAreaUsgArray& zones) : CAreaUsgArray(zones) {}
    // Forwards to the record that Serialize2 reads and writes. Being a new Serialize, it hides the
    // four-argument one of the base class.
    bool Serialize(CKivArchiveCore& ar) { return Serialize2(ar); }
};

TEST(CUsgTable, CapacityFromTheRoadWidth)
{
    struct Case {
        double road;
        float expected;
    };
    // The smaller of the designated capacity and road width times factor is taken: 6 * 0.4 gives
    // 2.4, while 11.99 * 0.4 is above 4 and gives 4. A road width of 0 or less means there is no
    // road limit, so the designated value stands.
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
    // The result adds 1 for a missing coverage and 2 for a missing designated capacity, so an
    // empty table gives 3.
    EXPECT_EQ(none.check_usage_data(4.0), 3);
    EXPECT_EQ(none.capacity, 0.0f);

    CUsgTable filled;
    filled.coverage = 0.6f;
    filled.designatedCapacity = 2.0f;
    filled.roadWidthFactor = 0.4f;
    EXPECT_EQ(filled.check_usage_data(4.0), 0);
    // The check also fills in a capacity that is still 0: the road of 4 times 0.4 gives 1.6, below
    // the designated 2.
    EXPECT_EQ(filled.capacity, 1.6f);

    CUsgTable noCoverage = filled;
    noCoverage.coverage = 0.0f;
    // A capacity that is already set is kept, so the 3.0 is not replaced by the computed 1.6.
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
    // Several zone codes share one usage code: 0, 2 and 15 give 5, and 9 and 10 give 2. A code
    // outside 0 to 16 is returned unchanged as its own usage code.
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
        // The stored road slope is returned for all codes, including unknown ones, unlike the
        // rinchi values below, which are 0 outside 0 to 16.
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
    // GetAbsHeight goes by the usage code, so it answers for the old classification too: old code
    // 1 is usage 6, which gives 12.
    EXPECT_EQ(Table(1, 0).GetAbsHeight(), 12.0);
}

TEST(CUsgTable, NamesFromTheDefaultTable)
{
    CUsgDefaultTable defaults;
    // The first index is the classification flag and the second the zone code. With 15 entries the
    // last valid code is 14.
    defaults.items[1].resize(15);
    defaults.items[1][9].name = "商業地域";
    defaults.items[1][9].adxCode = 90;
    defaults.items[0].resize(2);
    defaults.items[0][1].name = "旧住居";
    EXPECT_EQ(Table(9).GetUsgName(defaults), "商業地域");
    EXPECT_EQ(Table(9).GetAdxCode(defaults), 90);
    EXPECT_EQ(Table(1, 0).GetUsgName(defaults), "旧住居");
    // A code beyond the entries gives an empty name, and a negative one gives 0, with no access
    // outside the vector.
    EXPECT_EQ(Table(15).GetUsgName(defaults), "");
    EXPECT_EQ(Table(-1).GetAdxCode(defaults), 0);
}

TEST(CUsgTable, ComparisonsAndTextLines)
{
    CUsgTable a = Table(9);
    a.designatedCapacity = 4.0f;
    a.useParam1 = 3;
    CUsgTable b = a;
    // Equality lets 0.00002 pass but not 0.00003, and IsNearlyEqual is wider. The whole-number
    // parameters must match exactly in both, as useParam2 shows below.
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
    // The lines come in the order code, capacity, parameter. Whole numbers are printed as they are
    // and floats with six decimals; the prefix is passed in by the caller.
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
    // The largest values of 16 bits show whether the sign is kept out: the bytes are those of -2,
    // but the value must read back as 65534.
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
    // The table follows the corners and extents here, whereas a shadow zone stores its table
    // first. Both use the same form for the corners.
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
    // The list that is read into already holds a zone. The damaged forms have a negative zone
    // count, 50 zones with data for just the start of one, and a point count of 2 to the power 30
    // without points, which must not lead to such an allocation.
    kiv_record::ExpectArchiveRefused(2, expected, StoredZones(before),
                                     {FixtureBytes().Str("CAreaUsgArray").I32(-1).Bytes(),
                                      FixtureBytes().Str("CAreaUsgArray").I32(50).Str("CAreaUsg").I32(0).Bytes(),
                                      FixtureBytes().Str("CAreaUsgArray").I32(1).Str("CAreaUsg").I32(1 << 30).Bytes()});

    ExpectNamedLineListForm<CUsgLineArray>("CUsgLineArray");
}

TEST(CAreaUsgArray, ApplicationDistanceOfTheRoadSlantLine)
{
    CAreaUsgArray zones;
    // The distance depends on the zone's usage code and the ratio alone, so the zones need no
    // corners.
    zones.push_back(Zone({}, 9));  // usage code 2
    zones.push_back(Zone({}, 14)); // usage code 0
    zones.push_back(Zone({}, 6));  // usage code 3
    struct Case {
        int index;
        double ratio;
        double expected;
    };
    // The distance goes up by 5 at each limit of the ratio, and the limits depend on the usage
    // code: a ratio of 5 gives 30 for usage 0 and 35 for usage 3. A ratio just past a limit still
    // counts as on it, so 4.000005 gives 20 while 4.1 gives 25.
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
    // Each zone's area is multiplied by its capacity and the products are added: 400 + 100 = 500.
    // The coverage works the same way, with 80 + 30 = 110.
    EXPECT_DOUBLE_EQ(zones.CalKenpeiArea(), 100 * 4.0 + 50 * 2.0);
    // The ratios are floats, so the expected sum has to widen the same floats; the double 0.8
    // would differ from the eighth digit on.
    EXPECT_DOUBLE_EQ(zones.CalKentikuArea(), 100 * static_cast<double>(0.8f) + 50 * static_cast<double>(0.6f));
    EXPECT_FALSE(zones.IsOldUsg());
    zones[1].table.isNewUsg = 0;
    // One zone of the old classification is enough to make the whole list count as old, while an
    // empty list does not.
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
    // The zone count comes first, then for each common zone its corners and after them its table.
    a.CompareData(b, lines);
    EXPECT_EQ(lines, std::vector<std::string>({"用途地域, 辺数, 1, 2", "用途地域, 0, 2, 1.000000, 2.000000",
                                               "用途地域, 0, 高さ, 9, 10"}));
}

} // namespace

namespace {

CKivHSite Site(std::initializer_list<Pt> points)
{
    return MeasuredSite(points);
}

const std::initializer_list<Pt> kWest = {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10)};
// Half the area of kWest, 50 against 100, so a weighted mean cannot be mistaken for a plain one.
const std::initializer_list<Pt> kEast = {Pt(10, 0), Pt(15, 0), Pt(15, 10), Pt(10, 10)};

CAreaUsgArray Zones(std::initializer_list<CAreaUsg> zones)
{
    CAreaUsgArray list;
    list.assign(zones);
    return list;
}

TEST(CAreaUsgArray, DefaultZoneOverTheSite)
{
    CKivHSite site = Site({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(0, 10)});
    site.floorAreaRatio = 2.0f;
    site.coverageRatio = 0.6f;
    CUsgDefaultTable defaults;
    // The default zone has code 14 in the current classification, so 15 entries are the fewest
    // that contain it.
    defaults.items[1].resize(15);
    CUsgDefaultItem& unzoned = defaults.items[1][14];
    unzoned.value = 5;
    unzoned.roadWidthFactor = 0.4;
    unzoned.roadSlope = 1.25;
    unzoned.rinchiSlope = 2.5;
    unzoned.rinchiHeight = 20.0;

    CAreaUsgArray zones = Zones({Zone(kWest, 9)});
    // The site gives the corners, area, extents and ratios, and entry 14 gives the parameter, road
    // factor and slopes. The list's former zone is dropped.
    ASSERT_TRUE(zones.default_usage_data(site, defaults));
    ASSERT_EQ(zones.size(), 1u);
    const CAreaUsg& zone = zones[0];
    EXPECT_EQ(std::vector<Pt>(zone.begin(), zone.end()),
              std::vector<Pt>({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(0, 10)}));
    EXPECT_EQ(zone.area, 200.0);
    EXPECT_EQ(zone.maxX, 20.0);
    EXPECT_EQ(zone.table.zoneCode, 14);
    // The site's floor area ratio serves both as the capacity and as the designated capacity, with
    // no limit by road width applied yet.
    EXPECT_EQ(zone.table.capacity, 2.0f);
    EXPECT_EQ(zone.table.designatedCapacity, 2.0f);
    EXPECT_EQ(zone.table.coverage, 0.6f);
    EXPECT_EQ(zone.table.useParam1, 5);
    // The defaults are doubles and the table holds floats, so the value to expect is 0.4 rounded
    // to a float.
    EXPECT_EQ(zone.table.roadWidthFactor, 0.4f);
    EXPECT_EQ(zone.table.rinchiHeight, 20.0f);

    // A site without points gives no zone: the call fails and leaves the list empty.
    EXPECT_FALSE(zones.default_usage_data(CKivHSite(), defaults));
    EXPECT_TRUE(zones.empty());
}

TEST(CAreaUsgArray, SiteRatiosFromTheZones)
{
    CKivHSite site = Site({Pt(0, 0), Pt(15, 0), Pt(15, 10), Pt(0, 10)});
    CAreaUsgArray zones = Zones({Zone(kWest, 9), Zone(kEast, 6)});
    zones[0].table.designatedCapacity = 4.0f;
    zones[0].table.roadWidthFactor = 0.6f;
    zones[0].table.coverage = 0.8f;
    zones[1].table.designatedCapacity = 2.0f;
    zones[1].table.roadWidthFactor = 0.4f;
    zones[1].table.coverage = 0.6f;
    site.floorAreaRoadWidth = 6.0f;
    // Must come before CalcSitedata, which averages the capacities set here. The road gives 6 *
    // 0.6 = 3.6 in the west, below 4, and 6 * 0.4 = 2.4 in the east, where the designated 2 is
    // smaller.
    zones.UsageCapacity(site);
    // The product in double, stored as a float.
    const float limited = static_cast<float>(static_cast<double>(0.6f) * 6.0);
    EXPECT_EQ(zones[0].table.capacity, limited);
    EXPECT_EQ(zones[1].table.capacity, 2.0f);
    zones.CalcSitedata(site);
    // The mean weighted by area: (100 * 3.6 + 50 * 2) / 150 is about 3.07 for the capacity, and
    // (80 + 30) / 150 about 0.73 for the coverage.
    EXPECT_EQ(site.floorAreaRatio, static_cast<float>((100.0 * limited + 50.0 * 2.0f) / 150.0));
    EXPECT_EQ(site.coverageRatio, static_cast<float>((100.0 * 0.8f + 50.0 * 0.6f) / 150.0));

    // Without any zone area the ratios stay.
    CAreaUsgArray flat = Zones({Zone({}, 9)});
    flat.CalcSitedata(site);
    EXPECT_EQ(site.coverageRatio, static_cast<float>((100.0 * 0.8f + 50.0 * 0.6f) / 150.0));

    // The site's area as the zones' sum.
    site.area = 1.0;
    zones.Separate_site_data(site);
    EXPECT_EQ(site.area, 150.0);

    // Clockwise zones and site turned counter-clockwise with their areas; the site has no road width, so the
    // designated ratios count.
    CKivHSite clockwise{std::vector<Pt>{Pt(0, 0), Pt(0, 10), Pt(15, 10), Pt(15, 0)}};
    CAreaUsgArray turned = zones;
    std::reverse(turned[0].begin(), turned[0].end());
    // The area is cleared as well, so the 100 below shows that it is measured again and not merely
    // kept.
    turned[0].area = 0.0;
    turned.ResetSitearea(clockwise);
    EXPECT_EQ(turned[0].area, 100.0);
    EXPECT_EQ(std::vector<Pt>(turned[0].begin(), turned[0].end()), std::vector<Pt>(kWest));
    EXPECT_EQ(clockwise.area, 150.0);
    // Reversing the order brings the last corner, (15, 0), to the front. The west zone was
    // reversed once by the test, so turning it gives back the order of kWest.
    EXPECT_EQ(clockwise[0], Pt(15, 0));
    EXPECT_EQ(turned[0].table.capacity, 4.0f);
    EXPECT_EQ(clockwise.floorAreaRatio, static_cast<float>((100.0 * 4.0 + 50.0 * 2.0) / 150.0));
    CKivHSite empty;
    // For a site without points the whole call does nothing: the false area of 3 would otherwise
    // be measured again as 100.
    turned[0].area = 3.0;
    turned.ResetSitearea(empty);
    EXPECT_EQ(turned[0].area, 3.0);
}

TEST(CAreaUsgArray, MissingValuesOfOneZoneOrAll)
{
    CKivHSite site;
    site.floorAreaRoadWidth = 4.0f;
    CAreaUsgArray zones = Zones({Zone(kWest, 9), Zone(kEast, 6)});
    zones[0].table.coverage = 0.6f;
    zones[0].table.designatedCapacity = 2.0f;
    zones[0].table.roadWidthFactor = 0.4f;
    zones[1].table.designatedCapacity = 2.0f;
    zones[1].table.roadWidthFactor = 0.6f;
    // An index checks just that zone. The road of 4 * 0.4 gives 1.6 and nothing is missing.
    EXPECT_EQ(zones.CheckUsageData(site, 0), 0);
    EXPECT_EQ(zones[0].table.capacity, 1.6f);
    EXPECT_EQ(zones.CheckUsageData(site, 1), 1);
    // Cleared so that the next call has to compute it again: 4 * 0.6 = 2.4 is above the designated
    // 2, so 2 is stored although the coverage is missing.
    zones[1].table.capacity = 0.0f;
    EXPECT_EQ(zones.CheckUsageData(site, -1), 1);
    EXPECT_EQ(zones[1].table.capacity, 2.0f);
    zones[0].table.designatedCapacity = 0.0f;
    // An index outside the list means all zones, as -1 does, and their results are combined: the
    // west lacks its designated capacity, 2, and the east its coverage, 1, which makes 3.
    EXPECT_EQ(zones.CheckUsageData(site, 7), 3);
    EXPECT_EQ(CAreaUsgArray().CheckUsageData(site, -1), 0);
}

TEST(CAreaUsgArray, ZoneHoldingAPoint)
{
    const CKivHSite site = Site({Pt(0, 0), Pt(15, 0), Pt(15, 10), Pt(0, 10)});
    int usage = -1;
    // Without zones the site decides: 0 inside it or on its edge, -1 outside, and the usage code
    // is given as 0.
    EXPECT_EQ(CAreaUsgArray().check_usage(site, Pt(5, 5), &usage), 0);
    EXPECT_EQ(usage, 0);
    EXPECT_EQ(CAreaUsgArray().check_usage(site, Pt(15, 5), &usage), 0);
    EXPECT_EQ(CAreaUsgArray().check_usage(site, Pt(20, 5), &usage), -1);
    // A single zone applies everywhere, so even a point far outside gets index 0 and usage code 2.
    EXPECT_EQ(Zones({Zone(kWest, 9)}).check_usage(site, Pt(500, 5), &usage), 0);
    EXPECT_EQ(usage, 2);

    struct Case {
        const char* what;
        CAreaUsgArray zones;
        Pt p;
        int expected;
        int usage;
    };
    // A zone holding the point strictly inside is taken. On a shared edge the higher usage code
    // wins, not the higher zone code: codes 9 and 6 have usages 2 and 3, so the zone with 6 is
    // returned. With equal usages the earlier zone stays. A negative usage code still selects a
    // zone but is reported as 0.
    const std::vector<Case> cases = {
        {"strictly inside", Zones({Zone(kWest, 9), Zone(kEast, 6)}), Pt(12, 5), 1, 3},
        {"shared edge: the higher usage code", Zones({Zone(kWest, 9), Zone(kEast, 6)}), Pt(10, 5), 1, 3},
        {"shared edge: the higher code first", Zones({Zone(kWest, 6), Zone(kEast, 9)}), Pt(10, 5), 0, 3},
        {"shared edge, equal codes: the first", Zones({Zone(kWest, 7), Zone(kEast, 6)}), Pt(10, 5), 0, 3},
        {"in no zone", Zones({Zone(kWest, 9), Zone(kEast, 6)}), Pt(30, 5), -1, 0},
        {"a negative code reports 0", Zones({Zone(kWest, -2), Zone(kEast, -3)}), Pt(10, 5), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A value no case expects, so a call that leaves the output unwritten is noticed.
        usage = -9;
        EXPECT_EQ(c.zones.check_usage(site, c.p, &usage), c.expected);
        EXPECT_EQ(usage, c.usage);
        EXPECT_EQ(c.zones.check_usage(site, c.p, nullptr), c.expected);
    }
}

TEST(CAreaUsgArray, SetbacksOfASiteEdgeInAZone)
{
    CKivSiteTable edge;
    // Two different setbacks, so the result shows which was used: usage code 2 takes the second
    // and usage code 3 the first.
    edge.sphere.effectiveSetback1 = 1.0;
    edge.sphere.effectiveSetback2 = 2.0;
    const CAreaUsg commercial = Zone({}, 9); // usage code 2
    const CAreaUsg industrial = Zone({}, 6); // usage code 3
    EXPECT_EQ(edge.GetBldDistance(commercial), 2.0);
    EXPECT_EQ(edge.GetBldDistance(industrial), 1.0);
    edge.relaxWidth1 = 4.0f;
    // The relaxation width is added to the setback: 4 + 1 = 5.
    EXPECT_EQ(edge.GetRinchiAdoptiveDistance(industrial), 5.0);
    edge.sphere.effectiveSetback1 = 0.0;
    edge.sphere.effectiveSetback2 = 0.0;
    EXPECT_EQ(edge.GetRinchiAdoptiveDistance(commercial), 2.0);
    // So small a setback counts as none. The comparison is exact, so adding it in would show as a
    // result other than 2.0.
    edge.sphere.effectiveSetback2 = 2e-5;
    EXPECT_EQ(edge.GetRinchiAdoptiveDistance(commercial), 2.0);
}

TEST(CUsgTable, NorthSlopeDependsOnTheShadowRegulation)
{
    CAreaRglArray regulated;
    regulated.emplace_back();
    // The other values stay at their defaults; a plane below 300 is enough for the zone to count
    // as regulated.
    regulated[0].table.height = 4.0;
    const CAreaRglArray unregulated;
    // A shadow regulation switches the north slope off for code 4, whereas codes 0 and 16 keep
    // their 1.25 with it. Code 9 and the old classification have no north slope in either case.
    EXPECT_EQ(Table(4).GetNorthSlope(regulated), 0.0);
    EXPECT_EQ(Table(4).GetNorthSlope(unregulated), 1.25);
    EXPECT_EQ(Table(5).GetNorthSlope(unregulated), 1.25);
    EXPECT_EQ(Table(0).GetNorthSlope(regulated), 1.25);
    EXPECT_EQ(Table(16).GetNorthSlope(regulated), 1.25);
    EXPECT_EQ(Table(9).GetNorthSlope(unregulated), 0.0);
    EXPECT_EQ(Table(1, 0).GetNorthSlope(unregulated), 0.0);
}

// The six arrays of the use zones' old flat form, released with the holder.
struct OldUsgArrays {
    SITEUSG* usages = nullptr;
    float* designated = nullptr;
    SITECELL* cells = nullptr;
    SITESAREATag* areas = nullptr;
    SITEPARM* params = nullptr;
    XY_FPAIR* points = nullptr;

    OldUsgArrays() = default;
    // Copying is ruled out because two holders of the same arrays would both delete them.
    OldUsgArrays(const OldUsgArrays&) = delete;
    OldUsgArrays& operator=(const OldUsgArrays&) = delete;
    ~OldUsgArrays() { Release(); }
    // Sets the pointers to null after deleting, so a second call, such as the one from the
    // destructor, does no harm.
    void Release()
    {
        delete[] usages;
        delete[] designated;
        delete[] cells;
        delete[] areas;
        delete[] params;
        delete[] points;
        usages = nullptr;
        designated = nullptr;
        cells = nullptr;
        areas = nullptr;
        params = nullptr;
        points = nullptr;
    }
    bool From(const CAreaUsgArray& zones)
    {
        // GetOldParam overwrites the pointers, so arrays from an earlier call have to be freed
        // first or they would leak.
        Release();
        return zones.GetOldParam(usages, designated, cells, areas, params, points);
    }
    bool AllNull() const
    {
        return !usages && !designated && !cells && !areas && !params && !points;
    }
    // The point count is passed on its own because the array carries no size; the ranges in the
    // area records are checked against it.
    bool Into(CAreaUsgArray& zones, int n, int pointCount) const
    {
        return zones.FromOldParam(n, usages, designated, cells, areas, params, points, pointCount);
    }
};

TEST(CAreaUsgArray, OldFlatForm)
{
    CAreaUsgArray zones = Zones({Zone(kWest, 9), Zone({Pt(10, 0), Pt(15, 0), Pt(15, 10)}, 3)});
    zones[0].table.designatedCapacity = 4.0f;
    zones[0].table.capacity = 3.6f;
    zones[0].table.coverage = 0.8f;
    zones[0].table.useParam1 = 7;
    zones[0].table.roadWidthFactor = 0.6f;
    zones[1].table.isNewUsg = 0;
    zones[1].table.rinchiHeight = 31.0f;
    // The low byte is the zone code and the high byte the classification flag: 9 with flag 1 gives
    // 0x0109, and 3 with flag 0 gives 0x0003.
    EXPECT_EQ(zones[0].GetOldUsg(), 0x0109);
    EXPECT_EQ(zones[1].GetOldUsg(), 0x0003);

    OldUsgArrays old;
    ASSERT_TRUE(old.From(zones));
    // Three record arrays are copied one behind the other: 2 * 2 = 4 bytes of codes, 2 * 12 = 24
    // of cells and 2 * 20 = 40 of parameters, hence the offsets 4 and 28.
    Bytes raw(2 * sizeof(SITEUSG) + 2 * sizeof(SITECELL) + 2 * sizeof(SITEPARM));
    std::memcpy(raw.data(), old.usages, 4);
    std::memcpy(raw.data() + 4, old.cells, 24);
    std::memcpy(raw.data() + 28, old.params, 40);
    // A cell holds capacity, coverage and area. The triangle's area is 5 * 10 / 2 = 25. The
    // designated capacity is not in it, as it has an array of its own.
    EXPECT_EQ(raw, FixtureBytes()
                       .U8(9).U8(1).U8(3).U8(0)
                       .F32(3.6f).F32(0.8f).F32(100.0f).F32(0).F32(0).F32(25.0f)
                       .I16(7).I16(0).F32(0.6f).F32(0).F32(0).F32(0)
                       .I16(0).I16(0).F32(0).F32(0).F32(0).F32(31.0f)
                       .Bytes());
    EXPECT_EQ(old.designated[0], 4.0f);
    // The points of all zones share one array. The west zone fills indexes 0 to 3, so the triangle
    // starts at 4 and its last corner is point 6.
    EXPECT_EQ(old.areas[1].first, 4);
    EXPECT_EQ(old.areas[1].count, 3);
    EXPECT_EQ(old.points[6].x, 15.0f);

    CAreaUsgArray read;
    // The seed is built from the arrays before the changes below spoil their ranges.
    NoteFuzzSeed("old-usages", OldRecordForm()
                                   .Value(2)
                                   .Array(old.usages, 2)
                                   .Array(old.designated, 2)
                                   .Array(old.cells, 2)
                                   .Array(old.areas, 2)
                                   .Array(old.params, 2)
                                   .Array(old.points, 7)
                                   .Bytes());
    ASSERT_TRUE(old.Into(read, 2, 7));
    EXPECT_TRUE(read.IsNearlyEqual(zones));
    EXPECT_EQ(read[1].table.isNewUsg, 0);
    // This form carries the area in the cell, so it survives the round trip, unlike that of the
    // shadow zones.
    EXPECT_EQ(read[0].area, 100.0);

    // Points outside the array are refused; a zone without points may name any first index.
    const CAreaUsgArray kept = read;
    // Four points from index 4 would need 8 points where 7 exist.
    old.areas[1].count = 4;
    EXPECT_FALSE(old.Into(read, 2, 7));
    EXPECT_TRUE(read == kept);
    old.areas[1].count = 0;
    old.areas[1].first = -5;
    ASSERT_TRUE(old.Into(read, 2, 7));
    EXPECT_TRUE(read[1].empty());
    read = kept;
    // With zones to read, a null array is refused and the list stays as it was. With a count of 0
    // or less the arrays are not needed, and the list becomes empty.
    EXPECT_FALSE(read.FromOldParam(2, old.usages, nullptr, old.cells, old.areas, old.params, old.points, 7));
    EXPECT_TRUE(read == kept);
    EXPECT_TRUE(read.FromOldParam(-1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_TRUE(read.empty());

    // An empty list gives arrays of no records; zones past 32767 points are refused, not cut.
    ASSERT_TRUE(old.From(CAreaUsgArray()));
    EXPECT_FALSE(old.AllNull());
    CAreaUsgArray huge = Zones({Zone({}, 9), Zone({}, 9), Zone(kWest, 9)});
    // The third zone would start at 30000 + 2768 = 32768, one more than a signed 16-bit index can
    // hold. With 2767 it starts at exactly 32767 and is accepted, although its own points lie
    // beyond that.
    huge[0].resize(30000);
    huge[1].resize(2768);
    EXPECT_FALSE(old.From(huge));
    EXPECT_TRUE(old.AllNull());
    huge[1].resize(2767);
    ASSERT_TRUE(old.From(huge));
    EXPECT_EQ(old.areas[2].first, 32767);
}

} // namespace

namespace {

// A site split by a dividing line into two zones of each kind: the zones are the site's parts on either side
// of the line, and points on the line are found on the boundary lists.
TEST(ZonesSplitByADividingLine, UseAndShadowZonesAnswerForPointsOnEitherSideAndOnTheLine)
{
    const CKivHSite site = MeasuredSite({Pt(0, 0), Pt(30, 0), Pt(30, 20), Pt(0, 20)});
    CDivLine divider;
    // The line runs from (12, 0) to (18, 20) and so passes x = 15 at y = 10, which is the point
    // used for "on the line".
    divider.points = {Pt(12, 0), Pt(18, 20)};
    CUsgLineArray usageLines;
    ASSERT_TRUE(usageLines.AddDivLine(divider));
    CRglLineArray shadowLines;
    ASSERT_TRUE(shadowLines.AddDivLine(divider));

    const std::initializer_list<Pt> west = {Pt(0, 0), Pt(12, 0), Pt(18, 20), Pt(0, 20)};
    const std::initializer_list<Pt> east = {Pt(12, 0), Pt(30, 0), Pt(30, 20), Pt(18, 20)};
    // On the dividing line the higher usage code decides, so the west zone with 6 wins over the
    // east zone with 2.
    const CAreaUsgArray usage = Zones({Zone(west, 1), Zone(east, 9)}); // usage codes 6 and 2
    CAreaRglArray shadow;
    shadow.push_back(MeasuredArea<CAreaRgl>(west));
    shadow.push_back(MeasuredArea<CAreaRgl>(east));
    shadow[0].table.regTime1.field1 = 4;
    // SetValue brings the value in hours in line with the changed field; without it the value
    // would remain at the default of 24.
    shadow[0].table.regTime1.SetValue();
    shadow[0].table.height = 1.5;
    shadow[1].table.regTime1.field1 = 5;
    shadow[1].table.regTime1.SetValue();
    shadow[1].table.height = 4.0;

    struct Case {
        const char* what;
        Pt p;
        int usageZone;
        int usageCode;
        int shadowZone;
        int regulated;
    };
    const std::vector<Case> cases = {
        {"west of the line", Pt(5, 10), 0, 6, 0, 1},
        {"east of the line", Pt(25, 10), 1, 2, 1, 1},
        {"on the line", Pt(15, 10), 0, 6, 0, 1},
        {"outside the site", Pt(40, 10), -1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int code = -1;
        EXPECT_EQ(usage.check_usage(site, c.p, &code), c.usageZone);
        EXPECT_EQ(code, c.usageCode);
        int regulated = -1;
        EXPECT_EQ(shadow.check_regulate(site, c.p, &regulated), c.shadowZone);
        EXPECT_EQ(regulated, c.regulated);
        int line = -1;
        int point = -1;
        // The boundary search finds only the point on the line. The text is compared through
        // std::string, since comparing two char pointers would compare addresses.
        EXPECT_EQ(usageLines.Search(c.p, true, &line, &point), std::string(c.what) == "on the line");
    }

    // With the east zone's time the shorter, a point on the line belongs to it; the first zone holding the
    // point still gives the measuring height.
    shadow[1].table.regTime1.field1 = 3;
    shadow[1].table.regTime1.SetValue();
    int regulated = -1;
    EXPECT_EQ(shadow.check_regulate(site, Pt(15, 10), &regulated), 1);
    EXPECT_EQ(regulated, 1);
    // GetRegHeight2 does not weigh the times: it takes the west zone's 1.5, not the 4.0 of the
    // zone that governs.
    EXPECT_EQ(shadow.GetRegHeight2(Pt(15, 10)), 1.5);
}

} // namespace
