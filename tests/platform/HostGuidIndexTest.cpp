#include <gtest/gtest.h>

#include <cstdint>

#include "GSGuid.hpp"
#include "HostGuidIndex.hpp"

namespace {

API_Guid GuidOf(std::uint64_t n, UInt32 high = 0)
{
    API_Guid guid = {};
    guid.time_low = high;
    for (int i = 0; i < 6; ++i) guid.node[5 - i] = static_cast<UInt8>(n >> (8 * i));
    return guid;
}

TEST(HostGuidIndex, FindsEveryStoredPositionAcrossGrowth)
{
    HostModel::GuidIndex index;
    EXPECT_EQ(index.Find(GuidOf(1)), nullptr);
    // Counter-like GUIDs, which differ only in their last bytes, and GUIDs that differ only in their first.
    for (unsigned n = 0; n < 5000; ++n) {
        index.Set(GuidOf(n), n);
        index.Set(GuidOf(0, n + 1), 100000 + n);
    }
    EXPECT_EQ(index.Size(), 10000u);
    for (unsigned n = 0; n < 5000; ++n) {
        const std::size_t* position = index.Find(GuidOf(n));
        ASSERT_NE(position, nullptr) << n;
        EXPECT_EQ(*position, n);
        position = index.Find(GuidOf(0, n + 1));
        ASSERT_NE(position, nullptr) << n;
        EXPECT_EQ(*position, 100000 + n);
    }
    EXPECT_EQ(index.Find(GuidOf(5000)), nullptr);
    EXPECT_EQ(index.Find(GuidOf(7, 9999)), nullptr);

    // Setting a stored GUID again replaces its position.
    index.Set(GuidOf(42), 7);
    EXPECT_EQ(index.Size(), 10000u);
    EXPECT_EQ(*index.Find(GuidOf(42)), 7u);
}

} // namespace
