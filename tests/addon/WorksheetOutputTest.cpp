// The worksheet output: every floor's area-drawing worksheets, then the building-area tables, under one progress
// window; the tables' teamwork switch; the output stopping at the first floor that fails; and a table that could
// not be rewritten reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostElements.hpp"
#include "ProcessWindow.hpp"
#include "WorksheetFixture.h"

namespace {

using Strings = std::vector<std::string>;

class WorksheetOutputTest : public WorksheetFixture {};

TEST_F(WorksheetOutputTest, TheFloorsSheetsComeFirstThenTheTablesAndTheCurrentTreeStays)
{
    param.m_currentTree = tree2;
    ASSERT_EQ(param.Output(), NoError);
    EXPECT_EQ(SheetNames(), (Strings{"面積計算 1階", "別計算 1階", "面積計算 2階", "面積計算 建物面積表",
                                     "別計算 建物面積表"}));
    EXPECT_EQ(param.m_currentTree, tree2);
    // One window of (trees × floors) phases for the floors' sheets; the tables open their own.
    const std::vector<ProcessWindow::Request>& log = ProcessWindow::Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().code, APIRequestCode("IPWD"));
    EXPECT_EQ(log.front().number, 4);
    EXPECT_FALSE(ProcessWindow::IsOpen());
}

TEST_F(WorksheetOutputTest, WithATeamworkConnectionTheTablesNeedTheirSwitch)
{
    HostProject::SetTeamwork(true, 1);
    param.m_teamworkUser = 1;
    ASSERT_EQ(param.Output(), NoError);
    EXPECT_EQ(SheetNames(), (Strings{"面積計算 1階", "別計算 1階", "面積計算 2階"}));
    param.m_tableInTeamwork = true;
    ASSERT_EQ(param.Output(), NoError);
    EXPECT_EQ(SheetNames().size(), 5u);
}

TEST_F(WorksheetOutputTest, ATableHeldByAnotherTeamMemberIsReported)
{
    HostProject::SetTeamwork(true, 1);
    param.m_teamworkUser = 1;
    param.m_tableInTeamwork = true;
    ASSERT_EQ(param.Output(), NoError);
    const std::optional<API_DatabaseInfo> table = Sheet(u"別計算 建物面積表");
    ASSERT_TRUE(table.has_value());
    std::vector<API_Guid> held;
    {
        InDatabase in(*table);
        held = HostElements::List();
    }
    ASSERT_FALSE(held.empty());
    HostElements::SetOwner(held.back(), 2);
    // The floors' sheets are written again; the table keeps its old elements and the output says so.
    EXPECT_EQ(param.Output(), APIERR_NOTMINE);
    InDatabase in(*table);
    EXPECT_EQ(HostElements::List(), held);
}

TEST_F(WorksheetOutputTest, AnErrorOnTheSecondOfThreeFloorsStopsTheOutputThere)
{
    HostProject::SetStories(0, {0.0, 3.0, 6.0}, {u"1階", u"2階", u"3階"});
    CFloorParam third;
    third.m_story = 2;
    third.m_name = u"3階";
    param.m_floors.push_back(third);
    // The first floor makes two sheets; the second floor's only sheet cannot be made.
    HostFaults::FailNextRequest(APIRequestCode("NDAT"), APIERR_GENERAL, 2);
    EXPECT_EQ(param.Output(), APIERR_GENERAL);
    EXPECT_EQ(SheetNames(), (Strings{"面積計算 1階", "別計算 1階"}));
}

} // namespace
