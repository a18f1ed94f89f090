// The add-on's built-in library parts as the stand-in reads them: data
// files "*.libparts" among the add-on's resources (Src/Resources/), the way
// the host reads the built-in library of an add-on bundle. Their parts are
// what ACAPI_Register_BuiltInLibrary loads.
//
// File format (UTF-8, one entry per line):
//
//   # A comment line; blank lines are ignored.
//   [OrvekSoftwareAreaTriangle]     a part: its name
//   .type=12                        library-part type (API_LibTypeID; 4 when absent)
//   .a=1.0                          default x and y size (1.0 when absent)
//   .b=1.0
//   A=length 1.0                    a parameter: name=kind value
//   ArcAngle=angle 90               angles are written in degrees
//   Base_S=text                     a text; everything after the blank
//   area_in_type=text なし
//   matrix_area=text[1000,4]        an array of rows and columns, all 0 or empty
//
// Kinds: integer, length, angle, real, linetype, material, fill, pen, text,
// boolean. Numbers are read in the "C" locale; a missing number is 0. A part
// name given twice, a parameter given twice in a part (names compared
// without letter case), a name that is not an ASCII identifier shorter than
// API_NameLen, an unknown kind, a bad number or dimension, or an entry
// before the first part fails the whole file: nothing of it is taken and
// the reason goes to the debug output.
#pragma once

#include "HostLibrary.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace HostLibrary {

// The parts of one file's text appended to *parts; false (and nothing
// appended) when the text is refused. source names it in messages.
bool ParseLibParts(const std::string& text, const std::string& source, std::vector<HostLibPartDef>* parts);

// Reads every "*.libparts" file of the folder in name order and makes their
// parts the built-in library (SetBuiltInLibrary); false when the folder
// cannot be read, a file is refused (the others are still taken) or a part
// name comes in two files.
bool LoadBuiltInFolder(const std::filesystem::path& folder);

}  // namespace HostLibrary
