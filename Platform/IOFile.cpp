/*
 * Settles a file's status once, in the constructor, from the kind of entry found; later changes on
 * disk do not alter it. No descriptor stays open.
 */
#include "IOFile.hpp"

#include "IOEntry.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace IO {

File::File(const Location& location, OnNotFound onNotFound) : location_(location)
{
    EntryKind kind = EntryKind::Missing;
    status_ = ExamineEntry(location_, kind);
    if (status_ != NoError || kind == EntryKind::File) return;
    if (kind != EntryKind::Missing) {
        status_ = NotAFile;
    } else if (onNotFound != Create) {
        status_ = FileNotFound;
    } else {
        // O_EXCL makes the call fail if the entry appeared after the lookup, which then gives
        // CreationError.
        const int fd = open(location_.ToSystemPath().c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            status_ = CreationError;
        } else {
            close(fd);
        }
    }
}

GSErrCode File::GetLocation(Location* location) const
{
    if (location == nullptr) return InvalidLocation;
    *location = location_;
    return NoError;
}

}  // namespace IO
