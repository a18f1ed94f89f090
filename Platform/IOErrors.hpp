// Error codes of the host's file access (namespace IO).
#pragma once

#include "GSTypes.hpp"

namespace IO {

constexpr GSErrCode FileNotFound = static_cast<GSErrCode>(0x81010100u);
constexpr GSErrCode NotAFile = static_cast<GSErrCode>(0x81010101u);
constexpr GSErrCode AccessDenied = static_cast<GSErrCode>(0x81010102u);
constexpr GSErrCode CreationError = static_cast<GSErrCode>(0x81010103u);
constexpr GSErrCode GeneralError = -7003;  // any other failure of the file system

constexpr GSErrCode InvalidLocation = static_cast<GSErrCode>(0x81010110u);     // empty location, no last name
constexpr GSErrCode InvalidName = static_cast<GSErrCode>(0x81010111u);         // empty name, or one holding "/"
constexpr GSErrCode PathTooLong = static_cast<GSErrCode>(0x81010112u);         // does not fit the buffer
constexpr GSErrCode PathNotConvertible = static_cast<GSErrCode>(0x81010113u);  // a character the code lacks
constexpr GSErrCode NotAFolder = static_cast<GSErrCode>(0x81010114u);
constexpr GSErrCode EntryExists = static_cast<GSErrCode>(0x81010115u);
constexpr GSErrCode FolderNotEmpty = static_cast<GSErrCode>(0x81010116u);
constexpr GSErrCode SpecialLocationUnknown = static_cast<GSErrCode>(0x81010117u);  // not set, or no such id

// The error for a failed system call's errno.
GSErrCode ErrorFromErrno(int err);

}  // namespace IO
