/*
 * Checks planar faces in space: their plane equation, edits that follow it, merging,
 * triangulation, affine maps and comparison. Face sets vertices only, while UnitSquareAt and
 * SlopedRegular also call CalcPlaneEquation, which has to come before anything that takes heights
 * from the plane. Area, extremes and plane are stored beside the vertices, and several tests pin
 * down which operations keep them, reset them or leave them out of date. Expected values are
 * worked out by hand from simple planes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "CAffine3D.h"
#include "CKivAreaCoord3D.h"

namespace {

using P3 = CKivCoord3D;

// The plane is not computed here; a test that needs it calls CalcPlaneEquation itself.
CKivAreaCoord3D Face(std::initializer_list<P3> points)
{
    CKivAreaCoord3D face;
    face.assign(points);
    return face;
}

// Counter-clockwise seen from above, so the normal points up and the plane is (0, 0, 1, -z).
CKivAreaCoord3D UnitSquareAt(double z)
{
    CKivAreaCoord3D face = Face({P3(0, 0, z), P3(1, 0, z), P3(1, 1, z), P3(0, 1, z)});
    face.CalcPlaneEquation();
    return face;
}

// The plane z = 0.5 x + 0.25 y + 1 through a regular polygon of n corners.
CKivAreaCoord3D SlopedRegular(int n)
{
    CKivAreaCoord3D face;
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / n;
        const double x = 5.0 * std::cos(angle), y = 5.0 * std::sin(angle);
        // Heights are computed from the plane, so all corners are coplanar up to rounding and the
        // tests can predict the normal and any height.
        face.emplace_back(x, y, 0.5 * x + 0.25 * y + 1.0);
    }
    face.CalcPlaneEquation();
    return face;
}

void ExpectPoint(const P3& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

void ExpectPlane(const CKivAreaCoord3D& face, double a, double b, double c, double d)
{
    EXPECT_NEAR(face.a, a, 1e-12);
    EXPECT_NEAR(face.b, b, 1e-12);
    EXPECT_NEAR(face.c, c, 1e-12);
    EXPECT_NEAR(face.d, d, 1e-12);
}

TEST(CKivAreaCoord3D, PlaneOfASquare)
{
    CKivAreaCoord3D face = UnitSquareAt(1);
    ExpectPlane(face, 0, 0, 1, -1);
    EXPECT_EQ(face.CalcZ(CKivCoord2D(5, 5)), 1.0);
    EXPECT_EQ(face.GetDistance(P3(0, 0, 3)), 2.0);
    EXPECT_EQ(face.GetVector().z, 1.0);

    // The same square the other way round: the normal flips to -z, and d changes sign with it.
    CKivAreaCoord3D clockwise = Face({P3(0, 1, 1), P3(1, 1, 1), P3(1, 0, 1), P3(0, 0, 1)});
    EXPECT_TRUE(clockwise.GetPlaneEquation());
    ExpectPlane(clockwise, 0, 0, -1, 1);
}

TEST(CKivAreaCoord3D, PlaneOfFewOrCollinearVertices)
{
    CKivAreaCoord3D two = Face({P3(0, 0, 0), P3(1, 2, 3)});
    // A stale coefficient is planted to show that it gets cleared. Fewer than three vertices count
    // as success with an all-zero plane, whereas three collinear ones below give the same zeros
    // but return false.
    two.a = 5;
    EXPECT_TRUE(two.CalcPlaneEquation());
    ExpectPlane(two, 0, 0, 0, 0);

    CKivAreaCoord3D line = Face({P3(0, 0, 0), P3(1, 1, 1), P3(2, 2, 2)});
    EXPECT_FALSE(line.CalcPlaneEquation());
    ExpectPlane(line, 0, 0, 0, 0);
    // No plane: every height is the largest double.
    EXPECT_EQ(line.CalcZ(CKivCoord2D(0, 0)), std::numeric_limits<double>::max());
}

TEST(CKivAreaCoord3D, SlopedAndVerticalPlanes)
{
    const CKivAreaCoord3D sloped = SlopedRegular(7);
    // Written as -0.5x - 0.25y + z - 1 = 0, the plane has a normal of length sqrt(1.3125), about
    // 1.146. All four coefficients are divided by it, since the stored normal has unit length.
    const double length = std::sqrt(0.25 + 0.0625 + 1.0);
    ExpectPlane(sloped, -0.5 / length, -0.25 / length, 1.0 / length, -1.0 / length);
    EXPECT_NEAR(sloped.CalcZ(CKivCoord2D(2, 4)), 0.5 * 2 + 0.25 * 4 + 1, 1e-12);
    EXPECT_NEAR(CKivAreaCoord3D::Check_CalcZ(2, 4, sloped.a, sloped.b, sloped.c, sloped.d), 3.0, 1e-12);

    CKivAreaCoord3D wall = Face({P3(2, 0, 0), P3(2, 1, 0), P3(2, 1, 1), P3(2, 0, 1)});
    wall.CalcPlaneEquation();
    // A vertical wall at x = 2 has c = 0, so no height can be solved for and the largest double
    // comes back, as it does without a plane.
    ExpectPlane(wall, 1, 0, 0, -2);
    EXPECT_EQ(wall.CalcZ(CKivCoord2D(2, 0.5)), std::numeric_limits<double>::max());
    EXPECT_EQ(CKivAreaCoord3D::Check_CalcZ(1, 1, 1, 0, 0, -2), std::numeric_limits<double>::max());
}

TEST(CKivAreaCoord3D, SamePlaneWithin1e6)
{
    CKivAreaCoord3D p = UnitSquareAt(1);
    CKivAreaCoord3D q = p;
    // The two steps straddle the tolerance: d is off by 9e-7 at first and by 1.1e-6 after the
    // second.
    q.d += 9e-7;
    EXPECT_TRUE(p.IsSamePlane(q));
    q.d += 2e-7;
    EXPECT_FALSE(p.IsSamePlane(q));
    q = p;
    q.a = 2e-6;
    EXPECT_FALSE(p.IsSamePlane(q));
}

TEST(CKivAreaCoord3D, EditsFollowThePlane)
{
    CKivAreaCoord3D face = UnitSquareAt(1);
    // The index names the vertex to insert after, and -1 inserts at the front. The given height of
    // 99 is replaced by the plane's 1. An index past the end, such as 9, changes nothing.
    face.InsertPoint(0, P3(0.5, 0, 99));
    ASSERT_EQ(face.GetSize(), 5);
    ExpectPoint(face[1], 0.5, 0, 1);
    face.InsertPoint(-1, P3(0.5, -1, 7));
    ExpectPoint(face[0], 0.5, -1, 1);
    face.InsertPoint(9, P3(0, 0, 0));
    EXPECT_EQ(face.GetSize(), 6);

    CKivAreaCoord3D sloped = SlopedRegular(5);
    sloped.MovePoint(2, P3(1, 2, -50));
    ExpectPoint(sloped[2], 1, 2, 0.5 + 0.5 + 1);
    // Unlike MovePoint, this sets the height directly, even off the plane. Index 5 is one past the
    // last of five vertices and is ignored.
    sloped.MoveZ(2, 8);
    EXPECT_EQ(sloped[2].z, 8.0);
    sloped.MoveZ(5, 8);

    // Moving in plan leaves heights and plane alone.
    const CKivAreaCoord3D before = sloped;
    // The shift is the first point minus the second in plan, 10 - 1 = 9 and 20 - 1 = 19; the 5 has
    // no effect. As d stays too, the stored plane no longer fits the moved vertices until it is
    // computed again.
    sloped.MoveBlock(CKivCoord2D(10, 20), P3(1, 1, 5));
    ExpectPoint(sloped[0], before[0].x + 9, before[0].y + 19, before[0].z);
    EXPECT_EQ(sloped.d, before.d);
}

TEST(CKivAreaCoord3D, MoveLineTakesThePlaneHeight)
{
    // A rectangle on the plane z = 0.5 x + 1: the edge from (0, 0) to (2, 0) moved through (1, -1).
    CKivAreaCoord3D face = Face({P3(0, 0, 1), P3(2, 0, 2), P3(2, 1, 2), P3(0, 1, 1)});
    face.CalcPlaneEquation();
    // The edge moves parallel to itself until its line passes through the point: y goes from 0 to
    // -1 while both x stay. Heights come from the plane, so the 42 is not used.
    face.MoveLine(0, P3(1, -1, 42));
    ExpectPoint(face[0], 0, -1, 1);
    ExpectPoint(face[1], 2, -1, 2);
    // The last edge wraps to vertex 0.
    face.MoveLine(3, P3(-1, 5, 0));
    // Both ends move to x = -1, where the plane gives 0.5 * -1 + 1 = 0.5.
    ExpectPoint(face[3], -1, 1, 0.5);
    ExpectPoint(face[0], -1, -1, 0.5);
}

TEST(CKivAreaCoord3D, ContainerOperations)
{
    CKivAreaCoord3D face = UnitSquareAt(2);
    face.attribute = 17;
    face.SetArea();
    face.SetMaxMin();
    EXPECT_EQ(face.GetSize(), 4);
    EXPECT_TRUE(face.IsClosed());
    // Indices wrap round in both directions: -1 is the last vertex, and 5 on four vertices is
    // vertex 1.
    ExpectPoint(face.GetCoord3D(-1), 0, 1, 2);
    ExpectPoint(face.GetCoord3D(5), 1, 0, 2);
    ExpectPoint(face.GetFrontCoord3D(), 0, 0, 2);
    ExpectPoint(face.GetBackCoord3D(), 0, 1, 2);
    // Append keeps the given height of 9, whereas InsertPoint would take the plane's.
    face.Append(P3(-1, 0.5, 9));
    ExpectPoint(face[4], -1, 0.5, 9);
    face.SwapCoord(0, 4);
    ExpectPoint(face[0], -1, 0.5, 9);
    // Index 5 is out of range for five vertices, so nothing is swapped, and DeletePoint(7) below
    // is likewise ignored.
    face.SwapCoord(0, 5);
    face.DeletePoint(0);
    face.DeletePoint(7);
    EXPECT_EQ(face.GetSize(), 4);

    const CKivAreaCoord3D copy = face;
    EXPECT_EQ(copy.attribute, 17);
    EXPECT_EQ(copy.c, 1.0);
    EXPECT_EQ(copy.area, 1.0);

    // Clear removes the vertices only; area and plane keep their values. On the empty face the
    // coordinate getters return the origin.
    face.Clear();
    EXPECT_EQ(face.GetSize(), 0);
    EXPECT_EQ(face.area, 1.0);
    EXPECT_EQ(face.d, -2.0);
    ExpectPoint(face.GetCoord3D(0), 0, 0, 0);
    ExpectPoint(face.GetFrontCoord3D(), 0, 0, 0);
}

TEST(CKivAreaCoord3D, MergeAcrossASharedEdge)
{
    CKivAreaCoord3D left = UnitSquareAt(0);
    left.SetArea();
    left.SetMaxMin();
    CKivAreaCoord3D right = Face({P3(1, 0, 0), P3(2, 0, 0), P3(2, 1, 0), P3(1, 1, 0)});
    right.CalcPlaneEquation();
    ASSERT_TRUE(left.Merge(right));
    // The shared edge runs (1,0) to (1,1) in one face and back in the other, as it does for
    // neighbours of equal orientation. The result starts where the shared edge ends on the left
    // face, goes round that face, then adds the right one's remaining vertices.
    const std::vector<P3> expected = {P3(1, 1, 0), P3(0, 1, 0), P3(0, 0, 0), P3(1, 0, 0), P3(2, 0, 0), P3(2, 1, 0)};
    ASSERT_EQ(left.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(left[i] == expected[i]) << i;
    // Area and extremes are reset to 0 because the outline changed, so they must be set again
    // before use. The plane is the same for both faces and is kept.
    EXPECT_EQ(left.area, 0.0);
    EXPECT_EQ(left.maxX, 0.0);
    EXPECT_EQ(left.c, 1.0);
}

TEST(CKivAreaCoord3D, MergeDropsTheInnerVerticesOfALongerSharedRun)
{
    // The shared edge x = 1 carries an extra vertex at (1, 0.5) on both sides.
    CKivAreaCoord3D left = Face({P3(0, 0, 0), P3(1, 0, 0), P3(1, 0.5, 0), P3(1, 1, 0), P3(0, 1, 0)});
    left.CalcPlaneEquation();
    CKivAreaCoord3D right = Face({P3(1, 0, 0), P3(2, 0, 0), P3(2, 1, 0), P3(1, 1, 0), P3(1, 0.5, 0)});
    right.CalcPlaneEquation();
    ASSERT_TRUE(left.Merge(right));
    // Ten vertices in, six out: the run of three shared vertices leaves its two ends once each,
    // and (1, 0.5) disappears.
    const std::vector<P3> expected = {P3(1, 1, 0), P3(0, 1, 0), P3(0, 0, 0), P3(1, 0, 0), P3(2, 0, 0), P3(2, 1, 0)};
    ASSERT_EQ(left.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(left[i] == expected[i]) << i;
}

TEST(CKivAreaCoord3D, NoMergeWithoutASharedEdgeOfTheSamePlane)
{
    CKivAreaCoord3D square = UnitSquareAt(0);
    const CKivAreaCoord3D original = square;
    // Touches the square in the single point (1, 1), which is not an edge.
    CKivAreaCoord3D corner = Face({P3(1, 1, 0), P3(2, 1, 0), P3(2, 2, 0), P3(1, 2, 0)});
    corner.CalcPlaneEquation();
    EXPECT_FALSE(square.Merge(corner));
    CKivAreaCoord3D higher = Face({P3(1, 0, 1), P3(2, 0, 1), P3(2, 1, 1), P3(1, 1, 1)});
    higher.CalcPlaneEquation();
    EXPECT_FALSE(square.Merge(higher));
    // The same outline the other way round: every vertex matches, nothing is left to join.
    CKivAreaCoord3D reversed = Face({P3(0, 0, 0), P3(0, 1, 0), P3(1, 1, 0), P3(1, 0, 0)});
    // The plane is set by hand to match the square's. Computed from this clockwise outline it
    // would have c = -1, and the faces would already differ by plane.
    reversed.c = 1;
    reversed.d = 0;
    EXPECT_FALSE(square.Merge(reversed));
    EXPECT_TRUE(square == original);
    CKivAreaCoord3D empty;
    EXPECT_FALSE(empty.Merge(square));
}

TEST(CKivAreaCoord3D, TriangulateASquare)
{
    const CKivAreaCoord3D face = UnitSquareAt(1);
    CKivAreaCoord3DArray out;
    ASSERT_TRUE(face.Triangulate(out));
    ASSERT_EQ(out.size(), 2u);
    const P3 expected[2][3] = {{P3(0, 0, 1), P3(1, 0, 1), P3(1, 1, 1)}, {P3(1, 1, 1), P3(0, 1, 1), P3(0, 0, 1)}};
    for (int t = 0; t < 2; ++t) {
        ASSERT_EQ(out[static_cast<std::size_t>(t)].size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(out[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)] == expected[t][k]);
        // The triangles are built from vertices alone, so plane and area are 0 until a caller
        // computes them.
        EXPECT_EQ(out[static_cast<std::size_t>(t)].c, 0.0);
        EXPECT_EQ(out[static_cast<std::size_t>(t)].area, 0.0);
    }
}

TEST(CKivAreaCoord3D, TriangulateASlopedConvexFaceInto3DTriangles)
{
    // Starts at the smallest face, n = 3, which gives a single triangle, and goes up to 498
    // triangles for n = 500.
    for (int n : {3, 4, 9, 64, 500}) {
        const CKivAreaCoord3D face = SlopedRegular(n);
        CKivAreaCoord3DArray out;
        ASSERT_TRUE(face.Triangulate(out)) << n;
        ASSERT_EQ(out.size(), static_cast<std::size_t>(n - 2));
        double sum = 0.0;
        for (const CKivAreaCoord3D& t : out) {
            ASSERT_GT(t.Area(), 0.0);
            sum += t.Area();
            for (const P3& p : t) EXPECT_NEAR(face.GetDistance(p), 0.0, 1e-12);
        }
        EXPECT_NEAR(sum, face.Area(), 1e-9 * face.Area()) << n;
    }
}

TEST(CKivAreaCoord3D, TriangulateRefusals)
{
    CKivAreaCoord3DArray out;
    EXPECT_FALSE(Face({P3(0, 0, 0), P3(1, 0, 0)}).Triangulate(out));
    // These vertices are not collinear in space, as the last is at height 1, but they are in plan,
    // and the apex test goes by plan area.
    EXPECT_FALSE(Face({P3(0, 0, 0), P3(1, 0, 0), P3(2, 0, 0), P3(3, 0, 1)}).Triangulate(out));
    // A clockwise triangle has no apex of positive plan area.
    EXPECT_FALSE(Face({P3(0, 0, 0), P3(0, 1, 0), P3(1, 0, 0)}).Triangulate(out));
    EXPECT_TRUE(out.empty());
    // A piece without an apex ends the cut; the triangle taken before it stays.
    EXPECT_FALSE(Face({P3(-1, -3, 0), P3(0, 3, 0), P3(1, 2, 0), P3(-3, -2, 0), P3(2, 2, 0), P3(3, -1, 0)})
                     .Triangulate(out));
    EXPECT_EQ(out.size(), 2u);
}

TEST(CKivAreaCoord3D, AffineMapsIntoThePlaneAndBack)
{
    CKivAreaCoord3D wall = Face({P3(2, 0, 0), P3(2, 1, 0), P3(2, 1, 1), P3(2, 0, 1)});
    wall.CalcPlaneEquation();
    for (const CKivAreaCoord3D& face : {wall, SlopedRegular(6), UnitSquareAt(3)}) {
        CAffine3D to, from;
        face.GetAffine(&to, &from);
        for (const P3& p : face) {
            const P3 flat = to.Conv(p);
            EXPECT_NEAR(flat.z, 0.0, 1e-12);
            const P3 back = from.Conv(flat);
            ExpectPoint(back, p.x, p.y, p.z);
        }
        // The first vertex is the origin of the flat system.
        ExpectPoint(to.Conv(face[0]), 0, 0, 0);
    }
    CAffine3D to, from;
    // A translation is put in first, so that getting points back unchanged shows it was
    // overwritten with the identity for a face of two vertices.
    to.Trans(1, 2, 3);
    Face({P3(0, 0, 0), P3(1, 0, 0)}).GetAffine(&to, &from);
    ExpectPoint(to.Conv(P3(4, 5, 6)), 4, 5, 6);
    ExpectPoint(from.Conv(P3(4, 5, 6)), 4, 5, 6);
    // A normal rounded just beyond 1 still gives a map, not a NaN.
    CKivAreaCoord3D flat = UnitSquareAt(0);
    flat.c = std::nextafter(1.0, 2.0);
    // Either map may be left out by passing null.
    flat.GetAffine(&to, nullptr);
    EXPECT_FALSE(std::isnan(to.Conv(P3(1, 1, 0)).x));
}

TEST(CKivAreaCoord3D, CompareDataListsPlanDifferences)
{
    const CKivAreaCoord3D a = UnitSquareAt(0);
    CKivAreaCoord3D b = a;
    b[1].y = 0.5;
    b[2].z = 7;
    std::vector<std::string> lines;
    a.CompareData("F", b, lines);
    // One line per vertex that differs in plan: the name, the vertex number counted from 1, then
    // the differences in x and y. The height of 7 on b[2] goes unlisted.
    EXPECT_EQ(lines, (std::vector<std::string>{"F, 2, 0.000000, 0.500000"}));
    lines.clear();
    a.CompareData("F", Face({P3(0, 0, 0)}), lines);
    // With different vertex counts, here 4 and 1, a single line gives both counts and no vertices
    // are compared.
    EXPECT_EQ(lines, (std::vector<std::string>{"F, 辺数, 4, 1"}));
}

TEST(CKivAreaCoord3D, ArrayOfFaces)
{
    CKivAreaCoord3DArray faces;
    CKivAreaCoord3D square = UnitSquareAt(0);
    square.SetArea();
    square.SetMaxMin();
    faces.AddElement(&square);
    CKivAreaCoord3D bigger = SlopedRegular(4);
    bigger.SetArea();
    faces.AddElement(&bigger);
    EXPECT_EQ(faces.GetSize(), 2);
    // The sum is taken over stored areas, which is why SetArea is called on each face before it is
    // added.
    EXPECT_NEAR(faces.GetArea(), 1.0 + bigger.area, 1e-12);
    EXPECT_EQ(faces.GetElement(0)->GetSize(), 4);
    EXPECT_EQ(faces.GetElement(2), nullptr);

    CKivAreaCoord3DArray copy = faces;
    EXPECT_TRUE(copy == faces);
    EXPECT_TRUE(copy.IsNearlyEqual(faces));
    // Changes the copy alone, so the arrays differ afterwards. A height difference of 1e-4 is also
    // beyond the tolerance of IsNearlyEqual.
    copy[1][0].z += 1e-4;
    EXPECT_TRUE(copy != faces);
    EXPECT_TRUE(copy.IsNearlyEqual(faces) == false);
    copy.Erase(1);
    EXPECT_TRUE(copy != faces);
    EXPECT_TRUE(CKivAreaCoord3DArray() == CKivAreaCoord3DArray());
}

} // namespace
