// The scene of the palette benchmarks: a reset host with the add-on's resources and one story, the add-on's
// menu registered, the main palette open, and on the story's floor a grid of rectangle figures (100 to a row,
// 2 m apart), each 1 m high and as wide as the given function says, numbered ○1, ○2, ... in their order.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "CAreaRectSlant.h"
#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "DGTest.hpp"
#include "HostLibraryFiles.hpp"
#include "HostModel.hpp"
#include "PlatformState.hpp"
#include "ProcessWindow.hpp"

namespace PaletteScene {

inline void OpenWithRectangles(CSumetraPalette& main, int figures, const std::function<double(int)>& width)
{
    PlatformReset();
    ProcessWindow::RegisterRequests();
    const std::filesystem::path resources = std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources";
    HostLibrary::LoadBuiltInFolder(resources);
    ACAPI_Register_BuiltInLibrary();
    DGTest::LoadResourceFolder(resources);
    HostProject::SetStories(0, {0.0});
    ACAPI_Register_Menu(SumetraIds::Menu, SumetraIds::MenuPrompt, 5, 0);
    main.OpenPalette();
    CSumetraParam& param = main.Param();
    CArea1ObjectArray& list = param.m_floors.Search(0)->m_figures;
    for (int i = 0; i < figures; ++i) {
        auto rect = std::make_shared<CAreaRectSlant>(&param, i + 1, CItemType1Table::MARK_CIRCLE,
                                                     CItemType2Table::STYLE_NUMBER, i);
        rect->CreateObject(&param, 0, param.GetLayer(), CKivCoord2D(2.0 * (i % 100), 2.0 * (i / 100)), width(i), 1.0,
                           0.0);
        rect->m_sortIndex = i;
        list.push_back(rect);
    }
    param.m_area1Counter = figures;
}

}  // namespace PaletteScene
