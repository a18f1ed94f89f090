// The main palette's project events, plan selection and element events, and the teamwork state of the current
// story's floor: its test, its display and the button that reserves or releases it.
#include "CGSUtil.h"
#include "GSWriteReport.h"
#include "MainPaletteFixture.h"

namespace {

using GS::UniString;
using namespace MainPaletteItem;
using Log = std::vector<std::string>;

// The tests send a host event or click, then compare the log of the one open sub-palette with the
// state of the palette, the host and the project data. Number and order of log lines count, and a
// line ends in "(busy)" when it was sent under the busy flag.
class CSumetraPaletteEventsTest : public MainPaletteFixture {
protected:
    short OpenWithAreaFigurePalette()
    {
        const short id = Open();
        palette.ShowSubPalette(CSumetraPalette::Sub::AreaFigures);
        DGShowModelessDialog(id, DG_DF_FIRST);
        // Leaves out what opening logged, so a test's first comparison starts with the event it
        // sends.
        TakeLog();
        return id;
    }
};

TEST_F(CSumetraPaletteEventsTest, NewOpenAndCloseOfAProjectCloseThePaletteAndClearTheData)
{
    // The palette is opened anew in each round because the event before has closed it.
    for (const API_NotifyEventID event : {APINotify_New, APINotify_NewAndReset, APINotify_Open, APINotify_Close}) {
        SCOPED_TRACE(event);
        OpenWithAreaFigurePalette();
        // Counted after opening, so the later check shows that closing on these events does not
        // write the data of the project being left.
        const int stores = ModulDataStore::StoreCount();
        palette.ProjectionNotification(event);
        EXPECT_FALSE(palette.IsOn());
        EXPECT_FALSE(palette.GetSubPalette(CSumetraPalette::Sub::AreaFigures)->IsOn());
        EXPECT_TRUE(Param().m_floors.empty());
        EXPECT_FALSE(HostEvents::HasSelectionHandler());
        EXPECT_EQ(HostMenus::ItemText(SumetraIds::Menu, SumetraIds::MenuItem), UniString(u"スメトラ"));
        EXPECT_EQ(ModulDataStore::StoreCount(), stores);
        // The sub-palette was closed before the event went on: it gets nothing.
        EXPECT_TRUE(TakeLog().empty());
    }
    // Closed already: the data is cleared all the same.
    Param().m_area1Counter = 9;
    // The palette is already closed here, so clearing the data cannot depend on closing it: the
    // counter still goes from 9 to 0.
    palette.ProjectionNotification(APINotify_Open);
    EXPECT_EQ(Param().m_area1Counter, 0);
}

TEST_F(CSumetraPaletteEventsTest, BeforeSavingTheDataIsWrittenOnlyWhileThePaletteIsOpen)
{
    palette.ProjectionNotification(APINotify_PreSave);
    EXPECT_FALSE(ModulDataStore::Find(u"SUMETRA").has_value());

    OpenWithAreaFigurePalette();
    // Removes whatever opening may have written, so a record found afterwards comes from the
    // event.
    ModulDataStore::Clear();
    Param().m_area1Counter = 41;
    palette.ProjectionNotification(APINotify_PreSave);
    const auto stored = ModulDataStore::Find(u"SUMETRA");
    ASSERT_TRUE(stored.has_value());
    // The expected bytes are made by saving a copy of the same data. The store is cleared in
    // between, so the second lookup cannot find the record of the event again. The counter of 41
    // keeps the data from being that of an untouched project.
    CSumetraParam expected = Param();
    ModulDataStore::Clear();
    ASSERT_EQ(expected.SaveData(), NoError);
    EXPECT_EQ(stored->bytes, ModulDataStore::Find(u"SUMETRA")->bytes);
    EXPECT_EQ(TakeLog(), Log{"求積図形: project 8"});

    // A write that fails is reported; the host's save goes on.
    ModulDataStore::FailNextStore(APIERR_MEMFULL);
    DGTest::ExpectAlert(GSErrorText(APIERR_MEMFULL));
    palette.ProjectionNotification(APINotify_PreSave);
    // The failure is reported by an alert and does not close the palette.
    EXPECT_TRUE(palette.IsOn());
}

TEST_F(CSumetraPaletteEventsTest, AStoryChangeSendsHintOneAndShowsTheStoryButNotWhileBusy)
{
    const short id = OpenWithAreaFigurePalette();
    // Stories count from 0, so 1 is the one named 2階.
    HostProject::SetCurrentStory(1);
    palette.ProjectionNotification(APINotify_ChangeFloor);
    // The hint is sent under the busy flag, which is clear again afterwards.
    EXPECT_EQ(TakeLog(), (Log{"求積図形: hint 1 (busy)", "求積図形: project 1048576"}));
    EXPECT_FALSE(palette.IsBusy());
    EXPECT_EQ(DGGetItemText(id, CurrentStory), UniString(u"2階"));

    HostProject::SetCurrentStory(0);
    // With the flag set beforehand hint 1 is left out, but the event still goes on to the
    // sub-palette and the story shown is updated. The flag stays set, as the handler must not
    // clear a flag it did not set itself.
    palette.BusyFlag() = true;
    palette.ProjectionNotification(APINotify_ChangeFloor);
    EXPECT_EQ(TakeLog(), Log{"求積図形: project 1048576 (busy)"});
    EXPECT_TRUE(palette.IsBusy());
    EXPECT_EQ(DGGetItemText(id, CurrentStory), UniString(u"1階"));
    palette.BusyFlag() = false;

    // Closed, the palette does nothing with it.
    palette.ClosePalette();
    palette.ProjectionNotification(APINotify_ChangeFloor);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(CSumetraPaletteEventsTest, PlanSelectionsReachTheOpenSubPalettesUnlessBusy)
{
    OpenWithAreaFigurePalette();
    bool delivered = false;
    EXPECT_EQ(HostEvents::PostSelectionChange(&delivered), NoError);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(TakeLog(), Log{"求積図形: selection"});
    {
        // The guard holds the flag until the closing brace. The selection posted meanwhile is
        // dropped and not delivered later, as the empty log after the block shows.
        const CSumetraBusyGuard busy(palette.BusyFlag());
        HostEvents::PostSelectionChange();
    }
    EXPECT_TRUE(TakeLog().empty());

    // Element events go on to the sub-palettes too.
    API_NotifyElementType event{};
    event.notifID = APINotifyElement_Edit;
    EXPECT_EQ(palette.ElementEventHandlerProc(&event), NoError);
    EXPECT_EQ(TakeLog(), Log{"求積図形: element 4"});

    // After closing no handler is left to the host.
    palette.ClosePalette();
    // delivered was true after the first selection, so false here shows that closing the palette
    // took its handler away from the host.
    HostEvents::PostSelectionChange(&delivered);
    EXPECT_FALSE(delivered);
}

// ---- Teamwork ------------------------------------------------------------------------------------------------------

class TeamworkTest : public CSumetraPaletteEventsTest {
protected:
    // The two users must differ from each other and from 0, which marks an element nobody holds.
    static constexpr short kUser = 2;
    static constexpr short kOther = 7;

    void SetUp() override
    {
        // The base fixture is set up first and teamwork switched on afterwards, so elements a test
        // places belong to kUser unless it gives them another owner.
        CSumetraPaletteEventsTest::SetUp();
        HostProject::SetTeamwork(true, kUser);
    }

    // A source of an automatic area on the story, held by the user.
    API_Guid AddSource(short story)
    {
        // The line is a real element on the story, and its header makes the entry in that floor's
        // m_autoAreas. The result of Search is used directly, so the story must have a floor.
        const API_Guid source = AddLine(0, 0, 1, 1, 1, story);
        API_Elem_Head head = HostElements::Record(source)->header;
        Param().m_floors.Search(story)->m_autoAreas.Add(CAutoAreaParam(&head));
        return source;
    }

    // Read from the host's record of the element, so it shows the actual reservation and not what
    // the palette believes.
    static short Owner(const API_Guid& guid) { return HostElements::Record(guid)->header.userId; }

    // Items 14 to 16 as they show.
    static std::tuple<UniString, UniString, short> Shown(short id)
    {
        return {DGGetItemText(id, TeamworkText), DGGetItemText(id, Reserve), DGGetItemIcon(id, TeamworkIcon)};
    }
    // The button names what a press would do, so a reserved floor goes with 解放 and one that is not
    // with 確保.
    static std::tuple<UniString, UniString, short> Reserved() { return {u"フロア編集可能", u"解放", 2702}; }
    static std::tuple<UniString, UniString, short> NotReserved() { return {u"フロア未確保", u"確保", 2701}; }
};

TEST_F(TeamworkTest, AFloorCountsAsReservedWhenEverythingTheAddOnChangesThereIsTheUsers)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    const auto figure = PlaceCircle(0, 0.0);
    const API_Guid source = AddSource(0);
    const API_Guid hotlinked = AddSource(0);
    // A hotlinked source held by another user is present in all the cases, and the first one still
    // counts as reserved, so such a source is left out of the test.
    HostElements::SetHotlink(hotlinked, AddLine(5, 5, 6, 6));
    HostElements::SetOwner(hotlinked, kOther);

    // Each case changes the state from the same start, and the loop puts it back. An element held
    // by nobody counts against the floor just like one held by another user, and the tables count
    // only with m_tableInTeamwork set.
    const struct {
        const char* state;
        std::function<void()> make;
        bool reserved;
    } cases[] = {
        {"everything the user's, a hotlinked source another's", [] {}, true},
        {"a figure another's", [&] { HostElements::SetOwner(figure->m_object.head.guid, kOther); }, false},
        {"a figure nobody's", [&] { HostElements::SetOwner(figure->m_object.head.guid, 0); }, false},
        {"a source another's", [&] { HostElements::SetOwner(source, kOther); }, false},
        {"the floor's sheets not the user's", [&] { palette.floorSheets = false; }, false},
        {"the tables not the user's, not included", [&] { palette.tableSheets = false; }, true},
        {"the tables not the user's, included",
         [&] {
             palette.tableSheets = false;
             Param().m_tableInTeamwork = true;
         },
         false},
        {"the tables the user's, included", [&] { Param().m_tableInTeamwork = true; }, true},
        {"offline", [] { HostProject::SetOnline(false); }, false},
        {"a story without a floor",
         [&] {
             HostProject::SetStories(0, {0.0, 3.0, 6.0}, {u"1階", u"2階", u"3階"});
             HostProject::SetCurrentStory(2);
         },
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.state);
        each.make();
        // The handler works out the state again and shows it, so both the answer of
        // IsFloorReserved and items 14 to 16 are checked after it.
        palette.ElementReservationChangeHandler();
        EXPECT_EQ(palette.IsFloorReserved(), each.reserved);
        EXPECT_EQ(Shown(id), each.reserved ? Reserved() : NotReserved());
        // Back to the first state.
        HostElements::SetOwner(figure->m_object.head.guid, kUser);
        HostElements::SetOwner(source, kUser);
        palette.floorSheets = palette.tableSheets = true;
        Param().m_tableInTeamwork = false;
        HostProject::SetOnline(true);
        HostProject::SetStories(0, {0.0, 3.0}, {u"1階", u"2階"});
    }
}

// With no figure or source that is not the user's, the floor counts as reserved, and the items
// show it right after opening without an event.
TEST_F(TeamworkTest, AnEmptyFloorCountsAsReservedFromTheStart)
{
    const short id = Open();
    EXPECT_TRUE(palette.IsFloorReserved());
    EXPECT_EQ(Shown(id), Reserved());
}

TEST_F(TeamworkTest, ReservingTakesWhatIsFreeAndAnElementOfAnotherUserKeepsTheFloorUnreserved)
{
    const short id = Open();
    const auto free = PlaceCircle(0, 0.0);
    const auto theirs = PlaceCircle(0, 3.0);
    const auto upstairs = PlaceCircle(1, 0.0);
    const API_Guid source = AddSource(0);
    // Four owners to tell apart: a free figure, one of another user, a free one on the other
    // floor, and a free source.
    HostElements::SetOwner(free->m_object.head.guid, 0);
    HostElements::SetOwner(theirs->m_object.head.guid, kOther);
    HostElements::SetOwner(upstairs->m_object.head.guid, 0);
    HostElements::SetOwner(source, 0);
    palette.ElementReservationChangeHandler();
    ASSERT_EQ(Shown(id), NotReserved());
    TakeLog();

    // The floor is not reserved, so the press reserves. It takes the free figure and source of
    // this floor, while the figure of the other user keeps the state as it was.
    DGTest::Click(id, Reserve);
    EXPECT_EQ(Owner(free->m_object.head.guid), kUser);
    EXPECT_EQ(Owner(source), kUser);
    EXPECT_EQ(Owner(theirs->m_object.head.guid), kOther);
    EXPECT_EQ(Owner(upstairs->m_object.head.guid), 0);
    // Without the include flag the building-area tables take no part.
    EXPECT_EQ(TakeLog(), Log{"reserve floor sheets 0"});
    EXPECT_EQ(Shown(id), NotReserved());

    // The other user lets go; the next press takes it, and the host's report shows the floor reserved.
    HostElements::SetOwner(theirs->m_object.head.guid, 0);
    Param().m_tableInTeamwork = true;
    DGTest::Click(id, Reserve);
    EXPECT_EQ(Owner(theirs->m_object.head.guid), kUser);
    EXPECT_EQ(TakeLog(), (Log{"reserve floor sheets 0", "reserve table sheets"}));
    EXPECT_TRUE(palette.IsFloorReserved());
    EXPECT_EQ(Shown(id), Reserved());
}

TEST_F(TeamworkTest, ReleasingGivesBackTheFloorsFiguresAndSourcesButNotAnotherUsers)
{
    const short id = Open();
    // Placed by the user and so held by the user; the floor starts reserved, and the press below
    // releases.
    const auto mine = PlaceCircle(0, 0.0);
    const auto upstairs = PlaceCircle(1, 0.0);
    const API_Guid source = AddSource(0);
    palette.ElementReservationChangeHandler();
    ASSERT_EQ(Shown(id), Reserved());
    Param().m_tableInTeamwork = true;
    TakeLog();

    DGTest::Click(id, Reserve);
    EXPECT_EQ(Owner(mine->m_object.head.guid), 0);
    EXPECT_EQ(Owner(source), 0);
    // The figure on the other floor stays with the user, as releasing covers the current story's
    // floor.
    EXPECT_EQ(Owner(upstairs->m_object.head.guid), kUser);
    EXPECT_EQ(TakeLog(), (Log{"release floor sheets 0", "release table sheets"}));
    EXPECT_EQ(Shown(id), NotReserved());
}

// Reserving goes in steps: the figures, the floor's sheets, then the sources. The first step that
// fails ends it, and what earlier steps took is kept.
TEST_F(TeamworkTest, AFailedRequestEndsTheReservationThere)
{
    const short id = Open();
    const auto figure = PlaceCircle(0, 0.0);
    const API_Guid source = AddSource(0);
    HostElements::SetOwner(figure->m_object.head.guid, 0);
    HostElements::SetOwner(source, 0);
    palette.ElementReservationChangeHandler();
    TakeLog();

    // The figures' request fails: nothing further is asked, and nothing is reported.
    HostFaults::FailNext(HostOp::Reserve, APIERR_REFUSEDCMD);
    // The empty log shows that not even the sheets were asked for after the figures failed.
    DGTest::Click(id, Reserve);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(Owner(source), 0);
    // The floor's sheets cannot be reserved: the sources are not asked for.
    palette.sheetResult = APIERR_NOTMINE;
    // Called directly to see the result. The figure is the user's now, since its request came
    // before the one for the sheets, and it is not given back.
    EXPECT_EQ(palette.DoTeamwork(id), APIERR_NOTMINE);
    EXPECT_EQ(Owner(figure->m_object.head.guid), kUser);
    EXPECT_EQ(Owner(source), 0);
    EXPECT_TRUE(DGTest::Alerts().empty());
}

TEST_F(TeamworkTest, OfflineTheButtonDoesNothing)
{
    const short id = Open();
    const auto figure = PlaceCircle(0, 0.0);
    HostElements::SetOwner(figure->m_object.head.guid, 0);
    // The free figure would be taken by a press while online, so its owner staying 0 shows that
    // being offline stops the request.
    HostProject::SetOnline(false);
    palette.ElementReservationChangeHandler();
    TakeLog();
    DGTest::Click(id, Reserve);
    EXPECT_EQ(Owner(figure->m_object.head.guid), 0);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(Shown(id), NotReserved());
}

TEST_F(TeamworkTest, TheIncludeCheckBoxBringsTheTablesIntoTheStateAndIsShownAtTheNextOpening)
{
    const short id = Open();
    // The tables are not the user's from here on, so the check box alone decides: off, the floor
    // shows as reserved; on, it does not.
    palette.tableSheets = false;
    ASSERT_EQ(Shown(id), Reserved());
    DGTest::Click(id, IncludeTable);
    EXPECT_TRUE(Param().m_tableInTeamwork);
    EXPECT_EQ(Shown(id), NotReserved());
    DGTest::Click(id, IncludeTable);
    EXPECT_FALSE(Param().m_tableInTeamwork);
    EXPECT_EQ(Shown(id), Reserved());

    DGTest::Click(id, IncludeTable);
    palette.ClosePalette();
    const short again = Open();
    // The box was left on before closing. The new dialog shows 1 and takes the tables into account
    // at once, as the flag is kept in the project data and not in the dialog.
    EXPECT_EQ(DGGetItemValLong(again, IncludeTable), 1);
    EXPECT_EQ(Shown(again), NotReserved());
}

TEST_F(TeamworkTest, AStoryChangeShowsTheNewFloorsState)
{
    const short id = Open();
    const auto upstairs = PlaceCircle(1, 0.0);
    // Only the upper floor has an element of another user, so the state must turn with the story,
    // in both directions, without a report of a changed reservation.
    HostElements::SetOwner(upstairs->m_object.head.guid, kOther);
    HostProject::SetCurrentStory(1);
    palette.ProjectionNotification(APINotify_ChangeFloor);
    EXPECT_EQ(Shown(id), NotReserved());
    HostProject::SetCurrentStory(0);
    palette.ProjectionNotification(APINotify_ChangeFloor);
    EXPECT_EQ(Shown(id), Reserved());
}

}  // namespace
