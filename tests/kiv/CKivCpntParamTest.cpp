/*
 * Tests a single measuring point and the list of them: defaults, comparison, renumbering, and the
 * byte forms they are stored in. Expected bytes are assembled by hand from a sample point, so a
 * change in field order or width shows up as a byte difference. The file record and the archive
 * form share one run of values, written by one helper. They differ in where the position stands
 * and how wide it is, and only the archive form also carries the wall distance and the sphere.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BlockTestSupport.h"
#include "CKivCpntParam.h"
#include "FixtureBytes.h"
#include "FuzzSeeds.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"
#include "OldRecordForm.h"

namespace {

using namespace block_test;

// The default coordinates are exact in a float, so the file record can bring back an equal point.
// The other fields differ from a new point's, except changeMarker, which is -1 in both, so a field
// that is skipped on reading is noticed.
CKivCpntTable Point(int number, double x = 1.5, double y = -2.25, double z = 3.0)
{
    CKivCpntTable p;
    p.position = CKivCoord3D(x, y, z);
    p.shadowTime = 7200000;
    p.auxValue = 4;
    p.number = static_cast<short>(number);
    p.blockNo = 2;
    p.wallNo = 3;
    p.secondTime = 100;
    p.firstTime = 200;
    p.changeMarker = -1;
    p.value1 = 0.5;
    p.value2 = -0.75;
    p.flags = 0x93;
    p.wallDistance = 0.02;
    return p;
}

// The values both stored forms hold in the same order, from the shadow time to the flags.
FixtureBytes& Values(FixtureBytes& b, const CKivCpntTable& p)
{
    // The second time comes before the first in the stored order. The numbers of point, block and
    // wall take 16 bits each, and the run adds up to 46 bytes.
    return b.I32(p.shadowTime)
        .I32(p.auxValue)
        .I16(p.number)
        .I16(p.blockNo)
        .I16(p.wallNo)
        .I32(p.secondTime)
        .I32(p.firstTime)
        .I32(p.changeMarker)
        .F64(p.value1)
        .F64(p.value2)
        .I32(p.flags);
}

// The file record puts the position first, as three floats: 12 bytes plus the 46 of the shared
// values make 58.
Bytes PointRecord(const CKivCpntTable& p)
{
    FixtureBytes b;
    b.F32(static_cast<float>(p.position.x)).F32(static_cast<float>(p.position.y)).F32(static_cast<float>(p.position.z));
    return Values(b, p).Bytes();
}

// The archive form keeps the position in full precision and puts it last. Only the number of the
// point's sphere is written here, so the result fits only points whose sphere is otherwise empty.
Bytes PointForm(const CKivCpntTable& p, int version)
{
    FixtureBytes b = NamedForm("CKivCpntTable", version);
    return Values(b, p)
        .F64(p.wallDistance)
        .Append(EmptySphereForm(version, p.sphere.number))
        .Append(Coord3DForm(p.position.x, p.position.y, p.position.z, version))
        .Bytes();
}

std::vector<int> Numbers(const CKivCpntParam& points)
{
    std::vector<int> numbers;
    for (const CKivCpntTable& p : points) numbers.push_back(p.number);
    return numbers;
}

TEST(CKivCpntTable, Defaults)
{
    const CKivCpntTable p;
    EXPECT_EQ(p.flags, 3);
    EXPECT_TRUE(p.IsPrint());
    EXPECT_TRUE(p.IsSphere());
    EXPECT_FALSE(p.IsSelect());
    EXPECT_FALSE(p.IsCalcSphere());
    EXPECT_EQ(p.GetTextLoc(), 3);
    EXPECT_EQ(p.GetTextHekimenLoc(), 0);
    EXPECT_EQ(p.number, -1);
    EXPECT_EQ(p.blockNo, -1);
    EXPECT_EQ(p.wallNo, -1);
    EXPECT_EQ(p.shadowTime, -1);
    EXPECT_EQ(p.wallDistance, 0.01);
    EXPECT_EQ(p.sphere.number, -1);
    EXPECT_EQ(p.sphere.block.ratio, -1.0);

    // The flags 0x93 read as location 0, and adding 0x40 makes it 2. The bits 0x80 and 0x10,
    // already set, do not leak into that value.
    CKivCpntTable q = Point(3);
    q.sphere.number = 5;
    EXPECT_EQ(q.GetTextHekimenLoc(), 0);
    q.flags |= 0x40;
    EXPECT_EQ(q.GetTextHekimenLoc(), 2);
    q.SetCalcSphere(false);
    EXPECT_FALSE(q.IsCalcSphere());
    q.SetCalcSphere(true);
    EXPECT_TRUE(q.IsCalcSphere());
    q.Init();
    EXPECT_TRUE(q == CKivCpntTable());
    // Checked on its own because the comparison above ignores the wall distance.
    EXPECT_EQ(q.wallDistance, 0.01);
}

// The point acts as an open line of exactly one point: whatever index is given, x and y move and z
// stays 3. Inserting, appending and deleting leave it unchanged.
TEST(CKivCpntTable, PointInterfaceMovesOnlyThePlanPosition)
{
    CKivCpntTable p = Point(1);
    p.MovePoint(5, CKivCoord3D(7, 8, 9));
    EXPECT_EQ(p.GetCoord3D(2), CKivCoord3D(7, 8, 3));
    p.InsertPoint(0, CKivCoord3D(1, 1, 1));
    p.Append(CKivCoord3D(1, 1, 1));
    p.DeletePoint(0);
    EXPECT_EQ(p.GetSize(), 1);
    EXPECT_FALSE(p.IsClosed());
    EXPECT_EQ(p.GetCoord3D(0), CKivCoord3D(7, 8, 3));
}

TEST(CKivCpntTable, ComparisonIgnoresTheWallDistance)
{
    const CKivCpntTable a = Point(1);
    CKivCpntTable b = a;
    b.wallDistance = 5.0;
    EXPECT_TRUE(a == b);
    // A difference of 1e-4 breaks exact equality but stays within the tolerance. The sphere number
    // and change marker below get no such leeway.
    b.value1 += 1e-4;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b = a;
    b.sphere.number = 8;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.IsNearlyEqual(b));
    b = a;
    b.changeMarker = 0;
    EXPECT_FALSE(a.IsNearlyEqual(b));
}

TEST(CKivCpntParam, RenumberKeepsTheListLength)
{
    CKivCpntParam points;
    points.push_back(Point(5));
    points.push_back(Point(-1));
    points.push_back(Point(7));
    CKivCpntParam first = points;
    // The argument is a list position and the result is where that point ends up, or -1. Numbered
    // points close up in order and default points fill the end: 5, -1, 7 becomes 5, 7, -1.
    // Position 1 held the unnumbered point, so it has no new place, while position 2 moves to 1.
    EXPECT_EQ(first.DoRenumber(1), -1);
    EXPECT_EQ(Numbers(first), (std::vector<int>{5, 7, -1}));
    EXPECT_TRUE(first[0] == Point(5));
    EXPECT_TRUE(first[2] == CKivCpntTable());
    CKivCpntParam second = points;
    EXPECT_EQ(second.DoRenumber(2), 1);
    EXPECT_EQ(second.DoRenumber(9), -1);
}

TEST(CKivCpntParam, MarksAndCounts)
{
    CKivCpntParam points(4);
    points[1].SetCalcSphere(true);
    points[3].SetCalcSphere(true);
    points[0].blockNo = 2;
    points[3].blockNo = 2;
    EXPECT_EQ(points.GetCalcMarkSize(), (CSelectList{std::vector<int>{1, 3}}));
    EXPECT_EQ(points.GetCpntSize(2), 2);
    // Points 1 and 2 still have the default block number -1, which is counted like any other
    // value.
    EXPECT_EQ(points.GetCpntSize(-1), 2);
    EXPECT_EQ(points.GetCpntSize(5), 0);
}

TEST(CKivCpntTable, OldRecords)
{
    CKivCpntTable p = Point(3);
    const _CPntItem record = p.GetOldParam();
    CKivCpntTable back;
    NoteFuzzSeed("old-point", OldRecordForm().Value(record).Bytes());
    back.SetOldParam(record);
    back.wallDistance = p.wallDistance;
    EXPECT_TRUE(back == p);

    ChekPointDataTag old;
    old.x = 1.0f;
    old.y = 2.0f;
    old.z = 3.0f;
    old.shadowTime = 60;
    old.auxValue = 1;
    old.number = 9;
    CKivCpntTable partial = Point(3);
    NoteFuzzSeed("old-point", OldRecordForm().Value(old).Bytes());
    partial.SetOldParam(old);
    EXPECT_EQ(partial.position, CKivCoord3D(1, 2, 3));
    EXPECT_EQ(partial.shadowTime, 60);
    EXPECT_EQ(partial.number, 9);
    // The shorter old record brings no first time, so the point keeps the 200 it had before.
    EXPECT_EQ(partial.firstTime, 200);
}

class CKivCpntParamFile : public testing::Test {
protected:
    KivTempFolder folder;
};

// The point record seen as a record with LoadData.
struct RecordPoint : CKivCpntTable {
    RecordPoint() = default;
    explicit RecordPoint(const CKivCpntTable& p) : CKivCpntTable(p) {}
    bool SaveData(CKivFileIO& file) const { return Save(file); }
    bool LoadData(CKivFileIO& file, int* remaining) { return Load(file, *remaining); }
};

TEST_F(CKivCpntParamFile, PointRecordByteForByte)
{
    const CKivCpntTable p = Point(3);
    const Bytes bytes = PointRecord(p);
    ASSERT_EQ(bytes.size(), 58u);
    RecordPoint before;
    // The 58 bytes have no place for the wall distance, so the receiving point is given it
    // beforehand.
    before.wallDistance = p.wallDistance;
    kiv_record::ExpectFileForm(folder, bytes, before, RecordPoint(p));
    kiv_record::ExpectFileRefused(folder, bytes, RecordPoint());
}

TEST_F(CKivCpntParamFile, FloatPositionsOnlyNearlyEqualAfterSaving)
{
    // Near 1500 neighbouring floats lie about 0.00012 apart, so these coordinates come back
    // slightly rounded.
    RecordPoint p(Point(1, 1500.123456, 1999.987654, 12.3456789));
    const Bytes bytes = folder.SavedBytes(p);
    CKivFileIO file;
    ASSERT_TRUE(folder.OpenWith(file, bytes));
    RecordPoint read;
    read.wallDistance = p.wallDistance;
    int remaining = 58;
    ASSERT_TRUE(read.LoadData(file, &remaining));
    EXPECT_FALSE(read == p);
    EXPECT_TRUE(read.IsNearlyEqual(p));
}

TEST_F(CKivCpntParamFile, ListRecordAndItsBlockReader)
{
    CKivCpntParam points;
    points.push_back(Point(1));
    points.push_back(Point(2));
    const Bytes bytes = FixtureBytes().I32(2).Append(PointRecord(points[0])).Append(PointRecord(points[1])).Bytes();
    {
        CKivFileIO file;
        ASSERT_TRUE(file.Create(folder.File("points.bin").c_str()));
        EXPECT_TRUE(points.WriteCPntData(file));
    }
    EXPECT_EQ(folder.ReadFile("points.bin"), bytes);

    struct Case {
        Bytes bytes;
        int length;
        int result;
        std::size_t size;
    };
    // Result -1 means the list was read, 1 that the count was zero or negative and the list is now
    // empty, 0 that reading failed. The length must fit the count exactly: two points need 4 + 2 *
    // 58 = 120 bytes, so 124 fails, as does a count of 3 in 120 bytes. A file shorter than the
    // stated length fails too.
    const Case cases[] = {
        {bytes, static_cast<int>(bytes.size()), -1, 2},
        {FixtureBytes().I32(0).Bytes(), 4, 1, 0},
        {FixtureBytes().I32(-3).Bytes(), 4, 1, 0},
        {FixtureBytes().Append(bytes).I32(0).Bytes(), static_cast<int>(bytes.size()) + 4, 0, 1},
        {Bytes(bytes.begin(), bytes.end() - 1), static_cast<int>(bytes.size()), 0, 1},
        {FixtureBytes().I32(3).Append(Bytes(bytes.begin() + 4, bytes.end())).Bytes(), static_cast<int>(bytes.size()), 0, 1},
        {FixtureBytes().I16(1).Bytes(), 2, 0, 1},
        {FixtureBytes().I16(1).Bytes(), 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        CKivFileIO file;
        ASSERT_TRUE(folder.OpenWith(file, c.bytes));
        // Starting with one point tells the outcomes apart by size: 2 after a full read, 0 when
        // emptied, 1 when a failed read left the list alone.
        CKivCpntParam list(1);
        EXPECT_EQ(CKivCpntParam::ReadCPntData(file, c.length, &list), c.result);
        ASSERT_EQ(list.size(), c.size);
        if (c.result == -1) {
            EXPECT_TRUE(list[0].IsNearlyEqual(points[0]));
            EXPECT_TRUE(list[1].IsNearlyEqual(points[1]));
        }
    }
}

TEST(CKivCpntParam, ArchiveFormsByteForByte)
{
    CKivCpntParam points;
    points.push_back(Point(1));
    points.push_back(Point(2, 4.0, 5.0, 6.0));
    for (int version : {1, 2, 36}) {
        const Bytes list =
            FixtureBytes().I32(2).Append(PointForm(points[0], version)).Append(PointForm(points[1], version)).Bytes();
        kiv_record::ExpectArchiveForm(version, PointForm(points[0], version), CKivCpntTable(), points[0]);
        kiv_record::ExpectArchiveRefused(version, PointForm(points[0], version), points[1]);
        kiv_record::ExpectArchiveForm(version, list, CKivCpntParam(), points);
        // The extra form is a bare count of -1, which the block reader above would take as an
        // empty list.
        kiv_record::ExpectArchiveRefused(version, list, CKivCpntParam(3), {FixtureBytes().I32(-1).Bytes()});
        using Named2 = Archived<CKivCpntParam>;
        kiv_record::ExpectArchiveForm(version, NamedForm("CKivCpntParam", version).Append(list).Bytes(), Named2(),
                                      Named2(points));
    }
}

} // namespace
