// The ellipse figure drawn by scripted point input.
#include "CAreaEllipse.h"
#include "CAreaEllipseTrace.h"
#include "FigureFixture.h"

namespace {

// Extends FigureFixture with a three-click ellipse. The clicks are queued first and Draw then
// consumes them, so the points must be scripted before the command runs.
class CAreaEllipseTest : public FigureFixture {
protected:
    // The second point gives the X radius and the rotation; the third gives only the Y radius. The
    // ellipse pointer may stay null when a test needs just the result code.
    int DrawEllipse(API_Coord centre, API_Coord xVertex, API_Coord yPoint, std::shared_ptr<CAreaEllipse>* ellipse = nullptr)
    {
        HostInput::Click(centre.x, centre.y);
        HostInput::Click(xVertex.x, xVertex.y);
        HostInput::Click(yPoint.x, yPoint.y);
        return Draw<CAreaEllipse, CAreaEllipseTrace>(ellipse);
    }
};

// Semi-axes of 3 m and 2 m with π 3.14: 18.84 m².
TEST_F(CAreaEllipseTest, DrawnByCentreAndBothAxes)
{
    std::shared_ptr<CAreaEllipse> ellipse;
    ASSERT_EQ(DrawEllipse({1, 1}, {4, 1}, {2, 3}, &ellipse), NoError);
    const API_Guid guid = ellipse->m_object.head.guid;
    const API_ObjectType o = Record(guid);
    EXPECT_EQ(o.pos.x, 1.0);
    EXPECT_EQ(o.angle, 0.0);
    EXPECT_EQ(o.xRatio, 1.0);
    EXPECT_EQ(o.yRatio, 1.0);
    // The X radius is the length from (1, 1) to (4, 1), and the Y radius is the height of (2, 3)
    // above the line y = 1.
    EXPECT_EQ(Number(guid, "ArcRadiusX"), 3.0);
    EXPECT_EQ(Number(guid, "ArcRadiusY"), 2.0);
    // The text parameters repeat the radii in whole millimetres.
    EXPECT_EQ(Text(guid, "radiusX_S"), GS::UniString(u"3000"));
    EXPECT_EQ(Text(guid, "radiusY_S"), GS::UniString(u"2000"));
    // Areas are integers built from lengths in tenths of a millimetre: 30000 × 20000 × 3.14 =
    // 1884000000, which is 18.84 m².
    EXPECT_EQ(ellipse->GetOrgArea(&param), 1884000000LL);
    EXPECT_EQ(ellipse->GetEquation(&param, false, 45.0), GS::UniString(u"3.000×2.000×3.14"));
    // The flag appends # to the two radii but not to π.
    EXPECT_EQ(ellipse->GetEquation(&param, true, 45.0), GS::UniString(u"3.000#×2.000#×3.14"));
    EXPECT_FALSE(ellipse->CheckStringParameter(&param));
    EXPECT_EQ(HostElements::UserDataBytes(guid).size(), 87u);
}

TEST_F(CAreaEllipseTest, TheYRadiusIsTheDistanceFromTheXAxis)
{
    // A turned X axis; the Y point anywhere on a parallel to it, on either side.
    std::shared_ptr<CAreaEllipse> a;
    std::shared_ptr<CAreaEllipse> b;
    // The X axis has length 5. The point (-4, 3) lies at |3·3 - 4·(-4)| / 5 = 5 from it, and (4,
    // -3) lies equally far on the other side.
    ASSERT_EQ(DrawEllipse({0, 0}, {3, 4}, {-4, 3}, &a), NoError);
    ASSERT_EQ(DrawEllipse({0, 0}, {3, 4}, {4, -3}, &b), NoError);
    EXPECT_NEAR(Record(a->m_object.head.guid).angle, std::atan2(4.0, 3.0), 1e-15);
    EXPECT_NEAR(Number(a->m_object.head.guid, "ArcRadiusX"), 5.0, 1e-12);
    EXPECT_NEAR(Number(a->m_object.head.guid, "ArcRadiusY"), 5.0, 1e-12);
    EXPECT_EQ(a->GetOrgArea(&param), b->GetOrgArea(&param));
    // A Y radius larger than the X radius stays as given; one of 0 gives no area, and the figure is kept.
    std::shared_ptr<CAreaEllipse> tall;
    // The distance of (7, 6) from the X axis is 6; its position along the axis has no effect.
    ASSERT_EQ(DrawEllipse({0, 0}, {1, 0}, {7, 6}, &tall), NoError);
    EXPECT_EQ(Number(tall->m_object.head.guid, "ArcRadiusY"), 6.0);
    std::shared_ptr<CAreaEllipse> flat;
    ASSERT_EQ(DrawEllipse({0, 0}, {2, 0}, {5, 0}, &flat), NoError);
    EXPECT_EQ(flat->GetOrgArea(&param), 0);
}

TEST_F(CAreaEllipseTest, AnXVertexOnTheCentreIsRefused)
{
    EXPECT_EQ(DrawEllipse({1, 1}, {1, 1}, {2, 3}), APIERR_CANCEL);
    // Cancels at each of the three prompts in turn, after zero, one and two accepted clicks.
    for (int step = 0; step < 3; ++step) {
        for (int i = 0; i < step; ++i) HostInput::Click(i, 1.0);
        HostInput::Cancel();
        EXPECT_EQ((Draw<CAreaEllipse, CAreaEllipseTrace>()), APIERR_CANCEL);
    }
    EXPECT_TRUE(Objects().empty());
    // A refused or cancelled drawing must not use up a figure number.
    EXPECT_EQ(param.m_area1Counter, 0);
    EXPECT_EQ(HostLibrary::ListsOpened(), 0);
}

TEST_F(CAreaEllipseTest, EditedOnThePlanRewrittenCopiedAndChecked)
{
    std::shared_ptr<CAreaEllipse> ellipse;
    ASSERT_EQ(DrawEllipse({1, 1}, {4, 1}, {2, 3}, &ellipse), NoError);
    const API_Guid guid = ellipse->m_object.head.guid;
    // Only the numeric radius changes, so radiusY_S still says 2000. That mismatch is what
    // CheckStringParameter reports until ChangeParam rewrites the text.
    EditParam(guid, "ArcRadiusY", 1.25);
    EditObject(guid, [](API_ObjectType& o) { o.angle = 1.0; });
    EXPECT_TRUE(ellipse->CheckStringParameter(&param));
    ASSERT_EQ(ellipse->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(guid, "radiusY_S"), GS::UniString(u"1250"));
    EXPECT_EQ(ellipse->m_object.angle, 1.0);
    // 1.25 m by 3 m gives 12500 × 30000 × 3.14 = 1177500000, or 11.775 m².
    EXPECT_EQ(ellipse->GetOrgArea(&param), static_cast<long long>(12500.0 * 30000.0 * 314 / 100));
    EXPECT_FALSE(ellipse->CheckStringParameter(&param));
    param.m_env.m_common.Search(param.m_newMark, param.m_newStyle)->dimSize = 0.4;
    ASSERT_EQ(ellipse->ChangeParam(&param, false), NoError);
    // The label offsets follow the text size: half of 0.4, upward for one radius and negative for
    // the other, in the settings and on the placed object alike.
    EXPECT_EQ(param.m_env.m_ellipse.sizeRxY, 0.2);
    EXPECT_EQ(param.m_env.m_ellipse.sizeRyX, -0.2);
    EXPECT_EQ(Number(guid, "size_ry_x"), -0.2);

    ASSERT_EQ(ellipse->CopyObject(&param, 1), NoError);
    const auto copy = std::dynamic_pointer_cast<CAreaEllipse>(Figures(1).at(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(Record(copy->m_object.head.guid).head.floorInd, 1);
    EXPECT_EQ(copy->GetOrgArea(&param), ellipse->GetOrgArea(&param));
    // Without a π setting there is neither area nor equation. This comes last because the area
    // comparisons above need the setting intact.
    RoundingSet().paiCode = 0;
    EXPECT_EQ(copy->GetOrgArea(&param), 0);
    EXPECT_TRUE(copy->GetEquation(&param, false, 45.0).IsEmpty());
}

}  // namespace
