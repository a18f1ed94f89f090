// The stand-in's resource files: library parts (".libparts"), string lists (".strings") and dialogs
// (".dialogs"). Any text is taken whole or refused with nothing taken, and a text taken once is taken again the
// same. Input: one byte choosing the reader, then the text.
#include <string>
#include <vector>

#include "DGResources.hpp"
#include "FuzzCheck.h"
#include "FuzzHost.h"
#include "HostLibraryFiles.hpp"
#include "HostResources.hpp"

namespace {

void CheckLibParts(const std::string& text)
{
    std::vector<HostLibPartDef> parts(1);
    parts[0].name = GS::UniString(u"kept");
    const bool taken = HostLibrary::ParseLibParts(text, "fuzz.libparts", &parts);
    FUZZ_CHECK(parts[0].name == GS::UniString(u"kept"), "a part read before was changed");
    if (!taken) {
        FUZZ_CHECK(parts.size() == 1, "a refused text added parts");
        return;
    }
    std::vector<HostLibPartDef> again;
    FUZZ_CHECK(HostLibrary::ParseLibParts(text, "fuzz.libparts", &again), "a text taken once is refused");
    FUZZ_CHECK(again.size() + 1 == parts.size(), "a text gives other parts when read again");
}

void CheckStrings(const std::string& text)
{
    ResetFuzzHost();
    HostResources::SetString(1, 1, GS::UniString(u"kept"));
    HostResources::LoadText(text, "fuzz.strings");
    FUZZ_CHECK(HostResources::String(1, 1) == GS::UniString(u"kept"), "a string list read before was changed");
}

void CheckDialogs(const std::string& text)
{
    std::string error;
    const bool taken = DGResources::LoadText(text, "fuzz.dialogs", false, &error);
    FUZZ_CHECK(taken || !error.empty(), "a refused text gives no reason");
    DGResources::DropTestResources();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: CheckLibParts(text); break;
    case 1: CheckStrings(text); break;
    default: CheckDialogs(text); break;
    }
    return 0;
}
