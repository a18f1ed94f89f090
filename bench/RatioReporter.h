#pragma once

// A console reporter that prints the runs as the console does and then, per benchmark, the growth of the time
// from its smallest size argument to its largest.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // unit names what the size argument counts ("figures").
    explicit RatioReporter(const char* unit) : m_unit(unit) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string statistic = "time";
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median" && run.aggregate_name != "min") {
                    continue;
                }
                statistic = run.aggregate_name;
            }
            const std::string name = run.run_name.str();
            const std::size_t slash = name.find('/');
            m_times[name.substr(0, slash)][statistic][std::stoi(name.substr(slash + 1))] = run.GetAdjustedRealTime();
        }
    }

    // The ratio compares the fastest of the repetitions where the benchmark reports them (the least disturbed by
    // other work on the machine), else their medians, else the single runs.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, statistics] : m_times) {
            for (const char* statistic : {"min", "median", "time"}) {
                const auto found = statistics.find(statistic);
                if (found == statistics.end() || found->second.size() < 2) {
                    continue;
                }
                const auto& times = found->second;
                const double ratio = times.rbegin()->second / times.begin()->second;
                std::printf("%s: time ratio %d / %d %s (%s): %.2f (at most 12 for linear growth)\n", name.c_str(),
                            times.rbegin()->first, times.begin()->first, m_unit, statistic, ratio);
                break;
            }
        }
    }

private:
    const char* m_unit;
    // Per benchmark and statistic, the time at each size.
    std::map<std::string, std::map<std::string, std::map<int, double>>> m_times;
};

// The statistic "min" of repeated benchmarks: the fastest repetition, which other work on a shared machine disturbs
// least.
inline double FastestRepetition(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// The main of a benchmark program that reports the growth ratio.
inline int RunRatioBenchmarks(int argc, char** argv, const char* unit)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(unit);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
