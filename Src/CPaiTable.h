#pragma once

#include <cstdint>
#include <vector>

#include "UniString.hpp"

// One approximation of pi as a fraction; a rounding set names it by its code.
class CPaiTable {
public:
    CPaiTable() = default;
    CPaiTable(std::int64_t numerator, std::int64_t denominator, int code)
        : numerator(numerator), denominator(denominator), code(code)
    {
    }

    bool operator==(const CPaiTable& other) const
    {
        return numerator == other.numerator && denominator == other.denominator && code == other.code;
    }
    bool operator!=(const CPaiTable& other) const { return !(*this == other); }

    // The fraction as a decimal text ("3.1415" for 31415/10000). The denominator must be a power of ten from 1 to
    // 1000000000; any other gives an empty text.
    GS::UniString GetStr() const;

    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    int code = 0;
};

// The fixed pi rows, codes 1 to 8: the digits of pi cut (not rounded) after 2 to 9 places.
class CPaiTableArray : public std::vector<CPaiTable> {
public:
    CPaiTableArray();
};
