// The stand-in's hooks for a host that answers the user's side from a script of its own (sumetra-host): an
// answerer of alerts, a player of modal dialogs nobody queued, the items of a dialog, dropped expectations,
// inputs that found no answer, the registered menus and the GUID counter.
#include "DGFixture.h"
#include "DGRecorder.h"

namespace {

// Item 7 is placed before item 3 on purpose: the test of item numbers can then tell sorted order
// from the order of the text.
const char* const dialogs = R"(
dialog 31101 modal 200 100
  item 1 button 10 70 60 20 "OK"
  item 2 button 80 70 60 20 "Cancel"
  item 7 check 10 10 80 18 "c"
  item 3 text 10 30 80 18 "t"
end
)";

class HostAnswerHooksTest : public DGFixture {
protected:
    void SetUp() override
    {
        DGFixture::SetUp();
        ASSERT_TRUE(AddDialogs(dialogs));
    }
    void TearDown() override
    {
        // The hooks hold lambdas that capture a test's local variables by reference. They must be
        // gone before the next test, or a later alert or dialog would call into variables that no
        // longer exist.
        DGTest::SetAlertAnswerer(nullptr);
        DGTest::SetModalFallback(nullptr);
        DGFixture::TearDown();
    }
};

TEST_F(HostAnswerHooksTest, TheAnswererAnswersEveryAlertInPlaceOfTheQueue)
{
    std::vector<GS::UniString> seen;
    // The answer is the running count of alerts, so the three calls get 1, 2 and 3. The third
    // alert has a single button, which makes 3 invalid.
    DGTest::SetAlertAnswerer([&](const DGTest::AlertRecord& alert) {
        seen.push_back(alert.largeText);
        return static_cast<short>(seen.size());
    });
    EXPECT_EQ(DGAlert(DG_ALERT_NOTE, u"t", u"first", u"", u"はい", u"いいえ"), 1);
    EXPECT_EQ(DGAlert(DG_ALERT_NOTE, u"t", u"second", u"", u"はい", u"いいえ"), 2);
    // An answer that is no button of the alert is a fault, and the alert takes its first button.
    EXPECT_EQ(DGAlert(DG_ALERT_NOTE, u"t", u"third", u"", u"Ok"), 1);
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
    ASSERT_EQ(DGTest::Alerts().size(), 3u);
    EXPECT_EQ(DGTest::Alerts()[1].answer, 2);
    EXPECT_EQ(seen, (std::vector<GS::UniString>{u"first", u"second", u"third"}));

    // A null answerer gives alerts back to the queue, where the expected text and the button to
    // press are set beforehand.
    DGTest::SetAlertAnswerer(nullptr);
    DGTest::ExpectAlert(u"queued", 2);
    EXPECT_EQ(DGAlert(DG_ALERT_NOTE, u"t", u"queued", u"", u"a", u"b"), 2);
}

TEST_F(HostAnswerHooksTest, TheFallbackPlaysADialogNobodyQueuedAndAQueuedScriptComesFirst)
{
    std::vector<short> fallbacks;
    // The fallback presses Cancel while the queued script presses OK, so the result of each
    // DGModalDialog call tells which of them played it.
    DGTest::SetModalFallback([&](short dialId) {
        fallbacks.push_back(dialId);
        DGTest::Click(dialId, DG_CANCEL);
    });
    DGRecorder recorder;
    // Returning the clicked item's number ends the dialog with that number as its result; 0 for
    // other messages keeps it open.
    recorder.answer = [](const DGReceived& m) { return m.message == DG_MSG_CLICK ? m.item : static_cast<short>(0); };
    DGTest::ExpectModal(31101, [](short dialId) { DGTest::Click(dialId, DG_OK); });
    EXPECT_EQ(DGModalDialog(1, 31101, 1, &DGRecorder::CallBack, recorder.Data()), DG_OK);
    EXPECT_TRUE(fallbacks.empty());
    // The queued script served the first call and is used up, so the same dialog now goes to the
    // fallback.
    EXPECT_EQ(DGModalDialog(1, 31101, 1, &DGRecorder::CallBack, recorder.Data()), DG_CANCEL);
    EXPECT_EQ(fallbacks, std::vector<short>{31101});
}

TEST_F(HostAnswerHooksTest, ItemNumbersOfAnOpenDialogInOrder)
{
    DGRecorder recorder;
    std::vector<short> items;
    // The numbers are read inside the script because the dialog exists only while it runs.
    DGTest::ExpectModal(31101, [&](short dialId) {
        items = DGTest::ItemNumbers(dialId);
        DGTest::Click(dialId, DG_OK);
    });
    recorder.answer = [](const DGReceived& m) { return m.message == DG_MSG_CLICK ? m.item : static_cast<short>(0); };
    DGModalDialog(1, 31101, 1, &DGRecorder::CallBack, recorder.Data());
    EXPECT_EQ(items, (std::vector<short>{1, 2, 3, 7}));
    // After the dialog has closed the query gives an empty list and raises no fault.
    EXPECT_TRUE(DGTest::ItemNumbers(31101).empty());
    EXPECT_TRUE(DGTest::Faults().empty());
}

TEST_F(HostAnswerHooksTest, DroppedExpectationsLeaveNoFault)
{
    // One expectation of each kind is queued and none is used. The cancel and the chosen file both
    // wait in the file dialog queue, hence the count of 2.
    DGTest::ExpectModal(31101, [](short) {});
    DGTest::ExpectAlert(1);
    DGTest::ExpectFileDialogCancel();
    DGTest::ExpectFileDialog(LocationOf(TempFolder() / "a.csv"));
    EXPECT_EQ(DGTest::PendingFileDialogAnswers(), 2u);
    DGTest::ClearExpectations();
    EXPECT_EQ(DGTest::PendingFileDialogAnswers(), 0u);
    // The fixture's reset would report queued answers as faults; nothing is left to report.
}

TEST_F(HostAnswerHooksTest, FaultsGoToStderrOnlyWhenEchoed)
{
    testing::internal::CaptureStderr();
    DGTest::SetFaultEcho(false);
    // No dialog 31999 is open, so this call raises a fault.
    DGGetItemText(31999, 1);
    // Echo is switched back on before the checks so that later tests still print their faults.
    DGTest::SetFaultEcho(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Turning off the echo silences the output alone; the fault is still recorded.
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
}

TEST_F(HostAnswerHooksTest, InputsThatFindNoAnswerAreCounted)
{
    HostInput::Click(1.0, 2.0);
    API_GetPointType point = {};
    EXPECT_EQ(ACAPI_Interface(APIIo_GetPointID, &point), NoError);
    EXPECT_EQ(HostInput::Unanswered(), 0);
    // A queued cancel and an empty queue both make the call return APIERR_CANCEL. The Unanswered
    // count is what separates them: it stays 0 for the queued one and rises to 1 for the next
    // call, which finds nothing.
    HostInput::Cancel();
    EXPECT_EQ(ACAPI_Interface(APIIo_GetPointID, &point), APIERR_CANCEL);
    EXPECT_EQ(HostInput::Unanswered(), 0);
    EXPECT_EQ(ACAPI_Interface(APIIo_GetPointID, &point), APIERR_CANCEL);
    EXPECT_EQ(HostInput::Unanswered(), 1);
}

TEST_F(HostAnswerHooksTest, RegisteredMenusInOrder)
{
    HostResources::SetString(32500, 1, u"a");
    HostResources::SetString(31000, 1, u"b");
    ASSERT_EQ(ACAPI_Register_Menu(32500, 0, 5, 0), NoError);
    ASSERT_EQ(ACAPI_Register_Menu(31000, 0, 5, 0), NoError);
    // The list is sorted by menu id, not by the order of registration, which was 32500 first.
    EXPECT_EQ(HostMenus::Registered(), (std::vector<short>{31000, 32500}));
}

TEST_F(HostAnswerHooksTest, TheGuidCounterOnlyRises)
{
    const API_Guid first = AddLine(0, 0, 1, 1);
    EXPECT_EQ(APIGuidToString(first), GS::UniString(u"00000000-0000-0000-0000-000000000001"));
    PlatformRaiseGuidCounter(0x40);
    EXPECT_EQ(PlatformGuidCounter(), 0x40u);
    // Raising to a value below the current one does nothing, so the counter stays at 0x40 and the
    // next GUID ends in 41. A counter that went back would hand out GUIDs that already exist.
    PlatformRaiseGuidCounter(3);
    EXPECT_EQ(APIGuidToString(AddLine(0, 0, 1, 1)), GS::UniString(u"00000000-0000-0000-0000-000000000041"));
}

}  // namespace
