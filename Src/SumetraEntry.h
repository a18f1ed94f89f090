// The add-on as the host loads it: the entry functions in the order the host calls them, the menu command
// and the project-event handler, and the one main palette that lives as long as the add-on is loaded.
//
// Load order: CheckEnvironment, RegisterInterface, Initialize; then the menu command opens and closes the main
// palette any number of times and project events arrive; FreeData before the add-on is unloaded.
#pragma once

#include "ACAPI.hpp"
#include "CSumetraPalette.h"

// The main palette, built by static initialisation when the add-on is loaded; it holds the project data.
extern CSumetraPalette SumetraPalette;

// Fills the add-on's name and description from items 1 and 2 of its string list 32000; APIAddon_Normal.
API_AddonType CheckEnvironment(API_EnvirParams* envir);
// Registers menu 32500 (prompts 32520) and the add-on's built-in library parts; the library registration's
// error, written to the debug output when it failed.
GSErrCode RegisterInterface();
// Installs the menu command and, when that succeeded, catches the project events; registers the add-on's help
// location. The first error of the two installations.
GSErrCode Initialize();
// Unregisters the help location and stops catching project events. 0.
GSErrCode FreeData();

// Menu 32500, whichever item was chosen: closes the main palette when it is open, else opens it. 0.
GSErrCode CommandHandler(const API_MenuParams* menuParams);
// The project events, handed to the main palette. 0.
GSErrCode ProjectionNotificationHandler(API_NotifyEventID notifID, Int32 param);
