/*
 * Keeps one report function for the whole process, null at first; GSReportText calls it, or prints
 * the text as UTF-8 when there is none.
 */
#include "GSReportHook.h"

#include "GSDebug.hpp"

namespace {

GSReportFunction& Hook()
{
    static GSReportFunction hook = nullptr;
    return hook;
}

}  // namespace

void SetGSReportHook(GSReportFunction report) { Hook() = report; }

GSReportFunction GetGSReportHook() { return Hook(); }

void GSReportText(const GS::UniString& text)
{
    if (Hook() != nullptr) {
        Hook()(text);
        return;
    }
    DBPrintf("%s", text.ToCStr(CC_UTF8).Get());
}
