#include "KivProfile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CKivFileIO.h"
#include "GSCharacters.hpp"

namespace {

constexpr int kLineBufferSize = 1024;

void CutAt(char* line, char c)
{
    if (char* found = std::strchr(line, c)) {
        *found = '\0';
    }
}

bool EqualIgnoringAsciiCase(const char* a, const char* b)
{
    return CHCompareASCII(a, b, CS_CaseInsensitive) == 0;
}

// The next token separated by runs of '=' (as strtok splits); null when none is left.
const char* NextToken(char*& cursor)
{
    while (*cursor == '=') {
        ++cursor;
    }
    if (*cursor == '\0') {
        return nullptr;
    }
    const char* token = cursor;
    while (*cursor != '\0' && *cursor != '=') {
        ++cursor;
    }
    if (*cursor == '=') {
        *cursor++ = '\0';
    }
    return token;
}

// Reads lines until the header of the section has been passed; false at the end of the file.
bool FindSection(FILE* file, const std::string& header, char* line)
{
    while (std::fgets(line, kLineBufferSize, file) != nullptr) {
        CutAt(line, '\r');
        if (line[0] == '[' && EqualIgnoringAsciiCase(line, header.c_str())) {
            return true;
        }
    }
    return false;
}

// Reads the lines of the section; true with the value when the key is found, false when the section ends.
bool FindKey(FILE* file, const char* key, char* line, std::string& value)
{
    while (std::fgets(line, kLineBufferSize, file) != nullptr) {
        CutAt(line, '\r');
        CutAt(line, ';');
        if (line[0] == '[') {
            return false;
        }
        char* cursor = line;
        const char* lineKey = NextToken(cursor);
        const char* lineValue = lineKey != nullptr ? NextToken(cursor) : nullptr;
        if (lineValue != nullptr && EqualIgnoringAsciiCase(lineKey, key)) {
            value = lineValue;
            return true;
        }
    }
    return false;
}

} // namespace

bool GetProfileString(const char* path, const char* section, const char* key, std::string& value)
{
    if (section == nullptr || key == nullptr) {
        return false;
    }
    FILE* file = CKivFileIO::Fopen(path, "rt");
    if (file == nullptr) {
        return false;
    }
    const std::string header = std::string("[") + section + "]";
    char line[kLineBufferSize];
    bool found = false;
    while (!found && FindSection(file, header, line)) {
        found = FindKey(file, key, line, value);
    }
    std::fclose(file);
    return found;
}

unsigned GetPrivateProfileString(const char* section, const char* key, const char* def, char* dst, unsigned size,
                                 const char* path)
{
    if (dst == nullptr || size == 0) {
        return 0;
    }
    std::string value;
    if (!GetProfileString(path, section, key, value)) {
        value = def != nullptr ? def : "";
    }
    const std::size_t length = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(dst, value.data(), length);
    dst[length] = '\0';
    return 0;
}

int GetPrivateProfileInt(const char* section, const char* key, int def, const char* path)
{
    std::string value;
    if (!GetProfileString(path, section, key, value)) {
        return def;
    }
    // atoi without its undefined overflow: out-of-range numbers are clamped.
    const long number = std::strtol(value.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

int WritePrivateProfileString(const char* /*section*/, const char* /*key*/, const char* /*value*/,
                              const char* /*path*/)
{
    return 0;
}
