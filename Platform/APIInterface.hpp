// Menus, add-on registration and the add-on's own resources.
#pragma once

#include "GSTypes.hpp"
#include "IOLocation.hpp"
#include "OwnLocation.hpp"
#include "UniString.hpp"

// Menu items: a menu resource id and the item's index from 1.
struct API_MenuItemRef {
    short menuResID;
    Int32 itemIndex;
};

struct API_MenuParams {
    API_MenuItemRef menuItemRef;
};

// Flags of a menu item ('GMIF', 'SMIF').
inline constexpr GSFlags API_MenuItemDisabled = 0x1;
inline constexpr GSFlags API_MenuItemChecked = 0x2;

// Where a registered menu goes in the host's menus.
using APIMenuCodeID = Int32;

using APIMenuCommandProc = GSErrCode(const API_MenuParams* menuParams);

// The items of a menu are the strings of its string resource.
GSErrCode ACAPI_Register_Menu(short menuStrResID, short promptStrResID, APIMenuCodeID menuPosCode, GSFlags menuFlags);
GSErrCode ACAPI_Install_MenuHandler(short menuStrResID, APIMenuCommandProc* handlerProc);
// Registers the add-on's built-in library parts (HostLibrary).
GSErrCode ACAPI_Register_BuiltInLibrary();

// What the add-on's CheckEnvironment answers: APIAddon_Normal, load it and call its other entry functions.
enum API_AddonType : Int32 {
    APIAddon_Normal = 1,
};

// Resource modules: the add-on's own is ACAPI_GetOwnResModule().
using GSResModule = Int32;
using GSResID = short;
GSResModule ACAPI_GetOwnResModule();

// Size of the buffers of the string-resource calls, NUL included; longer
// strings are cut (UTF-16: at a character boundary, narrow: at a byte).
inline constexpr Int32 API_ResStringBufferLen = 256;

// String index of string resource resID as narrow text of the default code
// (str holds API_ResStringBufferLen bytes) or as UTF-16 (ustr holds
// API_ResStringBufferLen units). false / empty text when there is none.
bool ACAPI_Resource_GetLocStr(char* str, GSResID resID, Int32 index, GSResModule resModule);
bool ACAPI_Resource_GetLocUStr(GS::uchar_t* ustr, GSResID resID, Int32 index, GSResModule resModule);
bool RSGetIndString(GS::UniString* str, GSResID resID, Int32 index, GSResModule resModule);
