#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// When the environment variable SUMETRA_FUZZ_SEEDS names a folder, the bytes that tests hand to a reader are
// kept there as fuzz seeds, one file per distinct input: <folder>/<family>/<hash>. Off otherwise.
// fuzz/README.md tells how the seeds reach a fuzz target's corpus.
inline void NoteFuzzSeed(const char* family, const std::vector<unsigned char>& seed)
{
    static const char* const folder = std::getenv("SUMETRA_FUZZ_SEEDS");
    if (folder == nullptr || *folder == '\0') return;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same input always gets the same name
    for (unsigned char byte : seed) hash = (hash ^ byte) * 1099511628211ull;
    const std::filesystem::path dir = std::filesystem::path(folder) / family;
    std::filesystem::create_directories(dir);
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(seed.data()),
                                                      static_cast<std::streamsize>(seed.size()));
}

// A seed of a versioned reader: the int32 version, then the bytes.
inline void NoteFuzzSeed(const char* family, int version, const std::vector<unsigned char>& bytes)
{
    std::vector<unsigned char> seed(sizeof version);
    std::memcpy(seed.data(), &version, sizeof version);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    NoteFuzzSeed(family, seed);
}
