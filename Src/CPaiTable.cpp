/*
 * Builds the rows of pi as integer fractions and writes such a fraction as decimal text without
 * floating point.
 */
#include "CPaiTable.h"

#include <cstdio>

GS::UniString CPaiTable::GetStr() const
{
    int places = 0;
    std::int64_t power = 1;
    while (power < denominator && places < 9) {
        power *= 10;
        ++places;
    }
    // A zero or negative denominator leaves power at 1 and ends here, so the division below never
    // divides by zero.
    if (power != denominator) {
        return GS::UniString();
    }
    char text[64] = {};
    // The remainder is padded with zeros to the places counted: 305/100 gives 3 and 5, written
    // "3.05".
    std::snprintf(text, sizeof(text), "%lld.%0*lld", static_cast<long long>(numerator / denominator), places,
                  static_cast<long long>(numerator % denominator));
    return GS::UniString(text, CC_Default);
}

CPaiTableArray::CPaiTableArray()
{
    const std::int64_t numerators[] = {314, 3141, 31415, 314159, 3141592, 31415926, 314159265, 3141592653};
    std::int64_t denominator = 100;
    int code = 1;
    for (const std::int64_t numerator : numerators) {
        push_back(CPaiTable(numerator, denominator, code));
        denominator *= 10;
        ++code;
    }
}
