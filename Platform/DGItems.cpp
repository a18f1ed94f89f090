// DG items: state, texts, values, fonts, rectangles and items added at run time.
#include "DGState.hpp"

#include <algorithm>
#include <locale>
#include <sstream>

using namespace DGModel;

namespace {

// Lists the kinds whose number DGGetItemValLong can read. SetLongValue has a case for the same
// kinds, so a kind added to one switch belongs in the other too, or it could be written but not
// read back.
bool TakesLongValue(short kind)
{
    switch (kind) {
    case DG_ITM_CHECKBOX:
    case DG_ITM_PUSHCHECK:
    case DG_ITM_RADIOBUTTON:
    case DG_ITM_POPUP:
    case DG_ITM_INTEDIT:
    case DG_ITM_REALEDIT:
    case DG_ITM_USERCONTROL:
    case DG_ITM_TABCONTROL:
    case DG_ITM_SPLITTER:
        return true;
    default:
        return false;
    }
}

Item* FindValueItem(const char* call, short dialId, short item)
{
    Item* found = FindItem(call, dialId, item);
    // The kind is tested only once the item exists. A caller gets null both for a missing item and
    // for a kind without a value, so one null check covers both cases.
    if (found != nullptr && !TakesLongValue(found->kind)) {
        Fault(std::string(call) + ": " + Describe(dialId, item) + " has no value (kind " +
              std::to_string(found->kind) + ")");
        return nullptr;
    }
    return found;
}

// Narrower than FindValueItem: just the two number edits pass, because they alone work with
// doubles and with minimum and maximum bounds here.
Item* FindEditItem(const char* call, short dialId, short item)
{
    Item* found = FindItem(call, dialId, item);
    if (found != nullptr && found->kind != DG_ITM_INTEDIT && found->kind != DG_ITM_REALEDIT) {
        Fault(std::string(call) + ": " + Describe(dialId, item) + " is not a number edit");
        return nullptr;
    }
    return found;
}

std::string FormatReal(double value)
{
    std::ostringstream out;
    // The classic locale keeps the decimal separator a point whatever the global locale is. The
    // stream's default precision of six significant digits applies, so 0.5 gives "0.5", 2.0 gives
    // "2" and 1234567.0 gives "1.23457e+06".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

void SetEnabled(const char* call, short dialId, short item, bool enabled)
{
    // DG_ALL_ITEMS is handled before FindItem because it stands for the whole dialog and not for
    // one item number. On an empty dialog the loop simply does nothing.
    if (item == DG_ALL_ITEMS) {
        Dialog* dialog = FindDialog(call, dialId);
        if (dialog == nullptr) return;
        for (auto& [number, each] : dialog->items) each.enabled = enabled;
        return;
    }
    Item* found = FindItem(call, dialId, item);
    if (found != nullptr) found->enabled = enabled;
}

}  // namespace

namespace DGModel {

// Stores a number by the rules of the item's kind and returns false, with the old value kept, when
// it is refused. The item must belong to dialId, since the radio button case walks that dialog's
// items without a null check.
bool SetLongValue(const char* call, short dialId, Item& item, long value)
{
    switch (item.kind) {
    case DG_ITM_CHECKBOX:
    case DG_ITM_PUSHCHECK:
    case DG_ITM_RADIOBUTTON:
        item.value = value != 0 ? 1 : 0;
        // Switching a radio button on switches off the others of its group, so at most one stays
        // on. Group 0 means no group: such buttons do not affect each other. Switching a button
        // off leaves the rest alone, so a group may end up with none on.
        if (item.kind == DG_ITM_RADIOBUTTON && item.value == 1 && item.group != 0) {
            for (auto& [number, other] : PeekDialog(dialId)->items) {
                if (&other != &item && other.kind == DG_ITM_RADIOBUTTON && other.group == item.group) other.value = 0;
            }
        }
        return true;
    case DG_ITM_POPUP:
        // Entries count from 1 and 0 means nothing is chosen. With 3 entries, 0 to 3 are accepted
        // and 4 is a fault.
        if (value < 0 || value > static_cast<long>(item.popup.size())) {
            Fault(std::string(call) + ": " + Describe(dialId, item.number) + " has no entry " + std::to_string(value));
            return false;
        }
        item.value = value;
        return true;
    case DG_ITM_TABCONTROL:
        // Unlike a popup, a tab control has no empty choice: 0 is refused, and so is every value
        // while there are no pages.
        if (value < 1 || value > static_cast<long>(item.pageIds.size())) {
            Fault(std::string(call) + ": " + Describe(dialId, item.number) + " has no page " + std::to_string(value));
            return false;
        }
        item.value = value;
        return true;
    case DG_ITM_REALEDIT:
        // A real edit is read back from real, so this assignment is the one that the getters see.
        item.real = static_cast<double>(value);
        item.value = value;
        return true;
    case DG_ITM_INTEDIT:
    case DG_ITM_USERCONTROL:
    case DG_ITM_SPLITTER:
        // Both fields are written so that value and real agree for these kinds; value is the one
        // the getters read.
        item.value = value;
        item.real = static_cast<double>(value);
        return true;
    default:
        Fault(std::string(call) + ": " + Describe(dialId, item.number) + " has no value (kind " +
              std::to_string(item.kind) + ")");
        return false;
    }
}

}  // namespace DGModel

void DGEnableItem(short dialId, short item) { SetEnabled("DGEnableItem", dialId, item, true); }

void DGDisableItem(short dialId, short item) { SetEnabled("DGDisableItem", dialId, item, false); }

bool DGIsItemEnabled(short dialId, short item)
{
    const Item* found = FindItem("DGIsItemEnabled", dialId, item);
    return found != nullptr && found->enabled;
}

void DGShowItem(short dialId, short item)
{
    Item* found = FindItem("DGShowItem", dialId, item);
    if (found != nullptr) found->visible = true;
}

void DGHideItem(short dialId, short item)
{
    Item* found = FindItem("DGHideItem", dialId, item);
    if (found != nullptr) found->visible = false;
}

bool DGIsItemVisible(short dialId, short item)
{
    const Item* found = FindItem("DGIsItemVisible", dialId, item);
    return found != nullptr && found->visible;
}

GS::UniString DGGetItemText(short dialId, short item)
{
    // Popups and number edits have no text of their own: it is derived from the current value at
    // each call. The other kinds return the stored text.
    const Item* found = FindItem("DGGetItemText", dialId, item);
    if (found == nullptr) return GS::UniString();
    switch (found->kind) {
    case DG_ITM_POPUP:
        // The chosen entry counts from 1 and the vector from 0, so value 2 reads popup[1]. Value
        // 0, nothing chosen, must not reach the index and gives an empty string.
        return found->value >= 1 ? found->popup[static_cast<std::size_t>(found->value - 1)].text : GS::UniString();
    case DG_ITM_INTEDIT:
        return GS::UniString(std::to_string(found->value), CC_UTF8);
    case DG_ITM_REALEDIT:
        return GS::UniString(FormatReal(found->real), CC_UTF8);
    default:
        return found->text;
    }
}

void DGSetItemText(short dialId, short item, const GS::UniString& text)
{
    Item* found = FindItem("DGSetItemText", dialId, item);
    if (found == nullptr) return;
    // The text of these kinds follows from their value, so a stored text would never be returned
    // by DGGetItemText. Callers have to set the value instead.
    if (found->kind == DG_ITM_POPUP || found->kind == DG_ITM_INTEDIT || found->kind == DG_ITM_REALEDIT) {
        Fault("DGSetItemText: " + Describe(dialId, item) + " takes no text (kind " + std::to_string(found->kind) + ")");
        return;
    }
    found->text = text;
}

void DGSetItemIcon(short dialId, short item, short iconId)
{
    // The extra argument restricts the lookup to icon items. The resource is checked before the
    // assignment, so an unknown icon number leaves the current icon in place.
    Item* found = FindItem("DGSetItemIcon", dialId, item, DG_ITM_ICON);
    if (found == nullptr) return;
    if (!DGResources::IconName(iconId)) {
        Fault("DGSetItemIcon: " + Describe(dialId, item) + ": no icon resource " + std::to_string(iconId));
        return;
    }
    found->iconId = iconId;
}

short DGGetItemIcon(short dialId, short item)
{
    const Item* found = FindItem("DGGetItemIcon", dialId, item, DG_ITM_ICON);
    return found == nullptr ? 0 : found->iconId;
}

long DGGetItemValLong(short dialId, short item)
{
    const Item* found = FindValueItem("DGGetItemValLong", dialId, item);
    if (found == nullptr) return 0;
    // For a real edit the fraction is cut off towards zero: 2.7 reads as 2 and -2.7 as -2.
    return found->kind == DG_ITM_REALEDIT ? static_cast<long>(found->real) : found->value;
}

void DGSetItemValLong(short dialId, short item, long value)
{
    // Uses plain FindItem because SetLongValue itself reports a kind without a value; going
    // through FindValueItem would test the kind twice.
    Item* found = FindItem("DGSetItemValLong", dialId, item);
    if (found != nullptr) SetLongValue("DGSetItemValLong", dialId, *found, value);
}

double DGGetItemValDouble(short dialId, short item)
{
    const Item* found = FindEditItem("DGGetItemValDouble", dialId, item);
    if (found == nullptr) return 0.0;
    return found->kind == DG_ITM_REALEDIT ? found->real : static_cast<double>(found->value);
}

void DGSetItemValDouble(short dialId, short item, double value)
{
    Item* found = FindEditItem("DGSetItemValDouble", dialId, item);
    if (found == nullptr) return;
    // A real edit changes only real here and its value field keeps the older number, so readers
    // must choose the field by kind. An integer edit truncates first and then copies back: 3.9
    // stores value 3 and real 3.0.
    if (found->kind == DG_ITM_REALEDIT) {
        found->real = value;
    } else {
        found->value = static_cast<long>(value);
        found->real = static_cast<double>(found->value);
    }
}

// The long versions forward to the double ones, so both share one stored bound and a fault names
// the common call "DGSetItemMin" or "DGSetItemMax".
void DGSetItemMinLong(short dialId, short item, long value) { DGSetItemMinDouble(dialId, item, static_cast<double>(value)); }

void DGSetItemMaxLong(short dialId, short item, long value) { DGSetItemMaxDouble(dialId, item, static_cast<double>(value)); }

void DGSetItemMinDouble(short dialId, short item, double value)
{
    Item* found = FindEditItem("DGSetItemMin", dialId, item);
    if (found == nullptr) return;
    // The flag tells a bound that was set from one that was not, so 0 can be a real minimum. The
    // current value is not touched.
    found->hasMin = true;
    found->minValue = value;
}

void DGSetItemMaxDouble(short dialId, short item, double value)
{
    Item* found = FindEditItem("DGSetItemMax", dialId, item);
    if (found == nullptr) return;
    found->hasMax = true;
    found->maxValue = value;
}

short DGGetItemFont(short dialId, short item)
{
    const Item* found = FindItem("DGGetItemFont", dialId, item);
    return found != nullptr ? found->font : 0;
}

void DGSetItemFont(short dialId, short item, short font)
{
    Item* found = FindItem("DGSetItemFont", dialId, item);
    if (found != nullptr) found->font = font;
}

void DGGetItemRect(short dialId, short item, short* left, short* top, short* right, short* bottom)
{
    const Item* found = FindItem("DGGetItemRect", dialId, item);
    // A default item supplies the four numbers when the lookup fails, so the outputs are written
    // in both cases. Null pointers are skipped, which lets a caller ask for single edges.
    const Item none;
    const Item& source = found != nullptr ? *found : none;
    if (left != nullptr) *left = source.left;
    if (top != nullptr) *top = source.top;
    if (right != nullptr) *right = source.right;
    if (bottom != nullptr) *bottom = source.bottom;
}

void DGMoveGrowItem(short dialId, short item, short hDisp, short vDisp, short hGrow, short vGrow)
{
    Item* found = FindItem("DGMoveGrowItem", dialId, item);
    if (found == nullptr) return;
    found->left = static_cast<short>(found->left + hDisp);
    found->top = static_cast<short>(found->top + vDisp);
    // The far edges take the displacement as well as the growth, otherwise a move would change the
    // size. With left 10, right 50, hDisp 5 and hGrow 20 the result is left 15 and right 75: the
    // width goes from 40 to 60.
    found->right = static_cast<short>(found->right + hDisp + hGrow);
    found->bottom = static_cast<short>(found->bottom + vDisp + vGrow);
}

void DGMoveItem(short dialId, short item, short hDisp, short vDisp) { DGMoveGrowItem(dialId, item, hDisp, vDisp, 0, 0); }

void DGGrowItem(short dialId, short item, short hGrow, short vGrow) { DGMoveGrowItem(dialId, item, 0, 0, hGrow, vGrow); }

void DGBeginMoveGrowItems(short dialId)
{
    Dialog* dialog = FindDialog("DGBeginMoveGrowItems", dialId);
    // Batches nest by counting. The counter does not delay anything: DGMoveGrowItem changes the
    // rectangle at once, inside or outside a batch.
    if (dialog != nullptr) ++dialog->moveGrowDepth;
}

void DGEndMoveGrowItems(short dialId)
{
    Dialog* dialog = FindDialog("DGEndMoveGrowItems", dialId);
    if (dialog == nullptr) return;
    // An end without a begin is a fault and leaves the counter at 0, so it cannot go negative.
    if (dialog->moveGrowDepth == 0) {
        Fault("DGEndMoveGrowItems: dialog " + std::to_string(dialId) + " has no move-and-grow batch open");
        return;
    }
    --dialog->moveGrowDepth;
}

void DGRedrawItem(short dialId, short item)
{
    if (Item* found = FindItem("DGRedrawItem", dialId, item)) ++found->redraws;
}

short DGAppendDialogItem(short dialId, short kind, short type, short frame, short left, short top, short width,
                         short height)
{
    Dialog* dialog = FindDialog("DGAppendDialogItem", dialId);
    if (dialog == nullptr) return 0;
    if (kind < DG_ITM_BUTTON || kind > DG_ITM_PUSHCHECK) {
        Fault("DGAppendDialogItem: unknown item kind " + std::to_string(kind));
        return 0;
    }
    // Takes the highest number in use plus one and does not fill gaps: items 1, 2 and 5 give 6.
    // Removing the highest item makes its number available again.
    const short number = dialog->items.empty() ? 1 : static_cast<short>(dialog->items.rbegin()->first + 1);
    Item item;
    item.number = number;
    item.kind = kind;
    item.appendType = type;
    item.appendFrame = frame;
    item.left = left;
    item.top = top;
    // Callers give a size but items store edges: left 10 with width 80 gives right 90.
    item.right = static_cast<short>(left + width);
    item.bottom = static_cast<short>(top + height);
    if (kind == DG_ITM_LISTBOX) item.list.multiSelect = (type & DG_LIST_APPEND_MULTISELECT) != 0;
    dialog->items[number] = std::move(item);
    return number;
}

void DGRemoveDialogItem(short dialId, short item)
{
    // The successful lookup shows that the dialog exists, so the PeekDialog result can be
    // dereferenced. Remaining items keep their numbers, and pointers to the erased item are no
    // longer valid.
    if (FindItem("DGRemoveDialogItem", dialId, item) != nullptr) PeekDialog(dialId)->items.erase(item);
}

short DGGetItemKind(short dialId, short item)
{
    // PeekItem takes no call name to report under; a missing item simply gives kind 0.
    const Item* found = PeekItem(dialId, item);
    return found != nullptr ? found->kind : 0;
}
