/*
 * Forwards special-location lookups to the platform state, which holds the locations.
 */
#include "IOFileSystem.hpp"

#include "PlatformState.hpp"

namespace IO {

GSErrCode FileSystem::GetSpecialLocation(int id, Location* location)
{
    return PlatformGetSpecialLocation(id, location);
}

}  // namespace IO
