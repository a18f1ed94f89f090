#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "CKivHSite.h"
#include "KivCommon.h"
#include "SiteSamples.h"

namespace {

constexpr double kPi = std::numbers::pi;
const double kHalf = std::sqrt(0.5);
using Pt = CKivCoord2D;

const CKivHSite kSquare = CheckedSite({Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10)});

TEST(CKivHSiteCorner, AnglesOfTheSquare)
{
    EXPECT_NEAR(kSquare.GetAngle(1), kPi / 2.0, 1e-12);
    EXPECT_NEAR(kSquare.GetPrevAngle(1), kPi / 2.0, 1e-12);
    EXPECT_NEAR(kSquare.GetNextAngle(0), kPi / 2.0, 1e-12);
    EXPECT_TRUE(kSquare.CheckGroupAngle(1, 0.1));
    EXPECT_FALSE(kSquare.CheckGroupAngle(1, kPi / 2.0));
    EXPECT_NEAR(kSquare.CalcRelAngle(0, 0), -kPi / 2.0, 1e-12);
    EXPECT_NEAR(kSquare.CalcRelAngle(0, 1), kPi / 2.0, 1e-12);
    EXPECT_NEAR(kSquare.CalcRelAngle(3, 0), kPi, 1e-12);
    EXPECT_EQ(CKivHSite().CalcRelAngle(0, 0), 0.0);
    EXPECT_THROW(kSquare.GetAngle(4), std::out_of_range);
}

TEST(CKivHSiteCorner, AnglesAtAReflexVertexAndAFold)
{
    const CKivHSite lShape = CheckedSite({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(10, 10), Pt(10, 20), Pt(0, 20)});
    // At (10, 10) the boundary turns right by 90 degrees; the interior angle 270 degrees comes out less 2 pi.
    EXPECT_NEAR(lShape.GetAngle(3), -kPi / 2.0, 1e-12);
    EXPECT_NEAR(lShape.GetPrevAngle(3), -kPi / 2.0, 1e-12);
    // A spike folds back at (10, 0): the turning angle is within 0.001 of pi.
    const CKivHSite spike = CheckedSite({Pt(0, 0), Pt(10, 0), Pt(0, 0.01)});
    EXPECT_NEAR(std::fabs(spike.GetAngle(1)), kPi - std::atan2(0.01, 10.0), 1e-12);
    EXPECT_FALSE(spike.CheckGroupAngle(1, 0.01));
    EXPECT_TRUE(spike.CheckGroupAngle(1, 0.0001));
}

TEST(CKivHSiteCorner, HalfCutsOfTheSquare)
{
    double c = 0.0;
    double s = 0.0;
    kSquare.CalcBegHalfCutAngle(1, &c, &s);
    EXPECT_NEAR(c, kHalf, 1e-12);
    EXPECT_NEAR(s, -kHalf, 1e-12);
    // At the end of edge 0 the neighbour runs back down from (10, 10): the reverse of edge 0 turned clockwise
    // by the half angle.
    kSquare.CalcEndHalfCutAngle(0, &c, &s);
    EXPECT_NEAR(c, -kHalf, 1e-12);
    EXPECT_NEAR(s, kHalf, 1e-12);
    double c2 = 0.0;
    double s2 = 0.0;
    kSquare.CalcEndHalfCutAngle(Pt(123, 456), 0, &c2, &s2);
    EXPECT_NEAR(c2, c, 1e-12);
    EXPECT_NEAR(s2, s, 1e-12);
    // Where the neighbour turns outwards (the reflex corner of an L) the other branch applies.
    const CKivHSite lShape = CheckedSite({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(10, 10), Pt(10, 20), Pt(0, 20)});
    lShape.CalcBegHalfCutAngle(3, &c, &s);
    // Edge 3 runs up (0, 1); the previous edge run back is (10, 0): to the right of edge 3, half angle 45.
    EXPECT_NEAR(c, kHalf, 1e-12);
    EXPECT_NEAR(s, kHalf, 1e-12);
    // Edge 2 runs left (-1, 0); the next edge run back is (0, -10), to its left: edge 2 turned counter-clockwise
    // by the half angle.
    lShape.CalcEndHalfCutAngle(2, &c, &s);
    EXPECT_NEAR(c, -kHalf, 1e-12);
    EXPECT_NEAR(s, -kHalf, 1e-12);
}

TEST(CKivHSiteCorner, CornerCutsStandInForTheEndPoints)
{
    CKivHSite site = CheckedSite({Pt(0, 0), Pt(17, 0), Pt(20, 3), Pt(20, 20), Pt(0, 20)});
    CKivSiteTable& cut = site[1];
    cut.flag = CKivSiteTable::FLAG_SUMIKIRI;
    cut.sphere.cornerPoint1 = Pt(20, 0);
    cut.sphere.cornerPoint2 = Pt(20, 1);
    cut.sphere.cornerPoint3 = Pt(19, 0);
    struct Case {
        unsigned char mode;
        Pt begin;
        Pt end;
    };
    for (const Case c : {Case{1, Pt(20, 0), Pt(20, 0)}, Case{2, Pt(20, 1), Pt(19, 0)}, Case{0, Pt(20, 3), Pt(17, 0)},
                         Case{7, Pt(20, 3), Pt(17, 0)}}) {
        SCOPED_TRACE(int(c.mode));
        site[1].condition.cornerMode = c.mode;
        EXPECT_TRUE(site.GetBegC(2) == c.begin);
        EXPECT_TRUE(site.GetEndC(0) == c.end);
    }
    EXPECT_TRUE(site.GetBegC(0) == Pt(0, 0));
    EXPECT_TRUE(site.GetEndC(4) == Pt(0, 0));
    EXPECT_THROW(site.GetEndC(5), std::out_of_range);
    EXPECT_THROW(site.GetBegC(-1), std::out_of_range);

    // Behind a corner cut the edge types look at its corner point 1 and the edge after it.
    site[1].condition.cornerMode = 1;
    EXPECT_EQ(site.GetEndEdgeType(0), 3);
    EXPECT_EQ(site.GetBegEdgeType(2), 3);
}

TEST(CKivHSiteCorner, EdgeTypes)
{
    EXPECT_EQ(kSquare.GetBegEdgeType(1), 3);
    EXPECT_EQ(kSquare.GetEndEdgeType(0), 3);
    // At the reflex corner of an L the neighbour lies on the outer side.
    const CKivHSite lShape = CheckedSite({Pt(0, 0), Pt(20, 0), Pt(20, 10), Pt(10, 10), Pt(10, 20), Pt(0, 20)});
    EXPECT_EQ(lShape.GetEndEdgeType(2), 1);
    EXPECT_EQ(lShape.GetBegEdgeType(3), 1);
    // A neighbour ahead along the edge and inside: bit 0 clear at the begin.
    const CKivHSite kite = CheckedSite({Pt(0, 0), Pt(10, 0), Pt(4, 3)});
    EXPECT_EQ(kite.GetBegEdgeType(1), 2);

    // A site of corner cuts only still gives an answer.
    CKivHSite cuts = CheckedSite({Pt(0, 0), Pt(10, 0), Pt(10, 10)});
    for (CKivSiteTable& e : cuts) e.flag = CKivSiteTable::FLAG_SUMIKIRI;
    EXPECT_NO_THROW(cuts.GetBegEdgeType(0));
    EXPECT_NO_THROW(cuts.GetEndEdgeType(0));
    double c = 0.0;
    double s = 0.0;
    EXPECT_NO_THROW(cuts.CalcBegHalfCutAngle(0, &c, &s));
}

TEST(CKivHSiteCorner, StraightContinuationIntoARoad)
{
    CKivHSite site = CheckedSite({Pt(0, 0), Pt(10, 0), Pt(20, 0.0005), Pt(20, 10), Pt(0, 10)});
    EXPECT_FALSE(site.IsCrankEnd(0));
    site[1].flag = CKivSiteTable::FLAG_ROAD;
    EXPECT_TRUE(site.IsCrankEnd(0));
    EXPECT_FALSE(site.IsCrankBeg(1));
    site[0].flag = CKivSiteTable::FLAG_ROAD;
    EXPECT_TRUE(site.IsCrankBeg(1));
    site[2].x = 20.0;
    site[2].y = 0.002;
    EXPECT_FALSE(site.IsCrankEnd(0));
    EXPECT_FALSE(site.IsCrankBeg(1));
}

TEST(CKivHSiteCorner, RoadWidthsAtTheEnds)
{
    CKivHSite site = CheckedSite({Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10)});
    CKivSiteTable& road = site[0];
    road.flag = CKivSiteTable::FLAG_ROAD;
    road.roadWidthBeg = 6;
    road.roadWidthEnd = 8;
    road.relaxWidth1 = 2.0f;
    road.sphere.effectiveSetback1 = 0.5;
    CKivSiteTable& other = site[1];
    other.flag = CKivSiteTable::FLAG_ROAD;
    other.roadWidthBeg = 5;
    other.roadWidthEnd = 7;
    other.relaxWidth1 = 1.0f;
    EXPECT_EQ(site.GetBegRoadWidth(0, 0, 0), 8.0);
    EXPECT_EQ(site.GetEndRoadWidth(0, 0, 0), 10.0);
    EXPECT_EQ(site.GetBegRoadWidth(0, 0, 1), 8.5);
    // Against another road the other's counted width (the smaller end) and relaxation count.
    EXPECT_EQ(site.GetBegRoadWidth(0, 1, 0), 6.0);
    EXPECT_EQ(site.GetEndRoadWidth(0, 1, 1), 6.5);
    EXPECT_EQ(site.GetRoadAdoptiveDistance(0, 1, 0), 6.0);
    EXPECT_EQ(site.GetRoadAdoptiveDistance(0, 0, 1), 8.5);
    // Widths within 0.001 count as the same.
    other.roadWidthBeg = 6.0005;
    other.roadWidthEnd = 7.9995;
    EXPECT_EQ(site.GetEndRoadWidth(0, 1, 0), 10.0);
}

} // namespace
