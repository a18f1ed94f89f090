// The headless DG: modal runs, modeless dialogs, items, user actions, faults,
// tab pages and sizes.
#include "DGFixture.h"
#include "DGRecorder.h"

namespace {

// The tests rely on these numbers: item positions, limits and start values are the starting point
// of the expected results below. Items 10 and 11 of the first dialog exist to be refused, one
// disabled and one hidden, and radios 4 and 5 share group 1 so that setting one clears the other.
// Pages 31003 and 31004 are opened through the tab item of 31002, not by the tests themselves.
const char* const dialogs = R"(
dialog 31001 modal 200 100 grow=3 min=150,80
  item 1 button 10 70 60 20 "OK"
  item 2 button 80 70 60 20 "Cancel"
  item 3 check 10 10 80 18 "check"
  item 4 radio 10 30 80 18 "one" group=1 value=1
  item 5 radio 10 50 80 18 "two" group=1
  item 6 intedit 100 10 50 20 value=3 min=1 max=9
  item 7 realedit 100 30 50 20 value=1.5 min=0 max=2
  item 8 edit 100 50 90 20 "start"
  item 9 popup 150 10 40 20
  item 10 button 150 70 40 20 "off" disabled
  item 11 button 150 90 40 20 "gone" hidden
  item 12 user 0 0 10 10
  item 13 splitter 95 0 4 100
end
dialog 31002 palette 120 60
  item 1 button 0 0 50 20 "go"
  item 2 tab 0 20 120 40 pages=31003,31004
end
dialog 31005 palette 120 60
  item 1 pushcheck 0 0 50 20 "draw"
end
dialog 31003 page 120 40
  item 1 check 0 0 50 18 "a"
end
dialog 31004 page 120 40
  item 1 check 0 0 50 18 "b"
end
)";

class DGDialogsTest : public DGFixture {
protected:
    // The base set-up runs first, then the dialogs are added for each test anew; a text that is
    // not accepted stops the test here.
    void SetUp() override
    {
        DGFixture::SetUp();
        ASSERT_TRUE(AddDialogs(dialogs));
    }

    // Returns only when the run is over, so a test must register its script with ExpectModal
    // before calling this. The recorder travels as the user data of the dialog and collects the
    // messages.
    short Modal(DGRecorder& recorder, short resId = 31001)
    {
        return DGModalDialog(1, resId, 1, &DGRecorder::CallBack, recorder.Data());
    }

    // Gives the id of the open dialog, or 0 when it did not stay open. The dialog starts hidden,
    // so tests that play user actions show it first.
    short Modeless(DGRecorder& recorder, short resId = 31002)
    {
        return DGModelessInit(1, resId, 1, &DGRecorder::CallBack, recorder.Data(), 1);
    }
};

// OK closes only when the dialog answers the click non-zero.
short AnswerOkWhenChecked(const DGReceived& m)
{
    if (m.message != DG_MSG_CLICK) return 0;
    // A refused OK gives 0, which leaves the dialog open; only a ticked item 3 lets the click
    // through.
    if (m.item == DG_OK) return DGGetItemValLong(m.dialId, 3) != 0 ? DG_OK : 0;
    return m.item == DG_CANCEL ? DG_CANCEL : 0;
}

TEST_F(DGDialogsTest, ModalRunSendsInitPlaysTheScriptAndEndsWithTheClickAnswer)
{
    DGRecorder recorder;
    recorder.answer = AnswerOkWhenChecked;
    std::vector<short> seenBeforeScript;
    // The script is only stored here and runs inside the modal call below, after the init message.
    // It can therefore capture the recorder by reference and read what has arrived so far.
    DGTest::ExpectModal(31001, [&](short dialId) {
        EXPECT_EQ(dialId, 31001);
        seenBeforeScript = recorder.Numbers();
        EXPECT_EQ(DGTest::Click(dialId, DG_OK), 0);  // not accepted: stays open
        EXPECT_TRUE(DGIsDialogOpen(dialId));
        DGTest::Click(dialId, 3);                    // check the box
        EXPECT_EQ(DGTest::Click(dialId, DG_OK), DG_OK);
        EXPECT_FALSE(DGIsDialogOpen(dialId));
    });
    EXPECT_EQ(Modal(recorder), DG_OK);
    EXPECT_EQ(seenBeforeScript, std::vector<short>{DG_MSG_INIT});
    // The first click is the refused OK, the change comes from ticking the box and the second
    // click is the accepted OK. A check item thus reports a change where a plain button reports a
    // click.
    EXPECT_EQ(recorder.Numbers(), (std::vector<short>{DG_MSG_INIT, DG_MSG_CLICK, DG_MSG_CHANGE, DG_MSG_CLICK,
                                                      DG_MSG_CLOSE}));
    EXPECT_EQ(recorder.messages.back().item, DG_OK);  // the close message carries the code
    ASSERT_EQ(DGTest::ModalRuns().size(), 1u);
    EXPECT_EQ(DGTest::ModalRuns()[0].result, DG_OK);
}

TEST_F(DGDialogsTest, AModalDialogNoTestExpectedIsAFaultAndCancelled)
{
    DGRecorder recorder;
    // With no script there is nobody to press a button, so the run ends by itself with the cancel
    // code instead of waiting. The dialog still gets its init and close messages.
    EXPECT_EQ(Modal(recorder), DG_CANCEL);
    EXPECT_EQ(recorder.Numbers(), (std::vector<short>{DG_MSG_INIT, DG_MSG_CLOSE}));
    const auto faults = DGTest::TakeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("no test script"), std::string::npos);
}

TEST_F(DGDialogsTest, AScriptThatLeavesTheDialogOpenIsAFault)
{
    DGRecorder recorder;
    // The empty script returns without closing anything; the run is then cancelled, as without a
    // script, and one fault is noted.
    DGTest::ExpectModal(31001, [](short) {});
    EXPECT_EQ(Modal(recorder), DG_CANCEL);
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
}

TEST_F(DGDialogsTest, ModelessDialogGetsInitWithItsIdBeforeTheIdIsReturned)
{
    DGRecorder recorder;
    const short id = Modeless(recorder);
    ASSERT_NE(id, 0);
    // The init message has already arrived when the call returns, and it carries the same id. A
    // handler can use the dialog during init, before its owner has stored the id.
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].message, DG_MSG_INIT);
    EXPECT_EQ(recorder.messages[0].dialId, id);
    EXPECT_TRUE(DGIsDialogOpen(id));
    // Open and visible are separate states: the dialog exists from its init on but shows only
    // after the explicit call below.
    EXPECT_FALSE(DGIsModelessDialogVisible(id));
    EXPECT_EQ(DGTest::FindModeless(31002), id);
    EXPECT_EQ(DGGetDialogUserData(id), recorder.Data());
    DGShowModelessDialog(id, DG_DF_FIRST);
    EXPECT_TRUE(DGIsModelessDialogVisible(id));
    DGModelessClose(id);
    EXPECT_FALSE(DGIsDialogOpen(id));
    EXPECT_EQ(recorder.messages.back().message, DG_MSG_CLOSE);
    // The search by resource number finds open dialogs only, so after closing it gives 0.
    EXPECT_EQ(DGTest::FindModeless(31002), 0);
}

TEST_F(DGDialogsTest, ANonZeroClickAnswerClosesAModelessDialog)
{
    DGRecorder recorder;
    // Answers each click with its own item number, so any click closes the dialog and the close
    // message carries that number.
    recorder.answer = [](const DGReceived& m) -> short { return m.message == DG_MSG_CLICK ? m.item : 0; };
    const short id = Modeless(recorder);
    DGShowModelessDialog(id, DG_DF_FIRST);
    // The close box is not among the items of the dialog text, yet it is clicked and answered like
    // one.
    EXPECT_EQ(DGTest::Click(id, DG_CLOSEBOX), DG_CLOSEBOX);
    EXPECT_FALSE(DGIsDialogOpen(id));
    EXPECT_EQ(recorder.messages.back().message, DG_MSG_CLOSE);
    EXPECT_EQ(recorder.messages.back().item, DG_CLOSEBOX);
}

TEST_F(DGDialogsTest, AnInitHandlerThatClosesTheDialogGivesNoId)
{
    DGRecorder recorder;
    recorder.answer = [](const DGReceived& m) -> short {
        // Closing from inside the init message ends the dialog before the opening call has
        // returned, so the caller gets 0 rather than the id of a closed dialog.
        if (m.message == DG_MSG_INIT) DGModelessClose(m.dialId);
        return 0;
    };
    EXPECT_EQ(Modeless(recorder), 0);
}

TEST_F(DGDialogsTest, WrongDialogAndItemNumbersAreFaults)
{
    DGRecorder recorder;
    const short id = Modeless(recorder);
    // Four wrong calls in a row: a missing item, a dialog that is not open, a list call on a
    // button and a read of a missing item. None of them stops the test; each adds one fault in
    // call order, and the read gives an empty text.
    DGSetItemText(id, 99, u"x");
    DGEnableItem(4242, 1);
    DGListInsertItem(id, 1, DG_LIST_BOTTOM);  // a button is no list
    EXPECT_EQ(DGGetItemText(id, 99), GS::UniString());
    const auto faults = DGTest::TakeFaults();
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_NE(faults[0].find("item 99 does not exist"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("no open dialog 4242"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("kind"), std::string::npos) << faults[2];
}

TEST_F(DGDialogsTest, UserActionsNeedAShownEnabledItem)
{
    DGRecorder recorder;
    DGTest::ExpectModal(31001, [&](short dialId) {
        // The count is taken after init, so an equal count later proves that no refused action
        // reached the callback.
        const std::size_t before = recorder.messages.size();
        DGTest::Click(dialId, 10);   // disabled
        DGTest::Click(dialId, 11);   // hidden
        DGTest::Click(dialId, 77);   // missing
        DGTest::Type(dialId, 6, u"5");  // an integer edit takes no typed text
        EXPECT_EQ(recorder.messages.size(), before);
        EXPECT_EQ(DGTest::TakeFaults().size(), 4u);
        DGEnableItem(dialId, 10);
        DGTest::Click(dialId, 10);
        EXPECT_EQ(recorder.messages.back().item, 10);
        // This switches off Cancel too. Without enabling all items again, the last click would be
        // refused and the script would leave the dialog open.
        DGDisableItem(dialId, DG_ALL_ITEMS);
        EXPECT_FALSE(DGIsItemEnabled(dialId, DG_CANCEL));
        DGEnableItem(dialId, DG_ALL_ITEMS);
        DGTest::Click(dialId, DG_CANCEL);
    });
    // Setting the answer after ExpectModal is early enough, since the script does not run before
    // the modal call. Item 10 is answered with 0, so its click above leaves the dialog open.
    recorder.answer = [](const DGReceived& m) -> short {
        return m.message == DG_MSG_CLICK && m.item == DG_CANCEL ? DG_CANCEL : 0;
    };
    EXPECT_EQ(Modal(recorder), DG_CANCEL);
}

TEST_F(DGDialogsTest, AHiddenPaletteCannotBeClicked)
{
    DGRecorder recorder;
    const short id = Modeless(recorder);
    // The button itself is enabled; the click is refused because its dialog has not been shown
    // yet. The same click works after the show call.
    DGTest::Click(id, 1);
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
    DGShowModelessDialog(id, DG_DF_FIRST);
    DGTest::Click(id, 1);
    EXPECT_EQ(recorder.messages.back().message, DG_MSG_CLICK);
}

TEST_F(DGDialogsTest, ValuesFollowTheKindsOfTheItems)
{
    DGRecorder recorder;
    DGTest::ExpectModal(31001, [&](short d) {
        EXPECT_EQ(DGGetItemValLong(d, 4), 1);
        DGTest::SetValue(d, 5, 1);  // the other radio of the group goes off
        EXPECT_EQ(DGGetItemValLong(d, 4), 0);
        EXPECT_EQ(DGGetItemValLong(d, 5), 1);
        // A user's value is clamped to the limits of the item: 50 becomes the maximum 9 here, and
        // -3.0 becomes the minimum 0 for item 7 below.
        DGTest::SetValue(d, 6, 50);  // kept inside min and max
        EXPECT_EQ(DGGetItemValLong(d, 6), 9);
        EXPECT_EQ(DGGetItemText(d, 6), GS::UniString("9"));
        DGTest::SetReal(d, 7, -3.0);
        EXPECT_EQ(DGGetItemValDouble(d, 7), 0.0);
        DGTest::Type(d, 8, u"名前");
        EXPECT_EQ(DGGetItemText(d, 8), GS::UniString(u"名前"));
        DGSetItemValLong(d, 6, 42);  // the program may set any value
        EXPECT_EQ(DGGetItemValLong(d, 6), 42);
        const auto changes = std::count_if(recorder.messages.begin(), recorder.messages.end(),
                                           [](const DGReceived& m) { return m.message == DG_MSG_CHANGE; });
        // The four changes are the user actions on items 5, 6, 7 and 8. The radio that went off
        // and the value set by the program send none, so a handler does not hear its own updates.
        EXPECT_EQ(changes, 4);
        DGTest::Track(d, 12, 7);
        EXPECT_EQ(recorder.messages.back().message, DG_MSG_TRACK);
        EXPECT_EQ(DGGetItemValLong(d, 12), 7);
        DGTest::Click(d, DG_CANCEL);
    });
    recorder.answer = [](const DGReceived& m) -> short { return m.message == DG_MSG_CLICK ? m.item : 0; };
    Modal(recorder);
}

TEST_F(DGDialogsTest, APushCheckStaysPressedAndReportsItsClicks)
{
    DGRecorder recorder;
    const short d = Modeless(recorder, 31005);
    DGShowModelessDialog(d, 0);
    EXPECT_EQ(DGGetItemValLong(d, 1), 0);
    DGTest::Click(d, 1);
    EXPECT_EQ(DGGetItemValLong(d, 1), 1);
    // Unlike the check box of the modal dialog, a push check reports a click, not a change, and
    // its value has already switched when the test reads it.
    EXPECT_EQ(recorder.messages.back().message, DG_MSG_CLICK);
    EXPECT_EQ(recorder.messages.back().item, 1);
    // The program releases it; a click presses it again, and a click on a pressed one releases it.
    DGSetItemValLong(d, 1, 0);
    DGTest::Click(d, 1);
    DGTest::Click(d, 1);
    EXPECT_EQ(DGGetItemValLong(d, 1), 0);
    DGModelessClose(d);
}

TEST_F(DGDialogsTest, PopUpEntriesCarryUserData)
{
    DGRecorder recorder;
    const short id = Modeless(recorder);
    const short item = DGAppendDialogItem(id, DG_ITM_POPUP, 0, 0, 0, 0, 50, 20);
    // The dialog text gives items 1 and 2, so the appended item gets the next number, 3.
    ASSERT_EQ(item, 3);
    EXPECT_EQ(DGPopUpGetSelected(id, item), 0);
    // Each new entry goes to the end, so the bottom position in the two calls after the insertion
    // means the entry just added. The last value needs more than 32 bits and shows that user data
    // is not cut short.
    for (long long data : {10LL, 20LL, 1LL << 40}) {
        DGPopUpInsertItem(id, item, DG_POPUP_BOTTOM);
        DGPopUpSetItemText(id, item, DG_POPUP_BOTTOM, GS::UniString(std::to_string(data)));
        DGPopUpSetItemUserData(id, item, DG_POPUP_BOTTOM, data);
    }
    EXPECT_EQ(DGPopUpGetItemCount(id, item), 3);
    EXPECT_EQ(DGPopUpGetItemUserData(id, item, 3), 1LL << 40);
    DGPopUpSelectItem(id, item, 2);
    EXPECT_EQ(DGGetItemText(id, item), GS::UniString("20"));
    // Entries count from 1. Inserting before the selected entry 2 moves it to 3, and deleting that
    // entry leaves nothing selected, which reads as 0.
    DGPopUpInsertItem(id, item, 1);  // the selection stays on its entry
    EXPECT_EQ(DGPopUpGetSelected(id, item), 3);
    DGPopUpDeleteItem(id, item, 3);
    EXPECT_EQ(DGPopUpGetSelected(id, item), 0);
    // One insertion and one deletion leave three entries, so position 9 is out of range and gives
    // a fault.
    DGPopUpSelectItem(id, item, 9);
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
}

TEST_F(DGDialogsTest, TabPageItemsReportWithThePageIdToTheOwner)
{
    DGRecorder recorder;
    const short id = Modeless(recorder);
    DGShowModelessDialog(id, DG_DF_FIRST);
    const short page1 = DGTabControlGetTabPageId(id, 2, 1);
    const short page2 = DGTabControlGetTabPageId(id, 2, 2);
    ASSERT_NE(page1, 0);
    ASSERT_NE(page2, 0);
    EXPECT_NE(page1, page2);
    // Each page is a dialog with its own id and its own item numbers. Its messages go to the
    // callback of the owner, which must look at the dialog id, as both pages have an item 1.
    DGTest::Click(page1, 1);
    EXPECT_EQ(recorder.messages.back().dialId, page1);
    EXPECT_EQ(recorder.messages.back().message, DG_MSG_CHANGE);
    EXPECT_EQ(DGGetItemValLong(page1, 1), 1);
    DGTest::Click(page2, 1);  // its tab is not shown
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
    // Setting the value of the tab item selects page 2, after which the click refused above is
    // accepted.
    DGTest::SetValue(id, 2, 2);
    DGTest::Click(page2, 1);
    EXPECT_EQ(recorder.messages.back().dialId, page2);
    DGModelessClose(id);
    EXPECT_FALSE(DGIsDialogOpen(page1));
}

TEST_F(DGDialogsTest, SizesFollowGrowTypeAndMinimum)
{
    DGRecorder recorder;
    DGTest::ExpectModal(31001, [&](short d) {
        short w = 0, h = 0;
        // The width grows from 200 to 230. The height would fall from 100 to 50 but stops at 80,
        // so the change that is made is -20.
        DGTest::Resize(d, 30, -50);  // the height stops at the minimum 80
        DGGetDialogClientSize(1, d, DG_CLIENT_CURRENT, &w, &h);
        EXPECT_EQ(w, 230);
        EXPECT_EQ(h, 80);
        EXPECT_EQ(recorder.messages.back().message, DG_MSG_RESIZE);
        // The resource size stays 200 x 100 whatever the current size is, so it can serve as the
        // base for laying out items.
        DGGetDialogClientSize(1, d, DG_CLIENT_RESOURCE, &w, &h);
        EXPECT_EQ(w, 200);
        EXPECT_EQ(h, 100);
        DGSetDialogGrowType(d, DG_GROW_V);
        const std::size_t before = recorder.messages.size();
        DGGrowDialog(d, 10, 0);  // no horizontal growth allowed: nothing changes
        EXPECT_EQ(recorder.messages.size(), before);
        DGTest::Click(d, DG_CANCEL);
    });
    std::vector<std::pair<short, short>> grows;
    recorder.answer = [&](const DGReceived& m) -> short {
        if (m.message == DG_MSG_RESIZE) {
            const auto* event = reinterpret_cast<const DG::ResizeEventArg*>(m.msgData);
            EXPECT_EQ(event->subMessage, DG_RESIZE_DONE);
            grows.emplace_back(event->hGrow, event->vGrow);
        }
        return m.message == DG_MSG_CLICK ? m.item : 0;
    };
    Modal(recorder);
    // The event carries the growth that took place, not the one asked for: -20 instead of -50. The
    // refused horizontal growth adds no entry.
    EXPECT_EQ(grows, (std::vector<std::pair<short, short>>{{30, -20}}));
}

TEST_F(DGDialogsTest, MoveGrowChangesTheRectangleAndBatchesPair)
{
    DGRecorder recorder;
    const short id = Modeless(recorder);
    DGBeginMoveGrowItems(id);
    EXPECT_TRUE(DGTest::InMoveGrowBatch(id));
    // The item starts at 0, 0 with size 50 x 20. Moving by 5, 6 and growing by 10, -2 gives 60 x
    // 18, so the right edge is 5 + 60 = 65 and the bottom 6 + 18 = 24.
    DGMoveGrowItem(id, 1, 5, 6, 10, -2);
    DGEndMoveGrowItems(id);
    short l, t, r, b;
    DGGetItemRect(id, 1, &l, &t, &r, &b);
    EXPECT_EQ((std::vector<short>{l, t, r, b}), (std::vector<short>{5, 6, 65, 24}));
    DGEndMoveGrowItems(id);  // no batch open
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
}

TEST_F(DGDialogsTest, SplitterDragReportsOldAndNewPosition)
{
    DGRecorder recorder;
    std::vector<std::pair<short, short>> phases;
    recorder.answer = [&](const DGReceived& m) -> short {
        if (m.message == DG_MSG_SPLITTERDRAG) {
            const auto* event = reinterpret_cast<const DG::SplitterDragEventArg*>(m.msgData);
            phases.emplace_back(event->subMessage, event->position);
        }
        return m.message == DG_MSG_CLICK ? m.item : 0;
    };
    DGTest::ExpectModal(31001, [](short d) {
        DGTest::DragSplitter(d, 13, 120);
        DGTest::Click(d, DG_CANCEL);
    });
    Modal(recorder);
    // The drag sends two messages: the begin holds the position from the dialog text, 95, and the
    // end the new one, 120.
    EXPECT_EQ(phases, (std::vector<std::pair<short, short>>{{DG_SPLITTER_BEGIN, 95}, {DG_SPLITTER_END, 120}}));
}

TEST_F(DGDialogsTest, RawMessagesReachTheCallbackAsTheyAre)
{
    DGRecorder recorder;
    recorder.answer = [](const DGReceived& m) -> short { return m.message == DG_USERMSG ? 77 : 0; };
    const short id = Modeless(recorder);
    // The callback's answer comes back to the sender unchanged. Being non-zero does not close the
    // dialog here as it does for a click: the activation below still arrives.
    EXPECT_EQ(DGTest::Send(id, DG_USERMSG, 3, 9), 77);
    EXPECT_EQ(recorder.messages.back().msgData, 9);
    DGTest::Activate(id, true);
    EXPECT_EQ(recorder.messages.back().message, DG_MSG_ACTIVATE);
    EXPECT_EQ(recorder.messages.back().msgData, 1);
}

TEST_F(DGDialogsTest, FaultsLeftAtTheResetGoToTheReporter)
{
    // The reporter lambda captures nothing, so the list has to be static to be reached from it. It
    // is cleared because a static list would keep entries when the test runs again.
    static std::vector<std::string> reported;
    reported.clear();
    DGTest::SetFaultReporter([](const std::string& fault) { reported.push_back(fault); });
    DGTest::ExpectAlert(1);
    DGTest::ExpectModal(31001, [](short) {});
    DGTest::ExpectFileDialogCancel();
    DGSetFocus(4242, 1);
    PlatformReset();
    DGReportFaultsToTest();
    // Three entries are the expectations that were never met, for the alert, the modal run and the
    // file dialog; the fourth is the focus call on a dialog that is not open.
    EXPECT_EQ(reported.size(), 4u);
    EXPECT_TRUE(DGTest::Faults().empty());
}

}  // namespace
