#pragma once

#include <cstddef>
#include <utility>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"

// Small helpers shared by the records of the building-volume blocks.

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

// Transfers the value through transfer(value) -> bool. When loading, a copy of the value is read and taken over
// only when the whole form was read and the archive reports no error, so that a failed read changes nothing.
template <class T, class Transfer>
bool KivSerializeWhole(CKivArchiveCore& ar, T& value, Transfer transfer)
{
    if (!ar.IsLoading()) {
        return transfer(value) && ar.GetError() == 0;
    }
    T read = value;
    if (!transfer(read) || ar.GetError() != 0) {
        return false;
    }
    value = std::move(read);
    return true;
}

// Loads a copy of the value through load(value, remaining) -> bool and takes it over only on success.
template <class T, class Load>
bool KivLoadWhole(T& value, Load load)
{
    T read = value;
    if (!load(read)) {
        return false;
    }
    value = std::move(read);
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
