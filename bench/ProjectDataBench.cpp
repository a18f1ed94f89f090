// Cost of storing the project data as the module data "SUMETRA" and of loading it as the main palette does (the
// record read through, the figures refreshed from their objects on the plan, the calculation elements' entries
// found again, the trees, numbers and figure texts checked, the floors rebuilt), for a project of 1,000 and
// 10,000 circle figures on 20 floors held by 200 calculation elements (ten per floor) in one calculation tree. Both must grow
// linearly with the figures (10,000 / 1,000 at most 12).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchProject.h"
#include "ModulData.hpp"
#include "RatioReporter.h"

namespace {

using BenchProject::Project;

void BM_Store(benchmark::State& state)
{
    const std::unique_ptr<CSumetraParam> param = Project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(param->SaveData());
    }
    state.counters["bytes"] = static_cast<double>(ModulDataStore::Find(GS::UniString(u"SUMETRA"))->bytes.size());
}

void BM_Load(benchmark::State& state)
{
    const std::unique_ptr<CSumetraParam> param = Project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(param->LoadData2(false));
    }
    std::size_t figures = 0;
    for (const CFloorParam& floor : param->m_floors) figures += floor.m_figures.size();
    state.counters["figures"] = static_cast<double>(figures);
}

// Each size runs nine times; the ratio compares the fastest runs, which other work on a shared machine disturbs
// least (it only ever adds time).
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }
BENCHMARK(BM_Store)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return RunRatioBenchmarks(argc, argv, "figures"); }
