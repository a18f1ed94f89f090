// Debug output of the host. DBPrintf writes into an in-memory log that tests
// read and clear (PlatformState.hpp); it can be echoed to stderr as well.
#pragma once

// printf-style debug output.
void DBPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace GS {

// Stops the program after a broken precondition of the stand-in (an index
// beyond a container, a missing key): the caller has a fault to fix.
[[noreturn]] void FatalError(const char* what);

}  // namespace GS
