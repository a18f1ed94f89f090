// The edit dialog of a subtotal folder or pattern item (names and rounding rules), for one item and for
// several, driven as a user does.
#include <gtest/gtest.h>

#include <vector>

#include "CDlgEditArea4.h"
#include "CSumetraParam.h"
#include "DGFixture.h"
#include "PopUpEntries.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;

// Each test sets the dialog's members, queues a script with ExpectModal and then calls DoModal,
// which plays the script against the open dialog. Scripts check the controls, pick pop-up entries
// by their position counted from 1, and close the dialog with OK or Cancel. Results are read from
// the members afterwards. The two constructor flags separate a single item with editable names
// from several items, for which only the rounding rules can be changed.
class CDlgEditArea4Test : public DGFixture {
protected:

    // The dialogs keep working on this object through a pointer, so it lives in the fixture and
    // outlasts them; settings a dialog should show are put here before it is built.
    CSumetraParam param;
};

TEST_F(CDlgEditArea4Test, TheTopItemEditsBothNamesAndShowsTheLayerGreyed)
{
    // The layer comes from the settings and not from a member of the dialog; the script expects to
    // read this 7 in the greyed field.
    param.m_env.m_layer = 7;
    CDlgEditArea4 dialog(&param, true, true);
    dialog.m_names.m_name = u"住戸";
    dialog.m_names.push_back(CAreaName(2, u"住戸2F"));
    dialog.m_treeName = u"共同住宅";
    dialog.m_totalRule = CRoundTypeItem(RT::ROUND_DOWN, 2);
    dialog.m_floorRule = CRoundTypeItem(RT::ROUND_UNDEFINED, 3);
    DGTest::ExpectModal(CDlgEditArea4::ResId, [](short dialId) {
        EXPECT_EQ(DGGetItemText(dialId, CDlgEditArea4::ItemName), UniString(u"住戸"));
        EXPECT_EQ(DGGetItemText(dialId, CDlgEditArea4::ItemTreeName), UniString(u"共同住宅"));
        EXPECT_TRUE(DGIsItemVisible(dialId, CDlgEditArea4::ItemLayer));
        EXPECT_FALSE(DGIsItemEnabled(dialId, CDlgEditArea4::ItemLayer));
        EXPECT_EQ(DGGetItemValLong(dialId, CDlgEditArea4::ItemLayer), 7);
        // A real type offers only the three real types; type 0 offers all five in table order.
        EXPECT_EQ(PopUpValues(dialId, CDlgEditArea4::ItemTotalType), (std::vector<long long>{1, 2, 3}));
        EXPECT_EQ(PopUpValues(dialId, CDlgEditArea4::ItemFloorType), (std::vector<long long>{0, 4, 1, 2, 3}));
        EXPECT_EQ(PopUpSelectedValue(dialId, CDlgEditArea4::ItemFloorDigits), 3);

        DGTest::Type(dialId, CDlgEditArea4::ItemName, u"住戸部分");
        DGTest::Type(dialId, CDlgEditArea4::ItemTreeName, u"共同住宅A");
        DGTest::SetValue(dialId, CDlgEditArea4::ItemTotalType, 1);  // 四捨五入
        // Digits start at 0, so entry 5 is 4 digits. The floor type stays undefined, because
        // changing the digits does not touch the type.
        DGTest::SetValue(dialId, CDlgEditArea4::ItemFloorDigits, 5); // 小数点第4位
        DGTest::Click(dialId, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.m_names.m_name, UniString(u"住戸部分"));
    ASSERT_EQ(dialog.m_names.size(), 1u); // the per-floor names pass through
    EXPECT_EQ(dialog.m_names[0].m_name, UniString(u"住戸2F"));
    EXPECT_EQ(dialog.m_treeName, UniString(u"共同住宅A"));
    EXPECT_EQ(dialog.m_totalRule, CRoundTypeItem(RT::ROUND_HALFUP, 2));
    EXPECT_EQ(dialog.m_floorRule, CRoundTypeItem(RT::ROUND_UNDEFINED, 4));
}

TEST_F(CDlgEditArea4Test, UndefinedAndDefaultAreUndoneAsNewChoices)
{
    CDlgEditArea4 dialog(&param, true, false);
    dialog.m_names.m_name = u"A";
    dialog.m_totalRule = CRoundTypeItem(RT::ROUND_DEFAULT, 2);
    DGTest::ExpectModal(CDlgEditArea4::ResId, [](short dialId) {
        EXPECT_EQ(PopUpValues(dialId, CDlgEditArea4::ItemTotalType), (std::vector<long long>{4, 1, 2, 3}));
        // In the list {4, 1, 2, 3} entry 3 carries the value 2.
        DGTest::SetValue(dialId, CDlgEditArea4::ItemTotalType, 3); // 切り捨て
        EXPECT_EQ(PopUpSelectedValue(dialId, CDlgEditArea4::ItemTotalType), 2);
        // The rule came in as デフォルト, but after a change to a real type it can't be chosen again,
        // even though its entry is still listed. The choice falls back to the previous value 2.
        DGTest::SetValue(dialId, CDlgEditArea4::ItemTotalType, 1); // デフォルト: back to 切り捨て
        EXPECT_EQ(PopUpSelectedValue(dialId, CDlgEditArea4::ItemTotalType), 2);
        // Choosing 未定義 is undone only as a change. The floor rule still has type 0 here, so
        // picking entry 1 leaves it at 0.
        DGTest::SetValue(dialId, CDlgEditArea4::ItemFloorType, 1); // 未定義, as it was
        EXPECT_EQ(PopUpSelectedValue(dialId, CDlgEditArea4::ItemFloorType), 0);
        DGTest::Click(dialId, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.m_totalRule.type, RT::ROUND_DOWN);
    EXPECT_EQ(dialog.m_floorRule.type, RT::ROUND_UNDEFINED);
}

TEST_F(CDlgEditArea4Test, EmptyNamesAreRefusedEachWithItsOwnWords)
{
    CDlgEditArea4 dialog(&param, true, true);
    dialog.m_names.m_name = u"A";
    dialog.m_treeName = u"T";
    DGTest::ExpectModal(CDlgEditArea4::ResId, [](short dialId) {
        DGTest::Type(dialId, CDlgEditArea4::ItemName, u"");
        // Only the name is empty at this point. The tree name is emptied after the name has been
        // filled again, so each alert has a single cause.
        DGTest::ExpectAlert(u"小計名を入力してください");
        DGTest::Click(dialId, DG_OK);
        DGTest::Type(dialId, CDlgEditArea4::ItemName, u"B");
        DGTest::Type(dialId, CDlgEditArea4::ItemTreeName, u"");
        DGTest::ExpectAlert(u"パターン名を入力してください");
        DGTest::Click(dialId, DG_OK);
        EXPECT_TRUE(DGIsDialogOpen(dialId));
        // The refused clicks left the dialog open, so the script has to close it with Cancel, and
        // DoModal reports that.
        DGTest::Click(dialId, DG_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), DG_CANCEL);
}

TEST_F(CDlgEditArea4Test, SeveralItemsEditOnlyTheRulesAndAlwaysAccept)
{
    // The names stay empty here; as they can't be edited, OK must not refuse them.
    CDlgEditArea4 dialog(&param, false, false);
    dialog.m_totalRule = CRoundTypeItem(RT::ROUND_UNDEFINED, 2);
    dialog.m_floorRule = CRoundTypeItem(RT::ROUND_UP, 1);
    DGTest::ExpectModal(CDlgEditArea4::ResId, [](short dialId) {
        EXPECT_FALSE(DGIsItemEnabled(dialId, CDlgEditArea4::ItemName));
        EXPECT_FALSE(DGIsItemEnabled(dialId, CDlgEditArea4::ItemTreeName));
        EXPECT_FALSE(DGIsItemVisible(dialId, CDlgEditArea4::ItemLayer));
        // Entry 1 means 0 digits, so the rule goes from 2 digits to 0 while its type stays 0. An
        // undefined type does not block OK in this dialog.
        DGTest::SetValue(dialId, CDlgEditArea4::ItemTotalDigits, 1);
        DGTest::Click(dialId, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.m_totalRule, CRoundTypeItem(RT::ROUND_UNDEFINED, 0)); // type 0: left as each item has it
    EXPECT_EQ(dialog.m_floorRule, CRoundTypeItem(RT::ROUND_UP, 1));
}

} // namespace
