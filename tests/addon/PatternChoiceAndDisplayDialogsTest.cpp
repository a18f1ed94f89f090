// The pattern choice of a new calculation tree (with its layer) and the tree display options, driven as a user
// does.
#include <gtest/gtest.h>

#include <vector>

#include "CDlgEditTreeShowItem.h"
#include "CDlgSelectTree.h"
#include "CSumetraParam.h"
#include "DGFixture.h"
#include "HostAttributes.hpp"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using Entries = std::vector<std::pair<UniString, long long>>;

// Each test prepares `param` or the dialog's members, hands a script to `ExpectModal` and only
// then calls `DoModal`, which runs the script in place of a user. What the controls show is
// checked inside the script; what the dialog gives back is read from its members after `DoModal`
// returns.
class PatternChoiceTest : public DGFixture {
protected:
    // A pattern whose root folder has the name and holds a top folder; without a name no tree at all, with an
    // empty name a root node whose item is missing.
    static CSumetraParam Pattern(const char16_t* name)
    {
        CSumetraParam pattern;
        if (name == nullptr) return pattern;
        const CRoundTypeItem rule(CRoundTypeTable::ROUND_DOWN, 2);
        // The folder and the tree node share this code. With an empty name the code is still used
        // up and the node inserted below, but no folder in `m_area4` carries it.
        const int root = ++pattern.m_itemCounter;
        if (*name != u'\0') {
            pattern.m_area4.emplace_back(&pattern, CAreaNameArray(name), root, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                         CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
        }
        pattern.m_mainTree.Insert2(0, root, rule, rule);
        return pattern;
    }
    // Text and carried value are paired so that one comparison covers both together with the
    // order. Entries count from 1, and an empty pop-up gives an empty list.
    static Entries PopUp(short id, short item)
    {
        Entries entries;
        for (short i = 1; i <= DGPopUpGetItemCount(id, item); ++i) {
            entries.emplace_back(DGPopUpGetItemText(id, item, i), DGPopUpGetItemUserData(id, item, i));
        }
        return entries;
    }

    CSumetraParam param;
};

TEST_F(PatternChoiceTest, PatternsWithoutARootFolderAreLeftOutAndTheOthersKeepTheirIndices)
{
    // The cast is needed because a bare `nullptr` has a type of its own and the list's element
    // type could not be deduced. The patterns get indices 0 to 3, and only 0 and 3 have a root
    // folder.
    for (const char16_t* name : {u"共同住宅", static_cast<const char16_t*>(nullptr), u"", u"事務所"}) {
        param.m_env.m_patterns.push_back(Pattern(name));
    }
    const short second = HostAttributes::AddLayer(u"求積2");
    CDlgSelectTree dialog(&param);
    // An index into `m_patterns`, not a place in the pop-up: pattern 3 is the second of the two
    // entries offered, hence the selection 2 expected below.
    dialog.m_pattern = 3;
    dialog.m_layer = 1;
    DGTest::ExpectModal(CDlgSelectTree::ResId, [second](short id) {
        EXPECT_EQ(PopUp(id, CDlgSelectTree::ItemPattern), (Entries{{u"共同住宅", 0}, {u"事務所", 3}}));
        EXPECT_EQ(DGPopUpGetSelected(id, CDlgSelectTree::ItemPattern), 2);
        EXPECT_EQ(DGTest::UserControlType(id, CDlgSelectTree::ItemLayer), APIUserControlType_Layer);
        EXPECT_EQ(DGGetItemValLong(id, CDlgSelectTree::ItemLayer), 1);
        // The layer follows its control at every change, also a change of the pattern alone.
        DGTest::SetValue(id, CDlgSelectTree::ItemLayer, second);
        // Without this step `m_layer` would be expected to end as `second`; the 1 after OK shows
        // that the dialog took up this later value.
        DGSetItemValLong(id, CDlgSelectTree::ItemLayer, 1);
        // Entry 1 carries the value 0, which is what `m_pattern` holds afterwards.
        DGTest::SetValue(id, CDlgSelectTree::ItemPattern, 1);
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.m_pattern, 0);
    EXPECT_EQ(dialog.m_layer, 1);
}

TEST_F(PatternChoiceTest, WithoutPatternsOkIsAcceptedAndNamesNoPattern)
{
    CDlgSelectTree dialog(&param);
    DGTest::ExpectModal(CDlgSelectTree::ResId, [](short id) {
        EXPECT_EQ(DGPopUpGetItemCount(id, CDlgSelectTree::ItemPattern), 0);
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    // `DG_OK` alone does not prove that a pattern was chosen: -1 must be ruled out before
    // `m_pattern` is used as an index.
    EXPECT_EQ(dialog.m_pattern, -1);
}

TEST_F(PatternChoiceTest, TheDisplaySwitchesGoBothWays)
{
    using T = CDlgEditTreeShowItem;
    for (const bool on : {true, false}) {
        T dialog;
        // The middle switch starts opposite to its neighbours, so a mix-up with either would show.
        // For `on` = true, {1, 0, 1} becomes {1, 1, 0} after the two clicks; for false, {0, 1, 0}
        // becomes {0, 0, 1}.
        dialog.m_show = {on, !on, on};
        DGTest::ExpectModal(T::ResId, [on](short id) {
            EXPECT_EQ(DGGetItemValLong(id, T::ItemFloorArea), on ? 1 : 0);
            EXPECT_EQ(DGGetItemValLong(id, T::ItemTotalArea), on ? 0 : 1);
            EXPECT_EQ(DGGetItemValLong(id, T::ItemItemNo), on ? 1 : 0);
            DGTest::Click(id, T::ItemTotalArea);
            DGTest::Click(id, T::ItemItemNo);
            DGTest::Click(id, DG_OK);
        });
        ASSERT_EQ(dialog.DoModal(), DG_OK);
        EXPECT_EQ(dialog.m_show, (CTreeShowItem{on, on, !on}));
    }
    T cancelled;
    DGTest::ExpectModal(T::ResId, [](short id) {
        DGTest::Click(id, T::ItemFloorArea);
        DGTest::Click(id, DG_CANCEL);
    });
    ASSERT_EQ(cancelled.DoModal(), DG_CANCEL);
    // The click on the floor area is dropped by Cancel, so the member still equals a default one.
    EXPECT_EQ(cancelled.m_show, CTreeShowItem());
}

} // namespace
