// Writing a record value by value through the add-on's module-data archive, at 100 KB, 1 MB and 10 MB: the
// archive grows its memory handle at every value, so the time must grow linearly with the record's size.
// Prints each size's time and the ratios of time and size between consecutive sizes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

#include "CArchiveOld.h"
#include "PlatformState.hpp"

namespace {

void BM_WriteRecord(benchmark::State& state)
{
    PlatformReset();
    const auto bytes = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        CArchiveOld archive("BENCH");
        if (archive.Save(1) != 0) state.SkipWithError("no memory for the record");
        for (std::size_t written = 0; written < bytes; written += sizeof(double)) {
            archive << static_cast<double>(written);
        }
        if (archive.Store() != 0) state.SkipWithError("the record was not stored");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_WriteRecord)
    ->Arg(100 * 1000)
    ->Arg(1000 * 1000)
    ->Arg(10 * 1000 * 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The console report, and the seconds per run of each size kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                seconds[run.complexity_n] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    std::map<std::int64_t, double> seconds;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%12s %14s %12s %12s\n", "bytes", "ms per record", "size ratio", "time ratio");
    std::int64_t previousSize = 0;
    double previousTime = 0.0;
    for (const auto& [size, time] : reporter.seconds) {
        if (previousSize == 0) {
            std::printf("%12lld %14.3f %12s %12s\n", static_cast<long long>(size), time * 1e3, "", "");
        } else {
            std::printf("%12lld %14.3f %12.1f %12.1f\n", static_cast<long long>(size), time * 1e3,
                        static_cast<double>(size) / static_cast<double>(previousSize), time / previousTime);
        }
        previousSize = size;
        previousTime = time;
    }
    benchmark::Shutdown();
    return 0;
}
