#include "GSMemory.hpp"

#include "PlatformState.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// A block: its bytes and, for handles, the data pointer the handle points at.
struct Block {
    char* data = nullptr;
    std::vector<char> bytes;
};

template <class Key>
using BlockMap = std::unordered_map<Key, std::unique_ptr<Block>>;

struct MemoryBlocks {
    BlockMap<GSHandle> handles;
    BlockMap<GSPtr> pointers;
};

MemoryBlocks& Blocks()
{
    static MemoryBlocks blocks;
    return blocks;
}

bool Clears(GSFlags flags) { return (flags & (ALLOCATE_CLEAR | REALLOC_CLEAR)) != 0; }

// Makes room for `needed` bytes. The capacity grows geometrically, as an
// allocator's does, so that a block grown value by value costs linear time;
// when that much cannot be had, exactly what is needed is tried.
bool Reserve(Block& block, std::size_t needed)
{
    const std::size_t capacity = block.bytes.capacity();
    if (needed <= capacity) return true;
    const std::size_t most = static_cast<std::size_t>(BMMaxBlockSize) + 1;
    const std::size_t grown = std::min(std::max(needed, capacity * 2), std::max(needed, most));
    try {
        block.bytes.reserve(grown);
        return true;
    } catch (const std::exception&) {
    }
    try {
        block.bytes.reserve(needed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Sets the size, filling added bytes by the flags; false (bytes unchanged)
// when the memory cannot be had. One byte more is always reserved, so that
// the data pointer is never null, even for an empty block.
bool Resize(Block& block, GSSize size, GSFlags flags)
{
    if (size < 0 || size > BMMaxBlockSize) return false;
    const char fill = Clears(flags) ? '\0' : static_cast<char>(BMUnclearedFill);
    if (!Reserve(block, static_cast<std::size_t>(size) + 1)) return false;
    block.bytes.resize(static_cast<std::size_t>(size), fill);
    block.data = block.bytes.data();
    return true;
}

std::unique_ptr<Block> NewBlock(GSSize size, GSFlags flags)
{
    auto block = std::make_unique<Block>();
    if (!Resize(*block, size, flags)) return nullptr;
    return block;
}

template <class Key>
Block* Find(BlockMap<Key>& map, Key key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

template <class Key>
GSErrCode Kill(BlockMap<Key>& map, Key* key)
{
    if (key == nullptr || *key == nullptr) return NoError;
    if (map.erase(*key) == 0) return ErrMemoryBlockUnknown;
    *key = nullptr;
    return NoError;
}

template <class Key>
GSSize SizeOf(BlockMap<Key>& map, Key key)
{
    const Block* block = Find(map, key);
    return block == nullptr ? 0 : static_cast<GSSize>(block->bytes.size());
}

}  // namespace

GSHandle BMAllocateHandle(GSSize size, GSFlags flags, GSFlags /*reserved*/)
{
    std::unique_ptr<Block> block = NewBlock(size, flags);
    if (block == nullptr) return nullptr;
    GSHandle handle = &block->data;
    Blocks().handles.emplace(handle, std::move(block));
    return handle;
}

GSHandle BMReallocHandle(GSHandle handle, GSSize newSize, GSFlags flags, GSFlags /*reserved*/)
{
    Block* block = Find(Blocks().handles, handle);
    if (block == nullptr || !Resize(*block, newSize, flags)) return nullptr;
    return handle;
}

GSErrCode BMKillHandle(GSHandle* handle) { return Kill(Blocks().handles, handle); }

GSSize BMGetHandleSize(GSConstHandle handle) { return SizeOf(Blocks().handles, const_cast<GSHandle>(handle)); }

GSPtr BMAllocatePtr(GSSize size, GSFlags flags, GSFlags /*reserved*/)
{
    std::unique_ptr<Block> block = NewBlock(size, flags);
    if (block == nullptr) return nullptr;
    GSPtr ptr = block->data;
    Blocks().pointers.emplace(ptr, std::move(block));
    return ptr;
}

GSErrCode BMKillPtr(GSPtr* ptr) { return Kill(Blocks().pointers, ptr); }

GSSize BMGetPtrSize(GSConstPtr ptr) { return SizeOf(Blocks().pointers, const_cast<GSPtr>(ptr)); }

std::size_t PlatformLiveMemoryBlocks() { return Blocks().handles.size() + Blocks().pointers.size(); }

void BNFillMemory(void* dest, GSSize size, unsigned char value)
{
    if (dest != nullptr && size > 0) std::memset(dest, value, static_cast<std::size_t>(size));
}

void BNZeroMemory(void* dest, GSSize size) { BNFillMemory(dest, size, 0); }

void BNCopyMemory(void* dest, const void* source, GSSize size)
{
    if (dest != nullptr && source != nullptr && size > 0) std::memmove(dest, source, static_cast<std::size_t>(size));
}

void BNMoveMemory(void* dest, const void* source, GSSize size)
{
    if (dest != nullptr && source != nullptr && size > 0) std::memmove(dest, source, static_cast<std::size_t>(size));
}
