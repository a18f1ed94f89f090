// The figure's line-break dialog (32503) driven as a user would: the term list with its "改行" column, automatic
// and manual breaks, the check box over the selected rows, the preview, the splitter and the resizing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDlgEditCr1.h"
#include "CSumetraParam.h"
#include "DGFixture.h"
#include "ModulData.hpp"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using Item = CDlgEditCr1;

// Holds the three inputs each dialog is built from. A test passes them to its own CDlgEditCr1,
// drives it inside the script while it is open, and reads the outcome from the dialog object after
// it has closed.
class LineBreakDialog : public DGFixture {
protected:
    // Terms of 5, 6 and 2 characters; a break after the second.
    LineBreakDialog() : terms{u"1.000", u"×2.000", u"÷2"} { marks.resize(2); marks[1].cr = true; }

    // Joins each term and its break cell with a bar, so that one comparison covers the whole list:
    // "×2.000|#" is a term with a break after it, "÷2|" one without. Rows and tab fields count
    // from 1.
    static std::vector<std::string> Rows(short dialId)
    {
        std::vector<std::string> rows;
        for (short row = 1; row <= DGListGetItemCount(dialId, Item::ItemList); ++row) {
            rows.push_back(std::string(DGListGetTabItemText(dialId, Item::ItemList, row, 1).ToCStr(CC_UTF8).Get()) +
                           "|" + DGListGetTabItemText(dialId, Item::ItemList, row, 2).ToCStr(CC_UTF8).Get());
        }
        return rows;
    }
    static UniString Preview(short dialId) { return DGGetItemText(dialId, Item::ItemPreview); }
    // The dialog item laid over the break column, or 0 while no item is there. This is how the
    // tests see whether the check box is offered for the selection.
    static short BoxColumn(short dialId) { return DGListGetDialItemOnTabField(dialId, Item::ItemList, 2); }

    // Runs the dialog with the script; its result.
    short Run(CDlgEditCr1& dialog, const DGTest::ModalScript& script)
    {
        // The script has to be registered before DoModal, which runs it while the dialog is open.
        // The script must end with a click on OK or Cancel; that button is the result.
        DGTest::ExpectModal(Item::ResId, script);
        return dialog.DoModal();
    }

    CSumetraParam param;
    std::vector<UniString> terms;
    // One mark fewer than there are terms: mark i, counted from 0, is the break after term i, so
    // the last term has none. marks[1] therefore belongs to list row 2.
    CCrMarkArray marks;
};

TEST_F(LineBreakDialog, ManualBreaksAreSetOnTheSelectedTermsAndThePreviewFollows)
{
    // The last argument is the automatic mode; false opens the dialog with the manual breaks given
    // in the marks.
    CDlgEditCr1 dialog(&param, terms, marks, false);
    EXPECT_EQ(Run(dialog,
                  [](short id) {
                      EXPECT_EQ(DGGetItemValLong(id, Item::ItemManual), 1);
                      EXPECT_EQ(DGGetItemValLong(id, Item::ItemAuto), 0);
                      EXPECT_EQ(DGListGetHeaderItemText(id, Item::ItemList, 1), UniString(u"式"));
                      EXPECT_EQ(DGListGetHeaderItemText(id, Item::ItemList, 2), UniString(u"改行"));
                      DGListTabData tabs[3] = {};
                      DGListGetTabData(id, Item::ItemList, 3, tabs);
                      // Widths are compared as the distance between the tab's ends, which does not
                      // depend on where the column starts.
                      EXPECT_EQ(tabs[0].endPos - tabs[0].begPos, 200);
                      EXPECT_EQ(tabs[1].endPos - tabs[1].begPos, 70);
                      EXPECT_EQ(tabs[1].justFlag, DG_IS_CENTER);
                      // Every term has its row; the last has no break cell.
                      EXPECT_EQ(Rows(id), (std::vector<std::string>{"1.000|", "×2.000|#", "÷2|"}));
                      EXPECT_EQ(Preview(id), UniString(u"1.000×2.000\n÷2"));
                      // The box follows the first selected row and shows its break.
                      DGTest::SelectListRows(id, Item::ItemList, {2});
                      EXPECT_EQ(BoxColumn(id), Item::ItemCheck);
                      EXPECT_EQ(DGGetItemValLong(id, Item::ItemCheck), 1);
                      DGTest::SelectListRows(id, Item::ItemList, {1});
                      // Setting the box acts on the selected row only: row 1 gains its break and
                      // row 2 keeps the one it had.
                      DGTest::SetValue(id, Item::ItemCheck, 1);
                      EXPECT_EQ(Rows(id), (std::vector<std::string>{"1.000|#", "×2.000|#", "÷2|"}));
                      EXPECT_EQ(Preview(id), UniString(u"1.000\n×2.000\n÷2"));
                      // The last term takes no box; a selection that includes it clears only the others.
                      DGTest::SelectListRows(id, Item::ItemList, {3});
                      EXPECT_EQ(BoxColumn(id), 0);
                      DGTest::SelectListRows(id, Item::ItemList, {2, 3});
                      DGTest::SetValue(id, Item::ItemCheck, 0);
                      EXPECT_EQ(Rows(id), (std::vector<std::string>{"1.000|#", "×2.000|", "÷2|"}));
                      EXPECT_EQ(Preview(id), UniString(u"1.000\n×2.000÷2"));
                      DGTest::Click(id, DG_OK);
                  }),
              DG_OK);
    EXPECT_FALSE(dialog.GetAutoCr());
    // Three terms give two marks. The check is fatal because the lines below index the marks.
    ASSERT_EQ(dialog.GetMarks().size(), 2u);
    EXPECT_TRUE(dialog.GetMarks()[0].cr);
    EXPECT_FALSE(dialog.GetMarks()[1].cr);
}

TEST_F(LineBreakDialog, AutomaticBreaksArePlacedByTheFigureListsLineLengthAndStartTheManualEditing)
{
    // The limit is chosen to meet the exact boundary: the last two terms together have 6 + 2 = 8
    // characters, so this also proves that a line which just reaches the limit is not broken.
    param.m_env.m_figureList.colW2 = 8;
    CDlgEditCr1 dialog(&param, terms, marks, false);
    Run(dialog, [](short id) {
        // The break after the second term that came in with the marks disappears here: the
        // automatic placement replaces the manual breaks and does not add to them.
        DGTest::SetValue(id, Item::ItemAuto, 1);
        // 5 + 6 > 8 breaks after the first term; 6 + 2 fits.
        EXPECT_EQ(Rows(id), (std::vector<std::string>{"1.000|#", "×2.000|", "÷2|"}));
        EXPECT_EQ(Preview(id), UniString(u"1.000\n×2.000÷2"));
        // In automatic mode the box stays off the list.
        DGTest::SelectListRows(id, Item::ItemList, {1});
        EXPECT_EQ(BoxColumn(id), 0);
        // Manual mode starts from the automatic breaks.
        DGTest::SetValue(id, Item::ItemManual, 1);
        EXPECT_EQ(BoxColumn(id), Item::ItemCheck);
        EXPECT_EQ(DGGetItemValLong(id, Item::ItemCheck), 1);
        EXPECT_EQ(Preview(id), UniString(u"1.000\n×2.000÷2"));
        // Back to automatic before OK, so that the result carries the automatic flag together with
        // the breaks that were computed.
        DGTest::SetValue(id, Item::ItemAuto, 1);
        DGTest::Click(id, DG_OK);
    });
    EXPECT_TRUE(dialog.GetAutoCr());
    EXPECT_TRUE(dialog.GetMarks()[0].cr);
    EXPECT_FALSE(dialog.GetMarks()[1].cr);
}

TEST_F(LineBreakDialog, ACancelledDialogKeepsItsColumnWidthsAndGivesNothingBack)
{
    CDlgEditCr1 dialog(&param, terms, marks, true);
    EXPECT_EQ(Run(dialog,
                  [](short id) {
                      EXPECT_EQ(DGGetItemValLong(id, Item::ItemAuto), 1);
                      // Narrows the term column from its initial 200 to 150, a width that can be
                      // told apart from the default when the dialog opens again.
                      DGTest::ResizeListHeader(id, Item::ItemList, 1, 150);
                      DGTest::Click(id, DG_CANCEL);
                  }),
              DG_CANCEL);
    // The widths are stored even though the dialog was cancelled. The second dialog is a separate
    // object, so it can know the 150 only from this store.
    EXPECT_TRUE(ModulDataStore::Find(u" 32503-7").has_value());
    CDlgEditCr1 again(&param, terms, marks, true);
    Run(again, [](short id) {
        DGListTabData tabs[1] = {};
        DGListGetTabData(id, Item::ItemList, 1, tabs);
        EXPECT_EQ(tabs[0].endPos - tabs[0].begPos, 150);
        DGTest::Click(id, DG_CANCEL);
    });
}

TEST_F(LineBreakDialog, TheSplitterSharesTheHeightBetweenPreviewAndListWithinItsLimits)
{
    CDlgEditCr1 dialog(&param, terms, marks, false);
    Run(dialog, [](short id) {
        // Positions before the drag. The checks below compare differences with them, so they do
        // not depend on the dialog's layout in the resource.
        short previewBottom = 0, listTop = 0, listBottom = 0, splitterTop = 0;
        DGGetItemRect(id, Item::ItemPreview, nullptr, nullptr, nullptr, &previewBottom);
        DGGetItemRect(id, Item::ItemList, nullptr, &listTop, nullptr, &listBottom);
        DGGetItemRect(id, Item::ItemSplitter, nullptr, &splitterTop, nullptr, nullptr);
        // The splitter is given a target position in the dialog, not a distance, hence the 30
        // added to its present top.
        DGTest::DragSplitter(id, Item::ItemSplitter, static_cast<short>(splitterTop + 30));
        short bottom = 0, top = 0, lower = 0, splitter = 0;
        DGGetItemRect(id, Item::ItemPreview, nullptr, nullptr, nullptr, &bottom);
        DGGetItemRect(id, Item::ItemList, nullptr, &top, nullptr, &lower);
        DGGetItemRect(id, Item::ItemSplitter, nullptr, &splitter, nullptr, nullptr);
        EXPECT_EQ(bottom - previewBottom, 30);
        EXPECT_EQ(top - listTop, 30);
        // The list's lower edge stays, so the list loses exactly the 30 that the preview gains.
        EXPECT_EQ(lower, listBottom);
        EXPECT_EQ(splitter - splitterTop, 30);
        // Above 105 from the top, or within 60 of the bottom: nothing moves.
        short width = 0, height = 0;
        // The lower limit is measured from the bottom, so the test position has to be derived from
        // the current height.
        DGGetDialogClientSize(0, id, DG_CLIENT_CURRENT, &width, &height);
        for (const short position : {short(100), static_cast<short>(height - 50)}) {
            DGTest::DragSplitter(id, Item::ItemSplitter, position);
            DGGetItemRect(id, Item::ItemSplitter, nullptr, &splitter, nullptr, nullptr);
            // Still the 30 of the first drag: a position outside the limits is refused as a whole.
            // Were it clamped to the nearest limit, the splitter would have moved.
            EXPECT_EQ(splitter - splitterTop, 30) << position;
        }
        // Resizing: OK and Cancel follow the corner, the list grows both ways, the preview in width.
        short okLeft = 0, okTop = 0, previewRight = 0, listRight = 0;
        // Taken again after the splitter was dragged; with the earlier values its 30 would be
        // counted into the resizing.
        DGGetItemRect(id, DG_OK, &okLeft, &okTop, nullptr, nullptr);
        DGGetItemRect(id, Item::ItemPreview, nullptr, nullptr, &previewRight, &previewBottom);
        DGGetItemRect(id, Item::ItemList, nullptr, nullptr, &listRight, &listBottom);
        DGTest::Resize(id, 40, 20);
        short left = 0, right = 0;
        DGGetItemRect(id, DG_OK, &left, &top, nullptr, nullptr);
        EXPECT_EQ(left - okLeft, 40);
        EXPECT_EQ(top - okTop, 20);
        DGGetItemRect(id, Item::ItemPreview, nullptr, nullptr, &right, &bottom);
        EXPECT_EQ(right - previewRight, 40);
        // The added height goes to the list alone; the preview's lower edge, and with it the share
        // set by the splitter, stays.
        EXPECT_EQ(bottom, previewBottom);
        DGGetItemRect(id, Item::ItemList, nullptr, nullptr, &right, &lower);
        EXPECT_EQ(right - listRight, 40);
        EXPECT_EQ(lower - listBottom, 20);
        DGTest::Click(id, DG_CANCEL);
    });
}

}  // namespace
