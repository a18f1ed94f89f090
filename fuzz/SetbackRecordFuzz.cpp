// The setback-check block sets and their companions: a block set's archive form and its file record (tags 1000
// to 1023, with the legacy block lists, check points and planned buildings of the older ones), the list of block
// sets in its archive form and as a list record read by its size, the road distances, the legacy planned
// building and the site groupings.
// Input: an int32 archive version, then the bytes; the file records read the bytes after the version as a file.
#include "CPlanBuilding.h"
#include "CSiteGroupingParam.h"
#include "CSyasenCheckBlockParam.h"
#include "KivRecordCheck.h"

namespace {

CKivBlockCube Square(double x, double top)
{
    CKivBlockCube block;
    block.Append(CKivBlockCoord(x, 0, top, 0));
    block.Append(CKivBlockCoord(x + 2, 0, top, 0));
    block.Append(CKivBlockCoord(x + 2, 2, top, 0));
    block.Append(CKivBlockCoord(x, 2, top, 0));
    return block;
}

// The set a read begins from: values in the fields that older forms lack, so that a read which changes them is
// seen.
CSyasenCheckBlockParam Start()
{
    CSyasenCheckBlockParam s;
    s.blockNo = 3;
    s.edgeNo = 1;
    s.roadDistances = {9.0};
    s.groundHeight = 0.5;
    s.blocks.AddBlock(Square(0, 5));
    s.chkPoints.resize(1);
    s.cpntLines.resize(1);
    s.cpntLines[0].push_back(CKivCoord3DCrsPnt(CKivCoord3D(0, -4, 0), 0));
    s.begPoint = CKivCoord2D(0, 0);
    s.endPoint = CKivCoord2D(10, 0);
    s.usedPitch = 2.0;
    s.dataType = 1;
    return s;
}

// The list record, read with the whole input as its size.
void CheckListRecord(const FuzzBytes& bytes)
{
    const std::filesystem::path path = FuzzScratchFolder() / "sets.bin";
    CSyasenCheckBlockParamArray start;
    start.push_back(Start());
    CheckStoredRecord(
        start, bytes,
        [&path](CSyasenCheckBlockParamArray& list, const FuzzBytes& input) {
            WriteFuzzFile(path, input);
            CKivFileIO file;
            FUZZ_CHECK(file.Open(path.string().c_str()), "the scratch file cannot be opened");
            return list.ReadData(file, static_cast<int>(input.size()));
        },
        [&path](const CSyasenCheckBlockParamArray& list) {
            {
                CKivFileIO file;
                FUZZ_CHECK(file.Create(path.string().c_str()), "the scratch file cannot be created");
                FUZZ_CHECK(list.SaveData(file), "a list cannot be written");
            }
            return ReadFuzzFile(path);
        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int version = 0;
    FuzzBytes bytes;
    if (!SplitVersion(data, size, version, bytes)) return 0;

    CheckKivRecord(version, bytes, Start());
    CSyasenCheckBlockParamArray sets;
    sets.push_back(Start());
    CheckKivRecord(version, bytes, sets);
    CheckKivRecord(version, bytes, CSyasenCheckRoadDistanceArray{4.0, 6.0});
    CSiteGroupingParam grouping;
    grouping.groupNo = 2;
    grouping.blocks.AddBlock(Square(5, 3));
    CheckKivRecord(version, bytes, grouping);
    CheckKivRecord(version, bytes, CSiteGroupingParamArray{grouping});

    CheckKivFileRecord(bytes, Start());
    CPlanBuilding building;
    building.cutFlag = true;
    building.points.emplace_back(CKivCoord3DEx(1, 2, 3, 4));
    CheckKivFileRecord(bytes, building);
    CheckListRecord(bytes);
    return 0;
}
