/*
 * Checks a record of type numbers, offsets and two flags that describe the beginning and end of a
 * check, through its display texts, its equality and its stored forms. Sample() supplies one
 * filled record, from which the equality, archive and file tests start. The file tests build the
 * older layouts from the same field bytes as the current one, then compare what is read with a
 * copy adjusted for whatever that layout lacks.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "CSyasenCheckCalcKind.h"
#include "FixtureBytes.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"
#include "SiteRecordForms.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace kiv_record;

// Both flags are false where a new record has true, and the beginning type 3 makes arcCpntFlag
// count in ==. A reader that loses either flag therefore returns a record unequal to this one.
CSyasenCheckCalcKind Sample()
{
    CSyasenCheckCalcKind k;
    k.calcType = 1;
    k.begCpntType = 3;
    k.endCpntType = 2;
    k.begCpntOffset = 1.5;
    k.endCpntOffset = -2.5;
    k.begCutType = 1;
    k.endCutType = 3;
    k.begLineType = 4;
    k.endLineType = 3;
    k.begLineOffset = 0.25;
    k.endLineOffset = 0.75;
    k.arcCpntFlag = false;
    k.auxFlag = false;
    return k;
}

using site_form::KindFileFields;

Bytes FileRecord(const CSyasenCheckCalcKind& k)
{
    return site_form::KindFile(k);
}

TEST(CSyasenCheckCalcKind, DefaultsAndTheirTexts)
{
    const CSyasenCheckCalcKind k;
    EXPECT_EQ(k.calcType, 0);
    EXPECT_EQ(k.begCpntType, 0);
    EXPECT_EQ(k.endLineType, 0);
    EXPECT_EQ(k.begLineOffset, 0.0);
    EXPECT_TRUE(k.arcCpntFlag);
    EXPECT_TRUE(k.auxFlag);
    EXPECT_EQ(k.GetBaseBlockInfo(), "[境界線ー境界線]");
    EXPECT_EQ(k.GetCpntInfo(), "[適合ー適合]");
    EXPECT_EQ(k.GetCalcTypeInfo(), "基本");
}

TEST(CSyasenCheckCalcKind, DisplayTexts)
{
    struct Case {
        int calcType, begLine, begCut, endLine, endCut;
        const char* text;
    };
    // With calcType 1 only the cut types are named: 1, 2 and 3 have texts, while 0 and 7 leave
    // their side empty. With calcType 0 each side is the line type's name, then a plus and the
    // cut's name if there is one. Line type 2 has no name, yet its plus stays, as in "+延長ｶｯﾄ".
    // Other calculation types give no text at all, not even the brackets.
    const Case cases[] = {
        {1, 0, 0, 0, 0, "[ー]"},
        {1, 3, 1, 0, 3, "[1/2ｶｯﾄー延長ｶｯﾄ]"},
        {1, 0, 2, 0, 7, "[垂直ｶｯﾄー]"},
        {0, 0, 1, 1, 0, "[境界線+1/2ｶｯﾄー延長]"},
        {0, 3, 2, 2, 3, "[任意+垂直ｶｯﾄー+延長ｶｯﾄ]"},
        {0, 4, 0, 9, -1, "[ー]"},
        {2, 0, 1, 1, 0, ""},
        {-1, 0, 1, 1, 0, ""},
    };
    for (const Case& c : cases) {
        CSyasenCheckCalcKind k;
        k.calcType = c.calcType;
        k.begLineType = c.begLine;
        k.begCutType = c.begCut;
        k.endLineType = c.endLine;
        k.endCutType = c.endCut;
        EXPECT_EQ(k.GetBaseBlockInfo(), c.text) << c.calcType << " " << c.begLine << " " << c.begCut;
    }

    CSyasenCheckCalcKind k;
    k.calcType = 1;
    EXPECT_EQ(k.GetCalcTypeInfo(), "放射");
    k.calcType = 5;
    EXPECT_EQ(k.GetCalcTypeInfo(), "");
    // Together with the default pair 0 and 0 checked above, these pairs cover the names of types 0
    // to 4. Type 5 has no name and leaves its side empty inside the brackets.
    const std::pair<int, int> kinds[] = {{1, 2}, {3, 4}, {5, 3}};
    const char* const texts[] = {"[境界線ー任意]", "[円弧ー半円弧]", "[ー円弧]"};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        k.begCpntType = kinds[i].first;
        k.endCpntType = kinds[i].second;
        EXPECT_EQ(k.GetCpntInfo(), texts[i]);
    }
}

TEST(CSyasenCheckCalcKind, TheArcFlagCountsOnlyForArcCheckPoints)
{
    struct Case {
        int beg, end;
        bool equal;
    };
    // Type 3 or 4 at either end is enough to make the flag count, as {0, 3} and {4, 1} show. For
    // types 0 to 2 at both ends, records that differ in the flag alone are equal.
    for (const Case& c : {Case{0, 0, true}, Case{2, 2, true}, Case{1, 2, true}, Case{3, 0, false},
                          Case{0, 3, false}, Case{4, 1, false}, Case{2, 4, false}}) {
        CSyasenCheckCalcKind a;
        a.begCpntType = c.beg;
        a.endCpntType = c.end;
        CSyasenCheckCalcKind b = a;
        b.arcCpntFlag = false;
        EXPECT_EQ(a == b, c.equal) << c.beg << " " << c.end;
        EXPECT_EQ(a != b, !c.equal);
    }

    using Change = void (*)(CSyasenCheckCalcKind&);
    // Each change gives one field a value that differs from Sample(), so a field left out of ==
    // fails at its own index. The last one guards the form of the comparison: a test such as
    // "difference greater than a tolerance" is false for NaN and would call the records equal.
    const Change changes[] = {
        [](CSyasenCheckCalcKind& k) { k.calcType = 0; },      [](CSyasenCheckCalcKind& k) { k.begCpntType = 4; },
        [](CSyasenCheckCalcKind& k) { k.endCpntType = 1; },   [](CSyasenCheckCalcKind& k) { k.begCpntOffset = 1.25; },
        [](CSyasenCheckCalcKind& k) { k.endCpntOffset = 0; }, [](CSyasenCheckCalcKind& k) { k.begCutType = 2; },
        [](CSyasenCheckCalcKind& k) { k.endCutType = 0; },    [](CSyasenCheckCalcKind& k) { k.begLineType = 0; },
        [](CSyasenCheckCalcKind& k) { k.endLineType = 1; },   [](CSyasenCheckCalcKind& k) { k.begLineOffset = 1; },
        [](CSyasenCheckCalcKind& k) { k.endLineOffset = 1; }, [](CSyasenCheckCalcKind& k) { k.auxFlag = true; },
        [](CSyasenCheckCalcKind& k) { k.endLineOffset = std::numeric_limits<double>::quiet_NaN(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        CSyasenCheckCalcKind changed = Sample();
        changes[i](changed);
        EXPECT_FALSE(changed == Sample()) << "change " << i;
    }
}

TEST(CSyasenCheckCalcKind, ArchiveRecord)
{
    for (int version : {36, 2, 1}) {
        // The starting record has both flags true and Sample() has them false, so all three
        // versions have to carry the flags for the result to match.
        ExpectArchiveForm(version, site_form::Kind(Sample(), version), CSyasenCheckCalcKind(), Sample());
    }
    ExpectArchiveRefused(36, site_form::Kind(Sample(), 36), CSyasenCheckCalcKind());
}

class CSyasenCheckCalcKindFile : public testing::Test {
protected:
    KivTempFolder folder;
};

TEST_F(CSyasenCheckCalcKindFile, CurrentOlderAndUntaggedRecords)
{
    const CSyasenCheckCalcKind k = Sample();
    // Seven ints and four doubles make 28 + 32 = 60 bytes of fields; the tag adds 4 and the two
    // flags 2.
    EXPECT_EQ(FileRecord(k).size(), 66u);
    ExpectFileForm(folder, FileRecord(k), CSyasenCheckCalcKind(), k);

    // Tag 1000 ends after arcCpntFlag: auxFlag keeps its value.
    CSyasenCheckCalcKind fromTag1000 = k;
    // The record read into is a new one, so the value kept is its default, true.
    fromTag1000.auxFlag = true;
    ExpectFileRead(folder, FixtureBytes().I32(1000).Append(KindFileFields(k).Bytes()).U8(0).Bytes(),
                   CSyasenCheckCalcKind(), fromTag1000);

    // A record whose first int is 999 or less has no tag: that int is the calculation type, and both flags
    // keep their values.
    for (int calcType : {1, 0, -1, 999}) {
        CSyasenCheckCalcKind untagged = k;
        untagged.calcType = calcType;
        CSyasenCheckCalcKind before;
        // These flags are the reverse of a new record's arcCpntFlag and of Sample()'s auxFlag. A
        // reader that resets the first to its default, or takes the second from somewhere in the
        // file, is caught.
        before.arcCpntFlag = false;
        before.auxFlag = true;
        CSyasenCheckCalcKind expected = untagged;
        expected.arcCpntFlag = false;
        expected.auxFlag = true;
        ExpectFileRead(folder, KindFileFields(untagged).Bytes(), before, expected);
    }
}

TEST_F(CSyasenCheckCalcKindFile, RefusedRecordsLeaveTheRecord)
{
    // The first entry is complete except that its tag is one above the current 1001. The second
    // starts with an int below 1000, so it counts as untagged, and it ends before the fields that
    // must follow.
    const std::vector<Bytes> damaged = {
        FixtureBytes().I32(1002).Append(KindFileFields(Sample()).Bytes()).U8(0).U8(0).Bytes(),
        FixtureBytes().I32(-7).Bytes(),
    };
    ExpectFileRefused(folder, FileRecord(Sample()), CSyasenCheckCalcKind(), damaged);
    ExpectFileRefused(folder, KindFileFields(Sample()).Bytes(), CSyasenCheckCalcKind());
}

} // namespace
