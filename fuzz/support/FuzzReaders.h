#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"

// A target that serves several readers of one family: its input is one byte choosing the reader (modulo their
// number), then the int32 version and the bytes as SplitVersion takes them. A reader of file records takes the
// int32 as the bytes its budget holds back (FileRecordBudget); a reader of old flat records does not use it.
using FuzzReader = void (*)(int version, const FuzzBytes& bytes);

template <std::size_t N>
int RunFuzzReader(const std::array<FuzzReader, N>& readers, const std::uint8_t* data, std::size_t size)
{
    static_assert(N > 0 && N <= 256);
    int version = 0;
    FuzzBytes bytes;
    if (size < 1 || !SplitVersion(data + 1, size - 1, version, bytes)) return 0;
    readers[data[0] % N](version, bytes);
    return 0;
}
