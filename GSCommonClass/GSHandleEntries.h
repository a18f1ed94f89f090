// The number of whole records of type T a host handle holds (0 for null).
#pragma once

#include "GSMemory.hpp"

template <class T>
Int32 GSHandleEntries(T* const* handle)
{
    if (handle == nullptr) return 0;
    return static_cast<Int32>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(handle)) /
                              static_cast<GSSize>(sizeof(T)));
}
