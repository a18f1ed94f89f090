/*
 * Keeps a list of rooms on screen in step with a vector, lets a modal dialog supply new rooms and
 * edits each room's kind through a pop-up laid over the selected row. A row finds its room through
 * its user data, the vector index plus one, so the list is rebuilt whenever a room is added or
 * removed. After a rebuild or a change of selection the columns are laid out again and the Delete
 * button is updated, in that order. The column objects exist only between the init and close
 * messages, while the rooms belong to the palette object and survive closing.
 */
#include "DemoPalette.h"

namespace {

// The cast changes only the pointer type and copies nothing, so the result is valid as long as the
// text itself; the callers pass string literals.
const unsigned short* Header(const char16_t* text) { return reinterpret_cast<const unsigned short*>(text); }

}  // namespace

// With save false the room goes into the items, with save true the items go into the room.
// Returning false keeps the dialog open.
bool CDemoRoomDialog::UpdateData(short dialId, bool save)
{
    if (!save) {
        SetItemText(dialId, ItemName, m_room.name);
        DGSetItemValLong(dialId, ItemCount, m_room.count);
        return true;
    }
    // The name is checked before m_room is touched, so a refused OK leaves the copy as it was.
    const GS::UniString name = GetItemText(dialId, ItemName);
    if (name.IsEmpty()) {
        DGAlert(DG_ALERT_NOTE, u"部屋", u"名前を入力してください", u"", u"Ok");
        return false;
    }
    m_room.name = name;
    m_room.count = static_cast<int>(DGGetItemValLong(dialId, ItemCount));
    return true;
}

// The palette pointer is not owned. It stays valid because the palette itself owns this column and
// drops it on closing.
CDemoKindColumn::CDemoKindColumn(CDemoPalette* palette, short dialId, short listItem, short width, short editItem)
    : CDGListItemParamCore(dialId, listItem, width, Header(u"種類"), DG_IS_LEFT, editItem, 3), m_palette(palette)
{
}

// Does two jobs: with update true it writes the kind's name into the cell, otherwise it lays the
// pop-up over the cell. A row without a room is left to the base class.
void CDemoKindColumn::Func(short row, short column, bool update)
{
    const DemoRoom* room = m_palette->RoomOfRow(m_dialId, row);
    if (room == nullptr) {
        CDGListItemParamCore::Func(row, column, update);
        return;
    }
    if (update) {
        DGListSetTabItemText(m_dialId, m_listItem, row, column, CDemoPalette::KindName(room->kind));
        return;
    }
    SetItemSize(row, column);
    DGListSetDialItemOnTabField(m_dialId, m_listItem, column, m_editItem);
    // Selects by user data, which DoMsgInit set to the kind number, so a room of kind 2 shows 廊下.
    CDGDlgCore::PopUpSelectItemUserData(m_dialId, m_editItem, room->kind);
}

GS::UniString CDemoPalette::KindName(int kind)
{
    switch (kind) {
    case 1: return u"居室";
    case 2: return u"廊下";
    case 3: return u"収納";
    default: return GS::UniString();
    }
}

// Gives null for row 0, which stands for no selection, and for user data outside the vector. Row 2
// with user data 2 gives rooms[1]. The pointer is into the vector, so adding or erasing a room
// invalidates it.
DemoRoom* CDemoPalette::RoomOfRow(short dialId, short row)
{
    if (row < 1 || row > DGListGetItemCount(dialId, ItemList)) return nullptr;
    const auto index = DGListGetItemUserData(dialId, ItemList, row) - 1;
    return index >= 0 && index < static_cast<long long>(rooms.size()) ? &rooms[static_cast<std::size_t>(index)] : nullptr;
}

void CDemoPalette::DoMsgInit(short dialId)
{
    // The dialog id is not stored yet while the init message runs: everything here uses dialId.
    for (int kind = 1; kind <= 3; ++kind) CDGDlgCore::PopUpInsert(dialId, ItemKind, KindName(kind), kind);

    m_columns = std::make_unique<CDGListItemParamArray>(dialId, ItemList);
    m_columnObjects.clear();
    m_columnObjects.push_back(
        std::make_unique<CDGListItemParamCore>(dialId, ItemList, 120, Header(u"名前"), DG_IS_LEFT, 0, 1));
    m_columnObjects.push_back(
        std::make_unique<CDGListItemParamCore>(dialId, ItemList, 50, Header(u"数"), DG_IS_RIGHT, 0, 2));
    m_columnObjects.push_back(std::make_unique<CDemoKindColumn>(this, dialId, ItemList, 80, ItemKind));
    m_columnObjects.push_back(
        std::make_unique<CDGListItemParamCore>(dialId, ItemList, 0, Header(u""), DG_IS_RIGHT, 0, 0));
    // The array gets plain pointers; m_columnObjects keeps ownership and must outlive m_columns.
    for (const auto& column : m_columnObjects) m_columns->Add(column.get());
    // Reads back what DoMsgClose saved under the same ResId, so a column dragged to 150 has that
    // width on the next opening.
    m_columns->LoadHeaderPosition(ResId);
    m_columns->InitializeList(false);
    bool sizable = false, pushable = false, draggable = false;
    DGListGetHeaderFlags(dialId, ItemList, &sizable, &pushable, &draggable);
    // The flags are read first so that only the sizable one changes and the other two go back as
    // they were.
    DGListSetHeaderFlags(dialId, ItemList, true, pushable, draggable);

    FillList(dialId);
    m_columns->SetList(false);
    EnableItem(dialId);
}

short CDemoPalette::DoMsgClose(short, short)
{
    // Saving needs the columns, so it comes before the reset; the array then goes before the
    // objects it points to.
    if (m_columns != nullptr) m_columns->SaveHeaderPosition(ResId);
    m_columns.reset();
    m_columnObjects.clear();
    return 0;
}

void CDemoPalette::FillList(short dialId)
{
    DGListDeleteItem(dialId, ItemList, DG_ALL_ITEMS);
    for (std::size_t index = 0; index < rooms.size(); ++index) {
        const auto row = static_cast<short>(index + 1);
        DGListInsertItem(dialId, ItemList, DG_LIST_BOTTOM);
        // Must precede UpdateEditItem, because the kind column looks up its room through this
        // number.
        DGListSetItemUserData(dialId, ItemList, row, static_cast<DGUserData>(index + 1));
        DGListSetTabItemText(dialId, ItemList, row, 1, rooms[index].name);
        DGListSetTabItemText(dialId, ItemList, row, 2, GS::UniString(std::to_string(rooms[index].count)));
        m_columns->UpdateEditItem(dialId, row);
    }
}

short CDemoPalette::DoMsgClick(short dialId, short item, long long msgData)
{
    switch (item) {
    case ItemAdd: AddRoom(dialId); return 0;
    case ItemDelete: DeleteRoom(dialId); return 0;
    default: return CDGPaletteCore::DoMsgClick(dialId, item, msgData);
    }
}

void CDemoPalette::AddRoom(short dialId)
{
    CDemoRoomDialog dialog{DemoRoom()};
    if (dialog.DoModal() != DG_OK) return;
    rooms.push_back(dialog.GetRoom());
    FillList(dialId);
    // The new room is the last row. It is selected before SetList so that the pop-up is laid over
    // it, and before EnableItem so that Delete becomes available.
    DGListSelectItem(dialId, ItemList, static_cast<short>(rooms.size()));
    m_columns->SetList(false);
    EnableItem(dialId);
}

void CDemoPalette::DeleteRoom(short dialId)
{
    DemoRoom* room = RoomOfRow(dialId, DGListGetSelected(dialId, ItemList, 1));
    if (room == nullptr) return;
    // The distance from the start of the vector is the room's index. After the erase the pointer
    // must not be used.
    rooms.erase(rooms.begin() + (room - rooms.data()));
    FillList(dialId);
    m_columns->SetList(false);
    EnableItem(dialId);
}

void CDemoPalette::DoMsgChange(short dialId, short item, long long)
{
    if (item == ItemList) {
        m_columns->SetList(false);
        EnableItem(dialId);
        return;
    }
    if (item != ItemKind) return;
    const short row = DGListGetSelected(dialId, ItemList, 1);
    // The room is changed first and its cell rewritten afterwards, since the cell text is taken
    // from the room.
    if (DemoRoom* room = RoomOfRow(dialId, row); room != nullptr) {
        room->kind = static_cast<int>(CDGDlgCore::PopUpSelectedUserData(dialId, ItemKind));
        m_columns->UpdateEditItem(dialId, row);
    }
}

void CDemoPalette::DoMsgResize(short dialId, DG::ResizeEventArg* event)
{
    // Acts once, on the final event, which carries the growth. With 40 by 30 the list grows both
    // ways, while the buttons move down 30 and not sideways.
    if (event == nullptr || event->subMessage != DG_RESIZE_DONE) return;
    DGBeginMoveGrowItems(dialId);
    DGGrowItem(dialId, ItemList, event->hGrow, event->vGrow);
    DGMoveItem(dialId, ItemAdd, 0, event->vGrow);
    DGMoveItem(dialId, ItemDelete, 0, event->vGrow);
    DGEndMoveGrowItems(dialId);
}

short CDemoPalette::DoMsgListHeaderResize(short, short item, DG::ListBoxHeaderEventArg* event)
{
    return item == ItemList && m_columns != nullptr ? m_columns->DoMsgListHeaderResize(event) : 0;
}

// The base class runs first so that the Delete state set here, which follows the selection, is the
// one that stays.
void CDemoPalette::EnableItem(short dialId)
{
    CDGPaletteCore::EnableItem(dialId);
    CDGDlgCore::EnableItem(dialId, ItemDelete, DGListGetSelected(dialId, ItemList, 1) != 0);
}
