// The list-column dialog (32537) and the zone-assignment dialog (32539) from their resources, driven as a user
// would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CDlgEditArea2Target.h"
#include "CDlgEditAreaListItem.h"
#include "DGFixture.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;

class AreaListDialogs : public AreaModelTestOn<DGFixture> {
protected:
    // Row texts of the name and mark columns joined by "|".
    static std::vector<std::string> Rows(short dialId, short list)
    {
        // List rows and columns count from 1 while the vector counts from 0, so row 3 ends up in
        // rows[2]. A row whose mark column is empty keeps the bar at its end, as in "記号番号|".
        std::vector<std::string> rows;
        for (short row = 1; row <= DGListGetItemCount(dialId, list); ++row) {
            rows.push_back(std::string(DGListGetTabItemText(dialId, list, row, 1).ToCStr(CC_UTF8).Get()) + "|" +
                           DGListGetTabItemText(dialId, list, row, 2).ToCStr(CC_UTF8).Get());
        }
        return rows;
    }
};

TEST_F(AreaListDialogs, TheColumnDialogListsEveryColumnAndChangesOnlyItsCopysShownFlags)
{
    CAreaListItemArray columns;
    columns.Initialize();
    CDlgEditAreaListItem dialog(&columns);
    // The handler is handed over before DoModal, which gives control back only once the dialog is
    // closed.
    DGTest::ExpectModal(CDlgEditAreaListItem::ResId, [&](short id) {
        using D = CDlgEditAreaListItem;
        EXPECT_EQ(DGListGetHeaderItemText(id, D::ItemList, 1), UniString(u"名前"));
        DGListTabData tabs[3] = {};
        DGListGetTabData(id, D::ItemList, 3, tabs);
        EXPECT_EQ(tabs[0].endPos - tabs[0].begPos, 100);
        EXPECT_EQ(tabs[0].justFlag, DG_IS_LEFT);
        EXPECT_EQ(tabs[1].endPos - tabs[1].begPos, 30);
        EXPECT_EQ(tabs[1].justFlag, DG_IS_CENTER);
        const std::vector<std::string> rows = Rows(id, D::ItemList);
        // A failed ASSERT leaves only this lambda; it keeps the fixed indexes up to rows[17]
        // within the vector.
        ASSERT_EQ(rows.size(), 18u);
        EXPECT_EQ(rows[0], "記号|V");
        EXPECT_EQ(rows[2], "記号番号|");
        EXPECT_EQ(rows[6], "集計面積|V");
        EXPECT_EQ(rows[13], "面積|");
        EXPECT_EQ(rows[17], "色|V");
        // 記号番号 shown, 記号 and 番号 hidden.
        DGTest::SelectListRows(id, D::ItemList, {3});
        DGTest::SetValue(id, D::ItemCheck, 1);
        // With two rows selected, one setting of the check box must reach both; the loop at the
        // end confirms it for the second.
        DGTest::SelectListRows(id, D::ItemList, {1, 2});
        EXPECT_EQ(DGGetItemValLong(id, D::ItemCheck), 1);
        DGTest::SetValue(id, D::ItemCheck, 0);
        EXPECT_EQ(Rows(id, D::ItemList)[0], "記号|");
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    // The caller's columns stay until it takes the copy.
    EXPECT_TRUE(columns.Search(1)->m_shown);
    const CAreaListItemArray& chosen = dialog.GetColumns();
    ASSERT_EQ(chosen.size(), columns.size());
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        EXPECT_EQ(chosen[k].m_id, columns[k].m_id);
        EXPECT_EQ(chosen[k].m_title, columns[k].m_title);
        // The handler touched ids 1 to 3 only. Of these, id 3 must be shown and ids 1 and 2
        // hidden; for id 7, say, the flag must equal the one in the caller's columns.
        const bool changed = chosen[k].m_id <= 3;
        EXPECT_EQ(chosen[k].m_shown, changed ? chosen[k].m_id == 3 : columns[k].m_shown) << chosen[k].m_id;
    }
}

TEST_F(AreaListDialogs, TheAssignmentDialogTicksElementsByTheirCommonNames)
{
    CArea2Object& hall = AddElement(param, 3);
    hall.m_names = CAreaNameArray(u"廊下");
    // Story 0 gets a name different from the common one, so a dialog that took the story's name
    // would list 玄関 and fail the row comparison.
    hall.m_names.SetName2(0, UniString(u"玄関"));
    CArea2Object& room = AddElement(param, 5);
    room.m_names = CAreaNameArray(u"居室");
    CDlgEditArea2Target dialog;
    // Both flags of an entry start equal, so a difference between them after the dialog shows that
    // only one was written.
    dialog.GetWork().push_back({&hall, true, true});
    dialog.GetWork().push_back({&room, false, false});
    DGTest::ExpectModal(CDlgEditArea2Target::ResId, [&](short id) {
        using D = CDlgEditArea2Target;
        // The common name, not the story's own.
        EXPECT_EQ(Rows(id, D::ItemList), (std::vector<std::string>{"廊下|V", "居室|"}));
        // Clearing both rows and then ticking the second turns each mark into the opposite of its
        // start, so neither result can pass by being left alone.
        DGTest::SelectListRows(id, D::ItemList, {1, 2});
        DGTest::SetValue(id, D::ItemCheck, 0);
        DGTest::SelectListRows(id, D::ItemList, {2});
        DGTest::SetValue(id, D::ItemCheck, 1);
        EXPECT_EQ(Rows(id, D::ItemList), (std::vector<std::string>{"廊下|", "居室|V"}));
        DGTest::Click(id, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    const std::vector<CDlgEditArea2TargetWork>& work = dialog.GetWork();
    // The ticks come back in checked, while assigned keeps the state from before the dialog.
    // Comparing the two tells a caller what changed: the first element was taken out, the second
    // added.
    EXPECT_FALSE(work[0].checked);
    EXPECT_TRUE(work[0].assigned);
    EXPECT_TRUE(work[1].checked);
    EXPECT_FALSE(work[1].assigned);
}

} // namespace
