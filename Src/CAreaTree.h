#pragma once

#include <vector>

#include "CCrMark.h"
#include "COperatorTable.h"
#include "CRoundTypeParam.h"
#include "CRoundTypeTable.h"

class CArchive;
class CFileArchive;
class CArea2Object;
class CAreaTreeIndentArray;
class CSumetraParam;

// A node of a calculation tree. It names its item by a signed code (a subtotal folder by its code, a
// calculation element by the negated code, 0 for none) and carries what belongs to the item's place in the
// tree: the operator with which it enters its parent folder, the rounding rules of its floor area and of its
// all-floor total, the line break after its term in the parent's formula and the expanded state of its
// tree-view item. A node owns its children by value; copying a node copies its subtree.
//
// Levels: a container node (code 0) held by the data object, whose children are the tree nodes, one per
// calculation tree; a tree node's item is the folder named after the tree, and its single child is the top
// item shown as the root in the tree views.
class CAreaTree {
public:
    CAreaTree() = default;

    // Deep comparison of every field and every child.
    bool operator==(const CAreaTree& other) const;
    bool operator!=(const CAreaTree& other) const { return !(*this == other); }
    // Deep comparison of what is stored in a pattern or shapes a sum: children, code, layer, operator,
    // rounding-set code and both rules; true when they differ. Expanded flag, delete mark and break mark do
    // not count.
    bool ChangeCheck(const CAreaTree& other) const;

    // The first node with the code in pre-order; a node marked for deletion hides itself and its subtree.
    CAreaTree* Search(int code);
    const CAreaTree* Search(int code) const;
    // The node one of whose children has the code of the given node (codes are compared, not addresses, so a
    // copy of a node finds the parent of its original); null when none has.
    CAreaTree* GetParent(const CAreaTree* node);

    // Appends the subtree of the node to the list in post-order: each child (depth + 1) before the node.
    static void GetFlat(const CAreaTree& node, int depth, CAreaTreeIndentArray& list);
    // One post-order list per child of this node, each child at depth 0.
    std::vector<CAreaTreeIndentArray> GetFlat() const;

    // The node record, then the children's records (the project form): break mark (from archive version
    // 1001), operator, rounding-set code, code, kind (dropped on reading), both rules (from 1011), expanded
    // flag (from 1020), layer (from 1021), child count. Every field is written. A record that cannot be read
    // whole leaves the node as it was; the archive's exception passes to the caller.
    void Serialize(CArchive& ar, CSumetraParam* param = nullptr);

    // Appends a node with the code and rules as the last child of the first node (pre-order, passing over
    // marked nodes) whose code is the parent code; false when none is (or it lies too deep to be a tree).
    bool Insert2(int parentCode, int code, CRoundTypeItem totalRule, CRoundTypeItem floorRule);
    // Makes an item of the kind (0 or 1 a calculation element of that list type, 2 a subtotal folder; others
    // nothing) with the name and code in the data object's lists, and its node under the parent code.
    void Insert(CSumetraParam* param, const GS::UniString& name, int code, int parentCode, int kind,
                CRoundTypeItem totalRule, CRoundTypeItem floorRule);

    // The pattern form of the items below this node: pre-order records of name, item code, parent node code,
    // kind and the node's four rule numbers; a node whose item the data object lacks is left out with its
    // subtree. With a counter the records are only counted; without one they are written.
    void Write3(CFileArchive& ar, CSumetraParam* param, int* counter);
    // Reads a pattern (record count and records) into this container and the data object, which lose what they
    // held. A pattern that cannot be read whole gives the single tree "建物" (code 1). The item-code counter
    // ends at the largest code read.
    void Read3(CFileArchive& ar, CSumetraParam* param);
    // The pattern form in the project archive: writes as Write3; reading reads the record count and records as
    // Read3 does, the archive's exception passing to the caller.
    void SerializeEnv(CArchive& ar, CSumetraParam* param, int* counter);
    // Whether two patterns differ in codes, rules, rounding-set codes, item names or shape.
    bool IsTreeChanged(CSumetraParam* param, const CAreaTree& other, CSumetraParam* otherParam) const;

    // ---- Display and totals (CAreaTreeDisplay.cpp) -----------------------------------------------------------
    // The text of the node's operator in the data object's operator table.
    GS::UniString GetOperatorStr(CSumetraParam* param) const;

    std::vector<CAreaTree> m_children;
    int m_code = 0;
    // Host layer of figures placed while this tree is current; 0 = the settings' layer.
    short m_layer = 0;
    bool m_expanded = true;
    // Marked for removal; never stored.
    bool m_deleteMark = false;
    CCrMark m_crMark;
    COperatorTable::OPERATOR m_operator = COperatorTable::OPERATOR_PLUS;
    int m_roundSetCode = 0;
    CRoundTypeItem m_totalRule{CRoundTypeTable::ROUND_DOWN, 2};
    CRoundTypeItem m_floorRule{CRoundTypeTable::ROUND_DOWN, 2};

private:
    void SerializeNode(CArchive& ar, int depth);
    bool Insert2(int parentCode, int code, const CRoundTypeItem& totalRule, const CRoundTypeItem& floorRule,
                 int depth);
    template <class Archive>
    void WritePattern(Archive& ar, CSumetraParam* param, int* counter) const;
};

// One entry of a flattened tree: a copy of a node with its subtree, and its depth.
class CAreaTreeIndent {
public:
    CAreaTreeIndent() = default;
    CAreaTreeIndent(CAreaTree tree, int indent) : m_tree(std::move(tree)), m_indent(indent) {}

    CAreaTree m_tree;
    int m_indent = 0;
};

// One calculation tree flattened.
class CAreaTreeIndentArray : public std::vector<CAreaTreeIndent> {};

// A list of trees.
class CAreaTreeArray : public std::vector<CAreaTree> {};

// Calculation elements by pointer; the elements belong to the data object's list.
class CArea2ObjectPtrArray : public std::vector<CArea2Object*> {
public:
    // The first element of the code; null when none.
    CArea2Object* Search(int code) const;
};
