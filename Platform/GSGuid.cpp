/*
 * Makes, parses, prints, orders and hashes GUIDs. Generate takes its numbers from one counter in
 * this file, which the functions at the end reset, read and raise. The UniString conversions go
 * through the char versions, so the text format is written and checked in one place each.
 */
#include "GSGuid.hpp"

#include "PlatformState.hpp"

#include <cstdio>
#include <cstring>
#include <tuple>

namespace GS {

namespace {

UInt64 counter = 0;

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the given number of hex digits at text; false on any other character.
bool ReadHex(const char* text, int digits, UInt64& value)
{
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const int v = HexValue(text[i]);
        if (v < 0) return false;
        value = (value << 4) | static_cast<UInt64>(v);
    }
    return true;
}

}  // namespace

const Guid NULLGuid;

Guid::Guid(UInt32 d1, UInt16 d2, UInt16 d3, const UInt8 (&d4)[8]) : d1_(d1), d2_(d2), d3_(d3)
{
    std::memcpy(d4_, d4, sizeof d4_);
}

Guid& Guid::Generate()
{
    // Counting up before use makes the first number after a reset 1, which keeps that GUID apart
    // from the null GUID.
    const UInt64 n = ++counter;
    *this = Guid();
    // The lowest byte goes last, so the text reads as a plain number: n = 258 (0x102) sets d4_[6]
    // to 1 and d4_[7] to 2, and the text ends in 0102.
    for (int i = 0; i < 8; ++i) d4_[7 - i] = static_cast<UInt8>(n >> (8 * i));
    return *this;
}

bool Guid::IsNull() const { return *this == Guid(); }

void Guid::ConvertToString(char* buffer) const
{
    std::snprintf(buffer, TextLength + 1, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", d1_, d2_, d3_, d4_[0],
                  d4_[1], d4_[2], d4_[3], d4_[4], d4_[5], d4_[6], d4_[7]);
}

UniString Guid::ToUniString() const
{
    char buffer[TextLength + 1];
    ConvertToString(buffer);
    return UniString(buffer, CC_UTF8);
}

GSErrCode Guid::ConvertFromString(const char* text)
{
    // The length must be checked first: the fixed offsets below rely on 36 characters being there.
    if (text == nullptr || std::strlen(text) != TextLength) return ErrGuidText;
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return ErrGuidText;
    UInt64 d1 = 0, d2 = 0, d3 = 0, d4a = 0, d4b = 0;
    // All groups are read into locals before a member is written, so a bad digit in the last group
    // still leaves the GUID unchanged.
    if (!ReadHex(text, 8, d1) || !ReadHex(text + 9, 4, d2) || !ReadHex(text + 14, 4, d3) ||
        !ReadHex(text + 19, 4, d4a) || !ReadHex(text + 24, 12, d4b)) {
        return ErrGuidText;
    }
    d1_ = static_cast<UInt32>(d1);
    d2_ = static_cast<UInt16>(d2);
    d3_ = static_cast<UInt16>(d3);
    d4_[0] = static_cast<UInt8>(d4a >> 8);
    d4_[1] = static_cast<UInt8>(d4a);
    // d4b holds 48 bits, highest byte first: i = 0 shifts by 40 and i = 5 by 0.
    for (int i = 0; i < 6; ++i) d4_[2 + i] = static_cast<UInt8>(d4b >> (8 * (5 - i)));
    return NoError;
}

GSErrCode Guid::ConvertFromString(const UniString& text)
{
    return ConvertFromString(text.ToCStr(CC_UTF8).Get());
}

bool operator==(const Guid& a, const Guid& b)
{
    return a.d1_ == b.d1_ && a.d2_ == b.d2_ && a.d3_ == b.d3_ && std::memcmp(a.d4_, b.d4_, sizeof a.d4_) == 0;
}

bool operator<(const Guid& a, const Guid& b)
{
    // memcmp compares the bytes as unsigned values from d4_[0] on. The result counts only when the
    // first three fields are equal.
    const int d4 = std::memcmp(a.d4_, b.d4_, sizeof a.d4_);
    return std::tie(a.d1_, a.d2_, a.d3_) < std::tie(b.d1_, b.d2_, b.d3_) ||
           (std::tie(a.d1_, a.d2_, a.d3_) == std::tie(b.d1_, b.d2_, b.d3_) && d4 < 0);
}

std::size_t Guid::Hash() const
{
    UInt64 h = (static_cast<UInt64>(d1_) << 32) ^ (static_cast<UInt64>(d2_) << 16) ^ d3_;
    for (UInt8 b : d4_) h = h * 1099511628211ull ^ b;
    return static_cast<std::size_t>(h);
}

}  // namespace GS

void PlatformResetGuidCounter() { GS::counter = 0; }

UInt64 PlatformGuidCounter() { return GS::counter; }

void PlatformRaiseGuidCounter(UInt64 count)
{
    // The counter only moves up here, so numbers already given out do not come again: after
    // raising it to 10 the next GUID gets 11.
    if (count > GS::counter) GS::counter = count;
}
