#include "CSyasenCheckBlockEdgePoint.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordHelpers.h"
#include "KivRecordIO.h"

namespace {

// The number of divisions of an edge of plan length len: by the pitch, the fewest whose spacing does not exceed
// it; by count, one less than the count.
long long Divisions(double len, double pitch, int count, bool byCount)
{
    if (byCount)
        return static_cast<long long>(count) - 1;
    // A pitch that is not positive, or an edge without a length (an end that is not finite), divides once.
    if (!(pitch > 0.0) || !std::isfinite(pitch) || std::isnan(len))
        return 1;
    const double q = std::min(len / pitch, static_cast<double>(CSyasenCheckBlockEdgePoint::MAX_DIVISIONS));
    const long long k = static_cast<long long>(q);
    return std::fabs(static_cast<double>(k) * pitch - len) < 2.5e-5 ? k : k + 1;
}

} // namespace

void CSyasenCheckBlockEdgePoint::AddPoint(const CKivCoord3D& p)
{
    if (std::none_of(points.begin(), points.end(), [&p](const CKivCoord3D& q) { return q == p; }))
        points.push_back(p);
}

namespace {

// The points already added, by cells 2^-14 wide on every axis: at least twice the coincidence tolerance, and a
// power of two, so that a value's cell and its place in it are exact. A point that coincides with p lies in p's
// cell or in the neighbouring one on the side of the half of it where p lies, on every axis. From 2^38 on,
// neighbouring doubles lie farther apart than the tolerance and two values coincide only when they are equal:
// each such value is a cell of its own, keyed by its bits.
class PointCells {
public:
    bool Contains(const std::vector<CKivCoord3D>& points, const CKivCoord3D& p) const
    {
        if (m_slots.empty())
            return false;
        const std::array<Axis, 3> axes = {AxisOf(p.x), AxisOf(p.y), AxisOf(p.z)};
        for (int k = 0; k < 8; ++k) {
            Cell cell;
            bool repeated = false;
            for (int a = 0; a < 3; ++a) {
                const bool neighbour = ((k >> a) & 1) != 0;
                repeated = repeated || (neighbour && axes[a].neighbour == axes[a].cell);
                cell[a] = neighbour ? axes[a].neighbour : axes[a].cell;
            }
            if (repeated)
                continue;
            for (std::size_t i = m_slots[SlotOf(Key(cell))].last; i != kNone; i = m_before[i])
                if (points[i] == p)
                    return true;
        }
        return false;
    }
    void Add(const CKivCoord3D& p, std::size_t index)
    {
        if (2 * (m_used + 1) > m_slots.size())
            Grow();
        Slot& slot = SlotFor(Key({AxisOf(p.x).cell, AxisOf(p.y).cell, AxisOf(p.z).cell}));
        if (slot.last == kNone)
            ++m_used;
        if (m_before.size() <= index)
            m_before.resize(index + 1, kNone);
        m_before[index] = slot.last;
        slot.last = index;
    }

private:
    using Cell = std::array<long long, 3>;
    struct Axis {
        long long cell;
        long long neighbour;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // A cell's key and the last point added to it (kNone: a free slot).
    struct Slot {
        std::uint64_t key = 0;
        std::size_t last = kNone;
    };

    static Axis AxisOf(double v)
    {
        if (std::fabs(v) >= 274877906944.0) {
            const long long own = std::bit_cast<long long>(v);
            return {own, own};
        }
        const double t = v * 16384.0;
        const double cell = std::floor(t);
        return {static_cast<long long>(cell), static_cast<long long>(t - cell < 0.5 ? cell - 1.0 : cell + 1.0)};
    }
    // The cell's key: its three numbers mixed (splitmix64 steps), so that the low bits that pick a slot depend on
    // all of them.
    static std::uint64_t Key(const Cell& c)
    {
        std::uint64_t h = 0;
        for (long long v : c) {
            h = (h ^ static_cast<std::uint64_t>(v)) + 0x9E3779B97F4A7C15ULL;
            h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
            h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
            h ^= h >> 31;
        }
        return h;
    }
    // The slot of the key, or the free slot where it goes (open addressing; the table is never full).
    std::size_t SlotOf(std::uint64_t key) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = static_cast<std::size_t>(key) & mask;
        while (m_slots[i].last != kNone && m_slots[i].key != key)
            i = (i + 1) & mask;
        return i;
    }
    Slot& SlotFor(std::uint64_t key)
    {
        Slot& slot = m_slots[SlotOf(key)];
        slot.key = key;
        return slot;
    }
    void Grow()
    {
        std::vector<Slot> old(m_slots.empty() ? 64 : 2 * m_slots.size());
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.last != kNone)
                SlotFor(slot.key).last = slot.last;
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    // For each point, the one added to its cell before it.
    std::vector<std::size_t> m_before;
};

} // namespace

void CSyasenCheckBlockEdgePoint::CalcPoint()
{
    points.clear();
    PointCells cells;
    auto add = [&](const CKivCoord3D& p) {
        // A point with a value that is not finite coincides with no point.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            points.push_back(p);
            return;
        }
        if (cells.Contains(points, p))
            return;
        cells.Add(p, points.size());
        points.push_back(p);
    };
    for (const CoordLine3D& edge : edges) {
        const CKivCoord3D& s = edge.begin3D;
        const CKivCoord3D& e = edge.end3D;
        const double len = std::hypot(e.x - s.x, e.y - s.y);
        const long long n = std::min<long long>(Divisions(len, pitch, divisionCount, byCount), MAX_DIVISIONS);
        if (n < 0)
            continue;
        if (n == 0) {
            // No spacing to place points at: the edge gives its start.
            add(s);
            continue;
        }
        // An edge without plan length keeps its start's plan position.
        const double ux = len > 0.0 ? (e.x - s.x) / len : 0.0;
        const double uy = len > 0.0 ? (e.y - s.y) / len : 0.0;
        for (long long i = 0; i <= n; ++i) {
            const double d = len * static_cast<double>(i) / static_cast<double>(n);
            add(CKivCoord3D(s.x + d * ux, s.y + d * uy, s.z + static_cast<double>(i) * (e.z - s.z) / static_cast<double>(n)));
        }
    }
}

bool CSyasenCheckBlockEdgePoint::operator==(const CSyasenCheckBlockEdgePoint& other) const
{
    return pitch == other.pitch && divisionCount == other.divisionCount && byCount == other.byCount &&
           edges == other.edges &&
           KivSameElements(points, other.points, [](const CKivCoord3D& a, const CKivCoord3D& b) { return a == b; });
}

bool CSyasenCheckBlockEdgePoint::Serialize(CKivArchiveCore& ar)
{
    const bool ok = KivSerializeRecord(ar, *this, [&ar](CSyasenCheckBlockEdgePoint& p) {
        ar.SerializeClassName("CSyasenCheckBlockEdgePoint");
        ar.Serialize(p.pitch);
        ar.Serialize(p.divisionCount);
        ar.Serialize(p.byCount);
        if (!p.edges.Serialize(ar))
            return false;
        if (ar.IsLoading())
            p.CalcPoint();
        return true;
    });
    return ok;
}

bool CSyasenCheckBlockEdgePoint::LoadData(CKivFileIO& file, int* remaining)
{
    return KivLoadRecord(*this, [&file, remaining](CSyasenCheckBlockEdgePoint& p) {
        int tag = 0;
        if (!KivLoadTag(file, remaining, 1000, TAG, &tag) || !file.LoadValue(p.pitch, remaining) ||
            !p.edges.LoadData(file, remaining)) {
            return false;
        }
        if (tag >= 1001 && (!file.LoadValue(p.divisionCount, remaining) || !file.LoadValue(p.byCount, remaining)))
            return false;
        p.CalcPoint();
        return true;
    });
}

bool CSyasenCheckBlockEdgePoint::SaveData(CKivFileIO& file) const
{
    return file.SaveValue(TAG) && file.SaveValue(pitch) && edges.SaveData(file) && file.SaveValue(divisionCount) &&
           file.SaveValue(byCount);
}
