/*
 * Writes small block files byte by byte and checks what the loaders and the masking function make
 * of them. A block is a 32-bit id, a 32-bit length and that many payload bytes. A test puts
 * site.PL2 into the fixture's folder, loads it through a path with another extension or none, and
 * a reader callback records what it was handed in a Seen. The loaders pass the reader's own result
 * through, so 7 means a block was found and read whole, while 0 or -1 comes from the loader
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureBytes.h"
#include "KivBlockFile.h"
#include "KivBlockFileSpy.h"
#include "KivTempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

using Seen = KivBlockSeen;
constexpr auto ReadBlock = KivSpyBlock;
constexpr auto ReadBlockEx = KivSpyBlockEx;

class KivBlockFileTest : public testing::Test {
protected:
    // Block files are read from the path with its extension changed to "PL2".
    std::string Path() const { return folder.File("site.adj"); }
    void WritePL2(const Bytes& bytes) const { folder.WriteFile("site.PL2", bytes); }

    KivTempFolder folder;
};

TEST_F(KivBlockFileTest, MissingFileGivesZeroOrMinusOne)
{
    Seen seen;
    EXPECT_EQ(LoadPL2File(Path().c_str(), 175, ReadBlock, &seen), 0);
    EXPECT_EQ(LoadPL2FileEx(Path().c_str(), 175, ReadBlockEx, &seen, nullptr), -1);
    EXPECT_EQ(LoadPL2File(nullptr, 175, ReadBlock, &seen), 0);
    EXPECT_EQ(seen.calls, 0);
}

TEST_F(KivBlockFileTest, ReadsTheFirstLiveBlockWithTheId)
{
    // Block 3 takes 8 header bytes and 2 payload bytes, so the next header starts at offset 10.
    // Finding 175 behind it shows that blocks are skipped by their stored length.
    WritePL2(FixtureBytes()
                 .I32(3).I32(2).U8(0xEE).U8(0xEE)
                 .I32(1040).I32(4).I32(111)     // dead
                 .I32(175).I32(4).I32(222)
                 .I32(175).I32(4).I32(333)
                 .Bytes());
    Seen seen;
    int marker = 0;
    EXPECT_EQ(LoadPL2FileEx(Path().c_str(), 175, ReadBlockEx, &seen, &marker), 7);
    EXPECT_EQ(seen.length, 4);
    EXPECT_EQ(seen.data, FixtureBytes().I32(222).Bytes());
    EXPECT_EQ(seen.second, &marker);

    Seen plain;
    EXPECT_EQ(LoadPL2File(folder.File("site").c_str(), 3, ReadBlock, &plain), 7);
    EXPECT_EQ(plain.data, (Bytes{0xEE, 0xEE}));

    // The dead id itself is never handed out, nor an id that no block carries.
    EXPECT_EQ(LoadPL2File(Path().c_str(), 1040, ReadBlock, &plain), 0);
    EXPECT_EQ(LoadPL2FileEx(Path().c_str(), 9, ReadBlockEx, &plain, nullptr), -1);
    // The one call is from loading block 3; neither failed lookup reached the reader.
    EXPECT_EQ(plain.calls, 1);
}

struct DamagedCase {
    const char* name;
    Bytes bytes;
};

class KivBlockFileDamaged : public KivBlockFileTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(KivBlockFileDamaged, IsRefusedWithoutCallingTheReader)
{
    WritePL2(GetParam().bytes);
    Seen seen;
    EXPECT_EQ(LoadPL2File(Path().c_str(), 175, ReadBlock, &seen), 0);
    EXPECT_EQ(LoadPL2FileEx(Path().c_str(), 175, ReadBlockEx, &seen, nullptr), -1);
    EXPECT_EQ(seen.calls, 0);
}

// LengthPastTheEnd declares 5 bytes where 4 follow, and TruncatedHeader holds 6 of the 8 header
// bytes. In NegativeLength and SkippedBlockPastTheEnd the damage sits in block 3, so the search
// must stop there although an intact 175 follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, KivBlockFileDamaged,
    testing::Values(
        DamagedCase{"LengthPastTheEnd", FixtureBytes().I32(175).I32(5).I32(1).Bytes()},
        DamagedCase{"NegativeLength", FixtureBytes().I32(3).I32(-8).I32(175).I32(0).Bytes()},
        DamagedCase{"SkippedBlockPastTheEnd", FixtureBytes().I32(3).I32(100).I32(175).I32(0).Bytes()},
        DamagedCase{"TruncatedHeader", FixtureBytes().I32(3).I32(0).I32(175).I16(0).Bytes()},
        DamagedCase{"HugeLength", FixtureBytes().I32(175).I32(0x7fffffff).Bytes()}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(KivBlockFileTest, BlocksBeforeADamagedOneStayReadable)
{
    // Block 3 claims 99 bytes and has none, but 175 stands before it.
    WritePL2(FixtureBytes().I32(175).I32(1).U8(5).I32(3).I32(99).Bytes());
    Seen seen;
    EXPECT_EQ(LoadPL2File(Path().c_str(), 175, ReadBlock, &seen), 7);
    EXPECT_EQ(seen.data, Bytes{5});
}

TEST_F(KivBlockFileTest, MaskMarksEveryBlockOfTheIdInPlace)
{
    const FixtureBytes original = FixtureBytes().I32(175).I32(4).I32(1).I32(3).I32(0).I32(175).I32(2).I16(7);
    WritePL2(original.Bytes());
    CKivFileIO file;
    ASSERT_TRUE(file.Save(folder.File("site.PL2").c_str()));
    MaskExitBlockData(file, 175);
    // Closed first, so that the masked ids are in the file when it is read back.
    file.Close();
    EXPECT_EQ(folder.ReadFile("site.PL2"),
              FixtureBytes().I32(1040).I32(4).I32(1).I32(3).I32(0).I32(1040).I32(2).I16(7).Bytes());

    // Dead blocks stay in "PL2" files.
    CleanUpVectorFileBlock(Path().c_str());
    Seen seen;
    EXPECT_EQ(LoadPL2File(Path().c_str(), 175, ReadBlock, &seen), 0);
    EXPECT_EQ(folder.ReadFile("site.PL2").size(), original.Bytes().size());
}

} // namespace
