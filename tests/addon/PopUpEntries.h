// What a dialog's pop-up offers and shows, by the values its entries carry.
#pragma once

#include <vector>

#include "DG.h"

// The values of the pop-up's entries, in order.
inline std::vector<long long> PopUpValues(short dialId, short item)
{
    std::vector<long long> values;
    for (short i = 1; i <= DGPopUpGetItemCount(dialId, item); ++i) {
        values.push_back(DGPopUpGetItemUserData(dialId, item, i));
    }
    return values;
}

// The value of the selected entry; -1 when none is selected.
inline long long PopUpSelectedValue(short dialId, short item)
{
    const short entry = DGPopUpGetSelected(dialId, item);
    return entry < 1 ? -1 : DGPopUpGetItemUserData(dialId, item, entry);
}
