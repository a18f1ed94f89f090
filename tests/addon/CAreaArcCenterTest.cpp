// The arc by centre drawn by scripted point input: the segment of an arc of at most 180°.
#include "CAreaArcCenter.h"
#include "CAreaArcCenterTrace.h"
#include "FigureFixture.h"

namespace {

constexpr double kPi = 3.141592653589793;

class CAreaArcCenterTest : public FigureFixture {
protected:
    int DrawArc(API_Coord centre, API_Coord start, API_Coord end, std::shared_ptr<CAreaArcCenter>* arc = nullptr)
    {
        HostInput::Click(centre.x, centre.y);
        HostInput::Click(start.x, start.y);
        HostInput::Click(end.x, end.y);
        return Draw<CAreaArcCenter, CAreaArcCenterTrace>(arc);
    }

    // The test's own area: the sector of the rounded angle less the triangle of the rounded chord 2·r·sin(θ/2)
    // and height r·cos(θ/2).
    static long long SegmentArea(double radius, double degrees)
    {
        const long long r = Mm(radius);
        const long long angle = static_cast<long long>(std::floor(degrees * 100 + 0.5));
        const double half = degrees * kPi / 360;
        const double sector = angle * (314 * (static_cast<double>(r) * static_cast<double>(r)) / 100) / 100 / 360;
        return static_cast<long long>(static_cast<double>(Mm(radius * std::cos(half))) *
                                          static_cast<double>(Mm(2 * radius * std::sin(half))) * -0.5 +
                                      sector);
    }
};

TEST_F(CAreaArcCenterTest, AQuarterArcAboutItsCentre)
{
    std::shared_ptr<CAreaArcCenter> arc;
    ASSERT_EQ(DrawArc({1, 1}, {6, 1}, {1, 9}, &arc), NoError);
    const API_Guid guid = arc->m_object.head.guid;
    const API_ObjectType o = Record(guid);
    EXPECT_EQ(o.pos.x, 1.0);
    EXPECT_EQ(o.angle, 0.0);
    EXPECT_EQ(Number(guid, "ArcRadius"), 5.0);
    EXPECT_DOUBLE_EQ(Number(guid, "ArcAngle"), kPi / 2);  // the host keeps radians
    EXPECT_EQ(Text(guid, "radius_S"), GS::UniString(u"5000"));
    EXPECT_EQ(Text(guid, "arcAngle_S"), GS::UniString(u"90.00"));
    EXPECT_EQ(Text(guid, "base_S"), GS::UniString(u"7071"));
    EXPECT_EQ(Text(guid, "height_S"), GS::UniString(u"3536"));
    EXPECT_EQ(arc->GetOrgArea(&param), SegmentArea(5.0, 90.0));
    EXPECT_EQ(arc->GetEquation(&param, false, 100.0), GS::UniString(u"5.000×5.000×3.14×90.00÷360－7.071×3.536÷2"));
    double radius = 0.0;
    double angle = 0.0;
    ASSERT_EQ(arc->GetParam(&radius, &angle), NoError);
    EXPECT_EQ(angle, 90.0);
    EXPECT_FALSE(arc->CheckStringParameter(&param));
    EXPECT_EQ(HostElements::UserDataBytes(guid).size(), 87u);
}

// A right angle drawn in any direction reads back as 90°, not 89.99°, also under rounding down.
TEST_F(CAreaArcCenterTest, ADrawnRightAngleReadsBackAsNinety)
{
    RoundingSet().angleRule = CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 2);
    for (int degrees = 0; degrees < 360; degrees += 7) {
        const double a = degrees * kPi / 180;
        std::shared_ptr<CAreaArcCenter> arc;
        ASSERT_EQ(DrawArc({0, 0}, {3 * std::cos(a), 3 * std::sin(a)}, {-2 * std::sin(a), 2 * std::cos(a)}, &arc), NoError);
        EXPECT_EQ(Text(arc->m_object.head.guid, "arcAngle_S"), GS::UniString(u"90.00")) << degrees;
        EXPECT_EQ(arc->GetAngle(&param).value, 9000) << degrees;
    }
}

TEST_F(CAreaArcCenterTest, ArcsBeyondAHalfCircleAreRefused)
{
    // Exactly 180° is taken; a hair more, or an end 90° clockwise (270°), is not.
    std::shared_ptr<CAreaArcCenter> half;
    ASSERT_EQ(DrawArc({0, 0}, {1, 0}, {-1, 0}, &half), NoError);
    EXPECT_EQ(half->GetAngle(&param).value, 18000);
    EXPECT_EQ(half->GetOrgArea(&param), SegmentArea(1.0, 180.0));
    EXPECT_EQ(DrawArc({0, 0}, {1, 0}, {-1, -1e-6}), APIERR_CANCEL);
    EXPECT_EQ(DrawArc({0, 0}, {1, 0}, {0, -1}), APIERR_CANCEL);
    // A start or an end on the centre gives no radius or no direction.
    EXPECT_EQ(DrawArc({2, 2}, {2, 2}, {0, 5}), APIERR_CANCEL);
    EXPECT_EQ(DrawArc({2, 2}, {4, 2}, {2, 2}), APIERR_CANCEL);
    for (int step = 0; step < 3; ++step) {
        for (int i = 0; i < step; ++i) HostInput::Click(i, 1.0);
        HostInput::Cancel();
        EXPECT_EQ((Draw<CAreaArcCenter, CAreaArcCenterTrace>()), APIERR_CANCEL);
    }
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_EQ(param.m_area1Counter, 1);
}

TEST_F(CAreaArcCenterTest, TheEndFixesOnlyADirection)
{
    std::shared_ptr<CAreaArcCenter> near;
    std::shared_ptr<CAreaArcCenter> far;
    ASSERT_EQ(DrawArc({0, 0}, {0, 2}, {-0.1, 0}, &near), NoError);
    ASSERT_EQ(DrawArc({0, 0}, {0, 2}, {-50, 0}, &far), NoError);
    EXPECT_EQ(near->GetOrgArea(&param), far->GetOrgArea(&param));
    EXPECT_NEAR(Record(far->m_object.head.guid).angle, kPi / 2, 1e-15);
    // Its points come back at the start direction and the start direction plus the angle.
    const CKivAreaCoord2D points = far->GetCoord();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[1].x, 0.0, 1e-12);
    EXPECT_NEAR(points[1].y, 2.0, 1e-12);
    EXPECT_NEAR(points[2].x, -2.0, 1e-12);
    EXPECT_NEAR(points[2].y, 0.0, 1e-12);
}

// An angle edited on the plan beyond 180° turns the height negative: the triangle is added, the formula still
// shows the minus sign.
TEST_F(CAreaArcCenterTest, EditedOnThePlanRewrittenCopiedAndChecked)
{
    std::shared_ptr<CAreaArcCenter> arc;
    ASSERT_EQ(DrawArc({1, 1}, {6, 1}, {1, 9}, &arc), NoError);
    const API_Guid guid = arc->m_object.head.guid;
    EditParam(guid, "ArcAngle", 270.0);
    EXPECT_TRUE(arc->CheckStringParameter(&param));
    EXPECT_EQ(arc->GetOrgArea(&param), SegmentArea(5.0, 270.0));
    EXPECT_GT(arc->GetOrgArea(&param), SegmentArea(5.0, 90.0) * 2);
    ASSERT_EQ(arc->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(guid, "arcAngle_S"), GS::UniString(u"270.00"));
    EXPECT_EQ(Text(guid, "height_S"), GS::UniString(u"-3536"));
    EXPECT_EQ(arc->GetEquation(&param, false, 100.0), GS::UniString(u"5.000×5.000×3.14×270.00÷360－7.071×-3.536÷2"));
    EXPECT_FALSE(arc->CheckStringParameter(&param));
    EXPECT_DOUBLE_EQ(Number(guid, "ArcAngle"), 270.0 * kPi / 180);

    ASSERT_EQ(arc->CopyObject(&param, 1), NoError);
    const auto copy = std::dynamic_pointer_cast<CAreaArcCenter>(Figures(1).at(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(Record(copy->m_object.head.guid).head.floorInd, 1);
    EXPECT_EQ(copy->GetOrgArea(&param), arc->GetOrgArea(&param));
}

TEST_F(CAreaArcCenterTest, AnObjectThatCannotBeReadIsLeftAlone)
{
    std::shared_ptr<CAreaArcCenter> arc;
    ASSERT_EQ(DrawArc({1, 1}, {6, 1}, {1, 9}, &arc), NoError);
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_GENERAL);
    EXPECT_EQ(arc->ChangeParam(&param, true), APIERR_GENERAL);
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_GENERAL);
    EXPECT_TRUE(arc->GetCoord().empty());
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_GENERAL);
    EXPECT_FALSE(arc->CheckStringParameter(&param));
    EXPECT_EQ(HostLibrary::ListsOpened(), HostLibrary::ListsClosed());
}

}  // namespace
