#pragma once

#include <cstdint>

#include "UniString.hpp"

class CRoundTypeItem;

// An angle in degrees rounded by an angle rule, held as a scaled integer: value = the angle times 10^digits,
// rounded by the rule's type.
class CAngleValue {
public:
    CAngleValue() = default;
    // digits and type from the rule (none: no digits, no rounding). A scaled angle within 1e-6 of a whole number
    // counts as that number before the rounding, so that the last bit of a computed angle (89.99999999999999 for
    // a right angle) does not cut it down to the number below. A value that is not finite or does not fit an
    // int64 gives 0.
    CAngleValue(const CRoundTypeItem* rule, double degrees);

    // "%lld.%0*lld" of value / scale and value % scale, or "%lld" without digits; a negative value has its sign
    // in front of the whole text.
    GS::UniString GetStr() const;

    std::int64_t value = 0;
    std::int64_t scale = 1;
    std::int32_t digits = 0;
};
