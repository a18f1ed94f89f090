/*
 * Checks how a figure builds its texts, rounds its area, breaks its formula and keeps its record,
 * both in an archive and in the user data of a placed object. The plain tests work on a
 * CSumetraParam and a TestFigure in memory. The CArea1ObjectUserData tests place an object in a
 * simulated host, write record bytes to it or let Save write them, and compare what Load makes of
 * them. Further tests copy figures to other floors, with host failures injected, and look up the
 * pen of the tree element that holds a figure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "APIDatabase.hpp"
#include "APIRequestCodes.hpp"
#include "AreaModelFixtures.h"
#include "CArea1Object.h"
#include "CArea1ObjectArray.h"
#include "CFigureColorIndex.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"
#include "FixtureBytes.h"
#include "FuzzSeeds.h"
#include "HostFaults.hpp"
#include "HostFixture.h"
#include "HostProject.hpp"
#include "MemoryArchive.h"
#include "Truncations.h"
#include "UniStringPrint.h"

namespace {

using Bytes = std::vector<unsigned char>;
using GS::UniString;
using RT = CRoundTypeTable;
using M = CItemType1Table;
using S = CItemType2Table;

// The GUID as text, which is also how the stored record holds it. SourceGuid() converts the same
// text, so the bytes written and the value compared cannot drift apart.
const char* const kSourceGuid = "00000000-0000-0000-0000-0000000000AB";

GS::Guid SourceGuid()
{
    GS::Guid guid;
    guid.ConvertFromString(kSourceGuid);
    return guid;
}

// ---- Texts ------------------------------------------------------------------------------------------------------

TEST(CArea1Object, MarkAndNumberInSeveralStyles)
{
    CSumetraParam param;
    struct Case {
        M::ITEMTYPE mark;
        S::ITEMTYPE style;
        int number;
        const char16_t* markText;
        const char16_t* numberText;
    };
    // Item numbers count from 0 and the text from 1. In the letter styles 0 is A, 25 is Z and 26
    // is AA, so 27 gives AB. The last row has a mark outside the table: its text is empty, while
    // the number is still written.
    const std::vector<Case> cases = {
        {M::MARK_CIRCLE, S::STYLE_NUMBER, 0, u"○", u"1"},
        {M::MARK_SQUARE, S::STYLE_UPPER, 27, u"□", u"AB"},
        {M::MARK_DIAMOND, S::STYLE_ROMAN, 3, u"◇", u"IV"},
        {M::MARK_BULLSEYE, S::STYLE_LOWER, 2, u"◎", u"c"},
        {M::MARK_NONE, S::STYLE_KATAKANA_GOJUON, 1, u"無", u"ｲ"},
        {M::MARK_BLACKSQUARE, S::STYLE_HIRAGANA_IROHA, 2, u"■", u"は"},
        {static_cast<M::ITEMTYPE>(42), S::STYLE_NUMBER, 9, u"", u"10"},
    };
    for (const Case& c : cases) {
        const TestFigure figure(&param, 1, c.mark, c.style, c.number);
        EXPECT_EQ(figure.GetMarkStr(&param), UniString(c.markText));
        EXPECT_EQ(figure.GetItemNoStr(&param), UniString(c.numberText));
    }
}

TEST(CArea1Object, RoundedAreaAndItsMark)
{
    CSumetraParam param;
    // The reference lets the rule be changed in place. The figure has no rounding type of its own
    // yet, so it follows this rule: half up, two decimals.
    CRoundTypeParam& set = param.m_env.m_roundSets[0];
    set.figureRule = CRoundTypeItem(RT::ROUND_HALFUP, 2);
    param.m_env.m_blankDecimals = true;
    TestFigure figure(&param, 1);
    figure.area = 1234567890; // 12.3456789 m²

    EXPECT_TRUE(figure.IsDefaultRoundType(&param));
    // The exact area counts 1/100000000 m², the rounded one 1/1000000 m². So 12.3456789 m² becomes
    // 12.35 m², held as 12350000.
    EXPECT_EQ(figure.GetRoundArea(&param), 12350000);
    // With m_blankDecimals the unused decimals are filled with blanks: two digits and four blanks
    // make the six decimals of the rounded area.
    EXPECT_EQ(figure.GetRoundAreaStr(&param), UniString("12.35    "));

    figure.m_roundType = RT::ROUND_HALFUP; // the rule's own type: no mark
    EXPECT_TRUE(figure.IsDefaultRoundType(&param));
    EXPECT_EQ(figure.GetRoundAreaStr(&param), UniString("12.35    "));

    figure.m_roundType = RT::ROUND_DOWN; // its own type, the rule's digits
    EXPECT_FALSE(figure.IsDefaultRoundType(&param));
    EXPECT_EQ(figure.GetRoundArea(&param), 12340000);
    EXPECT_EQ(figure.GetRoundAreaStr(&param), UniString("*12.34    "));
    EXPECT_EQ(figure.GetRoundTypeStr(&param), UniString(u"切り捨て"));

    // Rounding up gives 12.35, the same value as the rule does, yet the star stays. The mark
    // depends on the type differing from the rule's, not on the result.
    figure.m_roundType = RT::ROUND_UP;
    EXPECT_EQ(figure.GetRoundAreaStr(&param), UniString("*12.35    "));
}

TEST(CArea1Object, UnroundedAreaText)
{
    CSumetraParam param;
    TestFigure figure(&param, 1);
    // The exact area is shown with all eight decimals: 150000000 / 100000000 is 1.50000000, and
    // the smallest digits survive, as 5 gives 0.00000005. The comma setting groups the whole part
    // alone.
    const std::vector<std::tuple<long long, bool, const char*>> cases = {
        {150000000, false, "1.50000000"},
        {5, false, "0.00000005"},
        {1234500000000, false, "12345.00000000"},
        {1234500000000, true, "12,345.00000000"},
        {0, true, "0.00000000"},
    };
    for (const auto& [area, commas, text] : cases) {
        figure.area = area;
        param.m_env.m_areaComma = commas;
        EXPECT_EQ(figure.GetOrgAreaStr(&param), UniString(text));
    }
}

TEST(CArea1Object, FormulaWithAutomaticBreaks)
{
    CSumetraParam param;
    TestFigure figure(&param, 1);
    const UniString ten(u"1234567890");
    const UniString twenty(u"12345678901234567890");
    // Three terms have two joins, and m_crMarks[i] stands for the join after term i. The # in the
    // expected texts is the break.
    figure.terms = {ten, twenty, twenty};

    // 10 + 20 = 30 fits in 45; 30 + 20 = 50 does not: a break before the third term.
    EXPECT_EQ(figure.GetEquation(&param, false, 45.0), ten + twenty + UniString("#") + twenty);
    // GetEquation also writes the breaks it chose back into m_crMarks, so a call to build the text
    // changes the figure.
    EXPECT_FALSE(figure.m_crMarks[0].cr);
    EXPECT_TRUE(figure.m_crMarks[1].cr);
    // One break gives 1 although the text then has two lines: the breaks are counted.
    EXPECT_EQ(figure.GetEquationLines(), 1);
    // A line of exactly the width does not break; the line after a break starts with its term.
    EXPECT_EQ(figure.GetEquation(&param, false, 50.0), ten + twenty + twenty);
    // 10 + 20 is exactly 30 and stays on one line. The third term would make it 50, so the break
    // comes before it.
    EXPECT_EQ(figure.GetEquation(&param, false, 30.0), ten + twenty + UniString("#") + twenty);
    // One less than the first two terms need: 10 + 20 = 30 exceeds 29, and 20 + 20 = 40 does too,
    // so both joins break.
    EXPECT_EQ(figure.GetEquation(&param, false, 29.0), ten + UniString("#") + twenty + UniString("#") + twenty);
    // Force breaks at every join whatever the marks say.
    EXPECT_EQ(figure.GetEquation(&param, true, 100.0),
              ten + UniString("#") + twenty + UniString("#") + twenty);

    // Without automatic breaks the stored marks stay.
    figure.m_autoCr = false;
    // Marks opposite to what the width would choose. Each term is wider than 5, yet the second
    // join stays unbroken, which shows that the width is ignored here.
    figure.m_crMarks[0].cr = true;
    figure.m_crMarks[1].cr = false;
    EXPECT_EQ(figure.GetEquation(&param, false, 5.0), ten + UniString("#") + twenty + twenty);

    // A width of 0 breaks at every join but where the line so far and the next term are both empty.
    std::vector<UniString> terms = {UniString(), UniString(), UniString("a"), UniString()};
    CCrMarkArray marks;
    // The marks start empty, so SetAutoCr has to size them itself: four terms have three joins.
    CArea1Object::SetAutoCr(&param, terms, marks, 0);
    ASSERT_EQ(marks.size(), 3u);
    // Nothing plus nothing is 0 wide, which does not exceed the width of 0. At the next join "a"
    // exceeds it, and at the last one the line already holds "a".
    EXPECT_FALSE(marks[0].cr);
    EXPECT_TRUE(marks[1].cr);
    EXPECT_TRUE(marks[2].cr);
}

TEST(CArea1Object, SetCopiesTheRecordButCodeAndKind)
{
    CSumetraParam param;
    // Sets the source's fields one by one, so that a field SetData fails to carry over shows as a
    // difference in the target.
    TestFigure source(&param, 5, M::MARK_SQUARE, S::STYLE_UPPER, 3);
    source.m_sortIndex = 2;
    source.m_roundType = RT::ROUND_UP;
    source.m_object.head.guid.time_low = 77;
    source.m_crMarks[1].cr = true;
    source.m_autoArea.m_operator = COperatorTable::OPERATOR_MINUS;
    source.m_autoArea.m_guid = SourceGuid();
    source.m_autoCr = false;

    CArea1ObjectArray list;
    // The target has the source's code 5 but another kind, and it stands second in the list, so a
    // match by position instead of by code would be noticed.
    auto target = std::make_shared<CArea1ObjectCore>(&param, CArea1Object::TYPE_TRIANGLE, 5);
    list.push_back(std::make_shared<CArea1ObjectCore>(&param, CArea1Object::TYPE_TRIANGLE, 4));
    list.push_back(target);
    EXPECT_TRUE(source.SetData(&list));
    EXPECT_EQ(target->m_code, 5);
    // The kind belongs to the target and stays a triangle, whatever kind the source has.
    EXPECT_EQ(target->m_type, CArea1Object::TYPE_TRIANGLE);
    EXPECT_EQ(target->m_mark, M::MARK_SQUARE);
    EXPECT_EQ(target->m_style, S::STYLE_UPPER);
    EXPECT_EQ(target->m_itemNo, 3);
    EXPECT_EQ(target->m_sortIndex, 2);
    EXPECT_EQ(target->m_roundType, RT::ROUND_UP);
    EXPECT_EQ(target->m_object.head.guid.time_low, 77u);
    EXPECT_EQ(target->m_crMarks, source.m_crMarks);
    EXPECT_TRUE(target->m_autoArea == source.m_autoArea);
    EXPECT_FALSE(target->m_autoCr);
    // The figure with code 4 does not match and must keep its unset mark.
    EXPECT_EQ(list[0]->m_mark, M::MARK_UNDEFINED);

    TestFigure other(&param, 6);
    // Without a figure of code 6 in the list there is nothing to write to, and SetData returns
    // false. A null list is answered the same way.
    EXPECT_FALSE(other.SetData(&list));
    EXPECT_FALSE(other.SetData(nullptr));
}

TEST(CArea1Object, ShortArchiveForm)
{
    CSumetraParam param;
    TestFigure figure(&param, 12, M::MARK_CIRCLE, S::STYLE_NUMBER, 4);
    figure.m_sortIndex = 3;
    MemoryArchive writer(1047);
    EXPECT_TRUE(figure.Serialize(writer));
    // The short form is three 32-bit numbers, 12 bytes in this order: code, sort index, item
    // number. Mark, style and the other fields are not in it.
    const Bytes bytes = FixtureBytes().I32(12).I32(3).I32(4).Bytes();
    EXPECT_EQ(writer.Bytes(), bytes);

    // Starts with values that differ from the stored ones, so that each field read is seen to
    // change.
    TestFigure read(&param, 0, M::MARK_CIRCLE, S::STYLE_NUMBER, -1);
    MemoryArchive reader(1047, bytes);
    EXPECT_TRUE(read.Serialize(reader));
    EXPECT_EQ(read.m_code, 12);
    EXPECT_EQ(read.m_sortIndex, 3);
    EXPECT_EQ(read.m_itemNo, 4);

    // At archive version 1001 the short form is not read at all. The call still succeeds and the
    // fields keep their values, even though the same bytes are there.
    MemoryArchive old(1001, bytes);
    TestFigure untouched(&param, 0, M::MARK_CIRCLE, S::STYLE_NUMBER, -1);
    EXPECT_TRUE(untouched.Serialize(old));
    EXPECT_EQ(untouched.m_code, 0);
    EXPECT_EQ(untouched.m_sortIndex, -1);
    EXPECT_EQ(untouched.m_itemNo, -1);

    // A damaged archive must leave the three fields alone together. A cut after eight bytes would
    // still hold the code and the sort index whole, yet m_code has to stay 0, so values may be
    // taken over only once all have been read.
    for (const Bytes& cut : Truncations(bytes)) {
        MemoryArchive damaged(1047, cut);
        TestFigure kept(&param, 0, M::MARK_CIRCLE, S::STYLE_NUMBER, -1);
        EXPECT_FALSE(kept.Serialize(damaged));
        EXPECT_EQ(kept.m_code, 0);
        EXPECT_EQ(kept.m_sortIndex, -1);
        EXPECT_EQ(kept.m_itemNo, -1);
    }
}

// ---- The record in the object's user data -----------------------------------------------------------------------

class CArea1ObjectUserData : public HostFixture {
protected:
    // Places one object on story 2 and gives param one floor for that story, which the tests reach
    // as m_floors[0]. The base class's SetUp runs first, before anything is added to the host.
    void SetUp() override
    {
        HostFixture::SetUp();
        HostProject::SetStories(0, {0.0, 3.0, 6.0, 9.0});
        part = AddPart(UniString("OrvekSoftwareAreaCircle"), {HostLibParam::Number("ArcRadius", APIParT_Length, 1.5)});
        object = AddObject(part, 1, 2);
        CFloorParam& floor = param.m_floors.emplace_back();
        floor.m_story = 2;
    }

    // Reads the header from the host on each call, so it shows the object's present state. It
    // needs an object that exists, since the record is dereferenced unchecked.
    API_Elem_Head Head() const { return HostElements::Record(object)->header; }
    // The raw bytes as the host holds them, turned to unsigned char so that they compare with what
    // FixtureBytes builds.
    Bytes Stored() const
    {
        const std::vector<char> bytes = HostElements::UserDataBytes(object);
        return Bytes(bytes.begin(), bytes.end());
    }
    // Puts bytes into the user data under a chosen version without going through Save, which is
    // how records of older versions and damaged ones come about. The same bytes are also passed on
    // as a fuzz seed.
    void Store(short version, const Bytes& bytes) const
    {
        NoteFuzzSeed("userdata", version, bytes);
        HostElements::SetUserData(object, version, std::vector<char>(bytes.begin(), bytes.end()));
    }

    // The sample record's fields after the tag, as each version has them.
    static FixtureBytes& Guid(FixtureBytes& b) { return b.Str(kSourceGuid); }
    // Writes the part that the versions share. It takes 16 bytes for four numbers, 8 more for sort
    // index and number if present, then 7 for the marks: 31 bytes, or 23 without the pair that
    // version 1 lacks.
    static FixtureBytes& Common(FixtureBytes& b, bool sortAndNumber)
    {
        b.I32(21).I32(2).I32(2).I32(1); // code, mark □, style A, rounding type 1
        if (sortAndNumber) {
            b.I32(6).I32(8); // sort index, number
        }
        // A count comes first, then one byte for each mark. Three marks differ from the two of a
        // new TestFigure, so a reading has to replace the list with its size.
        return b.I32(3).U8(1).U8(0).U8(1); // three break marks
    }

    // A figure that every reading starts from: its own values in every field.
    TestFigure Fresh()
    {
        // These values differ from the sample record's, so a field that was read can be told from
        // one left alone.
        TestFigure figure(&param, 99, M::MARK_DIAMOND, S::STYLE_ROMAN, 5);
        figure.m_sortIndex = 1;
        figure.m_roundType = RT::ROUND_UP;
        figure.m_autoArea.m_operator = COperatorTable::OPERATOR_PLUS;
        figure.m_autoCr = true;
        return figure;
    }

    // Compares with the values Common() writes. Where the record has no sort index and number, the
    // expected 1 and 5 are those set in Fresh(), so the figure must come from there.
    static void ExpectCommon(const CArea1Object& figure, bool sortAndNumber)
    {
        EXPECT_EQ(figure.m_code, 21);
        EXPECT_EQ(figure.m_mark, M::MARK_SQUARE);
        EXPECT_EQ(figure.m_style, S::STYLE_UPPER);
        EXPECT_EQ(figure.m_roundType, RT::ROUND_HALFUP);
        EXPECT_EQ(figure.m_sortIndex, sortAndNumber ? 6 : 1);
        EXPECT_EQ(figure.m_itemNo, sortAndNumber ? 8 : 5);
        ASSERT_EQ(figure.m_crMarks.size(), 3u);
        EXPECT_TRUE(figure.m_crMarks[0].cr);
        EXPECT_FALSE(figure.m_crMarks[1].cr);
        EXPECT_TRUE(figure.m_crMarks[2].cr);
    }

    // An automatic-area record on the floor whose legacy list holds the code.
    void AddOldAutoArea(int code)
    {
        CAutoAreaParam record;
        record.m_head.guid = GSGuid2APIGuid(SourceGuid());
        record.m_head.floorInd = 2;
        // Listing the code here is what lets a figure from an older record find this automatic
        // area.
        record.m_oldCodes = {code};
        param.m_floors[0].m_autoAreas.Add(record);
    }

    CSumetraParam param;
    Int32 part = 0;
    API_Guid object = {};
};

TEST_F(CArea1ObjectUserData, TheVersion9RecordByteForByteAndBack)
{
    TestFigure figure(&param, 21, M::MARK_SQUARE, S::STYLE_UPPER, 8);
    figure.m_sortIndex = 6;
    figure.m_roundType = RT::ROUND_HALFUP;
    // Emptied before the resize so that all three marks start from their default and only the two
    // set below are breaks.
    figure.m_crMarks = CCrMarkArray();
    figure.m_crMarks.resize(3);
    figure.m_crMarks[0].cr = true;
    figure.m_crMarks[2].cr = true;
    figure.m_autoArea.m_guid = SourceGuid();
    figure.m_autoArea.m_operator = COperatorTable::OPERATOR_MINUS;
    figure.m_autoCr = false;
    // Save finds the object to write to through this header, so it must be set before the call.
    figure.m_object.head = Head();
    ASSERT_EQ(figure.Save(), NoError);

    // The layout in full: tag, GUID as text, operator 2 (minus), kind 8 (circle), the shared part,
    // then the automatic-break flag. Moving a field changes what stored projects read back, so
    // this order has to stay as it is.
    FixtureBytes expected;
    expected.I32(700);
    Guid(expected).I32(2).I32(8);
    Common(expected, true).U8(0);
    EXPECT_EQ(Stored(), expected.Bytes());
    // 4 bytes of tag, 39 of GUID text (length 2, characters 36, end 1), 8 of operator and kind, 31
    // of the shared part and 1 of flag make 83. Three of these are the mark bytes.
    EXPECT_EQ(Stored().size(), 80u + 3u);
    EXPECT_EQ(HostElements::UserDataVersion(object), 9);
    EXPECT_EQ(HostElements::UserDataPlatformSign(object), 0x5757);

    TestFigure read = Fresh();
    API_Elem_Head head = Head();
    ASSERT_EQ(read.Load(&param, &head), NoError);
    ExpectCommon(read, true);
    EXPECT_EQ(read.m_type, CArea1Object::TYPE_CIRCLE);
    EXPECT_EQ(read.m_autoArea.m_guid, SourceGuid());
    EXPECT_EQ(read.m_autoArea.m_operator, COperatorTable::OPERATOR_MINUS);
    EXPECT_FALSE(read.m_autoCr);

    // The record-only figure learns the kind from the record.
    CArea1ObjectCore core;
    // This Load takes no CSumetraParam and gives the record's own values.
    ASSERT_EQ(core.Load(&head), NoError);
    EXPECT_EQ(core.m_type, CArea1Object::TYPE_CIRCLE);
    EXPECT_EQ(core.m_code, 21);
}

TEST_F(CArea1ObjectUserData, EveryOlderVersionIsReadAndUpgraded)
{
    API_Elem_Head head = Head();
    {
        SCOPED_TRACE("version 1, the tag alone");
        // Nothing follows the tag, so the reading succeeds and the figure keeps its values,
        // including its own two marks.
        Store(1, FixtureBytes().I32(700).Bytes());
        TestFigure read = Fresh();
        ASSERT_EQ(read.Load(&param, &head), NoError);
        EXPECT_EQ(read.m_code, 99);
        EXPECT_EQ(read.m_mark, M::MARK_DIAMOND);
        EXPECT_EQ(read.m_crMarks.size(), 2u);
    }
    for (const short version : {1, 2, 3}) {
        SCOPED_TRACE("version " + std::to_string(version));
        FixtureBytes b;
        b.I32(700);
        // The sort index and the item number came in with version 2, so for version 1 the figure's
        // own values are expected.
        Common(b, version >= 2);
        Store(version, b.Bytes());
        TestFigure read = Fresh();
        ASSERT_EQ(read.Load(&param, &head), NoError);
        ExpectCommon(read, version >= 2);
        EXPECT_EQ(read.m_type, CArea1Object::TYPE_CIRCLE); // no kind stored
        // No GUID stored and no automatic area lists the code: the zero GUID, the operator as it was.
        EXPECT_TRUE(read.m_autoArea.m_guid.IsNull());
        // Plus is the value Fresh() set: with no automatic area to link to, the reading leaves it
        // alone.
        EXPECT_EQ(read.m_autoArea.m_operator, COperatorTable::OPERATOR_PLUS);
        EXPECT_TRUE(read.m_autoCr);
    }
    {
        SCOPED_TRACE("version 4: the kind; linked to the automatic area that lists the code");
        FixtureBytes b;
        // Kind 3 is the slanted rectangle. It replaces the circle that Fresh() starts with, so the
        // kind is seen to come from the record.
        b.I32(700).I32(3);
        Common(b, true);
        Store(4, b.Bytes());
        TestFigure unlinked = Fresh();
        // Unset on purpose: Fresh() gives plus, which could not be told from the plus that a link
        // sets.
        unlinked.m_autoArea.m_operator = COperatorTable::OPERATOR_UNDEFINED;
        ASSERT_EQ(unlinked.Load(&param, &head), NoError);
        EXPECT_EQ(unlinked.m_type, CArea1Object::TYPE_RECTSLANT);
        EXPECT_TRUE(unlinked.m_autoArea.m_guid.IsNull());
        EXPECT_EQ(unlinked.m_autoArea.m_operator, COperatorTable::OPERATOR_UNDEFINED);

        // The same bytes are read again, now with an automatic area that lists code 21. The link
        // by code supplies both the GUID and the operator plus.
        AddOldAutoArea(21);
        TestFigure linked = Fresh();
        linked.m_autoArea.m_operator = COperatorTable::OPERATOR_UNDEFINED;
        ASSERT_EQ(linked.Load(&param, &head), NoError);
        EXPECT_EQ(linked.m_autoArea.m_guid, SourceGuid());
        EXPECT_EQ(linked.m_autoArea.m_operator, COperatorTable::OPERATOR_PLUS);
        // Removed again, or the blocks below would find code 21 listed where they expect no link.
        param.m_floors[0].m_autoAreas.clear();
    }
    for (const short version : {5, 6}) {
        SCOPED_TRACE("version " + std::to_string(version) + ": the GUID");
        FixtureBytes b;
        b.I32(700);
        // The kind follows the GUID directly here; the operator between them is there from version
        // 7 on.
        Guid(b).I32(8);
        Common(b, true);
        Store(version, b.Bytes());
        TestFigure read = Fresh();
        read.m_autoArea.m_operator = COperatorTable::OPERATOR_UNDEFINED;
        ASSERT_EQ(read.Load(&param, &head), NoError);
        ExpectCommon(read, true);
        EXPECT_EQ(read.m_type, CArea1Object::TYPE_CIRCLE);
        EXPECT_EQ(read.m_autoArea.m_guid, SourceGuid());
        // The source's record does not list the code: the operator stays.
        EXPECT_EQ(read.m_autoArea.m_operator, COperatorTable::OPERATOR_UNDEFINED);
        // Now the area with the stored GUID lists the code, and reading the same figure once more
        // turns the unset operator into plus.
        AddOldAutoArea(21);
        ASSERT_EQ(read.Load(&param, &head), NoError);
        EXPECT_EQ(read.m_autoArea.m_operator, COperatorTable::OPERATOR_PLUS);
        param.m_floors[0].m_autoAreas.clear();
    }
    for (const short version : {7, 8}) {
        SCOPED_TRACE("version " + std::to_string(version) + ": the operator");
        FixtureBytes b;
        b.I32(700);
        Guid(b).I32(2).I32(8);
        Common(b, true);
        if (version == 8) {
            b.U8(0);
        }
        Store(version, b.Bytes());
        // The area lists the code, which for versions 5 and 6 would set plus. The operator stored
        // in the record has to win.
        AddOldAutoArea(21);
        TestFigure read = Fresh();
        ASSERT_EQ(read.Load(&param, &head), NoError);
        ExpectCommon(read, true);
        EXPECT_EQ(read.m_autoArea.m_operator, COperatorTable::OPERATOR_MINUS); // untouched by the upgrades
        // Version 8 added the flag, stored here as 0. Version 7 has none, so the figure keeps the
        // true from Fresh().
        EXPECT_EQ(read.m_autoCr, version < 8);
        param.m_floors[0].m_autoAreas.clear();
    }
    {
        SCOPED_TRACE("version 0 holds nothing");
        // The bytes after the tag are ignored at this version, and the call still reports success.
        Store(0, FixtureBytes().I32(700).I32(1).Bytes());
        TestFigure read = Fresh();
        ASSERT_EQ(read.Load(&param, &head), NoError);
        EXPECT_EQ(read.m_code, 99);
    }
}

TEST_F(CArea1ObjectUserData, TruncatedAndOversizedRecordsLeaveTheFigure)
{
    FixtureBytes whole;
    whole.I32(700);
    Guid(whole).I32(2).I32(8);
    Common(whole, true).U8(0);
    std::vector<Bytes> damaged;
    for (const Bytes& cut : Truncations(whole.Bytes())) {
        // A block of the tag alone is not damaged at version 9: it holds no figure fields; an empty block holds
        // no record at all (below).
        if (cut.size() != 4 && !cut.empty()) {
            damaged.push_back(cut);
        }
    }
    // A GUID text longer than the block, and a mark count larger than what is left.
    damaged.push_back(FixtureBytes().I32(700).I16(500).Chars(kSourceGuid).U8(0).Bytes());
    // The count claims far more marks than the two bytes that follow. It must be checked against
    // what is left of the block before any list is sized by it.
    FixtureBytes count;
    count.I32(700);
    Guid(count).I32(2).I32(8).I32(21).I32(2).I32(3).I32(1).I32(6).I32(8).I32(0x7FFFFFF0).U8(1).U8(0);
    damaged.push_back(count.Bytes());
    // A count of -1 has to be refused as such: taken as unsigned it would be a huge size.
    FixtureBytes negative;
    negative.I32(700);
    Guid(negative).I32(2).I32(8).I32(21).I32(2).I32(3).I32(1).I32(6).I32(8).I32(-1).U8(1);
    damaged.push_back(negative.Bytes());

    API_Elem_Head head = Head();
    for (const Bytes& bytes : damaged) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        Store(9, bytes);
        // A new figure for each block, so that a value taken from one damaged record cannot hide
        // in the next check.
        TestFigure read = Fresh();
        // Reading is all or nothing. A block that lacks just its last byte holds the code, mark
        // and style whole, and still the figure must keep 99, the diamond and the roman style.
        // Load therefore may not assign fields while it is still reading.
        EXPECT_NE(read.Load(&param, &head), NoError);
        EXPECT_EQ(read.m_code, 99);
        EXPECT_EQ(read.m_mark, M::MARK_DIAMOND);
        EXPECT_EQ(read.m_style, S::STYLE_ROMAN);
        EXPECT_EQ(read.m_itemNo, 5);
        EXPECT_EQ(read.m_sortIndex, 1);
        EXPECT_EQ(read.m_roundType, RT::ROUND_UP);
        EXPECT_EQ(read.m_crMarks.size(), 2u);
        EXPECT_TRUE(read.m_autoArea.m_guid.IsNull());
        EXPECT_EQ(read.m_autoArea.m_operator, COperatorTable::OPERATOR_PLUS);
        EXPECT_EQ(read.m_type, CArea1Object::TYPE_CIRCLE);

        CArea1ObjectCore core;
        // The record-only figure follows the same rule: an error, and the code still at its
        // initial 0.
        EXPECT_NE(core.Load(&head), NoError);
        EXPECT_EQ(core.m_code, 0);
    }

    // An empty block is read as no record: nothing to keep, the figure as it was.
    Store(9, Bytes());
    TestFigure empty = Fresh();
    EXPECT_EQ(empty.Load(&param, &head), NoError);
    EXPECT_EQ(empty.m_code, 99);
    EXPECT_EQ(empty.m_itemNo, 5);
}

TEST_F(CArea1ObjectUserData, AnObjectWithoutARecord)
{
    API_Elem_Head head = Head();
    TestFigure read = Fresh();
    // With a CSumetraParam a missing record is no error and the figure stays as it was. The
    // record-only Load below reports APIERR_NOUSERDATA instead, so callers must treat the two
    // differently.
    EXPECT_EQ(read.Load(&param, &head), NoError);
    EXPECT_EQ(read.m_code, 99);
    CArea1ObjectCore core;
    EXPECT_EQ(core.Load(&head), APIERR_NOUSERDATA);
    // Save returns NoError here although nothing is written, so its result alone does not prove
    // that the object has a record.
    EXPECT_EQ(core.Save(), NoError);
    EXPECT_FALSE(HostElements::HasUserData(object));
}

TEST_F(CArea1ObjectUserData, AFailedStoreIsReported)
{
    TestFigure figure(&param, 21);
    figure.m_object.head = Head();
    // The fault applies to the next write of user data. Save must hand the host's error on
    // unchanged, and no partial record may remain.
    HostFaults::FailNext(HostOp::UserDataSet, APIERR_NOTMINE);
    EXPECT_EQ(figure.Save(), APIERR_NOTMINE);
    EXPECT_FALSE(HostElements::HasUserData(object));
}

TEST_F(CArea1ObjectUserData, HostTexts)
{
    TestFigure figure(&param, 21);
    figure.m_object.head = Head();
    // No layer has this index, and the name comes back empty instead of as an error.
    figure.m_object.head.layer = 999;
    EXPECT_EQ(figure.GetLayerName(), UniString());
    const short layer = CGSUtil::GSSelectLayer(UniString(u"求積"), 0);
    figure.m_object.head.layer = layer;
    EXPECT_EQ(figure.GetLayerName(), UniString(u"求積"));
    EXPECT_EQ(figure.GetInfo(), UniString());
    // A header without an element must give an empty text as well.
    figure.m_object.head.guid = APINULLGuid;
    EXPECT_EQ(figure.GetInfo(), UniString());
}

// ---- Copies to another floor ------------------------------------------------------------------------------------

TEST_F(CArea1ObjectUserData, ACopyOnAnotherFloor)
{
    CFloorParam& second = param.m_floors.emplace_back();
    second.m_story = 3;
    // A figure with code 50 is already there. It shows that the copy is appended after it and that
    // its code does not follow the highest one on the floor.
    second.m_figures.push_back(std::make_shared<TestFigure>(&param, 50));
    auto source = std::make_shared<TestFigure>(&param, 21, M::MARK_SQUARE, S::STYLE_UPPER, 8);
    source->m_sortIndex = 4;
    source->m_roundType = RT::ROUND_UP;
    source->m_crMarks[1].cr = true;
    source->m_autoArea.m_guid = SourceGuid();
    source->m_autoArea.m_operator = COperatorTable::OPERATOR_MINUS;
    source->m_autoCr = false;
    // The copy is placed from this object record, so the source needs the host's data, not just
    // its own fields.
    source->m_object = HostElements::Record(object)->object;
    param.m_floors[0].m_figures.push_back(source);
    // The new code comes from this counter: 30 becomes 31, whatever codes the figures carry.
    param.m_area1Counter = 30;

    ASSERT_EQ(source->CopyObject(&param, 3), NoError);
    ASSERT_EQ(param.m_floors[1].m_figures.size(), 2u);
    const CArea1ObjectPtr copy = param.m_floors[1].m_figures.back();
    EXPECT_EQ(copy->m_code, 31);
    EXPECT_EQ(copy->m_mark, M::MARK_SQUARE);
    EXPECT_EQ(copy->m_style, S::STYLE_UPPER);
    EXPECT_EQ(copy->m_itemNo, 8);
    EXPECT_EQ(copy->m_sortIndex, 4);
    EXPECT_EQ(copy->m_roundType, RT::ROUND_UP);
    EXPECT_EQ(copy->m_crMarks, source->m_crMarks);
    // The link to the automatic area is not copied, as neither GUID nor operator carries over. The
    // break setting also returns to automatic, although the source had it off, while the marks
    // themselves are copied.
    EXPECT_TRUE(copy->m_autoArea.m_guid.IsNull());
    EXPECT_EQ(copy->m_autoArea.m_operator, COperatorTable::OPERATOR_UNDEFINED);
    EXPECT_TRUE(copy->m_autoCr);

    // Its own object on story 3, carrying its record and an observer, with the source's parameters.
    const API_Guid placed = copy->m_object.head.guid;
    // The copy must not share the source's element, or a change to one figure would reach the
    // other's object and record.
    ASSERT_NE(placed, object);
    const auto record = HostElements::Record(placed);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->header.floorInd, 3);
    EXPECT_EQ(record->header.layer, 1);
    EXPECT_TRUE(HostElements::IsObserved(placed));
    // Reads the new object's record back from the host, which proves that it was saved with the
    // new code 31 and not with the source's 21.
    CArea1ObjectCore stored;
    API_Elem_Head head = record->header;
    ASSERT_EQ(stored.Load(&head), NoError);
    EXPECT_EQ(stored.m_code, 31);
    double radius = 0.0;
    EXPECT_EQ(CGSUtil::GetObjectParameter(placed, "ArcRadius", &radius), NoError);
    EXPECT_EQ(radius, 1.5);
}

TEST_F(CArea1ObjectUserData, AFailedPlacementKeepsNoCopy)
{
    param.m_floors.emplace_back().m_story = 3;
    auto source = std::make_shared<TestFigure>(&param, 21);
    source->m_object = HostElements::Record(object)->object;
    // The copy can fail at two points: when the element is created, and when the parameters are
    // opened. Either way the host's error is returned and the floor's list stays empty.
    for (const bool failCreate : {true, false}) {
        if (failCreate) {
            HostFaults::FailNext(HostOp::ElementCreate, APIERR_NOPLAN);
            EXPECT_EQ(source->CopyObject(&param, 3), APIERR_NOPLAN);
        } else {
            HostFaults::FailNextRequest(APIAny_OpenParametersID, APIERR_BADPARS);
            EXPECT_EQ(source->CopyObject(&param, 3), APIERR_BADPARS);
        }
        EXPECT_TRUE(param.m_floors[1].m_figures.empty());
    }
    // A floor the project does not have.
    EXPECT_EQ(source->CopyObject(&param, 9), APIERR_BADPARS);
}

TEST_F(CArea1ObjectUserData, MarkAndStyleFromTheObjectsTexts)
{
    // The object shows its mark and number as two separate texts, and LoadMark has to work back
    // from them to a mark and a style.
    const Int32 marked = AddPart(UniString("OrvekSoftwareAreaRect"),
                                 {HostLibParam::Text("area_symbol_fig", UniString(u"□")),
                                  HostLibParam::Text("area_symbol_str", UniString("C"))});
    const API_Guid guid = AddObject(marked);
    TestFigure figure(&param, 1, M::MARK_CIRCLE, S::STYLE_NUMBER, 2);
    EXPECT_EQ(figure.LoadMark(&param, HostElements::Record(guid)->header), NoError);
    EXPECT_EQ(figure.m_mark, M::MARK_SQUARE);
    // The style is the one that writes the figure's number as the given text: item number 2 is C
    // in capitals. The number itself is not changed.
    EXPECT_EQ(figure.m_style, S::STYLE_UPPER);
    EXPECT_EQ(figure.m_itemNo, 2);
    // Texts that name no mark or style change nothing.
    TestFigure other(&param, 1, M::MARK_CIRCLE, S::STYLE_NUMBER, 5);
    EXPECT_EQ(other.LoadMark(&param, HostElements::Record(guid)->header), NoError);
    EXPECT_EQ(other.m_mark, M::MARK_SQUARE);
    EXPECT_EQ(other.m_style, S::STYLE_NUMBER);
}

TEST_F(CArea1ObjectUserData, APlacedCopyInTheCurrentDatabase)
{
    TestFigure figure(&param, 21);
    figure.m_object = HostElements::Record(object)->object;
    // The new element goes on the current story, 1, and not on story 2 where the source object
    // stands.
    HostProject::SetCurrentStory(1);
    const short layer = CGSUtil::GSSelectLayer(UniString(u"求積図"), 0);
    API_ObjectType placed = {};
    ASSERT_EQ(figure.CreateElement(&param, &placed, layer), NoError);
    const auto record = HostElements::Record(placed.head.guid);
    ASSERT_TRUE(record.has_value());
    EXPECT_NE(placed.head.guid, object);
    EXPECT_EQ(record->header.layer, layer);
    EXPECT_EQ(record->header.floorInd, 1);
    // Unlike a copy made by CopyObject, this one carries no record, so it cannot be read back as a
    // figure. Its parameters are copied all the same.
    EXPECT_FALSE(HostElements::HasUserData(placed.head.guid));
    double radius = 0.0;
    EXPECT_EQ(CGSUtil::GetObjectParameter(placed.head.guid, "ArcRadius", &radius), NoError);
    EXPECT_EQ(radius, 1.5);
}

// ---- Colour ----------------------------------------------------------------------------------------------------

TEST(CArea1Object, ColourOfTheOneElementThatHoldsTheFigure)
{
    CSumetraParam param;
    // A root with code 1 and two children, 2 and 3, under it. The same codes find the elements in
    // m_area2, which get different pens so that the result tells which one was used.
    param.m_mainTree.Insert(&param, UniString(u"建物"), 1, 0, 2, CRoundTypeItem(), CRoundTypeItem());
    param.m_mainTree.Insert(&param, UniString(u"a"), 2, 1, 1, CRoundTypeItem(), CRoundTypeItem());
    param.m_mainTree.Insert(&param, UniString(u"b"), 3, 1, 1, CRoundTypeItem(), CRoundTypeItem());
    param.m_area2.Search(2)->m_color = 5;
    param.m_area2.Search(3)->m_color = 6;
    auto figure = std::make_shared<TestFigure>(&param, 1);
    // Sets the floor whose lists count in the search: those of floor 2.
    figure->m_object.head.floorInd = 2;
    // A neighbour on the same floor, held by element b alone throughout.
    auto other = std::make_shared<TestFigure>(&param, 2);
    other->m_object.head.floorInd = 2;

    // The figure's own search, and the index a pass over all figures builds, give the same pen.
    const auto expectColours = [&](int expected, int expectedOther, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(figure->GetColor(&param), expected);
        // Built anew on each call, because the lists change between the calls and an index filled
        // earlier would give the old pens.
        CFigureColorIndex index;
        EXPECT_EQ(index.Color(&param, *figure), expected);
        EXPECT_EQ(index.Color(&param, *other), expectedOther);
    };
    expectColours(0, 0, "no current tree");
    // Makes the root the current tree; before this there was no tree to search, and the pen was 0.
    param.m_currentTree = 1;
    expectColours(0, 0, "in no element");
    param.m_area2.Search(3)->m_floors.SearchFloor(2)->m_list.emplace_back(other, COperatorTable::OPERATOR_PLUS);
    // Element a alone holds the figure on its floor, so its pen 5 applies.
    param.m_area2.Search(2)->m_floors.SearchFloor(2)->m_list.emplace_back(figure, COperatorTable::OPERATOR_PLUS);
    expectColours(5, 6, "one element");
    param.m_area2.Search(2)->m_floors.SearchFloor(1)->m_list.emplace_back(figure, COperatorTable::OPERATOR_PLUS);
    expectColours(5, 6, "another floor does not count");
    // Now a and b both hold the figure on floor 2. Neither pen can be chosen, so it falls back to
    // 0, while the neighbour keeps the 6 of b.
    param.m_area2.Search(3)->m_floors.SearchFloor(2)->m_list.emplace_back(figure, COperatorTable::OPERATOR_PLUS);
    expectColours(0, 6, "two elements");
    // Takes the figure out of b again. The neighbour was added first, so it is the one that
    // remains.
    param.m_area2.Search(3)->m_floors.SearchFloor(2)->m_list.pop_back();
    // The second entry is in the same element and has the opposite operator. Entries are what
    // count, not elements, so two of them give 0 again.
    param.m_area2.Search(2)->m_floors.SearchFloor(2)->m_list.emplace_back(figure, COperatorTable::OPERATOR_MINUS);
    expectColours(0, 6, "one element twice");

}

} // namespace
