// Cost of recomputing every all-floor total of a project's calculation tree: a 200-item tree (a tree node, its top
// folder, 9 subtotal folders of 21 calculation elements each) over 20 floors, with 1,000 and 10,000 figures
// spread over the elements and floors. Each total sums the item's rounded floor areas, so a folder's total
// walks its subtree on every floor; the cost must grow linearly with the figures (10,000 / 1,000 at most 12).
// Once with the rules resolved for each node's total, once with one calculation context for the whole pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CKivProgressCore.h"
#include "CSumetraParam.h"
#include "FixedAreaFigure.h"
#include "RatioReporter.h"

namespace {

constexpr int kFloors = 20;
constexpr int kFolders = 9;
constexpr int kElementsPerFolder = 21;

// A progress that shows nothing.
class SilentProgress final : public CKivProgressCore {
public:
    void IncrementPhase() override {}
    void Close() override {}
    void SetRange(int, const char*) override {}
    int StepIt() override { return 0; }
    int SetPos(int pos) override { return pos; }
    void Cancel() override {}
    bool CheckAbort() override { return false; }
    int GetPos() override { return 0; }
    int GetRange() override { return 0; }
    void SetPhase(int, const char*) override {}
    void SetText(const char*) override {}
    int OpenProgress(const char*, bool) override { return 0; }
};

std::unique_ptr<CSumetraParam> Project(int figures)
{
    auto param = std::make_unique<CSumetraParam>();
    CRoundTypeParam& set = param->m_env.m_roundSets[0];
    set.figureRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 2);
    set.listRule = CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2);
    for (short story = 0; story < kFloors; ++story) {
        param->m_floors.emplace_back().m_story = story;
    }
    param->m_floors.m_perFloor = false;
    param->m_floors[3].m_notCalc.Add(2);

    const CAreaNameArray names(u"item");
    param->m_area4.emplace_back(param.get(), names, 1, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
    param->m_area4.emplace_back(param.get(), names, 2, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
    CAreaTree top;
    top.m_code = 2;
    std::vector<CArea2Object*> elements;
    int code = 2;
    for (int f = 0; f < kFolders; ++f) {
        CAreaTree& folder = top.m_children.emplace_back();
        folder.m_code = ++code;
        folder.m_operator = f % 4 == 3 ? COperatorTable::OPERATOR_MINUS : COperatorTable::OPERATOR_PLUS;
        param->m_area4.emplace_back(param.get(), names, code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                    CItemType1Table::MARK_DIAMOND, CItemType2Table::STYLE_NUMBER, -1, -1);
        for (int e = 0; e < kElementsPerFolder; ++e) {
            CAreaTree& node = folder.m_children.emplace_back();
            node.m_code = -(++code);
            node.m_floorRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 1);
            elements.push_back(&param->m_area2.emplace_back(
                param.get(), names, code, CArea2ListTypeTable::LISTTYPE_FORMULA, CArea2Object::SHOWTOTAL_MARK,
                CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, -1, -1));
        }
    }
    CAreaTree treeNode;
    treeNode.m_code = 1;
    treeNode.m_children.push_back(std::move(top));
    param->m_mainTree.m_children.push_back(std::move(treeNode));
    param->m_currentTree = 1;
    param->m_itemCounter = code;

    for (int i = 0; i < figures; ++i) {
        const short story = static_cast<short>(i % kFloors);
        auto figure = std::make_shared<FixedAreaFigure>(param.get(), i + 1, 100000000 + (i % 97) * 1237000);
        figure->m_object.head.floorInd = story;
        param->m_floors[static_cast<std::size_t>(story)].m_figures.push_back(figure);
        CArea2ObjectFloor* record = elements[static_cast<std::size_t>(i) % elements.size()]->m_floors.SearchFloor(story);
        record->m_mode = CArea2ObjectFloor::MODE_AREA1;
        record->m_list.emplace_back(figure, i % 5 == 4 ? COperatorTable::OPERATOR_MINUS : COperatorTable::OPERATOR_PLUS);
    }
    return param;
}

// Every node of the tree below the container.
void Nodes(CAreaTree& node, std::vector<CAreaTree*>& nodes)
{
    for (CAreaTree& child : node.m_children) {
        nodes.push_back(&child);
        Nodes(child, nodes);
    }
}

void BM_AllTotals(benchmark::State& state)
{
    const std::unique_ptr<CSumetraParam> param = Project(static_cast<int>(state.range(0)));
    std::vector<CAreaTree*> nodes;
    Nodes(param->m_mainTree, nodes);
    SilentProgress progress;
    for (auto _ : state) {
        long long sum = 0;
        for (CAreaTree* node : nodes) {
            sum += node->GetAllFloorTotalArea(param.get(), progress);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["items"] = static_cast<double>(nodes.size());
}

// The same pass with the calculation context resolved once for all nodes, as a list refresh does.
void BM_AllTotalsOneContext(benchmark::State& state)
{
    const std::unique_ptr<CSumetraParam> param = Project(static_cast<int>(state.range(0)));
    std::vector<CAreaTree*> nodes;
    Nodes(param->m_mainTree, nodes);
    SilentProgress progress;
    for (auto _ : state) {
        const CCalcContext context = param->GetCalcContext();
        long long sum = 0;
        for (const CAreaTree* node : nodes) {
            sum += node->GetAllFloorTotalArea(context, progress);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["items"] = static_cast<double>(nodes.size());
}

BENCHMARK(BM_AllTotals)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllTotalsOneContext)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("figures");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
