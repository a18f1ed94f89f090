// Division of rooms into figures at 10, 100 and 1,000 vertices: a comb (teeth along one side) and a star (spikes
// all round). The cutting alone (triangulation, strips parallel to the x axis, strips across the dominant edge
// direction) and the whole division with every figure placed as its object on the stand-in's plan. Prints each
// size's time and the growth ratios 10 → 100 and 100 → 1,000 of every benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "CSumetraParam.h"
#include "HostLibraryFiles.hpp"
#include "HostModel.hpp"
#include "PlatformState.hpp"

namespace {

// A comb of n vertices: a base 1 m deep with n / 4 teeth 2 m long and 1 m wide, 1 m apart; the vertices n
// leaves over lie on the base's far side.
CKivAreaCoord2D Comb(int n)
{
    const int teeth = std::max(1, n / 4);
    const int extra = n - 4 * teeth;
    const double width = 2.0 * teeth - 1.0;
    CKivAreaCoord2D comb;
    comb.emplace_back(0.0, 0.0);
    for (int i = 1; i <= extra; ++i) comb.emplace_back(width * i / (extra + 1), 0.0);
    comb.emplace_back(width, 0.0);
    for (int j = teeth - 1; j >= 0; --j) {
        comb.emplace_back(2.0 * j + 1.0, 3.0);
        comb.emplace_back(2.0 * j, 3.0);
        if (j > 0) {
            comb.emplace_back(2.0 * j, 1.0);
            comb.emplace_back(2.0 * j - 1.0, 1.0);
        }
    }
    // The first tooth's outer side ends at the base's start.
    return comb;
}

// A star of n vertices, spikes of 10 m and notches of 4 m about the origin.
CKivAreaCoord2D Star(int n)
{
    CKivAreaCoord2D star;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        const double r = i % 2 == 0 ? 10.0 : 4.0;
        star.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return star;
}

CKivAreaCoord2D Shape(int kind, int n) { return kind == 0 ? Comb(n) : Star(n); }
const char* ShapeName(int kind) { return kind == 0 ? "comb" : "star"; }

// The stand-in host with the add-on's figure parts and one story, and a project with its floor.
std::unique_ptr<CSumetraParam> Project()
{
    PlatformReset();
    HostLibrary::LoadBuiltInFolder(std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources");
    ACAPI_Register_BuiltInLibrary();
    HostProject::SetStories(0, {0.0});
    auto param = std::make_unique<CSumetraParam>();
    param->m_env.m_layer = 1;
    param->m_floors.emplace_back().m_story = 0;
    return param;
}

// Cutting alone: state.range(0) vertices, range(1) the shape, range(2) the cut type.
void BM_Cut(benchmark::State& state)
{
    CSumetraParam param;
    const CKivAreaCoord2D shape = Shape(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    const int cut = static_cast<int>(state.range(2));
    std::size_t pieces = 0;
    for (auto _ : state) {
        CKivAreaCoord2D polygon = shape;
        CKivAreaCoord2DArray out;
        if (cut == 1) {
            polygon.Triangulate(out);
        } else if (cut == 4) {
            param.ToRect2(polygon, false, true, out);
        } else {
            param.ToRect1(polygon, static_cast<CAutoCutType::AUTOCUTTYPE>(cut), out);
        }
        pieces = out.size();
        state.PauseTiming();
        PlatformClearDebugOutput();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

// The whole division with every figure placed and kept on the floor.
void BM_Divide(benchmark::State& state)
{
    const CKivAreaCoord2D shape = Shape(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    CAutoCutType cut;
    cut.m_type = static_cast<CAutoCutType::AUTOCUTTYPE>(state.range(2));
    std::size_t figures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CSumetraParam> param = Project();
        CKivAreaCoord2D polygon = shape;
        CArea1ObjectWorkArray work;
        CSelectList numbers;
        int start = 0;
        state.ResumeTiming();
        const int err = cut.m_type == CAutoCutType::CUT_TRIANGLES
                            ? param->ToTriangle(polygon, COperatorTable::OPERATOR_PLUS, &work, numbers, start,
                                                CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, 0)
                            : param->ToRect(polygon, cut, COperatorTable::OPERATOR_PLUS, &work, numbers, start,
                                            CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, 0);
        if (err != 0) state.SkipWithError("the division failed");
        figures = work.size();
    }
    state.counters["figures"] = static_cast<double>(figures);
}

void Sizes(benchmark::internal::Benchmark* b, std::vector<std::pair<int, int>> shapesAndCuts)
{
    for (const auto& [shape, cut] : shapesAndCuts) {
        for (const int n : {10, 100, 1000}) b->Args({n, shape, cut});
    }
    b->Unit(benchmark::kMillisecond)->ArgNames({"vertices", "shape", "cut"});
}

// Shape 0 the comb, 1 the star; cut type 1 triangles, 2 strips along x, 4 strips across the dominant direction.
BENCHMARK(BM_Cut)->Apply([](benchmark::internal::Benchmark* b) {
    Sizes(b, {{0, 1}, {0, 2}, {0, 4}, {1, 1}, {1, 2}, {1, 4}});
});
// A star cut into strips gives pieces that grow with the square of its vertices: only its triangles are made.
BENCHMARK(BM_Divide)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {{0, 1}, {0, 2}, {0, 4}, {1, 1}}); });

// The console report, then per benchmark, shape and cut the time at each size and the growth between sizes.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.run_name.str();
            // "BM_Cut/vertices:100/shape:0/cut:2"
            const auto value = [&name](const char* key) {
                const std::size_t at = name.find(key);
                return at == std::string::npos ? -1 : std::stoi(name.substr(at + std::string(key).size()));
            };
            const std::string series = name.substr(0, name.find('/')) + " " + ShapeName(value("shape:")) +
                                       " cut type " + std::to_string(value("cut:"));
            m_ms[series][value("vertices:")] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %10s %10s %10s %12s %12s\n", "", "10 (ms)", "100 (ms)", "1000 (ms)", "100 / 10",
                    "1000 / 100");
        for (const auto& [series, times] : m_ms) {
            const auto at = [&times](int n) { return times.count(n) != 0 ? times.at(n) : 0.0; };
            std::printf("%-28s %10.3f %10.3f %10.3f %12.1f %12.1f\n", series.c_str(), at(10), at(100), at(1000),
                        at(100) / at(10), at(1000) / at(100));
        }
    }

private:
    std::map<std::string, std::map<int, double>> m_ms;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
