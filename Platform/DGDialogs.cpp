// DG dialogs: modal runs, modeless dialogs and palettes, showing, sizes and
// dialog-wide settings.
#include "DGState.hpp"

#include <algorithm>

using namespace DGModel;

namespace {

// Narrows FindDialog to modeless dialogs. Callers get null both for a dialog that was not found
// and for one of another kind, so a single null test covers both.
Dialog* FindModelessDialog(const char* call, short dialId)
{
    Dialog* dialog = FindDialog(call, dialId);
    if (dialog != nullptr && dialog->kind != DialogKind::Modeless) {
        Fault(std::string(call) + ": dialog " + std::to_string(dialId) + " is not a modeless dialog");
        return nullptr;
    }
    return dialog;
}

// Shared by DGModelessInit and DGCreateDockablePalette. The dialog's id comes from NextDialogId,
// not from resId as in DGModalDialog, so callers must keep the returned id. 0 means that no dialog
// is open.
short MakeModeless(const char* call, short resId, DGDialCallBack callback, DGUserData userData, bool dockable,
                   const GS::Guid& guid)
{
    const short id = NextDialogId();
    Dialog* dialog = CreateDialog(call, resId, DialogKind::Modeless, id, callback, userData);
    if (dialog == nullptr) return 0;
    // Set before DG_MSG_INIT is sent, so the callback already runs against a complete dialog.
    dialog->dockable = dockable;
    dialog->guid = guid;
    Send(id, DG_MSG_INIT, 0, 0);
    // The callback may have closed the dialog while handling DG_MSG_INIT. The id is looked up
    // again because the pointer from CreateDialog may no longer be valid.
    return PeekDialog(id) != nullptr ? id : 0;
}

}  // namespace

namespace DGModel {

// Changes the client size within the grow type and the minimum size and tells
// the dialog the real change.
void ResizeClient(short dialId, short hGrow, short vGrow)
{
    Dialog* dialog = PeekDialog(dialId);
    if (dialog == nullptr) return;
    const bool horizontal = (dialog->growType & DG_GROW_H) != 0;
    const bool vertical = (dialog->growType & DG_GROW_V) != 0;
    const short oldWidth = dialog->width;
    const short oldHeight = dialog->height;
    // The minimum applies after the growth. With width 300, minWidth 250 and hGrow -80, the sum
    // 220 is raised to 250 and the dialog is told -50. A width already below the minimum is raised
    // even when hGrow is 0. A direction missing from the grow type keeps its size.
    if (horizontal) dialog->width = std::max<short>(dialog->minWidth, static_cast<short>(dialog->width + hGrow));
    if (vertical) dialog->height = std::max<short>(dialog->minHeight, static_cast<short>(dialog->height + vGrow));
    DG::ResizeEventArg event;
    event.subMessage = DG_RESIZE_DONE;
    event.hGrow = static_cast<short>(dialog->width - oldWidth);
    event.vGrow = static_cast<short>(dialog->height - oldHeight);
    // No message goes out when the grow type or the minimum cancelled the whole change.
    if (event.hGrow == 0 && event.vGrow == 0) return;
    // The event lives on this stack frame, so a callback must not keep the pointer. The dialog
    // pointer is not used after this call, as the callback may close the dialog.
    Send(dialId, DG_MSG_RESIZE, 0, reinterpret_cast<DGMessageData>(&event));
}

}  // namespace DGModel

// Runs the whole life of a modal dialog within one call: create, DG_MSG_INIT, a test script in
// place of the user, then the result. The resource id doubles as the dialog id. A dialog that
// could not be created returns 0 and is not added to modalRuns.
short DGModalDialog(GSResModule, short resId, GSResModule, DGDialCallBack callback, DGUserData userData)
{
    Dialog* dialog = CreateDialog("DGModalDialog", resId, DialogKind::Modal, resId, callback, userData);
    if (dialog == nullptr) return 0;
    dialog->visible = true;
    Send(resId, DG_MSG_INIT, 0, 0);
    // A callback that closes the dialog during DG_MSG_INIT skips this block, so no queued script
    // is used up.
    if (PeekDialog(resId) != nullptr) {
        auto& scripts = Dg().modalScripts[resId];
        if (scripts.empty() && !Dg().modalFallback) {
            Fault("modal dialog " + std::to_string(resId) + " opened and no test script expects it");
            CloseDialog(resId, DG_CANCEL);
        } else {
            // A script queued for this resId wins over the fallback. The script is held in a local
            // and taken off the queue before it runs, so it can open further dialogs or queue new
            // scripts without disturbing itself.
            DGTest::ModalScript script = Dg().modalFallback;
            if (!scripts.empty()) {
                script = std::move(scripts.front());
                scripts.pop_front();
            }
            script(resId);
            // The script has to close the dialog itself. One left open is reported and cancelled
            // here, so that the call does not return with the dialog still open.
            if (PeekDialog(resId) != nullptr) {
                Fault("the script of modal dialog " + std::to_string(resId) + " left it open");
                CloseDialog(resId, DG_CANCEL);
            }
        }
    }
    short result = 0;
    // The result is removed once read, so a later run of the same resId cannot pick up an old one.
    // Without an entry the result is 0.
    const auto found = Dg().modalResults.find(resId);
    if (found != Dg().modalResults.end()) {
        result = found->second;
        Dg().modalResults.erase(found);
    }
    // Runs are recorded as they finish. A modal dialog opened by another one's script therefore
    // comes before the outer dialog in modalRuns.
    Dg().modalRuns.push_back({resId, result});
    return result;
}

// Makes a dialog that is not dockable and has a default GUID. The last argument is ignored.
short DGModelessInit(GSResModule, short resId, GSResModule, DGDialCallBack callback, DGUserData userData, short)
{
    return MakeModeless("DGModelessInit", resId, callback, userData, false, GS::Guid());
}

short DGCreateDockablePalette(GSResModule, short resId, GSResModule, DGDialCallBack callback, DGUserData userData,
                              const GS::Guid& guid)
{
    return MakeModeless("DGCreateDockablePalette", resId, callback, userData, true, guid);
}

void DGBeginProcessEvents(short dialId) { FindDialog("DGBeginProcessEvents", dialId); }

void DGDisablePaletteDock(const GS::Guid&, short) {}

void DGModelessClose(short dialId)
{
    Dialog* dialog = FindModelessDialog("DGModelessClose", dialId);
    // A dialog already marked as closing is left alone, so a close request from within its own
    // closing does not start CloseDialog again.
    if (dialog == nullptr || dialog->closing) return;
    CloseDialog(dialId, 0);
}

bool DGIsDialogOpen(short dialId) { return PeekDialog(dialId) != nullptr; }

void DGShowModelessDialog(short dialId, short)
{
    Dialog* dialog = FindModelessDialog("DGShowModelessDialog", dialId);
    if (dialog != nullptr) dialog->visible = true;
}

void DGHideModelessDialog(short dialId)
{
    Dialog* dialog = FindModelessDialog("DGHideModelessDialog", dialId);
    if (dialog != nullptr) dialog->visible = false;
}

// Accepts a dialog of either kind, since DGModalDialog also sets visible. An id without an open
// dialog gives false.
bool DGIsModelessDialogVisible(short dialId)
{
    const Dialog* dialog = PeekDialog(dialId);
    return dialog != nullptr && dialog->visible;
}

DGUserData DGGetDialogUserData(short dialId)
{
    const Dialog* dialog = FindDialog("DGGetDialogUserData", dialId);
    return dialog != nullptr ? dialog->userData : 0;
}

void DGSetDialogUserData(short dialId, DGUserData userData)
{
    Dialog* dialog = FindDialog("DGSetDialogUserData", dialId);
    if (dialog != nullptr) dialog->userData = userData;
}

GS::UniString DGGetDialogTitle(short dialId)
{
    const Dialog* dialog = FindDialog("DGGetDialogTitle", dialId);
    return dialog != nullptr ? dialog->title : GS::UniString();
}

void DGSetDialogTitle(short dialId, const GS::UniString& title)
{
    Dialog* dialog = FindDialog("DGSetDialogTitle", dialId);
    if (dialog != nullptr) dialog->title = title;
}

void DGSetFocus(short dialId, short item)
{
    Dialog* dialog = FindDialog("DGSetFocus", dialId);
    if (dialog == nullptr) return;
    // DG_NO_ITEM is stored without a lookup and clears the focus. An item that is not found leaves
    // the previous focus in place.
    if (item != DG_NO_ITEM && FindItem("DGSetFocus", dialId, item) == nullptr) return;
    dialog->focus = item;
}

short DGGetFocus(short dialId)
{
    const Dialog* dialog = FindDialog("DGGetFocus", dialId);
    return dialog != nullptr ? dialog->focus : DG_NO_ITEM;
}

// Both sizes start at 0, so an unknown dialog or size kind still writes defined values. Either
// output pointer may be null when the caller needs just one of them.
void DGGetDialogClientSize(GSResModule, short dialId, short kind, short* width, short* height)
{
    short w = 0;
    short h = 0;
    const Dialog* dialog = FindDialog("DGGetDialogClientSize", dialId);
    if (dialog != nullptr) {
        if (kind == DG_CLIENT_CURRENT) {
            w = dialog->width;
            h = dialog->height;
        } else if (kind == DG_CLIENT_RESOURCE) {
            w = dialog->resWidth;
            h = dialog->resHeight;
        } else {
            Fault("DGGetDialogClientSize: unknown size kind " + std::to_string(kind));
        }
    }
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
}

void DGSetDialogClientMinSize(short dialId, short width, short height)
{
    Dialog* dialog = FindDialog("DGSetDialogClientMinSize", dialId);
    if (dialog == nullptr) return;
    // Only the limits change here. A dialog that is now too small keeps its size until the next
    // ResizeClient, which raises it in the directions that can grow.
    dialog->minWidth = width;
    dialog->minHeight = height;
}

short DGGetDialogGrowType(short dialId)
{
    const Dialog* dialog = FindDialog("DGGetDialogGrowType", dialId);
    return dialog != nullptr ? dialog->growType : DG_GROW_NONE;
}

void DGSetDialogGrowType(short dialId, short growType)
{
    Dialog* dialog = FindDialog("DGSetDialogGrowType", dialId);
    if (dialog == nullptr) return;
    // A value out of range is refused and the old grow type stays, because ResizeClient tests the
    // stored value bit by bit.
    if (growType < DG_GROW_NONE || growType > DG_GROW_HV) {
        Fault("DGSetDialogGrowType: unknown grow type " + std::to_string(growType));
        return;
    }
    dialog->growType = growType;
}

void DGGrowDialog(short dialId, short hGrow, short vGrow)
{
    if (FindDialog("DGGrowDialog", dialId) != nullptr) ResizeClient(dialId, hGrow, vGrow);
}

void DGEnableMessage(short dialId, short item, short message, short)
{
    Dialog* dialog = FindDialog("DGEnableMessage", dialId);
    if (dialog == nullptr || (item != DG_ALL_ITEMS && FindItem("DGEnableMessage", dialId, item) == nullptr)) return;
    // Removing the pair from the opposite set keeps it in one set at most, so the last call wins.
    // DG_ALL_ITEMS is stored as the item itself and is not spread over the dialog's items.
    dialog->disabledMessages.erase({item, message});
    dialog->enabledMessages.insert({item, message});
}

void DGDisableMessage(short dialId, short item, short message, short)
{
    Dialog* dialog = FindDialog("DGDisableMessage", dialId);
    if (dialog == nullptr || (item != DG_ALL_ITEMS && FindItem("DGDisableMessage", dialId, item) == nullptr)) return;
    // Mirrors DGEnableMessage: the pair moves from the enabled set to the disabled one.
    dialog->enabledMessages.erase({item, message});
    dialog->disabledMessages.insert({item, message});
}

void DGSetTabPageFixPoint(short dialId, short fixPoint)
{
    Dialog* dialog = FindDialog("DGSetTabPageFixPoint", dialId);
    if (dialog != nullptr) dialog->fixPoint = fixPoint;
}

void DGSetTabPageGrowType(short dialId, short growType)
{
    Dialog* dialog = FindDialog("DGSetTabPageGrowType", dialId);
    if (dialog != nullptr) dialog->pageGrowType = growType;
}

short DGTabControlGetTabPageId(short dialId, short item, short page)
{
    const Item* tab = FindItem("DGTabControlGetTabPageId", dialId, item, DG_ITM_TABCONTROL);
    if (tab == nullptr) return 0;
    // Pages count from 1 while pageIds counts from 0. With three pages, page 3 reads index 2, and
    // pages 0 and 4 are faults that return 0.
    if (page < 1 || page > static_cast<short>(tab->pageIds.size())) {
        Fault("DGTabControlGetTabPageId: " + Describe(dialId, item) + " has no page " + std::to_string(page));
        return 0;
    }
    return tab->pageIds[static_cast<std::size_t>(page - 1)];
}

short DGTabControlGetTabCount(short dialId, short item)
{
    const Item* tab = FindItem("DGTabControlGetTabCount", dialId, item, DG_ITM_TABCONTROL);
    return tab != nullptr ? static_cast<short>(tab->pageIds.size()) : 0;
}
