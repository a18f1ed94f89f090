// Databases and windows: 'GWIN', 'GDAT', 'CDAT', 'GMDI', 'GLDI', 'GWDI',
// 'GDBI', 'NDAT', 'GSCL', 'GEIS', 'CEIS' and the window requests 'CHWD', 'SS3D'.
#include "HostDatabases.hpp"

#include "HostRequests.hpp"
#include "HostState.hpp"

#include <cstring>

using namespace HostModel;

namespace {

// Answers the database and window requests from the host's list of databases, the index of the
// current one, a 3-D flag and the front window's record. The floor plan is entry 0; the 3-D window
// has no entry and is expressed by the flag with the index at 0, which CurrentInfo turns back into
// one record. The request handlers share one signature and are tied to their codes in
// RegisterDatabaseRequests. The HostDatabases functions work on the same state, so a change made
// through either side is seen by the other.
API_DatabaseInfo CurrentInfo()
{
    const State& host = Host();
    API_DatabaseInfo info = host.databases[host.currentDb].info;
    if (host.current3D) {
        info = API_DatabaseInfo{};
        info.typeID = APIWind_3DModelID;
    }
    return info;
}

// The database a record names: the floor plan and the 3-D window by type,
// the others by id. Sets *is3D for the 3-D window.
GSErrCode Locate(const API_DatabaseInfo& info, std::size_t* index, bool* is3D)
{
    *is3D = info.typeID == APIWind_3DModelID;
    // The 3-D window shares index 0 with the floor plan, so callers must look at *is3D to tell
    // them apart.
    if (info.typeID == APIWind_FloorPlanID || *is3D) {
        *index = 0;
        return NoError;
    }
    const auto& dbs = Host().databases;
    // Starts at 1 because the floor plan was settled by type above. From here only the id decides;
    // the type in the record is not compared.
    for (std::size_t i = 1; i < dbs.size(); ++i) {
        if (dbs[i].info.databaseUnId == info.databaseUnId) {
            *index = i;
            return NoError;
        }
    }
    // The index is not written on this path, so it must not be used after an error.
    return APIERR_BADDATABASE;
}

API_DatabaseInfo AddDatabase(const API_DatabaseInfo& request)
{
    Database db;
    db.info = request;
    // The id is always new, whatever the request carried, so a copied record cannot bring in a
    // duplicate.
    db.info.databaseUnId.elemSetId = GSGuid2APIGuid(GS::Guid::CreateNew());
    short index = 0;
    // Numbers run per type and are counted before the push: with two layouts and one worksheet
    // present, a new layout gets 3 and a new worksheet 2.
    for (const Database& other : Host().databases) index += other.info.typeID == request.typeID ? 1 : 0;
    db.info.index = static_cast<short>(index + 1);
    Host().databases.push_back(std::move(db));
    return Host().databases.back().info;
}

// The caller receives a newly allocated block of ids and has to free it. No count is passed back,
// so the size of the block is what tells how many there are.
GSErrCode DatabaseList(API_DatabaseTypeID type, void* par1)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    std::vector<API_DatabaseUnId> ids;
    for (const Database& db : Host().databases) {
        if (db.info.typeID == type) ids.push_back(db.info.databaseUnId);
    }
    GSPtr list = BMAllocatePtr(static_cast<GSSize>(ids.size() * sizeof(API_DatabaseUnId)), ALLOCATE_CLEAR, 0);
    if (list == nullptr) return APIERR_MEMFULL;
    // With no database of the type there is nothing to copy, and the empty vector's data pointer
    // may be null.
    if (!ids.empty()) std::memcpy(list, ids.data(), ids.size() * sizeof(API_DatabaseUnId));
    *static_cast<API_DatabaseUnId**>(par1) = reinterpret_cast<API_DatabaseUnId*>(list);
    return NoError;
}

GSErrCode GetWindow(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    *static_cast<API_WindowInfo*>(par1) = Host().frontWindow;
    return NoError;
}

GSErrCode GetCurrentDatabase(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    *static_cast<API_DatabaseInfo*>(par1) = CurrentInfo();
    return NoError;
}

// Locate writes to locals, so an unknown database leaves the current one in place. The front
// window does not change here, unlike in ChangeWindow.
GSErrCode ChangeCurrentDatabase(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    std::size_t index = 0;
    bool is3D = false;
    if (const GSErrCode err = Locate(*static_cast<const API_DatabaseInfo*>(par1), &index, &is3D)) return err;
    Host().currentDb = index;
    Host().current3D = is3D;
    return NoError;
}

GSErrCode GetDatabaseInfo(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    // The same record is input and output: its type and id choose the database, then the stored
    // information replaces it whole.
    auto& info = *static_cast<API_DatabaseInfo*>(par1);
    std::size_t index = 0;
    bool is3D = false;
    if (const GSErrCode err = Locate(info, &index, &is3D)) return err;
    // Locate accepts the 3-D window and gives index 0 for it, so without this test the caller
    // would receive the floor plan's information.
    if (is3D) return APIERR_BADDATABASE;
    info = Host().databases[index].info;
    return NoError;
}

// 'NDAT' par1 API_DatabaseInfo* in and out: a new worksheet, layout or
// master layout with the record's name and reference.
GSErrCode NewDatabase(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    auto& info = *static_cast<API_DatabaseInfo*>(par1);
    if (info.typeID != APIWind_WorksheetID && info.typeID != APIWind_LayoutID && info.typeID != APIWind_MasterLayoutID) {
        return APIERR_BADDATABASE;
    }
    // The record comes back with its new id and its number within the type, ready for use in later
    // requests.
    info = AddDatabase(info);
    return NoError;
}

GSErrCode GetDrawingScale(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    *static_cast<double*>(par1) = CurrentDb().drawingScale;
    return NoError;
}

// 'GEIS' par1 const API_Guid*, par2 GS::UniString* out: the element's ID text.
GSErrCode GetElementInfoString(void* par1, void* par2, void*, void*)
{
    if (par1 == nullptr || par2 == nullptr) return APIERR_BADPARS;
    StoredElement* stored = nullptr;
    // The lookup's own error is handed on, and the output text is then left as it was.
    if (const GSErrCode err = FindLiveElement(*static_cast<const API_Guid*>(par1), &stored)) return err;
    *static_cast<GS::UniString*>(par2) = stored->infoString;
    return NoError;
}

// 'CEIS' par1 const API_Guid*, par2 const GS::UniString*: the element's ID text becomes the text; an element
// the user may not change (locked or hidden layer, held by another team member) refuses it.
GSErrCode ChangeElementInfoString(void* par1, void* par2, void*, void*)
{
    if (par1 == nullptr || par2 == nullptr) return APIERR_BADPARS;
    StoredElement* stored = nullptr;
    if (const GSErrCode err = FindLiveElement(*static_cast<const API_Guid*>(par1), &stored)) return err;
    // Comes before anything is written, so a refused element is neither touched nor reported as
    // changed.
    if (const GSErrCode err = CheckEditable(stored->element.header)) return err;
    // Called while the old text is still in place; the change itself is noted only once the new
    // text is stored.
    NoteElementTouched(*stored);
    stored->infoString = *static_cast<const GS::UniString*>(par2);
    NoteChange(HostChangeKind::Element, "APIDb_ChangeElementInfoStringID");
    return NoError;
}

// 'CHWD' par1 const API_WindowInfo*: the window comes to the front and its
// database becomes current.
GSErrCode ChangeWindow(void* par1, void*, void*, void*)
{
    if (par1 == nullptr) return APIERR_BADPARS;
    const auto& window = *static_cast<const API_WindowInfo*>(par1);
    // Recorded before the window is looked up, so WindowCommands also lists requests that then
    // fail.
    Host().windowCommands.push_back(window);
    std::size_t index = 0;
    bool is3D = false;
    // Whatever the lookup reports, the caller of this request sees APIERR_BADWINDOW.
    if (Locate(window, &index, &is3D) != NoError) return APIERR_BADWINDOW;
    State& host = Host();
    host.currentDb = index;
    host.current3D = is3D;
    // CurrentInfo reads the two values set just above, so they must come first. The front window
    // thus gets the stored database's information rather than the caller's record, or a bare 3-D
    // record.
    host.frontWindow = CurrentInfo();
    return NoError;
}

// 'SS3D': shows the selection in the 3-D window, which comes to the front.
GSErrCode ShowSelectionIn3D(void*, void*, void*, void*)
{
    // Counted apart from the window commands: this request raises Show3DCount and adds nothing to
    // WindowCommands.
    ++Host().show3DCount;
    HostDatabases::Show3DWindow();
    return NoError;
}

}  // namespace

void HostModel::RegisterDatabaseRequests()
{
    using F = HostRequestFamily;
    HostRequests::Register(F::Database, APIDb_GetCurrentWindowID, GetWindow);
    HostRequests::Register(F::Database, APIDb_GetCurrentDatabaseID, GetCurrentDatabase);
    HostRequests::Register(F::Database, APIDb_ChangeCurrentDatabaseID, ChangeCurrentDatabase);
    // The three list requests share one function; the lambda supplies the database type, which the
    // common signature has no place for.
    HostRequests::Register(F::Database, APIDb_GetMasterLayoutDatabasesID,
                           [](void* p1, void*, void*, void*) { return DatabaseList(APIWind_MasterLayoutID, p1); });
    HostRequests::Register(F::Database, APIDb_GetLayoutDatabasesID,
                           [](void* p1, void*, void*, void*) { return DatabaseList(APIWind_LayoutID, p1); });
    HostRequests::Register(F::Database, APIDb_GetWorksheetDatabasesID,
                           [](void* p1, void*, void*, void*) { return DatabaseList(APIWind_WorksheetID, p1); });
    HostRequests::Register(F::Database, APIDb_GetDatabaseInfoID, GetDatabaseInfo);
    HostRequests::Register(F::Database, APIDb_NewDatabaseID, NewDatabase);
    HostRequests::Register(F::Database, APIDb_GetDrawingScaleID, GetDrawingScale);
    HostRequests::Register(F::Database, APIDb_GetElementInfoStringID, GetElementInfoString);
    HostRequests::Register(F::Database, APIDb_ChangeElementInfoStringID, ChangeElementInfoString);
    // This request and the next belong to the Automate family, so the same code sent as a Database
    // request would not be meant for them.
    HostRequests::Register(F::Automate, APIDo_ChangeWindowID, ChangeWindow);
    HostRequests::Register(F::Automate, APIDo_ShowSelectionIn3DID, ShowSelectionIn3D);
}

namespace HostDatabases {

// Relies on entry 0 always being there and being the floor plan, as Locate does.
API_DatabaseInfo FloorPlan() { return Host().databases[0].info; }

// Goes straight to AddDatabase, so it takes any type, while the request handler allows only
// worksheets, layouts and master layouts.
API_DatabaseInfo Add(API_DatabaseTypeID type, const GS::UniString& name, const GS::UniString& ref)
{
    API_DatabaseInfo request{};
    request.typeID = type;
    CopyUStr(request.name, API_UniLongNameLen, name);
    CopyUStr(request.ref, API_UniLongNameLen, ref);
    return AddDatabase(request);
}

// Filters like DatabaseList but returns whole records by value, so there is no block to free.
std::vector<API_DatabaseInfo> OfType(API_DatabaseTypeID type)
{
    std::vector<API_DatabaseInfo> infos;
    for (const Database& db : Host().databases) {
        if (db.info.typeID == type) infos.push_back(db.info);
    }
    return infos;
}

API_DatabaseInfo Current() { return CurrentInfo(); }

API_WindowInfo FrontWindow() { return Host().frontWindow; }

// The handler takes a plain void* but only reads the record, which is what allows the const_cast.
// False means the database was not found and the current one stays.
bool SetCurrent(const API_DatabaseInfo& info) { return ChangeCurrentDatabase(const_cast<API_DatabaseInfo*>(&info), nullptr, nullptr, nullptr) == NoError; }

void Show3DWindow()
{
    State& host = Host();
    // The index goes back to 0 so that it matches what Locate gives for the 3-D window.
    host.currentDb = 0;
    host.current3D = true;
    host.frontWindow = CurrentInfo();
}

// A reference to the live list, so it grows with later requests; copy it to compare before and
// after.
const std::vector<API_WindowInfo>& WindowCommands() { return Host().windowCommands; }

int Show3DCount() { return Host().show3DCount; }

void SetDrawingScale(const API_DatabaseUnId& id, double scale)
{
    // An id with no database is ignored without a sign to the caller.
    if (Database* db = FindDatabase(id)) db->drawingScale = scale;
}

std::vector<API_Guid> Elements(const API_DatabaseUnId& id, API_ElemTypeID type)
{
    std::vector<API_Guid> guids;
    const Database* db = FindDatabase(id);
    if (db == nullptr) return guids;
    for (const StoredElement& stored : db->elements) {
        if (stored.deleted) continue;
        // API_ZombieElemID stands for every type here. An unknown database gives an empty list,
        // the same as one with no matching elements.
        if (type == API_ZombieElemID || stored.element.header.typeID == type) guids.push_back(stored.element.header.guid);
    }
    return guids;
}

}  // namespace HostDatabases
