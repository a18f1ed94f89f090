// The circle figure drawn by scripted point input, measured with π from the rounding set, changed and copied.
#include "CAreaCircle.h"
#include "CAreaCircleTrace.h"
#include "FigureFixture.h"

namespace {

class CAreaCircleTest : public FigureFixture {
protected:
    // EXPECT is used here because a Google Test ASSERT cannot stand in a function that returns a
    // value. If drawing hands back no figure the pointer stays empty, so a caller has to check it
    // before relying on it.
    std::shared_ptr<CAreaCircle> DrawCircle(API_Coord centre, API_Coord onCircle)
    {
        HostInput::Click(centre.x, centre.y);
        HostInput::Click(onCircle.x, onCircle.y);
        std::shared_ptr<CAreaCircle> circle;
        EXPECT_EQ((Draw<CAreaCircle, CAreaCircleTrace>(&circle)), NoError);
        return circle;
    }
};

TEST_F(CAreaCircleTest, DrawnByCentreAndAPointOnIt)
{
    // The offsets 3 and 4 give a radius of exactly 5, which allows exact comparison instead of a
    // tolerance.
    const auto circle = DrawCircle({1, 1}, {4, 5});
    ASSERT_TRUE(circle);
    const API_Guid guid = circle->m_object.head.guid;
    const API_ObjectType o = Record(guid);
    EXPECT_EQ(o.pos.x, 1.0);
    EXPECT_EQ(o.pos.y, 1.0);
    EXPECT_EQ(o.angle, 0.0);
    EXPECT_EQ(Number(guid, "ArcRadius"), 5.0);
    EXPECT_EQ(Text(guid, "radius_S"), GS::UniString(u"5000"));
    EXPECT_EQ(Number(guid, "area_fan_disp"), 1.0);
    EXPECT_EQ(Number(guid, "area_fan_pen"), 1.0);
    // 314 × (50000 × 50000) ÷ 100, in 1e-8 m² (78.5 m²).
    EXPECT_EQ(circle->GetOrgArea(&param), 7850000000LL);
    EXPECT_EQ(circle->GetEquation(&param, false, 45.0), GS::UniString(u"5.000×5.000×3.14"));
    // Here only the two radius factors carry the #. π stays unmarked, unlike in the sector formula
    // of the arc figure.
    EXPECT_EQ(circle->GetEquation(&param, true, 45.0), GS::UniString(u"5.000#×5.000#×3.14"));
    EXPECT_EQ(circle->m_crMarks.size(), 7u);
    EXPECT_EQ(HostElements::UserDataBytes(guid).size(), 87u);
    EXPECT_FALSE(circle->CheckStringParameter(&param));
}

// The text check reads the object's memo once: the radius it computes its text from comes from that memo, not from
// a second read (which fails here, and would leave the radius at 0 and the text stale).
TEST_F(CAreaCircleTest, TheTextCheckReadsTheObjectOnce)
{
    const auto circle = DrawCircle({1, 1}, {4, 5});
    // The last argument lets one memo read succeed and arms the failure for the one after it.
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_MEMFULL, 1);
    EXPECT_FALSE(circle->CheckStringParameter(&param));
    // The failure is still waiting, which proves that no second read took place. It is then
    // cleared so that it cannot hit a later call.
    EXPECT_EQ(HostFaults::Pending(), 1);
    HostFaults::Clear();
}

TEST_F(CAreaCircleTest, TheAreaTakesTheFractionOfThePiRowInDoubles)
{
    RoundingSet().paiCode = 8;  // 3141592653 / 1000000000
    const auto circle = DrawCircle({0, 0}, {123.4567, 0});
    const long long r = Mm(123.4567);
    // The product is about 4.8e21, far beyond the range of a long long, so it has to be formed in
    // doubles. Multiplying before dividing matters as well, since another order could round
    // differently and the comparison is exact.
    const double expected = 3141592653.0 * (static_cast<double>(r) * static_cast<double>(r)) / 1000000000.0;
    EXPECT_EQ(circle->GetOrgArea(&param), static_cast<long long>(expected));
    EXPECT_EQ(circle->GetEquation(&param, false, 45.0),
              ListText(r) + u"×" + ListText(r) + u"×3.141592653");
    // Without a pi row there is no area and no formula.
    RoundingSet().paiCode = 99;
    EXPECT_EQ(circle->GetOrgArea(&param), 0);
    EXPECT_TRUE(circle->GetEquation(&param, false, 45.0).IsEmpty());
}

// Placed without the caller's rewrite, the object shows the text of a radius of 0 until ChangeParam runs.
TEST_F(CAreaCircleTest, TheRadiusTextIsWrittenFromThePlacedObject)
{
    // The figure is built directly instead of through Draw, because Draw would also run the
    // rewrite whose absence is tested here. Create then needs an undoable command around it, as
    // the host accepts database changes only inside one.
    CAreaCircle circle(&param, 1, param.m_newMark, param.m_newStyle, 0);
    CKivAreaCoord2D points;
    points.assign({{0, 0}, {2, 0}});
    ASSERT_EQ(ACAPI_CallUndoableCommand(GS::UniString(u"t"), [&] { return circle.Create(&param, points, 0); }), NoError);
    const API_Guid guid = circle.m_object.head.guid;
    EXPECT_EQ(Text(guid, "radius_S"), GS::UniString(u"0"));
    // The placed radius is already 2, so the text "0" counts as stale until ChangeParam writes
    // "2000".
    EXPECT_TRUE(circle.CheckStringParameter(&param));
    ASSERT_EQ(circle.ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(guid, "radius_S"), GS::UniString(u"2000"));
    EXPECT_FALSE(circle.CheckStringParameter(&param));
}

TEST_F(CAreaCircleTest, ChangedOnThePlanAndCopied)
{
    const auto circle = DrawCircle({1, 1}, {4, 5});
    const API_Guid guid = circle->m_object.head.guid;
    // Both edits go to the placed object and bypass the figure, as a user's change on the plan
    // would.
    EditParam(guid, "ArcRadius", 2.5);
    EditObject(guid, [](API_ObjectType& o) { o.pos = {7.0, 8.0}; });
    EXPECT_TRUE(circle->CheckStringParameter(&param));
    // The area follows the edited radius before any rewrite: 3.14 × 25000 × 25000 = 1962500000.
    // Only the text lags behind.
    EXPECT_EQ(circle->GetOrgArea(&param), 314LL * 25000LL * 25000LL / 100);
    ASSERT_EQ(circle->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(guid, "radius_S"), GS::UniString(u"2500"));
    // ChangeParam also brings the figure's own record up to date, so it now holds the moved
    // position instead of the drawn one at 1.
    EXPECT_EQ(circle->m_object.pos.x, 7.0);
    EXPECT_FALSE(circle->CheckStringParameter(&param));

    ASSERT_EQ(circle->CopyObject(&param, 1), NoError);
    ASSERT_EQ(Figures(1).size(), 1u);
    // The cast gives null if the copy on floor 1 is a figure of another type, which the next check
    // catches.
    const auto copy = std::dynamic_pointer_cast<CAreaCircle>(Figures(1)[0]);
    ASSERT_TRUE(copy);
    const API_Guid copied = copy->m_object.head.guid;
    EXPECT_EQ(Record(copied).head.floorInd, 1);
    // The copy keeps the edited position and radius and differs in its floor, so it is made from
    // the object as it stands now, not as it was drawn.
    EXPECT_EQ(Record(copied).pos.x, 7.0);
    EXPECT_EQ(Number(copied, "ArcRadius"), 2.5);
    EXPECT_EQ(copy->GetOrgArea(&param), circle->GetOrgArea(&param));
    EXPECT_EQ(param.m_area1Counter, 2);
}

TEST_F(CAreaCircleTest, ARadiusOfNothingIsRefusedAndACancelLeavesNothing)
{
    HostInput::Click(1, 1);
    HostInput::Click(1, 1);
    EXPECT_EQ((Draw<CAreaCircle, CAreaCircleTrace>()), APIERR_CANCEL);
    // The distance between these points is 2e308, above the largest double of about 1.8e308. It
    // overflows to infinity, and such a radius is refused just like one of 0.
    HostInput::Click(-1e308, 0);
    HostInput::Click(1e308, 0);
    EXPECT_EQ((Draw<CAreaCircle, CAreaCircleTrace>()), APIERR_CANCEL);
    for (int step = 0; step < 2; ++step) {
        for (int i = 0; i < step; ++i) HostInput::Click(1, 1);
        HostInput::Cancel();
        EXPECT_EQ((Draw<CAreaCircle, CAreaCircleTrace>()), APIERR_CANCEL);
    }
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(Figures(0).empty());
    // A refused or cancelled drawing takes no number, whereas a copy that fails does.
    EXPECT_EQ(param.m_area1Counter, 0);
    EXPECT_EQ(HostLibrary::ListsOpened(), 0);
}

}  // namespace
