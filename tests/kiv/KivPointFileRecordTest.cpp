/*
 * Checks the plain file form of the point types, which has no names or versions: coordinates as
 * doubles in the order x, y, z, second height, then the kind as an int. LoadData takes an open
 * file and a count of the bytes the caller still allows, and lowers that count as it reads.
 * Loading must fail when either the count or the file runs out, and a failed outline load must
 * leave the target unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivCoord3DEx.h"
#include "CKivFileIO.h"
#include "FixtureBytes.h"
#include "KivTempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

class KivPointFileRecord : public testing::Test {
protected:
    template <class T>
    Bytes Saved(const T& value)
    {
        return folder.SavedBytes(value);
    }

    // Opens a file holding the bytes.
    void OpenWith(CKivFileIO& file, const Bytes& bytes) { ASSERT_TRUE(folder.OpenWith(file, bytes)); }

    KivTempFolder folder;
};

TEST_F(KivPointFileRecord, RecordsAreRawDoublesAndInts)
{
    EXPECT_EQ(Saved(CKivCoord2D(1, -2)), FixtureBytes().F64(1).F64(-2).Bytes());
    EXPECT_EQ(Saved(CKivCoord3D(1, 2, 3)), FixtureBytes().F64(1).F64(2).F64(3).Bytes());
    EXPECT_EQ(Saved(CKivCoord3DEx(1, 2, 3, 4)), FixtureBytes().F64(1).F64(2).F64(3).F64(4).Bytes());
    const CKivCoord3DExCrsPnt vertex(CKivCoord3DEx(1, 2, 3, 4), 2);
    EXPECT_EQ(Saved(vertex), FixtureBytes().F64(1).F64(2).F64(3).F64(4).I32(2).Bytes());
    // Four doubles of 8 bytes and one 4-byte int make 36 bytes a vertex, the size behind the byte
    // counts in the tests below.
    EXPECT_EQ(Saved(vertex).size(), 36u);

    CKivCoord3DExCrsPntArray outline;
    outline.push_back(vertex);
    outline.push_back(CKivCoord3DExCrsPnt(CKivCoord3DEx(5, 6, 7, 8)));
    EXPECT_EQ(Saved(outline), FixtureBytes()
                                  .I32(2)
                                  .F64(1).F64(2).F64(3).F64(4).I32(2)
                                  .F64(5).F64(6).F64(7).F64(8).I32(0)
                                  .Bytes());
    // An empty outline still writes its count, so a reader finds a zero and not a missing record.
    EXPECT_EQ(Saved(CKivCoord3DExCrsPntArray()), FixtureBytes().I32(0).Bytes());
}

TEST_F(KivPointFileRecord, LoadCountsTheRemainingBytesDown)
{
    CKivFileIO file;
    OpenWith(file, FixtureBytes().F64(1).F64(2).F64(3).F64(4).I32(1).Bytes());
    CKivCoord3DExCrsPnt vertex;
    int remaining = 40;
    EXPECT_TRUE(vertex.LoadData(file, &remaining));
    // The vertex takes 36 of the 40 bytes allowed, leaving 4.
    EXPECT_EQ(remaining, 4);
    EXPECT_EQ(vertex, CKivCoord3DExCrsPnt(CKivCoord3DEx(1, 2, 3, 4), 1));
}

TEST_F(KivPointFileRecord, Coord2DWithTwelveBytesLeftReadsXThenFails)
{
    CKivFileIO file;
    OpenWith(file, FixtureBytes().F64(1.5).F64(2.5).Bytes());
    CKivCoord2D point(7, 8);
    // The file holds all 16 bytes, so only the count can stop the load. Taking x lowers 12 to 4,
    // and y lowers it to -4 and fails before reading, so y keeps 8 and the file stays at position
    // 8.
    int remaining = 12;
    EXPECT_FALSE(point.LoadData(file, &remaining));
    EXPECT_EQ(remaining, -4);
    EXPECT_EQ(point.x, 1.5);
    EXPECT_EQ(point.y, 8.0);
    EXPECT_EQ(file.GetFilePosition(), 8);
}

TEST_F(KivPointFileRecord, ShortReadFails)
{
    CKivFileIO file;
    OpenWith(file, FixtureBytes().F64(1).F64(2).I32(0).Bytes());
    CKivCoord3D point(7, 8, 9);
    // Here the count is ample and the file is what ends: its 20 bytes cover x, y and half of z, so
    // z keeps its 9.
    int remaining = 100;
    EXPECT_FALSE(point.LoadData(file, &remaining));
    EXPECT_EQ(point.z, 9.0);
}

TEST_F(KivPointFileRecord, OutlineRoundTrip)
{
    CKivCoord3DExCrsPntArray outline;
    outline.push_back(CKivCoord3DExCrsPnt(CKivCoord3DEx(1, 2, 3, 4), 1));
    outline.push_back(CKivCoord3DExCrsPnt(CKivCoord3DEx(-1, 0.5, 0, 0)));
    const Bytes bytes = Saved(outline);
    CKivFileIO file;
    OpenWith(file, bytes);
    CKivCoord3DExCrsPntArray read;
    // The count starts at 4 + 2 * 36 = 76 and must come out at exactly 0.
    int remaining = static_cast<int>(bytes.size());
    EXPECT_TRUE(read.LoadData(file, &remaining));
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(read, outline);
}

TEST_F(KivPointFileRecord, OutlineCountIsCheckedBeforeAnythingGrows)
{
    CKivCoord3DExCrsPntArray kept;
    kept.push_back(CKivCoord3DExCrsPnt(CKivCoord3DEx(9, 9, 9, 9)));
    struct Case {
        Bytes bytes;
        int remaining;
    };
    const Bytes oneVertex = FixtureBytes().F64(1).F64(2).F64(3).F64(4).I32(0).Bytes();
    // A count of 40 allows the leading int and one vertex. The value 0x7fffffff times 36 does not
    // fit in an int, so a size check by plain int multiplication could be fooled. The last case is
    // too short to hold even the vertex count.
    const Case cases[] = {
        {FixtureBytes().I32(-1).Append(oneVertex).Bytes(), 40},
        {FixtureBytes().I32(0x7fffffff).Append(oneVertex).Bytes(), 40},
        // The budget holds one vertex; the file holds two.
        {FixtureBytes().I32(2).Append(oneVertex).Append(oneVertex).Bytes(), 40},
        // The budget holds two vertices; the file ends inside the second.
        {FixtureBytes().I32(2).Append(oneVertex).I32(5).Bytes(), 76},
        {FixtureBytes().I16(1).Bytes(), 76},
    };
    for (const Case& c : cases) {
        CKivFileIO file;
        OpenWith(file, c.bytes);
        CKivCoord3DExCrsPntArray read = kept;
        int remaining = c.remaining;
        EXPECT_FALSE(read.LoadData(file, &remaining));
        EXPECT_EQ(read, kept);
    }
}

} // namespace
