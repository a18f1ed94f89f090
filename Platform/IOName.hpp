// IO::Name: one name of a location (a file or folder name), with its
// extension. A name may also hold a whole path taken as one text; the
// extension is then that of its last part.
#pragma once

#include "UniString.hpp"

namespace IO {

class Name {
public:
    Name() = default;
    Name(const GS::UniString& text) : text_(text) {}
    Name(const GS::uchar_t* text) : text_(text) {}
    Name(const char* text, GSCharCode code) : text_(text, code) {}

    const GS::UniString& ToString() const { return text_; }
    bool IsEmpty() const { return text_.IsEmpty(); }
    // Not empty, not "." or "..", and without "/".
    bool IsValidLocalName() const;

    // The extension is the text after the last "." of the last part, unless
    // that dot begins the part (".profile" has none). "a." has an empty one.
    bool HasExtension() const;
    GS::UniString GetExtension() const;
    GS::UniString GetBase() const;  // the text without "." and extension
    Name& DeleteExtension();
    // Appends "." and the extension; an empty extension appends nothing.
    Name& AppendExtension(const GS::UniString& extension);

    friend bool operator==(const Name& a, const Name& b) { return a.text_ == b.text_; }
    friend bool operator!=(const Name& a, const Name& b) { return !(a == b); }

private:
    GS::UIndex ExtensionDot() const;  // MaxUIndex when there is no extension

    GS::UniString text_;
};

}  // namespace IO
