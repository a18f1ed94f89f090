#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include "CKivArchiveCore.h"
#include "CKivCoord2D.h"
#include "KivCommon.h"

// A closed plan polygon over a point type T (x and y are used): the vertices
// in order, the last joining the first implicitly, with a cached signed area
// and cached extents. Vertex edits never update the cache: the owner calls
// SetArea and SetMaxMin when it needs them.
template <class T>
class CKivArea : public std::vector<T> {
public:
    CKivArea() = default;
    CKivArea(const CKivArea&) = default;
    CKivArea& operator=(const CKivArea&) = default;
    CKivArea(CKivArea&&) noexcept = default;
    CKivArea& operator=(CKivArea&&) noexcept = default;
    virtual ~CKivArea() = default;

    // Signed area, positive for counter-clockwise order; 0 without vertices.
    double Area() const
    {
        const std::size_t n = this->size();
        if (n == 0) return 0.0;
        const T* p = this->data();
        double sum = 0.0;
        std::size_t j = n - 1;
        for (std::size_t i = 0; i < n; j = i++) sum += (p[j].x - p[i].x) * (p[j].y + p[i].y);
        return 0.5 * sum;
    }

    // Stores the area; a clockwise polygon is reversed so that it runs
    // counter-clockwise and holds a non-negative area. The area stored is
    // that of the order kept: the sums of the two orders round differently,
    // and a second call (or a second read of the polygon as written) must
    // find the same value. A polygon that the rounding of its sums makes
    // clockwise in both orders (far-out coordinates) keeps its order, so
    // that a second call changes nothing.
    void SetArea()
    {
        const double a = Area();
        if (a < 0.0) {
            std::reverse(this->begin(), this->end());
            const double reversed = Area();
            if (reversed > 0.0) {
                area = reversed;
                return;
            }
            std::reverse(this->begin(), this->end());
            area = -a;
        } else {
            area = a;
        }
    }

    // Stores the extents; without vertices the minima are the largest double
    // and the maxima its negative.
    void SetMaxMin()
    {
        constexpr double big = std::numeric_limits<double>::max();
        minX = minY = big;
        maxX = maxY = -big;
        for (const T& p : *this) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }

    // 1 inside, 0 outside, -1 within tol of the boundary (even-odd count of
    // the edges to the left of p). The stored extents must be current. The
    // first double has no effect.
    int InArea(const CKivCoord2D& point, double /*unused*/, double tol) const
    {
        return InAreaOver(point, tol, [n = this->size()](auto&& visit) {
            for (std::size_t j = 0; j < n; ++j)
                if (!visit(j)) return;
        });
    }

    // InArea from the edges that `edges(visit)` hands to visit, each edge j
    // (from vertex j to the next) once, in any order, until visit returns
    // false. Edges lying wholly above or below p's level by more than
    // InAreaBand(tol) change nothing and may be left out; every other edge
    // must be handed over.
    template <class Edges>
    int InAreaOver(const CKivCoord2D& point, double tol, Edges&& edges) const
    {
        const std::size_t n = this->size();
        const T* p = this->data();
        return InAreaOfChain(point, tol, n, minX, maxX, minY, maxY,
                             [p](std::size_t j) { return CKivCoord2D(p[j].x, p[j].y); },
                             [n](std::size_t j) { return j + 1 == n ? std::size_t{0} : j + 1; },
                             [n](std::size_t j) { return j == 0 ? n - 1 : j - 1; }, std::forward<Edges>(edges));
    }

    // InArea of any closed chain of n points with the given extents: vertex(j) is point j, next(j) and prev(j)
    // its neighbours along the chain, and edges(visit) hands over the edges near p's level as for InAreaOver.
    template <class Vertex, class Next, class Prev, class Edges>
    static int InAreaOfChain(const CKivCoord2D& point, double tol, std::size_t n, double lowX, double highX,
                             double lowY, double highY, Vertex&& vertex, Next&& next, Prev&& prev, Edges&& edges)
    {
        if (n < 3) return 0;
        const double m = 0.1 * tol;
        if (lowY - m > point.y || point.y > highY + m || lowX - m > point.x || point.x > highX + m) return 0;
        // An edge wholly above or below p's level by more than twice the
        // tolerance is neither near p nor crossed by its level: skip it.
        const double band = InAreaBand(tol);
        const double loY = point.y - band;
        const double hiY = point.y + band;
        const double rightX = point.x + std::fabs(tol);
        int count = 0;
        bool boundary = false;
        // The vertical direction with which the boundary arrives at vertex j,
        // skipping level edges; 0 when every edge is level (stops after one turn).
        auto levelRunDirection = [&](std::size_t j) {
            std::size_t k = j;
            for (std::size_t step = 0; step < n; ++step) {
                const std::size_t before = prev(k);
                const int s = SignOf(vertex(k).y - vertex(before).y, m);
                if (s != 0) return s;
                k = before;
            }
            return 0;
        };
        edges([&](std::size_t j) {
            const CKivCoord2D a = vertex(j);
            const CKivCoord2D b = vertex(next(j));
            if ((a.y > hiY && b.y > hiY) || (a.y < loY && b.y < loY)) return true;
            // An edge wholly to the right of p beyond tol is not near it, and the count only takes edges to
            // its left.
            if (a.x > rightX && b.x > rightX) return true;
            double c, s, len;
            CalcCosSin(a, b, &c, &s, &len);
            const double dx = point.x - a.x;
            const double dy = point.y - a.y;
            const double t = c * dx + s * dy;
            const double y = c * dy - s * dx;
            // The distance is at least |y|: beyond tol the end distances need not be measured.
            double dist = std::fabs(y);
            if (dist <= tol) {
                if (t < 0.0) dist = std::hypot(t, y);
                else if (t >= len) dist = std::hypot(t - len, y);
            }
            if (dist <= tol) {
                boundary = true;
                return false;
            }
            int dir = 0;
            const int r = XCross3(point, a, b, dir, m);
            if (r == 1) {
                const int side = SignOf(y, m);
                if (side != 0 && side != dir) ++count;
            } else if (r == -1) {
                if (levelRunDirection(j) == dir && SignOf(a.x - point.x, m) == -1) ++count;
            }
            return true;
        });
        if (boundary) return -1;
        return count % 2 == 1 ? 1 : 0;
    }

    // How far above and below a point's level InArea looks at edges.
    static double InAreaBand(double tol) { return 2.0 * std::fabs(tol) + 1e-9; }

    bool operator==(const CKivArea& other) const { return SameVertices(other) && SameExtents(other); }
    bool operator!=(const CKivArea& other) const { return !(*this == other); }
    bool IsNearlyEqual(const CKivArea& other) const
    {
        if (!SameVertices(other)) return false;
        return fcmpNearly(minX - other.minX) == 0 && fcmpNearly(maxX - other.maxX) == 0 &&
               fcmpNearly(minY - other.minY) == 0 && fcmpNearly(maxY - other.maxY) == 0 &&
               fcmpNearly(area - other.area) == 0;
    }

    // int vertex count, each vertex's form, then area, minX, maxX, minY, maxY.
    // Loading replaces the polygon only when the whole record was read.
    bool Serialize(CKivArchiveCore& ar)
    {
        if (!ar.IsLoading()) {
            if (!ar.SerializeCount(*this, kMinVertexBytes)) return false;
            for (T& p : *this)
                if (!p.Serialize(ar)) return false;
            ar << area << minX << maxX << minY << maxY;
            return ar.GetError() == 0;
        }
        std::vector<T> points;
        if (!ar.SerializeCount(points, kMinVertexBytes)) return false;
        for (T& p : points)
            if (!p.Serialize(ar)) return false;
        double cached[5] = {area, minX, maxX, minY, maxY};
        for (double& v : cached) ar >> v;
        if (ar.GetError() != 0) return false;
        static_cast<std::vector<T>&>(*this) = std::move(points);
        area = cached[0];
        minX = cached[1];
        maxX = cached[2];
        minY = cached[3];
        maxY = cached[4];
        return true;
    }

    // Interior angle at vertex i: counter-clockwise from the direction to the
    // next vertex to the direction to the previous one, in [0, 2pi).
    double get_pointangle2(int i) const
    {
        const int n = static_cast<int>(this->size());
        if (i < 0 || i >= n) return 0.0;
        const T& v = (*this)[static_cast<std::size_t>(i)];
        const T& next = (*this)[static_cast<std::size_t>(i + 1 < n ? i + 1 : 0)];
        const T& prev = (*this)[static_cast<std::size_t>(i > 0 ? i - 1 : n - 1)];
        return arc_radian1(CKivCoord2D(next.x, next.y), CKivCoord2D(prev.x, prev.y), CKivCoord2D(v.x, v.y));
    }

    // The same angle for an index that must name a vertex (the standard out-of-range error otherwise).
    double get_pointangle(int i) const
    {
        CheckedVertex(i);
        return get_pointangle2(i);
    }

    // Side of p against edge i (vertex i to the next): 1 left, -1 right, 0 within 1e-5 (twice the triangle's
    // area, check_side). i must name a vertex.
    int check_side(int i, const CKivCoord2D& p) const
    {
        const T& a = CheckedVertex(i);
        const T& b = NextVertex(i);
        return ::check_side(CKivCoord2D(a.x, a.y), CKivCoord2D(b.x, b.y), p);
    }

    // 1 when p lies on edge i: on its line (check_side 0) and within its box widened by 1e-5; else 0.
    int check_sideline(int i, const CKivCoord2D& p) const
    {
        if (check_side(i, p) != 0) return 0;
        const T& a = CheckedVertex(i);
        const T& b = NextVertex(i);
        return check_range(CKivCoord2D(a.x, a.y), CKivCoord2D(b.x, b.y), p, 1e-5) ? 1 : 0;
    }

    // Same count, each pair of vertices the same for the setback checks (T::CheckSyasenCheckCondition), the
    // extents and area within 1e-5.
    bool CheckSyasenCheckCondition(const CKivArea& other) const
    {
        if (this->size() != other.size()) return false;
        for (std::size_t i = 0; i < this->size(); ++i)
            if (!(*this)[i].CheckSyasenCheckCondition(other[i])) return false;
        return SameExtents(other);
    }

    // The interior angle classified with tolerance 1e-5: 4 above 3pi/2, 3 at
    // 3pi/2, 2 above pi, 1 at pi, 0 above pi/2, -1 at pi/2, -2 below.
    int check_pointtype2(int i) const
    {
        constexpr double e = 1e-5;
        constexpr double pi = std::numbers::pi;
        const double a = get_pointangle2(i);
        if (a > 3.0 * pi / 2.0 + e) return 4;
        if (a > 3.0 * pi / 2.0 - e) return 3;
        if (a > pi + e) return 2;
        if (a > pi - e) return 1;
        if (a > pi / 2.0 + e) return 0;
        if (a > pi / 2.0 - e) return -1;
        return -2;
    }

    double area = 0.0;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;

protected:
    // Whether the index names a vertex.
    bool IsVertexIndex(int index) const { return index >= 0 && static_cast<std::size_t>(index) < this->size(); }
    // An index given at most one period out of range, brought into range: a negative index has the count added
    // once, then one at or beyond the count has it subtracted once. False when it still names no vertex.
    bool WrapOnce(int& index) const
    {
        const int n = static_cast<int>(this->size());
        if (index < 0) index += n;
        if (index >= n) index -= n;
        return IsVertexIndex(index);
    }
    // Moves every vertex in plan by target - base; heights stay.
    template <class Base>
    void MovePlan(const CKivCoord2D& target, const Base& base)
    {
        const double dx = target.x - base.x;
        const double dy = target.y - base.y;
        for (T& p : *this) {
            p.x += dx;
            p.y += dy;
        }
    }
    // Removes vertex i; an index outside the list removes nothing.
    void EraseVertex(int index)
    {
        if (IsVertexIndex(index)) this->erase(this->begin() + index);
    }
    // Exchanges vertices i and j; nothing when either is outside the list.
    void SwapVertices(int i, int j)
    {
        if (IsVertexIndex(i) && IsVertexIndex(j))
            std::swap((*this)[static_cast<std::size_t>(i)], (*this)[static_cast<std::size_t>(j)]);
    }

private:
    // Every vertex form holds at least x and y.
    static constexpr int kMinVertexBytes = 16;

    // Extents and area within 1e-5.
    bool SameExtents(const CKivArea& other) const
    {
        const auto close = [](double u, double v) { return std::fabs(u - v) <= 1e-5; };
        return close(minX, other.minX) && close(maxX, other.maxX) && close(minY, other.minY) &&
               close(maxY, other.maxY) && close(area, other.area);
    }

    // Vertex i, or the standard out-of-range error; and the vertex after it (the first after the last).
    const T& CheckedVertex(int i) const
    {
        if (!IsVertexIndex(i)) throw std::out_of_range("CKivArea: vertex index");
        return (*this)[static_cast<std::size_t>(i)];
    }
    const T& NextVertex(int i) const
    {
        return (*this)[static_cast<std::size_t>(i + 1 < static_cast<int>(this->size()) ? i + 1 : 0)];
    }

    bool SameVertices(const CKivArea& other) const
    {
        if (this->size() != other.size()) return false;
        for (std::size_t i = 0; i < this->size(); ++i)
            if (!((*this)[i] == other[i])) return false;
        return true;
    }
};
