/*
 * Keeps the plane equation a·x + b·y + c·z + d = 0 of a closed 3D polygon and edits, joins, cuts
 * up and orients the polygon with its help. The plan (x, y) is primary: inserted and moved
 * vertices take their height from the stored plane, not from the caller. The coefficients must
 * therefore already describe the polygon before vertices are edited, polygons merged or transforms
 * requested. The array type adds sums and comparisons over its polygons in list order.
 */
#include "CKivAreaCoord3D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "CAffine3D.h"
#include "KivCommon.h"
#include "KivTriangleApex.h"

// Sums edge products (Newell's method), so the normal takes every vertex into account and follows
// the turning sense. A counter-clockwise unit square at z = 5 sums to (0, 0, 2), giving c = 1 and
// d = -5. Fewer than three vertices count as success with a zero plane; a zero normal fails.
bool CKivAreaCoord3D::CalcPlaneEquation()
{
    a = b = c = d = 0.0;
    if (size() < 3) return true;
    const CKivCoord3D* prev = &back();
    for (const CKivCoord3D& cur : *this) {
        a += (prev->y - cur.y) * (prev->z + cur.z);
        b += (prev->z - cur.z) * (prev->x + cur.x);
        c += (prev->x - cur.x) * (prev->y + cur.y);
        prev = &cur;
    }
    const double length = std::sqrt(a * a + b * b + c * c);
    if (length == 0.0) {
        a = b = c = d = 0.0;
        return false;
    }
    a /= length;
    b /= length;
    c /= length;
    // Only d depends on a single vertex: the plane passes through the last one, and the others may
    // lie off it if the polygon is not flat.
    const CKivCoord3D& last = back();
    d = -(a * last.x + b * last.y + c * last.z);
    return true;
}

bool CKivAreaCoord3D::GetPlaneEquation()
{
    return CalcPlaneEquation();
}

CKivVector3D CKivAreaCoord3D::GetVector() const
{
    return CKivVector3D(a, b, c);
}

// Signed distance, positive on the side the normal points to; it is a true length only because the
// normal has unit length.
double CKivAreaCoord3D::GetDistance(const CKivCoord3D& p) const
{
    return a * p.x + b * p.y + c * p.z + d;
}

double CKivAreaCoord3D::CalcZ(const CKivCoord2D& p) const
{
    return Check_CalcZ(p.x, p.y, a, b, c, d);
}

double CKivAreaCoord3D::Check_CalcZ(double x, double y, double pa, double pb, double pc, double pd)
{
    // A vertical plane has no single height at (x, y), so the largest double stands for "none".
    // The test is exact: a nearly vertical plane still divides and can give huge heights.
    if (pc == 0.0) return std::numeric_limits<double>::max();
    return (-pd - pa * x - pb * y) / pc;
}

// Compares coefficients, so orientation matters: (0, 0, 1, -5) and (0, 0, -1, 5) hold the same
// points but do not match.
bool CKivAreaCoord3D::IsSamePlane(const CKivAreaCoord3D& other) const
{
    constexpr double tol = 1e-6;
    return std::fabs(a - other.a) <= tol && std::fabs(b - other.b) <= tol && std::fabs(c - other.c) <= tol &&
           std::fabs(d - other.d) <= tol;
}

int CKivAreaCoord3D::GetSize() const
{
    return static_cast<int>(size());
}

bool CKivAreaCoord3D::IsClosed() const
{
    return true;
}

CKivCoord3D CKivAreaCoord3D::GetCoord3D(int index) const
{
    return WrapOnce(index) ? (*this)[static_cast<std::size_t>(index)] : CKivCoord3D();
}

CKivCoord3D CKivAreaCoord3D::GetFrontCoord3D() const
{
    return empty() ? CKivCoord3D() : front();
}

CKivCoord3D CKivAreaCoord3D::GetBackCoord3D() const
{
    return empty() ? CKivCoord3D() : back();
}

void CKivAreaCoord3D::Append(CKivCoord3D point)
{
    push_back(point);
}

void CKivAreaCoord3D::Clear()
{
    clear();
}

CKivCoord3D CKivAreaCoord3D::OnPlane(double x, double y) const
{
    return CKivCoord3D(x, y, CalcZ(CKivCoord2D(x, y)));
}

// The point's z is ignored. Index -1 inserts at the front, even into an empty polygon, and the
// last index appends.
void CKivAreaCoord3D::InsertPoint(int index, CKivCoord3D point)
{
    if (index < -1 || index >= GetSize()) return;
    insert(begin() + (index + 1), OnPlane(point.x, point.y));
}

void CKivAreaCoord3D::MovePoint(int index, CKivCoord3D point)
{
    if (!IsVertexIndex(index)) return;
    (*this)[static_cast<std::size_t>(index)] = OnPlane(point.x, point.y);
}

// Unlike MovePoint, this sets the height directly, so the vertex may leave the stored plane, which
// is not recalculated.
void CKivAreaCoord3D::MoveZ(int index, double z)
{
    if (!IsVertexIndex(index)) return;
    (*this)[static_cast<std::size_t>(index)].z = z;
}

void CKivAreaCoord3D::MoveBlock(CKivCoord2D target, CKivCoord3D base)
{
    MovePlan(target, base);
}

void CKivAreaCoord3D::DeletePoint(int index)
{
    EraseVertex(index);
}

void CKivAreaCoord3D::SwapCoord(int i, int j)
{
    SwapVertices(i, j);
}

// The edge is shifted in plan, then both ends get new heights from the plane; the last edge wraps
// to vertex 0.
void CKivAreaCoord3D::MoveLine(int index, CKivCoord3D point)
{
    if (!IsVertexIndex(index)) return;
    CKivCoord3D& first = (*this)[static_cast<std::size_t>(index)];
    CKivCoord3D& second = (*this)[static_cast<std::size_t>((index + 1) % GetSize())];
    CKivCoord2D from(first.x, first.y);
    CKivCoord2D to(second.x, second.y);
    CalcMoveLine(from, to, CKivCoord2D(point.x, point.y));
    first = OnPlane(from.x, from.y);
    second = OnPlane(to.x, to.y);
}

// Joins two polygons of equal orientation along a shared run of exactly equal vertices. Neighbours
// with the same turning sense pass their common edge in opposite directions, hence k steps
// forwards and l backwards. With A B C D and B E F C the run is B, C, and the result is C D A B E
// F.
bool CKivAreaCoord3D::Merge(const CKivAreaCoord3D& other)
{
    if (!IsSamePlane(other) || empty() || other.empty()) return false;
    const int n = GetSize();
    const int m = other.GetSize();
    const int turn = std::min(n, m);
    const auto vertex = [](const CKivAreaCoord3D& polygon, int i) -> const CKivCoord3D& {
        return polygon[static_cast<std::size_t>(i)];
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            // A run of shared vertices, forwards here and backwards on the other polygon.
            int k = i, l = j, count = 0;
            // The bound on count ends the walk when all vertices match; without it the indices
            // would circle forever.
            while (count < turn && vertex(*this, k) == vertex(other, l)) {
                k = (k + 1) % n;
                l = (l + m - 1) % m;
                ++count;
            }
            // A single common vertex is a touching corner, not a shared edge.
            if (count < 2) continue;
            // One polygon lies wholly along the other's outline: there is nothing to join.
            if (count == turn) return false;
            const int lastHere = (k + n - 1) % n;
            const int lastThere = (l + 1) % m;
            std::vector<CKivCoord3D> merged;
            merged.reserve(static_cast<std::size_t>(n + m));
            // Starts at the run's last vertex and stops before its first, which the other polygon
            // supplies next. Vertices inside the run drop out.
            for (int t = lastHere; t != i; t = (t + 1) % n) merged.push_back(vertex(*this, t));
            for (int t = j; t != lastThere; t = (t + 1) % m) merged.push_back(vertex(other, t));
            // Assigning only the vector base leaves the plane coefficients in place; they still
            // hold because both polygons share the plane.
            static_cast<std::vector<CKivCoord3D>&>(*this) = std::move(merged);
            // These values described the old outline, so they are zeroed rather than left stale.
            area = minX = maxX = minY = maxY = 0.0;
            return true;
        }
    }
    return false;
}

// Cuts by plan position while the triangles keep the full 3D vertices. On failure, triangles
// already appended stay in out.
bool CKivAreaCoord3D::Triangulate(CKivAreaCoord3DArray& out) const
{
    if (size() < 3) return false;
    const auto append = [this, &out](int p, int q, int r) {
        CKivAreaCoord3D& triangle = out.emplace_back();
        triangle.reserve(3);
        for (int i : {p, q, r}) triangle.push_back((*this)[static_cast<std::size_t>(i)]);
    };
    // Pieces waiting, as positions into the vertices. The last is taken next, so that each piece is finished
    // before the one after it, in the order of the cuts; a piece of three is a triangle as it stands.
    std::vector<std::vector<int>> pending;
    // Splits a piece at the apex over its first edge. For five vertices and best = 3 the triangle
    // is 0, 1, 3, the second piece 3, 4, 0 and the first 1, 2, 3. With best = 2 the first piece
    // has two vertices and is dropped.
    const auto cut = [this, &append, &pending](const std::vector<int>& piece) {
        const int best = KivNearestApex(static_cast<int>(piece.size()), [this, &piece](int k) -> const CKivCoord2D& {
            return (*this)[static_cast<std::size_t>(piece[static_cast<std::size_t>(k)])];
        });
        if (best < 0) return false;
        append(piece[0], piece[1], piece[static_cast<std::size_t>(best)]);
        std::vector<int> second(piece.begin() + best, piece.end());
        second.push_back(piece.front());
        std::vector<int> first(piece.begin() + 1, piece.begin() + best + 1);
        if (second.size() >= 3) pending.push_back(std::move(second));
        if (first.size() >= 3) pending.push_back(std::move(first));
        return true;
    };
    std::vector<int> whole(size());
    for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<int>(i);
    if (!cut(whole)) return false;
    while (!pending.empty()) {
        // Moved out before the pop because cut pushes to pending, which would invalidate a
        // reference into it.
        const std::vector<int> piece = std::move(pending.back());
        pending.pop_back();
        if (piece.size() == 3) {
            append(piece[0], piece[1], piece[2]);
        } else if (!cut(piece)) {
            return false;
        }
    }
    return true;
}

// toPlane brings the first vertex to the origin and turns the normal onto the z axis. Either
// pointer may be null; with fewer than three vertices both stay as Init leaves them.
void CKivAreaCoord3D::GetAffine(CAffine3D* toPlane, CAffine3D* fromPlane) const
{
    if (toPlane != nullptr) toPlane->Init();
    if (fromPlane != nullptr) fromPlane->Init();
    if (size() < 3) return;
    // The explicit zero test matters because atan2 can return pi for negative zeros, which would
    // spin a horizontal polygon.
    const double rz = a == 0.0 && b == 0.0 ? 0.0 : std::atan2(b, a);
    // A unit normal rounded a little beyond 1 still means an angle of 0 or pi.
    const double ry = std::acos(std::clamp(c, -1.0, 1.0));
    const CKivCoord3D& origin = front();
    if (toPlane != nullptr) {
        toPlane->Trans(-origin.x, -origin.y, -origin.z);
        toPlane->RotateZ(-rz);
        toPlane->RotateY2(-ry);
    }
    if (fromPlane != nullptr) {
        // The inverse of toPlane: the same steps with opposite signs in reverse order.
        fromPlane->RotateY2(ry);
        fromPlane->RotateZ(rz);
        fromPlane->Trans(origin.x, origin.y, origin.z);
    }
}

// Different vertex counts give one line and end the comparison, since pairing by index would then
// mean nothing.
void CKivAreaCoord3D::CompareData(const char* label, const CKivAreaCoord3D& other,
                                  std::vector<std::string>& lines) const
{
    const std::string prefix = label ? label : "";
    if (size() != other.size()) {
        lines.push_back(prefix + ", 辺数, " + std::to_string(GetSize()) + ", " + std::to_string(other.GetSize()));
        return;
    }
    for (std::size_t i = 0; i < size(); ++i) {
        // Vertex labels count from 1, so vertex 0 under the label "A" reads "A, 1".
        const std::string vertexLabel = prefix + ", " + std::to_string(i + 1);
        (*this)[i].CKivCoord2D::CompareData(vertexLabel.c_str(), other[i], lines);
    }
}

// Adds stored areas without recalculating them; a polygon just merged contributes 0 until its area
// is set again.
double CKivAreaCoord3DArray::GetArea() const
{
    double sum = 0.0;
    for (const CKivAreaCoord3D& polygon : *this) sum += polygon.area;
    return sum;
}

// Polygons are paired by position, so the same polygons in another order compare unequal.
bool CKivAreaCoord3DArray::operator==(const CKivAreaCoord3DArray& other) const
{
    if (size() != other.size()) return false;
    for (std::size_t i = 0; i < size(); ++i)
        if (!(*this)[i].CKivArea<CKivCoord3D>::operator==(other[i])) return false;
    return true;
}

bool CKivAreaCoord3DArray::IsNearlyEqual(const CKivAreaCoord3DArray& other) const
{
    if (size() != other.size()) return false;
    for (std::size_t i = 0; i < size(); ++i)
        if (!(*this)[i].IsNearlyEqual(other[i])) return false;
    return true;
}
