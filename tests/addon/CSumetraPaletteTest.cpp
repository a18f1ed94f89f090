// The main palette opened on stored projects: its pop-ups, story name, enabling, layers, size and layout, its
// sub-palettes made once and kept, and its closing.
#include "CGSUtil.h"
#include "GSWriteReport.h"
#include "MainPaletteFixture.h"

namespace {

using GS::UniString;
using namespace MainPaletteItem;
using Entries = std::vector<std::pair<UniString, long long>>;

// Opens the main palette on projects prepared by StoreProject and checks what it shows and what it
// does to the host: layers, windows, menu text and stored data. The project has to be stored
// before Open, since the palette takes its data from there; afterwards Param gives the data in use
// and palette the object under test. Later tests follow the sub-palettes through hiding, showing
// and closing, using the log and the made counters that the fixture's palette keeps. The busy
// guard is tested without opening the palette.
class CSumetraPaletteTest : public MainPaletteFixture {};

TEST_F(CSumetraPaletteTest, ThePopUpsShowTheTreesMarkedWhenChangedAndTheCurrentTreesRoundingSet)
{
    // The ids are assigned while the project is built and carried out of the lambda, because each
    // pop-up entry is compared together with the id it holds.
    int main = 0, annex = 0;
    StoreProject([&](CSumetraParam& p) {
        p.m_env.m_roundSets.push_back(CRoundTypeParam(1, u"詳細", CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 3),
                                                      CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 3),
                                                      CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 1),
                                                      CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 3), 1));
        // The last argument gives this tree rounding set 1, so the pop-up must select 詳細 and not
        // the first entry, 標準設定.
        main = AddTree(p, u"本館", 0, 1);
        annex = AddTree(p, u"別館");
        // The reference copy is taken while both trees are unchanged. The edit of the annex that
        // follows then makes only that tree differ, which is what puts the asterisk before its
        // name; copied after the edit, the reference would leave nothing to mark.
        p.m_refTree = p.m_mainTree;
        // The annex's top item no longer rounds as when it was inserted.
        p.m_mainTree.Search(annex)->m_children[0].m_floorRule = CRoundTypeItem(CRoundTypeTable::ROUND_UP, 1);
        p.m_currentTree = main;
    });
    const short id = Open();
    ASSERT_NE(id, 0);

    EXPECT_EQ(PopUp(id, Trees), (Entries{{u"本館", main}, {u"*別館", annex}}));
    EXPECT_EQ(Selected(id, Trees), UniString(u"本館"));
    EXPECT_EQ(PopUp(id, RoundSets), (Entries{{u"標準設定", 0}, {u"詳細", 1}}));
    EXPECT_EQ(Selected(id, RoundSets), UniString(u"詳細"));
    EXPECT_EQ(DGGetItemText(id, CurrentStory), UniString(u"1階"));
    // Two trees: either can be deleted. No pattern in the settings: nothing to insert.
    EXPECT_TRUE(DGIsItemEnabled(id, TreeDelete));
    EXPECT_FALSE(DGIsItemEnabled(id, TreeInsert));
    for (const short item : {Floors, FloorCopy, Output, Settings, TreeCopy, Trees, RoundSets, AutoDivision,
                             AreaFigures, CalculationTree}) {
        EXPECT_TRUE(DGIsItemEnabled(id, item)) << item;
    }
}

TEST_F(CSumetraPaletteTest, WithOneTreeItCannotBeDeletedAndWithAPatternOneCanBeInserted)
{
    StoreProject([&](CSumetraParam& p) {
        p.m_currentTree = AddTree(p, u"本館");
        p.m_refTree = p.m_mainTree;
        // A pattern is a CSumetraParam of its own with a tree in it, kept inside the settings. One
        // such entry is enough to enable the insert button.
        CSumetraParam pattern;
        AddTree(pattern, u"標準");
        p.m_env.m_patterns.push_back(pattern);
    });
    const short id = Open();
    ASSERT_NE(id, 0);
    EXPECT_EQ(PopUp(id, Trees).size(), 1u);
    EXPECT_FALSE(DGIsItemEnabled(id, TreeDelete));
    EXPECT_TRUE(DGIsItemEnabled(id, TreeInsert));
}

TEST_F(CSumetraPaletteTest, OnlyTheCurrentTreesLayerIsShownAndItIsUnlocked)
{
    // Starts out both hidden and locked, so the check after opening proves that both flags were
    // cleared and not merely left unset.
    const short first = HostAttributes::AddLayer(u"本館レイヤ", APILay_Hidden | APILay_Locked);
    const short second = HostAttributes::AddLayer(u"別館レイヤ");
    const short third = HostAttributes::AddLayer(u"倉庫レイヤ");
    StoreProject([&](CSumetraParam& p) {
        p.m_currentTree = AddTree(p, u"本館", first);
        AddTree(p, u"別館", second);
        AddTree(p, u"倉庫", third);
        // Shares its layer with 別館, so the palette meets the same layer twice while hiding those
        // of the other trees.
        AddTree(p, u"車庫", second);
        p.m_refTree = p.m_mainTree;
    });
    ASSERT_NE(Open(), 0);
    EXPECT_EQ(HostAttributes::LayerFlags(first) & (APILay_Hidden | APILay_Locked), 0u);
    EXPECT_NE(HostAttributes::LayerFlags(second) & APILay_Hidden, 0u);
    EXPECT_NE(HostAttributes::LayerFlags(third) & APILay_Hidden, 0u);
    // The settings' layer, which no tree uses, is left alone.
    const short own = HostAttributes::Find(API_LayerID, UniString(u"スメトラ"));
    EXPECT_EQ(HostAttributes::LayerFlags(own) & APILay_Hidden, 0u);
}

TEST_F(CSumetraPaletteTest, ATreeWithoutALayerCountsWithTheSettingsLayer)
{
    const short other = HostAttributes::AddLayer(u"別館レイヤ");
    StoreProject([&](CSumetraParam& p) {
        AddTree(p, u"本館");
        p.m_currentTree = AddTree(p, u"別館", other);
        p.m_refTree = p.m_mainTree;
    });
    ASSERT_NE(Open(), 0);
    const short own = HostAttributes::Find(API_LayerID, UniString(u"スメトラ"));
    // Here the settings' layer is hidden, because 本館 has no layer of its own, counts with this
    // one, and is not the current tree.
    EXPECT_NE(HostAttributes::LayerFlags(own) & APILay_Hidden, 0u);
    EXPECT_EQ(HostAttributes::LayerFlags(other) & APILay_Hidden, 0u);
}

TEST_F(CSumetraPaletteTest, OnlyWithATeamworkConnectionThePaletteShowsTheTeamworkItemsAndIsTaller)
{
    for (const bool teamwork : {false, true}) {
        SCOPED_TRACE(teamwork ? "teamwork" : "solo");
        // User 3 is passed in both rounds, so the 0 expected later without teamwork shows that the
        // palette ignores the number and not that the host had none.
        HostProject::SetTeamwork(teamwork, 3);
        const short id = Open();
        ASSERT_NE(id, 0);
        short width = 0, height = 0;
        DGGetDialogClientSize(0, id, DG_CLIENT_CURRENT, &width, &height);
        EXPECT_EQ(width, 300);
        EXPECT_EQ(height, teamwork ? 200 : 172);
        for (const short item : {TeamworkIcon, TeamworkText, Reserve, IncludeTable}) {
            EXPECT_EQ(DGIsItemVisible(id, item), teamwork) << item;
            EXPECT_EQ(DGIsItemEnabled(id, item), teamwork) << item;
        }
        EXPECT_EQ(Param().m_teamworkUser, teamwork ? 3 : 0);
        // Closed inside the loop so that the next round opens the palette afresh under the other
        // connection state.
        palette.ClosePalette();
    }
}

TEST_F(CSumetraPaletteTest, WideningThePaletteSharesTheWidthBetweenThePopUps)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    const auto rect = [id](short item) {
        short left = 0, right = 0;
        DGGetItemRect(id, item, &left, nullptr, &right, nullptr);
        return std::make_pair(left, right);
    };
    const auto tree = rect(Trees);
    const auto story = rect(CurrentStory);
    DGTest::Resize(id, 40, 0);
    // Of the 40 added, half goes to the tree pop-up, whose right edge moves by 20. The rounding
    // sets start 5 beyond that edge and end at 295 + 40 = 335, while the story name takes the full
    // 40.
    EXPECT_EQ(rect(Trees), std::make_pair(tree.first, static_cast<short>(tree.second + 20)));
    EXPECT_EQ(rect(RoundSets), std::make_pair(static_cast<short>(tree.second + 25), static_cast<short>(335)));
    EXPECT_EQ(rect(CurrentStory), std::make_pair(story.first, static_cast<short>(story.second + 40)));
    // Narrowed by an odd width: the half is truncated toward zero, from the edges kept at opening.
    DGTest::Resize(id, -27, 0);
    // The total change is now 40 - 27 = 13, and its half is 6. Halving each step by itself would
    // give 20 - 13 = 7, so this tells the two ways of reckoning apart. The right end is 295 + 13 =
    // 308.
    EXPECT_EQ(rect(Trees), std::make_pair(tree.first, static_cast<short>(tree.second + 6)));
    EXPECT_EQ(rect(RoundSets), std::make_pair(static_cast<short>(tree.second + 11), static_cast<short>(308)));
    EXPECT_FALSE(DGTest::InMoveGrowBatch(id));
}

TEST_F(CSumetraPaletteTest, EachSubPaletteIsMadeOnceHidesTheMainPaletteAndGoesBackToIt)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    EXPECT_EQ(palette.GetSubPalette(CSumetraPalette::Sub::AreaFigures), nullptr);

    EXPECT_EQ(DGTest::Click(id, AreaFigures), 0);
    CSumetraSubPalette* figures = palette.GetSubPalette(CSumetraPalette::Sub::AreaFigures);
    ASSERT_NE(figures, nullptr);
    EXPECT_TRUE(figures->IsOn());
    EXPECT_TRUE(DGIsModelessDialogVisible(figures->GetDialId()));
    EXPECT_FALSE(DGIsModelessDialogVisible(id));
    // Hidden is not closed: the main palette still counts as on while a sub-palette stands in for
    // it.
    EXPECT_TRUE(palette.IsOn());
    EXPECT_EQ(figures->GetMainPalette(), &palette);
    EXPECT_EQ(static_cast<RecordingSubPalette*>(figures)->Param(), &Param());
    EXPECT_EQ(figures->GetControlFlags() & 4, 4u);

    // Its button 1 shows the main palette and closes it.
    DGTest::Click(figures->GetDialId(), 1);
    EXPECT_FALSE(figures->IsOn());
    EXPECT_TRUE(DGIsModelessDialogVisible(id));

    DGTest::Click(id, AreaFigures);
    // This time the sub-palette is left by its close box instead of button 1, and the next click
    // on the main palette has to work all the same.
    DGTest::Click(figures->GetDialId(), DG_CLOSEBOX);
    DGTest::Click(id, CalculationTree);
    DGTest::Click(palette.GetSubPalette(CSumetraPalette::Sub::CalculationTree)->GetDialId(), 1);
    DGTest::Click(id, AutoDivision);
    EXPECT_EQ(palette.GetSubPalette(CSumetraPalette::Sub::AreaFigures), figures);
    // The area figures were opened twice, yet the count stays at 1 and the pointer is the one from
    // the first opening.
    EXPECT_EQ(palette.made[0], 1);
    EXPECT_EQ(palette.made[1], 1);
    EXPECT_EQ(palette.made[2], 1);

    // Closing the main palette closes the open sub-palette; the objects stay for the next opening.
    CSumetraSubPalette* division = palette.GetSubPalette(CSumetraPalette::Sub::AutoDivision);
    EXPECT_TRUE(division->IsOn());
    palette.ClosePalette();
    EXPECT_FALSE(division->IsOn());
    ASSERT_NE(Open(), 0);
    DGTest::Click(palette.GetDialId(), AutoDivision);
    EXPECT_TRUE(division->IsOn());
    // Still 1 after the main palette was closed and opened again: the second opening shows the
    // existing object.
    EXPECT_EQ(palette.made[2], 1);
}

TEST_F(CSumetraPaletteTest, HintsReachTheOpenSubPalettesInTheirOrder)
{
    ASSERT_NE(Open(), 0);
    // A user reaches one at a time; the palette serves every one that is open.
    palette.ShowSubPalette(CSumetraPalette::Sub::AutoDivision);
    palette.ShowSubPalette(CSumetraPalette::Sub::CalculationTree);
    palette.ShowSubPalette(CSumetraPalette::Sub::AreaFigures);
    // The calculation-tree palette is closed again; the others stay open.
    palette.GetSubPalette(CSumetraPalette::Sub::CalculationTree)->ClosePalette();
    // Drops what showing and closing wrote to the log, leaving only the entries made by the hint.
    palette.log.clear();
    palette.SendUpdateMessage(HINT_FLOORS);
    // The area figures come first although the automatic division was shown first, so the order is
    // fixed and does not depend on the order of opening. The closed palette gets nothing.
    EXPECT_EQ(palette.log, (std::vector<std::string>{"求積図形: hint 10", "自動分割: hint 10"}));
}

TEST_F(CSumetraPaletteTest, ABusyGuardGivesTheFlagBackAsItFoundIt)
{
    bool busy = false;
    {
        CSumetraBusyGuard outer(busy);
        EXPECT_TRUE(busy);
        {
            CSumetraBusyGuard inner(busy);
            EXPECT_TRUE(busy);
        }
        // The inner refresh does not clear the outer one's flag.
        EXPECT_TRUE(busy);
    }
    EXPECT_FALSE(busy);
    // Leaves the guarded scope either by an early return or by an exception; the flag has to be
    // given back on both ways out.
    const auto refresh = [&busy](bool early) {
        CSumetraBusyGuard guard(busy);
        if (early) return;
        // The literal is an unsigned int, and the EXPECT_THROW further down has to name that type,
        // since a catch clause does no arithmetic conversion.
        throw 2u;
    };
    refresh(true);
    EXPECT_FALSE(busy);
    EXPECT_THROW(refresh(false), unsigned int);
    EXPECT_FALSE(busy);
}

TEST_F(CSumetraPaletteTest, ClosingFromTheMenuWritesTheDataAndAFailedWriteKeepsThePaletteOpen)
{
    ASSERT_NE(Open(), 0);
    // Empties the store, so that finding no entry after the failed write shows that nothing was
    // written, not even in part.
    ModulDataStore::Clear();
    // Only the next store fails. The second CloseFromMenu therefore goes through without any
    // further preparation.
    ModulDataStore::FailNextStore(APIERR_MEMFULL);
    DGTest::ExpectAlert(GSErrorText(APIERR_MEMFULL));
    palette.CloseFromMenu();
    EXPECT_TRUE(palette.IsOn());
    EXPECT_EQ(Param().m_floors.size(), 2u);
    EXPECT_FALSE(ModulDataStore::Find(u"SUMETRA").has_value());

    palette.CloseFromMenu();
    EXPECT_FALSE(palette.IsOn());
    EXPECT_TRUE(ModulDataStore::Find(u"SUMETRA").has_value());
    // The data is emptied only once it has been written; after the failed attempt both floors were
    // still there.
    EXPECT_TRUE(Param().m_floors.empty());
}

TEST_F(CSumetraPaletteTest, ClosedByTheHostThePaletteKeepsItsDataUntilTheNextOpening)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    ModelessWindows::Send(id, APIPalMsg_ClosePalette);
    EXPECT_FALSE(palette.IsOn());
    // Even when the host does the closing, the palette has to detach its handler for new elements,
    // or the host would go on calling it for a closed palette.
    EXPECT_FALSE(HostEvents::HasNewElementHandler());
    EXPECT_EQ(HostMenus::ItemText(SumetraIds::Menu, SumetraIds::MenuItem), UniString(u"スメトラ"));
    // Unlike closing from the menu, this way does not empty the data: both floors remain.
    EXPECT_EQ(Param().m_floors.size(), 2u);
}

}  // namespace
