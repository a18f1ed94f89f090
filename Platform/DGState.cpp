// State of the headless DG dialog manager: dialogs, look-ups, message
// delivery, faults and the reset.
#include "DGState.hpp"

#include "PlatformState.hpp"
#include "ProcessWindow.hpp"

#include <cstdio>

namespace DGModel {
namespace {

// Keeps the dialog manager's data in one State object and provides the look-ups, fault log,
// message delivery and dialog life cycle that work on it. CreateDialog builds a dialog and its tab
// pages from resources, Send passes messages to the callback, and CloseDialog announces the close
// before DestroyDialog removes the dialog. The Find look-ups log a fault when they fail; the Peek
// ones just give null. Reporter and echo flag live outside State and so outlast ResetDG.
DGTest::FaultReporter& Reporter()
{
    static DGTest::FaultReporter reporter = nullptr;
    return reporter;
}

Item MakeItem(const DGResources::ItemResource& resource)
{
    Item item;
    item.number = resource.number;
    item.kind = resource.kind;
    item.left = resource.left;
    item.top = resource.top;
    // Resources give sizes, items hold edges: left 200 and width 80 make right 280.
    item.right = static_cast<short>(resource.left + resource.width);
    item.bottom = static_cast<short>(resource.top + resource.height);
    item.text = resource.text;
    item.real = resource.value;
    // The cast drops the fraction: a value of 2.7 gives 2 here, while real keeps 2.7.
    item.value = static_cast<long>(resource.value);
    item.hasMin = resource.hasMin;
    item.hasMax = resource.hasMax;
    item.minValue = resource.minValue;
    item.maxValue = resource.maxValue;
    item.enabled = !resource.disabled;
    item.visible = !resource.hidden;
    item.font = resource.font;
    item.group = resource.group;
    item.iconId = resource.iconId;
    item.list.rowHeight = resource.rowHeight;
    item.list.headerHeight = resource.headerHeight;
    item.list.multiSelect = resource.multiSelect;
    item.tree.multiSelect = resource.multiSelect;
    item.pageResIds = resource.pages;
    // Pages count from 1, so a tab control without a given value starts on its first page.
    if (item.kind == DG_ITM_TABCONTROL && item.value < 1) item.value = 1;
    if (item.kind == DG_ITM_POPUP) item.value = 0;  // entries come at run time
    return item;
}

// Turns scripts and answers that were queued but not used into faults. ResetDG must call it before
// it reports the faults and clears the state.
void CollectLeftovers(State& state)
{
    for (const auto& [resId, scripts] : state.modalScripts) {
        if (!scripts.empty()) {
            Fault("a script for modal dialog " + std::to_string(resId) + " was queued and the dialog never ran (" +
                  std::to_string(scripts.size()) + " left)");
        }
    }
    if (!state.alertAnswers.empty()) {
        Fault(std::to_string(state.alertAnswers.size()) + " alert answer(s) queued and never used");
    }
    if (!state.fileAnswers.empty()) {
        Fault(std::to_string(state.fileAnswers.size()) + " file dialog answer(s) queued and never used");
    }
}

void ResetDG()
{
    State& state = Dg();
    CollectLeftovers(state);
    for (const std::string& fault : state.faults) {
        if (Reporter() != nullptr) Reporter()(fault);
    }
    // Drops all open dialogs at once, without sending them DG_MSG_CLOSE.
    state = State();
    DGResources::DropTestResources();
}

const PlatformResetRegistration registration(&ResetDG);

// The interface requests that dialogs and progress windows need are served
// as soon as the linker takes the DG (this file), whatever else it takes.
struct HostRequestsRegistration {
    HostRequestsRegistration()
    {
        ProcessWindow::RegisterRequests();
        RegisterUserControlRequests();
    }
};
const HostRequestsRegistration hostRequests;

}  // namespace

State& Dg()
{
    static State state;
    return state;
}

void SetReporter(DGTest::FaultReporter reporter) { Reporter() = reporter; }

bool& FaultEcho()
{
    static bool echo = true;
    return echo;
}

// Only records the fault and returns; the caller must itself leave with a neutral answer.
void Fault(const std::string& text)
{
    if (FaultEcho()) std::fprintf(stderr, "DG fault: %s\n", text.c_str());
    Dg().faults.push_back(text);
}

// Gives for example "dialog 7 (resource 32506) item 3"; the resource is left out when its id
// equals the dialog's. It uses PeekDialog, so describing a missing dialog adds no second fault.
std::string Describe(short dialId, short item)
{
    const Dialog* dialog = PeekDialog(dialId);
    std::string text = "dialog " + std::to_string(dialId);
    if (dialog != nullptr && dialog->resId != dialId) text += " (resource " + std::to_string(dialog->resId) + ")";
    return text + " item " + std::to_string(item);
}

Dialog* PeekDialog(short dialId)
{
    const auto found = Dg().dialogs.find(dialId);
    return found == Dg().dialogs.end() ? nullptr : found->second.get();
}

Item* PeekItem(short dialId, short item)
{
    Dialog* dialog = PeekDialog(dialId);
    if (dialog == nullptr) return nullptr;
    const auto found = dialog->items.find(item);
    return found == dialog->items.end() ? nullptr : &found->second;
}

Dialog* FindDialog(const char* call, short dialId)
{
    Dialog* dialog = PeekDialog(dialId);
    if (dialog == nullptr) Fault(std::string(call) + ": no open dialog " + std::to_string(dialId));
    return dialog;
}

// Kind 0 accepts an item of any kind.
Item* FindItem(const char* call, short dialId, short item, short kind)
{
    Dialog* dialog = FindDialog(call, dialId);
    if (dialog == nullptr) return nullptr;
    const auto found = dialog->items.find(item);
    if (found == dialog->items.end()) {
        Fault(std::string(call) + ": " + Describe(dialId, item) + " does not exist");
        return nullptr;
    }
    if (kind != 0 && found->second.kind != kind) {
        Fault(std::string(call) + ": " + Describe(dialId, item) + " is of kind " + std::to_string(found->second.kind) +
              ", the call needs kind " + std::to_string(kind));
        return nullptr;
    }
    return &found->second;
}

short NextDialogId()
{
    State& state = Dg();
    // Skips ids of open dialogs and also those of loaded resources, so a generated id cannot be
    // mistaken for a resource id.
    while (state.nextId <= 0 || state.dialogs.count(state.nextId) != 0 || DGResources::Find(state.nextId) != nullptr) {
        state.nextId = static_cast<short>(state.nextId >= 32767 ? 1 : state.nextId + 1);
    }
    return state.nextId++;
}

Dialog* CreateDialog(const char* call, short resId, DialogKind kind, short id, DGDialCallBack callback,
                     DGUserData userData)
{
    const DGResources::DialogResource* resource = DGResources::Find(resId);
    if (resource == nullptr) {
        Fault(std::string(call) + ": no dialog resource " + std::to_string(resId));
        return nullptr;
    }
    if (Dg().dialogs.count(id) != 0) {
        Fault(std::string(call) + ": dialog id " + std::to_string(id) + " is in use");
        return nullptr;
    }
    auto dialog = std::make_unique<Dialog>();
    dialog->id = id;
    dialog->resId = resId;
    dialog->kind = kind;
    dialog->callback = callback;
    dialog->userData = userData;
    dialog->title = resource->title;
    dialog->width = dialog->resWidth = resource->width;
    dialog->height = dialog->resHeight = resource->height;
    dialog->minWidth = resource->minWidth;
    dialog->minHeight = resource->minHeight;
    dialog->growType = resource->growType;
    for (const DGResources::ItemResource& itemResource : resource->items) {
        dialog->items[itemResource.number] = MakeItem(itemResource);
    }
    // Ownership passes to the state in the next line; the dialog object itself does not move, so
    // this pointer stays good while the pages are added. The dialog must be registered first, so
    // that NextDialogId sees its id as taken.
    Dialog* made = dialog.get();
    Dg().dialogs[id] = std::move(dialog);
    // Tab pages: one page dialog per page resource of every tab control.
    for (auto& [number, item] : made->items) {
        if (item.kind != DG_ITM_TABCONTROL) continue;
        short index = 0;
        for (short pageResId : item.pageResIds) {
            ++index;
            const short pageId = NextDialogId();
            // Pages get no callback of their own; Send uses the owner's.
            Dialog* page = CreateDialog(call, pageResId, DialogKind::Page, pageId, nullptr, 0);
            // The failed call has logged its fault, and index has already moved on: if the second
            // of three pages is missing, the others keep pageIndex 1 and 3.
            if (page == nullptr) continue;
            page->ownerId = id;
            page->ownerItem = number;
            page->pageIndex = index;
            page->visible = true;
            item.pageIds.push_back(pageId);
        }
    }
    return made;
}

void DestroyDialog(short dialId)
{
    Dialog* dialog = PeekDialog(dialId);
    if (dialog == nullptr) return;
    // The page ids are copied first because erasing the dialog destroys the items that hold them.
    std::vector<short> pages;
    for (const auto& [number, item] : dialog->items) {
        pages.insert(pages.end(), item.pageIds.begin(), item.pageIds.end());
    }
    Dg().dialogs.erase(dialId);
    for (short page : pages) DestroyDialog(page);
}

// Answers 0 when the dialog, its owner or the callback is missing. For a page the owner's callback
// and user data are used, but dialId and item remain those of the page.
short Send(short dialId, short message, short item, DGMessageData msgData)
{
    const Dialog* dialog = PeekDialog(dialId);
    if (dialog == nullptr) return 0;
    const Dialog* target = dialog;
    if (dialog->kind == DialogKind::Page) {
        target = PeekDialog(dialog->ownerId);
        if (target == nullptr) return 0;
    }
    // Copy what the call needs: the callback may destroy the dialog.
    const DGDialCallBack callback = target->callback;
    const DGUserData userData = target->userData;
    if (callback == nullptr) return 0;
    return callback(message, dialId, item, userData, msgData);
}

void CloseDialog(short dialId, short code)
{
    Dialog* dialog = PeekDialog(dialId);
    // A callback that closes the dialog again while handling DG_MSG_CLOSE ends here, so the
    // message is sent once.
    if (dialog == nullptr || dialog->closing) return;
    dialog->closing = true;
    // Read before Send, since the callback may destroy the dialog and leave the pointer dangling.
    const bool modal = dialog->kind == DialogKind::Modal;
    Send(dialId, DG_MSG_CLOSE, code, 0);
    DestroyDialog(dialId);
    if (modal) Dg().modalResults[dialId] = code;
}

}  // namespace DGModel
