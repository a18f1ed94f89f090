// The automatic-division palette: its frame and zone list, the areas made from the plan's selection with each cut
// type, the release with and without the figures, the check and update after a source changed, sorting, the
// selection in both directions, teamwork and the update hints.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "AutoDivisionFixture.h"
#include "CSumetraFunc1Ids.h"
#include "CArea1ObjectFactory.h"
#include "GSWriteReport.h"
#include "HostFaults.hpp"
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

TEST_F(CSumetraFunc3Test, TheListGrowsWithThePalette)
{
    const short id = Open();
    ASSERT_NE(id, 0);
    short left = 0, top = 0, right = 0, bottom = 0;
    DGGetItemRect(id, List, &left, &top, &right, &bottom);
    DGTest::Resize(id, 40, 30);
    short left2 = 0, top2 = 0, right2 = 0, bottom2 = 0;
    DGGetItemRect(id, List, &left2, &top2, &right2, &bottom2);
    EXPECT_EQ(left2, left);
    EXPECT_EQ(top2, top);
    EXPECT_EQ(right2 - right, 40);
    EXPECT_EQ(bottom2 - bottom, 30);
}

TEST_F(CSumetraFunc3Test, WithoutAMainPaletteItShowsNothingAndItsCommandsDoNothing)
{
    CSumetraFunc3 orphan(nullptr);
    orphan.OpenPalette();
    ASSERT_TRUE(orphan.IsOn());
    const short id = orphan.GetDialId();
    EXPECT_EQ(DGListGetItemCount(id, List), 0);
    for (const short item : {Create, Check}) DGTest::Click(id, item);
    orphan.OnUpdate(HINT_ELEMENTS);
    orphan.ListChangeSelection(id);
    EXPECT_TRUE(HostEvents::UndoCommands().empty());
    DGTest::Click(id, Back);
    EXPECT_FALSE(orphan.IsOn());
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

TEST_F(CSumetraFunc3Test, AFailedDivisionStopsTheCreationAndKeepsWhatWasMade)
{
    const API_Guid a = AddZone(u"A", 0, {Box(0, 0, 1, 1)});
    const API_Guid b = AddZone(u"B", 0, {Box(2, 0, 3, 1)});
    const API_Guid c = AddZone(u"C", 0, {Box(4, 0, 5, 1)});
    const short id = Open();
    ASSERT_NE(id, 0);
    SelectOnPlan({a, b, c});
    const int stores = ModulDataStore::StoreCount();
    // A's rectangle is placed, B's is refused by the host.
    HostFaults::FailNext(HostOp::ElementCreate, APIERR_MEMFULL, 1);
    DGTest::ExpectAlert(GSErrorText(APIERR_MEMFULL));
    CreateAreas(id, Cut(CDlgAutoAreaCreate::ItemXStrips));
    EXPECT_EQ(HostEvents::UndoCommands().back().result, APIERR_MEMFULL);
    // A's area stays; B keeps its record without figures; C is not reached; nothing is written.
    EXPECT_EQ(Rows(id), (std::vector<Row>{{u"(A)", u"○", u"1,2,3", u"無"}, {u"(B)", u"○", u"1,2,3", u"無"}}));
    EXPECT_EQ(FiguresOf(a).size(), 1u);
    EXPECT_TRUE(FiguresOf(b).empty());
    EXPECT_TRUE(FiguresOf(c).empty());
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
}

// The creation dialog holds its start 0-based and shows it plus 1; the area-figure palette's field holds it
// 1-based. Both propose the number after the story's highest of the mark and style, and both show it alike.
TEST_F(CSumetraFunc3Test, TheCreationDialogAndTheFigurePaletteShowTheSameNextNumber)
{
    const API_Guid l = AddZone(u"台所", 0, {kL});
    const short id = OpenAndDivide({l}, Cut(CDlgAutoAreaCreate::ItemXStrips));
    ASSERT_EQ(FiguresOf(l).size(), 2u);
    DGTest::Click(id, Back);
    DGTest::Click(main.GetDialId(), MainPaletteItem::AreaFigures);
    const short figures = DGTest::FindModeless(SumetraIds::AreaFigurePalette);
    ASSERT_NE(figures, 0);
    // The user chooses the mark again: the palette proposes the number after ○2.
    DGTest::SetValue(figures, Func1Item::NewMark, EntryOf(figures, Func1Item::NewMark, u"□"));
    DGTest::SetValue(figures, Func1Item::NewMark, EntryOf(figures, Func1Item::NewMark, u"○"));
    const long fieldOfPalette = DGGetItemValLong(figures, Func1Item::StartNo);
    const UniString previewOfPalette = DGGetItemText(figures, Func1Item::StartNoText);
    EXPECT_EQ(fieldOfPalette, 3);
    EXPECT_EQ(previewOfPalette, UniString(u"( 3 )"));
    DGTest::Click(figures, Func1Item::Back);
    DGTest::Click(main.GetDialId(), MainPaletteItem::AutoDivision);
    const short palette = Palette()->GetDialId();
    const API_Guid room = AddZone(u"居間", 0, {kRoom});
    SelectOnPlan({room});
    CreateAreas(palette, [&](short dialId) {
        EXPECT_EQ(DGGetItemValLong(dialId, CDlgAutoAreaCreate::ItemStart), fieldOfPalette);
        EXPECT_EQ(DGGetItemText(dialId, CDlgAutoAreaCreate::ItemPreview), previewOfPalette);
        DGTest::SetValue(dialId, CDlgAutoAreaCreate::ItemXStrips, 1);
    });
    // And the figure made shows that number.
    EXPECT_EQ(Shown(*FiguresOf(room)[0]), "○3");
}

TEST_F(CSumetraFunc3Test, FillsSlabsAndClosedPolylinesAreSourcesToo)
{
    const API_Guid fill = AddElement(API_HatchID, 0, {Box(0, 0, 2, 3)});
    const API_Guid slab = AddElement(API_SlabID, 0, {Box(5, 0, 9, 2)});
    const API_Guid polyline = AddElement(API_PolyLineID, 0, {Box(10, 0, 11, 1)});
    HostElements::SetInfoString(fill, UniString(u"F-1"));
    HostElements::SetInfoString(slab, UniString(u"S-1"));
    const short id = OpenAndDivide({fill, slab, polyline}, Cut(CDlgAutoAreaCreate::ItemXStrips));
    EXPECT_EQ(Rows(id), (std::vector<Row>{{u"F-1(塗りつぶし)", u"○", u"1,2,3", u"無"},
                                          {u"S-1(ｽﾗﾌﾞ)", u"○", u"1,2,3", u"無"},
                                          {u"(ﾎﾟﾘﾗｲﾝ)", u"○", u"1,2,3", u"無"}}));
    EXPECT_NEAR(SignedSum(FiguresOf(fill)), 6.0, 1e-6);
    EXPECT_NEAR(SignedSum(FiguresOf(slab)), 8.0, 1e-6);
    EXPECT_NEAR(SignedSum(FiguresOf(polyline)), 1.0, 1e-6);
}

TEST_F(CSumetraFunc3Test, ARowTakesTheColourOfItsZonesCategory)
{
    API_Attribute category = {};
    category.header.typeID = API_ZoneCatID;
    category.zoneCat.rgb = {1.0, 0.5, 0.0};
    const short orange = HostAttributes::Add(category, UniString(u"居室"));
    const API_Guid room = AddZone(u"居間", 0, {kRoom}, orange);
    const API_Guid fill = AddElement(API_HatchID, 0, {Box(10, 0, 12, 2)});
    const short id = OpenAndDivide({room, fill});
    for (short column = 1; column <= 5; ++column) {
        EXPECT_EQ(DGListGetTabItemBackgroundColor(id, List, 1, column), (DGColor{65535, 32767, 0})) << column;
        EXPECT_EQ(DGListGetTabItemBackgroundColor(id, List, 2, column), (DGColor{65535, 65535, 65535})) << column;
    }
}

TEST_F(CSumetraFunc3Test, AZoneOfAnotherStoryIsListedOnItsOwnStoryOnly)
{
    const API_Guid upstairs = AddZone(u"寝室", 1, {kRoom});
    const short id = OpenAndDivide({upstairs});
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
    const short id = OpenAndDivide({room}, Cut(CDlgAutoAreaCreate::ItemXStrips));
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
    const short palette = OpenAndDivide({zone});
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

// ---- Check and update ---------------------------------------------------------------------------------------------

TEST_F(CSumetraFunc3Test, AReshapedZoneIsFoundChangedAndDividedAnew)
{
    const API_Guid room = AddZone(u"居間", 0, {kRoom});
    const API_Guid l = AddZone(u"台所", 0, {kL});
    const short id = OpenAndDivide({room, l}, Cut(CDlgAutoAreaCreate::ItemXStrips));
    const CArea1ObjectPtrArray before = FiguresOf(room);

    // The user draws the room 2 m wider: 8 x 4.
    ASSERT_TRUE(HostElements::SetPolygon(room, PolygonMemo({Box(0, 0, 8, 4)})));
    std::size_t undoBefore = HostEvents::UndoCommands().size();
    const int stores = ModulDataStore::StoreCount();
    DGTest::Click(id, Check);
    EXPECT_EQ(UndoTitlesSince(undoBefore), std::vector<std::string>{"スメトラ[自動作成区画変更チェック]"});
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    EXPECT_EQ(Rows(id), (std::vector<Row>{{u"(居間)", u"○", u"1,2,3", u"有"}, {u"(台所)", u"○", u"1,2,3", u"無"}}));
    EXPECT_EQ(DGListGetTabItemColor(id, List, 1, 4), (DGColor{65535, 0, 0}));
    EXPECT_EQ(DGListGetTabItemColor(id, List, 2, 4), (DGColor{0, 0, 0}));
    // The figures still measure the old room.
    EXPECT_NEAR(SignedSum(FiguresOf(room)), 24.0, 1e-6);

    // Update takes only the selected rows.
    DGTest::SelectListRows(id, List, {1});
    EXPECT_TRUE(DGIsItemEnabled(id, Update));
    undoBefore = HostEvents::UndoCommands().size();
    DGTest::Click(id, Update);
    EXPECT_EQ(UndoTitlesSince(undoBefore), std::vector<std::string>{"スメトラ[自動作成区画更新]"});
    EXPECT_NEAR(SignedSum(FiguresOf(room)), 32.0, 1e-6);
    EXPECT_TRUE(HostElements::IsDeleted(before[0]->m_object.head.guid));
    // The new rectangle takes the number the old one gave back.
    EXPECT_EQ(Shown(*FiguresOf(room)[0]), "○1");
    EXPECT_EQ(Rows(id)[0][3], UniString(u"無"));
    EXPECT_TRUE(SelectedRows(id).empty());
    EXPECT_FALSE(DGIsItemEnabled(id, Update));
    // A check finds nothing changed any more.
    DGTest::Click(id, Check);
    EXPECT_EQ(Rows(id)[0][3], UniString(u"無"));
}

TEST_F(CSumetraFunc3Test, AnUpdateOfAnUnchangedAreaLeavesItsFigures)
{
    const API_Guid room = AddZone(u"居間", 0, {kRoom});
    const short id = OpenAndDivide({room});
    const CArea1ObjectPtrArray before = FiguresOf(room);
    DGTest::SelectListRows(id, List, {1});
    DGTest::Click(id, Update);
    EXPECT_EQ(FiguresOf(room), before);
}

TEST_F(CSumetraFunc3Test, TheCheckStopsAtASourceThatCannotBeMeasuredAndReportsIt)
{
    const API_Guid room = AddZone(u"居間", 0, {kRoom});
    const short id = OpenAndDivide({room});
    HostFaults::FailNext(HostOp::ElementQuantities, APIERR_GENERAL);
    DGTest::ExpectAlert(GSErrorText(APIERR_GENERAL));
    DGTest::Click(id, Check);
    EXPECT_EQ(HostEvents::UndoCommands().back().result, APIERR_GENERAL);
}

// ---- Sorting ---------------------------------------------------------------------------------------------------

TEST_F(CSumetraFunc3Test, AHeaderSortsBothWaysKeepsTheSelectionAndStoresTheOrder)
{
    const API_Guid a = AddZone(u"A", 0, {Box(0, 0, 1, 1)});
    const API_Guid b = AddZone(u"B", 0, {Box(2, 0, 3, 1)});
    const API_Guid c = AddZone(u"C", 0, {Box(4, 0, 5, 1)});
    const short id = OpenAndDivide({b, c, a});
    ASSERT_EQ(Rows(id).size(), 3u);
    // B's source is reshaped: only B is changed.
    ASSERT_TRUE(HostElements::SetPolygon(b, PolygonMemo({Box(2, 0, 3, 2)})));
    DGTest::Click(id, Check);
    // The check rebuilds the records in the plan's order: A, B, C.
    const auto names = [&] {
        std::vector<UniString> shown;
        for (const Row& row : Rows(id)) shown.push_back(row[0] + row[3]);
        return shown;
    };
    ASSERT_EQ(names(), (std::vector<UniString>{u"(A)無", u"(B)有", u"(C)無"}));
    DGTest::SelectListRows(id, List, {3});

    const struct {
        short header;
        std::vector<UniString> order;
        short arrow;
    } clicks[] = {
        {4, {u"(B)有", u"(A)無", u"(C)無"}, 1},  // 有 before 無
        // Reversed; the exchange sort keeps no order among equal keys: it swapped A and C on the way.
        {4, {u"(A)無", u"(C)無", u"(B)有"}, 2},
        {1, {u"(A)無", u"(B)有", u"(C)無"}, 1},  // another header starts ascending again
        {1, {u"(C)無", u"(B)有", u"(A)無"}, 2},
        {1, {u"(A)無", u"(B)有", u"(C)無"}, 1},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE("header " + std::to_string(click.header));
        ModulDataStore::Clear();
        EXPECT_EQ(DGTest::ClickListHeader(id, List, click.header), 1);
        EXPECT_EQ(names(), click.order);
        for (short k = 1; k <= 5; ++k) {
            EXPECT_EQ(DGListGetHeaderItemArrowType(id, List, k), k == click.header ? click.arrow : 0) << k;
        }
        // C stays selected wherever it went.
        const auto at = std::find(click.order.begin(), click.order.end(), UniString(u"(C)無")) - click.order.begin();
        EXPECT_EQ(SelectedRows(id), std::vector<short>{static_cast<short>(at + 1)});
        // The floor's records follow the rows, and the project stores them so.
        ASSERT_EQ(Floor(0).m_autoAreas.size(), 3u);
        EXPECT_EQ(Floor(0).m_autoAreas[static_cast<std::size_t>(at)].m_head.guid, c);
        EXPECT_TRUE(ModulDataStore::Find(UniString("SUMETRA")).has_value());
    }
}

// ---- Selection -------------------------------------------------------------------------------------------------

TEST_F(CSumetraFunc3Test, TheListAndThePlanSelectEachOthersSourcesWithoutEchoing)
{
    const API_Guid a = AddZone(u"A", 0, {Box(0, 0, 1, 1)});
    const API_Guid b = AddZone(u"B", 0, {Box(2, 0, 3, 1)});
    const API_Guid wall = AddLine(0, 5, 5, 5);
    const short id = OpenAndDivide({a, b});
    ASSERT_EQ(Rows(id).size(), 2u);

    // Rows chosen in the list select their sources on the plan, and that does not come back to the list.
    DGTest::SelectListRows(id, List, {2});
    EXPECT_EQ(PlanSelection(), std::vector<API_Guid>{b});
    EXPECT_FALSE(main.IsBusy());
    DGTest::SelectListRows(id, List, {1, 2});
    EXPECT_EQ(PlanSelection(), (std::vector<API_Guid>{a, b}));
    EXPECT_TRUE(DGIsItemEnabled(id, Delete));

    // The plan's selection chooses the rows of its sources; other elements choose none.
    SelectOnPlan({wall, a});
    EXPECT_EQ(SelectedRows(id), std::vector<short>{1});
    SelectOnPlan({wall});
    EXPECT_TRUE(SelectedRows(id).empty());
    EXPECT_FALSE(DGIsItemEnabled(id, Delete));
    EXPECT_FALSE(DGIsItemEnabled(id, Update));
    // While the palettes are busy the plan's selection is not passed on.
    main.BusyFlag() = true;
    SelectOnPlan({b});
    EXPECT_TRUE(SelectedRows(id).empty());
    main.BusyFlag() = false;
}

// ---- Teamwork --------------------------------------------------------------------------------------------------

TEST_F(CSumetraFunc3Test, InTeamworkAZoneHeldByAnotherStopsTheCreationBeforeAnythingChanges)
{
    HostProject::SetTeamwork(true, 1);
    const API_Guid free = AddZone(u"居間", 0, {kRoom});
    const API_Guid held = AddZone(u"台所", 0, {kL});
    HostElements::SetOwner(free, 0);
    HostElements::SetOwner(held, 2);
    const short id = Open();
    ASSERT_NE(id, 0);
    SelectOnPlan({free, held});
    const int stores = ModulDataStore::StoreCount();
    DGTest::ExpectAlert(UniString(u"自動分割生成を実行するには、エレメントを確保する必要があります。\n処理を中止します"));
    CreateAreas(id);
    // The cancel code that follows is not shown again.
    EXPECT_EQ(DGTest::Alerts().size(), 1u);
    EXPECT_EQ(HostEvents::UndoCommands().back().result, APIERR_CANCEL);
    EXPECT_TRUE(Rows(id).empty());
    EXPECT_TRUE(Floor(0).m_figures.empty());
    EXPECT_TRUE(Floor(0).m_autoAreas.empty());
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    EXPECT_FALSE(HostElements::HasUserData(held));
    EXPECT_EQ(HostElements::Record(held)->header.userId, 2);

    // The free zone alone is reserved and divided.
    SelectOnPlan({free});
    CreateAreas(id);
    EXPECT_EQ(HostElements::Record(free)->header.userId, 1);
    EXPECT_EQ(Rows(id), (std::vector<Row>{{u"(居間)", u"○", u"1,2,3", u"無"}}));
}

// ---- Update hints ----------------------------------------------------------------------------------------------

TEST_F(CSumetraFunc3Test, AfterTheSourceOfAnAreaWasDeletedHintThirteenRemovesItsFiguresAndRow)
{
    const API_Guid room = AddZone(u"居間", 0, {kRoom});
    const API_Guid l = AddZone(u"台所", 0, {kL});
    const short id = OpenAndDivide({room, l}, Cut(CDlgAutoAreaCreate::ItemXStrips));
    const CArea1ObjectPtrArray roomFigures = FiguresOf(room);
    ASSERT_EQ(roomFigures.size(), 1u);

    // Other hints leave the areas; 13 finds the room's source gone.
    ASSERT_EQ(ACAPI_CallUndoableCommand(UniString(u"削除"), [&]() -> GSErrCode {
                  return ACAPI_Element_Delete(GS::Array<API_Guid>{room});
              }),
              NoError);
    for (const HINT hint : {HINT_TREE_INSERTED, HINT_TREE_DELETED, HINT_TREE_EDITED}) Palette()->OnUpdate(hint);
    EXPECT_EQ(Rows(id).size(), 2u);
    Palette()->OnUpdate(HINT_ELEMENTS);
    EXPECT_EQ(Rows(id), (std::vector<Row>{{u"(台所)", u"○", u"1,2,3", u"無"}}));
    EXPECT_TRUE(HostElements::IsDeleted(roomFigures[0]->m_object.head.guid));
    EXPECT_TRUE(FiguresOf(room).empty());
    EXPECT_EQ(Floor(0).m_figures.size(), 2u);
    EXPECT_EQ(Floor(0).m_autoAreas.size(), 1u);
}

TEST_F(CSumetraFunc3Test, TheStoryFloorAndSettingsHintsRefillTheList)
{
    const API_Guid room = AddZone(u"居間", 0, {kRoom});
    const short id = OpenAndDivide({room});
    for (const HINT hint : {HINT_STORY, HINT_ROUNDING, HINT_FLOORS, HINT_SETTINGS}) {
        SCOPED_TRACE(static_cast<int>(hint));
        Floor(0).m_autoAreas.front().m_changed = true;
        Palette()->OnUpdate(hint);
        EXPECT_EQ(Rows(id)[0][3], UniString(u"有"));
        Floor(0).m_autoAreas.front().m_changed = false;
        Palette()->OnUpdate(hint);
        EXPECT_EQ(Rows(id)[0][3], UniString(u"無"));
    }
}

// ---- Progress window -------------------------------------------------------------------------------------------

TEST_F(CSumetraFunc3Test, ACancelInTheProcessWindowStopsTheCreationAfterTheAreaInHand)
{
    const API_Guid a = AddZone(u"A", 0, {Box(0, 0, 1, 1)});
    const API_Guid b = AddZone(u"B", 0, {Box(2, 0, 3, 1)});
    const short id = Open();
    ASSERT_NE(id, 0);
    SelectOnPlan({a, b});
    const int stores = ModulDataStore::StoreCount();
    ProcessWindow::CancelAt(1);
    CreateAreas(id);
    EXPECT_EQ(HostEvents::UndoCommands().back().result, APIERR_CANCEL);
    // A is made and kept with its record; B is not reached; nothing is written.
    EXPECT_EQ(Rows(id), (std::vector<Row>{{u"(A)", u"○", u"1,2,3", u"無"}}));
    EXPECT_TRUE(FiguresOf(b).empty());
    EXPECT_EQ(ModulDataStore::StoreCount(), stores);
    EXPECT_FALSE(ProcessWindow::IsOpen());
}

TEST_F(CSumetraFunc3Test, ACancelInTheProcessWindowStopsTheReleaseWhichIsWrittenAnyway)
{
    const API_Guid a = AddZone(u"A", 0, {Box(0, 0, 1, 1)});
    const API_Guid b = AddZone(u"B", 0, {Box(2, 0, 3, 1)});
    const short id = OpenAndDivide({a, b});
    DGTest::SelectListRows(id, List, {1, 2});
    ModulDataStore::Clear();
    ProcessWindow::CancelAt(1);
    ReleaseAreas(id, true);
    EXPECT_EQ(HostEvents::UndoCommands().back().result, APIERR_CANCEL);
    EXPECT_EQ(Rows(id), (std::vector<Row>{{u"(B)", u"○", u"1,2,3", u"無"}}));
    EXPECT_TRUE(FiguresOf(a).empty());
    EXPECT_EQ(FiguresOf(b).size(), 2u);
    EXPECT_TRUE(ModulDataStore::Find(UniString("SUMETRA")).has_value());
}

}  // namespace
