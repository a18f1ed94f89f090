/*
 * Checks the stored bytes and the list lookup of an attribute record identified by a pair of mark
 * and style. A sample record and its hand-built bytes hold the same values twice, and the
 * stored-record helpers load those bytes under several pairs of archive and file version and
 * compare the result with the sample. A change to the field order therefore has to be made in the
 * byte builder, and a new field in the sample as well. The list tests put a count before the
 * records and also feed in damaged counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAttributeCommonParam.h"
#include "FixtureBytes.h"
#include "PlatformFixture.h"
#include "StoredRecordChecks.h"

namespace {

using stored_record::Bytes;
using stored_record::ExpectBothForms;
using stored_record::ExpectRefused;

const std::string kMincho = "\x82\x6c\x82\x72\x96\xbe\x92\xa9"; // ＭＳ明朝 in code page 932

class CAttributeCommonParamTest : public PlatformFixture {};

// The values differ from those of a default record, for example fill 66 against 65 and sizeShow
// false against true, so a field the reading skips shows up as a mismatch.
CAttributeCommonParam Sample()
{
    CAttributeCommonParam r;
    r.mark = CItemType1Table::MARK_SQUARE;
    r.style = CItemType2Table::STYLE_ROMAN;
    r.symbolPen = 3;
    r.symbolFont = GS::UniString(u"ＭＳ明朝");
    r.symbolSize = 0.75;
    r.sizeShow = false;
    r.dimSize = 0.3;
    r.fill = 66;
    r.contPen = 4;
    r.fillPen = 5;
    r.fillBackPen = 6;
    return r;
}

// Appends the fields in stored order to the caller's builder and returns that same builder, so
// further bytes can be chained on, as the 1013 case does with its extra flag.
FixtureBytes& SampleBytes(FixtureBytes& b)
{
    return b.I32(2).I32(3).I16(3).Str(kMincho).F64(0.75).U8(0).F64(0.3).I16(66).I16(4).I16(5).I16(6);
}

Bytes SampleRecord()
{
    FixtureBytes b;
    return SampleBytes(b).Bytes();
}

TEST_F(CAttributeCommonParamTest, DefaultRecord)
{
    const CAttributeCommonParam r;
    EXPECT_EQ(r.mark, CItemType1Table::MARK_CIRCLE);
    EXPECT_EQ(r.style, CItemType2Table::STYLE_NUMBER);
    EXPECT_EQ(r.symbolFont, GS::UniString(u"ＭＳ ゴシック 日本語"));
    EXPECT_EQ(r.symbolSize, 0.5);
    EXPECT_TRUE(r.sizeShow);
    EXPECT_EQ(r.fill, 65);
    EXPECT_EQ(r.fillPen, 19);
    EXPECT_EQ(r.fillBackPen, 0);
    EXPECT_TRUE(CAttributeCommonParamArray().empty());
}

TEST_F(CAttributeCommonParamTest, SearchAppendsADefaultRecordForANewPairOnly)
{
    CAttributeCommonParamArray list;
    CAttributeCommonParam* first = list.Search(CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_UPPER);
    ASSERT_EQ(list.size(), 1u);
    // The pointer leads into the list itself, which is why the fill of 12 set through it is found
    // again at list[0].
    ASSERT_EQ(first, &list[0]);
    EXPECT_EQ(first->mark, CItemType1Table::MARK_SQUARE);
    EXPECT_EQ(first->style, CItemType2Table::STYLE_UPPER);
    EXPECT_EQ(first->symbolSize, 0.5);
    EXPECT_EQ(first->fill, 65);
    EXPECT_EQ(first->fillPen, 19);
    first->fill = 12;

    EXPECT_EQ(list.Search(CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_UPPER), &list[0]);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].fill, 12);

    // Same mark, other style: a second record, appended at the end.
    list.Search(CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].style, CItemType2Table::STYLE_NUMBER);
}

TEST_F(CAttributeCommonParamTest, RecordInEveryForm)
{
    ExpectBothForms(Root(), 1047, 24, SampleRecord(), CAttributeCommonParam(), Sample());
    ExpectBothForms(Root(), 1042, 21, SampleRecord(), CAttributeCommonParam(), Sample());
    // Exactly archive 1013 and file version 8 carry one more bool, dropped.
    FixtureBytes extra;
    SampleBytes(extra).U8(0);
    ExpectBothForms(Root(), 1013, 8, extra.Bytes(), CAttributeCommonParam(), Sample());
    ExpectBothForms(Root(), 1012, 7, SampleRecord(), CAttributeCommonParam(), Sample());
    ExpectRefused(Root(), 1047, 24, SampleRecord(), CAttributeCommonParam());
}

TEST_F(CAttributeCommonParamTest, ListInEveryFormAndDamagedLists)
{
    CAttributeCommonParamArray list;
    list.push_back(Sample());
    list.push_back(CAttributeCommonParam());
    FixtureBytes b;
    // The count comes first, then the records back to back.
    b.I32(2);
    SampleBytes(b);
    // The second record spells out the defaults, so it also pins their stored numbers: circle is
    // 1, fill 65, fill pen 19.
    b.I32(1).I32(1).I16(1).Str("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e\x20\x93\xfa\x96\x7b\x8c\xea");
    b.F64(0.5).U8(1).F64(0.5).I16(65).I16(1).I16(19).I16(0);

    // Reading resizes the list: surplus records are dropped.
    CAttributeCommonParamArray longer = list;
    longer.push_back(Sample());
    ExpectBothForms(Root(), 1047, 24, b.Bytes(), longer, list);
    ExpectBothForms(Root(), 1047, 24, FixtureBytes().I32(0).Bytes(), list, CAttributeCommonParamArray());

    CAttributeCommonParamArray other;
    other.push_back(CAttributeCommonParam());
    // A count of -1, and one of 2147483632 followed by a single record, must be refused although
    // the list is sized from this number.
    ExpectRefused(Root(), 1047, 24, b.Bytes(), other,
                  {FixtureBytes().I32(-1).Bytes(), FixtureBytes().I32(0x7ffffff0).Append(SampleRecord()).Bytes()});
}

} // namespace
