// Cost of following the plan's element events on one floor of 250 and 2,500 rectangle figures: one batch in
// which every figure's object was edited (each figure rewrites its object), and the host's redo and undo of a
// deletion of every figure (one batch of deletions, one batch of figures that came back). Each must grow
// linearly with the figures (2,500 / 250 about 10).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchProject.h"
#include "HostModel.hpp"
#include "PaletteScene.h"
#include "RatioReporter.h"

namespace {

// A host with the add-on's resources and one story whose floor holds the rectangles, the main palette open.
class ElementChangeScene {
public:
    explicit ElementChangeScene(int figures)
    {
        ResetHostForPalettes();
        main.OpenPalette();
        PlaceRectangleGrid(main, figures, [](int) { return 1.0; });
        // The figures' records on their objects, as the palette's creation leaves them.
        for (const CArea1ObjectPtr& figure : main.Param().m_floors.Search(0)->m_figures) {
            BenchProject::Require(figure->Save(), "writing a figure's record");
        }
    }
    ~ElementChangeScene()
    {
        main.ClosePalette();
        DGTest::TakeFaults();
    }

    // One batch: an event of the code for every object, then the end of the batch.
    void Batch(API_NotifyElementID code, const std::vector<API_Guid>& objects)
    {
        for (const API_Guid& guid : objects) {
            API_NotifyElementType event{};
            event.notifID = code;
            event.elemHead = HostElements::Record(guid)->header;
            main.ElementEventHandlerProc(&event);
        }
        API_NotifyElementType end{};
        end.notifID = APINotifyElement_EndEvents;
        main.ElementEventHandlerProc(&end);
    }

    CSumetraPalette main;
};

void BM_EditBatch(benchmark::State& state)
{
    ElementChangeScene scene(static_cast<int>(state.range(0)));
    const std::vector<API_Guid> objects = HostElements::List(API_ObjectID);
    for (auto _ : state) scene.Batch(APINotifyElement_Edit, objects);
}

void BM_DeletionRedoneAndUndone(benchmark::State& state)
{
    ElementChangeScene scene(static_cast<int>(state.range(0)));
    const std::vector<API_Guid> objects = HostElements::List(API_ObjectID);
    BenchProject::Require(ACAPI_CallUndoableCommand(GS::UniString(u"削除"),
                                                    [&] {
                                                        GS::Array<API_Guid> all;
                                                        for (const API_Guid& guid : objects) all.Push(guid);
                                                        return ACAPI_Element_Delete(all);
                                                    }),
                          "deleting the figures");
    scene.Batch(APINotifyElement_Delete, objects);
    BenchProject::Require(HostUndo::Undo(), "undoing the deletion");
    for (auto _ : state) {
        BenchProject::Require(HostUndo::Redo(), "redoing the deletion");
        BenchProject::Require(HostUndo::Undo(), "undoing the deletion");
    }
    state.counters["figures"] = static_cast<double>(scene.main.Param().m_floors.Search(0)->m_figures.size());
}

// Each size runs seven times; the ratio compares the fastest runs, which other work on a shared machine disturbs
// least.
BENCHMARK(BM_EditBatch)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", FastestRepetition)->ReportAggregatesOnly(true);
BENCHMARK(BM_DeletionRedoneAndUndone)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", FastestRepetition)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return RunRatioBenchmarks(argc, argv, "figures"); }
