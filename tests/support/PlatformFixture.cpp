/*
 * Builds a uniquely named folder tree for each test and points the host's locations into it. The
 * sandbox does both on construction and resets the host before deleting the tree on destruction;
 * the fixture ties that lifetime to SetUp and TearDown.
 */
#include "PlatformFixture.h"

#include "IOFileSystem.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

std::filesystem::path MakeRoot()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sumetra-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp needs a terminated, writable string, as it overwrites the six X's in place.
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a test folder");
    return std::filesystem::path(buffer.data());
}

}  // namespace

PlatformSandbox::PlatformSandbox() : root_(MakeRoot())
{
    PlatformReset();
    std::filesystem::create_directory(TempFolder());
    std::filesystem::create_directory(SettingsRoot());
    std::filesystem::create_directory(AddOnFolder());
    PlatformSetSpecialLocation(IO::FileSystem::TemporaryFolder, PlatformLocationOf(TempFolder()));
    PlatformSetSpecialLocation(IO::FileSystem::UserSettingsRoot, PlatformLocationOf(SettingsRoot()));
    PlatformSetOwnLocation(PlatformLocationOf(OwnFile()));
}

PlatformSandbox::~PlatformSandbox()
{
    PlatformReset();
    // With an error code, a failed removal is not thrown out of the destructor, which would
    // terminate the test run.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void PlatformFixture::SetUp() { sandbox_.emplace(); }

void PlatformFixture::TearDown() { sandbox_.reset(); }

IO::Location PlatformLocationOf(const std::filesystem::path& path)
{
    return IO::Location(path.string().c_str(), CC_UTF8);
}
