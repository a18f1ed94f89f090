// The host's process window: state, request handlers and test interface.
#include "ProcessWindow.hpp"

#include "APIErrors.hpp"
#include "HostRequests.hpp"
#include "PlatformState.hpp"

namespace ProcessWindow {
namespace {

// The one window and its request log. Open clears the progress fields but neither the log nor the
// cancel settings, so a CancelAt made before the window opens still counts.
struct State {
    std::vector<Request> log;
    bool open = false;
    GS::UniString title;
    Int32 phaseCount = 0;
    Int32 phase = 0;
    Int32 maximum = 0;
    Int32 value = 0;
    GS::UniString phaseText;
    int cancelAt = 0;        // 0: never
    int cancelQueries = 0;   // queries since CancelAt
};

State& Window()
{
    static State state;
    return state;
}

// Assigns into the same object, so a reference from Log() or Title() stays bound and then shows
// the cleared state.
void Reset() { Window() = State(); }

const PlatformResetRegistration resetRegistration(&Reset);

// Logs the request and returns its result as the handler's answer, so what the log shows and what
// the caller gets cannot differ.
GSErrCode Record(Request request)
{
    Window().log.push_back(request);
    return request.result;
}

// Both pointers are checked before any field is written; a refused call leaves the window and the
// log as they were. NextPhase, Increment and SetValue follow the same order.
GSErrCode Open(void* par1, void* par2, void*, void*)
{
    const auto* title = static_cast<const GS::UniString*>(par1);
    const auto* phases = static_cast<const Int32*>(par2);
    if (title == nullptr || phases == nullptr) return APIERR_BADPARS;
    State& state = Window();
    state.open = true;
    state.title = *title;
    state.phaseCount = *phases;
    state.phase = 0;
    state.maximum = 0;
    state.value = 0;
    state.phaseText.Clear();
    return Record({APIIo_InitProcessWindowID, *title, *phases, false, NoError});
}

GSErrCode NextPhase(void* par1, void* par2, void* par3, void*)
{
    const auto* text = static_cast<const GS::UniString*>(par1);
    const auto* maximum = static_cast<const Int32*>(par2);
    const auto* percent = static_cast<const bool*>(par3);
    if (text == nullptr || maximum == nullptr) return APIERR_BADPARS;
    State& state = Window();
    // Open sets the phase to 0, so the first call makes it 1. It is not compared with phaseCount.
    ++state.phase;
    state.phaseText = *text;
    state.maximum = *maximum;
    // The value counts within one phase, so it starts again along with the new maximum.
    state.value = 0;
    return Record({APIIo_SetNextProcessPhaseID, *text, *maximum, percent != nullptr && *percent, NoError});
}

GSErrCode Increment(void* par1, void*, void*, void*)
{
    const auto* increment = static_cast<const Int32*>(par1);
    if (increment == nullptr) return APIERR_BADPARS;
    // Adds to the current value without a limit at the maximum: after SetValue 5, an increment of
    // 3 gives 8.
    Window().value += *increment;
    return Record({APIIo_IncProcessValueID, GS::UniString(), *increment, false, NoError});
}

GSErrCode SetValue(void* par1, void*, void*, void*)
{
    const auto* value = static_cast<const Int32*>(par1);
    if (value == nullptr) return APIERR_BADPARS;
    Window().value = *value;
    return Record({APIIo_SetProcessValueID, GS::UniString(), *value, false, NoError});
}

GSErrCode IsCanceled(void*, void*, void*, void*)
{
    State& state = Window();
    // Counted before the comparison, so the query being answered is included. With cancelAt 3, the
    // first two queries return 0, the third and later ones 1.
    ++state.cancelQueries;
    const bool cancelled = state.cancelAt > 0 && state.cancelQueries >= state.cancelAt;
    return Record({APIIo_IsProcessCanceledID, GS::UniString(), 0, false, cancelled ? 1 : 0});
}

GSErrCode Close(void*, void*, void*, void*)
{
    // Only the open flag changes; title, phase and value can still be read after closing.
    Window().open = false;
    return Record({APIIo_CloseProcessWindowID, GS::UniString(), 0, false, NoError});
}

// Its constructor registers the handlers during static initialisation, before main makes its first
// request.
struct Registration {
    Registration() { RegisterRequests(); }
};
const Registration registration;

}  // namespace

void RegisterRequests()
{
    HostRequests::Register(HostRequestFamily::Interface, APIIo_InitProcessWindowID, &Open);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_SetNextProcessPhaseID, &NextPhase);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_IncProcessValueID, &Increment);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_SetProcessValueID, &SetValue);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_IsProcessCanceledID, &IsCanceled);
    HostRequests::Register(HostRequestFamily::Interface, APIIo_CloseProcessWindowID, &Close);
}

const std::vector<Request>& Log() { return Window().log; }

std::vector<API_InterfaceID> Codes()
{
    std::vector<API_InterfaceID> codes;
    for (const Request& request : Window().log) codes.push_back(request.code);
    return codes;
}

void CancelAt(int k)
{
    // A negative k counts as 0, meaning never. Zeroing the query count makes k run from this call,
    // whatever was asked before.
    Window().cancelAt = k < 0 ? 0 : k;
    Window().cancelQueries = 0;
}

bool IsOpen() { return Window().open; }
const GS::UniString& Title() { return Window().title; }
Int32 PhaseCount() { return Window().phaseCount; }
Int32 Phase() { return Window().phase; }
Int32 Maximum() { return Window().maximum; }
Int32 Value() { return Window().value; }
GS::UniString PhaseText() { return Window().phaseText; }

}  // namespace ProcessWindow
