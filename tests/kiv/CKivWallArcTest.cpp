/*
 * Checks how wall arcs and wall lines are stored, measured and cut. Angles are taken about the
 * arc's centre, and the cut point is where they jump between pi and -pi. Arcs through that point
 * are split in two by Add2, while arcs that avoid it stay whole. Both array types also drop
 * elements whose ends nearly coincide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CKivWallArc.h"
#include "CKivWallLine.h"

namespace {

constexpr double kPi = std::numbers::pi;

// With the defaults, angle 0 lies at (7, 3) and the cut point, angle pi, at (3, 3).
CKivCoord2D OnCircle(double angle, double r = 2.0, CKivCoord2D c = CKivCoord2D(5, 3))
{
    return CKivCoord2D(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
}

TEST(CKivWallArc, BuiltWithTurningSenseBeforeInner)
{
    const CKivWallArc arc(CKivCoord2D(1, 0), CKivCoord2D(0, 1), CKivCoord2D(0, 0), false, true);
    EXPECT_FALSE(arc.ccw);
    EXPECT_TRUE(arc.inner);
    CKivWallArcArray arcs;
    arcs.Add(arc.begin, arc.end, arc.centre, true, false);
    ASSERT_EQ(arcs.size(), 1U);
    EXPECT_TRUE(arcs[0].ccw);
    EXPECT_FALSE(arcs[0].inner);
}

TEST(CKivWallArc, AnglesAtTheCutPoint)
{
    const CKivCoord2D c(5, 3);
    const CKivCoord2D atPi(3, 3);
    // Both ends are the same point, so the turning sense alone decides which end reads -pi and
    // which reads pi.
    CKivWallArc ccw(atPi, atPi, c, true, false);
    EXPECT_DOUBLE_EQ(ccw.GetBegAng(), -kPi);
    EXPECT_DOUBLE_EQ(ccw.GetEndAng(), kPi);
    CKivWallArc cw(atPi, atPi, c, false, false);
    EXPECT_DOUBLE_EQ(cw.GetBegAng(), kPi);
    EXPECT_DOUBLE_EQ(cw.GetEndAng(), -kPi);
    // Just below -pi reads as a negative angle and moves up a turn where the sense asks.
    const CKivCoord2D belowPi(3, 3 - 1e-9);
    // The raw angle is about -pi + 5e-10, as 1e-9 at radius 2 is half that in radians; one turn
    // more gives pi + 5e-10, within the tolerance.
    EXPECT_NEAR(CKivWallArc(belowPi, belowPi, c, true, false).GetEndAng(), kPi, 1e-8);
    EXPECT_NEAR(CKivWallArc(belowPi, belowPi, c, false, false).GetBegAng(), kPi, 1e-8);
    // Away from the cut point the plain angle is kept.
    CKivWallArc quarter(OnCircle(0), OnCircle(kPi / 2), c, true, false);
    EXPECT_NEAR(quarter.GetBegAng(), 0.0, 1e-12);
    EXPECT_NEAR(quarter.GetEndAng(), kPi / 2, 1e-12);
}

TEST(CKivWallArcArray, NearlyEqualEndsAreNotStored)
{
    CKivWallArcArray arcs;
    arcs.Add(OnCircle(0), OnCircle(0), CKivCoord2D(5, 3), true, false); // full circle
    arcs.Add(CKivCoord2D(1, 1), CKivCoord2D(1.0005, 0.9995), CKivCoord2D(0, 0), true, false);
    arcs.Add2(OnCircle(1), OnCircle(1), CKivCoord2D(5, 3), true, false);
    EXPECT_TRUE(arcs.empty());
}

TEST(CKivWallArcArray, Add2CutsArcsThatPassPi)
{
    const CKivCoord2D c(5, 3);
    const CKivCoord2D top = OnCircle(kPi / 2), bottom = OnCircle(-kPi / 2);
    CKivWallArcArray arcs;
    arcs.Add2(top, bottom, c, false, false); // clockwise through 0
    ASSERT_EQ(arcs.size(), 1U);
    EXPECT_EQ(arcs[0].begin, top);
    EXPECT_EQ(arcs[0].end, bottom);

    arcs.clear();
    // Going up from pi/2 to -pi/2 crosses (3, 3), so the arc is split there and both pieces keep
    // the sense and the inner flag.
    arcs.Add2(top, bottom, c, true, true); // counter-clockwise through pi
    ASSERT_EQ(arcs.size(), 2U);
    EXPECT_EQ(arcs[0].begin, top);
    EXPECT_DOUBLE_EQ(arcs[0].end.x, 3.0);
    EXPECT_DOUBLE_EQ(arcs[0].end.y, 3.0);
    EXPECT_EQ(arcs[1].begin, arcs[0].end);
    EXPECT_EQ(arcs[1].end, bottom);
    for (const CKivWallArc& a : arcs) {
        EXPECT_TRUE(a.ccw);
        EXPECT_TRUE(a.inner);
    }

    arcs.clear();
    arcs.Add2(bottom, top, c, false, false); // clockwise through pi
    ASSERT_EQ(arcs.size(), 2U);
    EXPECT_FALSE(arcs[1].ccw);
    EXPECT_EQ(arcs[1].end, top);
}

TEST(CKivWallLineArray, NearlyEqualEndsAreNotStored)
{
    CKivWallLineArray lines;
    lines.Add(CKivCoord2D(0, 0), CKivCoord2D(0.0004, 0), false);
    // This diagonal is about 0.0007 long yet dropped, while 0.0006 along x is kept below: the
    // tolerance applies to each coordinate, not to the distance.
    lines.Add(CKivCoord2D(0, 0), CKivCoord2D(0.0005, -0.0005), true);
    EXPECT_TRUE(lines.empty());
    lines.Add(CKivCoord2D(0, 0), CKivCoord2D(0.0006, 0), true);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(lines[0].inner);
}

} // namespace
