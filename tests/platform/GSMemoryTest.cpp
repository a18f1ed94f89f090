/*
 * Checks the handle and pointer allocator and the raw memory helpers. A handle is a pointer to a
 * data pointer: resizing may move the data, but the handle itself has to stay the same. Bytes
 * gained without the clear flag carry a known fill value, which makes reliance on uncleared memory
 * visible. Refused calls must leave blocks unchanged, and addresses the allocator did not hand out
 * are reported rather than freed.
 */
#include "GSMemory.hpp"
#include "PlatformState.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool AllBytes(const char* p, GSSize n, unsigned char value)
{
    for (GSSize i = 0; i < n; ++i) {
        // Compared as unsigned because plain char may be signed, and a value of 0x80 or more would
        // then never match.
        if (static_cast<unsigned char>(p[i]) != value) return false;
    }
    return true;
}

TEST(MemoryHandles, ClearFlagAndSize)
{
    // The count is taken as a baseline, since blocks from elsewhere may be alive when the test
    // starts.
    const std::size_t live = PlatformLiveMemoryBlocks();
    GSHandle cleared = BMAllocateHandle(16, ALLOCATE_CLEAR, 0);
    GSHandle plain = BMAllocateHandle(16, 0, 0);
    ASSERT_NE(cleared, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(BMGetHandleSize(cleared), 16);
    EXPECT_TRUE(AllBytes(*cleared, 16, 0));
    EXPECT_TRUE(AllBytes(*plain, 16, BMUnclearedFill));
    EXPECT_EQ(PlatformLiveMemoryBlocks(), live + 2);
    EXPECT_EQ(BMKillHandle(&cleared), NoError);
    EXPECT_EQ(BMKillHandle(&plain), NoError);
    EXPECT_EQ(cleared, nullptr);
    EXPECT_EQ(PlatformLiveMemoryBlocks(), live);
}

TEST(MemoryHandles, AHandleGrownByteByByteMovesOnlyAFewTimes)
{
    // Growing to exactly each new size would copy the whole block at every step (quadratic time); a capacity
    // that grows geometrically moves the data a logarithmic number of times. The size is always the one asked.
    GSHandle h = BMAllocateHandle(0, 0, 0);
    ASSERT_NE(h, nullptr);
    int moves = 0;
    for (GSSize size = 1; size <= 100000; ++size) {
        const char* before = *h;
        // The returned handle must be h itself; only the data pointer behind it may change, and
        // that change is what moves counts.
        ASSERT_EQ(BMReallocHandle(h, size, 0, 0), h);
        (*h)[size - 1] = static_cast<char>(size);
        if (*h != before) ++moves;
        ASSERT_EQ(BMGetHandleSize(h), size);
    }
    // Doubling reaches 100000 in about 17 moves and growth by half in about 29, so 40 leaves the
    // growth factor open while ruling out a move at each step.
    EXPECT_LE(moves, 40);
    // Byte i was written when the size was i + 1, so losing data in any move would show here.
    for (GSSize i = 0; i < 100000; ++i) ASSERT_EQ((*h)[i], static_cast<char>(i + 1));
    EXPECT_EQ(BMKillHandle(&h), NoError);
}

TEST(MemoryHandles, ReallocKeepsContentAndHandle)
{
    GSHandle h = BMAllocateHandle(0, 0, 0);
    ASSERT_NE(h, nullptr);
    // Even an empty block has a data pointer, so a null one is no sign of size 0.
    EXPECT_NE(*h, nullptr);
    EXPECT_EQ(BMGetHandleSize(h), 0);
    ASSERT_EQ(BMReallocHandle(h, 4, REALLOC_CLEAR, 0), h);
    std::memcpy(*h, "abcd", 4);
    ASSERT_EQ(BMReallocHandle(h, 4000, REALLOC_CLEAR, 0), h);
    EXPECT_EQ(BMGetHandleSize(h), 4000);
    EXPECT_EQ(std::string(*h, 4), "abcd");
    EXPECT_TRUE(AllBytes(*h + 4, 3996, 0));
    // Shrinking to 6 and growing to 8 makes bytes 6 and 7 new again. They must carry the fill
    // value, not the zeros they held before the shrink.
    ASSERT_EQ(BMReallocHandle(h, 6, 0, 0), h);
    EXPECT_EQ(std::string(*h, 4), "abcd");
    ASSERT_EQ(BMReallocHandle(h, 8, 0, 0), h);
    EXPECT_TRUE(AllBytes(*h + 6, 2, BMUnclearedFill));
    ASSERT_EQ(BMReallocHandle(h, 2, 0, 0), h);
    EXPECT_EQ(std::string(*h, 2), "ab");
    EXPECT_EQ(BMKillHandle(&h), NoError);
}

TEST(MemoryHandles, RefusalsAndUnknownBlocks)
{
    EXPECT_EQ(BMAllocateHandle(-1, 0, 0), nullptr);
    EXPECT_EQ(BMAllocateHandle(GSSize(1) << 62, 0, 0), nullptr);  // more than can be had
    EXPECT_EQ(BMAllocateHandle(BMMaxBlockSize + 1, 0, 0), nullptr);
    EXPECT_EQ(BMAllocatePtr(BMMaxBlockSize + 1, 0, 0), nullptr);
    GSHandle h = BMAllocateHandle(3, ALLOCATE_CLEAR, 0);
    EXPECT_EQ(BMReallocHandle(h, -5, 0, 0), nullptr);
    EXPECT_EQ(BMReallocHandle(h, GSSize(1) << 62, 0, 0), nullptr);
    EXPECT_EQ(BMReallocHandle(h, BMMaxBlockSize + 1, 0, 0), nullptr);
    EXPECT_EQ(BMGetHandleSize(h), 3);  // unchanged by the refusals

    // A handle made from a local variable is unknown to the allocator: its size reads as 0, and
    // killing it fails without setting the caller's pointer to null.
    char* data = nullptr;
    GSHandle foreign = &data;
    EXPECT_EQ(BMGetHandleSize(foreign), 0);
    EXPECT_EQ(BMReallocHandle(foreign, 4, 0, 0), nullptr);
    EXPECT_EQ(BMKillHandle(&foreign), ErrMemoryBlockUnknown);
    EXPECT_NE(foreign, nullptr);
    GSHandle none = nullptr;
    EXPECT_EQ(BMKillHandle(&none), NoError);
    EXPECT_EQ(BMKillHandle(nullptr), NoError);
    EXPECT_EQ(BMGetHandleSize(nullptr), 0);
    EXPECT_EQ(BMKillHandle(&h), NoError);
}

TEST(MemoryPointers, AllocateAndKill)
{
    GSPtr p = BMAllocatePtr(10, ALLOCATE_CLEAR, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(BMGetPtrSize(p), 10);
    EXPECT_TRUE(AllBytes(p, 10, 0));
    EXPECT_EQ(BMKillPtr(&p), NoError);
    EXPECT_EQ(p, nullptr);
    char local[4];
    GSPtr foreign = local;
    EXPECT_EQ(BMKillPtr(&foreign), ErrMemoryBlockUnknown);
    EXPECT_EQ(BMAllocatePtr(-1, 0, 0), nullptr);
}

TEST(RawMemory, FillCopyMove)
{
    char buffer[10] = "abcdefghi";
    BNFillMemory(buffer, 3, 'x');
    EXPECT_STREQ(buffer, "xxxdefghi");
    // Index 8 holds the i, so zeroing that one byte shortens the string by a letter.
    BNZeroMemory(buffer + 8, 1);
    EXPECT_STREQ(buffer, "xxxdefgh");
    BNCopyMemory(buffer, "12", 2);
    EXPECT_STREQ(buffer, "12xdefgh");
    // A plain forward copy would reread bytes it had just written and give 121212gh.
    BNMoveMemory(buffer + 2, buffer, 4);  // overlapping
    EXPECT_STREQ(buffer, "1212xdgh");
    // A null source, a null target and a negative count are each ignored, so the buffer must be
    // unchanged.
    BNCopyMemory(buffer, nullptr, 4);
    BNFillMemory(nullptr, 4, 0);
    BNFillMemory(buffer, -1, 0);
    EXPECT_STREQ(buffer, "1212xdgh");
}

}  // namespace
