/*
 * Finds, creates and opens worksheets by name, and runs one teamwork request over the sheets of a
 * project's trees. WalkTrees looks up the sheet of each tree not marked deleted and passes it to
 * the TeamworkWalk, which makes it the current database, collects the add-on's elements there and
 * issues the request. The element search works on the current database, so the switch has to come
 * first. CurrentDatabase remembers which database was current and restores it when destroyed.
 */
#include "WorksheetDatabase.h"

#include <algorithm>

#include "CAreaObject.h"
#include "CGSUtil.h"
#include "CMyUserData.h"
#include "CSumetraParam.h"

namespace Worksheet {

const GS::uchar_t* const Reference = u"求積図";

namespace {

GS::UniString FieldText(const GS::uchar_t* field, std::size_t size)
{
    // A name that fills the whole field may have no terminating zero, so the size bounds the scan.
    std::size_t length = 0;
    while (length < size && field[length] != 0) ++length;
    return GS::UniString(field, static_cast<GS::USize>(length));
}

API_DatabaseInfo SheetInfo(const API_DatabaseUnId& id)
{
    API_DatabaseInfo info = {};
    info.typeID = APIWind_WorksheetID;
    info.databaseUnId = id;
    return info;
}

// The id list of 'GWDI', released when it goes.
class SheetIds {
public:
    SheetIds() = default;
    ~SheetIds() { BMKillPtr(reinterpret_cast<GSPtr*>(&m_ids)); }
    // A copy would release the same block a second time.
    SheetIds(const SheetIds&) = delete;
    SheetIds& operator=(const SheetIds&) = delete;

    int Read() { return ACAPI_Database(APIDb_GetWorksheetDatabasesID, &m_ids); }
    std::size_t Count() const
    {
        // The count comes from the block's byte size divided by the size of one id; a list that
        // was never filled counts as 0.
        return m_ids == nullptr ? 0
                                : static_cast<std::size_t>(BMGetPtrSize(reinterpret_cast<GSPtr>(m_ids))) /
                                      sizeof(API_DatabaseUnId);
    }
    const API_DatabaseUnId& operator[](std::size_t i) const { return m_ids[i]; }

private:
    API_DatabaseUnId* m_ids = nullptr;
};

}  // namespace

// A missing sheet is no error: the result is NoError and id stays as it was passed in, so the
// caller must pass it empty to tell the two cases apart.
int Find(const GS::UniString& name, std::optional<API_DatabaseUnId>& id)
{
    SheetIds ids;
    if (const int err = ids.Read()) return err;
    for (std::size_t i = 0; i < ids.Count(); ++i) {
        API_DatabaseInfo info = SheetInfo(ids[i]);
        if (const GSErrCode err = ACAPI_Database(APIDb_GetDatabaseInfoID, &info)) return err;
        if (FieldText(info.name, API_UniLongNameLen) == name) {
            id = ids[i];
            return NoError;
        }
    }
    return NoError;
}

int Create(const GS::UniString& name, std::optional<API_DatabaseUnId>& id)
{
    API_DatabaseInfo info = {};
    info.typeID = APIWind_WorksheetID;
    // Both fields are filled before the host is asked, so a name that CopyToField rejects leaves
    // no new sheet behind.
    if (!CGSUtil::CopyToField(name, info.name, API_UniLongNameLen) ||
        !CGSUtil::CopyToField(GS::UniString(Reference), info.ref, API_UniLongNameLen)) {
        return APIERR_BADNAME;
    }
    if (const GSErrCode err = ACAPI_Database(APIDb_NewDatabaseID, &info)) return err;
    id = info.databaseUnId;
    return NoError;
}

int FindOrCreate(const GS::UniString& name, std::optional<API_DatabaseUnId>& id)
{
    if (const int err = Find(name, id)) return err;
    return id ? NoError : Create(name, id);
}

// Brings up the sheet's window, whereas MakeCurrent switches the database without changing the
// window.
int OpenWindow(const API_DatabaseUnId& id)
{
    API_WindowInfo window = SheetInfo(id);
    return ACAPI_Automate(APIDo_ChangeWindowID, &window);
}

int MakeCurrent(const API_DatabaseUnId& id)
{
    API_DatabaseInfo info = SheetInfo(id);
    return ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &info);
}

int TaggedElements(GS::Array<API_Guid>& guids)
{
    for (const API_ElemTypeID type : {API_ObjectID, API_LineID, API_TextID}) {
        CMyUserData record;
        if (const GSErrCode err = CGSUtil::GSGetElement(type, &record, CMyUserDataCore::TYPE_SUMETRA, 0, guids)) {
            return err;
        }
    }
    return NoError;
}

CurrentDatabase::CurrentDatabase() { m_err = ACAPI_Database(APIDb_GetCurrentDatabaseID, &m_info); }

CurrentDatabase::~CurrentDatabase()
{
    // Without a successful read m_info names no database to return to.
    if (m_err == NoError) ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &m_info);
}

TeamworkWalk::TeamworkWalk(Request request, short user) : m_request(request), m_user(user) {}

void TeamworkWalk::Sheet(const API_DatabaseUnId& id)
{
    if (!m_current.Valid()) return;
    if ((m_last = MakeCurrent(id)) != NoError) return;
    GS::Array<API_Guid> guids;
    m_last = TaggedElements(guids);
    switch (m_request) {
    case Request::Reserve:
        if (m_last == NoError) m_last = ACAPI_TeamworkControl_ReserveElements(guids, nullptr, true);
        break;
    case Request::Release:
        if (m_last == NoError) m_last = ACAPI_TeamworkControl_ReleaseElements(guids, true);
        break;
    case Request::Status:
        for (const API_Guid& guid : guids) {
            // The flag is only cleared here, so one element that fails the check settles the
            // answer for the whole walk.
            if (!CGSUtil::TeamworkControl_GetLockableStatus(m_user, guid)) m_allMine = false;
        }
        break;
    }
}

void TeamworkWalk::LookupFailed(int err)
{
    if (m_current.Valid()) m_last = err;
}

int TeamworkWalk::Result() const { return m_current.Valid() ? m_last : m_current.Result(); }

bool TeamworkWalk::AllMine() const { return m_current.Valid() && m_last == NoError && m_allMine; }

void WalkTrees(CSumetraParam* param, TeamworkWalk& walk,
               const std::function<GS::UniString(const CAreaObject& folder)>& sheetName)
{
    if (param == nullptr || !walk.Started()) return;
    for (const CAreaTree& root : param->m_mainTree.m_children) {
        if (root.m_deleteMark) continue;
        const CAreaObject* folder = param->GetAreaObject(root.m_code);
        if (folder == nullptr) continue;
        // Declared anew for each tree: Find leaves id untouched on a miss, so one kept from the
        // previous tree would send the request to that sheet again.
        std::optional<API_DatabaseUnId> id;
        if (const int err = Find(sheetName(*folder), id)) {
            walk.LookupFailed(err);
            continue;
        }
        if (id) walk.Sheet(*id);
    }
}

}  // namespace Worksheet
