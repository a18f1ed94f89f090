/*
 * Checks the totals and display texts of area tree nodes and the dialog tree views filled from
 * them. A shared fixture builds one element with known areas on three stories below nested
 * folders; the tests change rounding rules, switches or records in place and ask the node again.
 * Floor areas are rounded first, then summed, then rounded by the total rule, and the tsubo text
 * starts from that rounded total. The tree view tests add more nodes to the same data, fill a real
 * dialog item and read it back. Figures are given in 1e-8 m², while manual areas and totals are in
 * 1e-6 m².
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CAreaTree.h"
#include "CKivProgressCore.h"
#include "CSumetraParam.h"
#include "DG.h"
#include "DGFixture.h"
#include "HostProject.hpp"
#include "ProcessWindow.hpp"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;
using OP = COperatorTable;
using MODE = CArea2ObjectFloor::MODE;


// Counts what a computation asks of its progress; answers every cancel query with "cancelled".
class CountingProgress : public CKivProgressCore {
public:
    void IncrementPhase() override {}
    void Close() override {}
    // Every range is kept, not only the last, so a test can tell a computation that set the range
    // to 0 from one that never set it.
    void SetRange(int max, const char*) override { ranges.push_back(max); }
    int StepIt() override { return ++steps; }
    int SetPos(int pos) override { return pos; }
    void Cancel() override {}
    // Counts the query and returns true from the first call on, since the counter is raised before
    // the comparison.
    bool CheckAbort() override { return ++aborts > 0; }
    int GetPos() override { return steps; }
    // back() on an empty vector is undefined, so 0 stands for a range never set.
    int GetRange() override { return ranges.empty() ? 0 : ranges.back(); }
    void SetPhase(int, const char*) override {}
    void SetText(const char*) override {}
    int OpenProgress(const char*, bool) override { return 0; }

    std::vector<int> ranges;
    int steps = 0;
    int aborts = 0;
};

// Stories 0, 1 and 2 (0 current), each a floor of the project; element 3 has 10.5, 20.25 and 30.125 m² on them
// under the top folder 2 of tree node 1.
template <class Base>
class TreeTotals : public AreaModelTestOn<Base> {
protected:
    // The base sets up the project first, because everything below is added to its param.
    void SetUp() override
    {
        AreaModelTestOn<Base>::SetUp();
        CSumetraParam& param = this->param;
        HostProject::SetStories(0, {0.0, 3.0, 6.0});
        // Blanks the unused places of the six decimals, so that numbers line up: 30.7 is followed
        // by five spaces and 30.25 by four.
        param.m_env.m_blankDecimals = true;
        // The address is kept for the whole test and is still used after further elements are
        // added, so AddElement must not move the existing ones.
        element = &AddElement(param, 3, CItemType1Table::MARK_SQUARE, 0);
        element->m_names.m_name = UniString(u"床");
        // In 1e-8 m² these are 10.5, 20.25 and 30.125 m². The last exceeds a 32-bit int, hence
        // long long.
        for (const auto& [story, area] : std::vector<std::pair<short, long long>>{
                 {0, 1050000000}, {1, 2025000000}, {2, 3012500000}}) {
            AddEntry(*element, AddFigure(param, story, 10 + story, area));
        }
        AddFolder(param, 1);
        AddFolder(param, 2).m_names.m_name = UniString(u"建物");
        // A negative code refers to an element, here element 3, and a positive one to a folder.
        CAreaTree node = TreeNode(-3);
        // Floors are cut to two digits and the total to one. 30.125 therefore counts as 30.12,
        // which lets the tests see whether rounding happens before or after the sum.
        node.m_floorRule = CRoundTypeItem(RT::ROUND_DOWN, 2);
        node.m_totalRule = CRoundTypeItem(RT::ROUND_DOWN, 1);
        // The node is copied into the tree, so later changes must go through NodeOf; changing the
        // local one would have no effect.
        param.m_mainTree = TreeNode(0, {TreeNode(1, {TreeNode(2, {node})})});
    }

    CArea2Object* element = nullptr;
};

using CAreaTreeTotals = TreeTotals<HostFixture>;

TEST_F(CAreaTreeTotals, TheFloorsThatCalculateTheItemAddUp)
{
    CAreaTree& node = NodeOf(-3);
    // Per-floor switches off: floor 1 does not calculate the element.
    param.m_floors.m_perFloor = false;
    param.m_floors[1].m_notCalc.Add(-3);
    CountingProgress progress;
    // 10.50 + 30.12 = 40.62, cut to one digit by the total rule.
    EXPECT_EQ(node.GetAllFloorTotalArea(&param, progress), 40600000);
    // The range covers all three floors, including the one that adds nothing, and a step is taken
    // for each.
    EXPECT_EQ(progress.ranges, std::vector<int>{3});
    EXPECT_EQ(progress.steps, 3);
    EXPECT_EQ(progress.aborts, 3); // asked, and not acted on

    // The item's own type under the total rule's digits.
    element->m_roundType = RT::ROUND_UP;
    EXPECT_EQ(node.GetAllFloorTotalArea(&param, progress), 40700000);
    element->m_roundType = RT::ROUND_DEFAULT;

    // Per-floor switches on: the floors' own switches decide.
    param.m_floors.m_perFloor = true;
    // Floor 1 counts again although its m_notCalc still lists the element, and floor 2 drops out:
    // 30.75 is cut to 30.7.
    param.m_floors[2].m_calc = false;
    EXPECT_EQ(node.GetAllFloorTotalArea(&param, progress), 30700000); // 10.50 + 20.25

    // The texts in m² and in 坪 with the settings' factor.
    EXPECT_EQ(node.GetTextTotal(&param, progress), UniString("30.7     "));
    // Starts from the rounded 30.7, not from 30.75, which would give 9.301875 and show 9.3.
    EXPECT_EQ(node.GetTextTotalTubo(&param, progress), UniString("9.2     ")); // 30.7 × 0.3025 = 9.28675
    param.m_env.m_tsubo = 0.5;
    EXPECT_EQ(node.GetTextTotalTubo(&param, progress), UniString("15.3     ")); // 15.35
    // The minus sign appears as ▲ in front of both texts.
    node.m_operator = OP::OPERATOR_MINUS;
    EXPECT_EQ(node.GetTextTotal(&param, progress), UniString(u"▲30.7     "));
    EXPECT_EQ(node.GetTextTotalTubo(&param, progress), UniString(u"▲15.3     "));
    // Not a negated sum: the subtraction belongs to the parent folder.
    EXPECT_EQ(node.GetAllFloorTotalArea(&param, progress), 30700000);
}

TEST_F(CAreaTreeTotals, AHundredSquareMetresAreThirtyPointTwoFiveTsubo)
{
    CAreaTree& node = NodeOf(-3);
    // Removes the areas of the fixture, so that the one record made next is the whole total.
    element->m_floors.clear();
    // SearchFloor adds the record when the story has none, so the result can be written to at
    // once.
    CArea2ObjectFloor* record = element->m_floors.SearchFloor(0);
    record->m_mode = CArea2ObjectFloor::MODE_MANUAL;
    // Manual areas are in 1e-6 m², so this is 100 m²; a figure's area of the same size would be
    // written with two more zeros.
    record->m_manualArea = 100000000;
    // Two digits are needed here, as the fixture's single digit would cut 30.25 to 30.2.
    node.m_totalRule = CRoundTypeItem(RT::ROUND_DOWN, 2);
    CountingProgress progress;
    EXPECT_EQ(node.GetTextTotalTubo(&param, progress), UniString("30.25    "));
}

// The 坪 value is the total times the factor, cut toward zero in the unit of sums (1e-6 m²), not rounded:
// 1.000002 m² × 0.3025 = 0.3025006050 坪 shows 0.302500, and the same below zero.
TEST_F(CAreaTreeTotals, TheTsuboTotalIsCutNotRounded)
{
    CAreaTree& node = NodeOf(-3);
    element->m_floors.clear();
    CArea2ObjectFloor* record = element->m_floors.SearchFloor(0);
    record->m_mode = CArea2ObjectFloor::MODE_MANUAL;
    // Both rules keep all six digits, so neither hides how the product itself is cut.
    node.m_floorRule = CRoundTypeItem(RT::ROUND_DOWN, 6);
    node.m_totalRule = CRoundTypeItem(RT::ROUND_DOWN, 6);
    CountingProgress progress;
    record->m_manualArea = 1000002;
    EXPECT_EQ(node.GetTextTotal(&param, progress), UniString("1.000002"));
    // Rounding to the nearest would show 0.302501, because the seventh decimal is a 6.
    EXPECT_EQ(node.GetTextTotalTubo(&param, progress), UniString("0.302500"));
    record->m_manualArea = -1000002;
    // Cutting goes toward zero; rounding down to the next lower number would give -0.302501.
    EXPECT_EQ(node.GetTextTotalTubo(&param, progress), UniString("-0.302500"));
}

TEST_F(CAreaTreeTotals, FolderTotalsAndNodesWithoutItems)
{
    CountingProgress progress;
    CAreaTree& top = NodeOf(2);
    // The top folder sums the element's rounded floor areas, floor by floor.
    EXPECT_EQ(top.GetAllFloorTotalArea(&param, progress), 60870000); // 10.50 + 20.25 + 30.12
    // No element has code 77, so the node yields 0 and an empty text instead of an error.
    CAreaTree lost = TreeNode(-77);
    EXPECT_EQ(lost.GetAllFloorTotalArea(&param, progress), 0);
    EXPECT_EQ(lost.GetText(&param, progress), UniString());
    EXPECT_EQ(param.m_mainTree.GetAllFloorTotalArea(&param, progress), 0);
    param.m_floors.clear();
    // Earlier calls have filled the list; it is emptied so that only the range of the next call is
    // compared.
    progress.ranges.clear();
    EXPECT_EQ(top.GetAllFloorTotalArea(&param, progress), 0);
    // With no floors the range is still announced, as 0, and the total is 0.
    EXPECT_EQ(progress.ranges, std::vector<int>{0});
}

TEST_F(CAreaTreeTotals, TreeViewTextsFollowTheDisplaySwitches)
{
    CAreaTree& node = NodeOf(-3);
    struct Case {
        bool floor;
        bool total;
        bool number;
        OP::OPERATOR op;
        const char16_t* text;
    };
    // The total is 60.87 cut to one digit. Floor area and total share one pair of brackets with a
    // slash between them only when both are shown, and with neither the brackets disappear.
    for (const Case& c : {Case{true, true, true, OP::OPERATOR_PLUS, u"[10.50/60.8] □1"},
                          Case{false, true, false, OP::OPERATOR_PLUS, u"[60.8]"},
                          Case{true, false, true, OP::OPERATOR_PLUS, u"[10.50] □1"},
                          Case{false, false, true, OP::OPERATOR_PLUS, u"□1"},
                          Case{false, false, false, OP::OPERATOR_PLUS, u""},
                          Case{true, true, false, OP::OPERATOR_MINUS, u"▲[10.50/60.8]"}}) {
        param.m_env.m_treeShow = CTreeShowItem{c.floor, c.total, c.number};
        node.m_operator = c.op;
        CountingProgress progress;
        EXPECT_EQ(node.GetText(&param, progress), UniString(c.text));
    }
    // The floor area is that of the host's current story.
    HostProject::SetCurrentStory(1);
    param.m_env.m_treeShow = CTreeShowItem{true, false, false};
    CountingProgress progress;
    EXPECT_EQ(node.GetText(&param, progress), UniString(u"▲[20.25]"));

    node.m_floorRule = CRoundTypeItem(RT::ROUND_DOWN, 2);
    node.m_totalRule = CRoundTypeItem(RT::ROUND_HALFUP, 1);
    // Each rule reads as the digit that is looked at, the kind of rounding, then the digits kept:
    // cutting to 2 digits looks at the third, giving 3捨2, and rounding half up to 1 looks at the
    // second, giving 2入1.
    EXPECT_EQ(node.GetTextEnv(&param), UniString(u"  [3捨2/2入1]"));
    // The operator text is a plain minus sign, unlike the ▲ of the tree view.
    EXPECT_EQ(node.GetOperatorStr(&param), UniString("-"));
}

// ---- Tree views ---------------------------------------------------------------------------------------------------

const char* const kTreeDialog = R"(
dialog 31201 palette 300 400
  item 1 tree 0 0 300 400
end
)";

// Adds to the shared data one node for each way a row can differ: mode, missing record, collapsed,
// marked or without an item.
class CAreaTreeView : public TreeTotals<DGFixture> {
protected:
    void SetUp() override
    {
        TreeTotals<DGFixture>::SetUp();
        // The dialog's description must be known before DGModelessInit can open it; the ASSERT
        // stops the setup if it is not.
        ASSERT_TRUE(AddDialogs(kTreeDialog));
        dialog = DGModelessInit(1, 31201, 1, &Ignore, 0, 1);
        ASSERT_NE(dialog, 0);
        // Below the top folder: element 3 (mode 1 on story 0), folder 4 collapsed over element 5 (mode 2),
        // element 6 without a record of story 0, element 7 (mode 4), a marked folder 8 over element 9 and a node
        // without item.
        AddFolder(param, 4).m_names.m_name = UniString(u"小計");
        AddFolder(param, 8);
        for (const auto& [code, mode] : std::vector<std::pair<int, MODE>>{{5, CArea2ObjectFloor::MODE_MANUAL},
                                                                          {7, CArea2ObjectFloor::MODE_AUTOAREA1},
                                                                          {9, CArea2ObjectFloor::MODE_AREA1}}) {
            // SearchFloor(0) creates the record of the current story, which then receives the mode
            // that decides the icon.
            AddElement(param, code).m_floors.SearchFloor(0)->m_mode = mode;
        }
        // Only story 1 gets a record, so filling the view has to cope with the missing one of
        // story 0.
        AddElement(param, 6).m_floors.SearchFloor(1);
        element->m_floors.SearchFloor(0)->m_mode = CArea2ObjectFloor::MODE_AREA1;
        CAreaTree& top = NodeOf(2);
        CAreaTree folder = TreeNode(4, {TreeNode(-5)});
        // Set before the folder is copied into the tree by push_back; changing the local object
        // afterwards would not reach the view.
        folder.m_expanded = false;
        CAreaTree marked = TreeNode(8, {TreeNode(-9)});
        marked.m_deleteMark = true;
        top.m_children.push_back(folder);
        top.m_children.push_back(TreeNode(-6));
        top.m_children.push_back(TreeNode(-7));
        top.m_children.push_back(marked);
        top.m_children.push_back(TreeNode(-99));
        // Shows the number only, so the rows do not depend on the areas.
        param.m_env.m_treeShow = CTreeShowItem{false, false, true};
    }

    static short Ignore(short, short, short, DGUserData, DGUserData) { return 0; }

    // The items under the tree-view item, in order.
    std::vector<Int32> Children(Int32 parent)
    {
        std::vector<Int32> items;
        // Starts at the first child and goes on through its siblings until 0, without going
        // deeper.
        for (Int32 item = DGTreeViewGetItem(dialog, 1, parent, DG_TVG_CHILD); item != 0;
             item = DGTreeViewGetItem(dialog, 1, item, DG_TVG_NEXT)) {
            items.push_back(item);
        }
        return items;
    }

    short Icon(Int32 item) { return DGTreeViewGetItemIcon(dialog, 1, item, DG_TVIT_NORMAL); }

    short dialog = 0;
};

TEST_F(CAreaTreeView, TheTreeOfAProject)
{
    NodeOf(2).UpdateTree(&param, dialog, 1, DG_TVI_ROOT);
    // The top folder, four rows below it and the one inside the collapsed folder make six.
    EXPECT_EQ(DGTreeViewGetItemCount(dialog, 1), 6);
    const std::vector<Int32> roots = Children(DG_TVI_ROOT);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(DGTreeViewGetItemText(dialog, 1, roots[0]), UniString(u"建物無I"));
    // Each row carries the address of its node, so the tree must not be rebuilt or moved while a
    // view shows it.
    EXPECT_EQ(DGTreeViewGetItemUserData(dialog, 1, roots[0]), reinterpret_cast<DGUserData>(&NodeOf(2)));
    EXPECT_EQ(Icon(roots[0]), 32422);
    EXPECT_TRUE(DGTreeViewIsItemExpanded(dialog, 1, roots[0]));

    const std::vector<Int32> items = Children(roots[0]);
    ASSERT_EQ(items.size(), 4u); // the marked folder and the node without item are left out
    EXPECT_EQ(DGTreeViewGetItemText(dialog, 1, items[0]), UniString(u"床□1"));
    EXPECT_EQ(DGTreeViewGetItemText(dialog, 1, items[1]), UniString(u"小計無I"));
    std::vector<short> icons;
    for (const Int32 item : items) {
        icons.push_back(Icon(item));
    }
    // Elements take their icon from the mode on the current story: 32420 for area 1, 32426 for
    // automatic and 32424 for automatic area 1; folders have 32422.
    EXPECT_EQ(icons, (std::vector<short>{32420, 32422, 32426, 32424}));
    // A collapsed folder still gets its rows when the view is filled; only the expanded state
    // differs.
    EXPECT_FALSE(DGTreeViewIsItemExpanded(dialog, 1, items[1]));
    const std::vector<Int32> inner = Children(items[1]);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(Icon(inner[0]), 32425);
    EXPECT_EQ(DGTreeViewGetItemUserData(dialog, 1, inner[0]),
              reinterpret_cast<DGUserData>(&NodeOf(2).m_children[1].m_children[0]));
    // Element 6 had no record of the current story: it got one, in mode 3.
    EXPECT_EQ(param.m_area2.Search(6)->m_floors.SearchFloor(0)->m_mode, CArea2ObjectFloor::MODE_AUTO);
    EXPECT_FALSE(ProcessWindow::IsOpen());
}

TEST_F(CAreaTreeView, TheTreeOfAPattern)
{
    NodeOf(2).m_floorRule = CRoundTypeItem(RT::ROUND_UP, 0);
    NodeOf(2).UpdateTreeEnv(&param, dialog, 1, DG_TVI_ROOT);
    EXPECT_EQ(DGTreeViewGetItemCount(dialog, 1), 6);
    const std::vector<Int32> roots = Children(DG_TVI_ROOT);
    ASSERT_EQ(roots.size(), 1u);
    // Rounding up to 0 digits looks at the first decimal, hence 1上0 for the floor rule, followed
    // by the folder's total rule.
    EXPECT_EQ(DGTreeViewGetItemText(dialog, 1, roots[0]), UniString(u"建物  [1上0/3捨2]"));
    std::vector<short> icons;
    for (const Int32 item : Children(roots[0])) {
        icons.push_back(Icon(item));
    }
    // A pattern ignores the modes: each element here has 32420, whatever its record says, and the
    // folder keeps 32422.
    EXPECT_EQ(icons, (std::vector<short>{32420, 32422, 32420, 32420}));
    // The log stays empty, so this view is filled without ever opening the process window; for the
    // project's tree the window only has to be closed at the end.
    EXPECT_TRUE(ProcessWindow::Log().empty());
}

} // namespace
