/*
 * Checks the old per-edge record, whose values live in the edge's sphere table and condition
 * rather than in CLineCondEx. OldRecord builds the expected bytes by hand for a version, and the
 * tests compare them with what Serialize writes and then read them back into a fresh edge.
 * CLineCondExArea wraps such records in a list with a count that has to fit the site's edges. A
 * read that fails must leave edge, site and list unchanged. The list's own file form holds just
 * its size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CLineCondEx.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"
#include "MemoryKivArchive.h"
#include "SiteRecordForms.h"
#include "SiteSamples.h"
#include "Truncations.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Pt = CKivCoord2D;

// An edge whose check values and condition are all set to recognisable values.
CKivSiteTable SampleEdge()
{
    CKivSiteTable e(Pt(3, 4));
    e.flag = CKivSiteTable::FLAG_ROAD;
    e.roadWidthBeg = 8.5;
    e.roadWidthEnd = 9.0;
    CKivHsiteSphereTable& s = e.sphere;
    s.effectiveSetback1 = 1.5;
    s.effectiveSetback2 = 2.5;
    s.enteredSetback1 = 3.5;
    s.enteredSetback2 = 4.5;
    s.dirCos = 0.6;
    s.dirSin = 0.8;
    s.edgeLength = 12.0;
    s.storedShort1 = 7;
    s.storedShort2 = -7;
    // Gives 0.25, 0.5 and so on up to 2.0, values a float holds exactly, so the versions that
    // store floats lose nothing by rounding.
    for (std::size_t k = 0; k < 8; ++k) s.storedDouble[k] = 0.25 * static_cast<double>(k + 1);
    s.beginPoint = Pt(3, 4);
    s.cornerPoint1 = Pt(5, 6);
    s.cornerPoint2 = Pt(7, 8);
    s.cornerPoint3 = Pt(9, 10);
    s.calcFlag.flag1 = 1;
    s.calcFlag.flag2 = 2;
    s.calcFlag.flag3 = 3;
    CLineCondExCondition& c = e.condition;
    c.setbackDistance1 = 0.75;
    c.setbackDistance2 = 1.25;
    c.optionFlag1 = true;
    c.optionFlag2 = true;
    c.optionValue = 5;
    c.setbackMode = 1;
    c.setbackSource = 0;
    c.cornerMode = 2;
    return e;
}

// The old per-edge record of the edge by hand.
Bytes OldRecord(const CKivSiteTable& e, int version)
{
    const CKivHsiteSphereTable& s = e.sphere;
    const CLineCondExCondition& c = e.condition;
    // The layout follows the version: up to 19 nine doubles, the option flags and optionValue come
    // first, the two shorts and the stored numbers are present in each version, and the flag
    // record with four points closes the part that ends at 19.
    FixtureBytes b = NamedForm("CLineCondEx", version);
    if (version <= 19) {
        b.F64(s.effectiveSetback1).F64(s.effectiveSetback2).F64(s.enteredSetback1).F64(s.enteredSetback2);
        b.F64(c.setbackDistance1).F64(c.setbackDistance2).F64(s.dirCos).F64(s.dirSin).F64(s.edgeLength);
        // Before version 7 a single integer stands for both flags and is 1 when both are set, so
        // one flag alone cannot be expressed.
        if (version >= 7)
            b.U8(c.optionFlag1).U8(c.optionFlag2);
        else
            b.I32(c.optionFlag1 && c.optionFlag2 ? 1 : 0);
        b.I32(c.optionValue);
    }
    b.I16(s.storedShort1).I16(s.storedShort2);
    if (version >= 17) {
        // From version 17 the eight values are stored as doubles, 64 bytes in place of the 28
        // bytes of the seven floats below.
        for (std::size_t k = 0; k < 8; ++k) b.F64(s.storedDouble[k]);
    } else {
        // The second float is the adopted road width, standing where storedDouble[1] and
        // storedDouble[2] would be; the loop therefore resumes at 3.
        b.F32(static_cast<float>(s.storedDouble[0])).F32(static_cast<float>(e.GetAdoptRoadWidth(true)));
        for (std::size_t k = 3; k < 8; ++k) b.F32(static_cast<float>(s.storedDouble[k]));
    }
    if (version <= 19) {
        b.Append(NamedForm("CSyasenCheckCalcFlag", version).Bytes());
        b.U8(s.calcFlag.flag1).U8(s.calcFlag.flag2).U8(s.calcFlag.flag3);
        // These three bytes belong to the condition but travel inside the flag record, directly
        // after its own flags.
        b.U8(c.setbackMode).U8(c.setbackSource).U8(c.cornerMode);
        for (const Pt* p : {&s.beginPoint, &s.cornerPoint1, &s.cornerPoint2, &s.cornerPoint3})
            b.Append(Coord2DForm(p->x, p->y, version));
    }
    // In versions 12 to 17 the condition is also stored as a record of its own, so some of its
    // fields, such as the setback modes, appear twice. That record has no optionValue before
    // version 36, so the integer written further up is what carries it.
    if (version >= 12 && version <= 17) b.Append(site_form::Condition(c, version));
    return b.Bytes();
}

TEST(CLineCondEx, OldRecordOfEachVersionRange)
{
    const CKivSiteTable edge = SampleEdge();
    // The list holds both sides of each change in layout: 6 and 7 for the option flags, 11 and 12
    // as well as 17 and 18 for the condition record, 16 and 17 for floats and doubles, 19 and 20
    // for the end of the long form.
    for (int version : {1, 6, 7, 11, 12, 16, 17, 18, 19, 20, 36}) {
        SCOPED_TRACE(version);
        const Bytes expected = OldRecord(edge, version);
        CKivSiteTable written = edge;
        MemoryKivArchive out(version);
        ASSERT_TRUE(CLineCondEx().Serialize(out, &written));
        EXPECT_EQ(out.Bytes(), expected);

        // Read over a default edge: the fields the version stores come back.
        MemoryKivArchive in(version, expected);
        CKivSiteTable read(Pt(3, 4));
        // The road flag and the two widths are not restored by the record, so they are set by
        // hand.
        read.flag = edge.flag;
        read.roadWidthBeg = edge.roadWidthBeg;
        read.roadWidthEnd = edge.roadWidthEnd;
        ASSERT_TRUE(CLineCondEx().Serialize(in, &read));
        EXPECT_EQ(in.GetReadRemaining(), 0);
        EXPECT_EQ(read.sphere.storedShort2, -7);
        if (version >= 17) {
            EXPECT_EQ(read.sphere.storedDouble, edge.sphere.storedDouble);
        }
        if (version <= 19) {
            // This must hold below version 17 too, although storedDouble[1] and storedDouble[2]
            // then come back as the road width, so equality of sphere tables cannot rest on those
            // values.
            EXPECT_TRUE(read.sphere == edge.sphere);
            EXPECT_EQ(read.condition.setbackDistance2, 1.25);
            EXPECT_EQ(read.condition.optionValue, 5);
            EXPECT_TRUE(read.condition.optionFlag1 && read.condition.optionFlag2);
            EXPECT_EQ(read.condition.cornerMode, 2);
            EXPECT_EQ(read.condition.setbackSource, 0);
        } else {
            // From version 20 the record brings the shorts and the doubles alone; other fields
            // keep the values of the default edge.
            EXPECT_EQ(read.sphere.effectiveSetback1, 0.0);
            EXPECT_EQ(read.condition.optionValue, 1);
        }
    }
}

TEST(CLineCondEx, OldFloatsCarryTheAdoptedRoadWidth)
{
    CKivSiteTable edge = SampleEdge();
    edge.roadWidthBeg = 8.5;
    edge.roadWidthEnd = 10.0;
    // The relaxation width must not enter the stored width: 8.5 is expected, not 11.5.
    edge.relaxWidth1 = 3.0f;
    MemoryKivArchive out(16);
    ASSERT_TRUE(CLineCondEx().Serialize(out, &edge));
    MemoryKivArchive in = out.Reader();
    CKivSiteTable read;
    ASSERT_TRUE(CLineCondEx().Serialize(in, &read));
    // The reading edge has no road widths of its own, so 8.5 can come from the archive alone, and
    // one float fills both places.
    EXPECT_EQ(read.sphere.storedDouble[1], 8.5);
    EXPECT_EQ(read.sphere.storedDouble[2], 8.5);
    EXPECT_EQ(read.sphere.storedDouble[0], 0.25);
    EXPECT_EQ(read.sphere.storedDouble[7], 2.0);
}

TEST(CLineCondEx, OneIntegerStandsForBothFlagsBeforeVersion7)
{
    // The value 2 shows that the integer is compared with 1 and not merely tested for being
    // nonzero.
    for (const auto& [stored, expected] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
        SCOPED_TRACE(stored);
        FixtureBytes b;
        // Version 1 by hand, without class names: nine doubles, the flag integer and optionValue,
        // two shorts, seven floats, six bytes and four points, 182 bytes in all.
        for (int k = 0; k < 9; ++k) b.F64(0.0);
        b.I32(stored).I32(1).I16(0).I16(0);
        for (int k = 0; k < 7; ++k) b.F32(0.0f);
        b.U8(0).U8(0).U8(0).U8(1).U8(1).U8(0);
        for (int k = 0; k < 4; ++k) b.F64(0.0).F64(0.0);
        MemoryKivArchive in(1, b.Bytes());
        CKivSiteTable read;
        // Both flags start opposite to the expected result, so a read that leaves them alone fails
        // the test.
        read.condition.optionFlag1 = !expected;
        read.condition.optionFlag2 = !expected;
        ASSERT_TRUE(CLineCondEx().Serialize(in, &read));
        EXPECT_EQ(read.condition.optionFlag1, expected);
        EXPECT_EQ(read.condition.optionFlag2, expected);
    }
}

TEST(CLineCondEx, DamagedRecordsLeaveTheEdgeAsItWas)
{
    const CKivSiteTable edge = SampleEdge();
    for (int version : {6, 16, 19, 20}) {
        SCOPED_TRACE(version);
        const Bytes bytes = OldRecord(edge, version);
        for (const Bytes& cut : Truncations(bytes)) {
            MemoryKivArchive in(version, cut);
            CKivSiteTable read;
            EXPECT_FALSE(CLineCondEx().Serialize(in, &read));
            EXPECT_TRUE(read == CKivSiteTable());
            // Checked separately from the comparison above, because the short stands in the middle
            // of the long form and could be filled before a later cut is noticed.
            EXPECT_EQ(read.sphere.storedShort1, 0);
        }
    }
    MemoryKivArchive any(20);
    EXPECT_FALSE(CLineCondEx().Serialize(any, nullptr));
    EXPECT_TRUE(CLineCondEx() == CLineCondEx());
    EXPECT_FALSE(CLineCondEx() != CLineCondEx());
}

TEST(CLineCondExArea, OldRecordListOfASite)
{
    CKivHSite site = MeasuredSite({Pt(0, 0), Pt(10, 0), Pt(10, 10)});
    site[1] = SampleEdge();
    CLineCondExArea list;
    list.SetSize(3);
    MemoryKivArchive out(16);
    ASSERT_TRUE(list.SerializeOld(out, &site));
    FixtureBytes expected = NamedForm("CLineCondExArea", 16);
    expected.I32(3);
    // Each entry is a complete record with its own name, in the order of the site's edges.
    for (const CKivSiteTable& e : site) expected.Append(OldRecord(e, 16));
    EXPECT_EQ(out.Bytes(), expected.Bytes());

    CKivHSite target = MeasuredSite({Pt(0, 0), Pt(10, 0), Pt(10, 10)});
    target[1].roadWidthBeg = 8.5;
    target[1].flag = CKivSiteTable::FLAG_ROAD;
    CLineCondExArea read;
    MemoryKivArchive in = out.Reader();
    ASSERT_TRUE(read.SerializeOld(in, &target));
    EXPECT_EQ(read.GetSize(), 3);
    EXPECT_TRUE(read == list);
    EXPECT_TRUE(target[1].sphere.cornerPoint3 == Pt(9, 10));
    EXPECT_EQ(target[1].condition.setbackDistance1, 0.75);

    // More entries than the site has edges, or a damaged entry: refused, the site and the list unchanged.
    CKivHSite small = MeasuredSite({Pt(0, 0), Pt(10, 0), Pt(10, 10)});
    small.pop_back();
    const CKivHSite smallBefore = small;
    MemoryKivArchive tooMany = out.Reader();
    CLineCondExArea kept;
    // The first two entries would fit the two edges, yet the read must refuse the list as a whole
    // and flag the archive as failed.
    EXPECT_FALSE(kept.SerializeOld(tooMany, &small));
    EXPECT_NE(tooMany.GetError(), 0);
    EXPECT_TRUE(small == smallBefore);
    EXPECT_EQ(kept.GetSize(), 0);
    for (const Bytes& cut : Truncations(out.Bytes())) {
        MemoryKivArchive damaged(16, cut);
        CKivHSite untouched = MeasuredSite({Pt(0, 0), Pt(10, 0), Pt(10, 10)});
        const CKivHSite before = untouched;
        // Some cuts fall in the last entry, after the records of edges 0 and 1 are complete; even
        // then neither edge may show the values read.
        EXPECT_FALSE(kept.SerializeOld(damaged, &untouched));
        EXPECT_TRUE(untouched == before);
        EXPECT_EQ(untouched[1].sphere.storedShort1, 0);
    }
    CLineCondExArea tooLong;
    tooLong.SetSize(4);
    MemoryKivArchive refused(16);
    // Writing is bound by the same rule: four entries cannot be matched to three edges.
    EXPECT_FALSE(tooLong.SerializeOld(refused, &site));
}

TEST(CLineCondExArea, FileForm)
{
    KivTempFolder folder;
    CLineCondExArea list;
    list.SetSize(3);
    EXPECT_EQ(folder.SavedBytes(list), FixtureBytes().I32(-1000).I32(3).Bytes());
    struct Case {
        Bytes bytes;
        bool accepted;
    };
    // A count may stand alone or follow -1000. Any other negative start, a negative count after
    // -1000 and a missing count are refused.
    for (const Case& c : {Case{FixtureBytes().I32(3).Bytes(), true}, Case{FixtureBytes().I32(-1000).I32(3).Bytes(), true},
                          Case{FixtureBytes().I32(-5).Bytes(), false},
                          Case{FixtureBytes().I32(-1000).I32(-3).Bytes(), false},
                          Case{FixtureBytes().I32(-1000).Bytes(), false}}) {
        SCOPED_TRACE(c.bytes.size());
        CKivFileIO file;
        ASSERT_TRUE(folder.OpenWith(file, c.bytes));
        CLineCondExArea read;
        // Starting at size 9 shows whether a refused load has touched the list.
        read.SetSize(9);
        int remaining = static_cast<int>(c.bytes.size());
        EXPECT_EQ(read.LoadData(file, &remaining), c.accepted);
        EXPECT_EQ(read.GetSize(), c.accepted ? 3 : 9);
    }
    // The remaining count bounds the reads.
    CKivFileIO file;
    ASSERT_TRUE(folder.OpenWith(file, FixtureBytes().I32(-1000).I32(3).Bytes()));
    CLineCondExArea read;
    // The file holds the full 8 bytes, but after the first 4 the limit leaves 3, too few for the
    // count.
    int remaining = 7;
    EXPECT_FALSE(read.LoadData(file, &remaining));
    EXPECT_EQ(read.GetSize(), 0);
    CLineCondExArea a;
    a.SetSize(2);
    CLineCondExArea b;
    b.SetSize(2);
    EXPECT_TRUE(a == b);
    b.SetSize(1);
    EXPECT_TRUE(a != b);
}

} // namespace
