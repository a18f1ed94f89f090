// Time per check point of the sky factor (天空率) against the number of blocks around it: 1, 10, 50 and 200
// blocks, in the calculation modes of a check point (sectors with triangles; half-planes with polygon areas;
// sectors with the fan shapes; sectors and half-planes with the expansion of the projected heights). Two
// scenes: blocks that stand apart, each in its own range of directions, and a city grid of blocks that hide one
// another. After the runs the growth from each size to the next is printed: for blocks standing apart it must
// stay linear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CKivBlockCubeArray.h"
#include "CSphereRatioBlock.h"
#include "SkyFactorScenes.h"

namespace {

const CKivCoord3D kCheckPoint(0.5, 0.3, 1.5);

using sky_scene::Apart;
using sky_scene::City;

struct Mode {
    const char* name;
    bool triangles;
    bool fan;
    int expansion;
};

void CheckPoint(benchmark::State& state, CKivBlockCubeArray (*scene)(int), Mode mode)
{
    const CKivBlockCubeArray blocks = scene(static_cast<int>(state.range(0)));
    int code = 0;
    double ratio = 0.0;
    for (auto _ : state) {
        CSphereRatioBlock block;
        block.funMode = mode.fan;
        block.expansionMode = mode.expansion;
        code = block.CalcSphereRatio(nullptr, -1, 0.0, false, blocks, kCheckPoint, &ratio, mode.triangles, nullptr);
        benchmark::DoNotOptimize(ratio);
    }
    state.counters["code"] = code;
    state.counters["ratio"] = ratio;
    state.SetComplexityN(state.range(0));
}

const Mode kModes[] = {
    {"sectors", true, false, 2},
    {"half-planes", false, false, 2},
    {"fan shapes", true, true, 2},
    {"expanded", true, false, 0},
    {"half-planes expanded", false, false, 0},
};

// Keeps the time of every run and prints, per benchmark, the growth from each size to the next.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const std::size_t slash = name.rfind('/');
            if (slash == std::string::npos || run.run_type != Run::RT_Iteration) continue;
            const int n = std::stoi(name.substr(slash + 1));
            m_times[name.substr(0, slash)][n] = run.GetAdjustedRealTime();
        }
    }

    void PrintGrowth() const
    {
        std::printf("\nGrowth of the time per check point (ms) with the number of blocks:\n");
        for (const auto& [name, times] : m_times) {
            std::printf("%-40s", name.c_str());
            double previous = 0.0;
            int previousN = 0;
            for (const auto& [n, time] : times) {
                std::printf("  %4d: %8.3f", n, time);
                if (previousN > 0)
                    std::printf(" (x%.2f for x%.0f)", time / previous, static_cast<double>(n) / previousN);
                previous = time;
                previousN = n;
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, std::map<int, double>> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    for (const Mode& mode : kModes) {
        for (const auto& [sceneName, scene] :
             {std::pair<const char*, CKivBlockCubeArray (*)(int)>{"apart", &Apart}, {"city", &City}}) {
            const std::string name = std::string("SkyFactor/") + sceneName + "/" + mode.name;
            benchmark::RegisterBenchmark(name.c_str(), CheckPoint, scene, mode)
                ->Arg(1)
                ->Arg(10)
                ->Arg(50)
                ->Arg(200)
                ->Unit(benchmark::kMillisecond)
                ->Complexity(benchmark::oN);
        }
    }
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintGrowth();
    benchmark::Shutdown();
    return 0;
}
