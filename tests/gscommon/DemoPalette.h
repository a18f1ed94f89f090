// A small demonstration of the pattern every palette and dialog follows (see platform.md, "Writing a
// palette or dialog"): a modal dialog that edits a copy and hands it back on OK, and a palette with a list
// whose columns are kept in module data and whose third column is edited in place.
#pragma once

#include "CDGDlgCore.h"
#include "CDGListItemParamArray.h"
#include "CDGPaletteCore.h"

#include <memory>
#include <vector>

struct DemoRoom {
    GS::UniString name;
    int count = 1;
    int kind = 1;  // 1 居室, 2 廊下, 3 収納
};

// Dialog 31901: asks for a room's name and count. Works on its own copy; the caller reads it after OK.
class CDemoRoomDialog : public CDGDlgCore {
public:
    enum { ResId = 31901, ItemName = 4, ItemCount = 6 };

    explicit CDemoRoomDialog(const DemoRoom& room) : CDGDlgCore(ResId), m_room(room) {}
    const DemoRoom& GetRoom() const { return m_room; }

    bool UpdateData(short dialId, bool save) override;
    void DoMsgChange(short, short, long long) override {}
    short DoMsgClose(short, short item) override { return item; }

private:
    DemoRoom m_room;
};

class CDemoPalette;

// The list's kind column: its cell shows the kind's name; on the selected row pop-up 3 lies over the cell.
class CDemoKindColumn : public CDGListItemParamCore {
public:
    CDemoKindColumn(CDemoPalette* palette, short dialId, short listItem, short width, short editItem);
    void Func(short row, short column, bool update) override;

private:
    CDemoPalette* m_palette;
};

// Palette 31902: the list of rooms; 追加 opens the room dialog, 削除 removes the selected row.
class CDemoPalette : public CDGPaletteCore {
public:
    enum { ResId = 31902, ItemAdd = 1, ItemDelete = 2, ItemKind = 3, ItemList = 4 };

    CDemoPalette() : CDGPaletteCore(ResId) {}
    ~CDemoPalette() override = default;

    std::vector<DemoRoom> rooms;
    static GS::UniString KindName(int kind);

    void DoMsgInit(short dialId) override;
    short DoMsgClose(short dialId, short item) override;
    short DoMsgClick(short dialId, short item, long long msgData) override;
    void DoMsgChange(short dialId, short item, long long msgData) override;
    void DoMsgResize(short dialId, DG::ResizeEventArg* event) override;
    short DoMsgListHeaderResize(short dialId, short item, DG::ListBoxHeaderEventArg* event) override;
    void EnableItem(short dialId) override;
    void OpenPalette() override { CmdOpenPalette(); }
    void ClosePalette() override { DoPaletteClose(); }

    // Row k shows rooms[k - 1] (its user data is the index + 1).
    void FillList(short dialId);
    DemoRoom* RoomOfRow(short dialId, short row);

private:
    void AddRoom(short dialId);
    void DeleteRoom(short dialId);

    std::unique_ptr<CDGListItemParamArray> m_columns;
    std::vector<std::unique_ptr<CDGListItemParamCore>> m_columnObjects;
};
