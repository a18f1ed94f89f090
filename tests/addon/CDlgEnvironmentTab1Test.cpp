// The rounding-set page of the settings dialog: adding, renaming, editing and deleting sets, as a user does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDlgEditName.h"
#include "CDlgEnvironmentTab1.h"
#include "SettingsDialogFixture.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;
using Tab = CDlgEnvironmentTab1;

constexpr short kTab = 1;

// A test fills param, plays the user inside the function given to Run, and reads dialog->m_env
// afterwards to see what was stored. Changes go through the page's items, so pop-ups and stored
// sets are tested together. Pop-up entries count from 1, while m_roundSets is indexed from 0.
class CDlgEnvironmentTab1Test : public SettingsDialogTest {
protected:
    // Adds a set through the name dialog.
    static void AddSet(short page, const UniString& name)
    {
        // The click on the add button opens the name dialog, so its answer has to be registered
        // first. The name is captured by value, and the handler also checks that a new set starts
        // with an empty name field.
        DGTest::ExpectModal(CDlgEditName::ResId, [name](short dialId) {
            EXPECT_EQ(DGGetItemText(dialId, CDlgEditName::ItemName), UniString());
            DGTest::Type(dialId, CDlgEditName::ItemName, name);
            DGTest::Click(dialId, DG_OK);
        });
        DGTest::Click(page, Tab::ItemAdd);
    }

    // What the page shows of the chosen set, pop-ups by their texts.
    static std::vector<UniString> Shown(short page)
    {
        // The order must match kNewSetShown: type and digits of the figure, list, angle and length
        // rules, then the fixed type, pi and the next-digit state. That makes eleven entries, and
        // a control added here needs an entry there too.
        std::vector<UniString> shown;
        for (const short item : {Tab::ItemFigureType, Tab::ItemFigureDigits, Tab::ItemListType, Tab::ItemListDigits,
                                 Tab::ItemAngleType, Tab::ItemAngleDigits, Tab::ItemLengthType, Tab::ItemLengthUnit,
                                 Tab::ItemFixedType, Tab::ItemPai}) {
            shown.push_back(Chosen(page, item));
        }
        // This item is read as a number, so it is turned into a word to stand in the same list as
        // the pop-up texts.
        shown.push_back(DGGetItemValLong(page, Tab::ItemNextDigit) != 0 ? UniString(u"on") : UniString(u"off"));
        return shown;
    }

    std::vector<std::pair<int, UniString>> Sets() const
    {
        // Taken from the dialog's own settings in list order, so it can be used while the dialog
        // is open as well as after OK.
        std::vector<std::pair<int, UniString>> sets;
        for (const CRoundTypeParam& set : dialog->m_env.m_roundSets) sets.emplace_back(set.code, set.name);
        return sets;
    }
};

// These are the texts for figure digits 6, list and angle digits 2, length digits 4 and pi code 1.
// Length digits appear as units: 4 is 0.1mm単位 and 3 is 1mm単位.
const std::vector<UniString> kNewSetShown = {u"切り捨て", u"小数点第6位", u"切り捨て", u"小数点第2位", u"切り捨て",
                                             u"小数点第2位", u"切り捨て", u"0.1mm単位", u"切り捨て", u"3.14", u"on"};

TEST_F(CDlgEnvironmentTab1Test, TheDefaultSetIsShownWithTheChoicesOfEveryPopUp)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        EXPECT_EQ(Texts(page, Tab::ItemSet), std::vector<UniString>{u"標準設定"});
        EXPECT_EQ(Shown(page), kNewSetShown);
        const std::vector<UniString> types = {u"四捨五入", u"切り捨て", u"切り上げ"};
        for (const short item : {Tab::ItemFigureType, Tab::ItemListType, Tab::ItemAngleType, Tab::ItemLengthType,
                                 Tab::ItemFixedType}) {
            EXPECT_EQ(Texts(page, item), types);
        }
        // The entry position is one more than the digits: 小数点第0位 is entry 1 and 小数点第6位 is entry 7.
        // The narrow literals are read as UTF-8.
        std::vector<UniString> digits;
        for (int d = 0; d <= 6; ++d) digits.emplace_back(("小数点第" + std::to_string(d) + "位").c_str(), CC_UTF8);
        for (const short item : {Tab::ItemFigureDigits, Tab::ItemListDigits, Tab::ItemAngleDigits}) {
            EXPECT_EQ(Texts(page, item), digits);
        }
        EXPECT_EQ(Texts(page, Tab::ItemLengthUnit), (std::vector<UniString>{u"0.1mm単位", u"1mm単位"}));
        // Pi is cut, not rounded: the third entry is 3.1415, where rounding would give 3.1416. The
        // pi code is the position in this list, from 1 for 3.14 to 8 for 3.141592653.
        EXPECT_EQ(Texts(page, Tab::ItemPai),
                  (std::vector<UniString>{u"3.14", u"3.141", u"3.1415", u"3.14159", u"3.141592", u"3.1415926",
                                          u"3.14159265", u"3.141592653"}));
        // The pi row is always cut: its type cannot be changed.
        EXPECT_FALSE(DGIsItemEnabled(page, Tab::ItemFixedType));
        EXPECT_TRUE(DGIsItemEnabled(page, Tab::ItemPai));
        DGTest::Click(dialId, DG_CANCEL);
    });
}

TEST_F(CDlgEnvironmentTab1Test, CodesAreNeverGivenTwiceAndANewSetHasItsDefaults)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        AddSet(page, u"木造");
        AddSet(page, u"RC造");
        EXPECT_EQ(Chosen(page, Tab::ItemSet), UniString(u"RC造"));
        EXPECT_EQ(Shown(page), kNewSetShown);
        EXPECT_EQ(Sets(), (std::vector<std::pair<int, UniString>>{{0, u"標準設定"}, {1, u"木造"}, {2, u"RC造"}}));

        // The deleted set was the last in the list, so the one before it becomes the chosen set.
        DGTest::Click(page, Tab::ItemDelete); // RC造, code 2
        EXPECT_EQ(Chosen(page, Tab::ItemSet), UniString(u"木造"));
        AddSet(page, u"S造");
        // The new set gets 3 although 2 is free again, because lastCode stays at 2 when a set is
        // deleted. Trees refer to sets by code, so a reused 2 would tie an old reference to the
        // wrong set.
        EXPECT_EQ(Sets(), (std::vector<std::pair<int, UniString>>{{0, u"標準設定"}, {1, u"木造"}, {3, u"S造"}}));
        EXPECT_EQ(dialog->m_env.m_roundSets.lastCode, 3);
        // A cancelled name dialog adds nothing.
        DGTest::ExpectModal(CDlgEditName::ResId, [](short name) { DGTest::Click(name, DG_CANCEL); });
        DGTest::Click(page, Tab::ItemAdd);
        EXPECT_EQ(dialog->m_env.m_roundSets.size(), 3u);
        DGTest::Click(dialId, DG_OK);
    });
    // Search goes by code, not by position: code 3 is the third entry here, at index 2.
    const CRoundTypeParam* set = dialog->m_env.m_roundSets.Search(3);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(*set, CRoundTypeParam(3, u"S造", CRoundTypeItem(RT::ROUND_DOWN, 6), CRoundTypeItem(RT::ROUND_DOWN, 2),
                                    CRoundTypeItem(RT::ROUND_DOWN, 2), CRoundTypeItem(RT::ROUND_DOWN, 4), 1));
    // The constructor call above has no argument for nextDigit, so the flag is checked by itself.
    EXPECT_TRUE(set->nextDigit);
}

TEST_F(CDlgEnvironmentTab1Test, RenamingKeepsOwnNameAndRefusesAnotherSetsName)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        AddSet(page, u"木造");
        // Adding 木造 made it the chosen set, so the first one has to be chosen again before
        // renaming.
        DGTest::SetValue(page, Tab::ItemSet, 1); // 標準設定
        DGTest::ExpectModal(CDlgEditName::ResId, [](short name) {
            EXPECT_EQ(DGGetItemText(name, CDlgEditName::ItemName), UniString(u"標準設定"));
            DGTest::Type(name, CDlgEditName::ItemName, u"木造");
            // The refusal leaves the name dialog open, which is why the same handler can type
            // another name and press OK a second time.
            DGTest::ExpectAlert(u"この名前は既に使用されています。");
            DGTest::Click(name, DG_OK);
            // The set's own name is accepted unchanged, so the search for duplicates must leave
            // out the set being renamed.
            DGTest::Type(name, CDlgEditName::ItemName, u"標準設定");
            DGTest::Click(name, DG_OK);
        });
        DGTest::Click(page, Tab::ItemRename);
        DGTest::ExpectModal(CDlgEditName::ResId, [](short name) {
            DGTest::Type(name, CDlgEditName::ItemName, u"基本");
            DGTest::Click(name, DG_OK);
        });
        DGTest::Click(page, Tab::ItemRename);
        EXPECT_EQ(Texts(page, Tab::ItemSet), (std::vector<UniString>{u"基本", u"木造"}));
        EXPECT_EQ(Chosen(page, Tab::ItemSet), UniString(u"基本"));
        DGTest::Click(dialId, DG_OK);
    });
    // Renaming touches the name only: the code stays 0, and trees that use the set still find it.
    EXPECT_EQ(Sets(), (std::vector<std::pair<int, UniString>>{{0, u"基本"}, {1, u"木造"}}));
}

TEST_F(CDlgEnvironmentTab1Test, EveryRuleOfTheChosenSetIsEditedAndEachSetKeepsItsOwn)
{
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        AddSet(page, u"木造");
        // Each value chosen below differs from the one a new set has, so a pop-up that failed to
        // store its choice would show up in the comparison.
        Choose(page, Tab::ItemFigureType, u"四捨五入");
        Choose(page, Tab::ItemFigureDigits, u"小数点第0位");
        Choose(page, Tab::ItemListType, u"切り上げ");
        Choose(page, Tab::ItemListDigits, u"小数点第6位");
        Choose(page, Tab::ItemAngleType, u"四捨五入");
        Choose(page, Tab::ItemAngleDigits, u"小数点第3位");
        Choose(page, Tab::ItemLengthType, u"切り上げ");
        Choose(page, Tab::ItemLengthUnit, u"1mm単位");
        Choose(page, Tab::ItemPai, u"3.141592653");
        DGTest::SetValue(page, Tab::ItemNextDigit, 0);
        EXPECT_EQ(Custom(dialId), UniString(u"カスタム"));

        // Going to the other set and back refills the items from the stored sets. Edits kept only
        // in the controls, or written to the wrong set, would appear here.
        DGTest::SetValue(page, Tab::ItemSet, 1);
        EXPECT_EQ(Shown(page), kNewSetShown);
        DGTest::SetValue(page, Tab::ItemSet, 2);
        EXPECT_EQ(Shown(page), (std::vector<UniString>{u"四捨五入", u"小数点第0位", u"切り上げ", u"小数点第6位",
                                                      u"四捨五入", u"小数点第3位", u"切り上げ", u"1mm単位",
                                                      u"切り捨て", u"3.141592653", u"off"}));
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_EQ(dialog->m_env.m_roundSets[0], param.m_env.m_roundSets[0]);
    const CRoundTypeParam& set = dialog->m_env.m_roundSets[1];
    EXPECT_EQ(set.figureRule, CRoundTypeItem(RT::ROUND_HALFUP, 0));
    EXPECT_EQ(set.listRule, CRoundTypeItem(RT::ROUND_UP, 6));
    EXPECT_EQ(set.angleRule, CRoundTypeItem(RT::ROUND_HALFUP, 3));
    // The unit is stored as digits, 1mm単位 as 3, so it shares the form of the other rules.
    EXPECT_EQ(set.lengthRule, CRoundTypeItem(RT::ROUND_UP, 3));
    EXPECT_EQ(set.paiCode, 8);
    EXPECT_FALSE(set.nextDigit);
}

TEST_F(CDlgEnvironmentTab1Test, ASetThatACalculationTreeNamesIsNotDeleted)
{
    // The set is named by a child of the project's main tree, so the check for use has to look
    // below the top node.
    CAreaTree tree;
    tree.m_code = 1;
    tree.m_roundSetCode = 1;
    param.m_mainTree.m_children.push_back(tree);
    param.m_env.m_roundSets.push_back(CRoundTypeParam(1, u"木造", {}, {}, {}, {}, 1));
    // Pushing a set straight into the list bypasses the add button, so the last code is raised by
    // hand to match it.
    param.m_env.m_roundSets.lastCode = 1;
    // A pattern naming code 0 does not keep it.
    CSumetraParam pattern;
    pattern.m_mainTree.m_children.push_back(CAreaTree());
    param.m_env.m_patterns.push_back(pattern);
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        DGTest::SetValue(page, Tab::ItemSet, 2);
        DGTest::ExpectAlert(u"選択した端数処理テーブルは使用中です\n削除することができません");
        DGTest::Click(page, Tab::ItemDelete);
        EXPECT_EQ(Texts(page, Tab::ItemSet), (std::vector<UniString>{u"標準設定", u"木造"}));
        EXPECT_EQ(Chosen(page, Tab::ItemSet), UniString(u"木造"));
        EXPECT_EQ(Custom(dialId), UniString(u"カスタム")); // the project's loaded copy has only 標準設定

        // Deleting the first set shows the one that followed it; nothing is asked.
        DGTest::SetValue(page, Tab::ItemSet, 1);
        // This set has code 0, which the pattern's tree names, and still it goes without an alert.
        DGTest::Click(page, Tab::ItemDelete);
        EXPECT_EQ(Texts(page, Tab::ItemSet), std::vector<UniString>{u"木造"});
        EXPECT_EQ(Chosen(page, Tab::ItemSet), UniString(u"木造"));
        DGTest::Click(dialId, DG_OK);
    });
    EXPECT_EQ(Sets(), (std::vector<std::pair<int, UniString>>{{1, u"木造"}}));
}

TEST_F(CDlgEnvironmentTab1Test, WithoutASetOfCodeZeroNothingIsChosenUntilTheUserPicksOne)
{
    // On opening, the page chooses the set with code 0. With 5 as the sole code there is none, so
    // the set pop-up and the rule pop-ups stay empty.
    param.m_env.m_roundSets.clear();
    param.m_env.m_roundSets.push_back(CRoundTypeParam(5, u"木造", {RT::ROUND_UP, 1}, {}, {}, {}, 2));
    param.m_env.m_roundSets.lastCode = 5;
    Run([&](short dialId) {
        const short page = ShowPage(dialId, kTab);
        EXPECT_EQ(Chosen(page, Tab::ItemSet), UniString());
        EXPECT_EQ(Chosen(page, Tab::ItemFigureType), UniString());
        // Renaming and deleting need a chosen set.
        DGTest::Click(page, Tab::ItemRename);
        DGTest::Click(page, Tab::ItemDelete);
        EXPECT_EQ(dialog->m_env.m_roundSets.size(), 1u);
        DGTest::SetValue(page, Tab::ItemSet, 1);
        // The values come from the set built above: ROUND_UP with 1 digit, and pi code 2, which is
        // the second entry, 3.141.
        EXPECT_EQ(Chosen(page, Tab::ItemFigureType), UniString(u"切り上げ"));
        EXPECT_EQ(Chosen(page, Tab::ItemFigureDigits), UniString(u"小数点第1位"));
        EXPECT_EQ(Chosen(page, Tab::ItemPai), UniString(u"3.141"));
        // Deleting the only set leaves an empty list and nothing shown.
        DGTest::Click(page, Tab::ItemDelete);
        EXPECT_TRUE(dialog->m_env.m_roundSets.empty());
        EXPECT_EQ(Chosen(page, Tab::ItemSet), UniString());
        DGTest::Click(dialId, DG_CANCEL);
    });
}

} // namespace
