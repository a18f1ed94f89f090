// The calculation-tree palette's area list: its columns and the column dialog, its rows, every cell editor with
// the value it stores or refuses, the floor modes, manual values, names and colours, the header sort and the
// dragging of rows.
#include <functional>

#include "AreaListFixture.h"
#include "CDlgEditAreaListItem.h"
#include "CGSUtil.h"
#include "HostAttributes.hpp"
#include "PopUpEntries.h"

namespace {

using GS::UniString;
using namespace TreePaletteItem;
using Row = std::vector<std::string>;

class AreaListTest : public AreaListFixture {
protected:
    short Open() { return OpenWith(ShowAreas); }

    // Every column shown, the list rebuilt.
    void ShowAllColumns(short id)
    {
        for (CAreaListItem& column : Param().m_areaListColumns) column.m_shown = true;
        TreePalette()->SetAreaListHeader(id);
        TreePalette()->SetAreaListItem(id);
    }

    static Row Names(short id) { return ColumnTexts(id, AreaList, "名前(階)"); }
};

TEST_F(AreaListTest, TheDefaultColumnsAndOneRowPerTreeItemInListOrder)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    EXPECT_EQ(Headers(id, AreaList), (Row{"記号", "番号", "符号", "名前(階)", "種類", "集計面積", "計算式", "丸目桁数(建物)",
                                         "丸目桁数(各階)", "改行", "合計欄表示", "色", ""}));
    DGListTabData tabs[13] = {};
    DGListGetTabData(id, AreaList, 13, tabs);
    EXPECT_EQ(tabs[0].endPos - tabs[0].begPos, 40);
    EXPECT_EQ(tabs[2].justFlag, DG_IS_CENTER);
    EXPECT_EQ(tabs[3].endPos - tabs[3].begPos, 100);
    EXPECT_EQ(tabs[12].endPos - tabs[12].begPos, 0);
    EXPECT_EQ(tabs[12].justFlag, DG_IS_RIGHT);
    // Only the closing column has no cell editor: header font 0x20 there alone.
    EXPECT_EQ(DGListGetHeaderItemFont(id, AreaList, 13), 0x20);
    EXPECT_NE(DGListGetHeaderItemFont(id, AreaList, 1), 0x20);
    // Rows by list index: the items numbered in post-order of the tree.
    EXPECT_EQ(Names(id), (Row{"住戸A", "住戸B", "専有部", "共用部", "建物"}));
    EXPECT_EQ(ColumnTexts(id, AreaList, "記号"), (Row{"□", "□", "無", "□", "無"}));
    EXPECT_EQ(ColumnTexts(id, AreaList, "番号"), (Row{"1,2,3", "1,2,3", "I,II,III", "1,2,3", "I,II,III"}));
    EXPECT_EQ(ColumnTexts(id, AreaList, "符号"), (Row{"+", "+", "+", "+", "+"}));
    // An element without a record for the story gets one in mode 3; folders have no mode, total display or formula.
    EXPECT_EQ(ColumnTexts(id, AreaList, "集計面積"), (Row{"自動分割区画", "自動分割区画", "", "自動分割区画", ""}));
    EXPECT_EQ(ColumnTexts(id, AreaList, "合計欄表示"), (Row{"表示(記号有)", "表示(記号有)", "", "表示(記号有)", ""}));
    EXPECT_EQ(ColumnTexts(id, AreaList, "丸目桁数(建物)"), (Row(5, "小数点第2位")));
    EXPECT_EQ(ColumnTexts(id, AreaList, "改行"), (Row(5, "自動")));
    // The colour column's cells are painted by the palette.
    EXPECT_TRUE(DGListGetTabItemOwnerDrawFlag(id, AreaList, 1, 12));
    EXPECT_EQ(DGListGetItemUserData(id, AreaList, 3), reinterpret_cast<DGUserData>(NodeNamed(u"専有部")));
}

TEST_F(AreaListTest, TheColumnDialogShowsAndHidesColumnsAndCancelChangesNothing)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    DGTest::ExpectModal(CDlgEditAreaListItem::ResId, [](short dialog) { DGTest::Click(dialog, DG_CANCEL); });
    DGTest::Click(id, Columns);
    EXPECT_EQ(Headers(id, AreaList).size(), 13u);

    DGTest::ExpectModal(CDlgEditAreaListItem::ResId, [](short dialog) {
        using D = CDlgEditAreaListItem;
        // 記号番号 shown, 名前(階) hidden.
        DGTest::SelectListRows(dialog, D::ItemList, {3});
        DGTest::SetValue(dialog, D::ItemCheck, 1);
        DGTest::SelectListRows(dialog, D::ItemList, {5});
        DGTest::SetValue(dialog, D::ItemCheck, 0);
        DGTest::Click(dialog, DG_OK);
    });
    DGTest::Click(id, Columns);
    // 記号番号 takes its own place, between 番号 and 符号; it has no editor.
    EXPECT_EQ(Headers(id, AreaList), (Row{"記号", "番号", "記号番号", "符号", "種類", "集計面積", "計算式", "丸目桁数(建物)",
                                         "丸目桁数(各階)", "改行", "合計欄表示", "色", ""}));
    EXPECT_EQ(ColumnTexts(id, AreaList, "記号番号"), (Row{"□1", "□2", "無I", "□3", "無II"}));
    EXPECT_EQ(DGListGetHeaderItemFont(id, AreaList, 3), 0x20);
    EXPECT_FALSE(DGIsItemVisible(id, AreaName));
    EXPECT_TRUE(Param().m_areaListColumns.Search(3)->m_shown);
    EXPECT_FALSE(Param().m_areaListColumns.Search(5)->m_shown);
    // The choice is stored with the project data: the palette opened anew shows it.
    DGTest::Click(id, Back);
    const short again = OpenTree();
    ASSERT_NE(again, 0);
    EXPECT_EQ(Headers(again, AreaList)[2], "記号番号");
}

// ---- Cell editors --------------------------------------------------------------------------------------------------

struct EditorCase {
    const char* header;
    short item;
    long long value;         // the entry chosen
    const char* cell;        // the cell's text afterwards
    bool stored;             // false: refused, the item stays as it was
};

TEST_F(AreaListTest, EveryPopUpEditorShowsTheRowsValueAndStoresOrRefusesTheChoice)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    ShowAllColumns(id);
    using RT = CRoundTypeTable;
    const std::vector<EditorCase> cases = {
        {"記号", AreaMark, CItemType1Table::MARK_CIRCLE, "○", true},
        {"記号", AreaMark, 0, "○", false},
        {"番号", AreaStyle, CItemType2Table::STYLE_UPPER, "A,B,C", true},
        {"番号", AreaStyle, 0, "A,B,C", false},
        {"符号", AreaOperator, COperatorTable::OPERATOR_MINUS, "-", true},
        {"種類", AreaListType, CArea2ListTypeTable::LISTTYPE_LIST, "一覧表集計", true},
        {"端数処理", AreaRoundType, RT::ROUND_UP, "切り上げ", true},
        {"端数処理", AreaRoundType, 0, "切り上げ", false},
        {"合計欄表示", AreaShowTotal, CArea2Object::SHOWTOTAL_NONE, "表示しない", true},
        {"改行", AreaAutoCr, 0, "手動", true},
        {"丸目処理(建物)", AreaTotalType, RT::ROUND_HALFUP, "四捨五入", true},
        {"丸目処理(建物)", AreaTotalType, RT::ROUND_DEFAULT, "四捨五入", false},
        {"丸目処理(建物)", AreaTotalType, 0, "四捨五入", false},
        {"丸目桁数(建物)", AreaTotalDigits, 0, "小数点第0位", true},
        {"丸目処理(各階)", AreaFloorType, RT::ROUND_UP, "切り上げ", true},
        {"丸目処理(各階)", AreaFloorType, RT::ROUND_DEFAULT, "切り上げ", false},
        {"丸目桁数(各階)", AreaFloorDigits, 6, "小数点第6位", true},
        {"集計面積", AreaMode, CArea2ObjectFloor::MODE_AREA1, "求積区画", true},
    };
    const short row = 1;  // 住戸A
    for (const EditorCase& c : cases) {
        DGTest::SelectListRows(id, AreaList, {row});
        const short column = Column(id, AreaList, c.header);
        ASSERT_NE(column, 0) << c.header;
        // The pop-up lies over the cell and shows the row's value.
        EXPECT_EQ(DGListGetDialItemOnTabField(id, AreaList, column), c.item) << c.header;
        const long long before = PopUpSelectedValue(id, c.item);
        Choose(id, c.item, c.value);
        EXPECT_EQ(Cell(id, AreaList, row, c.header), c.cell) << c.header << " " << c.value;
        // After the change the pop-up shows what is stored.
        EXPECT_EQ(PopUpSelectedValue(id, c.item), c.stored ? c.value : before) << c.header << " " << c.value;
    }
    CAreaObject* a = Object(u"住戸A");
    const CAreaTree* node = NodeNamed(u"住戸A");
    EXPECT_EQ(a->m_mark, CItemType1Table::MARK_CIRCLE);
    EXPECT_EQ(a->m_style, CItemType2Table::STYLE_UPPER);
    EXPECT_EQ(node->m_operator, COperatorTable::OPERATOR_MINUS);
    EXPECT_EQ(a->m_listType, CArea2ListTypeTable::LISTTYPE_LIST);
    EXPECT_EQ(a->m_roundType, RT::ROUND_UP);
    EXPECT_EQ(Element(u"住戸A")->m_showTotal, CArea2Object::SHOWTOTAL_NONE);
    EXPECT_FALSE(a->m_autoCr);
    EXPECT_EQ(node->m_totalRule, CRoundTypeItem(RT::ROUND_HALFUP, 0));
    EXPECT_EQ(node->m_floorRule, CRoundTypeItem(RT::ROUND_UP, 6));
    EXPECT_EQ(Record(u"住戸A")->m_mode, CArea2ObjectFloor::MODE_AREA1);
    // The mark change renumbered the tree: 住戸A is the first ○.
    EXPECT_EQ(a->m_itemNo, 0);
    EXPECT_EQ(Object(u"共用部")->m_itemNo, 1);
}

TEST_F(AreaListTest, AChoiceAppliesToEverySelectedRowAndElementOnlyColumnsPassFoldersOver)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    ShowAllColumns(id);
    DGTest::SelectListRows(id, AreaList, {2, 3});  // 住戸B and the folder 専有部
    // Folders have no show-total cell and no editor there; the first selected row carries the editors.
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AreaList, Column(id, AreaList, "合計欄表示")), AreaShowTotal);
    Choose(id, AreaShowTotal, CArea2Object::SHOWTOTAL_NOMARK);
    Choose(id, AreaRoundType, CRoundTypeTable::ROUND_HALFUP);
    EXPECT_EQ(Element(u"住戸B")->m_showTotal, CArea2Object::SHOWTOTAL_NOMARK);
    EXPECT_EQ(Object(u"住戸B")->m_roundType, CRoundTypeTable::ROUND_HALFUP);
    EXPECT_EQ(Object(u"専有部")->m_roundType, CRoundTypeTable::ROUND_HALFUP);
    EXPECT_EQ(Cell(id, AreaList, 3, "合計欄表示"), "");
    // A folder's row takes no show-total, mode or formula editor.
    DGTest::SelectListRows(id, AreaList, {3});
    for (const char* header : {"合計欄表示", "集計面積", "計算式", "面積"}) {
        EXPECT_EQ(DGListGetDialItemOnTabField(id, AreaList, Column(id, AreaList, header)), 0) << header;
    }
    // With no row selected no editor lies on the list.
    DGTest::SelectListRows(id, AreaList, {});
    EXPECT_FALSE(DGIsItemVisible(id, AreaListType));
}

TEST_F(AreaListTest, TheNameOfTheStoryIsKeptOnlyWhileItDiffersFromTheCommonName)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    DGTest::SelectListRows(id, AreaList, {1});
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AreaList, Column(id, AreaList, "名前(階)")), AreaName);
    DGTest::Type(id, AreaName, u"玄関");
    EXPECT_EQ(Cell(id, AreaList, 1, "名前(階)"), "玄関");
    EXPECT_EQ(Object(u"住戸A")->m_names.GetName(0), UniString(u"玄関"));
    EXPECT_EQ(Object(u"住戸A")->m_names.GetName(1), UniString(u"住戸A"));
    DGTest::Type(id, AreaName, u"住戸A");
    EXPECT_TRUE(Object(u"住戸A")->m_names.empty());
}

TEST_F(AreaListTest, ManualValuesAreTypedInModeTwoAndTheAreaIsReadAsItsLeadingNumber)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    ShowAllColumns(id);
    DGTest::SelectListRows(id, AreaList, {4});  // 共用部
    // Mode 3: neither the formula nor the area takes a text field.
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AreaList, Column(id, AreaList, "面積")), 0);
    Choose(id, AreaMode, CArea2ObjectFloor::MODE_MANUAL);
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AreaList, Column(id, AreaList, "面積")), AreaManualArea);
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AreaList, Column(id, AreaList, "計算式")), AreaFormula);
    DGTest::Type(id, AreaFormula, u"3.00×4.00#+1.00");
    EXPECT_EQ(Record(u"共用部")->m_manualEquation, UniString(u"3.00×4.00#+1.00"));
    EXPECT_EQ(Cell(id, AreaList, 4, "計算式"), "3.00×4.00#+1.00");
    const struct {
        const char16_t* typed;
        long long stored;  // 1e-6 m²
    } cases[] = {
        {u"12.5", 12500000}, {u"abc", 0},         {u"1e2", 100000000}, {u"-3", -3000000},
        {u"2.01", 2010000},  {u"  7.25m2", 7250000}, {u"0.0000019", 1},
    };
    for (const auto& c : cases) {
        DGTest::Type(id, AreaManualArea, c.typed);
        EXPECT_EQ(Record(u"共用部")->m_manualArea, c.stored) << UniString(c.typed).ToCStr(CC_UTF8).Get();
    }
    // The area counts as the element's on this story.
    DGTest::Type(id, AreaManualArea, u"12.5");
    EXPECT_EQ(Element(u"共用部")->GetOrgArea(&Param(), 0), 12500000);
    // Beyond the stored range: refused with the cell's message, the value stays.
    for (const char16_t* typed : {u"1e13", u"-9.3e12", u"inf"}) {
        DGTest::ExpectAlert(u"面積が入力できる範囲を超えています");
        DGTest::Type(id, AreaManualArea, typed);
        EXPECT_EQ(Record(u"共用部")->m_manualArea, 12500000);
    }
}

TEST_F(AreaListTest, EachFloorModeFormsTheElementsTotal)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    ShowAllColumns(id);
    // 住戸A holds two plain figures of 1 m² and 2 m² and the manual values 5 m² with a formula.
    AddEntryFigure(u"住戸A", 0, 100000000, 0);
    AddEntryFigure(u"住戸A", 0, 200000000, 1);
    CArea2ObjectFloor* record = Record(u"住戸A");
    record->m_manualArea = 5000000;
    record->m_manualEquation = u"5";
    TreePalette()->SetAreaListItem(id);
    const auto total = [&] { return Element(u"住戸A")->GetOrgArea(&Param(), 0); };
    DGTest::SelectListRows(id, AreaList, {1});

    Choose(id, AreaMode, CArea2ObjectFloor::MODE_AREA1);
    EXPECT_EQ(total(), 3000000);
    // 求積区画 clears the manual values but keeps the figures.
    EXPECT_EQ(record->m_manualArea, 0);
    EXPECT_EQ(record->m_list.size(), 2u);

    Choose(id, AreaMode, CArea2ObjectFloor::MODE_MANUAL);
    DGTest::Type(id, AreaManualArea, u"5");
    EXPECT_EQ(total(), 5000000);
    EXPECT_EQ(Cell(id, AreaList, 1, "集計面積"), "手動入力");

    // Automatic modes drop plain figures; no automatic area is held.
    Choose(id, AreaMode, CArea2ObjectFloor::MODE_AUTOAREA1);
    EXPECT_EQ(total(), 0);
    EXPECT_TRUE(record->m_list.empty());
    EXPECT_EQ(record->m_manualArea, 0);
    Choose(id, AreaMode, CArea2ObjectFloor::MODE_AUTO);
    EXPECT_EQ(total(), 0);
    EXPECT_EQ(Cell(id, AreaList, 1, "集計面積"), "自動分割区画");
}

TEST_F(AreaListTest, AStoryWithoutAFloorShowsEmptyFloorCellsAndRefusesFloorEdits)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    ShowAllColumns(id);
    const std::size_t records = Element(u"住戸A")->m_floors.size();
    // The project's floor of the story is gone.
    CFloorParamArray& floors = Param().m_floors;
    floors.erase(std::remove_if(floors.begin(), floors.end(), [](const CFloorParam& f) { return f.m_story == 0; }),
                 floors.end());
    TreePalette()->SetAreaListItem(id);
    EXPECT_EQ(Cell(id, AreaList, 1, "集計面積"), "");
    EXPECT_EQ(Cell(id, AreaList, 1, "計算式"), "");
    DGTest::SelectListRows(id, AreaList, {1});
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AreaList, Column(id, AreaList, "集計面積")), 0);
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AreaList, Column(id, AreaList, "面積")), 0);
    DGTest::ExpectAlert(u"現在階の階データがありません。階設定を確認してください");
    DGTest::Type(id, AreaName, u"別名");
    EXPECT_TRUE(Object(u"住戸A")->m_names.empty());
    // Selecting the element in the tree selects nothing on the plan.
    Select(id, {u"住戸A"});
    EXPECT_TRUE(PlanSelection().empty());
    // Nothing was appended to the element on the missing floor.
    EXPECT_EQ(Element(u"住戸A")->m_floors.size(), records);
}

// A figure that counts how often it rewrites its object and with which layout flag.
class CountingFigure : public TestFigure {
public:
    using TestFigure::TestFigure;
    int ChangeParam(CSumetraParam*, bool keepLayout) override
    {
        ++rewrites;
        keptLayout = keepLayout;
        return 0;
    }
    int rewrites = 0;
    bool keptLayout = true;
};

TEST_F(AreaListTest, TheColourOfARowIsTheItemsPenAndAnElementsFiguresAreRewritten)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    auto figure = std::make_shared<CountingFigure>(&Param(), ++Param().m_area1Counter);
    CArea1ObjectArray& figures = Param().m_floors.Search(0)->m_figures;
    figures.push_back(figure);
    figures.SetSortIndex();
    Record(u"住戸B", 1)->m_list.emplace_back(figure, COperatorTable::OPERATOR_PLUS);
    DGTest::SelectListRows(id, AreaList, {2, 3});
    EXPECT_EQ(DGListGetDialItemOnTabField(id, AreaList, Column(id, AreaList, "色")), AreaColor);
    DGTest::SetValue(id, AreaColor, 5);
    EXPECT_EQ(Object(u"住戸B")->m_color, 5);
    EXPECT_EQ(Object(u"専有部")->m_color, 5);
    // The figure of another story is rewritten too, with the layout from the settings.
    EXPECT_EQ(figure->rewrites, 1);
    EXPECT_FALSE(figure->keptLayout);
    EXPECT_EQ(Cell(id, AreaList, 2, "色"), "");
}

// ---- Selection, sorting and dragging --------------------------------------------------------------------------------

TEST_F(AreaListTest, SelectingRowsSelectsTheirTreeItems)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    DGTest::SelectListRows(id, AreaList, {2, 4});
    const CSelectList selected = TreePalette()->GetSelTree(id);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(TreePalette()->NodeOf(id, selected[0]), NodeNamed(u"住戸B"));
    EXPECT_EQ(TreePalette()->NodeOf(id, selected[1]), NodeNamed(u"共用部"));
}

TEST_F(AreaListTest, AHeaderClickSortsAscendingThenDescendingAndKeepsTheSelection)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    DGTest::SelectListRows(id, AreaList, {3});
    const short name = Column(id, AreaList, "名前(階)");
    DGTest::ClickListHeader(id, AreaList, name);
    EXPECT_EQ(DGListGetHeaderItemArrowType(id, AreaList, name), 1);
    // By the common names in UTF-16 order: 住 U+4F4F, 共 U+5171, 専 U+5C02, 建 U+5EFA.
    EXPECT_EQ(Names(id), (Row{"住戸A", "住戸B", "共用部", "専有部", "建物"}));
    EXPECT_EQ(TreePalette()->AreaRowNode(id, DGListGetSelected(id, AreaList, 1)), NodeNamed(u"専有部"));
    DGTest::ClickListHeader(id, AreaList, name);
    EXPECT_EQ(DGListGetHeaderItemArrowType(id, AreaList, name), 2);
    EXPECT_EQ(Names(id), (Row{"建物", "専有部", "共用部", "住戸B", "住戸A"}));
    // The order is the items' list indexes, stored with the project.
    EXPECT_EQ(Object(u"建物")->m_sortIndex, 0);
    // Another column starts ascending and clears the first arrow.
    const short mark = Column(id, AreaList, "記号");
    DGTest::ClickListHeader(id, AreaList, mark);
    EXPECT_EQ(DGListGetHeaderItemArrowType(id, AreaList, name), 0);
    EXPECT_EQ(DGListGetHeaderItemArrowType(id, AreaList, mark), 1);
}

TEST_F(AreaListTest, EveryColumnWithDistinctKeysSortsBothWays)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    ShowAllColumns(id);
    // The rows' items in the order their keys rank them, lowest first; the rank is given to each by the column.
    const std::vector<const char16_t*> ranked = {u"共用部", u"建物", u"住戸B", u"専有部", u"住戸A"};
    Row ascending;
    for (const char16_t* name : ranked) ascending.push_back(Utf8(UniString(name)));
    const Row descending(ascending.rbegin(), ascending.rend());
    using RT = CRoundTypeTable;
    // The rounding types by their names in UTF-16 order: デ U+30C7, 切 U+5207 (上 U+4E0A before 捨 U+6368),
    // 四 U+56DB, 未 U+672A.
    const RT::ROUNDTYPE typesByName[] = {RT::ROUND_DEFAULT, RT::ROUND_UP, RT::ROUND_DOWN, RT::ROUND_HALFUP,
                                         RT::ROUND_UNDEFINED};
    const struct {
        const char* header;
        std::function<void(CAreaObject&, CAreaTree&, int)> rank;
    } columns[] = {
        {"記号", [](CAreaObject& o, CAreaTree&, int k) { o.m_mark = static_cast<CItemType1Table::ITEMTYPE>(k + 1); }},
        {"番号", [](CAreaObject& o, CAreaTree&, int k) { o.m_style = static_cast<CItemType2Table::ITEMTYPE>(k + 1); }},
        {"記号番号", [](CAreaObject& o, CAreaTree&, int k) {
             o.m_mark = CItemType1Table::MARK_CIRCLE;
             o.m_style = CItemType2Table::STYLE_NUMBER;
             o.m_itemNo = k;
         }},
        {"端数処理", [](CAreaObject& o, CAreaTree&, int k) { o.m_roundType = static_cast<RT::ROUNDTYPE>(k); }},
        {"丸目処理(建物)", [&](CAreaObject&, CAreaTree& n, int k) { n.m_totalRule.type = typesByName[k]; }},
        {"丸目桁数(建物)", [](CAreaObject&, CAreaTree& n, int k) { n.m_totalRule.digits = k; }},
        {"丸目処理(各階)", [&](CAreaObject&, CAreaTree& n, int k) { n.m_floorRule.type = typesByName[k]; }},
        {"丸目桁数(各階)", [](CAreaObject&, CAreaTree& n, int k) { n.m_floorRule.digits = k + 2; }},
        {"色", [](CAreaObject& o, CAreaTree&, int k) { o.m_color = static_cast<short>(k + 1); }},
    };
    for (const auto& column : columns) {
        for (int k = 0; k < 5; ++k) column.rank(*Object(ranked[k]), *NodeNamed(ranked[k]), k);
        TreePalette()->SetAreaListItem(id);
        const short header = Column(id, AreaList, column.header);
        // Each column starts ascending: the other columns' arrows were cleared.
        DGTest::ClickListHeader(id, AreaList, header);
        EXPECT_EQ(Names(id), ascending) << column.header;
        DGTest::ClickListHeader(id, AreaList, header);
        EXPECT_EQ(Names(id), descending) << column.header;
    }
    // 名前(階) sorts by the common names: 住 U+4F4F, 共 U+5171, 専 U+5C02, 建 U+5EFA.
    DGTest::ClickListHeader(id, AreaList, Column(id, AreaList, "名前(階)"));
    EXPECT_EQ(Names(id), (Row{"住戸A", "住戸B", "共用部", "専有部", "建物"}));
}

TEST_F(AreaListTest, EqualKeysEndWhereTheExchangesLeaveThem)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    // Rows 1 to 4 (住戸A, 住戸B, 専有部, 共用部) with the colours 2, 1, 2, 1; 建物 colour 3 stays last.
    const char16_t* names[] = {u"住戸A", u"住戸B", u"専有部", u"共用部", u"建物"};
    const short colours[] = {2, 1, 2, 1, 3};
    for (int k = 0; k < 5; ++k) Object(names[k])->m_color = colours[k];
    TreePalette()->SetAreaListItem(id);
    DGTest::ClickListHeader(id, AreaList, Column(id, AreaList, "色"));
    EXPECT_EQ(Names(id), (Row{"住戸B", "共用部", "専有部", "住戸A", "建物"}));
}

TEST_F(AreaListTest, DraggedRowsGoDirectlyAfterTheTargetRow)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    // A sixth row: the element 倉庫 under 建物.
    CSumetraParam& p = Param();
    const int code = ++p.m_itemCounter;
    p.m_area2.emplace_back(&p, CAreaNameArray(u"倉庫"), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                           CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER,
                           -1, -1);
    p.m_mainTree.Insert2(NodeNamed(u"建物")->m_code, -code, CRoundTypeItem(), CRoundTypeItem());
    p.GetTree()->SetItemNo(&p);
    TreePalette()->SetTreeItem(id);
    TreePalette()->SetAreaListItem(id);
    const Row start = Names(id);
    ASSERT_EQ(start.size(), 6u);
    const auto expect = [&](std::vector<int> order) {
        Row names;
        for (int k : order) names.push_back(start[static_cast<std::size_t>(k - 1)]);
        return names;
    };
    DGTest::SelectListRows(id, AreaList, {2, 4});
    DGTest::DragDrop(id, AreaList, AreaList, 5, DG_DRAG_INSERT_UNDER);
    EXPECT_EQ(Names(id), expect({1, 3, 5, 2, 4, 6}));
    // The palette's own undo takes the order back.
    DGTest::Click(id, Undo);
    EXPECT_EQ(Names(id), start);
    DGTest::SelectListRows(id, AreaList, {2, 4});
    DGTest::DragDrop(id, AreaList, AreaList, 0, DG_DRAG_INSERT_ABOVE);
    EXPECT_EQ(Names(id), expect({2, 4, 1, 3, 5, 6}));
    // A drop onto a row changes nothing.
    const Row before = Names(id);
    DGTest::SelectListRows(id, AreaList, {1});
    DGTest::DragDrop(id, AreaList, AreaList, 4, DG_DRAG_INSERT_ON);
    EXPECT_EQ(Names(id), before);
}

}  // namespace
