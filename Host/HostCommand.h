// The command line of sumetra-host:
//
//   sumetra-host run FILE.scn --out DIR [--expected DIR] [--update]
//
// Plays the scenario with the add-on loaded into the stand-in host, prints the transcript and writes it to
// DIR/transcript.txt with every file the run writes; compares the run with expected/ (default: the folder
// expected/ beside the scenario, when there is one) or, with --update, rewrites expected/ from the run.
// Exit status: 0 played (and equal, when compared), 1 a comparison failed, 2 a syntax or name error of the
// scenario (or of the command line), 3 the run failed.
#pragma once

#include "AddOnEntry.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct HostCommandOptions {
    std::filesystem::path scenario;
    std::filesystem::path out;
    std::optional<std::filesystem::path> expected;
    bool update = false;
    std::filesystem::path namesFolder;  // the scenario names of the palettes and dialogs (Host/Names)
};

namespace HostExit {
inline constexpr int Played = 0;
inline constexpr int Differs = 1;
inline constexpr int ScenarioError = 2;
inline constexpr int RunFailed = 3;
}  // namespace HostExit

// Reads the words after the program's name; false with the reason.
bool ParseHostCommand(const std::vector<std::string>& args, HostCommandOptions* options, std::string* error);
// One run; the transcript goes to out, errors and differences to err.
int RunHostCommand(const HostCommandOptions& options, const AddOnEntryPoints& addOn, std::ostream& out, std::ostream& err);
// The program: the command line, then the run.
int HostMain(int argc, char** argv, const AddOnEntryPoints& addOn);
// The folder of the shipped names files.
std::filesystem::path DefaultNamesFolder();
