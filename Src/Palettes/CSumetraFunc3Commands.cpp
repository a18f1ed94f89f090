// The automatic-division palette's commands: automatic areas made from the plan's selection, released, checked
// against their sources and divided anew, each as one undoable host command.
#include "CSumetraFunc3.h"

#include <functional>
#include <unordered_map>
#include <vector>

#include "ACAPI.hpp"
#include "CDlgAutoAreaCreate.h"
#include "CDlgAutoAreaRelease.h"
#include "CDlgProgress.h"
#include "CGSUtil.h"
#include "CSumetraFunc3Ids.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"

namespace {

const GS::uchar_t* const kCreateCommand = u"スメトラ[自動作成区画作成]";
const GS::uchar_t* const kDeleteCommand = u"スメトラ[自動作成区画削除]";
const GS::uchar_t* const kCheckCommand = u"スメトラ[自動作成区画変更チェック]";
const GS::uchar_t* const kUpdateCommand = u"スメトラ[自動作成区画更新]";
const GS::uchar_t* const kCreateProgress = u"自動分割区画生成";
const GS::uchar_t* const kReleaseProgress = u"自動分割区画解除";
const GS::uchar_t* const kNotReserved =
    u"自動分割生成を実行するには、エレメントを確保する必要があります。\n処理を中止します";

int InCommand(const GS::uchar_t* title, const std::function<int()>& body)
{
    return ACAPI_CallUndoableCommand(GS::UniString(title), [&]() -> GSErrCode { return body(); });
}

// The plan's selection in its order; no selection is an empty one.
int SelectedElements(std::vector<API_Guid>& guids)
{
    API_SelectionInfo info = {};
    GS::Array<API_Neig> neigs;
    const GSErrCode err = ACAPI_Selection_Get(&info, &neigs, false, true);
    if (err == APIERR_NOSEL) return NoError;
    if (err != NoError) return err;
    for (const API_Neig& neig : neigs) guids.push_back(neig.guid);
    return NoError;
}

// In teamwork: the selected elements that the user does not hold are reserved; any that stays another's stops
// the command with the user told (the cancel code, which is not reported again).
int ReserveSelection(short user, const std::vector<API_Guid>& guids)
{
    if (!ACAPI_TeamworkControl_HasConnection()) return NoError;
    GS::Array<API_Guid> others;
    for (const API_Guid& guid : guids) {
        if (!CGSUtil::TeamworkControl_GetLockableStatus(user, guid)) others.Push(guid);
    }
    if (!others.IsEmpty()) {
        if (const GSErrCode err = ACAPI_TeamworkControl_ReserveElements(others, nullptr, true)) return err;
    }
    for (const API_Guid& guid : guids) {
        if (!CGSUtil::TeamworkControl_GetLockableStatus(user, guid)) {
            GSWriteReport(GS::UniString(kNotReserved));
            return APIERR_CANCEL;
        }
    }
    return NoError;
}

// The floor's figures given their sort indices and their numbers checked.
void Renumber(CSumetraParam& param, CFloorParam& floor)
{
    floor.m_figures.SetSortIndex();
    floor.m_figures.CheckItemNo(&param);
}

// The numbers of the project's figures before a command renumbers them. The renumbering writes the figures'
// records only; Rewrite then writes the objects of the figures whose numbers changed anew, so that the plan shows
// the numbers the lists show.
class ShownNumbers {
public:
    explicit ShownNumbers(const CSumetraParam& param)
    {
        for (const CFloorParam& floor : param.m_floors) {
            for (const CArea1ObjectPtr& figure : floor.m_figures) m_numbers.emplace(figure.get(), figure->m_itemNo);
        }
    }

    // newOnesToo: the figures made since are written too (their numbers may have changed after they were
    // placed). The objects are reserved first in teamwork; the first error.
    int Rewrite(CSumetraParam& param, bool newOnesToo) const
    {
        CArea1ObjectPtrArray changed;
        GS::Array<API_Guid> objects;
        for (const CFloorParam& floor : param.m_floors) {
            for (const CArea1ObjectPtr& figure : floor.m_figures) {
                const auto before = m_numbers.find(figure.get());
                const bool differs = before == m_numbers.end() ? newOnesToo : before->second != figure->m_itemNo;
                if (!differs || figure->m_object.head.guid == APINULLGuid) continue;
                changed.push_back(figure);
                objects.Push(figure->m_object.head.guid);
            }
        }
        if (changed.empty()) return NoError;
        if (const int err = param.DoTeamworkReceive(objects)) return err;
        int first = NoError;
        for (const CArea1ObjectPtr& figure : changed) {
            const int err = figure->ChangeParam(&param, true);
            if (first == NoError) first = err;
        }
        return first;
    }

private:
    std::unordered_map<const CArea1Object*, int> m_numbers;
};

}  // namespace

// ---- Create ------------------------------------------------------------------------------------------------------

int CSumetraFunc3::DoCreate(short dialId)
{
    if (m_param == nullptr) return NoError;
    CSumetraParam& param = *m_param;
    CDlgAutoAreaCreate dialog(&param);
    dialog.m_cutType = param.m_newCutType;
    dialog.m_mark = param.m_newMark;
    dialog.m_style = param.m_newStyle;
    // Item numbers count from 0: the next number after the story's highest of this mark and style.
    dialog.m_start = dialog.ProposedStart();
    if (dialog.DoModal() != DG_OK) return NoError;

    param.m_newCutType = dialog.m_cutType;
    param.m_newMark = dialog.m_mark;
    param.m_newStyle = dialog.m_style;
    int start = dialog.m_start;
    const int result = InCommand(kCreateCommand, [&] { return DoCreateArea1(dialId, start); });
    SetAreaListItem(dialId);
    ListChangeSelection(dialId);
    return result;
}

int CSumetraFunc3::DoCreateArea1(short dialId, int& start)
{
    if (m_param == nullptr) return NoError;
    CSumetraParam& param = *m_param;
    std::vector<API_Guid> selected;
    if (const int err = SelectedElements(selected)) return err;
    if (const int err = ReserveSelection(param.m_teamworkUser, selected)) return err;

    const ShownNumbers numbers(param);
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(kCreateProgress), false);
    progress.SetRange(static_cast<int>(selected.size()), GS::UniString(kCreateProgress));
    int err = NoError;
    for (const API_Guid& guid : selected) {
        API_Element element = {};
        element.header.guid = guid;
        err = ACAPI_Element_Get(&element);
        if (err != NoError) break;
        if (param.IsAutoElement(element)) {
            CAutoAreaParam record(&element.header);
            record.m_cutType = param.m_newCutType;
            record.m_mark = param.m_newMark;
            record.m_style = param.m_newStyle;
            // The start passes from source to source: their figures number on from each other.
            err = record.DoCreateArea1(&param, start);
            // The record is kept also after a failed division, with the figures made before the failure. A
            // source divided again replaces its record.
            if (CFloorParam* floor = param.m_floors.Search(element.header.floorInd)) floor->m_autoAreas.Add(record);
        }
        progress.StepIt();
        if (err == NoError && progress.CheckAbort()) err = APIERR_CANCEL;
        if (err != NoError) break;
    }
    progress.Close();
    if (err != NoError) return err;

    if (CFloorParam* floor = CurrentFloor()) Renumber(param, *floor);
    const int rewritten = numbers.Rewrite(param, param.m_env.m_fillGaps);
    const int saved = param.SaveData();
    RefillWhileBusy(dialId);
    return rewritten != NoError ? rewritten : saved;
}

// ---- Delete ------------------------------------------------------------------------------------------------------

int CSumetraFunc3::ReleaseArea(CAutoAreaParam record, bool deleteFigures)
{
    CSumetraParam& param = *m_param;
    CFloorParam* floor = param.m_floors.Search(record.GetFloor());
    // In teamwork the area's figures and its source (when it is still there) are reserved first: a release
    // without them changes nothing.
    GS::Array<API_Guid> affected;
    for (const CArea1ObjectPtr& figure : record.GetAutoArea(&param)) affected.Push(figure->m_object.head.guid);
    API_Elem_Head source = record.m_head;
    if (!record.IsHotLink() && ACAPI_Element_GetHeader(&source) == NoError) affected.Push(record.m_head.guid);
    if (const int err = param.DoTeamworkReceive(affected)) return err;
    int err = NoError;
    if (deleteFigures) {
        const ShownNumbers numbers(param);
        if (const int deleted = record.DoDeleteArea1(&param, nullptr)) return deleted;
        if (floor != nullptr) Renumber(param, *floor);
        err = numbers.Rewrite(param, false);
    }
    const int released = floor != nullptr ? floor->m_autoAreas.ReleaseAutoArea(&param, record) : NoError;
    param.m_area2.Remove(&record);
    return err != NoError ? err : released;
}

int CSumetraFunc3::DoDelete(short dialId)
{
    if (m_param == nullptr) return NoError;
    CDlgAutoAreaRelease dialog;
    if (dialog.DoModal() != DG_OK) return NoError;

    const int result = InCommand(kDeleteCommand, [&] {
        // Copies: each release takes its record out of the floor's list.
        std::vector<CAutoAreaParam> records;
        for (const int row : GetSelList(dialId)) {
            if (const CAutoAreaParam* record = RecordOfRow(dialId, static_cast<short>(row))) records.push_back(*record);
        }
        CDlgProgress progress;
        progress.OpenProgress(GS::UniString(kReleaseProgress), false);
        progress.SetRange(static_cast<int>(records.size()), GS::UniString(kReleaseProgress));
        int err = NoError;
        for (const CAutoAreaParam& record : records) {
            err = ReleaseArea(record, dialog.m_deleteFigures);
            progress.StepIt();
            if (err != NoError) break;
            if (progress.CheckAbort()) {
                err = APIERR_CANCEL;
                break;
            }
        }
        // What was released before an error or a cancel is written too.
        const int saved = m_param->SaveData();
        progress.Close();
        return err != NoError ? err : saved;
    });
    ResetList(dialId);
    return result;
}

// ---- Check and update --------------------------------------------------------------------------------------------

int CSumetraFunc3::DoCheck(short dialId)
{
    if (m_param == nullptr) return NoError;
    const int result = InCommand(kCheckCommand, [&] {
        if (const int err = m_param->GetAutoElement2()) return err;
        CFloorParam* floor = CurrentFloor();
        if (floor == nullptr) return NoError;
        for (CAutoAreaParam& record : floor->m_autoAreas) {
            if (const int err = record.CheckAutoArea(m_param)) return err;
        }
        return NoError;
    });
    SetAreaListItem(dialId);
    ListChangeSelection(dialId);
    return result;
}

int CSumetraFunc3::DoUpdate(short dialId)
{
    if (m_param == nullptr) return NoError;
    InCommand(kUpdateCommand, [&] {
        std::vector<API_Guid> sources;
        for (const int row : GetSelList(dialId)) {
            if (const CAutoAreaParam* record = RecordOfRow(dialId, static_cast<short>(row))) {
                sources.push_back(record->m_head.guid);
            }
        }
        // The errors of single regenerations are not collected: each area that could be divided is.
        CFloorParam* floor = CurrentFloor();
        for (const API_Guid& guid : sources) {
            if (CAutoAreaParam* record = floor != nullptr ? floor->m_autoAreas.Search(&guid) : nullptr) {
                static_cast<void>(record->UpdateAutoArea(m_param));  // a failure ends only this area's update
            }
        }
        return NoError;
    });
    ResetList(dialId);
    return NoError;
}
