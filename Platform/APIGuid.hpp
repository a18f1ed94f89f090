// API_Guid: the host interface's GUID record, with the conversions to and
// from GS::Guid and its text.
#pragma once

#include "GSGuid.hpp"

#include <cstddef>
#include <functional>

// A plain C record, as the host has it: whoever declares one clears it.
struct API_Guid {
    UInt32 time_low;
    UInt16 time_mid;
    UInt16 time_hi_and_version;
    UInt8 clock_seq_hi_and_reserved;
    UInt8 clock_seq_low;
    UInt8 node[6];
};

extern const API_Guid APINULLGuid;

bool operator==(const API_Guid& a, const API_Guid& b);
inline bool operator!=(const API_Guid& a, const API_Guid& b) { return !(a == b); }
bool operator<(const API_Guid& a, const API_Guid& b);

API_Guid GSGuid2APIGuid(const GS::Guid& guid);
GS::Guid APIGuid2GSGuid(const API_Guid& guid);

// Text form of GS::Guid; an invalid text gives the null GUID.
GS::UniString APIGuidToString(const API_Guid& guid);
API_Guid APIGuidFromString(const char* text);

inline bool IsNullGuid(const API_Guid& guid) { return guid == APINULLGuid; }

template <>
struct std::hash<API_Guid> {
    std::size_t operator()(const API_Guid& g) const noexcept { return APIGuid2GSGuid(g).Hash(); }
};
