// Undoable commands and events of the stand-in host, for tests and the
// command-line host. The host records every undoable command; the events
// that the user causes in the real host (editing an element, changing the
// selection, opening a project) are sent by the test with the Post and
// Notify calls below to the handlers the add-on installed, or by the user's
// edits and the host's undo and redo of HostUndo.hpp. Changing the current
// story with 'CSTO' sends APINotify_ChangeFloor by itself.
#pragma once

#include "APINotify.hpp"

#include <vector>

struct HostUndoRecord {
    GS::UniString title;
    GSErrCode result = NoError;
    int depth = 0;  // 0 outermost; nested commands are recorded too
};

// A change of the plan database made through an ACAPI_ call that succeeded, and whether an undoable command
// was open then. The host accepts such changes only inside one (its APIERR_NEEDSUNDOSCOPE); the stand-in
// records them, so that tests of commands can show that every change happened inside one.
enum class HostChangeKind { Element, UserData, Attribute, Layer };

struct HostChange {
    HostChangeKind kind = HostChangeKind::Element;
    const char* call = "";  // the ACAPI_ function that made it, or the user's edit ("move", "undo" ...)
    bool insideUndoableCommand = false;
    API_Guid guid = {};  // the element changed first by the call; null for attributes
    bool byUser = false;  // the user's own edit with the host's tools, or the host's undo or redo
};

namespace HostEvents {

// Undoable commands in the order they started.
const std::vector<HostUndoRecord>& UndoCommands();

// Changes of the plan database in the order they were made, and those the add-on made with no undoable command
// open (the user's own edits, undo and redo left out).
const std::vector<HostChange>& Changes();
std::vector<HostChange> ChangesOutsideUndoableCommands();

// Project events: sends the event to the handler caught for it; false when
// no handler catches it.
bool PostProjectEvent(API_NotifyEventID event, Int32 param = 0);
GSFlags CaughtProjectEvents();

// Element events. New and copy events go to the new-element handler (when
// its type filter takes the element), the others to the element-observer
// handler when the element carries an observer. The header is the
// element's record in the current database. Returns the handler's result;
// *delivered tells whether one ran.
GSErrCode NotifyElement(API_NotifyElementID event, const API_Guid& guid, bool* delivered = nullptr);
// The end of a batch of element events (APINotifyElement_EndEvents, empty
// header) to the observer handler, else the new-element handler.
GSErrCode EndElementEvents(bool* delivered = nullptr);
// The selection change, with the first selected element (a cleared record
// when nothing is selected).
GSErrCode PostSelectionChange(bool* delivered = nullptr);
GSErrCode PostReservationChange(const GS::HashTable<API_Guid, short>& reserved, const GS::HashSet<API_Guid>& released,
                                const GS::HashSet<API_Guid>& deleted, bool* delivered = nullptr);

bool HasNewElementHandler();
bool HasElementObserverHandler();
bool HasSelectionHandler();
bool HasReservationHandler();

}  // namespace HostEvents
