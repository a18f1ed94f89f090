// Reservations of the elements the project data changes, and the deletion of the add-on's elements.
#include "ACAPI.hpp"
#include "CGSDeleteElementParam.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"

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
    if (!ACAPI_TeamworkControl_HasConnection() || !ACAPI_TeamworkControl_IsOnline()) {
        return NoError;
    }
    const GSErrCode err = ACAPI_TeamworkControl_ReserveElements(guids, nullptr, true);
    return GetTeamworkStatus2(guids) ? err : APIERR_NOTMINE;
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
    if (const int err = DoTeamworkReceive(search.GetGuids())) {
        return err;
    }
    return search.Delete();
}
