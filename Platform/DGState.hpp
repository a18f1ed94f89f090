// Internal to Platform/: the state of the headless DG dialog manager.
#pragma once

#include "DG.h"
#include "DGResources.hpp"
#include "DGTest.hpp"

#include <deque>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace DGModel {

struct PopUpEntry {
    GS::UniString text;
    DGUserData userData = 0;
};

struct ListHeaderItem {
    GS::UniString text;
    short sizeFlags = 0;
    bool clickable = false;
    short arrow = DG_LIST_NOARROW;
    short font = 0;
};

struct ListRow {
    std::map<short, GS::UniString> tabTexts;  // tab field -> text
    DGUserData userData = 0;
    bool selected = false;
    DGColor color;
    std::map<short, DGColor> tabColors;
    std::map<short, DGColor> tabBackgrounds;  // tab field -> background; white where none is set
    std::set<short> ownerDrawTabs;
    short style = 0;
};

struct ListBoxData {
    std::vector<DGListTabData> tabs;
    std::vector<ListHeaderItem> header;
    std::vector<ListRow> rows;
    std::map<short, short> dialItemOnTab;  // tab field -> dialog item
    bool headerSizable = false;
    bool headerPushable = false;
    bool headerDraggable = false;
    short rowHeight = 18;
    short headerHeight = 0;
    bool multiSelect = false;
};

struct TreeNode {
    Int32 parent = DG_TVI_ROOT;
    std::vector<Int32> children;
    GS::UniString text;
    DGUserData userData = 0;
    short normalIcon = 0;
    short stateIcon = 0;
    bool expanded = false;
    bool selected = false;
};

struct TreeViewData {
    std::map<Int32, TreeNode> nodes;
    std::vector<Int32> roots;
    Int32 nextId = 1;
    bool multiSelect = false;
};

struct Item {
    short number = 0;
    short kind = 0;  // DGItemKind
    short left = 0;
    short top = 0;
    short right = 0;
    short bottom = 0;
    GS::UniString text;
    long value = 0;
    double real = 0.0;
    bool hasMin = false;
    bool hasMax = false;
    double minValue = 0.0;
    double maxValue = 0.0;
    bool enabled = true;
    bool visible = true;
    short font = 0;
    short group = 0;       // radio buttons of one group exclude each other
    short iconId = 0;
    Int32 userControlType = -1;  // set through the host's user-control request
    short appendType = 0;
    short appendFrame = 0;
    std::vector<PopUpEntry> popup;  // value is the selected entry
    ListBoxData list;
    TreeViewData tree;
    std::vector<short> pageResIds;  // tab control
    std::vector<short> pageIds;
    int redraws = 0;  // DGRedrawItem calls
};

enum class DialogKind { Modal, Modeless, Page };

struct Dialog {
    short id = 0;
    short resId = 0;
    DialogKind kind = DialogKind::Modal;
    DGDialCallBack callback = nullptr;
    DGUserData userData = 0;
    short ownerId = 0;    // tab page: the dialog holding the tab control
    short ownerItem = 0;  // tab page: the tab control
    short pageIndex = 0;  // tab page: its place from 1
    GS::UniString title;
    short width = 0;
    short height = 0;
    short resWidth = 0;
    short resHeight = 0;
    short minWidth = 0;
    short minHeight = 0;
    short growType = DG_GROW_NONE;
    short fixPoint = 0;
    short pageGrowType = 0;
    bool visible = false;
    bool closing = false;
    bool dockable = false;
    GS::Guid guid;
    short focus = DG_NO_ITEM;
    int moveGrowDepth = 0;
    std::set<std::pair<short, short>> disabledMessages;  // (item, message)
    std::set<std::pair<short, short>> enabledMessages;
    std::map<short, Item> items;
};

// The drawing of one owner-drawn cell, while the dialog answers the host's request.
struct DrawContext {
    std::vector<DGTest::DrawOp> ops;
};

// The whole manager.
struct State {
    std::map<short, std::unique_ptr<Dialog>> dialogs;
    short nextId = 1;
    std::map<short, short> modalResults;  // modal dialog id -> its end code, while DGModalDialog returns
    std::vector<std::string> faults;

    // Scripted answers and records of the test controls.
    std::map<short, std::deque<DGTest::ModalScript>> modalScripts;
    DGTest::ModalScript modalFallback;
    DGTest::AlertAnswerer alertAnswerer;
    std::vector<DGTest::ModalRecord> modalRuns;
    struct AlertAnswer {
        short answer = 1;
        std::optional<GS::UniString> largeText;
    };
    std::deque<AlertAnswer> alertAnswers;
    std::vector<DGTest::AlertRecord> alerts;
    std::deque<std::optional<IO::Location>> fileAnswers;
    std::vector<DGTest::FileDialogRecord> fileDialogs;
    std::vector<DGTest::HelpLocationRecord> helpLocations;
    // The context of the owner-drawn cell being drawn; null outside such a request.
    DrawContext* drawing = nullptr;
};

State& Dg();

// The reporter that gets the faults at the reset (DGTest::SetFaultReporter).
void SetReporter(DGTest::FaultReporter reporter);

// Whether faults are written to stderr too.
bool& FaultEcho();
// Records a misuse (wrong dialog, item or kind; unexpected alert ...).
void Fault(const std::string& text);
std::string Describe(short dialId, short item);

// Look-ups that record a fault when the dialog or item is missing, or the
// item is not of the kind (kind 0: any kind). Null on failure.
Dialog* FindDialog(const char* call, short dialId);
Item* FindItem(const char* call, short dialId, short item, short kind = 0);
// The same without a fault.
Dialog* PeekDialog(short dialId);
Item* PeekItem(short dialId, short item);

// Builds a dialog from its resource (page dialogs of tab controls too) and
// enters it; null (with a fault) when the resource is unknown.
Dialog* CreateDialog(const char* call, short resId, DialogKind kind, short id, DGDialCallBack callback,
                     DGUserData userData);
short NextDialogId();
// Destroys the dialog and its tab pages.
void DestroyDialog(short dialId);

// Sends a message to the dialog's callback (a page's owner for a page) and
// returns the answer; 0 when the dialog is gone.
short Send(short dialId, short message, short item, DGMessageData msgData);
// Sends the close message with the code and destroys the dialog; a modal
// dialog's code is kept for DGModalDialog.
void CloseDialog(short dialId, short code);

// Changes the client size within the grow type and minimum size and sends
// DG_MSG_RESIZE with the real change (nothing when there is none).
void ResizeClient(short dialId, short hGrow, short vGrow);

// Sets the long value of a check box, radio button (turning its group off),
// pop-up (selected entry), integer or real edit, user control, tab control or
// splitter. false, with a fault, for other kinds or values out of range.
bool SetLongValue(const char* call, short dialId, Item& item, long value);

// Serves the host's user-control request (APIUserControl.hpp).
void RegisterUserControlRequests();

}  // namespace DGModel
