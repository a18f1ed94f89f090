// The add-on's host callbacks run their work through GuardedCallback: nothing thrown leaves a callback into the
// host; what was thrown is written to the debug output with the callback's name.
#pragma once

#include "GSDebug.hpp"

template <class Work>
void GuardedCallback(const char* callback, Work work)
{
    try {
        work();
    } catch (...) {
        DBPrintf("%s ended by an exception\n", callback);
    }
}
