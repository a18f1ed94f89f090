#include <gtest/gtest.h>

#include <vector>

#include "CKivFileIO.h"
#include "CoordLine3D.h"
#include "FixtureBytes.h"
#include "KivTempFolder.h"
#include "MemoryKivArchive.h"
#include "Truncations.h"

namespace {

using Bytes = std::vector<unsigned char>;

CoordLine3D MakeLine(double x1, double y1, double z1, double x2, double y2, double z2)
{
    CoordLine3D line;
    static_cast<CoordLine2D&>(line) = CoordLine2D(x1, y1, x2, y2);
    line.begin3D = CKivCoord3D(x1, y1, z1);
    line.end3D = CKivCoord3D(x2, y2, z2);
    return line;
}

// Archive form of the segment (0,0,1)-(3,4,2) at version 9 and later.
void AppendLineForm(FixtureBytes& f)
{
    f.Str("CoordLine3D");
    f.Str("CoordLine2D").F64(0.6).F64(0.8).F64(5.0);
    f.Str("CKivCoord2D").F64(0).F64(0);
    f.Str("CKivCoord2D").F64(3).F64(4);
    f.Str("CKivCoord3D").F64(1).Str("CKivCoord2D").F64(0).F64(0);
    f.Str("CKivCoord3D").F64(2).Str("CKivCoord2D").F64(3).F64(4);
}

TEST(CoordLine3D, PointContainer)
{
    CoordLine3D line = MakeLine(0, 0, 1, 3, 4, 2);
    const CoordLine3D before = line;
    CKivObject& object = line;
    EXPECT_EQ(object.GetSize(), 2);
    EXPECT_FALSE(object.IsClosed());
    EXPECT_EQ(object.GetCoord3D(0), CKivCoord3D(0, 0, 1));
    EXPECT_EQ(object.GetCoord3D(1), CKivCoord3D(3, 4, 2));
    EXPECT_EQ(object.GetCoord3D(2), CKivCoord3D());
    EXPECT_EQ(object.GetFrontCoord3D(), CKivCoord3D());
    EXPECT_FALSE(object.IsCenter(0));
    EXPECT_TRUE(object.IsCCW());
    // The editing operations do nothing.
    object.InsertPoint(0, CKivCoord3D(9, 9, 9));
    object.MovePoint(0, CKivCoord3D(9, 9, 9));
    object.Append(CKivCoord3D(9, 9, 9));
    object.SwapCoord(0, 1);
    object.DeletePoint(0);
    object.Clear();
    object.MoveBlock(CKivCoord2D(5, 5), CKivCoord3D());
    object.MoveZ(0, 7);
    line.InsertPoint(0, CKivCoord2D(9, 9));
    line.MovePoint(1, CKivCoord2D(9, 9));
    line.Append(CKivCoord2D(9, 9));
    EXPECT_EQ(line, before);
}

TEST(CoordLine3D, Equality)
{
    const CoordLine3D a = MakeLine(0, 0, 1, 3, 4, 2);
    CoordLine3D b = a;
    b.end3D.z += 0.0004;
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b.end3D.z += 0.0002;
    EXPECT_FALSE(a.IsNearlyEqual(b));

    CoordLine3DArray list1, list2;
    EXPECT_EQ(list1, list2);
    list1.push_back(a);
    EXPECT_NE(list1, list2);
    list2.push_back(a);
    EXPECT_EQ(list1, list2);
    list2[0].end3D.z += 0.0004;
    EXPECT_NE(list1, list2);
    EXPECT_TRUE(list1.IsNearlyEqual(list2));
}

TEST(CoordLine3D, ArrayInterface)
{
    CoordLine3DArray list;
    CoordLine3D line = MakeLine(0, 0, 1, 3, 4, 2);
    list.AddElement(&line);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetElement(0)->GetCoord3D(1), CKivCoord3D(3, 4, 2));
    EXPECT_EQ(list.GetElement(1), nullptr);
    list.Erase(0);
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(CoordLine3D, ArchiveForms)
{
    CoordLine3DArray list;
    list.push_back(MakeLine(0, 0, 1, 3, 4, 2));
    list.push_back(MakeLine(0, 0, 1, 3, 4, 2));

    FixtureBytes expected;
    expected.Str("CoordLine3DArray").I32(2);
    AppendLineForm(expected);
    AppendLineForm(expected);
    MemoryKivArchive out(9);
    ASSERT_TRUE(list.Serialize(out));
    EXPECT_EQ(out.Bytes(), expected.Bytes());

    CoordLine3DArray read;
    MemoryKivArchive in(9, expected.Bytes());
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read, list);

    // Below version 9 a segment has no form at all, so a list keeps none: it is written as the count 0, any
    // stored count reads as an empty list, and the list read writes the very same bytes again.
    for (int version : {1, 8}) {
        SCOPED_TRACE(version);
        MemoryKivArchive written(version);
        ASSERT_TRUE(list.Serialize(written));
        const Bytes emptyForm = version >= 2 ? FixtureBytes().Str("CoordLine3DArray").I32(0).Bytes()
                                             : FixtureBytes().I32(0).Bytes();
        EXPECT_EQ(written.Bytes(), emptyForm);
        CoordLine3DArray back = list;
        MemoryKivArchive reread = written.Reader();
        EXPECT_TRUE(back.Serialize(reread));
        EXPECT_TRUE(back.empty());
        EXPECT_EQ(reread.GetReadRemaining(), 0);
        MemoryKivArchive rewritten(version);
        ASSERT_TRUE(back.Serialize(rewritten));
        EXPECT_EQ(rewritten.Bytes(), written.Bytes());
    }
    // A record of an older writer that stored a count: read as an empty list, whatever the bytes after it.
    CoordLine3DArray fromCount = list;
    MemoryKivArchive counted(8, FixtureBytes().Str("CoordLine3DArray").I32(2).Bytes());
    EXPECT_TRUE(fromCount.Serialize(counted));
    EXPECT_TRUE(fromCount.empty());
    // A negative count is refused there too, the list left as it was.
    CoordLine3DArray keptOld = list;
    MemoryKivArchive negativeOld(8, FixtureBytes().Str("CoordLine3DArray").I32(-1).Bytes());
    EXPECT_FALSE(keptOld.Serialize(negativeOld));
    EXPECT_EQ(keptOld, list);
    CoordLine3D single = list[0];
    MemoryKivArchive oldSingle(8);
    ASSERT_TRUE(single.Serialize(oldSingle));
    EXPECT_TRUE(oldSingle.Bytes().empty());

    // Truncated at every length: refused, the list left as it was.
    const Bytes& bytes = expected.Bytes();
    for (const Bytes& prefix : Truncations(bytes)) {
        CoordLine3DArray kept;
        kept.push_back(MakeLine(5, 5, 5, 6, 6, 6));
        MemoryKivArchive cut(9, prefix);
        EXPECT_FALSE(kept.Serialize(cut)) << prefix.size();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0], MakeLine(5, 5, 5, 6, 6, 6));
    }
    // One segment cut short keeps what it held.
    FixtureBytes one;
    AppendLineForm(one);
    for (const Bytes& prefix : Truncations(one.Bytes())) {
        CoordLine3D kept = MakeLine(5, 5, 5, 6, 6, 6);
        MemoryKivArchive cut(9, prefix);
        EXPECT_FALSE(kept.Serialize(cut)) << prefix.size();
        EXPECT_EQ(kept, MakeLine(5, 5, 5, 6, 6, 6));
    }
    // A count that the remaining bytes cannot hold is refused before anything is made.
    CoordLine3DArray huge;
    MemoryKivArchive lying(9, FixtureBytes().Str("CoordLine3DArray").I32(0x7fffffff).Bytes());
    EXPECT_FALSE(huge.Serialize(lying));
    MemoryKivArchive negative(9, FixtureBytes().Str("CoordLine3DArray").I32(-1).Bytes());
    EXPECT_FALSE(huge.Serialize(negative));
    EXPECT_TRUE(huge.empty());
}

TEST(CoordLine3D, FileRecords)
{
    KivTempFolder folder;
    CoordLine3DArray list;
    list.push_back(MakeLine(0, 0, 1, 3, 4, 2));
    const Bytes expected =
        FixtureBytes().I32(1).F64(0).F64(0).F64(3).F64(4).F64(0).F64(0).F64(1).F64(3).F64(4).F64(2).Bytes();
    EXPECT_EQ(folder.SavedBytes(list, "lines.bin"), expected);
    EXPECT_EQ(expected.size(), 4u + 80u);

    CoordLine3DArray read;
    CKivFileIO file;
    ASSERT_TRUE(file.Open(folder.File("lines.bin").c_str()));
    int remaining = 84;
    ASSERT_TRUE(read.LoadData(file, &remaining));
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(read, list);
    file.Close();

    // One byte short of the budget, a short file, a count beyond the budget: refused, the list kept.
    const auto refused = [&](const Bytes& bytes, int budget) {
        CKivFileIO in;
        EXPECT_TRUE(folder.OpenWith(in, bytes));
        CoordLine3DArray kept = list;
        int left = budget;
        EXPECT_FALSE(kept.LoadData(in, &left));
        EXPECT_EQ(kept, list);
    };
    refused(expected, 83);
    refused(Bytes(expected.begin(), expected.end() - 1), 84);
    refused(FixtureBytes().I32(1000000).Bytes(), 84);
    refused(FixtureBytes().I32(-1).Bytes(), 84);
}

}  // namespace
