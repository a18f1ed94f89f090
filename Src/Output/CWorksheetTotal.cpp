// The building-area table worksheets: the sheets of the trees, their rewriting and the teamwork requests on them.
// The tables themselves are drawn in CWorksheetTotalTables.cpp.
#include "CWorksheetTotal.h"

#include "AreaScheduleObject.h"
#include "CDlgProgress.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"
#include "WorksheetDatabase.h"

namespace {

const GS::uchar_t* const kOutputCommand = u"スメトラ[出力]";
const GS::uchar_t* const kSheetSuffix = u" 建物面積表";

struct WalkOutcome {
    int result = NoError;
    bool allMine = true;
};

// A teamwork request on the add-on's elements of the trees' sheets.
WalkOutcome WalkSheets(CSumetraParam* param, Worksheet::TeamworkWalk::Request request)
{
    Worksheet::TeamworkWalk walk(request, param->m_teamworkUser);
    Worksheet::WalkTrees(param, walk,
                         [](const CAreaObject& folder) { return CWorksheetTotal::GetSheetName(folder.m_names.m_name); });
    return {walk.Result(), walk.AllMine()};
}

}  // namespace

GS::UniString CWorksheetTotal::GetSheetName(const GS::UniString& name) { return name + GS::UniString(kSheetSuffix); }

int CWorksheetTotal::DoCreate()
{
    if (m_param == nullptr) return APIERR_BADPARS;
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), true);
    progress.SetPhase(static_cast<int>(m_param->m_mainTree.m_children.size()), GS::UniString());
    const int remembered = m_param->m_currentTree;
    int result = NoError;
    for (const CAreaTree& root : m_param->m_mainTree.m_children) {
        if (root.m_deleteMark || m_param->m_noTableTrees.IsExisted2(root.m_code)) continue;
        m_param->m_currentTree = root.m_code;
        const CAreaObject* folder = m_param->GetAreaObject(root.m_code);
        if (folder == nullptr) continue;
        std::optional<API_DatabaseUnId> id;
        result = Worksheet::FindOrCreate(GetSheetName(folder->m_names.m_name), id);
        if (result == NoError) result = Worksheet::OpenWindow(*id);
        if (result == NoError) {
            result = ACAPI_CallUndoableCommand(GS::UniString(kOutputCommand),
                                               [&]() -> GSErrCode { return Create(progress); });
        }
    }
    progress.Close();
    m_param->m_currentTree = remembered;
    return result;
}

int CWorksheetTotal::Create(CDlgProgress& progress)
{
    // Tables drawn over earlier ones that could not be deleted would be read as one: the sheet stays as it is.
    if (const int err = DeleteObject()) return err;
    double scale = 1.0;
    int result = ACAPI_Database(APIDb_GetDrawingScaleID, &scale);
    if (result != NoError) scale = 1.0;

    const CAttributeTotalAreaParam& attr = m_param->m_env.m_totalArea;
    const double u = scale * attr.textSize / 1000.0;
    const double H = static_cast<double>(attr.rowHeight) * u;
    CMyUserData record = AreaSchedule::ElementRecord();
    CAreaTree* root = m_param->GetTree();
    if (root == nullptr) return result;
    std::vector<CAreaTreeIndentArray> groups = root->GetFlat();
    progress.SetRange(static_cast<int>(groups.size()), GS::UniString());

    CKivCoord2D P(0.0, 0.0);
    for (CAreaTreeIndentArray& group : groups) {
        GS::Array<API_Guid> created;
        const CAreaObject* top = m_param->GetAreaObject(group.back().m_tree.m_code);
        const GS::UniString title = top != nullptr ? top->m_names.m_name : GS::UniString();
        result = CreateTotalArea(&group, title, P, u, CGSUtil::DefaultFloor, &created, &record, progress);
        if (!created.IsEmpty()) ACAPI_ElementGroup_Create(created);
        // The next table's header, of one level, starts below this table's rows, the 坪 row and the gap rows.
        const int floors = m_param->m_floors.GetTotalLines(m_param, root->m_code);
        P.y -= static_cast<double>(floors + attr.gapRows + 3) * H;
    }
    for (CAreaTreeIndentArray& group : groups) {
        for (CAreaTreeIndent& entry : group) {
            GS::Array<API_Guid> created;
            result = CreateEachArea(&entry, P, u, CGSUtil::DefaultFloor, &created, &record, progress);
            if (!created.IsEmpty()) ACAPI_ElementGroup_Create(created);
            P.x += static_cast<double>(2 * attr.colWidth + attr.tableGap) * u;
        }
    }
    return result;
}

int CWorksheetTotal::DeleteObject()
{
    // The lines and texts go in one request: a table whose texts cannot be deleted keeps its lines too.
    CMyUserData record;
    GS::Array<API_Elem_Head> heads;
    for (const API_ElemTypeID type : {API_LineID, API_TextID}) {
        if (const GSErrCode err = CGSUtil::GSGetElement(type, &record, 0, CMyUserDataCore::TYPE_SUMETRA, nullptr,
                                                        nullptr, nullptr, &heads)) {
            return err;
        }
    }
    return CGSUtil::GSDeleteElement(&heads);
}

int CWorksheetTotal::TeamworkReceive() { return WalkSheets(m_param, Worksheet::TeamworkWalk::Request::Reserve).result; }

int CWorksheetTotal::TeamworkRelease() { return WalkSheets(m_param, Worksheet::TeamworkWalk::Request::Release).result; }

bool CWorksheetTotal::GetTeamworkStatus()
{
    return WalkSheets(m_param, Worksheet::TeamworkWalk::Request::Status).allMine;
}
