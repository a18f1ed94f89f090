// DG pop-up controls: entries with texts and 64-bit user data, one selected.
#include "DGState.hpp"

using namespace DGModel;

namespace {

// Stores a pop-up's entries in the item's popup vector and its selection in value, as a position
// from 1 with 0 for none. Each call finds its item through FindPopUp, which logs a fault for a
// missing dialog or item or a wrong kind; the text and user data calls go on through FindEntry.
// Inserting and deleting shift value along with the entries, so the same entry stays selected.
// After a failed look-up the getters answer 0 or an empty text.
Item* FindPopUp(const char* call, short dialId, short item) { return FindItem(call, dialId, item, DG_ITM_POPUP); }

// The entry at pos (from 1, DG_POPUP_BOTTOM the last); null with a fault.
PopUpEntry* FindEntry(const char* call, short dialId, short item, short pos)
{
    Item* popup = FindPopUp(call, dialId, item);
    if (popup == nullptr) return nullptr;
    const long count = static_cast<long>(popup->popup.size());
    // In a pop-up without entries DG_POPUP_BOTTOM becomes 0 and fails the range check below.
    const long index = pos == DG_POPUP_BOTTOM ? count : pos;
    if (index < 1 || index > count) {
        Fault(std::string(call) + ": " + Describe(dialId, item) + " has no entry " + std::to_string(pos));
        return nullptr;
    }
    // The pointer goes into the vector, so use it before the next insert or delete.
    return &popup->popup[static_cast<std::size_t>(index - 1)];
}

}  // namespace

void DGPopUpInsertItem(short dialId, short item, short pos)
{
    Item* popup = FindPopUp("DGPopUpInsertItem", dialId, item);
    if (popup == nullptr) return;
    const long count = static_cast<long>(popup->popup.size());
    // Positions are shorts, hence the cap of 32767 entries. Position count + 1 appends: with 3
    // entries, 1 to 4 are valid.
    if (count >= 32767 || (pos != DG_POPUP_BOTTOM && (pos < 1 || pos > count + 1))) {
        Fault("DGPopUpInsertItem: " + Describe(dialId, item) + " cannot take an entry at " + std::to_string(pos));
        return;
    }
    const long index = pos == DG_POPUP_BOTTOM ? count + 1 : pos;
    popup->popup.insert(popup->popup.begin() + (index - 1), PopUpEntry());
    // With entry 2 selected, an insert at 2 moves the selection to 3 and one at 3 leaves it. No
    // selection (0) stays 0, as index is at least 1.
    if (popup->value >= index) ++popup->value;
}

void DGPopUpDeleteItem(short dialId, short item, short pos)
{
    Item* popup = FindPopUp("DGPopUpDeleteItem", dialId, item);
    if (popup == nullptr) return;
    if (pos == DG_ALL_ITEMS) {
        popup->popup.clear();
        popup->value = 0;
        return;
    }
    const long count = static_cast<long>(popup->popup.size());
    const long index = pos == DG_POPUP_BOTTOM ? count : pos;
    if (index < 1 || index > count) {
        Fault("DGPopUpDeleteItem: " + Describe(dialId, item) + " has no entry " + std::to_string(pos));
        return;
    }
    popup->popup.erase(popup->popup.begin() + (index - 1));
    // Deleting the selected entry leaves nothing selected; no neighbour takes its place.
    if (popup->value == index) {
        popup->value = 0;
    } else if (popup->value > index) {
        // With entry 4 selected, deleting entry 2 makes it entry 3.
        --popup->value;
    }
}

short DGPopUpGetItemCount(short dialId, short item)
{
    const Item* popup = FindPopUp("DGPopUpGetItemCount", dialId, item);
    return popup != nullptr ? static_cast<short>(popup->popup.size()) : 0;
}

void DGPopUpSetItemText(short dialId, short item, short pos, const GS::UniString& text)
{
    PopUpEntry* entry = FindEntry("DGPopUpSetItemText", dialId, item, pos);
    if (entry != nullptr) entry->text = text;
}

GS::UniString DGPopUpGetItemText(short dialId, short item, short pos)
{
    const PopUpEntry* entry = FindEntry("DGPopUpGetItemText", dialId, item, pos);
    return entry != nullptr ? entry->text : GS::UniString();
}

void DGPopUpSetItemUserData(short dialId, short item, short pos, DGUserData userData)
{
    PopUpEntry* entry = FindEntry("DGPopUpSetItemUserData", dialId, item, pos);
    if (entry != nullptr) entry->userData = userData;
}

DGUserData DGPopUpGetItemUserData(short dialId, short item, short pos)
{
    const PopUpEntry* entry = FindEntry("DGPopUpGetItemUserData", dialId, item, pos);
    return entry != nullptr ? entry->userData : 0;
}

void DGPopUpSelectItem(short dialId, short item, short pos)
{
    Item* popup = FindPopUp("DGPopUpSelectItem", dialId, item);
    if (popup == nullptr) return;
    const long index = pos == DG_POPUP_BOTTOM ? static_cast<long>(popup->popup.size()) : pos;
    SetLongValue("DGPopUpSelectItem", dialId, *popup, index);
}

short DGPopUpGetSelected(short dialId, short item)
{
    const Item* popup = FindPopUp("DGPopUpGetSelected", dialId, item);
    return popup != nullptr ? static_cast<short>(popup->value) : 0;
}
