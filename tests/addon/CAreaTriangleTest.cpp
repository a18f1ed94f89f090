// The triangle figure drawn by scripted point input, measured, changed, turned, copied and checked.
#include "CAreaTriangle.h"
#include "CAreaTriangleTrace.h"
#include "CSumetraUserDataCore.h"
#include "FigureFixture.h"

namespace {

class CAreaTriangleTest : public FigureFixture {
protected:
    std::shared_ptr<CAreaTriangle> DrawTriangle(std::vector<API_Coord> clicks)
    {
        for (const API_Coord& c : clicks) HostInput::Click(c.x, c.y);
        std::shared_ptr<CAreaTriangle> triangle;
        EXPECT_EQ((Draw<CAreaTriangle, CAreaTriangleTrace>(&triangle)), NoError);
        return triangle;
    }

    // The triangle's vertices in the test's own reading of the object: position, angle, A, B and "dx".
    static std::vector<CKivCoord2D> Vertices(const API_Guid& guid)
    {
        const API_ObjectType o = Record(guid);
        const double dx = Number(guid, "dx");
        const double c = std::cos(o.angle);
        const double s = std::sin(o.angle);
        const auto at = [&](double x, double y) { return CKivCoord2D(o.pos.x + x * c - y * s, o.pos.y + x * s + y * c); };
        return {at(0, 0), at(o.xRatio, 0), at(dx, o.yRatio)};
    }

    static void ExpectVertices(const API_Guid& guid, std::vector<CKivCoord2D> expected)
    {
        const std::vector<CKivCoord2D> v = Vertices(guid);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(v[i].x, expected[i].x, 1e-9) << "vertex " << i;
            EXPECT_NEAR(v[i].y, expected[i].y, 1e-9) << "vertex " << i;
        }
    }
};

TEST_F(CAreaTriangleTest, DrawnAsTheUserClicksItIsPlacedMeasuredAndWritten)
{
    const auto triangle = DrawTriangle({{0, 0}, {4, 0}, {1, 3}});
    ASSERT_TRUE(triangle);
    ASSERT_EQ(Objects().size(), 1u);
    const API_Guid guid = Objects()[0];
    EXPECT_EQ(triangle->m_object.head.guid, guid);
    const API_ObjectType o = Record(guid);
    EXPECT_EQ(o.pos.x, 0.0);
    EXPECT_EQ(o.angle, 0.0);
    EXPECT_EQ(o.xRatio, 4.0);
    EXPECT_EQ(o.yRatio, 3.0);
    EXPECT_EQ(o.head.layer, 1);
    EXPECT_EQ(o.head.floorInd, 0);
    EXPECT_EQ(Number(guid, "A"), 4.0);
    EXPECT_EQ(Number(guid, "B"), 3.0);
    EXPECT_EQ(Number(guid, "dx"), 1.0);
    EXPECT_EQ(Text(guid, "Base_S"), GS::UniString(u"4000"));
    EXPECT_EQ(Text(guid, "Height_S"), GS::UniString(u"3000"));
    EXPECT_EQ(Text(guid, "area_symbol_fig"), GS::UniString(u"○"));
    EXPECT_EQ(Text(guid, "area_symbol_str"), GS::UniString(u"1"));
    EXPECT_EQ(Text(guid, "area_in_type"), GS::UniString(u"なし"));
    EXPECT_EQ(Number(guid, "area_perline_pen"), 20.0);

    // 4 m × 3 m ÷ 2, in 1e-8 m².
    EXPECT_EQ(triangle->GetOrgArea(&param), 40000LL * 30000LL / 2);
    EXPECT_EQ(triangle->GetEquation(&param, false, 45.0), GS::UniString(u"4.000×3.000÷2"));
    EXPECT_EQ(triangle->GetEquation(&param, true, 45.0), GS::UniString(u"4.000#×3.000#÷2"));
    EXPECT_EQ(triangle->m_crMarks.size(), 2u);

    // The figure's record travels with the object, which is observed; the plan changed inside the command.
    EXPECT_TRUE(HostElements::HasUserData(guid));
    EXPECT_EQ(HostElements::UserDataVersion(guid), 9);
    EXPECT_EQ(HostElements::UserDataBytes(guid).size(), 82u);
    EXPECT_TRUE(HostElements::IsObserved(guid));
    ASSERT_EQ(HostEvents::UndoCommands().size(), 1u);
    EXPECT_EQ(HostEvents::UndoCommands()[0].title, GS::UniString(u"スメトラ[求積図形作成]"));
    EXPECT_EQ(param.m_area1Counter, 1);
    EXPECT_EQ(Figures(0).size(), 1u);
    EXPECT_FALSE(triangle->CheckStringParameter(&param));
}

// The apex-over-base switch: the sides are tried in turn until the apex's foot falls inside one.
TEST_F(CAreaTriangleTest, TheBaseIsASideOnWhichTheApexStands)
{
    param.m_env.m_triangle.baseSwitch = true;
    const auto triangle = DrawTriangle({{0, 0}, {1, 0}, {3, 2}});
    ASSERT_TRUE(triangle);
    const API_Guid guid = triangle->m_object.head.guid;
    const API_ObjectType o = Record(guid);
    EXPECT_EQ(o.pos.x, 3.0);
    EXPECT_EQ(o.pos.y, 2.0);
    EXPECT_NEAR(o.angle, std::atan2(-2.0, -3.0), 1e-12);
    EXPECT_NEAR(o.xRatio, std::hypot(3.0, 2.0), 1e-12);
    EXPECT_NEAR(o.yRatio, 2.0 / std::hypot(3.0, 2.0), 1e-12);
    EXPECT_NEAR(Number(guid, "dx"), 10.0 / std::hypot(3.0, 2.0), 1e-12);
    ExpectVertices(guid, {{3, 2}, {0, 0}, {1, 0}});
    // Lengths rounded to millimetres before they are multiplied: 3606 mm × 555 mm ÷ 2.
    const long long base = Mm(std::hypot(3.0, 2.0));
    const long long height = Mm(2.0 / std::hypot(3.0, 2.0));
    EXPECT_EQ(base, 36060);
    EXPECT_EQ(triangle->GetOrgArea(&param), base * height / 2);
    EXPECT_EQ(triangle->GetEquation(&param, false, 45.0), ListText(base) + u"×" + ListText(height) + u"÷2");
    EXPECT_EQ(Text(guid, "Base_S"), CadText(base));

    // Without the switch the first side is the base, with the apex beyond its end.
    param.m_env.m_triangle.baseSwitch = false;
    const auto second = DrawTriangle({{0, 0}, {1, 0}, {3, 2}});
    EXPECT_EQ(Record(second->m_object.head.guid).xRatio, 1.0);
    EXPECT_EQ(Number(second->m_object.head.guid, "dx"), 3.0);
    EXPECT_EQ(second->GetOrgArea(&param), 10000LL * 20000LL / 2);
}

TEST_F(CAreaTriangleTest, ThreeBaseRotationsComeBackToTheFirstBase)
{
    const auto triangle = DrawTriangle({{0, 0}, {4, 0}, {1, 3}});
    const API_Guid guid = triangle->m_object.head.guid;
    ASSERT_EQ(triangle->Rotation(&param), NoError);
    ExpectVertices(guid, {{4, 0}, {1, 3}, {0, 0}});
    EXPECT_NEAR(Record(guid).xRatio, std::hypot(3.0, 3.0), 1e-12);
    EXPECT_EQ(Text(guid, "Base_S"), CadText(Mm(std::hypot(3.0, 3.0))));
    ASSERT_EQ(triangle->Rotation(&param), NoError);
    ExpectVertices(guid, {{1, 3}, {0, 0}, {4, 0}});
    ASSERT_EQ(triangle->Rotation(&param), NoError);
    ExpectVertices(guid, {{0, 0}, {4, 0}, {1, 3}});
    const API_ObjectType o = Record(guid);
    EXPECT_NEAR(o.xRatio, 4.0, 1e-12);
    EXPECT_NEAR(o.yRatio, 3.0, 1e-12);
    EXPECT_NEAR(Number(guid, "dx"), 1.0, 1e-12);
    EXPECT_NEAR(std::remainder(o.angle, 2 * 3.141592653589793), 0.0, 1e-12);
    EXPECT_EQ(triangle->GetOrgArea(&param), 40000LL * 30000LL / 2);
}

TEST_F(CAreaTriangleTest, AnObjectEditedOnThePlanIsRewrittenFromItsVertices)
{
    const auto triangle = DrawTriangle({{0, 0}, {4, 0}, {1, 3}});
    const API_Guid guid = triangle->m_object.head.guid;
    // The user stretches the base to 5 m and turns the object a quarter turn.
    EditObject(guid, [](API_ObjectType& o) {
        o.xRatio = 5.0;
        o.angle = 3.141592653589793 / 2;
    });
    // The text check compares with the record the figure holds, which the edit did not reach.
    EXPECT_FALSE(triangle->CheckStringParameter(&param));
    ASSERT_EQ(triangle->ChangeParam(&param, true), NoError);
    EXPECT_NEAR(Number(guid, "A"), 5.0, 1e-12);
    EXPECT_EQ(Text(guid, "Base_S"), GS::UniString(u"5000"));
    EXPECT_EQ(triangle->GetOrgArea(&param), 50000LL * 30000LL / 2);
    EXPECT_FALSE(triangle->CheckStringParameter(&param));

    // A base made negative comes back positive with the angle turned by π.
    EditObject(guid, [](API_ObjectType& o) {
        o.xRatio = -5.0;
        o.angle = 0.0;
    });
    ASSERT_EQ(triangle->ChangeParam(&param, true), NoError);
    const API_ObjectType o = Record(guid);
    EXPECT_NEAR(o.xRatio, 5.0, 1e-12);
    EXPECT_NEAR(std::fabs(o.angle), 3.141592653589793, 1e-12);
    EXPECT_NEAR(o.yRatio, -3.0, 1e-12);
    EXPECT_NEAR(Number(guid, "dx"), -1.0, 1e-12);
}

TEST_F(CAreaTriangleTest, ALayoutResetTakesTheOffsetsFromTheTextSize)
{
    const auto triangle = DrawTriangle({{0, 0}, {4, 0}, {1, 3}});
    const API_Guid guid = triangle->m_object.head.guid;
    param.m_env.m_common.Search(param.m_newMark, param.m_newStyle)->dimSize = 0.8;
    param.m_env.m_triangle.perlineForm = GS::UniString(u"ﾀｲﾌﾟ1");
    ASSERT_EQ(triangle->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(guid, "area_perline_form"), GS::UniString(u"ﾀｲﾌﾟ2"));  // the layout is kept
    ASSERT_EQ(triangle->ChangeParam(&param, false), NoError);
    EXPECT_EQ(Text(guid, "area_perline_form"), GS::UniString(u"ﾀｲﾌﾟ1"));
    EXPECT_EQ(param.m_env.m_triangle.sizeBY, 0.4);
    EXPECT_EQ(param.m_env.m_triangle.sizePX, 0.4);
    EXPECT_EQ(Number(guid, "size_b_y"), 0.4);
    EXPECT_EQ(Number(guid, "size_p_x"), 0.4);
    EXPECT_EQ(Number(guid, "area_dim_size"), 0.8);
}

TEST_F(CAreaTriangleTest, ACopyOnAnotherFloorTakesTheNextCode)
{
    const auto triangle = DrawTriangle({{0, 0}, {4, 0}, {1, 3}});
    triangle->m_roundType = CRoundTypeTable::ROUND_UP;
    triangle->m_crMarks[1].cr = true;
    ASSERT_EQ(triangle->CopyObject(&param, 1), NoError);
    EXPECT_EQ(param.m_area1Counter, 2);
    ASSERT_EQ(Figures(1).size(), 1u);
    const auto copy = std::dynamic_pointer_cast<CAreaTriangle>(Figures(1)[0]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_code, 2);
    EXPECT_EQ(copy->m_itemNo, triangle->m_itemNo);
    EXPECT_EQ(copy->m_roundType, CRoundTypeTable::ROUND_UP);
    EXPECT_TRUE(copy->m_crMarks[1].cr);
    const API_Guid guid = copy->m_object.head.guid;
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Record(guid).head.floorInd, 1);
    EXPECT_EQ(Number(guid, "dx"), 1.0);
    EXPECT_EQ(Text(guid, "Base_S"), GS::UniString(u"4000"));
    EXPECT_TRUE(HostElements::IsObserved(guid));
    EXPECT_EQ(copy->GetOrgArea(&param), triangle->GetOrgArea(&param));
}

TEST_F(CAreaTriangleTest, TheTextCheckFollowsTheObjectAndTheRounding)
{
    // Base √13 m (3606 mm, 3605.6 to a tenth), height 6/√13 m.
    const auto triangle = DrawTriangle({{0, 0}, {3, 2}, {0, 2}});
    const API_Guid guid = triangle->m_object.head.guid;
    EXPECT_EQ(Text(guid, "Base_S"), GS::UniString(u"3606"));
    EXPECT_FALSE(triangle->CheckStringParameter(&param));
    EditText(guid, "Height_S", GS::UniString(u"1665"));
    EXPECT_TRUE(triangle->CheckStringParameter(&param));
    ASSERT_EQ(triangle->ChangeParam(&param, true), NoError);
    EXPECT_FALSE(triangle->CheckStringParameter(&param));
    // Lengths to a tenth of a millimetre change the base's text.
    RoundingSet().lengthRule = CRoundTypeItem(CRoundTypeTable::ROUND_HALFUP, 4);
    EXPECT_TRUE(triangle->CheckStringParameter(&param));
    ASSERT_EQ(triangle->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(guid, "Base_S"), GS::UniString(u"3605.6"));
    EXPECT_FALSE(triangle->CheckStringParameter(&param));
    // An object whose memo cannot be read does not count as stale.
    EditText(guid, "Base_S", GS::UniString());
    EXPECT_TRUE(triangle->CheckStringParameter(&param));
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_GENERAL);
    EXPECT_FALSE(triangle->CheckStringParameter(&param));
}

TEST_F(CAreaTriangleTest, ACancelAtAnyInputLeavesNothing)
{
    for (int step = 0; step < 3; ++step) {
        for (int i = 0; i < step; ++i) HostInput::Click(i, 2.0 * i);
        HostInput::Cancel();
        EXPECT_EQ((Draw<CAreaTriangle, CAreaTriangleTrace>()), APIERR_CANCEL) << step;
        EXPECT_TRUE(Objects().empty());
        EXPECT_TRUE(Figures(0).empty());
        EXPECT_EQ(param.m_area1Counter, 0);
        EXPECT_FALSE(HostLibrary::IsParamListOpen());
    }
}

TEST_F(CAreaTriangleTest, DegenerateTrianglesArePlacedNowhere)
{
    // Coinciding vertices with the switch on: no side carries the apex.
    param.m_env.m_triangle.baseSwitch = true;
    for (const std::vector<API_Coord>& clicks :
         std::vector<std::vector<API_Coord>>{{{0, 0}, {0, 0}, {1, 1}}, {{1, 1}, {1, 1}, {1, 1}}}) {
        for (const API_Coord& c : clicks) HostInput::Click(c.x, c.y);
        EXPECT_EQ((Draw<CAreaTriangle, CAreaTriangleTrace>()), APIERR_CANCEL);
    }
    // Without the switch a first side of no length gives no base either.
    param.m_env.m_triangle.baseSwitch = false;
    HostInput::Click(1, 1);
    HostInput::Click(1, 1);
    HostInput::Click(3, 2);
    EXPECT_EQ((Draw<CAreaTriangle, CAreaTriangleTrace>()), APIERR_CANCEL);
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(HostLibrary::ListsOpened(), 0);
    EXPECT_EQ(param.m_area1Counter, 0);
}

// Three vertices on one line: the middle one stands on the longest side, which becomes the base of a triangle
// of height 0 and area 0 (the palette's figure-adding drops such a figure again).
TEST_F(CAreaTriangleTest, CollinearVerticesGiveATriangleOfNoArea)
{
    param.m_env.m_triangle.baseSwitch = true;
    const auto triangle = DrawTriangle({{0, 0}, {2, 0}, {4, 0}});
    ASSERT_TRUE(triangle);
    const API_ObjectType o = Record(triangle->m_object.head.guid);
    EXPECT_EQ(o.pos.x, 4.0);
    EXPECT_EQ(o.xRatio, 4.0);
    EXPECT_EQ(o.yRatio, 0.0);
    EXPECT_EQ(triangle->GetOrgArea(&param), 0);
}

}  // namespace

namespace {

// A triangle whose object has gone, or whose "dx" cannot be read, is left as it is.
TEST_F(CAreaTriangleTest, ATriangleWithoutItsObjectIsLeftAlone)
{
    const auto triangle = DrawTriangle({{0, 0}, {4, 0}, {1, 3}});
    const API_Guid guid = triangle->m_object.head.guid;
    const int changes = static_cast<int>(HostLibrary::Changes().size());
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_GENERAL);
    EXPECT_EQ(triangle->ChangeParam(&param, true), NoError);
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_GENERAL);
    EXPECT_EQ(triangle->Rotation(&param), NoError);
    EXPECT_EQ(Record(guid).xRatio, 4.0);
    EXPECT_EQ(static_cast<int>(HostLibrary::Changes().size()), changes);

    ASSERT_EQ(ACAPI_Element_Delete(GS::Array<API_Guid>{guid}), NoError);
    const int before = static_cast<int>(HostLibrary::Changes().size());
    EXPECT_EQ(triangle->ChangeParam(&param, true), NoError);
    EXPECT_EQ(triangle->Rotation(&param), NoError);
    EXPECT_TRUE(triangle->GetCoord().empty());
    EXPECT_EQ(static_cast<int>(HostLibrary::Changes().size()), before);
}

}  // namespace
