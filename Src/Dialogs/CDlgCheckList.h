#pragma once

#include <memory>
#include <vector>

#include "CDGDlgCore.h"
#include "CDGListItemParamArray.h"
#include "CDGListItemParamCore.h"
#include "CSelectList.h"
#include "DG.h"
#include "UniString.hpp"

class CDlgCheckList;

// UTF-16 text for the column constructors.
inline const unsigned short* ColumnHeader(const char16_t* text)
{
    return reinterpret_cast<const unsigned short*>(text);
}

// The mark column of a check-box list: its cell shows "V" when the row's record has the property, and on the
// first selected row the dialog's check box lies over the cell and shows the row's state. A record without the
// property at all (HasMark false) shows an empty cell and takes no check box. The state lies with the dialog
// (IsMarked and SetMarked of the dialog), unless a column of a record type reads and sets it itself.
class CDlgCheckListMark : public CDGListItemParamCore {
public:
    // dialog may be null for a column that keeps the state in its records.
    CDlgCheckListMark(CDlgCheckList* dialog, short dialId, short listItem, short width, short justification,
                      short editItem, const unsigned short* header = ColumnHeader(u""));
    void Func(short row, short column, bool update) override;

    // Whether the record of a row's user data takes part at all; every record does unless a column says no.
    virtual bool HasMark(DGUserData) const { return true; }
    // The record's state; sets it. Both ask the dialog unless a column overrides them.
    virtual bool IsMarked(DGUserData record) const;
    virtual void SetMarked(DGUserData record, bool marked);

    // The mark text of a state: "V" when it holds, else empty.
    static GS::UniString MarkText(bool marked);

protected:
    // Lays the check box over the cell of the row and gives it the state.
    void PlaceCheckBox(short row, short column, bool marked);
    // Takes the check box off the column.
    void RemoveCheckBox(short column);

private:
    CDlgCheckList* m_dialog;
};

// A modal dialog that sets one yes/no property on many records at once: each row of its list stands for a
// record, a mark column shows the property, and the check box laid over that column's cell in the selected row
// sets the property of every selected row to its own state. Works on the dialog's own records; OK never
// refuses, and the caller takes the records back after OK.
class CDlgCheckList : public CDGDlgCore {
public:
    CDlgCheckList(short resId, short listItem, short editItem);
    ~CDlgCheckList() override;

    // Whether the record of the row's user data has the property; sets it. The dialog's mark columns ask
    // these unless they keep the state in the records themselves (then these are not asked: false, nothing).
    virtual bool IsMarked(DGUserData) const { return false; }
    virtual void SetMarked(DGUserData, bool) {}
    // The text of the record's name column.
    virtual GS::UniString GetName(DGUserData record) const = 0;

    void DoMsgInit(short dialId) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    void DoMsgResize(short dialId, DG::ResizeEventArg* event) override;
    short DoMsgListHeaderResize(short dialId, short item, DG::ListBoxHeaderEventArg* event) override;
    short DoMsgClose(short dialId, short item) override;

    short GetListItem() const { return m_listItem; }
    short GetEditItem() const { return m_editItem; }

protected:
    // Appends the columns (AddColumn), then FinishHeaderList.
    virtual void SetHeaderList(short dialId) = 0;
    // The user data of every row, top row first.
    virtual std::vector<DGUserData> GetRows() const = 0;
    // Whether toggling sets the row's record; every selected row unless a list passes some over.
    virtual bool TakesToggle(short, short, DGUserData) const { return true; }
    // The text of the name column of a row; the record's name unless a list names its rows otherwise.
    virtual GS::UniString GetRowText(short, DGUserData record) const { return GetName(record); }

    void AddColumn(std::unique_ptr<CDGListItemParamCore> column);
    // The columns of a list whose mark comes first: the mark column, the name column "名前" of the width and
    // justification, the filler; then FinishHeaderList.
    void SetMarkAndNameColumns(short dialId, std::unique_ptr<CDlgCheckListMark> mark, short nameWidth,
                               short nameJustification);
    // The columns of a list whose name comes first: the name column "名前" of the width and justification, the
    // mark column, the filler; then FinishHeaderList.
    void SetNameAndMarkColumns(short dialId, std::unique_ptr<CDlgCheckListMark> mark, short nameWidth,
                               short nameJustification);
    // Appends the filler column that ends every list: width 0, no header, right-justified.
    void AddFillerColumn(short dialId);
    // The stored widths, the tab fields and headers, the header's second flag on, and header font 32 for the
    // columns without a cell editor.
    void FinishHeaderList(short dialId);
    // Makes the column set of the list (the columns are appended by SetHeaderList).
    void MakeColumnSet(short dialId);
    // Adjusts the row count to the records and draws every row.
    void SetListItem(short dialId);
    // Draws one row: the mark columns from the record, and the name column.
    void SetListItem(short dialId, short row, DGUserData record);
    // The selected rows, ascending.
    CSelectList GetSelList(short dialId) const;
    // Gives every selected row the state of the check box of the mark column that the item edits, under the
    // progress window; nothing for an item that edits no mark column.
    void DoMsgChangeCheck(short dialId, short item);
    void DoMsgChangeCheck(short dialId) { DoMsgChangeCheck(dialId, m_editItem); }
    // Lays the check box over the first selected row and redraws every row.
    void SetList();
    // The mark column whose cell editor is the item; null when none is.
    CDlgCheckListMark* MarkColumn(short editItem) const;

    // A list made at run time: its item, known once it is made.
    void SetListItemId(short listItem) { m_listItem = listItem; }

    // The column that shows the record's name (from 1).
    short m_nameColumn = 2;

private:
    short m_listItem;
    short m_editItem;
    std::unique_ptr<CDGListItemParamArray> m_columnSet;
    std::vector<std::unique_ptr<CDGListItemParamCore>> m_columns;
};
