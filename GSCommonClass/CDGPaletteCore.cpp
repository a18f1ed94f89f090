/*
 * Opens, closes, hides and shows a modeless dialog and links it to both DG and the host.
 * DoPaletteInit hands DG the object's address as user data; both static callbacks get it back from
 * there and call the virtual handlers. OnInit registers the dialog with the host under its dialog
 * id, and OnClose undoes this and zeroes m_dialId, which lets CmdOpenPalette open the palette
 * again. The two static flags are shared by all palettes while m_visibleBeforeHide belongs to one,
 * and together they decide what a show request from the host does.
 */
#include "CDGPaletteCore.h"

#include "APIErrors.hpp"
#include "APIInterface.hpp"
#include "CDGDlgCore.h"
#include "GSDebug.hpp"

bool CDGPaletteCore::hiddenByUser = false;
bool CDGPaletteCore::hiddenByAC = false;

// DoPaletteShowHide goes through this virtual method, but DoPaletteInit and Do_PaletteShowHide
// call DG directly, so an override does not affect those two.
void CDGPaletteCore::ShowPalette() { DGShowModelessDialog(m_dialId, DG_DF_FIRST); }

short CDGPaletteCore::DoMsgClick(short, short item, long long) { return item == DG_CLOSEBOX ? DG_CLOSEBOX : 0; }

void CDGPaletteCore::CmdOpenPalette()
{
    if (m_dialId == 0) {
        // A palette that cannot be made stays closed: its dialog id stays 0, which IsOn tells the caller.
        static_cast<void>(DoPaletteInit());
    } else {
        DoPaletteClose();
    }
}

GSErrCode CDGPaletteCore::DoPaletteInit()
{
    if (m_dialId != 0 && DGIsDialogOpen(m_dialId)) return NoError;
    const GSResModule own = ACAPI_GetOwnResModule();
    // The address is that of the CDGPaletteCore, the type both callbacks cast back to. The object
    // must stay alive while the dialog is open, as DG keeps this value.
    const auto self = reinterpret_cast<DGUserData>(this);
    if (m_dockable) {
        m_guid.Generate();
        // DG sends the init message inside this call, so OnInit runs before m_dialId is assigned.
        // During DoMsgInit IsOn is therefore still false, and the EnableItem overload that takes
        // an item does not reach the new dialog.
        m_dialId = DGCreateDockablePalette(own, m_resId, own, &PaletteDlgCallBack, self, m_guid);
        if (m_dialId != 0) {
            DGBeginProcessEvents(m_dialId);
            DGShowModelessDialog(m_dialId, DG_DF_FIRST);
            DGDisablePaletteDock(m_guid, 1);
        }
    } else {
        m_dialId = DGModelessInit(own, m_resId, own, &PaletteDlgCallBack, self, 0);
        if (m_dialId != 0) DGShowModelessDialog(m_dialId, DG_DF_FIRST);
    }
    return m_dialId == 0 ? APIERR_GENERAL : NoError;
}

void CDGPaletteCore::DoPaletteClose()
{
    if (m_dialId != 0 && DGIsDialogOpen(m_dialId)) DGModelessClose(m_dialId);
    // OnClose already clears the id when DG delivers the close message; this line also covers a
    // dialog that was gone before.
    m_dialId = 0;
}

bool CDGPaletteCore::IsOn() const { return m_dialId != 0 && DGIsDialogOpen(m_dialId); }

void CDGPaletteCore::HidePalette() { DGHideModelessDialog(m_dialId); }

void CDGPaletteCore::DoPaletteShowHide()
{
    if (!IsOn()) return;
    if (DGIsModelessDialogVisible(m_dialId)) {
        DGHideModelessDialog(m_dialId);
    } else {
        ShowPalette();
    }
}

void CDGPaletteCore::Do_PaletteShowHide(short dialId, bool byUser, bool hide)
{
    if (dialId == 0 || !DGIsDialogOpen(dialId)) return;
    // For the user the call is a toggle on the present visibility, and hide is not looked at.
    // While hiddenByAC is set, a hidden palette stays hidden and hiddenByUser keeps its value.
    if (byUser) {
        if (DGIsModelessDialogVisible(dialId)) {
            DGHideModelessDialog(dialId);
            hiddenByUser = true;
        } else if (!hiddenByAC) {
            DGShowModelessDialog(dialId, DG_DF_FIRST);
            hiddenByUser = false;
        }
        return;
    }
    if (hide) {
        hiddenByAC = true;
        // Remembered so that the host's show request does not bring back a palette that was
        // already hidden; such a palette only gets its controls enabled.
        m_visibleBeforeHide = DGIsModelessDialogVisible(dialId);
        if (m_visibleBeforeHide) DGHideModelessDialog(dialId);
        return;
    }
    hiddenByAC = false;
    // This returns before the controls are enabled, not only before the dialog is shown.
    if (hiddenByUser) return;
    if (m_visibleBeforeHide) DGShowModelessDialog(dialId, DG_DF_FIRST);
    EnableItem(dialId);
}

void CDGPaletteCore::EnablePaletteControls(short dialId, bool enable)
{
    if (dialId == 0 || !DGIsDialogOpen(dialId)) return;
    if (enable) {
        // The one-argument overloads are virtual and take a dialog id; the two-argument EnableItem
        // takes an item of this palette instead.
        EnableItem(dialId);
    } else {
        DisablePaletteControls(dialId);
    }
}

void CDGPaletteCore::DisablePaletteControls(short, bool disable)
{
    if (IsOn()) CDGDlgCore::EnableItem(m_dialId, DG_ALL_ITEMS, !disable);
}

void CDGPaletteCore::EnableItem(short item, bool enable) { CDGDlgCore::EnableItem(m_dialId, item, enable); }

void CDGPaletteCore::SetDialogSize(short dialId, short dx, short dy) { CDGDlgCore::SetDialogSize(dialId, dx, dy); }

int CDGPaletteCore::SetUserControlPen(short dialId, short item) { return CDGDlgCore::SetUserControlPen(dialId, item); }

int CDGPaletteCore::SetUserControlFill(short dialId, short item)
{
    return CDGDlgCore::SetUserControlFill(dialId, item, APIUserControlType_PlaneFill);
}

void CDGPaletteCore::PopupInsert(short dialId, short item, const char* text, long long userData)
{
    CDGDlgCore::PopUpInsert(dialId, item, GS::UniString(text != nullptr ? text : "", CC_Default), userData);
}

void CDGPaletteCore::OnInit(short dialId)
{
    DoMsgInit(dialId);
    DGSetFocus(dialId, DG_NO_ITEM);
    // The dialog id serves as the reference id, which the host passes back to
    // PaletteAPIControlCallBack. A failed registration is only traced, and the palette stays open.
    if (ACAPI_RegisterModelessWindow(dialId, &PaletteAPIControlCallBack, m_controlFlags, APINULLGuid) != NoError) {
        DBPrintf("Test:: ACAPI_RegisterModelessWindow failed\n");
    }
}

void CDGPaletteCore::OnClose(short dialId, short item)
{
    // DoMsgClose comes first, so that the handler still finds m_dialId set and the dialog
    // registered.
    DoMsgClose(dialId, item);
    ACAPI_UnregisterModelessWindow(dialId);
    m_dialId = 0;
}

short CDGPaletteCore::Dispatch(short message, short dialId, short item, DGMessageData msgData)
{
    switch (message) {
    case DG_MSG_INIT: OnInit(dialId); return 0;
    case DG_MSG_CLOSE: OnClose(dialId, item); return 0;
    case DG_MSG_CLICK: return DoMsgClick(dialId, item, msgData);
    case DG_MSG_DOUBLECLICK: DoMsgDoubleClick(dialId, item, msgData); return 0;
    case DG_MSG_CHANGE: DoMsgChange(dialId, item, msgData); return 0;
    case DG_MSG_TRACK: DoMsgTrack(dialId, item, msgData); return 0;
    case DG_MSG_GROW:
        // Two signed 16-bit amounts are packed in one value: 0x0005FFFB gives -5 from the low half
        // and 5 from the high half.
        DoMsgGrow(dialId, static_cast<short>(msgData & 0xFFFF), static_cast<short>((msgData >> 16) & 0xFFFF));
        return 0;
    case DG_MSG_RESIZE: DoMsgResize(dialId, reinterpret_cast<DG::ResizeEventArg*>(msgData)); return 0;
    case DG_MSG_TOPSTATUSCHANGE:
        return DoMsgTopStatusChange(dialId, item, reinterpret_cast<DG::PanelTopStatusChangeEventArg*>(msgData));
    case DG_MSG_UPDATE: DoMsgUpdate(dialId, item, msgData); return 0;
    case DG_MSG_DRAGDROP: return DoMsgDragDrop(dialId, item, reinterpret_cast<DG::DragDropEventArg*>(msgData));
    case DG_MSG_BACKGROUNDPAINT:
        return DoMsgBackgroundPaint(dialId, item, reinterpret_cast<DG::PanelBackgroundPaintEventArg*>(msgData));
    case DG_MSG_LISTHEADERCLICK:
        return DoMsgListHeaderClick(dialId, item, reinterpret_cast<DG::ListBoxHeaderEventArg*>(msgData)) ? 1 : 0;
    case DG_MSG_LISTHEADERDRAG:
        return DoMsgListHeaderDrag(dialId, item, reinterpret_cast<DG::ListBoxHeaderEventArg*>(msgData));
    case DG_MSG_LISTHEADERRESIZE:
        return DoMsgListHeaderResize(dialId, item, reinterpret_cast<DG::ListBoxHeaderEventArg*>(msgData));
    case DG_MSG_SPLITTERDRAG:
        DoMsgSplitterDrag(dialId, item, reinterpret_cast<DG::SplitterDragEventArg*>(msgData));
        return 0;
    default: return message >= DG_USERMSG ? DoMsgUser(message, dialId, item, msgData) : 0;
    }
}

short CDGPaletteCore::PaletteDlgCallBack(short message, short dialId, short item, DGUserData userData,
                                         DGMessageData msgData)
{
    auto* palette = reinterpret_cast<CDGPaletteCore*>(userData);
    if (palette == nullptr) return 0;
    // No exception may pass into DG, which called this function. After a failure DG gets 0, the
    // same answer as for a message without a handler.
    try {
        return palette->Dispatch(message, dialId, item, msgData);
    } catch (...) {
        DBPrintf("PaletteDlgCallBack: message %d of dialog %d ended by an exception\n", message, dialId);
        return 0;
    }
}

GSErrCode CDGPaletteCore::PaletteAPIControlCallBack(Int32 referenceId, API_PaletteMessageID message, long long)
{
    const auto dialId = static_cast<short>(referenceId);
    // A message for a dialog that is gone finds no palette.
    if (dialId == 0 || !DGIsDialogOpen(dialId)) return NoError;
    auto* palette = reinterpret_cast<CDGPaletteCore*>(DGGetDialogUserData(dialId));
    if (palette == nullptr) return NoError;
    try {
        switch (message) {
        // DG answers with its close message, so OnClose does the unregistering and clears the id.
        case APIPalMsg_ClosePalette: DGModelessClose(dialId); break;
        case APIPalMsg_HidePalettes: palette->Do_PaletteShowHide(dialId, false, true); break;
        case APIPalMsg_ShowPalettes: palette->Do_PaletteShowHide(dialId, false, false); break;
        case APIPalMsg_DisableItems: palette->DisablePaletteControls(dialId); break;
        case APIPalMsg_EnableItems: palette->EnableItem(dialId); break;
        default: break;
        }
    } catch (...) {
        DBPrintf("PaletteAPIControlCallBack: message %d of dialog %d ended by an exception\n",
                 static_cast<int>(message), dialId);
    }
    return NoError;
}
