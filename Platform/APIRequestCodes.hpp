// Request codes of the host's multiplexed calls (ACAPI_Goodies,
// ACAPI_Environment, ACAPI_Database, ACAPI_Interface, ACAPI_Automate).
// A code is four ASCII letters packed big-endian into 32 bits: 'OPAR' is
// 0x4F504152.
#pragma once

#include "GSTypes.hpp"

using API_RequestCode = GS::UInt32;

// Taking the literal as a reference to an array of exactly five chars means that only a
// four-letter string plus its terminating NUL is accepted; "GPA" or "GPARS" does not compile.
// Being constexpr, the codes can serve as case labels, where two equal codes in one switch would
// be rejected.
constexpr API_RequestCode APIRequestCode(const char (&letters)[5])
{
    // Each letter goes through unsigned char first, so that a char with its high bit set is not
    // sign-extended over the bytes above it. "CHGP" gives 0x43, 0x48, 0x47, 0x50, hence
    // 0x43484750. The terminating NUL, letters[4], is left out.
    return (static_cast<API_RequestCode>(static_cast<unsigned char>(letters[0])) << 24) |
           (static_cast<API_RequestCode>(static_cast<unsigned char>(letters[1])) << 16) |
           (static_cast<API_RequestCode>(static_cast<unsigned char>(letters[2])) << 8) |
           static_cast<API_RequestCode>(static_cast<unsigned char>(letters[3]));
}

using API_GoodiesID = API_RequestCode;
using API_EnvironmentID = API_RequestCode;
using API_DatabaseID = API_RequestCode;
using API_InterfaceID = API_RequestCode;
using API_AutomateID = API_RequestCode;

// ACAPI_Goodies
inline constexpr API_GoodiesID APIAny_OpenParametersID = APIRequestCode("OPAR");
inline constexpr API_GoodiesID APIAny_ChangeAParameterID = APIRequestCode("CHGP");
// 0x47504152; it differs from the open and close codes only in the top byte, so one wrong letter
// silently selects another request.
inline constexpr API_GoodiesID APIAny_GetActParametersID = APIRequestCode("GPAR");
inline constexpr API_GoodiesID APIAny_CloseParametersID = APIRequestCode("CPAR");
inline constexpr API_GoodiesID APIAny_GetParamValuesID = APIRequestCode("GPVL");
inline constexpr API_GoodiesID APIAny_GetElemTypeNameID = APIRequestCode("GETN");
inline constexpr API_GoodiesID APIAny_GetHotlinkNodeGuidID = APIRequestCode("GHLG");
inline constexpr API_GoodiesID APIAny_GetCWBaseID = APIRequestCode("GCWB");
inline constexpr API_GoodiesID APIAny_NeigIDToElemTypeID = APIRequestCode("NETY");

// ACAPI_Environment
inline constexpr API_EnvironmentID APIEnv_GetStorySettingsID = APIRequestCode("GSTO");
// 0x4353544F, next to 0x4753544F for "GSTO": the read and change requests of a pair differ only in
// the first letter.
inline constexpr API_EnvironmentID APIEnv_ChangeStorySettingsID = APIRequestCode("CSTO");
inline constexpr API_EnvironmentID APIEnv_ProjectID = APIRequestCode("PROJ");
inline constexpr API_EnvironmentID APIEnv_GetLibrariesID = APIRequestCode("GLIB");
inline constexpr API_EnvironmentID APIEnv_SetLibrariesID = APIRequestCode("SLIB");
inline constexpr API_EnvironmentID APIEnv_AddLibrariesID = APIRequestCode("ALIB");
inline constexpr API_EnvironmentID APIEnv_GetPlaceSetsID = APIRequestCode("GPLA");
inline constexpr API_EnvironmentID APIEnv_ChangePlaceSetsID = APIRequestCode("CPLA");

// ACAPI_Database
inline constexpr API_DatabaseID APIDb_GetCurrentWindowID = APIRequestCode("GWIN");
// The ID aliases all name the same 32-bit type, so the compiler does not stop a database code from
// being passed to ACAPI_Interface or ACAPI_Environment; the caller must match code and call.
inline constexpr API_DatabaseID APIDb_GetCurrentDatabaseID = APIRequestCode("GDAT");
inline constexpr API_DatabaseID APIDb_ChangeCurrentDatabaseID = APIRequestCode("CDAT");
// This code and the two after it differ only in their second letter: M, L and W.
inline constexpr API_DatabaseID APIDb_GetMasterLayoutDatabasesID = APIRequestCode("GMDI");
inline constexpr API_DatabaseID APIDb_GetLayoutDatabasesID = APIRequestCode("GLDI");
inline constexpr API_DatabaseID APIDb_GetWorksheetDatabasesID = APIRequestCode("GWDI");
inline constexpr API_DatabaseID APIDb_GetDatabaseInfoID = APIRequestCode("GDBI");
inline constexpr API_DatabaseID APIDb_NewDatabaseID = APIRequestCode("NDAT");
inline constexpr API_DatabaseID APIDb_GetDrawingScaleID = APIRequestCode("GSCL");
inline constexpr API_DatabaseID APIDb_CalcBoundsID = APIRequestCode("CABO");
inline constexpr API_DatabaseID APIDb_GetElementInfoStringID = APIRequestCode("GEIS");
inline constexpr API_DatabaseID APIDb_ChangeElementInfoStringID = APIRequestCode("CEIS");

// ACAPI_Interface
inline constexpr API_InterfaceID APIIo_GetMenuItemFlagsID = APIRequestCode("GMIF");
inline constexpr API_InterfaceID APIIo_SetMenuItemFlagsID = APIRequestCode("SMIF");
// "SMIT" ends in 0x54 where "SMIF" ends in 0x46; the text and flags requests are told apart by
// that last byte alone.
inline constexpr API_InterfaceID APIIo_SetMenuItemTextID = APIRequestCode("SMIT");
// 0x43435553, a different request from APIIo_SetUserControlRequest ("SUCC", 0x53554343) in
// APIUserControl.hpp, despite the similar names.
inline constexpr API_InterfaceID APIIo_SetUserControlCallbackID = APIRequestCode("CCUS");
inline constexpr API_InterfaceID APIIo_GetPointID = APIRequestCode("IPOI");
inline constexpr API_InterfaceID APIIo_GetLineID = APIRequestCode("ILIN");
// 0x49504F4C, while "IPOI" is 0x49504F49; only the last letter separates them.
inline constexpr API_InterfaceID APIIo_GetPolyID = APIRequestCode("IPOL");
inline constexpr API_InterfaceID APIIo_GetArcID = APIRequestCode("IARC");
inline constexpr API_InterfaceID APIIo_DrawRubberLineID = APIRequestCode("DRLI");
inline constexpr API_InterfaceID APIIo_DrawRubberArcID = APIRequestCode("DRAR");
inline constexpr API_InterfaceID APIIo_InitProcessWindowID = APIRequestCode("IPWD");
inline constexpr API_InterfaceID APIIo_SetNextProcessPhaseID = APIRequestCode("SPRP");
inline constexpr API_InterfaceID APIIo_IncProcessValueID = APIRequestCode("IPRV");
inline constexpr API_InterfaceID APIIo_SetProcessValueID = APIRequestCode("SPRV");
inline constexpr API_InterfaceID APIIo_IsProcessCanceledID = APIRequestCode("CANC");
inline constexpr API_InterfaceID APIIo_CloseProcessWindowID = APIRequestCode("CPWD");

// ACAPI_Automate
inline constexpr API_AutomateID APIDo_ChangeWindowID = APIRequestCode("CHWD");
// The third character is the digit 3 (0x33), which gives 0x53533344.
inline constexpr API_AutomateID APIDo_ShowSelectionIn3DID = APIRequestCode("SS3D");

// Element tools (ACAPI_Element_Tool)
using API_ToolCmdID = API_RequestCode;
// The last character is the digit zero (0x30), not the letter O: 0x4F465230. The same holds for
// the next code, 0x4F424130.
inline constexpr API_ToolCmdID APITool_BringToFront = APIRequestCode("OFR0");
inline constexpr API_ToolCmdID APITool_SendToBack = APIRequestCode("OBA0");
