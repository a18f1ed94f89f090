/*
 * Keeps each end of a vertex's vertical span in two forms, an absolute height and a floor number
 * with an offset, and moves both forms together against a floor profile. Two local helpers convert
 * in either direction, and the top and bottom setters hand them the matching height, floor and
 * offset. SlopeHeight works out a height on a plane, which CutSlope writes into the point alone,
 * leaving floor and offset as they are. The rest compares vertices, converts them to and from the
 * float record and carries them through the file and archive forms, whose field order is fixed by
 * the sequence of calls.
 */
#include "CKivBlockCoord.h"

#include <cmath>
#include <utility>

#include "CKivArchiveCore.h"
#include "CKivBlockSlopeParam.h"
#include "CKivFileIO.h"
#include "CPrfPlanParam.h"
#include "KivCommon.h"
#include "KivRecordHelpers.h"

namespace {

// The stored form of a vertex at archive version 1: offsets, floors, the point (24 bytes below version 9) and
// a wall face of its table, two empty command lists and an empty point list.
constexpr int kVertexBytes = 24 + 24 + 8 + 20 + 16 + 4 + 60 + 8 + 4;

// The height is stored exactly as given; only its floor and offset are looked up, so they never
// alter it.
void HeightWithFloor(double z, const CPrfPlanItem* profile, double& height, std::int32_t& floor, double& offset)
{
    height = z;
    if (profile == nullptr) {
        floor = 0;
        offset = z;
        return;
    }
    // The lookup writes through pointers to local copies. They start with the current values, so
    // anything the call does not write keeps its old value.
    int f = floor;
    double o = offset;
    profile->GetFloorOffset(z, &f, &o);
    floor = f;
    offset = o;
}

void FloorWithOffset(int number, const CPrfPlanItem* profile, double& height, std::int32_t& floor,
                     const double& offset)
{
    if (profile == nullptr) {
        return;
    }
    // The clamped number is both stored and used for the level, so that floor and height still
    // agree when the requested floor does not exist.
    const int clamped = profile->ClampFloor(number);
    floor = clamped;
    height = offset + profile->FloorLevel(clamped);
}

} // namespace

void CKivBlockCoord::SetZH(double z, const CPrfPlanItem* profile)
{
    HeightWithFloor(z, profile, point.z, flrH, offH);
}

void CKivBlockCoord::SetZL(double z, const CPrfPlanItem* profile)
{
    HeightWithFloor(z, profile, point.z2, flrL, offL);
}

void CKivBlockCoord::SetFlrH(int floor, const CPrfPlanItem* profile)
{
    FloorWithOffset(floor, profile, point.z, flrH, offH);
}

void CKivBlockCoord::SetFlrL(int floor, const CPrfPlanItem* profile)
{
    FloorWithOffset(floor, profile, point.z2, flrL, offL);
}

void CKivBlockCoord::SetOffH(double offset)
{
    // The floor level is implied by the old height and offset, so no profile is needed. The height
    // must change before offH is overwritten: height 3.5 with offset 0.5 becomes 3.8 for a new
    // offset of 0.8.
    point.z += offset - offH;
    offH = offset;
}

void CKivBlockCoord::SetOffL(double offset)
{
    point.z2 += offset - offL;
    offL = offset;
}

double CKivBlockCoord::SlopeHeight(const CKivCoord3D& p0, const CKivCoord3D& p1, const CKivCoord3D& p2, double x,
                                   double y)
{
    // This is twice the signed plan area of the triangle, and the divisor below; it is zero when
    // the points share one line in plan. For (0,0,0), (1,0,1) and (0,1,0) it is 1 and the height
    // at (2,5) comes out as 2.
    const double d = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (d == 0.0) {
        return p0.z;
    }
    return p0.z + ((x - p0.x) * ((p2.y - p0.y) * (p1.z - p0.z) - (p1.y - p0.y) * (p2.z - p0.z)) +
                   (y - p0.y) * ((p1.x - p0.x) * (p2.z - p0.z) - (p2.x - p0.x) * (p1.z - p0.z))) /
                      d;
}

void CKivBlockCoord::CutSlope(const CKivBlockSlopeItem* slope)
{
    if (slope == nullptr) {
        return;
    }
    if (slope->IsTop()) {
        // The plane is evaluated at the vertex's own plan position, which may lie outside the
        // triangle of the three points.
        point.z = SlopeHeight(slope->top[0], slope->top[1], slope->top[2], point.x, point.y);
    }
    if (slope->IsBottom()) {
        point.z2 = SlopeHeight(slope->bottom[0], slope->bottom[1], slope->bottom[2], point.x, point.y);
    }
}

BldPntTag CKivBlockCoord::OldCoord() const
{
    BldPntTag record;
    record.x = static_cast<float>(point.x);
    record.y = static_cast<float>(point.y);
    record.bottom = static_cast<float>(point.z2);
    record.top = static_cast<float>(point.z);
    record.bottomOffset = static_cast<float>(offL);
    record.topOffset = static_cast<float>(offH);
    record.bottomFloor = static_cast<std::int16_t>(flrL);
    record.topFloor = static_cast<std::int16_t>(flrH);
    record.reserved = 0;
    return record;
}

CKivBlockCoord& CKivBlockCoord::operator=(const BldPntTag& record)
{
    // The constructor takes the top height before the bottom one. Heights, offsets and floors are
    // taken as stored, without being recomputed from one another.
    point = CKivCoord3DEx(record.x, record.y, record.top, record.bottom);
    offL = record.bottomOffset;
    offH = record.topOffset;
    flrL = record.bottomFloor;
    flrH = record.topFloor;
    return *this;
}

bool CKivBlockCoord::operator==(const CKivBlockCoord& other) const
{
    return point == other.point && flrL == other.flrL && flrH == other.flrH &&
           std::fabs(offL - other.offL) <= 1e-5 && std::fabs(offH - other.offH) <= 1e-5 && wall == other.wall;
}

bool CKivBlockCoord::IsNearlyEqual(const CKivBlockCoord& other) const
{
    return point.IsNearlyEqual(other.point) && flrL == other.flrL && flrH == other.flrH &&
           fcmpNearly(offL - other.offL) == 0 && fcmpNearly(offH - other.offH) == 0;
}

bool CKivBlockCoord::IsSameCoord2(const CPrfPlanParam* /*profiles*/, const CKivBlockCoord& other) const
{
    // Floors, offsets and wall faces may differ and the vertices still count as the same.
    return point == other.point;
}

bool CKivBlockCoord::SaveData(CKivFileIO& file) const
{
    // The tag, two offsets and two floors take 28 of the 60 bytes and the point the other 32. The
    // chain stops at the first failed write, and LoadData reads in this same order.
    return file.SaveValue(static_cast<std::int32_t>(RECORD_TAG)) && file.SaveValue(offL) && file.SaveValue(offH) &&
           file.SaveValue(flrL) && file.SaveValue(flrH) && point.SaveData(file);
}

bool CKivBlockCoord::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&](CKivBlockCoord& v) {
        return KivLoadTag(file, remaining, RECORD_TAG, RECORD_TAG) && file.LoadValue(v.offL, remaining) &&
               file.LoadValue(v.offH, remaining) && file.LoadValue(v.flrL, remaining) &&
               file.LoadValue(v.flrH, remaining) && v.point.LoadData(file, remaining);
    });
}

bool CKivBlockCoord::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&](CKivBlockCoord& v) {
        ar.SerializeClassName("CKivBlockCoord");
        ar.Serialize(v.offL);
        ar.Serialize(v.offH);
        ar.Serialize(v.flrL);
        ar.Serialize(v.flrH);
        return v.point.Serialize(ar) && v.wall.Serialize(ar);
    });
}

int CKivBlockCoordArray::Add(const CKivBlockCoord& vertex)
{
    for (std::size_t i = 0; i < size(); ++i) {
        // Only the points are compared. A vertex that differs just in floors, offsets or wall face
        // is not added, and the caller gets the index of the one already held.
        if ((*this)[i].point == vertex.point) {
            return static_cast<int>(i);
        }
    }
    push_back(vertex);
    return static_cast<int>(size()) - 1;
}

bool CKivBlockCoordArray::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CKivBlockCoordArray");
    return ar.SerializeList(*this, kVertexBytes, [&](CKivBlockCoord& vertex) { return vertex.Serialize(ar); });
}
