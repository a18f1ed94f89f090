// The module-data archive: its byte layout against hand-built records, reading back, and the refusal of
// records that end early or carry corrupt lengths.
#include "CGSArchive2.h"
#include "DGFixture.h"
#include "FixtureBytes.h"
#include "ThrownCode.h"

#include <climits>

namespace {

// Stored and Put convert between the store's char and unsigned char, so that expected bytes above
// 0x7F can be written and compared as plain numbers.
class CGSArchive2Test : public DGFixture {
protected:
    static std::vector<unsigned char> Stored(const GS::UniString& name)
    {
        const auto record = ModulDataStore::Find(name);
        // A missing record and an empty one both come back as an empty vector. Tests that must
        // tell them apart ask ModulDataStore::Find directly.
        if (!record) return {};
        return std::vector<unsigned char>(record->bytes.begin(), record->bytes.end());
    }

    static void Put(const GS::UniString& name, const std::vector<unsigned char>& bytes, Int32 version = 7)
    {
        ModulDataStore::Put(name, version, std::vector<char>(bytes.begin(), bytes.end()));
    }
};

// The fixture in the layout: bool, short, int, float, double, char* (int16 length), std::string and
// UniString (int32 length, code page 932), each string with its NUL.
FixtureBytes EveryKind()
{
    // Values follow each other without padding or type marks: 1 + 2 + 4 + 4 + 8 bytes of numbers,
    // then 6 for "abc", 7 for "xy" and 13 for the last string, 45 in all. A length counts bytes
    // without the NUL, so four characters of two bytes each give 8.
    return FixtureBytes()
        .U8(1)
        .I16(-2)
        .I32(70000)
        .F32(1.5f)
        .F64(-0.25)
        .Str("abc")
        .I32(2)
        .Chars("xy")
        .U8(0)
        .I32(8)
        .Append({0x83, 0x58, 0x83, 0x81, 0x83, 0x67, 0x83, 0x89})
        .U8(0);
}

TEST_F(CGSArchive2Test, WritesTheRawLayoutWithVersionAndPlatformSign)
{
    {
        CGSArchive2 ar("REC");
        // Save puts the archive into writing mode and sets the version to be stored. The Serialize
        // calls are the same as for reading; the mode decides the direction.
        ar.Save(1000);
        bool b = true;
        short s = -2;
        int i = 70000;
        float f = 1.5f;
        double d = -0.25;
        // The buffer is larger than the text on purpose: the record holds the three characters and
        // their NUL, not all 16 bytes.
        char text[16] = "abc";
        std::string narrow = "xy";
        GS::UniString uni(u"スメトラ");
        ar.Serialize(b);
        ar.Serialize(s);
        ar.Serialize(i);
        ar.Serialize(f);
        ar.Serialize(d);
        ar.Serialize(text, sizeof text);
        ar.Serialize(narrow);
        ar.Serialize(uni);
        EXPECT_TRUE(ModulDataStore::Names().empty());  // stored when the archive ends
    }
    const auto record = ModulDataStore::Find(u"REC");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->version, 1000);
    EXPECT_EQ(record->platformSign, 0x5757);
    EXPECT_EQ(Stored(u"REC"), EveryKind().Bytes());
}

TEST_F(CGSArchive2Test, ReadsTheLayoutBack)
{
    Put(u"REC", EveryKind().Bytes(), 1003);
    CGSArchive2 ar("REC");
    ASSERT_TRUE(ar.Open());
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_EQ(ar.GetVersion(), 1003);
    EXPECT_EQ(ar.GetSize(), static_cast<int>(EveryKind().Bytes().size()));
    bool b = false;
    short s = 0;
    int i = 0;
    float f = 0;
    double d = 0;
    // Four bytes are just enough for "abc" and its NUL, so this also covers the largest text a
    // buffer can take when reading.
    char text[4] = {};
    std::string narrow;
    GS::UniString uni;
    // The record does not say what a value is, so the reading order must repeat the writing order
    // exactly. A swapped pair would take its bytes from the wrong place.
    ar.Serialize(b);
    ar.Serialize(s);
    ar.Serialize(i);
    ar.Serialize(f);
    ar.Serialize(d);
    ar.Serialize(text, sizeof text);
    ar.Serialize(narrow);
    ar.Serialize(uni);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, 70000);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -0.25);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(narrow, "xy");
    EXPECT_EQ(uni, GS::UniString(u"スメトラ"));
}

TEST_F(CGSArchive2Test, AnEmptyStringIsFourZeroBytesAndItsNul)
{
    {
        CGSArchive2 ar("E");
        ar.Save(1);
        std::string empty;
        ar.Serialize(empty);
    }
    EXPECT_EQ(Stored(u"E"), (std::vector<unsigned char>{0, 0, 0, 0, 0}));
}

TEST_F(CGSArchive2Test, AStringIsReadUpToItsFirstNul)
{
    // The length 3 covers 'a', a NUL and 'b', and the last NUL ends the field. The bytes are all
    // valid, but the text handed back stops at the inner NUL.
    Put(u"N", FixtureBytes().I32(3).Chars("a").U8(0).Chars("b").U8(0).Bytes());
    CGSArchive2 ar("N");
    ASSERT_TRUE(ar.Open());
    std::string text;
    ar.Serialize(text);
    EXPECT_EQ(text, "a");
}

TEST_F(CGSArchive2Test, AWriterThatWritesNothingStoresAnEmptyRecord)
{
    {
        CGSArchive2 ar("EMPTY");
        // Save alone is enough for the destructor to store a record; no Serialize call has to
        // follow. It replaces whatever stood under that name, here with zero bytes.
        ar.Save(1000);
    }
    const auto record = ModulDataStore::Find(u"EMPTY");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->version, 1000);
    EXPECT_TRUE(record->bytes.empty());
}

TEST_F(CGSArchive2Test, AnArchiveNeitherOpenedNorSavedStoresNothing)
{
    { CGSArchive2 ar("NONE"); }
    EXPECT_TRUE(ModulDataStore::Names().empty());
}

TEST_F(CGSArchive2Test, OpenOfAMissingRecordFailsAndReadingThrowsNoData)
{
    CGSArchive2 ar("MISSING");
    EXPECT_FALSE(ar.Open());
    EXPECT_FALSE(CGSArchive2::IsHaveData("MISSING"));
    int value = 0;
    try {
        ar.Serialize(value);
        FAIL() << "no exception";
    } catch (unsigned int& code) {
        EXPECT_EQ(code, 1u);
    }
    // A record of zero bytes counts as present, since IsHaveData asks for the record and not for
    // its content.
    Put(u"MISSING", {});
    EXPECT_TRUE(CGSArchive2::IsHaveData("MISSING"));
}

TEST_F(CGSArchive2Test, ReadingPastTheEndThrowsTwoAtTheFirstValueThatDoesNotFit)
{
    // Seven bytes: the int takes 4 and the short 2, which leaves 1 where the next int needs 4.
    Put(u"SHORT", FixtureBytes().I32(5).I16(6).U8(7).Bytes());
    CGSArchive2 ar("SHORT");
    ASSERT_TRUE(ar.Open());
    int i = 0;
    short s = 0;
    ar.Serialize(i);
    ar.Serialize(s);
    // The value 99 is a marker: a failed read must leave its target as it was.
    int next = 99;
    try {
        ar.Serialize(next);
        FAIL() << "no exception";
    } catch (unsigned int& code) {
        EXPECT_EQ(code, 2u);
    }
    EXPECT_EQ(next, 99);
    bool last = false;
    ar.Serialize(last);  // the position stayed: the byte left is still there
    EXPECT_TRUE(last);
}

TEST_F(CGSArchive2Test, AnyNonzeroByteReadsAsTrueAndIsWrittenBackAsOne)
{
    Put(u"BOOLS", FixtureBytes().U8(0).U8(1).U8(7).U8(0xFF).Bytes());
    // Each start value is the opposite of what is expected, so a read that did nothing would fail
    // the checks.
    bool values[4] = {true, false, false, false};
    {
        CGSArchive2 ar("BOOLS");
        ASSERT_TRUE(ar.Open());
        for (bool& value : values) ar.Serialize(value);
    }
    EXPECT_FALSE(values[0]);
    EXPECT_TRUE(values[1]);
    EXPECT_TRUE(values[2]);
    EXPECT_TRUE(values[3]);
    {
        CGSArchive2 ar("BOOLS");
        ar.Save(1);
        for (bool& value : values) ar.Serialize(value);
    }
    // The 7 and the 0xFF are gone: a bool in memory no longer knows its original byte, so loading
    // and saving turns these into 1.
    EXPECT_EQ(Stored(u"BOOLS"), FixtureBytes().U8(0).U8(1).U8(1).U8(1).Bytes());
}

// The kind of host element a block becomes: its low 16 bits; read back zero-extended, as the two bytes say.
TEST_F(CGSArchive2Test, AConversionKindIsItsLowSixteenBits)
{
    {
        CGSArchive2 ar("KIND");
        ar.Save(1);
        CBrep2KIV::TYPE mesh = CBrep2KIV::TYPE_MESH;
        CBrep2KIV::TYPE morph = CBrep2KIV::TYPE_MORPH;
        // Of 0x00030002 the upper half, 0x0003, is dropped and 0x0002 is written low byte first,
        // as 2, 0.
        auto wide = static_cast<CBrep2KIV::TYPE>(0x00030002);
        ar.Serialize(mesh);
        ar.Serialize(morph);
        ar.Serialize(wide);
    }
    EXPECT_EQ(Stored(u"KIND"), FixtureBytes().U8(1).U8(0).U8(0).U8(0).U8(2).U8(0).Bytes());

    // Two whole values and one spare byte: 1, 0 gives 1, then 0xFF, 0xFF gives 0xFFFF, and the 9
    // is too short for a third.
    Put(u"KIND", FixtureBytes().U8(1).U8(0).U8(0xFF).U8(0xFF).U8(9).Bytes());
    CGSArchive2 ar("KIND");
    ASSERT_TRUE(ar.Open());
    // Starting with all bits set shows that reading replaces the whole value. If just the low half
    // were written, the result would be 0xFFFF0001 and not TYPE_MESH.
    auto kind = static_cast<CBrep2KIV::TYPE>(-1);
    ar.Serialize(kind);
    EXPECT_EQ(kind, CBrep2KIV::TYPE_MESH);
    ar.Serialize(kind);
    EXPECT_EQ(static_cast<std::int32_t>(kind), 0xFFFF);  // not sign-extended
    EXPECT_EQ(ThrownCode([&] { ar.Serialize(kind); }), 2u);  // one byte left
    EXPECT_EQ(static_cast<std::int32_t>(kind), 0xFFFF);
}

TEST_F(CGSArchive2Test, ATextThatDoesNotFitIsRefusedAndNothingIsStored)
{
    // The older record is there to be kept: if a refused archive stored anything, even an empty
    // record, the comparison below would show it.
    Put(u"TEXT", FixtureBytes().Str("old").Bytes());
    {
        // No NUL within the buffer: the text does not end where the caller says it does.
        CGSArchive2 ar("TEXT");
        ar.Save(2);
        char unterminated[4] = {'a', 'b', 'c', 'd'};
        ar.Serialize(unterminated, sizeof unterminated);
        // While writing, a refusal sets a flag and does not throw. The destructor then stores
        // nothing at all, so values written before the refused one are lost with it.
        EXPECT_TRUE(ar.HasFailed());
    }
    {
        // Longer than the int16 length field.
        CGSArchive2 ar("TEXT");
        ar.Save(2);
        // 39999 characters and a NUL. The text is properly ended within its buffer, so it is the
        // length field, which reaches 32767, that cannot hold it.
        std::vector<char> longText(40000, 'x');
        longText.back() = '\0';
        ar.Serialize(longText.data(), static_cast<int>(longText.size()));
        EXPECT_TRUE(ar.HasFailed());
    }
    EXPECT_EQ(Stored(u"TEXT"), FixtureBytes().Str("old").Bytes());
    {
        // The longest text that fits is written whole.
        CGSArchive2 ar("TEXT");
        ar.Save(2);
        char full[4] = "abc";
        ar.Serialize(full, sizeof full);
        EXPECT_FALSE(ar.HasFailed());
    }
    EXPECT_EQ(Stored(u"TEXT"), FixtureBytes().Str("abc").Bytes());
}

TEST_F(CGSArchive2Test, AnAttributeNameTooLongToFindAgainIsRefused)
{
    // 300 bytes in code page 932: cut to 255 bytes it would name no attribute.
    const short layer = HostAttributes::AddLayer(GS::UniString(std::u16string(150, u'層')));
    Put(u"ATTR", FixtureBytes().Str("old").Bytes());
    {
        CGSArchive2 ar("ATTR");
        ar.Save(1);
        short index = layer;
        ar.SerializeAttribute(API_LayerID, index, CC_ShiftJIS);
        // 300 would fit the int16 length field, so this refusal comes from the limit on attribute
        // names and not from the one on texts.
        EXPECT_TRUE(ar.HasFailed());
    }
    EXPECT_EQ(Stored(u"ATTR"), FixtureBytes().Str("old").Bytes());
}

// One damaged record and the kind of string to read from it; the description is printed if the
// read is accepted.
struct CorruptString {
    const char* what;
    std::vector<unsigned char> bytes;
    int kind;  // 0 std::string, 1 UniString, 2 char* into 8 bytes
};

class CGSArchive2CorruptTest : public CGSArchive2Test, public ::testing::WithParamInterface<CorruptString> {};

TEST_P(CGSArchive2CorruptTest, CorruptLengthsAreRefusedWithoutCopying)
{
    Put(u"BAD", GetParam().bytes);
    CGSArchive2 ar("BAD");
    ASSERT_TRUE(ar.Open());
    // All three targets start as "keep" and are all checked at the end, so a partial copy into the
    // one being read is noticed.
    std::string narrow = "keep";
    GS::UniString uni(u"keep");
    char buffer[8] = "keep";
    try {
        if (GetParam().kind == 0) ar.Serialize(narrow);
        if (GetParam().kind == 1) ar.Serialize(uni);
        if (GetParam().kind == 2) ar.Serialize(buffer, sizeof buffer);
        FAIL() << "accepted " << GetParam().what;
    } catch (unsigned int& code) {
        EXPECT_EQ(code, 2u);
    }
    EXPECT_EQ(narrow, "keep");
    EXPECT_EQ(uni, GS::UniString(u"keep"));
    EXPECT_STREQ(buffer, "keep");
}

// Each case breaks another bound. INT_MAX is chosen because adding 1 for the NUL would overflow an
// int, so a check by plain int addition could let it pass. Length 3 with three bytes lacks the
// NUL, length 100 has 3 bytes behind it, ten characters and a NUL need 11 bytes of 8, and the last
// record holds half a length.
INSTANTIATE_TEST_SUITE_P(
    Cases, CGSArchive2CorruptTest,
    ::testing::Values(CorruptString{"a negative length", FixtureBytes().I32(-1).U8(0).Bytes(), 0},
                      CorruptString{"a huge length", FixtureBytes().I32(INT_MAX).Chars("abc").Bytes(), 0},
                      CorruptString{"a length without its NUL", FixtureBytes().I32(3).Chars("abc").Bytes(), 1},
                      CorruptString{"a length beyond the bytes", FixtureBytes().I32(100).Chars("ab").U8(0).Bytes(), 1},
                      CorruptString{"a text longer than the buffer", FixtureBytes().Str("abcdefghij").Bytes(), 2},
                      CorruptString{"a negative short length", FixtureBytes().I16(-5).U8(0).Bytes(), 2},
                      CorruptString{"a cut short length", FixtureBytes().U8(3).Bytes(), 2}));

TEST_F(CGSArchive2Test, AttributesAreKeptByName)
{
    const short other = HostAttributes::AddLayer(u"他");
    const short layer = HostAttributes::AddLayer(u"スメトラ");
    ASSERT_EQ(layer, other + 1);
    {
        CGSArchive2 ar("ATTR");
        ar.Save(1);
        short index = layer;
        ar.SerializeAttribute(API_LayerID, index, CC_ShiftJIS);
    }
    // The record holds the layer's name as an int16-length text; the index itself is not stored,
    // as it may differ when the record is read.
    EXPECT_EQ(Stored(u"ATTR"), FixtureBytes().I16(8).Append({0x83, 0x58, 0x83, 0x81, 0x83, 0x67, 0x83, 0x89}).U8(0).Bytes());

    HostAttributes::Delete(API_LayerID, layer);
    // The layer is made anew under the same name, and the read must give whatever index it has
    // now, not the one it had when saving.
    const short moved = HostAttributes::AddLayer(u"スメトラ");
    CGSArchive2 read("ATTR");
    ASSERT_TRUE(read.Open());
    short index = 0;
    read.SerializeAttribute(API_LayerID, index, CC_ShiftJIS);
    EXPECT_EQ(index, moved);

    Put(u"ATTR2", FixtureBytes().Str("none").Bytes());
    CGSArchive2 absent("ATTR2");
    ASSERT_TRUE(absent.Open());
    // The index starts nonzero so that the 0 below can only come from the read. An unknown name is
    // no error: nothing is thrown and the index becomes 0.
    index = 5;
    absent.SerializeAttribute(API_LayerID, index, CC_ShiftJIS);
    EXPECT_EQ(index, 0);
}

}  // namespace
