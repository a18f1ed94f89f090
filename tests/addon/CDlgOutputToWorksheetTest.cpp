// The output dialog driven as a user would: its start from the project's output settings, the check columns of
// the calculation trees over the floors and the building-area table row, the kinds and their options, and the
// choices taken back only after OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaModelFixtures.h"
#include "CDlgOutputToWorksheet.h"
#include "DGFixture.h"
#include "HostProject.hpp"
#include "UniStringPrint.h"

namespace {

using GS::UniString;
using Dlg = CDlgOutputToWorksheet;

// Floors 1F, 2F, 3F. Three calculation trees: A (folder 1), B (folder 2, not calculated on 2F) and a tree whose
// root item is gone (code 7).
class CDlgOutputToWorksheetTest : public AreaModelTestOn<DGFixture> {
protected:
    void SetUp() override
    {
        AreaModelTestOn<DGFixture>::SetUp();
        param.Clear();
        const char16_t* names[] = {u"1F", u"2F", u"3F"};
        for (short story = 0; story < 3; ++story) FloorOf(param, story).m_name = names[story];
        AddFolder(param, 1).m_names = CAreaNameArray(u"A");
        AddFolder(param, 2).m_names = CAreaNameArray(u"B");
        param.m_mainTree = TreeNode(0, {TreeNode(1), TreeNode(2), TreeNode(7)});
        param.m_floors.m_perFloor = false;
        param.m_floors[1].m_notCalc.Add(2);
    }

    // Runs the dialog with the script; after OK its choices are taken back as the main palette takes them.
    short Run(const DGTest::ModalScript& script)
    {
        Dlg dialog(&param);
        DGTest::ExpectModal(Dlg::ResId, script);
        const short result = dialog.DoModal();
        if (result == DG_OK) dialog.CopyChoicesTo(param);
        return result;
    }

    // The list made at run time: the dialog's last item.
    static short List(short id) { return DGTest::ItemNumbers(id).back(); }
    // The rows as "name|A|B|(empty column)".
    static std::vector<std::string> Rows(short id)
    {
        std::vector<std::string> rows;
        const short list = List(id);
        for (short row = 1; row <= DGListGetItemCount(id, list); ++row) {
            std::string text;
            for (short tab = 1; tab <= 4; ++tab) {
                text += (tab > 1 ? "|" : "") + std::string(DGListGetTabItemText(id, list, row, tab).ToCStr(CC_UTF8).Get());
            }
            rows.push_back(text);
        }
        return rows;
    }
    static GS::UniString Selected(short id, short item)
    {
        const short pos = DGPopUpGetSelected(id, item);
        return pos == 0 ? GS::UniString() : DGPopUpGetItemText(id, item, pos);
    }
};

TEST_F(CDlgOutputToWorksheetTest, AClearedProjectOpensOnTheWorksheetsWithEveryTableMarked)
{
    EXPECT_EQ(Run([](short id) {
                  EXPECT_EQ(DGGetItemValLong(id, Dlg::ItemWorksheet), 1);
                  EXPECT_EQ(DGGetItemValLong(id, Dlg::ItemCsv), 0);
                  EXPECT_FALSE(DGIsItemEnabled(id, Dlg::ItemExcel));
                  EXPECT_TRUE(DGIsItemEnabled(id, Dlg::ItemLayout));
                  EXPECT_FALSE(DGIsItemEnabled(id, Dlg::ItemExcelFormat));
                  // Untitled: no Excel format.
                  EXPECT_FALSE(DGIsItemVisible(id, Dlg::ItemExcelFormat));
                  EXPECT_EQ(Selected(id, Dlg::ItemLayout), UniString(u"横に並べて出力"));
                  EXPECT_EQ(Selected(id, Dlg::ItemExcelFormat), UniString(u"xlsx"));
                  EXPECT_EQ(DGGetItemValLong(id, Dlg::ItemTsubo), 0);
                  EXPECT_EQ(DGGetItemValLong(id, Dlg::ItemAutoArea), 1);
                  // Two check boxes (trees A and B), then the list.
                  EXPECT_EQ(DGGetItemKind(id, 10), DG_ITM_CHECKBOX);
                  EXPECT_EQ(DGGetItemKind(id, 11), DG_ITM_CHECKBOX);
                  EXPECT_EQ(List(id), 12);
                  EXPECT_EQ(DGListGetItemHeight(id, 12), 21);
                  // Columns: 名前, A, B, the gone tree's column without header, the filler.
                  const char16_t* headers[] = {u"名前", u"A", u"B", u""};
                  for (short h = 1; h <= 4; ++h) EXPECT_EQ(DGListGetHeaderItemText(id, 12, h), UniString(headers[h - 1]));
                  DGListTabData tabs[5] = {};
                  DGListGetTabData(id, 12, 5, tabs);
                  EXPECT_EQ(tabs[0].endPos - tabs[0].begPos, 50);
                  EXPECT_EQ(tabs[1].endPos - tabs[1].begPos, 20);
                  EXPECT_EQ(tabs[1].justFlag, DG_IS_CENTER);
                  // B is not calculated on 2F: no mark there.
                  EXPECT_EQ(Rows(id), (std::vector<std::string>{"3F|V|V|", "2F|V||", "1F|V|V|", "建物面積表|V|V|"}));
                  DGTest::Click(id, DG_CANCEL);
              }),
              DG_CANCEL);
}

TEST_F(CDlgOutputToWorksheetTest, ASavedProjectShowsTheExcelFormatAndTheKindsEnableTheirOptions)
{
    HostProject::SetSaved(LocationOf(Root() / "p.pln"));
    param.m_outputKind = Dlg::KindCsv;
    EXPECT_EQ(Run([](short id) {
                  EXPECT_TRUE(DGIsItemVisible(id, Dlg::ItemExcelFormat));
                  EXPECT_EQ(DGGetItemValLong(id, Dlg::ItemCsv), 1);
                  EXPECT_FALSE(DGIsItemEnabled(id, Dlg::ItemLayout));
                  DGTest::SetValue(id, Dlg::ItemWorksheet, 1);
                  EXPECT_TRUE(DGIsItemEnabled(id, Dlg::ItemLayout));
                  DGTest::SetValue(id, Dlg::ItemLayout, 3);
                  DGTest::SetValue(id, Dlg::ItemTsubo, 1);
                  DGTest::SetValue(id, Dlg::ItemAutoArea, 0);
                  DGTest::SetValue(id, Dlg::ItemCsv, 1);
                  EXPECT_FALSE(DGIsItemEnabled(id, Dlg::ItemLayout));
                  DGTest::Click(id, DG_OK);
              }),
              DG_OK);
    EXPECT_EQ(param.m_outputKind, Dlg::KindCsv);
    EXPECT_EQ(param.m_outputLayout, 3);
    EXPECT_TRUE(param.m_tsuboRow);
    EXPECT_FALSE(param.m_outputAutoArea);
    EXPECT_EQ(param.m_excelFormat, 1);
}

TEST_F(CDlgOutputToWorksheetTest, ATreesBoxSetsEverySelectedRowAndCancelKeepsTheProject)
{
    const auto untickA = [](short id) {
        const short list = List(id);
        DGTest::SelectListRows(id, list, {1, 2, 3, 4});
        // The box of A lies on the first selected row and shows its state.
        EXPECT_EQ(DGListGetDialItemOnTabField(id, list, 2), 10);
        EXPECT_EQ(DGGetItemValLong(id, 10), 1);
        DGTest::SetValue(id, 10, 0);
        EXPECT_EQ(Rows(id), (std::vector<std::string>{"3F||V|", "2F|||", "1F||V|", "建物面積表||V|"}));
    };
    EXPECT_EQ(Run([&](short id) {
                  untickA(id);
                  DGTest::Click(id, DG_CANCEL);
              }),
              DG_CANCEL);
    EXPECT_TRUE(param.m_noTableTrees.empty());
    for (const CFloorParam& floor : param.m_floors) EXPECT_TRUE(floor.m_notOutput.empty());

    EXPECT_EQ(Run([&](short id) {
                  untickA(id);
                  // Unticked twice, each list holds the code once; B's box on 2F, where B is not calculated, is off
                  // the list and its cell stays empty.
                  DGTest::SetValue(id, 10, 0);
                  DGTest::SelectListRows(id, List(id), {2});
                  EXPECT_EQ(DGListGetDialItemOnTabField(id, List(id), 3), 0);
                  DGTest::Click(id, DG_OK);
              }),
              DG_OK);
    EXPECT_EQ(param.m_noTableTrees, (CTreeCodeArray{{1}}));
    for (const CFloorParam& floor : param.m_floors) EXPECT_EQ(floor.m_notOutput, (CTreeCodeArray{{1}}));

    // Ticked again: gone from all four lists; the floor where B is not calculated takes the change for it too.
    Run([](short id) {
        DGTest::SelectListRows(id, List(id), {1, 2, 3, 4});
        DGTest::SetValue(id, 10, 1);
        DGTest::SelectListRows(id, List(id), {1, 2});
        DGTest::SetValue(id, 11, 0);
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(param.m_noTableTrees, CTreeCodeArray());
    EXPECT_EQ(param.m_floors[2].m_notOutput, (CTreeCodeArray{{2}}));
    EXPECT_EQ(param.m_floors[1].m_notOutput, (CTreeCodeArray{{2}}));
    EXPECT_TRUE(param.m_floors[0].m_notOutput.empty());
}

} // namespace
