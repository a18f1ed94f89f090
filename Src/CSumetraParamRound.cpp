// The rounding arithmetic of the project data: figure areas, sums and lengths as fixed-point integers.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "CSumetraParam.h"

namespace {

using Magnitude = unsigned long long;

// Per digit count 0 to 6: the figure-area units (1e-8 m²) of one kept step, and the sum units (1e-6 m²).
constexpr std::array<long long, 7> kAreaDivisor = {100000000, 10000000, 1000000, 100000, 10000, 1000, 100};
constexpr std::array<long long, 7> kAreaStep = {1000000, 100000, 10000, 1000, 100, 10, 1};
// 1e-8 m² per 1e-6 m².
constexpr long long kFigureUnitsPerSumUnit = 100;
// Micrometres per step of the length-snap modes 1 to 3.
constexpr std::array<long long, 3> kSnapStep = {100, 1000, 10000};
// Length rules: micrometres per kept unit for 3 (millimetres) and 4 (tenths) digits.
constexpr long long kMillimetre = 1000;
constexpr long long kTenthMillimetre = 100;
constexpr long long kTenthsPerMillimetre = 10;
constexpr double kMicrometresPerMetre = 1000000.0;
// A rule that is missing rounds as 未定義 with 6 digits.
const CRoundTypeItem kMissingRule{CRoundTypeTable::ROUND_UNDEFINED, 6};

std::size_t DigitIndex(int digits)
{
    return static_cast<std::size_t>(std::clamp(digits, CSumetraParam::GetDigitMin(), CSumetraParam::GetDigitMax()));
}

Magnitude MagnitudeOf(long long value)
{
    return value < 0 ? Magnitude(0) - static_cast<Magnitude>(value) : static_cast<Magnitude>(value);
}

// The magnitude with the sign restored, held within the range of long long.
long long Signed(Magnitude magnitude, bool negative)
{
    constexpr Magnitude kLimit = static_cast<Magnitude>(LLONG_MAX);
    if (negative) {
        return magnitude > kLimit ? LLONG_MIN : -static_cast<long long>(magnitude);
    }
    return magnitude > kLimit ? LLONG_MAX : static_cast<long long>(magnitude);
}

// The number of whole units that rounding the magnitude by the type keeps: half up (1), cut (2) or up (3). With
// nextDigit, rounding up counts only a remainder of at least a tenth of the unit.
Magnitude RoundedUnits(Magnitude value, Magnitude unit, CRoundTypeTable::ROUNDTYPE type, bool nextDigit)
{
    const Magnitude units = value / unit;
    Magnitude rest = value % unit;
    switch (type) {
    case CRoundTypeTable::ROUND_HALFUP:
        return rest >= unit - unit / 2 ? units + 1 : units;
    case CRoundTypeTable::ROUND_UP:
        if (nextDigit) {
            rest /= unit / 10;
        }
        return rest != 0 ? units + 1 : units;
    default:
        return units;
    }
}

bool IsRoundingType(CRoundTypeTable::ROUNDTYPE type)
{
    return type == CRoundTypeTable::ROUND_HALFUP || type == CRoundTypeTable::ROUND_DOWN ||
           type == CRoundTypeTable::ROUND_UP;
}

} // namespace

CRoundTypeParam* CSumetraParam::GetRoundTypeParam()
{
    const CAreaTree* node = m_mainTree.Search(m_currentTree);
    return node != nullptr ? m_env.m_roundSets.Search(node->m_roundSetCode) : nullptr;
}

bool CSumetraParam::GetNextDigit()
{
    const CRoundTypeParam* set = GetRoundTypeParam();
    return set != nullptr && set->nextDigit;
}

long long CSumetraParam::GetRoundArea1(long long area, CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule)
{
    const CRoundTypeItem& used = rule != nullptr ? *rule : kMissingRule;
    if (type == CRoundTypeTable::ROUND_DEFAULT) {
        const CRoundTypeItem plain{CRoundTypeTable::ROUND_UNDEFINED, used.digits};
        const CRoundTypeTable::ROUNDTYPE own =
            used.type == CRoundTypeTable::ROUND_DEFAULT ? CRoundTypeTable::ROUND_UNDEFINED : used.type;
        return GetRoundArea1(area, own, &plain);
    }
    if (!IsRoundingType(type)) {
        // No rounding: the area in the unit of the result, truncated toward zero.
        return area / kFigureUnitsPerSumUnit;
    }
    const std::size_t d = DigitIndex(used.digits);
    const Magnitude units =
        RoundedUnits(MagnitudeOf(area), static_cast<Magnitude>(kAreaDivisor[d]), type, GetNextDigit());
    return Signed(units * static_cast<Magnitude>(kAreaStep[d]), area < 0);
}

long long CSumetraParam::GetRoundArea3(long long area, CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule)
{
    const CRoundTypeItem& used = rule != nullptr ? *rule : kMissingRule;
    if (type == CRoundTypeTable::ROUND_DEFAULT) {
        const CRoundTypeItem plain{CRoundTypeTable::ROUND_UNDEFINED, used.digits};
        const CRoundTypeTable::ROUNDTYPE own =
            used.type == CRoundTypeTable::ROUND_DEFAULT ? CRoundTypeTable::ROUND_UNDEFINED : used.type;
        return GetRoundArea3(area, own, &plain);
    }
    if (!IsRoundingType(type)) {
        return area;
    }
    const std::size_t d = DigitIndex(used.digits);
    const bool nextDigit = GetNextDigit();
    if (type == CRoundTypeTable::ROUND_UP && nextDigit && d == DigitIndex(GetDigitMax())) {
        return area;
    }
    const auto step = static_cast<Magnitude>(kAreaStep[d]);
    return Signed(RoundedUnits(MagnitudeOf(area), step, type, nextDigit) * step, area < 0);
}

long long CSumetraParam::GetRoundLength2(long long micrometres, int mode)
{
    if (mode < 1 || mode > static_cast<int>(kSnapStep.size())) {
        return micrometres;
    }
    const auto step = static_cast<Magnitude>(kSnapStep[static_cast<std::size_t>(mode - 1)]);
    Magnitude value = MagnitudeOf(micrometres);
    const Magnitude rest = value % step;
    if (rest >= step - step / 10 + 1) {
        value = value - rest + step;
    } else if (rest < step / 10) {
        value -= rest;
    }
    return Signed(value, micrometres < 0);
}

long long CSumetraParam::GetRoundLength2(long long micrometres)
{
    return GetRoundLength2(micrometres, m_env.m_lengthSnap);
}

long long CSumetraParam::GetRoundLength(double metres)
{
    const CRoundTypeItem* rule = GetLengthDefaultRoundType();
    const CRoundTypeItem& used = rule != nullptr ? *rule : kMissingRule;
    Magnitude unit = 0;
    Magnitude scale = 1;
    if (used.digits == 3) {
        unit = kMillimetre;
        scale = kTenthsPerMillimetre;
    } else if (used.digits == 4) {
        unit = kTenthMillimetre;
    } else {
        return 0;
    }
    const double scaled = metres * kMicrometresPerMetre;
    // Beyond the range of the integer (or not a number) there is no length to round.
    constexpr double kRange = 9.0e18;
    if (!std::isfinite(scaled) || scaled >= kRange || scaled <= -kRange) {
        return 0;
    }
    const long long snapped = GetRoundLength2(static_cast<long long>(scaled), m_env.m_lengthSnap);
    const Magnitude value = MagnitudeOf(snapped);
    Magnitude units = value / unit;
    const Magnitude rest = value % unit;
    if ((used.type == CRoundTypeTable::ROUND_UP && rest != 0) ||
        (used.type == CRoundTypeTable::ROUND_HALFUP && rest >= unit / 2)) {
        ++units;
    }
    return Signed(units * scale, snapped < 0);
}

CRoundTypeItem* CSumetraParam::GetArea1DefaultRoundType()
{
    CRoundTypeParam* set = GetRoundTypeParam();
    return set != nullptr ? &set->figureRule : nullptr;
}

CRoundTypeItem* CSumetraParam::GetArea2ListDefaultRoundType()
{
    CRoundTypeParam* set = GetRoundTypeParam();
    return set != nullptr ? &set->listRule : nullptr;
}

CRoundTypeItem* CSumetraParam::GetAngleDefaultRoundType()
{
    CRoundTypeParam* set = GetRoundTypeParam();
    return set != nullptr ? &set->angleRule : nullptr;
}

CRoundTypeItem* CSumetraParam::GetLengthDefaultRoundType()
{
    CRoundTypeParam* set = GetRoundTypeParam();
    return set != nullptr ? &set->lengthRule : nullptr;
}

CPaiTable* CSumetraParam::GetPai()
{
    const CRoundTypeParam* set = GetRoundTypeParam();
    if (set == nullptr) {
        return nullptr;
    }
    for (CPaiTable& row : m_pai) {
        if (row.code == set->paiCode) {
            return &row;
        }
    }
    return nullptr;
}

CAreaTree* CSumetraParam::GetTree()
{
    return m_currentTree == 0 ? nullptr : m_mainTree.Search(m_currentTree);
}
