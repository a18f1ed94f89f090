// The calculation-tree palette's detail list and automatic-area list: figures and automatic areas taken into a
// calculation element by their pop-ups, by dragging them onto the tree and through the target dialog, the
// refusals in the wrong floor mode, the rounding types, the targets' names, the zones' colours and the header
// sort.
#include <string>

#include "AreaListFixture.h"
#include "CDlgEditArea2Target.h"
#include "HostAttributes.hpp"
#include "HostElements.hpp"
#include "PopUpEntries.h"

namespace {

using GS::UniString;
using namespace TreePaletteItem;
using Row = std::vector<std::string>;

const char16_t* const kNotFigureMode = u"計算要素の集計面積タイプが、求積区画に設定されていません";
const char16_t* const kNotAutoMode = u"計算要素の集計面積タイプが、自動作成区画に設定されていません";

// A figure that counts how often it rewrites its object.
class CountingFigure : public TestFigure {
public:
    using TestFigure::TestFigure;
    int ChangeParam(CSumetraParam*, bool) override { return ++rewrites, 0; }
    int rewrites = 0;
};

class DetailListTest : public AreaListFixture {
protected:
    // A figure of the area (1e-8 m²) on story 0, in no element; its object is a line on the plan.
    std::shared_ptr<CountingFigure> AddFigure(long long area, int itemNo, short layer = 1)
    {
        CSumetraParam& p = Param();
        auto figure = std::make_shared<CountingFigure>(&p, ++p.m_area1Counter, CItemType1Table::MARK_CIRCLE,
                                                       CItemType2Table::STYLE_NUMBER, itemNo);
        figure->area = area;
        figure->m_object.head.guid = AddLine(0.0, 0.0, 1.0, static_cast<double>(itemNo + 1), layer, 0);
        figure->m_object.head.layer = layer;
        CArea1ObjectArray& figures = p.m_floors.Search(0)->m_figures;
        figures.push_back(figure);
        figures.SetSortIndex();
        return figure;
    }
    void SetMode(const char16_t* element, CArea2ObjectFloor::MODE mode) { Record(element)->m_mode = mode; }
    void Refill(short id)
    {
        TreePalette()->SetDetailListItem(id);
        TreePalette()->SetAutoAreaListItem(id);
    }
    static Row Figures(short id) { return ColumnTexts(id, DetailList, "求積図形"); }
};

TEST_F(DetailListTest, FiguresAreTakenInAndOutWithTheOperatorPopUp)
{
    const short id = OpenWith(ShowDetails);
    ASSERT_NE(id, 0);
    const auto f1 = AddFigure(100000000, 0);
    const auto f2 = AddFigure(200000000, 1);
    const auto f3 = AddFigure(300000000, 2);
    SetMode(u"住戸A", CArea2ObjectFloor::MODE_AREA1);
    Select(id, {u"住戸A"});
    Refill(id);
    EXPECT_EQ(Headers(id, DetailList), (Row{"求積図形", "計算式", "面積", "端数処理", "端数処理後面積", "自動", "割当先", ""}));
    EXPECT_EQ(Figures(id), (Row{"○1", "○2", "○3"}));
    EXPECT_EQ(ColumnTexts(id, DetailList, "計算式"), (Row{"", "", ""}));
    // The pop-up lies on the first selected row with 未定義 for a figure not taken in.
    DGTest::SelectListRows(id, DetailList, {1, 3});
    EXPECT_EQ(DGListGetDialItemOnTabField(id, DetailList, 2), DetailOperator);
    EXPECT_EQ(PopUpSelectedValue(id, DetailOperator), 0);
    Choose(id, DetailOperator, COperatorTable::OPERATOR_MINUS);
    CArea2ObjectFloor* record = Record(u"住戸A");
    ASSERT_EQ(record->m_list.size(), 2u);
    EXPECT_EQ(record->m_list[0].m_figure.get(), f1.get());
    EXPECT_EQ(record->m_list[0].m_operator, COperatorTable::OPERATOR_MINUS);
    EXPECT_EQ(record->m_list[0].m_roundType, CRoundTypeTable::ROUND_DEFAULT);
    EXPECT_EQ(ColumnTexts(id, DetailList, "計算式"), (Row{"-", "", "-"}));
    EXPECT_EQ(ColumnTexts(id, DetailList, "割当先"), (Row{"住戸A", "", "住戸A"}));
    EXPECT_EQ(Element(u"住戸A")->GetOrgArea(&Param(), 0), -4000000);
    // Every figure of the element rewrote its object in one command.
    EXPECT_EQ(f1->rewrites, 1);
    EXPECT_EQ(f2->rewrites, 0);
    // "+" changes the operators; 未定義 takes the figures out, the others move up.
    DGTest::SelectListRows(id, DetailList, {1});
    Choose(id, DetailOperator, COperatorTable::OPERATOR_PLUS);
    EXPECT_EQ(record->m_list[0].m_operator, COperatorTable::OPERATOR_PLUS);
    Choose(id, DetailOperator, COperatorTable::OPERATOR_UNDEFINED);
    ASSERT_EQ(record->m_list.size(), 1u);
    EXPECT_EQ(record->m_list[0].m_figure.get(), f3.get());
    EXPECT_EQ(Element(u"住戸A")->GetOrgArea(&Param(), 0), -3000000);
}

TEST_F(DetailListTest, TheOperatorAndADropAreRefusedOutsideTheFigureModes)
{
    const short id = OpenWith(ShowDetails);
    ASSERT_NE(id, 0);
    AddFigure(100000000, 0);
    for (const auto mode : {CArea2ObjectFloor::MODE_MANUAL, CArea2ObjectFloor::MODE_AUTO}) {
        SetMode(u"住戸A", mode);
        Select(id, {u"住戸A"});
        Refill(id);
        DGTest::SelectListRows(id, DetailList, {1});
        if (mode == CArea2ObjectFloor::MODE_MANUAL) {
            // In mode 2 the operator is not offered at all.
            EXPECT_EQ(DGListGetDialItemOnTabField(id, DetailList, 2), 0);
        } else {
            DGTest::ExpectAlert(kNotFigureMode);
            Choose(id, DetailOperator, COperatorTable::OPERATOR_PLUS);
        }
        DGTest::ExpectAlert(kNotFigureMode);
        DGTest::DragDrop(id, DetailList, Tree, Item(id, u"住戸A"), DG_DRAG_INSERT_ON);
        EXPECT_TRUE(Record(u"住戸A")->m_list.empty());
    }
}

TEST_F(DetailListTest, DroppedFiguresAreTakenInWithPlusAndTwoElementsShowInTheTargets)
{
    const short id = OpenWith(ShowDetails);
    ASSERT_NE(id, 0);
    AddFigure(100000000, 0);
    AddFigure(200000000, 1);
    SetMode(u"住戸A", CArea2ObjectFloor::MODE_AREA1);
    SetMode(u"共用部", CArea2ObjectFloor::MODE_AUTOAREA1);
    Refill(id);
    DGTest::SelectListRows(id, DetailList, {1, 2});
    DGTest::DragDrop(id, DetailList, Tree, Item(id, u"住戸A"), DG_DRAG_INSERT_ON);
    // An entry of "-" becomes "+" by the drop too.
    Record(u"共用部")->m_list.emplace_back(Param().m_floors.Search(0)->m_figures[0], COperatorTable::OPERATOR_MINUS);
    DGTest::SelectListRows(id, DetailList, {1});
    DGTest::DragDrop(id, DetailList, Tree, Item(id, u"共用部"), DG_DRAG_INSERT_ON);
    EXPECT_EQ(Record(u"共用部")->m_list[0].m_operator, COperatorTable::OPERATOR_PLUS);
    EXPECT_EQ(Element(u"住戸A")->GetOrgArea(&Param(), 0), 3000000);
    Refill(id);
    EXPECT_EQ(ColumnTexts(id, DetailList, "割当先"), (Row{"住戸A,共用部", "住戸A"}));
    // Drops beside a tree item and onto a folder change nothing.
    DGTest::SelectListRows(id, DetailList, {2});
    DGTest::DragDrop(id, DetailList, Tree, Item(id, u"共用部"), DG_DRAG_INSERT_UNDER);
    DGTest::DragDrop(id, DetailList, Tree, Item(id, u"専有部"), DG_DRAG_INSERT_ON);
    EXPECT_EQ(Record(u"共用部")->m_list.size(), 1u);
}

TEST_F(DetailListTest, TheRoundingTypeOfAnEntryMarksItsRoundedArea)
{
    const short id = OpenWith(ShowDetails);
    ASSERT_NE(id, 0);
    // The first figure on the layer of the figures of the current tree, the second on another.
    const short layer = Param().GetLayer();
    AddFigure(123456789, 0, layer);
    AddFigure(100000000, 1, static_cast<short>(layer + 1));
    SetMode(u"住戸A", CArea2ObjectFloor::MODE_AREA1);
    Select(id, {u"住戸A"});
    Refill(id);
    // A figure on another layer than the tree's is grey.
    EXPECT_EQ(DGListGetItemColor(id, DetailList, 1), (DGColor{0, 0, 0}));
    EXPECT_EQ(DGListGetItemColor(id, DetailList, 2), (DGColor{50000, 50000, 50000}));
    DGTest::SelectListRows(id, DetailList, {1, 2});
    Choose(id, DetailOperator, COperatorTable::OPERATOR_PLUS);
    DGTest::SelectListRows(id, DetailList, {1});
    EXPECT_EQ(DGListGetDialItemOnTabField(id, DetailList, 4), DetailRoundType);
    EXPECT_EQ(Cell(id, DetailList, 1, "端数処理"), "デフォルト");
    const std::string plain = Cell(id, DetailList, 1, "端数処理後面積");
    EXPECT_NE(plain.find("1.23"), std::string::npos) << plain;
    Choose(id, DetailRoundType, CRoundTypeTable::ROUND_UP);
    EXPECT_EQ(Record(u"住戸A")->m_list[0].m_roundType, CRoundTypeTable::ROUND_UP);
    EXPECT_EQ(Cell(id, DetailList, 1, "端数処理"), "切り上げ");
    EXPECT_EQ(Cell(id, DetailList, 1, "端数処理後面積").substr(0, 1), "*");
    // 未定義 changes nothing.
    Choose(id, DetailRoundType, CRoundTypeTable::ROUND_UNDEFINED);
    EXPECT_EQ(Record(u"住戸A")->m_list[0].m_roundType, CRoundTypeTable::ROUND_UP);
    Choose(id, DetailRoundType, CRoundTypeTable::ROUND_DEFAULT);
    EXPECT_EQ(Cell(id, DetailList, 1, "端数処理後面積"), plain);
}

TEST_F(DetailListTest, TheHeaderSortStoresTheFiguresOrderAndKeepsRowsWithoutAKeyInPlace)
{
    const short id = OpenWith(ShowDetails);
    ASSERT_NE(id, 0);
    AddFigure(100000000, 0);
    AddFigure(300000000, 1);
    AddFigure(200000000, 2);
    SetMode(u"住戸A", CArea2ObjectFloor::MODE_AREA1);
    Select(id, {u"住戸A"});
    Refill(id);
    DGTest::SelectListRows(id, DetailList, {2});
    DGTest::ClickListHeader(id, DetailList, 1);
    DGTest::ClickListHeader(id, DetailList, 1);
    EXPECT_EQ(Figures(id), (Row{"○3", "○2", "○1"}));
    // The figure ○2 stays selected; the order is the figures' sort indexes.
    EXPECT_EQ(DGListGetSelected(id, DetailList, 1), 2);
    EXPECT_EQ(Param().m_floors.Search(0)->m_figures[0]->m_sortIndex, 2);
    // By area: only ○1 and ○3 are in the element; ○2 keeps its row.
    DGTest::SelectListRows(id, DetailList, {1, 3});
    Choose(id, DetailOperator, COperatorTable::OPERATOR_PLUS);
    DGTest::ClickListHeader(id, DetailList, 3);
    EXPECT_EQ(Figures(id), (Row{"○1", "○2", "○3"}));
}

// ---- Automatic-area list ------------------------------------------------------------------------------------------

class AutoAreaListTest : public DetailListTest {
protected:
    // A zone of the room name and the category colour on story 0, its automatic area with the figures of the
    // areas, each of the operator; the record's index on the floor.
    CAutoAreaParam& AddZoneArea(const char16_t* room, API_RGBColor colour, std::vector<long long> areas,
                                COperatorTable::OPERATOR op = COperatorTable::OPERATOR_PLUS)
    {
        API_Attribute category = {};
        category.header.typeID = API_ZoneCatID;
        category.zoneCat.rgb = colour;
        const short catInd = HostAttributes::Add(category, u"居室");
        API_Element zone = {};
        zone.header.typeID = API_ZoneID;
        zone.header.layer = 1;
        zone.zone.catInd = catInd;
        std::u16string(room).copy(reinterpret_cast<char16_t*>(zone.zone.roomName), 60);
        const API_Guid guid = HostElements::Add(zone);
        HostElements::SetInfoString(guid, UniString(u"Z-") + UniString(room));
        API_Elem_Head head = {};
        head.guid = guid;
        head.typeID = API_ZoneID;
        head.layer = 1;
        CFloorParam* floor = Param().m_floors.Search(0);
        floor->m_autoAreas.Add(CAutoAreaParam(&head));
        for (const long long area : areas) {
            auto figure = AddFigure(area, static_cast<int>(floor->m_figures.size()));
            figure->m_autoArea.m_guid = APIGuid2GSGuid(guid);
            figure->m_autoArea.m_operator = op;
        }
        return floor->m_autoAreas.back();
    }
    static Row Names(short id) { return ColumnTexts(id, AutoAreaList, "ｿﾞｰﾝ名"); }
};

TEST_F(AutoAreaListTest, AreasAreListedWithTheirZonesColoursAndTakenInByThePopUp)
{
    const short id = OpenWith(ShowAutoAreas);
    ASSERT_NE(id, 0);
    AddZoneArea(u"居間", {1.0, 0.5, 0.0}, {100000000, 200000000});
    AddZoneArea(u"寝室", {0.0, 0.0, 0.0}, {400000000}, COperatorTable::OPERATOR_MINUS);
    SetMode(u"住戸A", CArea2ObjectFloor::MODE_AUTO);
    Select(id, {u"住戸A"});
    Refill(id);
    EXPECT_EQ(Headers(id, AutoAreaList), (Row{"ｿﾞｰﾝ名", "ｿﾞｰﾝｶﾃｺﾞﾘ", "ﾚｲﾔｰ", "計算式", "割当先", "", ""}));
    EXPECT_EQ(Names(id), (Row{"Z-居間(居間)", "Z-寝室(寝室)"}));
    EXPECT_EQ(ColumnTexts(id, AutoAreaList, "ｿﾞｰﾝｶﾃｺﾞﾘ"), (Row{"居室", "居室"}));
    // The zone category's colour as every cell's background; black counts as none (white).
    EXPECT_EQ(DGListGetTabItemBackgroundColor(id, AutoAreaList, 1, 3), (DGColor{65535, 32767, 0}));
    EXPECT_EQ(DGListGetTabItemBackgroundColor(id, AutoAreaList, 2, 1), (DGColor{65535, 65535, 65535}));
    // Taking both in: the GUIDs and an entry per figure with the division's operator.
    DGTest::SelectListRows(id, AutoAreaList, {1, 2});
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AutoAreaList, 4), AutoAreaOperator);
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AutoAreaList, 6), 0);  // the button needs one row
    Choose(id, AutoAreaOperator, COperatorTable::OPERATOR_PLUS);
    CArea2ObjectFloor* record = Record(u"住戸A");
    EXPECT_EQ(record->m_autoAreas.size(), 2u);
    ASSERT_EQ(record->m_list.size(), 3u);
    EXPECT_EQ(record->m_list[2].m_operator, COperatorTable::OPERATOR_MINUS);
    EXPECT_EQ(Element(u"住戸A")->GetOrgArea(&Param(), 0), -1000000);
    EXPECT_EQ(ColumnTexts(id, AutoAreaList, "計算式"), (Row{"+", "+"}));
    EXPECT_EQ(ColumnTexts(id, AutoAreaList, "割当先"), (Row{"住戸A", "住戸A"}));
    // "+" again lists nothing twice; 未定義 takes the first out and rewrites its figures.
    Choose(id, AutoAreaOperator, COperatorTable::OPERATOR_PLUS);
    EXPECT_EQ(record->m_autoAreas.size(), 2u);
    DGTest::SelectListRows(id, AutoAreaList, {1});
    const auto& figures = Param().m_floors.Search(0)->m_figures;
    const int before = dynamic_cast<CountingFigure&>(*figures[0]).rewrites;
    Choose(id, AutoAreaOperator, COperatorTable::OPERATOR_UNDEFINED);
    EXPECT_EQ(record->m_autoAreas.size(), 1u);
    ASSERT_EQ(record->m_list.size(), 1u);
    EXPECT_GT(dynamic_cast<CountingFigure&>(*figures[0]).rewrites, before);
    EXPECT_EQ(ColumnTexts(id, AutoAreaList, "計算式"), (Row{"", "+"}));
}

TEST_F(AutoAreaListTest, ThePopUpIsNotOfferedAndDropsAreRefusedOutsideTheAutomaticModes)
{
    const short id = OpenWith(ShowAutoAreas);
    ASSERT_NE(id, 0);
    AddZoneArea(u"居間", {1.0, 1.0, 1.0}, {100000000});
    AddZoneArea(u"寝室", {1.0, 1.0, 1.0}, {100000000});
    SetMode(u"住戸A", CArea2ObjectFloor::MODE_AREA1);
    Select(id, {u"住戸A"});
    Refill(id);
    DGTest::SelectListRows(id, AutoAreaList, {1});
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AutoAreaList, 4), 0);
    // One alert per dragged row.
    DGTest::SelectListRows(id, AutoAreaList, {1, 2});
    DGTest::ExpectAlert(kNotAutoMode);
    DGTest::ExpectAlert(kNotAutoMode);
    DGTest::DragDrop(id, AutoAreaList, Tree, Item(id, u"住戸A"), DG_DRAG_INSERT_ON);
    EXPECT_TRUE(Record(u"住戸A")->m_autoAreas.empty());
    // In mode 4 the drop takes both in.
    SetMode(u"住戸A", CArea2ObjectFloor::MODE_AUTOAREA1);
    DGTest::SelectListRows(id, AutoAreaList, {1, 2});
    DGTest::DragDrop(id, AutoAreaList, Tree, Item(id, u"住戸A"), DG_DRAG_INSERT_ON);
    EXPECT_EQ(Record(u"住戸A")->m_autoAreas.size(), 2u);
    EXPECT_EQ(Record(u"住戸A")->m_list.size(), 2u);
}

TEST_F(AutoAreaListTest, TheTargetDialogListsTheTreesElementsAndChangesOnlyWhatWasTicked)
{
    const short id = OpenWith(ShowAutoAreas);
    ASSERT_NE(id, 0);
    CAutoAreaParam& area = AddZoneArea(u"居間", {1.0, 1.0, 1.0}, {100000000});
    SetMode(u"住戸A", CArea2ObjectFloor::MODE_AUTO);
    SetMode(u"住戸B", CArea2ObjectFloor::MODE_AUTO);
    SetMode(u"共用部", CArea2ObjectFloor::MODE_MANUAL);
    Refill(id);
    DGTest::SelectListRows(id, AutoAreaList, {1});
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AutoAreaList, 6), AutoAreaTargets);
    DGTest::DragDrop(id, AutoAreaList, Tree, Item(id, u"住戸A"), DG_DRAG_INSERT_ON);
    ASSERT_EQ(Record(u"住戸A")->m_autoAreas.size(), 1u);
    DGTest::SelectListRows(id, AutoAreaList, {1});
    DGTest::ExpectModal(CDlgEditArea2Target::ResId, [](short dialog) {
        using D = CDlgEditArea2Target;
        // The elements in tree order; 住戸A takes the area in.
        ASSERT_EQ(DGListGetItemCount(dialog, D::ItemList), 3);
        EXPECT_EQ(DGListGetTabItemText(dialog, D::ItemList, 1, 1), UniString(u"住戸A"));
        EXPECT_EQ(DGListGetTabItemText(dialog, D::ItemList, 1, 2), UniString(u"V"));
        EXPECT_EQ(DGListGetTabItemText(dialog, D::ItemList, 3, 1), UniString(u"共用部"));
        // 住戸A out, 住戸B and 共用部 in.
        DGTest::SelectListRows(dialog, D::ItemList, {1});
        DGTest::SetValue(dialog, D::ItemCheck, 0);
        DGTest::SelectListRows(dialog, D::ItemList, {2, 3});
        DGTest::SetValue(dialog, D::ItemCheck, 1);
        DGTest::Click(dialog, DG_OK);
    });
    // 共用部 is in mode 2: its alert, and it stays without the area.
    DGTest::ExpectAlert(kNotAutoMode);
    DGTest::Click(id, AutoAreaTargets);
    EXPECT_TRUE(Record(u"住戸A")->m_autoAreas.empty());
    EXPECT_TRUE(Record(u"住戸A")->m_list.empty());
    EXPECT_EQ(Record(u"住戸B")->m_autoAreas.size(), 1u);
    EXPECT_TRUE(Record(u"共用部")->m_autoAreas.empty());
    EXPECT_EQ(TreePalette()->GetAutoAreaTarget(&area), UniString(u"住戸B"));
    // Cancel changes nothing.
    DGTest::SelectListRows(id, AutoAreaList, {1});
    DGTest::ExpectModal(CDlgEditArea2Target::ResId, [](short dialog) {
        DGTest::SelectListRows(dialog, CDlgEditArea2Target::ItemList, {2});
        DGTest::SetValue(dialog, CDlgEditArea2Target::ItemCheck, 0);
        DGTest::Click(dialog, DG_CANCEL);
    });
    DGTest::Click(id, AutoAreaTargets);
    EXPECT_EQ(Record(u"住戸B")->m_autoAreas.size(), 1u);
}

TEST_F(AutoAreaListTest, TheHeaderSortReordersTheFloorsRecords)
{
    const short id = OpenWith(ShowAutoAreas);
    ASSERT_NE(id, 0);
    AddZoneArea(u"b", {1.0, 1.0, 1.0}, {});
    AddZoneArea(u"c", {1.0, 1.0, 1.0}, {});
    AddZoneArea(u"a", {1.0, 1.0, 1.0}, {});
    Refill(id);
    DGTest::SelectListRows(id, AutoAreaList, {3});
    DGTest::ClickListHeader(id, AutoAreaList, 1);
    EXPECT_EQ(Names(id), (Row{"Z-a(a)", "Z-b(b)", "Z-c(c)"}));
    EXPECT_EQ(DGListGetSelected(id, AutoAreaList, 1), 1);
    DGTest::ClickListHeader(id, AutoAreaList, 1);
    EXPECT_EQ(Names(id), (Row{"Z-c(c)", "Z-b(b)", "Z-a(a)"}));
    EXPECT_EQ(Param().m_floors.Search(0)->m_autoAreas.front().GetName(), UniString(u"Z-c(c)"));
    // The button column sorts nothing.
    DGTest::ClickListHeader(id, AutoAreaList, 6);
    EXPECT_EQ(Names(id), (Row{"Z-c(c)", "Z-b(b)", "Z-a(a)"}));
}

TEST_F(AutoAreaListTest, SelectingRowsSelectsTheirSourcesOnThePlan)
{
    const short id = OpenWith(ShowAutoAreas);
    ASSERT_NE(id, 0);
    const API_Guid zone = AddZoneArea(u"居間", {1.0, 1.0, 1.0}, {}).m_head.guid;
    Refill(id);
    DGTest::SelectListRows(id, AutoAreaList, {1});
    EXPECT_EQ(PlanSelection(), (std::vector<API_Guid>{zone}));
}

}  // namespace
