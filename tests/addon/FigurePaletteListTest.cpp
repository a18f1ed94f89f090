// The area-figure palette itself: what it shows when it opens, its columns and cell editors, the rows of the
// current story's figures, the update hints, and the selection that the list and the plan pass to each other.
#include "APIGuid.hpp"
#include "FigurePaletteFixture.h"
#include "ModulData.hpp"

namespace {

using namespace Func1Item;
using Entries = std::vector<std::pair<std::string, long long>>;

// Adds the helpers for both directions of selection: the fixture's Select acts as the user on the
// list, PlanSelect as the user on the plan. The tests then read the opposite side, with
// PlanSelection or SelectedRows, to see whether the palette passed the selection on.
class FigurePaletteList : public FigurePaletteFixture {
protected:
    // Reads the entries by position, counted from 1, so a comparison checks their order as well as
    // their texts and codes. It reads from the dialog in id, so Open has to come first.
    Entries PopUp(short item) const
    {
        Entries entries;
        for (short pos = 1; pos <= DGPopUpGetItemCount(id, item); ++pos) {
            entries.emplace_back(DGPopUpGetItemText(id, item, pos).ToCStr(CC_UTF8).Get(),
                                 DGPopUpGetItemUserData(id, item, pos));
        }
        return entries;
    }
    // Keeps the order of the arguments, which matters because the result is compared as a vector.
    // Each pointer is dereferenced, so every figure passed must be listed: Figure returns null for
    // a mark that no row shows.
    static std::vector<API_Guid> ObjectsOfFigures(std::initializer_list<CArea1ObjectPtr> figures)
    {
        std::vector<API_Guid> guids;
        for (const CArea1ObjectPtr& figure : figures) guids.push_back(figure->m_object.head.guid);
        return guids;
    }
    // The user selects the objects on the plan; the host tells the palettes.
    static void PlanSelect(const std::vector<API_Guid>& guids)
    {
        // Emptied first, so that the guids given become the whole selection; an empty vector
        // therefore means that nothing is selected.
        ACAPI_Element_DeselectAll();
        GS::Array<API_Neig> neigs;
        for (const API_Guid& guid : guids) {
            API_Neig neig = {};
            // Taken from the type of the recorded element, since one call may mix lines and figure
            // objects.
            neig.neigID = API_FirstNeigIDOfType(HostElements::Record(guid)->header.typeID);
            neig.guid = guid;
            neigs.Push(neig);
        }
        ACAPI_Element_Select(neigs, true);
        // Posted last, so that a palette asking for the selection finds it complete.
        HostEvents::PostSelectionChange();
    }
};

TEST_F(FigurePaletteList, OpeningFillsTheEditorsAndNewFigurePopUpsFromTheCodeTables)
{
    Open();
    // The user data are the codes, and they do not follow the positions: デフォルト has code 4 but
    // stands second, before code 1.
    EXPECT_EQ(PopUp(RoundTypeEditor),
              (Entries{{"未定義", 0}, {"デフォルト", 4}, {"四捨五入", 1}, {"切り捨て", 2}, {"切り上げ", 3}}));
    EXPECT_EQ(PopUp(MarkEditor), (Entries{{"未定義", 0}, {"○", 1}, {"□", 2}, {"◇", 3}, {"◎", 4}, {"■", 5}, {"◆", 6},
                                          {"無", 7}}));
    // There is no 未定義 for a new figure, so ○ is at position 1 here but at position 2 in the cell
    // editor. An entry has to be found by its code, not by a position taken from the other pop-up.
    EXPECT_EQ(PopUp(NewMark), (Entries{{"○", 1}, {"□", 2}, {"◇", 3}, {"◎", 4}, {"■", 5}, {"◆", 6}, {"無", 7}}));
    EXPECT_EQ(PopUp(StyleEditor), (Entries{{"未定義", 0}, {"1,2,3", 1}, {"A,B,C", 2}, {"a,b,c", 4}, {"ｱ,ｲ,ｳ", 5},
                                           {"ｲ,ﾛ,ﾊ", 6}, {"あいう", 7}, {"いろは", 8}, {"I,II,III", 3}}));
    EXPECT_EQ(PopUp(NewStyle).size(), 8u);
    EXPECT_EQ(PopUp(NewStyle).front(), (std::pair<std::string, long long>{"1,2,3", 1}));
    EXPECT_EQ(PopUp(AutoCrEditor), (Entries{{"自動", 1}, {"手動", 0}}));
    EXPECT_EQ(CDGDlgCore::PopUpSelectedUserData(id, NewMark), CItemType1Table::MARK_CIRCLE);
    EXPECT_EQ(CDGDlgCore::PopUpSelectedUserData(id, NewStyle), CItemType2Table::STYLE_NUMBER);
    // With no row selected there is no cell for the editors to lie over, so they start hidden.
    for (const short editor : {RoundTypeEditor, MarkEditor, StyleEditor, AutoCrEditor}) {
        EXPECT_FALSE(DGIsItemVisible(id, editor)) << editor;
    }
    // The drag messages of the list are asked for; the main palette is hidden meanwhile.
    const auto messages = DGTest::EnabledMessages(id);
    EXPECT_NE(std::find(messages.begin(), messages.end(), std::pair<short, short>{0, DG_MSG_DRAGDROP}), messages.end());
    EXPECT_FALSE(DGIsModelessDialogVisible(mainId));
    EXPECT_EQ(ItemText(StartNoText), "( 1 )");
    EXPECT_EQ(ItemText(DefaultRound), "端数処理デフォルト：第7位切り捨て第6位");
}

TEST_F(FigurePaletteList, TheTenColumnsHaveTheirHeadersWidthsAndEditors)
{
    Open();
    // One entry per column in column order; editor 0 means that the column has none. The tenth
    // column has no header text and no width, so the user does not see it.
    const struct {
        const char* header;
        short width;
        short justification;
        short editor;
    } columns[] = {{"記号", 50, DG_IS_LEFT, MarkEditor},        {"番号", 50, DG_IS_LEFT, StyleEditor},
                   {"記号番号", 50, DG_IS_LEFT, 0},               {"計算式", 200, DG_IS_LEFT, 0},
                   {"面積", 80, DG_IS_RIGHT, 0},                  {"端数処理", 60, DG_IS_CENTER, RoundTypeEditor},
                   {"端数処理後面積", 80, DG_IS_RIGHT, 0},        {"自動区画", 40, DG_IS_CENTER, 0},
                   {"改行", 50, DG_IS_LEFT, AutoCrEditor},        {"", 0, DG_IS_RIGHT, 0}};
    // Asserted, because the array of ten tabs and the loop below depend on this count.
    ASSERT_EQ(DGListGetTabFieldCount(id, List), 10);
    DGListTabData tabs[10] = {};
    DGListGetTabData(id, List, 10, tabs);
    bool sizable = false, pushable = false, draggable = false;
    DGListGetHeaderFlags(id, List, &sizable, &pushable, &draggable);
    EXPECT_TRUE(pushable);
    // Column 1 has an editor, so its header font is the reference for the other columns with one:
    // 2, 6 and 9.
    const short editorFont = DGListGetHeaderItemFont(id, List, 1);
    for (short k = 0; k < 10; ++k) {
        SCOPED_TRACE(columns[k].header);
        EXPECT_EQ(DGListGetHeaderItemText(id, List, static_cast<short>(k + 1)), GS::UniString(columns[k].header, CC_UTF8));
        EXPECT_EQ(tabs[k].endPos - tabs[k].begPos, columns[k].width);
        EXPECT_EQ(tabs[k].justFlag, columns[k].justification);
        EXPECT_EQ(DGListGetHeaderItemFont(id, List, static_cast<short>(k + 1)), columns[k].editor != 0 ? editorFont : 32);
    }
    // The widths the user gives are kept for the next opening.
    DGTest::ResizeListHeader(id, List, Func1Column::Formula, 260);
    DGTest::Click(id, Back);
    EXPECT_TRUE(DGIsModelessDialogVisible(mainId));
    EXPECT_FALSE(Palette().IsOn());
    EXPECT_TRUE(ModulDataStore::Find(u" 32408-25").has_value());
    DGTest::Click(mainId, MainPaletteItem::AreaFigures);
    // Looked up again, since the calls that follow must address the dialog just opened. Formula is
    // column 4, hence tabs[3] below.
    id = DGTest::FindModeless(SumetraIds::AreaFigurePalette);
    DGListGetTabData(id, List, 10, tabs);
    EXPECT_EQ(tabs[3].endPos - tabs[3].begPos, 260);
}

TEST_F(FigurePaletteList, RowsFollowTheSortIndicesAndFiguresOffTheLayerInUseAreGrey)
{
    Open();
    DrawRects({1, 2, 3});
    // The figure of sort index i is in row i + 1, whatever the floor's list order.
    FiguresOf(0)[0]->m_sortIndex = 2;
    // The middle figure keeps index 1, so the indices are 2, 1, 0 in floor order and the rows read
    // ○3, ○2, ○1.
    FiguresOf(0)[2]->m_sortIndex = 0;
    main.SendUpdateMessage(HINT_ELEMENTS);
    EXPECT_EQ(Marks(), (Rows{"○3", "○2", "○1"}));
    const DGColor black{0, 0, 0};
    const DGColor grey{50000, 50000, 50000};
    for (short row = 1; row <= 3; ++row) EXPECT_EQ(DGListGetItemColor(id, List, row), black);
    // On another layer the row is grey until the figure comes back.
    const short otherLayer = CGSUtil::GSSelectLayer(reinterpret_cast<const unsigned short*>(u"別レイヤ"), 0);
    const API_Guid moved = Figure("○2")->m_object.head.guid;
    // Writes the layer both to the object on the plan and to the figure's own copy of it, so that
    // the two agree when the message rebuilds the list.
    const auto moveTo = [&](short layer) {
        EditObject(moved, [layer](API_ObjectType& object) { object.head.layer = layer; });
        Figure("○2")->m_object.head.layer = layer;
        main.SendUpdateMessage(HINT_ELEMENTS);
    };
    moveTo(otherLayer);
    EXPECT_EQ(DGListGetItemColor(id, List, 2), grey);
    EXPECT_EQ(DGListGetItemColor(id, List, 1), black);
    moveTo(P().GetLayer());
    EXPECT_EQ(DGListGetItemColor(id, List, 2), black);
}

TEST_F(FigurePaletteList, HintsRefreshTheListAndTheStoryHintsMoveTheStartNumber)
{
    Open();
    DrawRects({1, 2});
    // Two figures are drawn, so a start number that is set anew becomes 3, while one left alone
    // stays at the 9 typed in before each hint.
    const struct {
        HINT hint;
        bool refreshed;
        long startNo;
    } cases[] = {{HINT_STORY, true, 3},        {HINT_SETTINGS, true, 3},   {HINT_ROUNDING, true, 9},
                 {HINT_ELEMENTS, true, 9},     {HINT_TREE_INSERTED, true, 9}, {HINT_FLOORS, false, 9},
                 {HINT_TREE_DELETED, false, 9}, {HINT_TREE_EDITED, false, 9}};
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.hint));
        DGSetItemValLong(id, StartNo, 9);
        Select({1});
        // A change the list shows only when it is rebuilt.
        FiguresOf(0).front()->m_roundType = CRoundTypeTable::ROUND_UP;
        main.SendUpdateMessage(each.hint);
        EXPECT_EQ(DGGetItemValLong(id, StartNo), each.startNo);
        // A rebuilt list loses its selection, so an empty selection is one sign of the refresh and
        // the new rounding text is the other.
        EXPECT_EQ(SelectedRows().empty(), each.refreshed);
        EXPECT_EQ(ListRows()[0].find("切り上げ") != std::string::npos, each.refreshed);
        FiguresOf(0).front()->m_roundType = CRoundTypeTable::ROUND_DEFAULT;
        // Rebuilds the list with the default rounding. Without it the 切り上げ shown after
        // HINT_TREE_INSERTED would still be there for HINT_FLOORS, which expects the text to be
        // absent.
        main.SendUpdateMessage(HINT_ELEMENTS);
    }
}

TEST_F(FigurePaletteList, SelectedRowsSelectTheirObjectsAndCarryTheEditorsOnTheFirst)
{
    Open();
    DrawRects({1, 2, 3});
    // Only the first figure differs from the defaults, so the editors' values below tell whether
    // they come from row 1 or from row 3.
    Figure("○1")->m_roundType = CRoundTypeTable::ROUND_UP;
    Figure("○1")->m_autoCr = false;
    Select({1, 3});
    EXPECT_EQ(PlanSelection(), ObjectsOfFigures({Figure("○1"), Figure("○3")}));
    EXPECT_EQ(EditorOn(Func1Column::Mark), MarkEditor);
    EXPECT_EQ(EditorOn(Func1Column::Style), StyleEditor);
    EXPECT_EQ(EditorOn(Func1Column::RoundType), RoundTypeEditor);
    EXPECT_EQ(EditorOn(Func1Column::AutoCr), AutoCrEditor);
    EXPECT_EQ(EditorOn(Func1Column::Formula), 0);
    EXPECT_EQ(CDGDlgCore::PopUpSelectedUserData(id, RoundTypeEditor), CRoundTypeTable::ROUND_UP);
    EXPECT_EQ(CDGDlgCore::PopUpSelectedUserData(id, AutoCrEditor), 0);
    EXPECT_EQ(CDGDlgCore::PopUpSelectedUserData(id, MarkEditor), CItemType1Table::MARK_CIRCLE);
    // The flag must be down again once the selection is passed on; left set, it would block later
    // selections in both directions.
    EXPECT_FALSE(main.IsBusy());
    // The host tells of the selection the list made: the rows stay as they are.
    HostEvents::PostSelectionChange();
    EXPECT_EQ(SelectedRows(), (std::vector<short>{1, 3}));
    // No row: the plan selection is emptied and the editors leave the list.
    Select({});
    EXPECT_TRUE(PlanSelection().empty());
    EXPECT_EQ(EditorOn(Func1Column::Mark), 0);
    EXPECT_EQ(EditorOn(Func1Column::AutoCr), 0);
}

TEST_F(FigurePaletteList, ThePlanSelectionSelectsTheRowsOfItsFiguresOnly)
{
    Open();
    DrawRects({1, 2, 3});
    const API_Guid line = AddLine(0, 5, 3, 5);
    // The line has no row and ○3 is named before ○2, yet the rows come back as 2, 3: the result
    // follows the list, not the order of selection.
    PlanSelect({line, Figure("○3")->m_object.head.guid, Figure("○2")->m_object.head.guid});
    EXPECT_EQ(SelectedRows(), (std::vector<short>{2, 3}));
    EXPECT_EQ(EditorOn(Func1Column::Mark), MarkEditor);
    // Elements that are no figures of the story: no row, no editor.
    PlanSelect({line});
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_EQ(EditorOn(Func1Column::Mark), 0);
    PlanSelect({});
    EXPECT_TRUE(SelectedRows().empty());
}

TEST_F(FigurePaletteList, WhileTheBusyFlagIsSetNeitherSelectionIsPassedOn)
{
    Open();
    DrawRects({1, 2});
    main.BusyFlag() = true;
    // A plan selection made while a palette works is not the user's ...
    PlanSelect({Figure("○2")->m_object.head.guid});
    EXPECT_TRUE(SelectedRows().empty());
    // ... nor is a list selection.
    Select({1});
    // The plan still holds ○2 from the step before; had the list selection been passed on, it
    // would hold ○1.
    EXPECT_EQ(PlanSelection(), ObjectsOfFigures({Figure("○2")}));
    main.BusyFlag() = false;
    // The same plan selection now gets through and moves the selected row from 1 to 2.
    PlanSelect({Figure("○2")->m_object.head.guid});
    EXPECT_EQ(SelectedRows(), (std::vector<short>{2}));
}

TEST_F(FigurePaletteList, AStoryWithoutFiguresShowsAnEmptyListAndStartsAtOne)
{
    Open();
    DrawRects({1, 2});
    // The story is changed before the notification, so that the palette finds story 1, which has
    // no figures, when it rebuilds. Numbers count per story: the start number is 1 here although
    // story 0 already has ○1 and ○2.
    HostProject::SetCurrentStory(1);
    main.ProjectionNotification(APINotify_ChangeFloor);
    EXPECT_TRUE(ListRows().empty());
    EXPECT_EQ(DGGetItemValLong(id, StartNo), 1);
    EXPECT_EQ(ItemText(StartNoText), "( 1 )");
    // The list grows with the palette.
    short right = 0, bottom = 0;
    DGGetItemRect(id, List, nullptr, nullptr, &right, &bottom);
    // Grows the dialog by 50 and 40. The list's right and bottom edges must move by the full
    // amounts, so the differences are compared rather than positions.
    DGTest::Resize(id, 50, 40);
    short grownRight = 0, grownBottom = 0;
    DGGetItemRect(id, List, nullptr, nullptr, &grownRight, &grownBottom);
    EXPECT_EQ(grownRight - right, 50);
    EXPECT_EQ(grownBottom - bottom, 40);
}

}  // namespace
