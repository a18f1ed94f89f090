#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CArea4Object.h"
#include "CSumetraParam.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;
using OP = COperatorTable;
using M = CItemType1Table;
using S = CItemType2Table;
using Rows = std::vector<CArea4ObjectListRow>;

constexpr long long kSquareMetre = 100000000; // figure areas, 1e-8 m²

class CArea4ObjectTest : public AreaModelTest {
protected:
    // A calculation element with one entry of a new figure of the area on floor 1.
    CArea2Object& ElementOf(int code, long long area)
    {
        CArea2Object& element = AddElement(param, code);
        AddEntry(element, AddFigure(param, 1, 100 + code, area));
        return element;
    }

    // The tree node 1 with the top item given, in the project's container.
    void SetTree(CAreaTree top)
    {
        AddFolder(param, 1);
        param.m_mainTree = TreeNode(0, {TreeNode(1, {std::move(top)})});
    }
};

// ---- Sums ---------------------------------------------------------------------------------------------------------

TEST_F(CArea4ObjectTest, EachChildRoundsWithItsOwnNodeBeforeTheFolderAdds)
{
    ElementOf(3, 5 * kSquareMetre);
    ElementOf(4, 2 * kSquareMetre);
    ElementOf(6, 123456000); // 1.23456 m²
    ElementOf(7, 100 * kSquareMetre);
    CArea4Object& top = AddFolder(param, 2);
    AddFolder(param, 5);
    CAreaTree inner = TreeNode(5, {TreeNode(-6)});
    inner.m_floorRule = CRoundTypeItem(RT::ROUND_HALFUP, 2);
    inner.m_children[0].m_floorRule = CRoundTypeItem(RT::ROUND_DOWN, 5);
    SetTree(TreeNode(2, {TreeNode(-3), TreeNode(-4, {}, OP::OPERATOR_MINUS), inner,
                         TreeNode(-7, {}, OP::OPERATOR_UNDEFINED), TreeNode(-99), TreeNode(0)}));

    // 5.00 - 2.00 + 1.23 (1.23456 rounded by the inner folder's node); the undefined operator and the codes
    // that name nothing add nothing.
    EXPECT_EQ(top.GetOrgArea(&param, 1), 4230000);
    EXPECT_EQ(top.GetRoundArea(&param, &NodeOf(2), 1), 4230000);
    EXPECT_EQ(top.GetOrgArea(&param, 2), 0);

    // The node passed in gives only the rule; the children are those of the folder's own node.
    CAreaTree rule;
    rule.m_floorRule = CRoundTypeItem(RT::ROUND_HALFUP, 0);
    EXPECT_EQ(top.GetRoundArea(&param, &rule, 1), 4000000);
    top.m_roundType = RT::ROUND_UP;
    EXPECT_EQ(top.GetRoundArea(&param, &rule, 1), 5000000);
    EXPECT_EQ(top.GetRoundArea(&param, nullptr, 1), 0);
}

TEST_F(CArea4ObjectTest, AFolderWithoutNodeAnswersAsAnElementWithoutNode)
{
    ElementOf(3, 5 * kSquareMetre);
    CArea4Object& lost = AddFolder(param, 9);
    lost.m_manualEquations.push_back({1, UniString(u"手入力")});
    AddFolder(param, 2);
    SetTree(TreeNode(2, {TreeNode(-3), TreeNode(9, {TreeNode(-3)})}));
    NodeOf(9).m_deleteMark = true; // a node marked for deletion is not found

    CAreaTree rule;
    EXPECT_EQ(lost.GetOrgArea(&param, 1), 0);
    EXPECT_EQ(lost.GetRoundArea(&param, &rule, 1), 0);
    EXPECT_EQ(lost.GetRoundAreaStr(&param, nullptr, 1), UniString());
    EXPECT_FALSE(lost.IsDefaultRoundType(&param, nullptr));
    EXPECT_EQ(lost.GetEquation(&param, 1, true, '#'), UniString());
    EXPECT_TRUE(lost.GetList(&param, nullptr, 1).empty());

    CArea4Object& empty = AddFolder(param, 10);
    param.m_mainTree.m_children[0].m_children[0].m_children.push_back(TreeNode(10));
    EXPECT_EQ(empty.GetOrgArea(&param, 1), 0);
}

TEST_F(CArea4ObjectTest, AFolderBelowItsOwnNodeAddsNothingThere)
{
    ElementOf(3, 5 * kSquareMetre);
    CArea4Object& top = AddFolder(param, 2);
    AddFolder(param, 4);
    SetTree(TreeNode(2, {TreeNode(-3), TreeNode(2, {TreeNode(-3)}), TreeNode(4, {TreeNode(-3), TreeNode(2)})}));
    // 5 from the element, nothing from the folder met again directly, 5 from folder 4 (whose copy of the top
    // folder adds nothing).
    EXPECT_EQ(top.GetOrgArea(&param, 1), 10000000);
}

TEST_F(CArea4ObjectTest, TextsOfTheSums)
{
    SetRules(CRoundTypeItem(RT::ROUND_DOWN, 6), CRoundTypeItem(RT::ROUND_DOWN, 3));
    param.m_env.m_blankDecimals = true;
    ElementOf(3, 423456000); // 4.23456 m²
    CArea4Object& top = AddFolder(param, 2, M::MARK_DIAMOND, 3);
    SetTree(TreeNode(2, {TreeNode(-3)}));
    CAreaTree& node = NodeOf(2);
    node.m_children[0].m_floorRule = CRoundTypeItem(RT::ROUND_DOWN, 5);
    node.m_floorRule = CRoundTypeItem(RT::ROUND_DOWN, 1);

    // The unrounded text has the digits of the list rule, whatever the node says.
    EXPECT_EQ(top.GetOrgAreaStr(&param, 1), UniString("4.234   "));
    struct Case {
        RT::ROUNDTYPE type;
        const char* text;
        bool isDefault;
    };
    for (const Case& c : {Case{RT::ROUND_DEFAULT, "4.2     ", true}, Case{RT::ROUND_DOWN, "4.2     ", true},
                          Case{RT::ROUND_UP, "*4.3     ", false}, Case{RT::ROUND_HALFUP, "*4.2     ", false}}) {
        top.m_roundType = c.type;
        EXPECT_EQ(top.GetRoundAreaStr(&param, &node, 1), UniString(c.text));
        EXPECT_EQ(top.IsDefaultRoundType(&param, &node), c.isDefault);
    }
    EXPECT_EQ(top.GetRoundTypeStr(&param), UniString(u"四捨五入"));
    EXPECT_EQ(top.GetItemNoStr(&param), UniString("IV"));
}

TEST_F(CArea4ObjectTest, ListsCompareWithoutManualFormulasAndSearchByCode)
{
    CArea4ObjectArray a;
    a.push_back(AddFolder(param, 1));
    a.push_back(AddFolder(param, 2));
    CArea4ObjectArray b = a;
    b.back().m_manualEquations.push_back({1, UniString("x")});
    EXPECT_TRUE(a == b);
    b.back().m_color = 2;
    EXPECT_TRUE(a != b);
    b.pop_back();
    EXPECT_TRUE(a != b);

    EXPECT_EQ(a.Search(2), &a.back());
    EXPECT_EQ(a.Search(0), nullptr);
    EXPECT_EQ(a.Search(7), nullptr);

    // A copy takes the area-object fields but the code, and keeps its own manual formulas.
    CArea4Object& source = a.front();
    source.m_color = 4;
    source.m_manualEquations.push_back({1, UniString("y")});
    CArea4Object copy = AddFolder(param, 8);
    copy.Duplicate(&source);
    EXPECT_EQ(copy.m_code, 8);
    EXPECT_EQ(copy.m_color, 4);
    EXPECT_TRUE(copy.m_manualEquations.empty());
}

TEST_F(CArea4ObjectTest, ManualFormulasAreReplacedAddedAndErasedByFloor)
{
    CAreaObjectManualEquationArray manual;
    manual.Add(2, UniString("a"));
    manual.Add(1, UniString("b"));
    manual.Add(2, UniString("c"));
    EXPECT_EQ(std::vector<CAreaObjectManualEquation>(manual.begin(), manual.end()),
              (std::vector<CAreaObjectManualEquation>{{2, UniString("c")}, {1, UniString("b")}}));
    manual.push_back({2, UniString("d")});
    manual.Erase(2);
    EXPECT_EQ(std::vector<CAreaObjectManualEquation>(manual.begin(), manual.end()),
              (std::vector<CAreaObjectManualEquation>{{1, UniString("b")}, {2, UniString("d")}}));
    manual.Erase(5);
    EXPECT_EQ(manual.size(), 2u);
    EXPECT_EQ(*manual.Search(2), UniString("d"));
}

// ---- Formula ------------------------------------------------------------------------------------------------------

class CArea4ObjectFormula : public CArea4ObjectTest {
protected:
    // Folder 2 over ○1 (a folder), □2 (an element) and ◇3 (a folder) with the operators.
    CArea4Object& Folder(std::vector<OP::OPERATOR> ops)
    {
        AddFolder(param, 10, M::MARK_CIRCLE, 0, S::STYLE_NUMBER);
        AddElement(param, 11, M::MARK_SQUARE, 1);
        AddFolder(param, 12, M::MARK_DIAMOND, 2, S::STYLE_NUMBER);
        const std::vector<int> codes = {10, -11, 12, 10};
        std::vector<CAreaTree> children;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            children.push_back(TreeNode(codes[i], {}, ops[i]));
        }
        CArea4Object& folder = AddFolder(param, 2);
        folder.m_autoCr = false;
        SetTree(TreeNode(2, std::move(children)));
        return folder;
    }
};

TEST_F(CArea4ObjectFormula, ChildrenByOperatorMarkAndNumber)
{
    CArea4Object& folder = Folder({OP::OPERATOR_PLUS, OP::OPERATOR_MINUS, OP::OPERATOR_PLUS});
    EXPECT_EQ(folder.GetEquation(&param, 1, false, 0), UniString(u"○1-□2+◇3"));
    NodeOf(2).m_children[0].m_crMark.cr = true;
    EXPECT_EQ(folder.GetEquation(&param, 1, false, 0), UniString(u"○1#-□2+◇3"));
    EXPECT_EQ(folder.GetEquation(&param, 1, true, 0), UniString(u"○1#-□2#+◇3"));
    // The closing row of a schedule in list form ends every term with its line.
    EXPECT_EQ(folder.GetEquation(&param, 1, false, '#'), UniString(u"○1##-□2#+◇3#"));

    NodeOf(2).m_children[0].m_operator = OP::OPERATOR_MINUS;
    NodeOf(2).m_children[1].m_operator = OP::OPERATOR_UNDEFINED;
    EXPECT_EQ(folder.GetEquation(&param, 1, false, 0), UniString(u"-○1#未定義□2+◇3"));
    // A child that names nothing keeps its operator and loses its term.
    NodeOf(2).m_children[1].m_code = -55;
    EXPECT_EQ(folder.GetEquation(&param, 1, false, 0), UniString(u"-○1#未定義+◇3"));
}

TEST_F(CArea4ObjectFormula, TheManualFormulaOfTheFloorStandsForTheChildren)
{
    CArea4Object& folder = Folder({OP::OPERATOR_PLUS, OP::OPERATOR_MINUS});
    folder.m_manualEquations.push_back({2, UniString(u"階2")});
    folder.m_manualEquations.push_back({1, UniString(u"10.00#-2.00")});
    folder.m_manualEquations.push_back({1, UniString(u"later")});
    EXPECT_EQ(folder.GetEquation(&param, 1, true, 0), UniString(u"10.00#-2.00"));
    EXPECT_EQ(folder.GetEquation(&param, 3, false, 0), UniString(u"○1-□2"));
}

TEST_F(CArea4ObjectFormula, AutomaticBreaksRewriteTheMarksOfTheChildren)
{
    param.m_env.m_subtotalList.colW2 = 5;
    CArea4Object& folder = Folder({OP::OPERATOR_PLUS, OP::OPERATOR_PLUS, OP::OPERATOR_PLUS, OP::OPERATOR_MINUS});
    NodeOf(2).m_children[0].m_crMark.cr = true;
    NodeOf(2).m_children[3].m_crMark.cr = true; // the last keeps its mark
    folder.m_autoCr = true;
    EXPECT_EQ(folder.GetEquation(&param, 1, false, 0), UniString(u"○1+□2#+◇3#-○1"));
    std::vector<bool> marks;
    for (const CAreaTree& child : NodeOf(2).m_children) {
        marks.push_back(child.m_crMark.cr);
    }
    EXPECT_EQ(marks, (std::vector<bool>{false, true, true, true}));

    // A child that names nothing is passed over: it neither counts nor gets its mark written.
    NodeOf(2).m_children[1].m_code = -55;
    NodeOf(2).m_children[1].m_crMark.cr = true;
    CArea4Object::SetAutoCr(&param, NodeOf(2).m_children, false);
    marks.clear();
    for (const CAreaTree& child : NodeOf(2).m_children) {
        marks.push_back(child.m_crMark.cr);
    }
    // ○1 counts 2; the missing child leaves the running length and ○1's mark alone; ◇3 writes the mark just
    // before it, the missing child's (2 + 3 fits: cleared); -○1 passes 5 (◇3's mark set).
    EXPECT_EQ(marks, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(CArea4Object::GetListLines(3), 4);
}

// ---- Flattened list -----------------------------------------------------------------------------------------------

class CArea4ObjectList : public CArea4ObjectTest {
protected:
    void SetUp() override
    {
        CArea4ObjectTest::SetUp();
        SetRules(CRoundTypeItem(RT::ROUND_DOWN, 2), CRoundTypeItem(RT::ROUND_DOWN, 2));
        // Folder 2 over element 3 (○1 + 2 m², ○2 - 0.5 m²) and folder 4, which holds folder 5 (empty) and
        // element 6 (○3 - 1 m²).
        e3 = &AddElement(param, 3, M::MARK_SQUARE, 0);
        AddEntry(*e3, Figure(11, 2 * kSquareMetre, 0));
        AddEntry(*e3, Figure(12, kSquareMetre / 2, 1), OP::OPERATOR_MINUS);
        e6 = &AddElement(param, 6, M::MARK_SQUARE, 1);
        AddEntry(*e6, Figure(13, kSquareMetre, 2), OP::OPERATOR_MINUS);
        folder = &AddFolder(param, 2);
        AddFolder(param, 4, M::MARK_DIAMOND, 0, S::STYLE_NUMBER);
        AddFolder(param, 5, M::MARK_DIAMOND, 1, S::STYLE_NUMBER);
        SetTree(TreeNode(2, {TreeNode(-3), TreeNode(-99), TreeNode(4, {TreeNode(5), TreeNode(77), TreeNode(-6)},
                                                                 OP::OPERATOR_MINUS)}));
    }

    CArea1ObjectPtr Figure(int code, long long area, int itemNo)
    {
        auto figure = AddFigure(param, 1, code, area, M::MARK_CIRCLE, itemNo);
        figure->terms = {UniString(u"f") + UniString(std::to_string(code).c_str())};
        return figure;
    }

    static CArea4ObjectListRow Row(const char16_t* mark, const char16_t* number, const char16_t* text,
                                   const char16_t* area)
    {
        return {UniString(mark), UniString(number), UniString(text), UniString(area)};
    }

    CArea2Object* e3 = nullptr;
    CArea2Object* e6 = nullptr;
    CArea4Object* folder = nullptr;
};

TEST_F(CArea4ObjectList, DetailsOfEachChildThenTheChild)
{
    const Rows expected = {
        Row(u"○", u"1", u"f11", u"2.000000"),
        Row(u"○", u"2", u"f12", u"-0.500000"), // a direct child's subtracted entry
        Row(u"□", u"1", u"element", u"1.500000"),
        Row(u"◇", u"2", u"folder", u"0.000000"),
        Row(u"○", u"3", u"f13", u"1.000000"), // one level deeper: no sign
        Row(u"◇", u"1", u"folder", u"-1.000000"),
    };
    EXPECT_EQ(folder->GetList(&param, &NodeOf(2), 1), expected);
    EXPECT_EQ(folder->GetList(&param, nullptr, 1), Rows());
}

TEST_F(CArea4ObjectList, TheFoldersManualFormulaStandsForEveryElementsEntries)
{
    folder->m_manualEquations.push_back({1, UniString(u"手入力")});
    e3->m_floors.SearchFloor(1)->m_manualArea = 1234567;
    const Rows expected = {
        Row(u"", u"", u"手入力", u"1.234567"),
        Row(u"□", u"1", u"element", u"1.500000"),
        Row(u"◇", u"2", u"folder", u"0.000000"),
        Row(u"", u"", u"手入力", u"0.000000"),
        Row(u"◇", u"1", u"folder", u"-1.000000"),
    };
    EXPECT_EQ(folder->GetList(&param, &NodeOf(2), 1), expected);
}

TEST_F(CArea4ObjectList, AFloorWithoutRecordsListsOnlyTheItems)
{
    const Rows expected = {
        Row(u"□", u"1", u"element", u"0.000000"),
        Row(u"◇", u"2", u"folder", u"0.000000"),
        Row(u"◇", u"1", u"folder", u"0.000000"),
    };
    EXPECT_EQ(folder->GetList(&param, &NodeOf(2), 2), expected);
    // Asking gave the elements their empty records of floor 2.
    EXPECT_EQ(e3->m_floors.size(), 2u);
    EXPECT_EQ(e6->m_floors.size(), 2u);
    EXPECT_TRUE(e3->m_floors[1].m_list.empty());
}

} // namespace
