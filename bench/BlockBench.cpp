// Cost of the block operations that grow with the outline or the list: Divide of one block by a line (an
// outline of n vertices crossed twice, and a comb of n vertices crossed at every tooth), and the merging of a
// list of n blocks that share edges (a row and a square grid of unit squares) or do not touch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BlockShapes.h"
#include "CKivBlockCubeArray.h"

namespace {

CKivBlockCube Prepared(CKivBlockCube block)
{
    block.SetMinMax();
    block.GetPlaneEquation(false);
    block.GetPlaneEquation(true);
    block.SetType();
    return block;
}

CKivBlockCube Star(int n) { return Prepared(StarBlock(n)); }

// A comb of about n vertices: a base from y = 0 to 1 with teeth of width 1 up to y = 3, a gap of 1 between
// them; the line y = 2 crosses every tooth twice.
CKivBlockCube Comb(int n)
{
    const int teeth = std::max(1, (n - 2) / 4);
    CKivBlockCube block;
    block.Append(CKivBlockCoord(0, 0, 10, 0));
    block.Append(CKivBlockCoord(2.0 * teeth, 0, 10, 0));
    for (int k = teeth - 1; k >= 0; --k) {
        block.Append(CKivBlockCoord(2.0 * k + 1.0, 1, 10, 0));
        block.Append(CKivBlockCoord(2.0 * k + 1.0, 3, 10, 0));
        block.Append(CKivBlockCoord(2.0 * k, 3, 10, 0));
        block.Append(CKivBlockCoord(2.0 * k, 1, 10, 0));
    }
    return Prepared(block);
}

void DivideBlock(benchmark::State& state, CKivBlockCube block, CKivCoord2D p1, CKivCoord2D p2)
{
    std::size_t pieces = 0;
    for (auto _ : state) {
        std::vector<CKivBlockCube> out;
        block.Divide(nullptr, p1, p2, out, CKivBlockCube::DELETE_NONE);
        pieces = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.SetComplexityN(state.range(0));
}

void BM_DivideStar(benchmark::State& state)
{
    DivideBlock(state, Star(static_cast<int>(state.range(0))), CKivCoord2D(-20, 0.3), CKivCoord2D(20, 0.31));
}

void BM_DivideComb(benchmark::State& state)
{
    DivideBlock(state, Comb(static_cast<int>(state.range(0))), CKivCoord2D(-1, 2), CKivCoord2D(0, 2));
}

CKivBlockCubeArray Row(int n, double gap)
{
    CKivBlockCubeArray list;
    for (int k = 0; k < n; ++k) {
        CKivBlockCube block;
        const double x = k * (1.0 + gap);
        for (const auto& [px, py] : {std::pair{x, 0.0}, {x + 1.0, 0.0}, {x + 1.0, 1.0}, {x, 1.0}}) {
            block.Append(CKivBlockCoord(px, py, 10, 0));
        }
        list.AddBlock(block);
    }
    return list;
}

CKivBlockCubeArray Grid(int n)
{
    const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(n)))));
    CKivBlockCubeArray list;
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            CKivBlockCube block;
            for (const auto& [px, py] : {std::pair{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}) {
                block.Append(CKivBlockCoord(px, py, 10, 0));
            }
            list.AddBlock(block);
        }
    }
    return list;
}

void Combine(benchmark::State& state, const CKivBlockCubeArray& list)
{
    int left = 0;
    for (auto _ : state) {
        CKivBlockCubeArray work = list;
        work.CombineBlock(nullptr);
        left = work.Size();
        benchmark::DoNotOptimize(left);
    }
    state.counters["blocks_left"] = left;
    state.SetComplexityN(state.range(0));
}

void BM_CombineRow(benchmark::State& state)
{
    Combine(state, Row(static_cast<int>(state.range(0)), 0.0));
}

void BM_CombineGrid(benchmark::State& state)
{
    Combine(state, Grid(static_cast<int>(state.range(0))));
}

void BM_CombineApart(benchmark::State& state)
{
    Combine(state, Row(static_cast<int>(state.range(0)), 1.0));
}

BENCHMARK(BM_DivideStar)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(BM_DivideComb)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK(BM_CombineRow)->Arg(10)->Arg(100)->Arg(1000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombineGrid)->Arg(9)->Arg(100)->Arg(1024)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombineApart)->Arg(10)->Arg(100)->Arg(1000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
