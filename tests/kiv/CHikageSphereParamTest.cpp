/*
 * Checks one sky-factor parameter record and the list that holds such records, in memory, in the
 * fixed byte form of a file, and in the versioned archive form. The helpers build the expected
 * bytes by hand, so a test compares the code under test with an independent layout rather than
 * with its own output. SampleFile lays out one record, ListRecord puts a count before several, and
 * BlockFile wraps a record with an id and a length; the list tests stack all three. Tests that
 * touch the disk get their files from the folder held by the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BlockTestSupport.h"
#include "CHikageSphereParam.h"
#include "FixtureBytes.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"
#include "SphereRecordSamples.h"

namespace {

using namespace block_test;

CSphereAngleParam Angle(bool valid, double x)
{
    // Just the in-use flag and x vary, so x is what tells one angle record from another in the
    // comparisons.
    return sphere_sample::Angle(valid, CKivCoord3D(x, 2.0, 3.0), 0.5, 0.25);
}

// Sky-factor data with an empty block, its ratio set, two angle records in use and a number.
CHikageSphereParam Sample()
{
    CHikageSphereParam p;
    p.block.ratio = 0.75;
    p.angles = {Angle(true, 1.0), Angle(true, 4.0)};
    p.number = 12;
    return p;
}

Bytes SampleFile(const CHikageSphereParam& p)
{
    // Just the ratio is carried over into the block that is written. The bytes therefore match p
    // only while its block holds no polygons, as in Sample().
    CSphereRatioBlock block;
    block.ratio = p.block.ratio;
    FixtureBytes b;
    b.I32(2000).Append(EmptySphereBlockFile(block)).I32(static_cast<int>(p.angles.size()));
    for (const CSphereAngleParam& a : p.angles) b.Append(AngleFile(a));
    return b.I32(p.number).Bytes();
}

class CHikageSphereParamFile : public testing::Test {
protected:
    KivTempFolder folder;
};

TEST(CHikageSphereParam, DefaultAndClear)
{
    CHikageSphereParam p;
    EXPECT_EQ(p.number, -1);
    EXPECT_EQ(p.block.ratio, -1.0);
    EXPECT_TRUE(p.angles.empty());
    EXPECT_TRUE(p == CHikageSphereParam());
    CHikageSphereParam full = Sample();
    // A filled block is put in first, so that Clear() has polygons to remove as well as numbers to
    // reset.
    full.block = sphere_sample::Block();
    EXPECT_TRUE(full != p);
    full.Clear();
    EXPECT_EQ(full.number, -1);
    EXPECT_EQ(full.block.ratio, -1.0);
    EXPECT_TRUE(full.block.blocks.empty());
    EXPECT_TRUE(full.angles.empty());
}

TEST(CHikageSphereParam, EqualityLooksAtEveryPart)
{
    const CHikageSphereParam a = Sample();
    CHikageSphereParam b = a;
    EXPECT_TRUE(a == b);
    b.number = 13;
    EXPECT_FALSE(a == b);
    // Going back to a full copy before each change leaves one differing part at a time, so every
    // failure to compare equal has a single cause.
    b = a;
    b.angles[1].altitude = 0.3;
    EXPECT_FALSE(a == b);
    b = a;
    b.block.ratio = 0.5;
    EXPECT_FALSE(a == b);
}

TEST(CHikageSphereParam, SearchByNumber)
{
    CHikageSphereParamArray list;
    EXPECT_EQ(list.Search(3), -1);
    list.resize(3);
    list[0].number = 5;
    list[1].number = 3;
    list[2].number = 3;
    // Entries 1 and 2 both carry number 3; the first match is returned. A number that is absent,
    // or an empty list, gives -1.
    EXPECT_EQ(list.Search(3), 1);
    EXPECT_EQ(list.Search(4), -1);
}

TEST_F(CHikageSphereParamFile, RecordByteForByte)
{
    const CHikageSphereParam p = Sample();
    const Bytes bytes = SampleFile(p);
    // The leading id, the empty block, the angle count, two angle records of 45 bytes and the
    // number make 145 bytes.
    EXPECT_EQ(bytes.size(), 4u + 43u + 4u + 2u * 45u + 4u);
    kiv_record::ExpectFileForm(folder, bytes, CHikageSphereParam(), p);
    // Angle records read before do not stay with the loaded ones.
    CHikageSphereParam before;
    before.angles = {Angle(true, 9.0)};
    kiv_record::ExpectFileRead(folder, bytes, before, p);
    // The altered copy differs just in its first four bytes, 2001 in place of 2000, so its refusal
    // rests on the leading id.
    kiv_record::ExpectFileRefused(folder, bytes, CHikageSphereParam(),
                                  {FixtureBytes().I32(2001).Append(Bytes(bytes.begin() + 4, bytes.end())).Bytes()});
}

TEST_F(CHikageSphereParamFile, AngleRecordsNotInUseAreDropped)
{
    CHikageSphereParam stored = Sample();
    // The unused record goes between the two used ones, so the load must also keep the order of
    // those that remain. The stored count is 3, yet two records are loaded.
    stored.angles.insert(stored.angles.begin() + 1, Angle(false, 7.0));
    const Bytes bytes = SampleFile(stored);
    const CHikageSphereParam expected = Sample();
    kiv_record::ExpectFileRead(folder, bytes, CHikageSphereParam(), expected);
    // Saving writes the shortened list: 190 bytes were read, and 190 - 45 = 145 are written back.
    EXPECT_EQ(folder.SavedBytes(expected).size(), bytes.size() - 45u);
}

TEST_F(CHikageSphereParamFile, RoundTripOfAFullBlock)
{
    CHikageSphereParam p = Sample();
    p.block = sphere_sample::Block();
    // The file record of a projected polygon does not keep its merge mark.
    p.block.blocks[0].mergeMark = false;
    const Bytes bytes = folder.SavedBytes(p);
    kiv_record::ExpectFileRead(folder, bytes, CHikageSphereParam(), p);
    for (int version : {2, 31, 36}) {
        kiv_record::ExpectArchiveRead(version, kiv_record::ArchiveBytes(version, p), CHikageSphereParam(), p);
    }
}

TEST(CHikageSphereParam, ArchiveFormByteForByte)
{
    CHikageSphereParam p;
    p.number = 4;
    for (int version : {1, 2, 36}) {
        kiv_record::ExpectArchiveForm(version, EmptySphereForm(version, 4), CHikageSphereParam(), p);
        kiv_record::ExpectArchiveRefused(version, EmptySphereForm(version, 4), Sample());
    }
}

// A list record: the count, then the records.
Bytes ListRecord(const std::vector<CHikageSphereParam>& records)
{
    FixtureBytes b;
    b.I32(static_cast<int>(records.size()));
    for (const CHikageSphereParam& p : records) b.Append(SampleFile(p));
    return b.Bytes();
}

// A block file holding one block.
Bytes BlockFile(int id, const Bytes& record)
{
    // The length counts the record alone, without the eight bytes of id and length before it.
    return FixtureBytes().I32(id).I32(static_cast<int>(record.size())).Append(record).Bytes();
}

TEST_F(CHikageSphereParamFile, BlockReaderCountsEveryByte)
{
    // The length is what the caller states, which need not agree with the bytes in the file. The
    // size is that of the list after the call.
    struct Case {
        Bytes bytes;
        int length;
        int result;
        std::size_t size;
    };
    CHikageSphereParam second = Sample();
    second.number = 13;
    // The count and two records of 145 bytes make 294 bytes.
    const Bytes two = ListRecord({Sample(), second});
    // A read succeeds when the records use up the stated length exactly. A zero count in 4 bytes
    // gives an empty list, but in 8 bytes it leaves 4 over and fails. A negative count, a count
    // too large for the data, a cut-off count and a last record short of one byte fail as well.
    const Case cases[] = {
        {FixtureBytes().I32(0).Bytes(), 4, 1, 0},
        {FixtureBytes().I32(0).I32(0).Bytes(), 8, 0, 1},
        {two, static_cast<int>(two.size()), 1, 2},
        {FixtureBytes().Append(two).I32(0).Bytes(), static_cast<int>(two.size()) + 4, 0, 1},
        {FixtureBytes().I32(-1).Bytes(), 4, 0, 1},
        {FixtureBytes().I32(1000000).Bytes(), 4, 0, 1},
        {FixtureBytes().I16(0).Bytes(), 2, 0, 1},
        {Bytes(two.begin(), two.end() - 1), static_cast<int>(two.size()), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        CKivFileIO file;
        ASSERT_TRUE(folder.OpenWith(file, c.bytes));
        // The list starts with one entry, so a size of 1 after a failed read shows that the entry
        // was kept, while a good read replaces it.
        CHikageSphereParamArray list(1);
        EXPECT_EQ(CHikageSphereParamArray::ReadData(file, c.length, &list, nullptr), c.result);
        EXPECT_EQ(list.size(), c.size);
    }
}

TEST_F(CHikageSphereParamFile, ListFromThePL2FileOrElseTheAdjFile)
{
    CHikageSphereParam second = Sample();
    second.number = 30;
    const CHikageSphereParamArray expected{Sample(), second};
    const Bytes record = ListRecord({Sample(), second});
    const std::string path = folder.File("plan.txt");

    // With neither file present the load still reports success, and the two entries held before
    // are gone.
    CHikageSphereParamArray list(2);
    EXPECT_TRUE(list.LoadData2(path.c_str()));
    EXPECT_TRUE(list.empty());

    // Only an "adj" file, the list in block 9 after another block.
    folder.WriteFile("plan.adj", FixtureBytes().Append(BlockFile(3, {1, 2, 3, 4})).Append(BlockFile(9, record)).Bytes());
    EXPECT_TRUE(list.LoadData2(path.c_str()));
    EXPECT_TRUE(list == expected);

    // A "PL2" file takes precedence; its block 175 holds one record.
    folder.WriteFile("plan.PL2", BlockFile(175, ListRecord({second})));
    EXPECT_TRUE(list.LoadData2(path.c_str()));
    EXPECT_TRUE(list == CHikageSphereParamArray{second});

    // A "PL2" file without block 175 sends the reader to the "adj" file.
    folder.WriteFile("plan.PL2", BlockFile(4, {0, 0, 0, 0}));
    EXPECT_TRUE(list.LoadData2(path.c_str()));
    EXPECT_TRUE(list == expected);

    // A damaged block gives an empty list.
    folder.WriteFile("plan.PL2", BlockFile(175, Bytes(record.begin(), record.end() - 2)));
    // The good "adj" file is still in the folder but is not consulted: a block 175 that is present
    // and damaged ends the search, unlike one that is absent.
    EXPECT_TRUE(list.LoadData2(path.c_str()));
    EXPECT_TRUE(list.empty());
}

TEST_F(CHikageSphereParamFile, SavedIntoAnExistingAdjFile)
{
    CHikageSphereParamArray list{Sample()};
    const std::string path = folder.File("site.PL2");
    // Saving does not create the "adj" file; without one it returns false.
    EXPECT_FALSE(list.SaveData(path.c_str()));

    folder.WriteFile("site.adj", BlockFile(9, ListRecord({})));
    ASSERT_TRUE(list.SaveData(path.c_str()));
    // The block is replaced and its length grows from 4 to 149 bytes, the count plus one record of
    // 145.
    EXPECT_EQ(folder.ReadFile("site.adj"), BlockFile(9, ListRecord({Sample()})));
    CHikageSphereParamArray read;
    // The path names a "PL2" file that does not exist, so this load takes the "adj" route.
    EXPECT_TRUE(read.LoadData2(path.c_str()));
    EXPECT_TRUE(read == list);
}

} // namespace
