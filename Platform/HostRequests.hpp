// Request handlers of the host's multiplexed calls. Every subsystem of the
// stand-in serves its request codes by registering a handler here; the
// ACAPI_Goodies, ACAPI_Environment, ACAPI_Database, ACAPI_Interface and
// ACAPI_Automate calls look the code up and pass the four pointers on.
//
//   static const HostRequestRegistration reg(HostRequestFamily::Interface,
//       APIIo_InitProcessWindowID, [](void* p1, void* p2, void*, void*) { ... });
//
// Registrations are kept over PlatformReset(); the state a handler works on
// is reset by its own subsystem (PlatformRegisterReset). A static
// registration runs only when the linker takes its source file: put it in a
// file whose functions the system or the tests use.
#pragma once

#include "APIRequestCodes.hpp"

#include <functional>
#include <vector>

enum class HostRequestFamily { Goodies, Environment, Database, Interface, Automate };

using HostRequestHandler = std::function<GSErrCode(void* par1, void* par2, void* par3, void* par4)>;

struct HostRequestRecord {
    HostRequestFamily family;
    API_RequestCode code;
    GSErrCode result;
};

namespace HostRequests {

// Serves code of family with handler from now on; a later registration of
// the same code replaces the earlier one.
void Register(HostRequestFamily family, API_RequestCode code, HostRequestHandler handler);
bool IsRegistered(HostRequestFamily family, API_RequestCode code);
// Runs the handler; APIERR_NOTSUPPORTED when none is registered. Injected
// faults (HostFaults::FailNextRequest) are taken before the handler runs.
GSErrCode Dispatch(HostRequestFamily family, API_RequestCode code, void* par1, void* par2, void* par3, void* par4);

// Every request since the last reset, in order, with its result.
const std::vector<HostRequestRecord>& Log();
// How many requests of the code were made since the last reset.
int Count(API_RequestCode code);

}  // namespace HostRequests

struct HostRequestRegistration {
    HostRequestRegistration(HostRequestFamily family, API_RequestCode code, HostRequestHandler handler)
    {
        HostRequests::Register(family, code, std::move(handler));
    }
};
