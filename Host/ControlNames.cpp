/*
 * Reads text files that give names to the items of palettes, dialogs and pages, and answers
 * lookups between names and numbers. LoadFolder passes the files to LoadText, which checks one
 * line by line and stores it as a DialogNames under its resource id. Callers then get that table
 * through ByResource or Find and ask it for items, names and radio groups. The tables returned by
 * pointer stay owned by ControlNames.
 */
#include "ControlNames.h"

#include "Scenario.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

// Accepts whole numbers from 1 to 32767 written in digits alone, so "12.0", "+5" and "1e3" are
// refused. The value is left untouched on failure.
bool ParseShort(const std::string& text, short* value)
{
    double number = 0.0;
    if (!Scenario::ParseNumber(text, &number) || number != static_cast<double>(static_cast<long>(number)) ||
        number < 1 || number > 32767 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    *value = static_cast<short>(number);
    return true;
}

// The line up to its comment: a # that no digit follows.
std::string StripComment(const std::string& line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A # before a digit belongs to the text: "rows 8 {No} #2 # note" is cut at the second #,
        // and "#2" stays.
        if (line[i] == '#' && !(i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9')) return line.substr(0, i);
    }
    return line;
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

}  // namespace

// Numbers in the files start at 1, which leaves 0 free for an unknown name. The result can be
// LastItem, which the caller must turn into a real number itself.
short DialogNames::Item(const std::string& itemName) const
{
    for (const auto& [name, item] : items) {
        if (name == itemName) return item;
    }
    return 0;
}

// An item's own number goes before its role as the last one. With 5 named "ok" and last named
// "cancel", item 5 of 5 is "ok", while an unnamed item 9 of 9 is "cancel". Members of radio groups
// are not searched here; GroupOf finds those.
std::string DialogNames::NameOf(short item, short lastItem) const
{
    for (const auto& [name, number] : items) {
        if (number == item) return name;
    }
    if (item != 0 && item == lastItem) {
        for (const auto& [name, number] : items) {
            if (number == LastItem) return name;
        }
    }
    return std::string();
}

const RadioGroupNames* DialogNames::Group(const std::string& groupName) const
{
    for (const RadioGroupNames& group : groups) {
        if (group.name == groupName) return &group;
    }
    return nullptr;
}

const RadioGroupNames* DialogNames::GroupOf(short item) const
{
    for (const RadioGroupNames& group : groups) {
        for (const auto& [name, number] : group.members) {
            if (number == item) return &group;
        }
    }
    return nullptr;
}

// Stops at the first file that fails; files loaded before it stay loaded. Subfolders are not
// entered, and a folder without .names files succeeds.
bool ControlNames::LoadFolder(const std::filesystem::path& folder, std::string* error)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".names") files.push_back(entry.path());
    }
    if (ec) {
        *error = folder.string() + ": cannot read the folder";
        return false;
    }
    // The directory order is unspecified; sorting makes the load order, and so the file blamed for
    // a duplicate, the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened gives an empty text, which LoadText refuses because it has
        // no heading.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!LoadText(text, file.filename().string(), error)) return false;
    }
    return true;
}

// Builds the table in a local object and stores it after the last check, so a refused text adds
// nothing. The first line with words must be the heading, such as "palette 100 Main"; item, group
// and rows lines may follow in any order.
bool ControlNames::LoadText(const std::string& text, const std::string& source, std::string* error)
{
    DialogNames names;
    names.source = source;
    bool headed = false;
    std::set<std::string> used;
    std::set<short> items;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    const auto fail = [&](const std::string& why) {
        *error = source + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    // Items and groups share one set of names, and items and group members share one set of
    // numbers. A group has no number of its own and passes 0 to skip that check.
    const auto take = [&](const std::string& name, short item) {
        if (!used.insert(name).second) return fail("the name " + name + " is given twice");
        if (item != 0 && !items.insert(item).second) return fail("item " + std::to_string(item) + " is named twice");
        return true;
    };
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string line = StripComment(raw);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const std::string& key = words[0];
        if (!headed) {
            short resId = 0;
            if ((key != "palette" && key != "dialog" && key != "page") || words.size() != 3 || !ParseShort(words[1], &resId)) {
                return fail("expected `palette|dialog|page RESID NAME` first");
            }
            names.kind = key == "palette" ? DialogNames::Kind::Palette
                       : key == "dialog"  ? DialogNames::Kind::Dialog
                                          : DialogNames::Kind::Page;
            names.resId = resId;
            names.name = words[2];
            headed = true;
            continue;
        }
        short item = 0;
        const auto itemOrLast = [&](const std::string& word) {
            if (word != "last") return ParseShort(word, &item);
            item = DialogNames::LastItem;
            return true;
        };
        if (key == "item") {
            if (words.size() != 3 || !itemOrLast(words[1])) return fail("expected `item NUMBER|last NAME`");
            if (!take(words[2], item)) return false;
            names.items.emplace_back(words[2], item);
        } else if (key == "group") {
            // The keyword and the group name make two words and each member adds two, so the count
            // must be even: "group mode 5 plan 6 section" has six.
            if (words.size() < 4 || words.size() % 2 != 0) return fail("expected `group NAME ITEM MEMBER …`");
            RadioGroupNames group;
            group.name = words[1];
            if (!take(group.name, 0)) return false;
            for (std::size_t k = 2; k + 1 < words.size(); k += 2) {
                // The word "last" is not accepted for a member, unlike in item and rows lines.
                // Member names need to be unique within their own group alone.
                if (!ParseShort(words[k], &item)) return fail("expected an item number before " + words[k + 1]);
                if (!items.insert(item).second) return fail("item " + words[k] + " is named twice");
                for (const auto& [member, other] : group.members) {
                    if (member == words[k + 1]) return fail("the member " + member + " is given twice");
                }
                group.members.emplace_back(words[k + 1], item);
            }
            names.groups.push_back(std::move(group));
        } else if (key == "rows") {
            if (words.size() < 3 || !itemOrLast(words[1])) return fail("expected `rows LIST-ITEM|last KEY`");
            // The key is cut from the line rather than joined from the words, which keeps its
            // inner blanks: "rows 8 {First name}" gives "{First name}". The search starts behind
            // the item word so that it cannot match earlier text.
            std::string pattern = line.substr(line.find(words[2], line.find(words[1]) + words[1].size()));
            while (!pattern.empty() && (pattern.back() == ' ' || pattern.back() == '\t')) pattern.pop_back();
            if (pattern.find('{') == std::string::npos) return fail("the key names no column; expected {HEADER}");
            if (!names.rowKeys.emplace(item, pattern).second) return fail("the rows of " + words[1] + " are keyed twice");
        } else {
            return fail("unknown line \"" + key + "\"; expected item, group or rows");
        }
    }
    if (!headed) {
        number = 1;
        return fail("the file names no palette, dialog or page");
    }
    // A resource id must be unique over all kinds, a name just within its kind: palette 100 and
    // dialog 200 may both be called Main, but a dialog 100 beside palette 100 is refused.
    if (byResource_.count(names.resId) != 0) {
        number = 1;
        return fail("resource " + std::to_string(names.resId) + " is named in " + byResource_[names.resId].source + " too");
    }
    for (const auto& [id, other] : byResource_) {
        if (other.kind == names.kind && other.name == names.name) {
            number = 1;
            return fail("the name " + names.name + " is given in " + other.source + " too");
        }
    }
    byResource_.emplace(names.resId, std::move(names));
    return true;
}

const DialogNames* ControlNames::ByResource(short resId) const
{
    const auto found = byResource_.find(resId);
    return found == byResource_.end() ? nullptr : &found->second;
}

const DialogNames* ControlNames::Find(DialogNames::Kind kind, const std::string& nameOrId) const
{
    short resId = 0;
    // A text that parses as a number is looked up by id alone, with no second try by name. An id
    // that belongs to another kind gives null.
    if (ParseShort(nameOrId, &resId)) {
        const DialogNames* names = ByResource(resId);
        return names != nullptr && names->kind == kind ? names : nullptr;
    }
    for (const auto& [id, names] : byResource_) {
        if (names.kind == kind && names.name == nameOrId) return &names;
    }
    return nullptr;
}

std::vector<std::string> ControlNames::Names(DialogNames::Kind kind) const
{
    std::vector<std::string> list;
    for (const auto& [id, names] : byResource_) {
        if (names.kind == kind) list.push_back(names.name);
    }
    return list;
}
