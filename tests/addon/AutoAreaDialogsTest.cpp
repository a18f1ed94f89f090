// The dialogs of the automatic-division palette: the creation options with the proposed first number and its
// preview, the release question, and the element dialog that only closes.
#include <memory>

#include "CAreaCircle.h"
#include "CDlgAutoAreaCreate.h"
#include "CDlgAutoAreaRelease.h"
#include "CDlgGetElement.h"
#include "FigureFixture.h"

namespace {

using GS::UniString;
using D = CDlgAutoAreaCreate;

// Runs the dialogs against scripts that play the user, and checks what the fields show while a
// dialog is open and what its members hold after closing. Tests of the creation dialog put any
// figures they need on a story first, let Seed derive the start from them, and hand the dialog to
// Run; the script ends with a click, whose button Run returns. Numbers are counted in two ways:
// members and figures hold them from 0, the start field shows them from 1, so a member value of 5
// reads 6 on screen.
class AutoAreaDialogsTest : public FigureFixture {
protected:
    // Figures of the story's floor with the mark, style and (0-based) numbers; they need no objects here.
    void AddFigures(short story, CItemType1Table::ITEMTYPE mark, CItemType2Table::ITEMTYPE style,
                    std::initializer_list<int> numbers)
    {
        for (const int number : numbers) {
            // Raising the project's counter first gives each figure a code of its own; the number,
            // from which the proposal is worked out, comes from the caller's list.
            Figures(story).push_back(std::make_shared<CAreaCircle>(&param, ++param.m_area1Counter, mark, style, number));
        }
    }

    // The creation dialog seeded as the palette seeds it: ○ in 1,2,3, proposed start.
    static void Seed(CDlgAutoAreaCreate& dialog)
    {
        dialog.m_mark = CItemType1Table::MARK_CIRCLE;
        dialog.m_style = CItemType2Table::STYLE_NUMBER;
        // Mark and style have to be set first, since the proposal depends on both. The figures
        // must be on the floor by now too: one added later would not be counted in m_start.
        dialog.m_start = dialog.ProposedStart();
    }

    static short Run(CDGDlgCore& dialog, const DGTest::ModalScript& script)
    {
        // The script is registered first, under the dialog's resource id, because DoModal does not
        // return until the script has closed the dialog. That is also why scripts may capture a
        // test's locals by reference.
        DGTest::ExpectModal(dialog.GetResId(), script);
        return dialog.DoModal();
    }

    static short EntryOf(short dialId, short item, const char16_t* text)
    {
        for (short pos = 1; pos <= DGPopUpGetItemCount(dialId, item); ++pos) {
            if (DGPopUpGetItemText(dialId, item, pos) == UniString(text)) return pos;
        }
        return 0;
    }
    static UniString Selected(short dialId, short item)
    {
        const short pos = DGPopUpGetSelected(dialId, item);
        return pos == 0 ? UniString() : DGPopUpGetItemText(dialId, item, pos);
    }
};

TEST_F(AutoAreaDialogsTest, TheStartProposedIsTheNumberAfterTheStorysHighestShownAsTheFigureWillShowIt)
{
    // ○1 to ○5 on the current story (numbers 0 to 4); ○9 on the other story does not count.
    AddFigures(0, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, {0, 1, 2, 3, 4});
    // Were this story counted, its number 8 would lead to a proposal of 9 instead of 5.
    AddFigures(1, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, {8});
    AddFigures(0, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_UPPER, {0});
    CDlgAutoAreaCreate dialog(&param);
    Seed(dialog);
    EXPECT_EQ(dialog.m_start, 5);
    EXPECT_EQ(Run(dialog, [](short id) {
                  // The field is 1-based: the sixth number.
                  EXPECT_EQ(DGGetItemValLong(id, D::ItemStart), 6);
                  EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(u"( 6 )"));
                  EXPECT_EQ(Selected(id, D::ItemMark), UniString(u"○"));
                  EXPECT_EQ(Selected(id, D::ItemStyle), UniString(u"1,2,3"));
                  DGTest::Click(id, DG_OK);
              }),
              DG_OK);
    // The start stays 0-based for the division: the first new figure gets number 5, shown ○6.
    EXPECT_EQ(dialog.m_start, 5);
    EXPECT_EQ(CItemType2TableArray::GetItemNoStr(dialog.m_style, dialog.m_start), UniString(u"6"));
}

TEST_F(AutoAreaDialogsTest, ThePreviewWritesTheFirstNumberInTheChosenStyle)
{
    // Four styles get the numbers 0 to 4, so the next is 5 in each, the sixth sign: 6, F, VI and
    // へ.
    AddFigures(0, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, {0, 1, 2, 3, 4});
    AddFigures(0, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_UPPER, {0, 1, 2, 3, 4});
    AddFigures(0, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_ROMAN, {0, 1, 2, 3, 4});
    AddFigures(0, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_HIRAGANA_IROHA, {0, 1, 2, 3, 4});
    const struct {
        const char16_t* style;
        const char16_t* preview;
    } cases[] = {
        {u"1,2,3", u"( 6 )"}, {u"A,B,C", u"( F )"}, {u"I,II,III", u"( VI )"}, {u"いろは", u"( へ )"},
        // No figure of the style yet: its first sign.
        {u"a,b,c", u"( a )"},
    };
    CDlgAutoAreaCreate dialog(&param);
    Seed(dialog);
    Run(dialog, [&](short id) {
        for (const auto& c : cases) {
            // Choosing a style works out a new start and redraws the preview, so a case does not
            // depend on the start left by the one before.
            DGTest::SetValue(id, D::ItemStyle, EntryOf(id, D::ItemStyle, c.style));
            EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(c.preview)) << UniString(c.style).ToCStr(CC_UTF8).Get();
        }
        // A number typed shows at once.
        DGTest::SetValue(id, D::ItemStart, 27);
        EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(u"( aa )"));
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(dialog.m_style, CItemType2Table::STYLE_LOWER);
    EXPECT_EQ(dialog.m_start, 26);
}

TEST_F(AutoAreaDialogsTest, AnotherMarkOrStyleProposesItsOwnStartOverATypedNumber)
{
    AddFigures(0, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, {0, 1, 2});
    // The highest number counts, not the first gap: 0 and 6 lead to 7, shown as 8, though 1 to 5
    // are free.
    AddFigures(0, CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, {0, 6});
    CDlgAutoAreaCreate dialog(&param);
    Seed(dialog);
    Run(dialog, [&](short id) {
        // 40 is typed before the mark changes and again before the style does, so that both
        // changes have a typed number to overwrite.
        DGTest::SetValue(id, D::ItemStart, 40);
        DGTest::SetValue(id, D::ItemMark, EntryOf(id, D::ItemMark, u"□"));
        EXPECT_EQ(DGGetItemValLong(id, D::ItemStart), 8);
        EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(u"( 8 )"));
        DGTest::SetValue(id, D::ItemStart, 40);
        DGTest::SetValue(id, D::ItemStyle, EntryOf(id, D::ItemStyle, u"A,B,C"));
        EXPECT_EQ(DGGetItemValLong(id, D::ItemStart), 1);
        DGTest::SetValue(id, D::ItemMark, EntryOf(id, D::ItemMark, u"○"));
        // Back at the first pair the start is worked out from the floor again: the highest number
        // 2 gives 3, shown as 4, and nothing of the typed 40 is left.
        DGTest::SetValue(id, D::ItemStyle, EntryOf(id, D::ItemStyle, u"1,2,3"));
        EXPECT_EQ(DGGetItemValLong(id, D::ItemStart), 4);
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(dialog.m_mark, CItemType1Table::MARK_CIRCLE);
    EXPECT_EQ(dialog.m_start, 3);
}

TEST_F(AutoAreaDialogsTest, ThePopUpsOfferEveryMarkAndStyleButUndefinedInTableOrder)
{
    CDlgAutoAreaCreate dialog(&param);
    Seed(dialog);
    Run(dialog, [&](short id) {
        // Text and user data are compared as pairs: the data holds the code of the table row, so
        // an entry with the right text and a wrong code fails too.
        std::vector<std::pair<UniString, long long>> marks, styles;
        for (short pos = 1; pos <= DGPopUpGetItemCount(id, D::ItemMark); ++pos) {
            marks.emplace_back(DGPopUpGetItemText(id, D::ItemMark, pos), DGPopUpGetItemUserData(id, D::ItemMark, pos));
        }
        for (short pos = 1; pos <= DGPopUpGetItemCount(id, D::ItemStyle); ++pos) {
            styles.emplace_back(DGPopUpGetItemText(id, D::ItemStyle, pos), DGPopUpGetItemUserData(id, D::ItemStyle, pos));
        }
        std::vector<std::pair<UniString, long long>> expectedMarks, expectedStyles;
        for (const CItemType1Table& row : param.m_marks) {
            // Code 0 is the undefined row, which must not be offered.
            if (row.code != 0) expectedMarks.emplace_back(row.text, row.code);
        }
        for (const CItemType2Table& row : param.m_styles) {
            if (row.code != 0) expectedStyles.emplace_back(row.text, row.code);
        }
        EXPECT_EQ(marks, expectedMarks);
        // The fixed size backs up the comparison, which two empty lists would pass as well.
        EXPECT_EQ(marks.size(), 7u);
        EXPECT_EQ(styles, expectedStyles);
        EXPECT_EQ(styles.size(), 8u);
        DGTest::Click(id, DG_CANCEL);
    });
}

TEST_F(AutoAreaDialogsTest, TheDirectionControlsServeTheReferenceCutOnlyAndKeepTheirValuesWhileGreyed)
{
    CDlgAutoAreaCreate dialog(&param);
    Seed(dialog);
    dialog.m_cutType.m_type = CAutoCutType::CUT_REFERENCE;
    // m_crossCut picks between the two directions: false is ItemAlong, true is ItemAcross.
    dialog.m_cutType.m_crossCut = false;
    dialog.m_cutType.m_dominantDirection = true;
    dialog.m_cutType.m_openings = true;
    EXPECT_EQ(Run(dialog, [](short id) {
                  EXPECT_EQ(DGGetItemValLong(id, D::ItemReference), 1);
                  for (const short item : {D::ItemAlong, D::ItemAcross, D::ItemDominant}) {
                      EXPECT_TRUE(DGIsItemEnabled(id, item)) << item;
                  }
                  DGTest::SetValue(id, D::ItemAcross, 1);
                  DGTest::SetValue(id, D::ItemDominant, 0);
                  // Another cut greys them; their values stay.
                  DGTest::SetValue(id, D::ItemYStrips, 1);
                  for (const short item : {D::ItemAlong, D::ItemAcross, D::ItemDominant}) {
                      EXPECT_FALSE(DGIsItemEnabled(id, item)) << item;
                  }
                  EXPECT_EQ(DGGetItemValLong(id, D::ItemAcross), 1);
                  EXPECT_TRUE(DGIsItemEnabled(id, D::ItemOpenings));
                  DGTest::SetValue(id, D::ItemOpenings, 0);
                  DGTest::Click(id, DG_OK);
              }),
              DG_OK);
    EXPECT_EQ(dialog.m_cutType.m_type, CAutoCutType::CUT_Y_STRIPS);
    EXPECT_FALSE(dialog.m_cutType.m_openings);
    // Greyed controls still count on OK: the values set before the cut type changed arrive in the
    // members.
    EXPECT_TRUE(dialog.m_cutType.m_crossCut);
    EXPECT_FALSE(dialog.m_cutType.m_dominantDirection);

    // Opened with cut type 1 the direction controls start greyed, showing the stored values.
    CDlgAutoAreaCreate again(&param);
    Seed(again);
    again.m_cutType = dialog.m_cutType;
    again.m_cutType.m_type = CAutoCutType::CUT_TRIANGLES;
    Run(again, [](short id) {
        EXPECT_EQ(DGGetItemValLong(id, D::ItemTriangles), 1);
        EXPECT_EQ(DGGetItemValLong(id, D::ItemAcross), 1);
        EXPECT_EQ(DGGetItemValLong(id, D::ItemAlong), 0);
        EXPECT_EQ(DGGetItemValLong(id, D::ItemDominant), 0);
        EXPECT_EQ(DGGetItemValLong(id, D::ItemOpenings), 0);
        EXPECT_FALSE(DGIsItemEnabled(id, D::ItemAcross));
        // Choosing the reference cut enables the controls again; ItemAlong then clears m_crossCut,
        // which came in as true.
        DGTest::SetValue(id, D::ItemReference, 1);
        EXPECT_TRUE(DGIsItemEnabled(id, D::ItemAcross));
        DGTest::SetValue(id, D::ItemAlong, 1);
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(again.m_cutType.m_type, CAutoCutType::CUT_REFERENCE);
    EXPECT_FALSE(again.m_cutType.m_crossCut);
}

TEST_F(AutoAreaDialogsTest, TheFirstNumberFieldKeepsToItsRange)
{
    CDlgAutoAreaCreate dialog(&param);
    Seed(dialog);
    Run(dialog, [](short id) {
        // A 0 left in the field would mean -1 in the member. The field raises it to 1 as it is
        // set, so m_start comes back as 0.
        DGTest::SetValue(id, D::ItemStart, 0);
        EXPECT_EQ(DGGetItemValLong(id, D::ItemStart), 1);
        EXPECT_EQ(DGGetItemText(id, D::ItemPreview), UniString(u"( 1 )"));
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(dialog.m_start, 0);
}

TEST_F(AutoAreaDialogsTest, TheReleaseDialogOpensCheckedEveryTime)
{
    CDlgAutoAreaRelease dialog;
    EXPECT_EQ(Run(dialog, [](short id) {
                  EXPECT_EQ(DGGetItemValLong(id, CDlgAutoAreaRelease::ItemDeleteFigures), 1);
                  DGTest::SetValue(id, CDlgAutoAreaRelease::ItemDeleteFigures, 0);
                  DGTest::Click(id, DG_OK);
              }),
              DG_OK);
    EXPECT_FALSE(dialog.m_deleteFigures);
    // A new dialog object starts with the box checked, though the one before was closed unchecked:
    // the choice lives in the object and is not carried over.
    CDlgAutoAreaRelease next;
    EXPECT_EQ(Run(next, [](short id) {
                  EXPECT_EQ(DGGetItemValLong(id, CDlgAutoAreaRelease::ItemDeleteFigures), 1);
                  DGTest::Click(id, DG_CANCEL);
              }),
              DG_CANCEL);
    EXPECT_TRUE(next.m_deleteFigures);
}

TEST_F(AutoAreaDialogsTest, TheElementDialogOnlyCloses)
{
    for (const short button : {DG_OK, DG_CANCEL}) {
        // A new dialog for each round; the script does nothing but click, and the button clicked
        // comes back unchanged from DoModal.
        CDlgGetElement dialog;
        EXPECT_EQ(Run(dialog, [button](short id) { DGTest::Click(id, button); }), button);
    }
}

}  // namespace
