// The parts of the CSV area schedule on their own: the field quoting of the file, the totals grid of a tree
// (columns by depth, floors left out, a cancel) and the per-room list (elements that share a figure, formulas on
// several lines, a cancel).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "AreaModelFixtures.h"
#include "CCsvFile.h"
#include "CDlgProgress.h"
#include "CsvScheduleFixture.h"
#include "DGFixture.h"
#include "FileBytes.h"

namespace {

using GS::UniString;
using Lines = std::vector<std::string>;

// Writes what the body writes into a new CSV file of the folder; its lines.
template <class Body>
Lines WrittenLines(const std::filesystem::path& path, Body body)
{
    CCsvFile file;
    EXPECT_TRUE(file.Create(UniString(path.string().c_str(), CC_UTF8)));
    body(file);
    EXPECT_TRUE(file.Commit());
    Lines lines;
    std::string line;
    for (const unsigned char c : ReadFileBytes(path)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    EXPECT_TRUE(line.empty());
    return lines;
}

TEST(CCsvFileTest, FieldsWithCommasQuotesOrLineBreaksAreQuotedAndOthersStandAsTheyAre)
{
    const struct {
        UniString field;
        std::string written;
    } cases[] = {
        {UniString(u"面積"), "面積"},
        {UniString(u""), ""},
        {UniString(u"'-2.000× 3"), "'-2.000× 3"},
        {UniString(u"1,234.56    "), "\"1,234.56    \""},
        {UniString(u"居間\"A\""), "\"居間\"\"A\"\"\""},
        {UniString(u"二\n行"), "\"二\n行\""},
        {UniString(u"改\r行"), "\"改\r行\""},
    };
    for (const auto& c : cases) EXPECT_EQ(CCsvFile::FieldText(c.field), c.written) << c.written;
    EXPECT_EQ(CCsvFile::LineText({UniString(), UniString(u"a,b"), UniString()}), ",\"a,b\",");
    EXPECT_EQ(CCsvFile::LineText({}), "");
}

// Floors F1, F2, F3 (stories 0 to 2). The tree T,1 (folder 1) holds A (folder 2) over the elements A1 (3) and
// A2 (4) and a node -9 whose element is gone, and B (folder 5) after A. A1 is typed 1 m² and A2 2 m² on each floor.
class CsvTotalsGridTest : public AreaModelTestOn<DGFixture> {
protected:
    void SetUp() override
    {
        AreaModelTestOn<DGFixture>::SetUp();
        const char16_t* names[] = {u"F1", u"F2", u"F3"};
        for (short story = 0; story < 3; ++story) FloorOf(param, story).m_name = names[story];
        for (const auto& [code, area, name] :
             std::vector<std::tuple<int, long long, const char16_t*>>{{3, 1000000, u"A1"}, {4, 2000000, u"A2"}}) {
            CArea2Object& element = AddElement(param, code);
            element.m_names = CAreaNameArray(name);
            for (short story = 0; story < 3; ++story) {
                CArea2ObjectFloor* record = element.m_floors.SearchFloor(story);
                record->m_mode = CArea2ObjectFloor::MODE_MANUAL;
                record->m_manualArea = area;
            }
        }
        AddFolder(param, 1).m_names = CAreaNameArray(u"T,1");
        AddFolder(param, 2).m_names = CAreaNameArray(u"A");
        AddFolder(param, 5).m_names = CAreaNameArray(u"B");
        param.m_mainTree = TreeNode(0, {TreeNode(1, {TreeNode(2, {TreeNode(-3), TreeNode(-4), TreeNode(-9)}),
                                                     TreeNode(5)})});
        for (int code : {2, -3, -4, -9}) {
            param.m_mainTree.Search(code)->m_floorRule = CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 6);
            param.m_mainTree.Search(code)->m_totalRule = CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 6);
        }
        param.m_currentTree = 1;
    }

    Lines Grid(int* result = nullptr)
    {
        return WrittenLines(Root() / "grid.csv", [&](CCsvFile& file) {
            CDlgProgress progress;
            const int r = param.CsvOutputList2(file, progress, UniString(u"T,1"));
            if (result != nullptr) *result = r;
        });
    }
};

TEST_F(CsvTotalsGridTest, TheFirstItemsBranchByDepthWithAFloorLineEachAndTheTotals)
{
    int result = -1;
    EXPECT_EQ(Grid(&result), (Lines{"\"T,1\"", ",,,,A", ",A1,A2,,", "", "F3,1.000000,2.000000,,3.000000,",
                                    "F2,1.000000,2.000000,,3.000000,", "F1,1.000000,2.000000,,3.000000,",
                                    "合計,3.000000,6.000000,0.000000,9.000000,"}));
    EXPECT_EQ(result, 0);
    // In 坪: 3 × 0.3025 = 0.9075, 6 × 0.3025 = 1.815, 9 × 0.3025 = 2.7225.
    param.m_tsuboRow = true;
    EXPECT_EQ(Grid().back(), "合計(坪),0.907500,1.815000,0.000000,2.722500,");
}

TEST_F(CsvTotalsGridTest, AFloorOutsideTheTreeHasNoLineAndItsStepStillCounts)
{
    param.m_floors[1].m_calc = false;
    const Lines lines = Grid();
    EXPECT_EQ(lines, (Lines{"\"T,1\"", ",,,,A", ",A1,A2,,", "", "F3,1.000000,2.000000,,3.000000,",
                            "F1,1.000000,2.000000,,3.000000,", "合計,2.000000,4.000000,0.000000,6.000000,"}));
    // The grid's own range is the project's three floors and it steps once per floor, the one left out too; then
    // each of the four totals steps over the three floors.
    const std::vector<ProcessWindow::Request>& log = ProcessWindow::Log();
    const auto phase = std::find_if(
        log.begin(), log.end(), [](const ProcessWindow::Request& r) { return r.code == APIIo_SetNextProcessPhaseID; });
    ASSERT_NE(phase, log.end());
    EXPECT_EQ(phase->number, 3);
    EXPECT_EQ(std::count_if(phase, log.end(),
                            [](const ProcessWindow::Request& r) { return r.code == APIIo_IncProcessValueID; }),
              3 + 4 * 3);
}

TEST_F(CsvTotalsGridTest, ACancelAfterTheFirstFloorKeepsTheNumberOfLines)
{
    param.m_tsuboRow = true;
    ProcessWindow::CancelAt(1);
    int result = 0;
    const Lines lines = Grid(&result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(lines, (Lines{"\"T,1\"", ",,,,A", ",A1,A2,,", "", "F3,1.000000,2.000000,,3.000000,",
                            "合計,3.000000,6.000000,0.000000,9.000000,", "合計(坪),0.907500,1.815000,0.000000,2.722500,",
                            ",,,,,", ",,,,,"}));
}

TEST_F(CsvTotalsGridTest, ATreeWithoutItemsOrWithoutCurrentTree)
{
    param.m_mainTree = TreeNode(0, {TreeNode(1)});
    EXPECT_EQ(Grid(), (Lines{"\"T,1\"", "", "", "F3,", "F2,", "F1,", "合計,"}));
    param.m_currentTree = 0;
    EXPECT_TRUE(Grid().empty());
}

// The per-room list of the schedule's project, changed where a case needs it.
class CsvRoomListTest : public CsvScheduleFixture {
protected:
    Lines Rooms(int* result = nullptr)
    {
        return WrittenLines(Root() / "rooms.csv", [&](CCsvFile& file) {
            CDlgProgress progress;
            const int r = param.CsvOutputList3(file, progress, UniString(u"面積計算"));
            if (result != nullptr) *result = r;
        });
    }
};

TEST_F(CsvRoomListTest, AFigureOfTwoElementsNamesBothInOneFieldAndFormulaLinesFollowBelow)
{
    // 手入力 on 1階 takes the added strip too, when it is not typed by hand.
    CArea2Object* typed = param.m_area2.Search(5);
    ASSERT_NE(typed, nullptr);
    typed->m_floors.SearchFloor(0)->m_mode = CArea2ObjectFloor::MODE_AREA1;
    typed->m_floors.SearchFloor(0)->m_list.emplace_back(strips[0], COperatorTable::OPERATOR_PLUS);
    // The subtracted strip's formula breaks after each term.
    strips[1]->m_autoCr = false;
    for (CCrMark& mark : strips[1]->m_crMarks) mark = CCrMark(true);
    int result = -1;
    const Lines lines = Rooms(&result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "1階,居室,居間,R-1,101,,ArchiCAD Layer,\"1階床,手入力\",□,1,10.000×10.000," + A2("100"));
    EXPECT_EQ(lines[3], "1階,居室,居間,R-1,101,,ArchiCAD Layer,1階床,□,2,2.000,-" + A2("4"));
    EXPECT_EQ(lines[4], ",,,,,,,,,,×2.000");
}

TEST_F(CsvRoomListTest, OnlyFloorsOfTheTreeAreListedAndACancelEndsAfterAnArea)
{
    param.m_floors[0].m_notCalc.Add(tree1);
    EXPECT_EQ(Rooms(), (Lines{"各室 面積計算", "階,ゾーンカテゴリ,ソーン名,ゾーンのID,ゾーンの番号,オブジェクトのID,"
                                           "オブジェクトのレイヤ名,オブジェクトの所属する求積要素,記号,番号,計算式,面積"}));
    param.m_floors[0].m_notCalc.clear();
    ProcessWindow::CancelAt(1);
    int result = 0;
    EXPECT_EQ(Rooms(&result).size(), 4u);
    EXPECT_EQ(result, 1);
}

} // namespace
