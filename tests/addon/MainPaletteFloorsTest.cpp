// Items 1 and 2 of the main palette as a user presses them: the floor settings and the reference-floor copy with
// their dialogs.
#include <filesystem>

#include "CDlgFloorCopy.h"
#include "CDlgSettingFloor.h"
#include "MainPaletteFixture.h"

namespace {

using GS::UniString;

// The recording palette with the real dialogs of items 1 and 2.
class FloorsPalette : public TestMainPalette {
protected:
    // TestMainPalette answers these two calls from its results map. Calling CSumetraPalette
    // instead makes a click open the real modal dialog, so a test must register its script with
    // ExpectModal before clicking.
    int RunFloorDialog(short dialId) override { return CSumetraPalette::RunFloorDialog(dialId); }
    int RunFloorCopy(short dialId) override { return CSumetraPalette::RunFloorCopy(dialId); }
};

// Works on a second palette beside the inherited one, which stays closed. The inherited helpers
// Open, Param, PlaceCircle and TakeLog refer to that other palette and do not serve here.
class MainPaletteFloorsTest : public MainPaletteFixture {
protected:
    void TearDown() override
    {
        // The inherited TearDown closes only its own palette, so this one has to be closed first,
        // while the project still exists.
        if (floorsPalette.IsOn()) floorsPalette.ClosePalette();
        MainPaletteFixture::TearDown();
    }

    // Opens the palette, fills the floor of story 0 and returns the dialog id. Each circle is
    // placed in an undoable command of its own, so the command list has already grown when a test
    // starts.
    short OpenFloors()
    {
        floorsPalette.OpenPalette();
        CSumetraParam& p = floorsPalette.Param();
        // Three circles on 1階 as the area-figure palette places them.
        for (int i = 1; i <= 3; ++i) {
            // The code is the counter plus one, but the counter moves on only after the object was
            // created, so a failed creation uses up no code. The three circles get 1, 2 and 3.
            auto circle = std::make_shared<CAreaCircle>(&p, p.m_area1Counter + 1, CItemType1Table::MARK_CIRCLE,
                                                        CItemType2Table::STYLE_NUMBER, i - 1);
            EXPECT_EQ(ACAPI_CallUndoableCommand(UniString(u"スメトラ[求積図形作成]"), [&]() -> GSErrCode {
                          // Centres at x = 3, 6 and 9 with radius 1 leave a gap of 1 between
                          // neighbours.
                          const CKivCoord2D centre(3.0 * i, 0.0);
                          if (const int err = circle->CreateObject(&p, 0, p.GetLayer(), centre, 1.0)) return err;
                          p.m_area1Counter = circle->m_code;
                          p.m_floors.Search(0)->m_figures.push_back(circle);
                          return circle->ChangeParam(&p, true);
                      }),
                      NoError);
        }
        return floorsPalette.GetDialId();
    }

    // The figure codes of a story's floor in stored order, so a comparison also notices a changed
    // order or a duplicate.
    std::vector<int> Codes(short story)
    {
        std::vector<int> codes;
        for (const CArea1ObjectPtr& figure : floorsPalette.Param().m_floors.Search(story)->m_figures) {
            codes.push_back(figure->m_code);
        }
        return codes;
    }

    FloorsPalette floorsPalette;
};

TEST_F(MainPaletteFloorsTest, TheFloorCopyDialogCopiesTheCurrentFloorInOneUndoableCommand)
{
    const short id = OpenFloors();
    ASSERT_NE(id, 0);
    // Counted after the circles were placed, so that only the command of the copy is measured.
    const std::size_t commands = HostEvents::UndoCommands().size();
    DGTest::ExpectModal(CDlgFloorCopy::ResId, [](short dialId) {
        EXPECT_EQ(DGListGetTabItemText(dialId, CDlgFloorCopy::ItemList, 1, 2), UniString(u"2階"));
        DGTest::SelectListRows(dialId, CDlgFloorCopy::ItemList, {1});
        DGTest::SetValue(dialId, CDlgFloorCopy::ItemCheck, 1);
        DGTest::Click(dialId, DG_OK);
    });
    DGTest::Click(id, MainPaletteItem::FloorCopy);
    EXPECT_EQ(Codes(0), (std::vector<int>{1, 2, 3}));
    // The copies take new codes that continue the counter after 3, while the originals keep
    // theirs.
    EXPECT_EQ(Codes(1), (std::vector<int>{4, 5, 6}));
    // Three figures, yet one command more: a single undo takes back the whole copy.
    ASSERT_EQ(HostEvents::UndoCommands().size(), commands + 1);
    EXPECT_EQ(HostEvents::UndoCommands().back().title, UniString(u"スメトラ[基準階]"));
    EXPECT_EQ(HostEvents::UndoCommands().back().result, NoError);

    // Cancelled: nothing more is copied, and nothing is reported.
    DGTest::ExpectModal(CDlgFloorCopy::ResId, [](short dialId) { DGTest::Click(dialId, DG_CANCEL); });
    DGTest::Click(id, MainPaletteItem::FloorCopy);
    EXPECT_EQ(Codes(1), (std::vector<int>{4, 5, 6}));
}

TEST_F(MainPaletteFloorsTest, TheFloorSettingsDialogTakesItsFloorsBackOnOkOnly)
{
    const short id = OpenFloors();
    ASSERT_NE(id, 0);
    DGTest::ExpectModal(CDlgSettingFloor::ResId, [](short dialId) {
        DGTest::SelectListRows(dialId, CDlgSettingFloor::ItemList, {1});
        DGTest::SetValue(dialId, CDlgSettingFloor::ItemCheck, 0);
        DGTest::Click(dialId, DG_CANCEL);
    });
    DGTest::Click(id, MainPaletteItem::Floors);
    // The unchecked box changed only what the dialog held; Cancel leaves the palette's floors as
    // they were.
    EXPECT_TRUE(floorsPalette.Param().m_floors[1].m_calc);

    DGTest::ExpectModal(CDlgSettingFloor::ResId, [](short dialId) {
        DGTest::SelectListRows(dialId, CDlgSettingFloor::ItemList, {1});
        DGTest::SetValue(dialId, CDlgSettingFloor::ItemCheck, 0);
        DGTest::SetValue(dialId, CDlgSettingFloor::ItemPerFloor, 0);
        DGTest::Click(dialId, DG_OK);
    });
    DGTest::Click(id, MainPaletteItem::Floors);
    // The same edit as before, now confirmed. List row 1 answers to index 1 of the floors, not to
    // index 0.
    EXPECT_FALSE(floorsPalette.Param().m_floors[1].m_calc);
    EXPECT_FALSE(floorsPalette.Param().m_floors.m_perFloor);
    // The floors still hold their figures.
    EXPECT_EQ(Codes(0), (std::vector<int>{1, 2, 3}));
}

} // namespace

namespace {

TEST_F(MainPaletteFloorsTest, ThePalettesExportAndImportUseTheWholeDataFile)
{
    // The file's path is relative on this system: it lies in the working folder.
    const std::filesystem::path before = std::filesystem::current_path();
    // Moves to the temporary folder so that the exported file lands there and is not left in the
    // folder the tests run from.
    std::filesystem::current_path(TempFolder());
    // Restores the working folder on every way out of the test, including the early return of the
    // fatal check below; later tests would otherwise run in the temporary folder.
    struct Back {
        std::filesystem::path folder;
        ~Back() { std::filesystem::current_path(folder); }
    } back{before};

    OpenFloors();
    // An open sub-palette is needed to receive the import's hint. Opening it may write entries of
    // its own, so the log is emptied afterwards.
    floorsPalette.ShowSubPalette(CSumetraPalette::Sub::AreaFigures);
    floorsPalette.log.clear();
    EXPECT_EQ(floorsPalette.Export(), NoError);
    // Backslashes and the colon are ordinary characters of a file name here, so the whole string
    // names one file in the folder.
    ASSERT_TRUE(std::filesystem::exists(TempFolder() / "c:\\temp\\Sumetra.dat"));
    EXPECT_EQ(floorsPalette.Import(), NoError);
    // One entry in all: the export sends no hint and the import sends one. The missing "(busy)"
    // shows that the busy flag was clear when it arrived.
    EXPECT_EQ(floorsPalette.log, std::vector<std::string>{"求積図形: hint 10"});
    // The import replaces the figures with those of the file; if it added to them, codes would
    // appear twice.
    EXPECT_EQ(Codes(0), (std::vector<int>{1, 2, 3}));
}

} // namespace
