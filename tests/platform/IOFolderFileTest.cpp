/*
 * Checks folder and file objects against a real directory tree below the fixture's Root(),
 * comparing each returned status with what std::filesystem then finds on disk. LocationOf turns a
 * disk path into an IO::Location, and folder or file objects built from it report through
 * GetStatus, CreateFolder and Delete. Conditions a test cannot easily bring about on disk are
 * injected per location with PlatformSetIOError and forgotten by PlatformReset. The final test
 * pins the mapping from errno values to these codes, and the numeric values of some of them.
 */
#include "IOErrors.hpp"
#include "IOFile.hpp"
#include "IOFileSystem.hpp"
#include "IOFolder.hpp"
#include "PlatformFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class IOFolderFileTest : public PlatformFixture {
protected:
    // The temporary stream closes at the end of the statement, so the one-byte file is on disk
    // before the next line looks for it. Opening does not create parent folders and fails silently
    // without them, so a test makes those first.
    void Touch(const fs::path& path) { std::ofstream(path) << "x"; }
};

TEST_F(IOFolderFileTest, CreateFolderMakesTheNamedFolder)
{
    IO::Folder root(LocationOf(Root()));
    ASSERT_EQ(root.GetStatus(), NoError);
    EXPECT_EQ(root.CreateFolder(IO::Name(u"スメトラ"), 2), NoError);
    EXPECT_TRUE(fs::is_directory(Root() / fs::path(u8"スメトラ")));  // the system sees UTF-8
    EXPECT_TRUE(root.Contains(u"スメトラ"));
    EXPECT_EQ(root.CreateFolder(u"スメトラ"), IO::EntryExists);
    EXPECT_EQ(root.CreateFolder(u"a/b"), IO::InvalidName);
}

TEST_F(IOFolderFileTest, FolderStatus)
{
    Touch(Root() / "file");
    EXPECT_EQ(IO::Folder(LocationOf(Root() / "missing")).GetStatus(), IO::FileNotFound);
    EXPECT_EQ(IO::Folder(LocationOf(Root() / "file")).GetStatus(), IO::NotAFolder);
    EXPECT_EQ(IO::Folder(IO::Location()).GetStatus(), IO::InvalidLocation);
    IO::Folder missing(LocationOf(Root() / "missing"));
    // CreateFolder does not make its own folder on the way: below a missing parent it fails, and
    // the parent must still be missing afterwards.
    EXPECT_EQ(missing.CreateFolder(u"x"), IO::FileNotFound);
    EXPECT_FALSE(fs::exists(Root() / "missing"));
}

TEST_F(IOFolderFileTest, DeleteEntries)
{
    Touch(Root() / "a.PL2");
    fs::create_directory(Root() / "empty");
    fs::create_directory(Root() / "full");
    Touch(Root() / "full" / "f");
    IO::Folder root(LocationOf(Root()));
    EXPECT_EQ(root.Delete(u"a.PL2"), NoError);
    EXPECT_FALSE(fs::exists(Root() / "a.PL2"));
    EXPECT_EQ(root.Delete(u"empty"), NoError);
    EXPECT_FALSE(fs::exists(Root() / "empty"));
    // Delete is not recursive: one file inside is enough for a refusal, and that file must survive
    // the call.
    EXPECT_EQ(root.Delete(u"full"), IO::FolderNotEmpty);
    EXPECT_TRUE(fs::exists(Root() / "full" / "f"));
    EXPECT_EQ(root.Delete(u"a.PL2"), IO::FileNotFound);
    EXPECT_EQ(root.Delete(u""), IO::InvalidName);
}

TEST_F(IOFolderFileTest, FileStatusAsExistenceChecksNeedIt)
{
    Touch(Root() / "f.dat");
    EXPECT_EQ(IO::File(LocationOf(Root() / "f.dat")).GetStatus(), NoError);
    EXPECT_EQ(IO::File(LocationOf(Root() / "none.dat")).GetStatus(), IO::FileNotFound);
    // On POSIX a path that leads through a regular file fails with ENOTDIR, not ENOENT; both count
    // as a missing file.
    EXPECT_EQ(IO::File(LocationOf(Root() / "f.dat" / "x")).GetStatus(), IO::FileNotFound);
    EXPECT_EQ(IO::File(LocationOf(Root())).GetStatus(), IO::NotAFile);
    EXPECT_EQ(IO::File(LocationOf(Root() / "new.dat"), IO::File::Create).GetStatus(), NoError);
    EXPECT_TRUE(fs::is_regular_file(Root() / "new.dat"));
    // Create makes only the last level. With the parent folder "no" absent the answer is
    // CreationError, which keeps it apart from the FileNotFound of a plain lookup.
    EXPECT_EQ(IO::File(LocationOf(Root() / "no" / "new.dat"), IO::File::Create).GetStatus(), IO::CreationError);
}

TEST_F(IOFolderFileTest, InjectedErrorsStandForWhatTheSystemCannotShow)
{
    Touch(Root() / "locked.dat");
    const IO::Location locked = LocationOf(Root() / "locked.dat");
    // The error belongs to the location, not to an object, so a File built later and a Delete
    // through the parent folder both meet it. The refused Delete must leave the real file in
    // place.
    PlatformSetIOError(locked, IO::AccessDenied);
    EXPECT_EQ(IO::File(locked).GetStatus(), IO::AccessDenied);
    EXPECT_EQ(IO::Folder(LocationOf(Root())).Delete(u"locked.dat"), IO::AccessDenied);
    EXPECT_TRUE(fs::exists(Root() / "locked.dat"));
    PlatformSetIOError(locked, IO::GeneralError);
    EXPECT_EQ(IO::File(locked).GetStatus(), IO::GeneralError);
    PlatformSetIOError(locked, NoError);
    EXPECT_EQ(IO::File(locked).GetStatus(), NoError);
    PlatformSetIOError(locked, IO::AccessDenied);
    PlatformReset();  // a reset forgets injected errors
    EXPECT_EQ(IO::File(locked).GetStatus(), NoError);
}

// The per-user settings folder is made one name at a time below special
// location 13; the path that comes out opens with the C library.
TEST_F(IOFolderFileTest, FolderChainBelowTheSettingsRoot)
{
    IO::Location loc;
    ASSERT_EQ(IO::FileSystem::GetSpecialLocation(IO::FileSystem::UserSettingsRoot, &loc), NoError);
    for (const char16_t* name : {u"ORVEK Software", u"ArchiCAD25", u"スメトラ"}) {
        // The folder is made before loc is extended by the same name, so each pass works inside
        // the folder of the pass before. The result is not checked here; a missing level shows up
        // at fopen, which creates a file but no folders.
        IO::Folder(loc).CreateFolder(name, 2);
        ASSERT_EQ(loc.AppendToLocal(name), NoError);
    }
    char path[IO::MaxPathBytes];
    ASSERT_EQ(loc.ToPath(path, IO::MaxPathBytes, CC_UTF8), NoError);
    const std::string file = std::string(path) + "/" + reinterpret_cast<const char*>(u8"スメトラ　設定ファイル Pelko.dat");
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(fs::is_regular_file(SettingsRoot() / "ORVEK Software" / "ArchiCAD25" / fs::path(u8"スメトラ") /
                                    fs::path(u8"スメトラ　設定ファイル Pelko.dat")));
}

// A failure that is neither "missing" nor "denied" is the general error.
TEST_F(IOFolderFileTest, OtherSystemFailuresAreTheGeneralError)
{
    // A link that points to itself exists but cannot be resolved, so following it fails with
    // ELOOP.
    fs::create_symlink(Root() / "loop", Root() / "loop");
    EXPECT_EQ(IO::File(LocationOf(Root() / "loop")).GetStatus(), IO::GeneralError);
    EXPECT_EQ(IO::Folder(LocationOf(Root() / "loop")).GetStatus(), IO::GeneralError);
}

TEST(IOErrors, FromErrno)
{
    EXPECT_EQ(IO::ErrorFromErrno(0), NoError);
    EXPECT_EQ(IO::ErrorFromErrno(ENOENT), IO::FileNotFound);
    EXPECT_EQ(IO::ErrorFromErrno(ENOTDIR), IO::FileNotFound);
    EXPECT_EQ(IO::ErrorFromErrno(EACCES), IO::AccessDenied);
    EXPECT_EQ(IO::ErrorFromErrno(EPERM), IO::AccessDenied);
    EXPECT_EQ(IO::ErrorFromErrno(ENAMETOOLONG), IO::PathTooLong);
    EXPECT_EQ(IO::ErrorFromErrno(EIO), IO::GeneralError);
    EXPECT_EQ(IO::GeneralError, -7003);
    // These codes have their top bit set, so the cast compares bit patterns instead of a negative
    // number with an unsigned literal.
    EXPECT_EQ(static_cast<UInt32>(IO::FileNotFound), 0x81010100u);
    EXPECT_EQ(static_cast<UInt32>(IO::NotAFile), 0x81010101u);
    EXPECT_EQ(static_cast<UInt32>(IO::AccessDenied), 0x81010102u);
    EXPECT_EQ(static_cast<UInt32>(IO::CreationError), 0x81010103u);
}

}  // namespace
