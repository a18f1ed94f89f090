// Menus, resources, project environment, element queries, error names and
// formatting of the host layer.
#include "CGSUtil.h"
#include "HostFixture.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double Pi = 3.141592653589793;

// Each test starts with three stored strings and a registered menu, so item 1 of menu 32500 and
// strings 1 and 2 of resource 128 can be used at once.
class CGSUtilEnvironmentTest : public HostFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the strings and the menu are added to the host state
        // it prepares.
        HostFixture::SetUp();
        HostResources::SetString(32500, 1, u"スメトラ");
        HostResources::SetString(128, 1, u"スメトラを閉じる");
        HostResources::SetString(128, 2, u"スメトラを開く");
        // A fatal failure here makes googletest skip the test body, so no test runs against a menu
        // that was not registered.
        ASSERT_EQ(ACAPI_Register_Menu(32500, 32520, 5, 0), NoError);
    }
};

TEST_F(CGSUtilEnvironmentTest, MenuMarksAndTexts)
{
    // The return value is the new state of the mark: true when the call has set it, false when the
    // next call clears it again.
    EXPECT_TRUE(CGSUtil::InvertMenuItemMark(32500, 1));
    EXPECT_EQ(HostMenus::ItemFlags(32500, 1), API_MenuItemChecked);
    EXPECT_FALSE(CGSUtil::InvertMenuItemMark(32500, 1));
    // Another flag is set on purpose: the check after the three SetMenuItemMark calls shows that
    // setting and clearing the mark leaves it alone.
    HostMenus::SetItemFlags(32500, 1, API_MenuItemDisabled);
    EXPECT_TRUE(CGSUtil::SetMenuItemMark(32500, 1, true));
    // Repeating the call does not toggle. It returns true again because the result is the state of
    // the mark, not whether it changed.
    EXPECT_TRUE(CGSUtil::SetMenuItemMark(32500, 1, true));
    EXPECT_FALSE(CGSUtil::SetMenuItemMark(32500, 1, false));
    EXPECT_EQ(HostMenus::ItemFlags(32500, 1), API_MenuItemDisabled);
    // Item 7 was never given a text, and the answer is false although a set mark was asked for.
    EXPECT_FALSE(CGSUtil::SetMenuItemMark(32500, 7, true));

    // Menu and item come first, then string resource and index: string 2 of resource 128 replaces
    // the text of item 1.
    CGSUtil::SetPaletteMenuTexts(32500, 1, 128, 2);
    EXPECT_EQ(HostMenus::ItemText(32500, 1), GS::UniString(u"スメトラを開く"));
    EXPECT_EQ(CGSUtil::GetStringFromResourceU(128, 1), GS::UniString(u"スメトラを閉じる"));
    EXPECT_TRUE(CGSUtil::GetStringFromResourceU(128, 3).IsEmpty());
}

TEST_F(CGSUtilEnvironmentTest, NorthIsKeptWithinOneTurn)
{
    ASSERT_EQ(CGSUtil::SetNorth(-Pi / 2), NoError);
    double north = 0.0;
    ASSERT_EQ(CGSUtil::GetNorth(&north), NoError);
    // Compared exactly, so the expected value uses one addition of a full turn: -1.5708 + 6.2832 =
    // 4.7124.
    EXPECT_EQ(north, -Pi / 2 + 6.283185307179586);
    ASSERT_EQ(CGSUtil::SetNorth(7.0), NoError);
    ASSERT_EQ(CGSUtil::GetNorth(&north), NoError);
    EXPECT_EQ(north, 7.0 - 6.283185307179586);
    // Neighbouring doubles near 1e300 lie far more than a turn apart, so subtracting one turn at a
    // time would never change the value. Only the range of the result can be checked.
    ASSERT_EQ(CGSUtil::SetNorth(1e300), NoError);
    ASSERT_EQ(CGSUtil::GetNorth(&north), NoError);
    EXPECT_GE(north, 0.0);
    EXPECT_LT(north, 6.283185307179586);
    // Infinity and NaN cannot be brought into one turn, so they are refused instead of stored.
    EXPECT_EQ(CGSUtil::SetNorth(INFINITY), APIERR_BADVALUE);
    EXPECT_EQ(CGSUtil::SetNorth(NAN), APIERR_BADVALUE);

    // The whole record is read first so that only latitude and longitude differ when it is written
    // back.
    API_PlaceInfo place = HostProject::Place();
    place.latitude = 35.5;
    place.longitude = 139.7;
    HostProject::SetPlace(place);
    double latitude = 0.0;
    double longitude = 0.0;
    ASSERT_EQ(CGSUtil::GetCityInfo2(&latitude, &longitude), NoError);
    EXPECT_EQ(latitude, 35.5);
    EXPECT_EQ(longitude, 139.7);
    HostFaults::FailNextRequest(APIEnv_GetPlaceSetsID, APIERR_GENERAL);
    // A marker value: it must still be there after the failed call, which shows that outputs are
    // written only on success.
    latitude = -1.0;
    EXPECT_EQ(CGSUtil::GetCityInfo2(&latitude, &longitude), APIERR_GENERAL);
    EXPECT_EQ(latitude, -1.0);
    // The failure is set on the request that reads the place settings. SetNorth returning it shows
    // that it reads them before storing a new north.
    HostFaults::FailNextRequest(APIEnv_GetPlaceSetsID, APIERR_GENERAL);
    EXPECT_EQ(CGSUtil::SetNorth(1.0), APIERR_GENERAL);
}

TEST_F(CGSUtilEnvironmentTest, ProjectPathsOfSavedSoloProjectsOnly)
{
    // No file has been set yet, so both forms give an empty path.
    EXPECT_TRUE(CGSUtil::GetProjectPathName().IsEmpty());
    EXPECT_EQ(CGSUtil::GetProjectPathName2(), "");

    const IO::Location file(GS::UniString(u"/projects/ビル😀.pln"));
    HostProject::SetSaved(file);
    // The location form keeps the emoji. Only the byte string below loses it, with one question
    // mark for the whole surrogate pair.
    EXPECT_EQ(CGSUtil::GetProjectPathName(), file);
    // The file name passes through code page 932, which has no emoji.
    EXPECT_EQ(CGSUtil::GetProjectPathName2(), reinterpret_cast<const char*>(u8"/projects/ビル?.pln"));

    // The saved location is still set, yet both forms turn empty once the project is a teamwork
    // one.
    HostProject::SetTeamwork(true, 2);
    EXPECT_TRUE(CGSUtil::GetProjectPathName().IsEmpty());
    EXPECT_EQ(CGSUtil::GetProjectPathName2(), "");
}

TEST_F(CGSUtilEnvironmentTest, TextConversions)
{
    const GS::UniString text(u"面積Ａ");
    // Three characters of two bytes each. The full-width letter stays full-width and is not folded
    // to ASCII.
    EXPECT_EQ(CGSUtil::Unicode2Sjis(text), "\x96\xca\x90\xcf\x82\x60");
    EXPECT_EQ(CGSUtil::Unicode2Utf8(text), reinterpret_cast<const char*>(u8"面積Ａ"));
    EXPECT_EQ(CGSUtil::Unicode2Utf8(GS::UniString()), "");
    GS::UniString same(u"a,b");
    CGSUtil::CheckDontUseCode2(same);
    EXPECT_EQ(same, GS::UniString(u"a,b"));
}

TEST_F(CGSUtilEnvironmentTest, ElementQueries)
{
    char name[255];
    ASSERT_EQ(CGSUtil::GetElementTypeString(API_ZoneID, name), NoError);
    EXPECT_EQ(GS::UniString(name, CC_Default), GS::UniString(u"ゾーン"));
    EXPECT_EQ(CGSUtil::GetElementTypeString(static_cast<API_ElemTypeID>(99), name), APIERR_BADELEMENTTYPE);

    EXPECT_EQ(CGSUtil::Elem_To_NeigID(API_WallID), 1);
    EXPECT_EQ(CGSUtil::Elem_To_NeigID(API_ZoneID), 34);
    EXPECT_EQ(CGSUtil::Elem_To_NeigID(API_DetailID), 58);
    // Zero means that the element type has no counterpart.
    for (API_ElemTypeID none : {API_GroupID, API_DrawingID, API_ElevationID}) EXPECT_EQ(CGSUtil::Elem_To_NeigID(none), 0);

    const API_Guid line = AddLine(0, 0, 1, 0);
    EXPECT_FALSE(CGSUtil::IsHotlinkElement(line));
    HostElements::SetHotlink(line, GSGuid2APIGuid(GS::Guid::CreateNew()));
    EXPECT_TRUE(CGSUtil::IsHotlinkElement(line));
    // A guid that belongs to no element counts as not hotlinked.
    EXPECT_FALSE(CGSUtil::IsHotlinkElement(GSGuid2APIGuid(GS::Guid::CreateNew())));

    const API_Guid other = AddLine(0, 0, 2, 0);
    ASSERT_EQ(CGSUtil::BringToBack(other), NoError);
    // Only the order relative to the other line is checked, so the test does not depend on actual
    // draw index values.
    EXPECT_LT(HostElements::Record(other)->header.drawIndex, HostElements::Record(line)->header.drawIndex);
    ASSERT_EQ(CGSUtil::BringToFront(other), NoError);
    EXPECT_GT(HostElements::Record(other)->header.drawIndex, HostElements::Record(line)->header.drawIndex);
}

TEST_F(CGSUtilEnvironmentTest, OpeningsOfAWall)
{
    API_Element wall = {};
    wall.header.typeID = API_WallID;
    wall.header.layer = 1;
    HostMemo memo;
    const API_Guid w1 = GSGuid2APIGuid(GS::Guid::CreateNew());
    const API_Guid w2 = GSGuid2APIGuid(GS::Guid::CreateNew());
    // Only windows are filled in, so the door query must find none on the same wall.
    memo.wallWindows = {w1, w2};
    const API_Guid guid = HostElements::Add(wall, memo);

    // Starts at -1 so that the zero below must have been written by the call.
    int count = -1;
    // A null handle pointer is accepted when only the count is wanted.
    ASSERT_EQ(CGSUtil::GetDoorLinks(guid, nullptr, &count), NoError);
    EXPECT_EQ(count, 0);
    // Room for one guid only. The wall has two windows, so the call has to enlarge the handle,
    // which is why the size is asserted before the second entry is read.
    API_Guid** links = reinterpret_cast<API_Guid**>(BMAllocateHandle(sizeof(API_Guid), ALLOCATE_CLEAR, 0));
    ASSERT_EQ(CGSUtil::GetWindowLinks(guid, &links, &count), NoError);
    EXPECT_EQ(count, 2);
    ASSERT_GE(BMGetHandleSize(reinterpret_cast<GSHandle>(links)), static_cast<GSSize>(2 * sizeof(API_Guid)));
    EXPECT_EQ((*links)[1], w2);
    // The handle stays the caller's to free, also after the call has resized it.
    BMKillHandle(reinterpret_cast<GSHandle*>(&links));
}

TEST(CGSUtilGeometryTest, CosineSineAndLength)
{
    double cos = 0.0;
    double sin = 0.0;
    double length = 0.0;
    // A 3-4-5 triangle: 3/5 = 0.6 and 4/5 = 0.8.
    CGSUtil::CalcCosSin(API_Coord{0, 0}, API_Coord{3, 4}, &cos, &sin, &length);
    EXPECT_EQ(cos, 0.6);
    EXPECT_EQ(sin, 0.8);
    EXPECT_EQ(length, 5.0);
    // Heights 9 and -9 do not count: the length is the plan distance 2. The sine may be left out
    // with a null pointer.
    CGSUtil::CalcCosSin(API_Coord3D{1, 1, 9}, API_Coord3D{1, 3, -9}, &cos, nullptr, &length);
    EXPECT_EQ(cos, 0.0);
    EXPECT_EQ(length, 2.0);
    EXPECT_FALSE(CGSUtil::IsControlShifted());
}

TEST(CGSUtilErrorsTest, ErrorNamesArePaddedTo31Characters)
{
    EXPECT_STREQ(CGSUtil::ErrID_To_Name(APIERR_BADNAME), "APIERR_BADNAME                 ");
    // Unknown codes, and zero, give three question marks without padding.
    EXPECT_STREQ(CGSUtil::ErrID_To_Name(static_cast<GSErrCode>(0x810601F9u)), "???");
    EXPECT_STREQ(CGSUtil::ErrID_To_Name(0), "???");
    // Names of several lengths; the longest fills all 31 characters and gets no blanks.
    const struct {
        GSErrCode code;
        const char* name;
    } samples[] = {{APIERR_GENERAL, "APIERR_GENERAL"},
                   {APIERR_IRREGULARPOLY, "APIERR_IRREGULARPOLY"},
                   {APIERR_NOTEAMWORKPROJECT, "APIERR_NOTEAMWORKPROJECT"},
                   {APIERR_NOTMINE, "APIERR_NOTMINE"},
                   {APIERR_MODULCMDVERSNOTSUPPORTED, "APIERR_MODULCMDVERSNOTSUPPORTED"},
                   {APIERR_EOLOVERLAP, "APIERR_EOLOVERLAP"},
                   {APIERR_TABOVERLAP, "APIERR_TABOVERLAP"},
                   {APIERR_MISSINGDEF, "APIERR_MISSINGDEF"}};
    for (const auto& sample : samples) {
        const std::string name = CGSUtil::ErrID_To_Name(sample.code);
        EXPECT_EQ(name.size(), 31u);
        EXPECT_EQ(name.substr(0, std::strlen(sample.name)), sample.name);
        // The last non-blank must end the name, so that only blanks follow it.
        EXPECT_EQ(name.find_last_not_of(' ') + 1, std::strlen(sample.name));
    }
    EXPECT_EQ(static_cast<UInt32>(APIERR_NOTMINE), 0x81060132u);
    EXPECT_EQ(static_cast<UInt32>(APIERR_MISSINGCODE), 0x810603E9u);
}

TEST(CGSUtilErrorsTest, FormattingIntoUtf16Buffers)
{
    GS::uchar_t buffer[8];
    // Filled with a visible character so that a missing terminator would show up in the
    // comparison.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The size is in bytes: 16 bytes are 8 units, which leaves 7 characters and the terminator.
    CGSUtil::usprintf(buffer, 16, "(%d)%s", -5, "abcdefgh");
    EXPECT_EQ(GS::UniString(buffer), GS::UniString(u"(-5)abc"));

    GS::uchar_t wide[64];
    // The %s argument is taken as text in the default code page, so the Japanese text is converted
    // before the call.
    const std::string sjis = GS::UniString(u"面積").ToCStr(CC_Default).ToString();
    CGSUtil::usprintf(wide, static_cast<int>(sizeof wide), "%s=%.2f", sjis.c_str(), 1.5);
    EXPECT_EQ(GS::UniString(wide), GS::UniString(u"面積=1.50"));

    // A text beyond the formatting buffer is cut, not written past it.
    const std::string longText(3000, 'x');
    std::vector<GS::uchar_t> large(4000, u'#');
    CGSUtil::usprintf(large.data(), static_cast<int>(large.size() * 2), "%s", longText.c_str());
    // The target has 4000 units, so the cut at 1023 comes from the formatting buffer and not from
    // the size passed in.
    EXPECT_EQ(GS::UniString(large.data()).GetLength(), 1023u);
}

}  // namespace
