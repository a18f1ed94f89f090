// Reservations of the elements the project data changes, the scoped reservation of one element and the deletion
// of the add-on's texts and lines.
#include "CAreaCircle.h"
#include "CGSDeleteElementParam.h"
#include "CSumetraParam.h"
#include "CTeamworkControl.h"
#include "DGFixture.h"
#include "FigureFixture.h"

namespace {

// The fixture gives each test a new param and the small helpers that tag elements, read their
// owners and build guid lists.
class CSumetraParamTeamworkTest : public DGFixture {
protected:
    // Returns the guid it was given, so an element can be placed and tagged in one expression. The
    // default tag 700 is the one a search for TYPE_SUMETRA finds; tests pass 701 for an element
    // such a search has to leave alone.
    static API_Guid Tagged(API_Guid guid, Int32 tag = 700)
    {
        TagElement(guid, tag);
        return guid;
    }
    // Reads the owner from the host's own record, so the checks see what a reservation did there
    // and not what param believes. 0 means that nobody holds the element.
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
    // One element is held by user 7 and one is free, so an attempted reservation would show either
    // way: as an error for the first or as user 2 on the second.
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
    // The project data keeps its own user number beside the host's, so the test sets it to the
    // same 2 by hand.
    param.m_teamworkUser = 2;
    const API_Guid mine = AddLine(0, 0, 1, 0);
    const API_Guid free = AddLine(0, 0, 2, 0);
    const API_Guid theirs = AddLine(0, 0, 3, 0);
    HostElements::SetOwner(free, 0);
    HostElements::SetOwner(theirs, 7);

    GS::Array<API_Guid> empty;
    // An empty list counts as completely held, so having nothing to reserve is no failure.
    EXPECT_TRUE(param.GetTeamworkStatus2(empty));
    GS::Array<API_Guid> all = List({mine, free, theirs});
    EXPECT_FALSE(param.GetTeamworkStatus2(all));
    // A failed reservation is not rolled back. The call reports APIERR_NOTMINE because one element
    // stays with user 7, yet the free element now belongs to user 2.
    EXPECT_EQ(param.DoTeamworkReceive(all), APIERR_NOTMINE);
    EXPECT_EQ(Owner(free), 2);
    EXPECT_EQ(Owner(theirs), 7);

    HostElements::SetOwner(theirs, 0);
    // The same list succeeds once user 7 has let go; the elements user 2 already holds do not
    // stand in the way of a second request.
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
        // The constructor reserves the element and the destructor releases it, so the owner has to
        // be checked inside the braces. The user number 5 comes from the host, as no project data
        // is passed in.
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
    // The next three elements each miss one condition of the deletion: a different tag, no tag at
    // all, and the right tag on a type that is neither text nor line.
    const API_Guid otherTag = Tagged(AddLine(0, 0, 2, 0), 701);
    const API_Guid plain = AddText(1, 1);
    const API_Guid object = Tagged(AddObject(AddPart(GS::UniString(u"Chair"))));
    // Remembers how many changes the setup has made, so that the checks below look at the deletion
    // alone.
    const std::size_t changes = HostEvents::Changes().size();
    EXPECT_EQ(ACAPI_CallUndoableCommand(GS::UniString(u"Test"), [&]() -> GSErrCode { return param.DeleteObject(); }),
              NoError);
    // Without at least one recorded change, the empty list checked next would prove nothing.
    EXPECT_GT(HostEvents::Changes().size(), changes);
    EXPECT_TRUE(ChangesOutsideUndoableCommandsSince(changes).empty());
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
    // The deletion switches to the floor plan to reach the line, so the current window is checked
    // afterwards too; a missing switch back would leave the user in another window.
    EXPECT_EQ(HostDatabases::Current().typeID, APIWind_3DModelID);
}

TEST_F(CSumetraParamTeamworkTest, DeletionFromAnotherWindowDoesNothing)
{
    const API_Guid line = Tagged(AddLine(0, 0, 1, 0));
    const API_DatabaseInfo sheet = HostDatabases::Add(APIWind_WorksheetID, GS::UniString(u"Sheet"));
    ASSERT_TRUE(HostDatabases::SetCurrent(sheet));
    // A worksheet is neither the floor plan nor the 3D window. The result is APIERR_CANCEL and not
    // NoError, so a caller can tell this from a deletion that ran.
    EXPECT_EQ(param.DeleteObject(), APIERR_CANCEL);
    // The floor plan is made current again first, so that the line is looked for where it was
    // placed.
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
    // Deletion is all or nothing: the line could be deleted on its own, but the text held by user
    // 7 fails the reservation of the whole set.
    EXPECT_EQ(param.DeleteObject(), APIERR_NOTMINE);
    EXPECT_TRUE(HostElements::Exists(mine));
    EXPECT_TRUE(HostElements::Exists(theirs));
}

TEST_F(CSumetraParamTeamworkTest, TheSearchTakesEachRequestsTypeTagAndPart)
{
    const Int32 chair = AddPart(GS::UniString(u"Chair"));
    const Int32 table = AddPart(GS::UniString(u"Table"));
    const API_Guid chairObject = Tagged(AddObject(chair));
    // The table object and the line with tag 700 are near misses: the first has the chair's type
    // and tag but another part, the second the wanted type but another tag. A search that mixed up
    // the requests' conditions would return them.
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
    // No heads are left behind after the error, so a caller cannot go on with half a result.
    EXPECT_TRUE(failing.m_heads.IsEmpty());
}

// Deleting figures with their objects: the floor of the current story and every calculation element lose only
// the figures whose objects the host really deleted.
class DoDeleteArea1Test : public FigureFixture {
protected:
    // Story 0 gets the figures with codes 1 to 3 and story 1 the one with code 4, so figures[i]
    // has code i + 1. A single calculation element then lists all of them, each under its own
    // story.
    void SetUp() override
    {
        FigureFixture::SetUp();
        for (int code = 1; code <= 3; ++code) figures.push_back(Place(0, code));
        figures.push_back(Place(1, 4));
        CArea2Object& element = param.m_area2.emplace_back(
            &param, CAreaNameArray(u"居室"), 1, CArea2ListTypeTable::LISTTYPE_LIST, CArea2Object::SHOWTOTAL_MARK,
            CItemType1Table::MARK_CIRCLE, CItemType2Table::STYLE_NUMBER, 0, 0);
        for (short story : {0, 1}) {
            // The result is used without a null check, so SearchFloor has to supply an entry for
            // both stories.
            CArea2ObjectFloor* floor = element.m_floors.SearchFloor(story);
            floor->m_mode = CArea2ObjectFloor::MODE_AREA1;
            for (const CArea1ObjectPtr& figure : Figures(story)) floor->m_list.emplace_back(figure, COperatorTable::OPERATOR_PLUS);
        }
    }

    CArea1ObjectPtr Place(short story, int code)
    {
        auto circle = std::make_shared<CAreaCircle>(&param, code, CItemType1Table::MARK_CIRCLE,
                                                    CItemType2Table::STYLE_NUMBER, code - 1);
        // EXPECT is needed here because the ASSERT macros only work in functions returning void.
        // The positions are 2 apart, so code 3 lands at x = 6.
        EXPECT_EQ(circle->CreateObject(&param, story, 1, CKivCoord2D(2.0 * code, 0.0), 0.5), NoError);
        Figures(story).push_back(circle);
        return circle;
    }

    // The deletion as the palette runs it, inside its undoable command, which every change of the plan is in.
    int Delete(CArea1ObjectPtrArray chosen)
    {
        const std::size_t changes = HostEvents::Changes().size();
        // The lambda's error code comes back as the result of the command, which lets the tests
        // compare it with codes such as APIERR_NOTMINE.
        const int err = ACAPI_CallUndoableCommand(GS::UniString(u"スメトラ[削除]"),
                                                  [&]() -> GSErrCode { return param.DoDeleteArea1(chosen); });
        EXPECT_TRUE(ChangesOutsideUndoableCommandsSince(changes).empty());
        return err;
    }

    // Lists the codes the calculation element still refers to on a story, in list order. Codes
    // does the same for the story's own figures; the two are compared separately because a
    // deletion can change one without the other.
    std::vector<int> Entries(short story)
    {
        std::vector<int> codes;
        for (const CArea2List& entry : param.m_area2.front().m_floors.SearchFloor(story)->m_list) {
            codes.push_back(entry.m_figure->m_code);
        }
        return codes;
    }
    std::vector<int> Codes(short story)
    {
        std::vector<int> codes;
        for (const CArea1ObjectPtr& figure : Figures(story)) codes.push_back(figure->m_code);
        return codes;
    }
    static API_Guid Guid(const CArea1ObjectPtr& figure) { return figure->m_object.head.guid; }

    // Keeps every figure alive after the project has dropped it, so its guid can still be looked
    // up.
    std::vector<CArea1ObjectPtr> figures;
};

TEST_F(DoDeleteArea1Test, TheFiguresLeaveTheirFloorAndTheCalculationElements)
{
    CArea1ObjectPtrArray chosen;
    chosen.push_back(figures[0]);
    chosen.push_back(figures[2]);
    EXPECT_EQ(Delete(chosen), NoError);
    EXPECT_FALSE(HostElements::Exists(Guid(figures[0])));
    EXPECT_FALSE(HostElements::Exists(Guid(figures[2])));
    EXPECT_TRUE(HostElements::Exists(Guid(figures[1])));
    EXPECT_EQ(Codes(0), std::vector<int>{2});
    EXPECT_EQ(Entries(0), std::vector<int>{2});
    EXPECT_EQ(Entries(1), std::vector<int>{4});
}

TEST_F(DoDeleteArea1Test, AFigureOfAnotherFloorLeavesTheCalculationElementsButNotItsFloor)
{
    CArea1ObjectPtrArray chosen;
    chosen.push_back(figures[3]);
    EXPECT_EQ(Delete(chosen), NoError);
    EXPECT_FALSE(HostElements::Exists(Guid(figures[3])));
    EXPECT_TRUE(Entries(1).empty());
    // The calculation elements are searched on both stories, but only the current story's own
    // figure list is cut. Story 1 is not current, so it still lists code 4 although the host
    // element is gone.
    EXPECT_EQ(Codes(1), std::vector<int>{4});
    EXPECT_EQ(Codes(0), (std::vector<int>{1, 2, 3}));
}

TEST_F(DoDeleteArea1Test, AnElementHeldByAnotherUserDeletesNothingAndChangesNoData)
{
    HostProject::SetTeamwork(true, 2);
    param.m_teamworkUser = 2;
    HostElements::SetOwner(Guid(figures[1]), 6);
    CArea1ObjectPtrArray chosen;
    chosen.push_back(figures[0]);
    // The held figure comes second in the list. If elements were deleted one by one before the
    // reservation was settled, the first figure would already be gone.
    chosen.push_back(figures[1]);
    EXPECT_EQ(Delete(chosen), APIERR_NOTMINE);
    for (const CArea1ObjectPtr& figure : figures) EXPECT_TRUE(HostElements::Exists(Guid(figure)));
    EXPECT_EQ(Codes(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Entries(0), (std::vector<int>{1, 2, 3}));
}

TEST_F(DoDeleteArea1Test, ADeletionTheHostRefusesChangesNoData)
{
    // The host refuses at the deletion itself, after any reservation. The project lists may
    // therefore be changed only once the host has deleted, or they would lose figures that still
    // stand on the plan.
    HostFaults::FailNext(HostOp::ElementDelete, APIERR_REFUSEDCMD);
    CArea1ObjectPtrArray chosen;
    chosen.push_back(figures[0]);
    chosen.push_back(figures[1]);
    EXPECT_EQ(Delete(chosen), APIERR_REFUSEDCMD);
    EXPECT_EQ(Codes(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Entries(0), (std::vector<int>{1, 2, 3}));
}

} // namespace
