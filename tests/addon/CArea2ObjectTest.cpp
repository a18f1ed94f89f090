/*
 * Checks what an area element computes from its per-floor records. A record holds entries that
 * point at figures, a manual area and text, and GUIDs of automatic areas; its mode decides which
 * of these give the floor's area and formula. Areas pass through three rounding rules in turn: the
 * figure rule, the list rule and the floor rule of a tree node, and the texts star a rounding type
 * that departs from its rule. The later tests cover lookup, removal, duplication and comparison,
 * then the formula text and its line breaks. Several getters change the element they are asked
 * about, by adding a missing floor record or placing break marks, so the order of calls inside a
 * test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CArea2Object.h"
#include "CAreaTree.h"
#include "CSumetraParam.h"
#include "HostFixture.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using RT = CRoundTypeTable;
using OP = COperatorTable;
using MODE = CArea2ObjectFloor::MODE;

// A hundred times finer than kSumUnit, so a figure of 3 * kSquareMetre counts as 3 * kSumUnit in a
// sum. Mixing the two puts an expected value off by a factor of 100.
constexpr long long kSquareMetre = 100000000; // figure areas, 1e-8 m²
constexpr long long kSumUnit = 1000000;       // sums, 1e-6 m²

class CArea2ObjectTest : public AreaModelTest {
protected:
    // The two trailing -1 are the item number and the sort index. The rounding type stays at its
    // default, so the element follows its node's rule until a test sets a type, and automatic
    // breaks stay on unless a test clears m_autoCr.
    CArea2Object NewElement(int code = 1, CArea2ListTypeTable::LISTTYPE listType = CArea2ListTypeTable::LISTTYPE_FORMULA)
    {
        return CArea2Object(&param, CAreaNameArray(u"要素"), code, listType, CArea2Object::SHOWTOTAL_MARK,
                            CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, -1, -1);
    }

    // GetRoundArea takes its digits from this rule, and the rounding type too while the element
    // has none of its own.
    static CAreaTree NodeWithFloorRule(CRoundTypeItem rule)
    {
        CAreaTree node;
        node.m_code = -1;
        node.m_floorRule = rule;
        return node;
    }
};

// ---- Areas --------------------------------------------------------------------------------------------------------

TEST_F(CArea2ObjectTest, EveryLevelRoundsBeforeTheNextAdds)
{
    // Figure rule half up to 2 digits, list rule down to 1 digit; element rounded by its node's rule.
    SetRules(CRoundTypeItem(RT::ROUND_HALFUP, 2), CRoundTypeItem(RT::ROUND_DOWN, 1));
    // The figure rule makes this 12.35 and the list rule then 12.3; b goes from 3.456 to 3.46 and
    // then 3.4. The sum is 12.3 - 3.4 = 8.9. Rounding only the final difference, 8.8896789, down
    // to one digit would give 8.8, so the figures tell the two methods apart.
    const auto a = AddFigure(param, 1, 1, 1234567890); // 12.3456789 m²
    const auto b = AddFigure(param, 1, 2, 345600000);  // 3.456 m²
    CArea2Object element = NewElement();
    CArea2ObjectFloor* record = element.m_floors.SearchFloor(1);
    // A new record starts in MODE_AUTO; the mode is set here so that the test does not lean on
    // that default.
    record->m_mode = CArea2ObjectFloor::MODE_AREA1;
    record->m_list.emplace_back(a, OP::OPERATOR_PLUS);
    record->m_list.emplace_back(b, OP::OPERATOR_MINUS);

    EXPECT_EQ(record->m_list[0].GetOrgArea(&param), 12350000);
    EXPECT_EQ(record->m_list[0].GetRoundArea(&param), 12300000);
    EXPECT_EQ(record->m_list[1].GetOrgArea(&param), 3460000);
    EXPECT_EQ(record->m_list[1].GetRoundArea(&param), 3400000);
    EXPECT_EQ(element.GetOrgArea(&param, 1), 8900000);

    CAreaTree node = NodeWithFloorRule(CRoundTypeItem(RT::ROUND_HALFUP, 0));
    // 8.9 rounded half up to no decimals is 9.
    EXPECT_EQ(element.GetRoundArea(&param, &node, 1), 9000000);
    element.m_roundType = RT::ROUND_UP; // its own type, the node's digits
    EXPECT_EQ(element.GetRoundArea(&param, &node, 1), 9000000);
    // Tells the element's own type from the node's: half up would give 9 again, rounding down
    // gives 8.
    element.m_roundType = RT::ROUND_DOWN;
    EXPECT_EQ(element.GetRoundArea(&param, &node, 1), 8000000);
    // Without a node there is no rule to take digits from, and the answer is 0 rather than the
    // unrounded 8.9.
    EXPECT_EQ(element.GetRoundArea(&param, nullptr, 1), 0);
}

// Elements and folders move their records: a read that replaces an item whole takes the records over instead of
// copying every floor and entry.
TEST_F(CArea2ObjectTest, ElementsAndFoldersMoveTheirRecords)
{
    CArea2Object element = NewElement();
    AddEntry(element, AddFigure(param, 1, 10, kSquareMetre));
    // Guards the move constructor. If the class lost it, for instance because a declared
    // destructor suppressed the implicit one, std::move would quietly copy; the size check on the
    // new element would still pass, and only the check for an empty source would fail.
    CArea2Object moved(std::move(element));
    EXPECT_EQ(moved.m_floors.size(), 1u);
    EXPECT_TRUE(element.m_floors.empty()); // NOLINT(bugprone-use-after-move): the source is looked at on purpose
    CArea2Object assigned = NewElement(2);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.m_floors.size(), 1u);
    // The target was made with code 2, so 1 shows that the assignment replaced the plain fields as
    // well as the records.
    EXPECT_EQ(assigned.m_code, 1);

    CArea4Object folder = AddFolder(param, 3);
    folder.m_manualEquations.push_back({1, UniString(u"手入力")});
    folder.m_names.emplace_back(1, UniString(u"一階"));
    CArea4Object movedFolder(std::move(folder));
    EXPECT_EQ(movedFolder.m_manualEquations.size(), 1u);
    EXPECT_TRUE(folder.m_manualEquations.empty()); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(folder.m_names.empty());           // NOLINT(bugprone-use-after-move)
}

TEST_F(CArea2ObjectTest, AskingForAFloorAddsItsRecord)
{
    CArea2Object element = NewElement();
    // A read with a side effect: the getter looks the floor up with SearchFloor, which appends an
    // empty record in MODE_AUTO when there is none. The element then no longer equals a copy taken
    // before the call.
    EXPECT_EQ(element.GetOrgArea(&param, 2), 0);
    ASSERT_EQ(element.m_floors.size(), 1u);
    EXPECT_EQ(element.m_floors[0].m_floor, 2);
    EXPECT_EQ(element.m_floors[0].m_mode, CArea2ObjectFloor::MODE_AUTO);
    EXPECT_TRUE(element.m_floors[0].m_list.empty());
    // The second lookup returns the record added by the first instead of appending another for the
    // same floor.
    EXPECT_EQ(element.m_floors.SearchFloor(2), &element.m_floors[0]);
    EXPECT_EQ(element.m_floors.size(), 1u);
}

// The three modes that work from entries sum the list, manual mode answers the typed area, and
// values outside the enumeration answer 0. Membership is refused only in manual mode, so an
// unknown mode has no area yet still includes its figures.
TEST_F(CArea2ObjectTest, FloorAreaByMode)
{
    const auto three = AddFigure(param, 1, 1, 3 * kSquareMetre);
    const auto one = AddFigure(param, 1, 2, 1 * kSquareMetre);
    const auto seven = AddFigure(param, 1, 3, 7 * kSquareMetre);
    CArea2Object element = NewElement();
    CArea2ObjectFloor* record = element.m_floors.SearchFloor(1);
    // The entries come to 3 - 1 = 2 m². The 7 m² figure has an undefined operator and counts
    // neither way.
    record->m_list.emplace_back(three, OP::OPERATOR_PLUS);
    record->m_list.emplace_back(one, OP::OPERATOR_MINUS);
    record->m_list.emplace_back(seven, OP::OPERATOR_UNDEFINED);
    record->m_list.emplace_back(nullptr, OP::OPERATOR_PLUS); // adds nothing
    // 5.5 m², chosen to differ from the 2 m² of the entries, so that each case shows which source
    // was used.
    record->m_manualArea = 5500000;

    struct Case {
        MODE mode;
        long long area;
        bool included;
    };
    for (const Case& c : {Case{CArea2ObjectFloor::MODE_AREA1, 2 * kSumUnit, true},
                          Case{CArea2ObjectFloor::MODE_AUTO, 2 * kSumUnit, true},
                          Case{CArea2ObjectFloor::MODE_AUTOAREA1, 2 * kSumUnit, true},
                          Case{CArea2ObjectFloor::MODE_MANUAL, 5500000, false},
                          Case{static_cast<MODE>(0), 0, true}, Case{static_cast<MODE>(5), 0, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        record = element.m_floors.SearchFloor(1);
        record->m_mode = c.mode;
        EXPECT_EQ(element.GetOrgArea(&param, 1), c.area);
        EXPECT_EQ(element.IsIncluded(three.get(), 1), c.included);
    }
    // Membership goes by the figure's code.
    TestFigure sameCode(&param, 3);
    // Code 3 belongs to the 7 m² figure, so an entry with an undefined operator is still a member
    // although it adds nothing to the area. The object passed in is not the one in the list; the
    // equal code is enough.
    EXPECT_TRUE(element.IsIncluded(&sameCode, 1));
    TestFigure otherCode(&param, 9);
    EXPECT_FALSE(element.IsIncluded(&otherCode, 1));
    // The figure is listed on floor 1 only; membership is asked per floor.
    EXPECT_FALSE(element.IsIncluded(three.get(), 2));
    EXPECT_FALSE(element.IsIncluded(nullptr, 1));
}

TEST_F(CArea2ObjectTest, AreaTextsMarkTheirOwnRoundingTypes)
{
    SetRules(CRoundTypeItem(RT::ROUND_DOWN, 3), CRoundTypeItem(RT::ROUND_DOWN, 2));
    const auto figure = AddFigure(param, 1, 1, 123456789); // 1.23456789 m²
    CArea2List entry(figure, OP::OPERATOR_PLUS);
    // 1.23456789 is cut to the three digits of the figure rule and padded with zeros to six
    // decimals.
    EXPECT_EQ(entry.GetOrgAreaStr(&param), UniString("1.234000"));

    struct Case {
        RT::ROUNDTYPE type;
        const char* text;
        bool isDefault;
    };
    // Each type works on 1.234, the value already cut by the figure rule, and rounds to the list
    // rule's two digits. The star compares types, not values: half up gives the same 1.23 as the
    // rule yet is starred, while an explicit ROUND_DOWN equals the rule's type and is not.
    for (const Case& c : {Case{RT::ROUND_DEFAULT, "1.230000", true}, Case{RT::ROUND_DOWN, "1.230000", true},
                          Case{RT::ROUND_UP, "*1.240000", false}, Case{RT::ROUND_HALFUP, "*1.230000", false}}) {
        entry.m_roundType = c.type;
        EXPECT_EQ(entry.GetRoundAreaStr(&param), UniString(c.text));
        EXPECT_EQ(entry.IsDefaultRoundType(&param), c.isDefault);
    }
    // The entry still has the type of the last case above, half up.
    EXPECT_EQ(entry.GetRoundTypeStr(&param), UniString(u"四捨五入"));
    // Trailing zeros become spaces instead of being dropped, so the text keeps its width: 1.240000
    // turns into 1.24 and four spaces.
    param.m_env.m_blankDecimals = true;
    entry.m_roundType = RT::ROUND_UP;
    EXPECT_EQ(entry.GetRoundAreaStr(&param), UniString("*1.24    "));

    for (const auto& [op, text] : std::vector<std::pair<OP::OPERATOR, const char16_t*>>{
             {OP::OPERATOR_PLUS, u"+"}, {OP::OPERATOR_MINUS, u"-"}, {OP::OPERATOR_UNDEFINED, u"未定義"}}) {
        entry.m_operator = op;
        EXPECT_EQ(entry.GetOperatorStr(&param), UniString(text));
    }
}

TEST_F(CArea2ObjectTest, ElementTextsFollowTheNodeRule)
{
    SetRules(CRoundTypeItem(RT::ROUND_DOWN, 6), CRoundTypeItem(RT::ROUND_DOWN, 3));
    const auto figure = AddFigure(param, 1, 1, 123456789);
    CArea2Object element = NewElement();
    element.m_floors.SearchFloor(1)->m_list.emplace_back(figure, OP::OPERATOR_PLUS);
    CAreaTree node = NodeWithFloorRule(CRoundTypeItem(RT::ROUND_DOWN, 1));

    // 1.23456789 becomes 1.234567 by the figure rule and 1.234 by the list rule. The node's single
    // digit comes in only with GetRoundAreaStr, which gives 1.2.
    EXPECT_EQ(element.GetOrgAreaStr(&param, 1), UniString("1.234000")); // the list rule's digits
    EXPECT_EQ(element.GetRoundAreaStr(&param, &node, 1), UniString("1.200000"));
    EXPECT_TRUE(element.IsDefaultRoundType(&param, &node));
    element.m_roundType = RT::ROUND_HALFUP;
    EXPECT_FALSE(element.IsDefaultRoundType(&param, &node));
    // Half up and down both turn 1.234 into 1.2; the star alone shows that the element's type
    // differs from the node's.
    EXPECT_EQ(element.GetRoundAreaStr(&param, &node, 1), UniString("*1.200000"));
    element.m_roundType = RT::ROUND_DOWN;
    EXPECT_EQ(element.GetRoundAreaStr(&param, &node, 1), UniString("1.200000"));
    // No node means no rule: the text is empty, not a zero, and the type does not count as the
    // default.
    EXPECT_EQ(element.GetRoundAreaStr(&param, nullptr, 1), UniString());
    EXPECT_FALSE(element.IsDefaultRoundType(&param, nullptr));
    EXPECT_EQ(element.GetRoundTypeStr(&param), UniString(u"切り捨て"));
    // Item numbers are held from 0 and shown from 1.
    element.m_itemNo = 2;
    EXPECT_EQ(element.GetItemNoStr(&param), UniString("3"));
}

TEST(CArea2ObjectFloor, ModeTexts)
{
    // The modes are given as raw numbers because a record's mode is stored as a number, 2 for
    // manual for example; renumbering the enumeration fails here. 0 and 5 lie just outside the
    // range and have an empty name.
    const std::vector<std::pair<int, const char16_t*>> cases = {
        {0, u""}, {1, u"求積区画"}, {2, u"手動入力"}, {3, u"自動分割区画"}, {4, u"自動+求積"}, {5, u""}};
    for (const auto& [mode, text] : cases) {
        EXPECT_EQ(CArea2ObjectFloor::GetAreaTypeName(static_cast<MODE>(mode)), UniString(text));
    }
}

// ---- Entries ------------------------------------------------------------------------------------------------------

TEST_F(CArea2ObjectTest, DisplayOrderFollowsSortIndicesStably)
{
    CArea2Object element = NewElement();
    CArea2ObjectFloor* record = element.m_floors.SearchFloor(1);
    // Pairs of figure code and sort index. Sorted by index they run 4 (1), 2 (2), then 1 and 3,
    // which share index 5 and keep their stored order; an unstable sort could swap them.
    for (const auto& [code, sortIndex] : std::vector<std::pair<int, int>>{{1, 5}, {2, 2}, {3, 5}, {4, 1}}) {
        record->m_list.emplace_back(AddFigure(param, 1, code, kSquareMetre, CItemType1Table::MARK_CIRCLE, 0, sortIndex),
                                    OP::OPERATOR_PLUS);
    }
    // GetList has to leave out an entry without a figure: the loop below reads the figure's code
    // through the pointer unchecked.
    record->m_list.emplace_back(nullptr, OP::OPERATOR_PLUS);
    std::vector<int> codes;
    for (const CArea2List* entry : CArea2Object::GetList(record)) {
        codes.push_back(entry->m_figure->m_code);
    }
    EXPECT_EQ(codes, (std::vector<int>{4, 2, 1, 3}));
    EXPECT_TRUE(CArea2Object::GetList(nullptr).empty());
}

TEST_F(CArea2ObjectTest, EntriesOfAutomaticAreas)
{
    const auto a = AddFigure(param, 1, 1, kSquareMetre);
    const auto b = AddFigure(param, 1, 2, kSquareMetre);
    // The figure carries the operator for its automatic area. It differs from the entry's plus
    // below, so the test sees which of the two wins.
    a->m_autoArea.m_operator = OP::OPERATOR_MINUS;
    b->m_autoArea.m_operator = OP::OPERATOR_PLUS;
    CArea2ListArray entries;
    entries.emplace_back(a, OP::OPERATOR_PLUS);
    entries[0].m_roundType = RT::ROUND_UP;
    entries[0].m_crMark.cr = true;

    CArea1ObjectPtrArray figures;
    figures.push_back(a);
    figures.push_back(nullptr);
    figures.push_back(b);
    // A figure that already has an entry keeps the entry's rounding type and break mark and only
    // takes over the operator. A figure without one gets a new entry with defaults, and the null
    // pointer is skipped.
    entries.SetAutoArea(figures);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].m_operator, OP::OPERATOR_MINUS);
    EXPECT_EQ(entries[0].m_roundType, RT::ROUND_UP);
    EXPECT_TRUE(entries[0].m_crMark.cr);
    EXPECT_EQ(entries[1], CArea2List(b, OP::OPERATOR_PLUS));
    EXPECT_EQ(entries[1].m_roundType, RT::ROUND_DEFAULT);
}

TEST_F(CArea2ObjectTest, LookupsAndRemovalsOfEntries)
{
    const auto a = AddFigure(param, 1, 1, kSquareMetre);
    const auto b = AddFigure(param, 1, 2, kSquareMetre);
    const auto c = AddFigure(param, 1, 3, kSquareMetre);
    CArea2ListArray entries;
    entries.emplace_back(a, OP::OPERATOR_PLUS);
    entries.emplace_back(b, OP::OPERATOR_PLUS);
    // A second entry for the same figure, with another operator so that the two can be told apart
    // after a removal.
    entries.emplace_back(a, OP::OPERATOR_MINUS);
    EXPECT_EQ(entries.Search(b.get()), &entries[1]);
    EXPECT_EQ(entries.Search(2), &entries[1]);
    EXPECT_EQ(entries.Search(c.get()), nullptr);
    EXPECT_EQ(entries.Search(9), nullptr);
    EXPECT_EQ(entries.SearchIndex(a.get()), 0);
    EXPECT_EQ(entries.SearchIndex(c.get()), -1);

    // Only the first entry of a figure object goes.
    EXPECT_TRUE(entries.RemoveArea1(&a->m_object.head));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].m_figure, b);
    EXPECT_EQ(entries[1].m_operator, OP::OPERATOR_MINUS);
    // A figure without an entry and a null head both answer false and leave the list alone.
    EXPECT_FALSE(entries.RemoveArea1(&c->m_object.head));
    EXPECT_FALSE(entries.RemoveArea1(nullptr));

    CArea1ObjectPtrArray figures;
    figures.push_back(c);
    figures.push_back(b);
    figures.push_back(a);
    CArea1ObjectPtrArray removed;
    // The removed figures come back in the order of the entries, b then a, not in the order asked
    // for, c, b, a. c had no entry and is not reported.
    entries.Remove(figures, &removed);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(removed, (CArea1ObjectPtrArray{{b, a}}));
}

TEST_F(CArea2ObjectTest, RemovalsOverTheProjectsElements)
{
    const auto a = AddFigure(param, 1, 1, kSquareMetre);
    const auto b = AddFigure(param, 2, 2, kSquareMetre);
    CAutoAreaParam source;
    source.m_head.floorInd = 1;
    source.m_head.guid = GSGuid2APIGuid(GS::Guid::CreateNew());
    for (int code = 1; code <= 3; ++code) {
        CArea2Object& element = param.m_area2.emplace_back(NewElement(code));
        element.m_floors.SearchFloor(1)->m_list.emplace_back(a, OP::OPERATOR_PLUS);
        element.m_floors.SearchFloor(1)->m_autoAreas.push_back(source.GetGuid());
        // The GUID is put in twice to show that one removal takes a single copy from each record
        // and leaves the other.
        element.m_floors.SearchFloor(1)->m_autoAreas.push_back(source.GetGuid());
        element.m_floors.SearchFloor(2)->m_list.emplace_back(b, OP::OPERATOR_PLUS);
    }

    param.m_area2.Remove(&source);
    for (CArea2Object& element : param.m_area2) {
        EXPECT_EQ(element.m_floors.SearchFloor(1)->m_autoAreas.size(), 1u);
    }
    // The three removals work through all the elements of the project: by automatic area, by the
    // head of one figure object, and by a list of figures. b sits on floor 2 and a on floor 1, so
    // both records end up empty.
    param.m_area2.RemoveArea1(&b->m_object.head);
    CArea1ObjectPtrArray figures;
    figures.push_back(a);
    param.m_area2.Remove(figures);
    for (CArea2Object& element : param.m_area2) {
        EXPECT_TRUE(element.m_floors.SearchFloor(1)->m_list.empty());
        EXPECT_TRUE(element.m_floors.SearchFloor(2)->m_list.empty());
    }

    // Two pointers to one element remove it and the next of its code, never a freed one.
    param.m_area2.emplace_back(NewElement(2));
    // The elements now have the codes 1, 2, 3, 2. Search gives the first match, so both pointers
    // name the second element; the removal takes that one and then the last, which leaves 1 and 3.
    // The null pointer is passed over.
    CArea2ObjectPtrArray doomed;
    doomed.push_back(param.m_area2.Search(2));
    doomed.push_back(param.m_area2.Search(2));
    doomed.push_back(nullptr);
    EXPECT_EQ(doomed.Search(2), doomed[0]);
    EXPECT_EQ(doomed.Search(7), nullptr);
    param.m_area2.Remove(doomed);
    std::vector<int> codes;
    for (const CArea2Object& element : param.m_area2) {
        codes.push_back(element.m_code);
    }
    EXPECT_EQ(codes, (std::vector<int>{1, 3}));
}

TEST_F(CArea2ObjectTest, AutomaticAreaIndex)
{
    CAutoAreaParam source;
    source.m_head.guid = GSGuid2APIGuid(GS::Guid::CreateNew());
    CArea2ObjectAutoAreaGuidArray guids;
    guids.push_back(GS::Guid::CreateNew());
    guids.push_back(source.GetGuid());
    guids.push_back(source.GetGuid());
    // The GUID stands at positions 1 and 2; the first match is the answer. -1 means not found and
    // also covers a null area or a null list.
    EXPECT_EQ(CArea2Object::SearchAutoAreaIndex(&source, &guids), 1);
    EXPECT_EQ(CArea2Object::SearchAutoAreaIndex(nullptr, &guids), -1);
    EXPECT_EQ(CArea2Object::SearchAutoAreaIndex(&source, nullptr), -1);
    guids.Remove(source.GetGuid());
    EXPECT_EQ(guids.size(), 2u);
    // Remove took one of the two copies, so the GUID is still found at position 1.
    EXPECT_EQ(CArea2Object::SearchAutoAreaIndex(&source, &guids), 1);
    guids.Remove(source.GetGuid());
    EXPECT_EQ(CArea2Object::SearchAutoAreaIndex(&source, &guids), -1);
    // Adding appends a GUID only once.
    guids.Add(source.GetGuid());
    guids.Add(source.GetGuid());
    EXPECT_EQ(guids.size(), 2u);
    EXPECT_EQ(CArea2Object::SearchAutoAreaIndex(&source, &guids), 1);
}

TEST_F(CArea2ObjectTest, DuplicateTakesFloorsAndModesOnly)
{
    const auto figure = AddFigure(param, 1, 1, kSquareMetre);
    CArea2Object source = NewElement(5);
    // Colour and sort index go over to the target. The code and the total display do not, which is
    // why source and target hold different values for them.
    source.m_color = 3;
    source.m_sortIndex = 4;
    source.m_showTotal = CArea2Object::SHOWTOTAL_NONE;
    const std::vector<std::pair<short, MODE>> floors = {
        {1, CArea2ObjectFloor::MODE_AREA1}, {2, CArea2ObjectFloor::MODE_MANUAL}, {3, CArea2ObjectFloor::MODE_AUTO}};
    for (const auto& [floor, mode] : floors) {
        CArea2ObjectFloor* record = source.m_floors.SearchFloor(floor);
        record->m_mode = mode;
        record->m_list.emplace_back(figure, OP::OPERATOR_PLUS);
        // These fields get values other than their defaults, so that one copied by mistake would
        // make the comparison with a fresh record fail.
        record->m_manualArea = 7;
        record->m_manualEquation = UniString("x");
        record->m_autoAreas.push_back(GS::Guid::CreateNew());
    }
    CArea2Object target = NewElement(9);
    // A record of the target's own; it must go, because the floors are replaced and not merged.
    target.m_floors.SearchFloor(8);
    target.m_showTotal = CArea2Object::SHOWTOTAL_NOMARK;
    target.Duplicate(&source);

    EXPECT_EQ(target.m_code, 9);
    EXPECT_EQ(target.m_showTotal, CArea2Object::SHOWTOTAL_NOMARK);
    EXPECT_EQ(target.m_color, 3);
    EXPECT_EQ(target.m_sortIndex, 4);
    ASSERT_EQ(target.m_floors.size(), 3u);
    for (std::size_t i = 0; i < floors.size(); ++i) {
        // A fresh record with only floor and mode set. Equality with it means that entries, manual
        // area, manual text and automatic areas were all left behind.
        CArea2ObjectFloor expected;
        expected.m_floor = floors[i].first;
        expected.m_mode = floors[i].second;
        EXPECT_EQ(target.m_floors[i], expected);
    }
    // A folder is no source for an element.
    const CArea4Object folder(&param, CAreaNameArray(u"f"), 4, CArea2ListTypeTable::LISTTYPE_FORMULA,
                              CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, 1, 1);
    // The call changes nothing at all: the floors from the earlier copy stay, and so does the
    // colour.
    target.Duplicate(&folder);
    EXPECT_EQ(target.m_floors.size(), 3u);
    EXPECT_EQ(target.m_color, 3);
}

TEST_F(CArea2ObjectTest, ComparisonCoversFloorsAndTotalDisplay)
{
    const auto figure = AddFigure(param, 1, 1, kSquareMetre);
    CArea2Object a = NewElement();
    a.m_floors.SearchFloor(1)->m_list.emplace_back(figure, OP::OPERATOR_PLUS);
    // b is copied afresh from a before each change, so every check rests on a single difference.
    CArea2Object b = a;
    EXPECT_TRUE(a == b);
    b.m_showTotal = CArea2Object::SHOWTOTAL_NONE;
    EXPECT_TRUE(a != b);
    b = a;
    // The entry list has a floor number of its own beside the record's m_floor, and the comparison
    // covers it too.
    b.m_floors[0].m_list.m_floor = 4;
    EXPECT_TRUE(a != b);
    b = a;
    b.m_floors[0].m_list[0].m_crMark.cr = true;
    EXPECT_TRUE(a != b);
    b = a;
    // Entries compare the figure pointer itself. Membership in IsIncluded goes by code instead, so
    // the two can disagree about the same figure.
    b.m_floors[0].m_list[0].m_figure = AddFigure(param, 1, 1, kSquareMetre); // another record, same code
    EXPECT_TRUE(a != b);
    b = a;
    // An empty record is enough to make two elements differ.
    b.m_floors.SearchFloor(2);
    EXPECT_TRUE(a != b);
}

// ---- Formula ------------------------------------------------------------------------------------------------------

class CArea2ObjectFormula : public CArea2ObjectTest {
protected:
    // Entries of the figures ○1, ○2, □1 (by item number 0, 1 and 0) with the operators.
    CArea2ObjectFloor& Entries(CArea2Object& element, const std::vector<OP::OPERATOR>& ops)
    {
        CArea2ObjectFloor* record = element.m_floors.SearchFloor(1);
        record->m_mode = CArea2ObjectFloor::MODE_AREA1;
        // The item numbers show one higher, so these print as ○1, ○2, □1 and □2. Longer operator
        // lists start over at ○1, which keeps each term two characters wide.
        const std::vector<std::pair<CItemType1Table::ITEMTYPE, int>> terms = {
            {CItemType1Table::MARK_CIRCLE, 0}, {CItemType1Table::MARK_CIRCLE, 1}, {CItemType1Table::MARK_SQUARE, 0},
            {CItemType1Table::MARK_SQUARE, 1}};
        for (std::size_t i = 0; i < ops.size(); ++i) {
            // Numbered from the list's size, so the figures get distinct codes starting at 1. No
            // sort index is given, and they display in stored order until a test sets one.
            const int code = static_cast<int>(record->m_list.size()) + 1;
            record->m_list.emplace_back(
                AddFigure(param, 1, code, kSquareMetre, terms[i % terms.size()].first, terms[i % terms.size()].second),
                ops[i]);
        }
        return *record;
    }
};

TEST_F(CArea2ObjectFormula, FormulaAndListForms)
{
    CArea2Object element = NewElement();
    // With automatic breaks on, GetEquation would place the marks anew and overwrite the one set
    // by hand below.
    element.m_autoCr = false;
    Entries(element, {OP::OPERATOR_PLUS, OP::OPERATOR_PLUS, OP::OPERATOR_MINUS});

    EXPECT_EQ(element.GetEquation(&param, 1, false, 0), UniString(u"○1+○2-□1"));
    // Forcing breaks puts one after each term but the last and does not touch the stored marks;
    // the next text, with only the first mark set, has no break after ○2. A break character of 0
    // stands for '#'.
    EXPECT_EQ(element.GetEquation(&param, 1, true, 0), UniString(u"○1#+○2#-□1"));
    element.m_floors[0].m_list[0].m_crMark.cr = true;
    EXPECT_EQ(element.GetEquation(&param, 1, false, '#'), UniString(u"○1#+○2-□1"));
    element.m_floors[0].m_list[0].m_crMark.cr = false;

    element.m_listType = CArea2ListTypeTable::LISTTYPE_LIST;
    // The list form separates with a comma and a space and writes no plus sign, while a minus
    // stays in front of its term. A break goes before the comma.
    EXPECT_EQ(element.GetEquation(&param, 1, false, 0), UniString(u"○1, ○2, -□1"));
    EXPECT_EQ(element.GetEquation(&param, 1, true, 0), UniString(u"○1#, ○2#, -□1"));

    // A value that is neither formula nor list gives an empty text.
    element.m_listType = static_cast<CArea2ListTypeTable::LISTTYPE>(2);
    EXPECT_EQ(element.GetEquation(&param, 1, false, 0), UniString());
    element.m_listType = CArea2ListTypeTable::LISTTYPE_FORMULA;
    EXPECT_EQ(element.GetEquation(&param, 2, false, 0), UniString());
}

TEST_F(CArea2ObjectFormula, TheFirstTermIsSignedOnlyWhenItDoesNotAdd)
{
    struct Case {
        OP::OPERATOR first;
        CArea2ListTypeTable::LISTTYPE listType;
        const char16_t* formula;
    };
    // The formula writes the first operator unless it is a plus, so an undefined one appears as
    // its word. The list form signs only a minus and drops the undefined operator.
    for (const Case& c : {Case{OP::OPERATOR_MINUS, CArea2ListTypeTable::LISTTYPE_FORMULA, u"-○1+○2"},
                          Case{OP::OPERATOR_UNDEFINED, CArea2ListTypeTable::LISTTYPE_FORMULA, u"未定義○1+○2"},
                          Case{OP::OPERATOR_MINUS, CArea2ListTypeTable::LISTTYPE_LIST, u"-○1, ○2"},
                          Case{OP::OPERATOR_UNDEFINED, CArea2ListTypeTable::LISTTYPE_LIST, u"○1, ○2"}}) {
        CArea2Object element = NewElement(1, c.listType);
        element.m_autoCr = false;
        Entries(element, {c.first, OP::OPERATOR_PLUS});
        EXPECT_EQ(element.GetEquation(&param, 1, false, 0), UniString(c.formula));
    }
}

TEST_F(CArea2ObjectFormula, ManualModeGivesTheTypedText)
{
    CArea2Object element = NewElement();
    CArea2ObjectFloor& record = Entries(element, {OP::OPERATOR_PLUS, OP::OPERATOR_PLUS});
    record.m_mode = CArea2ObjectFloor::MODE_MANUAL;
    record.m_manualEquation = UniString(u"10.00×2.00#-1.00");
    record.m_list[0].m_crMark.cr = true;
    for (const bool force : {false, true}) {
        EXPECT_EQ(element.GetEquation(&param, 1, force, 0), UniString(u"10.00×2.00#-1.00"));
    }
    // Automatic breaks are on for this element, and ○1+○2 would fit on one line, so placing them
    // would have cleared this mark. Manual mode returns before that happens.
    EXPECT_TRUE(element.m_floors[0].m_list[0].m_crMark.cr);
}

TEST_F(CArea2ObjectFormula, AutomaticBreaksByTermWidths)
{
    param.m_env.m_elementList.colW2 = 7;
    CArea2Object element = NewElement();
    CArea2ObjectFloor& record =
        Entries(element, {OP::OPERATOR_PLUS, OP::OPERATOR_PLUS, OP::OPERATOR_PLUS, OP::OPERATOR_MINUS});
    record.m_list[0].m_crMark.cr = true;  // cleared: 2 + 3 fits
    record.m_list[3].m_crMark.cr = true;  // the last keeps its mark
    // The widths are 2, then 5 with +○2, then 8 with +□1, which passes 7 and breaks after ○2. The
    // mark on the last entry stays stored but prints nothing, since a break needs a term after it.
    EXPECT_EQ(element.GetEquation(&param, 1, false, 0), UniString(u"○1+○2#+□1#-□2"));
    std::vector<bool> marks;
    for (const CArea2List& entry : element.m_floors[0].m_list) {
        marks.push_back(entry.m_crMark.cr);
    }
    EXPECT_EQ(marks, (std::vector<bool>{false, true, true, true}));

    // Without automatic breaks the stored marks stand.
    element.m_autoCr = false;
    element.m_floors[0].m_list[1].m_crMark.cr = false;
    EXPECT_EQ(element.GetEquation(&param, 1, false, 0), UniString(u"○1+○2+□1#-□2"));
    // An undefined operator counts its three characters: 2 + 5 passes 6.
    param.m_env.m_elementList.colW2 = 6;
    // SetAutoCr is called directly here and places marks although m_autoCr is off; that flag is
    // looked at by GetEquation, not by SetAutoCr.
    element.m_floors[0].m_list[1].m_operator = OP::OPERATOR_UNDEFINED;
    element.m_floors[0].SetAutoCr(&param);
    EXPECT_TRUE(element.m_floors[0].m_list[0].m_crMark.cr);
    element.m_floors[0].m_list[1].m_operator = OP::OPERATOR_PLUS;
    element.m_floors[0].SetAutoCr(&param);
    EXPECT_FALSE(element.m_floors[0].m_list[0].m_crMark.cr);
}

TEST_F(CArea2ObjectFormula, LinesOfFortyFiveCharactersHoldFifteenThenFourteenTerms)
{
    CArea2Object element = NewElement();
    // 44 terms fill lines of 15, 14 and 14 and leave one over, so the third line is seen to end
    // with a break of its own.
    CArea2ObjectFloor& record = Entries(element, std::vector<OP::OPERATOR>(44, OP::OPERATOR_PLUS));
    record.SetAutoCr(&param);
    std::vector<std::size_t> breaks;
    // The last entry is left out because SetAutoCr does not place a mark there.
    for (std::size_t i = 0; i + 1 < record.m_list.size(); ++i) {
        if (record.m_list[i].m_crMark.cr) {
            breaks.push_back(i + 1); // terms before the break
        }
    }
    // The first line takes 2 + 14 × 3 = 44 characters, and a sixteenth term would make 47. A later
    // line starts with a signed term and holds fourteen, one fewer than the first.
    EXPECT_EQ(breaks, (std::vector<std::size_t>{15, 29, 43}));
}

TEST_F(CArea2ObjectFormula, MarksPlacedInStoredOrderPrintAfterTheirEntriesInDisplayOrder)
{
    param.m_env.m_elementList.colW2 = 5;
    CArea2Object element = NewElement();
    CArea2ObjectFloor& record = Entries(element, {OP::OPERATOR_PLUS, OP::OPERATOR_PLUS, OP::OPERATOR_PLUS});
    // Stored ○1, ○2, □1; displayed □1, ○1, ○2.
    record.m_list[0].m_figure->m_sortIndex = 1;
    record.m_list[1].m_figure->m_sortIndex = 2;
    record.m_list[2].m_figure->m_sortIndex = 0;
    // Stored order: 2, 5 (fits), 8 > 5 breaks after ○2; the last (□1) keeps no mark.
    EXPECT_EQ(element.GetEquation(&param, 1, false, 0), UniString(u"□1+○1+○2"));
    // □1 is last in storage, so its mark survives the automatic placing, but it is shown first and
    // its break is printed. Being last is judged by stored order when placing marks and by display
    // order when printing them.
    record.m_list[2].m_crMark.cr = true;
    EXPECT_EQ(element.GetEquation(&param, 1, false, 0), UniString(u"□1#+○1+○2"));
}

} // namespace
