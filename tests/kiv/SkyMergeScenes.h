#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "CKivBlockCubeArray.h"
#include "CSphereA.h"
#include "CSphereBlkDataArrayNew.h"
#include "CSphereRatioBlock.h"

// Scenes of random blocks around a check point and their projected outlines as the merge of a check point takes
// them, for the tests that compare the merge and the triangle division with their plain forms.
namespace sky_merge {

// A small generator of its own, so that the scenes are the same with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    // Uniform in [0, 1).
    double Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) * 0x1.0p-53;
    }
    double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint64_t m_state;
};

inline CKivBlockCube Prism(const std::vector<CKivCoord2D>& plan, const std::vector<double>& tops, double bottom)
{
    CKivBlockCube block;
    for (std::size_t k = 0; k < plan.size(); ++k) block.Append(CKivBlockCoord(plan[k].x, plan[k].y, tops[k], bottom));
    block.SetMinMax();
    block.GetPlaneEquation(false);
    block.GetPlaneEquation(true);
    block.SetType();
    return block;
}

// One to twelve boxes 6 to 66 m around the check point, some floating, some with a top sloping through the
// check point's height, some in a row along a street so that their outlines crowd together.
inline CKivBlockCubeArray RandomBlocks(Random& random, CKivCoord3D& checkPoint)
{
    constexpr double kPi = std::numbers::pi;
    checkPoint = CKivCoord3D(random.Between(-1, 1), random.Between(-1, 1), random.Between(0, 5));
    CKivBlockCubeArray blocks;
    const int count = 1 + static_cast<int>(random.Next() * 12);
    const bool street = random.Next() < 0.3;
    for (int k = 0; k < count; ++k) {
        double x = 0.0;
        double y = 0.0;
        if (street) {
            x = (k / 2 - count / 4) * 12.0 + random.Between(-1, 1);
            y = k % 2 == 0 ? 13.0 : -13.0;
        } else {
            const double a = random.Between(0, 2 * kPi);
            const double r = random.Between(6, 66);
            x = r * std::cos(a);
            y = r * std::sin(a);
        }
        const double w = random.Between(2, 17) / 2;
        const double d = random.Between(2, 17) / 2;
        const double top = random.Between(2, 32);
        const double bottom = random.Next() < 0.2 ? random.Between(0, 0.7 * top) : 0.0;
        const std::vector<CKivCoord2D> plan = {{x - w, y - d}, {x + w, y - d}, {x + w, y + d}, {x - w, y + d}};
        std::vector<double> tops(4, top);
        if (random.Next() < 0.15) {
            tops[1] = tops[2] = checkPoint.z + random.Between(-2, 2);
            tops[0] = tops[3] = checkPoint.z + random.Between(2, 12);
        }
        blocks.AddBlock(Prism(plan, tops, bottom));
    }
    return blocks;
}

// n blocks of 10 x 10 m and one height in two rows along a street 16 m wide on the x axis, the check point near
// the middle: every block shows over the nearer ones, and the outlines far along the street make one long
// skyline.
inline CKivBlockCubeArray EvenStreet(int n, double height)
{
    CKivBlockCubeArray blocks;
    const int perRow = (n + 1) / 2;
    for (int k = 0; k < n; ++k) {
        const double x = (k / 2 - perRow / 2) * 12.0;
        const double y = k % 2 == 0 ? 8.0 : -18.0;
        blocks.AddBlock(Prism({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}}, std::vector<double>(4, height), 0.0));
    }
    return blocks;
}

// How the outlines of a check point are projected and merged: sectors of the step or two half-planes, the
// projection mode of the projector and its grid.
struct Projection {
    int step = 10;
    bool sectors = true;
    int mode = 2;
    bool fineGrid = false;
    int gridStep = 0; // the projector's step when it differs from the sectors'
};

// The merge objects of a check point, as CSphereRatioBlock::CalcSphereRatio fills them before merging.
inline std::vector<CSphereBlkDataArrayNew> Merges(const CKivBlockCubeArray& blocks, CKivCoord3D checkPoint,
                                                  const Projection& projection)
{
    CSphereA sphere;
    sphere.SetChkPnt(&checkPoint, 0.0);
    sphere.angleStep = projection.gridStep > 0 ? projection.gridStep : projection.step;
    sphere.projectionKind = 1;
    const std::vector<CKivBlockCubeArray> groups =
        CSphereRatioBlock::DivideBlock(blocks, &checkPoint, 0.0, projection.sectors ? projection.step : 0);
    std::vector<CSphereBlkDataArrayNew> merges(projection.sectors ? groups.size() : 1);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        if (groups[k].empty()) continue;
        CSphereBlkDataArrayNew& merge = merges[projection.sectors ? k : 0];
        if (sphere.RegistSphereRatio2(projection.mode, projection.fineGrid, &checkPoint, groups[k], merge) != 0)
            merge.polygons.clear();
    }
    return merges;
}

} // namespace sky_merge
