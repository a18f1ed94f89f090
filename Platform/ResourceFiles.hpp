// The data files of the add-on's resource folder (Src/Resources/) that the
// stand-in's resource readers take: string lists, dialog layouts and
// built-in library parts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ResourceFiles {

// The files of the folder with the extension (".strings"), in name order;
// false when the folder cannot be read.
bool List(const std::filesystem::path& folder, const char* extension, std::vector<std::filesystem::path>* files);
// The whole text of a file; false when it cannot be read.
bool Read(const std::filesystem::path& file, std::string* text);

}  // namespace ResourceFiles
