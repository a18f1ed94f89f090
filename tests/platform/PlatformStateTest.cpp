/*
 * Checks the process-wide state behind the simulated host: special locations, the own location,
 * captured debug text, reset callbacks and the GUID counter. The fixture points the locations at
 * its sandbox folders, the tests change or read them through the host calls, and PlatformReset
 * takes everything back to its start values. The last test uses a sandbox without the fixture to
 * watch its folders disappear.
 */
#include "GSDebug.hpp"
#include "GSGuid.hpp"
#include "IOFileSystem.hpp"
#include "OwnLocation.hpp"
#include "PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class PlatformStateTest : public PlatformFixture {};

TEST_F(PlatformStateTest, SpecialLocationsPointAtTheTestFolders)
{
    IO::Location loc;
    ASSERT_EQ(IO::FileSystem::GetSpecialLocation(IO::FileSystem::UserSettingsRoot, &loc), NoError);
    EXPECT_EQ(loc, LocationOf(SettingsRoot()));
    ASSERT_EQ(IO::FileSystem::GetSpecialLocation(12, &loc), NoError);
    EXPECT_EQ(loc, LocationOf(TempFolder()));
    // Kept to show that a failed lookup leaves the caller's location as it was.
    const IO::Location before = loc;
    EXPECT_EQ(IO::FileSystem::GetSpecialLocation(42, &loc), IO::SpecialLocationUnknown);
    EXPECT_EQ(loc, before);
}

TEST_F(PlatformStateTest, ResetRestoresTheStartLocations)
{
    PlatformReset();
    IO::Location loc;
    EXPECT_EQ(IO::FileSystem::GetSpecialLocation(IO::FileSystem::UserSettingsRoot, &loc),
              IO::SpecialLocationUnknown);
    ASSERT_EQ(IO::FileSystem::GetSpecialLocation(IO::FileSystem::TemporaryFolder, &loc), NoError);
    EXPECT_EQ(loc, IO::Location(u"/tmp"));
    EXPECT_EQ(ACAPI_GetOwnLocation(&loc), OwnLocationUnset);
}

TEST_F(PlatformStateTest, OwnLocationIsWhatTheTestSets)
{
    IO::Location own;
    ASSERT_EQ(ACAPI_GetOwnLocation(&own), NoError);
    EXPECT_EQ(own, LocationOf(OwnFile()));
    PlatformSetOwnLocation(IO::Location(u"/Applications/設定/Sumetra.bundle"));
    ASSERT_EQ(ACAPI_GetOwnLocation(&own), NoError);
    EXPECT_EQ(own, IO::Location(u"/Applications/設定/Sumetra.bundle"));
    EXPECT_EQ(ACAPI_GetOwnLocation(nullptr), OwnLocationUnset);
}

TEST_F(PlatformStateTest, DebugOutputIsCaptured)
{
    EXPECT_EQ(DebugOutput(), "");
    DBPrintf("FileNotFound\n");
    DBPrintf("(%d)%s\n", 7, "x");
    EXPECT_EQ(DebugOutput(), "FileNotFound\n(7)x\n");
    ClearDebugOutput();
    EXPECT_EQ(DebugOutput(), "");
    DBPrintf("%s", "");
    DBPrintf("again");
    PlatformReset();
    EXPECT_EQ(DebugOutput(), "");
}

int resetCalls = 0;
// Registration takes a plain function pointer, which carries no state, so the count has to live in
// a global.
void CountReset() { ++resetCalls; }

TEST_F(PlatformStateTest, RegisteredResetsRunOncePerReset)
{
    PlatformRegisterReset(&CountReset);
    // Registering the same function twice still gives one call per reset, and a null pointer is
    // ignored. The registration outlasts the reset that runs it: the second reset brings the count
    // to 2.
    PlatformRegisterReset(&CountReset);
    PlatformRegisterReset(nullptr);
    resetCalls = 0;
    PlatformReset();
    EXPECT_EQ(resetCalls, 1);
    // Uses up a GUID so that the counter has moved on; after the reset the next one must be number
    // 1 again.
    GS::Guid::CreateNew();
    PlatformReset();
    EXPECT_EQ(resetCalls, 2);
    EXPECT_EQ(GS::Guid::CreateNew().ToUniString(), GS::UniString(u"00000000-0000-0000-0000-000000000001"));
}

TEST(PlatformSandbox, FoldersLiveAsLongAsTheSandbox)
{
    // Declared outside the block because the path is needed after the sandbox's destructor has
    // removed the folder.
    std::filesystem::path root;
    {
        PlatformSandbox sandbox;
        root = sandbox.Root();
        EXPECT_TRUE(std::filesystem::is_directory(sandbox.TempFolder()));
        EXPECT_TRUE(std::filesystem::is_directory(sandbox.SettingsRoot()));
        EXPECT_TRUE(std::filesystem::is_directory(sandbox.AddOnFolder()));
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
