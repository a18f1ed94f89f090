// The dialog framework: the message routing of DlgCallBack, the base handlers, and the static helpers
// (pop-ups with values, user controls, fonts, dialog size).
#include "CDGDlgCore.h"
#include "DGFixture.h"

#include "HandlerLog.h"

namespace {

// The tests lean on these numbers. Items 1 and 2 are the ones the base click handler takes as
// DG_OK and DG_CANCEL, while 5 is a button without a meaning of its own. Item 3 is filled by the
// pop-up tests and 6 serves as a second pop-up that is still empty. The size 200 by 100 is the
// base for the sums in the SetDialogSize test.
const char* const dialogs = R"(
dialog 31501 modal 200 100
  item 1 button 10 70 60 20 "OK"
  item 2 button 80 70 60 20 "Cancel"
  item 3 popup 10 10 100 20
  item 4 user 10 40 20 20
  item 5 button 150 70 40 20 "other"
  item 6 popup 120 10 70 20
end
)";

class CDGDlgCoreTest : public DGFixture {
protected:
    // A failed ASSERT in SetUp keeps googletest from running the test body, so no test goes on
    // with a dialog that is not there.
    void SetUp() override
    {
        DGFixture::SetUp();
        ASSERT_TRUE(AddDialogs(dialogs));
    }
};

// Gives the handler log a dialog with a default constructor, so that SharedRoutes can be laid over
// it as a template argument.
class LoggedDialog : public CDGDlgCore, public HandlerLog {
public:
    LoggedDialog() : CDGDlgCore(31501) {}
};

// Records every handler call as a text and answers with fixed values.
class RoutingDialog : public SharedRoutes<LoggedDialog> {
public:
    void DoMsgInit(short d) override { Note("Init", d); }
    // The comma operator runs Note first and then yields 31. An answer other than 0 shows that the
    // handler's result travels back through the callback and is not replaced by a default.
    short DoMsgClose(short d, short item) override { return Note("Close", d, item), 31; }
    short DoMsgHotKey(short d, short item) override { return Note("HotKey", d, item), 11; }
    void DoMsgTopStatusChange(short d, DG::PanelTopStatusChangeEventArg* e) override { Note("TopStatus", d, Ptr(e)); }
    void DoMsgActivate(short d, long long data) override { Note("Activate", d, data); }
};

// One row of the routing table: what is sent, the whole log text that must result, and the value
// that must come back to the sender.
struct Route {
    short message;
    std::string call;  // "" when no handler is reached; %d stands for the dialog id, %p for the pointer
    short answer;
};

TEST_F(CDGDlgCoreTest, EveryMessageReachesItsHandlerAndUnknownOnesNone)
{
    RoutingDialog dialog;
    const short id = dialog.DoModeless();
    ASSERT_NE(id, 0);
    // DoModeless has already sent the init message, so the log holds one entry before the table
    // starts.
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"Init " + std::to_string(id)});
    EXPECT_EQ(DGGetFocus(id), DG_NO_ITEM);

    int event = 0;  // any record: the pointer is passed on as it is
    const long long p = reinterpret_cast<long long>(&event);
    const std::string d = std::to_string(id);
    const std::string ptr = std::to_string(p);
    // Item 5 is sent with each row, but it shows up in the text only where the handler takes an
    // item; Resize, Activate and TopStatus get just the dialog id and the pointer. The rows 16382
    // and 16383 mark the border: user messages begin at DG_USERMSG, and the number below it
    // reaches nobody. Grow is left out because its data is a packed number and no pointer; it has
    // a test of its own.
    const std::vector<Route> routes = {
        {DG_MSG_INIT, "Init " + d, 0},
        {DG_MSG_CLOSEREQUEST, "", 0},
        {DG_MSG_CLOSE, "Close " + d + " 5", 31},
        {DG_MSG_CLICK, "Click " + d + " 5 " + ptr, 4},
        {DG_MSG_DOUBLECLICK, "DoubleClick " + d + " 5 " + ptr, 0},
        {DG_MSG_CHANGE, "Change " + d + " 5 " + ptr, 0},
        {DG_MSG_TRACK, "Track " + d + " 5 " + ptr, 0},
        {8, "", 0},
        {9, "", 0},
        {10, "", 0},
        {DG_MSG_HOTKEY, "HotKey " + d + " 5", 11},
        {DG_MSG_RESIZE, "Resize " + d + " " + ptr, 0},
        {DG_MSG_ACTIVATE, "Activate " + d + " " + ptr, 0},
        {DG_MSG_TOPSTATUSCHANGE, "TopStatus " + d + " " + ptr, 0},
        {DG_MSG_UPDATE, "Update " + d + " 5 " + ptr, 0},
        {DG_MSG_DRAGDROP, "DragDrop " + d + " 5 " + ptr, 17},
        {18, "", 0},
        {19, "", 0},
        {20, "", 0},
        {21, "", 0},
        {DG_MSG_BACKGROUNDPAINT, "Paint " + d + " 5 " + ptr, 22},
        {DG_MSG_LISTHEADERCLICK, "HeaderClick " + d + " 5 " + ptr, 1},
        {DG_MSG_LISTHEADERDRAG, "", 0},
        {DG_MSG_LISTHEADERRESIZE, "HeaderResize " + d + " 5 " + ptr, 25},
        {26, "", 0},
        {DG_MSG_SPLITTERDRAG, "Splitter " + d + " 5 " + ptr, 0},
        {28, "", 0},
        {16382, "", 0},
        {0, "", 0},
        {-1, "", 0},
        {-32768, "", 0},
        {DG_USERMSG, "User 16383 " + d + " 5 " + ptr, 99},
        {30000, "User 30000 " + d + " 5 " + ptr, 99},
    };
    for (const Route& route : routes) {
        // The log is emptied for each row, so a call left over from one message cannot pass for
        // the answer to the next.
        dialog.calls.clear();
        const short answer = DGTest::Send(id, route.message, 5, p);
        // An empty text becomes an empty list, not a list with one empty string, so a stray
        // handler call fails the comparison.
        const std::vector<std::string> expected =
            route.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{route.call};
        EXPECT_EQ(dialog.calls, expected) << "message " << route.message;
        EXPECT_EQ(answer, route.answer) << "message " << route.message;
    }
}

TEST_F(CDGDlgCoreTest, GrowSplitsTheMessageDataIntoTwoSignedHalves)
{
    RoutingDialog dialog;
    const short id = dialog.DoModeless();
    dialog.calls.clear();
    // The vertical growth sits in bits 16 to 31 and the horizontal one in the low 16 bits. The
    // cast to unsigned short turns -3 into 0xFFFD, giving 0xFFFD0005; without it the sign would
    // fill the upper bits of the long long. The callback has to read each half as a signed short
    // to get 5 and -3 back.
    const long long data = (static_cast<long long>(static_cast<unsigned short>(-3)) << 16) | 5;
    DGTest::Send(id, DG_MSG_GROW, 0, data);
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"Grow " + std::to_string(id) + " 5 -3"});
}

// Keeps the base handlers; UpdateData accepts as told and counts its calls.
class PlainDialog : public CDGDlgCore {
public:
    PlainDialog() : CDGDlgCore(31501) {}

    bool accept = false;
    std::vector<bool> updates;  // the save argument of every UpdateData
    std::vector<short> closes;

    // The same answer is given for showing and for saving, but the tests depend on it only when OK
    // asks with save set to true.
    bool UpdateData(short, bool save) override
    {
        updates.push_back(save);
        return accept;
    }
    void DoMsgChange(short, short, long long) override {}
    short DoMsgClose(short, short item) override
    {
        closes.push_back(item);
        return item;
    }
};

TEST_F(CDGDlgCoreTest, OkClosesOnlyWhenUpdateDataAcceptsTheValues)
{
    PlainDialog dialog;
    // The lambda plays the user while the dialog is open, so it must be registered before DoModal
    // is called. It captures the dialog by reference and changes accept between two clicks on OK.
    DGTest::ExpectModal(31501, [&](short dialId) {
        EXPECT_EQ(dialog.updates, std::vector<bool>{false});  // DoMsgInit writes the values
        EXPECT_EQ(DGTest::Click(dialId, 5), 0);
        // With accept still false, UpdateData refuses, the click answers 0 and the dialog stays
        // open for another try.
        EXPECT_EQ(DGTest::Click(dialId, DG_OK), 0);
        EXPECT_TRUE(DGIsDialogOpen(dialId));
        dialog.accept = true;
        EXPECT_EQ(DGTest::Click(dialId, DG_OK), DG_OK);
    });
    EXPECT_EQ(dialog.DoModal(), DG_OK);
    // The entries are, in order, the showing at init, the refused OK and the accepted OK. The
    // click on item 5 added none, so only OK reads the values here.
    EXPECT_EQ(dialog.updates, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(dialog.closes, std::vector<short>{DG_OK});
    EXPECT_EQ(dialog.GetDialId(), 0);  // a modal run keeps no id
}

TEST_F(CDGDlgCoreTest, CancelClosesWithTwoWithoutReadingTheValues)
{
    PlainDialog dialog;
    DGTest::ExpectModal(31501, [](short dialId) { DGTest::Click(dialId, DG_CANCEL); });
    EXPECT_EQ(dialog.DoModal(), DG_CANCEL);
    // The one entry comes from init. Cancel must not save, since a refusal by UpdateData could
    // otherwise keep the user from leaving.
    EXPECT_EQ(dialog.updates, std::vector<bool>{false});
}

TEST_F(CDGDlgCoreTest, ExceptionsDoNotLeaveTheCallback)
{
    class Throwing : public PlainDialog {
    public:
        // The thrown value is an unsigned int, not an object derived from std::exception, so a
        // catch clause for std::exception alone would let it through to the caller of the
        // callback.
        void DoMsgChange(short, short, long long) override { throw 2u; }
    } dialog;
    const short id = dialog.DoModeless();
    // The sender gets the neutral answer 0, and the debug output names the callback in which the
    // exception was stopped.
    EXPECT_EQ(DGTest::Send(id, DG_MSG_CHANGE, 3, 0), 0);
    EXPECT_NE(DebugOutput().find("DlgCallBack"), std::string::npos);
}

TEST_F(CDGDlgCoreTest, PopUpsAreFoundAndSelectedByTheirValues)
{
    PlainDialog dialog;
    const short d = dialog.DoModeless();
    const short item = 3;
    // Entries count from 1, so an index of 0 means that no entry holds the value.
    EXPECT_EQ(CDGDlgCore::PopUpSearchIndex(d, item, 7), 0);  // empty
    EXPECT_EQ(CDGDlgCore::PopUpSelectedUserData(d, item), 0);
    // After these four inserts the entries 1 to 4 hold 7, 0, 7 and 2 to the power of 40. The
    // double 7 tests which match wins, and the large value tests the width: cut to 32 bits it
    // would be 0 and would be taken for entry 2.
    CDGDlgCore::PopUpInsert(d, item, u"七", 7);
    CDGDlgCore::PopUpInsert(d, item, u"零", 0);
    CDGDlgCore::PopUpInsert(d, item, u"七'", 7);
    CDGDlgCore::PopUpInsert(d, item, u"大", 1LL << 40);
    EXPECT_EQ(DGPopUpGetItemText(d, item, 4), GS::UniString(u"大"));
    EXPECT_EQ(CDGDlgCore::PopUpSearchIndex(d, item, 7), 1);  // the first of two
    EXPECT_EQ(CDGDlgCore::PopUpSearchIndex(d, item, 1LL << 40), 4);
    // A result of 0 is ambiguous: it comes back when nothing is selected and also when entry 2,
    // whose value is 0, is selected. Callers that must tell these apart have to look at the
    // selected index.
    EXPECT_EQ(CDGDlgCore::PopUpSelectedUserData(d, item), 0);  // nothing selected

    CDGDlgCore::PopUpSelectItemUserData(d, item, 1LL << 40);
    EXPECT_EQ(CDGDlgCore::PopUpSelectedUserData(d, item), 1LL << 40);
    // No entry holds 5. The former selection, entry 4, is cleared and not kept.
    CDGDlgCore::PopUpSelectItemUserData(d, item, 5);
    EXPECT_EQ(DGPopUpGetSelected(d, item), 0);
    CDGDlgCore::PopUpSelectItemUserData2(d, item, 5);  // falls back to the value 0
    EXPECT_EQ(DGPopUpGetSelected(d, item), 2);

    // This variant takes a pointer because it may change the value. 1234 is not in the list, so
    // entry 1 is selected and its 7 is written to the variable, which keeps the caller's value in
    // step with what the pop-up shows.
    int value = 1234;
    CDGDlgCore::PopUpSelectItemUserDataNew(d, item, &value);  // no match: entry 1, whose value comes back
    EXPECT_EQ(DGPopUpGetSelected(d, item), 1);
    EXPECT_EQ(value, 7);
    // Here 0 is a value that is found, at entry 2, so the fallback to entry 1 must not take place.
    value = 0;
    CDGDlgCore::PopUpSelectItemUserDataNew(d, item, &value);
    EXPECT_EQ(DGPopUpGetSelected(d, item), 2);

    int untouched = 9;
    CDGDlgCore::PopUpSelectItemUserDataNew(d, 6, &untouched);  // an empty pop-up selects nothing
    EXPECT_EQ(untouched, 9);
    EXPECT_EQ(DGPopUpGetSelected(d, 6), 0);
}

TEST_F(CDGDlgCoreTest, UserControlsBecomeTheHostsChoosersOfTheirType)
{
    PlainDialog dialog;
    const short d = dialog.DoModeless();
    // The setters share one signature, so they can be kept as function pointers next to the
    // control type each must ask for. They are all applied to item 4, one after the other, which
    // also shows that a later call replaces the type set before.
    const std::vector<std::pair<int (*)(short, short), Int32>> setters = {
        {&CDGDlgCore::SetUserControlPen, 0},           {&CDGDlgCore::SetUserControlPenWithNull, 1},
        {&CDGDlgCore::SetUserControlWallComposites, 8}, {&CDGDlgCore::SetUserControlCompFill, 15},
        {&CDGDlgCore::SetUserControlMaterial, 17},     {&CDGDlgCore::SetUserControlLayer, 18},
        {&CDGDlgCore::SetUserControlLineType, 21},     {&CDGDlgCore::SetUserControlBuildingMaterial, 28},
    };
    for (const auto& [setter, type] : setters) {
        EXPECT_EQ(setter(d, 4), NoError);
        EXPECT_EQ(DGTest::UserControlType(d, 4), type);
    }
    // This setter stands outside the table because the caller chooses the type in a third
    // argument.
    EXPECT_EQ(CDGDlgCore::SetUserControlFill(d, 4, APIUserControlType_PolyFill), NoError);
    EXPECT_EQ(DGTest::UserControlType(d, 4), 2);
    EXPECT_EQ(ProcessWindow::Log().size(), 0u);
    // Eight setters from the table and the one fill call make nine, which means one host request
    // per call.
    EXPECT_EQ(HostRequests::Count(APIIo_SetUserControlRequest), 9);
}

TEST_F(CDGDlgCoreTest, FontsAreReadOnceAndSelectedByName)
{
    HostAttributes::Add(API_FontID, u"Osaka");
    // The attribute index is kept because the pop-up stores it as the entry's user data. That way
    // a selection leads back to the host's font and not merely to a position in the list.
    const short mincho = HostAttributes::Add(API_FontID, u"ＭＳ 明朝");
    PlainDialog dialog;
    const short d = dialog.DoModeless();
    CDGDlgCore::SetUserControlFont(d, 3);
    ASSERT_EQ(DGPopUpGetItemCount(d, 3), 2);
    EXPECT_EQ(DGPopUpGetItemText(d, 3, 2), GS::UniString(u"ＭＳ 明朝"));
    EXPECT_EQ(DGPopUpGetItemUserData(d, 3, 2), mincho);

    HostAttributes::Add(API_FontID, u"Later");
    // The list lives in the static FontName and outlasts the dialog. A font added after the first
    // filling is therefore missing here, and the counts in these tests hold only if the list is
    // empty when a test starts.
    CDGDlgCore::SetUserControlFont(d, 6);  // the list is not read again
    EXPECT_EQ(DGPopUpGetItemCount(d, 6), 2);

    CDGDlgCore::FontSelectItem(d, 3, u"ＭＳ 明朝");
    EXPECT_EQ(DGPopUpGetSelected(d, 3), 2);
    EXPECT_EQ(CDGDlgCore::FontGetSelectedName(d, 3), GS::UniString(u"ＭＳ 明朝"));
    // An unknown name clears the selection, and without a selection the name read back is empty.
    CDGDlgCore::FontSelectItem(d, 3, u"none");
    EXPECT_EQ(DGPopUpGetSelected(d, 3), 0);
    EXPECT_EQ(CDGDlgCore::FontGetSelectedName(d, 3), GS::UniString());
}

TEST_F(CDGDlgCoreTest, TheFontListEndsBeforeAFontThatCannotBeRead)
{
    HostAttributes::Add(API_FontID, u"A");
    const short b = HostAttributes::Add(API_FontID, u"B");
    HostAttributes::Add(API_FontID, u"C");
    // The deleted font leaves a gap between A and C. Reading stops at the gap and does not step
    // over it, so C is missing from the list although it can still be read.
    HostAttributes::Delete(API_FontID, b);
    PlainDialog dialog;
    const short d = dialog.DoModeless();
    CDGDlgCore::SetUserControlFont(d, 3);
    EXPECT_EQ(DGPopUpGetItemCount(d, 3), 1);
    ASSERT_EQ(CDGDlgCore::FontName.size(), 1u);
    EXPECT_EQ(CDGDlgCore::FontName[0].name, "A");
}

TEST_F(CDGDlgCoreTest, SetDialogSizeGrowsFromTheResourceSizeAndKeepsTheGrowType)
{
    class Sized : public PlainDialog {
    public:
        std::vector<std::pair<short, short>> resizes;
        // The two growths are copied out of the event, so the test does not depend on how long the
        // event record lives.
        void DoMsgResize(short, DG::ResizeEventArg* e) override { resizes.emplace_back(e->hGrow, e->vGrow); }
    } dialog;
    const short d = dialog.DoModeless();
    CDGDlgCore::SetDialogSize(d, 0, 0);  // at its resource size already
    EXPECT_TRUE(dialog.resizes.empty());
    // The arguments are added to the resource size: 200 + 10 = 210 and 100 + 28 = 128.
    CDGDlgCore::SetDialogSize(d, 10, 28);
    short w = 0, h = 0;
    DGGetDialogClientSize(1, d, DG_CLIENT_CURRENT, &w, &h);
    EXPECT_EQ(w, 210);
    EXPECT_EQ(h, 128);
    EXPECT_EQ(DGGetDialogGrowType(d), DG_GROW_NONE);
    // Because the base is the resource size and not the current one, 0, 0 takes the dialog from
    // 210 by 128 back to 200 by 100. The handler sees this as a growth of -10 and -28, and the
    // first call with 0, 0 left no entry.
    CDGDlgCore::SetDialogSize(d, 0, 0);
    EXPECT_EQ(dialog.resizes, (std::vector<std::pair<short, short>>{{10, 28}, {-10, -28}}));
}

}  // namespace
