#pragma once

#include "APIElements.hpp"
#include "APINotify.hpp"
#include "APIUserControl.hpp"
#include "DG.h"
#include "GSGuid.hpp"
#include "ModelessWindow.hpp"

// Base of the palettes: a modeless dialog of the add-on's own resource module, registered with the host as
// a modeless window while its dialog exists, so that the host can close it, hide and show it with its own
// palettes and disable its controls while it is busy. PaletteDlgCallBack turns DG messages into the virtual
// handlers; PaletteAPIControlCallBack answers the host. The object outlives its dialog and can open it
// again.
class CDGPaletteCore {
public:
    explicit CDGPaletteCore(short resId) : m_resId(resId) {}
    CDGPaletteCore(const CDGPaletteCore&) = delete;
    CDGPaletteCore& operator=(const CDGPaletteCore&) = delete;

    virtual void ShowPalette();
    virtual ~CDGPaletteCore() = default;
    virtual bool UpdateData(short, bool) { return true; }
    // -1 for the close box (item -1), which closes the palette; 0 for every other item.
    virtual short DoMsgClick(short dialId, short item, long long msgData);
    virtual void DoMsgDoubleClick(short, short, long long) {}
    virtual void DoMsgChange(short dialId, short item, long long msgData) = 0;
    virtual void DoMsgTrack(short, short, long long) {}
    virtual short DoMsgClose(short dialId, short item) = 0;
    virtual void DoMsgUpdate(short, short, long long) {}
    // The DG init message comes before DoPaletteInit has stored the dialog id: use the argument.
    virtual void DoMsgInit(short dialId) { UpdateData(dialId, false); }
    // Enables every control of the palette (item 0).
    virtual void EnableItem(short dialId) { DGEnableItem(dialId, DG_ALL_ITEMS); }
    virtual short DoMsgUser(short, short, short, long long) { return 0; }
    virtual short DoMsgTopStatusChange(short, short, DG::PanelTopStatusChangeEventArg*) { return 0; }
    virtual void DoMsgResize(short, DG::ResizeEventArg*) {}
    virtual void DoMsgGrow(short, short, short) {}
    virtual short DoMsgDragDrop(short, short, DG::DragDropEventArg*) { return 0; }
    virtual bool DoMsgListHeaderClick(short, short, DG::ListBoxHeaderEventArg*) { return false; }
    virtual void DoMsgSplitterDrag(short, short, DG::SplitterDragEventArg*) {}
    virtual short DoMsgListHeaderDrag(short, short, DG::ListBoxHeaderEventArg*) { return 0; }
    virtual short DoMsgListHeaderResize(short, short, DG::ListBoxHeaderEventArg*) { return 0; }
    virtual short DoMsgBackgroundPaint(short, short, DG::PanelBackgroundPaintEventArg*) { return 0; }
    virtual GSErrCode SelectionChangeHandler(const API_Neig*) { return NoError; }
    virtual GSErrCode ElementEventHandlerProc(const API_NotifyElementType*) { return NoError; }
    virtual void ProjectionNotification(API_NotifyEventID) {}
    virtual void OpenPalette() = 0;
    virtual void ClosePalette() = 0;
    virtual void DonePaletteCommand(short) {}
    // Disables every control of the palette (item 0).
    virtual void DisablePaletteControls(short dialId) { DGDisableItem(dialId, DG_ALL_ITEMS); }

    // Opens the palette when it is closed, closes it when it is open.
    void CmdOpenPalette();
    // Creates and shows the dialog (nothing when it is open); 0x81060001 when DG made no dialog.
    [[nodiscard]] GSErrCode DoPaletteInit();
    // Closes the dialog when it is open; the dialog id becomes 0 in any case.
    void DoPaletteClose();
    bool IsOn() const;
    void HidePalette();
    // The user's show/hide toggle of an open palette.
    void DoPaletteShowHide();
    // Hides or shows the palette for the user (byUser) or for the host (the host callback); nothing when
    // the id is 0 or the dialog is not open.
    void Do_PaletteShowHide(short dialId, bool byUser, bool hide);
    void EnablePaletteControls(short dialId, bool enable);
    void DisablePaletteControls(short, bool disable);
    void EnableItem(short item, bool enable);
    static void SetDialogSize(short dialId, short dx, short dy);
    static int SetUserControlPen(short dialId, short item);
    static int SetUserControlFill(short dialId, short item);
    // Appends a pop-up entry with the text (narrow, the host's default code) and the value.
    static void PopupInsert(short dialId, short item, const char* text, long long userData);
    void SetPaletteMenuTexts(bool, bool) {}

    short GetDialId() const { return m_dialId; }
    short GetResId() const { return m_resId; }
    GSFlags GetControlFlags() const { return m_controlFlags; }

    static short PaletteDlgCallBack(short message, short dialId, short item, DGUserData userData,
                                    DGMessageData msgData);
    static GSErrCode PaletteAPIControlCallBack(Int32 referenceId, API_PaletteMessageID message, long long param);

    // Shared by every palette: the user hid a palette through the show/hide toggle, and the host has hidden
    // its palettes and not yet shown them again.
    static bool hiddenByUser;
    static bool hiddenByAC;

protected:
    short m_dialId = 0;
    short m_resId;
    GSFlags m_controlFlags = 1;
    bool m_dockable = false;
    GS::Guid m_guid;
    bool m_visibleBeforeHide = false;

private:
    short Dispatch(short message, short dialId, short item, DGMessageData msgData);
    void OnInit(short dialId);
    void OnClose(short dialId, short item);
};
