#pragma once

#include "CDGListItemParamCore.h"
#include "DGEventArgs.hpp"

#include <string>
#include <vector>

class CGSArchive2Core;

// The columns of one DG list box (column k is columns[k - 1]). The owner creates the columns, appends
// them and deletes them. Builds the list's tab fields and headers, lays edit items over the selected row's
// cells, follows the user's header resizing, and keeps the column widths per list in the project's module
// data (record "%6d-%d" of an id and the list item, version 1000).
class CDGListItemParamArray {
public:
    CDGListItemParamArray(short dialId, short listItem) : m_dialId(dialId), m_listItem(listItem) {}

    void Add(CDGListItemParamCore* column) { columns.push_back(column); }
    int GetSize() const { return static_cast<int>(columns.size()); }

    // Tab fields one after another from the widths, header texts (with false the last column's header is
    // empty), edit items on their tab fields, header fonts from the list's.
    void InitializeList(bool allHeaders);
    // Every column's Func for the first selected row (0 when none); then false redraws every row, true
    // enables the edit items.
    void SetList(bool enableEditItems);
    // Every column with an edit item takes the row's edited value back.
    void UpdateEditItem(short dialId, short row);
    // Takes the dialog items off every column's tab field.
    void HideItem();
    // Gives the list exactly count rows: rows deleted from the bottom, or empty rows inserted there.
    void SetItemCount(short count);
    // Resizing (DG_HEADER_CHANGING) grows the resized column's edit item with it; the end
    // (DG_HEADER_END) refreshes the cells. 0.
    short DoMsgListHeaderResize(DG::ListBoxHeaderEventArg* event);
    // The stored widths replace the columns' when the record is of version 1000 and holds exactly one width
    // per column, all of them readable and not negative; otherwise nothing changes.
    void LoadHeaderPosition(short id);
    // Stores the list's current tab-field widths (also into the columns).
    void SaveHeaderPosition(short id);
    // int32 column count, then one int16 width per column. Reading throws the archive's unsigned int when
    // the record ends early and takes the widths only when the count matches.
    void Serialize(CGSArchive2Core& ar);

    // The record name: id right-aligned in six characters, a hyphen, the list item.
    static std::string RecordName(short id, short listItem);

    std::vector<CDGListItemParamCore*> columns;

private:
    short m_dialId;
    short m_listItem;
};
