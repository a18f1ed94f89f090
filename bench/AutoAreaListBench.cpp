// Cost of the automatic-division palette's list work on one floor of automatic areas (each a zone divided into one
// rectangle): a whole-list refill (every row's name, colour and texts read from the sources) and a plan selection
// of every source passed to the list, at 1,000 and 10,000 areas, both growing linearly (at most 12); and a
// header-click sort by name at 100 and 1,000 areas, which reads each key once and then orders the rows by the
// exchange sort whose order among equal keys the user sees, so that its comparisons grow with the square of the
// rows (about 50).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "APIGuid.hpp"
#include "CSumetraFunc3.h"
#include "CSumetraFunc3Ids.h"
#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "DGTest.hpp"
#include "HostElements.hpp"
#include "HostLibraryFiles.hpp"
#include "HostModel.hpp"
#include "PlatformState.hpp"
#include "ProcessWindow.hpp"
#include "PaletteScene.h"
#include "RatioReporter.h"

namespace {

// A host with the add-on's resources and one story of square zones, each divided into its figure, the main
// palette open and the automatic-division palette shown over it.
class AutoAreaScene {
public:
    explicit AutoAreaScene(int zones)
    {
        ResetHostForPalettes();
        GS::Array<API_Neig> sources;
        for (int i = 0; i < zones; ++i) {
            API_Element zone = {};
            zone.header.typeID = API_ZoneID;
            zone.header.layer = 1;
            const double x = 2.0 * (i % 100);
            const double y = 2.0 * (i / 100);
            // Names in an order of their own, so that the sort moves rows.
            const std::u16string name = u"室" + GS::UniString(std::to_string(i * 7919 % zones).c_str()).ToU16String();
            std::copy(name.begin(), name.end(), zone.zone.roomName);
            API_Neig neig = {};
            neig.neigID = API_FirstNeigIDOfType(API_ZoneID);
            neig.guid = HostElements::Add(zone, HostMemo::Polygon({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}));
            sources.Push(neig);
        }
        main.OpenPalette();
        DGTest::Click(main.GetDialId(), MainPaletteItem::AutoDivision);
        id = DGTest::FindModeless(SumetraIds::AutoDivisionPalette);
        palette = static_cast<CSumetraFunc3*>(main.GetSubPalette(CSumetraPalette::Sub::AutoDivision));
        ACAPI_Element_Select(sources, true);
        main.Param().m_newCutType.m_type = CAutoCutType::CUT_X_STRIPS;
        int start = 0;
        ACAPI_CallUndoableCommand(GS::UniString(u"作成"), [&]() -> GSErrCode { return palette->DoCreateArea1(id, start); });
    }
    ~AutoAreaScene()
    {
        main.ClosePalette();
        DGTest::TakeFaults();
    }

    CSumetraPalette main;
    CSumetraFunc3* palette = nullptr;
    short id = 0;
};

void BM_ListRefill(benchmark::State& state)
{
    AutoAreaScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.palette->SetAreaListItem(scene.id);
    state.counters["rows"] = DGListGetItemCount(scene.id, AutoDivisionItem::List);
}

void BM_PlanSelectionToList(benchmark::State& state)
{
    AutoAreaScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DGListSelectItem(scene.id, AutoDivisionItem::List, 0);
        scene.palette->ElementSelectionChange(scene.id);
    }
    state.counters["selected"] = DGListGetSelCount(scene.id, AutoDivisionItem::List);
}

void BM_SortByName(benchmark::State& state)
{
    AutoAreaScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.palette->CheckSortAutoAreaList(scene.id, 1);
}

// Each size runs seven times; the ratio compares the fastest runs.
BENCHMARK(BM_ListRefill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", FastestRepetition)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlanSelectionToList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", FastestRepetition)->ReportAggregatesOnly(true);
BENCHMARK(BM_SortByName)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", FastestRepetition)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return RunRatioBenchmarks(argc, argv, "areas"); }
