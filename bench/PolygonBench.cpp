// Cost of the polygon operations that grow with the vertex count: area,
// point-in-polygon and the crossings of a line with every edge. Each must
// stay linear in the number of vertices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "CKivAreaCoord2D.h"
#include "KivCommon.h"

namespace {

// A star-shaped concave polygon of n vertices, alternately on radius 10 and 6.
CKivAreaCoord2D Star(int n)
{
    CKivAreaCoord2D polygon;
    polygon.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / n;
        const double r = i % 2 == 0 ? 10.0 : 6.0;
        polygon.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    polygon.SetArea();
    polygon.SetMaxMin();
    return polygon;
}

void BM_PolygonArea(benchmark::State& state)
{
    const CKivAreaCoord2D polygon = Star(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(polygon.Area());
    state.SetComplexityN(state.range(0));
}

void BM_PointInPolygon(benchmark::State& state)
{
    const CKivAreaCoord2D polygon = Star(static_cast<int>(state.range(0)));
    const CKivCoord2D inside(1.25, 0.75);
    for (auto _ : state) benchmark::DoNotOptimize(polygon.InArea(inside, 1e-5, 1e-5));
    state.SetComplexityN(state.range(0));
}

void BM_LineCrossing(benchmark::State& state)
{
    const CKivAreaCoord2D polygon = Star(static_cast<int>(state.range(0)));
    const CKivCoord2D from(-20, 0.3), to(20, 0.31);
    for (auto _ : state) {
        std::size_t crossings = 0;
        const std::size_t n = polygon.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++)
            crossings += cross_line(polygon[j], polygon[i], from, to).size();
        benchmark::DoNotOptimize(crossings);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_PolygonArea)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);
BENCHMARK(BM_PointInPolygon)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);
BENCHMARK(BM_LineCrossing)->Arg(10)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace
