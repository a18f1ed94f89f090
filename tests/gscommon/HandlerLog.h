// Records handler calls of the routing tests as texts: the handler's name and its arguments as numbers
// (pointers as their addresses).
#pragma once

#include <sstream>
#include <string>
#include <vector>

class HandlerLog {
public:
    std::vector<std::string> calls;

    static long long Ptr(const void* p) { return reinterpret_cast<long long>(p); }

    template <typename... Args>
    void Note(const char* name, Args... args)
    {
        std::ostringstream text;
        text << name;
        ((text << ' ' << static_cast<long long>(args)), ...);
        calls.push_back(text.str());
    }
};
