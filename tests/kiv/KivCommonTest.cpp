/*
 * Checks plane-geometry helpers, from tolerance compares, bearings and feet of perpendiculars up
 * to crossings of lines, circles and arcs, and a few functions on planes in space. The crossing
 * tables go through ExpectPoints, which compares count, order and coordinates, so the order of the
 * returned points is fixed too. Arcs are given by start, end and centre and run counter-clockwise,
 * except for length_arc, which measures clockwise. Many cases come in pairs just inside and just
 * outside a tolerance, so changing a tolerance in the helpers shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "KivCommon.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-12;

using Pt = CKivCoord2D;
using Pts = std::vector<CKivCoord2D>;

// A failed ASSERT_EQ leaves only this helper. A wrong count therefore skips the indexing below,
// while the calling test goes on to its next case.
void ExpectPoints(const Pts& expected, const Pts& actual, const std::string& label, double tol = 1e-9)
{
    ASSERT_EQ(expected.size(), actual.size()) << label;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i].x, actual[i].x, tol) << label << " point " << i;
        EXPECT_NEAR(expected[i].y, actual[i].y, tol) << label << " point " << i;
    }
}

TEST(KivCommon, ToleranceCompares)
{
    // The edge belongs to the zero band here: 0.0005 still gives 0. SignOf treats its edge the
    // other way, so 1e-5 against a tolerance of 1e-5 already gives 1.
    EXPECT_EQ(fcmpNearly(0.0005), 0);
    EXPECT_EQ(fcmpNearly(-0.0005), 0);
    EXPECT_EQ(fcmpNearly(-0.00051), -1);
    EXPECT_EQ(fcmpNearly(0.00051), 1);
    EXPECT_EQ(SignOf(1e-5, 1e-5), 1);
    EXPECT_EQ(SignOf(-1e-5, 1e-5), -1);
    EXPECT_EQ(SignOf(0.9e-5, 1e-5), 0);
    EXPECT_EQ(check_value(1.0003, 1.0), 1);
    EXPECT_EQ(check_value(1.0, 1.0003), -1);
    EXPECT_EQ(check_value(1.0001, 1.0), 0);
    EXPECT_EQ(asqrt(4.0), 2.0);
    EXPECT_EQ(asqrt(-4.0), 0.0);
    // Each axis is compared on its own: both differ by 0.00099 and pass, although the points are
    // about 0.0014 apart. A difference of 0.001 on one axis is already too much.
    EXPECT_TRUE(check_point(Pt(0, 0), Pt(0.00099, -0.00099)));
    EXPECT_FALSE(check_point(Pt(0, 0), Pt(0.001, 0)));
}

TEST(KivCommon, DistancesAndDirections)
{
    EXPECT_DOUBLE_EQ(length_2point(Pt(0, 0), Pt(3, 4)), 5.0);
    double c = 0, s = 0, len = 0;
    // The step from (1, 1) to (4, 5) is (3, 4) with length 5, hence 3/5 and 4/5.
    CalcCosSin(Pt(1, 1), Pt(4, 5), &c, &s, &len);
    EXPECT_DOUBLE_EQ(c, 0.6);
    EXPECT_DOUBLE_EQ(s, 0.8);
    EXPECT_DOUBLE_EQ(len, 5.0);
    CalcCosSin(Pt(1, 1), Pt(4, 5), nullptr, nullptr, &len);  // null outputs are skipped
    EXPECT_DOUBLE_EQ(len, 5.0);

    // The first argument picks the zero direction: 0 measures from +y and 1 from +x, both
    // counter-clockwise. So (-1, 0) is a quarter turn in the first mode and (0, 1) in the second.
    // Coincident points have no direction and give 0.
    EXPECT_EQ(arc_radian(0, Pt(0, 0), Pt(0, 1)), 0.0);
    EXPECT_DOUBLE_EQ(arc_radian(0, Pt(0, 0), Pt(-1, 0)), kPi / 2);
    EXPECT_DOUBLE_EQ(arc_radian(1, Pt(0, 0), Pt(0, 1)), kPi / 2);
    EXPECT_EQ(arc_radian(1, Pt(2, 2), Pt(2, 2)), 0.0);
    // Small components count as zero, and due south is +pi, inside (-pi, pi].
    EXPECT_DOUBLE_EQ(arc_radian(0, Pt(0, 0), Pt(0.000009, -1)), kPi);
    // Without dropping the small component the angle would be about -pi + 9e-6, nearly a full turn
    // away from the expected value.
    EXPECT_DOUBLE_EQ(arc_radian(1, Pt(0, 0), Pt(-1, -0.000009)), kPi);

    // The sweep runs counter-clockwise from the first point to the second about the third, so
    // swapping the points turns a quarter into three quarters. Points on one ray give 0, not a
    // full turn.
    EXPECT_DOUBLE_EQ(arc_radian1(Pt(1, 0), Pt(0, 1), Pt(0, 0)), kPi / 2);
    EXPECT_DOUBLE_EQ(arc_radian1(Pt(0, 1), Pt(1, 0), Pt(0, 0)), 3 * kPi / 2);
    EXPECT_EQ(arc_radian1(Pt(1, 0), Pt(2, 0), Pt(0, 0)), 0.0);

    EXPECT_TRUE(check_north(0.0, Pt(0, 0), Pt(0.5, 1)));
    EXPECT_FALSE(check_north(0.0, Pt(0, 0), Pt(-1, 0)));    // exactly 90 degrees off
    // South has the bearing pi, so the raw difference is 2 pi, which folds to 0.
    EXPECT_TRUE(check_north(3 * kPi, Pt(0, 0), Pt(0, -1)));  // the difference is folded

    // Clockwise arc from (0,1) to (1,0) about the origin: a quarter.
    EXPECT_NEAR(length_arc(Pt(0, 1), Pt(1, 0), Pt(0, 0)), kPi / 2, kTol);
    // Swapping the ends gives the rest of the circle. For these same three points arc_radian1
    // gives pi/2, because it turns the other way.
    EXPECT_NEAR(length_arc(Pt(1, 0), Pt(0, 1), Pt(0, 0)), 3 * kPi / 2, kTol);

    EXPECT_EQ(SSTCang(0, 0), 0.0);
    EXPECT_EQ(SSTCang(1, 0), -1.0);
    EXPECT_EQ(SSTCang(-1, 0), 1.0);
    EXPECT_EQ(SSTCang(0, -1), 0.0);
    EXPECT_EQ(SSTCang(1, 1), -1.5);
    EXPECT_EQ(SSTCang(-1, 1), 1.5);
    EXPECT_EQ(SSTCang(-1, -1), 0.5);

    // These are the roots of x*x - 3x + 2. The discriminant is 9 - 8 = 1, so CalcSub1 gives (3 +
    // 1) / 2 = 2 and CalcSub2 gives (3 - 1) / 2 = 1.
    EXPECT_DOUBLE_EQ(CalcSub1(1, -3, 2), 2.0);
    EXPECT_DOUBLE_EQ(CalcSub2(1, -3, 2), 1.0);
}

TEST(KivCommon, SidesAndFeet)
{
    // HalfPlane and check_side differ in both argument order and sign. HalfPlane takes the point
    // first and gives 1 to the right of the directed line; check_side takes it last and gives 1 to
    // the left.
    EXPECT_EQ(HalfPlane(Pt(0.5, -1), Pt(0, 0), Pt(1, 0)), 1);
    EXPECT_EQ(HalfPlane(Pt(0.5, 1), Pt(0, 0), Pt(1, 0)), -1);
    EXPECT_EQ(HalfPlane(0.5, 0.000009, 0, 0, 1, 0), 0);

    EXPECT_EQ(check_side(Pt(0, 0), Pt(1, 0), Pt(0.5, 1)), 1);
    EXPECT_EQ(check_side(Pt(0, 0), Pt(1, 0), Pt(0.5, 0.000001)), 0);
    EXPECT_EQ(check_side(Pt(0, 0), Pt(1, 0), Pt(0.5, -1)), -1);
    // Far from the origin the shift keeps the small area exact.
    EXPECT_EQ(check_side(Pt(1e6, 1e6), Pt(1e6 + 1, 1e6), Pt(1e6 + 0.5, 1e6 + 0.0001)), 1);

    // Projecting (2, 0) on (2, 2) gives the fraction 4 / 8 = 0.5 of the line, which is (1, 1).
    const Pt foot = get_vtpoint(Pt(0, 0), Pt(2, 2), Pt(2, 0));
    EXPECT_DOUBLE_EQ(foot.x, 1.0);
    EXPECT_DOUBLE_EQ(foot.y, 1.0);
    // A line that counts as vertical gives its first point's x and the outside point's y, so no
    // slope enters the result.
    EXPECT_EQ(get_vtpoint(Pt(3, 0), Pt(3.000009, 5), Pt(7, 2)), Pt(3, 2));  // vertical within 1e-5
    EXPECT_EQ(get_vtpoint(Pt(0, 1), Pt(5, 1.000009), Pt(2, 7)), Pt(2, 1));  // horizontal
    Pt out(9, 9);
    const Pt returned = get_vtpoint(out, Pt(0, 0), Pt(2, 2), Pt(0, 2));
    EXPECT_EQ(out, Pt(1, 1));
    EXPECT_EQ(returned, Pt(1, 1));

    // The box has a margin of 0.0002 of its own and the last argument widens it: with 0.0001 more
    // it reaches x = -0.0003. The corners may come in either order.
    EXPECT_TRUE(check_range(Pt(0, 0), Pt(1, 1), Pt(1.0002, 0.5), 0));
    EXPECT_FALSE(check_range(Pt(0, 0), Pt(1, 1), Pt(1.00021, 0.5), 0));
    EXPECT_TRUE(check_range(Pt(1, 1), Pt(0, 0), Pt(-0.0003, 0.5), 0.0001));

    Pt end;
    // The result tells where the foot of the third point falls: 0 on the segment, -1 before its
    // start, 1 beyond its end. The output receives the foot itself when it is inside, here (1, 0),
    // and otherwise the nearer end.
    EXPECT_EQ(check_3side(Pt(0, 0), Pt(2, 0), Pt(1, 5), &end), 0);
    EXPECT_EQ(end, Pt(1, 0));
    EXPECT_EQ(check_3side(Pt(0, 0), Pt(2, 0), Pt(-1, 5), &end), -1);
    EXPECT_EQ(end, Pt(0, 0));
    EXPECT_EQ(check_3side(Pt(0, 0), Pt(2, 0), Pt(3, 5), &end), 1);
    EXPECT_EQ(end, Pt(2, 0));
    EXPECT_EQ(check_3side(Pt(0, 0), Pt(2, 0), Pt(3, 5), nullptr), 1);
}

TEST(KivCommon, DistancesToSegmentsAndArcs)
{
    Pt out(7, 7);
    // The foot (3, 0) lies past the end, so the distance is taken to (2, 0): the root of 1 + 1.
    EXPECT_DOUBLE_EQ(linedist(Pt(0, 0), Pt(2, 0), Pt(3, 1), &out), std::sqrt(2.0));
    EXPECT_EQ(out, Pt(2, 0));
    EXPECT_DOUBLE_EQ(linedist(Pt(0, 0), Pt(2, 0), Pt(1, -3), &out), 3.0);
    EXPECT_EQ(out, Pt(1, 0));
    out = Pt(7, 7);
    EXPECT_DOUBLE_EQ(linedist(Pt(1, 1), Pt(1, 1), Pt(4, 5), &out), 5.0);
    EXPECT_EQ(out, Pt(7, 7));  // a point-like segment leaves out alone

    // Quarter arc (1,0) -> (0,1) about the origin.
    const Pt s(1, 0), e(0, 1), c(0, 0);
    // The point (-1, -1) lies 135 degrees from both ends of the arc and gets the distance 3.4e38,
    // yet its nearest point is still set to the start. A caller has to look at the distance before
    // using the point.
    struct Case {
        Pt p;
        double distance;
        Pt nearest;
    } cases[] = {
        {Pt(2, 2), 2 * std::sqrt(2.0) - 1, Pt(std::sqrt(0.5), std::sqrt(0.5))},  // inside the sector
        {Pt(-1, 2), std::sqrt(2.0), e},                                           // beyond the end
        {Pt(2, -1), std::sqrt(2.0), s},                                           // before the start
        {Pt(-1, -1), 3.4e38, s},                                                  // far side
        {Pt(2, 0), 1.0, s},                                                       // on the start ray
    };
    for (const Case& k : cases) {
        Pt nearest;
        EXPECT_NEAR(arcdist(1.0, s, e, c, k.p, &nearest), k.distance, 1e-12) << k.p.x << "," << k.p.y;
        EXPECT_NEAR(nearest.x, k.nearest.x, 1e-12);
        EXPECT_NEAR(nearest.y, k.nearest.y, 1e-12);
    }
}

TEST(KivCommon, ParallelMoves)
{
    Pt a(0, 0), b(2, 0);
    // Both ends shift at right angles to the line until it passes through the given point; the
    // point's own x of 5 plays no part.
    CalcMoveLine(a, b, Pt(5, 3));
    EXPECT_EQ(a, Pt(0, 3));
    EXPECT_EQ(b, Pt(2, 3));
    // Both ends are changed in place, so this move starts from y = 3 and ends at 2.
    CalcMoveLine(a, b, -1.0);  // to the right of a->b
    EXPECT_EQ(a, Pt(0, 2));
    EXPECT_EQ(b, Pt(2, 2));

    Pt out;
    // The result lies 2 to the left of the direction at the first point: going north from (1, 1),
    // left is -x, which gives (-1, 1). When the two points nearly coincide there is no direction;
    // the function then returns 1 and hands back the first point.
    EXPECT_EQ(CalcVlinepos(Pt(1, 1), Pt(1, 3), &out, 2.0), 0);
    EXPECT_EQ(out, Pt(-1, 1));
    EXPECT_EQ(CalcVlinepos(Pt(1, 1), Pt(1, 1.000001), &out, 2.0), 1);
    EXPECT_EQ(out, Pt(1, 1));
}

// One row serves both functions. They must agree on the parallel flag, but cross_line also drops a
// crossing that lies outside either segment.
struct LineCase {
    const char* name;
    Pt a, b, c, d;
    int parallel;
    Pts infinite;  // cross_line0
    Pts segment;   // cross_line
};

TEST(KivCommon, LineCrossings)
{
    // In "slanted by vertical" the line y = x / 2 meets x = 1 at 0.5, but the second segment
    // covers y from 5 to 6, so only the endless lines cross. Coincident lines count as parallel
    // and give no point even where they overlap. A second line shrunk to one point is not
    // parallel; it gives that point if it lies on the first line.
    const LineCase cases[] = {
        {"slanted cross", Pt(0, 0), Pt(2, 2), Pt(0, 2), Pt(2, 0), 0, {Pt(1, 1)}, {Pt(1, 1)}},
        {"vertical by horizontal", Pt(1, -1), Pt(1, 1), Pt(-1, 0), Pt(3, 0), 0, {Pt(1, 0)}, {Pt(1, 0)}},
        {"horizontal by vertical", Pt(-1, 0), Pt(3, 0), Pt(1, -1), Pt(1, 1), 0, {Pt(1, 0)}, {Pt(1, 0)}},
        {"slanted by vertical", Pt(0, 0), Pt(2, 1), Pt(1, 5), Pt(1, 6), 0, {Pt(1, 0.5)}, {}},
        {"horizontal by slanted", Pt(0, 1), Pt(4, 1), Pt(0, 0), Pt(2, 2), 0, {Pt(1, 1)}, {Pt(1, 1)}},
        {"vertical by slanted", Pt(1, 0), Pt(1, 4), Pt(0, 0), Pt(2, 2), 0, {Pt(1, 1)}, {Pt(1, 1)}},
        {"slanted by horizontal", Pt(0, 0), Pt(2, 2), Pt(5, 1), Pt(6, 1), 0, {Pt(1, 1)}, {}},
        {"touching at an end", Pt(0, 0), Pt(2, 0), Pt(2, 0), Pt(2, 2), 0, {Pt(2, 0)}, {Pt(2, 0)}},
        {"parallel", Pt(0, 0), Pt(1, 1), Pt(0, 1), Pt(1, 2), 1, {}, {}},
        {"parallel horizontals", Pt(0, 0), Pt(1, 0), Pt(0, 1), Pt(1, 1), 1, {}, {}},
        {"parallel verticals", Pt(0, 0), Pt(0, 1), Pt(1, 0), Pt(1, 1), 1, {}, {}},
        {"coincident", Pt(0, 0), Pt(2, 0), Pt(1, 0), Pt(3, 0), 1, {}, {}},
        {"slopes within 1e-5", Pt(0, 0), Pt(1, 1), Pt(0, 1), Pt(1, 2.000009), 1, {}, {}},
        {"beyond the end within the margin", Pt(0, 0), Pt(1, 0), Pt(1.0002, -1), Pt(1.0002, 1), 0,
         {Pt(1.0002, 0)}, {Pt(1.0002, 0)}},
        {"beyond the end past the margin", Pt(0, 0), Pt(1, 0), Pt(1.00022, -1), Pt(1.00022, 1), 0,
         {Pt(1.00022, 0)}, {}},
        {"point on the line", Pt(0, 0), Pt(2, 1), Pt(1, 0.5), Pt(1, 0.5), 0, {Pt(1, 0.5)}, {Pt(1, 0.5)}},
        {"point off the line", Pt(0, 0), Pt(2, 1), Pt(1, 0.6), Pt(1, 0.6), 0, {}, {}},
        // Within 1e-5 of vertical or horizontal a line counts as such: the crossing takes the other line's
        // coordinate as it stands.
        {"nearly vertical counts as vertical", Pt(1, -1), Pt(1.000009, 1), Pt(-1, 0), Pt(3, 0), 0, {Pt(1, 0)},
         {Pt(1, 0)}},
        {"nearly horizontal counts as horizontal", Pt(1, -1), Pt(1, 1), Pt(-1, 0), Pt(3, 0.000009), 0, {Pt(1, 0)},
         {Pt(1, 0)}},
        {"vertical by 1e-5 is slanted", Pt(1, -1), Pt(1.00001, 1), Pt(-1, 0), Pt(3, 0), 0, {Pt(1.000005, 0)},
         {Pt(1.000005, 0)}},
    };
    for (const LineCase& k : cases) {
        // Starts at a value no case expects, so a function that leaves the flag unset fails. It is
        // reset before the second call for the same reason.
        int parallel = -1;
        ExpectPoints(k.infinite, cross_line0(k.a, k.b, k.c, k.d, &parallel), k.name);
        EXPECT_EQ(parallel, k.parallel) << k.name;
        parallel = -1;
        ExpectPoints(k.segment, cross_line(k.a, k.b, k.c, k.d, &parallel), k.name);
        EXPECT_EQ(parallel, k.parallel) << k.name;
        EXPECT_EQ(cross_line0(k.a, k.b, k.c, k.d).size(), k.infinite.size()) << k.name;  // flag optional
    }
}

TEST(KivCommon, BearingLines)
{
    // Bearing 0 points north (+y), pi/2 west.
    ExpectPoints({Pt(1, 2)}, angle_line0(Pt(0, 2), Pt(4, 2), Pt(1, 0), 0.0), "north");
    // Unlike angle_line0, angle_line keeps a crossing only if it lies on the segment and ahead of
    // the start. From (1, 0) the level y = -2 is behind bearing 0 and ahead at bearing pi.
    ExpectPoints({Pt(1, 2)}, angle_line(Pt(0, 2), Pt(4, 2), Pt(1, 0), 0.0), "north ray");
    ExpectPoints({}, angle_line(Pt(0, -2), Pt(4, -2), Pt(1, 0), 0.0), "behind a north ray");
    ExpectPoints({Pt(1, -2)}, angle_line(Pt(0, -2), Pt(4, -2), Pt(1, 0), kPi), "south ray");
    ExpectPoints({}, angle_line(Pt(2, 2), Pt(4, 2), Pt(1, 0), 0.0), "outside the segment");
    ExpectPoints({Pt(-2, 0)}, angle_line0(Pt(-2, -1), Pt(-2, 1), Pt(0, 0), kPi / 2), "west");
}

struct CircleLineCase {
    const char* name;
    double r;
    Pt c, p, q;
    Pts expected;
    // Wider for the near-tangent cases, whose expected points are rounded: in "nearly tangent" the
    // true crossings lie about 5e-6 to either side of the listed x = 0.
    double tol = 1e-9;
};

TEST(KivCommon, CircleLineCrossings)
{
    const double h = std::sqrt(0.75);
    const double s = std::sqrt(0.5);
    // A level line at height d cuts the unit circle at x = +-sqrt(1 - d * d). This height gives
    // 5e-6, under the limit of 1e-5; the next gives 2e-5, above it.
    const double nearlyOne = std::sqrt(1 - 2.5e-11);
    const double pastOne = std::sqrt(1 - 4e-10);
    // In "slanted tangent" the line is 3x + 4y = 25, at distance 25 / 5 = 5 from the origin, which
    // is the radius. It touches at (3, 4), and a touch must give one point, not the same point
    // twice.
    const CircleLineCase cases[] = {
        {"horizontal secant", 1, Pt(0, 0), Pt(-3, 0), Pt(3, 0), {Pt(1, 0), Pt(-1, 0)}},
        {"vertical secant", 1, Pt(0, 0), Pt(0.5, -3), Pt(0.5, 3), {Pt(0.5, h), Pt(0.5, -h)}},
        {"slanted secant", 1, Pt(0, 0), Pt(-2, -2), Pt(2, 2), {Pt(s, s), Pt(-s, -s)}},
        {"horizontal tangent", 1, Pt(0, 0), Pt(0, 1), Pt(1, 1), {Pt(0, 1)}},
        {"vertical tangent", 1, Pt(0, 0), Pt(-1, 0), Pt(-1, 1), {Pt(-1, 0)}},
        {"slanted tangent", 5, Pt(0, 0), Pt(7, 1), Pt(-1, 7), {Pt(3, 4)}},
        {"miss", 1, Pt(0, 0), Pt(0, 2), Pt(1, 2), {}},
        {"slanted miss", 1, Pt(0, 0), Pt(0, 2), Pt(2, 0), {}},
        {"off-origin centre", 2, Pt(10, 20), Pt(0, 20), Pt(5, 20), {Pt(12, 20), Pt(8, 20)}},
        // Within 1e-5 of vertical: the first point takes p's x, the second q's.
        {"nearly vertical secant", 1, Pt(0, 0), Pt(0.5, -3), Pt(0.500009, 3), {Pt(0.5, h), Pt(0.500009, -h)}},
        // The second point needs a root of 1e-5 or more: sqrt(h) is about 5e-6, then 2e-5.
        {"nearly tangent", 1, Pt(0, 0), Pt(-2, nearlyOne), Pt(2, nearlyOne), {Pt(0, nearlyOne)}, 1e-5},
        {"just past tangent", 1, Pt(0, 0), Pt(-2, pastOne), Pt(2, pastOne), {Pt(2e-5, pastOne), Pt(-2e-5, pastOne)},
         1e-6},
    };
    for (const CircleLineCase& k : cases)
        ExpectPoints(k.expected, cross_circleline(k.r, k.c, k.p, k.q), k.name, k.tol);
    // The radius form takes the distance of a from the centre.
    ExpectPoints({Pt(1, 0), Pt(-1, 0)}, cross_circleline(Pt(0, 1), Pt(0, 0), Pt(-3, 0), Pt(3, 0)), "through a");
}

// Each circle is given by a point on it and its centre, so the radius is the distance between the
// two: a with c1, and b with c2.
struct CircleCase {
    const char* name;
    Pt a, c1, b, c2;
    Pts expected;
    double tol = 1e-9;
};

TEST(KivCommon, CircleCircleCrossings)
{
    // In "general" both radii are 5 and the centres are about 9.9 apart, just under 10, so the
    // circles cross twice. Moving the second centre to (6, 8) makes the distance exactly 10 and
    // leaves one point. "Internally touching" has radii 2 and 1 with the centres 2 - 1 = 1 apart.
    const CircleCase cases[] = {
        {"centres level", Pt(1, 1), Pt(0, 0), Pt(1, 1), Pt(2, 0), {Pt(1, 1), Pt(1, -1)}},
        {"centres level touching", Pt(1, 0), Pt(0, 0), Pt(1, 0), Pt(2, 0), {Pt(1, 0)}},
        {"general", Pt(5, 0), Pt(0, 0), Pt(3, 4), Pt(7, 7), {Pt(4, 3), Pt(3, 4)}},
        {"general touching", Pt(5, 0), Pt(0, 0), Pt(3, 4), Pt(6, 8), {Pt(3, 4)}},
        {"internally touching", Pt(2, 0), Pt(0, 0), Pt(2, 0), Pt(1, 0), {Pt(2, 0)}},
        {"concentric", Pt(1, 0), Pt(0, 0), Pt(2, 0), Pt(0, 0), {}},
        {"apart", Pt(1, 0), Pt(0, 0), Pt(4, 5), Pt(5, 5), {}},
        {"apart, level", Pt(1, 0), Pt(0, 0), Pt(4, 0), Pt(5, 0), {}},
        // Centres within 1e-5 on both axes count as concentric; 2e-5 apart they do not.
        {"nearly concentric", Pt(1, 0), Pt(0, 0), Pt(1.000009, 0.000009), Pt(0.000009, 0.000009), {}},
        {"centres 2e-5 apart", Pt(1, 0), Pt(0, 0), Pt(1.00002, 0), Pt(0.00002, 0), {Pt(0.00001, 1), Pt(0.00001, -1)}},
        // Radii 1 and 1 + d two apart: the root is about sqrt(d), so d = 2.5e-11 gives one point, 4e-10 two.
        {"nearly touching", Pt(1, 0), Pt(0, 0), Pt(1 - 2.5e-11, 0), Pt(2, 0), {Pt(1, 0)}, 1e-5},
        {"just past touching", Pt(1, 0), Pt(0, 0), Pt(1 - 4e-10, 0), Pt(2, 0), {Pt(1, 2e-5), Pt(1, -2e-5)}, 1e-6},
    };
    for (const CircleCase& k : cases) ExpectPoints(k.expected, cross_circle(k.a, k.c1, k.b, k.c2), k.name, k.tol);
}

TEST(KivCommon, CentresWithin1e5OfLevelAreTakenAsLevel)
{
    // Centre 2 lies 9e-6 above centre 1: both points share one x and lie symmetric about centre 1's level,
    // as for level centres. The crossings of the circles as they stand would differ in x by about 9e-6.
    const Pts level = cross_circle(Pt(1, 1), Pt(0, 0), Pt(1, 1), Pt(2, 0.000009));
    ASSERT_EQ(level.size(), 2u);
    EXPECT_EQ(level[0].x, level[1].x);
    EXPECT_EQ(level[0].y, -level[1].y);
    EXPECT_GT(level[0].y, 0.0);
    // At 1e-5 the centres no longer count as level. The chord then stands at right angles to the
    // slanted line of centres, so its ends, about 2 apart in y, differ by about 1e-5 in x. The
    // check below asks for half of that.
    const Pts slanted = cross_circle(Pt(1, 1), Pt(0, 0), Pt(1, 1), Pt(2, 0.00001));
    ASSERT_EQ(slanted.size(), 2u);
    EXPECT_GT(std::fabs(slanted[0].x - slanted[1].x), 5e-6);
}

TEST(KivCommon, ArcBoxes)
{
    Pt lo, hi;
    EXPECT_TRUE(get_ArcRange(Pt(1, 0), Pt(0, 1), Pt(0, 0), &lo, &hi));
    EXPECT_EQ(lo, Pt(0, 0));
    EXPECT_EQ(hi, Pt(1, 1));
    // Counter-clockwise from (0, 1) to (1, 0) is three quarters of a circle. The result is false
    // and the box spans just the two ends, although the arc reaches down to -1 on both axes, so
    // the result has to be tested before the box is used.
    EXPECT_FALSE(get_ArcRange(Pt(0, 1), Pt(1, 0), Pt(0, 0), &lo, &hi));
    EXPECT_EQ(lo, Pt(0, 0));
    EXPECT_EQ(hi, Pt(1, 1));
    // Half circle through the north: the box reaches the top.
    EXPECT_TRUE(get_ArcRange(Pt(3, 1), Pt(-1, 1), Pt(1, 1), &lo, &hi));
    // The centre is (1, 1) and the radius 2, so the top lies at y = 3 while both ends have y = 1.
    EXPECT_EQ(lo, Pt(-1, 1));
    EXPECT_EQ(hi, Pt(3, 3));
    // Across the direction 0 from the fourth to the first quadrant.
    EXPECT_TRUE(get_ArcRange(Pt(0, -1), Pt(0, 1), Pt(0, 0), &lo, &hi));
    // Both ends have x = 0; the 1 in the upper corner comes from the arc passing through (1, 0).
    EXPECT_EQ(lo, Pt(0, -1));
    EXPECT_EQ(hi, Pt(1, 1));
}

struct ArcLineCase {
    const char* name;
    Pt a1, a2, c, p, q;
    Pts expected;
};

TEST(KivCommon, ArcLineCrossings)
{
    const double h = std::sqrt(0.75);
    const Pt o(0, 0);
    // The level y = 0.5 cuts the circle at x = +-h, about 0.866. The quarter from (1, 0) to (0, 1)
    // holds +h; with its ends swapped the arc holds -h instead. Two tolerances are at work: a
    // crossing may miss the arc's end by less than 0.001, and the segment may stop 0.0002 short of
    // the crossing but not 0.00022.
    const ArcLineCase cases[] = {
        {"one of two on the arc", Pt(1, 0), Pt(0, 1), o, Pt(-2, 0.5), Pt(2, 0.5), {Pt(h, 0.5)}},
        {"tangent at the arc's end", Pt(1, 0), Pt(0, 1), o, Pt(1, -1), Pt(1, 1), {Pt(1, 0)}},
        {"other half of the circle", Pt(1, 0), Pt(0, 1), o, Pt(-2, -0.5), Pt(2, -0.5), {}},
        {"segment too short", Pt(1, 0), Pt(0, 1), o, Pt(-2, 0.5), Pt(0.5, 0.5), {}},
        {"major arc", Pt(0, 1), Pt(1, 0), o, Pt(-2, 0.5), Pt(2, 0.5), {Pt(-h, 0.5)}},
        {"both on a half circle", Pt(1, 0), Pt(-1, 0), o, Pt(-2, 0.5), Pt(2, 0.5), {Pt(h, 0.5), Pt(-h, 0.5)}},
        {"within 0.001 of the end", Pt(1, 0), Pt(0, 1), o, Pt(0, -0.0009), Pt(2, -0.0009),
         {Pt(std::sqrt(1 - 0.0009 * 0.0009), -0.0009)}},
        {"beyond 0.001 of the end", Pt(1, 0), Pt(0, 1), o, Pt(0, -0.0011), Pt(2, -0.0011), {}},
        {"tangent on the arc", Pt(1, 0), Pt(-1, 0), o, Pt(-2, 1), Pt(2, 1), {Pt(0, 1)}},
        {"missing the circle", Pt(1, 0), Pt(-1, 0), o, Pt(-2, 1.5), Pt(2, 1.5), {}},
        {"segment ends within the margin", Pt(1, 0), Pt(0, 1), o, Pt(-2, 0.5), Pt(h - 0.0002, 0.5), {Pt(h, 0.5)}},
        {"segment ends past the margin", Pt(1, 0), Pt(0, 1), o, Pt(-2, 0.5), Pt(h - 0.00022, 0.5), {}},
    };
    for (const ArcLineCase& k : cases) ExpectPoints(k.expected, cross_arcline(k.a1, k.a2, k.c, k.p, k.q), k.name);

    const double s = std::sqrt(0.5);
    // Bearings grow from north towards west, so -pi/4 points north-east and leaves the circle at
    // (s, s).
    ExpectPoints({Pt(s, s)}, arc_line(Pt(1, 0), Pt(0, 1), o, o, -kPi / 4), "bearing through the arc");
    ExpectPoints({}, arc_line(Pt(1, 0), Pt(0, 1), o, Pt(0, -3), kPi / 2), "bearing past the arc");
}

// The point of the circle of radius 5 about the origin that lies the arc length `length` before (4, 3),
// going counter-clockwise.
Pt ShortOf43(double length)
{
    // The angle is the arc length divided by the radius 5. Near (4, 3) a step back of length t
    // moves x by 0.6t and y by -0.8t. For 0.0011 that is 0.00066 and 0.00088, both under 0.001;
    // for 0.0015 the y part is 0.0012 and exceeds it.
    const double angle = std::atan2(3.0, 4.0) - length / 5.0;
    return Pt(5 * std::cos(angle), 5 * std::sin(angle));
}

struct ArcArcCase {
    const char* name;
    Pt a1, a2, c1, b1, b2, c2;
    Pts expected;
};

TEST(KivCommon, ArcArcCrossings)
{
    // The circles of "two crossings" meet at (4, 3) and (3, 4). The second arc runs from (2, 7) to
    // (7, 2), the quarter facing the origin, and holds both points. Swapping its ends leaves the
    // other three quarters and no crossing, while ending the first arc at (4, 3) leaves just that
    // point.
    const ArcArcCase cases[] = {
        {"two crossings", Pt(5, 0), Pt(0, 5), Pt(0, 0), Pt(2, 7), Pt(7, 2), Pt(7, 7), {Pt(4, 3), Pt(3, 4)}},
        {"one at an arc's end", Pt(5, 0), Pt(4, 3), Pt(0, 0), Pt(2, 7), Pt(7, 2), Pt(7, 7), {Pt(4, 3)}},
        {"second arc elsewhere", Pt(5, 0), Pt(0, 5), Pt(0, 0), Pt(7, 2), Pt(2, 7), Pt(7, 7), {}},
        {"touching", Pt(5, 0), Pt(0, 5), Pt(0, 0), Pt(1, 8), Pt(6, 3), Pt(6, 8), {Pt(3, 4)}},
        {"concentric", Pt(5, 0), Pt(0, 5), Pt(0, 0), Pt(3, 0), Pt(0, 3), Pt(0, 0), {}},
        // The first arc stops short of (4, 3) along its circle: 0.0011 short it is within 0.001 of the arc's
        // end on both axes, 0.0015 short it is not.
        {"within 0.001 of an arc's end", Pt(5, 0), ShortOf43(0.0011), Pt(0, 0), Pt(2, 7), Pt(7, 2), Pt(7, 7),
         {Pt(4, 3)}},
        {"beyond 0.001 of an arc's end", Pt(5, 0), ShortOf43(0.0015), Pt(0, 0), Pt(2, 7), Pt(7, 2), Pt(7, 7), {}},
    };
    for (const ArcArcCase& k : cases) ExpectPoints(k.expected, cross_arc(k.a1, k.a2, k.c1, k.b1, k.b2, k.c2), k.name);
}

TEST(KivCommon, OutlineElementCrossings)
{
    // In the calls below the kinds 0 and 10 go with segments, which get a dummy centre, and 11 and
    // 12 with arcs.
    const Pt o(0, 0), none(0, 0);
    Pt out(9, 9);
    // Two segments.
    EXPECT_TRUE(calc_cross_cline(0, Pt(0, 0), Pt(2, 2), none, 10, Pt(0, 2), Pt(2, 0), none, &out));
    EXPECT_EQ(out, Pt(1, 1));
    EXPECT_FALSE(calc_cross_cline(0, Pt(0, 0), Pt(1, 0), none, 0, Pt(0, 1), Pt(1, 1), none, &out));
    // An arc (kind 11) of three quarters, (0,1) -> (1,0), with a segment: the
    // crossing must lie within a half turn of the arc's start.
    const Pt a1(0, 1), a2(1, 0);
    EXPECT_TRUE(calc_cross_cline(11, a1, a2, o, 0, Pt(-2, 0.5), Pt(0, 0.5), none, &out));
    EXPECT_NEAR(out.x, -std::sqrt(0.75), 1e-12);
    EXPECT_TRUE(calc_cross_cline(11, a1, a2, o, 0, Pt(-2, -0.5), Pt(0, -0.5), none, nullptr));
    // The crossing (0.866, -0.5) is on the arc, but 240 degrees after its start, so it is refused.
    // The two accepted crossings above lie 60 and 120 degrees after the start.
    EXPECT_FALSE(calc_cross_cline(11, a1, a2, o, 0, Pt(0, -0.5), Pt(2, -0.5), none, &out));
    // The same arc as the second element: its own sweep beyond a half turn refuses.
    EXPECT_FALSE(calc_cross_cline(0, Pt(-2, 0.5), Pt(0, 0.5), none, 11, a1, a2, o, &out));
    // A quarter arc as the second element.
    EXPECT_TRUE(calc_cross_cline(0, Pt(-2, 0.5), Pt(2, 0.5), none, 12, Pt(1, 0), Pt(0, 1), o, &out));
    EXPECT_NEAR(out.x, std::sqrt(0.75), 1e-12);
    // Two arcs: one crossing is taken, two count as none.
    EXPECT_TRUE(calc_cross_cline(11, Pt(5, 0), Pt(4, 3), o, 11, Pt(2, 7), Pt(7, 2), Pt(7, 7), &out));
    EXPECT_EQ(out, Pt(4, 3));
    // With the first arc extended to (0, 5), both (4, 3) and (3, 4) lie on the two arcs.
    EXPECT_FALSE(calc_cross_cline(11, Pt(5, 0), Pt(0, 5), o, 11, Pt(2, 7), Pt(7, 2), Pt(7, 7), &out));
}

TEST(KivCommon, HorizontalCrossings)
{
    // The direction is reported even where the result is 0. The exception is the last case: its
    // edge rises by 5e-7, less than the tolerance 1e-6, and counts as level with direction 0.
    struct Case {
        Pt p, a, b;
        int result, dir;
    } cases[] = {
        {Pt(0, 1), Pt(5, 0), Pt(5, 2), 1, 1},     // strictly between, upwards
        {Pt(0, 1), Pt(5, 2), Pt(5, 0), 1, -1},    // strictly between, downwards
        {Pt(0, 0), Pt(5, 0), Pt(5, 2), -1, 1},    // level with a
        {Pt(0, 2), Pt(5, 0), Pt(5, 2), -2, 1},    // level with b
        {Pt(0, 3), Pt(5, 0), Pt(5, 2), 0, 1},     // beyond b
        {Pt(0, -1), Pt(5, 0), Pt(5, 2), 0, 1},    // before a
        {Pt(0, 0), Pt(5, 0), Pt(6, 0.0000005), 0, 0},  // level edge
    };
    for (const Case& k : cases) {
        int dir = 99;
        EXPECT_EQ(XCross3(k.p, k.a, k.b, dir, 1e-6), k.result) << k.p.y << " " << k.a.y << " " << k.b.y;
        EXPECT_EQ(dir, k.dir);
    }
}

TEST(KivCommon, Planes)
{
    // The plane is a*x + b*y + c*z + d = 0. The edges (1, 0, 0) and (0, 1, 0) have the normal (0,
    // 0, 1), and z = 1 then needs d = -1.
    const CKivCoord3D pts[3] = {CKivCoord3D(0, 0, 1), CKivCoord3D(1, 0, 1), CKivCoord3D(0, 1, 1)};
    double a, b, c, d;
    ASSERT_TRUE(V3SetPlane(pts, &a, &b, &c, &d));
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(c, 1.0);
    EXPECT_EQ(d, -1.0);
    // Three points on one line fix no plane: their edges have a zero cross product. The outputs
    // are still written, as zeros.
    const CKivCoord3D line[3] = {CKivCoord3D(0, 0, 0), CKivCoord3D(1, 1, 1), CKivCoord3D(2, 2, 2)};
    EXPECT_FALSE(V3SetPlane(line, &a, &b, &c, &d));
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(d, 0.0);

    CKivCoord3D p, q;
    // z = 1 and x = 2 meet in the line x = 2, z = 1 along y.
    ASSERT_TRUE(LineEquatinFromPlanes(0, 0, 1, -1, 1, 0, 0, -2, &p, &q));
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_DOUBLE_EQ(p.z, 1.0);
    EXPECT_DOUBLE_EQ(q.x, 2.0);
    EXPECT_DOUBLE_EQ(q.z, 1.0);
    // The two points describe the line only if they are distinct, and on this line y is the one
    // coordinate that can differ.
    EXPECT_NE(p.y, q.y);
    // x = 1 and y = 2 meet in a vertical line.
    ASSERT_TRUE(LineEquatinFromPlanes(1, 0, 0, -1, 0, 1, 0, -2, &p, &q));
    EXPECT_EQ(p, CKivCoord3D(1, 2, 0));
    EXPECT_EQ(q, CKivCoord3D(1, 2, 100));
    // y = 3 and z = x + 1 (x - z + 1 = 0) meet in a line along (1, 0, 1).
    ASSERT_TRUE(LineEquatinFromPlanes(0, 1, 0, -3, 1, 0, -1, 1, &p, &q));
    EXPECT_DOUBLE_EQ(p.y, 3.0);
    EXPECT_DOUBLE_EQ(p.z - p.x, 1.0);
    EXPECT_DOUBLE_EQ(q.z - q.x, 1.0);
    EXPECT_FALSE(LineEquatinFromPlanes(0, 0, 1, 0, 0, 0, 1, -5, &p, &q));  // parallel
}

TEST(KivCommon, DivideLine)
{
    // Both lists start with a stray point, so the checks also show that old contents are replaced,
    // not appended to.
    Pts first{Pt(9, 9)}, second{Pt(9, 9)};
    // The cut is expected at (0, 0), where the straight line between the two ends meets the axis.
    // The middle vertex (0.5, 0) lies on the dividing line and appears in neither part, whereas an
    // undivided line keeps its three points.
    const Pts line{Pt(0, -1), Pt(0.5, 0), Pt(0, 1)};
    // Divided by the x-axis, directed along +x: left (y > 0) goes first.
    ASSERT_TRUE(DivideLine(line, Pt(-5, 0), 1.0, 0.0, &first, &second));
    ExpectPoints({Pt(0, 0), Pt(0, 1)}, first, "first");
    ExpectPoints({Pt(0, -1), Pt(0, 0)}, second, "second");
    // Wholly on one side.
    ASSERT_TRUE(DivideLine(line, Pt(0, -2), 1.0, 0.0, &first, &second));
    EXPECT_EQ(first.size(), 3u);
    EXPECT_TRUE(second.empty());
    ASSERT_TRUE(DivideLine(line, Pt(0, 2), 1.0, 0.0, &first, &second));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.size(), 3u);
    // Parallel to the dividing line, and empty.
    EXPECT_FALSE(DivideLine({Pt(0, 1), Pt(3, 1)}, Pt(0, 0), 1.0, 0.0, &first, &second));
    EXPECT_FALSE(DivideLine({}, Pt(0, 0), 1.0, 0.0, &first, &second));
}

TEST(KivCommon, StoredLineCrossing)
{
    double x = 0, y = 0;
    // Stores the line that the CPlane calls below are crossed with, so it has to come first. It
    // stays in force for the second call too.
    SetCPlane(0, 0, 2, 2);
    ASSERT_TRUE(CPlane(0, 2, 2, 0, &x, &y));
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
    // The direction (2, 2) equals that of the stored line. Without a crossing the outputs receive
    // the first point of the line passed in, (5, 0).
    EXPECT_FALSE(CPlane(5, 0, 7, 2, &x, &y));  // parallel
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 0.0);
}

TEST(KivCommon, ContactOfRectangleAndCircle)
{
    // The contact point lies in the direction (0.6, 0.8) at distance 3 from the origin: 3 * 0.6 =
    // 1.8 and 3 * 0.8 = 2.4.
    const Pt p = CalcCantactCoordRectAndCircle(1.0, 0.6, 0.8, 2.0, 1.0);
    EXPECT_DOUBLE_EQ(p.x, 1.8);
    EXPECT_DOUBLE_EQ(p.y, 2.4);
}

}  // namespace
