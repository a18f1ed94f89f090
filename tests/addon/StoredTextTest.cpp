// Narrow texts of stored records kept byte for byte: the reserved code points of undecodable bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAreaNameArray.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"
#include "StoredText.h"
#include "UniStringPrint.h"

namespace {

struct Case {
    const char* what;
    GSCharCode code;
    std::string bytes;
    std::u16string text;
};

const std::vector<Case> kCases = {
    {"plain code page 932", CC_ShiftJIS, "\x83\x58\x83\x81 a\xb1", u"スメ aｱ"},
    {"a lone lead byte at the end", CC_ShiftJIS, "ab\x83", u"ab\xDC83"},
    {"a lead byte before ASCII", CC_ShiftJIS, "\x81 x", u"\xDC81 x"},
    {"bytes no character starts", CC_ShiftJIS, "\x80\xa0\xfd\xfe\xff", u"\xDC80\xDCA0\xDCFD\xDCFE\xDCFF"},
    {"an invalid byte between characters", CC_Default, "\x83\x58\xff\x83\x81", u"ス\xDCFFメ"},
    {"a character of two byte forms next to a held byte", CC_ShiftJIS, "\xee\xee\xe6", u"\xDCEE\xDCEE\xDCE6"},
    {"plain UTF-8", CC_UTF8, "\xe6\xa8\x99\xe6\xba\x96 \xf0\x90\x82\x80", u"標準 \U00010080"},
    {"a real U+FFFD in UTF-8", CC_UTF8, "a\xef\xbf\xbd" "b", u"a\uFFFDb"},
    {"a sequence cut short", CC_UTF8, "\xe6\xa8x\xe6", u"\xDCE6\xDCA8x\xDCE6"},
    {"bytes of code page 932 read as UTF-8", CC_UTF8, "\x95\x57\x8f\x80", u"\xDC95W\xDC8F\xDC80"},
    {"an encoded surrogate in UTF-8", CC_UTF8, "\xed\xa0\x80", u"\xDCED\xDCA0\xDC80"},
};

TEST(StoredTextTest, UndecodableBytesAreHeldAsReservedCodePointsAndWrittenBack)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const GS::UniString text = DecodeStoredText(c.bytes, c.code);
        EXPECT_EQ(text.ToU16String(), c.text);
        EXPECT_EQ(EncodeStoredText(text, c.code), c.bytes);
    }
}

TEST(StoredTextTest, TextsWithoutReservedCodePointsConvertAsTheHostConverts)
{
    // A character the code cannot hold becomes "?" as ever; a low surrogate that ends a pair is no reserved
    // code point.
    EXPECT_EQ(EncodeStoredText(GS::UniString(u"a\u00e9b"), CC_ShiftJIS), "a?b");
    EXPECT_EQ(EncodeStoredText(GS::UniString(u"\U00010080"), CC_UTF8), "\xf0\x90\x82\x80");
    EXPECT_EQ(EncodeStoredText(GS::UniString(u"\U00010080\xDC81"), CC_UTF8), "\xf0\x90\x82\x80\x81");
    EXPECT_EQ(EncodeStoredText(GS::UniString(), CC_Default), "");
    EXPECT_EQ(DecodeStoredText("", CC_Default), GS::UniString());
    // A valid text of a character with two byte forms in code page 932 reads as the character, which the host
    // writes in its other form.
    EXPECT_EQ(DecodeStoredText("\xee\xe6", CC_ShiftJIS).ToU16String(), u"\u9BBB");
    EXPECT_EQ(EncodeStoredText(GS::UniString(u"\u9BBB"), CC_ShiftJIS), "\xfc\x45");
}

TEST(StoredTextTest, NarrowNamesOfOlderRecordsAreWrittenBackByteForByte)
{
    // The common name and a per-floor name in the narrow form of records before 1043, and the same names from
    // 1043 on: bytes that code page 932 cannot decode survive a load and a save.
    for (int version : {1042, 1043}) {
        SCOPED_TRACE(version);
        const std::vector<unsigned char> bytes =
            FixtureBytes().Str("\x95\x57\x81").I32(1).I16(3).Str("\xa0\x83\x58\xfd").Bytes();
        MemoryArchive reader(version, bytes);
        CAreaNameArray names;
        names.Serialize(reader);
        EXPECT_EQ(reader.GetReadRemaining(), 0);
        EXPECT_EQ(names.m_name.ToU16String(), u"標\xDC81");
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].m_name.ToU16String(), u"\xDCA0ス\xDCFD");
        MemoryArchive writer(version);
        names.Serialize(writer);
        EXPECT_EQ(writer.Bytes(), bytes);
    }
}

} // namespace
