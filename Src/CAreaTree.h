#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "CCrMark.h"
#include "COperatorTable.h"
#include "CRoundTypeParam.h"
#include "CRoundTypeTable.h"
#include "GSTypes.hpp"
#include "UniString.hpp"

class CArchive;
class CFileArchive;
class CArea2Object;
class CArea2ObjectPtrArray;
class CAreaObject;
class CAreaTreeIndentArray;
class CCalcContext;
class CKivProgressCore;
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
    // whole, nests deeper than a tree may or holds a subtotal folder below its own node is refused: the node
    // stays as it was and the archive's exception (2 for the refusals) passes to the caller.
    void Serialize(CArchive& ar, CSumetraParam* param = nullptr);

    // ---- Editing (CAreaTreeEdit.cpp) ----------------------------------------------------------------------------
    // Marks the first node of the code for removal (a marked node's subtree is not searched); false when none
    // has it.
    bool DeleteMask(int code);
    // Clears the marks of this node and every descendant.
    void ClearDeleteMask();
    // Removes every marked descendant with its subtree; false when nothing was removed or this node is marked.
    bool Delete();
    // Inserts a copy of the node (with its subtree) before, after or as the last child of the first child node
    // of the target code below this node (marked nodes' subtrees are not searched); false when none has it.
    bool MoveAbove(int targetCode, const CAreaTree* node);
    bool MoveUnder(int targetCode, const CAreaTree* node);
    bool MoveChild(int targetCode, const CAreaTree* node);
    // Removes the first node of the code below this node with its subtree; false when none has it.
    bool Remove(int code);
    // Removes the node of each element.
    void Remove(const CArea2ObjectPtrArray& elements);
    // No children, code 0.
    void Clear();

    // Appends a node with the code and rules as the last child of the first node (pre-order, passing over
    // marked nodes) whose code is the parent code; false when none is (or it lies too deep to be a tree).
    bool Insert2(int parentCode, int code, CRoundTypeItem totalRule, CRoundTypeItem floorRule);
    // Makes an item of the kind (0 or 1 a calculation element of that list type, 2 a subtotal folder; others
    // nothing) with the name and code in the data object's lists, and its node under the parent code.
    void Insert(CSumetraParam* param, const GS::UniString& name, int code, int parentCode, int kind,
                CRoundTypeItem totalRule, CRoundTypeItem floorRule);
    // Gives this subtree new items: each node whose item exists gets a copy of it (area-object fields, per floor
    // record only floor and mode) under a new code of the data object's counter. A node without item is left
    // with its subtree.
    void Duplicate(CSumetraParam* param);
    // Fills this node from the source node of another data object (or the same one): new items as Duplicate
    // makes them in the target, the source's rounding-set code and rules, and one new child per source child.
    // Nothing happens when the source node has no item.
    void CopyTree(CSumetraParam* target, CSumetraParam& source, const CAreaTree& sourceNode);
    // Appends a copy of the source tree node (as CopyTree makes it) to this container; a tree whose name is
    // already used, up to a " (" suffix, is named with the count of such trees plus one: "標準 (2)". Nothing is
    // added when the source tree node has no children or no item. Always true.
    bool InsertTree(CSumetraParam* target, CSumetraParam& source, const CAreaTree& sourceTreeNode);
    // Numbers the items of this tree node's tree in post-order: sort indices 0 to n - 1 that keep the order of
    // the indices held (a repeated index and new items go to the end), then item numbers from 0 within each mark
    // and numbering style. A node without item stops the numbering there.
    void SetItemNo(CSumetraParam* param);
    // One debug-output line per node in pre-order: depth blanks, a blank and the item's name ("NoName").
    void Dump(CSumetraParam* param, int depth);

    // ---- Stored forms of patterns (CAreaTreePattern.cpp, CAreaTreeFile.cpp) ------------------------------------
    // One item of a stored pattern: its name, code, the code of its parent node (0 the container), its kind (0
    // or 1 a calculation element of that list type, 2 a subtotal folder, others nothing) and its node's rules.
    struct PatternItem {
        GS::UniString name;
        int code = 0;
        int parent = 0;
        int kind = 0;
        CRoundTypeItem totalRule{CRoundTypeTable::ROUND_DOWN, 2};
        CRoundTypeItem floorRule{CRoundTypeTable::ROUND_DOWN, 2};
    };

    // A pattern read from any form is refused as malformed, and replaced by the single tree "建物" (code 1),
    // when an item's code is not positive or is used twice, when an item hangs under the container without
    // being a subtotal folder or under anything but a subtotal folder, or when its node lies deeper than a tree
    // may. An item whose parent no earlier record introduced is made without a node.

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

    // The pattern text file, called on the pattern's tree node: a line of its name, code and rules, then one
    // line per item in pre-order (name, code, parent code, kind, rules), tab-separated, names in Shift_JIS. The
    // file is written whole or not at all; false when it could not be. Without the tree node's folder the file
    // is empty.
    [[nodiscard]] bool Save3(CSumetraParam* param, const GS::UniString& path);
    // The item lines of the subtree into an open file; false when a write failed.
    [[nodiscard]] bool Save(CSumetraParam* param, std::FILE* file);
    // Reads a pattern text file into this container and the data object, which lose what they held: 1 read to
    // its end (an empty file gives no tree), 0 malformed (the single tree "建物"), -1 the file could not be
    // opened (nothing). The item-code counter ends at the largest code read.
    [[nodiscard]] int Load3(CSumetraParam* param, const GS::UniString& path);
    // "スメトラ 計算パターン", the text and ".txt".
    static GS::UniString GetFileName(const GS::UniString& text);

    // ---- Display and totals (CAreaTreeDisplay.cpp) -----------------------------------------------------------
    // Each with the rules resolved for the one call, or with the rules and lookups of a pass.
    // The item's total over the floors that calculate it: the sum of its rounded floor areas, rounded with the
    // item's type and the total rule. The progress steps once per floor; 0 without floors or item.
    long long GetAllFloorTotalArea(CSumetraParam* param, CKivProgressCore& progress);
    long long GetAllFloorTotalArea(const CCalcContext& context, CKivProgressCore& progress) const;
    // The total's text with the digits of the total rule, "▲" in front for a subtracted item; in m², and in 坪
    // (the total times the settings' factor, truncated).
    GS::UniString GetTextTotal(CSumetraParam* param, CKivProgressCore& progress);
    GS::UniString GetTextTotal(const CCalcContext& context, CKivProgressCore& progress) const;
    GS::UniString GetTextTotalTubo(CSumetraParam* param, CKivProgressCore& progress);
    GS::UniString GetTextTotalTubo(const CCalcContext& context, CKivProgressCore& progress) const;
    // The tree-view text after the item's name, by the settings' display switches: "[floor area/total]" ("▲["
    // for a subtracted item) and the mark and number. Empty without item.
    GS::UniString GetText(CSumetraParam* param, CKivProgressCore& progress);
    // The rules of a pattern item: "  [3捨2/3捨2]" (floor rule, then total rule).
    GS::UniString GetTextEnv(CSumetraParam* param);
    // The icon of a tree-view item: a folder's, or the one of an element's floor mode on the current story.
    void SetIcon(CAreaObject* item, short dialog, short control, Int32 treeItem);
    // Inserts this node's item and its subtree under the tree-view item (nodes without item, marked ones and
    // the container are passed over), each with its name and text, its node's address as user data, its icon,
    // and expanded as its node says.
    void UpdateTree(CSumetraParam* param, short dialog, short control, Int32 parent);
    // The same for a calculation pattern: the rules as text, the folder icon or the entry icon.
    void UpdateTreeEnv(CSumetraParam* param, short dialog, short control, Int32 parent);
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
    // Where a moved node goes relative to its target.
    enum class Place { Above, Under, Child };

    void SerializeNode(CArchive& ar, int depth);
    bool Move(int targetCode, const CAreaTree& copy, Place place);
    bool RemoveMarked();
    void CopyNode(CSumetraParam* target, CSumetraParam& source, const CAreaTree& sourceNode);
    // The tree-view filling of UpdateTree (pattern false) and UpdateTreeEnv (pattern true).
    void FillTreeView(CSumetraParam* param, short dialog, short control, Int32 parent, bool pattern);
    // Replaces this container's tree and the data object's items by the pattern the items describe; false, with
    // the single tree "建物" in their place, when they describe none or were not read (null). The item-code
    // counter ends at the largest code.
    bool TakePattern(CSumetraParam* param, const std::vector<PatternItem>* items);
    // Empties this container and the data object's items, with the counter at 0.
    void ClearPattern(CSumetraParam* param);
    // The item lines of the text file below this node.
    void AppendItemLines(CSumetraParam* param, std::string& text) const;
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
class CAreaTreeIndentArray : public std::vector<CAreaTreeIndent> {
public:
    // Whether, in the header of a building-area table (Src/Output/CWorksheetTotalTables.cpp), the cell of the
    // entry current at the level gets a left border, previous being the entry before it: always for the first
    // entry, never for one that is not in the array, else where the two entries' columns part at that level.
    bool IsLeftLine(const CAreaTreeIndent* current, const CAreaTreeIndent* previous, int level) const;
};

// A list of trees.
class CAreaTreeArray : public std::vector<CAreaTree> {};

// Calculation elements by pointer; the elements belong to the data object's list.
class CArea2ObjectPtrArray : public std::vector<CArea2Object*> {
public:
    // The first element of the code; null when none.
    CArea2Object* Search(int code) const;
};
