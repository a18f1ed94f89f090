#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CDrawCore.h"
#include "CKivArc.h"

namespace {

constexpr double kPi = std::numbers::pi;

CKivArc QuarterArc()
{
    CKivArc arc;
    arc.begin = CKivCoord3D(1, 0, 0);
    arc.end = CKivCoord3D(0, 1, 0);
    arc.centre = CKivCoord3D(0, 0, 0);
    return arc;
}

TEST(CKivArc, AnglesAndLengths)
{
    CKivArc arc = QuarterArc();
    EXPECT_TRUE(arc.ccw);
    EXPECT_DOUBLE_EQ(arc.GetRadius(), 1.0);
    EXPECT_EQ(arc.GetBegAng(), 0.0);
    EXPECT_DOUBLE_EQ(arc.GetEndAng(), kPi / 2);
    EXPECT_DOUBLE_EQ(arc.GetAngleEx(), kPi / 2);
    EXPECT_DOUBLE_EQ(arc.GetArcLength(), kPi / 2);
    // The same ends taken clockwise cover the rest of the circle, 2 pi - pi / 2. The angle and the
    // length stay positive.
    arc.ccw = false;
    EXPECT_DOUBLE_EQ(arc.GetAngleEx(), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(arc.GetArcLength(), 3 * kPi / 2);

    double beg = 1.0, end = 0.5;
    arc.ccw = true;
    // Just the end angle is shifted, by one full turn, until it lies after the begin angle for a
    // counter-clockwise arc and before it for a clockwise one.
    arc.AngleNormalize(beg, end);
    EXPECT_DOUBLE_EQ(end, 0.5 + 2 * kPi);
    beg = 0.5, end = 1.0;
    arc.AngleNormalize(beg, end);
    EXPECT_EQ(end, 1.0);
    arc.ccw = false;
    arc.AngleNormalize(beg, end);
    EXPECT_DOUBLE_EQ(end, 1.0 - 2 * kPi);
}

TEST(CKivArc, RadiusAndDistance)
{
    CKivArc arc = QuarterArc();
    arc.begin.z = 3;
    arc.SetRadius(2);
    // The ends move in plan, away from the centre, and keep their own heights.
    EXPECT_EQ(arc.begin, CKivCoord3D(2, 0, 3));
    EXPECT_EQ(arc.end, CKivCoord3D(0, 2, 0));

    arc = QuarterArc();
    arc.centre.z = 5;
    CKivCoord3D nearest;
    // The point is 2 * sqrt(2) from the centre, less the radius of 1. The nearest point lies at 45
    // degrees and takes its height from the centre.
    EXPECT_NEAR(arc.GetDistance(CKivCoord2D(2, 2), &nearest), 2 * std::sqrt(2.0) - 1, 1e-12);
    EXPECT_NEAR(nearest.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(nearest.y, std::sqrt(0.5), 1e-12);
    EXPECT_EQ(nearest.z, 5.0);
    // A clockwise arc is measured as the counter-clockwise arc from its end to its begin.
    arc.ccw = false;
    arc.begin = CKivCoord3D(0, 1, 0);
    arc.end = CKivCoord3D(1, 0, 0);
    EXPECT_NEAR(arc.GetDistance(CKivCoord2D(2, 2), nullptr), 2 * std::sqrt(2.0) - 1, 1e-12);
}

TEST(CKivArc, PointContainer)
{
    CKivArc arc = QuarterArc();
    CKivObject& object = arc;
    EXPECT_EQ(object.GetSize(), 3);
    EXPECT_FALSE(object.IsClosed());
    EXPECT_TRUE(object.IsCenter(1));
    EXPECT_FALSE(object.IsCenter(0));
    EXPECT_TRUE(object.IsCCW());
    EXPECT_EQ(object.GetCoord3D(0), arc.begin);
    EXPECT_EQ(object.GetCoord3D(1), arc.centre);
    EXPECT_EQ(object.GetCoord3D(2), arc.end);
    EXPECT_EQ(object.GetCoord3D(3), CKivCoord3D());
    object.MovePoint(1, CKivCoord3D(0, 0, 4));
    EXPECT_EQ(arc.centre, CKivCoord3D(0, 0, 4));
    // An index past the third point changes nothing.
    object.MovePoint(7, CKivCoord3D(9, 9, 9));
    // The shift runs from the second point to the first, here (2, 1), and the height of 99 is
    // ignored.
    object.MoveBlock(CKivCoord2D(3, 3), CKivCoord3D(1, 2, 99));
    EXPECT_EQ(arc.begin, CKivCoord3D(3, 1, 0));
    EXPECT_EQ(arc.centre, CKivCoord3D(2, 1, 4));
    EXPECT_EQ(arc.end, CKivCoord3D(2, 2, 0));
    const CKivArc before = arc;
    // An arc has a fixed set of three points, so calls that would add, remove or exchange them
    // leave it as it was.
    object.InsertPoint(0, CKivCoord3D());
    object.Append(CKivCoord3D());
    object.DeletePoint(0);
    object.SwapCoord(0, 2);
    object.Clear();
    arc.AddCenter(CKivCoord3D());
    arc.InsertCenter(0, CKivCoord3D());
    EXPECT_EQ(arc, before);
    arc.ccw = false;
    EXPECT_FALSE(object.IsCCW());
}

TEST(CKivArc, Equality)
{
    const CKivArc a = QuarterArc();
    CKivArc b = a;
    // A difference of 0.0004 fails equality but passes as nearly equal; 0.00002 passes both. A
    // differing direction fails both.
    b.centre.z = 0.0004;
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b.centre.z = 2e-5;
    EXPECT_EQ(a, b);
    b.ccw = false;
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.IsNearlyEqual(b));
}

class RecordingDraw : public CDrawCore {
public:
    void Arc(CWindowPort* port, double cx, double cy, double cz, double r, double sx, double sy, double ex,
             double ey) override
    {
        lastPort = port;
        args = {cx, cy, cz, r, sx, sy, ex, ey};
    }
    CWindowPort* lastPort = nullptr;
    std::vector<double> args;
};

TEST(CKivArc, DrawHandsStartAndStopCounterClockwise)
{
    CKivArc arc = QuarterArc();
    arc.centre.z = 7;
    RecordingDraw draw;
    // The port is compared as an address and not used as an object, so a cast pointer is enough.
    auto* port = reinterpret_cast<CWindowPort*>(&draw);
    arc.Draw(&draw, port);
    EXPECT_EQ(draw.lastPort, port);
    EXPECT_EQ(draw.args, (std::vector<double>{0, 0, 7, 1, 1, 0, 0, 1}));
    arc.ccw = false;
    arc.Draw(&draw, port);
    // For a clockwise arc begin and end are handed over exchanged, which describes the same curve
    // counter-clockwise.
    EXPECT_EQ(draw.args, (std::vector<double>{0, 0, 7, 1, 0, 1, 1, 0}));
}

}  // namespace
