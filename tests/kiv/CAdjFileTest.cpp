/*
 * Checks the block file that CAdjFile reads and edits: a run of blocks, each an id, a length and
 * that many bytes. The tests lay out the bytes by hand, call CAdjFile on the path and compare what
 * is left on disk. Reading goes through a spy callback that fills a Seen, writing through
 * WriteRecord, which takes its bytes from a Record. A change is built in a temporary copy, so the
 * tests also look for a leftover temporary and for an untouched file after a refused call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CAdjFile.h"
#include "FixtureBytes.h"
#include "KivBlockFileSpy.h"
#include "KivTempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

using Seen = KivBlockSeen;
constexpr auto ReadBlock = KivSpyBlockEx;

// What a writer is to write, and what it was given.
struct Record {
    Bytes bytes;
    bool result = true;
    int calls = 0;
    // Starts non-null, so that a null found afterwards must have come from Save.
    void* second = reinterpret_cast<void*>(1);
};

// The context is the test's Record. Its result is returned only after the bytes are written, so a
// Record with result false fails with data already in the output.
bool WriteRecord(CKivFileIO& file, void* context, void* second)
{
    auto* record = static_cast<Record*>(context);
    ++record->calls;
    record->second = second;
    for (unsigned char byte : record->bytes) {
        if (!file.SaveValue(byte)) {
            return false;
        }
    }
    return record->result;
}

class CAdjFileTest : public testing::Test {
protected:
    std::string Path() const { return folder.File("point.adj"); }
    void Write(const Bytes& bytes) const { folder.WriteFile("point.adj", bytes); }
    Bytes Contents() const { return folder.ReadFile("point.adj"); }
    bool TemporaryLeft() const { return std::filesystem::exists(folder.File("point.%w%")); }

    // gtest builds a new fixture for each test, and the missing-file tests count on finding no
    // point.adj at their start.
    KivTempFolder folder;
};

// Blocks (9, 4 bytes), (3, 8 bytes), (9, 4 bytes).
FixtureBytes ThreeBlocks()
{
    // Id and length take 8 bytes before each payload, so the blocks are 12, 16 and 12 bytes long,
    // 40 in all.
    return FixtureBytes().I32(9).I32(4).I32(11).I32(3).I32(8).I64(33).I32(9).I32(4).I32(22);
}

TEST_F(CAdjFileTest, LoadReadsTheFirstLiveBlockWithTheId)
{
    // The dead block in front has to be stepped over by its length. Of the two blocks with id 9
    // the first one counts, giving 11 and not 22.
    Write(FixtureBytes().I32(1).I32(4).I32(99).Append(ThreeBlocks().Bytes()).Bytes());
    Seen seen;
    EXPECT_EQ(CAdjFile::Load(Path().c_str(), 9, ReadBlock, &seen, nullptr), 7);
    EXPECT_EQ(seen.length, 4);
    EXPECT_EQ(seen.data, FixtureBytes().I32(11).Bytes());

    // The 4 stands in the file only as a length, so it must not match as an id. The dead id is
    // refused although a block carries it.
    EXPECT_EQ(CAdjFile::Load(Path().c_str(), 4, ReadBlock, &seen, nullptr), -1);
    EXPECT_EQ(CAdjFile::Load(Path().c_str(), CAdjFile::DeadId, ReadBlock, &seen, nullptr), -1);
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(CAdjFileTest, LoadRefusesMissingEmptyAndDamagedFiles)
{
    Seen seen;
    EXPECT_EQ(CAdjFile::Load(Path().c_str(), 9, ReadBlock, &seen, nullptr), -1);
    Write({});
    EXPECT_EQ(CAdjFile::Load(Path().c_str(), 9, ReadBlock, &seen, nullptr), -1);
    // The length says 12 bytes but only 4 follow, so the walk cannot get past this block.
    Write(FixtureBytes().I32(3).I32(12).I32(0).Bytes());
    EXPECT_EQ(CAdjFile::Load(Path().c_str(), 9, ReadBlock, &seen, nullptr), -1);
    // A negative length is refused even on the block that is asked for.
    Write(FixtureBytes().I32(9).I32(-1).Bytes());
    EXPECT_EQ(CAdjFile::Load(Path().c_str(), 9, ReadBlock, &seen, nullptr), -1);
    EXPECT_EQ(seen.calls, 0);
}

TEST_F(CAdjFileTest, SaveReplacesTheBlocksOfTheIdWithANewLastBlock)
{
    Write(ThreeBlocks().Bytes());
    Record record{{0xA1, 0xA2, 0xA3}};
    EXPECT_TRUE(CAdjFile::Save(Path().c_str(), 9, WriteRecord, &record));
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(record.second, nullptr);
    // Both old blocks of id 9 are gone and id 3 has moved to the front. The length 3 comes from
    // what the writer wrote, as Save is given no size.
    EXPECT_EQ(Contents(), FixtureBytes().I32(3).I32(8).I64(33).I32(9).I32(3).U8(0xA1).U8(0xA2).U8(0xA3).Bytes());
    EXPECT_FALSE(TemporaryLeft());

    Seen seen;
    EXPECT_EQ(CAdjFile::Load(Path().c_str(), 9, ReadBlock, &seen, nullptr), 7);
    EXPECT_EQ(seen.data, (Bytes{0xA1, 0xA2, 0xA3}));
}

TEST_F(CAdjFileTest, SaveDropsDeadBlocksAndKeepsOtherIds)
{
    Write(FixtureBytes().I32(1).I32(2).I16(0).I32(5).I32(0).Bytes());
    Record record{{0x42}};
    EXPECT_TRUE(CAdjFile::Save(Path().c_str(), 9, WriteRecord, &record));
    EXPECT_EQ(Contents(), FixtureBytes().I32(5).I32(0).I32(9).I32(1).U8(0x42).Bytes());

    // An empty record is a block of length 0.
    Record empty;
    // Id 5 now goes behind id 9, because a saved block is placed last even when the id was there
    // before.
    EXPECT_TRUE(CAdjFile::Save(Path().c_str(), 5, WriteRecord, &empty));
    EXPECT_EQ(Contents(), FixtureBytes().I32(9).I32(1).U8(0x42).I32(5).I32(0).Bytes());
}

TEST_F(CAdjFileTest, SaveOnAMissingFileCreatesNothing)
{
    Record record{{1}};
    EXPECT_FALSE(CAdjFile::Save(Path().c_str(), 9, WriteRecord, &record));
    EXPECT_EQ(record.calls, 0);
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_FALSE(TemporaryLeft());
}

TEST_F(CAdjFileTest, AFailedSaveLeavesTheFileAsItWas)
{
    const Bytes original = ThreeBlocks().Bytes();
    Write(original);

    // This writer puts out three bytes and then reports failure, so the original must not be
    // replaced until the writer has succeeded.
    Record failing{{1, 2, 3}, false};
    EXPECT_FALSE(CAdjFile::Save(Path().c_str(), 9, WriteRecord, &failing));
    EXPECT_EQ(failing.calls, 1);
    EXPECT_EQ(Contents(), original);
    EXPECT_FALSE(TemporaryLeft());

    Record dead{{1}};
    // The dead id is turned down before the writer runs, since a block saved under it would count
    // as deleted.
    EXPECT_FALSE(CAdjFile::Save(Path().c_str(), CAdjFile::DeadId, WriteRecord, &dead));
    EXPECT_EQ(dead.calls, 0);
    EXPECT_EQ(Contents(), original);
}

TEST_F(CAdjFileTest, ATruncatedFileIsRefusedAndKept)
{
    // Blocks end at bytes 12, 28 and 40, so none of these cuts, counted from either end, falls
    // between two blocks.
    for (std::size_t cut : {1u, 4u, 9u}) {
        const Bytes truncated = ThreeBlocks().Truncated(cut);
        Write(truncated);
        Record record{{1}};
        EXPECT_FALSE(CAdjFile::Save(Path().c_str(), 9, WriteRecord, &record)) << cut;
        EXPECT_EQ(record.calls, 0);
        CAdjFile::Delete(Path().c_str(), 3);
        CAdjFile::CleanUp(Path().c_str());
        EXPECT_EQ(Contents(), truncated) << cut;
        EXPECT_FALSE(TemporaryLeft());
    }
}

TEST_F(CAdjFileTest, DeleteRemovesTheIdFromTheAdjFileOfThePath)
{
    Write(FixtureBytes().Append(ThreeBlocks().Bytes()).I32(1).I32(0).Bytes());
    // The path names another extension, yet point.adj is the file that changes: the extension is
    // replaced before opening.
    CAdjFile::Delete(folder.File("point.PL2").c_str(), 9);
    EXPECT_EQ(Contents(), FixtureBytes().I32(3).I32(8).I64(33).Bytes());

    // An id that no block carries still compacts.
    Write(FixtureBytes().I32(1).I32(4).I32(0).I32(3).I32(0).Bytes());
    CAdjFile::Delete(Path().c_str(), 77);
    EXPECT_EQ(Contents(), FixtureBytes().I32(3).I32(0).Bytes());
    EXPECT_FALSE(TemporaryLeft());

    std::filesystem::remove(Path());
    CAdjFile::Delete(Path().c_str(), 3);
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(CAdjFileTest, CleanUpDropsDeadBlocksOnly)
{
    Write(FixtureBytes().I32(1).I32(2).I16(5).I32(9).I32(4).I32(11).I32(1).I32(0).I32(1040).I32(1).U8(6).Bytes());
    CAdjFile::CleanUp(Path().c_str());
    EXPECT_EQ(Contents(), FixtureBytes().I32(9).I32(4).I32(11).I32(1040).I32(1).U8(6).Bytes());

    Write({});
    CAdjFile::CleanUp(Path().c_str());
    EXPECT_TRUE(std::filesystem::exists(Path()));
    EXPECT_TRUE(Contents().empty());

    CAdjFile::CleanUp(folder.File("absent.adj").c_str());
    EXPECT_FALSE(std::filesystem::exists(folder.File("absent.adj")));
}

TEST_F(CAdjFileTest, NoTemporaryFileMeansNoChange)
{
    // The leading dead block would be dropped by a working CleanUp, so unchanged bytes show that
    // nothing was done.
    const Bytes original = FixtureBytes().I32(1).I32(0).I32(9).I32(0).Bytes();
    Write(original);
    // A folder in the temporary file's place: the copy cannot be made.
    std::filesystem::create_directory(folder.File("point.%w%"));
    CAdjFile::CleanUp(Path().c_str());
    Record record{{1}};
    EXPECT_FALSE(CAdjFile::Save(Path().c_str(), 9, WriteRecord, &record));
    EXPECT_EQ(Contents(), original);
}

TEST_F(CAdjFileTest, MaskMarksBlocksWithTheAdjDeadId)
{
    Write(ThreeBlocks().Bytes());
    CKivFileIO file;
    ASSERT_TRUE(file.Save(Path().c_str()));
    // Only the ids are overwritten in place. Lengths and payloads stay, so a later walk can still
    // step over the dead blocks.
    CAdjFile::MaskExitBlockData(file, 9);
    file.Close();
    EXPECT_EQ(Contents(), FixtureBytes().I32(1).I32(4).I32(11).I32(3).I32(8).I64(33).I32(1).I32(4).I32(22).Bytes());
}

} // namespace
