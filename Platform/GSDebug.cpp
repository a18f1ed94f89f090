/*
 * Formats debug text into one process-wide log that can be read, cleared and echoed to stderr.
 * DBPrintf appends to the string that PlatformDebugOutput returns by reference, so a held
 * reference also shows later output and clearing. FatalError bypasses the log, writes to stderr
 * and aborts.
 */
#include "GSDebug.hpp"

#include "PlatformState.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct DebugLog {
    std::string text;
    bool echo = false;
};

DebugLog& Log()
{
    static DebugLog log;
    return log;
}

}  // namespace

void DBPrintf(const char* format, ...)
{
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures the text. It uses up its va_list, so it gets the copy and args stays
    // fresh for the second pass.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed > 0) {
        std::string text(static_cast<std::size_t>(needed) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(needed));
        Log().text += text;
        if (Log().echo) std::fputs(text.c_str(), stderr);
    }
    va_end(args);
}

const std::string& PlatformDebugOutput() { return Log().text; }

void PlatformClearDebugOutput() { Log().text.clear(); }

void PlatformSetDebugEcho(bool echo) { Log().echo = echo; }

namespace GS {

void FatalError(const char* what)
{
    std::fprintf(stderr, "fatal: %s\n", what);
    std::abort();
}

}  // namespace GS
