/*
 * Checks a boundary representation in which loops of points become faces made of shared edges and
 * vertices, and faces that touch are gathered into bodies. Input comes as blocks, as polygons,
 * optionally closed into solids, or as groups of polygons, one face per group; the way back to
 * blocks and polygons is checked as well. The last test rebuilds a representation step by step
 * with the arrays' own Add methods and demands that ToBrep gives the same numbering.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BlockTestSupport.h"
#include "CKivBrep.h"

namespace {

using namespace block_test;

CKivAreaCoord3D Square(double x0, double y0, double size, double z, int attribute = 0)
{
    // The corners run counter-clockwise for a positive size, and the first one is not repeated at
    // the end.
    CKivAreaCoord3D polygon;
    polygon.emplace_back(x0, y0, z);
    polygon.emplace_back(x0 + size, y0, z);
    polygon.emplace_back(x0 + size, y0 + size, z);
    polygon.emplace_back(x0, y0 + size, z);
    polygon.attribute = attribute;
    return polygon;
}

TEST(CKivBrep, EdgesAndVerticesAreShared)
{
    CBrepEdgeArray edges;
    // An edge reference is the index plus one, signed by direction, since index 0 could carry no
    // sign. Running edge 1 from 2 to 1 therefore gives -1 and only adds face 7 to it.
    EXPECT_EQ(edges.Add(1, 2, 4), 1);
    EXPECT_EQ(edges.Add(2, 1, 7), -1);
    EXPECT_EQ(edges.Add(2, 3, 7), 2);
    EXPECT_EQ(edges[0].faces, (std::vector<int>{4, 7}));

    CBrepVertexArray vertices;
    const CKivCoord3D a(0, 0, 0), b(2e-5, 0, 0), c(4e-5, 0, 0);
    EXPECT_EQ(vertices.Add(a), 0);
    EXPECT_EQ(vertices.Add(c), 1);
    // b lies 2e-5 from both stored vertices, which are 4e-5 apart and so distinct; the first match
    // wins, hence 0 and not 1.
    EXPECT_EQ(vertices.Add(b), 0);
    EXPECT_EQ(vertices.size(), 2u);

    CBrepFace face;
    face.Add(3);
    face.Add(-5);
    EXPECT_TRUE(face.IsEdge(-3));
    EXPECT_TRUE(face.IsEdge(5));
    EXPECT_FALSE(face.IsEdge(4));
    CBrepFace other;
    other.Add(5);
    // Two faces touch when they have an edge in common, whatever its direction: -5 in one matches
    // 5 in the other.
    EXPECT_TRUE(face.IsEdge(other));
    other.clear();
    other.Add(6);
    EXPECT_FALSE(face.IsEdge(other));
}

TEST(CKivBrep, AdjacentBlocksShareAnEdgeAndOneBody)
{
    CKivBlockCubeArray list;
    list.AddBlock(Box(0, 0, 1, 1, 3.0));
    list.AddBlock(Box(1, 0, 2, 1, 3.0));
    list[0].SetWork(5);
    CKivBrep brep;
    brep.ToBrep(list);
    ASSERT_EQ(brep.faces.size(), 2u);
    EXPECT_EQ(brep.faces[0].attribute, 5);
    // Two squares have 8 corners and 8 sides; the common side saves two vertices and one edge,
    // leaving 6 and 7.
    EXPECT_EQ(brep.vertices.size(), 6u);
    EXPECT_EQ(brep.edges.size(), 7u);
    ASSERT_EQ(brep.blocks.size(), 1u);
    EXPECT_EQ(brep.blocks[0], (CBrepBlock{std::vector<int>{0, 1}}));
    int shared = 0;
    for (std::size_t k = 0; k < brep.edges.size(); ++k) {
        if (brep.edges[k].faces.size() != 2) continue;
        ++shared;
        const int reference = static_cast<int>(k) + 1;
        // Both loops turn the same way, so they run the common side in opposite directions: the
        // first face holds it with a plus, the second with a minus.
        EXPECT_TRUE(std::find(brep.faces[0][0].begin(), brep.faces[0][0].end(), reference) != brep.faces[0][0].end());
        EXPECT_TRUE(std::find(brep.faces[1][0].begin(), brep.faces[1][0].end(), -reference) != brep.faces[1][0].end());
    }
    EXPECT_EQ(shared, 1);
    EXPECT_TRUE(brep.faces[0].IsEdge(brep.faces[1]));
    const CKivVector3D up = brep.faces[0].GetVector(brep);
    EXPECT_NEAR(up.z, 1.0, 1e-12);

    CKivBlockCubeArray apart;
    apart.AddBlock(Box(0, 0, 1, 1));
    apart.AddBlock(Box(3, 0, 4, 1));
    brep.ToBrep(apart);
    EXPECT_EQ(brep.blocks.size(), 2u);
}

TEST(CKivBrep, PolygonsClosedIntoSolids)
{
    CKivBrep brep;
    brep.ToBrep(std::vector<CKivAreaCoord3D>{Square(0, 0, 2, 3.0, 9)}, true);
    // One top, four walls and one bottom. The polygon's attribute stays with the top, face 0, and
    // the bottom, face 5, gets 0.
    ASSERT_EQ(brep.faces.size(), 6u);
    ASSERT_EQ(brep.blocks.size(), 1u);
    EXPECT_EQ(brep.blocks[0].size(), 6u);
    EXPECT_EQ(brep.faces[0].attribute, 9);
    EXPECT_EQ(brep.faces[5].attribute, 0);
    // Every edge of the closed solid is used by two faces.
    for (const CBrepEdge& edge : brep.edges) EXPECT_EQ(edge.faces.size(), 2u);
    EXPECT_EQ(brep.vertices.size(), 8u);
    // The bottom face points downwards, the walls sideways.
    EXPECT_NEAR(brep.faces[5].GetVector(brep).z, -1.0, 1e-12);
    EXPECT_NEAR(brep.faces[1].GetVector(brep).z, 0.0, 1e-12);

    const CKivBlockCubeArray tops = brep.ToKivBlock();
    // Of the six faces only the top turns back into a block: area 2 * 2 = 4 at height 3.
    ASSERT_EQ(tops.Size(), 1);
    EXPECT_EQ(tops[0].GetWork(), 9);
    EXPECT_DOUBLE_EQ(tops[0].Menseki(), 4.0);
    EXPECT_EQ(tops[0].ZH(), 3.0);

    CKivBrep ground;
    ground.ToBrep(std::vector<CKivAreaCoord3D>{Square(0, 0, 2, 0.0)}, true);
    // A polygon at height 0 has no room for walls, so just the top and the bottom remain.
    EXPECT_EQ(ground.faces.size(), 2u);
    CKivBrep open;
    open.ToBrep(std::vector<CKivAreaCoord3D>{Square(0, 0, 2, 3.0)}, false);
    EXPECT_EQ(open.faces.size(), 1u);
}

TEST(CKivBrep, GroupsOfPolygonsAndBackToPolygons)
{
    CKivBrep brep;
    brep.ToBrep(std::vector<std::vector<CKivAreaCoord3D>>{{Square(0, 0, 1, 2.0), Square(5, 5, 1, 2.0)},
                                                          {Square(1, 0, 1, 2.0)}});
    ASSERT_EQ(brep.faces.size(), 2u);
    // A group is one face with several loops. The loop at (5, 5) touches nothing, but its face
    // still joins the second group through the other loop's side at x = 1.
    EXPECT_EQ(brep.faces[0].size(), 2u);
    ASSERT_EQ(brep.blocks.size(), 1u);
    const auto polygons = brep.ToKivArea();
    ASSERT_EQ(polygons.size(), 2u);
    ASSERT_EQ(polygons[0].size(), 2u);
    // Each polygon starts at the start point of its first edge: the loop's last point.
    EXPECT_EQ(polygons[0][1][0], CKivCoord3D(5, 6, 2));
    EXPECT_EQ(polygons[0][1][1], CKivCoord3D(5, 5, 2));
    EXPECT_NEAR(polygons[0][1].c, 1.0, 1e-12);
    EXPECT_EQ(polygons[0][1].maxX, 6.0);
    // An index past the last face yields an empty result instead of an error.
    EXPECT_TRUE(brep.ToKivArea(3).empty());

    brep.ToBrep(std::vector<std::vector<CKivAreaCoord3D>>{});
    EXPECT_TRUE(brep.faces.empty());
    EXPECT_TRUE(brep.vertices.empty());
    EXPECT_TRUE(brep.ToKivBlock().empty());
}

} // namespace

// Building looks vertices and edges up through hashes: the representation must be the one the list searches
// give (the first equal vertex, the first edge either way, the first body a group touches), also for points
// that coincide across cell borders, chains of near points and groups that touch two bodies.
TEST(CKivBrep, BuildingGivesWhatTheListSearchesGive)
{
    std::vector<std::vector<CKivAreaCoord3D>> groups;
    auto loop = [](std::vector<CKivCoord3D> points) {
        CKivAreaCoord3D polygon;
        for (const CKivCoord3D& p : points) polygon.push_back(p);
        return polygon;
    };
    const double t = 2.5e-5;
    groups.push_back({loop({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})});
    groups.push_back({loop({{3, 0, 0}, {4, 0, 0}, {4, 1, 0}})});
    // Each near the one before but farther from the first: a chain of coincidences.
    groups.push_back({loop({{1 + 0.6 * t, 0, 0}, {1 + 1.2 * t, 0.5, 0}, {1 + 1.8 * t, 1, 0}})});
    // Straddling cell borders, and an edge run both ways in one group.
    groups.push_back({loop({{-0.4 * t, -0.4 * t, 0.4 * t}, {3, 0, 0}, {1, 1, -0.9 * t}}),
                      loop({{1, 1 + 0.99 * t, 0}, {3 + 0.5 * t, 0, 0}, {5, 5, 5}})});
    // Touches the second and the first body.
    groups.push_back({loop({{4, 1, 0}, {4, 0, 0}, {0, 1, 0}, {0, 0, 0}})});
    groups.push_back({loop({{7, 7, 7}, {8, 7, 7}, {8, 8, 7}})});

    CKivBrep built;
    built.ToBrep(groups);

    CBrepVertexArray vertices;
    CBrepEdgeArray edges;
    CBrepFaceArrayArray faces;
    for (const std::vector<CKivAreaCoord3D>& polygons : groups) {
        CBrepFaceArray2 group;
        for (const CKivAreaCoord3D& polygon : polygons) {
            CBrepFace face;
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                // The point before the first is the last one, so the first edge closes the loop.
                // The calls stand in separate statements because their order fixes the vertex
                // indices, and C++ leaves the order of function arguments open.
                const int from = vertices.Add(polygon[i == 0 ? polygon.size() - 1 : i - 1]);
                const int to = vertices.Add(polygon[i]);
                // The group is not yet in the list, so the list's size is the index this face will
                // get.
                face.Add(edges.Add(from, to, static_cast<int>(faces.size())));
            }
            group.push_back(face);
        }
        faces.push_back(group);
    }
    CBrepBlockArray blocks;
    // Bodies come last, since the search compares each group's edges with faces that must already
    // be in the list.
    for (std::size_t g = 0; g < faces.size(); ++g) blocks.Add(faces, static_cast<int>(g));

    ASSERT_EQ(built.vertices.size(), vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // The coordinates are compared exactly: a merged vertex keeps the position of the first
        // point that made it, and a tolerant comparison would hide a shifted one.
        EXPECT_EQ(built.vertices[i].x, vertices[i].x);
        EXPECT_EQ(built.vertices[i].y, vertices[i].y);
        EXPECT_EQ(built.vertices[i].z, vertices[i].z);
    }
    ASSERT_EQ(built.edges.size(), edges.size());
    for (std::size_t k = 0; k < edges.size(); ++k) {
        EXPECT_EQ(built.edges[k].from, edges[k].from);
        EXPECT_EQ(built.edges[k].to, edges[k].to);
        EXPECT_EQ(built.edges[k].faces, edges[k].faces);
    }
    ASSERT_EQ(built.faces.size(), faces.size());
    for (std::size_t g = 0; g < faces.size(); ++g) {
        ASSERT_EQ(built.faces[g].size(), faces[g].size());
        for (std::size_t f = 0; f < faces[g].size(); ++f) {
            // The casts compare the signed edge references alone, in loop order.
            EXPECT_EQ(static_cast<const std::vector<int>&>(built.faces[g][f]), static_cast<const std::vector<int>&>(faces[g][f]));
        }
    }
    ASSERT_EQ(built.blocks.size(), blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        EXPECT_EQ(static_cast<const std::vector<int>&>(built.blocks[b]), static_cast<const std::vector<int>&>(blocks[b]));
    }
    EXPECT_LT(blocks.size(), faces.size()) << "the fixture: some group joins a body";

    // Building again starts afresh.
    built.ToBrep(groups);
    EXPECT_EQ(built.vertices.size(), vertices.size());
    EXPECT_EQ(built.edges.size(), edges.size());
}
