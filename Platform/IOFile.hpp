// IO::File: a file of the file system, looked up (or created) by location.
// The C library opens files from the path of the location.
#pragma once

#include "IOLocation.hpp"

namespace IO {

class File {
public:
    enum OnNotFound { Fail, Create };

    // Status: NoError for an existing regular file (or one made by Create),
    // NotAFile for a folder or another kind of entry, FileNotFound,
    // AccessDenied, CreationError (Create failed) or GeneralError.
    explicit File(const Location& location, OnNotFound onNotFound = Fail);

    GSErrCode GetStatus() const { return status_; }
    GSErrCode GetLocation(Location* location) const;

private:
    Location location_;
    GSErrCode status_;
};

}  // namespace IO
