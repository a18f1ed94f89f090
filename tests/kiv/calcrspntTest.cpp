/*
 * Pins the results of a family of line-crossing functions that take doubles, floats or point
 * structs. The tests keep apart three things in which the forms differ: whether a line counts as
 * infinite or as a segment, whether a crossing at an end counts, and what the outputs hold when
 * there is no crossing. Many outputs are preset to -9 or 9, so that a value left alone can be told
 * from one that was stored.
 */
#include <gtest/gtest.h>

#include "calcrspnt.h"

namespace {

struct Case {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int result;
    double x, y;
};

TEST(calcrspnt, CrossingClassifiedOnTheSecondSegment)
{
    // Result 0 has two meanings: parallel lines set both outputs to 0, while a crossing outside
    // segment 2 is still stored. Near an end the end itself is returned: (1,1)-(1,0.000009) gives
    // y = 0.000009, not 0.
    const Case cases[] = {
        {"inside", 0, 0, 2, 0, 1, -1, 1, 1, 1, 1, 0},
        {"first end on line 1", 0, 0, 2, 0, 1, 0, 1, 1, 2, 1, 0},
        {"second end on line 1", 0, 0, 2, 0, 1, 1, 1, 0.000009, 4, 1, 0.000009},
        {"line 1 counts as infinite", 0, 0, 2, 0, 5, -1, 5, 1, 1, 5, 0},
        {"outside segment 2", 0, 0, 2, 0, 1, 1, 1, 2, 0, 1, 0},
        {"level segment 2 crossing a vertical line 1", 0, 0, 0, 2, -1, 1.000005, 3, 1.000005, 1, 0, 1.000005},
        {"parallel", 0, 0, 2, 0, 0, 1, 2, 1, 0, 0, 0},
        {"steep line 1", 0, 0, 1, 4, -1, 2, 3, 2, 1, 0.5, 2},
    };
    for (const Case& k : cases) {
        double x = -9, y = -9;
        EXPECT_EQ(CalCrossPoint(k.x1, k.y1, k.x2, k.y2, k.x3, k.y3, k.x4, k.y4, &x, &y), k.result) << k.name;
        EXPECT_NEAR(x, k.x, 1e-12) << k.name;
        EXPECT_NEAR(y, k.y, 1e-12) << k.name;
    }
}

TEST(calcrspnt, CrossingNearAnEndOfTheSecondSegment)
{
    // The end lies 1.6e-5 off line 1 but within 1e-5 of the crossing along x.
    double x = 0, y = 0;
    EXPECT_EQ(CalCrossPoint(0, 0, 2, 2, 0.999992, 1.000008, 3.5, -1, &x, &y), 2);
    EXPECT_NEAR(x, 1.0, 1e-5);
    EXPECT_NEAR(y, 1.0, 1e-5);
    EXPECT_EQ(CalCrossPoint(0, 0, 2, 2, 3.5, -1, 0.999992, 1.000008, &x, &y), 4);
    EXPECT_EQ(CalCrossPoint(0, 0, 2, 2, 0.99997, 1.00003, 3.5, -1, &x, &y), 1);
}

TEST(calcrspnt, FloatCrossings)
{
    float x = -9, y = -9;
    EXPECT_TRUE(CalCrossPoint2(0, 0, 2, 2, 0, 2, 2, 0, &x, &y));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    x = y = -9;
    EXPECT_FALSE(CalCrossPoint2(0, 0, 1, 1, 0, 1, 1, 2, &x, &y));
    EXPECT_EQ(x, -9.0f);  // untouched

    // Segments: crossing at an end counts inclusive (4) but not exclusive (5).
    EXPECT_TRUE(CalCrossPoint4(0, 0, 2, 0, 2, -1, 2, 1, &x, &y));
    EXPECT_EQ(x, 2.0f);
    EXPECT_FALSE(CalCrossPoint5(0, 0, 2, 0, 2, -1, 2, 1, &x, &y));
    EXPECT_TRUE(CalCrossPoint5(0, 0, 2, 0, 1, -1, 1, 1, &x, &y));
    // Outside a segment: false, the crossing is still stored.
    EXPECT_FALSE(CalCrossPoint4(0, 0, 2, 0, 3, -1, 3, 1, &x, &y));
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 0.0f);
    double dx = 0, dy = 0;
    EXPECT_TRUE(CalCrossPoint4(0.0, 0.0, 4.0, 4.0, 0.0, 4.0, 4.0, 0.0, &dx, &dy));
    EXPECT_EQ(dx, 2.0);
    EXPECT_FALSE(CalCrossPoint4(0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0, 1.0, &dx, &dy));  // parallel

    const XY_FPAIR p1{0, 0}, p2{2, 2}, p3{0, 2}, p4{2, 0}, p5{1, 3};
    XY_FPAIR out{};
    EXPECT_TRUE(CalCrossPoint10(&p1, &p2, &p3, &p4, &out));
    EXPECT_EQ(out.x, 1.0f);
    EXPECT_EQ(out.y, 1.0f);
    EXPECT_FALSE(CalCrossPoint10(&p1, &p2, &p3, &p5, &out));  // (0,2)-(1,3) is parallel
}

TEST(calcrspnt, DoubleCrossingOfInfiniteLines)
{
    CKivCoord2D out(9, 9);
    EXPECT_TRUE(CalCrossPoint10(CKivCoord2D(0, 0), CKivCoord2D(2, 0), CKivCoord2D(5, -1), CKivCoord2D(5, 1), &out));
    EXPECT_EQ(out, CKivCoord2D(5, 0));
    out = CKivCoord2D(9, 9);
    EXPECT_FALSE(CalCrossPoint10(CKivCoord2D(0, 0), CKivCoord2D(2, 0), CKivCoord2D(0, 1), CKivCoord2D(2, 1), &out));
    // A determinant below 2.5e-5 counts as parallel.
    EXPECT_FALSE(
        CalCrossPoint10(CKivCoord2D(0, 0), CKivCoord2D(1, 0), CKivCoord2D(0, 1), CKivCoord2D(1, 1.00002), &out));
    EXPECT_EQ(out, CKivCoord2D(9, 9));
    // The determinant is now 1 * 0.00003 = 3e-5, just over the limit, so the lines cross, far away
    // near x = -33333.
    EXPECT_TRUE(
        CalCrossPoint10(CKivCoord2D(0, 0), CKivCoord2D(1, 0), CKivCoord2D(0, 1), CKivCoord2D(1, 1.00003), &out));
}

}  // namespace
