#pragma once

#include <string>

#include "UniString.hpp"

// Conversions between the host's texts, UTF-8 and Shift_JIS (code page 932). A character the target code
// cannot hold becomes "?".

// The text in Shift_JIS; "" for an empty text.
std::string Unicode2Sjis(const GS::UniString& text);
// The text in UTF-8; "" for an empty text.
std::string Unicode2Utf8(const GS::UniString& text);
// A Shift_JIS text in UTF-8.
std::string ToUtf8(const char* sjis);
// A UTF-8 text in Shift_JIS.
std::string ToSjis(const char* utf8);
