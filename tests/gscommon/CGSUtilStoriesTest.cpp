// Stories, materials, zone categories, building materials and databases of
// the host layer.
#include "CGSUtil.h"
#include "HostFixture.h"

namespace {

// Fixture whose stories run from -1 to 2 at levels -3.0, 0.0, 3.5 and 7.5. Starting below 0
// separates a story's index from its position in the list. The last name is a character that code
// page 932 lacks.
class CGSUtilStoriesTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        HostProject::SetStories(-1, {-3.0, 0.0, 3.5, 7.5}, {u"B1", u"1階", u"2階", u"𠮷"});
    }
};

TEST_F(CGSUtilStoriesTest, StoryQueriesClampAndFallBack)
{
    EXPECT_EQ(CGSUtil::GetActStory(), 0);
    ASSERT_EQ(CGSUtil::SetActStory(2), NoError);
    EXPECT_EQ(CGSUtil::GetActStory(), 2);
    // Changing the story does not clamp: 5 lies beyond the last story, 2, and is refused, whereas
    // the name queries below take the nearest story.
    EXPECT_EQ(CGSUtil::ChangeFloor(5), APIERR_BADINDEX);

    // -5 is clamped to the lowest story, -1, and 9 below to the highest, 2.
    EXPECT_EQ(CGSUtil::GetFlrName(-5), GS::UniString(u"B1"));
    EXPECT_EQ(CGSUtil::GetFlrName(1), GS::UniString(u"2階"));
    EXPECT_EQ(CGSUtil::GetFlrName(9), GS::UniString(u"?"));  // through code page 932

    // The height is the distance to the next level: 3.5 - 0.0 here, and 0.0 - (-3.0) = 3.0 for the
    // basement.
    EXPECT_EQ(CGSUtil::GetFlrHeight(0), 3.5);
    EXPECT_EQ(CGSUtil::GetFlrHeight(-1), 3.0);
    EXPECT_EQ(CGSUtil::GetFlrHeight(2), 4.0);  // the top story counts as high as the one below

    // The old entry has to disappear: the levels replace the contents and are not appended.
    std::vector<double> levels = {99.0};
    ASSERT_EQ(CGSUtil::GetLayerHeight(levels), NoError);
    EXPECT_EQ(levels, (std::vector<double>{-3.0, 0.0, 3.5, 7.5}));

    // Each failure is armed for one request. The current story is 2 at this point, so the 0 is the
    // fallback, and a caller cannot tell it from the real story 0.
    HostFaults::FailNextRequest(APIEnv_GetStorySettingsID, APIERR_GENERAL, 0);
    EXPECT_EQ(CGSUtil::GetActStory(), 0);
    HostFaults::FailNextRequest(APIEnv_GetStorySettingsID, APIERR_GENERAL, 0);
    EXPECT_TRUE(CGSUtil::GetFlrName(1).IsEmpty());
    HostFaults::FailNextRequest(APIEnv_GetStorySettingsID, APIERR_GENERAL, 0);
    EXPECT_EQ(CGSUtil::GetFlrHeight(1), 0.0);
    HostFaults::FailNextRequest(APIEnv_GetStorySettingsID, APIERR_MEMFULL, 0);
    EXPECT_EQ(CGSUtil::GetLayerHeight(levels), APIERR_MEMFULL);
    // The list is emptied on failure too, so the levels read earlier do not linger.
    EXPECT_TRUE(levels.empty());

    // A single story has neither a next level nor one below to borrow from, so its height is 0.
    HostProject::SetStories(0, {2.0});
    EXPECT_EQ(CGSUtil::GetFlrHeight(0), 0.0);
}

TEST_F(CGSUtilStoriesTest, MaterialsAreFoundOrMade)
{
    const short glass = CGSUtil::GSGetTransparentMaterial(u"ガラス", 0.5, 0.6, 0.7);
    ASSERT_NE(glass, 0);
    const API_Attribute* made = HostAttributes::Get(API_MaterialID, glass);
    EXPECT_EQ(made->material.transpPc, 60);
    EXPECT_EQ(made->material.ambientPc, 50);
    EXPECT_EQ(made->material.diffusePc, 100);
    EXPECT_EQ(made->material.shine, 10000);
    EXPECT_EQ(made->material.surfaceRGB.f_green, 0.6);
    EXPECT_EQ(made->material.specularRGB.f_red, 0.9901960784313726);

    // The name alone decides: an existing material is returned unchanged, even though a solid one
    // in another colour was asked for.
    EXPECT_EQ(CGSUtil::GSGetSolidMaterial(u"ガラス", 1, 1, 1), glass);
    EXPECT_EQ(HostAttributes::Count(API_MaterialID), 1);
    const short solid = CGSUtil::GSGetSolidMaterial(u"壁", 1, 1, 1);
    EXPECT_EQ(HostAttributes::Get(API_MaterialID, solid)->material.transpPc, 0);
}

TEST_F(CGSUtilStoriesTest, ZoneCategoriesWithAndWithoutStamp)
{
    const API_RGBColor red{1.0, 0.0, 0.0};
    short index = 0;
    ASSERT_EQ(CGSUtil::SetZoneCategory(u"A1", GS::UniString(), "Room", red, &index), NoError);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(CGSUtil::GetZoneCatColor(index).f_red, 1.0);
    // Reset so that the 1 below must come from the second call, which finds the category instead
    // of making another.
    index = 0;
    EXPECT_EQ(CGSUtil::SetZoneCategory(u"A1", GS::UniString(), "Room", red, &index), NoError);  // exists
    EXPECT_EQ(index, 1);

    // The stamp has to exist as a library part. The same call succeeds once the part is added, and
    // the category then takes over its two parameters.
    EXPECT_EQ(CGSUtil::SetZoneCategory(u"B", u"Stamp", "Hall", red, &index), APIERR_BADNAME);
    AddPart(u"Stamp", {HostLibParam::Number("a", APIParT_Length, 1.0), HostLibParam::Text("b", u"x")}, APILib_RoomID);
    ASSERT_EQ(CGSUtil::SetZoneCategory(u"B", u"Stamp", "Hall", red, &index), NoError);
    EXPECT_EQ(HostAttributes::ZoneCategoryParamCount(index), 2);
    EXPECT_EQ(GS::UniString(HostAttributes::Get(API_ZoneCatID, index)->zoneCat.stampName), GS::UniString(u"Stamp"));

    // An unknown index gives black, with no error to tell it from a black category.
    const API_RGBColor none = CGSUtil::GetZoneCatColor(42);
    EXPECT_EQ(none.f_red + none.f_green + none.f_blue, 0.0);
}

TEST_F(CGSUtilStoriesTest, TheFirstBuildingMaterialOfHighestPriorityWins)
{
    // Without building materials the result is 0, which is no valid index.
    EXPECT_EQ(CGSUtil::GetMaxPriorityBuildingMaterial(), 0);
    for (Int32 priority : {5, 9, 9, 2}) {
        API_Attribute material = {};
        material.header.typeID = API_BuildingMaterialID;
        material.buildingMaterial.connPriority = priority;
        // The count at the end of the name keeps the two materials of priority 9 apart.
        HostAttributes::Add(material, GS::UniString(u"M") + GS::UniString(std::to_string(priority)) +
                                          GS::UniString(std::to_string(HostAttributes::Count(API_BuildingMaterialID))));
    }
    // The priorities 5, 9, 9, 2 get indices 1 to 4. On a tie the lower index stays, and once 2 is
    // deleted the search has to step over the gap to reach 3.
    EXPECT_EQ(CGSUtil::GetMaxPriorityBuildingMaterial(), 2);
    HostAttributes::Delete(API_BuildingMaterialID, 2);
    EXPECT_EQ(CGSUtil::GetMaxPriorityBuildingMaterial(), 3);
}

TEST_F(CGSUtilStoriesTest, DatabasesAreSwitchedAndMade)
{
    const API_DatabaseInfo sheet = HostDatabases::Add(APIWind_WorksheetID, u"Sheet");
    ASSERT_TRUE(HostDatabases::SetCurrent(sheet));
    API_WindowInfo saved{};
    // Saved while the worksheet is current, so RestoreDatabase has somewhere other than the floor
    // plan to return to.
    ASSERT_EQ(ACAPI_Database(APIDb_GetCurrentDatabaseID, &saved), NoError);
    ASSERT_EQ(CGSUtil::ChangeDatabaseFloorPlan(), NoError);
    EXPECT_EQ(HostDatabases::Current().typeID, APIWind_FloorPlanID);
    API_WindowInfo other{};
    ASSERT_EQ(CGSUtil::RestoreDatabase(0, saved, other), NoError);
    EXPECT_EQ(HostDatabases::Current().databaseUnId, sheet.databaseUnId);
    API_WindowInfo plan = HostDatabases::FloorPlan();
    EXPECT_EQ(CGSUtil::RestoreDatabase(0, plan, other), NoError);
    EXPECT_EQ(HostDatabases::Current().databaseUnId, sheet.databaseUnId);  // nothing done for the floor plan

    HostDatabases::Add(APIWind_MasterLayoutID, u"A3");
    const API_DatabaseInfo a1 = HostDatabases::Add(APIWind_MasterLayoutID, u"A1");
    API_WindowInfo master{};
    // Master layouts are counted from 0 in the order they were added: A3 is 0, A1 is 1, and 2 is
    // out of range.
    ASSERT_EQ(CGSUtil::GetMasterLayoutDataBaseInfo(1, master), NoError);
    EXPECT_EQ(master.databaseUnId, a1.databaseUnId);
    EXPECT_EQ(GS::UniString(master.name), GS::UniString(u"A1"));
    API_WindowInfo beyond{};
    EXPECT_EQ(CGSUtil::GetMasterLayoutDataBaseInfo(2, beyond), APIERR_BADINDEX);

    API_WindowInfo layout{};
    ASSERT_EQ(CGSUtil::CreateNewDatabase(master, u"配置図", layout), NoError);
    EXPECT_EQ(layout.typeID, APIWind_LayoutID);
    // The new layout refers to its master by identifier, so the master's information must be read
    // first.
    EXPECT_EQ(layout.masterLayoutUnId, a1.databaseUnId);
    EXPECT_EQ(HostDatabases::OfType(APIWind_LayoutID).size(), 1u);
    // A name of 400 characters is too long for the host and is refused.
    EXPECT_EQ(CGSUtil::CreateNewDatabase(master, GS::UniString(std::u16string(400, u'x')), layout), APIERR_BADNAME);
}

}  // namespace
