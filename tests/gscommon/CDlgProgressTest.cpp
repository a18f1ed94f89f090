// The progress window over the host's process window: which requests each use sends.
#include "CDlgProgress.h"
#include "DGFixture.h"

namespace {

// The narrow UTF-8 form the common library passes.
const char* Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class CDlgProgressTest : public DGFixture {
protected:
    static std::vector<API_InterfaceID> Codes() { return ProcessWindow::Codes(); }
    static long CountOf(API_InterfaceID code)
    {
        const auto codes = Codes();
        return std::count(codes.begin(), codes.end(), code);
    }
    // The parameter is a reference to five characters, so a literal must have exactly four letters
    // plus its NUL; another length does not compile.
    static API_InterfaceID Code(const char (&letters)[5]) { return APIRequestCode(letters); }
};

TEST_F(CDlgProgressTest, OneRangeOpensTheWindowWithTheTitleAndOnePhase)
{
    CDlgProgress progress;
    EXPECT_EQ(progress.OpenProgress(Utf8(u8"求積読込"), true), 0);
    EXPECT_TRUE(Codes().empty());  // nothing is shown yet
    progress.SetRange(3, Utf8(u8"図形"));
    progress.StepIt();
    progress.StepIt();
    EXPECT_FALSE(progress.CheckAbort());
    EXPECT_EQ(progress.GetPos(), 2);
    EXPECT_EQ(progress.GetRange(), 3);
    progress.Close();
    // SetRange sends the first two requests, each StepIt one IPRV, CheckAbort the CANC and Close
    // the CPWD. OpenProgress and the getters add nothing to the sequence.
    EXPECT_EQ(Codes(), (std::vector<API_InterfaceID>{Code("IPWD"), Code("SPRP"), Code("IPRV"), Code("IPRV"),
                                                     Code("CANC"), Code("CPWD")}));
    const auto& log = ProcessWindow::Log();
    EXPECT_EQ(log[0].text, GS::UniString(u"求積読込"));
    // Outside phase mode the window is opened for one phase; the range of 3 travels in the second
    // request instead.
    EXPECT_EQ(log[0].number, 1);
    EXPECT_EQ(log[1].text, GS::UniString(u"図形"));
    EXPECT_EQ(log[1].number, 3);
    EXPECT_TRUE(log[1].showPercent);
    EXPECT_EQ(log[2].number, 1);
    EXPECT_FALSE(progress.IsWindowOpen());
    EXPECT_EQ(progress.GetPos(), 2);  // Close keeps range and position
}

TEST_F(CDlgProgressTest, OpenAndCloseWithoutARangeShowNothing)
{
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(u"t"), false);
    progress.Close();
    EXPECT_TRUE(Codes().empty());
}

TEST_F(CDlgProgressTest, PhasesTitleTheWindowWithThePhaseText)
{
    CDlgProgress progress;
    progress.OpenProgress(Utf8(u8"表題"), true);
    progress.SetPhase(2, Utf8(u8"求積表出力中"));
    // This is the call that opens the window. In phase mode it takes the title from SetPhase, not
    // from OpenProgress, and announces 2 phases.
    progress.SetRange(5, Utf8(u8"一"));
    progress.StepIt();
    // The phase number is kept with a trailing blank because it is put in front of the range text:
    // phase 4 with 階 becomes "4 階" below.
    EXPECT_EQ(progress.GetCurPhase(), GS::UniString("2 "));
    progress.SetPhase(4, Utf8(u8"二"));  // the window is open: only range, position and count change
    EXPECT_EQ(progress.GetPos(), 0);
    EXPECT_EQ(progress.GetRange(), 0);
    progress.SetRange2(7, GS::UniString(u"階"));
    progress.Close();
    // The second SetPhase sends nothing by itself. The second SPRP comes from SetRange2, and no
    // second IPWD is sent because the window is already open.
    EXPECT_EQ(Codes(), (std::vector<API_InterfaceID>{Code("IPWD"), Code("SPRP"), Code("IPRV"), Code("SPRP"),
                                                     Code("CPWD")}));
    const auto& log = ProcessWindow::Log();
    EXPECT_EQ(log[0].text, GS::UniString(u"求積表出力中"));
    EXPECT_EQ(log[0].number, 2);
    EXPECT_EQ(log[3].text, GS::UniString(u"4 階"));
    EXPECT_EQ(progress.GetTitle(), GS::UniString(u"求積表出力中"));
    EXPECT_EQ(progress.GetCurPhase(), GS::UniString());  // Close ends phase mode
}

TEST_F(CDlgProgressTest, ALaterRangeOutsidePhasesOnlyResetsTheCounters)
{
    CDlgProgress progress;
    progress.SetRange(3, "a");
    progress.StepIt();
    // The object now counts to 9, but no second SPRP goes out, so the bar in the host still ends
    // at 3.
    progress.SetRange(9, "b");
    EXPECT_EQ(progress.GetRange(), 9);
    EXPECT_EQ(progress.GetPos(), 0);
    EXPECT_EQ(progress.SetPos(4), 4);
    EXPECT_EQ(progress.GetPos(), 4);
    EXPECT_EQ(Codes(), (std::vector<API_InterfaceID>{Code("IPWD"), Code("SPRP"), Code("IPRV"), Code("SPRV")}));
    EXPECT_EQ(ProcessWindow::Maximum(), 3);  // the host's bar keeps its first maximum
}

TEST_F(CDlgProgressTest, AfterCloseTheNextRangeOpensTheWindowAgain)
{
    CDlgProgress progress;
    progress.SetRange(1, "a");
    progress.Close();
    progress.SetRange(1, "b");
    // Close returns the object to its unopened state, so the second SetRange sends IPWD again, not
    // merely new counters.
    EXPECT_EQ(CountOf(Code("IPWD")), 2);
    EXPECT_TRUE(progress.IsWindowOpen());
}

TEST_F(CDlgProgressTest, DestroyingAnOpenProgressClosesTheWindow)
{
    {
        CDlgProgress progress;
        progress.SetRange(2, nullptr);
        EXPECT_TRUE(ProcessWindow::IsOpen());
    }
    EXPECT_FALSE(ProcessWindow::IsOpen());
    EXPECT_EQ(Codes().back(), Code("CPWD"));
    {
        CDlgProgress closed;
        closed.OpenProgress("x", true);
    }
    // The count is still 1 from the first block: an object that got a title but no range never
    // opened a window, so its destructor has none to close.
    EXPECT_EQ(CountOf(Code("CPWD")), 1);
}

TEST_F(CDlgProgressTest, CheckAbortIsTheUsersCancel)
{
    CDlgProgress progress;
    progress.SetRange(10, "a");
    ProcessWindow::CancelAt(3);
    int steps = 0;
    for (int i = 0; i < 10; ++i) {
        progress.StepIt();
        ++steps;
        if (progress.CheckAbort()) break;
    }
    // Each pass steps first and then asks once, so the third question is the one answered with
    // cancel and the loop leaves with 3 steps counted.
    EXPECT_EQ(steps, 3);
}

}  // namespace
