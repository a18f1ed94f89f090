/*
 * Checks the project data object as a value: what a new one holds, what Clear resets, what copies
 * share and which members the comparison takes into account. The tests of clearing, copying and
 * comparing start from one filled project, so a new member has to be given a value there before
 * they can notice its loss. Other tests look up tree items by signed code, with and without a
 * running code pass, and renumber sort indices. Only the last test needs the host: it saves figure
 * records on placed objects and reads back the highest code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CArea1Object.h"
#include "CSumetraParam.h"
#include "FixtureBytes.h"
#include "HostFixture.h"
#include "UniStringPrint.h"

namespace {

using GS::UniString;

// The figure has no project and no host element behind it, which is enough for tests that only
// hold it and compare pointers.
CArea1ObjectPtr Figure(int code)
{
    return std::make_shared<CArea1ObjectCore>(nullptr, CArea1Object::TYPE_TRIANGLE, code,
                                              CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, 0);
}

// A project with something in every member.
CSumetraParam FilledProject()
{
    CSumetraParam param;
    // These values differ from those of construction, for example tree list type 1 against 3 and
    // output kind 3 against 2, so that a reset or a lost copy shows up.
    param.m_treeListType = 1;
    param.m_outputAutoArea = false;
    param.m_excelFormat = 0;
    param.m_outputLayout = 3;
    param.m_outputKind = 3;
    // Insert fills the item lists along with the tree: after the two calls there is one item in
    // m_area4 and one in m_area2. Later tests rely on that when they use m_area2.front().
    param.m_mainTree.Insert(&param, UniString(u"建物"), 1, 0, 2, CRoundTypeItem(), CRoundTypeItem());
    param.m_mainTree.Insert(&param, UniString(u"居室"), 2, 1, 1, CRoundTypeItem(), CRoundTypeItem());
    // Copied after both inserts, so that the reference tree has children for Clear to remove.
    param.m_refTree = param.m_mainTree;
    param.m_newMark = CItemType1Table::MARK_DIAMOND;
    param.m_newStyle = CItemType2Table::STYLE_ROMAN;
    // The counters match the contents: 40 is the code of the only figure, and 2 is the higher of
    // the two item codes.
    param.m_area1Counter = 40;
    param.m_itemCounter = 2;
    CFloorParam& floor = param.m_floors.emplace_back();
    floor.m_story = 1;
    floor.m_figures.push_back(Figure(40));
    param.m_floors.m_perFloor = false;
    // The undo entry is built from the tree, floors and items, so it comes after they have been
    // filled.
    param.m_undo.emplace_back(param.m_mainTree, param.m_floors, param.m_area2, param.m_area4, 40, 2);
    param.m_env.m_tsubo = 0.5;
    param.m_envLoaded.m_lengthSnap = 3;
    param.m_envPath = UniString("/settings.dat");
    param.m_newCutType.m_type = CAutoCutType::CUT_REFERENCE;
    param.m_newCutType.m_crossCut = true;
    param.m_currentTree = 1;
    param.m_noTableTrees.Add(1);
    param.m_tsuboRow = true;
    param.m_areaListColumns.emplace_back(1, nullptr, true, nullptr);
    param.m_teamworkUser = 4;
    param.m_tableInTeamwork = true;
    return param;
}

TEST(CSumetraParam, ConstructionValues)
{
    const CSumetraParam param;
    EXPECT_EQ(param.m_treeListType, 3);
    EXPECT_TRUE(param.m_outputAutoArea);
    EXPECT_EQ(param.m_excelFormat, 1);
    EXPECT_EQ(param.m_outputLayout, 1);
    EXPECT_EQ(param.m_outputKind, 2);
    EXPECT_TRUE(param.m_undo.empty());
    EXPECT_TRUE(param.m_mainTree.m_children.empty());
    EXPECT_EQ(param.m_mainTree.m_code, 0);
    EXPECT_TRUE(param.m_area2.empty());
    EXPECT_TRUE(param.m_area4.empty());
    EXPECT_EQ(param.m_newMark, CItemType1Table::MARK_CIRCLE);
    EXPECT_EQ(param.m_newStyle, CItemType2Table::STYLE_NUMBER);
    EXPECT_EQ(param.m_area1Counter, 0);
    EXPECT_EQ(param.m_itemCounter, 0);
    EXPECT_TRUE(param.m_floors.empty());
    EXPECT_TRUE(param.m_floors.m_perFloor);
    // The tables have their entries straight after construction, without any file being loaded.
    EXPECT_EQ(param.m_listTypes.size(), 2u);
    EXPECT_EQ(param.m_roundTypes.size(), 5u);
    EXPECT_EQ(param.m_operators.size(), 3u);
    EXPECT_EQ(param.m_marks.size(), 8u);
    EXPECT_EQ(param.m_styles.size(), 9u);
    EXPECT_EQ(param.m_autoCrModes.size(), 2u);
    EXPECT_EQ(param.m_pai.size(), 8u);
    EXPECT_TRUE(param.m_env == CEnvParam());
    EXPECT_TRUE(param.m_envLoaded == CEnvParam());
    EXPECT_TRUE(param.m_envPath.IsEmpty());
    EXPECT_EQ(param.m_newCutType.m_type, CAutoCutType::CUT_TRIANGLES);
    EXPECT_TRUE(param.m_newCutType.m_openings);
    EXPECT_FALSE(param.m_newCutType.m_crossCut);
    EXPECT_TRUE(param.m_newCutType.m_dominantDirection);
    EXPECT_EQ(param.m_currentTree, 0);
    EXPECT_TRUE(param.m_noTableTrees.empty());
    EXPECT_FALSE(param.m_tsuboRow);
    EXPECT_TRUE(param.m_areaListColumns.empty());
    EXPECT_EQ(param.m_teamworkUser, 0);
    EXPECT_FALSE(param.m_tableInTeamwork);
    EXPECT_EQ(param.m_envFileName, UniString(u"スメトラ\u3000設定ファイル Pelko.dat"));
}

TEST(CSumetraParam, AnItemCodePassFindsWhatTheListsFind)
{
    CSumetraParam param;
    // Both helpers return the address of the new item, and those addresses are compared after more
    // items have been added. The test therefore relies on m_area2 and m_area4 not moving their
    // items as they grow.
    const auto element = [&param](int code) -> CAreaObject* {
        return &param.m_area2.emplace_back(&param, CAreaNameArray(u"e"), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                           CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                                           CItemType2Table::STYLE_NUMBER, -1, -1);
    };
    const auto folder = [&param](int code) -> CAreaObject* {
        return &param.m_area4.emplace_back(&param, CAreaNameArray(u"f"), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                           CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
    };
    CAreaObject* e3 = element(3);
    element(3);  // a second item of a code: the first one is found
    CAreaObject* f3 = folder(3);
    // Looking up -4 asks m_area2 for code 4, and looking up 4 asks m_area4, so an item whose own
    // code is -4 matches neither. An index that simply negated the codes of m_area2 would wrongly
    // find it under 4.
    element(-4); // out of reach either way
    // 0 stands for no item, so even a folder that carries this code must not be found.
    folder(0);
    const std::vector<int> codes = {3, -3, 4, -4, 0, 7, -7};
    std::vector<CAreaObject*> plain;
    for (const int code : codes) plain.push_back(param.GetAreaObject(code));
    // A positive code names an item of m_area4 and a negative one an item of m_area2, so 3 gives
    // the folder and -3 the first of the two elements. The other five codes give null.
    EXPECT_EQ(plain, (std::vector<CAreaObject*>{f3, e3, nullptr, nullptr, nullptr, nullptr, nullptr}));
    {
        const CSumetraParam::ItemCodePass pass(param);
        std::vector<CAreaObject*> indexed;
        for (const int code : codes) indexed.push_back(param.GetAreaObject(code));
        EXPECT_EQ(indexed, plain);
        {
            // Passes can be nested. The lookup after this block checks that the end of the inner
            // pass has not disturbed the outer one.
            const CSumetraParam::ItemCodePass inner(param);
            EXPECT_EQ(param.GetAreaObject(-3), e3);
        }
        EXPECT_EQ(param.GetAreaObject(3), f3);
        // A copy of the project takes no pass of the original.
        CSumetraParam copy = param;
        // The answer has to be an item of the copy. An index taken over from the original would
        // return f3, which belongs to the other project.
        EXPECT_EQ(copy.GetAreaObject(3), &copy.m_area4.front());
    }
    // Once the pass has ended an item added since is found.
    CAreaObject* e7 = element(7);
    EXPECT_EQ(param.GetAreaObject(-7), e7);
}

TEST(CSumetraParam, ClearEmptiesTheProjectAndKeepsTheSettings)
{
    CSumetraParam param = FilledProject();
    // A weak pointer watches the figure without keeping it alive, so the last check can tell
    // whether any project still owns it.
    const std::weak_ptr<CArea1Object> figure = param.m_floors[0].m_figures[0];
    // The copy serves two purposes: it holds the settings to compare with, and it shares ownership
    // of the figure that Clear drops from param.
    const CSumetraParam before = param;
    param.Clear();
    EXPECT_TRUE(param.m_undo.empty());
    EXPECT_TRUE(param.m_area2.empty());
    EXPECT_TRUE(param.m_area4.empty());
    EXPECT_TRUE(param.m_mainTree.m_children.empty());
    EXPECT_TRUE(param.m_refTree.m_children.empty());
    EXPECT_TRUE(param.m_floors.empty());
    EXPECT_TRUE(param.m_noTableTrees.empty());
    EXPECT_EQ(param.m_area1Counter, 0);
    EXPECT_EQ(param.m_itemCounter, 0);
    EXPECT_EQ(param.m_currentTree, 0);
    EXPECT_EQ(param.m_newMark, CItemType1Table::MARK_CIRCLE);
    EXPECT_EQ(param.m_newStyle, CItemType2Table::STYLE_NUMBER);
    EXPECT_EQ(param.m_outputLayout, 1);
    EXPECT_EQ(param.m_excelFormat, 1);
    EXPECT_EQ(param.m_outputKind, 2);
    EXPECT_TRUE(param.m_outputAutoArea);
    EXPECT_FALSE(param.m_tsuboRow);
    EXPECT_EQ(param.m_teamworkUser, 0);
    // Kept.
    EXPECT_EQ(param.m_treeListType, 1);
    // The floor list is emptied but not replaced by a new one, which would put this flag back to
    // true.
    EXPECT_FALSE(param.m_floors.m_perFloor);
    EXPECT_TRUE(param.m_env == before.m_env);
    EXPECT_TRUE(param.m_envLoaded == before.m_envLoaded);
    EXPECT_EQ(param.m_envPath, before.m_envPath);
    EXPECT_TRUE(param.m_newCutType == before.m_newCutType);
    EXPECT_EQ(param.m_areaListColumns.size(), 1u);
    EXPECT_TRUE(param.m_tableInTeamwork);
    EXPECT_EQ(param.m_envFileName, before.m_envFileName);
    // The copy still holds the figure that the cleared project let go.
    EXPECT_FALSE(figure.expired());
}

TEST(CSumetraParam, CopiesAreEqualAndShareTheFigures)
{
    const CSumetraParam param = FilledProject();
    CSumetraParam copy = param;
    EXPECT_TRUE(copy == param);
    // Copies share the figure objects themselves, so a change made to a figure through one project
    // is seen in the other.
    EXPECT_EQ(copy.m_floors[0].m_figures[0], param.m_floors[0].m_figures[0]);
    EXPECT_EQ(copy.m_area2.size(), 1u);
    // The comparison ignores the columns and the teamwork user, so equality alone would not reveal
    // that they were lost; both are checked on their own.
    EXPECT_EQ(copy.m_areaListColumns.size(), 1u);
    CSumetraParam assigned;
    assigned = param;
    EXPECT_TRUE(assigned == param);
    EXPECT_EQ(assigned.m_teamworkUser, 4);
}

TEST(CSumetraParam, WhatTheComparisonLooksAt)
{
    const CSumetraParam base = FilledProject();
    // Not compared: output choices, floors, teamwork, columns, tree list type, new mark and style.
    CSumetraParam ignored = base;
    ignored.m_outputKind = 1;
    ignored.m_outputLayout = 2;
    ignored.m_excelFormat = 1;
    ignored.m_outputAutoArea = true;
    ignored.m_tsuboRow = false;
    ignored.m_floors.clear();
    ignored.m_teamworkUser = 0;
    ignored.m_tableInTeamwork = false;
    ignored.m_areaListColumns.clear();
    ignored.m_treeListType = 2;
    ignored.m_newMark = CItemType1Table::MARK_NONE;
    EXPECT_TRUE(ignored == base);

    // One copy for each compared member, each with a single change, so the index printed on
    // failure tells which member the comparison misses. The size has to grow with the list,
    // because changed[12] would lie outside the vector.
    std::vector<CSumetraParam> changed(12, base);
    changed[0].m_area1Counter = 41;
    changed[1].m_itemCounter = 3;
    changed[2].m_envPath = UniString("/other.dat");
    changed[3].m_newCutType.m_openings = false;
    changed[4].m_currentTree = 0;
    changed[5].m_envFileName = UniString("x");
    changed[6].m_undo.clear();
    changed[7].m_mainTree.m_children[0].m_layer = 5;
    changed[8].m_area2.front().m_color = 3;
    changed[9].m_env.m_tsubo = 0.25;
    changed[10].m_envLoaded.m_tsubo = 0.25;
    changed[11].m_noTableTrees.Add(7);
    for (std::size_t i = 0; i < changed.size(); ++i) {
        EXPECT_TRUE(changed[i] != base) << i;
    }
}

// The settings hold patterns, which are project data objects holding settings: the types nest and copy whole.
TEST(CSumetraParam, PatternsInsideSettingsCopyWhole)
{
    CSumetraParam param;
    CSumetraParam& pattern = param.m_env.m_patterns.emplace_back();
    // Puts a pattern inside the pattern's own settings, so that the copy has to go two levels deep
    // to bring the 9 along.
    pattern.m_env.m_patterns.emplace_back().m_area1Counter = 9;
    // The pattern is passed as the owner, not the outer project, so the new item goes into the
    // pattern's m_area4.
    pattern.m_mainTree.Insert(&pattern, UniString(u"建物"), 1, 0, 2, CRoundTypeItem(), CRoundTypeItem());
    const CSumetraParam copy = param;
    ASSERT_EQ(copy.m_env.m_patterns.size(), 1u);
    EXPECT_EQ(copy.m_env.m_patterns[0].m_env.m_patterns[0].m_area1Counter, 9);
    EXPECT_EQ(copy.m_env.m_patterns[0].m_area4.size(), 1u);
    EXPECT_TRUE(copy == param);
    CSumetraParam other = param;
    other.m_env.m_patterns[0].m_area4.front().m_names.m_name = UniString("x");
    EXPECT_TRUE(other != param);
    // Renaming an item in m_area4 counts as a tree change although the tree nodes themselves were
    // not touched.
    EXPECT_TRUE(other.m_env.m_patterns.IsTreeChanged(param.m_env.m_patterns));
}

TEST(CSumetraParam, TreeCodesNameTheItems)
{
    CSumetraParam param;
    param.m_area4.emplace_back(&param, CAreaNameArray(u"f"), 5, CArea2ListTypeTable::LISTTYPE_FORMULA,
                               CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
    param.m_area2.emplace_back(&param, CAreaNameArray(u"e"), 5, CArea2ListTypeTable::LISTTYPE_FORMULA,
                               CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                               CItemType2Table::STYLE_NUMBER, -1, -1);
    // Both items have code 5, so only the sign decides between them: 5 gives the folder and -5 the
    // element.
    EXPECT_EQ(param.GetAreaObject(0), nullptr);
    EXPECT_EQ(param.GetAreaObject(5), &param.m_area4.front());
    EXPECT_EQ(param.GetAreaObject(-5), &param.m_area2.front());
    EXPECT_EQ(param.GetAreaObject(6), nullptr);
    EXPECT_EQ(param.GetAreaObject(-6), nullptr);
}

CArea4Object TestObject(int sortIndex)
{
    return CArea4Object(nullptr, CAreaNameArray(u"t"), 1, CArea2ListTypeTable::LISTTYPE_FORMULA,
                        CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, sortIndex);
}

TEST(CSumetraParam, SortIndicesOfTreeObjects)
{
    struct Case {
        std::vector<int> before;
        std::vector<int> after;
    };
    // Indices that already use each number from 0 to n - 1 once are kept, as {2, 0, 1} is. A
    // duplicate as in {0, 0, 1}, a gap as in {0, 1, 5} or a negative index makes the objects get
    // 0, 1, 2 in list order. An empty list is accepted.
    const std::vector<Case> cases = {
        {{2, 0, 1}, {2, 0, 1}}, {{0, 0, 1}, {0, 1, 2}}, {{0, 1, 5}, {0, 1, 2}},
        {{-1, 0}, {0, 1}},      {{1, 1}, {0, 1}},       {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<CArea4Object> objects;
        for (const int index : c.before) {
            objects.push_back(TestObject(index));
        }
        // The addresses are taken in a second loop because push_back can move the objects of a
        // vector, which would leave earlier pointers dangling.
        std::vector<CAreaObject*> pointers;
        for (CArea4Object& object : objects) {
            pointers.push_back(&object);
        }
        AreaObjectSetSortIndex(pointers);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            EXPECT_EQ(objects[i].m_sortIndex, c.after[i]);
        }
    }
}

class CSumetraParamHostTest : public HostFixture {};

// The user data of a figure record of the code, as the figure's Save writes it.
void WriteFigureRecord(const API_Guid& guid, int code)
{
    API_Elem_Head head = HostElements::Record(guid)->header;
    auto figure = std::make_shared<CArea1ObjectCore>(nullptr, CArea1Object::TYPE_CIRCLE, code,
                                                     CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, 0);
    // The head tells Save which host element to write to, so it has to be set first.
    figure->m_object.head = head;
    // The qualified call runs this class's own Save even where a derived class overrides it. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(figure->CArea1Object::Save(), NoError);
}

TEST_F(CSumetraParamHostTest, TheHighestFigureCodeOnThePlan)
{
    const Int32 part = AddPart(UniString("OrvekSoftwareAreaCircle"));
    GS::Array<API_Guid> guids;
    // The highest code stands in the middle, so taking the first or the last figure would not
    // pass.
    for (const int code : {3, 9, 4}) {
        const API_Guid guid = AddObject(part);
        WriteFigureRecord(guid, code);
        guids.Push(guid);
    }
    CSumetraParam param;
    EXPECT_EQ(param.GetMaxCodeOfElements(guids), 9);

    // Objects without a record, with a record that cannot be read, or that the host no longer has, are passed
    // over wherever they stand.
    GS::Array<API_Guid> mixed;
    mixed.Push(AddObject(part));
    const API_Guid damaged = AddObject(part);
    HostElements::SetUserData(damaged, 9, {static_cast<char>(0xBC), 2, 0, 0, 1}, 0x5757);
    mixed.Push(damaged);
    // A null guid with one field changed is a guid that no placed element has.
    API_Guid gone = APINULLGuid;
    gone.time_low = 12345;
    mixed.Push(gone);
    // The readable figures come last, so a search that stopped at the first object it cannot read
    // would return 0 and not 9.
    for (const API_Guid& guid : guids) {
        mixed.Push(guid);
    }
    EXPECT_EQ(param.GetMaxCodeOfElements(mixed), 9);
    GS::Array<API_Guid> none;
    // With no elements the result is 0, the value the figure counter of a new project starts from.
    EXPECT_EQ(param.GetMaxCodeOfElements(none), 0);
}

} // namespace
