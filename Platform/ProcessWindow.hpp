// The host's process window (progress bar with phases and a cancel button),
// served through ACAPI_Interface:
//   'IPWD' open     par1 const GS::UniString* title, par2 const Int32* phase count
//   'SPRP' phase    par1 const GS::UniString* text, par2 const Int32* maximum,
//                   par3 const bool* show percentage (may be null)
//   'IPRV' advance  par1 const Int32* increment
//   'SPRV' set      par1 const Int32* value
//   'CANC' cancel?  no parameters; the result is 1 when the user cancelled, else 0
//   'CPWD' close    no parameters
// A missing parameter gives APIERR_BADPARS. Every request is recorded in order.
// A phase beyond the announced count is accepted (and recorded).
#pragma once

#include "APIRequestCodes.hpp"
#include "UniString.hpp"

#include <vector>

namespace ProcessWindow {

struct Request {
    API_InterfaceID code = 0;
    GS::UniString text;      // 'IPWD' title, 'SPRP' phase text
    Int32 number = 0;        // 'IPWD' phases, 'SPRP' maximum, 'IPRV' increment, 'SPRV' value
    bool showPercent = false;  // 'SPRP'
    GSErrCode result = 0;    // 'CANC': 1 cancelled, 0 not
};

// Every process-window request since the last reset.
const std::vector<Request>& Log();
// The codes of the log, in order (e.g. {'IPWD', 'SPRP', 'IPRV', 'CANC', 'CPWD'}).
std::vector<API_InterfaceID> Codes();

// The k-th cancel query from now (k = 1: the next) and every later one answer
// "cancelled"; k = 0 never (the start state).
void CancelAt(int k);

bool IsOpen();
const GS::UniString& Title();
Int32 PhaseCount();
Int32 Phase();     // phases started since the window opened
Int32 Maximum();   // of the current phase
Int32 Value();     // in the current phase
GS::UniString PhaseText();

// Serves the six request codes (done once when the stand-in's DG is used).
void RegisterRequests();

}  // namespace ProcessWindow
