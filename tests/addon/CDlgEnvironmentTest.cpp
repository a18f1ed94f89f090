// The settings dialog: its pages bound to the host's tab pages, the routing of their messages, the mark
// "カスタム", the import and export of settings files and the layout when the user resizes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "CDlgEnvironmentTab1.h"
#include "CDlgEnvironmentTab2.h"
#include "CDlgEnvironmentTab8.h"
#include "CDlgEnvironmentTabTree.h"
#include "CFileArchive.h"
#include "CGSUtil.h"
#include "FileBytes.h"
#include "SettingsDialogFixture.h"

namespace {

using GS::UniString;

// The tests play a user at the settings dialog. Each prepares param, hands Run a lambda that
// receives the open dialog's id, and lets that lambda work the controls until it clicks OK or
// Cancel. Controls can only be checked inside the lambda, while dialog and param are compared
// after Run returns. A file dialog, alert or nested dialog is announced before the click that
// raises it. The mark shows whether m_env differs from m_envLoaded, so a test that starts from its
// own settings writes both.
class CDlgEnvironmentTest : public SettingsDialogTest {
protected:
    // The base set-up runs first, so the path written afterwards is the one the tests find again
    // in ItemPath and in m_path.
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        param.m_envPath = u"/設定/スメトラ　設定ファイル Pelko.dat";
    }

    // Settings away from the defaults in every page's part: a second rounding set, the general switches, a
    // pattern, a record of the pair ◆ and I,II,III, the schedules, the tables and the figures.
    CEnvParam Imported() const
    {
        CEnvParam env;
        env.m_roundSets.push_back(CRoundTypeParam(4, u"木造", {CRoundTypeTable::ROUND_UP, 1}, {}, {}, {}, 3));
        // The set is pushed by hand with the code 4, so lastCode is raised by hand to agree with
        // it.
        env.m_roundSets.lastCode = 4;
        env.m_fillGaps = true;
        // A snap of 0 is a choice of its own: the general page shows it as 処理しない.
        env.m_lengthSnap = 0;
        env.m_tsubo = 0.5;
        env.m_layer = CGSUtil::GSSelectLayer(UniString(u"図形"), 0);
        env.m_outputLayer = CGSUtil::GSSelectLayer(UniString(u"出力"), 0);
        CAttributeCommonParam record;
        // Mark and style together are the key of a record. The import test picks this pair on the
        // page and expects the fill 3.
        record.mark = CItemType1Table::MARK_BLACKDIAMOND;
        record.style = CItemType2Table::STYLE_ROMAN;
        record.fill = 3;
        env.m_common.push_back(record);
        env.m_figureList.colW1 = 9;
        env.m_totalArea.colWidth = 21;
        env.m_rect.inForm = u"／";
        env.m_circle.fanPen = 6;
        CSumetraParam pattern;
        CAreaNameArray names;
        names.m_name = u"事務所";
        pattern.m_area4.push_back(CArea4Object(&pattern, names, 1, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                               CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1));
        pattern.m_area4.push_back(CArea4Object(&pattern, names, 2, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                               CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1));
        // The two areas above carry the codes 1 and 2, so the counter stands at the last code
        // given out.
        pattern.m_itemCounter = 2;
        pattern.m_mainTree.Insert2(0, 1, {CRoundTypeTable::ROUND_DOWN, 2}, {CRoundTypeTable::ROUND_DOWN, 2});
        pattern.m_mainTree.Insert2(1, 2, {CRoundTypeTable::ROUND_DOWN, 2}, {CRoundTypeTable::ROUND_DOWN, 2});
        env.m_patterns.push_back(pattern);
        return env;
    }

    // Each test names its files below the temporary folder. The default name serves the tests that
    // need only one file.
    std::filesystem::path File(const char* name = "settings.dat") const { return TempFolder() / name; }
};

TEST_F(CDlgEnvironmentTest, EachPageIsBoundToItsTabPageInOrder)
{
    Run([&](short dialId) {
        // Resource ids in page order: resources[n] belongs to Page(n), while the host counts its
        // tab pages from 1, so page 0 is looked up as tab 1.
        const std::vector<short> resources = {32501, 32502, 32505, 32517, 32518, 32524, 32512, 32514};
        // Fatal on a mismatch, because the loop below takes PageCount as its limit for both the
        // pages and the tabs.
        ASSERT_EQ(DGTabControlGetTabCount(dialId, CDlgEnvironment::ItemTabs), CDlgEnvironment::PageCount);
        for (int n = 0; n < CDlgEnvironment::PageCount; ++n) {
            const short pageId = DGTabControlGetTabPageId(dialId, CDlgEnvironment::ItemTabs, static_cast<short>(n + 1));
            // The binding is checked from three sides: the page object knows the host's id, the
            // host made that tab page from the expected resource, and PageOf leads from the id
            // back to the same object.
            EXPECT_EQ(dialog->Page(n)->GetDialId(), pageId);
            EXPECT_EQ(dialog->Page(n)->GetResId(), resources[static_cast<std::size_t>(n)]);
            EXPECT_EQ(DGTest::ResourceOf(pageId), resources[static_cast<std::size_t>(n)]);
            EXPECT_EQ(dialog->PageOf(pageId), dialog->Page(n));
        }
        // The dialog's own id belongs to no page, so the lookup has to answer with a null pointer.
        EXPECT_EQ(dialog->PageOf(dialId), nullptr);
        EXPECT_EQ(DGGetItemText(dialId, CDlgEnvironment::ItemPath), UniString(u"/設定/スメトラ　設定ファイル Pelko.dat"));
        EXPECT_EQ(Custom(dialId), UniString());
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_EQ(DGTest::ModalRuns().back().result, DG_OK);
    // OK without an edit must hand back equal settings: filling the pages and reading them must
    // not alter a value.
    EXPECT_TRUE(dialog->m_env == param.m_env);
}

TEST_F(CDlgEnvironmentTest, ChangesShowTheMarkAtOnceAndUndoingThemHidesIt)
{
    const short result = Run([&](short dialId) {
        const short general = ShowPage(dialId, 2);
        DGTest::SetValue(general, CDlgEnvironmentTab2::ItemAreaComma, 1);
        EXPECT_EQ(Custom(dialId), UniString(u"カスタム"));
        // Setting the value back to 0 makes the settings equal again and the mark goes. It
        // therefore rests on a comparison of contents and not on a flag that some edit took place.
        DGTest::SetValue(general, CDlgEnvironmentTab2::ItemAreaComma, 0);
        EXPECT_EQ(Custom(dialId), UniString());
        // A click on a page refreshes it too: a set added.
        const short rounding = ShowPage(dialId, 1);
        // The name dialog is modal and runs within the click on ItemAdd, so its script has to be
        // in place before that click.
        DGTest::ExpectModal(32506, [](short name) {
            DGTest::Type(name, 5, u"木造");
            DGTest::Click(name, DG_OK);
        });
        DGTest::Click(rounding, CDlgEnvironmentTab1::ItemAdd);
        EXPECT_EQ(Custom(dialId), UniString(u"カスタム"));
        DGTest::Click(dialId, DG_CANCEL);
    });
    EXPECT_EQ(result, DG_CANCEL);
    // Cancel: the settings in use were never touched.
    EXPECT_EQ(param.m_env.m_roundSets.size(), 1u);
}

TEST_F(CDlgEnvironmentTest, AMoveByDragAndDropShowsTheMarkAtTheNextMessage)
{
    param.m_env = Imported();
    // A reference into m_patterns: it holds only as long as that vector neither grows nor is
    // assigned anew.
    CSumetraParam& pattern = param.m_env.m_patterns[0];
    CAreaNameArray names;
    names.m_name = u"A";
    pattern.m_area4.push_back(CArea4Object(&pattern, names, 3, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                           CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1));
    names.m_name = u"B";
    pattern.m_area4.push_back(CArea4Object(&pattern, names, 4, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                           CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1));
    // Both areas go in below the same area 2, which makes them the neighbouring rows a and b that
    // the drag needs.
    pattern.m_mainTree.Insert2(2, 3, {}, {});
    pattern.m_mainTree.Insert2(2, 4, {}, {});
    // Both copies start equal, so the mark is empty until the drop.
    param.m_envLoaded = param.m_env;
    Run([](short dialId) {
        const short page = ShowPage(dialId, 3);
        using Tab = CDlgEnvironmentTabTree;
        const Int32 top = DGTreeViewGetItem(page, Tab::ItemTree, DG_TVI_ROOT, DG_TVG_CHILD);
        const Int32 a = DGTreeViewGetItem(page, Tab::ItemTree, top, DG_TVG_CHILD);
        const Int32 b = DGTreeViewGetItem(page, Tab::ItemTree, a, DG_TVG_NEXT);
        // The selected row b is what gets dragged, and a is the target. DG_DRAG_INSERT_ON drops it
        // onto a, not beside it.
        DGTest::SelectTreeItems(page, Tab::ItemTree, {b});
        DGTest::DragDrop(page, Tab::ItemTree, Tab::ItemTree, a, DG_DRAG_INSERT_ON);
        // The drop has changed the settings already, yet the mark is still empty, since it is
        // refreshed with a message and the drop alone does not do so.
        EXPECT_EQ(Custom(dialId), UniString());
        // Tab 3 is the page already on show, so this message brings no change of its own. The mark
        // that appears comes from the earlier drop.
        DGTest::SetValue(dialId, CDlgEnvironment::ItemTabs, 3); // the next change message
        EXPECT_EQ(Custom(dialId), UniString(u"カスタム"));
        DGTest::Click(dialId, DG_OK);
    });
}

TEST_F(CDlgEnvironmentTest, AnImportShowsTheFileOnEveryPageAndClearsTheMark)
{
    const CEnvParam imported = Imported();
    ASSERT_TRUE(imported.SaveData(PathText(File())));
    Run([&](short dialId) {
        // The user looks at I,II,III before the import; the page shows that pair's imported record after it.
        const short marks = ShowPage(dialId, 4);
        Choose(marks, CDlgEnvironmentTab8::ItemStyle, u"I,II,III");
        const short general = ShowPage(dialId, 2);
        // An edit made just before the import. The file holds the default 0 here, so the check for
        // 0 below proves that the import replaces unsaved edits and does not merge with them.
        DGTest::SetValue(general, CDlgEnvironmentTab2::ItemLengthComma, 1);
        EXPECT_EQ(Custom(dialId), UniString(u"カスタム"));

        DGTest::ExpectFileDialog(LocationOf(File()));
        DGTest::Click(dialId, CDlgEnvironment::ItemImport);
        // The import replaces m_envLoaded together with m_env, so nothing differs any more and the
        // mark goes.
        EXPECT_EQ(Custom(dialId), UniString());
        EXPECT_EQ(DGGetItemText(dialId, CDlgEnvironment::ItemPath), PathText(File()));

        // The general page is still the one on show, so these values prove that the visible page
        // is refilled without being opened again.
        EXPECT_EQ(DGGetItemValLong(general, CDlgEnvironmentTab2::ItemNoGaps), 1);
        EXPECT_EQ(DGGetItemValLong(general, CDlgEnvironmentTab2::ItemLengthComma), 0);
        EXPECT_EQ(Chosen(general, CDlgEnvironmentTab2::ItemLengthSnap), UniString(u"処理しない"));
        EXPECT_EQ(DGGetItemValDouble(general, CDlgEnvironmentTab2::ItemTsubo), 0.5);
        const short rounding = ShowPage(dialId, 1);
        // The default set comes first and the imported one after it, which shows that the list was
        // rebuilt from the file.
        EXPECT_EQ(Texts(rounding, CDlgEnvironmentTab1::ItemSet), (std::vector<UniString>{u"標準設定", u"木造"}));
        const short patterns = ShowPage(dialId, 3);
        EXPECT_EQ(Texts(patterns, CDlgEnvironmentTabTree::ItemPattern), std::vector<UniString>{u"事務所"});
        EXPECT_EQ(Chosen(patterns, CDlgEnvironmentTabTree::ItemPattern), UniString(u"事務所"));
        ShowPage(dialId, 4);
        // The style chosen before the import survives it. Only the mark ◆ has to be picked to
        // complete the pair.
        EXPECT_EQ(Chosen(marks, CDlgEnvironmentTab8::ItemStyle), UniString(u"I,II,III"));
        Choose(marks, CDlgEnvironmentTab8::ItemMark, u"◆");
        EXPECT_EQ(DGGetItemValLong(marks, CDlgEnvironmentTab8::ItemFill), 3);
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_TRUE(dialog->m_env == dialog->m_envLoaded);
    // The file is read a second time, independently of the dialog, so the comparison does not rely
    // on the dialog's own copy.
    CEnvParam read;
    ASSERT_TRUE(read.LoadData(PathText(File())));
    EXPECT_TRUE(dialog->m_env == read);
    EXPECT_EQ(dialog->m_path, PathText(File()));
    const DGTest::FileDialogRecord& shown = DGTest::FileDialogs().back();
    // An import is recorded with type 0, whereas the export test expects 4.
    EXPECT_EQ(shown.type, 0);
    ASSERT_EQ(shown.filters.size(), 1u);
    EXPECT_EQ(shown.filters[0].extension, UniString(u"dat"));
    EXPECT_EQ(shown.filters[0].text, UniString(u"スメトラ設定ﾌｧｲﾙ (*.dat)"));
    EXPECT_FALSE(shown.preselected.has_value());
}

TEST_F(CDlgEnvironmentTest, ExportedSettingsComeBackByteForByte)
{
    // Settings as read from a file always name their layers.
    param.m_env.m_layer = param.m_env.m_outputLayer = CGSUtil::GSSelectLayer(UniString(u"スメトラ"), 0);
    // Giving both copies the layers keeps this preparation from counting as a change.
    param.m_envLoaded = param.m_env;
    Run([&](short dialId) {
        const short general = ShowPage(dialId, 2);
        DGTest::SetValue(general, CDlgEnvironmentTab2::ItemAreaComma, 1);
        // Together with the comma switch this takes the settings away from their start, so the
        // file must hold edits not yet confirmed with OK.
        DGTest::SetReal(general, CDlgEnvironmentTab2::ItemTsubo, 0.25);
        DGTest::ExpectFileDialog(LocationOf(File("first.dat")));
        DGTest::Click(dialId, CDlgEnvironment::ItemExport);
        // The export changes neither the path nor the mark.
        EXPECT_EQ(DGGetItemText(dialId, CDlgEnvironment::ItemPath), UniString(u"/設定/スメトラ　設定ファイル Pelko.dat"));
        EXPECT_EQ(Custom(dialId), UniString(u"カスタム"));
        DGTest::Click(dialId, DG_CANCEL);
    });
    EXPECT_EQ(DGTest::FileDialogs().back().type, 4);
    // Copied now, because the next Run puts another dialog in place. The edits are still in m_env
    // although the dialog was cancelled.
    const CEnvParam exported = dialog->m_env;

    // Imported into a dialog over default settings, and exported again.
    param = CSumetraParam();
    Run([&](short dialId) {
        DGTest::ExpectFileDialog(LocationOf(File("first.dat")));
        DGTest::Click(dialId, CDlgEnvironment::ItemImport);
        DGTest::ExpectFileDialog(LocationOf(File("second.dat")));
        DGTest::Click(dialId, CDlgEnvironment::ItemExport);
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_TRUE(dialog->m_env == exported);
    const std::vector<unsigned char> first = ReadFileBytes(File("first.dat"));
    // Without this check two empty results would compare as equal and the test would pass for
    // nothing.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(ReadFileBytes(File("second.dat")), first);
}

TEST_F(CDlgEnvironmentTest, ADamagedFileIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(Imported().SaveData(PathText(File("whole.dat"))));
    std::vector<unsigned char> bytes = ReadFileBytes(File("whole.dat"));
    // Half the bytes are kept, so the file starts like a whole one and breaks off partway.
    bytes.resize(bytes.size() / 2);
    WriteFileBytes(File("damaged.dat"), bytes);
    Run([&](short dialId) {
        const short general = ShowPage(dialId, 2);
        DGTest::SetValue(general, CDlgEnvironmentTab2::ItemAreaComma, 1);
        // Taken after the edit, so a refused import must keep the unsaved comma switch as well as
        // the rest.
        const CEnvParam before = dialog->m_env;
        DGTest::ExpectFileDialog(LocationOf(File("damaged.dat")));
        DGTest::ExpectAlert(PathText(File("damaged.dat")) + UniString(u"が読み込めません"));
        DGTest::Click(dialId, CDlgEnvironment::ItemImport);
        EXPECT_TRUE(dialog->m_env == before);
        // The copy used for comparison must stay too. Were it replaced, the mark would be measured
        // against the wrong settings.
        EXPECT_TRUE(dialog->m_envLoaded == param.m_envLoaded);
        EXPECT_EQ(DGGetItemText(dialId, CDlgEnvironment::ItemPath), UniString(u"/設定/スメトラ　設定ファイル Pelko.dat"));
        EXPECT_EQ(Custom(dialId), UniString(u"カスタム"));
        EXPECT_EQ(DGGetItemValLong(general, CDlgEnvironmentTab2::ItemAreaComma), 1);

        // A file of another version: the reader says so, once.
        std::vector<unsigned char> other = ReadFileBytes(File("whole.dat"));
        // Only the first byte differs from the whole file, and that is enough for the version
        // alert.
        other[0] = 25;
        WriteFileBytes(File("other.dat"), other);
        DGTest::ExpectFileDialog(LocationOf(File("other.dat")));
        DGTest::ExpectAlert(u"ファイルのバージョンが異なります");
        DGTest::Click(dialId, CDlgEnvironment::ItemImport);
        EXPECT_TRUE(dialog->m_env == before);

        // A file that is not there, and a cancelled file dialog.
        DGTest::ExpectFileDialog(LocationOf(File("missing.dat")));
        DGTest::ExpectAlert(PathText(File("missing.dat")) + UniString(u"が読み込めません"));
        DGTest::Click(dialId, CDlgEnvironment::ItemImport);
        DGTest::ExpectFileDialogCancel();
        DGTest::Click(dialId, CDlgEnvironment::ItemImport);
        EXPECT_TRUE(dialog->m_env == before);
        EXPECT_EQ(dialog->m_path, UniString(u"/設定/スメトラ　設定ファイル Pelko.dat"));
        DGTest::Click(dialId, DG_CANCEL);
    });
    // One alert each for the damaged, the other-version and the missing file. The cancelled dialog
    // adds none, and the version case does not bring a second, general alert.
    EXPECT_EQ(DGTest::Alerts().size(), 3u);
}

TEST_F(CDlgEnvironmentTest, AnExportThatCannotBeCreatedIsToldAndChangesNothing)
{
    // A folder already holds the chosen name, so no file can be created there.
    const std::filesystem::path folder = TempFolder() / "folder.dat";
    std::filesystem::create_directories(folder);
    Run([&](short dialId) {
        DGTest::ExpectFileDialog(LocationOf(folder));
        DGTest::ExpectAlert(PathText(folder) + UniString(u"が保存できません"));
        DGTest::Click(dialId, CDlgEnvironment::ItemExport);
        // Cancelling the file dialog ends the export quietly: no alert is announced for it.
        DGTest::ExpectFileDialogCancel();
        DGTest::Click(dialId, CDlgEnvironment::ItemExport);
        EXPECT_EQ(Custom(dialId), UniString());
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(CDlgEnvironmentTest, ResizingMovesTheButtonsAndGrowsTheTabs)
{
    Run([](short dialId) {
        struct Rect {
            short left = 0, top = 0, right = 0, bottom = 0;
            // The defaulted comparison checks all four edges, which lets EXPECT_EQ take whole
            // rectangles.
            bool operator==(const Rect&) const = default;
        };
        const auto rect = [dialId](short item) {
            Rect r;
            DGGetItemRect(dialId, item, &r.left, &r.top, &r.right, &r.bottom);
            return r;
        };
        const std::vector<short> items = {DG_OK, DG_CANCEL, CDlgEnvironment::ItemImport, CDlgEnvironment::ItemExport,
                                          CDlgEnvironment::ItemPath, CDlgEnvironment::ItemCustom,
                                          CDlgEnvironment::ItemTabs};
        // Filled in the order of items, so before[i] belongs to items[i]. The indexes 0 to 6 below
        // rely on that order.
        std::vector<Rect> before;
        for (const short item : items) before.push_back(rect(item));
        // Carries the same 20 and 10 as the real resize below, but as DG_RESIZE_END. Every item
        // must stay where it was, or the layout would be applied twice.
        DG::ResizeEventArg other{DG_RESIZE_END, 20, 10};
        DGTest::Send(dialId, DG_MSG_RESIZE, 0, reinterpret_cast<DGMessageData>(&other));
        for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(rect(items[i]), before[i]);

        DGTest::Resize(dialId, 20, 10);
        // h and v shift both edges, while grow and growV act on the right and bottom edges only. A
        // width from 100 to 180 with h 0 and grow 20 becomes 100 to 200. The casts are needed
        // because sums of short are int, which braces do not narrow.
        const auto moved = [](Rect r, short h, short v, short grow, short growV) {
            return Rect{static_cast<short>(r.left + h), static_cast<short>(r.top + v),
                        static_cast<short>(r.right + h + grow), static_cast<short>(r.bottom + v + growV)};
        };
        // OK and Cancel follow the lower right corner, so they move by the full 20 and 10 and keep
        // their size.
        EXPECT_EQ(rect(DG_OK), moved(before[0], 20, 10, 0, 0));
        EXPECT_EQ(rect(DG_CANCEL), moved(before[1], 20, 10, 0, 0));
        EXPECT_EQ(rect(CDlgEnvironment::ItemImport), moved(before[2], 0, 10, 0, 0));
        EXPECT_EQ(rect(CDlgEnvironment::ItemExport), moved(before[3], 0, 10, 0, 0));
        // The path keeps its left edge and takes up the 20 in width, while import, export and the
        // mark only move down.
        EXPECT_EQ(rect(CDlgEnvironment::ItemPath), moved(before[4], 0, 10, 20, 0));
        EXPECT_EQ(rect(CDlgEnvironment::ItemCustom), moved(before[5], 0, 10, 0, 0));
        // The tabs keep their upper left corner and take the whole growth in both directions.
        EXPECT_EQ(rect(CDlgEnvironment::ItemTabs), moved(before[6], 0, 0, 20, 10));
        // A batch of moves opened for the layout must be closed again by the time the message has
        // been handled.
        EXPECT_FALSE(DGTest::InMoveGrowBatch(dialId));
        DGTest::Click(dialId, DG_CANCEL);
    });
}

} // namespace
