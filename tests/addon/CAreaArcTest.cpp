// The arc figure (a sector) drawn by scripted point input.
#include "CAreaArc.h"
#include "CAreaArcTrace.h"
#include "FigureFixture.h"

namespace {

constexpr double kPi = 3.141592653589793;

class CAreaArcTest : public FigureFixture {
protected:
    // The three clicks are queued before Draw runs, because the drawing takes its points from the
    // scripted input in this order. The result code is returned instead of checked here, so the
    // same helper serves the refusal tests, and arc may stay null when only the code matters.
    int DrawArc(API_Coord centre, API_Coord start, API_Coord end, std::shared_ptr<CAreaArc>* arc = nullptr)
    {
        HostInput::Click(centre.x, centre.y);
        HostInput::Click(start.x, start.y);
        HostInput::Click(end.x, end.y);
        return Draw<CAreaArc, CAreaArcTrace>(arc);
    }

    // Turns a direction in degrees and a distance into a point about the origin, so At(90, 2) is
    // (0, 2) up to rounding. Comparisons with such points therefore need a tolerance.
    static API_Coord At(double degrees, double radius)
    {
        return {radius * std::cos(degrees * kPi / 180), radius * std::sin(degrees * kPi / 180)};
    }
};

// A quarter circle of 5 m with π 3.14 and whole degrees rounded half up: 19.625 m².
TEST_F(CAreaArcTest, AQuarterCircle)
{
    // The rule has to be set before drawing, since the angle text is written while the arc is
    // drawn. With 0 decimals the text is "90", not "90.00".
    RoundingSet().angleRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 0);
    std::shared_ptr<CAreaArc> arc;
    // The start click lies 5 from the centre and the end click only 3, so the radius of 5 below
    // can only come from the start.
    ASSERT_EQ(DrawArc({0, 0}, {5, 0}, {0, 3}, &arc), NoError);
    const API_Guid guid = arc->m_object.head.guid;
    EXPECT_EQ(Record(guid).angle, 0.0);
    EXPECT_EQ(Number(guid, "ArcRadius"), 5.0);
    EXPECT_DOUBLE_EQ(Number(guid, "ArcAngle"), kPi / 2);
    EXPECT_EQ(Text(guid, "radius_S"), GS::UniString(u"5000"));
    EXPECT_EQ(Text(guid, "arcAngle_S"), GS::UniString(u"90"));
    // Lengths count in 0.1 mm, so areas count in 1e-8 m²: 50000 × 50000 × 3.14 = 7850000000, and
    // 90/360 of that is 1962500000.
    EXPECT_EQ(arc->GetOrgArea(&param), 1962500000LL);
    EXPECT_EQ(arc->GetEquation(&param, false, 100.0), GS::UniString(u"5.000×5.000×3.14×90÷360"));
    // With the second argument true, a # follows each measured factor, π and the angle included,
    // but not the fixed divisor 360.
    EXPECT_EQ(arc->GetEquation(&param, true, 100.0), GS::UniString(u"5.000#×5.000#×3.14#×90#÷360"));
    EXPECT_EQ(arc->m_crMarks.size(), 4u);
    EXPECT_FALSE(arc->CheckStringParameter(&param));
    EXPECT_EQ(HostElements::UserDataBytes(guid).size(), 84u);
}

TEST_F(CAreaArcTest, TheSweepRunsCounterClockwiseFromTheStart)
{
    RoundingSet().angleRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 0);
    std::shared_ptr<CAreaArc> arc;
    // The sweep crosses direction 0: 10 − 350 = −340, which becomes 20 after adding a full turn.
    ASSERT_EQ(DrawArc({0, 0}, At(350, 2), At(10, 7), &arc), NoError);
    EXPECT_EQ(Text(arc->m_object.head.guid, "arcAngle_S"), GS::UniString(u"20"));
    // Swapping the two directions gives the rest of the circle, 340, and not the shorter way
    // round.
    ASSERT_EQ(DrawArc({0, 0}, At(10, 2), At(350, 0.5), &arc), NoError);
    EXPECT_EQ(Text(arc->m_object.head.guid, "arcAngle_S"), GS::UniString(u"340"));
    // The end's distance plays no part; its points come back on the circle.
    const CKivAreaCoord2D points = arc->GetCoord();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[2].x, At(350, 2).x, 1e-9);
    EXPECT_NEAR(points[2].y, At(350, 2).y, 1e-9);
    // Start and end in one direction: a sweep of 0 (not 360) and no area.
    ASSERT_EQ(DrawArc({0, 0}, {2, 0}, {5, 0}, &arc), NoError);
    EXPECT_EQ(arc->GetAngle(&param).value, 0);
    EXPECT_EQ(arc->GetOrgArea(&param), 0);
}

TEST_F(CAreaArcTest, AStartOrAnEndOnTheCentreIsRefused)
{
    EXPECT_EQ(DrawArc({1, 1}, {1, 1}, {3, 3}), APIERR_CANCEL);
    EXPECT_EQ(DrawArc({1, 1}, {3, 1}, {1, 1}), APIERR_CANCEL);
    // Cancels after no, one and two clicks, so each point prompt is left once. Queued clicks must
    // not outlast a pass, or the next one would start with them.
    for (int step = 0; step < 3; ++step) {
        for (int i = 0; i < step; ++i) HostInput::Click(i, 1.0);
        HostInput::Cancel();
        EXPECT_EQ((Draw<CAreaArc, CAreaArcTrace>()), APIERR_CANCEL);
    }
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(HostLibrary::ListsOpened(), 0);
}

TEST_F(CAreaArcTest, EditedOnThePlanRewrittenCopiedAndChecked)
{
    std::shared_ptr<CAreaArc> arc;
    ASSERT_EQ(DrawArc({0, 0}, {5, 0}, {0, 3}, &arc), NoError);
    const API_Guid guid = arc->m_object.head.guid;
    EditParam(guid, "ArcRadius", 4.0);
    // The edit is given in degrees, while Number reads the same parameter back in radians in the
    // quarter circle test.
    EditParam(guid, "ArcAngle", 45.5);
    EXPECT_TRUE(arc->CheckStringParameter(&param));
    ASSERT_EQ(arc->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(guid, "radius_S"), GS::UniString(u"4000"));
    EXPECT_EQ(Text(guid, "arcAngle_S"), GS::UniString(u"45.50"));
    // 4550 is the angle in hundredths of a degree, hence the extra division by 100. 40000 × 40000
    // × 3.14 = 5024000000, times 45.5/360 is 634977777.8, and the cast drops the fraction.
    EXPECT_EQ(arc->GetOrgArea(&param), static_cast<long long>(4550 * (40000.0 * 40000.0 * 314 / 100) / 100 / 360));
    EXPECT_FALSE(arc->CheckStringParameter(&param));
    // The angle rule changed: the text is stale until the object is rewritten.
    RoundingSet().angleRule = CRoundTypeItem(CRoundTypeTable::ROUND_DOWN, 0);
    // The stored text is still "45.50", while rounding 45.5 down to whole degrees now gives "45".
    EXPECT_TRUE(arc->CheckStringParameter(&param));
    ASSERT_EQ(arc->ChangeParam(&param, false), NoError);
    EXPECT_EQ(Text(guid, "arcAngle_S"), GS::UniString(u"45"));
    // Passing false to ChangeParam also resets the layout, so the shared arc settings are checked
    // along with the text.
    EXPECT_EQ(param.m_env.m_arc.sizeRY, 0.25);

    ASSERT_EQ(arc->CopyObject(&param, 1), NoError);
    const auto copy = std::dynamic_pointer_cast<CAreaArc>(Figures(1).at(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(Record(copy->m_object.head.guid).head.floorInd, 1);
    EXPECT_EQ(copy->GetOrgArea(&param), arc->GetOrgArea(&param));
    // One step comes from the drawing and one from the copy.
    EXPECT_EQ(param.m_area1Counter, 2);
}

TEST_F(CAreaArcTest, ACopyAdvancesTheCounterAlsoWhenItFails)
{
    std::shared_ptr<CAreaArc> arc;
    ASSERT_EQ(DrawArc({0, 0}, {5, 0}, {0, 3}, &arc), NoError);
    HostFaults::FailNext(HostOp::ElementCreate, APIERR_GENERAL);
    EXPECT_EQ(arc->CopyObject(&param, 1), APIERR_GENERAL);
    // The drawing took the counter to 1 and the failed copy still moved it to 2, so a failed copy
    // uses up a number.
    EXPECT_EQ(param.m_area1Counter, 2);
    EXPECT_TRUE(Figures(1).empty());
}

}  // namespace
