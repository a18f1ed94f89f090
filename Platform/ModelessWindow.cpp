// Registration of modeless windows with the host and its test interface.
#include "ModelessWindow.hpp"

#include "APIErrors.hpp"
#include "PlatformState.hpp"

#include <algorithm>

namespace {

struct Window {
    Int32 referenceID = 0;
    APIPaletteControlCallBackProc* callback = nullptr;
    GSFlags flags = 0;
    API_Guid guid = {};
};

struct State {
    std::vector<Window> windows;
    GSErrCode failNext = NoError;
};

// A local static is built on first use, so the state is ready even when another file's static
// initialization needs it.
State& Windows()
{
    static State state;
    return state;
}

// Drops the registered windows and a pending failure together.
void Reset() { Windows() = State(); }

// Exists for its constructor, which receives Reset during static initialization.
const PlatformResetRegistration registration(&Reset);

// The pointer leads into the vector, so it must not be used after a window is registered or
// unregistered.
const Window* Lookup(Int32 referenceID)
{
    const auto& windows = Windows().windows;
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [&](const Window& w) { return w.referenceID == referenceID; });
    return found == windows.end() ? nullptr : &*found;
}

}  // namespace

GSErrCode ACAPI_RegisterModelessWindow(Int32 referenceID, APIPaletteControlCallBackProc* callBackProc,
                                       GSFlags controlFlags, const API_Guid& paletteGuid)
{
    State& state = Windows();
    // A pending failure is used up before the arguments are checked, so even a call with a null
    // callback takes it.
    if (state.failNext != NoError) {
        const GSErrCode error = state.failNext;
        state.failNext = NoError;
        return error;
    }
    if (callBackProc == nullptr) return APIERR_BADPARS;
    if (Lookup(referenceID) != nullptr) return APIERR_BADID;
    state.windows.push_back({referenceID, callBackProc, controlFlags, paletteGuid});
    return NoError;
}

GSErrCode ACAPI_UnregisterModelessWindow(Int32 referenceID)
{
    auto& windows = Windows().windows;
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [&](const Window& w) { return w.referenceID == referenceID; });
    if (found == windows.end()) return APIERR_BADID;
    // Erasing keeps the order of the remaining windows, which Registered reports.
    windows.erase(found);
    return NoError;
}

namespace ModelessWindows {

bool IsRegistered(Int32 referenceID) { return Lookup(referenceID) != nullptr; }

GSFlags Flags(Int32 referenceID)
{
    const Window* window = Lookup(referenceID);
    // A registered window may also have flags of 0; IsRegistered tells the two cases apart.
    return window != nullptr ? window->flags : 0;
}

API_Guid Guid(Int32 referenceID)
{
    const Window* window = Lookup(referenceID);
    return window != nullptr ? window->guid : APINULLGuid;
}

std::vector<Int32> Registered()
{
    std::vector<Int32> ids;
    for (const Window& window : Windows().windows) ids.push_back(window.referenceID);
    return ids;
}

GSErrCode Send(Int32 referenceID, API_PaletteMessageID message, long long param)
{
    const Window* window = Lookup(referenceID);
    if (window == nullptr) return APIERR_BADID;
    APIPaletteControlCallBackProc* callback = window->callback;  // the call may unregister it
    return callback(referenceID, message, param);
}

void SendToAll(API_PaletteMessageID message, long long param)
{
    // Registered returns a copy, so callbacks may change the registrations during the loop. A
    // window added meanwhile does not get this message.
    for (Int32 id : Registered()) {
        // With windows 1, 2 and 3, if the callback of 1 unregisters 2, only 1 and 3 are called.
        // The callbacks' answers are dropped.
        if (IsRegistered(id)) Send(id, message, param);
    }
}

// A second call replaces the pending code, and NoError cancels it.
void FailNextRegistration(GSErrCode error) { Windows().failNext = error; }

}  // namespace ModelessWindows
