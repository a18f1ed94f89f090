// Reservations of the elements the project data changes, the scoped reservation of one element and the deletion
// of the add-on's texts and lines.
#include "CGSDeleteElementParam.h"
#include "CSumetraParam.h"
#include "CTeamworkControl.h"
#include "DGFixture.h"

namespace {

class CSumetraParamTeamworkTest : public DGFixture {
protected:
    static API_Guid Tagged(API_Guid guid, Int32 tag = 700)
    {
        TagElement(guid, tag);
        return guid;
    }
    static short Owner(const API_Guid& guid) { return HostElements::Record(guid)->header.userId; }
    static GS::Array<API_Guid> List(std::initializer_list<API_Guid> guids)
    {
        GS::Array<API_Guid> list;
        for (const API_Guid& guid : guids) list.Push(guid);
        return list;
    }

    CSumetraParam param;
};

TEST_F(CSumetraParamTeamworkTest, WithoutTeamworkNothingIsReserved)
{
    const API_Guid a = AddLine(0, 0, 1, 0);
    const API_Guid b = AddLine(0, 0, 2, 0);
    EXPECT_EQ(param.DoTeamworkReceive(List({a, b})), NoError);
    EXPECT_EQ(param.DoTeamworkReceive(GS::Array<API_Guid>()), NoError);
    { CTeamworkControl reservation(a); }
    EXPECT_EQ(Owner(a), 0);
    EXPECT_EQ(Owner(b), 0);

    // Offline in a teamwork project: nothing either, even for an element another user holds.
    HostProject::SetTeamwork(true, 2, false);
    HostElements::SetOwner(a, 7);
    HostElements::SetOwner(b, 0);
    param.m_teamworkUser = 2;
    EXPECT_EQ(param.DoTeamworkReceive(List({a, b})), NoError);
    { CTeamworkControl reservation(b); }
    EXPECT_EQ(Owner(a), 7);
    EXPECT_EQ(Owner(b), 0);
}

TEST_F(CSumetraParamTeamworkTest, AReservationIsCompleteOnlyWhenTheUserHoldsEveryElement)
{
    HostProject::SetTeamwork(true, 2);
    param.m_teamworkUser = 2;
    const API_Guid mine = AddLine(0, 0, 1, 0);
    const API_Guid free = AddLine(0, 0, 2, 0);
    const API_Guid theirs = AddLine(0, 0, 3, 0);
    HostElements::SetOwner(free, 0);
    HostElements::SetOwner(theirs, 7);

    GS::Array<API_Guid> empty;
    EXPECT_TRUE(param.GetTeamworkStatus2(empty));
    GS::Array<API_Guid> all = List({mine, free, theirs});
    EXPECT_FALSE(param.GetTeamworkStatus2(all));
    EXPECT_EQ(param.DoTeamworkReceive(all), APIERR_NOTMINE);
    EXPECT_EQ(Owner(free), 2);
    EXPECT_EQ(Owner(theirs), 7);

    HostElements::SetOwner(theirs, 0);
    EXPECT_EQ(param.DoTeamworkReceive(all), NoError);
    EXPECT_TRUE(param.GetTeamworkStatus2(all));
    EXPECT_EQ(Owner(theirs), 2);
}

TEST_F(CSumetraParamTeamworkTest, AScopedReservationHoldsTheElementForItsScope)
{
    HostProject::SetTeamwork(true, 5);
    const API_Guid line = AddLine(0, 0, 1, 0);
    HostElements::SetOwner(line, 0);
    {
        CTeamworkControl reservation(line);
        EXPECT_EQ(Owner(line), 5);
    }
    EXPECT_EQ(Owner(line), 0);

    // An element another user holds is not taken, and nothing is released for it.
    HostElements::SetOwner(line, 9);
    { CTeamworkControl reservation(line); }
    EXPECT_EQ(Owner(line), 9);
}

TEST_F(CSumetraParamTeamworkTest, TheAddOnsTextsAndLinesAreDeleted)
{
    const API_Guid text = Tagged(AddText(0, 0));
    const API_Guid line = Tagged(AddLine(0, 0, 1, 0));
    const API_Guid otherTag = Tagged(AddLine(0, 0, 2, 0), 701);
    const API_Guid plain = AddText(1, 1);
    const API_Guid object = Tagged(AddObject(AddPart(GS::UniString(u"Chair"))));
    EXPECT_EQ(ACAPI_CallUndoableCommand(GS::UniString(u"Test"), [&]() -> GSErrCode { return param.DeleteObject(); }),
              NoError);
    EXPECT_FALSE(HostElements::Exists(text));
    EXPECT_FALSE(HostElements::Exists(line));
    for (const API_Guid& guid : {otherTag, plain, object}) EXPECT_TRUE(HostElements::Exists(guid));
}

TEST_F(CSumetraParamTeamworkTest, DeletionFromThe3DWindowWorksOnTheFloorPlanAndBringsThe3DWindowBack)
{
    const API_Guid line = Tagged(AddLine(0, 0, 1, 0));
    HostDatabases::Show3DWindow();
    EXPECT_EQ(param.DeleteObject(), NoError);
    EXPECT_FALSE(HostElements::Exists(line));
    EXPECT_EQ(HostDatabases::Current().typeID, APIWind_3DModelID);
}

TEST_F(CSumetraParamTeamworkTest, DeletionFromAnotherWindowDoesNothing)
{
    const API_Guid line = Tagged(AddLine(0, 0, 1, 0));
    const API_DatabaseInfo sheet = HostDatabases::Add(APIWind_WorksheetID, GS::UniString(u"Sheet"));
    ASSERT_TRUE(HostDatabases::SetCurrent(sheet));
    EXPECT_EQ(param.DeleteObject(), APIERR_CANCEL);
    ASSERT_TRUE(HostDatabases::SetCurrent(HostDatabases::FloorPlan()));
    EXPECT_TRUE(HostElements::Exists(line));
}

TEST_F(CSumetraParamTeamworkTest, ADeletionWithAnElementHeldByAnotherUserDeletesNothing)
{
    HostProject::SetTeamwork(true, 2);
    param.m_teamworkUser = 2;
    const API_Guid mine = Tagged(AddLine(0, 0, 1, 0));
    const API_Guid theirs = Tagged(AddText(0, 0));
    HostElements::SetOwner(theirs, 7);
    EXPECT_EQ(param.DeleteObject(), APIERR_NOTMINE);
    EXPECT_TRUE(HostElements::Exists(mine));
    EXPECT_TRUE(HostElements::Exists(theirs));
}

TEST_F(CSumetraParamTeamworkTest, TheSearchTakesEachRequestsTypeTagAndPart)
{
    const Int32 chair = AddPart(GS::UniString(u"Chair"));
    const Int32 table = AddPart(GS::UniString(u"Table"));
    const API_Guid chairObject = Tagged(AddObject(chair));
    Tagged(AddObject(table));
    const API_Guid line = Tagged(AddLine(0, 0, 1, 0), 701);
    Tagged(AddLine(0, 0, 2, 0));
    CMyUserData record;
    CGSDeleteElementParamArray search;
    search.emplace_back(API_ObjectID, CMyUserDataCore::TYPE_SUMETRA, chair);
    search.emplace_back(API_LineID, static_cast<CMyUserDataCore::TYPE>(701));
    EXPECT_EQ(search.SetList(&record, nullptr, nullptr, nullptr), NoError);
    GS::Array<API_Guid> found = search.GetGuids();
    ASSERT_EQ(found.GetSize(), 2u);
    EXPECT_EQ(found[0], chairObject);
    EXPECT_EQ(found[1], line);

    // A failed search ends the collection with its error.
    CGSDeleteElementParamArray failing;
    failing.emplace_back(API_LineID, CMyUserDataCore::TYPE_SUMETRA);
    HostFaults::FailNext(HostOp::ElementList, APIERR_MEMFULL);
    EXPECT_EQ(failing.SetList(&record, nullptr, nullptr, nullptr), APIERR_MEMFULL);
    EXPECT_TRUE(failing.m_heads.IsEmpty());
}

} // namespace
