// IO::Location: a place in the file system, held as a POSIX path in UTF-16.
//
// The operating system receives paths as UTF-8: give narrow paths to and take
// them from a location with CC_UTF8. Other codes are converted exactly or not
// at all (PathNotConvertible).
#pragma once

#include "IOErrors.hpp"
#include "IOName.hpp"
#include "UniString.hpp"

#include <string>

namespace IO {

// Size of the host's narrow path buffer, NUL included.
constexpr Int32 MaxPathBytes = 256;

class Location {
public:
    Location() = default;
    // Repeated "/" become one; a trailing "/" is dropped (the root stays "/").
    explicit Location(const GS::UniString& path);
    Location(const char* path, GSCharCode code);

    bool IsEmpty() const { return path_.IsEmpty(); }

    // The path. Errors: InvalidLocation for an empty location.
    GSErrCode ToPath(GS::UniString* path) const;
    // The path as narrow text of the code into a buffer of bufferSize bytes
    // (MaxPathBytes for the host's path string). On an error the buffer holds
    // an empty text. Errors: InvalidLocation, PathTooLong, PathNotConvertible.
    GSErrCode ToPath(char* buffer, Int32 bufferSize, GSCharCode code) const;
    // The path in UTF-8 as the operating system takes it ("" when empty).
    std::string ToSystemPath() const;

    // Adds a name at the end. Errors: InvalidName, InvalidLocation.
    GSErrCode AppendToLocal(const Name& name);
    // The last name. Errors: InvalidLocation when there is none (empty, "/").
    GSErrCode GetLastLocalName(Name* name) const;
    // Replaces the last name. Errors: InvalidName, InvalidLocation.
    GSErrCode SetLastLocalName(const Name& name);
    // Removes the last name ("/a" becomes "/"). Errors: InvalidLocation.
    GSErrCode DeleteLastLocalName();

    friend bool operator==(const Location& a, const Location& b) { return a.path_ == b.path_; }
    friend bool operator!=(const Location& a, const Location& b) { return !(a == b); }

private:
    // Position where the last name starts; MaxUIndex when there is none.
    GS::UIndex LastNameStart() const;

    GS::UniString path_;
};

}  // namespace IO
