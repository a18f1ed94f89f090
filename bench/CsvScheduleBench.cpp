// Cost of writing the CSV area schedule of a project with 1,000 and 10,000 figures on 20 floors: one calculation
// tree of 200 calculation elements (ten per floor, every other one listing its entries), every figure in an
// automatic area of five figures, the totals grid with its 坪 line and the per-room list. The file is written
// beside the saved project each time; the cost must grow linearly with the figures (10,000 / 1,000 at most 12).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "APIGuid.hpp"
#include "BenchProject.h"
#include "DGTest.hpp"
#include "HostProject.hpp"
#include "PlatformState.hpp"
#include "RatioReporter.h"

namespace {

constexpr int kFiguresPerArea = 5;

// The project of the project-data benchmarks, its elements alternately listing their entries, its figures
// gathered into automatic areas of five, saved in a folder of its own.
std::unique_ptr<CSumetraParam> Project(int figures, const std::filesystem::path& folder)
{
    std::unique_ptr<CSumetraParam> param = BenchProject::Project(figures);
    int n = 0;
    for (CArea2Object& element : param->m_area2) {
        if (n++ % 2 == 1) element.m_listType = CArea2ListTypeTable::LISTTYPE_LIST;
    }
    for (CFloorParam& floor : param->m_floors) {
        for (std::size_t i = 0; i < floor.m_figures.size(); ++i) {
            if (i % kFiguresPerArea == 0) {
                API_Elem_Head source = {};
                source.typeID = API_ZoneID;
                source.guid = GSGuid2APIGuid(GS::Guid::CreateNew());
                source.floorInd = floor.m_story;
                floor.m_autoAreas.emplace_back(&source);
            }
            CAutoAreaParamCodeList& link = floor.m_figures[i]->m_autoArea;
            link.m_guid = floor.m_autoAreas.back().GetGuid();
            link.m_operator = i % kFiguresPerArea == 4 ? COperatorTable::OPERATOR_MINUS : COperatorTable::OPERATOR_PLUS;
        }
    }
    param->m_tsuboRow = true;
    std::filesystem::create_directories(folder);
    HostProject::SetSaved(IO::Location(GS::UniString((folder / "bench.pln").string().c_str(), CC_UTF8)));
    DGTest::SetAlertAnswerer([](const DGTest::AlertRecord&) -> short { return 1; });
    return param;
}

void BM_CsvSchedule(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sumetra-csv-bench-" + std::to_string(state.range(0)));
    const std::unique_ptr<CSumetraParam> param = Project(static_cast<int>(state.range(0)), folder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(param->ToCsv());
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(folder / "bench　求積表.csv"));
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_CsvSchedule)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return RunRatioBenchmarks(argc, argv, "figures");
}
