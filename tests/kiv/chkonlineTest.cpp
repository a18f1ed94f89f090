#include <gtest/gtest.h>

#include "chkonline.h"

namespace {

TEST(chkonline, RangeOnTheDominantAxis)
{
    // Only x is compared for a segment that runs more along x.
    EXPECT_TRUE(CheckOnLine(0.0f, 0.0f, 2.0f, 1.0f, 2.0f, 5.0f));
    EXPECT_FALSE(CheckOnLine2(0.0f, 0.0f, 2.0f, 1.0f, 2.0f, 5.0f));
    EXPECT_TRUE(CheckOnLine2(0.0f, 0.0f, 2.0f, 1.0f, 1.0f, 5.0f));
    EXPECT_TRUE(CheckOnLine(0.0, 0.0, 2.0, 1.0, 0.0, -3.0));
    EXPECT_FALSE(CheckOnLine(0.0, 0.0, 2.0, 1.0, 2.0000001, 0.0));
    // A steep segment compares y, in either order of its ends.
    EXPECT_TRUE(CheckOnLine(0.0, 3.0, 1.0, -1.0, 9.0, 3.0));
    EXPECT_FALSE(CheckOnLine(0.0, 3.0, 1.0, -1.0, 0.0, 3.5));
    EXPECT_TRUE(CheckOnLine3(1.0f, 2.0f, 1.0f));
    EXPECT_TRUE(CheckOnLine3(1.5f, 2.0f, 1.0f));
    EXPECT_FALSE(CheckOnLine3(2.5f, 2.0f, 1.0f));
}

TEST(chkonline, PointOnSegment)
{
    EXPECT_TRUE(CheckOnLine4(0, 0, 2, 0, 1, 0.000009f));
    EXPECT_FALSE(CheckOnLine4(0, 0, 2, 0, 1, 0.00002f));
    EXPECT_TRUE(CheckOnLine4(0, 0, 2, 0, 2.000009f, 0));   // just past the end
    EXPECT_FALSE(CheckOnLine4(0, 0, 2, 0, 2.0001f, 0));
    EXPECT_TRUE(CheckOnLine4(1, 1, 1, 1, 1, 1));            // at an end of a point-like segment
    EXPECT_TRUE(CheckOnLine4(0, 0, 3, 4, 1.5f, 2.0f));
}

TEST(chkonline, EndsAndHeights)
{
    const PNT3D a{0, 0, 0}, b{1, 0, 0};
    PNT3D p{0.0009f, -0.00099f, 0};
    EXPECT_EQ(CheckOnLine5(&a, &b, &p), 1);
    EXPECT_EQ(CheckOnLine5(&a, &a, &p), 1);  // both ends on p: the first wins
    p = {1.0f, 0.0005f, 0};
    EXPECT_EQ(CheckOnLine5(&a, &b, &p), 2);
    p = {0.5f, 0, 0};
    EXPECT_EQ(CheckOnLine5(&a, &b, &p), 0);

    EXPECT_EQ(CheckOnLine6(CKivCoord2D(0, 0), CKivCoord2D(2, 1), CKivCoord2D(2.000009, 7)), 1);
    EXPECT_EQ(CheckOnLine6(CKivCoord2D(0, 0), CKivCoord2D(2, 1), CKivCoord2D(2.00002, 7)), 0);
    EXPECT_EQ(CheckOnLine6(CKivCoord2D(0, 0), CKivCoord2D(1, 2), CKivCoord2D(9, -0.000009)), 1);

    CKivCoord3D q(1, 3, 9);
    EXPECT_EQ(CheckOnLine7(CKivCoord3D(0, 0, 0), CKivCoord3D(2, 0, 4), q), 1);
    EXPECT_DOUBLE_EQ(q.z, 2.0);
    q = CKivCoord3D(2, 0, 9);
    EXPECT_EQ(CheckOnLine7(CKivCoord3D(0, 0, 0), CKivCoord3D(2, 0, 4), q), 0);
    EXPECT_DOUBLE_EQ(q.z, 4.0);
    q = CKivCoord3D(1.999995, 0, 9);  // within 1e-5 of the end
    EXPECT_EQ(CheckOnLine7(CKivCoord3D(0, 0, 0), CKivCoord3D(2, 0, 4), q), 0);
    q = CKivCoord3D(5, 5, 9);  // a segment without plan length keeps its first height
    EXPECT_EQ(CheckOnLine7(CKivCoord3D(1, 1, 3), CKivCoord3D(1, 1, 8), q), 0);
    EXPECT_EQ(q.z, 3.0);

    const PNT3D s{0, 0, 0}, e{10, 1, 0};
    PNT3D r{5, 0.5014f, 0};
    EXPECT_TRUE(CheckOnLine10(&s, &e, &r));
    r = {5, 0.5016f, 0};
    EXPECT_FALSE(CheckOnLine10(&s, &e, &r));
    r = {10.001f, 1, 0};
    EXPECT_FALSE(CheckOnLine10(&s, &e, &r));
}

}  // namespace
