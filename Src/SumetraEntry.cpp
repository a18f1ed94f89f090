#include "SumetraEntry.h"

#include "CSumetraPaletteIds.h"
#include "DGHelp.hpp"
#include "HostCallback.h"
#include "GSWriteReport.h"

CSumetraPalette SumetraPalette;

namespace {

// Every project event from 0x1 to 0x800, the change of the window (0x80000) and of the current story
// (0x100000).
constexpr GSFlags kProjectEvents = 0x180FFF;
// The host's menu position of the add-on's menu, and its flags.
constexpr APIMenuCodeID kMenuCode = 5;
constexpr GSFlags kMenuFlags = 0;
// The registration numbers of the add-on's help location.
constexpr UInt32 kHelpDeveloperId = 1;
constexpr UInt32 kHelpLocalId = 1;

}  // namespace

API_AddonType CheckEnvironment(API_EnvirParams* envir)
{
    if (envir != nullptr) {
        const GSResModule own = ACAPI_GetOwnResModule();
        RSGetIndString(&envir->addOnInfo.name, SumetraIds::AddOnStrings, 1, own);
        RSGetIndString(&envir->addOnInfo.description, SumetraIds::AddOnStrings, 2, own);
    }
    return APIAddon_Normal;
}

GSErrCode RegisterInterface()
{
    // A menu that could not be registered shows in the host's menus; nothing more is done about it here.
    ACAPI_Register_Menu(SumetraIds::Menu, SumetraIds::MenuPrompt, kMenuCode, kMenuFlags);
    const GSErrCode err = ACAPI_Register_BuiltInLibrary();
    if (err != NoError) DBPrintf("RegisterInterface() ACAPI_Register_BuiltInLibraryr failed\n");
    return err;
}

GSErrCode Initialize()
{
    InstallGSWriteReport();
    GSErrCode err = ACAPI_Install_MenuHandler(SumetraIds::Menu, CommandHandler);
    if (err == NoError) err = ACAPI_Notify_CatchProjectEvent(kProjectEvents, ProjectionNotificationHandler);
    IO::Location own;
    ACAPI_GetOwnLocation(&own);
    DG::RegisterAdditionalHelpLocation(kHelpDeveloperId, kHelpLocalId, own, own);
    return err;
}

GSErrCode FreeData()
{
    DG::UnregisterAdditionalHelpLocation(kHelpDeveloperId, kHelpLocalId);
    ACAPI_Notify_CatchProjectEvent(kProjectEvents, nullptr);
    return NoError;
}

GSErrCode CommandHandler(const API_MenuParams*)
{
    GuardedCallback("CommandHandler", []() {
        if (SumetraPalette.IsToolPaletteOpened()) {
            SumetraPalette.CloseFromMenu();
        } else {
            SumetraPalette.OpenPalette();
        }
    });
    return NoError;
}

GSErrCode ProjectionNotificationHandler(API_NotifyEventID notifID, Int32)
{
    GuardedCallback("ProjectionNotificationHandler", [notifID]() { SumetraPalette.ProjectionNotification(notifID); });
    return NoError;
}
