/*
 * Carries a four-byte tag and its version between an object and an element's user data. For
 * writing, SetType packs the tag and SetVersion must set the current version before SetUserData;
 * for reading, GetUserData fills both fields and GetType unpacks the tag.
 */
#include "CMyUserData.h"

#include <cstring>

CMyUserDataCore::TYPE CMyUserDataCore::GetType() const
{
    const UInt32 value = static_cast<UInt32>(data[0]) | (static_cast<UInt32>(data[1]) << 8) |
                         (static_cast<UInt32>(data[2]) << 16) | (static_cast<UInt32>(data[3]) << 24);
    return static_cast<TYPE>(static_cast<Int32>(value));
}

void CMyUserDataCore::SetType(TYPE type)
{
    // Shifting keeps the stored order independent of the machine: 700 becomes the bytes 188, 2, 0,
    // 0, and GetType gets it back as 188 + 2 * 256.
    const auto value = static_cast<UInt32>(type);
    for (int i = 0; i < 4; ++i) data[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

GSErrCode CMyUserData::SetUserData(const API_Elem_Head* head)
{
    // A new object has version 0 and is refused here until SetVersion is called.
    if (version != CurrentVersion) return APIERR_BADPARS;
    GSHandle block = BMAllocateHandle(sizeof data, ALLOCATE_CLEAR, 0);
    if (block == nullptr) return APIERR_MEMFULL;
    std::memcpy(*block, data, sizeof data);
    API_ElementUserData userData{};
    userData.dataVersion = version;
    userData.platformSign = GS_WIN_PLATFORM_SIGN;
    userData.flags = 0;
    userData.dataHdl = block;
    API_Elem_Head target = head == nullptr ? API_Elem_Head{} : *head;
    const GSErrCode err = ACAPI_Element_SetUserData(&target, &userData);
    BMKillHandle(&block);
    return err;
}

GSErrCode CMyUserData::GetUserData(const API_Elem_Head* head)
{
    // Clearing first makes a failed read or a too short block come out as TYPE_NONE with version
    // 0.
    std::memset(data, 0, sizeof data);
    version = 0;
    API_Elem_Head target = head == nullptr ? API_Elem_Head{} : *head;
    API_ElementUserData userData{};
    const GSErrCode err = ACAPI_Element_GetUserData(&target, &userData, 0);
    // APIERR_DELETED does not stop the read: the tag is still taken, and the code is returned with
    // it.
    if (err != NoError && err != APIERR_DELETED) {
        BMKillHandle(&userData.dataHdl);
        return err;
    }
    // Only the first four bytes count, whatever the block's length and version.
    if (userData.dataHdl != nullptr && BMGetHandleSize(userData.dataHdl) >= static_cast<GSSize>(sizeof data)) {
        version = userData.dataVersion;
        std::memcpy(data, *userData.dataHdl, sizeof data);
    }
    BMKillHandle(&userData.dataHdl);
    return err;
}
