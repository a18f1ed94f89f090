// Basic types of the host's base library: fixed-size integers, error codes,
// memory-block types, character codes and the UTF-16 character type.
#pragma once

#include <cstddef>
#include <cstdint>

namespace GS {

using Int8 = std::int8_t;
using UInt8 = std::uint8_t;
using Int16 = std::int16_t;
using UInt16 = std::uint16_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;

using USize = UInt32;   // element counts of the containers
using UIndex = UInt32;  // element positions of the containers
constexpr UIndex MaxUIndex = 0xFFFFFFFFu;  // "not found"

// One UTF-16 code unit. char16_t so that u"..." literals are UTF-16 texts.
using uchar_t = char16_t;

}  // namespace GS

// The host's records use the integer names without namespace as well.
using GS::Int8;
using GS::UInt8;
using GS::Int16;
using GS::UInt16;
using GS::Int32;
using GS::UInt32;
using GS::Int64;
using GS::UInt64;

using GSErrCode = GS::Int32;
constexpr GSErrCode NoError = 0;

// Memory blocks of the host: a pointer block and a relocatable handle.
using GSSize = GS::Int64;
using GSFlags = GS::UInt32;
using GSPtr = char*;
using GSConstPtr = const char*;
using GSHandle = char**;
using GSConstHandle = const char* const*;

// Narrow character codes. 0 is the host's default narrow code, which on the
// Japanese systems served here is code page 932 (Shift_JIS); 32 is the same
// code page by name; 99 is UTF-8. Any other value is treated as code 0.
enum GSCharCode : int {
    CC_Default = 0,
    CC_ShiftJIS = 32,
    CC_UTF8 = 99,
};

// Letter case handling of the ASCII comparisons.
enum GSCharCaseType : int {
    CS_CaseSensitive = 0,
    CS_CaseInsensitive = 1,
};
