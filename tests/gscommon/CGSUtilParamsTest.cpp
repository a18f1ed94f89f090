// Library-part parameters and libraries through the host layer.
#include "CGSUtil.h"
#include "HostFixture.h"

namespace {

// Fixture for the parameter and library tests. The registered part carries a Boolean, two
// integers, two texts, a length and an array, so one part serves number changes, text changes and
// value-list reads. Tests that change parameters call Open first and close the list themselves;
// the reading tests leave opening and closing to the utility.
class CGSUtilParamsTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        HostLibParam kind = HostLibParam::Number("Kind", APIParT_Integer, 1.0);
        // The value list holds 1.0 and 3.0 in that order, and the value-list test relies on both
        // the count and the order.
        kind.numValueList = {API_VLNumType{1.0, false, false, false, false, 0, 0},
                             API_VLNumType{3.0, false, false, false, false, 0, 0}};
        HostLibParam font = HostLibParam::Text("Font", u"Gothic");
        font.textValueList = {u"Gothic", u"ＭＳ ゴシック"};
        // The part is registered as a list scheme, which is why GetLibPartInd finds it under that
        // kind while GetLibInd does not. The array is 2 by 4, so the index pairs (2, 3) and (1, 4)
        // used below both lie inside it.
        part = AddPart(u"OrvekSoftwareAreaSchedule",
                       {HostLibParam::Number("Show", APIParT_Boolean, 0.0),
                        HostLibParam::Number("Rows", APIParT_Integer, 0.0),
                        HostLibParam::Number("Size", APIParT_Length, 0.0), font, kind,
                        HostLibParam::Array("matrix_area", APIParT_CString, 2, 4)},
                       APILib_ListSchemeID);
    }

    // Opens the part's parameter list by library index, with no placed element involved. The
    // caller must close it again with APIAny_CloseParametersID.
    GSErrCode Open() const
    {
        API_ParamOwnerType owner{};
        owner.libInd = part;
        owner.typeID = API_ObjectID;
        return ACAPI_Goodies(APIAny_OpenParametersID, &owner);
    }

    Int32 part = 0;
};

TEST_F(CGSUtilParamsTest, EveryFormHandsTheHostANumberOrAText)
{
    // Asserted, not merely expected, because the changes below act on the list opened here.
    ASSERT_EQ(Open(), NoError);
    EXPECT_EQ(CGSUtil::ChangeObjectParameter("Show", true, 0, 0), NoError);
    EXPECT_EQ(CGSUtil::ChangeObjectParameter("Rows", 7, 0, 0), NoError);
    EXPECT_EQ(CGSUtil::ChangeObjectParameter("Size", 2.5, 0, 0), NoError);
    // The text goes through the default code page as narrow bytes, and changes[3] must come back
    // as the same two characters, so the char overload has to decode with that same code page.
    const std::string sjis = GS::UniString(u"明朝").ToCStr(CC_Default).ToString();
    EXPECT_EQ(CGSUtil::ChangeObjectParameter("Font", sjis.c_str(), 0, 0), NoError);
    // Array parameters are addressed by row and column counted from 1; the scalar calls pass 0, 0.
    EXPECT_EQ(CGSUtil::ChangeObjectParameter("matrix_area", u"式", 2, 3), NoError);
    EXPECT_EQ(CGSUtil::ChangeObjectParameter("matrix_area", GS::UniString(u"面積"), 1, 4), NoError);
    const unsigned short units[] = {0x0041, 0};
    // The lower-case name still reaches the parameter "Font", and the zero-terminated 16-bit units
    // arrive as the text "A".
    EXPECT_EQ(CGSUtil::ChangeObjectParameter("font", units, 0, 0), NoError);
    // This name is refused without a change being recorded: eight calls are made, but only seven
    // entries are expected below.
    EXPECT_EQ(CGSUtil::ChangeObjectParameter("a_name_longer_than_the_field_holds", 1.0, 0, 0), APIERR_BADNAME);
    ACAPI_Goodies(APIAny_CloseParametersID);

    const auto& changes = HostLibrary::Changes();
    ASSERT_EQ(changes.size(), 7u);
    EXPECT_FALSE(changes[0].isText);
    EXPECT_EQ(changes[0].number, 1.0);
    EXPECT_EQ(changes[1].number, 7.0);
    EXPECT_EQ(changes[2].number, 2.5);
    EXPECT_TRUE(changes[3].isText);
    EXPECT_EQ(changes[3].text, GS::UniString(u"明朝"));
    // A text change leaves the number at 0.0, so isText decides which member is meaningful.
    EXPECT_EQ(changes[3].number, 0.0);
    EXPECT_EQ(changes[4].ind1, 2);
    EXPECT_EQ(changes[4].ind2, 3);
    EXPECT_EQ(changes[5].text, GS::UniString(u"面積"));
    EXPECT_EQ(changes[6].text, GS::UniString(u"A"));
}

TEST_F(CGSUtilParamsTest, ReadingANumberOfAPlacedObject)
{
    HostMemo memo;
    memo.hasParams = true;
    memo.params = {HostLibParam::Number("ArcRadius", APIParT_Length, 2.5), HostLibParam::Text("Label", u"x")};
    API_Element object = {};
    object.header.typeID = API_ObjectID;
    object.header.layer = 1;
    object.object.libInd = part;
    const API_Guid guid = HostElements::Add(object, memo);

    // The value is preset to -1.0 before the successful reads so that an untouched output can be
    // told from a written one.
    double value = -1.0;
    EXPECT_EQ(CGSUtil::GetObjectParameter(guid, "ARCRADIUS", &value), NoError);
    EXPECT_EQ(value, 2.5);
    value = -1.0;
    // An absent parameter is not an error: the call returns NoError and leaves the output alone,
    // so a caller must preset a default to notice it.
    EXPECT_EQ(CGSUtil::GetObjectParameter(guid, "Missing", &value), NoError);
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(CGSUtil::GetObjectParameter(guid, "Label", &value), NoError);
    EXPECT_EQ(value, -1.0);  // a text has no number to give
    EXPECT_EQ(CGSUtil::GetObjectParameter(GSGuid2APIGuid(GS::Guid::CreateNew()), "ArcRadius", &value), APIERR_BADID);
}

TEST_F(CGSUtilParamsTest, ValueListsAreAppendedAndTheListIsAlwaysClosed)
{
    // The vector starts with one entry. The two values of "Kind" are added behind it, 1 + 2 = 3,
    // which puts 3.0 at index 2.
    std::vector<API_VLNumType> numbers(1);
    EXPECT_EQ(CGSUtil::GetObjectParameterList(API_ObjectID, part, "Kind", numbers), NoError);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[2].value, 3.0);

    std::vector<GS::UniString> texts;
    EXPECT_EQ(CGSUtil::GetObjectParameterList(API_ObjectID, part, "Font", texts), NoError);
    EXPECT_EQ(texts, (std::vector<GS::UniString>{u"Gothic", u"ＭＳ ゴシック"}));
    // A parameter without a value list succeeds and adds nothing, so the two texts from the
    // previous call remain.
    EXPECT_EQ(CGSUtil::GetObjectParameterList(API_ObjectID, part, "Size", texts), NoError);
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(CGSUtil::GetObjectParameterList(API_ObjectID, part, "Nope", texts), APIERR_BADNAME);
    EXPECT_EQ(CGSUtil::GetObjectParameterList(API_ObjectID, part + 1, "Font", texts), APIERR_GENERAL);
    // Checked after the failing calls too: leaving early on an unknown name must still close the
    // parameter list.
    EXPECT_FALSE(HostLibrary::IsParamListOpen());
}

TEST_F(CGSUtilParamsTest, LibraryPartsByName)
{
    int index = -1;
    EXPECT_EQ(CGSUtil::GetLibPartInd(APILib_ListSchemeID, u"OrvekSoftwareAreaSchedule", &index), NoError);
    EXPECT_EQ(index, part);
    EXPECT_EQ(CGSUtil::GetLibPartInd(APILib_ListSchemeID, u"OrvekSoftwareAreaTriangle", &index), APIERR_BADNAME);
    // A failed lookup overwrites the earlier index with 0, so the old part number cannot be used
    // by mistake.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(CGSUtil::GetLibInd(u"OrvekSoftwareAreaSchedule", &index), APIERR_BADNAME);  // kind 4 only
    const Int32 line = AddPart(u"3DLine", {});
    EXPECT_EQ(CGSUtil::GetLibInd(u"3DLine", &index), NoError);
    EXPECT_EQ(index, line);
    EXPECT_EQ(CGSUtil::GetLibPartInd(APILib_ObjectID, GS::UniString(std::u16string(300, u'a')), &index),
              APIERR_BADNAME);
}

TEST_F(CGSUtilParamsTest, LibrariesBesideTheAddOn)
{
    ASSERT_EQ(CGSUtil::AddLibrary("Sumetra Library"), NoError);
    ASSERT_EQ(HostLibrary::Libraries().size(), 1u);
    EXPECT_EQ(HostLibrary::Libraries()[0].location, LocationOf(AddOnFolder() / "Sumetra Library"));
    // Adding the same folder again reports success but must not register it twice.
    ASSERT_EQ(CGSUtil::AddLibrary("Sumetra Library"), NoError);
    EXPECT_EQ(HostLibrary::Libraries().size(), 1u);

    EXPECT_EQ(CGSUtil::ReloadLibrary(), NoError);
    EXPECT_EQ(HostLibrary::LibraryReloads(), 1);
    // The fault hits the query for the current libraries. The reload count stays at 1, so a failed
    // query has to end the call before anything is reloaded.
    HostFaults::FailNextRequest(APIEnv_GetLibrariesID, APIERR_NOLIB);
    EXPECT_EQ(CGSUtil::ReloadLibrary(), APIERR_NOLIB);
    EXPECT_EQ(HostLibrary::LibraryReloads(), 1);
}

}  // namespace
