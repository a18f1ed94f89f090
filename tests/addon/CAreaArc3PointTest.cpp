// The arc by three points drawn by scripted point input: the segment between the arc and its chord.
#include "CAreaArc3Point.h"
#include "CAreaArc3PointTrace.h"
#include "FigureFixture.h"

namespace {

constexpr double kPi = 3.141592653589793;

class CAreaArc3PointTest : public FigureFixture {
protected:
    std::shared_ptr<CAreaArc3Point> DrawArc(API_Coord first, API_Coord second, API_Coord third)
    {
        HostInput::Click(first.x, first.y);
        HostInput::Click(second.x, second.y);
        HostInput::Click(third.x, third.y);
        std::shared_ptr<CAreaArc3Point> arc;
        EXPECT_EQ((Draw<CAreaArc3Point, CAreaArc3PointTrace>(&arc)), NoError);
        return arc;
    }

    // The segment's area as the test computes it: the sector of the rounded angle (degrees, two decimals, half up)
    // and radius, less (or beyond 180°, plus) the triangle of the rounded chord and height.
    static long long SegmentArea(double radius, double degrees, double chord, double height)
    {
        const long long r = Mm(radius);
        const long long angle = static_cast<long long>(std::floor(degrees * 100 + 0.5));
        const double sector = static_cast<double>(r) * static_cast<double>(r) * 314 / 100 * angle / 100 / 360;
        const double triangle = static_cast<double>(Mm(height)) * static_cast<double>(Mm(chord)) * 0.5;
        return static_cast<long long>(angle > 18000 ? sector + triangle : sector - triangle);
    }
};

TEST_F(CAreaArc3PointTest, TheMinorArcThroughTheThirdPoint)
{
    // Chord (0, 0)-(4, 0), third point (2, 1): centre (2, -1.5), radius 2.5, central angle 2·asin(0.8).
    const auto arc = DrawArc({0, 0}, {4, 0}, {2, 1});
    ASSERT_TRUE(arc);
    const API_Guid guid = arc->m_object.head.guid;
    const API_ObjectType o = Record(guid);
    EXPECT_EQ(o.pos.x, 0.0);
    EXPECT_EQ(o.angle, 0.0);
    EXPECT_EQ(Number(guid, "x3"), 0.0);
    EXPECT_EQ(Number(guid, "x1"), 4.0);
    EXPECT_EQ(Number(guid, "y1"), 0.0);
    EXPECT_EQ(Number(guid, "x2"), 2.0);
    EXPECT_EQ(Number(guid, "y2"), 1.0);
    const double degrees = 2 * std::asin(0.8) * 180 / kPi;
    EXPECT_EQ(Text(guid, "base_S"), GS::UniString(u"4000"));
    EXPECT_EQ(Text(guid, "radius_S"), GS::UniString(u"2500"));
    EXPECT_EQ(Text(guid, "arcAngle_S"), GS::UniString(u"106.26"));
    EXPECT_EQ(Text(guid, "height_S"), GS::UniString(u"1500"));
    EXPECT_EQ(arc->GetAngle(&param).value, 10626);
    EXPECT_EQ(arc->GetOrgArea(&param), SegmentArea(2.5, degrees, 4.0, 1.5));
    EXPECT_EQ(arc->GetEquation(&param, false, 100.0), GS::UniString(u"2.500×2.500×3.14×106.26÷360－4.000×1.500÷2"));
    EXPECT_EQ(arc->m_crMarks.size(), 7u);
    EXPECT_FALSE(arc->CheckStringParameter(&param));
    EXPECT_EQ(HostElements::UserDataBytes(guid).size(), 87u);
}

// The text check reads the object's memo once and measures the arc from its points there.
TEST_F(CAreaArc3PointTest, TheTextCheckReadsTheObjectOnce)
{
    const auto arc = DrawArc({0, 0}, {4, 0}, {2, 1});
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_MEMFULL, 1);
    EXPECT_FALSE(arc->CheckStringParameter(&param));
    EXPECT_EQ(HostFaults::Pending(), 1);
    HostFaults::Clear();
}

// With the third point on the centre's side the arc is the major one: the triangle is added.
TEST_F(CAreaArc3PointTest, TheMajorArcAddsTheTriangle)
{
    const auto arc = DrawArc({0, 0}, {4, 0}, {2, 4});
    const double degrees = 360 - 2 * std::asin(0.8) * 180 / kPi;
    EXPECT_EQ(Text(arc->m_object.head.guid, "arcAngle_S"), GS::UniString(u"253.74"));
    EXPECT_EQ(arc->GetOrgArea(&param), SegmentArea(2.5, degrees, 4.0, 1.5));
    EXPECT_EQ(arc->GetEquation(&param, false, 100.0), GS::UniString(u"2.500×2.500×3.14×253.74÷360＋4.000×1.500÷2"));

    // A half circle: its rounded angle of exactly 180° takes the minus sign, with a height of 0.
    const auto half = DrawArc({0, 0}, {4, 0}, {2, 2});
    EXPECT_EQ(half->GetAngle(&param).value, 18000);
    EXPECT_EQ(half->GetOrgArea(&param), SegmentArea(2.0, 180.0, 4.0, 0.0));
    EXPECT_EQ(half->GetEquation(&param, false, 100.0), GS::UniString(u"2.000×2.000×3.14×180.00÷360－4.000×0.000÷2"));
}

TEST_F(CAreaArc3PointTest, TheObjectLiesInTheChordsFrame)
{
    const auto arc = DrawArc({1, 1}, {1, 5}, {0, 3});
    const API_Guid guid = arc->m_object.head.guid;
    const API_ObjectType o = Record(guid);
    EXPECT_EQ(o.pos.x, 1.0);
    EXPECT_EQ(o.pos.y, 1.0);
    EXPECT_NEAR(o.angle, kPi / 2, 1e-15);
    EXPECT_NEAR(Number(guid, "x1"), 4.0, 1e-12);
    EXPECT_NEAR(Number(guid, "y1"), 0.0, 1e-12);
    EXPECT_NEAR(Number(guid, "x2"), 2.0, 1e-12);
    EXPECT_NEAR(Number(guid, "y2"), 1.0, 1e-12);
    EXPECT_EQ(Text(guid, "arcAngle_S"), GS::UniString(u"106.26"));
    // The caller's points are not changed by the placement.
    CKivAreaCoord2D points;
    points.assign({{1, 1}, {1, 5}, {0, 3}});
    CAreaArc3Point other(&param, 9, param.m_newMark, param.m_newStyle, 0);
    ASSERT_EQ(ACAPI_CallUndoableCommand(GS::UniString(u"t"), [&] { return other.Create(&param, points, 0); }), NoError);
    EXPECT_EQ(points[1].y, 5.0);
}

TEST_F(CAreaArc3PointTest, PointsOnNoCircleAreRefused)
{
    const std::vector<std::vector<API_Coord>> refused = {
        {{0, 0}, {2, 0}, {4, 0}},  // on one line
        {{0, 0}, {4, 0}, {0, 0}},  // third on the first
        {{0, 0}, {4, 0}, {4, 0}},  // third on the second
        {{1, 1}, {1, 1}, {3, 2}},  // no chord
    };
    for (const auto& clicks : refused) {
        for (const API_Coord& c : clicks) HostInput::Click(c.x, c.y);
        EXPECT_EQ((Draw<CAreaArc3Point, CAreaArc3PointTrace>()), APIERR_CANCEL);
    }
    for (int step = 0; step < 3; ++step) {
        for (int i = 0; i < step; ++i) HostInput::Click(i, 1.0);
        HostInput::Cancel();
        EXPECT_EQ((Draw<CAreaArc3Point, CAreaArc3PointTrace>()), APIERR_CANCEL);
    }
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(param.m_area1Counter, 0);
    EXPECT_EQ(HostLibrary::ListsOpened(), 0);
}

TEST_F(CAreaArc3PointTest, EditedOnThePlanRewrittenCopiedAndChecked)
{
    const auto arc = DrawArc({0, 0}, {4, 0}, {2, 1});
    const API_Guid guid = arc->m_object.head.guid;
    // The user moves the point on the arc up to the half circle.
    EditParam(guid, "y2", 2.0);
    EXPECT_TRUE(arc->CheckStringParameter(&param));
    EXPECT_EQ(arc->GetOrgArea(&param), SegmentArea(2.0, 180.0, 4.0, 0.0));
    ASSERT_EQ(arc->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(guid, "arcAngle_S"), GS::UniString(u"180.00"));
    EXPECT_EQ(Text(guid, "height_S"), GS::UniString(u"0"));
    EXPECT_EQ(Number(guid, "y2"), 2.0);
    EXPECT_FALSE(arc->CheckStringParameter(&param));
    EditText(guid, "height_S", GS::UniString(u"1"));
    EXPECT_TRUE(arc->CheckStringParameter(&param));
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_GENERAL);
    EXPECT_FALSE(arc->CheckStringParameter(&param));

    ASSERT_EQ(arc->CopyObject(&param, 1), NoError);
    const auto copy = std::dynamic_pointer_cast<CAreaArc3Point>(Figures(1).at(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(Record(copy->m_object.head.guid).head.floorInd, 1);
    EXPECT_EQ(copy->GetOrgArea(&param), arc->GetOrgArea(&param));
    EXPECT_EQ(copy->m_code, 2);
}

TEST_F(CAreaArc3PointTest, ALayoutResetWritesTheArcSettings)
{
    const auto arc = DrawArc({0, 0}, {4, 0}, {2, 1});
    const API_Guid guid = arc->m_object.head.guid;
    param.m_env.m_common.Search(param.m_newMark, param.m_newStyle)->dimSize = 0.6;
    param.m_env.m_arc.angleLine = 3;
    ASSERT_EQ(arc->ChangeParam(&param, false), NoError);
    EXPECT_EQ(param.m_env.m_arc.sizeBY, 0.3);
    EXPECT_EQ(param.m_env.m_arc.sizeRY, 0.3);
    EXPECT_EQ(param.m_env.m_arc.sizePX, -0.3);
    EXPECT_EQ(Number(guid, "size_p_x"), -0.3);
    EXPECT_EQ(Number(guid, "area_angle_line"), 3.0);
}

TEST_F(CAreaArc3PointTest, WithoutPiOrAngleRuleThereIsNoAreaAndNoFormula)
{
    const auto arc = DrawArc({0, 0}, {4, 0}, {2, 1});
    RoundingSet().paiCode = 0;
    EXPECT_EQ(arc->GetOrgArea(&param), 0);
    EXPECT_TRUE(arc->GetEquation(&param, false, 100.0).IsEmpty());
    // The tree node names a rounding set that does not exist: no rules at all.
    RoundingSet().paiCode = 1;
    param.m_mainTree.m_roundSetCode = 42;
    EXPECT_EQ(arc->GetOrgArea(&param), 0);
    EXPECT_TRUE(arc->GetEquation(&param, false, 100.0).IsEmpty());
    ASSERT_EQ(arc->ChangeParam(&param, true), NoError);
    EXPECT_TRUE(Text(arc->m_object.head.guid, "arcAngle_S").IsEmpty());
}

}  // namespace
