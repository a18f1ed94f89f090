#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CFileArchive.h"
#include "FileBytes.h"
#include "FixtureBytes.h"
#include "HostFixture.h"
#include "MemoryArchive.h"
#include "ThrownCode.h"

namespace {

using Bytes = std::vector<unsigned char>;

TEST(CArchiveTest, WritesEveryValueTypeAsRawLittleEndianImages)
{
    MemoryArchive ar(1047);
    GS::Guid guid;
    ASSERT_EQ(guid.ConvertFromString("12345678-9abc-def0-1234-56789ABCDEF0"), NoError);
    ar << true << 2.5 << 1.5f << static_cast<short>(-2) << 0x01020304 << -3LL;
    ar << "abc" << guid << std::string("xy") << GS::UniString(u"スメトラ");

    const Bytes expected = FixtureBytes()
                               .U8(1)
                               .F64(2.5)
                               .F32(1.5f)
                               .I16(-2)
                               .I32(0x01020304)
                               .I64(-3)
                               .Str("abc")
                               .Str("12345678-9ABC-DEF0-1234-56789ABCDEF0")
                               .Str("xy")
                               .Str("\x83\x58\x83\x81\x83\x67\x83\x89") // スメトラ in code page 932
                               .Bytes();
    EXPECT_EQ(ar.Bytes(), expected);
    EXPECT_FALSE(ar.WriteRefused());
}

TEST(CArchiveTest, TextsOfEveryKindShareOneLayout)
{
    const Bytes abc = {0x03, 0x00, 'a', 'b', 'c', 0x00};
    const Bytes empty = {0x00, 0x00, 0x00};
    {
        MemoryArchive ar(1);
        ar << "abc";
        EXPECT_EQ(ar.Bytes(), abc);
    }
    {
        MemoryArchive ar(1);
        ar << std::string("abc");
        EXPECT_EQ(ar.Bytes(), abc);
    }
    {
        MemoryArchive ar(1);
        ar << GS::UniString("abc");
        EXPECT_EQ(ar.Bytes(), abc);
    }
    {
        MemoryArchive ar(1);
        char buffer[8] = "abc";
        ar.Serialize(buffer);
        EXPECT_EQ(ar.Bytes(), abc);
    }
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        MemoryArchive ar(1);
        ar << text;
        EXPECT_EQ(ar.Bytes(), empty);
    }
}

TEST(CArchiveTest, ATextThatIsNotValidInItsCodeIsWrittenBackByteForByte)
{
    // Bytes that code page 932 cannot decode (a lead byte before a blank, bytes no character starts) come back
    // unchanged at the next save, in texts and in the settings file alike.
    const std::string stored = "\x83\x58\x81 \x80\xff";
    const Bytes bytes = FixtureBytes().Str(stored).Bytes();
    MemoryArchive reader(1047, bytes);
    GS::UniString text;
    reader >> text;
    EXPECT_EQ(text.ToU16String(), u"ス\xDC81 \xDC80\xDCFF");
    MemoryArchive writer(1047);
    writer << text;
    EXPECT_EQ(writer.Bytes(), bytes);
}

TEST(CArchiveTest, ACharacterBufferWithoutNulIsWrittenOnlyToItsEnd)
{
    MemoryArchive ar(1);
    char buffer[3] = {'a', 'b', 'c'};
    ar.Serialize(buffer);
    EXPECT_EQ(ar.Bytes(), (Bytes{0x03, 0x00, 'a', 'b', 'c', 0x00}));
}

TEST(CArchiveTest, ReadsBackEveryValueType)
{
    GS::Guid guid;
    ASSERT_EQ(guid.ConvertFromString("12345678-9ABC-DEF0-1234-56789ABCDEF0"), NoError);
    const Bytes bytes = FixtureBytes()
                            .U8(1)
                            .F64(2.5)
                            .F32(1.5f)
                            .I16(-2)
                            .I32(7)
                            .I64(-3)
                            .Str("abc")
                            .Str("12345678-9ABC-DEF0-1234-56789ABCDEF0")
                            .Str("xy")
                            .Str("\x83\x58\x83\x81\x83\x67\x83\x89")
                            .Bytes();
    MemoryArchive ar(1047, bytes);
    bool b = false;
    double d = 0;
    float f = 0;
    short s = 0;
    int i = 0;
    long long ll = 0;
    char text[4] = {};
    GS::Guid readGuid;
    std::string str;
    GS::UniString uni;
    ar >> b >> d >> f >> s >> i >> ll >> text >> readGuid >> str >> uni;
    EXPECT_TRUE(b);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(ll, -3);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(readGuid, guid);
    EXPECT_EQ(str, "xy");
    EXPECT_EQ(uni, GS::UniString(u"スメトラ"));
    EXPECT_EQ(ar.GetReadRemaining(), 0);
}

TEST(CArchiveTest, SerializeChoosesTheDirectionByTheLoadingFlag)
{
    MemoryArchive writer(5);
    int number = 42;
    GS::UniString name(u"標準設定");
    enum class Kind { A = 3, B = 9 } kind = Kind::B;
    writer.Serialize(number);
    writer.Serialize(name);
    writer.Serialize(kind);
    EXPECT_FALSE(writer.IsLoading());

    MemoryArchive reader(5, writer.Bytes());
    int readNumber = 0;
    GS::UniString readName;
    Kind readKind = Kind::A;
    reader.Serialize(readNumber);
    reader.Serialize(readName);
    reader.Serialize(readKind);
    EXPECT_TRUE(reader.IsLoading());
    EXPECT_EQ(readNumber, 42);
    EXPECT_EQ(readName, name);
    EXPECT_EQ(readKind, Kind::B);
}

TEST(CArchiveTest, ReadingExactlyTheRemainingBytesSucceedsAndOneMoreThrows2)
{
    MemoryArchive ar(1, FixtureBytes().I32(5).Bytes());
    int value = 0;
    ar >> value;
    EXPECT_EQ(value, 5);
    bool more = false;
    EXPECT_EQ(ThrownCode([&] { ar >> more; }), 2u);
}

// Texts whose stored length cannot be right are refused before anything is copied.
TEST(CArchiveTest, RefusesTextLengthsThatCannotBeRight)
{
    const std::vector<Bytes> cases = {
        FixtureBytes().I16(-1).Bytes(),                         // negative
        FixtureBytes().I16(5).Chars("abc").Bytes(),             // longer than what remains
        FixtureBytes().I16(3).Chars("abc").Bytes(),             // NUL missing at the end
        FixtureBytes().I16(32767).Chars("abc").U8(0).Bytes(),   // largest length, few bytes
    };
    for (const Bytes& bytes : cases) {
        MemoryArchive ar(1, bytes);
        std::string text = "kept";
        EXPECT_THROW(ar >> text, unsigned int);
        EXPECT_EQ(text, "kept");
    }
}

TEST(CArchiveTest, ATextWhoseTerminatorIsNotNulIsRefusedAndNothingIsWritten)
{
    // Three characters and a 'd' where the NUL belongs, followed by more bytes.
    const Bytes bytes = FixtureBytes().I16(3).Chars("abcd").Chars("more").Bytes();
    {
        // The text exactly fills the buffer: a NUL put after it would land on the guard.
        MemoryArchive ar(1, bytes);
        struct {
            char text[4];
            char guard;
        } buffer = {{'x', 'y', 'z', '\0'}, 'G'};
        EXPECT_EQ(ThrownCode([&] { ar >> buffer.text; }), 2u);
        EXPECT_STREQ(buffer.text, "xyz");
        EXPECT_EQ(buffer.guard, 'G');
    }
    {
        MemoryArchive ar(1, bytes);
        std::string text = "kept";
        EXPECT_EQ(ThrownCode([&] { ar >> text; }), 2u);
        EXPECT_EQ(text, "kept");
    }
    {
        MemoryArchive ar(1, bytes);
        GS::UniString text(u"kept");
        EXPECT_EQ(ThrownCode([&] { ar >> text; }), 2u);
        EXPECT_EQ(text, GS::UniString(u"kept"));
    }
    {
        GS::Guid guid;
        guid.Generate();
        const GS::Guid before = guid;
        char text[80] = {};
        before.ConvertToString(text);
        const std::string stored(text);
        MemoryArchive ar(1, FixtureBytes().I16(static_cast<std::int16_t>(stored.size() - 1)).Chars(stored).Bytes());
        EXPECT_EQ(ThrownCode([&] { ar >> guid; }), 2u);
        EXPECT_EQ(guid, before);
    }
}

TEST(CArchiveTest, ATextLongerThanItsBufferIsRefusedAndTheBufferKept)
{
    MemoryArchive ar(1, FixtureBytes().Str("abcd").Bytes());
    char buffer[4] = "xyz";
    EXPECT_EQ(ThrownCode([&] { ar >> buffer; }), 2u);
    EXPECT_STREQ(buffer, "xyz");
}

TEST(CArchiveTest, ATextThatFillsItsBufferExactlyIsRead)
{
    MemoryArchive ar(1, FixtureBytes().Str("abc").Bytes());
    char buffer[4] = {};
    ar >> buffer;
    EXPECT_STREQ(buffer, "abc");
}

TEST(CArchiveTest, AStoredTextKeepsItsCharactersUpToTheFirstNul)
{
    MemoryArchive ar(1, FixtureBytes().I16(3).Chars("a").U8(0).Chars("b").U8(0).Bytes());
    std::string text;
    ar >> text;
    EXPECT_EQ(text, "a");
    EXPECT_EQ(ar.GetReadRemaining(), 0);
}

TEST(CArchiveTest, AGuidTextThatDoesNotParseLeavesTheGuidAsItWas)
{
    GS::Guid guid;
    guid.Generate();
    const GS::Guid before = guid;
    MemoryArchive ar(1, FixtureBytes().Str("not a guid").Bytes());
    ar >> guid;
    EXPECT_EQ(guid, before);
}

TEST(CArchiveTest, AGuidTextLongerThan79BytesIsRefused)
{
    MemoryArchive ar(1, FixtureBytes().Str(std::string(80, 'a')).Bytes());
    GS::Guid guid;
    EXPECT_THROW(ar >> guid, unsigned int);
}

TEST(CArchiveTest, ATextTooLongForItsLengthFieldIsNotWritten)
{
    MemoryArchive ar(1);
    ar << std::string(32767, 'a');
    EXPECT_FALSE(ar.WriteRefused());
    EXPECT_EQ(ar.Bytes().size(), 2u + 32767u + 1u);

    MemoryArchive tooLong(1);
    tooLong << std::string(32768, 'a');
    EXPECT_TRUE(tooLong.WriteRefused());
    EXPECT_TRUE(tooLong.Bytes().empty());
}

TEST(CArchiveTest, ReadCountRefusesNegativeAndOversizedCounts)
{
    {
        MemoryArchive ar(1, FixtureBytes().I32(2).I32(0).I32(0).Bytes());
        EXPECT_EQ(ar.ReadCount(4), 2);
    }
    for (const Bytes& bytes : {FixtureBytes().I32(-1).Bytes(), FixtureBytes().I32(3).I32(0).I32(0).Bytes(),
                               FixtureBytes().I32(0x7fffffff).Bytes()}) {
        MemoryArchive ar(1, bytes);
        EXPECT_THROW(ar.ReadCount(4), unsigned int);
    }
}

} // namespace

// ---- attributes, stored by name ----

namespace {

class CArchiveAttributeTest : public HostFixture {};

const std::string kLayerSjis = "\x83\x58\x83\x81\x83\x67\x83\x89"; // スメトラ in code page 932
const std::string kLayerUtf8 = "\xe3\x82\xb9\xe3\x83\xa1\xe3\x83\x88\xe3\x83\xa9";

TEST_F(CArchiveAttributeTest, ALayerIsStoredAsItsNameInTheGivenCode)
{
    const short layer = HostAttributes::AddLayer(GS::UniString(u"スメトラ"));
    for (const auto& [code, bytes] : {std::pair{CC_Default, kLayerSjis}, std::pair{CC_UTF8, kLayerUtf8}}) {
        MemoryArchive writer(1047);
        writer.SaveAttribute(API_LayerID, layer, code);
        EXPECT_EQ(writer.Bytes(), FixtureBytes().Str(bytes).Bytes());

        // Read back with the same code, the name finds the layer, whatever its index in this project.
        MemoryArchive reader(1047, writer.Bytes());
        short index = 0;
        reader.SerializeAttribute(API_LayerID, index, code);
        EXPECT_EQ(index, layer);
    }
}

TEST_F(CArchiveAttributeTest, UnknownNamesReadAs0AndMissingAttributesAreStoredEmpty)
{
    MemoryArchive reader(1047, FixtureBytes().Str("no such layer").Bytes());
    short index = 5;
    reader.LoadAttribute(API_LayerID, index, CC_Default);
    EXPECT_EQ(index, 0);

    MemoryArchive writer(1047);
    writer.SaveAttribute(API_LayerID, 99, CC_Default);
    EXPECT_EQ(writer.Bytes(), FixtureBytes().Str("").Bytes());
}

TEST_F(CArchiveAttributeTest, NamesLongerThan255BytesAreRefused)
{
    MemoryArchive reader(1047, FixtureBytes().Str(std::string(256, 'a')).Bytes());
    short index = 3;
    EXPECT_EQ(ThrownCode([&] { reader.LoadAttribute(API_LayerID, index, CC_Default); }), 2u);
    EXPECT_EQ(index, 3);

    const std::filesystem::path file = Root() / "layers.dat";
    WriteFileBytes(file, FixtureBytes().I32(24).Str(std::string(256, 'a')).Bytes());
    CFileArchive ar(PathText(file));
    ASSERT_EQ(ar.Open(), 0);
    ar.LoadAttribute(API_LayerID, index, CC_Default);
    EXPECT_EQ(ar.GetError(), 3);
    EXPECT_EQ(index, 3);
}

TEST_F(CArchiveAttributeTest, TheSettingsFileStoresLayersByNameToo)
{
    const short layer = HostAttributes::AddLayer(GS::UniString(u"スメトラ"));
    const std::filesystem::path file = Root() / "layers.dat";
    {
        CFileArchive ar(PathText(file));
        ASSERT_EQ(ar.Save(24), 0);
        short index = layer;
        ar.SerializeAttribute(API_LayerID, index, CC_Default);
        EXPECT_EQ(ar.Close(), 0);
    }
    EXPECT_EQ(ReadFileBytes(file), FixtureBytes().I32(24).Str(kLayerSjis).Bytes());
    CFileArchive ar(PathText(file));
    ASSERT_EQ(ar.Open(), 0);
    short index = 0;
    ar.SerializeAttribute(API_LayerID, index, CC_Default);
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(index, layer);
}

} // namespace
