// The scenario reader: lines, words, comments and quotes, the answers under an action and dialog scripts, and
// the syntax errors with their lines.
#include "Scenario.h"
#include "SetupShapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Reads a text that has to parse and hands back the result for the test to inspect. The
// expectation does not stop the test, so after a refusal the caller still gets whatever is in
// `file`; that is why callers assert the number of actions before indexing into them.
Scenario::File ReadOk(const std::string& text)
{
    Scenario::File file;
    Scenario::Error error;
    // The path carries a folder so that a test can see that it is dropped from the file's name.
    // The line and message are streamed into the expectation and are printed when the read fails.
    EXPECT_TRUE(Scenario::Read(text, "dir/case.scn", &file, &error)) << error.line << ": " << error.message;
    return file;
}

// A `#` followed by a blank starts a comment, while one joined to a digit, as in `#7`, belongs to
// its word. The echo is the line rebuilt for the transcript: comment gone, runs of blanks outside
// quotes reduced to one, quoted text untouched.
TEST(ScenarioReaderTest, EchoesDropCommentsAndCollapseBlanksOutsideQuotes)
{
    const Scenario::File file = ReadOk("scenario  家の  求積 # title\n"
                                       "\n"
                                       "# a comment line\n"
                                       "## 見出し  # stays\n"
                                       "click   #7\t# the seventh item\n"
                                       "type 名前   \"a  # b\"   # c\n"
                                       "select 一覧 #12 \"x \\\"y\\\"\"\n");
    EXPECT_EQ(file.name, "case.scn");
    EXPECT_EQ(file.title, "家の 求積");
    // Seven lines give four actions: the title goes into its own field, and the blank line and the
    // comment line leave nothing behind.
    ASSERT_EQ(file.actions.size(), 4u);
    // A line starting with `##` is kept as an action whose verb is the marker itself. Its echo
    // keeps the later ` # stays`, so comment removal does not apply to it.
    EXPECT_EQ(file.actions[0].verb, "##");
    EXPECT_EQ(file.actions[0].echo, "## 見出し  # stays");
    EXPECT_EQ(file.actions[1].echo, "click #7");
    EXPECT_EQ(file.actions[1].args[0].text, "#7");
    // Three blanks before the quote shrink to one, yet the two blanks and the `#` within the
    // quotes stay. The echo keeps the quote marks, whereas the argument's text below is without
    // them.
    EXPECT_EQ(file.actions[2].echo, "type 名前 \"a  # b\"");
    EXPECT_EQ(file.actions[2].args[1].text, "a  # b");
    EXPECT_TRUE(file.actions[2].args[1].quoted);
    // Arguments are counted after the verb, so index 2 is the third word following `select`. The
    // escaped quotes arrive here as plain ones.
    EXPECT_EQ(file.actions[3].args[2].text, "x \"y\"");
    // Lines are counted from 1 in the file as written, with blank and comment lines included;
    // counting actions would give 4 here.
    EXPECT_EQ(file.actions[3].line, 7);
}

// Indented lines are answers queued under the action above them, and a dialog answer carries a
// script of its own, closed by `end`. The input ends its lines with CR LF, and the exact
// comparisons of names, buttons and paths would fail if a carriage return stayed on the last word.
TEST(ScenarioReaderTest, AnswersAndDialogScriptsBelongToTheirAction)
{
    const Scenario::File file = ReadOk("scenario t\r\n"
                                       "click 追加\r\n"
                                       "  point 1.5 -2\r\n"
                                       "  cancel\r\n"
                                       "  dialog 部屋\r\n"
                                       "    type 名前 \"居間\"\r\n"
                                       "    click 追加\r\n"
                                       "      dialog 32534\r\n"
                                       "        click OK\r\n"
                                       "      end\r\n"
                                       "    alert \"一行目\\n二行目\" -> はい\r\n"
                                       "    click OK\r\n"
                                       "  end\r\n"
                                       "  file-dialog <out>/a.csv\r\n"
                                       "  file-dialog cancel\r\n"
                                       "show plan\r\n");
    ASSERT_EQ(file.actions.size(), 2u);
    const std::vector<Scenario::Answer>& answers = file.actions[0].answers;
    // The seven are the point, the cancel, the nested dialog, the alert, the outer dialog and the
    // two file-dialog answers. Lines of a dialog script such as `type` and `click` are not answers
    // and are counted in the script instead.
    ASSERT_EQ(answers.size(), 7u);
    using Kind = Scenario::Answer::Kind;
    EXPECT_EQ(answers[0].kind, Kind::Point);
    EXPECT_EQ(answers[0].x, 1.5);
    EXPECT_EQ(answers[0].y, -2.0);
    EXPECT_EQ(answers[1].kind, Kind::Cancel);
    // The nested dialog and the alert come before the dialog whose script holds them; they are queued alike.
    EXPECT_EQ(answers[2].kind, Kind::Dialog);
    EXPECT_EQ(answers[2].name, "32534");
    EXPECT_EQ(answers[2].line, 8);
    EXPECT_EQ(answers[3].kind, Kind::Alert);
    // The scenario holds a backslash and the letter n; the reader turns the pair into a real line
    // break inside the quoted text.
    EXPECT_EQ(answers[3].text, "一行目\n二行目");
    EXPECT_EQ(answers[3].button, "はい");
    EXPECT_EQ(answers[4].kind, Kind::Dialog);
    // The outer script keeps its three controls, `type` and two `click` lines. The nested dialog
    // and the alert written between them went to the action's queue, so they leave no gap in the
    // script.
    ASSERT_EQ(answers[4].script.size(), 3u);
    EXPECT_EQ(answers[4].script[0].echo, "type 名前 \"居間\"");
    EXPECT_EQ(answers[4].script[2].line, 12);
    // The reader leaves the `<out>` marker as it is written; no folder is put in its place at this
    // stage.
    EXPECT_EQ(answers[5].path, std::optional<std::string>("<out>/a.csv"));
    // For a file dialog, `cancel` is stored as an absent path, so it cannot be confused with a
    // file of some name.
    EXPECT_EQ(answers[6].path, std::nullopt);
    EXPECT_EQ(file.actions[1].verb, "show");
}

// These verbs start their own actions at the beginning of a line. Worksheet names contain a blank,
// so they must be quoted to arrive as one argument.
TEST(ScenarioReaderTest, TeamworkWindowsAndWorksheetsAreActionsOfTheirOwn)
{
    const Scenario::File file = ReadOk("scenario t\n"
                                       "setup teamwork\n"
                                       "window plan\n"
                                       "teamwork 2 reserves worksheet \"面積計算 1階\"\n"
                                       "teamwork 2 releases worksheet \"面積計算 1階\"\n"
                                       "show worksheet \"面積計算 建物面積表\"\n");
    ASSERT_EQ(file.actions.size(), 5u);
    EXPECT_EQ(file.actions[1].verb, "window");
    EXPECT_EQ(file.actions[2].verb, "teamwork");
    // The arguments are the member's number, the word `reserves`, the word `worksheet` and then
    // the name, which puts the name at index 3. Under `show worksheet` it comes at index 1.
    EXPECT_EQ(file.actions[2].args[3].text, "面積計算 1階");
    EXPECT_EQ(file.actions[3].args[1].text, "releases");
    EXPECT_EQ(file.actions[4].args[1].text, "面積計算 建物面積表");
}

// One refused text with the error it must give. The cases run under numbered test names, so `name`
// is what identifies a case in the output, through PrintTo.
struct SyntaxCase {
    const char* name;
    std::string text;
    int line;
    // The complete message, compared character by character. It names what is wrong and then,
    // after a semicolon, what was expected, so rewording a usage text in the reader means changing
    // each case that quotes it.
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SyntaxCase. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.name; }

class ScenarioSyntaxTest : public ::testing::TestWithParam<SyntaxCase> {};

// Runs once for each entry of the table below. The line and the message are checked separately, so
// a right message on a wrong line still fails.
TEST_P(ScenarioSyntaxTest, IsRefusedWithItsLine)
{
    const SyntaxCase& c = GetParam();
    Scenario::File file;
    Scenario::Error error;
    EXPECT_FALSE(Scenario::Read(c.text, "case.scn", &file, &error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.message, c.message);
}

// The cases go roughly from the whole file inwards: title, words and quotes, the placing of
// answers and scripts, then the words of single verbs and of `setup`. Faults in a shape, such as
// two vertices, a repeated vertex or an arc of 360 degrees, are already refused while reading,
// before anything is played, and so carry a line as well. Some cases differ from an allowed form
// in one point: `to STORY` is part of `plan copy` but refused after `plan move`, and `category`
// belongs to a zone but not to a fill.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScenarioSyntaxTest,
    ::testing::Values(
        SyntaxCase{"NoTitle", "menu スメトラ\n", 1,
                   "the file does not begin with its title; expected `scenario TITLE` as its first line"},
        SyntaxCase{"EmptyFile", "", 1, "the file does not begin with its title; expected `scenario TITLE` as its first line"},
        SyntaxCase{"TitleMissing", "scenario\n", 1, "the title is missing; expected `scenario TITLE`"},
        SyntaxCase{"SecondTitle", "scenario a\nscenario b\n", 2, "a second title; expected one `scenario` line, the first"},
        SyntaxCase{"UnknownVerb", "scenario a\nclik 追加\n", 2,
                   "unknown action \"clik\"; expected scenario, setup, menu, palette, click, set, choose, type, select, "
                   "drag, sort, story, plan, undo, redo, save, close, open, reopen, show, window or teamwork"},
        SyntaxCase{"OpenQuote", "scenario a\ntype 名前 \"居間\n", 2, "the quoted text is not closed; expected a closing \""},
        SyntaxCase{"QuoteInAWord", "scenario a\ntype 名前 居\"間\"\n", 2,
                   "a double quote inside a word; expected quotes around the whole word"},
        SyntaxCase{"WordAfterAQuote", "scenario a\ntype 名前 \"居\"間\n", 2,
                   "a quoted text runs into the next word; expected a blank after the closing \""},
        SyntaxCase{"UnknownEscape", "scenario a\ntype 名前 \"a\\qb\"\n", 2,
                   "unknown escape \\q in a quoted text; expected \\\", \\\\, \\n or \\t"},
        SyntaxCase{"NotUtf8", "scenario a\nclick \xFF\n", 2,
                   "the line is not UTF-8 text; expected UTF-8 without control characters"},
        SyntaxCase{"IndentedFirst", "scenario a\n  point 0 0\n", 2,
                   "an indented line with no action above it; expected an action at the start of a line"},
        SyntaxCase{"AnswerAtTheStart", "scenario a\npoint 0 0\n", 2,
                   "the answer \"point\" stands at the start of a line; expected it indented under the action that "
                   "consumes it"},
        SyntaxCase{"ControlUnderAnAction", "scenario a\nmenu スメトラ\n  click OK\n", 3,
                   "\"click\" is not an answer; expected an answer under the action: point, cancel, dialog, alert or "
                   "file-dialog"},
        SyntaxCase{"DialogWithoutEnd", "scenario a\nclick 出力\n  dialog 出力\n    click OK\nshow plan\n", 4,
                   "the dialog script has no end; expected `end` after its last line"},
        SyntaxCase{"EndWithoutDialog", "scenario a\nclick 出力\n  end\n", 3,
                   "`end` with no dialog open; expected `end` after the lines of a `dialog NAME`"},
        SyntaxCase{"MenuInADialog", "scenario a\nclick 出力\n  dialog 出力\n    menu スメトラ\n  end\n", 4,
                   "\"menu\" cannot stand in a dialog script; expected click, set, choose, type, select, drag, sort, show, "
                   "an answer, or end"},
        SyntaxCase{"PointWithOneNumber", "scenario a\nmenu x\n  point 1\n", 3, "a point needs two numbers; expected `point X Y` in metres"},
        SyntaxCase{"PointNotANumber", "scenario a\nmenu x\n  point 1 1,5\n", 3,
                   "a point needs two numbers; expected `point X Y` in metres"},
        SyntaxCase{"AlertWithoutArrow", "scenario a\nmenu x\n  alert \"a\" はい\n", 3,
                   "wrong words for alert; expected `alert \"TEXT\" -> BUTTON`"},
        SyntaxCase{"SetWithoutValue", "scenario a\nset 数\n", 2, "wrong words for set; expected `set CONTROL VALUE`"},
        SyntaxCase{"SelectWithoutKey", "scenario a\nselect 一覧\n", 2, "wrong words for select; expected `select LIST KEY…`"},
        SyntaxCase{"DragWithoutTarget", "scenario a\ndrag 一覧 A ->\n", 2,
                   "the drag lacks its rows or its target; expected `drag LIST KEY… -> TARGET` (a tree item, `above KEY` "
                   "or `below KEY`)"},
        SyntaxCase{"DragAboveTwoRows", "scenario a\ndrag 一覧 A -> above B C\n", 2,
                   "one row key after above; expected `drag LIST KEY… -> TARGET` (a tree item, `above KEY` or `below "
                   "KEY`)"},
        SyntaxCase{"PlanMoveWithoutOffset", "scenario a\nplan move ○1 1\n", 2,
                   "wrong words for plan move; expected `plan select NAME…`, `plan deselect`, `plan move FIGURE DX DY`, "
                   "`plan delete FIGURE`, `plan copy FIGURE DX DY [to STORY]` or `plan reshape NAME poly X Y …`"},
        SyntaxCase{"PlanCopyToNoStory", "scenario a\nplan copy ○1 1 0 to\n", 2,
                   "wrong words for plan copy; expected `plan select NAME…`, `plan deselect`, `plan move FIGURE DX DY`, "
                   "`plan delete FIGURE`, `plan copy FIGURE DX DY [to STORY]` or `plan reshape NAME poly X Y …`"},
        SyntaxCase{"PlanMoveToAStory", "scenario a\nplan move ○1 1 0 to 2階\n", 2,
                   "wrong words for plan move; expected `plan select NAME…`, `plan deselect`, `plan move FIGURE DX DY`, "
                   "`plan delete FIGURE`, `plan copy FIGURE DX DY [to STORY]` or `plan reshape NAME poly X Y …`"},
        SyntaxCase{"ReshapeWithoutPoly", "scenario a\nplan reshape 居間 0 0 1 0 1 1\n", 2,
                   "wrong words for plan reshape; expected `plan reshape NAME poly X Y [arc A] X Y … [hole X Y …]`"},
        SyntaxCase{"ReshapeOfTwoVertices", "scenario a\nplan reshape 居間 poly 0 0 1 0\n", 2,
                   "an outline or hole has fewer than three vertices; expected `plan reshape NAME poly X Y [arc A] X Y … "
                   "[hole X Y …]`"},
        SyntaxCase{"ShowTwoNames", "scenario a\nshow メイン 計算ツリー\n", 2,
                   "wrong words for show; expected `show NAME`, `show undo`, `show plan`, `show file \"NAME\"` or `show "
                   "worksheet \"NAME\"`"},
        SyntaxCase{"CloseWithAWord", "scenario a\nclose now\n", 2, "wrong words for close; expected `close` alone"},
        SyntaxCase{"StoryWithoutLevel", "scenario a\nsetup stories 1階 2階@3\n", 2,
                   "\"1階\" is not a story; expected NAME@LEVEL with the level in metres"},
        SyntaxCase{"StoryTwice", "scenario a\nsetup stories 1階@0 1階@3\n", 2, "story \"1階\" is given twice; expected each name once"},
        SyntaxCase{"ZoneWithoutStory", "scenario a\nsetup zone 居間 poly 0 0 1 0 1 1\n", 2,
                   "the zone has no story; expected `setup zone NAME [no NO] [id ID] [category CAT] [held N] story S poly "
                   "X Y [arc A] X Y … [hole X Y …]`"},
        SyntaxCase{"ZoneOfTwoVertices", "scenario a\nsetup zone 居間 story 1F poly 0 0 1 0\n", 2,
                   "an outline or hole has fewer than three vertices; expected `setup zone NAME [no NO] [id ID] [category "
                   "CAT] [held N] story S poly X Y [arc A] X Y … [hole X Y …]`"},
        SyntaxCase{"ArcFirst", "scenario a\nsetup fill 床 story 1F poly arc 90 0 0 1 0 1 1\n", 2,
                   "`arc` before the first vertex of an outline; expected `setup fill NAME [id ID] [held N] story S poly X "
                   "Y [arc A] X Y … [hole X Y …]`"},
        SyntaxCase{"FullCircleArc", "scenario a\nsetup slab 床 story 1F poly 0 0 arc 360 1 0 1 1\n", 2,
                   "an arc of 360 degrees; expected `setup slab NAME [id ID] [held N] story S poly X Y [arc A] X Y … [hole X "
                   "Y …]`"},
        SyntaxCase{"PolylineWithAHole", "scenario a\nsetup polyline 線 story 1F poly 0 0 4 0 4 4 hole 1 1 2 1 2 2\n", 2,
                   "a polyline has no holes; expected `setup polyline NAME [id ID] [held N] story S poly X Y [arc A] X Y …`"},
        SyntaxCase{"CategoryOfAFill", "scenario a\nsetup fill 床 category 居室 story 1F poly 0 0 4 0 4 4\n", 2,
                   "unknown word \"category\" before poly; expected `setup fill NAME [id ID] [held N] story S poly X Y "
                   "[arc A] X Y … [hole X Y …]`"},
        SyntaxCase{"HeldByNobodyInWords", "scenario a\nsetup zone 居間 held 誰 story 1F poly 0 0 4 0 4 4\n", 2,
                   "`held` needs a team member's number from 0; expected `setup zone NAME [no NO] [id ID] [category CAT] "
                   "[held N] story S poly X Y [arc A] X Y … [hole X Y …]`"},
        SyntaxCase{"TeamworkWithAUser", "scenario a\nsetup teamwork 2\n", 2,
                   "wrong words for setup; expected `setup teamwork`"},
        SyntaxCase{"RepeatedVertex", "scenario a\nsetup zone 居間 story 1F poly 0 0 0 0 1 1 0 1\n", 2,
                   "a vertex repeats the one before it; expected `setup zone NAME [no NO] [id ID] [category CAT] [held N] "
                   "story S poly X Y [arc A] X Y … [hole X Y …]`"},
        SyntaxCase{"UnknownSetup", "scenario a\nsetup wall 壁\n", 2,
                   "unknown setup \"wall\"; expected stories, story, teamwork, pattern-file, settings-file, zone, fill, "
                   "slab or polyline"},
        SyntaxCase{"WindowOfAWorksheet", "scenario a\nwindow \"面積計算 1階\"\n", 2,
                   "wrong words for window; expected `window plan`"},
        SyntaxCase{"TeamworkWithoutMember", "scenario a\nteamwork reserves worksheet \"面積計算 1階\"\n", 2,
                   "wrong words for teamwork; expected `teamwork N reserves worksheet \"NAME\"` or `teamwork N "
                   "releases worksheet \"NAME\"`"},
        SyntaxCase{"TeamworkTakes", "scenario a\nteamwork 2 takes worksheet \"面積計算 1階\"\n", 2,
                   "a team member reserves or releases; expected `teamwork N reserves worksheet \"NAME\"` or `teamwork "
                   "N releases worksheet \"NAME\"`"},
        SyntaxCase{"TeamworkOfAFigure", "scenario a\nteamwork 2 reserves figure ○1\n", 2,
                   "what the member reserves or releases; expected `teamwork N reserves worksheet \"NAME\"` or "
                   "`teamwork N releases worksheet \"NAME\"`"}));

// The decimal sign is a point whatever the machine's locale, and the whole word must be used up by
// the number. Signs and exponents are allowed: -0.5e1 is -5.
TEST(ScenarioReaderTest, NumbersAreReadInTheCLocaleOnly)
{
    double value = 0.0;
    EXPECT_TRUE(Scenario::ParseNumber("2.01", &value));
    EXPECT_EQ(value, 2.01);
    EXPECT_TRUE(Scenario::ParseNumber("-0.5e1", &value));
    EXPECT_EQ(value, -5.0);
    EXPECT_TRUE(Scenario::ParseNumber("+3", &value));
    EXPECT_EQ(value, 3.0);
    // Several of these would pass a plain `strtod`, which accepts `nan`, `inf`, hexadecimal and
    // leading blanks, and stops quietly at the comma of `2,01` or the unit of `1.5m`. Here each
    // one has to be refused.
    for (const char* bad : {"", "2,01", "1.5m", "nan", "inf", "0x10", "++1", " 1"}) {
        EXPECT_FALSE(Scenario::ParseNumber(bad, &value)) << bad;
    }
}

TEST(SetupShapeTest, OutlinesKeepTheirArcsAndHoles)
{
    // The words start at the kind of element; the verb `setup` is not among them. Coordinates are
    // taken in pairs after `poly`, and `hole` begins a further contour.
    std::vector<Scenario::Word> words;
    for (const char* w : {"zone", "和室", "no", "104", "id", "Z-4", "category", "居室", "story", "1階", "poly", "0", "0",
                          "4", "0", "arc", "-90", "4", "4", "0", "4", "hole", "1", "1", "2", "1", "2", "2", "arc", "45"}) {
        words.push_back({w, false});
    }
    SetupShape shape;
    std::string why;
    ASSERT_TRUE(ParseSetupShape(words, &shape, &why)) << why;
    EXPECT_EQ(shape.name, "和室");
    EXPECT_EQ(shape.number, "104");
    EXPECT_EQ(shape.id, "Z-4");
    EXPECT_EQ(shape.category, "居室");
    EXPECT_EQ(shape.story, "1階");
    // No `held` was given. The mark for that is -1 because 0 is already a valid team member's
    // number.
    EXPECT_EQ(shape.held, -1);
    ASSERT_EQ(shape.contours.size(), 2u);
    // An arc is stored on the vertex its edge starts from. `arc -90` follows the second vertex (4,
    // 0), so it sits at index 1 and bends the edge from there to (4, 4).
    EXPECT_EQ(shape.contours[0][1].arc, -90.0);
    EXPECT_EQ(shape.contours[1][2].arc, 45.0);  // the closing edge of the hole
}

// The optional words may be left out: here `held` is given without an id, and the outline has
// three vertices, the fewest allowed.
TEST(SetupShapeTest, AnElementHeldByATeamMember)
{
    std::vector<Scenario::Word> words;
    for (const char* w : {"slab", "床", "held", "2", "story", "1階", "poly", "0", "0", "4", "0", "4", "4"}) {
        words.push_back({w, false});
    }
    SetupShape shape;
    std::string why;
    ASSERT_TRUE(ParseSetupShape(words, &shape, &why)) << why;
    EXPECT_EQ(shape.held, 2);
    // Index 3 is the word after `held`. -1 is refused as input although the field uses it for an
    // element nobody holds; a fraction is refused too.
    words[3].text = "-1";
    EXPECT_FALSE(ParseSetupShape(words, &shape, &why));
    words[3].text = "1.5";
    EXPECT_FALSE(ParseSetupShape(words, &shape, &why));
}

// The memo the host keeps: coordinates from 1, each contour closed, its arcs in radians; a zone's quantities.
TEST(SetupShapeTest, AnOutlinesMemoAndAZonesQuantities)
{
    const ShapeContours contours = {{{0, 0, 0}, {4, 0, 90}, {4, 4, 0}, {0, 4, 0}}, {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}}};
    const HostMemo memo = OutlineMemo(contours);
    // Index 0 is an unused slot. The outline's four points and its closing one take 1 to 5, the
    // hole's three and its closing one take 6 to 9, which makes ten entries.
    ASSERT_EQ(memo.coords.size(), 10u);
    EXPECT_EQ(memo.coords[5].x, 0.0);  // the outline closed by its first point
    EXPECT_EQ(memo.coords[9].x, 1.0);  // and the hole by its own
    // A leading 0, then the index of the last point of each contour. A contour therefore starts
    // one past the entry before it: the hole runs from 6 to 9.
    EXPECT_EQ(memo.pends, (std::vector<Int32>{0, 5, 9}));
    ASSERT_EQ(memo.parcs.size(), 1u);
    // The 90 degrees stand on the outline's second vertex, which is coordinate 2 when counting
    // from 1, and the edge ends at coordinate 3.
    EXPECT_EQ(memo.parcs[0].begIndex, 2);
    EXPECT_EQ(memo.parcs[0].endIndex, 3);
    EXPECT_NEAR(memo.parcs[0].arcAngle, 3.14159265358979323846 / 2.0, 1e-15);
    const API_ElementQuantity q = ZoneQuantities(contours);
    // 16 and the quarter-circle segment of radius 2√2 (2π - 4), less the hole's half.
    EXPECT_NEAR(q.zone.area, 16.0 + (2.0 * 3.14159265358979323846 - 4.0) - 0.5, 1e-12);
}

// Areas and lengths against the circle's own formulas: a square with a half-disc on one side, and the same
// with the half-disc cut out.
TEST(SetupShapeTest, AreaAndLengthOfArcEdges)
{
    const double pi = 3.14159265358979323846;
    // The 180 degrees bend the top edge, from (2, 2) to (0, 2), into a half circle of radius 1. In
    // a counter-clockwise contour a positive angle bulges outwards, so the area grows by π/2 to
    // about 5.571; three straight sides of 2 and the half circumference π give the length.
    const std::vector<ShapeVertex> bulging = {{0, 0, 0}, {2, 0, 0}, {2, 2, 180}, {0, 2, 0}};
    EXPECT_NEAR(ContourArea(bulging), 4.0 + pi / 2.0, 1e-12);
    EXPECT_NEAR(ContourLength(bulging), 6.0 + pi, 1e-12);
    const std::vector<ShapeVertex> cut = {{0, 0, 0}, {2, 0, 0}, {2, 2, -180}, {0, 2, 0}};
    EXPECT_NEAR(ContourArea(cut), 4.0 - pi / 2.0, 1e-12);
    // Clockwise, the sign turns and the arc's part with it.
    const std::vector<ShapeVertex> clockwise = {{0, 2, 0}, {2, 2, 180}, {2, 0, 0}, {0, 0, 0}};
    EXPECT_NEAR(ContourArea(clockwise), -(4.0 - pi / 2.0), 1e-12);
}

}  // namespace
