// Reader of the dialog resource files "*.dialogs".
#include "DGResources.hpp"
#include "ResourceFiles.hpp"

#include "DG.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace DGResources {
namespace {

// Turns the line-based text of dialog resources into DialogResource records and icon names, and
// keeps them in one store that Find and IconName search by id. LoadFolder hands each new file to
// LoadText, where a Parser fills local maps; they reach the store only when the whole text is well
// formed and none of its ids is taken. The store has a kept and an added half, and
// DropTestResources empties only the added one. The Parser holds the open dialog from its dialog
// line to its end line, so item lines must stand between the two.
struct Store {
    std::map<short, DialogResource> kept;
    std::map<short, DialogResource> added;
    std::map<short, GS::UniString> keptIcons;
    std::map<short, GS::UniString> addedIcons;
    // Absolute, normalized paths of the files loaded with success. LoadFolder skips them, since
    // loading one again would fail on its own ids.
    std::set<std::string> readFiles;
};

// The store is built on first use, so it also exists for calls made while other static objects are
// being constructed.
Store& Resources()
{
    static Store store;
    return store;
}

struct Token {
    std::string text;
    bool quoted = false;  // began with a double quote: a text
};

// Splits a line into blank-separated tokens; double quotes enclose texts with
// the escapes \" \\ \n \t. false for an unterminated text or a bad escape.
bool Tokenize(const std::string& line, std::vector<Token>* tokens)
{
    tokens->clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token token;
        // Only the first character decides: "OK" is a text, while title="OK" counts as an option
        // although part of it is quoted.
        token.quoted = line[i] == '"';
        // Quoted parts may stand anywhere in a token and join what surrounds them: title="a b"
        // gives the single token title=a b, with its blank kept.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] != '"') {
                token.text.push_back(line[i++]);
                continue;
            }
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    token.text.push_back(c);
                    continue;
                }
                // A backslash at the end of the line has nothing to escape.
                if (i == line.size()) return false;
                switch (line[i++]) {
                case '"': token.text.push_back('"'); break;
                case '\\': token.text.push_back('\\'); break;
                case 'n': token.text.push_back('\n'); break;
                case 't': token.text.push_back('\t'); break;
                default: return false;
                }
            }
            // The line came from getline, so a text cannot run on into the next line; a line break
            // inside it is written \n.
            if (!closed) return false;
        }
        tokens->push_back(std::move(token));
    }
    return true;
}

// Accepts the text only when all of it is a decimal number between low and high, both included;
// none otherwise.
std::optional<long> ParseInteger(const std::string& text, long low, long high)
{
    if (text.empty() || text.size() > 12) return std::nullopt;
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so an older error
    // would otherwise reject a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // end must have reached the end of the text: for "12x" it stops at the x, and the text is
    // refused.
    if (errno != 0 || end != text.c_str() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// The upper limit is always that of short, so the cast cannot lose digits. Callers pass low as 1
// for ids and 0 for sizes; positions use the default and may be negative.
std::optional<short> ParseShort(const std::string& text, long low = std::numeric_limits<short>::min())
{
    const auto value = ParseInteger(text, low, std::numeric_limits<short>::max());
    return value ? std::optional<short>(static_cast<short>(*value)) : std::nullopt;
}

std::optional<double> ParseReal(const std::string& text)
{
    if (text.empty() || text.size() > 40) return std::nullopt;
    std::istringstream in(text);
    // The classic locale makes the decimal sign a point, whatever global locale the program has
    // set.
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    // Reading must have run into the end of the text; "1.5x" leaves the x unread and is refused.
    if (in.fail() || !in.eof()) return std::nullopt;
    return value;
}

// The kind words of item lines. AddItem refuses a word that is not in this table, so a new item
// kind needs an entry here.
const std::map<std::string, short>& KindNames()
{
    static const std::map<std::string, short> names = {
        {"button", DG_ITM_BUTTON},     {"check", DG_ITM_CHECKBOX},  {"radio", DG_ITM_RADIOBUTTON},
        {"list", DG_ITM_LISTBOX},      {"popup", DG_ITM_POPUP},     {"text", DG_ITM_STATICTEXT},
        {"edit", DG_ITM_TEXTEDIT},     {"intedit", DG_ITM_INTEDIT}, {"realedit", DG_ITM_REALEDIT},
        {"tree", DG_ITM_TREEVIEW},     {"tab", DG_ITM_TABCONTROL},  {"user", DG_ITM_USERCONTROL},
        {"splitter", DG_ITM_SPLITTER}, {"icon", DG_ITM_ICON},
        {"pushcheck", DG_ITM_PUSHCHECK},
    };
    return names;
}

// Reads one text line by line and stops at the first error. Line number and open dialog carry over
// between lines and Parse does not reset them, so use a new Parser for each text. After a failure
// the output maps may already hold finished dialogs and icons; the caller must discard them.
class Parser {
public:
    explicit Parser(std::string source) : source_(std::move(source)) {}

    bool Parse(const std::string& text, std::map<short, DialogResource>* out, std::map<short, GS::UniString>* icons,
               std::string* error)
    {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            ++lineNo_;
            // Lines of files with CR LF ends keep the CR after getline; it would otherwise stick
            // to the last token.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<Token> tokens;
            if (!Tokenize(line, &tokens)) return Fail("unterminated text or bad escape", error);
            // An unquoted token has at least one character, so text[0] exists here. A # starts a
            // comment only at the beginning of the line's first token.
            if (tokens.empty() || (!tokens[0].quoted && tokens[0].text[0] == '#')) continue;
            if (tokens[0].quoted) return Fail("a line must begin with dialog, item, end or icon", error);
            const std::string& word = tokens[0].text;
            bool ok = false;
            if (word == "icon") {
                ok = AddIcon(tokens, icons, error);
            } else if (word == "dialog") {
                // The finished dialogs go along so that a repeated id is reported at its dialog
                // line, not at its end line.
                ok = BeginDialog(tokens, *out, error);
            } else if (word == "item") {
                ok = AddItem(tokens, error);
            } else if (word == "end") {
                ok = EndDialog(tokens, out, error);
            } else {
                return Fail("unknown line \"" + word + "\"", error);
            }
            if (!ok) return false;
        }
        // The text ran out inside a dialog; the error carries the number of the last line read.
        if (current_) return Fail("dialog " + std::to_string(current_->resId) + " has no end", error);
        return true;
    }

private:
    // Always answers false, so that callers can report and leave in one statement. error must not
    // be null here; LoadText passes a string of its own.
    bool Fail(const std::string& reason, std::string* error) const
    {
        *error = source_ + ":" + std::to_string(lineNo_) + ": " + reason;
        return false;
    }

    // Cuts at the first equals sign, so title=a=b has the value a=b. Without one it answers false
    // and key holds the whole token, which AddItem then reads as a flag.
    static bool SplitOption(const Token& token, std::string* key, std::string* value)
    {
        const auto equals = token.text.find('=');
        *key = token.text.substr(0, equals);
        *value = equals == std::string::npos ? std::string() : token.text.substr(equals + 1);
        return equals != std::string::npos;
    }

    bool BeginDialog(const std::vector<Token>& tokens, const std::map<short, DialogResource>& done,
                     std::string* error)
    {
        if (current_) return Fail("dialog inside dialog " + std::to_string(current_->resId), error);
        // The count includes the word dialog itself.
        if (tokens.size() < 5) return Fail("dialog needs: id kind width height", error);
        DialogResource dialog;
        dialog.source = source_;
        const auto id = ParseShort(tokens[1].text, 1);
        if (!id) return Fail("bad dialog id", error);
        dialog.resId = *id;
        // Finds repeats within this text only; LoadText compares with the store afterwards.
        if (done.count(*id) != 0) return Fail("dialog " + tokens[1].text + " given twice", error);
        const std::string& kind = tokens[2].text;
        if (kind == "modal") {
            dialog.kind = DialogKind::Modal;
        } else if (kind == "palette") {
            dialog.kind = DialogKind::Palette;
        } else if (kind == "page") {
            dialog.kind = DialogKind::Page;
        } else {
            return Fail("dialog kind must be modal, palette or page", error);
        }
        const auto width = ParseShort(tokens[3].text, 0);
        const auto height = ParseShort(tokens[4].text, 0);
        if (!width || !height) return Fail("bad dialog size", error);
        dialog.width = *width;
        dialog.height = *height;
        for (std::size_t i = 5; i < tokens.size(); ++i) {
            std::string key, value;
            // A dialog line has no flags and no free text: what follows the size must be
            // key=value.
            if (tokens[i].quoted || !SplitOption(tokens[i], &key, &value)) {
                return Fail("bad dialog option \"" + tokens[i].text + "\"", error);
            }
            if (key == "grow") {
                const auto grow = ParseShort(value, 0);
                if (!grow || *grow > DG_GROW_HV) return Fail("grow must be 0 to 3", error);
                dialog.growType = *grow;
            } else if (key == "min") {
                const auto comma = value.find(',');
                const auto w = ParseShort(value.substr(0, comma), 0);
                // min=300,120 gives w 300 and h 120. Without a comma the first substr takes the
                // whole value and h stays empty, which is an error.
                const auto h = comma == std::string::npos ? std::nullopt : ParseShort(value.substr(comma + 1), 0);
                if (!w || !h) return Fail("min must be width,height", error);
                dialog.minWidth = *w;
                dialog.minHeight = *h;
            } else if (key == "title") {
                dialog.title = GS::UniString(value, CC_UTF8);
            } else {
                return Fail("unknown dialog option \"" + key + "\"", error);
            }
        }
        // The dialog becomes the open one only after its whole line has been accepted.
        current_ = dialog;
        return true;
    }

    // Applies one key=value pair to the item, with the keys grouped by the form of their value:
    // real numbers, shorts from 0, and the list of page ids.
    bool ItemOption(const std::string& key, const std::string& value, ItemResource* item, std::string* error)
    {
        if (key == "value" || key == "min" || key == "max") {
            const auto number = ParseReal(value);
            if (!number) return Fail(key + " must be a number", error);
            if (key == "value") {
                item->value = *number;
            } else if (key == "min") {
                // The flag tells a given minimum of 0 from no minimum at all, as minValue is 0 in
                // both cases.
                item->hasMin = true;
                item->minValue = *number;
            } else {
                item->hasMax = true;
                item->maxValue = *number;
            }
            return true;
        }
        if (key == "font" || key == "group" || key == "icon" || key == "rowheight" || key == "header") {
            const auto number = ParseShort(value, 0);
            if (!number) return Fail(key + " must be a number from 0", error);
            if (key == "font") item->font = *number;
            if (key == "group") item->group = *number;
            if (key == "icon") item->iconId = *number;
            if (key == "rowheight") item->rowHeight = *number;
            if (key == "header") item->headerHeight = *number;
            return true;
        }
        if (key == "pages") {
            std::istringstream list(value);
            std::string part;
            while (std::getline(list, part, ',')) {
                const auto page = ParseShort(part, 1);
                if (!page) return Fail("pages must be resource ids separated by commas", error);
                // Whether such a page exists is not checked here; CreateDialog looks it up, so the
                // page may come later or from another text.
                item->pages.push_back(*page);
            }
            // For an empty value the loop does not run even once.
            if (item->pages.empty()) return Fail("pages must name at least one page", error);
            return true;
        }
        return Fail("unknown item option \"" + key + "\"", error);
    }

    // Builds the item apart and adds it to the open dialog only when the whole line is good.
    bool AddItem(const std::vector<Token>& tokens, std::string* error)
    {
        if (!current_) return Fail("item outside a dialog", error);
        if (tokens.size() < 7) return Fail("item needs: number kind left top width height", error);
        ItemResource item;
        const auto number = ParseShort(tokens[1].text, 1);
        if (!number) return Fail("bad item number", error);
        item.number = *number;
        for (const ItemResource& other : current_->items) {
            if (other.number == item.number) return Fail("item " + tokens[1].text + " given twice", error);
        }
        const auto kind = KindNames().find(tokens[2].text);
        if (kind == KindNames().end()) return Fail("unknown item kind \"" + tokens[2].text + "\"", error);
        item.kind = kind->second;
        // Left and top may be negative; width and height may not.
        const auto left = ParseShort(tokens[3].text);
        const auto top = ParseShort(tokens[4].text);
        const auto width = ParseShort(tokens[5].text, 0);
        const auto height = ParseShort(tokens[6].text, 0);
        if (!left || !top || !width || !height) return Fail("bad item rectangle", error);
        item.left = *left;
        item.top = *top;
        item.width = *width;
        item.height = *height;
        // A separate flag is needed because "" is a valid text and leaves item.text empty.
        bool hadText = false;
        // After the seven fixed tokens the text, flags and options may come in any order.
        for (std::size_t i = 7; i < tokens.size(); ++i) {
            if (tokens[i].quoted) {
                if (hadText) return Fail("item has two texts", error);
                item.text = GS::UniString(tokens[i].text, CC_UTF8);
                hadText = true;
                continue;
            }
            std::string key, value;
            if (!SplitOption(tokens[i], &key, &value)) {
                if (key == "disabled") {
                    item.disabled = true;
                } else if (key == "hidden") {
                    item.hidden = true;
                } else if (key == "multi") {
                    item.multiSelect = true;
                } else {
                    return Fail("unknown item flag \"" + key + "\"", error);
                }
                continue;
            }
            if (!ItemOption(key, value, &item, error)) return false;
        }
        // Checked after the loop, since pages= may be the last option on the line.
        if (item.kind == DG_ITM_TABCONTROL && item.pages.empty()) return Fail("a tab item needs pages=", error);
        current_->items.push_back(std::move(item));
        return true;
    }

    // icon ID "name": an icon resource of the add-on, named for those who read its dialogs.
    bool AddIcon(const std::vector<Token>& tokens, std::map<short, GS::UniString>* icons, std::string* error)
    {
        if (current_) return Fail("icon inside dialog " + std::to_string(current_->resId), error);
        // The quotes are required even around a name without blanks, and the id must stand without
        // them.
        if (tokens.size() != 3 || tokens[1].quoted || !tokens[2].quoted) return Fail("icon needs: id \"name\"", error);
        const auto id = ParseShort(tokens[1].text, 1);
        if (!id) return Fail("bad icon id", error);
        if (tokens[2].text.empty()) return Fail("an icon needs a name", error);
        if (icons->count(*id) != 0) return Fail("icon " + tokens[1].text + " given twice", error);
        (*icons)[*id] = GS::UniString(tokens[2].text, CC_UTF8);
        return true;
    }

    bool EndDialog(const std::vector<Token>& tokens, std::map<short, DialogResource>* out, std::string* error)
    {
        if (!current_) return Fail("end outside a dialog", error);
        if (tokens.size() != 1) return Fail("end takes nothing", error);
        (*out)[current_->resId] = std::move(*current_);
        // Moving the dialog out leaves the optional filled, so without the reset the next dialog
        // line would fail as a dialog inside a dialog.
        current_.reset();
        return true;
    }

    std::string source_;
    int lineNo_ = 0;
    // Filled only between a dialog line and its end line; BeginDialog, AddItem, AddIcon and
    // EndDialog test it to enforce the order of lines.
    std::optional<DialogResource> current_;
};

}  // namespace

// Adds everything or nothing: the text is parsed into local maps, then all dialog and icon ids are
// checked, and only then does the store change. error may be null.
bool LoadText(const std::string& text, const std::string& source, bool kept, std::string* error)
{
    std::string reason;
    std::map<short, DialogResource> parsed;
    std::map<short, GS::UniString> icons;
    if (!Parser(source).Parse(text, &parsed, &icons, &reason)) {
        if (error != nullptr) *error = reason;
        return false;
    }
    Store& store = Resources();
    for (const auto& [id, dialog] : parsed) {
        // Both halves are checked whatever kept says, so an added dialog cannot hide a kept one in
        // Find.
        if (store.kept.count(id) != 0 || store.added.count(id) != 0) {
            if (error != nullptr) {
                *error = source + ": dialog " + std::to_string(id) + " is already defined";
            }
            return false;
        }
    }
    for (const auto& [id, name] : icons) {
        if (store.keptIcons.count(id) != 0 || store.addedIcons.count(id) != 0) {
            if (error != nullptr) *error = source + ": icon " + std::to_string(id) + " is already defined";
            return false;
        }
    }
    auto& target = kept ? store.kept : store.added;
    for (auto& [id, dialog] : parsed) target[id] = std::move(dialog);
    auto& iconTarget = kept ? store.keptIcons : store.addedIcons;
    for (auto& [id, name] : icons) iconTarget[id] = std::move(name);
    return true;
}

bool LoadFolder(const std::filesystem::path& folder, std::string* error)
{
    std::vector<std::filesystem::path> files;
    if (!ResourceFiles::List(folder, ".dialogs", &files)) {
        if (error != nullptr) *error = "cannot read the folder " + folder.string();
        return false;
    }
    for (const auto& file : files) {
        // The normalized absolute path gives a file the same key when the folder is named in
        // another way, such as a/../b for b.
        const std::string key = std::filesystem::absolute(file).lexically_normal().string();
        if (Resources().readFiles.count(key) != 0) continue;
        std::string text;
        if (!ResourceFiles::Read(file, &text)) {
            if (error != nullptr) *error = "cannot read " + file.string();
            return false;
        }
        // A failure ends the loop, but files loaded before it stay in the store and are marked as
        // read.
        if (!LoadText(text, file.filename().string(), true, error)) return false;
        // Marked only after success, so a file that failed is tried again by the next call.
        Resources().readFiles.insert(key);
    }
    return true;
}

// Null when no resource has the id. The pointer goes into the store: later loads leave it valid,
// but DropTestResources ends it for an added dialog.
const DialogResource* Find(short resId)
{
    const Store& store = Resources();
    auto found = store.added.find(resId);
    if (found != store.added.end()) return &found->second;
    found = store.kept.find(resId);
    return found == store.kept.end() ? nullptr : &found->second;
}

// Returns a copy, which stays usable after DropTestResources.
std::optional<GS::UniString> IconName(short iconId)
{
    const Store& store = Resources();
    auto found = store.addedIcons.find(iconId);
    if (found != store.addedIcons.end()) return found->second;
    found = store.keptIcons.find(iconId);
    return found == store.keptIcons.end() ? std::nullopt : std::optional<GS::UniString>(found->second);
}

void DropTestResources()
{
    Resources().added.clear();
    Resources().addedIcons.clear();
}

}  // namespace DGResources
