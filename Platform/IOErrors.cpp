/*
 * Folds errno values into the few codes of the IO namespace, with GeneralError for the rest.
 */
#include "IOErrors.hpp"

#include <cerrno>

namespace IO {

GSErrCode ErrorFromErrno(int err)
{
    switch (err) {
        case 0:
            return NoError;
        case ENOENT:
        // A parent that is not a folder means the entry cannot exist either.
        case ENOTDIR:
            return FileNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return AccessDenied;
        case ENAMETOOLONG:
            return PathTooLong;
        case EEXIST:
            return EntryExists;
        case ENOTEMPTY:
            return FolderNotEmpty;
        default:
            return GeneralError;
    }
}

}  // namespace IO
