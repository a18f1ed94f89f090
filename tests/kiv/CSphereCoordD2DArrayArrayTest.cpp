#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "BlockTestSupport.h"
#include "CKivBaseParam.h"
#include "CSphereCoordD2DArrayArray.h"
#include "SkyTestPoints.h"

namespace {

constexpr double kPi = std::numbers::pi;

CSphereAngleParam Record(double x)
{
    CSphereAngleParam a;
    a.valid = true;
    a.point = CKivCoord3D(x, 1, 2);
    return a;
}

TEST(CSphereAngleParamArray, SetAngleParamToggles)
{
    CSphereAngleParamArray list;
    list.SetAngleParam(Record(1));
    list.SetAngleParam(Record(2));
    ASSERT_EQ(list.size(), 2U);
    CSphereAngleParam again = Record(1.00001);
    again.direction = 5;
    list.SetAngleParam(again);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].point.x, 2.0);
    list.SetAngleParam(Record(1));
    list.SetAngleParam(Record(1));
    EXPECT_EQ(list.size(), 1U);
}

TEST(CSphereCoordD2DArrayArray, AddAngleParamKeepsTheHigherVertexPerAzimuth)
{
    CSphereCoordD2DArray list;
    std::vector<double> keys;
    CSphereCoordD2D low = sky_test::At(30, 10);
    CSphereCoordD2D high = sky_test::At(30, 20);
    CSphereCoordD2D other = sky_test::At(40, 5);
    CSphereCoordD2D wrapped = sky_test::At(390, 25);
    CSphereCoordD2DArrayArray::AddAngleParam(list, keys, low, low.azimuth);
    CSphereCoordD2DArrayArray::AddAngleParam(list, keys, other, other.azimuth);
    CSphereCoordD2DArrayArray::AddAngleParam(list, keys, high, high.azimuth);
    ASSERT_EQ(list.size(), 2U);
    // Keys descend: 40 degrees first.
    EXPECT_NEAR(list[0].azimuth, sky_test::Rad(40), 1e-15);
    EXPECT_NEAR(list[1].altitude, sky_test::Rad(20), 1e-15);
    // An azimuth a turn away is brought into range in place and meets the entry at 30 degrees.
    CSphereCoordD2DArrayArray::AddAngleParam(list, keys, wrapped, wrapped.azimuth);
    EXPECT_NEAR(wrapped.azimuth, sky_test::Rad(30), 1e-12);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_NEAR(list[1].altitude, sky_test::Rad(25), 1e-15);
    CSphereCoordD2D lower = sky_test::At(30, 1);
    CSphereCoordD2DArrayArray::AddAngleParam(list, keys, lower, lower.azimuth);
    EXPECT_NEAR(list[1].altitude, sky_test::Rad(25), 1e-15);
}

// A box ahead of a check point at the origin, seen along +x.
CSphereCoordD2DArrayArray BoxAhead()
{
    CKivBlockCubeArray blocks;
    blocks.AddBlock(block_test::Box(10, -5, 20, 5, 10));
    // A block below the check point is left out.
    blocks.AddBlock(block_test::Box(-20, -5, -10, 5, 0.5));
    CKivBaseParam base;
    const CKivCoord3D p(0, 0, 1);
    CSphereCoordD2DArrayArray picks;
    picks.SetSphereCoord(base, blocks, &p, false);
    return picks;
}

TEST(CSphereCoordD2DArrayArray, OutlinesAndAreasOfTheBlocks)
{
    const CSphereCoordD2DArrayArray picks = BoxAhead();
    // The line through the check point in its direction halves the box: four sides and one area per half.
    EXPECT_EQ(picks.outlines.size(), 8U);
    ASSERT_EQ(picks.areas.size(), 2U);
    EXPECT_TRUE(picks.IsInArea(CKivCoord2D(0.1, 0.3)));
    // On the line between the halves a point is on both areas' boundaries, inside neither.
    EXPECT_FALSE(picks.IsInArea(CKivCoord2D(0.0, 0.3)));
    EXPECT_FALSE(picks.IsInArea(CKivCoord2D(0.0, 1.2)));
    EXPECT_FALSE(picks.IsInArea(CKivCoord2D(kPi, 0.3)));
    // A vertex is found at its angle pair.
    CSphereCoordD2D found;
    const CSphereCoordD2D& corner = picks.outlines[0][0];
    ASSERT_TRUE(picks.SearchPoint(CKivCoord2D(corner.azimuth, corner.altitude), found));
    EXPECT_EQ(found, corner);
    EXPECT_FALSE(picks.SearchPoint(CKivCoord2D(3.0, 3.0), found));
}

TEST(CSphereCoordD2DArrayArray, NearestVertexOfADrawing)
{
    const CSphereCoordD2DArrayArray picks = BoxAhead();
    CSphereAngleParam record;
    EXPECT_FALSE(picks.SearchPoint(nullptr, CKivCoord2D(-0.9, 0.0), 0.0, CKivCoord3D(), true, 0.0, &record));
    // The top of the box's near face straight ahead lies at radius cos(atan(9 / 10)) = 0.7433.
    ASSERT_TRUE(picks.SearchPoint(nullptr, CKivCoord2D(-0.74, 0.0), 1.0, CKivCoord3D(100, 200, 1), true, 0.0, &record));
    EXPECT_TRUE(record.valid);
    EXPECT_NEAR(record.point.x, 110.0, 1e-9);
    EXPECT_NEAR(record.point.y, 200.0, 1e-9);
    EXPECT_NEAR(record.direction, kPi / 2, 1e-9);
    // Turned by a half turn the drawing position finds nothing near.
    EXPECT_FALSE(picks.SearchPoint(nullptr, CKivCoord2D(-0.74, 0.0), 0.1, CKivCoord3D(), false, kPi, nullptr));
}

TEST(CSphereCoordD2DArrayArray, AngleRecordsOfPickedPoints)
{
    const CSphereCoordD2DArrayArray picks = BoxAhead();
    CSphereAngleParamArray list;
    // The box's corner (10, 5) at its top, 9 m above the check point, from an origin at (100, 100, 1) turned a
    // quarter turn: in world coordinates the target lies at (95, 110, 10).
    const CKivCoord3D origin(100, 100, 1);
    picks.SetAngleParam(&list, origin, 0.0, 1.0, CKivCoord3D(95, 110, 10));
    ASSERT_EQ(list.size(), 1U);
    EXPECT_TRUE(list[0].valid);
    EXPECT_EQ(list[0].point, CKivCoord3D(95, 110, 10));
    const double azimuth = std::atan2(5.0, 10.0);
    EXPECT_NEAR(list[0].direction, kPi / 2 - azimuth, 1e-12);
    EXPECT_NEAR(list[0].altitude, std::atan2(9.0, std::hypot(10.0, 5.0)), 1e-12);
    // Picked again it goes; a point on no vertex changes nothing.
    picks.SetAngleParam(&list, origin, 0.0, 1.0, CKivCoord3D(95, 110, 10));
    EXPECT_TRUE(list.empty());
    picks.SetAngleParam(&list, origin, 0.0, 1.0, CKivCoord3D(95.001, 110, 10));
    EXPECT_TRUE(list.empty());
}

TEST(CSphereCoordD2DArrayArray, SkylineCorners)
{
    CSphereCoordD2DArrayArray picks = BoxAhead();
    const CSphereCoordD2DArray skyline = picks.SearchAngleParam(nullptr);
    ASSERT_FALSE(skyline.empty());
    for (std::size_t i = 0; i < skyline.size(); ++i) {
        EXPECT_GT(skyline[i].altitude, 1e-6);
        EXPECT_EQ(skyline[i].vertexFlag, 1);
        EXPECT_FALSE(picks.IsInArea(CKivCoord2D(skyline[i].azimuth, skyline[i].altitude)));
        if (i > 0) {
            EXPECT_LT(skyline[i].azimuth, skyline[i - 1].azimuth);
        }
    }
    // The near face's top corners stand on the skyline.
    const double edge = std::atan2(5.0, 10.0);
    EXPECT_NEAR(skyline.front().azimuth, edge, 1e-12);
    EXPECT_NEAR(skyline.back().azimuth, -edge, 1e-12);
}

} // namespace
