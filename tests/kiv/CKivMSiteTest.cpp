#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CKivMSite.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "MemoryKivArchive.h"
#include "Truncations.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Bytes = std::vector<unsigned char>;
using Pt = CKivCoord2D;

CKivMSite Deemed(std::initializer_list<Pt> points)
{
    CKivMSite site;
    site.assign(points);
    site.SetMaxMin();
    site.SetArea();
    return site;
}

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
    for (const Case c : {Case{Pt(5, 5), 0.0}, Case{Pt(20, 10), 0.0}, Case{Pt(0, 0), 0.0}, Case{Pt(10, -3), 3.0},
                         Case{Pt(23, 24), 5.0}, Case{Pt(-1, 30), std::hypot(1.0, 10.0)}}) {
        SCOPED_TRACE(std::to_string(c.p.x) + ", " + std::to_string(c.p.y));
        EXPECT_NEAR(kSquare.CalcSiteDistance3(c.p), c.expected, 1e-12);
    }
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
    EXPECT_NEAR(obtuse.CalcSiteDistance(Pt(11, 1.2)), std::hypot(1.0, 1.2), 1e-12);
}

TEST(CKivMSite, MeasurementLinesStartAtTheTopmostVertex)
{
    CKivMSite site = kSquare;
    site.CreateCheckLine();
    EXPECT_NEAR(site.line1.GetLength(), 80.0 + 10.0 * kPi, 1e-9);
    EXPECT_NEAR(site.line2.GetLength(), 80.0 + 20.0 * kPi, 1e-9);
    // The polygon is walked from (20, 20), so the line starts on the right edge moved out.
    ASSERT_FALSE(site.line1.points.empty());
    EXPECT_EQ(site.line1.points[0], CCrspnt(25, 0, 1));
    EXPECT_EQ(site.line2.points[0], CCrspnt(30, 0, 1));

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
    ASSERT_TRUE(CKivMSite::CheckCrossLine(bowTie, Pt(0, 0), Pt(10, 10), &e1, &e2, &x));
    EXPECT_EQ(e1, 2);
    EXPECT_EQ(e2, 3);
    EXPECT_TRUE(x == Pt(5, 5));
    EXPECT_FALSE(CKivMSite::CheckCrossLine(bowTie, Pt(0, 10), Pt(0, 0), &e1, &e2, &x));

    EXPECT_TRUE(CKivMSite::CheckCrossLine(bowTie));
    EXPECT_EQ(Points(bowTie), std::vector<Pt>({Pt(0, 0), Pt(5, 5), Pt(10, 10), Pt(10, 0), Pt(5, 5), Pt(0, 10)}));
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
    EXPECT_EQ(clockwise.area, 7.0);
    CKivAreaCoord2D plain = Outline({Pt(0, 0), Pt(1, 0), Pt(0, 1)});
    CKivMSite::DeleteReveseArea(plain);
    EXPECT_EQ(plain.size(), 3u);
}

TEST(CKivMSite, ArchiveForm)
{
    CKivMSite site = Deemed({Pt(0, 0), Pt(2, 0), Pt(0, 1)});
    site.line1.points = {CCrspnt(1, 1, 1), CCrspnt(0, 0, 0)};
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
    EXPECT_EQ(in.GetReadRemaining(), 0);

    kiv_record::ExpectArchiveRefused(2, expected, StoredDeemedSite(kSquare));
    MemoryKivArchive any(2);
    EXPECT_FALSE(CKivMSite::Serialize(any, 0, nullptr, nullptr));
}

TEST(CKivMSite, ComparisonsAndList)
{
    CKivMSite moved = kSquare;
    moved.line2.distance += 2e-5;
    EXPECT_FALSE(moved == kSquare);
    EXPECT_TRUE(moved.IsNearlyEqual(kSquare));
    moved.area += 0.001;
    EXPECT_FALSE(moved.IsNearlyEqual(kSquare));

    CKivMSiteArray list;
    CKivMSite copy = kSquare;
    list.AddElement(&copy);
    list.AddElement(nullptr);
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetElement(0)->GetCoord3D(2), CKivCoord3D(20, 20, 0));
    CKivMSiteArray other = list;
    EXPECT_TRUE(other == list);
    other[0].line1.distance = 5.00002;
    EXPECT_TRUE(other != list);
    EXPECT_TRUE(other.IsNearlyEqual(list));
    other.Erase(0);
    EXPECT_FALSE(other.IsNearlyEqual(list));
}

} // namespace
