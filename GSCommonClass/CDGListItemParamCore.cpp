/*
 * Stores one list column's settings and fits its edit item to a cell, working from the item's
 * present rectangle because DG moves and resizes by differences.
 */
#include "CDGListItemParamCore.h"

#include "DG.h"

CDGListItemParamCore::CDGListItemParamCore(short dialId, short listItem, short width, const unsigned short* header,
                                           short justification, short editItem, short columnId)
    : m_dialId(dialId),
      m_width(width),
      m_header(header != nullptr ? GS::UniString(header) : GS::UniString()),
      m_justification(justification),
      m_editItem(editItem),
      m_listItem(listItem),
      m_columnId(columnId)
{
}

void CDGListItemParamCore::Func(short, short column, bool)
{
    DGListSetDialItemOnTabField(m_dialId, m_listItem, column, 0);
}

void CDGListItemParamCore::SetItemSize(short row, short column)
{
    if (m_editItem <= 0) return;
    // Only the masked bits come from the list's font; the rest come from the row, so the edit item
    // follows a row with a style of its own.
    const auto font = static_cast<short>((DGGetItemFont(m_dialId, m_listItem) & 12) |
                                         DGListGetItemStyle(m_dialId, m_listItem, row));
    DGSetItemFont(m_dialId, m_editItem, font);
    short left = 0, top = 0, right = 0, bottom = 0;
    DGGetItemRect(m_dialId, m_editItem, &left, &top, &right, &bottom);
    const short begin = DGListGetTabFieldBegPosition(m_dialId, m_listItem, column);
    const short end = DGListGetTabFieldEndPosition(m_dialId, m_listItem, column);
    short rowTop = 0, rowBottom = 0;
    DGListGetItemRect(m_dialId, m_listItem, row, nullptr, &rowTop, nullptr, &rowBottom);
    // With a cell from 50 to 130 and an item from 10 to 70, the move is 41 and the growth 18, so
    // the item ends up from 51 to 129.
    DGMoveGrowItem(m_dialId, m_editItem, static_cast<short>(begin - left + 1), static_cast<short>(rowTop - top + 1),
                   static_cast<short>((end - begin) - (right - left) - 2),
                   static_cast<short>((rowBottom - rowTop) - (bottom - top) - 2));
}
