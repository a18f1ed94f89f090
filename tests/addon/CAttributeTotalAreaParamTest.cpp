/*
 * Checks the defaults of the total-area settings and how they are read from three stored layouts.
 * One sample object holds the expected values, and the expectation for each older layout is
 * derived from it by changing what that layout stores differently or lacks. The bytes are loaded
 * into a default object, so the defaults tested first also decide what the oldest layout yields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAttributeTotalAreaParam.h"
#include "FixtureBytes.h"
#include "PlatformFixture.h"
#include "StoredRecordChecks.h"

namespace {

using stored_record::Bytes;
using stored_record::ExpectBothForms;
using stored_record::ExpectRefused;

const std::string kMincho = "\x82\x6c\x82\x72\x96\xbe\x92\xa9"; // ＭＳ明朝 in code page 932

class CAttributeTotalAreaParamTest : public PlatformFixture {};

// The three pens 4, 5 and 6 and the four counts 16, 3, 7 and 8 are all different, so two fields
// read in the wrong order cannot cancel out.
CAttributeTotalAreaParam SampleTotal()
{
    CAttributeTotalAreaParam t;
    t.colWidth = 16;
    t.rowHeight = 3;
    t.textPen = 4;
    t.secondPen = 5;
    t.textSize = 2.5;
    t.linePen = 6;
    t.font = GS::UniString(u"ＭＳ明朝");
    t.tableGap = 7;
    t.gapRows = 8;
    return t;
}

TEST_F(CAttributeTotalAreaParamTest, TotalAreaDefaults)
{
    const CAttributeTotalAreaParam t;
    EXPECT_EQ(t.colWidth, 15);
    EXPECT_EQ(t.rowHeight, 2);
    EXPECT_EQ(t.textSize, 5.0);
    EXPECT_EQ(t.font, GS::UniString(u"ＭＳ ゴシック 日本語"));
    EXPECT_EQ(t.tableGap, 2);
    EXPECT_EQ(t.gapRows, 1);
}

// Stored order: text pen, second pen, line pen, text size, font, column width, row height, table gap, gap rows.
TEST_F(CAttributeTotalAreaParamTest, TotalAreaInEveryForm)
{
    const CAttributeTotalAreaParam sample = SampleTotal();
    const Bytes current =
        FixtureBytes().I16(4).I16(5).I16(6).F64(2.5).Str(kMincho).I32(16).I32(3).I32(7).I32(8).Bytes();
    ExpectBothForms(Root(), 1047, 24, current, CAttributeTotalAreaParam(), sample);

    // The text size as a short: 5 becomes 5.0.
    CAttributeTotalAreaParam whole = sample;
    // The sample's 2.5 cannot be held by a short, so the older layouts are tested with a whole
    // number.
    whole.textSize = 5.0;
    const Bytes shortSize =
        FixtureBytes().I16(4).I16(5).I16(6).I16(5).Str(kMincho).I32(16).I32(3).I32(7).I32(8).Bytes();
    ExpectBothForms(Root(), 1046, 23, shortSize, CAttributeTotalAreaParam(), whole);
    ExpectBothForms(Root(), 1042, 21, shortSize, CAttributeTotalAreaParam(), whole);

    // Before table gap and gap rows, they keep their values.
    CAttributeTotalAreaParam noGaps = whole;
    // 2 and 1 are the defaults of the object being loaded. The old bytes end after the row height,
    // so the sample's 7 and 8 cannot appear.
    noGaps.tableGap = 2;
    noGaps.gapRows = 1;
    const Bytes old = FixtureBytes().I16(4).I16(5).I16(6).I16(5).Str(kMincho).I32(16).I32(3).Bytes();
    ExpectBothForms(Root(), 1017, 9, old, CAttributeTotalAreaParam(), noGaps);
    ExpectRefused(Root(), 1047, 24, current, CAttributeTotalAreaParam());
}

} // namespace
