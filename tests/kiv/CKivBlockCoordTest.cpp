/*
 * Pins down CKivBlockCoord, a block vertex with a top and a bottom height, each also held as a
 * floor number and an offset. Some setters work out floor and offset from a storey profile, while
 * others move the height alone, and the tests show which is which. The stored forms follow: the
 * old record of floats, the file record and the archive form, whose content depends on the
 * version. CKivBlockCoordArray is checked for reusing an equal vertex and for its own archive
 * form.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BlockTestSupport.h"
#include "CKivBlockCoord.h"
#include "CKivBlockSlopeParam.h"
#include "CPrfPlanParam.h"
#include "FixtureBytes.h"
#include "FuzzSeeds.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"
#include "OldRecordForm.h"

namespace {

using namespace block_test;

// 1 basement and 3 above-ground storeys of 3 m on a base level of 0: levels -3, 0, 3, 6, 9.
CPrfPlanItem Profile()
{
    return StoreyProfile(1, 3, 3.0);
}

CKivBlockCoord Vertex()
{
    // The top height comes before the bottom one. The values used here have exact float forms, so
    // they pass through the old record unchanged.
    CKivBlockCoord v(1.25, -2.5, 12.5, 1.5);
    v.offL = 0.25;
    v.offH = 0.5;
    v.flrL = -1;
    v.flrH = 3;
    return v;
}

TEST(CKivBlockCoord, HeightsWithAndWithoutProfile)
{
    CKivBlockCoord v;
    // Without a profile there is no storey to measure from: the floor becomes 0 and the offset
    // takes the whole height.
    v.SetZH(12.5, nullptr);
    EXPECT_EQ(v.ZH(), 12.5);
    EXPECT_EQ(v.flrH, 0);
    EXPECT_EQ(v.offH, 12.5);

    const CPrfPlanItem profile = Profile();
    // 7.0 lies between the levels 6 and 9, which gives floor 2 and an offset of 1.0 above level 6.
    v.SetZH(7.0, &profile);
    EXPECT_EQ(v.flrH, 2);
    EXPECT_DOUBLE_EQ(v.offH, 1.0);
    v.SetZL(-1.0, &profile);
    EXPECT_EQ(v.ZL(), -1.0);
    EXPECT_EQ(v.flrL, -1);
    EXPECT_DOUBLE_EQ(v.offL, -1.0);

    // SetZH2 moves the height alone. Floor 2 and offset 1.0 still describe 7.0 afterwards, so the
    // three no longer agree.
    v.SetZH2(4.0);
    EXPECT_EQ(v.ZH(), 4.0);
    EXPECT_EQ(v.flrH, 2);
    EXPECT_DOUBLE_EQ(v.offH, 1.0);
}

TEST(CKivBlockCoord, OffsetMovesTheHeight)
{
    CKivBlockCoord v;
    v.SetZH2(12.5);
    v.offH = 0.5;
    // The height moves by the change in offset, 1.0 - 0.5, from 12.5 to 13.0. Assigning offH
    // directly, as above, moves nothing.
    v.SetOffH(1.0);
    EXPECT_EQ(v.ZH(), 13.0);
    EXPECT_EQ(v.offH, 1.0);
    v.SetOffL(-0.5);
    EXPECT_EQ(v.ZL(), -0.5);
    EXPECT_EQ(v.offL, -0.5);
}

TEST(CKivBlockCoord, FloorsAreClampedToTheProfile)
{
    const CPrfPlanItem profile = Profile();
    CKivBlockCoord v;
    v.offH = 0.5;
    // Floor 7 is cut to 3, the top storey, and the height is rebuilt as its level 9 plus the
    // offset 0.5.
    v.SetFlrH(7, &profile);
    EXPECT_EQ(v.flrH, 3);
    EXPECT_DOUBLE_EQ(v.ZH(), 9.5);
    // -4 is raised to -1, the only basement. Its level here is 0, so the height becomes 0 + 0.5.
    v.SetFlrH(-4, &profile);
    EXPECT_EQ(v.flrH, -1);
    EXPECT_DOUBLE_EQ(v.ZH(), 0.5);
    v.offL = 0.0;
    v.SetFlrL(0, &profile);
    EXPECT_EQ(v.flrL, 0);
    EXPECT_DOUBLE_EQ(v.ZL(), 0.0);
    // Without a profile nothing changes.
    const CKivBlockCoord before = v;
    v.SetFlrH(2, nullptr);
    EXPECT_TRUE(v == before);
}

TEST(CKivBlockCoord, HeightsFromASlope)
{
    // The plane z = 1 + 2x + 3y through three of its points, and a bottom plane z = 0.5 x.
    CKivBlockSlopeItem slope;
    slope.flags = CKivBlockSlopeItem::SLOPE_TOP | CKivBlockSlopeItem::SLOPE_BOTTOM;
    slope.top[0] = CCoordBldSurf(CKivCoord3D(0, 0, 1));
    slope.top[1] = CCoordBldSurf(CKivCoord3D(1, 0, 3));
    slope.top[2] = CCoordBldSurf(CKivCoord3D(0, 2, 7));
    slope.bottom[0] = CCoordBldSurf(CKivCoord3D(0, 0, 0));
    slope.bottom[1] = CCoordBldSurf(CKivCoord3D(2, 0, 1));
    slope.bottom[2] = CCoordBldSurf(CKivCoord3D(0, 5, 0));
    CKivBlockCoord v = Vertex();
    // At (1.25, -2.5) the top plane gives 1 + 2.5 - 7.5 = -4 and the bottom plane 0.625. Floors
    // and offsets keep their old values.
    v.CutSlope(&slope);
    EXPECT_DOUBLE_EQ(v.ZH(), 1 + 2 * 1.25 + 3 * -2.5);
    EXPECT_DOUBLE_EQ(v.ZL(), 0.5 * 1.25);
    EXPECT_EQ(v.flrH, 3);
    EXPECT_EQ(v.offH, 0.5);

    // Only the faces the flags name follow the slope.
    slope.flags = CKivBlockSlopeItem::SLOPE_BOTTOM;
    // The moved point turns the bottom plane into z = x, hence 1.25.
    slope.bottom[1] = CCoordBldSurf(CKivCoord3D(2, 0, 2));
    v.CutSlope(&slope);
    EXPECT_DOUBLE_EQ(v.ZH(), 1 + 2 * 1.25 + 3 * -2.5);
    EXPECT_DOUBLE_EQ(v.ZL(), 1.25);

    // Three points in a line give the first point's height.
    slope.flags = CKivBlockSlopeItem::SLOPE_TOP;
    // In plan the points are (0, 0), (1, 1) and (3, 3). Their cross product is 0, so they fix no
    // plane.
    slope.top[0] = CCoordBldSurf(CKivCoord3D(0, 0, 4));
    slope.top[1] = CCoordBldSurf(CKivCoord3D(1, 1, 5));
    slope.top[2] = CCoordBldSurf(CKivCoord3D(3, 3, 9));
    v.CutSlope(&slope);
    EXPECT_EQ(v.ZH(), 4.0);
}

TEST(CKivBlockCoord, ComparisonsAndCopies)
{
    const CKivBlockCoord a = Vertex();
    CKivBlockCoord b = a;
    // The wall face counts for operator== but not for IsNearlyEqual.
    b.wall.table.lastValue = 3;
    EXPECT_TRUE(a.IsNearlyEqual(b));
    EXPECT_FALSE(a == b);
    b = a;
    b.offH += 2e-5;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b = a;
    // The limit for the bottom height lies between 2e-5, accepted here, and 4e-5, refused after
    // the second step.
    b.point.z2 += 2e-5;
    EXPECT_TRUE(a.IsSameCoord2(nullptr, b));
    b.point.z2 += 2e-5;
    EXPECT_FALSE(a.IsSameCoord2(nullptr, b));

    // A copy carries the wall face with its measurement points and their sky-factor data.
    CKivBlockCoord withPoints = a;
    withPoints.wall.points.resize(2);
    withPoints.wall.points[1].number = 6;
    withPoints.wall.points[1].sphere.number = 6;
    withPoints.wall.points[1].sphere.block.ratio = 0.4;
    const CKivBlockCoord copy = withPoints;
    EXPECT_TRUE(copy.wall == withPoints.wall);
    EXPECT_TRUE(copy == withPoints);
    EXPECT_EQ(copy.wall.points[1].sphere.block.ratio, 0.4);
}

TEST(CKivBlockCoord, OldRecord)
{
    CKivBlockCoord v = Vertex();
    v.wall.table.lastValue = 5;
    const BldPntTag record = v.OldCoord();
    // The unary plus hands EXPECT_EQ a temporary value, not a reference to the record's member.
    EXPECT_EQ(+record.x, 1.25f);
    EXPECT_EQ(+record.bottom, 1.5f);
    EXPECT_EQ(+record.top, 12.5f);
    EXPECT_EQ(+record.bottomOffset, 0.25f);
    EXPECT_EQ(record.topFloor, 3);
    EXPECT_EQ(record.reserved, 0);
    CKivBlockCoord back;
    NoteFuzzSeed("old-vertex", OldRecordForm().Value(record).Bytes());
    back = record;
    // The record does not carry the wall table's 5, which reads back as 0; operator== would
    // therefore fail here.
    EXPECT_TRUE(back.IsNearlyEqual(v));
    EXPECT_EQ(back.wall.table.lastValue, 0);
}

TEST(CKivBlockCoordArray, AddFindsAnEqualPoint)
{
    CKivBlockCoordArray list;
    EXPECT_EQ(list.Add(CKivBlockCoord(0, 0, 1, 0)), 0);
    EXPECT_EQ(list.Add(CKivBlockCoord(1, 0, 1, 0)), 1);
    // An x off by 2e-5 still matches the vertex at index 1, so Add returns that index and the list
    // does not grow.
    EXPECT_EQ(list.Add(CKivBlockCoord(1.00002, 0, 1, 0)), 1);
    EXPECT_EQ(list.Add(CKivBlockCoord(1, 0, 2, 0)), 2);
    EXPECT_EQ(list.size(), 3u);
}

class CKivBlockCoordFile : public testing::Test {
protected:
    KivTempFolder folder;
};

TEST_F(CKivBlockCoordFile, RecordByteForByte)
{
    CKivBlockCoord v = Vertex();
    const Bytes bytes = VertexRecord(v);
    ASSERT_EQ(bytes.size(), 60u);
    kiv_record::ExpectFileForm(folder, bytes, CKivBlockCoord(), v);
    // The first byte is the low byte of the tag: 1001 is 0x03E9.
    Bytes otherTag = bytes;
    otherTag[0] = 0xE9;  // 1001
    kiv_record::ExpectFileRefused(folder, bytes, CKivBlockCoord(), {otherTag});
    // The wall face is not part of the record: a loaded vertex keeps its own.
    CKivBlockCoord before;
    before.wall.table.lastValue = 8;
    v.wall.table.lastValue = 8;
    kiv_record::ExpectFileRead(folder, bytes, before, v);
}

TEST(CKivBlockCoord, ArchiveFormByteForByte)
{
    const CKivBlockCoord v = Vertex();
    for (int version : {1, 2, 8, 9, 15, 36}) {
        CKivBlockCoord expected = v;
        // Versions 8 and 9 sit on either side of the change. In the older form the 1.5 is lost and
        // the vertex reads back with 0.0.
        if (version < 9) expected.point.z2 = 0.0;
        kiv_record::ExpectArchiveForm(version, VertexForm(expected, version), CKivBlockCoord(), expected);
        kiv_record::ExpectArchiveRefused(version, VertexForm(expected, version), CKivBlockCoord());
    }
}

TEST(CKivBlockCoordArray, ArchiveFormByteForByte)
{
    for (int version : {1, 2, 36}) {
        CKivBlockCoordArray list;
        list.push_back(Vertex());
        list.push_back(CKivBlockCoord(3, 4, 5, 0));
        // The bottom height is stored from version 9 on.
        if (version < 9) list[0].point.z2 = 0.0;
        // The form is the named header, then the count, then the vertices in list order. A count
        // of -1 must be refused.
        const Bytes bytes = NamedForm("CKivBlockCoordArray", version)
                                .I32(2)
                                .Append(VertexForm(list[0], version))
                                .Append(VertexForm(list[1], version))
                                .Bytes();
        kiv_record::ExpectArchiveForm(version, bytes, CKivBlockCoordArray(), list);
        kiv_record::ExpectArchiveRefused(version, bytes, CKivBlockCoordArray(1),
                                         {NamedForm("CKivBlockCoordArray", version).I32(-1).Bytes()});
    }
}

} // namespace
