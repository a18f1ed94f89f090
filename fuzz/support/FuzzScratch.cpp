/*
 * Gives the fuzz targets real files for readers that work on a path rather than on memory. The
 * folder is chosen and created at the first request, and later requests return the same path.
 */
#include "FuzzScratch.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

void RemoveScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(FuzzScratchFolder(), ignored);
}

}  // namespace

const std::filesystem::path& FuzzScratchFolder()
{
    static const std::filesystem::path folder = [] {
        // In memory where the machine has such a folder: the targets write files at every run.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        // The process id keeps parallel runs apart: process 4711 works in sumetra-fuzz-4711.
        const std::filesystem::path made = base / ("sumetra-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        std::atexit(RemoveScratchFolder);
        return made;
    }();
    return folder;
}

void WriteFuzzFile(const std::filesystem::path& path, const FuzzBytes& bytes)
{
    // Callers reuse one path for successive inputs, so a 3-byte input written after a 10-byte one
    // must leave no old tail.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good(), "the scratch file cannot be written");
}

FuzzBytes ReadFuzzFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return FuzzBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
