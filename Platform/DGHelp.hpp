// DG help: additional help locations of an add-on, kept under two
// registration numbers (a developer id and a local id).
#pragma once

#include "GSTypes.hpp"
#include "IOLocation.hpp"
#include "UniString.hpp"

namespace DG {

// The pair of numbers is not registered.
inline constexpr GSErrCode HelpLocationNotRegistered = -1;

// Registers (or replaces) the help locations of the pair; NoError.
GSErrCode RegisterAdditionalHelpLocation(UInt32 developerId, UInt32 localId, const IO::Location& helpLocation,
                                         const IO::Location& localHelpLocation,
                                         const GS::UniString& text1 = GS::UniString(),
                                         const GS::UniString& text2 = GS::UniString(),
                                         const GS::UniString& text3 = GS::UniString());
// NoError, or HelpLocationNotRegistered when the pair has no help location.
GSErrCode UnregisterAdditionalHelpLocation(UInt32 developerId, UInt32 localId);

}  // namespace DG
