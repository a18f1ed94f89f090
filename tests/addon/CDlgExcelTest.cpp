// The Excel template dialog: the path shown, another file chosen in the open dialog, and what OK and Cancel give.
#include <gtest/gtest.h>

#include "CDlgExcel.h"
#include "DGFixture.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;

class CDlgExcelTest : public DGFixture {};

TEST_F(CDlgExcelTest, TheFileChosenLastIsShownAndGivenAfterOK)
{
    const UniString start(u"/雛形/面積表.xls");
    CDlgExcel dialog(start);
    const IO::Location chosen(UniString(u"/雛形/新しい面積表.xlsx"));
    DGTest::ExpectFileDialogCancel();
    DGTest::ExpectFileDialog(chosen);
    DGTest::ExpectModal(CDlgExcel::ResId, [&](short id) {
        EXPECT_EQ(DGGetItemText(id, CDlgExcel::ItemPath), start);
        EXPECT_TRUE(DGIsItemEnabled(id, CDlgExcel::ItemBrowse));
        // A cancelled file dialog keeps the path.
        DGTest::Click(id, CDlgExcel::ItemBrowse);
        EXPECT_EQ(DGGetItemText(id, CDlgExcel::ItemPath), start);
        DGTest::Click(id, CDlgExcel::ItemBrowse);
        EXPECT_EQ(DGGetItemText(id, CDlgExcel::ItemPath), UniString(u"/雛形/新しい面積表.xlsx"));
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.GetPath(), UniString(u"/雛形/新しい面積表.xlsx"));
    // An open dialog in the path's folder with its file chosen, for the two kinds of Excel file.
    ASSERT_EQ(DGTest::FileDialogs().size(), 2u);
    const DGTest::FileDialogRecord& record = DGTest::FileDialogs()[0];
    EXPECT_EQ(record.type, DG::FileDialog::OpenFile);
    ASSERT_EQ(record.filters.size(), 2u);
    EXPECT_EQ(record.filters[0].extension, UniString(u"xls"));
    EXPECT_EQ(record.filters[0].text, UniString(u"Excelﾌｧｲﾙ (*.xls)"));
    EXPECT_EQ(record.filters[1].extension, UniString(u"xlsx"));
    EXPECT_EQ(record.filters[1].text, UniString(u"Excelﾌｧｲﾙ (*.xlsx)"));
    ASSERT_TRUE(record.folder.has_value());
    EXPECT_EQ(*record.folder, IO::Location(UniString(u"/雛形")));
    EXPECT_EQ(*record.preselected, IO::Location(start));
}

TEST_F(CDlgExcelTest, CancelGivesTwo)
{
    CDlgExcel dialog(UniString(u"/a.xls"));
    DGTest::ExpectModal(CDlgExcel::ResId, [](short id) { DGTest::Click(id, DG_CANCEL); });
    EXPECT_EQ(dialog.DoModal(), DG_CANCEL);
}

} // namespace
