// Blocks whose outline grows with n, shared by the benchmarks.
#pragma once

#include <cmath>
#include <numbers>

#include "CKivBlockCube.h"

// A star-shaped outline of n vertices, alternately on radius 10 and 6, from 0 to 10.
inline CKivBlockCube StarBlock(int n)
{
    CKivBlockCube block;
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / n;
        const double r = i % 2 == 0 ? 10.0 : 6.0;
        block.Append(CKivBlockCoord(r * std::cos(angle), r * std::sin(angle), 10.0, 0.0));
    }
    return block;
}
