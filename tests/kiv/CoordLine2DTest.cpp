/*
 * Checks a plane segment that keeps its direction cosine, sine and length cached beside its two
 * end points. Much of the behaviour turns on when that cache is refreshed: construction and
 * SetCosSin compute it, a file read rebuilds it, but an archive read takes it as stored. Writing
 * to an end point directly leaves the cache stale until SetCosSin is called. Archive and file
 * layouts are assembled by hand with FixtureBytes, and refused reads must leave the segment
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CKivFileIO.h"
#include "CoordLine2D.h"
#include "FixtureBytes.h"
#include "KivTempFolder.h"
#include "MemoryKivArchive.h"
#include "Truncations.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Appends to the builder passed in and returns that same builder. Names appear in the archive from
// version 2 on; version 1 has the bare coordinates.
FixtureBytes& Point2DForm(FixtureBytes& f, int version, double x, double y)
{
    if (version >= 2) f.Str("CKivCoord2D");
    return f.F64(x).F64(y);
}

// The archive form of CoordLine2D, built from the layout.
Bytes Line2DForm(int version, double c, double s, double len, double bx, double by, double ex, double ey)
{
    // The cached cosine, sine and length come before the two points. They are separate arguments
    // so that a test can store a cache which does not fit the points.
    FixtureBytes f;
    if (version >= 2) f.Str("CoordLine2D");
    f.F64(c).F64(s).F64(len);
    Point2DForm(f, version, bx, by);
    Point2DForm(f, version, ex, ey);
    return f.Bytes();
}

TEST(CoordLine2D, CacheAndLocalFrame)
{
    // A 3-4-5 triangle gives round numbers. Along the line, (3, 4) lies at 3*0.6 + 4*0.8 = 5;
    // across it, (-4, 3) lies at 4*0.8 + 3*0.6 = 5, positive to the left.
    const CoordLine2D line(0, 0, 3, 4);
    EXPECT_DOUBLE_EQ(line.cos, 0.6);
    EXPECT_DOUBLE_EQ(line.sin, 0.8);
    EXPECT_DOUBLE_EQ(line.length, 5.0);
    EXPECT_DOUBLE_EQ(line.GetLocalCoordX(CKivCoord2D(3, 4)), 5.0);
    EXPECT_DOUBLE_EQ(line.GetLocalCoordY(CKivCoord2D(-4, 3)), 5.0);

    const CoordLine2D fresh;
    EXPECT_EQ(fresh.cos, 1.0);
    EXPECT_EQ(fresh.sin, 0.0);
    EXPECT_EQ(fresh.length, 0.0);
    // Built from coincident ends the direction is 0/0, so it differs from the default.
    const CoordLine2D point(CKivCoord2D(0, 0), CKivCoord2D(0, 0));
    EXPECT_TRUE(std::isnan(point.cos));
    EXPECT_NE(fresh, point);

    CoordLine2D moved(0, 0, 2, 0);
    // A positive distance shifts the segment to its left, here upwards, and leaves its direction
    // alone.
    moved.SetDistance(1);
    EXPECT_EQ(moved.begin, CKivCoord2D(0, 1));
    EXPECT_EQ(moved.end, CKivCoord2D(2, 1));
    moved.end = CKivCoord2D(2, 3);
    // Needed after the direct write to end above, which does not touch the cache. The segment now
    // runs from (0, 1) to (2, 3).
    moved.SetCosSin();
    EXPECT_DOUBLE_EQ(moved.length, std::hypot(2.0, 2.0));
}

TEST(CoordLine2D, OnLineTests)
{
    const CoordLine2D line(0, 0, 2, 0);
    double tol = 0.01;
    // The point lies exactly at the tolerance, which IsOnLine accepts and CheckRange refuses.
    EXPECT_TRUE(line.IsOnLine(CKivCoord2D(1, 0.01), &tol));
    EXPECT_FALSE(line.CheckRange(CKivCoord2D(1, 0.01), &tol));  // strict
    EXPECT_TRUE(line.CheckRange(CKivCoord2D(1, 0.009), &tol));
    EXPECT_EQ(tol, 0.01);  // the tolerance is only read
    tol = 0.009;
    EXPECT_FALSE(line.IsOnLine(CKivCoord2D(1, 0.01), &tol));
    EXPECT_TRUE(line.IsOnLine(CKivCoord2D(0, 0), &tol));
    EXPECT_TRUE(line.IsOnLine(CKivCoord2D(2, 0), &tol));
    // The tolerance applies across the line only. Along it the range stops at the ends, so 0.0001
    // beyond is refused although the tolerance is 0.009.
    EXPECT_FALSE(line.IsOnLine(CKivCoord2D(2.0001, 0), &tol));
    EXPECT_FALSE(line.CheckRange(CKivCoord2D(-0.0001, 0), &tol));
}

TEST(CoordLine2D, Equality)
{
    CoordLine2D a(0, 0, 3, 4);
    CoordLine2D b = a;
    b.length += 0.0004;
    EXPECT_TRUE(a.IsNearlyEqual(b));
    EXPECT_DOUBLE_EQ(b.length, 5.0004);  // neither segment is changed
    EXPECT_EQ(a.length, 5.0);
    EXPECT_NE(a, b);  // the cache must match exactly
    b.length = a.length;
    // Changing begin directly leaves the cache equal, so this isolates the tolerance on the
    // points: 2e-5 still counts as equal, 3e-5 in total does not.
    b.begin.x += 2e-5;
    EXPECT_EQ(a, b);
    b.begin.x += 1e-5;
    EXPECT_NE(a, b);
    b.length += 0.0006;
    EXPECT_FALSE(a.IsNearlyEqual(b));
}

TEST(CoordLine2D, ArchiveForms)
{
    for (int version : {1, 2}) {
        CoordLine2D line(1, 2, 4, 6);
        MemoryKivArchive out(version);
        ASSERT_TRUE(line.Serialize(out));
        // From (1, 2) to (4, 6) the steps are 3 and 4, hence 0.6, 0.8 and 5. The comparison is
        // byte for byte, so the cache has to be exact to the last bit.
        const Bytes expected = Line2DForm(version, 0.6, 0.8, 5.0, 1, 2, 4, 6);
        EXPECT_EQ(out.Bytes(), expected) << version;

        CoordLine2D read;
        MemoryKivArchive in(version, expected);
        ASSERT_TRUE(read.Serialize(in));
        EXPECT_EQ(read, line);
        EXPECT_EQ(in.GetReadRemaining(), 0);
    }
    // The cache is taken as stored, not recomputed.
    CoordLine2D read;
    // This cache contradicts the points, whose length is 5, so a recomputation on reading would
    // show.
    MemoryKivArchive in(2, Line2DForm(2, 0.0, 1.0, 7.0, 1, 2, 4, 6));
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read.length, 7.0);
    EXPECT_EQ(read.cos, 0.0);

    // Truncated anywhere: refused, the segment left as it was.
    const Bytes whole = Line2DForm(2, 0.0, 1.0, 7.0, 1, 2, 4, 6);
    for (const Bytes& prefix : Truncations(whole)) {
        CoordLine2D kept(9, 9, 9, 10);
        MemoryKivArchive cut(2, prefix);
        EXPECT_FALSE(kept.Serialize(cut)) << prefix.size();
        EXPECT_EQ(kept, CoordLine2D(9, 9, 9, 10)) << prefix.size();
    }
}

TEST(CoordLine2D, FileRecord)
{
    KivTempFolder folder;
    const CoordLine2D line(1, 2, 4, 6);
    // Only the four coordinates are stored, 32 bytes, without names or cache.
    const Bytes expected = FixtureBytes().F64(1).F64(2).F64(4).F64(6).Bytes();
    EXPECT_EQ(folder.SavedBytes(line, "line.bin"), expected);

    CoordLine2D read;
    CKivFileIO file;
    ASSERT_TRUE(file.Open(folder.File("line.bin").c_str()));
    // The read takes 32 from the budget and leaves 40 - 32 = 8.
    int remaining = 40;
    ASSERT_TRUE(read.LoadData(file, &remaining));
    EXPECT_EQ(remaining, 8);
    EXPECT_EQ(read, line);  // the cache is recomputed
    file.Close();

    // A budget too small for the record refuses it and leaves the segment alone.
    ASSERT_TRUE(file.Open(folder.File("line.bin").c_str()));
    // One byte less than a record, while the reopened file still holds all 32, so the refusal
    // comes from the budget.
    remaining = 31;
    CoordLine2D kept(9, 9, 9, 10);
    EXPECT_FALSE(kept.LoadData(file, &remaining));
    EXPECT_EQ(kept, CoordLine2D(9, 9, 9, 10));
    file.Close();

    // The opposite case: the budget of 100 is ample, but the file ends after three of the four
    // doubles. The three that could be read must not reach the segment.
    folder.WriteFile("short.bin", FixtureBytes().F64(1).F64(2).F64(4).Bytes());
    ASSERT_TRUE(file.Open(folder.File("short.bin").c_str()));
    remaining = 100;
    EXPECT_FALSE(kept.LoadData(file, &remaining));
    EXPECT_EQ(kept, CoordLine2D(9, 9, 9, 10));
}

}  // namespace
