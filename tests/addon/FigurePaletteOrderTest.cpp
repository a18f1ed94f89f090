// The area-figure palette's list edits, as tables of cases: the four cell editors on selections of one and
// several figures, reordering by dragging rows, and sorting by header clicks in both directions.
#include "FigurePaletteFixture.h"
#include "GSWriteReport.h"
#include "HostElements.hpp"

namespace {

using namespace Func1Item;
using Undo = std::vector<std::pair<std::string, GSErrCode>>;

// Name of the undo step that both ways of reordering must record. The drag tests and the sort
// tests compare against it, so a reorder has to leave exactly one step with this text.
const char* const kListOrder = "スメトラ[求積図形リスト]";

// The helpers read what the list displays, not the figure objects, so a palette whose rows lag
// behind its figures fails here. Tests call Open() themselves because some have to prepare the
// project first, as the teamwork test does.
class FigurePaletteOrder : public FigurePaletteFixture {
protected:
    // Each figure is known by its area: rectangles 1 m high of the widths.
    Rows Areas() const
    {
        Rows areas;
        for (const std::string& row : ListRows()) {
            std::size_t from = 0;
            // Four passes step over four bars, leaving the start of the fifth cell. In
            // "○|1,2,3|○2|2.000×1.000|2.00000000|…" that cell is "2.00000000".
            for (int cell = 0; cell < 4; ++cell) from = row.find('|', from) + 1;
            areas.push_back(row.substr(from, row.find('|', from) - from));
        }
        return areas;
    }
    // "記号番号 面積" of every row.
    Rows MarksAndAreas() const
    {
        Rows rows;
        const Rows marks = Marks();
        const Rows areas = Areas();
        // Both lists follow the row order, so the same index means the same figure. This pairing
        // shows whether a number stayed with its figure or went to another one.
        for (std::size_t k = 0; k < marks.size(); ++k) rows.push_back(marks[k] + " " + areas[k]);
        return rows;
    }
    // The area cell's text for a rectangle of this width, with eight decimals: A(3) is
    // "3.00000000". The tests compare these strings directly, so a change of the cell's format has
    // to be made here too.
    static std::string A(int metres) { return std::to_string(metres) + ".00000000"; }
    std::vector<short> Arrows() const
    {
        std::vector<short> arrows;
        // Header numbers start at 1, so the arrow of column c ends up at index c - 1 of the
        // result.
        for (short header = 1; header <= Func1Column::AutoCr; ++header) {
            arrows.push_back(DGListGetHeaderItemArrowType(id, List, header));
        }
        return arrows;
    }
    // Chooses the entry of the value in the cell editor laid over the first selected row.
    void Choose(short editor, long long value) const
    {
        // The popup is set by entry position, not by value, so the value is first translated into
        // its position. The selection must be made beforehand, because the editor acts on the
        // selected rows.
        DGTest::SetValue(id, editor, CDGDlgCore::PopUpSearchIndex(id, editor, value));
    }
};

// ---- Cell editors ----------------------------------------------------------------------------------------------

TEST_F(FigurePaletteOrder, TheRoundingTypeOfTheSelectedFiguresChangesTheirRowsOnly)
{
    Open();
    DrawRects({1, 2, 3, 4});
    // Drawing records undo steps of its own. Taking them here leaves just the step of the edit for
    // the check further down.
    TakeUndo();
    // Drawing has already caused element changes, so the test keeps their number and expects the
    // same number after the edit instead of expecting zero.
    const std::size_t elementChanges = std::count_if(HostEvents::Changes().begin(), HostEvents::Changes().end(),
                                                     [](const HostChange& c) { return c.kind == HostChangeKind::Element; });
    Select({2, 4});
    Choose(RoundTypeEditor, CRoundTypeTable::ROUND_HALFUP);
    const Rows rows = ListRows();
    // The editor lies on row 2, yet row 4 must change as well. Both rounded areas gain a leading
    // "*" with the type 四捨五入, while the untouched row 1 keeps デフォルト and has no star.
    EXPECT_EQ(rows[1], "○|1,2,3|○2|2.000×1.000|2.00000000|四捨五入|*2.000000||自動");
    EXPECT_EQ(rows[3], "○|1,2,3|○4|4.000×1.000|4.00000000|四捨五入|*4.000000||自動");
    EXPECT_EQ(rows[0], "○|1,2,3|○1|1.000×1.000|1.00000000|デフォルト|1.000000||自動");
    EXPECT_EQ(Figure("○4")->m_roundType, CRoundTypeTable::ROUND_HALFUP);
    // The objects are not touched; the records are saved.
    EXPECT_EQ(std::count_if(HostEvents::Changes().begin(), HostEvents::Changes().end(),
                            [](const HostChange& c) { return c.kind == HostChangeKind::Element; }),
              static_cast<long>(elementChanges));
    // Two figures were changed by one choice, and that must give one undo step, not one per
    // figure.
    EXPECT_EQ(TakeUndo(), (Undo{{"スメトラ[端数処理]", NoError}}));
    // The editors stay on the first selected row, showing its new value.
    EXPECT_EQ(SelectedRows(), (std::vector<short>{2, 4}));
    EXPECT_EQ(CDGDlgCore::PopUpSelectedUserData(id, RoundTypeEditor), CRoundTypeTable::ROUND_HALFUP);
}

TEST_F(FigurePaletteOrder, UndefinedEntriesOfTheEditorsChangeNothing)
{
    Open();
    DrawRects({1, 2});
    TakeUndo();
    const Rows before = ListRows();
    Select({1, 2});
    // AutoCrEditor is left out because 0 is a real choice there: it sets the manual line-break
    // mode.
    for (const short editor : {RoundTypeEditor, MarkEditor, StyleEditor}) {
        SCOPED_TRACE(editor);
        Choose(editor, 0);
        EXPECT_EQ(ListRows(), before);
        EXPECT_EQ(EditorOn(Func1Column::Mark), MarkEditor);
    }
    // Checked after the loop, so a step recorded by any of the three editors would show up here.
    EXPECT_TRUE(TakeUndo().empty());
}

TEST_F(FigurePaletteOrder, AMarkOrStyleChangeRenumbersInTheNewGroupAndRewritesTheObjects)
{
    const struct {
        const char* name;
        short editor;
        long long value;
        std::vector<short> rows;
        bool fillGaps;
        // With the switch off, a changed figure goes behind the highest number of its new group:
        // ○2 becomes □3 after □1 and □2, and ○3 keeps its number. With it on, turning row 1 into □
        // gives the order □ ○ □ □ ○, numbered □1 ○1 □2 □3 ○2.
        Rows after;
        // One more than the highest number left in the group, not the count of its figures: ○1 and
        // ○3 give 4, and a lone ○2 gives 3. Figures moved to A,B,C no longer count, so ○1 alone
        // gives 2.
        long startNo;  // of the palette's ○ 1,2,3 afterwards
        const char* undo;
    } cases[] = {
        // Rows ○1 ○2 □1 □2 ○3 (□ in 1,2,3 too).
        {"one into □", MarkEditor, CItemType1Table::MARK_SQUARE, {2}, false, {"○1", "□3", "□1", "□2", "○3"}, 4,
         "スメトラ[記号変更]"},
        {"two into ◇", MarkEditor, CItemType1Table::MARK_DIAMOND, {1, 5}, false, {"◇1", "○2", "□1", "□2", "◇2"}, 3,
         "スメトラ[記号変更]"},
        // With the renumbering switch every group is numbered afresh in the floor's order.
        {"groups renumbered", MarkEditor, CItemType1Table::MARK_SQUARE, {1}, true, {"□1", "○1", "□2", "□3", "○2"}, 3,
         "スメトラ[記号変更]"},
        {"into A,B,C", StyleEditor, CItemType2Table::STYLE_UPPER, {2, 5}, false, {"○1", "○A", "□1", "□2", "○B"}, 2,
         "スメトラ[番号変更]"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Open();
        P().m_env.m_fillGaps = each.fillGaps;
        // The mark for new figures is chosen before each drawing, which yields ○1 ○2 □1 □2 ○3. The
        // rectangles are equal in size, so this test tells rows apart by mark and place, not by
        // area.
        for (const bool square : {false, false, true, true, false}) {
            DGTest::SetValue(id, NewMark, CDGDlgCore::PopUpSearchIndex(id, NewMark, square ? CItemType1Table::MARK_SQUARE
                                                                                          : CItemType1Table::MARK_CIRCLE));
            DrawRects({1});
        }
        DGTest::SetValue(id, NewMark, CDGDlgCore::PopUpSearchIndex(id, NewMark, CItemType1Table::MARK_CIRCLE));
        TakeUndo();
        Select(each.rows);
        Choose(each.editor, each.value);
        EXPECT_EQ(Marks(), each.after);
        // The mark and the number are two separate texts of the object, "◇" and "1" for example.
        // Joined, they must equal the list's cell, which proves that the drawing was rewritten
        // along with the list.
        for (std::size_t k = 0; k < each.after.size(); ++k) {
            const API_Guid guid = Palette().FigureOfRow(id, static_cast<short>(k + 1))->m_object.head.guid;
            EXPECT_EQ(std::string(Text(guid, "area_symbol_fig").ToCStr(CC_UTF8).Get()) +
                          Text(guid, "area_symbol_str").ToCStr(CC_UTF8).Get(),
                      each.after[k]);
        }
        EXPECT_EQ(DGGetItemValLong(id, StartNo), each.startNo);
        EXPECT_EQ(TakeUndo(), (Undo{{each.undo, NoError}}));
        // The next case opens the palette again and expects numbering from ○1, so no figure of
        // this case may remain.
        Reset();
    }
}

TEST_F(FigurePaletteOrder, TheLineBreakModeOfTheSelectedFiguresIsSet)
{
    Open();
    DrawRects({1, 2, 3});
    TakeUndo();
    Select({1, 3});
    // Value 0 is the manual mode (手動) and 1 the automatic one (自動). Row 2 lies between the
    // selected rows and must keep the automatic mode.
    Choose(AutoCrEditor, 0);
    EXPECT_FALSE(Figure("○1")->m_autoCr);
    EXPECT_TRUE(Figure("○2")->m_autoCr);
    EXPECT_FALSE(Figure("○3")->m_autoCr);
    EXPECT_EQ(ListRows()[2], "○|1,2,3|○3|3.000×1.000|3.00000000|デフォルト|3.000000||手動");
    EXPECT_EQ(TakeUndo(), (Undo{{"スメトラ[改行]", NoError}}));
    Select({1});
    Choose(AutoCrEditor, 1);
    EXPECT_TRUE(Figure("○1")->m_autoCr);
}

TEST_F(FigurePaletteOrder, AnEditRefusedInTeamworkIsToldAndChangesNoRecord)
{
    HostProject::SetTeamwork(true, 2);
    Open();
    DrawRects({1, 2});
    // Now the selection mixes a figure that may be edited with one that belongs to another member.
    HostElements::SetOwner(Figure("○2")->m_object.head.guid, 7);
    Select({1, 2});
    // The alert appears while the choice is being made, so it has to be announced first. The
    // second edit needs an announcement of its own.
    DGTest::ExpectAlert(GSErrorText(APIERR_NOTMINE));
    Choose(RoundTypeEditor, CRoundTypeTable::ROUND_UP);
    // ○1 could have been changed by itself, but it keeps its type too: one refused figure stops
    // the edit for the whole selection.
    EXPECT_EQ(Figure("○1")->m_roundType, CRoundTypeTable::ROUND_DEFAULT);
    DGTest::ExpectAlert(GSErrorText(APIERR_NOTMINE));
    Choose(AutoCrEditor, 0);
    EXPECT_TRUE(Figure("○1")->m_autoCr);
}

// ---- Reordering by dragging ------------------------------------------------------------------------------------

TEST_F(FigurePaletteOrder, DraggedRowsGoJustAfterOrBeforeTheRowTheyAreDroppedAt)
{
    const struct {
        std::vector<short> rows;
        // Counted in the rows as they were before the drag. Rows 1 and 2 dropped under row 4 leave
        // 3 4 5 and go in behind 4, giving 3 4 1 2 5; dropped above it they give 3 1 2 4 5.
        // Dragged rows keep their order among themselves, even when they were not adjacent.
        Int32 position;
        short relation;
        Rows areas;  // of the rows afterwards: the figures by their areas 1 to 5
    } cases[] = {
        {{1, 2}, 4, DG_DRAG_INSERT_UNDER, {A(3), A(4), A(1), A(2), A(5)}},
        {{1, 2}, 4, DG_DRAG_INSERT_ABOVE, {A(3), A(1), A(2), A(4), A(5)}},
        {{5}, 1, DG_DRAG_INSERT_ABOVE, {A(5), A(1), A(2), A(3), A(4)}},
        {{2, 4}, 5, DG_DRAG_INSERT_UNDER, {A(1), A(3), A(5), A(2), A(4)}},
        {{3}, 1, DG_DRAG_INSERT_ON, {A(1), A(2), A(3), A(4), A(5)}},
    };
    Open();
    DrawRects({1, 2, 3, 4, 5});
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.rows) + " at " + std::to_string(each.position) + " relation " +
                     std::to_string(each.relation));
        // Back to the drawn order.
        CArea1ObjectArray& figures = FiguresOf(0);
        // The cases share one set of figures, so the order left by the previous drag must be
        // undone. The indices are written directly, and the update message that follows makes the
        // list show them.
        for (std::size_t k = 0; k < figures.size(); ++k) figures[k]->m_sortIndex = static_cast<int>(k);
        main.SendUpdateMessage(HINT_ELEMENTS);
        TakeUndo();
        Select(each.rows);
        const DGTest::DragResult drag = DGTest::DragDrop(id, List, List, each.position, each.relation);
        EXPECT_TRUE(drag.started);
        EXPECT_FALSE(drag.delayedData);
        EXPECT_EQ(drag.effect, 7);
        EXPECT_EQ(drag.feedback, 256);
        EXPECT_EQ(Areas(), each.areas);
        // The numbers stay with their figures while the renumbering switch is off.
        EXPECT_EQ(Figure("○1")->GetOrgArea(&P()), 100000000);
        // Dropping on a row instead of between rows leaves the order as it is, so it must not
        // leave an empty undo step either.
        if (each.relation == DG_DRAG_INSERT_ON) {
            EXPECT_TRUE(TakeUndo().empty());
        } else {
            EXPECT_EQ(TakeUndo(), (Undo{{kListOrder, NoError}}));
        }
    }
}

TEST_F(FigurePaletteOrder, WithTheRenumberingSwitchADragNumbersTheGroupsInTheNewOrder)
{
    Open();
    P().m_env.m_fillGaps = true;
    DrawRects({1, 2, 3, 4, 5});
    Select({1, 2});
    DGTest::DragDrop(id, List, List, 4, DG_DRAG_INSERT_UNDER);
    // The new order of areas is 3 4 1 2 5 and the numbers run 1 to 5 down the list. The figure
    // drawn first, of area 1, is therefore ○3 now, and the text on its object must say so too.
    EXPECT_EQ(MarksAndAreas(), (Rows{"○1 " + A(3), "○2 " + A(4), "○3 " + A(1), "○4 " + A(2), "○5 " + A(5)}));
    EXPECT_EQ(Text(Figure("○3")->m_object.head.guid, "area_symbol_str"), GS::UniString("3"));
}

// ---- Sorting by header clicks -----------------------------------------------------------------------------------

TEST_F(FigurePaletteOrder, HeaderClicksSortUpThenDownAndKeepTheSelection)
{
    Open();
    // Areas 3, 1, 5, 2, 4 as ○1 to ○5.
    DrawRects({3, 1, 5, 2, 4});
    TakeUndo();
    // The clicks run in sequence on the same list, so the order of this table matters. A repeated
    // click on a column turns the direction round, and a click on another column starts upwards
    // again, even after a downward sort.
    const struct {
        short column;
        Rows areas;
        short arrow;
    } clicks[] = {
        {Func1Column::Area, {A(1), A(2), A(3), A(4), A(5)}, 1},
        {Func1Column::Area, {A(5), A(4), A(3), A(2), A(1)}, 2},
        {Func1Column::Area, {A(1), A(2), A(3), A(4), A(5)}, 1},
        {Func1Column::RoundArea, {A(1), A(2), A(3), A(4), A(5)}, 1},
        {Func1Column::MarkNo, {A(3), A(1), A(5), A(2), A(4)}, 1},
        {Func1Column::MarkNo, {A(4), A(2), A(5), A(1), A(3)}, 2},
        // The formula texts: "1.000×1.000" before "2.000×1.000" ...
        {Func1Column::Formula, {A(1), A(2), A(3), A(4), A(5)}, 1},
        {Func1Column::Formula, {A(5), A(4), A(3), A(2), A(1)}, 2},
    };
    // ○2 (area 1) and ○5 (area 4) stay selected through every sort.
    Select({2, 5});
    for (const auto& click : clicks) {
        SCOPED_TRACE(std::to_string(click.column) + " arrow " + std::to_string(click.arrow));
        DGTest::ClickListHeader(id, List, click.column);
        EXPECT_EQ(Areas(), click.areas);
        // One arrow is expected, on the clicked column; the arrow of the column sorted before must
        // be gone.
        std::vector<short> arrows(Func1Column::AutoCr, 0);
        arrows[static_cast<std::size_t>(click.column - 1)] = click.arrow;
        EXPECT_EQ(Arrows(), arrows);
        std::vector<short> selected;
        // The expected rows are worked out from the expected areas. For the order 4 2 5 1 3 the
        // areas 4 and 1 stand in rows 1 and 4, so the selection must have moved with its figures.
        for (std::size_t k = 0; k < click.areas.size(); ++k) {
            if (click.areas[k] == A(1) || click.areas[k] == A(4)) selected.push_back(static_cast<short>(k + 1));
        }
        EXPECT_EQ(SelectedRows(), selected);
        // This holds even when the order stays the same: the click on RoundArea follows an upward
        // sort by area and still records its step.
        EXPECT_EQ(TakeUndo(), (Undo{{kListOrder, NoError}}));
        // The order is the figures' sort indices.
        for (short row = 1; row <= 5; ++row) EXPECT_EQ(Palette().FigureOfRow(id, row)->m_sortIndex, row - 1);
    }
}

TEST_F(FigurePaletteOrder, MarksSortByTheirTextThenByNumberAndCodeColumnsByTheirCodes)
{
    Open();
    // □ (U+25A1) sorts before ○ (U+25CB) as text; by code ○ (1) comes before □ (2).
    for (const bool square : {false, true, false, true}) {
        DGTest::SetValue(id, NewMark, CDGDlgCore::PopUpSearchIndex(id, NewMark, square ? CItemType1Table::MARK_SQUARE
                                                                                      : CItemType1Table::MARK_CIRCLE));
        DrawRects({1});
    }
    // The later checks index into four rows, so the test stops here if the drawing did not produce
    // them.
    ASSERT_EQ(Marks(), (Rows{"○1", "□1", "○2", "□2"}));
    DGTest::ClickListHeader(id, List, Func1Column::MarkNo);
    EXPECT_EQ(Marks(), (Rows{"□1", "□2", "○1", "○2"}));
    DGTest::ClickListHeader(id, List, Func1Column::Mark);
    const Rows byCode = Marks();
    // These marks take three bytes in UTF-8, hence the length 3. The numbers are left out, so the
    // test does not fix the order of figures with equal codes.
    EXPECT_EQ(byCode[0].substr(0, 3), "○");
    EXPECT_EQ(byCode[1].substr(0, 3), "○");
    DGTest::ClickListHeader(id, List, Func1Column::Mark);
    EXPECT_EQ(Marks()[0].substr(0, 3), "□");
    // By line-break mode: 手動 before 自動 when going up.
    Select({4});
    DGTest::SetValue(id, AutoCrEditor, CDGDlgCore::PopUpSearchIndex(id, AutoCrEditor, 0));
    // The row is remembered by its mark and number, since its place is about to change. It is the
    // one figure in manual mode, so an upward sort must bring it from row 4 to row 1.
    const std::string manual = Marks()[3];
    DGTest::ClickListHeader(id, List, Func1Column::AutoCr);
    EXPECT_EQ(Marks()[0], manual);
}

}  // namespace
