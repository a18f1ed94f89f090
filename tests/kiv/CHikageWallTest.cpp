/*
 * Checks the wall faces used for shadow work: their drawing commands, their table of numbers and
 * measures, the index over them, and the points that lie on them. The first half builds file
 * records and archive forms by hand and compares them byte for byte with what the classes read and
 * write. The second half takes faces from the sides of small blocks, turns points between plan and
 * wall coordinates, and finds a side again after its block was edited. A face refers to its side
 * by block number and vertex number, so these two values link the faces, the index and the points,
 * and must be renewed when the block list changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "BlockTestSupport.h"
#include "CHikageWall.h"
#include "CKivBlockCubeArray.h"
#include "FixtureBytes.h"
#include "KivRecordChecks.h"
#include "KivTempFolder.h"

namespace {

using namespace block_test;

GFCMD Command(short code, std::initializer_list<unsigned char> operands)
{
    GFCMD command;
    command.code = code;
    std::size_t k = 0;
    // There is no bound check here, so the list must not be longer than the operand array.
    for (unsigned char byte : operands) command.operands[k++] = byte;
    return command;
}

GFCMD FloatCommand(short code, float a, float b)
{
    GFCMD command;
    command.code = code;
    // The floats are copied as raw bytes, the first at offset 0 and the second at offset 4,
    // because the operands are a plain byte array.
    std::memcpy(command.operands, &a, 4);
    std::memcpy(command.operands + 4, &b, 4);
    return command;
}

// The code decides how many operands take part in a comparison: two bytes for -2, four for -1, all
// eight for -4, and none for 0 and 9. The codes themselves must agree even when no operand counts,
// as 9 against 8 shows.
TEST(GFCMD, EqualOperandsByTheCodesLayout)
{
    // Bytes beyond a code's operands do not count.
    EXPECT_TRUE(Command(-2, {1, 2, 9}) == Command(-2, {1, 2, 7}));
    EXPECT_FALSE(Command(-2, {1, 2}) == Command(-2, {1, 3}));
    EXPECT_TRUE(Command(-1, {1, 2, 3, 4, 5}) == Command(-1, {1, 2, 3, 4, 6}));
    EXPECT_FALSE(Command(-1, {1, 2, 3, 4}) == Command(-1, {1, 2, 3, 5}));
    EXPECT_FALSE(Command(-4, {0, 0, 0, 0, 0, 0, 0, 1}) == Command(-4, {}));
    EXPECT_TRUE(Command(0, {1}) == Command(0, {2}));
    EXPECT_TRUE(Command(9, {1}) == Command(9, {2}));
    EXPECT_FALSE(Command(9, {}) == Command(8, {}));
    // Floats by value: 0 and -0 are equal.
    EXPECT_TRUE(FloatCommand(2, 0.0f, 1.0f) == FloatCommand(2, -0.0f, 1.0f));
    EXPECT_FALSE(FloatCommand(3, 1.0f, 1.0f) == FloatCommand(3, 1.0f, 2.0f));
    // For this code the second float is passed over, so 1 and 2 compare equal there, while code 3
    // tells them apart.
    EXPECT_TRUE(FloatCommand(-3, 1.0f, 1.0f) == FloatCommand(-3, 1.0f, 2.0f));
}

CHikageWallTable Table()
{
    CHikageWallTable t;
    t.blockNo = 3;
    t.vertexNo = 1;
    t.sortNo = 5;
    // The measures below agree with these two ends: from (1, 2) to (4, 6) is 3 by 4, so the length
    // is 5, the cosine 0.6 and the sine 0.8. The lowest bottom is the smaller of 0.5 and 0.25, the
    // highest top the larger of 10 and 11.
    t.start = BldPntTag{1.0f, 2.0f, 0.5f, 10.0f, 0.5f, 4.0f, 1, 2, 0};
    t.end = BldPntTag{4.0f, 6.0f, 0.25f, 11.0f, 0.25f, 5.0f, 1, 2, 0};
    t.cos = 0.6f;
    t.sin = 0.8f;
    t.length = 5.0f;
    t.lowestBottom = 0.25f;
    t.highestTop = 11.0f;
    t.intValues[0] = 7;
    t.intValues[1] = -8;
    t.floatValues[0] = 1.5f;
    t.floatValues[1] = 2.5f;
    // Four different values, so that a record which stores them in the wrong order cannot pass.
    t.rawValues[0] = 11;
    t.rawValues[1] = 12;
    t.rawValues[2] = 13;
    t.rawValues[3] = 14;
    t.commands1 = {Command(-2, {1, 2}), FloatCommand(1, 0.5f, 0.25f)};
    t.commands2 = {Command(-4, {1, 2, 3, 4, 5, 6, 7, 8})};
    t.lastValue = 42;
    return t;
}

FixtureBytes& End(FixtureBytes& b, const BldPntTag& p)
{
    return b.F32(p.x).F32(p.y).F32(p.bottom).F32(p.top).F32(p.bottomOffset).F32(p.topOffset).I16(p.bottomFloor).I16(p.topFloor).I16(p.reserved);
}

Bytes TableRecord(const CHikageWallTable& t, unsigned char reserved = 0)
{
    FixtureBytes b;
    b.I32(t.blockNo).I32(t.vertexNo);
    End(b, t.start);
    End(b, t.end);
    b.F32(t.cos).F32(t.sin).F32(t.length).F32(t.lowestBottom).F32(t.highestTop);
    b.I32(t.intValues[0]).I32(t.intValues[1]).F32(t.floatValues[0]).F32(t.floatValues[1]);
    // The record holds these values in the order 0, 2, 1, 3, which for Table() gives 11, 13, 12,
    // 14.
    b.I32(static_cast<int>(t.rawValues[0])).I32(static_cast<int>(t.rawValues[2]));
    b.I32(static_cast<int>(t.rawValues[1])).I32(static_cast<int>(t.rawValues[3]));
    b.I32(t.lastValue);
    for (int k = 0; k < 32; ++k) b.U8(reserved);
    return b.Bytes();
}

Bytes Commands(const std::vector<GFCMD>& commands)
{
    FixtureBytes b;
    b.I32(static_cast<int>(commands.size()));
    for (const GFCMD& c : commands) {
        b.I16(c.code);
        // The whole operand array is written for each command, also the bytes that its code does
        // not use.
        for (unsigned char byte : c.operands) b.U8(byte);
    }
    return b.Bytes();
}

Bytes TableForm(const CHikageWallTable& t, int version)
{
    FixtureBytes b = NamedForm("CHikageWallTable", version);
    b.I32(t.blockNo).I32(t.vertexNo);
    // The sort number entered the form at version 15; writing it for an older one would shift
    // everything after it by four bytes.
    if (version >= 15) b.I32(t.sortNo);
    b.F32(t.cos).F32(t.sin).F32(t.length).F32(t.lowestBottom).F32(t.highestTop);
    b.I32(t.intValues[0]).I32(t.intValues[1]).F32(t.floatValues[0]).F32(t.floatValues[1]).I32(t.lastValue);
    // The ends come after the measures here, whereas the file record has them before.
    End(b, t.start);
    End(b, t.end);
    return b.Append(Commands(t.commands1)).Append(Commands(t.commands2)).Bytes();
}

// Every member, also those the comparison passes over.
bool SameTable(const CHikageWallTable& a, const CHikageWallTable& b)
{
    // The table's own comparison covers the numbers, the last value and the commands; the rest is
    // added here. The ends are compared as raw bytes, so 0 and -0 would differ in them but not in
    // the measures.
    return a == b && a.sortNo == b.sortNo && std::memcmp(&a.start, &b.start, sizeof a.start) == 0 &&
           std::memcmp(&a.end, &b.end, sizeof a.end) == 0 && a.cos == b.cos && a.sin == b.sin &&
           a.length == b.length && a.lowestBottom == b.lowestBottom && a.highestTop == b.highestTop &&
           a.intValues[0] == b.intValues[0] && a.intValues[1] == b.intValues[1] &&
           a.floatValues[0] == b.floatValues[0] && a.floatValues[1] == b.floatValues[1] &&
           std::memcmp(a.rawValues, b.rawValues, sizeof a.rawValues) == 0;
}

// A table compared by every member.
struct WholeTable : CHikageWallTable {
    WholeTable() = default;
    explicit WholeTable(const CHikageWallTable& t) : CHikageWallTable(t) {}
    // The record checks compare what they loaded with what they expect. With the base comparison a
    // wrong end or length would go unnoticed, so this one replaces it.
    bool operator==(const WholeTable& other) const { return SameTable(*this, other); }
    // Takes the count of remaining bytes by pointer and hands the same int to the base by
    // reference, so what the base does to it reaches the caller.
    bool LoadData(CKivFileIO& file, int* remaining) { return CHikageWallTable::LoadData(file, *remaining); }
};

class CHikageWallFile : public testing::Test {
protected:
    KivTempFolder folder;
};

TEST_F(CHikageWallFile, TableRecordByteForByte)
{
    WholeTable t(Table());
    // These members are not stored, so they are set to what a newly made table holds; otherwise
    // the loaded table could not equal this one.
    t.sortNo = -1;
    t.commands1.clear();
    t.commands2.clear();
    const Bytes bytes = TableRecord(t);
    // Two numbers take 8 bytes, the two ends 30 each, the five measures 20, the int and float
    // pairs 16, the raw values 16, the last value 4 and the reserved bytes 32.
    ASSERT_EQ(bytes.size(), 156u);
    kiv_record::ExpectFileForm(folder, bytes, WholeTable(), t);
    // The reserved bytes are read past whatever they hold; sort number and commands are not in the record.
    WholeTable before;
    before.commands1 = Table().commands1;
    WholeTable expected = t;
    // Loading leaves the commands that were there before, so they are expected to survive.
    expected.commands1 = before.commands1;
    kiv_record::ExpectFileRead(folder, TableRecord(t, 0xAB), before, expected);
    kiv_record::ExpectFileRefused(folder, bytes, WholeTable());
}

TEST(CHikageWallTable, ArchiveFormByteForByte)
{
    const WholeTable t(Table());
    // Versions 14 and 15 stand on either side of the point where the sort number appears.
    for (int version : {1, 2, 14, 15, 36}) {
        WholeTable expected = t;
        // The four values of the file record are not part of the archive form.
        expected.rawValues[0] = expected.rawValues[1] = expected.rawValues[2] = expected.rawValues[3] = 0;
        if (version < 15) expected.sortNo = -1;
        kiv_record::ExpectArchiveForm(version, TableForm(expected, version), WholeTable(), expected);
        kiv_record::ExpectArchiveRefused(version, TableForm(expected, version), WholeTable());
    }
}

TEST(CHikageWall, ComparisonByNumbersValuesAndCommands)
{
    const CHikageWallTable a = Table();
    CHikageWallTable b = a;
    b.start.x = 99.0f;
    b.length = 1.0f;
    b.sortNo = 0;
    // Place, length and sort number do not count in the comparison, so two faces at different
    // places can be equal. Code that needs to know whether a face moved cannot rely on it.
    EXPECT_TRUE(a == b);
    b.lastValue = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.commands2.push_back(Command(0, {}));
    EXPECT_FALSE(a == b);

    CHikageWall x;
    x.table = a;
    CHikageWall y = x;
    y.table.start.y = 5.0f;
    EXPECT_TRUE(x == y);
    y.points.push_back(CKivCpntTable());
    EXPECT_FALSE(x == y);
}

TEST(CHikageWall, ArchiveFormWithPoints)
{
    CHikageWall face;
    face.table = Table();
    face.table.rawValues[0] = face.table.rawValues[1] = face.table.rawValues[2] = face.table.rawValues[3] = 0;
    face.points.resize(1);
    face.points[0].number = 4;
    for (int version : {2, 36}) {
        // The point list's form: class name, count, then the point's form (tested with the points).
        MemoryKivArchive pointsOnly(version);
        CKivCpntParam points = face.points;
        // The expected point bytes come from the points' own writer, so this test covers just the
        // order of the parts: class name, table, points.
        ASSERT_TRUE(points.Serialize2(pointsOnly));
        const Bytes bytes =
            NamedForm("CHikageWall", version).Append(TableForm(face.table, version)).Append(pointsOnly.Bytes()).Bytes();
        kiv_record::ExpectArchiveForm(version, bytes, CHikageWall(), face);
        kiv_record::ExpectArchiveRefused(version, bytes, CHikageWall());
    }
}

// A setback-envelope block (shadow flag clear) whose side from vertex 0 runs from (0, 0) to (3, 4).
CKivBlockCubeArray WallList()
{
    // The four corners form a square of side 5, turned so that side 0 has cosine 0.6 and sine 0.8.
    // The small box added before it makes this block number 1.
    CKivBlockCube block = Prism({{0, 0}, {3, 4}, {-1, 7}, {-4, 3}}, 10.0, 0.0);
    block.SetBaseBlock();
    CKivBlockCubeArray list;
    list.AddBlock(Box(20, 20, 21, 21));
    list.AddBlock(block);
    return list;
}

TEST(CHikageWall, FaceOfABlockSide)
{
    CKivBlockCubeArray list = WallList();
    CHikageWall face;
    ASSERT_TRUE(face.SetWallDatParam(&list, 1, 0));
    EXPECT_FLOAT_EQ(face.table.cos, 0.6f);
    EXPECT_FLOAT_EQ(face.table.sin, 0.8f);
    EXPECT_FLOAT_EQ(face.table.length, 5.0f);
    EXPECT_EQ(face.table.blockNo, 1);
    EXPECT_EQ(face.table.vertexNo, 0);
    EXPECT_EQ(face.YMin(), 0.0);
    EXPECT_EQ(face.YMax(), 10.0);
    EXPECT_EQ(face.XMax(), 5.0);
    // The face gives its two ends at the top height, and any index past them gives a default
    // point.
    EXPECT_EQ(face.GetCoord3D(1), CKivCoord3D(3, 4, 10));
    EXPECT_EQ(face.GetCoord3D(2), CKivCoord3D());
    EXPECT_EQ(face.GetSize(), 2);

    // In wall coordinates x runs along the side, y is the height and z is the distance from the
    // wall plane. Here 3 * 0.6 + 4 * 0.8 = 5 along the side, at height 7 and in the plane.
    const CKivCoord3D inWall = face.ChangeABStoWall(CKivCoord3D(3, 4, 7));
    EXPECT_NEAR(inWall.x, 5.0, 1e-6);
    EXPECT_NEAR(inWall.y, 7.0, 1e-6);
    EXPECT_NEAR(inWall.z, 0.0, 1e-6);
    // Going 5 along the side reaches (3, 4). A z of 1 then moves by (-0.8, 0.6), to the left of
    // the side's direction, which gives (2.2, 4.6) at height 7.
    const CKivCoord3D back = face.ChangeWallToABS(CKivCoord3D(5, 7, 1));
    EXPECT_NEAR(back.x, 2.2, 1e-6);
    EXPECT_NEAR(back.y, 4.6, 1e-6);
    EXPECT_NEAR(back.z, 7.0, 1e-6);

    // The edges belong to the wall: height 10 and the corner (0, 0) are inside, while 10.1, 5.1
    // and -0.1 are not.
    EXPECT_TRUE(face.IsInWall(CKivCoord2D(2.5, 10)));
    EXPECT_TRUE(face.IsInWall(CKivCoord2D(0, 0)));
    EXPECT_FALSE(face.IsInWall(CKivCoord2D(2.5, 10.1)));
    EXPECT_FALSE(face.IsInWall(CKivCoord2D(5.1, 5)));
    EXPECT_FALSE(face.IsInWall(CKivCoord2D(-0.1, 5)));

    // A planned-building block has no faces here.
    CHikageWall none;
    EXPECT_FALSE(none.SetWallDatParam(&list, 0, 0));
    EXPECT_FALSE(none.SetWallDatParam(&list, 2, 0));
    // Neither the refused block nor the block number past the end of the list changes the face.
    EXPECT_TRUE(none == CHikageWall());
}

TEST(CHikageWall, SideFoundAgainAfterAnEdit)
{
    CKivBlockCubeArray list = WallList();
    CHikageWall face;
    ASSERT_TRUE(face.SetWallDatParam(&list, 1, 0));
    EXPECT_TRUE(face.CompareWallParam(list));

    CKivBlockCubeArray moved = list;
    // Moving the side's end by a millionth is enough for the comparison to fail, while the search
    // still accepts the side as the same one.
    moved[1].GetCoord(1).point.x += 1e-6;
    EXPECT_FALSE(face.CompareWallParam(moved));
    CHikageWall found = face;
    EXPECT_TRUE(found.SearchSameParam(moved));
    EXPECT_EQ(found.table.blockNo, 1);
    EXPECT_EQ(found.table.vertexNo, 0);

    // The block moves to the front and its vertices turn by one place: the side is found by its ends.
    CKivBlockCubeArray turned;
    CKivBlockCube block = list[1];
    // Old vertex 0 goes to place 3 and old vertex 1 to place 0, so the side now starts at vertex 3
    // and closes the outline.
    std::rotate(block.Coords().begin(), block.Coords().begin() + 1, block.Coords().end());
    turned.InsertBlock(block, 0);
    turned.InsertBlock(list[0], 1);
    found = face;
    EXPECT_FALSE(found.CompareWallParam(turned));
    EXPECT_TRUE(found.SearchSameParam(turned));
    EXPECT_EQ(found.table.blockNo, 0);
    EXPECT_EQ(found.table.vertexNo, 3);

    CKivBlockCubeArray planned = list;
    planned[1].SetPlanBlock();
    found = face;
    EXPECT_FALSE(found.CompareWallParam(planned));
    // The coordinates are unchanged, but the side of a planned-building block is not accepted,
    // neither directly nor by the search.
    EXPECT_FALSE(found.SearchSameParam(planned));

    CHikageWallArray faces;
    faces.push_back(face);
    CHikageWall lost = face;
    // No side ends at x = 50, so this face cannot be found again. It stands between two good ones
    // to show that it is removed while both of them stay.
    lost.table.end.x = 50.0f;
    faces.push_back(lost);
    faces.push_back(face);
    faces.CheckWallCoord(turned);
    ASSERT_EQ(faces.size(), 2u);
    // The faces that remain carry renewed numbers: the block has moved from 1 to 0.
    EXPECT_EQ(faces[0].table.blockNo, 0);
}

TEST(CHikageWall, IndexOfTheFacesOfAList)
{
    CKivBlockCubeArray list;
    list.AddBlock(Box(0, 0, 1, 1));
    list.AddBlock(Box(5, 0, 6, 2));
    for (CKivBlockCube& block : list) {
        for (int k = 0; k < block.Size(); ++k) {
            block.SetBaseBlock();
        }
    }
    CKivBlockCubeArray* blocks = &list;
    for (int b = 0; b < 2; ++b) {
        // Every vertex holds the face of the side that starts there, so the two boxes give eight
        // faces.
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(list[static_cast<std::size_t>(b)].GetCoord(k).wall.SetWallDatParam(blocks, b, k));
    }
    // One side of no length is left out.
    list[1].GetCoord(2).wall.table.length = 0.0f;

    CHekimenIndexArray index;
    index.SetHekimenIndex(&list);
    ASSERT_EQ(index.size(), 7u);
    // The index points at the faces inside the blocks and writes the sort numbers back into them.
    // The blocks must therefore outlive the index and stay where they are in memory.
    for (std::size_t i = 0; i < index.size(); ++i) EXPECT_EQ(index[i].wall->table.sortNo, static_cast<int>(i));
    EXPECT_EQ(index[4].wall, &list[1].GetCoord(0).wall);
    EXPECT_EQ(index.GetMasSortNo(), 6);
    // Block 0 fills places 0 to 3. Block 1 leaves out vertex 2, so its vertices 0, 1 and 3 take
    // places 4, 5 and 6.
    EXPECT_EQ(index.SearchIndex(1, 3), 6);
    EXPECT_TRUE(index.IsAlreadyRegisted(0, 2));
    EXPECT_FALSE(index.IsAlreadyRegisted(1, 2));

    // Sort numbers given beforehand order the index; equal numbers are exchanged as the sort meets them.
    list[0].GetCoord(0).wall.table.sortNo = 9;
    list[1].GetCoord(3).wall.table.sortNo = -3;
    index.SetHekimenIndex(&list);
    EXPECT_EQ(index[0].wall, &list[1].GetCoord(3).wall);
    EXPECT_EQ(index[6].wall, &list[0].GetCoord(0).wall);
    // The order by the old numbers was -3, 1 to 5, 9. The highest number is 6 again, so the faces
    // were renumbered from their places.
    EXPECT_EQ(index.GetMasSortNo(), 6);
    CHekimenIndexArray copy = index;
    EXPECT_TRUE(copy == index);

    index.SetHekimenIndex(nullptr);
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.GetMasSortNo(), -1);
}

TEST(CSSHekimenParamOld, SearchByNumbers)
{
    CSSHekimenParamOld faces;
    faces.resize(3);
    faces[1].table.blockNo = 2;
    faces[1].table.vertexNo = 5;
    EXPECT_EQ(faces.Search(2, 5), 1);
    // Faces 0 and 2 are untouched and both answer to 0, 0; the first of them is returned.
    EXPECT_EQ(faces.Search(0, 0), 0);
    EXPECT_FALSE(faces.IsAlreadyRegisted(2, 4));
    CSSHekimenParamOld copy = faces;
    EXPECT_TRUE(copy == faces);
    copy.Erase(0);
    EXPECT_TRUE(copy != faces);
    copy.FreeSSHekimenParam();
    EXPECT_EQ(copy.GetSize(), 0);
}

// A block wall from (0, 0) to (10, 0), heights 0 to 10, outside to the right (y < 0).
CKivBlockCubeArray WallAlongX()
{
    CKivBlockCubeArray list;
    list.AddBlock(Box(30, 30, 31, 31));
    list.AddBlock(Box(0, 0, 10, 5));
    return list;
}

TEST(CKivCpntTable, WallOfAPoint)
{
    const CKivBlockCubeArray list = WallAlongX();
    struct Case {
        double x, y, z;
        bool found;
    };
    // The wall may be overrun by 0.001 at either end and in height: 10.0005 is accepted, 10.002 is
    // not. Outward, 0.01005 is still accepted and 0.02 is not, while 0.001 to the inside is
    // already refused.
    const Case cases[] = {
        {5, -0.005, 1.5, true},
        {5, -0.02, 1.5, false},
        {5, 0.001, 1.5, false},
        {10.0005, -0.005, 1.5, true},
        {10.002, -0.005, 1.5, false},
        {-0.0005, -0.005, 1.5, true},
        {5, 0.0, 0.0, true},
        {5, -0.01005, 1.5, true},
        // Between the wall's bottom and top, each within 0.001.
        {5, -0.005, 10.0009, true},
        {5, -0.005, 10.5, false},
        {5, -0.005, -0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        CKivCpntTable p;
        p.position = CKivCoord3D(c.x, c.y, c.z);
        EXPECT_EQ(p.CheckWallNo(list, 1, 0), c.found);
        // The numbers are filled in when the point is on the wall and otherwise keep the -1 of a
        // new point.
        EXPECT_EQ(p.blockNo, c.found ? 1 : -1);
        EXPECT_EQ(p.wallNo, c.found ? 0 : -1);
    }
    CKivCpntTable p;
    // Block and side numbers outside the list, below zero as well as too high, are answered with
    // false.
    EXPECT_FALSE(p.CheckWallNo(list, 2, 0));
    EXPECT_FALSE(p.CheckWallNo(list, 1, 4));
    EXPECT_FALSE(p.CheckWallNo(list, -1, 0));
}

TEST(CKivCpntTable, WallSearchAmongTheBlocks)
{
    const CKivBlockCubeArray list = WallAlongX();
    CKivCpntTable p;
    // The point lies 0.005 outside the side at x = 10, which is side 1. The stored side 0 is out
    // of date, and the search corrects it.
    p.position = CKivCoord3D(10.005, 2.5, 3.0);
    p.blockNo = 1;
    p.wallNo = 0;
    EXPECT_TRUE(p.SSCPntSearchWallNo(list));
    EXPECT_EQ(p.blockNo, 1);
    EXPECT_EQ(p.wallNo, 1);

    // Now the point is 0.005 beyond the side at y = 31 of the first box, so the search has to
    // leave the stored block 1.
    p.position = CKivCoord3D(30.5, 31.005, 3.0);
    EXPECT_TRUE(p.SSCPntSearchWallNo(list));
    EXPECT_EQ(p.blockNo, 0);
    EXPECT_EQ(p.wallNo, 2);

    p.position = CKivCoord3D(50, 50, 3.0);
    EXPECT_FALSE(p.SSCPntSearchWallNo(list));
    // A failed search does not keep the old numbers; both go back to -1.
    EXPECT_EQ(p.blockNo, -1);
    EXPECT_EQ(p.wallNo, -1);
}

} // namespace
