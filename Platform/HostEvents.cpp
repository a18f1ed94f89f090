// The event handlers of the host model (undoable commands and undo: HostUndo.cpp).
#include "HostEvents.hpp"

#include "HostState.hpp"

using namespace HostModel;

namespace {

// Callers may pass null when they do not care whether a handler ran.
void SetDelivered(bool* delivered, bool value)
{
    if (delivered != nullptr) *delivered = value;
}

// Hands the event to the handler and returns its result; a null handler counts as success.
// *delivered says that a handler was there, even when that handler then returns an error.
GSErrCode Deliver(APIElementEventHandlerProc* handler, const API_NotifyElementType& event, bool* delivered)
{
    SetDelivered(delivered, handler != nullptr);
    return handler == nullptr ? NoError : handler(&event);
}

}  // namespace

// One handler serves all caught events: catching event bit 1 with A and then bit 2 with B sends
// both to B. A null handler removes only the given bits, so the handler stays for the others.
GSErrCode ACAPI_Notify_CatchProjectEvent(GSFlags eventTypes, APIProjectEventHandlerProc* handlerProc)
{
    // The injected fault is taken before anything is stored, so a failed install leaves the
    // earlier handler and mask in force. The other install calls below keep the same order.
    if (const GSErrCode fault = HostFaults::Take(HostOp::NotifyInstall)) return fault;
    State& host = Host();
    if (handlerProc == nullptr) {
        host.projectEventMask &= ~eventTypes;
    } else {
        host.projectEventMask |= eventTypes;
        host.projectEventHandler = handlerProc;
    }
    // With no event left in the mask the handler is dropped too; this also holds for a handler
    // passed with empty eventTypes.
    if (host.projectEventMask == 0) host.projectEventHandler = nullptr;
    return NoError;
}

// Replaces handler and filter together; there is one of each. A null handler uninstalls.
GSErrCode ACAPI_Notify_CatchNewElement(const API_ToolBoxItem* elemType, APIElementEventHandlerProc* handlerProc)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::NotifyInstall)) return fault;
    Host().newElementHandler = handlerProc;
    // The filter is a copy, so the caller's record need not outlive the call. No filter means that
    // elements of every type are wanted.
    Host().newElementFilter = elemType == nullptr ? std::nullopt : std::optional<API_ToolBoxItem>(*elemType);
    return NoError;
}

GSErrCode ACAPI_Notify_InstallElementObserver(APIElementEventHandlerProc* handlerProc)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::NotifyInstall)) return fault;
    Host().observerHandler = handlerProc;
    return NoError;
}

GSErrCode ACAPI_Notify_CatchSelectionChange(APISelectionChangeHandlerProc* handlerProc)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::NotifyInstall)) return fault;
    Host().selectionHandler = handlerProc;
    return NoError;
}

// The element filter is ignored: the handler receives the full sets given to
// PostReservationChange.
GSErrCode ACAPI_Notify_CatchElementReservationChange(APIReservationChangeHandlerProc* handlerProc,
                                                     const GS::HashSet<API_Guid>* /*filterElementsInterestedOnly*/)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::NotifyInstall)) return fault;
    Host().reservationHandler = handlerProc;
    return NoError;
}

namespace HostEvents {

const std::vector<HostUndoRecord>& UndoCommands() { return Host().undoLog; }

const std::vector<HostChange>& Changes() { return Host().changes; }

// Returns copies, in the order of the log, so the result stays as it is when later changes are
// logged.
std::vector<HostChange> ChangesOutsideUndoableCommands()
{
    std::vector<HostChange> outside;
    for (const HostChange& change : Host().changes) {
        if (!change.insideUndoableCommand && !change.byUser) outside.push_back(change);
    }
    return outside;
}

// The event is tested as a bit of the mask. True means that the handler ran; what it returned is
// not passed on.
bool PostProjectEvent(API_NotifyEventID event, Int32 param)
{
    const State& host = Host();
    if (host.projectEventHandler == nullptr || (host.projectEventMask & static_cast<GSFlags>(event)) == 0) return false;
    host.projectEventHandler(event, param);
    return true;
}

GSFlags CaughtProjectEvents() { return Host().projectEventMask; }

// An unknown GUID gives APIERR_BADID. An element that the filter rejects or that carries no
// observer gives NoError with *delivered false, so a test needs *delivered to tell this from a
// handler that succeeded.
GSErrCode NotifyElement(API_NotifyElementID event, const API_Guid& guid, bool* delivered)
{
    // Set first, so that the early returns below leave a defined value.
    SetDelivered(delivered, false);
    const StoredElement* stored = FindElement(guid);
    if (stored == nullptr) return APIERR_BADID;
    API_NotifyElementType notify{};
    notify.notifID = event;
    notify.elemHead = stored->element.header;
    const State& host = Host();
    if (event == APINotifyElement_New || event == APINotifyElement_Copy) {
        // Only the typeID of the filter is compared; its other fields play no part.
        const bool wanted = !host.newElementFilter.has_value() || host.newElementFilter->typeID == notify.elemHead.typeID;
        return wanted ? Deliver(host.newElementHandler, notify, delivered) : NoError;
    }
    return stored->observed ? Deliver(host.observerHandler, notify, delivered) : NoError;
}

// Only one handler gets the end event, even when both are installed, and neither the type filter
// nor an observer on an element is asked for.
GSErrCode EndElementEvents(bool* delivered)
{
    API_NotifyElementType notify{};
    notify.notifID = APINotifyElement_EndEvents;
    const State& host = Host();
    return Deliver(host.observerHandler != nullptr ? host.observerHandler : host.newElementHandler, notify, delivered);
}

GSErrCode PostSelectionChange(bool* delivered)
{
    const State& host = Host();
    SetDelivered(delivered, host.selectionHandler != nullptr);
    if (host.selectionHandler == nullptr) return NoError;
    // Stays cleared for an empty selection; the handler still gets a valid pointer to it. If the
    // first selected GUID is not found, the GUID is passed with neigID left at zero.
    API_Neig neig{};
    if (!host.selection.empty()) {
        neig.guid = host.selection.front();
        if (const StoredElement* stored = FindElement(neig.guid)) {
            neig.neigID = API_FirstNeigIDOfType(stored->element.header.typeID);
        }
    }
    return host.selectionHandler(&neig);
}

// The tables go to the handler as given; they are not compared with the elements of the model, nor
// is the model changed to match them.
GSErrCode PostReservationChange(const GS::HashTable<API_Guid, short>& reserved, const GS::HashSet<API_Guid>& released,
                                const GS::HashSet<API_Guid>& deleted, bool* delivered)
{
    const State& host = Host();
    SetDelivered(delivered, host.reservationHandler != nullptr);
    return host.reservationHandler == nullptr ? NoError : host.reservationHandler(reserved, released, deleted);
}

bool HasNewElementHandler() { return Host().newElementHandler != nullptr; }
bool HasElementObserverHandler() { return Host().observerHandler != nullptr; }
bool HasSelectionHandler() { return Host().selectionHandler != nullptr; }
bool HasReservationHandler() { return Host().reservationHandler != nullptr; }

}  // namespace HostEvents
