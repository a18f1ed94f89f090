// DG dialog manager of the stand-in host: dialogs and palettes built from the
// add-on's dialog resources (Src/Resources/*.dialogs, see DGResources), their
// items, alerts and help locations. Headless: tests drive the dialogs through
// DGTest.hpp, which sends the same messages a user's actions would.
//
// Dialog ids: a modal dialog's id is its resource id; modeless dialogs and tab
// pages get ids from a counter. Every call that names a dialog or an item that
// does not exist, or an item of another kind than the call serves, is recorded
// as a fault (DGTest::Faults) and does nothing (results 0 or empty).
#pragma once

#include "DGEventArgs.hpp"
#include "DGFileDialog.hpp"
#include "DGHelp.hpp"
#include "DGMessages.hpp"
#include "GSGuid.hpp"
#include "GSTypes.hpp"
#include "UniString.hpp"

// Resource modules and ids (the add-on's own module is ACAPI_GetOwnResModule()).
using GSResModule = Int32;
using GSResID = short;

using DGUserData = long long;
using DGMessageData = long long;
using DGDialCallBack = short (*)(short message, short dialId, short item, DGUserData userData,
                                 DGMessageData msgData);

// A colour with 16-bit channels.
struct DGColor {
    unsigned short red = 0;
    unsigned short green = 0;
    unsigned short blue = 0;
    friend bool operator==(const DGColor&, const DGColor&) = default;
};

// One tab field (column) of a list box; positions in the list's own pixels.
struct DGListTabData {
    short begPos = 0;
    short endPos = 0;
    short justFlag = 0;   // DG_IS_LEFT, DG_IS_CENTER, DG_IS_RIGHT
    short truncFlag = 0;
    bool hasSeparator = false;
    bool disabled = false;
};

// ---- Dialogs ---------------------------------------------------------------

// Runs the dialog modally: the init message, then the script a test queued
// for the resource id (DGTest::ExpectModal); returns the item that ended it
// (the non-zero answer of the click message), 0 when no dialog was made.
short DGModalDialog(GSResModule dialResModule, short resId, GSResModule iconResModule, DGDialCallBack callback,
                    DGUserData userData);
// Makes a modeless dialog (hidden until DGShowModelessDialog) and sends its
// init message before returning its id; 0 when no dialog was made.
short DGModelessInit(GSResModule dialResModule, short resId, GSResModule iconResModule, DGDialCallBack callback,
                     DGUserData userData, short standardBehaviour);
// Sends the close message (item 0) and destroys the modeless dialog.
void DGModelessClose(short dialId);
// A dockable palette: a modeless dialog with a GUID.
short DGCreateDockablePalette(GSResModule dialResModule, short resId, GSResModule iconResModule,
                              DGDialCallBack callback, DGUserData userData, const GS::Guid& guid);
void DGBeginProcessEvents(short dialId);
void DGDisablePaletteDock(const GS::Guid& guid, short disable);

bool DGIsDialogOpen(short dialId);
void DGShowModelessDialog(short dialId, short refDialId);
void DGHideModelessDialog(short dialId);
bool DGIsModelessDialogVisible(short dialId);

DGUserData DGGetDialogUserData(short dialId);
void DGSetDialogUserData(short dialId, DGUserData userData);
GS::UniString DGGetDialogTitle(short dialId);
void DGSetDialogTitle(short dialId, const GS::UniString& title);

void DGSetFocus(short dialId, short item);  // item DG_NO_ITEM: no item
short DGGetFocus(short dialId);

// Client size: kind DG_CLIENT_CURRENT (now) or DG_CLIENT_RESOURCE (as the
// resource gives it). The module argument is not looked at.
void DGGetDialogClientSize(GSResModule resModule, short dialId, short kind, short* width, short* height);
void DGSetDialogClientMinSize(short dialId, short width, short height);
short DGGetDialogGrowType(short dialId);
void DGSetDialogGrowType(short dialId, short growType);
// Grows the client size in the directions the grow type allows, never below
// the minimum size, and sends DG_MSG_RESIZE (DG_RESIZE_DONE) with the change.
void DGGrowDialog(short dialId, short hGrow, short vGrow);

// Enables or disables a message (e.g. DG_MSG_DRAGDROP) for an item or, with
// item 0, for every item; recorded for tests, messages are always delivered.
void DGEnableMessage(short dialId, short item, short message, short subMessage);
void DGDisableMessage(short dialId, short item, short message, short subMessage);

// ---- Items -----------------------------------------------------------------

// Item 0 (DG_ALL_ITEMS) enables or disables every item of the dialog.
void DGEnableItem(short dialId, short item);
void DGDisableItem(short dialId, short item);
bool DGIsItemEnabled(short dialId, short item);
void DGShowItem(short dialId, short item);
void DGHideItem(short dialId, short item);
bool DGIsItemVisible(short dialId, short item);

GS::UniString DGGetItemText(short dialId, short item);
void DGSetItemText(short dialId, short item, const GS::UniString& text);
// Value of check boxes and radio buttons (0, 1), pop-ups (selected index),
// integer edits, user controls, tab controls (selected page from 1) and
// splitters (position).
long DGGetItemValLong(short dialId, short item);
void DGSetItemValLong(short dialId, short item, long value);
double DGGetItemValDouble(short dialId, short item);
void DGSetItemValDouble(short dialId, short item, double value);
void DGSetItemMinLong(short dialId, short item, long value);
void DGSetItemMaxLong(short dialId, short item, long value);
void DGSetItemMinDouble(short dialId, short item, double value);
void DGSetItemMaxDouble(short dialId, short item, double value);

// The icon of an icon item: an icon resource id (an icon line of the dialog resources); an id that no icon
// line gives is a fault.
void DGSetItemIcon(short dialId, short item, short iconId);
short DGGetItemIcon(short dialId, short item);

short DGGetItemFont(short dialId, short item);
void DGSetItemFont(short dialId, short item, short font);

// Item rectangles in the dialog's pixels (an item laid on a list's tab field
// is placed in the list's own pixels).
void DGGetItemRect(short dialId, short item, short* left, short* top, short* right, short* bottom);
void DGMoveItem(short dialId, short item, short hDisp, short vDisp);
void DGGrowItem(short dialId, short item, short hGrow, short vGrow);
void DGMoveGrowItem(short dialId, short item, short hDisp, short vDisp, short hGrow, short vGrow);
void DGBeginMoveGrowItems(short dialId);
void DGEndMoveGrowItems(short dialId);
void DGRedrawItem(short dialId, short item);

// Adds an item at run time, shown and enabled; returns its number (the next
// after the highest), 0 for an unknown kind. kind is a DGItemKind value; type
// and frame are recorded, and a list box whose type has the bit
// DG_LIST_APPEND_MULTISELECT keeps several selected rows.
short DGAppendDialogItem(short dialId, short kind, short type, short frame, short left, short top, short width,
                         short height);
inline constexpr short DG_LIST_APPEND_MULTISELECT = 0x02;
short DGGetItemKind(short dialId, short item);  // DGItemKind, 0 when there is no such item
void DGRemoveDialogItem(short dialId, short item);

// Item kinds of the resources and of DGAppendDialogItem.
enum DGItemKind : short {
    DG_ITM_BUTTON = 1,
    DG_ITM_CHECKBOX = 2,
    DG_ITM_RADIOBUTTON = 3,
    DG_ITM_LISTBOX = 4,
    DG_ITM_POPUP = 5,
    DG_ITM_STATICTEXT = 6,
    DG_ITM_TEXTEDIT = 7,
    DG_ITM_INTEDIT = 8,
    DG_ITM_REALEDIT = 9,
    DG_ITM_TREEVIEW = 10,
    DG_ITM_TABCONTROL = 11,
    DG_ITM_USERCONTROL = 12,
    DG_ITM_SPLITTER = 13,
    DG_ITM_ICON = 14,
    DG_ITM_PUSHCHECK = 15,  // a button that stays pressed: value 0/1, a click toggles it and reports the click
};

// ---- Pop-ups ---------------------------------------------------------------

// Positions count from 1; DG_POPUP_BOTTOM is the end.
void DGPopUpInsertItem(short dialId, short item, short pos);
void DGPopUpDeleteItem(short dialId, short item, short pos);  // DG_ALL_ITEMS: every entry
short DGPopUpGetItemCount(short dialId, short item);
void DGPopUpSetItemText(short dialId, short item, short pos, const GS::UniString& text);
GS::UniString DGPopUpGetItemText(short dialId, short item, short pos);
void DGPopUpSetItemUserData(short dialId, short item, short pos, DGUserData userData);
DGUserData DGPopUpGetItemUserData(short dialId, short item, short pos);
void DGPopUpSelectItem(short dialId, short item, short pos);  // 0 selects nothing
short DGPopUpGetSelected(short dialId, short item);           // 0 when nothing is selected

// ---- List boxes ------------------------------------------------------------

// Rows count from 1; DG_LIST_BOTTOM is the end; DGListDeleteItem with 0
// deletes every row.
void DGListInsertItem(short dialId, short item, short pos);
void DGListDeleteItem(short dialId, short item, short pos);
short DGListGetItemCount(short dialId, short item);
void DGListSetItemText(short dialId, short item, short row, const GS::UniString& text);  // tab field 1
void DGListSetTabItemText(short dialId, short item, short row, short tab, const GS::UniString& text);
GS::UniString DGListGetTabItemText(short dialId, short item, short row, short tab);
void DGListSetItemUserData(short dialId, short item, short row, DGUserData userData);
DGUserData DGListGetItemUserData(short dialId, short item, short row);
void DGListSetItemColor(short dialId, short item, short row, const DGColor& color);
DGColor DGListGetItemColor(short dialId, short item, short row);
void DGListSetTabItemColor(short dialId, short item, short row, short tab, const DGColor& color);
DGColor DGListGetTabItemColor(short dialId, short item, short row, short tab);
// The background of one cell; white until one is set.
void DGListSetTabItemBackgroundColor(short dialId, short item, short row, short tab, const DGColor& color);
DGColor DGListGetTabItemBackgroundColor(short dialId, short item, short row, short tab);
void DGListSetTabItemOwnerDrawFlag(short dialId, short item, short row, short tab, bool ownerDraw);
bool DGListGetTabItemOwnerDrawFlag(short dialId, short item, short row, short tab);
void DGListSetItemStyle(short dialId, short item, short row, short style);
short DGListGetItemStyle(short dialId, short item, short row);
void DGListSetItemHeight(short dialId, short item, short height);
short DGListGetItemHeight(short dialId, short item);
// The row's rectangle in the list's own pixels (rows below the header).
void DGListGetItemRect(short dialId, short item, short row, short* left, short* top, short* right, short* bottom);
void DGListRedrawItem(short dialId, short item, short row);

// Selection. A list of the resource option "multi" keeps several rows.
void DGListSelectItem(short dialId, short item, short row);  // 0 deselects every row
void DGListDeselectItem(short dialId, short item, short row);
// The first selected row at or after startRow, 0 when none.
short DGListGetSelected(short dialId, short item, short startRow);
short DGListGetSelCount(short dialId, short item);
// Writes up to maxCount selected rows in ascending order; returns how many.
short DGListGetSelItems(short dialId, short item, short* rows, short maxCount);

// Tab fields.
void DGListSetTabFieldCount(short dialId, short item, short count);
short DGListGetTabFieldCount(short dialId, short item);
void DGListSetTabData(short dialId, short item, short count, const DGListTabData* tabs);
void DGListGetTabData(short dialId, short item, short count, DGListTabData* tabs);
short DGListGetTabFieldBegPosition(short dialId, short item, short tab);
short DGListGetTabFieldEndPosition(short dialId, short item, short tab);
void DGListSetTabFieldBegPosition(short dialId, short item, short tab, short pos);
void DGListSetTabFieldEndPosition(short dialId, short item, short tab, short pos);
// A dialog item laid over the tab field of the edited row; 0 takes it off.
void DGListSetDialItemOnTabField(short dialId, short item, short tab, short dialItem);
short DGListGetDialItemOnTabField(short dialId, short item, short tab);

// Header: three flags of the whole header (sizable, pushable buttons, items
// draggable) and its header items (count, text, flags, arrow, font).
void DGListGetHeaderFlags(short dialId, short item, bool* sizable, bool* pushable, bool* draggable);
void DGListSetHeaderFlags(short dialId, short item, bool sizable, bool pushable, bool draggable);
void DGListSetHeaderItemCount(short dialId, short item, short count);
short DGListGetHeaderItemCount(short dialId, short item);
void DGListSetHeaderItemText(short dialId, short item, short headerItem, const GS::UniString& text);
GS::UniString DGListGetHeaderItemText(short dialId, short item, short headerItem);
void DGListGetHeaderItemFlags(short dialId, short item, short headerItem, short* sizeFlags, bool* clickable);
void DGListSetHeaderItemFlags(short dialId, short item, short headerItem, short sizeFlags, bool clickable);
void DGListSetHeaderItemArrowType(short dialId, short item, short headerItem, short arrow);
short DGListGetHeaderItemArrowType(short dialId, short item, short headerItem);
void DGListSetHeaderItemFont(short dialId, short item, short headerItem, short font);
short DGListGetHeaderItemFont(short dialId, short item, short headerItem);

// Tab page layout of a list in a resizable page.
void DGSetTabPageFixPoint(short dialId, short fixPoint);
void DGSetTabPageGrowType(short dialId, short growType);

// ---- Tree views ------------------------------------------------------------

// Tree items get ids from 1; parent DG_TVI_ROOT is the top level; position
// DG_TVI_TOP, DG_TVI_BOTTOM or a sibling after which to insert. Returns the
// new item's id, 0 on failure.
Int32 DGTreeViewInsertItem(short dialId, short item, Int32 parent, Int32 position);
void DGTreeViewDeleteItem(short dialId, short item, Int32 tvItem);  // DG_ALL_ITEMS: every item
Int32 DGTreeViewGetItemCount(short dialId, short item);
Int32 DGTreeViewGetItem(short dialId, short item, Int32 tvItem, short relation);  // DG_TVG_*
void DGTreeViewSetItemText(short dialId, short item, Int32 tvItem, const GS::UniString& text);
GS::UniString DGTreeViewGetItemText(short dialId, short item, Int32 tvItem);
void DGTreeViewSetItemUserData(short dialId, short item, Int32 tvItem, DGUserData userData);
DGUserData DGTreeViewGetItemUserData(short dialId, short item, Int32 tvItem);
void DGTreeViewSetItemIcon(short dialId, short item, Int32 tvItem, short iconKind, short iconId);
short DGTreeViewGetItemIcon(short dialId, short item, Int32 tvItem, short iconKind);
void DGTreeViewExpandItem(short dialId, short item, Int32 tvItem);
void DGTreeViewCollapseItem(short dialId, short item, Int32 tvItem);
bool DGTreeViewIsItemExpanded(short dialId, short item, Int32 tvItem);
// Selection; a tree of the resource option "multi" keeps several items.
void DGTreeViewSelectItem(short dialId, short item, Int32 tvItem);  // DG_TVI_NONE deselects all
void DGTreeViewDeselectItem(short dialId, short item, Int32 tvItem);
// The first selected item after prevItem in tree order (DG_TVI_ROOT: from the
// start), DG_TVI_NONE when none.
Int32 DGTreeViewGetSelected(short dialId, short item, Int32 prevItem);
Int32 DGTreeViewGetSelectedCount(short dialId, short item);
// Writes up to maxCount selected items in tree order; returns how many.
Int32 DGTreeViewGetSelectedItems(short dialId, short item, Int32* tvItems, Int32 maxCount);

inline constexpr short DG_TVIT_NORMAL = 1;  // icon kinds of DGTreeViewSetItemIcon
inline constexpr short DG_TVIT_STATE = 2;

// ---- Tab controls ----------------------------------------------------------

// The dialog id of page (from 1) of a tab control; 0 when there is none.
// Messages of a page's items reach the owning dialog's callback with the
// page's id as the dialog id.
short DGTabControlGetTabPageId(short dialId, short item, short page);
short DGTabControlGetTabCount(short dialId, short item);

// ---- Owner-drawn cells ------------------------------------------------------

// A colour with 8-bit channels and its opacity (255 opaque).
struct DGRGBA {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    unsigned char alpha = 255;
    friend bool operator==(const DGRGBA&, const DGRGBA&) = default;
};

// Drawing into an owner-drawn list cell while the dialog answers the host's DG_MSG_UPDATE, with the context of
// that message's DG::ListBoxItemUpdateEventArg; coordinates in the cell's own pixels. A context that is not the
// one of the message being answered is a fault and draws nothing.
void DGDrawFrameRect(void* drawContext, short left, short top, short right, short bottom, const DGRGBA& color);
void DGDrawLine(void* drawContext, short x1, short y1, short x2, short y2, const DGRGBA& color);
void DGDrawFillRect(void* drawContext, short left, short top, short right, short bottom, const DGRGBA& color);

// ---- Alerts and help -------------------------------------------------------

// A modal alert; returns the button pressed (1 to 3). Answered from the
// queue of DGTest::ExpectAlert.
short DGAlert(short type, const GS::UniString& title, const GS::UniString& largeText,
              const GS::UniString& smallText, const GS::UniString& button1,
              const GS::UniString& button2 = GS::UniString(), const GS::UniString& button3 = GS::UniString());
