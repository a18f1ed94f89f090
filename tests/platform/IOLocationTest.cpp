/*
 * Pins down how locations normalise, convert and edit paths, and how names split off their
 * extensions. Locations are built from text, changed one local name at a time, and read back
 * through ToPath, either as a UniString or as bytes in a fixed buffer with a chosen character
 * code. Names are treated purely as text, so the extension tests also pass whole paths. No test
 * here touches the disk.
 */
#include "IOLocation.hpp"
#include "IOName.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A failed conversion becomes the text "<error>", so one comparison checks both the status and the
// path.
std::u16string PathOf(const IO::Location& loc)
{
    GS::UniString path;
    if (loc.ToPath(&path) != NoError) return u"<error>";
    return path.ToU16String();
}

TEST(IOLocation, PathsAreNormalised)
{
    // Runs of slashes shrink to one and a trailing slash goes, but the root keeps its only slash.
    EXPECT_EQ(PathOf(IO::Location(u"//a///b/")), u"/a/b");
    EXPECT_EQ(PathOf(IO::Location(u"/")), u"/");
    EXPECT_EQ(PathOf(IO::Location("rel/x", CC_UTF8)), u"rel/x");
    EXPECT_EQ(IO::Location(u"/a/b/"), IO::Location(u"/a//b"));
    EXPECT_TRUE(IO::Location(u"").IsEmpty());
    EXPECT_EQ(PathOf(IO::Location()), u"<error>");
}

TEST(IOLocation, ToPathIntoTheHostPathString)
{
    const IO::Location loc(u"/設定/スメトラ");
    char path[IO::MaxPathBytes];
    ASSERT_EQ(loc.ToPath(path, IO::MaxPathBytes, CC_UTF8), NoError);
    EXPECT_EQ(std::string(path), reinterpret_cast<const char*>(u8"/設定/スメトラ"));
    // The same buffer is used again, and the path is now shorter: 1 + 4 + 1 + 8 = 14 bytes at two
    // per character, against 20 in UTF-8.
    ASSERT_EQ(loc.ToPath(path, IO::MaxPathBytes, CC_ShiftJIS), NoError);
    EXPECT_EQ(std::string(path), "/\x90\xDD\x92\xE8/\x83\x58\x83\x81\x83\x67\x83\x89");
    EXPECT_EQ(IO::Location(path, CC_ShiftJIS), loc);
}

TEST(IOLocation, ToPathRefusesWhatDoesNotFit)
{
    char path[IO::MaxPathBytes];
    const std::u16string longest = u"/" + std::u16string(254, u'a');  // 255 bytes and the NUL
    EXPECT_EQ(IO::Location(longest).ToPath(path, IO::MaxPathBytes, CC_UTF8), NoError);
    EXPECT_EQ(std::string(path).size(), 255u);
    // One more character makes 256 bytes, which leaves no room for the NUL. The buffer is emptied
    // rather than left with a shortened path that could name another file.
    EXPECT_EQ(IO::Location(longest + u"b").ToPath(path, IO::MaxPathBytes, CC_UTF8), IO::PathTooLong);
    EXPECT_STREQ(path, "");
    // 85 three-byte characters fit in UTF-8 (255 bytes), 86 do not.
    EXPECT_EQ(IO::Location(u"/" + std::u16string(84, u'ス')).ToPath(path, IO::MaxPathBytes, CC_UTF8), NoError);
    // The slash and 85 characters take 1 + 85 * 3 = 256 bytes, one too many once the NUL is added;
    // with 84 characters it is 253.
    EXPECT_EQ(IO::Location(u"/" + std::u16string(85, u'ス')).ToPath(path, IO::MaxPathBytes, CC_UTF8),
              IO::PathTooLong);
    // Code page 932 has no é. ToPath refuses the whole path here, unlike the UniString conversion,
    // which would write "?" and so name a different file.
    EXPECT_EQ(IO::Location(u"/caf\u00E9").ToPath(path, IO::MaxPathBytes, CC_ShiftJIS), IO::PathNotConvertible);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(IO::Location().ToPath(path, IO::MaxPathBytes, CC_UTF8), IO::InvalidLocation);
    EXPECT_EQ(IO::Location(u"/a").ToPath(path, 0, CC_UTF8), IO::PathTooLong);
}

TEST(IOLocation, LocalNames)
{
    IO::Location loc(u"/root");
    EXPECT_EQ(loc.AppendToLocal(IO::Name(u"ORVEK Software")), NoError);
    EXPECT_EQ(loc.AppendToLocal(u"スメトラ"), NoError);
    EXPECT_EQ(PathOf(loc), u"/root/ORVEK Software/スメトラ");
    IO::Name last;
    EXPECT_EQ(loc.GetLastLocalName(&last), NoError);
    EXPECT_EQ(last.ToString(), GS::UniString(u"スメトラ"));
    EXPECT_EQ(loc.SetLastLocalName(u"x.csv"), NoError);
    EXPECT_EQ(PathOf(loc), u"/root/ORVEK Software/x.csv");
    EXPECT_EQ(loc.DeleteLastLocalName(), NoError);
    EXPECT_EQ(loc.DeleteLastLocalName(), NoError);
    EXPECT_EQ(PathOf(loc), u"/root");
    // Removing the only name leaves the root, which is still a valid location. The root itself has
    // no last name, so the next delete and the lookup fail, while appending works again and adds
    // no second slash.
    EXPECT_EQ(loc.DeleteLastLocalName(), NoError);
    EXPECT_EQ(PathOf(loc), u"/");
    EXPECT_EQ(loc.DeleteLastLocalName(), IO::InvalidLocation);
    EXPECT_EQ(loc.GetLastLocalName(&last), IO::InvalidLocation);
    EXPECT_EQ(loc.AppendToLocal(u"top"), NoError);
    EXPECT_EQ(PathOf(loc), u"/top");
}

TEST(IOLocation, InvalidNamesAreRefused)
{
    IO::Location loc(u"/a");
    // An empty name or "." would stay on the same level, ".." would climb, and "b/c" would go down
    // two levels. Each is refused by both calls, and loc must come through unchanged.
    for (const char16_t* bad : {u"", u"b/c", u".", u".."}) {
        EXPECT_EQ(loc.AppendToLocal(bad), IO::InvalidName);
        EXPECT_EQ(loc.SetLastLocalName(bad), IO::InvalidName);
    }
    EXPECT_EQ(PathOf(loc), u"/a");
    IO::Location empty;
    EXPECT_EQ(empty.AppendToLocal(u"b"), IO::InvalidLocation);
}

// The flag is separate from the extension text because "a." has an extension that is empty, while
// "b" has none; both give an empty string.
struct ExtensionCase {
    std::u16string name;
    bool has;
    std::u16string extension;
    std::u16string base;
};

TEST(IOName, Extensions)
{
    const std::vector<ExtensionCase> cases = {
        {u"b.txt", true, u"txt", u"b"},
        {u"b", false, u"", u"b"},
        {u"archive.tar.gz", true, u"gz", u"archive.tar"},
        {u".profile", false, u"", u".profile"},
        {u"a.", true, u"", u"a"},
        {u"/x/dir.d/b", false, u"", u"/x/dir.d/b"},  // a dot of a folder is no extension
        {u"/x/dir.d/b.adj", true, u"adj", u"/x/dir.d/b"},
        {u"スメトラ　求積表.csv", true, u"csv", u"スメトラ　求積表"},
    };
    for (const ExtensionCase& c : cases) {
        const IO::Name name(c.name.c_str());
        EXPECT_EQ(name.HasExtension(), c.has);
        EXPECT_EQ(name.GetExtension().ToU16String(), c.extension);
        EXPECT_EQ(name.GetBase().ToU16String(), c.base);
    }
}

TEST(IOName, ChangeExtensionOfAWholePath)
{
    const auto change = [](const char16_t* path) {
        IO::Name name(path);
        // With no extension present the delete changes nothing, so "/d/b" simply gains ".PL2". In
        // "/d.e/b" the dot belongs to the folder and must stay.
        name.DeleteExtension().AppendExtension(u"PL2");
        return name.ToString().ToU16String();
    };
    EXPECT_EQ(change(u"/d/x.adj"), u"/d/x.PL2");
    EXPECT_EQ(change(u"/d/b"), u"/d/b.PL2");
    EXPECT_EQ(change(u"/d.e/b"), u"/d.e/b.PL2");
    IO::Name name(u"x");
    // An empty extension adds no dot either: the result is "x", not "x.".
    EXPECT_EQ(name.AppendExtension(u"").ToString(), GS::UniString(u"x"));
}

}  // namespace
