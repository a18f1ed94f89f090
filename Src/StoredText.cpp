#include "StoredText.h"

#include <algorithm>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
// The reserved code points of the bytes 0x80 to 0xFF; ASCII bytes always decode.
constexpr char16_t kFirstByteUnit = 0xDC80;
constexpr char16_t kLastByteUnit = 0xDCFF;
constexpr char16_t kByteUnitBase = 0xDC00;
// The longest byte sequence of one character: 2 in code page 932, 4 in UTF-8.
constexpr std::size_t kLongestSequence = 4;
// U+FFFD itself in UTF-8, which is a valid character and not a failed decoding.
constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Whether the unit at the position holds a byte: a reserved unit that does not end a surrogate pair.
bool IsByteUnit(const std::u16string& units, std::size_t at)
{
    return units[at] >= kFirstByteUnit && units[at] <= kLastByteUnit && (at == 0 || !IsHighSurrogate(units[at - 1]));
}

// Whether the decoding of a byte sequence is exactly one character that the bytes really give.
bool IsOneCharacter(const std::u16string& decoded, std::string_view bytes, GSCharCode code)
{
    if (decoded.size() == 2) {
        return IsHighSurrogate(decoded[0]) && IsLowSurrogate(decoded[1]);
    }
    if (decoded.size() != 1) {
        return false;
    }
    return decoded[0] != kReplacement || (code == CC_UTF8 && bytes == kUtf8Replacement);
}

// The slow path, for bytes whose decoding met something invalid: character by character, the shortest sequence
// that decodes to one character and is written back as the same bytes is taken, and a byte that starts none is
// held as its reserved code point. (Code page 932 has characters with two byte forms, of which the host writes
// one; taken next to a held byte, the other form could join it into another character at the next reading.)
// Such a text is thus written back exactly as read.
std::u16string DecodeByCharacter(std::string_view bytes, GSCharCode code)
{
    std::u16string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            text.push_back(lead);
            ++at;
            continue;
        }
        std::size_t taken = 0;
        for (std::size_t length = 1; length <= kLongestSequence && at + length <= bytes.size(); ++length) {
            const std::string_view sequence = bytes.substr(at, length);
            const std::u16string decoded = GS::UniString(std::string(sequence), code).ToU16String();
            if (IsOneCharacter(decoded, sequence, code) &&
                GS::UniString(std::u16string(decoded)).ToCStr(code).ToString() == sequence) {
                text += decoded;
                taken = length;
                break;
            }
        }
        if (taken == 0) {
            text.push_back(static_cast<char16_t>(kByteUnitBase + lead));
            taken = 1;
        }
        at += taken;
    }
    return text;
}

} // namespace

GS::UniString DecodeStoredText(std::string_view bytes, GSCharCode code)
{
    GS::UniString text(std::string(bytes), code);
    const std::u16string& units = text.ToU16String();
    if (std::find(units.begin(), units.end(), kReplacement) == units.end()) {
        return text;
    }
    return GS::UniString(DecodeByCharacter(bytes, code));
}

std::string EncodeStoredText(const GS::UniString& text, GSCharCode code)
{
    const std::u16string& units = text.ToU16String();
    std::string bytes;
    std::size_t runStart = 0;
    const auto flushRun = [&](std::size_t end) {
        if (end > runStart) {
            bytes += GS::UniString(units.substr(runStart, end - runStart)).ToCStr(code).ToString();
        }
    };
    for (std::size_t at = 0; at < units.size(); ++at) {
        if (!IsByteUnit(units, at)) {
            continue;
        }
        flushRun(at);
        bytes.push_back(static_cast<char>(units[at] - kByteUnitBase));
        runStart = at + 1;
    }
    if (runStart == 0) {
        return text.ToCStr(code).ToString();
    }
    flushRun(units.size());
    return bytes;
}
