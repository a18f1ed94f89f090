// The in-process host model behind the ACAPI_ calls: elements per database,
// user data, library parts and the open parameter list, attributes,
// stories, project, teamwork, menus, string resources and events.
//
// Only the stand-in's own sources use this header; tests and the
// command-line host work through the Host*.hpp test interfaces.
// PlatformReset() (PlatformState.hpp) brings the model back to its start
// state.
#pragma once

#include "ACAPI.hpp"
#include "HostEvents.hpp"
#include "HostFaults.hpp"
#include "HostElements.hpp"
#include "HostGuidIndex.hpp"
#include "HostLibrary.hpp"
#include "HostStoredParams.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace HostModel {

using StoredParam = HostLibParam;

using MemoData = HostMemo;

struct StoredUserData {
    short version = 0;
    unsigned short platformSign = 0;
    GSFlags flags = 0;
    std::vector<char> bytes;
};

// What every lookup reads comes first and together: the state flags, the parameters' reference, the other memo
// parts' reference and the user data's header, then the record. An object keeps no other memo part, so reading
// its memo touches the first line and its parameters' block.
struct StoredElement {
    bool deleted = false;
    bool observed = false;
    GSFlags observerFlags = 0;
    StoredParams params;              // none kept when the memo has no parameter list
    std::unique_ptr<MemoData> memo;   // the memo's other parts (params unused); null when it has none
    std::optional<StoredUserData> userData;
    API_Element element = {};
    GS::UniString infoString;
    std::optional<API_ElementQuantity> quantities;
};

struct Database {
    API_DatabaseInfo info = {};
    std::vector<StoredElement> elements;  // creation order, deleted ones kept
    GuidIndex byGuid;
    double drawingScale = 100.0;
};

struct StoredAttribute {
    API_Attribute attribute = {};  // header.uniStringNamePtr is always null here
    GS::UniString name;
    bool deleted = false;
    std::vector<API_LayerStat> layerStats;  // layer combinations
    ParamList stampParams;                  // zone categories
};

struct Story {
    short index = 0;
    double level = 0.0;
    GS::UniString name;
};

using LibPart = HostLibPartDef;

struct OpenParamList {
    API_ParamOwnerType owner = {};
    double a = 0.0;
    double b = 0.0;
    ParamList params;
};

struct MenuItem {
    GS::UniString text;
    GSFlags flags = 0;
};

struct Menu {
    short promptResID = 0;
    APIMenuCodeID posCode = 0;
    GSFlags menuFlags = 0;
    std::vector<MenuItem> items;  // item index i is items[i - 1]
    APIMenuCommandProc* handler = nullptr;
};

using UndoRecord = HostUndoRecord;

// One element changed by an undoable step. `other` holds the element as it was before the step (none: the step
// made it) while the step is done, and as it was when the step was undone while it is undone: undo and redo swap
// it with the element.
struct UndoTouch {
    std::size_t database = 0;
    API_Guid guid = {};
    std::optional<StoredElement> other;
    bool liveBefore = false;
    bool liveAfter = false;
};

// What the host's undo takes back and its redo makes again.
struct UndoStep {
    GS::UniString title;
    std::vector<UndoTouch> touches;  // in the order the step first changed them
    std::unordered_set<API_Guid> touched;  // their GUIDs (every database takes its GUIDs from one counter)
};

struct State {
    State();

    // Databases; databases[0] is the floor plan. The 3-D window shows the
    // floor plan's elements.
    std::vector<Database> databases;
    std::size_t currentDb = 0;
    bool current3D = false;
    API_WindowInfo frontWindow = {};
    std::vector<API_WindowInfo> windowCommands;  // 'CHWD' requests
    int show3DCount = 0;                         // 'SS3D' requests

    std::map<Int32, API_Element> defaults;
    std::map<Int32, MemoData> defaultMemos;
    std::vector<API_Guid> selection;
    int groupCount = 0;

    std::map<Int32, std::vector<StoredAttribute>> attributes;  // index i is [i - 1]

    std::vector<Story> stories;  // from the first story up
    short actStory = 0;

    std::vector<LibPart> libParts;  // index i is [i - 1]
    ParamLayouts paramLayouts;
    std::vector<LibPart> builtInLibrary;
    bool builtInLibrarySet = false;
    std::optional<OpenParamList> openList;
    int listsOpened = 0;
    int listsClosed = 0;
    std::vector<HostParamChange> paramChanges;
    std::map<std::string, std::unique_ptr<HostLibParam>> elementParamViews;  // by GUID bytes and name
    std::vector<API_LibraryInfo> libraries;
    int libraryReloads = 0;

    bool untitled = true;
    bool teamwork = false;
    bool online = false;
    short userId = 0;
    IO::Location projectLocation;
    API_PlaceInfo place = {};

    std::map<short, Menu> menus;
    std::map<short, std::map<Int32, GS::UniString>> strings;  // string resources

    std::vector<UndoRecord> undoLog;
    int undoDepth = 0;
    std::optional<UndoStep> openStep;  // the outermost undoable command or user edit that runs
    std::vector<UndoStep> undoSteps;   // the last one is undone first
    std::vector<UndoStep> redoSteps;   // the last one is redone first
    bool replaying = false;            // an undo or redo restores the plan and sends its events
    std::vector<HostChange> changes;
    GSFlags projectEventMask = 0;
    APIProjectEventHandlerProc* projectEventHandler = nullptr;
    APIElementEventHandlerProc* newElementHandler = nullptr;
    std::optional<API_ToolBoxItem> newElementFilter;
    APIElementEventHandlerProc* observerHandler = nullptr;
    APISelectionChangeHandlerProc* selectionHandler = nullptr;
    APIReservationChangeHandlerProc* reservationHandler = nullptr;
};

State& Host();

// Records a change of the plan database made by the call, with whether an undoable command is open, and the
// element it changed first (null for attributes).
void NoteChange(HostChangeKind kind, const char* call, const API_Guid& guid = APINULLGuid);
// Records a change that the user made with the host's own tools, or that the host's undo or redo made.
void NoteUserChange(const char* call, const API_Guid& guid);

// The host's undo (HostUndo.cpp). While an undoable step is open (an undoable command of the add-on, or an
// edit of the user), every element of the current database is kept as it was before the step first changed
// it: call this before changing the element, or right after creating it (created).
void NoteElementTouched(const StoredElement& stored, bool created = false);
// A copy of the element with its memo, user data and observer.
StoredElement CopyStoredElement(const StoredElement& stored);
// The kind of a change of an attribute of the type.
HostChangeKind AttributeChangeKind(API_AttrTypeID type);

// The database that element calls act on.
Database& CurrentDb();
// The element of the current database, deleted ones included; null when the
// GUID is unknown there.
StoredElement* FindElement(const API_Guid& guid);
// The element only when it exists and is not deleted; else the error
// (APIERR_BADID, APIERR_DELETED).
GSErrCode FindLiveElement(const API_Guid& guid, StoredElement** element);
// Every element of the list, live in the current database; the first
// error otherwise (nothing is collected then).
GSErrCode FindLiveElements(const GS::Array<API_Guid>& guids, std::vector<StoredElement*>* elements);
// Which database holds a database id; null when none.
Database* FindDatabase(const API_DatabaseUnId& id);

// Attribute of a type and index, deleted ones included; null when out of range.
StoredAttribute* FindAttribute(API_AttrTypeID type, Int32 index);
// Layer flags of an existing layer; false when there is none.
bool LayerFlags(short layer, GSFlags* flags);
// Whether the user may edit the element: its layer unlocked and shown, and
// under teamwork held by the user. Returns the refusal's error.
GSErrCode CheckEditable(const API_Elem_Head& head);

// Parameters between the host's handles and the stored form.
API_AddParType** ParamsToHandle(const ParamList& params);
ParamList ParamsFromHandle(API_AddParType* const* handle);
void DisposeParamsHandle(API_AddParType*** handle);
// The parameter named like name (ASCII letter case ignored); null when none.
StoredParam* FindParam(ParamList& params, const char* name);

// The text of a fixed buffer of count units, up to its NUL or its end.
GS::UniString BoundedUStr(const GS::uchar_t* text, std::size_t count);
// Copies a UTF-16 text into a fixed buffer of count units, cut to fit.
void CopyUStr(GS::uchar_t* dest, Int32 count, const GS::UniString& text);
void CopyUStr(GS::uchar_t* dest, Int32 count, std::u16string_view text);

// Registers the request handlers of the stand-in's own topics.
void RegisterLibraryRequests();
void RegisterEnvironmentRequests();
void RegisterDatabaseRequests();
void RegisterInterfaceRequests();
void RegisterElementRequests();
void RegisterInputRequests();

}  // namespace HostModel
