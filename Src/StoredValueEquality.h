#pragma once

#include <cmath>
#include <tuple>
#include <type_traits>

// The equality of stored records that tells whether the user changed something: field by field, and a double
// equal to another when both hold the same value or both are not a number. A NaN read from a damaged or foreign
// file thus leaves a record equal to its own copy, where the plain comparison would report a change that never
// happened. Any other difference, however small, still counts.
template <class T>
bool SameStoredValue(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

// Two records' fields, given as std::tie of the same members in the same order.
template <class... T>
bool SameStoredValues(const std::tuple<T...>& a, const std::tuple<T...>& b)
{
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (SameStoredValue(std::get<I>(a), std::get<I>(b)) && ...);
    }(std::index_sequence_for<T...>{});
}
