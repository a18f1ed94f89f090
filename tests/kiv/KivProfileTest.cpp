/*
 * Checks the lookup of values in INI files and the Windows-style profile calls. The tests write a
 * small file and ask for keys by section. They pin strict parsing: lines must end in CR LF, blanks
 * count as part of names and values, and a value stops at a semicolon or a second equal sign.
 * Section and key names ignore case.
 */
#include <gtest/gtest.h>

#include <string>

#include "KivProfile.h"
#include "KivTempFolder.h"

namespace {

class KivProfile : public testing::Test {
protected:
    // Writes the INI text and returns its path.
    std::string Ini(const std::string& text)
    {
        folder.WriteFile("settings.ini", text);
        return folder.File("settings.ini");
    }

    // The value of the key, or "<none>".
    std::string Lookup(const std::string& path, const char* section, const char* key)
    {
        std::string value;
        return GetProfileString(path.c_str(), section, key, value) ? value : "<none>";
    }

    KivTempFolder folder;
};

TEST_F(KivProfile, CrLfFileWithComment)
{
    const std::string path = Ini("[Sec]\r\nKey=Value ; note\r\n");
    // The value is cut at the semicolon and not trimmed, so the blank before it stays.
    EXPECT_EQ(Lookup(path, "Sec", "Key"), "Value ");
}

TEST_F(KivProfile, BlanksAroundTheEqualSignBelongToKeyAndValue)
{
    const std::string path = Ini("[Sec]\r\nKey = Value\r\n");
    EXPECT_EQ(Lookup(path, "Sec", "Key"), "<none>");
    EXPECT_EQ(Lookup(path, "Sec", "Key "), " Value");
}

TEST_F(KivProfile, ValueEndsAtTheNextEqualSign)
{
    const std::string path = Ini("[Sec]\r\nK=a=b\r\n");
    EXPECT_EQ(Lookup(path, "Sec", "K"), "a");
}

TEST_F(KivProfile, LineFeedOnlyFileMatchesNoHeader)
{
    // Without carriage returns the header is not recognized, so its key cannot be found either.
    const std::string path = Ini("[Sec]\nKey=Value\n");
    EXPECT_EQ(Lookup(path, "Sec", "Key"), "<none>");
}

TEST_F(KivProfile, SectionsEndAtTheNextHeader)
{
    const std::string path = Ini(
        "Key=outside\r\n"
        "[Other]\r\n"
        "Key=other\r\n"
        "[Sec]\r\n"
        "; a comment\r\n"
        "NoEqualSign\r\n"
        "Empty=\r\n"
        "=lonely\r\n"
        "First=1\r\n"
        "[Next]\r\n"
        "Second=2\r\n"
        "[sec]\r\n"
        "Second=again\r\n");
    EXPECT_EQ(Lookup(path, "Sec", "First"), "1");
    EXPECT_EQ(Lookup(path, "Other", "Key"), "other");
    // A key of a later section is not taken; a repeated header opens the section again (case ignored).
    EXPECT_EQ(Lookup(path, "Sec", "Second"), "again");
    EXPECT_EQ(Lookup(path, "SEC", "first"), "1");
    // A key with nothing after the equal sign counts as missing, not as an empty value.
    EXPECT_EQ(Lookup(path, "Sec", "Empty"), "<none>");
    EXPECT_EQ(Lookup(path, "Sec", "lonely"), "<none>");
    EXPECT_EQ(Lookup(path, "Sec", "Missing"), "<none>");
    EXPECT_EQ(Lookup(path, "Missing", "Key"), "<none>");
}

TEST_F(KivProfile, HeaderIsComparedAsAWholeLine)
{
    // A trailing blank or comment spoils the header, so the keys below it belong to no section
    // named Sec.
    const std::string path = Ini("[Sec] \r\nA=1\r\n[Sec]; c\r\nB=2\r\n");
    EXPECT_EQ(Lookup(path, "Sec", "A"), "<none>");
    EXPECT_EQ(Lookup(path, "Sec", "B"), "<none>");
}

TEST_F(KivProfile, MissingFile)
{
    EXPECT_EQ(Lookup(folder.File("none.ini"), "Sec", "Key"), "<none>");
}

TEST_F(KivProfile, PrivateProfileStringCopiesValueOrDefault)
{
    const std::string path = Ini("[Sec]\r\nKey=abcdef\r\n");
    char buffer[5] = "????";
    // Five bytes hold four characters and the terminator, so "abcdef" is cut to "abcd". The call
    // returns 0 even though it copied text, so callers cannot use the result as a length.
    EXPECT_EQ(GetPrivateProfileString("Sec", "Key", "def", buffer, sizeof buffer, path.c_str()), 0u);
    EXPECT_STREQ(buffer, "abcd");
    GetPrivateProfileString("Sec", "Other", "xy", buffer, sizeof buffer, path.c_str());
    EXPECT_STREQ(buffer, "xy");
    GetPrivateProfileString("Sec", "Other", nullptr, buffer, sizeof buffer, path.c_str());
    EXPECT_STREQ(buffer, "");
    buffer[0] = 'k';
    // With a size of 0 nothing is written, not even a terminator, so the marker survives.
    GetPrivateProfileString("Sec", "Key", "def", buffer, 0, path.c_str());
    EXPECT_EQ(buffer[0], 'k');
}

TEST_F(KivProfile, PrivateProfileIntParsesTheLeadingNumber)
{
    const std::string path = Ini("[Sec]\r\nA=12abc\r\nB=abc\r\nC=-7\r\nD=99999999999\r\n");
    EXPECT_EQ(GetPrivateProfileInt("Sec", "A", 5, path.c_str()), 12);
    // A value without leading digits gives 0; the default of 5 is only for a missing key such as
    // E. The oversized D is held at the largest int.
    EXPECT_EQ(GetPrivateProfileInt("Sec", "B", 5, path.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileInt("Sec", "C", 5, path.c_str()), -7);
    EXPECT_EQ(GetPrivateProfileInt("Sec", "D", 5, path.c_str()), 2147483647);
    EXPECT_EQ(GetPrivateProfileInt("Sec", "E", 5, path.c_str()), 5);
    // Writing returns 0 and leaves the file alone, as the next read still gives 12.
    EXPECT_EQ(WritePrivateProfileString("Sec", "A", "1", path.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileInt("Sec", "A", 5, path.c_str()), 12);
}

} // namespace
