// The building-area table worksheets: the group table's grid, header and decimal-aligned values, the per-item
// tables, the left-border rule of the headers, the trees left out, and the replacement of earlier tables. The
// settings' defaults at the sheet's scale 100 give one text height u = 0.5 m, a column W = 7.5 m and a row
// H = 1 m.
//
// The project: two floors 1階 (story 0) and 2階 (story 1); the tree 建物 with the top item 延床 (a folder, two
// digits cut) adding A (an element, one digit cut) and subtracting B (an element, two digits cut). Their areas are
// typed by hand: A 12.5 m² on 1階 and 2.0 m² on 2階, B 3.25 m² and 1.5 m².
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CGSUtil.h"
#include "CWorksheetTotal.h"
#include "DGFixture.h"
#include "HostDatabases.hpp"

namespace {

using Strings = std::vector<std::string>;

class WorksheetTotalTest : public AreaModelTestOn<DGFixture> {
protected:
    void SetUp() override
    {
        AreaModelTestOn<DGFixture>::SetUp();
        param.m_env.m_blankDecimals = true;
        param.m_env.m_outputLayer = HostAttributes::AddLayer(GS::UniString(u"図面"));
        HostProject::SetStories(0, {0.0, 3.0}, {u"1階", u"2階"});
        FloorOf(param, 0).m_name = u"1階";
        FloorOf(param, 1).m_name = u"2階";
        Folder(1, u"建物");
        Folder(2, u"延床");
        Element(3, u"A", {12500000, 2000000});
        Element(4, u"B", {3250000, 1500000});
        CAreaTree b = TreeNode(-4, {}, COperatorTable::OPERATOR_MINUS);
        param.m_mainTree.m_children.push_back(TreeNode(1, {TreeNode(2, {TreeNode(-3), b})}));
        for (const auto& [code, digits] : std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {-3, 1}, {-4, 2}}) {
            NodeOf(code).m_floorRule = CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, digits);
            NodeOf(code).m_totalRule = CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, digits);
        }
        param.m_tsuboRow = true;
    }

    void Folder(int code, const char16_t* name)
    {
        param.m_area4.emplace_back(&param, CAreaNameArray(name), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                   CItemType1Table::MARK_NONE, CItemType2Table::STYLE_NUMBER, 0, -1);
    }
    // An element whose area is typed on the floors 0 and 1 (1e-6 m²).
    void Element(int code, const char16_t* name, std::vector<long long> areas)
    {
        CArea2Object& element = param.m_area2.emplace_back(&param, CAreaNameArray(name), code,
                                                           CArea2ListTypeTable::LISTTYPE_FORMULA,
                                                           CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                                                           CItemType2Table::STYLE_NUMBER, code, -1);
        for (short story = 0; story < static_cast<short>(areas.size()); ++story) {
            CArea2ObjectFloor* record = element.m_floors.SearchFloor(story);
            record->m_mode = CArea2ObjectFloor::MODE_MANUAL;
            record->m_manualArea = areas[static_cast<std::size_t>(story)];
        }
    }

    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value == 0.0 ? 0.0 : value);
        return text;
    }
    // The lines of the current database: "x1,y1 x2,y2" in creation order.
    static Strings Lines()
    {
        Strings lines;
        for (const API_Guid& guid : HostElements::List(API_LineID)) {
            const API_LineType line = HostElements::Record(guid)->line;
            lines.push_back(Number(line.begC.x) + "," + Number(line.begC.y) + " " + Number(line.endC.x) + "," +
                            Number(line.endC.y));
        }
        return lines;
    }
    // The texts: "text@x,y" with the anchor's letters where it is not right-middle.
    static Strings Texts()
    {
        Strings texts;
        for (const API_Guid& guid : HostElements::List(API_TextID)) {
            const API_TextType text = HostElements::Record(guid)->text;
            const HostMemo memo = *HostElements::Memo(guid);
            const char* anchors[] = {"LT", "MT", "RT", "LM", "MM", "", "LB", "MB", "RB"};
            std::string shown = GS::UniString(memo.text.c_str(), CC_Default).ToCStr(CC_UTF8).Get();
            shown += "@" + Number(text.loc.x) + "," + Number(text.loc.y);
            const std::string anchor = anchors[text.anchor];
            if (!anchor.empty()) shown += " " + anchor;
            texts.push_back(shown);
        }
        return texts;
    }

    static std::optional<API_DatabaseInfo> Sheet(const char16_t* name)
    {
        for (const API_DatabaseInfo& info : HostDatabases::OfType(APIWind_WorksheetID)) {
            if (GS::UniString(info.name) == GS::UniString(name)) return info;
        }
        return std::nullopt;
    }
    static bool HasSheet(const char16_t* name) { return Sheet(name).has_value(); }
    static void Enter(const char16_t* name) { ASSERT_TRUE(HostDatabases::SetCurrent(*Sheet(name))); }
};

TEST_F(WorksheetTotalTest, TheGroupTableHasItsGridLabelsAndValuesAlignedOnTheirDecimals)
{
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    ASSERT_TRUE(HasSheet(u"建物 建物面積表"));
    Enter(u"建物 建物面積表");
    const Strings texts = Texts();
    ASSERT_GE(texts.size(), 20u);
    // The title over the header, the names at their depths; then per row the label and the values, the values
    // of one digit half a text height left of the column border.
    EXPECT_EQ(Strings(texts.begin(), texts.begin() + 20),
              (Strings{"延床@-7.5,1 LB", "A@3.75,-0.5 MM", "B@11.25,-0.5 MM", "延床@18.75,0.5 MM",
                       "2階@0,-1.5",     "2.0@7.25,-1.5", "▲1.50@15,-1.5",  "0.50@22.5,-1.5",
                       "1階@0,-2.5",     "12.5@7.25,-2.5", "▲3.25@15,-2.5", "9.25@22.5,-2.5",
                       "合計@0,-3.5",    "14.5@7.25,-3.5", "▲4.75@15,-3.5", "9.75@22.5,-3.5",
                       "合計(坪)@0,-4.5", "4.3@7.25,-4.5", "▲1.43@15,-4.5", "2.94@22.5,-4.5"}));
    const Strings lines = Lines();
    ASSERT_GE(lines.size(), 22u);
    // The header: the label column's box, then per entry and level its top, left and right borders.
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 12),
              (Strings{"-7.5,1 0,1", "-7.5,1 -7.5,-1", "0,1 0,-1", "0,1 7.5,1", "0,0 7.5,0", "7.5,1 15,1",
                       "7.5,0 15,0", "7.5,0 7.5,-1", "15,1 22.5,1", "22.5,1 22.5,0", "15,0 15,-1", "22.5,0 22.5,-1"}));
    // The body: vertical lines from the header's foot to the 坪 row's foot, then the rows' lines.
    EXPECT_EQ(Strings(lines.begin() + 12, lines.begin() + 22),
              (Strings{"-7.5,-1 -7.5,-5", "0,-1 0,-5", "7.5,-1 7.5,-5", "15,-1 15,-5", "22.5,-1 22.5,-5",
                       "-7.5,-1 22.5,-1", "-7.5,-2 22.5,-2", "-7.5,-3 22.5,-3", "-7.5,-4 22.5,-4",
                       "-7.5,-5 22.5,-5"}));
    // The group's elements make one host group.
    EXPECT_EQ(HostElements::GroupCount(), 4);
}

TEST_F(WorksheetTotalTest, ThePerItemTablesStandInOneRowBelowTheGroupTables)
{
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    Enter(u"建物 建物面積表");
    const Strings texts = Texts();
    ASSERT_EQ(texts.size(), 20u + 3 * 9u);
    // A's table at (0, -6): its values of one digit at its border; B's 16 to the right, 延床's 32.
    EXPECT_EQ(Strings(texts.begin() + 20, texts.begin() + 29),
              (Strings{"2階@0,-7.5", "2.0@7.5,-7.5", "1階@0,-8.5", "12.5@7.5,-8.5", "A@-7.5,-7 LB", "合計@0,-9.5",
                       "14.5@7.5,-9.5", "合計(坪)@0,-10.5", "4.3@7.5,-10.5"}));
    EXPECT_EQ(texts[29], "2階@16,-7.5");
    EXPECT_EQ(texts[33], "B@8.5,-7 LB");
    EXPECT_EQ(texts[42], "延床@24.5,-7 LB");
    const Strings lines = Lines();
    // Three vertical and five horizontal lines each.
    ASSERT_EQ(lines.size(), 22u + 3 * 8u);
    EXPECT_EQ(Strings(lines.begin() + 22, lines.begin() + 30),
              (Strings{"-7.5,-7 -7.5,-11", "0,-7 0,-11", "7.5,-7 7.5,-11", "-7.5,-7 7.5,-7", "-7.5,-8 7.5,-8",
                       "-7.5,-9 7.5,-9", "-7.5,-10 7.5,-10", "-7.5,-11 7.5,-11"}));
}

TEST_F(WorksheetTotalTest, GroupTablesStackDownwardByTheirFloorsTheGapAndThreeRows)
{
    // A second item below the root: its own group, and its table six rows below the first.
    Folder(5, u"別棟");
    param.m_mainTree.Search(1)->m_children.push_back(TreeNode(5));
    param.m_tsuboRow = false;
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    Enter(u"建物 建物面積表");
    const Strings texts = Texts();
    const auto second = std::find(texts.begin(), texts.end(), "別棟@-7.5,-6 LB");
    ASSERT_NE(second, texts.end());
    EXPECT_EQ(*(second + 1), "別棟@3.75,-6.5 MM");
    EXPECT_EQ(*(second + 2), "2階@0,-7.5");
    EXPECT_EQ(*(second + 3), "0.00@7.5,-7.5");
    // No 坪 row: 合計 is the last row of each table.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("合計(坪)", 0) == 0; }),
              0);
    // The per-item tables start below both groups.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "A@-7.5,-13 LB"), texts.end());
}

TEST_F(WorksheetTotalTest, WithoutCalculatedFloorsATableHasOnlyItsTotalRows)
{
    for (CFloorParam& floor : param.m_floors) floor.m_calc = false;
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    Enter(u"建物 建物面積表");
    const Strings texts = Texts();
    EXPECT_EQ(Strings(texts.begin() + 4, texts.begin() + 12),
              (Strings{"合計@0,-1.5", "0.0@7.25,-1.5", "▲0.00@15,-1.5", "0.00@22.5,-1.5", "合計(坪)@0,-2.5",
                       "0.0@7.25,-2.5", "▲0.00@15,-2.5", "0.00@22.5,-2.5"}));
}

TEST_F(WorksheetTotalTest, TheLeftBorderRuleOfTheHeader)
{
    // G with the children A (A1, A2) and B: the entries A1, A2, A, B, G at depths 2, 2, 1, 1, 0.
    const CAreaTree tree = TreeNode(0, {TreeNode(10, {TreeNode(11, {TreeNode(12), TreeNode(13)}), TreeNode(14)})});
    const std::vector<CAreaTreeIndentArray> groups = tree.GetFlat();
    ASSERT_EQ(groups.size(), 1u);
    const CAreaTreeIndentArray& g = groups[0];
    ASSERT_EQ(g.size(), 5u);
    Strings borders;
    for (std::size_t i = 1; i < g.size(); ++i) {
        std::string levels;
        for (int level = 0; level <= 2; ++level) levels += g.IsLeftLine(&g[i], &g[i - 1], level) ? "|" : ".";
        borders.push_back(std::to_string(g[i].m_tree.m_code) + levels);
    }
    // Before A2 at level 2 only, before A at level 2, before B and G at levels 1 and 2.
    EXPECT_EQ(borders, (Strings{"13..|", "11..|", "14.||", "10.||"}));
    EXPECT_TRUE(g.IsLeftLine(&g[0], &g[0], 0));
    const CAreaTreeIndent outside;
    EXPECT_FALSE(g.IsLeftLine(&outside, &g[0], 0));
}

TEST_F(WorksheetTotalTest, TheHeaderNamesItemsAtTheirDepthAndTopsEachCellAboveIt)
{
    Folder(10, u"G");
    for (const auto& [code, name] : std::vector<std::pair<int, const char16_t*>>{{11, u"A"}, {12, u"A1"}, {13, u"A2"},
                                                                                 {14, u"B"}}) {
        Folder(code, name);
    }
    const CAreaTree tree = TreeNode(0, {TreeNode(10, {TreeNode(11, {TreeNode(12), TreeNode(13)}), TreeNode(14)})});
    CAreaTreeIndentArray group = tree.GetFlat()[0];
    CMyUserData record;
    record.SetType(CMyUserDataCore::TYPE_SUMETRA);
    record.SetVersion(1);
    GS::Array<API_Guid> created;
    ASSERT_EQ(CWorksheetTotal(&param).DrawTitle(&group, GS::UniString(u"G"), CKivCoord2D(0.0, 0.0), 0.5,
                                                CGSUtil::DefaultFloor, 1, &created, &record),
              NoError);
    // Three levels: the title on the header's top at y 2, the names at the levels of their depths.
    EXPECT_EQ(Texts(), (Strings{"G@-7.5,2 LB", "A1@3.75,-0.5 MM", "A2@11.25,-0.5 MM", "A@18.75,0.5 MM", "B@26.25,0.5 MM",
                                "G@33.75,1.5 MM"}));
    Strings across;
    Strings down;
    for (const std::string& line : Lines()) {
        const std::size_t blank = line.find(' ');
        const std::string from = line.substr(0, blank);
        const std::string to = line.substr(blank + 1);
        (from.substr(from.find(',')) == to.substr(to.find(',')) ? across : down).push_back(line);
    }
    // Top borders: A1 and A2 at levels 0 to 2, A and B at levels 0 and 1, G at level 0.
    EXPECT_EQ(across, (Strings{"-7.5,2 0,2", "0,2 7.5,2", "0,1 7.5,1", "0,0 7.5,0", "7.5,2 15,2", "7.5,1 15,1",
                               "7.5,0 15,0", "15,2 22.5,2", "15,1 22.5,1", "22.5,2 30,2", "22.5,1 30,1",
                               "30,2 37.5,2"}));
    // Left borders before A2 and A at level 2, before B and G at levels 1 and 2; G's right border on every level.
    EXPECT_EQ(down, (Strings{"-7.5,2 -7.5,-1", "0,2 0,-1", "7.5,0 7.5,-1", "15,0 15,-1", "22.5,1 22.5,0",
                             "22.5,0 22.5,-1", "37.5,2 37.5,1", "30,1 30,0", "37.5,1 37.5,0", "30,0 30,-1",
                             "37.5,0 37.5,-1"}));
    for (const API_Guid& guid : created) EXPECT_EQ(HostElements::UserDataBytes(guid).size(), 4u);
    EXPECT_EQ(created.GetSize(), 6u + 12u + 11u);
}

TEST_F(WorksheetTotalTest, ALeftOutTreeGetsNoSheetAndItsOldSheetStays)
{
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    Enter(u"建物 建物面積表");
    const std::vector<API_Guid> before = HostElements::List();
    HostDatabases::SetCurrent(HostDatabases::FloorPlan());
    param.m_noTableTrees.Add(1);
    param.m_currentTree = 0;
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    EXPECT_EQ(HostDatabases::OfType(APIWind_WorksheetID).size(), 1u);
    Enter(u"建物 建物面積表");
    EXPECT_EQ(HostElements::List(), before);
    EXPECT_EQ(param.m_currentTree, 0);
}

TEST_F(WorksheetTotalTest, AnotherOutputReplacesTheTablesAndKeepsWhatTheUserDrew)
{
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    Enter(u"建物 建物面積表");
    const std::size_t lines = HostElements::List(API_LineID).size();
    const API_Guid userLine = AddLine(0, 0, 1, 1, param.m_env.m_outputLayer);
    const API_Guid userText = AddText(0, 0, param.m_env.m_outputLayer);
    // The tree's items are gone but its top: the sheet keeps no old table.
    NodeOf(2).m_children.clear();
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    Enter(u"建物 建物面積表");
    EXPECT_TRUE(HostElements::Exists(userLine));
    EXPECT_TRUE(HostElements::Exists(userText));
    // The user's line, then the header (five lines), the grid (eight) and the item's table (eight).
    EXPECT_EQ(HostElements::List(API_LineID).size(), 1 + 5u + 8u + 8u);
    EXPECT_LT(HostElements::List(API_LineID).size(), lines);
    // A root without items below it: only what the user drew stays.
    NodeOf(1).m_children.clear();
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    Enter(u"建物 建物面積表");
    EXPECT_EQ(HostElements::List(), (std::vector<API_Guid>{userLine, userText}));
    // A renamed tree gets a sheet of its new name; the old one stays.
    param.m_area4.Search(1)->m_names.m_name = GS::UniString(u"本館");
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    EXPECT_TRUE(HasSheet(u"本館 建物面積表"));
    EXPECT_TRUE(HasSheet(u"建物 建物面積表"));
}

TEST_F(WorksheetTotalTest, TablesThatCannotBeDeletedAreNotDrawnAgain)
{
    HostProject::SetTeamwork(true, 1);
    param.m_teamworkUser = 1;
    ASSERT_EQ(CWorksheetTotal(&param).DoCreate(), NoError);
    Enter(u"建物 建物面積表");
    const std::vector<API_Guid> before = HostElements::List();
    HostElements::SetOwner(before.back(), 2);
    EXPECT_EQ(CWorksheetTotal(&param).DoCreate(), APIERR_NOTMINE);
    Enter(u"建物 建物面積表");
    EXPECT_EQ(HostElements::List(), before);
}

TEST_F(WorksheetTotalTest, TheTeamworkRequestsCoverLeftOutTreesToo)
{
    HostProject::SetTeamwork(true, 1);
    param.m_teamworkUser = 1;
    CWorksheetTotal tables(&param);
    EXPECT_TRUE(tables.GetTeamworkStatus());
    ASSERT_EQ(tables.DoCreate(), NoError);
    HostDatabases::SetCurrent(HostDatabases::FloorPlan());
    param.m_noTableTrees.Add(1);
    EXPECT_TRUE(tables.GetTeamworkStatus());
    EXPECT_EQ(tables.TeamworkRelease(), NoError);
    EXPECT_FALSE(tables.GetTeamworkStatus());
    EXPECT_EQ(tables.TeamworkReceive(), NoError);
    EXPECT_TRUE(tables.GetTeamworkStatus());
    EXPECT_EQ(HostDatabases::Current().typeID, APIWind_FloorPlanID);
}

} // namespace
