// IO::FileSystem: the host's special locations. Tests and the command-line
// host set them with PlatformSetSpecialLocation (PlatformState.hpp).
#pragma once

#include "IOLocation.hpp"

namespace IO {

class FileSystem {
public:
    enum SpecialFolderID : int {
        TemporaryFolder = 12,   // folder for temporary files ("/tmp" until set)
        UserSettingsRoot = 13,  // root of the per-user settings (unset until set)
    };

    // The location of a special folder. Errors: SpecialLocationUnknown for
    // an id that is not set; the location is then unchanged.
    static GSErrCode GetSpecialLocation(int id, Location* location);
};

}  // namespace IO
