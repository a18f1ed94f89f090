// The main palette's settings command with the settings dialog itself: the dialog opens over the settings in
// use, and what it accepts goes through the comparison, the question and the re-application to the figures.
#include "CDlgEnvironment.h"
#include "CDlgEnvironmentTab2.h"
#include "CDlgEnvironmentTab5.h"
#include "FileBytes.h"
#include "MainPaletteFixture.h"

namespace {

using GS::UniString;

// Drives the main palette's settings command through the settings dialog and checks what reaches
// the parameter data, the placed figures, the undo list and the stored project. A test opens the
// palette with OpenWithDialog, queues the answer to the question if one is due, and hands Settings
// a script that acts inside the modal dialog. The baselines stores and undo are shared state:
// checks count only what came after them, so a test that places or edits figures itself has to
// take undo again before it runs the command.
const char16_t* const kApplyQuestion = u"更新を適用します。よろしいですか？";

class CSumetraPaletteSettingsTest : public MainPaletteFixture {
protected:
    short OpenWithDialog()
    {
        palette.realSettingsDialog = true;
        const short id = Open();
        // Both baselines are taken after Open, so whatever opening itself stores or records is not
        // counted by the tests.
        stores = ModulDataStore::StoreCount();
        undo = HostEvents::UndoCommands().size();
        return id;
    }

    // Runs item 4 with the script playing the user's part in the settings dialog.
    static void Settings(short id, const std::function<void(short dialId)>& script)
    {
        // The script is queued before the click because the modal dialog runs and ends inside that
        // click; when Settings returns, the command is over.
        DGTest::ExpectModal(CDlgEnvironment::ResId, script);
        DGTest::Click(id, MainPaletteItem::Settings);
    }

    static short ShowPage(short dialId, short tab)
    {
        // The tab is switched first, as a user would do it. The page has a dialog id of its own,
        // and its items are reached through that id, not through the outer dialog's.
        DGTest::SetValue(dialId, CDlgEnvironment::ItemTabs, tab);
        return DGTabControlGetTabPageId(dialId, CDlgEnvironment::ItemTabs, tab);
    }

    std::vector<UniString> UndoTitles() const
    {
        // Skips the commands up to the baseline, so an empty result means that nothing undoable
        // has happened since.
        std::vector<UniString> titles;
        const auto& all = HostEvents::UndoCommands();
        for (std::size_t i = undo; i < all.size(); ++i) titles.push_back(all[i].title);
        return titles;
    }

    int stores = 0;
    std::size_t undo = 0;
};

TEST_F(CSumetraPaletteSettingsTest, TheDialogShowsTheSettingsInUseAndCancelTakesNothing)
{
    const short id = OpenWithDialog();
    // The settings as the palette loaded them from a file.
    Param().m_env.m_tsubo = 0.5;
    // The loaded copy is made equal to the settings in use, so that any difference in this test
    // can come only from the dialog.
    Param().m_envLoaded = Param().m_env;
    Param().m_envPath = u"/設定/スメトラ.dat";
    Settings(id, [](short dialId) {
        EXPECT_EQ(DGGetItemText(dialId, CDlgEnvironment::ItemPath), UniString(u"/設定/スメトラ.dat"));
        const short general = ShowPage(dialId, 2);
        EXPECT_EQ(DGGetItemValDouble(general, CDlgEnvironmentTab2::ItemTsubo), 0.5);
        // A real edit is made before Cancel; without it, the 0.5 checked afterwards would not show
        // that Cancel discards anything.
        DGTest::SetReal(general, CDlgEnvironmentTab2::ItemTsubo, 0.3);
        DGTest::Click(dialId, DG_CANCEL);
    });
    EXPECT_EQ(Param().m_env.m_tsubo, 0.5);
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    // OK without a change asks nothing and writes nothing.
    Settings(id, [](short dialId) { DGTest::Click(dialId, DG_OK); });
    EXPECT_TRUE(DGTest::Alerts().empty());
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
}

TEST_F(CSumetraPaletteSettingsTest, AcceptedNumberTextsRederiveTheFiguresTextsWhenTheUserAgrees)
{
    const short id = OpenWithDialog();
    const auto circle = PlaceCircle(0, 0.0);
    // Taken again so that placing the circle does not show up among the titles compared at the
    // end.
    undo = HostEvents::UndoCommands().size();
    ASSERT_EQ(Text(circle->m_object.head.guid, "radius_S"), UniString(u"1000"));
    // One script serves both answers. The second run has something to change only because the
    // first, declined, left the comma switch off.
    const auto withCommas = [](short dialId) {
        DGTest::SetValue(ShowPage(dialId, 2), CDlgEnvironmentTab2::ItemLengthComma, 1);
        DGTest::Click(dialId, DG_OK);
    };
    // "いいえ": nothing is taken.
    DGTest::ExpectAlert(kApplyQuestion, 2);
    Settings(id, withCommas);
    EXPECT_FALSE(Param().m_env.m_lengthComma);
    EXPECT_EQ(Text(circle->m_object.head.guid, "radius_S"), UniString(u"1000"));
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);

    // "はい": taken, the figures' texts derived again inside one undoable command, the data written.
    DGTest::ExpectAlert(kApplyQuestion, 1);
    Settings(id, withCommas);
    EXPECT_TRUE(Param().m_env.m_lengthComma);
    EXPECT_EQ(Text(circle->m_object.head.guid, "radius_S"), UniString(u"1,000"));
    EXPECT_EQ(UndoTitles(), std::vector<UniString>{u"スメトラ[環境設定]"});
    EXPECT_EQ(ModulDataStore::StoreCount(), stores + 1);
}

TEST_F(CSumetraPaletteSettingsTest, AcceptedDrawingResetsTheFiguresLayout)
{
    const short id = OpenWithDialog();
    const auto circle = PlaceCircle(0, 0.0);
    // 0.7 stands for a figure edited by hand. It differs from the 0.25 entered in the dialog, so
    // the final check shows that the reset overwrites such an edit.
    EditParam(circle->m_object.head.guid, "area_symbol_x", 0.7);
    undo = HostEvents::UndoCommands().size();
    DGTest::ExpectAlert(kApplyQuestion, 1);
    Settings(id, [](short dialId) {
        // Pages are chosen by their tab position, here 8, while the items come from
        // CDlgEnvironmentTab5; the two numbers need not agree.
        const short arcs = ShowPage(dialId, 8);
        DGTest::SetReal(arcs, CDlgEnvironmentTab5::ItemCircleSymbolX, 0.25);
        DGTest::SetValue(arcs, CDlgEnvironmentTab5::ItemCircleFanPen, 9);
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_EQ(Number(circle->m_object.head.guid, "area_symbol_x"), 0.25);
    EXPECT_EQ(Number(circle->m_object.head.guid, "area_fan_pen"), 9.0);
    EXPECT_EQ(UndoTitles(), std::vector<UniString>{u"スメトラ[環境設定]"});
}

TEST_F(CSumetraPaletteSettingsTest, AnImportedFileIsTheProjectsSettingsFileEvenWhenTheUserDeclines)
{
    CEnvParam imported;
    imported.m_tsubo = 0.25;
    imported.m_layer = imported.m_outputLayer = CGSUtil::GSSelectLayer(UniString(u"スメトラ"), 0);
    const std::filesystem::path file = TempFolder() / "imported.dat";
    ASSERT_TRUE(imported.SaveData(PathText(file)));
    const short id = OpenWithDialog();
    DGTest::ExpectAlert(kApplyQuestion, 2);
    Settings(id, [&](short dialId) {
        // The answer to the file dialog has to be waiting before Import is clicked, since that
        // click asks for the file.
        DGTest::ExpectFileDialog(LocationOf(file));
        DGTest::Click(dialId, CDlgEnvironment::ItemImport);
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_EQ(Param().m_envPath, PathText(file));
    EXPECT_EQ(Param().m_envLoaded.m_tsubo, 0.25);
    // Declining protects only the settings in use: they keep 0.3025, while the path and the loaded
    // copy already follow the file with its 0.25.
    EXPECT_EQ(Param().m_env.m_tsubo, 0.3025);
}

} // namespace
