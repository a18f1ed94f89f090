// The resource manager: string lists read from "*.strings" files, and the
// resource calls of the add-on interface.
#include "HostResources.hpp"

#include "GSCharacters.hpp"
#include "GSDebug.hpp"
#include "HostState.hpp"
#include "ResourceFiles.hpp"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

using namespace HostModel;

namespace {

constexpr GSResModule OwnResModule = 1;

using StringLists = std::map<short, std::map<Int32, GS::UniString>>;

// Takes plain decimal digits, with no sign or blank inside. The limit of six characters keeps
// strtol from overflowing; "007" gives 7.
bool ParseNumber(const std::string& text, long low, long high, long* value)
{
    if (text.empty() || text.size() > 6) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    *value = std::strtol(text.c_str(), nullptr, 10);
    // *value is already written when the range test fails, so callers must go by the result.
    return *value >= low && *value <= high;
}

// Turns the escapes of an item's text into characters. On false, *out holds the part done so far
// and is not to be used.
bool Unescape(const std::string& text, std::string* out)
{
    out->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out->push_back(text[i]);
            continue;
        }
        // Steps on to the character after the backslash; a backslash at the very end has none and
        // fails the text.
        if (++i == text.size()) return false;
        switch (text[i]) {
        case 'n': out->push_back('\n'); break;
        case 't': out->push_back('\t'); break;
        case '\\': out->push_back('\\'); break;
        default: return false;
        }
    }
    return true;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Parses one file; false with the reason in *error.
bool Parse(const std::string& text, StringLists* lists, std::string* error)
{
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    std::map<Int32, GS::UniString>* current = nullptr;
    while (std::getline(lines, line)) {
        ++lineNo;
        // getline takes off the line feed only. A carriage return left from a Windows line end
        // would otherwise become the last character of the item's text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        long number = 0;
        if (trimmed[0] == '[') {
            // A lone "[" fails here on its last character, so the substr below has both brackets
            // to take off. Blanks inside the brackets are allowed: "[ 32000 ]" gives 32000.
            if (trimmed.back() != ']' || !ParseNumber(Trim(trimmed.substr(1, trimmed.size() - 2)), 1, 32767, &number)) {
                *error = "line " + std::to_string(lineNo) + ": bad resource id";
                return false;
            }
            if (lists->count(static_cast<short>(number)) != 0) {
                *error = "line " + std::to_string(lineNo) + ": resource given twice";
                return false;
            }
            // The list is created even if no item follows, so a second heading with the same id is
            // noticed. The pointer stays good while further lists are added, since map nodes do
            // not move.
            current = &(*lists)[static_cast<short>(number)];
            continue;
        }
        // Works on the untrimmed line, because blanks after "=" belong to the text: "2= a " gives
        // item 2 the text " a ". Only the index before "=" is trimmed.
        const auto equals = line.find('=');
        std::string value;
        if (current == nullptr || equals == std::string::npos ||
            !ParseNumber(Trim(line.substr(0, equals)), 1, 99999, &number) || !Unescape(line.substr(equals + 1), &value)) {
            *error = "line " + std::to_string(lineNo) + ": malformed item";
            return false;
        }
        // emplace refuses an index already in the list, which is how a repeated item shows.
        if (!current->emplace(static_cast<Int32>(number), GS::UniString(value, CC_UTF8)).second) {
            *error = "line " + std::to_string(lineNo) + ": item given twice";
            return false;
        }
    }
    return true;
}

// Finds an item for the calls below; null for a foreign module, an unknown list or a missing
// index. The pointer leads into the host's state, so it must be used before the strings are
// changed or reset.
const GS::UniString* Lookup(GSResID resID, Int32 index, GSResModule resModule)
{
    if (resModule != OwnResModule) return nullptr;
    const auto list = Host().strings.find(resID);
    if (list == Host().strings.end()) return nullptr;
    const auto item = list->second.find(index);
    return item == list->second.end() ? nullptr : &item->second;
}

}  // namespace

namespace HostResources {

bool LoadText(const std::string& text, const std::string& source)
{
    StringLists lists;
    std::string error;
    if (!Parse(text, &lists, &error)) {
        DBPrintf("string resources %s refused, %s\n", source.c_str(), error.c_str());
        return false;
    }
    auto& strings = Host().strings;
    // Every id is checked against the loaded lists before the first one is moved in, so a refused
    // text leaves the host's strings as they were.
    for (const auto& [id, items] : lists) {
        if (strings.count(id) != 0) {
            DBPrintf("string resources %s refused, resource %d given twice\n", source.c_str(), id);
            return false;
        }
    }
    for (auto& [id, items] : lists) strings[id] = std::move(items);
    return true;
}

bool LoadFolder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    if (!ResourceFiles::List(folder, ".strings", &files)) {
        DBPrintf("string resources: cannot read %s\n", folder.string().c_str());
        return false;
    }
    bool ok = true;
    for (const auto& file : files) {
        std::string text;
        // ok stands last so that the short circuit does not skip the remaining files after one has
        // failed.
        ok = ResourceFiles::Read(file, &text) && LoadText(text, file.filename().string()) && ok;
    }
    return ok;
}

void SetString(GSResID resID, Int32 index, const GS::UniString& text) { Host().strings[resID][index] = text; }

std::optional<GS::UniString> String(GSResID resID, Int32 index)
{
    const GS::UniString* text = Lookup(resID, index, OwnResModule);
    return text == nullptr ? std::nullopt : std::optional<GS::UniString>(*text);
}

// The lists are ordered by index, so the last entry has the highest: a list with items 1 and 5
// gives 5, not 2.
Int32 Count(GSResID resID)
{
    const auto list = Host().strings.find(resID);
    return list == Host().strings.end() || list->second.empty() ? 0 : list->second.rbegin()->first;
}

}  // namespace HostResources

GSResModule ACAPI_GetOwnResModule() { return OwnResModule; }

// The buffer must have room for API_ResStringBufferLen. It is emptied before the lookup, so a
// failed call leaves an empty string and not the caller's old text.
bool ACAPI_Resource_GetLocStr(char* str, GSResID resID, Int32 index, GSResModule resModule)
{
    if (str == nullptr) return false;
    str[0] = '\0';
    const GS::UniString* text = Lookup(resID, index, resModule);
    if (text == nullptr) return false;
    // Kept in a variable so that the converted characters live until CHTruncate has copied them.
    const GS::UniString::CStr narrow = text->ToCStr(CC_Default);
    CHTruncate(narrow.Get(), str, API_ResStringBufferLen, CC_Default);
    return true;
}

bool ACAPI_Resource_GetLocUStr(GS::uchar_t* ustr, GSResID resID, Int32 index, GSResModule resModule)
{
    if (ustr == nullptr) return false;
    ustr[0] = 0;
    const GS::UniString* text = Lookup(resID, index, resModule);
    if (text == nullptr) return false;
    CopyUStr(ustr, API_ResStringBufferLen, *text);
    return true;
}

// A missing item also clears *str, so the result is needed to tell it from an item whose text is
// empty.
bool RSGetIndString(GS::UniString* str, GSResID resID, Int32 index, GSResModule resModule)
{
    if (str == nullptr) return false;
    const GS::UniString* text = Lookup(resID, index, resModule);
    *str = text == nullptr ? GS::UniString() : *text;
    return text != nullptr;
}
