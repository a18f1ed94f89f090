#include "CGSDeleteElementParam.h"

#include <functional>

#include "ACAPI.hpp"
#include "CGSUtil.h"

namespace {

// Runs the work on the floor plan: as it stands when the floor plan is current, after making it current when
// the 3-D window is, in which case the former database is made current again afterwards. Any other window, or
// no current database: APIERR_CANCEL and nothing runs.
int OnFloorPlan(const std::function<int()>& work)
{
    API_DatabaseInfo current = {};
    if (ACAPI_Database(APIDb_GetCurrentDatabaseID, &current) != NoError) {
        return APIERR_CANCEL;
    }
    if (current.typeID == APIWind_FloorPlanID) {
        return work();
    }
    if (current.typeID != APIWind_3DModelID) {
        return APIERR_CANCEL;
    }
    if (const GSErrCode err = CGSUtil::ChangeDatabaseFloorPlan()) {
        return err;
    }
    const int err = work();
    ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &current);
    return err;
}

} // namespace

int CGSDeleteElementParamArray::SetList(CMyUserDataCore* record, CKivProgressCore* progress, CSelectList* layers,
                                        short* floor)
{
    return OnFloorPlan([&]() -> int {
        for (const CGSDeleteElementParam& request : *this) {
            if (const GSErrCode err = CGSUtil::GSGetElement(request.m_type, record, request.m_libInd, request.m_tag,
                                                            layers, floor, progress, &m_heads)) {
                return err;
            }
        }
        return NoError;
    });
}

GS::Array<API_Guid> CGSDeleteElementParamArray::GetGuids() const
{
    GS::Array<API_Guid> guids;
    for (const API_Elem_Head& head : m_heads) {
        guids.Push(head.guid);
    }
    return guids;
}

int CGSDeleteElementParamArray::Delete()
{
    return OnFloorPlan([&]() -> int { return CGSUtil::GSDeleteElement(&m_heads); });
}
