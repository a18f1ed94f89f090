/*
 * Sorts the edges of a polygon into level bands once, then answers inside tests from the one band
 * at the point's level. The constructor counts the edges per band, turns the counts into start
 * positions and fills one flat array. InArea hands the polygon's own test a visitor that walks the
 * lowest level edges when they matter and then the band. The polygon is held by pointer and must
 * outlive the index.
 */
#include "CSphereAreaIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// Edges per band on average; a band of a tall polygon still holds its long edges.
constexpr int kEdgesPerBand = 4;
constexpr int kMaxBands = 1024;

} // namespace

CSphereAreaIndex::CSphereAreaIndex(const CKivAreaCoord2D& polygon, double tol) : m_polygon(&polygon), m_tol(tol)
{
    const int n = static_cast<int>(polygon.size());
    // Leaving here, or at the check for finite levels, keeps m_bands at 0, and InArea then asks
    // the polygon directly.
    if (n < 3)
        return;
    const double band = CKivAreaCoord2D::InAreaBand(tol);
    double lowest = polygon[0].y;
    double highest = polygon[0].y;
    for (const CKivCoord2D& p : polygon) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    if (!std::isfinite(lowest) || !std::isfinite(highest))
        return;
    m_low = lowest - band;
    // 40 edges give 10 bands and 3 edges give 1; from 4096 edges on the number stays at 1024.
    m_bands = std::clamp(n / kEdgesPerBand, 1, kMaxBands);
    m_height = (highest + band - m_low) / m_bands;
    // Band divides by the height, so a flat polygon without a tolerance band gets one band of
    // height 1. The negated test catches NaN too.
    if (!(m_height > 0.0)) {
        m_bands = 1;
        m_height = 1.0;
    }
    // Each edge goes into every band its level range, widened by the band of the test, reaches.
    std::vector<int> from(static_cast<std::size_t>(n));
    std::vector<int> to(static_cast<std::size_t>(n));
    std::vector<int> count(static_cast<std::size_t>(m_bands) + 1, 0);
    for (int j = 0; j < n; ++j) {
        const double y1 = polygon[static_cast<std::size_t>(j)].y;
        const double y2 = polygon[static_cast<std::size_t>(j + 1 == n ? 0 : j + 1)].y;
        if (y1 == lowest && y2 == lowest) {
            m_bottom.push_back(j);
            // The empty range 1 to 0 makes the fill loop below pass over this edge.
            from[static_cast<std::size_t>(j)] = 1;
            to[static_cast<std::size_t>(j)] = 0;
            continue;
        }
        from[static_cast<std::size_t>(j)] = Band(std::min(y1, y2) - band);
        to[static_cast<std::size_t>(j)] = Band(std::max(y1, y2) + band);
        for (int b = from[static_cast<std::size_t>(j)]; b <= to[static_cast<std::size_t>(j)]; ++b)
            ++count[static_cast<std::size_t>(b)];
    }
    // Running sums of the counts: 3, 0 and 2 edges give 0, 3, 3, 5, so the last band owns
    // positions 3 and 4.
    m_first.assign(static_cast<std::size_t>(m_bands) + 1, 0);
    for (int b = 0; b < m_bands; ++b)
        m_first[static_cast<std::size_t>(b) + 1] = m_first[static_cast<std::size_t>(b)] + count[static_cast<std::size_t>(b)];
    m_edges.resize(static_cast<std::size_t>(m_first.back()));
    std::vector<int> fill(m_first.begin(), m_first.end() - 1);
    for (int j = 0; j < n; ++j)
        for (int b = from[static_cast<std::size_t>(j)]; b <= to[static_cast<std::size_t>(j)]; ++b)
            m_edges[static_cast<std::size_t>(fill[static_cast<std::size_t>(b)]++)] = j;
}

int CSphereAreaIndex::Band(double y) const
{
    const double k = std::floor((y - m_low) / m_height);
    // Clamping before the cast puts levels beyond the ends into the first or last band and keeps
    // the cast within the range of int.
    return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(m_bands - 1)));
}

int CSphereAreaIndex::InArea(const CKivCoord2D& point) const
{
    if (m_polygon == nullptr)
        return 0;
    const CKivAreaCoord2D& polygon = *m_polygon;
    if (m_bands == 0 || !std::isfinite(point.y))
        return polygon.InArea(point, m_tol, m_tol);
    return polygon.InAreaOver(point, m_tol, [&](auto&& visit) {
        // The lowest level edges are in no band, so they are visited here, before the band. A
        // visit that returns false ends the whole walk.
        if (!m_bottom.empty() && point.y - CKivAreaCoord2D::InAreaBand(m_tol) <= polygon[static_cast<std::size_t>(m_bottom.front())].y)
            for (int j : m_bottom)
                if (!visit(static_cast<std::size_t>(j)))
                    return;
        const int b = Band(point.y);
        for (int k = m_first[static_cast<std::size_t>(b)]; k < m_first[static_cast<std::size_t>(b) + 1]; ++k)
            if (!visit(static_cast<std::size_t>(m_edges[static_cast<std::size_t>(k)])))
                return;
    });
}
