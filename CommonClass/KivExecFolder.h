#pragma once

#include <string>

// The folder that holds the add-on, as a narrow UTF-8 path ending in "/"; "" when the host cannot tell it or
// the path does not fit the host's path form.
std::string GetExecFolder();
// The folder of the library's settings files: the add-on's folder.
std::string GetKivIniFileFolder();
