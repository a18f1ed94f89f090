// The stand-in host's element store: databases, creation with memos,
// changes by mask, deletion, defaults, selection, quantities, faults.
#include <climits>
#include "HostFixture.h"

#include "GSCharacters.hpp"

#include <cmath>

namespace {

// Drives the host's element store through the ACAPI calls an add-on would make, and cross-checks
// the outcome through the Host classes, which reach the store directly. The local helpers build
// records and memos, and the tests pass them to create, change, select or measure calls. Lists and
// counts are compared with exact numbers, so each test relies on starting from an empty store with
// the floor plan current. Memos built from handles belong to the test that made them and are
// disposed there, also after a refused creation.
class HostElementsTest : public HostFixture {};

// The type must be set before the defaults are asked for, because it selects which defaults are
// returned. Layer and coordinates come afterwards, so the defaults cannot overwrite them.
API_Element NewLine(double x1, double y1, double x2, double y2, short layer = 1)
{
    API_Element element = {};
    element.header.typeID = API_LineID;
    EXPECT_EQ(ACAPI_Element_GetDefaults(&element, nullptr), NoError);
    element.header.layer = layer;
    element.line.begC = {x1, y1};
    element.line.endC = {x2, y2};
    return element;
}

// Builds a memo handle the way the API lays it out: a pointer to a pointer to packed entries. The
// size is in bytes, hence the multiplication by sizeof(T). An empty vector asks for zero bytes and
// copies nothing. The caller owns the handle and frees it through the memo's disposal or
// BMKillHandle.
template <class T>
T** Handle(const std::vector<T>& values)
{
    GSHandle raw = BMAllocateHandle(static_cast<GSSize>(values.size() * sizeof(T)), ALLOCATE_CLEAR, 0);
    for (std::size_t i = 0; i < values.size(); ++i) reinterpret_cast<T*>(*raw)[i] = values[i];
    return reinterpret_cast<T**>(raw);
}

// A hatch memo of the coordinates (entry 0 added), one contour, the arcs.
API_ElementMemo HatchMemo(const std::vector<API_Coord>& coords, const std::vector<API_PolyArc>& arcs = {})
{
    API_ElementMemo memo = {};
    // API polygons number their coordinates from 1, so entry 0 is only a placeholder. Four points
    // give a handle of five entries.
    std::vector<API_Coord> numbered = {API_Coord{0.0, 0.0}};
    numbered.insert(numbered.end(), coords.begin(), coords.end());
    memo.coords = Handle(numbered);
    // Entry 0 is again a placeholder, and entry 1 is the index of the contour's last coordinate.
    // With four points this is {0, 4}, and since numbering starts at 1 the end equals the count.
    memo.pends = Handle(std::vector<Int32>{0, static_cast<Int32>(coords.size())});
    memo.parcs = Handle(arcs);
    return memo;
}

// The counts are the caller's and are not derived from a memo, which lets a test pair a record
// with a memo that contradicts it. They leave out the placeholder entry 0.
API_Element NewHatch(Int32 nCoords, Int32 nArcs)
{
    API_Element element = {};
    element.header.typeID = API_HatchID;
    EXPECT_EQ(ACAPI_Element_GetDefaults(&element, nullptr), NoError);
    element.hatch.poly.nCoords = nCoords;
    element.hatch.poly.nSubPolys = 1;
    element.hatch.poly.nArcs = nArcs;
    return element;
}

TEST_F(HostElementsTest, ElementListsBelongToTheCurrentDatabase)
{
    API_Element onPlan = NewLine(0, 0, 1, 0);
    ASSERT_EQ(ACAPI_Element_Create(&onPlan, nullptr), NoError);

    API_DatabaseInfo sheet{};
    sheet.typeID = APIWind_WorksheetID;
    GS::ucscpy(sheet.name, u"シート");
    // The same record serves the switch below, and its databaseUnId names the sheet in the last
    // check, so it has to be the one handed to this call.
    ASSERT_EQ(ACAPI_Database(APIDb_NewDatabaseID, &sheet), NoError);
    ASSERT_EQ(ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &sheet), NoError);

    GS::Array<API_Guid> list;
    ASSERT_EQ(ACAPI_Element_GetElemList(API_LineID, &list), NoError);
    EXPECT_TRUE(list.IsEmpty());
    API_Element onSheet = NewLine(0, 0, 2, 0);
    ASSERT_EQ(ACAPI_Element_Create(&onSheet, nullptr), NoError);
    // A guid is looked up in the current database only, so an element that lives on the plan is
    // unknown while the sheet is current.
    API_Element probe = {};
    probe.header.guid = onPlan.header.guid;
    EXPECT_EQ(ACAPI_Element_Get(&probe), APIERR_BADID);

    // The floor plan is reached by its type alone; no database id is filled in.
    API_DatabaseInfo plan{};
    plan.typeID = APIWind_FloorPlanID;
    ASSERT_EQ(ACAPI_Database(APIDb_ChangeCurrentDatabaseID, &plan), NoError);
    ASSERT_EQ(ACAPI_Element_GetElemList(API_LineID, &list), NoError);
    ASSERT_EQ(list.GetSize(), 1u);
    EXPECT_EQ(list[0], onPlan.header.guid);
    // Reads the sheet's elements by id although the plan is current again, which shows that the
    // switch lost nothing.
    EXPECT_EQ(HostDatabases::Elements(sheet.databaseUnId), std::vector<API_Guid>{onSheet.header.guid});
}

TEST_F(HostElementsTest, CreateGivesGuidsFromTheCounterAndCopiesTheRecordBack)
{
    API_Element first = NewLine(0, 0, 1, 0);
    API_Element second = NewLine(0, 0, 2, 0);
    ASSERT_EQ(ACAPI_Element_Create(&first, nullptr), NoError);
    ASSERT_EQ(ACAPI_Element_Create(&second, nullptr), NoError);
    EXPECT_FALSE(IsNullGuid(first.header.guid));
    EXPECT_NE(first.header.guid, second.header.guid);

    // Only the guid is set. Get finds the element by it and fills in the rest of the record.
    API_Element read = {};
    read.header.guid = second.header.guid;
    ASSERT_EQ(ACAPI_Element_Get(&read), NoError);
    EXPECT_EQ(read.line.endC.x, 2.0);
    EXPECT_EQ(read.header.floorInd, 0);
}

TEST_F(HostElementsTest, CreateRefusesBadLayersFloorsAndTypes)
{
    const short locked = HostAttributes::AddLayer(u"locked", APILay_Locked);
    const short hidden = HostAttributes::AddLayer(u"hidden", APILay_Hidden);
    API_Element element = NewLine(0, 0, 1, 1, locked);
    EXPECT_EQ(ACAPI_Element_Create(&element, nullptr), APIERR_LOCKEDLAY);
    element.header.layer = hidden;
    EXPECT_EQ(ACAPI_Element_Create(&element, nullptr), APIERR_HIDDENLAY);
    element.header.layer = 99;
    EXPECT_EQ(ACAPI_Element_Create(&element, nullptr), APIERR_BADINDEX);
    // A valid layer goes back in first, so that the floor is the only thing left to refuse.
    element.header.layer = 1;
    element.header.floorInd = 3;
    EXPECT_EQ(ACAPI_Element_Create(&element, nullptr), APIERR_INVALFLOOR);
    // Floor 3 is still in the record, so this answer also shows that an unknown type is reported
    // ahead of a bad floor.
    element.header.typeID = static_cast<API_ElemTypeID>(99);
    EXPECT_EQ(ACAPI_Element_Create(&element, nullptr), APIERR_BADELEMENTTYPE);
    EXPECT_TRUE(HostElements::List().empty());
}

TEST_F(HostElementsTest, PolygonMemosAreCheckedAndHandedBackNumberedFromOne)
{
    // The arc runs from coordinate 1 to 2 through minus half a turn, and a straight edge leads
    // back. The third point repeats the first, since a contour has to be closed.
    const std::vector<API_PolyArc> arcs = {{1, 2, -3.141592653589793}};
    API_ElementMemo memo = HatchMemo({{0, -1}, {0, 1}, {0, -1}}, arcs);
    API_Element hatch = NewHatch(3, 1);
    ASSERT_EQ(ACAPI_Element_Create(&hatch, &memo), NoError);
    // Disposed before the memo is read back, so what follows can come only from the host's own
    // copy.
    ACAPI_DisposeElemMemoHdls(&memo);

    API_ElementMemo read = {};
    ASSERT_EQ(ACAPI_Element_GetMemo(hatch.header.guid, &read, APIMemoMask_Polygon), NoError);
    // Three coordinates plus the placeholder make four entries, and index 2 is therefore the
    // second point given, (0, 1). Arcs have no placeholder and start at index 0.
    ASSERT_EQ(BMGetHandleSize(reinterpret_cast<GSHandle>(read.coords)), static_cast<GSSize>(4 * sizeof(API_Coord)));
    EXPECT_EQ((*read.coords)[2].y, 1.0);
    EXPECT_EQ((*read.pends)[1], 3);
    EXPECT_EQ((*read.parcs)[0].arcAngle, arcs[0].arcAngle);
    ACAPI_DisposeElemMemoHdls(&read);
    EXPECT_EQ(read.coords, nullptr);

    // Not closed, too few entries, arc to a missing coordinate.
    struct Case {
        std::vector<API_Coord> coords;
        Int32 nCoords;
        std::vector<API_PolyArc> arcs;
    };
    // In the first case the count is right but (0, 1) does not return to (0, 0). The second is
    // closed but claims five coordinates where the handle holds three. The third has coordinates 1
    // to 4 and an arc ending at 5.
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4, {}},
        {{{0, 0}, {1, 0}, {0, 0}}, 5, {}},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, 4, {{4, 5, 1.0}}},
    };
    for (const Case& c : cases) {
        API_ElementMemo bad = HatchMemo(c.coords, c.arcs);
        API_Element element = NewHatch(c.nCoords, static_cast<Int32>(c.arcs.size()));
        EXPECT_EQ(ACAPI_Element_Create(&element, &bad), APIERR_BADPOLY);
        ACAPI_DisposeElemMemoHdls(&bad);
    }
    // Contour ends that leave the coordinates before coming back to their count.
    API_ElementMemo wild = HatchMemo({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    // The handle is replaced, so the old one has to be killed first or it would leak.
    BMKillHandle(reinterpret_cast<GSHandle*>(&wild.pends));
    // The last end, 4, agrees with nCoords, so checking that alone would accept the memo. The
    // first contour would then run up to coordinate 100000000 in a handle of five entries.
    wild.pends = Handle(std::vector<Int32>{0, 100000000, 4});
    API_Element twoContours = NewHatch(4, 0);
    twoContours.hatch.poly.nSubPolys = 2;
    EXPECT_EQ(ACAPI_Element_Create(&twoContours, &wild), APIERR_BADPOLY);
    // Ends at the extremes of Int32, where the length of a contour would overflow.
    for (const std::vector<Int32>& ends : {std::vector<Int32>{0, INT_MIN, 4}, std::vector<Int32>{0, INT_MAX, 4},
                                           std::vector<Int32>{0, -5, 4}}) {
        // INT_MIN makes 4 - INT_MIN too large for Int32, and INT_MAX does the same to INT_MAX + 1,
        // where the second contour would start. -5 overflows nothing but is still no valid end.
        BMKillHandle(reinterpret_cast<GSHandle*>(&wild.pends));
        wild.pends = Handle(ends);
        EXPECT_EQ(ACAPI_Element_Create(&twoContours, &wild), APIERR_BADPOLY) << ends[1];
    }
    ACAPI_DisposeElemMemoHdls(&wild);

    API_Element noMemo = NewHatch(3, 0);
    EXPECT_EQ(ACAPI_Element_Create(&noMemo, nullptr), APIERR_BADPOLY);
    // Only the half circle from the start is stored; none of the refused hatches left an element
    // behind.
    EXPECT_EQ(HostElements::List(API_HatchID).size(), 1u);
}

TEST_F(HostElementsTest, AnOutlineDrawnAnewReplacesThePolygonAndItsCounts)
{
    API_Element zone = {};
    zone.header.typeID = API_ZoneID;
    zone.header.layer = 1;
    const API_Guid guid = HostElements::Add(zone, HostMemo::Polygon({{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
    // HostMemo::Polygon closes the outline itself by repeating the first point, so five points
    // become the six coordinates expected below. Index 4 is then the fourth point, (3, 5).
    HostMemo drawn = HostMemo::Polygon({{0, 0}, {6, 0}, {6, 3}, {3, 5}, {0, 3}}, {{3, 4, 0.5}});
    ASSERT_TRUE(HostElements::SetPolygon(guid, drawn));
    EXPECT_EQ(HostElements::Record(guid)->zone.poly.nCoords, 6);
    EXPECT_EQ(HostElements::Record(guid)->zone.poly.nSubPolys, 1);
    EXPECT_EQ(HostElements::Record(guid)->zone.poly.nArcs, 1);
    API_ElementMemo read = {};
    ASSERT_EQ(ACAPI_Element_GetMemo(guid, &read, APIMemoMask_Polygon), NoError);
    EXPECT_EQ((*read.coords)[4].y, 5.0);
    EXPECT_EQ((*read.pends)[1], 6);
    EXPECT_EQ((*read.parcs)[0].arcAngle, 0.5);
    ACAPI_DisposeElemMemoHdls(&read);

    // Only live polygon elements have an outline to draw.
    const API_Guid line = HostElements::Add(NewLine(0, 0, 1, 1));
    EXPECT_FALSE(HostElements::SetPolygon(line, drawn));
    ASSERT_EQ(ACAPI_Element_Delete(GS::Array<API_Guid>{guid}), NoError);
    // The guid is still known to the store here, but its element has been deleted, and that is
    // enough for a refusal.
    EXPECT_FALSE(HostElements::SetPolygon(guid, HostMemo::Polygon({{0, 0}, {1, 0}, {1, 1}})));
    EXPECT_FALSE(HostElements::SetPolygon(APINULLGuid, drawn));
}

TEST_F(HostElementsTest, MemoHandlesAreAllFreedByDispose)
{
    const Int32 part = AddPart(u"Part", {HostLibParam::Number("A", APIParT_Length, 1.0),
                                         HostLibParam::Array("M", APIParT_CString, 2, 2)});
    const API_Guid object = AddObject(part);
    // Counted after the object is placed, so that the blocks the store itself keeps do not enter
    // the comparison.
    const std::size_t before = PlatformLiveMemoryBlocks();
    API_ElementMemo memo = {};
    ASSERT_EQ(ACAPI_Element_GetMemo(object, &memo), NoError);
    // Without this check the test would also pass if GetMemo allocated nothing.
    EXPECT_GT(PlatformLiveMemoryBlocks(), before);
    ACAPI_DisposeElemMemoHdls(&memo);
    EXPECT_EQ(PlatformLiveMemoryBlocks(), before);
}

TEST_F(HostElementsTest, ChangeTouchesOnlyTheMaskedFields)
{
    API_Element line = NewLine(0, 0, 1, 0);
    ASSERT_EQ(ACAPI_Element_Create(&line, nullptr), NoError);
    API_Element changed = line;
    // Both ends are altered but only endC is in the mask. The call writes the stored result back
    // into the record, so begC.x returns to 0 while endC.x stays 9.
    changed.line.begC = {5, 5};
    changed.line.endC = {9, 9};
    API_Element mask = {};
    ACAPI_ELEMENT_MASK_CLEAR(mask);
    ACAPI_ELEMENT_MASK_SET(mask, API_LineType, endC);
    ASSERT_EQ(ACAPI_Element_Change(&changed, &mask, nullptr, 0, true), NoError);
    EXPECT_EQ(changed.line.begC.x, 0.0);
    EXPECT_EQ(changed.line.endC.x, 9.0);
    EXPECT_EQ(HostElements::Record(line.header.guid)->line.endC.y, 9.0);
}

TEST_F(HostElementsTest, ChangeAndDeleteRefuseLockedOrHiddenLayers)
{
    const short layer = HostAttributes::AddLayer(u"L");
    const API_Guid guid = AddLine(0, 0, 1, 0, layer);
    API_Element element = {};
    element.header.guid = guid;
    API_Element mask = {};
    // With every field masked, a refusal can come only from the layer.
    ACAPI_ELEMENT_MASK_SETFULL(mask);

    for (GSFlags flags : {APILay_Locked, APILay_Hidden}) {
        HostAttributes::SetLayerFlags(layer, flags);
        const GSErrCode expected = flags == APILay_Locked ? APIERR_LOCKEDLAY : APIERR_HIDDENLAY;
        // Reading still works on a locked or hidden layer; just changing and deleting are refused.
        ASSERT_EQ(ACAPI_Element_Get(&element), NoError);
        EXPECT_EQ(ACAPI_Element_Change(&element, &mask, nullptr, 0, true), expected);
        EXPECT_EQ(ACAPI_Element_Delete({guid}), expected);
    }
    HostAttributes::SetLayerFlags(layer, 0);
    EXPECT_EQ(ACAPI_Element_Delete({guid}), NoError);
}

TEST_F(HostElementsTest, DeleteIsAllOrNothingAndLeavesDeletedElementsReadable)
{
    const short locked = HostAttributes::AddLayer(u"locked", APILay_Locked);
    const API_Guid free = AddLine(0, 0, 1, 0);
    const API_Guid held = AddLine(0, 0, 2, 0, locked);
    // The deletable line comes first in the list, so a host that deleted one by one would already
    // have removed it before meeting the locked one.
    EXPECT_EQ(ACAPI_Element_Delete({free, held}), APIERR_LOCKEDLAY);
    EXPECT_TRUE(HostElements::Exists(free));

    ASSERT_EQ(ACAPI_Element_Delete({free}), NoError);
    EXPECT_TRUE(HostElements::IsDeleted(free));
    API_Element element = {};
    element.header.guid = free;
    // The error comes with a filled record: the coordinates of the deleted line can still be read.
    EXPECT_EQ(ACAPI_Element_Get(&element), APIERR_DELETED);
    EXPECT_EQ(element.line.endC.x, 1.0);
    EXPECT_EQ(ACAPI_Element_Delete({free}), APIERR_DELETED);
    EXPECT_FALSE(ACAPI_Element_Filter(free));
    GS::Array<API_Guid> list;
    // API_ZombieElemID asks for elements of every type. Only the line on the locked layer is left,
    // as deleted elements are not listed.
    ASSERT_EQ(ACAPI_Element_GetElemList(API_ZombieElemID, &list), NoError);
    EXPECT_EQ(list.GetSize(), 1u);
}

TEST_F(HostElementsTest, DefaultsTakeTheCurrentStoryAndCanBeSet)
{
    // The first story has index -1, so the three levels are stories -1, 0 and 1, and the step to
    // story 1 below reaches the topmost.
    HostProject::SetStories(-1, {-3.0, 0.0, 3.0});
    ASSERT_EQ(HostProject::CurrentStory(), 0);
    API_StoryCmdType go{APIStory_GoTo, 1};
    ASSERT_EQ(ACAPI_Environment(APIEnv_ChangeStorySettingsID, &go), NoError);

    API_Element text = {};
    text.header.typeID = API_TextID;
    text.text.size = 7.0;
    API_Element defaults = text;
    HostElements::SetDefaults(defaults);
    API_ElementMemo memo = {};
    ASSERT_EQ(ACAPI_Element_GetDefaults(&text, &memo), NoError);
    // The stored defaults carried floor 0, so the 1 comes from the current story and not from
    // them.
    EXPECT_EQ(text.header.floorInd, 1);
    EXPECT_EQ(text.text.size, 7.0);
    ACAPI_DisposeElemMemoHdls(&memo);

    API_Element unknown = {};
    unknown.header.typeID = static_cast<API_ElemTypeID>(120);
    EXPECT_EQ(ACAPI_Element_GetDefaults(&unknown, nullptr), APIERR_BADELEMENTTYPE);
}

TEST_F(HostElementsTest, TextContentIsKeptAsNarrowText)
{
    API_Element text = {};
    text.header.typeID = API_TextID;
    ASSERT_EQ(ACAPI_Element_GetDefaults(&text, nullptr), NoError);
    API_ElementMemo memo = {};
    const char content[] = "A\nB";
    // sizeof content is 4: three characters and the terminating zero, which must be copied too
    // because it marks the end of the text.
    memo.textContent = reinterpret_cast<char**>(BMAllocateHandle(sizeof content, 0, 0));
    std::copy(content, content + sizeof content, *memo.textContent);
    ASSERT_EQ(ACAPI_Element_Create(&text, &memo), NoError);
    ACAPI_DisposeElemMemoHdls(&memo);
    // The line count follows from the content: one newline makes two lines.
    EXPECT_EQ(text.text.nLine, 2);
    EXPECT_EQ(HostElements::Memo(text.header.guid)->text, "A\nB");
}

TEST_F(HostElementsTest, FaultsFailTheChosenCallOnce)
{
    // The last argument is the number of calls to let through first. With 1, creation a passes, b
    // fails and c passes again, which leaves two elements and no pending fault.
    HostFaults::FailNext(HostOp::ElementCreate, APIERR_MEMFULL, 1);
    API_Element a = NewLine(0, 0, 1, 0);
    API_Element b = NewLine(0, 0, 2, 0);
    API_Element c = NewLine(0, 0, 3, 0);
    EXPECT_EQ(ACAPI_Element_Create(&a, nullptr), NoError);
    EXPECT_EQ(ACAPI_Element_Create(&b, nullptr), APIERR_MEMFULL);
    EXPECT_EQ(ACAPI_Element_Create(&c, nullptr), NoError);
    EXPECT_EQ(HostElements::List().size(), 2u);
    EXPECT_EQ(HostFaults::Pending(), 0);

    HostFaults::FailNextRequest(APIEnv_GetStorySettingsID, APIERR_GENERAL);
    API_StoryInfo info{};
    EXPECT_EQ(ACAPI_Environment(APIEnv_GetStorySettingsID, &info), APIERR_GENERAL);
    // A failed request leaves the handle null, so there is nothing to free.
    EXPECT_EQ(info.data, nullptr);
}

TEST_F(HostElementsTest, SelectionKeepsOrderAndReportsNeighbourKinds)
{
    const API_Guid line = AddLine(0, 0, 1, 0);
    const API_Guid text = AddText(0, 0);
    API_SelectionInfo info = {};
    GS::Array<API_Neig> neigs;
    EXPECT_EQ(ACAPI_Selection_Get(&info, &neigs, false), APIERR_NOSEL);
    EXPECT_EQ(info.typeID, API_SelEmpty);

    API_Neig first{};
    first.guid = text;
    API_Neig second{};
    second.guid = line;
    // The text is selected ahead of the line although the line was created first, so the order
    // checked below can come only from this call.
    ASSERT_EQ(ACAPI_Element_Select({first, second}, true), NoError);
    ASSERT_EQ(ACAPI_Selection_Get(&info, &neigs, false), NoError);
    ASSERT_EQ(neigs.GetSize(), 2u);
    EXPECT_EQ(neigs[0].guid, text);
    EXPECT_EQ(neigs[1].neigID, API_FirstNeigIDOfType(API_LineID));

    API_ElemTypeID type = API_ZombieElemID;
    // Each element type owns a range of neig kinds, so the one after the first line kind must
    // still map back to a line.
    API_NeigID kind = neigs[1].neigID + 1;
    ASSERT_EQ(ACAPI_Goodies(APIAny_NeigIDToElemTypeID, &kind, &type), NoError);
    EXPECT_EQ(type, API_LineID);

    // With false the call takes the given elements out of the selection and leaves the others in
    // it.
    ASSERT_EQ(ACAPI_Element_Select({first}, false), NoError);
    EXPECT_EQ(HostElements::Selection(), std::vector<API_Guid>{line});
    ASSERT_EQ(ACAPI_Element_DeselectAll(), NoError);
    EXPECT_TRUE(HostElements::Selection().empty());
}

TEST_F(HostElementsTest, ZoneAreaCountsArcsAndHoles)
{
    // A 4 x 2 rectangle whose top edge is a half circle outward (radius 2),
    // with a 1 x 1 hole.
    const double pi = 3.141592653589793;
    // The arc spans the edge from (4, 2) to (0, 2). A positive half turn goes counterclockwise
    // over the top, so it adds area to the rectangle.
    HostMemo memo = HostMemo::Polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {{3, 4, pi}});
    memo.coords.insert(memo.coords.end(), {{1, 0.5}, {1, 1.5}, {2, 1.5}, {2, 0.5}, {1, 0.5}});
    // The outer contour takes coordinates 1 to 5 with its closing point, and the hole adds five
    // more, closed by hand, so it ends at 10.
    memo.pends.push_back(10);
    API_Element zone = {};
    zone.header.typeID = API_ZoneID;
    zone.header.layer = 1;
    const API_Guid guid = HostElements::Add(zone, memo);

    API_ElementQuantity quantity{};
    API_Quantities quantities{&quantity};
    API_QuantitiesMask mask = {};
    ACAPI_ELEMENT_QUANTITY_MASK_CLEAR(mask);
    ACAPI_ELEMENT_QUANTITY_MASK_SET(mask, zone, area);
    ASSERT_EQ(ACAPI_Element_GetQuantities(guid, nullptr, &quantities, &mask), NoError);
    // The rectangle gives 4 * 2 = 8, the half circle pi * 2 * 2 / 2 = 2 pi, and the hole takes
    // away 1, about 13.28 in all.
    EXPECT_NEAR(quantity.zone.area, 8.0 + pi * 2.0 - 1.0, 1e-12);
    EXPECT_EQ(quantity.zone.perimeter, 0.0);  // not asked for
}

TEST_F(HostElementsTest, ObserversGroupsAndDrawingOrder)
{
    const API_Guid a = AddLine(0, 0, 1, 0);
    const API_Guid b = AddLine(0, 0, 2, 0);
    ASSERT_EQ(ACAPI_Element_AttachObserver(a), NoError);
    EXPECT_TRUE(HostElements::IsObserved(a));
    ASSERT_EQ(ACAPI_Element_DetachObserver(a), NoError);
    EXPECT_FALSE(HostElements::IsObserved(a));

    API_Guid group = {};
    ASSERT_EQ(ACAPI_ElementGroup_Create({a, b}, &group), NoError);
    EXPECT_EQ(HostElements::Record(b)->header.groupGuid, group);

    // The same line is moved both ways and compared with b, so one of the two checks must fail if
    // the tool leaves the drawing index alone.
    ASSERT_EQ(ACAPI_Element_Tool({a}, APITool_BringToFront, nullptr), NoError);
    EXPECT_GT(HostElements::Record(a)->header.drawIndex, HostElements::Record(b)->header.drawIndex);
    ASSERT_EQ(ACAPI_Element_Tool({a}, APITool_SendToBack, nullptr), NoError);
    EXPECT_LT(HostElements::Record(a)->header.drawIndex, HostElements::Record(b)->header.drawIndex);
}

}  // namespace

namespace {

TEST_F(HostElementsTest, TheIdTextIsChangedOnlyWhereTheUserMayChangeTheElement)
{
    const short layer = HostAttributes::AddLayer(u"L");
    API_Guid guid = AddLine(0, 0, 1, 0, layer);
    GS::UniString text(u"室1");
    EXPECT_EQ(ACAPI_Database(APIDb_ChangeElementInfoStringID, &guid, &text), NoError);
    GS::UniString read;
    EXPECT_EQ(ACAPI_Database(APIDb_GetElementInfoStringID, &guid, &read), NoError);
    EXPECT_EQ(read, text);

    HostAttributes::SetLayerFlags(layer, APILay_Locked);
    GS::UniString other(u"x");
    EXPECT_EQ(ACAPI_Database(APIDb_ChangeElementInfoStringID, &guid, &other), APIERR_LOCKEDLAY);
    // The layer is unlocked before reading, and the old text shows that the refused change wrote
    // nothing.
    HostAttributes::SetLayerFlags(layer, 0);
    EXPECT_EQ(ACAPI_Database(APIDb_GetElementInfoStringID, &guid, &read), NoError);
    EXPECT_EQ(read, text);

    // A freshly made guid belongs to no element, which gives APIERR_BADID. A missing text for a
    // known element is reported differently, as APIERR_BADPARS.
    API_Guid unknown = GSGuid2APIGuid(GS::Guid::CreateNew());
    EXPECT_EQ(ACAPI_Database(APIDb_ChangeElementInfoStringID, &unknown, &other), APIERR_BADID);
    EXPECT_EQ(ACAPI_Database(APIDb_ChangeElementInfoStringID, &guid, nullptr), APIERR_BADPARS);
}

}  // namespace
