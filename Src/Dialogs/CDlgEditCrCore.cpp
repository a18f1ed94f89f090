/*
 * Runs a term list in which each row's user data is the address of the break after that term. A
 * derived dialog owns the breaks and hands them out through MarkOfTerm; FillList gathers their
 * addresses, and the check box column reads and shows them. A toggle writes through the same
 * addresses and then rebuilds the preview from the terms and breaks. The breaks must therefore
 * stay at their place in memory from one FillList to the next.
 */
#include "CDlgEditCrCore.h"

#include "CDlgProgress.h"

namespace {

// The widths of the break column, and the room the splitter leaves above and below.
constexpr short kBreakWidth = 70;
constexpr short kSplitterTop = 105;
constexpr short kSplitterBottom = 60;
constexpr short kListMinHeight = 90;

// The user data is the address of the mark itself, so record 0 turns into a null pointer, which
// callers have to test.
CCrMark* MarkOf(DGUserData record) { return reinterpret_cast<CCrMark*>(record); }

} // namespace

CDlgEditCrCoreCheckBox::CDlgEditCrCoreCheckBox(CDlgEditCrCore* dialog, short dialId, short listItem, short editItem)
    : CDGListItemParamCore(dialId, listItem, kBreakWidth, ColumnHeader(u"改行"), DG_IS_CENTER, editItem, 0),
      m_dialog(dialog)
{
}

// Serves two calls: with update set it writes the cell's text, otherwise it puts the check box
// over the cell or takes it away. The last row is left out of both, so of four terms only rows 1
// to 3 can show a break.
void CDlgEditCrCoreCheckBox::Func(short row, short column, bool update)
{
    const short rows = DGListGetItemCount(m_dialId, m_listItem);
    const CCrMark* mark = row >= 1 && row < rows ? MarkOf(DGListGetItemUserData(m_dialId, m_listItem, row)) : nullptr;
    if (update) {
        if (row >= 1 && row < rows) {
            DGListSetTabItemText(m_dialId, m_listItem, row, column,
                                 mark != nullptr ? mark->GetStr(false) : GS::UniString());
        }
        return;
    }
    // A null mark also covers a row out of range, because the lookup above leaves it null; item 0
    // leaves the column without a control.
    if (mark == nullptr || m_dialog->IsAutomatic()) {
        DGListSetDialItemOnTabField(m_dialId, m_listItem, column, 0);
        return;
    }
    SetItemSize(row, column);
    DGListSetDialItemOnTabField(m_dialId, m_listItem, column, m_editItem);
    DGSetItemValLong(m_dialId, m_editItem, mark->cr ? 1 : 0);
}

CDlgEditCrCore::CDlgEditCrCore(short resId, CSumetraParam* param, short termWidth, short listItem, short editItem,
                               short previewItem, short splitterItem)
    : CDlgCheckList(resId, listItem, editItem), m_param(param), m_termWidth(termWidth), m_previewItem(previewItem),
      m_splitterItem(splitterItem)
{
    // The term column is added first in SetHeaderList, and DrawRow writes the term's text into
    // this column.
    m_nameColumn = 1;
}

bool CDlgEditCrCore::IsMarked(DGUserData record) const
{
    const CCrMark* mark = MarkOf(record);
    return mark != nullptr && mark->cr;
}

void CDlgEditCrCore::SetMarked(DGUserData record, bool marked)
{
    if (CCrMark* mark = MarkOf(record)) mark->cr = marked;
}

void CDlgEditCrCore::DoMsgInit(short dialId)
{
    // The columns have to exist before FillList writes cells into them. UpdateData comes last and
    // loads the controls of the derived dialog.
    MakeColumnSet(dialId);
    SetHeaderList(dialId);
    FillList(dialId);
    ShowEquation(dialId);
    UpdateData(dialId, false);
}

void CDlgEditCrCore::SetHeaderList(short dialId)
{
    const short list = GetListItem();
    AddColumn(std::make_unique<CDGListItemParamCore>(dialId, list, m_termWidth, ColumnHeader(u"式"), DG_IS_LEFT, 0,
                                                     0));
    AddColumn(std::make_unique<CDlgEditCrCoreCheckBox>(this, dialId, list, GetEditItem()));
    AddColumn(std::make_unique<CDGListItemParamCore>(dialId, list, 0, ColumnHeader(u""), DG_IS_RIGHT, 0, 0));
    FinishHeaderList(dialId);
}

std::vector<DGUserData> CDlgEditCrCore::GetRows() const
{
    // Gives the rows as FillList last gathered them, hence none before its first run.
    std::vector<DGUserData> rows;
    for (CCrMark* mark : m_rowMarks) rows.push_back(reinterpret_cast<DGUserData>(mark));
    return rows;
}

void CDlgEditCrCore::FillList(short dialId)
{
    const short list = GetListItem();
    m_rowMarks.clear();
    // The pointers are borrowed from the derived dialog's copy and are not freed here.
    for (std::size_t k = 0; k < m_terms.size(); ++k) m_rowMarks.push_back(MarkOfTerm(k));
    DGListDeleteItem(dialId, list, DG_ALL_ITEMS);
    // All rows are inserted before the first is drawn, because the break column compares a row
    // with the list's count. Drawn while alone in the list, row 1 of 3 would pass for the last row
    // and its break would be left out.
    for (std::size_t k = 0; k < m_terms.size(); ++k) DGListInsertItem(dialId, list, DG_LIST_BOTTOM);
    for (std::size_t k = 0; k < m_terms.size(); ++k) {
        const auto row = static_cast<short>(k + 1);
        // DrawRow reads the record back from the list, so it must be stored first. Rows count from
        // 1 and terms from 0: term 0 is row 1.
        DGListSetItemUserData(dialId, list, row, reinterpret_cast<DGUserData>(m_rowMarks[k]));
        DrawRow(dialId, row);
    }
}

void CDlgEditCrCore::DrawRow(short dialId, short row)
{
    SetListItem(dialId, row, DGListGetItemUserData(dialId, GetListItem(), row));
    // A record knows only its break and GetName returns an empty string, so the term is looked up
    // by row number and written separately.
    DGListSetTabItemText(dialId, GetListItem(), row, m_nameColumn, m_terms[static_cast<std::size_t>(row - 1)]);
}

void CDlgEditCrCore::ShowEquation(short dialId)
{
    GS::UniString text;
    for (std::size_t k = 0; k < m_terms.size(); ++k) {
        text += m_terms[k];
        const CCrMark* mark = MarkOfTerm(k);
        // Terms "a", "+b" and "+c" with a break after the second give "a+b", a line feed and "+c".
        if (mark != nullptr && mark->cr) text += GS::UniString("\n");
    }
    DGSetItemText(dialId, m_previewItem, text);
}

void CDlgEditCrCore::ToggleSelected(short dialId)
{
    const short list = GetListItem();
    // The state is read once and given to every row that is changed, not flipped row by row: with
    // breaks on, off and on and the box ticked, all three end up on.
    const bool marked = DGGetItemValLong(dialId, GetEditItem()) != 0;
    const CSelectList rows = GetSelList(dialId);
    const short count = DGListGetItemCount(dialId, list);
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), false);
    progress.SetRange(static_cast<int>(rows.size()), GS::UniString());
    for (const int selected : rows) {
        const auto row = static_cast<short>(selected);
        const DGUserData record = DGListGetItemUserData(dialId, list, row);
        // The last term's break is never shown: a toggle over it leaves it as it is.
        if (record == 0 || row >= count) continue;
        SetMarked(record, marked);
        progress.StepIt();
        DrawRow(dialId, row);
    }
    progress.Close();
    SetList();
    ShowEquation(dialId);
}

void CDlgEditCrCore::DoMsgResize(short dialId, DG::ResizeEventArg* event)
{
    // Acts only on the message that ends the resize, when the growth is applied in one step.
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) return;
    DGBeginMoveGrowItems(dialId);
    DGMoveItem(dialId, DG_OK, event->hGrow, event->vGrow);
    DGMoveItem(dialId, DG_CANCEL, event->hGrow, event->vGrow);
    DGGrowItem(dialId, m_previewItem, event->hGrow, 0);
    DGGrowItem(dialId, GetListItem(), event->hGrow, event->vGrow);
    DGGrowItem(dialId, m_splitterItem, event->hGrow, 0);
    GrowWithDialog(dialId, event->hGrow);
    DGEndMoveGrowItems(dialId);
}

void CDlgEditCrCore::DoMsgSplitterDrag(short dialId, short item, DG::SplitterDragEventArg* event)
{
    if (event == nullptr || item != m_splitterItem) return;
    switch (event->subMessage) {
    case DG_SPLITTER_LIMITS: {
        short width = 0, height = 0, left = 0, top = 0, right = 0, bottom = 0;
        DGGetDialogClientSize(0, dialId, DG_CLIENT_RESOURCE, &width, &height);
        DGGetItemRect(dialId, GetListItem(), &left, &top, &right, &bottom);
        // The limit is counted from the list's present top: a list starting at 200 gives a least
        // height of 290.
        DGSetDialogClientMinSize(dialId, width, static_cast<short>(top + kListMinHeight));
        break;
    }
    case DG_SPLITTER_END: {
        short width = 0, height = 0;
        DGGetDialogClientSize(0, dialId, DG_CLIENT_CURRENT, &width, &height);
        const short position = event->position;
        if (position >= kSplitterTop && position <= height - kSplitterBottom) {
            // The shift is measured from the position stored when the drag began. From 200 to 230
            // the preview grows by 30, while the list moves down 30 and loses 30 in height, so its
            // lower edge stays put. In a client area 400 high, positions 105 to 340 are accepted.
            const auto shift = static_cast<short>(position - m_splitterPos);
            DGBeginMoveGrowItems(dialId);
            DGMoveItem(dialId, m_splitterItem, 0, shift);
            DGGrowItem(dialId, m_previewItem, 0, shift);
            DGMoveGrowItem(dialId, GetListItem(), 0, shift, 0, static_cast<short>(-shift));
            DGEndMoveGrowItems(dialId);
        }
        m_splitterPos = position;
        break;
    }
    case DG_SPLITTER_BEGIN: m_splitterPos = event->position; break;
    default: break;
    }
}
