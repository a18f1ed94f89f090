/*
 * Tests that the exec folder is the parent of the own location, given as UTF-8 text with a closing
 * slash, and that the INI file folder is the same one.
 */
#include <gtest/gtest.h>

#include <string>

#include "KivExecFolder.h"
#include "PlatformFixture.h"

namespace {

class KivExecFolder : public PlatformFixture {};

TEST_F(KivExecFolder, FolderOfTheAddOnWithOneSlash)
{
    EXPECT_EQ(GetExecFolder(), AddOnFolder().string() + "/");
    EXPECT_EQ(GetKivIniFileFolder(), GetExecFolder());
}

TEST_F(KivExecFolder, OneLetterFolderAndRoot)
{
    PlatformSetOwnLocation(LocationOf(Root() / "a" / "Sumetra.bundle"));
    EXPECT_EQ(GetExecFolder(), (Root() / "a").string() + "/");
    // The parent here is the root, whose text is already a slash, so the result must not become a
    // double slash.
    PlatformSetOwnLocation(IO::Location("/Sumetra.bundle", CC_UTF8));
    EXPECT_EQ(GetExecFolder(), "/");
}

TEST_F(KivExecFolder, JapaneseFolderNameStaysUtf8)
{
    PlatformSetOwnLocation(IO::Location(u8"/アドオン/Sumetra.bundle"));
    EXPECT_EQ(GetExecFolder(), "/\xE3\x82\xA2\xE3\x83\x89\xE3\x82\xAA\xE3\x83\xB3/");
}

TEST_F(KivExecFolder, EmptyWithoutAnOwnLocation)
{
    PlatformSetOwnLocation(IO::Location());
    EXPECT_EQ(GetExecFolder(), "");
}

} // namespace
