/*
 * Works out where two roads of a site meet and converts the results to and from the archive and
 * flat old records. CreateCross intersects the near and far lines of both roads through
 * cross_line0Ex, then changes the roads themselves so that their lines reach over the crossing.
 * SpecialCross instead places two points midway between the road ends and leaves the roads alone.
 * A crossing refers to its roads by index only, so the indices must keep matching the road list.
 */
#include "CSiteCross.h"

#include <cmath>

#include "CKivArchiveCore.h"
#include "CSiteRoad.h"
#include "CXYtemp2.h"
#include "KivRecordIO.h"

namespace {
constexpr double kSameHeight = 1e-5;
constexpr double kOnLine = 0.001;
// The least bytes of one crossing's archive form.
constexpr int kMinCrossBytes = 6 + 4 * 32;

CKivCoord2D Midpoint(const CKivCoord2D& a, const CKivCoord2D& b)
{
    return CKivCoord2D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}
} // namespace

bool CoordRoadCross::operator==(const CoordRoadCross& other) const
{
    return CKivCoord2D::operator==(other) && std::fabs(height1 - other.height1) <= kSameHeight &&
           std::fabs(height2 - other.height2) <= kSameHeight;
}

bool CoordRoadCross::IsNearlyEqual(const CoordRoadCross& other) const
{
    return CKivCoord2D::IsNearlyEqual(other) && fcmpNearly(height1 - other.height1) == 0 &&
           fcmpNearly(height2 - other.height2) == 0;
}

bool CoordRoadCross::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CoordRoadCross& p) {
        ar.SerializeClassName("CoordRoadCross");
        if (!p.CKivCoord2D::Serialize(ar)) {
            return false;
        }
        ar.Serialize(p.height1);
        ar.Serialize(p.height2);
        return true;
    });
}

bool CSiteCrossTable::operator==(const CSiteCrossTable& other) const
{
    return status == other.status && roadA == other.roadA && roadB == other.roadB && point[0] == other.point[0] &&
           point[1] == other.point[1] && point[2] == other.point[2] && point[3] == other.point[3];
}

bool CSiteCrossTable::IsNearlyEqual(const CSiteCrossTable& other) const
{
    return status == other.status && roadA == other.roadA && roadB == other.roadB &&
           point[0].IsNearlyEqual(other.point[0]) && point[1].IsNearlyEqual(other.point[1]) &&
           point[2].IsNearlyEqual(other.point[2]) && point[3].IsNearlyEqual(other.point[3]);
}

void CSiteCrossTable::ChangeCrossStatus(int shape)
{
    // Only the low four bits change: shape 3 turns 0x211 into 0x213. The shape is ORed in as
    // given, so it must lie within 0 to 15 to leave the upper bits alone.
    status = static_cast<short>((status & ~SHAPE_MASK) | shape);
}

void CSiteCrossTable::CreateCross(CSiteRoadTable& a, CSiteRoadTable& b, int ia, int ib)
{
    status = ADJACENT;
    roadA = static_cast<short>(ia);
    roadB = static_cast<short>(ib);
    // All four crossings are computed before the trims below, which move the ends of these lines.
    // Example: near A on y = 0, far A on y = -4, near B on x = 10 and far B on x = 14 give (10,
    // 0), (14, 0), (10, -4) and (14, -4).
    const KivCoord2DList crossings[4] = {
        cross_line0Ex(a.nearBeg, a.nearEnd, b.nearBeg, b.nearEnd),
        cross_line0Ex(a.nearBeg, a.nearEnd, b.farBeg, b.farEnd),
        cross_line0Ex(a.farBeg, a.farEnd, b.nearBeg, b.nearEnd),
        cross_line0Ex(a.farBeg, a.farEnd, b.farBeg, b.farEnd),
    };
    // One missing crossing leaves the earlier points and both roads as they were; status and
    // indices are already set.
    for (const KivCoord2DList& crossing : crossings) {
        if (crossing.empty()) return;
    }
    for (int k = 0; k < 4; ++k) point[k] = CoordRoadCross(crossings[k].front());
    CXYtemp2 trim;
    // Each near line is taken to the other road's far boundary, not just to its near line, so both
    // roads cover the whole crossing.
    trim.SetEndPos(a.nearBeg, a.nearEnd, point[1]);
    trim.SetEndPos(a.farBeg, a.farEnd, point[3]);
    trim.SetBegPos(b.nearBeg, b.nearEnd, point[2]);
    trim.SetBegPos(b.farBeg, b.farEnd, point[3]);
}

void CSiteCrossTable::SpecialCross(const CSiteRoadTable& a, const CSiteRoadTable& b)
{
    // The road indices and points 2 and 3 keep their earlier values.
    status = SPECIAL;
    point[0] = CoordRoadCross(Midpoint(a.nearEnd, b.nearBeg));
    point[3] = CoordRoadCross(Midpoint(a.farEnd, b.farBeg));
}

CRS_ROAD CSiteCrossTable::GetOldParam() const
{
    CRS_ROAD old;
    old.status = status;
    old.roadA = roadA;
    old.roadB = roadB;
    for (int k = 0; k < 4; ++k) KivSetCrossPoint(old, k, KivToOldPoint(point[k]));
    return old;
}

bool CSiteCrossTable::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSiteCrossTable& c) {
        ar.SerializeClassName("CSiteCrossTable");
        ar.Serialize(c.status);
        ar.Serialize(c.roadA);
        ar.Serialize(c.roadB);
        for (CoordRoadCross& p : c.point) {
            if (!p.Serialize(ar)) return false;
        }
        return true;
    });
}

bool CSiteCross::operator==(const CSiteCross& other) const
{
    return KivSameElements(*this, other, [](const CSiteCrossTable& a, const CSiteCrossTable& b) { return a == b; });
}

bool CSiteCross::IsNearlyEqual(const CSiteCross& other) const
{
    return KivSameElements(*this, other,
                           [](const CSiteCrossTable& a, const CSiteCrossTable& b) { return a.IsNearlyEqual(b); });
}

bool CSiteCross::Serialize(CKivArchiveCore& ar)
{
    // The count is stored as 32 bits; a count that is negative as an int is beyond any record's bytes and
    // refused with the other counts that the remaining bytes cannot hold.
    ar.SerializeClassName("CSiteCross");
    return ar.SerializeList(static_cast<std::vector<CSiteCrossTable>&>(*this), kMinCrossBytes,
                            [&ar](CSiteCrossTable& c) { return c.Serialize(ar); });
}

int CSiteCross::GetOldParam(CRS_ROAD*& out) const
{
    out = nullptr;
    if (empty()) return 0;
    // The caller must release this with delete[].
    out = new CRS_ROAD[size()];
    for (std::size_t i = 0; i < size(); ++i) out[i] = (*this)[i].GetOldParam();
    return static_cast<int>(size());
}

void CSiteCross::FromOldParam(int count, const CRS_ROAD* cells)
{
    // Cleared before the null check, so null cells or a count of zero or less leave an empty list.
    clear();
    if (cells == nullptr) return;
    for (int i = 0; i < count; ++i) {
        CSiteCrossTable cross;
        cross.status = cells[i].status;
        cross.roadA = cells[i].roadA;
        cross.roadB = cells[i].roadB;
        for (int k = 0; k < 4; ++k) cross.point[k] = CoordRoadCross(KivFromOldPoint(KivCrossPoint(cells[i], k)));
        push_back(cross);
    }
}

KivCoord2DList cross_line0Ex(const CKivCoord2D& p0, const CKivCoord2D& p1, const CKivCoord2D& q0,
                             const CKivCoord2D& q1)
{
    int parallel = 0;
    KivCoord2DList crossing = cross_line0(p0, p1, q0, q1, &parallel);
    if (!crossing.empty() || parallel == 0) {
        return crossing;
    }
    double c = 0.0, s = 0.0, length = 0.0;
    CalcCosSin(p0, p1, &c, &s, &length);
    // With (c, s) as the unit direction of p0-p1, the cross product is the distance from the line
    // and the dot product below is the position along it.
    const auto offLine = [&](const CKivCoord2D& q) { return std::fabs(c * (q.y - p0.y) - s * (q.x - p0.x)); };
    const double along = (q0.x - p0.x) * c + (q0.y - p0.y) * s;
    // For p from (0, 0) to (10, 0) and q from (8, 0) to (20, 0), along is 8 and the result is (10,
    // 0). A q0 exactly at p1 gives 10, which is not below the length, so there is no crossing.
    if (offLine(q0) <= kOnLine && along > 0.0 && along < length && offLine(q1) <= kOnLine) {
        crossing.push_back(p1);
    }
    return crossing;
}
