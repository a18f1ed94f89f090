// Test controls of the DG stand-in: user actions that send the messages the
// real actions send, scripted modal runs, queued answers and records.
#include "DGTest.hpp"

#include "DGState.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace DGModel;

namespace {

// The dialog the user sees for a dialog or tab page: the top-level one.
short TopLevel(short dialId)
{
    // Uses the look-up that records no fault, so a missing dialog or a page whose owner is gone
    // gives 0 quietly and the caller decides what that means.
    const Dialog* dialog = PeekDialog(dialId);
    while (dialog != nullptr && dialog->kind == DialogKind::Page) dialog = PeekDialog(dialog->ownerId);
    return dialog != nullptr ? dialog->id : 0;
}

// Whether the user can see the dialog (a page: its tab is selected).
bool DialogReachable(const char* action, short dialId)
{
    // Works upwards from the dialog. A page passes if its owner passes this same test and the
    // owner's tab control is visible with its value equal to the page's index, counted from 1. A
    // page's own visible flag plays no part.
    const Dialog* dialog = FindDialog(action, dialId);
    if (dialog == nullptr) return false;
    if (dialog->closing) {
        Fault(std::string(action) + ": dialog " + std::to_string(dialId) + " is closing");
        return false;
    }
    if (dialog->kind == DialogKind::Page) {
        const Item* tab = PeekItem(dialog->ownerId, dialog->ownerItem);
        // The recursive call records its own fault for a closing or hidden owner, so nothing is
        // added here.
        if (tab == nullptr || !DialogReachable(action, dialog->ownerId)) return false;
        if (!tab->visible || tab->value != dialog->pageIndex) {
            Fault(std::string(action) + ": tab page " + std::to_string(dialId) + " is not the shown page of " +
                  Describe(dialog->ownerId, dialog->ownerItem));
            return false;
        }
        return true;
    }
    if (!dialog->visible) {
        Fault(std::string(action) + ": dialog " + std::to_string(dialId) + " is hidden");
        return false;
    }
    return true;
}

// An item laid on a tab field of a shown list is shown over the list's selected row, whether or not its
// own visibility is on.
bool ShownOnAList(short dialId, short item)
{
    // One item can be laid over several lists, so the search goes on until a visible list with a
    // selected row names the item. A list with no selected row is passed over, because the item
    // has no row to sit on.
    const Dialog* dialog = PeekDialog(dialId);
    if (dialog == nullptr) return false;
    for (const auto& [number, list] : dialog->items) {
        if (list.kind != DG_ITM_LISTBOX || !list.visible) continue;
        const bool selected = std::any_of(list.list.rows.begin(), list.list.rows.end(),
                                          [](const ListRow& row) { return row.selected; });
        if (!selected) continue;
        for (const auto& [tab, onTab] : list.list.dialItemOnTab) {
            if (onTab == item) return true;
        }
    }
    return false;
}

// The item the user acts on, when it is shown and enabled (and of the kind).
Item* Reach(const char* action, short dialId, short item, std::initializer_list<short> kinds = {})
{
    // The checks run from the dialog down to the item and stop at the first failure, so one
    // refused action records one fault. The returned pointer belongs to the dialog and must not be
    // used after a message is sent, since the callback may change or destroy the dialog.
    if (!DialogReachable(action, dialId)) return nullptr;
    Item* found = FindItem(action, dialId, item);
    if (found == nullptr) return nullptr;
    // An empty kind list accepts an item of any kind.
    if (kinds.size() != 0 && std::find(kinds.begin(), kinds.end(), found->kind) == kinds.end()) {
        Fault(std::string(action) + ": " + Describe(dialId, item) + " is of kind " + std::to_string(found->kind) +
              ", which this action does not serve");
        return nullptr;
    }
    if (!found->visible && !ShownOnAList(dialId, item)) {
        Fault(std::string(action) + ": " + Describe(dialId, item) + " is hidden");
        return nullptr;
    }
    if (!found->enabled) {
        Fault(std::string(action) + ": " + Describe(dialId, item) + " is disabled");
        return nullptr;
    }
    return found;
}

double Clamp(const Item& item, double value)
{
    // A bound counts only when its flag is set. With a minimum of 1 and a maximum of 10, 25
    // becomes 10 and 0 becomes 1; with neither flag set the value passes unchanged.
    if (item.hasMin && value < item.minValue) value = item.minValue;
    if (item.hasMax && value > item.maxValue) value = item.maxValue;
    return value;
}

short SendWithEvent(short dialId, short message, short item, void* event)
{
    // The event travels as a pointer inside the message data. It lives on the caller's stack, so
    // it is valid only during the call, and the caller can read back what the callback wrote into
    // it.
    return Send(dialId, message, item, reinterpret_cast<DGMessageData>(event));
}

short Change(short dialId, short item) { return Send(dialId, DG_MSG_CHANGE, item, 0); }

// A non-zero click answer closes the dialog (for a page: its dialog).
void CloseOnAnswer(short dialId, short answer)
{
    if (answer == 0) return;
    // Looked up after the callback has run. If the callback already destroyed the dialog, the
    // result is 0 and there is nothing left to close.
    const short top = TopLevel(dialId);
    if (top != 0) CloseDialog(top, answer);
}

}  // namespace

namespace DGTest {

bool LoadResourceFolder(const std::filesystem::path& folder)
{
    std::string error;
    // A refused load becomes a recorded fault as well as a false result, so a test that ignores
    // the return value still leaves a trace.
    if (DGResources::LoadFolder(folder, &error)) return true;
    Fault("dialog resources refused: " + error);
    return false;
}

bool AddResources(const std::string& text, const std::string& source)
{
    std::string error;
    if (DGResources::LoadText(text, source, false, &error)) return true;
    Fault("dialog resources refused: " + error);
    return false;
}

bool HasResource(short resId) { return DGResources::Find(resId) != nullptr; }

void SetFaultReporter(FaultReporter reporter) { SetReporter(reporter); }

void SetFaultEcho(bool echo) { FaultEcho() = echo; }

// This is the live list, which grows with later faults and is emptied by TakeFaults. Copy it to
// keep a snapshot.
const std::vector<std::string>& Faults() { return Dg().faults; }

std::vector<std::string> TakeFaults()
{
    std::vector<std::string> faults;
    // The swap hands over the recorded faults and leaves an empty list behind, so the next call
    // returns only what was recorded in between.
    faults.swap(Dg().faults);
    return faults;
}

// Scripts are queued per resource, in the order of the calls, so one resource can be given a
// different script for each of several runs.
void ExpectModal(short resId, ModalScript script) { Dg().modalScripts[resId].push_back(std::move(script)); }

void SetModalFallback(ModalScript fallback) { Dg().modalFallback = std::move(fallback); }

std::vector<short> ItemNumbers(short dialId)
{
    std::vector<short> numbers;
    if (const Dialog* dialog = PeekDialog(dialId)) {
        // The map is keyed by item number, so the numbers come out in ascending order, not in the
        // order of the resource. An unknown dialog gives an empty list and no fault.
        for (const auto& [number, item] : dialog->items) numbers.push_back(number);
    }
    return numbers;
}

const std::vector<ModalRecord>& ModalRuns() { return Dg().modalRuns; }

std::vector<short> OpenDialogs()
{
    std::vector<short> ids;
    for (const auto& [id, dialog] : Dg().dialogs) ids.push_back(id);
    return ids;
}

short FindModeless(short resId)
{
    // With several open dialogs of one resource, the lowest id is returned. A dialog already
    // closing is passed over, and 0 means none was found.
    for (const auto& [id, dialog] : Dg().dialogs) {
        if (dialog->resId == resId && dialog->kind == DialogKind::Modeless && !dialog->closing) return id;
    }
    return 0;
}

short ResourceOf(short dialId)
{
    const Dialog* dialog = PeekDialog(dialId);
    return dialog != nullptr ? dialog->resId : 0;
}

short Click(short dialId, short item)
{
    // The close box skips the item look-up and its visible and enabled tests; the dialog alone has
    // to be reachable.
    if (item == DG_CLOSEBOX) {
        if (!DialogReachable("Click", dialId)) return 0;
        const short answer = Send(dialId, DG_MSG_CLICK, item, 0);
        CloseOnAnswer(dialId, answer);
        return answer;
    }
    Item* found = Reach("Click", dialId, item,
                        {DG_ITM_BUTTON, DG_ITM_ICON, DG_ITM_USERCONTROL, DG_ITM_CHECKBOX, DG_ITM_RADIOBUTTON,
                         DG_ITM_PUSHCHECK});
    if (found == nullptr) return 0;
    // A push check toggles and reports the click like a button.
    if (found->kind == DG_ITM_PUSHCHECK) SetLongValue("Click", dialId, *found, 1 - found->value);
    // These two kinds report a change instead of a click, and their answer is returned without
    // closing the dialog.
    if (found->kind == DG_ITM_CHECKBOX || found->kind == DG_ITM_RADIOBUTTON) {
        // Clicking a check box toggles it, a radio button turns it on.
        SetLongValue("Click", dialId, *found, found->kind == DG_ITM_CHECKBOX ? 1 - found->value : 1);
        return Change(dialId, item);
    }
    // A push check arrives here with its value already toggled, so the callback reads the new
    // state.
    const short answer = Send(dialId, DG_MSG_CLICK, item, 0);
    CloseOnAnswer(dialId, answer);
    return answer;
}

short DoubleClick(short dialId, short item)
{
    // Any kind of item is accepted, and unlike a click the answer never closes the dialog here.
    if (Reach("DoubleClick", dialId, item) == nullptr) return 0;
    return Send(dialId, DG_MSG_DOUBLECLICK, item, 0);
}

void Type(short dialId, short item, const GS::UniString& text)
{
    Item* found = Reach("Type", dialId, item, {DG_ITM_TEXTEDIT});
    if (found == nullptr) return;
    // The text is stored before the message goes out, because a callback handling the change reads
    // the item back.
    found->text = text;
    Change(dialId, item);
}

void SetValue(short dialId, short item, long value)
{
    Item* found = Reach("SetValue", dialId, item,
                        {DG_ITM_CHECKBOX, DG_ITM_RADIOBUTTON, DG_ITM_POPUP, DG_ITM_INTEDIT, DG_ITM_TABCONTROL,
                         DG_ITM_USERCONTROL});
    if (found == nullptr) return;
    // A pop-up's value is its selected entry, counted from 1, so 0 or less is refused here before
    // the general range check in SetLongValue.
    if (found->kind == DG_ITM_POPUP && value < 1) {
        Fault("SetValue: a user cannot choose entry " + std::to_string(value) + " of " + Describe(dialId, item));
        return;
    }
    // An integer edit is limited to its range instead of being refused: with a maximum of 100,
    // setting 150 stores 100 and still reports a change.
    if (found->kind == DG_ITM_INTEDIT) value = static_cast<long>(Clamp(*found, static_cast<double>(value)));
    // A refused value has already been recorded as a fault, and no change message is sent for it.
    if (!SetLongValue("SetValue", dialId, *found, value)) return;
    Change(dialId, item);
}

void SetReal(short dialId, short item, double value)
{
    Item* found = Reach("SetReal", dialId, item, {DG_ITM_REALEDIT});
    if (found == nullptr) return;
    // Real edits keep their number in a field of their own, limited to the range in the same way
    // as integer edits.
    found->real = Clamp(*found, value);
    Change(dialId, item);
}

short Track(short dialId, short item, long value)
{
    Item* found = Reach("Track", dialId, item, {DG_ITM_USERCONTROL});
    if (found == nullptr) return 0;
    // The callback can get the position either from the item or from the message data, as both
    // carry the same value.
    found->value = value;
    return Send(dialId, DG_MSG_TRACK, item, value);
}

void SelectListRows(short dialId, short item, const std::vector<short>& rows)
{
    Item* found = Reach("SelectListRows", dialId, item, {DG_ITM_LISTBOX});
    if (found == nullptr) return;
    ListBoxData& list = found->list;
    // The test counts the entries given, not the distinct rows, so {2, 2} is refused on a
    // single-selection list.
    if (rows.size() > 1 && !list.multiSelect) {
        Fault("SelectListRows: " + Describe(dialId, item) + " keeps one selected row only");
        return;
    }
    // All rows are checked before any flag changes, so a refused call leaves the old selection
    // whole and sends nothing.
    for (short row : rows) {
        if (row < 1 || row > static_cast<short>(list.rows.size())) {
            Fault("SelectListRows: " + Describe(dialId, item) + " has no row " + std::to_string(row));
            return;
        }
    }
    // The new rows replace the selection instead of adding to it. With rows 1 and 3 selected,
    // passing {2} leaves row 2 alone; an empty list clears the selection and still sends the
    // change.
    for (ListRow& row : list.rows) row.selected = false;
    for (short row : rows) list.rows[static_cast<std::size_t>(row - 1)].selected = true;
    Change(dialId, item);
}

void SelectTreeItems(short dialId, short item, const std::vector<Int32>& tvItems)
{
    Item* found = Reach("SelectTreeItems", dialId, item, {DG_ITM_TREEVIEW});
    if (found == nullptr) return;
    TreeViewData& tree = found->tree;
    if (tvItems.size() > 1 && !tree.multiSelect) {
        Fault("SelectTreeItems: " + Describe(dialId, item) + " keeps one selected item only");
        return;
    }
    // This check must come before the selection is written: the indexing further down would create
    // a blank node for an unknown id.
    for (Int32 tvItem : tvItems) {
        if (tree.nodes.count(tvItem) == 0) {
            Fault("SelectTreeItems: " + Describe(dialId, item) + " has no tree item " + std::to_string(tvItem));
            return;
        }
    }
    for (auto& [id, node] : tree.nodes) node.selected = false;
    for (Int32 tvItem : tvItems) tree.nodes[tvItem].selected = true;
    // The event says only that the selection changed. It names no tree item, so the callback has
    // to ask the tree which ones are selected.
    DG::TreeViewChangeEventArg event;
    event.changeType = DG_TVCH_SELECTION;
    SendWithEvent(dialId, DG_MSG_CHANGE, item, &event);
}

void ExpandTreeItem(short dialId, short item, Int32 tvItem, bool expand)
{
    Item* found = Reach("ExpandTreeItem", dialId, item, {DG_ITM_TREEVIEW});
    if (found == nullptr) return;
    const auto node = found->tree.nodes.find(tvItem);
    // An item without children is refused like an unknown one, since there is nothing to expand or
    // collapse. A node already in the wanted state is accepted and the message is sent again.
    if (node == found->tree.nodes.end() || node->second.children.empty()) {
        Fault("ExpandTreeItem: " + Describe(dialId, item) + " has no tree item " + std::to_string(tvItem) +
              " with children");
        return;
    }
    node->second.expanded = expand;
    DG::TreeViewChangeEventArg event;
    event.changeType = expand ? DG_TVCH_EXPANDED : DG_TVCH_COLLAPSED;
    event.treeItem = tvItem;
    SendWithEvent(dialId, DG_MSG_CHANGE, item, &event);
}

short ClickListHeader(short dialId, short item, short headerItem)
{
    const Item* found = Reach("ClickListHeader", dialId, item, {DG_ITM_LISTBOX});
    if (found == nullptr) return 0;
    if (!found->list.headerPushable) {
        Fault("ClickListHeader: the header buttons of " + Describe(dialId, item) + " cannot be pushed");
        return 0;
    }
    // Counted against the header items, whereas ResizeListHeader counts against the tab fields,
    // because the widths are kept there.
    if (headerItem < 1 || headerItem > static_cast<short>(found->list.header.size())) {
        Fault("ClickListHeader: " + Describe(dialId, item) + " has no header item " + std::to_string(headerItem));
        return 0;
    }
    DG::ListBoxHeaderEventArg event;
    event.itemIndex = headerItem;
    return SendWithEvent(dialId, DG_MSG_LISTHEADERCLICK, item, &event);
}

void ResizeListHeader(short dialId, short item, short headerItem, short newWidth)
{
    Item* found = Reach("ResizeListHeader", dialId, item, {DG_ITM_LISTBOX});
    if (found == nullptr) return;
    auto& tabs = found->list.tabs;
    if (headerItem < 1 || headerItem > static_cast<short>(tabs.size()) || newWidth < 0) {
        Fault("ResizeListHeader: " + Describe(dialId, item) + " cannot give header item " +
              std::to_string(headerItem) + " the width " + std::to_string(newWidth));
        return;
    }
    DGListTabData& resized = tabs[static_cast<std::size_t>(headerItem - 1)];
    // The change is worked out from the width before any message is sent. A field from 0 to 50
    // given the width 80 yields 30; a narrower width yields a negative change.
    const short delta = static_cast<short>(newWidth - (resized.endPos - resized.begPos));
    DG::ListBoxHeaderEventArg event;
    event.itemIndex = headerItem;
    event.subMessage = DG_HEADER_BEGIN;
    SendWithEvent(dialId, DG_MSG_LISTHEADERRESIZE, item, &event);
    // The list is looked up again because the callback for the begin message may have removed the
    // item or changed its tabs. If the field is gone, the widths stay as they are, but the
    // remaining messages are still sent.
    if (Item* list = PeekItem(dialId, item); list != nullptr && headerItem <= static_cast<short>(list->list.tabs.size())) {
        auto& fields = list->list.tabs;
        fields[static_cast<std::size_t>(headerItem - 1)].endPos += delta;
        // The header item counts from 1, so as an index it already points at the next field. With
        // fields 0 to 50 and 50 to 120 and a change of 30, the first ends at 80 and the second
        // moves to 80 to 150, keeping its width of 70.
        for (std::size_t k = static_cast<std::size_t>(headerItem); k < fields.size(); ++k) {
            fields[k].begPos += delta;
            fields[k].endPos += delta;
        }
    }
    // Sent after the fields have moved, so a callback reading the tabs sees the new positions
    // along with the amount in growSize.
    event.subMessage = DG_HEADER_CHANGING;
    event.growSize = delta;
    SendWithEvent(dialId, DG_MSG_LISTHEADERRESIZE, item, &event);
    event.subMessage = DG_HEADER_END;
    event.growSize = 0;
    SendWithEvent(dialId, DG_MSG_LISTHEADERRESIZE, item, &event);
}

DragResult DragDrop(short dialId, short sourceItem, short targetItem, Int32 insertPos, short relativePos)
{
    DragResult result;
    // The second check is skipped when the source fails, so a single fault is recorded. Both items
    // may be of any kind, and they may be the same one.
    if (Reach("DragDrop", dialId, sourceItem) == nullptr || Reach("DragDrop", dialId, targetItem) == nullptr) {
        return result;
    }
    // One event serves the whole drag, so what the source writes into it at the start is still
    // there when the target is asked.
    DG::DragDropEventArg event;
    event.sourceDialId = dialId;
    event.sourceItem = sourceItem;
    event.subMessage = DG_DRAG_STARTING;
    // A zero answer here refuses the drag. It is the only answer that ends the sequence early;
    // once started, the messages run through to the end.
    if (SendWithEvent(dialId, DG_MSG_DRAGDROP, sourceItem, &event) == 0) return result;
    result.started = true;
    event.subMessage = DG_DRAG_START;
    // Preset to true, so the result reports delayed data unless the callback clears the flag while
    // handling the start.
    event.delayedData = true;
    SendWithEvent(dialId, DG_MSG_DRAGDROP, sourceItem, &event);
    result.delayedData = event.delayedData;
    event.insertPos = insertPos;
    event.relativePos = relativePos;
    event.subMessage = DG_DRAG_ENTER;
    SendWithEvent(dialId, DG_MSG_DRAGDROP, targetItem, &event);
    // Taken after the enter message, so a change of effect made during the later messages does not
    // reach the result. The feedback is likewise read after the over message.
    result.effect = event.effect;
    event.subMessage = DG_DRAG_OVER;
    SendWithEvent(dialId, DG_MSG_DRAGDROP, targetItem, &event);
    result.feedback = event.feedback;
    event.subMessage = DG_DRAG_DROP;
    result.dropAnswer = SendWithEvent(dialId, DG_MSG_DRAGDROP, targetItem, &event);
    event.subMessage = DG_DRAG_END;
    // The end goes back to the source item, whatever the target answered to the drop.
    SendWithEvent(dialId, DG_MSG_DRAGDROP, sourceItem, &event);
    return result;
}

void DragSplitter(short dialId, short item, short newPosition)
{
    const Item* found = Reach("DragSplitter", dialId, item, {DG_ITM_SPLITTER});
    if (found == nullptr) return;
    // The longer side decides the direction. A splitter 4 wide and 200 high is vertical and starts
    // from its left edge; one 200 wide and 4 high starts from its top. A square counts as
    // vertical.
    const bool vertical = (found->bottom - found->top) >= (found->right - found->left);
    DG::SplitterDragEventArg event;
    event.subMessage = DG_SPLITTER_BEGIN;
    event.position = vertical ? found->left : found->top;
    SendWithEvent(dialId, DG_MSG_SPLITTERDRAG, item, &event);
    // The new position is only reported in the event. The splitter's own rectangle is not changed
    // here, so any new layout comes from the callback.
    event.subMessage = DG_SPLITTER_END;
    event.position = newPosition;
    SendWithEvent(dialId, DG_MSG_SPLITTERDRAG, item, &event);
}

void Resize(short dialId, short hGrow, short vGrow)
{
    if (!DialogReachable("Resize", dialId)) return;
    // The pointer needs no null test, because DialogReachable has just found the dialog.
    if (PeekDialog(dialId)->kind == DialogKind::Page) {
        Fault("Resize: tab page " + std::to_string(dialId) + " is resized with its dialog");
        return;
    }
    ResizeClient(dialId, hGrow, vGrow);
}

short HotKey(short dialId, short item)
{
    // The item number is passed on unchecked; only the dialog has to be reachable.
    if (!DialogReachable("HotKey", dialId)) return 0;
    return Send(dialId, DG_MSG_HOTKEY, item, 0);
}

void Activate(short dialId, bool active)
{
    // The dialog only has to exist, so activation can also be sent to one that is hidden or
    // closing.
    if (FindDialog("Activate", dialId) != nullptr) Send(dialId, DG_MSG_ACTIVATE, 0, active ? 1 : 0);
}

short Send(short dialId, short message, short item, DGMessageData msgData)
{
    if (FindDialog("Send", dialId) == nullptr) return 0;
    // The qualifier is needed: inside this namespace the plain name would find this function again
    // and recurse without end. Reachability is not tested, so a test can send messages no user
    // action would cause.
    return DGModel::Send(dialId, message, item, msgData);
}

std::vector<DrawOp> PaintListCell(short dialId, short item, short row, short tab)
{
    const Item* found = Reach("PaintListCell", dialId, item, {DG_ITM_LISTBOX});
    if (found == nullptr) return {};
    const ListBoxData& list = found->list;
    if (row < 1 || row > static_cast<short>(list.rows.size()) || tab < 1 ||
        tab > static_cast<short>(list.tabs.size())) {
        Fault("PaintListCell: " + Describe(dialId, item) + " has no cell " + std::to_string(row) + ", " +
              std::to_string(tab));
        return {};
    }
    // Owner drawing is set per row and tab field, so another row of the same column may be
    // refused.
    if (list.rows[static_cast<std::size_t>(row - 1)].ownerDrawTabs.count(tab) == 0) {
        Fault("PaintListCell: the cell " + std::to_string(row) + ", " + std::to_string(tab) + " of " +
              Describe(dialId, item) + " is not owner-drawn");
        return {};
    }
    const DGListTabData& field = list.tabs[static_cast<std::size_t>(tab - 1)];
    DrawContext context;
    DG::ListBoxItemUpdateEventArg event;
    event.listItem = row;
    event.tabFieldIndex = tab;
    event.drawContext = &context;
    // A field from 40 to 100 gives a cell 60 wide.
    event.width = static_cast<short>(field.endPos - field.begPos);
    event.height = list.rowHeight;
    // The previous context is kept so that a paint started from within another one's callback can
    // put it back. It must be restored before this function returns, as the new context lives on
    // its stack.
    DrawContext* outer = std::exchange(Dg().drawing, &context);
    SendWithEvent(dialId, DG_MSG_UPDATE, item, &event);
    Dg().drawing = outer;
    return context.ops;
}

int RedrawCount(short dialId, short item)
{
    // Uses the plain look-up, so hidden and disabled items can be asked too. A missing item gives
    // 0 with a fault, which tells it apart from one never redrawn.
    const Item* found = FindItem("RedrawCount", dialId, item);
    return found != nullptr ? found->redraws : 0;
}

Int32 UserControlType(short dialId, short item)
{
    const Item* found = FindItem("UserControlType", dialId, item, DG_ITM_USERCONTROL);
    // The result is -1 both for a control whose type was never set and for a failed look-up; only
    // the latter records a fault.
    return found != nullptr ? found->userControlType : -1;
}

void SetUserControlType(short dialId, short item, Int32 type)
{
    Item* found = FindItem("user-control set-up", dialId, item, DG_ITM_USERCONTROL);
    if (found != nullptr) found->userControlType = type;
}

std::vector<std::pair<short, short>> EnabledMessages(short dialId)
{
    const Dialog* dialog = FindDialog("EnabledMessages", dialId);
    if (dialog == nullptr) return {};
    // A copy of the (item, message) pairs, sorted by item and then by message, not in the order
    // they were enabled.
    return {dialog->enabledMessages.begin(), dialog->enabledMessages.end()};
}

std::vector<std::pair<short, short>> DisabledMessages(short dialId)
{
    const Dialog* dialog = FindDialog("DisabledMessages", dialId);
    if (dialog == nullptr) return {};
    return {dialog->disabledMessages.begin(), dialog->disabledMessages.end()};
}

bool InMoveGrowBatch(short dialId)
{
    const Dialog* dialog = FindDialog("InMoveGrowBatch", dialId);
    // The depth is a counter, so with nested batches this stays true until the outermost one has
    // ended.
    return dialog != nullptr && dialog->moveGrowDepth > 0;
}

// Without a text the queued answer is tied to no particular alert; the overload below stores the
// expected large text with it.
void ExpectAlert(short answer) { Dg().alertAnswers.push_back({answer, std::nullopt}); }

void ExpectAlert(const GS::UniString& largeText, short answer) { Dg().alertAnswers.push_back({answer, largeText}); }

const std::vector<AlertRecord>& Alerts() { return Dg().alerts; }

void ExpectFileDialog(const IO::Location& answer) { Dg().fileAnswers.push_back(answer); }

// A cancel is an empty entry in the same queue as the chosen locations, so the two kinds of answer
// keep the order in which they were given.
void ExpectFileDialogCancel() { Dg().fileAnswers.push_back(std::nullopt); }

const std::vector<FileDialogRecord>& FileDialogs() { return Dg().fileDialogs; }

// A count above 0 at the end of a test shows that fewer file dialogs were opened than expected.
std::size_t PendingFileDialogAnswers() { return Dg().fileAnswers.size(); }

void SetAlertAnswerer(AlertAnswerer answerer) { Dg().alertAnswerer = std::move(answerer); }

void ClearExpectations()
{
    // Drops the queued scripts and answers only. The modal fallback, the alert answerer and the
    // records of past runs, alerts and file dialogs stay.
    Dg().modalScripts.clear();
    Dg().alertAnswers.clear();
    Dg().fileAnswers.clear();
}

const std::vector<HelpLocationRecord>& HelpLocations() { return Dg().helpLocations; }

}  // namespace DGTest
