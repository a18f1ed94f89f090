// The project of the project-data benchmarks: a reset host with the add-on's library parts and 20 stories, and
// the project data of 1,000 or 10,000 circle figures on 20 floors held by 200 calculation elements (ten per
// floor) in one calculation tree, stored once as the module data "SUMETRA".
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "CAreaCircle.h"
#include "CSumetraParam.h"
#include "HostLibraryFiles.hpp"
#include "HostModel.hpp"
#include "PlatformState.hpp"
#include "ProcessWindow.hpp"

namespace BenchProject {

constexpr int kFloors = 20;

// Stops the benchmark when a step of building its project fails: a project half built measures nothing.
inline void Require(int err, const char* step)
{
    if (err != NoError) {
        std::fprintf(stderr, "benchmark project: %s failed (%d)\n", step, err);
        std::abort();
    }
}
constexpr int kElements = 200;

// A reset host with the add-on's library parts, 20 stories and the project's figures on the plan; the project
// data holds them on their floors, in the elements' entries and in the tree.
inline std::unique_ptr<CSumetraParam> Project(int figures)
{
    PlatformReset();
    ProcessWindow::RegisterRequests();
    HostLibrary::LoadBuiltInFolder(std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources");
    ACAPI_Register_BuiltInLibrary();
    std::vector<double> levels;
    for (int story = 0; story < kFloors; ++story) levels.push_back(3.0 * story);
    HostProject::SetStories(0, levels);

    auto param = std::make_unique<CSumetraParam>();
    param->m_env.m_layer = 1;
    param->m_env.m_outputLayer = 1;
    param->m_areaListColumns.Initialize();
    for (short story = 0; story < kFloors; ++story) param->m_floors.emplace_back().m_story = story;

    const CRoundTypeItem rule(CRoundTypeTable::ROUND_DOWN, 2);
    param->m_area4.emplace_back(param.get(), CAreaNameArray(u"建物"), 1, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
    param->m_area4.emplace_back(param.get(), CAreaNameArray(u"全体"), 2, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
    param->m_mainTree.Insert2(0, 1, rule, rule);
    param->m_mainTree.Insert2(1, 2, rule, rule);
    std::vector<CArea2Object*> elements;
    for (int e = 0; e < kElements; ++e) {
        const int code = 3 + e;
        elements.push_back(&param->m_area2.emplace_back(
            param.get(), CAreaNameArray(u"室"), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
            CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, e, -1));
        param->m_mainTree.Insert2(2, -code, rule, rule);
    }
    param->m_itemCounter = 2 + kElements;
    param->m_refTree = param->m_mainTree;
    param->m_currentTree = 1;

    // The figures are drawn floor by floor, as a user draws them; each floor's go to ten elements in turn.
    const int perFloor = figures / kFloors;
    for (int i = 0; i < figures; ++i) {
        const short story = static_cast<short>(i / perFloor);
        auto circle = std::make_shared<CAreaCircle>(param.get(), i + 1, CItemType1Table::MARK_CIRCLE,
                                                    CItemType2Table::STYLE_NUMBER, i % perFloor);
        Require(circle->CreateObject(param.get(), story, 1, CKivCoord2D(i % 100, i / 100), 0.5 + (i % 7) * 0.25),
                "placing a circle");
        param->m_floors[static_cast<std::size_t>(story)].m_figures.push_back(circle);
        const std::size_t element = static_cast<std::size_t>(story) * 10 + static_cast<std::size_t>(i % 10);
        CArea2ObjectFloor* record = elements[element]->m_floors.SearchFloor(story);
        record->m_mode = CArea2ObjectFloor::MODE_AREA1;
        record->m_list.emplace_back(circle, i % 5 == 4 ? COperatorTable::OPERATOR_MINUS : COperatorTable::OPERATOR_PLUS);
    }
    param->m_area1Counter = figures;
    // The first load writes the objects' texts once; the loads measured find them right.
    Require(param->SaveData(), "storing the project");
    // The load gives 1 when it rebuilt the floors.
    Require(param->LoadData2(false) == 1 ? NoError : APIERR_GENERAL, "loading the project");
    return param;
}

}  // namespace BenchProject
