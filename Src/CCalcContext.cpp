// The calculation context: the rules, switches and lookups of one pass, and the rounding and number-text
// arithmetic of the area model.
#include "CCalcContext.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CArea4Object.h"
#include "CAreaTree.h"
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
// Beyond the range of the integer (or not a number) there is no length to round.
constexpr double kLengthRange = 9.0e18;
// A rule that is missing rounds as 未定義 with 6 digits.
const CRoundTypeItem kMissingRule{CRoundTypeTable::ROUND_UNDEFINED, 6};

// Texts of numbers.
constexpr Magnitude kSumUnitsPerSquareMetre = 1000000;
constexpr int kAreaDecimals = 6;
constexpr Magnitude kTextTenthsPerMillimetre = 10;
constexpr Magnitude kTenthsPerMetre = 10000;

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

// Type 4 stands for the rule's own type (未定義 when that is 4 as well), at the rule's digits.
CRoundTypeTable::ROUNDTYPE OwnTypeOf(const CRoundTypeItem& rule)
{
    return rule.type == CRoundTypeTable::ROUND_DEFAULT ? CRoundTypeTable::ROUND_UNDEFINED : rule.type;
}

// A number printed in the "C" locale; width pads with leading zeros.
GS::UniString Number(Magnitude value, int width = 0)
{
    char buffer[32] = {};
    std::snprintf(buffer, sizeof buffer, "%0*llu", width, value);
    return GS::UniString(buffer, CC_Default);
}

// The whole part of a number text, with thousands commas when asked.
GS::UniString WholeText(Magnitude value, bool comma)
{
    const GS::UniString digits = Number(value);
    return comma ? CSumetraParam::AddComma(digits) : digits;
}

GS::UniString SignOf(long long value)
{
    return value < 0 ? GS::UniString("-") : GS::UniString();
}

// The length rule's digit count; 4 gives tenths of a millimetre, any other whole millimetres.
bool HasTenths(const CRoundTypeItem* rule)
{
    return rule != nullptr && rule->digits == 4;
}

} // namespace

// The items and nodes by code, sorted by code and in their own order among equal codes, so that the first of a
// code is the one the lists' and the tree's searches find.
struct CCalcContext::Index {
    std::vector<std::pair<int, CAreaObject*>> items;
    std::vector<std::pair<int, CAreaTree*>> nodes;

    void AddNodes(CAreaTree& node)
    {
        if (node.m_deleteMark) {
            return;
        }
        nodes.emplace_back(node.m_code, &node);
        for (CAreaTree& child : node.m_children) {
            AddNodes(child);
        }
    }

    template <class T>
    static void Sort(std::vector<std::pair<int, T*>>& list)
    {
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    template <class T>
    static T* Find(const std::vector<std::pair<int, T*>>& list, int code)
    {
        const auto found = std::lower_bound(list.begin(), list.end(), code,
                                            [](const auto& entry, int value) { return entry.first < value; });
        return found != list.end() && found->first == code ? found->second : nullptr;
    }
};

CCalcContext::CCalcContext(CSumetraParam& param)
    : m_param(param), m_roundTypes(param.m_roundTypes), m_operators(param.m_operators), m_marks(param.m_marks)
{
    const CEnvParam& env = param.m_env;
    m_blankDecimals = env.m_blankDecimals;
    m_dropZeroDecimal = env.m_dropZeroDecimal;
    m_lengthComma = env.m_lengthComma;
    m_areaComma = env.m_areaComma;
    m_lengthSnap = env.m_lengthSnap;
    m_tsubo = env.m_tsubo;
    const CAreaTree* current = param.m_mainTree.Search(param.m_currentTree);
    const CRoundTypeParam* set = current != nullptr ? env.m_roundSets.Search(current->m_roundSetCode) : nullptr;
    if (set == nullptr) {
        return;
    }
    m_hasSet = true;
    m_figureRule = set->figureRule;
    m_listRule = set->listRule;
    m_angleRule = set->angleRule;
    m_lengthRule = set->lengthRule;
    m_nextDigit = set->nextDigit;
    const auto row = std::find_if(param.m_pai.begin(), param.m_pai.end(),
                                  [set](const CPaiTable& pai) { return pai.code == set->paiCode; });
    if (row != param.m_pai.end()) {
        m_hasPai = true;
        m_pai = *row;
    }
}

CCalcContext::~CCalcContext() = default;

// ---- Rounding ----------------------------------------------------------------------------------------------------

long long CCalcContext::RoundArea1(long long area, CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule) const
{
    const CRoundTypeItem& used = rule != nullptr ? *rule : kMissingRule;
    if (type == CRoundTypeTable::ROUND_DEFAULT) {
        const CRoundTypeItem plain{CRoundTypeTable::ROUND_UNDEFINED, used.digits};
        return RoundArea1(area, OwnTypeOf(used), &plain);
    }
    if (!IsRoundingType(type)) {
        // No rounding: the area in the unit of the result, truncated toward zero.
        return area / kFigureUnitsPerSumUnit;
    }
    const std::size_t d = DigitIndex(used.digits);
    const Magnitude units =
        RoundedUnits(MagnitudeOf(area), static_cast<Magnitude>(kAreaDivisor[d]), type, m_nextDigit);
    return Signed(units * static_cast<Magnitude>(kAreaStep[d]), area < 0);
}

long long CCalcContext::RoundArea3(long long area, CRoundTypeTable::ROUNDTYPE type, const CRoundTypeItem* rule) const
{
    const CRoundTypeItem& used = rule != nullptr ? *rule : kMissingRule;
    if (type == CRoundTypeTable::ROUND_DEFAULT) {
        const CRoundTypeItem plain{CRoundTypeTable::ROUND_UNDEFINED, used.digits};
        return RoundArea3(area, OwnTypeOf(used), &plain);
    }
    if (!IsRoundingType(type)) {
        return area;
    }
    const std::size_t d = DigitIndex(used.digits);
    if (type == CRoundTypeTable::ROUND_UP && m_nextDigit && d == DigitIndex(CSumetraParam::GetDigitMax())) {
        return area;
    }
    const auto step = static_cast<Magnitude>(kAreaStep[d]);
    return Signed(RoundedUnits(MagnitudeOf(area), step, type, m_nextDigit) * step, area < 0);
}

long long CCalcContext::RoundLength2(long long micrometres, int mode)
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

long long CCalcContext::RoundLength(double metres) const
{
    const CRoundTypeItem& used = m_hasSet ? m_lengthRule : kMissingRule;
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
    if (!std::isfinite(scaled) || scaled >= kLengthRange || scaled <= -kLengthRange) {
        return 0;
    }
    const long long snapped = RoundLength2(static_cast<long long>(scaled));
    const Magnitude value = MagnitudeOf(snapped);
    Magnitude units = value / unit;
    const Magnitude rest = value % unit;
    if ((used.type == CRoundTypeTable::ROUND_UP && rest != 0) ||
        (used.type == CRoundTypeTable::ROUND_HALFUP && rest >= unit / 2)) {
        ++units;
    }
    return Signed(units * scale, snapped < 0);
}

// ---- Number texts ------------------------------------------------------------------------------------------------

GS::UniString CCalcContext::AreaStr(long long area, int digits) const
{
    const Magnitude value = MagnitudeOf(area);
    const GS::UniString whole = WholeText(value / kSumUnitsPerSquareMetre, m_areaComma);
    GS::UniString decimals = Number(value % kSumUnitsPerSquareMetre, kAreaDecimals);
    if (m_blankDecimals && digits >= 0 && digits < kAreaDecimals) {
        for (auto i = static_cast<GS::UIndex>(digits); i < static_cast<GS::UIndex>(kAreaDecimals); ++i) {
            decimals[i] = u' ';
        }
    }
    GS::UniString text = SignOf(area);
    text += whole;
    text += GS::UniString(".");
    text += decimals;
    return text;
}

GS::UniString CCalcContext::LengthStrCad(long long length) const
{
    const Magnitude value = MagnitudeOf(length);
    GS::UniString text = SignOf(length);
    text += WholeText(value / kTextTenthsPerMillimetre, m_lengthComma);
    const Magnitude tenth = value % kTextTenthsPerMillimetre;
    if (ShowsTenth(tenth)) {
        text += GS::UniString(".");
        text += Number(tenth);
    }
    return text;
}

GS::UniString CCalcContext::LengthStrList(long long length) const
{
    const Magnitude value = MagnitudeOf(length);
    const Magnitude rest = value % kTenthsPerMetre;
    GS::UniString text = SignOf(length);
    text += WholeText(value / kTenthsPerMetre, m_areaComma);
    text += GS::UniString(".");
    text += Number(rest / kTextTenthsPerMillimetre, 3);
    const Magnitude tenth = rest % kTextTenthsPerMillimetre;
    if (ShowsTenth(tenth)) {
        text += Number(tenth);
    }
    return text;
}

bool CCalcContext::ShowsTenth(unsigned long long tenth) const
{
    return HasTenths(LengthRule()) && (!m_dropZeroDecimal || tenth != 0);
}

// ---- Items, nodes and floors -------------------------------------------------------------------------------------

const CCalcContext::Index* CCalcContext::Indexed() const
{
    // A few lookups search the lists and the tree as they stand; a pass that looks up more indexes them once.
    if (!m_index && ++m_lookups > kLookupsBeforeIndex) {
        auto index = std::make_unique<Index>();
        // Folders by their positive codes, elements by their negated positive codes.
        for (CArea4Object& folder : m_param.m_area4) {
            if (folder.m_code > 0) {
                index->items.emplace_back(folder.m_code, &folder);
            }
        }
        for (CArea2Object& element : m_param.m_area2) {
            if (element.m_code > 0) {
                index->items.emplace_back(-element.m_code, &element);
            }
        }
        index->AddNodes(m_param.m_mainTree);
        Index::Sort(index->items);
        Index::Sort(index->nodes);
        m_index = std::move(index);
    }
    return m_index.get();
}

CAreaObject* CCalcContext::Item(int signedCode) const
{
    if (signedCode == 0) {
        return nullptr;
    }
    if (const Index* index = Indexed()) {
        return Index::Find(index->items, signedCode);
    }
    return m_param.GetAreaObject(signedCode);
}

CArea4Object* CCalcContext::Folder(int code) const
{
    return code > 0 ? static_cast<CArea4Object*>(Item(code)) : nullptr;
}

CAreaTree* CCalcContext::Node(int code) const
{
    if (const Index* index = Indexed()) {
        return Index::Find(index->nodes, code);
    }
    return m_param.m_mainTree.Search(code);
}

const CFloorParamArray& CCalcContext::Floors() const
{
    return m_param.m_floors;
}
