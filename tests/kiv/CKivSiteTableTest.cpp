/*
 * Pins down the behaviour of one site boundary edge: how SetFlag classifies and normalises it, the
 * road lines and heights derived from it, its comparisons, and its archive record across layout
 * versions. Road() builds edges for the flag and geometry tests, while Sample() supplies a filled
 * edge for comparisons and records. The archive tests set the bytes built by site_form against
 * what the edge and its sphere table read and write, and also feed in damaged records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CKivSiteTable.h"
#include "KivRecordChecks.h"
#include "SiteRecordForms.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace kiv_record;

// Sets the flag directly instead of calling SetFlag, so edges that SetFlag refuses can be built
// too. The default distance of 70 equals the one most SetFlag calls below pass in, which makes the
// edge a plain road.
CKivSiteTable Road(double widthBeg, double widthEnd, float distance = 70.0f)
{
    CKivSiteTable e;
    e.flag = CKivSiteTable::FLAG_ROAD;
    e.roadWidthBeg = widthBeg;
    e.roadWidthEnd = widthEnd;
    e.specifiedRoadDistance = distance;
    return e;
}

// An edge with every field away from its default.
CKivSiteTable Sample()
{
    // The float fields get values such as 0.5 and -0.75 that binary floats hold exactly, so the
    // record and conversion tests can compare without a tolerance.
    CKivSiteTable e(CKivCoord2D(1.5, -2.5));
    e.flag = 0x21;
    e.optno = 2;
    e.rinchiHeight = 0.5f;
    e.roadWidthBeg = 8.0;
    e.roadWidthEnd = 9.0;
    e.adoptRoadWidth = 8.5;
    e.widthType = 1;
    e.roadHeight1 = 0.25f;
    e.roadHeight2 = -0.75f;
    e.specifiedRoadDistance = 40.0f;
    e.relaxWidth1 = 1.5f;
    e.relaxWidth2 = 2.0f;
    e.condition.optionNo = 3;
    e.condition.cornerMode = 1;
    // A fresh condition has 1 here, so 0 shows whether a record really carried the value.
    e.condition.optionValue = 0;
    e.condition.calcKind.endLineType = 3;
    CKivHsiteSphereTable& s = e.sphere;
    s.effectiveSetback1 = 1;
    s.effectiveSetback2 = 2;
    s.enteredSetback1 = 3;
    s.enteredSetback2 = 4;
    s.beginPoint = {5, 6};
    s.cornerPoint1 = {7, 8};
    s.cornerPoint2 = {9, 10};
    s.cornerPoint3 = {11, 12};
    // The direction has length 1, as 0.36 + 0.64 = 1.
    s.dirCos = 0.6;
    s.dirSin = 0.8;
    s.edgeLength = 10;
    s.calcFlag.flag2 = 1;
    s.storedShort1 = 13;
    s.storedShort2 = -14;
    // Fills the nine doubles with 15 to 23, and the int after them gets 24, so a value read into
    // the wrong place is noticed.
    for (int k = 0; k < 9; ++k) s.storedDouble[static_cast<std::size_t>(k)] = 15 + k;
    s.storedInt = 24;
    return e;
}

TEST(CKivSiteTable, DefaultEdgeIsAdjacentLand)
{
    CKivSiteTable e;
    EXPECT_EQ(e.GetType(), CKivSiteTable::RINCHI);
    EXPECT_TRUE(e.IsRinchi());
    EXPECT_EQ(e.optno, -1);
    EXPECT_EQ(e.specifiedRoadDistance, 70.0f);
    EXPECT_EQ(e.sphere.edgeLength, 0.0);
    EXPECT_EQ(e.SetFlag(CKivSiteTable::RINCHI, 70.0, false), 0);
    EXPECT_EQ(e.flag, 0);
    EXPECT_EQ(CKivSiteTable(CKivCoord2D(3, 4)), [] {
        CKivSiteTable p;
        p.x = 3;
        p.y = 4;
        return p;
    }());

    // With both the road and the corner bit set, GetType answers ROAD, yet IsSumikiri still holds.
    // The type and the single-bit question can therefore differ, and code that needs the corner
    // bit must ask for it.
    e.flag = 0x201;
    EXPECT_EQ(e.GetType(), CKivSiteTable::ROAD);
    EXPECT_TRUE(e.IsSumikiri());
    EXPECT_FALSE(e.IsRinchi());
    e.flag = 0x200;
    EXPECT_EQ(e.GetType(), CKivSiteTable::SUMIKIRI);
}

TEST(CKivSiteTable, SetFlagOfARoad)
{
    struct Case {
        const char* name;
        CKivSiteTable edge;
        int result;
        short flags;
        float distance;
    };
    // Zero as a begin width is refused with result 1, as is a negative end width; both ends must
    // be positive even for a plain road.
    CKivSiteTable zeroBegin = Road(0, 8);
    CKivSiteTable adoptedWidth = Road(4, 4, 40.0f);
    adoptedWidth.widthType = 1;
    adoptedWidth.adoptRoadWidth = 7;
    CKivSiteTable otherWidthType = Road(8, 8, 40.0f);
    otherWidthType.widthType = 2; // counts as width 0
    // A distance other than the 70 passed in makes a specified road, which adds bit 0x20. The
    // smaller end width then decides: 13 and 6 pass as 6, while 12 and 14 fail as 12, and 4 is too
    // narrow unless width type 1 supplies an adopted 7. A distance of 0 is accepted and replaced
    // by 70, but a negative one gives result 3.
    const Case cases[] = {
        {"PlainRoad", Road(8, 8), 0, 0x1, 70.0f},
        {"SpecifiedRoad", Road(8, 8, 40.0f), 0, 0x21, 40.0f},
        {"SpecifiedRoadAtZero", Road(8, 8, 0.0f), 0, 0x21, 70.0f},
        {"SpecifiedRoadTooNarrow", Road(4, 4, 40.0f), 2, 0x1, 40.0f},
        {"SpecifiedRoadTooWide", Road(12, 14, 40.0f), 2, 0x1, 40.0f},
        {"SpecifiedRoadSmallerEnd", Road(13, 6, 40.0f), 0, 0x21, 40.0f},
        {"SpecifiedRoadAdoptedWidth", adoptedWidth, 0, 0x21, 40.0f},
        {"SpecifiedRoadNoCountedWidth", otherWidthType, 2, 0x1, 40.0f},
        {"NegativeDistance", Road(8, 8, -1.0f), 3, 0x1, -1.0f},
        {"BeginWidthZero", zeroBegin, 1, 0x1, 70.0f},
        {"EndWidthNegative", Road(8, -1), 1, 0x1, 70.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivSiteTable e = c.edge;
        // The last argument asks for a check only. The result must match that of the real call two
        // lines on, so a caller can test an edge first and apply the type afterwards.
        EXPECT_EQ(e.SetFlag(CKivSiteTable::ROAD, 70.0, true), c.result);
        EXPECT_TRUE(e == c.edge) << "checking only changes nothing";
        EXPECT_EQ(e.SetFlag(CKivSiteTable::ROAD, 70.0, false), c.result);
        if (c.result != 0) {
            EXPECT_TRUE(e == c.edge) << "a refused edge stays as it was";
        }
        EXPECT_EQ(e.flag, c.flags);
        EXPECT_EQ(e.specifiedRoadDistance, c.distance);
    }
}

TEST(CKivSiteTable, SetFlagNormalisesHeightsAndRelaxations)
{
    struct Case {
        float height1, height2, relax1, relax2;
        short flags;
        float height1After, relax1After, relax2After;
    };
    // Heights count by size whatever their sign: 0.0005 is cleared to 0 without a bit, while 0.001
    // and -0.5 set one. Relaxations count only when positive, so -0.5 becomes 0, as does 0.0009.
    // The bits are 0x2 and 0x4 for the heights, 0x8 and 0x10 for the relaxations.
    const Case cases[] = {
        {0.0005f, 0, 0, 0, 0x1, 0, 0, 0},
        {-0.5f, 0, 0, 0, 0x3, -0.5f, 0, 0},
        {0, 0.001f, 0, 0, 0x5, 0, 0, 0},
        {0, 0, -0.5f, 0, 0x1, 0, 0, 0},
        {0, 0, 0.5f, 0.0009f, 0x9, 0, 0.5f, 0},
        {0, 0, 0, 1.0f, 0x11, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        CKivSiteTable e = Road(8, 8);
        e.roadHeight1 = c.height1;
        e.roadHeight2 = c.height2;
        e.relaxWidth1 = c.relax1;
        e.relaxWidth2 = c.relax2;
        e.optno = 5;
        ASSERT_EQ(e.SetFlag(CKivSiteTable::ROAD, 70.0, false), 0);
        EXPECT_EQ(e.flag, c.flags);
        EXPECT_EQ(e.roadHeight1, c.height1After);
        EXPECT_EQ(e.relaxWidth1, c.relax1After);
        EXPECT_EQ(e.relaxWidth2, c.relax2After);
        EXPECT_EQ(e.optno, 5) << "the road number stays";
    }

    // Adjacent land keeps its positive relaxations, and loses its road.
    CKivSiteTable land = Road(8, 8, 40.0f);
    // Turning a road into adjacent land resets the road number to -1 and the distance to the 60
    // passed in. The road height of 3 stays in its field, but its bit is gone, so only 0x8 for the
    // first relaxation is left.
    land.optno = 3;
    land.relaxWidth1 = 2.0f;
    land.relaxWidth2 = -1.0f;
    land.roadHeight1 = 3.0f;
    EXPECT_EQ(land.SetFlag(CKivSiteTable::RINCHI, 60.0, false), 0);
    EXPECT_EQ(land.flag, 0x8);
    EXPECT_EQ(land.optno, -1);
    EXPECT_EQ(land.specifiedRoadDistance, 60.0f);
    EXPECT_EQ(land.relaxWidth2, 0.0f);
    EXPECT_EQ(land.roadHeight1, 3.0f);

    CKivSiteTable cut = Road(8, 8);
    // The road, height, relaxation and specified-road bits are all dropped and only the corner bit
    // remains, while the road number 4 is kept, unlike for adjacent land.
    cut.flag = 0x2F;
    cut.optno = 4;
    EXPECT_EQ(cut.SetFlag(CKivSiteTable::SUMIKIRI, 70.0, false), 0);
    EXPECT_EQ(cut.flag, 0x200);
    EXPECT_EQ(cut.optno, 4);
    // A type value of 7 is answered with 0 and leaves the flags alone.
    EXPECT_EQ(cut.SetFlag(static_cast<CKivSiteTable::TYPE>(7), 70.0, false), 0);
    EXPECT_EQ(cut.flag, 0x200);
}

TEST(CKivSiteTable, WidthsAndTheWideRoadReach)
{
    CKivSiteTable e = Road(6, 9);
    EXPECT_EQ(e.GetMinRoadWidth(), 6.0);
    EXPECT_EQ(e.GetAdoptRoadWidth(false), 6.0);
    // The relaxation is added for false and left out for true: 6 + 1.5 = 7.5 against 6.
    e.relaxWidth1 = 1.5f;
    EXPECT_EQ(e.GetAdoptRoadWidth(false), 7.5);
    EXPECT_EQ(e.GetAdoptRoadWidth(true), 6.0);
    // For width type 0 the adopted width is overwritten with the smaller end width, 6. For type 1
    // it is the user's own value, so the 10 set below survives the same call. Type 3 counts as no
    // width at all.
    e.CheckRoadWuser();
    EXPECT_EQ(e.adoptRoadWidth, 6.0);
    e.widthType = 1;
    e.adoptRoadWidth = 10;
    e.CheckRoadWuser();
    EXPECT_EQ(e.adoptRoadWidth, 10.0);
    EXPECT_EQ(e.GetAdoptRoadWidth(true), 10.0);
    e.widthType = 3;
    EXPECT_EQ(e.GetAdoptRoadWidth(true), 0.0);

    struct Reach {
        double width;
        float relax;
        double reach;
    };
    // The reach is twice the width including relaxation, capped at 35: 17 + 0.5 gives 35, and 20
    // stays at 35 instead of 40. The road 3 wide gets 8.5 rather than 6, and a relaxation of 1
    // brings it to 4 and so to 8.
    for (const Reach& r : {Reach{6, 0, 12}, Reach{20, 0, 35}, Reach{3, 0, 8.5}, Reach{3, 1, 8}, Reach{17, 0.5f, 35},
                           Reach{4, 0, 8}}) {
        CKivSiteTable w = Road(r.width, r.width);
        w.relaxWidth1 = r.relax;
        EXPECT_DOUBLE_EQ(w._2A_and_35(), r.reach) << r.width;
    }
    CKivSiteTable slanted = Road(4, 6);
    // The sine is the begin width less the end width over the edge length, (4 - 6) / 10 = -0.2,
    // and the cosine follows as the root of 1 - 0.04.
    EXPECT_DOUBLE_EQ(slanted.GetRoadSin(10), -0.2);
    EXPECT_DOUBLE_EQ(slanted.GetRoadCos(10), std::sqrt(0.96));
}

TEST(CKivSiteTable, RoadLinesOfEqualWidths)
{
    CKivSiteTable e = Road(4, 4);
    e.roadHeight1 = 1.0f;
    e.roadHeight2 = 3.0f;
    // The edge runs from (0, 0) to this point. The road lies to the right of that direction, hence
    // the negative y values, and the road heights become the z values of the line ends.
    const CKivCoord2D next(10, 0);
    const CRoadLineParam far = e.GetRoadLineParam(true, next);
    EXPECT_EQ(far.begin, CKivCoord3D(0, -4, 1));
    EXPECT_EQ(far.end, CKivCoord3D(10, -4, 3));
    EXPECT_DOUBLE_EQ(far.cos, 1.0);
    EXPECT_DOUBLE_EQ(far.length, 10.0);
    EXPECT_EQ(far.beginOffset, 0.0);
    const CRoadLineParam centre = e.GetRoadCenterLine(true, next);
    EXPECT_EQ(centre.begin, CKivCoord3D(0, -2, 1));
    EXPECT_EQ(centre.end, CKivCoord3D(10, -2, 3));
    // The centre line reports its signed distance from the edge at both vertices, whereas the far
    // boundary has a begin offset of 0.
    EXPECT_EQ(centre.beginOffset, -2.0);
    EXPECT_EQ(centre.endOffset, -2.0);
    EXPECT_DOUBLE_EQ(e.GetRoadWidth(next, CKivCoord2D(5, 0)), 4.0);
    // The width is measured from the given point to the far boundary, so a point already 1 inside
    // the road has 3 left.
    EXPECT_DOUBLE_EQ(e.GetRoadWidth(next, CKivCoord2D(5, -1)), 3.0);
    // The height is interpolated along the edge: 1 + (3 - 1) * 2.5 / 10 = 1.5.
    EXPECT_DOUBLE_EQ(e.GetRoadHeight(next, CKivCoord2D(2.5, 0)), 1.5);
    CKivCoord2D a, b;
    e.calc_roadline2(next, &a, &b);
    EXPECT_EQ(a, CKivCoord2D(0, -4));
    EXPECT_EQ(b, CKivCoord2D(10, -4));

    // The relaxation widens the road: by its full width at the far boundary, by half at the centre.
    e.relaxWidth1 = 1.0f;
    EXPECT_EQ(e.GetRoadLineParam(false, next).begin, CKivCoord3D(0, -5, 1));
    EXPECT_EQ(e.GetRoadLineParam(true, next).begin, CKivCoord3D(0, -4, 1));
    EXPECT_EQ(e.GetRoadCenterLine(false, next).begin, CKivCoord3D(0, -2.5, 1));

    // An edge turned by 90 degrees: the road lies on its right.
    CKivSiteTable up = Road(4, 4);
    up.x = 2;
    up.y = 0;
    // The edge runs up from (2, 0), so its right side is towards greater x and the far boundary
    // lies at 2 + 4 = 6.
    const CRoadLineParam turned = up.GetRoadLineParam(true, CKivCoord2D(2, 10));
    EXPECT_EQ(turned.begin, CKivCoord3D(6, 0, 0));
    EXPECT_EQ(turned.end, CKivCoord3D(6, 10, 0));
}

TEST(CKivSiteTable, RoadLinesOfDifferentWidths)
{
    CKivSiteTable e = Road(4, 6);
    const CKivCoord2D next(10, 0);
    const CRoadLineParam far = e.GetRoadLineParam(true, next);
    // The far boundary lies 4 from the begin vertex and 6 from the end vertex, square to the boundary.
    EXPECT_NEAR(std::hypot(far.begin.x, far.begin.y), 4.0, 1e-12);
    EXPECT_NEAR(std::hypot(far.end.x - 10, far.end.y), 6.0, 1e-12);
    // The far boundary slopes by a sine of -0.2, so its ends do not sit straight below the
    // vertices: the begin lies near (-0.8, -3.92) and the end near (8.8, -5.88). The dot products
    // check the right angle.
    EXPECT_NEAR(far.begin.x * far.cos + far.begin.y * far.sin, 0.0, 1e-12);
    EXPECT_NEAR((far.end.x - 10) * far.cos + far.end.y * far.sin, 0.0, 1e-12);
    // Distance and right angle would also fit a line mirrored to the other side of the edge; the
    // sign of y rules that out.
    EXPECT_LT(far.begin.y, 0.0);

    // The centre line lies w / (1 + cos) from the edge's line at each vertex, measured across the edge.
    const double c = std::sqrt(1 - 0.04);
    // With a cosine of about 0.98 the offsets come to roughly -2.02 and -3.03, slightly more than
    // half the widths of 4 and 6.
    const double ob = -4 / (1 + c);
    const double oe = -6 / (1 + c);
    const CRoadLineParam centre = e.GetRoadCenterLine(true, next);
    EXPECT_NEAR(centre.beginOffset, ob, 1e-12);
    EXPECT_NEAR(centre.endOffset, oe, 1e-12);
    // Its ends are the feet from the vertices onto the line through (0, ob) and (10, oe).
    const double ux = 10 / std::hypot(10, oe - ob);
    const double uy = (oe - ob) / std::hypot(10, oe - ob);
    // Projects the begin vertex onto the centre line, counted from (0, ob). The line slopes away
    // from the edge, so t0 is about -0.2 and the foot lies a little before x = 0.
    const double t0 = (0 - 0) * ux + (0 - ob) * uy;
    EXPECT_NEAR(centre.begin.x, t0 * ux, 1e-12);
    EXPECT_NEAR(centre.begin.y, ob + t0 * uy, 1e-12);
}

TEST(CKivSiteTable, HeightsOfTheRoadAndTheAdjacentLand)
{
    CKivSiteTable land;
    // A height of 3 counts as (3 - 1) / 2 = 1. The argument acts as a floor in these cases: 2
    // would give 0.5 but yields the 1.5 passed in, and a height that is not a number falls back to
    // the argument as well.
    land.rinchiHeight = 3.0f;
    EXPECT_DOUBLE_EQ(land.GetRinchiHeight(0), 1.0);
    land.rinchiHeight = 0.5f;
    EXPECT_EQ(land.GetRinchiHeight(0), 0.0);
    land.rinchiHeight = 2.0f;
    EXPECT_EQ(land.GetRinchiHeight(1.5), 1.5);
    land.rinchiHeight = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(land.GetRinchiHeight(2.0), 2.0);

    // The road's end comes from the sphere table: from (0, 0) along (1, 0) for 10.
    CKivSiteTable road = Road(4, 4);
    // A road 0.6 below is taken as it is, while one 2 below is raised by (2 - 1) / 2 = 0.5 to
    // -1.5. The wider tolerance of 1e-7 is needed because a float cannot hold 0.6 exactly.
    road.roadHeight1 = -0.6f;
    road.roadHeight2 = -0.6f;
    road.sphere.beginPoint = {0, 0};
    road.sphere.dirCos = 1;
    road.sphere.edgeLength = 10;
    EXPECT_NEAR(road.GetRoadHeight(0.0, CKivCoord2D(5, 0)), -0.6, 1e-7);
    road.roadHeight1 = -2.0f;
    road.roadHeight2 = -2.0f;
    EXPECT_NEAR(road.GetRoadHeight(0.0, CKivCoord2D(5, 0)), -1.5, 1e-12);

    // Finds how far along the edge the road passes 1 below: from -0.5 to -3.5 that is 0.5 / 3 *
    // 10, about 1.67. A level road at -0.5 never gets there, so the call returns false and leaves
    // the output at -1.
    double position = -1;
    road.roadHeight1 = -0.5f;
    road.roadHeight2 = -3.5f;
    ASSERT_TRUE(road.CalKanwaPosition2(0.0, &position));
    EXPECT_NEAR(position, (1 - 0.5) / (3.5 - 0.5) * 10, 1e-12);
    road.roadHeight2 = -0.5f;
    position = -1;
    EXPECT_FALSE(road.CalKanwaPosition2(0.0, &position));
    EXPECT_EQ(position, -1);
    road.roadHeight2 = -3.5f;
    // The heights would cross again, but an edge that is only a corner cut has no such position.
    road.flag = 0x200;
    EXPECT_FALSE(road.CalKanwaPosition2(0.0, &position));
}

TEST(CKivSiteTable, SetbacksInEffect)
{
    CKivSiteTable e = Sample();
    // In mode 1 the source chooses between the setbacks entered in the sphere table (3 and 4) and
    // the distances held in the condition. Mode 2 sets both to 0 whatever the source. Each call
    // overwrites the former result, so it must be repeated after the condition changes.
    e.condition.setbackMode = 1;
    e.condition.setbackSource = 1;
    e.SetBldBack();
    EXPECT_EQ(e.sphere.effectiveSetback1, 3.0);
    EXPECT_EQ(e.sphere.effectiveSetback2, 4.0);
    e.condition.setbackSource = 0;
    e.condition.setbackDistance1 = 0.5;
    e.condition.setbackDistance2 = 0.75;
    e.SetBldBack();
    EXPECT_EQ(e.sphere.effectiveSetback1, 0.5);
    EXPECT_EQ(e.sphere.effectiveSetback2, 0.75);
    e.condition.setbackMode = 2;
    e.SetBldBack();
    EXPECT_EQ(e.sphere.effectiveSetback1, 0.0);
    EXPECT_EQ(e.sphere.effectiveSetback2, 0.0);
}

TEST(CKivSiteTable, ComparisonsAndTheirTolerances)
{
    const CKivSiteTable a = Sample();
    CKivSiteTable b = a;
    EXPECT_TRUE(a == b);
    // The additions build up on the same copy: a difference of 2e-5 still passes ==, 3e-5 fails it
    // but is nearly equal, and a further 0.001 fails both.
    b.roadWidthBeg += 2e-5;
    b.rinchiHeight += 1e-5f;
    EXPECT_TRUE(a == b);
    b.roadWidthBeg += 1e-5;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b.roadWidthBeg += 0.001;
    EXPECT_FALSE(a.IsNearlyEqual(b));

    // The sphere table and the condition count for ==, not for IsNearlyEqual; the corner points do not count
    // for the setback-check comparison.
    b = a;
    b.sphere.cornerPoint2.x += 1;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    EXPECT_TRUE(a.CheckSyasenCheckCondition(b));
    b.sphere.beginPoint.y += 1;
    EXPECT_FALSE(a.CheckSyasenCheckCondition(b));
    b = a;
    b.condition.optionFlag3 = !b.condition.optionFlag3;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    EXPECT_FALSE(a.CheckSyasenCheckCondition(b));
    b = a;
    b.sphere.storedDouble[3] = -1;
    b.sphere.storedInt = -1;
    EXPECT_TRUE(a == b) << "stored values are not compared";
    b = a;
    // The width type is a kind and not a measure, so a change from 1 to 0 breaks both comparisons.
    b.widthType = 0;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.IsNearlyEqual(b));
    b = a;
    // A NaN is not within tolerance of anything, so even comparing an edge with itself gives
    // false.
    b.sphere.effectiveSetback1 = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(b == b);
}

TEST(CKivSiteTable, CompareDataLinesInOrder)
{
    const CKivSiteTable a = Sample();
    CKivSiteTable b = a;
    // Equal edges must add no line at all.
    EXPECT_TRUE([&] {
        std::vector<std::string> lines;
        a.CompareData("本敷地, 1", b, lines);
        return lines.empty();
    }());
    b.x = 2.0;
    b.optno = 7;
    b.roadWidthEnd = 9.5;
    b.widthType = 0;
    b.relaxWidth2 = 0.0f;
    b.flag = 0x201;
    std::vector<std::string> lines;
    a.CompareData("本敷地, 1", b, lines);
    // Only differing fields are listed, each after the caller's prefix with the old value before
    // the new one. Lengths carry six decimals, the road number is decimal, and the flags are
    // hexadecimal and come last.
    const std::vector<std::string> expected = {
        "本敷地, 1, X, 1.500000, 2.000000",      "本敷地, 1, optno, 2, 7",
        "本敷地, 1, 道路幅員, 9.000000, 9.500000", "本敷地, 1, 道路幅員タイプ, 1, 0",
        "本敷地, 1, 緩和幅2, 2.000000, 0.000000", "本敷地, 1, COND, 21, 201",
    };
    EXPECT_EQ(lines, expected);
}

TEST(CKivSiteTable, OldFlatRecord)
{
    const LCONDITION old = Sample().GetOldLineCond();
    EXPECT_EQ(old.flags, 0x21);
    EXPECT_EQ(old.roadNo, 2);
    EXPECT_EQ(old.rinchiHeight, 0.5f);
    EXPECT_EQ(old.roadWidth, 8.5f) << "the counted width: the adopted width for width type 1";
    EXPECT_EQ(old.roadHeight1, 0.25f);
    EXPECT_EQ(old.roadHeight2, -0.75f);
    EXPECT_EQ(old.specifiedRoadDistance, 40.0f);
    EXPECT_EQ(old.relaxWidth1, 1.5f);
    EXPECT_EQ(old.relaxWidth2, 2.0f);
}

TEST(CKivSiteTable, ArchiveRecordAtEveryLayout)
{
    const CKivSiteTable e = Sample();
    // From 36 the condition ends with its option value; at 29 the sphere table carries it; from 25 the width
    // type, the adopted width and the sphere table's last values; from 20 the condition and the sphere table.
    for (int version : {36, 29, 25}) {
        ExpectArchiveForm(version, site_form::Edge(e, version), CKivSiteTable(), e);
    }
    // From 30 to 35 neither record carries the option value: it keeps the value read over.
    CKivSiteTable withoutOption = e;
    // The edge read over is a fresh one, so the value expected back is the default and not the 0
    // of the sample.
    withoutOption.condition.optionValue = CLineCondExCondition().optionValue;
    for (int version : {35, 30}) {
        ExpectArchiveForm(version, site_form::Edge(e, version), CKivSiteTable(), withoutOption);
    }
    // Below 25 the width type becomes 0 and the adopted width the smaller end width; the stored int and double 9
    // keep the values read over.
    CKivSiteTable before24 = e;
    // These values differ from the sample's on purpose. The width type and corner mode must be
    // replaced on reading, while -5 and -6 must survive because the record has no place for them.
    before24.widthType = 1;
    before24.sphere.storedInt = -5;
    before24.sphere.storedDouble[8] = -6;
    before24.condition.cornerMode = 0;
    for (int version : {24, 20}) {
        CKivSiteTable expected = e;
        expected.widthType = 0;
        expected.adoptRoadWidth = 8.0;
        expected.sphere.storedInt = -5;
        expected.sphere.storedDouble[8] = -6;
        ExpectArchiveRead(version, site_form::Edge(e, version), before24, expected);
        EXPECT_EQ(ArchiveBytes(version, expected), site_form::Edge(expected, version));
    }
    // Below 20 neither condition nor sphere table; from 17 two widths; below 17 one float width, the counted one.
    CKivSiteTable before = e;
    // The edge read over starts with a default condition and sphere table, and these must come
    // back untouched from layouts that do not hold them.
    before.condition = CLineCondExCondition();
    before.sphere = CKivHsiteSphereTable();
    CKivSiteTable expected = e;
    expected.condition = before.condition;
    expected.sphere = before.sphere;
    expected.widthType = 0;
    expected.adoptRoadWidth = 8.0;
    ExpectArchiveForm(19, site_form::Edge(e, 19), before, expected);
    ExpectArchiveForm(17, site_form::Edge(e, 17), before, expected);
    for (int version : {16, 2, 1}) {
        CKivSiteTable oneWidth = expected;
        // The single 6.5 in the record fills both end widths and the adopted width. It differs
        // from the sample's 8, 9 and 8.5, so a width left over from the edge would be noticed.
        oneWidth.roadWidthBeg = 6.5;
        oneWidth.roadWidthEnd = 6.5;
        oneWidth.adoptRoadWidth = 6.5;
        ExpectArchiveRead(version, site_form::Edge(e, version, 6.5f), before, oneWidth);
        EXPECT_EQ(ArchiveBytes(version, oneWidth), site_form::Edge(oneWidth, version, 6.5f));
    }
}

TEST(CKivSiteTable, SphereTableRecordByVersion)
{
    const CKivSiteTable e = Sample();
    // The versions stand on both sides of the changes at 25 and 20.
    for (int version : {36, 29, 25, 24, 20, 19}) {
        // Serialize both writes and reads, depending on the archive, so it needs a table it may
        // change; the constant sample is copied for that.
        CKivHsiteSphereTable table = e.sphere;
        CLineCondExCondition condition;
        condition.optionValue = 4;
        MemoryKivArchive out(version);
        ASSERT_TRUE(table.Serialize(out, condition));
        EXPECT_EQ(out.Bytes(), site_form::Sphere(e.sphere, 4, version)) << version;

        MemoryKivArchive in = out.Reader();
        CKivHsiteSphereTable read;
        CLineCondExCondition readCondition;
        ASSERT_TRUE(read.Serialize(in, readCondition));
        EXPECT_EQ(in.GetReadRemaining(), 0);
        // The 4 written comes back only for versions 20 to 29; otherwise the fresh condition keeps
        // its 1.
        EXPECT_EQ(readCondition.optionValue, version >= 20 && version <= 29 ? 4 : 1) << version;
        if (version >= 25) {
            EXPECT_EQ(read.storedDouble, e.sphere.storedDouble);
        }
        // Versions 20 to 24 still compare equal although the last stored values are missing,
        // because == ignores stored values. At 19 the table read does not match the sample.
        EXPECT_EQ(read == e.sphere, version >= 20) << version;
    }
}

TEST(CKivSiteTable, DamagedRecordsLeaveTheEdge)
{
    const CKivSiteTable e = Sample();
    for (int version : {36, 29, 16}) {
        ExpectArchiveRefused(version, site_form::Edge(e, version, 6.5f), CKivSiteTable());
    }
    // The option value that a version-29 sphere table carries is not taken from a record that fails.
    const Bytes whole = site_form::Sphere(e.sphere, 9, 29);
    // Each shortened record is read into a fresh table and condition, so nothing left from an
    // earlier failure can hide or cause a change.
    for (const Bytes& prefix : Truncations(whole)) {
        MemoryKivArchive in(29, prefix);
        CKivHsiteSphereTable table;
        CLineCondExCondition condition;
        EXPECT_FALSE(table.Serialize(in, condition));
        EXPECT_TRUE(table == CKivHsiteSphereTable());
        EXPECT_EQ(condition.optionValue, 1);
    }
}

} // namespace
