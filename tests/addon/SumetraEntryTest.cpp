// The add-on as the host loads it: the entry functions in the host's order, the menu command that opens and
// closes the main palette, and what is left after FreeData.
#include "AreaFigureCommon.h"
#include "CGSUtil.h"
#include "CSumetraPaletteIds.h"
#include "DGFixture.h"
#include "HostLibraryFiles.hpp"
#include "SumetraEntry.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;

// Drives the add-on through its entry functions against the test host and checks what the menu,
// the palette, the caught events and the stored project record look like after each call. Load
// runs CheckEnvironment, RegisterInterface and Initialize in that order; the tests then act
// through HostMenus::Choose or HostEvents::PostProjectEvent and read the outcome from the host's
// side and from the global SumetraPalette. That global outlives a single test, so SetUp resets its
// settings, and TearDown closes it before calling FreeData.
class SumetraEntryTest : public DGFixture {
protected:
    void SetUp() override
    {
        DGFixture::SetUp();
        // The bundle's library parts, as the host finds them beside the add-on; the add-on registers them.
        ASSERT_TRUE(HostLibrary::LoadBuiltInFolder(std::filesystem::path(SUMETRA_SOURCE_DIR) / "Src" / "Resources"));
        // Without a stored record the palette makes one floor per story, so the later checks for
        // two floors, and for 1階 as the current story, rest on this line.
        HostProject::SetStories(0, {0.0, 3.0}, {u"1階", u"2階"});
        // The global palette as freshly loaded.
        SumetraPalette.Param() = CSumetraParam();
    }

    void TearDown() override
    {
        // FreeData leaves an open palette open, so it is closed here first; otherwise the global
        // would carry it into the next test. One test has already called FreeData by the time this
        // runs, so FreeData must bear a second call.
        if (SumetraPalette.IsOn()) SumetraPalette.ClosePalette();
        FreeData();
        DGFixture::TearDown();
    }

    // The host's load order; every step must succeed.
    static void Load()
    {
        // The ASSERT macros return from the function they stand in, hence the void result; a
        // failed step ends Load, not the test that called it.
        API_EnvirParams envir{};
        ASSERT_EQ(CheckEnvironment(&envir), APIAddon_Normal);
        ASSERT_EQ(RegisterInterface(), NoError);
        ASSERT_EQ(Initialize(), NoError);
    }

    // The text doubles as a sign of the palette's state: スメトラ while it is closed, スメトラを閉じる while
    // it is open.
    static UniString MenuText() { return HostMenus::ItemText(SumetraIds::Menu, SumetraIds::MenuItem); }
    // Looks the running dialog up by its resource id; 0 means that no main palette is open.
    static short PaletteId() { return DGTest::FindModeless(SumetraIds::MainPalette); }
};

// Runs the three steps by hand instead of through Load, so that the state between them can be
// checked.
TEST_F(SumetraEntryTest, TheHostsLoadOrderRegistersTheMenuTheLibraryAndTheHandlers)
{
    API_EnvirParams envir{};
    EXPECT_EQ(CheckEnvironment(&envir), APIAddon_Normal);
    EXPECT_EQ(envir.addOnInfo.name, UniString(u"スメトラ"));
    EXPECT_EQ(envir.addOnInfo.description, HostResources::String(SumetraIds::AddOnStrings, 2).value());
    EXPECT_FALSE(envir.addOnInfo.description.IsEmpty());

    EXPECT_EQ(RegisterInterface(), NoError);
    ASSERT_TRUE(HostMenus::IsRegistered(SumetraIds::Menu));
    EXPECT_EQ(HostMenus::ItemCount(SumetraIds::Menu), 1);
    EXPECT_EQ(MenuText(), UniString(u"スメトラ"));
    int index = 0;
    // The index starts at 0, so a positive value afterwards can only come from the lookup and
    // shows that the library part is registered.
    EXPECT_EQ(GetLibPartInd(UniString(u"OrvekSoftwareAreaTriangle"), &index), NoError);
    EXPECT_GT(index, 0);
    // Nothing is caught before Initialize.
    EXPECT_EQ(HostEvents::CaughtProjectEvents(), 0u);
    // The item is already in the menu, but its handler is installed only by Initialize, so
    // choosing it now is refused.
    EXPECT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), APIERR_BADPARS);

    EXPECT_EQ(Initialize(), NoError);
    // The whole mask is compared, so adding or dropping a project event in Initialize has to
    // change this number as well.
    EXPECT_EQ(HostEvents::CaughtProjectEvents(), 0x180FFFu);
    ASSERT_EQ(DGTest::HelpLocations().size(), 1u);
    EXPECT_EQ(DGTest::HelpLocations()[0].helpLocation, PlatformLocationOf(OwnFile()));
    EXPECT_EQ(DGTest::HelpLocations()[0].localHelpLocation, PlatformLocationOf(OwnFile()));
    // The palette's own handlers wait for the palette.
    EXPECT_FALSE(HostEvents::HasNewElementHandler());
    EXPECT_FALSE(HostEvents::HasSelectionHandler());
    EXPECT_FALSE(SumetraPalette.IsToolPaletteOpened());
}

TEST_F(SumetraEntryTest, AMissingLibraryIsReturnedAndWrittenOnceToTheDebugOutput)
{
    // The fault hits the next library registration, so it has to be armed before RegisterInterface
    // runs.
    HostFaults::FailNext(HostOp::BuiltInLibrary, APIERR_NOLIB);
    ClearDebugOutput();
    EXPECT_EQ(RegisterInterface(), APIERR_NOLIB);
    // The output was cleared just before and is compared as a whole, so a second message or any
    // change of the wording fails here.
    EXPECT_EQ(DebugOutput(), "RegisterInterface() ACAPI_Register_BuiltInLibraryr failed\n");
    // The menu is registered all the same.
    EXPECT_TRUE(HostMenus::IsRegistered(SumetraIds::Menu));
}

TEST_F(SumetraEntryTest, AMenuHandlerThatCannotBeInstalledCatchesNoProjectEvents)
{
    ASSERT_EQ(RegisterInterface(), NoError);
    // Armed after RegisterInterface, so that the menu itself is registered and only the handler's
    // installation in Initialize fails.
    HostFaults::FailNext(HostOp::MenuRegister, APIERR_GENERAL);
    EXPECT_EQ(Initialize(), APIERR_GENERAL);
    EXPECT_EQ(HostEvents::CaughtProjectEvents(), 0u);
    // The help location is recorded even when Initialize fails, so a failed start still leaves
    // something for FreeData to remove.
    EXPECT_EQ(DGTest::HelpLocations().size(), 1u);
}

TEST_F(SumetraEntryTest, AProjectEventsFaultIsInitializesResult)
{
    ASSERT_EQ(RegisterInterface(), NoError);
    // Here the menu handler goes in and the later step fails; the host's error must come back from
    // Initialize unchanged.
    HostFaults::FailNext(HostOp::NotifyInstall, APIERR_GENERAL);
    EXPECT_EQ(Initialize(), APIERR_GENERAL);
    EXPECT_EQ(DGTest::HelpLocations().size(), 1u);
}

TEST_F(SumetraEntryTest, TheMenuCommandOpensThePaletteOnAnEmptyProjectAndClosesIt)
{
    Load();
    // Taken as a baseline, so that only undo commands made by the menu choice are counted.
    const std::size_t undoBefore = HostEvents::UndoCommands().size();
    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);

    // Kept in a variable because PaletteId gives 0 once the palette is closed, while the check
    // that the window is unregistered still needs the old id.
    const short id = PaletteId();
    ASSERT_NE(id, 0);
    EXPECT_TRUE(SumetraPalette.IsToolPaletteOpened());
    EXPECT_TRUE(DGIsModelessDialogVisible(id));
    EXPECT_TRUE(ModelessWindows::IsRegistered(id));
    // The add-on's layer, made, shown and unlocked, is both layers of the settings.
    const short layer = HostAttributes::Find(API_LayerID, UniString(u"スメトラ"));
    ASSERT_GT(layer, 0);
    // Masking with both flags gives 0 only if the layer is neither hidden nor locked.
    EXPECT_EQ(HostAttributes::LayerFlags(layer) & (APILay_Hidden | APILay_Locked), 0u);
    // A reference to the global palette's settings, not a copy: the same name later shows them
    // emptied by closing and filled again by reopening.
    const CSumetraParam& param = SumetraPalette.Param();
    EXPECT_EQ(param.m_env.m_layer, layer);
    EXPECT_EQ(param.m_env.m_outputLayer, layer);
    // Loaded inside "求積読込": the default tree and one floor per story.
    ASSERT_EQ(HostEvents::UndoCommands().size(), undoBefore + 1);
    EXPECT_EQ(HostEvents::UndoCommands().back().title, UniString(u"求積読込"));
    ASSERT_EQ(param.m_mainTree.m_children.size(), 1u);
    ASSERT_EQ(param.m_floors.size(), 2u);
    EXPECT_EQ(param.m_floors[0].m_name, UniString(u"1階"));
    EXPECT_EQ(param.m_floors[1].m_name, UniString(u"2階"));
    EXPECT_EQ(MenuText(), UniString(u"スメトラを閉じる"));
    EXPECT_EQ(DGGetItemText(id, MainPaletteItem::CurrentStory), UniString(u"1階"));
    EXPECT_TRUE(HostEvents::HasNewElementHandler());
    EXPECT_TRUE(HostEvents::HasElementObserverHandler());
    EXPECT_TRUE(HostEvents::HasSelectionHandler());
    EXPECT_TRUE(HostEvents::HasReservationHandler());

    // Any item of the menu toggles; closing writes the project data first, then drops it.
    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);
    EXPECT_FALSE(SumetraPalette.IsToolPaletteOpened());
    EXPECT_EQ(DGTest::FindModeless(SumetraIds::MainPalette), 0);
    EXPECT_FALSE(ModelessWindows::IsRegistered(id));
    EXPECT_EQ(MenuText(), UniString(u"スメトラ"));
    EXPECT_TRUE(param.m_floors.empty());
    EXPECT_TRUE(param.m_mainTree.m_children.empty());
    const auto stored = ModulDataStore::Find(u"SUMETRA");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->version, CSumetraParam::ArchiveVersion);
    EXPECT_FALSE(HostEvents::HasNewElementHandler());
    EXPECT_FALSE(HostEvents::HasElementObserverHandler());
    EXPECT_FALSE(HostEvents::HasSelectionHandler());
    EXPECT_FALSE(HostEvents::HasReservationHandler());

    // And opens again on what was written.
    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);
    EXPECT_TRUE(SumetraPalette.IsToolPaletteOpened());
    EXPECT_EQ(param.m_floors.size(), 2u);
}

TEST_F(SumetraEntryTest, ARecordOfANewerVersionIsReportedAndThePaletteStaysClosed)
{
    Load();
    const std::vector<char> bytes = {1, 2, 3, 4};
    // One version above what the add-on writes. The next test stores a record of the current
    // version and gets a different alert, so it is the version that decides here.
    ModulDataStore::Put(u"SUMETRA", CSumetraParam::ArchiveVersion + 1, bytes);
    // Read after Put, so that any later rise would be a write by the add-on.
    const int stores = ModulDataStore::StoreCount();
    DGTest::ExpectAlert(u"このスメトラより新しいバージョンで保存されています。開くことができません");
    // The choice still answers NoError: the user learns of the refusal from the alert, not the
    // host from the result.
    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);

    EXPECT_FALSE(SumetraPalette.IsToolPaletteOpened());
    EXPECT_EQ(PaletteId(), 0);
    EXPECT_EQ(MenuText(), UniString(u"スメトラ"));
    EXPECT_FALSE(HostEvents::HasNewElementHandler());
    EXPECT_FALSE(HostEvents::HasReservationHandler());
    const DGTest::AlertRecord& alert = DGTest::Alerts().back();
    EXPECT_EQ(alert.type, -3);
    EXPECT_EQ(alert.title, UniString(u"スメトラ"));
    EXPECT_EQ(alert.smallText, UniString());
    EXPECT_EQ(alert.button1, UniString(u"Ok"));
    EXPECT_EQ(alert.button2, UniString());
    // The layer was made and shown before the load.
    EXPECT_GT(HostAttributes::Find(API_LayerID, UniString(u"スメトラ")), 0);
    EXPECT_TRUE(SumetraPalette.Param().m_floors.empty());

    // A save of the project writes nothing over the record, and the next try says the same.
    HostEvents::PostProjectEvent(APINotify_PreSave);
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    EXPECT_EQ(ModulDataStore::Find(u"SUMETRA")->bytes, bytes);
    // Each expected alert is announced before the call that raises it, and the second attempt
    // raises its own.
    DGTest::ExpectAlert(u"このスメトラより新しいバージョンで保存されています。開くことができません");
    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);
    EXPECT_FALSE(SumetraPalette.IsToolPaletteOpened());
}

TEST_F(SumetraEntryTest, AnUnreadableRecordIsReportedOnceAndThePaletteStaysClosed)
{
    Load();
    // Three bytes under the current version: the record passes the version check and fails only
    // when its content is read.
    const std::vector<char> bytes = {1, 2, 3};
    ModulDataStore::Put(u"SUMETRA", CSumetraParam::ArchiveVersion, bytes);
    const int stores = ModulDataStore::StoreCount();
    DGTest::ExpectAlert(u"このプロジェクトの求積データを読み込めませんでした。開くことができません");
    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);

    EXPECT_FALSE(SumetraPalette.IsToolPaletteOpened());
    EXPECT_EQ(DGTest::Alerts().size(), 1u);
    EXPECT_EQ(MenuText(), UniString(u"スメトラ"));
    // Neither the failed load nor the refused opening may write, or the user's data would be
    // replaced by empty settings.
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    EXPECT_EQ(ModulDataStore::Find(u"SUMETRA")->bytes, bytes);
}

TEST_F(SumetraEntryTest, OpeningAnotherProjectClosesThePaletteAndTheMenuOpensItOnTheNewData)
{
    Load();
    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);
    // With the palette open, a save writes the record without closing it; the true result says
    // that the event reached a handler.
    ASSERT_TRUE(HostEvents::PostProjectEvent(APINotify_PreSave));
    ASSERT_TRUE(ModulDataStore::Find(u"SUMETRA").has_value());

    // The host opens a project of three stories without a record.
    ModulDataStore::Clear();
    // The stories and the missing record must be in place before APINotify_Open is posted, as they
    // are when the host announces a project it has opened.
    HostProject::SetStories(0, {0.0, 3.0, 6.0}, {u"1階", u"2階", u"3階"});
    ASSERT_TRUE(HostEvents::PostProjectEvent(APINotify_Open));
    EXPECT_FALSE(SumetraPalette.IsToolPaletteOpened());
    EXPECT_EQ(MenuText(), UniString(u"スメトラ"));
    EXPECT_TRUE(SumetraPalette.Param().m_floors.empty());
    // Saved while the palette is closed: nothing is written.
    ASSERT_TRUE(HostEvents::PostProjectEvent(APINotify_PreSave));
    EXPECT_FALSE(ModulDataStore::Find(u"SUMETRA").has_value());

    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);
    EXPECT_TRUE(SumetraPalette.IsToolPaletteOpened());
    // Three floors prove that the data was built from the new project's stories; leftovers of the
    // former one would give two.
    EXPECT_EQ(SumetraPalette.Param().m_floors.size(), 3u);
}

TEST_F(SumetraEntryTest, ChangingTheStoryReachesThePaletteThroughTheHost)
{
    Load();
    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);
    // Story indices start at 0, so 1 is 2階. The test posts no event itself: the story change has
    // to travel from the host through the add-on's handler to the palette.
    ASSERT_EQ(CGSUtil::SetActStory(1), NoError);
    EXPECT_EQ(DGGetItemText(PaletteId(), MainPaletteItem::CurrentStory), UniString(u"2階"));
}

TEST_F(SumetraEntryTest, AfterFreeDataNoProjectEventReachesTheAddOn)
{
    Load();
    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);
    // Called with the palette still open, to separate what FreeData takes back from what it leaves
    // alone.
    EXPECT_EQ(FreeData(), NoError);
    EXPECT_TRUE(DGTest::HelpLocations().empty());
    EXPECT_EQ(HostEvents::CaughtProjectEvents(), 0u);
    for (const API_NotifyEventID event : {APINotify_New, APINotify_Open, APINotify_Close, APINotify_PreSave,
                                          APINotify_ChangeFloor}) {
        // False means that no handler took the event.
        EXPECT_FALSE(HostEvents::PostProjectEvent(event));
    }
    // The palette and its data live on until the add-on is unloaded.
    EXPECT_TRUE(SumetraPalette.IsToolPaletteOpened());
    EXPECT_EQ(SumetraPalette.Param().m_floors.size(), 2u);
}

TEST_F(SumetraEntryTest, TheProjectEventHandlerAlwaysAnswersZero)
{
    Load();
    for (const API_NotifyEventID event : {APINotify_New, APINotify_PreSave, APINotify_ChangeFloor,
                                          APINotify_ChangeWindow}) {
        // Calls the handler directly because PostProjectEvent only tells whether the event was
        // taken, not what the handler returned.
        EXPECT_EQ(ProjectionNotificationHandler(event, 0), NoError);
    }
    // The first round ran with the palette closed; the second repeats the check with it open, when
    // the events have a palette to act on.
    ASSERT_EQ(HostMenus::Choose(SumetraIds::Menu, 1), NoError);
    for (const API_NotifyEventID event : {APINotify_PreSave, APINotify_ChangeFloor, APINotify_Close}) {
        EXPECT_EQ(ProjectionNotificationHandler(event, 0), NoError);
    }
}

}  // namespace
