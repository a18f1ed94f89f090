/*
 * Gives each test a temporary folder of its own and plays scenarios in it by calling
 * RunHostCommand inside the test process. Play writes the scenario, collects both streams and
 * reads the transcript back, so tests compare plain strings.
 */
#include "HostRunFixture.h"

#include "OutputFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

void HostRunFixture::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "sumetra-host-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place and needs a writable, zero-terminated buffer.
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a test folder");
    folder_ = buffer.data();
}

void HostRunFixture::TearDown()
{
    std::error_code ignored;
    // The overload with an error code doesn't throw when the removal fails.
    fs::remove_all(folder_, ignored);
}

HostRunFixture::Run HostRunFixture::Play(const std::string& scenario, const std::string& name, bool update, const fs::path& out)
{
    WriteText(folder_ / name, scenario);
    HostCommandOptions options;
    options.scenario = folder_ / name;
    // An empty path stands for the default folder.
    options.out = out.empty() ? Out() : out;
    options.update = update;
    options.namesFolder = FakeAddOnFolder() / "names";
    std::ostringstream printed;
    std::ostringstream errors;
    Run run;
    run.exitCode = RunHostCommand(options, FakeAddOn(), printed, errors);
    run.out = printed.str();
    run.err = errors.str();
    run.transcript = ReadText(options.out / "transcript.txt");
    return run;
}

std::vector<std::string> HostRunFixture::Lines(const std::string& text) { return SplitLines(text); }

std::string HostRunFixture::ReadText(const fs::path& file)
{
    std::string text;
    ReadWholeFile(file, &text);
    return text;
}

void HostRunFixture::WriteText(const fs::path& file, const std::string& text)
{
    // Lets tests write into folders that don't exist yet, such as expected/.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}
