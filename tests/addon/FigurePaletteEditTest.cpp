// The area-figure palette's edit commands on the selected figures, as tables of selections: delete, renumber
// (with its question, its dialog and the overlap refusal), renumber all, base rotation and line breaks.
#include "CDlgEditCr1.h"
#include "CDlgRenumbering.h"
#include "CSumetraPaletteIds.h"
#include "FigurePaletteFixture.h"
#include "GSWriteReport.h"
#include "HostElements.hpp"

namespace {

using namespace Func1Item;
using Undo = std::vector<std::pair<std::string, GSErrCode>>;

class FigurePaletteEdit : public FigurePaletteFixture {
protected:
    // The mark and number written on the figure's object.
    std::string OnPlan(const std::string& markNo)
    {
        const CArea1ObjectPtr figure = Figure(markNo);
        if (figure == nullptr) return "(none)";
        const API_Guid guid = figure->m_object.head.guid;
        return std::string(Text(guid, "area_symbol_fig").ToCStr(CC_UTF8).Get()) +
               Text(guid, "area_symbol_str").ToCStr(CC_UTF8).Get();
    }
    std::vector<std::string> PlanMarks()
    {
        std::vector<std::string> marks;
        for (const std::string& mark : Marks()) marks.push_back(OnPlan(mark));
        return marks;
    }
    // Figures of the groups ○ (1,2,3) and □ (A,B,C) drawn as rectangles side by side, in the order given.
    void DrawGroups(const std::vector<bool>& square)
    {
        for (std::size_t k = 0; k < square.size(); ++k) {
            const auto mark = square[k] ? CItemType1Table::MARK_SQUARE : CItemType1Table::MARK_CIRCLE;
            DGTest::SetValue(id, NewMark, CDGDlgCore::PopUpSearchIndex(id, NewMark, mark));
            const double x = 3.0 * static_cast<double>(k);
            HostInput::Click(x, 0.0);
            HostInput::Click(x + 1.0 + 0.5 * static_cast<double>(k), 1.0);
            HostInput::Cancel();
            DGTest::Click(id, Rect);
        }
        TakeUndo();
    }
    // Runs the renumbering dialog with the first number; false when it did not open.
    void ExpectRenumbering(long start, bool ok = true)
    {
        DGTest::ExpectModal(CDlgRenumbering::ResId, [start, ok](short dialId) {
            EXPECT_EQ(DGGetItemValLong(dialId, CDlgRenumbering::ItemStart), 1);
            DGTest::SetValue(dialId, CDlgRenumbering::ItemStart, start);
            DGTest::Click(dialId, ok ? DG_OK : DG_CANCEL);
        });
    }
};

// ---- Delete --------------------------------------------------------------------------------------------------------

TEST_F(FigurePaletteEdit, DeleteRemovesTheSelectedFiguresAndTheirObjects)
{
    const struct {
        std::vector<short> rows;
        bool fillGaps;
        Rows left;       // the list afterwards
        Rows onPlan;     // what the objects left show
    } cases[] = {
        {{2}, false, {"○1", "○3", "○4"}, {"○1", "○3", "○4"}},
        {{1, 3}, false, {"○2", "○4"}, {"○2", "○4"}},
        {{1, 2, 3, 4}, false, {}, {}},
        {{2}, true, {"○1", "○2", "○3"}, {"○1", "○2", "○3"}},
        {{}, false, {"○1", "○2", "○3", "○4"}, {"○1", "○2", "○3", "○4"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.rows) + (each.fillGaps ? " renumbering" : ""));
        Open();
        P().m_env.m_fillGaps = each.fillGaps;
        DrawRects({1, 2, 3, 4});
        TakeUndo();
        const std::size_t objects = Objects().size();
        Select(each.rows);
        DGTest::Click(id, Delete);
        EXPECT_EQ(Marks(), each.left);
        EXPECT_EQ(PlanMarks(), each.onPlan);
        EXPECT_EQ(Objects().size(), objects - each.rows.size());
        EXPECT_EQ(FiguresOf(0).size(), each.left.size());
        EXPECT_EQ(TakeUndo(), (Undo{{"スメトラ[求積図形削除]", NoError}}));
        EXPECT_TRUE(SelectedRows().empty());
        Reset();
    }
    EXPECT_TRUE(DGTest::Alerts().empty());
}

TEST_F(FigurePaletteEdit, ADeletionRefusedInTeamworkDeletesNothingAndIsTold)
{
    HostProject::SetTeamwork(true, 2);
    Open();
    DrawRects({1, 2});
    HostElements::SetOwner(Figure("○2")->m_object.head.guid, 7);
    const std::size_t objects = Objects().size();
    Select({1, 2});
    DGTest::ExpectAlert(GSErrorText(APIERR_NOTMINE));
    DGTest::Click(id, Delete);
    EXPECT_EQ(Marks(), (Rows{"○1", "○2"}));
    EXPECT_EQ(Objects().size(), objects);
}

// ---- Renumber ------------------------------------------------------------------------------------------------------

TEST_F(FigurePaletteEdit, RenumberingWithoutASelectionAsksAndNumbersEveryGroupFromOne)
{
    Open();
    DrawGroups({false, true, false, true});
    DGSetItemValLong(id, StartNo, 5);
    DGTest::SetValue(id, NewMark, CDGDlgCore::PopUpSearchIndex(id, NewMark, CItemType1Table::MARK_CIRCLE));
    DGSetItemValLong(id, StartNo, 7);
    HostInput::Click(20, 0);
    HostInput::Click(21, 1);
    HostInput::Cancel();
    DGTest::Click(id, Rect);
    TakeUndo();
    const Rows before{"○1", "□1", "○2", "□2", "○7"};
    ASSERT_EQ(Marks(), before);
    // いいえ: nothing changes.
    DGTest::ExpectAlert(GS::UniString(CSumetraFunc1::RenumberQuestion), 2);
    DGTest::Click(id, Renumber);
    EXPECT_EQ(Marks(), before);
    // はい: each group from 1 in list order, the objects too.
    DGTest::ExpectAlert(GS::UniString(CSumetraFunc1::RenumberQuestion), 1);
    DGTest::Click(id, Renumber);
    EXPECT_EQ(Marks(), (Rows{"○1", "□1", "○2", "□2", "○3"}));
    EXPECT_EQ(PlanMarks(), Marks());
    EXPECT_EQ(TakeUndo(), (Undo{{"スメトラ[ﾘﾅﾝﾊﾞﾘﾝｸﾞ]", NoError}, {"スメトラ[ﾘﾅﾝﾊﾞﾘﾝｸﾞ]", NoError}}));
    // With the renumbering switch on the question comes even with rows selected.
    P().m_env.m_fillGaps = true;
    Select({2});
    DGTest::ExpectAlert(GS::UniString(CSumetraFunc1::RenumberQuestion), 2);
    DGTest::Click(id, Renumber);
}

TEST_F(FigurePaletteEdit, TheSelectedFiguresOfEachGroupAreNumberedFromTheFirstNumberInListOrder)
{
    const struct {
        std::vector<short> rows;
        long start;
        Rows after;
        bool refused;
        bool untouched;  // no object or record written
    } cases[] = {
        // Rows: ○1 ○2 □1 □2 ○3.
        {{2, 3, 4}, 5, {"○1", "○5", "□5", "□6", "○3"}, false, false},
        {{1, 5}, 4, {"○4", "○2", "□1", "□2", "○5"}, false, false},
        // A figure that has its number already is neither rewritten nor saved.
        {{3}, 1, {"○1", "○2", "□1", "□2", "○3"}, false, true},
        // The second and third would take 1 and 2 while the first holds 1: refused.
        {{2, 5}, 1, {"○1", "○2", "□1", "□2", "○3"}, true, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.rows) + " from " + std::to_string(each.start));
        Open();
        DrawGroups({false, false, true, true, false});
        ASSERT_EQ(Marks(), (Rows{"○1", "○2", "□1", "□2", "○3"}));
        const std::size_t changes = HostEvents::Changes().size();
        Select(each.rows);
        ExpectRenumbering(each.start);
        if (each.refused) DGTest::ExpectAlert(GS::UniString(CSumetraFunc1::RenumberOverlap));
        DGTest::Click(id, Renumber);
        EXPECT_EQ(Marks(), each.after);
        EXPECT_EQ(PlanMarks(), each.after);
        EXPECT_EQ(TakeUndo(), (Undo{{"スメトラ[ﾘﾅﾝﾊﾞﾘﾝｸﾞ]", NoError}}));
        if (each.untouched) {
            EXPECT_EQ(HostEvents::Changes().size(), changes);
        }
        Reset();
    }
}

TEST_F(FigurePaletteEdit, ACancelledRenumberingDialogChangesNothing)
{
    Open();
    DrawGroups({false, false});
    Select({1, 2});
    ExpectRenumbering(5, false);
    DGTest::Click(id, Renumber);
    EXPECT_EQ(Marks(), (Rows{"○1", "○2"}));
    EXPECT_TRUE(DGTest::Alerts().empty());
}

// ---- Base rotation -------------------------------------------------------------------------------------------------

TEST_F(FigurePaletteEdit, OnlyTrianglesAndTrapezoidsTurnTheirBaseAndTheirObjectsAreSelected)
{
    Open();
    // ○1 a triangle (base 4, height 3), ○2 a circle, ○3 a trapezoid (bottom 6, top 4, height 2).
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {1, 3}}) HostInput::Click(x, y);
    HostInput::Cancel();
    DGTest::Click(id, Triangle);
    HostInput::Click(10, 0);
    HostInput::Click(11, 0);
    HostInput::Cancel();
    DGTest::Click(id, Circle);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{20, 0}, {26, 0}, {25, 2}, {21, 2}}) {
        HostInput::Click(x, y);
    }
    HostInput::Cancel();
    DGTest::Click(id, Trapezoid);
    TakeUndo();
    const auto formula = [this](std::size_t row) {
        const std::string text = ListRows()[row];
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', from)) {
            cells.push_back(text.substr(from, bar - from));
            from = bar + 1;
        }
        return cells[3] + " " + cells[4];
    };
    const std::string circle = formula(1);
    Select({1, 2});
    ACAPI_Element_DeselectAll();
    DGTest::Click(id, Rotate);
    // The base runs from (4, 0) to (1, 3) now: 4.243 m, and the apex (0, 0) lies 2.828 m from it; 4.243 × 2.828
    // ÷ 2 = 5.999602 m² with the lengths rounded to millimetres.
    EXPECT_EQ(formula(0), "4.243×2.828÷2 5.99960200");
    EXPECT_EQ(formula(1), circle);
    EXPECT_EQ(PlanSelection(), std::vector<API_Guid>{Figure("○1")->m_object.head.guid});
    EXPECT_EQ(TakeUndo(), (Undo{{"スメトラ[底辺回転]", NoError}}));
    // Turned twice more, the triangle has its first base again.
    DGTest::Click(id, Rotate);
    EXPECT_EQ(SelectedRows(), std::vector<short>{});
    Select({1});
    DGTest::Click(id, Rotate);
    Select({1});
    DGTest::Click(id, Rotate);
    EXPECT_EQ(formula(0), "4.000×3.000÷2 6.00000000");
    // The trapezoid's base turns to the other parallel side: its area stays.
    Select({3});
    DGTest::Click(id, Rotate);
    EXPECT_EQ(formula(2), "(6.000＋4.000)×2.000÷2 10.00000000");
    EXPECT_TRUE(DGTest::Alerts().empty());
}

TEST_F(FigurePaletteEdit, ARotationRefusedInTeamworkChangesNothing)
{
    HostProject::SetTeamwork(true, 2);
    Open();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {1, 3}}) HostInput::Click(x, y);
    HostInput::Cancel();
    DGTest::Click(id, Triangle);
    HostElements::SetOwner(Figure("○1")->m_object.head.guid, 7);
    const Rows before = ListRows();
    Select({1});
    DGTest::ExpectAlert(GSErrorText(APIERR_NOTMINE));
    DGTest::Click(id, Rotate);
    EXPECT_EQ(ListRows(), before);
}

// ---- Line breaks ---------------------------------------------------------------------------------------------------

TEST_F(FigurePaletteEdit, TheLineBreaksOfOneFigureAreEditedInTheDialog)
{
    Open();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {1, 3}, {10, 0}, {14, 0}, {11, 3}}) {
        HostInput::Click(x, y);
    }
    HostInput::Cancel();
    DGTest::Click(id, Triangle);
    TakeUndo();
    // Two rows, or none: nothing opens.
    Select({1, 2});
    DGTest::Click(id, LineBreaks);
    Select({});
    DGTest::Click(id, LineBreaks);
    EXPECT_TRUE(TakeUndo().empty());
    // Manual breaks after the first term.
    Select({2});
    DGTest::ExpectModal(CDlgEditCr1::ResId, [](short dialId) {
        EXPECT_EQ(DGGetItemValLong(dialId, CDlgEditCr1::ItemAuto), 1);
        EXPECT_EQ(DGListGetItemCount(dialId, CDlgEditCr1::ItemList), 3);
        EXPECT_EQ(DGListGetTabItemText(dialId, CDlgEditCr1::ItemList, 2, 1), GS::UniString(u"×3.000"));
        DGTest::SetValue(dialId, CDlgEditCr1::ItemManual, 1);
        DGTest::SelectListRows(dialId, CDlgEditCr1::ItemList, {1});
        DGTest::SetValue(dialId, CDlgEditCr1::ItemCheck, 1);
        DGTest::Click(dialId, DG_OK);
    });
    DGTest::Click(id, LineBreaks);
    EXPECT_EQ(ListRows()[1], "○|1,2,3|○2|4.000#×3.000÷2|6.00000000|デフォルト|6.000000||手動");
    EXPECT_FALSE(Figure("○2")->m_autoCr);
    EXPECT_EQ(TakeUndo(), (Undo{{"スメトラ[改行]", NoError}}));
    // Back to automatic: the stored breaks stay, the formula is broken by the line length again.
    Select({2});
    DGTest::ExpectModal(CDlgEditCr1::ResId, [](short dialId) {
        EXPECT_EQ(DGGetItemValLong(dialId, CDlgEditCr1::ItemManual), 1);
        EXPECT_EQ(DGListGetTabItemText(dialId, CDlgEditCr1::ItemList, 1, 2), GS::UniString(u"#"));
        DGTest::SetValue(dialId, CDlgEditCr1::ItemAuto, 1);
        DGTest::Click(dialId, DG_OK);
    });
    DGTest::Click(id, LineBreaks);
    EXPECT_TRUE(Figure("○2")->m_autoCr);
    EXPECT_EQ(ListRows()[1], "○|1,2,3|○2|4.000×3.000÷2|6.00000000|デフォルト|6.000000||自動");
    // Cancelled: no command.
    Select({1});
    DGTest::ExpectModal(CDlgEditCr1::ResId, [](short dialId) { DGTest::Click(dialId, DG_CANCEL); });
    DGTest::Click(id, LineBreaks);
    EXPECT_EQ(TakeUndo(), (Undo{{"スメトラ[改行]", NoError}}));
}

}  // namespace
