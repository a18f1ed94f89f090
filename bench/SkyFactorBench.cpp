// Time per check point of the sky factor (天空率) against the number of blocks around it, in the calculation
// modes of a check point (sectors with triangles; half-planes with polygon areas; sectors with the fan shapes;
// sectors and half-planes with the expansion of the projected heights). Three scenes: blocks that stand apart,
// each in its own range of directions (1 to 200 blocks); a city grid of blocks that hide one another; and a
// street lined with blocks on both sides, whose far blocks crowd into a few degrees of azimuth (10 to 1,000
// blocks each). Every size runs several times and the fastest run counts. After the runs the growth from each
// size to the next is printed, and for the city and the street the growth from 10 to 200 blocks (at most 40x)
// and from 200 to 1,000 blocks (at most 8x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CKivBlockCubeArray.h"
#include "CSphereRatioBlock.h"
#include "SkyFactorScenes.h"

namespace {

const CKivCoord3D kCheckPoint(0.5, 0.3, 1.5);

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
}

const Mode kModes[] = {
    {"sectors", true, false, 2},
    {"half-planes", false, false, 2},
    {"fan shapes", true, true, 2},
    {"expanded", true, false, 0},
    {"half-planes expanded", false, false, 0},
};

struct Scene {
    const char* name;
    CKivBlockCubeArray (*make)(int);
    std::vector<int> sizes;
};

// The fastest of the repetitions: other work on a shared machine only ever adds time.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

// Keeps the fastest run of every benchmark and size and prints, per benchmark, the growth from each size to the
// next, and the growth over the spans that must stay near-linear.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "min")
                continue;
            if (run.run_name.args.empty())
                continue;
            const std::string base = run.run_name.function_name;
            const int n = std::stoi(run.run_name.args);
            const double time = run.GetAdjustedRealTime();
            m_times[base][n] = time;
        }
    }

    void PrintGrowth() const
    {
        std::printf("\nGrowth of the fastest time per check point (ms) with the number of blocks:\n");
        for (const auto& [name, times] : m_times) {
            std::printf("%-44s", name.c_str());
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
        std::printf("\nNear-linear growth (city grids and streets):\n");
        for (const auto& [name, times] : m_times) {
            if (name.find("/apart/") != std::string::npos)
                continue;
            PrintSpan(name, times, 10, 200, 40.0);
            PrintSpan(name, times, 200, 1000, 8.0);
        }
    }

private:
    static void PrintSpan(const std::string& name, const std::map<int, double>& times, int from, int to, double bound)
    {
        const auto a = times.find(from);
        const auto b = times.find(to);
        if (a == times.end() || b == times.end())
            return;
        const double ratio = b->second / a->second;
        std::printf("%-44s %4d -> %4d blocks: x%7.2f (at most x%.0f) %s\n", name.c_str(), from, to, ratio, bound,
                    ratio <= bound ? "ok" : "TOO SLOW");
    }

    std::map<std::string, std::map<int, double>> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    const Scene scenes[] = {
        {"apart", &sky_scene::Apart, {1, 10, 50, 200}},
        {"city", &sky_scene::City, {1, 10, 50, 200, 1000}},
        {"street", &sky_scene::Street, {10, 50, 200, 1000}},
    };
    for (const Mode& mode : kModes) {
        for (const Scene& scene : scenes) {
            const std::string name = std::string("SkyFactor/") + scene.name + "/" + mode.name;
            auto* bench = benchmark::RegisterBenchmark(name.c_str(), CheckPoint, scene.make, mode);
            for (int n : scene.sizes)
                bench->Arg(n);
            bench->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ComputeStatistics("min", Fastest)
                ->ReportAggregatesOnly(true);
        }
    }
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintGrowth();
    benchmark::Shutdown();
    return 0;
}
