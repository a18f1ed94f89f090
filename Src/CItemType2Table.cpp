/*
 * Turns a zero-based item number into its text in a numbering style, and finds the style back from
 * such a text. GetItemNoStr picks the way by style: decimal, Roman, or a sign sequence of letters
 * or kana that goes on with two signs when the single ones run out. Search has no parser of its
 * own: it formats the number in one style after another and compares, so a change to the
 * formatting changes what is recognized as well.
 */
#include "CItemType2Table.h"

#include <string>
#include <string_view>

namespace {

// The place of a sign in its sequence is the number it stands for, so reordering a sequence
// renumbers the items. A sign must be a single UTF-16 unit, because SignOf picks one unit by
// index.
constexpr std::u16string_view kKatakana1 =
    u"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ";
constexpr std::u16string_view kKatakana2 =
    u"ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼﾋﾓｾｽﾝ";
constexpr std::u16string_view kHirakana1 =
    u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん";
constexpr std::u16string_view kHirakana2 =
    u"いろはにほへとちりぬるをわかよたれそつねならむうのおくやまけふこえてあさきゆめみしひもせすん";

static_assert(kKatakana1.size() == CItemType2TableArray::KANA_COUNT);
static_assert(kKatakana2.size() == CItemType2TableArray::KANA_COUNT);
static_assert(kHirakana1.size() == CItemType2TableArray::KANA_COUNT);
static_assert(kHirakana2.size() == CItemType2TableArray::KANA_COUNT);

constexpr int kLetterCount = 26;
constexpr int kRomanCount = 100;

GS::UniString SignOf(std::u16string_view signs, int i)
{
    if (i < 0 || i >= static_cast<int>(signs.size())) {
        return GS::UniString();
    }
    return GS::UniString(signs[static_cast<std::size_t>(i)]);
}

// One sign for the first `count` numbers, then two (the first sign counts the rounds), up to count * (count + 1)
// numbers in all; the empty text beyond. Serves the Latin letters and the kana sequences alike.
GS::UniString OneOrTwoSigns(std::u16string_view signs, int n)
{
    const int count = static_cast<int>(signs.size());
    // An empty sequence, as KanaOf gives for a style without kana, makes count 0; it returns here,
    // before the division by count below.
    if (n < 0 || n >= count * (count + 1)) {
        return GS::UniString();
    }
    if (n < count) {
        return SignOf(signs, n);
    }
    // The -1 is there because round 0 has one sign only. With the 26 letters, n = 26 gives 26 / 26
    // - 1 = 0 and 26 % 26 = 0, so "AA"; n = 701 gives 25 and 25, so "ZZ", the last one, since 702
    // is 26 * 27.
    return SignOf(signs, n / count - 1) + SignOf(signs, n % count);
}

constexpr std::u16string_view kUpper = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u16string_view kLower = u"abcdefghijklmnopqrstuvwxyz";
static_assert(kUpper.size() == kLetterCount && kLower.size() == kLetterCount);

std::u16string_view KanaOf(CItemType2Table::ITEMTYPE style)
{
    switch (style) {
    case CItemType2Table::STYLE_KATAKANA_GOJUON:
        return kKatakana1;
    case CItemType2Table::STYLE_KATAKANA_IROHA:
        return kKatakana2;
    case CItemType2Table::STYLE_HIRAGANA_GOJUON:
        return kHirakana1;
    case CItemType2Table::STYLE_HIRAGANA_IROHA:
        return kHirakana2;
    default:
        return {};
    }
}

// The number is not checked against a range, unlike in the other styles: 0 gives "1" and -1 gives
// "0".
GS::UniString DecimalOf(int n)
{
    // n + 1 in 64 bits: the largest int stays exact.
    const std::string text = std::to_string(static_cast<long long>(n) + 1);
    return GS::UniString(text.c_str());
}

}  // namespace

// The texts are samples that show a style to the user; GetItemNoStr does not read them when it
// forms a number.
CItemType2TableArray::CItemType2TableArray()
{
    emplace_back(CItemType2Table::STYLE_UNDEFINED, u"未定義");
    emplace_back(CItemType2Table::STYLE_NUMBER, u"1,2,3");
    emplace_back(CItemType2Table::STYLE_UPPER, u"A,B,C");
    emplace_back(CItemType2Table::STYLE_LOWER, u"a,b,c");
    emplace_back(CItemType2Table::STYLE_KATAKANA_GOJUON, u"ｱ,ｲ,ｳ");
    emplace_back(CItemType2Table::STYLE_KATAKANA_IROHA, u"ｲ,ﾛ,ﾊ");
    emplace_back(CItemType2Table::STYLE_HIRAGANA_GOJUON, u"あいう");
    emplace_back(CItemType2Table::STYLE_HIRAGANA_IROHA, u"いろは");
    emplace_back(CItemType2Table::STYLE_ROMAN, u"I,II,III");
}

GS::UniString CItemType2TableArray::GetItemType2Str(CItemType2Table::ITEMTYPE code,
                                                    CItemType2Table::ITEMTYPE reference) const
{
    return GetTextAgainst(code, reference);
}

GS::UniString CItemType2TableArray::GetItemNoStr(CItemType2Table::ITEMTYPE style, int n)
{
    switch (style) {
    case CItemType2Table::STYLE_UNDEFINED:
        return GS::UniString(u"未定義");
    case CItemType2Table::STYLE_NUMBER:
        return DecimalOf(n);
    case CItemType2Table::STYLE_UPPER:
        return OneOrTwoSigns(kUpper, n);
    case CItemType2Table::STYLE_LOWER:
        return OneOrTwoSigns(kLower, n);
    case CItemType2Table::STYLE_ROMAN:
        return GetGreekNumStr(n);
    case CItemType2Table::STYLE_KATAKANA_GOJUON:
    case CItemType2Table::STYLE_KATAKANA_IROHA:
    case CItemType2Table::STYLE_HIRAGANA_GOJUON:
    case CItemType2Table::STYLE_HIRAGANA_IROHA:
        return OneOrTwoSigns(KanaOf(style), n);
    }
    // Reached only by a style value outside the enumerators handled above.
    return GS::UniString();
}

CItemType2Table::ITEMTYPE CItemType2TableArray::Search(const GS::UniString& text, int n)
{
    // The first match wins, so the order decides where two styles write a number alike: for n = 15
    // both katakana sequences give "ﾀ", and the text is taken as STYLE_KATAKANA_GOJUON.
    static constexpr CItemType2Table::ITEMTYPE kOrder[] = {
        CItemType2Table::STYLE_NUMBER,          CItemType2Table::STYLE_UPPER,
        CItemType2Table::STYLE_LOWER,           CItemType2Table::STYLE_KATAKANA_GOJUON,
        CItemType2Table::STYLE_KATAKANA_IROHA,  CItemType2Table::STYLE_HIRAGANA_GOJUON,
        CItemType2Table::STYLE_HIRAGANA_IROHA,
    };
    for (CItemType2Table::ITEMTYPE style : kOrder) {
        if (GetItemNoStr(style, n) == text) {
            return style;
        }
    }
    // Roman is tried after the styles in kOrder, and STYLE_UNDEFINED is the answer when it does
    // not match either.
    if (GetGreekNumStr(n) == text) {
        return CItemType2Table::STYLE_ROMAN;
    }
    return CItemType2Table::STYLE_UNDEFINED;
}

CItemType2Table::ITEMTYPE CItemType2TableArray::Search(const char* text, int n)
{
    return Search(GS::UniString(text != nullptr ? text : ""), n);
}

GS::UniString CItemType2TableArray::GetGreekNumStr(int n)
{
    static constexpr const char16_t* kTens[] = {u"", u"X", u"XX", u"XXX", u"XL", u"L", u"LX", u"LXX", u"LXXX", u"XC"};
    static constexpr const char16_t* kUnits[] = {u"", u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII", u"IX"};
    if (n < 0 || n >= kRomanCount) {
        return GS::UniString();
    }
    // Tens and units are looked up apart: n = 48 makes value 49, so kTens[4] "XL" and kUnits[9]
    // "IX" join to "XLIX".
    const int value = n + 1;
    // 100 needs its own case, since value / 10 would be 10, one past the last entry of kTens.
    if (value == kRomanCount) {
        return GS::UniString(u"C");
    }
    return GS::UniString(kTens[value / 10]) + GS::UniString(kUnits[value % 10]);
}

// This and the three methods below give a single sign and do not go on with two: index 46 gives
// the empty text here, while GetItemNoStr writes "ｱｱ" for it.
GS::UniString CItemType2TableArray::GetKatakana1(int i)
{
    return SignOf(kKatakana1, i);
}

GS::UniString CItemType2TableArray::GetKatakana2(int i)
{
    return SignOf(kKatakana2, i);
}

GS::UniString CItemType2TableArray::GetHirakana1(int i)
{
    return SignOf(kHirakana1, i);
}

GS::UniString CItemType2TableArray::GetHirakana2(int i)
{
    return SignOf(kHirakana2, i);
}
