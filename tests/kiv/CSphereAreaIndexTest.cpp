#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CSphereAreaIndex.h"
#include "SkyMergeScenes.h"

namespace {

CKivAreaCoord2D Area(const std::vector<CKivCoord2D>& points)
{
    CKivAreaCoord2D area;
    for (const CKivCoord2D& p : points) area.push_back(p);
    area.SetMaxMin();
    area.SetArea();
    return area;
}

// The answer of the index for the point and the polygon's own InArea agree.
void ExpectSameAnswers(const CKivAreaCoord2D& area, const std::vector<CKivCoord2D>& probes, double tol)
{
    const CSphereAreaIndex index(area, tol);
    for (const CKivCoord2D& p : probes) EXPECT_EQ(index.InArea(p), area.InArea(p, tol, tol)) << p.x << " " << p.y;
}

TEST(CSphereAreaIndex, AnswersAsInAreaDoes)
{
    // Outlines standing on a level run of many short edges, as projected outlines stand on the horizon split
    // at the feet of the others, with a jagged top; probes inside, outside, on the edges and at the vertices'
    // levels.
    sky_merge::Random random(11);
    for (int shape = 0; shape < 60; ++shape) {
        std::vector<CKivCoord2D> points;
        const int feet = 1 + shape % 17;
        for (int k = 0; k <= feet; ++k) points.emplace_back(k * 0.1, 0.0);
        const int tops = 2 + shape % 23;
        for (int k = tops; k >= 0; --k)
            points.emplace_back(feet * 0.1 * k / tops, random.Between(0.05, 0.5) * (k % 4 == 0 ? 0.3 : 1.0));
        const CKivAreaCoord2D area = Area(points);
        std::vector<CKivCoord2D> probes;
        for (int q = 0; q < 200; ++q)
            probes.emplace_back(random.Between(-0.1, feet * 0.1 + 0.1), random.Between(-0.1, 0.6));
        for (std::size_t k = 0; k < points.size(); ++k) {
            const CKivCoord2D& a = points[k];
            const CKivCoord2D& b = points[(k + 1) % points.size()];
            probes.push_back(a);
            probes.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2);
            probes.emplace_back(a.x - 0.01, a.y);
            probes.emplace_back(a.x + 0.01, a.y);
        }
        ExpectSameAnswers(area, probes, 1e-9);
        ExpectSameAnswers(area, probes, 1e-3);
    }
}

TEST(CSphereAreaIndex, SmallAndFlatPolygons)
{
    const std::vector<CKivCoord2D> probes = {{0.5, 0.0}, {0.5, 0.5}, {2, 2}, {0.0, 0.0}, {0.5, 1e-12}};
    // Fewer than three vertices hold nothing; a polygon all on one level is its own lowest run.
    ExpectSameAnswers(Area({{0, 0}, {1, 0}}), probes, 1e-9);
    ExpectSameAnswers(Area({{0, 0}, {1, 0}, {2, 0}}), probes, 1e-9);
    ExpectSameAnswers(Area({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), probes, 1e-9);
    // Without an index nothing holds a point.
    EXPECT_EQ(CSphereAreaIndex().InArea(CKivCoord2D(0, 0)), 0);
}

} // namespace
