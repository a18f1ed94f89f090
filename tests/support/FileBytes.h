#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzSeeds.h"
#include "UniString.hpp"

// Whole files as bytes, for tests of stored files.
inline std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    NoteFuzzSeed("file", bytes);
    // A new file rather than a truncated one: truncating a file that holds data makes the file system write it
    // out first, which costs milliseconds per fixture.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A path of this machine as the add-on's texts hold it.
inline GS::UniString PathText(const std::filesystem::path& path)
{
    return GS::UniString(path.string(), CC_UTF8);
}

// The names in a folder, to see that no temporary file stays behind.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}
