/*
 * Checks the defaults, the comparison and the stored layout of the attribute records of six area
 * figures. The layout tests fill a record with known values, spell out its bytes by hand through
 * FixtureBytes, and give both to ExpectBothForms with the numbers that select the layout. That
 * call also takes a starting record, because a field absent from an older layout must keep the
 * value it had before reading. ExpectRefused then uses the same bytes as the base for records that
 * must not be accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAreaFigureAttr.h"
#include "FixtureBytes.h"
#include "PlatformFixture.h"
#include "StoredRecordChecks.h"

namespace {

using stored_record::Bytes;
using stored_record::ExpectBothForms;
using stored_record::ExpectRefused;

const std::string kCross = "\x81\x7e";             // × in code page 932
// The literal is split before the 3 because a hex escape takes in as many hex digits as follow;
// joined, it would read as one escape, df3, too large for a char.
const std::string kType3 = "\xc0\xb2\xcc\xdf" "3"; // ﾀｲﾌﾟ3, half-width katakana

class CAreaFigureAttrTest : public PlatformFixture {};

TEST_F(CAreaFigureAttrTest, DefaultsOfTheFigureRecords)
{
    const CAreaTriangleAttr triangle;
    EXPECT_EQ(triangle.inForm, GS::UniString(u"なし"));
    EXPECT_EQ(triangle.perlineForm, GS::UniString(u"ﾀｲﾌﾟ2"));
    EXPECT_EQ(triangle.perlinePen, 20);
    EXPECT_EQ(triangle.perlineSize, 0.2);
    EXPECT_FALSE(triangle.baseSwitch);

    const CAreaRectAttr rect;
    EXPECT_EQ(rect.inForm, GS::UniString(u"×"));
    EXPECT_FALSE(rect.sizeFT);
    // By default only the bottom and right sides of the rectangle show their size.
    EXPECT_TRUE(rect.sizeFB);
    EXPECT_FALSE(rect.sizeFL);
    EXPECT_TRUE(rect.sizeFR);

    const CAreaArcAttr arc;
    EXPECT_TRUE(arc.fanDisp && arc.perlineDisp && arc.angleDisp);
    EXPECT_EQ(arc.fanLine, 4);

    const CAreaTrapezoidAttr trapezoid;
    EXPECT_EQ(trapezoid.inForm, GS::UniString(u"×"));
    EXPECT_EQ(trapezoid.perlineType, 1);

    EXPECT_EQ(CAreaCircleAttr().fanLine, 4);
    EXPECT_EQ(CAreaEllipseAttr().fanPen, 1);
}

TEST_F(CAreaFigureAttrTest, RecordsDifferingInOneDoubleByAnyAmountAreUnequal)
{
    CAreaArcAttr a;
    CAreaArcAttr b;
    EXPECT_TRUE(a == b);
    // Equality has no tolerance: even a difference far below any drawable length makes the records
    // unequal.
    b.sizePY = 1e-300;
    EXPECT_FALSE(a == b);
    CAreaEllipseAttr e;
    CAreaEllipseAttr f;
    // A comparison of raw bytes would fail here, since -0.0 and 0.0 differ in their sign bit.
    f.sizeRyY = -0.0; // equal as doubles compare
    EXPECT_TRUE(e == f);
    // The smallest positive double, so the least possible step away from zero still counts.
    f.symbolX = 5e-324;
    EXPECT_FALSE(e == f);
}

// ---- triangle ----

CAreaTriangleAttr SampleTriangle()
{
    // The six offsets and the pen numbers differ from each other, so two fields swapped in reading
    // or writing show up as a mismatch.
    CAreaTriangleAttr t;
    t.inForm = GS::UniString(u"×");
    t.inPen = 2;
    t.inLine = 3;
    t.perlineForm = GS::UniString(u"ﾀｲﾌﾟ3");
    t.perlinePen = 21;
    t.perlineLine = 2;
    t.perlineSize = 0.25;
    t.symbolX = 0.1;
    t.symbolY = -0.1;
    t.sizeBX = 1;
    t.sizeBY = 2;
    t.sizePX = 3;
    t.sizePY = 4;
    t.baseSwitch = true;
    return t;
}

// The base switch is the last byte of the record, so leaving it out gives the older layout without
// moving any other field.
Bytes TriangleBytes(bool withBase)
{
    FixtureBytes b;
    b.Str(kCross).I16(2).I16(3).Str(kType3).I16(21).I16(2).F64(0.25);
    b.F64(0.1).F64(-0.1).F64(1).F64(2).F64(3).F64(4);
    if (withBase) {
        b.U8(1);
    }
    return b.Bytes();
}

TEST_F(CAreaFigureAttrTest, TriangleInEveryForm)
{
    const CAreaTriangleAttr sample = SampleTriangle();
    ExpectBothForms(Root(), 1047, 24, TriangleBytes(true), CAreaTriangleAttr(), sample);
    // Texts as narrow strings in code page 932 (the same bytes for these texts).
    ExpectBothForms(Root(), 1042, 21, TriangleBytes(true), CAreaTriangleAttr(), sample);
    // No base switch: it keeps the value it had.
    CAreaTriangleAttr kept = sample;
    // The expected false comes from the starting record, not from the bytes; the sample itself has
    // true.
    kept.baseSwitch = false;
    ExpectBothForms(Root(), 1013, 8, TriangleBytes(false), CAreaTriangleAttr(), kept);
    // Besides the damaged forms made from the valid bytes, one record has a 16-bit -3 in front, so
    // the reader meets a negative number where the form text begins.
    ExpectRefused(Root(), 1047, 24, TriangleBytes(true), CAreaTriangleAttr(),
                  {FixtureBytes().I16(-3).Append(TriangleBytes(true)).Bytes()});
}

TEST_F(CAreaFigureAttrTest, AFormTextThatIsNotValidInItsCodeIsKept)
{
    // The form text as bytes that code page 932 cannot decode: read and written back unchanged, in both forms, as
    // a text of the newer forms and as the narrow text of the older ones.
    CAreaTriangleAttr sample = SampleTriangle();
    // An undecodable byte b stands in the text as the lone surrogate 0xDC00 + b: 0x81 becomes DC81
    // and 0xFF becomes DCFF. This keeps the original byte recoverable when the text is written
    // again.
    sample.inForm = GS::UniString(u"\xDC81 \xDCFF");
    Bytes bytes = TriangleBytes(true);
    const Bytes cross = FixtureBytes().Str(kCross).Bytes();
    // 0x81 opens a two-byte character but a space cannot complete it, and 0xFF is no character in
    // this code page.
    const Bytes odd = FixtureBytes().Str("\x81 \xff").Bytes();
    // The whole encoded text is replaced, including whatever Str stores with it, because the new
    // text has three bytes where the cross has two.
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(cross.size()));
    bytes.insert(bytes.begin(), odd.begin(), odd.end());
    ExpectBothForms(Root(), 1047, 24, bytes, CAreaTriangleAttr(), sample);
    ExpectBothForms(Root(), 1042, 21, bytes, CAreaTriangleAttr(), sample);
}

// ---- rectangle ----

CAreaRectAttr SampleRect()
{
    CAreaRectAttr r;
    r.inForm = GS::UniString(u"なし");
    r.inPen = 5;
    r.inLine = 6;
    // The four side flags are the exact opposite of the defaults, so a flag that is not read is
    // noticed.
    r.sizeFT = true;
    r.sizeFB = false;
    r.sizeFL = true;
    r.sizeFR = false;
    r.sizeTX = 1;
    r.sizeTY = 2;
    r.sizeBX = 3;
    r.sizeBY = 4;
    r.sizeLX = 5;
    r.sizeLY = 6;
    r.sizeRX = 7;
    r.sizeRY = 8;
    r.symbolX = 9;
    r.symbolY = 10;
    return r;
}

// The two symbol offsets close the record, so the older layout is the same bytes cut short.
Bytes RectBytes(bool withSymbol)
{
    FixtureBytes b;
    // The flags are stored top, bottom, left, right, one byte each, followed by the offset pairs
    // in the same order of sides.
    b.Str("\x82\xc8\x82\xb5").I16(5).I16(6).U8(1).U8(0).U8(1).U8(0);
    b.F64(1).F64(2).F64(3).F64(4).F64(5).F64(6).F64(7).F64(8);
    if (withSymbol) {
        b.F64(9).F64(10);
    }
    return b.Bytes();
}

TEST_F(CAreaFigureAttrTest, RectangleInEveryForm)
{
    const CAreaRectAttr sample = SampleRect();
    ExpectBothForms(Root(), 1047, 24, RectBytes(true), CAreaRectAttr(), sample);
    ExpectBothForms(Root(), 1042, 21, RectBytes(true), CAreaRectAttr(), sample);
    // No symbol offsets: the record keeps its previous ones.
    CAreaRectAttr before;
    // These differ from the sample's 9 and 10, so the test can tell kept offsets from offsets that
    // were read.
    before.symbolX = -1;
    before.symbolY = -2;
    CAreaRectAttr kept = sample;
    kept.symbolX = -1;
    kept.symbolY = -2;
    ExpectBothForms(Root(), 1008, 5, RectBytes(false), before, kept);
    ExpectRefused(Root(), 1047, 24, RectBytes(true), CAreaRectAttr());
}

// ---- arc, trapezoid, circle, ellipse ----

TEST_F(CAreaFigureAttrTest, ArcInEveryForm)
{
    CAreaArcAttr a;
    a.fanDisp = false;
    a.fanPen = 2;
    a.fanLine = 3;
    a.perlineDisp = false;
    a.perlinePen = 4;
    a.perlineLine = 5;
    a.angleDisp = false;
    a.anglePen = 6;
    a.angleLine = 7;
    double value = 0.5;
    // The fields are listed in stored order, not in order of declaration or use; the byte loop
    // below relies on it. They receive 0.5, 1.5 and so on up to 9.5.
    for (double* field : {&a.symbolX, &a.symbolY, &a.sizeBX, &a.sizeBY, &a.sizeRX, &a.sizeRY, &a.sizeAX, &a.sizeAY,
                          &a.sizePX, &a.sizePY}) {
        *field = value;
        value += 1;
    }
    FixtureBytes b;
    b.U8(0).I16(2).I16(3).U8(0).I16(4).I16(5).U8(0).I16(6).I16(7);
    // Yields the same ten values; halves are exact in binary, so the sums carry no rounding error.
    for (double v = 0.5; v < 10; v += 1) {
        b.F64(v);
    }
    ExpectBothForms(Root(), 1047, 24, b.Bytes(), CAreaArcAttr(), a);
    // The arc has no field tied to a version: the oldest layout tested uses the same bytes as the
    // newest.
    ExpectBothForms(Root(), 1003, 3, b.Bytes(), CAreaArcAttr(), a);
    ExpectRefused(Root(), 1047, 24, b.Bytes(), CAreaArcAttr());
}

TEST_F(CAreaFigureAttrTest, TrapezoidInEveryForm)
{
    CAreaTrapezoidAttr t;
    t.inForm = GS::UniString(u"なし");
    t.inPen = 2;
    t.inLine = 3;
    t.perlineForm = GS::UniString(u"ﾀｲﾌﾟ3");
    t.perlinePen = 4;
    t.perlineLine = 5;
    t.perlineType = 6;
    t.perlineSize = 0.75;
    t.symbolX = 1;
    t.symbolY = 2;
    t.sizeTX = 3;
    t.sizeTY = 4;
    t.sizeBX = 5;
    t.sizeBY = 6;
    t.sizePX = 7;
    t.sizePY = 8;
    FixtureBytes b;
    // Unlike the triangle, the trapezoid stores a third 16-bit number, perlineType, between the
    // line number and the size.
    b.Str("\x82\xc8\x82\xb5").I16(2).I16(3).Str(kType3).I16(4).I16(5).I16(6).F64(0.75);
    b.F64(1).F64(2).F64(3).F64(4).F64(5).F64(6).F64(7).F64(8);
    ExpectBothForms(Root(), 1047, 24, b.Bytes(), CAreaTrapezoidAttr(), t);
    ExpectBothForms(Root(), 1042, 21, b.Bytes(), CAreaTrapezoidAttr(), t);
    ExpectRefused(Root(), 1047, 24, b.Bytes(), CAreaTrapezoidAttr());
}

TEST_F(CAreaFigureAttrTest, CircleAndEllipseInEveryForm)
{
    CAreaCircleAttr c;
    c.fanDisp = false;
    c.fanPen = 2;
    c.fanLine = 3;
    c.symbolX = 1;
    c.symbolY = 2;
    c.sizeRX = 3;
    c.sizeRY = 4;
    // The circle takes 37 bytes: one flag, two 16-bit numbers and four doubles.
    const Bytes circle = FixtureBytes().U8(0).I16(2).I16(3).F64(1).F64(2).F64(3).F64(4).Bytes();
    ExpectBothForms(Root(), 1047, 24, circle, CAreaCircleAttr(), c);
    ExpectRefused(Root(), 1047, 24, circle, CAreaCircleAttr());

    CAreaEllipseAttr e;
    e.fanDisp = false;
    e.fanPen = 5;
    e.fanLine = 6;
    e.symbolX = 1;
    e.symbolY = 2;
    e.sizeRxX = 3;
    e.sizeRxY = 4;
    e.sizeRyX = 5;
    e.sizeRyY = 6;
    // The ellipse has the circle's layout with a second pair of radius offsets at the end, 53
    // bytes in all.
    const Bytes ellipse = FixtureBytes().U8(0).I16(5).I16(6).F64(1).F64(2).F64(3).F64(4).F64(5).F64(6).Bytes();
    ExpectBothForms(Root(), 1047, 24, ellipse, CAreaEllipseAttr(), e);
    ExpectRefused(Root(), 1047, 24, ellipse, CAreaEllipseAttr());
}

} // namespace
