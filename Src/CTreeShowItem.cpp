/*
 * Names the three switches once, in the order they are stored.
 */
#include "CTreeShowItem.h"

#include "CStoredFields.h"

template <class Io>
void CTreeShowItem::Fields(Io& io)
{
    io(showFloorArea)(showTotalArea)(showItemNo);
}
STORED_FIELDS_ENTRY_POINTS(CTreeShowItem)
