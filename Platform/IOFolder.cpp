/*
 * Works on the direct entries of one folder, whose status is fixed at construction. Each operation
 * first builds the entry's location through EntryLocation, which passes on a bad status or an
 * invalid name, then examines the entry, and only then changes the disk.
 */
#include "IOFolder.hpp"

#include "IOEntry.hpp"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace IO {

Folder::Folder(const Location& location) : location_(location)
{
    EntryKind kind = EntryKind::Missing;
    status_ = ExamineEntry(location_, kind);
    if (status_ == NoError && kind != EntryKind::Folder) {
        status_ = kind == EntryKind::Missing ? FileNotFound : NotAFolder;
    }
}

GSErrCode Folder::GetLocation(Location* location) const
{
    if (location == nullptr) return InvalidLocation;
    *location = location_;
    return NoError;
}

GSErrCode Folder::EntryLocation(const Name& name, Location* entry) const
{
    // Stops every operation on a folder that was not found, before the output is written.
    if (status_ != NoError) return status_;
    *entry = location_;
    return entry->AppendToLocal(name);
}

GSErrCode Folder::CreateFolder(const Name& name, int /*accessDeniedTreatment*/)
{
    Location entry;
    if (const GSErrCode err = EntryLocation(name, &entry); err != NoError) return err;
    EntryKind kind = EntryKind::Missing;
    if (const GSErrCode err = ExamineEntry(entry, kind); err != NoError) return err;
    if (kind != EntryKind::Missing) return EntryExists;
    // The entry can still appear after the check above, so mkdir may report EntryExists too.
    // Failures other than that and a denial become CreationError.
    if (mkdir(entry.ToSystemPath().c_str(), 0777) != 0) {
        const GSErrCode err = ErrorFromErrno(errno);
        return err == AccessDenied || err == EntryExists ? err : CreationError;
    }
    return NoError;
}

GSErrCode Folder::Delete(const Name& name)
{
    Location entry;
    if (const GSErrCode err = EntryLocation(name, &entry); err != NoError) return err;
    EntryKind kind = EntryKind::Missing;
    if (const GSErrCode err = ExamineEntry(entry, kind); err != NoError) return err;
    if (kind == EntryKind::Missing) return FileNotFound;
    const std::string path = entry.ToSystemPath();
    if ((kind == EntryKind::Folder ? rmdir(path.c_str()) : unlink(path.c_str())) != 0) {
        // Saved at once, because later calls may overwrite errno.
        const int err = errno;
        return ErrorFromErrno(err == EEXIST ? ENOTEMPTY : err);  // both mean "not empty" for rmdir
    }
    return NoError;
}

bool Folder::Contains(const Name& name) const
{
    Location entry;
    if (EntryLocation(name, &entry) != NoError) return false;
    EntryKind kind = EntryKind::Missing;
    // An entry that cannot be examined, for example after a denial, counts as not contained.
    return ExamineEntry(entry, kind) == NoError && kind != EntryKind::Missing;
}

}  // namespace IO
