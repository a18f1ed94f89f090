// The sources of automatic areas on the plan: which elements can be one, their outlines and areas, and the
// records of the whole plan rebuilt and checked.
#include <algorithm>

#include "CDlgProgress.h"
#include "CGSElementMemo.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"
#include "GSDebug.hpp"
#include "GSHandleEntries.h"
#include "GSWriteReport.h"
#include "Polygon2DData.hpp"

namespace {

// The contour ends rise from 0 within the coordinates.
bool ContoursFit(const Int32* ends, Int32 contours, Int32 coords)
{
    if (ends[0] < 0) return false;
    // Reads ends[contours], so the caller must first limit contours to the entries of the handle
    // less one. Ends 0, 4, 8 with 8 coordinates pass; 0, 4, 4 fail because the second contour
    // would be empty.
    for (Int32 c = 1; c <= contours; ++c) {
        if (ends[c] <= ends[c - 1] || ends[c] > coords) return false;
    }
    return true;
}

// The element of the GUID; the host's error.
int FetchElement(const API_Guid& guid, API_Element& element)
{
    element = {};
    element.header.guid = guid;
    return ACAPI_Element_Get(&element);
}

void ReportSkipped(const API_Elem_Head& head, const char* why)
{
    // This goes to the debug output only, and the caller carries on with the next element.
    DBPrintf("Automatic area source %s skipped: %s\n", APIGuid2GSGuid(head.guid).ToUniString().ToCStr().Get(), why);
}

} // namespace

bool CSumetraParam::IsAutoElement(API_Element& element)
{
    switch (element.header.typeID) {
    case API_ZoneID:
    case API_HatchID:
    case API_SlabID:
        return true;
    // A polyline may be open, so unlike the other types it has to be checked: it qualifies when
    // its first contour ends on the point where it began. A memo that cannot be read makes it no
    // source.
    case API_PolyLineID: {
        CGSElementMemo memo;
        if (ACAPI_Element_GetMemo(element.header.guid, memo.Get(), APIMemoMask_All) != NoError) return false;
        // Entry 0 of the coordinates is unused and points count from 1. A closed square has 5
        // points in 6 entries, so coords is 5 and pends[1] is 5.
        const Int32 coords = GSHandleEntries(memo->coords) - 1;
        if (coords < 1 || GSHandleEntries(memo->pends) < 2) return false;
        const Int32 end = (*memo->pends)[1];
        if (end < 1 || end > coords) return false;
        const API_Coord& first = (*memo->coords)[1];
        const API_Coord& last = (*memo->coords)[end];
        // The comparison is exact, so a polyline with even a tiny gap counts as open.
        return first.x == last.x && first.y == last.y;
    }
    default:
        return false;
    }
}

int CSumetraParam::GetAutoElement(API_Elem_Head& head, bool openings, CKivCoord3DCrsPntArrayArray& outlines)
{
    API_Element element;
    // The header passed in serves only for its GUID; type and polygon come from the freshly
    // fetched element.
    if (const int err = FetchElement(head.guid, element)) return err;
    switch (element.header.typeID) {
    case API_ZoneID: {
        std::vector<CKivCoord3DCrsPntArray> zone = CGSUtil::ZoneToKivArea2(element.zone, openings);
        outlines.assign(zone.begin(), zone.end());
        return NoError;
    }
    case API_PolyLineID:
        return ElementToKivArea(element.header.guid, element.polyLine.poly, openings, outlines);
    case API_HatchID:
        return ElementToKivArea(element.header.guid, element.hatch.poly, openings, outlines);
    case API_SlabID:
        return ElementToKivArea(element.header.guid, element.slab.poly, openings, outlines);
    default:
        // Other types are no error and leave the caller's outlines as they were.
        return NoError;
    }
}

int CSumetraParam::ElementToKivArea(API_Guid& guid, API_Polygon& polygon, bool openings,
                                    CKivCoord3DCrsPntArrayArray& outlines)
{
    // Cleared before anything can fail, so an error never leaves the outlines of an earlier
    // element behind.
    outlines.clear();
    CGSElementMemo memo;
    if (const GSErrCode err = ACAPI_Element_GetMemo(guid, memo.Get(), APIMemoMask_All)) return err;
    // The counts of the element record are held to what the memo's handles hold.
    const Int32 contours = std::min(polygon.nSubPolys, GSHandleEntries(memo->pends) - 1);
    const Int32 arcs = std::clamp(polygon.nArcs, 0, GSHandleEntries(memo->parcs));
    // Contours that do not fit the coordinates give an empty result without an error, so callers
    // must expect no outlines.
    if (contours <= 0 || !ContoursFit(*memo->pends, contours, GSHandleEntries(memo->coords) - 1)) return NoError;
    // Contour 0 is the outer outline and the holes follow it; without openings just the outer one
    // is taken.
    const Int32 taken = openings ? contours : 1;
    for (Int32 c = 0; c < taken; ++c) {
        outlines.push_back(CGSUtil::MemoToKivArea2(*memo->coords, *memo->pends, arcs > 0 ? *memo->parcs : nullptr,
                                                   arcs, c));
    }
    return NoError;
}

int CSumetraParam::GetAutoElement2()
{
    // The lists are rebuilt from nothing, because the passes per type only add to them. An error
    // in one type stops the rebuild and leaves what was added so far.
    for (CFloorParam& floor : m_floors) floor.m_autoAreas.clear();
    for (const API_ElemTypeID type : {API_ZoneID, API_SlabID, API_PolyLineID, API_HatchID}) {
        if (const int err = GetAutoElement2(type)) return err;
    }
    return NoError;
}

int CSumetraParam::GetAutoElement2(API_ElemTypeID type)
{
    GS::Array<API_Guid> guids;
    if (const GSErrCode err = ACAPI_Element_GetElemList(type, &guids)) return err;
    for (const API_Guid& guid : guids) {
        if (!ACAPI_Element_Filter(guid, APIFilt_None)) continue;
        API_Element element;
        if (const int err = FetchElement(guid, element)) return err;
        CFloorParam* floor = m_floors.Search(element.header.floorInd);
        CAutoAreaParam record(&element.header);
        // Tested before the floor, so that ordinary elements without a record are passed over and
        // not reported as skipped.
        if (!record.IsHaveData(this)) continue;
        if (floor == nullptr) {
            ReportSkipped(element.header, "no floor of its story");
            continue;
        }
        const int loaded = record.Load(this);
        // This code costs only the element concerned; any other load error ends the whole rebuild.
        if (loaded == APIERR_GENERAL) {
            ReportSkipped(element.header, "its record ends before its fields");
            continue;
        }
        if (loaded != NoError) return loaded;
        floor->m_autoAreas.Add(record);
        if (!record.IsHotLink()) {
            // Detaching first lets the rebuild run again on elements that are already observed.
            // Its result is ignored, since an element not yet observed has nothing to detach.
            ACAPI_Element_DetachObserver(guid);
            if (const GSErrCode err = ACAPI_Element_AttachObserver(guid, 0)) {
                GSWriteReport(static_cast<int>(err));
                return err;
            }
        }
    }
    return NoError;
}

int CSumetraParam::CheckAutoArea()
{
    // The records of all floors are counted first because the progress range must be set before
    // the first step.
    std::size_t count = 0;
    for (const CFloorParam& floor : m_floors) count += floor.m_autoAreas.size();
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), false);
    progress.SetRange(static_cast<int>(count), GS::UniString());
    for (CFloorParam& floor : m_floors) {
        for (std::size_t i = 0; i < floor.m_autoAreas.size(); ++i) {
            if (const int err = floor.m_autoAreas[i].CheckAutoArea(this)) return err;
            progress.StepIt();
            // Cancelling is noticed between records, so those up to this one have already been
            // checked when the cancel code is returned.
            if (progress.CheckAbort()) return APIERR_CANCEL;
        }
    }
    return NoError;
}

int CAutoAreaParam::GetElementArea(double* area)
{
    if (area == nullptr) return APIERR_BADPARS;
    switch (m_head.typeID) {
    case API_ZoneID:
        return CGSUtil::GetZoneArea2(m_head.guid, area);
    case API_SlabID:
    case API_HatchID:
    case API_PolyLineID: {
        *area = 0.0;
        CGSElementMemo memo;
        if (const GSErrCode err = ACAPI_Element_GetMemo(m_head.guid, memo.Get(), APIMemoMask_All)) return err;
        Geometry::Polygon2DData polygon;
        if (const GSErrCode err = CGSUtil::ConstructPoly2DDataFromElementMemo(*memo, &polygon)) return err;
        *area = Geometry::GetPolygon2DDataArea(polygon, false);
        // The polygon's storage must be released by hand, and only after the area has been taken
        // from it.
        Geometry::FreePolygon2DData(&polygon);
        return NoError;
    }
    default:
        // Here the area keeps the value the caller gave it, so it should be set before the call.
        return NoError;
    }
}
