/*
 * Exercises polylines in the plane and in space, and the lists that hold them: editing by index,
 * parallel moves, comparison, search and storage. The editing tests mix valid indices with ones
 * out of range, which leave a line unchanged, and then compare the whole line. A list is stored
 * either as nested archive records or as two flat arrays, where 16-bit start indices divide one
 * shared point array into lines. In both forms a refused read has to leave the old contents in
 * place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CDivLine.h"
#include "FixtureBytes.h"
#include "FuzzSeeds.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "MemoryKivArchive.h"
#include "OldRecordForm.h"
#include "Truncations.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Pt = CKivCoord2D;

CDivLine Line(std::initializer_list<Pt> points)
{
    CDivLine line;
    line.points.assign(points);
    return line;
}

CDivLineArray Lines(std::initializer_list<CDivLine> lines)
{
    CDivLineArray list;
    list.assign(lines);
    return list;
}

TEST(CDivLine, InsertMoveDeleteSwap)
{
    CDivLine line = Line({Pt(0, 0), Pt(10, 0)});
    // The point goes in behind index 0, and its z is lost because this line holds only x and y.
    line.InsertPoint(0, CKivCoord3D(5, 5, 9));
    EXPECT_EQ(line, Line({Pt(0, 0), Pt(5, 5), Pt(10, 0)}));
    line.InsertPoint(-1, CKivCoord3D(-1, 0, 0));
    // Four points are present by now, so 3 is the last valid index and the point lands at the end.
    // Index 9 on the next line does nothing.
    line.InsertPoint(3, CKivCoord3D(11, 0, 0));
    line.InsertPoint(9, CKivCoord3D(99, 0, 0));
    EXPECT_EQ(line, Line({Pt(-1, 0), Pt(0, 0), Pt(5, 5), Pt(10, 0), Pt(11, 0)}));
    EXPECT_EQ(line.GetSize(), 5);
    EXPECT_FALSE(line.IsClosed());
    EXPECT_EQ(line.GetCoord3D(2), CKivCoord3D(5, 5, 0));
    // Reading past the end gives a default coordinate and does not throw.
    EXPECT_EQ(line.GetCoord3D(5), CKivCoord3D());
    EXPECT_EQ(line.GetFrontCoord3D(), CKivCoord3D(-1, 0, 0));
    EXPECT_EQ(line.GetBackCoord3D(), CKivCoord3D(11, 0, 0));

    line.MovePoint(2, CKivCoord3D(5, 6, 1));
    line.MovePoint(7, CKivCoord3D(0, 0, 0));
    // The ends (-1, 0) and (11, 0) change places. Index 3 still names (10, 0), which DeletePoint
    // then removes.
    line.SwapCoord(0, 4);
    line.SwapCoord(0, 9);
    line.DeletePoint(3);
    line.DeletePoint(-1);
    EXPECT_EQ(line, Line({Pt(11, 0), Pt(0, 0), Pt(5, 6), Pt(-1, 0)}));
    // The shift is target less base, (1, 2) - (0, 1) = (1, 1), and the base's z is ignored.
    line.MoveBlock(Pt(1, 2), CKivCoord3D(0, 1, 7));
    EXPECT_EQ(line, Line({Pt(12, 1), Pt(1, 1), Pt(6, 7), Pt(0, 1)}));
    line.Clear();
    EXPECT_EQ(line.GetSize(), 0);
    EXPECT_EQ(line.GetFrontCoord3D(), CKivCoord3D());
}

TEST(CDivLine, ParallelMovesOfASegment)
{
    CDivLine line = Line({Pt(0, 0), Pt(10, 0)});
    // A positive distance moves the segment to the left of its direction. Going from (0, 0) to
    // (10, 0), left is up, to y = 2.
    line.MoveLine(0, 2.0);
    EXPECT_EQ(line, Line({Pt(0, 2), Pt(10, 2)}));
    // Given a point, the segment moves in parallel until its line passes through it, so the 5
    // along the segment has no effect.
    line.MoveLine(0, CKivCoord3D(5, -3, 0));
    EXPECT_EQ(line, Line({Pt(0, -3), Pt(10, -3)}));
    // Two points make one segment, number 0. Segment 1 does not exist, so nothing moves.
    line.MoveLine(1, 4.0);
    EXPECT_EQ(line, Line({Pt(0, -3), Pt(10, -3)}));

    // The 3-D line keeps its heights.
    CDivLine3D raised;
    raised.Append(CKivCoord3D(0, 0, 1));
    raised.Append(CKivCoord3D(0, 10, 2));
    // This segment runs along +y, so left is -x and both points go to x = -2.
    raised.MoveLine(0, 2.0);
    EXPECT_EQ(raised.points[0], CKivCoord3D(-2, 0, 1));
    EXPECT_EQ(raised.points[1], CKivCoord3D(-2, 10, 2));
    raised.MoveBlock(Pt(1, 1), CKivCoord3D(0, 0, 5));
    EXPECT_EQ(raised.GetCoord3D(1), CKivCoord3D(-1, 11, 2));
    raised.InsertPoint(0, CKivCoord3D(4, 4, 4));
    EXPECT_EQ(raised.GetCoord3D(1), CKivCoord3D(4, 4, 4));
    EXPECT_EQ(raised.GetBackCoord3D(), CKivCoord3D(-1, 11, 2));
}

TEST(CDivLine, Comparisons)
{
    const CDivLine line = Line({Pt(0, 0), Pt(1, 1)});
    CDivLine near = line;
    near.points[1].x += 3e-5;
    EXPECT_FALSE(line == near);
    EXPECT_TRUE(line != near);
    EXPECT_TRUE(line.IsNearlyEqual(near));
    near.points[1].x += 0.001;
    EXPECT_FALSE(line.IsNearlyEqual(near));
    EXPECT_FALSE(line == Line({Pt(0, 0)}));

    CDivLine3D a;
    a.Append(CKivCoord3D(0, 0, 0));
    CDivLine3D b = a;
    // A difference in height alone is enough to break ==, yet 1e-4 is still nearly equal. The
    // lists below follow their elements in both comparisons.
    b.points[0].z = 1e-4;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    CDivLine3DArray listA;
    listA.push_back(a);
    CDivLine3DArray listB;
    listB.push_back(b);
    EXPECT_TRUE(listA != listB);
    EXPECT_TRUE(listA.IsNearlyEqual(listB));
}

TEST(CDivLine, CompareDataLines)
{
    std::vector<std::string> lines;
    // When the counts differ, a single line gives both counts and no points are reported.
    Line({Pt(0, 0), Pt(1, 1), Pt(2, 2)}).CompareData("分割線", Line({Pt(0, 0), Pt(1, 1), Pt(2, 2), Pt(3, 3)}), lines);
    EXPECT_EQ(lines, std::vector<std::string>{"分割線, 辺数, 3, 4"});

    lines.clear();
    // Points are numbered from 1 in the text, and the axis is not named. The list form puts the
    // line's number first, so 2, 1 below means the first point of the second line.
    Line({Pt(0, 0), Pt(1, 1)}).CompareData("L", Line({Pt(0, 0.5), Pt(1, 1)}), lines);
    EXPECT_EQ(lines, std::vector<std::string>{"L, 1, 0.000000, 0.500000"});

    lines.clear();
    const CDivLineArray a = Lines({Line({Pt(0, 0)}), Line({Pt(1, 1)})});
    Lines({Line({Pt(0, 0)})}).CompareData("A", a, lines);
    EXPECT_EQ(lines, std::vector<std::string>{"A, 辺数, 1, 2"});
    lines.clear();
    a.CompareData("A", Lines({Line({Pt(0, 0)}), Line({Pt(2, 1)})}), lines);
    EXPECT_EQ(lines, std::vector<std::string>{"A, 2, 1, 1.000000, 2.000000"});
}

TEST(CDivLineArray, SearchByPointAndBySegment)
{
    const CDivLineArray list = Lines({Line({Pt(0, 0), Pt(1, 1)}), Line({Pt(1, 1), Pt(2, 0)})});
    int line = -1;
    int point = -1;
    ASSERT_TRUE(list.Search(Pt(1, 1), false, &line, &point));
    EXPECT_EQ(line, 0);
    EXPECT_EQ(point, 1);
    ASSERT_TRUE(list.Search(Pt(2 - 2e-5, 2e-5), false, &line, &point));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(point, 1);

    const CDivLineArray flat = Lines({Line({Pt(5, 5)}), Line({Pt(0, 0), Pt(10, 0), Pt(10, 10)})});
    struct Case {
        Pt p;
        bool found;
        int point;
    };
    // In segment mode the point output is the index of the segment's start. (10.00002, 0) lies
    // close to both segments at the corner and gives the first, 0. The offsets place the tolerance
    // between 2e-5 and 3e-5.
    for (const Case c : {Case{Pt(10 + 2e-5, 0), true, 0}, Case{Pt(5, 2e-5), true, 0}, Case{Pt(5, 3e-5), false, -1},
                         Case{Pt(10, 5), true, 1}, Case{Pt(-3e-5, 0), false, -1}}) {
        SCOPED_TRACE(std::to_string(c.p.x) + ", " + std::to_string(c.p.y));
        // Both outputs are reset so that a miss cannot show the previous case's hit.
        line = -1;
        point = -1;
        EXPECT_EQ(flat.Search(c.p, true, &line, &point), c.found);
        EXPECT_EQ(point, c.point);
        EXPECT_EQ(line, c.found ? 1 : -1);
    }
}

TEST(CDivLineArray, AddingRefusesDuplicates)
{
    CDivLineArray list;
    const CDivLine line = Line({Pt(0, 0), Pt(3, 4)});
    EXPECT_TRUE(list.AddDivLine(line));
    EXPECT_FALSE(list.AddDivLine(line));
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_TRUE(list.AddDivLine(Line({Pt(0, 0)})));
    EXPECT_EQ(list.Search(Line({Pt(0, 0)})), 1);
    EXPECT_EQ(list.Search(Line({Pt(9, 9)})), -1);
    // The points of all lines are added up, 2 + 1 = 3; the longest line alone has 2.
    EXPECT_EQ(list.GetPntMax(), 3);
    EXPECT_EQ(CDivLineArray().GetPntMax(), 0);

    // The object-list interface.
    CDivLine other = Line({Pt(7, 7)});
    list.AddElement(&other);
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.GetElement(2)->GetCoord3D(0), CKivCoord3D(7, 7, 0));
    EXPECT_EQ(list.GetElement(3), nullptr);
    // Erasing shifts the later lines down, so (7, 7) goes from index 2 to 1.
    list.Erase(0);
    EXPECT_EQ(list.Search(Line({Pt(7, 7)})), 1);
}

// The empty second line covers a point count of 0 inside a list.
const CDivLineArray kStored = Lines({Line({Pt(1, 2), Pt(3, 4)}), Line({})});

Bytes StoredBytes()
{
    return FixtureBytes()
        .Str("CDivLineArray")
        .I32(2)
        .Str("CDivLine")
        .I32(2)
        .Append(Coord2DForm(1, 2))
        .Append(Coord2DForm(3, 4))
        .Str("CDivLine")
        .I32(0)
        .Bytes();
}

TEST(CDivLineArray, ArchiveForm)
{
    // Serialize both reads and writes, so it needs an object that can change; the constant is
    // copied.
    CDivLineArray list = kStored;
    MemoryKivArchive out(2);
    ASSERT_TRUE(list.Serialize(out));
    EXPECT_EQ(out.Bytes(), StoredBytes());

    MemoryKivArchive old(1);
    ASSERT_TRUE(list.Serialize(old));
    // Without class names only counts and doubles remain: 4 + 4 + 32 + 4 = 44 bytes.
    EXPECT_EQ(old.Bytes(), FixtureBytes().I32(2).I32(2).F64(1).F64(2).F64(3).F64(4).I32(0).Bytes());

    for (int version : {1, 2, 40}) {
        MemoryKivArchive writer(version);
        ASSERT_TRUE(list.Serialize(writer));
        MemoryKivArchive reader = writer.Reader();
        CDivLineArray read;
        ASSERT_TRUE(read.Serialize(reader));
        EXPECT_EQ(read, kStored);
        EXPECT_EQ(reader.GetReadRemaining(), 0);
    }
}

TEST(CDivLineArray, DamagedRecordsLeaveTheListAsItWas)
{
    const CDivLineArray before = Lines({Line({Pt(9, 9)})});
    // The bad counts sit at both levels: a negative line count, a negative point count, and 100000
    // points announced with none following.
    kiv_record::ExpectArchiveRefused(2, StoredBytes(), before,
                                     {FixtureBytes().Str("CDivLineArray").I32(-1).Bytes(),
                                      FixtureBytes().Str("CDivLineArray").I32(1).Str("CDivLine").I32(-2).Bytes(),
                                      FixtureBytes().Str("CDivLineArray").I32(1).Str("CDivLine").I32(100000).Bytes()});
    CDivLine line = Line({Pt(9, 9)});
    MemoryKivArchive cut(2, FixtureBytes().Str("CDivLine").I32(2).Append(Coord2DForm(1, 2)).Bytes());
    EXPECT_FALSE(line.Serialize(cut));
    EXPECT_EQ(line, Line({Pt(9, 9)}));
}

TEST(CDivLineArray, OldFlatForm)
{
    const unsigned short starts[] = {0, 0, 2};
    // These values are exact in a float, so the comparison below needs no allowance for rounding.
    const XY_FPAIR points[] = {{1.5f, 2.5f}, {-3.0f, 4.0f}};
    CDivLineArray list;
    NoteFuzzSeed("old-divlines", OldRecordForm().Value(2).Array(starts, 3).Array(points, 2).Bytes());
    ASSERT_TRUE(list.FromOldParam(2, starts, 3, points, 2));
    EXPECT_EQ(list, Lines({Line({}), Line({Pt(1.5, 2.5), Pt(-3, 4)})}));

    unsigned short* outStarts = nullptr;
    XY_FPAIR* outPoints = nullptr;
    ASSERT_TRUE(list.GetOldParam(outStarts, outPoints));
    ASSERT_NE(outStarts, nullptr);
    EXPECT_EQ(std::vector<unsigned short>(outStarts, outStarts + 3), std::vector<unsigned short>({0, 0, 2}));
    Bytes raw(16);
    std::memcpy(raw.data(), outPoints, raw.size());
    EXPECT_EQ(raw, FixtureBytes().F32(1.5f).F32(2.5f).F32(-3.0f).F32(4.0f).Bytes());
    // Both arrays belong to the caller. The pointers dangle until the next call, which has to set
    // them to null for an empty list.
    delete[] outStarts;
    delete[] outPoints;

    EXPECT_TRUE(CDivLineArray().GetOldParam(outStarts, outPoints));
    EXPECT_EQ(outStarts, nullptr);
    EXPECT_EQ(outPoints, nullptr);

    // A count below 1 empties the list.
    CDivLineArray emptied = list;
    EXPECT_TRUE(emptied.FromOldParam(0, nullptr, 0, nullptr, 0));
    EXPECT_TRUE(emptied.empty());
}

TEST(CDivLineArray, OldFlatFormRefusesIndicesOutsideTheArrays)
{
    const XY_FPAIR points[] = {{1, 1}, {2, 2}, {3, 3}};
    struct Case {
        const char* what;
        int n;
        std::vector<unsigned short> starts;
        int pointCount;
    };
    // Three lines would need four starts, a start of 4 exceeds the three points, and 2 followed by
    // 1 would give the second line a length of -1.
    const std::vector<Case> cases = {
        {"more lines than start entries", 3, {0, 1, 2}, 3},
        {"a start beyond the points", 2, {0, 1, 4}, 3},
        {"decreasing starts", 2, {0, 2, 1}, 3},
        {"a negative point count", 1, {0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDivLineArray list = Lines({Line({Pt(9, 9)})});
        EXPECT_FALSE(list.FromOldParam(c.n, c.starts.data(), static_cast<int>(c.starts.size()), points, c.pointCount));
        EXPECT_EQ(list, Lines({Line({Pt(9, 9)})}));
    }
    CDivLineArray list;
    EXPECT_FALSE(list.FromOldParam(1, nullptr, 2, points, 3));

    // More points than the 16-bit start indices can count are refused, not cut.
    CDivLineArray huge;
    // With a single line the last start equals its point count. 65536 would wrap to 0 in 16 bits,
    // while 65535 is the largest value that fits.
    huge.resize(1);
    huge[0].points.resize(65536);
    unsigned short* outStarts = nullptr;
    XY_FPAIR* outPoints = nullptr;
    EXPECT_FALSE(huge.GetOldParam(outStarts, outPoints));
    EXPECT_EQ(outStarts, nullptr);
    EXPECT_EQ(outPoints, nullptr);
    huge[0].points.resize(65535);
    EXPECT_TRUE(huge.GetOldParam(outStarts, outPoints));
    EXPECT_EQ(outStarts[1], 65535);
    delete[] outStarts;
    delete[] outPoints;
}

} // namespace
