// IO::Folder: a folder of the file system and the entries in it.
#pragma once

#include "IOLocation.hpp"

namespace IO {

class Folder {
public:
    // Looks the folder up. Its status is NoError for an existing folder,
    // NotAFolder for another kind of entry, FileNotFound, AccessDenied or
    // GeneralError otherwise; the operations fail with it.
    explicit Folder(const Location& location);

    GSErrCode GetStatus() const { return status_; }
    GSErrCode GetLocation(Location* location) const;

    // Creates the folder name in this folder. The access-denied treatment is
    // accepted for callers and has no effect: a denial is always an error.
    // Errors: InvalidName, EntryExists, AccessDenied, CreationError.
    GSErrCode CreateFolder(const Name& name, int accessDeniedTreatment = 0);
    // Deletes the file or empty folder name in this folder. Errors:
    // InvalidName, FileNotFound, FolderNotEmpty, AccessDenied, GeneralError.
    GSErrCode Delete(const Name& name);
    // True when an entry name exists in this folder.
    bool Contains(const Name& name) const;

private:
    GSErrCode EntryLocation(const Name& name, Location* entry) const;

    Location location_;
    GSErrCode status_;
};

}  // namespace IO
