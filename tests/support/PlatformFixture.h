// Test fixture of the stand-in host: every test starts from a reset host
// with its own fresh folders.
//
//   class MyTest : public PlatformFixture {};
//   TEST_F(MyTest, Case) { ... TempFolder() ... DebugOutput() ... }
//
// Fixtures that override SetUp/TearDown call PlatformFixture::SetUp() first
// and PlatformFixture::TearDown() last. For parameterised tests inherit from
// PlatformFixture and ::testing::WithParamInterface<T>. Code that cannot use
// a fixture holds a PlatformSandbox for the same effect.
#pragma once

#include "PlatformState.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

// An IO::Location of a path of this machine (UTF-8).
IO::Location PlatformLocationOf(const std::filesystem::path& path);

// Resets the stand-in and makes a fresh folder tree (removed again when the
// sandbox ends, followed by another reset):
//   <root>/Temp          special location 12 (temporary files)
//   <root>/UserSettings  special location 13 (per-user settings root)
//   <root>/AddOn         the add-on's folder; the own location is
//                        <root>/AddOn/Sumetra.bundle (not created)
class PlatformSandbox {
public:
    PlatformSandbox();
    ~PlatformSandbox();
    PlatformSandbox(const PlatformSandbox&) = delete;
    PlatformSandbox& operator=(const PlatformSandbox&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path TempFolder() const { return root_ / "Temp"; }
    std::filesystem::path SettingsRoot() const { return root_ / "UserSettings"; }
    std::filesystem::path AddOnFolder() const { return root_ / "AddOn"; }
    std::filesystem::path OwnFile() const { return AddOnFolder() / "Sumetra.bundle"; }

private:
    std::filesystem::path root_;
};

class PlatformFixture : public ::testing::Test {
public:
    static IO::Location LocationOf(const std::filesystem::path& path) { return PlatformLocationOf(path); }

protected:
    void SetUp() override;
    void TearDown() override;

    const PlatformSandbox& Sandbox() const { return *sandbox_; }
    const std::filesystem::path& Root() const { return sandbox_->Root(); }
    std::filesystem::path TempFolder() const { return sandbox_->TempFolder(); }
    std::filesystem::path SettingsRoot() const { return sandbox_->SettingsRoot(); }
    std::filesystem::path AddOnFolder() const { return sandbox_->AddOnFolder(); }
    std::filesystem::path OwnFile() const { return sandbox_->OwnFile(); }

    // DBPrintf output of this test so far.
    const std::string& DebugOutput() const { return PlatformDebugOutput(); }
    void ClearDebugOutput() { PlatformClearDebugOutput(); }

private:
    std::optional<PlatformSandbox> sandbox_;
};
