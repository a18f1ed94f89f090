#pragma once

#include <cstddef>
#include <vector>

// Every proper prefix of a record's bytes, the empty one included: for tests that a reader refuses each of
// them.
inline std::vector<std::vector<unsigned char>> Truncations(const std::vector<unsigned char>& whole)
{
    std::vector<std::vector<unsigned char>> prefixes;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        prefixes.emplace_back(whole.begin(), whole.begin() + static_cast<long>(length));
    }
    return prefixes;
}
