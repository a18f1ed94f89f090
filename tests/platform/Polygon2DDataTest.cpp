// The host geometry library's polygon record: clearing and freeing, checks,
// bounding box with arc bulges, orientation of contours and their arcs.
#include <climits>
#include "PlatformFixture.h"

#include "GSMemory.hpp"
#include "Polygon2DData.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

class Polygon2DDataTest : public PlatformFixture {};

template <class T>
T** Handle(const std::vector<T>& values)
{
    GSHandle raw = BMAllocateHandle(static_cast<GSSize>(values.size() * sizeof(T)), ALLOCATE_CLEAR, 0);
    for (std::size_t i = 0; i < values.size(); ++i) reinterpret_cast<T*>(*raw)[i] = values[i];
    return reinterpret_cast<T**>(raw);
}

// Contours given as closed point lists (first point repeated); arcs numbered
// in the record's vertex numbering.
Geometry::Polygon2DData Make(const std::vector<std::vector<API_Coord>>& contours,
                             const std::vector<API_PolyArc>& arcs = {})
{
    Geometry::Polygon2DData polygon;
    Geometry::InitPolygon2DData(&polygon);
    std::vector<API_Coord> vertices = {API_Coord{0, 0}};
    std::vector<Int32> ends = {0};
    for (const auto& contour : contours) {
        vertices.insert(vertices.end(), contour.begin(), contour.end());
        ends.push_back(static_cast<Int32>(vertices.size() - 1));
    }
    polygon.nVertices = static_cast<Int32>(vertices.size() - 1);
    polygon.vertices = Handle(vertices);
    polygon.nContours = static_cast<Int32>(contours.size());
    polygon.contourEnds = Handle(ends);
    if (!arcs.empty()) {
        std::vector<API_PolyArc> numbered = {API_PolyArc{}};
        numbered.insert(numbered.end(), arcs.begin(), arcs.end());
        polygon.nArcs = static_cast<Int32>(arcs.size());
        polygon.arcs = Handle(numbered);
    }
    return polygon;
}

// The point halfway along the arc from p to q with the signed sweep.
API_Coord ArcMiddle(const API_Coord& p, const API_Coord& q, double sweep)
{
    const double k = 1.0 / std::tan(sweep / 2.0);
    const double cx = ((p.x + q.x) - (q.y - p.y) * k) / 2.0;
    const double cy = ((p.y + q.y) + (q.x - p.x) * k) / 2.0;
    const double r = std::hypot(p.x - cx, p.y - cy);
    const double a = std::atan2(p.y - cy, p.x - cx) + sweep / 2.0;
    return API_Coord{cx + r * std::cos(a), cy + r * std::sin(a)};
}

std::vector<API_Coord> Square(double x0, double y0, double size, bool ccw)
{
    std::vector<API_Coord> points = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}};
    if (!ccw) points = {{x0, y0}, {x0, y0 + size}, {x0 + size, y0 + size}, {x0 + size, y0}, {x0, y0}};
    return points;
}

TEST_F(Polygon2DDataTest, InitAndFree)
{
    const std::size_t before = PlatformLiveMemoryBlocks();
    Geometry::Polygon2DData polygon = Make({Square(0, 0, 1, true)}, {API_PolyArc{1, 2, 1.0}});
    EXPECT_EQ(PlatformLiveMemoryBlocks(), before + 3);
    polygon.status = Geometry::Polygon2DData_BoundBoxValid;
    Geometry::FreePolygon2DData(&polygon);
    EXPECT_EQ(PlatformLiveMemoryBlocks(), before);
    EXPECT_EQ(polygon.vertices, nullptr);
    EXPECT_EQ(polygon.arcs, nullptr);
    EXPECT_EQ(polygon.contourEnds, nullptr);
    EXPECT_EQ(polygon.nVertices, 0);
    EXPECT_EQ(polygon.status, 0U);
    Geometry::FreePolygon2DData(&polygon);  // twice is harmless
    Geometry::FreePolygon2DData(nullptr);
}

TEST_F(Polygon2DDataTest, RecordsThatDoNotAgreeAreRefused)
{
    struct Case {
        const char* name;
        bool readable;
        void (*spoil)(Geometry::Polygon2DData&);
    };
    const Case cases[] = {
        {"count beyond the vertex handle", false, [](Geometry::Polygon2DData& p) { p.nVertices = 9; }},
        {"contour count beyond its handle", false, [](Geometry::Polygon2DData& p) { p.nContours = 3; }},
        {"last end not the vertex count", false, [](Geometry::Polygon2DData& p) { (*p.contourEnds)[2] = 9; }},
        {"contour ends falling", false, [](Geometry::Polygon2DData& p) { (*p.contourEnds)[1] = 10; }},
        {"arc count beyond its handle", false, [](Geometry::Polygon2DData& p) { p.nArcs = 2; }},
        {"arc outside the vertices", false, [](Geometry::Polygon2DData& p) { (*p.arcs)[1].endIndex = 11; }},
        {"negative count", false, [](Geometry::Polygon2DData& p) { p.nArcs = -1; }},
        {"vertex count INT_MAX", false, [](Geometry::Polygon2DData& p) { p.nVertices = INT_MAX; }},
        {"contour count INT_MAX", false, [](Geometry::Polygon2DData& p) { p.nContours = INT_MAX; }},
        {"arc count INT_MAX", false, [](Geometry::Polygon2DData& p) { p.nArcs = INT_MAX; }},
        {"contour not closed", true, [](Geometry::Polygon2DData& p) { (*p.vertices)[5].x = 0.5; }},
        {"contour of two entries", true, [](Geometry::Polygon2DData& p) { (*p.contourEnds)[1] = 2; }},
        {"arc across two contours", true, [](Geometry::Polygon2DData& p) { (*p.arcs)[1] = API_PolyArc{5, 6, 1.0}; }},
    };
    for (const Case& c : cases) {
        Geometry::Polygon2DData polygon = Make({Square(0, 0, 1, false), Square(2, 2, 1, true)}, {API_PolyArc{1, 2, 1.0}});
        ASSERT_TRUE(Geometry::IsPolygon2DDataValid(polygon));
        c.spoil(polygon);
        EXPECT_EQ(Geometry::IsPolygon2DDataReadable(polygon), c.readable) << c.name;
        EXPECT_FALSE(Geometry::IsPolygon2DDataValid(polygon)) << c.name;
        const API_Coord first = (*polygon.vertices)[1];
        EXPECT_EQ(Geometry::OrientPolygon2DData(&polygon), Geometry::Polygon2DData_Invalid) << c.name;
        EXPECT_EQ((*polygon.vertices)[1].x, first.x) << c.name;
        EXPECT_EQ((*polygon.vertices)[1].y, first.y) << c.name;
        polygon.nVertices = 0;
        polygon.nArcs = 0;
        Geometry::FreePolygon2DData(&polygon);
    }
}

TEST_F(Polygon2DDataTest, BoundBoxOfRecordsThatCannotBeReadIsZero)
{
    Geometry::Polygon2DData polygon = Make({Square(0, 0, 1, true)}, {API_PolyArc{1, 2, 1.0}});
    API_Box box{};
    Geometry::GetPolygon2DDataBoundBox(polygon, &box);
    EXPECT_EQ(box.xMax, 1.0);
    polygon.nVertices = 9;
    Geometry::GetPolygon2DDataBoundBox(polygon, &box);
    EXPECT_EQ(box.xMax, 0.0);
    polygon.nVertices = 5;
    (*polygon.arcs)[1].endIndex = 6;
    Geometry::GetPolygon2DDataBoundBox(polygon, &box);
    EXPECT_EQ(box.xMax, 0.0);
    Geometry::FreePolygon2DData(&polygon);

    // An open contour (a polyline) still has its box.
    polygon = Make({{{0, 0}, {3, 1}, {2, -1}}});
    Geometry::GetPolygon2DDataBoundBox(polygon, &box);
    EXPECT_FALSE(Geometry::IsPolygon2DDataValid(polygon));
    EXPECT_EQ(box.xMax, 3.0);
    EXPECT_EQ(box.yMin, -1.0);
    Geometry::FreePolygon2DData(&polygon);
}

TEST_F(Polygon2DDataTest, BoundBoxTakesInTheArcBulges)
{
    // A 2 x 2 square whose top edge (3 -> 4) bulges outward as a half circle
    // and whose right edge (2 -> 3) bulges inward as a quarter circle.
    Geometry::Polygon2DData polygon =
        Make({Square(0, 0, 2, true)}, {API_PolyArc{3, 4, kPi}, API_PolyArc{3, 2, kPi / 2}});
    API_Box box{};
    Geometry::GetPolygon2DDataBoundBox(polygon, &box);
    EXPECT_NEAR(box.xMin, 0.0, 1e-12);
    EXPECT_NEAR(box.yMin, 0.0, 1e-12);
    EXPECT_NEAR(box.xMax, 2.0, 1e-12);
    EXPECT_NEAR(box.yMax, 3.0, 1e-12);

    // An outward quarter circle on the right edge reaches beyond x = 2.
    Geometry::FreePolygon2DData(&polygon);
    polygon = Make({Square(0, 0, 2, true)}, {API_PolyArc{2, 3, kPi / 2}});
    Geometry::GetPolygon2DDataBoundBox(polygon, &box);
    EXPECT_NEAR(box.xMax, 1.0 + std::sqrt(2.0), 1e-12);  // centre (1, 1), radius sqrt(2)
    EXPECT_NEAR(box.yMax, 2.0, 1e-12);
    Geometry::FreePolygon2DData(&polygon);
}

TEST_F(Polygon2DDataTest, OrientReversesContoursAndKeepsTheirArcs)
{
    // Outer contour clockwise with an arc on its closing edge; a hole drawn
    // counter-clockwise with an arc recorded from its end to its start.
    const std::vector<API_Coord> outer = Square(0, 0, 4, false);  // (0,0) (0,4) (4,4) (4,0) (0,0)
    const std::vector<API_Coord> hole = Square(1, 1, 1, true);    // vertices 6..10
    const std::vector<API_PolyArc> arcs = {API_PolyArc{4, 5, -kPi / 2}, API_PolyArc{8, 7, 0.5}};
    Geometry::Polygon2DData polygon = Make({outer, hole}, arcs);
    const API_Coord bulgeOuter = ArcMiddle(outer[3], outer[4], -kPi / 2);
    const API_Coord bulgeHole = ArcMiddle(hole[2], hole[1], 0.5);

    ASSERT_EQ(Geometry::OrientPolygon2DData(&polygon), NoError);
    EXPECT_EQ(polygon.status, 0U);
    const API_Coord* v = *polygon.vertices;
    const std::vector<API_Coord> outerCcw = Square(0, 0, 4, true);
    const std::vector<API_Coord> holeCw = Square(1, 1, 1, false);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(v[1 + k].x, outerCcw[static_cast<std::size_t>(k)].x) << k;
        EXPECT_EQ(v[1 + k].y, outerCcw[static_cast<std::size_t>(k)].y) << k;
        EXPECT_EQ(v[6 + k].x, holeCw[static_cast<std::size_t>(k)].x) << k;
        EXPECT_EQ(v[6 + k].y, holeCw[static_cast<std::size_t>(k)].y) << k;
    }
    // Each arc joins the same two points and bulges to the same side.
    const API_PolyArc& a1 = (*polygon.arcs)[1];
    EXPECT_EQ(a1.begIndex, 1);
    EXPECT_EQ(a1.endIndex, 2);
    const API_Coord m1 = ArcMiddle(v[a1.begIndex], v[a1.endIndex], a1.arcAngle);
    EXPECT_NEAR(m1.x, bulgeOuter.x, 1e-12);
    EXPECT_NEAR(m1.y, bulgeOuter.y, 1e-12);
    const API_PolyArc& a2 = (*polygon.arcs)[2];
    const API_Coord m2 = ArcMiddle(v[a2.begIndex], v[a2.endIndex], a2.arcAngle);
    EXPECT_NEAR(m2.x, bulgeHole.x, 1e-12);
    EXPECT_NEAR(m2.y, bulgeHole.y, 1e-12);

    // Oriented once, oriented again: nothing changes.
    ASSERT_EQ(Geometry::OrientPolygon2DData(&polygon), NoError);
    EXPECT_EQ((*polygon.vertices)[2].x, 4.0);
    EXPECT_EQ((*polygon.arcs)[1].begIndex, 1);
    Geometry::FreePolygon2DData(&polygon);
}

TEST_F(Polygon2DDataTest, OrientingIsIdempotentForContoursWithoutArea)
{
    // Points on one line: added up edge by edge, the cross terms leave a rounding error that is negative both in
    // the drawn order and in the reversed one. Orienting may choose either order, but a second call keeps it.
    const std::vector<std::vector<API_Coord>> flat = {
        {{3.3, 1.03}, {1.3, 0.83}, {7.7, 1.47}, {1.3, 0.83}, {3.3, 1.03}},
        {{2.9, 0.99}, {3.3, 1.03}, {100.3, 10.73}, {10.1, 1.71}, {7.7, 1.47}, {2.9, 0.99}},
    };
    for (const std::vector<API_Coord>& contour : flat) {
        Geometry::Polygon2DData polygon = Make({contour});
        ASSERT_EQ(Geometry::OrientPolygon2DData(&polygon), NoError);
        const std::vector<API_Coord> once(*polygon.vertices + 1, *polygon.vertices + 1 + contour.size());
        for (int again = 0; again < 2; ++again) {
            ASSERT_EQ(Geometry::OrientPolygon2DData(&polygon), NoError);
            for (std::size_t k = 0; k < contour.size(); ++k) {
                EXPECT_EQ((*polygon.vertices)[1 + k].x, once[k].x) << k;
                EXPECT_EQ((*polygon.vertices)[1 + k].y, once[k].y) << k;
            }
        }
        Geometry::FreePolygon2DData(&polygon);
    }
}

TEST_F(Polygon2DDataTest, AnArcCanDecideTheOrientation)
{
    // Two points joined by a straight edge and an arc: the chord polygon has no
    // area, the half disc drawn clockwise is turned round.
    Geometry::Polygon2DData polygon = Make({{{1, 0}, {-1, 0}, {1, 0}}}, {API_PolyArc{2, 3, -kPi}});
    ASSERT_EQ(Geometry::OrientPolygon2DData(&polygon), NoError);
    const API_PolyArc& arc = (*polygon.arcs)[1];
    EXPECT_EQ(arc.begIndex, 1);
    EXPECT_EQ(arc.endIndex, 2);
    EXPECT_DOUBLE_EQ(arc.arcAngle, kPi);
    EXPECT_EQ((*polygon.vertices)[1].x, 1.0);
    EXPECT_EQ((*polygon.vertices)[2].x, -1.0);
    Geometry::FreePolygon2DData(&polygon);
}

}  // namespace
