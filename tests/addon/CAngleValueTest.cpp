// Angles rounded by an angle rule, and their texts.
#include <gtest/gtest.h>

#include <cmath>

#include "CAngleValue.h"
#include "CRoundTypeParam.h"
#include "UniStringPrint.h"

namespace {

using T = CRoundTypeTable;

struct Case {
    T::ROUNDTYPE type;
    int digits;
    double degrees;
    long long value;
    const char16_t* text;
};

TEST(CAngleValueTest, RoundedByTheRulesTypeAndDigits)
{
    const Case cases[] = {
        {T::ROUND_HALFUP, 1, 45.67, 457, u"45.7"},   {T::ROUND_UP, 1, 45.67, 457, u"45.7"},
        {T::ROUND_DOWN, 1, 45.67, 456, u"45.6"},     {T::ROUND_DEFAULT, 1, 45.67, 456, u"45.6"},
        {T::ROUND_HALFUP, 0, 45.67, 46, u"46"},      {T::ROUND_DOWN, 2, 90.0, 9000, u"90.00"},
        {T::ROUND_DOWN, 6, 0.5, 500000, u"0.500000"}, {T::ROUND_UNDEFINED, 3, 12.3456, 12345, u"12.345"},
        {T::ROUND_UP, 2, 0.001, 1, u"0.01"},         {T::ROUND_DOWN, 0, 359.9, 359, u"359"},
        {T::ROUND_DOWN, 2, -0.5, -50, u"-0.50"},     {T::ROUND_HALFUP, 0, 180.0, 180, u"180"},
    };
    for (const Case& c : cases) {
        const CRoundTypeItem rule(c.type, c.digits);
        const CAngleValue angle(&rule, c.degrees);
        EXPECT_EQ(angle.value, c.value) << c.degrees << " type " << c.type << " digits " << c.digits;
        EXPECT_EQ(angle.scale, static_cast<long long>(std::pow(10, c.digits)));
        EXPECT_EQ(angle.digits, c.digits);
        EXPECT_EQ(angle.GetStr(), GS::UniString(c.text)) << c.degrees;
    }
}

// A right angle computed from two perpendicular directions misses 90 by the last bit in many orientations; it
// still reads 90 under every type.
TEST(CAngleValueTest, TheLastBitOfAComputedAngleDoesNotCutItDown)
{
    const double justBelow = std::nextafter(90.0, 0.0);
    const double justAbove = std::nextafter(90.0, 180.0);
    for (const T::ROUNDTYPE type : {T::ROUND_HALFUP, T::ROUND_DOWN, T::ROUND_UP, T::ROUND_DEFAULT}) {
        for (int digits = 0; digits <= 6; ++digits) {
            const CRoundTypeItem rule(type, digits);
            EXPECT_EQ(CAngleValue(&rule, justBelow).GetStr(), CAngleValue(&rule, 90.0).GetStr()) << type << " " << digits;
            EXPECT_EQ(CAngleValue(&rule, justAbove).GetStr(), CAngleValue(&rule, 90.0).GetStr()) << type << " " << digits;
        }
    }
    const CRoundTypeItem rule(T::ROUND_DOWN, 2);
    EXPECT_EQ(CAngleValue(&rule, 89.9999).GetStr(), GS::UniString(u"89.99"));
    const CRoundTypeItem up(T::ROUND_UP, 2);
    EXPECT_EQ(CAngleValue(&up, 90.0001).GetStr(), GS::UniString(u"90.01"));
}

TEST(CAngleValueTest, NoRuleAndNoNumber)
{
    const CAngleValue none(nullptr, 12.7);
    EXPECT_EQ(none.value, 12);
    EXPECT_EQ(none.GetStr(), GS::UniString(u"12"));
    const CRoundTypeItem rule(T::ROUND_HALFUP, 2);
    EXPECT_EQ(CAngleValue(&rule, std::nan("")).value, 0);
    EXPECT_EQ(CAngleValue(&rule, 1e300).value, 0);
    EXPECT_EQ(CAngleValue().GetStr(), GS::UniString(u"0"));
}

}  // namespace
