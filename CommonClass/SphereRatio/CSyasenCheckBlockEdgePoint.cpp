#include "CSyasenCheckBlockEdgePoint.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "CKivArchiveCore.h"
#include "CKivFileIO.h"
#include "KivRecordHelpers.h"
#include "KivRecordIO.h"
#include "KivTolerance.h"

namespace {

// The number of divisions of an edge of plan length len: by the pitch, the fewest whose spacing does not exceed
// it; by count, one less than the count. A pitch that is not positive, or a length that is not a number, divides
// an edge once.
long long Divisions(double len, double pitch, int count, bool byCount)
{
    if (byCount)
        return static_cast<long long>(count) - 1;
    if (!(pitch > 0.0) || !std::isfinite(pitch) || std::isnan(len))
        return 1;
    const double q = std::min(len / pitch, static_cast<double>(CSyasenCheckBlockEdgePoint::MAX_DIVISIONS));
    const long long k = static_cast<long long>(q);
    return std::fabs(static_cast<double>(k) * pitch - len) < KIV_EPS_COINCIDE ? k : k + 1;
}

} // namespace

void CSyasenCheckBlockEdgePoint::AddPoint(const CKivCoord3D& p)
{
    if (std::none_of(points.begin(), points.end(), [&p](const CKivCoord3D& q) { return q == p; }))
        points.push_back(p);
}

namespace {

// The points already added, by cells of the coincidence tolerance: a point equal to an added one lies in the same
// or a neighbouring cell on every axis. Cells are numbered by doubles, so that points far out do not all share
// one cell: where a cell number has no neighbour as a double, equal points have equal coordinates, and where it
// would overflow the coordinate itself numbers the cell.
class PointCells {
public:
    bool Contains(const std::vector<CKivCoord3D>& points, const CKivCoord3D& p) const
    {
        const Cell c = CellOf(p);
        for (double dx = -1; dx <= 1; ++dx)
            for (double dy = -1; dy <= 1; ++dy)
                for (double dz = -1; dz <= 1; ++dz) {
                    const auto it = m_cells.find(Key({c[0] + dx, c[1] + dy, c[2] + dz}));
                    if (it == m_cells.end())
                        continue;
                    for (std::size_t i : it->second)
                        if (points[i] == p)
                            return true;
                }
        return false;
    }
    void Add(const CKivCoord3D& p, std::size_t index) { m_cells[Key(CellOf(p))].push_back(index); }

private:
    using Cell = std::array<double, 3>;
    static Cell CellOf(const CKivCoord3D& p)
    {
        auto cell = [](double v) {
            const double c = std::floor(v / KIV_EPS_COINCIDE);
            return std::isfinite(c) ? c : v;
        };
        return {cell(p.x), cell(p.y), cell(p.z)};
    }
    static std::uint64_t Key(const Cell& c)
    {
        std::uint64_t h = 1469598103934665603ULL;
        for (double v : c)
            h = (h ^ std::bit_cast<std::uint64_t>(v + 0.0)) * 1099511628211ULL;  // -0 and 0 are one cell
        return h;
    }
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
};

} // namespace

void CSyasenCheckBlockEdgePoint::CalcPoint()
{
    points.clear();
    PointCells cells;
    auto add = [&](const CKivCoord3D& p) {
        // A point that is not finite equals no point: it is appended without a search.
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
        if (points.size() >= static_cast<std::size_t>(MAX_POINTS))
            return;
        if (n == 0) {
            // No spacing to place points at: the edge gives its start.
            add(s);
            continue;
        }
        // An edge without plan length keeps its start's plan position.
        const double ux = len > 0.0 ? (e.x - s.x) / len : 0.0;
        const double uy = len > 0.0 ? (e.y - s.y) / len : 0.0;
        for (long long i = 0; i <= n; ++i) {
            if (points.size() >= static_cast<std::size_t>(MAX_POINTS))
                return;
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
