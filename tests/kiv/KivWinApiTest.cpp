#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "KivWinApi.h"

namespace {

TEST(KivWinApi, MemoryCalls)
{
    char buffer[8] = "abcdefg";
    ZeroMemory(buffer + 1, 2);
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(buffer[3], 'd');
    CopyMemory(buffer, "XY", 2);
    EXPECT_EQ(std::memcmp(buffer, "XY\0d", 4), 0);
    char overlap[8] = "1234567";
    MoveMemory(overlap + 1, overlap, 4);
    EXPECT_STREQ(overlap, "1123467");
}

TEST(KivWinApi, MulDiv)
{
    // The quotient is cut toward zero: 21 / 2 gives 10, where Windows rounds to 11.
    EXPECT_EQ(MulDiv(7, 3, 2), 10);
    EXPECT_EQ(MulDiv(-7, 3, 2), -10);
    EXPECT_EQ(MulDiv(7, -3, -2), 10);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    // The product is a 32-bit product.
    EXPECT_EQ(MulDiv(65536, 65536, 1), 0);
    // The result 2147483648 does not fit in an int, so it gives -1, as a zero divisor does.
    EXPECT_EQ(MulDiv(INT_MIN, 1, -1), -1);
}

TEST(KivWinApi, ItoaIgnoresTheRadix)
{
    char buffer[16];
    EXPECT_EQ(itoa(255, buffer, 16), buffer);
    EXPECT_STREQ(buffer, "255");
    itoa(INT_MIN, buffer, 2);
    EXPECT_STREQ(buffer, "-2147483648");
}

TEST(KivWinApi, CharacterCalls)
{
    char text[] = "a/b";
    EXPECT_FALSE(IsDBCSLeadByte(0x82));
    EXPECT_EQ(CharNext(text), text + 1);
    EXPECT_EQ(StrChr(text, '/'), text + 1);
    EXPECT_EQ(StrChr(text, 0x0100 | 'b'), text + 2);
    EXPECT_EQ(StrChr(text, 'z'), nullptr);
    // Only the low byte is searched for; here it is 0, and the terminator does not count as a
    // match.
    EXPECT_EQ(StrChr(text, 0x0100), nullptr);
}

TEST(KivWinApi, Stubs)
{
    tagRECT rect{0, 0, 10, 10};
    EXPECT_FALSE(PtInRect(&rect, tagPOINT{5, 5}));
    MessageBox(0, "text", "caption", 0);
    EXPECT_EQ(_hypot(3, 4), 5.0);
}

} // namespace
