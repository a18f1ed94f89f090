/*
 * Converts texts between the host's strings and UTF-8, and formats numbers, quotes and word lists
 * for the transcript and messages.
 */
#include "HostText.h"

#include <charconv>

std::string Utf8(const GS::UniString& text) { return text.ToCStr(CC_UTF8).ToString(); }

GS::UniString FromUtf8(const std::string& text) { return GS::UniString(text, CC_UTF8); }

std::string NumberText(double value)
{
    // Without a precision, to_chars writes the shortest round-trip form, which for a double fits
    // well within 64 characters.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Joined(const std::vector<std::string>& words, std::size_t most)
{
    if (words.empty()) return "(none)";
    std::string text;
    for (std::size_t k = 0; k < words.size() && k < most; ++k) text += (k == 0 ? "" : ", ") + words[k];
    // The mark shows that words were cut: a, b, c with most = 2 gives "a, b, …".
    if (words.size() > most) text += ", …";
    return text;
}
