#pragma once

#include "UniString.hpp"

// One column of a DG list box: its tab field's width and justification, its header text, and an optional
// dialog item laid over the cell of the edited row. Func fills or edits a cell; the palettes, dialogs and
// outputs derive their columns from it.
class CDGListItemParamCore {
public:
    // header: UTF-16, may be null (empty). editItem 0 or negative: the column has none.
    CDGListItemParamCore(short dialId, short listItem, short width, const unsigned short* header,
                         short justification, short editItem, short columnId);
    virtual ~CDGListItemParamCore() = default;

    // Fills the cell of the row and column (from 1) from the owner's data (update false) or takes the
    // edited value back (update true). The base takes any dialog item off the column's tab field.
    virtual void Func(short row, short column, bool update);

    // Moves and sizes the edit item over the cell, one pixel inside on every side, with the list's font
    // (masked with 12) and the row's style.
    void SetItemSize(short row, short column);

    short m_dialId;
    short m_width;
    GS::UniString m_header;
    short m_justification;
    short m_editItem;
    short m_listItem;
    short m_columnId;
    Int32 m_value = 0;
};
