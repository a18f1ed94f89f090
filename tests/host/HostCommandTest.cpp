// sumetra-host's command line, its output folder, the comparison with expected/, --update and repeatability.
#include "HostRunFixture.h"

#include "APIErrors.hpp"
#include "OutputFolder.h"

#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class HostCommandTest : public HostRunFixture {};

// Rooms, a triangle, a CSV, the user's settings and a saved project: every kind of file a run writes.
const char* const Everything = R"(scenario すべて
setup stories 1階@0 2階@3
setup zone 居間 story 1階 poly 0 0 4 0 arc 30 4 3 0 3
menu 部屋一覧
palette 部屋一覧
click 追加
  dialog 部屋
    type 名前 "居間"
    click OK
  end
menu 書き出し
  file-dialog <out>/部屋.csv
menu 三角形
  point 0 0
  point 4 0
  point 0 3
  cancel
show plan
menu 設定
  dialog 設定
    click 詳細
    type メモ "m"
    click OK
  end
save 家.pln
)";

// The scenario's text and file name are the same in both runs and only the output folder differs,
// so any difference comes from the run itself, such as a time, a random id or an absolute path in
// a file.
TEST_F(HostCommandTest, TwoRunsOfOneScenarioWriteTheSameFiles)
{
    const Run first = Play(Everything, "case.scn", false, Folder() / "first");
    const Run second = Play(Everything, "case.scn", false, Folder() / "second");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(first.transcript, second.transcript);
    const OutputFolder a(Folder() / "first", {"tmp"});
    const OutputFolder b(Folder() / "second", {"tmp"});
    const OutputFolder::Snapshot files = a.Take();
    std::set<std::string> names;
    for (const auto& [path, entry] : files) names.insert(path);
    // An exact set: a file that a run writes in addition fails here too. The settings land below
    // user/, the others directly in the folder.
    EXPECT_EQ(names, (std::set<std::string>{".sumetra-host-output", "transcript.txt", "部屋.csv", "1階.svg",
                                            "user/デモ設定.txt", "家.pln"}));
    // Walks the names of the first run only; a file that just the second run wrote is caught by
    // the count below.
    for (const auto& [path, entry] : files) {
        EXPECT_EQ(ReadText(Folder() / "first" / path), ReadText(Folder() / "second" / path)) << path;
    }
    EXPECT_EQ(b.Take().size(), files.size());
}

// The first run plays with update on and fills expected/ beside the scenario; the second plays the
// same text without it and must find nothing to report. Play passes no expected folder, so the
// command finds this one by itself.
TEST_F(HostCommandTest, UpdateWritesExpectedAndTheNextRunComparesEqual)
{
    const Run updated = Play(Everything, "case.scn", true);
    ASSERT_EQ(updated.exitCode, 0) << updated.err;
    EXPECT_EQ(ReadText(Folder() / "expected" / "transcript.txt"), updated.transcript);
    for (const char* file : {"部屋.csv", "1階.svg", "user/デモ設定.txt", "家.pln"}) {
        EXPECT_EQ(ReadText(Folder() / "expected" / file), ReadText(Out() / file)) << file;
    }
    // The marker belongs to output folders and isn't copied among the expected files.
    EXPECT_FALSE(fs::exists(Folder() / "expected" / ".sumetra-host-output"));
    const Run compared = Play(Everything);
    EXPECT_EQ(compared.exitCode, 0) << compared.err;
    EXPECT_EQ(compared.err, "");
}

// The expected transcript says 2F where the run shows 1F. Both texts have six lines and differ in
// the fourth, so three lines of context before it and the two left after it make a single hunk,
// 1,6 on both sides.
TEST_F(HostCommandTest, ADifferentTranscriptPrintsItsDiffAndExitsOne)
{
    const std::string scenario = "scenario 差\nmenu 部屋一覧\nshow 部屋一覧\n";
    // Written by hand before the run, in place of an update, so that the difference is known
    // exactly.
    WriteText(Folder() / "expected" / "transcript.txt",
              "# scenario: 差 (case.scn)\n> menu 部屋一覧\n> show 部屋一覧\n  == 部屋一覧 (2F) ==\n  部屋リスト:\n"
              "    | 名前 | 数 | 種類 |\n");
    const Run run = Play(scenario);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "sumetra-host: the run differs from " + (Folder() / "expected").string() + ":\n"
                       "--- expected/transcript.txt\n"
                       "+++ <out>/transcript.txt\n"
                       "@@ -1,6 +1,6 @@\n"
                       " # scenario: 差 (case.scn)\n"
                       " > menu 部屋一覧\n"
                       " > show 部屋一覧\n"
                       "-  == 部屋一覧 (2F) ==\n"
                       "+  == 部屋一覧 (1F) ==\n"
                       "   部屋リスト:\n"
                       "     | 名前 | 数 | 種類 |\n");
}

// Covers both ways of differing: a file with other bytes and an expected file that the run didn't
// make.
TEST_F(HostCommandTest, ExpectedFilesAreComparedByteByByte)
{
    ASSERT_EQ(Play(Everything, "case.scn", true).exitCode, 0);
    std::string csv = ReadText(Folder() / "expected" / "部屋.csv");
    // The file ends in the count and a newline, so the last byte but one is the count. In 20 bytes
    // that is offset 18 counted from 0, the byte the message names.
    csv[csv.size() - 2] = '9';
    WriteText(Folder() / "expected" / "部屋.csv", csv);
    WriteText(Folder() / "expected" / "extra.txt", "a file the run does not write\n");
    const Run run = Play(Everything);
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = Lines(run.err);
    // Guards the indexes below. The first line is the general message with the folder, which is
    // not checked here.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "<out>/extra.txt was not written; expected/extra.txt expects it");
    EXPECT_EQ(lines[2], "<out>/部屋.csv differs from expected/部屋.csv at byte 18 (expected 20 bytes, made 20)");
    // The text diff follows after the messages about single files, and the file that wasn't
    // written gets none.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
              (std::vector<std::string>{"--- expected/部屋.csv", "+++ <out>/部屋.csv", "@@ -1,2 +1,2 @@", " 名前,数",
                                        "-居間,9", "+居間,1"}));
}

// A folder with files but no marker of an earlier run is refused with exit code 2 before anything
// in it is touched.
TEST_F(HostCommandTest, AnOutputFolderOfItsOwnIsLeftAlone)
{
    WriteText(Out() / "notes.txt", "mine");
    const Run run = Play("scenario a\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "sumetra-host: " + Out().string() +
                           " holds files of its own; expected a new or empty folder, or one of an earlier run\n");
    EXPECT_EQ(ReadText(Out() / "notes.txt"), "mine");
}

// The first run leaves its marker in the folder, and that is what permits the second to empty it.
// The second scenario has only a title, so its transcript is that one line.
TEST_F(HostCommandTest, AnEarlierRunsFolderIsEmptiedFirst)
{
    ASSERT_EQ(Play(Everything).exitCode, 0);
    const Run run = Play("scenario a\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(fs::exists(Out() / "家.pln"));
    EXPECT_EQ(run.transcript, "# scenario: a (case.scn)\n");
}

TEST_F(HostCommandTest, ASyntaxErrorIsWrittenAndNothingPlays)
{
    const Run run = Play("scenario a\nmenu 部屋一覧\nclik 追加\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.transcript,
              "case.scn:3: error: clik 追加: unknown action \"clik\"; expected scenario, setup, menu, palette, click, set, "
              "choose, type, select, drag, sort, story, plan, undo, redo, save, close, open, reopen, show, window or "
              "teamwork\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(HostCommandTest, CommandLines)
{
    // One command line with the result and the message expected for it.
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string error;
    };
    const std::string usage = "usage: sumetra-host run FILE.scn --out DIR [--expected DIR] [--update]";
    // Options and the scenario may come in any order. Where the mistake is known the message names
    // it before the usage; otherwise the usage stands alone.
    const Case cases[] = {
        {{"run", "a.scn", "--out", "o"}, true, ""},
        {{"run", "--out", "o", "a.scn", "--update", "--expected", "e"}, true, ""},
        {{}, false, usage},
        {{"play", "a.scn", "--out", "o"}, false, usage},
        {{"run", "a.scn"}, false, usage},
        {{"run", "a.scn", "--out"}, false, "--out needs a folder; " + usage},
        {{"run", "a.scn", "b.scn", "--out", "o"}, false, "one scenario per run; " + usage},
        {{"run", "a.scn", "--out", "o", "-u"}, false, "unknown option -u; " + usage},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so no option or message is carried over from the case before.
        HostCommandOptions options;
        std::string error;
        // A failure prints the number of arguments, which helps to find the case.
        EXPECT_EQ(ParseHostCommand(c.args, &options, &error), c.ok) << c.args.size();
        EXPECT_EQ(error, c.error);
    }
    // The loop checks only success and message; here the parsed values themselves are read.
    HostCommandOptions options;
    std::string error;
    ASSERT_TRUE(ParseHostCommand({"run", "--out", "o", "a.scn", "--update", "--expected", "e"}, &options, &error));
    EXPECT_EQ(options.scenario, "a.scn");
    EXPECT_EQ(options.out, "o");
    EXPECT_EQ(options.expected, std::optional<fs::path>("e"));
    EXPECT_TRUE(options.update);
    // No option sets the names folder, so parsing leaves its default.
    EXPECT_EQ(options.namesFolder, DefaultNamesFolder());
}

// Calls RunHostCommand directly, because Play writes its scenario first and has no way to name an
// expected folder.
TEST_F(HostCommandTest, AMissingScenarioOrExpectedFolder)
{
    HostCommandOptions options;
    options.scenario = Folder() / "missing.scn";
    options.out = Out();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunHostCommand(options, FakeAddOn(), out, err), 2);
    EXPECT_EQ(err.str(), (Folder() / "missing.scn").string() + ": error: cannot read the scenario\n");

    WriteText(Folder() / "a.scn", "scenario a\n");
    options.scenario = Folder() / "a.scn";
    options.expected = Folder() / "nowhere";
    options.namesFolder = FakeAddOnFolder() / "names";
    // Drops the first message, so that the next comparison sees only the second run's.
    err.str("");
    EXPECT_EQ(RunHostCommand(options, FakeAddOn(), out, err), 2);
    EXPECT_EQ(err.str(), "sumetra-host: no folder " + (Folder() / "nowhere").string() + " to compare with\n");
}

// Everything but initialize stays as in the demonstration add-on, so the run fails at that step.
// The title line is already in the transcript by then, but the scenario's menu command isn't.
TEST_F(HostCommandTest, AnAddOnThatDoesNotLoadStopsTheRun)
{
    WriteText(Folder() / "a.scn", "scenario 読み込み\nmenu 部屋一覧\n");
    HostCommandOptions options;
    options.scenario = Folder() / "a.scn";
    options.out = Out();
    options.namesFolder = FakeAddOnFolder() / "names";
    AddOnEntryPoints addOn = FakeAddOn();
    addOn.initialize = [] { return APIERR_GENERAL; };
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunHostCommand(options, addOn, out, err), 3);
    const std::string error = "error: the add-on's Initialize failed with the host error " +
                              std::to_string(static_cast<int>(APIERR_GENERAL)) + "\n";
    // The transcript names the scenario by its file name alone, which keeps it independent of the
    // folder; the error stream below has the full path.
    EXPECT_EQ(ReadText(Out() / "transcript.txt"), "# scenario: 読み込み (a.scn)\na.scn: " + error);
    EXPECT_EQ(err.str(), (Folder() / "a.scn").string() + ": " + error);
}

TEST(UnifiedDiffTest, HunksKeepThreeLinesOfContextAndJoinWhenClose)
{
    const std::vector<std::string> a = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"};
    std::vector<std::string> b = a;
    b[1] = "two";
    b.erase(b.begin() + 11);  // 12
    b.push_back("15");
    EXPECT_EQ(UnifiedDiff(a, b, "a", "b"), (std::vector<std::string>{"--- a", "+++ b", "@@ -1,5 +1,5 @@", " 1", "-2",
                                                                     "+two", " 3", " 4", " 5", "@@ -9,6 +9,6 @@", " 9",
                                                                     " 10", " 11", "-12", " 13", " 14", "+15"}));
    // Equal texts give no lines at all, not even the two headers.
    EXPECT_TRUE(UnifiedDiff(a, a, "a", "b").empty());
    // With an empty left side the range is written 0,0.
    EXPECT_EQ(UnifiedDiff({}, {"x"}, "a", "b"), (std::vector<std::string>{"--- a", "+++ b", "@@ -0,0 +1,1 @@", "+x"}));
}

}  // namespace
