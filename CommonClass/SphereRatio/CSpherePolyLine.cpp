/*
 * Turns loose segments into one closed outline of pool indices. AddLine pools the ends, so that
 * lines sharing a corner share an index, and the later steps compare indices instead of
 * coordinates. CalcCrossPoint then cuts lines where they cross, because the trace can change lines
 * only at line ends. Create2 thins the list, indexes it by point, starts at GetMinYIndex and
 * follows Search until the first point comes round again; GetArea measures the result. Changes to
 * the lines must drop the index (m_meetStart) and mark m_pairs stale, as the methods here do.
 */
#include "CSpherePolyLine.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace {

constexpr double kPi = std::numbers::pi;

// The index of the line a reference names.
std::size_t LineOf(int ref)
{
    // +3 and -3 both give 2; ref must not be 0, which would wrap to a huge index.
    return static_cast<std::size_t>(ref > 0 ? ref - 1 : -ref - 1);
}

} // namespace

void CSpherePolyLine::CalcAngle()
{
    const CSphereCoordD2D& b = begC();
    const CSphereCoordD2D& e = endC();
    const double dAz = e.azimuth - b.azimuth;
    const double dAlt = e.altitude - b.altitude;
    forwardAngle = std::atan2(dAlt, dAz);
    // For a level line -dAlt is -0.0, so atan2 gives -pi here and not pi; GetMinYIndex allows for
    // that.
    backwardAngle = std::atan2(-dAlt, -dAz);
}

CSpherePolyLineArray::CSpherePolyLineArray(const CSpherePolyLineArray& other)
    : lines(other.lines), outline(other.outline), pool(other.pool), m_pairs(other.m_pairs),
      m_pairsValid(other.m_pairsValid)
{
    // The copied lines still point at the other set's pool. The meeting index is not copied, so
    // Search scans all lines until Create2 builds it anew.
    RedirectLines();
}

CSpherePolyLineArray& CSpherePolyLineArray::operator=(const CSpherePolyLineArray& other)
{
    if (this != &other) {
        lines = other.lines;
        outline = other.outline;
        pool = other.pool;
        m_meetStart.clear();
        m_meetLines.clear();
        m_pairs = other.m_pairs;
        m_pairsValid = other.m_pairsValid;
        RedirectLines();
    }
    return *this;
}

void CSpherePolyLineArray::RedirectLines()
{
    for (CSpherePolyLine& line : lines)
        line.pool = &pool;
}

std::uint64_t CSpherePolyLineArray::PairKey(int begin, int end)
{
    // The inner cast to 32 bits keeps a negative end from spilling sign bits into begin's half.
    // The key depends on order: (1, 2) gives 4294967298, (2, 1) another value.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(begin)) << 32) |
           static_cast<std::uint32_t>(end);
}

int CSpherePolyLineArray::RefStart(int ref) const
{
    const CSpherePolyLine& line = lines[LineOf(ref)];
    return ref > 0 ? line.begin : line.end;
}

int CSpherePolyLineArray::RefEnd(int ref) const
{
    const CSpherePolyLine& line = lines[LineOf(ref)];
    return ref > 0 ? line.end : line.begin;
}

void CSpherePolyLineArray::AddLine(const CSphereCoordD2D& p, const CSphereCoordD2D& q)
{
    const bool pFirst = p.altitude < q.altitude || (p.altitude == q.altitude && p.azimuth < q.azimuth);
    const CSphereCoordD2D& lower = pFirst ? p : q;
    const CSphereCoordD2D& upper = pFirst ? q : p;
    const int b = pool.Add(lower);
    const int e = pool.Add(upper);
    // Both points have joined the pool by now, and they stay there even when the line is refused
    // here or as a duplicate below.
    if (b == e)
        return;
    m_meetStart.clear();
    // Insert, CalcCrossPoint and Create2 change the lines without keeping m_pairs up to date, so
    // the first AddLine after them rebuilds it.
    if (!m_pairsValid) {
        m_pairs.clear();
        for (const CSpherePolyLine& line : lines)
            m_pairs.insert(PairKey(line.begin, line.end));
        m_pairsValid = true;
    }
    if (!m_pairs.insert(PairKey(b, e)).second)
        return;
    lines.emplace_back(b, e, &pool);
}

void CSpherePolyLineArray::Insert(int position, const CSpherePolyLine& line)
{
    // The copy keeps the line's own indices and pool pointer, so both must already refer to this
    // set's pool.
    lines.insert(lines.begin() + position, line);
    m_pairsValid = false;
    m_meetStart.clear();
}

void CSpherePolyLineArray::CalcCrossPoint()
{
    m_pairsValid = false;
    m_meetStart.clear();
    // Splits line k at pool point c; false when c is one of its ends.
    auto split = [this](std::size_t k, int c) {
        CSpherePolyLine& line = lines[k];
        if (c == line.begin || c == line.end)
            return false;
        // The tail needs the old end, so it is built before the end is overwritten. The insertion
        // comes last because it can reallocate the list and invalidate the reference line.
        const CSpherePolyLine tail(c, line.end, &pool);
        line.end = c;
        line.CalcAngle();
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(k) + 1, tail);
        return true;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = 0; j < lines.size(); ++j) {
            if (i == j)
                continue;
            auto angle = [this](int index) {
                const CSphereCoordD2D& p = pool.GetAt(index);
                return CKivCoord2D(p.azimuth, p.altitude);
            };
            // The two calls differ for collinear lines: the first gives the ends of j lying on i,
            // which are the places to cut i, the second the ends of i lying on j, where j is cut.
            const CSphereCrossIndices a = ::CalcCrossPoint(pool, angle(lines[i].begin), angle(lines[i].end),
                                                           angle(lines[j].begin), angle(lines[j].end));
            const CSphereCrossIndices b = ::CalcCrossPoint(pool, angle(lines[j].begin), angle(lines[j].end),
                                                           angle(lines[i].begin), angle(lines[i].end));
            // An insertion in front of the other loop's line moves that position on by one.
            auto splitJ = [&](int c) {
                if (split(j, c) && j < i)
                    ++i;
            };
            auto splitI = [&](int c) {
                if (split(i, c) && i < j)
                    ++j;
            };
            if (a.empty() && !b.empty()) {
                splitJ(b[0]);
            } else if (!a.empty() && b.empty()) {
                splitI(a[0]);
            } else if (!a.empty() && !b.empty()) {
                // The later line is cut first, which leaves the earlier position valid. With i = 1
                // and j = 3, j's tail goes to 4; cutting i then puts its tail at 2 and moves j to
                // 4 and j's tail to 5, where the inner loop meets it next.
                if (i < j) {
                    splitJ(b[0]);
                    splitI(a[0]);
                } else {
                    splitI(a[0]);
                    splitJ(b[0]);
                }
            }
        }
    }
}

int CSpherePolyLineArray::GetMinYIndex() const
{
    double minY = 1e38;
    for (const CSpherePolyLine& line : lines)
        minY = std::min(minY, line.begC().altitude);
    std::vector<int> candidates;
    auto consider = [&](int ref, double azimuth) {
        if (candidates.empty()) {
            candidates.push_back(ref);
            return;
        }
        const double first = pool.GetAt(RefStart(candidates.front())).azimuth;
        if (azimuth > first)
            candidates.assign(1, ref);
        else if (azimuth == first)
            candidates.push_back(ref);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int ref = static_cast<int>(i) + 1;
        // Both ends are tested, since a level line also touches the minimum with its end and
        // leaves that point by its negative reference.
        if (lines[i].begC().altitude == minY)
            consider(ref, lines[i].begC().azimuth);
        if (lines[i].endC().altitude == minY)
            consider(-ref, lines[i].endC().azimuth);
    }
    auto key = [this](int ref) {
        const double a = GetAngle(ref);
        // A level line leaving towards smaller azimuth has the angle -pi; counted as pi it ranks
        // last, behind a line rising at 0.5, instead of first.
        return std::fabs(a + kPi) <= 2e-16 ? kPi : a;
    };
    int best = candidates.front();
    for (std::size_t k = 1; k < candidates.size(); ++k)
        if (key(candidates[k]) < key(best))
            best = candidates[k];
    return best;
}

double CSpherePolyLineArray::GetAngle(int ref) const
{
    const CSpherePolyLine& line = lines[LineOf(ref)];
    return ref > 0 ? line.forwardAngle : line.backwardAngle;
}

namespace {

// The rightmost turn at the end of ref among the lines that lines(visit) offers, in line order.
template <class Visit>
int RightmostTurn(const CSpherePolyLineArray& set, int ref, int start, int end, Visit visit)
{
    const std::size_t own = LineOf(ref);
    const double angle = set.GetAngle(ref);
    int best = 0;
    double bestTurn = 0.0;
    visit([&](std::size_t j) {
        if (j == own)
            return;
        const CSpherePolyLine& line = set.lines[j];
        int cand = 0;
        int candEnd = -1;
        if (line.begin == end) {
            cand = static_cast<int>(j) + 1;
            candEnd = line.end;
        } else if (line.end == end) {
            cand = -(static_cast<int>(j) + 1);
            candEnd = line.begin;
        } else {
            return;
        }
        if (candEnd == start)
            return;
        // The turn is brought to within half a circle, negative meaning right. From angle 3.0 to
        // -3.0 the difference -6.0 becomes about 0.28, a slight left turn. An exact reversal ends
        // as pi and so ranks last.
        double d = set.GetAngle(cand) - angle;
        while (d >= kPi)
            d -= 2.0 * kPi;
        while (d <= -kPi)
            d += 2.0 * kPi;
        // The strict comparison lets the first line in line order win a tie, so both visiting
        // orders in Search must be ascending.
        if (best == 0 || d < bestTurn) {
            best = cand;
            bestTurn = d;
        }
    });
    return best;
}

} // namespace

int CSpherePolyLineArray::Search(int ref) const
{
    if (lines.empty())
        return 0;
    const int start = RefStart(ref);
    const int end = RefEnd(ref);
    // A pool point added after the index was built has no entry in it; such an end falls back to
    // the full scan.
    const bool indexed = !m_meetStart.empty() && static_cast<std::size_t>(end) + 1 < m_meetStart.size();
    if (indexed) {
        return RightmostTurn(*this, ref, start, end, [&](auto use) {
            for (int k = m_meetStart[static_cast<std::size_t>(end)]; k < m_meetStart[static_cast<std::size_t>(end) + 1]; ++k)
                use(static_cast<std::size_t>(m_meetLines[static_cast<std::size_t>(k)]));
        });
    }
    return RightmostTurn(*this, ref, start, end, [&](auto use) {
        for (std::size_t j = 0; j < lines.size(); ++j)
            use(j);
    });
}

int CSpherePolyLineArray::Create2()
{
    m_meetStart.clear();
    m_meetLines.clear();
    if (lines.empty())
        return 4;
    m_pairsValid = false;
    // Duplicates: of lines with the same ends the last one stays.
    {
        std::unordered_map<std::uint64_t, int> left;
        for (const CSpherePolyLine& line : lines)
            ++left[PairKey(line.begin, line.end)];
        std::size_t w = 0;
        for (std::size_t r = 0; r < lines.size(); ++r) {
            int& n = left[PairKey(lines[r].begin, lines[r].end)];
            // Of three equal lines the counter reads 3, 2, 1, and only the last passes. Since w
            // never exceeds r, compacting in place overwrites no unread line.
            if (n-- > 1)
                continue;
            lines[w++] = lines[r];
        }
        lines.resize(w);
    }
    // Lines with a free end, in one pass: a line goes when an end meets no other line at that moment.
    std::vector<int> meets(static_cast<std::size_t>(pool.GetSize()), 0);
    for (const CSpherePolyLine& line : lines) {
        ++meets[static_cast<std::size_t>(line.begin)];
        ++meets[static_cast<std::size_t>(line.end)];
    }
    {
        std::size_t w = 0;
        for (std::size_t r = 0; r < lines.size(); ++r) {
            const CSpherePolyLine& line = lines[r];
            // A count below 2 means that only this line touches the point. Removal lowers the
            // counts at once, so line order matters: a chain falls entirely if its free line comes
            // first, but a line already passed is not looked at again.
            if (meets[static_cast<std::size_t>(line.begin)] < 2 || meets[static_cast<std::size_t>(line.end)] < 2) {
                --meets[static_cast<std::size_t>(line.begin)];
                --meets[static_cast<std::size_t>(line.end)];
                continue;
            }
            lines[w++] = lines[r];
        }
        lines.resize(w);
    }
    if (lines.empty())
        return 4;
    // The lines meeting each point, in line order.
    m_meetStart.assign(static_cast<std::size_t>(pool.GetSize()) + 1, 0);
    for (const CSpherePolyLine& line : lines) {
        ++m_meetStart[static_cast<std::size_t>(line.begin) + 1];
        ++m_meetStart[static_cast<std::size_t>(line.end) + 1];
    }
    // The counts were stored one slot late, so the running sum makes entry p the start of point
    // p's lines and p + 1 their end. A triangle gives 0, 2, 4, 6.
    for (std::size_t k = 1; k < m_meetStart.size(); ++k)
        m_meetStart[k] += m_meetStart[k - 1];
    m_meetLines.assign(static_cast<std::size_t>(m_meetStart.back()), 0);
    {
        // A copy serves as write positions, because m_meetStart itself must keep the starts.
        std::vector<int> fill(m_meetStart.begin(), m_meetStart.end() - 1);
        for (std::size_t j = 0; j < lines.size(); ++j) {
            m_meetLines[static_cast<std::size_t>(fill[static_cast<std::size_t>(lines[j].begin)]++)] = static_cast<int>(j);
            m_meetLines[static_cast<std::size_t>(fill[static_cast<std::size_t>(lines[j].end)]++)] = static_cast<int>(j);
        }
    }

    int ref = GetMinYIndex();
    // The outline is appended to and its front is the closing point, so it must be empty on entry.
    outline.push_back(RefStart(ref));
    outline.push_back(RefEnd(ref));
    for (;;) {
        ref = Search(ref);
        if (ref == 0)
            return 4;
        const int e = RefEnd(ref);
        if (e == outline.front())
            return 0;
        // Ends a trace that circles without reaching its first point: with 3 lines it stops once
        // the outline holds 4 points. The partial outline stays in the list.
        if (lines.size() < outline.size())
            return 4;
        outline.push_back(e);
    }
}

double CSpherePolyLineArray::GetArea() const
{
    const std::size_t n = outline.size();
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    std::size_t prev = n - 1;
    // Starting prev at the last point adds the closing edge, as the outline does not repeat its
    // first point. For the square (0,0), (1,0), (1,1), (0,1) only the top edge counts: 2 * 1,
    // halved to 1.
    for (std::size_t i = 0; i < n; prev = i++) {
        const CSphereCoordD2D& a = pool.GetAt(outline[prev]);
        const CSphereCoordD2D& b = pool.GetAt(outline[i]);
        sum += (a.altitude + b.altitude) * (a.azimuth - b.azimuth);
    }
    return 0.5 * sum;
}
