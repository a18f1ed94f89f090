// Built-in library parts from "*.libparts" data files.
#include "HostLibraryFiles.hpp"

#include "GSCharacters.hpp"
#include "GSDebug.hpp"
#include "ResourceFiles.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>

namespace {

// Reads built-in library parts from a line-based text form, in which a "[name]" line starts a part
// and the "key = definition" lines below it fill that part. Parse walks the lines and gives each
// entry to Entry, which sends keys with a leading dot to PartSetting and the others to Param. One
// bad line refuses its whole file, while LoadBuiltInFolder goes on with the other files. The parts
// it collects go to SetBuiltInLibrary and reach the loaded libraries only when
// ACAPI_Register_BuiltInLibrary is called.
constexpr double Pi = std::numbers::pi;

// The words are matched exactly, in lower case; a word missing here makes its entry line
// malformed.
const std::map<std::string, API_AddParID>& Kinds()
{
    static const std::map<std::string, API_AddParID> kinds = {
        {"integer", APIParT_Integer}, {"length", APIParT_Length},  {"angle", APIParT_Angle},
        {"real", APIParT_RealNum},    {"linetype", APIParT_LineTyp}, {"material", APIParT_Mater},
        {"fill", APIParT_FillPat},    {"pen", APIParT_PenCol},     {"text", APIParT_CString},
        {"boolean", APIParT_Boolean},
    };
    return kinds;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks only has to leave here, as substr throws when it starts at npos.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An empty text counts as 0, so "length" without a value is a valid definition.
std::optional<double> Number(const std::string& text)
{
    if (text.empty()) return 0.0;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5" is read, "1.5m" is refused. from_chars ignores the
    // locale and takes no leading plus sign.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A whole number from 1 to 100000.
std::optional<Int32> Dimension(const std::string& text)
{
    // Unlike in Number, an empty text is refused here, because from_chars reports an error when it
    // finds no digits.
    Int32 value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 100000) return std::nullopt;
    return value;
}

bool IsIdentifier(const std::string& name)
{
    // A name must be shorter than API_NameLen, which leaves room for the closing zero in the fixed
    // name fields.
    if (name.empty() || name.size() >= static_cast<std::size_t>(API_NameLen)) return false;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(name[0])) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// "kind", "kind value" or "kind[rows,columns]".
std::optional<HostLibParam> Param(const std::string& name, const std::string& definition)
{
    // Only the first space separates kind and value, so a text keeps any further ones: "text  a"
    // gives " a". It also means that "length[2, 3]" is refused, since its kind part ends at the
    // comma.
    const auto blank = definition.find(' ');
    std::string kindText = definition.substr(0, blank);
    const std::string value = blank == std::string::npos ? std::string() : definition.substr(blank + 1);
    std::optional<Int32> rows;
    std::optional<Int32> columns;
    const auto bracket = kindText.find('[');
    if (bracket != std::string::npos) {
        const auto comma = kindText.find(',', bracket);
        // An array takes no value after the bracket; its cells start as 0 or empty.
        if (kindText.back() != ']' || comma == std::string::npos || !value.empty()) return std::nullopt;
        rows = Dimension(kindText.substr(bracket + 1, comma - bracket - 1));
        // For "length[2,3]" the bracket is at 6, the comma at 8 and the size is 11: rows is the 1
        // character at 7, columns the 11 - 8 - 2 = 1 character at 9.
        columns = Dimension(kindText.substr(comma + 1, kindText.size() - comma - 2));
        if (!rows || !columns) return std::nullopt;
        kindText.erase(bracket);
    }
    const auto kind = Kinds().find(kindText);
    if (kind == Kinds().end()) return std::nullopt;
    if (rows) return HostLibParam::Array(name.c_str(), kind->second, *rows, *columns);
    if (kind->second == APIParT_CString) return HostLibParam::Text(name.c_str(), GS::UniString(value, CC_UTF8));
    const std::optional<double> number = Number(Trim(value));
    if (!number) return std::nullopt;
    // Files give angles in degrees, and HostLibParam::Number stores what it gets, so the
    // conversion has to happen here: 90 becomes about 1.5708.
    const double stored = kind->second == APIParT_Angle ? *number * Pi / 180.0 : *number;
    return HostLibParam::Number(name.c_str(), kind->second, stored);
}

// Case is ignored, so "Width" and "width" in one part count as a repetition.
bool HasParam(const HostLibPartDef& part, const std::string& name)
{
    return std::any_of(part.params.begin(), part.params.end(), [&](const HostLibParam& param) {
        return CHCompareASCII(param.name.c_str(), name.c_str(), CS_CaseInsensitive) == 0;
    });
}

bool PartSetting(HostLibPartDef& part, const std::string& key, const std::string& value)
{
    if (key == ".type") {
        // Dimension supplies the lower limit of 1, and the test below the upper one, so the cast
        // to the enum gets only values in that range.
        const std::optional<Int32> type = Dimension(value);
        if (!type || *type > APILib_OpeningID) return false;
        part.type = static_cast<API_LibTypeID>(*type);
        return true;
    }
    const std::optional<double> number = Number(value);
    // Any other dotted key is refused. A setting given twice is accepted and the later one holds,
    // while a repeated parameter is an error.
    if (!number || (key != ".a" && key != ".b")) return false;
    (key == ".a" ? part.a : part.b) = *number;
    return true;
}

// One entry line of the current part; false when it is refused.
bool Entry(HostLibPartDef& part, const std::string& line)
{
    // Splits at the first equals sign; later ones belong to the definition, as in "title = text
    // a=b".
    const auto equals = line.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = Trim(line.substr(0, equals));
    const std::string definition = Trim(line.substr(equals + 1));
    if (!key.empty() && key[0] == '.') return PartSetting(part, key, definition);
    if (!IsIdentifier(key) || HasParam(part, key)) return false;
    std::optional<HostLibParam> param = Param(key, definition);
    if (!param) return false;
    part.params.push_back(std::move(*param));
    return true;
}

bool Parse(const std::string& text, std::vector<HostLibPartDef>* parts, std::string* error)
{
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Files with CR LF line ends leave a '\r' that Trim does not remove; it would hide the
        // closing bracket of a part line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        if (trimmed[0] == '[') {
            // The last character is cut only when it is a bracket: "[ Door ]" has 8 characters, 8
            // - 1 - 1 = 6 are taken, and trimming leaves "Door". A missing bracket is reported
            // below.
            const GS::UniString name(Trim(trimmed.substr(1, trimmed.size() - 1 - (trimmed.back() == ']' ? 1 : 0))), CC_UTF8);
            const bool known = std::any_of(parts->begin(), parts->end(), [&](const HostLibPartDef& part) { return part.name == name; });
            if (trimmed.back() != ']' || name.IsEmpty() || known) {
                *error = "line " + std::to_string(lineNo) + ": bad or repeated part name";
                return false;
            }
            HostLibPartDef part;
            part.name = name;
            part.type = APILib_ObjectID;
            parts->push_back(std::move(part));
            continue;
        }
        // An entry before the first part line has no part to go to and is refused.
        if (parts->empty() || !Entry(parts->back(), trimmed)) {
            *error = "line " + std::to_string(lineNo) + ": malformed or repeated entry";
            return false;
        }
    }
    return true;
}

}  // namespace

namespace HostLibrary {

bool ParseLibParts(const std::string& text, const std::string& source, std::vector<HostLibPartDef>* parts)
{
    // Parse fills its list as it reads, so it works on a local one; after a refusal the caller's
    // list is unchanged.
    std::vector<HostLibPartDef> read;
    std::string error;
    if (parts == nullptr || !Parse(text, &read, &error)) {
        DBPrintf("library parts %s refused, %s\n", source.c_str(), error.c_str());
        return false;
    }
    // Appends without comparing names with those already in the list; repetition is checked only
    // within the text.
    parts->insert(parts->end(), read.begin(), read.end());
    return true;
}

bool LoadBuiltInFolder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    // On this return the built-in library set before, if any, stays in place.
    if (!ResourceFiles::List(folder, ".libparts", &files)) {
        DBPrintf("library parts: cannot read %s\n", folder.string().c_str());
        return false;
    }
    bool ok = true;
    std::vector<HostLibPartDef> parts;
    for (const auto& file : files) {
        std::string text;
        std::vector<HostLibPartDef> read;
        if (!ResourceFiles::Read(file, &text) || !ParseLibParts(text, file.filename().string(), &read)) {
            ok = false;
            continue;
        }
        for (HostLibPartDef& part : read) {
            // The part from the file listed first is kept. Names alone are compared here, so parts
            // of different types cannot share one either.
            const bool known = std::any_of(parts.begin(), parts.end(), [&](const HostLibPartDef& p) { return p.name == part.name; });
            if (known) {
                DBPrintf("library parts %s: part given in two files\n", file.filename().string().c_str());
                ok = false;
                continue;
            }
            parts.push_back(std::move(part));
        }
    }
    // Runs even when ok is false: the parts that could be read are installed, and the result only
    // tells that something was left out.
    SetBuiltInLibrary(std::move(parts));
    return ok;
}

}  // namespace HostLibrary
