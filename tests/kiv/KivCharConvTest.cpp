/*
 * Checks conversions between UTF-16 text, code page 932 and UTF-8 against fixed byte strings, with
 * empty or null input giving an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "KivCharConv.h"

namespace {

// スメトラ表ｱ in code page 932 and in UTF-8, written from the code tables.
const std::string kSjis = "\x83\x58\x83\x81\x83\x67\x83\x89\x95\x5C\xB1";
const std::string kUtf8 = "\xE3\x82\xB9\xE3\x83\xA1\xE3\x83\x88\xE3\x83\xA9\xE8\xA1\xA8\xEF\xBD\xB1";

TEST(KivCharConv, UnicodeToNarrowCodes)
{
    const GS::UniString text(u"スメトラ表ｱ");
    EXPECT_EQ(Unicode2Sjis(text), kSjis);
    EXPECT_EQ(Unicode2Utf8(text), kUtf8);
    EXPECT_EQ(Unicode2Sjis(GS::UniString()), "");
    EXPECT_EQ(Unicode2Utf8(GS::UniString()), "");
    // U+00E9 has no code in page 932, so a question mark replaces it and its neighbours are kept.
    EXPECT_EQ(Unicode2Sjis(GS::UniString(u"a\u00E9b")), "a?b");
}

TEST(KivCharConv, BetweenShiftJisAndUtf8)
{
    EXPECT_EQ(ToUtf8(kSjis.c_str()), kUtf8);
    EXPECT_EQ(ToSjis(kUtf8.c_str()), kSjis);
    EXPECT_EQ(ToUtf8("abc"), "abc");
    EXPECT_EQ(ToSjis(""), "");
    EXPECT_EQ(ToUtf8(nullptr), "");
    EXPECT_EQ(ToSjis(nullptr), "");
}

} // namespace
