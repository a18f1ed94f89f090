/*
 * Runs list dialogs whose mark columns show a text in each row and a real check box on the row
 * being edited. DoMsgInit builds the columns, fills the rows from GetRows and then has the column
 * set place the cell editors. A click on a check box goes through DoMsgChangeCheck, which passes
 * the new state to the mark column for the selected rows and rewrites their texts. Each row
 * carries its record as user data, and marks are looked up by that record, not by row number.
 */
#include "CDlgCheckList.h"

#include "CDlgProgress.h"

namespace {

// The host's header font of the columns without a cell editor.
constexpr short kHeaderFont = 32;

} // namespace

CDlgCheckListMark::CDlgCheckListMark(CDlgCheckList* dialog, short dialId, short listItem, short width,
                                     short justification, short editItem, const unsigned short* header)
    : CDGListItemParamCore(dialId, listItem, width, header, justification, editItem, 0), m_dialog(dialog)
{
}

bool CDlgCheckListMark::IsMarked(DGUserData record) const
{
    // A column made without a dialog counts as unmarked, and SetMarked then changes nothing.
    return m_dialog != nullptr && m_dialog->IsMarked(record);
}

void CDlgCheckListMark::SetMarked(DGUserData record, bool marked)
{
    if (m_dialog != nullptr) {
        m_dialog->SetMarked(record, marked);
    }
}

GS::UniString CDlgCheckListMark::MarkText(bool marked)
{
    return marked ? GS::UniString(u"V") : GS::UniString();
}

void CDlgCheckListMark::PlaceCheckBox(short row, short column, bool marked)
{
    SetItemSize(row, column);
    DGListSetDialItemOnTabField(m_dialId, m_listItem, column, m_editItem);
    // One dialog item serves the whole column, so its state must be set from the record each time
    // it is placed.
    DGSetItemValLong(m_dialId, m_editItem, marked ? 1 : 0);
}

void CDlgCheckListMark::RemoveCheckBox(short column)
{
    DGListSetDialItemOnTabField(m_dialId, m_listItem, column, 0);
}

// Works in two modes: with update it writes the cell's text, without it it puts the check box on
// the cell or takes it away.
void CDlgCheckListMark::Func(short row, short column, bool update)
{
    // Rows count from 1, so 0 or a number past the end means no row, and a check box left from an
    // earlier row is removed.
    if (row < 1 || row > DGListGetItemCount(m_dialId, m_listItem)) {
        RemoveCheckBox(column);
        return;
    }
    const DGUserData record = DGListGetItemUserData(m_dialId, m_listItem, row);
    // A record without a mark gets an empty cell and no check box.
    if (!HasMark(record)) {
        if (update) {
            DGListSetTabItemText(m_dialId, m_listItem, row, column, GS::UniString());
        } else {
            RemoveCheckBox(column);
        }
        return;
    }
    const bool marked = IsMarked(record);
    if (update) {
        DGListSetTabItemText(m_dialId, m_listItem, row, column, MarkText(marked));
        return;
    }
    PlaceCheckBox(row, column, marked);
}

CDlgCheckList::CDlgCheckList(short resId, short listItem, short editItem)
    : CDGDlgCore(resId), m_listItem(listItem), m_editItem(editItem)
{
}

CDlgCheckList::~CDlgCheckList() = default;

// The order counts: the columns must exist before the rows are filled, and the check boxes are
// placed last, on finished rows.
void CDlgCheckList::DoMsgInit(short dialId)
{
    UpdateData(dialId, false);
    DGHideItem(dialId, m_editItem);
    MakeColumnSet(dialId);
    SetHeaderList(dialId);
    SetListItem(dialId);
    SetList();
}

void CDlgCheckList::MakeColumnSet(short dialId)
{
    m_columns.clear();
    m_columnSet = std::make_unique<CDGListItemParamArray>(dialId, m_listItem);
}

void CDlgCheckList::AddColumn(std::unique_ptr<CDGListItemParamCore> column)
{
    // The set is given a plain pointer, while m_columns owns the column; the object stays at the
    // same address when the unique_ptr is moved.
    m_columnSet->Add(column.get());
    m_columns.push_back(std::move(column));
}

void CDlgCheckList::SetMarkAndNameColumns(short dialId, std::unique_ptr<CDlgCheckListMark> mark, short nameWidth,
                                          short nameJustification)
{
    // The 1-based position of the name among the columns added below; SetListItem writes the row
    // text there, so both must change together.
    m_nameColumn = 2;
    AddColumn(std::move(mark));
    AddColumn(std::make_unique<CDGListItemParamCore>(dialId, m_listItem, nameWidth, ColumnHeader(u"名前"),
                                                     nameJustification, 0, 0));
    AddFillerColumn(dialId);
    FinishHeaderList(dialId);
}

void CDlgCheckList::SetNameAndMarkColumns(short dialId, std::unique_ptr<CDlgCheckListMark> mark, short nameWidth,
                                          short nameJustification)
{
    m_nameColumn = 1;
    AddColumn(std::make_unique<CDGListItemParamCore>(dialId, m_listItem, nameWidth, ColumnHeader(u"名前"),
                                                     nameJustification, 0, 0));
    AddColumn(std::move(mark));
    AddFillerColumn(dialId);
    FinishHeaderList(dialId);
}

void CDlgCheckList::AddFillerColumn(short dialId)
{
    AddColumn(std::make_unique<CDGListItemParamCore>(dialId, m_listItem, 0, ColumnHeader(u""), DG_IS_RIGHT, 0, 0));
}

void CDlgCheckList::FinishHeaderList(short dialId)
{
    // Uses the same resource id under which DoMsgClose saves the header.
    m_columnSet->LoadHeaderPosition(m_resId);
    m_columnSet->InitializeList(false);
    bool sizable = false;
    bool pushable = false;
    bool draggable = false;
    // The flags are read first so that only the pushable one changes.
    DGListGetHeaderFlags(dialId, m_listItem, &sizable, &pushable, &draggable);
    DGListSetHeaderFlags(dialId, m_listItem, sizable, true, draggable);
    for (std::size_t k = 0; k < m_columns.size(); ++k) {
        if (m_columns[k]->m_editItem <= 0) {
            DGListSetHeaderItemFont(dialId, m_listItem, static_cast<short>(k + 1), kHeaderFont);
        }
    }
}

void CDlgCheckList::SetListItem(short dialId)
{
    // Without a column set, as after DoMsgClose, there is nothing to fill.
    if (m_columnSet == nullptr) {
        return;
    }
    const std::vector<DGUserData> rows = GetRows();
    const auto count = static_cast<short>(rows.size());
    m_columnSet->SetItemCount(count);
    for (short row = 1; row <= count; ++row) {
        const DGUserData record = rows[static_cast<std::size_t>(row - 1)];
        // Must precede the cell texts: the mark column's Func reads the record back from the row.
        DGListSetItemUserData(dialId, m_listItem, row, record);
        SetListItem(dialId, row, record);
    }
}

void CDlgCheckList::SetListItem(short dialId, short row, DGUserData record)
{
    for (std::size_t k = 0; k < m_columns.size(); ++k) {
        if (m_columns[k]->m_editItem > 0) {
            m_columns[k]->Func(row, static_cast<short>(k + 1), true);
        }
    }
    DGListSetTabItemText(dialId, m_listItem, row, m_nameColumn, GetRowText(row, record));
}

CSelectList CDlgCheckList::GetSelList(short dialId) const
{
    CSelectList selected;
    const short count = DGListGetSelCount(dialId, m_listItem);
    if (count <= 0) {
        return selected;
    }
    std::vector<short> rows(static_cast<std::size_t>(count));
    const short got = DGListGetSelItems(dialId, m_listItem, rows.data(), count);
    // Only the rows the host really returned are taken, which may be fewer than were asked for.
    for (short i = 0; i < got; ++i) {
        selected.push_back(rows[static_cast<std::size_t>(i)]);
    }
    selected.Sort();
    return selected;
}

CDlgCheckListMark* CDlgCheckList::MarkColumn(short editItem) const
{
    for (const auto& column : m_columns) {
        // Columns without an editor hold item 0, so the second test keeps an item number of 0 from
        // matching one of them.
        if (column->m_editItem == editItem && editItem > 0) {
            return dynamic_cast<CDlgCheckListMark*>(column.get());
        }
    }
    return nullptr;
}

void CDlgCheckList::DoMsgChangeCheck(short dialId, short item)
{
    CDlgCheckListMark* mark = MarkColumn(item);
    if (mark == nullptr) {
        return;
    }
    // The clicked box sets one state for the whole selection: if two of three selected rows were
    // marked and the box is now off, all three end unmarked, provided TakesToggle accepts them.
    const bool marked = DGGetItemValLong(dialId, item) != 0;
    const CSelectList rows = GetSelList(dialId);
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), false);
    progress.SetRange(static_cast<int>(rows.size()), GS::UniString());
    for (const int row : rows) {
        const DGUserData record = DGListGetItemUserData(dialId, m_listItem, static_cast<short>(row));
        if (TakesToggle(dialId, static_cast<short>(row), record)) {
            mark->SetMarked(record, marked);
            SetListItem(dialId, static_cast<short>(row), record);
        }
        // Rows that refuse the change count as well, so the progress reaches its full range.
        progress.StepIt();
    }
    progress.Close();
    SetList();
}

void CDlgCheckList::SetList()
{
    if (m_columnSet != nullptr) {
        m_columnSet->SetList(false);
    }
}

void CDlgCheckList::DoMsgChange(short dialId, short item, long long)
{
    // A change of the list itself, such as a new selection, only needs the check boxes placed
    // again.
    if (MarkColumn(item) != nullptr) {
        DoMsgChangeCheck(dialId, item);
    } else if (item == m_listItem) {
        SetList();
    }
}

void CDlgCheckList::DoMsgResize(short dialId, DG::ResizeEventArg* event)
{
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) {
        return;
    }
    DGBeginMoveGrowItems(dialId);
    // The list grows by the same amounts the buttons move, so the gaps between them stay: 30 wider
    // and 20 taller shifts both buttons by 30 and 20.
    DGGrowItem(dialId, m_listItem, event->hGrow, event->vGrow);
    DGMoveItem(dialId, DG_OK, event->hGrow, event->vGrow);
    DGMoveItem(dialId, DG_CANCEL, event->hGrow, event->vGrow);
    DGEndMoveGrowItems(dialId);
}

short CDlgCheckList::DoMsgListHeaderResize(short, short item, DG::ListBoxHeaderEventArg* event)
{
    return item == m_listItem && m_columnSet != nullptr ? m_columnSet->DoMsgListHeaderResize(event) : 0;
}

short CDlgCheckList::DoMsgClose(short, short item)
{
    if (m_columnSet != nullptr) {
        // The header has to be saved while the column set still exists.
        m_columnSet->SaveHeaderPosition(m_resId);
    }
    // The set goes before the columns it was given pointers to. Afterwards the null tests make
    // SetList and header resizing do nothing.
    m_columnSet.reset();
    m_columns.clear();
    return item;
}
