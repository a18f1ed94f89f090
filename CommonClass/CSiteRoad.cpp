/*
 * Holds a site's roads, each as a near and a far line with the numbers of the crossings at its
 * begin and end. A single road can tell which shapes it may take and whether a point fits as its
 * meeting with the road after it. The list converts to and from the archive and the old flat
 * records, whose points have no height.
 */
#include "CSiteRoad.h"

#include "CKivArchiveCore.h"
#include "KivCommon.h"
#include "KivRecordIO.h"

namespace {
// The least bytes of one road's archive form.
constexpr int kMinRoadBytes = 8 + 4 * 24;

CKivCoord3D FromOld(const XY_FPAIR& p)
{
    const CKivCoord2D plan = KivFromOldPoint(p);
    return CKivCoord3D(plan.x, plan.y, 0.0);
}

bool SamePlan(const CKivCoord3D& a, const CKivCoord3D& b)
{
    // The casts pick the 2D comparison, so roads that differ only in height count as equal.
    return static_cast<const CKivCoord2D&>(a) == static_cast<const CKivCoord2D&>(b);
}
} // namespace

bool CSiteRoadTable::operator==(const CSiteRoadTable& other) const
{
    return edgeNo == other.edgeNo && roadFlag == other.roadFlag && begCross == other.begCross &&
           endCross == other.endCross && SamePlan(nearBeg, other.nearBeg) && SamePlan(nearEnd, other.nearEnd) &&
           SamePlan(farBeg, other.farBeg) && SamePlan(farEnd, other.farEnd);
}

bool CSiteRoadTable::IsNearlyEqual(const CSiteRoadTable& other) const
{
    return edgeNo == other.edgeNo && roadFlag == other.roadFlag && begCross == other.begCross &&
           endCross == other.endCross && nearBeg.IsNearlyEqual(other.nearBeg) &&
           nearEnd.IsNearlyEqual(other.nearEnd) && farBeg.IsNearlyEqual(other.farBeg) &&
           farEnd.IsNearlyEqual(other.farEnd);
}

bool CSiteRoadTable::CheckEnableRoadShape(int shape) const
{
    // The shape is two bits, 2 for the begin and 1 for the end. Bits already built must stay set,
    // and an end with a crossing cannot take its bit. With built 2, begCross -1 and endCross 5,
    // shape 2 passes, while 0 and 1 lack the built bit and 3 fails on the end crossing.
    const int built = (roadFlag & BUILT_SHAPE_MASK) >> 4;
    if (built == 1 && shape % 2 == 0) return false;
    if (built == 2 && shape < 2) return false;
    if (built == 3 && shape != 3) return false;
    if (shape >= 2 && begCross >= 0) return false;
    if (shape % 2 == 1 && endCross >= 0) return false;
    return true;
}

bool CSiteRoadTable::cross_check(const CSiteRoadTable& other, const CKivCoord2D& p) const
{
    if (check_range(farBeg, farEnd, p, 1e-5) && check_range(other.farBeg, other.farEnd, p, 1e-5)) {
        return true;
    }
    // A point off the far lines still counts when it is nearer this road's end and the other's
    // begin, so this road must be the one before; equal distances fail.
    return length_2point(p, farEnd) < length_2point(p, farBeg) &&
           length_2point(p, other.farBeg) < length_2point(p, other.farEnd);
}

RD_CELL CSiteRoadTable::GetOldParam() const
{
    RD_CELL old;
    old.edgeNo = edgeNo;
    old.roadFlag = roadFlag;
    old.begCross = begCross;
    old.endCross = endCross;
    old.nearBeg = KivToOldPoint(nearBeg);
    old.nearEnd = KivToOldPoint(nearEnd);
    old.farBeg = KivToOldPoint(farBeg);
    old.farEnd = KivToOldPoint(farEnd);
    return old;
}

bool CSiteRoadTable::Serialize(CKivArchiveCore& ar)
{
    return KivSerializeRecord(ar, *this, [&ar](CSiteRoadTable& r) {
        ar.SerializeClassName("CSiteRoadTable");
        ar.Serialize(r.edgeNo);
        ar.Serialize(r.roadFlag);
        ar.Serialize(r.begCross);
        ar.Serialize(r.endCross);
        // The order of the points is part of the archive format, and && stops at the first one
        // that fails.
        return r.nearBeg.Serialize(ar) && r.nearEnd.Serialize(ar) && r.farBeg.Serialize(ar) && r.farEnd.Serialize(ar);
    });
}

bool CSiteRoad::operator==(const CSiteRoad& other) const
{
    return KivSameElements(*this, other, [](const CSiteRoadTable& a, const CSiteRoadTable& b) { return a == b; });
}

bool CSiteRoad::IsNearlyEqual(const CSiteRoad& other) const
{
    return KivSameElements(*this, other,
                        [](const CSiteRoadTable& a, const CSiteRoadTable& b) { return a.IsNearlyEqual(b); });
}

bool CSiteRoad::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CSiteRoad");
    return ar.SerializeList(static_cast<std::vector<CSiteRoadTable>&>(*this), kMinRoadBytes,
                            [&ar](CSiteRoadTable& r) { return r.Serialize(ar); });
}

int CSiteRoad::GetOldParam(RD_CELL*& out) const
{
    // Set first, so an empty list hands back null; otherwise the caller owns the new[] array.
    out = nullptr;
    if (empty()) return 0;
    out = new RD_CELL[size()];
    for (std::size_t i = 0; i < size(); ++i) out[i] = (*this)[i].GetOldParam();
    return static_cast<int>(size());
}

void CSiteRoad::FromOldParam(int count, const RD_CELL* cells)
{
    clear();
    if (cells == nullptr) return;
    // The cells must hold at least count records; a count of zero or less leaves the list empty.
    for (int i = 0; i < count; ++i) {
        const RD_CELL& old = cells[i];
        CSiteRoadTable road;
        road.edgeNo = old.edgeNo;
        road.roadFlag = old.roadFlag;
        road.begCross = old.begCross;
        road.endCross = old.endCross;
        road.nearBeg = FromOld(old.nearBeg);
        road.nearEnd = FromOld(old.nearEnd);
        road.farBeg = FromOld(old.farBeg);
        road.farEnd = FromOld(old.farEnd);
        push_back(road);
    }
}
