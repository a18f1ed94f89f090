// Cost of the calculation-tree palette's tree view for trees of 200 and 2,000 calculation elements (ten subtotal
// folders under the top folder, each element with a figure on each of two floors): the tree rebuilt with the lists
// beside it (update hint 13: every item's text with its floor area and its total, the area list's row of every
// item, the detail list's row of every figure with its targets) and its texts refreshed in place (hint 16). A folder's
// text sums its subtree, so each rebuild walks every element a fixed number of times; the time must grow linearly
// with the items (2,000 / 200 at most 12).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "CSumetraFunc2.h"
#include "CSumetraPalette.h"
#include "DGTest.hpp"
#include "HostLibraryFiles.hpp"
#include "HostModel.hpp"
#include "HostResources.hpp"
#include "PlatformState.hpp"
#include "ProcessWindow.hpp"
#include "FixedAreaFigure.h"
#include "RatioReporter.h"

namespace {

constexpr int kFolders = 10;
constexpr short kFloors = 2;

// The project data of the open main palette replaced by a tree of the elements.
void FillProject(CSumetraParam& p, int elements)
{
    p.m_mainTree = CAreaTree();
    p.m_area2.clear();
    p.m_area4.clear();
    p.m_undo.clear();
    const CRoundTypeItem rule(CRoundTypeTable::ROUND_DOWN, 2);
    const auto folder = [&p, &rule](int code, int parent) {
        p.m_area4.emplace_back(&p, CAreaNameArray(u"小計"), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                               CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
        p.m_mainTree.Insert2(parent, code, rule, rule);
    };
    folder(1, 0);
    folder(2, 1);
    int code = 2;
    for (int f = 0; f < kFolders; ++f) folder(++code, 2);
    int figure = 0;
    for (int e = 0; e < elements; ++e) {
        const int element = ++code;
        CArea2Object& item = p.m_area2.emplace_back(&p, CAreaNameArray(u"室"), element,
                                                    CArea2ListTypeTable::LISTTYPE_FORMULA, CArea2Object::SHOWTOTAL_MARK,
                                                    CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, e, -1);
        p.m_mainTree.Insert2(3 + e % kFolders, -element, rule, rule);
        for (short story = 0; story < kFloors; ++story) {
            auto made = std::make_shared<FixedAreaFigure>(&p, ++figure, 1234567890LL + e);
            p.m_floors.Search(story)->m_figures.push_back(made);
            CArea2ObjectFloor* record = item.m_floors.SearchFloor(story);
            record->m_mode = CArea2ObjectFloor::MODE_AREA1;
            record->m_list.emplace_back(made, COperatorTable::OPERATOR_PLUS);
        }
    }
    p.m_itemCounter = code;
    p.m_area1Counter = figure;
    p.m_refTree = p.m_mainTree;
    p.m_currentTree = 1;
}

void Run(benchmark::State& state, HINT hint)
{
    PlatformReset();
    ProcessWindow::RegisterRequests();
    const std::filesystem::path resources = std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources";
    HostResources::LoadFolder(resources);
    DGTest::LoadResourceFolder(resources);
    HostLibrary::LoadBuiltInFolder(resources);
    ACAPI_Register_BuiltInLibrary();
    HostProject::SetStories(0, {0.0, 3.0});
    CSumetraPalette main;
    main.OpenPalette();
    FillProject(main.Param(), static_cast<int>(state.range(0)));
    DGTest::Click(main.GetDialId(), 12);
    auto* tree = dynamic_cast<CSumetraFunc2*>(main.GetSubPalette(CSumetraPalette::Sub::CalculationTree));
    if (tree == nullptr || !tree->IsOn()) {
        state.SkipWithError("the calculation-tree palette did not open");
        return;
    }
    for (auto _ : state) tree->OnUpdate(hint);
    state.counters["items"] = static_cast<double>(DGTreeViewGetItemCount(tree->GetDialId(), 34));
    main.ClosePalette();
}

void BM_TreeRebuild(benchmark::State& state) { Run(state, HINT_ELEMENTS); }
void BM_TreeTextsRefresh(benchmark::State& state) { Run(state, HINT_TREE_EDITED); }

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }
BENCHMARK(BM_TreeRebuild)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);
BENCHMARK(BM_TreeTextsRefresh)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("items");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
