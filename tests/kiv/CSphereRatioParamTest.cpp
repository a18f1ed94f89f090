/*
 * Checks the sphere ratio parameter in memory, then the bytes it reads and writes. Sample gives a
 * filled record; ParamFile, OldFile and ParamForm lay it out by hand as the file record, the older
 * file record and the archive form, so a moved field shows as a byte difference. The kiv_record
 * helpers take those bytes with a start record and the record expected after reading. The tag in a
 * file decides which fields it holds, and the tests pin what happens to the fields a tag lacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BlockTestSupport.h"
#include "CSphereRatioParam.h"
#include "CSyasenCheckCalcKind.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;
using block_test::AngleFile;
using block_test::EmptySphereBlockFile;
using block_test::EmptySphereBlockForm;

// The valid mark has to be true, because the angle list's file reader drops records without it.
// The y, z and altitude are fixed, so x and direction are what tell two angles apart.
CSphereAngleParam Angle(double x, double direction)
{
    CSphereAngleParam a;
    a.valid = true;
    a.point = CKivCoord3D(x, 2, 3);
    a.direction = direction;
    a.altitude = 0.5;
    return a;
}

TEST(CSphereRatioParam, DefaultsAndValues)
{
    CSphereRatioParam p;
    EXPECT_EQ(p.values.baseValue, 0.0);
    EXPECT_EQ(p.set1BaseValue, -1.0);
    EXPECT_EQ(p.workPlanValue, -1.0);
    EXPECT_EQ(p.baseIndex, -1);
    EXPECT_TRUE(p.secondFlag);
    EXPECT_FALSE(p.baseEdges.byCount);
    EXPECT_TRUE(p.planEdges.byCount);
    p.SetCheckPoint(CKivCoord3D(1, 2, 3));
    EXPECT_EQ(p.GetCoord3D(5), CKivCoord3D(1, 2, 3));
    EXPECT_EQ(p.GetSize(), 1);

    // Base values round up and plan values round down at the fifth decimal. The -1 has to pass
    // through both unchanged, because it is what a deleted result holds.
    EXPECT_DOUBLE_EQ(CSphereRatioParam::GetBaseValue(0.123451), 0.12346);
    EXPECT_DOUBLE_EQ(CSphereRatioParam::GetPlanValue(0.123459), 0.12345);
    EXPECT_EQ(CSphereRatioParam::GetBaseValue(-1), -1.0);
    EXPECT_EQ(CSphereRatioParam::GetPlanValue(-1), -1.0);

    double* base = nullptr;
    double* plan = nullptr;
    // The pointers lead into the record itself, so they last no longer than p. Set 0 lives in the
    // nested values, set 1 in direct members, and null is accepted for a value the caller does not
    // need.
    ASSERT_TRUE(p.GetCurrentSphereRatio(0, &base, &plan));
    EXPECT_EQ(base, &p.values.baseValue);
    EXPECT_EQ(plan, &p.values.planValue);
    ASSERT_TRUE(p.GetCurrentSphereRatio(1, &base, nullptr));
    EXPECT_EQ(base, &p.set1BaseValue);
    EXPECT_FALSE(p.GetCurrentSphereRatio(2, &base, &plan));
}

// Deleting a set puts -1 into its value and ratio and, for set 0, empties the angle list. The
// angle step is a setting and survives, the other set is untouched, and the unknown set 2 changes
// nothing.
TEST(CSphereRatioParam, DeletingResults)
{
    CSphereRatioParam p;
    p.values.baseValue = 0.5;
    p.values.planValue = 0.6;
    p.set1BaseValue = 0.7;
    p.baseIndex = 3;
    p.baseAngles.push_back(Angle(1, 0.1));
    p.planAngles.push_back(Angle(2, 0.2));
    p.set0Base.ratio = 0.5;
    p.set0Base.angleStep = 5;
    p.workBaseValue = 0.4;
    p.workBase.ratio = 0.4;
    p.DeleteSphereRatioBaseBlock1(0);
    EXPECT_EQ(p.values.baseValue, -1.0);
    EXPECT_EQ(p.baseIndex, -1);
    EXPECT_TRUE(p.baseAngles.empty());
    EXPECT_EQ(p.set0Base.ratio, -1.0);
    EXPECT_EQ(p.set0Base.angleStep, 5);
    EXPECT_EQ(p.set1BaseValue, 0.7);
    p.DeleteSphereRatioBaseBlock1(1);
    EXPECT_EQ(p.set1BaseValue, -1.0);
    p.DeleteSphereRatioPlanBlock1(0);
    EXPECT_EQ(p.values.planValue, -1.0);
    EXPECT_TRUE(p.planAngles.empty());
    p.DeleteSphereWorkRatioBaseBlock1();
    EXPECT_EQ(p.workBaseValue, -1.0);
    EXPECT_EQ(p.workBase.ratio, -1.0);
    const CSphereRatioParam before = p;
    p.DeleteSphereRatioBaseBlock1(2);
    EXPECT_TRUE(p == before);
}

TEST(CSphereRatioParamArray, SearchAndList)
{
    CSphereRatioParamArray list;
    CSphereRatioParam a;
    a.SetCheckPoint(CKivCoord3D(1, 1, 1));
    list.push_back(a);
    CSphereRatioParam near;
    // Each coordinate of near is off by 0.000009 and still matches, while far is off by 0.00002 in
    // y alone and does not, so the tolerance lies between the two.
    near.SetCheckPoint(CKivCoord3D(1.000009, 0.999991, 1.000009));
    CSphereRatioParam far;
    far.SetCheckPoint(CKivCoord3D(1, 1.00002, 1));
    EXPECT_TRUE(list.IsExisted(near));
    EXPECT_FALSE(list.IsExisted(far));
    EXPECT_FALSE(CSphereRatioParamArray().IsExisted(near));
    EXPECT_EQ(list.GetSphereRatioParam(0), &list[0]);
    EXPECT_EQ(list.GetSphereRatioParam(-1), nullptr);
    EXPECT_EQ(list.GetSphereRatioParam(1), nullptr);
    list.AddElement(&far);
    list.AddElement(nullptr);
    CSyasenCheckSectionLine other;
    list.AddElement(&other);
    EXPECT_EQ(list.size(), 2U);
}

// ---- stored forms

CSphereRatioParam Sample()
{
    // Fields of the same kind get different values, so a swap on reading or writing cannot go
    // unnoticed. Own blocks and section lines stay empty, because the byte builders below write
    // them as empty lists.
    CSphereRatioParam p;
    p.values.setting1 = 7;
    p.SetCheckPoint(CKivCoord3D(1.5, 2.5, 3.5));
    p.values.baseValue = 0.61;
    p.values.planValue = 0.62;
    for (int k = 0; k < 5; ++k) p.values.settings[k] = 10 + k;
    p.refPoint1 = CKivCoord2D(4, 5);
    p.refPoint2 = CKivCoord2D(6, 7);
    p.refPointsSet = true;
    p.baseIndex = 2;
    p.secondFlag = false;
    p.set1BaseValue = 0.71;
    p.set1PlanValue = 0.72;
    p.workBaseValue = 0.81;
    p.workPlanValue = 0.82;
    p.set0Base.ratio = 0.1;
    p.set0Plan.ratio = 0.2;
    p.set1Base.ratio = 0.3;
    p.set1Plan.ratio = 0.4;
    p.workBase.ratio = 0.5;
    p.workPlan.ratio = 0.6;
    p.baseAngles.push_back(Angle(1, 0.25));
    p.planAngles.push_back(Angle(2, 0.5));
    p.planAngles.push_back(Angle(3, 0.75));
    p.baseEdges.pitch = 0.5;
    p.planEdges.divisionCount = 3;
    return p;
}

Bytes Values(const SphereRatio& v)
{
    // These are 64 bytes: one int, five doubles and five ints, 4 + 40 + 20.
    // LegacyOutlinesBecomeBlocks cuts a record by that length, so a change here must be carried
    // over there.
    FixtureBytes f;
    f.I32(v.setting1).F64(v.x).F64(v.y).F64(v.z).F64(v.baseValue).F64(v.planValue);
    for (int s : v.settings) f.I32(s);
    return f.Bytes();
}

Bytes Angles(const CSphereAngleParamArray& list)
{
    FixtureBytes f;
    f.I32(static_cast<int>(list.size()));
    for (const CSphereAngleParam& a : list) f.Append(AngleFile(a));
    return f.Bytes();
}

Bytes EdgePoints(const CSyasenCheckBlockEdgePoint& e)
{
    return FixtureBytes().I32(1001).F64(e.pitch).I32(0).I32(e.divisionCount).U8(e.byCount ? 1 : 0).Bytes();
}

// The file record at the tag, the own blocks (no blocks here) in the form of that tag.
Bytes ParamFile(const CSphereRatioParam& p, int tag = 1012)
{
    // Later tags add their fields at the end, apart from 1007, which changes the form of the own
    // blocks in the middle. Tags outside 1006 to 1012 are built too, as input that the reader must
    // refuse.
    FixtureBytes f;
    f.I32(tag).Append(Values(p.values)).F64(p.set1BaseValue).F64(p.set1PlanValue).F64(p.workBaseValue).F64(p.workPlanValue);
    for (const CSphereRatioBlock* b : {&p.set0Base, &p.set0Plan, &p.set1Base, &p.set1Plan}) f.Append(EmptySphereBlockFile(*b));
    // From 1007 on the own blocks are a list with its own tag 1000 and a count; before that they
    // are two outline lists with a count each. Empty, both forms take 8 bytes.
    if (tag >= 1007)
        f.I32(1000).I32(0);
    else
        f.I32(0).I32(0);
    f.Append(EmptySphereBlockFile(p.workBase)).Append(EmptySphereBlockFile(p.workPlan));
    f.Append(Angles(p.baseAngles)).Append(Angles(p.planAngles));
    if (tag >= 1008) f.Append(EdgePoints(p.baseEdges)).Append(EdgePoints(p.planEdges));
    if (tag >= 1009) f.F64(p.refPoint1.x).F64(p.refPoint1.y).F64(p.refPoint2.x).F64(p.refPoint2.y).U8(p.refPointsSet);
    if (tag >= 1010) f.U8(p.secondFlag);
    if (tag >= 1011) f.I32(p.baseIndex);
    if (tag >= 1012) f.I32(1000).I32(0);
    return f.Bytes();
}

TEST(CSphereRatioParamStored, FileRecordByteForByte)
{
    KivTempFolder folder;
    const CSphereRatioParam p = Sample();
    kiv_record::ExpectFileForm(folder, ParamFile(p), CSphereRatioParam(), p);
    kiv_record::ExpectFileRefused(folder, ParamFile(p), CSphereRatioParam(), {ParamFile(p, 1005), ParamFile(p, 1013)});
}

TEST(CSphereRatioParamStored, OlderTagsKeepWhatTheyLack)
{
    KivTempFolder folder;
    const CSphereRatioParam p = Sample();
    for (int tag = 1006; tag <= 1011; ++tag) {
        SCOPED_TRACE(tag);
        // The start record differs from the sample in the fields older tags lack, so keeping and
        // reading give different results. At tag 1009, for example, edges and reference points
        // come from the file, while the second flag, the base index and the section lines keep
        // their start values.
        CSphereRatioParam before;
        before.baseEdges.divisionCount = 9;
        before.secondFlag = true;
        before.sectionLines.push_back(CSyasenCheckSectionLine());
        CSphereRatioParam expected = p;
        expected.sectionLines = before.sectionLines;
        if (tag < 1011) expected.baseIndex = before.baseIndex;
        if (tag < 1010) expected.secondFlag = before.secondFlag;
        if (tag < 1009) {
            expected.refPoint1 = before.refPoint1;
            expected.refPoint2 = before.refPoint2;
            expected.refPointsSet = before.refPointsSet;
        }
        if (tag < 1008) {
            expected.baseEdges = before.baseEdges;
            expected.planEdges = before.planEdges;
        }
        kiv_record::ExpectFileRead(folder, ParamFile(p, tag), before, expected);
    }
}

// The start record is the sample plus one base angle, one plan angle and one own block, and
// reading must end at the plain sample. The lists are thus replaced, although the angle list's own
// file reader appends.
TEST(CSphereRatioParamStored, ARecordReadOverAnotherReplacesItsAnglesAndOwnBlocks)
{
    KivTempFolder folder;
    const CSphereRatioParam p = Sample();
    CSphereRatioParam before = p;
    before.baseAngles.push_back(Angle(9, 0.9));
    before.planAngles.push_back(Angle(8, 0.8));
    before.ownBlocks.AddBlock(block_test::Box(0, 0, 2, 2));
    for (int tag : {1006, 1007, 1012}) {
        SCOPED_TRACE(tag);
        kiv_record::ExpectFileRead(folder, ParamFile(p, tag), before, p);
    }
}

Bytes OutlineList(const std::vector<std::vector<CKivCoord3DEx>>& lists)
{
    FixtureBytes f;
    f.I32(static_cast<int>(lists.size()));
    for (const auto& list : lists) {
        f.I32(static_cast<int>(list.size()));
        for (const CKivCoord3DEx& q : list) f.F64(q.x).F64(q.y).F64(q.z).F64(q.z2);
    }
    return f.Bytes();
}

TEST(CSphereRatioParamStored, LegacyOutlinesBecomeBlocks)
{
    KivTempFolder folder;
    // LoadBlockData returns the empty second list as it stands, but the record makes no block of
    // it. That is why these three lists give two blocks, one from the triangle and one from the 4
    // by 3 rectangle.
    const std::vector<std::vector<CKivCoord3DEx>> base = {{{0, 0, 10, 0}, {4, 0, 10, 0}, {4, 3, 10, 0}}, {}};
    const std::vector<std::vector<CKivCoord3DEx>> plan = {{{10, 0, 6, 1}, {14, 0, 6, 1}, {14, 3, 6, 1}, {10, 3, 6, 1}}};
    std::vector<std::vector<CKivCoord3DEx>> read;
    CKivFileIO file;
    const Bytes bytes = OutlineList(base);
    ASSERT_TRUE(folder.OpenWith(file, bytes));
    // The budget starts at 108 bytes: 4 for the outer count, 4 + 96 for the triangle and 4 for the
    // empty list. The loader takes off what it reads, so 0 means the whole list was used.
    int remaining = static_cast<int>(bytes.size());
    ASSERT_TRUE(CSphereRatioParam::LoadBlockData(file, &remaining, read));
    EXPECT_EQ(remaining, 0);
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0][2].x, 4.0);

    // Tag 1006: the first list setback-envelope blocks, the second planned-building blocks.
    CSphereRatioParam p = Sample();
    FixtureBytes f;
    const Bytes current = ParamFile(p, 1006);
    // Outlines are spliced into a record that has none. The head is the tag (4), the values (64),
    // four doubles (32) and the four set blocks. The tail starts 8 bytes later, past the two zero
    // counts that the outline lists replace.
    const Bytes head(current.begin(), current.begin() + 4 + 64 + 32 + 4 * static_cast<long>(EmptySphereBlockFile().size()));
    const Bytes tail(current.begin() + static_cast<long>(head.size()) + 8, current.end());
    f.Append(head).Append(OutlineList(base)).Append(OutlineList(plan)).Append(tail);
    CSphereRatioParam loaded;
    CKivFileIO in;
    ASSERT_TRUE(folder.OpenWith(in, f.Bytes()));
    int budget = static_cast<int>(f.Bytes().size());
    ASSERT_TRUE(loaded.LoadData(in, &budget));
    EXPECT_EQ(budget, 0);
    ASSERT_EQ(loaded.ownBlocks.Size(), 2);
    EXPECT_TRUE(loaded.ownBlocks[0].IsBaseBlock());
    EXPECT_TRUE(loaded.ownBlocks[1].IsPlanBlock());
    EXPECT_NEAR(loaded.ownBlocks[1].CalcArea(), 12.0, 1e-12);
    EXPECT_TRUE(loaded.ownBlocks[1].IsTyuku());
    // Counts below 0 or beyond the bytes are refused.
    for (const Bytes& damaged : {FixtureBytes().I32(-1).Bytes(), FixtureBytes().I32(1).I32(2).F64(0).Bytes()}) {
        CKivFileIO d;
        ASSERT_TRUE(folder.OpenWith(d, damaged));
        int left = static_cast<int>(damaged.size());
        // The second input announces two points, which need 64 bytes, but 8 follow. The two lists
        // already in kept must still be there after the refusal.
        std::vector<std::vector<CKivCoord3DEx>> kept = read;
        EXPECT_FALSE(CSphereRatioParam::LoadBlockData(d, &left, kept));
        EXPECT_EQ(kept.size(), 2U);
    }
}

// The older record of tags 1000 to 1005; for tags 1003 and 1004 the count n with at most three angle records.
Bytes OldFile(const CSphereRatioParam& p, int tag, int n = 2)
{
    // Tag 1004 adds two doubles and two sphere blocks. The values 91 to 94 have no place in the
    // expected record, and a reader that skips too few of them would take one as a work value.
    const bool wide = tag >= 1004;
    FixtureBytes f;
    f.I32(tag).Append(Values(p.values)).F64(p.set1BaseValue).F64(p.set1PlanValue).F64(91).F64(92);
    if (wide) f.F64(93).F64(94);
    f.F64(p.workBaseValue).F64(p.workPlanValue);
    for (const CSphereRatioBlock* b : {&p.set0Base, &p.set0Plan, &p.set1Base, &p.set1Plan}) f.Append(EmptySphereBlockFile(*b));
    for (int k = 0; k < (wide ? 4 : 2); ++k) f.Append(EmptySphereBlockFile());
    f.I32(0).I32(0);
    f.Append(EmptySphereBlockFile(p.workBase)).Append(EmptySphereBlockFile(p.workPlan));
    // Tags 1000 and 1001 end without angles, 1002 has three places and no count, and 1005 holds
    // both lists. The clamp limits the records but not the written count, so n = 1000000 gives a
    // false count in a short file.
    if (tag == 1002 || tag == 1003 || tag == 1004) {
        if (tag >= 1003) f.I32(n);
        for (int k = 0; k < (tag == 1002 ? 3 : std::clamp(n, 0, 3)); ++k) f.Append(AngleFile(Angle(k, 0.1 * k)));
    } else if (tag == 1005) {
        f.Append(Angles(p.baseAngles)).Append(Angles(p.planAngles));
    }
    return f.Bytes();
}

// The older record's loader; its calculation kinds are not read.
bool LoadOld(CSphereRatioParam& r, CKivFileIO& file, int* remaining)
{
    CSyasenCheckCalcKind kinds;
    return r.LoadOldData(file, remaining, kinds);
}

TEST(CSphereRatioParamStored, OlderRecords)
{
    KivTempFolder folder;
    const CSphereRatioParam p = Sample();
    const auto load = LoadOld;
    for (int tag = 1000; tag <= 1005; ++tag) {
        SCOPED_TRACE(tag);
        CSphereRatioParam expected;
        expected.values = p.values;
        expected.set1BaseValue = p.set1BaseValue;
        expected.set1PlanValue = p.set1PlanValue;
        expected.workBaseValue = p.workBaseValue;
        expected.workPlanValue = p.workPlanValue;
        for (CSphereRatioBlock CSphereRatioParam::*b : {&CSphereRatioParam::set0Base, &CSphereRatioParam::set0Plan,
                                                        &CSphereRatioParam::set1Base, &CSphereRatioParam::set1Plan,
                                                        &CSphereRatioParam::workBase, &CSphereRatioParam::workPlan})
            expected.*b = p.*b;
        if (tag >= 1002 && tag <= 1004) {
            // Tags 1002 to 1004 store base angles alone. The plan list is still filled with
            // default angles to the same length, three at 1002 and two at 1003 and 1004, so that
            // both lists share their indices.
            const int n = tag == 1002 ? 3 : 2;
            expected.baseAngles.clear();
            for (int k = 0; k < n; ++k) expected.baseAngles.push_back(Angle(k, 0.1 * k));
            expected.planAngles.assign(static_cast<std::size_t>(n), CSphereAngleParam());
        } else if (tag == 1005) {
            expected.baseAngles = p.baseAngles;
            expected.planAngles = p.planAngles;
        }
        kiv_record::ExpectFileRead(folder, OldFile(p, tag), CSphereRatioParam(), expected, load);
    }
    kiv_record::ExpectFileRefused(folder, OldFile(p, 1004), CSphereRatioParam(), load,
                                  {OldFile(p, 1006), OldFile(p, 1003, -1), OldFile(p, 1003, 1000000)});
}

TEST(CSphereRatioParamStored, AnOlderRecordReadOverAnotherReplacesItsOwnBlocksAndAngles)
{
    KivTempFolder folder;
    const CSphereRatioParam p = Sample();
    CSphereRatioParam before = p;
    before.baseAngles.push_back(Angle(9, 0.9));
    before.ownBlocks.AddBlock(block_test::Box(0, 0, 2, 2));
    // Tag 1005 holds both angle lists; tag 1000 none, so that the record keeps its own.
    kiv_record::ExpectFileRead(folder, OldFile(p, 1005), before, p, LoadOld);
    // Own blocks are emptied at tag 1000 as well, while both angle lists survive, the extra angle
    // with direction 0.9 included.
    CSphereRatioParam expected = before;
    expected.ownBlocks.Clear();
    kiv_record::ExpectFileRead(folder, OldFile(p, 1000), before, expected, LoadOld);
}

// The archive order is not the file order: flags and base index come first, plan blocks stand
// before base blocks, and an angle has its direction and altitude before its point. Many
// neighbours share a type, so a mixed-up order would swap values without a read error. Nested
// forms take the same version.
Bytes ParamForm(const CSphereRatioParam& p, int version)
{
    FixtureBytes f = NamedForm("CSphereRatioParam", version);
    f.U8(p.refPointsSet).I32(p.baseIndex).U8(p.secondFlag);
    f.F64(p.set1BaseValue).F64(p.set1PlanValue).F64(p.workBaseValue).F64(p.workPlanValue).Append(Values(p.values));
    f.Append(Coord2DForm(p.refPoint1.x, p.refPoint1.y, version)).Append(Coord2DForm(p.refPoint2.x, p.refPoint2.y, version));
    for (const CSphereRatioBlock* b : {&p.set0Plan, &p.set0Base, &p.set1Plan, &p.set1Base})
        f.Append(EmptySphereBlockForm(version, *b));
    f.Append(NamedForm("CKivBlockCubeArray", version).I32(0).Bytes());
    f.Append(EmptySphereBlockForm(version, p.workPlan)).Append(EmptySphereBlockForm(version, p.workBase));
    for (const CSphereAngleParamArray* list : {&p.baseAngles, &p.planAngles}) {
        f.Append(NamedForm("CSphereAngleParamArray", version).I32(static_cast<int>(list->size())).Bytes());
        for (const CSphereAngleParam& a : *list) {
            f.Append(NamedForm("CSphereAngleParam", version).U8(a.valid).F64(a.direction).F64(a.altitude).Bytes());
            f.Append(Coord3DForm(a.point.x, a.point.y, a.point.z, version));
        }
    }
    // Both pointers are cast to one type, because the braced list of a range-based for needs
    // elements of a single type.
    for (const CSyasenCheckBlockEdgePoint* e : {static_cast<const CSyasenCheckBlockEdgePoint*>(&p.baseEdges),
                                                static_cast<const CSyasenCheckBlockEdgePoint*>(&p.planEdges)}) {
        f.Append(NamedForm("CSyasenCheckBlockEdgePoint", version).F64(e->pitch).I32(e->divisionCount).U8(e->byCount).Bytes());
        f.Append(NamedForm("CoordLine3DArray", version).I32(0).Bytes());
    }
    return f.Append(NamedForm("CSyasenCheckSectionLineArray", version).I32(0).Bytes()).Bytes();
}

TEST(CSphereRatioParamStored, ArchiveFormByteForByte)
{
    const CSphereRatioParam p = Sample();
    kiv_record::ExpectArchiveForm(33, ParamForm(p, 33), CSphereRatioParam(), p);
    CSphereRatioParamArray list;
    list.push_back(p);
    const Bytes listForm = NamedForm("CSphereRatioParamArray", 33).I32(1).Append(ParamForm(p, 33)).Bytes();
    kiv_record::ExpectArchiveForm(33, listForm, CSphereRatioParamArray(), list);
    kiv_record::ExpectArchiveRefused(33, listForm, CSphereRatioParamArray());
}

} // namespace
