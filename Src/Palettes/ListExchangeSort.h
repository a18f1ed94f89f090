// The header sort of the calculation-tree palette's lists: the arrows of a header click and the exchange
// procedure that orders the rows. The procedure compares each row with every later one and exchanges them at
// once when they are out of order, so equal keys end where the exchanges leave them; the keys are read once per
// row beforehand, so the comparisons cost no more than comparing the keys.
#pragma once

#include <utility>
#include <vector>

#include "DG.h"

namespace ListSort {

constexpr short ArrowNone = 0;
constexpr short ArrowUp = 1;
constexpr short ArrowDown = 2;

// The arrow after a click: ascending from none or descending, descending from ascending; others stay.
inline short NextArrow(short before)
{
    if (before == ArrowNone || before == ArrowDown) return ArrowUp;
    if (before == ArrowUp) return ArrowDown;
    return before;
}

// The clicked header's arrow toggled and every other header's cleared; the new arrow.
inline short ToggleArrows(short dialId, short list, short column)
{
    const short arrow = NextArrow(DGListGetHeaderItemArrowType(dialId, list, column));
    const short headers = DGListGetHeaderItemCount(dialId, list);
    for (short header = 1; header <= headers; ++header) {
        DGListSetHeaderItemArrowType(dialId, list, header, header == column ? arrow : ArrowNone);
    }
    return arrow;
}

// Whether a comparison (negative, 0, positive as a sorts before, with or after b) exchanges a and b.
inline bool OutOfOrder(int comparison, short arrow) { return arrow == ArrowUp ? comparison > 0 : comparison < 0; }

inline int Sign(long long value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// Orders the rows (from 0) with their keys; done(i, row) is told each row once it is final.
template <class Row, class Key, class Compare, class Done>
void ExchangeSort(std::vector<Row>& rows, std::vector<Key>& keys, short arrow, Compare compare, Done done)
{
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (OutOfOrder(compare(keys[i], keys[j]), arrow)) {
                std::swap(rows[i], rows[j]);
                std::swap(keys[i], keys[j]);
            }
        }
        if (!done(i, rows[i])) return;
    }
}

}  // namespace ListSort
