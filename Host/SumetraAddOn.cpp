#include "SumetraAddOn.h"

AddOnEntryPoints SumetraAddOn()
{
    AddOnEntryPoints addOn;
    addOn.resourceFolders = {std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources"};
    return addOn;
}
