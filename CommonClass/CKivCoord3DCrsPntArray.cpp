#include "CKivCoord3DCrsPntArray.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "CKivArc.h"
#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivCommon.h"
#include "calcrspnt.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// An arc of a half turn or more, less this slack, counts as large: its whole sector is measured, since the
// circular segment of a half turn or more has no area of its own.
constexpr double kHalfTurnSlack = 1e-6;
constexpr double kOnEdge = 1e-5;
// The fixed step of the polygon form: 22.5 degrees.
constexpr double kPolygonStep = 0.39269908169872414;
// No arc is cut into more pieces than this, whatever the requested length.
constexpr double kMostPieces = 1 << 20;

using Vertex = CKivCoord3DCrsPnt;

// The sweep of the arc about centre c from p to n: counter-clockwise for kind 1, clockwise for kind 2, in
// [0, 2pi).
double Sweep(const CKivCoord2D& c, const CKivCoord2D& p, const CKivCoord2D& n, int kind)
{
    const double a = std::atan2(p.y - c.y, p.x - c.x);
    const double b = std::atan2(n.y - c.y, n.x - c.x);
    if (kind == Vertex::CENTER_CCW) return b < a ? b - a + kTwoPi : b - a;
    return a < b ? a - b + kTwoPi : a - b;
}

CKivAreaCoord2D ArcPiece(const CKivCoord2D& centre, const CKivCoord2D& first, const CKivCoord2D& second)
{
    CKivAreaCoord2D piece;
    piece.reserve(3);
    piece.emplace_back(centre.x, centre.y);
    piece.emplace_back(first.x, first.y);
    piece.emplace_back(second.x, second.y);
    return piece;
}

// An arc of the outline about centre c from p to n, as a polyline: its radius, and its start and end angles,
// the end beyond the start in the arc's turning sense.
struct ArcSpan {
    CKivCoord2D centre;
    double radius = 0.0;
    double start = 0.0;
    double end = 0.0;
    bool counterClockwise = true;

    ArcSpan(const CKivCoord2D& c, const CKivCoord2D& p, const CKivCoord2D& n, int kind)
        : centre(c), radius(length_2point(p, c)), counterClockwise(kind == Vertex::CENTER_CCW)
    {
        // An angle at the cut of atan2 that the arc leaves from counts as -pi, so that the arc runs on from it.
        const auto fromCut = [](double angle) { return std::fabs(angle - kPi) <= 1e-6 ? angle - kTwoPi : angle; };
        if (counterClockwise) {
            start = fromCut(std::atan2(p.y - c.y, p.x - c.x));
            end = std::atan2(n.y - c.y, n.x - c.x);
            if (end < start) end += kTwoPi;
        } else {
            end = fromCut(std::atan2(n.y - c.y, n.x - c.x));
            start = std::atan2(p.y - c.y, p.x - c.x);
            if (start < end) start += kTwoPi;
        }
    }

    CKivCoord2D At(double angle) const
    {
        return CKivCoord2D(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }

    // The points of the arc at the whole multiples of step strictly between its ends, in its turning sense,
    // then its end; each handed to add.
    template <class Add>
    void Walk(double step, Add add) const
    {
        if (!(step > 0.0)) {
            add(At(end));
            return;
        }
        // The grid points are counted with an integer: on an arc far smaller than the step's grid near its
        // angles (ends one ulp apart), adding 1.0 to a huge multiple would not move it.
        const double first = counterClockwise ? std::floor(start / step) + 1.0 : std::ceil(start / step) - 1.0;
        const double last = counterClockwise ? std::floor(end / step) : std::floor(end / step) + 1.0;
        const double span = counterClockwise ? last - first + 1.0 : first - last + 1.0;
        const double most = std::fabs(end - start) / step + 1.0;
        const long long count = std::isfinite(span) && std::isfinite(most) && span > 0.0 && most >= 1.0
                                    ? static_cast<long long>(std::min(span, most))
                                    : 0;
        const double direction = counterClockwise ? 1.0 : -1.0;
        for (long long n = 0; n < count; ++n) add(At((first + direction * static_cast<double>(n)) * step));
        add(At(end));
    }
};

// The arc piece at centre index i, when the centre has a vertex on both sides.
bool HasArcAt(const std::vector<Vertex>& vertices, std::size_t i)
{
    return vertices[i].IsCenter() && i > 0 && i + 1 < vertices.size();
}

// The angle of p about c from the angle `from`, brought into -pi .. pi.
double AngleFrom(const CKivCoord2D& p, const CKivCoord2D& c, double from)
{
    double angle = std::atan2(p.y - c.y, p.x - c.x) - from;
    if (angle > kPi) angle -= kTwoPi;
    if (angle < -kPi) angle += kTwoPi;
    return angle;
}

// Of the crossings found, the one nearer in angle about c to the angle `from`; at equal distance the second.
bool PickCrossing(const KivCoord2DList& crossings, const CKivCoord2D& c, double from, CKivCoord2D* out)
{
    if (crossings.empty()) return false;
    std::size_t pick = 0;
    if (crossings.size() >= 2) {
        pick = std::fabs(AngleFrom(crossings[0], c, from)) < std::fabs(AngleFrom(crossings[1], c, from)) ? 0 : 1;
    }
    if (out != nullptr) *out = crossings[pick];
    return true;
}

} // namespace

void CKivCoord3DCrsPntArray::InsertPoint(int index, CKivCoord3D point)
{
    if (index < -1 || index >= GetSize()) return;
    insert(begin() + (index + 1), Vertex(point));
}

void CKivCoord3DCrsPntArray::MovePoint(int index, CKivCoord3D point)
{
    if (!ValidIndex(index)) return;
    static_cast<CKivCoord3D&>((*this)[static_cast<std::size_t>(index)]) = point;
}

void CKivCoord3DCrsPntArray::SwapCoord(int /*i*/, int /*j*/) {}

void CKivCoord3DCrsPntArray::Append(CKivCoord3D point)
{
    emplace_back(point);
}

void CKivCoord3DCrsPntArray::DeletePoint(int index)
{
    if (!ValidIndex(index)) return;
    erase(begin() + index);
}

CKivCoord3D CKivCoord3DCrsPntArray::GetCoord3D(int index) const
{
    return ValidIndex(index) ? static_cast<const CKivCoord3D&>((*this)[static_cast<std::size_t>(index)]) : CKivCoord3D();
}

int CKivCoord3DCrsPntArray::GetSize() const
{
    return static_cast<int>(size());
}

bool CKivCoord3DCrsPntArray::IsClosed() const
{
    return false;
}

void CKivCoord3DCrsPntArray::Clear()
{
    clear();
}

bool CKivCoord3DCrsPntArray::IsCenter(int index) const
{
    return ValidIndex(index) && (*this)[static_cast<std::size_t>(index)].IsCenter();
}

bool CKivCoord3DCrsPntArray::IsCCW() const
{
    return false;
}

void CKivCoord3DCrsPntArray::MoveBlock(CKivCoord2D target, CKivCoord3D base)
{
    const double dx = target.x - base.x;
    const double dy = target.y - base.y;
    for (Vertex& v : *this) {
        v.x += dx;
        v.y += dy;
    }
}

void CKivCoord3DCrsPntArray::InsertCenter(int index, CKivCoord3D centre)
{
    if (index < -1 || index >= GetSize()) return;
    insert(begin() + (index + 1), Vertex(centre, Vertex::CENTER_CCW));
}

void CKivCoord3DCrsPntArray::AddCenter(CKivCoord3D centre)
{
    emplace_back(centre, Vertex::CENTER_CCW);
}

bool CKivCoord3DCrsPntArray::operator==(const CKivCoord3DCrsPntArray& other) const
{
    return std::equal(begin(), end(), other.begin(), other.end());
}

bool CKivCoord3DCrsPntArray::IsNearlyEqual(const CKivCoord3DCrsPntArray& other) const
{
    return std::equal(begin(), end(), other.begin(), other.end(),
                      [](const Vertex& p, const Vertex& q) { return p.IsNearlyEqual(q); });
}

int CKivCoord3DCrsPntArray::GetNextNo(int k) const
{
    const int ring = GetSize() - 1;
    if (ring <= 0) return 0;
    return (k % ring + ring) % ring;
}

void CKivCoord3DCrsPntArray::Reverse()
{
    std::reverse(begin(), end());
    for (Vertex& v : *this) {
        if (v.kind == Vertex::CENTER_CCW) {
            v.kind = Vertex::CENTER_CW;
        } else if (v.kind == Vertex::CENTER_CW) {
            v.kind = Vertex::CENTER_CCW;
        }
    }
}

void CKivCoord3DCrsPntArray::SeparateToPolygonAndArc(CKivAreaCoord2D& polygon, CKivAreaCoord2DArray& inLarge,
                                                     CKivAreaCoord2DArray& inSmall, CKivAreaCoord2DArray& outLarge,
                                                     CKivAreaCoord2DArray& outSmall) const
{
    for (std::size_t i = 1; i < size(); ++i) {
        const Vertex& v = (*this)[i];
        if (v.kind == Vertex::POINT) {
            polygon.emplace_back(v.x, v.y);
            continue;
        }
        if (!HasArcAt(*this, i)) continue;
        const Vertex& before = (*this)[i - 1];
        const Vertex& after = (*this)[i + 1];
        const bool large = Sweep(v, before, after, v.kind) >= kPi - kHalfTurnSlack;
        if (v.kind == Vertex::CENTER_CCW) {
            (large ? outLarge : outSmall).push_back(ArcPiece(v, before, after));
        } else {
            (large ? inLarge : inSmall).push_back(ArcPiece(v, after, before));
        }
        if (large) polygon.emplace_back(v.x, v.y);
    }
    polygon.SetMaxMin();
    // The signed area: a clockwise outline keeps its order, and its arcs their side.
    polygon.area = polygon.Area();
    if (polygon.area == 0.0) polygon.clear();
}

double CKivCoord3DCrsPntArray::GetArea() const
{
    CKivAreaCoord2D polygon;
    CKivAreaCoord2DArray inLarge, inSmall, outLarge, outSmall;
    SeparateToPolygonAndArc(polygon, inLarge, inSmall, outLarge, outSmall);
    const auto sum = [](const CKivAreaCoord2DArray& pieces, double (CKivAreaCoord2D::*measure)() const) {
        double total = 0.0;
        for (const CKivAreaCoord2D& piece : pieces) total += (piece.*measure)();
        return total;
    };
    const double sectorsIn = sum(inLarge, &CKivAreaCoord2D::GetArcArea);
    const double sectorsOut = sum(outLarge, &CKivAreaCoord2D::GetArcArea);
    const double segmentsIn = sum(inSmall, &CKivAreaCoord2D::GetArcCenterArea);
    const double segmentsOut = sum(outSmall, &CKivAreaCoord2D::GetArcCenterArea);
    return -sectorsIn + sectorsOut - segmentsIn + segmentsOut + polygon.area;
}

bool CKivCoord3DCrsPntArray::IsOnline(const CKivCoord2D& p) const
{
    for (std::size_t i = 1; i < size();) {
        const Vertex& v = (*this)[i];
        if (v.IsCenter()) {
            i += 2;
            continue;
        }
        if (v.kind == Vertex::POINT) {
            const Vertex& a = (*this)[i - 1];
            double c, s, len;
            CalcCosSin(a, v, &c, &s, &len);
            const double t = c * (p.x - a.x) + s * (p.y - a.y);
            const double h = c * (p.y - a.y) - s * (p.x - a.x);
            const bool fromBegin = t > 0.0 || std::fabs(t) <= kOnEdge;
            const bool toEnd = t - len <= 0.0 || std::fabs(t - len) <= kOnEdge;
            if (fromBegin && std::fabs(h) <= kOnEdge && toEnd) return true;
        }
        ++i;
    }
    return false;
}

bool CKivCoord3DCrsPntArray::GetDirection() const
{
    return size() < 3 || GetArea() >= 0.0;
}

bool CKivCoord3DCrsPntArray::IsFinite() const
{
    return std::all_of(begin(), end(), [](const Vertex& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    });
}

void CKivCoord3DCrsPntArray::ArcToPolyline(double maxLength)
{
    if (!IsFinite()) return;
    const std::vector<Vertex> source(begin(), end());
    clear();
    const auto add = [this](const CKivCoord2D& p) {
        const Vertex point(CKivCoord3D(p.x, p.y, 0.0));
        if (!empty() && back().kind == Vertex::POINT && back().CKivCoord3D::IsNearlyEqual(point)) return;
        push_back(point);
    };
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Vertex& v = source[i];
        if (!HasArcAt(source, i)) {
            push_back(v);
            continue;
        }
        const ArcSpan arc(v, source[i - 1], source[i + 1], v.kind);
        const double sweep = std::fabs(arc.end - arc.start);
        const double wanted = maxLength > 0.0 ? arc.radius * sweep / maxLength : 0.0;
        const double pieces = wanted >= 8.0 ? std::min(std::trunc(wanted), kMostPieces) : 8.0;
        arc.Walk(sweep / pieces, add);
        ++i; // the arc's end point stands for the vertex after the centre
    }
}

CKivAreaCoord2D CKivCoord3DCrsPntArray::ArcToPolyline() const
{
    CKivAreaCoord2D polygon;
    if (!IsFinite()) return polygon;
    const auto add = [&polygon](const CKivCoord2D& p) {
        if (!polygon.empty() && polygon.back().IsNearlyEqual(p)) return;
        polygon.push_back(p);
    };
    for (std::size_t i = 0; i < size(); ++i) {
        const Vertex& v = (*this)[i];
        if (!HasArcAt(*this, i)) {
            polygon.emplace_back(v.x, v.y);
            continue;
        }
        ArcSpan(v, (*this)[i - 1], (*this)[i + 1], v.kind).Walk(kPolygonStep, add);
        ++i;
    }
    return polygon;
}

namespace {

// A straight edge from a to b moved by d to its right.
struct MovedEdge {
    CKivCoord2D a, b;

    MovedEdge(const CKivCoord2D& from, const CKivCoord2D& to, double d)
    {
        double c, s;
        CalcCosSin(from, to, &c, &s, nullptr);
        a = CKivCoord2D(from.x + s * d, from.y - c * d);
        b = CKivCoord2D(to.x + s * d, to.y - c * d);
    }
};

// The arc about centre c whose radius, the distance to `onRadius`, grows by d for kind 1 and shrinks by d for
// kind 2, beginning at the ray towards `begin` and ending at the ray towards `end`. False when no radius is
// left.
bool ChangedArc(const CKivCoord2D& c, int kind, const CKivCoord2D& onRadius, const CKivCoord2D& begin,
                const CKivCoord2D& end, bool ccw, double d, CKivArc& arc)
{
    const double radius = length_2point(onRadius, c) + (kind == CKivCoord3DCrsPnt::CENTER_CCW ? d : -d);
    if (!(radius > 0.0)) return false;
    const auto onCircle = [&](const CKivCoord2D& toward) {
        double cs, sn;
        CalcCosSin(c, toward, &cs, &sn, nullptr);
        return CKivCoord3D(c.x + radius * cs, c.y + radius * sn, 0.0);
    };
    arc.centre = CKivCoord3D(c.x, c.y, 0.0);
    arc.begin = onCircle(begin);
    arc.end = onCircle(end);
    arc.ccw = ccw;
    return true;
}

} // namespace

CKivCoord3DCrsPntArray CKivCoord3DCrsPntArray::Offset(double d) const
{
    CKivCoord3DCrsPntArray result;
    const int n = GetSize();
    if (n < 2) return result;
    const auto at = [this](int i) -> const Vertex& { return (*this)[static_cast<std::size_t>(i)]; };
    for (int i = 0; i <= n - 2; ++i) {
        const Vertex& v = at(i);
        if (v.IsCenter()) {
            result.push_back(v);
            continue;
        }
        const int prev = GetNextNo(i - 1);
        const int next = GetNextNo(i + 1);
        const bool arcBefore = at(prev).IsCenter();
        const bool arcAfter = at(next).IsCenter();
        // The arc that ends at this vertex runs, for the crossing, from here back to its start; the arc that
        // begins here runs from here on: either way the crossing nearest this vertex is taken.
        CKivArc before, after;
        if (arcBefore) {
            const Vertex& start = at(GetNextNo(prev - 1));
            if (!ChangedArc(at(prev), at(prev).kind, start, v, start, at(prev).kind != Vertex::CENTER_CCW, d, before))
                return CKivCoord3DCrsPntArray();
        }
        if (arcAfter) {
            if (!ChangedArc(at(next), at(next).kind, v, v, at(GetNextNo(next + 1)), at(next).kind == Vertex::CENTER_CCW,
                            d, after))
                return CKivCoord3DCrsPntArray();
        }
        CKivCoord2D crossing;
        if (!arcBefore && !arcAfter) {
            const MovedEdge in(at(prev), v, d);
            const MovedEdge out(v, at(next), d);
            if (!CalCrossPoint10(in.a, in.b, out.a, out.b, &crossing)) continue;
        } else if (arcBefore && arcAfter) {
            if (!CalcCrossArcArc(before, after, &crossing)) return CKivCoord3DCrsPntArray();
        } else if (arcBefore) {
            const MovedEdge out(v, at(next), d);
            if (!CalcCrossArcLine(before, out.a, out.b, &crossing)) return CKivCoord3DCrsPntArray();
        } else {
            const MovedEdge in(at(prev), v, d);
            if (!CalcCrossArcLine(after, in.a, in.b, &crossing)) return CKivCoord3DCrsPntArray();
        }
        result.emplace_back(CKivCoord3D(crossing.x, crossing.y, v.z));
        if (arcAfter && next == i + 1) {
            result.push_back(at(next));
            ++i;
        }
    }
    if (!result.empty()) result.push_back(result.front());
    return result;
}

bool CKivCoord3DCrsPntArray::CalcCrossArcLine(const CKivArc& arc, const CKivCoord2D& a, const CKivCoord2D& b,
                                              CKivCoord2D* out)
{
    return PickCrossing(cross_circleline(arc.begin, arc.centre, a, b), arc.centre, arc.GetBegAng(), out);
}

bool CKivCoord3DCrsPntArray::CalcCrossArcArc(const CKivArc& arc1, const CKivArc& arc2, CKivCoord2D* out)
{
    return PickCrossing(cross_circle(arc1.begin, arc1.centre, arc2.begin, arc2.centre), arc2.centre,
                        arc2.GetBegAng(), out);
}

bool CKivCoord3DCrsPntArray::SaveData(CKivFileIO& file) const
{
    return file.SaveList(*this, [&file](const Vertex& v) { return v.SaveData(file); });
}

bool CKivCoord3DCrsPntArray::LoadData(CKivFileIO& file, int* remaining)
{
    int count = 0;
    if (!file.LoadCount(count, remaining, Vertex::RECORD_SIZE)) return false;
    // Vertices already here keep their kinds where the stored kind is not one of the three.
    std::vector<Vertex> read(begin(), end());
    read.resize(static_cast<std::size_t>(count));
    for (Vertex& v : read)
        if (!v.LoadData(file, remaining)) return false;
    static_cast<std::vector<Vertex>&>(*this) = std::move(read);
    return true;
}

bool CKivCoord3DCrsPntArray::Serialize(CKivArchiveCore& ar)
{
    ar.SerializeClassName("CKivCoord3DCrsPntArray");
    return ar.SerializeList(static_cast<std::vector<Vertex>&>(*this), Vertex::RECORD_SIZE,
                            [&ar](Vertex& v) { return v.Serialize(ar); });
}
