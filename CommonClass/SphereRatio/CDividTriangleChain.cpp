// The triangle division of a long list, one split after the other, each in time about proportional to what it
// cuts off. An outline of a city seen over many degrees is a long chain of short edges that the division cuts
// ear after ear: every split of Divid cuts a small corner off the list and hands the rest, one vertex shorter, to
// the next level, which checks it whole again. Here the list stays one linked chain whose vertices are ordered
// by their angle at the origin and whose edges are filed in trees of boxes: the reflex vertex, the partner in
// the order SearchIndex tries them, the crossings of a diagonal and the inside test of its midpoint are found
// from the vertices and edges near them, and the split drops the cut-off vertices from the chain.
//
// The chain takes lists that cross nowhere and hold no vertex twice, none at the origin and none coinciding with
// another; the decisions are those of Divid, SearchIndex and CheckIndex. Where a decision would need what the
// chain does not keep (angles too close to order as SearchIndex's list orders them, an area too close to zero),
// the list goes on through DividLists.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "CDividTriangle.h"
#include "CKivAreaCoord2D.h"
#include "CSphereBoxTree.h"
#include "KivCommon.h"

namespace {

// Edges whose boxes lie farther apart than this cannot cross in CheckCross's sense.
constexpr double kEdgeMargin = 1e-5;
// Angles at the origin this far apart are told apart by their order along the ring of vertices; closer ones are
// measured as SearchIndex measures them.
constexpr double kAngleGap = 1e-9;
// An area this close to zero is summed along the list itself.
constexpr double kAreaMargin = 1e-6;

} // namespace

struct CDividTriangle::Chain {
    const CDividTriangle& owner;
    // Per node (a position of the list it was built from): its point, its neighbours in the chain, whether it
    // is still in the chain, and the version of its outgoing edge.
    std::vector<int> point;
    std::vector<CKivCoord2D> xy;
    std::vector<int> next;
    std::vector<int> prev;
    std::vector<char> alive;
    std::vector<int> version;
    int start = 0;
    int size = 0;
    double area = 0.0;
    // The nodes by their angle at the origin, with links over nodes that left the chain.
    std::vector<int> byAngle;
    std::vector<int> rankOf;
    std::vector<double> theta;
    std::vector<int> up;
    std::vector<int> down;
    // The nodes by x and by y, with the first and last still in the chain.
    std::vector<int> byX;
    std::vector<int> byY;
    int lowX = 0;
    int highX = 0;
    int lowY = 0;
    int highY = 0;
    // The edges of the chain: those it was built with in one tree, the diagonals added since in trees of
    // doubling sizes (each new one merged with the last while that is not larger). An entry holds a node and the
    // version of its outgoing edge; it stands for that edge while the node is in the chain with that version.
    struct Filed {
        CSphereBoxTree tree;
        std::vector<std::pair<int, int>> entries;
    };
    CSphereBoxTree initial;
    std::vector<Filed> added;
    std::vector<int> seen;
    int seenStamp = 0;
    std::vector<int> mark;
    int markStamp = 0;

    Chain(const CDividTriangle& d, const IndexList& idx) : owner(d) { Build(idx); }

    void Build(const IndexList& idx)
    {
        const int n = static_cast<int>(idx.size());
        size = n;
        start = 0;
        point = idx;
        xy.resize(static_cast<std::size_t>(n));
        next.resize(static_cast<std::size_t>(n));
        prev.resize(static_cast<std::size_t>(n));
        alive.assign(static_cast<std::size_t>(n), 1);
        version.assign(static_cast<std::size_t>(n), 0);
        seen.assign(static_cast<std::size_t>(n), 0);
        mark.assign(static_cast<std::size_t>(n), 0);
        for (int v = 0; v < n; ++v) {
            xy[static_cast<std::size_t>(v)] = (*owner.points)[static_cast<std::size_t>(idx[static_cast<std::size_t>(v)])].xy;
            next[static_cast<std::size_t>(v)] = (v + 1) % n;
            prev[static_cast<std::size_t>(v)] = (v + n - 1) % n;
        }
        area = owner.CalcArea(idx);

        theta.resize(static_cast<std::size_t>(n));
        for (int v = 0; v < n; ++v)
            theta[static_cast<std::size_t>(v)] = std::atan2(xy[static_cast<std::size_t>(v)].y, xy[static_cast<std::size_t>(v)].x);
        byAngle.resize(static_cast<std::size_t>(n));
        for (int v = 0; v < n; ++v)
            byAngle[static_cast<std::size_t>(v)] = v;
        std::sort(byAngle.begin(), byAngle.end(), [&](int a, int b) {
            return theta[static_cast<std::size_t>(a)] < theta[static_cast<std::size_t>(b)] ||
                   (theta[static_cast<std::size_t>(a)] == theta[static_cast<std::size_t>(b)] && a < b);
        });
        rankOf.resize(static_cast<std::size_t>(n));
        up.resize(static_cast<std::size_t>(n));
        down.resize(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r) {
            rankOf[static_cast<std::size_t>(byAngle[static_cast<std::size_t>(r)])] = r;
            up[static_cast<std::size_t>(r)] = (r + 1) % n;
            down[static_cast<std::size_t>(r)] = (r + n - 1) % n;
        }

        byX = byAngle;
        byY = byAngle;
        std::sort(byX.begin(), byX.end(), [&](int a, int b) { return X(a) < X(b); });
        std::sort(byY.begin(), byY.end(), [&](int a, int b) { return Y(a) < Y(b); });
        lowX = 0;
        highX = n - 1;
        lowY = 0;
        highY = n - 1;

        std::vector<CSphereBoxTree::Box> boxes(static_cast<std::size_t>(n));
        for (int v = 0; v < n; ++v)
            boxes[static_cast<std::size_t>(v)] = EdgeBox(v);
        initial = CSphereBoxTree(std::move(boxes));
    }

    double X(int v) const { return xy[static_cast<std::size_t>(v)].x; }
    double Y(int v) const { return xy[static_cast<std::size_t>(v)].y; }
    const CKivCoord2D& At(int v) const { return xy[static_cast<std::size_t>(v)]; }
    int Next(int v) const { return next[static_cast<std::size_t>(v)]; }
    int Prev(int v) const { return prev[static_cast<std::size_t>(v)]; }

    CSphereBoxTree::Box EdgeBox(int v) const
    {
        const CKivCoord2D& a = At(v);
        const CKivCoord2D& b = At(Next(v));
        return CSphereBoxTree::Box::Of(a.x, a.y, b.x, b.y);
    }

    bool Current(int v, int ver) const
    {
        return alive[static_cast<std::size_t>(v)] && version[static_cast<std::size_t>(v)] == ver;
    }

    // Files the new outgoing edge of node v.
    void File(int v)
    {
        Filed one;
        one.entries.emplace_back(v, version[static_cast<std::size_t>(v)]);
        one.tree = CSphereBoxTree({EdgeBox(v)});
        added.push_back(std::move(one));
        while (added.size() >= 2 && added.back().entries.size() >= added[added.size() - 2].entries.size()) {
            Filed merged;
            std::vector<CSphereBoxTree::Box> boxes;
            for (std::size_t from = added.size() - 2; from < added.size(); ++from)
                for (const auto& [u, ver] : added[from].entries)
                    if (Current(u, ver)) {
                        merged.entries.emplace_back(u, ver);
                        boxes.push_back(EdgeBox(u));
                    }
            merged.tree = CSphereBoxTree(std::move(boxes));
            added.pop_back();
            added.back() = std::move(merged);
        }
    }

    // Calls visit(v) once for every node in the chain whose outgoing edge may reach the box.
    template <class Visit>
    void Edges(double x0, double y0, double x1, double y1, Visit&& visit)
    {
        ++seenStamp;
        const CSphereBoxTree::Box query{x0, y0, x1, y1};
        auto take = [&](int v, int ver) {
            if (!Current(v, ver) || seen[static_cast<std::size_t>(v)] == seenStamp)
                return;
            seen[static_cast<std::size_t>(v)] = seenStamp;
            visit(v);
        };
        initial.Query(query, kEdgeMargin, [&](int v) { take(v, 0); });
        for (const Filed& f : added)
            f.tree.Query(query, kEdgeMargin, [&](int id) {
                const auto& [v, ver] = f.entries[static_cast<std::size_t>(id)];
                take(v, ver);
            });
    }

    // The rank in the angle order at or after r (cyclically, upwards or downwards) whose node is in the chain.
    int Alive(int r, std::vector<int>& step)
    {
        int x = r;
        while (!alive[static_cast<std::size_t>(byAngle[static_cast<std::size_t>(x)])])
            x = step[static_cast<std::size_t>(x)];
        // Every rank passed on the way leads there directly from now on.
        for (int y = r; y != x;) {
            const int after = step[static_cast<std::size_t>(y)];
            step[static_cast<std::size_t>(y)] = x;
            y = after;
        }
        return x;
    }

    // The first node still in the chain of an order, from the rank at onwards in the direction step; at is kept
    // there for the next call.
    int FirstAlive(const std::vector<int>& order, int& at, int step) const
    {
        while (!alive[static_cast<std::size_t>(order[static_cast<std::size_t>(at)])])
            at += step;
        return order[static_cast<std::size_t>(at)];
    }
    double MinX() { return X(FirstAlive(byX, lowX, 1)); }
    double MaxX() { return X(FirstAlive(byX, highX, -1)); }
    double MinY() { return Y(FirstAlive(byY, lowY, 1)); }
    double MaxY() { return Y(FirstAlive(byY, highY, -1)); }

    // The list from the start, as DividLists takes it.
    IndexList List(int from, int to) const
    {
        IndexList list;
        for (int v = from;; v = Next(v)) {
            list.push_back(point[static_cast<std::size_t>(v)]);
            if (v == to)
                break;
        }
        return list;
    }
    IndexList List() const { return List(start, Prev(start)); }

    // CheckCross(list, a, b) >= 0: the diagonal from a to b crosses an edge of the chain other than the edges
    // at a and the edge leaving b.
    bool Crossed(int a, int b)
    {
        const CKivCoord2D& A = At(a);
        const CKivCoord2D& B = At(b);
        double c = 0.0;
        double s = 0.0;
        double len = 0.0;
        CalcCosSin(A, B, &c, &s, &len);
        bool crossed = false;
        Edges(std::min(A.x, B.x), std::min(A.y, B.y), std::max(A.x, B.x), std::max(A.y, B.y), [&](int e) {
            if (crossed || e == Prev(a) || e == a || e == b)
                return;
            crossed = EdgeCrosses(A, c, s, len, At(e), At(Next(e)));
        });
        return crossed;
    }

    // InArea of the chain's polygon with the tolerance of the partner search.
    int InArea(const CKivCoord2D& p)
    {
        const double band = CKivAreaCoord2D::InAreaBand(kMinSide);
        const double minX = MinX();
        return CKivAreaCoord2D::InAreaOfChain(
            p, kMinSide, static_cast<std::size_t>(size), minX, MaxX(), MinY(), MaxY(),
            [this](std::size_t v) { return At(static_cast<int>(v)); },
            [this](std::size_t v) { return static_cast<std::size_t>(Next(static_cast<int>(v))); },
            [this](std::size_t v) { return static_cast<std::size_t>(Prev(static_cast<int>(v))); },
            [&](auto&& visit) {
                bool go = true;
                Edges(minX, p.y - band, p.x + kMinSide, p.y + band, [&](int e) {
                    if (go)
                        go = visit(static_cast<std::size_t>(e));
                });
            });
    }

    // Whether node v of the chain coincides with node w, as CDividTriangle::Coincide.
    bool Coincide(int v, int w) const
    {
        return std::fabs(X(v) - X(w)) <= kTol && std::fabs(Y(v) - Y(w)) <= kTol;
    }
};

// The outcome of a split of the chain along the diagonal from a to b.
struct CDividTriangle::ChainSplit {
    bool ok = false;      // CheckIndex accepts it
    bool unsure = false;  // the chain cannot decide: the list goes on through DividLists
    bool leftSmall = false;
    int leftSize = 0;
    int rightSize = 0;
    CDividTriangle::IndexList small; // the shorter half as a list
    bool smallEmptied = false;
    bool bigEmptied = false;
    double bigArea = 0.0;
};

bool CDividTriangle::DivideLong(int mode, const IndexList& idx, Lists& lists)
{
    Chain chain(*this, idx);
    return DivideChain(mode, chain, lists);
}

bool CDividTriangle::DivideChain(int mode, Chain& chain, Lists& lists)
{
    // The halves that Divid takes up after the rest of the chain, the last cut first.
    std::vector<IndexList> pending;
    bool ok = true;
    for (;;) {
        if (static_cast<std::size_t>(chain.size) < kChainMin) {
            IndexList list = chain.List();
            ok = DividLists(mode, list, true, lists);
            break;
        }
        // The first reflex vertex after the start.
        int i = chain.start;
        int j = -1;
        int k = -1;
        for (int step = 0; step < chain.size; ++step, i = chain.Next(i)) {
            const int jj = chain.Next(i);
            const int kk = chain.Next(jj);
            double c = 0.0;
            double s = 0.0;
            double len = 0.0;
            CalcCosSin(chain.At(i), chain.At(jj), &c, &s, &len);
            const double dx = chain.X(kk) - chain.X(i);
            const double dy = chain.Y(kk) - chain.Y(i);
            const double h = c * dy - s * dx;
            if (h > 0.0 || std::fabs(h) <= kTol)
                continue;
            j = jj;
            k = kk;
            break;
        }
        if (j < 0) {
            IndexList list = chain.List();
            ok = CreateTriangle(mode, list);
            break;
        }
        ChainSplit split;
        const int partner = ChainPartner(chain, i, j, k, split);
        if (split.unsure) {
            IndexList list = chain.List();
            ok = DividLists(mode, list, true, lists);
            break;
        }
        if (partner < 0) {
            ok = false;
            break;
        }
        // Left runs from the partner to j, right from j to the partner; left is divided first.
        const int a = partner;
        const int b = j;
        if (split.leftSmall) {
            if (!split.smallEmptied && split.small.size() >= 3 && !DivideList(mode, split.small, true, lists)) {
                ok = false;
                break;
            }
            ChainKeep(chain, b, a, split.rightSize, split.bigArea);
        } else {
            if (!split.smallEmptied)
                pending.push_back(std::move(split.small));
            ChainKeep(chain, a, b, split.leftSize, split.bigArea);
        }
        if (split.bigEmptied)
            break;
    }
    for (auto it = pending.rbegin(); ok && it != pending.rend(); ++it)
        if (it->size() >= 3)
            ok = DivideList(mode, *it, true, lists);
    return ok;
}

// Keeps the half of the chain that runs from first to last, closed by the diagonal from last to first.
void CDividTriangle::ChainKeep(Chain& chain, int first, int last, int count, double area)
{
    for (int v = chain.Next(last); v != first;) {
        const int after = chain.Next(v);
        chain.alive[static_cast<std::size_t>(v)] = 0;
        v = after;
    }
    chain.next[static_cast<std::size_t>(last)] = first;
    chain.prev[static_cast<std::size_t>(first)] = last;
    ++chain.version[static_cast<std::size_t>(last)];
    chain.File(last);
    chain.start = first;
    chain.size = count;
    chain.area = area;
}

int CDividTriangle::ChainPartner(Chain& chain, int i, int j, int k, ChainSplit& split)
{
    const CKivCoord2D vj = chain.At(j);
    const double r = std::hypot(vj.x, vj.y);
    const double ux = vj.x / r;
    const double uy = vj.y / r;
    // The ring of angles walked from j both ways, the nearer angle first, each node once.
    int upRank = chain.rankOf[static_cast<std::size_t>(j)];
    int downRank = upRank;
    int remaining = chain.size - 1;
    auto gap = [&](int rank) {
        const double d = std::fabs(chain.theta[static_cast<std::size_t>(chain.byAngle[static_cast<std::size_t>(rank)])] -
                                   chain.theta[static_cast<std::size_t>(j)]);
        return std::min(d, 2.0 * std::numbers::pi - d);
    };
    std::vector<_DividTriangleWork> group;
    double last = 0.0;
    while (remaining > 0) {
        // The nodes gathered until a gap in the angle, so that no node left behind comes before one of them or
        // shares its angle in SearchIndex's list.
        group.clear();
        bool first = true;
        while (remaining > 0) {
            const int u = chain.Alive(chain.up[static_cast<std::size_t>(upRank)], chain.up);
            const int d = chain.Alive(chain.down[static_cast<std::size_t>(downRank)], chain.down);
            const bool takeUp = gap(u) <= gap(d);
            const int rank = takeUp ? u : d;
            const double g = gap(rank);
            if (!first && g > last + kAngleGap)
                break;
            first = false;
            last = g;
            --remaining;
            // The last node left is reached from both sides: taken once.
            if (takeUp)
                upRank = u;
            else
                downRank = d;
            const int m = chain.byAngle[static_cast<std::size_t>(rank)];
            if (m == i || m == k)
                continue;
            const CKivCoord2D& q = chain.At(m);
            const double along = ux * q.x + uy * q.y;
            const double across = ux * q.y - uy * q.x;
            group.push_back({m, std::fabs(std::atan2(across, along)), std::hypot(along, across)});
        }
        if (!OrderGroup(group, false)) {
            split.unsure = true;
            return -1;
        }
        for (const _DividTriangleWork& w : group) {
            const int m = w.index;
            if (chain.Crossed(m, j))
                continue;
            const CKivCoord2D& q = chain.At(m);
            const CKivCoord2D mid((vj.x + q.x) / 2.0, (vj.y + q.y) / 2.0);
            if (chain.InArea(mid) == 0)
                continue;
            split = ChainCheck(chain, m, j);
            if (split.unsure)
                return -1;
            if (split.ok)
                return m;
        }
    }
    return -1;
}

// CheckIndex for the diagonal from a to b: left runs from a to b, right from b to a.
CDividTriangle::ChainSplit CDividTriangle::ChainCheck(Chain& chain, int a, int b)
{
    ChainSplit split;
    // The sizes of the halves, walking both until the shorter ends.
    int left = 1;
    int right = 1;
    int u = a;
    int w = b;
    for (;;) {
        u = chain.Next(u);
        w = chain.Next(w);
        ++left;
        ++right;
        if (u == b) {
            right = chain.size + 2 - left;
            split.leftSmall = true;
            break;
        }
        if (w == a) {
            left = chain.size + 2 - right;
            split.leftSmall = false;
            break;
        }
    }
    split.leftSize = left;
    split.rightSize = right;
    if (left < 3 || right < 3)
        return split;
    // The owners of the outgoing edges of the shorter half.
    ++chain.markStamp;
    const int smallFirst = split.leftSmall ? a : b;
    const int smallLast = split.leftSmall ? b : a;
    for (int v = smallFirst; v != smallLast; v = chain.Next(v))
        chain.mark[static_cast<std::size_t>(v)] = chain.markStamp;
    // Each half crosses itself only along the diagonal, the chain crossing nowhere: the diagonal against the
    // edges of the half not next to it, and those edges against the diagonal (DiagonalCrosses).
    const CKivCoord2D& A = chain.At(a);
    const CKivCoord2D& B = chain.At(b);
    double c = 0.0;
    double s = 0.0;
    double len = 0.0;
    CalcCosSin(B, A, &c, &s, &len); // left closes from b to a
    double c2 = 0.0;
    double s2 = 0.0;
    double len2 = 0.0;
    CalcCosSin(A, B, &c2, &s2, &len2); // right closes from a to b
    bool crossed = false;
    chain.Edges(std::min(A.x, B.x), std::min(A.y, B.y), std::max(A.x, B.x), std::max(A.y, B.y), [&](int e) {
        if (crossed)
            return;
        const bool inSmall = chain.mark[static_cast<std::size_t>(e)] == chain.markStamp;
        const bool inLeft = inSmall == split.leftSmall;
        const CKivCoord2D& q1 = chain.At(e);
        const CKivCoord2D& q2 = chain.At(chain.Next(e));
        double ce = 0.0;
        double se = 0.0;
        double lene = 0.0;
        if (inLeft) {
            if (e == a || e == chain.Prev(b))
                return;
            CalcCosSin(q1, q2, &ce, &se, &lene);
            crossed = EdgeCrosses(B, c, s, len, q1, q2) || EdgeCrosses(q1, ce, se, lene, B, A);
        } else {
            if (e == b || e == chain.Prev(a))
                return;
            CalcCosSin(q1, q2, &ce, &se, &lene);
            crossed = EdgeCrosses(A, c2, s2, len2, q1, q2) || EdgeCrosses(q1, ce, se, lene, A, B);
        }
    });
    if (crossed)
        return split;
    // No vertex coincides with another in the chain: cutting it leaves no spike and repeats no point.
    split.small = split.leftSmall ? chain.List(a, b) : chain.List(b, a);
    const double smallArea = CalcArea(split.small);
    double bigArea = chain.area - smallArea;
    if (std::fabs(bigArea) <= kAreaMargin) {
        const IndexList big = split.leftSmall ? chain.List(b, a) : chain.List(a, b);
        bigArea = CalcArea(big);
    }
    if (smallArea < -kTol || bigArea < -kTol)
        return split;
    split.smallEmptied = std::fabs(smallArea) <= kTol;
    split.bigEmptied = std::fabs(bigArea) <= kTol;
    split.bigArea = bigArea;
    split.ok = true;
    return split;
}
