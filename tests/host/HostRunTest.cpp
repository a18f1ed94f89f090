// Scenarios played through sumetra-host with the demonstration add-on: every verb and answer, the transcript,
// the errors with their lines, and the exit codes.
#include "HostRunFixture.h"

#include "HostModel.hpp"
#include "ScenarioPlayer.h"

#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class HostRunTest : public HostRunFixture {};

// A room added through the palette's dialog, whose first OK is refused with an alert.
const char* const AddRoom = R"(scenario 部屋を足す   # a comment
## 部屋一覧
menu    部屋一覧
palette 部屋一覧
click 追加
  dialog 部屋
    click OK
    type 名前 "居間"
    set 数 2
    click OK
  end
  alert "名前を入力してください" -> OK
)";

// The first OK meets an empty name, so the add-on shows its alert and keeps the dialog open; the
// second OK closes it. The transcript has the events in the order they happened, alert before
// dialog, although the script lists the alert's answer after the dialog's block.
TEST_F(HostRunTest, APaletteADialogAndItsAlertPlayInTheTranscript)
{
    // The scenario's trailing comment and the extra blanks after menu don't reach the transcript,
    // while the ## heading does. The answer OK matches the button Ok in spite of its case, and the
    // transcript writes the button's own text.
    const Run run = Play(std::string(AddRoom) + "show 部屋一覧\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.transcript, R"(# scenario: 部屋を足す (case.scn)
## 部屋一覧
> menu 部屋一覧
> palette 部屋一覧
> click 追加
  [alert] "名前を入力してください" → Ok
  [dialog 31901 部屋] → OK
> show 部屋一覧
  == 部屋一覧 (1F) ==
  部屋リスト:
    | 名前 | 数 | 種類 |
    | 居間 | 2 | 居室 |
)");
    // What is printed while playing and what is written to the file must be the same text.
    EXPECT_EQ(run.out, run.transcript);
}

// Inside a dialog's block a show may name the dialog, one of its controls or a palette behind it.
// Cancelling at the end proves that the typed name stayed in the dialog: the palette lists 居間
// alone.
TEST_F(HostRunTest, ADialogScriptShowsItsDialogItsControlsAndThePaletteBehindIt)
{
    const Run run = Play(std::string(AddRoom) + R"(click 追加
  dialog 部屋
    type 名前 "納戸"
    show 部屋
    show 名前
    show 部屋一覧
    click キャンセル
  end
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.transcript);
    // AddRoom takes up the first seven lines of the transcript, so comparing starts at the eighth.
    // Items without a name in the names folder appear under their number, such as #3. The lines
    // played inside the dialog are not echoed with ">"; only their output and the dialog's result
    // appear.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()),
              (std::vector<std::string>{"> click 追加", "  == 部屋 (1F) ==", "  #3: 名前", "  名前: 納戸", "  #5: 数",
                                        "  数: 1", "  == 名前 (1F) ==", "  名前: 納戸", "  == 部屋一覧 (1F) ==",
                                        "  部屋リスト:", "    | 名前 | 数 | 種類 |", "    | 居間 | 2 | 居室 |",
                                        "  [dialog 31901 部屋] → キャンセル"}));
}

// Covers the other ways to name things: a dialog by its resource id, an item by its number, a row
// by its key or its position.
TEST_F(HostRunTest, ARowIsSelectedByItsKeyAndEditedThroughItsCellEditor)
{
    // The select before choose is needed, since the cell editor shows only over a selected row.
    // Row 1 is then 居間, so the delete leaves 納戸 with its new kind.
    const Run run = Play(std::string(AddRoom) + R"(click 追加
  dialog 31901
    type #4 "納戸"
    click OK
  end
select 部屋リスト 納戸
choose 部屋リスト.種類 収納
select 部屋リスト #1
click 削除
show 部屋リスト
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.transcript);
    // The last show prints a heading, the column names and one row for each room, so three lines
    // from the end hold all of it.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"  == 部屋リスト (1F) ==", "  | 名前 | 数 | 種類 |", "  | 納戸 | 1 | 収納 |"}));
}

// One scenario that must fail, with its exit code and message. The name becomes the last part of
// the test's name, so it must be unique and made of letters and digits.
struct ErrorCase {
    const char* name;
    std::string scenario;
    // Either 2 or 3 in this table: a palette name that doesn't exist gives 2, for example, and a
    // palette that exists but isn't shown gives 3.
    int exitCode;
    std::string error;  // the last line of the transcript
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class HostRunErrorTest : public HostRunFixture, public ::testing::WithParamInterface<ErrorCase> {};

// Checks the same failure in three places: the exit code, the last line of the transcript and the
// error stream.
TEST_P(HostRunErrorTest, StopsAtTheErrorWithItsLineAndExitCode)
{
    const ErrorCase& c = GetParam();
    const Run run = Play("scenario 誤り\n" + c.scenario);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.transcript;
    const std::vector<std::string> lines = Lines(run.transcript);
    // back() on an empty vector is undefined, so the test has to stop here when there is no
    // transcript.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.error);
    // The error stream has the same message with the full path in place of the bare file name: the
    // eight characters of case.scn are cut off and the path is put before the rest, which starts
    // with ":4: error".
    EXPECT_EQ(run.err, (Folder() / "case.scn").string() + c.error.substr(std::string("case.scn").size()) + "\n");
}

// Opens the room palette and brings it to the front, for the cases that act on its controls.
const std::string Rooms = "menu 部屋一覧\npalette 部屋一覧\n";

INSTANTIATE_TEST_SUITE_P(
    Errors, HostRunErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownControl", Rooms + "click 追記\n", 2,
                  "case.scn:4: error: click 追記: unknown control 追記 in 部屋一覧; expected one of: 追加, 削除, 種類, "
                  "部屋リスト"},
        ErrorCase{"DisabledControl", Rooms + "click 削除\n", 3,
                  "case.scn:4: error: click 削除: 削除 is disabled; expected it enabled"},
        ErrorCase{"CellEditorWithoutARow", Rooms + "choose 部屋リスト.種類 廊下\n", 3,
                  "case.scn:4: error: choose 部屋リスト.種類 廊下: 部屋リスト.種類 shows over no row; expected a row of its "
                  "list selected first"},
        ErrorCase{"PaletteNotShown", "palette 部屋一覧\n", 3,
                  "case.scn:2: error: palette 部屋一覧: palette 部屋一覧 is not shown; expected it open and in front "
                  "(shown: (none))"},
        ErrorCase{"UnknownPalette", "palette 求積\n", 2,
                  "case.scn:2: error: palette 求積: unknown palette 求積; expected one of: 部屋一覧, ツリー"},
        ErrorCase{"UnknownMenu", "menu 部屋\n", 2,
                  "case.scn:2: error: menu 部屋: no menu command 部屋; expected one of: 部屋一覧, 三角形, 書き出し, "
                  "全部削除, ツリー, 設定, 故障, 使えない"},
        ErrorCase{"DisabledMenu", "menu 使えない\n", 3,
                  "case.scn:2: error: menu 使えない: the menu command 使えない is disabled; expected it enabled"},
        ErrorCase{"RowNotFound", Rooms + "select 部屋リスト 居間\n", 3,
                  "case.scn:4: error: select 部屋リスト 居間: no row 居間 in 部屋リスト; expected one of: (none)"},
        ErrorCase{"AmbiguousRow",
                  Rooms + "click 追加\n  dialog 部屋\n    type 名前 \"納戸\"\n    click OK\n  end\n"
                          "click 追加\n  dialog 部屋\n    type 名前 \"納戸\"\n    click OK\n  end\nselect 部屋リスト 納戸\n",
                  3,
                  "case.scn:14: error: select 部屋リスト 納戸: the row key 納戸 of 部屋リスト is ambiguous (rows 1 and 2); "
                  "expected #n"},
        ErrorCase{"HostFault", "menu 故障\n", 3,
                  "case.scn:2: error: menu 故障: host fault: DGSetItemText: no open dialog 31960; expected the add-on to "
                  "use the host correctly"},
        ErrorCase{"UnexpectedAlert", "menu 全部削除\n", 3,
                  "case.scn:2: error: menu 全部削除: the alert \"部屋をすべて削除しますか？\" with buttons [はい] [いいえ] "
                  "was shown and not expected; expected `alert \"部屋をすべて削除しますか？\" -> BUTTON` under the action"},
        ErrorCase{"AnotherAlertText", "menu 全部削除\n  alert \"削除しますか？\" -> はい\n", 3,
                  "case.scn:3: error: alert \"削除しますか？\" -> はい: the alert \"部屋をすべて削除しますか？\" was shown; "
                  "expected \"削除しますか？\""},
        ErrorCase{"NoSuchButton", "menu 全部削除\n  alert \"部屋をすべて削除しますか？\" -> 3\n", 3,
                  "case.scn:3: error: alert \"部屋をすべて削除しますか？\" -> 3: the alert has no button 3; expected one "
                  "of its buttons: [はい] [いいえ]"},
        ErrorCase{"AlertNotShown", Rooms + "click 追加\n  dialog 部屋\n    type 名前 \"a\"\n    click OK\n  end\n"
                                           "  alert \"名前を入力してください\" -> OK\n",
                  3,
                  "case.scn:9: error: alert \"名前を入力してください\" -> OK: the alert \"名前を入力してください\" was not "
                  "shown; expected the action to show it"},
        ErrorCase{"UnusedPoints", "menu 三角形\n  point 0 0\n  point 4 0\n  point 0 3\n  cancel\n  point 1 1\n", 3,
                  "case.scn:7: error: point 1 1: this point answer was not used; expected the action to ask for as many "
                  "points as the answers under it"},
        ErrorCase{"PointWithoutAnswer", "menu 三角形\n  point 0 0\n", 3,
                  "case.scn:2: error: menu 三角形: the add-on asked for a point and no answer was left; expected `point X "
                  "Y` or `cancel` under the action"},
        ErrorCase{"DialogLeftOpen", Rooms + "click 追加\n  dialog 部屋\n    type 名前 \"a\"\n  end\n", 3,
                  "case.scn:5: error: dialog 部屋: the script left dialog 部屋 open; expected `click OK` or `click "
                  "キャンセル` as its last line"},
        ErrorCase{"UnexpectedDialog", Rooms + "click 追加\n", 3,
                  "case.scn:4: error: click 追加: dialog 部屋 (31901) was shown and the scenario does not answer it; "
                  "expected `dialog 部屋` with its lines and an `end` under the action"},
        ErrorCase{"DialogNotShown", Rooms + "click 削除\n  dialog 部屋\n    click OK\n  end\n", 3,
                  "case.scn:4: error: click 削除: 削除 is disabled; expected it enabled"},
        ErrorCase{"ExpectedDialogNotShown", "menu ツリー\n  dialog 設定\n    click OK\n  end\n", 3,
                  "case.scn:3: error: dialog 設定: dialog 設定 was not shown; expected the action to show it"},
        ErrorCase{"UnknownDialog", "menu 設定\n  dialog 環境\n  end\n", 2,
                  "case.scn:3: error: dialog 環境: unknown dialog 環境; expected a dialog's name (部屋, 設定) or resource "
                  "id"},
        ErrorCase{"FileDialogNotAnswered", "menu 書き出し\n", 3,
                  "case.scn:2: error: menu 書き出し: a file dialog \"書き出し\" was shown and not answered; expected "
                  "`file-dialog PATH` or `file-dialog cancel` under the action"},
        ErrorCase{"FileAnswerUnused", "menu ツリー\n  file-dialog cancel\n", 3,
                  "case.scn:3: error: file-dialog cancel: no file dialog was shown for this answer; expected the action to "
                  "show one"},
        ErrorCase{"UnknownStory", "story 3階\n", 2, "case.scn:2: error: story 3階: unknown story 3階; expected one of: 1F"},
        ErrorCase{"UnknownPlanElement", "plan select 居間\n", 2,
                  "case.scn:2: error: plan select 居間: no plan element 居間 on 1F; expected a name given in setup or a "
                  "figure's mark and number: (none)"},
        ErrorCase{"PlanEditOfNoFigure", "plan move ○1 1 0\n", 2,
                  "case.scn:2: error: plan move ○1 1 0: no plan element ○1 on 1F; expected a name given in setup or a "
                  "figure's mark and number: (none)"},
        ErrorCase{"UndoWithNothingDone", "undo\n", 3,
                  "case.scn:2: error: undo: nothing to undo; expected a change of the plan before it"},
        ErrorCase{"RedoAfterTheRedo",
                  "setup zone 居間 story 1F poly 0 0 4 0 4 3 0 3\nplan move 居間 1 0\nundo\nredo\nredo\n", 3,
                  "case.scn:6: error: redo: nothing to redo; expected an undo before it, with no change since"},
        ErrorCase{"DeletedElementIsGone",
                  "setup zone 居間 story 1F poly 0 0 4 0 4 3 0 3\nplan delete 居間\nplan copy 居間 1 0\n", 2,
                  "case.scn:4: error: plan copy 居間 1 0: no plan element 居間 on 1F; expected a name given in setup or "
                  "a figure's mark and number: (none)"},
        ErrorCase{"PasteOnAnUnknownStory",
                  "setup zone 居間 story 1F poly 0 0 4 0 4 3 0 3\nplan copy 居間 1 0 to 3階\n", 2,
                  "case.scn:3: error: plan copy 居間 1 0 to 3階: unknown story 3階; expected one of: 1F"},
        ErrorCase{"ReshapeOfAnUnknownElement", "setup fill 床 story 1F poly 0 0 1 0 1 1\nplan reshape 居間 poly 0 0 1 0 1 1\n",
                  2,
                  "case.scn:3: error: plan reshape 居間 poly 0 0 1 0 1 1: no plan element 居間; expected a name given in "
                  "setup: 床"},
        ErrorCase{"ReshapeOfAPolylineWithAHole",
                  "setup polyline 線 story 1F poly 0 0 4 0 4 4\nplan reshape 線 poly 0 0 4 0 4 4 hole 1 1 2 1 2 2\n", 2,
                  "case.scn:3: error: plan reshape 線 poly 0 0 4 0 4 4 hole 1 1 2 1 2 2: a polyline has no holes; expected "
                  "its outline alone"},
        ErrorCase{"NoSuchWorksheet", "show worksheet \"建物面積表\"\n", 3,
                  "case.scn:2: error: show worksheet \"建物面積表\": no worksheet 建物面積表; expected one of the project's "
                  "worksheets: (none)"},
        ErrorCase{"TeamworkOutsideTeamwork", "teamwork 2 reserves worksheet \"表\"\n", 3,
                  "case.scn:2: error: teamwork 2 reserves worksheet \"表\": the project is not a teamwork project; "
                  "expected `setup teamwork` first"},
        ErrorCase{"TeamworkOfTheUser", "setup teamwork\nteamwork 1 reserves worksheet \"表\"\n", 2,
                  "case.scn:3: error: teamwork 1 reserves worksheet \"表\": team member 1 is the user; expected another "
                  "team member's number"},
        ErrorCase{"TeamworkOfNoSheet", "setup teamwork\nteamwork 2 releases worksheet \"表\"\n", 3,
                  "case.scn:3: error: teamwork 2 releases worksheet \"表\": no worksheet 表; expected one of the "
                  "project's worksheets: (none)"},
        ErrorCase{"ReopenBeforeSave", "reopen\n", 3,
                  "case.scn:2: error: reopen: nothing was saved; expected a `save FILE` before `reopen`"},
        ErrorCase{"OpenMissingFile", "open nothing.pln\n", 3,
                  "case.scn:2: error: open nothing.pln: the project file was refused: nothing.pln: cannot open "
                  "<out>/nothing.pln; expected a project file this host saved"},
        ErrorCase{"SaveOutsideTheFolder", "save ../house.pln\n", 2,
                  "case.scn:2: error: save ../house.pln: the file ../house.pln is not a plain name; expected a file name "
                  "in the output folder"},
        ErrorCase{"SetupNameTwice", "setup zone A story 1F poly 0 0 1 0 1 1\nsetup fill A story 1F poly 0 0 1 0 1 1\n",
                  2,
                  "case.scn:3: error: setup fill A story 1F poly 0 0 1 0 1 1: the name A is set up twice; expected each "
                  "plan element's name once"},
        ErrorCase{"MissingPatternFile", "setup pattern-file patterns.txt\n", 2,
                  "case.scn:2: error: setup pattern-file patterns.txt: no file patterns.txt beside the scenario; expected "
                  "a file of the scenario's folder or none"},
        ErrorCase{"FileDialogAnswerOutside", "menu 書き出し\n  file-dialog /tmp/部屋.csv\n", 2,
                  "case.scn:3: error: file-dialog /tmp/部屋.csv: the file /tmp/部屋.csv lies outside the run's folders; "
                  "expected <out>/FILE or a path inside the scenario's folder"},
        ErrorCase{"FileDialogAnswerAbove", "menu 書き出し\n  file-dialog <out>/../部屋.csv\n", 2,
                  "case.scn:3: error: file-dialog <out>/../部屋.csv: the file <out>/../部屋.csv lies outside the run's "
                  "folders; expected <out>/FILE or a path inside the scenario's folder"},
        ErrorCase{"SetupFileAbove", "setup settings-file ../設定.dat\n", 2,
                  "case.scn:2: error: setup settings-file ../設定.dat: the file ../設定.dat lies outside the scenario's "
                  "folder; expected a path inside it or none"},
        ErrorCase{"ShowFileOutside", "show file \"/etc/hostname\"\n", 2,
                  "case.scn:2: error: show file \"/etc/hostname\": the file /etc/hostname lies outside the output folder; "
                  "expected a path inside it"},
        ErrorCase{"AlertInADialogScript",
                  Rooms + "click 追加\n  dialog 部屋\n    type 名前 \"\"\n    click OK\n    click キャンセル\n  end\n", 3,
                  "case.scn:7: error: click OK: the alert \"名前を入力してください\" with buttons [Ok] was shown and not "
                  "expected; expected `alert \"名前を入力してください\" -> BUTTON` under the action"},
        ErrorCase{"ChooseAMissingEntry",
                  "menu 設定\n  dialog 設定\n    click 詳細\n    choose 種別 簡易\n    click OK\n  end\n", 3,
                  "case.scn:5: error: choose 種別 簡易: 種別 has no entry 簡易; expected one of: 標準, 詳細"},
        ErrorCase{"SetAGroupToANonMember",
                  "menu 設定\n  dialog 設定\n    set 位置 中央\n    click キャンセル\n  end\n", 2,
                  "case.scn:4: error: set 位置 中央: 位置 has no member 中央; expected one of: 左, 右"}));

// Answers the same alert twice, first by a button's text and then by its position. The first
// answer keeps the room and the second deletes it, and the list shown after each proves that the
// answer reached the add-on.
TEST_F(HostRunTest, AlertsAreAnsweredByTheButtonsTextOrPosition)
{
    // Position 1 is the first button, はい, the only answer on which the add-on deletes.
    const Run run = Play(std::string(AddRoom) + R"(menu 全部削除
  alert "部屋をすべて削除しますか？" -> いいえ
show 部屋リスト
menu 全部削除
  alert "部屋をすべて削除しますか？" -> 1
show 部屋リスト
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.transcript);
    // The transcript writes the button's text in both cases, also where the scenario gave a
    // number. After the deletion the open palette's list has only its column names left.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()), (std::vector<std::string>{
                                                                            "> menu 全部削除",
                                                                            "  [alert] \"部屋をすべて削除しますか？\" → いいえ",
                                                                            "> show 部屋リスト",
                                                                            "  == 部屋リスト (1F) ==",
                                                                            "  | 名前 | 数 | 種類 |",
                                                                            "  | 居間 | 2 | 居室 |",
                                                                            "> menu 全部削除",
                                                                            "  [alert] \"部屋をすべて削除しますか？\" → はい",
                                                                            "> show 部屋リスト",
                                                                            "  == 部屋リスト (1F) ==",
                                                                            "  | 名前 | 数 | 種類 |",
                                                                        }));
}

// Draws two triangles that together cover the 6 by 4 zone, then looks at the plan of both stories.
// The figures go onto the current story, so they belong to 1階.
TEST_F(HostRunTest, PointsDrawFiguresThatThePlanShowsAndSelects)
{
    // A single menu command takes all six points, three for each triangle, and goes on asking
    // until the cancel. ○2 is the second triangle, addressed by the mark and number the add-on
    // gave it; 居間 is addressed by its name from setup.
    const Run run = Play(R"(scenario 三角形
setup stories 1階@0 2階@3
setup zone 居間 no 101 story 1階 poly 0 0 6 0 6 4 0 4
menu 三角形
  point 0 0
  point 6 0
  point 0 4
  point 6 0
  point 6 4
  point 0 4
  cancel
show undo
plan select ○2 居間
show plan
story 2階
show plan
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Two undo entries show that each triangle was a command of its own. The byte counts are part
    // of the comparison, so a change in how the plan is drawn or written changes them. The plan's
    // file is named after the story shown, which is why the same command gives two files.
    EXPECT_EQ(run.transcript, R"(# scenario: 三角形 (case.scn)
> setup stories 1階@0 2階@3
> setup zone 居間 no 101 story 1階 poly 0 0 6 0 6 4 0 4
> menu 三角形
> show undo
  == undo (1階) ==
  デモ[三角形] → OK
  デモ[三角形] → OK
> plan select ○2 居間
> show plan
  [file] 1階.svg (858 bytes)
> story 2階
> show plan
  [file] 2階.svg (622 bytes)
)");
    // The size alone doesn't prove that the figure's label is in the drawing, so the file is
    // searched for it.
    EXPECT_NE(ReadText(Out() / "1階.svg").find(">○2</text>"), std::string::npos);
}

// Each show undo lists only what was added since the one before it. Two triangles after a save
// appear as two entries, and a second show without a command between gives the heading alone.
TEST_F(HostRunTest, ShowUndoListsTheCommandsSinceItLastShowedAndAfterAClose)
{
    // Exactly one triangle and the end of the input, so each use adds one undo entry.
    const std::string triangle = "  point 0 0\n  point 4 0\n  point 0 3\n  cancel\n";
    const Run run = Play("scenario 取り消し\nmenu 三角形\n" + triangle + "show undo\nsave a.pln\nmenu 三角形\n" + triangle +
                         "menu 三角形\n" + triangle + "show undo\nclose\nmenu 三角形\n" + triangle + "show undo\nshow undo\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The save between the first two lists adds no entry, and the triangle drawn after the close
    // is listed by itself.
    EXPECT_EQ(run.transcript, R"(# scenario: 取り消し (case.scn)
> menu 三角形
> show undo
  == undo (1F) ==
  デモ[三角形] → OK
> save a.pln
  [saved] a.pln (no SUMETRA data)
> menu 三角形
> menu 三角形
> show undo
  == undo (1F) ==
  デモ[三角形] → OK
  デモ[三角形] → OK
> close
> menu 三角形
> show undo
  == undo (1F) ==
  デモ[三角形] → OK
> show undo
  == undo (1F) ==
)");
}

// The path starts with <out>, which stands for the run's output folder, so the scenario works
// wherever the test's folder is.
TEST_F(HostRunTest, FileDialogsWriteIntoTheOutputFolder)
{
    const Run run = Play(std::string(AddRoom) + R"(menu 書き出し
  file-dialog <out>/部屋.csv
show file "部屋.csv"
menu 書き出し
  file-dialog cancel
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.transcript);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()), (std::vector<std::string>{
                                                                            "> menu 書き出し",
                                                                            "  [file] 部屋.csv (20 bytes)",
                                                                            "> show file \"部屋.csv\"",
                                                                            "  == 部屋.csv ==",
                                                                            "  名前,数$",
                                                                            "  居間,2$",
                                                                            "> menu 書き出し",
                                                                        }));
}

// Sets items on both tab pages and reads the written file to prove that the page in the background
// counts too. The dialog starts on the first page, so the click on 詳細 is needed before the items
// of the second are reached.
TEST_F(HostRunTest, TabPagesRadioGroupsAndFieldsOfADialog)
{
    // In this raw string \n stays a backslash and an n, which the scenario's own reader turns into
    // a line break. The memo is typed a second time as one line after the show, so the file gets
    // only 毎回. The show prints the page in front alone, so 表示, 位置 and 倍率 don't appear in it.
    const Run run = Play(R"(scenario 設定
menu 設定
  dialog 設定
    set 表示 on
    set 位置 右
    set 倍率 2.25
    click 詳細
    choose 種別 詳細
    set 回数 5
    type メモ "毎回\n二行目"
    show 設定
    type メモ "毎回"
    click OK
  end
show file "user/デモ設定.txt"
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A text of two lines shows its second line on a line of its own, under the first.
    EXPECT_EQ(run.transcript, R"(# scenario: 設定 (case.scn)
> menu 設定
  == 設定 (1F) ==
  ページ: [詳細]
    種別: [詳細]
    回数: 5
    メモ: 毎回
      二行目
  [dialog 31970 設定] → OK
  [file] user/デモ設定.txt (69 bytes)
> show file "user/デモ設定.txt"
  == user/デモ設定.txt ==
  表示=1$
  位置=右$
  倍率=2.25$
  種別=詳細$
  回数=5$
  メモ=毎回$
)");
}

// The dialog is cancelled, so the empty memo isn't refused and no settings file is announced.
TEST_F(HostRunTest, AUserControlShowsItsValueOnlyWhenNamedOnItsOwn)
{
    // 標準 is the entry the add-on selects when the dialog opens. The line of the empty memo ends in
    // a blank after the colon, which the expected text must keep.
    const Run run = Play(R"(scenario 線色
menu 設定
  dialog 設定
    click 詳細
    set 線色 7
    show 線色
    show 設定
    click キャンセル
  end
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Named on its own the user control shows its value; the whole dialog leaves it out.
    EXPECT_EQ(run.transcript, R"(# scenario: 線色 (case.scn)
> menu 設定
  == 線色 (1F) ==
  線色: 7
  == 設定 (1F) ==
  ページ: [詳細]
    種別: [標準]
    回数: 3
    メモ: 
  [dialog 31970 設定] → キャンセル
)");
}

// Drags rows from the list onto the tree and then within the list. Only the first changes anything
// beyond the status line: it adds an item under the floor.
TEST_F(HostRunTest, TreesAndListsTakeSelectionsAndDrops)
{
    // A(4.00) picks a row by the texts of its first two columns, #3 by its position, and 1階 finds
    // the item whose full text is 1階 [10.00]. The status is shown after each drag, because the
    // next one overwrites it.
    const Run run = Play(R"(scenario ツリー
menu ツリー
palette ツリー
select 階層 1階
drag 一覧 A(4.00) B(6.00) -> 1階
show 状態
drag 一覧 #3 -> above A(4.00)
show 状態
show 階層
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Two rows dragged together become one tree item, A,B, since the add-on joins their names. C
    // was only dropped within the list, so the tree has no item for it.
    EXPECT_EQ(run.transcript, R"(# scenario: ツリー (case.scn)
> menu ツリー
> palette ツリー
> select 階層 1階
> drag 一覧 A(4.00) B(6.00) -> 1階
> show 状態
  == 状態 (1F) ==
  状態: A,B → 1階 [10.00]
> drag 一覧 #3 -> above A(4.00)
> show 状態
  == 状態 (1F) ==
  状態: C → A の上
> show 階層
  == 階層 (1F) ==
  建物 [18.00]
    1階 [10.00]
      A,B
    2階 [8.00]
)");
}

// Covers the three places of a drop in the tree: above an item, below it and into it. The add-on
// reports them with の上, の下 and の中.
TEST_F(HostRunTest, TreeItemsAreDraggedOntoAndBetweenTheItemsOfTheirTree)
{
    // The add-on doesn't rearrange the tree, so each drag starts from the same order of floors. A
    // target without above or below means into the item.
    const Run run = Play(R"(scenario ツリー
menu ツリー
palette ツリー
drag 階層 2階 -> above 1階
show 状態
drag 階層 1階 -> below 2階
show 状態
drag 階層 1階 -> 建物
show 状態
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.transcript, R"(# scenario: ツリー (case.scn)
> menu ツリー
> palette ツリー
> drag 階層 2階 -> above 1階
> show 状態
  == 状態 (1F) ==
  状態: 2階 [8.00] → 1階 [10.00] の上
> drag 階層 1階 -> below 2階
> show 状態
  == 状態 (1F) ==
  状態: 1階 [10.00] → 2階 [8.00] の下
> drag 階層 1階 -> 建物
> show 状態
  == 状態 (1F) ==
  状態: 1階 [10.00] → 建物 [18.00] の中
)");
    // Naming the tree before its item is the way to mean another control; for a drag within the
    // same tree that is refused.
    const Run wrong = Play("scenario ツリー\nmenu ツリー\npalette ツリー\ndrag 階層 1階 -> 階層 建物\n");
    // The mistake lies in how the scenario is written, hence exit code 2.
    EXPECT_EQ(wrong.exitCode, 2);
    // Looks for a part of the message only, so the rest of its wording is free to change.
    EXPECT_NE(wrong.err.find("a tree's items drop on one item of it"), std::string::npos) << wrong.err;
}

// The palette has just been opened, so this is the contents that the add-on fills in at its start,
// with an empty status line.
TEST_F(HostRunTest, ThePalettesOwnItemsShowWithTheirListAndTree)
{
    const Run run = Play("scenario 一覧\nmenu ツリー\nshow ツリー\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Tree items are indented by their depth. The list prints two columns, although the add-on
    // sets three fields for each row. The status line ends in a blank.
    EXPECT_EQ(run.transcript, R"(# scenario: 一覧 (case.scn)
> menu ツリー
> show ツリー
  == ツリー (1F) ==
  階層:
    建物 [18.00]
      1階 [10.00]
      2階 [8.00]
  一覧:
    | 名前 | 面積 |
    | A | 4.00 |
    | B | 6.00 |
    | C | 8.00 |
  状態: 
)");
}

// Follows the rooms through module data: the save stores them because the palette is open, and the
// close shuts the palette and empties the list. The empty list after the close proves that the
// later ones come from the file and not from memory.
TEST_F(HostRunTest, SavedRoomsComeBackAfterReopeningAndOpening)
{
    // Closing, reopening and opening each shut the palette, so the menu command has to come again
    // before every show. It is also what makes the add-on read the stored rooms.
    const Run run = Play(std::string(AddRoom) + R"(save 家.pln
close
menu 部屋一覧
show 部屋リスト
reopen
menu 部屋一覧
show 部屋リスト
open 家.pln
menu 部屋一覧
show 部屋リスト
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.transcript);
    // The three lists differ only in their rows: none in the project after the close, 居間 after
    // reopen and again after open.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()), (std::vector<std::string>{
                                                                            "> save 家.pln",
                                                                            "  [saved] 家.pln (no SUMETRA data)",
                                                                            "> close",
                                                                            "> menu 部屋一覧",
                                                                            "> show 部屋リスト",
                                                                            "  == 部屋リスト (1F) ==",
                                                                            "  | 名前 | 数 | 種類 |",
                                                                            "> reopen",
                                                                            "> menu 部屋一覧",
                                                                            "> show 部屋リスト",
                                                                            "  == 部屋リスト (1F) ==",
                                                                            "  | 名前 | 数 | 種類 |",
                                                                            "  | 居間 | 2 | 居室 |",
                                                                            "> open 家.pln",
                                                                            "> menu 部屋一覧",
                                                                            "> show 部屋リスト",
                                                                            "  == 部屋リスト (1F) ==",
                                                                            "  | 名前 | 数 | 種類 |",
                                                                            "  | 居間 | 2 | 居室 |",
                                                                        }));
}

// A teamwork project whose elements are held as set up, and a zone the user draws anew with the host's tools.
TEST_F(HostRunTest, TeamworkHoldersAndAnOutlineDrawnAnew)
{
    // Play hands back nothing but text, so the steps are carried out here one by one; the session
    // stays alive after playing and the elements can be read from the host's model.
    Scenario::File file;
    Scenario::Error syntax;
    // The order of the lines matters: the slab is set up before setup teamwork, the other elements
    // after it. The last line gives the zone a new outline and a hole.
    ASSERT_TRUE(Scenario::Read("scenario 変形\n"
                               "setup slab 板 story 1F poly 0 0 1 0 1 1\n"
                               "setup teamwork\n"
                               "setup zone 居間 held 2 story 1F poly 0 0 4 0 4 3\n"
                               "setup fill 床 story 1F poly 0 0 1 0 1 1\n"
                               "setup polyline 線 held 0 story 1F poly 0 0 1 0 1 1\n"
                               "plan reshape 居間 poly 0 0 6 0 6 3 0 3 hole 1 1 2 1 2 2\n",
                               "case.scn", &file, &syntax))
        << syntax.message;
    ControlNames names;
    std::string why;
    ASSERT_TRUE(names.LoadFolder(FakeAddOnFolder() / "names", &why)) << why;
    // The session gets a folder of its own under the test's folder, so it doesn't meet the output
    // of a Play.
    HostSession session(RunFolders::Under(Folder() / "run"), FakeAddOn());
    // The add-on must be loaded before the player is made and sends it commands; why receives the
    // reason when loading fails.
    ASSERT_TRUE(session.Load(&why)) << why;
    ScenarioPlayer player(file, session, names);
    player.Play();
    // Without this stop a failed play would show up below only as wrong or missing elements.
    ASSERT_FALSE(player.Error().has_value()) << player.Error()->message;

    EXPECT_TRUE(ACAPI_TeamworkControl_HasConnection());
    // Takes the first element of the type, which is enough since the scenario sets up one of each.
    // at() throws if there is none.
    const auto holder = [](API_ElemTypeID type) { return HostElements::Record(HostElements::List(type).at(0))->header.userId; };
    // Before the project became a teamwork project nobody held the slab; after, what is set up is the user's.
    EXPECT_EQ(holder(API_SlabID), 0);
    // held 2 in the setup line names the holder outright.
    EXPECT_EQ(holder(API_ZoneID), 2);
    // The fill has no held, so it belongs to member 1, the user.
    EXPECT_EQ(holder(API_HatchID), 1);
    // held 0 leaves the element without a holder even in a teamwork project.
    EXPECT_EQ(holder(API_PolyLineID), 0);

    // Read after the reshape, so what follows describes the new outline and not the triangle from
    // setup.
    const API_Guid zone = HostElements::List(API_ZoneID).at(0);
    const std::optional<HostMemo> memo = HostElements::Memo(zone);
    ASSERT_TRUE(memo.has_value());
    // Contour ends in the coordinate array, which starts at 1. The outline's four corners and its
    // repeated first point end at 5, the hole's three corners and their closing point at 9.
    EXPECT_EQ(memo->pends, (std::vector<Int32>{0, 5, 9}));
    // Index 2 is the second corner, (6,0); the old outline had 4 there.
    EXPECT_EQ(memo->coords[2].x, 6.0);
    // The outline and the hole count as two contours.
    EXPECT_EQ(HostElements::Record(zone)->zone.poly.nSubPolys, 2);
    // The quantities struct only points at the element's quantity, so the result arrives in the
    // variable declared here.
    API_ElementQuantity quantity = {};
    API_Quantities quantities = {&quantity};
    ASSERT_EQ(ACAPI_Element_GetQuantities(zone, nullptr, &quantities), NoError);
    // 6 x 3 less the triangle of the hole; both contours' lengths.
    EXPECT_DOUBLE_EQ(quantity.zone.area, 17.5);
    // The outline gives 2 x (6 + 3) = 18, the hole two sides of 1 and a diagonal of √2. The small
    // tolerance allows for rounding in the sum.
    EXPECT_NEAR(quantity.zone.perimeter, 18.0 + 2.0 + std::sqrt(2.0), 1e-12);
}

// Saves one project, damages its file by a single bit and opens it in a second session that
// already has another zone. The open must fail as a whole and leave that zone in place.
TEST_F(HostRunTest, ADamagedProjectFileIsRefusedAndTheProjectStays)
{
    const Run saved = Play("scenario 保存\nsetup zone 居間 story 1F poly 0 0 4 0 4 3\nsave 家.pln\n");
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    std::string bytes = ReadText(Out() / "家.pln");
    // Flips the lowest bit of the middle byte. The file's length stays the same, so the damage is
    // found by the checksum.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);

    // The next run finds the damaged file in its output folder.
    Scenario::File file;
    Scenario::Error syntax;
    // The zone has another name than the saved one, which lets the end of the test tell the two
    // projects apart.
    ASSERT_TRUE(Scenario::Read("scenario 壊れた\nsetup zone 食堂 story 1F poly 0 0 4 0 4 3\nopen 家.pln\n",
                               "case.scn", &file, &syntax));
    ControlNames names;
    std::string why;
    ASSERT_TRUE(names.LoadFolder(FakeAddOnFolder() / "names", &why)) << why;
    HostSession session(RunFolders::Under(Folder() / "second"), FakeAddOn());
    ASSERT_TRUE(session.Load(&why)) << why;
    // Has to be in the session's output folder before Play, because the scenario's open looks for
    // the file there.
    WriteText(Folder() / "second" / "家.pln", bytes);
    ScenarioPlayer player(file, session, names);
    player.Play();
    // The optional is read just below, so the test stops here if the file was accepted.
    ASSERT_TRUE(player.Error().has_value());
    // The open stands in the third line of the scenario.
    EXPECT_EQ(player.Error()->line, 3);
    EXPECT_EQ(player.Error()->exitCode, 3);
    // The player's message has neither file name nor line in front; those are separate fields or
    // added by the command.
    EXPECT_EQ(player.Error()->message, "the project file was refused: 家.pln: the project file is damaged (its checksum "
                                       "does not match); expected a project file this host saved");
    const std::vector<API_Guid> zones = HostElements::List(API_ZoneID);
    // Exactly one zone: nothing of the refused file was added. The assertion also guards the index
    // below.
    ASSERT_EQ(zones.size(), 1u);
    // 食堂 comes from this scenario's setup; 居間 would mean that the damaged file had replaced the
    // project.
    EXPECT_EQ(GS::UniString(HostElements::Record(zones[0])->zone.roomName), GS::UniString(u"食堂"));
}

}  // namespace
