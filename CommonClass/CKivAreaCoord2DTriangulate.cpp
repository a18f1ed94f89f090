// Triangulation of a simple counter-clockwise plan polygon.
//
// A polygon with reflex vertices is cut along a diagonal from a reflex vertex into two halves, the reflex
// vertices and the far ends of their diagonals tried in index order, until both halves triangulate; a polygon
// without reflex vertices is cut by the convex method (the nearest admissible apex over its first edge).
//
// Every polygon met on the way holds a subsequence of the input's vertices in their cyclic order, so it is kept
// as positions into the input. Once a polygon's edges are known not to cross, its halves need only their new
// diagonal tested against their other edges. The cuts run on an explicit stack, so a long sequence of cuts
// cannot exhaust the call stack, and a polygon kept for a later retry is held as a bit set of positions.
#include "CKivAreaCoord2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "KivCommon.h"
#include "KivTriangleApex.h"

namespace {

constexpr double kCrossTol = 1e-6;

// A ring of vertices: the input's points through a list of positions, or in their own order.
struct Ring {
    const CKivCoord2D* points;
    const int* positions; // null: the points in order
    int size;

    const CKivCoord2D& operator[](int i) const { return positions != nullptr ? points[positions[i]] : points[i]; }
    int Next(int i) const { return i + 1 == size ? 0 : i + 1; }
    int Prev(int i) const { return i == 0 ? size - 1 : i - 1; }
};

Ring WholeRing(const CKivAreaCoord2D& polygon)
{
    return Ring{polygon.data(), nullptr, polygon.GetSize()};
}

// The signed area, summed in the order of CKivArea::Area so that both agree to the last bit.
double RingArea(const Ring& ring)
{
    if (ring.size == 0) return 0.0;
    double sum = 0.0;
    int j = ring.size - 1;
    for (int i = 0; i < ring.size; j = i++) sum += (ring[j].x - ring[i].x) * (ring[j].y + ring[i].y);
    return 0.5 * sum;
}

// The exact test of CKivAreaCoord2D::IsOukata.
bool IsReflex(const Ring& ring, int i)
{
    const CKivCoord2D& a = ring[ring.Prev(i)];
    const CKivCoord2D& p = ring[i];
    const CKivCoord2D& b = ring[ring.Next(i)];
    const double cross = (p.x - a.x) * (b.y - p.y) - (p.y - a.y) * (b.x - p.x);
    return cross < 0.0;
}

int FirstReflex(const Ring& ring)
{
    for (int i = 0; i < ring.size; ++i)
        if (IsReflex(ring, i)) return i;
    return -1;
}

// Segment a-b measured from a along its direction: positions along it and signed distances to its left.
class SegmentFrame {
public:
    SegmentFrame(const CKivCoord2D& a, const CKivCoord2D& b)
        : m_a(a), m_len(KivPlanDistance(a, b)), m_ux((b.x - a.x) / m_len), m_uy((b.y - a.y) / m_len)
    {
    }

    // The signed distance of p from the segment's line, positive to the left.
    double Offset(const CKivCoord2D& p) const { return m_ux * (p.y - m_a.y) - m_uy * (p.x - m_a.x); }

    // Segments a-b and c-d cross properly, more than 1e-6 inside both; collinear overlap counts when an end of
    // c-d lies strictly inside a-b.
    bool Crosses(const CKivCoord2D& c, const CKivCoord2D& d) const
    {
        constexpr double e = kCrossTol;
        const double xc = (c.x - m_a.x) * m_ux + (c.y - m_a.y) * m_uy;
        const double yc = Offset(c);
        const double xd = (d.x - m_a.x) * m_ux + (d.y - m_a.y) * m_uy;
        const double yd = Offset(d);
        const auto strictlyWithin = [](double x, double length) {
            return x > 0.0 && std::fabs(x) > e && x - length <= 0.0 && std::fabs(x - length) > e;
        };
        if (std::fabs(yc) <= e && std::fabs(yd) <= e) return strictlyWithin(xc, m_len) || strictlyWithin(xd, m_len);
        if (std::fabs(yc - yd) <= e) return false;
        const bool bothOff = std::fabs(yc) > e && std::fabs(yd) > e;
        if (bothOff && yc > 0.0 && yd > 0.0) return false;
        if (bothOff && yc <= 0.0 && yd <= 0.0) return false;
        const double xs = (0.0 - yc) * (xd - xc) / (yd - yc) + xc;
        if (xs <= 0.0 || std::fabs(xs) <= e || xs - m_len > 0.0 || std::fabs(xs - m_len) <= e) return false;
        const double sx = m_a.x + m_ux * xs;
        const double sy = m_a.y + m_uy * xs;
        const double m = KivPlanDistance(c, d);
        const double s = ((sx - c.x) * (d.x - c.x) + (sy - c.y) * (d.y - c.y)) / m;
        return !(s <= 0.0 || std::fabs(s) <= e || s - m > 0.0 || std::fabs(s - m) <= e);
    }

private:
    CKivCoord2D m_a;
    double m_len, m_ux, m_uy;
};

bool SegmentsCross(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, const CKivCoord2D& d)
{
    return SegmentFrame(a, b).Crosses(c, d);
}

// Segment a-b against every edge of the ring except the one that starts at position skip: false when it
// crosses one or when a lies within 1e-6 of another edge's start.
bool ClearOfEdges(const Ring& ring, const CKivCoord2D& a, const CKivCoord2D& b, int skip)
{
    int j = ring.size - 1;
    for (int i = 0; i < ring.size; j = i++) {
        if (j == skip) continue;
        if (KivPlanDistance(ring[j], a) <= kCrossTol) return false;
        if (SegmentsCross(a, b, ring[j], ring[i])) return false;
    }
    return true;
}

// Every edge against every other, pair by pair.
bool NoCrossingsPairwise(const Ring& ring)
{
    int j = ring.size - 1;
    for (int i = 0; i < ring.size; j = i++)
        if (!ClearOfEdges(ring, ring[j], ring[i], j)) return false;
    return true;
}

// How far apart two segments may lie and still be found crossing: the crossing point of nearly parallel
// segments is rounded by up to about 4.4e-10 times the square of the extent.
double CrossingMargin(double span, double magnitude)
{
    return 1e-5 + 1e-9 * span * span + 1e-12 * magnitude;
}

struct Extent {
    double span = 0.0;
    double magnitude = 0.0;
    bool finite = true;
};

Extent ExtentOf(const Ring& ring)
{
    Extent extent;
    if (ring.size == 0) return extent;
    double minX = ring[0].x, maxX = minX, minY = ring[0].y, maxY = minY;
    for (int i = 0; i < ring.size; ++i) {
        const CKivCoord2D& p = ring[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) extent.finite = false;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    extent.span = std::max(maxX - minX, maxY - minY);
    extent.magnitude = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
    return extent;
}

// The same answer as NoCrossingsPairwise without testing pairs that lie apart. Two vertices closer than 1e-6
// are found among neighbours in x; two edges are tested only when their boxes, widened by a margin that covers
// the rounding of the crossing point of nearly parallel edges, overlap.
bool NoCrossings(const Ring& ring)
{
    const int m = ring.size;
    if (m < 2) return true;
    const Extent extent = ExtentOf(ring);
    if (!extent.finite) return NoCrossingsPairwise(ring);

    std::vector<int> order(static_cast<std::size_t>(m));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&ring](int u, int v) { return ring[u].x < ring[v].x; });
    for (int s = 0; s < m; ++s) {
        const CKivCoord2D& p = ring[order[static_cast<std::size_t>(s)]];
        for (int t = s + 1; t < m; ++t) {
            const CKivCoord2D& q = ring[order[static_cast<std::size_t>(t)]];
            if (q.x - p.x > 2.0 * kCrossTol) break;
            if (KivPlanDistance(q, p) <= kCrossTol) return false;
        }
    }

    const double margin = CrossingMargin(extent.span, extent.magnitude);
    struct Box {
        double x0, x1, y0, y1;
        int start;
    };
    std::vector<Box> boxes;
    boxes.reserve(static_cast<std::size_t>(m));
    for (int s = 0; s < m; ++s) {
        const CKivCoord2D& a = ring[s];
        const CKivCoord2D& b = ring[ring.Next(s)];
        boxes.push_back(Box{std::min(a.x, b.x) - margin, std::max(a.x, b.x) + margin, std::min(a.y, b.y) - margin,
                            std::max(a.y, b.y) + margin, s});
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box& u, const Box& v) { return u.x0 < v.x0; });
    std::vector<const Box*> active;
    for (const Box& box : boxes) {
        std::erase_if(active, [&box](const Box* other) { return other->x1 < box.x0; });
        const CKivCoord2D& a = ring[box.start];
        const CKivCoord2D& b = ring[ring.Next(box.start)];
        for (const Box* other : active) {
            if (other->y0 > box.y1 || box.y0 > other->y1) continue;
            const CKivCoord2D& c = ring[other->start];
            const CKivCoord2D& d = ring[ring.Next(other->start)];
            if (SegmentsCross(a, b, c, d) || SegmentsCross(c, d, a, b)) return false;
        }
        active.push_back(&box);
    }
    return true;
}

// The wedge of a reflex vertex r: the vertices other than r and its neighbours whose direction from r, measured
// from the edge that arrives at r, is at least that of the next vertex.
class Wedge {
public:
    Wedge(const Ring& ring, int r) : m_ring(ring), m_r(r), m_prev(ring.Prev(r)), m_next(ring.Next(r))
    {
        CalcCosSin(ring[m_prev], ring[r], &m_cos, &m_sin, nullptr);
        m_alpha = Angle(ring[m_next]);
    }

    bool Admits(int k) const { return k != m_prev && k != m_r && k != m_next && Angle(m_ring[k]) >= m_alpha; }

private:
    double Angle(const CKivCoord2D& v) const
    {
        const CKivCoord2D& o = m_ring[m_r];
        const double x = (v.x - o.x) * m_cos + (v.y - o.y) * m_sin;
        const double y = m_cos * (v.y - o.y) - m_sin * (v.x - o.x);
        return std::atan2(y, x);
    }

    const Ring& m_ring;
    int m_r, m_prev, m_next;
    double m_cos = 0.0, m_sin = 0.0, m_alpha = 0.0;
};

enum class Clean : unsigned char { Unknown, Yes, No };

// A polygon of the triangulation: positions into the input, in the input's cyclic order.
struct Piece {
    std::vector<int> positions;
    bool inputValues = true; // carries the input's stored area and extents; zeros otherwise
    Clean clean = Clean::Unknown;
    bool counterClockwise = false; // known to have no negative area
};

// A polygon cut along a diagonal whose halves are being triangulated; kept to try the next diagonal when a half
// fails.
struct Retry {
    std::vector<std::uint64_t> members; // the polygon's positions as a bit set
    int first = 0;                      // the position of its first vertex
    bool inputValues = true;
    Clean clean = Clean::Unknown;
    bool counterClockwise = false;
    int reflex = 0;
    int far = 0;
    std::size_t mark = 0; // triangles before the cut
    bool secondHalf = false;
    Piece pending; // the second half while the first runs
};

// The second piece of the convex method, waiting for the first.
struct Rest {
    Piece pending;
};

class Triangulator {
public:
    Triangulator(const CKivAreaCoord2D& input, CKivAreaCoord2DArray& out) : m_input(input), m_out(out) {}

    bool Run(bool convexFirst)
    {
        Piece current;
        current.positions.resize(m_input.size());
        std::iota(current.positions.begin(), current.positions.end(), 0);
        const Ring whole = View(current);
        const Extent extent = ExtentOf(whole);
        m_clearance = extent.finite ? kCrossTol + CrossingMargin(extent.span, extent.magnitude)
                                    : std::numeric_limits<double>::infinity();
        // Knowing that a larger input is simple and counter-clockwise spares its pieces both tests.
        if (whole.size > 32) current.clean = NoCrossings(whole) ? Clean::Yes : Clean::No;
        current.counterClockwise = RingArea(whole) >= 0.0;
        std::optional<bool> result = convexFirst ? Convex(current) : Solve(current);
        for (;;) {
            while (!result) result = Solve(current);
            if (m_frames.empty()) return *result;
            result = Unwind(*result, current);
        }
    }

private:
    Ring View(const Piece& piece) const
    {
        return Ring{m_input.data(), piece.positions.data(), static_cast<int>(piece.positions.size())};
    }

    // Each step either settles the current polygon (a result) or replaces it by the next polygon to work on.
    std::optional<bool> Solve(Piece& current)
    {
        const Ring ring = View(current);
        // A clockwise polygon has no admissible triangle; refusing it at once spares trying every diagonal.
        if (!current.counterClockwise) {
            if (RingArea(ring) < 0.0) return false;
            current.counterClockwise = true;
        }
        const int reflex = FirstReflex(ring);
        if (reflex >= 0) return Cut(current, reflex);
        if (ring.size == 3) {
            AppendTriangle(ring[0], ring[1], ring[2], current.inputValues);
            return true;
        }
        if (ring.size < 3) return false;
        return Convex(current);
    }

    std::optional<bool> Convex(Piece& current)
    {
        const Ring ring = View(current);
        const int m = ring.size;
        if (m < 3) return false;
        const int best = KivNearestApex(m, [&ring](int k) -> const CKivCoord2D& { return ring[k]; });
        if (best < 0) return false;
        AppendTriangle(ring[0], ring[1], ring[best], false);
        const auto& positions = current.positions;
        // Pieces of a simple counter-clockwise polygon without reflex vertices turn counter-clockwise too.
        const bool counterClockwise = current.counterClockwise && current.clean == Clean::Yes;
        Piece first;
        first.inputValues = false;
        first.counterClockwise = counterClockwise;
        first.positions.assign(positions.begin() + 1, positions.begin() + best + 1);
        Piece second;
        second.inputValues = false;
        second.counterClockwise = counterClockwise;
        second.positions.reserve(static_cast<std::size_t>(m - best + 1));
        second.positions.assign(positions.begin() + best, positions.end());
        second.positions.push_back(positions.front());
        if (first.positions.size() >= 4) {
            m_frames.emplace_back(Rest{std::move(second)});
            current = std::move(first);
            return std::nullopt;
        }
        if (first.positions.size() == 3) AppendPiece(first);
        return Then(std::move(second), current);
    }

    // The last piece of the convex method.
    std::optional<bool> Then(Piece&& piece, Piece& current)
    {
        if (piece.positions.size() >= 4) {
            current = std::move(piece);
            return std::nullopt;
        }
        if (piece.positions.size() == 3) AppendPiece(piece);
        return true;
    }

    std::optional<bool> Cut(Piece& current, int reflex)
    {
        if (current.clean == Clean::Unknown) current.clean = NoCrossings(View(current)) ? Clean::Yes : Clean::No;
        int far = -1;
        if (!FindCut(current, reflex, far)) return false;
        Retry retry;
        retry.members.assign((m_input.size() + 63) / 64, 0);
        for (int p : current.positions) retry.members[static_cast<std::size_t>(p) / 64] |= 1ull << (p % 64);
        retry.first = current.positions.front();
        retry.inputValues = current.inputValues;
        retry.clean = current.clean;
        retry.counterClockwise = current.counterClockwise;
        retry.reflex = reflex;
        retry.far = far;
        retry.mark = m_out.size();
        Piece first;
        Halves(current, reflex, far, first, retry.pending);
        m_frames.emplace_back(std::move(retry));
        current = std::move(first);
        return std::nullopt;
    }

    std::optional<bool> Unwind(bool result, Piece& current)
    {
        if (Rest* rest = std::get_if<Rest>(&m_frames.back())) {
            if (!result) {
                m_frames.pop_back();
                return false;
            }
            Piece second = std::move(rest->pending);
            m_frames.pop_back();
            return Then(std::move(second), current);
        }
        Retry& retry = std::get<Retry>(m_frames.back());
        if (result) {
            if (retry.secondHalf) {
                m_frames.pop_back();
                return true;
            }
            retry.secondHalf = true;
            current = std::move(retry.pending);
            return std::nullopt;
        }
        // A half failed: its triangles go and the next diagonal is tried.
        m_out.erase(m_out.begin() + static_cast<std::ptrdiff_t>(retry.mark), m_out.end());
        Piece polygon = Restore(retry);
        int reflex = retry.reflex;
        int far = retry.far;
        if (!FindCut(polygon, reflex, far)) {
            m_frames.pop_back();
            return false;
        }
        retry.reflex = reflex;
        retry.far = far;
        retry.secondHalf = false;
        Halves(polygon, reflex, far, current, retry.pending);
        return std::nullopt;
    }

    Piece Restore(const Retry& retry) const
    {
        Piece polygon;
        polygon.inputValues = retry.inputValues;
        polygon.clean = retry.clean;
        polygon.counterClockwise = retry.counterClockwise;
        const int n = static_cast<int>(m_input.size());
        const auto collect = [&](int from, int to) {
            for (int word = from / 64; word * 64 < to; ++word) {
                std::uint64_t bits = retry.members[static_cast<std::size_t>(word)];
                if (word == from / 64) bits &= ~0ull << (from % 64);
                while (bits != 0) {
                    const int p = word * 64 + std::countr_zero(bits);
                    if (p >= to) break;
                    polygon.positions.push_back(p);
                    bits &= bits - 1;
                }
            }
        };
        collect(retry.first, n);
        collect(0, retry.first);
        return polygon;
    }

    // The next diagonal, from reflex vertex `reflex` to a vertex after `far` in its wedge or from a later reflex
    // vertex to any vertex in its wedge, whose halves have no crossing edges.
    bool FindCut(const Piece& polygon, int& reflex, int& far) const
    {
        const Ring ring = View(polygon);
        for (int r = reflex; r < ring.size; ++r) {
            if (!IsReflex(ring, r)) continue;
            const Wedge wedge(ring, r);
            for (int c = r == reflex ? far + 1 : 0; c < ring.size; ++c) {
                if (wedge.Admits(c) && HalvesHold(polygon, r, c)) {
                    reflex = r;
                    far = c;
                    return true;
                }
            }
        }
        return false;
    }

    // The far end closes the first half unless it coincides with that half's first or last vertex.
    static bool KeepsFarEnd(const Ring& ring, int reflex, int far)
    {
        return !(ring[far] == ring[reflex]) && !(ring[far] == ring[ring.Prev(far)]);
    }

    bool HalvesHold(const Piece& polygon, int reflex, int far) const
    {
        const Ring ring = View(polygon);
        if (polygon.clean != Clean::Yes) {
            Piece first, second;
            Halves(polygon, reflex, far, first, second);
            return NoCrossings(View(first)) && NoCrossings(View(second));
        }
        // The halves' other edges are the polygon's own, which cross nowhere, and their vertices keep their
        // distances: only the closing edge of each half is new.
        const int firstLast = KeepsFarEnd(ring, reflex, far) ? far : ring.Prev(far);
        return ClosingEdgeClear(ring, reflex, firstLast) && ClosingEdgeClear(ring, far, reflex);
    }

    // The half from position `from` to position `to` along the ring, closed by the edge from `to` back to
    // `from`: that edge against each of the half's other edges, in both roles. An edge wholly on one side of
    // the closing edge's line, clear of it by the crossing tolerance and the rounding margin, crosses it in
    // neither role.
    bool ClosingEdgeClear(const Ring& ring, int from, int to) const
    {
        const CKivCoord2D& a = ring[to];
        const CKivCoord2D& b = ring[from];
        const SegmentFrame closing(a, b);
        for (int k = from; k != to; k = ring.Next(k)) {
            const CKivCoord2D& c = ring[k];
            const CKivCoord2D& d = ring[ring.Next(k)];
            const double yc = closing.Offset(c);
            const double yd = closing.Offset(d);
            if ((yc > m_clearance && yd > m_clearance) || (yc < -m_clearance && yd < -m_clearance)) continue;
            if (closing.Crosses(c, d) || SegmentsCross(c, d, a, b)) return false;
        }
        return true;
    }

    void Halves(const Piece& polygon, int reflex, int far, Piece& first, Piece& second) const
    {
        const Ring ring = View(polygon);
        const auto& positions = polygon.positions;
        first.positions.clear();
        for (int k = reflex; k != far; k = ring.Next(k)) first.positions.push_back(positions[static_cast<std::size_t>(k)]);
        if (KeepsFarEnd(ring, reflex, far)) first.positions.push_back(positions[static_cast<std::size_t>(far)]);
        second.positions.clear();
        for (int k = far;; k = ring.Next(k)) {
            second.positions.push_back(positions[static_cast<std::size_t>(k)]);
            if (k == reflex) break;
        }
        first.inputValues = second.inputValues = polygon.inputValues;
        // Halves are tested before they are made, so they are clean; those of a simple counter-clockwise
        // polygon turn counter-clockwise too.
        first.clean = second.clean = Clean::Yes;
        first.counterClockwise = second.counterClockwise = polygon.counterClockwise && polygon.clean == Clean::Yes;
    }

    void AppendPiece(const Piece& piece)
    {
        const Ring ring = View(piece);
        AppendTriangle(ring[0], ring[1], ring[2], piece.inputValues);
    }

    void AppendTriangle(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c, bool inputValues)
    {
        CKivAreaCoord2D& triangle = m_out.emplace_back();
        triangle.reserve(3);
        triangle.push_back(a);
        triangle.push_back(b);
        triangle.push_back(c);
        if (inputValues) {
            triangle.area = m_input.area;
            triangle.minX = m_input.minX;
            triangle.maxX = m_input.maxX;
            triangle.minY = m_input.minY;
            triangle.maxY = m_input.maxY;
        }
    }

    const CKivAreaCoord2D& m_input;
    CKivAreaCoord2DArray& m_out;
    std::vector<std::variant<Retry, Rest>> m_frames;
    double m_clearance = 0.0;
};

} // namespace

bool CKivAreaCoord2D::Triangulate(CKivAreaCoord2DArray& out) const
{
    return Triangulator(*this, out).Run(false);
}

bool CKivAreaCoord2D::TriangulateOld(CKivAreaCoord2DArray& out) const
{
    return Triangulator(*this, out).Run(true);
}

std::vector<int> CKivAreaCoord2D::CutBlockSearchNearistPoint(int reflex) const
{
    std::vector<int> candidates;
    const Ring ring = WholeRing(*this);
    if (reflex < 0 || reflex >= ring.size) return candidates;
    const Wedge wedge(ring, reflex);
    for (int k = 0; k < ring.size; ++k)
        if (wedge.Admits(k)) candidates.push_back(k);
    return candidates;
}

bool CKivAreaCoord2D::CheckCross2() const
{
    return NoCrossings(WholeRing(*this));
}

bool CKivAreaCoord2D::CheckCross2(const CKivCoord2D& a, const CKivCoord2D& b, int skip) const
{
    return ClearOfEdges(WholeRing(*this), a, b, skip);
}

bool CKivAreaCoord2D::IsLineCrossed2(const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c,
                                     const CKivCoord2D& d, CKivCoord2D* /*out*/) const
{
    return SegmentsCross(a, b, c, d);
}
