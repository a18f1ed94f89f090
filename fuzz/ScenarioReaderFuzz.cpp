// sumetra-host's scenario reader: any text is read or refused with a line and a reason, never a crash; the echo
// of every action of a file that is read reads back as the same action, so the transcript shows what runs.
#include <string>

#include "FuzzCheck.h"
#include "Scenario.h"

namespace {

bool SameWords(const std::vector<Scenario::Word>& a, const std::vector<Scenario::Word>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].text != b[k].text || a[k].quoted != b[k].quoted) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Scenario::File file;
    Scenario::Error error;
    if (!Scenario::Read(text, "fuzz.scn", &file, &error)) {
        FUZZ_CHECK(error.line >= 1 && !error.message.empty(), "a refused scenario has no line or reason");
        return 0;
    }
    for (const Scenario::Action& action : file.actions) {
        if (action.verb == "##") continue;
        Scenario::File again;
        FUZZ_CHECK(Scenario::Read("scenario x\n" + action.echo + "\n", "again.scn", &again, &error),
                   "the echo of an action does not read back");
        FUZZ_CHECK(again.actions.size() == 1 && again.actions[0].verb == action.verb &&
                       SameWords(again.actions[0].args, action.args),
                   "the echo of an action reads back as another action");
    }
    return 0;
}
