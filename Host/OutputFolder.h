// The run's output folder: what lies in it, what a step of the run made or changed, and the comparison of the
// run with the scenario's expected/ folder (the transcript line by line, every other file byte by byte).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class OutputFolder {
public:
    struct Entry {
        std::uintmax_t size = 0;
        std::uint64_t hash = 0;
    };
    using Snapshot = std::map<std::string, Entry>;  // by path relative to the folder, '/' between names

    // excluded: names of sub-folders (relative) whose files are not looked at.
    OutputFolder(std::filesystem::path root, std::vector<std::string> excluded);

    const std::filesystem::path& Root() const { return root_; }
    Snapshot Take() const;
    // Files that are new or whose bytes changed between the two snapshots, in path order.
    static std::vector<std::pair<std::string, std::uintmax_t>> Changes(const Snapshot& before, const Snapshot& after);

private:
    std::filesystem::path root_;
    std::vector<std::string> excluded_;
};

// A unified diff of two texts' lines (3 lines of context), at most maxLines lines of it; empty when equal.
std::vector<std::string> UnifiedDiff(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                                     const std::string& expectedName, const std::string& actualName,
                                     std::size_t maxLines = 80);

// Compares the run with expected/: transcript.txt against the run's transcript lines, every other file with the
// file of the same path in the output folder. Appends a report of each difference; true when all are equal.
bool CompareWithExpected(const std::filesystem::path& expected, const std::filesystem::path& out,
                         const std::vector<std::string>& transcript, std::vector<std::string>* report);

// Rewrites expected/ from the run: transcript.txt and a copy of each file the run wrote (paths relative to out).
bool UpdateExpected(const std::filesystem::path& expected, const std::filesystem::path& out,
                    const std::vector<std::string>& transcript, const std::vector<std::string>& written,
                    std::string* error);

std::vector<std::string> SplitLines(const std::string& text);
std::string JoinLines(const std::vector<std::string>& lines);
bool ReadWholeFile(const std::filesystem::path& file, std::string* bytes);
