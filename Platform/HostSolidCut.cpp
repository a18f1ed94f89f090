// Bodies as loops of shared vertices and their cut by a horizontal plane.
#include "HostSolidCut.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>

namespace HostModel {

namespace {

constexpr double kWeld = 1e-6;      // vertices this close on every axis are one
constexpr double kOnPlane = 1e-7;   // a vertex this close to the cutting plane lies in it
constexpr double kTinyArea = 1e-12; // loops of less (twice the area, m²) have no area

struct Vec {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Vec Cross(const Vec& a, const Vec& b) { return Vec{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Dot(const API_Coord3D& p, const Vec& b) { return p.x * b.x + p.y * b.y + p.z * b.z; }

// A zero vector stays zero instead of dividing by zero; ToHostBody tests for that result.
Vec Normalized(const Vec& v)
{
    const double length = std::sqrt(Dot(v, v));
    return length > 0.0 ? Vec{v.x / length, v.y / length, v.z / length} : Vec{};
}

using Loop = std::vector<UInt32>;

// Twice the loop's area vector (Newell): it points to the side from which the loop runs counter-clockwise.
Vec Newell(const std::vector<API_Coord3D>& v, const Loop& loop)
{
    // The unit square (0,0), (1,0), (1,1), (0,1) at z = 0 gives (0, 0, 2): twice its area,
    // pointing up as it runs counter-clockwise from above. Concave loops work too, since the parts
    // outside cancel.
    Vec n;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const API_Coord3D& a = v[loop[i]];
        const API_Coord3D& b = v[loop[(i + 1) % loop.size()]];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Holes run against the outer contour, so their vectors take away from the sum.
Vec Newell(const std::vector<API_Coord3D>& v, const LoopPolygon& polygon)
{
    Vec n;
    for (const Loop& loop : polygon.contours) {
        const Vec part = Newell(v, loop);
        n = Vec{n.x + part.x, n.y + part.y, n.z + part.z};
    }
    return n;
}

// The key keeps the direction: (1, 2) and (2, 1) differ. Callers that want the edge regardless of
// direction pass the smaller number first.
std::uint64_t EdgeKey(UInt32 a, UInt32 b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

// Removes repeated neighbours (the last against the first too).
void DropRepeats(Loop& loop)
{
    // 4 4 7 9 4 becomes 4 7 9. The result can have fewer than three points, which the callers
    // check afterwards.
    Loop kept;
    for (const UInt32 v : loop) {
        if (kept.empty() || kept.back() != v) kept.push_back(v);
    }
    while (kept.size() > 1 && kept.front() == kept.back()) kept.pop_back();
    loop = std::move(kept);
}

// Points joined when they lie within kWeld of each other on every axis.
class Welder {
public:
    // Holds a reference: the vector must outlive the welder, and the stored indices count on
    // nobody else reordering it.
    explicit Welder(std::vector<API_Coord3D>& points) : points_(points) {}

    // Returns the index of a stored point close enough to p, or stores p. Comparison is with
    // stored points, so closeness does not chain: of 0, 0.8e-6 and 1.6e-6 on one axis, the second
    // joins the first and the third becomes a new point.
    UInt32 Add(const API_Coord3D& p)
    {
        const Cell cell = CellOf(p);
        // A cell is kWeld wide, so a match can lie in a neighbouring one: 0.9e-6 falls in cell 0
        // and 1.2e-6 in cell 1, yet they are one point. Farther cells cannot hold a match.
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                for (std::int64_t dz = -1; dz <= 1; ++dz) {
                    const auto it = cells_.find(Cell{cell.x + dx, cell.y + dy, cell.z + dz});
                    if (it == cells_.end()) continue;
                    for (const UInt32 index : it->second) {
                        const API_Coord3D& q = points_[index];
                        if (std::fabs(q.x - p.x) <= kWeld && std::fabs(q.y - p.y) <= kWeld &&
                            std::fabs(q.z - p.z) <= kWeld) {
                            return index;
                        }
                    }
                }
            }
        }
        points_.push_back(p);
        const auto index = static_cast<UInt32>(points_.size() - 1);
        cells_[cell].push_back(index);
        return index;
    }

private:
    struct Cell {
        std::int64_t x;
        std::int64_t y;
        std::int64_t z;
        bool operator==(const Cell&) const = default;
    };
    struct CellHash {
        std::size_t operator()(const Cell& c) const noexcept
        {
            std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
            h ^= static_cast<std::uint64_t>(c.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
            h ^= static_cast<std::uint64_t>(c.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
            return static_cast<std::size_t>(h);
        }
    };

    // Coordinates beyond 1e9 m (or not numbers) share the outermost cells: they are compared all the same.
    static std::int64_t Index(double v)
    {
        // Converting a double outside the integer's range is undefined, so the limit is tested
        // first. A value that is not a number fails both comparisons and gets the negative end.
        // The limit also leaves room for the steps to neighbouring cells.
        const double cell = std::floor(v / kWeld);
        constexpr double limit = 1e15;
        return cell < limit && cell > -limit ? static_cast<std::int64_t>(cell) : cell >= limit ? 1000000000000000LL : -1000000000000000LL;
    }
    static Cell CellOf(const API_Coord3D& p) { return Cell{Index(p.x), Index(p.y), Index(p.z)}; }

    std::vector<API_Coord3D>& points_;
    std::unordered_map<Cell, std::vector<UInt32>, CellHash> cells_;
};

// Even-odd test of a point against a loop, in the plane that drops the axis of the normal's largest part.
bool Inside(const std::vector<API_Coord3D>& v, const Loop& loop, const API_Coord3D& p, const Vec& normal)
{
    const double ax = std::fabs(normal.x);
    const double ay = std::fabs(normal.y);
    const double az = std::fabs(normal.z);
    // Dropping the axis with the largest part keeps the projected loop from shrinking to a line. A
    // normal of (0, 0, 1) leaves x and y.
    const int dropped = az >= ax && az >= ay ? 2 : ay >= ax ? 1 : 0;
    auto u = [dropped](const API_Coord3D& q) { return dropped == 0 ? q.y : q.x; };
    auto w = [dropped](const API_Coord3D& q) { return dropped == 2 ? q.y : q.z; };
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const API_Coord3D& a = v[loop[i]];
        const API_Coord3D& b = v[loop[j]];
        // The first test holds when the edge's ends lie on different sides of p's level, so the
        // divisor is not zero. As it uses > for both ends, a corner exactly at that level is not
        // counted twice.
        if ((w(a) > w(p)) != (w(b) > w(p)) && u(p) < (u(b) - u(a)) * (w(p) - w(a)) / (w(b) - w(a)) + u(a)) {
            inside = !inside;
        }
    }
    return inside;
}

// Loops of one plane of the normal made into polygons: those running counter-clockwise about the normal are
// outer contours, the others holes of the smallest outer contour around them.
void AddPolygons(const std::vector<API_Coord3D>& v, std::vector<Loop> loops, const Vec& normal,
                 const API_OverriddenAttribute& material, std::vector<LoopPolygon>& out)
{
    std::vector<std::pair<Loop, double>> outers;
    std::vector<Loop> holes;
    for (Loop& loop : loops) {
        DropRepeats(loop);
        if (loop.size() < 3) continue;
        // Twice the area, signed by the direction about the normal, which therefore has to be of
        // unit length. Loops between the two limits are dropped as having no area.
        const double area = Dot(Newell(v, loop), normal);
        if (area > kTinyArea) outers.emplace_back(std::move(loop), area);
        else if (area < -kTinyArea) holes.push_back(std::move(loop));
    }
    std::vector<LoopPolygon> polygons(outers.size());
    for (std::size_t i = 0; i < outers.size(); ++i) {
        polygons[i].contours.push_back(outers[i].first);
        polygons[i].material = material;
    }
    for (Loop& hole : holes) {
        // The mean of the hole's corners stands for the hole in the test against the outer
        // contours.
        API_Coord3D centre{0.0, 0.0, 0.0};
        for (const UInt32 index : hole) {
            centre.x += v[index].x / static_cast<double>(hole.size());
            centre.y += v[index].y / static_cast<double>(hole.size());
            centre.z += v[index].z / static_cast<double>(hole.size());
        }
        std::size_t best = outers.size();
        for (std::size_t i = 0; i < outers.size(); ++i) {
            if (!Inside(v, outers[i].first, centre, normal)) continue;
            // With outer contours nested in each other, say of 100 and 10, the hole goes to the
            // one of 10, its nearest surroundings.
            if (best == outers.size() || outers[i].second < outers[best].second) best = i;
        }
        // polygons[i] was made from outers[i], so the index serves both. A hole with no contour
        // around it is dropped.
        if (best < outers.size()) polygons[best].contours.push_back(std::move(hole));
    }
    out.insert(out.end(), std::make_move_iterator(polygons.begin()), std::make_move_iterator(polygons.end()));
}

// The cut of one body: its vertices (with the crossing points added) and each vertex's side of the plane.
class Cutter {
public:
    // side is 1 to keep what is above the height and -1 to keep what is below. Multiplying by it
    // lets the rest of the class treat the kept side as positive: at height 2 with side -1, a
    // vertex at z = 1.5 has d = 0.5 and is kept.
    Cutter(const LoopBody& body, double height, int side)
        : body_(body), height_(height), side_(side), keep_{0.0, 0.0, static_cast<double>(side)}
    {
        out_.vertices = body.vertices;
        for (const API_Coord3D& p : body.vertices) {
            const double d = side * (p.z - height);
            sides_.push_back(d > kOnPlane ? 1 : d < -kOnPlane ? -1 : 0);
        }
    }

    // The caps come last, as they are found from the edges of the polygons already kept. The
    // result is moved out, so a cutter serves for one run.
    LoopBody Run()
    {
        for (const LoopPolygon& polygon : body_.polygons) Take(polygon);
        AddCaps();
        return std::move(out_);
    }

private:
    void Take(const LoopPolygon& polygon)
    {
        // Both words are meant relative to the kept side, not to the height: with side -1 a vertex
        // counted as above has the smaller z.
        bool below = false;
        bool above = false;
        for (const Loop& loop : polygon.contours) {
            for (const UInt32 index : loop) {
                below = below || sides_[index] < 0;
                above = above || sides_[index] > 0;
            }
        }
        // For side 1, a face in the plane with its normal down is the floor of the part above and
        // stays; one with its normal up is the top of what is cut away and goes.
        if (!below) {
            // Whole, or lying in the plane: kept when the solid it bounds lies on the kept side.
            if (above || Dot(Newell(out_.vertices, polygon), keep_) < 0.0) out_.polygons.push_back(polygon);
            return;
        }
        // A polygon without a vertex on the kept side is dropped here, even if it touches the
        // plane.
        if (above) Split(polygon);
    }

    // The point where the edge a-b crosses the plane, made once per edge.
    UInt32 Crossing(UInt32 a, UInt32 b)
    {
        // The key ignores direction, so the two polygons meeting at an edge get the same new
        // vertex. AddCaps relies on that to match their edges by number.
        const std::uint64_t key = EdgeKey(std::min(a, b), std::max(a, b));
        const auto it = crossings_.find(key);
        if (it != crossings_.end()) return it->second;
        const API_Coord3D& p = out_.vertices[std::min(a, b)];
        const API_Coord3D& q = out_.vertices[std::max(a, b)];
        // Runs asks only for edges whose ends lie strictly on opposite sides, so the divisor is
        // not zero. From z = 0 to z = 4 with the height at 1, t is 0.25.
        const double t = (height_ - p.z) / (q.z - p.z);
        // z is set to the height itself, without rounding. p and q refer into this vector and must
        // not be used after it has grown.
        out_.vertices.push_back(API_Coord3D{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), height_});
        // Keeps sides_ in step with out_.vertices, and marks the point as lying in the plane for
        // AddCaps.
        sides_.push_back(0);
        const auto index = static_cast<UInt32>(out_.vertices.size() - 1);
        crossings_.emplace(key, index);
        return index;
    }

    // The kept runs of a contour crossing the plane, each from where it enters the kept side to where it
    // leaves it; false when the contour stays on the kept side (it is then a loop of its own).
    bool Runs(const Loop& loop, std::vector<Loop>& runs)
    {
        if (std::none_of(loop.begin(), loop.end(), [this](UInt32 i) { return sides_[i] < 0; })) return false;
        std::vector<std::pair<UInt32, UInt32>> kept;
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const UInt32 a = loop[i];
            const UInt32 b = loop[(i + 1) % loop.size()];
            const int sa = sides_[a];
            const int sb = sides_[b];
            // Edges with a cut-away end and no end strictly on the kept side add nothing; an end
            // in the plane is then itself the entry or exit. For corners A, B kept and C, D cut
            // away, the pieces are A-B, B-X and Y-A, with X and Y the crossings.
            if (sa >= 0 && sb >= 0) kept.emplace_back(a, b);
            else if (sa < 0 && sb > 0) kept.emplace_back(Crossing(a, b), b);
            else if (sa > 0 && sb < 0) kept.emplace_back(a, Crossing(a, b));
        }
        // The whole contour lies off the kept side: it yields no run and, as true is returned, no
        // loop either.
        if (kept.empty()) return true;
        // Looks for a piece that does not go on from the one before it, so that a run passing the
        // contour's first corner is not broken there. For A-B, B-X, Y-A it is the third, and the
        // run becomes Y, A, B, X.
        std::size_t start = 0;
        while (start < kept.size() && kept[(start + kept.size() - 1) % kept.size()].second == kept[start].first) ++start;
        if (start == kept.size()) start = 0;
        Loop run{kept[start].first};
        for (std::size_t j = 0; j < kept.size(); ++j) {
            const auto& edge = kept[(start + j) % kept.size()];
            // A gap between two pieces is where the contour was on the other side; the run ends
            // and a new one starts.
            if (edge.first != run.back()) {
                runs.push_back(std::move(run));
                run = Loop{edge.first};
            }
            run.push_back(edge.second);
        }
        runs.push_back(std::move(run));
        return true;
    }

    void Split(const LoopPolygon& polygon)
    {
        // The first polygon that is split gives its material to the caps.
        if (!capMaterialSet_) {
            capMaterial_ = polygon.material;
            capMaterialSet_ = true;
        }
        const Vec normal = Normalized(Newell(out_.vertices, polygon));
        // The direction of the cut line in which the closing pieces run. For side 1 and a face
        // with normal (1, 0, 0) it is (0, 1, 0). A polygon that crosses the plane is not parallel
        // to it, so the cross product has a direction.
        const Vec along = Normalized(Cross(keep_, normal));
        std::vector<Loop> loops;
        std::vector<Loop> runs;
        for (const Loop& contour : polygon.contours) {
            // A contour the plane does not cut off, such as a hole wholly on the kept side, stays
            // a loop. The runs of the other contours are gathered together, since a cut hole joins
            // up with the outer contour.
            if (!Runs(contour, runs)) loops.push_back(contour);
        }
        // Along the cut line a run's exit is closed to the next run's entry: the kept side then lies to the
        // left of the closing piece.
        struct Event {
            double position;
            bool entry;
            std::size_t run;
        };
        std::vector<Event> events;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            events.push_back(Event{Dot(out_.vertices[runs[r].front()], along), true, r});
            events.push_back(Event{Dot(out_.vertices[runs[r].back()], along), false, r});
        }
        // At equal positions exits come first, so a run ending where another begins can be closed
        // to it there.
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.position < b.position || (a.position == b.position && !a.entry && b.entry);
        });
        // runs.size() stands for none yet. There are as many entries as exits, so once the pass
        // below gets through, every run has its own successor and the walk that follows stays in
        // range.
        std::vector<std::size_t> next(runs.size(), runs.size());
        std::deque<std::size_t> exits;
        for (const Event& event : events) {
            if (!event.entry) {
                exits.push_back(event.run);
            } else if (exits.empty()) {
                return;  // not a sound polygon: left out
            } else {
                // An arch kept above the plane has run A entering at 3 and leaving at 0, and run B
                // entering at 1 and leaving at 2. In order, A's exit goes to B and B's exit to A:
                // one loop with both feet closed.
                next[exits.front()] = event.run;
                exits.pop_front();
            }
        }
        std::vector<bool> done(runs.size(), false);
        for (std::size_t first = 0; first < runs.size(); ++first) {
            if (done[first]) continue;
            Loop loop;
            std::size_t r = first;
            while (!done[r]) {
                done[r] = true;
                // The closing piece needs no points of its own: it is the step from one run's last
                // point to the next run's first. Points doubled at such a joint are removed by
                // AddPolygons.
                loop.insert(loop.end(), runs[r].begin(), runs[r].end());
                r = next[r];
            }
            loops.push_back(std::move(loop));
        }
        // One polygon can become several, as when a cut parts two prongs; the direction of each
        // loop decides whether it is an outer contour or a hole.
        AddPolygons(out_.vertices, std::move(loops), normal, polygon.material, out_.polygons);
    }

    // The edges the kept polygons run once more one way than the other lie in the plane: run backwards they
    // close the cut.
    void AddCaps()
    {
        std::unordered_map<std::uint64_t, int> count;
        auto eachEdge = [this](auto&& f) {
            for (const LoopPolygon& polygon : out_.polygons) {
                for (const Loop& loop : polygon.contours) {
                    for (std::size_t i = 0; i < loop.size(); ++i) f(loop[i], loop[(i + 1) % loop.size()]);
                }
            }
        };
        eachEdge([&count](UInt32 a, UInt32 b) { ++count[EdgeKey(a, b)]; });
        std::vector<std::pair<UInt32, UInt32>> caps;
        std::unordered_map<std::uint64_t, int> open;
        eachEdge([&](UInt32 a, UInt32 b) {
            if (sides_[a] != 0 || sides_[b] != 0) return;
            const auto back = count.find(EdgeKey(b, a));
            // In a closed body each edge is run equally often both ways. What is left over in the
            // plane after the cut lacks the neighbour that was taken away.
            const int excess = count[EdgeKey(a, b)] - (back == count.end() ? 0 : back->second);
            int& taken = open[EdgeKey(a, b)];
            // The same directed edge may be visited several times. Run three times one way and
            // once the other, its excess is 2: the first two visits each add a cap edge and the
            // third adds none.
            if (taken < excess) {
                ++taken;
                caps.emplace_back(b, a);
            }
        });
        // Cap edges by the vertex they start from, for chaining them into loops.
        std::unordered_map<UInt32, std::vector<std::size_t>> from;
        for (std::size_t i = 0; i < caps.size(); ++i) from[caps[i].first].push_back(i);
        std::vector<bool> used(caps.size(), false);
        std::vector<Loop> loops;
        for (std::size_t i = 0; i < caps.size(); ++i) {
            if (used[i]) continue;
            used[i] = true;
            Loop loop{caps[i].first};
            UInt32 at = caps[i].second;
            bool closed = true;
            while (at != caps[i].first) {
                std::size_t found = caps.size();
                // Where several cap edges leave one vertex, the first unused one is taken.
                for (const std::size_t k : from[at]) {
                    if (!used[k]) {
                        found = k;
                        break;
                    }
                }
                // A chain that cannot get back to its start is dropped, and its edges stay used.
                if (found == caps.size()) {
                    closed = false;
                    break;
                }
                used[found] = true;
                loop.push_back(at);
                at = caps[found].second;
            }
            if (closed) loops.push_back(std::move(loop));
        }
        // When the plane passes along existing edges and splits nothing, the material of the
        // body's first polygon serves; an empty body leaves the default.
        const API_OverriddenAttribute material =
            capMaterialSet_ || body_.polygons.empty() ? capMaterial_ : body_.polygons.front().material;
        // The cap faces away from the kept side: for side 1 its normal is (0, 0, -1). Loops
        // running the other way about it become holes in the cap.
        AddPolygons(out_.vertices, std::move(loops), Vec{0.0, 0.0, -static_cast<double>(side_)}, material,
                    out_.polygons);
    }

    // The body is not copied, so it must live until Run has returned.
    const LoopBody& body_;
    double height_;
    int side_;
    Vec keep_;
    LoopBody out_;
    std::vector<int> sides_;
    std::unordered_map<std::uint64_t, UInt32> crossings_;
    API_OverriddenAttribute capMaterial_ = {};
    bool capMaterialSet_ = false;
};

}  // namespace

// m is read as three rows of four, with the shift in m[3], m[7] and m[11]. Points are transformed
// before they are welded, so the tolerance applies to the resulting coordinates.
LoopBody ToLoopBody(const HostBody& body, const double* m)
{
    LoopBody out;
    Welder welder(out.vertices);
    std::vector<UInt32> joined;
    joined.reserve(body.vertices.size());
    for (const API_Coord3D& p : body.vertices) {
        joined.push_back(welder.Add(API_Coord3D{m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                                                m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                                                m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]}));
    }
    for (const HostBodyPolygon& polygon : body.polygons) {
        LoopPolygon loops;
        loops.material = polygon.material;
        Loop loop;
        // Ends the current contour. Welding can leave one with fewer than three different points,
        // and such a contour is left out; loop is emptied for the next in both cases.
        auto finish = [&]() {
            DropRepeats(loop);
            if (loop.size() >= 3) loops.contours.push_back(std::move(loop));
            loop.clear();
        };
        for (const Int32 edge : polygon.edges) {
            if (edge == 0) {
                finish();
                continue;
            }
            // Edge numbers count from 1 and a negative one is run backwards: -3 means edges[2]
            // from vertex2 to vertex1. The starting vertex is enough, as the next edge begins
            // where this one ends. Vertex numbers count from 1 too.
            const HostBodyEdge& e = body.edges[static_cast<std::size_t>(std::abs(edge) - 1)];
            loop.push_back(joined[(edge > 0 ? e.vertex1 : e.vertex2) - 1]);
        }
        // The last contour has no 0 after it and is ended here.
        finish();
        if (!loops.contours.empty()) out.polygons.push_back(std::move(loops));
    }
    return out;
}

// True when each directed edge is run as often as its reverse, so that no side of a polygon lacks
// a neighbour. A body without polygons does not count as closed.
bool IsClosed(const LoopBody& body)
{
    if (body.polygons.empty()) return false;
    std::unordered_map<std::uint64_t, int> count;
    for (const LoopPolygon& polygon : body.polygons) {
        for (const Loop& loop : polygon.contours) {
            for (std::size_t i = 0; i < loop.size(); ++i) ++count[EdgeKey(loop[i], loop[(i + 1) % loop.size()])];
        }
    }
    for (const auto& [key, n] : count) {
        // The low half of the key is the edge's end and the high half its start, so this looks up
        // the reverse.
        const auto back = count.find(EdgeKey(static_cast<UInt32>(key & 0xFFFFFFFFu), static_cast<UInt32>(key >> 32)));
        if (back == count.end() || back->second != n) return false;
    }
    return true;
}

LoopBody Cut(const LoopBody& body, double height, int side) { return Cutter(body, height, side).Run(); }

// Goes back to numbered edges shared between polygons. Vertices and edges are numbered from 1 in
// the order they are first met, so vertices that no polygon uses after a cut are left behind.
HostBody ToHostBody(const LoopBody& body)
{
    HostBody out;
    std::unordered_map<UInt32, UInt32> vertex;
    std::unordered_map<std::uint64_t, Int32> edge;
    auto number = [&](UInt32 v) {
        const auto [it, added] = vertex.emplace(v, static_cast<UInt32>(out.vertices.size() + 1));
        if (added) out.vertices.push_back(body.vertices[v]);
        return it->second;
    };
    for (const LoopPolygon& polygon : body.polygons) {
        HostBodyPolygon made;
        made.material = polygon.material;
        for (std::size_t c = 0; c < polygon.contours.size(); ++c) {
            // A 0 parts the contours, which is free for this as edge numbers start at 1.
            if (c > 0) made.edges.push_back(0);
            const Loop& loop = polygon.contours[c];
            for (std::size_t i = 0; i < loop.size(); ++i) {
                const UInt32 a = number(loop[i]);
                const UInt32 b = number(loop[(i + 1) % loop.size()]);
                const auto it = edge.find(EdgeKey(std::min(a, b), std::max(a, b)));
                if (it != edge.end()) {
                    // The sign tells whether this polygon runs the edge as it was stored. If edge
                    // 1 was stored as 1 to 2, the neighbour running 2 to 1 gets -1.
                    made.edges.push_back(out.edges[static_cast<std::size_t>(it->second - 1)].vertex1 == a ? it->second
                                                                                                          : -it->second);
                    continue;
                }
                out.edges.push_back(HostBodyEdge{a, b});
                const auto k = static_cast<Int32>(out.edges.size());
                edge.emplace(EdgeKey(std::min(a, b), std::max(a, b)), k);
                made.edges.push_back(k);
            }
        }
        Vec n = Normalized(Newell(body.vertices, polygon));
        // A polygon without area has no direction of its own and gets the upward one, so that the
        // stored normal has unit length.
        if (Dot(n, n) == 0.0) n = Vec{0.0, 0.0, 1.0};
        out.normals.push_back(API_Vector3D{n.x, n.y, n.z});
        // Taken after the push, the size is the number of the new normal, counting from 1.
        made.normal = static_cast<Int32>(out.normals.size());
        out.polygons.push_back(std::move(made));
    }
    return out;
}

}  // namespace HostModel
