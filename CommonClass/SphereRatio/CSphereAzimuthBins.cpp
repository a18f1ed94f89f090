#include "CSphereAzimuthBins.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A box reaches a point only within a tenth of the inside test's tolerance; the margin is far wider.
constexpr double kMargin = 1e-6;
constexpr std::size_t kMaxBins = 1024;

} // namespace

CSphereAzimuthBins::CSphereAzimuthBins(const CSpherePolyAreaArray& polygons)
    : m_lo(std::numeric_limits<double>::max()), m_hi(-std::numeric_limits<double>::max())
{
    for (const CSpherePolyArea& p : polygons) {
        if (p.anglePolygon.empty())
            continue;
        m_lo = std::min(m_lo, p.anglePolygon.minX - kMargin);
        m_hi = std::max(m_hi, p.anglePolygon.maxX + kMargin);
    }
    if (!(m_lo < m_hi) || !std::isfinite(m_lo) || !std::isfinite(m_hi))
        return;
    const std::size_t count = std::clamp<std::size_t>(polygons.size(), 1, kMaxBins);
    m_width = (m_hi - m_lo) / static_cast<double>(count);
    m_bins.resize(count);
    for (std::size_t j = 0; j < polygons.size(); ++j) {
        const CKivAreaCoord2D& a = polygons[j].anglePolygon;
        if (a.empty())
            continue;
        const std::size_t from = Bin(a.minX - kMargin);
        const std::size_t to = Bin(a.maxX + kMargin);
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
    const double k = std::floor((x - m_lo) / m_width);
    return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(m_bins.size() - 1)));
}
