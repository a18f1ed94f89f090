// The positions of a database's elements by GUID: one flat table probed linearly, so that a lookup reads one
// slot (or a few neighbours) instead of following a bucket to a list node, which counts in large plans.
#pragma once

#include "APIGuid.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace HostModel {

class GuidIndex {
public:
    // The position stored for the GUID; nullptr when none is.
    const std::size_t* Find(const API_Guid& guid) const
    {
        if (slots_.empty()) return nullptr;
        const Slot& slot = slots_[SlotOf(guid)];
        return slot.used ? &slot.position : nullptr;
    }

    // Stores the position of the GUID, replacing the one it had.
    void Set(const API_Guid& guid, std::size_t position)
    {
        if (2 * (used_ + 1) > slots_.size()) Grow();
        Slot& slot = slots_[SlotOf(guid)];
        if (!slot.used) ++used_;
        slot = Slot{guid, position, true};
    }

    std::size_t Size() const { return used_; }

private:
    struct Slot {
        API_Guid guid{};
        std::size_t position = 0;
        bool used = false;
    };

    // The last eight bytes read as a number, with the first eight mixed in. Runs of 64 neighbouring numbers keep
    // their order in neighbouring slots, so that walking the elements in the order the host made them (from a
    // counter) walks the table in order; the runs themselves are spread, so that no long run of full slots forms
    // for a GUID that is not there to probe through.
    static std::uint64_t Mix(const API_Guid& guid)
    {
        std::uint64_t halves[2];
        std::memcpy(halves, &guid, sizeof halves);
        std::uint64_t number = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&halves[1]);
        for (int i = 0; i < 8; ++i) number = (number << 8) | bytes[i];
        return (Spread(number >> 6) << 6 | (number & 63)) ^ Spread(halves[0]);
    }

    static std::uint64_t Spread(std::uint64_t h)
    {
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
        return h ^ (h >> 31);
    }

    // The slot that holds the GUID, or the free slot where it goes (the table is never full).
    std::size_t SlotOf(const API_Guid& guid) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = static_cast<std::size_t>(Mix(guid)) & mask;
        while (slots_[i].used && !(slots_[i].guid == guid)) i = (i + 1) & mask;
        return i;
    }

    void Grow()
    {
        std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.used) slots_[SlotOf(slot.guid)] = slot;
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace HostModel
