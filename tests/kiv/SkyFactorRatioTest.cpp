// The sky factor of check points against an independent integrator (SkyFactorIntegrator.h).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "BlockTestSupport.h"
#include "CSphereRatioBlock.h"
#include "SkyFactorIntegrator.h"
#include "SkyFactorScenes.h"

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

// The calculation mode of a check point.
struct Mode {
    int step = 10;
    bool triangles = true;
    bool fan = false;
    int expansion = 2;
    bool fineGrid = false;
    double baseAngle = 0.0;
};

double Engine(const Scene& s, const Mode& m, int* codeOut = nullptr)
{
    CSphereRatioBlock block;
    block.angleStep = m.step;
    block.funMode = m.fan;
    block.expansionMode = m.expansion;
    block.fineGrid = m.fineGrid;
    double ratio = -2.0;
    const int code =
        block.CalcSphereRatio(nullptr, -1, m.baseAngle, false, s.blocks, s.p, &ratio, m.triangles, nullptr);
    if (codeOut != nullptr) *codeOut = code;
    EXPECT_EQ(code, 0) << s.name;
    EXPECT_EQ(ratio, block.ratio) << s.name;
    return ratio;
}

double Engine(const Scene& s, int step, bool triangles, bool fan = false, double baseAngle = 0.0, int* codeOut = nullptr)
{
    return Engine(s, Mode{step, triangles, fan, 2, false, baseAngle}, codeOut);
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


// Scenes whose outlines span many sectors: one very wide block, ten blocks around the check point, and a wide slab
// floating above it (whose bottom the expansion mode 1 moves).
std::vector<Scene> WideScenes()
{
    std::vector<Scene> scenes;
    {
        Scene s{"wide block", {}, CKivCoord3D(0, 0, 0)};
        s.blocks.AddBlock(Box(10, -100, 14, 100, 4));
        scenes.push_back(s);
    }
    {
        Scene s{"ten blocks", {}, CKivCoord3D(0.5, 0.3, 1.5)};
        for (int k = 0; k < 10; ++k) {
            const double a = k * 2 * std::numbers::pi / 10;
            const double r = 25 + 5 * (k % 3);
            const double x = r * std::cos(a);
            const double y = r * std::sin(a);
            s.blocks.AddBlock(Box(x - 6, y - 6, x + 6, y + 6, 8 + 3 * (k % 4)));
        }
        scenes.push_back(s);
    }
    {
        Scene s{"floating slab", {}, CKivCoord3D(0, 0, 1)};
        s.blocks.AddBlock(Box(10, -30, 14, 30, 16, 6));
        scenes.push_back(s);
    }
    return scenes;
}

TEST(SkyFactorRatio, HalfPlanesWithTheExpansionAgreeWithTheSectors)
{
    // Without the sector cuts the expansion must still find a vertex on every sector edge: a long top edge as a
    // single chord across many degrees hides far more sky than the block does.
    for (const Scene& s : WideScenes()) {
        const double exact = sky_test::SkyFactor(s.blocks, s.p);
        for (int step : {1, 10}) {
            const double tolerance = step == 1 ? 5e-4 : sky_test::ChordBound(s.blocks, s.p, 10) + 1e-5;
            for (int expansion : {0, 1}) {
                const double halfPlanes = Engine(s, Mode{step, false, false, expansion});
                const double sectors = Engine(s, Mode{step, true, false, expansion});
                EXPECT_NEAR(halfPlanes, exact, tolerance) << s.name << " " << step << " " << expansion;
                // The two measure the same vertices, the one by polygon areas, the other by triangles.
                EXPECT_NEAR(halfPlanes, sectors, 1e-7) << s.name << " " << step << " " << expansion;
            }
        }
    }
}

TEST(SkyFactorRatio, OutlinesLowOverTheHorizonAreDividedInEveryMode)
{
    // The far blocks of a city show outlines a few degrees over the horizon. Within a sector such an outline
    // can pass beyond the chord of the horizon edge below it, by itself or once the expansion moved it outward,
    // and its polygon then folds across its own horizon.
    struct Case {
        int blocks;
        double height;
        double baseAngle;
    };
    for (const Case& c : {Case{200, 1.5, 0.0}, Case{150, 1.5, 0.0}, Case{100, 10.0, 0.3}}) {
        const Scene s{"city of " + std::to_string(c.blocks), sky_scene::City(c.blocks),
                      CKivCoord3D(0.5, 0.3, c.height)};
        const double exact = sky_test::SkyFactor(s.blocks, s.p);
        const double bound = sky_test::ChordBound(s.blocks, s.p, 10) + 1e-5;
        for (int expansion : {2, 0, 1}) {
            for (bool fan : {false, true}) {
                const double ratio = Engine(s, Mode{10, true, fan, expansion, false, c.baseAngle});
                EXPECT_NEAR(ratio, exact, bound) << s.name << " " << expansion << " " << fan;
            }
        }
        // The sectors divide the polygons that the half-planes measure by their areas.
        EXPECT_NEAR(Engine(s, Mode{10, true, false, 2, false, c.baseAngle}),
                    Engine(s, Mode{10, false, false, 2, false, c.baseAngle}), 1e-7)
            << s.name;
        EXPECT_NEAR(Engine(s, Mode{1, true, false, 0, false, c.baseAngle}), exact, 5e-4) << s.name;
    }
}

TEST(SkyFactorRatio, TheFineGridAgreesWithTheIntegrator)
{
    // The fine grid widens the triangles under a side's chords out to its points between grid azimuths: the top
    // in the expansion mode 0, the bottom in mode 1. Along the horizon the bow shapes measure the circle already.
    std::vector<Scene> scenes = Scenes();
    for (Scene& s : WideScenes()) scenes.push_back(std::move(s));
    for (const Scene& s : scenes) {
        const double exact = sky_test::SkyFactor(s.blocks, s.p);
        const double bound = sky_test::ChordBound(s.blocks, s.p, 10) + 1e-5;
        for (int expansion : {0, 1}) {
            for (bool fan : {false, true}) {
                EXPECT_NEAR(Engine(s, Mode{10, true, fan, expansion, true}), exact, bound)
                    << s.name << " " << expansion << " " << fan;
                EXPECT_NEAR(Engine(s, Mode{1, true, fan, expansion, true}), exact, 5e-4)
                    << s.name << " " << expansion << " " << fan;
            }
        }
    }
}

} // namespace
