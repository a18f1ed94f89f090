/*
 * Finds the longest side of a triangle, the corner opposite it and the foot of the height, then
 * derives base, height and area from them. SetTriangleParam stores apex and foot, and
 * GetTriangleData measures from those stored values, so the corners must not change between the
 * two calls. The record readers fill the same fields from several layouts. The oldest of these
 * name corners by index, so the polygon's points must be loaded before its triangles.
 */
#include "CSphereTriangleData.h"

#include <cmath>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "CSphereCoordD2D.h"
#include "KivCommon.h"
#include "KivRecordIO.h"

namespace {
// The last archive versions that carry legacy value 1, and legacy values 2 to 4.
constexpr int kLastLegacy1Version = 30;
constexpr int kFirstLegacy2Version = 29;

double RoundLength(double value, int mode)
{
    return mode == 0 ? std::ceil(value * 100000.0) / 100000.0 : std::floor(value * 100000.0) / 100000.0;
}

// Works in steps of 1e-7: 1.23456789 becomes 1.2345679 in mode 0 and 1.2345678 in mode 1.
double RoundArea(double value, int mode)
{
    return mode == 0 ? std::ceil(value * 10000.0 * 1000.0) / 1000.0 / 10000.0
                     : std::floor(value * 10000.0 * 1000.0) / 1000.0 / 10000.0;
}

// Reads an int32 index into the points and gives that point's plan position.
bool LoadIndexedPoint(CKivFileIO& file, int* remaining, const CSphereCoordD2DArray& points, CKivCoord2D& out)
{
    int index = 0;
    // The negative test must precede the cast, which would turn -1 into a huge unsigned value. On
    // failure the output point stays untouched.
    if (!file.LoadValue(index, remaining) || index < 0 || static_cast<std::size_t>(index) >= points.size()) {
        return false;
    }
    out = points[static_cast<std::size_t>(index)].xy;
    return true;
}

// The corner that the apex point names: the first corner equal to it, else the nearest corner.
int ApexOf(const CSphereTriangleData& t, const CKivCoord2D& apex)
{
    int nearest = 0;
    for (int k = 0; k < 3; ++k) {
        if (t.vertex[k] == apex) {
            return k;
        }
        // The strict comparison keeps the lower index when two corners are equally near.
        if (length_2point(t.vertex[k], apex) < length_2point(t.vertex[nearest], apex)) {
            nearest = k;
        }
    }
    return nearest;
}

// Tags 1000 and 1001: the corners and the apex by point index, legacy value 1, then the foot point (a whole
// projected point for tag 1000, a plan point for tag 1001).
bool LoadIndexedForm(CSphereTriangleData& t, int tag, CKivFileIO& file, int* remaining,
                     const CSphereCoordD2DArray& points)
{
    CKivCoord2D apex;
    for (CKivCoord2D& v : t.vertex) {
        if (!LoadIndexedPoint(file, remaining, points, v)) {
            return false;
        }
    }
    if (!LoadIndexedPoint(file, remaining, points, apex) || !file.LoadValue(t.legacy1, remaining)) {
        return false;
    }
    // ApexOf compares against the corners, so they must all be read by now.
    t.apex = ApexOf(t, apex);
    if (tag == 1001) {
        return t.foot.LoadData(file, remaining);
    }
    CSphereCoordD2D foot;
    if (!foot.LoadData(file, remaining)) {
        return false;
    }
    t.foot = foot.xy;
    return true;
}

bool LoadCorners(CSphereTriangleData& t, CKivFileIO& file, int* remaining)
{
    for (CKivCoord2D& v : t.vertex) {
        if (!v.LoadData(file, remaining)) {
            return false;
        }
    }
    return file.LoadValue(t.apex, remaining) && t.apex >= 0 && t.apex <= 2;
}
} // namespace

// Corners are compared position by position, so the same triangle listed from another starting
// corner is unequal.
bool CSphereTriangleData::operator==(const CSphereTriangleData& other) const
{
    return vertex[0] == other.vertex[0] && vertex[1] == other.vertex[1] && vertex[2] == other.vertex[2] &&
           foot == other.foot && apex == other.apex;
}

double CSphereTriangleData::SetTriangleParam()
{
    const double a = length_2point(vertex[0], vertex[1]);
    const double b = length_2point(vertex[1], vertex[2]);
    const double c = length_2point(vertex[2], vertex[0]);
    // Side a lies opposite corner 2, b opposite corner 0 and c opposite corner 1. With a=3, b=4,
    // c=5 the first branch picks corner 1. Three equal sides fall through to corner 2.
    if (b > a) {
        apex = c > b ? 1 : 0;
    } else {
        apex = c > a ? 1 : 2;
    }
    const CKivCoord2D& start = vertex[(apex + 1) % 3];
    const CKivCoord2D& end = vertex[(apex + 2) % 3];
    double cs = 0.0;
    double sn = 0.0;
    CalcCosSin(start, end, &cs, &sn, nullptr);
    // Projects the apex onto the longest side, as a distance from its start. For corners (0,0),
    // (5,0), (1,2) the apex is corner 2, t is 1, the foot is (1,0) and the returned product is 25,
    // the square of area 5.
    const double t = (vertex[apex].x - start.x) * cs + (vertex[apex].y - start.y) * sn;
    foot = CKivCoord2D(start.x + t * cs, start.y + t * sn);
    const double s = (a + b + c) / 2.0;
    return s * (s - a) * (s - b) * (s - c);
}

void CSphereTriangleData::GetTriangleData(int mode, double* base, double* height, double* area) const
{
    // An apex outside 0 to 2 is treated as corner 0, which keeps the indexing in range.
    const int k = apex >= 0 && apex <= 2 ? apex : 0;
    double h = length_2point(vertex[k], foot);
    double b = length_2point(vertex[(k + 1) % 3], vertex[(k + 2) % 3]);
    double s = 0.0;
    if (mode == -1) {
        s = b * h / 2.0;
    } else if (mode == 0 || mode == 1) {
        // The area comes from the lengths already rounded, so both roundings push the same way.
        // Base 2.000001 and height 1.000001 give 2.00001, 1.00001 and 1.0000151 in mode 0, but 2,
        // 1 and 1 in mode 1.
        b = RoundLength(b, mode);
        h = RoundLength(h, mode);
        s = RoundArea(b * h * 0.5, mode);
    }
    if (base != nullptr) *base = b;
    if (height != nullptr) *height = h;
    if (area != nullptr) *area = s;
}

bool CSphereTriangleData::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSphereTriangleData& t) {
        ar.SerializeClassName("CSphereTriangleData");
        ar.Serialize(t.apex);
        const int version = ar.GetVersion();
        // Version 28 carries only the first legacy value, versions 29 and 30 carry all four, and
        // version 31 none. Reading and writing share this sequence, so its order is the stored
        // layout.
        if (version <= kLastLegacy1Version) {
            ar.Serialize(t.legacy1);
        }
        for (CKivCoord2D& v : t.vertex) {
            if (!v.Serialize(ar)) {
                return false;
            }
        }
        if (!t.foot.Serialize(ar)) {
            return false;
        }
        if (version >= kFirstLegacy2Version && version <= kLastLegacy1Version) {
            ar.Serialize(t.legacy2);
            ar.Serialize(t.legacy3);
            ar.Serialize(t.legacy4);
        }
        // A stored apex names a corner; anything else is a damaged record.
        return !ar.IsLoading() || (t.apex >= 0 && t.apex <= 2);
    });
}

bool CSphereTriangleData::LoadData(CKivFileIO& file, int* remaining, const CSphereCoordD2DArray& points)
{
    return KivLoadRecord(*this, [&file, remaining, &points](CSphereTriangleData& t) {
        int tag = 0;
        if (!file.LoadValue(tag, remaining) || tag < 1000 || tag > TAG) {
            return false;
        }
        if (tag <= 1001) {
            return LoadIndexedForm(t, tag, file, remaining, points);
        }
        if (!LoadCorners(t, file, remaining)) {
            return false;
        }
        // Tags 1002 and 1003 hold this value between the apex and the foot; skipping it would
        // misalign the foot.
        if (tag <= 1003 && !file.LoadValue(t.legacy1, remaining)) {
            return false;
        }
        return t.foot.LoadData(file, remaining);
    });
}

// Writes the fields in the order LoadData expects for tag 1004, so the legacy values are dropped
// on saving.
bool CSphereTriangleData::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(TAG) && vertex[0].SaveData(file) && vertex[1].SaveData(file) &&
           vertex[2].SaveData(file) && file.SaveValue(apex) && foot.SaveData(file);
}

bool CSphereTriangleDataArray::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecordList(ar, "CSphereTriangleDataArray", *this);
}

bool CSphereTriangleDataArray::LoadData(CKivFileIO& file, int* remaining, const CSphereCoordD2DArray& points)
{
    // The minimum of 44 bytes fits the tag 1001 layout: tag 4, four indices 16, legacy value 8,
    // foot 16.
    return file.LoadList(*this, remaining, CSphereTriangleData::MIN_FILE_BYTES,
                         [&file, &points](CSphereTriangleData& t, int* left) { return t.LoadData(file, left, points); });
}

bool CSphereTriangleDataArray::SaveData(CKivFileIO& file) const
{
    return KivSaveRecordList(file, *this);
}
