/*
 * These tests check CHandleArchive, which writes into a host memory block that grows with each
 * value and reads from a block handed to it. StartWriting or StartReading has to come first.
 * Failed reads throw an unsigned int, while a failed write only sets flags that the caller must
 * ask for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CHandleArchive.h"
#include "FixtureBytes.h"
#include "PlatformFixture.h"
#include "ThrownCode.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CHandleArchiveTest : public PlatformFixture {};

Bytes BlockBytes(GSConstHandle handle)
{
    const auto size = static_cast<std::size_t>(BMGetHandleSize(handle));
    // An empty block is not dereferenced.
    return size == 0 ? Bytes() : Bytes(*handle, *handle + size);
}

GSHandle HandleOf(const Bytes& bytes)
{
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(bytes.size()), 0, 0);
    BNCopyMemory(*handle, bytes.data(), static_cast<GSSize>(bytes.size()));
    return handle;
}

TEST_F(CHandleArchiveTest, EveryWriteGrowsTheBlockToExactlyWhatItNeeds)
{
    // Counting the live blocks before and after shows that the archive frees its block when it
    // goes out of scope.
    const auto liveBefore = PlatformLiveMemoryBlocks();
    {
        CHandleArchive ar;
        ASSERT_TRUE(ar.StartWriting(1047));
        EXPECT_EQ(ar.GetDataSize(), 0);
        EXPECT_FALSE(ar.IsLoading());
        ar << 7;
        EXPECT_EQ(ar.GetDataSize(), 4);
        ar << std::string("ab");
        // The int takes 4 bytes and "ab" takes 5: a 16-bit length, two characters and a zero.
        EXPECT_EQ(ar.GetDataSize(), 9);
        EXPECT_EQ(ar.GetFilePointer(), 9);
        EXPECT_EQ(BlockBytes(ar.GetHandle()), FixtureBytes().I32(7).Str("ab").Bytes());
        EXPECT_FALSE(ar.IsWriteFailed());
        EXPECT_EQ(ar.GetVersion(), 1047);
    }
    EXPECT_EQ(PlatformLiveMemoryBlocks(), liveBefore);
}

TEST_F(CHandleArchiveTest, ReadsAreBoundedByTheBlock)
{
    CHandleArchive ar;
    ar.StartReading(HandleOf(FixtureBytes().I32(5).U8(1).Bytes()), 9);
    EXPECT_TRUE(ar.IsLoading());
    int value = 0;
    bool flag = false;
    ar >> value >> flag;
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(ar.GetReadRemaining(), 0);
    EXPECT_EQ(ThrownCode([&] { ar >> flag; }), 2u);
}

TEST_F(CHandleArchiveTest, ReadingWithoutABlockThrows1)
{
    CHandleArchive ar;
    // A null block is accepted here; only the read that follows throws.
    ar.StartReading(nullptr, 9);
    bool flag = false;
    EXPECT_EQ(ThrownCode([&] { ar >> flag; }), 1u);
}

TEST_F(CHandleArchiveTest, ABlockThatCannotGrowFailsTheWrite)
{
    CHandleArchive ar;
    ASSERT_TRUE(ar.StartWriting(1));
    ar << 1;
    const char small[4] = {};
    // The buffer has just four bytes, so growth must be refused before anything is copied.
    ar.Write(small, static_cast<int>(BMMaxBlockSize)); // the block would exceed the host's largest
    EXPECT_TRUE(ar.IsWriteFailed());
    EXPECT_TRUE(ar.IsMemoryFull());
    EXPECT_EQ(ar.GetDataSize(), 4);
}

TEST_F(CHandleArchiveTest, ReleaseHandsTheBlockOver)
{
    CHandleArchive ar;
    ASSERT_TRUE(ar.StartWriting(1));
    ar << static_cast<short>(3);
    GSHandle handle = ar.Release();
    EXPECT_EQ(ar.GetHandle(), nullptr);
    EXPECT_EQ(BlockBytes(handle), FixtureBytes().I16(3).Bytes());
    // After Release the archive no longer frees the block, so the test has to.
    BMKillHandle(&handle);
}

} // namespace
