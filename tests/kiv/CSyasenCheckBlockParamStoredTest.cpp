/*
 * Checks how one block parameter set and the array of such sets are stored and compared: the
 * tagged file record, the list record built from it, and the versioned archive form. Builders near
 * the top create a sample set and hand-laid byte streams, one layout per older tag, while parallel
 * builders give the set expected from reading them. The tests feed the bytes to the loaders and
 * compare the result, the count of unread bytes, and the target after a refusal. Many reads start
 * from a prefilled set, because fields absent from a record must keep what the target held. A
 * layout change therefore has to be made in both the byte builder and its expectation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "KivRecordChecks.h"
#include "KivTempFolder.h"
#include "MemoryKivArchive.h"
#include "SetbackRecordForms.h"
#include "SetbackSamples.h"

namespace {

using namespace setback_test;
using namespace setback_form;
using namespace kiv_record;

CKivCoord3DCrsPnt V(double x, double y, double z, int kind = CKivCoord3DCrsPnt::POINT)
{
    return CKivCoord3DCrsPnt(CKivCoord3D(x, y, z), kind);
}

CSyasenCheckCalcKind SampleKind()
{
    // Each begin field differs from its end partner (types 3 and 2, offsets 1.5 and 2.5, cuts 1
    // and 2), so a reader or writer that swaps the two ends cannot pass the comparison.
    CSyasenCheckCalcKind k;
    k.calcType = 0;
    k.begCpntType = 3;
    k.endCpntType = 2;
    k.begCpntOffset = 1.5;
    k.endCpntOffset = 2.5;
    k.begCutType = 1;
    k.endCutType = 2;
    k.begLineType = 3;
    k.endLineType = 1;
    k.begLineOffset = 0.25;
    k.endLineOffset = 0.75;
    k.arcCpntFlag = false;
    k.auxFlag = true;
    return k;
}

// Gives one line of four vertices, the third of which carries the requested kind. Callers vary
// only that kind to tell the stored arc direction from the one that comes back.
CSyasenCheckCpntlineArray SampleLines(int arcKind)
{
    CSyasenCheckCpntlineArray lines;
    CKivCoord3DCrsPntArray line;
    line.push_back(V(0, -4, 0.5));
    line.push_back(V(10, -4, 0.5));
    line.push_back(V(10, 0, 0.5, arcKind));
    line.push_back(V(14, 0, 0.5));
    lines.push_back(line);
    return lines;
}

// A set with every field away from its default, without check points or section lines.
CSyasenCheckBlockParam Sample()
{
    CSyasenCheckBlockParam s;
    s.blockNo = 4;
    s.edgeNo = 2;
    s.groupNo = 5;
    s.spare1 = 0.1;
    s.spare2 = 0.2;
    s.spare3 = 0.3;
    s.spare4 = 6;
    // Two distances are needed to tell the formats apart: the file record brings back only 6.0,
    // while the archive form keeps both from version 16 on.
    s.roadDistances = {6.0, 8.0};
    s.groundHeight = 1.25;
    s.refNo = 3;
    s.spare5 = 0.5;
    s.spare6 = -0.5;
    s.spare7 = 7.0;
    s.calcKind = SampleKind();
    s.blocks = Blocks({Box(0, 0, 4, 3, 5.0)});
    s.blocks[0].SetBaseBlock();
    s.slopeBlocks = Blocks({Box(-2, 0, 6, 3, 9.0)});
    s.cpntLines = SampleLines(CKivCoord3DCrsPnt::CENTER_CW);
    s.baseEdgePoint.pitch = 0.5;
    s.planEdgePoint.divisionCount = 3;
    s.pitchBaseWidth = 8.0;
    s.cpntPitch = 4.0;
    s.baseHeight1 = 0.3;
    s.baseHeight2 = 0.6;
    s.begPoint = Pt(1, 2);
    s.endPoint = Pt(11, 2);
    s.lineLength = 20;
    s.rangeBeg = 2;
    s.rangeEnd = 18;
    s.optionFlag = true;
    // Equality ignores this point, so a whole-set comparison cannot notice its loss. The
    // byte-for-byte test reads it back and checks it separately.
    s.refPoint = CKivCoord3D(4, 5, 6);
    s.usedPitch = 3.5;
    s.dataType = CSyasenCheckBlockParam::DATA_COMPOSITE;
    return s;
}

// What reading the sample's record over `reader` gives: the record's fields, the reader's number and spares,
// and the reader's road distances with the first of the sample's added.
CSyasenCheckBlockParam ReadOver(const CSyasenCheckBlockParam& reader)
{
    // Starting from the full sample means that only the fields the file record does not carry need
    // replacing below; everything else is expected straight from the record.
    CSyasenCheckBlockParam s = Sample();
    s.blockNo = reader.blockNo;
    s.spare1 = reader.spare1;
    s.spare2 = reader.spare2;
    s.spare3 = reader.spare3;
    s.spare4 = reader.spare4;
    s.roadDistances = reader.roadDistances;
    // Add skips a value already present, so a reader holding {9.0, 6.0} still ends with {9.0,
    // 6.0}, while an empty one ends with {6.0}.
    s.roadDistances.Add(6.0);
    return s;
}

// GoogleTest builds a new fixture object for each test, so each test works with its own folder
// object.
class CSyasenCheckBlockParamFile : public testing::Test {
protected:
    KivTempFolder folder;
};

TEST_F(CSyasenCheckBlockParamFile, TheCurrentRecordByteForByte)
{
    const CSyasenCheckBlockParam reader;
    // The default reader has number -1 and no distances, so the expected result is the sample with
    // number -1, default spares 1 to 4 and the single distance 6.0.
    ExpectFileForm(folder, SetFile(Sample()), reader, ReadOver(reader));
    // Read over a set with distances of its own: the first stored distance joins them once.
    CSyasenCheckBlockParam distances;
    distances.roadDistances = {9.0, 6.0};
    distances.blockNo = 8;
    distances.spare4 = 2;
    ExpectFileRead(folder, SetFile(Sample()), distances, ReadOver(distances));
    // The reference point is read, though sets are compared without it.
    CKivFileIO file;
    ASSERT_TRUE(folder.OpenWith(file, SetFile(Sample())));
    CSyasenCheckBlockParam read;
    // LoadData takes the number of bytes it may use and lowers it as it reads, so it has to start
    // at the full record size.
    int remaining = static_cast<int>(SetFile(Sample()).size());
    ASSERT_TRUE(read.LoadData(file, &remaining));
    EXPECT_TRUE(read.refPoint == CKivCoord3D(4, 5, 6));
}

TEST_F(CSyasenCheckBlockParamFile, CheckPointsComeBackWithTheirReferencePoints)
{
    CSyasenCheckBlockParam s = Sample();
    s.chkPoints.resize(1);
    s.chkPoints[0].SetCheckPoint(CKivCoord3D(1, -4, 0.5));
    s.chkPoints[0].set1BaseValue = 0.75;
    // Two radial points cover both cases: the first has no reference points and must be given some
    // on reading, the second brings its own pair and a block, which must survive unchanged.
    s.radialChkPoints.resize(2);
    s.radialChkPoints[0].SetCheckPoint(CKivCoord3D(2, -4, 0.5));
    s.radialChkPoints[1].SetCheckPoint(CKivCoord3D(3, -4, 0.5));
    s.radialChkPoints[1].refPoint1 = Pt(5, 5);
    s.radialChkPoints[1].refPoint2 = Pt(6, 6);
    s.radialChkPoints[1].refPointsSet = true;
    s.radialChkPoints[1].ownBlocks = Blocks({Box(0, 0, 1, 1)});
    s.sectionLines.resize(1);
    s.sectionLines[0].offset = 2.5;
    s.sectionLines[0].sectionLine = CoordLine2D(0, 0, 10, 0);
    s.sectionLines[0].referenceLine = CoordLine2D(0, -4, 10, -4);
    const Bytes bytes = folder.SavedBytes(s);
    ASSERT_FALSE(bytes.empty());
    CSyasenCheckBlockParam expected = s;
    // The saved record does not hold these values, so they fall back to the defaults of the empty
    // set that is read into: number -1, spares 0.0, 0.0, 1.0 and -1.
    expected.blockNo = -1;
    expected.spare1 = expected.spare2 = 0.0;
    expected.spare3 = 1.0;
    expected.spare4 = -1;
    expected.roadDistances = {6.0};
    // A radial point without reference points takes the set's begin and end point.
    expected.radialChkPoints[0].refPoint1 = s.begPoint;
    expected.radialChkPoints[0].refPoint2 = s.endPoint;
    expected.radialChkPoints[0].refPointsSet = true;
    ExpectFileRead(folder, bytes, CSyasenCheckBlockParam(), expected);
    // The target here is a filled set rather than a default one, so a refused read that had
    // already changed some field would show up as a difference.
    ExpectFileRefused(folder, bytes, Sample());
}

TEST_F(CSyasenCheckBlockParamFile, AnEdgeWithoutLengthIsNoEdge)
{
    CSyasenCheckBlockParam s = Sample();
    // The begin point is (1, 2), so the two ends are only 0.00002 apart. Reading treats that as no
    // length and sets the edge number to -1, though the stored number is 2; the end point itself
    // is kept as stored.
    s.endPoint = Pt(1.00002, 2);
    CSyasenCheckBlockParam expected = ReadOver(CSyasenCheckBlockParam());
    expected.endPoint = s.endPoint;
    expected.edgeNo = -1;
    ExpectFileRead(folder, SetFile(s), CSyasenCheckBlockParam(), expected);
}

TEST_F(CSyasenCheckBlockParamFile, RefusedRecordsLeaveTheSet)
{
    const Bytes good = SetFile(Sample());
    // The tag is the first four bytes of the record. Changing it in a copy leaves the rest valid,
    // so a refusal can only come from the tag.
    auto withTag = [&good](int tag) {
        Bytes b = good;
        std::memcpy(b.data(), &tag, 4);
        return b;
    };
    // The counts of radial and basic check points stand after the header (153 bytes), the calculation kinds and
    // the blocks.
    const std::size_t radialAt = 153 + site_form::KindFile(Sample().calcKind).size() + BlockList(Sample().blocks).size();
    auto withCount = [&good](std::size_t at, int count) {
        Bytes b = good;
        std::memcpy(b.data() + at, &count, 4);
        return b;
    };
    // The sample has no check points, so both counts are already 0 and writing 0 again must change
    // nothing. These two assertions prove the computed offsets; if the header size changes, they
    // fail before the refusal cases patch the wrong bytes.
    ASSERT_EQ(withCount(radialAt, 0), good);
    ASSERT_EQ(withCount(radialAt + 4, 0), good);
    // Tags 999 and 1024 lie just outside the accepted range, which reaches down to 1000. The
    // counts cover negative values, a size far beyond the record, and a basic count of 1 where no
    // such point was written.
    ExpectFileRefused(folder, good, CSyasenCheckBlockParam(),
                      {withTag(999), withTag(1024), withTag(-1), withCount(radialAt, -1), withCount(radialAt, 0x7fffffff),
                       withCount(radialAt + 4, -3), withCount(radialAt + 4, 1)});
}

// ---- the older records

// The outlines of the old records' legacy lists and planned building.
const Outline kBlock = Rect(0, 0, 4, 3, 5.0);
const Outline kOwnBase = Rect(1, -6, 2, -5, 2.0);
const Outline kOwnPlan = Rect(3, -6, 4, -5, 3.0);
const Outline kBuilding = Rect(5, 0, 8, 3, 7.0, 0.5);
const Outline kPlan = Rect(5, 5, 8, 8, 6.0);
// The first pair, kEnvA and kPlanB, is written at tags 1003 to 1006. At 1006 the second pair
// follows, and only that one reaches the resulting blocks. Each outline has its own position so
// the expected lists show which was used.
const Outline kEnvA = Rect(0, 10, 1, 11, 4.0);
const Outline kPlanB = Rect(2, 10, 3, 11, 4.0);
const Outline kEnvA2 = Rect(4, 10, 5, 11, 4.0);
const Outline kPlanB2 = Rect(6, 10, 7, 11, 4.0);
const Outline kSlope = Rect(-2, 0, 6, 3, 9.0);
// Written from tag 1009 on, after the slope blocks. The reader has to step over it to reach the
// lines, and it must appear in none of the resulting lists.
const Outline kDropped = Rect(50, 50, 51, 51, 1.0);
const Outline kSite = Rect(0, 0, 20, 15, 0.5);

CSyasenCheckCalcKind RadialKind()
{
    CSyasenCheckCalcKind k = SampleKind();
    // Only the calculation type changes. The differing line types 3 and 1 stay, which makes
    // visible that records up to tag 1016 force both to the radial type.
    k.calcType = CSyasenCheckCalcKind::CALC_RADIAL;
    return k;
}

// The old kind a record of tags 1002 to 1006 holds here: radial at 1002, basic with no cuts at 1003 to 1005,
// basic with half cuts at 1006.
int OldKindOf(int tag)
{
    return tag == 1002 ? 1 : tag == 1006 ? 3 : 2;
}

// The raw values of the check point of tags up to 1003.
Bytes RawPoint()
{
    // Takes 64 bytes: one int, five doubles and five ints (4 + 40 + 20). The values must agree
    // with those ExpectedOld assigns to the point for these tags.
    return FixtureBytes().I32(11).F64(1.5).F64(-6).F64(0.25).F64(0.7).F64(0.8).I32(1).I32(2).I32(3).I32(4).I32(5).Bytes();
}

// A record of an older tag, laid out as that tag holds it; the vertex count of the line of tags 1011 to 1016
// (three vertices follow it).
Bytes OldFile(int tag, int lineCount = 3)
{
    FixtureBytes b;
    // The statements below follow the byte order of the record, not the order in which tags gained
    // fields: the group number of tag 1014 stands before the reference number of tag 1008. Moving
    // a line shifts every later field.
    b.I32(tag).I32(2);
    if (tag >= 1014) b.I32(5).F64(1.25);
    if (tag >= 1015) b.F64(0.5).F64(-0.5).F64(7.0);
    if (tag >= 1008) b.I32(3);
    if (tag >= 1007) b.F64(8).F64(0.3).F64(0.6).F64(20).F64(2).F64(18).F64(1).F64(2).F64(11).F64(2);
    if (tag >= 1010) b.U8(1);
    // These two ints exist only up to tag 1004. They have no counterpart in ExpectedOld, so the
    // reader must consume them without storing them in a compared field.
    if (tag <= 1004) b.I32(77).I32(88);
    if (tag >= 1007) b.Append(site_form::KindFile(RadialKind()));
    else if (tag >= 1002) b.I32(OldKindOf(tag));
    // The legacy list holds the same outline twice on purpose: tags up to 1009 drop the repeat,
    // while 1010 to 1012 keep both. From 1013 on the block list stores the roles as well, so the
    // list position no longer decides them.
    b.Append(tag >= 1013 ? BlockList(Blocks({Box(0, 0, 4, 3, 5.0)})) : LegacyList({kBlock, kBlock}));
    if (tag <= 1003) {
        b.I32(1).Append(RawPoint());
        if (tag >= 1001) b.Append(block_test::EmptySphereBlockFile()).Append(block_test::EmptySphereBlockFile());
        if (tag >= 1002) b.Append(LegacyList({kOwnBase}));
        if (tag == 1003) b.Append(LegacyList({kOwnPlan}));
    } else {
        // Tags from 1004 on have a radial count here, written as 0. The basic count that follows
        // it exists only from tag 1007.
        b.I32(0);
    }
    if (tag >= 1007) b.I32(0);
    if (tag <= 1002) b.I32(1).Append(PlanBuilding(true, kBuilding));
    if (tag >= 1003 && tag <= 1012) b.Append(LegacyList({kPlan}));
    if (tag >= 1003 && tag <= 1006) b.Append(LegacyList({kEnvA})).Append(LegacyList({kPlanB}));
    if (tag == 1006) b.Append(LegacyList({kEnvA2})).Append(LegacyList({kPlanB2}));
    if (tag >= 1007) b.Append(tag >= 1013 ? BlockList(Blocks({Box(-2, 0, 6, 3, 9.0)})) : LegacyList({kSlope}));
    if (tag >= 1009) b.Append(tag >= 1013 ? BlockList(Blocks({Box(50, 50, 51, 51, 1.0)})) : LegacyList({kDropped}));
    if (tag >= 1017) {
        // Stored with the other arc direction than the one ExpectedOld expects, to prove that the
        // kind is converted while reading.
        b.Append(Lines(SampleLines(CKivCoord3DCrsPnt::CENTER_CCW)));
    } else if (tag >= 1011) {
        // Three vertices of 28 bytes each, three doubles and an int. They are written whatever
        // lineCount says, so a caller can make the count disagree with the data.
        b.I32(lineCount).F64(0).F64(-4).F64(0.5).I32(0).F64(10).F64(-4).F64(0.5).I32(0).F64(10).F64(0).F64(0.5).I32(1);
    }
    if (tag >= 1012) {
        b.F64(3.5);
        b.Append(tag >= 1013 ? BlockList(Blocks({Box(0, 0, 20, 15, 0.5)})) : LegacyList({kSite}));
    }
    if (tag >= 1016) b.Append(EdgePoints(CSyasenCheckBlockEdgePointBase())).Append(EdgePoints(CSyasenCheckBlockEdgePointPlan()));
    // The data type is a four-byte int from tag 1021 and a single byte at 1017 to 1020. The newer
    // case has to be tested first, since the second condition holds for it too.
    if (tag >= 1021) b.I32(2);
    else if (tag >= 1017) b.U8(2);
    if (tag >= 1018) b.F64(8.0);
    if (tag >= 1019) b.F64(4.0);
    if (tag >= 1020) b.Append(NoSectionLines());
    if (tag >= 1022) b.F64(6.0);
    return b.Bytes();
}

// The set an older record is read over: values that older records lack are kept.
CSyasenCheckBlockParam OldReader()
{
    CSyasenCheckBlockParam s;
    // These values differ from what the old records store, so each comparison shows whether a
    // field was taken from the record or left alone. For instance the reference number stays 7
    // below tag 1008 and becomes 3 from 1009.
    s.blockNo = 4;
    s.groupNo = 9;
    s.groundHeight = 0.75;
    s.spare5 = 9.5;
    s.refNo = 7;
    s.pitchBaseWidth = 6;
    s.begPoint = Pt(3, 3);
    s.endPoint = Pt(13, 3);
    s.optionFlag = true;
    s.calcKind.arcCpntFlag = false;
    s.calcKind.auxFlag = false;
    s.usedPitch = 1.0;
    s.dataType = 3;
    s.cpntPitch = 2.5;
    s.roadDistances = {9.0};
    return s;
}

// A block as the records keep it: its roles and its corners with both heights.
std::string Shape(bool setback, bool shadow, const std::vector<CKivCoord3DEx>& corners)
{
    // std::to_string prints six decimals, so corners are compared to that precision. As text, a
    // mismatch also shows the roles and coordinates directly in the test output.
    std::string s = std::string(setback ? "S" : "-") + (shadow ? "H" : "-");
    for (const CKivCoord3DEx& p : corners) {
        s += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "," +
             std::to_string(p.z2) + ")";
    }
    return s;
}

// Turns loaded blocks into the same text as the overload below makes from plain outlines, so both
// sides can be compared as vectors, including their order.
std::vector<std::string> Shapes(const CKivBlockCubeArray& list)
{
    std::vector<std::string> shapes;
    for (const CKivBlockCube& b : list) {
        std::vector<CKivCoord3DEx> corners;
        for (const CKivBlockCoord& v : b.Coords()) corners.push_back(v.point);
        shapes.push_back(Shape(b.IsSyasen(), b.IsHikage(), corners));
    }
    return shapes;
}

std::vector<std::string> Shapes(std::initializer_list<std::pair<std::string, Outline>> blocks)
{
    std::vector<std::string> shapes;
    // The role string must have at least two characters, as both are read by position: "S-" means
    // setback only, "-H" shadow only, "SH" both and "--" neither.
    for (const auto& [roles, corners] : blocks) shapes.push_back(Shape(roles[0] == 'S', roles[1] == 'H', corners));
    return shapes;
}

// The blocks the record of the tag gives, from the Part's rules.
std::vector<std::string> ExpectedBlocks(int tag)
{
    // From tag 1013 a single block carries both roles. Below that the result is assembled from
    // separate lists: tag 1003 gives kBlock, kPlan, kEnvA and kPlanB, while tag 1012 gives kBlock
    // twice and then kPlan.
    if (tag >= 1013) return Shapes({{"SH", kBlock}});
    std::vector<std::string> shapes = Shapes({{"S-", kBlock}});
    // Duplicates go up to tag 1009.
    if (tag >= 1010) shapes.push_back(shapes.front());
    const std::vector<std::string> plan = Shapes({{tag <= 1002 ? "-H" : "-H", tag <= 1002 ? kBuilding : kPlan}});
    shapes.insert(shapes.end(), plan.begin(), plan.end());
    if (tag >= 1003 && tag <= 1005) {
        const std::vector<std::string> lists = Shapes({{"S-", kEnvA}, {"-H", kPlanB}});
        shapes.insert(shapes.end(), lists.begin(), lists.end());
    }
    // The record of this tag also contains kEnvA and kPlanB, but they are not expected here; the
    // second pair replaces them.
    if (tag == 1006) {
        const std::vector<std::string> lists = Shapes({{"S-", kEnvA2}, {"-H", kPlanB2}});
        shapes.insert(shapes.end(), lists.begin(), lists.end());
    }
    return shapes;
}

// The set an older record gives over OldReader, apart from its block lists.
CSyasenCheckBlockParam ExpectedOld(int tag)
{
    CSyasenCheckBlockParam s = OldReader();
    s.edgeNo = 2;
    if (tag >= 1014) {
        s.groupNo = 5;
        s.groundHeight = 1.25;
    }
    if (tag >= 1015) {
        s.spare5 = 0.5;
        s.spare6 = -0.5;
        s.spare7 = 7.0;
    }
    // Tag 1008 stores 3 like the later tags, yet the result is -1: the stored number is read past
    // and not taken over. Before 1008 the reader's 7 stays.
    if (tag >= 1008) s.refNo = tag == 1008 ? -1 : 3;
    // An exception to keeping what a record lacks: the reader starts with true, and a record below
    // tag 1010 sets it to false.
    s.optionFlag = tag >= 1010;
    if (tag >= 1007) {
        s.pitchBaseWidth = 8;
        s.baseHeight1 = 0.3;
        s.baseHeight2 = 0.6;
        s.lineLength = 20;
        s.rangeBeg = 2;
        s.rangeEnd = 18;
        s.begPoint = Pt(1, 2);
        s.endPoint = Pt(11, 2);
        s.calcKind = RadialKind();
        // Radial records before tag 1017 are bounded radially at both ends.
        if (tag <= 1016) s.calcKind.begLineType = s.calcKind.endLineType = CSyasenCheckCalcKind::LINE_RADIAL;
    } else {
        // Works on the reader's kind in place, since these records store no full kind. The types,
        // cuts and offsets are reset to 0, but the two flags keep the reader's values. Tags 1000
        // and 1001 end here, as they have no old kind either.
        CSyasenCheckCalcKind& k = s.calcKind;
        k.begCpntType = k.endCpntType = k.begCutType = k.endCutType = k.calcType = 0;
        k.begLineType = k.endLineType = 0;
        k.begCpntOffset = k.endCpntOffset = k.begLineOffset = k.endLineOffset = 0;
        if (tag >= 1002) {
            const int old = OldKindOf(tag);
            k.begLineType = k.endLineType = CSyasenCheckCalcKind::LINE_OLD;
            if (old == 1) k.calcType = CSyasenCheckCalcKind::CALC_RADIAL;
            if (old == 3) k.begCutType = k.endCutType = CSyasenCheckCalcKind::CUT_HALF;
        }
    }
    if (tag <= 1003) {
        CSphereRatioParam p;
        p.values.setting1 = 11;
        p.values.x = 1.5;
        p.values.y = -6;
        p.values.z = 0.25;
        p.values.baseValue = 0.7;
        p.values.planValue = 0.8;
        for (int i = 0; i < 5; ++i) p.values.settings[i] = i + 1;
        // Records this old hold no begin or end point of their own, so the point takes the
        // reader's (3, 3) and (13, 3).
        p.refPoint1 = s.begPoint;
        p.refPoint2 = s.endPoint;
        p.refPointsSet = true;
        s.radialChkPoints.push_back(p);
    }
    // Up to tag 1003 the one stored point is expected in both lists. At 1004 to 1006 both are
    // empty, and the assignment changes nothing.
    if (tag <= 1006) s.chkPoints = s.radialChkPoints;
    // The arc centre stored as kind 1 comes back as kind 2 up to tag 1022.
    if (tag >= 1017) {
        s.cpntLines = SampleLines(CKivCoord3DCrsPnt::CENTER_CW);
    } else if (tag >= 1011) {
        CSyasenCheckCpntlineArray lines = SampleLines(CKivCoord3DCrsPnt::CENTER_CW);
        // Records of tags 1011 to 1016 hold three vertices, while the sample line has four.
        lines[0].pop_back();
        s.cpntLines = lines;
    }
    if (tag >= 1012) s.usedPitch = 3.5;
    // Below tag 1017 the reader's type 3 stays; from there on the stored 2 replaces it, whether it
    // was written as a byte or as an int.
    if (tag >= 1017) s.dataType = 2;
    if (tag >= 1019) s.cpntPitch = 4.0;
    if (tag >= 1022) s.roadDistances.Add(6.0);
    return s;
}

// The set without its block lists, to compare the rest exactly.
CSyasenCheckBlockParam WithoutBlocks(CSyasenCheckBlockParam s)
{
    // Works on a copy, so the caller still has the block lists for the comparison by Shapes. The
    // lists inside the check points must be emptied too, or the set comparison would include them.
    s.blocks.Clear();
    s.slopeBlocks.Clear();
    s.siteBlocks.Clear();
    for (CSphereRatioParam& p : s.radialChkPoints) p.ownBlocks.Clear();
    for (CSphereRatioParam& p : s.chkPoints) p.ownBlocks.Clear();
    return s;
}

TEST_F(CSyasenCheckBlockParamFile, EveryOlderTagIsRead)
{
    for (int tag = 1000; tag <= 1022; ++tag) {
        // The tag is added to each failure message. An ASSERT ends the whole test, so the tags
        // after a failing one are then not run.
        SCOPED_TRACE("tag " + std::to_string(tag));
        const Bytes bytes = OldFile(tag);
        CKivFileIO file;
        ASSERT_TRUE(folder.OpenWith(file, bytes));
        CSyasenCheckBlockParam read = OldReader();
        int remaining = static_cast<int>(bytes.size());
        ASSERT_TRUE(read.LoadData(file, &remaining));
        // Zero proves that the reader consumed the layout exactly; fields of the wrong width could
        // otherwise go unnoticed at the end of the record.
        EXPECT_EQ(remaining, 0);
        EXPECT_TRUE(WithoutBlocks(read) == WithoutBlocks(ExpectedOld(tag)));
        EXPECT_EQ(Shapes(read.blocks), ExpectedBlocks(tag));
        // Legacy lists of slope and site blocks give blocks without a role, while the newer block
        // lists bring both roles with them.
        EXPECT_EQ(Shapes(read.slopeBlocks),
                  tag >= 1013 ? Shapes({{"SH", kSlope}}) : tag >= 1007 ? Shapes({{"--", kSlope}}) : Shapes({}));
        EXPECT_EQ(Shapes(read.siteBlocks),
                  tag >= 1013 ? Shapes({{"SH", kSite}}) : tag == 1012 ? Shapes({{"--", kSite}}) : Shapes({}));
        if (tag <= 1003) {
            ASSERT_EQ(read.radialChkPoints.size(), 1U);
            std::vector<std::string> own;
            if (tag >= 1002) own = Shapes({{"S-", kOwnBase}});
            if (tag == 1003) own.push_back(Shapes({{"-H", kOwnPlan}}).front());
            EXPECT_EQ(Shapes(read.radialChkPoints[0].ownBlocks), own);
        }
    }
}

TEST_F(CSyasenCheckBlockParamFile, OlderRecordsThatCannotBeRead)
{
    // An old kind outside 0 to 3.
    for (int old : {4, -1}) {
        Bytes bytes = OldFile(1002);
        // The old kind of tag 1002 follows the tag, the edge number and the two ints 77 and 88,
        // which puts it at byte 16.
        const int at = 4 + 4 + 8;
        std::memcpy(bytes.data() + at, &old, 4);
        ExpectFileRefused(folder, OldFile(1002), OldReader(), {bytes});
    }
    // Every truncation of a record of each layout.
    for (int tag : {1000, 1003, 1006, 1011, 1012, 1016, 1020}) ExpectFileRefused(folder, OldFile(tag), OldReader());
}

TEST_F(CSyasenCheckBlockParamFile, CountsBeyondTheRecordAreRefused)
{
    // Tag 1003 up to its radial count: header, two ints, old kind, the block list.
    FixtureBytes head;
    head.I32(1003).I32(2).I32(77).I32(88).I32(2).Append(LegacyList({}));
    const Bytes negative = FixtureBytes(head).I32(-1).Bytes();
    const Bytes huge = FixtureBytes(head).I32(0x7fffffff).Bytes();
    for (const Bytes& bytes : {negative, huge}) {
        CKivFileIO file;
        ASSERT_TRUE(folder.OpenWith(file, bytes));
        CSyasenCheckBlockParam read = OldReader();
        // Claims 1073741824 bytes, far more than the input has, so the size passed in gives no
        // tight limit. Even so, 0x7fffffff points of 64 bytes would exceed it, and the set must
        // stay as it was.
        int remaining = 1 << 30;
        EXPECT_FALSE(read.LoadData(file, &remaining));
        EXPECT_TRUE(read == OldReader());
    }
}

TEST_F(CSyasenCheckBlockParamFile, TheOneLineOfTags1011To1016)
{
    // A vertex count the record cannot hold is refused.
    ExpectFileRefused(folder, OldFile(1011), OldReader(), {OldFile(1011, 1000), OldFile(1011, 0x7fffffff)});
    // A count below 1 empties the lines (the three vertices after it are not read).
    for (int count : {0, -5}) {
        const Bytes bytes = OldFile(1011, count);
        CKivFileIO file;
        ASSERT_TRUE(folder.OpenWith(file, bytes));
        CSyasenCheckBlockParam read = OldReader();
        // The target gets a line first, so the test shows that the record empties the list and
        // does not just leave it empty.
        read.cpntLines = SampleLines(CKivCoord3DCrsPnt::CENTER_CW);
        int remaining = static_cast<int>(bytes.size());
        ASSERT_TRUE(read.LoadData(file, &remaining));
        // The record of tag 1011 ends with the line, so the three unread vertices of 28 bytes are
        // all that is left: 84 bytes.
        EXPECT_EQ(remaining, 3 * 28);
        EXPECT_TRUE(read.cpntLines.empty());
    }
}

// ---- the list record

TEST_F(CSyasenCheckBlockParamFile, TheListRecord)
{
    CSyasenCheckBlockParamArray list;
    list.push_back(Sample());
    list.push_back(Sample());
    list[1].edgeNo = 3;
    list[1].dataType = CSyasenCheckBlockParam::DATA_AUTO;
    const Bytes bytes = FixtureBytes().I32(2).Append(SetFile(list[0])).Append(SetFile(list[1])).Bytes();
    EXPECT_EQ(folder.SavedBytes(list), bytes);

    // The size is passed apart from the bytes so that the two can disagree. EXPECT is used for
    // opening because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    auto read = [&](const Bytes& input, int size, CSyasenCheckBlockParamArray& into, bool second = false) {
        CKivFileIO file;
        EXPECT_TRUE(folder.OpenWith(file, input));
        return second ? into.ReadData2(file, size) : into.ReadData(file, size);
    };
    CSyasenCheckBlockParamArray loaded;
    ASSERT_TRUE(read(bytes, static_cast<int>(bytes.size()), loaded));
    ASSERT_EQ(loaded.size(), 2U);
    for (int i = 0; i < 2; ++i) {
        CSyasenCheckBlockParam expected = ReadOver(CSyasenCheckBlockParam());
        expected.edgeNo = list[static_cast<std::size_t>(i)].edgeNo;
        expected.dataType = list[static_cast<std::size_t>(i)].dataType;
        // The record stores no number, so each set is numbered by its position in the list.
        expected.blockNo = i;
        EXPECT_TRUE(loaded[static_cast<std::size_t>(i)] == expected) << i;
    }
    // Only the second set has the automatic data type; the first is composite and is not counted.
    EXPECT_EQ(loaded.GetCurrentAutoBlockSize(), 1);
    CSyasenCheckBlockParamArray again;
    EXPECT_TRUE(read(bytes, static_cast<int>(bytes.size()), again, true));
    EXPECT_TRUE(again == loaded);

    // The sets must use up exactly the size; a list that is refused stays as it was.
    const CSyasenCheckBlockParamArray before = loaded;
    Bytes longer = bytes;
    longer.push_back(0);
    // Covers one byte left over, a size one too small, a size one too large, a negative count, a
    // count of 1000 with no data, and sizes too small even for the count. None may alter the
    // loaded list.
    EXPECT_FALSE(read(longer, static_cast<int>(longer.size()), loaded));
    EXPECT_FALSE(read(bytes, static_cast<int>(bytes.size()) - 1, loaded));
    EXPECT_FALSE(read(bytes, static_cast<int>(bytes.size()) + 1, loaded));
    EXPECT_FALSE(read(FixtureBytes().I32(-1).Bytes(), 4, loaded));
    EXPECT_FALSE(read(FixtureBytes().I32(1000).Bytes(), 4, loaded));
    EXPECT_FALSE(read(bytes, 3, loaded));
    EXPECT_FALSE(read(bytes, std::numeric_limits<int>::min(), loaded));
    EXPECT_TRUE(loaded == before);

    // An empty list is a count of 0 in exactly 4 bytes.
    CSyasenCheckBlockParamArray empty;
    EXPECT_TRUE(read(FixtureBytes().I32(0).Bytes(), 4, loaded));
    EXPECT_TRUE(loaded == empty);
    EXPECT_EQ(folder.SavedBytes(empty), FixtureBytes().I32(0).Bytes());
}

// ---- the archive form

TEST(CSyasenCheckBlockParamArchive, ByteForByteAtEachVersion)
{
    // The versions stand on both sides of the limits at 16, 26 and 27. Version 26 keeps spares 1
    // to 3 but not spare4, and 15 loses the second distance as well as the spares.
    for (int version : {27, 26, 16, 15, 14, 13, 2}) {
        // Before version 16 one distance is kept, before 26 (27) the spares are not stored.
        CSyasenCheckBlockParam expected = Sample();
        // Unlike the file record, the archive form carries the block number and replaces the
        // distances, so the expectation starts from the sample and only the missing spares come
        // from the reader.
        CSyasenCheckBlockParam reader;
        if (version < 16) expected.roadDistances = {6.0};
        if (version < 26) {
            expected.spare1 = reader.spare1;
            expected.spare2 = reader.spare2;
            expected.spare3 = reader.spare3;
        }
        if (version < 27) expected.spare4 = reader.spare4;
        ExpectArchiveForm(version, SetForm(Sample(), version), reader, expected);
    }
    ExpectArchiveRefused(27, SetForm(Sample(), 27), CSyasenCheckBlockParam());
}

TEST(CSyasenCheckBlockParamArchive, TheListAndItsCheckPoints)
{
    CSyasenCheckBlockParamArray list;
    list.push_back(Sample());
    list.push_back(CSyasenCheckBlockParam());
    // The first set has no check points, so the second one, otherwise at its defaults, covers them
    // in the round trip.
    list[1].chkPoints.resize(1);
    list[1].chkPoints[0].SetCheckPoint(CKivCoord3D(1, 2, 3));
    list[1].radialChkPoints.resize(1);
    list[1].sectionLines.resize(1);
    MemoryKivArchive out(27);
    ASSERT_TRUE(list.Serialize(out));
    // The list's name and count, then the first set's form.
    const Bytes head = FixtureBytes().Str("CSyasenCheckBlockParamArray").I32(2).Append(SetForm(Sample(), 27)).Bytes();
    // The length is asserted first because std::equal with three iterators reads as many bytes
    // from the output as head has, and would run past the end of a shorter output.
    ASSERT_GE(out.Bytes().size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), out.Bytes().begin()));
    MemoryKivArchive in = out.Reader();
    CSyasenCheckBlockParamArray read;
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_TRUE(read == list);
    EXPECT_EQ(in.GetReadRemaining(), 0);
    // The sample is composite and the second set has the default type 0, so one automatic set is
    // counted after loading as well.
    EXPECT_EQ(read.GetCurrentAutoBlockSize(), 1);
    // A truncated list is refused and the list stays.
    Bytes cut = out.Bytes();
    cut.resize(cut.size() - 1);
    MemoryKivArchive truncated(27, cut);
    CSyasenCheckBlockParamArray kept(1);
    EXPECT_FALSE(kept.Serialize(truncated));
    EXPECT_EQ(kept.size(), 1U);
}

// ---- the small parts

TEST(CSyasenCheckBlockParam, DefaultsAndDataTypeNames)
{
    const CSyasenCheckBlockParam s;
    EXPECT_EQ(s.blockNo, -1);
    EXPECT_EQ(s.edgeNo, 0);
    EXPECT_EQ(s.groupNo, -1);
    EXPECT_EQ(s.spare3, 1.0);
    EXPECT_EQ(s.spare4, -1);
    EXPECT_EQ(s.refNo, -1);
    EXPECT_TRUE(s.calcKind == CSyasenCheckCalcKind());
    EXPECT_EQ(s.dataType, 0);
    EXPECT_EQ(s.GetDataTypeName(), "自動");
    // Types outside 0 to 3 are valid input and give the name for unknown instead of failing, on
    // both sides of the range.
    const std::pair<int, const char*> names[] = {{0, "自動"}, {1, "任意"}, {2, "複合隣地"}, {3, "再地区"}, {4, "不明"}, {-1, "不明"}};
    for (const auto& [type, name] : names) EXPECT_EQ(CSyasenCheckBlockParam::GetDataTypeName(type), name) << type;
}

TEST(CSyasenCheckBlockParam, PitchAndArea)
{
    CSyasenCheckBlockParam s;
    s.pitchBaseWidth = 8.0;
    // Despite its name the call fills the field: a width of 8 gives a pitch of 4 when none is set.
    // A pitch already set, 3 below, is left alone.
    s.GetCpntPitch();
    EXPECT_EQ(s.cpntPitch, 4.0);
    s.cpntPitch = 3.0;
    s.GetCpntPitch();
    EXPECT_EQ(s.cpntPitch, 3.0);

    std::vector<CKivCoord3DEx> square = {CKivCoord3DEx(0, 0, 1, 0), CKivCoord3DEx(1, 0, 1, 0), CKivCoord3DEx(1, 1, 1, 0),
                                         CKivCoord3DEx(0, 1, 1, 0)};
    // The area is signed by the direction of the corners: the unit square gives 1
    // counter-clockwise and -1 once reversed. Callers that need a size must allow for the sign,
    // and no corners give 0.
    EXPECT_EQ(CSyasenCheckBlockParam::CalcArea(square), 1.0);
    std::reverse(square.begin(), square.end());
    EXPECT_EQ(CSyasenCheckBlockParam::CalcArea(square), -1.0);
    EXPECT_EQ(CSyasenCheckBlockParam::CalcArea({}), 0.0);
}

TEST(CSyasenCheckBlockParam, EveryFieldButTheReferencePointCounts)
{
    using Change = void (*)(CSyasenCheckBlockParam&);
    // Each entry changes one thing in a default set and must make it unequal. The lambdas cannot
    // capture, since they convert to plain function pointers. A field added to the set needs an
    // entry here for its comparison to be covered.
    const Change changes[] = {
        [](CSyasenCheckBlockParam& s) { s.blockNo = 1; }, [](CSyasenCheckBlockParam& s) { s.edgeNo = 1; },
        [](CSyasenCheckBlockParam& s) { s.groupNo = 1; }, [](CSyasenCheckBlockParam& s) { s.spare1 = 1; },
        [](CSyasenCheckBlockParam& s) { s.spare3 = 2; }, [](CSyasenCheckBlockParam& s) { s.spare4 = 1; },
        [](CSyasenCheckBlockParam& s) { s.roadDistances.Add(1); }, [](CSyasenCheckBlockParam& s) { s.groundHeight = 1; },
        [](CSyasenCheckBlockParam& s) { s.refNo = 1; }, [](CSyasenCheckBlockParam& s) { s.spare7 = 1; },
        [](CSyasenCheckBlockParam& s) { s.calcKind.endCutType = 1; },
        [](CSyasenCheckBlockParam& s) { s.blocks.AddBlock(Box(0, 0, 1, 1)); },
        [](CSyasenCheckBlockParam& s) { s.chkPoints.resize(1); },
        [](CSyasenCheckBlockParam& s) { s.radialChkPoints.resize(1); },
        [](CSyasenCheckBlockParam& s) { s.slopeBlocks.AddBlock(Box(0, 0, 1, 1)); },
        [](CSyasenCheckBlockParam& s) { s.siteBlocks.AddBlock(Box(0, 0, 1, 1)); },
        [](CSyasenCheckBlockParam& s) { s.cpntLines.resize(1); },
        [](CSyasenCheckBlockParam& s) { s.baseEdgePoint.pitch = 2; },
        [](CSyasenCheckBlockParam& s) { s.planEdgePoint.divisionCount = 5; },
        [](CSyasenCheckBlockParam& s) { s.pitchBaseWidth = 1; }, [](CSyasenCheckBlockParam& s) { s.cpntPitch = 1; },
        [](CSyasenCheckBlockParam& s) { s.baseHeight2 = 1; }, [](CSyasenCheckBlockParam& s) { s.begPoint = Pt(0, 3e-5); },
        [](CSyasenCheckBlockParam& s) { s.endPoint = Pt(1, 0); }, [](CSyasenCheckBlockParam& s) { s.lineLength = 1; },
        [](CSyasenCheckBlockParam& s) { s.rangeBeg = 1; }, [](CSyasenCheckBlockParam& s) { s.rangeEnd = 1; },
        [](CSyasenCheckBlockParam& s) { s.optionFlag = true; }, [](CSyasenCheckBlockParam& s) { s.usedPitch = 1; },
        [](CSyasenCheckBlockParam& s) { s.dataType = 1; }, [](CSyasenCheckBlockParam& s) { s.sectionLines.resize(1); },
        [](CSyasenCheckBlockParam& s) { s.spare5 = std::numeric_limits<double>::quiet_NaN(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        CSyasenCheckBlockParam changed;
        changes[i](changed);
        EXPECT_TRUE(changed != CSyasenCheckBlockParam()) << "change " << i;
    }
    CSyasenCheckBlockParam near;
    // Shows the tolerance for points from the inside: offsets of 0.00002 count as equal, while the
    // change of 0.00003 in the list above does not. The reference point is changed too and must
    // not matter.
    near.begPoint = Pt(2e-5, -2e-5);
    near.refPoint = CKivCoord3D(1, 2, 3);
    EXPECT_TRUE(near == CSyasenCheckBlockParam());
}

TEST(CSyasenCheckRoadDistanceArray, DistinctValuesAndTheirForm)
{
    CSyasenCheckRoadDistanceArray d;
    d.Add(4.0);
    d.Add(6.0);
    d.Add(4.0);
    EXPECT_EQ(d, (CSyasenCheckRoadDistanceArray{4.0, 6.0}));
    const Bytes form = FixtureBytes().Str("CSyasenCheckRoadDistanceArray").I32(2).F64(4.0).F64(6.0).Bytes();
    MemoryKivArchive out(20);
    ASSERT_TRUE(d.Serialize(out));
    EXPECT_EQ(out.Bytes(), form);
    MemoryKivArchive in = out.Reader();
    // Starts with a value that is not in the archive: after reading, 1.0 is gone, so Serialize
    // replaces the contents and does not merge them.
    CSyasenCheckRoadDistanceArray read{1.0};
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read, d);
    // A count the bytes cannot hold is refused and the list stays.
    MemoryKivArchive bad(20, FixtureBytes().Str("CSyasenCheckRoadDistanceArray").I32(3).F64(1).Bytes());
    EXPECT_FALSE(read.Serialize(bad));
    EXPECT_EQ(read, d);
}

} // namespace
