#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CKivArea.h"
#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "FixtureBytes.h"
#include "MemoryKivArchive.h"

namespace {

// Far out, the rounding of the shoelace sums can make a polygon clockwise
// in both orders: it keeps its order, and a second call changes nothing.
TEST(CKivArea, SetAreaTwiceChangesNothing)
{
    CKivArea<CKivCoord2D> far;
    far.emplace_back(1e16 + 4, 2);
    far.emplace_back(-2e16 + 4, -4);
    far.emplace_back(1, 1e16 - 4);
    far.emplace_back(-2e16, 4);
    far.emplace_back(1e16 + 4, 1);
    const auto order = [&far] {
        std::vector<std::pair<double, double>> points;
        for (const CKivCoord2D& p : far) points.emplace_back(p.x, p.y);
        return points;
    };
    const double a = far.Area();
    ASSERT_LT(a, 0.0);
    const auto before = order();
    far.SetArea();
    EXPECT_EQ(far.area, -a);
    EXPECT_EQ(order(), before);
    far.SetArea();
    EXPECT_EQ(order(), before);
    EXPECT_EQ(far.area, -a);
}

// A clockwise polygon is reversed and holds the area of the order it keeps, which the sums of the order it came
// in need not give: in the order kept, (2^27, 2^27), (1, 2), (0, 1), the shoelace terms -(2^54 + 2^27),
// 2^54 + 2^27 - 2 (a tie on the double grid, rounded to even: 2^54 + 2^27) and 3 sum to 3; in the order given
// they round to -4. A second call changes neither order nor area.
TEST(CKivArea, ClockwiseHoldsTheAreaOfTheOrderKept)
{
    constexpr double far = 134217728.0;  // 2^27
    CKivArea<CKivCoord2D> polygon;
    polygon.emplace_back(0, 1);
    polygon.emplace_back(1, 2);
    polygon.emplace_back(far, far);
    ASSERT_EQ(polygon.Area(), -2.0);
    polygon.SetArea();
    ASSERT_EQ(polygon.size(), 3u);
    EXPECT_EQ(polygon[0], CKivCoord2D(far, far));
    EXPECT_EQ(polygon[2], CKivCoord2D(0, 1));
    EXPECT_EQ(polygon.area, 1.5);
    polygon.SetArea();
    EXPECT_EQ(polygon[0], CKivCoord2D(far, far));
    EXPECT_EQ(polygon.area, 1.5);
}

// The polygon template over 3-D points: area, extents and tests in plan,
// vertex equality in 3-D, vertex forms with their own tags.
TEST(CKivArea, OverThreeDimensionalPoints)
{
    CKivArea<CKivCoord3D> face;
    face.emplace_back(0, 1, 5);
    face.emplace_back(1, 1, 6);
    face.emplace_back(1, 0, 7);
    face.emplace_back(0, 0, 8);
    EXPECT_EQ(face.Area(), -1.0);
    face.SetArea();
    face.SetMaxMin();
    EXPECT_EQ(face.area, 1.0);
    EXPECT_EQ(face[0], CKivCoord3D(0, 0, 8));
    EXPECT_EQ(face.maxX, 1.0);
    EXPECT_EQ(face.InArea(CKivCoord2D(0.5, 0.5), 1e-5, 1e-5), 1);

    CKivArea<CKivCoord3D> other = face;
    other[1].z += 0.0001;
    EXPECT_NE(face, other);
    EXPECT_FALSE(face.IsNearlyEqual(other));

    MemoryKivArchive out(2);
    ASSERT_TRUE(face.Serialize(out));
    FixtureBytes expected;
    expected.I32(4);
    for (const CKivCoord3D& p : face) expected.Str("CKivCoord3D").F64(p.z).Str("CKivCoord2D").F64(p.x).F64(p.y);
    expected.F64(1).F64(0).F64(1).F64(0).F64(1);
    EXPECT_EQ(out.Bytes(), expected.Bytes());
    CKivArea<CKivCoord3D> read;
    MemoryKivArchive in = out.Reader();
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read, face);
}

}  // namespace
