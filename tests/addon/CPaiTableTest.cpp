/*
 * Checks the rows of pi as fractions, the decimal text made from a fraction, and the comparison of
 * whole tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "CPaiTable.h"

namespace {

TEST(CPaiTableTest, HoldsTheEightRowsWithTheDigitsOfPiCut)
{
    const CPaiTableArray table;
    const char* texts[] = {"3.14",    "3.141",    "3.1415",    "3.14159",
                           "3.141592", "3.1415926", "3.14159265", "3.141592653"};
    ASSERT_EQ(table.size(), 8u);
    long long denominator = 100;
    // The denominator grows from 100 to 1000000000, one digit per row. The last numerator,
    // 3141592653, is above 2147483647 and needs the 64-bit type.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table[i].code, i + 1);
        EXPECT_EQ(table[i].denominator, denominator);
        EXPECT_EQ(table[i].GetStr(), GS::UniString(texts[i])) << i;
        denominator *= 10;
    }
    EXPECT_EQ(table[4].numerator, 3141592); // cut, not rounded to 3141593
    EXPECT_EQ(table[7].numerator, 3141592653LL);
}

TEST(CPaiTableTest, GetStrNeedsAPowerOfTenUpTo1000000000)
{
    struct Case {
        long long numerator;
        long long denominator;
        const char* text;
    };
    // 305/100 must keep the zero after the point, and 7/1 still gets one decimal. 3, 0 and 20 are
    // no powers of ten; 10000000000 is one, but above the limit.
    const Case cases[] = {
        {31415, 10000, "3.1415"}, {7, 1, "7.0"}, {1, 3, ""}, {305, 100, "3.05"}, {5, 1000, "0.005"},
        {1, 10000000000LL, ""},   {3, 0, ""},    {3, 20, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPaiTable(c.numerator, c.denominator, 1).GetStr(), GS::UniString(c.text))
            << c.numerator << "/" << c.denominator;
    }
}

TEST(CPaiTableTest, TablesCompareRowByRow)
{
    CPaiTableArray a;
    CPaiTableArray b;
    EXPECT_TRUE(a == b);
    b[3].code = 9;
    EXPECT_FALSE(a == b);
    b = a;
    // The tables were made equal again first, so only the missing row can tell them apart.
    b.pop_back();
    EXPECT_FALSE(a == b);
}

} // namespace
