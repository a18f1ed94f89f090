/*
 * Checks how CSumetraParam turns areas, lengths, rounding rules and formulas into text, how it
 * orders list items, and how it reads a typed area back. Areas travel as integers in 1e-6 m² and
 * lengths in tenths of a millimetre, so expected texts follow from moving a decimal point. Most
 * tests run a table of cases through a loop. Where a text depends on the environment switches or
 * the length rule, these are written into a new CSumetraParam before the text is asked for, so one
 * case cannot affect the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CArea1Object.h"
#include "CArea4Object.h"
#include "CSumetraParam.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;

// The cases fill this by position, and the four members are plain bools, so reordering them would
// still compile but change the meaning of each brace list: {true, false, false, true} blanks
// decimals and drops zero decimals, with no commas.
struct Switches {
    bool blank;
    bool areaComma;
    bool lengthComma;
    bool dropZero;
};

void Apply(CSumetraParam& param, const Switches& s)
{
    param.m_env.m_blankDecimals = s.blank;
    param.m_env.m_areaComma = s.areaComma;
    param.m_env.m_lengthComma = s.lengthComma;
    param.m_env.m_dropZeroDecimal = s.dropZero;
}

TEST(CSumetraParamText, AreaTexts)
{
    struct Case {
        long long area;
        // Decimals kept when blanking is on. The values -1 and 7 lie outside the range and show
        // the six decimals in full, as 6 does.
        int digits;
        Switches switches;
        const char* text;
        const char* trimmed;
    };
    // Decimals beyond the digits are cut, not rounded, and replaced by spaces so the width stays
    // that of six decimals: 1234567890 is 1234.567890, and 2 digits give "1,234.56" plus four
    // spaces. 999999 with 3 digits stays "0.999". With blanking off, the digits have no effect.
    // With 0 digits the point remains in the padded text and goes only when trimmed.
    const std::vector<Case> cases = {
        {1234567890, 2, {true, true, false, true}, "1,234.56    ", "1,234.56"},
        {1234567890, 2, {false, true, false, true}, "1,234.567890", "1,234.567890"},
        {1234567890, 2, {true, false, false, true}, "1234.56    ", "1234.56"},
        {0, 2, {true, false, false, true}, "0.00    ", "0.00"},
        {0, 0, {true, false, false, true}, "0.      ", "0"},
        {-1500000, 0, {true, false, false, true}, "-1.      ", "-1"},
        {-1500000, 1, {true, true, false, true}, "-1.5     ", "-1.5"},
        {123456789012, 6, {true, true, false, true}, "123,456.789012", "123,456.789012"},
        {123456789012, 7, {true, false, false, true}, "123456.789012", "123456.789012"},
        {123456789012, -1, {true, false, false, true}, "123456.789012", "123456.789012"},
        {999999, 3, {true, true, false, true}, "0.999   ", "0.999"},
        {1000000000000, 0, {true, true, false, true}, "1,000,000.      ", "1,000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + " digits " + std::to_string(c.digits));
        CSumetraParam param;
        Apply(param, c.switches);
        const UniString text = param.GetAreaStr(c.area, c.digits);
        EXPECT_EQ(text, UniString(c.text));
        EXPECT_EQ(CSumetraParam::TrimRight(text), UniString(c.trimmed));
    }
}

TEST(CSumetraParamText, CommasAndTrimming)
{
    // A comma appears only from the fourth digit on, and a full leading group gets none in front:
    // "123456" becomes "123,456".
    const std::vector<std::pair<const char*, const char*>> commas = {
        {"", ""}, {"1", "1"}, {"123", "123"}, {"1000", "1,000"}, {"123456", "123,456"}, {"1234567", "1,234,567"}};
    for (const auto& [digits, text] : commas) {
        EXPECT_EQ(CSumetraParam::AddComma(UniString(digits)), UniString(text)) << digits;
    }
    // Trailing spaces go first, then a point left at the end, so "12.    " becomes "12". A lone
    // "." is kept, as are spaces inside the text.
    const std::vector<std::pair<const char*, const char*>> trims = {
        {"12.    ", "12"}, {"12.34  ", "12.34"}, {".", "."}, {"   ", ""}, {"", ""}, {"1. ", "1"}, {"a b ", "a b"}};
    for (const auto& [text, trimmed] : trims) {
        EXPECT_EQ(CSumetraParam::TrimRight(UniString(text)), UniString(trimmed)) << "'" << text << "'";
    }
}

TEST(CSumetraParamText, LengthTexts)
{
    struct Case {
        long long length; // tenths of a millimetre
        int digits;       // of the length rule
        Switches switches;
        // The same length in two units: millimetres here, metres in the list text. 12345 is 1234.5
        // mm and 1.2345 m.
        const char* cad;
        const char* list;
    };
    // The rule's digits count decimals of a metre, so the millimetre text has three fewer: 4
    // digits give "1234.5", 3 give "1234". Dropping zero decimals turns "1.2340" into "1.234". The
    // length comma switch acts on the millimetre text, while the metre text follows the area comma
    // switch.
    const std::vector<Case> cases = {
        {12345, 4, {true, false, false, true}, "1234.5", "1.2345"},
        {12340, 4, {true, false, false, true}, "1234", "1.234"},
        {12340, 4, {true, false, false, false}, "1234.0", "1.2340"},
        {12345, 3, {true, false, false, false}, "1234", "1.234"},
        {12345, 3, {true, false, false, true}, "1234", "1.234"},
        {123456789, 4, {true, false, true, true}, "12,345,678.9", "12345.6789"},
        {123456789, 4, {true, true, false, true}, "12345678.9", "12,345.6789"},
        {5, 4, {true, false, false, true}, "0.5", "0.0005"},
        {0, 4, {true, false, false, false}, "0.0", "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " digits " + std::to_string(c.digits));
        CSumetraParam param;
        Apply(param, c.switches);
        // Both texts take their digits from the length rule of round set 0. Rounding down is fixed
        // here, so 12345 with 3 digits must give 1.234.
        param.m_env.m_roundSets[0].lengthRule = CRoundTypeItem(RT::ROUND_DOWN, c.digits);
        EXPECT_EQ(param.GetLengthStrCad(c.length), UniString(c.cad));
        EXPECT_EQ(param.GetLengthStrList(c.length), UniString(c.list));
    }
}

TEST(CSumetraParamText, RuleTexts)
{
    struct Case {
        CRoundTypeItem rule;
        const char16_t* shortText;
        const char16_t* longText;
    };
    // Both texts name the decimal place that is examined, one past the digits kept: 2 digits give
    // 3入2. A type value outside the known ones, such as 9, reads the same as ROUND_UNDEFINED.
    const std::vector<Case> cases = {
        {{RT::ROUND_HALFUP, 2}, u"3入2", u"第3位四捨五入第2位"},
        {{RT::ROUND_DOWN, 0}, u"1捨0", u"第1位切り捨て第0位"},
        {{RT::ROUND_UP, 6}, u"7上6", u"第7位切り上げ第6位"},
        {{RT::ROUND_DEFAULT, 1}, u"2デ1", u"第2位デフォルト第1位"},
        {{RT::ROUND_UNDEFINED, 3}, u"4未3", u"第4位未定義第3位"},
        {{static_cast<RT::ROUNDTYPE>(9), 3}, u"4未3", u"第4位未定義第3位"},
    };
    const CSumetraParam param;
    for (const Case& c : cases) {
        EXPECT_EQ(param.GetDefaultShortStr(&c.rule), UniString(c.shortText));
        EXPECT_EQ(param.GetDefaultStr2(c.rule), UniString(c.longText));
        EXPECT_EQ(param.GetDefaultStr(c.rule), UniString(u"端数処理デフォルト：") + UniString(c.longText));
    }
    // The short text takes a pointer, and null gives an empty text.
    EXPECT_EQ(param.GetDefaultShortStr(nullptr), UniString());
}

TEST(CSumetraParamText, FormulaLines)
{
    struct Case {
        const char16_t* text;
        bool csv;
        std::vector<const char16_t*> lines;
    };
    // A # ends a line, so "a##b" has an empty line in the middle, "a#" has no extra line after it,
    // "#" alone is one empty line and an empty text has none. For CSV, a line beginning with + or
    // - gets an apostrophe in front.
    const std::vector<Case> cases = {
        {u"1.00×2.00#+3.00", true, {u"1.00×2.00", u"'+3.00"}},
        {u"1.00×2.00#+3.00", false, {u"1.00×2.00", u"+3.00"}},
        {u"-1#-2", true, {u"'-1", u"'-2"}},
        {u"a##b", false, {u"a", u"", u"b"}},
        {u"a#", false, {u"a"}},
        {u"#a", false, {u"", u"a"}},
        {u"abc", true, {u"abc"}},
        {u"", true, {}},
        {u"#", true, {u""}},
    };
    for (const Case& c : cases) {
        const std::vector<UniString> lines = SeparateEquation(UniString(c.text), c.csv);
        // The sizes must agree before the loop below indexes the expected lines.
        ASSERT_EQ(lines.size(), c.lines.size()) << UniString(c.text).ToCStr(CC_UTF8).ToString();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i], UniString(c.lines[i]));
        }
    }
}

// A record-only figure of the mark and number.
std::shared_ptr<CArea1ObjectCore> Figure(CItemType1Table::ITEMTYPE mark, int number)
{
    // Only the mark and the number differ between figures made here, so a difference in order can
    // come from nothing else.
    return std::make_shared<CArea1ObjectCore>(nullptr, CArea1Object::TYPE_TRIANGLE, 1, mark,
                                              CItemType2Table::STYLE_NUMBER, number);
}

TEST(CSumetraParamText, ListsSortByMarkTextThenByNumber)
{
    CSumetraParam param;
    const auto circle3 = Figure(CItemType1Table::MARK_CIRCLE, 3);
    const auto circle12 = Figure(CItemType1Table::MARK_CIRCLE, 12);
    const auto square0 = Figure(CItemType1Table::MARK_SQUARE, 0);
    // Numbers compare by value; compared as text, "12" would come before "3".
    EXPECT_EQ(param.CompareASCII(circle3.get(), circle12.get()), -1);
    EXPECT_EQ(param.CompareASCII(circle12.get(), circle3.get()), 1);
    EXPECT_EQ(param.CompareASCII(circle3.get(), circle3.get()), 0);
    // By code unit □ (U+25A1) comes before ○ (U+25CB).
    EXPECT_EQ(param.CompareASCII(circle3.get(), square0.get()), 1);

    CArea4Object a(&param, CAreaNameArray(u"a"), 1, CArea2ListTypeTable::LISTTYPE_FORMULA,
                   CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, 3, 0);
    // A copy equals its source until a field is changed, so the comparisons below depend on the
    // number and mark alone.
    CArea4Object b = a;
    b.m_itemNo = 12;
    EXPECT_EQ(param.CompareASCII(&a, &b), -1);
    b.m_mark = CItemType1Table::MARK_CIRCLE;
    EXPECT_EQ(param.CompareASCII(&a, &b), -1);
    b.m_itemNo = 3;
    b.m_mark = a.m_mark;
    EXPECT_EQ(param.CompareASCII(&b, &a), 0);
}

TEST(CSumetraParamText, TypedAreasAreReadExactlyOrRefused)
{
    struct Case {
        const char16_t* text;
        bool read;
        long long area; // 1e-6 m²
    };
    // Reading is exact up to the largest long long: 9223372036854.775807 is accepted, and one
    // millionth more is refused. Commas, outer blanks and exponents are accepted, so "2.5E-3"
    // gives 2500, but a leading or doubled comma is not.
    const std::vector<Case> cases = {
        {u"2.01", true, 2010000},
        {u"12.3456789", true, 12345678}, // truncated toward zero
        {u"-12.3456789", true, -12345678},
        {u"+0.5", true, 500000},
        {u"-.5", true, -500000},
        {u"5.", true, 5000000},
        {u"0.000001", true, 1},
        {u"0.0000009", true, 0},
        {u"1,234.5", true, 1234500000},
        {u"12,345,678.25", true, 12345678250000},
        {u"  7.25  \t", true, 7250000},
        {u"12.34    ", true, 12340000}, // as an area text with blanked decimals shows it
        {u"1e3", true, 1000000000},
        {u"2.5E-3", true, 2500},
        {u"00012.000", true, 12000000},
        {u"9223372036854.775807", true, 9223372036854775807LL},
        // Not numbers: refused, never read as some other value.
        {u"", false, 0},
        {u"   ", false, 0},
        {u".", false, 0},
        {u"-", false, 0},
        {u"abc", false, 0},
        {u"12abc", false, 0},
        {u"1 2", false, 0},
        {u"１２", false, 0}, // full-width digits
        {u",5", false, 0},
        {u"1,,2", false, 0},
        {u"1.2.3", false, 0},
        {u"1e", false, 0},
        {u"1e+", false, 0},
        {u"9223372036854.775808", false, 0}, // beyond the range
        {u"1e20", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -42, so finding it afterwards shows that a refused text leaves the
        // caller's value untouched.
        long long area = -42;
        EXPECT_EQ(CSumetraParam::ReadAreaStr(UniString(c.text), area), c.read) << UniString(c.text).ToCStr(CC_UTF8).ToString();
        EXPECT_EQ(area, c.read ? c.area : -42) << UniString(c.text).ToCStr(CC_UTF8).ToString();
    }
    // An area text reads back as the value it shows.
    CSumetraParam param;
    long long back = 0;
    param.m_env.m_areaComma = true;
    // With six digits nothing is cut, so "-1,234,567.891234" carries the whole value, sign and
    // commas included.
    ASSERT_TRUE(CSumetraParam::ReadAreaStr(param.GetAreaStr(-1234567891234, 6), back));
    EXPECT_EQ(back, -1234567891234);
}

} // namespace
