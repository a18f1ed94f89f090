// CGSUtil: names of the host's error codes and printf into UTF-16 buffers.
#include "CGSUtil.h"

#include "GSCharacters.hpp"

#include <cstdio>
#include <map>
#include <string>

namespace {

// Code -> constant name padded with blanks to 31 characters.
const std::map<GSErrCode, std::string>& ErrorNames()
{
    static const std::map<GSErrCode, std::string> names = [] {
        std::map<GSErrCode, std::string> table;
#define API_ERROR_NAME_ENTRY(name, code) table[static_cast<GSErrCode>(code)] = #name;
        API_ERROR_CODES(API_ERROR_NAME_ENTRY)
#undef API_ERROR_NAME_ENTRY
        for (auto& [code, name] : table) name.resize(31, ' ');
        return table;
    }();
    return names;
}

}  // namespace

const char* CGSUtil::ErrID_To_Name(GSErrCode code)
{
    const auto it = ErrorNames().find(code);
    return it == ErrorNames().end() ? "???" : it->second.c_str();
}

void CGSUtil::usprintf(GS::uchar_t* buffer, int size, const char* format, ...)
{
    // One formatting buffer, on the host's user-interface thread only; a
    // longer text is cut at its end.
    static char text[1024];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (buffer == nullptr || size < 2) return;
    const std::u16string units = GS::UniString(text, CC_Default).ToU16String();
    const std::size_t count = std::min(units.size(), static_cast<std::size_t>(size / 2 - 1));
    GS::ucsncpy(buffer, units.c_str(), static_cast<GS::USize>(count));
    buffer[count] = 0;
}
