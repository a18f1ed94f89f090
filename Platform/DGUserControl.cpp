// The host's user-control request: makes a dialog's user item an attribute
// chooser of the given type.
#include "APIErrors.hpp"
#include "APIUserControl.hpp"
#include "DGState.hpp"
#include "HostRequests.hpp"

namespace DGModel {

void RegisterUserControlRequests()
{
    const auto handler = [](void* par1, void*, void*, void*) -> GSErrCode {
        const auto* request = static_cast<const API_UCCallbackType*>(par1);
        if (request == nullptr) return APIERR_BADPARS;
        const Item* item = FindItem("user-control request", request->dialogID, request->itemID, DG_ITM_USERCONTROL);
        if (item == nullptr) return APIERR_BADPARS;
        DGTest::SetUserControlType(request->dialogID, request->itemID, request->type);
        return NoError;
    };
    HostRequests::Register(HostRequestFamily::Interface, APIIo_SetUserControlRequest, handler);
    // The same request under the host's named code.
    HostRequests::Register(HostRequestFamily::Interface, APIIo_SetUserControlCallbackID, handler);
}

}  // namespace DGModel
