// The teamwork state of the current story's floor: whether everything the add-on would change there is the
// user's, its display, and the one button that reserves or releases it all.
#include "CSumetraPalette.h"

#include "ACAPI.hpp"
#include "CFloorPlanScope.h"
#include "CGSUtil.h"
#include "CSumetraPaletteIds.h"
#include "CWorksheetFloor.h"
#include "CWorksheetTotal.h"

using namespace MainPaletteItem;

namespace {

const GS::uchar_t* const kReservedText = u"フロア編集可能";
const GS::uchar_t* const kNotReservedText = u"フロア未確保";
const GS::uchar_t* const kReleaseCaption = u"解放";
const GS::uchar_t* const kReserveCaption = u"確保";

// Whether the automatic area's source is one the user can reserve: hotlinked elements belong to their module.
bool IsOwnSource(const CAutoAreaParam& record) { return !CHotLinkParamArray::IsHotLink(record.m_head.guid); }

}  // namespace

GSErrCode CSumetraPalette::ElementReservationChangeHandler()
{
    RefreshTeamworkState(m_dialId);
    return NoError;
}

void CSumetraPalette::RefreshTeamworkState(short dialId)
{
    m_floorReserved = ACAPI_TeamworkControl_IsOnline() && GetTeamworkStatus2();
    SetTeamworkStatus2(dialId);
}

bool CSumetraPalette::GetTeamworkStatus2()
{
    // The host may report reservations while an output has a worksheet current: the figures and sources are
    // looked at on the floor plan.
    const CFloorPlanScope plan;
    const short story = CGSUtil::GetActStory();
    CFloorParam* floor = m_param.m_floors.Search(story);
    if (floor == nullptr) return false;
    const short user = m_param.m_teamworkUser;
    for (const CArea1ObjectPtr& figure : floor->m_figures) {
        if (!CGSUtil::TeamworkControl_GetLockableStatus(user, figure->m_object.head.guid)) return false;
    }
    for (const CAutoAreaParam& record : floor->m_autoAreas) {
        if (IsOwnSource(record) && !CGSUtil::TeamworkControl_GetLockableStatus(user, record.m_head.guid)) {
            return false;
        }
    }
    if (!FloorSheetsReserved(story)) return false;
    return !m_param.m_tableInTeamwork || TableSheetsReserved();
}

void CSumetraPalette::SetTeamworkStatus2(short dialId)
{
    if (dialId == 0) return;
    DGSetItemText(dialId, TeamworkText, m_floorReserved ? kReservedText : kNotReservedText);
    DGSetItemText(dialId, Reserve, m_floorReserved ? kReleaseCaption : kReserveCaption);
    DGSetItemIcon(dialId, TeamworkIcon,
                  m_floorReserved ? SumetraIds::IconFloorReserved : SumetraIds::IconFloorNotReserved);
}

int CSumetraPalette::DoTeamwork(short)
{
    if (!ACAPI_TeamworkControl_HasConnection() || !ACAPI_TeamworkControl_IsOnline()) return NoError;
    const short story = CGSUtil::GetActStory();
    const CFloorParam* floor = m_param.m_floors.Search(story);
    if (floor == nullptr) return NoError;
    const short user = m_param.m_teamworkUser;
    const bool include = m_param.m_tableInTeamwork;
    // Decided once: the host's reports of the requests below change the flag meanwhile.
    if (!m_floorReserved) {
        GS::Array<API_Guid> figures;
        for (const CArea1ObjectPtr& figure : floor->m_figures) {
            const API_Guid& guid = figure->m_object.head.guid;
            if (!CGSUtil::TeamworkControl_GetLockableStatus(user, guid)) figures.Push(guid);
        }
        GS::Array<API_Guid> sources;
        for (const CAutoAreaParam& record : floor->m_autoAreas) {
            if (IsOwnSource(record)) sources.Push(record.m_head.guid);
        }
        int err = ACAPI_TeamworkControl_ReserveElements(figures, nullptr, true);
        if (err == NoError) err = ReserveFloorSheets(story);
        if (err == NoError && include) err = ReserveTableSheets();
        if (err == NoError) err = ACAPI_TeamworkControl_ReserveElements(sources, nullptr, true);
        return err;
    }
    GS::Array<API_Guid> release;
    for (const CArea1ObjectPtr& figure : floor->m_figures) {
        const API_Guid& guid = figure->m_object.head.guid;
        if (CGSUtil::TeamworkControl_GetLockableStatus(user, guid)) release.Push(guid);
    }
    for (const CAutoAreaParam& record : floor->m_autoAreas) {
        if (record.GetFloor() == story && IsOwnSource(record)) release.Push(record.m_head.guid);
    }
    int err = ACAPI_TeamworkControl_ReleaseElements(release, true);
    if (err == NoError) err = ReleaseFloorSheets(story);
    if (err == NoError && include) err = ReleaseTableSheets();
    return err;
}

// The worksheets' part of the floor's reservation: the add-on's elements of the story's area-drawing worksheets
// (CWorksheetFloor) and of the building-area tables (CWorksheetTotal). Sheets not made yet hold nothing to reserve.
bool CSumetraPalette::FloorSheetsReserved(short story) { return CWorksheetFloor(&m_param).GetTeamworkStatus(story); }
bool CSumetraPalette::TableSheetsReserved() { return CWorksheetTotal(&m_param).GetTeamworkStatus(); }
int CSumetraPalette::ReserveFloorSheets(short story) { return CWorksheetFloor(&m_param).TeamworkReceive(story); }
int CSumetraPalette::ReserveTableSheets() { return CWorksheetTotal(&m_param).TeamworkReceive(); }
int CSumetraPalette::ReleaseFloorSheets(short story) { return CWorksheetFloor(&m_param).TeamworkRelease(story); }
int CSumetraPalette::ReleaseTableSheets() { return CWorksheetTotal(&m_param).TeamworkRelease(); }
