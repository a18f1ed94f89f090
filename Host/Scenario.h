// A scenario: what a user does, as the scenario file says it (docs/scenarios.md).
//
// The reader checks the whole file before anything runs: its lines, quotes, verbs and the form of their
// arguments. Names of palettes, controls, stories and plan elements are checked while the scenario plays,
// when the palettes that know them are shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Scenario {

// A word of a line; a quoted word keeps its blanks and the escapes \" \\ \n \t resolved.
struct Word {
    std::string text;
    bool quoted = false;
};

struct Answer;

// One line that does something: a top-level action, or a line of a dialog script.
struct Action {
    int line = 0;
    std::string verb;          // "menu", "click", ... ; "##" for a heading
    std::vector<Word> args;    // the words after the verb
    std::string echo;          // the line without its comment, blank runs outside quotes collapsed
    std::vector<Answer> answers;  // what it consumes while it runs (top-level actions only)
};

// An indented line under an action: an answer the action consumes while it runs.
struct Answer {
    enum class Kind { Point, Cancel, Dialog, Alert, FileDialog };
    Kind kind = Kind::Point;
    int line = 0;
    std::string echo;
    double x = 0.0;            // Point, metres
    double y = 0.0;
    std::string name;          // Dialog: its name or resource id
    std::vector<Action> script;   // Dialog: its lines in order (controls, show)
    std::string text;          // Alert: the whole text the alert shows
    std::string button;        // Alert: the button's text or position
    std::optional<std::string> path;  // FileDialog: the file; none for a cancel
};

struct File {
    std::string path;          // as given
    std::string name;          // the file's name alone
    std::string title;
    std::vector<Action> actions;  // headings and top-level actions in order (the scenario line excluded)
};

// A syntax error of a line.
struct Error {
    int line = 0;
    std::string action;        // the line's echo, empty when none
    std::string message;
};

// Reads a scenario's text; false with the first error otherwise.
bool Read(const std::string& text, const std::string& path, File* file, Error* error);

// The number in the "C" locale; false when the whole word is not one.
bool ParseNumber(const std::string& word, double* value);

}  // namespace Scenario
