// The area-schedule writers: the parameters of the objects that list a floor's figures, a calculation element, a
// subtotal folder and an automatic area, their paging over several objects, and their failures. Areas and formulas
// come from test figures whose values the tests set, so every cell is worked out here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CDlgProgress.h"
#include "CWorksheetFloor.h"
#include "PlacedObjects.h"

namespace {

using Rows = std::vector<std::string>;

// Places area schedules through the add-on's writers in a simulated host and reads the placed
// objects back to compare their rows, totals, positions and line counts. SetUp builds a small
// calculation tree, tests make figures with Figure, enter them in the element or in a record of
// their own, call a writer and look at the result through Last. Writers that page take start by
// address and move it on, so a second call with the same variable goes on where the first stopped.
// The other out value, used, counts text lines and not rows, as breaks in a formula add lines.
class AreaScheduleTest : public AreaModelTest {
protected:
    void SetUp() override
    {
        AreaModelTest::SetUp();
        LoadAddOnLibrary();
        param.m_env.m_layer = 1;
        param.m_env.m_outputLayer = 1;
        // The calculation tree: the root folder 1 holding the element 2 and the folder 3.
        AddFolder(param, 1);
        element = &AddElement(param, 2, CItemType1Table::MARK_SQUARE, 0);
        element->m_listType = CArea2ListTypeTable::LISTTYPE_LIST;
        folder = &AddFolder(param, 3, CItemType1Table::MARK_BULLSEYE, 1, CItemType2Table::STYLE_NUMBER);
        // Element codes stand negated in the tree and folder codes as they are, so -2 is the
        // element 2 and 3 the folder 3; NodeOf takes the same signed codes.
        param.m_mainTree.m_children.push_back(TreeNode(1, {TreeNode(-2), TreeNode(3)}));
    }

    // A figure of the story on layer 1 with the area in m² (whole hundredths), its terms and no automatic breaks.
    std::shared_ptr<TestFigure> Figure(int code, long long hundredths, std::vector<GS::UniString> terms = {u"1.00"},
                                       short story = 0, int itemNo = -1)
    {
        // Without an itemNo the number is code - 1, as numbers are held from 0 and shown from 1:
        // code 3 appears as ○|3. The area goes in as hundred-millionths of a m², so 250 hundredths
        // become 250000000, shown as 2.500000.
        auto figure = AddFigure(param, story, code, hundredths * 1000000, CItemType1Table::MARK_CIRCLE,
                                itemNo < 0 ? code - 1 : itemNo, static_cast<int>(FloorOf(param, story).m_figures.size()));
        figure->m_object.head.layer = 1;
        figure->terms = std::move(terms);
        figure->m_autoCr = false;
        // One mark for each gap between terms, so three terms get two. The check for an empty list
        // is needed because size() - 1 on an unsigned zero would wrap round to a huge count.
        figure->m_crMarks.assign(figure->terms.empty() ? 0 : figure->terms.size() - 1, CCrMark());
        return figure;
    }

    // The schedule objects placed on the plan so far, the last one.
    static Placed Last()
    {
        const std::vector<Placed> schedules = PlacedSchedules();
        // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value. With
        // nothing placed a default Placed goes back, so back() is not called on an empty vector.
        EXPECT_FALSE(schedules.empty());
        return schedules.empty() ? Placed() : schedules.back();
    }

    // Places one object of the element's entries on story 0 from start with the row limit.
    int PlaceElement(int& start, int limit, int& used)
    {
        entries = CArea2Object::GetList(element->m_floors.SearchFloor(0));
        return element->CreateObject(&param, 0, &NodeOf(-2), 1, CKivCoord2D(5.0, 6.0), &used, &entries, &start,
                                     limit);
    }

    CArea2Object* element = nullptr;
    CArea4Object* folder = nullptr;
    std::vector<CArea2List*> entries;
};

TEST_F(AreaScheduleTest, AnElementOfFiveEntriesIsListedOverTwoObjectsWithItsTotalOnTheSecond)
{
    for (int k = 1; k <= 5; ++k) {
        AddEntry(*element, Figure(k, 100 * k), k == 3 ? COperatorTable::OPERATOR_MINUS : COperatorTable::OPERATOR_PLUS);
    }
    int start = 0;
    int used = 0;
    ASSERT_EQ(PlaceElement(start, 3, used), NoError);
    Placed first = Last();
    EXPECT_EQ(start, 3);
    // Three rows of one line and two header lines. There is no total row yet because two entries
    // are still to come, which is also why total_show is 0.
    EXPECT_EQ(used, 3 + 2);
    EXPECT_EQ(first.Text("type"), "求積表");
    EXPECT_EQ(first.Number("matrix_rowcnt"), 3);
    EXPECT_EQ(first.Number("total_show"), 0);
    EXPECT_EQ(first.Rows(), (Rows{"○|1|1.00|1.000000", "○|2|1.00|2.000000", "○|3|1.00|-3.000000"}));
    EXPECT_EQ(first.element.object.pos.x, 5.0);
    EXPECT_EQ(first.element.object.pos.y, 6.0);
    EXPECT_EQ(first.element.header.layer, 1);
    EXPECT_TRUE(Tagged(first.element.header.guid));

    used = 0;
    ASSERT_EQ(PlaceElement(start, 3, used), NoError);
    Placed second = Last();
    EXPECT_EQ(start, 5);
    // Two rows, the header lines and the total row.
    EXPECT_EQ(used, 2 + 2 + 1);
    EXPECT_EQ(second.Number("matrix_rowcnt"), 3);
    EXPECT_EQ(second.Number("total_show"), 1);
    // 1 + 2 - 3 + 4 + 5 unrounded; the total's text by the node's rule (two digits cut).
    EXPECT_EQ(second.Rows(), (Rows{"○|4|1.00|4.000000", "○|5|1.00|5.000000", "□|1|合計|9.000000"}));
    EXPECT_EQ(second.Text("total_val_text"), "9.000000");
    EXPECT_EQ(second.Text("matrix_title"), "element");
    EXPECT_EQ(second.Text("matrix_mark1"), "□");
    EXPECT_EQ(second.Text("matrix_title_mark2"), "1");
    EXPECT_EQ(PlacedSchedules().size(), 2u);
    EXPECT_FALSE(HostLibrary::IsParamListOpen());
}

TEST_F(AreaScheduleTest, AHandTypedFloorIsItsOneRowTotalWhateverTheListTypeAndDoesNotMoveTheStart)
{
    AddEntry(*element, Figure(1, 100));
    CArea2ObjectFloor* record = element->m_floors.SearchFloor(0);
    // Manual mode alone turns the schedule into a total, though the element's list type is still
    // LISTTYPE_LIST from SetUp.
    record->m_mode = CArea2ObjectFloor::MODE_MANUAL;
    // Hand-typed areas are held in millionths of a m², unlike the figures' areas: 12500000 is
    // shown as 12.500000, while a figure would need 1250000000 for the same text.
    record->m_manualArea = 12500000;
    record->m_manualEquation = GS::UniString(u"2.5×5");
    record->m_list[0].m_crMark.cr = true;
    ASSERT_TRUE(element->IsTotalSchedule(0));
    int start = 0;
    // A value other than 0 tells setting from adding: had the writer added its 4 lines, used would
    // be 11.
    int used = 7;
    ASSERT_EQ(PlaceElement(start, 100, used), NoError);
    const Placed total = Last();
    EXPECT_EQ(total.Text("type"), "求積表の合計");
    EXPECT_EQ(total.Number("matrix_rowcnt"), 1);
    EXPECT_EQ(total.Rows(), Rows{"□|1|2.5×5|12.500000"});
    EXPECT_TRUE(total.FreeInput(1));
    // Set, not added to; the break mark of a hand-typed floor does not count.
    EXPECT_EQ(used, 4);
    EXPECT_EQ(start, 0);
}

TEST_F(AreaScheduleTest, AnElementTotalledByFormulaCountsItsMarkedEntriesAsLines)
{
    element->m_listType = CArea2ListTypeTable::LISTTYPE_FORMULA;
    // Automatic breaks are off, so the mark set on the first entry is the one break: it shows as #
    // after ○1 and gives the 1 in 4 + 1.
    element->m_autoCr = false;
    AddEntry(*element, Figure(1, 100));
    AddEntry(*element, Figure(2, 200), COperatorTable::OPERATOR_MINUS);
    AddEntry(*element, Figure(3, 300));
    element->m_floors.SearchFloor(0)->m_list[0].m_crMark.cr = true;
    int used = 0;
    ASSERT_EQ(element->CreateObject(&param, 0, &NodeOf(-2), 1, CKivCoord2D(), &used, nullptr, nullptr, 1), NoError);
    const Placed total = Last();
    EXPECT_EQ(total.Rows(), Rows{"□|1|○1#-○2+○3|2.000000"});
    EXPECT_FALSE(total.FreeInput(1));
    EXPECT_EQ(total.Number("total_show"), 1);
    EXPECT_EQ(used, 4 + 1);
}

TEST_F(AreaScheduleTest, TheTotalDisplayDecidesTheTotalRowsMarkAndTheTotalValue)
{
    AddEntry(*element, Figure(1, 100));
    struct Case {
        CArea2Object::SHOWTOTAL show;
        const char* totalRow;
        double totalShow;
        int totalValues;
    };
    // The row with 合計 stays in the three cases. NOMARK empties its mark and number; NONE also sets
    // total_show to 0 and leaves total_val_text unwritten.
    for (const Case& c : {Case{CArea2Object::SHOWTOTAL_MARK, "□|1|合計|1.000000", 1, 1},
                          Case{CArea2Object::SHOWTOTAL_NOMARK, "||合計|1.000000", 1, 1},
                          Case{CArea2Object::SHOWTOTAL_NONE, "||合計|1.000000", 0, 0}}) {
        element->m_showTotal = c.show;
        // Changes recorded by the host pile up over the loop, so the count taken here limits
        // ChangesOf to the writes of this round.
        const std::size_t before = HostLibrary::Changes().size();
        int start = 0;
        int used = 0;
        ASSERT_EQ(PlaceElement(start, 100, used), NoError);
        const Placed placed = Last();
        EXPECT_EQ(placed.Rows().back(), c.totalRow) << c.show;
        EXPECT_EQ(placed.Number("total_show"), c.totalShow) << c.show;
        EXPECT_EQ(ChangesOf("total_val_text", before), c.totalValues) << c.show;
    }
}

TEST_F(AreaScheduleTest, AnElementsColourIsThePenOfItsTableTextsAndSubtractedValues)
{
    AddEntry(*element, Figure(1, 100));
    for (const auto& [colour, pens] : std::vector<std::pair<short, std::vector<double>>>{{7, {7, 7, 7}}, {0, {4, 1, 20}}}) {
        element->m_color = colour;
        int start = 0;
        int used = 0;
        ASSERT_EQ(PlaceElement(start, 100, used), NoError);
        const Placed placed = Last();
        EXPECT_EQ((std::vector<double>{placed.Number("matrix_pen"), placed.Number("text_pen"),
                                       placed.Number("text_pen_minus")}),
                  pens)
            << colour;
    }
}

TEST_F(AreaScheduleTest, AFormulaOfTwoBreaksTakesThreeLines)
{
    auto figure = Figure(1, 600, {u"2.00", u"×3.00", u"×1.00"});
    figure->m_crMarks.assign(2, CCrMark(true));
    AddEntry(*element, figure);
    int start = 0;
    int used = 0;
    ASSERT_EQ(PlaceElement(start, 100, used), NoError);
    EXPECT_EQ(Last().Cell(1, 3), "2.00#×3.00#×1.00");
    EXPECT_EQ(used, 3 + 2 + 1);
}

TEST_F(AreaScheduleTest, TheFigureListShowsTheLayersFiguresBySortIndexAndTotalsEveryFigureOfTheFloor)
{
    // Rows keep six digits while values entering the total are cut to one. The areas are chosen so
    // that the order of the steps shows: cutting before adding gives 9.0, adding first would give
    // 9.18 and then 9.1.
    SetRules(CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 6), CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 1));
    Figure(1, 126)->m_sortIndex = 2;
    Figure(2, 237)->m_sortIndex = 0;
    Figure(3, 400)->m_object.head.layer = 2;
    Figure(4, 155)->m_sortIndex = 1;
    CArea1ObjectArray& figures = FloorOf(param, 0).m_figures;
    int start = 0;
    int used = 0;
    ASSERT_EQ(figures.CreateObject(&param, 1, CKivCoord2D(1.0, 2.0), &start, 100, &used), NoError);
    const Placed list = Last();
    EXPECT_EQ(list.Rows(), (Rows{"○|2|1.00|2.370000", "○|4|1.00|1.550000", "○|1|1.00|1.260000"}));
    EXPECT_EQ(start, 3);
    // One line per figure: the list has no header lines of its own.
    EXPECT_EQ(used, 3);
    // 1.2 + 2.3 + 4.0 + 1.5, each cut to one digit first, the one on layer 2 too.
    EXPECT_EQ(list.Text("total_val_text"), "9.000000");
    // The total's text is written although total_show is 0 and no total row is added;
    // m_figureList.totalShow, switched off below, decides whether the text is written.
    EXPECT_EQ(list.Number("total_show"), 0);
    EXPECT_EQ(list.Number("matrix_title_b"), 0);
    EXPECT_EQ(list.Text("matrix_title"), "");
    EXPECT_EQ(list.Text("type"), "求積表");
    EXPECT_EQ(list.element.header.layer, param.m_env.m_outputLayer);

    param.m_env.m_figureList.totalShow = false;
    const std::size_t before = HostLibrary::Changes().size();
    // start counts in sorted order among the layer's figures: position 2 is the figure with sort
    // index 2, ○1, though it was created first.
    start = 2;
    ASSERT_EQ(figures.CreateObject(&param, 1, CKivCoord2D(), &start, 100, &used), NoError);
    EXPECT_EQ(Last().Rows(), Rows{"○|1|1.00|1.260000"});
    EXPECT_EQ(ChangesOf("total_val_text", before), 0);
}

TEST_F(AreaScheduleTest, ARowLimitBelowOneTakesOneRowSoThatPagingComesToAnEnd)
{
    Figure(1, 100);
    Figure(2, 200);
    CArea1ObjectArray& figures = FloorOf(param, 0).m_figures;
    int start = 0;
    int objects = 0;
    // The second condition bounds the loop: if a limit of 0 wrote no row, start would not move and
    // the test would hang rather than fail.
    while (start < 2 && objects < 5) {
        int used = 0;
        ASSERT_EQ(figures.CreateObject(&param, 1, CKivCoord2D(), &start, 0, &used), NoError);
        EXPECT_EQ(Last().Number("matrix_rowcnt"), 1);
        ++objects;
    }
    EXPECT_EQ(objects, 2);
}

TEST_F(AreaScheduleTest, AFigureListOf250RowsIsStackedInThreeObjectsOfAHundredRows)
{
    for (int k = 1; k <= 250; ++k) Figure(k, 1);
    CDlgProgress progress;
    CKivCoord3D P(0.0, 0.0, 0.0);
    ASSERT_EQ(CWorksheetFloor(&param).DrawArea1List(&FloorOf(param, 0), progress, P), NoError);
    const std::vector<Placed> lists = PlacedSchedules();
    ASSERT_EQ(lists.size(), 3u);
    // One text height (0.5 m at scale 100) right of the origin; each object a hundred rows, the row gap and one
    // row more (one metre each) below the one before.
    const std::vector<std::vector<double>> expected = {{0.5, 0.0, 100, 1}, {0.5, -102.0, 100, 101}, {0.5, -204.0, 50, 201}};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ((std::vector<double>{lists[i].element.object.pos.x, lists[i].element.object.pos.y,
                                       lists[i].Number("matrix_rowcnt"), std::stod(lists[i].Cell(1, 2))}),
                  expected[i]);
    }
    // P takes over the shift to the right but not the way down: it ends level with the first
    // object, though the last one stands at -204.
    EXPECT_EQ(P.x, 0.5);
    EXPECT_EQ(P.y, 0.0);
}

TEST_F(AreaScheduleTest, AFolderListWithoutRowsGetsNoObjectWhileAnElementListWithoutEntriesGetsOne)
{
    folder->m_listType = CArea2ListTypeTable::LISTTYPE_LIST;
    CDlgProgress progress;
    CKivCoord2D cursor(0.0, 0.0);
    CWorksheetFloor sheet(&param);
    ASSERT_EQ(sheet.OutputArea4(&FloorOf(param, 0), &NodeOf(3), progress, cursor, 100.0), NoError);
    EXPECT_TRUE(PlacedSchedules().empty());
    ASSERT_EQ(sheet.OutputArea2(&FloorOf(param, 0), &NodeOf(1), progress, cursor, 100.0), NoError);
    ASSERT_EQ(PlacedSchedules().size(), 1u);
    EXPECT_EQ(PlacedSchedules()[0].Rows(), Rows{"□|1|合計|0.000000"});
}

TEST_F(AreaScheduleTest, AFolderWhoseNodeNamesNoItemPlacesNothing)
{
    // Taken beforehand because the comparison has to show that the writer turns back before
    // opening a parameter list, not just that it places no object.
    const int opened = HostLibrary::ListsOpened();
    CAreaTree orphan = TreeNode(99);
    int used = 0;
    EXPECT_EQ(folder->CreateObject(&param, &orphan, 0, 1, CKivCoord2D(), nullptr, nullptr, 0, &used), NoError);
    EXPECT_TRUE(PlacedSchedules().empty());
    EXPECT_EQ(HostLibrary::ListsOpened(), opened);
}

TEST_F(AreaScheduleTest, AFolderTotalledByFormulaIsOneRowWithItsTypedFormulaMarked)
{
    CAreaTree& node = NodeOf(3);
    node.m_children = {TreeNode(-2)};
    // Set after the children are assigned, since the assignment replaces the nodes. The mark on
    // the last term adds a line to used, 4 + 1, although the formula □1 shows no #.
    node.m_children[0].m_crMark.cr = true;
    AddEntry(*element, Figure(1, 250));
    folder->m_listType = CArea2ListTypeTable::LISTTYPE_FORMULA;
    folder->m_autoCr = false;
    // For a folder this switch sets total_show to 0 but total_val_text is still written, unlike in
    // the figure list, where switching the total off leaves the text out.
    param.m_env.m_subtotalList.totalShow = false;
    int used = 0;
    ASSERT_EQ(folder->CreateObject(&param, &node, 0, 1, CKivCoord2D(), nullptr, nullptr, 0, &used), NoError);
    Placed total = Last();
    EXPECT_EQ(total.Text("type"), "求積表の合計");
    EXPECT_EQ(total.Rows(), Rows{"◎|2|□1|2.500000"});
    EXPECT_EQ(total.Text("matrix_title"), "folder");
    EXPECT_EQ(total.Number("total_show"), 0);
    EXPECT_EQ(total.Text("total_val_text"), "2.500000");
    EXPECT_FALSE(total.FreeInput(1));
    EXPECT_EQ(used, 4 + 1);

    // The typed formula takes the place of the one built from the children. used goes from 5 to 4:
    // it is set anew, and neither the child's mark nor the # in the typed text adds a line.
    folder->m_manualEquations.push_back({0, GS::UniString(u"A#+B")});
    ASSERT_EQ(folder->CreateObject(&param, &node, 0, 1, CKivCoord2D(), nullptr, nullptr, 0, &used), NoError);
    total = Last();
    EXPECT_EQ(total.Cell(1, 3), "A#+B");
    EXPECT_TRUE(total.FreeInput(1));
    EXPECT_EQ(used, 4);
}

TEST_F(AreaScheduleTest, AFolderListIsPagedAndEveryObjectEndsWithTheFoldersOwnLine)
{
    CAreaTree& node = NodeOf(3);
    node.m_children = {TreeNode(-2)};
    AddEntry(*element, Figure(1, 250));
    folder->m_listType = CArea2ListTypeTable::LISTTYPE_LIST;
    // The rows come ready-made from the caller. Their areas add up to 6.0 while the total stays
    // 2.5, which shows that the total is taken from the folder's children and not from these rows.
    std::vector<CArea4ObjectListRow> rows = {{u"a", u"1", u"f1", u"1.0"}, {u"b", u"2", u"f2", u"2.0"},
                                             {u"c", u"3", u"f3", u"3.0"}};
    int start = 0;
    int used = 0;
    ASSERT_EQ(folder->CreateObject(&param, &node, 0, 1, CKivCoord2D(), &rows, &start, 2, &used), NoError);
    Placed first = Last();
    EXPECT_EQ(start, 2);
    EXPECT_EQ(used, 2 + 2);
    EXPECT_EQ(first.Number("matrix_rowcnt"), 2);
    // The folder's own line is written to row 3 although matrix_rowcnt is 2, so it is read by Cell
    // here; used leaves it out as well.
    EXPECT_EQ(first.Cell(3, 3), "□1#");
    EXPECT_TRUE(first.FreeInput(3));
    EXPECT_EQ(first.Number("total_show"), 0);
    EXPECT_EQ(first.Text("total_val_text"), "2.500000");

    used = 0;
    ASSERT_EQ(folder->CreateObject(&param, &node, 0, 1, CKivCoord2D(), &rows, &start, 2, &used), NoError);
    const Placed second = Last();
    EXPECT_EQ(start, 3);
    EXPECT_EQ(used, 1 + 2 + 2);
    EXPECT_EQ(second.Rows(), (Rows{"c|3|f3|3.0", "◎|2|□1#|2.500000"}));
    EXPECT_TRUE(second.FreeInput(2));
    EXPECT_EQ(second.Number("total_show"), 1);
}

TEST_F(AreaScheduleTest, AnAutomaticAreaOfThreeFiguresIsOneObjectWithItsSignedSum)
{
    auto broken = Figure(2, 300, {u"a", u"b", u"c"});
    broken->m_crMarks.assign(2, CCrMark(true));
    // The record stands alone, outside the element and its floors: CreateObject2 works from the
    // record it is handed and gets the title as text. With no element behind it the total row has
    // neither mark nor number.
    CArea2ObjectFloor record;
    record.m_mode = CArea2ObjectFloor::MODE_AUTO;
    record.m_list.emplace_back(Figure(1, 1000), COperatorTable::OPERATOR_PLUS);
    record.m_list.emplace_back(broken, COperatorTable::OPERATOR_MINUS);
    record.m_list.emplace_back(Figure(3, 50), COperatorTable::OPERATOR_PLUS);
    int start = 0;
    int used = 0;
    ASSERT_EQ(CWorksheetFloor(&param).CreateObject2(&param, GS::UniString(u"101(居間)"), &record, 1, CKivCoord2D(),
                                                    &start, 100, &used),
              NoError);
    const Placed area = Last();
    EXPECT_EQ(area.Rows(), (Rows{"○|1|1.00|10.000000", "○|2|a#b#c|-3.000000", "○|3|1.00|0.500000",
                                 "||合計|7.500000"}));
    EXPECT_EQ(area.Number("matrix_rowcnt"), 4);
    EXPECT_EQ(area.Number("total_show"), 0);
    EXPECT_EQ(area.Text("matrix_title"), "101(居間)");
    EXPECT_EQ(area.Text("matrix_mark1"), "");
    // The breaks of the formulas, a line per figure, the header lines and the total row.
    EXPECT_EQ(used, 2 + 3 + 2 + 1);
    EXPECT_EQ(start, 3);
}

TEST_F(AreaScheduleTest, AnAutomaticAreaOf150FiguresTakesTwoObjectsOfAHundredRows)
{
    CArea2ObjectFloor record;
    record.m_mode = CArea2ObjectFloor::MODE_AUTO;
    for (int k = 1; k <= 150; ++k) record.m_list.emplace_back(Figure(k, 1), COperatorTable::OPERATOR_PLUS);
    CWorksheetFloor sheet(&param);
    // Both calls share start: the first moves it to 100 and leaves out the total, the second
    // writes the remaining 50 figures and the total, which makes 51 rows.
    int start = 0;
    int used = 0;
    ASSERT_EQ(sheet.CreateObject2(&param, GS::UniString(u"x"), &record, 1, CKivCoord2D(), &start, 100, &used), NoError);
    EXPECT_EQ(Last().Number("matrix_rowcnt"), 100);
    EXPECT_EQ(Last().Number("total_show"), 0);
    EXPECT_EQ(Last().Cell(100, 2), "100");
    EXPECT_EQ(start, 100);
    ASSERT_EQ(sheet.CreateObject2(&param, GS::UniString(u"x"), &record, 1, CKivCoord2D(), &start, 100, &used), NoError);
    EXPECT_EQ(Last().Number("matrix_rowcnt"), 51);
    // 150 figures of 0.01 m²: the total covers the entries of the first object too, as the
    // second's 50 alone would give 0.500000.
    EXPECT_EQ(Last().Cell(51, 4), "1.500000");
    EXPECT_EQ(start, 150);
}

TEST_F(AreaScheduleTest, AFailedWriteIsReturnedAndPlacesNothingWhileTheRowsAreStillCounted)
{
    for (int k = 1; k <= 3; ++k) AddEntry(*element, Figure(k, 100));
    // The first cell of the second row fails: the header's 21 changes, the type and the first row go through.
    HostFaults::FailNextRequest(APIAny_ChangeAParameterID, APIERR_BADPARS, 21 + 1 + 4);
    int start = 0;
    int used = 0;
    EXPECT_EQ(PlaceElement(start, 100, used), APIERR_BADPARS);
    EXPECT_TRUE(PlacedSchedules().empty());
    EXPECT_FALSE(HostLibrary::IsParamListOpen());
    // The position and the line count move on in spite of the error, so a caller has to go by the
    // returned code and not by start.
    EXPECT_EQ(start, 3);
    EXPECT_EQ(used, 3 + 2 + 1);
    EXPECT_EQ(ChangesOf("total_val_text"), 0);
}

TEST_F(AreaScheduleTest, AListThatCannotBeOpenedOrAMissingPartPlacesNothingAndKeepsTheStart)
{
    AddEntry(*element, Figure(1, 100));
    int start = 0;
    int used = 0;
    // Both failures here leave start at 0, so the same page can be asked for again. A failure in
    // the middle of writing, as in the test above, moves start past the page.
    HostFaults::FailNextRequest(APIAny_OpenParametersID, APIERR_GENERAL);
    EXPECT_EQ(PlaceElement(start, 100, used), APIERR_GENERAL);
    EXPECT_EQ(start, 0);
    HostFaults::FailNext(HostOp::LibPartSearch, APIERR_BADNAME);
    EXPECT_EQ(PlaceElement(start, 100, used), APIERR_BADNAME);
    EXPECT_EQ(start, 0);
    EXPECT_TRUE(PlacedSchedules().empty());
}

} // namespace
