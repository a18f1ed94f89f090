#pragma once

#include <filesystem>

#include "FuzzCheck.h"

// A folder of this process for the files a fuzz target reads and writes; removed when the process ends.
const std::filesystem::path& FuzzScratchFolder();

// Writes the bytes to the file (replacing it).
void WriteFuzzFile(const std::filesystem::path& path, const FuzzBytes& bytes);
// The whole file; empty when it cannot be read.
FuzzBytes ReadFuzzFile(const std::filesystem::path& path);
