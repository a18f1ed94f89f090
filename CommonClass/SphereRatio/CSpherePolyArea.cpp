/*
 * Polygons held as indices into a shared point pool, with the routines that split their edges
 * where they touch themselves or another polygon. After splitting, a meeting point is a vertex
 * with one pool index, so edges can be compared by index alone, which is how SearchIdx works. The
 * bounding box is widened as vertices are added and is not narrowed again except by ResetBox.
 * Points found by crossing are added to the pool, so one polygon's split can enlarge the pool the
 * others use. The pool pointer must be set before any method that reads coordinates.
 */
#include "CSpherePolyArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CKivProgressCore.h"
#include "KivCommon.h"

namespace {

constexpr double kEps = 1e-6;
// Edges whose boxes lie farther apart than this cannot meet within the crossing routine's tolerances.
constexpr double kBoxMargin = 1e-5;

struct Box {
    double lx, ly, hx, hy;

    static Box Of(const CKivCoord2D& a, const CKivCoord2D& b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    bool Apart(const Box& o) const
    {
        return lx > o.hx + kBoxMargin || o.lx > hx + kBoxMargin || ly > o.hy + kBoxMargin || o.ly > hy + kBoxMargin;
    }
};

} // namespace

CKivCoord2D CSpherePolyArea::AngleAt(int position) const
{
    const CSphereCoordD2D& p = PointAt(position);
    return CKivCoord2D(p.azimuth, p.altitude);
}

void CSpherePolyArea::ResetBox()
{
    constexpr double big = std::numeric_limits<double>::max();
    // The bounds start inverted so that the first SetMaxMin sets both corners to its point.
    boxLow = CKivCoord2D(big, big);
    boxHigh = CKivCoord2D(-big, -big);
}

void CSpherePolyArea::SetMaxMin(int index)
{
    const CSphereCoordD2D& p = pool->GetAt(index);
    boxLow.x = std::min(boxLow.x, p.azimuth);
    boxLow.y = std::min(boxLow.y, p.altitude);
    boxHigh.x = std::max(boxHigh.x, p.azimuth);
    boxHigh.y = std::max(boxHigh.y, p.altitude);
}

void CSpherePolyArea::AddIdx(int index)
{
    // Only the last vertex is compared; an index equal to the first one is still appended.
    if (!entries.empty() && entries.back().index == index)
        return;
    entries.emplace_back(index);
    SetMaxMin(index);
}

bool CSpherePolyArea::InsertIdx(int position, const CSpherePolyAreaFlag& entry)
{
    // Unlike AddIdx this does not look for repeats, and it keeps the entry's state. The position
    // may run from 0 up to the number of entries.
    entries.insert(entries.begin() + position, entry);
    SetMaxMin(entry.index);
    return true;
}

int CSpherePolyArea::SearchIdx(int a, int b) const
{
    const int n = static_cast<int>(entries.size());
    for (int k = 0; k < n; ++k) {
        // Step 0 looks at the closing edge. For indices 4, 7, 9, the edge 7 to 9 gives 2, 9 to 7
        // gives -2 and 9 to 4 gives 3. Adding 1 keeps an edge at position 0 distinct from the
        // result for none.
        const int p = k == 0 ? n - 1 : k - 1;
        const int from = entries[static_cast<std::size_t>(p)].index;
        const int to = entries[static_cast<std::size_t>((p + 1) % n)].index;
        if (from == a && to == b)
            return p + 1;
        if (from == b && to == a)
            return -(p + 1);
    }
    return 0;
}

int CSpherePolyArea::SearchIdx(int a) const
{
    for (std::size_t p = 0; p < entries.size(); ++p)
        if (entries[p].index == a)
            return static_cast<int>(p);
    return -1;
}

double CSpherePolyArea::GetArea() const
{
    const std::size_t n = entries.size();
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    std::size_t prev = n - 1;
    for (std::size_t i = 0; i < n; prev = i++) {
        const CSphereCoordD2D& a = pool->GetAt(entries[prev].index);
        const CSphereCoordD2D& b = pool->GetAt(entries[i].index);
        sum += (a.altitude + b.altitude) * (a.azimuth - b.azimuth);
    }
    return 0.5 * sum;
}

int CSpherePolyArea::CalcCrossPoint(CKivProgressCore* /*progress*/)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t k = 0; k < entries.size(); ++k) {
            // Worked out again for each vertex, because an insertion changes both the size and the
            // end of the edge.
            const std::size_t next = (i + 1) % entries.size();
            if (k == i || k == next)
                continue;
            const CKivCoord2D a = AngleAt(static_cast<int>(i));
            const CKivCoord2D b = AngleAt(static_cast<int>(next));
            const CKivCoord2D p = AngleAt(static_cast<int>(k));
            double c = 0.0;
            double s = 0.0;
            double len = 0.0;
            CalcCosSin(a, b, &c, &s, &len);
            // d is the vertex's distance along the edge from a, h its distance off the edge's
            // line. For an edge from (0, 0) to (2, 0), the vertex (1, 0) has d 1 and h 0 and is
            // inserted.
            const double d = c * (p.x - a.x) + s * (p.y - a.y);
            const double h = c * (p.y - a.y) - s * (p.x - a.x);
            // Vertices at the edge's ends are excluded, so one just inserted, now the end of the
            // shortened edge, is not inserted again.
            if (kEps < d && d < len - kEps && std::fabs(h) <= kEps) {
                // Copied first, since inserting into the vector moves its elements. The box needs
                // no widening because the point is already a vertex.
                const CSpherePolyAreaFlag copy = entries[k];
                entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, copy);
                // The insertion moved vertex k one place up; this step keeps the loop from meeting
                // it again.
                if (k > i)
                    ++k;
            }
        }
    }
    return 0;
}

int CSpherePolyArea::CalcCrossPoint(CKivProgressCore* progress, const CSpherePolyArea& other)
{
    const int m = static_cast<int>(other.entries.size());
    if (m == 0)
        return 0;
    Box otherBox{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                 -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    for (int k = 0; k < m; ++k) {
        const CKivCoord2D q = other.AngleAt(k);
        otherBox = {std::min(otherBox.lx, q.x), std::min(otherBox.ly, q.y), std::max(otherBox.hx, q.x),
                    std::max(otherBox.hy, q.y)};
    }
    // The other polygon's vertices and edge boxes, read once.
    std::vector<CKivCoord2D> otherPoints(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k)
        otherPoints[static_cast<std::size_t>(k)] = other.AngleAt(k);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The edge from i is re-read whenever a crossing shortened it.
        bool reread = true;
        CSphereSegmentFrame frame{CKivCoord2D(), CKivCoord2D()};
        Box edge{};
        int from = 0;
        int to = 0;
        for (int k = 0; k < m; ++k) {
            if (reread) {
                const std::size_t next = (i + 1) % entries.size();
                from = entries[i].index;
                to = entries[next].index;
                const CKivCoord2D a1 = AngleAt(static_cast<int>(i));
                const CKivCoord2D a2 = AngleAt(static_cast<int>(next));
                frame = CSphereSegmentFrame(a1, a2);
                edge = Box::Of(a1, a2);
                reread = false;
            }
            // An insertion only shortens the edge, so once apart it stays apart. With a progress
            // object the loop runs on, so that a cancel is still polled for every edge of the
            // other polygon.
            if (progress == nullptr && edge.Apart(otherBox))
                break;
            const int oFrom = other.entries[static_cast<std::size_t>(k)].index;
            const int oTo = other.entries[static_cast<std::size_t>((k + 1) % m)].index;
            // Edges with a single index have no length, and an edge shared in the same direction
            // has nothing to split. One shared in the opposite direction still goes through the
            // crossing test.
            if (from != to && !(oFrom == from && oTo == to)) {
                const CKivCoord2D& b1 = otherPoints[static_cast<std::size_t>(k)];
                const CKivCoord2D& b2 = otherPoints[static_cast<std::size_t>((k + 1) % m)];
                if (!edge.Apart(Box::Of(b1, b2))) {
                    const CSphereCrossIndices found = frame.Cross(*pool, b1, b2);
                    // Crossings come ordered along this edge and each is inserted right after i,
                    // so they are taken from the last: for 5 and 8, inserting 8 and then 5 gives
                    // i, 5, 8.
                    for (int r = found.size() - 1; r >= 0; --r) {
                        const int c = found[r];
                        const int follow = entries[(i + 1) % entries.size()].index;
                        // The pool merges close points, so a crossing at an end of the edge comes
                        // back with that end's index and must not be inserted again.
                        if (c == entries[i].index || c == follow)
                            continue;
                        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, CSpherePolyAreaFlag(c));
                        SetMaxMin(c);
                        // The edge from i now ends at the inserted point. The remainder becomes
                        // the next edge and meets all the other polygon's edges when i advances.
                        reread = true;
                    }
                }
            }
            // A cancel leaves the crossings inserted so far in place.
            if (progress != nullptr && progress->CheckAbort())
                return 1;
        }
        if (progress != nullptr && progress->CheckAbort())
            return 1;
    }
    return 0;
}
