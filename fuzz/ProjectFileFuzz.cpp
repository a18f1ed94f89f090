// The stand-in's project file: any bytes are taken whole or refused with a reason and the project unchanged,
// and a file taken is written back to the same bytes. The host has the add-on's library parts, so that objects
// of the figures' parts are found by name. Input: one byte choosing the form, then the bytes: form 0 takes them
// as the whole file; form 1 as the payload, which gets its head and checksum, so that the payload's readers are
// reached past the checksum.
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzHost.h"
#include "HostModel.hpp"
#include "HostLibraryFiles.hpp"
#include "HostProjectFile.hpp"
#include "ModulData.hpp"
#include "PlatformState.hpp"
#include "ProjectFileForm.h"
#include "ResourceFiles.hpp"

namespace {

const std::vector<HostLibPartDef>& AddOnParts()
{
    static const std::vector<HostLibPartDef> parts = [] {
        std::string text;
        ResourceFiles::Read(std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources" / "BuiltInLibrary.libparts",
                            &text);
        std::vector<HostLibPartDef> read;
        HostLibrary::ParseLibParts(text, "BuiltInLibrary.libparts", &read);
        return read;
    }();
    return parts;
}

// A project with a zone, an object of a figure part and a module-data record; the GUID counter stands at 0, so
// that a file read in keeps its own counter.
void BaseProject()
{
    ResetFuzzHost();
    for (const HostLibPartDef& part : AddOnParts()) HostLibrary::Register(part);
    API_Element zone = {};
    zone.header.typeID = API_ZoneID;
    zone.header.layer = 1;
    HostElements::Add(zone, HostMemo::Polygon({{0, 0}, {4, 0}, {4, 3}}));
    API_Element object = {};
    object.header.typeID = API_ObjectID;
    object.header.layer = 2;
    object.object.libInd = 1;
    HostElements::SetUserData(HostElements::Add(object), 9, {'f', 'i', 'g'});
    ModulDataStore::Put(u"SUMETRA", 1047, {1, 2, 3});
    PlatformResetGuidCounter();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    BaseProject();
    const std::vector<char> input(reinterpret_cast<const char*>(data) + 1, reinterpret_cast<const char*>(data) + size);
    const std::vector<char> bytes = data[0] % 2 == 0 ? input : ProjectFileOf(input, HostProjectFile::Version);
    const std::vector<char> before = HostProjectFile::Write();
    std::string error;
    if (!HostProjectFile::Read(bytes, &error)) {
        FUZZ_CHECK(!error.empty(), "a file was refused without a reason");
        FUZZ_CHECK(HostProjectFile::Write() == before, "a refused file changed the project");
        return 0;
    }
    FUZZ_CHECK(HostProjectFile::Write() == bytes, "a file read whole is written back to other bytes");
    return 0;
}
