/*
 * Checks the character functions that convert, cut, compare, search and copy text in Shift-JIS,
 * UTF-8 and 16-bit units. The recurring question is how sizes are counted: CHUnicode2ANSI includes
 * the terminating NUL in its result, while CHTruncate takes a buffer size that includes it but
 * returns a length that does not. Cuts must fall between characters, so multi-byte text is used to
 * provoke a split. ToNarrow wraps the size query and the conversion for the round-trip checks.
 */
#include "GSCharacters.hpp"
#include "UniString.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The two-pass use: ask for the size, then convert into a buffer of it.
std::string ToNarrow(const GS::UniString& text, GSCharCode code)
{
    // With length -1 the result counts the terminator, so a buffer of exactly this size suffices.
    // A result below 1, as for a null text, returns early and leaves no zero-sized buffer to
    // convert into.
    const Int32 needed = CHUnicode2ANSI(text.ToUStr(), -1, nullptr, 0, code);
    if (needed < 1) return {};
    std::vector<char> buffer(static_cast<std::size_t>(needed));
    EXPECT_EQ(CHUnicode2ANSI(text.ToUStr(), -1, buffer.data(), needed, code), needed);
    // Building the string from the pointer stops at the NUL, which drops the terminator that
    // needed had counted.
    return std::string(buffer.data());
}

TEST(CHUnicode2ANSI, TwoPassConversion)
{
    // Four characters of two bytes plus the NUL make 9; in UTF-8 they take three bytes each, 4 * 3
    // + 1 = 13.
    EXPECT_EQ(CHUnicode2ANSI(u"スメトラ", -1, nullptr, 0, CC_ShiftJIS), 9);
    EXPECT_EQ(CHUnicode2ANSI(u"スメトラ", -1, nullptr, 0, CC_UTF8), 13);
    EXPECT_EQ(ToNarrow(u"スメトラ", CC_ShiftJIS), GS::UniString(u"スメトラ").ToCStr(CC_ShiftJIS).ToString());
    EXPECT_EQ(ToNarrow(u"ｽﾒﾄﾗ設定ﾌｧｲﾙ", CC_UTF8), std::string(reinterpret_cast<const char*>(u8"ｽﾒﾄﾗ設定ﾌｧｲﾙ")));
    EXPECT_EQ(CHUnicode2ANSI(u"", -1, nullptr, 0, CC_Default), 1);
    EXPECT_EQ(CHUnicode2ANSI(nullptr, -1, nullptr, 0, CC_Default), 0);
    // A given length converts only that many units.
    EXPECT_EQ(CHUnicode2ANSI(u"スメトラ", 2, nullptr, 0, CC_ShiftJIS), 5);
}

TEST(CHUnicode2ANSI, SmallBufferCutsAtACharacter)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // Two characters would need 2 * 2 + 1 = 5 bytes, one more than the 4 allowed.
    EXPECT_EQ(CHUnicode2ANSI(u"スメトラ", -1, buffer, 4, CC_ShiftJIS), 3);  // "ス" and NUL
    EXPECT_STREQ(buffer, "\x83\x58");
    EXPECT_EQ(CHUnicode2ANSI(u"スメトラ", -1, buffer, 6, CC_UTF8), 4);  // one 3-byte character
    EXPECT_STREQ(buffer, reinterpret_cast<const char*>(u8"ス"));
    // The limit was 6, so index 6 is the first byte the call must leave alone.
    EXPECT_EQ(buffer[6], 'x');
}

TEST(CHTruncate, KeepsWholeCharacters)
{
    char buffer[32];
    const std::string sjis = GS::UniString(u"スメトラ").ToCStr(CC_ShiftJIS).ToString();
    // Size 6 leaves 5 bytes for text, and a third two-byte character would need 6, so two
    // characters or 4 bytes remain.
    EXPECT_EQ(CHTruncate(sjis.c_str(), buffer, 6, CC_ShiftJIS), 4);
    EXPECT_EQ(std::string(buffer), sjis.substr(0, 4));
    // "表" is 95 5C: its trail byte must not be taken for a character.
    const std::string hyou = GS::UniString(u"a表").ToCStr(CC_Default).ToString();
    EXPECT_EQ(CHTruncate(hyou.c_str(), buffer, 3, CC_Default), 1);
    EXPECT_STREQ(buffer, "a");
    EXPECT_EQ(CHTruncate("\xBD\xD2\xC4\xD7", buffer, 3, CC_ShiftJIS), 2);  // half-width: one byte each
    const std::string utf8 = reinterpret_cast<const char*>(u8"aスメ");
    // One byte plus three fills 4 of the 5 usable bytes; the next character would bring it to 7.
    EXPECT_EQ(CHTruncate(utf8.c_str(), buffer, 6, CC_UTF8), 4);
    EXPECT_EQ(CHTruncate("short", buffer, 255, CC_Default), 5);
    EXPECT_STREQ(buffer, "short");
    EXPECT_EQ(CHTruncate("short", buffer, 0, CC_Default), 0);
    // In place.
    char text[] = "abcdef";
    EXPECT_EQ(CHTruncate(text, text, 4, CC_Default), 3);
    EXPECT_STREQ(text, "abc");
}

TEST(CHCompareASCII, CaseTypes)
{
    struct Case {
        const char* a;
        const char* b;
        GSCharCaseType type;
        int sign;
    };
    const Case cases[] = {
        {"[Sec]", "[Sec]", CS_CaseSensitive, 0},   {"[Sec]", "[sec]", CS_CaseInsensitive, 0},
        {"[Sec]", "[sec]", CS_CaseSensitive, -1},  {"Key", "Key ", CS_CaseInsensitive, -1},
        {"abd", "abc", CS_CaseInsensitive, 1},     {nullptr, "", CS_CaseSensitive, 0},
        {"\xE3", "a", CS_CaseSensitive, 1},  // bytes compare unsigned
    };
    for (const Case& c : cases) {
        const int r = CHCompareASCII(c.a, c.b, c.type);
        // The sign alone is compared, so the function may return any positive or negative number.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << (c.a ? c.a : "(null)") << " / " << c.b;
    }
}

TEST(CHSearchCharLeft, FindsTheFirstByte)
{
    const char* text = "K=a=b";
    EXPECT_EQ(CHSearchCharLeft(text, '='), text + 1);
    EXPECT_EQ(CHSearchCharLeft(text, ';'), nullptr);
    // Unlike strchr, the search does not find the terminator.
    EXPECT_EQ(CHSearchCharLeft(text, '\0'), nullptr);
    EXPECT_EQ(CHSearchCharLeft(static_cast<const char*>(nullptr), '='), nullptr);
}

TEST(UcsFunctions, CopyLikeTheNarrowOnes)
{
    GS::uchar_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'x');
    // A source longer than the count is cut without a terminator: units 0 to 6 are written and
    // unit 7 keeps its x.
    GS::ucsncpy(buffer, u"0123456789", 7);  // a 16-byte buffer takes 7 characters
    EXPECT_EQ(std::u16string(buffer, 8), u"0123456x");
    GS::ucsncpy(buffer, u"ab", 7);
    // A shorter source is padded with NULs up to the count. The explicit length 8 is needed
    // because the literal contains NULs itself.
    EXPECT_EQ(std::u16string(buffer, 8), std::u16string(u"ab\0\0\0\0\0x", 8));
    GS::ucscpy(buffer, u"スメトラ");
    EXPECT_EQ(GS::ucslen(buffer), 4u);
    EXPECT_EQ(GS::ucscmp(buffer, u"スメトラ"), 0);
    EXPECT_LT(GS::ucscmp(u"ab", u"abc"), 0);
}

}  // namespace
