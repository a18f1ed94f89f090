// The whole-data import file. Reader 0: the zone and figure-placement lists alone, in the archive form at the
// file's version, with the two promises of every reader. Reader 1: a whole file imported into a project on a fresh host (the int32 is the
// file's version): a refused file shows one message and changes neither the project nor the plan; a file taken
// is taken inside the one undoable command "スメトラ[インポート]", and the project it gives can be exported.
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CSumetraParam.h"
#include "CWholeDataFile.h"
#include "DGTest.hpp"
#include "FuzzCheck.h"
#include "FuzzHost.h"
#include "FuzzReaders.h"
#include "FuzzScratch.h"
#include "HostEvents.hpp"
#include "HostLibraryFiles.hpp"
#include "HostModel.hpp"
#include "MemoryArchive.h"
#include "ProcessWindow.hpp"

namespace {

constexpr int kFileVersion = 1047;

void IgnoreFault(const std::string&) {}

// The lists exist at the file's version only: the int32 is not used.
void CheckPlanReader(int, const FuzzBytes& bytes)
{
    const auto read = [](CWholeDataPlan& plan, const FuzzBytes& input) {
        MemoryArchive in(kFileVersion, input);
        try {
            plan.Serialize(in);
            return true;
        } catch (unsigned int code) {
            FUZZ_CHECK(code == CArchive::NoDataException || code == CArchive::ReadPastEndException,
                       "an archive threw a code of its own");
            return false;
        }
    };
    const auto write = [](const CWholeDataPlan& plan) {
        MemoryArchive out(kFileVersion);
        CWholeDataPlan copy(plan);
        copy.Serialize(out);
        FUZZ_CHECK(!out.WriteRefused(), "the lists cannot be written");
        return out.Bytes();
    };
    CWholeDataPlan start;
    start.m_figures.emplace_back().m_kind = 8;
    start.m_figures.back().m_values = {1.0};
    CheckStoredRecord(start, bytes, read, write);
}

void CheckImport(int version, const FuzzBytes& bytes)
{
    ResetFuzzHost();
    DGTest::SetFaultReporter(&IgnoreFault);
    ProcessWindow::RegisterRequests();
    LoadFuzzAddOnLibrary();
    HostProject::SetStories(0, {0.0, 3.0});

    FuzzBytes file(sizeof version);
    std::memcpy(file.data(), &version, sizeof version);
    file.insert(file.end(), bytes.begin(), bytes.end());
    const std::filesystem::path path = FuzzScratchFolder() / "whole.dat";
    WriteFuzzFile(path, file);

    CSumetraParam param;
    param.m_env.m_layer = param.m_env.m_outputLayer = 1;
    const std::size_t changes = HostEvents::Changes().size();
    const int result = param.Import(GS::UniString(path.string(), CC_UTF8));
    if (result == APIERR_GENERAL && HostEvents::UndoCommands().empty()) {
        FUZZ_CHECK(DGTest::Alerts().size() == 1, "a refused file was not reported once");
        FUZZ_CHECK(HostEvents::Changes().size() == changes, "a refused file changed the plan");
        FUZZ_CHECK(param.m_floors.empty() && param.m_area2.empty() && param.m_area4.empty() &&
                       param.m_mainTree.m_children.empty() && param.m_area1Counter == 0 && param.m_currentTree == 0,
                   "a refused file changed the project data");
        return;
    }
    FUZZ_CHECK(version == kFileVersion, "a file of another version was taken");
    FUZZ_CHECK(HostEvents::UndoCommands().size() == 1 &&
                   HostEvents::UndoCommands()[0].title == GS::UniString(u"スメトラ[インポート]"),
               "a file was taken outside its one undoable command");
    for (const HostChange& change : HostEvents::Changes()) {
        FUZZ_CHECK(change.insideUndoableCommand, "a file taken changed the plan outside the command");
    }
    DGTest::TakeFaults();
    FUZZ_CHECK(param.Export(GS::UniString((FuzzScratchFolder() / "again.dat").string(), CC_UTF8)) == NoError,
               "an imported project cannot be exported");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::array<FuzzReader, 2> readers = {&CheckPlanReader, &CheckImport};
    return RunFuzzReader(readers, data, size);
}
