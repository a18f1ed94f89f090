/*
 * Hands out the own location held by the platform state, or OwnLocationUnset while none is set.
 */
#include "OwnLocation.hpp"

#include "PlatformState.hpp"

GSErrCode ACAPI_GetOwnLocation(IO::Location* ownFileLoc)
{
    if (ownFileLoc == nullptr || PlatformGetOwnLocation().IsEmpty()) return OwnLocationUnset;
    *ownFileLoc = PlatformGetOwnLocation();
    return NoError;
}
