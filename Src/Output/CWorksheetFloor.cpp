// The area-drawing worksheets: which sheets a floor gets, their names, the rewriting of a sheet and the teamwork
// requests on the sheets. The drawing of the copies and schedules is in CWorksheetFloorSchedules.cpp.
#include "CWorksheetFloor.h"

#include <cstdio>
#include <unordered_set>

#include "AreaFigureCommon.h"
#include "CDlgProgress.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"
#include "WorksheetDatabase.h"

namespace {

const GS::uchar_t* const kOutputCommand = u"スメトラ[出力]";

// The figure parts whose objects an earlier output copied onto the sheet.
const GS::uchar_t* const kFigureParts[] = {
    u"OrvekSoftwareAreaTriangle", u"OrvekSoftwareAreaRect",      u"OrvekSoftwareAreaArc3Point",
    u"OrvekSoftwareAreaArcOrigo", u"OrvekSoftwareAreaTrapezoid", u"OrvekSoftwareAreaArc",
    u"OrvekSoftwareAreaCircle",   u"OrvekSoftwareAreaEllipse",
};

// The GUIDs in their order, each once.
GS::Array<API_Guid> Distinct(const GS::Array<API_Guid>& guids)
{
    // The set answers whether a GUID was already taken while the array keeps the order of first
    // appearance. For input A, B, A the second insert of A reports false, so the result is A, B.
    std::unordered_set<API_Guid> seen;
    GS::Array<API_Guid> distinct;
    for (const API_Guid& guid : guids) {
        if (seen.insert(guid).second) distinct.Push(guid);
    }
    return distinct;
}

// What a walk leaves behind. The release and reserve calls read the result and the status call
// reads the flag.
struct WalkOutcome {
    int result = NoError;
    bool allMine = true;
};

// A teamwork request on the add-on's elements of the story's sheets.
WalkOutcome WalkSheets(CSumetraParam* param, Worksheet::TeamworkWalk::Request request, short story)
{
    Worksheet::TeamworkWalk walk(request, param->m_teamworkUser);
    // The sheet name is built by the same function DoCreate uses, so the walk looks for exactly
    // the names the output gives its sheets. Both must keep sharing it.
    Worksheet::WalkTrees(param, walk, [story](const CAreaObject& folder) {
        return CWorksheetFloor::GetSheetName(folder.m_names.GetName(story), story);
    });
    return {walk.Result(), walk.AllMine()};
}

}  // namespace

int GSDeleteObject(API_ElemTypeID type, CMyUserDataCore* record, int libInd, CMyUserDataCore::TYPE tag,
                   CSelectList* selection, GS::Array<API_Guid>& guids)
{
    GS::Array<API_Elem_Head> heads;
    const GSErrCode err = CGSUtil::GSGetElement(type, record, libInd, tag, selection, nullptr, nullptr, &heads);
    // The GUIDs found are appended before the error is returned, and earlier contents of the array
    // stay. DeleteObject relies on this to gather several searches in one list.
    for (const API_Elem_Head& head : heads) guids.Push(head.guid);
    return err;
}

GS::UniString CWorksheetFloor::GetSheetName(const GS::UniString& name, short story)
{
    GS::UniString label = CGSUtil::GetFlrName(story);
    if (label.IsEmpty()) {
        // Stories count from 0 at the ground floor: story 0 becomes "1階", story 2 becomes "3階" and
        // story -1 becomes "B1階".
        char text[32];
        if (story >= 0) std::snprintf(text, sizeof text, "%d", story + 1);
        else std::snprintf(text, sizeof text, "B%d", -story);
        label = GS::UniString(text) + GS::UniString(u"階");
    }
    return name + GS::UniString(" ") + label;
}

int CWorksheetFloor::DoCreate(CDlgProgress& progress, CFloorParam* floor)
{
    if (m_param == nullptr || floor == nullptr) return APIERR_BADPARS;
    int result = NoError;
    for (const CAreaTree& root : m_param->m_mainTree.m_children) {
        if (root.m_deleteMark) continue;
        // The drawing steps are given no tree code; they take their layer and tree from the
        // parameter object, so the current tree must be set before the sheet is written.
        m_param->m_currentTree = root.m_code;
        const CAreaObject* folder = m_param->GetAreaObject(root.m_code);
        if (folder == nullptr || !floor->IsCalc(&m_param->m_floors, root.m_code) ||
            !floor->IsOutputWorksheet(root.m_code)) {
            continue;
        }
        // The id is filled by the lookup and is dereferenced only after that reported NoError. The
        // window has to be open before the command runs, because the deletion and the drawing work
        // on the current database.
        std::optional<API_DatabaseUnId> id;
        result = Worksheet::FindOrCreate(GetSheetName(folder->m_names.GetName(floor->m_story), floor->m_story), id);
        if (result == NoError) result = Worksheet::OpenWindow(*id);
        if (result == NoError) {
            result = ACAPI_CallUndoableCommand(GS::UniString(kOutputCommand),
                                               [&]() -> GSErrCode { return Create(floor, progress); });
        }
    }
    return result;
}

int CWorksheetFloor::Create(CFloorParam* floor, CDlgProgress& progress)
{
    // The deletion comes before any drawing, since the new copies and schedules carry the same tag
    // and would be found and removed with the old ones.
    if (const int err = DeleteObject()) return err;
    CKivCoord3D P(0.0, 0.0, 0.0);
    const auto steps = m_param->m_area2.size() + floor->m_figures.size() + 2 * m_param->m_area4.size();
    progress.SetRange(static_cast<int>(steps), GS::UniString());
    // P is handed from step to step: the copies set the corner, the figure list and the schedules
    // move it right, and the automatic areas start from where it then stands. The order of these
    // calls therefore fixes the layout.
    if (const int err = DrawArea1Element(floor, progress, P)) return err;
    if (const int err = DrawArea1List(floor, progress, P)) return err;
    if (const int err = DrawArea2(floor, progress, P)) return err;
    return m_param->m_outputAutoArea ? DrawAutoArea(floor, progress, P) : NoError;
}

int CWorksheetFloor::DeleteObject()
{
    GS::Array<API_Guid> found;
    CMyUserData record;
    // Each further search runs only when the one before succeeded. All of them append to the same
    // list, so a failure shortens the list but does not empty it.
    if (CGSUtil::GSGetElement(API_ObjectID, &record, CMyUserDataCore::TYPE_SUMETRA, 0, found) == NoError &&
        GSDeleteObject(API_LineID, &record, 0, CMyUserDataCore::TYPE_SUMETRA, nullptr, found) == NoError) {
        // No search follows the texts' in this step; what they found is deleted either way.
        static_cast<void>(GSDeleteObject(API_TextID, &record, 0, CMyUserDataCore::TYPE_SUMETRA, nullptr, found));
    }
    // The copies of figures, whether they carry the record or not; only when every figure part is loaded.
    std::vector<int> parts;
    // One name that cannot be resolved ends the loop and leaves fewer than eight parts, so the
    // size test below skips the search by library part altogether.
    for (const GS::uchar_t* name : kFigureParts) {
        int libInd = 0;
        if (GetLibPartInd(GS::UniString(name), &libInd) != NoError) break;
        parts.push_back(libInd);
    }
    if (parts.size() == std::size(kFigureParts)) {
        for (const int libInd : parts) {
            if (GSDeleteObject(API_ObjectID, nullptr, libInd, CMyUserDataCore::TYPE_NONE, nullptr, found)) break;
        }
    }
    // A tagged copy of a figure is found twice, once by its record and once by its library part,
    // so repeats are dropped before the list is reserved and deleted.
    const GS::Array<API_Guid> doomed = Distinct(found);
    // The reservation comes first and its error prevents the deletion. With an empty list the
    // host's delete call is skipped.
    int err = m_param->DoTeamworkReceive(doomed);
    if (err == NoError && !doomed.IsEmpty()) err = ACAPI_Element_Delete(doomed);
    return err;
}

int CWorksheetFloor::TeamworkReceive(short story)
{
    return WalkSheets(m_param, Worksheet::TeamworkWalk::Request::Reserve, story).result;
}

int CWorksheetFloor::TeamworkRelease(short story)
{
    return WalkSheets(m_param, Worksheet::TeamworkWalk::Request::Release, story).result;
}

bool CWorksheetFloor::GetTeamworkStatus(short story)
{
    return WalkSheets(m_param, Worksheet::TeamworkWalk::Request::Status, story).allMine;
}
