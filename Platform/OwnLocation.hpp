// Location of the add-on's own file, as the host reports it. Tests and the
// command-line host set it with PlatformSetOwnLocation (PlatformState.hpp).
#pragma once

#include "IOLocation.hpp"

// Error while no location is set: the host's general error code.
constexpr GSErrCode OwnLocationUnset = static_cast<GSErrCode>(0x81060001u);

GSErrCode ACAPI_GetOwnLocation(IO::Location* ownFileLoc);
