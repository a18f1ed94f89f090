// Clean-up, measures, crossing tests and division of a projected polygon's vertex list.
#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "CSphereRatioBlockParam.h"
#include "KivCommon.h"
#include "calcrspnt.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Serves as the tolerance for angles in radians and for plan distances on the unit circle alike.
constexpr double kEps = 1e-6;
// Used where edges are split, so that an edge that only just touches is still found there.
constexpr double kTiny = 1e-12;

bool OnHorizon(const CSphereCoordD2D& p)
{
    return std::fabs(p.altitude) <= kEps;
}

CKivCoord2D AnglePoint(const CSphereCoordD2D& p)
{
    return CKivCoord2D(p.azimuth, p.altitude);
}

// The point of the plane a mode names: 1 the plan point, 0 the angle point.
CKivCoord2D ModePoint(const CSphereCoordD2D& p, int mode)
{
    // Any other mode gives every vertex the same default point, so all of them would coincide.
    // DeleteSamePoint and DeleteParallelPoint turn such modes away beforehand.
    return mode == 1 ? p.xy : (mode == 0 ? AnglePoint(p) : CKivCoord2D());
}

// The test is made per axis and does not chain: a may coincide with b and b with c while a and c
// lie up to 2e-6 apart.
bool Coincide(const CKivCoord2D& a, const CKivCoord2D& b)
{
    return std::fabs(a.x - b.x) <= kEps && std::fabs(a.y - b.y) <= kEps;
}

int Sign(double v, double tol)
{
    if (std::fabs(v) <= tol)
        return 0;
    return v > 0.0 ? 1 : -1;
}

// Removes, in one pass, every vertex for which drop(prev, cur, next) holds, prev and next being its neighbours
// in the list as it stands when the vertex is examined: the same as removing one vertex at a time and examining
// the vertex that moves into its place with its new neighbours.
template <class Drop>
void RemoveEach(CSphereCoordD2DArray& list, Drop drop)
{
    // r reads and w writes, with w never ahead of r, so the vertices after r are still the
    // original ones.
    const std::size_t n = list.size();
    std::size_t w = 0;
    for (std::size_t r = 0; r < n; ++r) {
        // While nothing has been kept, the neighbour before is the untouched last vertex.
        const CSphereCoordD2D& prev = w > 0 ? list[w - 1] : list[n - 1];
        // For the last vertex the next one is the first vertex kept, or the vertex itself when
        // none was. A list in which every vertex meets the condition therefore ends up empty.
        const CSphereCoordD2D& next = r + 1 < n ? list[r + 1] : (w > 0 ? list[0] : list[r]);
        if (drop(prev, list[r], next))
            continue;
        if (w != r)
            list[w] = std::move(list[r]);
        ++w;
    }
    list.resize(w);
}

// A default vertex at an angle point, its plan point computed.
CSphereCoordD2D AngleVertex(double azimuth, double altitude)
{
    CSphereCoordD2D p;
    p.azimuth = azimuth;
    p.altitude = altitude;
    p.ConvertCoordXY();
    return p;
}

// Plan frame of the segment p->q: along and across.
struct PlanFrame {
    CKivCoord2D origin;
    double c = 0.0;
    double s = 0.0;
    double len = 0.0;

    PlanFrame(const CKivCoord2D& p, const CKivCoord2D& q) : origin(p) { CalcCosSin(p, q, &c, &s, &len); }
    // U runs from 0 at p to len at q. V is the signed distance from the line, positive to the left
    // of p->q.
    double U(const CKivCoord2D& a) const { return (a.x - origin.x) * c + (a.y - origin.y) * s; }
    double V(const CKivCoord2D& a) const { return -(a.x - origin.x) * s + (a.y - origin.y) * c; }
};

} // namespace

// Adds up trapezoids, which gives twice the area, so dividing by 2 pi yields the area as a share
// of the unit circle. The clockwise unit square (0,0), (0,1), (1,1), (1,0) sums to 1 * 2 = 2 and
// returns 2 / 2pi = 0.318.
double CSphereRatioBlockParam::CalcArea(const CSphereCoordD2DArray& list)
{
    const std::size_t n = list.size();
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    std::size_t prev = n - 1;
    for (std::size_t i = 0; i < n; prev = i++)
        sum += (list[i].xy.x - list[prev].xy.x) * (list[prev].xy.y + list[i].xy.y);
    return sum / (2.0 * kPi);
}

// The azimuth difference is taken the other way round than in CalcArea, hence the opposite sign
// rule. DividSub relies on that sign to tell pieces inside the outline from gaps outside it.
double CSphereRatioBlockParam::CalcAreaAngle(const CSphereCoordD2DArray& list)
{
    const std::size_t n = list.size();
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    std::size_t prev = n - 1;
    for (std::size_t i = 0; i < n; prev = i++)
        sum += (list[prev].azimuth - list[i].azimuth) * (list[prev].altitude + list[i].altitude);
    return sum / (2.0 * kPi);
}

void CSphereRatioBlockParam::ConvertCoordXY()
{
    for (CSphereCoordD2D& p : points)
        p.ConvertCoordXY();
}

void CSphereRatioBlockParam::DeleteSamePoint(int mode)
{
    if (points.size() < 2 || (mode != 0 && mode != 1))
        return;
    // A vertex that coincides with the one after it goes: of a run of repeats the last one stays.
    const std::size_t n = points.size();
    std::size_t w = 0;
    for (std::size_t r = 0; r < n; ++r) {
        // Neighbours are compared as they stood on entry, so a chain of short steps collapses into
        // its last vertex: x = 0, 8e-7, 1.6e-6 at one y leaves only 1.6e-6.
        if (r + 1 < n && Coincide(ModePoint(points[r], mode), ModePoint(points[r + 1], mode)))
            continue;
        if (w != r)
            points[w] = std::move(points[r]);
        ++w;
    }
    points.resize(w);
    // The pass never compares the last vertex with the first. When those two coincide, the first
    // one goes.
    if (points.size() >= 2 && Coincide(ModePoint(points.front(), mode), ModePoint(points.back(), mode)))
        points.erase(points.begin());
}

namespace {

// Looks for a vertex i that coincides with the one two places on and erases i and its successor,
// which leaves the second A of A, B, A in place.
void RemoveNeedles(CSphereCoordD2DArray& list, int mode)
{
    if (list.size() < 3)
        return;
    std::size_t i = 0;
    while (i + 1 < list.size()) {
        // With two vertices left, k wraps round to i itself and both are erased. An outline
        // without width such as A, B, C, B thus loses C, then its remaining pair, and ends empty.
        const std::size_t k = (i + 2) % list.size();
        if (Coincide(ModePoint(list[i], mode), ModePoint(list[k], mode))) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i), list.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            // The erasure gives the vertex before i a new second neighbour, so the search steps
            // back one place to catch needles nested in one another.
            i = i > 0 ? i - 1 : 0;
        } else {
            ++i;
        }
    }
}

} // namespace

void CSphereRatioBlockParam::DeleteNeedleShape()
{
    RemoveNeedles(points, 1);
}

void CSphereRatioBlockParam::DeleteNeedleShape2()
{
    RemoveNeedles(points, 0);
}

void CSphereRatioBlockParam::DeleteParallelPoint(int mode)
{
    // A mode naming neither plane has no points to compare: nothing is removed.
    if (points.size() < 3 || (mode != 0 && mode != 1))
        return;
    std::size_t i = 0;
    // After a removal i stays put, because the vertex that moved into its place has to be tested
    // against the same predecessor. At least two vertices remain.
    while (i < points.size() && points.size() > 2) {
        const std::size_t n = points.size();
        const CKivCoord2D prev = ModePoint(points[(i + n - 1) % n], mode);
        const CKivCoord2D cur = ModePoint(points[i], mode);
        const CKivCoord2D next = ModePoint(points[(i + 1) % n], mode);
        double c = 0.0;
        double s = 0.0;
        double len = 0.0;
        CalcCosSin(prev, next, &c, &s, &len);
        const double dx = cur.x - prev.x;
        const double dy = cur.y - prev.y;
        const double along = dx * c + dy * s;
        const double across = dy * c - dx * s;
        // The vertex goes only if it lies on the line and between its neighbours. With neighbours
        // at (0,0) and (2,0), the vertex (1,0) has along = 1 and is dropped, while (3,0) has along
        // = 3, beyond len = 2, and stays as the tip of a spike.
        if ((along > 0.0 || std::fabs(along) <= kEps) && std::fabs(across) <= kEps && !(along - len > kEps))
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void CSphereRatioBlockParam::DeleteVertPoint()
{
    // Only the middle of three vertices with one azimuth goes, so a run keeps its first and last
    // vertex. An outline that has a single azimuth throughout is emptied.
    RemoveEach(points, [](const CSphereCoordD2D& prev, const CSphereCoordD2D& cur, const CSphereCoordD2D& next) {
        return std::fabs(prev.azimuth - cur.azimuth) <= kEps && std::fabs(cur.azimuth - next.azimuth) <= kEps;
    });
}

void CSphereRatioBlockParam::DeleteHorzPoint()
{
    // A run of horizon vertices keeps its two ends, whatever the azimuths between them. The bow
    // shapes are not rebuilt here, unlike in the overload with a step.
    RemoveEach(points, [](const CSphereCoordD2D& prev, const CSphereCoordD2D& cur, const CSphereCoordD2D& next) {
        return OnHorizon(prev) && OnHorizon(cur) && OnHorizon(next);
    });
}

bool CSphereRatioBlockParam::IsExistSameADPoint(double azimuth) const
{
    return std::any_of(points.begin(), points.end(), [azimuth](const CSphereCoordD2D& p) {
        return !OnHorizon(p) && std::fabs(p.azimuth - azimuth) <= kEps;
    });
}

void CSphereRatioBlockParam::DeleteHorzPoint(int step)
{
    // Only horizon vertices go, so the azimuths of the elevated ones stay what they were: sorted once, they
    // answer IsExistSameADPoint by a binary search.
    std::vector<double> elevated;
    for (const CSphereCoordD2D& p : points)
        if (!OnHorizon(p))
            elevated.push_back(p.azimuth);
    std::sort(elevated.begin(), elevated.end());
    auto elevatedAt = [&elevated](double azimuth) {
        // The first azimuth not below the lower limit decides: if it exceeds the upper limit, no
        // elevated vertex lies within the tolerance.
        const auto it = std::lower_bound(elevated.begin(), elevated.end(), azimuth - kEps);
        return it != elevated.end() && *it <= azimuth + kEps;
    };
    const double stepDeg = static_cast<double>(step);
    RemoveEach(points, [&](const CSphereCoordD2D& prev, const CSphereCoordD2D& cur, const CSphereCoordD2D& next) {
        // Rounding can leave a grid azimuth just under its multiple, so a remainder close to the
        // step counts as well as one close to 0. At step 5 an azimuth of 14.9999999 degrees leaves
        // 4.9999999 and is kept. The tolerance is in degrees here.
        const double r = std::fmod(cur.azimuth * 180.0 / kPi, stepDeg);
        // Vertices where the azimuth falls on either side stay, as do the ends of a horizon run.
        // Those below elevated vertices stay too, since removing them would undo the splits made
        // by the InsertXCoord methods.
        const bool keep = std::fabs(r - stepDeg) <= kEps || std::fabs(r) <= kEps || cur.azimuth > next.azimuth ||
                          prev.azimuth > cur.azimuth || !OnHorizon(prev) || !OnHorizon(cur) || !OnHorizon(next) ||
                          elevatedAt(cur.azimuth);
        return !keep;
    });
    // The old bow shapes still refer to edges between vertices that have gone.
    SetBowShape();
}

bool CSphereRatioBlockParam::InsertXCoord(double azimuth)
{
    const std::size_t n = points.size();
    if (n == 0)
        return false;
    std::size_t prev = n - 1;
    for (std::size_t i = 0; i < n; prev = i++) {
        const CSphereCoordD2D& a = points[prev];
        const CSphereCoordD2D& b = points[i];
        // Only an edge running towards higher azimuth is split, and only if the azimuth lies clear
        // of both its ends. A second call with the same azimuth therefore adds no duplicate on
        // that edge.
        if (OnHorizon(a) && OnHorizon(b) && a.azimuth < azimuth - kEps && azimuth < b.azimuth - kEps) {
            // Only the angles are set; the plan point has to be computed with ConvertCoordXY
            // before the plan plane is used. The insertion invalidates a and b, so the search ends
            // with it.
            CSphereCoordD2D p;
            p.azimuth = azimuth;
            p.altitude = 0.0;
            points.insert(points.begin() + static_cast<std::ptrdiff_t>(prev) + 1, p);
            return true;
        }
    }
    return false;
}

void CSphereRatioBlockParam::InsertXCoord()
{
    // The azimuths are collected first because each insertion moves the vertices this loop would
    // be reading.
    std::vector<double> azimuths;
    for (const CSphereCoordD2D& p : points) {
        if (OnHorizon(p))
            continue;
        if (std::none_of(azimuths.begin(), azimuths.end(), [&p](double a) { return std::fabs(a - p.azimuth) <= kEps; }))
            azimuths.push_back(p.azimuth);
    }
    for (double a : azimuths)
        InsertXCoord(a);
}

// Reads the plan points of the elevated vertices, so these must match the angles on entry. All
// splits are gathered against the unchanged list and then applied in one rebuild, which keeps the
// edge indices valid throughout. Without a split, points and bow shapes stay as they are.
bool CSphereRatioBlockParam::InsertXCoordBelowChord()
{
    const std::size_t n = points.size();
    // The horizon edges (first vertex, lower and higher azimuth) in the order of their azimuths: on the
    // horizon line of the angle plane the edges of one outline do not overlap.
    struct HorizonEdge {
        std::size_t first;
        double lo;
        double hi;
    };
    std::vector<HorizonEdge> horizon;
    for (std::size_t e = 0; e < n; ++e) {
        const CSphereCoordD2D& a = points[e];
        const CSphereCoordD2D& b = points[(e + 1) % n];
        if (OnHorizon(a) && OnHorizon(b) && a.azimuth != b.azimuth)
            horizon.push_back({e, std::min(a.azimuth, b.azimuth), std::max(a.azimuth, b.azimuth)});
    }
    if (horizon.empty())
        return false;
    std::sort(horizon.begin(), horizon.end(), [](const HorizonEdge& x, const HorizonEdge& y) { return x.lo < y.lo; });
    // The splits as (edge, azimuth): below every elevated vertex that reaches the chord of the edge under it.
    std::vector<std::pair<std::size_t, double>> splits;
    for (const CSphereCoordD2D& v : points) {
        if (OnHorizon(v))
            continue;
        // Finds the first edge starting at or after the vertex's azimuth less the tolerance; the
        // edge before it is the only candidate. With edges 0 to 0.5 and 0.5 to 1, a vertex at 0.5
        // is matched with the first edge and then rejected for lying at its end.
        auto it = std::upper_bound(horizon.begin(), horizon.end(), v.azimuth - kEps,
                                   [](double az, const HorizonEdge& edge) { return az <= edge.lo; });
        if (it == horizon.begin())
            continue;
        const HorizonEdge& edge = *(it - 1);
        if (!(edge.lo + kEps < v.azimuth && v.azimuth < edge.hi - kEps))
            continue;
        // The chord's distance from the centre at the vertex's azimuth.
        const double chord = std::cos((edge.hi - edge.lo) / 2.0) / std::cos(v.azimuth - (edge.lo + edge.hi) / 2.0);
        if (std::hypot(v.xy.x, v.xy.y) - chord >= -kEps)
            splits.emplace_back(edge.first, v.azimuth);
    }
    if (splits.empty())
        return false;
    // Along each edge in its own direction, one vertex per azimuth.
    auto ascending = [this, n](std::size_t e) { return points[e].azimuth < points[(e + 1) % n].azimuth; };
    // Grouped by edge and ordered along the edge's own direction: on an edge falling from 1 to 0,
    // a split at 0.7 comes before one at 0.3. The rebuild below depends on this order.
    std::sort(splits.begin(), splits.end(), [&](const auto& x, const auto& y) {
        if (x.first != y.first)
            return x.first < y.first;
        return ascending(x.first) ? x.second < y.second : x.second > y.second;
    });
    CSphereCoordD2DArray split;
    split.reserve(n + splits.size());
    // One cursor is enough, as the splits are sorted by the same edge index that the outer loop
    // counts up.
    std::size_t k = 0;
    for (std::size_t e = 0; e < n; ++e) {
        split.push_back(points[e]);
        for (; k < splits.size() && splits[k].first == e; ++k) {
            // The last vertex written is the edge's start or the previous split, so two elevated
            // vertices at one azimuth add only one vertex.
            if (std::fabs(splits[k].second - split.back().azimuth) <= kEps)
                continue;
            CSphereCoordD2D p;
            p.azimuth = splits[k].second;
            p.altitude = 0.0;
            p.ConvertCoordXY();
            split.push_back(p);
        }
    }
    points = std::move(split);
    SetBowShape();
    return true;
}

void CSphereRatioBlockParam::SetBowShape()
{
    bows.clear();
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CSphereCoordD2D& a = points[i];
        const CSphereCoordD2D& b = points[(i + 1) % n];
        // Start and end keep the edge's direction. CalcBlockArea measures end - start, so an edge
        // of falling azimuth gets a negative area and cancels a rising one over the same range.
        // Areas already computed are lost here and have to be computed again.
        if (OnHorizon(a) && OnHorizon(b) && a.azimuth != b.azimuth)
            bows.emplace_back(a.azimuth, b.azimuth, 0.0);
    }
}

void CSphereRatioBlockParam::CheckCross()
{
    // The plan points side by side, kept along with the points, so that each step measures them all at once.
    std::vector<double> xs;
    std::vector<double> ys;
    PlanCoordinates(xs, ys);
    // The size is read anew each round because the steps insert vertices, which become starts of
    // edges to be examined themselves.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t next = (i + 1) % points.size();
        // Copies are taken because the step inserts into the list these vertices come from.
        const CSphereCoordD2D p = points[i];
        const CSphereCoordD2D q = points[next];
        CheckCross(p, q, static_cast<int>(i), static_cast<int>(next), xs, ys);
    }
}

void CSphereRatioBlockParam::CheckCross(const CSphereCoordD2D& p, const CSphereCoordD2D& q, int i, int j)
{
    std::vector<double> xs;
    std::vector<double> ys;
    PlanCoordinates(xs, ys);
    CheckCross(p, q, i, j, xs, ys);
}

void CSphereRatioBlockParam::PlanCoordinates(std::vector<double>& xs, std::vector<double>& ys) const
{
    xs.resize(points.size());
    ys.resize(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        xs[k] = points[k].xy.x;
        ys[k] = points[k].xy.y;
    }
}

// Walks all edges that may meet p->q in the plan plane and splits them in the angle plane: at the
// azimuths of p and q where these fall inside the edge, otherwise at the crossing point. The
// segment p->q itself is not split. On entry xs and ys must match the points, and every insertion
// keeps them so.
void CSphereRatioBlockParam::CheckCross(const CSphereCoordD2D& pIn, const CSphereCoordD2D& qIn, int i, int j,
                                        std::vector<double>& xs, std::vector<double>& ys)
{
    // The arguments may refer to elements of points, which an insertion would move.
    const CSphereCoordD2D p = pIn;
    const CSphereCoordD2D q = qIn;
    const PlanFrame f(p.xy, q.xy);
    // The distance of every vertex from the line p->q, and which edges may meet it: an edge wholly on one side
    // does not.
    std::vector<double> across(points.size());
    const double ox = f.origin.x;
    const double oy = f.origin.y;
    for (std::size_t k = 0; k < points.size(); ++k)
        across[k] = -(xs[k] - ox) * f.s + (ys[k] - oy) * f.c;
    // Both ends must lie clearly on the same side. An edge that merely touches the line stays a
    // candidate.
    auto oneSide = [](double va, double vb) { return (va > kTiny && vb > kTiny) || (va < -kTiny && vb < -kTiny); };
    std::vector<unsigned char> near(points.size());
    auto nearEdge = [&](std::size_t k) {
        return static_cast<unsigned char>(!oneSide(across[k], across[(k + 1) % across.size()]));
    };
    // The last edge wraps round to the first vertex and is handled separately below, which spares
    // this loop the modulo.
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        near[k] = static_cast<unsigned char>(!oneSide(across[k], across[k + 1]));
    if (!points.empty())
        near.back() = nearEdge(points.size() - 1);
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (!near[k])
            continue;
        const std::size_t count = points.size();
        // An edge starting at q or ending at p shares that vertex with the segment, and meeting
        // there is no crossing.
        if (static_cast<int>(k) == j || static_cast<int>((k + 1) % count) == i)
            continue;
        const double va = across[k];
        const double vb = across[(k + 1) % count];
        const CSphereCoordD2D& a = points[k];
        const CSphereCoordD2D& b = points[(k + 1) % count];
        const double ua = f.U(a.xy);
        const double ub = f.U(b.xy);
        if (std::fabs(va - vb) > kTiny) {
            // The place along p->q where the edge passes the line. For va = 1, vb = -1, ua = 0 and
            // ub = 2 it is 0 - 1 * 2 / -2 = 1. The ends of the segment count as hits.
            const double t = ua - va * (ub - ua) / (vb - va);
            if (!(t >= -kTiny && t <= f.len + kTiny))
                continue;
        } else {
            // An edge parallel to p->q matters only if it lies on the same line, and then only if
            // one of its ends falls within the segment.
            if (!(std::fabs(va) <= kTiny && std::fabs(vb) <= kTiny))
                continue;
            const bool aIn = ua >= -kTiny && ua <= f.len + kTiny;
            const bool bIn = ub >= -kTiny && ub <= f.len + kTiny;
            if (!aIn && !bIn)
                continue;
        }
        // The edge meets p->q: split it in the angle plane.
        if (std::fabs(a.azimuth - b.azimuth) <= kEps)
            continue;
        const double lo = std::min(a.azimuth, b.azimuth);
        const double hi = std::max(a.azimuth, b.azimuth);
        CSphereCoordD2D made[2];
        int nMade = 0;
        for (const CSphereCoordD2D* e : {&p, &q}) {
            if (lo < e->azimuth && e->azimuth < hi) {
                // The altitude is interpolated linearly along the edge in the angle plane: from
                // (0, 0) to (1, 0.4), a split at azimuth 0.25 gets altitude 0.1.
                const double alt =
                    a.altitude + (e->azimuth - a.azimuth) * (b.altitude - a.altitude) / (b.azimuth - a.azimuth);
                made[nMade++] = AngleVertex(e->azimuth, alt);
            }
        }
        const auto at = points.begin() + static_cast<std::ptrdiff_t>(k) + 1;
        // Points, xs, ys, across and near are indexed alike and must grow together. The position
        // and the references a and b hold only until the insertion, so each edge gets at most one
        // call.
        auto insert = [&](std::initializer_list<CSphereCoordD2D> made) {
            const std::size_t from = k + 1;
            const auto offset = static_cast<std::ptrdiff_t>(from);
            points.insert(at, made);
            xs.insert(xs.begin() + offset, made.size(), 0.0);
            ys.insert(ys.begin() + offset, made.size(), 0.0);
            across.insert(across.begin() + offset, made.size(), 0.0);
            near.insert(near.begin() + offset, made.size(), 0);
            for (std::size_t m = from; m < from + made.size(); ++m) {
                xs[m] = points[m].xy.x;
                ys[m] = points[m].xy.y;
                across[m] = -(xs[m] - ox) * f.s + (ys[m] - oy) * f.c;
            }
            // Edge k now ends at the first point inserted; the points inserted start edges of their own.
            for (std::size_t m = k; m < from + made.size(); ++m)
                near[m] = nearEdge(m);
        };
        if (nMade == 2) {
            // p and q have the same azimuth within the tolerance, and one vertex serves for both.
            if (std::fabs(made[0].azimuth - made[1].azimuth) <= kEps) {
                insert({made[1]});
            } else {
                const bool descending = a.azimuth > b.azimuth;
                // The new vertices have to follow the direction of the edge, or the outline would
                // double back on itself.
                if ((made[0].azimuth > made[1].azimuth) != descending)
                    std::swap(made[0], made[1]);
                insert({made[0], made[1]});
            }
        } else if (nMade == 1) {
            insert({made[0]});
        } else {
            CKivCoord2D x;
            if (!CalCrossPoint10(AnglePoint(p), AnglePoint(q), AnglePoint(a), AnglePoint(b), &x))
                continue;
            const CKivCoord2D pa = AnglePoint(a);
            const CKivCoord2D pb = AnglePoint(b);
            const double dx = pb.x - pa.x;
            const double dy = pb.y - pa.y;
            const double dl = std::hypot(dx, dy);
            // The distance of the crossing from a along the edge. For a = (0,0), b = (3,4) and a
            // crossing at (1.5,2) it is 12.5 / 5 = 2.5 of a length of 5. A crossing at an end
            // needs no new vertex.
            const double w = ((x.x - pa.x) * dx + (x.y - pa.y) * dy) / dl;
            if (kTiny < w && w < dl - kTiny)
                insert({AngleVertex(x.x, x.y)});
        }
    }
}

int CSphereRatioBlockParam::CheckCross(const CSphereCoordD2D& p, const CSphereCoordD2D& q, int skip) const
{
    const std::size_t n = points.size();
    if (n == 0)
        return -1;
    const PlanFrame f(p.xy, q.xy);
    std::size_t prev = n - 1;
    for (std::size_t cur = 0; cur < n; prev = cur++) {
        if (static_cast<int>(prev) == skip || static_cast<int>(cur) == skip)
            continue;
        const double up = f.U(points[prev].xy);
        const double vp = f.V(points[prev].xy);
        const double uc = f.U(points[cur].xy);
        const double vc = f.V(points[cur].xy);
        if (std::fabs(vp - vc) > kEps) {
            // Only edges with both ends clearly on one side are ruled out, so an edge that just
            // ends on the segment counts as crossing it.
            if ((vp > kEps && vc > kEps) || (vp < -kEps && vc < -kEps))
                continue;
            const double t = up - vp * (uc - up) / (vc - vp);
            // A hit within the tolerance of p or q does not count, so edges meeting the segment at
            // its own ends leave it free.
            if (kEps < t && t < f.len - kEps)
                return static_cast<int>(prev);
        } else if (std::fabs(vp) <= kEps && std::fabs(vc) <= kEps) {
            // A collinear edge crosses when an end lies inside the segment, or when it covers the segment and
            // reaches beyond it: a bridge along an edge is no bridge. The segment's own edge does not cross.
            const bool inside = (kEps < up && up < f.len - kEps) || (kEps < uc && uc < f.len - kEps);
            const double lo = std::min(up, uc);
            const double hi = std::max(up, uc);
            // For a segment of length 1, an edge from 0 to 1.5 along it counts as crossing, while
            // one from 0 to 1 is the segment's own edge and does not.
            const bool covers = lo <= kEps && hi >= f.len - kEps && (lo < -kEps || hi > f.len + kEps);
            if (inside || covers)
                return static_cast<int>(prev);
        }
    }
    return -1;
}

// The ray runs from the point towards smaller x. Code 1 means it crosses the edge between its
// ends, -1 that the point is level with a, -2 that it is level with b, -3 that it lies on the
// edge, and 0 that there is no crossing. Horizontal edges give 0. For the edge (0,0)->(0,2) the
// point (1,1) gives 1 and (-1,1) gives 0.
int CSphereRatioBlockParam::XCross(double x, double y, const CSphereCoordD2D& a, const CSphereCoordD2D& b, int* dir)
{
    const double dy = b.xy.y - a.xy.y;
    *dir = Sign(dy, kEps);
    if (*dir == 0)
        return 0;
    const double r = y - a.xy.y;
    int code = 0;
    if (std::fabs(r) <= kEps) {
        code = -1;
    } else {
        // The point lies on the far side of a, away from the edge.
        if (Sign(r, 0.0) != *dir)
            return 0;
        // For a downward edge the sign is turned round, so that 1 means past b and -1 means short
        // of b for both directions.
        int t = Sign(y - b.xy.y, kEps);
        if (r <= 0.0)
            t = -t;
        if (t == 1)
            return 0;
        code = t == -1 ? 1 : -2;
    }
    const double len = std::hypot(b.xy.x - a.xy.x, dy);
    // The signed distance from the edge, positive to its left. It equals the edge's direction
    // exactly when the point lies on the smaller-x side, where the ray runs away from the edge.
    const int side = Sign(((y - a.xy.y) * (b.xy.x - a.xy.x) - (x - a.xy.x) * dy) / len, kEps);
    if (side == *dir)
        return 0;
    if (side == 0)
        return -3;
    return code;
}

// Counts the edges the ray crosses; an odd count means inside. Where the outline has a vertex
// level with the point, it counts once if the outline passes on through that level and not at all
// if it turns back. Code -3 adds no crossing, so for a point on the outline the other edges alone
// decide.
bool CSphereRatioBlockParam::InBlock(const CSphereCoordD2D& p) const
{
    const std::size_t n = points.size();
    if (n == 0)
        return false;
    int count = 0;
    int lastDir = 0;
    std::size_t prev = n - 1;
    for (std::size_t cur = 0; cur < n; prev = cur++) {
        int dir = 0;
        const int code = XCross(p.xy.x, p.xy.y, points[prev], points[cur], &dir);
        if (code == 0)
            continue;
        if (code > 0) {
            ++count;
        } else if (code == -1) {
            // No earlier edge has set a direction yet, as happens when the list starts at a vertex
            // level with the point. The arrival is then looked up backwards, past vertices of the
            // same height.
            if (lastDir == 0) {
                // The direction in which the outline arrived at this level.
                for (std::size_t k = 1; k < n; ++k) {
                    const CSphereCoordD2D& before = points[(prev + n - k) % n];
                    if (std::fabs(before.xy.y - points[prev].xy.y) > kEps) {
                        lastDir = Sign(points[prev].xy.y - before.xy.y, 0.0);
                        break;
                    }
                }
            }
            // The same direction before and after the vertex means the outline passes through the
            // level; at a peak or a dip the directions differ.
            if (lastDir == dir)
                ++count;
        }
        // Edges with code 0 skip this, so the direction of arrival survives a horizontal stretch
        // between two sloping edges.
        lastDir = dir;
    }
    return count % 2 == 1;
}

bool CSphereRatioBlockParam::IsExist(const CSphereCoordD2D& p) const
{
    return std::any_of(points.begin(), points.end(), [&p](const CSphereCoordD2D& v) { return Coincide(v.xy, p.xy); });
}

namespace {

// A vertex m reaches the chord between azimuths azA and azB (azA < azB).
bool ReachesChord(const CSphereCoordD2D& m, double azA, double azB)
{
    const double k = std::cos((azB - azA) / 2.0);
    const double mid = (azA + azB) / 2.0;
    // The vertex must lie strictly between the two azimuths. When azA is not below azB no vertex
    // qualifies, so both CheckNearPoint methods need their outer vertices in rising azimuth to
    // find one.
    if (!(azA + kEps < m.azimuth && m.azimuth < azB - kEps))
        return false;
    const double d = m.xy.y - k / std::cos(m.azimuth - mid);
    return d > 0.0 || std::fabs(d) <= kEps;
}

} // namespace

int CSphereRatioBlockParam::CheckNearPoint(int a, int b) const
{
    // An index outside the points raises the standard out-of-range error, as in GetBlockData.
    const double azA = points.at(static_cast<std::size_t>(a)).azimuth;
    const double azB = points.at(static_cast<std::size_t>(b)).azimuth;
    for (std::size_t m = 0; m < points.size(); ++m) {
        if (static_cast<int>(m) == a || static_cast<int>(m) == b)
            continue;
        if (ReachesChord(points[m], azA, azB))
            return static_cast<int>(m);
    }
    return -1;
}

bool CSphereRatioBlockParam::CheckNearPoint(int a, int b, int c) const
{
    const double azA = points.at(static_cast<std::size_t>(a)).azimuth;
    const double azC = points.at(static_cast<std::size_t>(c)).azimuth;
    for (std::size_t m = 0; m < points.size(); ++m) {
        if (static_cast<int>(m) == a || static_cast<int>(m) == b || static_cast<int>(m) == c)
            continue;
        if (ReachesChord(points[m], azA, azC))
            return false;
    }
    return true;
}

// Expects vertices in the frame set up by Divide, where azimuth holds the position along the line
// and altitude the distance across it.
int CSphereRatioBlockParam::DividSearch(const CSphereCoordD2DArray& list, double x)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::fabs(list[i].azimuth - x) <= kEps && std::fabs(list[i].altitude) <= kEps)
            return static_cast<int>(i);
    return -1;
}

// Equality is exact here, unlike the tolerant search in DividSearch. The ascending order matters
// because DividSub takes the first two values as neighbours on the line.
void CSphereRatioBlockParam::DivideAddXpos(std::vector<double>& xs, double x)
{
    const auto it = std::lower_bound(xs.begin(), xs.end(), x);
    if (it != xs.end() && *it == x)
        return;
    xs.insert(it, x);
}

// Works in a frame whose first axis is the dividing line: the vertices are rotated into it, a
// vertex is added wherever the outline crosses the line, DividSub cuts between these crossings,
// and the pieces are rotated back. The outline has to run counter-clockwise in the angle plane,
// since DividSub accepts positive areas only. When the result is false, the output list is
// unchanged.
bool CSphereRatioBlockParam::Divide(const CKivCoord2D& a, const CKivCoord2D& b, CSphereRatioBlockParamArray& out) const
{
    double c = 0.0;
    double s = 0.0;
    double len = 0.0;
    CalcCosSin(a, b, &c, &s, &len);
    // The vertices in the frame of the line: azimuth = along, altitude = across.
    CSphereCoordD2DArray work;
    work.reserve(points.size());
    for (const CSphereCoordD2D& p : points) {
        // Only the angles are carried over. The pieces need ConvertCoordXY before their plan
        // points can be used.
        CSphereCoordD2D v;
        v.azimuth = (p.azimuth - a.x) * c + (p.altitude - a.y) * s;
        v.altitude = (p.altitude - a.y) * c - (p.azimuth - a.x) * s;
        work.push_back(v);
    }
    auto side = [](const CSphereCoordD2D& v) { return Sign(v.altitude, kEps); };
    for (std::size_t i = 0; i < work.size(); ++i) {
        const std::size_t n = work.size();
        const std::size_t next = (i + 1) % n;
        const int si = side(work[i]);
        const int sn = side(work[next]);
        // What passes this test is an edge with its ends on opposite sides, or one leaving the
        // line from a vertex on it. An edge arriving at the line already ends in a vertex there.
        if ((si != 0 && si == sn) || (si == 0 && sn == 0) || (si != 0 && sn == 0))
            continue;
        // For a vertex on the line, the nearest vertex off it on either hand tells whether the
        // outline changes sides or only touches the line; a mere touch adds no vertex.
        int before = si;
        for (std::size_t k = 1; before == 0 && k < n; ++k)
            before = side(work[(i + n - k) % n]);
        int after = 0;
        for (std::size_t k = 1; after == 0 && k < n; ++k)
            after = side(work[(i + k) % n]);
        if (before == after)
            continue;
        const CSphereCoordD2D& vi = work[i];
        const CSphereCoordD2D& vn = work[next];
        // The position where the edge's distance across becomes 0. From (0, 1) to (4, -1) it is 0
        // - 1 * 4 / -2 = 2. The distances differ here because the two ends were classed
        // differently.
        const double u = vi.azimuth - vi.altitude * (vn.azimuth - vi.azimuth) / (vn.altitude - vi.altitude);
        if ((u == vi.azimuth && vi.altitude == 0.0) || (u == vn.azimuth && vn.altitude == 0.0))
            continue;
        CSphereCoordD2D x;
        x.azimuth = u;
        x.altitude = 0.0;
        work.insert(work.begin() + static_cast<std::ptrdiff_t>(i) + 1, x);
        // Steps over the new vertex, so that the loop goes on with the edge's original end.
        ++i;
    }
    std::vector<double> xs;
    for (const CSphereCoordD2D& v : work)
        if (std::fabs(v.altitude) <= kEps)
            DivideAddXpos(xs, v.azimuth);
    // A line that meets the outline at a single place only touches it.
    if (xs.size() < 2)
        return false;
    // The output list may already hold other pieces, which must not be rotated.
    const std::size_t first = out.size();
    bool done = false;
    DividSub(work, xs, out, &done);
    if (!done)
        return false;
    for (std::size_t k = first; k < out.size(); ++k) {
        for (CSphereCoordD2D& v : out[k].points) {
            // Both old coordinates are saved first, as each new one depends on both.
            const double u = v.azimuth;
            const double w = v.altitude;
            v.azimuth = u * c - w * s + a.x;
            v.altitude = w * c + u * s + a.y;
        }
    }
    return true;
}

// Cuts the list between its two lowest crossings and treats both parts in the same way until each
// lies on one side. Take a U with arms from 0 to 1 and 2 to 3: the cut 0-1 separates the left arm,
// 1-2 spans the gap and is passed over, and 2-3 separates the right arm from the base, giving
// three pieces. Each level drops one crossing from its own copy of xs, so the recursion ends.
void CSphereRatioBlockParam::DividSub(const CSphereCoordD2DArray& list, std::vector<double> xs,
                                      CSphereRatioBlockParamArray& out, bool* done) const
{
    const bool above = std::any_of(list.begin(), list.end(), [](const CSphereCoordD2D& v) { return v.altitude > kEps; });
    const bool below = std::any_of(list.begin(), list.end(), [](const CSphereCoordD2D& v) { return v.altitude < -kEps; });
    if (above != below) {
        // The copy brings along the triangles, bow shapes, area and merge mark of the undivided
        // polygon; only the points are those of the piece.
        CSphereRatioBlockParam piece = *this;
        piece.points = list;
        out.push_back(std::move(piece));
        *done = true;
        return;
    }
    // Crossings that went to another part of the outline are dropped, so that both searches below
    // find a vertex.
    xs.erase(std::remove_if(xs.begin(), xs.end(), [&list](double x) { return DividSearch(list, x) < 0; }), xs.end());
    if (xs.size() < 2)
        return;
    const std::size_t n = list.size();
    const std::size_t i0 = static_cast<std::size_t>(DividSearch(list, xs[0]));
    const std::size_t i1 = static_cast<std::size_t>(DividSearch(list, xs[1]));
    CSphereCoordD2DArray piece1;
    // The two parts follow the cyclic list from one crossing to the other and back. Both contain
    // the two crossing vertices, so each closes along the line.
    for (std::size_t k = i0;; k = (k + 1) % n) {
        piece1.push_back(list[k]);
        if (k == i1)
            break;
    }
    CSphereCoordD2DArray piece2;
    for (std::size_t k = i1;; k = (k + 1) % n) {
        piece2.push_back(list[k]);
        if (k == i0)
            break;
    }
    const double a1 = CalcAreaAngle(piece1);
    const double a2 = CalcAreaAngle(piece2);
    xs.erase(xs.begin());
    // The two areas add up to that of the list. A negative one shows that the cut runs outside the
    // outline, across a gap, so the list stays whole and the next pair of crossings is tried.
    if (a1 < 0.0 || a2 < 0.0) {
        DividSub(list, xs, out, done);
        return;
    }
    // No further pair of crossings is left, so both parts are final and go out without another
    // look at their sides.
    if (xs.size() < 2) {
        const std::pair<const CSphereCoordD2DArray*, double> pieces[] = {{&piece1, a1}, {&piece2, a2}};
        for (const auto& [piece, area] : pieces) {
            if (area > 0.0) {
                CSphereRatioBlockParam p = *this;
                p.points = *piece;
                out.push_back(std::move(p));
                *done = true;
            }
        }
        return;
    }
    // A part with area 0 has collapsed onto the line and is left out.
    if (a1 > 0.0)
        DividSub(piece1, xs, out, done);
    if (a2 > 0.0)
        DividSub(piece2, xs, out, done);
}
