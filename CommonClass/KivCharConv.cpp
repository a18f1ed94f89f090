/*
 * Converts text between encodings with the host's string class as the common form. Conversions out
 * of that class share a helper that measures first and then fills a buffer, except ToSjis, which
 * uses the class's own conversion.
 */
#include "KivCharConv.h"

#include <vector>

#include "GSCharacters.hpp"

namespace {
// The text in the code, in two passes: the size needed, then the conversion.
std::string Unicode2Narrow(const GS::UniString& text, GSCharCode code)
{
    const GS::uchar_t* source = text.ToUStr().Get();
    const Int32 length = static_cast<Int32>(text.GetLength());
    const Int32 needed = CHUnicode2ANSI(source, length, nullptr, 0, code);
    // A size below 1 gives an empty string before a buffer is made.
    if (needed < 1) {
        return std::string();
    }
    std::vector<char> buffer(static_cast<std::size_t>(needed));
    CHUnicode2ANSI(source, length, buffer.data(), needed, code);
    return std::string(buffer.data());
}
} // namespace

std::string Unicode2Sjis(const GS::UniString& text)
{
    return Unicode2Narrow(text, CC_ShiftJIS);
}

std::string Unicode2Utf8(const GS::UniString& text)
{
    return Unicode2Narrow(text, CC_UTF8);
}

std::string ToUtf8(const char* sjis)
{
    // A null pointer is read as an empty text.
    return Unicode2Utf8(GS::UniString(sjis != nullptr ? sjis : "", CC_ShiftJIS));
}

std::string ToSjis(const char* utf8)
{
    return GS::UniString(utf8 != nullptr ? utf8 : "", CC_UTF8).ToCStr(CC_ShiftJIS).ToString();
}
