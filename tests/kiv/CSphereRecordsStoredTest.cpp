/*
 * Pins the stored bytes of the sphere records, from single points and bow shapes up to whole
 * blocks, in two forms. In the archive form a version decides the fields; in the file form each
 * record starts with a tag that does so. The builders nest as the records do, so a block's bytes
 * run through those of its polygons and their points. The tests pass the bytes on with a start
 * record and an expected one, which shows whether an absent field is kept or reset, and damaged
 * bytes must leave the start record as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSphereAngleParam.h"
#include "CSphereRatioBlock.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"
#include "SphereRecordSamples.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace kiv_record;
using namespace sphere_sample;

constexpr int kCurrent = 36;

// ---- archive forms, built from the layout ----

Bytes PointArchive(const CSphereCoordD2D& p, int v)
{
    return NamedForm("CSphereCoordD2D", v)
        .F64(p.azimuth)
        .F64(p.altitude)
        .I32(p.kind)
        .U8(p.vertexFlag)
        .Append(Coord2DForm(p.xy.x, p.xy.y, v))
        .Append(Coord3DForm(p.source.x, p.source.y, p.source.z, v))
        .Bytes();
}

Bytes BowArchive(const CSphereBowShapeParam& p, int v)
{
    return NamedForm("CSphereBowShapeParam", v).F64(p.start).F64(p.end).F64(p.area).Bytes();
}

// Up to version 31 a spare double follows the list here, whereas the file form in FunsFile has its
// spare double in front of the count and at each tag that holds the list.
Bytes FunsArchive(const CSphereFunShapeParamArray& funs, int v)
{
    FixtureBytes b;
    b.Append(ListForm("CSphereFunShapeParamArray", funs, v, BowArchive));
    if (v <= 31) b.F64(0);
    return b.Bytes();
}

Bytes TriangleArchive(const CSphereTriangleData& t, int v)
{
    FixtureBytes b = NamedForm("CSphereTriangleData", v);
    b.I32(t.apex);
    if (v <= 30) b.F64(t.legacy1);
    for (const CKivCoord2D& corner : t.vertex) b.Append(Coord2DForm(corner.x, corner.y, v));
    b.Append(Coord2DForm(t.foot.x, t.foot.y, v));
    if (v == 29 || v == 30) b.F64(t.legacy2).F64(t.legacy3).I32(t.legacy4);
    return b.Bytes();
}

Bytes ParamArchive(const CSphereRatioBlockParam& p, int v)
{
    FixtureBytes b = NamedForm("CSphereRatioBlockParam", v);
    b.F64(p.area);
    if (v <= 31) b.F64(0);
    b.U8(p.mergeMark ? 1 : 0);
    b.Append(ListForm("CSphereCoordD2DArray", p.points, v, PointArchive));
    b.Append(ListForm("CSphereBowShapeParamArray", p.bows, v, BowArchive));
    if (v >= 2) b.Append(ListForm("CSphereTriangleDataArray", p.triangles, v, TriangleArchive));
    return b.Bytes();
}

// The order differs from BlockFile: angleStep stands before spareSetting here and after it there,
// and the three flags come together. Both settings are ints, so taking one order for the other
// would swap them without a read error. Versions up to 31 have three spare doubles behind the
// ratio.
Bytes BlockArchive(const CSphereRatioBlock& block, int v)
{
    FixtureBytes b = NamedForm("CSphereRatioBlock", v);
    b.F64(block.ratio);
    if (v <= 31) b.F64(0).F64(0).F64(0);
    b.I32(block.angleStep).I32(block.spareSetting).I32(block.expansionMode);
    b.U8(block.spareFlag).U8(block.funMode).U8(block.fineGrid);
    b.Append(ListForm("CSphereRatioBlockParamArray", block.blocks, v, ParamArchive));
    b.Append(FunsArchive(block.funs, v));
    return b.Bytes();
}

Bytes AngleArchive(const CSphereAngleParam& a, int v)
{
    return NamedForm("CSphereAngleParam", v)
        .U8(a.valid ? 1 : 0)
        .F64(a.direction)
        .F64(a.altitude)
        .Append(Coord3DForm(a.point.x, a.point.y, a.point.z, v))
        .Bytes();
}

// ---- file records, built from the layout ----

FixtureBytes& Plan(FixtureBytes& b, const CKivCoord2D& p)
{
    return b.F64(p.x).F64(p.y);
}

Bytes PointFile(const CSphereCoordD2D& p)
{
    FixtureBytes b;
    b.I32(1002);
    Plan(b, p.xy).F64(p.azimuth).F64(p.altitude).I32(p.kind);
    return b.F64(p.source.x).F64(p.source.y).F64(p.source.z).U8(p.vertexFlag).Bytes();
}

Bytes BowFile(const CSphereBowShapeParam& p)
{
    return FixtureBytes().I32(1000).F64(p.start).F64(p.end).F64(p.area).Bytes();
}

// A file list is a bare count followed by its records. It has neither a tag nor a name of its own,
// so the count is what a reader must check before it trusts the length.
template <class List, class Element>
Bytes ListFile(const List& list, Element element)
{
    FixtureBytes b;
    b.I32(static_cast<int>(list.size()));
    for (const auto& item : list) b.Append(element(item));
    return b.Bytes();
}

Bytes FunsFile(const CSphereFunShapeParamArray& funs)
{
    return FixtureBytes().F64(0).Append(ListFile(funs, BowFile)).Bytes();
}

Bytes TriangleFile(const CSphereTriangleData& t)
{
    FixtureBytes b;
    b.I32(1004);
    for (const CKivCoord2D& corner : t.vertex) Plan(b, corner);
    b.I32(t.apex);
    return Plan(b, t.foot).Bytes();
}

// Triangles come before bows here and after them in the archive form, and the area stands last
// instead of first. The nested records bring their own tags, so one polygon can be refused for the
// tag of a single point.
Bytes ParamFile(const CSphereRatioBlockParam& p)
{
    return FixtureBytes()
        .I32(1001)
        .Append(ListFile(p.points, PointFile))
        .Append(ListFile(p.triangles, TriangleFile))
        .Append(ListFile(p.bows, BowFile))
        .F64(p.area)
        .Bytes();
}

// The block record with the given tag; the fields of later tags are left out, and the spare doubles of the
// older tags carry 7, 8 and 9.
Bytes BlockFile(const CSphereRatioBlock& b, int tag = 1006)
{
    // Fields were added behind the settings tag by tag, while the spare doubles between ratio and
    // settings end with tag 1005. Their values are not zero, so a reader that fails to skip them
    // would fill the settings with visibly wrong numbers.
    FixtureBytes f;
    f.I32(tag).Append(ListFile(b.blocks, ParamFile)).F64(b.ratio);
    if (tag < 1006) f.F64(7).F64(8).F64(9);
    if (tag >= 1001) f.I32(b.spareSetting).I32(b.angleStep).I32(b.expansionMode);
    if (tag >= 1002) f.U8(b.funMode);
    if (tag >= 1003) f.Append(FunsFile(b.funs));
    if (tag >= 1004) f.U8(b.spareFlag);
    if (tag >= 1005) f.U8(b.fineGrid);
    return f.Bytes();
}

Bytes AngleFile(const CSphereAngleParam& a)
{
    return FixtureBytes()
        .I32(1002)
        .U8(a.valid ? 1 : 0)
        .F64(a.point.x)
        .F64(a.point.y)
        .F64(a.point.z)
        .F64(a.direction)
        .F64(a.altitude)
        .Bytes();
}

// ---- archive ----

TEST(CSphereRecordsArchive, BlockByteForByteAtEveryLayout)
{
    CSphereRatioBlock block = Block();
    // The legacy values are set so that the versions which store them have something other than
    // zero in those places. The block read back still counts as equal at versions without them,
    // because the comparison of triangles leaves legacy values out.
    block.blocks[0].triangles[0].legacy1 = 1.5;
    block.blocks[0].triangles[0].legacy2 = 2.5;
    block.blocks[0].triangles[0].legacy3 = 3.5;
    block.blocks[0].triangles[0].legacy4 = 4;
    EXPECT_EQ(BlockArchive(block, kCurrent).size(), ArchiveBytes(kCurrent, block).size());
    // 32: no spare doubles; 31: the spare doubles; 30 and 29: all legacy values; 28: legacy value 1 only; 1: no
    // class names and no triangles.
    for (int version : {kCurrent, 32, 31, 30, 29, 28, 2}) {
        ExpectArchiveForm(version, BlockArchive(block, version), CSphereRatioBlock(), block);
    }
    // Triangles enter the archive with version 2. The version 1 bytes built from the full block
    // therefore hold none, and the block read back is expected without them.
    CSphereRatioBlock withoutTriangles = block;
    withoutTriangles.blocks[0].triangles.clear();
    ExpectArchiveForm(1, BlockArchive(block, 1), CSphereRatioBlock(), withoutTriangles);
}

TEST(CSphereRecordsArchive, LegacyValuesOfTheTriangleReadBackWhereTheLayoutHoldsThem)
{
    CSphereTriangleData t = Triangle({0, 0}, {1, 0}, {0, 1}, 0, {0.5, 0.5});
    t.legacy1 = 1.5;
    t.legacy2 = 2.5;
    t.legacy3 = 3.5;
    t.legacy4 = 4;
    struct Case {
        int version;
        double legacy1, legacy2;
        int legacy4;
    };
    for (const Case& c : {Case{30, 1.5, 2.5, 4}, Case{29, 1.5, 2.5, 4}, Case{28, 1.5, 0, 0}, Case{31, 0, 0, 0}}) {
        MemoryKivArchive in(c.version, TriangleArchive(t, c.version));
        CSphereTriangleData read;
        ASSERT_TRUE(read.Serialize(in));
        EXPECT_EQ(in.GetReadRemaining(), 0);
        // This holds for the versions that drop legacy values too: at 31 legacy1 reads as 0
        // against 1.5 in t, and the triangles are still equal. The legacy fields thus have to be
        // checked one by one.
        EXPECT_TRUE(read == t);
        EXPECT_EQ(read.legacy1, c.legacy1) << c.version;
        EXPECT_EQ(read.legacy2, c.legacy2) << c.version;
        EXPECT_EQ(read.legacy4, c.legacy4) << c.version;
    }
}

// The start list holds one angle that must be gone after reading, and the angle that is not valid
// must come back. The file reader tested further down does the opposite on both points: it
// appends, and it drops such angles.
TEST(CSphereRecordsArchive, AngleRecordsAndPointsByteForByte)
{
    CSphereAngleParamArray angles;
    angles.push_back(Angle(true, {1, 2, 3}, 0.5, 0.25));
    angles.push_back(Angle(false, {-1, 0, 4}, 1.5, 0.75));
    for (int version : {kCurrent, 1}) {
        ExpectArchiveForm(version, ListForm("CSphereAngleParamArray", angles, version, AngleArchive),
                          CSphereAngleParamArray{Angle(true, {9, 9, 9}, 9, 9)}, angles);
        const CSphereCoordD2D p = Point(0.25, -0.5, 1.25, 0.75, 1, {1, 2, 3}, 2);
        ExpectArchiveForm(version, PointArchive(p, version), CSphereCoordD2D(), p);
    }
}

TEST(CSphereRecordsArchive, TruncatedAndCorruptRecordsLeaveTheRecord)
{
    const CSphereRatioBlock block = Block();
    // The ratio and the one empty polygon make this block differ from a new one, so a reader that
    // clears or half fills its target before it fails is noticed.
    CSphereRatioBlock kept;
    kept.ratio = 0.5;
    kept.blocks.resize(1);
    const std::vector<Bytes> damaged = {
        // A polygon count below 0, and one beyond the bytes that remain.
        FixtureBytes().Str("CSphereRatioBlock").F64(0.625).I32(5).I32(3).I32(1).U8(1).U8(1).U8(1)
            .Str("CSphereRatioBlockParamArray").I32(-1).Bytes(),
        FixtureBytes().Str("CSphereRatioBlock").F64(0.625).I32(5).I32(3).I32(1).U8(1).U8(1).U8(1)
            .Str("CSphereRatioBlockParamArray").I32(0x10000000).Bytes(),
        // A class name whose length runs past the end.
        FixtureBytes().I16(200).Chars("CSphereRatioBlock").Bytes(),
    };
    ExpectArchiveRefused(kCurrent, BlockArchive(block, kCurrent), kept, damaged);
    ExpectArchiveRefused(31, BlockArchive(block, 31), kept);

    // A triangle whose apex names no corner.
    CSphereTriangleData triangle = Triangle({0, 0}, {1, 0}, {0, 1}, 0, {0.5, 0.5});
    CSphereTriangleData badApex = triangle;
    // Corners are numbered 0 to 2, so 3 is the first value past the end. The record is complete
    // otherwise, and the range check alone has to refuse it.
    badApex.apex = 3;
    ExpectArchiveRefused(kCurrent, TriangleArchive(triangle, kCurrent), CSphereTriangleData(),
                         {TriangleArchive(badApex, kCurrent)});

    CSphereAngleParamArray angles{Angle(true, {1, 2, 3}, 0.5, 0.25)};
    ExpectArchiveRefused(kCurrent, ListForm("CSphereAngleParamArray", angles, kCurrent, AngleArchive),
                         CSphereAngleParamArray());
}

// ---- files ----

class CSphereRecordsFile : public testing::Test {
protected:
    // The test framework builds a new fixture object for each test, so no test shares this folder
    // object with another.
    KivTempFolder folder;
};

// The merge mark is not stored in the file record.
CSphereRatioBlock FileSample()
{
    CSphereRatioBlock block = Block();
    for (CSphereRatioBlockParam& p : block.blocks) p.mergeMark = false;
    return block;
}

TEST_F(CSphereRecordsFile, RecordsByteForByteAtTheirCurrentTags)
{
    const CSphereRatioBlock block = FileSample();
    ExpectFileForm(folder, BlockFile(block), CSphereRatioBlock(), block);

    const CSphereCoordD2D p = Point(0.25, -0.5, 1.25, 0.75, 1, {1, 2, 3}, 2);
    // The length follows from the layout: 4 for the tag, 16 for the plan point, 16 for the angles,
    // 4 for the kind, 24 for the source and 1 for the flag make 65.
    EXPECT_EQ(PointFile(p).size(), 65u);
    ExpectFileForm(folder, PointFile(p), CSphereCoordD2D(), p);

    const CSphereBowShapeParam bow(0.5, 1.0, 0.125);
    EXPECT_EQ(BowFile(bow).size(), 28u);
    ExpectFileForm(folder, BowFile(bow), CSphereBowShapeParam(), bow);

    const CSphereTriangleData t = Triangle({0, 0}, {1, 0}, {0, 1}, 0, {0.5, 0.5});
    EXPECT_EQ(TriangleFile(t).size(), 72u);
    // At the current tag a triangle stores its corners as coordinates, so an empty point list is
    // enough. Older tags store indices into that list. The lambda below binds it, which leaves the
    // three arguments the helper passes.
    const CSphereCoordD2DArray none;
    ExpectFileForm(folder, TriangleFile(t), CSphereTriangleData(), t,
                   [&none](CSphereTriangleData& r, CKivFileIO& f, int* left) { return r.LoadData(f, left, none); });

    const CSphereAngleParam a = Angle(true, {1, 2, 3}, 0.5, 0.25);
    EXPECT_EQ(AngleFile(a).size(), 45u);
    ExpectFileForm(folder, AngleFile(a), CSphereAngleParam(), a);
}

TEST_F(CSphereRecordsFile, BlockFromEveryOlderTag)
{
    const CSphereRatioBlock stored = FileSample();
    // Reading starts from a block whose later fields differ from the stored ones.
    CSphereRatioBlock before;
    before.funs.emplace_back(3.0, 3.5, 0.25);
    before.spareFlag = false;
    before.fineGrid = false;
    before.funMode = true;

    for (int tag = 1000; tag <= 1005; ++tag) {
        SCOPED_TRACE(tag);
        CSphereRatioBlock expected = stored;
        // Absent fields are not treated alike. The three settings come out as -1, and funMode is
        // set to false although the start block has true, while funs, spareFlag and fineGrid keep
        // the start values. At tag 1003, for example, funs is read and the last two are kept.
        if (tag == 1000) {
            expected.angleStep = -1;
            expected.spareSetting = -1;
            expected.expansionMode = -1;
        }
        if (tag <= 1001) expected.funMode = false;
        if (tag <= 1002) expected.funs = before.funs;
        if (tag <= 1003) expected.spareFlag = before.spareFlag;
        if (tag <= 1004) expected.fineGrid = before.fineGrid;
        ExpectFileRead(folder, BlockFile(stored, tag), before, expected);
    }
}

TEST_F(CSphereRecordsFile, PolygonAndPointFromOlderTags)
{
    const CSphereRatioBlockParam polygon = FileSample().blocks[0];
    Bytes tag1000 = ParamFile(polygon);
    // Ints are stored low byte first, so 1001, or 0x03E9, becomes 1000, or 0x03E8, by changing the
    // first byte. The older polygon also ends with one more double, here 42, which must be read
    // past.
    tag1000[0] = 0xE8; // 1000
    tag1000 = FixtureBytes().Append(tag1000).F64(42).Bytes();
    ExpectFileRead(folder, tag1000, CSphereRatioBlockParam(), polygon);

    const CSphereCoordD2D before = Point(9, 9, 9, 9, 9, {9, 9, 9}, 2);
    // Tag 1001 ends after the kind; the source point and vertex flag keep their values.
    ExpectFileRead(folder, FixtureBytes().I32(1001).F64(0.5).F64(0.25).F64(1.0).F64(0.5).I32(1).Bytes(), before,
                   Point(0.5, 0.25, 1.0, 0.5, 1, {9, 9, 9}, 2));
    // Tag 1000 holds the plan point only and sets the kind to 0.
    ExpectFileRead(folder, FixtureBytes().I32(1000).F64(0.5).F64(0.25).Bytes(), before,
                   Point(0.5, 0.25, 9, 9, 0, {9, 9, 9}, 2));
}

TEST_F(CSphereRecordsFile, TriangleFromOlderTags)
{
    CSphereCoordD2DArray points;
    points.push_back(Point(0, 0, 0, 0, 0, {}, 1));
    points.push_back(Point(4, 0, 0, 0, 0, {}, 1));
    points.push_back(Point(0, 3, 0, 0, 0, {}, 1));
    // This point is no corner of the triangle. It lies about 0.14 from (0, 0), 2.9 from (0, 3) and
    // 3.9 from (4, 0), which makes corner 2 the clear nearest.
    points.push_back(Point(0.1, 0.1, 0, 0, 0, {}, 1));
    const auto load = [&points](CSphereTriangleData& r, CKivFileIO& f, int* left) {
        return r.LoadData(f, left, points);
    };
    // The foot is where the perpendicular from the apex (0, 0) meets the side from (4, 0) to (0,
    // 3). That side is 3x + 4y = 12, so the foot is 12/25 times (3, 4), or (1.44, 1.92).
    const CSphereTriangleData expected = Triangle({4, 0}, {0, 3}, {0, 0}, 2, {1.44, 1.92});

    for (int tag : {1002, 1003}) {
        SCOPED_TRACE(tag);
        // These tags have the layout of 1004 with one more double, legacy value 1, between the
        // apex index and the foot. Without skipping it the foot would come out as (6.5, 1.44).
        const Bytes bytes =
            FixtureBytes().I32(tag).F64(4).F64(0).F64(0).F64(3).F64(0).F64(0).I32(2).F64(6.5).F64(1.44).F64(1.92).Bytes();
        CSphereTriangleData read;
        ExpectFileRead(folder, bytes, read, expected, load);
    }

    // Tag 1001: corners and apex by point index (corners 1, 2, 0; the apex is point 0, corner 2), legacy value 1,
    // the foot as a plan point.
    ExpectFileRead(folder, FixtureBytes().I32(1001).I32(1).I32(2).I32(0).I32(0).F64(6.5).F64(1.44).F64(1.92).Bytes(),
                   CSphereTriangleData(), expected, load);
    // Tag 1000: the foot as a whole projected-point record.
    const Bytes footPoint = PointFile(Point(1.44, 1.92, 0.5, 0.5, 1, {}, 1));
    ExpectFileRead(folder, FixtureBytes().I32(1000).I32(1).I32(2).I32(0).I32(0).F64(6.5).Append(footPoint).Bytes(),
                   CSphereTriangleData(), expected, load);
    // An apex point that is no corner names the nearest corner: point 3 lies next to corner 2.
    ExpectFileRead(folder, FixtureBytes().I32(1001).I32(1).I32(2).I32(0).I32(3).F64(6.5).F64(1.44).F64(1.92).Bytes(),
                   CSphereTriangleData(), expected, load);

    // A legacy value 1 is read from tags 1002 and 1003.
    {
        CKivFileIO file;
        ASSERT_TRUE(folder.OpenWith(file, FixtureBytes().I32(1003).F64(4).F64(0).F64(0).F64(3).F64(0).F64(0).I32(2)
                                              .F64(6.5).F64(1.44).F64(1.92).Bytes()));
        CSphereTriangleData read;
        // The record takes 80 bytes, so a budget of 100 is enough. The legacy value is read here
        // directly, because the comparison inside the helper would not notice a wrong one.
        int remaining = 100;
        ASSERT_TRUE(read.LoadData(file, &remaining, points));
        EXPECT_EQ(read.legacy1, 6.5);
    }

    // Indices outside the points, and an apex index outside 0 to 2, are refused.
    const CSphereTriangleData kept = Triangle({7, 7}, {8, 8}, {9, 9}, 1, {8, 8});
    // With four points the valid indices are 0 to 3, so 4 and -1 fall just outside. The last two
    // inputs have the body of tag 1004 under the tags 1005 and 999, which lie beyond the known
    // range of 1000 to 1004.
    const std::vector<Bytes> damaged = {
        FixtureBytes().I32(1001).I32(1).I32(4).I32(0).I32(0).F64(6.5).F64(1.44).F64(1.92).Bytes(),
        FixtureBytes().I32(1001).I32(-1).I32(2).I32(0).I32(0).F64(6.5).F64(1.44).F64(1.92).Bytes(),
        FixtureBytes().I32(1001).I32(1).I32(2).I32(0).I32(9).F64(6.5).F64(1.44).F64(1.92).Bytes(),
        FixtureBytes().I32(1004).F64(4).F64(0).F64(0).F64(3).F64(0).F64(0).I32(3).F64(1.44).F64(1.92).Bytes(),
        FixtureBytes().I32(1005).F64(4).F64(0).F64(0).F64(3).F64(0).F64(0).I32(2).F64(1.44).F64(1.92).Bytes(),
        FixtureBytes().I32(999).F64(4).F64(0).F64(0).F64(3).F64(0).F64(0).I32(2).F64(1.44).F64(1.92).Bytes(),
    };
    ExpectFileRefused(folder, TriangleFile(expected), kept, load, damaged);
}

TEST_F(CSphereRecordsFile, AngleRecordsFromOlderTags)
{
    const CSphereAngleParam before = Angle(true, {9, 9, 9}, 9, 9);
    // Older tags store the point as floats. These coordinates have an exact float value, so they
    // can be compared with the doubles without a tolerance.
    ExpectFileRead(folder, FixtureBytes().I32(1001).U8(1).F32(1.5f).F32(-2.25f).F32(3).F64(0.5).F64(0.25).Bytes(),
                   before, Angle(true, {1.5, -2.25, 3}, 0.5, 0.25));
    struct Valid {
        int first, second;
        bool valid;
    };
    // Tag 1000 has two ints in place of the flag, and the angle is valid if neither is below 0. So
    // 3 with -2 gives false, and 0 with 0 gives true.
    for (const Valid& v : {Valid{-1, 5, false}, Valid{0, 0, true}, Valid{3, -2, false}, Valid{7, 1, true}}) {
        ExpectFileRead(folder,
                       FixtureBytes().I32(1000).I32(v.first).I32(v.second).F32(1.5f).F32(-2.25f).F32(3).F64(0.5)
                           .F64(0.25).Bytes(),
                       before, Angle(v.valid, {1.5, -2.25, 3}, 0.5, 0.25));
    }
}

TEST_F(CSphereRecordsFile, AngleListAppendsTheRecordsInUse)
{
    const CSphereAngleParamArray before{Angle(true, {9, 9, 9}, 9, 9)};
    const CSphereAngleParam first = Angle(true, {1, 2, 3}, 0.5, 0.25);
    const CSphereAngleParam unused = Angle(false, {4, 5, 6}, 0.5, 0.25);
    const CSphereAngleParam third = Angle(true, {7, 8, 9}, 1.5, 0.75);
    const Bytes three = FixtureBytes().I32(3).Append(AngleFile(first)).Append(AngleFile(unused)).Append(AngleFile(third)).Bytes();
    // The list ends with the angle it had, then first and third. Writing such a list again
    // therefore gives a smaller count than the file it came from.
    ExpectFileRead(folder, three, before, CSphereAngleParamArray{before[0], first, third});

    // The writer stores the whole list, records not in use included.
    const CSphereAngleParamArray all{first, unused, third};
    EXPECT_EQ(folder.SavedBytes(all), three);

    // A count below 1 reads nothing and succeeds.
    for (int count : {0, -3}) {
        ExpectFileRead(folder, FixtureBytes().I32(count).Bytes(), before, before);
    }
    // The first input claims 0x7fffffff angles with one present, so the count must be checked
    // against the bytes left. The second has the tag 1003, one past the newest angle tag.
    ExpectFileRefused(folder, three, before,
                      {FixtureBytes().I32(0x7fffffff).Append(AngleFile(first)).Bytes(),
                       FixtureBytes().I32(1).I32(1003).U8(1).F64(1).F64(2).F64(3).F64(0.5).F64(0.25).Bytes()});
}

TEST_F(CSphereRecordsFile, TruncatedAndCorruptBlocksLeaveTheBlock)
{
    const CSphereRatioBlock block = FileSample();
    CSphereRatioBlock kept;
    kept.ratio = 0.5;
    kept.blocks.resize(1);
    Bytes badPolygonTag = BlockFile(block);
    // Bytes 0 to 3 are the block's tag and 4 to 7 the polygon count, so the first polygon's tag
    // starts at byte 8. The error sits in a nested record and still has to leave the whole block
    // unchanged.
    badPolygonTag[8] = 0xEA; // the first polygon's tag becomes 1002
    const std::vector<Bytes> damaged = {
        FixtureBytes().I32(1007).I32(0).F64(0.5).Bytes(),
        FixtureBytes().I32(999).I32(0).F64(0.5).Bytes(),
        FixtureBytes().I32(1006).I32(-1).Bytes(),
        FixtureBytes().I32(1006).I32(0x01000000).Append(ParamFile(block.blocks[0])).Bytes(),
        badPolygonTag,
    };
    ExpectFileRefused(folder, BlockFile(block), kept, damaged);
    ExpectFileRefused(folder, BlockFile(block, 1000), kept);

    // A bow shape's tag must be 1000.
    ExpectFileRefused(folder, BowFile(CSphereBowShapeParam(0.5, 1.0, 0.125)), CSphereBowShapeParam(),
                      {FixtureBytes().I32(1001).F64(0.5).F64(1.0).F64(0.125).Bytes()});
}

} // namespace
