/*
 * These tests check CFileArchive, which takes its path in the constructor and then opens or saves
 * that file. Failures are not thrown: the first one is kept, later transfers do nothing, and
 * GetError or Close tells the caller. Each reading test therefore fills its variables beforehand,
 * to show that a failed read leaves them alone. Expected bytes come from FixtureBytes, where a
 * text is a 16-bit length, its characters and a zero byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CFileArchive.h"
#include "FileBytes.h"
#include "FixtureBytes.h"
#include "PlatformFixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CFileArchiveTest : public PlatformFixture {
protected:
    std::filesystem::path File() const { return Root() / u8"スメトラ　設定ファイル Pelko.dat"; }
    GS::UniString Path() const { return PathText(File()); }
};

TEST_F(CFileArchiveTest, SavesTheVersionThenTheValues)
{
    {
        CFileArchive ar(Path());
        ASSERT_EQ(ar.Save(24), 0);
        EXPECT_FALSE(ar.IsLoading());
        // The literal, the std::string and the UniString all share one text form on disk; the
        // UniString is converted to code page 932 first, so its two signs take four bytes.
        ar << true << 0.5 << 2.0f << static_cast<short>(4) << 19 << "ab" << std::string("c") << GS::UniString(u"なし");
        EXPECT_EQ(ar.GetError(), 0);
        EXPECT_EQ(ar.Close(), 0);
    }
    EXPECT_EQ(ReadFileBytes(File()), FixtureBytes()
                                         .I32(24)
                                         .U8(1)
                                         .F64(0.5)
                                         .F32(2.0f)
                                         .I16(4)
                                         .I32(19)
                                         .Str("ab")
                                         .Str("c")
                                         .Str("\x82\xc8\x82\xb5") // なし in code page 932
                                         .Bytes());
}

TEST_F(CFileArchiveTest, OpenOfAMissingFileGivesError1)
{
    CFileArchive ar(Path());
    EXPECT_EQ(ar.Open(), 1);
    EXPECT_EQ(ar.GetError(), 1);
    EXPECT_TRUE(ar.IsLoading());
}

TEST_F(CFileArchiveTest, OpenOfAnEmptyFileGivesResult0AndError3)
{
    WriteFileBytes(File(), {});
    CFileArchive ar(Path());
    // A result of 0 means only that the file could be opened. The version could not be read, so a
    // caller has to look at GetError as well.
    EXPECT_EQ(ar.Open(), 0);
    EXPECT_EQ(ar.GetError(), 3);
    EXPECT_EQ(ar.GetVersion(), 0);
}

TEST_F(CFileArchiveTest, ReadsAHandBuiltFile)
{
    WriteFileBytes(File(), FixtureBytes().I32(21).I16(7).Str("abc").U8(1).Bytes());
    CFileArchive ar(Path());
    ASSERT_EQ(ar.Open(), 0);
    EXPECT_EQ(ar.GetVersion(), 21);
    short s = 0;
    // Exactly enough for "abc" and its terminating zero.
    char text[4] = {};
    bool flag = false;
    // On a loading archive Serialize reads into its argument, just as >> does.
    ar.Serialize(s);
    ar >> text;
    ar.Serialize(flag);
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(s, 7);
    EXPECT_STREQ(text, "abc");
    EXPECT_TRUE(flag);
}

// After the first failed transfer nothing more is read: the later values keep what they held.
TEST_F(CFileArchiveTest, AShortFileSetsError3AndLeavesTheLaterValues)
{
    // Six bytes follow the version. The first int takes four, the second finds only two and fails.
    // The short would fit in those two, yet it must stay 9 because the error stops further reads.
    WriteFileBytes(File(), FixtureBytes().I32(24).I32(5).I16(1).Bytes());
    CFileArchive ar(Path());
    ASSERT_EQ(ar.Open(), 0);
    int first = 0;
    int second = 8;
    short third = 9;
    ar >> first >> second >> third;
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 8);
    EXPECT_EQ(third, 9);
    EXPECT_EQ(ar.GetError(), 3);
}

TEST_F(CFileArchiveTest, RefusesTextsAndCountsThatCannotBeRight)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // One length is below zero; the other claims 30000 characters where four bytes follow.
    const std::vector<Case> cases = {
        {"negative length", FixtureBytes().I32(24).I16(-2).Chars("abc").Bytes()},
        {"length beyond the file", FixtureBytes().I32(24).I16(30000).Chars("abc").U8(0).Bytes()},
    };
    for (const Case& c : cases) {
        WriteFileBytes(File(), c.bytes);
        CFileArchive ar(Path());
        ASSERT_EQ(ar.Open(), 0) << c.name;
        GS::UniString text(u"前");
        ar >> text;
        EXPECT_EQ(ar.GetError(), 3) << c.name;
        EXPECT_EQ(text, GS::UniString(u"前")) << c.name;
    }
    // Four characters and the terminating zero need five bytes, one more than the buffer has, so
    // nothing may be copied.
    WriteFileBytes(File(), FixtureBytes().I32(24).Str("abcd").Bytes());
    {
        CFileArchive ar(Path());
        ASSERT_EQ(ar.Open(), 0);
        char buffer[4] = "xyz";
        ar >> buffer;
        EXPECT_EQ(ar.GetError(), 3);
        EXPECT_STREQ(buffer, "xyz");
    }
    // Eight bytes follow the count and each element needs four, so at most two fit. 3 would need
    // 12 bytes; 0x40000000 times 4 is 2^32, which becomes 0 in 32-bit arithmetic and would slip
    // through a check that multiplies that way.
    for (int stored : {-1, 3, 0x40000000}) {
        WriteFileBytes(File(), FixtureBytes().I32(24).I32(stored).I32(0).I32(0).Bytes());
        CFileArchive ar(Path());
        ASSERT_EQ(ar.Open(), 0);
        int count = 77;
        EXPECT_FALSE(ar.ReadCount(count, 4)) << stored;
        EXPECT_EQ(count, 77);
        EXPECT_EQ(ar.GetError(), 3);
    }
    // The largest count that fits: 2 times 4 is exactly the eight bytes left.
    WriteFileBytes(File(), FixtureBytes().I32(24).I32(2).I32(0).I32(0).Bytes());
    CFileArchive ar(Path());
    ASSERT_EQ(ar.Open(), 0);
    int count = 0;
    EXPECT_TRUE(ar.ReadCount(count, 4));
    EXPECT_EQ(count, 2);
}

TEST_F(CFileArchiveTest, AFailedSaveLeavesTheOldFile)
{
    const Bytes old = FixtureBytes().I32(23).I32(1).Bytes();
    WriteFileBytes(File(), old);
    {
        CFileArchive ar(Path());
        ASSERT_EQ(ar.Save(24), 0);
        // The text is longer than a 16-bit length can tell. The 2 after it must not clear the
        // error, or the end of the block would replace the old file.
        ar << 1 << std::string(40000, 'a') << 2;
        EXPECT_EQ(ar.GetError(), 3);
    }
    EXPECT_EQ(ReadFileBytes(File()), old);
    EXPECT_EQ(FolderNames(Root()).size(), 4u);
}

TEST_F(CFileArchiveTest, ASaveThatCannotCreateItsFileGivesError1)
{
    CFileArchive ar(PathText(Root() / "missing" / "x.dat"));
    EXPECT_EQ(ar.Save(24), 1);
    EXPECT_EQ(ar.GetError(), 1);
    // Writing after a failed Save must keep the first error, 1, and not turn it into another.
    ar << 5;
    EXPECT_EQ(ar.GetError(), 1);
}

TEST_F(CFileArchiveTest, ReadingFromAWritingArchiveFails)
{
    CFileArchive ar(Path());
    ASSERT_EQ(ar.Save(24), 0);
    int value = 0;
    // The wrong direction counts as a failed transfer, so it also spoils the save: Close returns 3
    // and no target file appears.
    ar >> value;
    EXPECT_EQ(ar.GetError(), 3);
    EXPECT_EQ(ar.Close(), 3);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

} // namespace
