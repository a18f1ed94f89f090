#pragma once

#include <cstddef>
#include <utility>

#include "CKivFileIO.h"
#include "KivRecordIO.h"

// Small helpers shared by the records and lists of the common library.

// Same size and every pair, in order, equal by `equal`.
template <class ListA, class ListB, class Equal>
bool KivPairwiseEqual(const ListA& a, const ListB& b, Equal equal)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!equal(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// Takes the record tag off the remaining count and reads it; true when it lies in first .. last.
inline bool KivLoadTag(CKivFileIO& file, int* remaining, int first, int last, int* tag = nullptr)
{
    int read = 0;
    if (!file.LoadValue(read, remaining) || read < first || read > last) {
        return false;
    }
    if (tag != nullptr) {
        *tag = read;
    }
    return true;
}

// Calls edit(element) on every element in order, which may change it and returns whether it stays; the ones
// that stay keep their order.
template <class List, class Edit>
void KivEditAndKeep(List& list, Edit edit)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!edit(list[i])) {
            continue;
        }
        if (kept != i) {
            list[kept] = std::move(list[i]);
        }
        ++kept;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}
