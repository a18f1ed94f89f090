// The sky factor of check points against an independent integrator (SkyFactorIntegrator.h).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "BlockTestSupport.h"
#include "CSphereRatioBlock.h"
#include "SkyFactorIntegrator.h"

namespace {

using block_test::Box;
using block_test::Prism;

struct Scene {
    std::string name;
    CKivBlockCubeArray blocks;
    CKivCoord3D p;
};

CKivBlockCube Sloped(std::initializer_list<std::pair<double, double>> plan, std::initializer_list<double> tops,
                     double bottom)
{
    CKivBlockCube block;
    auto top = tops.begin();
    for (const auto& [x, y] : plan) block.Append(CKivBlockCoord(x, y, *top++, bottom));
    block.SetMinMax();
    block.GetPlaneEquation(false);
    block.GetPlaneEquation(true);
    block.SetType();
    return block;
}

std::vector<Scene> Scenes()
{
    std::vector<Scene> scenes;
    // One box at several distances and heights, seen from the ground and from above its foot.
    const double boxes[][5] = {{20, 10, 10, 10, 0}, {8, 6, 4, 25, 0}, {40, 30, 10, 15, 1.5}, {5, 3, 3, 4, 3}};
    for (const auto& b : boxes) {
        Scene s{"box at " + std::to_string(static_cast<int>(b[0])), {}, CKivCoord3D(0, 0, b[4])};
        s.blocks.AddBlock(Box(b[0], -b[1] / 2, b[0] + b[2], b[1] / 2, b[3]));
        scenes.push_back(s);
    }
    {
        Scene s{"box behind", {}, CKivCoord3D(0.4, -0.2, 0)};
        s.blocks.AddBlock(Box(-30, -5, -20, 5, 10));
        scenes.push_back(s);
    }
    {
        Scene s{"street", {}, CKivCoord3D(3, 0, 1.5)};
        for (int i = -5; i <= 5; ++i) {
            s.blocks.AddBlock(Box(i * 12.0, 8, i * 12.0 + 10, 18, 8 + (i + 5) % 3 * 4));
            s.blocks.AddBlock(Box(i * 12.0, -18, i * 12.0 + 10, -8, 6 + (i + 7) % 4 * 3));
        }
        scenes.push_back(s);
    }
    {
        Scene s{"floating box", {}, CKivCoord3D(0, 0, 1)};
        s.blocks.AddBlock(Box(10, -5, 20, 5, 15, 6));
        scenes.push_back(s);
    }
    {
        // Tops sloping through the check point's height, one across it and one along it.
        Scene s{"sloped tops", {}, CKivCoord3D(0, 0, 5)};
        s.blocks.AddBlock(Sloped({{10, -5}, {20, -5}, {20, 5}, {10, 5}}, {2, 12, 12, 2}, 0));
        s.blocks.AddBlock(Sloped({{-6, 8}, {6, 8}, {6, 14}, {-6, 14}}, {1, 9, 9, 1}, 0));
        scenes.push_back(s);
    }
    {
        // A block behind another, and one standing out beside them.
        Scene s{"behind each other", {}, CKivCoord3D(0, 0, 0)};
        s.blocks.AddBlock(Box(10, -5, 20, 5, 10));
        s.blocks.AddBlock(Box(25, -10, 35, 10, 20));
        s.blocks.AddBlock(Box(-5, 12, 5, 20, 30));
        scenes.push_back(s);
    }
    return scenes;
}

double Engine(const Scene& s, int step, bool triangles, bool fan = false, double baseAngle = 0.0, int* codeOut = nullptr)
{
    CSphereRatioBlock block;
    block.angleStep = step;
    block.funMode = fan;
    double ratio = -2.0;
    const int code = block.CalcSphereRatio(nullptr, -1, baseAngle, false, s.blocks, s.p, &ratio, triangles, nullptr);
    if (codeOut != nullptr) *codeOut = code;
    EXPECT_EQ(code, 0) << s.name;
    EXPECT_EQ(ratio, block.ratio) << s.name;
    return ratio;
}

TEST(SkyFactorRatio, AtAOneDegreeStepAgreesWithTheIntegrator)
{
    for (const Scene& s : Scenes()) {
        const double exact = sky_test::SkyFactor(s.blocks, s.p);
        EXPECT_NEAR(Engine(s, 1, true), exact, 5e-4) << s.name;
        EXPECT_NEAR(Engine(s, 1, false), exact, 5e-4) << s.name;
    }
}

TEST(SkyFactorRatio, AtTheDefaultStepAgreesWithinTheChordError)
{
    for (const Scene& s : Scenes()) {
        const double exact = sky_test::SkyFactor(s.blocks, s.p);
        const double bound = sky_test::ChordBound(s.blocks, s.p, 10) + 1e-5;
        EXPECT_LT(bound, 0.01) << s.name;
        EXPECT_NEAR(Engine(s, 10, true), exact, bound) << s.name;
        EXPECT_NEAR(Engine(s, 10, false), exact, bound) << s.name;
        // The fan-shape mode measures the free pieces of the fan instead of the covered ones.
        EXPECT_NEAR(Engine(s, 10, true, true), exact, bound) << s.name;
    }
}

TEST(SkyFactorRatio, TheSectorsStartAnywhere)
{
    const std::vector<Scene> scenes = Scenes();
    const Scene& street = scenes[5];
    const double exact = sky_test::SkyFactor(street.blocks, street.p);
    for (double angle : {0.3, 1.7, -2.5}) EXPECT_NEAR(Engine(street, 1, true, false, angle), exact, 5e-4) << angle;
}

TEST(SkyFactorRatio, ALongWallMatchesItsFormula)
{
    // A wall 4 km long at 6 m, 12 m above the check point.
    Scene s{"long wall", {}, CKivCoord3D(0, 0, 1)};
    s.blocks.AddBlock(Box(6, -2000, 7, 2000, 13));
    const double formula = sky_test::LongWallSkyFactor(6, 12);
    // The wall's ends still hide a little: the integrator's value tells how much.
    const double exact = sky_test::SkyFactor(s.blocks, s.p);
    EXPECT_NEAR(exact, formula, 2e-4);
    EXPECT_NEAR(Engine(s, 1, true), exact, 5e-4);
    EXPECT_NEAR(Engine(s, 1, false), exact, 5e-4);
}

TEST(SkyFactorRatio, SkySeenThroughAGateIsBridgedIntoTheOutline)
{
    // Two towers joined above by a floating block: the sky below it is a hole in the projection.
    Scene s{"gate", {}, CKivCoord3D(0, 0, 0)};
    s.blocks.AddBlock(Box(10, -8, 14, -4, 20));
    s.blocks.AddBlock(Box(10, 4, 14, 8, 20));
    s.blocks.AddBlock(Box(10, -4, 14, 4, 20, 8));
    const double exact = sky_test::SkyFactor(s.blocks, s.p);
    EXPECT_NEAR(Engine(s, 1, true), exact, 5e-4);
    EXPECT_NEAR(Engine(s, 1, false), exact, 5e-4);
    EXPECT_NEAR(Engine(s, 10, true), exact, sky_test::ChordBound(s.blocks, s.p, 10) + 1e-5);
}

TEST(SkyFactorRatio, AFloatingBlockAboveAnotherInOneSectorIsNoSkyInTheFanShapeMode)
{
    // Within one sector a low block spans the fan and a block floats above it with sky in between.
    Scene s{"floating above", {}, CKivCoord3D(0, 0, 1)};
    s.blocks.AddBlock(Box(20, 0.2, 22, 3.3, 3));
    s.blocks.AddBlock(Box(20, 1.2, 22, 2.5, 15, 10));
    const double exact = sky_test::SkyFactor(s.blocks, s.p);
    const double bound = sky_test::ChordBound(s.blocks, s.p, 10) + 1e-5;
    EXPECT_NEAR(Engine(s, 10, true, true), exact, bound);
    EXPECT_NEAR(Engine(s, 10, true), exact, bound);
    // The floating block hides more sky than the chords can account for.
    EXPECT_GT(1.0 - exact, 4 * bound);
}

TEST(SkyFactorRatio, NoBlocksLeaveTheWholeSky)
{
    Scene s{"empty", {}, CKivCoord3D(0, 0, 0)};
    EXPECT_DOUBLE_EQ(Engine(s, 10, true), 1.0);
    EXPECT_DOUBLE_EQ(Engine(s, 10, false), 1.0);
    // A block wholly below the check point hides nothing.
    s.blocks.AddBlock(Box(5, -5, 15, 5, 3));
    s.p.z = 4;
    EXPECT_NEAR(Engine(s, 10, true), 1.0, 1e-12);
}

} // namespace
