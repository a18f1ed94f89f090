#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "CSumetraParam.h"

namespace {

using RT = CRoundTypeTable;

// Area units: a figure area in 1e-8 m², a sum in 1e-6 m².
constexpr long long kFigureUnitsPerM2 = 100000000;
constexpr long long kSumUnitsPerM2 = 1000000;

long long TenPower(int n)
{
    long long value = 1;
    for (int i = 0; i < n; ++i) {
        value *= 10;
    }
    return value;
}

// The project data whose current rounding set (the container's, code 0) has the next-digit switch as given.
class Rounding {
public:
    explicit Rounding(bool nextDigit = true) { Set().nextDigit = nextDigit; }
    CRoundTypeParam& Set() { return *param.m_env.m_roundSets.Search(0); }
    CSumetraParam param;
};

// One generated case: a value placed relative to a kept step of `unit` input units, and the number of steps
// that rounding must keep, derived from where the value lies (not from the arithmetic under test).
struct StepCase {
    const char* name;
    long long offset;  // from k whole steps
    int cut;           // steps kept by 切り捨て, relative to k
    int halfUp;        // by 四捨五入
    int upPlain;       // by 切り上げ without the next-digit switch
    int upNextDigit;   // by 切り上げ with it
};

// For steps of at least 100 input units (every figure rule, and sum rules of 0 to 4 digits).
std::vector<StepCase> StepCases(long long unit)
{
    return {
        {"one below a step", -1, -1, 0, 0, 0},
        {"at a step", 0, 0, 0, 0, 0},
        {"one above a step", 1, 0, 0, 1, 0},
        {"below a tenth of the step", unit / 10 - 1, 0, 0, 1, 0},
        {"at a tenth of the step", unit / 10, 0, 0, 1, 1},
        {"below half the step", unit / 2 - 1, 0, 0, 1, 1},
        {"at half the step", unit / 2, 0, 1, 1, 1},
    };
}

// Every rounding type, digit count, position against a step, sign and next-digit switch, for figure areas and
// sums. Negative values round on their magnitude and keep their sign.
TEST(CSumetraParamRound, EveryTypeDigitCountAndPositionAgainstAStep)
{
    constexpr long long k = 7; // whole steps below the value
    for (const bool nextDigit : {false, true}) {
        Rounding r(nextDigit);
        for (int digits = 0; digits <= 6; ++digits) {
            const CRoundTypeItem rule(RT::ROUND_UNDEFINED, digits);
            // Figure areas: a step of 10^(8 - d) figure units gives 10^(6 - d) sum units.
            const long long figureUnit = TenPower(8 - digits);
            const long long figureStep = TenPower(6 - digits);
            // Sums, where the step is at least 100 units (0 to 4 digits).
            const long long sumUnit = TenPower(6 - digits);
            for (const long long sign : {1LL, -1LL}) {
                for (const StepCase& c : StepCases(figureUnit)) {
                    const long long value = sign * (k * figureUnit + c.offset);
                    SCOPED_TRACE(std::string("figure ") + c.name + ", digits " + std::to_string(digits) +
                                 ", sign " + std::to_string(sign) + ", next digit " + std::to_string(nextDigit));
                    EXPECT_EQ(r.param.GetRoundArea1(value, RT::ROUND_DOWN, &rule), sign * (k + c.cut) * figureStep);
                    EXPECT_EQ(r.param.GetRoundArea1(value, RT::ROUND_HALFUP, &rule),
                              sign * (k + c.halfUp) * figureStep);
                    EXPECT_EQ(r.param.GetRoundArea1(value, RT::ROUND_UP, &rule),
                              sign * (k + (nextDigit ? c.upNextDigit : c.upPlain)) * figureStep);
                }
                if (sumUnit < 100) {
                    continue;
                }
                for (const StepCase& c : StepCases(sumUnit)) {
                    const long long value = sign * (k * sumUnit + c.offset);
                    SCOPED_TRACE(std::string("sum ") + c.name + ", digits " + std::to_string(digits) + ", sign " +
                                 std::to_string(sign) + ", next digit " + std::to_string(nextDigit));
                    EXPECT_EQ(r.param.GetRoundArea3(value, RT::ROUND_DOWN, &rule), sign * (k + c.cut) * sumUnit);
                    EXPECT_EQ(r.param.GetRoundArea3(value, RT::ROUND_HALFUP, &rule), sign * (k + c.halfUp) * sumUnit);
                    EXPECT_EQ(r.param.GetRoundArea3(value, RT::ROUND_UP, &rule),
                              sign * (k + (nextDigit ? c.upNextDigit : c.upPlain)) * sumUnit);
                }
            }
            for (const RT::ROUNDTYPE type : {RT::ROUND_HALFUP, RT::ROUND_DOWN, RT::ROUND_UP}) {
                EXPECT_EQ(r.param.GetRoundArea1(0, type, &rule), 0);
                EXPECT_EQ(r.param.GetRoundArea3(0, type, &rule), 0);
            }
        }
    }
}

struct ExplicitCase {
    const char* name;
    bool sum; // GetRoundArea3, else GetRoundArea1
    long long value;
    RT::ROUNDTYPE type;
    CRoundTypeItem rule;
    bool nextDigit;
    long long expected;
};

// The cases written out: the sums of 5 and 6 digits, デフォルト, no rounding, negative halves, the next-digit
// switch around the first dropped digit.
TEST(CSumetraParamRound, WrittenOutCases)
{
    const CRoundTypeItem halfUp2(RT::ROUND_HALFUP, 2);
    const std::vector<ExplicitCase> cases = {
        // 12.3456789 m².
        {"half up 2", false, 1234567890, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 2}, true, 12350000},
        {"cut 2", false, 1234567890, RT::ROUND_DOWN, {RT::ROUND_UNDEFINED, 2}, true, 12340000},
        {"up 2", false, 1234567890, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 2}, true, 12350000},
        {"half up 0", false, 1234567890, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 0}, true, 12000000},
        {"up 0", false, 1234567890, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 0}, true, 13000000},
        {"half up 6", false, 1234567890, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 6}, true, 12345679},
        {"cut 6", false, 1234567890, RT::ROUND_DOWN, {RT::ROUND_UNDEFINED, 6}, true, 12345678},
        {"half a square metre", false, 50000000, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 0}, true, 1000000},
        {"just under half", false, 49999999, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 0}, true, 0},
        // The next-digit switch: 12.34099999 m² and 12.341 m².
        {"first dropped digit 0", false, 1234099999, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 2}, true, 12340000},
        {"first dropped digit 0, no switch", false, 1234099999, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 2}, false,
         12350000},
        {"first dropped digit 1", false, 1234100000, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 2}, true, 12350000},
        {"sum 12.340001", true, 12340001, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 2}, true, 12340000},
        {"sum 12.340001, no switch", true, 12340001, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 2}, false, 12350000},
        // Sums of 5 digits (steps of 10) and 6 digits (nothing dropped).
        {"sum 5 digits half up", true, 12345675, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 5}, true, 12345680},
        {"sum 5 digits below half", true, 12345674, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 5}, true, 12345670},
        {"sum 5 digits cut", true, 12345679, RT::ROUND_DOWN, {RT::ROUND_UNDEFINED, 5}, true, 12345670},
        {"sum 5 digits up", true, 12345671, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 5}, true, 12345680},
        {"sum 5 digits negative up", true, -12345671, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 5}, false, -12345680},
        {"sum 6 digits half up", true, 12345678, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 6}, true, 12345678},
        {"sum 6 digits cut", true, 12345678, RT::ROUND_DOWN, {RT::ROUND_UNDEFINED, 6}, false, 12345678},
        {"sum 6 digits up", true, 12345678, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 6}, true, 12345678},
        {"sum 6 digits up, no switch", true, 12345678, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 6}, false, 12345678},
        // デフォルト takes the rule's type with its digits; a rule of デフォルト or 未定義 does not round.
        {"default half up 2", false, 1234567890, RT::ROUND_DEFAULT, halfUp2, true, 12350000},
        {"default of default", false, 1234567890, RT::ROUND_DEFAULT, {RT::ROUND_DEFAULT, 2}, true, 12345678},
        {"default of undefined", false, 1234567890, RT::ROUND_DEFAULT, {RT::ROUND_UNDEFINED, 2}, true, 12345678},
        {"undefined", false, 1234567890, RT::ROUND_UNDEFINED, halfUp2, true, 12345678},
        {"undefined negative", false, -1234567890, RT::ROUND_UNDEFINED, halfUp2, true, -12345678},
        {"type 7", false, 1234567890, static_cast<RT::ROUNDTYPE>(7), halfUp2, true, 12345678},
        {"sum default half up 2", true, 12345678, RT::ROUND_DEFAULT, halfUp2, true, 12350000},
        {"sum default of default", true, 12345678, RT::ROUND_DEFAULT, {RT::ROUND_DEFAULT, 2}, true, 12345678},
        {"sum undefined", true, 12345678, RT::ROUND_UNDEFINED, halfUp2, true, 12345678},
        // Negative sums of 0 digits round on the magnitude: -1.5, -1.4, -1.6, -0.3, -2.5 m².
        {"-1.5 half up", true, -1500000, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 0}, true, -2000000},
        {"-1.5 cut", true, -1500000, RT::ROUND_DOWN, {RT::ROUND_UNDEFINED, 0}, true, -1000000},
        {"-1.5 up", true, -1500000, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 0}, true, -2000000},
        {"-1.4 half up", true, -1400000, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 0}, true, -1000000},
        {"-1.6 cut", true, -1600000, RT::ROUND_DOWN, {RT::ROUND_UNDEFINED, 0}, true, -1000000},
        {"-0.3 half up", true, -300000, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 0}, true, 0},
        {"-0.3 up", true, -300000, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 0}, true, -1000000},
        {"-2.5 half up", true, -2500000, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 0}, true, -3000000},
        {"-1.5 figure half up", false, -150000000, RT::ROUND_HALFUP, {RT::ROUND_UNDEFINED, 0}, true, -2000000},
        {"-0.3 figure up", false, -30000000, RT::ROUND_UP, {RT::ROUND_UNDEFINED, 0}, true, -1000000},
        // A digit count outside 0 to 6 counts as the nearest one.
        {"digits 9", true, 12345678, RT::ROUND_DOWN, {RT::ROUND_UNDEFINED, 9}, true, 12345678},
        {"digits -3", true, 12345678, RT::ROUND_DOWN, {RT::ROUND_UNDEFINED, -3}, true, 12000000},
    };
    for (const ExplicitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rounding r(c.nextDigit);
        const long long got = c.sum ? r.param.GetRoundArea3(c.value, c.type, &c.rule)
                                    : r.param.GetRoundArea1(c.value, c.type, &c.rule);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(CSumetraParamRound, AMissingRuleRoundsAsUndefinedWithSixDigits)
{
    Rounding r;
    EXPECT_EQ(r.param.GetRoundArea1(1234567890, RT::ROUND_DEFAULT, nullptr), 12345678);
    EXPECT_EQ(r.param.GetRoundArea1(1234567850, RT::ROUND_HALFUP, nullptr), 12345679);
    EXPECT_EQ(r.param.GetRoundArea3(12345678, RT::ROUND_DOWN, nullptr), 12345678);
    // No rounding set with the container's code: no rule, no next-digit switch, no pi row.
    r.param.m_env.m_roundSets[0].code = 5;
    EXPECT_EQ(r.param.GetArea1DefaultRoundType(), nullptr);
    EXPECT_EQ(r.param.GetPai(), nullptr);
    EXPECT_EQ(r.param.GetRoundLength(1.0), 0);
    EXPECT_EQ(r.param.GetRoundArea1(1234100000, RT::ROUND_UP, nullptr), 12341000);
    const CRoundTypeItem up2(RT::ROUND_UNDEFINED, 2);
    EXPECT_EQ(r.param.GetRoundArea1(1234099999, RT::ROUND_UP, &up2), 12350000);
}

TEST(CSumetraParamRound, ExtremeValuesStayInRange)
{
    Rounding r(false);
    const CRoundTypeItem rule(RT::ROUND_UNDEFINED, 0);
    EXPECT_EQ(r.param.GetRoundArea3(LLONG_MAX, RT::ROUND_UP, &rule), LLONG_MAX);
    EXPECT_EQ(r.param.GetRoundArea3(LLONG_MIN, RT::ROUND_UP, &rule), LLONG_MIN);
    EXPECT_EQ(r.param.GetRoundArea1(LLONG_MIN, RT::ROUND_DOWN, &rule),
              -(LLONG_MAX / kFigureUnitsPerM2) * kSumUnitsPerM2);
}

// Snapping micrometres: a remainder below a tenth of the step goes down, one from the step less a tenth plus one
// goes up, anything between stays; negative lengths snap on their magnitude.
TEST(CSumetraParamRound, LengthSnapModes)
{
    struct SnapCase {
        int mode;
        long long rest;
        long long expectedRest; // what becomes of the remainder
    };
    const std::vector<SnapCase> cases = {
        {0, 9, 9},       {0, 99, 99},      {4, 9, 9},         {-1, 99, 99},
        {1, 0, 0},       {1, 9, 0},        {1, 10, 10},       {1, 90, 90},      {1, 91, 100},  {1, 99, 100},
        {2, 99, 0},      {2, 100, 100},    {2, 900, 900},     {2, 901, 1000},   {2, 999, 1000},
        {3, 999, 0},     {3, 1000, 1000},  {3, 9000, 9000},   {3, 9001, 10000}, {3, 9999, 10000},
    };
    constexpr long long base = 5 * 10000 * 100; // a whole number of every step
    for (const SnapCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " remainder " + std::to_string(c.rest));
        Rounding r;
        EXPECT_EQ(r.param.GetRoundLength2(base + c.rest, c.mode), base + c.expectedRest);
        EXPECT_EQ(r.param.GetRoundLength2(-(base + c.rest), c.mode), -(base + c.expectedRest));
        r.param.m_env.m_lengthSnap = static_cast<short>(c.mode);
        EXPECT_EQ(r.param.GetRoundLength2(base + c.rest), base + c.expectedRest);
    }
    Rounding r;
    EXPECT_EQ(r.param.GetRoundLength2(-150, 1), -150);
    EXPECT_EQ(r.param.GetRoundLength2(-1999, 2), -2000);
}

// A length in metres: truncated to micrometres, snapped by the settings, then kept to millimetres (3 digits) or
// tenths (4 digits) by the length rule; the result counts tenths of a millimetre.
TEST(CSumetraParamRound, LengthsInMetres)
{
    struct LengthCase {
        double metres;
        int snap;
        CRoundTypeItem rule;
        long long expected;
    };
    const CRoundTypeItem cut3(RT::ROUND_DOWN, 3);
    const CRoundTypeItem cut4(RT::ROUND_DOWN, 4);
    const CRoundTypeItem half4(RT::ROUND_HALFUP, 4);
    const std::vector<LengthCase> cases = {
        // 1.001 m is 1000999.9999999999 µm as a double: 1000999 µm.
        {1.001, 0, cut3, 10000},
        {1.001, 1, cut3, 10010},
        {1.001, 0, cut4, 10009},
        {1.001, 1, cut4, 10010},
        {1.001, 0, {RT::ROUND_UP, 3}, 10010},
        {1.001, 0, {RT::ROUND_HALFUP, 3}, 10010},
        {1.001, 0, {RT::ROUND_DEFAULT, 3}, 10000},
        {1.001, 0, {RT::ROUND_UNDEFINED, 4}, 10009},
        // 0.9999999999999997 m truncates to 999999 µm.
        {0.9999999999999997, 0, cut3, 9990},
        {0.9999999999999997, 0, cut4, 9999},
        {0.9999999999999997, 1, cut3, 10000},
        {0.9999999999999997, 0, {RT::ROUND_HALFUP, 3}, 10000},
        {0.9999999999999997, 0, {RT::ROUND_UP, 4}, 10000},
        // 12.0999 m.
        {12.0999, 3, cut4, 121000},
        {12.0999, 2, cut4, 120999},
        {12.0999, 1, cut4, 120999},
        // 5.00005 m.
        {5.00005, 0, half4, 50001},
        {5.00005, 1, half4, 50001},
        {5.00005, 2, half4, 50000},
        // 0.0001 m.
        {0.0001, 1, half4, 1},
        {0.0001, 3, half4, 0},
        // Other digit counts give 0.
        {1.001, 0, {RT::ROUND_DOWN, 2}, 0},
        {1.001, 0, {RT::ROUND_DOWN, 5}, 0},
        // Negative lengths round on their magnitude.
        {-1.001, 0, cut3, -10000},
        {-1.0006, 0, {RT::ROUND_HALFUP, 3}, -10010},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.metres) + " m, snap " + std::to_string(c.snap) + ", rule " +
                     std::to_string(c.rule.type) + "/" + std::to_string(c.rule.digits));
        Rounding r;
        r.param.m_env.m_lengthSnap = static_cast<short>(c.snap);
        r.Set().lengthRule = c.rule;
        EXPECT_EQ(r.param.GetRoundLength(c.metres), c.expected);
    }
    Rounding r;
    for (const double odd : {std::nan(""), 1e300, -1e300}) {
        EXPECT_EQ(r.param.GetRoundLength(odd), 0);
    }
}

// The rules come from the rounding set that the current tree item names; without one, the container's.
TEST(CSumetraParamRound, RulesOfTheCurrentRoundingSet)
{
    CSumetraParam param;
    CRoundTypeParam second(3, GS::UniString("second"), CRoundTypeItem(RT::ROUND_HALFUP, 1),
                           CRoundTypeItem(RT::ROUND_UP, 2), CRoundTypeItem(RT::ROUND_DOWN, 0),
                           CRoundTypeItem(RT::ROUND_HALFUP, 3), 4);
    second.nextDigit = false;
    param.m_env.m_roundSets.push_back(second);
    CAreaTree& tree = param.m_mainTree.m_children.emplace_back();
    tree.m_code = 10;
    tree.m_roundSetCode = 3;
    tree.m_layer = 9;

    // No current item: the container's set (code 0, the default set).
    EXPECT_EQ(param.GetTree(), nullptr);
    EXPECT_EQ(param.GetArea1DefaultRoundType(), &param.m_env.m_roundSets[0].figureRule);
    EXPECT_EQ(param.GetPai(), &param.m_pai[0]);
    EXPECT_EQ(param.GetLayer(), param.m_env.m_layer);

    param.m_currentTree = 10;
    EXPECT_EQ(param.GetTree(), &param.m_mainTree.m_children[0]);
    CRoundTypeParam& set = param.m_env.m_roundSets[1];
    EXPECT_EQ(param.GetArea1DefaultRoundType(), &set.figureRule);
    EXPECT_EQ(param.GetArea2ListDefaultRoundType(), &set.listRule);
    EXPECT_EQ(param.GetAngleDefaultRoundType(), &set.angleRule);
    EXPECT_EQ(param.GetLengthDefaultRoundType(), &set.lengthRule);
    ASSERT_NE(param.GetPai(), nullptr);
    EXPECT_EQ(param.GetPai()->code, 4);
    EXPECT_EQ(param.GetPai()->numerator, 314159);
    EXPECT_EQ(param.GetLayer(), 9);
    // The set's next-digit switch is off: any remainder rounds up.
    const CRoundTypeItem up2(RT::ROUND_UNDEFINED, 2);
    EXPECT_EQ(param.GetRoundArea1(1234099999, RT::ROUND_UP, &up2), 12350000);

    set.paiCode = 99;
    EXPECT_EQ(param.GetPai(), nullptr);
    tree.m_layer = 0;
    param.m_env.m_layer = 4;
    EXPECT_EQ(param.GetLayer(), 4);
    param.m_currentTree = 77; // names no node: no set
    EXPECT_EQ(param.GetTree(), nullptr);
    EXPECT_EQ(param.GetArea1DefaultRoundType(), nullptr);
    EXPECT_EQ(CSumetraParam::GetDigitMin(), 0);
    EXPECT_EQ(CSumetraParam::GetDigitMax(), 6);
}

} // namespace
