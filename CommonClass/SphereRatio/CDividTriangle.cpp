/*
 * Triangulates a polygon by cutting lists of point numbers in two along diagonals until each piece
 * can be fanned. DoPlain turns the outline counter-clockwise and hands it to Divid, which tries
 * diagonals through the centre vertex first and then a partner for a reflex vertex. Every proposed
 * cut goes through CheckIndex, which rejects halves that cross themselves or run clockwise. Pieces
 * without a reflex vertex to cut at reach CreateTriangle, which appends to the shared triangle
 * list. The points must be set before any of this runs.
 */
#include "CDividTriangle.h"

#include <algorithm>
#include <cmath>

#include "CKivAreaCoord2D.h"
#include "KivCommon.h"

std::size_t CDividTriangle::Pos(int p, std::size_t n)
{
    // The remainder of a negative number is negative or zero in C++, hence the added n: p = -1
    // with n = 5 gives -1, then 4. The list must not be empty.
    return static_cast<std::size_t>(((p % static_cast<int>(n)) + static_cast<int>(n)) % static_cast<int>(n));
}

const CKivCoord2D& CDividTriangle::Vertex(const IndexList& idx, int position) const
{
    const std::size_t at = position >= 0 && static_cast<std::size_t>(position) < idx.size()
                               ? static_cast<std::size_t>(position)
                               : Pos(position, idx.size());
    return (*points)[static_cast<std::size_t>(idx[at])].xy;
}

bool CDividTriangle::Coincide(const IndexList& idx, int p, int q) const
{
    const CKivCoord2D& a = Vertex(idx, p);
    const CKivCoord2D& b = Vertex(idx, q);
    return std::fabs(a.x - b.x) <= kTol && std::fabs(a.y - b.y) <= kTol;
}

double CDividTriangle::CalcArea(const IndexList& idx) const
{
    const std::size_t n = idx.size();
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    std::size_t prev = n - 1;
    // prev takes the old m as the loop steps, so the first edge is the closing one, from the last
    // entry to entry 0. For the unit square (0,0), (1,0), (1,1), (0,1) only the top edge
    // contributes, 1 * 2, and the area is 1.
    for (std::size_t m = 0; m < n; prev = m++) {
        const CKivCoord2D& a = (*points)[static_cast<std::size_t>(idx[prev])].xy;
        const CKivCoord2D& b = (*points)[static_cast<std::size_t>(idx[m])].xy;
        sum += (a.x - b.x) * (a.y + b.y);
    }
    return 0.5 * sum;
}

CDividTriangle::IndexList CDividTriangle::Start() const
{
    IndexList idx(points->size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = static_cast<int>(i);
    // The later tests take a left turn as convex and a negative area as a wrong half, so the
    // outline has to run counter-clockwise from the start.
    if (CalcArea(idx) < 0.0)
        std::reverse(idx.begin(), idx.end());
    return idx;
}

bool CDividTriangle::DoPlain(int mode)
{
    if (points == nullptr)
        return false;
    IndexList idx = Start();
    return Divid(mode, idx, 0);
}

bool CDividTriangle::DividHalves(int mode, IndexList& left, IndexList& right, int depth)
{
    // A half with fewer than three entries counts as done; KeepHalves empties halves of no area to
    // get this effect.
    if (left.size() >= 3 && !Divid(mode, left, depth + 1))
        return false;
    if (right.size() >= 3 && !Divid(mode, right, depth + 1))
        return false;
    return true;
}

bool CDividTriangle::Divid(int mode, IndexList& idx, int depth)
{
    const int n = static_cast<int>(idx.size());
    if (n < 3)
        return false;
    if (n == 3)
        return CreateTriangle(mode, idx);
    IndexList left;
    IndexList right;
    for (int i = 0; i < n; ++i)
        if (SearchIndex2(idx, i, left, right))
            return DividHalves(mode, left, right, depth);
    // Vertices that share their place with another entry, such as bridge ends, are passed over.
    // The result is the position before the reflex vertex, so the vertex to be joined is i + 1.
    const int i = FirstReflex(idx, [&](int j) { return CheckInnerLine(idx, j) == 1; });
    if (i < 0)
        return CreateTriangle(mode, idx);
    if (SearchIndex(idx, i, (i + 1) % n, (i + 2) % n, left, right) < 0)
        return false;
    return DividHalves(mode, left, right, depth);
}

int CDividTriangle::Centre(const IndexList& idx) const
{
    const int n = static_cast<int>(idx.size());
    for (int p = 0; p < n; ++p) {
        const CKivCoord2D& v = Vertex(idx, p);
        if (std::fabs(v.x) <= kTol && std::fabs(v.y) <= kTol)
            return p;
    }
    // One past the last position means no centre vertex, a value that no valid position can equal.
    return n;
}

bool CDividTriangle::CentreDiagonal(const IndexList& idx, int i, int centre, int& a, int& b) const
{
    const int n = static_cast<int>(idx.size());
    if (centre == i)
        return false;
    if (n != 4) {
        if (centre == n)
            return false;
        a = i;
        b = centre;
        return true;
    }
    int reflex = -1;
    int count = 0;
    for (int m = 0; m < 4; ++m) {
        // A vertex on its predecessor has no direction and counts as reflex.
        const double h = Coincide(idx, m, m - 1) ? -1.0 : Turn(idx, m - 1, m, m + 1, true);
        if (h < 0.0 && std::fabs(h) > kTol) {
            reflex = m;
            ++count;
        }
    }
    // A convex quadrilateral is cut from the centre vertex, or from position 0 without one: centre
    // = 4 gives b = 0 and a = 2. With one reflex vertex the cut must start there, so reflex = 3
    // pairs with 1. Two or more leave no usable diagonal.
    if (count == 0) {
        b = centre == n ? 0 : centre;
        a = (b + 2) % 4;
    } else if (count == 1) {
        a = reflex;
        b = (reflex + 2) % 4;
    } else {
        return false;
    }
    return true;
}

double CDividTriangle::Turn(const IndexList& idx, int i, int j, int k, bool fromMiddle) const
{
    double c = 0.0;
    double s = 0.0;
    double len = 0.0;
    CalcCosSin(Vertex(idx, i), Vertex(idx, j), &c, &s, &len);
    // Vertices i and j lie on the same line, so both starting points give the same offset apart
    // from rounding. From (0,0) to (1,0), a vertex k at (1,2) yields +2, a left turn.
    const CKivCoord2D& from = fromMiddle ? Vertex(idx, j) : Vertex(idx, i);
    const double dx = Vertex(idx, k).x - from.x;
    const double dy = Vertex(idx, k).y - from.y;
    return c * dy - s * dx;
}

bool CDividTriangle::SearchIndex2(IndexList idx, int i, IndexList& left, IndexList& right)
{
    int a = 0;
    int b = 0;
    if (!CentreDiagonal(idx, i, Centre(idx), a, b) || CheckCross(idx, a, b) >= 0)
        return false;
    return CheckIndex(idx, a, b, left, right);
}

void CDividTriangle::AddTriangle(int mode, const CKivCoord2D& a, const CKivCoord2D& b, const CKivCoord2D& c,
                                 bool checkSquare)
{
    CSphereTriangleData t;
    t.vertex[0] = a;
    t.vertex[1] = b;
    t.vertex[2] = c;
    const double square = t.SetTriangleParam();
    double base = 0.0;
    double height = 0.0;
    double area = 0.0;
    // When the square check fails, base and height stay 0 and neither rule below keeps the
    // triangle.
    if (!checkSquare || square > 0.0)
        t.GetTriangleData(mode, &base, &height, &area);
    const bool keep = mode >= 0 ? (base > 0.0 && height > 0.0) : (base > kMinSide && height > kMinSide);
    if (keep)
        triangles.push_back(t);
}

bool CDividTriangle::CreateTriangle(int mode, IndexList& idx)
{
    const double area = CalcArea(idx);
    // A sliver is a success without triangles, so it does not stop the recursion; only a clearly
    // clockwise list fails.
    if (std::fabs(area) <= kMinArea)
        return true;
    if (area < 0.0)
        return false;
    if (idx.size() < 3)
        return true;
    // The fan (P0, P1, P2), (P0, P2, P3), ... of the list as it was on entry.
    const CKivCoord2D p0 = Vertex(idx, 0);
    // Five entries give three triangles: 0-1-2, 0-2-3 and 0-3-4. A fan from one vertex covers the
    // piece without overlap only when it is convex.
    for (std::size_t m = 1; m + 1 < idx.size(); ++m)
        AddTriangle(mode, p0, (*points)[static_cast<std::size_t>(idx[m])].xy,
                    (*points)[static_cast<std::size_t>(idx[m + 1])].xy, true);
    idx = IndexList{idx.front(), idx.back()};
    return true;
}

bool CDividTriangle::CreateTriangle2(int mode, IndexList& idx)
{
    const int n = static_cast<int>(idx.size());
    if (n == 3) {
        AddTriangle(mode, Vertex(idx, 0), Vertex(idx, 1), Vertex(idx, 2), false);
        return true;
    }
    if (n == 0)
        return false;
    // No reflex test is made here: each position offers its successor as the end of a diagonal,
    // and the first with a partner decides. A failure in either half is final, as later positions
    // are not tried.
    for (int i = 0; i < n; ++i) {
        IndexList left;
        IndexList right;
        if (SearchIndex(idx, i, (i + 1) % n, (i + 2) % n, left, right) < 0)
            continue;
        return CreateTriangle2(mode, left) && CreateTriangle2(mode, right);
    }
    return false;
}

int CDividTriangle::SearchIndex(IndexList idx, int i, int j, int k, IndexList& left, IndexList& right)
{
    const int n = static_cast<int>(idx.size());
    CKivAreaCoord2D polygon;
    polygon.reserve(idx.size());
    for (int p = 0; p < n; ++p)
        polygon.push_back(Vertex(idx, p));
    polygon.SetMaxMin();
    polygon.SetArea();
    const CKivCoord2D vj = Vertex(idx, j);
    const double r = std::hypot(vj.x, vj.y);
    const double ux = vj.x / r;
    const double uy = vj.y / r;
    std::vector<_DividTriangleWork> candidates;
    for (int m = 0; m < n; ++m) {
        const std::size_t pm = static_cast<std::size_t>(m);
        if (pm == Pos(i, idx.size()) || pm == Pos(j, idx.size()) || pm == Pos(k, idx.size()))
            continue;
        const CKivCoord2D& q = Vertex(idx, m);
        // The vertex is expressed in axes turned so that vj lies on the positive first axis. With
        // vj = (2,0) and q = (0,3), along is 0 and across 3, giving the angle pi/2 and the
        // distance 3; the absolute value treats both sides alike.
        const double along = ux * q.x + uy * q.y;
        const double across = ux * q.y - uy * q.x;
        const _DividTriangleWork w{m, std::fabs(std::atan2(across, along)), std::hypot(along, across)};
        if (CheckCross(idx, m, j) >= 0 || CheckPoint2(idx, m))
            continue;
        // A diagonal can cross no edge and still run outside, across a notch, so its midpoint is
        // tested against the polygon too.
        const CKivCoord2D mid((vj.x + q.x) / 2.0, (vj.y + q.y) / 2.0);
        if (polygon.InArea(mid, kMinSide, kMinSide) == 0)
            continue;
        // Inserting before the first larger candidate keeps the list ordered by angle, then by
        // distance where angles agree within the tolerance. Full ties stay in position order.
        const auto at = std::find_if(candidates.begin(), candidates.end(), [&w](const _DividTriangleWork& e) {
            const bool sameAngle = std::fabs(e.angle - w.angle) <= kTol;
            return (sameAngle && e.distance > w.distance) || (!sameAngle && e.angle > w.angle);
        });
        candidates.insert(at, w);
    }
    // CheckIndex fills left and right itself, so the first accepted candidate leaves its halves
    // there for the caller.
    for (const _DividTriangleWork& w : candidates)
        if (CheckIndex(idx, w.index, j, left, right))
            return w.index;
    return -1;
}

bool CDividTriangle::CheckIndex(IndexList idx, int a, int b, IndexList& left, IndexList& right)
{
    if (!SplitAt(idx, a, b, left, right))
        return false;
    // At m = 0 the edge starts at position -1, which wraps to the last entry and so tests the
    // closing edge, the new diagonal.
    for (const IndexList* half : {&left, &right})
        for (int m = 0; m < static_cast<int>(half->size()); ++m)
            if (CheckCross(*half, m - 1, m) >= 0)
                return false;
    EraseNeedleShape(left);
    EraseNeedleShape(right);
    for (const IndexList* half : {&left, &right}) {
        // Sorting brings repeated point numbers together; it is done on a copy because the order
        // of the half is its outline.
        IndexList sorted = *half;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return false;
    }
    return KeepHalves(left, right);
}

bool CDividTriangle::SplitAt(const IndexList& idx, int a, int b, IndexList& left, IndexList& right)
{
    const std::size_t n = idx.size();
    const std::size_t pa = Pos(a, n);
    const std::size_t pb = Pos(b, n);
    left.clear();
    right.clear();
    // Both ends of the diagonal go into both halves. With n = 5, a = 1 and b = 3, left holds
    // positions 1, 2, 3 and right 3, 4, 0, 1. Neighbouring ends leave a half of two entries, which
    // is refused.
    for (std::size_t p = pa;; p = (p + 1) % n) {
        left.push_back(idx[p]);
        if (p == pb)
            break;
    }
    for (std::size_t p = pb;; p = (p + 1) % n) {
        right.push_back(idx[p]);
        if (p == pa)
            break;
    }
    return left.size() >= 3 && right.size() >= 3;
}

bool CDividTriangle::KeepHalves(IndexList& left, IndexList& right) const
{
    for (IndexList* half : {&left, &right}) {
        const double area = CalcArea(*half);
        if (area < -kTol)
            return false;
        if (std::fabs(area) <= kTol)
            half->clear();
    }
    return true;
}

int CDividTriangle::CheckCross(const IndexList& idx, int a, int b) const
{
    const int n = static_cast<int>(idx.size());
    if (n == 0)
        return -1;
    const int pa = static_cast<int>(Pos(a, idx.size()));
    const int pb = static_cast<int>(Pos(b, idx.size()));
    const CKivCoord2D A = Vertex(idx, pa);
    double c = 0.0;
    double s = 0.0;
    double len = 0.0;
    CalcCosSin(A, Vertex(idx, pb), &c, &s, &len);
    for (int m = 0; m < n; ++m) {
        const int prev = m == 0 ? n - 1 : m - 1;
        // Both edges at a and the edge leaving b are skipped. The edge arriving at b is still
        // tested, but meeting the diagonal at b gives t = len, which EdgeCrosses does not count.
        if (m == pa || prev == pa || prev == pb)
            continue;
        if (EdgeCrosses(A, c, s, len, Vertex(idx, prev), Vertex(idx, m)))
            return prev;
    }
    return -1;
}

bool CDividTriangle::EdgeCrosses(const CKivCoord2D& A, double c, double s, double len, const CKivCoord2D& q1,
                                 const CKivCoord2D& q2)
{
    // U measures along the diagonal from A and V to its left, so the diagonal lies on V = 0 from U
    // = 0 to len.
    auto U = [&](const CKivCoord2D& q) { return c * (q.x - A.x) + s * (q.y - A.y); };
    auto V = [&](const CKivCoord2D& q) { return c * (q.y - A.y) - s * (q.x - A.x); };
    const double u1 = U(q1);
    const double v1 = V(q1);
    const double u2 = U(q2);
    const double v2 = V(q2);
    if (v1 - v2 == 0.0) {
        if (!(std::fabs(v1) <= kTol && std::fabs(v2) <= kTol))
            return false;
        // A parallel edge on the same line crosses if an end lies within the diagonal or if it
        // spans it: with len = 1, ends at -1 and 2 are both outside yet cover it.
        auto inside = [len](double u) { return kTol < u && u < len - kTol; };
        return inside(u1) || inside(u2) || (u2 > u1 && u1 < -kTol && u2 > len + kTol) ||
               (u2 <= u1 && u2 < -kTol && u1 > len + kTol);
    }
    // Both ends clearly on one side: the lines meet beyond an end of the edge by at least the nearer end's
    // distance, far outside the edge's tolerance.
    constexpr double kOneSide = 1e-9;
    if ((v1 > kOneSide && v2 > kOneSide) || (v1 < -kOneSide && v2 < -kOneSide))
        return false;
    // Interpolates to the point where V is 0: ends (1,-1) and (3,1) in U and V give t = 2. Meeting
    // the diagonal at its own ends is no crossing.
    const double t = u1 + (u2 - u1) * (-v1) / (v2 - v1);
    if (!(kTol < t && t < len - kTol))
        return false;
    const double xx = A.x + t * c;
    const double xy = A.y + t * s;
    double c2 = 0.0;
    double s2 = 0.0;
    double len2 = 0.0;
    CalcCosSin(q1, q2, &c2, &s2, &len2);
    const double w = c2 * (xy - q1.y) - s2 * (xx - q1.x);
    const double e = c2 * (xx - q1.x) + s2 * (xy - q1.y);
    // The computed point must also lie on the edge itself, ends included, so a diagonal passing
    // through another vertex is refused.
    return std::fabs(w) <= kOnEdge && -kTol <= e && e <= len2 + kTol;
}

bool CDividTriangle::CheckPoint2(const IndexList& idx, int j) const
{
    int count = 0;
    for (int p = 0; p < static_cast<int>(idx.size()); ++p)
        if (Coincide(idx, p, j))
            ++count;
    // The count includes position j itself, hence more than one.
    return count > 1;
}

int CDividTriangle::CheckInnerLine(const IndexList& idx, int j) const
{
    const int pj = static_cast<int>(Pos(j, idx.size()));
    for (int p = 0; p < static_cast<int>(idx.size()); ++p)
        if (p != pj && Coincide(idx, p, pj))
            return 1;
    return 0;
}

void CDividTriangle::EraseNeedleShape(IndexList& idx) const
{
    std::size_t i = 0;
    while (i < idx.size() && idx.size() >= 3) {
        const std::size_t k = (i + 2) % idx.size();
        if (Coincide(idx, static_cast<int>(i), static_cast<int>(k))) {
            // The spike's tip and one of its two coinciding ends go. In A B C B D, i = 1 removes
            // the first B and C, leaving A B D. k = 1 means i is the last entry and the tip is
            // entry 0, so entries 0 and 1 go instead.
            if (k == 1)
                idx.erase(idx.begin(), idx.begin() + 2);
            else
                idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i), idx.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            // Stepping back one entry catches a spike that the removal has just formed with the
            // entry before.
            i = i > 0 ? i - 1 : 0;
        } else {
            ++i;
        }
    }
}
