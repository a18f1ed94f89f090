/*
 * Checks the condition of a site edge and the check flags stored beside it, in archives of several
 * versions and in a plain file. Up to version 19 the flag record also carries three fields of the
 * edge's condition, which is why its Serialize takes the edge as well. From version 20 the
 * condition record stores the corner mode itself and the flag record shrinks to its own three
 * bytes. Reads that fail must leave their targets as they were.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "CKivSiteTable.h"
#include "CLineCondExCondition.h"
#include "CSyasenCheckCalcFlag.h"
#include "FixtureBytes.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"
#include "SiteRecordForms.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace kiv_record;

// Nearly each value set here differs from its default, so a field lost in writing or reading shows
// up as a difference; optionFlag2 stays false to contrast with optionFlag1.
CLineCondExCondition Sample()
{
    CLineCondExCondition c;
    c.calcKind.calcType = 1;
    c.calcKind.endCutType = 2;
    c.optionNo = 4;
    c.optionFlag1 = true;
    c.optionFlag2 = false;
    c.setbackMode = 2;
    c.setbackSource = 0;
    c.setbackDistance1 = 1.25;
    c.setbackDistance2 = 2.5;
    c.optionValue = 0;
    c.optionFlag3 = true;
    c.cornerMode = 2;
    return c;
}

TEST(CLineCondExCondition, DefaultsAndEquality)
{
    const CLineCondExCondition c;
    EXPECT_EQ(c.optionNo, -1);
    EXPECT_FALSE(c.optionFlag1);
    EXPECT_FALSE(c.optionFlag2);
    EXPECT_EQ(c.setbackMode, 1);
    EXPECT_EQ(c.setbackSource, 1);
    EXPECT_EQ(c.setbackDistance1, 0.0);
    EXPECT_EQ(c.optionValue, 1);
    EXPECT_FALSE(c.optionFlag3);
    EXPECT_EQ(c.cornerMode, 0);
    EXPECT_TRUE(c == CLineCondExCondition());

    using Change = void (*)(CLineCondExCondition&);
    // Each entry alters one field of the sample, so a field left out of the comparison is named by
    // its index. The step from 1.25 to 1.2500001 rules out a coarse tolerance, and NaN compares
    // unequal to any number.
    const Change changes[] = {
        [](CLineCondExCondition& x) { x.calcKind.begLineOffset = 1; },
        [](CLineCondExCondition& x) { x.optionNo = 0; },
        [](CLineCondExCondition& x) { x.optionFlag1 = false; },
        [](CLineCondExCondition& x) { x.optionFlag2 = true; },
        [](CLineCondExCondition& x) { x.setbackMode = 1; },
        [](CLineCondExCondition& x) { x.setbackSource = 1; },
        [](CLineCondExCondition& x) { x.setbackDistance1 = 1.2500001; },
        [](CLineCondExCondition& x) { x.setbackDistance2 = std::numeric_limits<double>::quiet_NaN(); },
        [](CLineCondExCondition& x) { x.optionValue = 1; },
        [](CLineCondExCondition& x) { x.optionFlag3 = false; },
        [](CLineCondExCondition& x) { x.cornerMode = 1; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        CLineCondExCondition changed = Sample();
        changes[i](changed);
        EXPECT_TRUE(changed != Sample()) << "change " << i;
    }
}

TEST(CLineCondExCondition, ArchiveRecordByVersion)
{
    const CLineCondExCondition c = Sample();
    // Fields a version lacks keep the values read over.
    CLineCondExCondition before;
    before.cornerMode = 1;
    before.optionValue = 7;
    // The versions sit on both sides of the changes at 20 and 36. At 35 cornerMode is read as 2
    // while optionValue stays 7; at 19 cornerMode stays 1 as well.
    for (int version : {36, 35, 20, 19, 12}) {
        CLineCondExCondition expected = c;
        if (version < 20) expected.cornerMode = before.cornerMode;
        if (version < 36) expected.optionValue = before.optionValue;
        ExpectArchiveForm(version, site_form::Condition(c, version), before, expected);
    }
    // Below version 12 nothing is read or written.
    MemoryKivArchive in(11, FixtureBytes().I32(5).Bytes());
    CLineCondExCondition read = before;
    // Having nothing to read counts as success, and the four bytes on offer must stay unread.
    EXPECT_TRUE(read.Serialize(in));
    EXPECT_TRUE(read == before);
    EXPECT_EQ(in.Position(), 0u);
    EXPECT_TRUE(ArchiveBytes(11, c).empty());

    ExpectArchiveRefused(36, site_form::Condition(c, 36), CLineCondExCondition());
    ExpectArchiveRefused(20, site_form::Condition(c, 20), CLineCondExCondition());
}

TEST(CSyasenCheckCalcFlag, ArchiveCarriesTheConditionBytesUpToVersion19)
{
    CSyasenCheckCalcFlag flags;
    flags.flag1 = 1;
    flags.flag2 = 0;
    flags.flag3 = 5;
    CKivSiteTable edge;
    // 3, 0 and 2 differ from the defaults 1, 1 and 0, so bytes taken from the edge can be told
    // from default ones.
    edge.condition.setbackMode = 3;
    edge.condition.setbackSource = 0;
    edge.condition.cornerMode = 2;

    MemoryKivArchive v19(19);
    // The order is the class name, the three flags, then setbackMode, setbackSource and
    // cornerMode.
    ASSERT_TRUE(flags.Serialize(v19, &edge));
    EXPECT_EQ(v19.Bytes(), FixtureBytes().Str("CSyasenCheckCalcFlag").U8(1).U8(0).U8(5).U8(3).U8(0).U8(2).Bytes());
    MemoryKivArchive v20(20);
    ASSERT_TRUE(flags.Serialize(v20, &edge));
    EXPECT_EQ(v20.Bytes(), FixtureBytes().Str("CSyasenCheckCalcFlag").U8(1).U8(0).U8(5).Bytes());
    MemoryKivArchive v1(1);
    ASSERT_TRUE(flags.Serialize(v1, &edge));
    // Version 1 has the same six bytes but no class name in front.
    EXPECT_EQ(v1.Bytes(), FixtureBytes().U8(1).U8(0).U8(5).U8(3).U8(0).U8(2).Bytes());

    // Reading at version 19 puts the three bytes into the edge's condition.
    MemoryKivArchive in(19, v19.Bytes());
    CSyasenCheckCalcFlag read;
    CKivSiteTable target;
    ASSERT_TRUE(read.Serialize(in, &target));
    EXPECT_EQ(read, flags);
    EXPECT_EQ(target.condition.setbackMode, 3);
    EXPECT_EQ(target.condition.setbackSource, 0);
    EXPECT_EQ(target.condition.cornerMode, 2);
    EXPECT_EQ(in.GetReadRemaining(), 0);

    // Without an edge the bytes are those of a default condition, and skipped when read.
    MemoryKivArchive lone(19);
    ASSERT_TRUE(flags.Serialize(lone, nullptr));
    EXPECT_EQ(lone.Bytes(), FixtureBytes().Str("CSyasenCheckCalcFlag").U8(1).U8(0).U8(5).U8(1).U8(1).U8(0).Bytes());
    MemoryKivArchive loneIn(19, v19.Bytes());
    CSyasenCheckCalcFlag skipped;
    // The bytes 3, 0, 2 must still be consumed without an edge, or whatever follows the record
    // would be read from the wrong place.
    ASSERT_TRUE(skipped.Serialize(loneIn, nullptr));
    EXPECT_EQ(skipped, flags);
    EXPECT_EQ(loneIn.GetReadRemaining(), 0);

    // A truncated record changes neither the flags nor the edge.
    for (const Bytes& prefix : Truncations(v19.Bytes())) {
        // A cut among the last three bytes comes after the flags could already be read, so nothing
        // may be stored until the whole record has arrived.
        MemoryKivArchive cut(19, prefix);
        CSyasenCheckCalcFlag kept;
        CKivSiteTable untouched;
        EXPECT_FALSE(kept.Serialize(cut, &untouched));
        EXPECT_EQ(kept, CSyasenCheckCalcFlag());
        EXPECT_TRUE(untouched.condition == CLineCondExCondition());
    }
}

TEST(CSyasenCheckCalcFlag, FileRecordIsThreeBytes)
{
    KivTempFolder folder;
    CSyasenCheckCalcFlag flags;
    flags.flag1 = 9;
    flags.flag2 = 8;
    flags.flag3 = 7;
    const Bytes bytes = FixtureBytes().U8(9).U8(8).U8(7).Bytes();
    // Adapts LoadData to the signature the file helpers call, with the count of remaining bytes
    // passed on.
    const auto load = [](CSyasenCheckCalcFlag& f, CKivFileIO& file, int* left) { return f.LoadData(file, left, 0); };
    {
        // The inner block ends the life of the file object before flags.bin is read back.
        CKivFileIO file;
        ASSERT_TRUE(file.Create(folder.File("flags.bin").c_str()));
        ASSERT_TRUE(flags.SaveData(file, 0));
    }
    EXPECT_EQ(folder.ReadFile("flags.bin"), bytes);
    ExpectFileRead(folder, bytes, CSyasenCheckCalcFlag(), flags, load);
    ExpectFileRefused(folder, bytes, CSyasenCheckCalcFlag(), load);
}

} // namespace
