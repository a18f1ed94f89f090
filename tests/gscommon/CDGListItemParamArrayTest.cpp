// List columns: tab fields and headers, edit items over cells, header resizing, and the column widths
// kept in the project's module data.
#include "CDGDlgCore.h"
#include "CDGListItemParamArray.h"
#include "DGFixture.h"
#include "FixtureBytes.h"

#include <memory>

namespace {

// The header height 20 and the row height 18 enter the expected cell rectangles, and font=15
// enters the expected fonts.
const char* const dialogs = R"(
dialog 31701 modal 300 200
  item 1 button 200 170 80 22 "OK"
  item 2 button 110 170 80 22 "Cancel"
  item 5 popup 0 0 50 20
  item 6 edit 0 0 50 20 ""
  item 35 list 10 60 200 100 header=20 rowheight=18 font=15
end
)";

constexpr short ListItem = 35;

// A column whose Func lays its edit item over the selected row's cell and records every call.
class RecordingColumn : public CDGListItemParamCore {
public:
    // The cast hands the UTF-16 text over as unsigned short, which has the same size as char16_t
    // on the host's platforms. The tests pass string literals, which live as long as the program,
    // so the pointer stays valid even if only the pointer is kept.
    RecordingColumn(short dialId, short width, const char16_t* header, short justification, short editItem,
                    std::vector<std::string>* log)
        : CDGListItemParamCore(dialId, ListItem, width, reinterpret_cast<const unsigned short*>(header), justification,
                               editItem, 0),
          m_log(log)
    {
    }

    // The call is logged before anything else, as "row,column" with ",u" added for an update, so
    // calls that go on to the base version are recorded too.
    void Func(short row, short column, bool update) override
    {
        m_log->push_back(std::to_string(row) + "," + std::to_string(column) + (update ? ",u" : ""));
        // Row 0 stands for no selection. That case, updates and columns without an edit item go to
        // the base version; the lines below need a real row and a real item to place.
        if (update || m_editItem <= 0 || row < 1) {
            CDGListItemParamCore::Func(row, column, update);
            return;
        }
        SetItemSize(row, column);
        DGListSetDialItemOnTabField(m_dialId, m_listItem, column, m_editItem);
    }

private:
    // Borrowed from the fixture, which declares its log before the columns and so destroys it
    // after them.
    std::vector<std::string>* m_log;
};

// A dialog that hands its list's header resizing to the column set.
class ListDialog : public CDGDlgCore {
public:
    ListDialog() : CDGDlgCore(31701) {}
    // Not owned, and null until a test connects a column set; till then header messages are
    // answered with 0.
    CDGListItemParamArray* columns = nullptr;
    void DoMsgChange(short, short, long long) override {}
    short DoMsgClose(short, short item) override { return item; }
    short DoMsgListHeaderResize(short, short item, DG::ListBoxHeaderEventArg* event) override
    {
        return item == ListItem && columns != nullptr ? columns->DoMsgListHeaderResize(event) : 0;
    }
};

class CDGListItemParamArrayTest : public DGFixture {
protected:
    // The dialog is opened without a modal loop, so the test bodies can work on the list directly.
    // The three empty rows give the selection tests something to select.
    void SetUp() override
    {
        DGFixture::SetUp();
        ASSERT_TRUE(AddDialogs(dialogs));
        d = dialog.DoModeless();
        ASSERT_NE(d, 0);
        DGShowModelessDialog(d, DG_DF_FIRST);
        for (int row = 0; row < 3; ++row) DGListInsertItem(d, ListItem, DG_LIST_BOTTOM);
    }

    // Three columns 40, 60, 30 wide; the second edits its cells with pop-up 5.
    std::unique_ptr<CDGListItemParamArray> MakeColumns(short secondEditItem = 5)
    {
        auto array = std::make_unique<CDGListItemParamArray>(d, ListItem);
        owned.clear();
        owned.push_back(std::make_unique<RecordingColumn>(d, 40, u"記号", DG_IS_LEFT, 0, &log));
        owned.push_back(std::make_unique<RecordingColumn>(d, 60, u"面積", DG_IS_RIGHT, secondEditItem, &log));
        owned.push_back(std::make_unique<RecordingColumn>(d, 30, u"終", DG_IS_CENTER, 0, &log));
        for (const auto& column : owned) array->Add(column.get());
        return array;
    }

    // Tab fields count from 1, while the vector returned here counts from 0.
    std::vector<std::pair<short, short>> Tabs() const
    {
        std::vector<std::pair<short, short>> tabs;
        for (short k = 1; k <= DGListGetTabFieldCount(d, ListItem); ++k) {
            tabs.emplace_back(DGListGetTabFieldBegPosition(d, ListItem, k), DGListGetTabFieldEndPosition(d, ListItem, k));
        }
        return tabs;
    }

    ListDialog dialog;
    short d = 0;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<RecordingColumn>> owned;
};

TEST_F(CDGListItemParamArrayTest, InitializeListLaysTheTabFieldsSideBySide)
{
    const auto columns = MakeColumns();
    DGListSetHeaderItemCount(d, ListItem, 7);  // whatever the list had is replaced
    columns->InitializeList(false);
    // Each field starts where the one before it ends: 0 + 40 = 40, 40 + 60 = 100, 100 + 30 = 130.
    EXPECT_EQ(Tabs(), (std::vector<std::pair<short, short>>{{0, 40}, {40, 100}, {100, 130}}));
    DGListTabData tabs[3];
    DGListGetTabData(d, ListItem, 3, tabs);
    EXPECT_EQ(tabs[1].justFlag, DG_IS_RIGHT);
    EXPECT_EQ(tabs[2].justFlag, DG_IS_CENTER);
    ASSERT_EQ(DGListGetHeaderItemCount(d, ListItem), 3);
    EXPECT_EQ(DGListGetHeaderItemText(d, ListItem, 1), GS::UniString(u"記号"));
    EXPECT_EQ(DGListGetHeaderItemText(d, ListItem, 2), GS::UniString(u"面積"));
    EXPECT_EQ(DGListGetHeaderItemText(d, ListItem, 3), GS::UniString());  // the last header stays empty
    bool clickable = false;
    DGListGetHeaderItemFlags(d, ListItem, 2, nullptr, &clickable);
    EXPECT_TRUE(clickable);
    DGListGetHeaderItemFlags(d, ListItem, 3, nullptr, &clickable);
    EXPECT_FALSE(clickable);
    // The edit item is already tied to tab field 2 but hidden, because no row has been chosen for
    // it yet.
    EXPECT_FALSE(DGIsItemVisible(d, 5));  // the edit item waits off the cells
    EXPECT_EQ(DGListGetDialItemOnTabField(d, ListItem, 2), 5);
    EXPECT_EQ(DGListGetHeaderItemFont(d, ListItem, 1), 12);  // the list's font 15 masked with 12
    EXPECT_EQ(DGListGetHeaderItemFont(d, ListItem, 3), 12);
}

TEST_F(CDGListItemParamArrayTest, WithAllHeadersTheLastColumnHasItsTitleToo)
{
    const auto columns = MakeColumns();
    columns->InitializeList(true);
    EXPECT_EQ(DGListGetHeaderItemText(d, ListItem, 3), GS::UniString(u"終"));
    bool clickable = false;
    DGListGetHeaderItemFlags(d, ListItem, 3, nullptr, &clickable);
    EXPECT_TRUE(clickable);
}

TEST_F(CDGListItemParamArrayTest, ASingleColumnGetsAnEmptyHeader)
{
    CDGListItemParamArray columns(d, ListItem);
    RecordingColumn only(d, 50, u"一", DG_IS_LEFT, 0, &log);
    columns.Add(&only);
    // The only column is also the last one, and with false the last header stays empty, so the
    // given title does not appear.
    columns.InitializeList(false);
    EXPECT_EQ(DGListGetHeaderItemText(d, ListItem, 1), GS::UniString());
    EXPECT_EQ(Tabs(), (std::vector<std::pair<short, short>>{{0, 50}}));
}

TEST_F(CDGListItemParamArrayTest, SetListPutsTheEditItemsOnTheFirstSelectedRow)
{
    const auto columns = MakeColumns();
    columns->InitializeList(false);
    // Row 0 is passed to each column in turn. For the second column this leads to the base
    // version, after which tab field 2 no longer holds an edit item.
    columns->SetList(false);  // nothing selected: row 0
    EXPECT_EQ(log, (std::vector<std::string>{"0,1", "0,2", "0,3"}));
    EXPECT_EQ(DGListGetDialItemOnTabField(d, ListItem, 2), 0);
    log.clear();
    DGTest::SelectListRows(d, ListItem, {2});
    columns->SetList(false);
    EXPECT_EQ(log, (std::vector<std::string>{"2,1", "2,2", "2,3"}));
    EXPECT_EQ(DGListGetDialItemOnTabField(d, ListItem, 2), 5);
    short l, t, r, b;
    // The row starts at 20 + (2 - 1) * 18 = 38, and one pixel inward gives 39 and, at the lower
    // end, 55. The list's own position 10, 60 does not enter: the left edge is 40 + 1 = 41.
    DGGetItemRect(d, 5, &l, &t, &r, &b);
    // Cell 2 of row 2: tab 40..100, row 38..56 below the 20-pixel header; one pixel inside.
    EXPECT_EQ((std::vector<short>{l, t, r, b}), (std::vector<short>{41, 39, 99, 55}));
    EXPECT_EQ(DGGetItemFont(d, 5), 12);

    // Style 1 on the row joins the masked list font as 12 + 1 = 13. The item is disabled first so
    // that the enabling done by SetList can be seen.
    DGListSetItemStyle(d, ListItem, 2, 1);
    DGDisableItem(d, 5);
    log.clear();
    columns->SetList(true);
    EXPECT_TRUE(DGIsItemEnabled(d, 5));
    EXPECT_EQ(DGGetItemFont(d, 5), 13);  // the row's style joins the font
}

TEST_F(CDGListItemParamArrayTest, UpdateEditItemAndHideItem)
{
    const auto columns = MakeColumns();
    columns->InitializeList(false);
    // Only the column that has an edit item is called, so the log has one entry for column 2 and
    // none for columns 1 and 3.
    columns->UpdateEditItem(d, 3);
    EXPECT_EQ(log, std::vector<std::string>{"3,2,u"});
    columns->HideItem();
    EXPECT_EQ(DGListGetDialItemOnTabField(d, ListItem, 2), 0);
}

TEST_F(CDGListItemParamArrayTest, SetItemCountAddsAndRemovesRowsAtTheBottom)
{
    const auto columns = MakeColumns();
    // The mark 11 on row 1 shows which rows survive. It is still there after going from 3 to 5
    // rows and down to 1, so rows are added and taken away below it.
    DGListSetItemUserData(d, ListItem, 1, 11);
    columns->SetItemCount(5);
    EXPECT_EQ(DGListGetItemCount(d, ListItem), 5);
    EXPECT_EQ(DGListGetItemUserData(d, ListItem, 5), 0);
    columns->SetItemCount(1);
    EXPECT_EQ(DGListGetItemCount(d, ListItem), 1);
    EXPECT_EQ(DGListGetItemUserData(d, ListItem, 1), 11);
    columns->SetItemCount(0);
    EXPECT_EQ(DGListGetItemCount(d, ListItem), 0);
}

TEST_F(CDGListItemParamArrayTest, HeaderResizingGrowsTheEditItemAndRefreshesAtTheEnd)
{
    const auto columns = MakeColumns();
    // The header messages arrive at the dialog, so without this link the resizing would not reach
    // the columns.
    dialog.columns = columns.get();
    columns->InitializeList(false);
    DGTest::SelectListRows(d, ListItem, {1});
    columns->SetList(false);
    short left, right;
    DGGetItemRect(d, 5, &left, nullptr, &right, nullptr);
    log.clear();
    DGTest::ResizeListHeader(d, ListItem, 2, 75);
    short newRight;
    DGGetItemRect(d, 5, nullptr, nullptr, &newRight, nullptr);
    // The column grows from 60 to 75, and the right edge of its edit item moves by the same 15
    // pixels.
    EXPECT_EQ(newRight, right + 15);
    EXPECT_EQ(log, (std::vector<std::string>{"1,1", "1,2", "1,3"}));  // the end refreshes the cells
    // A batch of item moves begun during the resizing must be closed by its end.
    EXPECT_FALSE(DGTest::InMoveGrowBatch(d));

    // Header 9 lies beyond the three columns. The event must be answered with 0 and must leave the
    // edit item where it is.
    DG::ListBoxHeaderEventArg beyond;
    beyond.subMessage = DG_HEADER_CHANGING;
    beyond.itemIndex = 9;
    beyond.growSize = 5;
    EXPECT_EQ(columns->DoMsgListHeaderResize(&beyond), 0);
    DGGetItemRect(d, 5, nullptr, nullptr, &right, nullptr);
    EXPECT_EQ(right, newRight);
}

TEST_F(CDGListItemParamArrayTest, TheRecordNameHasTheIdInSixCharacters)
{
    // The dialog id is filled up with spaces on the left: 32409 gets one, 7 gets five. The list
    // item number after the dash is not padded. Stored widths are found again by this exact text.
    EXPECT_EQ(CDGListItemParamArray::RecordName(32409, 35), " 32409-35");
    EXPECT_EQ(CDGListItemParamArray::RecordName(7, 3), "     7-3");
}

TEST_F(CDGListItemParamArrayTest, WidthsTheUserSetAreStoredAndComeBack)
{
    const auto columns = MakeColumns();
    columns->InitializeList(false);
    DGTest::ResizeListHeader(d, ListItem, 2, 75);
    columns->SaveHeaderPosition(32409);
    const auto record = ModulDataStore::Find(u" 32409-35");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->version, 1000);
    EXPECT_EQ(record->platformSign, 0x5757);
    // The record is a 32-bit count followed by one 16-bit width per column, here 4 + 3 * 2 = 10
    // bytes.
    const auto expected = FixtureBytes().I32(3).I16(40).I16(75).I16(30).Bytes();
    EXPECT_EQ(std::vector<unsigned char>(record->bytes.begin(), record->bytes.end()), expected);
    EXPECT_EQ(owned[1]->m_width, 75);

    const auto reopened = MakeColumns();
    EXPECT_EQ(owned[1]->m_width, 60);
    // Loading has to come before InitializeList, which lays the tab fields from m_width: 40 + 75 =
    // 115 and 115 + 30 = 145. In the other order the list would open with 60 for the second
    // column.
    reopened->LoadHeaderPosition(32409);
    EXPECT_EQ(owned[1]->m_width, 75);
    reopened->InitializeList(false);
    EXPECT_EQ(Tabs(), (std::vector<std::pair<short, short>>{{0, 40}, {40, 115}, {115, 145}}));
}

struct WidthRecord {
    const char* what;
    std::vector<unsigned char> bytes;
    Int32 version;
};

// Takes over the dialog, rows and columns of the plain fixture and adds only the record as a
// parameter.
class CDGListItemParamArrayRecordTest : public CDGListItemParamArrayTest,
                                        public ::testing::WithParamInterface<WidthRecord> {};

TEST_P(CDGListItemParamArrayRecordTest, AnUnfitRecordLeavesTheWidthsOfTheOwner)
{
    // The record is stored under the name that belongs to dialog 32409 and item 35, so the loading
    // does find it and has to turn it down by its content.
    ModulDataStore::Put(u" 32409-35", GetParam().version, std::vector<char>(GetParam().bytes.begin(), GetParam().bytes.end()));
    const auto columns = MakeColumns();
    columns->LoadHeaderPosition(32409);
    // All three widths are checked, because a record must be taken as a whole or not at all. In
    // the negative case the first width, 1, is valid and must still not be applied.
    EXPECT_EQ(owned[0]->m_width, 40) << GetParam().what;
    EXPECT_EQ(owned[1]->m_width, 60) << GetParam().what;
    EXPECT_EQ(owned[2]->m_width, 30) << GetParam().what;
}

// The cases miss the accepted form of version 1000 with a count of 3 and three widths: a count
// that differs from the columns, the versions on either side of 1000, 8 bytes in place of 10, a
// count of 2 bytes in place of 4, and a width below zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CDGListItemParamArrayRecordTest,
    ::testing::Values(
        WidthRecord{"four widths for three columns", FixtureBytes().I32(4).I16(1).I16(2).I16(3).I16(4).Bytes(), 1000},
        WidthRecord{"another version", FixtureBytes().I32(3).I16(1).I16(2).I16(3).Bytes(), 999},
        WidthRecord{"a newer version", FixtureBytes().I32(3).I16(1).I16(2).I16(3).Bytes(), 1001},
        WidthRecord{"a record that ends early", FixtureBytes().I32(3).I16(1).I16(2).Bytes(), 1000},
        WidthRecord{"a cut count", FixtureBytes().I16(3).Bytes(), 1000},
        WidthRecord{"a negative width", FixtureBytes().I32(3).I16(1).I16(-2).I16(3).Bytes(), 1000}));

TEST_F(CDGListItemParamArrayTest, NoRecordLeavesTheWidths)
{
    const auto columns = MakeColumns();
    columns->LoadHeaderPosition(32409);
    EXPECT_EQ(owned[1]->m_width, 60);
    // Loading only looks for a record; it must not create one when there is none.
    EXPECT_TRUE(ModulDataStore::Names().empty());
}

}  // namespace
