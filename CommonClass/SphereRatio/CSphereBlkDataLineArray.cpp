#include "CSphereBlkDataLineArray.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

using Chain = CSphereBlkDataLineArray;

// A part of a chain that holds an edge.
bool HasEdge(const Chain& chain)
{
    return chain.size() >= 2;
}

Chain Part(const Chain& chain, std::size_t from, std::size_t to)
{
    return Chain(chain.begin() + static_cast<std::ptrdiff_t>(from), chain.begin() + static_cast<std::ptrdiff_t>(to));
}

} // namespace

bool CSphereBlkDataLineArray::IsDeletable(const CSphereCoordD2D& prev, const CSphereCoordD2D& cur,
                                          const CSphereCoordD2D& next, int step)
{
    if (step <= 0)
        return false;
    const bool between = (prev.azimuth < cur.azimuth && cur.azimuth < next.azimuth) ||
                         (next.azimuth < cur.azimuth && cur.azimuth < prev.azimuth);
    if (!between)
        return false;
    const double r = std::fmod(std::fabs(cur.azimuth * 180.0 / kPi), static_cast<double>(step));
    switch (cur.vertexFlag) {
    case 0:
    case 2:
        return true;
    case 1:
        return prev.altitude == 0.0 && cur.altitude == 0.0 && next.altitude == 0.0 && std::fabs(r) > 1e-6 &&
               std::fabs(r - step) > 1e-6;
    default:
        return false;
    }
}

CSphereRatioBlockParam CSphereBlkDataLineArray::GetSphereRatioBlock(int step, const CSpherePolyCoordArray& pool) const
{
    CSphereRatioBlockParam block;
    const std::size_t n = empty() ? 0 : size() - 1;
    block.points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const CSphereCoordD2D& prev = pool.GetAt((*this)[i == 0 ? n - 1 : i - 1]);
        const CSphereCoordD2D& cur = pool.GetAt((*this)[i]);
        const CSphereCoordD2D& next = pool.GetAt((*this)[i + 1 == n ? 0 : i + 1]);
        if (!IsDeletable(prev, cur, next, step))
            block.points.push_back(cur);
    }
    block.DeleteVertPoint();
    block.ConvertCoordXY();
    block.CheckCross();
    // An outline low over the horizon can pass beyond the chord of its own horizon edge, which folds the
    // polygon in the plan: the edge is split below it.
    block.InsertXCoordBelowChord();
    block.area = block.CalcArea();
    return block;
}

namespace {

// Adds the directed edge a->b to the chains. changing(i) is told before chain i changes or goes, changed(i)
// after chain i changed or was appended.
template <class Changing, class Changed>
void LinkEdge(CSphereBlkDataLineArrayArray& set, int a, int b, Changing changing, Changed changed)
{
    auto& chains = set.chains;
    for (const std::vector<int>& edge : set.excluded) {
        if (edge.empty())
            continue;
        if ((edge.front() == a && edge.back() == b) || (edge.front() == b && edge.back() == a))
            return;
    }
    auto append = [&](Chain&& chain) {
        chains.push_back(std::move(chain));
        changed(chains.size() - 1);
    };
    // The same edge run the other way cancels: only that edge leaves its chain, the edges before and after it
    // stay as they are.
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const Chain& chain = chains[i];
        for (std::size_t k = 1; k < chain.size(); ++k) {
            if (chain[k - 1] != b || chain[k] != a)
                continue;
            Chain before = Part(chain, 0, k);
            Chain after = Part(chain, k, chain.size());
            changing(i);
            if (HasEdge(before)) {
                chains[i] = std::move(before);
                changed(i);
                if (HasEdge(after))
                    append(std::move(after));
            } else if (HasEdge(after)) {
                chains[i] = std::move(after);
                changed(i);
            } else {
                chains.erase(chains.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }
    // Junctions: the edge leaves an inner vertex of a chain or arrives at one.
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const Chain& chain = chains[i];
        for (std::size_t k = 1; k < chain.size(); ++k) {
            std::size_t cut = 0;
            if (chain[k - 1] == a) {
                if (chain[k] == b)
                    return;
                if (k == 1)
                    continue;
                cut = k - 1;
            } else if (chain[k] == b && k + 1 < chain.size()) {
                cut = k;
            } else {
                continue;
            }
            Chain tail = Part(chain, cut, chain.size());
            changing(i);
            chains[i].resize(cut + 1);
            changed(i);
            append(std::move(tail));
            append(Chain{a, b});
            return;
        }
    }
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (chains[i].front() == b) {
            changing(i);
            chains[i].insert(chains[i].begin(), a);
            changed(i);
            return;
        }
    }
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (chains[i].back() == a) {
            changing(i);
            chains[i].push_back(b);
            changed(i);
            return;
        }
    }
    append(Chain{a, b});
}

} // namespace

void CSphereBlkDataLineArrayArray::Add(const CSpherePolyCoordArray* /*pool*/, int a, int b)
{
    LinkEdge(*this, a, b, [](std::size_t) {}, [](std::size_t) {});
}

CSphereBlkDataLineArrayArray::Batch::Batch(CSphereBlkDataLineArrayArray& set, int points)
    : m_set(set), m_inner(static_cast<std::size_t>(points), 0), m_front(static_cast<std::size_t>(points), 0),
      m_back(static_cast<std::size_t>(points), 0), m_next(static_cast<std::size_t>(points), -1),
      m_frontAt(static_cast<std::size_t>(points), -1), m_backAt(static_cast<std::size_t>(points), -1)
{
    Recount();
}

std::uint64_t CSphereBlkDataLineArrayArray::Batch::EdgeKey(int a, int b)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

void CSphereBlkDataLineArrayArray::Batch::Count(const Chain& chain, int sign)
{
    const std::size_t n = chain.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = static_cast<std::size_t>(chain[k]);
        if (k == 0)
            m_front[at] += sign;
        else if (k + 1 == n)
            m_back[at] += sign;
        else
            m_inner[at] += sign;
        if (k > 0) {
            m_edges[EdgeKey(chain[k - 1], chain[k])] += sign;
            // A point leaving a chain may stand before another point elsewhere as well: which is not known.
            m_next[static_cast<std::size_t>(chain[k - 1])] = sign > 0 ? chain[k] : kUnknown;
        }
    }
}

void CSphereBlkDataLineArrayArray::Batch::Recount()
{
    std::fill(m_inner.begin(), m_inner.end(), 0);
    std::fill(m_front.begin(), m_front.end(), 0);
    std::fill(m_back.begin(), m_back.end(), 0);
    std::fill(m_next.begin(), m_next.end(), -1);
    m_edges.clear();
    for (const Chain& chain : m_set.chains)
        Count(chain, 1);
}

bool CSphereBlkDataLineArrayArray::Batch::Present(int a, int b) const
{
    const auto it = m_edges.find(EdgeKey(a, b));
    return it != m_edges.end() && it->second > 0;
}

bool CSphereBlkDataLineArrayArray::Batch::Follows(int a, int b) const
{
    const auto ua = static_cast<std::size_t>(a);
    const int leads = m_front[ua] + m_inner[ua];
    if (leads == 0)
        return false;
    if (leads == 1 && m_next[ua] != kUnknown)
        return m_next[ua] == b;
    return Present(a, b);
}

void CSphereBlkDataLineArrayArray::Batch::Add(int a, int b)
{
    const std::size_t ua = static_cast<std::size_t>(a);
    const std::size_t ub = static_cast<std::size_t>(b);
    // The edge is there already: the search stops at the only place where a stands before another point,
    // which is b; b stands inside no chain elsewhere, and nowhere right before a, so nothing cancels or cuts.
    if (m_set.excluded.empty() && m_front[ua] + m_inner[ua] == 1 && m_next[ua] == b &&
        (m_inner[ub] == 0 || m_inner[ub] + m_back[ub] == 1) && !Follows(b, a))
        return;
    // Cancelling, junctions and excluded edges need the full search; the counts follow the chains it changes.
    if (!m_set.excluded.empty() || Follows(b, a) || Follows(a, b) || m_inner[ua] > 0 || m_inner[ub] > 0) {
        LinkEdge(
            m_set, a, b, [this](std::size_t i) { Count(m_set.chains[i], -1); },
            [this](std::size_t i) { Count(m_set.chains[i], 1); });
        return;
    }
    auto& chains = m_set.chains;
    if (m_front[ub] > 0) {
        const std::size_t i = FirstChain(m_frontAt, m_front, b, [](const Chain& c) { return c.front(); });
        chains[i].insert(chains[i].begin(), a);
        --m_front[ub];
        ++m_front[ua];
        ++m_inner[ub];
        ++m_edges[EdgeKey(a, b)];
        m_next[ua] = b;
        m_frontAt[ua] = static_cast<int>(i);
        return;
    }
    if (m_back[ua] > 0) {
        const std::size_t i = FirstChain(m_backAt, m_back, a, [](const Chain& c) { return c.back(); });
        chains[i].push_back(b);
        --m_back[ua];
        ++m_back[ub];
        ++m_inner[ua];
        ++m_edges[EdgeKey(a, b)];
        m_next[ua] = b;
        m_backAt[ub] = static_cast<int>(i);
        return;
    }
    chains.push_back(Chain{a, b});
    ++m_front[ua];
    ++m_back[ub];
    ++m_edges[EdgeKey(a, b)];
    m_next[ua] = b;
    m_frontAt[ua] = static_cast<int>(chains.size() - 1);
    m_backAt[ub] = static_cast<int>(chains.size() - 1);
}

template <class End>
std::size_t CSphereBlkDataLineArrayArray::Batch::FirstChain(std::vector<int>& at, const std::vector<int>& count, int point,
                                                            End end)
{
    const auto& chains = m_set.chains;
    const auto u = static_cast<std::size_t>(point);
    // The chain last seen with that end is the first one when it still has it and no other chain has it.
    const int known = at[u];
    if (count[u] == 1 && known >= 0 && static_cast<std::size_t>(known) < chains.size() &&
        end(chains[static_cast<std::size_t>(known)]) == point)
        return static_cast<std::size_t>(known);
    std::size_t i = 0;
    while (end(chains[i]) != point)
        ++i;
    at[u] = static_cast<int>(i);
    return i;
}
