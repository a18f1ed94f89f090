// The headless DG: list boxes, tree views and drag and drop between them.
#include "DGFixture.h"
#include "DGRecorder.h"

namespace {

// The numbers here are what later tests calculate with: list 1 has an 18-pixel header and rows of
// 20 pixels. Lists 1 and 2 differ in "multi", so both selection modes can be tested side by side.
// The popup exists to be placed on a tab field of list 1.
const char* const palette = R"(
dialog 31101 palette 400 300
  item 1 list 0 0 300 200 rowheight=20 header=18 multi
  item 2 list 0 200 300 100
  item 3 tree 300 0 100 300 multi
  item 4 popup 0 0 10 10
end
)";

class DGListTreeTest : public DGFixture {
protected:
    // The base set-up runs first, and the dialog must be added before DGModelessInit can find it.
    // An ID of 0 means that the dialog could not be opened.
    void SetUp() override
    {
        DGFixture::SetUp();
        ASSERT_TRUE(AddDialogs(palette));
        id = DGModelessInit(1, 31101, 1, &DGRecorder::CallBack, recorder.Data(), 1);
        ASSERT_NE(id, 0);
        DGShowModelessDialog(id, DG_DF_FIRST);
    }

    // Fills an empty list: row i gets the text "i" and the user data 100 + i, so row 2 holds "2"
    // and 102. Rows are appended at the bottom but addressed from 1, so on a list that already has
    // rows the texts would land on the old ones.
    void AddRows(short item, int count)
    {
        for (int i = 1; i <= count; ++i) {
            DGListInsertItem(id, item, DG_LIST_BOTTOM);
            DGListSetTabItemText(id, item, static_cast<short>(i), 1, GS::UniString(std::to_string(i)));
            DGListSetItemUserData(id, item, static_cast<short>(i), 100 + i);
        }
    }

    // Asks for up to ten rows and cuts the buffer to the number returned. Tests should keep their
    // selections within ten rows.
    std::vector<short> Selected(short item)
    {
        std::vector<short> rows(10);
        rows.resize(static_cast<std::size_t>(DGListGetSelItems(id, item, rows.data(), 10)));
        return rows;
    }

    // A member rather than a local, because the dialog holds a pointer to its data and sends
    // messages to it throughout the test.
    DGRecorder recorder;
    short id = 0;
};

TEST_F(DGListTreeTest, RowsInsertDeleteAndKeepTheirData)
{
    AddRows(1, 3);
    // The new row takes place 2 and pushes the rest down: old row 2, with user data 102, is now
    // row 3, and old row 3, with text "3", is row 4.
    DGListInsertItem(id, 1, 2);
    EXPECT_EQ(DGListGetItemCount(id, 1), 4);
    EXPECT_EQ(DGListGetItemUserData(id, 1, 3), 102);
    EXPECT_EQ(DGListGetTabItemText(id, 1, 4, 1), GS::UniString("3"));
    DGListDeleteItem(id, 1, DG_LIST_BOTTOM);
    EXPECT_EQ(DGListGetItemCount(id, 1), 3);
    DGListDeleteItem(id, 1, DG_ALL_ITEMS);
    EXPECT_EQ(DGListGetItemCount(id, 1), 0);
    // The list is empty now, so there is no row 1 to delete and no place 5 to insert at. Each call
    // leaves one fault and changes nothing else the test relies on.
    DGListDeleteItem(id, 1, 1);
    DGListInsertItem(id, 1, 5);
    EXPECT_EQ(DGTest::TakeFaults().size(), 2u);
}

TEST_F(DGListTreeTest, SelectionOfSingleAndMultiLists)
{
    AddRows(1, 5);
    AddRows(2, 3);
    DGListSelectItem(id, 1, 2);
    DGListSelectItem(id, 1, 4);
    EXPECT_EQ(Selected(1), (std::vector<short>{2, 4}));
    // The search starts after the given row: after 3 the next selected row is 4, and after 5 there
    // is none, which is told by 0.
    EXPECT_EQ(DGListGetSelected(id, 1, 3), 4);
    EXPECT_EQ(DGListGetSelected(id, 1, 5), 0);
    DGListSelectItem(id, 2, 1);
    // List 2 lacks "multi", so selecting row 3 replaces row 1, where list 1 kept both of its rows.
    DGListSelectItem(id, 2, 3);
    EXPECT_EQ(Selected(2), std::vector<short>{3});
    DGTest::SelectListRows(id, 2, {1, 2});  // one row only
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
    // The user's choice replaces the old selection of 2 and 4. The rows are given as 5, 1 but are
    // read back in ascending order.
    DGTest::SelectListRows(id, 1, {5, 1});
    EXPECT_EQ(Selected(1), (std::vector<short>{1, 5}));
    EXPECT_EQ(recorder.messages.back().message, DG_MSG_CHANGE);
    EXPECT_EQ(DGListGetSelCount(id, 1), 2);
    // Row 0 is no row: selecting it clears the selection.
    DGListSelectItem(id, 1, 0);
    EXPECT_EQ(DGListGetSelCount(id, 1), 0);
}

TEST_F(DGListTreeTest, ColoursStylesAndOwnerDrawnCells)
{
    AddRows(1, 2);
    DGListSetTabFieldCount(id, 1, 3);
    // The row colour reaches the cells without a colour of their own. Cell 2 gets one on the next
    // line, so it shows {1, 2, 3} while cell 3 still shows the row's grey.
    DGListSetItemColor(id, 1, 1, {50000, 50000, 50000});
    DGListSetTabItemColor(id, 1, 1, 2, {1, 2, 3});
    EXPECT_EQ(DGListGetTabItemColor(id, 1, 1, 3), (DGColor{50000, 50000, 50000}));
    EXPECT_EQ(DGListGetTabItemColor(id, 1, 1, 2), (DGColor{1, 2, 3}));
    DGListSetItemStyle(id, 1, 2, 4);
    EXPECT_EQ(DGListGetItemStyle(id, 1, 2), 4);
    // The flag belongs to a single cell; field 2 of the same row stays unflagged.
    DGListSetTabItemOwnerDrawFlag(id, 1, 2, 3, true);
    EXPECT_TRUE(DGListGetTabItemOwnerDrawFlag(id, 1, 2, 3));
    EXPECT_FALSE(DGListGetTabItemOwnerDrawFlag(id, 1, 2, 2));
    DGListSetTabItemText(id, 1, 1, 4, u"x");  // no tab field 4
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
}

TEST_F(DGListTreeTest, CellBackgroundsAreWhiteUntilSetAndApartFromTheTextColours)
{
    AddRows(1, 2);
    DGListSetTabFieldCount(id, 1, 3);
    const DGColor white{65535, 65535, 65535};
    EXPECT_EQ(DGListGetTabItemBackgroundColor(id, 1, 1, 1), white);
    // Background and text colour are set on the same cell with different values, so a mix-up of
    // the two would show in either reading.
    DGListSetTabItemBackgroundColor(id, 1, 1, 2, {100, 200, 300});
    DGListSetTabItemColor(id, 1, 1, 2, {1, 2, 3});
    EXPECT_EQ(DGListGetTabItemBackgroundColor(id, 1, 1, 2), (DGColor{100, 200, 300}));
    EXPECT_EQ(DGListGetTabItemColor(id, 1, 1, 2), (DGColor{1, 2, 3}));
    EXPECT_EQ(DGListGetTabItemBackgroundColor(id, 1, 1, 3), white);
    EXPECT_EQ(DGListGetTabItemBackgroundColor(id, 1, 2, 2), white);
    // A row inserted above moves the row with its cells.
    DGListInsertItem(id, 1, 1);
    EXPECT_EQ(DGListGetTabItemBackgroundColor(id, 1, 2, 2), (DGColor{100, 200, 300}));
    DGListSetTabItemBackgroundColor(id, 1, 1, 4, white);  // no tab field 4
    DGListGetTabItemBackgroundColor(id, 1, 9, 1);         // no row 9
    EXPECT_EQ(DGTest::TakeFaults().size(), 2u);
}

TEST_F(DGListTreeTest, TabFieldsHeaderItemsAndEditItems)
{
    // The header count is set to 0 before the tab fields on purpose: the later
    // DGListSetTabFieldCount raises it to 3 again.
    DGListSetHeaderItemCount(id, 1, 0);
    DGListSetTabFieldCount(id, 1, 3);
    EXPECT_EQ(DGListGetHeaderItemCount(id, 1), 3);  // header items follow the tab fields
    const DGListTabData tabs[3] = {{0, 40, DG_IS_LEFT, 0, false, false},
                                   {40, 100, DG_IS_RIGHT, 0, false, false},
                                   {100, 130, DG_IS_CENTER, 0, false, false}};
    DGListSetTabData(id, 1, 3, tabs);
    EXPECT_EQ(DGListGetTabFieldBegPosition(id, 1, 2), 40);
    EXPECT_EQ(DGListGetTabFieldEndPosition(id, 1, 3), 130);
    DGListSetHeaderItemText(id, 1, 2, u"面積");
    DGListSetHeaderItemFlags(id, 1, 2, 5, true);
    // Start values that differ from the expected 5 and true, so the test fails if the call leaves
    // the outputs untouched.
    short size = 0;
    bool clickable = false;
    DGListGetHeaderItemFlags(id, 1, 2, &size, &clickable);
    EXPECT_EQ(size, 5);
    EXPECT_TRUE(clickable);
    // Puts popup item 4 on tab field 2. Passing item 0 takes it off again, and 0 is also what the
    // getter gives for a field without an item.
    DGListSetDialItemOnTabField(id, 1, 2, 4);
    EXPECT_EQ(DGListGetDialItemOnTabField(id, 1, 2), 4);
    DGListSetDialItemOnTabField(id, 1, 2, 0);
    EXPECT_EQ(DGListGetDialItemOnTabField(id, 1, 2), 0);
    AddRows(1, 3);
    short l, t, r, b;
    DGListGetItemRect(id, 1, 3, &l, &t, &r, &b);
    // Row 3 starts below the header and two rows: 18 + 2 * 20 = 58, and ends 20 lower at 78. The
    // width is the list's 300, although the last tab field ends at 130.
    EXPECT_EQ((std::vector<short>{l, t, r, b}), (std::vector<short>{0, 58, 300, 78}));
}

TEST_F(DGListTreeTest, HeaderClicksNeedPushableButtons)
{
    DGListSetTabFieldCount(id, 1, 2);
    // The buttons are not pushable at this point, so the simulated click is a fault.
    DGTest::ClickListHeader(id, 1, 1);
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
    bool sizable = true, pushable = true, draggable = true;
    // The setter takes all three flags at once. Reading them first lets the test change only the
    // pushable one and hand the others back as they were.
    DGListGetHeaderFlags(id, 1, &sizable, &pushable, &draggable);
    DGListSetHeaderFlags(id, 1, sizable, true, draggable);
    short clicked = 0;
    recorder.answer = [&](const DGReceived& m) -> short {
        if (m.message == DG_MSG_LISTHEADERCLICK) {
            clicked = reinterpret_cast<const DG::ListBoxHeaderEventArg*>(m.msgData)->itemIndex;
            return 1;
        }
        return 0;
    };
    // The callback's answer travels back through the simulated click, so 1 here shows that the
    // handler ran and its result was passed on.
    EXPECT_EQ(DGTest::ClickListHeader(id, 1, 2), 1);
    EXPECT_EQ(clicked, 2);
    DGListSetHeaderItemArrowType(id, 1, 2, DG_LIST_UPARROW);
    EXPECT_EQ(DGListGetHeaderItemArrowType(id, 1, 2), DG_LIST_UPARROW);
}

TEST_F(DGListTreeTest, HeaderResizeMovesTheFollowingTabFields)
{
    DGListSetTabFieldCount(id, 1, 3);
    const DGListTabData tabs[3] = {{0, 40, 0, 0, false, false}, {40, 100, 0, 0, false, false},
                                   {100, 130, 0, 0, false, false}};
    DGListSetTabData(id, 1, 3, tabs);
    std::vector<std::pair<short, short>> events;
    recorder.answer = [&](const DGReceived& m) -> short {
        if (m.message == DG_MSG_LISTHEADERRESIZE) {
            const auto* event = reinterpret_cast<const DG::ListBoxHeaderEventArg*>(m.msgData);
            EXPECT_EQ(event->itemIndex, 2);
            events.emplace_back(event->subMessage, event->growSize);
        }
        return 0;
    };
    // 75 is the new width of field 2, not its new end. It ran from 40 to 100, so it was 60 wide
    // and grows by 15, the growSize of the CHANGING event; the BEGIN and END events carry 0.
    DGTest::ResizeListHeader(id, 1, 2, 75);
    EXPECT_EQ(events, (std::vector<std::pair<short, short>>{
                          {DG_HEADER_BEGIN, 0}, {DG_HEADER_CHANGING, 15}, {DG_HEADER_END, 0}}));
    // Field 2 now ends at 40 + 75 = 115. Field 3 moves by the same 15, from 100-130 to 115-145,
    // and keeps its width of 30.
    EXPECT_EQ(DGListGetTabFieldEndPosition(id, 1, 2), 115);
    EXPECT_EQ(DGListGetTabFieldBegPosition(id, 1, 3), 115);
    EXPECT_EQ(DGListGetTabFieldEndPosition(id, 1, 3), 145);
}

TEST_F(DGListTreeTest, TreeItemsInsertInPlaceAndDeleteWithTheirChildren)
{
    const Int32 a = DGTreeViewInsertItem(id, 3, DG_TVI_ROOT, DG_TVI_BOTTOM);
    // Inserted at the top, so b comes before a although it was created later.
    const Int32 b = DGTreeViewInsertItem(id, 3, DG_TVI_ROOT, DG_TVI_TOP);
    const Int32 a1 = DGTreeViewInsertItem(id, 3, a, DG_TVI_BOTTOM);
    const Int32 a2 = DGTreeViewInsertItem(id, 3, a, DG_TVI_BOTTOM);
    // An item ID as the position means right after that item. The children of a are then a1, a15,
    // a2, which the sibling checks below walk in both directions.
    const Int32 a15 = DGTreeViewInsertItem(id, 3, a, a1);  // after a1
    EXPECT_EQ(DGTreeViewGetItem(id, 3, DG_TVI_ROOT, DG_TVG_CHILD), b);
    EXPECT_EQ(DGTreeViewGetItem(id, 3, b, DG_TVG_NEXT), a);
    EXPECT_EQ(DGTreeViewGetItem(id, 3, a, DG_TVG_CHILD), a1);
    EXPECT_EQ(DGTreeViewGetItem(id, 3, a1, DG_TVG_NEXT), a15);
    EXPECT_EQ(DGTreeViewGetItem(id, 3, a2, DG_TVG_PREVIOUS), a15);
    EXPECT_EQ(DGTreeViewGetItem(id, 3, a2, DG_TVG_PARENT), a);
    EXPECT_EQ(DGTreeViewGetItem(id, 3, a, DG_TVG_PARENT), DG_TVI_ROOT);
    DGTreeViewSetItemText(id, 3, a1, u"建物");
    // A value above 32 bits, so storage in a plain Int32 would lose it.
    DGTreeViewSetItemUserData(id, 3, a1, 1LL << 50);
    DGTreeViewSetItemIcon(id, 3, a1, DG_TVIT_NORMAL, 32420);
    DGTreeViewExpandItem(id, 3, a);
    EXPECT_EQ(DGTreeViewGetItemText(id, 3, a1), GS::UniString(u"建物"));
    EXPECT_EQ(DGTreeViewGetItemUserData(id, 3, a1), 1LL << 50);
    EXPECT_EQ(DGTreeViewGetItemIcon(id, 3, a1, DG_TVIT_NORMAL), 32420);
    EXPECT_TRUE(DGTreeViewIsItemExpanded(id, 3, a));
    EXPECT_EQ(DGTreeViewGetItemCount(id, 3), 5);
    // Deleting a takes a1, a15 and a2 with it: of the five items only b remains. The ID of a1 is
    // then stale, and reading its text is the one fault.
    DGTreeViewDeleteItem(id, 3, a);
    EXPECT_EQ(DGTreeViewGetItemCount(id, 3), 1);
    DGTreeViewGetItemText(id, 3, a1);
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
}

TEST_F(DGListTreeTest, TreeSelectionComesInTreeOrder)
{
    const Int32 a = DGTreeViewInsertItem(id, 3, DG_TVI_ROOT, DG_TVI_BOTTOM);
    const Int32 b = DGTreeViewInsertItem(id, 3, DG_TVI_ROOT, DG_TVI_BOTTOM);
    const Int32 a1 = DGTreeViewInsertItem(id, 3, a, DG_TVI_BOTTOM);
    // Given as b, a1 but read back as a1, b, because a1 lies under a, which stands before b in the
    // tree.
    DGTest::SelectTreeItems(id, 3, {b, a1});
    EXPECT_EQ(recorder.messages.back().message, DG_MSG_CHANGE);
    EXPECT_EQ(DGTreeViewGetSelectedCount(id, 3), 2);
    // Iteration starts from DG_TVI_ROOT, and each result is passed in to get the next one, until
    // DG_TVI_NONE ends it.
    EXPECT_EQ(DGTreeViewGetSelected(id, 3, DG_TVI_ROOT), a1);
    EXPECT_EQ(DGTreeViewGetSelected(id, 3, a1), b);
    EXPECT_EQ(DGTreeViewGetSelected(id, 3, b), DG_TVI_NONE);
    // Selecting DG_TVI_NONE clears the selection, as row 0 does for a list.
    DGTreeViewSelectItem(id, 3, DG_TVI_NONE);
    EXPECT_EQ(DGTreeViewGetSelectedCount(id, 3), 0);
}

TEST_F(DGListTreeTest, TreeChangesTellSelectionExpansionAndCollapse)
{
    const Int32 a = DGTreeViewInsertItem(id, 3, DG_TVI_ROOT, DG_TVI_BOTTOM);
    // The child is needed for more than the selection: without it, a could not be expanded.
    const Int32 a1 = DGTreeViewInsertItem(id, 3, a, DG_TVI_BOTTOM);
    std::vector<std::pair<short, Int32>> changes;  // (type, item)
    recorder.answer = [&](const DGReceived& m) -> short {
        if (m.message == DG_MSG_CHANGE && m.item == 3) {
            const auto* event = reinterpret_cast<const DG::TreeViewChangeEventArg*>(m.msgData);
            changes.emplace_back(event->changeType, event->treeItem);
        }
        return 0;
    };
    DGTest::SelectTreeItems(id, 3, {a1});
    DGTest::ExpandTreeItem(id, 3, a, true);
    EXPECT_TRUE(DGTreeViewIsItemExpanded(id, 3, a));
    DGTest::ExpandTreeItem(id, 3, a, false);
    EXPECT_FALSE(DGTreeViewIsItemExpanded(id, 3, a));
    // A selection change carries item 0, so a handler has to ask the tree what is selected.
    // Expanding and collapsing do name their item.
    EXPECT_EQ(changes, (std::vector<std::pair<short, Int32>>{
                           {DG_TVCH_SELECTION, 0}, {DG_TVCH_EXPANDED, a}, {DG_TVCH_COLLAPSED, a}}));
    // An item without children has nothing to open.
    DGTest::ExpandTreeItem(id, 3, a1, true);
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
    // The refused expansion sent no message, so the count stays at the three changes from before.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(DGListTreeTest, OwnerDrawnCellsAreDrawnInTheCellsOwnPixels)
{
    AddRows(1, 2);
    const DGListTabData tabs[2] = {{0, 40, DG_IS_LEFT, 0, false, false}, {40, 100, DG_IS_LEFT, 0, false, false}};
    DGListSetTabFieldCount(id, 1, 2);
    DGListSetTabData(id, 1, 2, tabs);
    DGListSetTabItemOwnerDrawFlag(id, 1, 2, 2, true);
    DG::ListBoxItemUpdateEventArg asked;
    recorder.answer = [&](const DGReceived& m) -> short {
        if (m.message != DG_MSG_UPDATE) return 0;
        // The argument is copied so that its sizes can be checked after painting, and so that its
        // context can be tried once the request is over.
        asked = *reinterpret_cast<const DG::ListBoxItemUpdateEventArg*>(m.msgData);
        DGDrawFrameRect(asked.drawContext, 1, 2, asked.width - 3, asked.height - 2, {10, 20, 30, 255});
        DGDrawLine(asked.drawContext, 7, 5, 7, asked.height - 5, {10, 20, 30, 255});
        DGDrawFillRect(asked.drawContext, 15, 5, asked.width - 6, asked.height - 5, {1, 2, 3, 255});
        return 0;
    };
    using Op = DGTest::DrawOp;
    const std::vector<Op> ops = DGTest::PaintListCell(id, 1, 2, 2);
    EXPECT_EQ(asked.listItem, 2);
    EXPECT_EQ(asked.tabFieldIndex, 2);
    // Field 2 runs from 40 to 100, which makes 60, and the row height is 20. The handler draws
    // from the cell's own corner, so the field's offset of 40 must not appear in the recorded
    // operations.
    EXPECT_EQ(asked.width, 60);
    EXPECT_EQ(asked.height, 20);
    // The handler's sums worked out for 60 by 20: the frame ends at 60 - 3 = 57 and 20 - 2 = 18,
    // the line at 20 - 5 = 15, and the fill at 60 - 6 = 54 and 15. Operations are kept in drawing
    // order.
    EXPECT_EQ(ops, (std::vector<Op>{{Op::Kind::Frame, 1, 2, 57, 18, {10, 20, 30, 255}},
                                    {Op::Kind::Line, 7, 5, 7, 15, {10, 20, 30, 255}},
                                    {Op::Kind::Fill, 15, 5, 54, 15, {1, 2, 3, 255}}}));
    // A cell that is not owner-drawn is never asked for, and a context outlives no request.
    EXPECT_TRUE(DGTest::PaintListCell(id, 1, 1, 2).empty());
    // Drawing with the context after its request has ended is the second fault; painting the
    // unflagged cell was the first.
    DGDrawLine(asked.drawContext, 0, 0, 1, 1, {});
    EXPECT_EQ(DGTest::TakeFaults().size(), 2u);
}

TEST_F(DGListTreeTest, RedrawsAreCounted)
{
    EXPECT_EQ(DGTest::RedrawCount(id, 3), 0);
    DGRedrawItem(id, 3);
    DGRedrawItem(id, 3);
    // The count is kept for each item: two redraws of the tree leave list 1 at 0.
    EXPECT_EQ(DGTest::RedrawCount(id, 3), 2);
    EXPECT_EQ(DGTest::RedrawCount(id, 1), 0);
}

TEST_F(DGListTreeTest, DragAndDropSendsEveryPhaseWithOneEventRecord)
{
    AddRows(1, 3);
    const Int32 target = DGTreeViewInsertItem(id, 3, DG_TVI_ROOT, DG_TVI_BOTTOM);
    std::vector<std::pair<short, short>> phases;  // (item, phase)
    recorder.answer = [&](const DGReceived& m) -> short {
        if (m.message != DG_MSG_DRAGDROP) return 0;
        // Not const, because the handler writes into the record. What it sets in one phase must
        // still be there when the drag ends, and result is checked for it.
        auto* event = reinterpret_cast<DG::DragDropEventArg*>(m.msgData);
        phases.emplace_back(m.item, event->subMessage);
        switch (event->subMessage) {
        // The source has to agree with a non-zero answer before the other phases are sent.
        case DG_DRAG_STARTING: return 1;
        case DG_DRAG_START: event->delayedData = false; return 0;
        case DG_DRAG_ENTER: event->effect = 7; return 0;
        case DG_DRAG_OVER: event->feedback = 0x100; return 0;
        case DG_DRAG_DROP:
            EXPECT_EQ(event->insertPos, target);
            EXPECT_EQ(event->relativePos, DG_DRAG_INSERT_ABOVE);
            EXPECT_EQ(event->sourceItem, 1);
            // The drop's own return value is a separate result from the effect: it arrives as
            // dropAnswer 5, while effect stays at the 7 set on entering.
            return 5;
        default: return 0;
        }
    };
    const DGTest::DragResult result = DGTest::DragDrop(id, 1, 3, target, DG_DRAG_INSERT_ABOVE);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.dropAnswer, 5);
    EXPECT_EQ(result.effect, 7);
    EXPECT_EQ(result.feedback, 0x100);
    EXPECT_FALSE(result.delayedData);
    // The source, item 1, hears the beginning and the end; the target, item 3, hears enter, over
    // and drop. DG_DRAG_END comes last, so a source can clean up after the drop has been handled.
    EXPECT_EQ(phases, (std::vector<std::pair<short, short>>{{1, DG_DRAG_STARTING}, {1, DG_DRAG_START},
                                                            {3, DG_DRAG_ENTER}, {3, DG_DRAG_OVER},
                                                            {3, DG_DRAG_DROP}, {1, DG_DRAG_END}}));
}

TEST_F(DGListTreeTest, ADragTheSourceRefusesStopsAtOnce)
{
    // No answer function is set here, so the recorder does not agree to the drag. The question is
    // the last message sent: no start, no target phase and no end follow it.
    const DGTest::DragResult result = DGTest::DragDrop(id, 1, 2, 1, DG_DRAG_INSERT_ON);
    EXPECT_FALSE(result.started);
    ASSERT_EQ(recorder.messages.size(), 2u);  // init and the question
    EXPECT_EQ(recorder.messages.back().message, DG_MSG_DRAGDROP);
}

}  // namespace
