// The automatic-division palette: its frame and zone list, the areas made from the plan's selection with each cut
// type, the release with and without the figures, the check and update after a source changed, sorting, the
// selection in both directions, teamwork and the update hints.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "AutoDivisionFixture.h"
#include "CArea1ObjectFactory.h"
#include "ModulData.hpp"
#include "ProcessWindow.hpp"

namespace {

using GS::UniString;
using namespace AutoDivisionItem;
using Row = std::vector<UniString>;
constexpr double kPi = std::numbers::pi;

// Rooms worked out by hand: a 6 x 4 room (24 m²), an L of 24 m², a 10 x 8 hall with a 2 x 3 well (74 m²) and a
// room of 6 x 4 whose east side bulges by a half circle of radius 2 (24 + 2π m²).
const Contour kRoom = Box(0, 0, 6, 4);
const Contour kL = Contour{{{10, 0}, {16, 0}, {16, 3}, {13, 3}, {13, 5}, {10, 5}}, {}};
const Contour kHall = Box(0, 10, 10, 18);
const Contour kWell = Box(4, 13, 6, 16);
const Contour kBay = Contour{{{20, 0}, {26, 0}, {26, 4}, {20, 4}}, {{1, kPi}}};

class CSumetraFunc3Test : public AutoDivisionFixture {};

// ---- Frame ----------------------------------------------------------------------------------------------------

TEST_F(CSumetraFunc3Test, ItemTenOpensThePaletteWithItsColumnsAndItemOneGoesBack)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    EXPECT_FALSE(DGIsModelessDialogVisible(main.GetDialId()));
    EXPECT_EQ(DGListGetHeaderItemCount(id, List), 5);
    const char16_t* headers[] = {u"ｿﾞｰﾝ名", u"記号", u"番号", u"変更", u""};
    const short widths[] = {60, 50, 50, 50, 0};
    for (short k = 1; k <= 5; ++k) {
        EXPECT_EQ(DGListGetHeaderItemText(id, List, k), UniString(headers[k - 1])) << k;
        EXPECT_EQ(DGListGetTabFieldEndPosition(id, List, k) - DGListGetTabFieldBegPosition(id, List, k), widths[k - 1]);
        EXPECT_EQ(DGListGetHeaderItemFont(id, List, k), 32) << k;
    }
    bool sizable = false, pushable = false, draggable = false;
    DGListGetHeaderFlags(id, List, &sizable, &pushable, &draggable);
    EXPECT_TRUE(pushable);
    // Nothing selected: only delete and update wait for rows.
    EXPECT_TRUE(DGIsItemEnabled(id, Back));
    EXPECT_TRUE(DGIsItemEnabled(id, Create));
    EXPECT_TRUE(DGIsItemEnabled(id, Check));
    EXPECT_FALSE(DGIsItemEnabled(id, Delete));
    EXPECT_FALSE(DGIsItemEnabled(id, Update));

    DGTest::Click(id, Back);
    EXPECT_FALSE(Palette()->IsOn());
    EXPECT_TRUE(DGIsModelessDialogVisible(main.GetDialId()));
    // Made once, kept for the next press.
    CSumetraFunc3* made = Palette();
    DGTest::Click(main.GetDialId(), MainPaletteItem::AutoDivision);
    EXPECT_EQ(Palette(), made);
    EXPECT_TRUE(made->IsOn());
    DGTest::Click(made->GetDialId(), DG_CLOSEBOX);
    EXPECT_FALSE(made->IsOn());
}

TEST_F(CSumetraFunc3Test, ColumnWidthsAreKeptFromOneOpeningToTheNext)
{
    short id = Open();
    ASSERT_NE(id, 0);
    DGTest::ResizeListHeader(id, List, 1, 120);
    DGTest::Click(id, Back);
    // The widths live in the project: record "%6d-%d" of the palette and its list.
    EXPECT_TRUE(ModulDataStore::Find(UniString(" 32410-6")).has_value());
    DGTest::Click(main.GetDialId(), MainPaletteItem::AutoDivision);
    id = Palette()->GetDialId();
    EXPECT_EQ(DGListGetTabFieldEndPosition(id, List, 1) - DGListGetTabFieldBegPosition(id, List, 1), 120);
    EXPECT_EQ(DGListGetTabFieldEndPosition(id, List, 2) - DGListGetTabFieldBegPosition(id, List, 2), 50);
}

// ---- Creation -------------------------------------------------------------------------------------------------

TEST_F(CSumetraFunc3Test, SelectedZonesBecomeAreasNumberedOnFromTheDialogsStart)
{
    const API_Guid room = AddZone(u"居間", 0, {kRoom});
    const API_Guid hall = AddZone(u"広間", 0, {kHall, kWell});
    const short id = Open();
    ASSERT_NE(id, 0);
    SelectOnPlan({room, hall});
    const std::size_t undoBefore = HostEvents::UndoCommands().size();
    CreateAreas(id, [](short dialId) {
        DGTest::SetValue(dialId, CDlgAutoAreaCreate::ItemXStrips, 1);
        DGTest::SetValue(dialId, CDlgAutoAreaCreate::ItemStart, 3);
    });

    EXPECT_EQ(UndoTitlesSince(undoBefore), std::vector<std::string>{"スメトラ[自動作成区画作成]"});
    EXPECT_EQ(Rows(id), (std::vector<Row>{{u"(居間)", u"○", u"1,2,3", u"無"}, {u"(広間)", u"○", u"1,2,3", u"無"}}));
    // The room is one rectangle; the hall strips around the well, the well subtracted as one rectangle.
    const CArea1ObjectPtrArray roomFigures = FiguresOf(room);
    ASSERT_EQ(roomFigures.size(), 1u);
    EXPECT_EQ(Shown(*roomFigures[0]), "○3");
    EXPECT_NEAR(SignedSum(roomFigures), 24.0, 1e-6);
    const CArea1ObjectPtrArray hallFigures = FiguresOf(hall);
    EXPECT_NEAR(SignedSum(hallFigures), 74.0, 1e-6);
    // Numbering goes on from the room to the hall without a gap.
    std::vector<std::string> numbers;
    for (const CArea1ObjectPtr& f : hallFigures) numbers.push_back(Shown(*f));
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers.front(), "○4");
    EXPECT_EQ(numbers.size(), hallFigures.size());
    // The dialog's choices became the project's.
    EXPECT_EQ(Project().m_newCutType.m_type, CAutoCutType::CUT_X_STRIPS);
    EXPECT_TRUE(ModulDataStore::Find(UniString("SUMETRA")).has_value());
    // The list's rows select nothing, so neither does the plan afterwards.
    EXPECT_TRUE(PlanSelection().empty());
}

TEST_F(CSumetraFunc3Test, EachCutTypeDividesEachRoomIntoFiguresThatSumToItsArea)
{
    // The figures measure arcs with the π of the rounding set in force, 3.14.
    const double bayArea = 24.0 + 2.0 * 3.14;
    const struct {
        short radio;
        bool openings;
        double hall;  // the hall's sum: with its well subtracted, or its outer outline alone
    } cases[] = {
        {CDlgAutoAreaCreate::ItemTriangles, true, 74.0}, {CDlgAutoAreaCreate::ItemXStrips, true, 74.0},
        {CDlgAutoAreaCreate::ItemYStrips, true, 74.0},   {CDlgAutoAreaCreate::ItemReference, true, 74.0},
        {CDlgAutoAreaCreate::ItemTriangles, false, 80.0}, {CDlgAutoAreaCreate::ItemXStrips, false, 80.0},
        {CDlgAutoAreaCreate::ItemYStrips, false, 80.0},  {CDlgAutoAreaCreate::ItemReference, false, 80.0},
    };
    const API_Guid room = AddZone(u"居間", 0, {kRoom});
    const API_Guid l = AddZone(u"台所", 0, {kL});
    const API_Guid hall = AddZone(u"広間", 0, {kHall, kWell});
    const API_Guid bay = AddZone(u"出窓", 0, {kBay});
    const short id = Open();
    ASSERT_NE(id, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE("radio " + std::to_string(c.radio) + (c.openings ? " with" : " without") + " the well");
        SelectOnPlan({room, l, hall, bay});
        // Dividing a source again replaces its figures and its record.
        CreateAreas(id, Cut(c.radio, c.openings));
        ASSERT_EQ(Rows(id).size(), 4u);
        EXPECT_NEAR(SignedSum(FiguresOf(room)), 24.0, 1e-6);
        EXPECT_NEAR(SignedSum(FiguresOf(l)), 24.0, 1e-6);
        EXPECT_NEAR(SignedSum(FiguresOf(hall)), c.hall, 1e-6);
        EXPECT_NEAR(SignedSum(FiguresOf(bay)), bayArea, 1e-6);
        bool subtracted = false;
        for (const CArea1ObjectPtr& f : FiguresOf(hall)) {
            subtracted = subtracted || f->m_autoArea.m_operator == COperatorTable::OPERATOR_MINUS;
            if (c.radio == CDlgAutoAreaCreate::ItemTriangles) {
                EXPECT_EQ(f->m_type, CArea1Object::TYPE_TRIANGLE);
            }
        }
        EXPECT_EQ(subtracted, c.openings);
        // Strips of a rectangle are one rectangle; triangles are two.
        EXPECT_EQ(FiguresOf(room).size(), c.radio == CDlgAutoAreaCreate::ItemTriangles ? 2u : 1u);
        // The bay's half circle is one arc figure whatever the cut.
        std::size_t arcs = 0;
        for (const CArea1ObjectPtr& f : FiguresOf(bay)) {
            arcs += f->m_type == CArea1Object::TYPE_ARC || f->m_type == CArea1Object::TYPE_ARCCENTER ? 1 : 0;
        }
        EXPECT_EQ(arcs, 1u);
        // Every figure on the story is one of the four areas'.
        std::size_t all = FiguresOf(room).size() + FiguresOf(l).size() + FiguresOf(hall).size() + FiguresOf(bay).size();
        EXPECT_EQ(Floor(0).m_figures.size(), all);
    }
}

TEST_F(CSumetraFunc3Test, TheDialogCancelledChangesNothing)
{
    const API_Guid room = AddZone(u"居間", 0, {kRoom});
    const short id = Open();
    ASSERT_NE(id, 0);
    SelectOnPlan({room});
    const std::size_t undoBefore = HostEvents::UndoCommands().size();
    const int stores = ModulDataStore::StoreCount();
    DGTest::ExpectModal(CDlgAutoAreaCreate::ResId, [](short dialId) {
        DGTest::SetValue(dialId, CDlgAutoAreaCreate::ItemYStrips, 1);
        DGTest::Click(dialId, DG_CANCEL);
    });
    DGTest::Click(id, Create);
    EXPECT_TRUE(UndoTitlesSince(undoBefore).empty());
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    EXPECT_TRUE(Rows(id).empty());
    EXPECT_TRUE(Floor(0).m_figures.empty());
    EXPECT_EQ(Project().m_newCutType.m_type, CAutoCutType::CUT_TRIANGLES);
    // The plan's selection stays the user's.
    EXPECT_EQ(PlanSelection(), std::vector<API_Guid>{room});
}

TEST_F(CSumetraFunc3Test, WithoutSourcesSelectedNothingIsMadeButTheStoryIsRenumberedAndWritten)
{
    const API_Guid wall = AddLine(0, 0, 5, 0);
    const short id = Open();
    ASSERT_NE(id, 0);
    // A figure without a number gets the first number of its group.
    auto circle = std::make_shared<CAreaCircle>(&Project(), 1, CItemType1Table::MARK_CIRCLE,
                                                CItemType2Table::STYLE_NUMBER, -1);
    Floor(0).m_figures.push_back(circle);
    for (const std::vector<API_Guid>& selection : {std::vector<API_Guid>{}, std::vector<API_Guid>{wall}}) {
        SCOPED_TRACE(selection.size());
        SelectOnPlan(selection);
        ModulDataStore::Clear();
        const std::size_t undoBefore = HostEvents::UndoCommands().size();
        CreateAreas(id);
        EXPECT_EQ(UndoTitlesSince(undoBefore), std::vector<std::string>{"スメトラ[自動作成区画作成]"});
        EXPECT_EQ(HostEvents::UndoCommands().back().result, NoError);
        EXPECT_TRUE(Rows(id).empty());
        EXPECT_EQ(circle->m_itemNo, 0);
        EXPECT_TRUE(ModulDataStore::Find(UniString("SUMETRA")).has_value());
    }
    // The process window ran through the one element.
    EXPECT_EQ(ProcessWindow::Title(), UniString(u"自動分割区画生成"));
    EXPECT_EQ(ProcessWindow::Maximum(), 1);
}

TEST_F(CSumetraFunc3Test, FillsSlabsAndClosedPolylinesAreSourcesToo)
{
    const API_Guid fill = AddElement(API_HatchID, 0, {Box(0, 0, 2, 3)});
    const API_Guid slab = AddElement(API_SlabID, 0, {Box(5, 0, 9, 2)});
    const API_Guid polyline = AddElement(API_PolyLineID, 0, {Box(10, 0, 11, 1)});
    HostElements::SetInfoString(fill, UniString(u"F-1"));
    HostElements::SetInfoString(slab, UniString(u"S-1"));
    const short id = Open();
    ASSERT_NE(id, 0);
    SelectOnPlan({fill, slab, polyline});
    CreateAreas(id, Cut(CDlgAutoAreaCreate::ItemXStrips));
    EXPECT_EQ(Rows(id), (std::vector<Row>{{u"F-1(塗りつぶし)", u"○", u"1,2,3", u"無"},
                                          {u"S-1(ｽﾗﾌﾞ)", u"○", u"1,2,3", u"無"},
                                          {u"(ﾎﾟﾘﾗｲﾝ)", u"○", u"1,2,3", u"無"}}));
    EXPECT_NEAR(SignedSum(FiguresOf(fill)), 6.0, 1e-6);
    EXPECT_NEAR(SignedSum(FiguresOf(slab)), 8.0, 1e-6);
    EXPECT_NEAR(SignedSum(FiguresOf(polyline)), 1.0, 1e-6);
}

TEST_F(CSumetraFunc3Test, AZoneOfAnotherStoryIsListedOnItsOwnStoryOnly)
{
    const API_Guid upstairs = AddZone(u"寝室", 1, {kRoom});
    const short id = Open();
    ASSERT_NE(id, 0);
    SelectOnPlan({upstairs});
    CreateAreas(id);
    EXPECT_TRUE(Rows(id).empty());
    EXPECT_EQ(Floor(1).m_autoAreas.size(), 1u);
    EXPECT_NEAR(SignedSum(FiguresOf(upstairs, 1)), 24.0, 1e-6);
    EXPECT_TRUE(Floor(0).m_figures.empty());

    GoToStory(1);
    EXPECT_EQ(Rows(id), (std::vector<Row>{{u"(寝室)", u"○", u"1,2,3", u"無"}}));
}

TEST_F(CSumetraFunc3Test, TheMarkStyleAndStartOfTheDialogNumberTheFigures)
{
    const API_Guid room = AddZone(u"居間", 0, {kRoom});
    const API_Guid l = AddZone(u"台所", 0, {kL});
    const short id = Open();
    ASSERT_NE(id, 0);
    SelectOnPlan({room});
    CreateAreas(id, Cut(CDlgAutoAreaCreate::ItemXStrips));
    ASSERT_EQ(Shown(*FiguresOf(room)[0]), "○1");
    // The next division proposes the number after ○1; the user picks □ in A,B,C, which starts at A again.
    SelectOnPlan({l});
    CreateAreas(id, [](short dialId) {
        EXPECT_EQ(DGGetItemValLong(dialId, CDlgAutoAreaCreate::ItemStart), 2);
        DGTest::SetValue(dialId, CDlgAutoAreaCreate::ItemMark, EntryOf(dialId, CDlgAutoAreaCreate::ItemMark, u"□"));
        DGTest::SetValue(dialId, CDlgAutoAreaCreate::ItemStyle,
                         EntryOf(dialId, CDlgAutoAreaCreate::ItemStyle, u"A,B,C"));
        EXPECT_EQ(DGGetItemValLong(dialId, CDlgAutoAreaCreate::ItemStart), 1);
    });
    std::vector<std::string> shown;
    for (const CArea1ObjectPtr& f : FiguresOf(l)) shown.push_back(Shown(*f));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"□A", "□B"}));
    EXPECT_EQ(Rows(id)[1], (Row{u"(台所)", u"□", u"A,B,C", u"無"}));
    EXPECT_EQ(Project().m_newMark, CItemType1Table::MARK_SQUARE);
    EXPECT_EQ(Project().m_newStyle, CItemType2Table::STYLE_UPPER);
}

// ---- Release --------------------------------------------------------------------------------------------------

// The room and the L divided into strips (the room ○1, the L ○2 and ○3), a calculation element taking the room's
// area, then the room's row released with the dialog's check box as given, the renumbering switch on or off.
class CSumetraFunc3ReleaseTest : public CSumetraFunc3Test {
protected:
    void ReleaseTheRoom(bool deleteFigures, bool fillGaps)
    {
        room = AddZone(u"居間", 0, {kRoom});
        l = AddZone(u"台所", 0, {kL});
        id = Open();
        ASSERT_NE(id, 0);
        Project().m_env.m_fillGaps = fillGaps;
        SelectOnPlan({room, l});
        CreateAreas(id, Cut(CDlgAutoAreaCreate::ItemXStrips));
        roomFigures = FiguresOf(room);
        ASSERT_EQ(roomFigures.size(), 1u);
        ASSERT_EQ(FiguresOf(l).size(), 2u);
        CArea2Object element(&Project(), CAreaNameArray(u"居室"), 1, CArea2ListTypeTable::LISTTYPE_FORMULA,
                             CArea2Object::SHOWTOTAL_NONE, CItemType1Table::MARK_NONE, CItemType2Table::STYLE_NUMBER,
                             -1, -1);
        element.m_floors.SearchFloor(0)->m_autoAreas.push_back(APIGuid2GSGuid(room));
        Project().m_area2.push_back(element);

        DGTest::SelectListRows(id, List, {1});
        EXPECT_TRUE(DGIsItemEnabled(id, Delete));
        const std::size_t undoBefore = HostEvents::UndoCommands().size();
        ModulDataStore::Clear();
        ReleaseAreas(id, deleteFigures);

        EXPECT_EQ(UndoTitlesSince(undoBefore), std::vector<std::string>{"スメトラ[自動作成区画削除]"});
        EXPECT_EQ(Rows(id), (std::vector<Row>{{u"(台所)", u"○", u"1,2,3", u"無"}}));
        EXPECT_TRUE(SelectedRows(id).empty());
        EXPECT_FALSE(DGIsItemEnabled(id, Delete));
        EXPECT_TRUE(ModulDataStore::Find(UniString("SUMETRA")).has_value());
        EXPECT_TRUE(Project().m_area2.front().m_floors.SearchFloor(0)->m_autoAreas.empty());
        // The room's source no longer carries an area.
        CAutoAreaParam source(&HostElements::Record(room)->header);
        EXPECT_FALSE(source.IsHaveData(&Project()));
        EXPECT_EQ(ProcessWindow::Title(), UniString(u"自動分割区画解除"));
    }

    API_Guid room = APINULLGuid;
    API_Guid l = APINULLGuid;
    short id = 0;
    CArea1ObjectPtrArray roomFigures;
};

TEST_F(CSumetraFunc3ReleaseTest, WithTheCheckBoxOnTheFiguresGoAndTheRestAreRenumbered)
{
    ReleaseTheRoom(true, true);
    EXPECT_TRUE(HostElements::IsDeleted(roomFigures[0]->m_object.head.guid));
    EXPECT_EQ(Floor(0).m_figures.size(), 2u);
    // With the renumbering switch on the L's figures close the gap: ○1 and ○2.
    std::vector<std::string> shown;
    for (const CArea1ObjectPtr& f : FiguresOf(l)) shown.push_back(Shown(*f));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"○1", "○2"}));
}

TEST_F(CSumetraFunc3ReleaseTest, WithoutTheRenumberingSwitchTheRestKeepTheirNumbers)
{
    ReleaseTheRoom(true, false);
    std::vector<std::string> shown;
    for (const CArea1ObjectPtr& f : FiguresOf(l)) shown.push_back(Shown(*f));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"○2", "○3"}));
}

TEST_F(CSumetraFunc3ReleaseTest, WithTheCheckBoxOffTheFiguresStayAsOrdinaryFiguresAlsoInTheirRecords)
{
    ReleaseTheRoom(false, false);
    ASSERT_EQ(Floor(0).m_figures.size(), 3u);
    EXPECT_TRUE(HostElements::Exists(roomFigures[0]->m_object.head.guid));
    EXPECT_TRUE(roomFigures[0]->m_autoArea.m_guid.IsNull());
    EXPECT_EQ(Shown(*roomFigures[0]), "○1");
    // Read back from its object, the figure belongs to no area: a later load finds an ordinary figure.
    const CArea1ObjectPtr reread = CreateArea1Object(&Project(), roomFigures[0]->m_type, 0,
                                                     CItemType1Table::MARK_UNDEFINED, CItemType2Table::STYLE_UNDEFINED,
                                                     -1);
    API_Elem_Head head = roomFigures[0]->m_object.head;
    ASSERT_EQ(reread->Load(&Project(), &head), NoError);
    EXPECT_EQ(reread->m_code, roomFigures[0]->m_code);
    EXPECT_TRUE(reread->m_autoArea.m_guid.IsNull());
    // Its operator stays.
    EXPECT_EQ(reread->m_autoArea.m_operator, COperatorTable::OPERATOR_PLUS);
}

TEST_F(CSumetraFunc3ReleaseTest, TheReleaseDialogCancelledReleasesNothing)
{
    const API_Guid zone = AddZone(u"居間", 0, {kRoom});
    const short palette = Open();
    ASSERT_NE(palette, 0);
    SelectOnPlan({zone});
    CreateAreas(palette);
    DGTest::SelectListRows(palette, List, {1});
    const std::size_t undoBefore = HostEvents::UndoCommands().size();
    DGTest::ExpectModal(CDlgAutoAreaRelease::ResId, [](short dialId) {
        EXPECT_EQ(DGGetItemValLong(dialId, CDlgAutoAreaRelease::ItemDeleteFigures), 1);
        DGTest::Click(dialId, DG_CANCEL);
    });
    DGTest::Click(palette, Delete);
    EXPECT_TRUE(UndoTitlesSince(undoBefore).empty());
    EXPECT_EQ(Rows(palette).size(), 1u);
    EXPECT_EQ(SelectedRows(palette), std::vector<short>{1});
    EXPECT_EQ(FiguresOf(zone).size(), 2u);
}

}  // namespace
