// The first pass of the merge with indexed edges. The pairwise pass meets every edge of every polygon with every
// edge of every other polygon whose box reaches it, tests every edge against every polygon around it and links
// all kept edges; where many outlines share a sector that grows with the cube of their number. Here an edge is
// met only with the edges whose boxes reach it (a tree of edge boxes), the horizon edges take the horizon points
// in their span from one sorted list, shared edges are looked for only where two polygons hold both ends of an
// edge, and the inside tests meet the edges near a point's level.
//
// A crossing point that lies deep inside a third polygon is left out: both stretches of edge it would bound lie
// inside that polygon up to the next points of their edge, and so does the one stretch that joins them; all are
// dropped.
// Where many outlines crowd together most of their crossings are hidden so, and the polygons keep the points
// that bound the edges that are kept. The kept edges, and so the chains, come out as the pairwise pass makes
// them; where the polygons hold a configuration whose outcome depends on the order in which the pairwise pass
// meets the edges, the pass leaves them to it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "CSphereAreaIndex.h"
#include "CSphereAzimuthBins.h"
#include "CSphereBlkDataArrayNew.h"
#include "CSphereBoxTree.h"
#include "KivCommon.h"

namespace {

// A vertex off the horizon stands at least this high; so does every crossing point. Edges that do not touch
// the horizon then stay clear of it by more than the crossing routine's tolerances.
constexpr double kAboveHorizon = 1e-5;
// Edges whose boxes lie farther apart than this cannot meet within the crossing routine's tolerances.
constexpr double kEdgeMargin = 1e-5;
// An edge that leaves the horizon rises at least this steeply (the sine of its angle with the horizon): the
// crossing routine then never takes a horizon edge for one running along it.
constexpr double kSteep = 0.5;
// Two computations of one point from different pairs of edges agree to this distance; farther apart they are
// two points that the pool joins, and which of them it keeps depends on the order of the computations.
constexpr double kSamePoint = 1e-12;
// Points inserted into one edge lie farther apart than this along it, so that their order along the edge is
// the order in which the pairwise pass inserts them into its stretches of edge.
constexpr double kOrderGap = 1e-6;
// The tolerance of the inside tests of the edge states.
constexpr double kInsideTol = 1e-9;
// A crossing point at least this far inside a third polygon is hidden: far beyond the distance by which the
// points joined into a polygon's edges can move it (the pool's reach) and the tolerance of the inside tests.
constexpr double kHidden = 1e-5;
// A stretch of edge at least this far inside a polygon other than its own takes and gives no points: a point the
// crossing test computes on two edges lies within 1e-6 of both (its tolerances), and so deep inside that polygon.
constexpr double kBuried = 2 * kHidden;
// The polygons an edge's buried stretches are looked for in, the highest whose boxes reach it.
constexpr int kBurying = 4;

struct Edge {
    int polygon;
    int position;
    int from;
    int to;
    CKivCoord2D a;
    CKivCoord2D b;
    bool horizon; // both ends on the horizon
};

struct HorizonVertex {
    double x;
    int index;
    int polygon;

    bool operator<(const HorizonVertex& o) const
    {
        return std::tie(x, index, polygon) < std::tie(o.x, o.index, o.polygon);
    }
};

// An edge of one polygon met with an edge of another: the other polygon first, so that pairs sort in the order
// the pairwise pass meets them.
struct EdgePair {
    int polygon;
    int edge;
    int other;

    bool operator<(const EdgePair& o) const
    {
        return std::tie(polygon, edge, other) < std::tie(o.polygon, o.edge, o.other);
    }
    bool operator==(const EdgePair& o) const = default;
};

std::uint64_t PairKey(int e, int f)
{
    const auto lo = static_cast<std::uint32_t>(std::min(e, f));
    const auto hi = static_cast<std::uint32_t>(std::max(e, f));
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

CKivCoord2D AngleOf(const CSpherePolyCoordArray& pool, int index)
{
    const CSphereCoordD2D& p = pool.GetAt(index);
    return CKivCoord2D(p.azimuth, p.altitude);
}

// The points each polygon edge takes from the edges of the other polygons, found through a tree of edge boxes,
// and then inserted into the polygons as the pairwise crossing pass inserts them.
class IndexedCrossings {
public:
    IndexedCrossings(CSpherePolyCoordArray& pool, CSpherePolyAreaArray& polygons) : m_pool(pool), m_polygons(polygons)
    {
    }

    // Lists the edges; false when the polygons hold what only the pairwise pass settles: fewer than three
    // vertices, an edge of no length, a vertex below the horizon or just above it, a horizon edge running back,
    // an edge leaving the horizon at a flat angle.
    bool Prepare();
    // The points of the edges of polygon i, computed as the pairwise pass computes them, the other polygons'
    // edges in their order; false when two different points fall within the pool's reach of each other or too
    // close along an edge, so that the order of the computations would decide.
    bool Polygon(int i);
    // Inserts the points into the polygons, those of the horizon edges excepted; per polygon and entry, the
    // points of the horizon edge that starts there.
    std::vector<std::vector<const std::vector<int>*>> Commit();

private:
    int Add(const CSphereCrossPoint& point, std::uint64_t key);
    // The point lies deep inside a polygon other than i and j (kHidden); the hints (the polygon last found for
    // the edge, and for any edge) name the polygons to ask first and receive the one found.
    bool Hidden(const CKivCoord2D& point, int i, int j, int& hint, int& edgeHint) const;
    bool Apart(int i, int j) const;
    // The stretches of the edge that lie deep inside none of a few polygons other than its own (kBuried), as
    // parameters from 0 to 1 along it; the hint names the polygon to ask first and receives one that buries a
    // stretch.
    void Open(const Edge& e, int& hint, std::vector<std::pair<double, double>>& open) const;
    bool AddHorizonPoints(const Edge& e, std::vector<int>& points) const;
    bool Order(const Edge& e, std::vector<int>& points) const;

    CSpherePolyCoordArray& m_pool;
    CSpherePolyAreaArray& m_polygons;
    int m_poolStart = 0;
    std::vector<Edge> m_edges;
    std::vector<int> m_first; // per polygon, its first edge; one more entry closes the list
    std::vector<HorizonVertex> m_horizon;
    std::vector<CKivAreaCoord2D> m_outlines; // per polygon, its vertices' angle points with their extents
    std::unique_ptr<CSphereAzimuthBins> m_bins;
    std::vector<int> m_spans;   // per edge, its first box of open stretches; one more entry closes the list
    std::vector<CSphereBoxTree::Box> m_spanBoxes;
    CSphereBoxTree m_tree;      // the boxes of the open stretches of the edges off the horizon
    std::vector<int> m_treeEdge; // per box of the tree, its edge
    std::vector<std::vector<int>> m_points; // per edge, the points to insert after its first vertex
    std::vector<std::uint64_t> m_origin;     // per point added to the pool, the pair of edges it came from
    std::vector<int> m_hint;                 // per edge, the polygon that last hid a point on it
    std::vector<EdgePair> m_pairs;
};

bool IndexedCrossings::Prepare()
{
    m_poolStart = m_pool.GetSize();
    m_first.assign(m_polygons.size() + 1, 0);
    for (std::size_t i = 0; i < m_polygons.size(); ++i) {
        const auto& entries = m_polygons[i].entries;
        const std::size_t n = entries.size();
        if (n < 3)
            return false;
        m_first[i] = static_cast<int>(m_edges.size());
        for (std::size_t p = 0; p < n; ++p) {
            const int from = entries[p].index;
            const int to = entries[(p + 1) % n].index;
            const CKivCoord2D a = AngleOf(m_pool, from);
            const CKivCoord2D b = AngleOf(m_pool, to);
            if (from == to || !std::isfinite(a.x) || !(a.y == 0.0 || a.y >= kAboveHorizon))
                return false;
            const bool horizon = a.y == 0.0 && b.y == 0.0;
            if (horizon && !(b.x > a.x))
                return false;
            if (!horizon && (a.y == 0.0 || b.y == 0.0) &&
                !(std::fabs(b.y - a.y) > kSteep * std::hypot(b.x - a.x, b.y - a.y)))
                return false;
            if (a.y == 0.0)
                m_horizon.push_back({a.x, from, static_cast<int>(i)});
            m_edges.push_back({static_cast<int>(i), static_cast<int>(p), from, to, a, b, horizon});
        }
    }
    m_first.back() = static_cast<int>(m_edges.size());
    m_outlines.resize(m_polygons.size());
    for (std::size_t i = 0; i < m_polygons.size(); ++i) {
        for (int e = m_first[i]; e < m_first[i + 1]; ++e)
            m_outlines[i].push_back(m_edges[static_cast<std::size_t>(e)].a);
        m_outlines[i].SetMaxMin();
    }
    m_bins = std::make_unique<CSphereAzimuthBins>(m_outlines);
    std::sort(m_horizon.begin(), m_horizon.end());
    // The open stretches of the edges off the horizon, in a tree of their boxes.
    m_spans.assign(m_edges.size() + 1, 0);
    std::vector<std::pair<double, double>> open;
    int burying = -1;
    for (std::size_t e = 0; e < m_edges.size(); ++e) {
        const Edge& edge = m_edges[e];
        m_spans[e] = static_cast<int>(m_spanBoxes.size());
        if (edge.horizon)
            continue;
        Open(edge, burying, open);
        for (const auto& [t0, t1] : open) {
            auto at = [&](double t) {
                return CKivCoord2D(edge.a.x + t * (edge.b.x - edge.a.x), edge.a.y + t * (edge.b.y - edge.a.y));
            };
            const CKivCoord2D p = t0 == 0.0 ? edge.a : at(t0);
            const CKivCoord2D q = t1 == 1.0 ? edge.b : at(t1);
            m_spanBoxes.push_back(CSphereBoxTree::Box::Of(p.x, p.y, q.x, q.y));
            m_treeEdge.push_back(static_cast<int>(e));
        }
    }
    m_spans.back() = static_cast<int>(m_spanBoxes.size());
    m_tree = CSphereBoxTree(m_spanBoxes);
    m_points.assign(m_edges.size(), {});
    m_hint.assign(m_edges.size(), -1);
    return true;
}

// The edge c-d crosses the ray from p to the right: an odd count of them puts p inside.
bool RayCrosses(const CKivCoord2D& c, const CKivCoord2D& d, const CKivCoord2D& p)
{
    return (c.y > p.y) != (d.y > p.y) && p.x < c.x + (p.y - c.y) * (d.x - c.x) / (d.y - c.y);
}

// Whether the point lies inside the outline farther than kHidden from every edge. Only a point far inside counts,
// so the test needs no tolerance of its own: an even count of the edges crossing the ray to the right, and the
// squared distances to the edges.
bool DeepInside(const CKivAreaCoord2D& outline, const CKivCoord2D& p)
{
    if (!(p.x > outline.minX + kHidden && p.x < outline.maxX - kHidden && p.y > outline.minY + kHidden &&
          p.y < outline.maxY - kHidden))
        return false;
    const std::size_t n = outline.size();
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const CKivCoord2D& a = outline[j];
        const CKivCoord2D& b = outline[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        // The distance to the segment.
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        const double ex = a.x + t * dx - p.x;
        const double ey = a.y + t * dy - p.y;
        if (!(ex * ex + ey * ey > kHidden * kHidden))
            return false;
        if (RayCrosses(a, b, p))
            inside = !inside;
    }
    return inside;
}

// The stretches of the segment a-b (parameters from 0 to 1) that lie inside the outline farther than margin from
// every edge of it, with the ends of each as found; a point within margin of an edge falls in its box of margin
// about the edge, a band across the segment, and between those bands the segment stays on one side.
void DeepStretches(const CKivAreaCoord2D& outline, const CKivCoord2D& a, const CKivCoord2D& b, double margin,
                   std::vector<std::pair<double, double>>& near, std::vector<std::pair<double, double>>& deep)
{
    deep.clear();
    near.clear();
    const double ex = b.x - a.x;
    const double ey = b.y - a.y;
    const std::size_t n = outline.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const CKivCoord2D& c = outline[j];
        const CKivCoord2D& d = outline[i];
        const double len = std::hypot(d.x - c.x, d.y - c.y);
        const double ux = len > 0.0 ? (d.x - c.x) / len : 1.0;
        const double uy = len > 0.0 ? (d.y - c.y) / len : 0.0;
        double lo = 0.0;
        double hi = 1.0;
        // The parameters where the segment runs between two lines across it at the distances from and to.
        auto clip = [&](double at, double rate, double from, double to) {
            if (rate == 0.0) {
                if (!(at >= from && at <= to))
                    hi = -1.0;
                return;
            }
            double t0 = (from - at) / rate;
            double t1 = (to - at) / rate;
            if (t0 > t1)
                std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
        };
        clip(ux * (a.x - c.x) + uy * (a.y - c.y), ux * ex + uy * ey, -margin, len + margin);
        clip(ux * (a.y - c.y) - uy * (a.x - c.x), ux * ey - uy * ex, -margin, margin);
        if (lo <= hi)
            near.emplace_back(lo, hi);
    }
    std::sort(near.begin(), near.end());
    double from = 0.0;
    auto gap = [&](double to) {
        if (!(to > from))
            return;
        const double t = (from + to) / 2.0;
        const CKivCoord2D m(a.x + t * ex, a.y + t * ey);
        bool inside = false;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++)
            if (RayCrosses(outline[j], outline[i], m))
                inside = !inside;
        if (inside)
            deep.emplace_back(from, to);
    };
    for (const auto& [lo, hi] : near) {
        gap(lo);
        from = std::max(from, hi);
    }
    gap(1.0);
}

void IndexedCrossings::Open(const Edge& e, int& hint, std::vector<std::pair<double, double>>& open) const
{
    open.assign(1, {0.0, 1.0});
    std::vector<std::pair<double, double>> near;
    std::vector<std::pair<double, double>> deep;
    const CSphereBoxTree::Box box = CSphereBoxTree::Box::Of(e.a.x, e.a.y, e.b.x, e.b.y);
    auto reaches = [&](int k) {
        const CKivAreaCoord2D& outline = m_outlines[static_cast<std::size_t>(k)];
        return k != e.polygon &&
               CSphereBoxTree::Box{outline.minX, outline.minY, outline.maxX, outline.maxY}.Reaches(box, 0.0);
    };
    auto bury = [&](int k) {
        const CKivAreaCoord2D& outline = m_outlines[static_cast<std::size_t>(k)];
        DeepStretches(outline, e.a, e.b, kBuried, near, deep);
        if (deep.empty())
            return false;
        // What stays open: the stretches less the deep ones (their ends, deep as well, with them).
        std::vector<std::pair<double, double>> rest;
        std::size_t d = 0;
        for (auto [t0, t1] : open) {
            while (d < deep.size() && deep[d].second <= t0)
                ++d;
            for (std::size_t g = d; g < deep.size() && deep[g].first < t1; ++g) {
                if (deep[g].first > t0)
                    rest.emplace_back(t0, deep[g].first);
                t0 = std::max(t0, deep[g].second);
            }
            if (t1 > t0)
                rest.emplace_back(t0, t1);
        }
        open.swap(rest);
        return true;
    };
    if (hint >= 0 && reaches(hint) && bury(hint) && open.empty())
        return;
    // The polygons come highest first: none whose top is not above the edge's foot buries any of it.
    const double foot = std::min(e.a.y, e.b.y) + kBuried;
    int tried = 0;
    for (int k : m_bins->At((e.a.x + e.b.x) / 2.0)) {
        if (open.empty() || tried == kBurying || !(m_outlines[static_cast<std::size_t>(k)].maxY > foot))
            break;
        if (k == hint || !reaches(k))
            continue;
        ++tried;
        if (bury(k))
            hint = k;
    }
}

bool IndexedCrossings::Hidden(const CKivCoord2D& point, int i, int j, int& hint, int& edgeHint) const
{
    auto inside = [&](int k) {
        return k != i && k != j && DeepInside(m_outlines[static_cast<std::size_t>(k)], point);
    };
    for (int* h : {&edgeHint, &hint})
        if (*h >= 0 && inside(*h)) {
            hint = edgeHint = *h;
            return true;
        }
    // The polygons come highest first: none whose top is not above the point by kHidden holds it.
    for (int k : m_bins->At(point.x)) {
        if (!(m_outlines[static_cast<std::size_t>(k)].maxY - kHidden > point.y))
            break;
        if (k != hint && k != edgeHint && inside(k)) {
            hint = edgeHint = k;
            return true;
        }
    }
    return false;
}

bool IndexedCrossings::Apart(int i, int j) const
{
    const CSpherePolyArea& a = m_polygons[static_cast<std::size_t>(i)];
    const CSpherePolyArea& b = m_polygons[static_cast<std::size_t>(j)];
    return a.boxLow.x > b.boxHigh.x || a.boxLow.y > b.boxHigh.y || b.boxLow.x > a.boxHigh.x || b.boxLow.y > a.boxHigh.y;
}

int IndexedCrossings::Add(const CSphereCrossPoint& point, std::uint64_t key)
{
    const int before = m_pool.GetSize();
    const int index = AddCrossPoint(m_pool, point);
    if (index >= before) {
        if (!std::isfinite(point.x) || !(point.y >= kAboveHorizon))
            return -1;
        m_origin.push_back(key);
        return index;
    }
    if (index >= m_poolStart && m_origin[static_cast<std::size_t>(index - m_poolStart)] != key) {
        const CSphereCoordD2D& q = m_pool.GetAt(index);
        if (!(std::hypot(q.azimuth - point.x, q.altitude - point.y) <= kSamePoint))
            return -1;
    }
    return index;
}

// The horizon points strictly inside a horizon edge's span, along it: the vertices of the other polygons that
// stand on the horizon there, which the pairwise pass takes from their edges' meeting with this one. A point only
// the edge's own polygon stands on is taken by the pairwise pass only through another polygon's horizon edge
// that holds it already: left to that pass.
bool IndexedCrossings::AddHorizonPoints(const Edge& e, std::vector<int>& points) const
{
    auto it = std::upper_bound(m_horizon.begin(), m_horizon.end(), HorizonVertex{e.a.x, INT32_MAX, INT32_MAX});
    while (it != m_horizon.end() && it->x < e.b.x) {
        auto run = it;
        bool other = false;
        for (; run != m_horizon.end() && run->index == it->index && run->x == it->x; ++run)
            other = other || run->polygon != e.polygon;
        if (!other)
            return false;
        points.push_back(it->index);
        it = run;
    }
    return true;
}

// Sorts the points of an edge along it, as the pairwise pass inserts them one by one, without its own ends
// and repeats; false when two of them lie too close along the edge for their order to be sure.
bool IndexedCrossings::Order(const Edge& e, std::vector<int>& points) const
{
    double c = 0.0;
    double s = 0.0;
    double len = 0.0;
    CalcCosSin(e.a, e.b, &c, &s, &len);
    std::vector<std::pair<double, int>> along;
    along.reserve(points.size());
    for (int index : points) {
        if (index == e.from || index == e.to)
            continue;
        const CKivCoord2D p = AngleOf(m_pool, index);
        along.emplace_back(c * (p.x - e.a.x) + s * (p.y - e.a.y), index);
    }
    std::sort(along.begin(), along.end());
    along.erase(std::unique(along.begin(), along.end(),
                            [](const auto& u, const auto& v) { return u.second == v.second; }),
                along.end());
    points.clear();
    for (std::size_t k = 0; k < along.size(); ++k) {
        if (k > 0 && !(along[k].first - along[k - 1].first > kOrderGap))
            return false;
        points.push_back(along[k].second);
    }
    return true;
}

bool IndexedCrossings::Polygon(int i)
{
    // Every edge off the horizon meets the edges off the horizon whose boxes reach it; the horizon edges need
    // none (AddHorizonPoints), and an edge off the horizon takes nothing from them: it stays clear of the
    // horizon, or leaves it steeply at one of its ends.
    // Only the open stretches of two edges meet: the points either would take or give on a buried stretch are
    // hidden.
    m_pairs.clear();
    for (int e = m_first[static_cast<std::size_t>(i)]; e < m_first[static_cast<std::size_t>(i) + 1]; ++e) {
        for (int s = m_spans[static_cast<std::size_t>(e)]; s < m_spans[static_cast<std::size_t>(e) + 1]; ++s) {
            m_tree.Query(m_spanBoxes[static_cast<std::size_t>(s)], kEdgeMargin, [&](int id) {
                const int f = m_treeEdge[static_cast<std::size_t>(id)];
                const int j = m_edges[static_cast<std::size_t>(f)].polygon;
                if (j != i)
                    m_pairs.push_back({j, e, f});
            });
        }
    }
    std::sort(m_pairs.begin(), m_pairs.end());
    m_pairs.erase(std::unique(m_pairs.begin(), m_pairs.end()), m_pairs.end());
    int framed = -1;
    int hint = -1;
    CSphereSegmentFrame frame{CKivCoord2D(), CKivCoord2D()};
    for (const EdgePair& pair : m_pairs) {
        const Edge& e = m_edges[static_cast<std::size_t>(pair.edge)];
        const Edge& f = m_edges[static_cast<std::size_t>(pair.other)];
        if (pair.edge != framed) {
            frame = CSphereSegmentFrame(e.a, e.b);
            framed = pair.edge;
        }
        CSphereCrossPoint points[2];
        const int count = frame.Points(f.a, f.b, points);
        if (count == 0)
            continue;
        // The pairwise pass does not meet polygons whose boxes lie apart.
        if (Apart(i, pair.polygon))
            return false;
        for (int k = 0; k < count; ++k) {
            if (Hidden(CKivCoord2D(points[k].x, points[k].y), i, pair.polygon, hint,
                       m_hint[static_cast<std::size_t>(pair.edge)]))
                continue;
            const int index = Add(points[k], PairKey(pair.edge, pair.other));
            if (index < 0)
                return false;
            m_points[static_cast<std::size_t>(pair.edge)].push_back(index);
        }
    }
    for (int e = m_first[static_cast<std::size_t>(i)]; e < m_first[static_cast<std::size_t>(i) + 1]; ++e) {
        const Edge& edge = m_edges[static_cast<std::size_t>(e)];
        std::vector<int>& points = m_points[static_cast<std::size_t>(e)];
        // The horizon points come along the edge, apart by more than the pool's reach.
        if (edge.horizon) {
            if (!AddHorizonPoints(edge, points))
                return false;
        } else if (!points.empty() && !Order(edge, points)) {
            return false;
        }
    }
    return true;
}

std::vector<std::vector<const std::vector<int>*>> IndexedCrossings::Commit()
{
    std::vector<std::vector<const std::vector<int>*>> splits(m_polygons.size());
    for (std::size_t i = 0; i < m_polygons.size(); ++i) {
        CSpherePolyArea& polygon = m_polygons[i];
        std::size_t total = polygon.entries.size();
        for (int e = m_first[i]; e < m_first[i + 1]; ++e)
            if (!m_edges[static_cast<std::size_t>(e)].horizon)
                total += m_points[static_cast<std::size_t>(e)].size();
        std::vector<CSpherePolyAreaFlag> entries;
        entries.reserve(total);
        splits[i].reserve(total);
        for (int e = m_first[i]; e < m_first[i + 1]; ++e) {
            const Edge& edge = m_edges[static_cast<std::size_t>(e)];
            entries.push_back(polygon.entries[static_cast<std::size_t>(edge.position)]);
            const std::vector<int>& points = m_points[static_cast<std::size_t>(e)];
            // A horizon edge keeps its points apart from the entries: its stretches are all kept, in every polygon
            // that stands there, and only the chains need them.
            if (edge.horizon) {
                splits[i].push_back(&points);
                continue;
            }
            splits[i].push_back(nullptr);
            for (int index : points) {
                entries.emplace_back(index);
                splits[i].push_back(nullptr);
                polygon.SetMaxMin(index);
            }
        }
        polygon.entries = std::move(entries);
    }
    return splits;
}

} // namespace

int CSphereBlkDataArrayNew::FirstPassIndexed(CKivProgressCore* progress)
{
    for (CSpherePolyArea& polygon : polygons)
        if (polygon.GetArea() < 0.0)
            std::reverse(polygon.entries.begin(), polygon.entries.end());
    if (polygons.empty())
        return kPairwise;
    IndexedCrossings crossings(pool, polygons);
    if (!crossings.Prepare())
        return kPairwise;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        if (!crossings.Polygon(static_cast<int>(i)))
            return kPairwise;
        if (StepPolygon(progress) != 0)
            return 1;
    }
    const HorizonSplits splits = crossings.Commit();

    int r = FillAnglePolygons(progress);
    if (r != 0)
        return r;
    const std::vector<std::vector<int>> candidates = SharedEdgeCandidates();
    r = MarkSharedEdges(progress, &candidates);
    if (r != 0)
        return r;
    std::vector<CSphereAreaIndex> indexes;
    indexes.reserve(polygons.size());
    for (const CSpherePolyArea& polygon : polygons)
        indexes.emplace_back(polygon.anglePolygon, kInsideTol);
    r = MarkInnerEdges(progress, &indexes);
    if (r != 0)
        return r;
    return LinkStretches(progress, splits);
}

int CSphereBlkDataArrayNew::LinkStretches(CKivProgressCore* progress, const HorizonSplits& splits)
{
    // AddLineArray over the edges with the horizon edges cut at their points: the edge that closes a polygon
    // comes first, and of it the stretch that closes it.
    CSphereBlkDataLineArrayArray::Batch batch(chainSet, pool.GetSize());
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const auto& entries = polygons[i].entries;
        const std::size_t n = entries.size();
        // The stretches of the edge from position p: the last alone (which < 0), all (0), or all but the last.
        auto stretches = [&](std::size_t p, int which) {
            const int from = entries[p].index;
            const int to = entries[(p + 1) % n].index;
            const std::vector<int>* inner = splits[i][p];
            if (inner == nullptr || inner->empty()) {
                if (which <= 0 && entries[p].state >= 0)
                    batch.Add(from, to);
                return;
            }
            const std::size_t count = inner->size() + 1;
            for (std::size_t k = which < 0 ? count - 1 : 0; k < (which > 0 ? count - 1 : count); ++k)
                batch.Add(k == 0 ? from : (*inner)[k - 1], k + 1 == count ? to : (*inner)[k]);
        };
        stretches(n - 1, -1);
        for (std::size_t p = 0; p + 1 < n; ++p)
            stretches(p, 0);
        stretches(n - 1, 1);
        if (StepPolygon(progress) != 0)
            return 1;
    }
    return 0;
}

// The positions of the edges whose two ends another polygon holds as well: only such an edge can be an edge of
// that polygon too. Edges along the horizon run one way in every polygon and are never shared the other way.
std::vector<std::vector<int>> CSphereBlkDataArrayNew::SharedEdgeCandidates() const
{
    // The polygons holding each point, in polygon order.
    const std::size_t points = static_cast<std::size_t>(pool.GetSize());
    std::vector<int> first(points + 1, 0);
    for (const CSpherePolyArea& polygon : polygons)
        for (const CSpherePolyAreaFlag& entry : polygon.entries)
            ++first[static_cast<std::size_t>(entry.index) + 1];
    for (std::size_t k = 0; k < points; ++k)
        first[k + 1] += first[k];
    std::vector<int> owners(static_cast<std::size_t>(first.back()));
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < polygons.size(); ++i)
        for (const CSpherePolyAreaFlag& entry : polygons[i].entries)
            owners[static_cast<std::size_t>(fill[static_cast<std::size_t>(entry.index)]++)] = static_cast<int>(i);
    auto holders = [&](int index) {
        return std::pair(owners.begin() + first[static_cast<std::size_t>(index)],
                         owners.begin() + first[static_cast<std::size_t>(index) + 1]);
    };
    std::vector<std::vector<int>> candidates(polygons.size());
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const auto& entries = polygons[i].entries;
        const std::size_t n = entries.size();
        for (std::size_t p = 0; p < n; ++p) {
            const int a = entries[p].index;
            const int b = entries[(p + 1) % n].index;
            if (pool.GetAt(a).altitude == 0.0 && pool.GetAt(b).altitude == 0.0)
                continue;
            auto [a0, a1] = holders(a);
            auto [b0, b1] = holders(b);
            if (a1 - a0 > b1 - b0) {
                std::swap(a0, b0);
                std::swap(a1, b1);
            }
            const bool shared = std::any_of(a0, a1, [&, b0 = b0, b1 = b1](int j) {
                return j != static_cast<int>(i) && std::binary_search(b0, b1, j);
            });
            if (shared)
                candidates[i].push_back(static_cast<int>(p));
        }
    }
    return candidates;
}
