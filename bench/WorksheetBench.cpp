// Cost of the worksheet output for one floor of 250 and 2,500 rectangle figures: the area-drawing sheet of one
// calculation tree rewritten (the earlier copies and schedules found and deleted, every figure copied, the figure
// list and the list schedule of the element that takes every figure, a hundred rows per object), and the
// building-area table of that tree. Each must grow linearly with the figures (2,500 / 250 at most 12).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchRectangles.h"
#include "CDlgProgress.h"
#include "CSumetraParam.h"
#include "CWorksheetFloor.h"
#include "CWorksheetTotal.h"
#include "HostLibraryFiles.hpp"
#include "HostModel.hpp"
#include "PlatformState.hpp"
#include "ProcessWindow.hpp"
#include "RatioReporter.h"

namespace {

// A host with the add-on's resources and one story whose floor holds the rectangles; one calculation tree whose
// top folder holds the element that lists them all.
class WorksheetScene {
public:
    explicit WorksheetScene(int figures)
    {
        PlatformReset();
        ProcessWindow::RegisterRequests();
        HostLibrary::LoadBuiltInFolder(std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources");
        ACAPI_Register_BuiltInLibrary();
        HostProject::SetStories(0, {0.0});
        param.m_env.m_layer = 1;
        param.m_env.m_outputLayer = 1;
        CFloorParam floor;
        floor.m_story = 0;
        floor.m_name = u"1階";
        param.m_floors.push_back(floor);
        const CRoundTypeItem rule(CRoundTypeTable::ROUND_DOWN, 2);
        param.m_area4.emplace_back(&param, CAreaNameArray(u"面積計算"), 1, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                   CItemType1Table::MARK_NONE, CItemType2Table::STYLE_NUMBER, 0, -1);
        param.m_area4.emplace_back(&param, CAreaNameArray(u"建物"), 2, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                   CItemType1Table::MARK_NONE, CItemType2Table::STYLE_NUMBER, 1, -1);
        CArea2Object& element = param.m_area2.emplace_back(&param, CAreaNameArray(u"1階床"), 3,
                                                           CArea2ListTypeTable::LISTTYPE_LIST,
                                                           CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                                                           CItemType2Table::STYLE_NUMBER, 0, -1);
        param.m_mainTree.Insert2(0, 1, rule, rule);
        param.m_mainTree.Insert2(1, 2, rule, rule);
        param.m_mainTree.Insert2(2, -3, rule, rule);
        param.m_itemCounter = 3;
        param.m_currentTree = 1;
        CArea2ObjectFloor* record = element.m_floors.SearchFloor(0);
        record->m_mode = CArea2ObjectFloor::MODE_AREA1;
        for (const auto& rect : AddRectangles(param, figures, [](int i) { return 1.0 + (i * 37 % 101) * 0.01; })) {
            record->m_list.emplace_back(rect, COperatorTable::OPERATOR_PLUS);
        }
    }

    CSumetraParam param;
};

void BM_AreaDrawingSheet(benchmark::State& state)
{
    WorksheetScene scene(static_cast<int>(state.range(0)));
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), true);
    for (auto _ : state) {
        if (CWorksheetFloor(&scene.param).DoCreate(progress, &scene.param.m_floors[0]) != NoError) {
            state.SkipWithError("the area-drawing worksheet was not written");
        }
        HostDatabases::SetCurrent(HostDatabases::FloorPlan());
    }
    state.counters["objects"] = static_cast<double>(HostDatabases::Elements(HostDatabases::OfType(APIWind_WorksheetID)
                                                                                 .front()
                                                                                 .databaseUnId,
                                                                             API_ObjectID)
                                                        .size());
}

void BM_BuildingAreaTable(benchmark::State& state)
{
    WorksheetScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (CWorksheetTotal(&scene.param).DoCreate() != NoError) state.SkipWithError("the table was not written");
        HostDatabases::SetCurrent(HostDatabases::FloorPlan());
    }
}

// Each size runs seven times; the ratio compares the fastest runs, which other work on a shared machine disturbs
// least.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }
BENCHMARK(BM_AreaDrawingSheet)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildingAreaTable)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return RunRatioBenchmarks(argc, argv, "figures"); }
