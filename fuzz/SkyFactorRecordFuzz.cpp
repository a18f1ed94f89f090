// The sky-factor records: projected polygons with their points, triangles, bow and fan shapes, angle records,
// the sky-factor block of a check point and its debug dump, check points with their block sets, section lines,
// block edge points and check-point lines, in their archive forms and file records (older tags included).
// Every reader must refuse what it cannot read without changing its record, and give back what it wrote.
// Input: one byte choosing the reader, an int32 (the archive's version; for a file record the bytes its budget
// holds back), then the bytes.
#include <string>
#include <vector>

#include "BlockTestSupport.h"
#include "CSphereRatioParam.h"
#include "CSyasenCheckCalcKind.h"
#include "CSyasenCheckCpntlineArray.h"
#include "FuzzReaders.h"
#include "KivRecordCheck.h"
#include "SphereRecordSamples.h"

namespace {

// ---- start records away from their defaults

const CSphereRatioBlockParam& Polygon()
{
    // Static, because the function hands out a reference into this block: CheckTriangleRecords
    // keeps a reference to the polygon's points across several calls, which would dangle if the
    // block were rebuilt for each one.
    static const CSphereRatioBlock block = sphere_sample::Block();
    return block.blocks[0];
}

// Returned by value, so a caller may change its list freely. The two records differ in flag, point
// and both numbers, so a reader that mixes them up cannot pass unnoticed as equal.
CSphereAngleParamArray Angles()
{
    return {sphere_sample::Angle(true, CKivCoord3D(1.0, 2.0, 3.0), 0.5, 0.25),
            sphere_sample::Angle(false, CKivCoord3D(-1.0, 0.0, 2.0), 1.5, 0.75)};
}

// A two-point line at height 10 that rises by 1 in y over 4 in x: Segment(2.0) runs from (2, 0,
// 10) to (6, 1, 10).
CoordLine3D Segment(double x)
{
    CoordLine3D line;
    line.Append(CKivCoord3D(x, 0.0, 10.0));
    line.Append(CKivCoord3D(x + 4.0, 1.0, 10.0));
    return line;
}

// A template because the base and the plan edge points are filled through the same members; a type
// used here needs pitch, divisionCount, edges and CalcPoint.
template <class EdgePoints>
EdgePoints Edges()
{
    EdgePoints edges;
    edges.pitch = 1.5;
    edges.divisionCount = 3;
    edges.edges.push_back(Segment(0.0));
    edges.edges.push_back(Segment(2.0));
    // Comes last: it takes no arguments, so the pitch, the division count and both edges must
    // already be in place.
    edges.CalcPoint();
    return edges;
}

// Also nested in CheckPoint(), so a field changed here alters the start of the check-point readers
// as well as that of the section readers.
CSyasenCheckSectionLine Section()
{
    CSyasenCheckSectionLine section;
    section.sectionLine = CoordLine2D(0.0, -2.0, 0.0, 20.0);
    section.referenceLine = CoordLine2D(-5.0, 0.0, 15.0, 0.0);
    section.cutBlocks.AddBlock(block_test::Box(0.0, 0.0, 4.0, 3.0));
    section.direction = CSyasenCheckSectionLine::DIR_ALONG;
    section.offset = 1.5;
    section.extentStart = -2.0;
    section.extentEnd = 20.0;
    section.reversed = true;
    section.profilePoints = {CKivCoord3D(0.0, 0.0, 0.5), CKivCoord3D(0.0, -4.0, 0.25)};
    return section;
}

// Nests the other builders: the sample block, the angles, the plan edges and one section line,
// which carries a block set of its own. The values differ from a fresh record so that a reader
// which resets fields before it refuses the input shows up as a change.
CSphereRatioParam CheckPoint()
{
    CSphereRatioParam p;
    p.values.setting1 = 7;
    p.SetCheckPoint(CKivCoord3D(1.5, 2.5, 3.5));
    p.values.baseValue = 0.61;
    p.refPoint1 = CKivCoord2D(4.0, 5.0);
    p.refPointsSet = true;
    p.baseIndex = 2;
    p.secondFlag = false;
    p.set1BaseValue = 0.71;
    p.set0Plan = sphere_sample::Block();
    p.set1Base.ratio = 0.3;
    p.ownBlocks.AddBlock(block_test::Box(0.0, 0.0, 4.0, 3.0));
    p.workPlan.ratio = 0.6;
    p.baseAngles = Angles();
    p.planEdges = Edges<CSyasenCheckBlockEdgePointPlan>();
    p.sectionLines.push_back(Section());
    return p;
}

CSyasenCheckCpntlineArray CheckPointLines()
{
    CKivCoord3DCrsPntArray line;
    line.push_back(CKivCoord3DCrsPnt(CKivCoord3D(0.0, 0.0, 1.5), 0));
    line.push_back(CKivCoord3DCrsPnt(CKivCoord3D(5.0, 0.0, 1.5), 0));
    line.push_back(CKivCoord3DCrsPnt(CKivCoord3D(5.0, 3.0, 1.5), 1));
    line.push_back(CKivCoord3DCrsPnt(CKivCoord3D(8.0, 3.0, 1.5), 0));
    CSyasenCheckCpntlineArray lines;
    lines.push_back(line);
    // An empty line after the four-point one, so the start also covers a line with a point count
    // of zero.
    lines.push_back(CKivCoord3DCrsPntArray());
    return lines;
}

// ---- the archive forms

void CheckBlockForm(int version, const FuzzBytes& bytes) { CheckKivRecord(version, bytes, sphere_sample::Block()); }

// The same bytes go to both readers in turn, first as one polygon and then as a list of them. The
// two checks share nothing but the input, as a fresh start is passed to each.
void CheckPolygonForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Polygon());
    CheckKivRecord(version, bytes, sphere_sample::Block().blocks);
}

// Needs a sample polygon with at least two points, as the second one is the start of the
// single-point check.
void CheckPointForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Polygon().points[1]);
    CheckKivRecord(version, bytes, Polygon().points);
}

void CheckTriangleForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Polygon().triangles[0]);
    // The list is built here from one triangle taken twice, so it has two entries however many the
    // sample polygon holds.
    CheckKivRecord(version, bytes, CSphereTriangleDataArray{Polygon().triangles[0], Polygon().triangles[0]});
}

// Bows belong to a polygon but funs to the block itself, hence the two sources. The temporary
// block lives until the end of the full call, so passing its member directly is fine.
void CheckShapeForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Polygon().bows[0]);
    CheckKivRecord(version, bytes, Polygon().bows);
    CheckKivRecord(version, bytes, sphere_sample::Block().funs);
}

void CheckAngleForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Angles()[0]);
    // The full list can be the start here, unlike in CheckAngleRecords, where the loader appends
    // to what the list already holds.
    CheckKivRecord(version, bytes, Angles());
}

void CheckCheckPointForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, CheckPoint());
    CSphereRatioParamArray points;
    points.push_back(CheckPoint());
    // A default check point beside the filled one, so the list mixes an entry with nested lists
    // and one left as constructed.
    points.push_back(CSphereRatioParam());
    CheckKivRecord(version, bytes, points);
}

void CheckSectionForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Section());
    CSyasenCheckSectionLineArray sections;
    sections.push_back(Section());
    sections.push_back(CSyasenCheckSectionLine());
    CheckKivRecord(version, bytes, sections);
}

void CheckEdgePointForms(int version, const FuzzBytes& bytes)
{
    CheckKivRecord(version, bytes, Edges<CSyasenCheckBlockEdgePointBase>());
    CheckKivRecord(version, bytes, Edges<CSyasenCheckBlockEdgePointPlan>());
}

void CheckLineForm(int version, const FuzzBytes& bytes) { CheckKivRecord(version, bytes, CheckPointLines()); }

// ---- the file records

void CheckBlockRecord(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileRecord(bytes, FileRecordBudget(heldBack, bytes.size()), sphere_sample::Block());
}

void CheckPolygonRecords(int heldBack, const FuzzBytes& bytes)
{
    // Worked out once and passed by value, so both readers begin with the same budget whatever the
    // first one consumed.
    const int budget = FileRecordBudget(heldBack, bytes.size());
    CheckKivFileRecord(bytes, budget, Polygon());
    CheckKivFileRecord(bytes, budget, sphere_sample::Block().blocks);
}

void CheckPointRecords(int heldBack, const FuzzBytes& bytes)
{
    const int budget = FileRecordBudget(heldBack, bytes.size());
    CheckKivFileRecord(bytes, budget, Polygon().points[1]);
    CheckKivFileRecord(bytes, budget, Polygon().points);
}

// Triangles are read against their polygon's points: the older tags name their corners by index.
void CheckTriangleRecords(int heldBack, const FuzzBytes& bytes)
{
    const int budget = FileRecordBudget(heldBack, bytes.size());
    const CSphereCoordD2DArray& points = Polygon().points;
    // Generic, so that the one saver serves both the single triangle and the list below.
    const auto save = [](const auto& record, CKivFileIO& file) { return record.SaveData(file); };
    // Goes through CheckKivFileForm with its own loader because LoadData takes the polygon's
    // points as a third argument here. The lambda captures them by reference, which holds as they
    // live in the static sample block.
    CheckKivFileForm(
        bytes, budget, Polygon().triangles[0],
        [&points](CSphereTriangleData& t, CKivFileIO& file, int* remaining) { return t.LoadData(file, remaining, points); },
        save);
    CheckKivFileForm(
        bytes, budget, Polygon().triangles,
        [&points](CSphereTriangleDataArray& t, CKivFileIO& file, int* remaining) {
            return t.LoadData(file, remaining, points);
        },
        save);
}

void CheckShapeRecords(int heldBack, const FuzzBytes& bytes)
{
    const int budget = FileRecordBudget(heldBack, bytes.size());
    CheckKivFileRecord(bytes, budget, Polygon().bows[0]);
    CheckKivFileRecord(bytes, budget, Polygon().bows);
    CheckKivFileRecord(bytes, budget, sphere_sample::Block().funs);
}

// The angle list's loader appends the records in use to the list, so its record starts empty.
void CheckAngleRecords(int heldBack, const FuzzBytes& bytes)
{
    const int budget = FileRecordBudget(heldBack, bytes.size());
    CheckKivFileRecord(bytes, budget, Angles()[1]);
    CheckKivFileRecord(bytes, budget, CSphereAngleParamArray());
}

void CheckCheckPointRecord(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileRecord(bytes, FileRecordBudget(heldBack, bytes.size()), CheckPoint());
}

// What the current record keeps of a check point: the point written and read back. (An older record holds
// placeholder angle records that are not in use, which the current loader leaves out.)
CSphereRatioParam Current(const CSphereRatioParam& p)
{
    const std::filesystem::path path = FuzzScratchFolder() / "current.bin";
    {
        // The inner scope destroys the writer before the file is read below; with it still open,
        // the length and the contents read could fall short of what was saved.
        CKivFileIO file;
        FUZZ_CHECK(file.Create(path.string().c_str()) && p.SaveData(file), "a check point cannot be written");
    }
    // Read for the length only: the loader below takes its data from the file, and this size is
    // its starting budget.
    const FuzzBytes bytes = ReadFuzzFile(path);
    CKivFileIO file;
    FUZZ_CHECK(file.Open(path.string().c_str()), "the scratch file cannot be opened");
    CSphereRatioParam read;
    // LoadData counts this down as it reads, and it must end at exactly 0. A rest of 4, say, would
    // mean the loader left four bytes that SaveData wrote, which fails the check just as a refusal
    // does.
    int remaining = static_cast<int>(bytes.size());
    FUZZ_CHECK(read.LoadData(file, &remaining) && remaining == 0, "a check point written cannot be read back");
    return read;
}

// The older records (tags 1000 to 1005) are written in the current one, which LoadData reads.
void CheckOldCheckPointRecord(int heldBack, const FuzzBytes& bytes)
{
    // Sends the first load, that of the fuzzer's bytes, to LoadOldData and later ones to LoadData,
    // since by then the file holds a current record. It must be a local: a static would stay false
    // and send later inputs past the old loader.
    bool first = true;
    CheckKivFileForm(
        bytes, FileRecordBudget(heldBack, bytes.size()), CheckPoint(),
        [&first](CSphereRatioParam& p, CKivFileIO& file, int* remaining) {
            // LoadOldData also hands out a calculation kind, which is no part of the check point,
            // so it is dropped and not compared.
            CSyasenCheckCalcKind ignored;
            const bool old = first;
            // Cleared before the load and not after it, so a refused old record uses up the first
            // turn too.
            first = false;
            return old ? p.LoadOldData(file, remaining, ignored) : p.LoadData(file, remaining);
        },
        [](const CSphereRatioParam& p, CKivFileIO& file) { return Current(p).SaveData(file); });
}

using Outlines = std::vector<std::vector<CKivCoord3DEx>>;

// The legacy block outlines: int32 list count, and per list an int32 point count and the points.
void CheckOutlineRecord(int heldBack, const FuzzBytes& bytes)
{
    // In the layout above, this start is the count 2, then 2 and two points, then 1 and one point;
    // the unequal lengths tell the lists apart.
    const Outlines start = {{CKivCoord3DEx(0.0, 0.0, 10.0, 0.0), CKivCoord3DEx(4.0, 0.0, 10.0, 0.0)},
                            {CKivCoord3DEx(1.0, 2.0, 3.0, 4.0)}};
    CheckKivFileForm(
        bytes, FileRecordBudget(heldBack, bytes.size()), start,
        [](Outlines& lists, CKivFileIO& file, int* remaining) {
            return CSphereRatioParam::LoadBlockData(file, remaining, lists);
        },
        [](const Outlines& lists, CKivFileIO& file) {
            // The nested SaveList calls mirror that layout, the outer one for the lists and the
            // inner one for the points. The inner result is returned to the outer call, so a
            // failed point is passed up and not lost.
            return file.SaveList(lists, [&file](const std::vector<CKivCoord3DEx>& list) {
                return file.SaveList(list, [&file](const CKivCoord3DEx& p) { return p.SaveData(file); });
            });
        });
}

void CheckSectionRecords(int heldBack, const FuzzBytes& bytes)
{
    const int budget = FileRecordBudget(heldBack, bytes.size());
    CheckKivFileRecord(bytes, budget, Section());
    CSyasenCheckSectionLineArray sections;
    sections.push_back(Section());
    CheckKivFileRecord(bytes, budget, sections);
}

void CheckEdgePointRecords(int heldBack, const FuzzBytes& bytes)
{
    const int budget = FileRecordBudget(heldBack, bytes.size());
    CheckKivFileRecord(bytes, budget, Edges<CSyasenCheckBlockEdgePointBase>());
    CheckKivFileRecord(bytes, budget, Edges<CSyasenCheckBlockEdgePointPlan>());
}

void CheckLineRecord(int heldBack, const FuzzBytes& bytes)
{
    CheckKivFileRecord(bytes, FileRecordBudget(heldBack, bytes.size()), CheckPointLines());
}

// The debug dump: the polygons as the whole file.
void CheckDump(int /*unused*/, const FuzzBytes& bytes)
{
    CSphereRatioBlock start = sphere_sample::Block();
    // Load and Save take no path but use the block's own, so it must be set before the check
    // starts; both lambdas below work on this one file.
    start.dumpPath = (FuzzScratchFolder() / "dump.dat").string();
    CheckStoredRecord(
        start, bytes,
        [](CSphereRatioBlock& block, const FuzzBytes& input) {
            WriteFuzzFile(block.dumpPath, input);
            return block.Load();
        },
        [](const CSphereRatioBlock& block) {
            // Save reports nothing here, and the input is still in the file from the load. Without
            // the removal, a Save that wrote nothing would hand those old bytes back as if it had
            // written them.
            std::filesystem::remove(block.dumpPath);
            block.Save();
            return ReadFuzzFile(block.dumpPath);
        });
}

// The order matters, as the input's first byte picks an entry by position: a reader inserted in
// the middle changes what saved inputs exercise, so add new ones at the end. Entries 0 to 9 take
// the int32 as a version, 10 to 21 as held-back bytes, and 22 ignores it. Keep the size in step
// with the list: too large a number compiles and leaves empty entries at the end.
constexpr std::array<FuzzReader, 23> kReaders = {
    CheckBlockForm,        CheckPolygonForms,        CheckPointForms,       CheckTriangleForms,
    CheckShapeForms,       CheckAngleForms,          CheckCheckPointForms,  CheckSectionForms,
    CheckEdgePointForms,   CheckLineForm,            CheckBlockRecord,      CheckPolygonRecords,
    CheckPointRecords,     CheckTriangleRecords,     CheckShapeRecords,     CheckAngleRecords,
    CheckCheckPointRecord, CheckOldCheckPointRecord, CheckOutlineRecord,    CheckSectionRecords,
    CheckEdgePointRecords, CheckLineRecord,          CheckDump,
};

}  // namespace

// The entry point libFuzzer calls for an input; it is found by its unmangled name, hence the C
// linkage and its place outside the unnamed namespace.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return RunFuzzReader(kReaders, data, size);
}
