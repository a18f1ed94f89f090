// Cost of triangulating a plan polygon as its vertex count grows: a regular polygon (the convex method) and a
// comb (cuts from reflex vertices). Every cut scans the piece it cuts, so the cost grows with the square of the
// vertex count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "CKivAreaCoord2D.h"

namespace {

CKivAreaCoord2D RegularPolygon(int n)
{
    CKivAreaCoord2D polygon;
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / n;
        polygon.emplace_back(100.0 * std::cos(angle), 100.0 * std::sin(angle));
    }
    polygon.SetArea();
    return polygon;
}

// A comb of about n vertices: square teeth of 1 m standing on a base 1 m high. The top runs leftwards from the
// right end, two corners at the top of each tooth and two at the bottom of each gap.
CKivAreaCoord2D CombPolygon(int n)
{
    const int teeth = n / 4 + 1;
    CKivAreaCoord2D polygon;
    polygon.emplace_back(0.0, 0.0);
    polygon.emplace_back(2.0 * teeth - 1.0, 0.0);
    for (int i = 0; i < 4 * teeth - 2; ++i)
        polygon.emplace_back(2.0 * teeth - 1.0 - (i + 1) / 2, i % 4 < 2 ? 2.0 : 1.0);
    polygon.SetArea();
    return polygon;
}

void Triangulate(benchmark::State& state, const CKivAreaCoord2D& polygon)
{
    for (auto _ : state) {
        CKivAreaCoord2DArray out;
        out.reserve(polygon.size());
        if (!polygon.Triangulate(out)) state.SkipWithError("not triangulated");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(polygon.size()));
}

void BM_TriangulateRegular(benchmark::State& state)
{
    Triangulate(state, RegularPolygon(static_cast<int>(state.range(0))));
}

void BM_TriangulateComb(benchmark::State& state)
{
    Triangulate(state, CombPolygon(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_TriangulateRegular)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_TriangulateComb)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace
