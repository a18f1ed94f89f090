// DG dialog manager: message numbers, special item numbers and the codes
// carried inside the messages' event records.
#pragma once

// Messages DG sends to a dialog's callback (the `message` argument).
enum DGMessage : short {
    DG_MSG_INIT = 1,                    // the dialog exists, before it is shown
    DG_MSG_CLOSEREQUEST = 2,            // the system asks to close (not sent by this manager)
    DG_MSG_CLOSE = 3,                   // the dialog is closing; item = the code it closes with
    DG_MSG_CLICK = 4,                   // button-like item clicked; a non-zero answer closes the dialog
    DG_MSG_DOUBLECLICK = 5,             // list, tree or edit item double-clicked
    DG_MSG_CHANGE = 6,                  // the user changed an item's value, text or selection
    DG_MSG_TRACK = 7,                   // the user is moving a control (user controls report here)
    DG_MSG_FOCUS = 8,                   // keyboard focus moved
    DG_MSG_FILTERCHAR = 9,              // a typed character may be filtered
    DG_MSG_MOUSEMOVE = 10,              // the mouse moved over an item
    DG_MSG_HOTKEY = 11,                 // a registered hot key was pressed
    DG_MSG_GROW = 12,                   // old-style grow: msgData low 16 bits h, bits 16..31 v
    DG_MSG_RESIZE = 13,                 // msgData: DG::ResizeEventArg*
    DG_MSG_ACTIVATE = 14,               // msgData: 1 activated, 0 deactivated
    DG_MSG_TOPSTATUSCHANGE = 15,        // msgData: DG::PanelTopStatusChangeEventArg*
    DG_MSG_UPDATE = 16,                 // the dialog is asked to draw an item; lists: DG::ListBoxItemUpdateEventArg*
    DG_MSG_DRAGDROP = 17,               // msgData: DG::DragDropEventArg*
    DG_MSG_CONTEXTMENU = 18,
    DG_MSG_WHEELCLICK = 19,
    DG_MSG_WHEELTRACK = 20,
    DG_MSG_ITEMHELP = 21,
    DG_MSG_BACKGROUNDPAINT = 22,        // msgData: DG::PanelBackgroundPaintEventArg*
    DG_MSG_LISTHEADERCLICK = 23,        // msgData: DG::ListBoxHeaderEventArg*
    DG_MSG_LISTHEADERDRAG = 24,         // msgData: DG::ListBoxHeaderEventArg*
    DG_MSG_LISTHEADERRESIZE = 25,       // msgData: DG::ListBoxHeaderEventArg*
    DG_MSG_LISTHEADERBUTTONCLICK = 26,
    DG_MSG_SPLITTERDRAG = 27,           // msgData: DG::SplitterDragEventArg*
    DG_USERMSG = 16383,                 // first number of the dialogs' own messages (0x3FFF)
};

// Special item numbers.
inline constexpr short DG_ALL_ITEMS = 0;   // "every item of the dialog" (enable, disable, messages)
inline constexpr short DG_OK = 1;          // conventional OK button
inline constexpr short DG_CANCEL = 2;      // conventional Cancel button
inline constexpr short DG_CLOSEBOX = -1;   // the close box of the window, reported as a click
inline constexpr short DG_NO_ITEM = -1;    // DGSetFocus: no item keeps the focus

// Position of DGShowModelessDialog that keeps the dialog's place.
inline constexpr short DG_DF_FIRST = -32768;

// Alert types of DGAlert (the add-on uses DG_ALERT_NOTE).
inline constexpr short DG_ALERT_INFORMATION = -1;
inline constexpr short DG_ALERT_WARNING = -2;
inline constexpr short DG_ALERT_NOTE = -3;
inline constexpr short DG_ALERT_ERROR = -4;

// Dialog grow types.
inline constexpr short DG_GROW_NONE = 0;
inline constexpr short DG_GROW_H = 1;
inline constexpr short DG_GROW_V = 2;
inline constexpr short DG_GROW_HV = 3;

// Kinds of DGGetDialogClientSize.
inline constexpr short DG_CLIENT_CURRENT = 0;   // the client size now
inline constexpr short DG_CLIENT_RESOURCE = 2;  // the client size in the resource

// Sub-messages of DG_MSG_RESIZE (ResizeEventArg::subMessage).
inline constexpr short DG_RESIZE_BEGIN = 0;
inline constexpr short DG_RESIZE_DONE = 1;  // hGrow and vGrow hold the change of the client size
inline constexpr short DG_RESIZE_END = 2;

// Sub-messages of DG_MSG_DRAGDROP (DragDropEventArg::subMessage).
inline constexpr short DG_DRAG_STARTING = 0;  // may the item start a drag? answer 1 to allow
inline constexpr short DG_DRAG_START = 1;
inline constexpr short DG_DRAG_END = 2;        // sent to the source item after the drop
inline constexpr short DG_DRAG_SETDELAYEDDATA = 3;
inline constexpr short DG_DRAG_ENTER = 4;      // the drag enters the target item
inline constexpr short DG_DRAG_OVER = 5;
inline constexpr short DG_DRAG_LEAVE = 6;
inline constexpr short DG_DRAG_DROP = 7;       // the drop on the target item

// Relation of a drop to its target row or tree item (DragDropEventArg::relativePos).
inline constexpr short DG_DRAG_INSERT_ON = 0;
inline constexpr short DG_DRAG_INSERT_UNDER = 1;  // just after the target
inline constexpr short DG_DRAG_INSERT_ABOVE = 2;  // just before the target

// Sub-messages of DG_MSG_LISTHEADERRESIZE and DG_MSG_LISTHEADERDRAG.
inline constexpr short DG_HEADER_BEGIN = 0;
inline constexpr short DG_HEADER_CHANGING = 1;  // growSize holds the width change of the header item
inline constexpr short DG_HEADER_END = 2;

// Sub-messages of DG_MSG_SPLITTERDRAG (SplitterDragEventArg::subMessage).
inline constexpr short DG_SPLITTER_BEGIN = 0;
inline constexpr short DG_SPLITTER_END = 1;     // position holds the new place of the splitter
inline constexpr short DG_SPLITTER_LIMITS = 2;  // the dialog may set its minimum size

// List header sort arrows.
inline constexpr short DG_LIST_NOARROW = 0;
inline constexpr short DG_LIST_UPARROW = 1;
inline constexpr short DG_LIST_DOWNARROW = 2;

// Positions of the list, pop-up and tree calls.
inline constexpr short DG_LIST_TOP = 1;
inline constexpr short DG_LIST_BOTTOM = -1;  // insert or delete at the end
inline constexpr short DG_POPUP_TOP = 1;
inline constexpr short DG_POPUP_BOTTOM = -1;
inline constexpr int DG_TVI_ROOT = 0;     // the invisible root of a tree view
inline constexpr int DG_TVI_TOP = -1;     // insert as the first child
inline constexpr int DG_TVI_BOTTOM = -2;  // insert as the last child
inline constexpr int DG_TVI_NONE = 0;     // "no tree item"

// Change types of a tree view's DG_MSG_CHANGE (TreeViewChangeEventArg::changeType).
inline constexpr short DG_TVCH_SELECTION = 1;
inline constexpr short DG_TVCH_EXPANDED = 2;
inline constexpr short DG_TVCH_COLLAPSED = 3;

// Relations of DGTreeViewGetItem.
inline constexpr short DG_TVG_PARENT = 1;
inline constexpr short DG_TVG_CHILD = 2;  // the first child
inline constexpr short DG_TVG_NEXT = 3;
inline constexpr short DG_TVG_PREVIOUS = 4;

// Justification of list tab fields.
inline constexpr short DG_IS_LEFT = 0;
inline constexpr short DG_IS_CENTER = 256;
inline constexpr short DG_IS_RIGHT = 512;
