// The main job's cost as sumetra-host plays it, for a saved project of 1,000 and 10,000 area figures on 20
// stories: the project file opened, the main palette opened from the menu (the project data loaded and the
// figures refreshed from their objects on the plan), the palette shown as `show メイン` prints it, the
// area-figure palette opened from it and shown (the current story's figure list with formulas and areas) and
// closed with 戻る, the calculation-tree palette opened and shown (its tree with every item's area and total),
// and the project saved. The project is built and saved before the time runs, and the palettes are closed again
// between the runs outside it.
// The time must grow linearly with the figures (10,000 / 1,000 at most 12).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchProject.h"
#include "ControlNames.h"
#include "DGTest.hpp"
#include "DialogView.h"
#include "HostCommand.h"
#include "HostProjectFile.hpp"
#include "HostSession.h"
#include "RatioReporter.h"
#include "SumetraAddOn.h"

namespace {

namespace fs = std::filesystem;

// A folder of the run's own, removed at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "sumetra-host-bench-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        path_ = mkdtemp(buffer.data()) != nullptr ? fs::path(buffer.data()) : fs::temp_directory_path();
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The menu item that opens and closes the main palette.
void ChooseMenu() { HostMenus::Choose(32500, 1); }

void BM_OpenShowSave(benchmark::State& state)
{
    const BenchFolder folder;
    const fs::path saved = folder.Path() / "project.pln";
    {
        const std::unique_ptr<CSumetraParam> param = BenchProject::Project(static_cast<int>(state.range(0)));
        const std::vector<char> bytes = HostProjectFile::Write();
        std::ofstream(saved, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ControlNames names;
    std::string error;
    HostSession session(RunFolders::Under(folder.Path() / "out"), SumetraAddOn());
    if (!names.LoadFolder(DefaultNamesFolder(), &error) || !session.Load(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t lines = 0;
    for (auto _ : state) {
        if (!HostProjectFile::Open(saved, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        ChooseMenu();
        const short palette = DGTest::FindModeless(32400);
        const DialogView view(palette, names.ByResource(32400), "メイン", names);
        std::vector<std::string> shown;
        view.Show(&shown);
        DGTest::Click(palette, 11);
        const short figures = DGTest::FindModeless(32408);
        const DialogView figureView(figures, names.ByResource(32408), "求積図形", names);
        figureView.Show(&shown);
        DGTest::Click(figures, 1);
        DGTest::Click(palette, 12);
        const short tree = DGTest::FindModeless(32409);
        const DialogView treeView(tree, names.ByResource(32409), "計算ツリー", names);
        treeView.Show(&shown);
        lines = shown.size();
        HostProjectFile::Save(folder.Path() / "out" / "saved.pln", &error);
        state.PauseTiming();
        ChooseMenu();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["bytes"] = static_cast<double>(fs::file_size(saved));
}

BENCHMARK(BM_OpenShowSave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ComputeStatistics("min", FastestRepetition)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return RunRatioBenchmarks(argc, argv, "figures"); }
