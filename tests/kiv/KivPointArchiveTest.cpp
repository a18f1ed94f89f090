/*
 * Checks the versioned archive form of the point types, first as exact bytes written and then as
 * values read back. Version 1 stores bare numbers, version 2 puts the class name before each
 * record, and version 9 adds the second height and the outline types. One Serialize method both
 * writes and reads, and the archive it is given decides the direction and the version. The later
 * tests feed cut or corrupt records, which must fail, and for an outline must leave the old
 * content in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CKivCoord2D.h"
#include "CKivCoord3D.h"
#include "CKivCoord3DEx.h"
#include "FixtureBytes.h"
#include "KivArchiveForms.h"
#include "KivRecordChecks.h"
#include "MemoryKivArchive.h"
#include "Truncations.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Taking the value by copy lets callers pass constants and temporaries, although Serialize works
// on a modifiable object.
template <class T>
Bytes Written(T value, int version)
{
    return kiv_record::ArchiveBytes(version, value);
}

// Every proper prefix of a record is refused without reading past it.
template <class T>
void ExpectEveryPrefixRefused(const Bytes& bytes, int version)
{
    for (const Bytes& prefix : Truncations(bytes)) {
        MemoryKivArchive in(version, prefix);
        T value;
        EXPECT_FALSE(value.Serialize(in)) << "prefix of " << prefix.size() << " bytes";
        // A false return is not enough, since the archive itself must also hold an error code.
        EXPECT_NE(in.GetError(), 0);
    }
}

// The expected bytes nest: the name and second height come first, then a whole CKivCoord3D record.
// For (1, 2, 3, 4) the 4 therefore precedes the record of 1, 2, 3.
FixtureBytes Coord3DExForm(double x, double y, double z, double z2)
{
    FixtureBytes b;
    b.Str("CKivCoord3DEx").F64(z2).Append(Coord3DForm(x, y, z));
    return b;
}

TEST(KivPointArchive, Coord2DWithAndWithoutTag)
{
    EXPECT_EQ(Written(CKivCoord2D(1.5, -2), 2), Coord2DForm(1.5, -2));
    EXPECT_EQ(Written(CKivCoord2D(1.5, -2), 1), FixtureBytes().F64(1.5).F64(-2).Bytes());
}

TEST(KivPointArchive, Coord3DWritesHeightBeforeThePlanPoint)
{
    EXPECT_EQ(Written(CKivCoord3D(1, 2, 3), 2), Coord3DForm(1, 2, 3));
    EXPECT_EQ(Written(CKivCoord3D(1, 2, 3), 1), FixtureBytes().F64(3).F64(1).F64(2).Bytes());
}

TEST(KivPointArchive, Coord3DExCarriesItsSecondHeightFromVersion9)
{
    EXPECT_EQ(Written(CKivCoord3DEx(1, 2, 3, 4), 9), Coord3DExForm(1, 2, 3, 4).Bytes());
    EXPECT_EQ(Written(CKivCoord3DEx(1, 2, 3, 4), 8), Coord3DForm(1, 2, 3));

    // A version-8 record leaves the second height as it was.
    MemoryKivArchive in(8, Coord3DForm(1, 2, 3));
    CKivCoord3DEx read(0, 0, 0, 7);
    EXPECT_TRUE(read.Serialize(in));
    EXPECT_EQ(read, CKivCoord3DEx(1, 2, 3, 7));
    EXPECT_EQ(in.GetReadRemaining(), 0);
}

TEST(KivPointArchive, CrsPntAndItsArrayFromVersion9Only)
{
    const CKivCoord3DExCrsPnt centre(CKivCoord3DEx(1, 2, 3, 4), 2);
    EXPECT_EQ(Written(centre, 9),
              FixtureBytes().Str("CKivCoord3DExCrsPnt").I32(2).Append(Coord3DExForm(1, 2, 3, 4).Bytes()).Bytes());
    EXPECT_TRUE(Written(centre, 8).empty());

    CKivCoord3DExCrsPntArray outline;
    outline.push_back(CKivCoord3DExCrsPnt(CKivCoord3DEx(0, 0, 1, 0)));
    outline.push_back(centre);
    // The outline stores its name and vertex count, then each vertex with its own name and its
    // kind ahead of the point.
    const Bytes expected = FixtureBytes()
                               .Str("CKivCoord3DExCrsPntArray")
                               .I32(2)
                               .Str("CKivCoord3DExCrsPnt")
                               .I32(0)
                               .Append(Coord3DExForm(0, 0, 1, 0).Bytes())
                               .Str("CKivCoord3DExCrsPnt")
                               .I32(2)
                               .Append(Coord3DExForm(1, 2, 3, 4).Bytes())
                               .Bytes();
    EXPECT_EQ(Written(outline, 9), expected);
    EXPECT_TRUE(Written(outline, 8).empty());

    // Reading below version 9 takes nothing and changes nothing.
    MemoryKivArchive in(8, FixtureBytes().I32(5).Bytes());
    CKivCoord3DExCrsPntArray read = outline;
    EXPECT_TRUE(read.Serialize(in));
    EXPECT_EQ(read, outline);
    // The archive holds a 5 that could pass for a count, so position 0 shows that it was not even
    // looked at.
    EXPECT_EQ(in.Position(), 0u);
}

TEST(KivPointArchive, RoundTrips)
{
    // The versions lie on both sides of each change of form: 1 and 2 for the names, 8 and 9 for
    // the second height and outlines.
    for (int version : {1, 2, 8, 9, 10}) {
        MemoryKivArchive out(version);
        CKivCoord2D p2(0.1, -0.2);
        CKivCoord3D p3(1e10, -1e-10, 3.25);
        CKivCoord3DEx pe(5, 6, 7, 8);
        CKivCoord3DExCrsPntArray outline;
        outline.push_back(CKivCoord3DExCrsPnt(CKivCoord3DEx(1, 2, 3, 4), 1));
        // Four records share one archive, so a record that reads too much or too little upsets the
        // next one or the final remaining count.
        ASSERT_TRUE(p2.Serialize(out) && p3.Serialize(out) && pe.Serialize(out) && outline.Serialize(out));

        MemoryKivArchive in = out.Reader();
        CKivCoord2D r2;
        CKivCoord3D r3;
        CKivCoord3DEx re;
        CKivCoord3DExCrsPntArray routline;
        ASSERT_TRUE(r2.Serialize(in) && r3.Serialize(in) && re.Serialize(in) && routline.Serialize(in));
        EXPECT_EQ(in.GetReadRemaining(), 0);
        // Members are compared one by one because the points' own == allows a tolerance, under
        // which -1e-10 would pass as 0.
        EXPECT_EQ(r2.x, p2.x);
        EXPECT_EQ(r2.y, p2.y);
        EXPECT_EQ(r3.x, p3.x);
        EXPECT_EQ(r3.y, p3.y);
        EXPECT_EQ(r3.z, p3.z);
        EXPECT_EQ(re.x, pe.x);
        EXPECT_EQ(re.z2, version >= 9 ? pe.z2 : 0.0);
        EXPECT_EQ(routline.size(), version >= 9 ? 1u : 0u);
        if (version >= 9) {
            EXPECT_EQ(routline, outline);
        }
    }
}

TEST(KivPointArchive, TruncatedRecordsAreRefused)
{
    ExpectEveryPrefixRefused<CKivCoord2D>(Coord2DForm(1, 2), 2);
    ExpectEveryPrefixRefused<CKivCoord3D>(Coord3DForm(1, 2, 3), 2);
    ExpectEveryPrefixRefused<CKivCoord3DEx>(Coord3DExForm(1, 2, 3, 4).Bytes(), 9);
    CKivCoord3DExCrsPntArray outline;
    outline.push_back(CKivCoord3DExCrsPnt(CKivCoord3DEx(1, 2, 3, 4), 1));
    ExpectEveryPrefixRefused<CKivCoord3DExCrsPntArray>(Written(outline, 9), 9);
}

TEST(KivPointArchive, CorruptOutlineCountLeavesTheOutline)
{
    CKivCoord3DExCrsPntArray kept;
    kept.push_back(CKivCoord3DExCrsPnt(CKivCoord3DEx(9, 9, 9, 9), 0));
    // The counts are negative, far beyond the data, and one more than the vertices present. In the
    // last case a whole vertex can be read before the failure, and the target must still keep its
    // old content.
    const Bytes cases[] = {
        FixtureBytes().Str("CKivCoord3DExCrsPntArray").I32(-1).Bytes(),
        FixtureBytes().Str("CKivCoord3DExCrsPntArray").I32(1000000).Bytes(),
        FixtureBytes().Str("CKivCoord3DExCrsPntArray").I32(2).Append(Written(kept[0], 9)).Bytes(),
    };
    for (const Bytes& bytes : cases) {
        MemoryKivArchive in(9, bytes);
        CKivCoord3DExCrsPntArray read = kept;
        EXPECT_FALSE(read.Serialize(in));
        EXPECT_EQ(read, kept);
    }
}

} // namespace
