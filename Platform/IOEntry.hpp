// What lies at a location of the file system; shared by IO::Folder and
// IO::File.
#pragma once

#include "IOLocation.hpp"

namespace IO {

enum class EntryKind { Missing, Folder, File, Other };

// Looks at the location. A missing entry is not an error (kind Missing);
// errors: InvalidLocation, an injected error (PlatformSetIOError),
// AccessDenied, PathTooLong, GeneralError.
GSErrCode ExamineEntry(const Location& location, EntryKind& kind);

}  // namespace IO
