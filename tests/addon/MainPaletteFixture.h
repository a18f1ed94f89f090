#pragma once

// A project for tests of the main palette (an unexpected alert fails the test): the figure tests' project (the
// add-on's library, two stories) with the stories named 1階 (0, current) and 2階 (1) and the add-on's menu
// registered. The palette under test is a main palette of its own whose buttons make recording sub-palettes
// (dialogs 31911 to 31913, each with a button 1 戻る), which write every hint, plan selection change, element
// event and project event they get into the palette's log; its dialog items 1 to 5 write their calls into the
// same log and answer as the test sets.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <map>
#include <optional>

#include "CAreaCircle.h"
#include "CSumetraPalette.h"
#include "CSumetraPaletteIds.h"
#include "FigureFixture.h"

class RecordingSubPalette : public CSumetraSubPalette {
public:
    RecordingSubPalette(short resId, CDGPaletteCore* parent, std::string name, std::vector<std::string>* log)
        : CSumetraSubPalette(resId, parent), m_name(std::move(name)), m_log(log)
    {
    }

    void OnUpdate(HINT hint) override { Note("hint " + std::to_string(static_cast<int>(hint))); }
    GSErrCode SelectionChangeHandler(const API_Neig*) override
    {
        Note("selection");
        return NoError;
    }
    GSErrCode ElementEventHandlerProc(const API_NotifyElementType* event) override
    {
        Note("element " + std::to_string(static_cast<int>(event->notifID)));
        return NoError;
    }
    void ProjectionNotification(API_NotifyEventID event) override { Note("project " + std::to_string(event)); }
    void DoMsgChange(short, short, long long) override {}
    short DoMsgClose(short, short) override { return 0; }
    short DoMsgClick(short, short item, long long) override
    {
        return item == 1 || item == DG_CLOSEBOX ? BackToMainPalette(item) : 0;
    }

    // The busy flag as this palette sees it.
    bool Busy() const { return m_busy != nullptr && *m_busy; }
    CSumetraParam* Param() const { return m_param; }

private:
    void Note(const std::string& what) { m_log->push_back(m_name + ": " + what + (Busy() ? " (busy)" : "")); }

    std::string m_name;
    std::vector<std::string>* m_log;
};

class TestMainPalette : public CSumetraPalette {
public:
    static constexpr short FirstSubResId = 31911;

    std::vector<std::string> log;
    int made[SubCount] = {};
    // The answers of items 1 to 4 by item, and of the pattern choice (none: cancelled).
    std::map<short, int> results;
    std::optional<std::pair<int, short>> patternChoice;
    // Whether the worksheets count as reserved, and the answer of their requests.
    bool floorSheets = true;
    bool tableSheets = true;
    int sheetResult = NoError;
    // Item 4 opens the settings dialog itself instead of writing its call into the log; item 3 the output dialog.
    bool realSettingsDialog = false;
    bool realOutputDialog = false;
    // The buttons make the add-on's own sub-palettes, and item 5 opens the pattern dialog itself.
    bool realSubPalettes = false;

protected:
    int RunFloorDialog(short) override { return Dialog(MainPaletteItem::Floors, "floors"); }
    int RunFloorCopy(short) override { return Dialog(MainPaletteItem::FloorCopy, "floor copy"); }
    int RunOutput(short dialId) override
    {
        return realOutputDialog ? CSumetraPalette::RunOutput(dialId) : Dialog(MainPaletteItem::Output, "output");
    }
    int RunSettingsDialog(short dialId) override
    {
        return realSettingsDialog ? CSumetraPalette::RunSettingsDialog(dialId)
                                  : Dialog(MainPaletteItem::Settings, "settings");
    }
    bool ChoosePattern(short dialId, int& pattern, short& layer) override
    {
        if (realSubPalettes) return CSumetraPalette::ChoosePattern(dialId, pattern, layer);
        log.push_back("pattern dialog at " + std::to_string(pattern) + " on layer " + std::to_string(layer));
        if (!patternChoice) return false;
        pattern = patternChoice->first;
        layer = patternChoice->second;
        return true;
    }

    std::unique_ptr<CSumetraSubPalette> MakeSubPalette(Sub which) override
    {
        if (realSubPalettes) return CSumetraPalette::MakeSubPalette(which);
        static const char* const names[SubCount] = {"求積図形", "計算ツリー", "自動分割"};
        const auto index = static_cast<std::size_t>(which);
        ++made[index];
        return std::make_unique<RecordingSubPalette>(static_cast<short>(FirstSubResId + index), this, names[index],
                                                     &log);
    }

    bool FloorSheetsReserved(short) override { return floorSheets; }
    bool TableSheetsReserved() override { return tableSheets; }
    int ReserveFloorSheets(short story) override { return Sheets("reserve floor sheets " + std::to_string(story)); }
    int ReserveTableSheets() override { return Sheets("reserve table sheets"); }
    int ReleaseFloorSheets(short story) override { return Sheets("release floor sheets " + std::to_string(story)); }
    int ReleaseTableSheets() override { return Sheets("release table sheets"); }

private:
    int Sheets(const std::string& request)
    {
        log.push_back(request);
        return sheetResult;
    }

    int Dialog(short item, const char* name)
    {
        log.push_back(std::string(name) + " dialog");
        return results[item];
    }
};

class MainPaletteFixture : public FigureFixture {
protected:
    void SetUp() override
    {
        FigureFixture::SetUp();
        HostProject::SetStories(0, {0.0, 3.0}, {u"1階", u"2階"});
        ASSERT_EQ(ACAPI_Register_Menu(SumetraIds::Menu, SumetraIds::MenuPrompt, 5, 0), NoError);
        ASSERT_TRUE(AddDialogs("dialog 31911 palette 200 100 title=\"求積図形\"\n"
                               "  item 1 button 10 70 80 22 \"戻る\"\nend\n"
                               "dialog 31912 palette 200 100 title=\"計算ツリー\"\n"
                               "  item 1 button 10 70 80 22 \"戻る\"\nend\n"
                               "dialog 31913 palette 200 100 title=\"自動分割\"\n"
                               "  item 1 button 10 70 80 22 \"戻る\"\nend\n"));
    }

    void TearDown() override
    {
        if (palette.IsOn()) palette.ClosePalette();
        FigureFixture::TearDown();
    }

    // Opens the palette as the menu command does; its dialog id (0 when it stayed closed).
    short Open()
    {
        palette.OpenPalette();
        return palette.IsOn() ? palette.GetDialId() : 0;
    }

    // Stores the project record that build makes, as a saved project holds it.
    static void StoreProject(const std::function<void(CSumetraParam&)>& build)
    {
        CSumetraParam project;
        build(project);
        ASSERT_EQ(project.SaveData(), NoError);
    }

    // A calculation tree: a folder of the name holding the folder "建物" (the top item). Its code.
    static int AddTree(CSumetraParam& project, const char16_t* name, short layer = 0, int roundSet = 0)
    {
        const CRoundTypeItem rule(CRoundTypeTable::ROUND_DOWN, 2);
        const int code = AddFolder(project, name);
        project.m_mainTree.Insert2(0, code, rule, rule);
        const int top = AddFolder(project, u"建物");
        project.m_mainTree.Insert2(code, top, rule, rule);
        CAreaTree* tree = project.m_mainTree.Search(code);
        tree->m_layer = layer;
        tree->m_roundSetCode = roundSet;
        return code;
    }

    static int AddFolder(CSumetraParam& project, const char16_t* name)
    {
        const int code = ++project.m_itemCounter;
        project.m_area4.emplace_back(&project, CAreaNameArray(name), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                     CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
        return code;
    }

    // The entries of a pop-up: text and value.
    static std::vector<std::pair<GS::UniString, long long>> PopUp(short dialId, short item)
    {
        std::vector<std::pair<GS::UniString, long long>> entries;
        for (short pos = 1; pos <= DGPopUpGetItemCount(dialId, item); ++pos) {
            entries.emplace_back(DGPopUpGetItemText(dialId, item, pos), DGPopUpGetItemUserData(dialId, item, pos));
        }
        return entries;
    }
    static GS::UniString Selected(short dialId, short item)
    {
        const short pos = DGPopUpGetSelected(dialId, item);
        return pos == 0 ? GS::UniString() : DGPopUpGetItemText(dialId, item, pos);
    }

    CSumetraParam& Param() { return palette.Param(); }

    // A circle of radius 1 m at (x, 0) on the story, placed as the area-figure palette places it, on the layer of
    // new figures; appended to the story's floor of the open palette.
    std::shared_ptr<CAreaCircle> PlaceCircle(short story, double x, int itemNo = 0)
    {
        CSumetraParam& p = Param();
        auto circle = std::make_shared<CAreaCircle>(&p, p.m_area1Counter + 1, CItemType1Table::MARK_CIRCLE,
                                                    CItemType2Table::STYLE_NUMBER, itemNo);
        const int err = ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[求積図形作成]"), [&]() -> GSErrCode {
            if (const int placed = circle->CreateObject(&p, story, p.GetLayer(), CKivCoord2D(x, 0.0), 1.0)) {
                return placed;
            }
            p.m_area1Counter = circle->m_code;
            CArea1ObjectArray& figures = p.m_floors.Search(story)->m_figures;
            figures.push_back(circle);
            figures.SetSortIndex();
            return circle->ChangeParam(&p, true);
        });
        EXPECT_EQ(err, NoError);
        return circle;
    }

    // The log of the palette since the last call.
    std::vector<std::string> TakeLog() { return std::exchange(palette.log, {}); }

    TestMainPalette palette;
};
