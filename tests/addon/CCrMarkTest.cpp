/*
 * Checks break marks in three roles: as text, as the separators that cut a formula into lines, and
 * as serialized bytes. The same Serialize call writes or reads depending on the archive it is
 * given, so the tests compare exact bytes one way and feed hand-built bytes the other. Two
 * carriers are covered, a memory archive and an element's user data, each with its own version
 * from which marks are read. Reads that are too old or damaged must leave the marks in memory
 * unchanged, so those tests start from marks that differ from what the bytes would give.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCrMark.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"
#include "CSumetraUserDataCore.h"
#include "HostFixture.h"
#include "ThrownCode.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CCrMarkTest : public HostFixture {};

// Builds a list in the order of the flags, true standing for a set mark.
CCrMarkArray Marks(std::initializer_list<bool> flags)
{
    CCrMarkArray marks;
    for (bool flag : flags) {
        marks.push_back(CCrMark(flag));
    }
    return marks;
}

// The argument true yields the mark text even for an unset mark; with false the text depends on
// the flag, and an unset mark gives an empty string.
TEST_F(CCrMarkTest, BreakTexts)
{
    EXPECT_EQ(CCrMark::GetMarkStr(), GS::UniString("#"));
    EXPECT_TRUE(CCrMark().GetStr(false).IsEmpty());
    EXPECT_EQ(CCrMark().GetStr(true), GS::UniString("#"));
    EXPECT_EQ(CCrMark(true).GetStr(false), GS::UniString("#"));
}

// The last pair shares its first flag, so only the count tells the lists apart.
TEST_F(CCrMarkTest, ListsCompareByCountAndFlags)
{
    EXPECT_TRUE(Marks({true, false}) == Marks({true, false}));
    EXPECT_TRUE(Marks({true, false}) != Marks({true, true}));
    EXPECT_TRUE(Marks({true}) != Marks({true, false}));
}

TEST_F(CCrMarkTest, GetEquationListSplitsAtEveryMark)
{
    struct Case {
        std::u16string formula;
        std::vector<std::u16string> lines;
    };
    // A mark ends a line, so text after the last mark becomes a line only if there is some: "a#"
    // gives one line, while "#a" gives an empty line and then "a". Two marks in a row keep the
    // empty line between them, and an empty formula gives no lines at all.
    const std::vector<Case> cases = {
        {u"", {}},
        {u"3.00×4.00", {u"3.00×4.00"}},
        {u"a#b", {u"a", u"b"}},
        {u"a##b", {u"a", u"", u"b"}},
        {u"a#", {u"a"}},
        {u"#a", {u"", u"a"}},
        {u"#", {u""}},
    };
    for (const Case& c : cases) {
        const std::vector<GS::UniString> lines = CCrMarkArray::GetEquationList(GS::UniString(c.formula));
        std::vector<std::u16string> texts;
        for (const GS::UniString& line : lines) {
            texts.push_back(line.ToU16String());
        }
        EXPECT_EQ(texts, c.lines);
    }
}

TEST_F(CCrMarkTest, GetEquationListWritesEachStepToTheDebugOutput)
{
    // Clears earlier output, since the comparison below is against the whole text.
    ClearDebugOutput();
    CCrMarkArray::GetEquationList(GS::UniString("ab#c"));
    // The first pass finds the mark at position 2 of 4 characters, cuts 2 and leaves "c" of length
    // 1; the second finds none, shown as -1, and ends the split.
    EXPECT_EQ(DebugOutput(), "    len=4 : pos=2 ab#c\n"
                             "cut len=2 : len = 1 c\n"
                             "    len=1 : pos=-1 c\n");
}

TEST_F(CCrMarkTest, ArchiveFormIsACountAndOneBytePerMark)
{
    MemoryArchive writer(1047);
    CCrMarkArray marks = Marks({true, false, true});
    marks.Serialize(writer);
    const Bytes expected = FixtureBytes().I32(3).U8(1).U8(0).U8(1).Bytes();
    EXPECT_EQ(writer.Bytes(), expected);

    // 1001 is the lowest version whose marks are read. The list starts with five marks and must
    // end with three, so reading replaces the contents and doesn't append.
    MemoryArchive reader(1001, expected);
    CCrMarkArray read = Marks({false, false, false, false, false});
    read.Serialize(reader);
    EXPECT_EQ(read, marks);
    EXPECT_EQ(reader.GetReadRemaining(), 0);

    // A single mark has no count before it, just its one byte.
    MemoryArchive one(1047);
    CCrMark mark(true);
    mark.Serialize(one);
    EXPECT_EQ(one.Bytes(), Bytes{1});
}

TEST_F(CCrMarkTest, ArchivesBefore1001HoldNoMarks)
{
    MemoryArchive writer(1000);
    CCrMarkArray marks = Marks({true});
    marks.Serialize(writer);
    EXPECT_EQ(writer.Bytes(), FixtureBytes().I32(1).U8(1).Bytes()); // written always

    // The count of 7 has no marks behind it, yet nothing fails: at version 1000 neither the list
    // nor the single mark reads a byte, so all 4 remain.
    MemoryArchive reader(1000, FixtureBytes().I32(7).Bytes());
    CCrMarkArray read = Marks({true, true});
    read.Serialize(reader);
    EXPECT_EQ(read, Marks({true, true}));
    EXPECT_EQ(reader.GetReadRemaining(), 4);
    CCrMark mark(true);
    mark.Serialize(reader);
    EXPECT_TRUE(mark.cr);
}

TEST_F(CCrMarkTest, ATruncatedOrCorruptListLeavesTheMarksAsTheyWere)
{
    // In order: a count of 3 with two marks, a negative count, a huge count with one mark, and
    // half of a four-byte count.
    const std::vector<Bytes> damaged = {
        FixtureBytes().I32(3).U8(1).U8(0).Bytes(),
        FixtureBytes().I32(-1).Bytes(),
        FixtureBytes().I32(0x7fffffff).U8(1).Bytes(),
        FixtureBytes().I16(1).Bytes(),
    };
    for (const Bytes& bytes : damaged) {
        MemoryArchive reader(1047, bytes);
        CCrMarkArray marks = Marks({false, true});
        EXPECT_THROW(marks.Serialize(reader), unsigned int);
        EXPECT_EQ(marks, Marks({false, true}));
    }
}

// ---- in an element's user data ----

class CCrMarkUserDataTest : public HostFixture {
protected:
    // An element whose user data holds the tag 700 and the bytes, at the version.
    static API_Elem_Head Element(short version, const Bytes& values)
    {
        const API_Guid line = AddLine(0, 0, 1, 1);
        // The tag comes first, ahead of the values the marks are read from.
        const Bytes bytes = FixtureBytes().I32(700).Append(values).Bytes();
        HostElements::SetUserData(line, version, std::vector<char>(bytes.begin(), bytes.end()));
        return HostElements::Record(line)->header;
    }
};

TEST_F(CCrMarkUserDataTest, WrittenAsACountAndOneBytePerMark)
{
    const API_Guid line = AddLine(0, 0, 1, 1);
    API_Elem_Head head = HostElements::Record(line)->header;
    {
        CSumetraUserDataCore ud;
        ud.SetUserDataType(CMyUserDataCore::TYPE_SUMETRA);
        ASSERT_EQ(ud.Open(CSumetraUserDataCore::MODE_WRITE, &head), NoError);
        ud.SetVersion(9);
        CCrMarkArray marks = Marks({false, true});
        marks.Serialize(ud);
        CCrMark mark(true);
        mark.Serialize(ud);
    }
    // Read after the inner block has ended ud. The bytes are the tag, the count 2 with its two
    // flags, then the single mark without a count; the version isn't among them.
    const std::vector<char> stored = HostElements::UserDataBytes(line);
    EXPECT_EQ(Bytes(stored.begin(), stored.end()), FixtureBytes().I32(700).I32(2).U8(0).U8(1).U8(1).Bytes());
}

TEST_F(CCrMarkUserDataTest, ReadFromVersion1AndLeftAsTheyWereBefore)
{
    // Three marks as a list, then a fourth byte for the single mark, so both reads together use up
    // the data exactly.
    const Bytes values = FixtureBytes().I32(3).U8(1).U8(1).U8(0).U8(1).Bytes();
    for (short version : {1, 9}) {
        API_Elem_Head head = Element(version, values);
        CSumetraUserDataCore ud;
        ASSERT_EQ(ud.Open(CSumetraUserDataCore::MODE_READ, &head), NoError);
        CCrMarkArray marks = Marks({false});
        marks.Serialize(ud);
        EXPECT_EQ(marks, Marks({true, true, false})) << version;
        CCrMark mark;
        mark.Serialize(ud);
        EXPECT_TRUE(mark.cr);
        EXPECT_TRUE(ud.IsEOF());
    }
    API_Elem_Head head = Element(0, values);
    CSumetraUserDataCore ud;
    ASSERT_EQ(ud.Open(CSumetraUserDataCore::MODE_READ, &head), NoError);
    CCrMarkArray marks = Marks({false, true});
    marks.Serialize(ud);
    CCrMark mark;
    mark.Serialize(ud);
    EXPECT_EQ(marks, Marks({false, true}));
    EXPECT_FALSE(mark.cr);
    // Opening has already consumed the tag, so what remains is the values in full: at version 0
    // neither read moved the position.
    EXPECT_EQ(ud.GetReadRemaining(), static_cast<long long>(values.size()));
}

TEST_F(CCrMarkUserDataTest, ATruncatedOrCorruptListLeavesTheMarksAsTheyWere)
{
    for (const Bytes& values : {FixtureBytes().I32(3).U8(1).Bytes(), FixtureBytes().I32(-2).Bytes(),
                                FixtureBytes().I16(0).Bytes()}) {
        API_Elem_Head head = Element(9, values);
        CSumetraUserDataCore ud;
        ASSERT_EQ(ud.Open(CSumetraUserDataCore::MODE_READ, &head), NoError);
        CCrMarkArray marks = Marks({false, true});
        // In user data the failure arrives as the thrown code 2, and the list must still hold its
        // two old marks.
        EXPECT_EQ(ThrownCode([&] { marks.Serialize(ud); }), 2u);
        EXPECT_EQ(marks, Marks({false, true}));
    }
}

} // namespace
