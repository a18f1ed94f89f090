#include "HostRequests.hpp"

#include "APIErrors.hpp"
#include "APIRequests.hpp"
#include "HostBodyStore.hpp"
#include "HostFaults.hpp"
#include "HostState.hpp"
#include "PlatformState.hpp"

#include <map>
#include <utility>

namespace {

using Key = std::pair<HostRequestFamily, API_RequestCode>;

// The table is made on first call, because static registrations in other source files may run
// before the statics of this one are set up.
std::map<Key, HostRequestHandler>& Handlers()
{
    static std::map<Key, HostRequestHandler> handlers;
    return handlers;
}

bool registeringOwn = false;

// The stand-in's own handlers are registered on first use, so that they do
// not depend on which of its files the linker takes. They never replace a
// handler that another subsystem registered for the same code.
void RegisterOwnHandlers()
{
    static bool done = false;
    if (done) return;
    done = true;
    registeringOwn = true;
    HostModel::RegisterLibraryRequests();
    HostModel::RegisterEnvironmentRequests();
    HostModel::RegisterDatabaseRequests();
    HostModel::RegisterInterfaceRequests();
    HostModel::RegisterElementRequests();
    HostModel::RegisterInputRequests();
    HostModel::RegisterBodyRequests();
    registeringOwn = false;
}

std::vector<HostRequestRecord>& RequestLog()
{
    static std::vector<HostRequestRecord> log;
    return log;
}

void ResetLog() { RequestLog().clear(); }
const PlatformResetRegistration resetLog(&ResetLog);

}  // namespace

namespace HostRequests {

void Register(HostRequestFamily family, API_RequestCode code, HostRequestHandler handler)
{
    if (registeringOwn) {
        Handlers().emplace(Key{family, code}, std::move(handler));
        return;
    }
    Handlers()[{family, code}] = std::move(handler);
}

bool IsRegistered(HostRequestFamily family, API_RequestCode code)
{
    RegisterOwnHandlers();
    return Handlers().count({family, code}) != 0;
}

GSErrCode Dispatch(HostRequestFamily family, API_RequestCode code, void* par1, void* par2, void* par3, void* par4)
{
    RegisterOwnHandlers();
    // An injected error takes the place of the handler's run but is logged like another result.
    GSErrCode result = HostFaults::TakeRequest(code);
    if (result == NoError) {
        const auto it = Handlers().find({family, code});
        result = it == Handlers().end() ? APIERR_NOTSUPPORTED : it->second(par1, par2, par3, par4);
    }
    // The record is added after the handler returns, so a request made inside a handler stands in
    // the log before the one that caused it.
    RequestLog().push_back({family, code, result});
    return result;
}

const std::vector<HostRequestRecord>& Log() { return RequestLog(); }

// Compares the code alone: equal codes of two families count together, and failed requests count
// too.
int Count(API_RequestCode code)
{
    int count = 0;
    for (const HostRequestRecord& record : RequestLog()) count += record.code == code ? 1 : 0;
    return count;
}

}  // namespace HostRequests

GSErrCode ACAPI_Goodies(API_GoodiesID code, void* par1, void* par2, void* par3, void* par4)
{
    return HostRequests::Dispatch(HostRequestFamily::Goodies, code, par1, par2, par3, par4);
}

GSErrCode ACAPI_Environment(API_EnvironmentID code, void* par1, void* par2, void* par3, void* par4)
{
    return HostRequests::Dispatch(HostRequestFamily::Environment, code, par1, par2, par3, par4);
}

GSErrCode ACAPI_Database(API_DatabaseID code, void* par1, void* par2, void* par3, void* par4)
{
    return HostRequests::Dispatch(HostRequestFamily::Database, code, par1, par2, par3, par4);
}

GSErrCode ACAPI_Interface(API_InterfaceID code, void* par1, void* par2, void* par3, void* par4)
{
    return HostRequests::Dispatch(HostRequestFamily::Interface, code, par1, par2, par3, par4);
}

GSErrCode ACAPI_Automate(API_AutomateID code, void* par1, void* par2, void* par3, void* par4)
{
    return HostRequests::Dispatch(HostRequestFamily::Automate, code, par1, par2, par3, par4);
}
