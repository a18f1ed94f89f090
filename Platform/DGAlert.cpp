// DG alerts and help locations: recorded for tests, alerts answered from the
// test's queue.
#include "DGHelp.hpp"
#include "DGState.hpp"

#include <algorithm>

using namespace DGModel;

namespace {

std::string Utf8(const GS::UniString& text) { return text.ToCStr(CC_UTF8).ToString(); }

// Gives the highest button number an answer may name. The check runs from the last button back, so
// an alert with button3 set counts as three even when button2 is empty.
short ButtonCount(const DGTest::AlertRecord& alert)
{
    if (!alert.button3.IsEmpty()) return 3;
    if (!alert.button2.IsEmpty()) return 2;
    return 1;
}

}  // namespace

short DGAlert(short type, const GS::UniString& title, const GS::UniString& largeText, const GS::UniString& smallText,
              const GS::UniString& button1, const GS::UniString& button2, const GS::UniString& button3)
{
    State& state = Dg();
    // The record starts with answer 1. Each fault path below leaves that value alone, so the
    // caller still gets a usable button number.
    DGTest::AlertRecord alert{type, title, largeText, smallText, button1, button2, button3, 1};
    const std::string shown = "alert \"" + Utf8(title) + "\": \"" + Utf8(largeText) + "\"";
    // An installed answerer takes precedence over the queue, and answers already queued stay there
    // untouched.
    if (state.alertAnswerer) {
        const DGTest::AlertAnswerer answerer = state.alertAnswerer;  // the answerer may replace itself
        const short answer = answerer(alert);
        // Buttons are numbered from 1. With only button1 and button2 set, 2 is accepted, while 0
        // and 3 are faults and the answer stays 1.
        if (answer < 1 || answer > ButtonCount(alert)) {
            Fault(shown + " has no button " + std::to_string(answer) + " to answer with (answered 1)");
        } else {
            alert.answer = answer;
        }
    } else if (state.alertAnswers.empty()) {
        Fault("unexpected " + shown + " (answered with button 1)");
    } else {
        const State::AlertAnswer answer = state.alertAnswers.front();
        state.alertAnswers.pop_front();
        // A different text is reported, but the queued answer is already consumed and is still
        // used below. A queued answer without a text matches any alert.
        if (answer.largeText && *answer.largeText != largeText) {
            Fault(shown + " came where the test expected \"" + Utf8(*answer.largeText) + "\"");
        }
        if (answer.answer < 1 || answer.answer > ButtonCount(alert)) {
            Fault(shown + " has no button " + std::to_string(answer.answer) + " to answer with (answered 1)");
        } else {
            alert.answer = answer.answer;
        }
    }
    // Stored only after answering, so the record carries the same answer that is returned. An
    // answerer that reads state.alerts does not find the current alert there yet.
    state.alerts.push_back(alert);
    return alert.answer;
}

namespace DG {

GSErrCode RegisterAdditionalHelpLocation(UInt32 developerId, UInt32 localId, const IO::Location& helpLocation,
                                         const IO::Location& localHelpLocation, const GS::UniString& text1,
                                         const GS::UniString& text2, const GS::UniString& text3)
{
    auto& locations = Dg().helpLocations;
    DGTest::HelpLocationRecord record{developerId, localId, helpLocation, localHelpLocation, text1, text2, text3};
    // Registering the same developerId and localId again replaces the record in place. This keeps
    // each pair unique, which lets UnregisterAdditionalHelpLocation stop at the first match.
    for (auto& existing : locations) {
        if (existing.developerId == developerId && existing.localId == localId) {
            existing = record;
            return NoError;
        }
    }
    locations.push_back(record);
    return NoError;
}

GSErrCode UnregisterAdditionalHelpLocation(UInt32 developerId, UInt32 localId)
{
    auto& locations = Dg().helpLocations;
    const auto found = std::find_if(locations.begin(), locations.end(), [&](const DGTest::HelpLocationRecord& r) {
        return r.developerId == developerId && r.localId == localId;
    });
    if (found == locations.end()) return HelpLocationNotRegistered;
    locations.erase(found);
    return NoError;
}

}  // namespace DG
