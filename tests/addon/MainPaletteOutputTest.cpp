// The main palette's output command with the output dialog itself: the stored Excel kind opens on the worksheets,
// the choices are written with the project data after OK, and the CSV kind writes the schedule.
#include <filesystem>

#include "CDlgOutputToWorksheet.h"
#include "FileBytes.h"
#include "GSWriteReport.h"
#include "HostDatabases.hpp"
#include "MainPaletteFixture.h"
#include "ModulData.hpp"

namespace {

using GS::UniString;
using Dlg = CDlgOutputToWorksheet;

class MainPaletteOutputTest : public MainPaletteFixture {
protected:
    short OpenWithDialog()
    {
        palette.realOutputDialog = true;
        StoreProject([](CSumetraParam& project) {
            AddTree(project, u"面積計算");
            project.m_outputKind = Dlg::KindExcel;
        });
        const short id = Open();
        record = ModulDataStore::Find(u"SUMETRA")->bytes;
        return id;
    }

    static void Output(short id, const DGTest::ModalScript& script)
    {
        DGTest::ExpectModal(Dlg::ResId, script);
        DGTest::Click(id, MainPaletteItem::Output);
    }

    // The output settings as the stored project record holds them.
    static CSumetraParam Stored()
    {
        CSumetraParam stored;
        EXPECT_EQ(stored.LoadData2(false), 1);
        return stored;
    }

    // The project record when the palette opened.
    std::vector<char> record;
};

TEST_F(MainPaletteOutputTest, CancelTakesNothingAndWritesNoRecord)
{
    const short id = OpenWithDialog();
    ASSERT_NE(id, 0);
    Output(id, [](short dialog) {
        // The stored Excel kind opens on the worksheets.
        EXPECT_EQ(DGGetItemValLong(dialog, Dlg::ItemWorksheet), 1);
        EXPECT_TRUE(DGIsItemEnabled(dialog, Dlg::ItemLayout));
        DGTest::SetValue(dialog, Dlg::ItemCsv, 1);
        DGTest::Click(dialog, DG_CANCEL);
    });
    EXPECT_EQ(Param().m_outputKind, Dlg::KindWorksheet);
    EXPECT_EQ(ModulDataStore::Find(u"SUMETRA")->bytes, record);
    EXPECT_TRUE(DGIsItemEnabled(id, MainPaletteItem::Output));
}

TEST_F(MainPaletteOutputTest, TheCsvKindIsStoredWithTheChoicesAndWritesTheScheduleBesideTheProject)
{
    const std::filesystem::path folder = Root() / "家";
    std::filesystem::create_directories(folder);
    HostProject::SetSaved(LocationOf(folder / "家.pln"));
    const short id = OpenWithDialog();
    ASSERT_NE(id, 0);
    const std::filesystem::path target = folder / "家　求積表.csv";
    DGTest::ExpectAlert(UniString(u" ") + UniString(target.string().c_str(), CC_UTF8) + u" に保存しました");
    Output(id, [](short dialog) {
        DGTest::SetValue(dialog, Dlg::ItemCsv, 1);
        DGTest::SetValue(dialog, Dlg::ItemTsubo, 1);
        DGTest::SelectListRows(dialog, DGTest::ItemNumbers(dialog).back(), {3});
        DGTest::SetValue(dialog, 10, 0);
        DGTest::Click(dialog, DG_OK);
    });
    EXPECT_EQ(Param().m_outputKind, Dlg::KindCsv);
    EXPECT_TRUE(Param().m_tsuboRow);
    ASSERT_FALSE(Param().m_noTableTrees.empty());
    // Stored before the output ran.
    EXPECT_NE(ModulDataStore::Find(u"SUMETRA")->bytes, record);
    const CSumetraParam stored = Stored();
    EXPECT_EQ(stored.m_outputKind, Dlg::KindCsv);
    EXPECT_TRUE(stored.m_tsuboRow);
    EXPECT_EQ(stored.m_noTableTrees, Param().m_noTableTrees);
    // The schedule of the one tree: calculated on both floors, its totals grid with 坪 and its room list.
    const std::vector<unsigned char> bytes = ReadFileBytes(target);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("面積計算 1階(1),記号,計算式,面積\n", 0), 0u);
    EXPECT_NE(text.find("\n合計(坪),"), std::string::npos);
    EXPECT_NE(text.find("\n各室 面積計算\n"), std::string::npos);
}

TEST_F(MainPaletteOutputTest, TheWorksheetKindStoresTheChoicesAndWritesTheSheets)
{
    const short id = OpenWithDialog();
    const int stores = ModulDataStore::StoreCount();
    Output(id, [](short dialog) {
        DGTest::SetValue(dialog, Dlg::ItemLayout, 2);
        DGTest::Click(dialog, DG_OK);
    });
    // The list's column widths, then the project data before the output and again after it, which gives the
    // elements records of the floors they lacked.
    EXPECT_EQ(ModulDataStore::StoreCount(), stores + 3);
    EXPECT_EQ(Stored().m_outputLayout, 2);
    EXPECT_EQ(Stored().m_outputKind, Dlg::KindWorksheet);
    std::vector<GS::UniString> sheets;
    for (const API_DatabaseInfo& sheet : HostDatabases::OfType(APIWind_WorksheetID)) sheets.push_back(sheet.name);
    EXPECT_EQ(sheets, (std::vector<GS::UniString>{u"面積計算 1階", u"面積計算 2階", u"面積計算 建物面積表"}));
    EXPECT_TRUE(DGIsItemEnabled(id, MainPaletteItem::Output));
}

TEST_F(MainPaletteOutputTest, AFailedWorksheetOutputIsReported)
{
    const short id = OpenWithDialog();
    HostFaults::FailNextRequest(APIRequestCode("NDAT"), APIERR_GENERAL);
    DGTest::ExpectAlert(GSErrorText(APIERR_GENERAL));
    Output(id, [](short dialog) { DGTest::Click(dialog, DG_OK); });
    EXPECT_TRUE(HostDatabases::OfType(APIWind_WorksheetID).empty());
}

} // namespace
