/*
 * Runs one scenario from the command line: it reads the script, empties the output folder, plays
 * the script in a session, and writes the transcript. The result is then compared with the
 * expected folder or used to rewrite it. The transcript goes to the output stream and to a file,
 * while messages go to the error stream. The exit code tells a bad call or script, a failed run
 * and a differing result apart.
 */
#include "HostCommand.h"

#include "ControlNames.h"
#include "HostSession.h"
#include "OutputFolder.h"
#include "ScenarioPlayer.h"

#include <fstream>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const std::string Usage = "usage: sumetra-host run FILE.scn --out DIR [--expected DIR] [--update]";
// Its presence in a folder shows that an earlier run filled it, which is what permits PrepareOut
// to delete the contents.
const char* const Marker = ".sumetra-host-output";

std::string ErrorLine(const std::string& file, int line, const std::string& action, const std::string& message)
{
    const std::string where = line > 0 ? file + ":" + std::to_string(line) : file;
    return where + ": error: " + (action.empty() ? "" : action + ": ") + message;
}

// An empty output folder for the run: a new one, an empty one, or one that an earlier run filled (its files
// are removed). Any other folder is left alone.
bool PrepareOut(const fs::path& out, std::string* error)
{
    std::error_code ec;
    if (fs::exists(out, ec)) {
        if (!fs::is_directory(out, ec)) {
            *error = out.string() + " is not a folder; expected a folder for the run's output";
            return false;
        }
        const bool empty = fs::is_empty(out, ec);
        // This test has to come before the removal below. A folder with contents but no marker is
        // refused, so a mistyped path does not cost the user their files.
        if (!empty && !fs::exists(out / Marker, ec)) {
            *error = out.string() + " holds files of its own; expected a new or empty folder, or one of an earlier run";
            return false;
        }
        for (const auto& entry : fs::directory_iterator(out, ec)) fs::remove_all(entry.path(), ec);
    }
    fs::create_directories(out, ec);
    // The marker was removed with the other contents, so each run writes it again; without it the
    // next run would refuse this folder.
    std::ofstream marker(out / Marker);
    marker << "output of sumetra-host; the next run into this folder removes everything here\n";
    if (ec || !marker) {
        *error = "cannot prepare " + out.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

bool WriteTranscript(const fs::path& out, const std::vector<std::string>& lines)
{
    // Binary mode keeps the line ends as JoinLines made them, so the file has the same bytes on
    // every platform.
    std::ofstream file(out / "transcript.txt", std::ios::binary | std::ios::trunc);
    file << JoinLines(lines);
    return static_cast<bool>(file);
}

}  // namespace

// The path is fixed when the program is built, so the default names are looked up in the source
// tree of that build.
fs::path DefaultNamesFolder() { return fs::path(SUMETRA_SOURCE_DIR) / "Host" / "Names"; }

bool ParseHostCommand(const std::vector<std::string>& args, HostCommandOptions* options, std::string* error)
{
    *options = HostCommandOptions();
    options->namesFolder = DefaultNamesFolder();
    if (args.empty() || args[0] != "run") {
        *error = Usage;
        return false;
    }
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (arg == "--update") {
            options->update = true;
        } else if (arg == "--out" || arg == "--expected") {
            // The word after the option is used up here as its value. `expected` is filled only
            // when the option is given, and RunHostCommand later uses that to treat a missing
            // folder as an error.
            if (k + 1 >= args.size()) {
                *error = arg + " needs a folder; " + Usage;
                return false;
            }
            (arg == "--out" ? options->out : options->expected.emplace()) = args[++k];
        } else if (!arg.empty() && arg[0] == '-') {
            *error = "unknown option " + arg + "; " + Usage;
            return false;
        } else if (options->scenario.empty()) {
            options->scenario = arg;
        } else {
            *error = "one scenario per run; " + Usage;
            return false;
        }
    }
    if (options->scenario.empty() || options->out.empty()) {
        *error = Usage;
        return false;
    }
    return true;
}

int RunHostCommand(const HostCommandOptions& options, const AddOnEntryPoints& addOn, std::ostream& out, std::ostream& err)
{
    const std::string given = options.scenario.string();
    std::string text;
    // The scenario is read before the output folder is touched, so a wrong file name leaves the
    // results of the last run in place.
    if (!ReadWholeFile(options.scenario, &text)) {
        err << given << ": error: cannot read the scenario\n";
        return HostExit::ScenarioError;
    }
    std::error_code ec;
    const fs::path outDir = fs::absolute(options.out, ec).lexically_normal();
    std::string why;
    if (!PrepareOut(outDir, &why)) {
        err << "sumetra-host: " << why << "\n";
        return HostExit::ScenarioError;
    }

    Scenario::File file;
    Scenario::Error syntax;
    std::vector<std::string> transcript;
    // The output folder is ready by now, so a syntax error also leaves a transcript there, with
    // the error as its only line.
    if (!Scenario::Read(text, given, &file, &syntax)) {
        transcript.push_back(ErrorLine(file.name, syntax.line, syntax.action, syntax.message));
        WriteTranscript(outDir, transcript);
        err << ErrorLine(given, syntax.line, syntax.action, syntax.message) << "\n";
        return HostExit::ScenarioError;
    }

    ControlNames names;
    if (!names.LoadFolder(options.namesFolder, &why)) {
        err << "sumetra-host: the names of the palettes cannot be read: " << why << "\n";
        return HostExit::RunFailed;
    }

    std::optional<RunError> error;
    std::vector<std::string> written;
    {
        // The session lives only in this block and has ended before the transcript is written and
        // files are compared. Whatever is needed later is taken out into the variables declared
        // above it.
        HostSession session(RunFolders::Under(outDir), addOn);
        if (!session.Load(&why)) {
            // No player exists when loading fails, so the title line is added here to keep the
            // transcript from starting with the bare error.
            transcript.push_back("# scenario: " + file.title + " (" + file.name + ")");
            error = RunError{0, "", why, HostExit::RunFailed};
        } else {
            ScenarioPlayer player(file, session, names);
            player.Play();
            transcript = player.Transcript();
            error = player.Error();
            written = player.Written();
        }
    }
    if (error) transcript.push_back(ErrorLine(file.name, error->line, error->action, error->message));
    for (const std::string& line : transcript) out << line << "\n";
    out.flush();
    if (!WriteTranscript(outDir, transcript)) {
        err << "sumetra-host: cannot write " << (outDir / "transcript.txt").string() << "\n";
        return HostExit::RunFailed;
    }
    // A failed run returns before the update below, so the expected files are not rewritten from a
    // run that broke off.
    if (error) {
        err << ErrorLine(given, error->line, error->action, error->message) << "\n";
        return error->exitCode;
    }

    // Without the option, `tests/a.scn` is compared with `tests/expected`.
    const fs::path expected = options.expected ? *options.expected : options.scenario.parent_path() / "expected";
    if (options.update) {
        if (!UpdateExpected(expected, outDir, transcript, written, &why)) {
            err << "sumetra-host: " << why << "\n";
            return HostExit::RunFailed;
        }
        err << "sumetra-host: " << expected.string() << " rewritten from the run\n";
        return HostExit::Played;
    }
    if (!fs::is_directory(expected, ec)) {
        // A folder named by the user has to exist. If the default one is missing, there is nothing
        // to compare and the run counts as played.
        if (options.expected) {
            err << "sumetra-host: no folder " << expected.string() << " to compare with\n";
            return HostExit::ScenarioError;
        }
        return HostExit::Played;
    }
    std::vector<std::string> report;
    if (CompareWithExpected(expected, outDir, transcript, &report)) return HostExit::Played;
    err << "sumetra-host: the run differs from " << expected.string() << ":\n";
    for (const std::string& line : report) err << line << "\n";
    return HostExit::Differs;
}

int HostMain(int argc, char** argv, const AddOnEntryPoints& addOn)
{
    // Skips the program name, so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    HostCommandOptions options;
    std::string error;
    if (!ParseHostCommand(args, &options, &error)) {
        std::cerr << "sumetra-host: " << error << "\n";
        return HostExit::ScenarioError;
    }
    return RunHostCommand(options, addOn, std::cout, std::cerr);
}
