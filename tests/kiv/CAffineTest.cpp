/*
 * Checks the plane and space transforms by sending points with known images through them. Each
 * call to a building method adds a step after those already in the map, Init takes the map back to
 * the identity, and Conv or DConv then applies the whole chain. The order of the calls is
 * therefore part of the result, and several cases differ in nothing else.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CAffine.h"
#include "CAffine3D.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Quarter turns by kPi / 2 leave a cosine that is not exactly 0, so images are compared within
// this margin.
constexpr double kTol = 1e-12;

void ExpectNear(const CKivCoord2D& expected, const CKivCoord2D& actual)
{
    EXPECT_NEAR(expected.x, actual.x, kTol);
    EXPECT_NEAR(expected.y, actual.y, kTol);
}

void ExpectNear(const CKivCoord3D& expected, const CKivCoord3D& actual)
{
    EXPECT_NEAR(expected.x, actual.x, kTol);
    EXPECT_NEAR(expected.y, actual.y, kTol);
    EXPECT_NEAR(expected.z, actual.z, kTol);
}

TEST(CAffine, StepsApplyInTheOrderTheyAreBuilt)
{
    CAffine map;
    // The point goes (1, 0) to (2, 0) by the shift, then to (0, 2) by the turn. With the steps
    // swapped below it goes to (0, 1) and then (1, 1).
    map.Trans(1, 0);
    map.Rotate(kPi / 2);
    ExpectNear(CKivCoord2D(0, 2), map.Conv(CKivCoord2D(1, 0)));

    map.Init();
    map.Rotate(kPi / 2);
    map.Trans(1, 0);
    ExpectNear(CKivCoord2D(1, 1), map.Conv(CKivCoord2D(1, 0)));

    map.Init();
    // The arguments are cosine and sine: (1, 2) turns to (2, -1), and the scaling makes it (4,
    // -3).
    map.Rotate2(0.0, -1.0);  // clockwise quarter turn
    map.Scale(2, 3);
    ExpectNear(CKivCoord2D(4, -3), map.Conv(CKivCoord2D(1, 2)));
}

TEST(CAffine, ShearAndConversionsInPlace)
{
    CAffine map;
    map.Shear(1, 0);
    ExpectNear(CKivCoord2D(2, 1), map.Conv(CKivCoord2D(1, 1)));
    map.Init();
    // Using the new x for y would give 2 * 2 + 2 = 6 instead of 4.
    map.Shear(0.5, 2);
    ExpectNear(CKivCoord2D(2, 4), map.Conv(CKivCoord2D(1, 2)));  // (x + 0.5y, 2x + y) from the old values

    map.Init();
    map.Trans(3, 4);
    CKivCoord2D p(1, 1);
    map.DConv(p);
    ExpectNear(CKivCoord2D(4, 5), p);
    double x = -1, y = -1;
    map.DConv(&x, &y);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 3.0);

    const CAffine fresh;
    ExpectNear(CKivCoord2D(7.5, -2.25), fresh.Conv(CKivCoord2D(7.5, -2.25)));
    map.Init();
    ExpectNear(CKivCoord2D(7.5, -2.25), map.Conv(CKivCoord2D(7.5, -2.25)));
}

TEST(CAffine3D, RotationsAndTranslation)
{
    CAffine3D map;
    // A positive turn about y takes z to x; the cases below take y to z about x, and x to y about
    // z.
    map.RotateY2(kPi / 2);
    ExpectNear(CKivCoord3D(1, 0, 0), map.Conv(CKivCoord3D(0, 0, 1)));
    map.Init();
    map.RotateX(kPi / 2);
    ExpectNear(CKivCoord3D(0, 0, 1), map.Conv(CKivCoord3D(0, 1, 0)));
    map.Init();
    map.RotateZ(kPi / 2);
    ExpectNear(CKivCoord3D(0, 1, 0), map.Conv(CKivCoord3D(1, 0, 0)));

    // Translate, then turn about z: the translation is turned too.
    map.Init();
    map.Trans(1, 0, 5);
    map.RotateZ(0.0, 1.0);
    ExpectNear(CKivCoord3D(0, 2, 5), map.Conv(CKivCoord3D(1, 0, 0)));

    // A map and its steps reversed bring a point back.
    CAffine3D to, from;
    to.Trans(-1, -2, -3);
    to.RotateZ(-0.3);
    to.RotateY2(-0.7);
    // RotateY takes cosine and sine, RotateY2 an angle. The round trip holds only if both turn in
    // the same sense.
    from.RotateY(std::cos(0.7), std::sin(0.7));
    from.RotateZ(0.3);
    from.Trans(1, 2, 3);
    const CKivCoord3D p(4, -5, 6);
    ExpectNear(p, from.Conv(to.Conv(p)));
    to.RotateX(std::cos(1.0), std::sin(1.0));
    to.Init();
    ExpectNear(p, to.Conv(p));
}

}  // namespace
