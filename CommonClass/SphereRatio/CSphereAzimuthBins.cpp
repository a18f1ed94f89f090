#include "CSphereAzimuthBins.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A box reaches a point only within a tenth of the inside test's tolerance; the margin is far wider.
constexpr double kMargin = 1e-6;
constexpr std::size_t kMaxBins = 1024;

} // namespace

namespace {

std::pair<double, double> Extent(const CKivAreaCoord2D& a)
{
    return a.empty() ? std::pair(1.0, -1.0) : std::pair(a.minX, a.maxX);
}

} // namespace

CSphereAzimuthBins::CSphereAzimuthBins(const CSpherePolyAreaArray& polygons)
    : CSphereAzimuthBins([&polygons] {
          std::vector<std::pair<double, double>> extents;
          extents.reserve(polygons.size());
          for (const CSpherePolyArea& p : polygons)
              extents.push_back(Extent(p.anglePolygon));
          return extents;
      }())
{
}

CSphereAzimuthBins::CSphereAzimuthBins(const std::vector<CKivAreaCoord2D>& areas)
    : CSphereAzimuthBins([&areas] {
          std::vector<std::pair<double, double>> extents;
          extents.reserve(areas.size());
          for (const CKivAreaCoord2D& a : areas)
              extents.push_back(Extent(a));
          return extents;
      }())
{
}

CSphereAzimuthBins::CSphereAzimuthBins(const std::vector<std::pair<double, double>>& extents)
    : m_lo(std::numeric_limits<double>::max()), m_hi(-std::numeric_limits<double>::max())
{
    for (const auto& [lo, hi] : extents) {
        if (lo > hi)
            continue;
        if (!std::isfinite(lo) || !std::isfinite(hi)) {
            // A polygon without finite extents has no place among the bins: every point meets every polygon.
            m_lo = -std::numeric_limits<double>::max();
            m_hi = std::numeric_limits<double>::max();
            m_bins.assign(1, {});
            for (std::size_t j = 0; j < extents.size(); ++j)
                if (!(extents[j].first > extents[j].second))
                    m_bins[0].push_back(static_cast<int>(j));
            return;
        }
        m_lo = std::min(m_lo, lo - kMargin);
        m_hi = std::max(m_hi, hi + kMargin);
    }
    if (!(m_lo < m_hi))
        return;
    const std::size_t count = std::clamp<std::size_t>(extents.size(), 1, kMaxBins);
    m_width = (m_hi - m_lo) / static_cast<double>(count);
    m_bins.resize(count);
    for (std::size_t j = 0; j < extents.size(); ++j) {
        const auto& [lo, hi] = extents[j];
        if (lo > hi)
            continue;
        const std::size_t from = Bin(lo - kMargin);
        const std::size_t to = Bin(hi + kMargin);
        for (std::size_t k = from; k <= to; ++k)
            m_bins[k].push_back(static_cast<int>(j));
    }
}

const std::vector<int>& CSphereAzimuthBins::At(double x) const
{
    static const std::vector<int> none;
    if (m_bins.empty() || !(x >= m_lo && x <= m_hi))
        return none;
    return m_bins[Bin(x)];
}

std::size_t CSphereAzimuthBins::Bin(double x) const
{
    if (m_bins.size() == 1)
        return 0;
    const double k = std::floor((x - m_lo) / m_width);
    return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(m_bins.size() - 1)));
}
