#pragma once

// A console reporter that prints the runs as the console does and then, per benchmark, the growth of the time
// from its smallest size argument to its largest. With repetitions the medians are compared.

#include <benchmark/benchmark.h>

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
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            const std::string name = run.run_name.str();
            const std::size_t slash = name.find('/');
            m_times[name.substr(0, slash)][std::stoi(name.substr(slash + 1))] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, times] : m_times) {
            if (times.size() >= 2) {
                const double ratio = times.rbegin()->second / times.begin()->second;
                std::printf("%s: time ratio %d / %d %s: %.2f (at most 12 for linear growth)\n", name.c_str(),
                            times.rbegin()->first, times.begin()->first, m_unit, ratio);
            }
        }
    }

private:
    const char* m_unit;
    std::map<std::string, std::map<int, double>> m_times;
};
