// Figures on two floors summed by calculation elements in every floor mode, and by subtotal folders that add and
// subtract them; each level rounded by its own rule, the expected values computed here step by step.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "AreaModelFixtures.h"
#include "CSumetraParam.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;
using OP = COperatorTable;
using M = CItemType1Table;
using S = CItemType2Table;
using MODE = CArea2ObjectFloor::MODE;

long long Power10(int n)
{
    long long value = 1;
    for (int i = 0; i < n; ++i) {
        value *= 10;
    }
    return value;
}

// Rounds a value kept in units of 10^-unitDigits m² to `digits` decimals: 1 half up, 2 down, 3 up, on the
// magnitude with the sign restored; the result in 1e-6 m².
long long Round(long long value, int unitDigits, int type, int digits)
{
    const long long step = Power10(unitDigits - digits);
    const long long magnitude = value < 0 ? -value : value;
    long long units = magnitude / step;
    const long long rest = magnitude % step;
    if ((type == 1 && rest * 2 >= step) || (type == 3 && rest != 0)) {
        ++units;
    }
    const long long rounded = units * Power10(6 - digits);
    return value < 0 ? -rounded : rounded;
}

long long RoundFigure(long long area, int type, int digits)
{
    return Round(area, 8, type, digits);
}

long long RoundSum(long long sum, int type, int digits)
{
    return Round(sum, 6, type, digits);
}

class CalculationChain : public AreaModelTest {
protected:
    void SetUp() override
    {
        AreaModelTest::SetUp();
        SetRules(CRoundTypeItem(RT::ROUND_HALFUP, 2), CRoundTypeItem(RT::ROUND_DOWN, 1));

        for (const auto& [code, floor, area] : std::vector<std::tuple<int, short, long long>>{
                 {1, 1, 234567890}, {2, 1, 111100000}, {3, 1, 225000000}, {4, 2, 375000000}, {5, 2, 1000400000},
                 {6, 2, 99600000}}) {
            figures.push_back(AddFigure(param, floor, code, area, M::MARK_CIRCLE, code - 1));
        }

        // E1 adds f1 and subtracts f2 on floor 1 and adds f4 on floor 2, both chosen (mode 1).
        e1 = &AddElement(param, 3, M::MARK_SQUARE, 0);
        AddEntry(*e1, figures[0]);
        AddEntry(*e1, figures[1], OP::OPERATOR_MINUS);
        AddEntry(*e1, figures[3]);
        // E2 is typed on floor 1 (mode 2) and automatic on floor 2 (mode 3).
        e2 = &AddElement(param, 4, M::MARK_SQUARE, 1);
        CArea2ObjectFloor* manual = e2->m_floors.SearchFloor(1);
        manual->m_mode = CArea2ObjectFloor::MODE_MANUAL;
        manual->m_manualArea = 1550000;
        manual->m_manualEquation = UniString(u"1.00×1.55");
        AddEntry(*e2, figures[4], OP::OPERATOR_PLUS, CArea2ObjectFloor::MODE_AUTO);
        // E3 rounds up on its own; its entry of f3 too (mode 4); nothing on floor 2.
        e3 = &AddElement(param, 5, M::MARK_SQUARE, 2);
        e3->m_roundType = RT::ROUND_UP;
        AddEntry(*e3, figures[2], OP::OPERATOR_PLUS, CArea2ObjectFloor::MODE_AUTOAREA1);
        e3->m_floors.SearchFloor(1)->m_list[0].m_roundType = RT::ROUND_UP;
        e3->m_floors.SearchFloor(2)->m_mode = CArea2ObjectFloor::MODE_AREA1;
        // E4 adds f6 on floor 2.
        e4 = &AddElement(param, 7, M::MARK_SQUARE, 3);
        AddEntry(*e4, figures[5]);

        // S = E2 - E3, T = E1 - S + E4.
        s = &AddFolder(param, 6, M::MARK_DIAMOND, 0);
        t = &AddFolder(param, 2, M::MARK_BULLSEYE, 0);
        t->m_roundType = RT::ROUND_HALFUP;
        AddFolder(param, 1);
        CAreaTree sNode = TreeNode(6, {TreeNode(-4), TreeNode(-5, {}, OP::OPERATOR_MINUS)}, OP::OPERATOR_MINUS);
        sNode.m_floorRule = CRoundTypeItem(RT::ROUND_UP, 0);
        sNode.m_children[0].m_floorRule = CRoundTypeItem(RT::ROUND_HALFUP, 1);
        sNode.m_children[1].m_floorRule = CRoundTypeItem(RT::ROUND_DOWN, 0);
        CAreaTree tNode = TreeNode(2, {TreeNode(-3), sNode, TreeNode(-7)});
        tNode.m_floorRule = CRoundTypeItem(RT::ROUND_DOWN, 0);
        tNode.m_children[0].m_floorRule = CRoundTypeItem(RT::ROUND_HALFUP, 1);
        param.m_mainTree = TreeNode(0, {TreeNode(1, {tNode})});
    }

    // An entry's value: the figure by the figure rule, then by the entry's type (or the list rule's).
    long long Entry(int figure, int entryType = 2)
    {
        return RoundSum(RoundFigure(figures[static_cast<std::size_t>(figure - 1)]->area, 1, 2), entryType, 1);
    }

    std::vector<std::shared_ptr<TestFigure>> figures;
    CArea2Object* e1 = nullptr;
    CArea2Object* e2 = nullptr;
    CArea2Object* e3 = nullptr;
    CArea2Object* e4 = nullptr;
    CArea4Object* s = nullptr;
    CArea4Object* t = nullptr;
};

TEST_F(CalculationChain, EveryLevelRoundsByItsOwnRule)
{
    for (const short floor : {1, 2}) {
        SCOPED_TRACE(floor);
        const bool first = floor == 1;
        const long long e1Sum = first ? Entry(1) - Entry(2) : Entry(4);
        const long long e1Rounded = RoundSum(e1Sum, 1, 1);
        const long long e2Sum = first ? 1550000 : Entry(5);
        const long long e2Rounded = RoundSum(e2Sum, 1, 1);
        const long long e3Sum = first ? Entry(3, 3) : 0;
        const long long e3Rounded = RoundSum(e3Sum, 3, 0); // its own type, the node's digits
        const long long sSum = e2Rounded - e3Rounded;
        const long long sRounded = RoundSum(sSum, 3, 0);
        const long long e4Rounded = RoundSum(first ? 0 : Entry(6), 2, 2);
        const long long tSum = e1Rounded - sRounded + e4Rounded;
        const long long tRounded = RoundSum(tSum, 1, 0); // its own type, the node's digits

        EXPECT_EQ(e1->GetOrgArea(&param, floor), e1Sum);
        EXPECT_EQ(e1->GetRoundArea(&param, &NodeOf(-3), floor), e1Rounded);
        EXPECT_EQ(e2->GetRoundArea(&param, &NodeOf(-4), floor), e2Rounded);
        EXPECT_EQ(e3->GetRoundArea(&param, &NodeOf(-5), floor), e3Rounded);
        EXPECT_EQ(s->GetOrgArea(&param, floor), sSum);
        EXPECT_EQ(s->GetRoundArea(&param, &NodeOf(6), floor), sRounded);
        EXPECT_EQ(e4->GetRoundArea(&param, &NodeOf(-7), floor), e4Rounded);
        EXPECT_EQ(t->GetOrgArea(&param, floor), tSum);
        EXPECT_EQ(t->GetRoundArea(&param, &NodeOf(2), floor), tRounded);
    }
    // The same values as read off by hand: floor 1 has S = 1.6 - 3 = -1.4, rounded up on its magnitude to -2,
    // and T = 1.2 + 2 = 3.2, half up to 3; floor 2 has T = 3.7 - 10 + 1 = -5.3, half up on its magnitude to -5.
    EXPECT_EQ(s->GetRoundArea(&param, &NodeOf(6), 1), -2000000);
    EXPECT_EQ(t->GetRoundArea(&param, &NodeOf(2), 1), 3000000);
    EXPECT_EQ(t->GetRoundArea(&param, &NodeOf(2), 2), -5000000);

    // Texts mark the levels whose own type overrides their node's.
    EXPECT_EQ(e3->GetRoundAreaStr(&param, &NodeOf(-5), 1), UniString("*3.000000"));
    EXPECT_EQ(s->GetRoundAreaStr(&param, &NodeOf(6), 1), UniString("-2.000000"));
    EXPECT_EQ(t->GetRoundAreaStr(&param, &NodeOf(2), 2), UniString("*-5.000000"));
    EXPECT_EQ(e3->m_floors.SearchFloor(1)->m_list[0].GetRoundAreaStr(&param), UniString("*2.300000"));
}

TEST_F(CalculationChain, FormulasWithAutomaticAndForcedBreaks)
{
    param.m_env.m_elementList.colW2 = 4;
    param.m_env.m_subtotalList.colW2 = 6;
    // ○1 counts 2, -○2 three more: past 4, so a break after ○1.
    EXPECT_EQ(e1->GetEquation(&param, 1, false, 0), UniString(u"○1#-○2"));
    EXPECT_EQ(e1->GetEquation(&param, 2, false, 0), UniString(u"○4"));
    EXPECT_EQ(e2->GetEquation(&param, 1, true, 0), UniString(u"1.00×1.55"));
    EXPECT_EQ(e2->GetEquation(&param, 2, true, 0), UniString(u"○5"));
    // □1 counts 2, -◇I 3 (5 fits 6), +□4 3 more: a break before +□4.
    EXPECT_EQ(t->GetEquation(&param, 1, false, 0), UniString(u"□1-◇I#+□4"));
    EXPECT_EQ(t->GetEquation(&param, 1, true, 0), UniString(u"□1#-◇I#+□4"));
    EXPECT_EQ(s->GetEquation(&param, 1, false, 0), UniString(u"□2-□3"));

    // Wider lines: no automatic breaks, only forced ones.
    param.m_env.m_elementList.colW2 = 45;
    param.m_env.m_subtotalList.colW2 = 45;
    EXPECT_EQ(e1->GetEquation(&param, 1, false, 0), UniString(u"○1-○2"));
    EXPECT_EQ(e1->GetEquation(&param, 1, true, 0), UniString(u"○1#-○2"));
    EXPECT_EQ(t->GetEquation(&param, 1, false, 0), UniString(u"□1-◇I+□4"));
    EXPECT_EQ(t->GetEquation(&param, 1, true, 0), UniString(u"□1#-◇I#+□4"));
}

} // namespace
