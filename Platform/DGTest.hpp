// Test controls of the headless DG dialog manager: resources, modal scripts,
// user actions, alerts, file dialogs, help locations and the fault record.
//
// User actions check what a user could reach: the dialog is open and shown
// (a tab page's tab is the selected one), the item exists, is visible (or lies
// on a tab field of a shown list that has a selected row: a cell editor) and
// is enabled. An action that cannot be done is recorded as a fault and sends
// nothing. Every action sends the messages the real action would, through the
// callback the dialog was made with, and returns the callback's answer.
//
// Faults (wrong dialog or item numbers, unreachable items, unexpected alerts,
// modal dialogs or file dialogs, answers queued and never used) are kept
// until PlatformReset, which hands them to the fault reporter (the test
// fixture's reporter fails the running test) and then clears everything.
#pragma once

#include "DG.h"
#include "IOLocation.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DGTest {

// ---- Resources --------------------------------------------------------------

// Reads the "*.dialogs" files of a folder (kept over resets; a file is read
// once). A file that cannot be read or parsed is a fault; false then.
bool LoadResourceFolder(const std::filesystem::path& folder);
// Adds the dialogs of a resource text until the next reset; a text that
// cannot be parsed is a fault; false then.
bool AddResources(const std::string& text, const std::string& source = "test");
bool HasResource(short resId);

// ---- Faults -------------------------------------------------------------------

using FaultReporter = void (*)(const std::string& fault);
// Called for every fault at the next reset; without a reporter the faults go to
// stderr only.
void SetFaultReporter(FaultReporter reporter);
const std::vector<std::string>& Faults();
// Whether each fault is also written to stderr as it happens (on by default; kept over resets).
void SetFaultEcho(bool echo);
// The faults so far, which are then forgotten (for tests that provoke one).
std::vector<std::string> TakeFaults();

// ---- Dialogs ------------------------------------------------------------------

// The script that plays the next modal run of the resource; it gets the
// dialog id (= resource id) after the init message. A script must end the
// dialog (a click answered non-zero); one that leaves it open is a fault and
// the dialog ends with 2. A modal dialog without a script is a fault and ends
// with 2 at once.
using ModalScript = std::function<void(short dialId)>;
void ExpectModal(short resId, ModalScript script);
// Plays a modal dialog for which no script is queued, in place of the fault (the command-line host answers
// every dialog from its scenario); null restores the fault.
void SetModalFallback(ModalScript fallback);
// Modal runs so far: resource id and the code each ended with, in order.
struct ModalRecord {
    short resId = 0;
    short result = 0;
};
const std::vector<ModalRecord>& ModalRuns();

// The item numbers of an open dialog in ascending order; empty when there is no such dialog.
std::vector<short> ItemNumbers(short dialId);
// Open dialogs (modal, modeless and tab pages) in id order.
std::vector<short> OpenDialogs();
// The open modeless dialog made from the resource, 0 when none.
short FindModeless(short resId);
short ResourceOf(short dialId);

// ---- User actions -------------------------------------------------------------

short Click(short dialId, short item);  // DG_CLOSEBOX clicks the window's close box
short DoubleClick(short dialId, short item);
// Types a text into a text edit (the whole text), then DG_MSG_CHANGE.
void Type(short dialId, short item, const GS::UniString& text);
// Sets the value the user chooses, then DG_MSG_CHANGE: check box and radio
// button (0/1; a radio turns its group off), pop-up entry (from 1), integer
// edit (kept inside its min and max), tab control page, user control.
void SetValue(short dialId, short item, long value);
void SetReal(short dialId, short item, double value);  // real edit, kept inside min and max
// A user control's value changed by its host chooser: DG_MSG_TRACK.
short Track(short dialId, short item, long value);
// Selects exactly these rows (several only in a "multi" list), DG_MSG_CHANGE.
void SelectListRows(short dialId, short item, const std::vector<short>& rows);
// The change message of a tree view carries a DG::TreeViewChangeEventArg: DG_TVCH_SELECTION here.
void SelectTreeItems(short dialId, short item, const std::vector<Int32>& tvItems);
// The user opens (expand true) or closes a tree item's children: DG_MSG_CHANGE with DG_TVCH_EXPANDED or
// DG_TVCH_COLLAPSED and the item. An item without children cannot be opened or closed.
void ExpandTreeItem(short dialId, short item, Int32 tvItem, bool expand);
// Header click (the header's buttons must be pushable): DG_MSG_LISTHEADERCLICK.
short ClickListHeader(short dialId, short item, short headerItem);
// Drags the right edge of a header item to give its tab field the new width;
// the tab fields after it move along. DG_MSG_LISTHEADERRESIZE with
// DG_HEADER_BEGIN, DG_HEADER_CHANGING (growSize) and DG_HEADER_END.
void ResizeListHeader(short dialId, short item, short headerItem, short newWidth);

// A drag from sourceItem dropped on targetItem of the same dialog, at the row
// or tree item insertPos with the relation relativePos. Sends DG_DRAG_STARTING
// to the source (stops there unless answered non-zero), DG_DRAG_START,
// DG_DRAG_ENTER, DG_DRAG_OVER and DG_DRAG_DROP to the target, DG_DRAG_END to the
// source, all with one event record.
struct DragResult {
    bool started = false;
    short dropAnswer = 0;
    short effect = 0;       // as the target left it after DG_DRAG_ENTER
    short feedback = 0;     // as the target left it after DG_DRAG_OVER
    bool delayedData = true;  // as the source left it after DG_DRAG_START
};
DragResult DragDrop(short dialId, short sourceItem, short targetItem, Int32 insertPos, short relativePos);
// Drags a splitter to a new position: DG_SPLITTER_BEGIN with the current
// position, DG_SPLITTER_END with the new one. The dialog moves its items.
void DragSplitter(short dialId, short item, short newPosition);
// The user resizes the dialog: client size changes within the grow type and
// minimum size, then DG_MSG_RESIZE (DG_RESIZE_DONE) with the real change.
void Resize(short dialId, short hGrow, short vGrow);
short HotKey(short dialId, short item);
void Activate(short dialId, bool active);
// Sends any message as it is (no checks of reach); for routing tests.
short Send(short dialId, short message, short item, DGMessageData msgData);

// ---- Owner-drawn cells ------------------------------------------------------------

// One drawing call into an owner-drawn cell: a frame, a line from (left, top) to (right, bottom), or a filled
// rectangle, with its colour.
struct DrawOp {
    enum class Kind { Frame, Line, Fill };
    Kind kind = Kind::Frame;
    short left = 0;
    short top = 0;
    short right = 0;
    short bottom = 0;
    DGRGBA color;
    friend bool operator==(const DrawOp&, const DrawOp&) = default;
};
// The host asks the dialog to draw a cell of a shown list that is flagged owner-drawn: DG_MSG_UPDATE with a
// DG::ListBoxItemUpdateEventArg whose size is the tab field's width and the list's row height. The drawing the
// dialog did, in order.
std::vector<DrawOp> PaintListCell(short dialId, short item, short row, short tab);

// How often the dialog asked for the item to be drawn again (DGRedrawItem).
int RedrawCount(short dialId, short item);

// ---- Items the host sets up -----------------------------------------------------

// The host chooser type a user control was made (-1: none yet).
Int32 UserControlType(short dialId, short item);
void SetUserControlType(short dialId, short item, Int32 type);  // for the host's request handler
std::vector<std::pair<short, short>> EnabledMessages(short dialId);   // (item, message)
std::vector<std::pair<short, short>> DisabledMessages(short dialId);  // (item, message)
bool InMoveGrowBatch(short dialId);

// ---- Alerts -----------------------------------------------------------------

struct AlertRecord {
    short type = 0;
    GS::UniString title;
    GS::UniString largeText;
    GS::UniString smallText;
    GS::UniString button1;
    GS::UniString button2;
    GS::UniString button3;
    short answer = 0;
};
// Queues the answer (button 1 to 3) of the next alert; with a text, the alert's
// large text must equal it (else a fault). An alert with an empty queue is a
// fault and answered 1.
void ExpectAlert(short answer = 1);
void ExpectAlert(const GS::UniString& largeText, short answer = 1);
const std::vector<AlertRecord>& Alerts();
// Answers every alert in place of the queue: the answerer gets the alert as shown and gives the
// button; null restores the queue. An answer that is not a button of the alert is a fault and counts as 1.
using AlertAnswerer = std::function<short(const AlertRecord& alert)>;
void SetAlertAnswerer(AlertAnswerer answerer);

// ---- File dialogs -------------------------------------------------------------

struct FileDialogFilter {
    GS::UniString extension;  // of the file type given to AddFilter
    GS::UniString text;       // SetFilterText
};
struct FileDialogRecord {
    int type = 0;
    GS::UniString title;
    std::vector<FileDialogFilter> filters;
    std::optional<IO::Location> folder;
    std::optional<IO::Location> preselected;
    std::optional<IO::Location> answer;  // none: cancelled
};
// Queues the answer of the next file dialog: the file chosen, or a cancel.
void ExpectFileDialog(const IO::Location& answer);
void ExpectFileDialogCancel();
const std::vector<FileDialogRecord>& FileDialogs();
std::size_t PendingFileDialogAnswers();

// Drops every queued modal script, alert answer and file-dialog answer without a fault (a run that stopped
// at an error of its own).
void ClearExpectations();

// ---- Help locations -------------------------------------------------------------

struct HelpLocationRecord {
    UInt32 developerId = 0;
    UInt32 localId = 0;
    IO::Location helpLocation;
    IO::Location localHelpLocation;
    GS::UniString text1;
    GS::UniString text2;
    GS::UniString text3;
};
// The help locations registered now, in registration order.
const std::vector<HelpLocationRecord>& HelpLocations();

}  // namespace DGTest
