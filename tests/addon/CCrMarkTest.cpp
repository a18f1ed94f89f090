#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCrMark.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"
#include "PlatformFixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CCrMarkTest : public PlatformFixture {};

CCrMarkArray Marks(std::initializer_list<bool> flags)
{
    CCrMarkArray marks;
    for (bool flag : flags) {
        marks.push_back(CCrMark(flag));
    }
    return marks;
}

TEST_F(CCrMarkTest, BreakTexts)
{
    EXPECT_EQ(CCrMark::GetMarkStr(), GS::UniString("#"));
    EXPECT_TRUE(CCrMark().GetStr(false).IsEmpty());
    EXPECT_EQ(CCrMark().GetStr(true), GS::UniString("#"));
    EXPECT_EQ(CCrMark(true).GetStr(false), GS::UniString("#"));
}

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
    ClearDebugOutput();
    CCrMarkArray::GetEquationList(GS::UniString("ab#c"));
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

    MemoryArchive reader(1001, expected);
    CCrMarkArray read = Marks({false, false, false, false, false});
    read.Serialize(reader);
    EXPECT_EQ(read, marks);
    EXPECT_EQ(reader.GetReadRemaining(), 0);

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

} // namespace
