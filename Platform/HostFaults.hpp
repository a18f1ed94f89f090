// Fault injection of the stand-in host: a test makes a later host call fail
// with a chosen error code, for the failure paths it cannot provoke through
// the model itself. Faults are cleared by PlatformReset().
#pragma once

#include "APIRequestCodes.hpp"
#include "GSTypes.hpp"

enum class HostOp {
    ElementGet,          // ACAPI_Element_Get, GetHeader
    ElementGetMemo,
    ElementGetDefaults,
    ElementCreate,
    ElementChange,
    ElementDelete,
    ElementList,         // ACAPI_Element_GetElemList
    ElementSelect,       // Select, DeselectAll
    ElementQuantities,
    ElementGroup,
    ElementTool,
    ObserverAttach,
    UserDataGet,
    UserDataSet,
    UserDataDelete,
    AttributeGet,
    AttributeGetNum,
    AttributeSearch,
    AttributeCreate,
    AttributeModify,
    LibPartSearch,
    LibPartGetParams,
    BuiltInLibrary,      // ACAPI_Register_BuiltInLibrary
    MenuRegister,        // ACAPI_Register_Menu, ACAPI_Install_MenuHandler
    Reserve,
    Release,
    UndoableCommand,     // the command is not run
    NotifyInstall,       // the ACAPI_Notify_ calls
    BodyCreate,          // ACAPI_Body_Create gives no body
    Model3D,             // ACAPI_Element_Get3DInfo, ACAPI_3D_GetComponent
    SolidLink,           // ACAPI_Element_SolidLink_Create, Remove
};

namespace HostFaults {

// The call of op after skip further successful calls fails with error;
// several faults of one op queue up in order.
void FailNext(HostOp op, GSErrCode error, int skip = 0);
// The same for a request code of ACAPI_Goodies, ACAPI_Environment,
// ACAPI_Database, ACAPI_Interface or ACAPI_Automate ('CHGP' makes the next
// parameter change fail, 'GSTO' the next story query).
void FailNextRequest(API_RequestCode code, GSErrCode error, int skip = 0);
void Clear();
// Faults queued and not yet taken.
int Pending();

// For the host's own calls: the error that the current call of op must
// fail with, NoError when none.
GSErrCode Take(HostOp op);
GSErrCode TakeRequest(API_RequestCode code);

}  // namespace HostFaults
