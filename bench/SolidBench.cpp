// Cost of carrying a block of n vertices to the host and back: the block made a morph, the morph's 3-D model
// read back as a boundary representation, and the cut of the morph at a height (slab, solid link, reading,
// clean-up). Prints each size and the growth of the time from 100 to 1000 vertices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BlockShapes.h"
#include "CGSUtil.h"
#include "CKivBlockCube.h"
#include "CKivBrep.h"
#include "HostModel.hpp"
#include "PlatformState.hpp"
#include "RatioReporter.h"

namespace {

CKivBlockCube Star(int n)
{
    CKivBlockCube block = StarBlock(n);
    block.SetMinMax();
    return block;
}

API_Elem_Head Morph(benchmark::State& state, int n)
{
    API_Elem_Head head = {};
    if (CGSUtil::KivBlockToMorph(Star(n), 1, 0, 1, 0, &head) != NoError) state.SkipWithError("no morph");
    return head;
}

void BM_BlockToMorph(benchmark::State& state)
{
    const CKivBlockCube block = Star(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        PlatformReset();
        state.ResumeTiming();
        API_Elem_Head head = {};
        if (CGSUtil::KivBlockToMorph(block, 1, 0, 1, 0, &head) != NoError) state.SkipWithError("no morph");
    }
    state.SetComplexityN(state.range(0));
}

void BM_ReadBack(benchmark::State& state)
{
    PlatformReset();
    const API_Elem_Head head = Morph(state, static_cast<int>(state.range(0)));
    std::size_t vertices = 0;
    for (auto _ : state) {
        std::vector<CKivBrep> breps;
        if (CGSUtil::ToKivBrep(head, breps) != NoError || breps.size() != 1) state.SkipWithError("not read back");
        vertices = breps.empty() ? 0 : breps[0].vertices.size();
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    state.SetComplexityN(state.range(0));
}

void BM_CutZ(benchmark::State& state)
{
    PlatformReset();
    const API_Elem_Head head = Morph(state, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<CKivBrep> breps;
        if (CGSUtil::CutZ(head.guid, 5.0, 0, breps) != NoError || breps.size() != 1) state.SkipWithError("not cut");
    }
    state.SetComplexityN(state.range(0));
}

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(BM_BlockToMorph)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadBack)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
BENCHMARK(BM_CutZ)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("vertices");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
