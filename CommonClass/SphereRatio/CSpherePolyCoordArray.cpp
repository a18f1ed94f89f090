/*
 * A point pool that gives points lying within reach of each other one index, and the segment
 * crossing that feeds it. Points sit in a hash grid over azimuth and altitude: m_heads holds the
 * newest index of each bucket and m_next links to the older ones, so chains run in falling index
 * order. Add searches first and appends only when nothing is found. CSphereSegmentFrame measures a
 * second segment along and across the first, and Cross turns the resulting points into pool
 * indices.
 */
#include "CSpherePolyCoordArray.h"

#include <algorithm>
#include <cmath>

#include "KivCommon.h"

namespace {

// Points closer than this share one index.
constexpr double kReach = 1e-6;
// The grid's cells; a point farther than kBorder from its cell's sides has everything within reach in its own
// cell.
constexpr double kCellSize = 1e-4;
// Twice the reach leaves slack for rounding in the scaled coordinate.
constexpr double kBorder = 2 * kReach;
// Cell coordinates are kept within this bound, far beyond any angle.
constexpr double kCellBound = 1e15;

double Scaled(double v)
{
    // The clamp keeps the value inside the range of a 64-bit integer, outside which the cast in
    // Cell would be undefined.
    return std::clamp(v / kCellSize, -kCellBound, kCellBound);
}

std::int64_t Cell(double v)
{
    // Floor, not truncation, keeps cells equally wide around zero: -0.00005 scales to -0.5 and
    // falls in cell -1, not 0.
    return static_cast<std::int64_t>(std::floor(Scaled(v)));
}

// The neighbouring cells along one axis that may hold a point within reach of v: from, to in -1 .. 1.
void Neighbours(double v, std::int64_t cell, int& from, int& to)
{
    // For v = 0.000301 the cell is 3 and the point lies 1e-6 inside it, so cell 2 is searched too
    // but cell 4 is not.
    const double inside = (Scaled(v) - static_cast<double>(cell)) * kCellSize;
    from = inside <= kBorder ? -1 : 0;
    to = kCellSize - inside <= kBorder ? 1 : 0;
}

bool Finite(const CSphereCoordD2D& p)
{
    return std::isfinite(p.azimuth) && std::isfinite(p.altitude);
}

} // namespace

std::size_t CSpherePolyCoordArray::Bucket(std::int64_t cx, std::int64_t cy) const
{
    std::uint64_t h = static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<std::uint64_t>(cy) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
    h ^= h >> 29;
    // The mask works only while the table size is a power of two, which Grow ensures by starting
    // at 64 and doubling. Different cells may share a bucket; the distance test in Search tells
    // their points apart.
    return static_cast<std::size_t>(h) & (m_heads.size() - 1);
}

void CSpherePolyCoordArray::Link(int index)
{
    const CSphereCoordD2D& p = m_points[static_cast<std::size_t>(index)];
    if (!Finite(p)) {
        // Such a point is at no distance from anything: it is never found.
        m_next[static_cast<std::size_t>(index)] = -1;
        return;
    }
    const std::size_t b = Bucket(Cell(p.azimuth), Cell(p.altitude));
    m_next[static_cast<std::size_t>(index)] = m_heads[b];
    m_heads[b] = index;
}

void CSpherePolyCoordArray::Grow()
{
    // The bucket of a cell depends on the table size, so all points are linked afresh, in rising
    // order to keep the chains falling.
    m_heads.assign(std::max<std::size_t>(64, m_heads.size() * 2), -1);
    for (int i = 0; i < GetSize(); ++i)
        Link(i);
}

void CSpherePolyCoordArray::Reserve(std::size_t count)
{
    m_points.reserve(count);
    m_next.reserve(count);
}

void CSpherePolyCoordArray::Truncate(int count)
{
    if (count < 0 || count >= GetSize())
        return;
    m_points.resize(static_cast<std::size_t>(count));
    m_next.resize(static_cast<std::size_t>(count));
    // Dropped indices may head any chain, so the links are rebuilt; the table keeps its size.
    std::fill(m_heads.begin(), m_heads.end(), -1);
    for (int i = 0; i < count; ++i)
        Link(i);
}

int CSpherePolyCoordArray::Search(const CSphereCoordD2D& p) const
{
    if (m_heads.empty() || !Finite(p))
        return -1;
    const std::int64_t cx = Cell(p.azimuth);
    const std::int64_t cy = Cell(p.altitude);
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    Neighbours(p.azimuth, cx, x0, x1);
    Neighbours(p.altitude, cy, y0, y1);
    int best = -1;
    for (int dx = x0; dx <= x1; ++dx) {
        for (int dy = y0; dy <= y1; ++dy) {
            for (int i = m_heads[Bucket(cx + dx, cy + dy)]; i >= 0; i = m_next[static_cast<std::size_t>(i)]) {
                // The lowest index within reach wins, not the nearest point, so the result does
                // not depend on the order in which cells are visited.
                if (best >= 0 && i >= best)
                    continue;
                const CSphereCoordD2D& q = m_points[static_cast<std::size_t>(i)];
                const double dx = q.azimuth - p.azimuth;
                const double dy = q.altitude - p.altitude;
                // The squared distance settles all but the points at the very edge of reach, which the
                // distance itself decides.
                const double d2 = dx * dx + dy * dy;
                if (d2 < kReach * kReach * (1.0 - 1e-9) ||
                    (d2 <= kReach * kReach * (1.0 + 1e-9) && std::hypot(dx, dy) <= kReach))
                    best = i;
            }
        }
    }
    return best;
}

int CSpherePolyCoordArray::Add(const CSphereCoordD2D& p)
{
    // When a point is found, the stored one stays unchanged and the new point's kind, source and
    // flag are dropped.
    const int found = Search(p);
    if (found >= 0)
        return found;
    m_points.push_back(p);
    m_next.push_back(-1);
    const int index = GetSize() - 1;
    // Keeps the table at most half full: 32 points fit in 64 buckets, the 33rd doubles it to 128.
    // Grow links the new point along with the rest, so Link must not follow it. The first Add
    // comes through here as well, since the table starts empty.
    if (m_points.size() * 2 > m_heads.size())
        Grow();
    else
        Link(index);
    return index;
}

namespace {

bool OnSegment(double u, double len)
{
    return (u > 0.0 || std::fabs(u) <= 1e-6) && (u - len <= 0.0 || std::fabs(u - len) <= 1e-6);
}

} // namespace

int AddCrossPoint(CSpherePolyCoordArray& pool, const CSphereCrossPoint& point)
{
    // Only the angles and the kind are set; plan point and source keep their defaults.
    CSphereCoordD2D p;
    p.azimuth = point.x;
    p.altitude = point.y;
    p.kind = point.kind;
    return pool.Add(p);
}

CSphereSegmentFrame::CSphereSegmentFrame(const CKivCoord2D& first, const CKivCoord2D& second) : a1(first)
{
    CalcCosSin(first, second, &c, &s, &len);
}

CSphereCrossIndices CSphereSegmentFrame::Cross(CSpherePolyCoordArray& pool, const CKivCoord2D& b1,
                                               const CKivCoord2D& b2) const
{
    CSphereCrossIndices out;
    CSphereCrossPoint points[2];
    const int count = Points(b1, b2, points);
    for (int k = 0; k < count; ++k)
        out.push_back(AddCrossPoint(pool, points[k]));
    return out;
}

int CSphereSegmentFrame::Points(const CKivCoord2D& b1, const CKivCoord2D& b2, CSphereCrossPoint out[2],
                                bool* collinear) const
{
    int count = 0;
    if (collinear != nullptr)
        *collinear = false;
    // u is the distance along the first segment, w the signed distance from its line, positive on
    // the left.
    const double u1 = c * (b1.x - a1.x) + s * (b1.y - a1.y);
    const double w1 = c * (b1.y - a1.y) - s * (b1.x - a1.x);
    const double u2 = c * (b2.x - a1.x) + s * (b2.y - a1.y);
    const double w2 = c * (b2.y - a1.y) - s * (b2.x - a1.x);
    auto addAt = [&](double u, int kind) { out[count++] = {a1.x + u * c, a1.y + u * s, kind}; };

    // Nearly equal distances mean parallel segments. This branch also keeps the division for t
    // below away from a zero divisor.
    if (std::fabs(w1 - w2) <= 5e-7) {
        if (std::fabs(w1) > 1e-7)
            return count;
        if (collinear != nullptr)
            *collinear = true;
        // Points are given in rising u, the order in which CSpherePolyArea inserts them. With the
        // first segment from (0, 0) to (4, 0) and the second from (6, 0) to (1, 0), only (1, 0) is
        // reported; a second segment reaching past both ends gives none.
        if (u1 <= u2) {
            if (OnSegment(u1, len))
                addAt(u1, 0);
            if (OnSegment(u2, len))
                addAt(u2, 1);
        } else {
            if (OnSegment(u2, len))
                addAt(u2, 1);
            if (OnSegment(u1, len))
                addAt(u1, 1);
        }
        return count;
    }
    // Both ends lie on one side of the line, beyond the tolerance, so nothing can meet.
    if (!(std::min(w1, w2) <= 1e-6 && std::max(w1, w2) >= -1e-6))
        return count;
    double cb = 0.0;
    double sb = 0.0;
    double lenB = 0.0;
    CalcCosSin(b1, b2, &cb, &sb, &lenB);
    // Interpolates to where w is zero. From (1, -1) to (3, 1) across a first segment on the x
    // axis, t = 1 + 1 * 2 / 2 = 2.
    const double t = u1 + (0.0 - w1) * (u2 - u1) / (w2 - w1);
    const double qx = a1.x + t * c;
    const double qy = a1.y + t * s;
    const double sAlong = (qx - b1.x) * cb + (qy - b1.y) * sb;
    // t is checked against the first segment's length and sAlong against the second's, so the
    // point must lie on both, give or take 1e-7.
    if (t < -1e-7 || t > len + 1e-7 || sAlong < -1e-7 || sAlong > lenB + 1e-7)
        return count;
    out[count++] = {qx, qy, 1};
    return count;
}

CSphereCrossIndices CalcCrossPoint(CSpherePolyCoordArray& pool, const CKivCoord2D& a1, const CKivCoord2D& a2,
                                   const CKivCoord2D& b1, const CKivCoord2D& b2)
{
    // For one segment against many, keep a frame instead, which saves working out the direction
    // each time.
    return CSphereSegmentFrame(a1, a2).Cross(pool, b1, b2);
}
