/*
 * Checks the geometry of a deemed site: distances from a point, the two measurement lines around
 * the outline, the repair of self-crossing outlines, the stored record, and the derivation from a
 * main site whose road edges are replaced by lines inside the road. Outlines are built from
 * literal points, passed to the class, and compared with values worked out by hand. The first
 * group starts from one shared square, which tests copy before changing; the second builds main
 * sites, marks single edges as road or corner cut, and then derives the deemed site. Point order
 * matters throughout, since counter-clockwise is the orientation the results have.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "CKivHSite.h"
#include "CKivMSite.h"
#include "FixtureBytes.h"
#include "FuzzSeeds.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "MemoryKivArchive.h"
#include "OldRecordForm.h"
#include "SiteSamples.h"
#include "Truncations.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Bytes = std::vector<unsigned char>;
using Pt = CKivCoord2D;

CKivMSite Deemed(std::initializer_list<Pt> points)
{
    return MeasuredArea<CKivMSite>(points);
}

// Only the points are set here, unlike in Deemed, so a test that cares about the area or bounds
// must put values in them itself.
CKivAreaCoord2D Outline(std::initializer_list<Pt> points)
{
    CKivAreaCoord2D area;
    area.assign(points);
    return area;
}

std::vector<Pt> Points(const CKivAreaCoord2D& area)
{
    return std::vector<Pt>(area.begin(), area.end());
}

// Counter-clockwise, with its lower left corner at the origin. Its lines keep their initial
// distances of 5 and 10, which the length checks below rely on.
const CKivMSite kSquare = Deemed({Pt(0, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20)});

// A deemed site read and written by its own record, for the shared record checks.
struct StoredDeemedSite : CKivMSite {
    explicit StoredDeemedSite(const CKivMSite& site) : CKivMSite(site) {}
    bool Serialize(CKivArchiveCore& ar) { return Serialize2(ar); }
};

TEST(CKivMSite, DistanceFromOutsidePoints)
{
    struct Case {
        Pt p;
        double expected;
    };
    // Points inside, on an edge or on a corner give 0. (10, -3) is measured square to the bottom
    // edge, while (23, 24) lies beyond the corner (20, 20), 3 across and 4 up, hence 5.
    for (const Case c : {Case{Pt(5, 5), 0.0}, Case{Pt(20, 10), 0.0}, Case{Pt(0, 0), 0.0}, Case{Pt(10, -3), 3.0},
                         Case{Pt(23, 24), 5.0}, Case{Pt(-1, 30), std::hypot(1.0, 10.0)}}) {
        SCOPED_TRACE(std::to_string(c.p.x) + ", " + std::to_string(c.p.y));
        EXPECT_NEAR(kSquare.CalcSiteDistance3(c.p), c.expected, 1e-12);
    }
    // 2500 is both the answer for a site without points and the upper limit: the triangle's
    // nearest corner is 4999 away, yet 2500 comes back.
    EXPECT_EQ(CKivMSite().CalcSiteDistance3(Pt(1, 1)), 2500.0);
    EXPECT_EQ(Deemed({Pt(0, 0), Pt(1, 0), Pt(0, 1)}).CalcSiteDistance3(Pt(5000, 0)), 2500.0);
}

TEST(CKivMSite, DistanceWithoutTheInsideTest)
{
    // Inside a square every edge's strip holds the point: nothing is nearer than 2500.
    EXPECT_EQ(kSquare.CalcSiteDistance(Pt(10, 10)), 2500.0);
    EXPECT_NEAR(kSquare.CalcSiteDistance(Pt(10, -3)), 3.0, 1e-12);
    EXPECT_EQ(CKivMSite().CalcSiteDistance(Pt(0, 0)), 2500.0);
    // Inside an obtuse triangle, beyond the end of the long edge: that end's distance counts.
    const CKivMSite obtuse = Deemed({Pt(0, 0), Pt(10, 0), Pt(12, 2)});
    // (11, 1.2) is 1 across and 1.2 up from (10, 0), so the expected distance is sqrt(2.44), about
    // 1.562.
    EXPECT_NEAR(obtuse.CalcSiteDistance(Pt(11, 1.2)), std::hypot(1.0, 1.2), 1e-12);
}

TEST(CKivMSite, MeasurementLinesStartAtTheTopmostVertex)
{
    CKivMSite site = kSquare;
    site.CreateCheckLine();
    // A line at distance d around a convex outline has the outline's length plus one full circle
    // of radius d from its rounded corners: 80 + 2 * pi * 5 for the first line, 80 + 2 * pi * 10
    // for the second.
    EXPECT_NEAR(site.line1.GetLength(), 80.0 + 10.0 * kPi, 1e-9);
    EXPECT_NEAR(site.line2.GetLength(), 80.0 + 20.0 * kPi, 1e-9);
    // The polygon is walked from (20, 20), so the line starts on the right edge moved out.
    ASSERT_FALSE(site.line1.points.empty());
    EXPECT_EQ(site.line1.points[0], CCrspnt(25, 0, 1));
    EXPECT_EQ(site.line2.points[0], CCrspnt(30, 0, 1));

    // Distances of zero or less are replaced in the site itself, by 0.01 for the first line and
    // 0.02 for the second. The second call also rebuilds the points instead of adding to them, as
    // the length of 80 + 2 * pi * 0.01 shows.
    site.line1.distance = 0.0;
    site.line2.distance = -4.0;
    site.CreateCheckLine();
    EXPECT_EQ(site.line1.distance, 0.01);
    EXPECT_EQ(site.line2.distance, 0.02);
    EXPECT_NEAR(site.line1.GetLength(), 80.0 + 0.02 * kPi, 1e-9);

    CKivMSite empty;
    empty.CreateCheckLine();
    EXPECT_TRUE(empty.line1.points.empty());
}

TEST(CKivMSite, MeetingPointsOfReplacementLines)
{
    struct Case {
        const char* what;
        CXYtemp2 a;
        CXYtemp2 b;
        int result;
        Pt point;
    };
    const CXYtemp2 along(Pt(0, 0), Pt(10, 0));
    // Line a may be prolonged past its end, so the crossing at (12, 0) counts although a stops at
    // 10. A crossing before a begins, or past the end of b, does not. Parallel lines meet only
    // where one ends and the other begins, and a gap of 0.0005 still counts as joined.
    const std::vector<Case> cases = {
        {"crossing ahead", along, CXYtemp2(Pt(12, -2), Pt(12, 10)), 1, Pt(12, 0)},
        {"crossing behind a", along, CXYtemp2(Pt(-5, -2), Pt(-5, 10)), 0, Pt(-9, -9)},
        {"crossing beyond b's end", along, CXYtemp2(Pt(5, 10), Pt(5, 2)), 0, Pt(-9, -9)},
        {"parallel, joined end to begin", along, CXYtemp2(Pt(10.0005, 0), Pt(20, 0)), 1, Pt(10, 0)},
        {"parallel, joined begin to end", CXYtemp2(Pt(10, 0), Pt(20, 0)), along, 1, Pt(10, 0)},
        {"parallel apart", along, CXYtemp2(Pt(0, 1), Pt(10, 1)), 0, Pt(-9, -9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case meets at (-9, -9), so finding it afterwards proves that a result of 0 leaves the
        // caller's point untouched.
        Pt p(-9, -9);
        EXPECT_EQ(CKivMSite::cross_auto_lines(&c.a, &c.b, &p), c.result);
        EXPECT_TRUE(p == c.point);
    }
}

TEST(CKivMSite, SelfCrossingsBecomeVertices)
{
    CKivAreaCoord2D bowTie = Outline({Pt(0, 0), Pt(10, 10), Pt(10, 0), Pt(0, 10)});
    int e1 = -1;
    int e2 = -1;
    Pt x;
    // The segment is the outline's own first edge. It is crossed by the edge from point 2 to point
    // 3, and those two indices are returned with the crossing.
    ASSERT_TRUE(CKivMSite::CheckCrossLine(bowTie, Pt(0, 0), Pt(10, 10), &e1, &e2, &x));
    EXPECT_EQ(e1, 2);
    EXPECT_EQ(e2, 3);
    EXPECT_TRUE(x == Pt(5, 5));
    // The closing edge touches its neighbours at shared end points only, and such contact is not a
    // crossing.
    EXPECT_FALSE(CKivMSite::CheckCrossLine(bowTie, Pt(0, 10), Pt(0, 0), &e1, &e2, &x));

    // The crossing is inserted into both edges that pass through it, so four points become six.
    EXPECT_TRUE(CKivMSite::CheckCrossLine(bowTie));
    EXPECT_EQ(Points(bowTie), std::vector<Pt>({Pt(0, 0), Pt(5, 5), Pt(10, 10), Pt(10, 0), Pt(5, 5), Pt(0, 10)}));
    // Once (5, 5) is a vertex of both branches, they merely touch there. A repeated call therefore
    // finds nothing and a loop over this function can end.
    EXPECT_FALSE(CKivMSite::CheckCrossLine(bowTie));

    CKivAreaCoord2D square = Outline({Pt(0, 0), Pt(1, 0), Pt(1, 1), Pt(0, 1)});
    EXPECT_FALSE(CKivMSite::CheckCrossLine(square));
    EXPECT_EQ(square.size(), 4u);

    // The crossing lies on a later edge than the segment: it is inserted there first.
    CKivAreaCoord2D later = Outline({Pt(0, 10), Pt(0, 0), Pt(10, 10), Pt(10, 0)});
    EXPECT_TRUE(CKivMSite::CheckCrossLine(later));
    EXPECT_EQ(Points(later), std::vector<Pt>({Pt(0, 10), Pt(0, 0), Pt(5, 5), Pt(10, 10), Pt(10, 0), Pt(5, 5)}));
}

TEST(CKivMSite, TurnedOverLoopsAreRemoved)
{
    // The bow tie with its crossing made a vertex: the counter-clockwise loop stays.
    CKivAreaCoord2D bowTie = Outline({Pt(0, 0), Pt(5, 5), Pt(10, 10), Pt(10, 0), Pt(5, 5), Pt(0, 10)});
    bowTie.area = 7;
    bowTie.minX = 3;
    CKivMSite::DeleteReveseArea(bowTie);
    EXPECT_EQ(Points(bowTie), std::vector<Pt>({Pt(5, 5), Pt(0, 10), Pt(0, 0)}));
    // Removing a loop resets the area and bounds to 0 instead of measuring again, so a caller that
    // needs them must compute them afterwards.
    EXPECT_EQ(bowTie.area, 0.0);
    EXPECT_EQ(bowTie.minX, 0.0);

    // Two counter-clockwise loops meeting at a point: the larger stays.
    CKivAreaCoord2D pinched = Outline({Pt(0, 0), Pt(5, 5), Pt(12, 5), Pt(12, 12), Pt(5, 5), Pt(0, 5)});
    CKivMSite::DeleteReveseArea(pinched);
    EXPECT_EQ(Points(pinched), std::vector<Pt>({Pt(5, 5), Pt(12, 5), Pt(12, 12)}));
    CKivAreaCoord2D smaller = Outline({Pt(0, 0), Pt(5, 5), Pt(7, 5), Pt(7, 7), Pt(5, 5), Pt(0, 5)});
    CKivMSite::DeleteReveseArea(smaller);
    EXPECT_EQ(Points(smaller), std::vector<Pt>({Pt(5, 5), Pt(0, 5), Pt(0, 0)}));

    // Both loops clockwise, or no repeated point: unchanged.
    CKivAreaCoord2D clockwise = Outline({Pt(0, 0), Pt(0, 5), Pt(5, 5), Pt(12, 12), Pt(12, 5), Pt(5, 5)});
    const std::vector<Pt> before = Points(clockwise);
    clockwise.area = 7;
    CKivMSite::DeleteReveseArea(clockwise);
    EXPECT_EQ(Points(clockwise), before);
    // With no loop removed, the stored area is left as it was too.
    EXPECT_EQ(clockwise.area, 7.0);
    CKivAreaCoord2D plain = Outline({Pt(0, 0), Pt(1, 0), Pt(0, 1)});
    CKivMSite::DeleteReveseArea(plain);
    EXPECT_EQ(plain.size(), 3u);
}

TEST(CKivMSite, ArchiveForm)
{
    CKivMSite site = Deemed({Pt(0, 0), Pt(2, 0), Pt(0, 1)});
    site.line1.points = {CCrspnt(1, 1, 1), CCrspnt(0, 0, 0)};
    // The name comes first, then the point count and points, the area of 1 and the bounds 0 to 2
    // and 0 to 1, and last both lines. Each line and each of its points carries its own class
    // name, and a line point stores its third constructor value, as 16 bits, ahead of the
    // coordinates.
    const Bytes expected = FixtureBytes()
                               .Str("CKivMSite")
                               .I32(3)
                               .Append(Coord2DForm(0, 0))
                               .Append(Coord2DForm(2, 0))
                               .Append(Coord2DForm(0, 1))
                               .F64(1.0).F64(0.0).F64(2.0).F64(0.0).F64(1.0)
                               .Str("CClineData")
                               .I32(2)
                               .Str("CCrspnt").I16(1).Append(Coord2DForm(1, 1))
                               .Str("CCrspnt").I16(0).Append(Coord2DForm(0, 0))
                               .F64(5.0).I32(0)
                               .Str("CClineData").I32(0).F64(10.0).I32(1)
                               .Bytes();
    MemoryKivArchive out(2);
    ASSERT_TRUE(CKivMSite::Serialize(out, 0, &site, nullptr));
    EXPECT_EQ(out.Bytes(), expected);

    MemoryKivArchive in(2, expected);
    CKivMSite read;
    ASSERT_TRUE(read.Serialize2(in));
    EXPECT_EQ(read, site);
    // Nothing may remain, otherwise whatever follows this record in an archive would be read from
    // the wrong position.
    EXPECT_EQ(in.GetReadRemaining(), 0);

    kiv_record::ExpectArchiveRefused(2, expected, StoredDeemedSite(kSquare));
    MemoryKivArchive any(2);
    EXPECT_FALSE(CKivMSite::Serialize(any, 0, nullptr, nullptr));
}

TEST(CKivMSite, ComparisonsAndList)
{
    CKivMSite moved = kSquare;
    // A shift of 0.00002 in a distance separates exact from near equality; 0.001 in the area is
    // too much for both.
    moved.line2.distance += 2e-5;
    EXPECT_FALSE(moved == kSquare);
    EXPECT_TRUE(moved.IsNearlyEqual(kSquare));
    moved.area += 0.001;
    EXPECT_FALSE(moved.IsNearlyEqual(kSquare));

    CKivMSiteArray list;
    CKivMSite copy = kSquare;
    list.AddElement(&copy);
    // A null element is ignored, so the size stays 1.
    list.AddElement(nullptr);
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetElement(0)->GetCoord3D(2), CKivCoord3D(20, 20, 0));
    CKivMSiteArray other = list;
    EXPECT_TRUE(other == list);
    // Changing the copy must leave the first list alone; if they shared elements, the inequality
    // below could not hold.
    other[0].line1.distance = 5.00002;
    EXPECT_TRUE(other != list);
    EXPECT_TRUE(other.IsNearlyEqual(list));
    other.Erase(0);
    EXPECT_FALSE(other.IsNearlyEqual(list));
}

} // namespace

namespace {

CKivHSite Site(std::initializer_list<Pt> points)
{
    return MeasuredSite(points);
}

// Edge i runs from point i to the next point, and the begin and end widths belong to those two
// ends. Each call also adds a default entry to the site's roads.
void MakeRoad(CKivHSite& site, int edge, double beginWidth, double endWidth)
{
    CKivSiteTable& e = site[static_cast<std::size_t>(edge)];
    e.flag = CKivSiteTable::FLAG_ROAD;
    e.roadWidthBeg = beginWidth;
    e.roadWidthEnd = endWidth;
    site.roads.emplace_back();
}

void MakeCut(CKivHSite& site, int edge)
{
    site[static_cast<std::size_t>(edge)].flag = CKivSiteTable::FLAG_SUMIKIRI;
}

// The starting point counts as well: the same polygon listed from another vertex fails. A size
// mismatch ends only this helper, before any index can run past the end, and the calling test
// carries on.
void ExpectOutline(const CKivAreaCoord2D& area, const std::vector<Pt>& expected)
{
    ASSERT_EQ(area.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(area[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(area[i].y, expected[i].y, 1e-9);
    }
}

TEST(CKivMSiteDerivation, EqualToTheMainSite)
{
    CKivMSite deemed;
    // A leftover line point, to show that deriving the site clears earlier measurement lines.
    deemed.line1.points = {CCrspnt(1, 1, 1)};
    const CKivHSite clockwise = CKivHSite(std::vector<Pt>{Pt(0, 0), Pt(0, 10), Pt(10, 10), Pt(10, 0)});
    // The main site runs clockwise, so its points arrive in reverse order and the deemed site is
    // counter-clockwise.
    EXPECT_EQ(deemed.default_minashi_data(clockwise), 1);
    ExpectOutline(deemed, {Pt(10, 0), Pt(10, 10), Pt(0, 10), Pt(0, 0)});
    EXPECT_EQ(deemed.area, 100.0);
    EXPECT_EQ(deemed.maxX, 10.0);
    EXPECT_TRUE(deemed.line1.points.empty());

    deemed.area = 7.0;
    // An empty main site gives 0 and removes the points, but the area keeps its previous value.
    EXPECT_EQ(deemed.default_minashi_data(CKivHSite()), 0);
    EXPECT_TRUE(deemed.empty());
    EXPECT_EQ(deemed.area, 7.0);
}

TEST(CKivMSiteDerivation, OldFlatSiteRecords)
{
    SITEAREA area;
    area.count = 3;
    // Only the first three points belong to the site, as the count says; (9, 9) must not appear in
    // the result. The three run clockwise and are therefore reversed.
    const XY_FPAIR points[] = {{0, 0}, {0, 4}, {3, 0}, {9, 9}};
    CKivMSite deemed;
    NoteFuzzSeed("old-deemed", OldRecordForm().Value(area).Value(5.0).Value(10.0).Array(points, 4).Bytes());
    ASSERT_TRUE(deemed.FromOldParam(area, points, 4, 5.0, 10.0));
    ExpectOutline(deemed, {Pt(3, 0), Pt(0, 4), Pt(0, 0)});
    EXPECT_EQ(deemed.area, 6.0);
    EXPECT_EQ(deemed.line2.distance, 10.0);

    const CKivMSite kept = deemed;
    // A count above the 4 points supplied, or below zero, is refused before anything is changed,
    // including the two distances.
    area.count = 5;
    EXPECT_FALSE(deemed.FromOldParam(area, points, 4, 1.0, 2.0));
    area.count = -1;
    EXPECT_FALSE(deemed.FromOldParam(area, points, 4, 1.0, 2.0));
    EXPECT_EQ(deemed, kept);
}

TEST(CKivMSiteDerivation, RoadUpTo10IsReplacedByItsCentreLine)
{
    CKivHSite site = Site({Pt(0, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20)});
    MakeRoad(site, 0, 6, 6);
    CKivMSite deemed;
    // The result equals the number of points in the new outline. The bottom edge moves out by half
    // the width, 3, with a step at each end back to the original corner, which adds 20 * 3 to the
    // area of 400.
    EXPECT_EQ(deemed.SiteMAutoSet(site), 6);
    ExpectOutline(deemed, {Pt(0, 0), Pt(0, -3), Pt(20, -3), Pt(20, 0), Pt(20, 20), Pt(0, 20)});
    EXPECT_DOUBLE_EQ(deemed.area, 460.0);
    EXPECT_EQ(deemed.minY, -3.0);
    // The caller's site is not changed.
    EXPECT_EQ(site.size(), 4u);
}

TEST(CKivMSiteDerivation, WideRoadIsReplacedByTheLine5InFromItsFarSide)
{
    CKivHSite site = Site({Pt(0, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20)});
    MakeRoad(site, 0, 12, 12);
    CKivMSite deemed;
    // From a width of 10 on, the line lies at the width less 5, here 12 - 5 = 7, and no longer at
    // half the width.
    EXPECT_EQ(deemed.SiteMAutoSet(site), 6);
    ExpectOutline(deemed, {Pt(0, 0), Pt(0, -7), Pt(20, -7), Pt(20, 0), Pt(20, 20), Pt(0, 20)});

    // Within 0.001 of 10 a road counts as at least 10 wide: the far side less 5 is the centre line then.
    struct Case {
        double width;
        double expectedY;
    };
    // 9.9995 is within the tolerance and gives 9.9995 - 5 = 4.9995; 9.998 is outside it and gives
    // half, 4.999.
    for (const Case c : {Case{9.9995, -4.9995}, Case{9.998, -4.999}}) {
        SCOPED_TRACE(c.width);
        CKivHSite near = Site({Pt(0, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20)});
        MakeRoad(near, 0, c.width, c.width);
        ASSERT_EQ(deemed.SiteMAutoSet(near), 6);
        EXPECT_NEAR(deemed[1].y, c.expectedY, 1e-9);
    }
}

TEST(CKivMSiteDerivation, RoadPassingThrough10IsSplitWhereItReaches10)
{
    CKivHSite site = Site({Pt(0, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20)});
    MakeRoad(site, 0, 8, 14);
    CKivMSite deemed;
    ASSERT_EQ(deemed.SiteMAutoSet(site), 7);
    // The two pieces of the road edge meet a third of the way along, at (20/3, 0). Both pieces have the road's
    // slope t = (begin - end width) / length = -0.3; the centre line of the first piece passes at -w / (1 + c)
    // from its ends, c = sqrt(1 - t^2); the second piece's far side runs at 10 and 14 from its ends.
    const double c = std::sqrt(1.0 - 0.09);
    const double l1 = 20.0 / 3.0;
    const Pt a(0.0, -8.0 / (1.0 + c));
    const Pt b(l1, -10.0 / (1.0 + c));
    // Signed distance, positive to the left of the direction from u to v. For the far side, which
    // runs towards larger x, +5 therefore means 5 towards the site.
    const auto distanceToLine = [](const Pt& p, const Pt& u, const Pt& v) {
        const double len = std::hypot(v.x - u.x, v.y - u.y);
        return ((v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x)) / len;
    };
    EXPECT_TRUE(deemed[0] == Pt(0, 0));
    EXPECT_NEAR(distanceToLine(deemed[1], a, b), 0.0, 1e-9);
    // A zero dot product makes this point the foot of the perpendicular from the corner (0, 0) to
    // the centre line.
    EXPECT_NEAR((deemed[1].x - 0.0) * (b.x - a.x) + (deemed[1].y - 0.0) * (b.y - a.y), 0.0, 1e-9);
    // The far side of the second piece: 10 from (20/3, 0) and 14 from (20, 0) along t = -0.3.
    const Pt farBegin(l1 - 0.3 * 10.0, -c * 10.0);
    const Pt farEnd(20.0 - 0.3 * 14.0, -c * 14.0);
    // This vertex has to satisfy both lines, since it is where the two replacement lines meet.
    EXPECT_NEAR(distanceToLine(deemed[2], a, b), 0.0, 1e-9);
    EXPECT_NEAR(distanceToLine(deemed[2], farBegin, farEnd), 5.0, 1e-9);
    EXPECT_NEAR(distanceToLine(deemed[3], farBegin, farEnd), 5.0, 1e-9);
    // The same perpendicular test for the corner (20, 0). The product is not divided by the
    // lengths, so its tolerance is wider.
    EXPECT_NEAR((deemed[3].x - 20.0) * (farEnd.x - farBegin.x) + deemed[3].y * (farEnd.y - farBegin.y), 0.0, 1e-6);
    EXPECT_TRUE(deemed[4] == Pt(20, 0));
}

TEST(CKivMSiteDerivation, CornerCutBetweenRoadsGivesWayToTheirMeetingPoint)
{
    // Edge 1, from (17, 0) to (20, 3), cuts the corner. The road lines y = -2 and x = 22 are
    // prolonged to (22, -2), and both ends of the cut disappear.
    CKivHSite site = Site({Pt(0, 0), Pt(17, 0), Pt(20, 3), Pt(20, 20), Pt(0, 20)});
    MakeRoad(site, 0, 4, 4);
    MakeCut(site, 1);
    MakeRoad(site, 2, 4, 4);
    CKivMSite deemed;
    EXPECT_EQ(deemed.SiteMAutoSet(site), 6);
    ExpectOutline(deemed, {Pt(0, 0), Pt(0, -2), Pt(22, -2), Pt(22, 20), Pt(20, 20), Pt(0, 20)});

    // The corner cut as the last edge: the walk starts behind it and joins the lines after the walk.
    CKivHSite rotated = Site({Pt(20, 3), Pt(20, 20), Pt(0, 20), Pt(0, 0), Pt(17, 0)});
    MakeRoad(rotated, 0, 4, 4);
    MakeRoad(rotated, 3, 4, 4);
    MakeCut(rotated, 4);
    EXPECT_EQ(deemed.SiteMAutoSet(rotated), 6);
    ExpectOutline(deemed, {Pt(22, 20), Pt(20, 20), Pt(0, 20), Pt(0, 0), Pt(0, -2), Pt(22, -2)});
    EXPECT_DOUBLE_EQ(deemed.area, 22.0 * 22.0);
}

TEST(CKivMSiteDerivation, SiteWithoutRoadsChangesNothing)
{
    // Starting from a filled site shows that a result of 0 keeps the earlier outline, measures and
    // lines.
    CKivMSite deemed = kSquare;
    EXPECT_EQ(deemed.SiteMAutoSet(Site({Pt(0, 0), Pt(5, 0), Pt(5, 5)})), 0);
    EXPECT_EQ(deemed, kSquare);
}

TEST(CKivMSiteDerivation, ReplacementLinesOfSingleEdges)
{
    CKivHSite site = Site({Pt(0, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20)});
    MakeRoad(site, 0, 6, 6);
    MakeRoad(site, 1, 12, 8);
    MakeCut(site, 2);
    CXYtemp2 line;
    EXPECT_EQ(CKivMSite::create_auto_line1(site, 0, &line), 1);
    EXPECT_TRUE(line.begin == Pt(0, -3));
    EXPECT_TRUE(line.end == Pt(20, -3));
    // Edge numbers wrap around the outline: -4 is edge 0 and, below, 6 is edge 2, the corner cut,
    // which answers 128.
    EXPECT_EQ(CKivMSite::create_auto_line1(site, -4, &line), 1);
    EXPECT_TRUE(line.end == Pt(20, -3));
    // This road narrows from 12 to 8 and so passes through 10, which no single line can replace;
    // the result is 0, as for the plain edge 3.
    EXPECT_EQ(CKivMSite::create_auto_line1(site, 1, &line), 0);
    EXPECT_EQ(CKivMSite::create_auto_line1(site, 6, &line), 128);
    EXPECT_EQ(CKivMSite::create_auto_line1(site, 3, &line), 0);
    // 9 lies more than one turn away, as 9 - 4 = 5 is still no edge, and it throws.
    EXPECT_THROW(CKivMSite::create_auto_line1(site, 9, &line), std::out_of_range);
}

} // namespace
