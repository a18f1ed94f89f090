#include "Polygon2DData.hpp"

#include "GSMemory.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Geometry {

namespace {

constexpr double kPi = std::numbers::pi;

template <class T>
Int32 Entries(T* const* handle)
{
    if (handle == nullptr) return 0;
    return static_cast<Int32>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(handle)) /
                              static_cast<GSSize>(sizeof(T)));
}

template <class T>
void Kill(T**& handle)
{
    GSHandle raw = reinterpret_cast<GSHandle>(handle);
    BMKillHandle(&raw);
    handle = nullptr;
}

const API_Coord& Vertex(const Polygon2DData& polygon, Int32 index)
{
    return (*polygon.vertices)[index];
}

// The signed sweep of the arc edge from vertex k to vertex k + 1 (0 when the
// edge is straight).
double EdgeSweep(const Polygon2DData& polygon, Int32 k)
{
    for (Int32 i = 1; i <= polygon.nArcs; ++i) {
        const API_PolyArc& arc = (*polygon.arcs)[i];
        if (arc.begIndex == k && arc.endIndex == k + 1) return arc.arcAngle;
        if (arc.begIndex == k + 1 && arc.endIndex == k) return -arc.arcAngle;
    }
    return 0.0;
}

struct Circle {
    API_Coord centre = {};
    double radius;
};

// The circle of the arc from p to q with the signed sweep.
Circle ArcCircle(const API_Coord& p, const API_Coord& q, double sweep)
{
    const double k = 1.0 / std::tan(sweep / 2.0);
    const API_Coord centre{((p.x + q.x) - (q.y - p.y) * k) / 2.0, ((p.y + q.y) + (q.x - p.x) * k) / 2.0};
    return Circle{centre, std::hypot(p.x - centre.x, p.y - centre.y)};
}

// The signed area that edge k (from vertex k to k + 1) adds, twice over: its cross term plus twice its circular
// segment when it is an arc. Walking the edge the other way gives exactly the negated value.
double TwiceEdgeArea(const Polygon2DData& polygon, Int32 k)
{
    const API_Coord& p = Vertex(polygon, k);
    const API_Coord& q = Vertex(polygon, k + 1);
    double twice = p.x * q.y - q.x * p.y;
    const double sweep = EdgeSweep(polygon, k);
    const double chord = std::hypot(q.x - p.x, q.y - p.y);
    if (sweep == 0.0 || chord == 0.0) return twice;
    const double turn = std::fabs(sweep);
    const double radius = chord / (2.0 * std::sin(turn / 2.0));
    const double segment = radius * radius * (turn - std::sin(turn));
    return twice + (sweep > 0.0 ? segment : -segment);
}

// Signed area of contour c (1-based), an arc edge adding or taking away its circular segment. The edges are
// summed forwards and backwards and the two sums added, so that the reversed contour has exactly the negated
// area: a contour of (nearly) no area cannot come out negative in both orders and be turned round at every call.
double ContourArea(const Polygon2DData& polygon, Int32 c)
{
    const Int32 first = (*polygon.contourEnds)[c - 1] + 1;
    const Int32 last = (*polygon.contourEnds)[c];
    double forwards = 0.0;
    for (Int32 k = first; k < last; ++k) forwards += TwiceEdgeArea(polygon, k);
    double backwards = 0.0;
    for (Int32 k = last - 1; k >= first; --k) backwards += TwiceEdgeArea(polygon, k);
    return (forwards + backwards) / 4.0;
}

void Reverse(Polygon2DData* polygon, Int32 c)
{
    const Int32 first = (*polygon->contourEnds)[c - 1] + 1;
    const Int32 last = (*polygon->contourEnds)[c];
    std::reverse(*polygon->vertices + first, *polygon->vertices + last + 1);
    for (Int32 i = 1; i <= polygon->nArcs; ++i) {
        API_PolyArc& arc = (*polygon->arcs)[i];
        if (arc.begIndex < first || arc.begIndex > last) continue;
        // The same arc, walked from its other end.
        const Int32 beg = first + last - arc.endIndex;
        const Int32 end = first + last - arc.begIndex;
        arc = API_PolyArc{beg, end, -arc.arcAngle};
    }
}

void Include(API_Box* box, double x, double y, bool* empty)
{
    if (*empty) {
        *box = API_Box{x, y, x, y};
        *empty = false;
        return;
    }
    box->xMin = std::min(box->xMin, x);
    box->yMin = std::min(box->yMin, y);
    box->xMax = std::max(box->xMax, x);
    box->yMax = std::max(box->yMax, y);
}

// Adds the points of the arc's circle at the four axis directions that the arc passes.
void IncludeArc(API_Box* box, const API_Coord& p, const API_Coord& q, double sweep, bool* empty)
{
    if (std::fabs(sweep) < 1e-12) return;
    const Circle circle = ArcCircle(p, q, sweep);
    const double start = std::atan2(p.y - circle.centre.y, p.x - circle.centre.x);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double axis = quarter * kPi / 2.0;
        double turn = sweep > 0.0 ? axis - start : start - axis;
        turn = std::fmod(turn, 2.0 * kPi);
        if (turn < 0.0) turn += 2.0 * kPi;
        if (turn <= std::fabs(sweep)) {
            Include(box, circle.centre.x + circle.radius * std::cos(axis),
                    circle.centre.y + circle.radius * std::sin(axis), empty);
        }
    }
}

}  // namespace

void InitPolygon2DData(Polygon2DData* polygon)
{
    if (polygon == nullptr) return;
    *polygon = Polygon2DData{};
}

void FreePolygon2DData(Polygon2DData* polygon)
{
    if (polygon == nullptr) return;
    Kill(polygon->vertices);
    Kill(polygon->arcs);
    Kill(polygon->contourEnds);
    InitPolygon2DData(polygon);
}

bool IsPolygon2DDataReadable(const Polygon2DData& polygon)
{
    if (polygon.nVertices < 0 || polygon.nArcs < 0 || polygon.nContours < 0) return false;
    // Counts and handle entries compared in 64 bits: a count of INT_MAX must not wrap round.
    const auto lacks = [](Int32 entries, Int32 count) { return static_cast<long long>(entries) < static_cast<long long>(count) + 1; };
    if (lacks(Entries(polygon.vertices), polygon.nVertices) || lacks(Entries(polygon.contourEnds), polygon.nContours)) {
        return false;
    }
    if (polygon.nArcs > 0 && lacks(Entries(polygon.arcs), polygon.nArcs)) return false;
    const Int32* ends = *polygon.contourEnds;
    if (ends[0] != 0 || ends[polygon.nContours] != polygon.nVertices) return false;
    for (Int32 c = 1; c <= polygon.nContours; ++c) {
        if (ends[c] <= ends[c - 1]) return false;
    }
    for (Int32 i = 1; i <= polygon.nArcs; ++i) {
        const API_PolyArc& arc = (*polygon.arcs)[i];
        if (arc.begIndex < 1 || arc.begIndex > polygon.nVertices || arc.endIndex < 1 ||
            arc.endIndex > polygon.nVertices) {
            return false;
        }
    }
    return true;
}

bool IsPolygon2DDataValid(const Polygon2DData& polygon)
{
    if (!IsPolygon2DDataReadable(polygon)) return false;
    const Int32* ends = *polygon.contourEnds;
    for (Int32 c = 1; c <= polygon.nContours; ++c) {
        if (ends[c] - ends[c - 1] < 3) return false;
        const API_Coord& a = Vertex(polygon, ends[c - 1] + 1);
        const API_Coord& b = Vertex(polygon, ends[c]);
        if (a.x != b.x || a.y != b.y) return false;
    }
    for (Int32 i = 1; i <= polygon.nArcs; ++i) {
        const API_PolyArc& arc = (*polygon.arcs)[i];
        const Int32* contour = std::lower_bound(ends + 1, ends + polygon.nContours + 1, arc.begIndex);
        if (arc.endIndex <= contour[-1] || arc.endIndex > *contour) return false;
    }
    return true;
}

void GetPolygon2DDataBoundBox(const Polygon2DData& polygon, API_Box* box)
{
    if (box == nullptr) return;
    *box = API_Box{};
    if (!IsPolygon2DDataReadable(polygon)) return;
    bool empty = true;
    for (Int32 k = 1; k <= polygon.nVertices; ++k) Include(box, Vertex(polygon, k).x, Vertex(polygon, k).y, &empty);
    for (Int32 i = 1; i <= polygon.nArcs; ++i) {
        const API_PolyArc& arc = (*polygon.arcs)[i];
        IncludeArc(box, Vertex(polygon, arc.begIndex), Vertex(polygon, arc.endIndex), arc.arcAngle, &empty);
    }
}

GSErrCode OrientPolygon2DData(Polygon2DData* polygon)
{
    if (polygon == nullptr || !IsPolygon2DDataValid(*polygon)) return Polygon2DData_Invalid;
    for (Int32 c = 1; c <= polygon->nContours; ++c) {
        const double area = ContourArea(*polygon, c);
        const bool wantCounterClockwise = c == 1;
        if ((wantCounterClockwise && area < 0.0) || (!wantCounterClockwise && area > 0.0)) Reverse(polygon, c);
    }
    return NoError;
}

double GetPolygon2DDataArea(const Polygon2DData& polygon, bool signedArea)
{
    if (!IsPolygon2DDataReadable(polygon) || polygon.nContours < 1) return 0.0;
    const double outer = ContourArea(polygon, 1);
    double area = std::fabs(outer);
    for (Int32 c = 2; c <= polygon.nContours; ++c) area -= std::fabs(ContourArea(polygon, c));
    return signedArea && outer < 0.0 ? -area : area;
}

}  // namespace Geometry
