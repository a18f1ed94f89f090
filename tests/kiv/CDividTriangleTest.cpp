#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "CDividTriangle.h"
#include "SkyMergeScenes.h"

namespace {

using XY = std::pair<double, double>;

CSphereCoordD2DArray PlanPoints(const std::vector<XY>& xy)
{
    CSphereCoordD2DArray list;
    for (const auto& [x, y] : xy) {
        CSphereCoordD2D p;
        p.xy = CKivCoord2D(x, y);
        list.push_back(p);
    }
    return list;
}

double ShoelaceArea(const std::vector<XY>& xy)
{
    double twice = 0.0;
    for (std::size_t i = 0, j = xy.size() - 1; i < xy.size(); j = i++)
        twice += xy[j].first * xy[i].second - xy[i].first * xy[j].second;
    return twice / 2.0;
}

double TriangleArea(const CSphereTriangleData& t)
{
    const CKivCoord2D* v = t.vertex;
    return std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y)) / 2.0;
}

struct Division {
    bool ok = false;
    std::vector<CSphereTriangleData> triangles;
    double area = 0.0;
};

Division Divide(const std::vector<XY>& xy, int mode = -1)
{
    const CSphereCoordD2DArray list = PlanPoints(xy);
    CDividTriangle d;
    d.SetPoints(&list);
    Division out;
    out.ok = d.Do(mode);
    for (int i = 0; i < d.GetSize(); ++i) {
        out.triangles.push_back(*d.GetTriangle(i));
        out.area += TriangleArea(*d.GetTriangle(i));
    }
    return out;
}

std::vector<XY> Corners(const CSphereTriangleData& t)
{
    return {{t.vertex[0].x, t.vertex[0].y}, {t.vertex[1].x, t.vertex[1].y}, {t.vertex[2].x, t.vertex[2].y}};
}

std::vector<XY> Star(int points, double outer, double inner, double cx, double cy)
{
    std::vector<XY> xy;
    for (int k = 0; k < 2 * points; ++k) {
        const double a = std::numbers::pi * k / points + 0.1;
        const double r = k % 2 == 0 ? outer : inner;
        xy.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return xy;
}

TEST(CDividTriangle, TrianglesCoverThePolygonExactly)
{
    // Convex, star-shaped and bridged outlines, the origin inside or outside.
    std::vector<XY> bridged = {{-0.8, -0.8}, {0.8, -0.8}, {0.8, 0.8}};
    // The hole (clockwise) spliced in at outer vertex 2 and hole vertex 0, both ends repeated.
    const std::vector<XY> hole = {{0.4, 0.4}, {0.4, 0.1}, {0.1, 0.1}, {0.1, 0.4}};
    bridged.insert(bridged.end(), hole.begin(), hole.end());
    bridged.push_back(hole.front());
    bridged.push_back({0.8, 0.8});
    bridged.push_back({-0.8, 0.8});
    const std::vector<std::vector<XY>> shapes = {
        {{-0.5, -0.5}, {0.5, -0.5}, {0.7, 0.1}, {0.2, 0.6}, {-0.4, 0.5}, {-0.7, 0.0}},
        Star(5, 0.8, 0.3, 0.05, 0.02),
        Star(7, 0.5, 0.2, 0.3, 0.3),
        {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.3}, {0.3, 0.3}, {0.3, 0.5}, {0.9, 0.5}, {0.9, 0.7}, {0.1, 0.7}},
        bridged,
    };
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        const Division d = Divide(shapes[s]);
        EXPECT_TRUE(d.ok) << s;
        EXPECT_NEAR(d.area, std::fabs(ShoelaceArea(shapes[s])), 1e-12) << s;
        EXPECT_EQ(d.triangles.size(), shapes[s].size() - 2) << s;
    }
    EXPECT_NEAR(ShoelaceArea(bridged), 1.6 * 1.6 - 0.3 * 0.3, 1e-12);
}

TEST(CDividTriangle, ClockwiseGivesTheCounterClockwiseTriangles)
{
    std::vector<XY> star = Star(5, 0.8, 0.3, 0.05, 0.02);
    const Division ccw = Divide(star);
    std::reverse(star.begin(), star.end());
    const Division cw = Divide(star);
    ASSERT_EQ(ccw.triangles.size(), cw.triangles.size());
    for (std::size_t i = 0; i < ccw.triangles.size(); ++i) EXPECT_EQ(ccw.triangles[i], cw.triangles[i]) << i;
}

TEST(CDividTriangle, ConvexPolygonsGiveAFan)
{
    const std::vector<XY> pentagon = {{0.2, 0.1}, {0.6, 0.1}, {0.7, 0.4}, {0.4, 0.6}, {0.1, 0.4}};
    const Division d = Divide(pentagon);
    ASSERT_EQ(d.triangles.size(), 3U);
    EXPECT_EQ(Corners(d.triangles[0]), (std::vector<XY>{pentagon[0], pentagon[1], pentagon[2]}));
    EXPECT_EQ(Corners(d.triangles[1]), (std::vector<XY>{pentagon[0], pentagon[2], pentagon[3]}));
    EXPECT_EQ(Corners(d.triangles[2]), (std::vector<XY>{pentagon[0], pentagon[3], pentagon[4]}));
    const std::vector<XY> triangle = {{0.1, 0.1}, {0.7, 0.1}, {0.3, 0.5}};
    const Division t = Divide(triangle);
    ASSERT_EQ(t.triangles.size(), 1U);
    EXPECT_EQ(Corners(t.triangles[0]), triangle);
    // The apex is the corner opposite the longest side.
    EXPECT_EQ(t.triangles[0].apex, 2);
}

TEST(CDividTriangle, ACentreVertexIsACornerOfEveryTriangle)
{
    const std::vector<XY> fan = {{0, 0}, {0.8, 0.1}, {0.7, 0.5}, {0.3, 0.8}, {-0.2, 0.7}};
    const Division d = Divide(fan);
    ASSERT_EQ(d.triangles.size(), 3U);
    for (const CSphereTriangleData& t : d.triangles) {
        const std::vector<XY> c = Corners(t);
        EXPECT_NE(std::find(c.begin(), c.end(), XY{0, 0}), c.end());
    }
    EXPECT_NEAR(d.area, ShoelaceArea(fan), 1e-12);
}

TEST(CDividTriangle, Quadrilaterals)
{
    // Convex: the diagonal from position 2 to position 0.
    const std::vector<XY> quad = {{0.2, 0.1}, {0.6, 0.1}, {0.7, 0.5}, {0.1, 0.4}};
    const Division d = Divide(quad);
    ASSERT_EQ(d.triangles.size(), 2U);
    EXPECT_EQ(Corners(d.triangles[0]), (std::vector<XY>{quad[2], quad[3], quad[0]}));
    EXPECT_EQ(Corners(d.triangles[1]), (std::vector<XY>{quad[0], quad[1], quad[2]}));
    // One reflex vertex r: the diagonal from r to r + 2.
    const std::vector<XY> dart = {{0.1, 0.1}, {0.5, 0.3}, {0.9, 0.1}, {0.5, 0.8}};
    const Division e = Divide(dart);
    ASSERT_EQ(e.triangles.size(), 2U);
    for (const CSphereTriangleData& t : e.triangles) {
        const std::vector<XY> c = Corners(t);
        EXPECT_NE(std::find(c.begin(), c.end(), dart[1]), c.end());
        EXPECT_NE(std::find(c.begin(), c.end(), dart[3]), c.end());
    }
    EXPECT_NEAR(e.area, ShoelaceArea(dart), 1e-12);
}

TEST(CDividTriangle, QuadrilateralWithTwoReflexVerticesIsNotCutThroughTheCentreRule)
{
    CSphereCoordD2DArray list = PlanPoints({{0.1, 0.1}, {0.5, 0.3}, {0.9, 0.1}, {0.5, 0.8}});
    CDividTriangle d;
    d.SetPoints(&list);
    // Traversed clockwise, two of its vertices turn the wrong way.
    const CDividTriangle::IndexList idx = {3, 2, 1, 0};
    CDividTriangle::IndexList left;
    CDividTriangle::IndexList right;
    EXPECT_FALSE(d.SearchIndex2(idx, 0, left, right));
}

TEST(CDividTriangle, ZeroAreaHalvesAndSpikes)
{
    CSphereCoordD2DArray list = PlanPoints({{0.1, 0.1}, {0.5, 0.1}, {0.5, 0.5}, {0.1, 0.1}, {0.3, 0.4}});
    CDividTriangle d;
    d.SetPoints(&list);
    // A half running out and straight back loses its spike and is emptied as zero area.
    CDividTriangle::IndexList spike = {0, 1, 3};
    d.EraseNeedleShape(spike);
    EXPECT_EQ(spike.size(), 1U);
    CDividTriangle::IndexList two = {0, 3};
    d.EraseNeedleShape(two);
    EXPECT_EQ(two.size(), 2U);
    // Coinciding vertices.
    EXPECT_TRUE(d.CheckPoint2({0, 1, 2, 3}, 0));
    EXPECT_EQ(d.CheckInnerLine({0, 1, 2, 3}, 3), 1);
    EXPECT_EQ(d.CheckInnerLine({0, 1, 2, 4}, 4), 0);
    // A diagonal whose ends coincide crosses nothing.
    EXPECT_EQ(d.CheckCross({0, 1, 2, 3, 4}, 0, 3), -1);
}

TEST(CDividTriangle, CheckCrossOfADiagonal)
{
    CSphereCoordD2DArray list = PlanPoints({{0, 0}, {1, 0}, {1, 1}, {0.5, 0.2}, {0, 1}});
    CDividTriangle d;
    d.SetPoints(&list);
    const CDividTriangle::IndexList idx = {0, 1, 2, 3, 4};
    // The diagonals from 1 to 4 and from 0 to 2 pass the notch at 3: the first edge crossed in walking order.
    EXPECT_EQ(d.CheckCross(idx, 1, 4), 2);
    EXPECT_EQ(d.CheckCross(idx, 0, 2), 3);
    // The diagonal from 1 to 3 runs inside.
    EXPECT_EQ(d.CheckCross(idx, 1, 3), -1);
    // A zero-length edge counts only when its point lies strictly inside the diagonal.
    CSphereCoordD2DArray dup = PlanPoints({{0, 0}, {1, 0}, {0.5, 0.0}, {0.5, 0.0}, {0.5, 1}});
    CDividTriangle e;
    e.SetPoints(&dup);
    EXPECT_EQ(e.CheckCross({0, 1, 2, 3, 4}, 0, 1), 2);
}

TEST(CDividTriangle, DimensionRuleAndSmallPolygons)
{
    // Fewer than 3 points fail; a polygon of area 2e-9 or less gives no triangle and succeeds.
    EXPECT_FALSE(Divide({{0, 0}, {1, 0}}).ok);
    const Division tiny = Divide({{0, 0}, {1e-5, 0}, {1e-5, 1e-4}});
    EXPECT_TRUE(tiny.ok);
    EXPECT_TRUE(tiny.triangles.empty());
    // A triangle whose height is 1e-5 or less is dropped for a negative mode, kept for mode 0.
    const Division exact = Divide({{0, 0}, {1, 0}, {1, 8e-6}}, -1);
    EXPECT_TRUE(exact.triangles.empty());
    const Division up = Divide({{0, 0}, {1, 0}, {1, 8e-6}}, 0);
    EXPECT_EQ(up.triangles.size(), 1U);
}

// Do against the recursion it stands for (DoPlain): the same success and the same triangles in the same order.
void ExpectSameDivision(const CSphereCoordD2DArray& points, const std::string& where)
{
    CDividTriangle fast;
    fast.SetPoints(&points);
    CDividTriangle plain;
    plain.SetPoints(&points);
    EXPECT_EQ(fast.Do(-1), plain.DoPlain(-1)) << where;
    ASSERT_EQ(fast.GetSize(), plain.GetSize()) << where;
    for (int i = 0; i < fast.GetSize(); ++i) EXPECT_EQ(*fast.GetTriangle(i), *plain.GetTriangle(i)) << where << " " << i;
}

TEST(CDividTriangle, DoDividesAsTheRecursionDoes)
{
    // Stars of 5 to 164 vertices around the origin and beside it, some with a vertex at the origin, a vertex
    // repeated or a spike.
    sky_merge::Random random(7);
    for (int shape = 0; shape < 160; ++shape) {
        const int n = 5 + shape;
        const bool aroundOrigin = shape % 3 == 0;
        const double cx = aroundOrigin ? 0.0 : random.Between(-0.5, 0.5);
        const double cy = aroundOrigin ? 0.0 : random.Between(-0.5, 0.5);
        std::vector<XY> xy;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * std::numbers::pi * (k + random.Between(0, 0.8)) / n;
            const double r = random.Between(0.05, 0.4);
            xy.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        if (shape % 7 == 1) xy[static_cast<std::size_t>(n / 2)] = {0.0, 0.0};
        if (shape % 7 == 2) xy.insert(xy.begin() + n / 3, xy[static_cast<std::size_t>(n / 3)]);
        if (shape % 7 == 3) {
            const XY base = xy[static_cast<std::size_t>(n / 4)];
            xy.insert(xy.begin() + n / 4 + 1, {{base.first * 1.5, base.second * 1.5}, base});
        }
        ExpectSameDivision(PlanPoints(xy), "star " + std::to_string(shape));
    }
    for (const std::vector<XY>& shape : {Star(40, 0.9, 0.2, 0.0, 0.0), Star(60, 0.8, 0.1, 0.3, 0.1)})
        ExpectSameDivision(PlanPoints(shape), "regular star");
}

TEST(CDividTriangle, LongSkyOutlinesDivideAsTheRecursionDoes)
{
    // The outlines of a street of blocks of one height seen in sectors: long skylines over the horizon, which
    // the division cuts ear after ear.
    const CKivBlockCubeArray blocks = sky_merge::EvenStreet(120, 15.0);
    const sky_merge::Projection projection{10, true, 2, false, 0};
    int longOutlines = 0;
    for (CSphereBlkDataArrayNew& merge : sky_merge::Merges(blocks, CKivCoord3D(0.5, 0.3, 1.5), projection)) {
        if (merge.polygons.empty()) continue;
        CSphereRatioBlockParamArray out;
        ASSERT_EQ(merge.CalcRatio(nullptr, 10, out), 0);
        // The polygons as the triangle division takes them: holes bridged, horizon points thinned.
        merge.Merge(out, 10, false);
        for (const CSphereRatioBlockParam& polygon : out) {
            longOutlines += polygon.points.size() >= 64 ? 1 : 0;
            ExpectSameDivision(polygon.points, "outline of " + std::to_string(polygon.points.size()));
        }
    }
    EXPECT_GE(longOutlines, 2);
}

} // namespace
