#include "HostSession.h"

#include "DGTest.hpp"
#include "HostLibraryFiles.hpp"
#include "HostModel.hpp"
#include "HostProjectFile.hpp"
#include "HostText.h"
#include "IOFileSystem.hpp"
#include "PlatformState.hpp"

#include <system_error>

namespace fs = std::filesystem;

namespace {

IO::Location LocationOf(const fs::path& path) { return IO::Location(path.string().c_str(), CC_UTF8); }

// The run turns the stand-in's faults into errors of the scenario itself.
void IgnoreFault(const std::string&) {}

// The extension is compared with its dot, as in ".libparts". A folder that cannot be opened yields
// no entries and so gives false.
bool HasFiles(const fs::path& folder, const char* extension)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == extension) return true;
    }
    return false;
}

std::string Code(GSErrCode err) { return std::to_string(static_cast<int>(err)); }

}  // namespace

RunFolders RunFolders::Under(const fs::path& out)
{
    return RunFolders{out, out / "addon", out / "user", out / "tmp"};
}

HostSession::HostSession(RunFolders folders, AddOnEntryPoints addOn) : folders_(std::move(folders)), addOn_(std::move(addOn)) {}

HostSession::~HostSession()
{
    // Does nothing when the caller has already unloaded or Load did not complete.
    Unload();
    PlatformReset();
}

bool HostSession::Load(std::string* error)
{
    DGTest::SetFaultEcho(false);
    DGTest::SetFaultReporter(&IgnoreFault);
    PlatformReset();
    std::error_code ec;
    for (const fs::path& folder : {folders_.addOn, folders_.user, folders_.temp}) fs::create_directories(folder, ec);
    if (ec) {
        *error = "cannot make the run's folders under " + folders_.out.string() + ": " + ec.message();
        return false;
    }
    PlatformSetSpecialLocation(IO::FileSystem::TemporaryFolder, LocationOf(folders_.temp));
    PlatformSetSpecialLocation(IO::FileSystem::UserSettingsRoot, LocationOf(folders_.user));
    PlatformSetOwnLocation(LocationOf(folders_.addOn / "Sumetra.bundle"));
    for (const fs::path& folder : addOn_.resourceFolders) {
        if (!HostResources::LoadFolder(folder)) {
            *error = "the string resources of " + folder.string() + " cannot be read";
            return false;
        }
        if (!DGTest::LoadResourceFolder(folder)) {
            const std::vector<std::string> faults = DGTest::TakeFaults();
            *error = faults.empty() ? "the dialog resources of " + folder.string() + " cannot be read" : faults.front();
            return false;
        }
        // A folder without .libparts files skips this step, because having no library parts is not
        // an error.
        if (HasFiles(folder, ".libparts") && !HostLibrary::LoadBuiltInFolder(folder)) {
            *error = "the library parts of " + folder.string() + " cannot be read";
            return false;
        }
    }
    // Entry points that are not set are skipped. The environment is filled in before registration,
    // and AddOnName returns the name taken from it.
    if (addOn_.atLoad) addOn_.atLoad();
    API_EnvirParams envir{};
    if (addOn_.checkEnvironment) addOn_.checkEnvironment(&envir);
    name_ = Utf8(envir.addOnInfo.name);
    if (addOn_.registerInterface) {
        if (const GSErrCode err = addOn_.registerInterface()) {
            *error = "the add-on's RegisterInterface failed with the host error " + Code(err);
            return false;
        }
    }
    if (addOn_.initialize) {
        if (const GSErrCode err = addOn_.initialize()) {
            *error = "the add-on's Initialize failed with the host error " + Code(err);
            return false;
        }
    }
    loaded_ = true;
    return true;
}

void HostSession::Unload()
{
    if (!loaded_) return;
    loaded_ = false;
    // The project closes first because the add-on still handles the close event, which must come
    // before its data is freed.
    HostProjectFile::Close();
    if (addOn_.freeData) addOn_.freeData();
    DGTest::ClearExpectations();
}
