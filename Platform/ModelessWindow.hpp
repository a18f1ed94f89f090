// Modeless windows registered with the host: the host closes them, hides and
// shows them with its own palettes, and disables their controls while it is
// busy, by calling the window's palette-control callback.
#pragma once

#include "APIGuid.hpp"
#include "GSTypes.hpp"

#include <vector>

// Messages of the palette-control callback.
enum API_PaletteMessageID : Int32 {
    APIPalMsg_ClosePalette = 1,   // close the window
    APIPalMsg_HidePalettes = 2,   // the host hides its palettes
    APIPalMsg_ShowPalettes = 3,   // the host shows its palettes again
    APIPalMsg_DisableItems = 4,   // the host is busy: disable the controls
    APIPalMsg_EnableItems = 5,    // the host is free again
};

using APIPaletteControlCallBackProc = GSErrCode(Int32 referenceID, API_PaletteMessageID messageID, long long param);

// Registers the window under its reference id (the palette's dialog id).
// A null callback gives APIERR_BADPARS, an id already registered APIERR_BADID.
GSErrCode ACAPI_RegisterModelessWindow(Int32 referenceID, APIPaletteControlCallBackProc* callBackProc,
                                       GSFlags controlFlags, const API_Guid& paletteGuid = APINULLGuid);
// APIERR_BADID when the id is not registered.
GSErrCode ACAPI_UnregisterModelessWindow(Int32 referenceID);

// Test interface: the host's side.
namespace ModelessWindows {

bool IsRegistered(Int32 referenceID);
GSFlags Flags(Int32 referenceID);  // 0 when not registered
API_Guid Guid(Int32 referenceID);
std::vector<Int32> Registered();   // in registration order
// Sends a message to one registered window; APIERR_BADID when not registered,
// else the callback's answer.
GSErrCode Send(Int32 referenceID, API_PaletteMessageID message, long long param = 0);
// Sends the message to every window registered now, in registration order.
void SendToAll(API_PaletteMessageID message, long long param = 0);
// The next registration fails with the code.
void FailNextRegistration(GSErrCode error);

}  // namespace ModelessWindows
