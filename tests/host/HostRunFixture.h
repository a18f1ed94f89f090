// Runs scenarios through sumetra-host's command with the demonstration add-on, each test in a folder of its
// own.
#pragma once

#include "FakeAddOn.h"
#include "HostCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class HostRunFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Run {
        int exitCode = 0;
        std::string out;         // what the command printed
        std::string err;
        std::string transcript;  // <out>/transcript.txt
    };
    // Writes the scenario as <folder>/NAME and plays it into <folder>/out (or the given output folder).
    Run Play(const std::string& scenario, const std::string& name = "case.scn", bool update = false,
             const std::filesystem::path& out = {});
    // The lines of a text, for comparisons.
    static std::vector<std::string> Lines(const std::string& text);
    static std::string ReadText(const std::filesystem::path& file);
    static void WriteText(const std::filesystem::path& file, const std::string& text);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path Out() const { return folder_ / "out"; }

private:
    std::filesystem::path folder_;
};
