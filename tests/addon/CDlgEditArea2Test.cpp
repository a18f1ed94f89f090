// The edit dialog of a calculation element (names, rounding rules, the floor's mode, the manual formula and area),
// driven as a user does.
#include <gtest/gtest.h>

#include <vector>

#include "CDlgEditArea2.h"
#include "CSumetraParam.h"
#include "DGFixture.h"
#include "PopUpEntries.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;
using Mode = CArea2ObjectFloor;
using D = CDlgEditArea2;

// Each test fills a dialog's public members, queues a script with the expected modal, and lets
// DoModal run that script against the open dialog's item ids. The script checks what the controls
// show, types and clicks like a user, and closes the dialog with OK or Cancel. After DoModal has
// returned, the test compares its result and usually the members the dialog wrote back. The two
// flags after the param pointer decide whether the element name and the tree name can be edited.
class CDlgEditArea2Test : public DGFixture {
protected:
    // Runs the dialog with the script; its result.
    short Run(D& dialog, DGTest::ModalScript script)
    {
        // The expectation has to be queued before DoModal, because DoModal returns only once the
        // dialog has been closed and the script is what closes it.
        DGTest::ExpectModal(D::ResId, std::move(script));
        return dialog.DoModal();
    }

    // The dialogs get a pointer to this object, so it has to outlive them. As a fixture member it
    // does, and each test starts with a new one.
    CSumetraParam param;
};

TEST_F(CDlgEditArea2Test, ItShowsTheElementAndTakesBackNamesRulesAndMode)
{
    D dialog(&param, true, true);
    dialog.m_names.m_name = u"住戸";
    // The dialog gets a per-floor name for which the script touches no control; the checks after
    // OK show that editing the main name leaves this list as it was.
    dialog.m_names.push_back(CAreaName(1, u"住戸2F"));
    dialog.m_treeName = u"本館";
    dialog.m_totalRule = CRoundTypeItem(RT::ROUND_DOWN, 2);
    dialog.m_floorRule = CRoundTypeItem(RT::ROUND_DEFAULT, 3);
    dialog.m_mode = Mode::MODE_AUTOAREA1;
    // The script captures nothing and sees only item ids, so the members are compared after
    // DoModal, when OK has written them.
    const short result = Run(dialog, [](short id) {
        EXPECT_EQ(DGGetItemText(id, D::ItemName), UniString(u"住戸"));
        EXPECT_EQ(DGGetItemText(id, D::ItemTreeName), UniString(u"本館"));
        EXPECT_TRUE(DGIsItemEnabled(id, D::ItemTreeName));
        // A real type offers the three real types; デフォルト offers itself and them.
        EXPECT_EQ(PopUpValues(id, D::ItemTotalType), (std::vector<long long>{1, 2, 3}));
        // The entry order differs from the numeric order: value 4 stands first, so a position in
        // this list can't be used as a type value.
        EXPECT_EQ(PopUpValues(id, D::ItemFloorType), (std::vector<long long>{4, 1, 2, 3}));
        EXPECT_EQ(PopUpValues(id, D::ItemTotalDigits), (std::vector<long long>{0, 1, 2, 3, 4, 5, 6}));
        // Pop-up entries count from 1 while digits count from 0, so entry 7 carries the value 6.
        EXPECT_EQ(DGPopUpGetItemText(id, D::ItemFloorDigits, 7), UniString(u"小数点第6位"));
        EXPECT_EQ(PopUpSelectedValue(id, D::ItemFloorType), 4);
        EXPECT_EQ(PopUpSelectedValue(id, D::ItemFloorDigits), 3);
        // The four radios are read together to prove that exactly one of them is on, not merely
        // that the expected one is.
        const std::vector<long> modes = {DGGetItemValLong(id, D::ItemModeArea1), DGGetItemValLong(id, D::ItemModeAuto),
                                         DGGetItemValLong(id, D::ItemModeAutoArea1),
                                         DGGetItemValLong(id, D::ItemModeManual)};
        EXPECT_EQ(modes, (std::vector<long>{0, 0, 1, 0}));
        // Outside 手動入力 the formula and the area are greyed.
        EXPECT_FALSE(DGIsItemEnabled(id, D::ItemFormula));
        EXPECT_FALSE(DGIsItemEnabled(id, D::ItemArea));

        DGTest::Type(id, D::ItemName, u"住戸部分");
        DGTest::Type(id, D::ItemTreeName, u"本館A");
        // SetValue takes the entry's position, not its value. The list here is {1, 2, 3}, so entry
        // 1 is value 1, which comes back as ROUND_HALFUP while the digits stay 2.
        DGTest::SetValue(id, D::ItemTotalType, 1);  // 四捨五入
        DGTest::SetValue(id, D::ItemFloorDigits, 1); // 小数点第0位
        DGTest::Click(id, D::ItemModeAuto);
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(result, DG_OK);
    EXPECT_EQ(dialog.m_names.m_name, UniString(u"住戸部分"));
    ASSERT_EQ(dialog.m_names.size(), 1u);
    EXPECT_EQ(dialog.m_names[0].m_name, UniString(u"住戸2F"));
    EXPECT_EQ(dialog.m_treeName, UniString(u"本館A"));
    EXPECT_EQ(dialog.m_totalRule, CRoundTypeItem(RT::ROUND_HALFUP, 2));
    EXPECT_EQ(dialog.m_floorRule, CRoundTypeItem(RT::ROUND_DEFAULT, 0));
    EXPECT_EQ(dialog.m_mode, Mode::MODE_AUTO);
}

TEST_F(CDlgEditArea2Test, DefaultIsAcceptedAndUndefinedUndone)
{
    // With the third argument false the tree name, left empty here, does not keep OK from closing
    // the dialog.
    D dialog(&param, true, false);
    dialog.m_names.m_name = u"A";
    dialog.m_totalRule = CRoundTypeItem(RT::ROUND_UNDEFINED, 2);
    dialog.m_floorRule = CRoundTypeItem(RT::ROUND_UNDEFINED, 2);
    ASSERT_EQ(Run(dialog,
                  [](short id) {
                      EXPECT_EQ(PopUpValues(id, D::ItemTotalType), (std::vector<long long>{0, 4, 1, 2, 3}));
                      // In the list {0, 4, 1, 2, 3} entry 2 carries the value 4.
                      DGTest::SetValue(id, D::ItemTotalType, 2); // デフォルト
                      EXPECT_EQ(PopUpSelectedValue(id, D::ItemTotalType), 4);
                      DGTest::SetValue(id, D::ItemFloorType, 4); // 切り捨て
                      // Once a real type has been chosen, value 0 can't be chosen again: entry 4
                      // gave value 2, and entry 1 falls back to that 2 instead of staying at 0.
                      DGTest::SetValue(id, D::ItemFloorType, 1); // 未定義: back to 切り捨て
                      EXPECT_EQ(PopUpSelectedValue(id, D::ItemFloorType), 2);
                      DGTest::Click(id, DG_OK);
                  }),
              DG_OK);
    EXPECT_EQ(dialog.m_totalRule.type, RT::ROUND_DEFAULT);
    EXPECT_EQ(dialog.m_floorRule.type, RT::ROUND_DOWN);
}

TEST_F(CDlgEditArea2Test, TheManualAreaIsReadExactlyAndATextThatIsNoNumberIsRefused)
{
    D dialog(&param, false, false);
    dialog.m_mode = Mode::MODE_MANUAL;
    // The area is an integer count of millionths, so 1500000 is shown as 1.500000.
    dialog.m_manualArea = 1500000;
    dialog.m_manualEquation = u"1.5#×1";
    ASSERT_EQ(Run(dialog,
                  [](short id) {
                      // The area with the figure rule's digits (6 in the default rounding set), blanks trimmed by
                      // nothing: the text as the area texts show it.
                      EXPECT_EQ(DGGetItemText(id, D::ItemArea), UniString("1.500000"));
                      EXPECT_EQ(DGGetItemText(id, D::ItemFormula), UniString(u"1.5#×1"));
                      EXPECT_TRUE(DGIsItemEnabled(id, D::ItemArea));
                      // The seventh decimal is cut, not rounded: 12.3456789 becomes 12.345678,
                      // whereas rounding would give 12.345679. The field's own text is rewritten
                      // as well.
                      DGTest::Type(id, D::ItemArea, u"12.3456789");
                      EXPECT_EQ(DGGetItemText(id, D::ItemArea), UniString("12.345678"));
                      // A valid number goes in first, so that the refused text after it has a last
                      // number to fall back on.
                      DGTest::Type(id, D::ItemArea, u"2.01");
                      DGTest::Type(id, D::ItemFormula, u"2.01");
                      // Full-width digits are no number: the text stays, the area keeps the last number, OK refuses.
                      DGTest::Type(id, D::ItemArea, u"１２");
                      EXPECT_EQ(DGGetItemText(id, D::ItemArea), UniString(u"１２"));
                      // The alert comes up during the click on OK, so it has to be expected before
                      // that click.
                      DGTest::ExpectAlert(u"面積を数値で入力してください");
                      DGTest::Click(id, DG_OK);
                      EXPECT_TRUE(DGIsDialogOpen(id));
                      // A sign and a thousands comma are accepted, which shows that the refusal
                      // above concerns the full-width digits and not every unusual text.
                      DGTest::Type(id, D::ItemArea, u"-1,002.5");
                      DGTest::Click(id, DG_OK);
                  }),
              DG_OK);
    // -1002.5 in millionths is -1002500000; the earlier 12.345678 and 2.01 have left nothing
    // behind.
    EXPECT_EQ(dialog.m_manualArea, -1002500000);
    EXPECT_EQ(dialog.m_manualEquation, UniString("2.01"));
    EXPECT_EQ(dialog.m_mode, Mode::MODE_MANUAL);
}

TEST_F(CDlgEditArea2Test, AnAreaThatIsNoNumberDoesNotMatterOutsideManualInput)
{
    D dialog(&param, false, false);
    dialog.m_mode = Mode::MODE_MANUAL;
    dialog.m_manualArea = 3000000;
    ASSERT_EQ(Run(dialog,
                  [](short id) {
                      DGTest::Type(id, D::ItemArea, u"abc");
                      // The mode changes while the field still holds abc. No alert is expected, so
                      // OK has to skip the number check outside manual input.
                      DGTest::Click(id, D::ItemModeArea1);
                      // Greyed, the texts stay as they are.
                      EXPECT_FALSE(DGIsItemEnabled(id, D::ItemArea));
                      EXPECT_EQ(DGGetItemText(id, D::ItemArea), UniString("abc"));
                      DGTest::Click(id, DG_OK);
                  }),
              DG_OK);
    EXPECT_EQ(dialog.m_mode, Mode::MODE_AREA1);
    // The text abc never became a number, so the area handed in is given back unchanged.
    EXPECT_EQ(dialog.m_manualArea, 3000000);
}

TEST_F(CDlgEditArea2Test, EmptyNamesAreRefusedOnlyWhenTheyAreEdited)
{
    D dialog(&param, true, true);
    dialog.m_names.m_name = u"A";
    dialog.m_treeName = u"T";
    ASSERT_EQ(Run(dialog,
                  [](short id) {
                      DGTest::Type(id, D::ItemName, u"");
                      DGTest::Type(id, D::ItemTreeName, u"");
                      // Both names are empty, yet only the element name is told: it is checked
                      // first, and one click gives one alert.
                      DGTest::ExpectAlert(u"要素名を入力してください");
                      DGTest::Click(id, DG_OK);
                      // A single blank counts as a name, so the next OK gets past the first check
                      // and stops at the tree name.
                      DGTest::Type(id, D::ItemName, u" ");
                      DGTest::ExpectAlert(u"パターン名を入力してください");
                      DGTest::Click(id, DG_OK);
                      DGTest::Click(id, DG_CANCEL);
                  }),
              DG_CANCEL);

    // Here both names are empty from the start, but neither can be edited, so OK accepts them
    // without an alert.
    D several(&param, false, false);
    ASSERT_EQ(Run(several,
                  [](short id) {
                      EXPECT_FALSE(DGIsItemEnabled(id, D::ItemName));
                      EXPECT_FALSE(DGIsItemEnabled(id, D::ItemTreeName));
                      DGTest::Click(id, DG_OK);
                  }),
              DG_OK);
    EXPECT_EQ(several.m_mode, Mode::MODE_AREA1);
}

TEST_F(CDlgEditArea2Test, ResizingMovesTheButtonsAndWidensTheTexts)
{
    D dialog(&param, true, false);
    dialog.m_names.m_name = u"A";
    ASSERT_EQ(Run(dialog,
                  [](short id) {
                      short l = 0, t = 0, r = 0, b = 0;
                      DGGetItemRect(id, D::ItemFormula, &l, &t, &r, &b);
                      // The four shorts are reused for each rectangle, so the starting sizes are
                      // copied out before the next call overwrites them.
                      const short formulaWidth = static_cast<short>(r - l);
                      const short formulaHeight = static_cast<short>(b - t);
                      DGGetItemRect(id, DG_OK, &l, &t, &r, &b);
                      const short okLeft = l, okTop = t;
                      // The arguments are growth amounts: 40 wider and 30 higher. The OK button
                      // moves by both, while the formula field takes up only the width.
                      DGTest::Resize(id, 40, 30);
                      DGGetItemRect(id, DG_OK, &l, &t, &r, &b);
                      EXPECT_EQ(l, okLeft + 40);
                      EXPECT_EQ(t, okTop + 30);
                      DGGetItemRect(id, D::ItemFormula, &l, &t, &r, &b);
                      EXPECT_EQ(r - l, formulaWidth + 40);
                      EXPECT_EQ(b - t, formulaHeight);
                      DGGetItemRect(id, D::ItemHeading, &l, &t, &r, &b);
                      // Unlike the formula, the heading and the mode label are compared with a
                      // fixed width after the resize, so a change to the dialog's layout means
                      // changing this number too.
                      EXPECT_EQ(r - l, 420);
                      DGGetItemRect(id, D::ItemModeLabel, &l, &t, &r, &b);
                      EXPECT_EQ(r - l, 420);
                      DGTest::Click(id, DG_OK);
                  }),
              DG_OK);
}

} // namespace
