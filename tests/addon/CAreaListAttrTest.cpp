/*
 * Checks the defaults and the stored layouts of the area list's attributes. One sample record is
 * compared with hand-built bytes in its full layout and in two shorter, older ones. ListBytes
 * drops the trailing groups of fields that those layouts lack, and the expected record then takes
 * those fields from the default record used as the starting point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAreaListAttr.h"
#include "FixtureBytes.h"
#include "PlatformFixture.h"
#include "StoredRecordChecks.h"

namespace {

using stored_record::Bytes;
using stored_record::ExpectBothForms;
using stored_record::ExpectRefused;

const std::string kMincho = "\x82\x6c\x82\x72\x96\xbe\x92\xa9"; // ＭＳ明朝 in code page 932

class CAreaListAttrTest : public PlatformFixture {};

CAreaListAttr SampleList()
{
    CAreaListAttr a;
    a.colW1 = 4;
    a.colW2 = 40;
    a.colW3 = 10;
    a.rowH = 3;
    a.matrixPen = 5;
    a.textPen = 6;
    a.textPenMinus = 7;
    a.titleShow = false;
    a.headShow = false;
    a.totalShow = false;
    a.textSize = 3.5;
    a.textFont = GS::UniString(u"ＭＳ明朝");
    a.indent = 2;
    a.gapRows = 10;
    a.rowsPerObject = 50;
    a.markShow = false;
    return a;
}

// The two groups were added at the end in this order, so rows without indent is not a combination
// the tests use.
Bytes ListBytes(bool indent, bool rows)
{
    FixtureBytes b;
    b.I32(4).I32(40).I32(10).I32(3).I16(5).I16(6).I16(7).U8(0).U8(0).U8(0).F64(3.5).Str(kMincho);
    if (indent) {
        b.I32(2).I32(10);
    }
    if (rows) {
        b.I32(50).U8(0);
    }
    return b.Bytes();
}

TEST_F(CAreaListAttrTest, ListDefaults)
{
    const CAreaListAttr a;
    EXPECT_EQ(a.colW1, 3);
    EXPECT_EQ(a.colW2, 45);
    EXPECT_EQ(a.colW3, 12);
    EXPECT_EQ(a.rowH, 2);
    EXPECT_EQ(a.matrixPen, 4);
    EXPECT_EQ(a.textPenMinus, 20);
    EXPECT_EQ(a.textSize, 5.0);
    EXPECT_EQ(a.textFont, GS::UniString(u"ＭＳ ゴシック 日本語"));
    EXPECT_EQ(a.rowsPerObject, 100);
    EXPECT_TRUE(a.titleShow && a.headShow && a.totalShow && a.markShow);
}

TEST_F(CAreaListAttrTest, ListInEveryForm)
{
    const CAreaListAttr sample = SampleList();
    ExpectBothForms(Root(), 1047, 24, ListBytes(true, true), CAreaListAttr(), sample);
    ExpectBothForms(Root(), 1042, 21, ListBytes(true, true), CAreaListAttr(), sample);
    // Before rows per object and marks shown, they keep their values.
    CAreaListAttr noRows = sample;
    // The values 100 and true are the defaults of the starting record, in contrast to the sample's
    // 50 and false.
    noRows.rowsPerObject = 100;
    noRows.markShow = true;
    ExpectBothForms(Root(), 1022, 12, ListBytes(true, false), CAreaListAttr(), noRows);
    // Builds on noRows because the oldest layout lacks both groups; indent and gapRows fall back
    // to the default 1.
    CAreaListAttr noIndent = noRows;
    noIndent.indent = 1;
    noIndent.gapRows = 1;
    ExpectBothForms(Root(), 1017, 9, ListBytes(false, false), CAreaListAttr(), noIndent);
    ExpectRefused(Root(), 1047, 24, ListBytes(true, true), CAreaListAttr());
}

} // namespace
