/*
 * Spreads polygons over bins of azimuth of equal width by the horizontal extents of their boxes,
 * so that a lookup gives the few that may hold a point. Both public constructors reduce their
 * polygons to extents and delegate to the private one, which finds the whole range, sizes the bins
 * and fills them. The bins hold indices into the list given at construction, so they go stale when
 * that list changes.
 */
#include "CSphereAzimuthBins.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace {

// A box reaches a point only within a tenth of the inside test's tolerance; the margin is far wider.
constexpr double kMargin = 1e-6;
constexpr std::size_t kMaxBins = 1024;

} // namespace

namespace {

struct Extent {
    double lo;
    double hi;
    double top;
};

Extent ExtentOf(const CKivAreaCoord2D& a)
{
    // A low end above the high end marks a polygon without vertices, which the bins leave out.
    return a.empty() ? Extent{1.0, -1.0, 0.0} : Extent{a.minX, a.maxX, a.maxY};
}

} // namespace

CSphereAzimuthBins::CSphereAzimuthBins(const CSpherePolyAreaArray& polygons)
    : CSphereAzimuthBins([&polygons] {
          std::vector<std::tuple<double, double, double>> extents;
          extents.reserve(polygons.size());
          for (const CSpherePolyArea& p : polygons) {
              const Extent e = ExtentOf(p.anglePolygon);
              extents.emplace_back(e.lo, e.hi, e.top);
          }
          return extents;
      }())
{
}

CSphereAzimuthBins::CSphereAzimuthBins(const std::vector<CKivAreaCoord2D>& areas)
    : CSphereAzimuthBins([&areas] {
          std::vector<std::tuple<double, double, double>> extents;
          extents.reserve(areas.size());
          for (const CKivAreaCoord2D& a : areas) {
              const Extent e = ExtentOf(a);
              extents.emplace_back(e.lo, e.hi, e.top);
          }
          return extents;
      }())
{
}

// The range starts crossed, and if no polygon has vertices it stays so: no bins are made and At
// returns an empty list.
CSphereAzimuthBins::CSphereAzimuthBins(const std::vector<std::tuple<double, double, double>>& extents)
    : m_lo(std::numeric_limits<double>::max()), m_hi(-std::numeric_limits<double>::max())
{
    for (const auto& [lo, hi, top] : extents) {
        if (lo > hi)
            continue;
        if (!std::isfinite(lo) || !std::isfinite(hi)) {
            // A polygon without finite extents has no place among the bins: every point meets every polygon.
            m_lo = -std::numeric_limits<double>::max();
            m_hi = std::numeric_limits<double>::max();
            // This single bin keeps index order instead of putting the highest first.
            m_bins.assign(1, {});
            for (std::size_t j = 0; j < extents.size(); ++j)
                if (!(std::get<0>(extents[j]) > std::get<1>(extents[j])))
                    m_bins[0].push_back(static_cast<int>(j));
            return;
        }
        m_lo = std::min(m_lo, lo - kMargin);
        m_hi = std::max(m_hi, hi + kMargin);
    }
    if (!(m_lo < m_hi))
        return;
    // There are as many bins as polygons, up to 1024: 3 polygons over a range of 6 give bins of
    // width 2.
    const std::size_t count = std::clamp<std::size_t>(extents.size(), 1, kMaxBins);
    m_width = (m_hi - m_lo) / static_cast<double>(count);
    m_bins.resize(count);
    std::vector<int> order(extents.size());
    for (std::size_t j = 0; j < extents.size(); ++j)
        order[j] = static_cast<int>(j);
    // The sort has to be stable for polygons of equal top to stay in index order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::get<2>(extents[static_cast<std::size_t>(a)]) > std::get<2>(extents[static_cast<std::size_t>(b)]);
    });
    for (int j : order) {
        const auto& [lo, hi, top] = extents[static_cast<std::size_t>(j)];
        if (lo > hi)
            continue;
        // A polygon enters each bin its widened box touches: with bins of width 2 from 0, a box
        // from 1.5 to 4.5 goes into bins 0, 1 and 2.
        const std::size_t from = Bin(lo - kMargin);
        const std::size_t to = Bin(hi + kMargin);
        for (std::size_t k = from; k <= to; ++k)
            m_bins[k].push_back(j);
    }
}

const std::vector<int>& CSphereAzimuthBins::At(double x) const
{
    static const std::vector<int> none;
    // Written so that NaN fails the test as well. The empty list is static because a reference to
    // it is returned.
    if (m_bins.empty() || !(x >= m_lo && x <= m_hi))
        return none;
    return m_bins[Bin(x)];
}

std::size_t CSphereAzimuthBins::Bin(double x) const
{
    if (m_bins.size() == 1)
        return 0;
    const double k = std::floor((x - m_lo) / m_width);
    // An azimuth equal to m_hi gives a number one past the end, which the clamp brings back to the
    // last bin.
    return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(m_bins.size() - 1)));
}
