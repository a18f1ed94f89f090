// The trapezoid figure drawn by scripted point input, measured, turned, changed and copied.
#include "CAreaTrapezoid.h"
#include "CAreaTrapezoidTrace.h"
#include "FigureFixture.h"

namespace {

// Tests draw through the trace, then compare the placed object, its parameters and texts, and what
// the figure computes from them. The bottom is the object's width, the height its yRatio, and dx
// and dx2 are the ends of the top measured along the bottom from its start.
class CAreaTrapezoidTest : public FigureFixture {
protected:
    // Returns the code of Draw instead of checking it, so that refused input can be tested as
    // well; those tests leave the pointer out.
    int DrawTrapezoid(std::vector<API_Coord> clicks, std::shared_ptr<CAreaTrapezoid>* trapezoid = nullptr)
    {
        for (const API_Coord& c : clicks) HostInput::Click(c.x, c.y);
        return Draw<CAreaTrapezoid, CAreaTrapezoidTrace>(trapezoid);
    }

    static void ExpectVertices(const CKivAreaCoord2D& v, std::vector<CKivCoord2D> expected)
    {
        // Protects the indexing below. The list starts at the bottom's first vertex, so the order
        // also tells which side is the bottom.
        ASSERT_EQ(v.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(v[i].x, expected[i].x, 1e-9) << "vertex " << i;
            EXPECT_NEAR(v[i].y, expected[i].y, 1e-9) << "vertex " << i;
        }
    }
};

TEST_F(CAreaTrapezoidTest, DrawnWithFourClicks)
{
    std::shared_ptr<CAreaTrapezoid> trapezoid;
    // The fourth click is moved down to (1, 2), onto the parallel through (3, 2), which is why the
    // height is 2 and not 2.5.
    ASSERT_EQ(DrawTrapezoid({{0, 0}, {4, 0}, {3, 2}, {1, 2.5}}, &trapezoid), NoError);
    const API_Guid guid = trapezoid->m_object.head.guid;
    const API_ObjectType o = Record(guid);
    EXPECT_EQ(o.xRatio, 4.0);
    EXPECT_EQ(o.yRatio, 2.0);
    EXPECT_EQ(o.angle, 0.0);
    EXPECT_EQ(Number(guid, "dx"), 1.0);
    EXPECT_EQ(Number(guid, "dx2"), 3.0);
    // No parameter holds the top itself: it is dx2 − dx = 3 − 1 = 2 m, written as 2000.
    EXPECT_EQ(Text(guid, "t_S"), GS::UniString(u"2000"));
    EXPECT_EQ(Text(guid, "b_S"), GS::UniString(u"4000"));
    EXPECT_EQ(Text(guid, "y_S"), GS::UniString(u"2000"));
    EXPECT_EQ(Number(guid, "area_perline_type"), 1.0);
    // (2 m + 4 m) × 2 m ÷ 2.
    EXPECT_EQ(trapezoid->GetOrgArea(&param), (20000LL + 40000LL) * 20000LL / 2);
    EXPECT_EQ(trapezoid->GetEquation(&param, false, 45.0), GS::UniString(u"(2.000＋4.000)×2.000÷2"));
    // With true a # follows the first length, the closing bracket and the height, three in all;
    // the text is otherwise unchanged.
    EXPECT_EQ(trapezoid->GetEquation(&param, true, 45.0), GS::UniString(u"(2.000#＋4.000)#×2.000#÷2"));
    EXPECT_EQ(trapezoid->m_crMarks.size(), 3u);
    ExpectVertices(trapezoid->GetCoord(), {{0, 0}, {4, 0}, {3, 2}, {1, 2}});
    EXPECT_FALSE(trapezoid->CheckStringParameter(&param));
    // Pins the stored size, so a change to the data kept with the element is noticed.
    EXPECT_EQ(HostElements::UserDataBytes(guid).size(), 83u);
}

TEST_F(CAreaTrapezoidTest, TopsBeyondTheBottomAndRectangles)
{
    std::shared_ptr<CAreaTrapezoid> wide;
    ASSERT_EQ(DrawTrapezoid({{0, 0}, {2, 0}, {3.5, 1.5}, {-1.25, 2}}, &wide), NoError);
    // The top may start before the bottom, which makes dx negative. Its length is then 3.5 −
    // (-1.25) = 4.75 m, and the area (4.75 + 2) × 1.5 ÷ 2 = 5.0625 m².
    EXPECT_EQ(Number(wide->m_object.head.guid, "dx"), -1.25);
    EXPECT_EQ(Number(wide->m_object.head.guid, "dx2"), 3.5);
    EXPECT_EQ(wide->GetOrgArea(&param), (Mm(4.75) + 20000) * 15000 / 2);
    std::shared_ptr<CAreaTrapezoid> rect;
    ASSERT_EQ(DrawTrapezoid({{0, 0}, {3, 0}, {3, 2}, {0, 2}}, &rect), NoError);
    // Equal parallel sides do not switch to a rectangle's formula; both are still written out and
    // halved.
    EXPECT_EQ(rect->GetEquation(&param, false, 45.0), GS::UniString(u"(3.000＋3.000)×2.000÷2"));
    // A slanted bottom: the top is rounded as one length, not as two rounded offsets.
    std::shared_ptr<CAreaTrapezoid> slant;
    // The bottom has length 5, and the third click lies (2.2·3 + 5.6·4) ÷ 5 = 5.8 along it at
    // height 1.6, past its end. The fourth click is chosen to give an offset that is no whole
    // millimetre.
    ASSERT_EQ(DrawTrapezoid({{0, 0}, {3, 4}, {2.2, 5.6}, {0.0004, 2.9003}}, &slant), NoError);
    const API_Guid guid = slant->m_object.head.guid;
    // The order matters. Offsets of 0.0004 and 1.0006 rounded to the nearest millimetre one by one
    // give 0 and 1001, while their difference 1.0002 gives 1000.
    const double top = Number(guid, "dx2") - Number(guid, "dx");
    EXPECT_EQ(slant->GetLength2(&param), Mm(top));
    EXPECT_EQ(slant->GetOrgArea(&param), (Mm(5.0) + Mm(top)) * Mm(Record(guid).yRatio) / 2);
}

TEST_F(CAreaTrapezoidTest, DrawnClockwiseTheTopBecomesTheBottom)
{
    std::shared_ptr<CAreaTrapezoid> trapezoid;
    ASSERT_EQ(DrawTrapezoid({{0, 0}, {4, 0}, {3, -2}, {1, -2}}, &trapezoid), NoError);
    const API_ObjectType o = Record(trapezoid->m_object.head.guid);
    // The trace reversed the vertices, so the object stands at the last click, (1, -2), and its
    // width is the 2 m side.
    EXPECT_EQ(o.pos.x, 1.0);
    EXPECT_EQ(o.pos.y, -2.0);
    EXPECT_EQ(o.xRatio, 2.0);
    ExpectVertices(trapezoid->GetCoord(), {{1, -2}, {3, -2}, {4, 0}, {0, 0}});
    // Exchanging the parallel sides leaves their sum, and so the area, unchanged.
    EXPECT_EQ(trapezoid->GetOrgArea(&param), (20000LL + 40000LL) * 20000LL / 2);
}

TEST_F(CAreaTrapezoidTest, TwoBaseRotationsGiveTheBottomBack)
{
    std::shared_ptr<CAreaTrapezoid> trapezoid;
    ASSERT_EQ(DrawTrapezoid({{0, 0}, {4, 0}, {3, 2}, {1, 2}}, &trapezoid), NoError);
    const API_Guid guid = trapezoid->m_object.head.guid;
    // Turning the base makes the top the new bottom: the object moves to the third vertex (3, 2)
    // and runs back to (1, 2), and the texts of top and bottom change places.
    ASSERT_EQ(trapezoid->Rotation(&param), NoError);
    const API_ObjectType turned = Record(guid);
    EXPECT_NEAR(turned.pos.x, 3.0, 1e-12);
    EXPECT_NEAR(turned.pos.y, 2.0, 1e-12);
    EXPECT_NEAR(turned.xRatio, 2.0, 1e-12);
    EXPECT_EQ(Text(guid, "b_S"), GS::UniString(u"2000"));
    EXPECT_EQ(Text(guid, "t_S"), GS::UniString(u"4000"));
    // The shape stays where it is; the same four vertices are listed starting two places further
    // on.
    ExpectVertices(trapezoid->GetCoord(), {{3, 2}, {1, 2}, {0, 0}, {4, 0}});
    EXPECT_EQ(trapezoid->GetOrgArea(&param), (20000LL + 40000LL) * 20000LL / 2);
    // Two steps of two places go all the way round four vertices. Tolerances are used because
    // position and width are computed afresh each time.
    ASSERT_EQ(trapezoid->Rotation(&param), NoError);
    ExpectVertices(trapezoid->GetCoord(), {{0, 0}, {4, 0}, {3, 2}, {1, 2}});
    EXPECT_NEAR(Record(guid).xRatio, 4.0, 1e-12);
}

TEST_F(CAreaTrapezoidTest, EditedOnThePlanRewrittenCopiedAndChecked)
{
    std::shared_ptr<CAreaTrapezoid> trapezoid;
    ASSERT_EQ(DrawTrapezoid({{0, 0}, {4, 0}, {3, 2}, {1, 2}}, &trapezoid), NoError);
    const API_Guid guid = trapezoid->m_object.head.guid;
    // The top now reaches from 1 to 3.5 and is 2.5 m long, while t_S still says 2000, so the text
    // check must report a difference.
    EditParam(guid, "dx2", 3.5);
    EXPECT_TRUE(trapezoid->CheckStringParameter(&param));
    // The area already follows the edited numbers, (2.5 + 4) × 2 ÷ 2 = 6.5 m², before ChangeParam
    // has rewritten any text.
    EXPECT_EQ(trapezoid->GetOrgArea(&param), (25000LL + 40000LL) * 20000LL / 2);
    ASSERT_EQ(trapezoid->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(guid, "t_S"), GS::UniString(u"2500"));
    EXPECT_FALSE(trapezoid->CheckStringParameter(&param));
    // The height is 2 m, but the text has to be in millimetres; a text that is right in another
    // unit still counts as different.
    EditText(guid, "y_S", GS::UniString(u"2"));
    EXPECT_TRUE(trapezoid->CheckStringParameter(&param));
    param.m_env.m_common.Search(param.m_newMark, param.m_newStyle)->dimSize = 1.0;
    // False resets the text layout. The offsets become half of the new text size of 1.0, in the
    // settings and in the object alike.
    ASSERT_EQ(trapezoid->ChangeParam(&param, false), NoError);
    EXPECT_EQ(param.m_env.m_trapezoid.sizeTY, -0.5);
    EXPECT_EQ(param.m_env.m_trapezoid.sizeBY, 0.5);
    EXPECT_EQ(param.m_env.m_trapezoid.sizePX, 0.5);
    EXPECT_EQ(Number(guid, "size_t_y"), -0.5);

    ASSERT_EQ(trapezoid->CopyObject(&param, 1), NoError);
    // at() throws when the copy is missing, where plain indexing would read past the end.
    const auto copy = std::dynamic_pointer_cast<CAreaTrapezoid>(Figures(1).at(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(Record(copy->m_object.head.guid).head.floorInd, 1);
    EXPECT_EQ(copy->GetOrgArea(&param), trapezoid->GetOrgArea(&param));
    EXPECT_EQ(copy->m_code, 2);
}

TEST_F(CAreaTrapezoidTest, ABottomOfNoLengthIsRefusedAndACancelLeavesNothing)
{
    // With all four clicks on one point the bottom has no direction, so neither an angle nor a
    // parallel can be found.
    EXPECT_EQ(DrawTrapezoid({{1, 1}, {1, 1}, {1, 1}, {1, 1}}), APIERR_CANCEL);
    for (int step = 0; step < 4; ++step) {
        // The points (0, 0), (1, 1), (2, 4) do not lie on one line, so the attempts end by the
        // cancel and not by a shape without height.
        for (int i = 0; i < step; ++i) HostInput::Click(i, i * i);
        HostInput::Cancel();
        EXPECT_EQ((Draw<CAreaTrapezoid, CAreaTrapezoidTrace>()), APIERR_CANCEL);
    }
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(param.m_area1Counter, 0);
    // Input is refused before any library parameter list is opened, so there is nothing to close.
    EXPECT_EQ(HostLibrary::ListsOpened(), 0);
}

}  // namespace
