// The merge of the projected outlines of one check point: crossings, edge states, chains.
#include "CSphereBlkDataArrayNew.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

#include "CKivProgressCore.h"
#include "CSphereAreaIndex.h"
#include "CSphereAzimuthBins.h"
#include "KivCommon.h"

namespace {

using Chain = CSphereBlkDataLineArray;

// The smaller index goes into the upper 32 bits and the larger into the lower, so the edges 7 to 3
// and 3 to 7 share one key.
std::uint64_t EdgeKey(int a, int b)
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(lo)) << 32) | static_cast<std::uint32_t>(hi);
}

// One polygon edge, found by its two point indices whichever way it runs.
struct EdgeRecord {
    std::uint64_t key;
    int polygon;
    int position;
    int from; // the point index the edge starts at

    bool operator<(const EdgeRecord& o) const
    {
        // Records of one key lie together, grouped by polygon and then by rising position. The
        // search and the walk over runs in MarkSharedEdges depend on this order.
        return std::tie(key, polygon, position) < std::tie(o.key, o.polygon, o.position);
    }
};

} // namespace

CSphereBlkDataArrayNew::CSphereBlkDataArrayNew(const CSphereBlkDataArrayNew& other)
    : pool(other.pool), polygons(other.polygons), chainSet(other.chainSet), expandLines(other.expandLines)
{
    // The copied polygons still point at the other object's pool; without this they would read
    // points that can change or vanish with that object.
    RedirectPolygons();
}

CSphereBlkDataArrayNew& CSphereBlkDataArrayNew::operator=(const CSphereBlkDataArrayNew& other)
{
    if (this != &other) {
        pool = other.pool;
        polygons = other.polygons;
        chainSet = other.chainSet;
        expandLines = other.expandLines;
        RedirectPolygons();
    }
    return *this;
}

void CSphereBlkDataArrayNew::RedirectPolygons()
{
    for (CSpherePolyArea& polygon : polygons)
        polygon.pool = &pool;
}

// Copies one projected outline into the merge. Its indices refer to the pool of lines, so each
// point is added to this object's pool and the polygon keeps the index returned there. Later
// passes recognise common edges by equal indices in this one pool.
void CSphereBlkDataArrayNew::AddPolyLine(const CSpherePolyLineArray& lines)
{
    CSpherePolyArea polygon(&pool);
    polygon.ResetBox();
    polygon.entries.reserve(lines.outline.size());
    for (int index : lines.outline)
        polygon.AddIdx(pool.Add(lines.pool.GetAt(index)));
    polygons.push_back(std::move(polygon));
}

void CSphereBlkDataArrayNew::ShowStepText(CKivProgressCore* progress)
{
    if (progress == nullptr)
        return;
    const long long range = progress->GetRange();
    const long long pos = progress->GetPos();
    // Works in tenths of a percent: position 1 of 3 gives 333, shown as 33.3%. The product is
    // taken in long long so that it cannot overflow int, and a range of 0 shows 0.0%.
    long long permille = range > 0 ? pos * 1000 / range : 0;
    permille = std::clamp<long long>(permille, 0, 1000);
    char text[32];
    std::snprintf(text, sizeof text, " %3d.%d%% ", static_cast<int>(permille / 10), static_cast<int>(permille % 10));
    progress->SetText(text);
}

// Called once per polygon by each pass. A result of 1 means the user has aborted, and the pass
// returns it at once; without a progress object nothing can abort.
int CSphereBlkDataArrayNew::StepPolygon(CKivProgressCore* progress) const
{
    if (progress == nullptr)
        return 0;
    progress->StepIt();
    ShowStepText(progress);
    return progress->CheckAbort() ? 1 : 0;
}

// Runs the crossing search for each ordered pair of different polygons whose boxes meet, and
// returns 1 on abort.
int CSphereBlkDataArrayNew::CalcCrossPoint(CKivProgressCore* progress)
{
    // Outlines of negative area are turned round first, so that all run the same way.
    // MarkSharedEdges needs this: it tells neighbours on either side of an edge by their opposite
    // directions.
    for (CSpherePolyArea& polygon : polygons)
        if (polygon.GetArea() < 0.0)
            std::reverse(polygon.entries.begin(), polygon.entries.end());
    if (polygons.empty())
        return 0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        for (std::size_t j = 0; j < polygons.size(); ++j) {
            if (i == j)
                continue;
            const CSpherePolyArea& a = polygons[i];
            const CSpherePolyArea& b = polygons[j];
            // The comparisons are strict, so boxes that merely touch, one ending at 2.0 where the
            // other begins, are still searched.
            const bool apart = a.boxLow.x > b.boxHigh.x || a.boxLow.y > b.boxHigh.y || b.boxLow.x > a.boxHigh.x ||
                               b.boxLow.y > a.boxHigh.y;
            if (apart)
                continue;
            if (polygons[i].CalcCrossPoint(progress, polygons[j]) != 0)
                return 1;
        }
        if (StepPolygon(progress) != 0)
            return 1;
    }
    return 0;
}

// Marks the edges that do not belong to the merged outline. The angle polygons come first because
// the inner test reads them, and shared edges come before inner ones because MarkSharedEdges skips
// edges that already have a state.
int CSphereBlkDataArrayNew::DeletePointInArea(CKivProgressCore* progress)
{
    int r = FillAnglePolygons(progress);
    if (r == 0)
        r = MarkSharedEdges(progress, nullptr);
    if (r == 0)
        r = MarkInnerEdges(progress, nullptr);
    return r;
}

int CSphereBlkDataArrayNew::FillAnglePolygons(CKivProgressCore* progress)
{
    for (CSpherePolyArea& polygon : polygons) {
        // The vertices are appended, so a repeated pass must empty the angle polygons first, as
        // ResetPass does.
        polygon.anglePolygon.reserve(polygon.anglePolygon.size() + polygon.entries.size());
        for (std::size_t p = 0; p < polygon.entries.size(); ++p)
            polygon.anglePolygon.push_back(polygon.AngleAt(static_cast<int>(p)));
        // The azimuth bins built in MarkInnerEdges read these extents.
        polygon.anglePolygon.SetMaxMin();
        polygon.anglePolygon.SetArea();
        if (StepPolygon(progress) != 0)
            return 1;
    }
    return 0;
}

// Marks with -2 the edges that polygons share in opposite directions, since such an edge lies
// between them and not on the merged outline. If polygon 0 runs from 5 to 8 and polygon 1 from 8
// to 5, both edges are marked. An edge that its polygons all run the same way keeps its state.
int CSphereBlkDataArrayNew::MarkSharedEdges(CKivProgressCore* progress, const std::vector<std::vector<int>>* candidates)
{
    // The entries do not change in this pass, so every edge is found through one sorted table: for each other
    // polygon the edge its SearchIdx would report, the closing edge before the others. Only the edges given can
    // share their ends with another polygon; without a list every edge is looked at.
    auto positions = [&](std::size_t i, auto&& each) {
        const std::size_t n = polygons[i].entries.size();
        if (candidates == nullptr) {
            // The closing edge n - 1 comes first, then 0 to n - 2.
            for (std::size_t k = 0; k < n; ++k)
                each(k == 0 ? n - 1 : k - 1);
        } else {
            for (int p : (*candidates)[i])
                each(static_cast<std::size_t>(p));
        }
    };
    std::vector<EdgeRecord> table;
    for (std::size_t j = 0; j < polygons.size(); ++j) {
        const auto& entries = polygons[j].entries;
        positions(j, [&](std::size_t p) {
            const int from = entries[p].index;
            const int to = entries[(p + 1) % entries.size()].index;
            table.push_back({EdgeKey(from, to), static_cast<int>(j), static_cast<int>(p), from});
        });
    }
    std::sort(table.begin(), table.end());
    std::vector<CSearchIdxWork> found;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        auto& entries = polygons[i].entries;
        const std::size_t n = entries.size();
        positions(i, [&](std::size_t p) {
            // An edge marked while an earlier polygon was handled needs no second search.
            if (entries[p].state != 0)
                return;
            const int a = entries[p].index;
            const int b = entries[(p + 1) % n].index;
            const std::uint64_t key = EdgeKey(a, b);
            // Polygon and position -1 sort before any real record, so the search lands on the
            // first record of this key.
            auto it = std::lower_bound(table.begin(), table.end(), EdgeRecord{key, -1, -1, 0});
            found.clear();
            bool opposite = false;
            while (it != table.end() && it->key == key) {
                const int j = it->polygon;
                auto last = it;
                // Moves to the last record of this polygon's run, so that one polygon reports one
                // edge at most.
                while (last + 1 != table.end() && (last + 1)->key == key && (last + 1)->polygon == j)
                    ++last;
                if (j != static_cast<int>(i)) {
                    const int nj = static_cast<int>(polygons[static_cast<std::size_t>(j)].entries.size());
                    // If the same polygon holds the edge more than once, its closing edge wins,
                    // else the lowest position. Among 7 edges, positions 2 and 6 give 6, while 2
                    // and 4 give 2.
                    const EdgeRecord& hit = last->position == nj - 1 ? *last : *it;
                    // The sign tells the direction, and the position is counted from 1 because 0
                    // has no sign: position 0 becomes 1 when run the same way and -1 when run the
                    // other way.
                    const int e = hit.from == a ? hit.position + 1 : -(hit.position + 1);
                    found.emplace_back(j, e);
                    opposite = opposite || e < 0;
                }
                it = last + 1;
            }
            // The choice waits until all polygons with this edge are known, because a single
            // opposite run marks them all, including those that run it the same way.
            if (!opposite)
                return;
            entries[p].state = -2;
            for (const CSearchIdxWork& w : found) {
                // Undoes the coding above: 3 gives position 2 and -1 gives position 0.
                const int pos = w.edge > 0 ? w.edge - 1 : -w.edge - 1;
                polygons[static_cast<std::size_t>(w.polygon)].entries[static_cast<std::size_t>(pos)].state = -2;
            }
        });
        if (StepPolygon(progress) != 0)
            return 1;
    }
    return 0;
}

// Marks with -1 each edge found to lie inside another polygon. The angle polygons must have been
// filled and must match the entries, since edges are read from the entries and tested against the
// angle polygons.
int CSphereBlkDataArrayNew::MarkInnerEdges(CKivProgressCore* progress, const std::vector<CSphereAreaIndex>* indexes)
{
    // Only a polygon whose box holds the midpoint can hold it: the polygons are sorted into bins of azimuth by
    // their boxes, and a midpoint is tested against those of its bin, the polygon found holding the last midpoint
    // first. With indexes the tests meet only the edges near each point's level, and the edges along the horizon
    // are passed over: no polygon holds a point of the horizon, all standing on or above it.
    constexpr double kTol = 1e-9;
    const CSphereAzimuthBins bins(polygons);
    auto inArea = [&](std::size_t j, const CKivCoord2D& point) {
        return indexes != nullptr ? (*indexes)[j].InArea(point) : polygons[j].anglePolygon.InArea(point, kTol, kTol);
    };
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        CSpherePolyArea& polygon = polygons[i];
        const std::size_t n = polygon.entries.size();
        // The number of polygons stands for no holder yet. It starts afresh for each polygon, so
        // the holder can never be the polygon being marked.
        std::size_t holder = polygons.size();
        for (std::size_t p = 0; p < n; ++p) {
            const CKivCoord2D a = polygon.AngleAt(static_cast<int>(p));
            const CKivCoord2D b = polygon.AngleAt(static_cast<int>((p + 1) % n));
            if (indexes != nullptr && a.y == 0.0 && b.y == 0.0)
                continue;
            // One point decides for the whole edge, which is why the crossings are put into the
            // polygons before this pass.
            const CKivCoord2D mid((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
            if (holder < polygons.size() && inArea(holder, mid) == 1) {
                // This may replace a -2 from the shared pass; AddLineArray leaves out both alike.
                polygon.entries[p].state = -1;
                continue;
            }
            for (const int candidate : bins.At(mid.x)) {
                const std::size_t j = static_cast<std::size_t>(candidate);
                if (j == i)
                    continue;
                const int s = inArea(j, mid);
                // A midpoint on the boundary, -1, does not decide by itself; the edge then counts
                // as inner only if one of its ends is strictly inside the same polygon.
                if (s == 1 || (s == -1 && (inArea(j, a) == 1 || inArea(j, b) == 1))) {
                    polygon.entries[p].state = -1;
                    // Only a strict hit is remembered, as neighbouring edges are likely to lie in
                    // the same polygon.
                    if (s == 1)
                        holder = j;
                    break;
                }
            }
        }
        if (StepPolygon(progress) != 0)
            return 1;
    }
    return 0;
}

// Hands the edges still unmarked to the chain set, with their direction kept, so the chains follow
// the outlines' own sense. The closing edge of a polygon goes first, so that a run through vertex
// 0 is not split by the order of adding.
int CSphereBlkDataArrayNew::AddLineArray(CKivProgressCore* progress)
{
    CSphereBlkDataLineArrayArray::Batch batch(chainSet, pool.GetSize());
    for (const CSpherePolyArea& polygon : polygons) {
        const auto& entries = polygon.entries;
        const std::size_t n = entries.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t p = k == 0 ? n - 1 : k - 1;
            if (entries[p].state >= 0)
                batch.Add(entries[p].index, entries[(p + 1) % n].index);
        }
        if (StepPolygon(progress) != 0)
            return 1;
    }
    return 0;
}

// Tells whether the chains branch, so that MergeLine would have more than one way to join them.
// With one chain ending at 4 and two later ones starting at 4, the answer is true. The chains must
// not be empty, because their ends are read without a check.
bool CSphereBlkDataArrayNew::CheckDupLine() const
{
    const auto& chains = chainSet.chains;
    for (std::size_t i = 0; i + 1 < chains.size(); ++i) {
        const int last = chains[i].back();
        const int first = chains[i].front();
        int startsAtLast = 0;
        bool endCandidate = false;
        for (std::size_t j = i + 1; j < chains.size(); ++j) {
            if (chains[j].front() == last) {
                if (++startsAtLast >= 2)
                    return true;
            }
            if (chains[j].back() == first) {
                // A later chain ending at first, after one that ends there without starting at last.
                if (endCandidate)
                    return true;
                // A chain from last back to first closes a ring with chain i, so it does not count
                // as a rival here.
                if (chains[j].front() != last)
                    endCandidate = true;
            }
        }
    }
    return false;
}

// Joins chains end to start until no two fit, changing the chain set in place. It takes the first
// chain that fits, so callers check for branches with CheckDupLine beforehand.
int CSphereBlkDataArrayNew::MergeLine()
{
    auto& chains = chainSet.chains;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        std::size_t j = i + 1;
        while (j < chains.size()) {
            if (chains[j].front() == chains[i].back()) {
                // The common index is kept once: 1 2 3 and 3 4 become 1 2 3 4.
                chains[i].insert(chains[i].end(), chains[j].begin() + 1, chains[j].end());
            } else if (chains[j].back() == chains[i].front()) {
                // The later chain goes in front without its last index: 3 4 5 and 1 2 3 become 1 2
                // 3 4 5.
                chains[i].insert(chains[i].begin(), chains[j].begin(), chains[j].end() - 1);
            } else {
                ++j;
                continue;
            }
            chains.erase(chains.begin() + static_cast<std::ptrdiff_t>(j));
            // The joined chain has a new end, which may fit a chain already passed over, so the
            // search starts again.
            j = i + 1;
        }
    }
    return 0;
}

// Puts pool point k into each edge that runs through it without having it as an end. Edges that
// meet at k then share its index, which the chains need in order to join there.
void CSphereBlkDataArrayNew::CheckPoint(int k)
{
    const CSphereCoordD2D& pk = pool.GetAt(k);
    const CKivCoord2D p(pk.azimuth, pk.altitude);
    for (CSpherePolyArea& polygon : polygons) {
        for (std::size_t e = 0; e < polygon.entries.size(); ++e) {
            const std::size_t next = (e + 1) % polygon.entries.size();
            if (polygon.entries[e].index == k || polygon.entries[next].index == k)
                continue;
            const CKivCoord2D a = polygon.AngleAt(static_cast<int>(e));
            const CKivCoord2D b = polygon.AngleAt(static_cast<int>(next));
            double c = 0.0;
            double s = 0.0;
            double len = 0.0;
            CalcCosSin(a, b, &c, &s, &len);
            // Here d is the distance along the edge and h the distance to its side. For an edge
            // from (0, 0) to (4, 0) and the point (1, 5e-7), d is 1 and h is 5e-7, so the point is
            // inserted.
            const double d = c * (p.x - a.x) + s * (p.y - a.y);
            const double h = c * (p.y - a.y) - s * (p.x - a.x);
            if (0.0 < d && d < len && std::fabs(h) <= 1e-6) {
                polygon.entries.insert(polygon.entries.begin() + static_cast<std::ptrdiff_t>(e) + 1,
                                       CSpherePolyAreaFlag(k));
                polygon.SetMaxMin(k);
                // Steps over the new edge that starts at k. The angle polygon is not updated here,
                // so it has to be filled again before the next inside test.
                ++e;
            }
        }
    }
}

// Tests whether the chains join into closed ones alone. When there are no branches this also
// merges them, so the chain set is changed even if the answer is false. An empty chain set counts
// as closed.
bool CSphereBlkDataArrayNew::ChainsClose()
{
    if (CheckDupLine())
        return false;
    MergeLine();
    return std::all_of(chainSet.chains.begin(), chainSet.chains.end(), [](const Chain& c) { return c.IsClosed(); });
}

// Prepares another marking pass: chains, angle polygons and edge states are emptied, while the
// points inserted into the polygons stay. The exclusions of the chain set are cleared only on
// request.
void CSphereBlkDataArrayNew::ResetPass(bool clearExcluded)
{
    chainSet.chains.clear();
    if (clearExcluded)
        chainSet.excluded.clear();
    for (CSpherePolyArea& polygon : polygons) {
        polygon.anglePolygon.clear();
        for (CSpherePolyAreaFlag& entry : polygon.entries)
            entry.state = 0;
    }
}

int CSphereBlkDataArrayNew::CalcRatio(CKivProgressCore* progress, int step, CSphereRatioBlockParamArray& out)
{
    return RunMerge(progress, step, out, true);
}

// Goes straight to the pairwise pass, without the indexed attempt of CalcRatio.
int CSphereBlkDataArrayNew::CalcRatioPairwise(CKivProgressCore* progress, int step, CSphereRatioBlockParamArray& out)
{
    return RunMerge(progress, step, out, false);
}

// Runs the merge from crossings through edge states and chains to the blocks in out. Branching
// chains cause one full repeat, and open chains cause one more marking pass with their points
// inserted. Returns 1 on abort, 4 if the chains still branch after a repeat, otherwise the result
// of a failed pass or of RegistBlock.
int CSphereBlkDataArrayNew::RunMerge(CKivProgressCore* progress, int step, CSphereRatioBlockParamArray& out,
                                     bool indexed)
{
    chainSet.chains.clear();
    int start = 0;
    if (progress != nullptr) {
        progress->SetRange(static_cast<int>(polygons.size()), "");
        // The starting position is kept because repeated passes set the bar back to it.
        start = progress->GetPos();
    }
    // With this start value a call without the index falls through to the pairwise pass.
    int r = kPairwise;
    if (indexed) {
        // What the pairwise pass starts from, should the indexed one leave the polygons to it: when the
        // polygons hold what only the pairwise pass settles, or when its chains branch or stay open and the
        // further passes of the pairwise merge would start from polygons that lack the hidden crossings.
        const int points = pool.GetSize();
        CSpherePolyAreaArray saved = polygons;
        r = FirstPassIndexed(progress);
        if (r == 0 && !ChainsClose())
            r = kPairwise;
        if (r == kPairwise) {
            // Pool and polygons go back together: the saved polygons use only indices below the
            // old size, so the points added by the indexed pass can be cut off. The pool stays the
            // same object, so the polygons' pointers to it remain valid.
            pool.Truncate(points);
            polygons = std::move(saved);
            chainSet.chains.clear();
            if (progress != nullptr)
                progress->SetPos(start);
        }
    }
    if (r == kPairwise) {
        r = CalcCrossPoint(progress);
        if (r == 0)
            r = DeletePointInArea(progress);
        if (r == 0)
            r = AddLineArray(progress);
    }
    if (r != 0)
        return r;
    // On the repeat the crossing search starts from polygons that already contain the points found
    // before, so it meets shorter edges.
    if (CheckDupLine()) {
        if (progress != nullptr)
            progress->SetPos(start);
        ResetPass(true);
        r = CalcCrossPoint(progress);
        if (r == 0)
            r = DeletePointInArea(progress);
        if (r == 0)
            r = AddLineArray(progress);
        if (CheckDupLine())
            return 4;
        if (r != 0)
            return r;
    }
    MergeLine();
    bool open = false;
    // The indices of the open chains, taken before any of them changes the polygons.
    std::vector<int> openIndices;
    // A chain stays open where an outline passes through a point without having it as a vertex, so
    // the points of the open chains are collected as candidates for insertion.
    for (const Chain& chain : chainSet.chains) {
        if (chain.IsClosed())
            continue;
        open = true;
        openIndices.insert(openIndices.end(), chain.begin(), chain.end());
    }
    for (int k : openIndices)
        CheckPoint(k);
    if (open) {
        if (progress != nullptr)
            progress->SetPos(start);
        // The inserted points make the old edge states and angle polygons out of date. The
        // crossings are not searched again, and the exclusions are kept for this pass.
        ResetPass(false);
        r = DeletePointInArea(progress);
        if (r == 0)
            r = AddLineArray(progress);
        if (CheckDupLine())
            return 4;
        if (r != 0)
            return r;
        MergeLine();
    }
    return RegistBlock(step, out);
}

// Looks for chains that start or end at the same index and takes the stretch they have in common
// out of them, one pair at a time. Common starts are dealt with before common ends.
int CSphereBlkDataArrayNew::CutDupLine()
{
    auto& chains = chainSet.chains;
    // The chains of a group, i first, that share chain i's first (or last) index.
    auto groupOf = [&chains](std::size_t i, bool front) {
        std::vector<std::size_t> group{i};
        if (chains[i].empty())
            return group;
        // A group of one means that no later chain shares this end.
        const int end = front ? chains[i].front() : chains[i].back();
        for (std::size_t j = i + 1; j < chains.size(); ++j)
            if (!chains[j].empty() && (front ? chains[j].front() : chains[j].back()) == end)
                group.push_back(j);
        return group;
    };
    for (std::size_t i = 0; i < chains.size(); ++i) {
        // Every cut takes an index from one of the chains; the bound keeps a cut that only moves indices from
        // repeating for ever.
        std::size_t total = 0;
        for (const Chain& chain : chains)
            total += chain.size();
        bool changed = true;
        // The total is the number of indices in all chains before the cuts of chain i, and it
        // limits the rounds. A round without a cut ends the loop earlier.
        for (std::size_t round = 0; changed && round <= total; ++round) {
            changed = false;
            std::vector<std::size_t> group = groupOf(i, true);
            const bool front = group.size() >= 2;
            if (!front)
                group = groupOf(i, false);
            if (group.size() < 2)
                break;
            for (std::size_t a = 0; a < group.size(); ++a) {
                for (std::size_t b = a + 1; b < group.size(); ++b) {
                    Chain& p = chains[group[a]];
                    Chain& q = chains[group[b]];
                    Chain tmp;
                    if (front) {
                        if (!CutDupLineFront(p, q, tmp))
                            continue;
                        if (p.empty())
                            p = tmp;
                        else if (q.empty())
                            q = tmp;
                        else
                            p.insert(p.begin(), tmp.begin(), tmp.end());
                    } else {
                        if (!CutDupLineBack(p, q, tmp))
                            continue;
                        Chain& target = p.empty() ? p : (q.empty() ? q : p);
                        // The stretch was collected from the end inwards, so it is added in
                        // reverse to keep the chain's direction.
                        target.insert(target.end(), tmp.rbegin(), tmp.rend());
                    }
                    changed = true;
                }
            }
        }
    }
    return 0;
}

namespace {

// Returns the angles by value, so they do not depend on the pool's storage afterwards.
CKivCoord2D AngleOf(const CSpherePolyCoordArray& pool, int index)
{
    const CSphereCoordD2D& p = pool.GetAt(index);
    return CKivCoord2D(p.azimuth, p.altitude);
}

} // namespace

// Walks two chains from their common start and collects in out the points that both pass. Each
// step asks for the crossings of the two leading segments and goes on only if the last one is the
// next point of either chain. Both chains are shortened as it goes.
bool CSphereBlkDataArrayNew::CutDupLineFront(Chain& first, Chain& second, Chain& out)
{
    out.clear();
    if (first.empty())
        return false;
    out.push_back(first.front());
    // Each chain needs two indices to form a segment, so the walk ends once either has a single
    // one left.
    while (first.size() >= 2 && second.size() >= 2) {
        // The leading colons pick the free function; the member of the same name would hide it.
        const CSphereCrossIndices a = ::CalcCrossPoint(pool, AngleOf(pool, first[0]), AngleOf(pool, first[1]),
                                                       AngleOf(pool, second[0]), AngleOf(pool, second[1]));
        if (!a.empty() && a.back() == second[1]) {
            out.push_back(a.back());
        } else {
            // If the next point of second is not on the first chain's segment, the roles are
            // swapped to try the next point of first.
            const CSphereCrossIndices b = ::CalcCrossPoint(pool, AngleOf(pool, second[0]), AngleOf(pool, second[1]),
                                                           AngleOf(pool, first[0]), AngleOf(pool, first[1]));
            if (b.empty() || b.back() != first[1])
                break;
            out.push_back(b.back());
        }
        first.erase(first.begin());
        second.erase(second.begin());
    }
    // The start index is in out from the beginning, so a size of 2 means that at least one step
    // was shared.
    return out.size() >= 2;
}

// The counterpart for a common end, walking backwards through both chains. Here a step shortens
// only the chain whose next point was found, so chains with different numbers of points along the
// same stretch can be followed.
bool CSphereBlkDataArrayNew::CutDupLineBack(Chain& first, Chain& second, Chain& out)
{
    out.clear();
    if (first.empty())
        return false;
    out.push_back(first.back());
    while (first.size() >= 2 && second.size() >= 2) {
        const std::size_t n1 = first.size();
        const std::size_t n2 = second.size();
        // The segments are given from the end inwards, which makes the second-last index the next
        // point of each chain.
        const CSphereCrossIndices a = ::CalcCrossPoint(pool, AngleOf(pool, first[n1 - 1]), AngleOf(pool, first[n1 - 2]),
                                                       AngleOf(pool, second[n2 - 1]), AngleOf(pool, second[n2 - 2]));
        // The check for an empty result has to come first, as back() may not be called on an empty
        // list.
        if (!a.empty() && a.back() == second[n2 - 2]) {
            out.push_back(a.back());
            second.pop_back();
            continue;
        }
        const CSphereCrossIndices b = ::CalcCrossPoint(pool, AngleOf(pool, second[n2 - 1]), AngleOf(pool, second[n2 - 2]),
                                                       AngleOf(pool, first[n1 - 1]), AngleOf(pool, first[n1 - 2]));
        if (b.empty() || b.back() != first[n1 - 2])
            break;
        out.push_back(b.back());
        first.pop_back();
    }
    return out.size() >= 2;
}
