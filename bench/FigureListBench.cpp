// Cost of the area-figure palette's list work on one floor of 250 and 2,500 rectangle figures: a whole-list
// refresh (every row's texts read from the objects), a header-click sort by area (each figure's area read once,
// then the rows ordered), and a plan selection of every figure passed to the list. Each must grow linearly with
// the figures, up to the n log n of the sort (2,500 / 250 at most 12).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "APIGuid.hpp"
#include "CAreaRectSlant.h"
#include "CSumetraFunc1.h"
#include "CSumetraFunc1Ids.h"
#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "DGTest.hpp"
#include "HostEvents.hpp"
#include "HostLibraryFiles.hpp"
#include "HostModel.hpp"
#include "PaletteScene.h"
#include "PlatformState.hpp"
#include "ProcessWindow.hpp"
#include "RatioReporter.h"

namespace {

// A host with the add-on's resources and one story whose floor holds the rectangles, the main palette open and
// the area-figure palette shown over it.
class FigureListScene {
public:
    explicit FigureListScene(int figures)
    {
        ResetHostForPalettes();
        main.OpenPalette();
        PlaceRectangleGrid(main, figures, [](int i) { return 1.0 + (i * 37 % 101) * 0.01; });
        DGTest::Click(main.GetDialId(), MainPaletteItem::AreaFigures);
        id = DGTest::FindModeless(SumetraIds::AreaFigurePalette);
        palette = static_cast<CSumetraFunc1*>(main.GetSubPalette(CSumetraPalette::Sub::AreaFigures));
    }
    ~FigureListScene()
    {
        main.ClosePalette();
        DGTest::TakeFaults();
    }

    CSumetraPalette main;
    CSumetraFunc1* palette = nullptr;
    short id = 0;
};

void BM_ListRefresh(benchmark::State& state)
{
    FigureListScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.palette->SetListItem(scene.id);
    state.counters["rows"] = DGListGetItemCount(scene.id, Func1Item::List);
}

void BM_SortByArea(benchmark::State& state)
{
    FigureListScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) DGTest::ClickListHeader(scene.id, Func1Item::List, Func1Column::Area);
}

void BM_PlanSelectionToList(benchmark::State& state)
{
    FigureListScene scene(static_cast<int>(state.range(0)));
    GS::Array<API_Neig> neigs;
    for (const CArea1ObjectPtr& figure : scene.main.Param().m_floors.Search(0)->m_figures) {
        API_Neig neig = {};
        neig.neigID = API_FirstNeigIDOfType(API_ObjectID);
        neig.guid = figure->m_object.head.guid;
        neigs.Push(neig);
    }
    ACAPI_Element_Select(neigs, true);
    for (auto _ : state) scene.palette->ElementSelectionChange(scene.id);
    state.counters["selected"] = DGListGetSelCount(scene.id, Func1Item::List);
}

// Each size runs seven times; the ratio compares the fastest runs.
BENCHMARK(BM_ListRefresh)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", FastestRepetition)->ReportAggregatesOnly(true);
BENCHMARK(BM_SortByArea)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", FastestRepetition)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlanSelectionToList)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", FastestRepetition)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return RunRatioBenchmarks(argc, argv, "figures"); }
