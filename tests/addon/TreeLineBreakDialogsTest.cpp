// The line-break dialogs of a calculation element's and of a subtotal folder's formula, driven as a user does:
// automatic and manual breaks, the check box over the selected rows, the preview, the folder's hand-typed
// formula and its resizing.
#include <gtest/gtest.h>

#include <vector>

#include "AreaModelFixtures.h"
#include "CDlgEditCr2.h"
#include "CDlgEditCr4.h"
#include "DGFixture.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using OP = COperatorTable;

// Runs the two line-break dialogs as scripted modal sessions: ExpectModal queues a function that
// clicks and checks while DoModal runs, and the test then reads the accepted state from the
// dialog's getters. The fixtures build a formula of three terms, the first two added and the third
// subtracted, from an element's entries or from a folder's tree nodes. Each entry or node carries
// the break that follows it, while the rows show the terms in the formula's order. The dialogs
// edit copies, so several tests also compare the result with the untouched model.
class ElementLineBreaksTest : public AreaModelTestOn<DGFixture> {
protected:
    void SetUp() override
    {
        AreaModelTestOn<DGFixture>::SetUp();
        HostProject::SetStories(0, {0.0, 3.0}, {u"1F", u"2F"});
    }

    // The texts of a list's column.
    static std::vector<UniString> Column(short id, short list, short tab)
    {
        std::vector<UniString> texts;
        // List rows count from 1, so the last one equals the item count. Tab 1 holds the term and
        // tab 2 its break mark.
        for (short row = 1; row <= DGListGetItemCount(id, list); ++row) {
            texts.push_back(DGListGetTabItemText(id, list, row, tab));
        }
        return texts;
    }
    // Gives the breaks in stored order, which differs from the order of the rows when the entries
    // are stored out of sequence.
    static std::vector<bool> Marks(const CArea2ObjectFloor& floor)
    {
        std::vector<bool> marks;
        for (const CArea2List& entry : floor.m_list) marks.push_back(entry.m_crMark.cr);
        return marks;
    }
    // The same for a folder, whose breaks sit on the child nodes of the tree.
    static std::vector<bool> Marks(const std::vector<CAreaTree>& children)
    {
        std::vector<bool> marks;
        for (const CAreaTree& child : children) marks.push_back(child.m_crMark.cr);
        return marks;
    }

    // Element 5 on story 0 with entries ○1, ○2 and ○3 (added, added, subtracted), stored in the order given by
    // the figures' sort indices, the formula's order being ○1, ○2, ○3; the entries' breaks as given.
    CArea2Object& Element(std::vector<int> storedOrder, std::vector<bool> breaks, bool automatic)
    {
        std::vector<CArea1ObjectPtr> figures;
        for (int i = 0; i < 3; ++i) figures.push_back(AddFigure(param, 0, 100 + i, 100000000, M::MARK_CIRCLE, i, i));
        CArea2Object& element = AddElement(param, 5);
        element.m_autoCr = automatic;
        // Indexed by figure, not by position, so ○3 stays the subtracted term wherever it is
        // stored.
        const OP::OPERATOR ops[3] = {OP::OPERATOR_PLUS, OP::OPERATOR_PLUS, OP::OPERATOR_MINUS};
        for (std::size_t k = 0; k < storedOrder.size(); ++k) {
            const auto i = static_cast<std::size_t>(storedOrder[k]);
            AddEntry(element, figures[i], ops[i]);
            // Breaks go by stored position: with the order {2, 0, 1}, breaks[0] belongs to ○3. The
            // vector needs at least as many values as storedOrder.
            element.m_floors.SearchFloor(0)->m_list.back().m_crMark.cr = breaks[k];
        }
        return element;
    }

    using M = CItemType1Table;
};

TEST_F(ElementLineBreaksTest, ManualBreaksAreSetOnEverySelectedRowAndThePreviewFollows)
{
    using D = CDlgEditCr2;
    const CArea2Object& element = Element({0, 1, 2}, {false, true, true}, false);
    D dialog(&param, element);
    DGTest::ExpectModal(D::ResId, [](short id) {
        EXPECT_EQ(DGGetItemValLong(id, D::ItemManual), 1);
        EXPECT_EQ(Column(id, D::ItemList, 1), (std::vector<UniString>{u"○1", u"+○2", u"-○3"}));
        // The last term has no break after it: its cell stays empty.
        EXPECT_EQ(Column(id, D::ItemList, 2), (std::vector<UniString>{u"", u"#", u""}));
        EXPECT_EQ(DGListGetHeaderItemText(id, D::ItemList, 2), UniString(u"改行"));
        // The line feed at the end is the third entry's own break: it is stored as true and shows
        // in the preview although its cell stays empty.
        EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(u"○1+○2\n-○3\n"));

        DGTest::SelectListRows(id, D::ItemList, {1, 2});
        EXPECT_EQ(DGListGetDialItemOnTabField(id, D::ItemList, 2), D::ItemCheck);
        EXPECT_EQ(DGGetItemValLong(id, D::ItemCheck), 0); // the first selected row's break
        // The box goes from 0 to 1 and that value is set on both rows: row 1 gains a break and row
        // 2 keeps its own, instead of each row being flipped.
        DGTest::Click(id, D::ItemCheck);
        EXPECT_EQ(Column(id, D::ItemList, 2), (std::vector<UniString>{u"#", u"#", u""}));
        EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(u"○1\n+○2\n-○3\n"));

        // The last row offers no check box; a toggle that covers it leaves its break as it is.
        DGTest::SelectListRows(id, D::ItemList, {3});
        EXPECT_EQ(DGListGetDialItemOnTabField(id, D::ItemList, 2), 0);
        DGTest::SelectListRows(id, D::ItemList, {2, 3});
        // Row 2 comes first in the selection and has a break, so the box starts at 1 and the click
        // clears it.
        DGTest::Click(id, D::ItemCheck);
        EXPECT_EQ(Column(id, D::ItemList, 2), (std::vector<UniString>{u"#", u"", u""}));
        // Only the break after ○2 is gone; the closing line feed shows that ○3's stored break
        // survived the toggle.
        EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(u"○1\n+○2-○3\n"));
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_FALSE(dialog.GetAutoCr());
    EXPECT_EQ(Marks(dialog.GetFloor()), (std::vector<bool>{true, false, true}));
    // Nothing reached the element before OK.
    EXPECT_EQ(Marks(*param.m_area2.Search(5)->m_floors.SearchFloor(0)), (std::vector<bool>{false, true, true}));
}

TEST_F(ElementLineBreaksTest, AutomaticBreaksKeepTheCheckBoxOffAndBecomeTheStartOfManualOnes)
{
    using D = CDlgEditCr2;
    // Terms of 3 characters on lines of 6: a break after every second term.
    param.m_env.m_elementList.colW2 = 6;
    // The stored break after ○1 differs from what the automatic placing gives, so the test can
    // tell whether it was replaced.
    const CArea2Object& element = Element({0, 1, 2}, {true, false, false}, false);
    D dialog(&param, element);
    DGTest::ExpectModal(D::ResId, [](short id) {
        DGTest::Click(id, D::ItemAuto);
        EXPECT_EQ(Column(id, D::ItemList, 2), (std::vector<UniString>{u"", u"#", u""}));
        DGTest::SelectListRows(id, D::ItemList, {1});
        EXPECT_EQ(DGListGetDialItemOnTabField(id, D::ItemList, 2), 0);
        // Going back to manual keeps the automatic marks instead of restoring the stored ones, so
        // row 2 now offers a ticked check box.
        DGTest::Click(id, D::ItemManual);
        DGTest::SelectListRows(id, D::ItemList, {2});
        EXPECT_EQ(DGListGetDialItemOnTabField(id, D::ItemList, 2), D::ItemCheck);
        EXPECT_EQ(DGGetItemValLong(id, D::ItemCheck), 1);
        // The last mode chosen before OK is the one the dialog reports.
        DGTest::Click(id, D::ItemAuto);
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_TRUE(dialog.GetAutoCr());
    // The copy carries the computed break after ○2, and the original one after ○1 is gone.
    EXPECT_EQ(Marks(dialog.GetFloor()), (std::vector<bool>{false, true, false}));
}

TEST_F(ElementLineBreaksTest, RowsFollowTheFormulasOrderNotTheStoredOne)
{
    using D = CDlgEditCr2;
    // Stored ○3, ○1, ○2; the formula reads ○1, ○2, ○3.
    const CArea2Object& element = Element({2, 0, 1}, {false, false, false}, false);
    D dialog(&param, element);
    DGTest::ExpectModal(D::ResId, [](short id) {
        EXPECT_EQ(Column(id, D::ItemList, 1), (std::vector<UniString>{u"○1", u"+○2", u"-○3"}));
        DGTest::SelectListRows(id, D::ItemList, {1});
        DGTest::Click(id, D::ItemCheck);
        // No line feed at the end this time, because ○3's own break is false.
        EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(u"○1\n+○2-○3"));
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    // The break after ○1 is the second stored entry's.
    EXPECT_EQ(Marks(dialog.GetFloor()), (std::vector<bool>{false, true, false}));
}

TEST_F(ElementLineBreaksTest, AManualFloorStillOffersTheBreaksOfItsEntries)
{
    using D = CDlgEditCr2;
    CArea2Object& element = Element({0, 1, 2}, {false, false, false}, false);
    // Points into the element itself, so that the check after the dialog reads the model and not
    // the dialog's copy.
    CArea2ObjectFloor* record = element.m_floors.SearchFloor(0);
    record->m_mode = CArea2ObjectFloor::MODE_MANUAL;
    record->m_manualEquation = u"10×2#-1";
    D dialog(&param, element);
    DGTest::ExpectModal(D::ResId, [](short id) {
        // The rows come from the three entries although the floor is in manual mode; the typed
        // equation has no part in them.
        EXPECT_EQ(Column(id, D::ItemList, 1), (std::vector<UniString>{u"○1", u"+○2", u"-○3"}));
        DGTest::Click(id, DG_CANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), DG_CANCEL);
    // Opening the dialog must not switch the mode, neither in its copy nor in the element.
    EXPECT_EQ(dialog.GetFloor().m_mode, CArea2ObjectFloor::MODE_MANUAL);
    EXPECT_EQ(record->m_mode, CArea2ObjectFloor::MODE_MANUAL);
}

// ---- Subtotal folder -----------------------------------------------------------------------------------------

class FolderLineBreaksTest : public ElementLineBreaksTest {
protected:
    // Folder 1 (the tree's node) over elements □1, □2, □3 (added, added, subtracted); a hand-typed formula on
    // story 0 when one is given.
    CArea4Object& Folder(const char16_t* handTyped)
    {
        CArea4Object& folder = AddFolder(param, 1);
        folder.m_autoCr = false;
        for (int i = 0; i < 3; ++i) AddElement(param, 10 + i, M::MARK_SQUARE, i);
        // In tree codes 0 is the root, a folder's number stands as it is and an element's number
        // is negated, so -12 is element 12. The subtraction belongs to the node, not to the
        // element.
        param.m_mainTree = TreeNode(0, {TreeNode(1, {TreeNode(-10), TreeNode(-11), TreeNode(-12, {}, OP::OPERATOR_MINUS)})});
        if (handTyped != nullptr) folder.m_manualEquations.Add(0, UniString(handTyped));
        // Story 1 always has a typed formula. A dialog on story 0 must not pick it up, which the
        // test without a formula for story 0 relies on.
        folder.m_manualEquations.Add(1, UniString(u"2F"));
        return folder;
    }
    // A reference into the tree that Folder assigns, so Folder has to run first; calling it again
    // would replace the nodes behind the reference.
    std::vector<CAreaTree>& Children() { return NodeOf(1).m_children; }
};

TEST_F(FolderLineBreaksTest, AHandTypedFormulaOpensAsItIsAndManualBreaksReplaceIt)
{
    using D = CDlgEditCr4;
    const CArea4Object& folder = Folder(u"□1+□2");
    D dialog(&param, folder, Children());
    DGTest::ExpectModal(D::ResId, [](short id) {
        // The formula stored for story 0 makes the dialog open in the hand-typed mode.
        EXPECT_EQ(DGGetItemValLong(id, D::ItemHandTyped), 1);
        EXPECT_EQ(DGGetItemText(id, D::ItemFormula), UniString(u"□1+□2"));
        EXPECT_TRUE(DGIsItemVisible(id, D::ItemFormula));
        // The preview, the list and the splitter serve the children's terms and give way to the
        // formula field in this mode.
        for (const short item : {D::ItemPreview, D::ItemList, D::ItemSplitter}) EXPECT_FALSE(DGIsItemVisible(id, item));

        DGTest::Click(id, D::ItemManual);
        EXPECT_FALSE(DGIsItemVisible(id, D::ItemFormula));
        // The terms are the children's, not the hand-typed formula's.
        EXPECT_EQ(Column(id, D::ItemList, 1), (std::vector<UniString>{u"□1", u"+□2", u"-□3"}));
        EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(u"□1+□2-□3"));
        DGTest::SelectListRows(id, D::ItemList, {2});
        DGTest::Click(id, D::ItemCheck);
        // The break belongs to the term before it, so one set on row 2 puts -□3 on a new line.
        EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(u"□1+□2\n-□3"));
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_FALSE(dialog.IsHandTyped());
    EXPECT_FALSE(dialog.GetAutoCr());
    EXPECT_EQ(Marks(dialog.GetChildren()), (std::vector<bool>{false, true, false}));
    // Even after OK the tree is unchanged; the new breaks are only in what GetChildren returns.
    EXPECT_EQ(Marks(Children()), (std::vector<bool>{false, false, false}));
}

TEST_F(FolderLineBreaksTest, AFormulaIsTypedByHand)
{
    using D = CDlgEditCr4;
    const CArea4Object& folder = Folder(nullptr);
    D dialog(&param, folder, Children());
    DGTest::ExpectModal(D::ResId, [](short id) {
        // No formula was given for story 0, so the dialog starts with manual breaks, although
        // story 1 has a typed one.
        EXPECT_EQ(DGGetItemValLong(id, D::ItemManual), 1);
        EXPECT_FALSE(DGIsItemVisible(id, D::ItemFormula));
        DGTest::Click(id, D::ItemHandTyped);
        DGTest::Type(id, D::ItemFormula, u"(□1+□2)×0.5#-□3");
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_TRUE(dialog.IsHandTyped());
    // The text comes back character for character, with the # still in it and not turned into a
    // line feed.
    EXPECT_EQ(dialog.GetHandTyped(), UniString(u"(□1+□2)×0.5#-□3"));
}

TEST_F(FolderLineBreaksTest, AutomaticBreaksArePlacedOnTheCopyAndResizingWidensTheFormula)
{
    using D = CDlgEditCr4;
    // A folder takes its line width from the subtotal list, not from the element list. With 6, the
    // first two terms share a line and the break falls after □2.
    param.m_env.m_subtotalList.colW2 = 6;
    const CArea4Object& folder = Folder(nullptr);
    D dialog(&param, folder, Children());
    DGTest::ExpectModal(D::ResId, [](short id) {
        DGTest::Click(id, D::ItemAuto);
        EXPECT_EQ(Column(id, D::ItemList, 2), (std::vector<UniString>{u"", u"#", u""}));
        short l = 0, t = 0, r = 0, b = 0;
        // The field's starting size is not fixed in the test, so it is measured before resizing
        // and only the growth is compared.
        DGGetItemRect(id, D::ItemFormula, &l, &t, &r, &b);
        DGTest::Resize(id, 30, 10);
        short l2 = 0, t2 = 0, r2 = 0, b2 = 0;
        DGGetItemRect(id, D::ItemFormula, &l2, &t2, &r2, &b2);
        // Resizing the dialog by 30 must widen the formula field by the full 30; its height is not
        // checked.
        EXPECT_EQ(r2 - l2, r - l + 30);
        DGGetItemRect(id, D::ItemList, &l2, &t2, &r2, &b2);
        // The list starts at 340 by 154 and takes up both changes: 370 wide and 164 high.
        EXPECT_EQ(r2 - l2, 340 + 30);
        EXPECT_EQ(b2 - t2, 154 + 10);
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_TRUE(dialog.GetAutoCr());
    EXPECT_EQ(Marks(dialog.GetChildren()), (std::vector<bool>{false, true, false}));
}

} // namespace
