/*
 * These tests check how CItemType2TableArray turns an item number into text and how Search finds
 * the style from a text and its number. Numbers count from zero, so 0 is the first sign of a
 * style. A number that a style cannot write gives an empty text. Fixed tables cover the limits of
 * each style, loops cover the Roman numerals and kana sequences in full, and the search cases rest
 * on the same number texts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "CItemType2Table.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using Style = CItemType2Table::ITEMTYPE;

struct NumberCase {
    // A plain int, so the table can also hold values that are no style, such as 9 and -1.
    int style;
    int n;
    const char16_t* text;
};

// Letters run through 26 single signs and then 26 times 26 pairs, so 701 is the last. For 27 the
// first sign is 27 / 26 - 1 = 0, A, and the second 27 % 26 = 1, B. Kana do the same with 46 signs
// and end at 2161; Roman numerals end at 99, which is C.
const NumberCase kNumberCases[] = {
    {0, 0, u"未定義"}, {0, -5, u"未定義"}, {0, 5000, u"未定義"},
    {1, 0, u"1"}, {1, 99, u"100"}, {1, -1, u"0"}, {1, -2, u"-1"}, {1, INT_MAX, u"2147483648"},
    {2, 0, u"A"}, {2, 25, u"Z"}, {2, 26, u"AA"}, {2, 27, u"AB"}, {2, 51, u"AZ"}, {2, 52, u"BA"},
    {2, 701, u"ZZ"}, {2, 702, u""}, {2, -1, u""},
    {4, 0, u"a"}, {4, 26, u"aa"}, {4, 701, u"zz"}, {4, 702, u""},
    {3, 0, u"I"}, {3, 3, u"IV"}, {3, 8, u"IX"}, {3, 13, u"XIV"}, {3, 39, u"XL"}, {3, 48, u"XLIX"},
    {3, 89, u"XC"}, {3, 98, u"XCIX"}, {3, 99, u"C"}, {3, 100, u""}, {3, -1, u""},
    {5, 0, u"ｱ"}, {5, 45, u"ﾝ"}, {5, 46, u"ｱｱ"}, {5, 47, u"ｱｲ"}, {5, 91, u"ｱﾝ"}, {5, 92, u"ｲｱ"},
    {5, 2161, u"ﾝﾝ"}, {5, 2162, u""}, {5, -1, u""},
    {6, 0, u"ｲ"}, {6, 1, u"ﾛ"}, {6, 46, u"ｲｲ"}, {6, 2161, u"ﾝﾝ"},
    {7, 0, u"あ"}, {7, 44, u"を"}, {7, 47, u"あい"},
    {8, 0, u"い"}, {8, 45, u"ん"}, {8, 46, u"いい"}, {8, 2162, u""},
    {9, 0, u""}, {-1, 0, u""},
};

TEST(CItemType2Table, NumberTextsInEveryStyle)
{
    for (const NumberCase& c : kNumberCases) {
        EXPECT_EQ(CItemType2TableArray::GetItemNoStr(static_cast<Style>(c.style), c.n), UniString(c.text))
            << "style " << c.style << " number " << c.n;
    }
}

TEST(CItemType2Table, RomanNumeralsFromOneToHundred)
{
    // Every value is its tens part followed by its units part, so reading it back digit by digit gives the value.
    const auto valueOf = [](const UniString& roman) {
        // The order matters: a part has to come before any shorter part it begins with, as XL
        // before X and IX before I. Otherwise the shorter one would match and leave a remainder.
        static const std::pair<const char16_t*, int> kParts[] = {
            {u"XC", 90}, {u"LXXX", 80}, {u"LXX", 70}, {u"LX", 60}, {u"L", 50}, {u"XL", 40}, {u"XXX", 30},
            {u"XX", 20}, {u"X", 10}, {u"IX", 9}, {u"VIII", 8}, {u"VII", 7}, {u"VI", 6}, {u"V", 5},
            {u"IV", 4}, {u"III", 3}, {u"II", 2}, {u"I", 1}};
        std::u16string rest = roman.ToU16String();
        int value = 0;
        // The first pass takes at most one tens part, the second at most one units part. XLIX
        // gives 40, then 9, so 49, the text for number 48.
        for (bool units : {false, true}) {
            for (const auto& [part, partValue] : kParts) {
                if ((partValue < 10) == units && rest.starts_with(part)) {
                    value += partValue;
                    rest.erase(0, std::char_traits<char16_t>::length(part));
                    break;
                }
            }
        }
        // Signs left over mean the numeral is not in the standard form, and -1 matches no expected
        // value.
        return rest.empty() ? value : -1;
    };
    // Stops before 99, because C has no tens or units part and is checked separately.
    for (int n = 0; n < 99; ++n) {
        EXPECT_EQ(valueOf(CItemType2TableArray::GetGreekNumStr(n)), n + 1) << n;
    }
    EXPECT_EQ(CItemType2TableArray::GetGreekNumStr(99), UniString(u"C"));
    EXPECT_EQ(CItemType2TableArray::GetGreekNumStr(INT_MIN), UniString());
}

TEST(CItemType2Table, KanaSequences)
{
    using Getter = UniString (*)(int);
    const Getter getters[] = {&CItemType2TableArray::GetKatakana1, &CItemType2TableArray::GetKatakana2,
                              &CItemType2TableArray::GetHirakana1, &CItemType2TableArray::GetHirakana2};
    for (Getter get : getters) {
        std::set<char16_t> signs;
        for (int i = 0; i < 46; ++i) {
            // Must stop the test on failure, since the next line takes the first sign.
            ASSERT_EQ(get(i).GetLength(), 1u) << i;
            signs.insert(get(i)[0]);
        }
        // 46 different signs, so none is repeated within a sequence.
        EXPECT_EQ(signs.size(), 46u);
        EXPECT_EQ(get(46), UniString());
        EXPECT_EQ(get(-1), UniString());
    }
    // Gojūon katakana: U+FF71..U+FF9C, then ｦ and ﾝ.
    for (int i = 0; i < 44; ++i) {
        EXPECT_EQ(CItemType2TableArray::GetKatakana1(i)[0], static_cast<char16_t>(0xFF71 + i)) << i;
    }
    // This sign lies before the run in Unicode, so the arithmetic above cannot reach it.
    EXPECT_EQ(CItemType2TableArray::GetKatakana1(44), UniString(u"\uFF66"));
    EXPECT_EQ(CItemType2TableArray::GetKatakana1(45), UniString(u"\uFF9D"));
    // Hiragana gojūon: あ to そ, た to ん as listed.
    EXPECT_EQ(CItemType2TableArray::GetHirakana1(15), UniString(u"た"));
    EXPECT_EQ(CItemType2TableArray::GetHirakana1(43), UniString(u"わ"));
    // Iroha: no ゐ or ゑ.
    EXPECT_EQ(CItemType2TableArray::GetHirakana2(11), UniString(u"を"));
    EXPECT_EQ(CItemType2TableArray::GetHirakana2(34), UniString(u"あ"));
    // The iroha katakana are the gojūon katakana in the order the iroha hiragana take the gojūon hiragana.
    for (int i = 0; i < 46; ++i) {
        // Finds the gojūon place of the iroha sign. For i = 0 the sign い is found at place 1, so
        // the first iroha katakana must equal the gojūon katakana at 1, ｲ.
        int gojuon = -1;
        for (int j = 0; j < 46; ++j) {
            if (CItemType2TableArray::GetHirakana1(j) == CItemType2TableArray::GetHirakana2(i)) {
                gojuon = j;
            }
        }
        // Without a match the index would stay -1 and the comparison below would mean nothing.
        ASSERT_GE(gojuon, 0) << i;
        EXPECT_EQ(CItemType2TableArray::GetKatakana2(i), CItemType2TableArray::GetKatakana1(gojuon)) << i;
    }
}

TEST(CItemType2Table, TwoSignNumbersRunThroughEveryPair)
{
    // Numbers 46 to 2161 are the pairs in order: first sign by rounds, second sign within the round.
    std::set<std::u16string> seen;
    for (int n = 46; n < 2162; ++n) {
        const UniString text = CItemType2TableArray::GetItemNoStr(CItemType2Table::STYLE_HIRAGANA_IROHA, n);
        ASSERT_EQ(text.GetLength(), 2u) << n;
        // The single signs use up the first round, hence the - 1: number 47 gives 47 / 46 - 1 = 0,
        // い, and 47 % 46 = 1, ろ.
        EXPECT_EQ(text.GetSubstring(0, 1), CItemType2TableArray::GetHirakana2(n / 46 - 1));
        EXPECT_EQ(text.GetSubstring(1, 1), CItemType2TableArray::GetHirakana2(n % 46));
        seen.insert(text.ToU16String());
    }
    // 46 times 46 pairs, each seen once.
    EXPECT_EQ(seen.size(), 2116u);
}

struct SearchCase {
    const char16_t* text;
    int n;
    int style;
};

const SearchCase kSearchCases[] = {
    {u"AA", 26, 2}, {u"I", 0, 3}, {u"I", 8, 2}, {u"ｲ", 1, 5}, {u"ｲ", 0, 6}, {u"い", 0, 8}, {u"い", 1, 7},
    {u"5", 4, 1}, {u"5", 5, 0}, {u"ﾀ", 15, 5}, {u"ん", 45, 7}, {u"aa", 26, 4}, {u"XLIX", 48, 3},
    {u"ｲﾛ", 47, 6}, {u"", 0, 0}, {u"", 99, 0}, {u"", 100, 3}, {u"", 701, 3}, {u"", 702, 2}, {u"a", 0, 4},
    {u" A", 0, 0}, {u"未定義", 0, 0},
};

TEST(CItemType2Table, SearchFindsTheFirstStyleThatWritesTheNumberSo)
{
    for (const SearchCase& c : kSearchCases) {
        EXPECT_EQ(CItemType2TableArray::Search(UniString(c.text), c.n), c.style)
            << UniString(c.text).ToCStr(CC_UTF8).ToString() << " " << c.n;
    }
}

TEST(CItemType2Table, SearchOfANarrowTextInTheDefaultCode)
{
    // The number parameter of a placed object reaches the search in code page 932: half-width katakana are
    // single bytes there.
    const std::string katakana = UniString(u"ｲ").ToCStr(CC_Default).ToString();
    // Makes sure the conversion gave the single byte this case is about.
    ASSERT_EQ(katakana.size(), 1u);
    EXPECT_EQ(CItemType2TableArray::Search(katakana.c_str(), 1), CItemType2Table::STYLE_KATAKANA_GOJUON);
    const std::string hiragana = UniString(u"いろ").ToCStr(CC_Default).ToString();
    EXPECT_EQ(CItemType2TableArray::Search(hiragana.c_str(), 47), CItemType2Table::STYLE_HIRAGANA_IROHA);
    EXPECT_EQ(CItemType2TableArray::Search("ZZ", 701), CItemType2Table::STYLE_UPPER);
}

}  // namespace
