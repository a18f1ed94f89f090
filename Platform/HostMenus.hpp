// Menus of the stand-in host, for tests and the command-line host. A menu
// registered with ACAPI_Register_Menu has one item per string of its
// string resource, numbered from 1, with those strings as texts.
#pragma once

#include "APIInterface.hpp"

#include <vector>

namespace HostMenus {

bool IsRegistered(short menuResID);
// The registered menus' resource ids in ascending order.
std::vector<short> Registered();
Int32 ItemCount(short menuResID);
GS::UniString ItemText(short menuResID, Int32 itemIndex);
GSFlags ItemFlags(short menuResID, Int32 itemIndex);
void SetItemFlags(short menuResID, Int32 itemIndex, GSFlags flags);

// Chooses a menu item as the user does: runs the menu's installed handler
// and returns its result; APIERR_BADPARS when there is no such item or no
// handler.
GSErrCode Choose(short menuResID, Int32 itemIndex);

}  // namespace HostMenus
