// The flow every figure kind shares: placement, the parameter lists, the layer guard, the settings that reach
// the object, and the failures on the way. Shown on the triangle and the circle, which place in the two orders.
#include "CAreaArc.h"
#include "CAreaArc3Point.h"
#include "CAreaArc3PointTrace.h"
#include "CAreaArcCenter.h"
#include "CAreaArcCenterTrace.h"
#include "CAreaArcTrace.h"
#include "CAreaCircle.h"
#include "CAreaCircleTrace.h"
#include "CAreaEllipse.h"
#include "CAreaEllipseTrace.h"
#include "CAreaTriangle.h"
#include "CAreaTriangleTrace.h"
#include "FigureFixture.h"

namespace {

class AreaFigureCommonTest : public FigureFixture {
protected:
    std::shared_ptr<CAreaTriangle> DrawTriangle()
    {
        HostInput::Click(0, 0);
        HostInput::Click(4, 0);
        HostInput::Click(1, 3);
        std::shared_ptr<CAreaTriangle> triangle;
        EXPECT_EQ((Draw<CAreaTriangle, CAreaTriangleTrace>(&triangle)), NoError);
        return triangle;
    }

    // A calculation tree whose one calculation element, of the colour, holds the figure on its floor.
    void Colour(const CArea1ObjectPtr& figure, short colour)
    {
        CAreaTree leaf;
        leaf.m_code = -1;
        CAreaTree top;
        top.m_code = 2;
        top.m_children.push_back(leaf);
        CAreaTree tree;
        tree.m_code = 3;
        tree.m_children.push_back(top);
        param.m_mainTree.m_children.push_back(tree);
        param.m_currentTree = 3;
        param.m_area2.emplace_back(&param, CAreaNameArray(u"室"), 1, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                   CArea2Object::SHOWTOTAL_MARK, param.m_newMark, param.m_newStyle, 0, 0);
        CArea2Object& element = param.m_area2.back();
        element.m_color = colour;
        element.m_floors.SearchFloor(0)->m_list.emplace_back(figure, COperatorTable::OPERATOR_PLUS);
    }
};

TEST_F(AreaFigureCommonTest, OutsideTheFloorPlanTheObjectCarriesNoRecord)
{
    const API_DatabaseInfo sheet = HostDatabases::Add(APIWind_WorksheetID, GS::UniString(u"求積図"));
    ASSERT_TRUE(HostDatabases::SetCurrent(sheet));
    CAreaTriangle triangle(&param, 1, param.m_newMark, param.m_newStyle, 0);
    CKivAreaCoord2D points;
    points.assign({{0, 0}, {4, 0}, {1, 3}});
    ASSERT_EQ(ACAPI_CallUndoableCommand(GS::UniString(u"t"), [&] { return triangle.Create(&param, points, 0); }),
              NoError);
    const API_Guid guid = triangle.m_object.head.guid;
    EXPECT_TRUE(HostElements::Exists(guid));
    EXPECT_FALSE(HostElements::HasUserData(guid));
    EXPECT_FALSE(HostElements::IsObserved(guid));
    EXPECT_EQ(Text(guid, "Base_S"), GS::UniString(u"4000"));
}

TEST_F(AreaFigureCommonTest, TheLayersAreShownAndUnlockedForTheirChanges)
{
    const short figures = HostAttributes::AddLayer(GS::UniString(u"スメトラ"), APILay_Hidden | APILay_Locked);
    param.m_env.m_layer = figures;
    const auto triangle = DrawTriangle();
    ASSERT_TRUE(triangle);
    // The placement leaves the layer of new figures shown and unlocked.
    EXPECT_EQ(HostAttributes::LayerFlags(figures), 0u);
    EXPECT_EQ(Record(triangle->m_object.head.guid).head.layer, figures);

    // A change of a figure on a hidden, locked layer shows and unlocks it for the change only.
    EditText(triangle->m_object.head.guid, "Base_S", GS::UniString(u"1"));
    HostAttributes::SetLayerFlags(figures, APILay_Hidden | APILay_Locked);
    ASSERT_EQ(triangle->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(triangle->m_object.head.guid, "Base_S"), GS::UniString(u"4000"));
    EXPECT_EQ(HostAttributes::LayerFlags(figures), static_cast<GSFlags>(APILay_Hidden | APILay_Locked));
}

TEST_F(AreaFigureCommonTest, WithoutItsLibraryPartNothingIsPlaced)
{
    HostFaults::FailNext(HostOp::LibPartSearch, APIERR_BADNAME);
    HostInput::Click(0, 0);
    HostInput::Click(4, 0);
    HostInput::Click(1, 3);
    EXPECT_EQ((Draw<CAreaTriangle, CAreaTriangleTrace>()), APIERR_BADNAME);
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(param.m_area1Counter, 0);
}

// A failing write ends the placement before the element is made; in a change it only ends the writing.
TEST_F(AreaFigureCommonTest, AFailingParameterWrite)
{
    for (int kind = 0; kind < 2; ++kind) {
        HostFaults::FailNextRequest(APIAny_ChangeAParameterID, APIERR_REFUSEDPAR, 3);
        HostInput::Click(1, 1);
        HostInput::Click(4, 5);
        if (kind == 0) HostInput::Click(1, 3);
        const int err = kind == 0 ? Draw<CAreaTriangle, CAreaTriangleTrace>() : Draw<CAreaCircle, CAreaCircleTrace>();
        EXPECT_EQ(err, APIERR_REFUSEDPAR) << kind;
        EXPECT_TRUE(Objects().empty()) << kind;
        EXPECT_FALSE(HostLibrary::IsParamListOpen());
    }

    const auto triangle = DrawTriangle();
    const API_Guid guid = triangle->m_object.head.guid;
    EditText(guid, "Height_S", GS::UniString(u"1"));
    EditObject(guid, [](API_ObjectType& o) { o.pos = {5.0, 5.0}; });
    // The four pens, "A", "B", "dx", the mark and the number go through; "Base_S" fails, "Height_S" is not
    // written.
    HostFaults::FailNextRequest(APIAny_ChangeAParameterID, APIERR_REFUSEDPAR, 9);
    EXPECT_EQ(triangle->ChangeParam(&param, true), NoError);
    EXPECT_EQ(Text(guid, "Height_S"), GS::UniString(u"1"));
    EXPECT_EQ(Record(guid).pos.x, 5.0);
    EXPECT_FALSE(HostLibrary::IsParamListOpen());
}

TEST_F(AreaFigureCommonTest, TheFigureColourReplacesEveryPen)
{
    const auto triangle = DrawTriangle();
    const API_Guid guid = triangle->m_object.head.guid;
    EXPECT_EQ(Number(guid, "area_in_pen"), 1.0);
    EXPECT_EQ(Number(guid, "area_perline_pen"), 20.0);
    EXPECT_EQ(Number(guid, "area_cont_pen"), 1.0);
    Colour(triangle, 7);
    ASSERT_EQ(triangle->ChangeParam(&param, true), NoError);
    for (const char* pen : {"area_in_pen", "area_perline_pen", "area_symbol_pen", "area_cont_pen"}) {
        EXPECT_EQ(Number(guid, pen), 7.0) << pen;
    }
}

TEST_F(AreaFigureCommonTest, TheNoFillPenSwitchClearsBothFillPens)
{
    CAttributeCommonParam& attr = *param.m_env.m_common.Search(param.m_newMark, param.m_newStyle);
    attr.fill = 12;
    attr.fillPen = 5;
    attr.fillBackPen = 6;
    param.m_env.m_noFillPens = true;
    HostInput::Click(1, 1);
    HostInput::Click(4, 5);
    std::shared_ptr<CAreaCircle> circle;
    ASSERT_EQ((Draw<CAreaCircle, CAreaCircleTrace>(&circle)), NoError);
    const API_Guid guid = circle->m_object.head.guid;
    EXPECT_EQ(Number(guid, "area_fill"), 12.0);
    EXPECT_EQ(Number(guid, "area_fill_pen"), 0.0);
    EXPECT_EQ(Number(guid, "area_fill_back_pen"), 0.0);
    param.m_env.m_noFillPens = false;
    ASSERT_EQ(circle->ChangeParam(&param, false), NoError);
    EXPECT_EQ(Number(guid, "area_fill_pen"), 5.0);
    EXPECT_EQ(Number(guid, "area_fill_back_pen"), 6.0);
}

// Failures after the element exists leave it on the plan and are returned.
TEST_F(AreaFigureCommonTest, FailuresAfterThePlacementAreReturned)
{
    HostFaults::FailNext(HostOp::ObserverAttach, APIERR_GENERAL);
    HostInput::Click(0, 0);
    HostInput::Click(4, 0);
    HostInput::Click(1, 3);
    EXPECT_EQ((Draw<CAreaTriangle, CAreaTriangleTrace>()), APIERR_GENERAL);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_TRUE(HostElements::HasUserData(Objects()[0]));

    HostFaults::FailNext(HostOp::ElementGetDefaults, APIERR_BADELEMENTTYPE);
    HostInput::Click(1, 1);
    HostInput::Click(4, 5);
    EXPECT_EQ((Draw<CAreaCircle, CAreaCircleTrace>()), APIERR_BADELEMENTTYPE);
    EXPECT_EQ(Objects().size(), 1u);
}

// Every figure that needs π or an angle rule gives no area and no formula when the rounding set in force is
// missing; nothing reads through a null row.
TEST_F(AreaFigureCommonTest, WithoutARoundingSetTheRoundFiguresHaveNoAreaAndNoFormula)
{
    std::vector<CArea1ObjectPtr> figures;
    const auto draw = [&](auto made, std::vector<API_Coord> clicks, auto trace) {
        for (const API_Coord& c : clicks) HostInput::Click(c.x, c.y);
        using Figure = typename decltype(made)::element_type;
        std::shared_ptr<Figure> figure;
        EXPECT_EQ((Draw<Figure, decltype(trace)>(&figure)), NoError);
        figures.push_back(figure);
    };
    draw(std::shared_ptr<CAreaCircle>(), {{0, 0}, {2, 0}}, CAreaCircleTrace());
    draw(std::shared_ptr<CAreaArc3Point>(), {{0, 0}, {4, 0}, {2, 1}}, CAreaArc3PointTrace());
    draw(std::shared_ptr<CAreaArcCenter>(), {{0, 0}, {2, 0}, {0, 2}}, CAreaArcCenterTrace());
    draw(std::shared_ptr<CAreaArc>(), {{0, 0}, {2, 0}, {0, 2}}, CAreaArcTrace());
    draw(std::shared_ptr<CAreaEllipse>(), {{0, 0}, {2, 0}, {0, 1}}, CAreaEllipseTrace());
    for (const CArea1ObjectPtr& figure : figures) EXPECT_GT(figure->GetOrgArea(&param), 0) << figure->m_type;
    param.m_mainTree.m_roundSetCode = 42;
    for (const CArea1ObjectPtr& figure : figures) {
        EXPECT_EQ(figure->GetOrgArea(&param), 0) << figure->m_type;
        EXPECT_TRUE(figure->GetEquation(&param, false, 45.0).IsEmpty()) << figure->m_type;
        EXPECT_EQ(figure->ChangeParam(&param, true), NoError) << figure->m_type;
    }
}

}  // namespace
