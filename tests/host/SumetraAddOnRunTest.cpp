// Scenarios played with the add-on itself: its menu opens the main palette, and a project saved, reopened and
// saved again is the same file byte for byte (plan, user data and module data).
#include "HostRunFixture.h"

#include "SumetraAddOn.h"

#include <sstream>

namespace fs = std::filesystem;

namespace {

class SumetraAddOnRunTest : public HostRunFixture {
protected:
    // Plays a scenario in this process with the real add-on. The scenario and the pattern file it
    // may name are written first, into the same folder; the transcript is read after the command
    // has returned.
    Run PlayAddOn(const std::string& scenario)
    {
        WriteText(Folder() / "house.scn", scenario);
        // The bytes are spelled as escapes so that the file has its code page whatever the
        // encoding of this source.
        WriteText(Folder() / "パターン.txt", "\x96\xCA\x90\xCF\x8C\x76\x8E\x5A\t1\t2\t2\t2\t2\n"   // 面積計算 in code page 932
                                            "\x8C\x9A\x92\x7A\x96\xCA\x90\xCF\t2\t1\t0\t2\t2\t2\t2\n");  // 建築面積
        HostCommandOptions options;
        options.scenario = Folder() / "house.scn";
        options.out = Out();
        options.namesFolder = DefaultNamesFolder();
        std::ostringstream printed;
        std::ostringstream errors;
        Run run;
        run.exitCode = RunHostCommand(options, SumetraAddOn(), printed, errors);
        run.err = errors.str();
        run.transcript = ReadText(Out() / "transcript.txt");
        return run;
    }
};

TEST_F(SumetraAddOnRunTest, TheMenuOpensTheMainPaletteOnTheProject)
{
    const Run run = PlayAddOn(R"(scenario 開く
setup stories 1階@0 2階@3
setup pattern-file パターン.txt
menu スメトラ
palette メイン
show 現在階
show ツリー
menu スメトラを閉じる
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Lines with `>` echo the actions, and the indented ones are what `show` printed. With no
    // story chosen, the palette stands on the first, 1階.
    EXPECT_EQ(run.transcript, R"(# scenario: 開く (house.scn)
> setup stories 1階@0 2階@3
> setup pattern-file パターン.txt
> menu スメトラ
> palette メイン
> show 現在階
  == 現在階 (1階) ==
  現在階: 1階
> show ツリー
  == ツリー (1階) ==
  ツリー: [面積計算]
> menu スメトラを閉じる
)");
}

TEST_F(SumetraAddOnRunTest, AProjectSavedReopenedAndSavedAgainIsTheSameFile)
{
    // The zone brings an arc and a hole, so these must survive the round trip too. b.pln is saved
    // after `reopen`, c.pln after closing and opening a.pln by name.
    const Run run = PlayAddOn(R"(scenario 保存
setup stories 1階@0 2階@3
setup pattern-file パターン.txt
setup zone 居間 no 101 category 居室 story 1階 poly 0 0 6 0 arc 30 6 4 0 4 hole 1 1 2 1 2 2
setup fill 庭 id G1 story 1階 poly 7 0 9 0 9 4
menu スメトラ
menu スメトラを閉じる
save a.pln
reopen
save b.pln
close
open a.pln
save c.pln
)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string a = ReadText(Out() / "a.pln");
    // Without this, three empty texts would satisfy the comparisons below.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(ReadText(Out() / "b.pln"), a);
    EXPECT_EQ(ReadText(Out() / "c.pln"), a);
    EXPECT_NE(run.transcript.find("[saved] a.pln (SUMETRA 1047)"), std::string::npos) << run.transcript;
}

}  // namespace
