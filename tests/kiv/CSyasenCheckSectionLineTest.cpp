/*
 * Checks a section line laid across or along a reference line, the blocks cut to its left, the
 * road profile at its start, and the points spread along block edges. SetLength has to run before
 * CutBlock, because the cut uses the segment that SetLength lays. The stored-form tests build the
 * expected bytes by hand from the same fields, once for files and once for archives, whose field
 * orders differ. Edge points are not stored: the records hold the edges and the settings, and
 * CalcPoint works the points out from them.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <vector>

#include "BlockTestSupport.h"
#include "CKivBaseParam.h"
#include "CSyasenCheckBlockEdgePoint.h"
#include "CSyasenCheckSectionLine.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;
using block_test::Box;

CKivHSite Site(std::initializer_list<CKivCoord2D> points)
{
    return CKivHSite(std::vector<CKivCoord2D>(points));
}

// Sets the reference line alone; the section itself is still to be laid by SetLength or assigned
// by the test.
CSyasenCheckSectionLine OnReference(double x0, double y0, double x1, double y1)
{
    CSyasenCheckSectionLine line;
    line.referenceLine = CoordLine2D(x0, y0, x1, y1);
    return line;
}

TEST(CSyasenCheckSectionLine, LaidAcrossOrAlongTheReferenceLine)
{
    const CKivHSite site = Site({{0, 0}, {10, 0}, {10, 20}, {0, 20}});
    CSyasenCheckSectionLine across = OnReference(0, 0, 10, 0);
    const CKivCoord2D p(4, 7);
    across.SetLength(site, &p, CSyasenCheckSectionLine::DIR_ACROSS);
    // The section runs upwards through x = 4. Its offset is measured towards its left, which is
    // the negative x side here, hence -4. The extents are the site's lowest and highest positions
    // along the section, y = 0 and y = 20.
    EXPECT_EQ(across.offset, -4.0);
    EXPECT_EQ(across.extentStart, 0.0);
    EXPECT_EQ(across.extentEnd, 20.0);
    EXPECT_EQ(across.sectionLine.begin, CKivCoord2D(4, 0));
    EXPECT_EQ(across.sectionLine.end, CKivCoord2D(4, 20));
    EXPECT_DOUBLE_EQ(across.sectionLine.length, 20.0);
    EXPECT_EQ(across.GetCoord3D(1), CKivCoord3D(4, 20, 0));
    // An index past the two ends gives the origin instead of failing.
    EXPECT_EQ(across.GetCoord3D(2), CKivCoord3D(0, 0, 0));
    EXPECT_EQ(across.GetSize(), 2);

    CSyasenCheckSectionLine middle = OnReference(0, 0, 10, 0);
    middle.SetLength(site, nullptr, CSyasenCheckSectionLine::DIR_ACROSS);
    // Without a point the section crosses at the middle of the reference line, x = 5.
    EXPECT_EQ(middle.sectionLine.begin, CKivCoord2D(5, 0));

    CSyasenCheckSectionLine along = OnReference(0, 0, 10, 0);
    along.SetLength(site, &p, CSyasenCheckSectionLine::DIR_ALONG);
    // The section lies on the reference line itself; the height 7 of the point p does not move it.
    EXPECT_EQ(along.sectionLine.begin, CKivCoord2D(0, 0));
    EXPECT_EQ(along.sectionLine.end, CKivCoord2D(10, 0));

    // Without site vertices the extent stays open.
    CSyasenCheckSectionLine open = OnReference(0, 0, 10, 0);
    open.SetLength(CKivHSite(), &p, CSyasenCheckSectionLine::DIR_ACROSS);
    // These are the starting values of a search for the smallest and the largest position. With no
    // vertex to lower the one or raise the other, they remain, and start is greater than end.
    EXPECT_EQ(open.extentStart, DBL_MAX);
    EXPECT_EQ(open.extentEnd, -DBL_MAX);
}

TEST(CSyasenCheckSectionLine, DoReverse)
{
    CSyasenCheckSectionLine line = OnReference(0, 0, 10, 0);
    const CKivCoord2D p(4, 7);
    line.SetLength(Site({{0, 0}, {10, 0}, {10, 20}, {0, 20}}), &p, CSyasenCheckSectionLine::DIR_ACROSS);
    const CSyasenCheckSectionLine before = line;
    line.DoReverse(1);
    EXPECT_TRUE(line.reversed);
    // Reversing turns the direction round, so positions along the section change sign: the end at
    // y = 20 becomes the start at -20. Left and right swap as well, which turns the offset from -4
    // into 4.
    EXPECT_EQ(line.sectionLine.begin, CKivCoord2D(4, 20));
    EXPECT_EQ(line.offset, 4.0);
    EXPECT_EQ(line.extentStart, -20.0);
    // Rebuilt from its fields the reversed section covers the same segment.
    CSyasenCheckSectionLine rebuilt = line;
    rebuilt.SetLine();
    EXPECT_EQ(rebuilt.sectionLine.begin, line.sectionLine.begin);
    EXPECT_EQ(rebuilt.sectionLine.end, line.sectionLine.end);
    line.DoReverse(0);
    EXPECT_FALSE(line.reversed);
    // Passing 0 restores the earlier record in full, with the segment, offset and extents as they
    // were.
    EXPECT_TRUE(line == before);
}

TEST(CSyasenCheckSectionLine, CutBlockKeepsTheLeftSide)
{
    // The section from (4, 0) to (4, 20) upwards: its left is x < 4.
    CSyasenCheckSectionLine line = OnReference(0, 0, 10, 0);
    const CKivCoord2D p(4, 7);
    CKivBaseParam base;
    base.mainSite = Site({{0, 0}, {10, 0}, {10, 20}, {0, 20}});
    // Both areas lie at x of 3 or less, wholly left of the section, so neither is cut. Their
    // heights have opposite signs to try both directions from the ground.
    base.heightAreas.push_back({{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, -2.0f});
    base.heightAreas.push_back({{{1, 5}, {3, 5}, {3, 6}, {1, 6}}, 3.0f});
    line.SetLength(base.mainSite, &p, CSyasenCheckSectionLine::DIR_ACROSS);
    CKivBlockCubeArray first;
    first.AddBlock(Box(0, 10, 2, 12));  // wholly left
    first.AddBlock(Box(6, 10, 8, 12));  // wholly right
    CKivBlockCubeArray second;
    second.AddBlock(Box(2, 14, 6, 16)); // across
    line.CutBlock(base, first, second);
    // Two blocks remain, since the one at x from 6 to 8 is dropped; then come the ground slab and
    // one block for each height area, in that order.
    ASSERT_EQ(line.cutBlocks.Size(), 5);
    EXPECT_NEAR(line.cutBlocks[0].CalcArea(), 4.0, 1e-9);
    // The block from x = 2 to 6 is cut at 4, which leaves 2 by 2 of its 4 by 2.
    EXPECT_NEAR(line.cutBlocks[1].CalcArea(), 4.0, 1e-9);
    EXPECT_LE(line.cutBlocks[1].XMax(), 4.0 + 1e-9);
    // The ground slab of the site's left part, from 0 down to -0.01, both roles.
    const CKivBlockCube& slab = line.cutBlocks[2];
    // The left part of the site is 4 wide and 20 deep.
    EXPECT_NEAR(slab.CalcArea(), 80.0, 1e-9);
    EXPECT_DOUBLE_EQ(slab.GetCoord(0).ZH(), 0.0);
    EXPECT_DOUBLE_EQ(slab.GetCoord(0).ZL(), -0.01);
    EXPECT_TRUE(slab.IsSyasen());
    EXPECT_TRUE(slab.IsHikage());
    // The height areas: one from -2 to 0, one from 0 to 3, no roles.
    EXPECT_DOUBLE_EQ(line.cutBlocks[3].GetCoord(0).ZH(), 0.0);
    EXPECT_DOUBLE_EQ(line.cutBlocks[3].GetCoord(0).ZL(), -2.0);
    EXPECT_DOUBLE_EQ(line.cutBlocks[4].GetCoord(0).ZH(), 3.0);
    EXPECT_DOUBLE_EQ(line.cutBlocks[4].GetCoord(0).ZL(), 0.0);
    EXPECT_FALSE(line.cutBlocks[4].IsSyasen());
    // The section starts on the reference line's edge, whose road has no width or height here.
    EXPECT_EQ(line.profilePoints, (std::vector<CKivCoord3D>{CKivCoord3D(4, 0, 0), CKivCoord3D(4, 0, 0)}));
}

TEST(CSyasenCheckSectionLine, RoadProfileWhereTheSectionStartsOnTheRoadEdge)
{
    // The reference line is the site's road edge from (0, 0) to (10, 0); its road is 4 to 6 wide and rises
    // from 0.2 to 0.4.
    CKivBaseParam base;
    base.mainSite = Site({{0, 0}, {10, 0}, {10, 20}, {0, 20}});
    // The road belongs to the site edge that starts at vertex 0, so the values are set on that
    // vertex.
    base.mainSite[0].roadWidthBeg = 4;
    base.mainSite[0].roadWidthEnd = 6;
    base.mainSite[0].roadHeight1 = 0.2f;
    base.mainSite[0].roadHeight2 = 0.4f;
    CSyasenCheckSectionLine line = OnReference(0, 0, 10, 0);
    const CKivCoord2D p(5, 3);
    line.SetLength(base.mainSite, &p, CSyasenCheckSectionLine::DIR_ACROSS);
    line.CutBlock(base, CKivBlockCubeArray(), CKivBlockCubeArray());
    ASSERT_EQ(line.profilePoints.size(), 2U);
    // The section meets the edge halfway, so the height is the mean of both ends. The float
    // constants are repeated here because 0.2f is not exactly 0.2, and the expected height has to
    // contain the same rounding.
    const double z = 0.2f + (0.4f - 0.2f) * 0.5;
    EXPECT_EQ(line.profilePoints[0], CKivCoord3D(5, 0, z));
    // The width halfway is (4 + 6) / 2 = 5, laid outwards from the site, so y becomes -5. The
    // height is the same on both sides of the road.
    EXPECT_EQ(line.profilePoints[1], CKivCoord3D(5, -5, z));
    // Along the reference line there is no profile.
    line.SetLength(base.mainSite, &p, CSyasenCheckSectionLine::DIR_ALONG);
    line.CutBlock(base, CKivBlockCubeArray(), CKivBlockCubeArray());
    EXPECT_TRUE(line.profilePoints.empty());
}

// ---- stored forms

CSyasenCheckSectionLine SampleLine()
{
    CSyasenCheckSectionLine line = OnReference(1, 2, 4, 6);
    // The segment is 8 long while the extents span 10, so a reader that rebuilt it from the
    // extents would not give back this record.
    line.sectionLine = CoordLine2D(0, 1, 0, 9);
    line.direction = 1;
    line.offset = -1.5;
    line.extentStart = -2.25;
    line.extentEnd = 7.75;
    line.reversed = true;
    line.profilePoints = {CKivCoord3D(1, 2, 3), CKivCoord3D(4, 5, 6)};
    return line;
}

// Writes the plan ends and nothing else. Direction and length are not in the file, so a reader has
// to work them out again. The builder is returned to allow chaining.
FixtureBytes& LineRecord(FixtureBytes& f, const CoordLine2D& l)
{
    return f.F64(l.begin.x).F64(l.begin.y).F64(l.end.x).F64(l.end.y);
}

// Writes a section whose block list is empty: the pair 1000 and 0 is that list's own tag and
// count. A line with cut blocks would not match these bytes. Profile points come last and only
// from tag 1002 on, so an older tag gives a shorter record.
Bytes SectionFile(const CSyasenCheckSectionLine& l, int tag = 1002)
{
    FixtureBytes f;
    f.I32(tag).I32(l.direction).F64(l.offset).F64(l.extentStart).F64(l.extentEnd).U8(l.reversed ? 1 : 0);
    LineRecord(f, l.sectionLine);
    LineRecord(f, l.referenceLine);
    f.I32(1000).I32(0);
    if (tag >= 1002) {
        f.I32(static_cast<int>(l.profilePoints.size()));
        for (const CKivCoord3D& p : l.profilePoints) f.F64(p.x).F64(p.y).F64(p.z);
    }
    return f.Bytes();
}

// Unlike the file, the archive holds cosine, sine and length ahead of the ends. For the reference
// line from (1, 2) to (4, 6) these are 0.6, 0.8 and 5.
Bytes Line2DForm(const CoordLine2D& l, int version)
{
    return NamedForm("CoordLine2D", version)
        .F64(l.cos)
        .F64(l.sin)
        .F64(l.length)
        .Append(Coord2DForm(l.begin.x, l.begin.y, version))
        .Append(Coord2DForm(l.end.x, l.end.y, version))
        .Bytes();
}

// The order is not that of the file: the direction follows the reversed flag, and the profile
// points come before the two lines, in every version.
Bytes SectionForm(const CSyasenCheckSectionLine& l, int version)
{
    FixtureBytes f = NamedForm("CSyasenCheckSectionLine", version);
    f.F64(l.offset).F64(l.extentStart).F64(l.extentEnd).U8(l.reversed ? 1 : 0).I32(l.direction);
    f.I32(static_cast<int>(l.profilePoints.size()));
    for (const CKivCoord3D& p : l.profilePoints) f.Append(Coord3DForm(p.x, p.y, p.z, version));
    f.Append(Line2DForm(l.sectionLine, version)).Append(Line2DForm(l.referenceLine, version));
    return f.Append(NamedForm("CKivBlockCubeArray", version).I32(0).Bytes()).Bytes();
}

TEST(CSyasenCheckSectionLineStored, FileRecordByteForByte)
{
    KivTempFolder folder;
    const CSyasenCheckSectionLine line = SampleLine();
    kiv_record::ExpectFileForm(folder, SectionFile(line), CSyasenCheckSectionLine(), line);
    // Tags 1000 and 1001 have no profile points: those kept stay.
    CSyasenCheckSectionLine withoutProfile = line;
    withoutProfile.profilePoints = {CKivCoord3D(9, 9, 9)};
    kiv_record::ExpectFileRead(folder, SectionFile(line, 1001), withoutProfile, withoutProfile);
    kiv_record::ExpectFileRead(folder, SectionFile(line, 1000), withoutProfile, withoutProfile);
    // The tags 999 and 1003 lie just outside the accepted range of 1000 to 1002.
    kiv_record::ExpectFileRefused(folder, SectionFile(line), CSyasenCheckSectionLine(),
                                  {SectionFile(line, 999), SectionFile(line, 1003)});

    CSyasenCheckSectionLineArray list;
    list.push_back(line);
    list.push_back(OnReference(5, 5, 5, 8));
    // OnReference leaves the section unset, so it is given here. This item has no profile points
    // and is shorter than the first, so the items of the list differ in size.
    list[1].sectionLine = CoordLine2D(5, 5, 9, 5);
    const Bytes listBytes =
        FixtureBytes().I32(1000).I32(2).Append(SectionFile(list[0])).Append(SectionFile(list[1])).Bytes();
    kiv_record::ExpectFileForm(folder, listBytes, CSyasenCheckSectionLineArray(), list);
    // The list has its own tag, for which 1001 is already too new, although the same number is
    // accepted for a section inside it.
    kiv_record::ExpectFileRefused(folder, listBytes, CSyasenCheckSectionLineArray(),
                                  {FixtureBytes().I32(1001).I32(0).Bytes(), FixtureBytes().I32(1000).I32(-1).Bytes()});
}

TEST(CSyasenCheckSectionLineStored, ArchiveFormByteForByte)
{
    const CSyasenCheckSectionLine line = SampleLine();
    for (int version : {1, 2, 33}) {
        kiv_record::ExpectArchiveForm(version, SectionForm(line, version), CSyasenCheckSectionLine(), line);
        kiv_record::ExpectArchiveRefused(version, SectionForm(line, version), CSyasenCheckSectionLine());
        CSyasenCheckSectionLineArray list;
        list.push_back(line);
        const Bytes listForm =
            NamedForm("CSyasenCheckSectionLineArray", version).I32(1).Append(SectionForm(line, version)).Bytes();
        kiv_record::ExpectArchiveForm(version, listForm, CSyasenCheckSectionLineArray(), list);
    }
}

// ---- edge points

CoordLine3D Edge(CKivCoord3D s, CKivCoord3D e)
{
    CoordLine3D l;
    l.begin = CKivCoord2D(s.x, s.y);
    l.end = CKivCoord2D(e.x, e.y);
    l.SetCosSin();
    l.begin3D = s;
    l.end3D = e;
    return l;
}

TEST(CSyasenCheckBlockEdgePoint, PointsAlongTheEdges)
{
    CSyasenCheckBlockEdgePointBase byPitch;
    EXPECT_EQ(byPitch.pitch, 1.0);
    EXPECT_EQ(byPitch.divisionCount, 2);
    EXPECT_FALSE(byPitch.byCount);
    EXPECT_TRUE(CSyasenCheckBlockEdgePointPlan().byCount);
    // 2.5 long: four points 0.8333 apart; 3.0 long: four points 1.0 apart; the shared corner once.
    byPitch.edges.push_back(Edge({0, 0, 0}, {2.5, 0, 5}));
    byPitch.edges.push_back(Edge({2.5, 0, 5}, {2.5, 3.0, 5}));
    byPitch.CalcPoint();
    // Each edge gives four points, and the shared corner counts once: 4 + 4 - 1 = 7. The spacing
    // follows the plan length; in space the first edge is about 5.6 long and would be split into
    // six.
    ASSERT_EQ(byPitch.points.size(), 7U);
    EXPECT_NEAR(byPitch.points[1].x, 2.5 / 3, 1e-12);
    EXPECT_NEAR(byPitch.points[1].z, 5.0 / 3, 1e-12);
    EXPECT_EQ(byPitch.points[3], CKivCoord3D(2.5, 0, 5));
    EXPECT_NEAR(byPitch.points[4].y, 1.0, 1e-12);
    // By count with the count 2: the ends alone.
    CSyasenCheckBlockEdgePointPlan byCount;
    byCount.edges = byPitch.edges;
    byCount.CalcPoint();
    // Here the count is the number of points on each edge, not of spaces, so 2 + 2 - 1 = 3.
    EXPECT_EQ(byCount.points.size(), 3U);
    // A count of 1 or a vertical edge: the start alone, or the start's plan position with heights between.
    byCount.divisionCount = 1;
    byCount.CalcPoint();
    EXPECT_EQ(byCount.points.size(), 2U);
    byCount.divisionCount = 3;
    byCount.edges.clear();
    byCount.edges.push_back(Edge({1, 1, 0}, {1, 1, 6}));
    byCount.CalcPoint();
    ASSERT_EQ(byCount.points.size(), 3U);
    // The edge has no plan length, yet the three points get the heights 0, 3 and 6.
    EXPECT_EQ(byCount.points[1], CKivCoord3D(1, 1, 3));
    // A pitch that is not positive divides once; a tiny one is bounded.
    byPitch.pitch = 0.0;
    byPitch.CalcPoint();
    EXPECT_EQ(byPitch.points.size(), 3U);
    byPitch.pitch = 1e-12;
    byPitch.CalcPoint();
    // Two edges with the most divisions have MAX_DIVISIONS + 1 points each, less the shared
    // corner.
    EXPECT_LE(byPitch.points.size(), 2U * CSyasenCheckBlockEdgePoint::MAX_DIVISIONS + 1);
    // However many edges a damaged record holds, their points together stay bounded.
    CSyasenCheckBlockEdgePoint many;
    many.pitch = 1e-12;
    // Each edge has its own y, so no two share a point and nothing but the limit holds the total
    // down.
    for (int k = 0; k < 40; ++k) many.edges.push_back(Edge({0, static_cast<double>(k), 0}, {10, static_cast<double>(k), 0}));
    many.CalcPoint();
    EXPECT_EQ(many.points.size(), static_cast<std::size_t>(CSyasenCheckBlockEdgePoint::MAX_POINTS));
    // An edge whose length is not a number is divided once; points that are not finite are all kept.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CSyasenCheckBlockEdgePoint damaged;
    damaged.pitch = 1e-12;
    damaged.edges.push_back(Edge({nan, 0, 0}, {10, 0, 0}));
    damaged.CalcPoint();
    EXPECT_EQ(damaged.points.size(), 2U);
    damaged.pitch = 0.001;
    damaged.edges[0] = Edge({0, 0, 0}, {10, 0, std::numeric_limits<double>::infinity()});
    damaged.CalcPoint();
    // The plan length of 10 at pitch 0.001 gives 10000 spaces and one point more. The infinite
    // height has no part in the division.
    EXPECT_EQ(damaged.points.size(), 10001U);
    // Points far out along an edge stay apart, and equal ones there are still found.
    damaged.pitch = 1e94;
    // Neighbours are 1e94 apart, while doubles near 1e100 step by roughly 2e84, so the points
    // remain distinct values.
    damaged.edges[0] = Edge({1e100, 0, 0}, {2e100, 0, 0});
    damaged.edges.push_back(Edge({2e100, 0, 0}, {1e100, 0, 0}));
    damaged.CalcPoint();
    EXPECT_EQ(damaged.points.size(), static_cast<std::size_t>(CSyasenCheckBlockEdgePoint::MAX_POINTS));
    damaged.pitch = 1e99;
    damaged.CalcPoint();
    // The first edge gives ten spaces and eleven points. The second runs back over the same points
    // and adds none, so a point is compared with earlier ones too, not only with the last.
    EXPECT_EQ(damaged.points.size(), 11U);
}

// An edge takes ten doubles, 80 bytes: the plan ends first, then both 3D ends, which repeat x and
// y.
Bytes EdgeFile(const CoordLine3D& l)
{
    FixtureBytes f;
    LineRecord(f, l);
    return f.F64(l.begin3D.x).F64(l.begin3D.y).F64(l.begin3D.z).F64(l.end3D.x).F64(l.end3D.y).F64(l.end3D.z).Bytes();
}

// The count and the switch stand after the edges, where tag 1001 added them, so a record with tag
// 1000 is the same up to that place.
Bytes EdgePointFile(const CSyasenCheckBlockEdgePoint& p, int tag = 1001)
{
    FixtureBytes f;
    f.I32(tag).F64(p.pitch).I32(static_cast<int>(p.edges.size()));
    for (const CoordLine3D& l : p.edges) f.Append(EdgeFile(l));
    if (tag >= 1001) f.I32(p.divisionCount).U8(p.byCount ? 1 : 0);
    return f.Bytes();
}

// Here the count and the switch come before the edges. An edge's form contains the whole named
// form of its plan line, followed by the two 3D ends.
Bytes EdgePointForm(const CSyasenCheckBlockEdgePoint& p, int version)
{
    FixtureBytes f = NamedForm("CSyasenCheckBlockEdgePoint", version);
    f.F64(p.pitch).I32(p.divisionCount).U8(p.byCount ? 1 : 0);
    f.Append(NamedForm("CoordLine3DArray", version).I32(static_cast<int>(p.edges.size())).Bytes());
    for (const CoordLine3D& l : p.edges) {
        f.Append(NamedForm("CoordLine3D", version).Bytes()).Append(Line2DForm(l, version));
        f.Append(Coord3DForm(l.begin3D.x, l.begin3D.y, l.begin3D.z, version));
        f.Append(Coord3DForm(l.end3D.x, l.end3D.y, l.end3D.z, version));
    }
    return f.Bytes();
}

TEST(CSyasenCheckBlockEdgePointStored, FormsRebuildThePoints)
{
    KivTempFolder folder;
    CSyasenCheckBlockEdgePoint p;
    p.pitch = 0.5;
    p.divisionCount = 4;
    p.byCount = true;
    p.edges.push_back(Edge({0, 0, 1}, {3, 4, 2}));
    p.CalcPoint();
    // The plan length is 5, so pitch 0.5 would give eleven points; four show that the count is in
    // use.
    ASSERT_EQ(p.points.size(), 4U);
    kiv_record::ExpectFileForm(folder, EdgePointFile(p), CSyasenCheckBlockEdgePoint(), p);
    // Tag 1000 stops after the edges; the count and switch kept are used.
    CSyasenCheckBlockEdgePoint older;
    // A new record has the count 2 and divides by pitch, so both settings must be in place before
    // reading for the points to come out as in p.
    older.divisionCount = 4;
    older.byCount = true;
    kiv_record::ExpectFileRead(folder, EdgePointFile(p, 1000), older, p);
    // The newest tag for this record is 1001, one less than for a section line.
    kiv_record::ExpectFileRefused(folder, EdgePointFile(p), CSyasenCheckBlockEdgePoint(), {EdgePointFile(p, 1002)});
    kiv_record::ExpectArchiveForm(33, EdgePointForm(p, 33), CSyasenCheckBlockEdgePoint(), p);
    kiv_record::ExpectArchiveRefused(33, EdgePointForm(p, 33), CSyasenCheckBlockEdgePoint());
}

} // namespace
