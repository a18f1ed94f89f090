#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "CKivBlockCubeArray.h"

// Blocks around a sky-factor check point near the origin, shared by the sky-factor tests and benchmark.
namespace sky_scene {

// A block on the plan polygon from height 0 to the top, prepared as the lists prepare blocks.
inline CKivBlockCube Prepared(std::initializer_list<CKivCoord2D> plan, double top)
{
    CKivBlockCube block;
    for (const CKivCoord2D& p : plan) block.Append(CKivBlockCoord(p.x, p.y, top, 0.0));
    block.SetMinMax();
    block.GetPlaneEquation(false);
    block.GetPlaneEquation(true);
    block.SetType();
    return block;
}

// n blocks 30 to 70 m away, each within its own range of directions (at most 20 degrees wide), 10 to 34 m high.
inline CKivBlockCubeArray Apart(int n)
{
    constexpr double kPi = std::numbers::pi;
    CKivBlockCubeArray blocks;
    const double width = std::min(2 * kPi * 0.6 / n, 20 * kPi / 180);
    for (int k = 0; k < n; ++k) {
        const double a0 = 2 * kPi * k / n;
        const double a1 = a0 + width;
        const double r0 = 30 + (k % 5) * 10;
        const double r1 = r0 + 8;
        blocks.AddBlock(Prepared({{r0 * std::cos(a0), r0 * std::sin(a0)},
                                  {r1 * std::cos(a0), r1 * std::sin(a0)},
                                  {r1 * std::cos(a1), r1 * std::sin(a1)},
                                  {r0 * std::cos(a1), r0 * std::sin(a1)}},
                                 10 + (k * 7) % 25));
    }
    return blocks;
}

// n blocks of 10 x 10 m on a 30 m grid around the origin, its own cell left free, 5 to 29 m high.
inline CKivBlockCubeArray City(int n)
{
    CKivBlockCubeArray blocks;
    int side = 1;
    while (side * side < n + 1) ++side;
    int k = 0;
    for (int i = 0; i < side && k < n; ++i) {
        for (int j = 0; j < side && k < n; ++j) {
            if (i == side / 2 && j == side / 2) continue;
            const double x = (i - side / 2) * 30.0;
            const double y = (j - side / 2) * 30.0;
            const double top = 5 + (k * 7) % 25;
            blocks.AddBlock(Prepared({{x - 5, y - 5}, {x + 5, y - 5}, {x + 5, y + 5}, {x - 5, y + 5}}, top));
            ++k;
        }
    }
    return blocks;
}

// n boxes of 10 x 10 m in two rows along a street 16 m wide on the x axis, 12 m apart along it, the check point
// near the middle, 6 to 30 m high: far along the street the boxes crowd into a few degrees of azimuth.
inline CKivBlockCubeArray Street(int n)
{
    CKivBlockCubeArray blocks;
    const int perRow = (n + 1) / 2;
    for (int k = 0; k < n; ++k) {
        const int along = k / 2;
        const double x = (along - perRow / 2) * 12.0;
        const double y = k % 2 == 0 ? 8.0 : -18.0;
        const double top = 6 + (k * 7) % 25;
        blocks.AddBlock(Prepared({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}}, top));
    }
    return blocks;
}

} // namespace sky_scene
