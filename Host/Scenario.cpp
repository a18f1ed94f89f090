/*
 * Turns the text of a scenario into a title and a list of checked actions, or stops at an error
 * and says on which line. Read cuts the text into lines, checks their bytes and has Split break
 * them into words; Reader then walks the lines that are left with one shared position, making an
 * action of an unindented line and answers of the indented ones below it. All lines are split
 * before any action's form is checked, so an unclosed quote near the end is reported ahead of a
 * wrong verb near the start. Failures travel back as false, with the Error filled where they were
 * found.
 */
#include "Scenario.h"

#include "SetupShapes.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <set>

namespace Scenario {

namespace {

// One line of the file split into words.
struct Line {
    // Counted from 1 over all lines of the file, blank ones and comments included, so it still
    // fits the file after those lines are dropped.
    int number = 0;
    bool indented = false;
    bool heading = false;
    // Stays empty for a heading; Read keeps other lines only if they have at least one word, which
    // is why Reader may use words[0] without a test.
    std::vector<Word> words;
    // For a heading, the line without trailing blanks; otherwise the words as written, with their
    // quotes and escapes, joined by single blanks.
    std::string echo;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the bytes are UTF-8 without NUL or other control characters than tab.
bool CleanUtf8(const std::string& text)
{
    // Each turn of the loop decodes one character: the lead byte gives the count of following
    // bytes and the smallest code that length may carry.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // A carriage return fails here too; Read has already removed the one that ends a CRLF
            // line.
            if (c < 0x20 && c != '\t') return false;
            if (c == 0x7F) return false;
            ++i;
            continue;
        }
        int extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
            code = c & 0x07;
        } else {
            return false;
        }
        // The last following byte must still lie inside the text: a two-byte lead at index 4 of 5
        // bytes gives 4 + 1 >= 5 and is refused before anything past the end is read.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses codes written longer than needed, codes past the Unicode range and surrogates.
        // The bytes C0 80, for instance, decode to 0, which is below the 0x80 a two-byte form must
        // reach.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Splits a line into words; false with the reason on an unclosed quote or a stray one.
bool Split(const std::string& text, Line* line, std::string* why)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Only whether there is a leading blank counts, not how many; the depth of nested lines plays
    // no part later.
    line->indented = i > 0;
    // An indented "##" is no heading: it falls through to the word loop, where it starts a
    // comment, and the line ends up without words.
    if (!line->indented && text.compare(0, 2, "##") == 0) {
        line->heading = true;
        std::size_t end = text.size();
        while (end > 0 && IsBlank(text[end - 1])) --end;
        line->echo = text.substr(0, end);
        return true;
    }
    std::string echo;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i >= text.size()) break;
        // A "#" directly before a digit begins a word, so `#12` is kept while `# 12` is a comment.
        if (text[i] == '#' && !(i + 1 < text.size() && IsDigit(text[i + 1]))) break;  // a comment
        Word word;
        const std::size_t start = i;
        if (text[i] == '"') {
            // The flag lets later checks tell a quoted text from a keyword or an arrow with the
            // same letters. An empty pair of quotes still makes a word, with empty text.
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char c = text[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // An escape consumes both characters at once, so an escaped quote never reaches
                // the closing test above. A backslash at the very end of the line is taken as
                // plain text, and the line then fails as unclosed.
                if (c == '\\' && i + 1 < text.size()) {
                    const char e = text[i + 1];
                    if (e == 'n') {
                        word.text += '\n';
                    } else if (e == 't') {
                        word.text += '\t';
                    } else if (e == '"' || e == '\\') {
                        word.text += e;
                    } else {
                        *why = std::string("unknown escape \\") + e + " in a quoted text; expected \\\", \\\\, \\n or \\t";
                        return false;
                    }
                    i += 2;
                    continue;
                }
                word.text += c;
                ++i;
            }
            if (!closed) {
                *why = "the quoted text is not closed; expected a closing \"";
                return false;
            }
            // A comment needs a blank before it here: `"a"# note` is an error, whereas an unquoted
            // word simply ends at the "#".
            if (i < text.size() && !IsBlank(text[i])) {
                *why = "a quoted text runs into the next word; expected a blank after the closing \"";
                return false;
            }
        } else {
            while (i < text.size() && !IsBlank(text[i])) {
                if (text[i] == '"') {
                    *why = "a double quote inside a word; expected quotes around the whole word";
                    return false;
                }
                // The same rule as at the start of a word: `a#1` stays one word, while `a#b` gives
                // `a` and leaves the rest to the outer loop, which stops there.
                if (text[i] == '#' && !(i + 1 < text.size() && IsDigit(text[i + 1]))) break;
                word.text += text[i];
                ++i;
            }
        }
        if (!echo.empty()) echo += ' ';
        // Copied from the source rather than from word.text, so that the quotes and escapes stay
        // visible in messages.
        echo += text.substr(start, i - start);
        line->words.push_back(std::move(word));
    }
    line->echo = echo;
    return true;
}

// Works through the split lines once, front to back, by recursive descent; a method that takes a
// line moves pos_ past it before handling it, so a nested call starts at the next line.
class Reader {
public:
    Reader(std::vector<Line> lines, Error* error) : lines_(std::move(lines)), error_(error) {}

    // Expects an empty title and action list in the file, since it appends to both. On failure the
    // actions read so far remain in it.
    bool ReadAll(File* file)
    {
        // Blank lines and comments may stand above the title, as they are no longer in lines_; a
        // heading may not.
        if (lines_.empty() || lines_[0].heading || lines_[0].indented || lines_[0].words.empty() ||
            lines_[0].words[0].quoted || lines_[0].words[0].text != "scenario") {
            const int at = lines_.empty() ? 1 : lines_[0].number;
            return Fail(at, lines_.empty() ? "" : lines_[0].echo, "the file does not begin with its title",
                        "`scenario TITLE` as its first line");
        }
        if (lines_[0].words.size() < 2) return Fail(lines_[0], "the title is missing", "`scenario TITLE`");
        // The title need not be quoted: its words are joined by one blank, so `scenario Two
        // rooms` gives "Two rooms".
        for (std::size_t k = 1; k < lines_[0].words.size(); ++k) {
            if (k > 1) file->title += ' ';
            file->title += lines_[0].words[k].text;
        }
        pos_ = 1;
        while (pos_ < lines_.size()) {
            const Line& line = lines_[pos_];
            // ReadAnswers takes the indented lines below an action, so this is met only right
            // below the title or a heading.
            if (line.indented) {
                return Fail(line, "an indented line with no action above it", "an action at the start of a line");
            }
            ++pos_;
            if (line.heading) {
                Action heading;
                heading.line = line.number;
                heading.verb = "##";
                heading.echo = line.echo;
                file->actions.push_back(std::move(heading));
                continue;
            }
            Action action;
            if (!MakeAction(line, false, &action)) return false;
            // The null script is never used: outside a dialog, ReadAnswers fails on a control line
            // before it would store it.
            if (!ReadAnswers(&action.answers, nullptr, false)) return false;
            file->actions.push_back(std::move(action));
        }
        return true;
    }

private:
    // Returns false in every case, so that a check can end in `return condition || Fail(...)`.
    bool Fail(int line, const std::string& action, const std::string& what, const std::string& expected)
    {
        error_->line = line;
        error_->action = action;
        error_->message = what + "; expected " + expected;
        return false;
    }
    bool Fail(const Line& line, const std::string& what, const std::string& expected)
    {
        return Fail(line.number, line.echo, what, expected);
    }

    // Needs a line with at least one word; begin() + 1 is not valid on an empty list.
    static std::vector<Word> Rest(const Line& line)
    {
        return std::vector<Word>(line.words.begin() + 1, line.words.end());
    }

    // Fills the action first and checks it afterwards, because CheckForm works on the verb and
    // arguments already separated.
    bool MakeAction(const Line& line, bool inDialog, Action* action)
    {
        action->line = line.number;
        action->echo = line.echo;
        if (line.words[0].quoted) return Fail(line, "the action is a quoted text", "a verb such as click or show");
        action->verb = line.words[0].text;
        action->args = Rest(line);
        return CheckForm(line, *action, inDialog);
    }

    // The limits count the words after the verb, sub-keywords included: `setup story NAME` has
    // two, `story` and the name.
    bool Count(const Line& line, const Action& a, std::size_t least, std::size_t most, const char* form)
    {
        if (a.args.size() < least || a.args.size() > most) return Fail(line, "wrong words for " + a.verb, form);
        return true;
    }

    // Checks the shape of an action and changes nothing in it. Names of controls, palettes or
    // stories pass unexamined; a new verb needs its branch here and, if allowed in dialogs, an
    // entry in the set.
    bool CheckForm(const Line& line, const Action& a, bool inDialog)
    {
        static const std::set<std::string> controls = {"click", "set", "choose", "type", "select", "drag", "sort", "show"};
        if (inDialog && controls.count(a.verb) == 0) {
            return Fail(line, "\"" + a.verb + "\" cannot stand in a dialog script",
                        "click, set, choose, type, select, drag, sort, show, an answer, or end");
        }
        const std::string& v = a.verb;
        // The largest size_t, which serves as "no upper limit" for Count.
        const std::size_t many = static_cast<std::size_t>(-1);
        if (v == "scenario") return Fail(line, "a second title", "one `scenario` line, the first");
        if (v == "setup") return CheckSetup(line, a);
        if (v == "menu") return Count(line, a, 1, 1, "`menu NAME`");
        if (v == "palette") return Count(line, a, 1, 1, "`palette NAME`");
        if (v == "click") return Count(line, a, 1, 1, "`click CONTROL`");
        if (v == "set") return Count(line, a, 2, 2, "`set CONTROL VALUE`");
        if (v == "choose") return Count(line, a, 2, 2, "`choose CONTROL ENTRY`");
        if (v == "type") return Count(line, a, 2, 2, "`type CONTROL \"text\"`");
        if (v == "select") return Count(line, a, 2, many, "`select LIST KEY…`");
        if (v == "drag") return CheckDrag(line, a);
        if (v == "sort") return Count(line, a, 2, 2, "`sort LIST HEADER`");
        if (v == "story") return Count(line, a, 1, 1, "`story NAME`");
        if (v == "plan") return CheckPlan(line, a);
        if (v == "undo" || v == "redo" || v == "close" || v == "reopen") {
            // The temporary string lives until the whole return expression is done, so the pointer
            // stays valid while Count uses it.
            return Count(line, a, 0, 0, ("`" + v + "` alone").c_str());
        }
        if (v == "save") return Count(line, a, 1, 1, "`save FILE`");
        if (v == "open") return Count(line, a, 1, 1, "`open FILE`");
        if (v == "show") return CheckShow(line, a);
        if (v == "window") {
            return (a.args.size() == 1 && !a.args[0].quoted && a.args[0].text == "plan") ||
                   Fail(line, "wrong words for window", "`window plan`");
        }
        if (v == "teamwork") return CheckTeamwork(line, a);
        // ReadAnswers takes these verbs itself on indented lines, so they arrive here only from an
        // unindented one.
        if (v == "point" || v == "cancel" || v == "dialog" || v == "alert" || v == "file-dialog" || v == "end") {
            return Fail(line, "the answer \"" + v + "\" stands at the start of a line",
                        "it indented under the action that consumes it");
        }
        return Fail(line, "unknown action \"" + v + "\"",
                    "scenario, setup, menu, palette, click, set, choose, type, select, drag, sort, story, plan, undo, "
                    "redo, save, close, open, reopen, show, window or teamwork");
    }

    bool CheckSetup(const Line& line, const Action& a)
    {
        if (a.args.empty()) {
            return Fail(line, "setup of what",
                        "`setup stories|story|teamwork|pattern-file|settings-file|zone|fill|slab|polyline …`");
        }
        const std::string& what = a.args[0].text;
        if (what == "stories") {
            if (a.args.size() < 2) return Fail(line, "no story given", "`setup stories NAME@LEVEL …`");
            // Catches a name given twice in the same line, even with different levels; separate
            // `setup stories` lines are not compared.
            std::set<std::string> names;
            for (std::size_t k = 1; k < a.args.size(); ++k) {
                std::string name;
                double level = 0.0;
                if (!SplitStory(a.args[k].text, &name, &level)) {
                    return Fail(line, "\"" + a.args[k].text + "\" is not a story", "NAME@LEVEL with the level in metres");
                }
                if (!names.insert(name).second) return Fail(line, "story \"" + name + "\" is given twice", "each name once");
            }
            return true;
        }
        if (what == "story") return Count(line, a, 2, 2, "`setup story NAME`");
        if (what == "teamwork") return Count(line, a, 1, 1, "`setup teamwork`");
        // Only the count is checked; `none` and a file name are not told apart here.
        if (what == "pattern-file" || what == "settings-file") {
            return Count(line, a, 2, 2, ("`setup " + what + " none|FILE`").c_str());
        }
        if (what == "zone" || what == "fill" || what == "slab" || what == "polyline") {
            // The shape is parsed only to find errors and then dropped; the action keeps its plain
            // words.
            SetupShape shape;
            std::string why;
            if (!ParseSetupShape(a.args, &shape, &why)) return Fail(line, why, SetupShapeForm(what));
            return true;
        }
        return Fail(line, "unknown setup \"" + what + "\"",
                    "stories, story, teamwork, pattern-file, settings-file, zone, fill, slab or polyline");
    }

    bool CheckTeamwork(const Line& line, const Action& a)
    {
        const char* form = "`teamwork N reserves worksheet \"NAME\"` or `teamwork N releases worksheet \"NAME\"`";
        // The number is read as a double and must be whole: `2.5` becomes 2 when cast and no
        // longer matches. The range is tested before the cast, since casting a double that does
        // not fit an int is undefined.
        double member = 0.0;
        if (a.args.size() != 4 || !ParseNumber(a.args[0].text, &member) || member < 1 || member > 32767 ||
            member != static_cast<double>(static_cast<int>(member))) {
            return Fail(line, "wrong words for teamwork", form);
        }
        if (a.args[1].text != "reserves" && a.args[1].text != "releases") {
            return Fail(line, "a team member reserves or releases", form);
        }
        if (a.args[2].text != "worksheet") return Fail(line, "what the member reserves or releases", form);
        return true;
    }

    bool CheckDrag(const Line& line, const Action& a)
    {
        // Finds the first unquoted arrow; a quoted "->" counts as an ordinary key. Without an
        // arrow the index ends at the size of the list, and the test below refuses it.
        std::size_t arrow = 0;
        while (arrow < a.args.size() && !(a.args[arrow].text == "->" && !a.args[arrow].quoted)) ++arrow;
        const char* form = "`drag LIST KEY… -> TARGET` (a tree item, `above KEY` or `below KEY`)";
        if (arrow < 2 || arrow + 1 >= a.args.size()) return Fail(line, "the drag lacks its rows or its target", form);
        // Words after the arrow: `drag Tree 3 4 -> below 7` has six arguments with the arrow at
        // index 3, so 6 - 3 - 1 = 2, as `below` requires.
        const std::size_t target = a.args.size() - arrow - 1;
        const std::string& first = a.args[arrow + 1].text;
        if ((first == "above" || first == "below") && target != 2) return Fail(line, "one row key after " + first, form);
        if (target > 2) return Fail(line, "too many words after ->", form);
        return true;
    }

    bool CheckPlan(const Line& line, const Action& a)
    {
        const char* form = "`plan select NAME…`, `plan deselect`, `plan move FIGURE DX DY`, `plan delete FIGURE`, "
                           "`plan copy FIGURE DX DY [to STORY]` or `plan reshape NAME poly X Y …`";
        if (a.args.empty()) return Fail(line, "plan what", form);
        const std::string& what = a.args[0].text;
        if (what == "select") return a.args.size() >= 2 || Fail(line, "nothing to select", form);
        if (what == "deselect") return a.args.size() == 1 || Fail(line, "words after deselect", form);
        if (what == "delete") return a.args.size() == 2 || Fail(line, "wrong words for plan delete", form);
        if (what == "reshape") {
            ShapeContours contours;
            std::string why;
            // The arguments are `reshape`, the name and `poly`. Refusing `poly` as the name
            // catches a line where the name was left out.
            if (a.args.size() < 3 || a.args[1].quoted || a.args[1].text == "poly" || !IsPoly(a.args[2])) {
                return Fail(line, "wrong words for plan reshape", "`plan reshape NAME poly X Y [arc A] X Y … [hole X Y …]`");
            }
            // Starts at word 3, the first one after `poly`.
            if (!ParseOutline(a.args, 3, true, &contours, &why)) {
                return Fail(line, why, "`plan reshape NAME poly X Y [arc A] X Y … [hole X Y …]`");
            }
            return true;
        }
        if (what == "move" || what == "copy") {
            double value = 0.0;
            // Only a copy may name a story, and then has exactly six words: `copy`, the figure,
            // two distances, `to` and the story. A move with the same words fails the count below.
            const bool toStory = what == "copy" && a.args.size() == 6 && a.args[4].text == "to" && !a.args[4].quoted;
            // Both distances go into the same variable, as only their being numbers matters here.
            if ((a.args.size() != 4 && !toStory) || !ParseNumber(a.args[2].text, &value) ||
                !ParseNumber(a.args[3].text, &value)) {
                return Fail(line, "wrong words for plan " + what, form);
            }
            return true;
        }
        return Fail(line, "unknown plan action \"" + what + "\"", form);
    }

    static bool IsPoly(const Word& word) { return !word.quoted && word.text == "poly"; }

    bool CheckShow(const Line& line, const Action& a)
    {
        const char* form = "`show NAME`, `show undo`, `show plan`, `show file \"NAME\"` or `show worksheet \"NAME\"`";
        if (a.args.empty()) return Fail(line, "show what", form);
        // Quoting turns the keyword into a plain name: `show "file"` shows something called file,
        // while `show file` lacks its argument.
        const bool named = !a.args[0].quoted && (a.args[0].text == "file" || a.args[0].text == "worksheet");
        if (named ? a.args.size() != 2 : a.args.size() != 1) return Fail(line, "wrong words for show", form);
        return true;
    }

    // Reads the indented lines below an action (or inside a dialog script until its end) into answers, and the
    // control lines of a dialog script into script.
    bool ReadAnswers(std::vector<Answer>* answers, std::vector<Action>* script, bool inDialog)
    {
        // Outside a dialog, the first unindented line or the end of the file finishes the list; no
        // answers at all is fine. Inside one, only `end` finishes it properly.
        while (pos_ < lines_.size() && lines_[pos_].indented) {
            const Line& line = lines_[pos_];
            ++pos_;
            const std::string& verb = line.words[0].text;
            if (line.words[0].quoted) return Fail(line, "the line begins with a quoted text", "an answer or a control");
            if (verb == "end") {
                if (!inDialog) return Fail(line, "`end` with no dialog open", "`end` after the lines of a `dialog NAME`");
                if (line.words.size() != 1) return Fail(line, "words after end", "`end` alone");
                return true;
            }
            if (verb == "point" || verb == "cancel" || verb == "alert" || verb == "file-dialog" || verb == "dialog") {
                Answer answer;
                answer.line = line.number;
                answer.echo = line.echo;
                if (!MakeAnswer(line, &answer)) return false;
                if (answer.kind == Answer::Kind::Dialog) {
                    // Answers inside the script go to the same list as the action's own, while
                    // control lines go to this dialog's script. The dialog is appended after its
                    // script is read, so with `point 1 2` inside it, the list holds the point
                    // first and then the dialog.
                    if (!ReadAnswers(answers, &answer.script, true)) return false;
                }
                answers->push_back(std::move(answer));
                continue;
            }
            if (!inDialog) {
                return Fail(line, "\"" + verb + "\" is not an answer",
                            "an answer under the action: point, cancel, dialog, alert or file-dialog");
            }
            // Its answers list stays empty, because answers found in a script are collected for
            // the top-level action.
            Action action;
            if (!MakeAction(line, true, &action)) return false;
            script->push_back(std::move(action));
        }
        // The lines ran out before `end`. pos_ is at least 1 here, as the `dialog` line itself was
        // taken, so the last line read can be named in the error.
        if (inDialog) {
            const int last = lines_[pos_ - 1].number;
            return Fail(last, lines_[pos_ - 1].echo, "the dialog script has no end", "`end` after its last line");
        }
        return true;
    }

    // Called only for the five answer verbs, so whatever passes the four tests below is a
    // file-dialog. Only the fields of the chosen kind are filled.
    bool MakeAnswer(const Line& line, Answer* answer)
    {
        const std::string& verb = line.words[0].text;
        const std::vector<Word> args = Rest(line);
        if (verb == "point") {
            answer->kind = Answer::Kind::Point;
            if (args.size() != 2 || !ParseNumber(args[0].text, &answer->x) || !ParseNumber(args[1].text, &answer->y)) {
                return Fail(line, "a point needs two numbers", "`point X Y` in metres");
            }
            return true;
        }
        if (verb == "cancel") {
            answer->kind = Answer::Kind::Cancel;
            return args.empty() || Fail(line, "words after cancel", "`cancel` alone");
        }
        if (verb == "dialog") {
            answer->kind = Answer::Kind::Dialog;
            if (args.size() != 1) return Fail(line, "wrong words for dialog", "`dialog NAME` with its lines and an `end`");
            answer->name = args[0].text;
            return true;
        }
        if (verb == "alert") {
            answer->kind = Answer::Kind::Alert;
            // The arrow must be unquoted; the alert's text and the button may be written either
            // way.
            if (args.size() != 3 || args[1].quoted || args[1].text != "->") {
                return Fail(line, "wrong words for alert", "`alert \"TEXT\" -> BUTTON`");
            }
            answer->text = args[0].text;
            answer->button = args[2].text;
            return true;
        }
        answer->kind = Answer::Kind::FileDialog;
        if (args.size() != 1) return Fail(line, "wrong words for file-dialog", "`file-dialog PATH` or `file-dialog cancel`");
        // A bare `cancel` leaves the path unset, which means the dialog is cancelled; `file-dialog
        // "cancel"` means a file of that name.
        if (!(args[0].text == "cancel" && !args[0].quoted)) answer->path = args[0].text;
        return true;
    }

    // Not changed after construction, so the references to lines held during nested calls stay
    // valid.
    std::vector<Line> lines_;
    // Not owned; it must outlive the reader.
    Error* error_;
    // Index of the next line not yet taken.
    std::size_t pos_ = 0;
};

}  // namespace

// Leaves the value untouched when it returns false.
bool ParseNumber(const std::string& word, double* value)
{
    if (word.empty()) return false;
    const char* begin = word.data();
    // from_chars accepts a minus but no plus, so a leading plus is skipped by hand; a plus alone
    // then fails for lack of digits.
    if (*begin == '+') ++begin;
    const char* end = word.data() + word.size();
    double result = 0.0;
    const auto [stop, ec] = std::from_chars(begin, end, result, std::chars_format::general);
    // The stop test refuses leftovers such as `1.5m` or `3,5`. An overflow such as `1e999` sets
    // ec, while `inf` and `nan` parse without error and need the isfinite test.
    if (ec != std::errc() || stop != end || !std::isfinite(result)) return false;
    *value = result;
    return true;
}

// Starts by emptying the file, so nothing from an earlier read is left; after a failure its
// contents are partial and should not be used.
bool Read(const std::string& text, const std::string& path, File* file, Error* error)
{
    *file = File();
    file->path = path;
    const std::size_t slash = path.find_last_of('/');
    // Only "/" separates folders: `a/b/roof.txt` gives "roof.txt", and a path without one is
    // itself the name.
    file->name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<Line> lines;
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first word and hide
    // `scenario`.
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int number = 0;
    // Equality is allowed so that an empty text, or the end after a final newline, still yields
    // one empty line, which is then dropped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(start, end - start);
        // Removes the rest of a CRLF line end, which CleanUtf8 would refuse as a control
        // character.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ++number;
        start = end + 1;
        if (!CleanUtf8(raw)) {
            error->line = number;
            // The line is not valid text, so it is not repeated in the error.
            error->action.clear();
            error->message = "the line is not UTF-8 text; expected UTF-8 without control characters";
            return false;
        }
        Line line;
        line.number = number;
        std::string why;
        if (!Split(raw, &line, &why)) {
            error->line = number;
            // The line as read, since Split sets the echo only when it succeeds.
            error->action = raw;
            error->message = why;
            return false;
        }
        // Drops blank lines and comments; the numbers of the lines that stay are already fixed.
        if (line.heading || !line.words.empty()) lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    Reader reader(std::move(lines), error);
    return reader.ReadAll(file);
}

}  // namespace Scenario
