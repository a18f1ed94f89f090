// The CSV area schedule: the whole file of a two-storey project compared byte for byte with lines worked out by
// hand, the file's place beside the project or chosen by the user, the settings that shape it, and a file that is
// cancelled or cannot be written leaving the earlier one as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "CsvScheduleFixture.h"
#include "FileBytes.h"

namespace {

namespace fs = std::filesystem;
using GS::UniString;
using Lines = std::vector<std::string>;

const std::string kRoomHeader = "階,ゾーンカテゴリ,ソーン名,ゾーンのID,ゾーンの番号,オブジェクトのID,"
                                "オブジェクトのレイヤ名,オブジェクトの所属する求積要素,記号,番号,計算式,面積";

class CsvAreaScheduleTest : public CsvScheduleFixture {
protected:
    void SetUp() override
    {
        CsvScheduleFixture::SetUp();
        folder = Root() / "案件";
        fs::create_directories(folder);
        HostProject::SetSaved(LocationOf(folder / "家.pln"));
    }

    fs::path Target() const { return folder / "家　求積表.csv"; }

    // Writes the schedule, expecting the saved message; the file's lines.
    Lines Write()
    {
        DGTest::ExpectAlert(UniString(u" ") + UniString(Target().string().c_str(), CC_UTF8) + u" に保存しました");
        EXPECT_EQ(param.ToCsv(), NoError);
        return FileLines(ReadFileBytes(Target()));
    }

    // The floor block of 面積計算 on 1階 and 2階, and of 別計算 on 1階.
    static Lines FigureLines1()
    {
        return {",○1,1.000×1.000×3.14," + A6("3.14"), ",□1,10.000×10.000," + A6("100"),
                ",□2,2.000×2.000," + A6("4")};
    }
    static Lines AutoArea1()
    {
        return {"R-1(居間),記号,計算式,面積", ",□1,10.000×10.000," + A2("100"), ",□2,2.000×2.000,-" + A2("4"),
                ",合計,," + A2("96")};
    }
    static Lines Tree1Floor1()
    {
        Lines lines = {"面積計算 1階(1),記号,計算式,面積"};
        for (const std::string& l : FigureLines1()) lines.push_back(l);
        for (const std::string& l : Lines{
                 // 1階床: formula totals.
                 ",◇1,1階床,", ",計算式,面積", ",○1+□1-□2," + A2("99.14"), ",合計," + A2("99.14"), ",",
                 // 手入力, typed by hand here: a formula whatever its list type.
                 ",◇3,手入力,", ",計算式,面積", ",2.5×5," + A2("12.5"), ",合計," + A2("12.5"), ",",
                 // 延床面積 with its typed formula on two lines.
                 ",◎1,延床面積", ",計算式,面積", ",A," + A2("111.64"), ",'+B,", ",合計," + A2("111.64"), "",
                 // 2階床: a list, empty here.
                 ",\"2階床,東\"", ",記号,計算式,面積", ",◇2,合計," + A2("0"), ",,合計," + A2("0"), ","}) {
            lines.push_back(l);
        }
        for (const std::string& l : AutoArea1()) lines.push_back(l);
        return lines;
    }
    static Lines Tree1Floor2()
    {
        return {"面積計算 2階(2),記号,計算式,面積",
                ",○1,4.000×3.000÷2," + A6("6"),
                ",○2,5.000×4.000," + A6("20"),
                ",◇1,1階床,", ",計算式,面積", ",合計," + A2("0"), ",",
                ",◎1,延床面積", ",計算式,面積", ",◇1+◇2+◇3," + A2("26"), ",合計," + A2("26"), "",
                ",\"2階床,東\"", ",記号,計算式,面積", ",○1,4.000×3.000÷2," + A2("6"), ",○2,5.000×4.000," + A2("20"),
                ",◇2,合計," + A2("26"), ",,合計," + A2("26"), ",",
                ",手入力", ",記号,計算式,面積", ",◇3,合計," + A2("0"), ",,合計," + A2("0"), ","};
    }
    static Lines Tree1Totals(bool tsubo)
    {
        Lines lines = {"面積計算",
                       ",,,,延床面積",
                       ",1階床,\"2階床,東\",手入力,",
                       "",
                       "2階," + A2("0") + "," + A2("26") + "," + A2("0") + "," + A2("26") + ",",
                       "1階," + A2("99.14") + "," + A2("0") + "," + A2("12.5") + "," + A2("111.64") + ",",
                       "合計," + A2("99.14") + "," + A2("26") + "," + A2("12.5") + "," + A2("137.64") + ","};
        // The totals times 0.3025, cut to a millionth, shown to two places: 29.98985, 7.865, 3.78125, 41.6361.
        if (tsubo) lines.push_back("合計(坪)," + A2("29.98") + "," + A2("7.86") + "," + A2("3.78") + "," + A2("41.63") + ",");
        return lines;
    }
    static Lines Rooms(const std::string& tree, const std::string& elements)
    {
        return {"各室 " + tree, kRoomHeader,
                "1階,居室,居間,R-1,101,,ArchiCAD Layer," + elements + ",□,1,10.000×10.000," + A2("100"),
                "1階,居室,居間,R-1,101,,ArchiCAD Layer," + elements + ",□,2,2.000×2.000,-" + A2("4")};
    }
    static Lines Tree2Floor1()
    {
        Lines lines = {"別計算 1階(1),記号,計算式,面積"};
        for (const std::string& l : FigureLines1()) lines.push_back(l);
        for (const std::string& l : Lines{",◇4,円,", ",計算式,面積", ",○1," + A2("3.14"), ",合計," + A2("3.14"), ",",
                                          ",◎2,一階のみ", ",計算式,面積", ",◇4," + A2("3.14"), ",合計," + A2("3.14"), ""}) {
            lines.push_back(l);
        }
        for (const std::string& l : AutoArea1()) lines.push_back(l);
        return lines;
    }
    static Lines Tree2Totals(bool tsubo)
    {
        Lines lines = {"別計算", ",,一階のみ", ",円,", "", "1階," + A2("3.14") + "," + A2("3.14") + ",",
                       "合計," + A2("3.14") + "," + A2("3.14") + ","};
        // 3.14 × 0.3025 = 0.94985.
        if (tsubo) lines.push_back("合計(坪)," + A2("0.94") + "," + A2("0.94") + ",");
        return lines;
    }
    static Lines Joined(const std::vector<Lines>& parts)
    {
        Lines lines;
        for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
        return lines;
    }
    static Lines Whole(bool tsubo)
    {
        return Joined({Tree1Floor1(), Tree1Floor2(), Tree1Totals(tsubo), Rooms("面積計算", "1階床"), Tree2Floor1(),
                       Tree2Totals(tsubo), Rooms("別計算", "")});
    }

    fs::path folder;
};

TEST_F(CsvAreaScheduleTest, TheWholeScheduleOfTwoTreesOnTwoStoriesLineByLine)
{
    param.m_tsuboRow = false;
    param.m_currentTree = tree2;
    const Lines lines = Write();
    const Lines expected = Whole(false);
    for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
        EXPECT_EQ(i < lines.size() ? lines[i] : "(none)", i < expected.size() ? expected[i] : "(none)") << "line " << i + 1;
    }
    // UTF-8 without a byte-order mark, single line feeds.
    const std::vector<unsigned char> bytes = ReadFileBytes(Target());
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes[0], 0xEF);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 0);
    // The current tree is the one before; the progress window is closed; the element that had no record for 1階
    // has an empty one now.
    EXPECT_EQ(param.m_currentTree, tree2);
    EXPECT_FALSE(ProcessWindow::IsOpen());
    EXPECT_EQ(ProcessWindow::Title(), UniString(u"求積表出力中"));
}

TEST_F(CsvAreaScheduleTest, TheTsuboTotalsFollowTheirSwitch)
{
    param.m_tsuboRow = true;
    EXPECT_EQ(Write(), Whole(true));
}

TEST_F(CsvAreaScheduleTest, FloorsLeftOutOfATreeOrItsOutputHaveNoBlock)
{
    // 2階 does not output 面積計算, and no floor outputs 別計算: their totals grids and room lists stay.
    param.m_floors[1].m_notOutput.Add(tree1);
    param.m_floors[0].m_notOutput.Add(tree2);
    param.m_outputAutoArea = false;
    Lines floor1 = Tree1Floor1();
    // Without the automatic areas' schedules the floor block ends with the lists.
    floor1.resize(floor1.size() - AutoArea1().size());
    const Lines expected =
        Joined({floor1, Tree1Totals(false), Rooms("面積計算", "1階床"), Tree2Totals(false), Rooms("別計算", "")});
    EXPECT_EQ(Write(), expected);
}

TEST_F(CsvAreaScheduleTest, AnUntitledOrTeamworkProjectAsksForTheFile)
{
    HostProject::SetUntitled();
    const fs::path chosen = Root() / "選んだ.csv";
    DGTest::ExpectFileDialog(LocationOf(chosen));
    DGTest::ExpectAlert(UniString(u" ") + UniString(chosen.string().c_str(), CC_UTF8) + u" に保存しました");
    EXPECT_EQ(param.ToCsv(), NoError);
    EXPECT_EQ(FileLines(ReadFileBytes(chosen)), Whole(false));
    ASSERT_EQ(DGTest::FileDialogs().size(), 1u);
    const DGTest::FileDialogRecord& dialog = DGTest::FileDialogs()[0];
    EXPECT_EQ(dialog.type, DG::FileDialog::Save);
    ASSERT_EQ(dialog.filters.size(), 1u);
    EXPECT_EQ(dialog.filters[0].extension, UniString(u"csv"));
    EXPECT_EQ(dialog.filters[0].text, UniString(u"CSVﾌｧｲﾙ (*.csv)"));
    EXPECT_FALSE(dialog.folder.has_value());

    // A teamwork project too, even when saved; a cancel writes nothing, opens no progress window, says nothing.
    HostProject::SetSaved(LocationOf(folder / "家.pln"));
    HostProject::SetTeamwork(true);
    DGTest::ExpectFileDialogCancel();
    const std::size_t requests = ProcessWindow::Log().size();
    EXPECT_EQ(param.ToCsv(), APIERR_CANCEL);
    EXPECT_EQ(ProcessWindow::Log().size(), requests);
    EXPECT_FALSE(fs::exists(Target()));
    EXPECT_EQ(DGTest::FileDialogs().size(), 2u);
}

TEST_F(CsvAreaScheduleTest, TheFileBesideTheProjectReplacesAnEarlierOne)
{
    HostProject::SetSaved(LocationOf(folder / "Site A.2024.pln"));
    const fs::path target = folder / "Site A.2024　求積表.csv";
    { std::ofstream(target) << "an earlier schedule that is longer than nothing\n"; }
    DGTest::ExpectAlert(UniString(u" ") + UniString(target.string().c_str(), CC_UTF8) + u" に保存しました");
    EXPECT_EQ(param.ToCsv(), NoError);
    EXPECT_EQ(FileLines(ReadFileBytes(target)), Whole(false));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(CsvAreaScheduleTest, ACancelLeavesTheEarlierFileAsItWasAndSaysNothing)
{
    // The cancel queries of a whole output: the last one is asked in the per-room list of the last tree.
    Write();
    const auto queries = std::count_if(ProcessWindow::Log().begin(), ProcessWindow::Log().end(),
                                       [](const ProcessWindow::Request& r) { return r.code == APIIo_IsProcessCanceledID; });
    ASSERT_GT(queries, 10);
    { std::ofstream(Target()) << "earlier\n"; }
    for (const int at : {1, static_cast<int>(queries / 2), static_cast<int>(queries)}) {
        SCOPED_TRACE(at);
        ProcessWindow::CancelAt(at);
        const int current = param.m_currentTree;
        EXPECT_EQ(param.ToCsv(), APIERR_CANCEL);
        ProcessWindow::CancelAt(0);
        EXPECT_EQ(ReadFileBytes(Target()), std::vector<unsigned char>({'e', 'a', 'r', 'l', 'i', 'e', 'r', '\n'}));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        EXPECT_FALSE(ProcessWindow::IsOpen());
        EXPECT_EQ(param.m_currentTree, current);
    }
}

TEST_F(CsvAreaScheduleTest, AFolderThatCannotBeWrittenIsToldAndNothingIsMade)
{
    // A folder no one may write into, and a name taken by a folder.
    const std::string proc = "/proc/家　求積表.csv";
    HostProject::SetSaved(LocationOf("/proc/家.pln"));
    DGTest::ExpectAlert(UniString(proc.c_str(), CC_UTF8) + u"が保存できません");
    EXPECT_EQ(param.ToCsv(), APIERR_GENERAL);

    HostProject::SetSaved(LocationOf(folder / "家.pln"));
    fs::create_directory(Target());
    DGTest::ExpectAlert(UniString(Target().string().c_str(), CC_UTF8) + u"が保存できません");
    EXPECT_EQ(param.ToCsv(), APIERR_GENERAL);
    EXPECT_TRUE(fs::is_directory(Target()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(CsvAreaScheduleTest, ATreeWithoutItemsIsPassedOverAndToldInTheDebugOutput)
{
    // A third tree whose root has no item below it.
    const CRoundTypeItem cut2(CRoundTypeTable::ROUND_DOWN, 2);
    const int empty = ++param.m_itemCounter;
    param.m_area4.emplace_back(&param, CAreaNameArray(u"空"), empty, CArea2ListTypeTable::LISTTYPE_FORMULA,
                               CItemType1Table::MARK_NONE, CItemType2Table::STYLE_NUMBER, 2, -1);
    ASSERT_TRUE(param.m_mainTree.Insert2(0, empty, cut2, cut2));
    EXPECT_EQ(Write(), Whole(false));
    EXPECT_NE(DebugOutput().find("calculation tree " + std::to_string(empty) + " has no item"), std::string::npos);
}

} // namespace

TEST_F(CsvAreaScheduleTest, ASubtractedEntryOfAListIsWrittenWithItsSign)
{
    // 2階床,東 on 2階 takes ○2 (20 m²) away from ○1 (6 m²): its lines read 6 and -20 above the total -14.
    CArea2Object& listed = *std::next(param.m_area2.begin());
    ASSERT_EQ(listed.m_names.GetName(1), UniString(u"2階床,東"));
    CArea2ObjectFloor* record = listed.m_floors.SearchFloor(1);
    ASSERT_EQ(record->m_list.size(), 2U);
    record->m_list[1].m_operator = COperatorTable::OPERATOR_MINUS;
    const Lines lines = Write();
    const auto at = std::find(lines.begin(), lines.end(), ",○1,4.000×3.000÷2," + A2("6"));
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), ",○2,5.000×4.000,-" + A2("20"));
}
