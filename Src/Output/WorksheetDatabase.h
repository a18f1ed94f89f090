#pragma once

#include <functional>
#include <optional>

#include "ACAPI.hpp"
#include "GSArray.hpp"
#include "UniString.hpp"

class CAreaObject;
class CSumetraParam;

// The host worksheets that the outputs draw into (database type 12, reference "求積図"), found again by their
// whole name, and what the output and teamwork commands do with them.
namespace Worksheet {

// The reference id of the add-on's worksheets.
extern const GS::uchar_t* const Reference;

// The worksheet whose name equals the name exactly: its id, or nothing. The host's error when the list of
// worksheets or a worksheet's record cannot be read (the search ends there).
[[nodiscard]] int Find(const GS::UniString& name, std::optional<API_DatabaseUnId>& id);
// A new worksheet of the name with the add-on's reference; its id. The host's error (a name longer than the host
// keeps: APIERR_BADNAME), nothing made then.
[[nodiscard]] int Create(const GS::UniString& name, std::optional<API_DatabaseUnId>& id);
// The worksheet of the name, made when there is none.
[[nodiscard]] int FindOrCreate(const GS::UniString& name, std::optional<API_DatabaseUnId>& id);
// Brings the worksheet's window to the front ('CHWD'); it becomes the current database.
[[nodiscard]] int OpenWindow(const API_DatabaseUnId& id);
// Makes the worksheet the current database ('CDAT').
[[nodiscard]] int MakeCurrent(const API_DatabaseUnId& id);

// The add-on's elements of the current database (objects, then lines, then texts that carry the type tag 700),
// on any layer, appended to the list; the error of the first search that fails, the later ones not run.
[[nodiscard]] int TaggedElements(GS::Array<API_Guid>& guids);

// The current database while it lives: read when made, made current again when it goes. Valid() is false when the
// current database could not be read; Result() is that error.
class CurrentDatabase {
public:
    CurrentDatabase();
    ~CurrentDatabase();
    CurrentDatabase(const CurrentDatabase&) = delete;
    CurrentDatabase& operator=(const CurrentDatabase&) = delete;

    bool Valid() const { return m_err == NoError; }
    int Result() const { return m_err; }

private:
    API_DatabaseInfo m_info = {};
    int m_err = NoError;
};

// The teamwork requests on the add-on's elements of a set of worksheets: each sheet is made current in turn and
// its tagged elements reserved, released or tested while it is current, so that the host is asked once for each
// element. The database that was current comes back at the end.
class TeamworkWalk {
public:
    enum class Request { Reserve, Release, Status };

    TeamworkWalk(Request request, short user);
    // Whether the current database was read: without it no sheet is handled.
    bool Started() const { return m_current.Valid(); }
    // The request on the sheet's elements: Reserve and Release when all three searches succeeded, Status on the
    // elements found also when a search failed. A failure is kept as the walk's last result and does not stop it.
    void Sheet(const API_DatabaseUnId& id);
    // A sheet that could not be looked up: the error is kept as the last result.
    void LookupFailed(int err);
    // The result of the last sheet handled (0 when none was), or the failure to read the current database.
    int Result() const;
    // Status: the last result is 0 and every element tested is the user's (true when no sheet was handled).
    bool AllMine() const;

private:
    Request m_request;
    short m_user;
    CurrentDatabase m_current;
    int m_last = NoError;
    bool m_allMine = true;
};

// The walk over the sheets of the project's calculation trees that have their folder (trees marked for removal
// passed over), in the trees' order: the sheet named by sheetName for the tree's folder, when one exists. The
// current tree code is not changed.
void WalkTrees(CSumetraParam* param, TeamworkWalk& walk,
               const std::function<GS::UniString(const CAreaObject& folder)>& sheetName);

}  // namespace Worksheet
