// Undoable commands and the host's events: project events, element events
// and observers, selection and reservation changes.
#pragma once

#include "APIElements.hpp"
#include "GSHashSet.hpp"
#include "GSHashTable.hpp"
#include "UniString.hpp"

#include <functional>

// Runs command as one undoable step titled undoString; returns its result.
GSErrCode ACAPI_CallUndoableCommand(const GS::UniString& undoString, const std::function<GSErrCode()>& command);

// Project events (a mask of them for ACAPI_Notify_CatchProjectEvent).
enum API_NotifyEventID : Int32 {
    APINotify_New = 0x00000001,
    APINotify_NewAndReset = 0x00000002,
    APINotify_Open = 0x00000004,
    APINotify_PreSave = 0x00000008,
    APINotify_Save = 0x00000010,
    APINotify_Close = 0x00000020,
    APINotify_Quit = 0x00000040,
    APINotify_TempSave = 0x00000080,
    APINotify_ChangeProjectDB = 0x00040000,
    APINotify_ChangeWindow = 0x00080000,
    APINotify_ChangeFloor = 0x00100000,
};

using APIProjectEventHandlerProc = GSErrCode(API_NotifyEventID notifID, Int32 param);
// Catches the events of the mask with handlerProc; a null handler stops
// catching them.
GSErrCode ACAPI_Notify_CatchProjectEvent(GSFlags eventTypes, APIProjectEventHandlerProc* handlerProc);

// Element events.
enum API_NotifyElementID : Int32 {
    APINotifyElement_EndEvents = -2,
    APINotifyElement_ClearNotification = -1,
    APINotifyElement_New = 1,
    APINotifyElement_Copy = 2,
    APINotifyElement_Change = 3,
    APINotifyElement_Edit = 4,
    APINotifyElement_Delete = 5,
    APINotifyElement_Undo_Created = 11,
    APINotifyElement_Undo_Modified = 12,
    APINotifyElement_Undo_Deleted = 13,
    APINotifyElement_Redo_Created = 14,
    APINotifyElement_Redo_Modified = 15,
    APINotifyElement_Redo_Deleted = 16,
};

struct API_NotifyElementType {
    API_NotifyElementID notifID;
    API_Elem_Head elemHead;
};

// The kind of element a handler is interested in.
struct API_ToolBoxItem {
    API_ElemTypeID typeID;
    API_ElemVariationID variationID;
};

using APIElementEventHandlerProc = GSErrCode(const API_NotifyElementType* elemType);
using APISelectionChangeHandlerProc = GSErrCode(const API_Neig* selElemNeig);
using APIReservationChangeHandlerProc = GSErrCode(const GS::HashTable<API_Guid, short>& reserved,
                                                  const GS::HashSet<API_Guid>& released,
                                                  const GS::HashSet<API_Guid>& deleted);

// New elements of a type (null: every type); a null handler stops it.
GSErrCode ACAPI_Notify_CatchNewElement(const API_ToolBoxItem* elemType, APIElementEventHandlerProc* handlerProc);
// Events of the elements that carry an observer (ACAPI_Element_AttachObserver).
GSErrCode ACAPI_Notify_InstallElementObserver(APIElementEventHandlerProc* handlerProc);
GSErrCode ACAPI_Notify_CatchSelectionChange(APISelectionChangeHandlerProc* handlerProc);
GSErrCode ACAPI_Notify_CatchElementReservationChange(APIReservationChangeHandlerProc* handlerProc,
                                                     const GS::HashSet<API_Guid>* filterElementsInterestedOnly = nullptr);
