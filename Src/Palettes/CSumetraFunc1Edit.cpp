// The area-figure palette's edit commands on the selected figures: delete, renumber, turn the base, and the
// line breaks of one figure.
#include <vector>

#include "ACAPI.hpp"
#include "CAreaTrapezoid.h"
#include "CAreaTriangle.h"
#include "CDlgEditCr1.h"
#include "CDlgProgress.h"
#include "CDlgRenumbering.h"
#include "CSumetraFunc1.h"
#include "CSumetraFunc1Ids.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"

using namespace Func1Item;

// ---- Delete --------------------------------------------------------------------------------------------------------

int CSumetraFunc1::DoDelete(short dialId)
{
    return ACAPI_CallUndoableCommand(GS::UniString(DeleteCommand), [&]() -> GSErrCode {
        CArea1ObjectPtrArray figures = GetSelection(dialId);
        // The result is kept, not returned at once, so that the sort indexes, the item numbers and
        // the list are brought up to date even after a failed deletion.
        const int deleted = m_param->DoDeleteArea1(figures);
        if (CFloorParam* floor = CurrentFloor()) {
            floor->m_figures.SetSortIndex();
            floor->m_figures.CheckItemNo(m_param);
        }
        RefreshBusy(dialId);
        CDlgProgress progress;
        progress.OpenProgress(GS::UniString(), false);
        const short rows = DGListGetItemCount(dialId, List);
        progress.SetRange(rows, GS::UniString());
        // The figures left show their numbers anew on the plan (a renumbering may have changed them).
        const CArea1ObjectPtrArray left = deleted == NoError ? RowFigures(dialId) : CArea1ObjectPtrArray();
        int err = m_param->DoTeamworkReceive(ObjectsOf(left));
        for (short row = 1; err == NoError && row <= rows; ++row) {
            const CArea1ObjectPtr figure = FigureOfRow(dialId, row);
            // A null guid means the figure has no object on the plan, so there is nothing to
            // redraw.
            if (figure != nullptr && figure->m_object.head.guid != APINULLGuid) err = figure->ChangeParam(m_param, true);
            progress.StepIt();
        }
        progress.Close();
        // A deletion that was refused or failed is told, once the rest went well.
        return err != NoError ? err : deleted;
    });
}

// ---- Renumber ------------------------------------------------------------------------------------------------------

CRenumberWorkItemArray CSumetraFunc1::MakeGroups(short dialId, const std::function<bool(short row)>& flagged) const
{
    // Figures go in from the top row down, selected or not; only the flag tells them apart, so a
    // group also holds the figures that were not picked. Rows without a figure are passed over.
    CRenumberWorkItemArray groups;
    const short rows = DGListGetItemCount(dialId, List);
    for (short row = 1; row <= rows; ++row) {
        if (CArea1ObjectPtr figure = FigureOfRow(dialId, row)) groups.Add(CRenumberWork(figure, flagged(row)));
    }
    return groups;
}

// Opens no undoable command of its own: DoRenumber and MoveSelectedRows both call it from inside
// theirs. Numbers are 0-based in the code, so the start 0 passed to each group is number 1 to the
// user. The first group that fails ends the run.
int CSumetraFunc1::DoRenumberAll(short dialId)
{
    CRenumberWorkItemArray groups = MakeGroups(dialId, [](short) { return true; });
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), false);
    if (groups.empty()) {
        progress.Close();
        return NoError;
    }
    progress.SetPhase(static_cast<int>(groups.size()), GS::UniString());
    for (CRenumberWorkItem& group : groups) {
        group.Sort();
        if (const int err = group.SetItemNo(m_param, &progress, 0)) return err;
    }
    return NoError;
}

// Works in one of two ways. With gap filling on, or with nothing selected, the whole list is
// renumbered from the start after a question; otherwise a dialog asks for the start number and
// only the selected rows are flagged. Declining either one returns NoError and changes nothing.
int CSumetraFunc1::DoRenumber(short dialId)
{
    const int result = ACAPI_CallUndoableCommand(GS::UniString(RenumberCommand), [&]() -> GSErrCode {
        const CSelectList selected = GetSelList(dialId);
        if (m_param->m_env.m_fillGaps || selected.empty()) {
            if (!GSAskQuestion(GS::UniString(RenumberQuestion))) return NoError;
            const int err = DoRenumberAll(dialId);
            if (err == NoError) SetListItem(dialId);
            return err;
        }
        CDlgRenumbering dialog(m_param, 1);
        if (dialog.DoModal() != DG_OK) return NoError;
        // The dialog counts from 1 and the item numbers from 0: an entry of 5 becomes 4.
        const int start = dialog.GetStartNo() - 1;
        CRenumberWorkItemArray groups =
            MakeGroups(dialId, [&selected](short row) { return selected.IsSelected(row); });
        CDlgProgress progress;
        progress.OpenProgress(GS::UniString(), false);
        progress.SetPhase(static_cast<int>(groups.size()), GS::UniString());
        // Every group is checked before the first one is numbered, so a clash in the last group
        // cannot leave the earlier ones already changed. A clash is reported here and then
        // returned as NoError.
        for (const CRenumberWorkItem& group : groups) {
            if (group.Overlaps(start)) {
                progress.Close();
                GSWriteReport(GS::UniString(RenumberOverlap));
                SetListItem(dialId);
                return NoError;
            }
        }
        int err = NoError;
        for (CRenumberWorkItem& group : groups) {
            group.Sort();
            if ((err = group.SetItemNo(m_param, &progress, start)) != NoError) break;
        }
        // The data is saved even when a group failed, since groups before it may already have new
        // numbers; the numbering error still takes precedence in the result.
        const int saved = m_param->SaveData();
        progress.Close();
        if (err == NoError) SetListItem(dialId);
        return err != NoError ? err : saved;
    });
    // Runs after every outcome, a cancelled dialog included.
    EnableItem(dialId);
    return result;
}

// ---- Base rotation -------------------------------------------------------------------------------------------------

int CSumetraFunc1::DoRotate(short dialId)
{
    const int result = ACAPI_CallUndoableCommand(GS::UniString(RotateCommand), [&]() -> GSErrCode {
        const CArea1ObjectPtrArray figures = GetSelection(dialId);
        // The reservation covers the whole selection, including figures of other kinds that the
        // loop then skips.
        if (const int err = m_param->DoTeamworkReceive(ObjectsOf(figures))) return err;
        GS::Array<API_Neig> rotated;
        for (const CArea1ObjectPtr& figure : figures) {
            int err = NoError;
            if (auto* triangle = dynamic_cast<CAreaTriangle*>(figure.get())) {
                err = triangle->Rotation(m_param);
            } else if (auto* trapezoid = dynamic_cast<CAreaTrapezoid*>(figure.get())) {
                err = trapezoid->Rotation(m_param);
            } else {
                continue;
            }
            if (err == NoError) err = figure->Save();
            if (err != NoError) return err;
            API_Neig neig = {};
            neig.guid = figure->m_object.head.guid;
            rotated.Push(neig);
            // The array grows with each turn, so the third turned figure passes three objects.
            // Selecting inside the loop keeps the figures already turned selected when a later one
            // fails.
            if (const GSErrCode selected = ACAPI_Element_Select(rotated, true)) return selected;
        }
        return NoError;
    });
    RefreshBusy(dialId);
    return result;
}

// ---- Line breaks ---------------------------------------------------------------------------------------------------

int CSumetraFunc1::DoEditCr(short dialId)
{
    const CSelectList selected = GetSelList(dialId);
    // The dialog edits the breaks of a single formula, so no row or several rows end the command
    // without a message.
    if (selected.size() != 1) return NoError;
    const auto row = static_cast<short>(selected.front());
    const CArea1ObjectPtr figure = FigureOfRow(dialId, row);
    if (figure == nullptr) return NoError;
    const int lineLength = m_param->m_env.m_figureList.colW2;
    std::vector<GS::UniString> terms = CCrMarkArray::GetEquationList(figure->GetEquation(m_param, true, lineLength));
    CDlgEditCr1 dialog(m_param, terms, figure->m_crMarks, figure->m_autoCr);
    // The dialog runs before the undoable command is opened, so cancelling it leaves no undo step
    // and reserves nothing.
    if (dialog.DoModal() != DG_OK) return NoError;
    return ACAPI_CallUndoableCommand(GS::UniString(LineBreakCommand), [&]() -> GSErrCode {
        CArea1ObjectPtrArray edited;
        edited.push_back(figure);
        if (const int err = m_param->DoTeamworkReceive(ObjectsOf(edited))) return err;
        figure->m_autoCr = dialog.GetAutoCr();
        // With automatic breaks the stored marks stay; they are placed anew whenever the formula is built.
        if (!figure->m_autoCr) figure->m_crMarks = dialog.GetMarks();
        const int err = figure->Save();
        // The row is rewritten whether or not the save succeeded, because the figure in memory
        // already has the new values.
        SetListItem(dialId, row, figure.get());
        return err;
    });
}
