// The building-volume blocks' records: vertices, blocks and block lists, wall faces and their measurement
// points, the points' sky-factor data with its block-file readers, floor profiles and slopes, in their archive
// forms, their file records and the old flat profile records. Every reader must refuse what it cannot read
// without changing its record, and give back what it wrote.
// Input: one byte choosing the reader, an int32 (the archive's version; for a file record the bytes its budget
// holds back), then the bytes.
#include <cstring>
#include <string>

#include "BlockTestSupport.h"
#include "CHikageSphereParam.h"
#include "CHikageWall.h"
#include "CKivBlockCubeArray.h"
#include "CKivBlockSlopeParam.h"
#include "CKivCpntParam.h"
#include "CPrfPlanParam.h"
#include "FuzzReaders.h"
#include "KivRecordCheck.h"
#include "SphereRecordSamples.h"

namespace {

using block_test::Archived;

// Start records away from their defaults, so that a read that changes them before failing is seen.
CKivCpntTable Point()
{
    CKivCpntTable point;
    point.position = CKivCoord3D(1.0, 2.0, 3.0);
    point.shadowTime = 3600000;
    point.number = 4;
    point.blockNo = 1;
    point.wallNo = 2;
    point.value1 = 0.5;
    point.flags = CKivCpntTable::FLAG_PRINT | CKivCpntTable::FLAG_CALC_SPHERE;
    point.sphere.number = 4;
    return point;
}

CKivCpntParam Points()
{
    CKivCpntParam points;
    points.push_back(Point());
    points.push_back(Point());
    points.back().number = 5;
    return points;
}

CHikageWallTable WallTable()
{
    CHikageWallTable table;
    table.blockNo = 2;
    table.vertexNo = 1;
    table.sortNo = 3;
    table.start.top = 10.0f;
    table.end.x = 4.0f;
    table.length = 4.0f;
    table.lastValue = 7;
    GFCMD command;
    command.code = 1;
    table.commands1.push_back(command);
    table.commands2.push_back(command);
    return table;
}

CHikageWall Wall()
{
    CHikageWall wall;
    wall.table = WallTable();
    wall.points = Points();
    return wall;
}

CKivBlockCoord Vertex()
{
    CKivBlockCoord vertex(1.0, 2.0, 10.0, 0.5);
    vertex.flrH = 3;
    vertex.flrL = -1;
    vertex.wall = Wall();
    return vertex;
}

CKivBlockCubeArray Blocks()
{
    CKivBlockCubeArray blocks;
    blocks.AddBlock(block_test::Box(0.0, 0.0, 4.0, 3.0));
    blocks.AddBlock(block_test::Prism({{5.0, 0.0}, {8.0, 0.0}, {6.0, 2.0}}, 6.0, 1.0));
    return blocks;
}

CHikageSphereParam Sphere()
{
    CHikageSphereParam sphere;
    sphere.number = 6;
    sphere.block = sphere_sample::Block();
    sphere.angles.push_back(sphere_sample::Angle(true, CKivCoord3D(1.0, 2.0, 3.0), 0.5, 0.25));
    return sphere;
}

CHikageSphereParamArray Spheres()
{
    CHikageSphereParamArray spheres;
    spheres.push_back(Sphere());
    spheres.push_back(CHikageSphereParam());
    return spheres;
}

CKivBlockSlopeItem Slope()
{
    CKivBlockSlopeItem slope;
    slope.number = 2;
    slope.flags = CKivBlockSlopeItem::SLOPE_TOP;
    for (int k = 0; k < 3; ++k) {
        slope.top[k] = CCoordBldSurf(CKivCoord3D(k, 2.0 * k, 10.0 + k), static_cast<std::int16_t>(k), 0.5);
        slope.bottom[k] = CCoordBldSurf(CKivCoord3D(k, -k, 0.0), 0, 0.0);
    }
    return slope;
}

// The slopes through their archive callback.
struct Slopes {
    CKivBlockSlopeParam list{Slope(), Slope()};
    bool Serialize(CKivArchiveCore& ar) { return CKivBlockSlopeParam::Serialize(ar, 0, &list, nullptr); }
};

// The measurement points in their form without a class name.
struct UnnamedPoints {
    CKivCpntParam points = Points();
    bool Serialize(CKivArchiveCore& ar) { return points.Serialize(ar); }
};

// ---- the archive forms

void CheckVertexForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Vertex());
    CheckKivRecord(version, bytes, CKivBlockCoordArray{Vertex(), CKivBlockCoord(3.0, 4.0, 5.0, 0.0)});
}

void CheckBlockForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Blocks()[0]);
    CheckKivRecord(version, bytes, Archived<CKivBlockCubeArray>(Blocks()));
}

void CheckWallForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, WallTable());
    CheckKivRecord(version, bytes, Wall());
}

void CheckPointForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Point());
    CheckKivRecord(version, bytes, UnnamedPoints());
    CheckKivRecord(version, bytes, Archived<CKivCpntParam>(Points()));
}

void CheckSphereForm(int version, const FuzzBytes& bytes) { CheckKivRecord(version, bytes, Sphere()); }

void CheckProfileForms(int version, const FuzzBytes& bytes)
{
    const CPrfPlanParam profiles{block_test::StoreyProfile(1, 3, 3.0, -2.0), block_test::StoreyProfile(0, 2, 4.0)};
    CheckKivRecord(version, bytes, CPrfFloor(3.0, 4.5));
    CheckKivRecord(version, bytes, profiles[0].floors);
    CheckKivRecord(version, bytes, profiles[0]);
    CheckKivRecord(version, bytes, Archived<CPrfPlanParam>(profiles));
}

void CheckSlopeForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Slope().top[1]);
    CheckKivRecord(version, bytes, Slope());
    CheckKivRecord(version, bytes, Slopes());
}

// ---- the file records

void CheckVertexRecord(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileRecord(bytes, FileRecordBudget(heldBack, bytes.size()), Vertex());
}

void CheckBlockRecord(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileRecord(bytes, FileRecordBudget(heldBack, bytes.size()), Blocks()[1]);
}

void CheckBlockListRecord(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileRecord(bytes, FileRecordBudget(heldBack, bytes.size()), Blocks());
}

void CheckWallRecord(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileForm(
        bytes, FileRecordBudget(heldBack, bytes.size()), WallTable(),
        [](CHikageWallTable& table, CKivFileIO& file, int* remaining) { return table.LoadData(file, *remaining); },
        [](const CHikageWallTable& table, CKivFileIO& file) { return table.SaveData(file); });
}

void CheckPointRecord(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileForm(
        bytes, FileRecordBudget(heldBack, bytes.size()), Point(),
        [](CKivCpntTable& point, CKivFileIO& file, int* remaining) { return point.Load(file, *remaining); },
        [](const CKivCpntTable& point, CKivFileIO& file) { return point.Save(file); });
}

// The measurement points' block: the block's length is the budget, and a list read takes all of it (a count of
// 0 or less only the count).
void CheckPointsBlock(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileForm(
        bytes, FileRecordBudget(heldBack, bytes.size()), Points(),
        [](CKivCpntParam& points, CKivFileIO& file, int* remaining) {
            const int result = CKivCpntParam::ReadCPntData(file, *remaining, &points);
            FUZZ_CHECK(result == 0 || result == 1 || result == -1, "a block reader gave a result of its own");
            *remaining = result == -1 ? 0 : *remaining - 4;
            return result != 0;
        },
        [](const CKivCpntParam& points, CKivFileIO& file) { return points.WriteCPntData(file); });
}

void CheckSphereRecord(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileRecord(bytes, FileRecordBudget(heldBack, bytes.size()), Sphere());
}

bool SaveSpheres(const CHikageSphereParamArray& spheres, CKivFileIO& file)
{
    CHikageSphereParamArray copy = spheres;
    return CHikageSphereParamArray::SaveData(file, &copy, nullptr);
}

// The sky-factor data's block, through either block reader: the block's length is the budget, all of it read.
template <int (*Read)(CKivFileIO&, int, void*, void*)>
void CheckSpheresBlock(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileForm(
        bytes, FileRecordBudget(heldBack, bytes.size()), Spheres(),
        [](CHikageSphereParamArray& spheres, CKivFileIO& file, int* remaining) {
            const int result = Read(file, *remaining, &spheres, nullptr);
            FUZZ_CHECK(result == 0 || result == 1, "a block reader gave a result of its own");
            if (result == 1) *remaining = 0;
            return result == 1;
        },
        SaveSpheres);
}

// The bytes of the sky-factor data written through the block writer.
FuzzBytes SpheresBytes(const CHikageSphereParamArray& spheres)
{
    const std::filesystem::path path = FuzzScratchFolder() / "spheres.bin";
    {
        CKivFileIO file;
        FUZZ_CHECK(file.Create(path.string().c_str()) && SaveSpheres(spheres, file), "the data cannot be written");
    }
    return ReadFuzzFile(path);
}

// A block file holding the bytes as the one block of the id.
void WriteBlockFile(const std::filesystem::path& path, std::int32_t id, const FuzzBytes& bytes)
{
    FuzzBytes file(8);
    const std::int32_t length = static_cast<std::int32_t>(bytes.size());
    std::memcpy(file.data(), &id, 4);
    std::memcpy(file.data() + 4, &length, 4);
    file.insert(file.end(), bytes.begin(), bytes.end());
    WriteFuzzFile(path, file);
}

// LoadData2 takes the bytes as block 175 of the building's "PL2" file or, without that file, as block 9 of its
// "adj" file, and gives what the block reader gives, or nothing when that refuses them.
void CheckSpheresFiles(int /*unused*/, const FuzzBytes& bytes)
{
    const std::filesystem::path blockFile = FuzzScratchFolder() / "block.bin";
    WriteFuzzFile(blockFile, bytes);
    CHikageSphereParamArray expected;
    {
        CKivFileIO file;
        FUZZ_CHECK(file.Open(blockFile.string().c_str()), "the scratch file cannot be opened");
        CHikageSphereParamArray::ReadData(file, static_cast<int>(bytes.size()), &expected, nullptr);
    }
    const FuzzBytes expectedBytes = SpheresBytes(expected);

    const std::filesystem::path building = FuzzScratchFolder() / "building.dat";
    const std::filesystem::path pl2 = FuzzScratchFolder() / "building.PL2";
    const std::filesystem::path adj = FuzzScratchFolder() / "building.adj";
    std::filesystem::remove(adj);
    WriteBlockFile(pl2, CHikageSphereParamArray::PL2_BLOCK_ID, bytes);
    CHikageSphereParamArray fromPl2 = Spheres();
    FUZZ_CHECK(fromPl2.LoadData2(building.string().c_str()), "LoadData2 reported a failure");
    FUZZ_CHECK(SpheresBytes(fromPl2) == expectedBytes, "the PL2 file gave other data than its block");

    std::filesystem::remove(pl2);
    WriteBlockFile(adj, CHikageSphereParamArray::ADJ_BLOCK_ID, bytes);
    CHikageSphereParamArray fromAdj = Spheres();
    FUZZ_CHECK(fromAdj.LoadData2(building.string().c_str()), "LoadData2 reported a failure");
    FUZZ_CHECK(SpheresBytes(fromAdj) == expectedBytes, "the adj file gave other data than its block");
    std::filesystem::remove(adj);
}

// ---- the old flat records

// Input: the profile records, then the floor records (OldRecordForm arrays).
void CheckOldProfiles(int /*unused*/, const FuzzBytes& bytes)
{
    CheckOldRecords(
        bytes, CPrfPlanParam{block_test::StoreyProfile(1, 2, 3.0)},
        [](CPrfPlanParam& profiles, OldRecordInput& in) {
            int stated = 0;
            const std::vector<PRFPLNTag> records = in.Array<PRFPLNTag>(&stated);
            const std::vector<SFloorsTag> floors = in.Array<SFloorsTag>();
            const int count = stated < 0 ? stated : static_cast<int>(records.size());
            return profiles.FromOldParam(count, records.data(), floors.data(), static_cast<int>(floors.size()));
        },
        [](const CPrfPlanParam& profiles, OldRecordForm& out) {
            int count = 0;
            int floorCount = 0;
            std::vector<PRFPLNTag> records;
            std::vector<SFloorsTag> floors;
            profiles.GetOldParam(count, floorCount, records, floors);
            FUZZ_CHECK(count == static_cast<int>(records.size()) && floorCount == static_cast<int>(floors.size()),
                       "the old records' counts differ from the records");
            out.Array(records).Array(floors);
        });
}

// Input: one old vertex record, or one old measurement-point record in its long or short form (each reader takes
// the record from the start of the bytes).
void CheckOldVertexAndPoint(int /*unused*/, const FuzzBytes& bytes)
{
    CheckOldRecords(
        bytes, Vertex(),
        [](CKivBlockCoord& vertex, OldRecordInput& in) {
            vertex = in.Value<BldPntTag>();
            return true;
        },
        [](const CKivBlockCoord& vertex, OldRecordForm& out) { out.Value(vertex.OldCoord()); });
    CheckOldRecords(
        bytes, Point(),
        [](CKivCpntTable& point, OldRecordInput& in) {
            point.SetOldParam(in.Value<_CPntItem>());
            return true;
        },
        [](const CKivCpntTable& point, OldRecordForm& out) { out.Value(point.GetOldParam()); });
    CheckOldRecords(
        bytes, Point(),
        [](CKivCpntTable& point, OldRecordInput& in) {
            point.SetOldParam(in.Value<ChekPointDataTag>());
            return true;
        },
        [](const CKivCpntTable& point, OldRecordForm& out) {
            const _CPntItem whole = point.GetOldParam();
            ChekPointDataTag head;
            std::memcpy(&head, &whole, sizeof head);
            out.Value(head);
        });
}

constexpr std::array<FuzzReader, 19> kReaders = {
    CheckVertexForms,   CheckBlockForms,     CheckWallForms,      CheckPointForms,
    CheckSphereForm,    CheckProfileForms,   CheckSlopeForms,     CheckVertexRecord,
    CheckBlockRecord,   CheckBlockListRecord, CheckWallRecord,    CheckPointRecord,
    CheckPointsBlock,   CheckSphereRecord,   CheckSpheresBlock<CHikageSphereParamArray::ReadData>,
    CheckSpheresBlock<CHikageSphereParamArray::ReadData2>, CheckSpheresFiles, CheckOldProfiles,
    CheckOldVertexAndPoint,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return RunFuzzReader(kReaders, data, size);
}
