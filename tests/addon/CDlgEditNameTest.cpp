// The two small dialogs that ask for a name: the name dialog (rounding sets, calculation patterns) and the new
// tree item dialog, driven as a user does: typing, choosing, clicking OK and Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDlgCreateTreeItem.h"
#include "CDlgEditName.h"
#include "CSumetraParam.h"
#include "DGFixture.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;

// These tests open one of two name dialogs, act on it through a script queued with ExpectModal,
// and compare the result of DoModal and the members afterwards. A caller hands in the starting
// name and, in m_names, the names already in use; OK either closes the dialog or raises one alert
// and leaves it open. The tree item dialog adds a kind and two rounding rules, which are checked
// before the name. Pop-up entries are chosen by position counted from 1, while the rules hold the
// values behind them.
class CDlgEditNameTest : public DGFixture {};

TEST_F(CDlgEditNameTest, ShowsTheNameAndGivesBackTheTypedOneOnOk)
{
    CDlgEditName dialog;
    dialog.m_name = u"標準設定";
    DGTest::ExpectModal(CDlgEditName::ResId, [](short dialId) {
        EXPECT_EQ(DGGetItemText(dialId, CDlgEditName::ItemName), UniString(u"標準設定"));
        DGTest::Type(dialId, CDlgEditName::ItemName, u"木造");
        DGTest::Click(dialId, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.m_name, UniString(u"木造"));
}

TEST_F(CDlgEditNameTest, CancelEndsWithTwo)
{
    CDlgEditName dialog;
    DGTest::ExpectModal(CDlgEditName::ResId, [](short dialId) { DGTest::Click(dialId, DG_CANCEL); });
    EXPECT_EQ(dialog.DoModal(), DG_CANCEL);
}

// A refused name keeps the dialog open with the user's text until an accepted one is typed.
TEST_F(CDlgEditNameTest, RefusesAnEmptyNameAndANameInUseExactly)
{
    // Each case is one typed text and the alert it should raise; a null refusal means that OK
    // closes the dialog.
    struct Case {
        std::u16string typed;
        const char16_t* refusal; // null: accepted
    };
    const std::vector<Case> cases = {
        {u"", u"名前を入力してください"},
        {u"木造", u"この名前は既に使用されています。"},
        {u"ＲＣ", u"この名前は既に使用されています。"},
        {u"RC", nullptr},      // the ASCII twin of a full-width name in use
        {u"木造 ", nullptr},   // a trailing blank makes another name
        {u"   ", nullptr},     // blanks only is a name
    };
    for (const Case& c : cases) {
        // The trace puts the typed text into a failure message, since the cases share the same
        // checks below.
        SCOPED_TRACE(UniString(c.typed).ToCStr(CC_UTF8).ToString());
        CDlgEditName dialog;
        // One name in use is full-width, so that the cases can show names being compared exactly,
        // without folding character widths.
        dialog.m_names = {u"木造", u"ＲＣ"};
        // Capturing the loop's case by reference is fine, because DoModal runs the script within
        // the same round of the loop.
        DGTest::ExpectModal(CDlgEditName::ResId, [&](short dialId) {
            DGTest::Type(dialId, CDlgEditName::ItemName, UniString(c.typed));
            if (c.refusal != nullptr) {
                DGTest::ExpectAlert(UniString(c.refusal));
                DGTest::Click(dialId, DG_OK);
                // ASSERT_TRUE returns from the script only, not from the test; the steps below it
                // make no sense once the dialog has closed.
                ASSERT_TRUE(DGIsDialogOpen(dialId));
                EXPECT_EQ(DGGetItemText(dialId, CDlgEditName::ItemName), UniString(c.typed));
                // Refused cases end with Cancel, so the result of DoModal tells them apart from
                // accepted ones.
                DGTest::Click(dialId, DG_CANCEL);
            } else {
                DGTest::Click(dialId, DG_OK);
            }
        });
        EXPECT_EQ(dialog.DoModal(), c.refusal != nullptr ? DG_CANCEL : DG_OK);
    }
}

TEST_F(CDlgEditNameTest, ANameHandedInThatIsInUseIsRefusedUntilChanged)
{
    CDlgEditName dialog;
    dialog.m_name = u"木造";
    // The dialog makes no exception for its own starting name. A caller that wants an unchanged
    // name accepted has to leave it out of m_names.
    dialog.m_names = {u"木造"};
    DGTest::ExpectModal(CDlgEditName::ResId, [](short dialId) {
        DGTest::ExpectAlert(u"この名前は既に使用されています。");
        // OK is clicked before anything is typed, so the refusal concerns the name handed in and
        // not an edit.
        DGTest::Click(dialId, DG_OK);
        DGTest::Type(dialId, CDlgEditName::ItemName, u"木造2");
        DGTest::Click(dialId, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.m_name, UniString(u"木造2"));
}

// Tests of the tree item dialog, which needs the settings object as well as a name.
class CDlgCreateTreeItemTest : public DGFixture {
protected:
    // Reads a pop-up as pairs of text and value in list order, so one comparison covers the
    // wording, the values and the order.
    static std::vector<std::pair<UniString, long long>> Entries(short dialId, short item)
    {
        std::vector<std::pair<UniString, long long>> entries;
        // Pop-up entries count from 1, so the loop includes the count itself.
        for (short i = 1; i <= DGPopUpGetItemCount(dialId, item); ++i) {
            entries.emplace_back(DGPopUpGetItemText(dialId, item, i), DGPopUpGetItemUserData(dialId, item, i));
        }
        return entries;
    }

    CSumetraParam param;
};

TEST_F(CDlgCreateTreeItemTest, OffersEveryTypeButDefaultAndTheDigitsZeroToSix)
{
    CDlgCreateTreeItem dialog(&param);
    DGTest::ExpectModal(CDlgCreateTreeItem::ResId, [](short dialId) {
        // Value 4, デフォルト, is missing here, so an entry's position is its value plus 1.
        const std::vector<std::pair<UniString, long long>> types = {
            {u"未定義", 0}, {u"四捨五入", 1}, {u"切り捨て", 2}, {u"切り上げ", 3}};
        EXPECT_EQ(Entries(dialId, CDlgCreateTreeItem::ItemTotalType), types);
        EXPECT_EQ(Entries(dialId, CDlgCreateTreeItem::ItemFloorType), types);
        std::vector<std::pair<UniString, long long>> digits;
        for (int d = 0; d <= 6; ++d) {
            // The label is built from UTF-8 bytes because std::to_string gives a narrow string;
            // for d = 3 the entry reads 小数点第3位 with the value 3.
            digits.emplace_back(UniString(("小数点第" + std::to_string(d) + "位").c_str(), CC_UTF8), d);
        }
        EXPECT_EQ(Entries(dialId, CDlgCreateTreeItem::ItemTotalDigits), digits);
        EXPECT_EQ(Entries(dialId, CDlgCreateTreeItem::ItemFloorDigits), digits);
        // Rules of type 0 and 0 digits are shown as such.
        EXPECT_EQ(DGPopUpGetSelected(dialId, CDlgCreateTreeItem::ItemTotalType), 1);
        EXPECT_EQ(DGPopUpGetSelected(dialId, CDlgCreateTreeItem::ItemFloorDigits), 1);
        DGTest::Click(dialId, DG_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), DG_CANCEL);
}

TEST_F(CDlgCreateTreeItemTest, OkGivesBackTheKindTheNameAndBothRules)
{
    CDlgCreateTreeItem dialog(&param);
    dialog.m_name = u"前回";
    // The total rule is set here and not touched by the script, so it has to come back as ROUND_UP
    // with 3 digits.
    dialog.m_totalRule = CRoundTypeItem(RT::ROUND_UP, 3);
    DGTest::ExpectModal(CDlgCreateTreeItem::ResId, [](short dialId) {
        EXPECT_EQ(DGGetItemText(dialId, CDlgCreateTreeItem::ItemName), UniString(u"前回"));
        EXPECT_EQ(DGPopUpGetItemText(dialId, CDlgCreateTreeItem::ItemTotalType,
                                     DGPopUpGetSelected(dialId, CDlgCreateTreeItem::ItemTotalType)),
                  UniString(u"切り上げ"));
        DGTest::SetValue(dialId, CDlgCreateTreeItem::ItemFolder, 1);
        DGTest::Type(dialId, CDlgCreateTreeItem::ItemName, u"共用部");
        // 未定義 takes entry 1, so 四捨五入 is entry 2, although its value is 1.
        DGTest::SetValue(dialId, CDlgCreateTreeItem::ItemFloorType, 2);   // 四捨五入
        DGTest::SetValue(dialId, CDlgCreateTreeItem::ItemFloorDigits, 7); // 小数点第6位
        DGTest::Click(dialId, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.m_kind, CDlgCreateTreeItem::KindFolder);
    EXPECT_EQ(dialog.m_name, UniString(u"共用部"));
    EXPECT_EQ(dialog.m_totalRule, CRoundTypeItem(RT::ROUND_UP, 3));
    EXPECT_EQ(dialog.m_floorRule, CRoundTypeItem(RT::ROUND_HALFUP, 6));
}

// Only the first failing check is told, in the fixed order: kind, total rule, floor rule, name, name in use.
TEST_F(CDlgCreateTreeItemTest, RefusalsComeInTheirOrder)
{
    // A case describes the whole state of the dialog at the click on OK, with the pop-up choices
    // given as entry positions.
    struct Case {
        const char* what;
        bool kind;
        short totalEntry; // 1 未定義 .. 4 切り上げ
        short floorEntry;
        std::u16string name;
        const char16_t* refusal;
    };
    // Each row passes the checks that come before the one it tests. The first row also has
    // undefined rules and an empty name, which proves that the kind is told first.
    const std::vector<Case> cases = {
        {"no kind and nothing else", false, 1, 1, u"", u"タイプを選択してください"},
        {"total rule undefined", true, 1, 2, u"A", u"端数処理を選択してください"},
        {"floor rule undefined", true, 2, 1, u"A", u"端数処理を選択してください"},
        {"empty name", true, 2, 2, u"", u"名前を入力してください"},
        {"name in use", true, 2, 2, u"共用部", u"この名前は既に使用されています。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDlgCreateTreeItem dialog(&param);
        dialog.m_names = {u"共用部"};
        DGTest::ExpectModal(CDlgCreateTreeItem::ResId, [&](short dialId) {
            // The kind starts with neither choice made, so leaving the radio alone is what
            // produces the first refusal.
            if (c.kind) DGTest::SetValue(dialId, CDlgCreateTreeItem::ItemElement, 1);
            DGTest::SetValue(dialId, CDlgCreateTreeItem::ItemTotalType, c.totalEntry);
            DGTest::SetValue(dialId, CDlgCreateTreeItem::ItemFloorType, c.floorEntry);
            DGTest::Type(dialId, CDlgCreateTreeItem::ItemName, UniString(c.name));
            DGTest::ExpectAlert(UniString(c.refusal));
            // A single alert is expected for this click, even where several fields would fail.
            DGTest::Click(dialId, DG_OK);
            EXPECT_TRUE(DGIsDialogOpen(dialId));
            DGTest::Click(dialId, DG_CANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), DG_CANCEL);
    }
}

} // namespace
