// Attributes, stories, project information, teamwork and databases of the
// stand-in host.
#include "HostFixture.h"

#include <string>
#include <vector>

#include "GSCharacters.hpp"

#include <cstring>

namespace {

// The tests share no fixture state of their own. They call the host through the ACAPI functions
// and prepare or check it through its own side, such as HostAttributes, HostProject, HostElements
// and HostDatabases.
class HostProjectTest : public HostFixture {};

// Kept at namespace scope because the handler is a free function without a context argument, so it
// cannot count into a local of the test.
int storyEvents = 0;
// Other events add 0, so a count of 1 stands for exactly one story change.
GSErrCode CatchCount(API_NotifyEventID event, Int32)
{
    storyEvents += event == APINotify_ChangeFloor ? 1 : 0;
    return NoError;
}

TEST_F(HostProjectTest, AttributesAreFoundByEitherNameForm)
{
    // The name is not ASCII, so the wide and the narrow form really differ; two flags are set to
    // see that both come back.
    const short layer = HostAttributes::AddLayer(u"スメトラ", APILay_Hidden | APILay_ForceToWire);
    API_Attr_Head head{};
    head.typeID = API_LayerID;
    GS::UniString name(u"スメトラ");
    head.uniStringNamePtr = &name;
    ASSERT_EQ(ACAPI_Attribute_Search(&head), NoError);
    EXPECT_EQ(head.index, layer);

    // Here uniStringNamePtr stays null, so the host has to take the name from the fixed char
    // array, encoded with CC_Default.
    API_Attr_Head narrow{};
    narrow.typeID = API_LayerID;
    std::strcpy(narrow.name, GS::UniString(u"スメトラ").ToCStr(CC_Default).Get());
    ASSERT_EQ(ACAPI_Attribute_Search(&narrow), NoError);
    EXPECT_EQ(narrow.index, layer);

    API_Attribute attribute = {};
    attribute.header.typeID = API_LayerID;
    attribute.header.index = layer;
    GS::UniString read;
    // For a search the pointer was input; for Get it is output. The same call also fills the
    // narrow name, which must match the CC_Default form built above.
    attribute.header.uniStringNamePtr = &read;
    ASSERT_EQ(ACAPI_Attribute_Get(&attribute), NoError);
    EXPECT_EQ(read, name);
    EXPECT_EQ(attribute.header.flags, APILay_Hidden | APILay_ForceToWire);
    EXPECT_STREQ(attribute.header.name, narrow.name);

    // The name is still that of an existing layer, yet a search looks within one type only, so it
    // is not found among the fonts.
    narrow.typeID = API_FontID;
    EXPECT_EQ(ACAPI_Attribute_Search(&narrow), APIERR_BADNAME);
}

TEST_F(HostProjectTest, CreateModifyAndDeletedAttributes)
{
    API_Attribute material = {};
    material.header.typeID = API_MaterialID;
    std::strcpy(material.header.name, "Glass");
    material.material.transpPc = 60;
    ASSERT_EQ(ACAPI_Attribute_Create(&material, nullptr), NoError);
    // Numbering starts at 1, which leaves 0 free to mean that no index has been given.
    EXPECT_EQ(material.header.index, 1);
    API_Attribute again = material;
    // Cleared so that the 1 seen after the refused creation can only come from the host: on
    // APIERR_ATTREXIST it hands back the index of the attribute that already has the name.
    again.header.index = 0;
    EXPECT_EQ(ACAPI_Attribute_Create(&again, nullptr), APIERR_ATTREXIST);
    EXPECT_EQ(again.header.index, 1);

    const short layer = HostAttributes::AddLayer(u"L");
    API_Attribute attribute = {};
    attribute.header.typeID = API_LayerID;
    attribute.header.index = layer;
    ASSERT_EQ(ACAPI_Attribute_Get(&attribute), NoError);
    // The whole attribute is read first and only the flag is added, so Modify gets the layer's
    // other values back as they were. The layer began without flags, hence the exact comparison
    // below.
    attribute.header.flags |= APILay_Locked;
    ASSERT_EQ(ACAPI_Attribute_Modify(&attribute, nullptr), NoError);
    EXPECT_EQ(HostAttributes::LayerFlags(layer), APILay_Locked);

    // Deletion leaves the slot in place. Code that walks the indices from 1 to the count must
    // therefore expect APIERR_DELETED in between.
    HostAttributes::Delete(API_LayerID, layer);
    EXPECT_EQ(ACAPI_Attribute_Get(&attribute), APIERR_DELETED);
    Int32 count = 0;
    ASSERT_EQ(ACAPI_Attribute_GetNum(API_LayerID, &count), NoError);
    EXPECT_EQ(count, layer);  // deleted indices still count
    // One past the newest layer was never given out, which is told apart from a deleted index by
    // APIERR_BADINDEX.
    attribute.header.index = static_cast<short>(layer + 1);
    EXPECT_EQ(ACAPI_Attribute_Get(&attribute), APIERR_BADINDEX);
}

TEST_F(HostProjectTest, LayerCombinationsKeepTheirLayerStates)
{
    API_Attribute combination = {};
    combination.header.typeID = API_LayerCombID;
    std::strcpy(combination.header.name, "Saved");
    // Must agree with the number of entries in the handle allocated below, as it is the count that
    // goes with the layer states.
    combination.layerComb.lNumb = 2;
    API_AttributeDef defs = {};
    // ALLOCATE_CLEAR zeroes both entries, so entry 0 can stay as it is and only entry 1 is
    // written.
    defs.layer_statItems = reinterpret_cast<API_LayerStat**>(BMAllocateHandle(2 * sizeof(API_LayerStat), ALLOCATE_CLEAR, 0));
    (*defs.layer_statItems)[1] = API_LayerStat{4, static_cast<short>(APILay_Locked), 7};
    ASSERT_EQ(ACAPI_Attribute_Create(&combination, &defs), NoError);
    // The definitions are freed before the result is read, so the states checked below must be the
    // host's own copy.
    ACAPI_DisposeAttrDefsHdls(&defs);
    const auto stats = HostAttributes::LayerCombination(combination.header.index);
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[1].lInd, 4);
    EXPECT_EQ(stats[1].conClassId, 7);
}

TEST_F(HostProjectTest, StoriesAreHandedOutAndChangedWithTheirEvent)
{
    // The first argument is the index of the lowest story, so the four levels become stories -1,
    // 0, 1 and 2. An entry of info.data sits at story index minus firstStory: story 1 at level 3.5
    // is entry 1 - (-1) = 2.
    HostProject::SetStories(-1, {-3.0, 0.0, 3.5, 7.0}, {u"B1", u"1F", u"2F", u"3F"});
    API_StoryInfo info{};
    ASSERT_EQ(ACAPI_Environment(APIEnv_GetStorySettingsID, &info), NoError);
    EXPECT_EQ(info.firstStory, -1);
    EXPECT_EQ(info.lastStory, 2);
    EXPECT_EQ(info.actStory, 0);
    EXPECT_EQ((*info.data)[2].level, 3.5);
    EXPECT_EQ(GS::UniString((*info.data)[3].uName), GS::UniString(u"3F"));
    // The handle with the stories is the caller's to free, after the last read from it.
    BMKillHandle(reinterpret_cast<GSHandle*>(&info.data));

    storyEvents = 0;
    ASSERT_EQ(ACAPI_Notify_CatchProjectEvent(APINotify_ChangeFloor, CatchCount), NoError);
    API_StoryCmdType command{APIStory_GoTo, 2};
    ASSERT_EQ(ACAPI_Environment(APIEnv_ChangeStorySettingsID, &command), NoError);
    EXPECT_EQ(HostProject::CurrentStory(), 2);
    EXPECT_EQ(storyEvents, 1);
    // One above lastStory, which is 2, so the host refuses to go there.
    command.index = 3;
    EXPECT_EQ(ACAPI_Environment(APIEnv_ChangeStorySettingsID, &command), APIERR_BADINDEX);

    // A null handler ends the subscription. The next story change still succeeds, but the count
    // stays at 1.
    ASSERT_EQ(ACAPI_Notify_CatchProjectEvent(APINotify_ChangeFloor, nullptr), NoError);
    command.index = -1;
    ASSERT_EQ(ACAPI_Environment(APIEnv_ChangeStorySettingsID, &command), NoError);
    EXPECT_EQ(storyEvents, 1);
}

TEST_F(HostProjectTest, ProjectInformationFillsOnlyWhatTheCallerGives)
{
    // No location or name pointer is given, so the host must manage without them and still report
    // the untitled state.
    API_ProjectInfo info{};
    ASSERT_EQ(ACAPI_Environment(APIEnv_ProjectID, &info), NoError);
    EXPECT_TRUE(info.untitled);

    HostProject::SetSaved(IO::Location(GS::UniString(u"/p/ビル.pln")));
    IO::Location location;
    GS::UniString name;
    // The output pointers are set after the reset, which would otherwise clear them. The project
    // name is the file name without its extension: /p/ビル.pln gives ビル.
    info = API_ProjectInfo{};
    info.location = &location;
    info.projectName = &name;
    ASSERT_EQ(ACAPI_Environment(APIEnv_ProjectID, &info), NoError);
    EXPECT_FALSE(info.untitled);
    EXPECT_EQ(location, IO::Location(GS::UniString(u"/p/ビル.pln")));
    EXPECT_EQ(name, GS::UniString(u"ビル"));

    // The same info is used again, so location still holds the path from the call before; the host
    // has to empty it for a teamwork project, not merely leave it alone.
    HostProject::SetTeamwork(true, 3);
    ASSERT_EQ(ACAPI_Environment(APIEnv_ProjectID, &info), NoError);
    EXPECT_TRUE(info.teamwork);
    EXPECT_EQ(info.userId, 3);
    EXPECT_TRUE(location.IsEmpty());

    API_PlaceInfo place{};
    place.north = 1.5;
    ASSERT_EQ(ACAPI_Environment(APIEnv_ChangePlaceSetsID, &place), NoError);
    API_PlaceInfo read{};
    ASSERT_EQ(ACAPI_Environment(APIEnv_GetPlaceSetsID, &read), NoError);
    EXPECT_EQ(read.north, 1.5);
}

// What the reservation handler is told after each request: the elements that became the user's, then those
// released; a request that changes no owner tells nothing.
std::vector<std::string> reservationReports;
// Only the sizes of the three containers are kept, so the reports can be compared as plain text
// without the GUIDs.
GSErrCode KeepReservations(const GS::HashTable<API_Guid, short>& reserved, const GS::HashSet<API_Guid>& released,
                           const GS::HashSet<API_Guid>& deleted)
{
    reservationReports.push_back(std::to_string(reserved.GetSize()) + " reserved, " +
                                 std::to_string(released.GetSize()) + " released, " +
                                 std::to_string(deleted.GetSize()) + " deleted");
    return NoError;
}

TEST_F(HostProjectTest, ReservationsReportConflictsAndOwnershipGuardsChanges)
{
    // The current user is 2. The line called mine gets no SetOwner call and counts as the user's
    // already, which is why the request below reports 1 reserved and not 2.
    HostProject::SetTeamwork(true, 2);
    const API_Guid mine = AddLine(0, 0, 1, 0);
    const API_Guid free = AddLine(0, 0, 2, 0);
    const API_Guid theirs = AddLine(0, 0, 3, 0);
    // Owner 0 means that nobody holds the element; 5 is another user.
    HostElements::SetOwner(free, 0);
    HostElements::SetOwner(theirs, 5);
    EXPECT_TRUE(ACAPI_TeamworkControl_HasConnection());
    EXPECT_TRUE(ACAPI_TeamworkControl_IsOnline());

    // An element without an owner is not open to everyone: it has to be reserved before it can be
    // changed.
    EXPECT_EQ(ACAPI_Element_Delete({free}), APIERR_NOTMINE);
    reservationReports.clear();
    ASSERT_EQ(ACAPI_Notify_CatchElementReservationChange(KeepReservations), NoError);
    GS::HashTable<API_Guid, short> conflicts;
    // The call succeeds although one element could not be reserved. A caller learns of that from
    // the conflicts table, which maps the element to its present owner, here theirs to 5.
    ASSERT_EQ(ACAPI_TeamworkControl_ReserveElements({mine, free, theirs}, &conflicts), NoError);
    EXPECT_EQ(HostElements::Record(free)->header.userId, 2);
    ASSERT_EQ(conflicts.GetSize(), 1u);
    EXPECT_EQ(conflicts.Get(theirs), 5);
    // One foreign element refuses the whole deletion. The line called mine survives it and is
    // released further down.
    EXPECT_EQ(ACAPI_Element_Delete({mine, theirs}), APIERR_NOTMINE);
    // Without a conflicts table the conflict passes silently. No owner changes, so the handler
    // gets no report.
    ASSERT_EQ(ACAPI_TeamworkControl_ReserveElements({mine, theirs}), NoError);

    // Elements of other users are skipped without an error: mine and free go back to owner 0,
    // while theirs keeps 5. That makes the 2 released in the report.
    ASSERT_EQ(ACAPI_TeamworkControl_ReleaseElements({mine, free, theirs}), NoError);
    EXPECT_EQ(HostElements::Record(free)->header.userId, 0);
    EXPECT_EQ(HostElements::Record(theirs)->header.userId, 5);
    // Already released, so nothing changes; the four successful requests leave just two reports.
    ASSERT_EQ(ACAPI_TeamworkControl_ReleaseElements({mine}), NoError);
    EXPECT_EQ(reservationReports,
              (std::vector<std::string>{"1 reserved, 0 released, 0 deleted", "0 reserved, 2 released, 0 deleted"}));
    ASSERT_EQ(ACAPI_Notify_CatchElementReservationChange(nullptr), NoError);

    // The project is still a teamwork project here, so being offline gives its own error. Only
    // after teamwork is switched off does the other one appear.
    HostProject::SetOnline(false);
    EXPECT_EQ(ACAPI_TeamworkControl_ReserveElements({free}), APIERR_REFUSEDCMD);
    HostProject::SetTeamwork(false);
    EXPECT_EQ(ACAPI_TeamworkControl_ReserveElements({free}), APIERR_NOTEAMWORKPROJECT);
}

TEST_F(HostProjectTest, DatabasesWindowsAndThe3DWindow)
{
    API_DatabaseInfo current{};
    ASSERT_EQ(ACAPI_Database(APIDb_GetCurrentDatabaseID, &current), NoError);
    EXPECT_EQ(current.typeID, APIWind_FloorPlanID);

    // The master layout has to exist first, because the new layout refers to it by its
    // databaseUnId.
    const API_DatabaseInfo master = HostDatabases::Add(APIWind_MasterLayoutID, u"A3");
    API_DatabaseInfo layout{};
    layout.typeID = APIWind_LayoutID;
    layout.masterLayoutUnId = master.databaseUnId;
    GS::ucscpy(layout.name, u"Plan");
    ASSERT_EQ(ACAPI_Database(APIDb_NewDatabaseID, &layout), NoError);

    // The host allocates the array and gives no count: the number of entries is the size of the
    // block divided by the size of one id, here exactly one. The caller frees the block once the
    // id is copied out.
    API_DatabaseUnId* ids = nullptr;
    ASSERT_EQ(ACAPI_Database(APIDb_GetMasterLayoutDatabasesID, &ids), NoError);
    ASSERT_EQ(BMGetPtrSize(reinterpret_cast<GSPtr>(ids)), static_cast<GSSize>(sizeof(API_DatabaseUnId)));
    // Type and id pick the database; the name is filled in by the call.
    API_DatabaseInfo info{};
    info.typeID = APIWind_MasterLayoutID;
    info.databaseUnId = ids[0];
    BMKillPtr(reinterpret_cast<GSPtr*>(&ids));
    ASSERT_EQ(ACAPI_Database(APIDb_GetDatabaseInfoID, &info), NoError);
    EXPECT_EQ(GS::UniString(info.name), GS::UniString(u"A3"));

    // The 3-D window in front: the floor plan's elements stay reachable.
    const API_Guid line = AddLine(0, 0, 1, 0);
    API_WindowInfo window{};
    window.typeID = APIWind_3DModelID;
    ASSERT_EQ(ACAPI_Automate(APIDo_ChangeWindowID, &window), NoError);
    ASSERT_EQ(ACAPI_Database(APIDb_GetCurrentDatabaseID, &current), NoError);
    EXPECT_EQ(current.typeID, APIWind_3DModelID);
    EXPECT_TRUE(ACAPI_Element_Filter(line));
    ASSERT_EQ(ACAPI_Database(APIDb_GetCurrentWindowID, &window), NoError);
    EXPECT_EQ(window.typeID, APIWind_3DModelID);

    // No worksheet was added, so there is nothing for this type to lead to. The database call and
    // the window call refuse it with different errors.
    API_DatabaseInfo unknown{};
    unknown.typeID = APIWind_WorksheetID;
    EXPECT_EQ(ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &unknown), APIERR_BADDATABASE);
    EXPECT_EQ(ACAPI_Automate(APIDo_ChangeWindowID, &unknown), APIERR_BADWINDOW);
    // Two entries for the two APIDo_ChangeWindowID calls above, so a refused command is recorded
    // as well.
    EXPECT_EQ(HostDatabases::WindowCommands().size(), 2u);
}

}  // namespace
