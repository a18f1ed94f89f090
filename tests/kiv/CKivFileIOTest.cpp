/*
 * Drives CKivFileIO against real files and checks the results by a second path: the test closes
 * the object, then compares the bytes that the folder helper reads back. The first tests cover the
 * open object, with its line and block transfers, positions, opening modes and budgeted loads. The
 * later ones cover the static calls that delete, move, find and name files; errors for them are
 * injected through platform state outside the fixture, which the test has to clear and reset
 * between its steps. The last suite runs the path string helpers over one table of paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKivFileIO.h"
#include "FixtureBytes.h"
#include "IOFileSystem.hpp"
#include "KivTempFolder.h"
#include "PlatformState.hpp"

namespace {

using Bytes = std::vector<unsigned char>;

class CKivFileIOTest : public testing::Test {
protected:
    // Returns the string by value. The c_str() of such a temporary lasts until the end of the full
    // expression, long enough for the call it is passed to but not for a stored pointer.
    std::string Path(const char* name) const { return folder.File(name); }
    KivTempFolder folder;
};

TEST_F(CKivFileIOTest, WriteOneLineEndsLinesByTheOpeningMode)
{
    // One object serves both files, so it must be usable again after Close. The empty line still
    // gets its line end: 3 + 2 bytes and 0 + 2 bytes make the 7 expected in the binary file.
    CKivFileIO file;
    ASSERT_TRUE(file.Create(Path("binary.txt").c_str()));
    EXPECT_TRUE(file.WriteOneLine("abc"));
    EXPECT_TRUE(file.WriteOneLine(""));
    file.Close();
    EXPECT_EQ(folder.ReadFile("binary.txt"), (Bytes{'a', 'b', 'c', 0x0D, 0x0A, 0x0D, 0x0A}));

    ASSERT_TRUE(file.CreateText(Path("text.txt").c_str()));
    EXPECT_TRUE(file.WriteOneLine("abc"));
    file.Close();
    EXPECT_EQ(folder.ReadFile("text.txt"), (Bytes{'a', 'b', 'c', 0x0A}));
}

TEST_F(CKivFileIOTest, NullLineRewindsWithoutWriting)
{
    CKivFileIO file;
    ASSERT_TRUE(file.Create(Path("f").c_str()));
    EXPECT_TRUE(file.WriteOneLine("xyz"));
    // A null line moves back to position 0 and cuts nothing off. "xyz" and its line end fill bytes
    // 0 to 4; "A" with its line end then replaces bytes 0 to 2, and the old 0x0D 0x0A stays at 3
    // and 4.
    EXPECT_TRUE(file.WriteOneLine(nullptr));
    EXPECT_EQ(file.GetFilePosition(), 0);
    EXPECT_TRUE(file.WriteOneLine("A"));
    file.Close();
    EXPECT_EQ(folder.ReadFile("f"), (Bytes{'A', 0x0D, 0x0A, 0x0D, 0x0A}));
}

TEST_F(CKivFileIOTest, ReadOneLineKeepsTheLineEnd)
{
    folder.WriteFile("lines.txt", std::string("first\r\nsecond\nlast"));
    CKivFileIO file;
    ASSERT_TRUE(file.OpenText(Path("lines.txt").c_str()));
    char buffer[16];
    ASSERT_TRUE(file.ReadOneLine2(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "first\r\n");
    ASSERT_TRUE(file.ReadOneLine2(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "second\n");
    // At most size - 1 bytes.
    ASSERT_TRUE(file.ReadOneLine2(buffer, 3));
    // A size of 3 leaves room for two characters and the null, so "last" comes in two pieces and
    // the next call goes on at "st".
    EXPECT_STREQ(buffer, "la");
    ASSERT_TRUE(file.ReadOneLine2(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "st");
    EXPECT_FALSE(file.ReadOneLine2(buffer, sizeof buffer));
    // A null buffer rewinds.
    EXPECT_TRUE(file.ReadOneLine2(nullptr, 0));
    ASSERT_TRUE(file.ReadOneLine2(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "first\r\n");
    // A buffer that cannot hold a character reads nothing.
    EXPECT_FALSE(file.ReadOneLine2(buffer, 1));
}

TEST_F(CKivFileIOTest, ReadAndWriteAreAllOrNothing)
{
    CKivFileIO file;
    ASSERT_TRUE(file.Create(Path("data").c_str()));
    const unsigned char out[5] = {1, 2, 3, 4, 5};
    EXPECT_TRUE(file.Write(out, 5));
    // A transfer of zero bytes counts as a failure, for writing here and for reading below.
    EXPECT_FALSE(file.Write(out, 0));
    file.Close();

    ASSERT_TRUE(file.Open(Path("data").c_str()));
    unsigned char in[8] = {};
    EXPECT_FALSE(file.Read(in, 0));
    EXPECT_TRUE(file.Read(in, 2));
    EXPECT_EQ(in[1], 2);
    // Two of the 5 bytes are read, so 3 are left; a request for 4 fails as a whole instead of
    // reporting a short read.
    EXPECT_FALSE(file.Read(in, 4));
    EXPECT_FALSE(file.Write(out, 1));
}

TEST_F(CKivFileIOTest, PositionsAndSize)
{
    folder.WriteFile("data", Bytes(20, 7));
    CKivFileIO file;
    ASSERT_TRUE(file.Open(Path("data").c_str()));
    EXPECT_EQ(file.GetFileSize(), 20);
    EXPECT_EQ(file.GetFilePosition(), 0);
    // The call returns the position before the move, so going from 0 to 12 gives 0.
    EXPECT_EQ(file.SetFilePosition(12, CKivFileIO::FILE_BEGIN), 0);
    EXPECT_EQ(file.GetFileSize(), 20);
    EXPECT_EQ(file.GetFilePosition(), 12);
    // The offset is signed: callers step back with -4.
    EXPECT_EQ(file.SetFilePosition(static_cast<unsigned>(-4), CKivFileIO::FILE_CURRENT), 12);
    EXPECT_EQ(file.GetFilePosition(), 8);
    // Counted from the end, 20 - 5 = 15; the returned 8 is again the old position.
    EXPECT_EQ(file.SetFilePosition(static_cast<unsigned>(-5), CKivFileIO::FILE_END), 8);
    EXPECT_EQ(file.GetFilePosition(), 15);
    // An origin above 2 moves nothing.
    EXPECT_EQ(file.SetFilePosition(10, static_cast<CKivFileIO::ORIGIN>(3)), 15);
    EXPECT_EQ(file.GetFilePosition(), 15);
}

TEST_F(CKivFileIOTest, OpeningModes)
{
    CKivFileIO file;
    EXPECT_FALSE(file.Open(Path("missing").c_str()));
    EXPECT_FALSE(file.OpenText(Path("missing").c_str()));
    // Save needs a file that exists, unlike Create, which makes one.
    EXPECT_FALSE(file.Save(Path("missing").c_str()));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(CKivFileIO::Fopen(Path("missing").c_str(), "rb"), nullptr);
    EXPECT_EQ(CKivFileIO::Fopen(nullptr, "rb"), nullptr);

    folder.WriteFile("existing", Bytes{1, 2, 3, 4});
    ASSERT_TRUE(file.Save(Path("existing").c_str()));
    const unsigned char nine = 9;
    // Save keeps the old content: one byte written at position 1 turns 2 into 9 and leaves the
    // other three as they were.
    file.SetFilePosition(1, CKivFileIO::FILE_BEGIN);
    EXPECT_TRUE(file.Write(&nine, 1));
    file.Close();
    EXPECT_EQ(folder.ReadFile("existing"), (Bytes{1, 9, 3, 4}));

    FILE* raw = CKivFileIO::Fopen(Path("existing").c_str(), "rb");
    ASSERT_NE(raw, nullptr);
    std::fclose(raw);
}

TEST_F(CKivFileIOTest, NoFileMeansNoTransfer)
{
    // Without an open file the transfers return false and the position and size are -1; Close must
    // also cope with having nothing to close.
    CKivFileIO file;
    char buffer[4];
    EXPECT_FALSE(file.Read(buffer, 4));
    EXPECT_FALSE(file.Write(buffer, 4));
    EXPECT_FALSE(file.WriteOneLine("a"));
    EXPECT_FALSE(file.ReadOneLine2(buffer, 4));
    EXPECT_EQ(file.GetFilePosition(), -1);
    EXPECT_EQ(file.GetFileSize(), -1);
    file.Close();
}

TEST_F(CKivFileIOTest, RecordHelpersCountTheBudget)
{
    folder.WriteFile("data", FixtureBytes().I32(-3).U8(2).Bytes());
    CKivFileIO file;
    ASSERT_TRUE(file.Open(Path("data").c_str()));
    int remaining = 5;
    int value = 0;
    bool flag = false;
    // Loading takes the size of the value off the budget: 5 - 4 = 1 after the int and 1 - 1 = 0
    // after the one-byte flag, whose stored 2 reads as true.
    EXPECT_TRUE(file.LoadValue(value, &remaining));
    EXPECT_EQ(value, -3);
    EXPECT_TRUE(file.LoadValue(flag, &remaining));
    EXPECT_TRUE(flag);
    EXPECT_EQ(remaining, 0);
    // The budget drops even when the load fails, here from 0 to -1.
    EXPECT_FALSE(file.LoadValue(flag, &remaining));
    EXPECT_EQ(remaining, -1);
    EXPECT_FALSE(file.LoadValue(value, nullptr));
}

TEST_F(CKivFileIOTest, PathsGoThroughTheHostPathForm)
{
    // A UTF-8 name reaches the file system as it is.
    const std::string japanese = Path("\xE8\xA1\xA8.dat");
    CKivFileIO file;
    ASSERT_TRUE(file.Create(japanese.c_str()));
    file.Close();
    EXPECT_EQ(folder.ReadFile("\xE8\xA1\xA8.dat"), Bytes());

    // The host's path form holds 255 bytes.
    const std::string longName(255 - folder.Path().size() - 1, 'n');
    // Folder path, separator and name add up to the limit: a folder path of 40 bytes leaves 214
    // for the name, and 40 + 1 + 214 = 255. One byte more must be refused, not cut short.
    EXPECT_EQ(Path(longName.c_str()).size(), 255u);
    EXPECT_TRUE(file.Create(Path(longName.c_str()).c_str()));
    file.Close();
    EXPECT_FALSE(file.Create(Path((longName + "x").c_str()).c_str()));
    EXPECT_FALSE(file.Open(nullptr));
}

TEST_F(CKivFileIOTest, DeleteFile)
{
    folder.WriteFile("gone", Bytes{1});
    EXPECT_TRUE(CKivFileIO::DeleteFileA(Path("gone").c_str()));
    EXPECT_FALSE(CKivFileIO::PathFileExistsA(Path("gone").c_str()));
    EXPECT_FALSE(CKivFileIO::DeleteFileA(Path("gone").c_str()));
    EXPECT_FALSE(CKivFileIO::DeleteFileA(nullptr));
    EXPECT_FALSE(CKivFileIO::DeleteFileA("/"));
}

TEST_F(CKivFileIOTest, MoveFileReplacesTheTarget)
{
    folder.WriteFile("from", Bytes{1, 2});
    folder.WriteFile("to", Bytes{9});
    EXPECT_TRUE(CKivFileIO::MoveFile(Path("from").c_str(), Path("to").c_str()));
    EXPECT_EQ(folder.ReadFile("to"), (Bytes{1, 2}));
    EXPECT_FALSE(CKivFileIO::PathFileExistsA(Path("from").c_str()));

    // A move that fails keeps the target.
    EXPECT_FALSE(CKivFileIO::MoveFile(Path("from").c_str(), Path("to").c_str()));
    EXPECT_EQ(folder.ReadFile("to"), (Bytes{1, 2}));
}

TEST_F(CKivFileIOTest, PathFileExistsReportsFailuresToTheDebugOutput)
{
    folder.WriteFile("file", Bytes{1});
    // The debug output is shared and grows from call to call, so a comparison holds only for the
    // calls since the last clear.
    PlatformClearDebugOutput();
    EXPECT_TRUE(CKivFileIO::PathFileExistsA(Path("file").c_str()));
    EXPECT_EQ(PlatformDebugOutput(), "");

    // Pairs an error to inject with the text it should log. PathTooLong logs nothing, yet the call
    // still returns false.
    struct Case {
        GSErrCode error;
        const char* output;
    };
    const Case cases[] = {
        {IO::FileNotFound, "FileNotFound\n"}, {IO::NotAFile, "NotAFile\n"},
        {IO::AccessDenied, "AccessDenied\n"}, {IO::CreationError, "CreationError\n"},
        {IO::GeneralError, "Error\n"},       {IO::PathTooLong, ""},
    };
    for (const Case& c : cases) {
        PlatformSetIOError(IO::Location(Path("file").c_str(), CC_UTF8), c.error);
        PlatformClearDebugOutput();
        EXPECT_FALSE(CKivFileIO::PathFileExistsA(Path("file").c_str()));
        EXPECT_EQ(PlatformDebugOutput(), c.output);
    }
    // Takes the last injected error back; otherwise the location would not answer from the real
    // file again.
    PlatformSetIOError(IO::Location(Path("file").c_str(), CC_UTF8), NoError);

    PlatformClearDebugOutput();
    EXPECT_FALSE(CKivFileIO::PathFileExistsA(Path("missing").c_str()));
    EXPECT_FALSE(CKivFileIO::PathFileExistsA(folder.Path().c_str()));
    EXPECT_EQ(PlatformDebugOutput(), "FileNotFound\nNotAFile\n");
}

TEST_F(CKivFileIOTest, TempFileNamesAreFreshAndInTheTemporaryFolder)
{
    // The same prefix and number must give two names. The file already exists when the call
    // returns, which keeps its name taken.
    const std::string first = CKivFileIO::GetTempFileNameA("kiv", 7);
    const std::string second = CKivFileIO::GetTempFileNameA("kiv", 7);
    const std::string temporary = folder.Sandbox().TempFolder().string() + "/kiv";
    EXPECT_EQ(first.compare(0, temporary.size(), temporary), 0) << first;
    EXPECT_NE(first, second);
    EXPECT_TRUE(CKivFileIO::PathFileExistsA(first.c_str()));

    PlatformSetSpecialLocation(IO::FileSystem::TemporaryFolder, IO::Location());
    EXPECT_EQ(CKivFileIO::GetTempFileNameA("kiv", 0), "");
}

struct PathCase {
    const char* path;
    const char* extension;
    // Keeps the dot, and is a lone "." where the path has no extension.
    const char* findExtension;
    const char* withoutExtension;
    // Drops the folder and the extension, so "/a/b.tar.gz" gives "b.tar".
    const char* fileName;
    const char* changedToPL2;
};

class CKivFileIOPaths : public testing::TestWithParam<PathCase> {};

TEST_P(CKivFileIOPaths, Helpers)
{
    const PathCase& c = GetParam();
    // The extension starts at the last dot of the last path component. A dot in a folder name, a
    // leading dot and a trailing dot give none, but a trailing dot is still removed: "name."
    // becomes "name" and then "name.PL2".
    EXPECT_EQ(CKivFileIO::GetExtension(c.path), c.extension);
    EXPECT_EQ(CKivFileIO::PathFindExtension(c.path), c.findExtension);
    EXPECT_EQ(CKivFileIO::PathRemoveExtension(c.path), c.withoutExtension);
    EXPECT_EQ(CKivFileIO::PathFindFileName(c.path), c.fileName);
    EXPECT_EQ(CKivFileIO::ChangeExtension(c.path, "PL2"), c.changedToPL2);
}

// Cases are named by index because googletest accepts only letters, digits and underscores there,
// which the paths would break.
INSTANTIATE_TEST_SUITE_P(
    Cases, CKivFileIOPaths,
    testing::Values(PathCase{"/a/x.adj", "adj", ".adj", "/a/x", "x", "/a/x.PL2"},
                    PathCase{"/a/b.txt", "txt", ".txt", "/a/b", "b", "/a/b.PL2"},
                    PathCase{"/a/b", "", ".", "/a/b", "b", "/a/b.PL2"},
                    PathCase{"/dir.v2/b", "", ".", "/dir.v2/b", "b", "/dir.v2/b.PL2"},
                    PathCase{"/a/b.tar.gz", "gz", ".gz", "/a/b.tar", "b.tar", "/a/b.tar.PL2"},
                    PathCase{"name.", "", ".", "name", "name", "name.PL2"},
                    PathCase{"/a/.profile", "", ".", "/a/.profile", ".profile", "/a/.profile.PL2"},
                    PathCase{"/a/\xE8\xA1\xA8.adj", "adj", ".adj", "/a/\xE8\xA1\xA8", "\xE8\xA1\xA8",
                             "/a/\xE8\xA1\xA8.PL2"},
                    PathCase{"", "", ".", "", "", ".PL2"}),
    [](const testing::TestParamInfo<PathCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
