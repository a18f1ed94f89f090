// The demonstration palette and dialog driven as a user would: open the palette, add rooms through the
// modal dialog (typing, clicking OK and Cancel), edit a cell, resize a column, let the host hide and show
// the palette, close it and open it again.
#include "DGFixture.h"
#include "DemoPalette.h"

namespace {

class DemoPaletteTest : public DGFixture {
protected:
    void SetUp() override
    {
        DGFixture::SetUp();
        ASSERT_TRUE(DGTest::LoadResourceFolder(std::filesystem::path(SUMETRA_SOURCE_DIR) / "tests" / "gscommon"));
    }

    // Opens the palette from its command and gives the id of its dialog.
    short Open()
    {
        palette.OpenPalette();
        return DGTest::FindModeless(CDemoPalette::ResId);
    }

    // The texts of one row of the list.
    std::vector<GS::UniString> Row(short dialId, short row) const
    {
        std::vector<GS::UniString> texts;
        for (short tab = 1; tab <= 3; ++tab) {
            texts.push_back(DGListGetTabItemText(dialId, CDemoPalette::ItemList, row, tab));
        }
        return texts;
    }

    CDemoPalette palette;
};

TEST_F(DemoPaletteTest, TheRoomDialogClosesOnOkOnlyWithAName)
{
    CDemoRoomDialog dialog(DemoRoom{u"元", 2, 1});
    DGTest::ExpectModal(CDemoRoomDialog::ResId, [](short dialId) {
        EXPECT_EQ(DGGetItemText(dialId, CDemoRoomDialog::ItemName), GS::UniString(u"元"));
        DGTest::Type(dialId, CDemoRoomDialog::ItemName, u"");
        DGTest::ExpectAlert(u"名前を入力してください");
        DGTest::Click(dialId, DG_OK);
        EXPECT_TRUE(DGIsDialogOpen(dialId));
        DGTest::Type(dialId, CDemoRoomDialog::ItemName, u"居間");
        DGTest::SetValue(dialId, CDemoRoomDialog::ItemCount, 120);  // kept at the maximum 99
        DGTest::Click(dialId, DG_OK);
    });
    ASSERT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(dialog.GetRoom().name, GS::UniString(u"居間"));
    EXPECT_EQ(dialog.GetRoom().count, 99);
}

TEST_F(DemoPaletteTest, AUserAddsRoomsEditsACellAndClosesThePalette)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    EXPECT_TRUE(palette.IsOn());
    EXPECT_TRUE(ModelessWindows::IsRegistered(id));
    EXPECT_FALSE(DGIsItemEnabled(id, CDemoPalette::ItemDelete));  // no row selected

    DGTest::ExpectModal(CDemoRoomDialog::ResId, [](short dialId) {
        DGTest::Type(dialId, CDemoRoomDialog::ItemName, u"居間");
        DGTest::SetValue(dialId, CDemoRoomDialog::ItemCount, 2);
        DGTest::Click(dialId, DG_OK);
    });
    DGTest::Click(id, CDemoPalette::ItemAdd);
    DGTest::ExpectModal(CDemoRoomDialog::ResId, [](short dialId) { DGTest::Click(dialId, DG_CANCEL); });
    DGTest::Click(id, CDemoPalette::ItemAdd);  // cancelled: nothing added
    ASSERT_EQ(DGListGetItemCount(id, CDemoPalette::ItemList), 1);
    EXPECT_EQ(Row(id, 1), (std::vector<GS::UniString>{u"居間", u"2", u"居室"}));
    EXPECT_EQ(DGListGetSelected(id, CDemoPalette::ItemList, 1), 1);
    EXPECT_TRUE(DGIsItemEnabled(id, CDemoPalette::ItemDelete));

    // The kind pop-up lies over the selected row's third cell; choosing an entry edits the room.
    EXPECT_EQ(DGListGetDialItemOnTabField(id, CDemoPalette::ItemList, 3), CDemoPalette::ItemKind);
    EXPECT_EQ(DGPopUpGetSelected(id, CDemoPalette::ItemKind), 1);
    DGTest::SetValue(id, CDemoPalette::ItemKind, 3);
    EXPECT_EQ(palette.rooms[0].kind, 3);
    EXPECT_EQ(Row(id, 1)[2], GS::UniString(u"収納"));

    // Widening the first column moves the third; the end of the resize lays the pop-up over it again.
    DGTest::ResizeListHeader(id, CDemoPalette::ItemList, 1, 150);
    short left = 0;
    DGGetItemRect(id, CDemoPalette::ItemKind, &left, nullptr, nullptr, nullptr);
    EXPECT_EQ(left, DGListGetTabFieldBegPosition(id, CDemoPalette::ItemList, 3) + 1);

    DGTest::Click(id, DG_CLOSEBOX);
    EXPECT_FALSE(palette.IsOn());
    EXPECT_FALSE(ModelessWindows::IsRegistered(id));
    const auto widths = ModulDataStore::Find(u" 31902-4");
    ASSERT_TRUE(widths.has_value());
    EXPECT_EQ(widths->version, 1000);

    const short again = Open();  // the widths come back, and so do the rooms the object keeps
    EXPECT_EQ(DGListGetTabFieldEndPosition(again, CDemoPalette::ItemList, 1), 150);
    EXPECT_EQ(Row(again, 1), (std::vector<GS::UniString>{u"居間", u"2", u"収納"}));
}

TEST_F(DemoPaletteTest, DeletingNeedsASelectedRow)
{
    palette.rooms = {DemoRoom{u"一", 1, 1}, DemoRoom{u"二", 1, 2}};
    const short id = Open();
    DGTest::Click(id, CDemoPalette::ItemDelete);  // disabled: the user cannot
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
    DGTest::SelectListRows(id, CDemoPalette::ItemList, {1});
    DGTest::Click(id, CDemoPalette::ItemDelete);
    ASSERT_EQ(palette.rooms.size(), 1u);
    EXPECT_EQ(Row(id, 1)[0], GS::UniString(u"二"));
    EXPECT_FALSE(DGIsItemEnabled(id, CDemoPalette::ItemDelete));
}

TEST_F(DemoPaletteTest, TheHostHidesAndShowsThePaletteAndTheUserResizesIt)
{
    const short id = Open();
    ModelessWindows::SendToAll(APIPalMsg_HidePalettes);
    EXPECT_FALSE(DGIsModelessDialogVisible(id));
    DGTest::Click(id, CDemoPalette::ItemAdd);  // hidden: the user cannot reach it
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
    ModelessWindows::SendToAll(APIPalMsg_ShowPalettes);
    EXPECT_TRUE(DGIsModelessDialogVisible(id));

    short top = 0, bottom = 0;
    DGTest::Resize(id, 40, 30);
    DGGetItemRect(id, CDemoPalette::ItemList, nullptr, nullptr, nullptr, &bottom);
    DGGetItemRect(id, CDemoPalette::ItemAdd, nullptr, &top, nullptr, nullptr);
    EXPECT_EQ(bottom, 210);
    EXPECT_EQ(top, 220);

    ModelessWindows::Send(id, APIPalMsg_ClosePalette);
    EXPECT_FALSE(palette.IsOn());
    EXPECT_TRUE(ModulDataStore::Find(u" 31902-4").has_value());
}

}  // namespace
