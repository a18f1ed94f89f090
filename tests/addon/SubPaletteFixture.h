#pragma once

// The project in which the sub-palettes are tested as the user reaches them: the figure tests' project (the
// add-on's library) with the stories 1階 (0, current) and 2階 (1) and the add-on's menu registered, and the main
// palette, which each test opens and which is closed at its end.

#include <vector>

#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "FigureFixture.h"

class SubPaletteFixture : public FigureFixture {
protected:
    void SetUp() override
    {
        FigureFixture::SetUp();
        HostProject::SetStories(0, {0.0, 3.0}, {u"1階", u"2階"});
        ASSERT_EQ(ACAPI_Register_Menu(SumetraIds::Menu, SumetraIds::MenuPrompt, 5, 0), NoError);
    }

    void TearDown() override
    {
        if (main.IsOn()) main.ClosePalette();
        FigureFixture::TearDown();
    }

    // The elements selected on the plan, in the host's order.
    static std::vector<API_Guid> PlanSelection()
    {
        API_SelectionInfo info = {};
        GS::Array<API_Neig> neigs;
        ACAPI_Selection_Get(&info, &neigs, false);
        std::vector<API_Guid> guids;
        for (const API_Neig& neig : neigs) guids.push_back(neig.guid);
        return guids;
    }

    CSumetraPalette main;
};
