// The element tag record against the stand-in host.
#include "CMyUserData.h"
#include "HostFixture.h"

namespace {

class CMyUserDataTest : public HostFixture {
protected:
    // Only the guid is filled and every other header field stays zero, so the tests also show that
    // the record finds its element by the guid alone.
    static API_Elem_Head Head(const API_Guid& guid)
    {
        API_Elem_Head head{};
        head.guid = guid;
        return head;
    }
};

TEST_F(CMyUserDataTest, WritesTheTagAsFourBytesOfVersionOne)
{
    const API_Guid guid = AddLine(0, 0, 1, 0);
    CMyUserData tag;
    tag.SetType(CMyUserDataCore::TYPE_SUMETRA);
    tag.SetVersion(1);
    const API_Elem_Head head = Head(guid);
    // Counted before the write, so an equal count afterwards shows that neither writing nor
    // reading leaves a host memory block behind.
    const std::size_t blocks = PlatformLiveMemoryBlocks();
    ASSERT_EQ(tag.SetUserData(&head), NoError);
    EXPECT_EQ(PlatformLiveMemoryBlocks(), blocks);
    // The type 700 is 0x02BC, or 2 * 256 + 188, stored low byte first in four bytes. The version
    // is not among them; the host keeps it beside the data.
    EXPECT_EQ(HostElements::UserDataBytes(guid), (std::vector<char>{'\xBC', '\x02', '\x00', '\x00'}));
    EXPECT_EQ(HostElements::UserDataVersion(guid), 1);
    EXPECT_EQ(HostElements::UserDataPlatformSign(guid), 0x5757);
    EXPECT_EQ(HostElements::UserDataFlags(guid), 0u);

    CMyUserData read;
    ASSERT_EQ(read.GetUserData(&head), NoError);
    EXPECT_EQ(read.GetType(), CMyUserDataCore::TYPE_SUMETRA);
    EXPECT_EQ(read.GetVersion(), 1);
    EXPECT_EQ(PlatformLiveMemoryBlocks(), blocks);
}

// Only the type is set here. The refusal has to come before the host stores anything, so the
// element must end up with no user data at all.
TEST_F(CMyUserDataTest, AnUnsetVersionIsRefusedAndNothingIsWritten)
{
    const API_Guid guid = AddLine(0, 0, 1, 0);
    CMyUserData tag;
    tag.SetType(CMyUserDataCore::TYPE_SUMETRA);
    const API_Elem_Head head = Head(guid);
    EXPECT_EQ(tag.SetUserData(&head), APIERR_BADPARS);
    EXPECT_FALSE(HostElements::HasUserData(guid));
}

TEST_F(CMyUserDataTest, ReadsTheTagOfLongerRecords)
{
    const API_Guid guid = AddLine(0, 0, 1, 0);
    // A figure record: the tag 700 and more bytes after it, version 9.
    std::vector<char> record = {'\xBC', '\x02', 0, 0};
    // The filler is nonzero, so any of it that leaked into the type would give a number other than
    // 700.
    record.resize(120, '\x7F');
    HostElements::SetUserData(guid, 9, record);
    CMyUserData read;
    const API_Elem_Head head = Head(guid);
    ASSERT_EQ(read.GetUserData(&head), NoError);
    EXPECT_EQ(read.GetType(), 700);
    EXPECT_EQ(read.GetVersion(), 9);
}

TEST_F(CMyUserDataTest, MissingShortAndDeletedData)
{
    const API_Guid plain = AddLine(0, 0, 1, 0);
    CMyUserData read;
    // Values are set beforehand so that the zeros below prove the failed read clears the record
    // instead of leaving old values in it.
    read.SetType(CMyUserDataCore::TYPE_SUMETRA);
    read.SetVersion(1);
    API_Elem_Head head = Head(plain);
    EXPECT_EQ(read.GetUserData(&head), APIERR_NOUSERDATA);
    EXPECT_EQ(read.GetType(), 0);
    EXPECT_EQ(read.GetVersion(), 0);

    const API_Guid shortBlock = AddLine(0, 0, 2, 0);
    // Two bytes are fewer than the four of a tag. The read still succeeds, but the type is 0 even
    // though these two bytes alone would spell 700.
    HostElements::SetUserData(shortBlock, 1, {'\xBC', '\x02'});
    head = Head(shortBlock);
    EXPECT_EQ(read.GetUserData(&head), NoError);
    EXPECT_EQ(read.GetType(), 0);

    const API_Guid deleted = AddLine(0, 0, 3, 0);
    TagElement(deleted, 700);
    ASSERT_EQ(ACAPI_Element_Delete({deleted, plain}), NoError);
    head = Head(deleted);
    // A deleted element still hands over its tag together with the error, so a caller can tell
    // what was deleted. The untagged one below reports the deletion too, not missing data, and its
    // type is 0.
    EXPECT_EQ(read.GetUserData(&head), APIERR_DELETED);
    EXPECT_EQ(read.GetType(), 700);
    head = Head(plain);
    EXPECT_EQ(read.GetUserData(&head), APIERR_DELETED);
    EXPECT_EQ(read.GetType(), 0);

    // The fault hits the next read only. The element's data has version 1, so the 0 below shows
    // that nothing is taken from a failed call.
    HostFaults::FailNext(HostOp::UserDataGet, APIERR_GENERAL);
    head = Head(shortBlock);
    EXPECT_EQ(read.GetUserData(&head), APIERR_GENERAL);
    EXPECT_EQ(read.GetVersion(), 0);
}

}  // namespace
