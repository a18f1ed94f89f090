// The main palette's commands: the floor-plan gate of items 1 to 4, the floors, the floor copy, the settings
// with their comparison, question and re-application, the tree commands and pop-ups, with their undo titles, the
// hints in their order and the writes of the project data.
#include "GSWriteReport.h"
#include "HostDatabases.hpp"
#include "MainPaletteFixture.h"

namespace {

using GS::UniString;
using namespace MainPaletteItem;
using Log = std::vector<std::string>;
using Entries = std::vector<std::pair<UniString, long long>>;

// An alert is announced with ExpectAlert before the call that raises it. The number after the text
// is the button that answers: 1 is はい, 2 is いいえ. After a 2, ApplySettings still returns NoError.
const char16_t* const kApplyQuestion = u"更新を適用します。よろしいですか？";
// Answered with 2, the tree stays and no hint goes out. Answered with 1, it is removed, the hints
// are sent and the project data is written.
const char16_t* const kDeleteQuestion = u"現在選択されている計算パターンを削除します。\nよろしいですか？";

// The tests note how many stores, undoable commands or element changes there are, run a command by
// a click or a direct call, then compare what was added, the log and the project data. TakeLog
// hands over the log and empties it, so a comparison covers the calls since the one before.
class CSumetraPaletteCommandsTest : public MainPaletteFixture {
protected:
    // The undoable commands run since the count was taken: title and result.
    static std::vector<std::pair<UniString, GSErrCode>> UndoSince(std::size_t from)
    {
        // The host's list keeps growing during a test, so the caller notes its size first and
        // passes it here: noted at 2, with 3 commands now, the result holds the third. Whole lists
        // are compared with ==, so an extra command fails a test as well as a missing one.
        std::vector<std::pair<UniString, GSErrCode>> commands;
        const auto& all = HostEvents::UndoCommands();
        for (std::size_t i = from; i < all.size(); ++i) commands.emplace_back(all[i].title, all[i].result);
        return commands;
    }

    // Opens the palette with every sub-palette open (the hints go to them) and an empty log.
    short OpenWithSubPalettes()
    {
        const short id = Open();
        for (const auto sub : {CSumetraPalette::Sub::AreaFigures, CSumetraPalette::Sub::CalculationTree,
                               CSumetraPalette::Sub::AutoDivision}) {
            palette.ShowSubPalette(sub);
        }
        DGShowModelessDialog(id, DG_DF_FIRST);
        // Drops what opening and showing the sub-palettes logged; it would otherwise stand in
        // front of the lines a test expects.
        TakeLog();
        return id;
    }

    // Builds the expected log hint by hint, and within a hint in the fixed order of the three
    // sub-palettes. Hints({7, 11}) gives six lines: 7 for 求積図形, 計算ツリー and 自動分割, then 11 for the
    // same three. Hints sent in another order therefore fail the comparison.
    static Log Hints(std::initializer_list<int> hints)
    {
        Log log;
        for (const int hint : hints) {
            for (const char* name : {"求積図形", "計算ツリー", "自動分割"}) {
                log.push_back(std::string(name) + ": hint " + std::to_string(hint));
            }
        }
        return log;
    }

    // Reads the parameter through the guid of the placed element, so a test sees what was written
    // to the plan and not what the project data holds.
    static double SymbolX(const CArea1ObjectPtr& figure) { return Number(figure->m_object.head.guid, "area_symbol_x"); }
};

// ---- The floor-plan gate ---------------------------------------------------------------------------------------

TEST_F(CSumetraPaletteCommandsTest, ItemsOneToFourRunOnTheFloorPlanAndReportTheirErrors)
{
    const short id = Open();
    // Pairs an item with the one log line its click must leave. The log is compared as a whole, so
    // a second call or a stray hint would fail too.
    const struct {
        short item;
        const char* call;
    } items[] = {{Floors, "floors dialog"}, {FloorCopy, "floor copy dialog"}, {Output, "output dialog"},
                 {Settings, "settings dialog"}};
    for (const auto& each : items) {
        DGTest::Click(id, each.item);
        EXPECT_EQ(TakeLog(), Log{each.call});
    }
    EXPECT_TRUE(DGTest::Alerts().empty());

    // An error is reported and the items are left as they are; the cancel code is silent.
    DGDisableItem(id, Floors);
    // The item Floors, disabled by hand, serves as a marker: a refresh of the items would enable
    // it again, so finding it still disabled shows that a failed or cancelled command does not
    // refresh them.
    palette.results[Output] = APIERR_GENERAL;
    DGTest::ExpectAlert(GSErrorText(APIERR_GENERAL));
    DGTest::Click(id, Output);
    EXPECT_FALSE(DGIsItemEnabled(id, Floors));
    palette.results[Output] = APIERR_CANCEL;
    DGTest::Click(id, Output);
    EXPECT_FALSE(DGIsItemEnabled(id, Floors));
    // A command that succeeds is followed by the refresh, and Floors is enabled again. Without
    // this step the two checks before it would also pass if a click on Output could not affect
    // Floors at all.
    palette.results[Output] = NoError;
    DGTest::Click(id, Output);
    EXPECT_TRUE(DGIsItemEnabled(id, Floors));
}

// The gate goes by the current database. With a worksheet current the clicks open no dialog and
// raise no alert, so the wrong window is not treated as an error.
TEST_F(CSumetraPaletteCommandsTest, ItemsOneToFourDoNothingWhileAnotherWindowIsInFront)
{
    const short id = Open();
    const API_DatabaseInfo sheet = HostDatabases::Add(APIWind_WorksheetID, u"求積図");
    ASSERT_TRUE(HostDatabases::SetCurrent(sheet));
    for (const short item : {Floors, FloorCopy, Output, Settings}) DGTest::Click(id, item);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(DGTest::Alerts().empty());

    // A database query that fails is reported, and nothing runs.
    ASSERT_TRUE(HostDatabases::SetCurrent(HostDatabases::FloorPlan()));
    // The floor plan is current again, so the gate would let the click through; the one failing
    // query is what stops it. Unlike the refusal on a worksheet, this one has to raise an alert.
    HostFaults::FailNextRequest(APIDb_GetCurrentDatabaseID, APIERR_GENERAL);
    DGTest::ExpectAlert(GSErrorText(APIERR_GENERAL));
    DGTest::Click(id, Floors);
    EXPECT_TRUE(TakeLog().empty());
}

// ---- Floors ------------------------------------------------------------------------------------------------------

TEST_F(CSumetraPaletteCommandsTest, AcceptedFloorsReplaceTheProjectsAndSendHintTen)
{
    OpenWithSubPalettes();
    const int stores = ModulDataStore::StoreCount();
    // The changes are made to a separate array, so the project's floors can change only through
    // ApplyFloorSettings.
    CFloorParamArray floors = Param().m_floors;
    floors[1].m_calc = false;
    // The array says true while the call passes false. The project ends up with false, so the flag
    // inside the array handed in does not come through.
    floors.m_perFloor = true;
    palette.ApplyFloorSettings(floors, false);
    EXPECT_FALSE(Param().m_floors[1].m_calc);
    EXPECT_FALSE(Param().m_floors.m_perFloor);
    EXPECT_EQ(TakeLog(), Hints({10}));
    // The accepted floors are taken into the data in memory; no write to the store follows at this
    // point.
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
}

// DoFloorCopy runs the work it is given inside the command. The result of that work becomes both
// the recorded result of the command and the return value, and the hint follows even after a
// cancel or an error.
TEST_F(CSumetraPaletteCommandsTest, TheFloorCopyIsOneUndoableCommandFollowedByHintOneWhateverItGave)
{
    OpenWithSubPalettes();
    for (const GSErrCode result : {NoError, APIERR_CANCEL, APIERR_GENERAL}) {
        const std::size_t undo = HostEvents::UndoCommands().size();
        EXPECT_EQ(palette.DoFloorCopy([result]() { return static_cast<int>(result); }), result);
        EXPECT_EQ(UndoSince(undo), (std::vector<std::pair<UniString, GSErrCode>>{{u"スメトラ[基準階]", result}}));
        EXPECT_EQ(TakeLog(), Hints({1}));
    }
}

// ---- Settings ------------------------------------------------------------------------------------------------------

// Each change of one setting and the groups it falls into.
TEST_F(CSumetraPaletteCommandsTest, EachSettingFallsIntoItsGroups)
{
    using Changes = CSumetraPalette::SettingsChanges;
    // SettingsChanges is filled by position: rounding, drawing, lists, conversion, patterns. The
    // values are plain bools, so a new order of its members would change the meaning of these
    // lines without an error from the compiler.
    const auto rounding = Changes{true, false, false, false, false};
    const auto drawing = Changes{false, true, false, false, false};
    const auto lists = Changes{false, false, true, false, false};
    // One of the cases captures this pattern by reference, so it has to live as long as the table.
    CSumetraParam pattern;
    AddTree(pattern, u"標準");
    // The groups are compared as a whole, so a setting that falls into one group too many fails as
    // well. The legacy base switch belongs to two groups, and the figure layer to none. The marks
    // case calls nothing but Search, so its expected group relies on that call itself altering
    // m_common.
    const struct {
        const char* setting;
        std::function<void(CEnvParam&)> change;
        Changes groups;
    } cases[] = {
        {"nothing", [](CEnvParam&) {}, Changes{}},
        {"figure layer", [](CEnvParam& e) { e.m_layer = 9; }, Changes{}},
        {"rounding set", [](CEnvParam& e) { e.m_roundSets[0].figureRule.digits = 3; }, rounding},
        {"added rounding set", [](CEnvParam& e) { e.m_roundSets.emplace_back(); }, rounding},
        {"length snap", [](CEnvParam& e) { e.m_lengthSnap = 3; }, rounding},
        {"drawing length commas", [](CEnvParam& e) { e.m_lengthComma = true; }, rounding},
        {"area commas", [](CEnvParam& e) { e.m_areaComma = true; }, rounding},
        {"blank decimals", [](CEnvParam& e) { e.m_blankDecimals = false; }, rounding},
        {"zero decimal", [](CEnvParam& e) { e.m_dropZeroDecimal = false; }, rounding},
        {"legacy base switch", [](CEnvParam& e) { e.m_triangle.baseSwitch = !e.m_triangle.baseSwitch; },
         Changes{true, true, false, false, false}},
        {"no fill pens", [](CEnvParam& e) { e.m_noFillPens = true; }, drawing},
        {"triangle", [](CEnvParam& e) { e.m_triangle.symbolX = 0.5; }, drawing},
        {"rectangle", [](CEnvParam& e) { e.m_rect.symbolX = 0.5; }, drawing},
        {"arc", [](CEnvParam& e) { e.m_arc.symbolX = 0.5; }, drawing},
        {"trapezoid", [](CEnvParam& e) { e.m_trapezoid.sizePX = 0.5; }, drawing},
        {"circle", [](CEnvParam& e) { e.m_circle.symbolX = 0.5; }, drawing},
        {"ellipse", [](CEnvParam& e) { e.m_ellipse.symbolX = 0.5; }, drawing},
        {"marks", [](CEnvParam& e) { e.m_common.Search(CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER); },
         drawing},
        {"renumbering", [](CEnvParam& e) { e.m_fillGaps = true; }, lists},
        {"figure list", [](CEnvParam& e) { e.m_figureList.indent = 3; }, lists},
        {"element list", [](CEnvParam& e) { e.m_elementList.indent = 3; }, lists},
        {"subtotal list", [](CEnvParam& e) { e.m_subtotalList.indent = 3; }, lists},
        {"floor sheet list", [](CEnvParam& e) { e.m_floorSheetList.indent = 3; }, lists},
        {"total area", [](CEnvParam& e) { e.m_totalArea.textSize = 9.0; },
         lists},
        {"tree display", [](CEnvParam& e) { e.m_treeShow.showFloorArea = false; }, lists},
        {"output layer", [](CEnvParam& e) { e.m_outputLayer = 9; }, lists},
        {"tsubo", [](CEnvParam& e) { e.m_tsubo = 0.3; }, Changes{false, false, false, true, false}},
        {"patterns", [&pattern](CEnvParam& e) { e.m_patterns.push_back(pattern); },
         Changes{false, false, false, false, true}},
        {"length snap and tsubo", [](CEnvParam& e) { e.m_lengthSnap = 0; e.m_tsubo = 1.0; },
         Changes{true, false, false, true, false}},
    };
    const CEnvParam inUse;
    for (const auto& each : cases) {
        // A fresh copy for the case keeps one change from leaking into the next, so the expected
        // groups describe this change alone.
        CEnvParam accepted = inUse;
        each.change(accepted);
        EXPECT_EQ(CSumetraPalette::CompareSettings(inUse, accepted, inUse.m_patterns), each.groups) << each.setting;
    }
    // The patterns are compared with those the dialog received, not with the settings in use.
    CEnvParam accepted = inUse;
    // The accepted settings now hold one pattern more than those in use. The group still stays
    // false, because the list passed as received already contains that pattern.
    accepted.m_patterns.push_back(pattern);
    EXPECT_FALSE(CSumetraPalette::CompareSettings(inUse, accepted, accepted.m_patterns).patterns);
}

// The stored copy differs from the settings in use, 0.5 against 0.3025 for m_tsubo, but that
// difference must not count as a change. The comparison is between the accepted settings and those
// in use, and these are equal here.
TEST_F(CSumetraPaletteCommandsTest, SettingsAcceptedWithoutAChangeAskNothingAndWriteNothing)
{
    const short id = OpenWithSubPalettes();
    const int stores = ModulDataStore::StoreCount();
    CEnvParam stored = Param().m_env;
    stored.m_tsubo = 0.5;
    EXPECT_EQ(palette.ApplySettings(id, Param().m_env, stored, u"/設定/スメトラ.dat", Param().m_env.m_patterns),
              NoError);
    EXPECT_TRUE(DGTest::Alerts().empty());
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    EXPECT_TRUE(TakeLog().empty());
    // The stored copy and the path are taken in any case.
    EXPECT_EQ(Param().m_envLoaded.m_tsubo, 0.5);
    EXPECT_EQ(Param().m_envPath, UniString(u"/設定/スメトラ.dat"));
}

// The conversion has a group of its own because it needs the question and the write but no work on
// the figures. The same accepted settings are offered twice, first refused and then confirmed.
TEST_F(CSumetraPaletteCommandsTest, AChangedConversionAloneIsTakenAndWrittenWithoutReapplication)
{
    const short id = OpenWithSubPalettes();
    // Gives a re-application something to work on; with an empty plan, the missing undoable
    // command would prove little.
    PlaceCircle(0, 0.0);
    const int stores = ModulDataStore::StoreCount();
    const std::size_t undo = HostEvents::UndoCommands().size();
    CEnvParam accepted = Param().m_env;
    accepted.m_tsubo = 0.3;

    // "いいえ": nothing is taken.
    DGTest::ExpectAlert(kApplyQuestion, 2);
    EXPECT_EQ(palette.ApplySettings(id, accepted, Param().m_envLoaded, Param().m_envPath, accepted.m_patterns),
              NoError);
    // 0.3025 is the value from before the call, so after a refusal the accepted 0.3 is dropped.
    EXPECT_EQ(Param().m_env.m_tsubo, 0.3025);
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    // The last alert raised is the question just answered. Its type, title and buttons are checked
    // here because ExpectAlert is given only the text and the answer.
    const DGTest::AlertRecord& question = DGTest::Alerts().back();
    EXPECT_EQ(question.type, -3);
    EXPECT_EQ(question.title, UniString(u"スメトラ"));
    EXPECT_EQ(question.button1, UniString(u"はい"));
    EXPECT_EQ(question.button2, UniString(u"いいえ"));

    // Now confirmed: 0.3 is taken and written with one store. The undo count dates from before the
    // first question, so neither of the two calls ran an undoable command.
    DGTest::ExpectAlert(kApplyQuestion, 1);
    EXPECT_EQ(palette.ApplySettings(id, accepted, Param().m_envLoaded, Param().m_envPath, accepted.m_patterns),
              NoError);
    EXPECT_EQ(Param().m_env.m_tsubo, 0.3);
    EXPECT_EQ(ModulDataStore::StoreCount(), stores + 1);
    EXPECT_TRUE(UndoSince(undo).empty());
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(CSumetraPaletteCommandsTest, ChangedDrawingResetsTheLayoutOfEveryFigureOnEveryFloor)
{
    const short id = OpenWithSubPalettes();
    const auto first = PlaceCircle(0, 0.0);
    const auto second = PlaceCircle(1, 5.0);
    // 0.7 plays the part of a position set by hand. It differs from the new 0.25, so finding 0.25
    // afterwards shows that the layout was reset and not kept.
    for (const auto& figure : {first, second}) EditParam(figure->m_object.head.guid, "area_symbol_x", 0.7);
    CEnvParam accepted = Param().m_env;
    accepted.m_circle.symbolX = 0.25;
    const std::size_t undo = HostEvents::UndoCommands().size();
    // Element changes are counted apart from the commands to show that none of them happened
    // outside the undoable command, where undoing it would leave them behind.
    const std::size_t changes = HostEvents::Changes().size();

    DGTest::ExpectAlert(kApplyQuestion, 1);
    EXPECT_EQ(palette.ApplySettings(id, accepted, Param().m_envLoaded, Param().m_envPath, accepted.m_patterns),
              NoError);
    EXPECT_EQ(SymbolX(first), 0.25);
    EXPECT_EQ(SymbolX(second), 0.25);
    EXPECT_EQ(UndoSince(undo), (std::vector<std::pair<UniString, GSErrCode>>{{u"スメトラ[環境設定]", NoError}}));
    EXPECT_TRUE(ChangesOutsideUndoableCommandsSince(changes).empty());
    // Hint 11 before the re-application; no rounding change, no hint 7.
    EXPECT_EQ(TakeLog(), Hints({11}));
    // One step of the window per floor.
    EXPECT_EQ(ProcessWindow::Maximum(), 2);
    // The value has reached the maximum, so both floors were gone through and not just that of the
    // current story.
    EXPECT_EQ(ProcessWindow::Value(), 2);
    EXPECT_FALSE(ProcessWindow::IsOpen());
}

// Here the texts and the layout part: a rounding change rewrites the texts of the figure but
// leaves the symbol where it was put, since the drawing group is not set.
TEST_F(CSumetraPaletteCommandsTest, ChangedRoundingSendsHintsSevenAndElevenAndKeepsTheLayout)
{
    const short id = OpenWithSubPalettes();
    const auto circle = PlaceCircle(0, 0.0);
    EditParam(circle->m_object.head.guid, "area_symbol_x", 0.7);
    // A text that no radius could give. If it is still there afterwards, the re-application did
    // not reach the circle.
    EditText(circle->m_object.head.guid, "radius_S", u"古い");
    CEnvParam accepted = Param().m_env;
    accepted.m_lengthComma = true;

    DGTest::ExpectAlert(kApplyQuestion, 1);
    EXPECT_EQ(palette.ApplySettings(id, accepted, Param().m_envLoaded, Param().m_envPath, accepted.m_patterns),
              NoError);
    EXPECT_EQ(TakeLog(), Hints({7, 11}));
    EXPECT_EQ(SymbolX(circle), 0.7);
    // The circle's radius is written as 1000, and with m_lengthComma set it reads 1,000. Both the
    // rewriting and the new setting are proved by this one text.
    EXPECT_EQ(Text(circle->m_object.head.guid, "radius_S"), UniString(u"1,000"));
}

TEST_F(CSumetraPaletteCommandsTest, TheRenumberingSwitchRenumbersTheCurrentFloorBeforeTheReapplication)
{
    const short id = OpenWithSubPalettes();
    // The third argument is the item number. The floor starts with the gaps 4 and 7, which filling
    // turns into 0 and 1 in the same order.
    const auto a = PlaceCircle(0, 0.0, 4);
    const auto b = PlaceCircle(0, 3.0, 7);
    const auto upstairs = PlaceCircle(1, 0.0, 5);
    CEnvParam accepted = Param().m_env;
    accepted.m_fillGaps = true;

    DGTest::ExpectAlert(kApplyQuestion, 1);
    EXPECT_EQ(palette.ApplySettings(id, accepted, Param().m_envLoaded, Param().m_envPath, accepted.m_patterns),
              NoError);
    EXPECT_EQ(a->m_itemNo, 0);
    EXPECT_EQ(b->m_itemNo, 1);
    // The text is m_itemNo plus one, so 1 reads "2". Had the re-application run before the
    // renumbering, the text would still come from the old 7. This check therefore holds the order
    // of the two steps.
    EXPECT_EQ(Text(b->m_object.head.guid, "area_symbol_str"), UniString(u"2"));
    // Only the current story's floor is renumbered.
    EXPECT_EQ(upstairs->m_itemNo, 5);
    EXPECT_EQ(TakeLog(), Hints({11}));
}

TEST_F(CSumetraPaletteCommandsTest, AFailedWriteOfAcceptedSettingsIsReported)
{
    const short id = Open();
    CEnvParam accepted = Param().m_env;
    accepted.m_tsubo = 0.3;
    DGTest::ExpectAlert(kApplyQuestion, 1);
    // Armed after the palette is open, so a write during opening cannot use up the failure. The
    // error comes back as the result of ApplySettings; the question is the one alert announced.
    ModulDataStore::FailNextStore(APIERR_MEMFULL);
    EXPECT_EQ(palette.ApplySettings(id, accepted, Param().m_envLoaded, Param().m_envPath, accepted.m_patterns),
              APIERR_MEMFULL);
}

// ---- Calculation trees -------------------------------------------------------------------------------------------

class TreeCommandsTest : public CSumetraPaletteCommandsTest {
protected:
    // Opens the palette on a project of the trees 本館 and 別館, with a calculation pattern 標準 in the settings
    // and a snapshot on the tree undo stack.
    short OpenTwoTrees(short annexLayer = 0)
    {
        // Both trees and the patterns are in the project before the palette opens. Pattern 0 holds
        // the tree 標準. 本館 is added without a layer and so has layer 0, which stands for the layer
        // in the settings.
        StoreProject([&](CSumetraParam& p) {
            main = AddTree(p, u"本館");
            annex = AddTree(p, u"別館", annexLayer);
            // Copied once both trees are in. Taken earlier, it would lack 別館, and the project
            // would start with a difference between m_refTree and m_mainTree.
            p.m_refTree = p.m_mainTree;
            p.m_currentTree = main;
            CSumetraParam pattern;
            AddTree(pattern, u"標準");
            p.m_env.m_patterns.push_back(pattern);
            // A pattern without a tree, at index 1, for the insertion that finds nothing to
            // insert.
            CSumetraParam empty;
            p.m_env.m_patterns.push_back(empty);
        });
        const short id = OpenWithSubPalettes();
        // Without an entry here, the checks that a command empties m_undo would pass on a stack
        // that was empty from the start.
        Param().m_undo.emplace_back();
        return id;
    }

    // Names in the order of the trees. A name belongs to the item found by the tree's code, and
    // the result of that lookup is used without a null check, so call this only while the trees
    // have their items.
    std::vector<UniString> TreeNames()
    {
        std::vector<UniString> names;
        for (const CAreaTree& tree : Param().m_mainTree.m_children) {
            names.push_back(Param().GetAreaObject(tree.m_code)->m_names.m_name);
        }
        return names;
    }

    // The codes AddTree gave the two trees, set while the project is being stored. Tests compare
    // them with m_currentTree and with the values of the pop-up.
    int main = 0;
    int annex = 0;
};

TEST_F(TreeCommandsTest, APatternTreeIsInsertedAsTheNewCurrentTreeOnTheChosenLayer)
{
    const short layer = HostAttributes::AddLayer(u"標準レイヤ");
    const short id = OpenTwoTrees();
    const int stores = ModulDataStore::StoreCount();
    // The index of the pattern in the settings, then the layer, as the dialog would return them.
    palette.patternChoice = std::make_pair(0, layer);
    DGTest::Click(id, TreeInsert);
    Log expected = Hints({14});
    // The dialog comes before the hints. Its line also shows what it is opened with: index 0 and
    // the figure layer of the settings.
    expected.insert(expected.begin(), "pattern dialog at 0 on layer " + std::to_string(Param().m_env.m_layer));
    EXPECT_EQ(TakeLog(), expected);

    ASSERT_EQ(TreeNames(), (std::vector<UniString>{u"本館", u"別館", u"標準"}));
    const CAreaTree& added = Param().m_mainTree.m_children.back();
    EXPECT_EQ(Param().m_currentTree, added.m_code);
    EXPECT_EQ(added.m_layer, layer);
    // The items of the pattern must have come into the project under the codes the new tree uses.
    // A tree whose item is missing gets no entry in the pop-up.
    EXPECT_NE(Param().GetAreaObject(added.m_children[0].m_code), nullptr);
    ASSERT_EQ(Param().m_refTree.m_children.size(), 3u);
    // m_refTree receives the new tree as well, so comparing the two finds no difference and the
    // insertion itself does not count as a change.
    EXPECT_FALSE(Param().m_refTree.m_children.back().ChangeCheck(added));
    // Shown unchanged, also at a later refresh.
    palette.SetTreeItem();
    EXPECT_EQ(PopUp(id, Trees).back(), std::make_pair(UniString(u"標準"), static_cast<long long>(added.m_code)));
    EXPECT_EQ(Selected(id, Trees), UniString(u"標準"));
    // The layer of the new current tree is shown and that of the tree before it is hidden. 本館 has
    // layer 0, so the layer hidden is the one in the settings.
    EXPECT_EQ(HostAttributes::LayerFlags(layer) & APILay_Hidden, 0u);
    EXPECT_NE(HostAttributes::LayerFlags(Param().m_env.m_layer) & APILay_Hidden, 0u);
    EXPECT_EQ(ModulDataStore::StoreCount(), stores + 1);
    EXPECT_TRUE(Param().m_undo.empty());

    // The same pattern again: its name is taken, so the new tree is numbered.
    palette.patternChoice = std::make_pair(0, Param().m_env.m_layer);
    DGTest::Click(id, TreeInsert);
    EXPECT_EQ(TreeNames().back(), UniString(u"標準 (2)"));
    EXPECT_EQ(Param().m_mainTree.m_children.back().m_layer, 0);
}

TEST_F(TreeCommandsTest, ACancelledOrEmptyPatternInsertsNothing)
{
    const short id = OpenTwoTrees();
    const int stores = ModulDataStore::StoreCount();
    // patternChoice is not set yet, and the dialog then counts as cancelled. DoTreeInsert is
    // called directly because a click would not hand back its result.
    EXPECT_EQ(palette.DoTreeInsert(id), APIERR_CANCEL);
    // Index 1 is the empty pattern, and 7 lies past the two patterns of the settings. Both end
    // with NoError and leave the trees, the current tree and the store alone.
    palette.patternChoice = std::make_pair(1, Param().m_env.m_layer);
    EXPECT_EQ(palette.DoTreeInsert(id), NoError);
    palette.patternChoice = std::make_pair(7, Param().m_env.m_layer);
    EXPECT_EQ(palette.DoTreeInsert(id), NoError);
    EXPECT_EQ(TreeNames(), (std::vector<UniString>{u"本館", u"別館"}));
    EXPECT_EQ(Param().m_currentTree, main);
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    EXPECT_EQ(TakeLog().size(), 3u);  // the three dialogs only
    // Cancelled from the button, the tree undo stack is emptied all the same.
    DGTest::Click(id, TreeInsert);
    EXPECT_TRUE(Param().m_undo.empty());
}

TEST_F(TreeCommandsTest, TheCurrentTreeIsCopiedWithNewItemsAndMadeCurrent)
{
    const short id = OpenTwoTrees();
    const int stores = ModulDataStore::StoreCount();
    DGTest::Click(id, TreeCopy);
    ASSERT_EQ(TreeNames(), (std::vector<UniString>{u"本館", u"別館", u"本館 (2)"}));
    const CAreaTree& copy = Param().m_mainTree.m_children.back();
    EXPECT_NE(copy.m_code, main);
    // Not just the root but also what lies below it needs new codes. Items are found by code, so a
    // shared one would make the copy and the original use the same item.
    EXPECT_NE(copy.m_children[0].m_code, Param().m_mainTree.m_children[0].m_children[0].m_code);
    EXPECT_EQ(Param().m_currentTree, copy.m_code);
    EXPECT_EQ(Param().m_refTree.m_children.size(), 3u);
    EXPECT_EQ(Selected(id, Trees), UniString(u"本館 (2)"));
    EXPECT_EQ(TakeLog(), Hints({14}));
    EXPECT_EQ(ModulDataStore::StoreCount(), stores + 1);
    EXPECT_TRUE(Param().m_undo.empty());
    EXPECT_TRUE(DGIsItemEnabled(id, TreeDelete));
}

TEST_F(TreeCommandsTest, DeletingTheChosenTreeAfterAYesMakesTheFirstTreeCurrent)
{
    const short id = OpenTwoTrees();
    const int stores = ModulDataStore::StoreCount();
    const std::size_t folders = Param().m_area4.size();
    // Values of the pop-up count from 1, so 2 is 別館. Choosing sends hints of its own, and the log
    // is emptied so that they do not mix with those of the deletion.
    DGTest::SetValue(id, Trees, 2);
    TakeLog();

    DGTest::ExpectAlert(kDeleteQuestion, 2);
    DGTest::Click(id, TreeDelete);
    EXPECT_EQ(TreeNames().size(), 2u);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(Param().m_undo.empty());

    // The last tree chosen and deleted: the first becomes current.
    DGTest::ExpectAlert(kDeleteQuestion, 1);
    DGTest::Click(id, TreeDelete);
    EXPECT_EQ(TreeNames(), std::vector<UniString>{u"本館"});
    ASSERT_EQ(Param().m_refTree.m_children.size(), 1u);
    EXPECT_EQ(Param().m_refTree.m_children[0].m_code, main);
    EXPECT_EQ(Param().m_currentTree, main);
    EXPECT_EQ(PopUp(id, Trees), (Entries{{u"本館", main}}));
    // Deleting takes the tree out of m_mainTree and m_refTree, while its folder stays in m_area4.
    EXPECT_EQ(Param().m_area4.size(), folders);
    EXPECT_EQ(TakeLog(), Hints({15}));
    EXPECT_EQ(ModulDataStore::StoreCount(), stores + 1);
    // The last tree cannot be deleted.
    EXPECT_FALSE(DGIsItemEnabled(id, TreeDelete));
}

// The position in the pop-up and the position among the trees can differ, so the chosen tree has
// to be found by its code. Here entry 2 belongs to the tree at index 2; going by position would
// delete 別館 at index 1.
TEST_F(TreeCommandsTest, ATreeWithoutItsItemDoesNotShiftWhichTreeIsDeleted)
{
    StoreProject([&](CSumetraParam& p) {
        AddTree(p, u"本館");
        annex = AddTree(p, u"別館");
        const int store = AddTree(p, u"倉庫");
        p.m_refTree = p.m_mainTree;
        p.m_currentTree = store;
    });
    const short id = Open();
    // The annex loses its folder: it has no entry, and 倉庫 is the second entry but the third tree.
    Param().m_area4.remove_if([this](const CArea4Object& folder) { return folder.m_code == annex; });
    palette.SetTreeItem();
    ASSERT_EQ(Selected(id, Trees), UniString(u"倉庫"));
    DGTest::ExpectAlert(kDeleteQuestion, 1);
    DGTest::Click(id, TreeDelete);
    ASSERT_EQ(Param().m_mainTree.m_children.size(), 2u);
    // Compared by code and not through TreeNames, which would look up the item 別館 no longer has.
    EXPECT_EQ(Param().m_mainTree.m_children[1].m_code, annex);
}

TEST_F(TreeCommandsTest, ChoosingATreeMakesItCurrentShowsItsLayerAndWritesNothing)
{
    const short annexLayer = HostAttributes::AddLayer(u"別館レイヤ", APILay_Hidden);
    const short id = OpenTwoTrees(annexLayer);
    const int stores = ModulDataStore::StoreCount();
    // Opening leaves this layer hidden because 本館 is current, so its appearance afterwards comes
    // from the choice.
    EXPECT_NE(HostAttributes::LayerFlags(annexLayer) & APILay_Hidden, 0u);
    DGTest::SetValue(id, Trees, 2);
    EXPECT_EQ(Param().m_currentTree, annex);
    EXPECT_EQ(HostAttributes::LayerFlags(annexLayer) & APILay_Hidden, 0u);
    EXPECT_NE(HostAttributes::LayerFlags(Param().m_env.m_layer) & APILay_Hidden, 0u);
    EXPECT_TRUE(Param().m_undo.empty());
    // Choosing sends hint 14 and then 10, whereas inserting or copying a tree sends 14 alone.
    EXPECT_EQ(TakeLog(), Hints({14, 10}));
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
}

// ---- Rounding set ----------------------------------------------------------------------------------------------

TEST_F(CSumetraPaletteCommandsTest, ARoundingSetThatChangesOnlyListTextsIsTakenWithoutReapplication)
{
    StoreProject([&](CSumetraParam& p) {
        p.m_currentTree = AddTree(p, u"本館");
        p.m_refTree = p.m_mainTree;
        // Both added sets start as copies of set 0, so they differ from it just in the rules given
        // here: this one in the figure and list rules, the next in the length rule.
        CRoundTypeParam lists = p.m_env.m_roundSets[0];
        lists.code = 1;
        lists.name = u"一覧";
        lists.figureRule = CRoundTypeItem(CRoundTypeTable::ROUND_UP, 4);
        lists.listRule = CRoundTypeItem(CRoundTypeTable::ROUND_UP, 1);
        CRoundTypeParam lengths = p.m_env.m_roundSets[0];
        lengths.code = 2;
        lengths.name = u"長さ";
        lengths.lengthRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 3);
        p.m_env.m_roundSets.push_back(lists);
        p.m_env.m_roundSets.push_back(lengths);
    });
    const short id = Open();
    const auto circle = PlaceCircle(0, 0.0);
    // The stale text shows after each choice whether the figure was written again.
    EditText(circle->m_object.head.guid, "radius_S", u"古い");
    const int stores = ModulDataStore::StoreCount();
    const std::size_t undo = HostEvents::UndoCommands().size();

    // The pop-up counts from 1, so entry 2 is the set with code 1. Its length rule is that of set
    // 0, so the lengths in the figure stay valid: the code is taken, but there is no command, no
    // store, and the stale text remains.
    DGTest::SetValue(id, RoundSets, 2);
    EXPECT_EQ(Param().GetTree()->m_roundSetCode, 1);
    EXPECT_TRUE(UndoSince(undo).empty());
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    EXPECT_EQ(Text(circle->m_object.head.guid, "radius_S"), UniString(u"古い"));

    // Entry 3 has another length rule, so the figure has to be written again: one undoable
    // command, one store, and the radius in place of the stale text.
    DGTest::SetValue(id, RoundSets, 3);
    EXPECT_EQ(Param().GetTree()->m_roundSetCode, 2);
    EXPECT_EQ(UndoSince(undo), (std::vector<std::pair<UniString, GSErrCode>>{{u"求積図形更新", NoError}}));
    EXPECT_EQ(ModulDataStore::StoreCount(), stores + 1);
    EXPECT_EQ(Text(circle->m_object.head.guid, "radius_S"), UniString(u"1000"));
}

}  // namespace
