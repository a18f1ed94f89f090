/*
 * Checks polygon geometry, vertex editing, comparison and the two stored forms of polygons and
 * polygon lists. Small shapes with areas and angles that can be worked out by hand are built by
 * the helpers at the top. Area and extents are cached fields: SetArea and SetMaxMin fill them, and
 * the point-in-polygon tests run on shapes prepared that way. SetArea may also reverse the vertex
 * order, so it comes before anything that relies on vertex indices or direction. The archive form
 * carries the cached values, while the file record holds vertices only, so file round trips
 * compare just the vertices.
 */
#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "CKivAreaCoord2D.h"
#include "CKivFileIO.h"
#include "FixtureBytes.h"
#include "KivTempFolder.h"
#include "MemoryKivArchive.h"
#include "Truncations.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Bytes = std::vector<unsigned char>;
using Pt = CKivCoord2D;

// Sets the vertices alone, in the given order; area and extents are not computed. This suits tests
// of direction, angles and edges.
CKivAreaCoord2D Polygon(std::initializer_list<Pt> points)
{
    CKivAreaCoord2D polygon;
    polygon.assign(points);
    return polygon;
}

// Also fills the cached area and extents. A clockwise list comes back reversed, so indices may
// differ from the order passed in.
CKivAreaCoord2D Measured(std::initializer_list<Pt> points)
{
    CKivAreaCoord2D polygon = Polygon(points);
    polygon.SetArea();
    polygon.SetMaxMin();
    return polygon;
}

// Leaves the cached area and extents out of a comparison, for checks that concern only the vertex
// list.
std::vector<Pt> Vertices(const CKivAreaCoord2D& polygon)
{
    return std::vector<Pt>(polygon.begin(), polygon.end());
}

// A U-shaped polygon with a notch from the top: (1..2) x (1..3) is outside.
CKivAreaCoord2D Notched()
{
    // The 3 x 3 square has area 9 and the notch takes 1 x 2, which gives the area of 7 expected
    // below.
    return Measured({Pt(0, 0), Pt(3, 0), Pt(3, 3), Pt(2, 3), Pt(2, 1), Pt(1, 1), Pt(1, 3), Pt(0, 3)});
}

// A comb of unit teeth on a base of height 1, with level edges at every vertex height.
CKivAreaCoord2D Comb(int teeth)
{
    // Needs at least one tooth. Two teeth give (0,0) (3,0) (3,2) (2,2) (2,1) (1,1) (1,2) (0,2).
    CKivAreaCoord2D comb;
    comb.emplace_back(0, 0);
    comb.emplace_back(2.0 * teeth - 1, 0);
    // Teeth are added from right to left, which keeps the outline counter-clockwise after the
    // bottom edge. The gap to the next tooth is left out after the leftmost one, where the closing
    // edge takes over.
    for (int k = teeth - 1; k >= 0; --k) {
        comb.emplace_back(2.0 * k + 1, 2);
        comb.emplace_back(2.0 * k, 2);
        if (k > 0) {
            comb.emplace_back(2.0 * k, 1);
            comb.emplace_back(2.0 * k - 1, 1);
        }
    }
    comb.SetArea();
    comb.SetMaxMin();
    return comb;
}

// Reference even-odd test for points off the boundary.
bool ReferenceInside(const CKivAreaCoord2D& polygon, const Pt& p)
{
    // Toggled for each edge crossed to the right of p, so an odd number of crossings means inside.
    bool inside = false;
    const std::size_t n = polygon.size();
    // j trails i by one and starts at the last vertex, which brings in the closing edge.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Pt& a = polygon[i];
        const Pt& b = polygon[j];
        // Comparing both ends with the same strict test counts a crossing at a shared vertex
        // consistently and skips level edges, so the division by b.y - a.y never meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

TEST(CKivAreaCoord2D, AreaAndExtentsOfBothOrientations)
{
    CKivAreaCoord2D ccw = Polygon({Pt(0, 0), Pt(1, 0), Pt(1, 1), Pt(0, 1)});
    CKivAreaCoord2D cw = Polygon({Pt(0, 1), Pt(1, 1), Pt(1, 0), Pt(0, 0)});
    // Area() is signed by direction and changes nothing. SetArea() stores the absolute value and
    // turns a clockwise list round.
    EXPECT_EQ(ccw.Area(), 1.0);
    EXPECT_EQ(cw.Area(), -1.0);
    EXPECT_EQ(CKivAreaCoord2D().Area(), 0.0);

    ccw.SetArea();
    cw.SetArea();
    EXPECT_EQ(ccw.area, 1.0);
    EXPECT_EQ(cw.area, 1.0);
    // The clockwise list is reversed as a whole and now runs counter-clockwise.
    EXPECT_EQ(Vertices(cw), (std::vector<Pt>{Pt(0, 0), Pt(1, 0), Pt(1, 1), Pt(0, 1)}));
    EXPECT_GT(cw.Area(), 0.0);
    EXPECT_EQ(Vertices(ccw), (std::vector<Pt>{Pt(0, 0), Pt(1, 0), Pt(1, 1), Pt(0, 1)}));

    CKivAreaCoord2D notched = Notched();
    EXPECT_DOUBLE_EQ(notched.area, 7.0);
    CKivAreaCoord2D reversed = notched;
    // Reversing through the iterators bypasses the cache: the copied area is still 7 while Area()
    // computes -7 from the vertices.
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_DOUBLE_EQ(reversed.Area(), -7.0);
    reversed.SetArea();
    reversed.SetMaxMin();
    EXPECT_DOUBLE_EQ(reversed.area, 7.0);
    EXPECT_GT(reversed.Area(), 0.0);
    for (CKivAreaCoord2D* polygon : {&notched, &reversed}) {
        EXPECT_EQ(polygon->minX, 0.0);
        EXPECT_EQ(polygon->maxX, 3.0);
        EXPECT_EQ(polygon->minY, 0.0);
        EXPECT_EQ(polygon->maxY, 3.0);
    }
    // Every polygon runs counter-clockwise after SetArea, whatever it started as.
    CKivAreaCoord2D comb = Comb(5);
    EXPECT_GT(comb.Area(), 0.0);
    // The base is 2 * 5 - 1 = 9 wide and 1 high, and five unit teeth stand on it: 9 + 5 = 14.
    EXPECT_DOUBLE_EQ(comb.area, 3.0 * 5 - 1.0);

    // Without vertices the extents stay at inverted starting limits, minimum above maximum, so
    // they describe a box that contains nothing. A polygon on which SetMaxMin was not called has
    // zeros instead, as the archive test shows.
    CKivAreaCoord2D empty;
    empty.SetMaxMin();
    EXPECT_EQ(empty.minX, std::numeric_limits<double>::max());
    EXPECT_EQ(empty.minY, std::numeric_limits<double>::max());
    EXPECT_EQ(empty.maxX, -std::numeric_limits<double>::max());
    EXPECT_EQ(empty.maxY, -std::numeric_limits<double>::max());
    empty.SetArea();
    EXPECT_EQ(empty.area, 0.0);
}

// The expected value is 1 for inside, 0 for outside and -1 for on the boundary within the
// tolerance.
struct InAreaCase {
    const char* name;
    Pt p;
    int expected;
};

TEST(CKivAreaCoord2D, PointInSquare)
{
    const CKivAreaCoord2D square = Measured({Pt(0, 0), Pt(1, 0), Pt(1, 1), Pt(0, 1)});
    // Past the outer box the extents decide first, with a margin narrower than the edge tolerance
    // of 1e-5. A point 5e-7 outside still counts as boundary, one 5e-6 outside does not, yet 5e-6
    // on the inner side gives -1.
    const InAreaCase cases[] = {
        {"inside", Pt(0.5, 0.5), 1},
        {"outside", Pt(1.5, 0.5), 0},
        {"within the box margin and the edge tolerance", Pt(1.0000005, 0.5), -1},
        {"beyond the box margin", Pt(1.000005, 0.5), 0},
        {"inside within the edge tolerance", Pt(0.999995, 0.5), -1},
        {"vertex", Pt(0, 0), -1},
        {"on an edge", Pt(0.3, 1), -1},
        {"level with the bottom edge, outside", Pt(-0.5, 0), 0},
    };
    for (const InAreaCase& k : cases) EXPECT_EQ(square.InArea(k.p, 1e-5, 1e-5), k.expected) << k.name;
    // Two vertices enclose nothing, so even the midpoint of their segment is outside and not on
    // the boundary.
    EXPECT_EQ(Measured({Pt(0, 0), Pt(1, 1)}).InArea(Pt(0.5, 0.5), 1e-5, 1e-5), 0);

    // The edge distance is inclusive: with a tolerance of 2^-7 (exact in binary) a point inside at exactly that
    // distance from an edge is on the boundary, one a little farther is inside.
    const double tol = 0.0078125;
    EXPECT_EQ(square.InArea(Pt(0.5, 1 - tol), tol, tol), -1);
    EXPECT_EQ(square.InArea(Pt(1 - tol, 0.5), tol, tol), -1);
    // 1/1048576 is 2^-20, also exact in binary, so this point is farther from the edge than the
    // tolerance by precisely that amount.
    EXPECT_EQ(square.InArea(Pt(0.5, 1 - tol - 1.0 / 1048576), tol, tol), 1);
}

TEST(CKivAreaCoord2D, PointInConcaveAndNotchedPolygons)
{
    // The points at y = 0 share their height with the left and right vertices, where a crossing
    // must be counted once and not twice or not at all.
    const CKivAreaCoord2D diamond = Measured({Pt(0, -1), Pt(1, 0), Pt(0, 1), Pt(-1, 0)});
    EXPECT_EQ(diamond.InArea(Pt(0.5, 0), 1e-5, 1e-5), 1);
    EXPECT_EQ(diamond.InArea(Pt(-1.5, 0), 1e-5, 1e-5), 0);
    EXPECT_EQ(diamond.InArea(Pt(-0.5, 0), 1e-5, 1e-5), 1);

    const CKivAreaCoord2D notched = Notched();
    // The notch lies within the extents, so the full edge tolerance applies there: 9e-6 above the
    // floor is boundary and 2e-5 above is outside. Points level with the floor or the tops check
    // that level edges elsewhere do not disturb the result: at y = 1 both prongs are inside, at y
    // = 3 the gap between them is outside.
    const InAreaCase notchedCases[] = {
        {"left prong", Pt(0.5, 2), 1},
        {"in the notch", Pt(1.5, 2), 0},
        {"base", Pt(1.5, 0.5), 1},
        {"notch floor", Pt(1.5, 1), -1},
        {"just above the notch floor within tolerance", Pt(1.5, 1.000009), -1},
        {"just above the notch floor", Pt(1.5, 1.00002), 0},
        {"just below the notch floor", Pt(1.5, 0.99998), 1},
        {"top vertex", Pt(2, 3), -1},
        {"notch corner", Pt(1, 1), -1},
        {"level with the tops, in the notch", Pt(1.5, 3), 0},
        {"level with the notch floor, right prong", Pt(2.5, 1), 1},
        {"level with the notch floor, left prong", Pt(0.5, 1), 1},
        {"level with the notch floor, outside left", Pt(-0.5, 1), 0},
        {"on the notch wall", Pt(2, 2), -1},
        {"outside the box", Pt(3.5, 1), 0},
    };
    for (const InAreaCase& k : notchedCases) EXPECT_EQ(notched.InArea(k.p, 1e-5, 1e-5), k.expected) << k.name;

    // L-shape with a reflex corner: its concave region is outside.
    const CKivAreaCoord2D ell = Measured({Pt(0, 0), Pt(2, 0), Pt(2, 1), Pt(1, 1), Pt(1, 2), Pt(0, 2)});
    // This corner of the bounding box is cut away by the reflex vertex. The last two points share
    // y = 1: one is inside, the other lies on the level edge from (2,1) to (1,1).
    EXPECT_EQ(ell.InArea(Pt(1.5, 1.5), 1e-5, 1e-5), 0);
    EXPECT_EQ(ell.InArea(Pt(0.5, 1.5), 1e-5, 1e-5), 1);
    EXPECT_EQ(ell.InArea(Pt(0.5, 1), 1e-5, 1e-5), 1);
    EXPECT_EQ(ell.InArea(Pt(1.5, 1), 1e-5, 1e-5), -1);
}

TEST(CKivAreaCoord2D, PointInPolygonAgreesWithEvenOddAwayFromTheBoundary)
{
    // Points on every vertex level and between, avoiding the edges themselves.
    const CKivAreaCoord2D comb = Comb(6);
    const CKivAreaCoord2D notched = Notched();
    for (const CKivAreaCoord2D* polygon : {&comb, &notched}) {
        // Steps of 0.25 are exact in binary, so y hits the vertex levels 0, 1, 2 and 3 exactly.
        // The x values are -0.7, -0.3, 0.1, 0.5 and so on, an odd number of tenths, and so stay
        // clear of the upright walls at whole numbers. The comb ends at x = 11, within the range.
        for (double y = -0.5; y <= 3.5; y += 0.25) {
            for (double x = -0.7; x <= 13.0; x += 0.4) {
                const Pt p(x, y);
                // Points on level edges are left out because the reference has no boundary result
                // to compare with -1.
                if (polygon->IsOnline(p)) continue;
                const int expected = ReferenceInside(*polygon, p) ? 1 : 0;
                EXPECT_EQ(polygon->InArea(p, 1e-5, 1e-5), expected) << x << ", " << y;
            }
        }
    }
}

TEST(CKivAreaCoord2D, ReflexVerticesAndAngles)
{
    const CKivAreaCoord2D ell = Polygon({Pt(0, 0), Pt(2, 0), Pt(2, 1), Pt(1, 1), Pt(1, 2), Pt(0, 2)});
    // Vertex 3 is (1,1), the inner corner of the L. The result lists vertex indices, not points.
    EXPECT_EQ(ell.IsOukata(), std::vector<int>{3});
    EXPECT_TRUE(Polygon({Pt(0, 0), Pt(1, 0), Pt(2, 0), Pt(1, 1)}).IsOukata().empty());  // collinear is not reflex
    // Reflex is judged for a counter-clockwise outline. In this clockwise square all four corners
    // turn the other way and are reported.
    EXPECT_EQ(Polygon({Pt(0, 1), Pt(1, 1), Pt(1, 0), Pt(0, 0)}).IsOukata(), (std::vector<int>{0, 1, 2, 3}));

    // Angles are interior ones in radians: 270 degrees at the inner corner of the L and 90 at the
    // origin.
    EXPECT_DOUBLE_EQ(ell.get_pointangle2(3), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(ell.get_pointangle2(0), kPi / 2);
    // The code grows with the interior angle: -2 acute, -1 right, 0 obtuse, 1 straight, 2 between
    // 180 and 270 degrees, 3 for 270 and 4 beyond it.
    EXPECT_EQ(ell.check_pointtype2(3), 3);
    EXPECT_EQ(ell.check_pointtype2(0), -1);
    const CKivAreaCoord2D shapes = Polygon({Pt(0, 0), Pt(1, 0), Pt(2, 0), Pt(3, 1), Pt(2, 2), Pt(0, 1)});
    EXPECT_EQ(shapes.check_pointtype2(1), 1);  // straight
    EXPECT_EQ(shapes.check_pointtype2(2), 0);  // obtuse: 135 degrees
    EXPECT_EQ(Polygon({Pt(0, 0), Pt(4, 0), Pt(0, 1)}).check_pointtype2(1), -2);  // acute
    // At (1, 0.5) the neighbours open an outer wedge of about 83 degrees, which leaves about 277
    // inside.
    const CKivAreaCoord2D star = Polygon({Pt(0, 0), Pt(2, 0), Pt(1, 0.5), Pt(2, 2), Pt(0, 2)});
    EXPECT_EQ(star.check_pointtype2(2), 4);  // sharp reflex corner beyond 270 degrees
    // At (1, 1.5) the outer wedge is about 127 degrees, so the interior angle is about 233.
    const CKivAreaCoord2D dent = Polygon({Pt(0, 0), Pt(2, 0), Pt(2, 2), Pt(1, 1.5), Pt(0, 2)});
    EXPECT_EQ(dent.check_pointtype2(3), 2);
}

TEST(CKivAreaCoord2D, OnEdgeTest)
{
    // Plain vertices suffice here, since IsOnline works without SetArea or SetMaxMin. A distance
    // of 1e-5 from an edge still counts and 2e-5 does not; beyond a corner the same reach applies,
    // so 9e-6 past (2,0) is accepted.
    const CKivAreaCoord2D square = Polygon({Pt(0, 0), Pt(2, 0), Pt(2, 2), Pt(0, 2)});
    EXPECT_TRUE(square.IsOnline(Pt(1, 0)));
    EXPECT_TRUE(square.IsOnline(Pt(0, 1)));  // the closing edge
    EXPECT_TRUE(square.IsOnline(Pt(2, 2)));
    EXPECT_TRUE(square.IsOnline(Pt(1, 0.00001)));
    EXPECT_FALSE(square.IsOnline(Pt(1, 0.00002)));
    EXPECT_TRUE(square.IsOnline(Pt(2.000009, 0)));
    EXPECT_FALSE(square.IsOnline(Pt(2.00002, -0.00002)));
    EXPECT_FALSE(square.IsOnline(Pt(1, 1)));
    EXPECT_FALSE(CKivAreaCoord2D().IsOnline(Pt(0, 0)));

    // The list answers true when the point lies on the outline of one of its polygons, here the
    // second.
    CKivAreaCoord2DArray list;
    list.push_back(square);
    list.push_back(Polygon({Pt(5, 5), Pt(6, 5), Pt(6, 6)}));
    EXPECT_TRUE(list.IsOnline(Pt(5.5, 5)));
    EXPECT_FALSE(list.IsOnline(Pt(4, 4)));
}

TEST(CKivAreaCoord2D, CollinearVerticesAreRemoved)
{
    // A vertex is dropped when it lies less than 2.5e-5 from the line through its neighbours: 2e-5
    // goes, exactly 2.5e-5 stays, on either side. The first vertex is tested against the closing
    // edge. One or two vertices are no polygon, so the list is emptied and the call reports a
    // removal, while an already empty list reports none.
    struct Case {
        const char* name;
        CKivAreaCoord2D polygon;
        bool removed;
        std::vector<Pt> result;
    } cases[] = {
        {"middle vertex", Polygon({Pt(0, 0), Pt(1, 0), Pt(2, 0), Pt(2, 1), Pt(0, 1)}), true,
         {Pt(0, 0), Pt(2, 0), Pt(2, 1), Pt(0, 1)}},
        {"2e-5 off the line", Polygon({Pt(0, 0), Pt(1, 0.00002), Pt(2, 0), Pt(2, 1), Pt(0, 1)}), true,
         {Pt(0, 0), Pt(2, 0), Pt(2, 1), Pt(0, 1)}},
        {"3e-5 off the line", Polygon({Pt(0, 0), Pt(1, 0.00003), Pt(2, 0), Pt(2, 1), Pt(0, 1)}), false,
         {Pt(0, 0), Pt(1, 0.00003), Pt(2, 0), Pt(2, 1), Pt(0, 1)}},
        {"exactly 2.5e-5 off the line", Polygon({Pt(0, 0), Pt(1, 0.000025), Pt(2, 0), Pt(2, 1), Pt(0, 1)}), false,
         {Pt(0, 0), Pt(1, 0.000025), Pt(2, 0), Pt(2, 1), Pt(0, 1)}},
        {"exactly 2.5e-5 off on the other side", Polygon({Pt(0, 0), Pt(1, -0.000025), Pt(2, 0), Pt(2, 1), Pt(0, 1)}),
         false, {Pt(0, 0), Pt(1, -0.000025), Pt(2, 0), Pt(2, 1), Pt(0, 1)}},
        {"first vertex on the closing edge", Polygon({Pt(1, 0), Pt(2, 0), Pt(2, 1), Pt(0, 1), Pt(0, 0)}), true,
         {Pt(2, 0), Pt(2, 1), Pt(0, 1), Pt(0, 0)}},
        {"a run of collinear vertices", Polygon({Pt(0, 0), Pt(1, 0), Pt(2, 0), Pt(3, 0), Pt(3, 1), Pt(0, 1)}), true,
         {Pt(0, 0), Pt(3, 0), Pt(3, 1), Pt(0, 1)}},
        {"a repeated vertex", Polygon({Pt(0, 0), Pt(1, 0), Pt(1, 0), Pt(1, 1)}), true,
         {Pt(0, 0), Pt(1, 0), Pt(1, 1)}},
        {"two vertices", Polygon({Pt(0, 0), Pt(1, 0)}), true, {}},
        {"one vertex", Polygon({Pt(4, 4)}), true, {}},
        {"nothing to remove", Polygon({Pt(0, 0), Pt(1, 0), Pt(0, 1)}), false, {Pt(0, 0), Pt(1, 0), Pt(0, 1)}},
        {"empty", CKivAreaCoord2D(), false, {}},
    };
    // Taken by reference because DeleteOnLine edits the polygon in place and the result is checked
    // afterwards.
    for (Case& k : cases) {
        EXPECT_EQ(k.polygon.DeleteOnLine(), k.removed) << k.name;
        EXPECT_EQ(Vertices(k.polygon), k.result) << k.name;
    }
}

TEST(CKivAreaCoord2D, ArcPieces)
{
    // The three vertices are read as centre, start and end of an arc. A quarter of the unit circle
    // has area pi/4; the piece between chord and arc is that less the triangle of 0.5.
    const CKivAreaCoord2D quarter = Polygon({Pt(0, 0), Pt(1, 0), Pt(0, 1)});
    EXPECT_DOUBLE_EQ(quarter.GetArcArea(), kPi / 4);
    EXPECT_DOUBLE_EQ(quarter.GetArcCenterArea(), kPi / 4 - 0.5);
    const CKivAreaCoord2D half = Polygon({Pt(0, 0), Pt(1, 0), Pt(-1, 0)});
    EXPECT_DOUBLE_EQ(half.GetArcArea(), kPi / 2);
    // From a half turn upwards the chord piece is reported as 0, although the sector itself still
    // has an area.
    EXPECT_EQ(half.GetArcCenterArea(), 0.0);
    // The counter-clockwise sweep from the first end: three quarters.
    const CKivAreaCoord2D major = Polygon({Pt(1, 1), Pt(1, 3), Pt(3, 1)});
    // Radius 2 swept through 270 degrees, from straight up to the right: half of 4 times 3 pi / 2
    // is 3 pi.
    EXPECT_DOUBLE_EQ(major.GetArcArea(), 3 * kPi);
    EXPECT_EQ(major.GetArcCenterArea(), 0.0);
    EXPECT_EQ(Polygon({Pt(0, 0), Pt(1, 0)}).GetArcArea(), 0.0);
}

TEST(CKivAreaCoord2D, PointContainer)
{
    CKivAreaCoord2D polygon = Polygon({Pt(0, 0), Pt(1, 0), Pt(1, 1), Pt(0, 1)});
    // The calls go through the base class with 3D points. The polygon drops z when storing and
    // returns 0 for it.
    CKivObject& object = polygon;
    EXPECT_EQ(object.GetSize(), 4);
    EXPECT_TRUE(object.IsClosed());
    EXPECT_FALSE(object.IsCenter(0));
    EXPECT_TRUE(object.IsCCW());
    // An index one period out wraps: -1 becomes the last vertex, 3, and 5 becomes 5 - 4 = 1.
    EXPECT_EQ(object.GetCoord3D(-1), CKivCoord3D(0, 1, 0));
    EXPECT_EQ(object.GetCoord3D(5), CKivCoord3D(1, 0, 0));
    EXPECT_EQ(object.GetCoord3D(9), CKivCoord3D());  // more than one period out stays inside the list
    EXPECT_EQ(object.GetFrontCoord3D(), CKivCoord3D(0, 0, 0));
    EXPECT_EQ(object.GetBackCoord3D(), CKivCoord3D(0, 1, 0));

    // The new point goes behind the given index, so 0 places it second and -1 puts it in front of
    // the whole list.
    object.InsertPoint(0, CKivCoord3D(0.5, -0.5, 7));
    object.InsertPoint(-1, CKivCoord3D(-1, -1, 7));
    object.Append(CKivCoord3D(-0.5, 0.5, 7));
    EXPECT_EQ(Vertices(polygon), (std::vector<Pt>{Pt(-1, -1), Pt(0, 0), Pt(0.5, -0.5), Pt(1, 0), Pt(1, 1),
                                                  Pt(0, 1), Pt(-0.5, 0.5)}));
    // Indices refer to the list as already shortened: 0 removes (-1,-1), then 1 removes
    // (0.5,-0.5), then 4 removes (-0.5,0.5), which leaves the original four.
    object.DeletePoint(0);
    object.DeletePoint(1);
    object.DeletePoint(4);
    object.DeletePoint(9);  // out of range: nothing
    object.MovePoint(3, CKivCoord3D(0, 2, 5));
    object.SwapCoord(0, 1);
    EXPECT_EQ(Vertices(polygon), (std::vector<Pt>{Pt(1, 0), Pt(0, 0), Pt(1, 1), Pt(0, 2)}));
    object.SwapCoord(0, 1);
    // The shift is the first point minus the second, (3,3) - (1,1) = (2,2), added to each vertex;
    // z plays no part.
    object.MoveBlock(CKivCoord2D(3, 3), CKivCoord3D(1, 1, 50));
    EXPECT_EQ(Vertices(polygon), (std::vector<Pt>{Pt(2, 2), Pt(3, 2), Pt(3, 3), Pt(2, 4)}));
    polygon.SetArea();
    const double area = polygon.area;
    object.Clear();
    EXPECT_EQ(object.GetSize(), 0);
    EXPECT_EQ(polygon.area, area);  // the cache stays
    EXPECT_EQ(object.GetFrontCoord3D(), CKivCoord3D());
}

TEST(CKivAreaCoord2D, MoveEdges)
{
    CKivAreaCoord2D square = Polygon({Pt(0, 0), Pt(2, 0), Pt(2, 2), Pt(0, 2)});
    // Edge 0 runs from vertex 0 to vertex 1. A positive distance moves it to the left of its
    // direction, so both ends rise from y = 0 to 0.5 and the side edges follow.
    square.MoveLine(0, 0.5);  // inwards for a counter-clockwise polygon
    EXPECT_EQ(Vertices(square), (std::vector<Pt>{Pt(0, 0.5), Pt(2, 0.5), Pt(2, 2), Pt(0, 2)}));
    // Edge 3 joins the last vertex to the first. It is shifted parallel to itself until it passes
    // through the point; as the edge is upright, only x = -1 matters and y = 7 has no effect.
    square.MoveLine(3, CKivCoord3D(-1, 7, 0));  // the closing edge, through x = -1
    EXPECT_EQ(Vertices(square), (std::vector<Pt>{Pt(-1, 0.5), Pt(2, 0.5), Pt(2, 2), Pt(-1, 2)}));
}

TEST(CKivAreaCoord2D, Equality)
{
    const CKivAreaCoord2D a = Measured({Pt(0, 0), Pt(1, 0), Pt(1, 1), Pt(0, 1)});
    CKivAreaCoord2D b = a;
    // Equality is tolerant. A vertex may be off by 2e-5, and the cached area by 0.9e-5; the next
    // step brings the area to 1.1e-5, which only IsNearlyEqual accepts.
    b[2].x += 2e-5;
    EXPECT_EQ(a, b);
    b.area += 0.9e-5;
    EXPECT_EQ(a, b);
    b.area += 0.2e-5;
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.IsNearlyEqual(b));
    b.maxX += 0.0006;
    EXPECT_FALSE(a.IsNearlyEqual(b));
    // Starts again from a clean copy, so that the vertex shift of 3e-5 is the only difference.
    b = a;
    b[2].x += 3e-5;
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.IsNearlyEqual(b));  // vertices always by coincidence
    b.pop_back();
    EXPECT_NE(a, b);

    CKivAreaCoord2DArray l1, l2;
    EXPECT_EQ(l1, l2);
    l1.push_back(a);
    EXPECT_NE(l1, l2);
    l2.push_back(a);
    l2[0].area += 0.0003;
    EXPECT_NE(l1, l2);
    EXPECT_TRUE(l1.IsNearlyEqual(l2));
    // The list adds up the cached areas. Computed from the vertices the result would be 1, without
    // the 0.0003 added above.
    EXPECT_DOUBLE_EQ(l2.GetArea(), 1.0003);
}

TEST(CKivAreaCoord2D, CompareData)
{
    const CKivAreaCoord2D a = Polygon({Pt(0, 0), Pt(1, 0), Pt(1, 1)});
    CKivAreaCoord2D b = a;
    b[1].x = 1.5;
    std::vector<std::string> lines;
    a.CompareData("P", b, lines);
    // Vertices are numbered from 1 in the report, so index 1 appears as 2, followed by this
    // polygon's value and the other's. The equal y produces no line.
    EXPECT_EQ(lines, std::vector<std::string>{"P, 2, 1.000000, 1.500000"});
    lines.clear();
    b.pop_back();
    a.CompareData("P", b, lines);
    // The second vertex still differs, yet only the two counts are reported: unequal sizes end the
    // comparison.
    EXPECT_EQ(lines, std::vector<std::string>{"P, 辺数, 3, 2"});
}

// Archive form of a polygon, built from the layout.
void AppendPolygonForm(FixtureBytes& f, int version, const std::vector<Pt>& points, double area, double minX,
                       double maxX, double minY, double maxY)
{
    // A 32-bit count, the vertices and five doubles. From version 2 on a class name precedes each
    // vertex. The extents are stored by axis, minimum and maximum of x before those of y.
    f.I32(static_cast<int>(points.size()));
    for (const Pt& p : points) {
        if (version >= 2) f.Str("CKivCoord2D");
        f.F64(p.x).F64(p.y);
    }
    f.F64(area).F64(minX).F64(maxX).F64(minY).F64(maxY);
}

TEST(CKivAreaCoord2D, ArchiveForms)
{
    CKivAreaCoord2DArray list;
    list.push_back(Measured({Pt(0, 0), Pt(2, 0), Pt(0, 1)}));
    list.push_back(CKivAreaCoord2D());
    for (int version : {1, 2}) {
        FixtureBytes expected;
        // The version 2 form of a list has its class name twice before the count, and a reader
        // must consume both.
        if (version >= 2) expected.Str("CKivAreaCoord2DArray").Str("CKivAreaCoord2DArray");
        expected.I32(2);
        AppendPolygonForm(expected, version, {Pt(0, 0), Pt(2, 0), Pt(0, 1)}, 1.0, 0, 2, 0, 1);
        // The empty polygon was not measured, so its extents are stored as zeros and not as the
        // inverted limits that SetMaxMin would leave.
        AppendPolygonForm(expected, version, {}, 0, 0, 0, 0, 0);

        MemoryKivArchive out(version);
        ASSERT_TRUE(list.Serialize(out));
        EXPECT_EQ(out.Bytes(), expected.Bytes()) << version;

        CKivAreaCoord2DArray read;
        // Reads the bytes built by hand instead of the writer's output, so a mistake made alike in
        // both directions cannot cancel out.
        MemoryKivArchive in(version, expected.Bytes());
        ASSERT_TRUE(read.Serialize(in));
        EXPECT_EQ(read, list);
        EXPECT_EQ(in.GetReadRemaining(), 0);

        // Every truncation is refused and leaves the list as it was.
        const Bytes& bytes = expected.Bytes();
        for (const Bytes& prefix : Truncations(bytes)) {
            // A fresh copy for each prefix, so that damage from one attempt cannot hide in the
            // next.
            CKivAreaCoord2DArray kept = list;
            MemoryKivArchive cut(version, prefix);
            EXPECT_FALSE(kept.Serialize(cut)) << prefix.size();
            EXPECT_EQ(kept, list);
        }
    }
    // One polygon alone carries no tag of its own.
    CKivAreaCoord2D single = list[0];
    MemoryKivArchive out(2);
    ASSERT_TRUE(single.Serialize(out));
    FixtureBytes expected;
    AppendPolygonForm(expected, 2, {Pt(0, 0), Pt(2, 0), Pt(0, 1)}, 1.0, 0, 2, 0, 1);
    EXPECT_EQ(out.Bytes(), expected.Bytes());
    // A count beyond the remaining bytes is refused before anything is made.
    CKivAreaCoord2D polygon = single;
    // The count claims a hundred million vertices with no byte behind it.
    MemoryKivArchive lying(2, FixtureBytes().I32(100000000).Bytes());
    EXPECT_FALSE(polygon.Serialize(lying));
    EXPECT_EQ(polygon, single);
}

// Saves to and loads from real files. Google Test builds a new fixture object for each test, so
// each has its own folder member.
class CKivAreaCoord2DFile : public testing::Test {
protected:
    template <class T>
    Bytes Saved(const T& value)
    {
        return folder.SavedBytes(value);
    }
    template <class T>
    bool Load(T& value, const Bytes& bytes)
    {
        CKivFileIO file;
        // A failed open is reported here but does not end the test; the returned value is that of
        // LoadData alone.
        EXPECT_TRUE(folder.OpenWith(file, bytes));
        return value.LoadData(file);
    }
    KivTempFolder folder;
};

TEST_F(CKivAreaCoord2DFile, Records)
{
    const CKivAreaCoord2D triangle = Polygon({Pt(0, 0), Pt(2, 0), Pt(0, 1)});
    // The number 1000, the count and then x and y as doubles: 4 + 4 + 3 * 16 = 56 bytes. Unlike
    // the archive form there are no names, area or extents.
    const Bytes polygonRecord = FixtureBytes().I32(1000).I32(3).F64(0).F64(0).F64(2).F64(0).F64(0).F64(1).Bytes();
    EXPECT_EQ(Saved(triangle), polygonRecord);

    CKivAreaCoord2DArray list;
    list.push_back(triangle);
    list.push_back(CKivAreaCoord2D());
    // The list has its own 1000 and count, followed by complete polygon records that repeat
    // theirs, even for the empty polygon.
    const Bytes listRecord =
        FixtureBytes().I32(1000).I32(2).Append(polygonRecord).I32(1000).I32(0).Bytes();
    EXPECT_EQ(Saved(list), listRecord);

    CKivAreaCoord2D readPolygon;
    ASSERT_TRUE(Load(readPolygon, polygonRecord));
    EXPECT_EQ(Vertices(readPolygon), Vertices(triangle));
    CKivAreaCoord2DArray readList;
    ASSERT_TRUE(Load(readList, listRecord));
    ASSERT_EQ(readList.size(), 2u);
    EXPECT_EQ(Vertices(readList[0]), Vertices(triangle));
    EXPECT_TRUE(readList[1].empty());
}

TEST_F(CKivAreaCoord2DFile, LoadersRefuseBadRecordsAndKeepTheData)
{
    const CKivAreaCoord2D triangle = Polygon({Pt(0, 0), Pt(2, 0), Pt(0, 1)});
    const Bytes record = FixtureBytes().I32(1000).I32(3).F64(0).F64(0).F64(2).F64(0).F64(0).F64(1).Bytes();

    // A single vertex that occurs in none of the records. One object goes through all the attempts
    // and is checked once at the end.
    CKivAreaCoord2D kept = Polygon({Pt(7, 7)});
    EXPECT_FALSE(Load(kept, FixtureBytes().I32(1001).I32(3).Bytes()));
    EXPECT_TRUE(Load(kept, FixtureBytes().I32(1000).I32(0).F64(5).Bytes()));  // empty record, nothing more read
    // A negative count is treated like zero: the call succeeds and the old vertices stay.
    EXPECT_TRUE(Load(kept, FixtureBytes().I32(1000).I32(-4).Bytes()));
    for (const Bytes& prefix : Truncations(record)) {
        EXPECT_FALSE(Load(kept, prefix)) << prefix.size();
    }
    // The count asks for far more than the one vertex that follows, and is refused without
    // changing the polygon.
    EXPECT_FALSE(Load(kept, FixtureBytes().I32(1000).I32(0x7fffffff).F64(1).F64(2).Bytes()));
    EXPECT_EQ(Vertices(kept), std::vector<Pt>{Pt(7, 7)});

    CKivAreaCoord2DArray list;
    list.push_back(triangle);
    const CKivAreaCoord2DArray before = list;
    const Bytes listRecord = FixtureBytes().I32(1000).I32(1).Append(record).Bytes();
    for (const Bytes& prefix : Truncations(listRecord)) {
        CKivAreaCoord2DArray target = list;
        // The list already holds the same triangle as the record, so its vertices are replaced
        // first; otherwise a partly applied load would look like untouched data.
        target[0].assign({Pt(9, 9)});
        const CKivAreaCoord2DArray original = target;
        EXPECT_FALSE(Load(target, prefix)) << prefix.size();
        EXPECT_EQ(Vertices(target[0]), Vertices(original[0]));
    }
    EXPECT_FALSE(Load(list, FixtureBytes().I32(1000).I32(1000000).Append(record).Bytes()));
    EXPECT_FALSE(Load(list, FixtureBytes().I32(999).I32(1).Append(record).Bytes()));
    // A list count of 0 also succeeds without clearing anything, which the last comparison
    // confirms.
    EXPECT_TRUE(Load(list, FixtureBytes().I32(1000).I32(0).Bytes()));
    EXPECT_EQ(list, before);
}

}  // namespace
