/*
 * Classifies a path with a single stat call, made only when no injected error is pending. Since
 * stat follows symbolic links, a link counts as its target and a dangling link as Missing.
 */
#include "IOEntry.hpp"

#include "PlatformState.hpp"

#include <cerrno>
#include <sys/stat.h>

namespace IO {

GSErrCode ExamineEntry(const Location& location, EntryKind& kind)
{
    kind = EntryKind::Missing;
    if (location.IsEmpty()) return InvalidLocation;
    if (const GSErrCode err = PlatformGetIOError(location); err != NoError) return err;
    struct stat info {};
    if (stat(location.ToSystemPath().c_str(), &info) != 0) {
        const GSErrCode err = ErrorFromErrno(errno);
        // The kind is still Missing from the start, so absence needs only NoError.
        return err == FileNotFound ? NoError : err;
    }
    kind = S_ISDIR(info.st_mode) ? EntryKind::Folder : S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
    return NoError;
}

}  // namespace IO
