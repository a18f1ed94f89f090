// Element searches by tag and deletions with layer handling, against the
// stand-in host.
#include "CGSUtil.h"
#include "CKivProgressCore.h"
#include "CLayeyStatusParam.h"
#include "CSelectList.h"
#include "GSReportHook.h"
#include "HostFixture.h"
#include "KivFakeProgress.h"

namespace {

using FakeProgress = KivFakeProgress;

// Kept outside the fixture because the report hook is a plain function without an object to refer
// to. SetUp empties it, since it would otherwise carry texts from one test to the next.
std::vector<GS::UniString> reports;
void KeepReport(GS::UniString text) { reports.push_back(text); }

// Fixture for searches, deletions and teamwork queries. Reports the utility would show are caught
// through the hook and collected, so tests can check both that a failure is reported and that a
// success stays silent. The helpers place tagged lines and convert between guids and element
// headers.
class CGSUtilSearchTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        reports.clear();
        SetGSReportHook(&KeepReport);
    }
    void TearDown() override
    {
        // The hook is global, so it is removed here to keep it from staying installed after the
        // test.
        SetGSReportHook(nullptr);
        HostFixture::TearDown();
    }

    // Places a horizontal line and tags it unless the tag is 0, which gives a test an element that
    // a tag search must pass over.
    static API_Guid TaggedLine(double length, short layer = 1, Int32 tag = 700)
    {
        const API_Guid guid = AddLine(0, 0, length, 0, layer);
        if (tag != 0) TagElement(guid, tag);
        return guid;
    }

    static std::vector<API_Guid> Guids(const GS::Array<API_Elem_Head>& heads)
    {
        std::vector<API_Guid> guids;
        for (const API_Elem_Head& head : heads) guids.push_back(head.guid);
        return guids;
    }

    // Copies the headers as they are at the moment of the call. Later changes of owner or layer
    // are not seen in the array, so a test has to make those it wants included first.
    static GS::Array<API_Elem_Head> Heads(const std::vector<API_Guid>& guids)
    {
        GS::Array<API_Elem_Head> heads;
        for (const API_Guid& guid : guids) heads.Push(HostElements::Record(guid)->header);
        return heads;
    }

    // Used as constructed. Searches with it find lines tagged 700 and pass over the one tagged
    // 701.
    CMyUserData tag;
};

TEST_F(CGSUtilSearchTest, TagSearchFindsOnlyTheAddOnsElementsOfTheCurrentDatabase)
{
    const API_Guid mine = TaggedLine(1);
    TaggedLine(2, 1, 701);
    TaggedLine(3, 1, 0);
    HostElements::SetUserData(TaggedLine(4, 1, 0), 1, {'\xBC', '\x02'});  // too short to hold a tag
    const API_Guid figure = TaggedLine(5, 1, 0);
    std::vector<char> record = {'\xBC', '\x02', 0, 0, 1, 2, 3};
    // This record is longer than a tag and is stored with a different second argument than the
    // short one above, yet the element must be found.
    HostElements::SetUserData(figure, 9, record);

    const API_DatabaseInfo sheet = HostDatabases::Add(APIWind_WorksheetID, u"Sheet");
    ASSERT_TRUE(HostDatabases::SetCurrent(sheet));
    const API_Guid onSheet = TaggedLine(6);
    // Back to the floor plan, so the line on the worksheet must be missing from the first two
    // searches.
    ASSERT_TRUE(HostDatabases::SetCurrent(HostDatabases::FloorPlan()));

    GS::Array<API_Elem_Head> heads;
    ASSERT_EQ(CGSUtil::GSGetElement(API_LineID, &tag, 0, CMyUserDataCore::TYPE_SUMETRA, nullptr, nullptr, nullptr,
                                    &heads),
              NoError);
    EXPECT_EQ(Guids(heads), (std::vector<API_Guid>{mine, figure}));

    GS::Array<API_Guid> all;
    ASSERT_EQ(CGSUtil::GSGetElement(API_LineID, nullptr, CMyUserDataCore::TYPE_SUMETRA, 0, all), NoError);
    // Without a tag every line of the current database counts: the five on the floor plan,
    // whatever their user data, but not the one on the worksheet.
    EXPECT_EQ(all.GetSize(), 5u);

    ASSERT_TRUE(HostDatabases::SetCurrent(sheet));
    heads.Clear();
    ASSERT_EQ(CGSUtil::GSGetElement(API_LineID, &tag, 0, CMyUserDataCore::TYPE_SUMETRA, nullptr, nullptr, nullptr,
                                    &heads),
              NoError);
    EXPECT_EQ(Guids(heads), std::vector<API_Guid>{onSheet});
}

TEST_F(CGSUtilSearchTest, FiltersOfTheThreeForms)
{
    const Int32 part = AddPart(u"P");
    const API_Guid anyPart = AddObject(0);
    const API_Guid ofPart = AddObject(part);
    const short other = HostAttributes::AddLayer(u"Other");
    HostProject::SetStories(0, {0.0, 3.0});
    const API_Guid upstairs = AddLine(0, 0, 1, 0, other, 1);
    const API_Guid downstairs = AddLine(0, 0, 2, 0, 1, 0);

    GS::Array<API_Elem_Head> heads;
    ASSERT_EQ(CGSUtil::GSGetElement(API_ObjectID, nullptr, 0, CMyUserDataCore::TYPE_NONE, nullptr, nullptr, nullptr,
                                    &heads),
              NoError);
    // Library index 0 is compared like other indices and does not mean "any part", so the object
    // of part P is left out.
    EXPECT_EQ(Guids(heads), std::vector<API_Guid>{anyPart});

    // Only the line on the layer Other and on story 1 passes both filters; the other line fails
    // each of them.
    CSelectList layers;
    layers.AddSelect(other, false);
    short floor = 1;
    heads.Clear();
    ASSERT_EQ(CGSUtil::GSGetElement(API_LineID, nullptr, 0, CMyUserDataCore::TYPE_NONE, &layers, &floor, nullptr,
                                    &heads),
              NoError);
    EXPECT_EQ(Guids(heads), std::vector<API_Guid>{upstairs});

    GS::Array<API_Guid> onLayer;
    // In this short form the fourth argument is a layer index. The earlier test passes 0 there and
    // gets all lines, so 0 means no layer filter.
    ASSERT_EQ(CGSUtil::GSGetElement(API_LineID, nullptr, CMyUserDataCore::TYPE_NONE, 1, onLayer), NoError);
    EXPECT_EQ(onLayer.ToVector(), std::vector<API_Guid>{downstairs});

    heads.Clear();
    ASSERT_EQ(CGSUtil::GSGetElementOnFloor(API_ObjectID, nullptr, part, CMyUserDataCore::TYPE_NONE, 0, &heads),
              NoError);
    EXPECT_EQ(Guids(heads), std::vector<API_Guid>{ofPart});
}

TEST_F(CGSUtilSearchTest, ProgressCancelAndReadErrors)
{
    for (int i = 1; i <= 4; ++i) TaggedLine(i);
    FakeProgress progress;
    // Cancelling at the third step returns APIERR_CANCEL but keeps the two elements already
    // collected, so a caller must not take a filled array for a complete search.
    progress.cancelAt = 3;
    GS::Array<API_Elem_Head> heads;
    EXPECT_EQ(CGSUtil::GSGetElement(API_LineID, &tag, 0, CMyUserDataCore::TYPE_SUMETRA, nullptr, nullptr, &progress,
                                    &heads),
              APIERR_CANCEL);
    EXPECT_EQ(progress.range, 4);
    // The cast is needed because a u8 literal has its own character type in C++20 and no longer
    // converts to std::string directly.
    EXPECT_EQ(progress.text, std::string(reinterpret_cast<const char*>(u8"削除するエレメントを検索中")));
    EXPECT_EQ(heads.GetSize(), 2u);

    // APIERR_BADINDEX counts as read in the long form, ends the short form.
    heads.Clear();
    // The last argument lets one read pass, so the second of the four is the one that fails. The
    // long form still returns all four headers, while the short form stops with the single guid
    // found before it.
    HostFaults::FailNext(HostOp::ElementGet, APIERR_BADINDEX, 1);
    EXPECT_EQ(CGSUtil::GSGetElement(API_LineID, &tag, 0, CMyUserDataCore::TYPE_SUMETRA, nullptr, nullptr, nullptr,
                                    &heads),
              NoError);
    EXPECT_EQ(heads.GetSize(), 4u);
    GS::Array<API_Guid> guids;
    HostFaults::FailNext(HostOp::ElementGet, APIERR_BADINDEX, 1);
    EXPECT_EQ(CGSUtil::GSGetElement(API_LineID, &tag, CMyUserDataCore::TYPE_SUMETRA, 0, guids), APIERR_BADINDEX);
    EXPECT_EQ(guids.GetSize(), 1u);
}

TEST_F(CGSUtilSearchTest, DeletionOnALockedHiddenLayerPutsTheLayerBack)
{
    // Locked and hidden both have to be lifted for the deletion. The third flag plays no part in
    // it and shows that restoring brings back the whole set of flags.
    const short layer = HostAttributes::AddLayer(u"スメトラ", APILay_Locked | APILay_Hidden | APILay_ForceToWire);
    const API_Guid a = TaggedLine(1, layer);
    const API_Guid b = TaggedLine(2, layer);
    const API_Guid keep = TaggedLine(3, 1, 0);
    ASSERT_EQ(CGSUtil::GSDeleteObject(API_LineID, &tag, 0, CMyUserDataCore::TYPE_SUMETRA, nullptr, nullptr, false),
              NoError);
    EXPECT_TRUE(HostElements::IsDeleted(a));
    EXPECT_TRUE(HostElements::IsDeleted(b));
    EXPECT_TRUE(HostElements::Exists(keep));
    EXPECT_EQ(HostAttributes::LayerFlags(layer), APILay_Locked | APILay_Hidden | APILay_ForceToWire);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CGSUtilSearchTest, AnUnreadableLayerDeletesNothingAndRestoresWhatWasOpened)
{
    const short first = HostAttributes::AddLayer(u"First", APILay_Locked);
    const short second = HostAttributes::AddLayer(u"Second");
    const API_Guid a = TaggedLine(1, first);
    const API_Guid b = TaggedLine(2, second);
    GS::Array<API_Elem_Head> heads = Heads({a, b});
    // The layer is removed after the headers were taken, so they still refer to it and its state
    // can no longer be read.
    HostAttributes::Delete(API_LayerID, second);
    EXPECT_EQ(CGSUtil::GSDeleteElement(&heads), APIERR_DELETED);
    EXPECT_TRUE(HostElements::Exists(a));
    EXPECT_TRUE(HostElements::Exists(b));
    // The layer of the first element could be read and may have been unlocked before the second
    // failed. It must be locked again even though the deletion never took place.
    EXPECT_EQ(HostAttributes::LayerFlags(first), APILay_Locked);
}

TEST_F(CGSUtilSearchTest, AFailedDeletionStillRestoresTheLayers)
{
    const short layer = HostAttributes::AddLayer(u"L", APILay_Hidden);
    GS::Array<API_Elem_Head> heads = Heads({TaggedLine(1, layer)});
    // The fault strikes the deletion itself, at a point where the hidden layer has already been
    // opened. The error must be returned without skipping the step that hides it again.
    HostFaults::FailNext(HostOp::ElementDelete, APIERR_REFUSEDCMD);
    EXPECT_EQ(CGSUtil::GSDeleteElement(&heads), APIERR_REFUSEDCMD);
    EXPECT_EQ(HostAttributes::LayerFlags(layer), APILay_Hidden);
}

TEST_F(CGSUtilSearchTest, TeamworkDeletionWithAnElementOfAnotherUserDeletesNothing)
{
    HostProject::SetTeamwork(true, 2);
    const API_Guid mine = TaggedLine(1);
    const API_Guid free = TaggedLine(2);
    const API_Guid theirs = TaggedLine(3);
    HostElements::SetOwner(free, 0);
    HostElements::SetOwner(theirs, 7);
    // Taken after the owners are set, so the headers carry the user ids 0 and 7 that the call has
    // to deal with.
    GS::Array<API_Elem_Head> heads = Heads({mine, free, theirs});
    // One element held by user 7 is enough to refuse the whole set: neither the user's own line
    // nor the free one may go.
    EXPECT_EQ(CGSUtil::GSDeleteElement3(heads), APIERR_NOTMINE);
    for (const API_Guid& guid : {mine, free, theirs}) EXPECT_TRUE(HostElements::Exists(guid));
    EXPECT_EQ(HostElements::Record(free)->header.userId, 0);  // reserved, then released again
    EXPECT_EQ(HostElements::Record(theirs)->header.userId, 7);

    HostElements::SetOwner(theirs, 0);
    // With the last line released by user 7, the remaining ones can be reserved, and all three are
    // deleted.
    EXPECT_EQ(CGSUtil::GSDeleteElement2(API_LineID, &tag, 0, CMyUserDataCore::TYPE_SUMETRA, nullptr, nullptr),
              NoError);
    EXPECT_TRUE(HostElements::List(API_LineID).empty());

    // Offline: the plain deletion, which the host refuses for elements not held.
    const API_Guid again = TaggedLine(4);
    HostElements::SetOwner(again, 0);
    HostProject::SetOnline(false);
    GS::Array<API_Elem_Head> offline = Heads({again});
    EXPECT_EQ(CGSUtil::GSDeleteElement3(offline), APIERR_NOTMINE);
}

TEST_F(CGSUtilSearchTest, DeletionByGuidsSkipsWhatCannotBeReadAndReportsFailures)
{
    const short locked = HostAttributes::AddLayer(u"Locked", APILay_Locked);
    const API_Guid a = TaggedLine(1, locked);
    const API_Guid b = TaggedLine(2);
    std::vector<GS::Guid> guids = {APIGuid2GSGuid(a), APIGuid2GSGuid(b)};
    // The locked layer is opened for the deletion and locked again, as in the header-based form,
    // and success produces no report.
    ASSERT_EQ(CGSUtil::GSDeleteObject(guids), NoError);
    EXPECT_TRUE(HostElements::IsDeleted(a));
    EXPECT_EQ(HostAttributes::LayerFlags(locked), APILay_Locked);
    EXPECT_TRUE(reports.empty());

    // The last element cannot be read: nothing is deleted and the code is shown.
    const API_Guid c = TaggedLine(3);
    std::vector<GS::Guid> failing = {APIGuid2GSGuid(c), GS::Guid::CreateNew()};
    // A new guid belongs to no element, so reading it fails. The readable line c must survive,
    // which means all reads come before the first deletion.
    EXPECT_EQ(CGSUtil::GSDeleteObject(failing), APIERR_BADID);
    EXPECT_TRUE(HostElements::Exists(c));
    ASSERT_EQ(reports.size(), 1u);
    std::string expected = "APIERR_BADID";
    // The report has a fixed layout: the code in brackets, then the name filled with spaces to 31
    // characters, then a line break. The 12 characters of the name are followed by 19 spaces.
    expected.resize(31, ' ');
    EXPECT_EQ(reports[0].ToCStr(CC_UTF8).ToString(), "(-2130313115)" + expected + "\n");

    // A failure before the last element is the result too, not the success of the elements after it.
    const API_Guid d = TaggedLine(4);
    std::vector<GS::Guid> partly = {GS::Guid::CreateNew(), APIGuid2GSGuid(c), APIGuid2GSGuid(d)};
    FakeProgress progress;
    EXPECT_EQ(CGSUtil::GSDeleteObject(partly, &progress), APIERR_BADID);
    EXPECT_TRUE(HostElements::Exists(c));
    EXPECT_TRUE(HostElements::Exists(d));
    // The range counts the guids passed in, including the one that cannot be read.
    EXPECT_EQ(progress.range, 3);
    // One further report after the earlier one: a failing call reports once, not once per element.
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(CGSUtilSearchTest, ClearingUserData)
{
    const API_Guid a = TaggedLine(1);
    const API_Guid b = TaggedLine(2, 1, 0);
    GS::Array<API_Guid> guids = {a, b};
    // The second line has no user data, and clearing it still counts as success. Only a guid
    // without an element, added below, makes the call fail.
    EXPECT_EQ(CGSUtil::GSClearUserData(&guids), NoError);
    EXPECT_FALSE(HostElements::HasUserData(a));
    guids.Push(GSGuid2APIGuid(GS::Guid::CreateNew()));
    EXPECT_EQ(CGSUtil::GSClearUserData(&guids), APIERR_BADID);
}

TEST_F(CGSUtilSearchTest, TeamworkQueries)
{
    short userId = -1;
    EXPECT_FALSE(CGSUtil::IsTeamworkProject(&userId));
    // Outside teamwork the user id is overwritten with 0, so the preset -1 does not remain.
    EXPECT_EQ(userId, 0);
    HostProject::SetTeamwork(true, 4);
    EXPECT_TRUE(CGSUtil::IsTeamworkProject(&userId));
    EXPECT_EQ(userId, 4);
    const API_Guid line = TaggedLine(1);
    EXPECT_TRUE(CGSUtil::TeamworkControl_GetLockableStatus(4, line));
    EXPECT_FALSE(CGSUtil::TeamworkControl_GetLockableStatus(5, line));
    // An unknown element gives plain false, the same answer as for a line this user may not lock,
    // so the two cases cannot be told apart by the caller.
    EXPECT_FALSE(CGSUtil::TeamworkControl_GetLockableStatus(4, GSGuid2APIGuid(GS::Guid::CreateNew())));
}

TEST(CLayeyStatusParamArrayTest, TheFirstRecordOfALayerWins)
{
    CLayeyStatusParamArray states;
    EXPECT_EQ(states.Search(5), -1);
    states.Add(CLayeyStatusParam(5, true, false));
    states.Add(CLayeyStatusParam(3, false, false));
    // A second record for layer 5 with opposite flags is dropped: the array stays at two entries
    // and index 0 keeps visible and not locked. For restoring layers this matters, because a state
    // read again after a layer was opened would otherwise replace the original one.
    states.Add(CLayeyStatusParam(5, false, true));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[0].visible);
    EXPECT_FALSE(states[0].locked);
    EXPECT_EQ(states.Search(5), 0);
}

}  // namespace
