/*
 * Checks the rounding sets and their list: defaults, comparison and two stored forms, a
 * module-data archive and a settings file. Fixtures built value by value serve both as expected
 * output and as input, and one sample list and one table of version steps feed both forms. Older
 * steps are read over a set with preset values, which shows what becomes of a field the bytes
 * lack, and are then written back at the same version. Damaged input must be reported, by a throw
 * in the archive form and by an error number in the file form, and must leave the list unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CFileArchive.h"
#include "CRoundTypeParam.h"
#include "FileBytes.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"
#include "PlatformFixture.h"
#include "Truncations.h"

namespace {

using Bytes = std::vector<unsigned char>;
using RT = CRoundTypeTable;

// The names are spelled as byte escapes, so the expected bytes do not depend on the encoding of
// this source file.
const std::string kStandardSjis = "\x95\x57\x8f\x80\x90\xdd\x92\xe8"; // 標準設定 in code page 932
const std::string kTestSjis = "\x83\x65\x83\x58\x83\x67";             // テスト

// A set with every field away from its default.
CRoundTypeParam SampleSet()
{
    CRoundTypeParam set(7, GS::UniString(u"テスト"), CRoundTypeItem(RT::ROUND_HALFUP, 3),
                        CRoundTypeItem(RT::ROUND_UP, 1), CRoundTypeItem(RT::ROUND_DEFAULT, 0),
                        CRoundTypeItem(RT::ROUND_HALFUP, 3), 5);
    // The constructor call above does not pass the switch, and its default is true, so it is
    // turned off by hand.
    set.nextDigit = false;
    return set;
}

// The sample set's rules from the list rule on, as stored.
FixtureBytes& SampleTail(FixtureBytes& bytes)
{
    // Three pairs of type and digits: list rule up 1, angle rule default 0, length rule half-up 3.
    // The stored type numbers are thus 3, 4 and 1. The values go into the caller's builder, which
    // is returned so that the call can be chained.
    return bytes.I32(3).I32(1).I32(4).I32(0).I32(1).I32(3);
}

TEST(CRoundTypeParamTest, DefaultsOfASetAndOfTheList)
{
    const CRoundTypeParam set;
    EXPECT_EQ(set.code, 0);
    EXPECT_TRUE(set.name.IsEmpty());
    EXPECT_EQ(set.figureRule, CRoundTypeItem(RT::ROUND_DOWN, 6));
    EXPECT_EQ(set.listRule, CRoundTypeItem(RT::ROUND_DOWN, 2));
    EXPECT_EQ(set.angleRule, CRoundTypeItem(RT::ROUND_DOWN, 2));
    EXPECT_EQ(set.lengthRule, CRoundTypeItem(RT::ROUND_DOWN, 4));
    EXPECT_EQ(set.paiCode, 1);
    EXPECT_TRUE(set.nextDigit);

    // A new list is not empty: it starts with one named default set of code 0. With the last code
    // also 0, the first inserted set gets code 1.
    CRoundTypeParamArray list;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, GS::UniString(u"標準設定"));
    CRoundTypeParam expected = set;
    expected.name = GS::UniString(u"標準設定");
    EXPECT_EQ(list[0], expected);
    EXPECT_EQ(list.lastCode, 0);

    // The settings dialog inserts a set with last code + 1.
    CRoundTypeParam inserted = SampleSet();
    inserted.code = ++list.lastCode;
    list.push_back(inserted);
    // Search must give the address of the list's own element, not of a copy, and null for a code
    // that no set has.
    EXPECT_EQ(list.Search(1), &list[1]);
    EXPECT_EQ(list.Search(0), &list[0]);
    EXPECT_EQ(list.Search(2), nullptr);
}

TEST(CRoundTypeParamTest, ComparisonCoversEveryFieldButListsIgnoreTheLastCode)
{
    const CRoundTypeParam base = SampleSet();
    // One copy per field, each with a single change, so a comparison that skips a field fails
    // here. A new field needs another copy.
    std::vector<CRoundTypeParam> changed(8, base);
    changed[0].code = 8;
    changed[1].name = GS::UniString("x");
    changed[2].figureRule.digits = 2;
    changed[3].listRule.type = RT::ROUND_DOWN;
    changed[4].angleRule.digits = 1;
    changed[5].lengthRule.digits = 4;
    changed[6].paiCode = 1;
    changed[7].nextDigit = true;
    for (const CRoundTypeParam& other : changed) {
        EXPECT_TRUE(base != other);
        EXPECT_FALSE(base == other);
    }
    EXPECT_TRUE(CRoundTypeItem(RT::ROUND_UP, 2) != CRoundTypeItem(RT::ROUND_UP, 3));

    CRoundTypeParamArray a;
    CRoundTypeParamArray b;
    // Only the last code differs here, and the lists still count as equal. That is why the tests
    // below check lastCode apart from the list comparison.
    b.lastCode = 5;
    EXPECT_TRUE(a == b);
    b.push_back(base);
    EXPECT_TRUE(a != b);
}

// ---- module-data form ----

// The sample list as both forms store it at the current versions (module data 1047, settings file 24).
Bytes ListAt1047()
{
    // The layout is the number of sets, the sets, then the last code. A set is its code, its name,
    // four pairs of type and digits (figure, list, angle, length), the pi row and one byte for the
    // switch. The default set's pairs are 2 6, 2 2, 2 2 and 2 4.
    FixtureBytes bytes;
    bytes.I32(2);
    bytes.I32(0).Str(kStandardSjis).I32(2).I32(6).I32(2).I32(2).I32(2).I32(2).I32(2).I32(4).I32(1).U8(1);
    bytes.I32(7).Str(kTestSjis).I32(1).I32(3);
    SampleTail(bytes).I32(5).U8(0);
    bytes.I32(7);
    return bytes.Bytes();
}

CRoundTypeParamArray SampleList()
{
    // The default set made by the constructor stays in front of the sample, which gives the count
    // of 2 in the stored bytes.
    CRoundTypeParamArray list;
    list.push_back(SampleSet());
    list.lastCode = 7;
    return list;
}

// A list other than the sample: damaged reads start from it, so that a reader that changed it before it failed
// would be seen.
CRoundTypeParamArray OtherList()
{
    CRoundTypeParamArray list;
    list.lastCode = 3;
    return list;
}

TEST(CRoundTypeParamTest, ModuleDataFormAt1047IsWrittenByteForByte)
{
    // An archive made from a version alone collects what is written; one made with bytes is read
    // from. Serialize serves both directions.
    MemoryArchive writer(1047);
    CRoundTypeParamArray list = SampleList();
    list.Serialize(writer);
    EXPECT_EQ(writer.Bytes(), ListAt1047());

    MemoryArchive reader(1047, ListAt1047());
    CRoundTypeParamArray read;
    // Without the default set, both sets found afterwards must come from the bytes.
    read.clear();
    read.Serialize(reader);
    EXPECT_EQ(read, list);
    EXPECT_EQ(read.lastCode, 7);
    // Nothing left over means the reader took exactly the fields that the writer stored.
    EXPECT_EQ(reader.GetReadRemaining(), 0);
}

// One fixture per version step of a set's stored form. Both forms carry the same bytes at matching steps; they
// differ in what an absent next-digit switch becomes. Read over a set that holds pi row 3 and the switch on.
struct Step {
    int archiveVersion;
    int fileVersion;
    Bytes bytes;
    CRoundTypeParam fromArchive;
    CRoundTypeParam fromFile;
};

// The flags leave out the figure rule's digits and the pi row, which the older forms lack. The
// switch byte is never added, because every step here is older than it.
Bytes SetBytes(bool figureDigits, bool pai)
{
    FixtureBytes b;
    b.I32(7).Str(kTestSjis).I32(1);
    if (figureDigits) {
        b.I32(3);
    }
    SampleTail(b);
    if (pai) {
        b.I32(5);
    }
    return b.Bytes();
}

std::vector<Step> Steps()
{
    CRoundTypeParam archive = SampleSet();
    archive.nextDigit = false; // module data older than 1045 turns the switch off
    CRoundTypeParam file = SampleSet();
    file.nextDigit = true; // files older than 23 leave it
    std::vector<Step> steps;
    // From here on the steps go back in time and the changes to the expected sets add up: what one
    // step lacks, the older ones lack too.
    steps.push_back({1044, 22, SetBytes(true, true), archive, file});
    steps.push_back({1042, 21, SetBytes(true, true), archive, file});
    // Only the figure rule's type is stored at this step, so the digits are expected to be 6, the
    // value of a new set, and not the sample's 3.
    archive.figureRule.digits = 6;
    file.figureRule.digits = 6;
    steps.push_back({1037, 18, SetBytes(false, true), archive, file});
    // With no pi row in the bytes, the preset 3 must survive. It differs from the default 1, so a
    // reader that reset the field would be noticed.
    archive.paiCode = 3;
    file.paiCode = 3;
    steps.push_back({1007, 4, SetBytes(false, false), archive, file});
    return steps;
}

TEST(CRoundTypeParamTest, ReadsEveryOlderModuleDataForm)
{
    for (const Step& step : Steps()) {
        MemoryArchive reader(step.archiveVersion, step.bytes);
        CRoundTypeParam set;
        set.paiCode = 3;
        // The switch starts on because module data of these versions must turn it off; starting
        // from off would hide a reader that left it alone.
        set.nextDigit = true;
        set.Serialize(reader);
        EXPECT_EQ(set, step.fromArchive) << step.archiveVersion;
        EXPECT_EQ(reader.GetReadRemaining(), 0) << step.archiveVersion;

        // Written at the same version, the set gives the same bytes back.
        MemoryArchive writer(step.archiveVersion);
        set.Serialize(writer);
        EXPECT_EQ(writer.Bytes(), step.bytes) << step.archiveVersion;
    }
}

TEST(CRoundTypeParamTest, ListsBefore1010ComputeTheirLastCode)
{
    FixtureBytes b;
    b.I32(2);
    b.I32(4).Str("a").I32(2).I32(2).I32(2).I32(2).I32(2).I32(2).I32(4).I32(1);
    b.I32(2).Str("b").I32(2).I32(2).I32(2).I32(2).I32(2).I32(2).I32(4).I32(1);
    MemoryArchive reader(1009, b.Bytes());
    CRoundTypeParamArray list;
    // These bytes end without a last code. The result must be 4, the highest code, neither the old
    // 99 nor the 2 of the set read last.
    list.lastCode = 99;
    list.Serialize(reader);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].code, 4);
    EXPECT_EQ(list[1].name, GS::UniString("b"));
    EXPECT_EQ(list.lastCode, 4);
    EXPECT_EQ(reader.GetReadRemaining(), 0);

    // Sets made by the reading itself keep pi row 1 in data before 1008.
    FixtureBytes old;
    // The code -3 shows that the computed last code does not fall below 0.
    old.I32(1).I32(-3).Str("c").I32(2).I32(2).I32(2).I32(2).I32(2).I32(2).I32(4);
    MemoryArchive oldReader(1007, old.Bytes());
    CRoundTypeParamArray oldList;
    oldList.clear();
    oldList.Serialize(oldReader);
    ASSERT_EQ(oldList.size(), 1u);
    EXPECT_EQ(oldList[0].paiCode, 1);
    EXPECT_EQ(oldList.lastCode, 0);
}

TEST(CRoundTypeParamTest, ATruncatedOrCorruptModuleDataListLeavesTheListAsItWas)
{
    const Bytes whole = ListAt1047();
    std::vector<Bytes> damaged = Truncations(whole);
    // A negative count, and a count far larger than the number of sets that follow, must fail like
    // data that ends early.
    damaged.push_back(FixtureBytes().I32(-1).Bytes());
    damaged.push_back(FixtureBytes().I32(1000000).Append(whole).Bytes());
    for (const Bytes& bytes : damaged) {
        MemoryArchive reader(1047, bytes);
        CRoundTypeParamArray list = OtherList();
        EXPECT_THROW(list.Serialize(reader), unsigned int) << bytes.size();
        // Sets that were readable before the damage must not show up in the list either.
        EXPECT_EQ(list, OtherList());
        EXPECT_EQ(list.lastCode, 3);
    }
}

// ---- settings-file form ----

class CRoundTypeParamFileTest : public PlatformFixture {
protected:
    GS::UniString Path() const { return PathText(Root() / "settings.dat"); }
    void WriteFile(int version, const Bytes& values) const
    {
        // A settings file starts with its version number, and the values follow directly.
        WriteFileBytes(Root() / "settings.dat", FixtureBytes().I32(version).Append(values).Bytes());
    }
};

TEST_F(CRoundTypeParamFileTest, SettingsFileFormAt24IsWrittenByteForByteAndReadBack)
{
    {
        // The inner block ends the writing archive's life before the same file is opened for
        // reading.
        CFileArchive ar(Path());
        ASSERT_EQ(ar.Save(24), 0);
        SampleList().Write(ar);
        EXPECT_EQ(ar.Close(), 0);
    }
    EXPECT_EQ(ReadFileBytes(Root() / "settings.dat"), FixtureBytes().I32(24).Append(ListAt1047()).Bytes());

    CFileArchive ar(Path());
    ASSERT_EQ(ar.Open(), 0);
    // The list is not cleared and still holds its default set. Reading must replace it, as adding
    // to it would give three sets instead of two.
    CRoundTypeParamArray read;
    read.Read(ar);
    EXPECT_EQ(ar.GetError(), 0);
    EXPECT_EQ(read, SampleList());
    EXPECT_EQ(read.lastCode, 7);
}

TEST_F(CRoundTypeParamFileTest, ReadsEveryOlderSettingsFileForm)
{
    for (const Step& step : Steps()) {
        WriteFile(step.fileVersion, step.bytes);
        CFileArchive ar(Path());
        ASSERT_EQ(ar.Open(), 0);
        CRoundTypeParam set;
        set.paiCode = 3;
        // Unlike module data, an older file leaves the switch as it was, so the same bytes are
        // expected to give true here.
        set.nextDigit = true;
        set.Read(ar);
        EXPECT_EQ(ar.GetError(), 0) << step.fileVersion;
        EXPECT_EQ(set, step.fromFile) << step.fileVersion;

        // Written at the same version, the set gives the same bytes back.
        CFileArchive writer(PathText(Root() / "written.dat"));
        ASSERT_EQ(writer.Save(step.fileVersion), 0);
        set.Write(writer);
        EXPECT_EQ(writer.Close(), 0);
        EXPECT_EQ(ReadFileBytes(Root() / "written.dat"), FixtureBytes().I32(step.fileVersion).Append(step.bytes).Bytes());
    }
}

TEST_F(CRoundTypeParamFileTest, FilesBeforeVersion7ComputeTheLastCode)
{
    FixtureBytes b;
    // One set with code 5 and no last code after it, so the list has to derive 5 from the set.
    b.I32(1).I32(5).Str("a").I32(2).I32(2).I32(2).I32(2).I32(2).I32(2).I32(4).I32(1);
    WriteFile(6, b.Bytes());
    CFileArchive ar(Path());
    ASSERT_EQ(ar.Open(), 0);
    CRoundTypeParamArray list;
    list.Read(ar);
    EXPECT_EQ(ar.GetError(), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.lastCode, 5);
}

TEST_F(CRoundTypeParamFileTest, ATruncatedOrCorruptFileLeavesTheListAsItWas)
{
    const Bytes whole = ListAt1047();
    std::vector<Bytes> damaged = Truncations(whole);
    damaged.push_back(FixtureBytes().I32(-5).Bytes());
    damaged.push_back(FixtureBytes().I32(0x10000000).Append(whole).Bytes());
    for (const Bytes& bytes : damaged) {
        WriteFile(24, bytes);
        CFileArchive ar(Path());
        // Opening succeeds because the version in front is intact; only the values behind it are
        // damaged.
        ASSERT_EQ(ar.Open(), 0);
        CRoundTypeParamArray list = OtherList();
        list.Read(ar);
        // Read does not throw on bad data. The failure stays in the archive as error 3, so a
        // caller has to ask for it after reading.
        EXPECT_EQ(ar.GetError(), 3) << bytes.size();
        EXPECT_EQ(list, OtherList());
        EXPECT_EQ(list.lastCode, 3);
    }
}

} // namespace
