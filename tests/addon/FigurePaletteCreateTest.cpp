// The area-figure palette's creation commands: each of the nine kinds drawn by point input with its row in the
// list, the numbers and start number of new figures, one undo step per figure, and inputs cancelled at every
// step.
#include "FigurePaletteFixture.h"

namespace {

using namespace Func1Item;
using Undo = std::vector<std::pair<std::string, GSErrCode>>;

const char* const kCreate = "スメトラ[求積図形作成]";

// One kind: its button, the clicks of one figure, and the row it gets as figure ○1 (rounding type デフォルト:
// 切り捨て at the 6th decimal; lengths to whole millimetres; π 3.14). The areas are worked out by hand from the
// clicked points.
struct Kind {
    const char* name;
    short item;
    std::vector<std::pair<double, double>> clicks;
    const char* row;
};

const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        // Base 4 m, height 3 m: 4 × 3 ÷ 2 = 6 m².
        {"triangle", Triangle, {{0, 0}, {4, 0}, {1, 3}}, "○|1,2,3|○1|4.000×3.000÷2|6.00000000|デフォルト|6.000000||自動"},
        // 3 m by 2 m along the axes.
        {"rectangle", Rect, {{10, 0}, {13, 2}}, "○|1,2,3|○1|3.000×2.000|6.00000000|デフォルト|6.000000||自動"},
        // The first side 3 m, then a width of 2 m.
        {"slanted rectangle", RectSlant, {{20, 0}, {23, 0}, {23, 2}},
         "○|1,2,3|○1|3.000×2.000|6.00000000|デフォルト|6.000000||自動"},
        // Bottom 6 m, top 4 m, height 2 m: (4 + 6) × 2 ÷ 2 = 10 m².
        {"trapezoid", Trapezoid, {{30, 0}, {36, 0}, {35, 2}, {31, 2}},
         "○|1,2,3|○1|(4.000＋6.000)×2.000÷2|10.00000000|デフォルト|10.000000||自動"},
        // Radius 1 m: 3.14 m².
        {"circle", Circle, {{40, 0}, {41, 0}}, "○|1,2,3|○1|1.000×1.000×3.14|3.14000000|デフォルト|3.140000||自動"},
        // Semi-axes 2 m and 1 m: 2 × 1 × 3.14 = 6.28 m².
        {"ellipse", Ellipse, {{50, 0}, {52, 0}, {50, 1}},
         "○|1,2,3|○1|2.000×1.000×3.14|6.28000000|デフォルト|6.280000||自動"},
        // A quarter of a circle of 2 m: 2 × 2 × 3.14 × 90 ÷ 360 = 3.14 m².
        {"arc", Arc, {{60, 0}, {62, 0}, {60, 2}},
         "○|1,2,3|○1|2.000×2.000×3.14×90.00÷360|3.14000000|デフォルト|3.140000||自動"},
        // The half circle of radius 1 m over the chord (70, 0)-(72, 0): 1.57 m² less a triangle of height 0.
        {"arc by 3 points", Arc3Point, {{70, 0}, {72, 0}, {71, 1}},
         "○|1,2,3|○1|1.000×1.000×3.14×180.00÷360－2.000×0.000÷2|1.57000000|デフォルト|1.570000||自動"},
        // The quarter circle of 2 m less the triangle over its chord: 3.14 - 2.828 × 1.414 ÷ 2 = 1.140604 m².
        {"arc by centre", ArcCenter, {{80, 0}, {82, 0}, {80, 2}},
         "○|1,2,3|○1|2.000×2.000×3.14×90.00÷360－2.828×1.414÷2|1.14060400|デフォルト|1.140604||自動"},
    };
    return kinds;
}

class FigurePaletteCreate : public FigurePaletteFixture {
protected:
    void DrawKind(const Kind& kind, double dx = 0.0)
    {
        for (const auto& [x, y] : kind.clicks) HostInput::Click(x + dx, y);
        HostInput::Cancel();
        DGTest::Click(id, kind.item);
    }
};

TEST_F(FigurePaletteCreate, EachKindIsListedWithItsFormulaAndAreasAndIsOneUndoStep)
{
    Open();
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // Each kind is drawn on a floor of its own: the first figure is ○1.
        FiguresOf(0).clear();
        DGSetItemValLong(id, StartNo, 1);
        DrawKind(kind);
        EXPECT_EQ(ListRows(), Rows{kind.row});
        EXPECT_EQ(TakeUndo(), (Undo{{kCreate, NoError}, {kCreate, APIERR_CANCEL}}));
        ASSERT_EQ(FiguresOf(0).size(), 1u);
        const CArea1ObjectPtr& figure = FiguresOf(0).front();
        EXPECT_EQ(figure->m_itemNo, 0);
        EXPECT_EQ(figure->m_code, P().m_area1Counter);
        EXPECT_EQ(figure->m_object.head.layer, P().GetLayer());
        // The pressed button stays the only one pressed; nothing is reported for the cancel.
        EXPECT_EQ(DGGetItemValLong(id, kind.item), 1);
        EXPECT_EQ(ItemText(StartNoText), "( 2 )");
    }
    EXPECT_TRUE(DGTest::Alerts().empty());
    // Another click releases the creation button.
    DGTest::Click(id, Delete);
    EXPECT_EQ(DGGetItemValLong(id, ArcCenter), 0);
}

TEST_F(FigurePaletteCreate, ACancelAtAnyStepOfTheInputMakesNothing)
{
    Open();
    const std::size_t objects = Objects().size();
    for (const Kind& kind : Kinds()) {
        for (std::size_t given = 0; given < kind.clicks.size(); ++given) {
            SCOPED_TRACE(std::string(kind.name) + " after " + std::to_string(given) + " clicks");
            for (std::size_t k = 0; k < given; ++k) HostInput::Click(kind.clicks[k].first, kind.clicks[k].second);
            HostInput::Cancel();
            DGTest::Click(id, kind.item);
            EXPECT_EQ(TakeUndo(), (Undo{{kCreate, APIERR_CANCEL}}));
        }
    }
    EXPECT_TRUE(ListRows().empty());
    EXPECT_EQ(Objects().size(), objects);
    EXPECT_EQ(P().m_area1Counter, 0);
    EXPECT_EQ(DGGetItemValLong(id, StartNo), 1);
    EXPECT_TRUE(DGTest::Alerts().empty());
}

TEST_F(FigurePaletteCreate, OneCommandDrawsUntilCancelledAndTheStartNumberFollowsEveryKind)
{
    Open();
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        FiguresOf(0).clear();
        DGSetItemValLong(id, StartNo, 1);
        for (const double dx : {0.0, 100.0}) {
            for (const auto& [x, y] : kind.clicks) HostInput::Click(x + dx, y);
        }
        HostInput::Cancel();
        DGTest::Click(id, kind.item);
        EXPECT_EQ(Marks(), (Rows{"○1", "○2"}));
        EXPECT_EQ(DGGetItemValLong(id, StartNo), 3);
        EXPECT_EQ(ItemText(StartNoText), "( 3 )");
        EXPECT_EQ(TakeUndo(), (Undo{{kCreate, NoError}, {kCreate, NoError}, {kCreate, APIERR_CANCEL}}));
    }
}

TEST_F(FigurePaletteCreate, NewFiguresTakeTheFirstFreeNumberFromTheStartNumber)
{
    Open();
    const Kind& triangle = Kinds().front();
    // Three figures; the start number then says 4.
    for (const double dx : {0.0, 10.0, 20.0}) DrawKind(triangle, dx);
    EXPECT_EQ(DGGetItemValLong(id, StartNo), 4);
    // Start 1 again: the number after the ones in use is taken, and the field shows the one after it.
    DGTest::SetValue(id, StartNo, 1);
    DrawKind(triangle, 30.0);
    EXPECT_EQ(Marks(), (Rows{"○1", "○2", "○3", "○4"}));
    EXPECT_EQ(DGGetItemValLong(id, StartNo), 5);
    // A start number beyond the numbers in use leaves a gap.
    DGTest::SetValue(id, StartNo, 8);
    EXPECT_EQ(ItemText(StartNoText), "( 8 )");
    DrawKind(triangle, 40.0);
    EXPECT_EQ(Marks().back(), "○8");
    EXPECT_EQ(DGGetItemValLong(id, StartNo), 9);
    // With the renumbering switch on the gap is filled first, whatever the field says.
    P().m_env.m_fillGaps = true;
    DrawKind(triangle, 50.0);
    EXPECT_EQ(Marks().back(), "○5");
    EXPECT_EQ(DGGetItemValLong(id, StartNo), 6);
}

TEST_F(FigurePaletteCreate, TheMarkAndStyleOfNewFiguresMoveTheStartNumberBehindTheirGroup)
{
    Open();
    const Kind& rect = Kinds()[1];
    DrawKind(rect);
    DrawKind(rect, 10.0);
    // □ in A,B,C: an empty group starts at A.
    DGTest::SetValue(id, NewMark, CDGDlgCore::PopUpSearchIndex(id, NewMark, CItemType1Table::MARK_SQUARE));
    EXPECT_EQ(DGGetItemValLong(id, StartNo), 1);
    DGTest::SetValue(id, NewStyle, CDGDlgCore::PopUpSearchIndex(id, NewStyle, CItemType2Table::STYLE_UPPER));
    EXPECT_EQ(ItemText(StartNoText), "( A )");
    DrawKind(rect, 20.0);
    DrawKind(rect, 30.0);
    EXPECT_EQ(Marks(), (Rows{"○1", "○2", "□A", "□B"}));
    EXPECT_EQ(ItemText(StartNoText), "( C )");
    // Back to ○ 1,2,3: behind its two figures.
    DGTest::SetValue(id, NewMark, CDGDlgCore::PopUpSearchIndex(id, NewMark, CItemType1Table::MARK_CIRCLE));
    DGTest::SetValue(id, NewStyle, CDGDlgCore::PopUpSearchIndex(id, NewStyle, CItemType2Table::STYLE_NUMBER));
    EXPECT_EQ(DGGetItemValLong(id, StartNo), 3);
    // The pop-ups offer no 未定義, and the choice outlives the palette.
    EXPECT_EQ(CDGDlgCore::PopUpSearchIndex(id, NewMark, CItemType1Table::MARK_UNDEFINED), 0);
    EXPECT_EQ(CDGDlgCore::PopUpSearchIndex(id, NewStyle, CItemType2Table::STYLE_UNDEFINED), 0);
    DGTest::SetValue(id, NewMark, CDGDlgCore::PopUpSearchIndex(id, NewMark, CItemType1Table::MARK_DIAMOND));
    DGTest::Click(id, Back);
    DGTest::Click(mainId, MainPaletteItem::AreaFigures);
    id = DGTest::FindModeless(SumetraIds::AreaFigurePalette);
    EXPECT_EQ(CDGDlgCore::PopUpSelectedUserData(id, NewMark), CItemType1Table::MARK_DIAMOND);
}

TEST_F(FigurePaletteCreate, PointsWithoutAreaLeaveNoFigureAndTheCommandGoesOn)
{
    Open();
    const std::size_t objects = Objects().size();
    // A triangle of three points on one line, one whose base has no length, then a true one.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {2, 0}, {0, 5}, {0, 5}, {3, 7},
                                                                     {10, 0}, {14, 0}, {11, 3}}) {
        HostInput::Click(x, y);
    }
    HostInput::Cancel();
    DGTest::Click(id, Triangle);
    EXPECT_EQ(Marks(), (Rows{"○1"}));
    EXPECT_EQ(Objects().size(), objects + 1);
    EXPECT_EQ(TakeUndo(), (Undo{{kCreate, NoError}, {kCreate, NoError}, {kCreate, NoError}, {kCreate, APIERR_CANCEL}}));
    EXPECT_TRUE(DGTest::Alerts().empty());
}

TEST_F(FigurePaletteCreate, EachStoryListsItsOwnFiguresAndItsOwnStartNumber)
{
    Open();
    const Kind& circle = Kinds()[4];
    DrawKind(circle);
    DrawKind(circle, 10.0);
    HostProject::SetCurrentStory(1);
    main.ProjectionNotification(APINotify_ChangeFloor);
    EXPECT_TRUE(ListRows().empty());
    EXPECT_EQ(DGGetItemValLong(id, StartNo), 1);
    DrawKind(circle, 20.0);
    EXPECT_EQ(Marks(), (Rows{"○1"}));
    EXPECT_EQ(FiguresOf(1).front()->m_object.head.floorInd, 1);
    HostProject::SetCurrentStory(0);
    main.ProjectionNotification(APINotify_ChangeFloor);
    EXPECT_EQ(Marks(), (Rows{"○1", "○2"}));
    EXPECT_EQ(ItemText(StartNoText), "( 3 )");
}

}  // namespace
