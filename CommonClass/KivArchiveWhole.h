#pragma once

#include <utility>

#include "CKivArchiveCore.h"

// One Serialize for both directions whose reading never leaves an object half read: writing transfers the
// object itself; reading transfers into a copy (so that fields an older form lacks keep the object's values)
// and assigns the copy only when transfer(copy) succeeded.
template <class T, class Transfer>
bool SerializeWhole(CKivArchiveCore& ar, T& object, Transfer transfer)
{
    if (!ar.IsLoading()) return transfer(object);
    T read(object);
    if (!transfer(read)) return false;
    object = std::move(read);
    return true;
}
