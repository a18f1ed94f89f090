// The host's undoable steps with their undo and redo, and the user's own edits of the plan.
#include "HostUndo.hpp"

#include "HostState.hpp"

#include <algorithm>
#include <optional>

using namespace HostModel;

namespace HostModel {

StoredElement CopyStoredElement(const StoredElement& stored)
{
    StoredElement copy;
    copy.deleted = stored.deleted;
    copy.observed = stored.observed;
    copy.observerFlags = stored.observerFlags;
    copy.params = stored.params;
    copy.memo = stored.memo == nullptr ? nullptr : std::make_unique<MemoData>(*stored.memo);
    copy.userData = stored.userData;
    copy.element = stored.element;
    copy.infoString = stored.infoString;
    copy.quantities = stored.quantities;
    return copy;
}

void NoteElementTouched(const StoredElement& stored, bool created)
{
    State& host = Host();
    if (!host.openStep.has_value() || host.replaying) return;
    const API_Guid& guid = stored.element.header.guid;
    if (!host.openStep->touched.insert(guid).second) return;
    UndoTouch touch;
    touch.database = host.currentDb;
    touch.guid = guid;
    if (!created) {
        touch.other = CopyStoredElement(stored);
        touch.liveBefore = !stored.deleted;
    }
    host.openStep->touches.push_back(std::move(touch));
}

}  // namespace HostModel

namespace {

StoredElement* StoredIn(std::size_t database, const API_Guid& guid)
{
    State& host = Host();
    if (database >= host.databases.size()) return nullptr;
    Database& db = host.databases[database];
    const std::size_t* position = db.byGuid.Find(guid);
    return position == nullptr ? nullptr : &db.elements[*position];
}

// Opens the step of an undoable command or a user's edit; false when one is open already (the change then
// belongs to that one) or an undo or redo runs.
bool OpenStep(const GS::UniString& title)
{
    State& host = Host();
    if (host.openStep.has_value() || host.replaying) return false;
    host.openStep = UndoStep{title, {}, {}};
    return true;
}

// Closes the open step: a step without changes is dropped, any other one can be undone and ends what could be
// redone.
void CloseStep()
{
    State& host = Host();
    if (!host.openStep.has_value()) return;
    UndoStep step = std::move(*host.openStep);
    host.openStep.reset();
    for (UndoTouch& touch : step.touches) {
        const StoredElement* stored = StoredIn(touch.database, touch.guid);
        touch.liveAfter = stored != nullptr && !stored->deleted;
    }
    // An element made and deleted again inside the step is no change.
    step.touches.erase(std::remove_if(step.touches.begin(), step.touches.end(),
                                      [](const UndoTouch& touch) { return !touch.liveBefore && !touch.liveAfter; }),
                       step.touches.end());
    if (step.touches.empty()) return;
    host.undoSteps.push_back(std::move(step));
    host.redoSteps.clear();
}

// Swaps the element with the state the touch keeps; an element the step made is deleted again by undo and made
// live again by redo.
void Swap(UndoTouch& touch, bool undo)
{
    StoredElement* stored = StoredIn(touch.database, touch.guid);
    if (stored == nullptr) return;
    if (touch.other.has_value()) {
        std::swap(*stored, *touch.other);
    } else {
        stored->deleted = undo;
    }
    if (stored->deleted) {
        std::vector<API_Guid>& selection = Host().selection;
        selection.erase(std::remove(selection.begin(), selection.end(), touch.guid), selection.end());
    }
}

API_NotifyElementID EventOf(const UndoTouch& touch, bool undo)
{
    const bool before = touch.liveBefore;
    const bool after = touch.liveAfter;
    if (!before) return undo ? APINotifyElement_Undo_Created : APINotifyElement_Redo_Created;
    if (!after) return undo ? APINotifyElement_Undo_Deleted : APINotifyElement_Redo_Deleted;
    return undo ? APINotifyElement_Undo_Modified : APINotifyElement_Redo_Modified;
}

// The end of a batch of element events.
void EndBatch()
{
    HostEvents::EndElementEvents();
}

GSErrCode Replay(bool undo)
{
    State& host = Host();
    std::vector<UndoStep>& from = undo ? host.undoSteps : host.redoSteps;
    if (from.empty() || host.openStep.has_value() || host.undoDepth > 0 || host.replaying) return APIERR_REFUSEDCMD;
    UndoStep step = std::move(from.back());
    from.pop_back();
    host.replaying = true;
    const char* call = undo ? "undo" : "redo";
    if (undo) {
        for (auto touch = step.touches.rbegin(); touch != step.touches.rend(); ++touch) {
            Swap(*touch, true);
            NoteUserChange(call, touch->guid);
        }
    } else {
        for (UndoTouch& touch : step.touches) {
            Swap(touch, false);
            NoteUserChange(call, touch.guid);
        }
    }
    // Undo reports the elements in the reverse order of the step, redo in its order.
    const std::size_t count = step.touches.size();
    for (std::size_t k = 0; k < count; ++k) {
        const UndoTouch& touch = step.touches[undo ? count - 1 - k : k];
        const StoredElement* stored = StoredIn(touch.database, touch.guid);
        if (stored == nullptr || !stored->observed || host.observerHandler == nullptr) continue;
        API_NotifyElementType notify{};
        notify.notifID = EventOf(touch, undo);
        notify.elemHead = stored->element.header;
        host.observerHandler(&notify);
    }
    EndBatch();
    host.replaying = false;
    (undo ? host.redoSteps : host.undoSteps).push_back(std::move(step));
    return NoError;
}

// Runs a user's edit as its own step, its event handled inside it and followed by the end of the batch. What
// the handlers answer does not undo the edit.
GSErrCode UserEdit(const char16_t* title, const std::function<void()>& edit)
{
    State& host = Host();
    if (host.undoDepth > 0 || !OpenStep(GS::UniString(title))) return APIERR_REFUSEDCMD;
    edit();
    EndBatch();
    CloseStep();
    return NoError;
}

// The element the user can edit, or the host's refusal.
GSErrCode Editable(const API_Guid& guid, StoredElement** stored)
{
    if (const GSErrCode err = FindLiveElement(guid, stored)) return err;
    return CheckEditable((*stored)->element.header);
}

void Shift(API_Coord& c, double dx, double dy)
{
    c.x += dx;
    c.y += dy;
}

void ShiftAll(std::vector<API_Coord>& coords, double dx, double dy)
{
    // Entry 0 of a memo's coordinates is unused.
    for (std::size_t i = 1; i < coords.size(); ++i) Shift(coords[i], dx, dy);
}

// Moves the element's record and memo; false for a kind that cannot be moved.
bool MoveStored(StoredElement& stored, double dx, double dy)
{
    API_Element& element = stored.element;
    switch (element.header.typeID) {
    case API_ObjectID: Shift(element.object.pos, dx, dy); return true;
    case API_LineID: Shift(element.line.begC, dx, dy); Shift(element.line.endC, dx, dy); return true;
    case API_WallID: Shift(element.wall.begC, dx, dy); Shift(element.wall.endC, dx, dy); return true;
    case API_ArcID:
    case API_CircleID: Shift(element.arc.origC, dx, dy); return true;
    case API_TextID: Shift(element.text.loc, dx, dy); return true;
    case API_ZoneID: Shift(element.zone.pos, dx, dy); break;
    case API_PolyLineID:
    case API_HatchID:
    case API_SlabID:
    case API_MeshID: break;
    default: return false;
    }
    if (stored.memo != nullptr) {
        ShiftAll(stored.memo->coords, dx, dy);
        ShiftAll(stored.memo->addCoords, dx, dy);
    }
    return true;
}

bool Movable(API_ElemTypeID type)
{
    StoredElement probe;
    probe.element.header.typeID = type;
    return MoveStored(probe, 0.0, 0.0);
}

}  // namespace

GSErrCode ACAPI_CallUndoableCommand(const GS::UniString& undoString, const std::function<GSErrCode()>& command)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::UndoableCommand)) return fault;
    State& host = Host();
    const std::size_t record = host.undoLog.size();
    host.undoLog.push_back(HostUndoRecord{undoString, NoError, host.undoDepth});
    const bool outermost = host.undoDepth == 0 && OpenStep(undoString);
    ++host.undoDepth;
    GSErrCode result = NoError;
    try {
        result = command ? command() : NoError;
    } catch (...) {
        --host.undoDepth;
        if (outermost) CloseStep();
        throw;
    }
    --host.undoDepth;
    if (outermost) CloseStep();
    host.undoLog[record].result = result;
    return result;
}

namespace HostUndo {

GSErrCode Move(const API_Guid& guid, double dx, double dy)
{
    StoredElement* stored = nullptr;
    if (const GSErrCode err = Editable(guid, &stored)) return err;
    if (!Movable(stored->element.header.typeID)) return APIERR_BADELEMENTTYPE;
    return UserEdit(MoveTitle, [&]() {
        NoteElementTouched(*stored);
        MoveStored(*stored, dx, dy);
        NoteUserChange("move", guid);
        HostEvents::NotifyElement(APINotifyElement_Edit, guid);
    });
}

namespace {

// A copy of the element on the story (none: its own), with the event of a paste or of a copy.
GSErrCode CopyTo(const API_Guid& guid, std::optional<short> story, double dx, double dy, API_Guid* copy)
{
    StoredElement* stored = nullptr;
    if (const GSErrCode err = FindLiveElement(guid, &stored)) return err;
    if (!Movable(stored->element.header.typeID)) return APIERR_BADELEMENTTYPE;
    const bool paste = story.has_value();
    if (paste) {
        const std::vector<Story>& stories = Host().stories;
        if (std::none_of(stories.begin(), stories.end(), [&](const Story& s) { return s.index == *story; })) {
            return APIERR_INVALFLOOR;
        }
    }
    return UserEdit(paste ? PasteTitle : CopyTitle, [&]() {
        State& host = Host();
        StoredElement made = CopyStoredElement(*stored);
        API_Elem_Head& head = made.element.header;
        head.guid = GSGuid2APIGuid(GS::Guid::CreateNew());
        head.userId = host.teamwork ? host.userId : 0;
        head.groupGuid = APINULLGuid;
        if (paste) head.floorInd = *story;
        MoveStored(made, dx, dy);
        Database& db = CurrentDb();
        db.byGuid.Set(head.guid, db.elements.size());
        db.elements.push_back(std::move(made));
        const API_Guid madeGuid = db.elements.back().element.header.guid;
        NoteElementTouched(db.elements.back(), true);
        NoteUserChange(paste ? "paste" : "copy", madeGuid);
        if (copy != nullptr) *copy = madeGuid;
        HostEvents::NotifyElement(paste ? APINotifyElement_New : APINotifyElement_Copy, madeGuid);
    });
}

}  // namespace

GSErrCode Copy(const API_Guid& guid, double dx, double dy, API_Guid* copy)
{
    return CopyTo(guid, std::nullopt, dx, dy, copy);
}

GSErrCode Paste(const API_Guid& guid, short story, double dx, double dy, API_Guid* copy)
{
    return CopyTo(guid, story, dx, dy, copy);
}

GSErrCode Delete(const API_Guid& guid)
{
    StoredElement* stored = nullptr;
    if (const GSErrCode err = Editable(guid, &stored)) return err;
    return UserEdit(DeleteTitle, [&]() {
        NoteElementTouched(*stored);
        stored->deleted = true;
        std::vector<API_Guid>& selection = Host().selection;
        selection.erase(std::remove(selection.begin(), selection.end(), guid), selection.end());
        NoteUserChange("delete", guid);
        HostEvents::NotifyElement(APINotifyElement_Delete, guid);
    });
}

GSErrCode Undo() { return Replay(true); }
GSErrCode Redo() { return Replay(false); }

std::vector<GS::UniString> UndoTitles()
{
    std::vector<GS::UniString> titles;
    for (const UndoStep& step : Host().undoSteps) titles.push_back(step.title);
    return titles;
}

std::vector<GS::UniString> RedoTitles()
{
    std::vector<GS::UniString> titles;
    for (const UndoStep& step : Host().redoSteps) titles.push_back(step.title);
    return titles;
}

}  // namespace HostUndo
