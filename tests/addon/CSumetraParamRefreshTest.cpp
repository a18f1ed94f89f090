// The figures of the project data brought in step with the figure objects of the plan.
#include "AreaFigureCommon.h"
#include "CAreaCircle.h"
#include "CAreaTriangle.h"
#include "FigureFixture.h"
#include "GSWriteReport.h"

namespace {

class CSumetraParamRefreshTest : public FigureFixture {
protected:
    // A circle object placed on the story with a figure record of the code, mark and number; the figure is in
    // no floor.
    std::shared_ptr<CAreaCircle> PlaceCircle(short story, int code, int itemNo = 0,
                                             CItemType1Table::ITEMTYPE mark = CItemType1Table::MARK_CIRCLE)
    {
        auto circle = std::make_shared<CAreaCircle>(&param, code, mark, CItemType2Table::STYLE_NUMBER, itemNo);
        EXPECT_EQ(circle->CreateObject(&param, story, 1, CKivCoord2D(1.0 * code, 0.0), 1.0), NoError);
        return circle;
    }

    // The figure code in the object's record.
    static int StoredCode(const API_Guid& guid)
    {
        API_Elem_Head head = HostElements::Record(guid)->header;
        CArea1ObjectCore record;
        EXPECT_EQ(record.Load(&head), NoError);
        return record.m_code;
    }

    static std::vector<int> Codes(const CArea1ObjectArray& figures)
    {
        std::vector<int> codes;
        for (const CArea1ObjectPtr& figure : figures) codes.push_back(figure->m_code);
        return codes;
    }

    // The refresh inside the load's undoable command, which every change of the plan is in.
    int Refresh()
    {
        const std::size_t changes = HostEvents::Changes().size();
        const int err = ACAPI_CallUndoableCommand(GS::UniString(u"求積読込"),
                                                  [&]() -> GSErrCode { return param.GetElement2(); });
        EXPECT_TRUE(ChangesOutsideUndoableCommandsSince(changes).empty());
        return err;
    }
};

TEST_F(CSumetraParamRefreshTest, ObjectsWithoutAFigureAreAdoptedWithTheirRecordedCodes)
{
    const API_Guid a = PlaceCircle(0, 7, 2)->m_object.head.guid;
    const API_Guid b = PlaceCircle(1, 3, 0, CItemType1Table::MARK_SQUARE)->m_object.head.guid;
    const std::vector<char> before = HostElements::UserDataBytes(a);

    EXPECT_EQ(Refresh(), NoError);

    ASSERT_EQ(Figures(0).size(), 1u);
    ASSERT_EQ(Figures(1).size(), 1u);
    const CArea1ObjectPtr first = Figures(0)[0];
    EXPECT_NE(std::dynamic_pointer_cast<CAreaCircle>(first), nullptr);
    EXPECT_EQ(first->m_code, 7);
    EXPECT_EQ(first->m_itemNo, 2);
    EXPECT_EQ(first->m_mark, CItemType1Table::MARK_CIRCLE);
    EXPECT_EQ(first->m_object.head.guid, a);
    EXPECT_EQ(Figures(1)[0]->m_code, 3);
    EXPECT_EQ(Figures(1)[0]->m_mark, CItemType1Table::MARK_SQUARE);
    EXPECT_EQ(Figures(1)[0]->m_object.head.guid, b);
    // The counter reaches the highest code on the plan; recorded codes are not written again.
    EXPECT_EQ(param.m_area1Counter, 7);
    EXPECT_EQ(HostElements::UserDataBytes(a), before);
    // One step of the window per object.
    EXPECT_EQ(ProcessWindow::Title(), GS::UniString());
    EXPECT_EQ(ProcessWindow::PhaseText(), GS::UniString(u"オブジェクト"));
    EXPECT_EQ(ProcessWindow::Maximum(), 2);
    EXPECT_EQ(ProcessWindow::Value(), 2);
    EXPECT_FALSE(ProcessWindow::IsOpen());
}

TEST_F(CSumetraParamRefreshTest, AFigureWhoseObjectIsOnItsFloorKeepsItsIdentityAndTakesTheObjectsData)
{
    const auto placed = PlaceCircle(0, 4, 5, CItemType1Table::MARK_DIAMOND);
    // The project record knew the figure under another number and mark, and without its object.
    auto known = std::make_shared<CAreaCircle>(&param, 4, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, 1);
    Figures(0).push_back(known);
    param.m_area1Counter = 4;

    EXPECT_EQ(Refresh(), NoError);

    ASSERT_EQ(Figures(0).size(), 1u);
    EXPECT_EQ(Figures(0)[0], known);
    EXPECT_EQ(known->m_code, 4);
    EXPECT_EQ(known->m_itemNo, 5);
    EXPECT_EQ(known->m_mark, CItemType1Table::MARK_DIAMOND);
    EXPECT_EQ(known->m_object.head.guid, placed->m_object.head.guid);
    EXPECT_EQ(param.m_area1Counter, 4);
}

TEST_F(CSumetraParamRefreshTest, ADuplicatedCodeIsRenewedAndWrittenBack)
{
    const API_Guid first = PlaceCircle(0, 2)->m_object.head.guid;
    const API_Guid second = PlaceCircle(0, 2, 1)->m_object.head.guid;
    const API_Guid other = PlaceCircle(1, 5)->m_object.head.guid;
    auto known = std::make_shared<CAreaCircle>(&param, 2, CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, 9);
    Figures(0).push_back(known);

    EXPECT_EQ(Refresh(), NoError);

    // The first object met keeps the code and updates the floor's figure; the second gets the counter's next
    // code after the highest on the plan (5), written into its record.
    EXPECT_EQ(Codes(Figures(0)), (std::vector<int>{2, 6}));
    EXPECT_EQ(Figures(0)[0], known);
    EXPECT_EQ(known->m_object.head.guid, first);
    EXPECT_EQ(Figures(0)[1]->m_object.head.guid, second);
    EXPECT_EQ(Figures(0)[1]->m_itemNo, 1);
    EXPECT_EQ(StoredCode(second), 6);
    EXPECT_EQ(StoredCode(first), 2);
    EXPECT_EQ(StoredCode(other), 5);
    EXPECT_EQ(param.m_area1Counter, 6);
}

TEST_F(CSumetraParamRefreshTest, AnObjectWithoutAUsableCodeGetsTheNextCode)
{
    const API_Guid bare = PlaceCircle(0, 1)->m_object.head.guid;
    HostElements::SetUserData(bare, 9, {});  // a record of no figure
    const API_Guid zero = PlaceCircle(1, 0)->m_object.head.guid;
    param.m_area1Counter = 10;

    EXPECT_EQ(Refresh(), NoError);

    EXPECT_EQ(Codes(Figures(0)), std::vector<int>{11});
    EXPECT_EQ(Codes(Figures(1)), std::vector<int>{12});
    EXPECT_EQ(StoredCode(bare), 11);
    EXPECT_EQ(StoredCode(zero), 12);
    EXPECT_EQ(param.m_area1Counter, 12);
}

// A figure record that is there but cannot be read whole (a type tag and two bytes of a code): the object is
// neither adopted nor written over, the objects after it are adopted, and the user is told.
TEST_F(CSumetraParamRefreshTest, AnObjectWhoseRecordCannotBeReadIsKeptAndReported)
{
    const API_Guid damaged = PlaceCircle(0, 4)->m_object.head.guid;
    HostElements::SetUserData(damaged, CArea1Object::UserDataVersion, {'\xbc', '\x02', 0, 0, 7, 0});
    const std::vector<char> bytes = HostElements::UserDataBytes(damaged);
    PlaceCircle(0, 2);
    PlaceCircle(1, 3);

    DGTest::ExpectAlert(GS::UniString(
        u"求積データを読み込めないオブジェクトが 1 個あります。これらのオブジェクトは取り込まず、そのまま残します"));
    EXPECT_EQ(Refresh(), APIERR_GENERAL);

    EXPECT_EQ(Codes(Figures(0)), std::vector<int>{2});
    EXPECT_EQ(Codes(Figures(1)), std::vector<int>{3});
    EXPECT_EQ(HostElements::UserDataBytes(damaged), bytes);
    EXPECT_EQ(param.m_area1Counter, 3);
    EXPECT_EQ(ProcessWindow::Value(), 3);
}

TEST_F(CSumetraParamRefreshTest, OtherObjectsAndObjectsOnStoriesWithoutAFloorArePassedOver)
{
    int schedule = 0;
    ASSERT_EQ(GetLibPartInd(GS::UniString(u"OrvekSoftwareAreaSchedule"), &schedule), NoError);
    const API_Guid sheet = AddObject(schedule);
    const API_Guid foreign = AddObject(AddPart(GS::UniString(u"Chair")));
    const API_Guid line = AddLine(0, 0, 1, 1);
    param.m_floors.pop_back();  // story 1 has no floor now
    const API_Guid away = PlaceCircle(1, 8)->m_object.head.guid;
    const API_Guid here = PlaceCircle(0, 3)->m_object.head.guid;

    EXPECT_EQ(Refresh(), NoError);

    EXPECT_EQ(Codes(Figures(0)), std::vector<int>{3});
    EXPECT_EQ(param.m_floors.size(), 1u);
    for (const API_Guid& guid : {sheet, foreign, line}) EXPECT_FALSE(HostElements::HasUserData(guid));
    EXPECT_EQ(StoredCode(away), 8);
    EXPECT_EQ(StoredCode(here), 3);
    // Four objects were looked at (the line is no object).
    EXPECT_EQ(ProcessWindow::Maximum(), 4);
    EXPECT_EQ(ProcessWindow::Value(), 4);
}

TEST_F(CSumetraParamRefreshTest, APlanWithoutObjectsOpensNoWindow)
{
    AddLine(0, 0, 1, 1);
    EXPECT_EQ(Refresh(), NoError);
    EXPECT_TRUE(ProcessWindow::Log().empty());
    EXPECT_TRUE(Figures(0).empty());
}

TEST_F(CSumetraParamRefreshTest, AMissingFigurePartEndsTheRefreshBeforeAnyObjectIsRead)
{
    PlaceCircle(0, 3);
    // The eight figure parts are found, the area-schedule part is not.
    HostFaults::FailNext(HostOp::LibPartSearch, APIERR_BADNAME, 8);
    DGTest::ExpectAlert(GS::UniString(u"必要なオブジェクトが見つかりません"));
    EXPECT_EQ(Refresh(), APIERR_BADNAME);
    EXPECT_TRUE(Figures(0).empty());
    EXPECT_TRUE(ProcessWindow::Log().empty());
}

TEST_F(CSumetraParamRefreshTest, AnObjectThatCannotBeReadEndsTheRefreshAndIsShown)
{
    PlaceCircle(0, 1);
    PlaceCircle(0, 2);
    PlaceCircle(0, 3);
    // The refresh's second read of an object fails.
    HostFaults::FailNext(HostOp::ElementGet, APIERR_MEMFULL, 1);
    DGTest::ExpectAlert(GSErrorText(APIERR_MEMFULL));
    EXPECT_EQ(Refresh(), APIERR_MEMFULL);
    EXPECT_EQ(Codes(Figures(0)), std::vector<int>{1});
    EXPECT_EQ(ProcessWindow::Value(), 2);
}

// The object keeps its code and is renewed again at the next refresh; the objects after it are still brought
// in step, so that no figure of the project record goes missing.
TEST_F(CSumetraParamRefreshTest, AFailedWriteBackIsShownAndTheRefreshGoesOn)
{
    PlaceCircle(0, 1);
    const API_Guid renewed = PlaceCircle(0, 1)->m_object.head.guid;
    PlaceCircle(0, 2);
    PlaceCircle(1, 1);
    HostFaults::FailNext(HostOp::UserDataSet, APIERR_NOTMINE);
    DGTest::ExpectAlert(GSErrorText(APIERR_NOTMINE));
    EXPECT_EQ(Refresh(), APIERR_NOTMINE);
    EXPECT_EQ(Codes(Figures(0)), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(Codes(Figures(1)), std::vector<int>{4});
    EXPECT_EQ(StoredCode(renewed), 1);
    EXPECT_EQ(ProcessWindow::Value(), 4);
}

TEST_F(CSumetraParamRefreshTest, ACancelInTheWindowEndsTheRefreshWithoutAnAlert)
{
    PlaceCircle(0, 1);
    PlaceCircle(0, 2);
    PlaceCircle(0, 3);
    ProcessWindow::CancelAt(2);
    EXPECT_EQ(Refresh(), APIERR_CANCEL);
    EXPECT_EQ(Codes(Figures(0)), (std::vector<int>{1, 2}));
}

TEST_F(CSumetraParamRefreshTest, TeamworkReservesARenewedObjectOnlyWhileItIsWritten)
{
    HostProject::SetTeamwork(true, 3);
    PlaceCircle(0, 1);
    const API_Guid second = PlaceCircle(0, 1)->m_object.head.guid;
    HostElements::SetOwner(second, 0);
    EXPECT_EQ(Refresh(), NoError);
    EXPECT_EQ(StoredCode(second), 2);
    EXPECT_EQ(HostElements::Record(second)->header.userId, 0);
}

} // namespace
