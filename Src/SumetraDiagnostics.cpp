/*
 * Reads, tags, dumps or draws on the host's current selection and shows the results in the debug
 * output or on the plan. SelectedHeads supplies bare guids, and the details of each element are
 * fetched from the host afterwards. Errors follow two policies: DumpZone stops at the first one,
 * while functions built on OnSelectionAsTest go on to the remaining elements and return the first.
 * TestDivide passes its strips to CreateHatch inside its own undoable command, and DumpDrawing
 * takes its pens from CreateKivPenTable.
 */
#include "SumetraDiagnostics.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ACAPI.hpp"
#include "CGSElementMemo.h"
#include "CGSUtil.h"
#include "CKivAreaCoord2D.h"
#include "CKivCoord3DCrsPntArray.h"
#include "CMyUserData.h"
#include "CSumetraParam.h"
#include "GSDebug.hpp"

namespace {

const GS::uchar_t* const kTestCommand = u"Test";
// Sizes the handle and bounds the loop in CreateKivPenTable, but the grey there divides by a
// separate 10.0: with 11 pens the last grey would be 1.1, above the colour range of 0 to 1.
constexpr int kPenCount = 10;
constexpr double kPenWidth = 0.025;

// The headers of the selected elements, in the selection's order; the selection's error.
GSErrCode SelectedHeads(std::vector<API_Elem_Head>& heads)
{
    API_SelectionInfo info = {};
    GS::Array<API_Neig> neigs;
    // An empty selection also arrives here as a host error, not as an empty list; the heads then
    // stay as they were.
    if (const GSErrCode err = ACAPI_Selection_Get(&info, &neigs, false)) {
        return err;
    }
    for (const API_Neig& neig : neigs) {
        // Only the guid is filled in; the type stays zero until the caller asks the host for the
        // header or the element.
        API_Elem_Head head = {};
        head.guid = neig.guid;
        heads.push_back(head);
    }
    return NoError;
}

// Runs the work on every selected element as the undoable command "Test"; the first error.
int OnSelectionAsTest(const std::function<GSErrCode(API_Elem_Head&)>& work)
{
    return ACAPI_CallUndoableCommand(GS::UniString(kTestCommand), [&]() -> GSErrCode {
        std::vector<API_Elem_Head> heads;
        // When the selection fails, the list is empty, so the loop is skipped and this error is
        // returned.
        GSErrCode first = SelectedHeads(heads);
        for (API_Elem_Head& head : heads) {
            // The work may test the type, as TestDivide does, so the header has to be complete
            // before it runs.
            GSErrCode err = ACAPI_Element_GetHeader(&head);
            if (err == NoError) {
                err = work(head);
            }
            // Keeps the earliest error without ending the loop: results 0, A, 0, B return A, and
            // all four elements were tried.
            if (first == NoError) {
                first = err;
            }
        }
        return first;
    });
}

// The entries a memo handle holds, none without one.
template <class T>
int Entries(T** handle)
{
    // Bytes divided by entry size, so a handle of 96 bytes holds 6 coordinates of 16 bytes, the
    // unused entry 0 included.
    return handle == nullptr
               ? 0
               : static_cast<int>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(handle)) / static_cast<GSSize>(sizeof(T)));
}

// Prints the counts as the element states them, not checked against the memo; fewer lines from
// DumpPolygon than these counts mean a handle is missing or short.
void DumpPolygonCounts(const char* name, const API_Polygon& poly)
{
    DBPrintf("%s:nSubPolys:%d\n", name, poly.nSubPolys);
    DBPrintf("%s:nCoords:%d\n", name, poly.nCoords);
    DBPrintf("%s:nArcs:%d\n", name, poly.nArcs);
}

// The names under which one polygon's contour ends, coordinates and arcs are written.
struct PolygonNames {
    const char* pends;
    const char* coords;
    const char* arcs;
};

// Contour ends from 1, coordinates from 1 and arcs, as far as the counts and the handles both reach.
void DumpPolygon(const PolygonNames& names, const API_Polygon& poly, API_Coord** coords, Int32** pends,
                 API_PolyArc** parcs)
{
    // Entry 0 of the contour ends and coordinates is a placeholder in the host's memo. A square
    // has nCoords 5, its first corner repeated, in 6 entries, so i runs from 1 to 5.
    for (int i = 1; i <= poly.nSubPolys && i < Entries(pends); ++i) {
        DBPrintf("%s[%d/%d] = %d\n", names.pends, i, poly.nSubPolys, static_cast<int>((*pends)[i]));
    }
    for (int i = 1; i <= poly.nCoords && i < Entries(coords); ++i) {
        DBPrintf("%s[%d/%d] = %lf, %lf\n", names.coords, i, poly.nCoords, (*coords)[i].x, (*coords)[i].y);
    }
    // Arcs have no placeholder and start at entry 0.
    for (int i = 0; i < poly.nArcs && i < Entries(parcs); ++i) {
        const API_PolyArc& arc = (*parcs)[i];
        DBPrintf("%s[%d/%d] = %d, %d, %lf\n", names.arcs, i, poly.nArcs, static_cast<int>(arc.begIndex),
                 static_cast<int>(arc.endIndex), arc.arcAngle);
    }
}

} // namespace

int DumpZone()
{
    std::vector<API_Elem_Head> heads;
    if (const GSErrCode err = SelectedHeads(heads)) {
        return err;
    }
    for (const API_Elem_Head& head : heads) {
        API_Element element = {};
        element.header.guid = head.guid;
        if (const GSErrCode err = ACAPI_Element_Get(&element)) {
            return err;
        }
        CGSElementMemo memo;
        if (const GSErrCode err = ACAPI_Element_GetMemo(head.guid, memo.Get())) {
            return err;
        }
        // Tested after both reads, so an element of another type that cannot be read ends the dump
        // as well.
        if (element.header.typeID != API_ZoneID) {
            continue;
        }
        const API_ZoneType& zone = element.zone;
        DBPrintf("manual:%d\n", zone.manual ? 1 : 0);
        DBPrintf("refLineFlag:%d\n", zone.refPolyUsed ? 1 : 0);
        DumpPolygonCounts("poly", zone.poly);
        DumpPolygonCounts("refPoly", zone.refPoly);
        // The names go in the order ends, coordinates, arcs, but the handles in the order
        // coordinates, ends, arcs.
        DumpPolygon({"pends", "coords", "parcs"}, zone.poly, memo->coords, memo->pends, memo->parcs);
        DumpPolygon({"additionalPolyPends", "additionalPolyCoords", "additionalPolyParcs"}, zone.refPoly,
                    memo->additionalPolyCoords, memo->additionalPolyPends, memo->additionalPolyParcs);
    }
    return NoError;
}

int TestSetUserData()
{
    return OnSelectionAsTest([](API_Elem_Head& head) {
        CMyUserData record;
        record.SetType(CMyUserDataCore::TYPE_SUMETRA);
        record.SetVersion(CMyUserData::CurrentVersion);
        return record.SetUserData(&head);
    });
}

int TestGetUserData()
{
    return OnSelectionAsTest([](API_Elem_Head& head) {
        CMyUserData record;
        const GSErrCode err = record.GetUserData(&head);
        // Missing user data counts as success, so it cannot become the first error that
        // OnSelectionAsTest returns.
        if (err == APIERR_NOUSERDATA) {
            return NoError;
        }
        if (err == NoError) {
            DBPrintf("Value=%d\n", static_cast<int>(record.GetType()));
        }
        return err;
    });
}

int TestDeleteUserData()
{
    return OnSelectionAsTest([](API_Elem_Head& head) { return ACAPI_Element_DeleteUserData(&head); });
}

int CreateHatch(const CKivAreaCoord2D& polygon)
{
    API_Element defaults = {};
    defaults.header.typeID = API_HatchID;
    // The defaults are read only for their hatchFlags.
    if (const GSErrCode err = ACAPI_Element_GetDefaults(&defaults, nullptr)) {
        return err;
    }
    std::vector<API_Coord> contour;
    for (const CKivCoord2D& point : polygon) {
        contour.push_back({point.x, point.y});
    }
    // Attribute arguments 0 and the floor 15000 keep the host's defaults.
    return CGSUtil::CreateHatch(contour, 0, 0, 0, 0, defaults.hatch.hatchFlags, 0, 15000, nullptr, nullptr, nullptr,
                                false);
}

API_PenType** CreateKivPenTable()
{
    // Cleared memory leaves every pen field not set below at zero.
    GSHandle handle = BMAllocateHandle(static_cast<GSSize>(kPenCount * sizeof(API_PenType)), ALLOCATE_CLEAR, 0);
    if (handle == nullptr) {
        return nullptr;
    }
    auto pens = reinterpret_cast<API_PenType**>(handle);
    for (int i = 1; i <= kPenCount; ++i) {
        // Pen numbers start at 1 but entries at 0: pen 1 is entry 0, pen 10 entry 9.
        API_PenType& pen = (*pens)[i - 1];
        pen.head.typeID = API_PenID;
        pen.head.index = static_cast<short>(i);
        const double grey = i / 10.0;
        pen.rgb = {grey, grey, grey};
        pen.width = kPenWidth;
    }
    return pens;
}

int DumpDrawing()
{
    API_WindowInfo master = {};
    // Without a master layout the function returns here, before an undoable command is opened.
    if (const GSErrCode err = CGSUtil::GetMasterLayoutDataBaseInfo(0, master)) {
        return err;
    }
    return ACAPI_CallUndoableCommand(GS::UniString(kTestCommand), [&]() -> GSErrCode {
        API_WindowInfo layout = {};
        if (const GSErrCode err = CGSUtil::CreateNewDatabase(master, GS::UniString(u"TestForm"), layout)) {
            return err;
        }
        // Elements are created in the current database, so the new layout must be in front before
        // the drawing is made.
        if (const GSErrCode err = ACAPI_Automate(APIDo_ChangeWindowID, &layout)) {
            return err;
        }
        API_Element drawing = {};
        drawing.header.typeID = API_DrawingID;
        // Fills the whole element, so the name has to be set after it.
        if (const GSErrCode err = ACAPI_Element_GetDefaults(&drawing, nullptr)) {
            return err;
        }
        const std::u16string name = GS::UniString(u"DrawingName").ToU16String();
        std::copy(name.begin(), name.end(), drawing.drawing.name);
        CGSElementMemo memo;
        memo->drawingPens = CreateKivPenTable();
        if (memo->drawingPens == nullptr) {
            return APIERR_MEMFULL;
        }
        return ACAPI_Element_Create(&drawing, memo.Get());
    });
}

int TestDivide()
{
    return OnSelectionAsTest([](API_Elem_Head& head) -> GSErrCode {
        // Success, so that a mixed selection reports no error for its other elements.
        if (head.typeID != API_ZoneID) return NoError;
        API_Element zone = {};
        zone.header.guid = head.guid;
        if (const GSErrCode err = ACAPI_Element_Get(&zone)) return err;
        CSumetraParam cutter;
        GSErrCode first = NoError;
        const std::vector<CKivCoord3DCrsPntArray> outlines = CGSUtil::ZoneToKivArea2(zone.zone, true);
        for (std::size_t k = 0; k < outlines.size(); ++k) {
            CKivCoord3DCrsPntArray outline = outlines[k];
            // Outline 0 is the outer contour and keeps its direction; the later ones are openings.
            // The copy is reversed because the list is const.
            if (k > 0) outline.Reverse();
            CKivAreaCoord2D polygon;
            CKivAreaCoord2DArray inLarge, inSmall, outLarge, outSmall;
            // Only the straight polygon is used further; the four arc lists are left aside, so
            // curved parts get no strips.
            outline.SeparateToPolygonAndArc(polygon, inLarge, inSmall, outLarge, outSmall);
            CKivAreaCoord2DArray pieces;
            cutter.ToRect2(polygon, true, true, pieces);
            for (const CKivAreaCoord2D& piece : pieces) {
                const GSErrCode err = CreateHatch(piece);
                // A strip that fails does not stop the ones after it.
                if (first == NoError) first = err;
            }
        }
        return first;
    });
}
