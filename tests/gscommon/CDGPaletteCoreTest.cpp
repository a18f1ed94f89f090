// The palette framework: message routing of PaletteDlgCallBack, registration with the host, opening and
// closing, and hiding and showing by the host and by the user.
#include "CDGPaletteCore.h"
#include "DGFixture.h"

#include "HandlerLog.h"

namespace {

// Item 1 is the ordinary button that must not close the palette. Items 1 to 3 are watched when
// controls are enabled and disabled, and item 4 takes the user control types.
const char* const dialogs = R"(
dialog 31601 palette 200 150
  item 1 button 10 10 60 20 "一"
  item 2 check 10 40 60 18 "二"
  item 3 popup 10 70 100 20
  item 4 user 10 100 20 20
end
)";

class TestPalette : public CDGPaletteCore, public HandlerLog {
public:
    explicit TestPalette(short resId = 31601) : CDGPaletteCore(resId) {}
    using CDGPaletteCore::DisablePaletteControls;
    using CDGPaletteCore::EnableItem;

    // Keeps the ids handed to init, which shows that the id is passed as an argument and need not
    // be read from the object at that point.
    std::vector<short> initIds;
    int enables = 0;
    int disables = 0;

    void DoMsgInit(short dialId) override { initIds.push_back(dialId); }
    void DoMsgChange(short, short item, long long) override { calls.push_back("Change " + std::to_string(item)); }
    short DoMsgClose(short, short item) override
    {
        calls.push_back("Close " + std::to_string(item));
        return 0;
    }
    // Declaring this form would hide the base's EnableItem with an item and a flag, so the using
    // declarations above bring the other overloads back. The call to the base keeps the real
    // effect, and the tests can check the counter as well as the controls.
    void EnableItem(short dialId) override
    {
        ++enables;
        CDGPaletteCore::EnableItem(dialId);
    }
    void DisablePaletteControls(short dialId) override
    {
        ++disables;
        CDGPaletteCore::DisablePaletteControls(dialId);
    }
    void OpenPalette() override { CmdOpenPalette(); }
    void ClosePalette() override { DoPaletteClose(); }
    // The flags are joined to those already set and do not replace them.
    void AddControlFlag(GSFlags flag) { m_controlFlags |= flag; }
};

// Records every handler call as a text and answers with fixed values.
class RoutingPalette : public SharedRoutes<TestPalette> {
public:
    // Unlike the dialog's handler of this name, this one also gets the item and its answer goes
    // back to the sender.
    short DoMsgTopStatusChange(short d, short item, DG::PanelTopStatusChangeEventArg* e) override
    {
        return Note("TopStatus", d, item, Ptr(e)), 15;
    }
    short DoMsgListHeaderDrag(short d, short item, DG::ListBoxHeaderEventArg* e) override
    {
        return Note("HeaderDrag", d, item, Ptr(e)), 24;
    }
};

class CDGPaletteCoreTest : public DGFixture {
protected:
    void SetUp() override
    {
        DGFixture::SetUp();
        ASSERT_TRUE(AddDialogs(dialogs));
    }
};

TEST_F(CDGPaletteCoreTest, EveryMessageReachesItsHandlerAndUnknownOnesNone)
{
    RoutingPalette palette;
    palette.CmdOpenPalette();
    const short id = palette.GetDialId();
    ASSERT_NE(id, 0);
    int event = 0;
    const long long p = reinterpret_cast<long long>(&event);
    const std::string d = std::to_string(id);
    const std::string ptr = std::to_string(p);
    // The texts and answers follow the dialog table, apart from the messages noted below and the
    // top status and header drag rows. Init and close are not sent from here, and grow follows
    // after the loop because its data is packed.
    const std::vector<std::tuple<short, std::string, short>> routes = {
        {DG_MSG_CLOSEREQUEST, "", 0},
        {DG_MSG_CLICK, "Click " + d + " 5 " + ptr, 4},
        {DG_MSG_DOUBLECLICK, "DoubleClick " + d + " 5 " + ptr, 0},
        {DG_MSG_CHANGE, "Change " + d + " 5 " + ptr, 0},
        {DG_MSG_TRACK, "Track " + d + " 5 " + ptr, 0},
        {8, "", 0},
        {9, "", 0},
        {10, "", 0},
        {DG_MSG_HOTKEY, "", 0},  // unlike a dialog: no hot key handler
        {DG_MSG_RESIZE, "Resize " + d + " " + ptr, 0},
        {DG_MSG_ACTIVATE, "", 0},  // and no activate handler
        {DG_MSG_TOPSTATUSCHANGE, "TopStatus " + d + " 5 " + ptr, 15},
        {DG_MSG_UPDATE, "Update " + d + " 5 " + ptr, 0},
        {DG_MSG_DRAGDROP, "DragDrop " + d + " 5 " + ptr, 17},
        {18, "", 0},
        {19, "", 0},
        {20, "", 0},
        {21, "", 0},
        {DG_MSG_BACKGROUNDPAINT, "Paint " + d + " 5 " + ptr, 22},
        {DG_MSG_LISTHEADERCLICK, "HeaderClick " + d + " 5 " + ptr, 1},
        {DG_MSG_LISTHEADERDRAG, "HeaderDrag " + d + " 5 " + ptr, 24},
        {DG_MSG_LISTHEADERRESIZE, "HeaderResize " + d + " 5 " + ptr, 25},
        {26, "", 0},
        {DG_MSG_SPLITTERDRAG, "Splitter " + d + " 5 " + ptr, 0},
        {28, "", 0},
        {16382, "", 0},
        {0, "", 0},
        {-7, "", 0},
        {DG_USERMSG, "User 16383 " + d + " 5 " + ptr, 99},
    };
    for (const auto& [message, call, answer] : routes) {
        palette.calls.clear();
        EXPECT_EQ(DGTest::Send(id, message, 5, p), answer) << "message " << message;
        const std::vector<std::string> expected = call.empty() ? std::vector<std::string>{} : std::vector{call};
        EXPECT_EQ(palette.calls, expected) << "message " << message;
    }
    palette.calls.clear();
    // As for the dialog, the high half carries the vertical growth: -4 becomes 0xFFFC, the whole
    // number 0xFFFC0006, and the handler must get 6 and -4.
    const long long grow = (static_cast<long long>(static_cast<unsigned short>(-4)) << 16) | 6;
    DGTest::Send(id, DG_MSG_GROW, 0, grow);
    EXPECT_EQ(palette.calls, std::vector<std::string>{"Grow " + d + " 6 -4"});
}

TEST_F(CDGPaletteCoreTest, OpeningRegistersTheWindowAndASecondCommandCloses)
{
    TestPalette palette;
    palette.AddControlFlag(4);
    EXPECT_FALSE(palette.IsOn());
    palette.OpenPalette();
    const short id = palette.GetDialId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(palette.initIds, std::vector<short>{id});  // init knew the id before DoPaletteInit stored it
    EXPECT_TRUE(palette.IsOn());
    EXPECT_TRUE(DGIsModelessDialogVisible(id));
    EXPECT_EQ(DGGetFocus(id), DG_NO_ITEM);
    EXPECT_TRUE(ModelessWindows::IsRegistered(id));
    // The test added only 4; the remaining 1 comes from the palette itself, and 4 + 1 = 5.
    EXPECT_EQ(ModelessWindows::Flags(id), 5u);
    EXPECT_EQ(ModelessWindows::Guid(id), APINULLGuid);

    // A repeated init while the palette is open reports success, and the list of open dialogs
    // still holds the one id.
    EXPECT_EQ(palette.DoPaletteInit(), NoError);  // open: nothing is made
    EXPECT_EQ(DGTest::OpenDialogs(), std::vector<short>{id});

    // CmdOpenPalette works as a toggle. Closing by it reports item 0 to DoMsgClose, resets the id
    // and takes the window out of the host's registration.
    palette.OpenPalette();  // the same command closes it
    EXPECT_FALSE(palette.IsOn());
    EXPECT_EQ(palette.GetDialId(), 0);
    EXPECT_FALSE(DGIsDialogOpen(id));
    EXPECT_FALSE(ModelessWindows::IsRegistered(id));
    EXPECT_EQ(palette.calls, std::vector<std::string>{"Close 0"});

    palette.OpenPalette();  // the object opens its dialog again
    EXPECT_TRUE(palette.IsOn());
}

TEST_F(CDGPaletteCoreTest, AFailedRegistrationIsOnlyWrittenToTheDebugOutput)
{
    // The failure has to be arranged before the init that registers. The palette stays open and
    // NoError comes back, so a caller cannot learn of the failure from the result.
    ModelessWindows::FailNextRegistration(APIERR_GENERAL);
    TestPalette palette;
    EXPECT_EQ(palette.DoPaletteInit(), NoError);
    EXPECT_TRUE(palette.IsOn());
    EXPECT_EQ(DebugOutput(), "Test:: ACAPI_RegisterModelessWindow failed\n");
}

TEST_F(CDGPaletteCoreTest, NoDialogGivesTheGeneralError)
{
    TestPalette palette(31699);  // no such resource
    // An unknown resource yields no dialog, so the error goes to the caller and the object counts
    // as closed.
    EXPECT_EQ(palette.DoPaletteInit(), APIERR_GENERAL);
    EXPECT_FALSE(palette.IsOn());
    EXPECT_EQ(DGTest::TakeFaults().size(), 1u);
}

TEST_F(CDGPaletteCoreTest, TheCloseBoxClosesOtherClicksDoNot)
{
    TestPalette palette;
    palette.OpenPalette();
    const short id = palette.GetDialId();
    EXPECT_EQ(DGTest::Click(id, 1), 0);
    EXPECT_TRUE(palette.IsOn());
    // The click answers with DG_CLOSEBOX, and the handler receives -1 as the item. This tells the
    // close box from closing by command or by the host, which both report 0.
    EXPECT_EQ(DGTest::Click(id, DG_CLOSEBOX), DG_CLOSEBOX);
    EXPECT_FALSE(palette.IsOn());
    EXPECT_EQ(palette.GetDialId(), 0);
    EXPECT_FALSE(ModelessWindows::IsRegistered(id));
    EXPECT_EQ(palette.calls, std::vector<std::string>{"Close -1"});
}

TEST_F(CDGPaletteCoreTest, TheHostClosesThePalette)
{
    TestPalette palette;
    palette.OpenPalette();
    const short id = palette.GetDialId();
    // The host closes by message and gets the same clean-up as the toggle: the handler is called,
    // the palette is off and the registration is gone.
    EXPECT_EQ(ModelessWindows::Send(id, APIPalMsg_ClosePalette), NoError);
    EXPECT_FALSE(palette.IsOn());
    EXPECT_EQ(palette.calls, std::vector<std::string>{"Close 0"});
    EXPECT_TRUE(ModelessWindows::Registered().empty());
    // A late message for the closed window finds no palette.
    EXPECT_EQ(CDGPaletteCore::PaletteAPIControlCallBack(id, APIPalMsg_HidePalettes, 0), NoError);
}

TEST_F(CDGPaletteCoreTest, TheHostHidesAVisiblePaletteAndShowsItAgainEnabled)
{
    TestPalette palette;
    palette.OpenPalette();
    const short id = palette.GetDialId();
    ModelessWindows::SendToAll(APIPalMsg_HidePalettes);
    EXPECT_FALSE(DGIsModelessDialogVisible(id));
    EXPECT_TRUE(CDGPaletteCore::hiddenByAC);
    // The button is disabled while the palette is hidden, so its state after the showing proves
    // that the enabling has run and not merely that nothing had changed.
    DGDisableItem(id, 1);
    ModelessWindows::SendToAll(APIPalMsg_ShowPalettes);
    EXPECT_TRUE(DGIsModelessDialogVisible(id));
    EXPECT_FALSE(CDGPaletteCore::hiddenByAC);
    EXPECT_EQ(palette.enables, 1);
    EXPECT_TRUE(DGIsItemEnabled(id, 1));
}

TEST_F(CDGPaletteCoreTest, APaletteTheUserHidStaysHiddenWhenTheHostShowsItsPalettes)
{
    TestPalette palette;
    palette.OpenPalette();
    const short id = palette.GetDialId();
    palette.DoPaletteShowHide();  // the user's toggle
    EXPECT_FALSE(DGIsModelessDialogVisible(id));
    // The palette is hidden already when the host hides its palettes. The host's later showing
    // brings back only what its own hiding took away, so the window stays hidden.
    ModelessWindows::SendToAll(APIPalMsg_HidePalettes);
    ModelessWindows::SendToAll(APIPalMsg_ShowPalettes);
    EXPECT_FALSE(DGIsModelessDialogVisible(id));
    EXPECT_EQ(palette.enables, 1);  // its controls are enabled all the same
    palette.DoPaletteShowHide();
    EXPECT_TRUE(DGIsModelessDialogVisible(id));
}

TEST_F(CDGPaletteCoreTest, HidingForTheUserWinsOverTheHostsShowing)
{
    TestPalette palette;
    palette.OpenPalette();
    const short id = palette.GetDialId();
    // As used here, the second argument marks the user as the one who acts, and the third hides
    // when true and shows when false.
    palette.Do_PaletteShowHide(id, true, true);
    EXPECT_FALSE(DGIsModelessDialogVisible(id));
    EXPECT_TRUE(CDGPaletteCore::hiddenByUser);
    ModelessWindows::SendToAll(APIPalMsg_HidePalettes);
    ModelessWindows::SendToAll(APIPalMsg_ShowPalettes);
    EXPECT_FALSE(DGIsModelessDialogVisible(id));
    // Here the host's show message stops before the enabling, unlike in the test above, where the
    // counter goes to 1 although the window stays hidden.
    EXPECT_EQ(palette.enables, 0);  // nothing more happens while the user keeps it hidden
    ModelessWindows::SendToAll(APIPalMsg_HidePalettes);
    // Two conditions must be met for showing: the user wants it and the host does not have its
    // palettes hidden. The host must therefore send its show message first, and only the repeated
    // call below makes the window visible.
    palette.Do_PaletteShowHide(id, true, false);  // the host has its palettes hidden: not shown
    EXPECT_FALSE(DGIsModelessDialogVisible(id));
    ModelessWindows::SendToAll(APIPalMsg_ShowPalettes);
    palette.Do_PaletteShowHide(id, true, false);
    EXPECT_TRUE(DGIsModelessDialogVisible(id));
    EXPECT_FALSE(CDGPaletteCore::hiddenByUser);
}

TEST_F(CDGPaletteCoreTest, TheHostDisablesAndEnablesTheControls)
{
    TestPalette palette;
    palette.OpenPalette();
    const short id = palette.GetDialId();
    // The message goes to this one palette and reaches the controls through the overridden
    // one-argument forms, which is why the counters move.
    ModelessWindows::Send(id, APIPalMsg_DisableItems);
    EXPECT_EQ(palette.disables, 1);
    EXPECT_FALSE(DGIsItemEnabled(id, 1));
    EXPECT_FALSE(DGIsItemEnabled(id, 3));
    ModelessWindows::Send(id, APIPalMsg_EnableItems);
    EXPECT_EQ(palette.enables, 1);
    EXPECT_TRUE(DGIsItemEnabled(id, 3));
}

TEST_F(CDGPaletteCoreTest, HelpersActOnThePalettesOwnDialog)
{
    TestPalette palette;
    palette.OpenPalette();
    const short id = palette.GetDialId();
    palette.EnableItem(2, false);
    EXPECT_FALSE(DGIsItemEnabled(id, 2));
    // With 0 as the item the call is not limited to one control: item 1 becomes disabled here, and
    // the following call enables item 2, which had been switched off on its own.
    palette.DisablePaletteControls(0, true);
    EXPECT_FALSE(DGIsItemEnabled(id, 1));
    palette.DisablePaletteControls(0, false);
    EXPECT_TRUE(DGIsItemEnabled(id, 2));
    palette.EnablePaletteControls(id, false);
    // The count is 1 and not 3, so the two calls with an item and a flag did not pass through the
    // one-argument form; only EnablePaletteControls did.
    EXPECT_EQ(palette.disables, 1);
    palette.EnablePaletteControls(id, true);
    EXPECT_EQ(palette.enables, 1);
    palette.EnablePaletteControls(0, true);  // no dialog: nothing
    EXPECT_EQ(palette.enables, 1);

    // The text is given as bytes in the host's code and must arrive in the pop-up as Unicode, with
    // 42 as the entry's value.
    CDGPaletteCore::PopupInsert(id, 3, "\x96\xca\x90\xcf", 42);  // 面積 in the host's default code
    EXPECT_EQ(DGPopUpGetItemText(id, 3, 1), GS::UniString(u"面積"));
    EXPECT_EQ(DGPopUpGetItemUserData(id, 3, 1), 42);
    // Here the fill setter takes no type from the caller and asks for 5 by itself; the pen setter
    // then replaces that with 0 on the same item.
    EXPECT_EQ(CDGPaletteCore::SetUserControlFill(id, 4), NoError);
    EXPECT_EQ(DGTest::UserControlType(id, 4), 5);
    EXPECT_EQ(CDGPaletteCore::SetUserControlPen(id, 4), NoError);
    EXPECT_EQ(DGTest::UserControlType(id, 4), 0);
}

}  // namespace
