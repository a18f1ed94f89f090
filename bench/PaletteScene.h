#pragma once

// The host of the palette benchmarks: reset, with the add-on's built-in library parts and dialog resources, one
// story and the add-on's menu, ready for the main palette to open.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "ACAPI.hpp"
#include "BenchRectangles.h"
#include "CAreaRectSlant.h"
#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "DGTest.hpp"
#include "HostLibraryFiles.hpp"
#include "HostModel.hpp"
#include "PlatformState.hpp"
#include "ProcessWindow.hpp"

inline void ResetHostForPalettes()
{
    PlatformReset();
    ProcessWindow::RegisterRequests();
    const std::filesystem::path resources = std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources";
    HostLibrary::LoadBuiltInFolder(resources);
    ACAPI_Register_BuiltInLibrary();
    DGTest::LoadResourceFolder(resources);
    HostProject::SetStories(0, {0.0});
    ACAPI_Register_Menu(SumetraIds::Menu, SumetraIds::MenuPrompt, 5, 0);
}

// On the story's floor of the open main palette, a grid of rectangle figures (AddRectangles).
inline void PlaceRectangleGrid(CSumetraPalette& main, int figures, const std::function<double(int)>& width)
{
    AddRectangles(main.Param(), figures, width);
}
