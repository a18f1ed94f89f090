/*
 * Compares, searches, converts and shortens narrow text, and offers basic string functions for
 * UTF-16 text. Conversion and truncation share one path: FittingPrefix steps through the bytes one
 * character at a time, with CharLength giving each step, and the caller then copies that prefix
 * and adds the NUL. The functions keep no state between calls, and the caller owns every buffer.
 */
#include "GSCharacters.hpp"

#include "CharConversion.hpp"

#include <cstring>
#include <string>

namespace {

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Length in bytes of the character that starts at p (at least 1, never past
// the end).
std::size_t CharLength(const char* p, std::size_t left, GSCharCode code)
{
    const auto b = static_cast<unsigned char>(*p);
    std::size_t len = 1;
    if (GS::CharConversion::IsUtf8(code)) {
        if (b >= 0xC2 && b <= 0xDF) len = 2;
        else if (b >= 0xE0 && b <= 0xEF) len = 3;
        else if (b >= 0xF0 && b <= 0xF4) len = 4;
        // A UTF-8 sequence that is cut off or lacks a continuation byte counts as a single byte,
        // so the scan moves on by one and stays inside the text.
        for (std::size_t k = 1; k < len; ++k) {
            if (k >= left || (static_cast<unsigned char>(p[k]) & 0xC0) != 0x80) return 1;
        }
        return len;
    }
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return (lead && left >= 2) ? 2 : 1;
}

// The longest prefix of text (bytes) that fits into limit bytes without
// splitting a character.
std::size_t FittingPrefix(const char* text, std::size_t size, std::size_t limit, GSCharCode code)
{
    // For "aé" in UTF-8 (3 bytes) and limit 2, "a" brings pos to 1; "é" would need 1 + 2 = 3
    // bytes, so the result is 1.
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t len = CharLength(text + pos, size - pos, code);
        if (pos + len > limit) break;
        pos += len;
    }
    return pos;
}

}  // namespace

int CHCompareASCII(const char* a, const char* b, GSCharCaseType caseType)
{
    // Read as unsigned bytes, so values from 0x80 up sort after ASCII on every platform.
    const auto* pa = reinterpret_cast<const unsigned char*>(a != nullptr ? a : "");
    const auto* pb = reinterpret_cast<const unsigned char*>(b != nullptr ? b : "");
    const bool fold = caseType == CS_CaseInsensitive;
    for (;; ++pa, ++pb) {
        const unsigned char ca = fold ? FoldAscii(*pa) : *pa;
        const unsigned char cb = fold ? FoldAscii(*pb) : *pb;
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

const char* CHSearchCharLeft(const char* text, char ch)
{
    // strchr would find the terminating NUL for ch 0, so that case is answered here.
    if (text == nullptr || ch == 0) return nullptr;
    return std::strchr(text, ch);
}

char* CHSearchCharLeft(char* text, char ch)
{
    return const_cast<char*>(CHSearchCharLeft(static_cast<const char*>(text), ch));
}

Int32 CHUnicode2ANSI(const GS::uchar_t* source, Int32 sourceLength, char* dest, Int32 destSize, GSCharCode code)
{
    if (source == nullptr) return 0;
    const std::size_t units =
        sourceLength < 0 ? GS::CharConversion::Length(source) : static_cast<std::size_t>(sourceLength);
    const std::string bytes = GS::CharConversion::Encode(std::u16string_view(source, units), code).bytes;
    // The size pass reports the full length plus NUL, so a buffer of that size takes the text
    // uncut.
    if (dest == nullptr || destSize < 1) return static_cast<Int32>(bytes.size() + 1);
    // One byte is kept back for the NUL: "abc" with destSize 3 is cut to "ab" and returns 3.
    const std::size_t n = FittingPrefix(bytes.data(), bytes.size(), static_cast<std::size_t>(destSize) - 1, code);
    std::memcpy(dest, bytes.data(), n);
    dest[n] = '\0';
    return static_cast<Int32>(n + 1);
}

Int32 CHTruncate(const char* source, char* dest, Int32 destSize, GSCharCode code)
{
    if (source == nullptr || dest == nullptr || destSize < 1) return 0;
    const std::size_t size = std::strlen(source);
    const std::size_t n = FittingPrefix(source, size, static_cast<std::size_t>(destSize) - 1, code);
    // memmove, not memcpy, because source and dest may overlap.
    std::memmove(dest, source, n);
    dest[n] = '\0';
    return static_cast<Int32>(n);
}

namespace GS {

USize ucslen(const uchar_t* text) { return static_cast<USize>(CharConversion::Length(text)); }

uchar_t* ucscpy(uchar_t* dest, const uchar_t* source)
{
    std::size_t i = 0;
    // The test comes after the copy, so the NUL itself is copied too; dest needs room for the
    // length plus one unit.
    do {
        dest[i] = source[i];
    } while (source[i++] != 0);
    return dest;
}

uchar_t* ucsncpy(uchar_t* dest, const uchar_t* source, USize count)
{
    USize i = 0;
    for (; i < count && source[i] != 0; ++i) dest[i] = source[i];
    for (; i < count; ++i) dest[i] = 0;
    return dest;
}

int ucscmp(const uchar_t* a, const uchar_t* b)
{
    for (;; ++a, ++b) {
        // Surrogates compare as plain units, so a character above U+FFFF sorts before one at
        // U+E000.
        if (*a != *b) return *a < *b ? -1 : 1;
        if (*a == 0) return 0;
    }
}

}  // namespace GS
