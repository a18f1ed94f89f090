// Element user data: the host keeps a copy of the caller's block with its
// version, platform sign and flags, and hands back copies.
#include "HostState.hpp"

#include <cstring>

using namespace HostModel;

namespace {

// Gives the receiver a block of its own, so changing or freeing the handle leaves the stored bytes
// as they are. A failed allocation comes back as null.
GSHandle CopyToHandle(const std::vector<char>& bytes)
{
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(bytes.size()), 0, 0);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (handle != nullptr && !bytes.empty()) std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

void Fill(const StoredUserData& data, API_ElementUserData* userData)
{
    userData->dataVersion = data.version;
    userData->platformSign = data.platformSign;
    userData->flags = data.flags;
    userData->dataHdl = CopyToHandle(data.bytes);
}

}  // namespace

GSErrCode ACAPI_Element_GetUserData(API_Elem_Head* elemHead, API_ElementUserData* userData, UInt32 /*mask*/)
{
    if (elemHead == nullptr || userData == nullptr) return APIERR_BADPARS;
    // Cleared before the first step that can fail, so a caller who gets an error finds null here
    // and not an old handle.
    userData->dataHdl = nullptr;
    if (const GSErrCode fault = HostFaults::Take(HostOp::UserDataGet)) return fault;
    const StoredElement* stored = FindElement(elemHead->guid);
    if (stored == nullptr) return APIERR_BADID;
    // A deleted element still hands back its data, with APIERR_DELETED.
    if (stored->userData.has_value()) Fill(*stored->userData, userData);
    // Tested before the missing-data case: a deleted element without user data gives
    // APIERR_DELETED, not APIERR_NOUSERDATA.
    if (stored->deleted) return APIERR_DELETED;
    return stored->userData.has_value() ? NoError : APIERR_NOUSERDATA;
}

GSErrCode ACAPI_Element_SetUserData(API_Elem_Head* elemHead, const API_ElementUserData* userData)
{
    // A null handle is refused, so this call cannot clear user data; ACAPI_Element_DeleteUserData
    // does that.
    if (elemHead == nullptr || userData == nullptr || userData->dataHdl == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::UserDataSet)) return fault;
    StoredElement* stored = nullptr;
    if (const GSErrCode err = FindLiveElement(elemHead->guid, &stored)) return err;
    if (const GSErrCode err = CheckEditable(stored->element.header)) return err;
    StoredUserData data;
    data.version = userData->dataVersion;
    data.platformSign = userData->platformSign;
    data.flags = userData->flags;
    // The length comes from the handle itself. The bytes are stored unchanged, with the platform
    // sign kept beside them.
    const auto size = static_cast<std::size_t>(BMGetHandleSize(userData->dataHdl));
    data.bytes.assign(*userData->dataHdl, *userData->dataHdl + size);
    // Reached only after every check has passed, so a refused call neither touches the element nor
    // notes a change.
    NoteElementTouched(*stored);
    stored->userData = std::move(data);
    NoteChange(HostChangeKind::UserData, "ACAPI_Element_SetUserData", elemHead->guid);
    return NoError;
}

GSErrCode ACAPI_Element_DeleteUserData(API_Elem_Head* elemHead)
{
    if (elemHead == nullptr) return APIERR_BADPARS;
    if (const GSErrCode fault = HostFaults::Take(HostOp::UserDataDelete)) return fault;
    StoredElement* stored = nullptr;
    if (const GSErrCode err = FindLiveElement(elemHead->guid, &stored)) return err;
    if (const GSErrCode err = CheckEditable(stored->element.header)) return err;
    // Nothing to delete is an error, found before the element is touched: a second delete in a row
    // ends here.
    if (!stored->userData.has_value()) return APIERR_NOUSERDATA;
    NoteElementTouched(*stored);
    stored->userData.reset();
    NoteChange(HostChangeKind::UserData, "ACAPI_Element_DeleteUserData", elemHead->guid);
    return NoError;
}
