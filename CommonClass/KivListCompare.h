#pragma once

#include <cstddef>

// Whether two lists have the same length and every pair of elements in order passes test(a, b).
template <class List, class Test>
bool PairwiseEqual(const List& a, const List& b, Test test)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!test(a[i], b[i])) return false;
    return true;
}
