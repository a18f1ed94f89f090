// The host's undo and redo, and the user's own edits of the plan with the host's tools, for tests and the
// command-line host.
//
// Every outermost undoable command of the add-on (ACAPI_CallUndoableCommand) and every edit below is one
// undoable step: the host keeps each element of the current database that the step changed as it was before
// and as it is at the step's end. A step that changed no element is not kept; a new step empties the redo list.
// The element events of a user's edit are sent and handled inside its step, so the changes the add-on makes
// while handling them are undone and redone with the edit (they count as made outside undoable commands in
// HostEvents::Changes all the same). Undo and redo cannot run while a step is open.
//
// Undo puts every element of the last step back as it was before it, redo as it was when the step was undone: a
// deleted element comes back live with its memo, parameters, user data and observer, a created one is deleted
// again.
// Then, for each element (undo in the reverse order in which the step first changed them, redo in that order),
// the host sends its event to the observer handler when the element carries an observer: undo 11 (its creation undone), 12 (changed back) or 13 (its
// deletion undone); redo 14 (made again), 15 (changed again) or 16 (deleted again); then the end of the batch.
// Changes made while these events are handled belong to no step. Attributes, layers, module data, selection
// and 3-D links are not taken back.
#pragma once

#include "APIElements.hpp"
#include "UniString.hpp"

#include <vector>

namespace HostUndo {

// The user moves the element by (dx, dy) metres: an object's position, a line's ends, a polygon element's
// coordinates (a zone's stamp with them). Element event 4 (edit), then the end of the batch. The host's refusal
// of an element the user may not change (APIERR_LOCKEDLAY, APIERR_HIDDENLAY, APIERR_NOTMINE), of an unknown or
// deleted one, or of a kind it cannot move (APIERR_BADELEMENTTYPE): nothing changed and no event.
GSErrCode Move(const API_Guid& guid, double dx, double dy);
// The user copies the element, moved by (dx, dy): a new element with everything of the original (its user
// data and observer too) but its own GUID, owned by the user in teamwork. Element event 2 (copy) to the
// new-element handler, then the end of the batch. The copy's GUID in *copy.
GSErrCode Copy(const API_Guid& guid, double dx, double dy, API_Guid* copy = nullptr);
// The user copies the element and pastes it on the story, moved by (dx, dy): a copy as above on that story.
// Element event 1 (new) to the new-element handler, then the end of the batch. APIERR_INVALFLOOR for a story
// the project does not have.
GSErrCode Paste(const API_Guid& guid, short story, double dx, double dy, API_Guid* copy = nullptr);
// The user deletes the element: event 5 (delete), then the end of the batch.
GSErrCode Delete(const API_Guid& guid);

// The host's undo and redo of the last step; APIERR_REFUSEDCMD when there is none or a step is open.
GSErrCode Undo();
GSErrCode Redo();

// The titles of the steps that undo and redo would take, the next one last.
std::vector<GS::UniString> UndoTitles();
std::vector<GS::UniString> RedoTitles();

// The titles of the user's edits.
inline const char16_t* const MoveTitle = u"移動";
inline const char16_t* const CopyTitle = u"コピー";
inline const char16_t* const PasteTitle = u"貼り付け";
inline const char16_t* const DeleteTitle = u"削除";

}  // namespace HostUndo
