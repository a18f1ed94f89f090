/*
 * Checks the arithmetic and comparisons of the point and vector types in memory. Two comparisons
 * run through the tests: == with a tight tolerance of 2.5e-5, and IsNearlyEqual with a wider one
 * of 0.0005, both applied to each axis by itself. Because == is tolerant, tests that need exact
 * results compare the members. The remaining tests cover lengths, interpolation, merging of
 * coincident points, difference listings and normalizing at extreme magnitudes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivCoord3DEx.h"
#include "CKivVector3D.h"

namespace {

// An offset from the origin with the expected answer of each comparison; an offset between the two
// tolerances is nearly equal but not equal.
struct ToleranceCase {
    double dx;
    double dy;
    bool equal;
    bool nearly;
};

class CKivCoord2DTolerance : public testing::TestWithParam<ToleranceCase> {};

// Both orders of the operands are tried, so the comparisons must be symmetric.
TEST_P(CKivCoord2DTolerance, BoundariesOfBothTests)
{
    const ToleranceCase& c = GetParam();
    const CKivCoord2D origin;
    const CKivCoord2D p(c.dx, c.dy);
    EXPECT_EQ(origin == p, c.equal);
    EXPECT_EQ(origin != p, !c.equal);
    EXPECT_EQ(p == origin, c.equal);
    EXPECT_EQ(origin.IsNearlyEqual(p), c.nearly);
    EXPECT_EQ(p.IsNearlyEqual(origin), c.nearly);
}

// The tight limit is exclusive, as 2.5e-5 itself is unequal, while the wide limit is inclusive.
// The case (0.0005, 0.0005) lies about 0.0007 from the origin and still passes, which shows that
// axes are tested and not the distance.
INSTANTIATE_TEST_SUITE_P(Cases, CKivCoord2DTolerance,
                         testing::Values(ToleranceCase{0, 0, true, true},
                                         ToleranceCase{2.4999e-5, -2.4999e-5, true, true},
                                         ToleranceCase{2.5e-5, 0, false, true},
                                         ToleranceCase{0, -2.5e-5, false, true},
                                         ToleranceCase{0.0005, 0.0005, false, true},
                                         ToleranceCase{-0.0005, 0, false, true},
                                         ToleranceCase{0.00051, 0, false, false},
                                         ToleranceCase{0, -0.00051, false, false}),
                         [](const testing::TestParamInfo<ToleranceCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(CKivCoord3D, HeightTakesPartInBothTests)
{
    const CKivCoord3D a(1, 2, 3);
    // The offsets sit just beside the limit, because 3 + 2.5e-5 has no exact double value.
    EXPECT_TRUE(a == CKivCoord3D(1, 2, 3 + 2.4e-5));
    EXPECT_FALSE(a == CKivCoord3D(1, 2, 3 + 2.6e-5));
    EXPECT_TRUE(a != CKivCoord3D(1, 2, 3 + 2.6e-5));
    EXPECT_TRUE(a.IsNearlyEqual(CKivCoord3D(1, 2, 3.0004)));
    EXPECT_FALSE(a.IsNearlyEqual(CKivCoord3D(1, 2, 3.0006)));
}

TEST(CKivCoord3DEx, SecondHeightTakesPartInBothTests)
{
    const CKivCoord3DEx a(1, 2, 3, 4);
    EXPECT_TRUE(a == CKivCoord3DEx(1, 2, 3, 4 - 2.4e-5));
    EXPECT_FALSE(a == CKivCoord3DEx(1, 2, 3, 4 - 2.6e-5));
    EXPECT_TRUE(a.IsNearlyEqual(CKivCoord3DEx(1, 2, 3, 4.0005)));
    EXPECT_FALSE(a.IsNearlyEqual(CKivCoord3DEx(1, 2, 3, 4.0006)));
    EXPECT_EQ(a.GetZ(false), 3);
    EXPECT_EQ(a.GetZ(true), 4);
}

TEST(CKivCoord3DExCrsPnt, KindMustMatchFirst)
{
    const CKivCoord3DEx point(1, 2, 3, 4);
    const CKivCoord3DExCrsPnt plain(point);
    const CKivCoord3DExCrsPnt centre(point, 1);
    EXPECT_EQ(plain.kind, 0);
    EXPECT_EQ(centre.kind, 1);
    // The two vertices share one point, so the kind alone makes them differ, under the wide
    // tolerance too.
    EXPECT_FALSE(plain == centre);
    EXPECT_TRUE(plain != centre);
    EXPECT_FALSE(plain.IsNearlyEqual(centre));
    EXPECT_TRUE(centre == CKivCoord3DExCrsPnt(CKivCoord3DEx(1, 2, 3, 4 + 1e-5), 1));
}

TEST(CKivCoord3DExCrsPntArray, PairwiseEquality)
{
    CKivCoord3DExCrsPntArray a;
    CKivCoord3DExCrsPntArray b;
    EXPECT_TRUE(a == b);
    a.emplace_back(CKivCoord3DEx(0, 0, 0, 0));
    EXPECT_TRUE(a != b);
    // An offset of 0.0003 falls between the two tolerances, so the arrays differ under == but are
    // nearly equal.
    b.emplace_back(CKivCoord3DEx(0.0003, 0, 0, 0));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b[0].kind = 2;
    EXPECT_FALSE(a.IsNearlyEqual(b));
}

TEST(CKivCoord2D, LengthAndInterpolation)
{
    const CKivCoord2D a(1, 1);
    const CKivCoord2D b(4, 5);
    EXPECT_EQ(a.GetLength(b), 5.0);
    EXPECT_EQ(a.GetCoord(b, 0.0), a);
    const CKivCoord2D end = a.GetCoord(b, 1.0);
    EXPECT_EQ(end.x, 4.0);
    EXPECT_EQ(end.y, 5.0);
    const CKivCoord2D mid = a.GetCoord(b, 0.5);
    EXPECT_EQ(mid.x, 2.5);
    EXPECT_EQ(mid.y, 3.0);
}

TEST(CKivCoord3D, LengthInterpolationAndDotProduct)
{
    const CKivCoord3D a(0, 0, 0);
    const CKivCoord3D b(2, 3, 6);
    // The exact comparison ties the length to nested hypot calls; rounding may leave that a hair
    // off 7, hence the tolerance on the next line.
    EXPECT_EQ(a.GetLength(b), std::hypot(std::hypot(2.0, 3.0), 6.0));
    EXPECT_NEAR(a.GetLength(b), 7.0, 1e-12);
    const CKivCoord3D q = a.GetCoord(b, 0.5);
    EXPECT_EQ(q.z, 3.0);
    EXPECT_EQ(b.CalcNaiseki(CKivCoord3D(1, -1, 2)), 2.0 - 3.0 + 12.0);
}

TEST(CKivCoord2DArray, AddMergesCoincidentPoints)
{
    CKivCoord2DArray points;
    EXPECT_EQ(points.Add(CKivCoord2D(0, 0)), 0);
    EXPECT_EQ(points.Add(CKivCoord2D(1.00001, 1)), 1);
    // Add returns the index of the point it finds or appends. Here (1, 1) is 1e-5 from the point
    // at index 1 and merges with it, while 1.00004 below is at least 3e-5 from both and is
    // appended.
    EXPECT_EQ(points.Add(CKivCoord2D(1, 1)), 1);
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(points.Add(CKivCoord2D(1.00004, 1)), 2);
    EXPECT_EQ(points.size(), 3u);
}

TEST(CKivCoord2D, CompareDataListsEachDifferingAxis)
{
    std::vector<std::string> lines;
    CKivCoord2D(1, 2).CompareData("p", CKivCoord2D(1, 2), lines);
    EXPECT_TRUE(lines.empty());
    CKivCoord2D(1, 2).CompareData("p", CKivCoord2D(1.5, 2), lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "p, 1.000000, 1.500000");
    lines.clear();
    // Exact comparison: a difference far inside the tolerance still shows.
    CKivCoord2D(0, 0).CompareData("q", CKivCoord2D(1e-9, -3), lines);
    ASSERT_EQ(lines.size(), 2u);
    // The text has six decimals, so a difference of 1e-9 gives a line whose two numbers look the
    // same.
    EXPECT_EQ(lines[0], "q, 0.000000, 0.000000");
    EXPECT_EQ(lines[1], "q, 0.000000, -3.000000");
}

TEST(CKivVector3D, NormalizeTestsForExactZeroOnly)
{
    CKivVector3D zero;
    EXPECT_FALSE(zero.Normalize());
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
    EXPECT_EQ(zero.z, 0.0);

    // The square of 1e-300 underflows to 0 and that of 3e200 overflows to infinity, so a length
    // from plain squares would fail for these vectors. Only exact zero may be refused.
    CKivVector3D tiny(1e-300, 0, 0);
    EXPECT_TRUE(tiny.Normalize());
    EXPECT_EQ(tiny.x, 1.0);
    CKivVector3D tinyDiagonal(-1e-300, 1e-300, 0);
    EXPECT_TRUE(tinyDiagonal.Normalize());
    EXPECT_TRUE(tinyDiagonal.IsNearlyEqual(CKivVector3D(-std::sqrt(0.5), std::sqrt(0.5), 0)));
    CKivVector3D huge(3e200, 0, 4e200);
    EXPECT_TRUE(huge.Normalize());
    EXPECT_TRUE(huge.IsNearlyEqual(CKivVector3D(0.6, 0, 0.8)));

    CKivVector3D v(3, 0, 4);
    EXPECT_EQ(v.GetLength(), 5.0);
    EXPECT_TRUE(v.Normalize());
    EXPECT_TRUE(v.IsNearlyEqual(CKivVector3D(0.6, 0, 0.8)));
}

TEST(CKivVector3D, ComponentwiseArithmetic)
{
    const CKivVector3D a(1, 2, 3);
    const CKivVector3D b(CKivCoord3D(4, 5, 6));
    EXPECT_TRUE((a + b).IsNearlyEqual(CKivVector3D(5, 7, 9)));
    EXPECT_TRUE((b - a).IsNearlyEqual(CKivVector3D(3, 3, 3)));
    EXPECT_TRUE((a * 2.0).IsNearlyEqual(CKivVector3D(2, 4, 6)));
    CKivVector3D c = a;
    c += b;
    c -= CKivVector3D(1, 1, 1);
    // Each axis is a + b - 1: 1 + 4 - 1 = 4, 2 + 5 - 1 = 6 and 3 + 6 - 1 = 8.
    EXPECT_TRUE(c.IsNearlyEqual(CKivVector3D(4, 6, 8)));
    EXPECT_EQ(a.CalcNaiseki(b), 32.0);
    EXPECT_FALSE(a.IsNearlyEqual(CKivVector3D(1, 2, 3.0006)));
}

} // namespace
