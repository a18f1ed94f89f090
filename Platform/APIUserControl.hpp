// User controls: a dialog's user item becomes one of the host's attribute
// choosers (pen, fill, layer, line type, ...) through ACAPI_Interface with
// APIIo_SetUserControlRequest and a filled API_UCCallbackType. The chooser's
// value is the item's long value (DGGetItemValLong); a choice the user makes
// reaches the dialog as DG_MSG_TRACK.
#pragma once

#include "APIRequestCodes.hpp"
#include "GSTypes.hpp"

// The request code the add-on's dialog framework sends (0x53554343).
inline constexpr API_InterfaceID APIIo_SetUserControlRequest = APIRequestCode("SUCC");

// Chooser types.
enum API_UserControlType : Int32 {
    APIUserControlType_Pen = 0,
    APIUserControlType_PenWithNull = 1,
    APIUserControlType_PolyFill = 2,
    APIUserControlType_PlaneFill = 5,
    APIUserControlType_WallComposites = 8,
    APIUserControlType_CompFill = 15,
    APIUserControlType_Material = 17,
    APIUserControlType_Layer = 18,
    APIUserControlType_LineType = 21,
    APIUserControlType_BuildingMaterial = 28,
};

// par1 of the request.
struct API_UCCallbackType {
    API_UserControlType type;
    short dialogID;
    short itemID;
};
