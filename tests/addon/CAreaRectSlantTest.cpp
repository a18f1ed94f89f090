// The rectangle figures drawn by scripted point input, along the axes and rotated.
#include "CAreaRectSlant.h"
#include "CAreaRectTrace.h"
#include "FigureFixture.h"

namespace {

// Figures here are drawn the way a user draws them: DrawRect queues the clicks, Draw runs the
// trace and creates the figure, and the tests then read the placed object back through its guid.
// Expected areas are in units of 0.1 mm squared, so a side of 3 m counts as 30000.
class CAreaRectSlantTest : public FigureFixture {
protected:
    // The Trace argument selects the point input: two opposite corners for CAreaRectTrace, three
    // clicks for CAreaRectSlantTrace. All clicks must be queued before Draw, which consumes them.
    template <class Trace>
    std::shared_ptr<CAreaRectSlant> DrawRect(std::vector<API_Coord> clicks)
    {
        for (const API_Coord& c : clicks) HostInput::Click(c.x, c.y);
        std::shared_ptr<CAreaRectSlant> rect;
        // EXPECT is used because ASSERT cannot return from a function with a result; callers
        // therefore check the pointer themselves. The inner parentheses keep the comma of the
        // template arguments from splitting the macro's arguments.
        EXPECT_EQ((Draw<CAreaRectSlant, Trace>(&rect)), NoError);
        return rect;
    }

    static void ExpectCorners(const CKivAreaCoord2D& corners, std::vector<CKivCoord2D> expected)
    {
        // Guards the indexing below. The ASSERT leaves this helper only, so the calling test still
        // runs on after a size mismatch. The order of the corners counts as well as their
        // positions.
        ASSERT_EQ(corners.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9) << "corner " << i;
            EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9) << "corner " << i;
        }
    }
};

TEST_F(CAreaRectSlantTest, ARectangleAlongTheAxes)
{
    // Opposite corners (2, 1) and (5, 3) give sides of 5 − 2 = 3 m and 3 − 1 = 2 m, with the first
    // click as the object's position.
    const auto rect = DrawRect<CAreaRectTrace>({{2, 1}, {5, 3}});
    ASSERT_TRUE(rect);
    const API_Guid guid = rect->m_object.head.guid;
    const API_ObjectType o = Record(guid);
    EXPECT_EQ(o.pos.x, 2.0);
    EXPECT_EQ(o.pos.y, 1.0);
    EXPECT_EQ(o.angle, 0.0);
    EXPECT_EQ(o.xRatio, 3.0);
    EXPECT_EQ(o.yRatio, 2.0);
    EXPECT_EQ(Number(guid, "A"), 3.0);
    EXPECT_EQ(Number(guid, "B"), 2.0);
    // The side texts are whole millimetres without a unit, so 3 m reads 3000; they are stored
    // apart from the numbers A and B and can get out of step with them.
    EXPECT_EQ(Text(guid, "x_S"), GS::UniString(u"3000"));
    EXPECT_EQ(Text(guid, "y_S"), GS::UniString(u"2000"));
    EXPECT_EQ(Text(guid, "area_in_type"), GS::UniString(u"×"));
    // The default settings show the bottom and right dimension texts only.
    EXPECT_EQ(Number(guid, "area_size_f_t"), 0.0);
    EXPECT_EQ(Number(guid, "area_size_f_b"), 1.0);
    EXPECT_EQ(Number(guid, "area_size_f_l"), 0.0);
    EXPECT_EQ(Number(guid, "area_size_f_r"), 1.0);
    // 3 m is 30000 tenths of a millimetre and 2 m is 20000, so the area is 600,000,000, that is 6
    // m² in units of 1e-8 m².
    EXPECT_EQ(rect->GetOrgArea(&param), 30000LL * 20000LL);
    EXPECT_EQ(rect->GetEquation(&param, false, 45.0), GS::UniString(u"3.000×2.000"));
    EXPECT_EQ(rect->m_crMarks.size(), 1u);
    ExpectCorners(rect->GetCoord(), {{2, 1}, {5, 1}, {5, 3}, {2, 3}});
    // Pins the size of the data stored with the element; a change to the stored layout shows up
    // here.
    EXPECT_EQ(HostElements::UserDataBytes(guid).size(), 81u);
    // False means that the stored texts agree with the object's sizes.
    EXPECT_FALSE(rect->CheckStringParameter(&param));
}

TEST_F(CAreaRectSlantTest, ARotatedRectangle)
{
    // (3, 4) has length 5, and (-4, 3) is square to it because 3·(-4) + 4·3 = 0. Both sides are
    // therefore 5 m, and the corner nobody clicked is (3, 4) + (-4, 3) = (-1, 7).
    const auto rect = DrawRect<CAreaRectSlantTrace>({{0, 0}, {3, 4}, {-4, 3}});
    ASSERT_TRUE(rect);
    const API_Guid guid = rect->m_object.head.guid;
    const API_ObjectType o = Record(guid);
    EXPECT_NEAR(o.angle, std::atan2(4.0, 3.0), 1e-15);
    EXPECT_NEAR(o.xRatio, 5.0, 1e-12);
    EXPECT_NEAR(o.yRatio, 5.0, 1e-12);
    // The LL suffix is needed: 50000 × 50000 is 2,500,000,000, more than a 32-bit int holds.
    EXPECT_EQ(rect->GetOrgArea(&param), 50000LL * 50000LL);
    ExpectCorners(rect->GetCoord(), {{0, 0}, {3, 4}, {-1, 7}, {-4, 3}});

    // Sides that are no whole millimetres: each is rounded before the product.
    const auto odd = DrawRect<CAreaRectSlantTrace>({{0, 0}, {1.2345, 0.5}, {-0.1, 0.9}});
    const double a = std::hypot(1.2345, 0.5);
    // The second side is the distance of the third click from the line of the first side, here the
    // dot product with the unit normal (-0.5/a, 1.2345/a). With a ≈ 1.3319 this gives about
    // 0.8717, so the click need not be square to the first side.
    const double b = std::fabs((-0.1) * (-0.5 / a) + 0.9 * (1.2345 / a));
    EXPECT_EQ(odd->GetOrgArea(&param), Mm(a) * Mm(b));
    EXPECT_EQ(odd->GetEquation(&param, false, 45.0), ListText(Mm(a)) + u"×" + ListText(Mm(b)));
}

TEST_F(CAreaRectSlantTest, OnlyTheSidesFromTheFirstCornerCount)
{
    CAreaRectSlant rect(&param, 1, param.m_newMark, param.m_newStyle, 0);
    CKivAreaCoord2D corners;
    // The third corner (9, 9) fits no rectangle on purpose. The width comes from corners 0 and 1
    // and the height from corners 0 and 3, giving 4 and 2.
    corners.assign({{0, 0}, {4, 0}, {9, 9}, {0, 2}});
    double a = 0.0;
    double b = 0.0;
    // Starts at a wrong value so that the 0.0 expected below proves the function wrote the angle.
    double angle = 1.0;
    EXPECT_TRUE(CAreaRectSlant::GetRectSlantParameter(corners, &a, &b, &angle));
    EXPECT_EQ(a, 4.0);
    EXPECT_EQ(b, 2.0);
    EXPECT_EQ(angle, 0.0);
    // Archicad accepts changes to its elements only inside an undoable command, so Create runs in
    // one; the lambda hands its error code back through the call.
    ASSERT_EQ(ACAPI_CallUndoableCommand(GS::UniString(u"t"), [&] { return rect.Create(&param, corners, 0); }), NoError);
    EXPECT_EQ(rect.GetOrgArea(&param), 40000LL * 20000LL);
}

TEST_F(CAreaRectSlantTest, ChangedOnThePlanAndCopied)
{
    const auto rect = DrawRect<CAreaRectTrace>({{2, 1}, {5, 3}});
    const API_Guid guid = rect->m_object.head.guid;
    // A user's stretch and move on the plan alters the object alone. ChangeParam then has to bring
    // B and y_S into line with yRatio.
    EditObject(guid, [](API_ObjectType& o) {
        o.yRatio = 2.5;
        o.pos = {10.0, 10.0};
    });
    ASSERT_EQ(rect->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Number(guid, "B"), 2.5);
    EXPECT_EQ(Text(guid, "y_S"), GS::UniString(u"2500"));
    EXPECT_EQ(rect->GetOrgArea(&param), 30000LL * 25000LL);
    // The corners are worked out from the object's new position: 10 + 3 = 13 across and 10 + 2.5 =
    // 12.5 up.
    ExpectCorners(rect->GetCoord(), {{10, 10}, {13, 10}, {13, 12.5}, {10, 12.5}});

    // Copies to floor 1. The copy must be a figure of its own, with the next code, its own story
    // and the changed height, not the height first drawn.
    ASSERT_EQ(rect->CopyObject(&param, 1), NoError);
    ASSERT_EQ(Figures(1).size(), 1u);
    const auto copy = std::dynamic_pointer_cast<CAreaRectSlant>(Figures(1)[0]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_code, 2);
    EXPECT_EQ(Record(copy->m_object.head.guid).head.floorInd, 1);
    EXPECT_EQ(Text(copy->m_object.head.guid, "y_S"), GS::UniString(u"2500"));
    EXPECT_EQ(copy->GetOrgArea(&param), rect->GetOrgArea(&param));
}

TEST_F(CAreaRectSlantTest, ALayoutResetWritesTheTextOffsetsOutward)
{
    const auto rect = DrawRect<CAreaRectTrace>({{2, 1}, {5, 3}});
    const API_Guid guid = rect->m_object.head.guid;
    // Search gives access to the settings entry itself, so the new text size is what ChangeParam
    // reads next.
    param.m_env.m_common.Search(param.m_newMark, param.m_newStyle)->dimSize = 1.0;
    // With false the layout is reset: the offsets, half of the text size of 1.0, go both into the
    // settings in param and into the object's parameters. Bottom and left are positive, top and
    // right negative.
    ASSERT_EQ(rect->ChangeParam(&param, false), NoError);
    const CAreaRectAttr& t = param.m_env.m_rect;
    EXPECT_EQ(t.sizeBY, 0.5);
    EXPECT_EQ(t.sizeTY, -0.5);
    EXPECT_EQ(t.sizeLX, 0.5);
    EXPECT_EQ(t.sizeRX, -0.5);
    EXPECT_EQ(Number(guid, "size_t_y"), -0.5);
    EXPECT_EQ(Number(guid, "size_r_x"), -0.5);
    EXPECT_EQ(Number(guid, "size_b_y"), 0.5);
    EXPECT_EQ(Number(guid, "size_l_x"), 0.5);
}

TEST_F(CAreaRectSlantTest, AnUnreadableObjectIsReportedByTheTextCheck)
{
    const auto rect = DrawRect<CAreaRectTrace>({{2, 1}, {5, 3}});
    // One millimetre off the real 3000 is enough for the check to return true.
    EditText(rect->m_object.head.guid, "x_S", GS::UniString(u"2999"));
    EXPECT_TRUE(rect->CheckStringParameter(&param));
    // The text is still wrong here, but the object cannot be read, so the check returns false and
    // raises an alert. False on its own therefore does not prove that the texts agree.
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_BADID);
    DGTest::ExpectAlert(1);
    EXPECT_FALSE(rect->CheckStringParameter(&param));
    const std::vector<DGTest::AlertRecord>& alerts = DGTest::Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, GS::UniString(u"スメトラ"));
    // rfind with position 0 tests that the message begins with the error number and its name;
    // whatever follows is left open.
    EXPECT_EQ(alerts[0].largeText.ToCStr(CC_UTF8).ToString().rfind("(-2130313115)APIERR_BADID", 0), 0u);
}

// A rectangle input without the four corners makes no figure from corners that were not given; a cancel at
// either input leaves nothing.
TEST_F(CAreaRectSlantTest, NoRectangleWithoutItsCorners)
{
    HostInput::Click(2, 1);
    // Four coordinates, the last repeating the first, are a closed outline of only three corners,
    // which is refused like a cancel.
    HostInput::Polygon({{2, 1}, {5, 1}, {5, 3}, {2, 1}});
    EXPECT_EQ((Draw<CAreaRectSlant, CAreaRectTrace>()), APIERR_CANCEL);
    HostInput::Cancel();
    EXPECT_EQ((Draw<CAreaRectSlant, CAreaRectTrace>()), APIERR_CANCEL);
    HostInput::Click(2, 1);
    HostInput::Cancel();
    EXPECT_EQ((Draw<CAreaRectSlant, CAreaRectTrace>()), APIERR_CANCEL);
    // The step is the number of clicks answered before the cancel, so the rotated input is
    // cancelled at its first, second and third click in turn.
    for (int step = 0; step < 3; ++step) {
        for (int i = 0; i < step; ++i) HostInput::Click(i, 2.0 * i + 1.0);
        HostInput::Cancel();
        EXPECT_EQ((Draw<CAreaRectSlant, CAreaRectSlantTrace>()), APIERR_CANCEL);
    }
    // A rotated rectangle whose first side has no length.
    HostInput::Click(1, 1);
    // The same point twice gives the first side no direction, so there is no angle to build a
    // rectangle on.
    HostInput::Click(1, 1);
    HostInput::Click(2, 2);
    EXPECT_EQ((Draw<CAreaRectSlant, CAreaRectSlantTrace>()), APIERR_CANCEL);
    // Checked once for all the attempts above: no object, no figure, no code used up and no
    // library parameter list left open.
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(Figures(0).empty());
    EXPECT_EQ(param.m_area1Counter, 0);
    EXPECT_FALSE(HostLibrary::IsParamListOpen());
}

}  // namespace
