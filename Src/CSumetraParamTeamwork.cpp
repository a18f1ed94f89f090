// Reservations of the elements the project data changes, and the deletion of the add-on's elements.
#include "ACAPI.hpp"
#include "CGSDeleteElementParam.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"

// Asks the host for the element's header and reads only the error code. Just the deleted and
// bad-ID codes count as gone; after any other error the figure is taken as still there, so callers
// keep it in their lists.
bool CSumetraParam::IsFigureObjectGone(const API_Guid& guid)
{
    API_Elem_Head head = {};
    head.guid = guid;
    const GSErrCode err = ACAPI_Element_GetHeader(&head);
    return err == APIERR_DELETED || err == APIERR_BADID;
}

// Stops at the first element that fails the check; an empty list passes.
bool CSumetraParam::GetTeamworkStatus2(GS::Array<API_Guid>& guids)
{
    for (const API_Guid& guid : guids) {
        if (!CGSUtil::TeamworkControl_GetLockableStatus(m_teamworkUser, guid)) {
            return false;
        }
    }
    return true;
}

int CSumetraParam::DoTeamworkReceive(GS::Array<API_Guid> guids)
{
    // Without an online Teamwork connection nothing is reserved and the caller may go on.
    if (!ACAPI_TeamworkControl_HasConnection() || !ACAPI_TeamworkControl_IsOnline()) {
        return NoError;
    }
    const GSErrCode err = ACAPI_TeamworkControl_ReserveElements(guids, nullptr, true);
    // The check of each element outranks the reservation's own result: one failing element gives
    // APIERR_NOTMINE even when err is NoError.
    return GetTeamworkStatus2(guids) ? err : APIERR_NOTMINE;
}

int CSumetraParam::DoDeleteArea1(CArea1ObjectPtrArray& figures)
{
    CFloorParam* floor = m_floors.Search(CGSUtil::GetActStory());
    GS::Array<API_Guid> guids;
    std::vector<GS::Guid> objects;
    for (const CArea1ObjectPtr& figure : figures) {
        guids.Push(figure->m_object.head.guid);
        objects.push_back(APIGuid2GSGuid(figure->m_object.head.guid));
    }
    // A failed reservation returns before anything is deleted or any list changes.
    if (const int err = DoTeamworkReceive(guids)) {
        return err;
    }
    const int result = CGSUtil::GSDeleteObject(objects);
    CArea1ObjectPtrArray deleted;
    for (const CArea1ObjectPtr& figure : figures) {
        // The host is asked about each figure again, so after a partial deletion only the figures
        // really gone leave the lists.
        if (IsFigureObjectGone(figure->m_object.head.guid)) {
            deleted.push_back(figure);
        }
    }
    m_area2.Remove(deleted);
    if (floor != nullptr) {
        floor->m_figures.Remove(deleted);
    }
    return result;
}

int CSumetraParam::DeleteObject()
{
    CMyUserData record;
    CGSDeleteElementParamArray search;
    search.emplace_back(API_TextID, CMyUserDataCore::TYPE_SUMETRA);
    search.emplace_back(API_LineID, CMyUserDataCore::TYPE_SUMETRA);
    if (const int err = search.SetList(&record, nullptr, nullptr, nullptr)) {
        return err;
    }
    // The search must be filled first, since the reservation takes its GUIDs from it.
    if (const int err = DoTeamworkReceive(search.GetGuids())) {
        return err;
    }
    return search.Delete();
}
