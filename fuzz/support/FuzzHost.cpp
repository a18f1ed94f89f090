/*
 * Builds the simulated host that the fuzz targets run against and keeps its one-time results in
 * function-local statics. The one-time set-up goes through the same reset that a target may call
 * directly. The carrier line triggers that set-up before it adds itself, so its caller needs no
 * order of its own. Registration is a separate step that hands the cached parts over at each call.
 */
#include "FuzzHost.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "ACAPI.hpp"
#include "APIElements.hpp"
#include "FuzzCheck.h"
#include "HostAttributes.hpp"
#include "HostElements.hpp"
#include "HostLibraryFiles.hpp"
#include "PlatformState.hpp"

namespace {

// The add-on's library parts, read once.
const std::vector<HostLibPartDef>& LibraryParts()
{
    static const std::vector<HostLibPartDef> parts = [] {
        std::vector<HostLibPartDef> read;
        const std::filesystem::path file =
            std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources" / "BuiltInLibrary.libparts";
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        FUZZ_CHECK(HostLibrary::ParseLibParts(text.str(), file.string(), &read), "the library parts cannot be read");
        return read;
    }();
    return parts;
}

}  // namespace

void LoadFuzzAddOnLibrary()
{
    HostLibrary::SetBuiltInLibrary(LibraryParts());
    FUZZ_CHECK(ACAPI_Register_BuiltInLibrary() == NoError, "the library cannot be registered");
}

void ResetFuzzHost()
{
    PlatformReset();
    HostAttributes::AddLayer(u"スメトラ");
    HostAttributes::AddLayer(u"Layer A");
}

void SetUpFuzzHost()
{
    // The initializer of a local static runs once, so later calls return without a reset and
    // elements added meanwhile stay.
    static const bool done = [] {
        ResetFuzzHost();
        return true;
    }();
    (void)done;
}

API_Elem_Head& FuzzCarrier()
{
    static API_Elem_Head head = [] {
        SetUpFuzzHost();
        API_Element element = {};
        element.header.typeID = API_LineID;
        element.header.layer = 1;
        element.line.endC = {1.0, 0.0};
        element.header.guid = HostElements::Add(element);
        return element.header;
    }();
    return head;
}
