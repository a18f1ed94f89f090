// The triangle division of Do: the decisions of Divid, SearchIndex2, SearchIndex and CheckIndex without their
// exhaustive searches, so that an outline of hundreds of vertices is divided in time about proportional to the
// square of its size instead of its fourth power.
//
// - The partner search (SearchIndex) orders the vertices by their angle at the origin with a cheap angle that
//   grows with the true one, computes the true angles and distances of the vertices nearest in that order only,
//   and tries them in the order SearchIndex's list has them until one fits. Vertices whose angles lie so close
//   that their order in the list depends on the order of insertion leave the search to SearchIndex.
// - A list that crosses nowhere splits into halves whose edges cross nowhere but perhaps at the new diagonal:
//   only the diagonal is tested (CheckIndex tests every edge against every other).
// - Coinciding vertices are counted once per list instead of being searched for at every test.
#include <algorithm>
#include <cmath>
#include <vector>

#include "CDividTriangle.h"
#include "CKivAreaCoord2D.h"
#include "CSphereBoxTree.h"
#include "KivCommon.h"

namespace {

// Edges whose boxes lie farther apart than this cannot cross in CheckCross's sense (a crossing point lies on
// the diagonal and within 3e-6 of the edge).
constexpr double kEdgeMargin = 1e-5;
// The cheap angle grows at most as fast as the true angle: vertices this far apart in it are farther apart
// than the tolerance of equal angles in the true angle too.
constexpr double kAngleGap = 1e-9;

// An angle in [0, 2] that grows with the angle between the direction (1, 0) and (along, across), in [0, pi].
double CheapAngle(double along, double across)
{
    const double a = std::fabs(along);
    const double b = std::fabs(across);
    if (a + b == 0.0)
        return 0.0;
    return along >= 0.0 ? b / (a + b) : 1.0 + a / (a + b);
}

} // namespace

// Scratch shared by the whole division of one polygon.
struct CDividTriangle::Lists {
    // Per point, the number of positions of the current list that hold it; per point, the other points that
    // coincide with it.
    std::vector<int> count;
    std::vector<std::vector<int>> twins;
    // Marks for the repeat test of the halves.
    std::vector<int> mark;
    int stamp = 0;

    void Count(const IndexList& idx, int sign)
    {
        for (int u : idx)
            count[static_cast<std::size_t>(u)] += sign;
    }
    // CheckInnerLine(idx, position) == 1, and CheckPoint2(idx, position), while the list is counted.
    bool Twin(const IndexList& idx, std::size_t position) const
    {
        const auto u = static_cast<std::size_t>(idx[position]);
        if (count[u] >= 2)
            return true;
        return std::any_of(twins[u].begin(), twins[u].end(),
                           [this](int v) { return count[static_cast<std::size_t>(v)] >= 1; });
    }
    // A point number occurs twice in the list.
    bool Repeats(const IndexList& idx)
    {
        ++stamp;
        for (int u : idx) {
            if (mark[static_cast<std::size_t>(u)] == stamp)
                return true;
            mark[static_cast<std::size_t>(u)] = stamp;
        }
        return false;
    }
};

bool CDividTriangle::Do(int mode)
{
    if (points == nullptr)
        return false;
    IndexList idx = Start();
    const std::size_t n = points->size();
    for (const CSphereCoordD2D& p : *points)
        if (!std::isfinite(p.xy.x) || !std::isfinite(p.xy.y))
            return Divid(mode, idx, 0);
    Lists lists;
    lists.count.assign(n, 0);
    lists.mark.assign(n, 0);
    lists.twins.resize(n);
    // Points within the tolerance of each other, found along x.
    std::vector<int> byX(n);
    for (std::size_t i = 0; i < n; ++i)
        byX[i] = static_cast<int>(i);
    auto at = [this](int u) -> const CKivCoord2D& { return (*points)[static_cast<std::size_t>(u)].xy; };
    std::sort(byX.begin(), byX.end(), [&](int u, int v) { return at(u).x < at(v).x; });
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n && at(byX[b]).x - at(byX[a]).x <= kTol; ++b)
            if (std::fabs(at(byX[b]).y - at(byX[a]).y) <= kTol) {
                lists.twins[static_cast<std::size_t>(byX[a])].push_back(byX[b]);
                lists.twins[static_cast<std::size_t>(byX[b])].push_back(byX[a]);
            }
    return DivideList(mode, idx, IsClean(idx), lists);
}

bool CDividTriangle::DivideList(int mode, IndexList& idx, bool clean, Lists& lists)
{
    if (!clean || idx.size() < kChainMin)
        return DividLists(mode, idx, clean, lists);
    // The chain takes lists whose vertices stand apart from each other and from the origin.
    ++lists.stamp;
    for (int u : idx) {
        const auto at = static_cast<std::size_t>(u);
        const CKivCoord2D& v = (*points)[at].xy;
        if (lists.mark[at] == lists.stamp || !lists.twins[at].empty() || (std::fabs(v.x) <= kTol && std::fabs(v.y) <= kTol))
            return DividLists(mode, idx, clean, lists);
        lists.mark[at] = lists.stamp;
    }
    return DivideLong(mode, idx, lists);
}

bool CDividTriangle::IsClean(const IndexList& idx) const
{
    const int n = static_cast<int>(idx.size());
    if (n < 4)
        return true;
    std::vector<CSphereBoxTree::Box> boxes(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) {
        const CKivCoord2D& a = Vertex(idx, p);
        const CKivCoord2D& b = Vertex(idx, p + 1);
        boxes[static_cast<std::size_t>(p)] = CSphereBoxTree::Box::Of(a.x, a.y, b.x, b.y);
    }
    const CSphereBoxTree tree(boxes);
    for (int p = 0; p < n; ++p) {
        // Edge p as the diagonal of CheckCross(idx, p, p + 1), against the edges not next to it.
        const CKivCoord2D& a = Vertex(idx, p);
        double c = 0.0;
        double s = 0.0;
        double len = 0.0;
        CalcCosSin(a, Vertex(idx, p + 1), &c, &s, &len);
        bool crossed = false;
        tree.Query(boxes[static_cast<std::size_t>(p)], kEdgeMargin, [&](int e) {
            if (crossed || e == p || e == static_cast<int>(Pos(p - 1, idx.size())) ||
                e == static_cast<int>(Pos(p + 1, idx.size())))
                return;
            crossed = EdgeCrosses(a, c, s, len, Vertex(idx, e), Vertex(idx, e + 1));
        });
        if (crossed)
            return false;
    }
    return true;
}

bool CDividTriangle::DiagonalCrosses(const IndexList& half) const
{
    const int n = static_cast<int>(half.size());
    // The diagonal against every edge not next to it.
    if (CheckCross(half, n - 1, 0) >= 0)
        return true;
    // Every edge not next to the diagonal against the diagonal.
    const CKivCoord2D& d1 = Vertex(half, n - 1);
    const CKivCoord2D& d2 = Vertex(half, 0);
    const CSphereBoxTree::Box diagonal = CSphereBoxTree::Box::Of(d1.x, d1.y, d2.x, d2.y);
    for (int p = 1; p + 2 < n; ++p) {
        const CKivCoord2D& a = Vertex(half, p);
        const CKivCoord2D& b = Vertex(half, p + 1);
        if (!CSphereBoxTree::Box::Of(a.x, a.y, b.x, b.y).Reaches(diagonal, kEdgeMargin))
            continue;
        double c = 0.0;
        double s = 0.0;
        double len = 0.0;
        CalcCosSin(a, b, &c, &s, &len);
        if (EdgeCrosses(a, c, s, len, d1, d2))
            return true;
    }
    return false;
}

bool CDividTriangle::DividLists(int mode, IndexList& idx, bool clean, Lists& lists)
{
    const int n = static_cast<int>(idx.size());
    if (n < 3)
        return false;
    if (n == 3)
        return CreateTriangle(mode, idx);
    IndexList left;
    IndexList right;
    bool leftClean = false;
    bool rightClean = false;
    auto halves = [&]() {
        if (left.size() >= 3 && !DivideList(mode, left, leftClean, lists))
            return false;
        if (right.size() >= 3 && !DivideList(mode, right, rightClean, lists))
            return false;
        return true;
    };
    // SearchIndex2 fails for every position of a list other than a quadrilateral without a centre vertex.
    const int centre = Centre(idx);
    if (n == 4 || centre < n)
        for (int i = 0; i < n; ++i)
            if (SearchIndex2Lists(idx, i, centre, clean, left, right, leftClean, rightClean, lists))
                return halves();
    lists.Count(idx, 1);
    const int i = FirstReflex(idx, [&](int j) { return lists.Twin(idx, static_cast<std::size_t>(j)); });
    if (i < 0) {
        lists.Count(idx, -1);
        return CreateTriangle(mode, idx);
    }
    const int partner =
        SearchIndexLists(idx, i, (i + 1) % n, (i + 2) % n, clean, left, right, leftClean, rightClean, lists);
    lists.Count(idx, -1);
    return partner >= 0 && halves();
}

bool CDividTriangle::SearchIndex2Lists(const IndexList& idx, int i, int centre, bool clean, IndexList& left,
                                       IndexList& right, bool& leftClean, bool& rightClean, Lists& lists)
{
    int a = 0;
    int b = 0;
    if (!CentreDiagonal(idx, i, centre, a, b) || CheckCross(idx, a, b) >= 0)
        return false;
    return CheckIndexLists(idx, a, b, clean, left, right, leftClean, rightClean, lists);
}

bool CDividTriangle::OrderGroup(std::vector<_DividTriangleWork>& group, bool positions)
{
    std::sort(group.begin(), group.end(),
              [](const _DividTriangleWork& a, const _DividTriangleWork& b) { return a.angle < b.angle; });
    std::size_t from = 0;
    for (std::size_t g = 1; g <= group.size(); ++g) {
        if (g < group.size() && group[g].angle - group[g - 1].angle <= kTol)
            continue;
        if (group[g - 1].angle - group[from].angle > kTol)
            return false;
        std::sort(group.begin() + static_cast<std::ptrdiff_t>(from), group.begin() + static_cast<std::ptrdiff_t>(g),
                  [](const _DividTriangleWork& a, const _DividTriangleWork& b) {
                      return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
                  });
        for (std::size_t t = from + 1; !positions && t < g; ++t)
            if (group[t].distance == group[t - 1].distance)
                return false;
        from = g;
    }
    return true;
}

int CDividTriangle::SearchIndexLists(const IndexList& idx, int i, int j, int k, bool clean, IndexList& left,
                                     IndexList& right, bool& leftClean, bool& rightClean, Lists& lists)
{
    const int n = static_cast<int>(idx.size());
    const CKivCoord2D vj = Vertex(idx, j);
    const double r = std::hypot(vj.x, vj.y);
    const double ux = vj.x / r;
    const double uy = vj.y / r;
    // Without a direction every angle is undefined, and SearchIndex tries the vertices in the order of their
    // positions: left to it.
    auto plain = [&]() {
        const int found = SearchIndex(idx, i, j, k, left, right);
        if (found >= 0) {
            leftClean = IsClean(left);
            rightClean = IsClean(right);
        }
        return found;
    };
    if (!std::isfinite(ux) || !std::isfinite(uy))
        return plain();
    CKivAreaCoord2D polygon;
    polygon.reserve(idx.size());
    for (int p = 0; p < n; ++p)
        polygon.push_back(Vertex(idx, p));
    polygon.SetMaxMin();
    polygon.SetArea();
    struct Key {
        double cheap;
        int m;
        double along;
        double across;
    };
    std::vector<Key> keys;
    keys.reserve(idx.size());
    const std::size_t pi = Pos(i, idx.size());
    const std::size_t pj = Pos(j, idx.size());
    const std::size_t pk = Pos(k, idx.size());
    for (int m = 0; m < n; ++m) {
        const std::size_t pm = static_cast<std::size_t>(m);
        if (pm == pi || pm == pj || pm == pk)
            continue;
        const CKivCoord2D& q = Vertex(idx, m);
        const double along = ux * q.x + uy * q.y;
        const double across = ux * q.y - uy * q.x;
        keys.push_back({CheapAngle(along, across), m, along, across});
    }
    auto later = [](const Key& a, const Key& b) { return a.cheap > b.cheap || (a.cheap == b.cheap && a.m > b.m); };
    std::make_heap(keys.begin(), keys.end(), later);
    std::vector<_DividTriangleWork> group;
    while (!keys.empty()) {
        // The vertices nearest in angle: gathered until a gap in the cheap angle, so that no vertex left behind
        // can come before one of them or share its angle.
        group.clear();
        double last = keys.front().cheap;
        while (!keys.empty() && keys.front().cheap <= last + kAngleGap) {
            std::pop_heap(keys.begin(), keys.end(), later);
            const Key& key = keys.back();
            last = key.cheap;
            group.push_back({key.m, std::fabs(std::atan2(key.across, key.along)), std::hypot(key.along, key.across)});
            keys.pop_back();
        }
        if (!OrderGroup(group, true))
            return plain();
        for (const _DividTriangleWork& w : group) {
            const CKivCoord2D& q = Vertex(idx, w.index);
            if (CheckCross(idx, w.index, j) >= 0 || lists.Twin(idx, static_cast<std::size_t>(w.index)))
                continue;
            const CKivCoord2D mid((vj.x + q.x) / 2.0, (vj.y + q.y) / 2.0);
            if (polygon.InArea(mid, kMinSide, kMinSide) == 0)
                continue;
            if (CheckIndexLists(idx, w.index, j, clean, left, right, leftClean, rightClean, lists))
                return w.index;
        }
    }
    return -1;
}

bool CDividTriangle::CheckIndexLists(const IndexList& idx, int a, int b, bool clean, IndexList& left, IndexList& right,
                                     bool& leftClean, bool& rightClean, Lists& lists)
{
    if (!SplitAt(idx, a, b, left, right))
        return false;
    for (const IndexList* half : {&left, &right}) {
        if (clean) {
            if (DiagonalCrosses(*half))
                return false;
            continue;
        }
        for (int m = 0; m < static_cast<int>(half->size()); ++m)
            if (CheckCross(*half, m - 1, m) >= 0)
                return false;
    }
    const std::size_t leftSize = left.size();
    const std::size_t rightSize = right.size();
    EraseNeedleShape(left);
    EraseNeedleShape(right);
    if (lists.Repeats(left) || lists.Repeats(right) || !KeepHalves(left, right))
        return false;
    // A half that crossed nowhere still crosses nowhere, unless a spike was cut from it.
    leftClean = left.size() == leftSize || IsClean(left);
    rightClean = right.size() == rightSize || IsClean(right);
    return true;
}
