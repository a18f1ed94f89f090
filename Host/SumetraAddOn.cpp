#include "SumetraAddOn.h"

#include "CDGDlgCore.h"
#include "CDGPaletteCore.h"
#include "SumetraEntry.h"

AddOnEntryPoints SumetraAddOn()
{
    AddOnEntryPoints addOn;
    addOn.resourceFolders = {std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources"};
    // The dialog framework's shared state as the bundle has it after loading: no font list read, no palette
    // hidden. The main palette itself is closed at the end of every run (the project's close event).
    addOn.atLoad = [] {
        CDGDlgCore::FontName.clear();
        CDGPaletteCore::hiddenByUser = false;
        CDGPaletteCore::hiddenByAC = false;
    };
    addOn.checkEnvironment = [](API_EnvirParams* envir) { return static_cast<int>(CheckEnvironment(envir)); };
    addOn.registerInterface = [] { return RegisterInterface(); };
    addOn.initialize = [] { return Initialize(); };
    addOn.freeData = [] { return FreeData(); };
    return addOn;
}
