// The snapshots of the calculation trees, the deletion of a floor's figures and the reference-floor copy.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AreaModelFixtures.h"
#include "CAreaCircle.h"
#include "CDlgFloorCopy.h"
#include "CSumetraParam.h"
#include "FigureFixture.h"
#include "GSReportHook.h"
#include "GSWriteReport.h"
#include "HostProject.hpp"
#include "ProcessWindow.hpp"

namespace {

using OP = COperatorTable;
using RT = CRoundTypeTable;

// ---- Snapshots -------------------------------------------------------------------------------------------------

class UndoSnapshots : public AreaModelTest {
protected:
    void SetUp() override
    {
        AreaModelTest::SetUp();
        AddFigure(param, 0, 1, 100000000);
        AddFigure(param, 1, 2, 200000000);
        AddEntry(AddElement(param, 3), param.m_floors[0].m_figures[0]);
        AddFolder(param, 4);
        param.m_mainTree = TreeNode(0, {TreeNode(4, {TreeNode(-3)})});
        param.m_area1Counter = 2;
        param.m_itemCounter = 4;
    }

    // What a snapshot takes, to compare the project with itself at another moment.
    CUndoParam2 State() const
    {
        return CUndoParam2(param.m_mainTree, param.m_floors, param.m_area2, param.m_area4, param.m_area1Counter,
                           param.m_itemCounter);
    }

    // An edit of the trees as the calculation-tree palette makes one: a new element under the folder, holding
    // the figure of floor 1; the figure of floor 0 leaves its floor.
    void Edit(int code)
    {
        param.m_itemCounter = code;
        AddEntry(AddElement(param, code), param.m_floors[1].m_figures[0]);
        param.m_mainTree.Insert2(4, -code, CRoundTypeItem(), CRoundTypeItem());
        param.m_floors[0].m_figures.clear();
    }
};

TEST_F(UndoSnapshots, TwoEditsAreTakenBackInTurnAndAThirdUndoDoesNothing)
{
    const CUndoParam2 start = State();
    const CArea1ObjectPtr removed = param.m_floors[0].m_figures[0];
    param.SetUndo2();
    Edit(5);
    const CUndoParam2 afterFirst = State();
    param.SetUndo2();
    Edit(6);
    ASSERT_EQ(param.m_undo.size(), 2u);

    param.DoUndo2();
    EXPECT_EQ(State(), afterFirst);
    param.DoUndo2();
    EXPECT_EQ(State(), start);
    // The figure that left its floor is the same record again.
    EXPECT_EQ(param.m_floors[0].m_figures[0], removed);
    EXPECT_TRUE(param.m_undo.empty());

    param.DoUndo2();
    EXPECT_EQ(State(), start);
}

TEST_F(UndoSnapshots, TheFigureCounterIsNotTakenBack)
{
    param.SetUndo2();
    // A figure drawn on the plan after the snapshot took code 3.
    AddFigure(param, 1, 3, 50000000);
    param.m_area1Counter = 3;
    param.m_itemCounter = 9;
    param.DoUndo2();
    EXPECT_EQ(param.m_area1Counter, 3);
    EXPECT_EQ(param.m_itemCounter, 4);
}

TEST_F(UndoSnapshots, ASnapshotOfOtherFloorsLeavesTheFigureListsButRestoresTheTrees)
{
    param.SetUndo2();
    Edit(5);
    FloorOf(param, 7);
    const std::vector<CArea1ObjectArray> lists = {param.m_floors[0].m_figures, param.m_floors[1].m_figures,
                                                  param.m_floors[2].m_figures};
    param.DoUndo2();
    EXPECT_TRUE(param.m_floors[0].m_figures.empty());
    for (std::size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(param.m_floors[i].m_figures, lists[i]);
    EXPECT_EQ(TreeText(param.m_mainTree), "0(4(-3))");
    EXPECT_EQ(param.m_area2.size(), 1u);
    EXPECT_EQ(param.m_itemCounter, 4);
}

TEST_F(UndoSnapshots, ClearingTheStackLeavesNothingToUndo)
{
    param.SetUndo2();
    Edit(5);
    param.ClearUndo2();
    const CUndoParam2 edited = State();
    param.DoUndo2();
    EXPECT_EQ(State(), edited);
}

// ---- Deleting a floor's figures and the reference-floor copy ---------------------------------------------------

// Three stories, each a floor; three circles on 1F (codes 1 to 3), one on 2F (code 4), one on 3F (code 5).
// Element 10 adds circle 1 and subtracts circle 3 on 1F (with its own rounding type and a line break), and adds
// circles 4 and 5 on their floors.
class FloorCopyTest : public FigureFixture {
protected:
    void SetUp() override
    {
        FigureFixture::SetUp();
        HostProject::SetStories(0, {0.0, 3.0, 6.0}, {u"1F", u"2F", u"3F"});
        param.m_floors.resize(3);
        const GS::UniString names[] = {u"1F", u"2F", u"3F"};
        for (short story = 0; story < 3; ++story) {
            param.m_floors[static_cast<std::size_t>(story)].m_story = story;
            param.m_floors[static_cast<std::size_t>(story)].m_name = names[story];
        }
        for (int code = 1; code <= 3; ++code) source.push_back(Place(0, code));
        Place(1, 4);
        Place(2, 5);
        param.m_area1Counter = 5;
        CArea2Object& element = AddElement(param, 10);
        AddEntry(element, source[0]);
        AddEntry(element, source[2], OP::OPERATOR_MINUS);
        CArea2List& subtracted = element.m_floors.SearchFloor(0)->m_list.back();
        subtracted.m_roundType = RT::ROUND_UP;
        subtracted.m_crMark.cr = true;
        AddEntry(element, Figures(1)[0]);
        AddEntry(element, Figures(2)[0]);
    }

    CArea1ObjectPtr Place(short story, int code)
    {
        auto circle = std::make_shared<CAreaCircle>(&param, code, CItemType1Table::MARK_CIRCLE,
                                                    CItemType2Table::STYLE_NUMBER, code - 1);
        EXPECT_EQ(circle->CreateObject(&param, story, 1, CKivCoord2D(2.0 * code, 0.0), 0.5), NoError);
        Figures(story).push_back(circle);
        return circle;
    }

    // The copy as the main palette runs it, inside its undoable command, which every change of the plan is in.
    int Copy(std::vector<bool> targets)
    {
        const std::size_t changes = HostEvents::Changes().size();
        const int err = ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[基準階]"), [&]() -> GSErrCode {
            return param.FloorCopy(0, targets);
        });
        EXPECT_TRUE(ChangesOutsideUndoableCommandsSince(changes).empty());
        return err;
    }

    std::vector<int> Codes(short story)
    {
        std::vector<int> codes;
        for (const CArea1ObjectPtr& figure : Figures(story)) codes.push_back(figure->m_code);
        return codes;
    }
    // The element's entries on the floor: figure code and operator.
    std::vector<std::pair<int, int>> Entries(short story)
    {
        std::vector<std::pair<int, int>> entries;
        for (const CArea2List& entry : param.m_area2.front().m_floors.SearchFloor(story)->m_list) {
            entries.emplace_back(entry.m_figure->m_code, entry.m_operator);
        }
        return entries;
    }
    static bool Live(const CArea1ObjectPtr& figure) { return HostElements::Exists(figure->m_object.head.guid); }

    std::vector<CArea1ObjectPtr> source;
};

TEST_F(FloorCopyTest, TheSourceFiguresAndTheirEntriesAreCopiedOntoEachTarget)
{
    const CArea1ObjectPtr old2F = Figures(1)[0];
    const CArea1ObjectPtr old3F = Figures(2)[0];
    ASSERT_EQ(Copy({false, true, true}), NoError);

    // The targets' own figures are gone with their objects and their entries.
    EXPECT_FALSE(Live(old2F));
    EXPECT_FALSE(Live(old3F));
    // New codes in floor order, then list order; the source keeps its figures.
    EXPECT_EQ(Codes(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Codes(1), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(Codes(2), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(param.m_area1Counter, 11);
    for (short story : {1, 2}) {
        for (std::size_t i = 0; i < 3; ++i) {
            const CArea1ObjectPtr& copy = Figures(story)[i];
            ASSERT_TRUE(Live(copy));
            const API_ObjectType placed = Record(copy->m_object.head.guid);
            EXPECT_EQ(placed.head.floorInd, story);
            EXPECT_EQ(placed.pos.x, source[i]->m_object.pos.x);
            EXPECT_EQ(copy->m_itemNo, source[i]->m_itemNo);
            EXPECT_EQ(copy->m_mark, source[i]->m_mark);
        }
    }
    // Two entries per target, for the copies of circles 1 and 3, as the source entries were.
    EXPECT_EQ(Entries(0), (std::vector<std::pair<int, int>>{{1, OP::OPERATOR_PLUS}, {3, OP::OPERATOR_MINUS}}));
    EXPECT_EQ(Entries(1), (std::vector<std::pair<int, int>>{{6, OP::OPERATOR_PLUS}, {8, OP::OPERATOR_MINUS}}));
    EXPECT_EQ(Entries(2), (std::vector<std::pair<int, int>>{{9, OP::OPERATOR_PLUS}, {11, OP::OPERATOR_MINUS}}));
    const CArea2List& copied = param.m_area2.front().m_floors.SearchFloor(2)->m_list.back();
    EXPECT_EQ(copied.m_roundType, RT::ROUND_UP);
    EXPECT_TRUE(copied.m_crMark.cr);
    EXPECT_EQ(copied.m_figure, Figures(2)[2]);
}

TEST_F(FloorCopyTest, NoTargetChangesNothing)
{
    const std::size_t changes = HostEvents::Changes().size();
    EXPECT_EQ(Copy({false, false, false}), NoError);
    EXPECT_EQ(HostEvents::Changes().size(), changes);
    EXPECT_EQ(Codes(1), std::vector<int>{4});
    EXPECT_EQ(param.m_area1Counter, 5);
}

TEST_F(FloorCopyTest, TheSourceFloorIsNeverATarget)
{
    EXPECT_EQ(Copy({true, false, true}), NoError);
    EXPECT_EQ(Codes(0), (std::vector<int>{1, 2, 3}));
    for (const CArea1ObjectPtr& figure : source) EXPECT_TRUE(Live(figure));
    EXPECT_EQ(Entries(0), (std::vector<std::pair<int, int>>{{1, OP::OPERATOR_PLUS}, {3, OP::OPERATOR_MINUS}}));
    EXPECT_EQ(Codes(2), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(Codes(1), std::vector<int>{4});
}

TEST_F(FloorCopyTest, TheProgressWindowHasAPhasePerFloorAndARangePerTarget)
{
    EXPECT_EQ(Copy({false, true, true}), NoError);
    EXPECT_EQ(ProcessWindow::PhaseCount(), 3);
    std::vector<Int32> ranges;
    int steps = 0;
    for (const ProcessWindow::Request& request : ProcessWindow::Log()) {
        if (request.code == APIIo_SetNextProcessPhaseID) ranges.push_back(request.number);
        if (request.code == APIIo_IncProcessValueID) ++steps;
    }
    // Three figures and one calculation element per target.
    EXPECT_EQ(ranges, (std::vector<Int32>{4, 4}));
    EXPECT_EQ(steps, 8);
    EXPECT_FALSE(ProcessWindow::IsOpen());
}

TEST_F(FloorCopyTest, ACancelEndsTheCopyAndTheFloorsDoneKeepTheirCopies)
{
    // The third question comes after the last figure of the first target, before its entries.
    ProcessWindow::CancelAt(3);
    EXPECT_EQ(Copy({false, true, true}), APIERR_CANCEL);
    EXPECT_EQ(Codes(1), (std::vector<int>{6, 7, 8}));
    EXPECT_TRUE(Entries(1).empty());
    EXPECT_EQ(Codes(2), std::vector<int>{5});
    EXPECT_FALSE(ProcessWindow::IsOpen());
}

TEST_F(FloorCopyTest, AFigureThatCannotBeCopiedEndsTheCopyWithItsError)
{
    // The second copy onto 2F cannot be placed.
    HostFaults::FailNext(HostOp::ElementCreate, APIERR_MEMFULL, 1);
    EXPECT_EQ(Copy({false, true, true}), APIERR_MEMFULL);
    EXPECT_EQ(Codes(1), std::vector<int>{6});
    EXPECT_EQ(Codes(2), std::vector<int>{5});
}

TEST_F(FloorCopyTest, AFloorWhoseFiguresCannotBeDeletedGetsNoCopies)
{
    // The host layer's reports go to the add-on's alert, as once the add-on is loaded.
    InstallGSWriteReport();
    struct Uninstall {
        ~Uninstall() { SetGSReportHook(nullptr); }
    } uninstall;
    HostFaults::FailNext(HostOp::ElementDelete, APIERR_REFUSEDCMD);
    // The deletion reports its error once; the copy stops without another.
    DGTest::ExpectAlert(GSErrorText(APIERR_REFUSEDCMD) + GS::UniString("\n"));
    EXPECT_EQ(Copy({false, true, false}), APIERR_CANCEL);
    EXPECT_EQ(Codes(1), std::vector<int>{4});
    EXPECT_EQ(Entries(1), (std::vector<std::pair<int, int>>{{4, OP::OPERATOR_PLUS}}));
    EXPECT_EQ(param.m_area1Counter, 5);
}

TEST_F(FloorCopyTest, DeletingAFloorsFiguresTakesTheirObjectsAndEntries)
{
    const CArea1ObjectPtr stale = Figures(1)[0];
    Place(1, 6);
    // The user deleted the first object already: it is not asked for again, and still leaves the data.
    ASSERT_EQ(ACAPI_Element_Delete(GS::Array<API_Guid>{stale->m_object.head.guid}), NoError);
    EXPECT_EQ(param.DeleteArea1(1), NoError);
    EXPECT_TRUE(Figures(1).empty());
    EXPECT_TRUE(Entries(1).empty());
    EXPECT_EQ(Codes(0), (std::vector<int>{1, 2, 3}));

    // A story without a floor changes nothing.
    const std::size_t changes = HostEvents::Changes().size();
    EXPECT_EQ(param.DeleteArea1(7), NoError);
    EXPECT_EQ(HostEvents::Changes().size(), changes);
}

TEST_F(FloorCopyTest, TheDialogChoosesTheTargetsAndCancelCopiesNothing)
{
    HostProject::SetCurrentStory(0);
    DGTest::ExpectModal(CDlgFloorCopy::ResId, [](short dialId) { DGTest::Click(dialId, DG_CANCEL); });
    EXPECT_EQ(param.FloorCopy(), NoError);
    EXPECT_EQ(Codes(1), std::vector<int>{4});

    // Rows: 3F, 2F. Ticking the second row makes 2F the target.
    DGTest::ExpectModal(CDlgFloorCopy::ResId, [](short dialId) {
        DGTest::SelectListRows(dialId, CDlgFloorCopy::ItemList, {2});
        DGTest::SetValue(dialId, CDlgFloorCopy::ItemCheck, 1);
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_EQ(param.FloorCopy(), NoError);
    EXPECT_EQ(Codes(1), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(Codes(2), std::vector<int>{5});
}

} // namespace
