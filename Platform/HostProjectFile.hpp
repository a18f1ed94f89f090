// The stand-in host's project file and the project's life with the add-on loaded, for tests and the
// command-line host.
//
// The file holds what the host keeps with a project: the plan and the other databases (every live element
// with its memo, parameters, user data, element ID text and quantities), the stories and the current one,
// the attributes, the module data, the place, and the GUID counter. An object or zone keeps the name of its
// library part, and opening finds the part by name in the loaded libraries. The file is the host's own
// format, not the real host's:
//
//   "SMTHPRJ\0"   8 bytes
//   version       uint32 (1)
//   length        uint64: the bytes of the payload
//   payload       the sections above, little-endian (layout in HostProjectFile.cpp)
//   checksum      uint32: CRC-32 (IEEE) of the payload
//
// Saving writes a temporary file beside the target, flushes it and renames it over the target. Opening reads
// the whole file and checks all of it before anything changes: a file of another kind or version, a short or
// long one, a wrong checksum or a record that does not hold together is refused whole with a message, and the
// project stays as it was.
//
// New, Open and Close replace the project and keep the add-on's side: menus and their handlers, the caught
// events, string resources, the libraries, open palettes and queued input. The project events go to the
// handler the add-on caught, as the host sends them.
#pragma once

#include "GSTypes.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace HostProjectFile {

inline constexpr UInt32 Version = 2;

// The project as file bytes.
std::vector<char> Write();
// Reads file bytes and, only when all of them are sound, makes them the project (no project event is sent);
// false with the reason otherwise, the project unchanged.
bool Read(const std::vector<char>& bytes, std::string* error);

// The user saves the project as the file: APINotify_PreSave, the file written, the project a saved solo
// project at that place, APINotify_Save. On a failure the reason, no Save event, and the project keeps its
// place.
bool Save(const std::filesystem::path& file, std::string* error);
// The user opens the file: it is read and checked first (a refused file changes nothing and sends no event);
// then APINotify_Close for the project that was open, the file's project, saved at the file's place, and
// APINotify_Open.
bool Open(const std::filesystem::path& file, std::string* error);
// The user closes the project: APINotify_Close, then an empty untitled project.
void Close();
// The user makes a new project: an empty untitled project, then APINotify_New.
void New();

}  // namespace HostProjectFile
