// The area-drawing worksheets of the two-storey project: which sheets each floor gets and their names, the figure
// copies and the schedules with their places in the three layouts, a second output replacing the first, the
// cancel, and the teamwork requests on the sheets. Places are worked out from the settings' defaults at the
// sheets' scale 100: one text height u = 0.5 m, a schedule's width with its gap W = 61 u = 30.5 m, a row step
// R = 1 m, row gaps of 1 (figure list) and 10 (the others).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaFigureCommon.h"
#include "CWorksheetFloor.h"
#include "PlatformState.hpp"
#include "ProcessWindow.hpp"
#include "WorksheetFixture.h"

namespace {

using Rows = std::vector<std::string>;
using Strings = std::vector<std::string>;

class WorksheetFloorTest : public WorksheetFixture {
protected:
    // The parts and places of the sheet's objects in creation order: "part x,y".
    static Strings Layout()
    {
        Strings placed;
        for (const Placed& object : PlacedObjects()) {
            const std::string part = object.Part();
            char where[64];
            std::snprintf(where, sizeof where, " %g,%g", object.element.object.pos.x, object.element.object.pos.y);
            const std::string name = part == "OrvekSoftwareAreaSchedule" ? object.Text("matrix_title") : part;
            placed.push_back((name.empty() ? "(list)" : name) + where);
        }
        return placed;
    }

    // A folder appended under the top item of the first tree, listing its children (none): its code.
    int AddListFolder(const char16_t* name)
    {
        CArea4Object& made = param.m_area4.emplace_back(&param, CAreaNameArray(name), ++param.m_itemCounter,
                                                        CArea2ListTypeTable::LISTTYPE_FORMULA,
                                                        CItemType1Table::MARK_BULLSEYE, CItemType2Table::STYLE_NUMBER,
                                                        5, -1);
        const CRoundTypeItem cut2(CRoundTypeTable::ROUND_DOWN, 2);
        EXPECT_TRUE(param.m_mainTree.Insert2(param.m_mainTree.Search(tree1)->m_children[0].m_code, made.m_code, cut2,
                                             cut2));
        return made.m_code;
    }
};

TEST_F(WorksheetFloorTest, EachFloorGetsASheetPerTreeItCalculatesNamedAfterTheTreeAndTheFloor)
{
    ASSERT_EQ(CreateFloor(0), NoError);
    // The current tree is left at the last tree written; the output driver puts it back.
    EXPECT_EQ(param.m_currentTree, tree2);
    ASSERT_EQ(CreateFloor(1), NoError);
    EXPECT_EQ(SheetNames(), (Strings{"面積計算 1階", "別計算 1階", "面積計算 2階"}));
    for (const API_DatabaseInfo& sheet : HostDatabases::OfType(APIWind_WorksheetID)) {
        EXPECT_EQ(GS::UniString(sheet.ref), GS::UniString(u"求積図"));
    }
    // Each sheet was written as one undoable command, and the last one is in front.
    Strings commands;
    for (const HostUndoRecord& command : HostEvents::UndoCommands()) {
        if (command.title == GS::UniString(u"スメトラ[出力]")) commands.push_back(command.result == NoError ? "OK" : "!");
    }
    EXPECT_EQ(commands, (Strings{"OK", "OK", "OK"}));
    EXPECT_EQ(GS::UniString(HostDatabases::FrontWindow().name), GS::UniString(u"面積計算 2階"));
    EXPECT_EQ(HostDatabases::Current().typeID, APIWind_WorksheetID);
}

TEST_F(WorksheetFloorTest, TheFloorLabelIsTheStorysNameOrItsNumberCountedFromOne)
{
    HostProject::SetStories(-1, {-3.0, 0.0, 3.0}, {u"", u"", u"2F"});
    const GS::UniString tree(u"建物");
    EXPECT_EQ(CWorksheetFloor::GetSheetName(tree, -1), GS::UniString(u"建物 B1階"));
    EXPECT_EQ(CWorksheetFloor::GetSheetName(tree, 0), GS::UniString(u"建物 1階"));
    EXPECT_EQ(CWorksheetFloor::GetSheetName(tree, 1), GS::UniString(u"建物 2F"));
}

TEST_F(WorksheetFloorTest, TheFirstFloorsSheetHoldsTheFigureCopiesAndTheSchedulesInRowsOfLayoutOne)
{
    ASSERT_EQ(CreateFloor(0), NoError);
    const InDatabase sheet(*Sheet(u"面積計算 1階"));
    // The copies lie where the figures lie; their boxes end at x 31 (the circle's, from 30) and y 10 (the zone's
    // strip). The figure list starts one text height right of that; the folder row a list's width further; the
    // element row 14 rows below the folder row's top, and the automatic areas 14 rows below that.
    EXPECT_EQ(Layout(), (Strings{"OrvekSoftwareAreaCircle 30,0", "OrvekSoftwareAreaRect 0,0",
                                 "OrvekSoftwareAreaRect 4,4", "(list) 31.5,10", "延床面積 62,10", "1階床 62,-4",
                                 "2階床,東 92.5,-4", "手入力 123,-4", "R-1(居間) 62,-18"}));
    for (const Placed& object : PlacedObjects()) {
        EXPECT_EQ(object.element.header.layer, outputLayer) << object.Part();
        EXPECT_TRUE(Tagged(object.element.header.guid)) << object.Part();
    }
    const std::vector<Placed> schedules = PlacedSchedules();
    ASSERT_EQ(schedules.size(), 6u);
    EXPECT_EQ(schedules[0].Rows(), (Rows{"○|1|1.000×1.000×3.14|3.140000", "□|1|10.000×10.000|100.000000",
                                         "□|2|2.000×2.000|4.000000"}));
    EXPECT_EQ(schedules[0].Text("total_val_text"), A2("107.14"));
    EXPECT_EQ(schedules[1].Rows(), Rows{"◎|1|A#+B|" + A2("111.64")});
    EXPECT_TRUE(schedules[1].FreeInput(1));
    EXPECT_EQ(schedules[2].Rows(), Rows{"◇|1|○1+□1-□2|" + A2("99.14")});
    // An element listed by rows without entries on this floor still has its total row.
    EXPECT_EQ(schedules[3].Rows(), Rows{"◇|2|合計|" + A2("0")});
    // The hand-typed floor of a list element is its one-row total.
    EXPECT_EQ(schedules[4].Text("type"), "求積表の合計");
    EXPECT_EQ(schedules[4].Rows(), Rows{"◇|3|2.5×5|" + A2("12.5")});
    EXPECT_EQ(schedules[5].Rows(), (Rows{"□|1|10.000×10.000|" + A2("100"), "□|2|2.000×2.000|-" + A2("4"),
                                         "||合計|" + A2("96")}));
}

TEST_F(WorksheetFloorTest, LayoutsTwoAndThreeStackTheSchedulesInColumns)
{
    // A second folder below the top item; the top item lists its children's rows on this floor: the element rows
    // of 1階床 (one), of 2階床,東 (its two figures and itself), of 手入力 (one) and the new folder's, six in all.
    AddListFolder(u"別棟");
    param.m_area4.Search(param.m_mainTree.Search(tree1)->m_children[0].m_code)->m_listType =
        CArea2ListTypeTable::LISTTYPE_LIST;
    struct Case {
        int layout;
        Strings placed;
    };
    // The copies end at (15, 4); the list at 15.5, the folder column at 46, the elements one column right of it.
    for (const Case& c :
         {Case{1, {"(list) 15.5,4", "延床面積 46,4", "別棟 76.5,4", "1階床 46,-10", "2階床,東 76.5,-10", "手入力 107,-10"}},
          // Layout 2: folders 14 rows apart; elements below each other by their rows and gaps (4, 5, 3 rows).
          Case{2, {"(list) 15.5,4", "延床面積 46,4", "別棟 46,-10", "1階床 76.5,4", "2階床,東 76.5,-10", "手入力 76.5,-25"}},
          // Layout 3: the second folder below the first by its rows (six, the header's two, the end's two) and
          // the gap.
          Case{3, {"(list) 15.5,4", "延床面積 46,4", "別棟 46,-16", "1階床 76.5,4", "2階床,東 76.5,-10", "手入力 76.5,-25"}}}) {
        param.m_outputLayout = c.layout;
        ASSERT_EQ(CreateFloor(1), NoError);
        const InDatabase sheet(*Sheet(u"面積計算 2階"));
        Strings placed = Layout();
        placed.erase(placed.begin(), placed.begin() + 2);  // the two copies
        EXPECT_EQ(placed, c.placed) << "layout " << c.layout;
    }
}

TEST_F(WorksheetFloorTest, ASecondOutputReplacesTheAddOnsElementsAndKeepsTheUsers)
{
    ASSERT_EQ(CreateFloor(0), NoError);
    const API_DatabaseInfo info = *Sheet(u"面積計算 1階");
    std::vector<API_Guid> before;
    API_Guid userLine = {};
    API_Guid userText = {};
    {
        const InDatabase sheet(info);
        before = HostElements::List();
        userLine = AddLine(0, 0, 5, 5, outputLayer);
        userText = AddText(1, 1, outputLayer);
        // A figure part's object the user placed there goes like a copy; a tagged text like the add-on's own.
        int rect = 0;
        ASSERT_EQ(GetLibPartInd(GS::UniString(u"OrvekSoftwareAreaRect"), &rect), NoError);
        AddObject(rect, outputLayer);
        TagElement(AddText(2, 2, outputLayer), 700);
    }
    ASSERT_EQ(CreateFloor(0), NoError);
    EXPECT_EQ(SheetNames(), (Strings{"面積計算 1階", "別計算 1階"}));
    const InDatabase sheet(info);
    for (const API_Guid& guid : before) EXPECT_FALSE(HostElements::Exists(guid));
    EXPECT_TRUE(HostElements::Exists(userLine));
    EXPECT_TRUE(HostElements::Exists(userText));
    EXPECT_EQ(HostElements::List(API_TextID).size(), 1u);
    EXPECT_EQ(Layout().size(), 9u);
}

TEST_F(WorksheetFloorTest, ARenamedTreeGetsANewSheetAndALeftOutTreeNone)
{
    ASSERT_EQ(CreateFloor(0), NoError);
    param.m_area4.Search(tree1)->m_names.m_name = GS::UniString(u"延床");
    param.m_floors.Search(0)->m_notOutput.Add(tree2);
    ASSERT_EQ(CreateFloor(0), NoError);
    EXPECT_EQ(SheetNames(), (Strings{"面積計算 1階", "別計算 1階", "延床 1階"}));
    const InDatabase sheet(*Sheet(u"面積計算 1階"));
    EXPECT_EQ(Layout().size(), 9u);
}

TEST_F(WorksheetFloorTest, FiguresOffTheTreesLayerGetNoCopiesAndNoList)
{
    param.m_mainTree.Search(tree1)->m_layer = HostAttributes::AddLayer(GS::UniString(u"別レイヤ"));
    ASSERT_EQ(CreateFloor(0), NoError);
    const InDatabase sheet(*Sheet(u"面積計算 1階"));
    // The schedules start at one text height and a list's width from the origin.
    const Strings placed = Layout();
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.front(), "延床面積 31,0");
    EXPECT_EQ(placed.size(), 5u);
}

TEST_F(WorksheetFloorTest, TheAutomaticAreaSchedulesNeedTheSwitchAndAnAreaWithoutFiguresGetsNone)
{
    // A second source whose figures are gone: no object, but its column is passed.
    CAutoAreaParam gone;
    gone.m_head.guid = GSGuid2APIGuid(GS::Guid::CreateNew());
    gone.m_head.floorInd = 0;
    param.m_floors.Search(0)->m_autoAreas.insert(param.m_floors.Search(0)->m_autoAreas.begin(), gone);
    ASSERT_EQ(CreateFloor(0), NoError);
    {
        const InDatabase sheet(*Sheet(u"面積計算 1階"));
        EXPECT_EQ(Layout().back(), "R-1(居間) 92.5,-18");
    }
    param.m_outputAutoArea = false;
    ASSERT_EQ(CreateFloor(0), NoError);
    const InDatabase sheet(*Sheet(u"面積計算 1階"));
    EXPECT_EQ(Layout().back(), "手入力 123,-4");
}

TEST_F(WorksheetFloorTest, ATreeWithoutItemsBelowItsRootGetsNoScheduleOfItemsAndTheDebugOutputSaysSo)
{
    param.m_mainTree.Search(tree2)->m_children.clear();
    PlatformClearDebugOutput();
    ASSERT_EQ(CreateFloor(0), NoError);
    const InDatabase sheet(*Sheet(u"別計算 1階"));
    const Strings placed = Layout();
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[3], "(list) 31.5,10");
    EXPECT_EQ(placed[4], "R-1(居間) 62,-18");
    EXPECT_NE(PlatformDebugOutput().find("no item below its root"), std::string::npos);
}

TEST_F(WorksheetFloorTest, ACancelWhileTheFiguresAreCopiedEndsEachSheetWithTheCancelCode)
{
    ProcessWindow::CancelAt(1);
    EXPECT_EQ(CreateFloor(0), APIERR_CANCEL);
    ProcessWindow::CancelAt(0);
    for (const HostUndoRecord& command : HostEvents::UndoCommands()) {
        if (command.title == GS::UniString(u"スメトラ[出力]")) {
            EXPECT_EQ(command.result, APIERR_CANCEL);
        }
    }
    const InDatabase sheet(*Sheet(u"面積計算 1階"));
    EXPECT_EQ(Layout(), Strings{"OrvekSoftwareAreaCircle 30,0"});
}

TEST_F(WorksheetFloorTest, TheTeamworkRequestsCoverEveryTreesSheetOfTheStory)
{
    HostProject::SetTeamwork(true, 1);
    param.m_teamworkUser = 1;
    CWorksheetFloor sheets(&param);
    // No sheet yet: nothing to ask for, and everything counts as the user's.
    EXPECT_TRUE(sheets.GetTeamworkStatus(0));
    EXPECT_EQ(sheets.TeamworkRelease(0), NoError);
    ASSERT_EQ(CreateFloor(0), NoError);
    HostDatabases::SetCurrent(HostDatabases::FloorPlan());
    param.m_currentTree = tree1;
    // The sheets' new elements are the user's; released, they are not, and reserved again they are.
    EXPECT_TRUE(sheets.GetTeamworkStatus(0));
    EXPECT_EQ(sheets.TeamworkRelease(0), NoError);
    EXPECT_FALSE(sheets.GetTeamworkStatus(0));
    EXPECT_EQ(sheets.TeamworkReceive(0), NoError);
    EXPECT_TRUE(sheets.GetTeamworkStatus(0));
    // Every tree's sheet counts, left out of the output or not; other stories' sheets do not.
    param.m_floors.Search(0)->m_notOutput.Add(tree2);
    API_Guid held = {};
    {
        const InDatabase sheet(*Sheet(u"別計算 1階"));
        held = PlacedSchedules().front().element.header.guid;
        HostElements::SetOwner(held, 2);
    }
    EXPECT_FALSE(sheets.GetTeamworkStatus(0));
    EXPECT_TRUE(sheets.GetTeamworkStatus(1));
    // The requests leave the current database and tree as they were.
    EXPECT_EQ(HostDatabases::Current().typeID, APIWind_FloorPlanID);
    EXPECT_EQ(param.m_currentTree, tree1);
}

TEST_F(WorksheetFloorTest, ASheetWhoseElementsAnotherUserHoldsIsNotRewritten)
{
    HostProject::SetTeamwork(true, 1);
    param.m_teamworkUser = 1;
    ASSERT_EQ(CreateFloor(0), NoError);
    const API_DatabaseInfo info = *Sheet(u"面積計算 1階");
    std::vector<API_Guid> before;
    {
        const InDatabase sheet(info);
        before = HostElements::List();
        HostElements::SetOwner(before[4], 2);
    }
    // The other tree's sheet is written; the result is that of the last tree.
    EXPECT_EQ(CreateFloor(0), NoError);
    param.m_floors.Search(0)->m_notOutput.Add(tree2);
    EXPECT_EQ(CreateFloor(0), APIERR_NOTMINE);
    const InDatabase sheet(info);
    EXPECT_EQ(HostElements::List(), before);
}

} // namespace
