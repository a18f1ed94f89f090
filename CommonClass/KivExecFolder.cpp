/*
 * Derives the add-on's folder from the host's record of its location, giving an empty string when
 * a step fails.
 */
#include "KivExecFolder.h"

#include "OwnLocation.hpp"

std::string GetExecFolder()
{
    IO::Location location;
    // The file name is dropped only once the location is known.
    if (ACAPI_GetOwnLocation(&location) != NoError || location.DeleteLastLocalName() != NoError) {
        return std::string();
    }
    char path[IO::MaxPathBytes];
    if (location.ToPath(path, IO::MaxPathBytes, CC_UTF8) != NoError) {
        return std::string();
    }
    std::string folder = path;
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string GetKivIniFileFolder()
{
    return GetExecFolder();
}
