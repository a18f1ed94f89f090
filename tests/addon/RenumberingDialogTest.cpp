// The renumbering dialog (32538): the first number with its preview in the current numbering style, and the
// refusal of a number below 1.
#include <gtest/gtest.h>

#include "CDlgRenumbering.h"
#include "CSumetraParam.h"
#include "DGFixture.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;

// Holds the project data whose numbering style the preview uses. The scripts run inside `DoModal`,
// and `GetStartNo` is read once it has returned.
class RenumberingDialog : public DGFixture {
protected:
    CSumetraParam param;
};

TEST_F(RenumberingDialog, ThePreviewFollowsTheNumberInTheCurrentStyle)
{
    param.m_newStyle = CItemType2Table::STYLE_UPPER;
    CDlgRenumbering dialog(&param, 1);
    DGTest::ExpectModal(CDlgRenumbering::ResId, [](short id) {
        EXPECT_EQ(DGGetItemValLong(id, CDlgRenumbering::ItemStart), 1);
        EXPECT_EQ(DGGetItemText(id, CDlgRenumbering::ItemPreview), UniString(u"( A )"));
        DGTest::SetValue(id, CDlgRenumbering::ItemStart, 6);
        EXPECT_EQ(DGGetItemText(id, CDlgRenumbering::ItemPreview), UniString(u"( F )"));
        // Letters run on past Z like spreadsheet columns: 28 = 26 + 2 gives AB, while 6 is simply
        // F.
        DGTest::SetValue(id, CDlgRenumbering::ItemStart, 28);
        EXPECT_EQ(DGGetItemText(id, CDlgRenumbering::ItemPreview), UniString(u"( AB )"));
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.GetStartNo(), 28);
}

TEST_F(RenumberingDialog, ANumberBelowOneIsRefusedAndTheDialogStaysOpen)
{
    CDlgRenumbering dialog(&param, 3);
    DGTest::ExpectModal(CDlgRenumbering::ResId, [](short id) {
        // No style is set in this test, so the preview shows plain digits.
        EXPECT_EQ(DGGetItemText(id, CDlgRenumbering::ItemPreview), UniString(u"( 3 )"));
        for (const long refused : {0L, -2L}) {
            DGTest::SetValue(id, CDlgRenumbering::ItemStart, refused);
            // Has to be announced before the click, because the alert comes up while OK is being
            // handled.
            DGTest::ExpectAlert(UniString(CDlgRenumbering::StartBelowOne), 1);
            EXPECT_EQ(DGTest::Click(id, DG_OK), 0);
            EXPECT_TRUE(DGIsDialogOpen(id));
        }
        // The same open dialog takes a valid number after two refusals, so a refusal leaves
        // nothing behind that blocks OK.
        DGTest::SetValue(id, CDlgRenumbering::ItemStart, 2);
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.GetStartNo(), 2);

    CDlgRenumbering cancelled(&param, 3);
    DGTest::ExpectModal(CDlgRenumbering::ResId, [](short id) {
        DGTest::SetValue(id, CDlgRenumbering::ItemStart, 9);
        DGTest::Click(id, DG_CANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), DG_CANCEL);
    // Only OK takes over the typed number: the 9 is lost and the 3 given at construction stays.
    EXPECT_EQ(cancelled.GetStartNo(), 3);
}

}  // namespace
