// CGSUtil: stories, materials, zone categories, building materials and the
// current database.
#include "CGSUtil.h"
#include "CGSStorySettings.h"

#include <algorithm>
#include <cstring>

namespace {

// Finds the material by name or creates it, and gives its attribute index, or 0 when the creation
// fails. A material that exists already is returned unchanged, so colour and transparency take
// effect just on the first creation under that name.
short GetMaterial(const GS::UniString& name, double red, double green, double blue, short transparency)
{
    if (const short index = CGSUtil::GSSearchAttribute(API_MaterialID, name)) return index;
    API_Attribute material = {};
    material.header.typeID = API_MaterialID;
    GS::UniString text = name;
    // The header takes a pointer to a non-const string, hence the local copy; it has to live until
    // the create call below has returned.
    material.header.uniStringNamePtr = &text;
    material.material.ambientPc = 50;
    material.material.diffusePc = 100;
    material.material.specularPc = 0;
    material.material.transpPc = transparency;
    material.material.shine = 10000;
    material.material.surfaceRGB = API_RGBColor{red, green, blue};
    material.material.specularRGB = API_RGBColor{0.9901960784313726, 0.9901960784313726, 1.0};
    return ACAPI_Attribute_Create(&material, nullptr) == NoError ? material.header.index : 0;
}

}  // namespace

double CGSUtil::GetFlrLevel(short story)
{
    const CGSStorySettings stories;
    // A level of -1000.0 tells the caller that the story settings could not be read.
    return stories.Ok() ? stories.Story(story).level : -1000.0;
}

short CGSUtil::GetActStory()
{
    const CGSStorySettings stories;
    // 0 is also a valid story index, so a failed read looks the same as story 0 being active.
    return stories.Ok() ? stories.Info().actStory : 0;
}

GSErrCode CGSUtil::SetActStory(short story)
{
    API_StoryCmdType command{};
    command.action = APIStory_GoTo;
    command.index = story;
    return ACAPI_Environment(APIEnv_ChangeStorySettingsID, &command);
}

GSErrCode CGSUtil::ChangeFloor(short story) { return SetActStory(story); }

GS::UniString CGSUtil::GetFlrName(short story)
{
    const CGSStorySettings stories;
    if (!stories.Ok()) return GS::UniString();
    // The name as it comes through the default narrow code.
    const GS::UniString name(stories.Story(story).uName);
    // Characters that the default code cannot hold do not survive this round trip, so the result
    // may differ from the name the host stores.
    return GS::UniString(name.ToCStr(CC_Default).ToString(), CC_Default);
}

double CGSUtil::GetFlrHeight(short story)
{
    const CGSStorySettings stories;
    if (!stories.Ok()) return 0.0;
    const API_StoryInfo& info = stories.Info();
    short index = stories.Clamp(story);
    // The last story has no story above it: it counts as high as the one
    // below it (0.0 when it is the only story).
    if (index == info.lastStory) {
        if (index == info.firstStory) return 0.0;
        --index;
    }
    return stories.Story(static_cast<short>(index + 1)).level - stories.Story(index).level;
}

// Fills the list with story levels, not with the distances between them. Entry i belongs to story
// firstStory + i: if the first story is -1, levels[0] is the level of story -1. The list is
// emptied first, so it stays empty on an error.
GSErrCode CGSUtil::GetLayerHeight(std::vector<double>& levels)
{
    levels.clear();
    const CGSStorySettings stories;
    if (!stories.Ok()) return stories.Error();
    for (short story = stories.Info().firstStory; story <= stories.Info().lastStory; ++story) {
        levels.push_back(stories.Story(story).level);
    }
    return NoError;
}

// Shares the lookup by name with GSGetSolidMaterial: if both are asked for the same name, the
// material that was made first serves both, whatever its transparency.
short CGSUtil::GSGetTransparentMaterial(const GS::UniString& name, double red, double green, double blue)
{
    return GetMaterial(name, red, green, blue, 60);
}

short CGSUtil::GSGetSolidMaterial(const GS::UniString& name, double red, double green, double blue)
{
    return GetMaterial(name, red, green, blue, 0);
}

// Creates a zone category, with the parameters of its stamp when a stamp name is given; an empty
// stamp name skips the library lookup. Errors are carried in err instead of returned at once, so
// that control always reaches the disposal at the end.
GSErrCode CGSUtil::SetZoneCategory(const GS::UniString& code, const GS::UniString& stampName, const char* name,
                                   API_RGBColor colour, short* index)
{
    API_AttributeDef defs = {};
    GSErrCode err = NoError;
    if (!stampName.IsEmpty()) {
        int stamp = 0;
        err = GetLibPartInd(APILib_RoomID, stampName, &stamp);
        double a = 0.0;
        double b = 0.0;
        Int32 count = 0;
        // The call hands the parameters over in defs, which goes to the create call with the
        // category; a, b and count are received and not used.
        if (err == NoError) err = ACAPI_LibPart_GetParams(stamp, &a, &b, &count, &defs.zone_addParItems);
    }
    if (err == NoError) {
        API_Attribute category = {};
        category.header.typeID = API_ZoneCatID;
        // The null test must come before strlen, and the strict comparison leaves room for the
        // final zero that strcpy writes. All three texts have to fit before anything is created;
        // otherwise the result is APIERR_BADNAME.
        const bool fits = name != nullptr && std::strlen(name) < static_cast<std::size_t>(API_AttrNameLen) &&
                          CGSUtil::CopyToField(code, category.zoneCat.catCode, API_UniLongNameLen) &&
                          CGSUtil::CopyToField(stampName, category.zoneCat.stampName, API_UniLongNameLen);
        if (fits) {
            std::strcpy(category.header.name, name);
            category.zoneCat.rgb = colour;
            err = ACAPI_Attribute_Create(&category, &defs);
            // A category that exists already counts as success, so the call can be repeated.
            if (err == APIERR_ATTREXIST) err = NoError;
            if (err == NoError && index != nullptr) *index = category.header.index;
        } else {
            err = APIERR_BADNAME;
        }
    }
    ACAPI_DisposeAttrDefsHdls(&defs);
    return err;
}

API_RGBColor CGSUtil::GetZoneCatColor(short index)
{
    API_Attribute category = {};
    category.header.typeID = API_ZoneCatID;
    category.header.index = index;
    // Black stands for an unreadable category too, so a caller cannot tell it from one that is
    // really black.
    return ACAPI_Attribute_Get(&category) == NoError ? category.zoneCat.rgb : API_RGBColor{0.0, 0.0, 0.0};
}

// Returns the index of the building material with the highest connection priority, or 0 when none
// can be read. On a tie the lower index stays: priorities 300, 700 and 700 give index 2.
short CGSUtil::GetMaxPriorityBuildingMaterial()
{
    Int32 count = 0;
    if (ACAPI_Attribute_GetNum(API_BuildingMaterialID, &count) != NoError) return 0;
    short best = 0;
    Int32 bestPriority = 0;
    for (Int32 index = 1; index <= count; ++index) {
        API_Attribute material = {};
        material.header.typeID = API_BuildingMaterialID;
        material.header.index = static_cast<short>(index);
        if (ACAPI_Attribute_Get(&material) != NoError) continue;
        // Testing best for 0 lets the first readable material in whatever its priority, even one
        // of 0 that would not exceed the starting value.
        if (best == 0 || material.buildingMaterial.connPriority > bestPriority) {
            best = static_cast<short>(index);
            bestPriority = material.buildingMaterial.connPriority;
        }
    }
    return best;
}

GSErrCode CGSUtil::ChangeDatabaseFloorPlan()
{
    API_DatabaseInfo floorPlan{};
    floorPlan.typeID = APIWind_FloorPlanID;
    return ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &floorPlan);
}

// A saved floor plan causes no switch, which fits a caller that has just used
// ChangeDatabaseFloorPlan. A caller that has moved on to another database stays there.
GSErrCode CGSUtil::RestoreDatabase(int /*n*/, API_WindowInfo& saved, API_WindowInfo& /*other*/)
{
    if (saved.typeID == APIWind_FloorPlanID) return NoError;
    return ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &saved);
}

GSErrCode CGSUtil::GetMasterLayoutDataBaseInfo(int n, API_WindowInfo& info)
{
    info = API_WindowInfo{};
    API_DatabaseUnId* ids = nullptr;
    if (const GSErrCode err = ACAPI_Database(APIDb_GetMasterLayoutDatabasesID, &ids)) return err;
    // The host returns a bare block without a count, so the number of ids comes from the block's
    // size. With three master layouts n may be 0 to 2; other values give APIERR_BADINDEX and leave
    // info cleared.
    const auto count = static_cast<int>(BMGetPtrSize(reinterpret_cast<GSPtr>(ids)) / static_cast<GSSize>(sizeof(API_DatabaseUnId)));
    GSErrCode err = APIERR_BADINDEX;
    if (n >= 0 && n < count) {
        info.databaseUnId = ids[n];
        err = ACAPI_Database(APIDb_GetDatabaseInfoID, &info);
    }
    BMKillPtr(reinterpret_cast<GSPtr*>(&ids));
    return err;
}

// Copies the text with a closing zero, or refuses it whole and leaves the field untouched; it
// never cuts a text short. The size counts 16-bit units including the zero, so a field of 5 takes
// at most 4 units.
bool CGSUtil::CopyToField(const GS::UniString& text, GS::uchar_t* field, std::size_t size)
{
    const std::u16string& units = text.ToU16String();
    if (units.size() >= size) return false;
    std::copy(units.begin(), units.end(), field);
    field[units.size()] = 0;
    return true;
}

// Creates a layout based on the master layout in parent. Since info is cleared before parent is
// read, the two must be different objects.
GSErrCode CGSUtil::CreateNewDatabase(API_WindowInfo& parent, const GS::UniString& name, API_WindowInfo& info)
{
    info = API_WindowInfo{};
    info.typeID = APIWind_LayoutID;
    info.masterLayoutUnId = parent.databaseUnId;
    if (!CGSUtil::CopyToField(name, info.name, API_UniLongNameLen)) return APIERR_BADNAME;
    return ACAPI_Database(APIDb_NewDatabaseID, &info);
}
