// The calculation context: what one pass over the area model resolves once, and that a pass with it computes what
// the project data's own operations compute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CCalcContext.h"
#include "KivFakeProgress.h"
#include "CSumetraParam.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;
using OP = COperatorTable;

constexpr long long kSquareMetre = 100000000; // figure areas, 1e-8 m²

class CCalcContextTest : public AreaModelTest {
protected:
    // A second rounding set (code 7: pi row 3, half-up figure rule to 2, cut list rule to 1, length to whole
    // millimetres, next digit on), named by tree node 1 when it is current.
    void AddSecondSet()
    {
        CRoundTypeParam set(7, UniString(u"第二"), CRoundTypeItem(RT::ROUND_HALFUP, 2),
                            CRoundTypeItem(RT::ROUND_DOWN, 1), CRoundTypeItem(RT::ROUND_UP, 1),
                            CRoundTypeItem(RT::ROUND_HALFUP, 3), 3);
        set.nextDigit = true;
        param.m_env.m_roundSets.push_back(set);
    }

    // A project of three calculation trees over two floors: 30 elements of one figure each in folders of ten,
    // and in tree 1 a folder met again below its own node. Codes: tree nodes 1..3, folders 10.., elements 100...
    void BuildProject()
    {
        AddSecondSet();
        std::vector<CAreaTree> trees;
        int element = 100;
        for (int tree = 1; tree <= 3; ++tree) {
            AddFolder(param, tree);
            std::vector<CAreaTree> folders;
            for (int f = 0; f < 3; ++f) {
                const int folderCode = 10 * tree + f;
                AddFolder(param, folderCode).m_roundType = f == 1 ? RT::ROUND_UP : RT::ROUND_DEFAULT;
                std::vector<CAreaTree> elements;
                for (int e = 0; e < 10; ++e, ++element) {
                    CArea2Object& item = AddElement(param, element);
                    const short story = static_cast<short>(e % 2);
                    AddEntry(item, AddFigure(param, story, element, (element % 7 + 1) * kSquareMetre + 123456789),
                             e % 3 == 2 ? OP::OPERATOR_MINUS : OP::OPERATOR_PLUS);
                    CAreaTree node = TreeNode(-element);
                    node.m_floorRule = CRoundTypeItem(e % 2 == 0 ? RT::ROUND_HALFUP : RT::ROUND_DOWN, e % 4);
                    elements.push_back(node);
                }
                folders.push_back(
                    TreeNode(folderCode, std::move(elements), f == 2 ? OP::OPERATOR_MINUS : OP::OPERATOR_PLUS));
            }
            trees.push_back(TreeNode(tree, {TreeNode(100 + tree, std::move(folders))}));
            AddFolder(param, 100 + tree);
        }
        param.m_mainTree = TreeNode(0, std::move(trees));
        param.m_mainTree.m_children[0].m_roundSetCode = 7;
        // Folder 11 met again below its own node.
        NodeOf(11).m_children.push_back(TreeNode(11, {TreeNode(-100)}));
        param.m_currentTree = 1;
    }

    static std::vector<CAreaTree*> Nodes(CAreaTree& node)
    {
        std::vector<CAreaTree*> nodes;
        for (CAreaTree& child : node.m_children) {
            nodes.push_back(&child);
            for (CAreaTree* below : Nodes(child)) nodes.push_back(below);
        }
        return nodes;
    }
};

TEST_F(CCalcContextTest, ResolvesTheRoundingSetOfTheCurrentTreeItemOnce)
{
    AddSecondSet();
    AddFolder(param, 1);
    param.m_mainTree = TreeNode(0, {TreeNode(1)});
    param.m_mainTree.m_children[0].m_roundSetCode = 7;
    param.m_env.m_areaComma = true;
    param.m_env.m_tsubo = 0.5;

    // No current item: the container's set (code 0, the first).
    {
        const CCalcContext context = param.GetCalcContext();
        ASSERT_NE(context.FigureRule(), nullptr);
        EXPECT_EQ(*context.FigureRule(), CRoundTypeItem(RT::ROUND_DOWN, 6));
        EXPECT_FALSE(context.NextDigit());
        ASSERT_NE(context.Pai(), nullptr);
        EXPECT_EQ(context.Pai()->code, 1);
    }
    param.m_currentTree = 1;
    const CCalcContext context = param.GetCalcContext();
    EXPECT_EQ(*context.FigureRule(), CRoundTypeItem(RT::ROUND_HALFUP, 2));
    EXPECT_EQ(*context.ListRule(), CRoundTypeItem(RT::ROUND_DOWN, 1));
    EXPECT_EQ(*context.AngleRule(), CRoundTypeItem(RT::ROUND_UP, 1));
    EXPECT_EQ(*context.LengthRule(), CRoundTypeItem(RT::ROUND_HALFUP, 3));
    EXPECT_EQ(*context.Pai(), CPaiTable(31415, 10000, 3));
    EXPECT_TRUE(context.NextDigit());
    EXPECT_TRUE(context.AreaComma());
    EXPECT_EQ(context.Tsubo(), 0.5);

    // The pass keeps what it resolved while the settings change under it.
    param.m_env.m_roundSets.back().figureRule = CRoundTypeItem(RT::ROUND_UP, 0);
    param.m_env.m_roundSets.back().paiCode = 8;
    param.m_env.m_areaComma = false;
    EXPECT_EQ(*context.FigureRule(), CRoundTypeItem(RT::ROUND_HALFUP, 2));
    EXPECT_EQ(context.Pai()->code, 3);
    EXPECT_EQ(context.AreaStr(1234567000, 2), UniString("1,234.567000"));

    // A set of no code, or a pi row of no code: no rules, no row.
    param.m_mainTree.m_children[0].m_roundSetCode = 99;
    const CCalcContext without = param.GetCalcContext();
    EXPECT_EQ(without.FigureRule(), nullptr);
    EXPECT_EQ(without.LengthRule(), nullptr);
    EXPECT_EQ(without.Pai(), nullptr);
    EXPECT_FALSE(without.NextDigit());
    param.m_mainTree.m_children[0].m_roundSetCode = 7;
    param.m_env.m_roundSets.back().paiCode = 99;
    EXPECT_NE(param.GetCalcContext().FigureRule(), nullptr);
    EXPECT_EQ(param.GetCalcContext().Pai(), nullptr);
}

TEST_F(CCalcContextTest, AnItemOrNodeByCodeIsTheOneTheListsAndTheTreeFind)
{
    BuildProject();
    // Items of codes the lists hold twice, of codes below 1, a node hidden by a deletion mark.
    AddFolder(param, 12).m_roundType = RT::ROUND_HALFUP;
    AddElement(param, 105).m_roundType = RT::ROUND_HALFUP;
    AddElement(param, -4);
    AddFolder(param, -6);
    NodeOf(21).m_deleteMark = true;

    std::vector<int> codes;
    for (int code = -140; code <= 140; ++code) codes.push_back(code);
    // Before and after the context indexes them (it does once the pass has looked up more than a few).
    const CCalcContext context = param.GetCalcContext();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int code : codes) {
            EXPECT_EQ(context.Item(code), param.GetAreaObject(code)) << code;
            EXPECT_EQ(context.Node(code), param.m_mainTree.Search(code)) << code;
            CAreaObject* folder = context.Folder(code);
            EXPECT_EQ(folder, code > 0 ? param.GetAreaObject(code) : nullptr) << code;
        }
    }
}

TEST_F(CCalcContextTest, APassWithOneContextComputesWhatTheProjectDataComputes)
{
    BuildProject();
    const CCalcContext context = param.GetCalcContext();
    KivFakeProgress progress;
    // Figures and entries.
    for (CFloorParam& floor : param.m_floors) {
        for (const CArea1ObjectPtr& figure : floor.m_figures) {
            EXPECT_EQ(figure->GetRoundArea(context), figure->GetRoundArea(&param));
            EXPECT_EQ(figure->GetRoundAreaStr(context), figure->GetRoundAreaStr(&param));
            EXPECT_EQ(figure->GetOrgAreaStr(context), figure->GetOrgAreaStr(&param));
        }
    }
    for (CArea2Object& element : param.m_area2) {
        for (CArea2ObjectFloor& record : element.m_floors) {
            EXPECT_EQ(record.GetOrgArea(context), record.GetOrgArea(&param));
            for (const CArea2List& entry : record.m_list) {
                EXPECT_EQ(entry.GetRoundArea(context), entry.GetRoundArea(&param));
                EXPECT_EQ(entry.GetRoundAreaStr(context), entry.GetRoundAreaStr(&param));
            }
        }
    }
    // Every node's item on each floor, and every node's totals and texts.
    for (CAreaTree* node : Nodes(param.m_mainTree)) {
        SCOPED_TRACE(node->m_code);
        if (CAreaObject* item = param.GetAreaObject(node->m_code)) {
            for (short floor : {0, 1}) {
                EXPECT_EQ(item->GetOrgArea(context, floor), item->GetOrgArea(&param, floor));
                EXPECT_EQ(item->GetRoundArea(context, node, floor), item->GetRoundArea(&param, node, floor));
            }
        }
        EXPECT_EQ(node->GetAllFloorTotalArea(context, progress), node->GetAllFloorTotalArea(&param, progress));
        EXPECT_EQ(node->GetTextTotal(context, progress), node->GetTextTotal(&param, progress));
        EXPECT_EQ(node->GetTextTotalTubo(context, progress), node->GetTextTotalTubo(&param, progress));
    }

    // An independent sum: folder 10 of tree 1 on floor 0 holds elements 100, 102, 104, 106 and 108 (the even ones
    // lie on floor 0). Each element's entry is its figure's area, (code % 7 + 1) m² + 1.23456789 m², rounded half
    // up to 2 places (the set's figure rule) and cut to 1 place (the list rule), subtracted for e % 3 == 2; the
    // folder adds each element's floor area rounded by its node's rule (half up, e % 4 digits):
    //   100 (e=0): 4.23456789 → 4.23 → 4.2, to 0 digits 4
    //   102 (e=2): 6.23456789 → 6.23 → -6.2, to 2 digits -6.2
    //   104 (e=4): 8.23456789 → 8.23 → 8.2, to 0 digits 8
    //   106 (e=6): 3.23456789 → 3.23 → 3.2, to 2 digits 3.2
    //   108 (e=8): 5.23456789 → 5.23 → -5.2, to 0 digits -5
    EXPECT_EQ(context.Folder(10)->GetOrgArea(context, 0), 4000000);
    EXPECT_EQ(context.Folder(10)->GetOrgArea(&param, 0), 4000000);
}

} // namespace
