// The floor settings and floor-copy dialogs driven as a user would, with the calculation trees' totals that
// follow the floor settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CDlgFloorCopy.h"
#include "CDlgSettingFloor.h"
#include "DGFixture.h"
#include "HostProject.hpp"
#include "KivFakeProgress.h"
#include "ProcessWindow.hpp"
#include "UniStringPrint.h"

namespace {

using GS::UniString;

// Stories 1F, 2F and 3F, each a floor. Two calculation trees: folder 1 over element 3, folder 6 over element 5;
// each element has 1, 2 and 4 m² typed on the three floors. Tree 1 is current.
class FloorDialogs : public AreaModelTestOn<DGFixture> {
protected:
    // The stories come first, then their floors, then the elements with their floor records, and
    // finally the folders and the tree that refer to them. Tests change this state directly before
    // they open a dialog.
    void SetUp() override
    {
        AreaModelTestOn<DGFixture>::SetUp();
        HostProject::SetStories(0, {0.0, 3.0, 6.0}, {u"1F", u"2F", u"3F"});
        const UniString names[] = {u"1F", u"2F", u"3F"};
        for (short story = 0; story < 3; ++story) FloorOf(param, story).m_name = names[story];
        for (int code : {3, 5}) {
            CArea2Object& element = AddElement(param, code);
            for (short story = 0; story < 3; ++story) {
                CArea2ObjectFloor* record = element.m_floors.SearchFloor(story);
                // Manual mode makes the typed area count, so the totals need no drawn figures.
                record->m_mode = CArea2ObjectFloor::MODE_MANUAL;
                // Doubling per story gives 1000000, 2000000 and 4000000. Each combination of
                // floors has a different sum, so a total tells which floors were counted: 5000000
                // can only be the first and the third.
                record->m_manualArea = 1000000LL << story;
            }
        }
        AddFolder(param, 1);
        AddFolder(param, 6);
        // Negative numbers stand for elements and positive ones for folders: -3 is element 3
        // inside folder 1. The node 0 at the top holds both calculation trees.
        param.m_mainTree = TreeNode(0, {TreeNode(1, {TreeNode(-3)}), TreeNode(6, {TreeNode(-5)})});
        // The current tree is named by the code of its folder, not by its position; the same code
        // turns up in the floors' m_notCalc lists.
        param.m_currentTree = 1;
    }

    // The all-floor total of a calculation tree, in 1e-6 m².
    long long Total(int tree)
    {
        KivFakeProgress progress;
        return NodeOf(tree).GetAllFloorTotalArea(&param, progress);
    }

    // The floor settings as the main palette runs them: after OK the floors and the option are taken back.
    short RunSettings(const DGTest::ModalScript& script)
    {
        CDlgSettingFloor dialog(&param);
        // DoModal runs the script to its end before it returns, so the script must be registered
        // first.
        DGTest::ExpectModal(CDlgSettingFloor::ResId, script);
        const short result = dialog.DoModal();
        // The dialog's edits reach the parameters through this assignment alone, and the per-floor
        // option travels with the floors. After Cancel it is skipped, which is what the Cancel
        // test relies on.
        if (result == DG_OK) param.m_floors = dialog.GetFloors();
        return result;
    }

    // The texts of a list's rows: mark and name.
    static std::vector<std::string> Rows(short dialId, short list)
    {
        std::vector<std::string> rows;
        // A ticked floor reads "V|3F" and an unticked one "|3F". Rows are counted from 1 and run
        // from the highest story down, opposite to the order of m_floors.
        for (short row = 1; row <= DGListGetItemCount(dialId, list); ++row) {
            rows.push_back(DGListGetTabItemText(dialId, list, row, 1).ToCStr().Get() + std::string("|") +
                           DGListGetTabItemText(dialId, list, row, 2).ToCStr().Get());
        }
        return rows;
    }
    // Selecting comes first because the check box acts on the selected rows, all of them at once.
    // Despite the name, a state of 1 ticks them.
    static void Untick(short dialId, short list, short check, std::vector<short> rows, long state = 0)
    {
        DGTest::SelectListRows(dialId, list, rows);
        DGTest::SetValue(dialId, check, state);
    }
};

// ---- Floor settings --------------------------------------------------------------------------------------------

TEST_F(FloorDialogs, TheSettingsListTheHighestStoryFirstAndAFreshProjectTicksEveryFloor)
{
    EXPECT_EQ(RunSettings([](short id) {
                  EXPECT_EQ(DGGetItemValLong(id, CDlgSettingFloor::ItemPerFloor), 1);
                  EXPECT_EQ(Rows(id, CDlgSettingFloor::ItemList),
                            (std::vector<std::string>{"V|3F", "V|2F", "V|1F"}));
                  // Columns: mark 30 centred, 名前 50 on the right, and a filler.
                  EXPECT_EQ(DGListGetHeaderItemText(id, CDlgSettingFloor::ItemList, 2), UniString(u"名前"));
                  DGListTabData tabs[3] = {};
                  DGListGetTabData(id, CDlgSettingFloor::ItemList, 3, tabs);
                  EXPECT_EQ(tabs[0].endPos - tabs[0].begPos, 30);
                  EXPECT_EQ(tabs[0].justFlag, DG_IS_CENTER);
                  EXPECT_EQ(tabs[1].endPos - tabs[1].begPos, 50);
                  EXPECT_EQ(tabs[1].justFlag, DG_IS_RIGHT);
                  // No row selected: the check box lies on no cell.
                  EXPECT_EQ(DGListGetDialItemOnTabField(id, CDlgSettingFloor::ItemList, 1), 0);
                  // The floors' own switches and the tree's list agree while nothing was edited.
                  DGTest::SetValue(id, CDlgSettingFloor::ItemPerFloor, 0);
                  EXPECT_EQ(Rows(id, CDlgSettingFloor::ItemList),
                            (std::vector<std::string>{"V|3F", "V|2F", "V|1F"}));
                  // Cancelled after a change: nothing is taken back.
                  Untick(id, CDlgSettingFloor::ItemList, CDlgSettingFloor::ItemCheck, {1});
                  DGTest::Click(id, DG_CANCEL);
              }),
              DG_CANCEL);
    // The script switched the option off and then unticked row 1, which is 3F and therefore
    // m_floors[2]. Neither change may show here after Cancel.
    EXPECT_TRUE(param.m_floors.m_perFloor);
    EXPECT_TRUE(param.m_floors[2].m_notCalc.empty());
    // The widths are kept on Cancel too.
    EXPECT_TRUE(ModulDataStore::Find(u" 32525-5").has_value());
}

TEST_F(FloorDialogs, WithTheOptionOnAFloorLeavesEveryTreeAndComesBackWhenTheOptionReturns)
{
    // 1 + 2 + 4 m² with every floor counted; the later totals are measured against this.
    EXPECT_EQ(Total(1), 7000000);
    RunSettings([](short id) {
        Untick(id, CDlgSettingFloor::ItemList, CDlgSettingFloor::ItemCheck, {2});
        EXPECT_EQ(Rows(id, CDlgSettingFloor::ItemList), (std::vector<std::string>{"V|3F", "|2F", "V|1F"}));
        DGTest::Click(id, DG_OK);
    });
    EXPECT_FALSE(param.m_floors[1].m_calc);
    // Row 2 is 2F, so its 2 m² are missing: 7 - 2 = 5. With the option on the switch belongs to
    // the floor itself, so tree 6 loses the same amount although tree 1 is current.
    EXPECT_EQ(Total(1), 5000000);
    EXPECT_EQ(Total(6), 5000000);

    // Off: the marks show the trees' own settings, and the floor's switch waits.
    RunSettings([](short id) {
        DGTest::SetValue(id, CDlgSettingFloor::ItemPerFloor, 0);
        EXPECT_EQ(Rows(id, CDlgSettingFloor::ItemList), (std::vector<std::string>{"V|3F", "V|2F", "V|1F"}));
        DGTest::Click(id, DG_OK);
    });
    EXPECT_FALSE(param.m_floors.m_perFloor);
    // The floor stays switched off but is not consulted while the option is off, so the total
    // returns to 7 m². Keeping the value lets the next dialog show 2F unticked again without an
    // edit.
    EXPECT_FALSE(param.m_floors[1].m_calc);
    EXPECT_EQ(Total(1), 7000000);

    RunSettings([](short id) {
        DGTest::SetValue(id, CDlgSettingFloor::ItemPerFloor, 1);
        EXPECT_EQ(Rows(id, CDlgSettingFloor::ItemList), (std::vector<std::string>{"V|3F", "|2F", "V|1F"}));
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(Total(6), 5000000);
}

TEST_F(FloorDialogs, WithTheOptionOffAFloorLeavesTheCurrentTreeAlone)
{
    // From here the marks stand for the current tree's own choice, kept per floor as a list of the
    // trees that leave it out.
    param.m_floors.m_perFloor = false;
    RunSettings([](short id) {
        // Two rows at once: the check box sits on the first and shows its state.
        DGTest::SelectListRows(id, CDlgSettingFloor::ItemList, {1, 3});
        EXPECT_EQ(DGListGetDialItemOnTabField(id, CDlgSettingFloor::ItemList, 1), CDlgSettingFloor::ItemCheck);
        EXPECT_EQ(DGGetItemValLong(id, CDlgSettingFloor::ItemCheck), 1);
        DGTest::SetValue(id, CDlgSettingFloor::ItemCheck, 0);
        EXPECT_EQ(Rows(id, CDlgSettingFloor::ItemList), (std::vector<std::string>{"|3F", "V|2F", "|1F"}));
        DGTest::Click(id, DG_OK);
    });
    // Unticking put the current tree's code 1 into the lists of 1F and 3F. The cast presents the
    // list as a plain vector so that it can be compared with one.
    EXPECT_EQ(static_cast<const std::vector<int>&>(param.m_floors[0].m_notCalc), std::vector<int>{1});
    EXPECT_EQ(static_cast<const std::vector<int>&>(param.m_floors[2].m_notCalc), std::vector<int>{1});
    EXPECT_TRUE(param.m_floors[1].m_notCalc.empty());
    // Tree 1 keeps just 2F: 7 - 1 - 4 = 2 m². Tree 6 is not in the lists and still has its full 7
    // m².
    EXPECT_EQ(Total(1), 2000000);
    EXPECT_EQ(Total(6), 7000000);

    // The other tree still has every floor; ticking a mixed selection ticks them all.
    param.m_currentTree = 6;
    RunSettings([](short id) {
        EXPECT_EQ(Rows(id, CDlgSettingFloor::ItemList), (std::vector<std::string>{"V|3F", "V|2F", "V|1F"}));
        DGTest::Click(id, DG_OK);
    });
    param.m_currentTree = 1;
    RunSettings([](short id) {
        // Row 1 is unticked and row 2 ticked. Setting the box to 1 gives both the same state
        // instead of reversing each, and 1F, which is not selected, stays out.
        Untick(id, CDlgSettingFloor::ItemList, CDlgSettingFloor::ItemCheck, {1, 2}, 1);
        EXPECT_EQ(Rows(id, CDlgSettingFloor::ItemList), (std::vector<std::string>{"V|3F", "V|2F", "|1F"}));
        DGTest::Click(id, DG_OK);
    });
    EXPECT_TRUE(param.m_floors[2].m_notCalc.empty());
    // 3F has come back and 1F is still left out: 2 + 4 = 6 m².
    EXPECT_EQ(Total(1), 6000000);
}

TEST_F(FloorDialogs, ATickOfSeveralRowsStepsTheProgressOncePerRowAndResizingMovesTheButtons)
{
    RunSettings([](short id) {
        Untick(id, CDlgSettingFloor::ItemList, CDlgSettingFloor::ItemCheck, {1, 2, 3});
        // The maximum is the number of selected rows, and the value reaches it. Both can still be
        // read after the window has closed.
        EXPECT_EQ(ProcessWindow::Maximum(), 3);
        EXPECT_EQ(ProcessWindow::Value(), 3);
        EXPECT_FALSE(ProcessWindow::IsOpen());

        // The positions are taken before resizing, since the test compares differences and not
        // fixed coordinates. The button is measured at its top left corner because it moves, the
        // list at its bottom right corner because it stretches.
        short okLeft = 0, okTop = 0, listRight = 0, listBottom = 0;
        DGGetItemRect(id, DG_OK, &okLeft, &okTop, nullptr, nullptr);
        DGGetItemRect(id, CDlgSettingFloor::ItemList, nullptr, nullptr, &listRight, &listBottom);
        DGTest::Resize(id, 40, 30);
        short left = 0, top = 0, right = 0, bottom = 0;
        DGGetItemRect(id, DG_OK, &left, &top, nullptr, nullptr);
        DGGetItemRect(id, CDlgSettingFloor::ItemList, nullptr, nullptr, &right, &bottom);
        EXPECT_EQ(left - okLeft, 40);
        EXPECT_EQ(top - okTop, 30);
        EXPECT_EQ(right - listRight, 40);
        EXPECT_EQ(bottom - listBottom, 30);
        DGTest::Click(id, DG_OK);
    });
    // The option is on here, so unticking clears the floors' own switches, and no floor is left to
    // add to the total.
    for (const CFloorParam& floor : param.m_floors) EXPECT_FALSE(floor.m_calc);
    EXPECT_EQ(Total(1), 0);
}

// ---- Floor copy ------------------------------------------------------------------------------------------------

TEST_F(FloorDialogs, TheCopySourceIsTheActiveStoryAndTheTargetsAreTheOtherFloors)
{
    // Stories count from 0, so 1 is 2F. It is set before the dialog is made, because the source
    // comes from the active story.
    HostProject::SetCurrentStory(1);
    CDlgFloorCopy dialog(&param);
    DGTest::ExpectModal(CDlgFloorCopy::ResId, [](short id) {
        // The source popup offers all three floors, while the list of targets leaves the source
        // out and has two rows. A failed ASSERT here ends just the script, not the test around it.
        ASSERT_EQ(DGPopUpGetItemCount(id, CDlgFloorCopy::ItemSource), 3);
        EXPECT_EQ(DGPopUpGetItemText(id, CDlgFloorCopy::ItemSource, DGPopUpGetSelected(id, CDlgFloorCopy::ItemSource)),
                  UniString(u"2F"));
        EXPECT_FALSE(DGIsItemEnabled(id, CDlgFloorCopy::ItemSource));
        EXPECT_FALSE(DGIsItemVisible(id, CDlgFloorCopy::ItemCheck));
        EXPECT_EQ(Rows(id, CDlgFloorCopy::ItemList), (std::vector<std::string>{"|3F", "|1F"}));
        // Rows run from the top story down, so each carries the index of its floor: 2 for 3F and 0
        // for 1F.
        EXPECT_EQ(DGListGetItemUserData(id, CDlgFloorCopy::ItemList, 1), 2);
        EXPECT_EQ(DGListGetItemUserData(id, CDlgFloorCopy::ItemList, 2), 0);
        // The user cannot choose another source.
        DGTest::SetValue(id, CDlgFloorCopy::ItemSource, 1);
        // Setting a disabled item counts as a fault in the test host. Taking it here confirms that
        // the attempt was refused.
        EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
        Untick(id, CDlgFloorCopy::ItemList, CDlgFloorCopy::ItemCheck, {1, 2}, 1);
        EXPECT_EQ(Rows(id, CDlgFloorCopy::ItemList), (std::vector<std::string>{"V|3F", "V|1F"}));
        Untick(id, CDlgFloorCopy::ItemList, CDlgFloorCopy::ItemCheck, {2}, 0);
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.GetSourceStory(), 1);
    // One entry per floor, from the lowest up. 3F stayed ticked, 1F was ticked and then cleared,
    // and the source 2F is never a target.
    EXPECT_EQ(dialog.GetTargets(), (std::vector<bool>{false, false, true}));
}

TEST_F(FloorDialogs, OnlyFloorsOfTheCurrentTreeAreTargetsAndTheSourceIsShownEvenWhenItIsNotOne)
{
    param.m_floors.m_perFloor = false;
    // With the option off, these entries take 1F and 3F out of tree 1 and leave 2F as its one
    // floor. The popup still has two entries, because the source 1F is added to it.
    param.m_floors[0].m_notCalc.Add(1);
    param.m_floors[2].m_notCalc.Add(1);
    HostProject::SetCurrentStory(0);
    CDlgFloorCopy dialog(&param);
    DGTest::ExpectModal(CDlgFloorCopy::ResId, [](short id) {
        ASSERT_EQ(DGPopUpGetItemCount(id, CDlgFloorCopy::ItemSource), 2);
        EXPECT_EQ(DGPopUpGetItemText(id, CDlgFloorCopy::ItemSource, DGPopUpGetSelected(id, CDlgFloorCopy::ItemSource)),
                  UniString(u"1F"));
        EXPECT_EQ(Rows(id, CDlgFloorCopy::ItemList), (std::vector<std::string>{"|2F"}));
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    // OK without a tick is accepted: the result still has an entry for each of the three floors,
    // none of them chosen.
    EXPECT_EQ(dialog.GetTargets(), (std::vector<bool>{false, false, false}));
}

TEST_F(FloorDialogs, ATargetIsNamedByItsPlaceInTheFloorListWhereAStoryHasNoFloor)
{
    // Story 3 exists; story 1 has no floor: the floor list holds stories 0, 2 and 3.
    HostProject::SetStories(0, {0.0, 3.0, 6.0, 9.0}, {u"1F", u"2F", u"3F", u"4F"});
    // After this the list holds stories 0 and 2; asking for the floor of story 3 next puts it in
    // third place.
    param.m_floors.erase(param.m_floors.begin() + 1);
    FloorOf(param, 3).m_name = UniString(u"4F");
    HostProject::SetCurrentStory(0);
    CDlgFloorCopy dialog(&param);
    DGTest::ExpectModal(CDlgFloorCopy::ResId, [](short id) {
        EXPECT_EQ(Rows(id, CDlgFloorCopy::ItemList), (std::vector<std::string>{"|4F", "|3F"}));
        Untick(id, CDlgFloorCopy::ItemList, CDlgFloorCopy::ItemCheck, {1}, 1);
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    // The ticked row is 4F, which is story 3 but stands at index 2 of the floor list. The result
    // has three entries, not four, so a caller must index it by floor and not by story.
    EXPECT_EQ(dialog.GetTargets(), (std::vector<bool>{false, false, true}));
}

} // namespace
