/*
 * Runs the term list of the line-break dialogs without knowing where a break is stored. The
 * derived dialog supplies a record per term and a check box column whose MarkOf finds the break in
 * such a record. Terms and records are paired by position, so both must keep the same order.
 * Changes to the check box or the selection come in through DoMsgChangeTermList, which the derived
 * dialogs call for items they do not handle themselves.
 */
#include "CDlgEditCrList.h"

#include "ACAPI.hpp"
#include "CAreaTree.h"

namespace {

// The splitter keeps this far from the top of the client area and from its bottom.
constexpr short kSplitterTop = 105;
constexpr short kSplitterBottom = 60;
// The least height below the term list's top while the splitter is dragged.
constexpr short kListLeast = 90;

}  // namespace

CDlgEditCrCheckBox::CDlgEditCrCheckBox(const bool* autoCr, short dialId, short listItem, short editItem)
    : CDlgCheckListMark(nullptr, dialId, listItem, Width, DG_IS_CENTER, editItem, ColumnHeader(u"改行")),
      m_autoCr(autoCr)
{
}

bool CDlgEditCrCheckBox::IsMarked(DGUserData record) const
{
    const CCrMark* mark = MarkOf(record);
    return mark != nullptr && mark->cr;
}

void CDlgEditCrCheckBox::SetMarked(DGUserData record, bool marked)
{
    // A record without a break is passed over silently.
    if (CCrMark* mark = MarkOf(record)) mark->cr = marked;
}

void CDlgEditCrCheckBox::Func(short row, short column, bool update)
{
    // No row selected, or the last term, after which no break is ever shown: no check box.
    if (row < 1 || row >= DGListGetItemCount(m_dialId, m_listItem)) {
        // A text update leaves the check box alone; only the other kind of call may take it off.
        if (!update) RemoveCheckBox(column);
        return;
    }
    const CCrMark* mark = MarkOf(DGListGetItemUserData(m_dialId, m_listItem, row));
    if (update) {
        DGListSetTabItemText(m_dialId, m_listItem, row, column, mark != nullptr ? mark->GetStr(false) : GS::UniString());
        return;
    }
    // While breaks are automatic the cells still show their text, but the box stays off so that
    // they cannot be edited.
    if (mark == nullptr || *m_autoCr) {
        RemoveCheckBox(column);
        return;
    }
    PlaceCheckBox(row, column, mark->cr);
}

CCrMark* CDlgEditCr4CheckBox::MarkOf(DGUserData record) const
{
    // The test for 0 has to come first: the address of a member of a null record would not itself
    // be a reliable null.
    return record != 0 ? &reinterpret_cast<CAreaTree*>(record)->m_crMark : nullptr;
}

CDlgEditCrList::CDlgEditCrList(short resId, CSumetraParam* param, const Items& items, short termWidth, bool autoCr)
    : CDlgCheckList(resId, items.list, items.check), m_param(param), m_items(items), m_termWidth(termWidth),
      m_autoCr(autoCr)
{
    m_nameColumn = 1;
}

void CDlgEditCrList::DoMsgInit(short dialId)
{
    // Columns come before rows, and rows before the preview. UpdateData is last: the derived
    // dialogs set their radios there and then show or hide the list to match.
    MakeColumnSet(dialId);
    SetHeaderList(dialId);
    FillList(dialId);
    ShowEquation(dialId);
    UpdateData(dialId, false);
}

void CDlgEditCrList::SetHeaderList(short dialId)
{
    AddColumn(std::make_unique<CDGListItemParamCore>(dialId, m_items.list, m_termWidth, ColumnHeader(u"式"),
                                                     DG_IS_LEFT, 0, 0));
    // The derived dialog builds this column, since it alone knows the type behind its records.
    AddColumn(MakeCheckBox(dialId));
    AddFillerColumn(dialId);
    FinishHeaderList(dialId);
}

std::vector<DGUserData> CDlgEditCrList::GetRows() const
{
    std::vector<DGUserData> rows;
    rows.reserve(m_terms.size());
    // A term without a break still gets a row, with record 0; leaving it out would shift the later
    // rows against m_terms.
    for (std::size_t term = 0; term < m_terms.size(); ++term) rows.push_back(RowRecord(term));
    return rows;
}

GS::UniString CDlgEditCrList::GetRowText(short row, DGUserData) const
{
    // The text is found by row, as the record does not hold it: row 1 is m_terms[0], and a row out
    // of range gives an empty string.
    return row >= 1 && static_cast<std::size_t>(row) <= m_terms.size() ? m_terms[static_cast<std::size_t>(row - 1)]
                                                                        : GS::UniString();
}

void CDlgEditCrList::FillList(short dialId)
{
    // The old rows go first, so that the list is rebuilt from the current terms and records.
    DGListDeleteItem(dialId, m_items.list, 0);
    SetListItem(dialId);
}

void CDlgEditCrList::ShowAutoCr(short dialId, short automatic, short manual) const
{
    DGSetItemValLong(dialId, automatic, m_autoCr ? 1 : 0);
    DGSetItemValLong(dialId, manual, m_autoCr ? 0 : 1);
}

void CDlgEditCrList::ShowTermList(short dialId, short automatic, short manual) const
{
    for (const short item : {m_items.preview, m_items.list, m_items.splitter}) DGShowItem(dialId, item);
    DGEnableItem(dialId, automatic);
    DGEnableItem(dialId, manual);
}

bool CDlgEditCrList::DoMsgChangeTermList(short dialId, short item)
{
    if (item == m_items.check) {
        DoMsgChangeCheck(dialId, item);
        // The preview is rebuilt after the check box has been handled, since it reads the marks
        // that this may have changed.
        ShowEquation(dialId);
        return true;
    }
    if (item == m_items.list) {
        SetList();
        return true;
    }
    return false;
}

bool CDlgEditCrList::TakesToggle(short dialId, short row, DGUserData record) const
{
    // The last row is refused because its break is not shown in the list: of four rows only 1 to 3
    // take a toggle.
    return record != 0 && row < DGListGetItemCount(dialId, m_items.list);
}

GS::UniString CDlgEditCrList::PreviewText(const std::vector<GS::UniString>& terms,
                                          const std::vector<const CCrMark*>& marks)
{
    GS::UniString text;
    for (std::size_t k = 0; k < terms.size(); ++k) {
        text += terms[k];
        // The marks may be fewer than the terms, and single ones may be null; such terms are
        // joined to the next without a line feed.
        if (k < marks.size() && marks[k] != nullptr && marks[k]->cr) text += GS::UniString(u"\n");
    }
    return text;
}

void CDlgEditCrList::DoMsgSplitterDrag(short dialId, short, DG::SplitterDragEventArg* event)
{
    if (event == nullptr) return;
    switch (event->subMessage) {
    case DG_SPLITTER_LIMITS: {
        short width = 0;
        short height = 0;
        DGGetDialogClientSize(ACAPI_GetOwnResModule(), dialId, DG_CLIENT_RESOURCE, &width, &height);
        short left = 0, top = 0, right = 0, bottom = 0;
        DGGetItemRect(dialId, m_items.list, &left, &top, &right, &bottom);
        // Keeps room below the list's top: with the top at 150 the client area cannot become lower
        // than 240.
        DGSetDialogClientMinSize(dialId, width, static_cast<short>(top + kListLeast));
        break;
    }
    case DG_SPLITTER_END: {
        short width = 0;
        short height = 0;
        DGGetDialogClientSize(ACAPI_GetOwnResModule(), dialId, DG_CLIENT_CURRENT, &width, &height);
        const short position = event->position;
        if (position >= kSplitterTop && position <= height - kSplitterBottom) {
            // The distance from the start of the drag, stored at DG_SPLITTER_BEGIN. Dragging from
            // 220 to 200 gives -20: the preview loses 20, and the list starts 20 higher and gains
            // 20, so the total height is unchanged.
            const auto d = static_cast<short>(position - m_splitterPos);
            DGBeginMoveGrowItems(dialId);
            DGMoveItem(dialId, m_items.splitter, 0, d);
            DGGrowItem(dialId, m_items.preview, 0, d);
            DGMoveGrowItem(dialId, m_items.list, 0, d, 0, static_cast<short>(-d));
            DGEndMoveGrowItems(dialId);
        }
        m_splitterPos = position;
        break;
    }
    case DG_SPLITTER_BEGIN: m_splitterPos = event->position; break;
    default: break;
    }
}

void CDlgEditCrList::DoMsgResize(short dialId, DG::ResizeEventArg* event)
{
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) return;
    const short dx = event->hGrow;
    const short dy = event->vGrow;
    DGBeginMoveGrowItems(dialId);
    DGMoveItem(dialId, DG_OK, dx, dy);
    DGMoveItem(dialId, DG_CANCEL, dx, dy);
    DGGrowItem(dialId, m_items.preview, dx, 0);
    DGGrowItem(dialId, m_items.list, dx, dy);
    DGGrowItem(dialId, m_items.splitter, dx, 0);
    // These items widen even while hidden, as the hand-typed formula of CDlgEditCr4 may be, so
    // that they fit the dialog when shown.
    for (const short item : WideItems()) DGGrowItem(dialId, item, dx, 0);
    DGEndMoveGrowItems(dialId);
}
