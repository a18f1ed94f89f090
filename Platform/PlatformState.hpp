// Control of the stand-in host's state, for tests and the command-line host.
//
// PlatformReset() puts the whole stand-in back to its start state: first the
// base (GUID counter, debug output, special and own locations, injected file
// errors), then every reset function registered by the later subsystems, in
// the order of registration. Memory blocks still alive are left alone.
#pragma once

#include "IOLocation.hpp"

#include <cstddef>
#include <string>

void PlatformReset();

// A subsystem of the stand-in registers its reset once, e.g. with a static
// `PlatformResetRegistration reg(&ResetMyState);` in its source file. A
// function registered twice runs once.
using PlatformResetFunction = void (*)();
void PlatformRegisterReset(PlatformResetFunction reset);
struct PlatformResetRegistration {
    explicit PlatformResetRegistration(PlatformResetFunction reset) { PlatformRegisterReset(reset); }
};

// GUIDs: the next GS::Guid::Generate gives the counter value 1 again.
void PlatformResetGuidCounter();
// How many GUIDs the counter has made; raising it makes the next GUID come after count (a project read back
// keeps the GUIDs of its elements, and new ones must not meet them).
UInt64 PlatformGuidCounter();
void PlatformRaiseGuidCounter(UInt64 count);

// Debug output (DBPrintf) since the last reset or clear.
const std::string& PlatformDebugOutput();
void PlatformClearDebugOutput();
// Also copy debug output to stderr (off by default; kept over resets).
void PlatformSetDebugEcho(bool echo);

// Memory handles and pointers allocated and not yet freed.
std::size_t PlatformLiveMemoryBlocks();

// Special location of IO::FileSystem (12 temporary, 13 per-user settings
// root); an empty location unsets it.
void PlatformSetSpecialLocation(int id, const IO::Location& location);
GSErrCode PlatformGetSpecialLocation(int id, IO::Location* location);
// Location of the add-on's own file (ACAPI_GetOwnLocation); empty unsets it.
void PlatformSetOwnLocation(const IO::Location& location);
const IO::Location& PlatformGetOwnLocation();

// Makes every IO::File and IO::Folder look-up of exactly this location (and
// the creation or deletion of an entry there) fail with the error; NoError
// removes it. For the failures a test cannot provoke on the real file system.
void PlatformSetIOError(const IO::Location& location, GSErrCode error);
GSErrCode PlatformGetIOError(const IO::Location& location);
