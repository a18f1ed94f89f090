// The mark columns of the check-box lists that keep their state in the rows' records (list columns, zone
// assignment, output trees), driven in small check-box list dialogs as a user would: the cells, the check box on
// the first selected row, and the toggling of every selected row.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CAreaListItemArray.h"
#include "CAreaTree.h"
#include "CDlgCheckListColumns.h"
#include "CDlgEditCrList.h"
#include "CFloorParam.h"
#include "DGFixture.h"
#include "ProcessWindow.hpp"
#include "UniStringPrint.h"

namespace {

using GS::UniString;

constexpr short kResId = 31931;
constexpr short kCheck = 3;
constexpr short kList = 4;
constexpr short kSecondCheck = 5;

// A list whose name comes first and whose mark column is one of the record columns.
class NameFirstDialog : public CDlgCheckList {
public:
    NameFirstDialog(std::vector<DGUserData> rows, std::vector<UniString> names,
                    std::function<std::unique_ptr<CDlgCheckListMark>(short)> makeMark)
        : CDlgCheckList(kResId, kList, kCheck), m_rows(std::move(rows)), m_names(std::move(names)),
          m_makeMark(std::move(makeMark))
    {
    }
    GS::UniString GetName(DGUserData record) const override
    {
        for (std::size_t k = 0; k < m_rows.size(); ++k) {
            if (m_rows[k] == record) return m_names[k];
        }
        return UniString();
    }

protected:
    void SetHeaderList(short dialId) override { SetNameAndMarkColumns(dialId, m_makeMark(dialId), 100, DG_IS_LEFT); }
    std::vector<DGUserData> GetRows() const override { return m_rows; }

private:
    std::vector<DGUserData> m_rows;
    std::vector<UniString> m_names;
    std::function<std::unique_ptr<CDlgCheckListMark>(short)> m_makeMark;
};

// The output dialog's list in small: a name column, one check column per tree (trees 11 and 12), a filler; the
// floors from the last to the first, then the row "建物面積表".
class TreeColumnsDialog : public CDlgCheckList {
public:
    TreeColumnsDialog(CFloorParamArray& floors, CTreeCodeArray& noTable)
        : CDlgCheckList(kResId, kList, kCheck), m_floors(floors), m_noTable(noTable)
    {
    }
    GS::UniString GetName(DGUserData record) const override
    {
        return record == 0 ? UniString(u"建物面積表") : reinterpret_cast<CFloorParam*>(record)->m_name;
    }

protected:
    void SetHeaderList(short dialId) override
    {
        m_nameColumn = 1;
        AddColumn(std::make_unique<CDGListItemParamCore>(dialId, kList, 50, ColumnHeader(u"名前"), DG_IS_RIGHT, 0, 0));
        AddColumn(std::make_unique<CDlgOutputToWorksheetCheck>(dialId, kList, UniString(u"A"), kCheck, 11, &m_floors,
                                                                 &m_noTable));
        AddColumn(std::make_unique<CDlgOutputToWorksheetCheck>(dialId, kList, UniString(u"B"), kSecondCheck, 12,
                                                                 &m_floors, &m_noTable));
        AddFillerColumn(dialId);
        FinishHeaderList(dialId);
    }
    std::vector<DGUserData> GetRows() const override
    {
        std::vector<DGUserData> rows;
        for (auto floor = m_floors.rbegin(); floor != m_floors.rend(); ++floor) {
            rows.push_back(reinterpret_cast<DGUserData>(&*floor));
        }
        rows.push_back(0);
        return rows;
    }

private:
    CFloorParamArray& m_floors;
    CTreeCodeArray& m_noTable;
};

class CheckListColumns : public DGFixture {
protected:
    void SetUp() override
    {
        DGFixture::SetUp();
        ASSERT_TRUE(AddDialogs("dialog 31931 modal 300 300 grow=3 title=\"test\"\n"
                               "  item 1 button 210 270 80 22 \"OK\"\n"
                               "  item 2 button 120 270 80 22 \"キャンセル\"\n"
                               "  item 3 check 0 0 20 16 \"\"\n"
                               "  item 4 list 10 10 280 250 header=20 rowheight=18 multi\n"
                               "  item 5 check 0 0 20 16 \"\"\n"
                               "end\n"));
    }

    // Row texts of the columns 1 to n joined by "|".
    static std::vector<std::string> Rows(short dialId, short columns)
    {
        std::vector<std::string> rows;
        for (short row = 1; row <= DGListGetItemCount(dialId, kList); ++row) {
            std::string text;
            for (short column = 1; column <= columns; ++column) {
                if (column > 1) text += "|";
                text += DGListGetTabItemText(dialId, kList, row, column).ToCStr(CC_UTF8).Get();
            }
            rows.push_back(text);
        }
        return rows;
    }
    static void Tick(short dialId, short check, std::vector<short> rows, long state)
    {
        DGTest::SelectListRows(dialId, kList, rows);
        DGTest::SetValue(dialId, check, state);
    }
};

TEST_F(CheckListColumns, TheListColumnDialogShowsAndSetsTheShownFlagsOfTheSelectedColumnsOnly)
{
    CAreaListItemArray columns;
    columns.Initialize();
    columns.erase(columns.begin() + 3, columns.end());
    columns[0].m_shown = true;
    columns[1].m_shown = false;
    columns[2].m_shown = true;
    const CAreaListItemArray before = columns;
    std::vector<DGUserData> rows;
    std::vector<UniString> names;
    for (CAreaListItem& column : columns) {
        rows.push_back(reinterpret_cast<DGUserData>(&column));
        names.push_back(column.m_title);
    }
    NameFirstDialog dialog(rows, names, [](short dialId) {
        return std::make_unique<CDlgEditAreaListItemCheck>(dialId, kList, kCheck);
    });
    DGTest::ExpectModal(kResId, [&](short id) {
        // Name first, the mark 30 wide and centred, then the filler.
        EXPECT_EQ(DGListGetHeaderItemText(id, kList, 1), UniString(u"名前"));
        DGListTabData tabs[3] = {};
        DGListGetTabData(id, kList, 3, tabs);
        EXPECT_EQ(tabs[0].endPos - tabs[0].begPos, 100);
        EXPECT_EQ(tabs[1].endPos - tabs[1].begPos, 30);
        EXPECT_EQ(tabs[1].justFlag, DG_IS_CENTER);
        EXPECT_EQ(tabs[2].endPos - tabs[2].begPos, 0);
        const std::string n0 = before[0].m_title.ToCStr(CC_UTF8).Get();
        const std::string n1 = before[1].m_title.ToCStr(CC_UTF8).Get();
        const std::string n2 = before[2].m_title.ToCStr(CC_UTF8).Get();
        EXPECT_EQ(Rows(id, 2), (std::vector<std::string>{n0 + "|V", n1 + "|", n2 + "|V"}));
        // The check box sits on the first selected row's cell and shows its state.
        DGTest::SelectListRows(id, kList, {2, 3});
        EXPECT_EQ(DGListGetDialItemOnTabField(id, kList, 2), kCheck);
        EXPECT_EQ(DGGetItemValLong(id, kCheck), 0);
        // Ticking sets both selected columns, whatever each had before.
        DGTest::SetValue(id, kCheck, 1);
        EXPECT_EQ(Rows(id, 2), (std::vector<std::string>{n0 + "|V", n1 + "|V", n2 + "|V"}));
        EXPECT_EQ(ProcessWindow::Maximum(), 2);
        Tick(id, kCheck, {1, 3}, 0);
        EXPECT_EQ(Rows(id, 2), (std::vector<std::string>{n0 + "|", n1 + "|V", n2 + "|"}));
        // Nothing selected: the check box leaves the list.
        DGTest::SelectListRows(id, kList, {});
        EXPECT_EQ(DGListGetDialItemOnTabField(id, kList, 2), 0);
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(dialog.DoModal(), DG_OK);
    // Only the shown flags changed: ids, titles and order stay.
    EXPECT_EQ(columns.size(), before.size());
    for (std::size_t k = 0; k < columns.size(); ++k) {
        EXPECT_EQ(columns[k].m_id, before[k].m_id);
        EXPECT_EQ(columns[k].m_title, before[k].m_title);
    }
    EXPECT_EQ((std::vector<bool>{columns[0].m_shown, columns[1].m_shown, columns[2].m_shown}),
              (std::vector<bool>{false, true, false}));
}

TEST_F(CheckListColumns, TheAssignmentDialogTicksItsWorkRecordsAndKeepsWhatTheyHadAtTheStart)
{
    std::vector<CDlgEditArea2TargetWork> work(2);
    work[1].checked = true;
    work[1].assigned = true;
    NameFirstDialog dialog({reinterpret_cast<DGUserData>(&work[0]), reinterpret_cast<DGUserData>(&work[1])},
                           {u"居室", u"廊下"}, [](short dialId) {
                               return std::make_unique<CDlgEditArea2TargetCheck>(dialId, kList, kCheck);
                           });
    DGTest::ExpectModal(kResId, [&](short id) {
        EXPECT_EQ(Rows(id, 2), (std::vector<std::string>{"居室|", "廊下|V"}));
        Tick(id, kCheck, {1, 2}, 1);
        EXPECT_EQ(Rows(id, 2), (std::vector<std::string>{"居室|V", "廊下|V"}));
        DGTest::Click(id, DG_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), DG_CANCEL);
    // The dialog works on the caller's work records; the caller reads them only after OK.
    EXPECT_TRUE(work[0].checked);
    EXPECT_FALSE(work[0].assigned);
    EXPECT_TRUE(work[1].assigned);
}

TEST_F(CheckListColumns, TreeColumnsMarkWorksheetsAndTablesAndOfferNoBoxWhereTheTreeIsNotCalculated)
{
    // Floors 1F and 2F; tree 12 is not calculated on 1F, tree 11 has no worksheet for 2F and no table.
    CFloorParamArray floors;
    floors.m_perFloor = false;
    floors.resize(2);
    floors[0].m_name = u"1F";
    floors[0].m_notCalc.Add(12);
    floors[1].m_story = 1;
    floors[1].m_name = u"2F";
    floors[1].m_notOutput.Add(11);
    CTreeCodeArray noTable;
    noTable.Add(11);
    TreeColumnsDialog dialog(floors, noTable);
    DGTest::ExpectModal(kResId, [&](short id) {
        EXPECT_EQ(DGListGetHeaderItemText(id, kList, 2), UniString(u"A"));
        EXPECT_EQ(Rows(id, 3), (std::vector<std::string>{"2F||V", "1F|V|", "建物面積表||V"}));
        // On 1F tree 12 takes no check box; tree 11's box shows the row's state.
        DGTest::SelectListRows(id, kList, {2});
        EXPECT_EQ(DGListGetDialItemOnTabField(id, kList, 2), kCheck);
        EXPECT_EQ(DGGetItemValLong(id, kCheck), 1);
        EXPECT_EQ(DGListGetDialItemOnTabField(id, kList, 3), 0);
        // Unticking tree 12 over every row adds its code once to each floor and to the tables, even on 1F where it
        // is not calculated; ticking again removes it from all of them.
        DGTest::SelectListRows(id, kList, {1, 2, 3});
        DGTest::SetValue(id, kSecondCheck, 0);
        DGTest::SetValue(id, kSecondCheck, 0);
        EXPECT_EQ(Rows(id, 3), (std::vector<std::string>{"2F||", "1F|V|", "建物面積表||"}));
        DGTest::Click(id, DG_OK);
    });
    EXPECT_EQ(dialog.DoModal(), DG_OK);
    EXPECT_EQ(floors[0].m_notOutput, (std::vector<int>{12}));
    EXPECT_EQ(floors[1].m_notOutput, (std::vector<int>{11, 12}));
    EXPECT_EQ(noTable, (std::vector<int>{11, 12}));

    TreeColumnsDialog again(floors, noTable);
    DGTest::ExpectModal(kResId, [&](short id) {
        Tick(id, kSecondCheck, {1, 2, 3}, 1);
        Tick(id, kCheck, {3}, 1);
        EXPECT_EQ(Rows(id, 3), (std::vector<std::string>{"2F||V", "1F|V|", "建物面積表|V|V"}));
        DGTest::Click(id, DG_OK);
    });
    again.DoModal();
    EXPECT_TRUE(floors[0].m_notOutput.empty());
    EXPECT_EQ(floors[1].m_notOutput, (std::vector<int>{11}));
    EXPECT_TRUE(noTable.empty());
}

TEST_F(CheckListColumns, TheFoldersBreakColumnEditsTheMarkOfTheChildNodeOfEachRow)
{
    CAreaTree child;
    bool autoCr = false;
    const CDlgEditCr4CheckBox column(&autoCr, 0, kList, kCheck);
    const auto record = reinterpret_cast<DGUserData>(&child);
    EXPECT_EQ(column.MarkOf(record), &child.m_crMark);
    EXPECT_EQ(column.MarkOf(0), nullptr);
    CDlgEditCr4CheckBox editable(&autoCr, 0, kList, kCheck);
    editable.SetMarked(record, true);
    EXPECT_TRUE(child.m_crMark.cr);
    EXPECT_TRUE(editable.IsMarked(record));
    EXPECT_FALSE(editable.HasMark(0));
    EXPECT_EQ(column.m_header, UniString(u"改行"));
}

}  // namespace
