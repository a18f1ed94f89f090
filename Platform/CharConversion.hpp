// Conversion between UTF-16 and the host's narrow character codes. Used by
// GS::UniString, the CH* calls and the location objects.
//
// Decoding replaces every byte sequence that is not valid in the code by
// U+FFFD (one per maximal invalid part). Encoding replaces every character
// that the code cannot represent by "?" (one per character); a lone surrogate
// counts as such a character in code 932 and becomes U+FFFD in UTF-8.
#pragma once

#include "GSTypes.hpp"

#include <string>
#include <string_view>

namespace GS::CharConversion {

constexpr char16_t ReplacementChar = u'\uFFFD';
constexpr char ReplacementByte = '?';

// The code actually used for a GSCharCode: UTF-8 for 99, code page 932 else.
bool IsUtf8(GSCharCode code);

std::u16string Decode(std::string_view bytes, GSCharCode code);

struct Encoded {
    std::string bytes;
    bool exact = true;  // false when a character had to be replaced
};
Encoded Encode(std::u16string_view text, GSCharCode code);

// Length of the NUL-terminated UTF-16 text.
std::size_t Length(const char16_t* text);

}  // namespace GS::CharConversion
