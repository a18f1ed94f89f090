// Holes joined to the outlines around them, and the projected polygons divided into triangles.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "CDividTriangle.h"
#include "CSphereBlkDataArrayNew.h"
#include "KivCommon.h"

namespace {

// Turns projected polygons into triangles that are stored with the polygon they come from.
// CalcSansya either swaps the polygons for the free pieces of the fan, or has Merge cut the holes
// (negative area) into the outlines (positive area) over short bridges, and then hands the list to
// CreateSansya. Error 5 means that a hole stayed unbridged or that a polygon could not be divided.
// CreateSansya also shifts triangle bases that match an entry of expandLines, so RegistBlock must
// have filled that member before.
constexpr double kEps = 1e-6;

} // namespace

int CSphereBlkDataArrayNew::CalcSansya(int mode, CSphereRatioBlockParamArray& list, int step, bool sideBounded,
                                       bool noBridging, CSphereFunShapeParamArray& fans)
{
    if (list.empty())
        return 0;
    if (sideBounded) {
        // On this path the list comes back holding free sky instead of blocks, and step and
        // noBridging play no part.
        list = Side2_CreateBoundaryLine(list, fans);
    } else {
        Merge(list, step, noBridging);
        // A hole left over is open sky that no outline could take in: its triangles would count as covered
        // sky, so the check point fails instead.
        const bool unbridged = std::any_of(list.begin(), list.end(),
                                           [](const CSphereRatioBlockParam& p) { return p.area < 0.0; });
        if (unbridged)
            return 5;
    }
    return CreateSansya(mode, list);
}

void CSphereBlkDataArrayNew::Merge(CSphereRatioBlockParamArray& list, int step, bool noBridging)
{
    if (noBridging) {
        // w is the next slot to fill and r the one being read, so the kept polygons close up in
        // their old order. With areas 3, -1, 2 the third polygon moves into slot 1 and the list
        // shrinks to two.
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (list[r].area < 0.0)
                continue;
            list[r].DeleteHorzPoint(step);
            if (w != r)
                list[w] = std::move(list[r]);
            ++w;
        }
        list.resize(w);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].mergeMark = false;
        for (std::size_t j = 0; j < list.size(); ++j)
            if (j != i)
                InsertPoint1(list[i], list[j]);
    }
    // Each round joins one hole, the one with the shortest bridge found, and then searches again,
    // because the join changes an outline and the erase shifts the indices held in the other
    // records. The loop ends when no hole finds a bridge; holes still in the list keep their
    // negative area, which CalcSansya tests.
    for (;;) {
        std::vector<SphereRatioBlockWorkParam> candidates;
        for (std::size_t h = 0; h < list.size(); ++h) {
            if (!(list[h].area < 0.0))
                continue;
            SphereRatioBlockWorkParam record;
            if (SearchMergeParam(list, list[h], record)) {
                record.hole = static_cast<int>(h);
                candidates.push_back(record);
            }
        }
        if (candidates.empty())
            break;
        const auto best = std::min_element(
            candidates.begin(), candidates.end(),
            [](const SphereRatioBlockWorkParam& a, const SphereRatioBlockWorkParam& b) { return a.distance < b.distance; });
        CSphereRatioBlockParam& outer = list[static_cast<std::size_t>(best->outer)];
        outer.mergeMark = true;
        // Only the points change here. The stored area stays that of the outline, so it remains
        // positive and the polygon can take further holes in later rounds.
        MergeBlock(outer.points, list[static_cast<std::size_t>(best->hole)].points, best->outerVertex, best->holeVertex);
        list.erase(list.begin() + best->hole);
    }
    for (CSphereRatioBlockParam& polygon : list)
        if (!polygon.mergeMark)
            polygon.DeleteHorzPoint(step);
}

bool CSphereBlkDataArrayNew::SearchMergeParam(const CSphereRatioBlockParamArray& list, const CSphereRatioBlockParam& hole,
                                              SphereRatioBlockWorkParam& record) const
{
    record.outer = -1;
    if (hole.points.empty())
        return false;
    // The first vertex of the hole alone decides which outline encloses it, and the first match is
    // final: if no bridge to that outline exists, no other one is tried.
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (list[k].area > 0.0 && list[k].InBlock(hole.points.front())) {
            record.outer = static_cast<int>(k);
            break;
        }
    }
    if (record.outer < 0)
        return false;
    return ShortestBridge(list[static_cast<std::size_t>(record.outer)], hole, record);
}

bool CSphereBlkDataArrayNew::ShortestBridge(const CSphereRatioBlockParam& outer, const CSphereRatioBlockParam& hole,
                                            SphereRatioBlockWorkParam& record)
{
    record.distance = 1e38;
    record.outerVertex = -1;
    record.holeVertex = -1;
    // The shortest allowed bridge: the pairs in the order of their length (then of their vertices), the first
    // that crosses neither outline wins, as the shortest found by trying every pair would.
    std::vector<std::tuple<double, int, int>> pairs;
    pairs.reserve(outer.points.size() * hole.points.size());
    for (std::size_t i = 0; i < outer.points.size(); ++i)
        for (std::size_t j = 0; j < hole.points.size(); ++j)
            pairs.emplace_back(length_2point(outer.points[i].xy, hole.points[j].xy), static_cast<int>(i),
                               static_cast<int>(j));
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [length, i, j] : pairs) {
        // The loop ends at the first pair accepted, so distance still holds its starting 1e38
        // whenever this test runs.
        if (!(length < record.distance))
            break;
        const CSphereCoordD2D& p = outer.points[static_cast<std::size_t>(i)];
        const CSphereCoordD2D& q = hole.points[static_cast<std::size_t>(j)];
        // The result -1 stands for no crossing. Each polygon is given the position of its own end
        // of the bridge.
        if (hole.CheckCross(p, q, j) != -1 || outer.CheckCross(p, q, i) != -1)
            continue;
        record.distance = length;
        record.outerVertex = i;
        record.holeVertex = j;
        break;
    }
    return record.outerVertex >= 0 && record.holeVertex >= 0;
}

void CSphereBlkDataArrayNew::MergeBlock(CSphereCoordD2DArray& outer, const CSphereCoordD2DArray& hole, int outerVertex,
                                        int holeVertex)
{
    const auto a = static_cast<std::ptrdiff_t>(outerVertex);
    const auto b = static_cast<std::ptrdiff_t>(holeVertex);
    // The bridge is walked in and back again, so both of its ends appear twice. With outer A B C
    // D, outerVertex 1, hole x y z and holeVertex 2 the result is A B z x y z B C D: 4 + 3 + 2 = 9
    // points.
    CSphereCoordD2DArray joined;
    joined.reserve(outer.size() + hole.size() + 2);
    joined.insert(joined.end(), outer.begin(), outer.begin() + a + 1);
    joined.insert(joined.end(), hole.begin() + b, hole.end());
    joined.insert(joined.end(), hole.begin(), hole.begin() + b + 1);
    joined.insert(joined.end(), outer.begin() + a, outer.end());
    outer = std::move(joined);
}

namespace {

// Inserts a vertex at the azimuth on the edge a->b of the angle plane after position; false when the azimuth
// does not lie inside the edge.
bool InsertOnEdge(const CSphereCoordD2D& a, const CSphereCoordD2D& b, double azimuth, CSphereRatioBlockParam& p,
                  int position)
{
    const double lo = std::min(a.azimuth, b.azimuth);
    const double hi = std::max(a.azimuth, b.azimuth);
    // The margin at both ends also turns away edges of constant azimuth, which would make the
    // divisor below zero.
    if (!(lo + kEps < azimuth && azimuth < hi - kEps))
        return false;
    CSphereCoordD2D v;
    v.azimuth = azimuth;
    // From (0.2, 0.1) to (0.6, 0.5), azimuth 0.3 gives the altitude 0.1 + 0.1 * 0.4 / 0.4 = 0.2.
    v.altitude = a.altitude + (azimuth - a.azimuth) * (b.altitude - a.altitude) / (b.azimuth - a.azimuth);
    v.ConvertCoordXY();
    p.points.insert(p.points.begin() + position + 1, v);
    return true;
}

} // namespace

bool CSphereBlkDataArrayNew::InsertPoint1Sub1(const CSphereCoordD2D& a, const CSphereCoordD2D& b, double azimuth,
                                              CSphereRatioBlockParam& p, int position)
{
    // The copies keep the edge ends valid if a and b refer into p.points, which the insertion may
    // reallocate.
    const CSphereCoordD2D from = a;
    const CSphereCoordD2D to = b;
    if (!InsertOnEdge(from, to, azimuth, p, position))
        return false;
    const std::size_t n = p.points.size();
    std::size_t prev = n - 1;
    // A crossing found here gives false although the new vertex stays in p, so false does not mean
    // that p is unchanged.
    for (std::size_t i = 0; i < n; prev = i++)
        if (p.CheckCross(p.points[prev], p.points[i], -1) != -1)
            return false;
    return true;
}

void CSphereBlkDataArrayNew::InsertPoint1(CSphereRatioBlockParam& p, const CSphereRatioBlockParam& q)
{
    // InsertPoint1Sub1 without the crossing test, whose answer is not used here.
    for (std::size_t i = 0; i < p.points.size(); ++i) {
        // The edge is read afresh for each azimuth because an insertion shortens it. On an edge
        // from 0 to 10 with azimuths 6, 3, 8, position 0 takes 6 and then 3; 8 is taken later,
        // when i reaches the vertex at 6. p and q must be different polygons, since q.points is
        // walked while p.points grows.
        for (const CSphereCoordD2D& v : q.points) {
            const std::size_t next = (i + 1) % p.points.size();
            const CSphereCoordD2D a = p.points[i];
            const CSphereCoordD2D b = p.points[next];
            InsertOnEdge(a, b, v.azimuth, p, static_cast<int>(i));
        }
    }
}

int CSphereBlkDataArrayNew::CreateSansya(int mode, CSphereRatioBlockParamArray& list) const
{
    for (CSphereRatioBlockParam& polygon : list) {
        polygon.triangles.clear();
        if (!(std::fabs(polygon.area) > 2e-9))
            continue;
        CDividTriangle divider;
        divider.SetPoints(&polygon.points);
        if (!divider.Do(mode))
            return 5;
        polygon.triangles.reserve(static_cast<std::size_t>(divider.GetSize()));
        for (int i = 0; i < divider.GetSize(); ++i) {
            CSphereTriangleData t = *divider.GetTriangle(i);
            CKivCoord2D* v = t.vertex;
            // Each edge is offered as the base with the opposite vertex as the apex. The first one
            // that matches ends the search, so a triangle is expanded along one edge at most, and
            // its parameters are computed again from the moved vertices.
            if (Expand(v[0], v[1], v[2]) || Expand(v[1], v[2], v[0]) || Expand(v[2], v[0], v[1]))
                t.SetTriangleParam();
            polygon.triangles.push_back(t);
        }
    }
    return 0;
}

bool CSphereBlkDataArrayNew::Expand(CKivCoord2D& p0, CKivCoord2D& p1, CKivCoord2D& p2) const
{
    for (const CSphereExpandLine& line : expandLines) {
        // The triangles run counter-clockwise in the plan and the outlines clockwise, so a base on the outline
        // runs from the line's last corner to its first; either way round it is the chord.
        if (!((p0 == line.first && p1 == line.last) || (p0 == line.last && p1 == line.first)))
            continue;
        double c = 0.0;
        double s = 0.0;
        double len = 0.0;
        CalcCosSin(p0, p1, &c, &s, &len);
        // w1 and w2 are the signed distances of the arc's middle point and of the apex from the
        // base, and u2 is the apex's position along it.
        const double w1 = c * (line.middle.y - p0.y) - s * (line.middle.x - p0.x);
        if (w1 == 0.0)
            continue;
        const double u2 = c * (p2.x - p0.x) + s * (p2.y - p0.y);
        const double w2 = c * (p2.y - p0.y) - s * (p2.x - p0.x);
        // The shifted base has to stay on the near side of the apex.
        if (!(w1 < w2))
            continue;
        const CKivCoord2D origin = p0;
        auto at = [&](double u, double w) { return CKivCoord2D(origin.x + (u * c - w * s), origin.y + (u * s + w * c)); };
        // Both ends slide along the triangle's sides until they lie at offset w1, so the apex and
        // its angle are kept. With base (0, 0) to (4, 0), apex (2, 4) and middle (2, -1), w1 / w2
        // is -1/4 and the base becomes (-0.5, -1) to (4.5, -1).
        p1 = at(len + (u2 - len) * w1 / w2, w1);
        p0 = at(u2 * w1 / w2, w1);
        return true;
    }
    return false;
}
