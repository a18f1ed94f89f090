/*
 * Connects DG dialogs to C++ objects: DoModal and DoModeless hand DG the object's address, and
 * DlgCallBack gets it back with each message and calls the matching virtual handler. On opening,
 * the base DoMsgInit moves values into the items through UpdateData; an OK click moves them back
 * and closes the dialog only if they are accepted. The static helpers work on dialog and item ids
 * alone, turning user controls into attribute choosers and managing pop-ups whose entries are
 * found by their attached value. The font pop-up builds on these with one shared font list.
 */
#include "CDGDlgCore.h"

#include "APIAttributes.hpp"
#include "APIInterface.hpp"
#include "APIRequests.hpp"
#include "CGSUtil.h"
#include "GSDebug.hpp"

CStoreFontListArray CDGDlgCore::FontName;

namespace {

int SetUserControl(short dialId, short item, API_UserControlType type)
{
    API_UCCallbackType request{};
    request.type = type;
    request.dialogID = dialId;
    request.itemID = item;
    return ACAPI_Interface(APIIo_SetUserControlRequest, &request);
}

void ReadFonts()
{
    Int32 count = 0;
    // A failed count or an empty list leaves FontName empty, so the next SetUserControlFont tries
    // again.
    if (ACAPI_Attribute_GetNum(API_FontID, &count) != NoError || count < 1) return;
    // The index has to fit the short in the attribute header, hence the limit of 32767; the wider
    // counter can step past it without wrapping.
    for (Int32 index = 1; index <= count && index <= 32767; ++index) {
        API_Attribute attribute = {};
        attribute.header.typeID = API_FontID;
        attribute.header.index = static_cast<short>(index);
        // The list ends at the first font that cannot be read, which is not listed itself.
        if (ACAPI_Attribute_Get(&attribute) != NoError) return;
        CDGDlgCore::FontName.push_back({attribute.header.name, attribute.header.index});
    }
}

}  // namespace

short CDGDlgCore::DoModal()
{
    const GSResModule own = ACAPI_GetOwnResModule();
    // The this pointer comes back as userData in DlgCallBack. m_dialId is not set here, so
    // GetDialId does not give the id of a modal dialog.
    return DGModalDialog(own, m_resId, own, &DlgCallBack, reinterpret_cast<DGUserData>(this));
}

short CDGDlgCore::DoModeless()
{
    const GSResModule own = ACAPI_GetOwnResModule();
    // The pointer is used for as long as the dialog sends messages, so the object must outlive the
    // modeless dialog. m_dialId is set only once this call returns; a handler that runs during it
    // must use the dialId it is given.
    m_dialId = DGModelessInit(own, m_resId, own, &DlgCallBack, reinterpret_cast<DGUserData>(this), 1);
    return m_dialId;
}

// Without an override nothing is transferred and OK is accepted.
bool CDGDlgCore::UpdateData(short, bool) { return true; }

short CDGDlgCore::DoMsgClick(short dialId, short item, long long)
{
    // Cancel closes without calling UpdateData, so the edited values are not taken over.
    if (item == DG_CANCEL) return DG_CANCEL;
    // A result of 0 keeps the dialog open, so the user can correct values that UpdateData refused.
    if (item == DG_OK) return UpdateData(dialId, true) ? DG_OK : 0;
    return 0;
}

void CDGDlgCore::DoMsgInit(short dialId) { UpdateData(dialId, false); }

short CDGDlgCore::DlgCallBack(short message, short dialId, short item, DGUserData userData, DGMessageData msgData)
{
    // This is the same pointer type that DoModal and DoModeless passed, so the round trip also
    // holds for derived dialogs.
    auto* dialog = reinterpret_cast<CDGDlgCore*>(userData);
    if (dialog == nullptr) return 0;
    try {
        switch (message) {
        case DG_MSG_INIT:
            dialog->DoMsgInit(dialId);
            // This runs after DoMsgInit, so a focus set by an override there does not last.
            DGSetFocus(dialId, DG_NO_ITEM);
            return 0;
        case DG_MSG_CLOSE: return dialog->DoMsgClose(dialId, item);
        case DG_MSG_CLICK: return dialog->DoMsgClick(dialId, item, msgData);
        case DG_MSG_DOUBLECLICK: dialog->DoMsgDoubleClick(dialId, item, msgData); return 0;
        case DG_MSG_CHANGE: dialog->DoMsgChange(dialId, item, msgData); return 0;
        case DG_MSG_TRACK: dialog->DoMsgTrack(dialId, item, msgData); return 0;
        case DG_MSG_HOTKEY: return dialog->DoMsgHotKey(dialId, item);
        case DG_MSG_GROW:
            // Two signed 16-bit amounts are packed into msgData, the first in the low half. The
            // cast to short restores the sign: 0x000AFFFB gives -5 and 10.
            dialog->DoMsgGrow(dialId, static_cast<short>(msgData & 0xFFFF), static_cast<short>((msgData >> 16) & 0xFFFF));
            return 0;
        case DG_MSG_RESIZE: dialog->DoMsgResize(dialId, reinterpret_cast<DG::ResizeEventArg*>(msgData)); return 0;
        case DG_MSG_ACTIVATE: dialog->DoMsgActivate(dialId, msgData); return 0;
        case DG_MSG_TOPSTATUSCHANGE:
            dialog->DoMsgTopStatusChange(dialId, reinterpret_cast<DG::PanelTopStatusChangeEventArg*>(msgData));
            return 0;
        case DG_MSG_UPDATE: dialog->DoMsgUpdate(dialId, item, msgData); return 0;
        case DG_MSG_DRAGDROP:
            return dialog->DoMsgDragDrop(dialId, item, reinterpret_cast<DG::DragDropEventArg*>(msgData));
        case DG_MSG_BACKGROUNDPAINT:
            return dialog->DoMsgBackgroundPaint(dialId, item, reinterpret_cast<DG::PanelBackgroundPaintEventArg*>(msgData));
        case DG_MSG_LISTHEADERCLICK:
            return dialog->DoMsgListHeaderClick(dialId, item, reinterpret_cast<DG::ListBoxHeaderEventArg*>(msgData)) ? 1 : 0;
        case DG_MSG_LISTHEADERRESIZE:
            return dialog->DoMsgListHeaderResize(dialId, item, reinterpret_cast<DG::ListBoxHeaderEventArg*>(msgData));
        case DG_MSG_SPLITTERDRAG:
            dialog->DoMsgSplitterDrag(dialId, item, reinterpret_cast<DG::SplitterDragEventArg*>(msgData));
            return 0;
        default:
            // Numbers from DG_USERMSG up are the add-on's own messages; other messages without a
            // case are answered with 0.
            return message >= DG_USERMSG ? dialog->DoMsgUser(message, dialId, item, msgData) : 0;
        }
    } catch (...) {
        // The exception is logged and the message answered with 0, because unwinding must not pass
        // through DG's own code.
        DBPrintf("DlgCallBack: message %d of dialog %d ended by an exception\n", message, dialId);
        return 0;
    }
}

int CDGDlgCore::SetUserControlPen(short dialId, short item) { return SetUserControl(dialId, item, APIUserControlType_Pen); }

int CDGDlgCore::SetUserControlPenWithNull(short dialId, short item)
{
    return SetUserControl(dialId, item, APIUserControlType_PenWithNull);
}

int CDGDlgCore::SetUserControlWallComposites(short dialId, short item)
{
    return SetUserControl(dialId, item, APIUserControlType_WallComposites);
}

int CDGDlgCore::SetUserControlCompFill(short dialId, short item)
{
    return SetUserControl(dialId, item, APIUserControlType_CompFill);
}

int CDGDlgCore::SetUserControlMaterial(short dialId, short item)
{
    return SetUserControl(dialId, item, APIUserControlType_Material);
}

int CDGDlgCore::SetUserControlLayer(short dialId, short item)
{
    return SetUserControl(dialId, item, APIUserControlType_Layer);
}

int CDGDlgCore::SetUserControlLineType(short dialId, short item)
{
    return SetUserControl(dialId, item, APIUserControlType_LineType);
}

int CDGDlgCore::SetUserControlBuildingMaterial(short dialId, short item)
{
    return SetUserControl(dialId, item, APIUserControlType_BuildingMaterial);
}

int CDGDlgCore::SetUserControlFill(short dialId, short item, API_UserControlType type)
{
    // Here the caller picks the control type, so one helper serves the different kinds of fill
    // chooser.
    return SetUserControl(dialId, item, type);
}

void CDGDlgCore::PopUpInsert(short dialId, short item, const GS::UniString& text, long long userData)
{
    // Once inserted, the new entry is itself the bottom one, so the next two calls address it by
    // the same constant. Text and value must follow the insertion directly.
    DGPopUpInsertItem(dialId, item, DG_POPUP_BOTTOM);
    DGPopUpSetItemText(dialId, item, DG_POPUP_BOTTOM, text);
    DGPopUpSetItemUserData(dialId, item, DG_POPUP_BOTTOM, userData);
}

short CDGDlgCore::PopUpSearchIndex(short dialId, short item, long long userData)
{
    const short count = DGPopUpGetItemCount(dialId, item);
    // DG counts entries from 1, which leaves 0 free to mean no match.
    for (short index = 1; index <= count; ++index) {
        if (DGPopUpGetItemUserData(dialId, item, index) == userData) return index;
    }
    return 0;
}

long long CDGDlgCore::PopUpSelectedUserData(short dialId, short item)
{
    const short selected = DGPopUpGetSelected(dialId, item);
    // A result of 0 is ambiguous if an entry carries the value 0 itself.
    return selected < 1 ? 0 : DGPopUpGetItemUserData(dialId, item, selected);
}

void CDGDlgCore::PopUpSelectItemUserData(short dialId, short item, long long userData)
{
    DGPopUpSelectItem(dialId, item, PopUpSearchIndex(dialId, item, userData));
}

void CDGDlgCore::PopUpSelectItemUserData2(short dialId, short item, long long userData)
{
    short index = PopUpSearchIndex(dialId, item, userData);
    // If no entry has the value 0 either, the index stays 0 and nothing is selected.
    if (index == 0) index = PopUpSearchIndex(dialId, item, 0);
    DGPopUpSelectItem(dialId, item, index);
}

void CDGDlgCore::PopUpSelectItemUserDataNew(short dialId, short item, int* userData)
{
    if (userData == nullptr) return;
    // The int is widened for the comparison, so an entry whose value lies outside the int range is
    // never matched.
    const short index = PopUpSearchIndex(dialId, item, *userData);
    if (index != 0) {
        DGPopUpSelectItem(dialId, item, index);
        return;
    }
    if (DGPopUpGetItemCount(dialId, item) < 1) {
        DGPopUpSelectItem(dialId, item, 0);
        return;
    }
    // With entries valued 10 and 20 and *userData at 15, entry 1 is selected and *userData becomes
    // 10, so the caller's value agrees with what is shown.
    DGPopUpSelectItem(dialId, item, 1);
    *userData = static_cast<int>(DGPopUpGetItemUserData(dialId, item, 1));
}

void CDGDlgCore::EnableItem(short dialId, short item, bool enable)
{
    if (enable) {
        DGEnableItem(dialId, item);
    } else {
        DGDisableItem(dialId, item);
    }
}

void CDGDlgCore::SetUserControlFont(short dialId, short item)
{
    if (FontName.empty()) ReadFonts();
    // Entries are appended to what the pop-up already holds, so a second call on the same item
    // lists the fonts twice.
    for (const CStoreFontList& font : FontName) {
        PopUpInsert(dialId, item, GS::UniString(font.name, CC_Default), font.index);
    }
}

GS::UniString CDGDlgCore::FontGetSelectedName(short dialId, short item)
{
    const short selected = DGPopUpGetSelected(dialId, item);
    return selected < 1 ? GS::UniString() : DGPopUpGetItemText(dialId, item, selected);
}

void CDGDlgCore::FontSelectItem(short dialId, short item, const GS::UniString& name)
{
    // The name is resolved to an attribute index and the entry found by that value, so the pop-up
    // must have been filled by SetUserControlFont or with the same values.
    const short index = CGSUtil::GSSearchAttribute(API_FontID, name);
    DGPopUpSelectItem(dialId, item, PopUpSearchIndex(dialId, item, index));
}

void CDGDlgCore::SetDialogSize(short dialId, short dx, short dy)
{
    const GSResModule own = ACAPI_GetOwnResModule();
    short resourceWidth = 0, resourceHeight = 0, width = 0, height = 0;
    DGGetDialogClientSize(own, dialId, DG_CLIENT_RESOURCE, &resourceWidth, &resourceHeight);
    DGGetDialogClientSize(own, dialId, DG_CLIENT_CURRENT, &width, &height);
    // The target is measured from the resource size, not the current one, so repeated calls with
    // the same dx and dy do not add up.
    const auto targetWidth = static_cast<short>(resourceWidth + dx);
    const auto targetHeight = static_cast<short>(resourceHeight + dy);
    if (targetWidth == width && targetHeight == height) return;
    const short growType = DGGetDialogGrowType(dialId);
    // Growing is enabled in both directions for the resize, and the dialog's own grow type is put
    // back afterwards.
    DGSetDialogGrowType(dialId, DG_GROW_HV);
    // DGGrowDialog takes differences: a resource width of 400, dx of 30 and current width of 450
    // give a target of 430 and a change of -20.
    DGGrowDialog(dialId, static_cast<short>(targetWidth - width), static_cast<short>(targetHeight - height));
    DGSetDialogGrowType(dialId, growType);
}
