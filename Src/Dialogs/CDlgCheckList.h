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

// The mark column of a check-box list: its cell shows "V" when the row's record has the property, and on the
// first selected row the dialog's check box lies over the cell and shows the row's state.
class CDlgCheckListMark : public CDGListItemParamCore {
public:
    CDlgCheckListMark(CDlgCheckList* dialog, short dialId, short listItem, short width, short justification,
                      short editItem);
    void Func(short row, short column, bool update) override;

private:
    CDlgCheckList* m_dialog;
};

// A modal dialog that sets one yes/no property on many records at once: each row of its list stands for a
// record, one column shows the property, and the check box laid over that column's cell in the selected row
// sets the property of every selected row to its own state. Works on the dialog's own records; OK never
// refuses, and the caller takes the records back after OK.
class CDlgCheckList : public CDGDlgCore {
public:
    CDlgCheckList(short resId, short listItem, short editItem);
    ~CDlgCheckList() override;

    // Whether the record of the row's user data has the property; sets it.
    virtual bool IsMarked(DGUserData record) const = 0;
    virtual void SetMarked(DGUserData record, bool marked) = 0;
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

    void AddColumn(std::unique_ptr<CDGListItemParamCore> column);
    // The columns of a list whose mark comes first: the mark column, the name column "名前" of the width and
    // justification, the filler; then FinishHeaderList.
    void SetMarkAndNameColumns(short dialId, std::unique_ptr<CDlgCheckListMark> mark, short nameWidth,
                               short nameJustification);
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
    // Gives every selected row the state of the check box, under the progress window.
    void DoMsgChangeCheck(short dialId);
    // Lays the check box over the first selected row and redraws every row.
    void SetList();

    // The column that shows the record's name (from 1).
    short m_nameColumn = 2;

private:
    short m_listItem;
    short m_editItem;
    std::unique_ptr<CDGListItemParamArray> m_columnSet;
    std::vector<std::unique_ptr<CDGListItemParamCore>> m_columns;
};

// UTF-16 text for the column constructors.
inline const unsigned short* ColumnHeader(const char16_t* text)
{
    return reinterpret_cast<const unsigned short*>(text);
}
