// String resources of the stand-in host's resource manager. The add-on's
// string lists lie as text files "*.strings" in Src/Resources/; the test
// fixture and the command-line host load that folder after every reset.
//
// File format (UTF-8, one item per line):
//
//   # A comment line; blank lines are ignored.
//   [32000]
//   1=スメトラ
//   2=求積の add-on
//
// "[id]" starts the string list of resource id (1 to 32767); "index=text"
// gives item index (from 1) of the current list. The text is everything
// after the first "=", kept as it stands; "\n", "\t" and "\\" stand for a
// line break, a tab and a backslash. A malformed line, an item outside a
// list, a repeated item or an id given twice fails the whole file: nothing
// of it is taken and the reason goes to the debug output.
#pragma once

#include "APIInterface.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace HostResources {

// Loads every "*.strings" file of the folder in name order; false when the
// folder cannot be read or a file is refused (the others are still taken).
bool LoadFolder(const std::filesystem::path& folder);
// Loads one file's text; source names it in error messages.
bool LoadText(const std::string& text, const std::string& source);

void SetString(GSResID resID, Int32 index, const GS::UniString& text);
std::optional<GS::UniString> String(GSResID resID, Int32 index);
// Highest item index of the list; 0 when there is none.
Int32 Count(GSResID resID);

}  // namespace HostResources
