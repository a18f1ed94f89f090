/*
 * Keeps the host's locations and injected file errors in one LocationState object that the
 * setters, getters and PlatformReset share. Other subsystems add a reset function through
 * PlatformRegisterReset, and PlatformReset runs these after restoring the base state.
 */
#include "PlatformState.hpp"

#include "IOFileSystem.hpp"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct LocationState {
    std::map<int, IO::Location> special;
    IO::Location own;
    std::map<std::string, GSErrCode> ioErrors;  // by system path
};

LocationState StartState()
{
    LocationState state;
    state.special[IO::FileSystem::TemporaryFolder] = IO::Location(u"/tmp");
    return state;
}

LocationState& Locations()
{
    // Built on first use, so a static initialiser in another source file can call in before this
    // file's own statics would be ready; Resets() relies on the same for registrations.
    static LocationState state = StartState();
    return state;
}

std::vector<PlatformResetFunction>& Resets()
{
    static std::vector<PlatformResetFunction> resets;
    return resets;
}

}  // namespace

void PlatformReset()
{
    PlatformResetGuidCounter();
    PlatformClearDebugOutput();
    Locations() = StartState();
    for (PlatformResetFunction reset : Resets()) reset();
}

void PlatformRegisterReset(PlatformResetFunction reset)
{
    if (reset == nullptr) return;
    // The linear search keeps a function from being listed twice and keeps the order of
    // registration.
    if (std::find(Resets().begin(), Resets().end(), reset) == Resets().end()) Resets().push_back(reset);
}

void PlatformSetSpecialLocation(int id, const IO::Location& location)
{
    // An empty location is erased, not stored, so that a later look-up reports
    // SpecialLocationUnknown instead of succeeding with an empty path.
    if (location.IsEmpty()) {
        Locations().special.erase(id);
    } else {
        Locations().special[id] = location;
    }
}

GSErrCode PlatformGetSpecialLocation(int id, IO::Location* location)
{
    const auto it = Locations().special.find(id);
    if (it == Locations().special.end() || location == nullptr) return IO::SpecialLocationUnknown;
    *location = it->second;
    return NoError;
}

void PlatformSetOwnLocation(const IO::Location& location) { Locations().own = location; }

const IO::Location& PlatformGetOwnLocation() { return Locations().own; }

void PlatformSetIOError(const IO::Location& location, GSErrCode error)
{
    if (error == NoError) {
        Locations().ioErrors.erase(location.ToSystemPath());
    } else {
        Locations().ioErrors[location.ToSystemPath()] = error;
    }
}

GSErrCode PlatformGetIOError(const IO::Location& location)
{
    // find, unlike operator[], adds no entry for a location that is merely asked about.
    const auto it = Locations().ioErrors.find(location.ToSystemPath());
    return it == Locations().ioErrors.end() ? NoError : it->second;
}
