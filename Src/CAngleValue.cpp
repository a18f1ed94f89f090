/*
 * Turns an angle into a scaled integer in the constructor and prints that integer in GetStr, so
 * the text needs no floating-point formatting. Both rely on scale being 10 to the power of digits.
 */
#include "CAngleValue.h"

#include <cmath>
#include <cstdio>

#include "CRoundTypeParam.h"

namespace {

constexpr std::int64_t Powers[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

}  // namespace

CAngleValue::CAngleValue(const CRoundTypeItem* rule, double degrees)
{
    const int ruleDigits = rule == nullptr ? 0 : rule->digits;
    // The clamp keeps the index inside the ten entries of Powers.
    digits = ruleDigits < 0 ? 0 : (ruleDigits > 9 ? 9 : ruleDigits);
    scale = Powers[digits];
    double x = static_cast<double>(scale) * degrees;
    const double whole = std::nearbyint(x);
    if (std::fabs(x - whole) <= 1e-6) x = whole;
    switch (rule == nullptr ? CRoundTypeTable::ROUND_UNDEFINED : rule->type) {
    case CRoundTypeTable::ROUND_UP: x = std::ceil(x); break;
    case CRoundTypeTable::ROUND_DOWN: x = std::floor(x); break;
    // The half is added before the truncating cast below: 0.125 at two digits gives 12.5, then
    // 13.0, stored as 13.
    case CRoundTypeTable::ROUND_HALFUP: x = x + 0.5; break;
    default: break;
    }
    // Beyond ±2^63 the value has no int64; such an angle is no angle of a figure.
    value = std::isfinite(x) && std::fabs(x) < 9.2e18 ? static_cast<std::int64_t>(x) : 0;
}

GS::UniString CAngleValue::GetStr() const
{
    // A negative angle shows one sign in front of its magnitude ("-0.50", not "0.-50").
    const bool negative = value < 0;
    // Negating as unsigned stays defined even for the smallest int64.
    const unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const auto unit = static_cast<unsigned long long>(scale);
    char text[64];
    if (digits == 0) {
        std::snprintf(text, sizeof(text), "%s%llu", negative ? "-" : "", magnitude / unit);
    } else {
        // Zero padding keeps the fraction's places: value 1205 at scale 100 prints as 12.05, not
        // 12.5.
        std::snprintf(text, sizeof(text), "%s%llu.%0*llu", negative ? "-" : "", magnitude / unit, static_cast<int>(digits),
                      magnitude % unit);
    }
    return GS::UniString(text, CC_Default);
}
