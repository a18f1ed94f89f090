// Menus: registration, handlers, and the item requests 'GMIF', 'SMIF',
// 'SMIT' of ACAPI_Interface.
#include "HostMenus.hpp"

#include "HostRequests.hpp"
#include "HostResources.hpp"
#include "HostState.hpp"

using namespace HostModel;

namespace {

// The pointer leads into the stored menu's item list, so callers change the item in place; it goes
// stale when the menu is registered again. Items count from 1: in a menu of three, index 3 gives
// items[2], while 0 and 4 give null.
MenuItem* FindItem(short menuResID, Int32 itemIndex)
{
    const auto menu = Host().menus.find(menuResID);
    if (menu == Host().menus.end() || itemIndex < 1 || itemIndex > static_cast<Int32>(menu->second.items.size())) {
        return nullptr;
    }
    return &menu->second.items[static_cast<std::size_t>(itemIndex - 1)];
}

// Takes the untyped par1 of the request handlers; a null reference gives null, so the handlers
// answer it with APIERR_BADPARS just as they do an unknown item.
MenuItem* FindItem(const void* ref)
{
    if (ref == nullptr) return nullptr;
    const auto& item = *static_cast<const API_MenuItemRef*>(ref);
    return FindItem(item.menuResID, item.itemIndex);
}

// 'GMIF' par1 const API_MenuItemRef*, par2 GSFlags* out.
GSErrCode GetMenuItemFlags(void* par1, void* par2, void*, void*)
{
    MenuItem* item = FindItem(par1);
    if (item == nullptr || par2 == nullptr) return APIERR_BADPARS;
    *static_cast<GSFlags*>(par2) = item->flags;
    return NoError;
}

// 'SMIF' par1 const API_MenuItemRef*, par2 const GSFlags*.
GSErrCode SetMenuItemFlags(void* par1, void* par2, void*, void*)
{
    MenuItem* item = FindItem(par1);
    if (item == nullptr || par2 == nullptr) return APIERR_BADPARS;
    item->flags = *static_cast<const GSFlags*>(par2);
    return NoError;
}

// 'SMIT' par1 const API_MenuItemRef*, par2 const char* (default code).
GSErrCode SetMenuItemText(void* par1, void* par2, void*, void*)
{
    MenuItem* item = FindItem(par1);
    if (item == nullptr || par2 == nullptr) return APIERR_BADPARS;
    item->text = GS::UniString(static_cast<const char*>(par2), CC_Default);
    return NoError;
}

}  // namespace

void HostModel::RegisterInterfaceRequests()
{
    HostRequests::Register(HostRequestFamily::Interface, APIIo_GetMenuItemFlagsID, GetMenuItemFlags);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_SetMenuItemFlagsID, SetMenuItemFlags);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_SetMenuItemTextID, SetMenuItemText);
}

GSErrCode ACAPI_Register_Menu(short menuStrResID, short promptStrResID, APIMenuCodeID menuPosCode, GSFlags menuFlags)
{
    // A nonzero fault code ends the call before anything is looked up or changed.
    if (const GSErrCode fault = HostFaults::Take(HostOp::MenuRegister)) return fault;
    const Int32 count = HostResources::Count(menuStrResID);
    if (count < 1) return APIERR_BADID;
    Menu menu;
    menu.promptResID = promptStrResID;
    menu.posCode = menuPosCode;
    menu.menuFlags = menuFlags;
    for (Int32 index = 1; index <= count; ++index) {
        MenuItem item;
        // A string that cannot be had still makes an item, with an empty text, so that item
        // numbers stay equal to string numbers.
        item.text = HostResources::String(menuStrResID, index).value_or(GS::UniString());
        menu.items.push_back(item);
    }
    // The menu goes into the map only once it is complete. An earlier menu of the same id is
    // replaced as a whole: its item flags, changed texts and installed handler are not carried
    // over.
    Host().menus[menuStrResID] = std::move(menu);
    return NoError;
}

GSErrCode ACAPI_Install_MenuHandler(short menuStrResID, APIMenuCommandProc* handlerProc)
{
    if (const GSErrCode fault = HostFaults::Take(HostOp::MenuRegister)) return fault;
    // The menu must be registered first. A null handler is accepted and makes Choose answer
    // APIERR_BADPARS.
    const auto menu = Host().menus.find(menuStrResID);
    if (menu == Host().menus.end()) return APIERR_BADID;
    menu->second.handler = handlerProc;
    return NoError;
}

namespace HostMenus {

bool IsRegistered(short menuResID) { return Host().menus.count(menuResID) != 0; }

std::vector<short> Registered()
{
    std::vector<short> ids;
    // Nothing is sorted here: the ascending order is the iteration order of Host().menus, so that
    // container must stay ordered by id.
    for (const auto& [id, menu] : Host().menus) ids.push_back(id);
    return ids;
}

Int32 ItemCount(short menuResID)
{
    const auto menu = Host().menus.find(menuResID);
    return menu == Host().menus.end() ? 0 : static_cast<Int32>(menu->second.items.size());
}

GS::UniString ItemText(short menuResID, Int32 itemIndex)
{
    const MenuItem* item = FindItem(menuResID, itemIndex);
    return item == nullptr ? GS::UniString() : item->text;
}

GSFlags ItemFlags(short menuResID, Int32 itemIndex)
{
    const MenuItem* item = FindItem(menuResID, itemIndex);
    // A missing item gives the same 0 as an item with no flag set.
    return item == nullptr ? 0 : item->flags;
}

void SetItemFlags(short menuResID, Int32 itemIndex, GSFlags flags)
{
    if (MenuItem* item = FindItem(menuResID, itemIndex)) item->flags = flags;
}

GSErrCode Choose(short menuResID, Int32 itemIndex)
{
    const auto menu = Host().menus.find(menuResID);
    // The order of the tests matters: FindItem also fails for an unknown menu, so the iterator is
    // followed only when the menu exists.
    if (FindItem(menuResID, itemIndex) == nullptr || menu->second.handler == nullptr) return APIERR_BADPARS;
    // Value-initialised, so the fields not set below reach the handler as zero.
    API_MenuParams params{};
    params.menuItemRef.menuResID = menuResID;
    params.menuItemRef.itemIndex = itemIndex;
    return menu->second.handler(&params);
}

}  // namespace HostMenus
