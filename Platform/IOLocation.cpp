/*
 * Keeps a path as normalized text and edits it by its last name, without looking at the disk. Both
 * path constructors normalize, and the editing methods rely on that: they expect single separators
 * and no trailing one except in the root. LastNameStart finds the position that reading, replacing
 * and deleting the last name share.
 */
#include "IOLocation.hpp"

#include "CharConversion.hpp"

#include <cstring>

namespace IO {

namespace {

// Turns "//a///b/" into "/a/b" and "//" into "/". The text "." or ".." is not resolved.
GS::UniString Normalize(const GS::UniString& path)
{
    GS::UniString result;
    for (GS::UIndex i = 0; i < path.GetLength(); ++i) {
        if (path[i] == u'/' && !result.IsEmpty() && result.GetLast() == u'/') continue;
        result += path[i];
    }
    // The length test keeps the root, whose only character is the separator.
    if (result.GetLength() > 1 && result.GetLast() == u'/') result.DeleteLast();
    return result;
}

}  // namespace

Location::Location(const GS::UniString& path) : path_(Normalize(path)) {}

Location::Location(const char* path, GSCharCode code) : path_(Normalize(GS::UniString(path, code))) {}

GSErrCode Location::ToPath(GS::UniString* path) const
{
    if (path == nullptr || IsEmpty()) return InvalidLocation;
    *path = path_;
    return NoError;
}

GSErrCode Location::ToPath(char* buffer, Int32 bufferSize, GSCharCode code) const
{
    if (buffer == nullptr || bufferSize < 1) return PathTooLong;
    // Set before the later checks so that each of their errors leaves an empty text.
    buffer[0] = '\0';
    if (IsEmpty()) return InvalidLocation;
    const GS::CharConversion::Encoded encoded = GS::CharConversion::Encode(path_.ToU16String(), code);
    if (!encoded.exact) return PathNotConvertible;
    // One byte is for the NUL: a buffer of 256 takes 255 bytes of text.
    if (encoded.bytes.size() + 1 > static_cast<std::size_t>(bufferSize)) return PathTooLong;
    std::memcpy(buffer, encoded.bytes.c_str(), encoded.bytes.size() + 1);
    return NoError;
}

std::string Location::ToSystemPath() const { return path_.ToCStr(CC_UTF8).ToString(); }

GS::UIndex Location::LastNameStart() const
{
    if (IsEmpty() || path_ == GS::UniString(u"/")) return GS::MaxUIndex;
    const GS::UIndex slash = path_.FindLast(u'/');
    // For "/a/b" the name starts at 3; for a relative "a" it starts at 0.
    return slash == GS::MaxUIndex ? 0 : slash + 1;
}

GSErrCode Location::AppendToLocal(const Name& name)
{
    if (!name.IsValidLocalName()) return InvalidName;
    if (IsEmpty()) return InvalidLocation;
    // The root already ends in a separator, so "/" plus "a" gives "/a".
    if (path_.GetLast() != u'/') path_ += u'/';
    path_ += name.ToString();
    return NoError;
}

GSErrCode Location::GetLastLocalName(Name* name) const
{
    const GS::UIndex start = LastNameStart();
    if (start == GS::MaxUIndex || name == nullptr) return InvalidLocation;
    *name = Name(path_.GetSubstring(start, path_.GetLength()));
    return NoError;
}

GSErrCode Location::SetLastLocalName(const Name& name)
{
    if (!name.IsValidLocalName()) return InvalidName;
    const GS::UIndex start = LastNameStart();
    if (start == GS::MaxUIndex) return InvalidLocation;
    path_.Delete(start, path_.GetLength());
    path_ += name.ToString();
    return NoError;
}

// For "/a/b" the start is 3 and the cut is at 2, leaving "/a". For "/a" the start is 1 and the cut
// stays there, leaving "/". A relative "a" becomes empty.
GSErrCode Location::DeleteLastLocalName()
{
    const GS::UIndex start = LastNameStart();
    if (start == GS::MaxUIndex) return InvalidLocation;
    // Keep the root's "/", drop any other separator before the name.
    path_.Delete(start > 1 ? start - 1 : start, path_.GetLength());
    return NoError;
}

}  // namespace IO
