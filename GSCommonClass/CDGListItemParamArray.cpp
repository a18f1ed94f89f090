/*
 * Keeps the tab fields, headers and overlaid edit items of a list box in step with a set of column
 * objects. LoadHeaderPosition changes only the widths held in the columns and InitializeList turns
 * them into tab fields, so stored widths show only when loading comes first. SetList and
 * UpdateEditItem then carry cell data out and back through the columns' Func. SaveHeaderPosition
 * measures the live list, so it has to run while the dialog still exists.
 */
#include "CDGListItemParamArray.h"

#include "CGSArchive2.h"
#include "DG.h"

#include <cstdio>

namespace {

constexpr int WidthRecordVersion = 1000;
constexpr short HeaderFontMask = 12;

}  // namespace

// Id 7 and list item 3 give five spaces followed by 7-3. A short prints in at most six characters,
// so the name fits the buffer for every input.
std::string CDGListItemParamArray::RecordName(short id, short listItem)
{
    char name[32];
    std::snprintf(name, sizeof name, "%6d-%d", id, listItem);
    return name;
}

void CDGListItemParamArray::InitializeList(bool allHeaders)
{
    const auto count = static_cast<short>(columns.size());
    if (count == 0) return;
    for (const CDGListItemParamCore* column : columns) {
        if (column->m_editItem > 0) DGHideItem(m_dialId, column->m_editItem);
    }
    DGListSetHeaderItemCount(m_dialId, m_listItem, 0);
    DGListSetTabFieldCount(m_dialId, m_listItem, count);
    std::vector<DGListTabData> tabs(columns.size());
    // Each field starts where the one before it ends: widths 50 and 80 give 0 to 50 and 50 to 130.
    // The running sum is a short, so the widths together must stay within 32767.
    short begin = 0;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        tabs[k].begPos = begin;
        tabs[k].endPos = static_cast<short>(begin + columns[k]->m_width);
        tabs[k].justFlag = columns[k]->m_justification;
        begin = tabs[k].endPos;
    }
    DGListSetTabData(m_dialId, m_listItem, count, tabs.data());
    const short titled = allHeaders ? count : static_cast<short>(count - 1);
    for (short k = 1; k <= titled; ++k) {
        DGListSetHeaderItemText(m_dialId, m_listItem, k, columns[static_cast<std::size_t>(k - 1)]->m_header);
        // The size flags are read first and written back as they were, so that only the clickable
        // flag changes.
        short sizeFlags = 0;
        bool clickable = false;
        DGListGetHeaderItemFlags(m_dialId, m_listItem, k, &sizeFlags, &clickable);
        DGListSetHeaderItemFlags(m_dialId, m_listItem, k, sizeFlags, true);
    }
    if (!allHeaders) DGListSetHeaderItemText(m_dialId, m_listItem, count, GS::UniString());
    for (short k = 1; k <= count; ++k) {
        const short editItem = columns[static_cast<std::size_t>(k - 1)]->m_editItem;
        if (editItem > 0) DGListSetDialItemOnTabField(m_dialId, m_listItem, k, editItem);
    }
    DGSetTabPageFixPoint(m_dialId, 1);
    DGSetTabPageGrowType(m_dialId, 3);
    const auto font = static_cast<short>(DGGetItemFont(m_dialId, m_listItem) & HeaderFontMask);
    const short headerItems = DGListGetHeaderItemCount(m_dialId, m_listItem);
    for (short k = 1; k <= headerItems; ++k) DGListSetHeaderItemFont(m_dialId, m_listItem, k, font);
}

void CDGListItemParamArray::SetList(bool enableEditItems)
{
    const short row = DGListGetSelected(m_dialId, m_listItem, 1);
    for (std::size_t k = 0; k < columns.size(); ++k) columns[k]->Func(row, static_cast<short>(k + 1), false);
    if (!enableEditItems) {
        const short rows = DGListGetItemCount(m_dialId, m_listItem);
        for (short r = 1; r <= rows; ++r) DGListRedrawItem(m_dialId, m_listItem, r);
        return;
    }
    for (const CDGListItemParamCore* column : columns) {
        if (column->m_editItem > 0) DGEnableItem(m_dialId, column->m_editItem);
    }
}

void CDGListItemParamArray::UpdateEditItem(short, short row)
{
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (columns[k]->m_editItem > 0) columns[k]->Func(row, static_cast<short>(k + 1), true);
    }
}

// Only the link to the tab field is removed. The columns keep their m_editItem, so a later
// InitializeList can lay the items over the fields again.
void CDGListItemParamArray::HideItem()
{
    for (std::size_t k = 0; k < columns.size(); ++k) {
        DGListSetDialItemOnTabField(m_dialId, m_listItem, static_cast<short>(k + 1), 0);
    }
}

// The row count is asked again after every step, and at most one loop does any work: five rows and
// a count of 3 delete twice and insert nothing.
void CDGListItemParamArray::SetItemCount(short count)
{
    while (DGListGetItemCount(m_dialId, m_listItem) > count) DGListDeleteItem(m_dialId, m_listItem, DG_LIST_BOTTOM);
    while (DGListGetItemCount(m_dialId, m_listItem) < count) DGListInsertItem(m_dialId, m_listItem, DG_LIST_BOTTOM);
}

short CDGListItemParamArray::DoMsgListHeaderResize(DG::ListBoxHeaderEventArg* event)
{
    if (event == nullptr) return 0;
    if (event->subMessage == DG_HEADER_END) {
        SetList(false);
    } else if (event->subMessage == DG_HEADER_CHANGING) {
        // itemIndex counts from 1, so it is checked against both ends before it becomes a vector
        // index.
        const short column = event->itemIndex;
        if (column < 1 || column > static_cast<short>(columns.size())) return 0;
        const short editItem = columns[static_cast<std::size_t>(column - 1)]->m_editItem;
        if (editItem > 0) {
            DGBeginMoveGrowItems(m_dialId);
            DGGrowItem(m_dialId, editItem, event->growSize, 0);
            DGEndMoveGrowItems(m_dialId);
        }
    }
    return 0;
}

void CDGListItemParamArray::Serialize(CGSArchive2Core& ar)
{
    int count = static_cast<int>(columns.size());
    if (!ar.IsLoading()) {
        ar.Serialize(count);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const auto column = static_cast<short>(k + 1);
            // The user may have dragged the headers since InitializeList, so the width is measured
            // on the list: a field from 50 to 145 is stored as 95.
            columns[k]->m_width = static_cast<short>(DGListGetTabFieldEndPosition(m_dialId, m_listItem, column) -
                                                     DGListGetTabFieldBegPosition(m_dialId, m_listItem, column));
            ar.Serialize(columns[k]->m_width);
        }
        return;
    }
    ar.Serialize(count);
    // A record written for another number of columns is dropped, as its widths could land on the
    // wrong columns.
    if (count != static_cast<int>(columns.size())) return;
    // Read all widths first: a record that ends early or holds a negative width changes nothing.
    std::vector<short> widths(columns.size());
    for (short& width : widths) ar.Serialize(width);
    for (short width : widths) {
        if (width < 0) return;
    }
    for (std::size_t k = 0; k < columns.size(); ++k) columns[k]->m_width = widths[k];
}

void CDGListItemParamArray::LoadHeaderPosition(short id)
{
    CGSArchive2 ar(RecordName(id, m_listItem).c_str());
    if (!ar.Open() || ar.GetVersion() != WidthRecordVersion) return;
    // Serialize reads into a local vector before it touches a column, so a throw halfway leaves
    // all widths as they were. Only the archive's unsigned int is caught here.
    try {
        Serialize(ar);
    } catch (unsigned int&) {
        // A record that ends early keeps the widths the owner gave.
    }
}

void CDGListItemParamArray::SaveHeaderPosition(short id)
{
    CGSArchive2 ar(RecordName(id, m_listItem).c_str());
    ar.Save(WidthRecordVersion);
    Serialize(ar);
}
