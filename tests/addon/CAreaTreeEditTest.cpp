/*
 * Checks the editing of the calculation tree: inserting, marking, deleting, moving, duplicating,
 * copying to another project, numbering and dumping. A node refers to its item by code, positive
 * for a folder and negative for an element, while the items themselves sit in lists of the data
 * object, so several tests look at both the tree and the lists. The fixture builds one small
 * project before each test, and the table of operations builds it anew before each case. Trees are
 * compared as text in which a node's children follow it in parentheses, as in 0(1(2(-3))).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CAreaTree.h"
#include "CSumetraParam.h"
#include "PlatformState.hpp"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;
using OP = COperatorTable;
using M = CItemType1Table;
using S = CItemType2Table;

// The project: folders 1 (the tree node), 2 (the top item), 4 and 7; elements 3, 5, 6 and 8; counter 8.
class CAreaTreeEdit : public AreaModelTest {
protected:
    void SetUp() override
    {
        AreaModelTest::SetUp();
        Build();
    }

    // Starts from a fresh data object, so items, counter and nodes changed by an earlier case are
    // gone. The table test relies on this when it calls Build again for each case.
    void Build()
    {
        param = CSumetraParam();
        for (const int code : {1, 2, 4, 7}) {
            AddFolder(param, code).m_names.m_name = UniString(("F" + std::to_string(code)).c_str());
        }
        // Elements are added under positive codes and only their nodes carry the minus sign:
        // element 3 is node -3. An element and a folder can therefore share a number.
        for (const int code : {3, 5, 6, 8}) {
            AddElement(param, code).m_names.m_name = UniString(("E" + std::to_string(code)).c_str());
        }
        // Set by hand to the largest code in use, so the first item that Duplicate makes gets code
        // 9.
        param.m_itemCounter = 8;
        param.m_mainTree =
            TreeNode(0, {TreeNode(1, {TreeNode(2, {TreeNode(-3), TreeNode(4, {TreeNode(-5), TreeNode(-6)}),
                                                   TreeNode(7, {TreeNode(-8)})})})});
    }

    CAreaTree& Container() { return param.m_mainTree; }
};

TEST_F(CAreaTreeEdit, OperationsAndTheTreesTheyLeave)
{
    const CRoundTypeItem rule(RT::ROUND_HALFUP, 1);
    struct Case {
        const char* what;
        std::function<bool(CSumetraParam&, CAreaTree&)> operation;
        // What the operation must return. For some cases that is the tree method's own result, for
        // others whether an item exists afterwards.
        bool result;
        const char* tree;
    };
    // Moves follow the palette's protocol: a copy of the dragged node, the node marked, the copy inserted, the
    // marked node removed.
    auto drag = [](int dragged, int target, bool (CAreaTree::*move)(int, const CAreaTree*)) {
        return [=](CSumetraParam&, CAreaTree& root) {
            // Taken by value before the node is marked, so the node that gets inserted is unmarked
            // and Delete removes just the original.
            const CAreaTree copy = *root.Search(dragged);
            // The mark also hides what is below the node, so a descendant of the dragged node
            // cannot be found as the target.
            root.DeleteMask(dragged);
            const bool moved = (root.*move)(target, &copy);
            // The original is removed only once its copy has a place. When the target is not
            // found, clearing the mark leaves the tree as it was.
            if (moved) {
                root.Delete();
            } else {
                root.ClearDeleteMask();
            }
            return moved;
        };
    };
    const std::vector<Case> cases = {
        {"a node under a folder", [&](CSumetraParam&, CAreaTree& root) { return root.Insert2(4, -9, rule, rule); },
         true, "0(1(2(-3,4(-5,-6,-9),7(-8))))"},
        {"a node under no node", [&](CSumetraParam&, CAreaTree& root) { return root.Insert2(99, -9, rule, rule); },
         false, "0(1(2(-3,4(-5,-6),7(-8))))"},
        {"an element and its node",
         [&](CSumetraParam& p, CAreaTree& root) {
             // Kind 1 makes an element: item 9 goes into the element list and its node, -9,
             // becomes the last child of folder 7.
             root.Insert(&p, UniString(u"新"), 9, 7, 1, rule, rule);
             return p.m_area2.Search(9) != nullptr;
         },
         true, "0(1(2(-3,4(-5,-6),7(-8,-9))))"},
        {"a folder and its node",
         [&](CSumetraParam& p, CAreaTree& root) {
             // Kind 2 makes a folder, whose node keeps the positive code 9.
             root.Insert(&p, UniString(u"新"), 9, 4, 2, rule, rule);
             return p.m_area4.Search(9) != nullptr;
         },
         true, "0(1(2(-3,4(-5,-6,9),7(-8))))"},
        {"an item of another kind",
         [&](CSumetraParam& p, CAreaTree& root) {
             // Kind 5 makes neither item nor node. Both signs are looked up because a stray item
             // could be a folder (9) or an element (-9).
             root.Insert(&p, UniString(u"新"), 9, 4, 5, rule, rule);
             return p.GetAreaObject(9) != nullptr || p.GetAreaObject(-9) != nullptr;
         },
         false, "0(1(2(-3,4(-5,-6),7(-8))))"},
        {"an item whose parent has no node",
         [&](CSumetraParam& p, CAreaTree& root) {
             // The element is made although parent 99 has no node, so an item can exist that the
             // tree does not show.
             root.Insert(&p, UniString(u"新"), 9, 99, 0, rule, rule);
             return p.m_area2.Search(9) != nullptr;
         },
         true, "0(1(2(-3,4(-5,-6),7(-8))))"},
        {"three marks, one inside another's subtree",
         [](CSumetraParam&, CAreaTree& root) {
             // The mark on 4 hides its subtree, so marking -5 fails, and that failure is part of
             // the expected true. One Delete then removes both marked nodes with all below them
             // and leaves 7 as a folder without children.
             return root.DeleteMask(4) && root.DeleteMask(-8) && !root.DeleteMask(-5) && root.Delete();
         },
         true, "0(1(2(-3,7)))"},
        {"nothing marked", [](CSumetraParam&, CAreaTree& root) { return root.Delete(); }, false,
         "0(1(2(-3,4(-5,-6),7(-8))))"},
        {"a marked container removes nothing",
         [](CSumetraParam&, CAreaTree& root) { return root.DeleteMask(-3) && root.DeleteMask(0) && root.Delete(); },
         false, "0(1(2(-3,4(-5,-6),7(-8))))"},
        {"a mark cleared",
         [](CSumetraParam&, CAreaTree& root) {
             root.DeleteMask(4);
             // Search does not look below a marked node. Once the mark is cleared, -5 is found
             // again and Delete has nothing to remove.
             const bool hidden = root.Search(-5) == nullptr;
             root.ClearDeleteMask();
             return hidden && root.Search(-5) != nullptr && !root.Delete();
         },
         true, "0(1(2(-3,4(-5,-6),7(-8))))"},
        {"moved above", drag(-3, -8, &CAreaTree::MoveAbove), true, "0(1(2(4(-5,-6),7(-3,-8))))"},
        {"moved below", drag(-3, -8, &CAreaTree::MoveUnder), true, "0(1(2(4(-5,-6),7(-8,-3))))"},
        {"moved below the last child", drag(7, -6, &CAreaTree::MoveUnder), true, "0(1(2(-3,4(-5,-6,7(-8)))))"},
        {"moved into", drag(-3, 4, &CAreaTree::MoveChild), true, "0(1(2(4(-5,-6,-3),7(-8))))"},
        {"moved to no node", drag(-3, 99, &CAreaTree::MoveAbove), false, "0(1(2(-3,4(-5,-6),7(-8))))"},
        {"no target inside a marked subtree",
         [](CSumetraParam&, CAreaTree& root) {
             const CAreaTree copy = *root.Search(-3);
             root.DeleteMask(4);
             // Node -5 is hidden below the marked 4, so MoveAbove fails. The marked node itself
             // can still be found, so MoveChild succeeds and puts the copy last below 4. Nothing
             // is deleted here, which is why -3 appears twice in the expected tree.
             const bool moved = root.MoveAbove(-5, &copy) || root.MoveChild(4, &copy);
             root.ClearDeleteMask();
             return moved;
         },
         true, "0(1(2(-3,4(-5,-6,-3),7(-8))))"},
        {"removed with its subtree", [](CSumetraParam&, CAreaTree& root) { return root.Remove(4); }, true,
         "0(1(2(-3,7(-8))))"},
        {"removed by no code", [](CSumetraParam&, CAreaTree& root) { return root.Remove(99); }, false,
         "0(1(2(-3,4(-5,-6),7(-8))))"},
        {"the nodes of elements",
         [](CSumetraParam& p, CAreaTree& root) {
             // An element that shares a folder's code: its node goes, the folder's stays.
             CArea2Object& twin = AddElement(p, 4);
             root.Insert2(7, -4, CRoundTypeItem(), CRoundTypeItem());
             CArea2ObjectPtrArray elements;
             elements.push_back(&twin);
             elements.push_back(p.m_area2.Search(5));
             // This overload takes elements and removes the nodes with their negated codes: 4 and
             // 5 take out -4 and -5. Folder node 4 stays and only loses its child -5.
             root.Remove(elements);
             return true;
         },
         true, "0(1(2(-3,4(-6),7(-8))))"},
        {"cleared",
         [](CSumetraParam&, CAreaTree& root) {
             // Clear empties the node in place. It loses its code and its children but remains a
             // child of the container, hence 0(0).
             root.m_children[0].Clear();
             return root.m_children[0].m_code == 0;
         },
         true, "0(0)"},
        {"a copy with new codes beside its original",
         [](CSumetraParam& p, CAreaTree& root) {
             CAreaTree copy = *root.Search(4);
             // New codes come from the counter, parent first: 4 becomes 9, -5 becomes -10 and -6
             // becomes -11, which leaves the counter at 11. The items exist from here on, but the
             // nodes join the tree only through MoveUnder.
             copy.Duplicate(&p);
             return root.MoveUnder(4, &copy) && p.m_itemCounter == 11;
         },
         true, "0(1(2(-3,4(-5,-6),9(-10,-11),7(-8))))"},
        {"a copy of a node without item",
         [](CSumetraParam& p, CAreaTree& root) {
             CAreaTree copy = TreeNode(50, {TreeNode(-5)});
             // Code 50 has no item, so nothing is duplicated: even the child -5, whose element
             // exists, keeps its code, and the counter stays at 8.
             copy.Duplicate(&p);
             return root.MoveChild(7, &copy) && p.m_itemCounter == 8;
         },
         true, "0(1(2(-3,4(-5,-6),7(-8,50(-5)))))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        // Result and tree are checked separately, since a refused operation must also leave the
        // tree as it was built.
        EXPECT_EQ(c.operation(param, Container()), c.result);
        EXPECT_EQ(TreeText(Container()), c.tree);
    }
}

TEST_F(CAreaTreeEdit, CopiedItemsTakeTheirSourcesFieldsUnderNewCodes)
{
    CArea4Object& folder = *param.m_area4.Search(4);
    folder.m_names.push_back(CAreaName(2, UniString(u"二階")));
    folder.m_sortIndex = 3;
    folder.m_color = 6;
    folder.m_manualEquations.push_back({1, UniString("m")});
    CArea2Object& element = *param.m_area2.Search(5);
    element.m_roundType = RT::ROUND_UP;
    element.m_showTotal = CArea2Object::SHOWTOTAL_NONE;
    CArea2ObjectFloor* record = element.m_floors.SearchFloor(2);
    record->m_mode = CArea2ObjectFloor::MODE_MANUAL;
    record->m_manualArea = 5;

    CAreaTree copy = *Container().Search(4);
    // Folder 4 is copied to 9 and element 5 to 10, the codes looked up below.
    copy.Duplicate(&param);
    const CArea4Object& folderCopy = *param.m_area4.Search(9);
    EXPECT_EQ(folderCopy.m_names, folder.m_names);
    // The copy shares its source's place in the order. SetItemNo resolves such equal indices by
    // letting the first in post-order keep its place.
    EXPECT_EQ(folderCopy.m_sortIndex, 3);
    EXPECT_EQ(folderCopy.m_color, 6);
    // Values entered by hand stay with the source: the folder's equations here and the floor's
    // manual area below. The floor's mode is copied all the same, so the copy is in manual mode
    // with an area of 0.
    EXPECT_TRUE(folderCopy.m_manualEquations.empty());
    const CArea2Object& elementCopy = *param.m_area2.Search(10);
    EXPECT_EQ(elementCopy.m_names.m_name, UniString("E5"));
    EXPECT_EQ(elementCopy.m_roundType, RT::ROUND_UP);
    // The source has SHOWTOTAL_NONE; this setting is not taken over.
    EXPECT_EQ(elementCopy.m_showTotal, CArea2Object::SHOWTOTAL_MARK);
    ASSERT_EQ(elementCopy.m_floors.size(), 1u);
    EXPECT_EQ(elementCopy.m_floors[0].m_mode, CArea2ObjectFloor::MODE_MANUAL);
    EXPECT_EQ(elementCopy.m_floors[0].m_manualArea, 0);
}

TEST_F(CAreaTreeEdit, ACopyIntoAnotherProjectKeepsRulesAndSetsButNotOperators)
{
    CAreaTree& source = *Container().Search(7);
    source.m_operator = OP::OPERATOR_MINUS;
    source.m_roundSetCode = 5;
    source.m_totalRule = CRoundTypeItem(RT::ROUND_HALFUP, 3);
    source.m_floorRule = CRoundTypeItem(RT::ROUND_UP, 1);
    source.m_layer = 4;
    source.m_expanded = false;
    source.m_children[0].m_crMark.cr = true;
    source.m_children.push_back(TreeNode(-77)); // no item: an empty node in the copy

    CSumetraParam target;
    // The counter of the target decides the new codes: folder 7 becomes 21 and element 8 becomes
    // 22. The child without item uses up no code, so the counter ends at 22.
    target.m_itemCounter = 20;
    CAreaTree copy;
    copy.CopyTree(&target, param, source);
    EXPECT_EQ(TreeText(copy), "21(-22,0)");
    // Round set and rules are copied. Operator, layer, expanded state and break mark start afresh,
    // although the source was given other values for each of them.
    EXPECT_EQ(copy.m_operator, OP::OPERATOR_PLUS);
    EXPECT_EQ(copy.m_roundSetCode, 5);
    EXPECT_EQ(copy.m_totalRule, CRoundTypeItem(RT::ROUND_HALFUP, 3));
    EXPECT_EQ(copy.m_floorRule, CRoundTypeItem(RT::ROUND_UP, 1));
    EXPECT_EQ(copy.m_layer, 0);
    EXPECT_TRUE(copy.m_expanded);
    EXPECT_FALSE(copy.m_children[0].m_crMark.cr);
    EXPECT_EQ(target.m_area4.Search(21)->m_names.m_name, UniString("F7"));
    EXPECT_EQ(target.m_area2.Search(22)->m_names.m_name, UniString("E8"));
    EXPECT_EQ(target.m_itemCounter, 22);

    // A source without item gives nothing.
    CAreaTree none;
    // The child -3 does have an item in the source project, but it is not copied once its parent
    // has none.
    none.CopyTree(&target, param, TreeNode(-77, {TreeNode(-3)}));
    EXPECT_EQ(TreeText(none), "0");
}

TEST_F(CAreaTreeEdit, InsertedTreesAreNumberedByTheTreesSharingTheirName)
{
    // A pattern: tree node 1 "標準" over folder 2 over element 3.
    CSumetraParam pattern;
    AddFolder(pattern, 1).m_names.m_name = UniString(u"標準");
    AddFolder(pattern, 2);
    AddElement(pattern, 3);
    pattern.m_mainTree = TreeNode(0, {TreeNode(1, {TreeNode(2, {TreeNode(-3)})})});

    CSumetraParam project;
    auto names = [&project]() {
        std::vector<UniString> result;
        for (const CAreaTree& tree : project.m_mainTree.m_children) {
            result.push_back(project.GetAreaObject(tree.m_code)->m_names.m_name);
        }
        return result;
    };
    // Each round numbers the new items parent first from the project's counter: 1, 2, -3, then 4,
    // 5, -6, then 7, 8, -9.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(project.m_mainTree.InsertTree(&project, pattern, pattern.m_mainTree.m_children[0]));
    }
    EXPECT_EQ(names(), (std::vector<UniString>{UniString(u"標準"), UniString(u"標準 (2)"), UniString(u"標準 (3)")}));
    EXPECT_EQ(TreeText(project.m_mainTree), "0(1(2(-3)),4(5(-6)),7(8(-9)))");
    // InsertTree dumps the container, which has no item and so prints as NoName, with its trees
    // one blank deeper. Output from before is not cleared here, so the text is searched for rather
    // than compared whole.
    EXPECT_NE(PlatformDebugOutput().find(" NoName\n  標準\n"), std::string::npos);

    // The count of trees sharing the base name, not the highest number in use.
    struct Case {
        std::vector<const char16_t*> existing;
        const char16_t* inserted;
        const char16_t* named;
    };
    // With A and B present, "A (2)" has the base name A, which one tree shares, so it becomes
    // number 2. "A (2)" and "A (5)" are two trees named A, so a new A becomes 3, not 6. With no A
    // present, "A (7)" keeps its name as it is.
    for (const Case& c : {Case{{u"A", u"B"}, u"A (2)", u"A (2)"}, Case{{u"A (2)", u"A (5)"}, u"A", u"A (3)"},
                          Case{{u"B"}, u"A (7)", u"A (7)"}}) {
        CSumetraParam target;
        for (const char16_t* name : c.existing) {
            const int code = static_cast<int>(target.m_area4.size()) + 1;
            AddFolder(target, code).m_names.m_name = UniString(name);
            target.m_mainTree.m_children.push_back(TreeNode(code));
        }
        // Must match the codes given out above, or the inserted items would get codes that
        // existing folders already have.
        target.m_itemCounter = static_cast<int>(target.m_area4.size());
        pattern.m_area4.Search(1)->m_names.m_name = UniString(c.inserted);
        target.m_mainTree.InsertTree(&target, pattern, pattern.m_mainTree.m_children[0]);
        EXPECT_EQ(target.GetAreaObject(target.m_mainTree.m_children.back().m_code)->m_names.m_name,
                  UniString(c.named));
    }

    // A tree node without children, or without folder, adds nothing.
    const std::size_t trees = project.m_mainTree.m_children.size();
    // The result is true although nothing is added, so only the number of trees shows whether one
    // came in.
    EXPECT_TRUE(project.m_mainTree.InsertTree(&project, pattern, TreeNode(1)));
    EXPECT_TRUE(project.m_mainTree.InsertTree(&project, pattern, TreeNode(66, {TreeNode(2)})));
    EXPECT_EQ(project.m_mainTree.m_children.size(), trees);
}

TEST_F(CAreaTreeEdit, NumberingKeepsTheOrderAndAppendsNewItems)
{
    CAreaTree& treeNode = *Container().Search(1);
    auto sortIndices = [this](std::vector<int> codes) {
        std::vector<int> result;
        for (int code : codes) {
            result.push_back(param.GetAreaObject(code)->m_sortIndex);
        }
        return result;
    };
    auto itemNumbers = [this](std::vector<int> codes) {
        std::vector<int> result;
        for (int code : codes) {
            result.push_back(param.GetAreaObject(code)->m_itemNo);
        }
        return result;
    };
    const std::vector<int> postOrder = {-3, -5, -6, 4, -8, 7, 2};

    // All new: post-order.
    treeNode.SetItemNo(&param);
    EXPECT_EQ(sortIndices(postOrder), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Elements and folders count separately from 0: -3, -5, -6 and -8 get 0 to 3, while 4, 7 and 2
    // get 0 to 2.
    EXPECT_EQ(itemNumbers(postOrder), (std::vector<int>{0, 1, 2, 0, 3, 1, 2}));
    EXPECT_EQ(param.GetAreaObject(1)->m_sortIndex, -1); // the tree node's item is not numbered

    // Kept places stay; of two equal indices the first in post-order keeps it; new items go last.
    param.GetAreaObject(2)->m_sortIndex = 0;
    param.GetAreaObject(-3)->m_sortIndex = 5;
    param.GetAreaObject(-5)->m_sortIndex = 5;
    // An index of -1 stands for an item without a place yet.
    param.GetAreaObject(-6)->m_sortIndex = -1;
    param.GetAreaObject(4)->m_sortIndex = 40;
    param.GetAreaObject(-8)->m_sortIndex = 2;
    param.GetAreaObject(7)->m_sortIndex = -1;
    treeNode.SetItemNo(&param);
    // Table: 2 (0), -8 (2), -3 (5), 4 (40), then -5, -6, 7.
    EXPECT_EQ(sortIndices({2, -8, -3, 4, -5, -6, 7}), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Sort indices close their gaps, so 40 becomes 3. Item numbers follow the new order within
    // each series: the elements run -8, -3, -5, -6 and the folders 2, 4, 7.
    EXPECT_EQ(itemNumbers({2, -8, -3, 4, -5, -6, 7}), (std::vector<int>{0, 0, 1, 1, 2, 3, 2}));

    // Another numbering style is numbered on its own.
    param.GetAreaObject(-5)->m_style = S::STYLE_UPPER;
    param.GetAreaObject(4)->m_mark = M::MARK_CIRCLE;
    treeNode.SetItemNo(&param);
    // Element -5 and folder 4 each start a series of their own at 0. The remaining items close up:
    // -6 goes from 3 to 2 and 7 from 2 to 1. The order itself does not change.
    EXPECT_EQ(itemNumbers({2, -8, -3, 4, -5, -6, 7}), (std::vector<int>{0, 0, 1, 0, 0, 2, 1}));

    // A node without item stops the numbering there.
    param.GetAreaObject(2)->m_sortIndex = 9;
    Container().Search(4)->m_children.push_back(TreeNode(-70));
    treeNode.SetItemNo(&param);
    // Folder 2 comes after -70 in post-order, so it is not reached. A complete run would have
    // closed its index to 6.
    EXPECT_EQ(param.GetAreaObject(2)->m_sortIndex, 9);
    // A tree without code or children has to be accepted too.
    CAreaTree().SetItemNo(&param);
}

TEST_F(CAreaTreeEdit, DumpWritesOneLinePerNode)
{
    // The whole output is compared below, so anything written earlier must be gone.
    PlatformClearDebugOutput();
    Container().Search(4)->m_children.push_back(TreeNode(-70));
    // Depth 2 gives three leading blanks, and each level below adds one. Unlike the numbering, the
    // dump does not stop at -70: it prints NoName and goes on to folder 7.
    Container().Search(1)->Dump(&param, 2);
    EXPECT_EQ(PlatformDebugOutput(),
              "   F1\n    F2\n     E3\n     F4\n      E5\n      E6\n      NoName\n     F7\n      E8\n");
}

} // namespace
