// CGSUtil: finding the add-on's elements by type, library part, layer,
// story and tag, and deleting them with their layers made editable for the
// time of the deletion.
#include "CGSUtil.h"

#include "CKivProgressCore.h"
#include "CLayeyStatusParam.h"
#include "CSelectList.h"
#include "GSReportHook.h"

namespace {

// Text of the progress while the search runs (UTF-8).
const char* SearchText() { return reinterpret_cast<const char*>(u8"削除するエレメントを検索中"); }

// The form decides which fields of Search are read and which tests Passes applies. It also decides
// whether RunSearch shows progress and how it treats APIERR_BADINDEX.
enum class SearchForm { Long, Short, OnFloor };

// The pointers are borrowed from the caller and need to live only as long as RunSearch. A null
// tag, layers or progress switches that part off, and so does a null floor in the long form; the
// floor form needs a floor.
struct Search {
    SearchForm form = SearchForm::Long;
    CMyUserDataCore* tag = nullptr;
    CMyUserDataCore::TYPE tagType = CMyUserDataCore::TYPE_NONE;
    int libInd = 0;
    short layer = 0;              // short form, 0 any
    CSelectList* layers = nullptr;  // long form
    const short* floor = nullptr;   // long form (optional) and floor form
    CKivProgressCore* progress = nullptr;
};

// Reads the element's user data into the caller's tag object and compares the type found there.
// The object therefore serves as a buffer and changes during the search.
bool PassesTag(const Search& search, const API_Elem_Head& head)
{
    if (search.tag == nullptr) return true;
    // An element without user data, or whose user data cannot be read, reads as tag 0: it is no element of the tag.
    static_cast<void>(search.tag->GetUserData(&head));
    return search.tag->GetType() == search.tagType;
}

// Only elements of type API_ObjectID are compared by library part. A wall, for example, passes
// whatever libInd is.
bool PassesLibPart(const Search& search, const API_Element& element)
{
    return element.header.typeID != API_ObjectID || element.object.libInd == search.libInd;
}

bool Passes(const Search& search, const API_Element& element)
{
    const API_Elem_Head& head = element.header;
    switch (search.form) {
    case SearchForm::Short:
        // The layer is tested first, so user data is read only for elements on the wanted layer.
        // The library part plays no role in this form.
        return (search.layer == 0 || head.layer == search.layer) && PassesTag(search, head);
    case SearchForm::OnFloor:
        // The floor is dereferenced without a null test, which GSGetElementOnFloor satisfies by
        // passing the address of its own parameter.
        return head.floorInd == *search.floor && PassesTag(search, head) && PassesLibPart(search, element);
    case SearchForm::Long:
        break;
    }
    return PassesTag(search, head) && PassesLibPart(search, element) &&
           (search.layers == nullptr || search.layers->IsSelected(head.layer)) &&
           (search.floor == nullptr || head.floorInd == *search.floor);
}

// The elements of the type in the current database that pass the search,
// in the host's order; found receives each passing element.
template <class Found>
GSErrCode RunSearch(API_ElemTypeID type, const Search& search, Found found)
{
    GS::Array<API_Guid> guids;
    if (const GSErrCode err = ACAPI_Element_GetElemList(type, &guids, APIFilt_None, APIVarId_Generic, APINULLGuid)) {
        return err;
    }
    // An empty list is a success, and the progress is left untouched.
    if (guids.IsEmpty()) return NoError;
    CKivProgressCore* progress = search.form == SearchForm::Long ? search.progress : nullptr;
    if (progress != nullptr) progress->SetRange(static_cast<int>(guids.GetSize()), SearchText());
    for (const API_Guid& guid : guids) {
        if (progress != nullptr) {
            progress->StepIt();
            // Elements found before the user cancels have already been handed to found, so on
            // APIERR_CANCEL the caller's output may be partly filled.
            if (progress->CheckAbort()) return APIERR_CANCEL;
        }
        // An element the host's filter turns down is passed over without ending the search.
        if (!ACAPI_Element_Filter(guid, APIFilt_None)) continue;
        API_Element element = {};
        element.header.guid = guid;
        const GSErrCode err = ACAPI_Element_Get(&element, 0);
        // In the long and floor forms an element that answers APIERR_BADINDEX is still tested with
        // whatever the host has filled in. In the short form the same error ends the search.
        const bool badIndexIsRead = search.form != SearchForm::Short && err == APIERR_BADINDEX;
        if (err != NoError && !badIndexIsRead) return err;
        if (Passes(search, element)) found(element);
    }
    return NoError;
}

// Records the layer's state, then unlocks and shows it.
GSErrCode OpenLayer(short layer, CLayeyStatusParamArray& states)
{
    API_Attribute attribute = {};
    attribute.header.typeID = API_LayerID;
    attribute.header.index = layer;
    if (const GSErrCode err = ACAPI_Attribute_Get(&attribute)) return err;
    const GSFlags flags = attribute.header.flags;
    // The state is recorded before anything is changed, so RestoreLayers also covers a layer whose
    // unlocking or showing fails halfway. The hidden bit is stored inverted: a hidden, unlocked
    // layer is recorded as visible false, locked false.
    states.Add(CLayeyStatusParam(layer, (flags & APILay_Hidden) == 0, (flags & APILay_Locked) != 0));
    if (const GSErrCode err = CGSUtil::SetLayerLockStatus(layer, false)) return err;
    return CGSUtil::SetLayerVisibleStatusNew(layer, true);
}

// Puts every recorded layer back. Errors are not looked at: a layer that cannot be hidden or locked again stays
// usable, and the work it was opened for is done either way.
void RestoreLayers(const CLayeyStatusParamArray& states)
{
    for (const CLayeyStatusParam& state : states) {
        static_cast<void>(CGSUtil::SetLayerLockStatus(state.layer, state.locked));
        static_cast<void>(CGSUtil::SetLayerVisibleStatusNew(state.layer, state.visible));
    }
}

// Works in two stages: every guid is read and its layer opened first, then all elements are
// deleted in one host call. Progress is optional, but passing it also changes how missing elements
// are treated.
GSErrCode DeleteByGuids(std::vector<GS::Guid>& guids, CKivProgressCore* progress)
{
    if (progress != nullptr && !guids.empty()) progress->SetRange(static_cast<int>(guids.size()), SearchText());
    CLayeyStatusParamArray states;
    GS::Array<API_Guid> doomed;
    GSErrCode status = NoError;
    // The first failure is the result, and then nothing is deleted.
    for (const GS::Guid& guid : guids) {
        API_Element element = {};
        element.header.guid = GSGuid2APIGuid(guid);
        status = ACAPI_Element_Get(&element, 0);
        // With a progress given, a guid that answers APIERR_BADINDEX is skipped; without one it
        // fails the whole deletion. The status is reset so that a skipped guid at the end of the
        // list is not returned as the result.
        if (progress != nullptr && status == APIERR_BADINDEX) {
            status = NoError;
            continue;
        }
        // The layer is opened before the element joins the list, so each listed element has had
        // its layer unlocked and shown.
        if (status == NoError) status = OpenLayer(element.header.layer, states);
        if (status != NoError) break;
        doomed.Push(element.header.guid);
    }
    if (status == NoError && !doomed.IsEmpty()) status = ACAPI_Element_Delete(doomed);
    // Runs after failures too, because layers opened before the failing guid must be put back as
    // well.
    RestoreLayers(states);
    if (status != NoError) {
        GS::uchar_t text[1024];
        CGSUtil::usprintf(text, static_cast<int>(sizeof text), "(%d)%s\n", status, CGSUtil::ErrID_To_Name(status));
        GSReportText(GS::UniString(text));
    }
    return status;
}

}  // namespace

// The long form: tag, library part, layers and floor are tested together, and a null layers or
// floor leaves that test out. Headers are appended to output without clearing it. With a null
// output the search still runs and returns its error.
GSErrCode CGSUtil::GSGetElement(API_ElemTypeID type, CMyUserDataCore* tag, int libInd, CMyUserDataCore::TYPE tagType,
                                CSelectList* layers, short* floor, CKivProgressCore* progress,
                                GS::Array<API_Elem_Head>* output)
{
    Search search;
    search.tag = tag;
    search.tagType = tagType;
    search.libInd = libInd;
    search.layers = layers;
    search.floor = floor;
    search.progress = progress;
    return RunSearch(type, search, [output](const API_Element& element) {
        if (output != nullptr) output->Push(element.header);
    });
}

// The short form: it tests only tag and layer and appends guids instead of headers.
GSErrCode CGSUtil::GSGetElement(API_ElemTypeID type, CMyUserDataCore* tag, CMyUserDataCore::TYPE tagType, short layer,
                                GS::Array<API_Guid>& output)
{
    Search search;
    search.form = SearchForm::Short;
    search.tag = tag;
    search.tagType = tagType;
    search.layer = layer;
    return RunSearch(type, search, [&output](const API_Element& element) { output.Push(element.header.guid); });
}

GSErrCode CGSUtil::GSGetElementOnFloor(API_ElemTypeID type, CMyUserDataCore* tag, int libInd,
                                       CMyUserDataCore::TYPE tagType, short floor, GS::Array<API_Elem_Head>* output)
{
    Search search;
    search.form = SearchForm::OnFloor;
    search.tag = tag;
    search.tagType = tagType;
    search.libInd = libInd;
    // The address of a by-value parameter is enough here, because RunSearch finishes before this
    // function returns.
    search.floor = &floor;
    return RunSearch(type, search, [output](const API_Element& element) {
        if (output != nullptr) output->Push(element.header);
    });
}

// Deletes all elements or, if one layer cannot be opened, none. The layer is taken from the header
// passed in, not read again, so the headers must still be current.
GSErrCode CGSUtil::GSDeleteElement(GS::Array<API_Elem_Head>* heads)
{
    if (heads == nullptr) return NoError;
    CLayeyStatusParamArray states;
    GS::Array<API_Guid> guids;
    GSErrCode err = NoError;
    for (const API_Elem_Head& head : *heads) {
        // The guid is added before its layer is known to open; this has no effect on a failure,
        // since the deletion below then does not run.
        guids.Push(head.guid);
        if ((err = OpenLayer(head.layer, states)) != NoError) break;
    }
    if (err == NoError && !guids.IsEmpty()) err = ACAPI_Element_Delete(guids);
    RestoreLayers(states);
    return err;
}

// In a connected, online Teamwork project the elements are reserved before the deletion; otherwise
// this is plain GSDeleteElement. It is all or nothing: one conflict prevents the whole deletion.
GSErrCode CGSUtil::GSDeleteElement3(GS::Array<API_Elem_Head>& heads)
{
    if (!ACAPI_TeamworkControl_HasConnection() || !ACAPI_TeamworkControl_IsOnline()) return GSDeleteElement(&heads);
    short userId = 0;
    IsTeamworkProject(&userId);
    GS::Array<API_Guid> reserve;
    for (const API_Elem_Head& head : heads) {
        // Elements that already belong to the user are left out, so the release at the end does
        // not give them up. An element whose header cannot be read is put on the list as well.
        if (!TeamworkControl_GetLockableStatus(userId, head.guid)) reserve.Push(head.guid);
    }
    GS::HashTable<API_Guid, short> conflicts;
    if (const GSErrCode err = ACAPI_TeamworkControl_ReserveElements(reserve, &conflicts, true)) return err;
    if (conflicts.IsEmpty()) {
        // On a failed deletion the reserved elements stay reserved.
        if (const GSErrCode err = GSDeleteElement(&heads)) return err;
    }
    // Also reached after a conflict, so the reservations obtained for this call are given back
    // before APIERR_NOTMINE is returned. With three elements, one already the user's and one held
    // by somebody else, two are requested, nothing is deleted and the same two are released.
    if (const GSErrCode err = ACAPI_TeamworkControl_ReleaseElements(reserve, true)) return err;
    return conflicts.IsEmpty() ? NoError : APIERR_NOTMINE;
}

// Searches on all floors and deletes through GSDeleteElement, without reserving. A cancelled or
// failed search returns before anything is deleted. The last parameter has no effect.
GSErrCode CGSUtil::GSDeleteObject(API_ElemTypeID type, CMyUserDataCore* tag, int libInd, CMyUserDataCore::TYPE tagType,
                                  CSelectList* layers, CKivProgressCore* progress, bool /*flag*/)
{
    GS::Array<API_Elem_Head> heads;
    if (const GSErrCode err = GSGetElement(type, tag, libInd, tagType, layers, nullptr, progress, &heads)) return err;
    return GSDeleteElement(&heads);
}

// The same search as the typed GSDeleteObject, but the deletion goes through GSDeleteElement3 and
// so respects Teamwork reservations.
GSErrCode CGSUtil::GSDeleteElement2(API_ElemTypeID type, CMyUserDataCore* tag, int libInd,
                                    CMyUserDataCore::TYPE tagType, CSelectList* layers, CKivProgressCore* progress)
{
    GS::Array<API_Elem_Head> heads;
    if (const GSErrCode err = GSGetElement(type, tag, libInd, tagType, layers, nullptr, progress, &heads)) return err;
    return GSDeleteElement3(heads);
}

// Without a progress, a guid the host answers with APIERR_BADINDEX makes the whole deletion fail.
GSErrCode CGSUtil::GSDeleteObject(std::vector<GS::Guid>& guids) { return DeleteByGuids(guids, nullptr); }

GSErrCode CGSUtil::GSDeleteObject(std::vector<GS::Guid>& guids, CKivProgressCore* progress)
{
    return DeleteByGuids(guids, progress);
}

// Stops at the first element that cannot be read; those before it have already had their user data
// deletion requested.
GSErrCode CGSUtil::GSClearUserData(GS::Array<API_Guid>* guids)
{
    if (guids == nullptr) return NoError;
    for (const API_Guid& guid : *guids) {
        API_Element element = {};
        element.header.guid = guid;
        if (const GSErrCode err = ACAPI_Element_Get(&element, 0)) return err;
        ACAPI_Element_DeleteUserData(&element.header);
    }
    return NoError;
}

// A failed project query counts as no Teamwork. The user id is optional and becomes 0 in that
// case, so an old value does not survive in the caller's variable.
bool CGSUtil::IsTeamworkProject(short* userId)
{
    API_ProjectInfo info{};
    const bool teamwork = ACAPI_Environment(APIEnv_ProjectID, &info) == NoError && info.teamwork;
    if (userId != nullptr) *userId = teamwork ? info.userId : 0;
    return teamwork;
}

// True only when the element's header can be read and already carries this user's id. An element
// that is free to be reserved therefore gives false.
bool CGSUtil::TeamworkControl_GetLockableStatus(short userId, const API_Guid& guid)
{
    API_Elem_Head head{};
    head.guid = guid;
    return ACAPI_Element_GetHeader(&head, 0) == NoError && head.userId == userId;
}
