// Element user data in the stand-in host: copies in and out, versions and
// platform signs, missing and deleted elements.
#include "HostFixture.h"

#include <cstring>

namespace {

class HostUserDataTest : public HostFixture {};

// Sign and flags get values other than zero, so that a round trip can show them preserved. The
// handle is exactly as long as the bytes and belongs to the caller, who frees it with
// BMKillHandle.
API_ElementUserData Block(const std::vector<char>& bytes, short version)
{
    API_ElementUserData data{};
    data.dataVersion = version;
    data.platformSign = GS_WIN_PLATFORM_SIGN;
    data.flags = 0x4;
    data.dataHdl = BMAllocateHandle(static_cast<GSSize>(bytes.size()), 0, 0);
    std::memcpy(*data.dataHdl, bytes.data(), bytes.size());
    return data;
}

TEST_F(HostUserDataTest, SetStoresACopyAndGetHandsBackANewHandle)
{
    const API_Guid guid = AddLine(0, 0, 1, 0);
    API_Elem_Head head{};
    head.guid = guid;
    // The bytes include zeros in the middle, so the length has to come from the size of the handle
    // and not from a terminator.
    API_ElementUserData in = Block({'\xBC', '\x02', 0, 0, 9}, 9);
    ASSERT_EQ(ACAPI_Element_SetUserData(&head, &in), NoError);
    (*in.dataHdl)[0] = 'X';  // the host kept its own copy
    BMKillHandle(&in.dataHdl);

    API_ElementUserData out{};
    ASSERT_EQ(ACAPI_Element_GetUserData(&head, &out), NoError);
    ASSERT_NE(out.dataHdl, nullptr);
    EXPECT_EQ(BMGetHandleSize(out.dataHdl), 5);
    EXPECT_EQ((*out.dataHdl)[0], '\xBC');
    EXPECT_EQ(out.dataVersion, 9);
    EXPECT_EQ(out.platformSign, 0x5757);
    EXPECT_EQ(out.flags, 0x4u);
    // A second read must give a handle of its own. Were it shared, freeing both, as done below,
    // would free the same block twice.
    API_ElementUserData again{};
    ASSERT_EQ(ACAPI_Element_GetUserData(&head, &again), NoError);
    EXPECT_NE(again.dataHdl, out.dataHdl);
    BMKillHandle(&out.dataHdl);
    BMKillHandle(&again.dataHdl);
    EXPECT_EQ(HostElements::UserDataBytes(guid), (std::vector<char>{'\xBC', '\x02', 0, 0, 9}));
}

TEST_F(HostUserDataTest, MissingDataAndMissingElements)
{
    API_Elem_Head head{};
    head.guid = AddLine(0, 0, 1, 0);
    API_ElementUserData out{};
    // A value other than null, to show that the host resets the handle even when it returns an
    // error. It is not meant to be read through.
    out.dataHdl = reinterpret_cast<GSHandle>(&head);  // overwritten
    EXPECT_EQ(ACAPI_Element_GetUserData(&head, &out), APIERR_NOUSERDATA);
    EXPECT_EQ(out.dataHdl, nullptr);
    EXPECT_EQ(ACAPI_Element_DeleteUserData(&head), APIERR_NOUSERDATA);

    API_Elem_Head unknown{};
    unknown.guid = GSGuid2APIGuid(GS::Guid::CreateNew());
    EXPECT_EQ(ACAPI_Element_GetUserData(&unknown, &out), APIERR_BADID);
    API_ElementUserData in = Block({1, 2, 3, 4}, 1);
    EXPECT_EQ(ACAPI_Element_SetUserData(&unknown, &in), APIERR_BADID);
    // The element exists this time, so the error comes from the missing handle alone.
    in.dataHdl = nullptr;
    EXPECT_EQ(ACAPI_Element_SetUserData(&head, &in), APIERR_BADPARS);
}

TEST_F(HostUserDataTest, DeletedElementsStillHandBackTheirData)
{
    const API_Guid tagged = AddLine(0, 0, 1, 0);
    const API_Guid plain = AddLine(0, 0, 2, 0);
    TagElement(tagged, 700);
    ASSERT_EQ(ACAPI_Element_Delete({tagged, plain}), NoError);

    API_Elem_Head head{};
    head.guid = tagged;
    API_ElementUserData out{};
    // The error and the data come together: a caller that stops at APIERR_DELETED would miss the
    // handle, which it still has to free.
    EXPECT_EQ(ACAPI_Element_GetUserData(&head, &out), APIERR_DELETED);
    ASSERT_NE(out.dataHdl, nullptr);
    // The tag 700 is 2 * 256 + 188, so with the low byte first its second byte is 2.
    EXPECT_EQ((*out.dataHdl)[1], '\x02');
    BMKillHandle(&out.dataHdl);

    // This element never had data: the error is the same and only the null handle shows the
    // difference.
    head.guid = plain;
    EXPECT_EQ(ACAPI_Element_GetUserData(&head, &out), APIERR_DELETED);
    EXPECT_EQ(out.dataHdl, nullptr);
    API_ElementUserData in = Block({1}, 1);
    EXPECT_EQ(ACAPI_Element_SetUserData(&head, &in), APIERR_DELETED);
    BMKillHandle(&in.dataHdl);
}

TEST_F(HostUserDataTest, WritesNeedAnEditableElementAndCanBeMadeToFail)
{
    const short locked = HostAttributes::AddLayer(u"locked", APILay_Locked);
    API_Elem_Head head{};
    head.guid = AddLine(0, 0, 1, 0, locked);
    API_ElementUserData in = Block({1, 0, 0, 0}, 1);
    EXPECT_EQ(ACAPI_Element_SetUserData(&head, &in), APIERR_LOCKEDLAY);
    // With the lock gone the write would succeed, so the next error can only be the one ordered
    // from HostFaults.
    HostAttributes::SetLayerFlags(locked, 0);
    // Affects one call only. The first write fails with the given code and stores nothing, and the
    // same write then succeeds.
    HostFaults::FailNext(HostOp::UserDataSet, APIERR_MEMFULL);
    EXPECT_EQ(ACAPI_Element_SetUserData(&head, &in), APIERR_MEMFULL);
    EXPECT_FALSE(HostElements::HasUserData(head.guid));
    EXPECT_EQ(ACAPI_Element_SetUserData(&head, &in), NoError);
    EXPECT_EQ(ACAPI_Element_DeleteUserData(&head), NoError);
    EXPECT_FALSE(HostElements::HasUserData(head.guid));
    BMKillHandle(&in.dataHdl);
}

}  // namespace
