#pragma once

#include <ostream>

#include "UniString.hpp"

namespace GS {

// Lets test failures show texts as UTF-8 instead of raw bytes.
inline void PrintTo(const UniString& text, std::ostream* out)
{
    *out << '"' << text.ToCStr(CC_UTF8).ToString() << '"';
}

}  // namespace GS
