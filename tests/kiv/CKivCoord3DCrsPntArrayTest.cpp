/*
 * Checks outlines that mix straight edges and circular arcs: signed area, splitting into polygon
 * and arc pieces, reversal, conversion to polylines, offsetting, crossings, editing through the
 * base class, and the file and archive forms. An arc is held as three neighbouring vertices,
 * begin, centre and end, where the centre's kind gives the turn: 1 counter-clockwise, 2 clockwise,
 * and 0 marks an ordinary point. Closed outlines repeat their first point at the end. Outline and
 * Reversed build the inputs, and expected values come from closed formulas or from DenseArea,
 * which shares no code with the area method.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "CKivArc.h"
#include "CKivCoord3DCrsPntArray.h"
#include "CKivFileIO.h"
#include "FixtureBytes.h"
#include "KivTempFolder.h"
#include "MemoryKivArchive.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Bytes = std::vector<unsigned char>;
using Pt = CKivCoord2D;
using Vertex = CKivCoord3DCrsPnt;

// Leaving out the kind gives an ordinary point, so {2, 0} is a corner and {1, 1, 1} the centre of
// a counter-clockwise arc.
struct V {
    double x, y;
    int kind = 0;
};

CKivCoord3DCrsPntArray Outline(std::initializer_list<V> vertices)
{
    CKivCoord3DCrsPntArray outline;
    for (const V& v : vertices) outline.emplace_back(CKivCoord3D(v.x, v.y, 0), v.kind);
    return outline;
}

CKivCoord3DCrsPntArray Reversed(CKivCoord3DCrsPntArray outline)
{
    // The parameter is a copy, so the caller's outline keeps its direction.
    outline.Reverse();
    return outline;
}

// The area of the shape found independently: every arc cut into a thousand chords, then the shoelace sum.
double DenseArea(const CKivCoord3DCrsPntArray& outline)
{
    std::vector<Pt> points;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vertex& v = outline[i];
        if (!v.IsCenter()) {
            points.emplace_back(v.x, v.y);
            continue;
        }
        // A centre needs a neighbour on both sides, so it must not be the first or last vertex.
        const Vertex& p = outline[i - 1];
        const Vertex& n = outline[i + 1];
        const double r = std::hypot(p.x - v.x, p.y - v.y);
        const double a = std::atan2(p.y - v.y, p.x - v.x);
        double sweep = std::atan2(n.y - v.y, n.x - v.x) - a;
        // The difference of two atan2 values may have the wrong sign for the turn. On the second
        // half of a circle the arc goes from angle pi to 0, which gives -pi; adding 2 pi makes it
        // the counter-clockwise half turn.
        if (v.kind == 1 && sweep < 0) sweep += 2 * kPi;
        if (v.kind == 2 && sweep > 0) sweep -= 2 * kPi;
        // Steps 0 and 1000 are left out because the arc's ends are vertices of the outline and are
        // added as such.
        for (int k = 1; k < 1000; ++k) {
            const double angle = a + sweep * k / 1000;
            points.emplace_back(v.x + r * std::cos(angle), v.y + r * std::sin(angle));
        }
    }
    double sum = 0;
    // The index j trails i and starts at the last point, so the sum closes the ring. The sign is
    // positive for counter-clockwise shapes: in the unit square only the side from (1, 1) to (0,
    // 1) counts, with 1 * 2, and half of that is 1.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        sum += (points[j].x - points[i].x) * (points[j].y + points[i].y);
    return 0.5 * sum;
}

// ---- area ----

struct AreaCase {
    // The name becomes part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    CKivCoord3DCrsPntArray outline;
    double area;
};

class CKivCoord3DCrsPntArrayArea : public testing::TestWithParam<AreaCase> {};

TEST_P(CKivCoord3DCrsPntArrayArea, MeasuresTheShapeInBothOrientations)
{
    const AreaCase& c = GetParam();
    EXPECT_NEAR(c.outline.GetArea(), c.area, 1e-12);
    // The chords cut off about r^2 * sweep^3 / 12000000, some 2.6e-6 for a half circle of radius
    // 1, hence the wider tolerance than for the closed formula.
    EXPECT_NEAR(c.outline.GetArea(), DenseArea(c.outline), 1e-4);
    EXPECT_TRUE(c.outline.GetDirection());
    const CKivCoord3DCrsPntArray reversed = Reversed(c.outline);
    EXPECT_NEAR(reversed.GetArea(), -c.area, 1e-12);
    EXPECT_NEAR(reversed.GetArea(), DenseArea(reversed), 1e-4);
    EXPECT_FALSE(reversed.GetDirection());
}

// Radius^2 / 2 (sweep - sin sweep): the part of a disc beyond a chord that the arc of that sweep spans.
double Bulge(double radiusSquared, double sweep)
{
    // Beyond a half turn the sine is negative and the formula adds the triangle at the centre
    // instead of taking it away, so one expression serves small and large arcs. A sweep of pi
    // gives half a disc.
    return radiusSquared / 2 * (sweep - std::sin(sweep));
}

// The expected areas start from the straight shape and add or subtract a bulge. The outward
// quarter arc about (1, 1) has radius^2 = 2, so its bulge is pi / 2 - 1 and the area 4 + pi / 2 -
// 1 = 3 + pi / 2. The large arcs about (1, 2.5) and (2, 3.5) have radius^2 = 1 + 0.25 = 1.25. In
// the last case the two half discs cancel and leave 4 * 5 = 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, CKivCoord3DCrsPntArrayArea,
    testing::Values(
        AreaCase{"UnitSquare", Outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 1.0},
        AreaCase{"QuarterArcOutward", Outline({{0, 0}, {2, 0}, {2, 2}, {1, 1, 1}, {0, 2}, {0, 0}}), 3 + kPi / 2},
        AreaCase{"QuarterArcInward", Outline({{0, 0}, {2, 0}, {2, 2}, {1, 3, 2}, {0, 2}, {0, 0}}), 4 - (kPi / 2 - 1)},
        AreaCase{"LargeArcOutward", Outline({{0, 0}, {2, 0}, {2, 2}, {1, 2.5, 1}, {0, 2}, {0, 0}}),
                 4 + Bulge(1.25, 2 * kPi - (kPi - 2 * std::atan2(0.5, 1.0)))},
        AreaCase{"LargeArcInward", Outline({{0, 0}, {4, 0}, {4, 4}, {3, 4}, {2, 3.5, 2}, {1, 4}, {0, 4}, {0, 0}}),
                 16 - Bulge(1.25, 2 * kPi - (kPi - 2 * std::atan2(0.5, 1.0)))},
        AreaCase{"SemicircularBayOutward", Outline({{0, 0}, {2, 0}, {2, 2}, {1, 2, 1}, {0, 2}, {0, 0}}), 4 + kPi / 2},
        AreaCase{"SemicircularBayInward", Outline({{0, 0}, {2, 0}, {2, 2}, {1, 2, 2}, {0, 2}, {0, 0}}), 4 - kPi / 2},
        AreaCase{"CircleOfTwoHalves", Outline({{1, 0}, {0, 0, 1}, {-1, 0}, {0, 0, 1}, {1, 0}}), kPi},
        AreaCase{"ArcsBothWays", Outline({{0, 0}, {1, 0, 2}, {2, 0}, {4, 0}, {4, 3}, {4, 4, 1}, {4, 5}, {0, 5}, {0, 0}}),
                 20 - kPi / 2 + kPi / 2}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST(CKivCoord3DCrsPntArray, LargeArcCountsItsWholeSector)
{
    // The centre joins the straight polygon (area 4.5) and the whole sector is added.
    const CKivCoord3DCrsPntArray outline = Outline({{0, 0}, {2, 0}, {2, 2}, {1, 2.5, 1}, {0, 2}, {0, 0}});
    // The sweep is about 4.069, so the area is 4.5 + 0.625 * 4.069, about 7.043, the same value
    // the bulge formula gives for LargeArcOutward.
    const double sweep = kPi + 2 * std::atan2(0.5, 1.0);
    EXPECT_NEAR(outline.GetArea(), 4.5 + 1.25 * sweep / 2, 1e-12);
}

// ---- separation ----

TEST(CKivCoord3DCrsPntArray, SeparatesPolygonAndArcPieces)
{
    // Small and large arcs both ways on one outline.
    const CKivCoord3DCrsPntArray outline = Outline({{0, 0}, {1, 0, 2}, {2, 0}, {6, 0}, {6, 2}, {5, 3, 1}, {6, 4},
                                                    {6, 6}, {3, 6, 2}, {0, 6}, {0, 4}, {-1, 3, 1}, {0, 2}, {0, 0}});
    CKivAreaCoord2D polygon;
    polygon.emplace_back(99, 99); // appended to, not cleared
    CKivAreaCoord2DArray inLarge, inSmall, outLarge, outSmall;
    // The four arrays take clockwise large, clockwise small, counter-clockwise large and
    // counter-clockwise small arcs, in that order. A half turn already counts as large.
    outline.SeparateToPolygonAndArc(polygon, inLarge, inSmall, outLarge, outSmall);

    const auto vertices = [](const CKivAreaCoord2D& p) { return std::vector<Pt>(p.begin(), p.end()); };
    const auto same = [](const std::vector<Pt>& a, const std::vector<Pt>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    };
    // About (1, 0) and (3, 6) clockwise half turns, about (-1, 3) three quarters counter-clockwise: large;
    // about (5, 3) a quarter turn counter-clockwise: small.
    ASSERT_EQ(inLarge.size(), 2u);
    // A piece lists its centre first and then the arc's ends in counter-clockwise order, so a
    // clockwise arc from (0, 0) to (2, 0) is stored with its end before its beginning.
    EXPECT_TRUE(same(vertices(inLarge[0]), {Pt(1, 0), Pt(2, 0), Pt(0, 0)}));
    EXPECT_TRUE(same(vertices(inLarge[1]), {Pt(3, 6), Pt(0, 6), Pt(6, 6)}));
    ASSERT_EQ(outLarge.size(), 1u);
    EXPECT_TRUE(same(vertices(outLarge[0]), {Pt(-1, 3), Pt(0, 4), Pt(0, 2)}));
    ASSERT_EQ(outSmall.size(), 1u);
    EXPECT_TRUE(same(vertices(outSmall[0]), {Pt(5, 3), Pt(6, 2), Pt(6, 4)}));
    EXPECT_TRUE(inSmall.empty());
    // The outline's first point is skipped, since the last one repeats it. Large arcs leave their
    // centre in the polygon, as (1, 0) does here, while the small arc about (5, 3) leaves only its
    // chord.
    EXPECT_TRUE(same(vertices(polygon), {Pt(99, 99), Pt(1, 0), Pt(2, 0), Pt(6, 0), Pt(6, 2), Pt(6, 4), Pt(6, 6),
                                         Pt(3, 6), Pt(0, 6), Pt(0, 4), Pt(-1, 3), Pt(0, 2), Pt(0, 0)}));
    // Area and extents are worked out after appending and cover the whole polygon, which is why
    // the point put in beforehand sets maxX to 99.
    EXPECT_EQ(polygon.area, polygon.Area());
    EXPECT_EQ(polygon.maxX, 99.0);
    EXPECT_EQ(polygon.minX, -1.0);
}

TEST(CKivCoord3DCrsPntArray, SeparationKeepsAClockwiseOutlineAndEmptiesAFlatPolygon)
{
    const CKivCoord3DCrsPntArray square = Reversed(Outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    CKivAreaCoord2D polygon;
    CKivAreaCoord2DArray a, b, c, d;
    square.SeparateToPolygonAndArc(polygon, a, b, c, d);
    // The sign survives, so a clockwise outline can be told by its negative area.
    EXPECT_EQ(polygon.area, -1.0);
    EXPECT_TRUE(polygon[0] == Pt(0, 1));

    // Two half circles: the straight polygon is flat and goes.
    CKivAreaCoord2D flat;
    Outline({{1, 0}, {0, 0, 1}, {-1, 0}, {0, 0, 1}, {1, 0}}).SeparateToPolygonAndArc(flat, a, b, c, d);
    // The remaining points (0, 0), (-1, 0), (0, 0), (1, 0) enclose nothing. The whole shape then
    // lies in the two counter-clockwise half discs found in c.
    EXPECT_TRUE(flat.empty());
    EXPECT_EQ(c.size(), 2u);
}

// ---- small operations ----

TEST(CKivCoord3DCrsPntArray, ReverseKeepsEveryArc)
{
    const CKivCoord3DCrsPntArray outline = Outline({{0, 0}, {2, 0}, {2, 2}, {1, 1, 1}, {0, 2}, {1, 3, 2}, {0, 4}, {0, 0}});
    const CKivCoord3DCrsPntArray once = Reversed(outline);
    // Vertex 3 of 8 moves to 7 - 3 = 4 and vertex 5 to 2. Their kinds swap between 1 and 2,
    // because the same arc run backwards turns the other way.
    EXPECT_EQ(once[4].kind, 2);
    EXPECT_TRUE(once[4] == Vertex(CKivCoord3D(1, 1, 0), 2));
    EXPECT_EQ(once[2].kind, 1);
    EXPECT_TRUE(Reversed(once) == outline);
}

TEST(CKivCoord3DCrsPntArray, NextIndexOnTheRing)
{
    const CKivCoord3DCrsPntArray outline = Outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    EXPECT_EQ(outline.GetNextNo(0), 0);
    EXPECT_EQ(outline.GetNextNo(3), 3);
    // The closing vertex repeats vertex 0, so five vertices form a ring of four: 4 wraps to 0 and
    // -1 to 3. An empty outline has no ring and gives 0.
    EXPECT_EQ(outline.GetNextNo(4), 0);
    EXPECT_EQ(outline.GetNextNo(-1), 3);
    EXPECT_EQ(CKivCoord3DCrsPntArray().GetNextNo(-1), 0);
}

TEST(CKivCoord3DCrsPntArray, IsOnlineTestsStraightEdgesOnly)
{
    const CKivCoord3DCrsPntArray outline = Outline({{0, 0}, {2, 0}, {2, 2}, {1, 1, 1}, {0, 2}, {0, 0}});
    EXPECT_TRUE(outline.IsOnline(Pt(1, 0)));
    // The tolerance lies between these two probes: 1e-6 past the corner still counts as on the
    // edge, 2e-5 does not.
    EXPECT_TRUE(outline.IsOnline(Pt(2.000001, 0)));
    EXPECT_TRUE(outline.IsOnline(Pt(2, 1)));
    EXPECT_FALSE(outline.IsOnline(Pt(2.00002, 0)));
    // Pairs that include a centre are no edges, so neither the centre nor the radii to it are on
    // the outline.
    EXPECT_FALSE(outline.IsOnline(Pt(1, 1)));
    // On the arc, and on the chord the arc replaces.
    EXPECT_FALSE(outline.IsOnline(Pt(1, 1 + std::sqrt(2.0))));
    EXPECT_FALSE(outline.IsOnline(Pt(1, 2)));
    EXPECT_TRUE(outline.IsOnline(Pt(0, 1)));
    // A single vertex has no edge to lie on, even for a probe at the same place.
    EXPECT_FALSE(Outline({{0, 0}}).IsOnline(Pt(0, 0)));
}

TEST(CKivCoord3DCrsPntArray, DirectionFollowsTheArcs)
{
    // A circle drawn as two half circles turns by its arcs alone.
    const CKivCoord3DCrsPntArray circle = Outline({{1, 0}, {0, 0, 1}, {-1, 0}, {0, 0, 1}, {1, 0}});
    EXPECT_TRUE(circle.GetDirection());
    EXPECT_FALSE(Reversed(circle).GetDirection());
    // Two points enclose no area, and the direction then falls back to true.
    EXPECT_TRUE(Outline({{0, 0}, {1, 0}}).GetDirection());
}

// ---- polylines ----

TEST(CKivCoord3DCrsPntArray, QuarterCircleUsesAtLeastEightSteps)
{
    // A quarter circle of radius 1 with maxLength 1: r * sweep / maxLength is below 8, so the step is
    // (pi / 2) / 8 on the grid of its multiples from angle 0.
    CKivCoord3DCrsPntArray outline = Outline({{0, 0}, {1, 0}, {0, 0, 1}, {0, 1}, {0, 0}});
    outline.ArcToPolyline(1.0);
    // The start (0, 0), the arc's begin, seven points between, the arc's end and the closing point
    // make 11; the centre disappears.
    ASSERT_EQ(outline.size(), 11u);
    EXPECT_TRUE(outline[1] == Vertex(CKivCoord3D(1, 0, 0)));
    for (int k = 1; k <= 8; ++k) {
        // Step k lands at angle k * pi / 16, and vertex k + 1 holds it because two vertices come
        // before the first step. Step 8 is the arc's end.
        const Vertex& v = outline[static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(v.kind, 0);
        EXPECT_NEAR(v.x, std::cos(k * kPi / 16), 1e-12);
        EXPECT_NEAR(v.y, std::sin(k * kPi / 16), 1e-12);
    }
    EXPECT_TRUE(outline.back() == Vertex(CKivCoord3D(0, 0, 0)));

    // No useful length: the least number of steps.
    CKivCoord3DCrsPntArray again = Outline({{0, 0}, {1, 0}, {0, 0, 1}, {0, 1}, {0, 0}});
    again.ArcToPolyline(0.0);
    EXPECT_EQ(again.size(), 11u);
}

TEST(CKivCoord3DCrsPntArray, PolylineStepsFollowTheLength)
{
    // A half circle of radius 10: about 31.4 m of arc, 0.5 m steps give 62 pieces.
    const CKivCoord3DCrsPntArray outline = Outline({{-10, 0}, {10, 0}, {0, 0, 1}, {-10, 0}});
    CKivCoord3DCrsPntArray polyline = outline;
    polyline.ArcToPolyline(0.5);
    // 31.4 / 0.5 = 62.8 is cut down to 62 pieces: 61 points between and the arc's end follow the
    // first two vertices.
    EXPECT_EQ(polyline.size(), 2u + 62u);
    for (const Vertex& v : polyline) {
        EXPECT_EQ(v.kind, 0);
        EXPECT_NEAR(std::hypot(v.x, v.y), 10.0, 1e-9);
    }
    CKivAreaCoord2D measured(polyline.ArcToPolyline());
    // 62 chords cut off about 100 * pi^3 / (12 * 62^2), near 0.07, which the tolerance has to
    // cover.
    EXPECT_NEAR(measured.Area(), outline.GetArea(), 0.2);
}

TEST(CKivCoord3DCrsPntArray, PolylinesAreTheSameEitherWayRound)
{
    const CKivCoord3DCrsPntArray outline =
        Outline({{0, 0}, {4, 0}, {4, 3}, {4.5, 4, 1}, {4, 5}, {0, 5}, {-0.3, 2.5, 2}, {0, 0}});
    CKivCoord3DCrsPntArray forwards = outline;
    forwards.ArcToPolyline(0.05);
    CKivCoord3DCrsPntArray backwards = Reversed(outline);
    backwards.ArcToPolyline(0.05);
    // Reversing again lines the two results up index by index. They can agree only because the
    // cuts lie at multiples of the step counted from angle 0 and not from the arc's begin, which
    // differs between the two directions.
    backwards.Reverse();
    ASSERT_EQ(forwards.size(), backwards.size());
    for (std::size_t i = 0; i < forwards.size(); ++i) EXPECT_TRUE(forwards[i].IsNearlyEqual(backwards[i])) << i;
    EXPECT_NEAR(CKivAreaCoord2D(forwards.ArcToPolyline()).Area(), outline.GetArea(), 5e-3);
}

TEST(CKivCoord3DCrsPntArray, PolygonFormSteps22AndAHalfDegrees)
{
    const CKivCoord3DCrsPntArray circle = Outline({{1, 0}, {0, 0, 1}, {-1, 0}, {0, 0, 1}, {1, 0}});
    const CKivAreaCoord2D polygon = circle.ArcToPolyline();
    // (1, 0), seven points up to (-1, 0) at 22.5-degree steps and the end, the same below, and (1, 0) again.
    ASSERT_EQ(polygon.size(), 1u + 8u + 8u);
    for (const Pt& p : polygon) EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
    EXPECT_NEAR(polygon[1].x, std::cos(kPi / 8), 1e-12);
    // The conversion leaves the area field at 0; a caller who needs the area has to compute it.
    // Sixteen triangles of sin(pi / 8) / 2 give 8 * sin(pi / 8), about 3.06.
    EXPECT_EQ(polygon.area, 0.0);
    EXPECT_NEAR(polygon.Area(), 8 * std::sin(kPi / 8), 1e-12);

    const CKivAreaCoord2D clockwise = Reversed(circle).ArcToPolyline();
    ASSERT_EQ(clockwise.size(), polygon.size());
    EXPECT_NEAR(clockwise.Area(), -polygon.Area(), 1e-12);
}

// ---- offset ----

void ExpectVertex(const Vertex& v, double x, double y, int kind = 0)
{
    // The tolerance leaves room for rounding in computed crossings, but the kind must match
    // exactly.
    EXPECT_NEAR(v.x, x, 1e-9);
    EXPECT_NEAR(v.y, y, 1e-9);
    EXPECT_EQ(v.kind, kind);
}

TEST(CKivCoord3DCrsPntArray, OffsetMovesStraightEdgesToTheirRight)
{
    const CKivCoord3DCrsPntArray square = Outline({{0, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {0, 0}});
    // The right of a counter-clockwise edge is outside, so each side of the 2 by 2 square moves
    // out by 1 and the area becomes 4 * 4 = 16.
    const CKivCoord3DCrsPntArray grown = square.Offset(1);
    // (2, 1) lies on a straight run: its edges do not cross and it goes.
    ASSERT_EQ(grown.size(), 5u);
    ExpectVertex(grown[0], -1, -1);
    ExpectVertex(grown[1], 3, -1);
    ExpectVertex(grown[2], 3, 3);
    ExpectVertex(grown[3], -1, 3);
    EXPECT_TRUE(grown[4] == grown[0]);
    EXPECT_NEAR(grown.GetArea(), 16.0, 1e-9);
    EXPECT_NEAR(Reversed(square).Offset(1).GetArea(), 0.0, 1e-9); // clockwise: inwards, to nothing
}

TEST(CKivCoord3DCrsPntArray, OffsetChangesTheRadiiOfArcs)
{
    // The outward quarter arc about (1, 1) grows with the outline; the straight edges move out by 0.5.
    const double d = 0.5;
    const CKivCoord3DCrsPntArray outline = Outline({{0, 0}, {2, 0}, {2, 2}, {1, 1, 1}, {0, 2}, {0, 0}});
    const CKivCoord3DCrsPntArray grown = outline.Offset(d);
    ASSERT_EQ(grown.size(), 6u);
    // The straight side moves to x = 2.5, which is 1.5 from the centre, and the arc's radius grows
    // by d. Their crossing lies h = sqrt(3.664 - 2.25), about 1.189, above the centre.
    const double r = std::sqrt(2.0) + d;
    const double h = std::sqrt(r * r - 1.5 * 1.5);
    ExpectVertex(grown[0], -0.5, -0.5);
    ExpectVertex(grown[1], 2.5, -0.5);
    ExpectVertex(grown[2], 2.5, 1 + h);
    ExpectVertex(grown[3], 1, 1, 1);
    ExpectVertex(grown[4], -0.5, 1 + h);
    EXPECT_TRUE(grown[5] == grown[0]);

    // An inward arc shrinks; one that would shrink to nothing leaves no outline.
    const CKivCoord3DCrsPntArray bay = Outline({{0, 0}, {2, 0}, {2, 2}, {1, 3, 2}, {0, 2}, {0, 0}});
    const CKivCoord3DCrsPntArray bayGrown = bay.Offset(0.2);
    ASSERT_EQ(bayGrown.size(), 6u);
    // The outline's right side faces the centre of a clockwise arc, so the radius falls by the
    // distance. At x = 2.2 the crossing is about 0.185 below the centre, at y = 2.815.
    const double rr = std::sqrt(2.0) - 0.2;
    ExpectVertex(bayGrown[2], 2.2, 3 - std::sqrt(rr * rr - 1.2 * 1.2));
    // The radius is sqrt(2), about 1.414; taking 1.5 away would leave a negative one.
    EXPECT_TRUE(bay.Offset(1.5).empty());
}

TEST(CKivCoord3DCrsPntArray, OffsetOfAClockwiseOutlineMovesTheOtherWay)
{
    // The right of a clockwise outline is the left of the same outline counter-clockwise.
    for (const CKivCoord3DCrsPntArray& outline :
         {Outline({{0, 0}, {2, 0}, {2, 2}, {1, 1, 1}, {0, 2}, {0, 0}}),
          Outline({{0, 0}, {2, 0}, {2, 2}, {1, 3, 2}, {0, 2}, {0, 0}}),
          Outline({{0, 0}, {4, 0}, {4, 3}, {4.5, 4, 1}, {4, 5}, {0, 5}, {-2, 2.5, 2}, {0, 0}})}) {
        for (double d : {0.1, -0.1}) {
            // Reversing and offsetting may be swapped if the distance changes its sign, since the
            // right of one direction is the left of the other.
            const CKivCoord3DCrsPntArray clockwise = Reversed(outline).Offset(d);
            const CKivCoord3DCrsPntArray counterClockwise = Reversed(outline.Offset(-d));
            ASSERT_EQ(clockwise.size(), counterClockwise.size());
            EXPECT_TRUE(clockwise.IsNearlyEqual(counterClockwise));
            // Moving out grows the shape and moving in shrinks it, whichever way it runs.
            EXPECT_GT(std::fabs(outline.Offset(std::fabs(d)).GetArea()), std::fabs(outline.GetArea()));
            EXPECT_LT(std::fabs(Reversed(outline).Offset(std::fabs(d)).GetArea()), std::fabs(outline.GetArea()));
        }
    }
}

TEST(CKivCoord3DCrsPntArray, OffsetBetweenTwoArcs)
{
    const CKivCoord3DCrsPntArray circle = Outline({{1, 0}, {0, 0, 1}, {-1, 0}, {0, 0, 1}, {1, 0}});
    // Two concentric arcs meet nowhere: no outline.
    EXPECT_TRUE(circle.Offset(0.5).empty());

    // Two arcs about different centres meeting at (0, 0).
    const CKivCoord3DCrsPntArray lens = Outline({{0, 0}, {1, 1, 1}, {2, 0}, {1, -1, 1}, {0, 0}});
    const CKivCoord3DCrsPntArray grown = lens.Offset(0.1);
    ASSERT_EQ(grown.size(), 5u);
    const double r = std::sqrt(2.0) + 0.1;
    // Both centres are 1 away from the line y = 0, so the corners lie sqrt(r^2 - 1), about 1.137,
    // to either side of x = 1: at -0.137 and 2.137.
    ExpectVertex(grown[0], 0.0 + 1 - std::sqrt(r * r - 1), 0);
    ExpectVertex(grown[1], 1, 1, 1);
    ExpectVertex(grown[2], 1 + std::sqrt(r * r - 1), 0);
    ExpectVertex(grown[3], 1, -1, 1);
}

TEST(CKivCoord3DCrsPntArray, CrossingsOfArcs)
{
    CKivArc arc;
    // The centre and the begin alone define the circle here; its radius is their distance, 1. The
    // begin also chooses between two crossings: the nearer one is taken.
    arc.centre = CKivCoord3D(0, 0, 0);
    arc.begin = CKivCoord3D(std::cos(0.1), std::sin(0.1), 0);
    Pt out(9, 9);
    ASSERT_TRUE(CKivCoord3DCrsPntArray::CalcCrossArcLine(arc, Pt(-5, 0), Pt(5, 0), &out));
    EXPECT_NEAR(out.x, 1, 1e-12);
    arc.begin = CKivCoord3D(std::cos(3.0), std::sin(3.0), 0);
    ASSERT_TRUE(CKivCoord3DCrsPntArray::CalcCrossArcLine(arc, Pt(-5, 0), Pt(5, 0), &out));
    EXPECT_NEAR(out.x, -1, 1e-12);
    // Equally far from the beginning: the second crossing.
    arc.begin = CKivCoord3D(0, 1, 0);
    // The begin (0, 1) is as far from (1, 0) as from (-1, 0), so the result depends on the order
    // in which cross_circleline returns them.
    const KivCoord2DList both = cross_circleline(1.0, Pt(0, 0), Pt(-5, 0), Pt(5, 0));
    ASSERT_TRUE(CKivCoord3DCrsPntArray::CalcCrossArcLine(arc, Pt(-5, 0), Pt(5, 0), &out));
    EXPECT_TRUE(out == both[1]);
    // A tangent gives its one point; a line that misses gives none.
    ASSERT_TRUE(CKivCoord3DCrsPntArray::CalcCrossArcLine(arc, Pt(-5, 1), Pt(5, 1), nullptr));
    // The marker values show that a miss leaves the output point alone. The output may also be
    // null, as in the call before, when only the answer matters.
    out = Pt(9, 9);
    EXPECT_FALSE(CKivCoord3DCrsPntArray::CalcCrossArcLine(arc, Pt(-5, 2), Pt(5, 2), &out));
    EXPECT_EQ(out.x, 9.0);

    CKivArc other;
    other.centre = CKivCoord3D(1, 0, 0);
    // Both circles have radius 1 and cross at (0.5, 0.866) and (0.5, -0.866). The first arc stays
    // the same in both calls, so it is the second arc's begin that picks the upper or the lower
    // crossing.
    other.begin = CKivCoord3D(1, 1, 0);
    ASSERT_TRUE(CKivCoord3DCrsPntArray::CalcCrossArcArc(arc, other, &out));
    EXPECT_NEAR(out.x, 0.5, 1e-12);
    EXPECT_NEAR(out.y, std::sqrt(0.75), 1e-12);
    other.begin = CKivCoord3D(1, -1, 0);
    ASSERT_TRUE(CKivCoord3DCrsPntArray::CalcCrossArcArc(arc, other, &out));
    EXPECT_NEAR(out.y, -std::sqrt(0.75), 1e-12);
    // Centres 5 apart with two radii of 1 leave a gap, so there is no crossing.
    other.centre = CKivCoord3D(5, 0, 0);
    other.begin = CKivCoord3D(6, 0, 0);
    EXPECT_FALSE(CKivCoord3DCrsPntArray::CalcCrossArcArc(arc, other, &out));
}

// ---- the point-container slots ----

TEST(CKivCoord3DCrsPntArray, PointContainerSlots)
{
    CKivCoord3DCrsPntArray outline = Outline({{0, 0}, {2, 0}, {0, 2}, {0, 0}});
    CKivObject& object = outline;
    // The new point goes in after the given index: 1 puts it at position 2, and -1 puts it at the
    // front.
    object.InsertPoint(1, CKivCoord3D(2, 2, 5));
    ExpectVertex(outline[2], 2, 2);
    EXPECT_EQ(outline[2].z, 5.0);
    object.InsertPoint(-1, CKivCoord3D(-1, -1, 0));
    ExpectVertex(outline[0], -1, -1);
    object.DeletePoint(0);
    outline.InsertCenter(2, CKivCoord3D(1, 1, 0));
    ExpectVertex(outline[3], 1, 1, 1);
    EXPECT_TRUE(object.IsCenter(3));
    EXPECT_FALSE(object.IsCenter(2));
    EXPECT_FALSE(object.IsCenter(99));
    // Moving a vertex changes its position but keeps its kind, so a centre remains a centre.
    object.MovePoint(3, CKivCoord3D(1.5, 1.5, 0));
    ExpectVertex(outline[3], 1.5, 1.5, 1);
    outline.AddCenter(CKivCoord3D(7, 7, 7));
    ExpectVertex(outline.back(), 7, 7, 1);
    object.DeletePoint(object.GetSize() - 1);
    object.Append(CKivCoord3D(3, 3, 3));
    ExpectVertex(outline.back(), 3, 3, 0);
    object.DeletePoint(object.GetSize() - 1);

    const CKivCoord3DCrsPntArray before = outline;
    // Swapping coordinates and setting a height have no effect on this container.
    object.SwapCoord(0, 1);
    object.MoveZ(0, 9);
    EXPECT_TRUE(outline == before);
    // The block moves by the difference of the two points in the plane, 10 - 1 = 9, so 1.5 becomes
    // 10.5; the height of 4 is ignored.
    object.MoveBlock(Pt(10, 10), CKivCoord3D(1, 1, 4));
    ExpectVertex(outline[3], 10.5, 10.5, 1);
    EXPECT_EQ(outline[2].z, 5.0);

    // These queries do not look at the vertices: the first and last ones coincide here, yet the
    // outline reports itself as not closed and its end points as the default point.
    EXPECT_FALSE(object.IsClosed());
    EXPECT_FALSE(object.IsCCW());
    EXPECT_TRUE(object.GetFrontCoord3D() == CKivCoord3D());
    EXPECT_TRUE(object.GetBackCoord3D() == CKivCoord3D());
    EXPECT_TRUE(object.GetCoord3D(1) == CKivCoord3D(11, 9, 0));
    EXPECT_TRUE(object.GetCoord3D(-1) == CKivCoord3D());
    // Indices outside the outline are ignored, so a stale index changes nothing and the six
    // vertices remain.
    object.MovePoint(42, CKivCoord3D(1, 1, 1));
    object.DeletePoint(-3);
    EXPECT_EQ(object.GetSize(), 6);
    object.Clear();
    EXPECT_EQ(object.GetSize(), 0);
}

TEST(CKivCoord3DCrsPntArray, Equality)
{
    const CKivCoord3DCrsPntArray a = Outline({{0, 0}, {1, 1, 1}, {2, 0}});
    CKivCoord3DCrsPntArray b = a;
    EXPECT_TRUE(a == b);
    b[1].x += 1e-5;
    EXPECT_TRUE(a == b);
    // The shift is now 1.1e-4 in total, beyond == but still within IsNearlyEqual. The kind has no
    // tolerance in either comparison.
    b[1].x += 1e-4;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b[1].kind = 2;
    EXPECT_FALSE(a.IsNearlyEqual(b));
    EXPECT_TRUE(a != Outline({{0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(Vertex(CKivCoord3D(1, 1, 1), 1) == Vertex(CKivCoord3D(1, 1, 1), 2));
    EXPECT_FALSE(Vertex(CKivCoord3D(1, 1, 1), 1).IsNearlyEqual(Vertex(CKivCoord3D(1, 1, 1), 0)));
}

// ---- records ----

FixtureBytes VertexRecord(double x, double y, double z, int kind)
{
    FixtureBytes b;
    // A file record is x, y, z and then the kind, 3 * 8 + 4 = 28 bytes; the archive form orders
    // the same fields differently.
    b.F64(x).F64(y).F64(z).I32(kind);
    return b;
}

class CKivCoord3DCrsPntArrayFile : public testing::Test {
protected:
    bool Load(const Bytes& bytes, CKivCoord3DCrsPntArray& outline, int* remaining)
    {
        folder.WriteFile("outline", bytes);
        CKivFileIO file;
        // A function that returns a value cannot use ASSERT_TRUE, so a failed open is recorded
        // here and the load still runs.
        EXPECT_TRUE(file.Open(folder.File("outline").c_str()));
        return outline.LoadData(file, remaining);
    }

    KivTempFolder folder;
};

TEST_F(CKivCoord3DCrsPntArrayFile, RecordLayout)
{
    const CKivCoord3DCrsPntArray outline = Outline({{0, 0}, {1.5, -2, 1}, {3, 0}});
    {
        CKivFileIO file;
        ASSERT_TRUE(file.Create(folder.File("written").c_str()));
        ASSERT_TRUE(outline.SaveData(file));
    }
    const Bytes expected = FixtureBytes()
                               .I32(3)
                               .Append(VertexRecord(0, 0, 0, 0).Bytes())
                               .Append(VertexRecord(1.5, -2, 0, 1).Bytes())
                               .Append(VertexRecord(3, 0, 0, 0).Bytes())
                               .Bytes();
    EXPECT_EQ(folder.ReadFile("written"), expected);

    CKivCoord3DCrsPntArray read;
    // The budget is counted in bytes and falls as fields are read; 4 + 3 * 28 = 88 bytes use it up
    // exactly.
    int remaining = static_cast<int>(expected.size());
    ASSERT_TRUE(Load(expected, read, &remaining));
    EXPECT_EQ(remaining, 0);
    EXPECT_TRUE(read == outline);
}

TEST_F(CKivCoord3DCrsPntArrayFile, AnUnknownKindKeepsTheFormerOne)
{
    // The former kinds are 0 and 2. Loading writes over the vertices already present, so 7, which
    // is no valid kind, leaves them at 0 and 2, while the new third vertex takes its valid 1.
    CKivCoord3DCrsPntArray outline = Outline({{9, 9}, {8, 8, 2}});
    const Bytes bytes = FixtureBytes()
                            .I32(3)
                            .Append(VertexRecord(1, 1, 1, 7).Bytes())
                            .Append(VertexRecord(2, 2, 2, 7).Bytes())
                            .Append(VertexRecord(3, 3, 3, 1).Bytes())
                            .Bytes();
    int remaining = static_cast<int>(bytes.size());
    ASSERT_TRUE(Load(bytes, outline, &remaining));
    ASSERT_EQ(outline.size(), 3u);
    ExpectVertex(outline[0], 1, 1, 0);
    ExpectVertex(outline[1], 2, 2, 2);
    ExpectVertex(outline[2], 3, 3, 1);

    Vertex single(CKivCoord3D(0, 0, 0), 2);
    folder.WriteFile("vertex", VertexRecord(4, 5, 6, -1).Bytes());
    CKivFileIO file;
    ASSERT_TRUE(file.Open(folder.File("vertex").c_str()));
    int left = Vertex::RECORD_SIZE;
    ASSERT_TRUE(single.LoadData(file, &left));
    EXPECT_TRUE(single == Vertex(CKivCoord3D(4, 5, 6), 2));
}

TEST_F(CKivCoord3DCrsPntArrayFile, DamagedRecordsLeaveTheOutlineAsItWas)
{
    const CKivCoord3DCrsPntArray original = Outline({{0, 0}, {1, 1, 1}, {2, 0}});
    const FixtureBytes whole =
        FixtureBytes().I32(2).Append(VertexRecord(5, 5, 5, 0).Bytes()).Append(VertexRecord(6, 6, 6, 0).Bytes());
    struct Case {
        Bytes bytes;
        int remaining;
    };
    // The whole record has 4 + 2 * 28 = 60 bytes. A million vertices would need 28000000 bytes
    // against a budget of 1000, and two bytes cannot even hold the count.
    const std::vector<Case> cases = {
        {whole.Truncated(1), static_cast<int>(whole.Bytes().size())}, // the file ends early
        {whole.Bytes(), static_cast<int>(whole.Bytes().size()) - 1},   // the budget ends early
        {FixtureBytes().I32(-1).Bytes(), 100},
        {FixtureBytes().I32(1000000).Append(whole.Bytes()).Bytes(), 1000},
        {FixtureBytes().I16(1).Bytes(), 2},
    };
    for (const Case& c : cases) {
        CKivCoord3DCrsPntArray outline = original;
        int remaining = c.remaining;
        EXPECT_FALSE(Load(c.bytes, outline, &remaining)) << c.bytes.size();
        // Loading must therefore not touch the outline until the complete record has been read.
        EXPECT_TRUE(outline == original);
    }
}

FixtureBytes VertexForm(double x, double y, double z, int kind)
{
    FixtureBytes b;
    // Each level of the class hierarchy writes its name and then its own fields, the derived one
    // first, so the order is kind, z, x, y.
    b.Str("CKivCoord3DCrsPnt").I32(kind).Str("CKivCoord3D").F64(z).Str("CKivCoord2D").F64(x).F64(y);
    return b;
}

TEST(CKivCoord3DCrsPntArrayArchive, FormWithAndWithoutClassNames)
{
    CKivCoord3DCrsPntArray outline = Outline({{1, 2}, {3, 4, 2}});
    // A height other than 0 makes it visible that z comes before x and y.
    outline[1].z = 5;
    MemoryKivArchive v2(2);
    ASSERT_TRUE(outline.Serialize(v2));
    EXPECT_EQ(v2.Bytes(), FixtureBytes()
                              .Str("CKivCoord3DCrsPntArray")
                              .I32(2)
                              .Append(VertexForm(1, 2, 0, 0).Bytes())
                              .Append(VertexForm(3, 4, 5, 2).Bytes())
                              .Bytes());
    MemoryKivArchive v1(1);
    ASSERT_TRUE(outline.Serialize(v1));
    EXPECT_EQ(v1.Bytes(), FixtureBytes().I32(2).I32(0).F64(0).F64(1).F64(2).I32(2).F64(5).F64(3).F64(4).Bytes());

    for (MemoryKivArchive* written : {&v1, &v2}) {
        MemoryKivArchive reader = written->Reader();
        CKivCoord3DCrsPntArray read;
        ASSERT_TRUE(read.Serialize(reader));
        EXPECT_TRUE(read == outline);
        // Nothing may be left over, or a record stored after the outline would be read from the
        // wrong place.
        EXPECT_EQ(reader.GetReadRemaining(), 0);
    }
}

TEST(CKivCoord3DCrsPntArrayArchive, ATruncatedFormIsRefusedAndChangesNothing)
{
    const CKivCoord3DCrsPntArray original = Outline({{7, 7}});
    MemoryKivArchive written(2);
    CKivCoord3DCrsPntArray outline = Outline({{1, 2}, {3, 4, 2}, {5, 6}});
    ASSERT_TRUE(outline.Serialize(written));
    const Bytes& bytes = written.Bytes();
    // Cuts at every seventh byte, from an empty archive on, fall inside names, the count and the
    // numbers; each one is shorter than the full form.
    for (std::size_t n = 0; n < bytes.size(); n += 7) {
        MemoryKivArchive in(2, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n)));
        CKivCoord3DCrsPntArray read = original;
        EXPECT_FALSE(read.Serialize(in)) << n;
        EXPECT_TRUE(read == original);
    }
    // A count the remaining bytes cannot hold.
    MemoryKivArchive huge(1, FixtureBytes().I32(50).I32(0).F64(0).F64(1).F64(2).Bytes());
    // One vertex of 28 bytes follows a count of 50, which would need 1400.
    CKivCoord3DCrsPntArray read = original;
    EXPECT_FALSE(read.Serialize(huge));
    EXPECT_TRUE(read == original);
}

} // namespace

TEST(CKivCoord3DCrsPntArray, PolylinesOfAnArcWhoseEndsAreOneUlpApartEnd)
{
    // The arc's angles differ by about one ulp near 0.93 rad: its grid steps are far below the spacing of
    // doubles at the multiples of the step, so a counter that adds 1.0 to them would never move.
    double y = std::nextafter(0.8, 1.0);
    // One step in y need not change the rounded angle, so y climbs until atan2 gives a new value;
    // the limit of 100 keeps the search finite, and the assertion after it confirms a difference
    // of exactly one ulp.
    for (int k = 0; k < 100 && std::atan2(y, 0.6) == std::atan2(0.8, 0.6); ++k) y = std::nextafter(y, 1.0);
    ASSERT_EQ(std::atan2(y, 0.6), std::nextafter(std::atan2(0.8, 0.6), 1.0));
    const CKivCoord3DCrsPntArray outline = Outline({{0.6, 0.8}, {0, 0, 1}, {0.6, y}, {0.6, 0.8}});
    CKivCoord3DCrsPntArray polyline = outline;
    polyline.ArcToPolyline(1.0);
    // The bound allows for the eight least steps and little more, so a run of repeated points on
    // the tiny arc would fail here.
    EXPECT_LE(polyline.size(), outline.size() + 9u);
    for (const Vertex& v : polyline) EXPECT_NEAR(std::hypot(v.x, v.y), 1.0, 1e-12);
    EXPECT_LE(outline.ArcToPolyline().size(), outline.size() + 1u);
}

TEST(CKivCoord3DCrsPntArray, PolylinesRefuseCoordinatesThatAreNotFinite)
{
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        const CKivCoord3DCrsPntArray outline = Outline({{0, 0}, {bad, 0}, {0, 0, 1}, {0, 1}, {0, 0}});
        CKivCoord3DCrsPntArray polyline = outline;
        // With this length a quarter circle of radius 1 would already ask for about 1.57e9 steps,
        // so an unchanged size shows that no stepping took place.
        polyline.ArcToPolyline(1e-9);
        ASSERT_EQ(polyline.size(), outline.size());
        // Only the kinds are compared, because a NaN coordinate is not equal even to itself. The
        // centre must still be there, as the arc was not converted.
        for (std::size_t i = 0; i < outline.size(); ++i) EXPECT_EQ(polyline[i].kind, outline[i].kind);
        EXPECT_TRUE(outline.ArcToPolyline().empty());
    }
}
