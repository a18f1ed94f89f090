// DG list boxes: rows with tab field texts, user data, colours and styles,
// selection, tab fields with dialog items laid over them, and the header.
#include "DGState.hpp"

#include <algorithm>

using namespace DGModel;

namespace {

// Common entry to the list calls: the kind argument makes the lookup accept list boxes only, so
// callers may use the list part of the item without testing the kind.
Item* FindList(const char* call, short dialId, short item) { return FindItem(call, dialId, item, DG_ITM_LISTBOX); }

// The row (from 1) of a list; null with a fault.
ListRow* FindRow(const char* call, short dialId, short item, short row)
{
    Item* list = FindList(call, dialId, item);
    if (list == nullptr) return nullptr;
    if (row < 1 || row > static_cast<short>(list->list.rows.size())) {
        Fault(std::string(call) + ": " + Describe(dialId, item) + " has no row " + std::to_string(row));
        return nullptr;
    }
    // Row 1 is stored at index 0. The pointer leads into the row container, so it must not be kept
    // across an insertion or deletion of rows.
    return &list->list.rows[static_cast<std::size_t>(row - 1)];
}

bool ValidTab(const char* call, short dialId, const Item& list, short tab)
{
    // A list without tab fields still counts as having one, which lets DGListSetItemText write to
    // tab 1 of a plain list. With 0 or 1 tab fields only tab 1 passes; with 3, tabs 1 to 3 do.
    if (tab >= 1 && tab <= static_cast<short>(std::max<std::size_t>(list.list.tabs.size(), 1))) return true;
    Fault(std::string(call) + ": " + Describe(dialId, list.number) + " has no tab field " + std::to_string(tab));
    return false;
}

DGListTabData* FindTab(const char* call, short dialId, short item, short tab)
{
    Item* list = FindList(call, dialId, item);
    if (list == nullptr) return nullptr;
    // Stricter than ValidTab: here a stored tab record is needed, so tab 1 of a list without tab
    // fields is refused. Position calls use this one, text and colour calls the other.
    if (tab < 1 || tab > static_cast<short>(list->list.tabs.size())) {
        Fault(std::string(call) + ": " + Describe(dialId, item) + " has no tab field " + std::to_string(tab));
        return nullptr;
    }
    return &list->list.tabs[static_cast<std::size_t>(tab - 1)];
}

// Header items are numbered from 1 in their own range, which DGListSetHeaderItemCount can make
// different from the number of tab fields.
ListHeaderItem* FindHeaderItem(const char* call, short dialId, short item, short headerItem)
{
    Item* list = FindList(call, dialId, item);
    if (list == nullptr) return nullptr;
    if (headerItem < 1 || headerItem > static_cast<short>(list->list.header.size())) {
        Fault(std::string(call) + ": " + Describe(dialId, item) + " has no header item " +
              std::to_string(headerItem));
        return nullptr;
    }
    return &list->list.header[static_cast<std::size_t>(headerItem - 1)];
}

}  // namespace

void DGListInsertItem(short dialId, short item, short pos)
{
    Item* list = FindList("DGListInsertItem", dialId, item);
    if (list == nullptr) return;
    auto& rows = list->list.rows;
    const long count = static_cast<long>(rows.size());
    // Rows are numbered with short, so 32767 is the most a list may hold. A position may be one
    // past the end: with 3 rows, 1 to 4 are accepted and 4 appends.
    if (count >= 32767 || (pos != DG_LIST_BOTTOM && (pos < 1 || pos > count + 1))) {
        Fault("DGListInsertItem: " + Describe(dialId, item) + " cannot take a row at " + std::to_string(pos));
        return;
    }
    // DG_LIST_BOTTOM becomes the position after the last row. With 3 rows, position 2 inserts at
    // index 1 and the old rows 2 and 3 become 3 and 4, taking their texts, colours and selection
    // with them.
    const long index = pos == DG_LIST_BOTTOM ? count + 1 : pos;
    rows.insert(rows.begin() + (index - 1), ListRow());
}

void DGListDeleteItem(short dialId, short item, short pos)
{
    Item* list = FindList("DGListDeleteItem", dialId, item);
    if (list == nullptr) return;
    auto& rows = list->list.rows;
    // The constant for all rows is tested before any range check, so clearing an already empty
    // list is no fault.
    if (pos == DG_ALL_ITEMS) {
        rows.clear();
        return;
    }
    const long count = static_cast<long>(rows.size());
    // Here DG_LIST_BOTTOM means the last existing row, not the place after it. On an empty list
    // that gives index 0, which the next check reports as a fault.
    const long index = pos == DG_LIST_BOTTOM ? count : pos;
    if (index < 1 || index > count) {
        Fault("DGListDeleteItem: " + Describe(dialId, item) + " has no row " + std::to_string(pos));
        return;
    }
    rows.erase(rows.begin() + (index - 1));
}

short DGListGetItemCount(short dialId, short item)
{
    const Item* list = FindList("DGListGetItemCount", dialId, item);
    // The cast keeps the number because DGListInsertItem refuses to go beyond 32767 rows.
    return list != nullptr ? static_cast<short>(list->list.rows.size()) : 0;
}

void DGListSetItemText(short dialId, short item, short row, const GS::UniString& text)
{
    // The text of a row is the text of its first tab field, so this call and a write to tab 1
    // overwrite each other. Faults carry the name of the tab call.
    DGListSetTabItemText(dialId, item, row, 1, text);
}

void DGListSetTabItemText(short dialId, short item, short row, short tab, const GS::UniString& text)
{
    ListRow* found = FindRow("DGListSetTabItemText", dialId, item, row);
    // The order of the two tests matters: a row that was found proves that the list exists, so the
    // PeekItem result may be dereferenced. The other tab calls below rely on the same order.
    if (found != nullptr && ValidTab("DGListSetTabItemText", dialId, *PeekItem(dialId, item), tab)) {
        found->tabTexts[tab] = text;
    }
}

GS::UniString DGListGetTabItemText(short dialId, short item, short row, short tab)
{
    const ListRow* found = FindRow("DGListGetTabItemText", dialId, item, row);
    if (found == nullptr || !ValidTab("DGListGetTabItemText", dialId, *PeekItem(dialId, item), tab)) {
        return GS::UniString();
    }
    const auto text = found->tabTexts.find(tab);
    // Texts are kept by tab number and only for tabs that were written; a valid tab without an
    // entry reads as empty and is not a fault.
    return text != found->tabTexts.end() ? text->second : GS::UniString();
}

void DGListSetItemUserData(short dialId, short item, short row, DGUserData userData)
{
    ListRow* found = FindRow("DGListSetItemUserData", dialId, item, row);
    if (found != nullptr) found->userData = userData;
}

DGUserData DGListGetItemUserData(short dialId, short item, short row)
{
    const ListRow* found = FindRow("DGListGetItemUserData", dialId, item, row);
    // The result 0 also comes back for a row that is not there, so it does not tell a missing row
    // from stored user data of 0.
    return found != nullptr ? found->userData : 0;
}

void DGListSetItemColor(short dialId, short item, short row, const DGColor& color)
{
    ListRow* found = FindRow("DGListSetItemColor", dialId, item, row);
    if (found != nullptr) found->color = color;
}

DGColor DGListGetItemColor(short dialId, short item, short row)
{
    const ListRow* found = FindRow("DGListGetItemColor", dialId, item, row);
    return found != nullptr ? found->color : DGColor();
}

void DGListSetTabItemColor(short dialId, short item, short row, short tab, const DGColor& color)
{
    ListRow* found = FindRow("DGListSetTabItemColor", dialId, item, row);
    if (found != nullptr && ValidTab("DGListSetTabItemColor", dialId, *PeekItem(dialId, item), tab)) {
        // Overrides the row colour for this tab only. Later calls of DGListSetItemColor leave the
        // override in place.
        found->tabColors[tab] = color;
    }
}

DGColor DGListGetTabItemColor(short dialId, short item, short row, short tab)
{
    const ListRow* found = FindRow("DGListGetTabItemColor", dialId, item, row);
    if (found == nullptr || !ValidTab("DGListGetTabItemColor", dialId, *PeekItem(dialId, item), tab)) {
        return DGColor();
    }
    const auto color = found->tabColors.find(tab);
    // A tab without a colour of its own shows the colour of its row, so changing the row colour
    // changes such tabs too.
    return color != found->tabColors.end() ? color->second : found->color;
}

void DGListSetTabItemBackgroundColor(short dialId, short item, short row, short tab, const DGColor& color)
{
    ListRow* found = FindRow("DGListSetTabItemBackgroundColor", dialId, item, row);
    if (found != nullptr && ValidTab("DGListSetTabItemBackgroundColor", dialId, *PeekItem(dialId, item), tab)) {
        found->tabBackgrounds[tab] = color;
    }
}

DGColor DGListGetTabItemBackgroundColor(short dialId, short item, short row, short tab)
{
    // White serves both as the answer for a failed lookup and as the background of a tab that was
    // never given one; there is no row background to fall back on.
    const DGColor white{65535, 65535, 65535};
    const ListRow* found = FindRow("DGListGetTabItemBackgroundColor", dialId, item, row);
    if (found == nullptr || !ValidTab("DGListGetTabItemBackgroundColor", dialId, *PeekItem(dialId, item), tab)) {
        return white;
    }
    const auto color = found->tabBackgrounds.find(tab);
    return color != found->tabBackgrounds.end() ? color->second : white;
}

void DGListSetTabItemOwnerDrawFlag(short dialId, short item, short row, short tab, bool ownerDraw)
{
    ListRow* found = FindRow("DGListSetTabItemOwnerDrawFlag", dialId, item, row);
    if (found == nullptr || !ValidTab("DGListSetTabItemOwnerDrawFlag", dialId, *PeekItem(dialId, item), tab)) return;
    // The set holds just the tabs whose flag is on, so switching off means erasing. Repeating
    // either call changes nothing.
    if (ownerDraw) {
        found->ownerDrawTabs.insert(tab);
    } else {
        found->ownerDrawTabs.erase(tab);
    }
}

bool DGListGetTabItemOwnerDrawFlag(short dialId, short item, short row, short tab)
{
    const ListRow* found = FindRow("DGListGetTabItemOwnerDrawFlag", dialId, item, row);
    // The tab number is not range checked as it is in the setter: a tab outside the list gives
    // false without a fault. Only the row must exist.
    return found != nullptr && found->ownerDrawTabs.count(tab) != 0;
}

void DGListSetItemStyle(short dialId, short item, short row, short style)
{
    ListRow* found = FindRow("DGListSetItemStyle", dialId, item, row);
    if (found != nullptr) found->style = style;
}

short DGListGetItemStyle(short dialId, short item, short row)
{
    const ListRow* found = FindRow("DGListGetItemStyle", dialId, item, row);
    return found != nullptr ? found->style : 0;
}

void DGListSetItemHeight(short dialId, short item, short height)
{
    Item* list = FindList("DGListSetItemHeight", dialId, item);
    if (list == nullptr) return;
    // One height applies to all rows of the list. It has to be at least 1, and a refused height
    // leaves the former one in force.
    if (height < 1) {
        Fault("DGListSetItemHeight: " + Describe(dialId, item) + " row height " + std::to_string(height));
        return;
    }
    list->list.rowHeight = height;
}

short DGListGetItemHeight(short dialId, short item)
{
    const Item* list = FindList("DGListGetItemHeight", dialId, item);
    return list != nullptr ? list->list.rowHeight : 0;
}

void DGListGetItemRect(short dialId, short item, short row, short* left, short* top, short* right, short* bottom)
{
    short l = 0, t = 0, r = 0, b = 0;
    // The lookup is used only as a test of list and row. If it fails, the zeros set above are what
    // the caller receives.
    if (FindRow("DGListGetItemRect", dialId, item, row) != nullptr) {
        const Item& list = *PeekItem(dialId, item);
        r = static_cast<short>(list.right - list.left);
        // Coordinates are relative to the list's own corner, with the rows stacked below the
        // header. With header height 20 and row height 16, row 3 starts at 20 + 2 * 16 = 52 and
        // ends at 68. Scrolling is not taken into account.
        t = static_cast<short>(list.list.headerHeight + (row - 1) * list.list.rowHeight);
        b = static_cast<short>(t + list.list.rowHeight);
    }
    if (left != nullptr) *left = l;
    if (top != nullptr) *top = t;
    if (right != nullptr) *right = r;
    if (bottom != nullptr) *bottom = b;
}

void DGListRedrawItem(short dialId, short item, short row)
{
    // The lookups are made for their checks alone: a wrong row or list number is reported, and no
    // state changes. DG_ALL_ITEMS needs only the list, since it is not a row number.
    if (row != DG_ALL_ITEMS) {
        FindRow("DGListRedrawItem", dialId, item, row);
    } else {
        FindList("DGListRedrawItem", dialId, item);
    }
}

void DGListSelectItem(short dialId, short item, short row)
{
    Item* list = FindList("DGListSelectItem", dialId, item);
    if (list == nullptr) return;
    // Row 0 is no row but the request to clear the selection, so it must be handled before FindRow
    // would refuse it.
    if (row == 0) {
        for (ListRow& each : list->list.rows) each.selected = false;
        return;
    }
    // The row is looked up before the old selection is cleared, so a wrong row number leaves the
    // selection as it was.
    ListRow* found = FindRow("DGListSelectItem", dialId, item, row);
    if (found == nullptr) return;
    // A single-selection list drops every other choice first, and the new row is marked after
    // that, since the loop clears it as well. A multi-selection list just adds the row.
    if (!list->list.multiSelect) {
        for (ListRow& each : list->list.rows) each.selected = false;
    }
    found->selected = true;
}

void DGListDeselectItem(short dialId, short item, short row)
{
    Item* list = FindList("DGListDeselectItem", dialId, item);
    if (list == nullptr) return;
    // As in DGListSelectItem, row 0 addresses all rows, and it does so for single and multiple
    // selection alike.
    if (row == 0) {
        for (ListRow& each : list->list.rows) each.selected = false;
        return;
    }
    ListRow* found = FindRow("DGListDeselectItem", dialId, item, row);
    if (found != nullptr) found->selected = false;
}

short DGListGetSelected(short dialId, short item, short startRow)
{
    const Item* list = FindList("DGListGetSelected", dialId, item);
    if (list == nullptr) return 0;
    const auto& rows = list->list.rows;
    // The search includes startRow, and values below 1 start at row 1. With rows 2 and 5 selected,
    // start 1 gives 2, start 3 gives 5 and start 6 gives 0. To walk the selection, pass the last
    // result plus one until 0 comes back.
    for (std::size_t i = static_cast<std::size_t>(std::max<short>(startRow, 1)); i <= rows.size(); ++i) {
        if (rows[i - 1].selected) return static_cast<short>(i);
    }
    return 0;
}

short DGListGetSelCount(short dialId, short item)
{
    const Item* list = FindList("DGListGetSelCount", dialId, item);
    if (list == nullptr) return 0;
    // Counts the marks on each call and keeps no separate total, so inserting, deleting or
    // clearing rows needs no bookkeeping for it.
    return static_cast<short>(std::count_if(list->list.rows.begin(), list->list.rows.end(),
                                            [](const ListRow& row) { return row.selected; }));
}

short DGListGetSelItems(short dialId, short item, short* rows, short maxCount)
{
    const Item* list = FindList("DGListGetSelItems", dialId, item);
    if (list == nullptr || rows == nullptr) return 0;
    short written = 0;
    // Stops at the end of the rows or when the buffer is full, whichever comes first. With rows 2,
    // 4 and 7 selected and maxCount 2, it writes 2 and 4 and returns 2, so the result may be
    // smaller than DGListGetSelCount. A maxCount of 0 or less writes nothing.
    for (std::size_t i = 0; i < list->list.rows.size() && written < maxCount; ++i) {
        if (list->list.rows[i].selected) rows[written++] = static_cast<short>(i + 1);
    }
    return written;
}

void DGListSetTabFieldCount(short dialId, short item, short count)
{
    Item* list = FindList("DGListSetTabFieldCount", dialId, item);
    if (list == nullptr) return;
    if (count < 0) {
        Fault("DGListSetTabFieldCount: " + Describe(dialId, item) + " count " + std::to_string(count));
        return;
    }
    // Fields that remain keep their data and new ones start with defaults. Texts and colours in
    // the rows are not touched: after going from 3 fields to 2 and back to 3, the old texts of tab
    // 3 can be read again.
    list->list.tabs.resize(static_cast<std::size_t>(count));
    // Header items follow the tab fields.
    list->list.header.resize(static_cast<std::size_t>(count));
    // Attachments to removed fields go as well: with count 2, an item on tab 3 is detached. The
    // iterator is taken from erase, because the erased one must not be advanced.
    for (auto it = list->list.dialItemOnTab.begin(); it != list->list.dialItemOnTab.end();) {
        it = it->first > count ? list->list.dialItemOnTab.erase(it) : std::next(it);
    }
}

short DGListGetTabFieldCount(short dialId, short item)
{
    const Item* list = FindList("DGListGetTabFieldCount", dialId, item);
    return list != nullptr ? static_cast<short>(list->list.tabs.size()) : 0;
}

void DGListSetTabData(short dialId, short item, short count, const DGListTabData* tabs)
{
    Item* list = FindList("DGListSetTabData", dialId, item);
    if (list == nullptr) return;
    // Fewer records than tab fields are allowed, more are not, as this call never adds fields. A
    // null array passes only with count 0, where nothing is copied.
    if (count < 0 || (count > 0 && tabs == nullptr) || count > static_cast<short>(list->list.tabs.size())) {
        Fault("DGListSetTabData: " + Describe(dialId, item) + " has " + std::to_string(list->list.tabs.size()) +
              " tab fields, given " + std::to_string(count));
        return;
    }
    // Overwrites the first fields only: with 4 tab fields and count 2, fields 3 and 4 keep their
    // data.
    std::copy(tabs, tabs + count, list->list.tabs.begin());
}

void DGListGetTabData(short dialId, short item, short count, DGListTabData* tabs)
{
    const Item* list = FindList("DGListGetTabData", dialId, item);
    if (list == nullptr || tabs == nullptr) return;
    const short available = static_cast<short>(list->list.tabs.size());
    // Asking for more than exists is refused as a whole and the caller's buffer stays unwritten.
    // DGListGetTabFieldCount gives the largest count allowed.
    if (count < 0 || count > available) {
        Fault("DGListGetTabData: " + Describe(dialId, item) + " has " + std::to_string(available) +
              " tab fields, asked " + std::to_string(count));
        return;
    }
    std::copy(list->list.tabs.begin(), list->list.tabs.begin() + count, tabs);
}

short DGListGetTabFieldBegPosition(short dialId, short item, short tab)
{
    const DGListTabData* found = FindTab("DGListGetTabFieldBegPosition", dialId, item, tab);
    // A position of 0 may be a stored one or the sign of a failed lookup; the two cannot be told
    // apart from the result.
    return found != nullptr ? found->begPos : 0;
}

short DGListGetTabFieldEndPosition(short dialId, short item, short tab)
{
    const DGListTabData* found = FindTab("DGListGetTabFieldEndPosition", dialId, item, tab);
    return found != nullptr ? found->endPos : 0;
}

void DGListSetTabFieldBegPosition(short dialId, short item, short tab, short pos)
{
    DGListTabData* found = FindTab("DGListSetTabFieldBegPosition", dialId, item, tab);
    // The two ends are stored independently and are not compared with each other, so moving a
    // field takes a call for each end.
    if (found != nullptr) found->begPos = pos;
}

void DGListSetTabFieldEndPosition(short dialId, short item, short tab, short pos)
{
    DGListTabData* found = FindTab("DGListSetTabFieldEndPosition", dialId, item, tab);
    if (found != nullptr) found->endPos = pos;
}

void DGListSetDialItemOnTabField(short dialId, short item, short tab, short dialItem)
{
    Item* list = FindList("DGListSetDialItemOnTabField", dialId, item);
    // The tab field must exist even for detaching, so a wrong tab number is reported before
    // dialItem is looked at.
    if (list == nullptr || FindTab("DGListSetDialItemOnTabField", dialId, item, tab) == nullptr) return;
    if (dialItem == 0) {
        list->list.dialItemOnTab.erase(tab);
        return;
    }
    // The list itself exists and would pass FindItem, so this case is tested separately and gets
    // its own fault.
    if (dialItem == item || FindItem("DGListSetDialItemOnTabField", dialId, dialItem) == nullptr) {
        if (dialItem == item) Fault("DGListSetDialItemOnTabField: a list cannot lie on its own tab field");
        return;
    }
    // A tab field carries one item at most: a second call for the same tab replaces the first.
    // Only the number is stored, and the item's rectangle is not changed here.
    list->list.dialItemOnTab[tab] = dialItem;
}

short DGListGetDialItemOnTabField(short dialId, short item, short tab)
{
    const Item* list = FindList("DGListGetDialItemOnTabField", dialId, item);
    if (list == nullptr) return 0;
    // No range check on the tab: an unknown field and one without an item both give 0, the same
    // number that detaches in the setter.
    const auto found = list->list.dialItemOnTab.find(tab);
    return found != list->list.dialItemOnTab.end() ? found->second : 0;
}

void DGListGetHeaderFlags(short dialId, short item, bool* sizable, bool* pushable, bool* draggable)
{
    const Item* list = FindList("DGListGetHeaderFlags", dialId, item);
    // Each output is optional and is written even if the list is not found, in which case it
    // becomes false.
    if (sizable != nullptr) *sizable = list != nullptr && list->list.headerSizable;
    if (pushable != nullptr) *pushable = list != nullptr && list->list.headerPushable;
    if (draggable != nullptr) *draggable = list != nullptr && list->list.headerDraggable;
}

void DGListSetHeaderFlags(short dialId, short item, bool sizable, bool pushable, bool draggable)
{
    Item* list = FindList("DGListSetHeaderFlags", dialId, item);
    if (list == nullptr) return;
    // The three flags are replaced together; to change one, read the others with
    // DGListGetHeaderFlags first and pass them back.
    list->list.headerSizable = sizable;
    list->list.headerPushable = pushable;
    list->list.headerDraggable = draggable;
}

void DGListSetHeaderItemCount(short dialId, short item, short count)
{
    Item* list = FindList("DGListSetHeaderItemCount", dialId, item);
    if (list == nullptr) return;
    if (count < 0) {
        Fault("DGListSetHeaderItemCount: " + Describe(dialId, item) + " count " + std::to_string(count));
        return;
    }
    // Sets the header apart from the tab fields. A later DGListSetTabFieldCount resizes the header
    // again, so a differing count has to be set after it. Shrinking discards the texts, fonts and
    // flags of the items removed.
    list->list.header.resize(static_cast<std::size_t>(count));
}

short DGListGetHeaderItemCount(short dialId, short item)
{
    const Item* list = FindList("DGListGetHeaderItemCount", dialId, item);
    return list != nullptr ? static_cast<short>(list->list.header.size()) : 0;
}

void DGListSetHeaderItemText(short dialId, short item, short headerItem, const GS::UniString& text)
{
    // The header item must exist already; setting a text does not extend the header. Either count
    // call has to come first.
    ListHeaderItem* found = FindHeaderItem("DGListSetHeaderItemText", dialId, item, headerItem);
    if (found != nullptr) found->text = text;
}

GS::UniString DGListGetHeaderItemText(short dialId, short item, short headerItem)
{
    const ListHeaderItem* found = FindHeaderItem("DGListGetHeaderItemText", dialId, item, headerItem);
    return found != nullptr ? found->text : GS::UniString();
}

void DGListGetHeaderItemFlags(short dialId, short item, short headerItem, short* sizeFlags, bool* clickable)
{
    const ListHeaderItem* found = FindHeaderItem("DGListGetHeaderItemFlags", dialId, item, headerItem);
    // Outputs are filled in on failure too, with 0 and false, so a caller's variables do not keep
    // older contents.
    if (sizeFlags != nullptr) *sizeFlags = found != nullptr ? found->sizeFlags : 0;
    if (clickable != nullptr) *clickable = found != nullptr && found->clickable;
}

void DGListSetHeaderItemFlags(short dialId, short item, short headerItem, short sizeFlags, bool clickable)
{
    ListHeaderItem* found = FindHeaderItem("DGListSetHeaderItemFlags", dialId, item, headerItem);
    if (found == nullptr) return;
    found->sizeFlags = sizeFlags;
    found->clickable = clickable;
}

void DGListSetHeaderItemArrowType(short dialId, short item, short headerItem, short arrow)
{
    ListHeaderItem* found = FindHeaderItem("DGListSetHeaderItemArrowType", dialId, item, headerItem);
    if (found != nullptr) found->arrow = arrow;
}

short DGListGetHeaderItemArrowType(short dialId, short item, short headerItem)
{
    const ListHeaderItem* found = FindHeaderItem("DGListGetHeaderItemArrowType", dialId, item, headerItem);
    // A header item that does not exist reports no arrow, the same answer as for an item whose
    // arrow is switched off.
    return found != nullptr ? found->arrow : DG_LIST_NOARROW;
}

void DGListSetHeaderItemFont(short dialId, short item, short headerItem, short font)
{
    ListHeaderItem* found = FindHeaderItem("DGListSetHeaderItemFont", dialId, item, headerItem);
    // The font belongs to this header item alone and is separate from the font that DGSetItemFont
    // stores for the whole list.
    if (found != nullptr) found->font = font;
}

short DGListGetHeaderItemFont(short dialId, short item, short headerItem)
{
    const ListHeaderItem* found = FindHeaderItem("DGListGetHeaderItemFont", dialId, item, headerItem);
    return found != nullptr ? found->font : 0;
}
