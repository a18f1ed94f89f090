/*
 * Tests the UTF-16 string class: conversion to and from Shift-JIS and UTF-8 bytes, then
 * comparison, searching and editing. The conversion tests narrow a text with ToCStr and compare
 * exact bytes, or feed bytes to a constructor and compare the text. Damaged input and
 * unconvertible characters are replaced, not reported, so those tests fix how many replacements
 * come out. Indexing past the end, by contrast, ends the process.
 */
#include "GSCharacters.hpp"
#include "UniString.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Unsigned char elements allow values from 0x80 up in braces without a narrowing error, and
// separate elements avoid hex escapes that run on into a following letter.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

// Copies the bytes into a std::string, since the object returned by ToCStr is gone when the
// statement ends.
std::string Narrow(const GS::UniString& text, GSCharCode code) { return text.ToCStr(code).ToString(); }

const std::vector<GSCharCode> AllCodes = {CC_Default, CC_ShiftJIS, CC_UTF8};

// Texts of the system, half-width katakana, and trail bytes 0x5C ("ソ", "表")
// that a byte-wise reader would take for a backslash.
const std::vector<std::u16string> JapaneseTexts = {
    u"標準設定", u"未定義", u"スメトラ", u"ｽﾒﾄﾗ設定ﾌｧｲﾙ", u"スメトラ　設定ファイル Pelko.dat",
    u"ソ表\\", u"ASCII text 123 !\"#", u"",
};

TEST(UniStringConversion, JapaneseTextsSurviveEveryCode)
{
    for (const std::u16string& text : JapaneseTexts) {
        for (GSCharCode code : AllCodes) {
            const GS::UniString original(text.c_str());
            // For "ソ表\" the Shift-JIS bytes are 83 5C 95 5C 5C: only the last 5C is a real
            // backslash, so the way back works only if lead and trail bytes are read as pairs.
            const std::string narrow = Narrow(original, code);
            EXPECT_EQ(GS::UniString(narrow.c_str(), code), original) << "code " << code;
        }
    }
}

TEST(UniStringConversion, ShiftJisBytesAreCodePage932)
{
    const std::string sumetra = Bytes({0x83, 0x58, 0x83, 0x81, 0x83, 0x67, 0x83, 0x89});
    EXPECT_EQ(Narrow(u"スメトラ", CC_Default), sumetra);
    EXPECT_EQ(Narrow(u"スメトラ", CC_ShiftJIS), sumetra);
    // Half-width katakana take one byte each, where the full-width forms above take two.
    EXPECT_EQ(Narrow(u"ｽﾒﾄﾗ", CC_ShiftJIS), Bytes({0xBD, 0xD2, 0xC4, 0xD7}));
    EXPECT_EQ(Narrow(u"標準設定", CC_Default), Bytes({0x95, 0x57, 0x8F, 0x80, 0x90, 0xDD, 0x92, 0xE8}));
    EXPECT_EQ(Narrow(u"ソ表", CC_Default), Bytes({0x83, 0x5C, 0x95, 0x5C}));
    EXPECT_EQ(GS::UniString(sumetra.c_str(), CC_ShiftJIS), GS::UniString(u"スメトラ"));
    EXPECT_EQ(GS::UniString(Bytes({0xBD, 0xD2, 0xC4, 0xD7}).c_str(), CC_Default), GS::UniString(u"ｽﾒﾄﾗ"));
}

TEST(UniStringConversion, Utf8BytesAndLiterals)
{
    EXPECT_EQ(Narrow(u"スメトラ", CC_UTF8),
              Bytes({0xE3, 0x82, 0xB9, 0xE3, 0x83, 0xA1, 0xE3, 0x83, 0x88, 0xE3, 0x83, 0xA9}));
    EXPECT_EQ(GS::UniString(u8"スメトラ"), GS::UniString(u"スメトラ"));
    // Characters beyond the basic plane are surrogate pairs in UTF-16.
    const GS::UniString emoji(u8"a😀");
    // One unit for "a" and two for the surrogate pair. In UTF-8 the pair must be joined into a
    // single four-byte sequence, not written as two separate surrogates.
    EXPECT_EQ(emoji.GetLength(), 3u);
    EXPECT_EQ(Narrow(emoji, CC_UTF8), Bytes({'a', 0xF0, 0x9F, 0x98, 0x80}));
}

struct DecodeCase {
    std::string bytes;
    GSCharCode code;
    std::u16string expected;
};

// Each invalid sequence becomes one U+FFFD; reading goes on after it.
TEST(UniStringConversion, InvalidNarrowInputBecomesReplacementCharacters)
{
    // The count depends on where a sequence breaks. E3 82 is a proper beginning, so both bytes
    // share one replacement; C0 can begin nothing, and ED A0 or F4 90 is already wrong at the
    // second byte, so there each byte is replaced by itself. A byte that ends a sequence early is
    // read again: after 83 the 20 survives as a space.
    const std::vector<DecodeCase> cases = {
        {Bytes({'A', 0x80, 'B'}), CC_Default, u"A\uFFFDB"},                   // no such byte in 932
        {Bytes({0x83}), CC_Default, u"\uFFFD"},                               // lead byte at the end
        {Bytes({0x83, 0x20}), CC_ShiftJIS, u"\uFFFD "},                       // invalid trail byte
        {Bytes({0xFF, 'x'}), CC_ShiftJIS, u"\uFFFDx"},
        {Bytes({'a', 0xFF, 'b'}), CC_UTF8, u"a\uFFFDb"},
        {Bytes({0xE3, 0x82}), CC_UTF8, u"\uFFFD"},                            // truncated sequence
        {Bytes({0xE3, 0x82, 'x'}), CC_UTF8, u"\uFFFDx"},
        {Bytes({0xC0, 0xAF}), CC_UTF8, u"\uFFFD\uFFFD"},                      // overlong "/"
        {Bytes({0xED, 0xA0, 0x80}), CC_UTF8, u"\uFFFD\uFFFD\uFFFD"},          // encoded surrogate
        {Bytes({0xF4, 0x90, 0x80, 0x80}), CC_UTF8, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(GS::UniString(c.bytes, c.code), GS::UniString(c.expected)) << "code " << c.code;
    }
}

// Characters a narrow code cannot hold become "?", one per character.
TEST(UniStringConversion, UnconvertibleCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(Narrow(u"caf\u00E9", CC_Default), "caf?");
    // The surrogate pair counts as one character and gives a single "?", not two.
    EXPECT_EQ(Narrow(u"a😀b", CC_ShiftJIS), "a?b");
    EXPECT_EQ(Narrow(u"\uAC00ス", CC_ShiftJIS), Bytes({'?', 0x83, 0x58}));
    const std::u16string loneHigh(1, char16_t(0xD800));
    const std::u16string loneLow = u"x" + std::u16string(1, char16_t(0xDC00)) + u"y";
    EXPECT_EQ(Narrow(GS::UniString(loneHigh), CC_ShiftJIS), "?");
    EXPECT_EQ(Narrow(GS::UniString(loneLow), CC_ShiftJIS), "x?y");
    EXPECT_EQ(Narrow(GS::UniString(loneHigh), CC_UTF8), Bytes({0xEF, 0xBF, 0xBD}));
}

TEST(UniStringConversion, NullAndOtherCodes)
{
    // The cast picks the constructor; a bare nullptr would fit more than one pointer type.
    EXPECT_TRUE(GS::UniString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_TRUE(GS::UniString(static_cast<const GS::uchar_t*>(nullptr)).IsEmpty());
    // An unknown code reads as the default code.
    EXPECT_EQ(Narrow(u"スメトラ", static_cast<GSCharCode>(7)), Narrow(u"スメトラ", CC_Default));
    const unsigned short units[] = {0x30B9, 0x30E1, 0};
    EXPECT_EQ(GS::UniString(units), GS::UniString(u"スメ"));
}

TEST(UniString, UStrIsNulTerminatedUtf16)
{
    const GS::UniString text(u"未定義");
    const GS::uchar_t* p = text.ToUStr();
    EXPECT_EQ(GS::ucslen(p), 3u);
    EXPECT_EQ(p[0], u'未');
    EXPECT_EQ(p[3], 0);
    // A second call yields the same address, so the unchanged text is not copied for each call.
    EXPECT_EQ(text.ToUStr().Get(), p);
}

TEST(UniString, ConcatenationComparisonAndLength)
{
    GS::UniString s(u"スメトラ[");
    s += u"環境設定";
    s += u']';
    EXPECT_EQ(s, GS::UniString(u"スメトラ[環境設定]"));
    // 5 units of "スメトラ[", 4 of "環境設定" and the closing bracket.
    EXPECT_EQ(s.GetLength(), 10u);
    EXPECT_EQ(GS::UniString(u"a") + GS::UniString(u"b") + u"c" + u'd', GS::UniString(u"abcd"));
    EXPECT_EQ(u"x" + GS::UniString(u"y"), GS::UniString(u"xy"));
    EXPECT_EQ(GS::UniString("abc"), GS::UniString(u"abc"));
    EXPECT_NE(GS::UniString(u"abc"), GS::UniString(u"abd"));
    EXPECT_LT(GS::UniString(u"abc"), GS::UniString(u"abd"));
    EXPECT_TRUE(GS::UniString(u"Key").IsEqual(u"kEY", CS_CaseInsensitive));
    EXPECT_FALSE(GS::UniString(u"Key").IsEqual(u"kEY"));
    // Ignoring case does not ignore length: the trailing space still makes the texts differ.
    EXPECT_FALSE(GS::UniString(u"Key").IsEqual(u"Key ", CS_CaseInsensitive));
}

TEST(UniString, PartsAndSearch)
{
    GS::UniString s(u"12.34  ");
    EXPECT_EQ(s.GetLast(), u' ');
    // Takes off one of the two trailing spaces. The text is then "12.34 ", with the dot at index 2
    // and the last space at 5, which the searches below rely on.
    s.DeleteLast();
    EXPECT_EQ(s, GS::UniString(u"12.34 "));
    EXPECT_EQ(s.FindFirst(u'.'), 2u);
    EXPECT_EQ(s.FindFirst(u'x'), GS::MaxUIndex);
    EXPECT_EQ(s.FindLast(u' '), 5u);
    EXPECT_EQ(s.GetSubstring(3, 2), GS::UniString(u"34"));
    // A count that runs past the end is cut to what is there, and a start past the end gives an
    // empty text; neither stops the program as operator[] does.
    EXPECT_EQ(s.GetSubstring(3, 100), GS::UniString(u"34 "));
    EXPECT_TRUE(s.GetSubstring(100, 1).IsEmpty());
    EXPECT_EQ(s.GetPrefix(2), GS::UniString(u"12"));
    EXPECT_EQ(s.GetSuffix(3), GS::UniString(u"34 "));
    // The arguments are start and count: ".34" goes and "12 " stays.
    s.Delete(2, 3);
    EXPECT_EQ(s, GS::UniString(u"12 "));
    s.Insert(0, u"-");
    EXPECT_EQ(s, GS::UniString(u"-12 "));
    EXPECT_TRUE(s.BeginsWith(u"-1"));
    EXPECT_TRUE(s.EndsWith(u"2 "));
    GS::UniString r(u"1,234,567");
    EXPECT_EQ(r.ReplaceAll(u",", u""), 2u);
    EXPECT_EQ(r, GS::UniString(u"1234567"));
    // An empty pattern would match at every position, so it counts as no match and the text stays
    // as it is.
    EXPECT_EQ(r.ReplaceAll(u"", u"x"), 0u);
}

TEST(UniStringDeathTest, IndexBeyondTheTextStops)
{
    const GS::UniString s(u"ab");
    // Valid indexes are 0 and 1. Index 2 is where ToUStr has its NUL, but operator[] does not
    // reach that far. The macro runs the statement in a child process and looks for the message in
    // its error output.
    EXPECT_DEATH((void)s[2], "out of range");
}

}  // namespace
