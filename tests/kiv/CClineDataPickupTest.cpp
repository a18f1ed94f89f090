#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "CClineData.h"
#include "CClineDataPickup.h"
#include "CKivArea.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Pt = CKivCoord2D;

// The 20 x 20 square's line at distance 5. Elements start at entries 0 (left piece, down), 1 (arc about
// (0, 0)), 3 (bottom piece), 4 (arc about (20, 0)), 6 (right piece), 7, 9 (top piece) and 10 (arc about
// (0, 20) back to the start).
CClineData SquareLine()
{
    CKivArea<CKivCoord2D> square;
    square.assign({Pt(0, 0), Pt(20, 0), Pt(20, 20), Pt(0, 20)});
    CClineData line(0, 5.0);
    line.CreateCheckline(square);
    return line;
}

void ExpectPoints(const std::vector<Pt>& actual, const std::vector<Pt>& expected, double tolerance = 1e-9)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance);
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance);
    }
}

Pt OnCircle(double angle, double radius = 5.0)
{
    return Pt(radius * std::cos(angle), radius * std::sin(angle));
}

TEST(CClineDataSearch, IncNStepsAndWraps)
{
    struct Case {
        int backwards;
        int index;
        int expected;
    };
    for (const Case c : {Case{0, 4, 0}, Case{0, 9, 0}, Case{0, 2, 3}, Case{1, 0, 4}, Case{1, -2, 4}, Case{1, 3, 2}}) {
        int previous = -7;
        int index = c.index;
        CClineData::IncN(c.backwards, 4, &previous, &index);
        EXPECT_EQ(previous, c.index);
        EXPECT_EQ(index, c.expected);
    }
}

TEST(CClineDataPickup, LineCarriesTheRestOfAPitchToTheNextPiece)
{
    CClineDataPickup pick;
    pick.pitch = 3.0;
    Pt a(0, 0);
    Pt b(7, 0);
    pick.from_line(0, &a, &b);
    EXPECT_NEAR(pick.carry, 2.0, 1e-12);
    // The last piece, 5 long: one point at the carry of 2; the point 3 further falls exactly on the end, where
    // no carry is left, and the end is not added.
    Pt c(7, 0);
    Pt d(7, 5);
    pick.from_line(1, &c, &d);
    ExpectPoints(pick.points, {Pt(0, 0), Pt(3, 0), Pt(6, 0), Pt(7, 2)});
    EXPECT_NEAR(pick.carry, 0.0, 1e-12);

    // A point piece adds only its end, and only as the last piece.
    CClineDataPickup dot;
    dot.pitch = 3.0;
    Pt e(1, 1);
    Pt f(1, 1);
    dot.from_line(0, &e, &f);
    EXPECT_TRUE(dot.points.empty());
    dot.from_line(1, &e, &f);
    ExpectPoints(dot.points, {Pt(1, 1)});
}

TEST(CClineDataPickup, PitchThatIsNotPositiveTakesOnlyTheEnds)
{
    for (double pitch : {0.0, -1.0, std::nan("")}) {
        CClineDataPickup pick;
        pick.pitch = pitch;
        pick.angularPitch = pitch / 5.0;
        Pt a(0, 0);
        Pt b(7, 0);
        pick.from_line(1, &a, &b);
        Pt s(5, 0);
        Pt e(0, 5);
        Pt centre(0, 0);
        pick.from_circle(1, &s, &e, &centre, 5.0);
        EXPECT_LE(pick.points.size(), 4u);
    }
}

TEST(CClineDataPickup, QuarterArcAtThePitch)
{
    CClineDataPickup pick;
    pick.pitch = 3.0;
    pick.angularPitch = 3.0 / 5.0;
    Pt a = OnCircle(0.0);
    Pt b = OnCircle(kPi / 2.0);
    Pt centre(0, 0);
    pick.from_circle(1, &a, &b, &centre, 5.0);
    ExpectPoints(pick.points, {OnCircle(0.0), OnCircle(0.6), OnCircle(1.2), OnCircle(kPi / 2.0)});
    EXPECT_NEAR(pick.carry, (0.6 - (kPi / 2.0 - 1.2)) * 5.0, 1e-12);

    // Clockwise (flags above 1) the same ends give the three-quarter arc the other way round.
    CClineDataPickup back;
    back.pitch = 3.0;
    back.angularPitch = 3.0 / 5.0;
    a = OnCircle(kPi / 2.0);
    b = OnCircle(0.0);
    back.from_circle(3, &a, &b, &centre, 5.0);
    ExpectPoints(back.points, {OnCircle(kPi / 2.0), OnCircle(kPi / 2.0 - 0.6), OnCircle(kPi / 2.0 - 1.2), OnCircle(0.0)});

    // Ends closer than 0.001 give nothing.
    CClineDataPickup none;
    none.angularPitch = 0.6;
    a = OnCircle(0.0);
    b = OnCircle(0.0001);
    none.from_circle(1, &a, &b, &centre, 5.0);
    EXPECT_TRUE(none.points.empty());
}

TEST(CClineDataPickup, ForwardsOnOnePiece)
{
    const CClineData line = SquareLine();
    CClineDataPickup pick;
    EXPECT_EQ(line.pickup_points(&pick, CClineCoord(Pt(5, -5), 3), CClineCoord(Pt(15, -5), 3), 0, 3.0), 0);
    ExpectPoints(pick.points, {Pt(5, -5), Pt(8, -5), Pt(11, -5), Pt(14, -5), Pt(15, -5)});
}

TEST(CClineDataPickup, ExchangedEndsGoAllTheWayRound)
{
    const CClineData line = SquareLine();
    CClineDataPickup pick;
    line.pickup_points(&pick, CClineCoord(Pt(15, -5), 3), CClineCoord(Pt(5, -5), 3), 0, 3.0);
    // The line is 80 + 10 pi long; the walk covers all of it but the 10 between the ends: points every 3 of
    // that, and the end.
    const double walked = 80.0 + 10.0 * kPi - 10.0;
    ASSERT_EQ(pick.points.size(), static_cast<std::size_t>(std::floor(walked / 3.0)) + 2);
    EXPECT_TRUE(pick.points.front() == Pt(15, -5));
    EXPECT_TRUE(pick.points.back() == Pt(5, -5));
    EXPECT_TRUE(pick.points[2] == Pt(20 + 5 * std::sin(1.0 / 5.0), -5 * std::cos(1.0 / 5.0)));
}

TEST(CClineDataPickup, BackwardsThroughAnArc)
{
    const CClineData line = SquareLine();
    CClineDataPickup pick;
    EXPECT_EQ(line.pickup_points(&pick, CClineCoord(Pt(3, -5), 3), CClineCoord(Pt(-5, 3), 0), 2, 3.0), 0);
    // 3 back to (0, -5), clockwise round (0, 0) to (-5, 0), then up the left piece.
    const double rest = 3.0 - (kPi / 2.0 * 5.0 - 6.0);
    ExpectPoints(pick.points, {Pt(3, -5), Pt(0, -5), OnCircle(-kPi / 2.0 - 0.6), OnCircle(-kPi / 2.0 - 1.2),
                               Pt(-5, rest), Pt(-5, 3)});

    CClineDataPickup same;
    line.pickup_points(&same, CClineCoord(Pt(15, -5), 3), CClineCoord(Pt(5, -5), 3), 2, 3.0);
    ExpectPoints(same.points, {Pt(15, -5), Pt(12, -5), Pt(9, -5), Pt(6, -5), Pt(5, -5)});
}

TEST(CClineDataPickup, CopyingAStretchKeepsArcsCounterClockwise)
{
    const CClineData line = SquareLine();
    CClineDataPickup2 forwards;
    line.pickup_points(&forwards, CClineCoord(Pt(15, -5), 3), CClineCoord(Pt(25, 5), 6), 0, 3.0);
    const std::vector<CCrspnt> expectedForwards = {CCrspnt(15, -5, 1), CCrspnt(20, -5, 2), CCrspnt(20, -5, 1),
                                                   CCrspnt(20, 0, 11), CCrspnt(25, 0, 2), CCrspnt(25, 0, 1),
                                                   CCrspnt(25, 5, 2)};
    EXPECT_EQ(forwards.points, expectedForwards);

    CClineDataPickup2 backwards;
    line.pickup_points(&backwards, CClineCoord(Pt(25, 5), 6), CClineCoord(Pt(15, -5), 3), 2, 3.0);
    const std::vector<CCrspnt> expectedBackwards = {CCrspnt(25, 5, 1), CCrspnt(25, 0, 2), CCrspnt(20, -5, 1),
                                                    CCrspnt(20, 0, 11), CCrspnt(25, 0, 2), CCrspnt(20, -5, 1),
                                                    CCrspnt(15, -5, 2)};
    EXPECT_EQ(backwards.points, expectedBackwards);
}

TEST(CClineDataPickup, ByIndicesMatchesTheWalkBetweenPoints)
{
    const CClineData line = SquareLine();
    CClineDataPickup byPoints;
    line.pickup_points(&byPoints, CClineCoord(Pt(5, -5), 3), CClineCoord(Pt(25, 5), 6), 0, 3.0);
    CClineDataPickup byIndices;
    Pt start(5, -5);
    Pt end(25, 5);
    EXPECT_FALSE(line.pickup_points1(&byIndices, 3, &start, 6, &end, 3.0));
    // 15 along the bottom, a quarter arc of 2.5 pi, 5 up the right piece: a point every 3 and the end.
    EXPECT_EQ(byIndices.points.size(), static_cast<std::size_t>(std::floor((20.0 + 2.5 * kPi) / 3.0)) + 2);
    ExpectPoints(byIndices.points, byPoints.points);

    // An index naming a centre counts as the element before it.
    CClineDataPickup viaCentre;
    start = Pt(5, -5);
    end = Pt(25, 0);
    EXPECT_FALSE(line.pickup_points1(&viaCentre, 3, &start, 5, &end, 3.0));
    EXPECT_EQ(viaCentre.points.front(), Pt(5, -5));
    EXPECT_TRUE(viaCentre.points.back() == Pt(25, 0));
}

TEST(CClineDataPickup, ByIndicesOnAnOpenLineDrawsNoConnection)
{
    CClineData open(0, 0.0);
    open.points = {CCrspnt(0, 0, 1), CCrspnt(10, 0, 2), CCrspnt(20, 0, 1), CCrspnt(30, 0, 2), CCrspnt(0, 0, 0)};
    CClineDataPickup pick;
    Pt start(0, 0);
    Pt end(30, 0);
    EXPECT_FALSE(open.pickup_points1(&pick, 0, &start, 2, &end, 4.0));
    ExpectPoints(pick.points, {Pt(0, 0), Pt(4, 0), Pt(8, 0), Pt(20, 0), Pt(24, 0), Pt(28, 0), Pt(30, 0)});

    // Running past the last entry of an open line is out of range.
    CClineDataPickup beyond;
    start = Pt(0, 0);
    start = Pt(20, 0);
    EXPECT_THROW(open.pickup_points1(&beyond, 2, &start, 0, &end, 4.0), std::out_of_range);
}

TEST(CClineDataPickup, ByIndicesEndsAfterOneCircuitWhenTheEndIsNeverMet)
{
    const CClineData line = SquareLine();
    CClineDataPickup pick;
    Pt start(5, -5);
    Pt end(5, -5);
    EXPECT_FALSE(line.pickup_points1(&pick, 3, &start, 13, &end, 3.0));
    EXPECT_FALSE(CClineData().pickup_points1(&pick, 0, &start, 0, &end, 3.0));
}

// Ends every walk at once by answering 1 to its first piece.
class StopAtOnce : public CClineDataPickupCore {
public:
    int pieces = 0;
    void AddPoint(CKivCoord2D&) override {}
    int from_circle(int, CKivCoord2D*, CKivCoord2D*, CKivCoord2D*, double) override { return ++pieces; }
    int from_line(int, CKivCoord2D*, CKivCoord2D*) override { return ++pieces; }
};

TEST(CClineDataPickup, NonZeroAnswerEndsTheWalkByIndices)
{
    const CClineData line = SquareLine();
    StopAtOnce stop;
    Pt start(5, -5);
    Pt end(25, 5);
    EXPECT_TRUE(line.pickup_points1(&stop, 3, &start, 6, &end, 3.0));
    EXPECT_EQ(stop.pieces, 1);
    // The walk between points hands every piece and answers with the last one.
    StopAtOnce all;
    EXPECT_EQ(line.pickup_points(&all, CClineCoord(Pt(5, -5), 3), CClineCoord(Pt(25, 5), 6), 0, 3.0), 3);
}

TEST(CClineDataSearch, NearestElement)
{
    const CClineData line = SquareLine();
    double nearest = 1e10;
    Pt foot;
    EXPECT_EQ(line.FindChkLinePoint(Pt(10, -8), &nearest, &foot), 3);
    EXPECT_NEAR(nearest, 3.0, 1e-12);
    EXPECT_TRUE(foot == Pt(10, -5));

    nearest = 1e10;
    EXPECT_EQ(line.FindChkLinePoint(Pt(-3, -3), &nearest, &foot), 1);
    EXPECT_NEAR(nearest, 5.0 - std::sqrt(18.0), 1e-12);
    EXPECT_TRUE(foot == OnCircle(-3.0 * kPi / 4.0));

    // Nothing nearer than the distance passed in.
    nearest = 0.5;
    EXPECT_EQ(line.FindChkLinePoint(Pt(10, -8), &nearest, &foot), -1);
    EXPECT_EQ(nearest, 0.5);
    EXPECT_EQ(CClineData().FindChkLinePoint(Pt(0, 0), &nearest, &foot), -1);
    CClineData single(0, 5.0);
    single.points = {CCrspnt(0, 0, 1)};
    EXPECT_EQ(single.FindChkLinePoint(Pt(0, 0), &nearest, &foot), -1);
}

TEST(CClineDataSearch, FirstCrossingAheadOnARay)
{
    const CClineData line = SquareLine();
    Pt from(10, 10);
    Pt down(10, -20);
    Pt crossing;
    EXPECT_EQ(line.cross_checkline(kPi, &from, &down, &crossing), 3);
    EXPECT_TRUE(crossing == Pt(10, -5));
    EXPECT_EQ(line.cross_checkline(0.0, &from, &down, &crossing), 9);
    EXPECT_TRUE(crossing == Pt(10, 25));

    // Towards the corner (20, 20) the ray meets the arc about it: the result is the centre's index.
    Pt corner(40, 40);
    EXPECT_EQ(line.cross_checkline(-kPi / 4.0, &from, &corner, &crossing), 8);
    EXPECT_TRUE(crossing == Pt(20 + 5 / std::sqrt(2.0), 20 + 5 / std::sqrt(2.0)));

    // Every crossing lies behind the direction asked for.
    Pt outside(50, 10);
    Pt further(60, 10);
    EXPECT_EQ(line.cross_checkline(-kPi / 2.0, &outside, &further, nullptr), -1);
    CClineData two(0, 5.0);
    two.points = {CCrspnt(0, 0, 1), CCrspnt(0, 0, 0)};
    EXPECT_EQ(two.cross_checkline(0.0, &from, &down, nullptr), -1);
    EXPECT_EQ(CClineData().cross_checkline(0.0, &from, &down, nullptr), -1);
}

TEST(CClineDataSearch, CrossingsWithAGivenElement)
{
    const CClineData line = SquareLine();
    Pt a(10, -10);
    Pt b(10, 0);
    int kind = -1;
    Pt crossing;
    EXPECT_EQ(line.check_cross_cline(2, a, b, b, 0, &kind, &crossing), 4);
    EXPECT_EQ(kind, 2);
    EXPECT_TRUE(crossing == Pt(10, -5));

    // A segment across the left piece and the last arc (about (0, 20)): the later crossing wins, unless the
    // skip-last rule stops the walk at the last element.
    Pt s(-8, 10);
    Pt e(-2, 26);
    kind = -1;
    EXPECT_EQ(line.check_cross_cline(2, s, e, e, 0, &kind, nullptr), 12);
    EXPECT_EQ(kind, 11);
    kind = -1;
    EXPECT_EQ(line.check_cross_cline(2, s, e, e, 2, &kind, nullptr), 3);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(line.check_cross_cline(2, s, e, e, 3, nullptr, nullptr), 15);

    Pt far1(100, 100);
    Pt far2(101, 100);
    EXPECT_EQ(line.check_cross_cline(2, far1, far2, far2, 0, nullptr, nullptr), -1);
    EXPECT_EQ(CClineData().check_cross_cline(2, far1, far2, far2, 0, nullptr, nullptr), -1);
}

} // namespace
