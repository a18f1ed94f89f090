#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "BlockTestSupport.h"
#include "CKivBaseParam.h"
#include "CSphereA.h"
#include "CSphereBlkDataArrayNew.h"
#include "CSunConst.h"
#include "SkyTestPoints.h"

namespace {

using sky_test::Rad;
constexpr double kPi = std::numbers::pi;

// A projector at the origin looking along +x, orthographic, with the angle step.
struct Projector : CSphereA {
    explicit Projector(int step = 10, int kind = 1)
    {
        const CKivCoord3D origin(0, 0, 0);
        SetChkPnt(&origin, 0.0);
        angleStep = step;
        projectionKind = kind;
    }
};

CSphereCoordD2D Source(double x, double y, double z)
{
    CSphereCoordD2D p;
    p.source = CKivCoord3D(x, y, z);
    return p;
}

TEST(CSphereA, DefaultsAndCheckPoint)
{
    CSphereA a;
    EXPECT_EQ(a.angleStep, 0);
    EXPECT_EQ(a.projectionKind, -1);
    EXPECT_FALSE(a.mirror);
    EXPECT_FALSE(a.chkPntSet);
    const CKivCoord3D p(10, 20, 3);
    ASSERT_TRUE(a.SetChkPnt(&p, kPi / 2));
    EXPECT_TRUE(a.chkPntSet);
    EXPECT_EQ(a.chkPnt, p);
    // The to-local map moves the check point to the origin and its direction onto +x; the way back undoes it.
    const CKivCoord2D ahead = a.toLocal.Conv(CKivCoord2D(10, 25));
    EXPECT_NEAR(ahead.x, 5.0, 1e-12);
    EXPECT_NEAR(ahead.y, 0.0, 1e-12);
    const CKivCoord2D back = a.toWorld.Conv(ahead);
    EXPECT_NEAR(back.x, 10.0, 1e-12);
    EXPECT_NEAR(back.y, 25.0, 1e-12);
    EXPECT_FALSE(a.SetChkPnt(nullptr, 0.0));
    EXPECT_FALSE(a.chkPntSet);
    EXPECT_EQ(CSphereA::asqrt(4.0), 2.0);
    EXPECT_EQ(CSphereA::asqrt(-4.0), 0.0);
}

TEST(CSphereA, RadiusMappings)
{
    const double expected[] = {0.5773503, 0.8660254, 0.6666667, 0.7071068};
    for (int kind = 0; kind < 4; ++kind) {
        Projector a(10, kind);
        EXPECT_NEAR(a.CalcRadius(Rad(30)), expected[kind], 1e-7) << kind;
        EXPECT_NEAR(a.CalcRadius(0.0), 1.0, 1e-15) << kind;
        EXPECT_NEAR(a.CalcRadius(kPi / 2), 0.0, 1e-15) << kind;
        // A point at altitude 30 degrees lands at that radius.
        CSphereCoordD2D p = Source(std::cos(Rad(30)) * 3, 0.0, std::sin(Rad(30)) * 3);
        a.SphereAPos(1, &p);
        EXPECT_NEAR(std::hypot(p.xy.x, p.xy.y), expected[kind], 1e-7) << kind;
        // Straight above or below: the centre.
        for (double z : {5.0, -5.0}) {
            CSphereCoordD2D q = Source(0, 0, z);
            a.SphereAPos(1, &q);
            EXPECT_NEAR(q.xy.x, 0.0, 1e-15) << kind;
            EXPECT_NEAR(q.xy.y, 0.0, 1e-15) << kind;
        }
    }
    Projector none(10, 7);
    EXPECT_EQ(none.CalcRadius(0.3), 0.0);
    CSphereCoordD2D p = Source(1, 1, 1);
    p.xy = CKivCoord2D(9, 9);
    none.SphereAPos(1, &p);
    EXPECT_EQ(p.xy, CKivCoord2D(9, 9));
}

TEST(CSphereA, DirectionsOnTheCircle)
{
    Projector a;
    CSphereCoordD2D left = Source(0, 5, 0);
    a.SphereAPos(1, &left);
    EXPECT_NEAR(left.xy.x, 0.0, 1e-15);
    EXPECT_NEAR(left.xy.y, 1.0, 1e-15);
    CSphereCoordD2D ahead = Source(5, 0, 0);
    a.SphereAPos(1, &ahead);
    EXPECT_NEAR(ahead.xy.x, -1.0, 1e-15);
    a.mirror = true;
    a.SphereAPos(1, &ahead);
    EXPECT_NEAR(ahead.xy.x, 1.0, 1e-15);
}

TEST(CSphereA, UnwrapDirection)
{
    Projector a;
    CSphereCoordD2D p = Source(-1, -0.001, 0);
    a.SphereGetAngle(1, &p);
    EXPECT_NEAR(p.azimuth, kPi + 0.001, 1e-6);
    a.SphereGetAngle(-1, &p);
    EXPECT_NEAR(p.azimuth, -kPi + 0.001, 1e-6);
    a.SphereGetAngle(0, &p);
    EXPECT_NEAR(p.azimuth, -kPi + 0.001, 1e-6);
    CSphereCoordD2D q = Source(-1, 0, 0);
    a.SphereGetAngle(1, &q);
    EXPECT_DOUBLE_EQ(q.azimuth, kPi);
    a.SphereGetAngle(-1, &q);
    EXPECT_DOUBLE_EQ(q.azimuth, -kPi);
    CSphereCoordD2D r = Source(3, 4, 5);
    a.SphereGetAngle(1, &r);
    EXPECT_DOUBLE_EQ(r.altitude, kPi / 4);
}

TEST(CSphereA, SunPosition)
{
    CSunConst sun;
    sun.SetSunConstant2(0, 0, Rad(35), Rad(135), 0.0, 0.0, 0.0);
    CKivBaseParam base;
    Projector a;
    CKivCoord2D noon(9, 9);
    ASSERT_TRUE(a.CalcSunPosition(base, sun, 12.0, &noon));
    // At solar noon on the equinox the sun stands due south at altitude 90 - 35 degrees.
    EXPECT_NEAR(noon.x, 0.0, 1e-12);
    EXPECT_NEAR(noon.y, -std::cos(Rad(55)), 1e-12);
    CKivCoord2D morning;
    CKivCoord2D afternoon;
    ASSERT_TRUE(a.CalcSunPosition(base, sun, 9.0, &morning));
    ASSERT_TRUE(a.CalcSunPosition(base, sun, 15.0, &afternoon));
    EXPECT_LT(morning.x, 0.0);
    EXPECT_GT(afternoon.x, 0.0);
    EXPECT_NEAR(morning.x, -afternoon.x, 1e-12);
    a.mirror = true;
    CKivCoord2D mirrored;
    ASSERT_TRUE(a.CalcSunPosition(base, sun, 15.0, &mirrored));
    EXPECT_NEAR(mirrored.x, -afternoon.x, 1e-15);
    // Before sunrise nothing is written.
    CKivCoord2D night(7, 7);
    EXPECT_FALSE(a.CalcSunPosition(base, sun, 3.0, &night));
    EXPECT_EQ(night, CKivCoord2D(7, 7));
}

TEST(CSphereA, CalcSphereCoordMeetsTheRay)
{
    const CKivCoord3DEx p = CSphereA::CalcSphereCoord(0, CKivCoord2D(10, -5), CKivCoord2D(10, 5), 45.0);
    EXPECT_NEAR(p.x, 10.0, 1e-12);
    EXPECT_NEAR(p.y, 10.0, 1e-12);
    EXPECT_EQ(p.z, 0.0);
    // A segment along the ray: the end on the ray's side.
    const CKivCoord3DEx q = CSphereA::CalcSphereCoord(0, CKivCoord2D(-3, 0), CKivCoord2D(4, 0), 0.0);
    EXPECT_EQ(q.x, 4.0);
}

std::vector<double> Azimuths(const std::vector<CKivCoord3DEx>& points)
{
    std::vector<double> out;
    for (const CKivCoord3DEx& p : points) out.push_back(std::round(std::atan2(p.y, p.x) * 180.0 / kPi * 1e6) / 1e6);
    return out;
}

TEST(CSphereA, InsertAnglePoint)
{
    // A segment from 3 to 27 degrees at distance 10 along x.
    auto end = [](double deg) {
        CSphereCoordD2D p;
        p.source = CKivCoord3D(10, 10 * std::tan(Rad(deg)), 0);
        return p;
    };
    EXPECT_EQ(Azimuths(CSphereA::InsertAnglePoint(0, end(3), end(27), 3, 27, 10)),
              (std::vector<double>{3, 10, 20, 27}));
    EXPECT_EQ(Azimuths(CSphereA::InsertAnglePoint(0, end(27), end(3), 27, 3, 10)),
              (std::vector<double>{27, 20, 10, 3}));
    EXPECT_EQ(Azimuths(CSphereA::InsertAnglePoint(0, end(10), end(30), 10, 30, 10)),
              (std::vector<double>{10, 20, 30}));
    // A span of exactly 180 degrees: its two ends.
    CSphereCoordD2D a;
    a.source = CKivCoord3D(0, 5, 0);
    CSphereCoordD2D b;
    b.source = CKivCoord3D(0, -5, 0);
    EXPECT_EQ(CSphereA::InsertAnglePoint(0, a, b, 90, -90, 10).size(), 2U);
    EXPECT_EQ(CSphereA::InsertAnglePoint(0, a, a, 90, 90, 10).size(), 2U);
}

TEST(CSphereA, InsertAnglePointExpand0)
{
    auto end = [](double deg) {
        CSphereCoordD2D p;
        p.source = CKivCoord3D(10, 10 * std::tan(Rad(deg)), 0);
        return p;
    };
    const std::vector<CSphereAWork> fine = CSphereA::InsertAnglePointExpand0(0, end(3), end(27), 3, 27, 0, 10);
    // Every whole degree from 3 to 27 and the mid-azimuths 6.5 and 23.5 inserted; 15 re-flagged.
    ASSERT_EQ(fine.size(), 27U);
    std::vector<double> flag1;
    std::vector<double> flag2;
    for (const CSphereAWork& w : fine) {
        if (w.flag == 1) flag1.push_back(w.azimuth);
        if (w.flag == 2) flag2.push_back(w.azimuth);
        EXPECT_NEAR(std::atan2(w.point.y, w.point.x) * 180 / kPi, w.azimuth, 1e-9);
    }
    EXPECT_EQ(flag1, (std::vector<double>{10, 20}));
    EXPECT_EQ(flag2, (std::vector<double>{6.5, 15, 23.5}));
    EXPECT_EQ(fine[4].azimuth, 6.5);
    EXPECT_EQ(fine[5].azimuth, 7.0);
    const std::vector<CSphereAWork> coarse = CSphereA::InsertAnglePointExpand0(0, end(3), end(27), 3, 27, 2, 10);
    std::vector<double> az;
    std::vector<int> flags;
    for (const CSphereAWork& w : coarse) {
        az.push_back(w.azimuth);
        flags.push_back(w.flag);
    }
    EXPECT_EQ(az, (std::vector<double>{3, 10, 20, 27}));
    EXPECT_EQ(flags, (std::vector<int>{0, 1, 1, 0}));
    // Falling: the mirror image.
    const std::vector<CSphereAWork> down = CSphereA::InsertAnglePointExpand0(0, end(27), end(3), 27, 3, 1, 10);
    EXPECT_EQ(down.size(), 27U);
    EXPECT_EQ(down.front().azimuth, 27.0);
    EXPECT_EQ(down[4].azimuth, 23.5);
}

TEST(CSphereA, AddAngle)
{
    std::vector<CSphereAWork> list(3);
    list[0].azimuth = 10;
    list[1].azimuth = 15.00005;
    list[2].azimuth = 20;
    CSphereA::AddAngle(list, 15, true);
    EXPECT_EQ(list.size(), 3U);
    EXPECT_EQ(list[1].flag, 2);
    CSphereA::AddAngle(list, 17, true);
    ASSERT_EQ(list.size(), 4U);
    EXPECT_EQ(list[2].azimuth, 17.0);
    CSphereA::AddAngle(list, 30, true);
    EXPECT_EQ(list.back().azimuth, 30.0);
}

TEST(CSphereA, ExpandCorrectsHeightsToTheSectorMiddle)
{
    Projector a(10);
    auto at = [](double deg, double d, double top, double bottom) {
        return CKivCoord3DEx(d * std::cos(Rad(deg)), d * std::sin(Rad(deg)), top, bottom);
    };
    // In the middle of its sector a point keeps its height.
    CKivCoord3DEx mid = at(5, 10, 4, 0);
    a.Expand(mid, 0);
    EXPECT_NEAR(mid.z, 4.0, 1e-9);
    // On a sector's edge it is lowered so that cos h' = cos h / cos 5 degrees.
    for (double deg : {0.0, 10.0}) {
        CKivCoord3DEx edge = at(deg, 10, 4, 0);
        a.Expand(edge, 0);
        EXPECT_NEAR(std::cos(std::atan2(edge.z, 10.0)), std::cos(std::atan2(4.0, 10.0)) / std::cos(Rad(5)), 1e-12)
            << deg;
    }
    // A top below the check point becomes 0, raised to the bottom when that is higher.
    CKivCoord3DEx below = at(2, 10, -1, -3);
    a.Expand(below, 0);
    EXPECT_EQ(below.z, 0.0);
    CKivCoord3DEx raised = at(0, 10, 0.0001, 0.00005);
    a.Expand(raised, 0);
    EXPECT_EQ(raised.z, 0.00005);
    // Mode 1 treats the bottom height; other modes nothing.
    CKivCoord3DEx bottom = at(0, 10, 9, 4);
    a.Expand(bottom, 1);
    EXPECT_NEAR(std::cos(std::atan2(bottom.z2, 10.0)), std::cos(std::atan2(4.0, 10.0)) / std::cos(Rad(5)), 1e-12);
    CKivCoord3DEx same = at(0, 10, 9, 4);
    a.Expand(same, 2);
    EXPECT_EQ(same.z, 9.0);
    EXPECT_EQ(same.z2, 4.0);
}

CKivBlockCoord Vertex(double x, double y, double top, double bottom)
{
    return CKivBlockCoord(x, y, top, bottom);
}

TEST(CSphereA, SideOutlines)
{
    Projector a(10);
    CSphereCoordD2DArray out;
    // A side with a vertex at the check point gives nothing; so does an unset check point.
    EXPECT_EQ(a.CalcSide(Vertex(0.00001, 0.00002, 5, 0), Vertex(10, 5, 5, 0), 1, 2, false, out), 0);
    EXPECT_TRUE(out.empty());
    CSphereA unset;
    unset.angleStep = 10;
    unset.projectionKind = 1;
    EXPECT_EQ(unset.CalcSide(Vertex(10, 0, 5, 0), Vertex(10, 5, 5, 0), 1, 2, false, out), 0);

    // A side from azimuth 3 to 27 degrees with a level top: bottom points forward, top points backward.
    const double y0 = 10 * std::tan(Rad(3));
    const double y1 = 10 * std::tan(Rad(27));
    ASSERT_EQ(a.CalcSide(Vertex(10, y0, 6, 0), Vertex(10, y1, 6, 0), 1, 2, false, out), 1);
    ASSERT_EQ(out.size(), 8U);
    const double az[] = {3, 10, 20, 27, 27, 20, 10, 3};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(out[i].azimuth, Rad(az[i]), 1e-12) << i;
        EXPECT_EQ(out[i].altitude == 0.0, i < 4) << i;
        EXPECT_EQ(out[i].vertexFlag, 1) << i;
    }
    // With mode -1 only the first and last point of each pass are corners.
    CSphereCoordD2DArray plain;
    a.CalcSide(Vertex(10, y0, 6, 0), Vertex(10, y1, 6, 0), 1, -1, false, plain);
    std::vector<int> flags;
    for (const CSphereCoordD2D& p : plain) flags.push_back(p.vertexFlag);
    EXPECT_EQ(flags, (std::vector<int>{1, 0, 0, 1, 1, 0, 0, 1}));

    // Seen edge-on the side gives its two ends only.
    CSphereCoordD2DArray edgeOn;
    a.CalcSide(Vertex(10, 0, 6, 0), Vertex(20, 0, 6, 0), 1, 2, false, edgeOn);
    EXPECT_EQ(edgeOn.size(), 4U);
}

TEST(CSphereA, SideCrossingTheHorizon)
{
    Projector a(10);
    CSphereCoordD2DArray out;
    // The top runs from 2 m below the check point to 3 m above it: a horizon point where it crosses, at y = -1.
    a.CalcSide(Vertex(10, -5, -2, -4), Vertex(10, 5, 3, -4), 1, 2, false, out);
    int horizonTops = 0;
    for (std::size_t i = out.size() / 2; i < out.size(); ++i) horizonTops += out[i].altitude == 0.0 ? 1 : 0;
    // The crossing and the three grid points below it, clamped onto the horizon.
    EXPECT_EQ(horizonTops, 4);
    bool crossing = false;
    for (const CSphereCoordD2D& p : out) crossing = crossing || (std::fabs(p.source.y + 1.0) < 1e-12 && p.altitude == 0.0);
    EXPECT_TRUE(crossing);
}

TEST(CSphereA, FineGridLeavesOutMidAzimuthsInOnePass)
{
    Projector a(10);
    const double y0 = 10 * std::tan(Rad(3));
    const double y1 = 10 * std::tan(Rad(27));
    for (int mode : {0, 1}) {
        CSphereCoordD2DArray out;
        ASSERT_EQ(a.CalcSide(Vertex(10, y0, 6, 0), Vertex(10, y1, 6, 0), 1, mode, true, out), 1);
        int bottomMids = 0;
        int topMids = 0;
        for (const CSphereCoordD2D& p : out) {
            if (p.vertexFlag != 2) continue;
            (p.altitude == 0.0 ? bottomMids : topMids) += 1;
        }
        EXPECT_EQ(bottomMids, mode == 0 ? 0 : 3) << mode;
        EXPECT_EQ(topMids, mode == 0 ? 3 : 0) << mode;
    }
}

TEST(CSphereA, FaceOutline)
{
    Projector a(10);
    CKivAreaCoord3D triangle;
    triangle.push_back(CKivCoord3D(10, -2, 3));
    triangle.push_back(CKivCoord3D(12, 0, 4));
    triangle.push_back(CKivCoord3D(10, 2, 5));
    const CSphereCoordD2DArray outline = a.GetSphereArea(triangle);
    // Each edge from the vertex before: the outline starts and ends with the last vertex.
    ASSERT_GE(outline.size(), 6U);
    EXPECT_EQ(outline.front().source, CKivCoord3D(10, 2, 5));
    EXPECT_EQ(outline.back().source, CKivCoord3D(10, 2, 5));
    int seen = 0;
    for (const CSphereCoordD2D& p : outline) seen += p.source == CKivCoord3D(12, 0, 4) ? 1 : 0;
    EXPECT_EQ(seen, 2);
    const std::vector<CSphereCoordD2DArray> fine = a.GetSphereBlockArea(triangle);
    ASSERT_EQ(fine.size(), 1U);
    EXPECT_FALSE(fine[0].empty());
    CSphereA unset;
    EXPECT_EQ(unset.GetSphereBlockArea(triangle).size(), 1U);
    EXPECT_TRUE(unset.GetSphereBlockArea(triangle)[0].empty());
}

TEST(CSphereA, BlocksBelowTheCheckPointAddNothing)
{
    Projector a(10);
    CKivBlockCubeArray blocks;
    blocks.AddBlock(block_test::Box(10, -5, 20, 5, 0, -3));
    CSphereBlkDataArrayNew set;
    EXPECT_EQ(a.RegistSphereRatio2(2, false, nullptr, blocks, set), 0);
    EXPECT_TRUE(set.polygons.empty());
    // A block standing above registers one outline.
    blocks.AddBlock(block_test::Box(10, -5, 20, 5, 6));
    EXPECT_EQ(a.RegistSphereRatio2(2, false, nullptr, blocks, set), 0);
    EXPECT_EQ(set.polygons.size(), 1U);
    // A face registers its outline too.
    CKivAreaCoord3D face;
    face.push_back(CKivCoord3D(10, 20, 0));
    face.push_back(CKivCoord3D(15, 20, 0));
    face.push_back(CKivCoord3D(15, 20, 8));
    face.push_back(CKivCoord3D(10, 20, 8));
    EXPECT_EQ(a.RegistSphereRatioFace(0, false, nullptr, face, set), 0);
    EXPECT_EQ(set.polygons.size(), 2U);
}

TEST(CSphereA, SlopedTopsAreCutAtTheCheckPointsHeight)
{
    Projector a(10);
    CKivBlockCube block;
    block.Append(CKivBlockCoord(10, -5, -2, -4));
    block.Append(CKivBlockCoord(20, -5, 4, -4));
    block.Append(CKivBlockCoord(20, 5, 4, -4));
    block.Append(CKivBlockCoord(10, 5, -2, -4));
    block.SetMinMax();
    block.GetPlaneEquation(false);
    block.GetPlaneEquation(true);
    block.SetType();
    ASSERT_TRUE(block.IsTopSlope());
    const std::vector<CSphereCoordD2DArray> sides = a.GetSphereBlock(block, 2, false);
    ASSERT_FALSE(sides.empty());
    // Every projected point lies at or above the horizon and none of the part below the check point stands
    // above it.
    for (const CSphereCoordD2DArray& side : sides) {
        for (const CSphereCoordD2D& p : side) {
            EXPECT_GE(p.altitude, 0.0);
            if (p.source.x < 13.0 - 1e-9) {
                EXPECT_EQ(p.altitude, 0.0);
            }
        }
    }
}

} // namespace
