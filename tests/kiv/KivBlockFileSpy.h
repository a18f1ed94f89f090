#pragma once

#include <vector>

#include "CKivFileIO.h"

// What a block reader of the block-file tests saw of its block.
struct KivBlockSeen {
    int calls = 0;
    int length = -1;
    std::vector<unsigned char> data;
    void* second = nullptr;
};

// A block reader that keeps the block's bytes in the KivBlockSeen of its first context; 7 when it read them
// whole, 2 otherwise.
inline int KivSpyBlock(CKivFileIO& file, int length, void* seenContext)
{
    auto* seen = static_cast<KivBlockSeen*>(seenContext);
    ++seen->calls;
    seen->length = length;
    seen->data.assign(static_cast<std::size_t>(length), 0);
    if (length > 0 && !file.Read(seen->data.data(), static_cast<unsigned>(length))) {
        return 2;
    }
    return 7;
}

inline int KivSpyBlockEx(CKivFileIO& file, int length, void* seenContext, void* second)
{
    static_cast<KivBlockSeen*>(seenContext)->second = second;
    return KivSpyBlock(file, length, seenContext);
}
