/*
 * Checks the behaviour common to area items: names per floor, equality, duplication, the test for
 * an empty area, and the archive record. CAreaObject is abstract, so a small subclass supplies the
 * areas from a map and leaves the rest of the base class as it is. The record tests compare an
 * item with bytes built by hand for each archive version, in both directions. They also require
 * that a failed read leaves the item as it was.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CAreaObject.h"
#include "CAreaTree.h"
#include "FixtureBytes.h"
#include "MemoryArchive.h"
#include "UniStringPrint.h"

namespace {

using Bytes = std::vector<unsigned char>;
using GS::UniString;

// A concrete item whose area per floor the test sets.
class TestAreaObject : public CAreaObject {
public:
    TestAreaObject(CAreaNameArray names, int code, CArea2ListTypeTable::LISTTYPE listType = CArea2ListTypeTable::LISTTYPE_FORMULA,
                   CItemType1Table::ITEMTYPE mark = CItemType1Table::MARK_SQUARE,
                   CItemType2Table::ITEMTYPE style = CItemType2Table::STYLE_NUMBER, int itemNo = -1, int sortIndex = -1)
        : CAreaObject(nullptr, std::move(names), code, listType, mark, style, itemNo, sortIndex)
    {
    }

    // A floor with no entry in the map reads as 0, and the lookup adds that entry.
    long long GetOrgArea(CSumetraParam*, short floor) override { return areas[floor]; }
    // Returns the same value as GetOrgArea, so the outcome of IsNull does not depend on which of
    // the two areas it asks for.
    long long GetRoundArea(CSumetraParam*, CAreaTree*, short floor) override { return areas[floor]; }
    UniString GetItemNoStr(CSumetraParam*) override { return CItemType2TableArray::GetItemNoStr(m_style, m_itemNo); }
    UniString GetEquation(CSumetraParam*, short, bool, char) override { return UniString(); }
    UniString GetOrgAreaStr(CSumetraParam*, short) override { return UniString(); }
    UniString GetRoundAreaStr(CSumetraParam*, CAreaTree*, short) override { return UniString(); }
    UniString GetRoundTypeStr(CSumetraParam*) override { return UniString(); }
    bool IsDefaultRoundType(CSumetraParam*, CAreaTree*) override { return true; }

    std::map<short, long long> areas;
};

CAreaNameArray Names(const char16_t* common, std::vector<CAreaName> perFloor = {})
{
    // The constructor sets the common name; assign then fills only the per-floor list and leaves
    // that name alone.
    CAreaNameArray names(common);
    names.assign(perFloor.begin(), perFloor.end());
    return names;
}

// Gives the code page 932 bytes in which names are stored.
std::string Cp932(const char16_t* text)
{
    return UniString(text).ToCStr(CC_ShiftJIS).ToString();
}

TEST(CAreaObject, NewItemDefaults)
{
    const TestAreaObject item(Names(u"居室"), 12, CArea2ListTypeTable::LISTTYPE_LIST, CItemType1Table::MARK_CIRCLE,
                              CItemType2Table::STYLE_UPPER, 3, 4);
    // Rounding, automatic line break and colour are not constructor arguments, so these three are
    // pure defaults.
    EXPECT_EQ(item.m_roundType, CRoundTypeTable::ROUND_DEFAULT);
    EXPECT_TRUE(item.m_autoCr);
    EXPECT_EQ(item.m_color, 0);
    EXPECT_EQ(item.m_code, 12);
    EXPECT_EQ(item.m_listType, CArea2ListTypeTable::LISTTYPE_LIST);
    EXPECT_EQ(item.m_mark, CItemType1Table::MARK_CIRCLE);
    EXPECT_EQ(item.m_style, CItemType2Table::STYLE_UPPER);
    EXPECT_EQ(item.m_itemNo, 3);
    EXPECT_EQ(item.m_sortIndex, 4);
    EXPECT_EQ(item.m_names.m_name, UniString(u"居室"));
}

TEST(CAreaObject, NamesPerFloor)
{
    const CAreaNameArray names = Names(u"居室", {{2, u"寝室"}, {3, u"書斎"}, {2, u"客間"}});
    // Floor 1 has no name of its own and falls back to the common one.
    EXPECT_EQ(names.GetName(1), UniString(u"居室"));
    // With two entries for floor 2 the first one wins.
    EXPECT_EQ(names.GetName(2), UniString(u"寝室"));
    EXPECT_EQ(names.GetName(3), UniString(u"書斎"));

    // The name can also come as zero-terminated 16-bit units.
    const unsigned short wide[] = {0x5C45, 0x5BA4, 0};  // 居室
    EXPECT_EQ(CAreaNameArray(wide), Names(u"居室"));
    // A null pointer counts as an empty name.
    EXPECT_EQ(CAreaNameArray(static_cast<const GS::uchar_t*>(nullptr)).m_name, UniString());
}

TEST(CAreaObject, ANameOfOneFloorIsKeptOnlyWhileItDiffersFromTheCommonName)
{
    // Each case runs SetName2 once on a copy of before and compares the whole set, so a wrong
    // position in the list fails as well as a wrong name.
    struct Case {
        const char* what;
        CAreaNameArray before;
        short floor;
        const char16_t* typed;
        CAreaNameArray after;
    };
    const std::vector<Case> cases = {
        {"a new name is appended", Names(u"居室", {{1, u"寝室"}}), 2, u"書斎", Names(u"居室", {{1, u"寝室"}, {2, u"書斎"}})},
        {"the floor's name is replaced in its place", Names(u"居室", {{1, u"寝室"}, {2, u"書斎"}}), 1, u"客間",
         Names(u"居室", {{1, u"客間"}, {2, u"書斎"}})},
        {"the common name removes the floor's name", Names(u"居室", {{1, u"寝室"}, {2, u"書斎"}}), 1, u"居室",
         Names(u"居室", {{2, u"書斎"}})},
        {"the common name on a floor without its own changes nothing", Names(u"居室", {{1, u"寝室"}}), 2, u"居室",
         Names(u"居室", {{1, u"寝室"}})},
        {"an empty name is a name of its own", Names(u"居室"), 0, u"", Names(u"居室", {{0, u""}})},
        {"an empty name under an empty common name is none", Names(u"", {{0, u"寝室"}}), 0, u"", Names(u"")},
    };
    for (const Case& c : cases) {
        CAreaNameArray names = c.before;
        // The typed name is compared with the common one. Typing 居室 on floor 1 while the common
        // name is 居室 removes the floor's entry, and GetName then falls back to the common name.
        names.SetName2(c.floor, UniString(c.typed));
        EXPECT_EQ(names, c.after) << c.what;
    }
    // Erase takes out only the first name of the floor.
    CAreaNameArray names = Names(u"居室", {{2, u"寝室"}, {3, u"書斎"}, {2, u"客間"}});
    names.Erase(2);
    EXPECT_EQ(names, Names(u"居室", {{3, u"書斎"}, {2, u"客間"}}));
    // Erasing a floor that has no name does nothing.
    names.Erase(5);
    EXPECT_EQ(names, Names(u"居室", {{3, u"書斎"}, {2, u"客間"}}));
}

TEST(CAreaObject, NameSetComparison)
{
    const CAreaNameArray base = Names(u"A", {{1, u"x"}, {2, u"y"}});
    EXPECT_EQ(base, Names(u"A", {{1, u"x"}, {2, u"y"}}));
    EXPECT_NE(base, Names(u"B", {{1, u"x"}, {2, u"y"}}));
    // The order of the entries is part of equality, even though both sets give the same name for
    // each floor.
    EXPECT_NE(base, Names(u"A", {{2, u"y"}, {1, u"x"}}));
    EXPECT_NE(base, Names(u"A", {{1, u"x"}}));
    EXPECT_NE(base, Names(u"A", {{1, u"x"}, {3, u"y"}}));
}

TEST(CAreaObject, EqualityCoversEveryField)
{
    const TestAreaObject base(Names(u"A"), 5);
    // One change per field, each to a value that differs from the base item. A field added to the
    // comparison needs an entry here, or nothing checks it.
    const std::vector<void (*)(CAreaObject&)> changes = {
        [](CAreaObject& o) { o.m_mark = CItemType1Table::MARK_NONE; },
        [](CAreaObject& o) { o.m_style = CItemType2Table::STYLE_ROMAN; },
        [](CAreaObject& o) { o.m_names.emplace_back(1, u"B"); },
        [](CAreaObject& o) { o.m_roundType = CRoundTypeTable::ROUND_UP; },
        [](CAreaObject& o) { o.m_sortIndex = 0; },
        [](CAreaObject& o) { o.m_itemNo = 0; },
        [](CAreaObject& o) { o.m_code = 6; },
        [](CAreaObject& o) { o.m_autoCr = false; },
        [](CAreaObject& o) { o.m_listType = CArea2ListTypeTable::LISTTYPE_LIST; },
        [](CAreaObject& o) { o.m_color = 3; },
    };
    EXPECT_TRUE(base == TestAreaObject(Names(u"A"), 5));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        TestAreaObject changed(Names(u"A"), 5);
        changes[i](changed);
        // The cast selects the comparison of the base class; the areas map of the test class plays
        // no part. The index printed on failure points to the change that went unnoticed.
        EXPECT_NE(static_cast<const CAreaObject&>(base), changed) << i;
    }
}

TEST(CAreaObject, DuplicateCopiesAllButTheCode)
{
    TestAreaObject source(Names(u"A", {{1, u"B"}}), 5, CArea2ListTypeTable::LISTTYPE_LIST,
                          CItemType1Table::MARK_BULLSEYE, CItemType2Table::STYLE_HIRAGANA_IROHA, 7, 9);
    source.m_roundType = CRoundTypeTable::ROUND_HALFUP;
    source.m_autoCr = false;
    source.m_color = 12;
    TestAreaObject target(Names(u"T"), 40);
    target.Duplicate(&source);
    // The code identifies the item in the tree, so the target keeps its own 40.
    EXPECT_EQ(target.m_code, 40);
    // Making the codes equal lets the single comparison below cover the remaining fields.
    target.m_code = source.m_code;
    EXPECT_EQ(static_cast<const CAreaObject&>(target), source);
}

TEST(CAreaObject, MarkText)
{
    const CItemType1TableArray marks;
    EXPECT_EQ(TestAreaObject(Names(u"A"), 1).GetMarkStr(marks), UniString(u"□"));
    // The value 8 has no entry in the mark table and gives an empty text.
    EXPECT_EQ(TestAreaObject(Names(u"A"), 1, CArea2ListTypeTable::LISTTYPE_LIST,
                             static_cast<CItemType1Table::ITEMTYPE>(8))
                  .GetMarkStr(marks),
              UniString());
}

TEST(CAreaObject, IsNullLooksAtTheItemOfTheMainTreeNode)
{
    TestAreaObject folder(Names(u"F"), 3);
    folder.areas[1] = 0;
    folder.areas[2] = 250;
    CAreaTree treeNode;
    treeNode.m_code = 1;
    CAreaTree top;
    top.m_code = 3;
    // The children are stored by value, so each node must be complete before it is pushed into its
    // parent; later changes to the local variable would not reach the tree.
    treeNode.m_children.push_back(top);
    CAreaTree mainTree;
    mainTree.m_children.push_back(treeNode);
    const auto resolve = [&](int code) -> CAreaObject* { return code == 3 ? &folder : nullptr; };

    // IsNull finds the node with the item's code, resolves it to an item and tests that item's
    // area on the given floor: 0 on floor 1, but 250 on floor 2.
    EXPECT_TRUE(folder.IsNull(nullptr, mainTree, resolve, 1));
    EXPECT_FALSE(folder.IsNull(nullptr, mainTree, resolve, 2));
    // The node exists but resolves to no item, which does not count as a zero area.
    EXPECT_FALSE(folder.IsNull(nullptr, mainTree, [](int) -> CAreaObject* { return nullptr; }, 1));
    TestAreaObject stranger(Names(u"S"), 99);
    // Code 99 is nowhere in the tree, so the answer is false although the item has no area.
    EXPECT_FALSE(stranger.IsNull(nullptr, mainTree, resolve, 1));
    // The mark is set on the parent, not on the folder's own node: a deleted node hides everything
    // below it from the search.
    mainTree.m_children[0].m_deleteMark = true;
    EXPECT_FALSE(folder.IsNull(nullptr, mainTree, resolve, 1));
}

TEST(CAreaObject, IsNullFindsACalculationElementUnderItsNegatedCode)
{
    // The tree names a calculation element by its negated code: element 4 sits in the tree as -4.
    TestAreaObject element(Names(u"E"), 4);
    element.areas[1] = 0;
    element.areas[2] = 120;
    CAreaTree elementNode;
    elementNode.m_code = -4;
    CAreaTree top;
    top.m_code = 3;
    top.m_children.push_back(elementNode);
    CAreaTree treeNode;
    treeNode.m_code = 1;
    treeNode.m_children.push_back(top);
    CAreaTree mainTree;
    mainTree.m_children.push_back(treeNode);
    std::vector<int> asked;
    // Records each code it is asked for, so the test can see which nodes were resolved.
    const auto resolve = [&](int code) -> CAreaObject* {
        asked.push_back(code);
        return code == -4 ? &element : nullptr;
    };

    EXPECT_TRUE(element.IsNull(nullptr, mainTree, resolve, 1));
    // Only the matching node is resolved, once and with the code as it stands in the tree; its
    // ancestors 1 and 3 are passed over.
    EXPECT_EQ(asked, std::vector<int>{-4});
    EXPECT_FALSE(element.IsNull(nullptr, mainTree, resolve, 2));
    // Here the element's own node, three levels down, carries the mark, with the same result as a
    // marked ancestor.
    mainTree.m_children[0].m_children[0].m_children[0].m_deleteMark = true;
    EXPECT_FALSE(element.IsNull(nullptr, mainTree, resolve, 1));
}

// ---- Archive record ------------------------------------------------------------------------------------------

TestAreaObject SampleItem()
{
    // The floor name ends in a half-width kana, one byte in code page 932, so its byte length is
    // not simply twice its character count.
    TestAreaObject item(Names(u"建物", {{2, u"居室ｱ"}}), 17, CArea2ListTypeTable::LISTTYPE_LIST,
                        CItemType1Table::MARK_DIAMOND, CItemType2Table::STYLE_ROMAN, 6, 8);
    item.m_roundType = CRoundTypeTable::ROUND_HALFUP;
    item.m_autoCr = false;
    item.m_color = 14;
    return item;
}

// The stored fields of SampleItem by archive version, built from the layout.
Bytes SampleBytes(int version)
{
    FixtureBytes bytes;
    bytes.I32(3).I32(3);
    // Per-floor names exist from version 1017 on: a count, then a floor and a name for each.
    // Earlier records hold the common name alone.
    if (version >= 1017) {
        bytes.Str(Cp932(u"建物")).I32(1).I16(2).Str(Cp932(u"居室ｱ"));
    } else {
        bytes.Str(Cp932(u"建物"));
    }
    bytes.I32(1);
    // Version 1015 has no number in this place at all, while the versions on both sides of it have
    // one. Treating the gate as a simple minimum version would shift all later fields in the
    // oldest records.
    if (version >= 1016) {
        bytes.I32(8);
    } else if (version < 1015) {
        // Writing puts the sort index here, but reading such a record does not take it over: the
        // item keeps the index it had.
        bytes.I32(8);
    }
    bytes.I32(6).I32(17);
    if (version >= 1027) {
        bytes.U8(0);
    }
    // The colour takes 16 bits and the list type 32; the 0 stands for LISTTYPE_LIST.
    if (version >= 1046) {
        bytes.I16(14).I32(0);
    }
    return bytes.Bytes();
}

TEST(CAreaObject, RecordByteForByte)
{
    TestAreaObject item = SampleItem();
    MemoryArchive ar(1047);
    item.Serialize(ar);
    // Spelled out with literal bytes, independent of the text conversion that SampleBytes uses.
    const Bytes expected = FixtureBytes()
                               .I32(3)                   // mark ◇
                               .I32(3)                   // numbering style I,II,III
                               .Str("\x8C\x9A\x95\xA8")  // 建物
                               .I32(1)
                               .I16(2)
                               .Str("\x8B\x8F\x8E\xBA\xB1") // 居室ｱ
                               .I32(1)                   // 四捨五入
                               .I32(8)                   // sort index
                               .I32(6)                   // item number
                               .I32(17)                  // code
                               .U8(0)                    // automatic line break off
                               .I16(14)                  // colour
                               .I32(0)                   // 一覧表集計
                               .Bytes();
    EXPECT_EQ(ar.Bytes(), expected);
    // Ties the helper to the literal record, so the version tests that use it rest on the same
    // layout.
    EXPECT_EQ(SampleBytes(1047), expected);
}

TEST(CAreaObject, RecordsOfEveryVersionGate)
{
    // The versions lie on both sides of each gate: 1046 and 1045, 1027 and 1026, 1017 and 1016,
    // and 1016, 1015 and 1014 around the sort index.
    for (int version : {1047, 1046, 1045, 1043, 1042, 1027, 1026, 1017, 1016, 1015, 1014, 1003}) {
        // Reading the hand-built record gives the item back, fields the version lacks keeping their values.
        TestAreaObject read(Names(u"old", {{5, u"keep"}}), 1);
        // These starting values differ from the sample's 14, LISTTYPE_LIST and 8, so a kept field
        // can be told from a field that was read.
        read.m_color = 2;
        read.m_listType = CArea2ListTypeTable::LISTTYPE_FORMULA;
        read.m_sortIndex = 33;
        MemoryArchive in(version, SampleBytes(version));
        read.Serialize(in);
        // A field read with the wrong width, or not read at all, would leave bytes over or run
        // past the end.
        EXPECT_EQ(in.GetReadRemaining(), 0) << version;

        TestAreaObject expected = SampleItem();
        if (version < 1017) {
            // An older record replaces the common name only; the entry for floor 5 survives.
            expected.m_names = Names(u"建物", {{5, u"keep"}});
        }
        if (version < 1016) {
            expected.m_sortIndex = 33;
        }
        if (version < 1027) {
            // True is the value the constructor gave, while the sample has false.
            expected.m_autoCr = true;
        }
        if (version < 1046) {
            expected.m_color = 2;
            expected.m_listType = CArea2ListTypeTable::LISTTYPE_FORMULA;
        }
        EXPECT_EQ(static_cast<const CAreaObject&>(read), expected) << version;

        // Writing at the version gives the same bytes.
        TestAreaObject written = SampleItem();
        MemoryArchive out(version);
        written.Serialize(out);
        // Writing follows the same gates as reading, so an item can be stored in an older version
        // without the fields that version lacks.
        EXPECT_EQ(out.Bytes(), SampleBytes(version)) << version;
    }
}

TEST(CAreaObject, ReadingNamesWithCountZeroEmptiesThePerFloorList)
{
    CAreaNameArray names = Names(u"x", {{1, u"a"}, {2, u"b"}});
    // A count of zero is valid and clears the list, unlike an older record that has no count and
    // leaves the list alone.
    MemoryArchive in(1047, FixtureBytes().Str("y").I32(0).Bytes());
    names.Serialize(in);
    EXPECT_EQ(names, Names(u"y"));
}

TEST(CAreaObject, TruncatedRecordsAreRefusedWithoutChangingTheItem)
{
    for (int version : {1047, 1042, 1014}) {
        const Bytes whole = SampleBytes(version);
        // Cuts from one byte up to the whole record, so the last case is an empty archive.
        for (std::size_t cut = 1; cut <= whole.size(); ++cut) {
            TestAreaObject item(Names(u"old", {{5, u"keep"}}), 1);
            const TestAreaObject before = item;
            MemoryArchive in(version, Bytes(whole.begin(), whole.end() - static_cast<long>(cut)));
            EXPECT_THROW(item.Serialize(in), unsigned int) << version << " " << cut;
            // The fields in front of the cut could be read, yet none may show in the item: the
            // values must be held back until the whole record has been read.
            EXPECT_EQ(static_cast<const CAreaObject&>(item), before) << version << " " << cut;
        }
    }
}

TEST(CAreaObject, CorruptNameCountsAreRefused)
{
    // A negative count, a count of 2 with one entry behind it, and one far larger than the
    // remaining bytes could hold.
    for (int count : {-1, 2, 1000000}) {
        CAreaNameArray names = Names(u"x", {{1, u"a"}});
        const CAreaNameArray before = names;
        MemoryArchive in(1047, FixtureBytes().Str("y").I32(count).I16(3).Str("z").Bytes());
        EXPECT_THROW(names.Serialize(in), unsigned int) << count;
        // The common name y was readable before the bad count, but it must not replace x.
        EXPECT_EQ(names, before) << count;
    }
}

}  // namespace
