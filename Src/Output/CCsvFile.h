#pragma once

#include <string>
#include <vector>

#include "CArchiveFile.h"
#include "UniString.hpp"

// The fields of one CSV line, left to right.
using CCsvLine = std::vector<GS::UniString>;

// The file of the CSV area schedule: UTF-8 without a byte-order mark, fields joined by ",", every line ended by a
// single line feed. A field that holds a comma, a double quote or a line break is quoted, its quotes doubled, so
// that a name or a number text with thousands separators stays in its column; every other field is written as
// it stands.
//
// The lines go to a temporary file beside the target, which replaces the target only in Commit, once every line
// was written; a file discarded or destroyed without Commit leaves the target as it was.
class CCsvFile {
public:
    // False when the temporary file cannot be made (or the target is no file that may be written).
    bool Create(const GS::UniString& path);
    bool IsOpen() const { return m_file.IsOpen(); }

    // Appends one line; a write that fails is remembered and Commit then fails.
    void WriteLine(const CCsvLine& fields);

    // Puts the file in place of the target; false, the target left as it was, when a write or the replacement
    // failed.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard() { m_file.Discard(); }

    // The field as it is written: quoted when it must be.
    static std::string FieldText(const GS::UniString& field);
    // The line as it is written, without its line feed.
    static std::string LineText(const CCsvLine& fields);

private:
    CArchiveFile m_file;
    bool m_failed = false;
};
