/*
 * Checks the archive's byte layout and its behaviour on bad input, entirely in memory. Writers are
 * built from a version number and their bytes are compared with sequences spelled out by
 * FixtureBytes. Readers are built from such bytes, or by Reader() from what a writer has
 * collected. The error code belongs to the archive and is sticky: after a failed read, later reads
 * leave their targets alone, so one GetError() at the end of a chain covers the whole chain.
 * Targets start with recognisable values, which shows whether a refused read touched them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CKivArchiveCore.h"
#include "FixtureBytes.h"
#include "MemoryKivArchive.h"

namespace {

using Bytes = std::vector<unsigned char>;

#pragma pack(push, 1)
// Two bytes of code and eight of operands make 10, the same number as ARCHIVE_SIZE, so the packed
// memory image and the archived form have equal length. A new field must change both.
struct TenByteRecord {
    std::int16_t code;
    unsigned char operands[8];
    static constexpr int ARCHIVE_SIZE = 10;
};
#pragma pack(pop)

TEST(CKivArchiveCore, WritesEveryValueTypeAsItsRawLittleEndianBytes)
{
    MemoryKivArchive ar(2);
    const TenByteRecord record{-4, {1, 2, 3, 4, 5, 6, 7, 8}};
    ar << true << false << 'A' << static_cast<unsigned char>(0xFE) << static_cast<short>(-2)
       << static_cast<unsigned short>(0x1234) << -5 << 0x89ABCDEFu << 1.5f << -2.25 << XY_FPAIR{1.0f, -1.0f}
       << record;
    // Values follow each other without tags or padding. A bool takes one byte, -2 becomes FE FF
    // and 0x1234 becomes 34 12. The cast of 0x89ABCDEF only satisfies the signed parameter of I32;
    // the bit pattern stays the same.
    const Bytes expected = FixtureBytes()
                               .U8(1)
                               .U8(0)
                               .U8('A')
                               .U8(0xFE)
                               .I16(-2)
                               .I16(0x1234)
                               .I32(-5)
                               .I32(static_cast<std::int32_t>(0x89ABCDEFu))
                               .F32(1.5f)
                               .F64(-2.25)
                               .F32(1.0f)
                               .F32(-1.0f)
                               .I16(-4)
                               .U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U8(7).U8(8)
                               .Bytes();
    EXPECT_EQ(ar.Bytes(), expected);
    EXPECT_EQ(ar.GetError(), 0);
}

TEST(CKivArchiveCore, ReadsBackEveryValueType)
{
    MemoryKivArchive out(2);
    // 65000 exceeds the signed 16-bit maximum of 32767 and 4000000000 the signed 32-bit one, so
    // treating either as signed on the way back would show. Raw bytes also let 0.1f and 1e-300 be
    // compared exactly below.
    out << true << 'z' << static_cast<short>(-300) << static_cast<unsigned short>(65000) << -123456 << 4000000000u
        << 0.1f << 1e-300 << XY_FPAIR{2.5f, 3.5f} << TenByteRecord{7, {9, 8, 7, 6, 5, 4, 3, 2}};
    MemoryKivArchive in = out.Reader();
    bool b = false;
    char c = 0;
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    unsigned int u = 0;
    float f = 0;
    double d = 0;
    XY_FPAIR pair;
    TenByteRecord record{};
    in >> b >> c >> s >> us >> i >> u >> f >> d >> pair >> record;
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_TRUE(b);
    EXPECT_EQ(c, 'z');
    EXPECT_EQ(s, -300);
    EXPECT_EQ(us, 65000);
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(d, 1e-300);
    EXPECT_EQ(pair.x, 2.5f);
    EXPECT_EQ(pair.y, 3.5f);
    EXPECT_EQ(record.code, 7);
    EXPECT_EQ(record.operands[7], 2);
    // Zero bytes left proves that the reads consumed exactly what the writes produced, type by
    // type.
    EXPECT_EQ(in.GetReadRemaining(), 0);
}

TEST(CKivArchiveCore, ReadsAnyNonZeroByteAsTrue)
{
    // The byte 2 is neither of the two values a bool is written as, so the reader has to convert
    // it rather than copy it.
    MemoryKivArchive in(2, FixtureBytes().U8(2).Bytes());
    bool b = false;
    in >> b;
    EXPECT_TRUE(b);
}

TEST(CKivArchiveCore, WritesStringsAsLengthCharactersAndNul)
{
    MemoryKivArchive ar(2);
    // The 16-bit length does not count the NUL: "CSelectList" has 11 characters, hence 0B 00, and
    // takes 2 + 11 + 1 = 14 bytes. An empty string still takes three, a zero length and its NUL.
    ar << "CSelectList" << std::string() << std::string("ab");
    const Bytes expected = {0x0B, 0x00, 'C', 'S', 'e', 'l', 'e', 'c', 't', 'L', 'i', 's', 't', 0x00,
                            0x00, 0x00, 0x00,
                            0x02, 0x00, 'a', 'b', 0x00};
    EXPECT_EQ(ar.Bytes(), expected);
}

TEST(CKivArchiveCore, SerializeChoosesTheDirectionByTheLoadingFlag)
{
    MemoryKivArchive out(2);
    int i = 42;
    double d = 0.5;
    std::string s = "x";
    // Only the text before the NUL is stored, so the unused rest of the eight bytes leaves no
    // trace in the archive.
    char text[8] = "abc";
    out.Serialize(i);
    out.Serialize(d);
    out.Serialize(s);
    out.Serialize(text);
    EXPECT_EQ(out.Bytes(), FixtureBytes().I32(42).F64(0.5).Str("x").Str("abc").Bytes());

    // The same calls now load, and must come in the order of the writes because the stream holds
    // no type information for these values.
    MemoryKivArchive in = out.Reader();
    int i2 = 0;
    double d2 = 0;
    std::string s2;
    // Four bytes are just enough for "abc" and its NUL; the array size is the limit for loading.
    char text2[4] = {};
    in.Serialize(i2);
    in.Serialize(d2);
    in.Serialize(s2);
    in.Serialize(text2);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(i2, 42);
    EXPECT_EQ(d2, 0.5);
    EXPECT_EQ(s2, "x");
    EXPECT_STREQ(text2, "abc");
}

TEST(CKivArchiveCore, ReadStringKeepsTheTextUpToTheFirstNul)
{
    // Length 3: 'a', NUL, 'b', then a terminator that is not NUL.
    MemoryKivArchive in(2, FixtureBytes().I16(3).Chars("a").U8(0).Chars("bX").Bytes());
    // All 2 + 3 + 1 = 6 bytes are consumed although only "a" is kept. The stored length moves the
    // position and the first NUL ends the text; the terminator's value is not checked.
    std::string s = "old";
    in >> s;
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(s, "a");
    EXPECT_EQ(in.GetReadRemaining(), 0);
}

TEST(CKivArchiveCore, StoredTextWithoutNulIsCutAtItsLength)
{
    MemoryKivArchive in(2, FixtureBytes().I16(2).Chars("abc").Bytes());
    std::string s;
    // Filled with 'x' so that the NUL behind "ab" must come from the read. The 'c' sits where the
    // terminator belongs and is consumed as such, not returned as text.
    char buffer[3] = {'x', 'x', 'x'};
    in >> s;
    EXPECT_EQ(s, "ab");
    MemoryKivArchive in2(2, FixtureBytes().I16(2).Chars("abc").Bytes());
    EXPECT_TRUE(in2.ReadString(buffer, 3));
    EXPECT_STREQ(buffer, "ab");
}

// One malformed string and the error it must raise. The name becomes part of the test name, so it
// has to be unique and limited to letters, digits and underscores.
struct RefusedString {
    const char* name;
    Bytes bytes;
    int expectedError;
};

class CKivArchiveCoreRefusedString : public testing::TestWithParam<RefusedString> {};

TEST_P(CKivArchiveCoreRefusedString, LeavesTheStringAndSetsTheError)
{
    // In the NegativeLength case four bytes still follow the length, enough for the later int, so
    // that int stays 7 because of the error state and not for lack of data.
    MemoryKivArchive in(2, GetParam().bytes);
    std::string s = "kept";
    in >> s;
    EXPECT_EQ(in.GetError(), GetParam().expectedError);
    EXPECT_EQ(s, "kept");
    // Nothing after a failure is read.
    int after = 7;
    in >> after;
    EXPECT_EQ(after, 7);
}

// A negative length is a format error; running out of bytes is a read error. The terminator counts
// as needed data: length 3 requires four more bytes, and NulMissingAtTheEnd supplies three.
// LengthBeyondTheData needs 10 + 1 and has four.
INSTANTIATE_TEST_SUITE_P(
    Cases, CKivArchiveCoreRefusedString,
    testing::Values(
        RefusedString{"NegativeLength", FixtureBytes().I16(-1).Chars("abcd").Bytes(), CKivArchiveCore::ERROR_FORMAT},
        RefusedString{"LengthBeyondTheData", FixtureBytes().I16(10).Chars("abc").U8(0).Bytes(),
                      CKivArchiveCore::ERROR_READ},
        RefusedString{"NulMissingAtTheEnd", FixtureBytes().I16(3).Chars("abc").Bytes(), CKivArchiveCore::ERROR_READ},
        RefusedString{"HalfALength", FixtureBytes().U8(3).Bytes(), CKivArchiveCore::ERROR_READ},
        RefusedString{"NoData", Bytes(), CKivArchiveCore::ERROR_READ}),
    [](const testing::TestParamInfo<RefusedString>& info) { return info.param.name; });

TEST(CKivArchiveCore, CharBufferTakesAStringThatFitsExactly)
{
    MemoryKivArchive in(2, FixtureBytes().Str("abc").Bytes());
    char buffer[4] = {};
    in >> buffer;
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_STREQ(buffer, "abc");
}

TEST(CKivArchiveCore, CharBufferRefusesALongerStoredString)
{
    // "abcd" needs five bytes with its NUL and the array has four. The data itself is complete, so
    // this is a format error and not a read error. The text is refused whole instead of being cut.
    MemoryKivArchive in(2, FixtureBytes().Str("abcd").I32(9).Bytes());
    char buffer[4] = {'k', 'e', 'p', 't'};
    in >> buffer;
    EXPECT_EQ(in.GetError(), CKivArchiveCore::ERROR_FORMAT);
    // The array holds no NUL, so the comparison has to state its length.
    EXPECT_EQ(std::string(buffer, 4), "kept");
}

TEST(CKivArchiveCore, SizedCharReadRefusesNegativeLengthAndNullBuffer)
{
    MemoryKivArchive in(2, FixtureBytes().I16(-5).Bytes());
    char buffer[8] = "kept";
    EXPECT_FALSE(in.ReadString(buffer, 8));
    EXPECT_EQ(in.GetError(), CKivArchiveCore::ERROR_FORMAT);
    EXPECT_STREQ(buffer, "kept");

    MemoryKivArchive in2(2, FixtureBytes().Str("a").Bytes());
    EXPECT_FALSE(in2.ReadString(nullptr, 8));
    char small[8] = "kept";
    MemoryKivArchive in3(2, FixtureBytes().Str("abc").Bytes());
    // The limit is the size passed in, not the real size of the array: 3 leaves room for two
    // characters and a NUL, so "abc" is refused although small has eight bytes.
    in3.Serialize(small, 3);
    EXPECT_EQ(in3.GetError(), CKivArchiveCore::ERROR_FORMAT);
    EXPECT_STREQ(small, "kept");
}

TEST(CKivArchiveCore, SizedCharWriteStopsAtTheBufferEnd)
{
    MemoryKivArchive ar(2);
    // Without a NUL in the array, the size argument alone ends the scan. When writing, all 3 bytes
    // may be text, whereas loading with size 3 admits only two characters.
    char unterminated[3] = {'a', 'b', 'c'};
    ar.Serialize(unterminated, 3);
    ar.Serialize(unterminated, 2);
    EXPECT_EQ(ar.Bytes(), FixtureBytes().Str("abc").Str("ab").Bytes());
}

TEST(CKivArchiveCore, RefusesToWriteAStringLongerThanItsLengthField)
{
    MemoryKivArchive ar(2);
    // 32767 is the largest value of the signed 16-bit length; 32768 would read back as negative.
    // The size check after the second write shows that the refusal comes before a single byte is
    // appended.
    ar << std::string(32767, 'a');
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(ar.Bytes().size(), 2u + 32767u + 1u);
    ar << std::string(32768, 'b');
    EXPECT_EQ(ar.GetError(), CKivArchiveCore::ERROR_FORMAT);
    EXPECT_EQ(ar.Bytes().size(), 2u + 32767u + 1u);
}

TEST(CKivArchiveCore, TruncatedValueKeepsItsOldContent)
{
    // Three of the four bytes needed are present. The position stays at 0, so a failed read
    // consumes nothing and does not fill the int partly.
    MemoryKivArchive in(2, FixtureBytes().U8(1).U8(2).U8(3).Bytes());
    int i = 99;
    in >> i;
    EXPECT_EQ(in.GetError(), CKivArchiveCore::ERROR_READ);
    EXPECT_EQ(i, 99);
    EXPECT_EQ(in.Position(), 0u);
}

TEST(CKivArchiveCore, ClassNameOnlyFromItsFirstVersion)
{
    // The optional second argument is the first version that stores the name. Without it version 2
    // writes the name and version 1 does not; with 9, version 8 writes nothing.
    MemoryKivArchive v1(1);
    v1.SerializeClassName("CSelectList");
    EXPECT_TRUE(v1.Bytes().empty());

    MemoryKivArchive v2(2);
    v2.SerializeClassName("CSelectList");
    EXPECT_EQ(v2.Bytes(), FixtureBytes().Str("CSelectList").Bytes());

    MemoryKivArchive v8(8);
    v8.SerializeClassName("CKivCoord3DEx", 9);
    EXPECT_TRUE(v8.Bytes().empty());

    // Loading reads one string and does not compare it.
    MemoryKivArchive in(2, FixtureBytes().Str("SomethingElse").I32(5).Bytes());
    in.SerializeClassName("CSelectList");
    int next = 0;
    in >> next;
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(next, 5);
}

TEST(CKivArchiveCore, CountIsCheckedBeforeTheListGrows)
{
    struct Case {
        Bytes bytes;
        int expectedError;
    };
    // The second argument of SerializeCount is the least number of bytes per element. A count of 3
    // needs 12 bytes where 8 follow. For 0x7fffffff the product exceeds 32 bits, yet it must still
    // be found too large. The last case holds only half a count.
    const Case cases[] = {
        {FixtureBytes().I32(-1).Bytes(), CKivArchiveCore::ERROR_FORMAT},
        {FixtureBytes().I32(3).I32(1).I32(2).Bytes(), CKivArchiveCore::ERROR_READ},
        {FixtureBytes().I32(0x7fffffff).Bytes(), CKivArchiveCore::ERROR_READ},
        {FixtureBytes().I16(1).Bytes(), CKivArchiveCore::ERROR_READ},
    };
    for (const Case& c : cases) {
        MemoryKivArchive in(2, c.bytes);
        std::vector<int> list = {7};
        EXPECT_FALSE(in.SerializeCount(list, 4));
        EXPECT_EQ(in.GetError(), c.expectedError);
        EXPECT_EQ(list, std::vector<int>{7});
    }
    // Two elements of 4 bytes fit the 8 that remain, so the list is sized to 2.
    MemoryKivArchive in(2, FixtureBytes().I32(2).I32(1).I32(2).Bytes());
    std::vector<int> list;
    EXPECT_TRUE(in.SerializeCount(list, 4));
    EXPECT_EQ(list.size(), 2u);
}

TEST(CKivArchiveCore, ListIsReplacedOnlyWhenReadWhole)
{
    // The callback keeps a reference to its archive, which must outlive it. It returns true even
    // after a failed read, so SerializeList has to notice the failure from the archive's error.
    auto element = [](MemoryKivArchive& ar) {
        return [&ar](int& value) {
            ar.Serialize(value);
            return true;
        };
    };
    MemoryKivArchive whole(2, FixtureBytes().I32(2).I32(5).I32(6).Bytes());
    std::vector<int> list = {1};
    EXPECT_TRUE(whole.SerializeList(list, 4, element(whole)));
    EXPECT_EQ(list, (std::vector<int>{5, 6}));

    // The count fits the remaining bytes, the second element does not.
    MemoryKivArchive cut(2, FixtureBytes().I32(2).I32(5).I16(6).Bytes());
    // With a minimum of 1, the count 2 passes against 6 remaining bytes; a minimum of 4 would
    // demand 8 and stop at the count. The first element is read, the second finds two bytes, and
    // the list keeps 5 and 6 from before.
    EXPECT_FALSE(cut.SerializeList(list, 1, element(cut)));
    EXPECT_EQ(list, (std::vector<int>{5, 6}));
}

} // namespace
