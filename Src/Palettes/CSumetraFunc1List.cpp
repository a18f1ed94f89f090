// The area-figure palette's list edits: the cell editors of the rounding type, mark, numbering style and
// line-break mode of the selected figures, the reordering of rows by dragging, and the sorting by header clicks.
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "ACAPI.hpp"
#include "CDGDlgCore.h"
#include "CDlgProgress.h"
#include "CSumetraFunc1.h"
#include "CSumetraFunc1Ids.h"
#include "CSumetraParam.h"
#include "GSDebug.hpp"
#include "GSWriteReport.h"

using namespace Func1Item;

namespace {

// The host's answers to a drag over the list: the drop effect and the insertion feedback between rows.
constexpr short kDropEffect = 7;
// Set both on entering the list and on each move over it.
constexpr short kInsertFeedback = 256;

// Header arrows: none, ascending, descending.
constexpr short kArrowNone = 0;
// Swapped tests for this value alone, so an arrow of another kind sorts as descending.
constexpr short kArrowUp = 1;
constexpr short kArrowDown = 2;

// What a column sorts by, for one figure: a number, or a text.
struct SortKey {
    // KeyOf fills at most one of the two members, depending on the column; the other keeps its
    // default. The 記号番号 column uses neither, because its figures are compared directly.
    long long number = 0;
    GS::UniString text;
};

int Sign(long long value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// Serves the debug output only. DG_DRAG_OVER has no case because the caller leaves that phase out;
// an unknown phase gives the bare prefix.
const char* DragPhaseName(short phase)
{
    switch (phase) {
    case DG_DRAG_STARTING: return "DG_DRAG_STARTING";
    case DG_DRAG_START: return "DG_DRAG_START";
    case DG_DRAG_END: return "DG_DRAG_END";
    case DG_DRAG_SETDELAYEDDATA: return "DG_DRAG_SETDELAYEDDATA";
    case DG_DRAG_ENTER: return "DG_DRAG_ENTER";
    case DG_DRAG_LEAVE: return "DG_DRAG_LEAVE";
    case DG_DRAG_DROP: return "DG_DRAG_DROP";
    default: return "DG_DRAG";
    }
}

}  // namespace

// ---- Cell editors --------------------------------------------------------------------------------------------------

int CSumetraFunc1::ChangeRoundType(short dialId, long long value)
{
    // Code 0 is not stored as a rounding type: no undoable command is opened and only SetList
    // runs.
    if (value == 0) {
        SetList();
        return NoError;
    }
    return ACAPI_CallUndoableCommand(GS::UniString(RoundTypeCommand), [&]() -> GSErrCode {
        const CSelectList rows = GetSelList(dialId);
        CDlgProgress progress;
        progress.OpenProgress(GS::UniString(), false);
        progress.SetRange(static_cast<int>(rows.size()), GS::UniString());
        // The reservation comes before the first change. If it is refused, the loop does not start
        // and no figure is touched, but the progress window is still closed and the list set
        // again.
        int err = m_param->DoTeamworkReceive(ObjectsOf(GetSelection(dialId)));
        for (std::size_t k = 0; err == NoError && k < rows.size(); ++k) {
            const auto row = static_cast<short>(rows[k]);
            const CArea1ObjectPtr figure = FigureOfRow(dialId, row);
            if (figure == nullptr) continue;
            // Only computed areas and texts follow the rounding type: the object stays as it is.
            figure->m_roundType = static_cast<CRoundTypeTable::ROUNDTYPE>(value);
            err = figure->Save();
            SetListItem(dialId, row, figure.get());
            progress.StepIt();
        }
        progress.Close();
        SetList();
        return err;
    });
}

// Changing the mark or style moves a figure to another numbering group, which can also shift the
// numbers of figures that were not selected. The method therefore records the numbering of the
// whole list, changes the selected figures, lets CheckItemNo settle the numbers and then redraws
// and saves just the figures whose mark, style or number differs from the record.
int CSumetraFunc1::ChangeMarkOrStyle(short dialId, short item, long long value)
{
    if (value == 0) {
        SetList();
        return NoError;
    }
    const bool mark = item == MarkEditor;
    const int result = ACAPI_CallUndoableCommand(GS::UniString(mark ? MarkCommand : StyleCommand), [&]() -> GSErrCode {
        const CSelectList rows = GetSelList(dialId);
        CDlgProgress progress;
        progress.OpenProgress(GS::UniString(), false);
        using Numbering = std::tuple<CItemType1Table::ITEMTYPE, CItemType2Table::ITEMTYPE, int>;
        const auto numbering = [](const CArea1Object& f) { return Numbering(f.m_mark, f.m_style, f.m_itemNo); };
        std::map<const CArea1Object*, Numbering> before;
        const CArea1ObjectPtrArray listed = RowFigures(dialId);
        // Must be filled before the first figure is changed, or the comparison further down would
        // find no difference.
        for (const CArea1ObjectPtr& figure : listed) before.emplace(figure.get(), numbering(*figure));
        progress.SetPhase(2, GS::UniString());
        progress.SetRange(static_cast<int>(rows.size()), GS::UniString());
        for (const CArea1ObjectPtr& figure : GetSelection(dialId)) {
            if (mark) {
                figure->m_mark = static_cast<CItemType1Table::ITEMTYPE>(value);
            } else {
                figure->m_style = static_cast<CItemType2Table::ITEMTYPE>(value);
            }
            // Item numbers count from 0, so -1 is no valid number: the figure gives up its old one
            // before CheckItemNo goes over the floor.
            figure->m_itemNo = -1;
            progress.StepIt();
        }
        progress.SetRange(DGListGetItemCount(dialId, List), GS::UniString());
        if (CFloorParam* floor = CurrentFloor()) floor->m_figures.CheckItemNo(m_param);
        CArea1ObjectPtrArray changed;
        for (const CArea1ObjectPtr& figure : listed) {
            // The three values are compared together. A selected figure going from mark 1, style
            // 1, number 3 to mark 2 counts as changed even if it gets number 3 again, and so does
            // an unselected one that merely moves from 4 to 3. Figures without an object on the
            // plan are left out.
            if (numbering(*figure) != before[figure.get()] && figure->m_object.head.guid != APINULLGuid) {
                changed.push_back(figure);
            }
        }
        // A refused reservation leaves the new values in memory and the objects as they were.
        int err = m_param->DoTeamworkReceive(ObjectsOf(changed));
        int saveErr = NoError;
        for (std::size_t k = 0; err == NoError && k < changed.size(); ++k) {
            if ((err = changed[k]->ChangeParam(m_param, true)) != NoError) break;
            const int saved = changed[k]->Save();
            // A record that cannot be saved ends the numbering-style change; the mark change goes on and tells
            // the first one afterwards.
            if (saved != NoError && !mark) err = saved;
            if (saveErr == NoError) saveErr = saved;
            progress.StepIt();
        }
        progress.Close();
        SetListItem(dialId);
        SetList();
        return err != NoError ? err : saveErr;
    });
    // Done outside the command, so it also runs after an error.
    SetStartNo(dialId);
    return result;
}

// Unlike the two editors above, 0 is a real choice here, manual breaks, so there is no early
// return for it. Only the flag is written; the stored break marks of the figures stay as they are.
int CSumetraFunc1::ChangeAutoCr(short dialId)
{
    return ACAPI_CallUndoableCommand(GS::UniString(LineBreakCommand), [&]() -> GSErrCode {
        const bool autoCr = CDGDlgCore::PopUpSelectedUserData(dialId, AutoCrEditor) != 0;
        const CArea1ObjectPtrArray figures = GetSelection(dialId);
        int err = m_param->DoTeamworkReceive(ObjectsOf(figures));
        for (std::size_t k = 0; err == NoError && k < figures.size(); ++k) {
            figures[k]->m_autoCr = autoCr;
            err = figures[k]->Save();
        }
        SetListItem(dialId);
        SetList();
        return err;
    });
}

// ---- Reordering by dragging ------------------------------------------------------------------------------------------

short CSumetraFunc1::DoMsgDragDrop(short dialId, short item, DG::DragDropEventArg* event)
{
    if (item != List || event == nullptr) return 0;
    const short phase = event->subMessage;
    // The over phase repeats while the pointer moves and would flood the debug output.
    if (phase != DG_DRAG_OVER) DBPrintf("%s\n", DragPhaseName(phase));
    switch (phase) {
    // The only phase answered with 1; the others return 0 and give their answer through the
    // event's fields.
    case DG_DRAG_STARTING: return 1;
    case DG_DRAG_START: event->delayedData = false; break;
    case DG_DRAG_ENTER:
        event->effect = kDropEffect;
        event->feedback = kInsertFeedback;
        break;
    case DG_DRAG_OVER: event->feedback = kInsertFeedback; break;
    case DG_DRAG_DROP: {
        const auto position = static_cast<short>(event->insertPos);
        DBPrintf("relation %d, position %d, %s\n", event->relativePos, position,
                 DGListGetTabItemText(dialId, List, position, Func1Column::MarkNo).ToCStr(CC_UTF8).Get());
        // A drop on a row names no gap between rows, so the order stays and the list is merely
        // written again.
        if (event->relativePos == DG_DRAG_INSERT_ON) {
            SetListItem(dialId);
        } else if (event->relativePos == DG_DRAG_INSERT_UNDER || event->relativePos == DG_DRAG_INSERT_ABOVE) {
            // Dropped just after the row, or just before it.
            const auto after =
                static_cast<short>(event->relativePos == DG_DRAG_INSERT_UNDER ? position : position - 1);
            // A drop under row 3 gives 3 and a drop above it gives 2. Above the first row the
            // result is 0, which puts the moved rows before all the others.
            const int err = MoveSelectedRows(dialId, after);
            SetListItem(dialId);
            EnableItem(dialId);
            GSWriteReport(err);
        }
        break;
    }
    default: break;
    }
    return 0;
}

// Makes each figure's position in the array its 0-based sort index and saves only those whose
// index changes. If five rows are reordered to 1, 3, 2, 4, 5, just the two figures in the middle
// are saved. The first failed save ends the loop, with the figures before it already changed, so
// callers run it inside an undoable command. The progress window may be null.
int CSumetraFunc1::StoreOrder(const CArea1ObjectPtrArray& order, CDlgProgress* progress)
{
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto index = static_cast<int>(k);
        if (order[k]->m_sortIndex != index) {
            order[k]->m_sortIndex = index;
            if (const int err = order[k]->Save()) return err;
        }
        if (progress != nullptr) progress->StepIt();
    }
    return NoError;
}

// Builds the new order in three passes: the unselected rows up to the drop position, then the
// selected rows from the whole list, then the unselected rows after it. With rows 2 and 4 of five
// selected and a drop after row 3, the passes give 1, 3 then 2, 4 then 5. The selected rows keep
// their order among themselves, even when they were not adjacent.
int CSumetraFunc1::MoveSelectedRows(short dialId, short after)
{
    return ACAPI_CallUndoableCommand(GS::UniString(ListOrderCommand), [&]() -> GSErrCode {
        const CSelectList selected = GetSelList(dialId);
        const short rows = DGListGetItemCount(dialId, List);
        CArea1ObjectPtrArray order;
        // An empty range, such as 1 to 0 for a drop before the first row, adds nothing.
        const auto take = [&](short from, short to, bool wanted) {
            for (short row = from; row <= to; ++row) {
                if (selected.IsSelected(row) != wanted) continue;
                if (CArea1ObjectPtr figure = FigureOfRow(dialId, row)) order.push_back(figure);
            }
        };
        take(1, after, false);
        take(1, rows, true);
        take(static_cast<short>(after + 1), rows, false);
        CDlgProgress progress;
        progress.OpenProgress(GS::UniString(), false);
        progress.SetRange(static_cast<int>(order.size()), GS::UniString());
        // The whole order is reserved, not just the moved rows, because the rows between the old
        // and the new place get new indexes too.
        if (const int err = m_param->DoTeamworkReceive(ObjectsOf(order))) return err;
        const int err = StoreOrder(order, &progress);
        progress.Close();
        // Without gap filling the figures keep their numbers and only their order changes.
        if (err != NoError || !m_param->m_env.m_fillGaps) return err;
        // The groups are numbered afresh in the new order of the rows.
        SetListItem(dialId);
        // The renumbering collects its figures through the list rows, so the list has to be
        // written in the new order first. It belongs to the same undo step as the move.
        return DoRenumberAll(dialId);
    });
}

// ---- Sorting by header clicks ------------------------------------------------------------------------------------

namespace {

// The key of the figure for the column, read once per figure.
SortKey KeyOf(CSumetraParam* param, CFloorParam* floor, CArea1Object& figure, short column)
{
    // Columns without a case keep the empty key, so their figures compare as equal. 記号 and 番号 sort
    // by code, not by the text in the cell.
    SortKey key;
    switch (column) {
    case Func1Column::Mark: key.number = figure.m_mark; break;
    case Func1Column::Style: key.number = figure.m_style; break;
    case Func1Column::Formula:
        key.text = figure.GetEquation(param, false, param->m_env.m_figureList.colW2);
        break;
    case Func1Column::Area: key.number = figure.GetOrgArea(param); break;
    case Func1Column::RoundType: key.number = figure.m_roundType; break;
    case Func1Column::RoundArea: key.number = figure.GetRoundArea(param); break;
    case Func1Column::AutoArea:
        // Without a floor or a matching record the text stays empty, and such figures come first
        // in ascending order.
        if (floor != nullptr) {
            const API_Guid source = GSGuid2APIGuid(figure.m_autoArea.m_guid);
            if (const CAutoAreaParam* record = floor->m_autoAreas.Search(&source)) key.text = record->GetName();
        }
        break;
    case Func1Column::AutoCr: key.number = figure.m_autoCr ? 1 : 0; break;
    default: break;
    }
    return key;
}

// Negative, 0 or positive as figure a sorts before, with or after figure b by the column.
int CompareBy(CSumetraParam* param, short column, CArea1Object& a, const SortKey& keyA, CArea1Object& b,
              const SortKey& keyB)
{
    switch (column) {
    case Func1Column::MarkNo: return param->CompareASCII(&a, &b);
    case Func1Column::Formula:
    case Func1Column::AutoArea: return keyA.text < keyB.text ? -1 : (keyB.text < keyA.text ? 1 : 0);
    // Areas 12 and 30 differ by -18, which gives -1: the first sorts before the second.
    default: return Sign(keyA.number - keyB.number);
    }
}

// Whether the two figures change places in a sort by the column with the arrow (1 ascending, else descending).
bool Swapped(int comparison, short arrow) { return arrow == kArrowUp ? comparison > 0 : comparison < 0; }

}  // namespace

// Tells whether the figures of two rows stand in the wrong order for the arrow. With 30 in row A
// and 12 in row B the comparison is 1, so the answer is true for ascending and false for
// descending. Equal figures never change places, nor does a pair in which a row has no figure. The
// keys are read anew on each call.
bool CSumetraFunc1::CheckSort(short dialId, short column, int rowA, int rowB, short arrow)
{
    const CArea1ObjectPtr a = FigureOfRow(dialId, static_cast<short>(rowA));
    const CArea1ObjectPtr b = FigureOfRow(dialId, static_cast<short>(rowB));
    if (a == nullptr || b == nullptr) return false;
    CFloorParam* floor = CurrentFloor();
    return Swapped(CompareBy(m_param, column, *a, KeyOf(m_param, floor, *a, column), *b,
                             KeyOf(m_param, floor, *b, column)),
                   arrow);
}

bool CSumetraFunc1::DoMsgListHeaderClick(short dialId, short item, DG::ListBoxHeaderEventArg* event)
{
    if (item != List || event == nullptr) return true;
    const short column = event->itemIndex;
    // The selection is remembered as figures, since row numbers no longer fit once the rows are
    // sorted.
    const CArea1ObjectPtrArray selected = GetSelection(dialId);
    const int err = ACAPI_CallUndoableCommand(GS::UniString(ListOrderCommand), [&]() -> GSErrCode {
        DGListSelectItem(dialId, List, 0);
        // Read before the loop below resets the headers. No arrow or a descending one turns to
        // ascending, and ascending turns to descending. As the other headers lose their arrows, a
        // column clicked again after another one starts with ascending.
        const short before = DGListGetHeaderItemArrowType(dialId, List, column);
        const short arrow = before == kArrowNone || before == kArrowDown ? kArrowUp
                            : before == kArrowUp                        ? kArrowDown
                                                                        : before;
        const short headers = DGListGetHeaderItemCount(dialId, List);
        for (short header = 1; header <= headers; ++header) {
            DGListSetHeaderItemArrowType(dialId, List, header, header == column ? arrow : kArrowNone);
        }
        // Each figure's key is read once; the figures then keep the order of equal keys.
        struct Entry {
            CArea1ObjectPtr figure;
            SortKey key;
        };
        std::vector<Entry> entries;
        CFloorParam* floor = CurrentFloor();
        for (const CArea1ObjectPtr& figure : RowFigures(dialId)) {
            entries.push_back(Entry{figure, KeyOf(m_param, floor, *figure, column)});
        }
        // The pair is passed the other way round: the question is whether b belongs after a, which
        // is what the sort needs to put a first. For a = 12 and b = 30 the comparison of b with a
        // is 1, true for ascending. Equal keys give false both ways, as a strict ordering
        // requires.
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            return Swapped(CompareBy(m_param, column, *b.figure, b.key, *a.figure, a.key), arrow);
        });
        CArea1ObjectPtrArray order;
        for (const Entry& entry : entries) order.push_back(entry.figure);
        return StoreOrder(order, nullptr);
    });
    SetListItem(dialId);
    for (const CArea1ObjectPtr& figure : selected) {
        // The list has just been written in the new order, and rows count from 1 while sort
        // indexes count from 0: index 4 is row 5.
        DGListSelectItem(dialId, List, static_cast<short>(figure->m_sortIndex + 1));
    }
    SetList();
    // The error is reported only after the list and the selection are restored; the return value
    // is true either way.
    GSWriteReport(err);
    return true;
}
