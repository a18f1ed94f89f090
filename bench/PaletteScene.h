#pragma once

// The host of the palette benchmarks: reset, with the add-on's built-in library parts and dialog resources, one
// story and the add-on's menu, ready for the main palette to open.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "ACAPI.hpp"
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

// On the story's floor of the open main palette, a grid of rectangle figures (100 to a row, 2 m apart), each 1 m
// high and as wide as the function says for its index, numbered ○1, ○2, ... in their order; a rectangle that
// cannot be placed ends the benchmark.
inline void PlaceRectangleGrid(CSumetraPalette& main, int figures, const std::function<double(int)>& width)
{
    CSumetraParam& param = main.Param();
    CArea1ObjectArray& list = param.m_floors.Search(0)->m_figures;
    for (int i = 0; i < figures; ++i) {
        auto rect = std::make_shared<CAreaRectSlant>(&param, i + 1, CItemType1Table::MARK_CIRCLE,
                                                     CItemType2Table::STYLE_NUMBER, i);
        if (rect->CreateObject(&param, 0, param.GetLayer(), CKivCoord2D(2.0 * (i % 100), 2.0 * (i / 100)), width(i),
                               1.0, 0.0) != NoError) {
            std::fprintf(stderr, "benchmark project: placing a rectangle failed\n");
            std::abort();
        }
        rect->m_sortIndex = i;
        list.push_back(rect);
    }
    param.m_area1Counter = figures;
}
