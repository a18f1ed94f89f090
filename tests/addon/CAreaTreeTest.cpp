/*
 * Checks the tree of folders and elements held in CAreaTree, first in memory and then in its
 * archive form. The in-memory tests build small trees with Node, flatten them, look nodes up by
 * code and compare them. The archive tests assemble records by hand with FixtureBytes, pass them
 * to Serialize through a MemoryArchive opened at a chosen version, and compare the resulting tree.
 * Many expectations rest on operator==, which also sees delete marks, break marks and expanded
 * flags, so an equal tree means that these agree too.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CAreaTree.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Folders get positive codes and elements negative ones, so element 4 is Node(-4). Fields other
// than the code and the children keep their defaults, which lets trees built in separate calls
// compare equal.
CAreaTree Node(int code, std::vector<CAreaTree> children = {})
{
    CAreaTree node;
    node.m_code = code;
    node.m_children = std::move(children);
    return node;
}

CCrMark SetMark()
{
    return CCrMark(true);
}

// A tree node (folder 1) whose top item (folder 2) holds folder 3 with elements 4 and 5, and element 6.
CAreaTree SampleTreeNode()
{
    return Node(1, {Node(2, {Node(3, {Node(-4), Node(-5)}), Node(-6)})});
}

// Reduces a flat list to (code, depth) pairs, so that order and depth can be compared without the
// node copies.
std::vector<std::pair<int, int>> CodesAndDepths(const CAreaTreeIndentArray& list)
{
    std::vector<std::pair<int, int>> result;
    for (const CAreaTreeIndent& entry : list) {
        result.emplace_back(entry.m_tree.m_code, entry.m_indent);
    }
    return result;
}

TEST(CAreaTree, NewNodeDefaults)
{
    const CAreaTree node;
    EXPECT_TRUE(node.m_children.empty());
    EXPECT_EQ(node.m_code, 0);
    EXPECT_EQ(node.m_layer, 0);
    EXPECT_TRUE(node.m_expanded);
    EXPECT_FALSE(node.m_deleteMark);
    EXPECT_EQ(node.m_crMark, CCrMark());
    EXPECT_EQ(node.m_operator, COperatorTable::OPERATOR_PLUS);
    EXPECT_EQ(node.m_roundSetCode, 0);
    // These defaults are also what a node read from a version 1010 record ends up with, since that
    // record holds no rules.
    EXPECT_EQ(node.m_totalRule, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
    EXPECT_EQ(node.m_floorRule, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
}

TEST(CAreaTree, FlatListIsPostOrderWithDepths)
{
    const CAreaTree treeNode = SampleTreeNode();
    // The member GetFlat gives one list per direct child and leaves out the node it is called on,
    // so code 1 appears nowhere in the result.
    const std::vector<CAreaTreeIndentArray> lists = treeNode.GetFlat();
    ASSERT_EQ(lists.size(), 1u);
    // Children come before their parent, and depth counts from 0 at the direct child: elements 4
    // and 5 lie two levels below item 2, folder 3 and element 6 one level below.
    EXPECT_EQ(CodesAndDepths(lists[0]),
              (std::vector<std::pair<int, int>>{{-4, 2}, {-5, 2}, {3, 1}, {-6, 1}, {2, 0}}));
    // Each entry carries a copy of its node with the subtree.
    EXPECT_EQ(lists[0][2].m_tree, Node(3, {Node(-4), Node(-5)}));

    CAreaTree container = Node(0, {SampleTreeNode(), Node(7, {Node(8)})});
    const std::vector<CAreaTreeIndentArray> perTree = container.GetFlat();
    ASSERT_EQ(perTree.size(), 2u);
    EXPECT_EQ(CodesAndDepths(perTree[0]).back(), (std::pair<int, int>{1, 0}));
    // Node 1 is now a child itself, so its list holds the five entries from before plus its own,
    // which comes last at depth 0.
    EXPECT_EQ(perTree[0].size(), 6u);
    EXPECT_EQ(CodesAndDepths(perTree[1]), (std::vector<std::pair<int, int>>{{8, 1}, {7, 0}}));

    CAreaTreeIndentArray appended;
    // The static overload includes the node it is given, starts at the depth passed in and puts
    // its children one deeper, hence 6 for element 4 and 5 for folder 3.
    CAreaTree::GetFlat(Node(3, {Node(-4)}), 5, appended);
    EXPECT_EQ(CodesAndDepths(appended), (std::vector<std::pair<int, int>>{{-4, 6}, {3, 5}}));
}

TEST(CAreaTree, SearchIsPreOrderFirstMatchAndSkipsMarkedSubtrees)
{
    // Code 9 occurs twice, once deep under node 1 and once directly under the root, so the result
    // shows which order the search takes.
    CAreaTree tree = Node(0, {Node(1, {Node(2, {Node(9, {Node(-4)})})}), Node(9)});
    CAreaTree* found = tree.Search(9);
    ASSERT_NE(found, nullptr);
    // The deep node wins because the whole subtree of the first child is visited before the second
    // child. A level-by-level search would return the other one.
    EXPECT_EQ(found, &tree.m_children[0].m_children[0].m_children[0]);
    EXPECT_EQ(tree.Search(0), &tree);
    EXPECT_EQ(tree.Search(77), nullptr);

    // Marking node 2 hides it and everything below it, including the first 9, so the search for 9
    // moves on to the root's second child. Node 1 above the mark is still found.
    tree.m_children[0].m_children[0].m_deleteMark = true;
    EXPECT_EQ(tree.Search(-4), nullptr);
    EXPECT_EQ(tree.Search(2), nullptr);
    EXPECT_EQ(tree.Search(9), &tree.m_children[1]);
    EXPECT_EQ(tree.Search(1), &tree.m_children[0]);

    // A mark on the root hides the entire tree, even from the const overload.
    tree.m_deleteMark = true;
    EXPECT_EQ(tree.Search(0), nullptr);
    EXPECT_EQ(static_cast<const CAreaTree&>(tree).Search(1), nullptr);
}

TEST(CAreaTree, ParentIsFoundByCode)
{
    CAreaTree container = Node(0, {SampleTreeNode()});
    CAreaTree* topItem = container.Search(2);
    CAreaTree* folder = container.Search(3);
    ASSERT_NE(topItem, nullptr);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(container.GetParent(folder), topItem);
    EXPECT_EQ(container.GetParent(container.Search(1)), &container);
    // This node is not part of the tree. The lookup compares codes and not addresses, so a
    // detached copy of element 5 still leads to folder 3.
    const CAreaTree copy = Node(-5);
    EXPECT_EQ(container.GetParent(&copy), folder);
    const CAreaTree stranger = Node(42);
    EXPECT_EQ(container.GetParent(&stranger), nullptr);
    // The root has no parent inside its own tree, so it gives null just like an unknown code or a
    // null argument.
    EXPECT_EQ(container.GetParent(&container), nullptr);
    EXPECT_EQ(container.GetParent(nullptr), nullptr);
    // Delete marks do not hide parents.
    folder->m_deleteMark = true;
    EXPECT_EQ(container.GetParent(&copy), folder);
}

TEST(CAreaTree, EqualityAndChangeCheck)
{
    struct Change {
        const char* name;
        void (*apply)(CAreaTree&);
        bool changed; // what ChangeCheck says
    };
    // Each entry makes one edit to a fresh sample tree. All of them break equality, but the
    // expanded flag, the delete mark and the break mark do not count as a change for ChangeCheck.
    const Change changes[] = {
        {"expanded", [](CAreaTree& t) { t.m_children[0].m_children[0].m_expanded = false; }, false},
        {"delete mark", [](CAreaTree& t) { t.m_children[0].m_deleteMark = true; }, false},
        {"break mark", [](CAreaTree& t) { t.m_children[0].m_children[1].m_crMark = SetMark(); }, false},
        {"code", [](CAreaTree& t) { t.m_children[0].m_children[1].m_code = -16; }, true},
        {"layer", [](CAreaTree& t) { t.m_layer = 3; }, true},
        {"operator", [](CAreaTree& t) { t.m_children[0].m_operator = COperatorTable::OPERATOR_MINUS; }, true},
        {"rounding set", [](CAreaTree& t) { t.m_roundSetCode = 1; }, true},
        {"total rule", [](CAreaTree& t) { t.m_totalRule = CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 3); }, true},
        {"floor rule",
         [](CAreaTree& t) { t.m_children[0].m_floorRule = CRoundTypeItem(CRoundTypeTable::ROUND_UP, 2); }, true},
        {"child more", [](CAreaTree& t) { t.m_children[0].m_children.push_back(Node(-9)); }, true},
        {"child fewer", [](CAreaTree& t) { t.m_children[0].m_children.pop_back(); }, true},
        {"children swapped",
         [](CAreaTree& t) { std::swap(t.m_children[0].m_children[0], t.m_children[0].m_children[1]); }, true},
    };
    const CAreaTree original = SampleTreeNode();
    EXPECT_TRUE(original == SampleTreeNode());
    EXPECT_FALSE(original.ChangeCheck(SampleTreeNode()));
    for (const Change& change : changes) {
        CAreaTree changed = SampleTreeNode();
        change.apply(changed);
        EXPECT_NE(original, changed) << change.name;
        EXPECT_EQ(original.ChangeCheck(changed), change.changed) << change.name;
        // The check runs both ways, so that an added child is noticed from the shorter side as
        // well as from the longer one.
        EXPECT_EQ(changed.ChangeCheck(original), change.changed) << change.name;
    }
}

// ---- Project form --------------------------------------------------------------------------------------------

// One node record at version 1047, children written after it by the caller.
FixtureBytes& NodeRecord(FixtureBytes& bytes, bool mark, int op, int roundSet, int code, int totalType,
                         int totalDigits, int floorType, int floorDigits, bool expanded, short layer, int children)
{
    // The order of these calls is the field order of the record. The field after the code is 0 for
    // a negative code and 2 otherwise, and the child count comes last because the child records
    // follow it directly.
    return bytes.U8(mark ? 1 : 0)
        .I32(op)
        .I32(roundSet)
        .I32(code)
        .I32(code < 0 ? 0 : 2)
        .I32(totalType)
        .I32(totalDigits)
        .I32(floorType)
        .I32(floorDigits)
        .U8(expanded ? 1 : 0)
        .I16(layer)
        .I32(children);
}

// Container > tree node 1 (layer 5, rounding set 2, rules (1, 3) and (3, 1)) > top item 2 > element 3 (minus,
// break mark, collapsed).
CAreaTree SampleContainer()
{
    CAreaTree element = Node(-3);
    element.m_operator = COperatorTable::OPERATOR_MINUS;
    element.m_crMark = SetMark();
    element.m_expanded = false;
    element.m_floorRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 0);
    CAreaTree treeNode = Node(1, {Node(2, {element})});
    treeNode.m_layer = 5;
    treeNode.m_roundSetCode = 2;
    treeNode.m_totalRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 3);
    treeNode.m_floorRule = CRoundTypeItem(CRoundTypeTable::ROUND_UP, 1);
    return Node(0, {treeNode});
}

Bytes SampleContainerBytes()
{
    // Records stand in pre-order, each parent ahead of its child. In the last one, operator 2 is
    // OPERATOR_MINUS and the pair (1, 0) is the floor rule ROUND_HALFUP with 0 digits.
    FixtureBytes bytes;
    NodeRecord(bytes, false, 1, 0, 0, 2, 2, 2, 2, true, 0, 1);
    NodeRecord(bytes, false, 1, 2, 1, 1, 3, 3, 1, true, 5, 1);
    NodeRecord(bytes, false, 1, 0, 2, 2, 2, 2, 2, true, 0, 1);
    NodeRecord(bytes, true, 2, 0, -3, 2, 2, 1, 0, false, 0, 0);
    return bytes.Bytes();
}

TEST(CAreaTree, ProjectFormByteForByte)
{
    CAreaTree container = SampleContainer();
    container.m_children[0].m_children[0].m_deleteMark = true; // never stored
    MemoryArchive ar(1047);
    container.Serialize(ar, nullptr);
    EXPECT_EQ(ar.Bytes(), SampleContainerBytes());
    EXPECT_FALSE(ar.WriteRefused());
}

TEST(CAreaTree, ProjectFormRoundTripClearsDeleteMarks)
{
    CAreaTree container = SampleContainer();
    container.m_children[0].m_deleteMark = true;
    MemoryArchive out(1047);
    container.Serialize(out);

    MemoryArchive in(1047, out.Bytes());
    CAreaTree read;
    read.Serialize(in);
    // Equality includes delete marks, so this holds only because the mark set before writing does
    // not come back.
    EXPECT_EQ(read, SampleContainer());
    EXPECT_EQ(in.GetReadRemaining(), 0);
}

TEST(CAreaTree, OlderArchivesLeaveLaterFieldsAlone)
{
    // Version 1010: no rules, expanded flags or layers; version 1000: no break marks either.
    FixtureBytes v1010;
    v1010.U8(0).I32(1).I32(0).I32(0).I32(2).I32(1);             // container, one child
    v1010.U8(1).I32(2).I32(4).I32(-7).I32(0).I32(0);             // element 7, minus, set 4, break
    CAreaTree read;
    MemoryArchive ar1010(1010, v1010.Bytes());
    read.Serialize(ar1010);
    ASSERT_EQ(read.m_children.size(), 1u);
    const CAreaTree& element = read.m_children[0];
    EXPECT_EQ(element.m_code, -7);
    EXPECT_EQ(element.m_operator, COperatorTable::OPERATOR_MINUS);
    EXPECT_EQ(element.m_roundSetCode, 4);
    EXPECT_EQ(element.m_crMark, SetMark());
    EXPECT_EQ(element.m_totalRule, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
    EXPECT_EQ(element.m_floorRule, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2));
    EXPECT_TRUE(element.m_expanded);
    EXPECT_EQ(element.m_layer, 0);

    // Version 1020 brings the expanded flag but not the layer.
    FixtureBytes v1020;
    v1020.U8(0).I32(1).I32(0).I32(9).I32(2).I32(1).I32(3).I32(2).I32(4).U8(0).I32(0);
    CAreaTree withLayer;
    // A value other than the default shows that reading leaves the layer alone and does not reset
    // it to 0.
    withLayer.m_layer = 6;
    MemoryArchive ar1020(1020, v1020.Bytes());
    withLayer.Serialize(ar1020);
    EXPECT_EQ(withLayer.m_code, 9);
    EXPECT_EQ(withLayer.m_totalRule, CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 3));
    EXPECT_EQ(withLayer.m_floorRule, CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 4));
    EXPECT_FALSE(withLayer.m_expanded);
    EXPECT_EQ(withLayer.m_layer, 6);
    EXPECT_EQ(ar1020.GetReadRemaining(), 0);

    FixtureBytes v1000;
    // There is no leading mark byte here, so the record starts with the operator. A reader
    // expecting the byte would shift every later field.
    v1000.I32(2).I32(0).I32(5).I32(2).I32(0);
    CAreaTree noMark;
    MemoryArchive ar1000(1000, v1000.Bytes());
    noMark.Serialize(ar1000);
    EXPECT_EQ(noMark.m_code, 5);
    EXPECT_EQ(noMark.m_operator, COperatorTable::OPERATOR_MINUS);
    EXPECT_EQ(ar1000.GetReadRemaining(), 0);
}

TEST(CAreaTree, ReadingResizesTheChildrenInPlace)
{
    // A node with three children reads a record of one: the first is read in place (fields the version does
    // not hold stay), the others go.
    CAreaTree node = Node(0, {Node(4), Node(5), Node(6)});
    // The version 1010 record below has no layer, so this 8 survives only if the first child is
    // reused and not rebuilt.
    node.m_children[0].m_layer = 8;
    FixtureBytes bytes;
    bytes.U8(0).I32(1).I32(0).I32(0).I32(2).I32(1);
    bytes.U8(0).I32(1).I32(0).I32(3).I32(2).I32(0);
    MemoryArchive ar(1010, bytes.Bytes());
    node.Serialize(ar);
    ASSERT_EQ(node.m_children.size(), 1u);
    EXPECT_EQ(node.m_children[0].m_code, 3);
    EXPECT_EQ(node.m_children[0].m_layer, 8);
}

TEST(CAreaTree, TruncatedRecordsAreRefusedWithoutChangingTheTree)
{
    const Bytes whole = SampleContainerBytes();
    // The cuts run from one missing byte to an empty archive, so the data ends once at every
    // possible position.
    for (std::size_t cut = 1; cut <= whole.size(); ++cut) {
        CAreaTree tree = Node(0, {Node(77, {Node(-78)})});
        const CAreaTree before = tree;
        MemoryArchive ar(1047, Bytes(whole.begin(), whole.end() - static_cast<long>(cut)));
        EXPECT_THROW(tree.Serialize(ar), unsigned int) << cut;
        // A failed read must not leave a half-filled tree, even when several complete nodes were
        // read before the data ran out.
        EXPECT_EQ(tree, before) << cut;
    }
}

TEST(CAreaTree, CorruptChildCountsAreRefused)
{
    // One child record follows the parent. A count of 2 therefore runs out of data at the second
    // child, while -1 and the largest int cannot be true for any archive of this size.
    for (int count : {-1, 2, 0x7FFFFFFF}) {
        FixtureBytes bytes;
        NodeRecord(bytes, false, 1, 0, 0, 2, 2, 2, 2, true, 0, count);
        NodeRecord(bytes, false, 1, 0, 5, 2, 2, 2, 2, true, 0, 0);
        CAreaTree tree = Node(3);
        MemoryArchive ar(1047, bytes.Bytes());
        try {
            tree.Serialize(ar);
            ADD_FAILURE() << count;
        } catch (unsigned int code) {
            EXPECT_EQ(code, CArchive::ReadPastEndException) << count;
        }
        // The old code 3 must still be there, although the parent record itself, with code 0, was
        // complete.
        EXPECT_EQ(tree, Node(3)) << count;
    }
}

TEST(CAreaTree, AbsurdNestingIsRefused)
{
    // A chain of 5000 nested nodes is no calculation tree; the reader stops before the recursion gets deep.
    FixtureBytes bytes;
    for (int i = 0; i < 5000; ++i) {
        NodeRecord(bytes, false, 1, 0, i + 1, 2, 2, 2, 2, true, 0, 1);
    }
    // The leaf closes the chain properly, so no data is missing and the refusal comes from the
    // depth alone.
    NodeRecord(bytes, false, 1, 0, -1, 2, 2, 2, 2, true, 0, 0);
    CAreaTree tree;
    MemoryArchive ar(1047, bytes.Bytes());
    EXPECT_THROW(tree.Serialize(ar), unsigned int);
    EXPECT_EQ(tree, CAreaTree());

    // A hundred levels read fine.
    FixtureBytes deep;
    for (int i = 0; i < 100; ++i) {
        NodeRecord(deep, false, 1, 0, i + 1, 2, 2, 2, 2, true, 0, 1);
    }
    NodeRecord(deep, false, 1, 0, -1, 2, 2, 2, 2, true, 0, 0);
    MemoryArchive deepAr(1047, deep.Bytes());
    tree.Serialize(deepAr);
    // Code -1 belongs to the innermost node alone, so finding it proves that all hundred levels
    // above it were read.
    EXPECT_NE(tree.Search(-1), nullptr);
}

}  // namespace
