/*
 * Gives checked access to one check point's polygons and shapes, sums their areas, and moves the
 * block to and from two stored forms. The archive form branches on the archive's version, the file
 * record on its own leading tag. The two order their fields differently, so a new field has to be
 * placed in each separately. The dump path takes part in comparison but is stored in neither form.
 */
#include "CSphereRatioBlock.h"

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordIO.h"

namespace {
// The last archive version whose block record carries three spare doubles after the ratio.
constexpr int kLastSpareVersion = 31;
// Shared by both forms: archives up to version 31 and file records with tags below 1006.
constexpr int kSpareDoubles = 3;

// Fields of the file record from tag 1001 on.
bool LoadSettings(CSphereRatioBlock& b, int tag, CKivFileIO& file, int* remaining)
{
    // A record with tag 1000 ends after the ratio and its spares, so nothing is read here. The fan
    // shapes, spareFlag and fineGrid keep what b already holds.
    if (tag == 1000) {
        b.angleStep = -1;
        b.spareSetting = -1;
        b.expansionMode = -1;
        b.funMode = false;
        return true;
    }
    // The spare setting precedes the angle step here, the reverse of the archive. The || chain
    // reads in file order and stops at the first failure.
    if (!file.LoadValue(b.spareSetting, remaining) || !file.LoadValue(b.angleStep, remaining) ||
        !file.LoadValue(b.expansionMode, remaining)) {
        return false;
    }
    if (tag == 1001) {
        b.funMode = false;
        return true;
    }
    if (!file.LoadValue(b.funMode, remaining)) {
        return false;
    }
    // Each later tag adds one field at the end: tag 1003 reads the mode and the fan shapes, then
    // skips the two flags and succeeds.
    if (tag >= 1003 && !b.funs.LoadData(file, remaining)) {
        return false;
    }
    if (tag >= 1004 && !file.LoadValue(b.spareFlag, remaining)) {
        return false;
    }
    return tag < 1005 || file.LoadValue(b.fineGrid, remaining);
}
} // namespace

const std::string& CSphereRatioBlock::DefaultDumpPath()
{
    // Built on the first call, so blocks constructed during static initialisation of other sources
    // can already use it for their dumpPath.
    static const std::string path = "c:\\天空率debug.dat";
    return path;
}

bool CSphereRatioBlock::operator==(const CSphereRatioBlock& other) const
{
    return spareSetting == other.spareSetting && angleStep == other.angleStep && blocks == other.blocks &&
           spareFlag == other.spareFlag && funs == other.funs && expansionMode == other.expansionMode &&
           fineGrid == other.fineGrid && dumpPath == other.dumpPath && ratio == other.ratio &&
           funMode == other.funMode;
}

void CSphereRatioBlock::Clear()
{
    blocks.clear();
    funs.clear();
    ratio = -1.0;
}

int CSphereRatioBlock::BlockSize(int i) const
{
    // A negative i becomes a huge unsigned value, so at() rejects it too.
    return static_cast<int>(blocks.at(static_cast<std::size_t>(i)).points.size());
}

CSphereCoordD2D CSphereRatioBlock::GetBlockData(int i, int j) const
{
    return blocks.at(static_cast<std::size_t>(i)).GetBlockData(j);
}

int CSphereRatioBlock::GetTriangleSize(int i) const
{
    return static_cast<int>(blocks.at(static_cast<std::size_t>(i)).triangles.size());
}

void CSphereRatioBlock::GetTriangleData(int i, int j, CKivCoord2D* out) const
{
    // The lookup precedes the null test, so a bad index throws even when out is null.
    const CSphereTriangleData& t = blocks.at(static_cast<std::size_t>(i)).triangles.at(static_cast<std::size_t>(j));
    if (out == nullptr) {
        return;
    }
    out[0] = t.vertex[0];
    out[1] = t.vertex[1];
    out[2] = t.vertex[2];
    // An apex outside 0 to 2 falls back to the first corner.
    out[3] = t.vertex[t.apex >= 0 && t.apex <= 2 ? t.apex : 0];
    out[4] = t.foot;
}

int CSphereRatioBlock::GetBowShapeSize(int i) const
{
    return static_cast<int>(blocks.at(static_cast<std::size_t>(i)).bows.size());
}

CSphereBowShapeParam CSphereRatioBlock::GetBowShape(int i, int j) const
{
    return blocks.at(static_cast<std::size_t>(i)).bows.at(static_cast<std::size_t>(j));
}

CSphereBowShapeParam CSphereRatioBlock::GetFunShape(int i) const
{
    return funs.at(static_cast<std::size_t>(i));
}

double CSphereRatioBlock::GetBlockArea() const
{
    double sum = 0.0;
    for (const CSphereRatioBlockParam& b : blocks) {
        // Adds the areas as stored; they must have been set before, which CalcBlockArea is for.
        sum += b.area;
    }
    return sum;
}

double CSphereRatioBlock::GetTriangleArea(int mode) const
{
    double sum = 0.0;
    for (const CSphereRatioBlockParam& b : blocks) {
        for (const CSphereTriangleData& t : b.triangles) {
            // Reset for each triangle, so a call that leaves it unwritten adds nothing instead of
            // the previous area.
            double area = 0.0;
            t.GetTriangleData(mode, nullptr, nullptr, &area);
            sum += area;
        }
    }
    return sum;
}

double CSphereRatioBlock::GetBowShapeArea(int mode) const
{
    double sum = 0.0;
    for (const CSphereRatioBlockParam& b : blocks) {
        for (const CSphereBowShapeParam& bow : b.bows) {
            sum += bow.GetBowArea(mode);
        }
    }
    return sum;
}

double CSphereRatioBlock::GetFunShapeArea(int mode) const
{
    return funs.GetArea(mode);
}

bool CSphereRatioBlock::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSphereRatioBlock& b) {
        ar.SerializeClassName("CSphereRatioBlock");
        ar.Serialize(b.ratio);
        if (ar.GetVersion() <= kLastSpareVersion) {
            // Older records keep three spare doubles here; they are written as 0 so that they read back.
            for (int k = 0; k < kSpareDoubles; ++k) {
                // On reading, the value lands in this local and is discarded.
                double spare = 0.0;
                ar.Serialize(spare);
            }
        }
        ar.Serialize(b.angleStep);
        ar.Serialize(b.spareSetting);
        ar.Serialize(b.expansionMode);
        ar.Serialize(b.spareFlag);
        ar.Serialize(b.funMode);
        ar.Serialize(b.fineGrid);
        // The lists come last, and fan shapes are not attempted once the polygons fail.
        return b.blocks.Serialize(ar) && b.funs.Serialize(ar);
    });
}

bool CSphereRatioBlock::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSphereRatioBlock& b) {
        int tag = 0;
        // An unknown tag is refused before anything else is read, so LoadSettings sees only 1000
        // to 1006.
        if (!file.LoadValue(tag, remaining) || tag < 1000 || tag > TAG) {
            return false;
        }
        if (!b.blocks.LoadData(file, remaining) || !file.LoadValue(b.ratio, remaining)) {
            return false;
        }
        // This compares with TAG itself: raising TAG would make records of tag 1006, which have no
        // spares, be read as if they had them.
        if (tag < TAG) {
            for (int k = 0; k < kSpareDoubles; ++k) {
                double spare = 0.0;
                if (!file.LoadValue(spare, remaining)) {
                    return false;
                }
            }
        }
        return LoadSettings(b, tag, file, remaining);
    });
}

bool CSphereRatioBlock::SaveData(CKivFileIO& file) const
{
    // Only the newest layout is written, in exactly the order LoadData reads for tag 1006. The
    // chain stops at the first failed write, leaving the fields before it in the file.
    return file.SaveValue(TAG) && blocks.SaveData(file) && file.SaveValue(ratio) && file.SaveValue(spareSetting) &&
           file.SaveValue(angleStep) && file.SaveValue(expansionMode) && file.SaveValue(funMode) &&
           funs.SaveData(file) && file.SaveValue(spareFlag) && file.SaveValue(fineGrid);
}
