// The host layer's way to show a failure to the user. The add-on installs
// its alert (GSWriteReport(GS::UniString)) at load; until then, and after
// it is removed, texts go to the host's debug output.
#pragma once

#include "UniString.hpp"

using GSReportFunction = void (*)(GS::UniString text);

// Installs the function that shows report texts; null removes it. The hook
// is kept over PlatformReset().
void SetGSReportHook(GSReportFunction report);
GSReportFunction GetGSReportHook();
// Shows the text through the installed function.
void GSReportText(const GS::UniString& text);
