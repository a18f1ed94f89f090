/*
 * Exercises the triangulation of 2D polygons and the crossing tests it rests on. Builders produce
 * counter-clockwise shapes and pass them through Measured, so that the stored area and extremes
 * are there to compare with. Results are judged in two ways: ExpectTiles checks the geometry with
 * its own arithmetic, and the Reference functions repeat the cutting procedure so that corners,
 * their order and stored areas can be compared exactly. The reference takes reflex vertices, cut
 * candidates and segment tests from the polygon class itself, so a change in those moves both
 * sides, and it takes the literal expectations or the geometric check to notice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "CKivAreaCoord2D.h"

namespace {

using Pt = CKivCoord2D;
using Triangles = std::vector<std::vector<Pt>>;

// Fills in the vertices only. The stored area and extremes stay as the constructor left them, so a
// test that reads polygon.area has to go through Measured as well.
CKivAreaCoord2D Polygon(std::initializer_list<Pt> points)
{
    CKivAreaCoord2D polygon;
    polygon.assign(points);
    return polygon;
}

// Works on its by-value copy and returns it. SetArea turns a clockwise outline round, so vertex
// indices refer to the order after this call.
CKivAreaCoord2D Measured(CKivAreaCoord2D polygon)
{
    polygon.SetArea();
    polygon.SetMaxMin();
    return polygon;
}

// Drops the stored area and extremes and leaves plain coordinates, so that results can be set
// against literal lists.
Triangles Corners(const CKivAreaCoord2DArray& triangles)
{
    Triangles corners;
    for (const CKivAreaCoord2D& t : triangles) corners.emplace_back(t.begin(), t.end());
    return corners;
}

// Compares without tolerance and with order significant: the same triangle starting at another
// corner counts as different. Exact equality is workable because triangle corners are copies of
// polygon vertices, not computed points.
bool SameCorners(const Triangles& a, const Triangles& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (std::size_t k = 0; k < a[i].size(); ++k)
            if (a[i][k].x != b[i][k].x || a[i][k].y != b[i][k].y) return false;
    }
    return true;
}

// ---- shapes, all counter-clockwise ----

CKivAreaCoord2D Regular(int n, double radius)
{
    CKivAreaCoord2D polygon;
    for (int i = 0; i < n; ++i) {
        // Equal steps counter-clockwise from (radius, 0). The index stops at n - 1, so the first
        // vertex is not repeated at the end.
        const double angle = 2.0 * std::numbers::pi * i / n;
        polygon.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return Measured(polygon);
}

// Points alternately on two radii.
CKivAreaCoord2D Star(int points, double outer, double inner)
{
    CKivAreaCoord2D polygon;
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = std::numbers::pi * i / points;
        // Even indices lie on the outer circle, odd ones on the inner. The inner vertices are
        // reflex while inner is below outer * cos(pi / points); for Star(40, 10, 9.5) that limit
        // is about 9.97, so even this flat star has 40 of them.
        const double r = i % 2 == 0 ? outer : inner;
        polygon.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    return Measured(polygon);
}

// Teeth of width 1 and height `depth` above a base of height 1, gaps of width 1 between them.
CKivAreaCoord2D TeethComb(int teeth, double depth)
{
    // The base runs left to right and the teeth are added right to left, which keeps the outline
    // counter-clockwise. Two teeth of depth 1 give (0,0), (3,0), (3,2), (2,2), (2,1), (1,1),
    // (1,2), (0,2); in general there are 4 * teeth vertices.
    CKivAreaCoord2D polygon = Polygon({Pt(0, 0), Pt(2.0 * teeth - 1, 0)});
    for (int k = teeth - 1; k >= 0; --k) {
        polygon.emplace_back(2.0 * k + 1, 1 + depth);
        polygon.emplace_back(2.0 * k, 1 + depth);
        // The leftmost tooth has no gap after it: its left side runs straight down to (0, 0) and
        // closes the outline.
        if (k == 0) break;
        polygon.emplace_back(2.0 * k, 1);
        polygon.emplace_back(2.0 * k - 1, 1);
    }
    return Measured(polygon);
}

// A band of width 1 winding `turns` times outwards around the origin, its inner and outer walls on Archimedean
// spirals.
CKivAreaCoord2D Spiral(int turns, int stepsPerTurn)
{
    const int steps = turns * stepsPerTurn;
    const auto at = [stepsPerTurn](int k, double offset) {
        const double angle = 2.0 * std::numbers::pi * k / stepsPerTurn;
        // The radius grows by 2 per turn and the band takes up 1 of that, so a gap of 1 stays
        // between windings and the walls never meet. With offset 0 the wall starts at radius 1 and
        // has reached 3 after one turn.
        const double r = 1.0 + 2.0 * angle / (2.0 * std::numbers::pi) + offset;
        return Pt(r * std::cos(angle), r * std::sin(angle));
    };
    CKivAreaCoord2D polygon;
    // The outer wall goes out and the inner wall comes back, which keeps the band on the left of
    // the outline. Both loops include k = steps, so there are 2 * (steps + 1) vertices: Spiral(3,
    // 16) has 98.
    for (int k = 0; k <= steps; ++k) polygon.push_back(at(k, 1.0));
    for (int k = steps; k >= 0; --k) polygon.push_back(at(k, 0.0));
    return Measured(polygon);
}

// A simple polygon of random radii around the origin.
CKivAreaCoord2D RandomStarShaped(std::mt19937& random, int n)
{
    std::uniform_real_distribution<double> radius(1.0, 10.0);
    CKivAreaCoord2D polygon;
    for (int i = 0; i < n; ++i) {
        // The angles rise in equal steps and only the radius is random, so each edge stays in its
        // own sector and no two edges can cross. This needs n to be at least 3.
        const double angle = 2.0 * std::numbers::pi * i / n;
        const double r = radius(random);
        polygon.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    return Measured(polygon);
}

// ---- an independent check that triangles tile a polygon ----

double Orient(const Pt& a, const Pt& b, const Pt& c)
{
    // Twice the signed area of the triangle: positive when c lies to the left of the direction
    // from a to b, zero when the three points are in line.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// True when each segment has its ends on strictly opposite sides of the other. Shared ends and
// collinear overlaps give orientations near 0 and do not count, which matters because triangle
// corners are polygon vertices and triangle sides are often polygon edges.
bool ProperlyCross(const Pt& a, const Pt& b, const Pt& c, const Pt& d)
{
    constexpr double eps = 1e-12;
    const double o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    return ((o1 > eps && o2 < -eps) || (o1 < -eps && o2 > eps)) && ((o3 > eps && o4 < -eps) || (o3 < -eps && o4 > eps));
}

// Every triangle is made of the polygon's vertices, turns counter-clockwise, has its centroid inside, no
// polygon vertex strictly inside and no edge crossing the boundary; and their areas add up to the polygon's.
// Triangles inside the polygon whose areas sum to its area cover it without overlap.
void ExpectTiles(const CKivAreaCoord2D& polygon, const CKivAreaCoord2DArray& triangles)
{
    // A simple polygon of n vertices splits into n - 2 triangles. The subtraction is unsigned, so
    // the polygon needs at least 2 vertices, and its stored area must be set for the last check. A
    // failing ASSERT leaves this function, not the calling test.
    ASSERT_EQ(triangles.size(), polygon.size() - 2);
    double sum = 0.0;
    for (const CKivAreaCoord2D& t : triangles) {
        ASSERT_EQ(t.size(), 3u);
        for (const Pt& corner : t) {
            const bool isVertex = std::any_of(polygon.begin(), polygon.end(), [&corner](const Pt& p) {
                return p.x == corner.x && p.y == corner.y;
            });
            ASSERT_TRUE(isVertex);
        }
        const double area = t.Area();
        ASSERT_GT(area, 0.0);
        sum += area;
        const Pt centroid((t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3);
        // A triangle spanning a notch may have sides that cross no edge, so the crossing check
        // alone would let it through; its centroid lies outside the polygon.
        ASSERT_EQ(polygon.InArea(centroid, 1e-9, 1e-9), 1);
        for (const Pt& p : polygon) {
            // The margin scales with the triangle, so its own corners and vertices lying on its
            // sides, with orientations near 0, are not taken for interior points.
            const double scale = 1e-9 * area;
            const bool inside = Orient(t[0], t[1], p) > scale && Orient(t[1], t[2], p) > scale &&
                                Orient(t[2], t[0], p) > scale;
            ASSERT_FALSE(inside);
        }
        for (int k = 0; k < 3; ++k)
            for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
                ASSERT_FALSE(ProperlyCross(t[k], t[(k + 1) % 3], polygon[j], polygon[i]));
    }
    EXPECT_NEAR(sum, polygon.area, 1e-9 * polygon.area);
}

// ---- the method as written, step by step, to compare the implementation with ----

bool ReferenceTriangulate(const CKivAreaCoord2D& polygon, CKivAreaCoord2DArray& out);

// Tests the edges one at a time, passing the index of each edge's first vertex, as a yardstick for
// the overload that checks the whole outline. An empty polygon passes: size() - 1 wraps around,
// but the loop body never runs.
bool ReferenceCheckCross2(const CKivAreaCoord2D& polygon)
{
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        if (!polygon.CheckCross2(polygon[j], polygon[i], static_cast<int>(j))) return false;
    return true;
}

// Takes one triangle on the base edge 0-1, then cuts the two pieces beside it, the first piece
// before the second. Triangles already appended stay in out when a piece fails. Both pieces have
// fewer vertices than the polygon, so the recursion ends.
bool ReferenceConvex(const CKivAreaCoord2D& polygon, CKivAreaCoord2DArray& out)
{
    const std::size_t n = polygon.size();
    if (n < 3) return false;
    int best = -1;
    // Starts at the largest double, so that the first apex of positive area is accepted whatever
    // its distances are.
    double dA = 1.7976931348623157e308, dB = dA;
    for (std::size_t k = 2; k < n; ++k) {
        const double d1 = std::sqrt((polygon[k].x - polygon[0].x) * (polygon[k].x - polygon[0].x) +
                                    (polygon[k].y - polygon[0].y) * (polygon[k].y - polygon[0].y));
        const double d2 = std::sqrt((polygon[k].x - polygon[1].x) * (polygon[k].x - polygon[1].x) +
                                    (polygon[k].y - polygon[1].y) * (polygon[k].y - polygon[1].y));
        // A candidate may be no farther than the current best from either base end; being nearer
        // to one end is not enough. In the unit square vertex 2 has distances 1.414 and 1, and
        // vertex 3 has 1 and 1.414, so vertex 3 fails the second test and the apex stays 2. When
        // both distances tie, the later vertex wins.
        if (d1 <= dA && d2 <= dB && Polygon({polygon[0], polygon[1], polygon[k]}).Area() > 0) {
            best = static_cast<int>(k);
            dA = d1;
            dB = d2;
        }
    }
    if (best < 0) return false;
    out.push_back(Polygon({polygon[0], polygon[1], polygon[static_cast<std::size_t>(best)]}));
    CKivAreaCoord2D first, second;
    // The pieces are vertices 1 to best, and best to the end plus vertex 0, so each contains one
    // of the triangle's new sides. With best = 2 the first piece is a bare edge of two vertices
    // and yields nothing below.
    first.assign(polygon.begin() + 1, polygon.begin() + best + 1);
    second.assign(polygon.begin() + best, polygon.end());
    second.push_back(polygon[0]);
    for (const CKivAreaCoord2D* piece : {&first, &second}) {
        // Larger pieces go back through the general method, as they may have reflex corners. A
        // piece of three vertices is appended as it stands, without a test of its orientation.
        if (piece->size() >= 4 && !ReferenceTriangulate(*piece, out)) return false;
        if (piece->size() == 3) out.push_back(*piece);
    }
    return true;
}

// Cuts along a diagonal from a reflex vertex and recurses into both halves. If a half crosses
// itself or cannot be triangulated, the next candidate is tried, then the next reflex vertex, so
// this is a search with backtracking. Without reflex vertices the convex method takes over.
bool ReferenceTriangulate(const CKivAreaCoord2D& polygon, CKivAreaCoord2DArray& out)
{
    const std::vector<int> reflex = polygon.IsOukata();
    const int n = static_cast<int>(polygon.size());
    if (reflex.empty()) {
        if (n == 3) {
            // The polygon itself is copied, so its stored values travel with the triangle, unlike
            // those of triangles built from bare points.
            out.push_back(polygon);
            return true;
        }
        return n < 3 ? false : ReferenceConvex(polygon, out);
    }
    for (int r : reflex) {
        for (int c : polygon.CutBlockSearchNearistPoint(r)) {
            // Copied and then cleared instead of built empty: clearing removes the vertices but
            // keeps the stored area and extremes, which is how the halves inherit them.
            CKivAreaCoord2D a = polygon, b = polygon;
            a.clear();
            b.clear();
            // The walk wraps round at n. In the L-shape with r = 3 and c = 0, a becomes 3, 4, 5, 0
            // and b becomes 0, 1, 2, 3. Both halves keep the direction of the polygon and both
            // contain the diagonal.
            for (int k = r; k != c; k = (k + 1) % n) a.push_back(polygon[static_cast<std::size_t>(k)]);
            const Pt& far = polygon[static_cast<std::size_t>(c)];
            if (!(far == a.front()) && !(far == a.back())) a.push_back(far);
            for (int k = c;; k = (k + 1) % n) {
                b.push_back(polygon[static_cast<std::size_t>(k)]);
                if (k == r) break;
            }
            if (!(far == b.front()) && !(far == b.back())) b.push_back(far);
            if (ReferenceCheckCross2(a) && ReferenceCheckCross2(b)) {
                // Collected apart from out, so that a failure in the second half does not leave
                // the triangles of the first behind.
                CKivAreaCoord2DArray part;
                if (ReferenceTriangulate(a, part) && ReferenceTriangulate(b, part)) {
                    out.insert(out.end(), part.begin(), part.end());
                    return true;
                }
            }
        }
    }
    return false;
}

// ---- the cases of the method ----

TEST(CKivAreaCoord2DTriangulate, ATriangleGivesItself)
{
    const CKivAreaCoord2D triangle = Measured(Polygon({Pt(0, 0), Pt(2, 0), Pt(0, 1)}));
    CKivAreaCoord2DArray out;
    ASSERT_TRUE(triangle.Triangulate(out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(SameCorners(Corners(out), {{Pt(0, 0), Pt(2, 0), Pt(0, 1)}}));
    // A copy of the polygon, its stored values included.
    EXPECT_EQ(out[0].area, 1.0);
    EXPECT_EQ(out[0].maxX, 2.0);
}

TEST(CKivAreaCoord2DTriangulate, SquareTakesTheNearestApexFirst)
{
    const CKivAreaCoord2D square = Measured(Polygon({Pt(0, 0), Pt(1, 0), Pt(1, 1), Pt(0, 1)}));
    CKivAreaCoord2DArray out;
    ASSERT_TRUE(square.Triangulate(out));
    EXPECT_TRUE(SameCorners(Corners(out), {{Pt(0, 0), Pt(1, 0), Pt(1, 1)}, {Pt(1, 1), Pt(0, 1), Pt(0, 0)}}));
    // Triangles of the convex method hold no stored values.
    for (const CKivAreaCoord2D& t : out) {
        EXPECT_EQ(t.area, 0.0);
        EXPECT_EQ(t.minX, 0.0);
        EXPECT_EQ(t.maxY, 0.0);
    }
}

TEST(CKivAreaCoord2DTriangulate, LShapeIsCutFromItsReflexVertex)
{
    const CKivAreaCoord2D shape =
        Measured(Polygon({Pt(0, 0), Pt(2, 0), Pt(2, 1), Pt(1, 1), Pt(1, 2), Pt(0, 2)}));
    // Vertex 3 is (1, 1). Its neighbours 2 and 4 are not among the candidates, and the three that
    // are all lie at distance sqrt(2).
    EXPECT_EQ(shape.CutBlockSearchNearistPoint(3), (std::vector<int>{0, 1, 5}));
    CKivAreaCoord2DArray out;
    ASSERT_TRUE(shape.Triangulate(out));
    // The cut goes from 3 to 0: the first two triangles come from the half 3, 4, 5, 0 and the last
    // two from 0, 1, 2, 3.
    EXPECT_TRUE(SameCorners(Corners(out), {{Pt(1, 1), Pt(1, 2), Pt(0, 2)},
                                           {Pt(0, 2), Pt(0, 0), Pt(1, 1)},
                                           {Pt(0, 0), Pt(2, 0), Pt(2, 1)},
                                           {Pt(2, 1), Pt(1, 1), Pt(0, 0)}}));
    // Pieces cut along a diagonal keep the stored values of the polygon they were cut from; the halves here
    // are convex quadrilaterals, so their triangles come from the convex method.
    EXPECT_EQ(out[0].area, 0.0);
    ExpectTiles(shape, out);
}

TEST(CKivAreaCoord2DTriangulate, TrianglesOfDiagonalsKeepTheStoredValues)
{
    // The reflex vertex 2 cuts off the triangle (2, 3, 4) as a half of its own.
    const CKivAreaCoord2D shape = Measured(Polygon({Pt(0, 0), Pt(4, 0), Pt(2, 1), Pt(4, 2), Pt(0, 2)}));
    CKivAreaCoord2DArray out;
    ASSERT_TRUE(shape.Triangulate(out));
    ExpectTiles(shape, out);
    bool sawKept = false;
    for (const CKivAreaCoord2D& t : out) {
        // Triangles of the convex method have a stored area of 0 and are skipped. A kept one
        // reports the area 6 of the whole shape although its own is 2, and sawKept makes sure that
        // at least one was compared.
        if (t.area == 0.0) continue;
        sawKept = true;
        EXPECT_EQ(t.area, shape.area);
        EXPECT_EQ(t.minX, shape.minX);
        EXPECT_EQ(t.maxX, shape.maxX);
        EXPECT_EQ(t.minY, shape.minY);
        EXPECT_EQ(t.maxY, shape.maxY);
    }
    EXPECT_TRUE(sawKept);
}

TEST(CKivAreaCoord2DTriangulate, FailuresLeaveTheListAsItWas)
{
    CKivAreaCoord2DArray out;
    // An unrelated triangle is put in first, so that either clearing the list or leaving partial
    // results in it would change the size.
    out.push_back(Polygon({Pt(9, 9), Pt(10, 9), Pt(9, 10)}));
    const std::vector<CKivAreaCoord2D> refused = {
        Polygon({}),
        Polygon({Pt(0, 0), Pt(1, 0)}),
        // Clockwise: every corner is reflex and no triangle can be taken.
        Polygon({Pt(0, 0), Pt(0, 1), Pt(1, 1), Pt(1, 0)}),
        Polygon({Pt(0, 0), Pt(0, 2), Pt(1, 2), Pt(1, 1), Pt(2, 1), Pt(2, 0)}),
        Polygon({Pt(0, 0), Pt(1, 1), Pt(1, 0)}),
        // Collinear: no apex with a positive area.
        Polygon({Pt(0, 0), Pt(1, 0), Pt(2, 0), Pt(3, 0)}),
    };
    for (const CKivAreaCoord2D& polygon : refused) {
        EXPECT_FALSE(polygon.Triangulate(out)) << polygon.size();
        ASSERT_EQ(out.size(), 1u);
    }
    // A clockwise polygon comes out counter-clockwise from SetArea and then triangulates.
    CKivAreaCoord2D clockwise = refused[3];
    clockwise.SetArea();
    clockwise.SetMaxMin();
    EXPECT_TRUE(clockwise.Triangulate(out));
    // The triangle that was there already plus 6 - 2 = 4 new ones.
    EXPECT_EQ(out.size(), 5u);
}

TEST(CKivAreaCoord2DTriangulate, ConvexMethodKeepsWhatItAppendedBeforeAFailure)
{
    // The apex is vertex 3: the triangle (0, 1, 3) and the piece (1, 2, 3) are appended, then the piece
    // (3, 4, 5, 0), which runs clockwise, cannot be cut.
    const CKivAreaCoord2D polygon = Polygon({Pt(-1, -3), Pt(0, 3), Pt(1, 2), Pt(-3, -2), Pt(2, 2), Pt(3, -1)});
    CKivAreaCoord2DArray out;
    EXPECT_FALSE(polygon.TriangulateOld(out));
    EXPECT_TRUE(SameCorners(Corners(out), {{Pt(-1, -3), Pt(0, 3), Pt(-3, -2)}, {Pt(0, 3), Pt(1, 2), Pt(-3, -2)}}));
    CKivAreaCoord2DArray reference;
    EXPECT_FALSE(ReferenceConvex(polygon, reference));
    EXPECT_TRUE(SameCorners(Corners(out), Corners(reference)));
}

struct CrossCase {
    Pt c, d;
    bool crossed;
};

TEST(CKivAreaCoord2DTriangulate, IsLineCrossed2)
{
    // An empty polygon will do, since both segments are passed in. Each case is tested against the
    // segment from (0, 0) to (10, 0).
    const CKivAreaCoord2D polygon;
    const std::vector<CrossCase> cases = {
        {Pt(5, -1), Pt(5, 1), true},
        {Pt(5, 0), Pt(5, 1), false},   // the crossing is at an end of c-d
        {Pt(2, 0), Pt(3, 0), true},    // collinear, c strictly inside
        {Pt(0, 0), Pt(0, 1), false},   // touching at a's end
        {Pt(-3, 0), Pt(0, 0), false},  // collinear, ending at a
        {Pt(5, 1e-7), Pt(6, -1e-7), true},
        {Pt(10, -1), Pt(10, 1), false},
        {Pt(5, 2), Pt(6, 1), false},
    };
    // Passed as the last argument and expected to keep its value of 7. The call after the loop
    // shows that the argument can be left out.
    Pt unused(7, 7);
    for (const CrossCase& c : cases) {
        Pt cc = c.c, dd = c.d;
        EXPECT_EQ(polygon.IsLineCrossed2(Pt(0, 0), Pt(10, 0), cc, dd, &unused), c.crossed) << c.c.x << "," << c.c.y;
    }
    EXPECT_TRUE(polygon.IsLineCrossed2(Pt(0, 0), Pt(1, 0), Pt(0.5, -10), Pt(0.5, 10)));
    EXPECT_EQ(unused.x, 7.0);
}

TEST(CKivAreaCoord2DTriangulate, CheckCross2)
{
    const CKivAreaCoord2D lShape = Polygon({Pt(0, 0), Pt(2, 0), Pt(2, 1), Pt(1, 1), Pt(1, 2), Pt(0, 2)});
    EXPECT_TRUE(lShape.CheckCross2());
    EXPECT_TRUE(Polygon({}).CheckCross2());
    EXPECT_FALSE(Polygon({Pt(0, 0), Pt(1, 1), Pt(1, 0), Pt(0, 1)}).CheckCross2()); // a bow tie
    // Vertex 3 lies 5e-7 above vertex 0 and on the closing edge from vertex 4, which is enough for
    // a refusal.
    EXPECT_FALSE(Polygon({Pt(0, 0), Pt(2, 0), Pt(2, 2), Pt(0, 0.0000005), Pt(0, 2)}).CheckCross2());
    // A segment against the L-shape's edges: through the notch it crosses, from a vertex it must not start.
    EXPECT_FALSE(lShape.CheckCross2(Pt(0.5, 1.5), Pt(1.5, 1.5), -1));
    EXPECT_TRUE(lShape.CheckCross2(Pt(0.5, 0.5), Pt(0.5, 1.5), -1));
    // The last argument names the vertex the segment starts from. With 3, the index of (1, 1),
    // touching the outline there is allowed; with -1 no vertex is exempt.
    EXPECT_FALSE(lShape.CheckCross2(Pt(1, 1), Pt(0.5, 0.5), -1));
    EXPECT_TRUE(lShape.CheckCross2(Pt(1, 1), Pt(0.5, 0.5), 3));
}

TEST(CKivAreaCoord2DTriangulate, CheckCross2AgreesWithEveryPairTested)
{
    // The fixed seed makes runs repeatable with one standard library. The engine's sequence is
    // standardised but the distributions are not, so another library may produce other polygons.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0.0, 10.0);
    std::uniform_int_distribution<int> choice(0, 3);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        CKivAreaCoord2D polygon = RandomStarShaped(random, 5 + round % 20);
        // Disturb some vertices: crossings, repeated and nearly repeated vertices, vertices on edges.
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            // Choice 3 leaves the vertex as it is, and so do 1 and 2 outside every third and every
            // fifth round, so that polygons which still pass remain in the mix.
            switch (choice(random)) {
            case 0: polygon[i] = Pt(coordinate(random), coordinate(random)); break;
            case 1: if (i > 0 && round % 3 == 0) polygon[i] = Pt(polygon[i - 1].x + 4e-7, polygon[i - 1].y); break;
            case 2:
                if (i > 1 && round % 5 == 0)
                    polygon[i] = polygon[i - 2].GetCoord(polygon[i - 1], 1.0 + 1e-9 * choice(random));
                break;
            default: break;
            }
        }
        const bool expected = ReferenceCheckCross2(polygon);
        refused += expected ? 0 : 1;
        ASSERT_EQ(polygon.CheckCross2(), expected) << round;
    }
    // Agreement would prove little if one outcome dominated completely: over 100 of the 400
    // polygons must be refused and at least one accepted.
    EXPECT_GT(refused, 100);
    EXPECT_LT(refused, 400);
}

// ---- shapes: every triangulation tiles its polygon ----

struct ShapeCase {
    // Becomes the suffix of the test name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    // Called in the test body, so registering the tests builds no polygons.
    std::function<CKivAreaCoord2D()> make;
};

class CKivAreaCoord2DTriangulateShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(CKivAreaCoord2DTriangulateShapes, TrianglesTileThePolygon)
{
    const CKivAreaCoord2D polygon = GetParam().make();
    CKivAreaCoord2DArray out;
    ASSERT_TRUE(polygon.Triangulate(out));
    ExpectTiles(polygon, out);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CKivAreaCoord2DTriangulateShapes,
    testing::Values(ShapeCase{"Convex5", [] { return Regular(5, 3); }},
                    ShapeCase{"Convex64", [] { return Regular(64, 10); }},
                    ShapeCase{"Rectangle", [] { return Measured(Polygon({Pt(0, 0), Pt(8, 0), Pt(8, 1), Pt(0, 1)})); }},
                    ShapeCase{"CollinearRun", [] {
                                  // On the base (0, 0)-(1, 0) the vertices (2, 0) and (3, 0) give
                                  // triangles of area 0, so the apex has to be found at y = 1.
                                  return Measured(Polygon({Pt(0, 0), Pt(1, 0), Pt(2, 0), Pt(3, 0), Pt(3, 1), Pt(0, 1)}));
                              }},
                    ShapeCase{"Star", [] { return Star(9, 10, 3); }},
                    ShapeCase{"ThinStar", [] { return Star(40, 10, 9.5); }},
                    ShapeCase{"Comb", [] { return TeethComb(12, 1); }},
                    ShapeCase{"DeepComb", [] { return TeethComb(30, 25); }},
                    ShapeCase{"Spiral", [] { return Spiral(3, 16); }},
                    ShapeCase{"LongSpiral", [] { return Spiral(8, 24); }},
                    ShapeCase{"U", [] {
                                  return Measured(Polygon({Pt(0, 0), Pt(3, 0), Pt(3, 3), Pt(2, 3), Pt(2, 1), Pt(1, 1),
                                                           Pt(1, 3), Pt(0, 3)}));
                              }}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(CKivAreaCoord2DTriangulate, RandomSimplePolygonsTileAndMatchTheMethod)
{
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const CKivAreaCoord2D polygon = RandomStarShaped(random, 4 + round % 30);
        CKivAreaCoord2DArray out, reference;
        ASSERT_TRUE(polygon.Triangulate(out)) << round;
        ExpectTiles(polygon, out);
        ASSERT_TRUE(ReferenceTriangulate(polygon, reference));
        ASSERT_TRUE(SameCorners(Corners(out), Corners(reference))) << round;
        // Stored areas tell inherited values from the zeros of the convex method, so this also
        // checks which way each triangle was produced.
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i].area, reference[i].area) << round;
    }
}

TEST(CKivAreaCoord2DTriangulate, SelfCrossingPolygonsMatchTheMethod)
{
    // Crossing edges make halves fail and diagonals be retried; the outcome must be the method's.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(0.0, 10.0);
    int succeeded = 0;
    for (int round = 0; round < 600; ++round) {
        CKivAreaCoord2D polygon;
        const int n = 4 + round % 4;
        for (int i = 0; i < n; ++i) polygon.emplace_back(coordinate(random), coordinate(random));
        polygon.SetArea();
        polygon.SetMaxMin();
        CKivAreaCoord2DArray out, reference;
        const bool result = polygon.Triangulate(out);
        ASSERT_EQ(result, ReferenceTriangulate(polygon, reference)) << round;
        // After a failure only the return value is compared. Tiling is not checked here, because
        // an outline that crosses itself has no well-defined inside to cover.
        if (result) {
            ++succeeded;
            ASSERT_TRUE(SameCorners(Corners(out), Corners(reference))) << round;
        }
    }
    EXPECT_GT(succeeded, 100);
}

TEST(CKivAreaCoord2DTriangulate, LargePolygonsTile)
{
    // The polygons have 2000, 4 * 500 = 2000 and 2 * (20 * 50 + 1) = 2002 vertices. ExpectTiles
    // does work proportional to triangles times vertices, so here only the count, the signs and
    // the sum of the areas are checked.
    for (const CKivAreaCoord2D& polygon : {Regular(2000, 50), TeethComb(500, 3), Spiral(20, 50)}) {
        CKivAreaCoord2DArray out;
        ASSERT_TRUE(polygon.Triangulate(out));
        ASSERT_EQ(out.size(), polygon.size() - 2);
        double sum = 0.0;
        for (const CKivAreaCoord2D& t : out) {
            ASSERT_GT(t.Area(), 0.0);
            sum += t.Area();
        }
        EXPECT_NEAR(sum, polygon.area, 1e-9 * polygon.area);
    }
}

} // namespace
