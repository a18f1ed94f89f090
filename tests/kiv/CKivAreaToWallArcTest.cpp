/*
 * Runs the arc side of CKivAreaToWall on one test circle, so that a case can be written as pairs
 * of angles. Arcs go in through AddArc, which stores them, or AddArc2, which only marks and splits
 * what is stored; the container is then read back and compared by end points, direction and inner
 * mark. An arc through the angle pi comes back cut in two there. The other tests pin the radius
 * and centre tolerances, the angle helpers and ArcGetOrigo, which finds a centre from two ends and
 * a sweep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "CKivAreaToWall.h"
#include "KivCommon.h"

namespace {

constexpr double kPi = std::numbers::pi;
const CKivCoord2D kCentre(5, 3);
constexpr double kRadius = 2.0;

// Angles are in radians, counterclockwise from the x axis: At(0) is (7, 3) and At(kPi / 2) is (5,
// 5). Another radius or centre gives a point on a neighbouring circle.
CKivCoord2D At(double angle, double r = kRadius, CKivCoord2D c = kCentre)
{
    return CKivCoord2D(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
}

// An arc of the test circle given by the angles of its ends.
struct Arc {
    double begin;
    double end;
    // Two ends leave two arcs open and the sense picks one: from 0 to 2q is a quarter turn
    // counterclockwise, but three quarters clockwise.
    bool ccw;
    bool inner;
};

// Ends are held as points, so an end at the cut point compares equal whether its angle is read as
// pi or as -pi.
struct Out {
    CKivCoord2D begin;
    CKivCoord2D end;
    bool ccw;
    bool inner;
};

// The 1e-9 absorbs the rounding of cos and sin. The smallest shift in the tables, 4e-6 rad on a
// radius of 2, moves a point by about 8e-6, so an end wrongly snapped to its neighbour still
// fails.
bool operator==(const Out& a, const Out& b)
{
    auto same = [](const CKivCoord2D& p, const CKivCoord2D& q) {
        return std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9;
    };
    return same(a.begin, b.begin) && same(a.end, b.end) && a.ccw == b.ccw && a.inner == b.inner;
}

std::ostream& operator<<(std::ostream& os, const Out& a)
{
    const double b = std::atan2(a.begin.y - kCentre.y, a.begin.x - kCentre.x);
    const double e = std::atan2(a.end.y - kCentre.y, a.end.x - kCentre.x);
    return os << "[" << b * 180 / kPi << "deg -> " << e * 180 / kPi << "deg" << (a.ccw ? " ccw" : " cw")
              << (a.inner ? " inner" : "") << "]";
}

std::vector<Out> Expected(const std::vector<Arc>& arcs)
{
    std::vector<Out> out;
    for (const Arc& a : arcs)
        out.push_back({At(a.begin), At(a.end), a.ccw, a.inner});
    return out;
}

// Keeps the container's order, so comparing with this also fixes the slot in which each piece is
// stored.
std::vector<Out> Stored(const CKivAreaToWall& wall)
{
    std::vector<Out> out;
    for (const CKivWallArc& a : wall.GetArcs())
        out.push_back({a.begin, a.end, a.ccw, a.inner});
    return out;
}

void Add(CKivAreaToWall& wall, const Arc& a)
{
    CKivCoord2D c = kCentre;
    wall.AddArc(At(a.begin), At(a.end), c, a.ccw);
}

struct ArcCase {
    std::string name;
    std::vector<Arc> added; // inner flag unused
    std::vector<Arc> expected;
};

void PrintTo(const ArcCase& c, std::ostream* os)
{
    *os << c.name;
}

// Multiples of q name the angles in the tables: 2q is 90 degrees, 3q is 135 and -3q is 225, past
// the cut point.
constexpr double q = kPi / 4; // one eighth of a turn

class AddArcCases : public ::testing::TestWithParam<ArcCase> {};

TEST_P(AddArcCases, StoresEachStretchOnce)
{
    CKivAreaToWall wall;
    for (const Arc& a : GetParam().added)
        Add(wall, a);
    EXPECT_EQ(Stored(wall), Expected(GetParam().expected));
}

// In NewStartsInsideOpposite the stored arc 0 to 2q meets a clockwise arc from 3q to q. The shared
// stretch q to 2q stays in the old slot, keeps the stored direction and is marked inner; the rest
// of the stored arc, 0 to q, and of the new one, 3q to 2q, follow unmarked. Arcs running the same
// way are split alike, but without a mark. An overlap of 4e-6 rad cuts nothing, and an arc with
// equal end angles or a length of 2e-4 is not stored.
INSTANTIATE_TEST_SUITE_P(
    CKivAreaToWall, AddArcCases,
    ::testing::Values(
        ArcCase{"Identical", {{0, 2 * q, true, false}, {0, 2 * q, true, false}}, {{0, 2 * q, true, false}}},
        ArcCase{"OppositeIsInner", {{0, 2 * q, true, false}, {2 * q, 0, false, false}}, {{0, 2 * q, true, true}}},
        ArcCase{"CcwThroughTheCutPointIsCut",
                {{3 * q, -3 * q, true, false}},
                {{3 * q, kPi, true, false}, {kPi, -3 * q, true, false}}},
        ArcCase{"CwThroughTheCutPointIsCut",
                {{-3 * q, 3 * q, false, false}},
                {{-3 * q, kPi, false, false}, {kPi, 3 * q, false, false}}},
        ArcCase{"CcwFromTheCutPointIsMeasuredFromMinusPi",
                {{kPi, -2 * q, true, false}, {-3 * q, -2 * q, true, false}},
                {{-3 * q, -2 * q, true, false}, {kPi, -3 * q, true, false}}},
        ArcCase{"NewStartsInsideSame",
                {{0, 2 * q, true, false}, {q, 3 * q, true, false}},
                {{q, 2 * q, true, false}, {0, q, true, false}, {2 * q, 3 * q, true, false}}},
        ArcCase{"NewStartsInsideOpposite",
                {{0, 2 * q, true, false}, {3 * q, q, false, false}},
                {{q, 2 * q, true, true}, {0, q, true, false}, {3 * q, 2 * q, false, false}}},
        ArcCase{"NewInsideSame",
                {{0, 3 * q, true, false}, {q, 2 * q, true, false}},
                {{0, q, true, false}, {q, 2 * q, true, false}, {2 * q, 3 * q, true, false}}},
        // The overlapped stretch comes back as a piece and keeps its inner mark when stored.
        ArcCase{"NewInsideOpposite",
                {{0, 3 * q, true, false}, {2 * q, q, false, false}},
                {{0, q, true, false}, {2 * q, q, false, true}, {2 * q, 3 * q, true, false}}},
        ArcCase{"NewCoversSame",
                {{q, 2 * q, true, false}, {0, 3 * q, true, false}},
                {{q, 2 * q, true, false}, {0, q, true, false}, {2 * q, 3 * q, true, false}}},
        ArcCase{"NewCoversOpposite",
                {{q, 2 * q, true, false}, {3 * q, 0, false, false}},
                {{q, 2 * q, true, true}, {q, 0, false, false}, {3 * q, 2 * q, false, false}}},
        ArcCase{"NewEndsInsideSame",
                {{q, 3 * q, true, false}, {0, 2 * q, true, false}},
                {{q, 2 * q, true, false}, {0, q, true, false}, {2 * q, 3 * q, true, false}}},
        ArcCase{"NewEndsInsideOpposite",
                {{q, 3 * q, true, false}, {2 * q, 0, false, false}},
                {{q, 2 * q, true, true}, {q, 0, false, false}, {2 * q, 3 * q, true, false}}},
        ArcCase{"ClockwiseStoredArcs",
                {{3 * q, q, false, false}, {2 * q, 0, false, false}},
                {{2 * q, q, false, false}, {q, 0, false, false}, {3 * q, 2 * q, false, false}}},
        ArcCase{"TouchingEndToEnd", {{0, q, true, false}, {q, 2 * q, true, false}},
                {{0, q, true, false}, {q, 2 * q, true, false}}},
        ArcCase{"OverlapBelowTolerance",
                {{0, q, true, false}, {q - 4e-6, 2 * q, true, false}},
                {{0, q, true, false}, {q - 4e-6, 2 * q, true, false}}},
        ArcCase{"FullCircleIsNotStored", {{q, q, true, false}}, {}},
        ArcCase{"ShortArcIsNotStored", {{0, 1e-4, true, false}}, {}}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST(CKivAreaToWall, ArcsOfOtherCirclesAreNotMerged)
{
    CKivAreaToWall wall;
    CKivCoord2D c = kCentre;
    wall.AddArc(At(0), At(2 * q), c, true);
    // A radius larger by 2e-6, and the same radius about a centre 0.00101 away.
    CKivCoord2D c2 = kCentre;
    // With the same angles and sense as the stored arc, this would add nothing on the same circle.
    // Its radius is off by more than 1e-6, so it is stored apart.
    wall.AddArc(At(0, kRadius + 2e-6), At(2 * q, kRadius + 2e-6), c2, true);
    CKivCoord2D c3(kCentre.x, kCentre.y + 0.00101);
    // Run the opposite way, this arc would mark the first one inner if the two centres still
    // passed as equal.
    wall.AddArc(At(2 * q, kRadius, c3), At(0, kRadius, c3), c3, false);
    EXPECT_EQ(wall.GetArcs().size(), 3U);
    for (const CKivWallArc& a : wall.GetArcs())
        EXPECT_FALSE(a.inner);
    // Within 1e-6 of the radius it is one circle.
    wall.AddArc(At(2 * q, kRadius + 5e-7), At(0, kRadius + 5e-7), c, false);
    // Still three, as marking the first arc used up the whole new one. The second arc is left
    // alone because its radius is 1.5e-6 larger than the new arc's.
    EXPECT_EQ(wall.GetArcs().size(), 3U);
    EXPECT_TRUE(wall.GetArcs()[0].inner);
}

TEST(CKivAreaToWall, CentresCloserThanTheToleranceAreOneCircle)
{
    // The opposite arc about a centre 0.0009 away marks the stored one; only
    // slivers where the two circles part are left over, never a whole arc.
    CKivAreaToWall wall;
    CKivCoord2D c = kCentre;
    wall.AddArc(At(0), At(2 * q), c, true);
    CKivCoord2D near(kCentre.x + 0.0009, kCentre.y);
    wall.AddArc(At(2 * q, kRadius, near), At(0, kRadius, near), near, false);
    ASSERT_FALSE(wall.GetArcs().empty());
    EXPECT_TRUE(wall.GetArcs()[0].inner);
    // Shifting the centre by 0.0009 shifts both ends by as much, so a leftover is about that long;
    // the chord of the whole arc is about 2.83.
    for (std::size_t i = 1; i < wall.GetArcs().size(); ++i)
        EXPECT_LT(length_2point(wall.GetArcs()[i].begin, wall.GetArcs()[i].end), 0.002) << i;
}

TEST(CKivAreaToWall, ArcOfZeroRadiusIsDropped)
{
    CKivAreaToWall wall;
    CKivCoord2D c(1, 1);
    wall.AddArc(CKivCoord2D(1, 1.0000005), CKivCoord2D(1.0000005, 1), c, true);
    wall.AddArc2(CKivCoord2D(1, 1.0000005), CKivCoord2D(1.0000005, 1), c, true);
    EXPECT_TRUE(wall.GetArcs().empty());
}

TEST(CKivAreaToWall, InnerPieceKeepsItsMarkWhenMergedAgain)
{
    // Two arcs of one circle stored unmerged; the stretch found inner against the
    // first is merged into the second, which runs the same way as the piece.
    CKivAreaToWall wall;
    // Written straight into the container, because AddArc would already split and mark this
    // overlapping pair.
    wall.GetArcs().Add(At(0), At(3 * q), kCentre, true, false);
    wall.GetArcs().Add(At(2 * q), At(q), kCentre, false, false);
    // The new arc cuts 0 to 3q at q and 2q, and the stretch between turns inner. That piece then
    // meets the stored 2q to q, which has the same ends and direction. Such a pair gets no mark of
    // its own, so the piece's mark has to be carried over.
    Add(wall, {2 * q, q, false, false});
    EXPECT_EQ(Stored(wall), Expected({{0, q, true, false}, {2 * q, q, false, true}, {2 * q, 3 * q, true, false}}));
}

TEST(CKivAreaToWall, ArcRebuiltFromPiecesCoversTheUnion)
{
    // Arcs added in any order leave each stretch of the circle stored once: the
    // sweeps of the stored arcs add up to the union's.
    const std::vector<Arc> added = {
        {0, 3 * q, true, false}, {-q, q, true, false}, {2 * q, 5 * q, true, false}, {-2 * q, -3 * q, false, false}};
    // The four sweeps are 3q, 2q, 3q and q, 9q in all. Without the second copy of the shared
    // stretches 0 to q and 2q to 3q, 7q is left.
    CKivAreaToWall wall;
    for (const Arc& a : added)
        Add(wall, a);
    double sweep = 0.0;
    for (const CKivWallArc& a : wall.GetArcs()) {
        double s = a.GetEndAng() - a.GetBegAng();
        if (!a.ccw)
            s = -s;
        // A start read as pi and an end at -3q give -7q; adding the full turn of 8q leaves the
        // true sweep, q.
        if (s < 0)
            s += 2 * kPi;
        sweep += s;
        EXPECT_FALSE(a.inner);
    }
    // The union leaves out the stretch from -2q to -q: seven eighths of the circle.
    EXPECT_NEAR(sweep, 2 * kPi - q, 1e-9);
}

class AddArc2Cases : public ::testing::TestWithParam<ArcCase> {};

// The arcs before the last are stored with AddArc; the last one only marks.
TEST_P(AddArc2Cases, MarksTheOverlappedArc)
{
    CKivAreaToWall wall;
    const auto& added = GetParam().added;
    // Stopping at i + 1 leaves out the last arc without subtracting from an unsigned size. The
    // back() calls below need at least one arc in each case.
    for (std::size_t i = 0; i + 1 < added.size(); ++i)
        Add(wall, added[i]);
    CKivCoord2D c = kCentre;
    wall.AddArc2(At(added.back().begin), At(added.back().end), c, added.back().ccw);
    EXPECT_EQ(Stored(wall), Expected(GetParam().expected));
}

// AddArc2 marks a shared stretch whichever way the two arcs run and stores nothing of the new arc
// that lies outside it. In StartsInside the stored 0 to 2q meets q to 3q: q to 2q is marked in the
// old slot, 0 to q follows unmarked, and 2q to 3q is dropped. In ThroughTheCutPoint the new arc
// marks the stored arcs on both sides of pi.
INSTANTIATE_TEST_SUITE_P(
    CKivAreaToWall, AddArc2Cases,
    ::testing::Values(
        ArcCase{"Identical", {{0, 2 * q, true, false}, {0, 2 * q, true, false}}, {{0, 2 * q, true, true}}},
        ArcCase{"OppositeSense", {{0, 2 * q, true, false}, {2 * q, 0, false, false}}, {{0, 2 * q, true, true}}},
        ArcCase{"StartsInside",
                {{0, 2 * q, true, false}, {q, 3 * q, true, false}},
                {{q, 2 * q, true, true}, {0, q, true, false}}},
        ArcCase{"Inside",
                {{0, 3 * q, true, false}, {q, 2 * q, true, false}},
                {{q, 2 * q, true, true}, {0, q, true, false}, {2 * q, 3 * q, true, false}}},
        ArcCase{"Covers", {{q, 2 * q, true, false}, {0, 3 * q, true, false}}, {{q, 2 * q, true, true}}},
        ArcCase{"EndsInside",
                {{q, 3 * q, true, false}, {0, 2 * q, true, false}},
                {{q, 2 * q, true, true}, {2 * q, 3 * q, true, false}}},
        // A clockwise stored arc keeps the stretch it covers, and so do its pieces.
        ArcCase{"ClockwiseStoredStartsInside",
                {{2 * q, 0, false, false}, {q, 3 * q, true, false}},
                {{2 * q, q, false, true}, {q, 0, false, false}}},
        ArcCase{"ClockwiseStoredInside",
                {{3 * q, 0, false, false}, {2 * q, q, false, false}},
                {{2 * q, q, false, true}, {q, 0, false, false}, {3 * q, 2 * q, false, false}}},
        ArcCase{"ClockwiseArcPassedOverStaysAsItIs",
                {{-q, -3 * q, false, false}, {0, 2 * q, true, false}, {q, 2 * q, true, false}},
                {{-q, -3 * q, false, false}, {q, 2 * q, true, true}, {0, q, true, false}}},
        ArcCase{"ThroughTheCutPoint",
                {{3 * q, kPi, true, false}, {kPi, -3 * q, true, false}, {-3 * q, 3 * q, false, false}},
                {{3 * q, kPi, true, true}, {kPi, -3 * q, true, true}}},
        ArcCase{"Apart", {{0, q, true, false}, {2 * q, 3 * q, true, false}}, {{0, q, true, false}}}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST(CKivAreaToWall, AddArc2OnEmptyCollectorStoresNothing)
{
    CKivAreaToWall wall;
    CKivCoord2D c = kCentre;
    wall.AddArc2(At(0), At(q), c, true);
    EXPECT_TRUE(wall.GetArcs().empty());
}

TEST(CKivAreaToWall, IsEqualAngleAtTheCutPoint)
{
    CKivAreaToWall wall;
    // Built without cos or sin, the point has exactly the centre's y, so its angle is pi itself
    // and not a rounded neighbour.
    const CKivCoord2D cut(kCentre.x - kRadius, kCentre.y);
    const CKivWallArc cw(cut, cut, kCentre, false, false);
    const CKivWallArc ccw(cut, cut, kCentre, true, false);
    EXPECT_TRUE(wall.IsEqualAngle(&cw));
    EXPECT_TRUE(wall.IsEqualAngle(&ccw));
    // The limit lies between the two shifts tried here: 4e-6 rad counts as equal, 1.1e-5 does not.
    const CKivWallArc nearly(At(q), At(q + 4e-6), kCentre, true, false);
    EXPECT_TRUE(wall.IsEqualAngle(&nearly));
    const CKivWallArc apart(At(q), At(q + 1.1e-5), kCentre, true, false);
    EXPECT_FALSE(wall.IsEqualAngle(&apart));
    // One and the same point reads as pi on a counterclockwise arc and as -pi on a clockwise one.
    EXPECT_DOUBLE_EQ(wall.CheckAngle(&ccw), kPi);
    EXPECT_DOUBLE_EQ(wall.CheckAngle(&cw), -kPi);
}

TEST(CKivAreaToWall, ArcGetOrigo)
{
    const CKivCoord2D p1(1, 0);
    const CKivCoord2D p2(0, 1);
    CKivCoord2D out(7, 7);
    // The chord is sqrt(2) long. A sweep of pi/2 puts the centre sqrt(2)/2 from its midpoint (0.5,
    // 0.5), to the left of p1 -> p2, which is (0, 0).
    EXPECT_TRUE(CKivAreaToWall::ArcGetOrigo(&p1, &p2, kPi / 2, &out));
    EXPECT_NEAR(out.x, 0.0, 1e-12);
    EXPECT_NEAR(out.y, 0.0, 1e-12);
    // The negative angle puts the centre on the right of p1 -> p2.
    EXPECT_TRUE(CKivAreaToWall::ArcGetOrigo(&p1, &p2, -kPi / 2, &out));
    EXPECT_NEAR(out.x, 1.0, 1e-12);
    EXPECT_NEAR(out.y, 1.0, 1e-12);
    // This near to a half turn the centre is set to the chord's midpoint. Computed from the angle
    // it would be about 1.25e-6 off on each axis, far more than EXPECT_DOUBLE_EQ accepts.
    EXPECT_TRUE(CKivAreaToWall::ArcGetOrigo(&p1, &p2, -kPi + 5e-6, &out));
    EXPECT_DOUBLE_EQ(out.x, 0.5);
    EXPECT_DOUBLE_EQ(out.y, 0.5);
    // A sweep this close to zero yields no centre: the call returns false and sets the output to
    // the origin, not leaving the previous result in it.
    EXPECT_FALSE(CKivAreaToWall::ArcGetOrigo(&p1, &p2, 9e-6, &out));
    EXPECT_DOUBLE_EQ(out.x, 0.0);
    EXPECT_DOUBLE_EQ(out.y, 0.0);
}

} // namespace
