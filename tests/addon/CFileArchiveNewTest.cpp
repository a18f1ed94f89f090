/*
 * These tests run CFileArchiveNew on real files under the fixture's folder and check both the
 * bytes on disk and the way failures are reported. Open and Save give their result as a return
 * code, a failed read throws an unsigned int, and a failed write is kept as an error that GetError
 * and Close return. A file starts with a 32-bit version, followed by the values without padding.
 * Expected contents are built by hand with FixtureBytes, so the format is checked apart from the
 * archive's own reading code.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CFileArchiveNew.h"
#include "FileBytes.h"
#include "FixtureBytes.h"
#include "PlatformFixture.h"
#include "ThrownCode.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CFileArchiveNewTest : public PlatformFixture {
protected:
    std::filesystem::path File() const { return Root() / u8"スメトラ.dat"; }
};

TEST_F(CFileArchiveNewTest, SavesTheVersionThenTheValues)
{
    {
        CFileArchiveNew ar;
        ASSERT_EQ(ar.Save(PathText(File()), 1047), 0);
        EXPECT_FALSE(ar.IsLoading());
        // No Close follows: leaving the block has to complete the save, since the file is compared
        // right after it.
        ar << 5 << true << 2.0 << 7LL << GS::UniString("abc");
    }
    EXPECT_EQ(ReadFileBytes(File()), FixtureBytes().I32(1047).I32(5).U8(1).F64(2.0).I64(7).Str("abc").Bytes());
    EXPECT_EQ(FolderNames(Root()).size(), 4u); // AddOn, Temp, UserSettings and the file: no temporary left
}

TEST_F(CFileArchiveNewTest, OpensAndReadsAHandBuiltFile)
{
    WriteFileBytes(File(), FixtureBytes().I32(1040).I16(3).Str("xyz").Bytes());
    CFileArchiveNew ar;
    ASSERT_EQ(ar.Open(PathText(File())), 0);
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_EQ(ar.GetVersion(), 1040);
    short s = 0;
    std::string text;
    ar >> s >> text;
    EXPECT_EQ(s, 3);
    EXPECT_EQ(text, "xyz");
    EXPECT_EQ(ar.GetReadRemaining(), 0);
    // With 0 bytes remaining, even a two-byte read has to throw.
    EXPECT_THROW(ar >> s, unsigned int);
}

TEST_F(CFileArchiveNewTest, OpenRefusesMissingFilesFoldersAndFilesWithoutAWholeVersion)
{
    CFileArchiveNew missing;
    EXPECT_EQ(missing.Open(PathText(File())), 1);
    CFileArchiveNew folder;
    EXPECT_EQ(folder.Open(PathText(Root())), 1);

    // The version takes four bytes and only three are there, which gives 3, whereas a file that
    // cannot be opened gives 1.
    WriteFileBytes(File(), Bytes{0x17, 0x04, 0x00});
    CFileArchiveNew shortFile;
    EXPECT_EQ(shortFile.Open(PathText(File())), 3);
    int value = 0;
    EXPECT_THROW(shortFile >> value, unsigned int);
}

TEST_F(CFileArchiveNewTest, ReadingPastTheEndThrows2AndKeepsTheValue)
{
    // After the version two of the six bytes are left, too few for the four-byte int, so the read
    // fails without a partial store.
    WriteFileBytes(File(), FixtureBytes().I32(1047).I16(1).Bytes());
    CFileArchiveNew ar;
    ASSERT_EQ(ar.Open(PathText(File())), 0);
    int value = 9;
    EXPECT_EQ(ThrownCode([&] { ar >> value; }), 2u);
    EXPECT_EQ(value, 9);
}

TEST_F(CFileArchiveNewTest, ReadingWithoutAnOpenFileThrows1)
{
    CFileArchiveNew ar;
    EXPECT_EQ(ar.Open(PathText(File())), CFileArchiveNew::ERROR_OPEN);
    int value = 0;
    // A failed Open leaves the archive without a file, and a read then throws 1 instead of the 2
    // for reading past the end.
    EXPECT_EQ(ThrownCode([&] { ar >> value; }), 1u);
}

TEST_F(CFileArchiveNewTest, ASaveThatCannotCreateItsFileReturns1)
{
    CFileArchiveNew inMissingFolder;
    EXPECT_EQ(inMissingFolder.Save(PathText(Root() / "missing" / "x.dat"), 1047), 1);
    CFileArchiveNew onAFolder;
    EXPECT_EQ(onAFolder.Save(PathText(Root() / "AddOn"), 1047), 1);
    EXPECT_TRUE(std::filesystem::is_directory(Root() / "AddOn"));
}

// The target keeps its old bytes until a save completes.
TEST_F(CFileArchiveNewTest, TheTargetIsReplacedOnlyWhenTheSaveCompletes)
{
    const Bytes old = FixtureBytes().I32(1000).I32(1).Bytes();
    WriteFileBytes(File(), old);
    {
        CFileArchiveNew ar;
        ASSERT_EQ(ar.Save(PathText(File()), 1047), 0);
        ar << 5;
        EXPECT_EQ(ReadFileBytes(File()), old);
        ar.Abort();
    }
    EXPECT_EQ(ReadFileBytes(File()), old);
    {
        CFileArchiveNew ar;
        ASSERT_EQ(ar.Save(PathText(File()), 1047), 0);
        // The length field is a signed 16-bit number, at most 32767. The write records error 3
        // instead of throwing, and Close returns it and drops the save.
        ar << std::string(40000, 'x'); // too long for its length field
        EXPECT_EQ(ar.GetError(), 3);
        EXPECT_EQ(ar.Close(), 3);
    }
    EXPECT_EQ(ReadFileBytes(File()), old);
    try {
        CFileArchiveNew ar;
        ASSERT_EQ(ar.Save(PathText(File()), 1047), 0);
        ar << 5;
        // The destructor runs while the stack unwinds and must drop the save here, although at a
        // normal end of scope it completes one.
        throw std::runtime_error("stopped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadFileBytes(File()), old);
    EXPECT_EQ(FolderNames(Root()).size(), 4u);
    {
        CFileArchiveNew ar;
        ASSERT_EQ(ar.Save(PathText(File()), 1047), 0);
        ar << 5;
        // The explicit Close puts the new file in place at once: it is read while the archive is
        // still in scope.
        EXPECT_EQ(ar.Close(), 0);
        EXPECT_EQ(ReadFileBytes(File()), FixtureBytes().I32(1047).I32(5).Bytes());
    }
}

TEST_F(CFileArchiveNewTest, RoundTripsThroughTheFile)
{
    GS::Guid guid;
    guid.Generate();
    {
        CFileArchiveNew ar;
        ASSERT_EQ(ar.Save(PathText(File()), 1047), 0);
        ar << guid << GS::UniString(u"標準設定") << 1.25f;
    }
    CFileArchiveNew ar;
    ASSERT_EQ(ar.Open(PathText(File())), 0);
    GS::Guid readGuid;
    GS::UniString name;
    float f = 0;
    ar >> readGuid >> name >> f;
    EXPECT_EQ(readGuid, guid);
    EXPECT_EQ(name, GS::UniString(u"標準設定"));
    EXPECT_EQ(f, 1.25f);
}

} // namespace
