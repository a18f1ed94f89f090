// Automatic areas: the record on its source, the sources' outlines, zones turned into linked figures, the check
// and update after the plan changed, the texts that name a source, and the load's automatic-area steps.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CKivCoord3DCrsPntArray.h"
#include "DivisionFixture.h"
#include "FixtureBytes.h"
#include "FuzzSeeds.h"
#include "../gscommon/HostPolygonShapes.h"
#include "HostAttributes.hpp"
#include "MemoryArchive.h"
#include "ModulData.hpp"
#include "PlatformState.hpp"
#include "ProjectRecordBytes.h"
#include "SumetraDiagnostics.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Bytes = std::vector<unsigned char>;

HostMemo MemoOf(const std::vector<Contour>& contours) { return PolygonMemo(contours); }

// Lists the corners counterclockwise from the lower left, given x0 < x1 and y0 < y1, with no arcs.
// The first corner is not repeated at the end.
Contour Box(double x0, double y0, double x1, double y1) { return Contour{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {}}; }
// Works on its own copy, so the shared room constants stay as they are. The arcs need no change,
// because they are given by a point index and an angle, which a shift does not affect.
Contour Moved(Contour c, double dx, double dy)
{
    for (API_Coord& p : c.points) {
        p.x += dx;
        p.y += dy;
    }
    return c;
}

// The rooms of the small plan, worked out by hand.
const Contour kRect = Box(0, 0, 6, 4);                                                       // 24
// The lower part is 6 by 3 and the upper part 3 by 2, so 18 + 6 = 24.
const Contour kL = Contour{{{10, 0}, {16, 0}, {16, 3}, {13, 3}, {13, 5}, {10, 5}}, {}};       // 24
const Contour kOuter = Box(0, 10, 10, 18);                                                   // 80 less the hole
// Used as a contour inside kOuter, it leaves 80 - 6 = 74.
const Contour kHole = Box(4, 13, 6, 16);                                                     // 6
// The arc starts at the point with index 2, (26, 1), and ends at (26, 3). A chord of 2 under an
// angle of π/2 gives a radius of √2, and the segment r²/2 · (θ - sin θ) is then π/2 - 1. It bulges
// outwards, so the room measures about 24.57.
const Contour kBay = Contour{{{20, 0}, {26, 0}, {26, 1}, {26, 3}, {26, 4}, {20, 4}}, {{2, kPi / 2}}};  // 24 + π/2 - 1

// Copies a vector into a newly allocated host memory handle, the form in which an element memo
// carries its polygon. The bytes are written into raw memory without running constructors, so T
// has to be a plain data type. The caller owns the handle; Reshape releases it together with the
// memo.
template <class T>
T** HandleOf(const std::vector<T>& values)
{
    // A polygon without arcs gets a null handle here instead of an empty one.
    if (values.empty()) return nullptr;
    GSHandle h = BMAllocateHandle(static_cast<GSSize>(values.size() * sizeof(T)), ALLOCATE_CLEAR, 0);
    std::copy(values.begin(), values.end(), *reinterpret_cast<T**>(h));
    return reinterpret_cast<T**>(h);
}

class CAutoAreaParamTest : public DivisionFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because it prepares the project that the two settings below
        // are written to. Create copies them into each record it makes, so tests that expect other
        // figures change them before calling it.
        DivisionFixture::SetUp();
        param.m_newMark = CItemType1Table::MARK_SQUARE;
        param.m_newStyle = CItemType2Table::STYLE_NUMBER;
    }

    // Puts an element with the given contours on the plan and returns its GUID. The first contour
    // is the outline, and further ones are holes. No automatic-area record is attached; that takes
    // Create, a Save or SetUserData.
    static API_Guid AddSource(API_ElemTypeID type, const std::vector<Contour>& contours, short story = 0)
    {
        API_Element element = {};
        element.header.typeID = type;
        element.header.layer = 1;
        element.header.floorInd = story;
        return HostElements::Add(element, MemoOf(contours));
    }

    // The user draws the element's polygon anew.
    static void Reshape(const API_Guid& guid, const std::vector<Contour>& contours)
    {
        // The element is read back first because its type decides which member of the union holds
        // the polygon. Anything that is not a zone, fill or slab is treated as a polyline.
        const HostMemo m = MemoOf(contours);
        API_Element element = {};
        element.header.guid = guid;
        ASSERT_EQ(ACAPI_Element_Get(&element), NoError);
        API_Polygon* poly = element.header.typeID == API_ZoneID    ? &element.zone.poly
                            : element.header.typeID == API_HatchID ? &element.hatch.poly
                            : element.header.typeID == API_SlabID  ? &element.slab.poly
                                                                   : &element.polyLine.poly;
        // The coordinate and contour-end arrays of a memo are counted from 1 and have an unused
        // entry at index 0, hence the minus one: five entries mean four coordinates. The arc array
        // has no such entry, so its size is taken as it is.
        poly->nCoords = static_cast<Int32>(m.coords.size() - 1);
        poly->nSubPolys = static_cast<Int32>(m.pends.size() - 1);
        poly->nArcs = static_cast<Int32>(m.parcs.size());
        API_Element mask = {};
        // The full mask makes the host take over the new counts in the element along with the
        // memo. Counts that disagreed with the handles would describe a different polygon.
        ACAPI_ELEMENT_MASK_SETFULL(mask);
        API_ElementMemo memo = {};
        memo.coords = HandleOf(m.coords);
        memo.pends = HandleOf(m.pends);
        memo.parcs = HandleOf(m.parcs);
        // An EXPECT and not an ASSERT, so a failed change still reaches the disposal of the
        // handles below.
        EXPECT_EQ(ACAPI_Element_Change(&element, &mask, &memo, APIMemoMask_Polygon, true), NoError);
        ACAPI_DisposeElemMemoHdls(&memo);
    }

    // Reads the header from the host, so type, layer and story are those of the placed element.
    // The element has to exist at the time of the call: a test that deletes a source must build
    // its record beforehand.
    static API_Elem_Head Head(const API_Guid& guid)
    {
        API_Element element = {};
        element.header.guid = guid;
        EXPECT_EQ(ACAPI_Element_Get(&element), NoError);
        return element.header;
    }

    // Makes the area of the source as the automatic-division palette does and adds its record to the floor.
    int Create(const API_Guid& source, CAutoCutType cut = CAutoCutType(), int start = 0)
    {
        API_Elem_Head head = Head(source);
        // The record starts with nothing but the header; the cut and the project's current mark
        // and style are filled in before the figures are made, since the figures take their mark
        // from it.
        CAutoAreaParam record(&head);
        record.m_cutType = cut;
        record.m_mark = param.m_newMark;
        record.m_style = param.m_newStyle;
        const int err = InCommand([&] { return record.DoCreateArea1(&param, start); });
        // Add replaces a record of the same source, so a second Create for one zone leaves one
        // entry. The record is added whatever DoCreateArea1 returned, and it is left out when the
        // story has no floor.
        if (CFloorParam* floor = param.m_floors.Search(head.floorInd)) floor->m_autoAreas.Add(record);
        return err;
    }

    // Returns the floor's own record, so changes made through it are seen by the project. The
    // story must have a floor and the source a record. Tests ask for it again at each use instead
    // of holding the reference while records are added or removed.
    CAutoAreaParam& Record(const API_Guid& source, short story = 0)
    {
        CAutoAreaParam* record = param.m_floors.Search(story)->m_autoAreas.Search(&source);
        EXPECT_NE(record, nullptr);
        return *record;
    }

    // The figures' signed sum of their (rounded-length) areas in m².
    double FigureSum(CAutoAreaParam& record)
    {
        double sum = 0.0;
        for (const CArea1ObjectPtr& f : record.GetAutoArea(&param)) {
            // GetOrgArea counts in squares of a tenth of a millimetre, 1e8 to the square metre, so
            // a room of 24 m² comes back as 2400000000.
            const double area = static_cast<double>(f->GetOrgArea(&param)) / 1e8;
            // A figure whose operator is undefined counts as added here. The product's own check
            // does not treat it that way, as the load test at the end shows.
            sum += f->m_autoArea.m_operator == COperatorTable::OPERATOR_MINUS ? -area : area;
        }
        return sum;
    }

    // Converts the host's char block to unsigned bytes, so that it can be compared directly with
    // what FixtureBytes builds.
    static Bytes UserData(const API_Guid& guid)
    {
        const std::vector<char> bytes = HostElements::UserDataBytes(guid);
        return Bytes(bytes.begin(), bytes.end());
    }

    // Writes a raw block under a chosen version, bypassing Save. That is how the tests obtain
    // older and damaged records; each block is also noted as a fuzz seed.
    static void SetUserData(const API_Guid& guid, short version, const Bytes& bytes)
    {
        NoteFuzzSeed("autoarea", version, bytes);
        HostElements::SetUserData(guid, version, std::vector<char>(bytes.begin(), bytes.end()));
    }
};

// ---- The stored record ----------------------------------------------------------------------------------------

TEST_F(CAutoAreaParamTest, TheRecordIsStoredOnItsSourceByteForByte)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect});
    API_Elem_Head head = Head(zone);
    CAutoAreaParam record(&head);
    record.m_mark = CItemType1Table::ITEMTYPE(5);
    record.m_style = CItemType2Table::ITEMTYPE(3);
    // The four fields are set to the opposite of a new cut type, which has triangles, openings on,
    // cross cut off and dominant direction on. A flag that Save dropped would therefore come back
    // wrong.
    CAutoCutType cut;
    cut.m_type = CAutoCutType::CUT_REFERENCE;
    cut.m_openings = false;
    cut.m_crossCut = true;
    cut.m_dominantDirection = false;
    ASSERT_EQ(InCommand([&] { return record.Save(&param, cut); }), NoError);
    // The layout is the tag, the cut type, the flags for openings, cross cut and dominant
    // direction, then mark and style: 4 + 4 + 3 + 4 + 4 = 19 bytes. Stored projects depend on this
    // order.
    EXPECT_EQ(UserData(zone), FixtureBytes().I32(700).I32(4).U8(0).U8(1).U8(0).I32(5).I32(3).Bytes());
    EXPECT_EQ(HostElements::UserDataVersion(zone), 9);
    EXPECT_EQ(HostElements::UserDataPlatformSign(zone), 0x5757);
    NoteFuzzSeed("autoarea", 9, UserData(zone));

    // A second record built from the header alone knows none of the values, so whatever matches
    // below must have come through Load.
    CAutoAreaParam read(&head);
    ASSERT_EQ(read.Load(&param), NoError);
    EXPECT_EQ(read.m_cutType, cut);
    EXPECT_EQ(read.m_mark, 5);
    EXPECT_EQ(read.m_style, 3);
    EXPECT_TRUE(read.m_oldCodes.empty());
    EXPECT_TRUE(read.IsHaveData(&param));
}

TEST_F(CAutoAreaParamTest, OlderBlocksAreReadByTheirVersion)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect});
    const API_Elem_Head head = Head(zone);
    // Appends the code list of the older versions: its length, 2, and then the codes 11 and 12.
    const auto codes = [](FixtureBytes b) { return b.I32(2).I32(11).I32(12); };
    // Each row is a stored block and the record it must give. Version 3 holds the tag and the code
    // list, 4 adds the cut type, 5 the openings flag, 6 mark and style; 8 has no code list, and 9
    // adds the cross-cut and direction flags. What a version lacks keeps its default, except that
    // the version 4 row expects openings to be off although a new cut type has them on.
    const struct {
        short version;
        Bytes bytes;
        CAutoCutType::AUTOCUTTYPE type;
        bool openings, crossCut, dominant;
        int mark, style;
        std::vector<int> oldCodes;
    } cases[] = {
        // Mark and style 0 are completed from the project (no figures): 1 and 3.
        {3, codes(FixtureBytes().I32(700)).Bytes(), CAutoCutType::CUT_TRIANGLES, true, false, true, 1, 3, {11, 12}},
        {4, codes(FixtureBytes().I32(700)).I32(2).Bytes(), CAutoCutType::CUT_X_STRIPS, false, false, true, 1, 3, {11, 12}},
        {5, codes(FixtureBytes().I32(700)).I32(3).U8(1).Bytes(), CAutoCutType::CUT_Y_STRIPS, true, false, true, 1, 3,
         {11, 12}},
        {6, codes(FixtureBytes().I32(700)).I32(4).U8(0).I32(7).I32(2).Bytes(), CAutoCutType::CUT_REFERENCE, false,
         false, true, 7, 2, {11, 12}},
        {8, FixtureBytes().I32(700).I32(2).U8(1).I32(6).I32(4).Bytes(), CAutoCutType::CUT_X_STRIPS, true, false, true,
         6, 4, {}},
        {9, FixtureBytes().I32(700).I32(4).U8(1).U8(1).U8(0).I32(6).I32(4).Bytes(), CAutoCutType::CUT_REFERENCE, true,
         true, false, 6, 4, {}},
        // A block that ends after its tag keeps the record's values.
        {9, FixtureBytes().I32(700).Bytes(), CAutoCutType::CUT_TRIANGLES, true, false, true, 1, 3, {}},
    };
    // These have to be set before the loads, because Load takes them for a record whose mark and
    // style are still 0. The rows that expect 1 and 3 get them from here.
    param.m_newMark = CItemType1Table::ITEMTYPE(1);
    param.m_newStyle = CItemType2Table::ITEMTYPE(3);
    for (const auto& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version) + ", " + std::to_string(c.bytes.size()) + " bytes");
        SetUserData(zone, c.version, c.bytes);
        CAutoAreaParam record(&head);
        ASSERT_EQ(record.Load(&param), NoError);
        EXPECT_EQ(record.m_cutType.m_type, c.type);
        EXPECT_EQ(record.m_cutType.m_openings, c.openings);
        EXPECT_EQ(record.m_cutType.m_crossCut, c.crossCut);
        EXPECT_EQ(record.m_cutType.m_dominantDirection, c.dominant);
        EXPECT_EQ(record.m_mark, c.mark);
        EXPECT_EQ(record.m_style, c.style);
        EXPECT_EQ(record.m_oldCodes, c.oldCodes);
        // The tag alone takes 4 bytes, so the last row loads without error and yet counts as
        // having no data.
        EXPECT_EQ(record.IsHaveData(&param), c.bytes.size() > 4);
    }
}

TEST_F(CAutoAreaParamTest, ABlockShorterThanItsVersionNeedsIsRefusedAndChangesNothing)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect});
    const API_Elem_Head head = Head(zone);
    const Bytes whole = FixtureBytes().I32(700).I32(4).U8(1).U8(1).U8(0).I32(6).I32(4).Bytes();
    // Starts at 5 because a block of exactly 4 bytes is the valid, emptied form. The whole block
    // has 19 bytes, so the lengths 5 to 18 are tried, including cuts in the middle of a number.
    for (std::size_t cut = 5; cut < whole.size(); ++cut) {
        SCOPED_TRACE(std::to_string(cut) + " bytes");
        SetUserData(zone, 9, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        CAutoAreaParam record(&head);
        record.m_mark = CItemType1Table::ITEMTYPE(2);
        record.m_style = CItemType2Table::ITEMTYPE(2);
        // A copy taken before the load. Comparing with it shows that a refused block does not
        // leave the cut type behind when, say, only the mark is missing.
        const CAutoAreaParam before = record;
        EXPECT_EQ(record.Load(&param), APIERR_GENERAL);
        EXPECT_EQ(record.m_cutType, before.m_cutType);
        EXPECT_EQ(record.m_mark, before.m_mark);
        EXPECT_EQ(record.m_style, before.m_style);
    }
    // A code list longer than the block.
    SetUserData(zone, 6, FixtureBytes().I32(700).I32(1000).I32(1).Bytes());
    // The block announces 1000 codes and holds one. Load must refuse it and leave the code list
    // empty, not partly filled.
    CAutoAreaParam record(&head);
    EXPECT_EQ(record.Load(&param), APIERR_GENERAL);
    EXPECT_TRUE(record.m_oldCodes.empty());
}

TEST_F(CAutoAreaParamTest, AnEmptiedRecordIsNoRecord)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect});
    API_Elem_Head head = Head(zone);
    CAutoAreaParam record(&head);
    ASSERT_EQ(InCommand([&] { return record.Save(&param, CAutoCutType()); }), NoError);
    ASSERT_TRUE(record.IsHaveData(&param));
    ASSERT_EQ(InCommand([&] { return record.ClearData(&param); }), NoError);
    // Clearing does not remove the user data: it writes the tag alone, and IsHaveData then answers
    // no.
    EXPECT_EQ(UserData(zone), FixtureBytes().I32(700).Bytes());
    EXPECT_FALSE(record.IsHaveData(&param));
    // Loading an emptied block succeeds and keeps what the record held before. The mark 4 and the
    // style 2 are not 0, so they are not completed from the project either.
    CAutoAreaParam kept(&head);
    kept.m_cutType.m_type = CAutoCutType::CUT_Y_STRIPS;
    kept.m_mark = CItemType1Table::ITEMTYPE(4);
    kept.m_style = CItemType2Table::ITEMTYPE(2);
    ASSERT_EQ(kept.Load(&param), NoError);
    EXPECT_EQ(kept.m_cutType.m_type, CAutoCutType::CUT_Y_STRIPS);
    EXPECT_EQ(kept.m_mark, 4);
    EXPECT_EQ(kept.m_style, 2);
    // No user data at all is no error either.
    const API_Guid bare = AddSource(API_HatchID, {kRect});
    API_Elem_Head bareHead = Head(bare);
    CAutoAreaParam none(&bareHead);
    EXPECT_FALSE(none.IsHaveData(&param));
    EXPECT_EQ(none.Load(&param), NoError);
}

TEST_F(CAutoAreaParamTest, ASourceInAHotlinkedModuleKeepsItsRecordInItsFloor)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect});
    API_Guid node = APINULLGuid;
    // The value is arbitrary: a node GUID that is not null is what makes the zone part of a
    // hotlinked module.
    node.time_low = 77;
    HostElements::SetHotlink(zone, node);
    API_Elem_Head head = Head(zone);
    CAutoAreaParam record(&head);
    record.m_mark = CItemType1Table::ITEMTYPE(2);
    record.m_style = CItemType2Table::ITEMTYPE(2);
    CAutoCutType cut;
    cut.m_type = CAutoCutType::CUT_X_STRIPS;
    ASSERT_EQ(record.Save(&param, cut), NoError);
    // The second save must replace the entry of the first, which is why one entry with Y strips is
    // expected below and not two.
    cut.m_type = CAutoCutType::CUT_Y_STRIPS;
    ASSERT_EQ(record.Save(&param, cut), NoError);
    EXPECT_FALSE(HostElements::HasUserData(zone));
    ASSERT_EQ(Figures(0).size(), 0u);
    // A reference to the floor's own list, so the later check after ClearData sees the emptied
    // list without fetching it again. It must not be used once the floors are cleared below.
    const CHotLinkParamArray& hotLinks = param.m_floors.Search(0)->m_hotLinks;
    ASSERT_EQ(hotLinks.size(), 1u);
    EXPECT_EQ(hotLinks[0].m_cutType.m_type, CAutoCutType::CUT_Y_STRIPS);
    EXPECT_TRUE(record.IsHaveData(&param));
    CAutoAreaParam read(&head);
    ASSERT_EQ(read.Load(&param), NoError);
    EXPECT_EQ(read.m_cutType.m_type, CAutoCutType::CUT_Y_STRIPS);
    EXPECT_EQ(read.m_mark, 2);
    ASSERT_EQ(record.ClearData(&param), NoError);
    EXPECT_TRUE(hotLinks.empty());
    EXPECT_FALSE(record.IsHaveData(&param));
    // On a story the project has no floor for, nothing is stored and the caller is told.
    param.m_floors.clear();
    EXPECT_EQ(record.Save(&param, cut), APIERR_BADINDEX);
}

TEST_F(CAutoAreaParamTest, MarkAndStyleComeFromTheFirstFigureOrTheProject)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect});
    API_Elem_Head head = Head(zone);
    CAutoAreaParam alone(&head);
    // Without figures to take it from, SetItemType replaces even this mark with the project's.
    // Nothing is written to the zone in that case.
    alone.m_mark = CItemType1Table::ITEMTYPE(6);
    EXPECT_EQ(alone.SetItemType(&param), NoError);
    EXPECT_EQ(alone.m_mark, param.m_newMark);
    EXPECT_EQ(alone.m_style, param.m_newStyle);
    EXPECT_FALSE(HostElements::HasUserData(zone));

    param.m_newMark = CItemType1Table::ITEMTYPE(4);
    ASSERT_EQ(Create(zone), NoError);
    // The figures were made under mark 4 and the project is now set back to another one. A mark of
    // 4 in the fresh record can therefore only stem from the first figure.
    param.m_newMark = CItemType1Table::MARK_SQUARE;
    CAutoAreaParam fresh(&head);
    ASSERT_EQ(InCommand([&] { return fresh.SetItemType(&param); }), NoError);
    EXPECT_EQ(fresh.m_mark, 4);
    // Taken from a figure, they are stored with the record.
    CAutoAreaParam stored(&head);
    ASSERT_EQ(stored.Load(&param), NoError);
    EXPECT_EQ(stored.m_mark, 4);
}

TEST_F(CAutoAreaParamTest, RecordListsOfAFloor)
{
    const API_Guid a = AddSource(API_ZoneID, {kRect});
    const API_Guid b = AddSource(API_ZoneID, {kL});
    API_Elem_Head headA = Head(a);
    CAutoAreaParamArray list;
    CAutoAreaParam first(&headA);
    first.m_mark = CItemType1Table::ITEMTYPE(2);
    CAutoAreaParam second(&headA);
    second.m_mark = CItemType1Table::ITEMTYPE(3);
    // Both records name the same source, so the second takes the place of the first and its mark 3
    // remains.
    list.Add(first);
    list.Add(second);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_mark, 3);

    ASSERT_EQ(Create(a), NoError);
    ASSERT_EQ(Create(b), NoError);
    // A reference to the floor's list: the removals below shrink it, and after b is gone the
    // record at index 0 is that of a.
    CAutoAreaParamArray& records = param.m_floors.Search(0)->m_autoAreas;
    ASSERT_EQ(records.size(), 2u);
    // Fetched while the links still exist. The steps below cut them, and the figures would then no
    // longer be found through their record.
    const CArea1ObjectPtrArray ofA = Record(a).GetAutoArea(&param);
    const CArea1ObjectPtrArray ofB = Record(b).GetAutoArea(&param);
    ASSERT_FALSE(ofA.empty());
    ASSERT_FALSE(ofB.empty());

    // A deleted figure loses its link only where the floor has records.
    CAutoAreaParamArray empty;
    // A list without records leaves the link alone. The same call on the floor's own list clears
    // both the GUID and the operator.
    empty.Area1Deleted(ofA[0].get());
    EXPECT_EQ(ofA[0]->m_autoArea.m_guid, APIGuid2GSGuid(a));
    records.Area1Deleted(ofA[0].get());
    EXPECT_TRUE(ofA[0]->m_autoArea.m_guid.IsNull());
    EXPECT_EQ(ofA[0]->m_autoArea.m_operator, COperatorTable::OPERATOR_UNDEFINED);

    // Removing a record keeps its stored data; releasing one empties it. Both leave the figures as ordinary ones
    // with their operators.
    API_Guid guidB = b;
    records.Remove(&param, &guidB);
    EXPECT_EQ(records.size(), 1u);
    EXPECT_TRUE(HostElements::UserDataBytes(b).size() > 4);
    for (const CArea1ObjectPtr& f : ofB) {
        EXPECT_TRUE(f->m_autoArea.m_guid.IsNull());
        EXPECT_EQ(f->m_autoArea.m_operator, COperatorTable::OPERATOR_PLUS);
    }
    ASSERT_EQ(InCommand([&] { return records.ReleaseAutoArea(&param, records[0]); }), NoError);
    EXPECT_TRUE(records.empty());
    // Releasing leaves the 4-byte tag on the source, whereas Remove above left the full block of b
    // in place.
    EXPECT_EQ(HostElements::UserDataBytes(a).size(), 4u);
    EXPECT_EQ(Figures(0).size(), ofA.size() + ofB.size());
}

// ---- Sources and their outlines -----------------------------------------------------------------------------------

TEST_F(CAutoAreaParamTest, WhichElementsAreSourcesAndTheirOutlines)
{
    const API_Guid zone = AddSource(API_ZoneID, {kOuter, kHole, Box(1, 11, 2, 12)});
    API_Elem_Head head = Head(zone);
    CKivCoord3DCrsPntArrayArray outlines;
    // The flag decides whether holes are delivered: false gives the outer contour, true gives all
    // three. The list is replaced by each call, since the second one ends with 3 outlines and not
    // 4.
    ASSERT_EQ(param.GetAutoElement(head, false, outlines), NoError);
    EXPECT_EQ(outlines.size(), 1u);
    ASSERT_EQ(param.GetAutoElement(head, true, outlines), NoError);
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_NEAR(outlines[0].GetArea(), 80.0, 1e-12);
    // The negative sign marks a hole. It lets the areas of the outlines simply be added up.
    EXPECT_NEAR(outlines[1].GetArea(), -6.0, 1e-12);

    // A polyline is a source only when it ends exactly where it starts.
    API_Element line = {};
    line.header.typeID = API_PolyLineID;
    line.header.layer = 1;
    HostMemo open;
    // Entry 0 is the unused one, so the line runs from the second entry to the last. Its end
    // misses the start by 1e-12, which is enough to make it open: the comparison has no tolerance.
    open.coords = {{0, 0}, {0, 0}, {4, 0}, {4, 3}, {0, 1e-12}};
    open.pends = {0, 4};
    const API_Guid openLine = HostElements::Add(line, open);
    HostMemo closed = open;
    closed.coords.back() = {0, 0};
    const API_Guid closedLine = HostElements::Add(line, closed);
    for (const auto& [guid, source] : {std::pair{openLine, false}, {closedLine, true}, {zone, true}}) {
        API_Element element = {};
        element.header.guid = guid;
        ASSERT_EQ(ACAPI_Element_Get(&element), NoError);
        EXPECT_EQ(param.IsAutoElement(element), source);
    }
    API_Element other = {};
    other.header.typeID = API_LineID;
    EXPECT_FALSE(param.IsAutoElement(other));

    // A fill without contours has no outline.
    API_Element fill = {};
    fill.header.typeID = API_HatchID;
    fill.header.layer = 1;
    API_Elem_Head fillHead = Head(HostElements::Add(fill));
    // Filled with two leftovers on purpose, to show that the call empties the list even when it
    // finds no contour.
    outlines.assign(2, CKivCoord3DCrsPntArray());
    EXPECT_EQ(param.GetAutoElement(fillHead, true, outlines), NoError);
    EXPECT_TRUE(outlines.empty());

    // Areas: a fill from its polygon, a record that knows only the GUID leaves the area.
    CAutoAreaParam ofZone(&head);
    // An area cannot be negative, so -1 tells whether the call wrote a result. It is set again
    // before the last case, where the type is missing from the header: the call then returns no
    // error and does not touch the value.
    double area = -1.0;
    EXPECT_EQ(ofZone.GetElementArea(&area), NoError);
    // Both holes are subtracted: 80 - 6 - 1 = 73.
    EXPECT_NEAR(area, 80.0 - 6.0 - 1.0, 1e-12);
    API_Elem_Head slabHead = Head(AddSource(API_SlabID, {kBay}));
    CAutoAreaParam ofSlab(&slabHead);
    EXPECT_EQ(ofSlab.GetElementArea(&area), NoError);
    EXPECT_NEAR(area, 24.0 + kPi / 2.0 - 1.0, 1e-12);
    API_Elem_Head guidOnly = {};
    guidOnly.guid = zone;
    CAutoAreaParam bare(&guidOnly);
    area = -1.0;
    EXPECT_EQ(bare.GetElementArea(&area), NoError);
    EXPECT_EQ(area, -1.0);
}

TEST_F(CAutoAreaParamTest, RecordsAreRebuiltFromThePlan)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect});
    const API_Guid slab = AddSource(API_SlabID, {kL});
    const API_Guid emptied = AddSource(API_ZoneID, {kBay});
    const API_Guid upstairs = AddSource(API_HatchID, {kRect}, 1);
    const API_Guid nowhere = AddSource(API_HatchID, {kRect}, 1);
    const API_Guid shortBlock = AddSource(API_PolyLineID, {kRect});
    // These four get a complete block of 19 bytes. The other two sources receive their blocks by
    // hand: one with the tag alone, which is passed over, and one of 9 bytes, which is too short
    // for version 9.
    for (const API_Guid& g : {zone, slab, upstairs, nowhere}) {
        API_Elem_Head head = Head(g);
        CAutoAreaParam record(&head);
        record.m_mark = CItemType1Table::ITEMTYPE(2);
        record.m_style = CItemType2Table::ITEMTYPE(2);
        ASSERT_EQ(InCommand([&] { return record.Save(&param, CAutoCutType()); }), NoError);
    }
    SetUserData(emptied, 9, FixtureBytes().I32(700).Bytes());
    SetUserData(shortBlock, 9, FixtureBytes().I32(700).I32(2).U8(1).Bytes());
    // The second story's floor is gone: its sources are passed over and named.
    HostProject::SetStories(0, {0.0, 3.0, 6.0}, {u"1F", u"2F", u"3F"});
    HostElements::Add([&] {
        API_Element e = {};
        e.header.typeID = API_LineID;
        e.header.layer = 1;
        return e;
    }());
    // The floor now answers to story 2, while the two fills remain on story 1. They have a valid
    // record but no floor to put it on.
    param.m_floors.Search(1)->m_story = 2;
    // Clears what the preparation logged, so the GUIDs searched for below must have been written
    // by GetAutoElement2.
    PlatformClearDebugOutput();
    ASSERT_EQ(param.GetAutoElement2(), NoError);
    const CAutoAreaParamArray& ground = param.m_floors.Search(0)->m_autoAreas;
    // Six elements have user data and two arrive here: two fills lack a floor, one zone was
    // emptied and one polyline's block is too short. None of these turns the result into an error.
    ASSERT_EQ(ground.size(), 2u);
    // Zones first, then slabs.
    EXPECT_EQ(ground[0].m_head.guid, zone);
    EXPECT_EQ(ground[1].m_head.guid, slab);
    EXPECT_EQ(ground[0].m_mark, 2);
    // Rebuilding a record also registers its source for notifications from the host.
    EXPECT_TRUE(HostElements::IsObserved(zone));
    EXPECT_TRUE(param.m_floors.Search(2)->m_autoAreas.empty());
    const std::string log = PlatformDebugOutput();
    EXPECT_NE(log.find(APIGuid2GSGuid(upstairs).ToUniString().ToCStr().Get()), std::string::npos) << log;
    EXPECT_NE(log.find(APIGuid2GSGuid(shortBlock).ToUniString().ToCStr().Get()), std::string::npos) << log;
    // Their data stays as it was.
    EXPECT_EQ(UserData(shortBlock), FixtureBytes().I32(700).I32(2).U8(1).Bytes());
    // 19 bytes is the full length of the block, so a source that was passed over has not been
    // emptied.
    EXPECT_EQ(UserData(upstairs).size(), 19u);
}

// ---- Zones turned into figures ----------------------------------------------------------------------------------

TEST_F(CAutoAreaParamTest, ZonesOfASmallPlanBecomeLinkedFiguresThatSurviveSaveAndReopen)
{
    const API_Guid rect = AddSource(API_ZoneID, {kRect});
    const API_Guid l = AddSource(API_ZoneID, {kL});
    const API_Guid hole = AddSource(API_ZoneID, {kOuter, kHole});
    const API_Guid bay = AddSource(API_ZoneID, {kBay});
    CAutoCutType strips;
    strips.m_type = CAutoCutType::CUT_X_STRIPS;
    ASSERT_EQ(Create(rect, strips), NoError);
    ASSERT_EQ(Create(l, strips), NoError);
    ASSERT_EQ(Create(hole), NoError);
    ASSERT_EQ(Create(bay), NoError);
    // The expected areas are those of the room constants, with the hole taken off: 80 - 6 = 74.
    const struct {
        API_Guid zone;
        double area;
    } rooms[] = {{rect, 24.0}, {l, 24.0}, {hole, 74.0}, {bay, 24.0 + kPi / 2.0 - 1.0}};
    for (const auto& room : rooms) {
        CAutoAreaParam& record = Record(room.zone);
        // The tolerance is wide because the figures are computed from rounded lengths, which
        // matters for the arc of the bay.
        EXPECT_NEAR(FigureSum(record), room.area, 0.005);
        for (const CArea1ObjectPtr& f : record.GetAutoArea(&param)) {
            EXPECT_NE(f->m_autoArea.m_operator, COperatorTable::OPERATOR_UNDEFINED);
            EXPECT_EQ(f->m_mark, CItemType1Table::MARK_SQUARE);
        }
        EXPECT_EQ(record.CheckAutoArea(&param), NoError);
        EXPECT_FALSE(record.m_changed);
        EXPECT_TRUE(HostElements::IsObserved(room.zone));
    }
    // The hole's figures are subtracted, the bay's segment added.
    int subtracted = 0;
    for (const CArea1ObjectPtr& f : Record(hole).GetAutoArea(&param)) {
        subtracted += f->m_autoArea.m_operator == COperatorTable::OPERATOR_MINUS;
    }
    // The hole is a rectangle and the default cut makes triangles, so it gives two subtracted
    // figures.
    EXPECT_EQ(subtracted, 2);
    const CArea1ObjectPtrArray bayFigures = Record(bay).GetAutoArea(&param);
    // The arc of the bay becomes a single figure of its own type, and the rest of the room
    // consists of straight ones.
    EXPECT_EQ(std::count_if(bayFigures.begin(), bayFigures.end(),
                            [](const CArea1ObjectPtr& f) { return f->m_type == CArea1Object::TYPE_ARCCENTER; }),
              1);
    // Numbered in the order made, from 0, across the areas of one mark and style.
    std::vector<int> numbers;
    for (const CArea1ObjectPtr& f : Figures(0)) numbers.push_back(f->m_itemNo);
    // The four areas share one mark and style, so their numbers must run on from one area to the
    // next without a gap or a restart.
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i));

    // Saved with the project and opened again.
    ASSERT_EQ(param.SaveData(), NoError);
    CSumetraParam reopened;
    // A second project object reads what the first one saved, so nothing can be carried over in
    // memory. The result 1 stands for a successful load here.
    ASSERT_EQ(reopened.LoadData2(false), 1);
    const CFloorParam* floor = reopened.m_floors.Search(0);
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->m_autoAreas.size(), 4u);
    ASSERT_EQ(floor->m_figures.size(), Figures(0).size());
    for (const auto& room : rooms) {
        CAutoAreaParam* record = reopened.m_floors.Search(0)->m_autoAreas.Search(&room.zone);
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->m_changed);
        // Each record is asked with its own project. The figures are different objects after the
        // reload, so they are compared by code and link and not by pointer.
        CArea1ObjectPtrArray before = Record(room.zone).GetAutoArea(&param);
        CArea1ObjectPtrArray after = record->GetAutoArea(&reopened);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i]->m_code, before[i]->m_code);
            EXPECT_EQ(after[i]->m_autoArea, before[i]->m_autoArea);
        }
    }
}

TEST_F(CAutoAreaParamTest, AFillWithAnOpeningCutIntoStrips)
{
    const API_Guid fill = AddSource(API_HatchID, {Box(0, 0, 10, 10), Box(4, 4, 6, 6)});
    CAutoCutType cut;
    cut.m_type = CAutoCutType::CUT_X_STRIPS;
    ASSERT_EQ(Create(fill, cut), NoError);
    CArea1ObjectPtrArray figures = Record(fill).GetAutoArea(&param);
    // The opening is not cut around: the outline gives one strip of 10 by 10 and the opening
    // another of 2 by 2 that is subtracted, which makes 100 - 4 = 96.
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0]->m_autoArea.m_operator, COperatorTable::OPERATOR_PLUS);
    EXPECT_EQ(figures[0]->GetEquation(&param, false, 100.0), GS::UniString(u"10.000×10.000"));
    EXPECT_EQ(figures[1]->m_autoArea.m_operator, COperatorTable::OPERATOR_MINUS);
    EXPECT_EQ(figures[1]->GetEquation(&param, false, 100.0), GS::UniString(u"2.000×2.000"));
    EXPECT_DOUBLE_EQ(FigureSum(Record(fill)), 96.0);

    // With openings off, the same source is cut again. The new figure replaces the two old ones
    // instead of joining them, so a single object is left on the plan.
    cut.m_openings = false;
    Record(fill).m_cutType = cut;
    int start = 0;
    ASSERT_EQ(InCommand([&] { return Record(fill).DoCreateArea1(&param, start); }), NoError);
    figures = Record(fill).GetAutoArea(&param);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0]->GetEquation(&param, false, 100.0), GS::UniString(u"10.000×10.000"));
    EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(CAutoAreaParamTest, ASourceOnAStoryWithoutAFloorGetsNothing)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect}, 1);
    // The story of the zone no longer matches a floor. The call must fail before it writes
    // anything: the zone gets no user data and no figure is placed.
    param.m_floors.Search(1)->m_story = 5;
    API_Elem_Head head = Head(zone);
    CAutoAreaParam record(&head);
    int start = 0;
    EXPECT_EQ(InCommand([&] { return record.DoCreateArea1(&param, start); }), APIERR_BADINDEX);
    EXPECT_FALSE(HostElements::HasUserData(zone));
    EXPECT_TRUE(Objects().empty());
}

TEST_F(CAutoAreaParamTest, ASourceWithoutOutlineLosesItsFiguresAndKeepsItsRecord)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect});
    ASSERT_EQ(Create(zone), NoError);
    // Copied before the polygon is lost, to be compared with the user data afterwards.
    const Bytes stored = UserData(zone);
    Record(zone).m_head.typeID = API_ZoneID;
    // Its polygon lost: the host gives no contour.
    API_Element element = {};
    element.header.guid = zone;
    ASSERT_EQ(ACAPI_Element_Get(&element), NoError);
    API_Element mask = {};
    ACAPI_ELEMENT_MASK_CLEAR(mask);
    // The mask names this one field, so the change leaves the rest of the zone alone, and no memo
    // is passed.
    ACAPI_ELEMENT_MASK_SET(mask, API_ZoneType, refPolyUsed);
    element.zone.refPolyUsed = true;
    ASSERT_EQ(ACAPI_Element_Change(&element, &mask, nullptr, 0, true), NoError);
    int start = 0;
    // A source without an outline is not an error. Its figures go, but the stored record stays, so
    // the cut type, mark and style are not lost with them.
    ASSERT_EQ(InCommand([&] { return Record(zone).DoCreateArea1(&param, start); }), NoError);
    EXPECT_TRUE(Record(zone).GetAutoArea(&param).empty());
    EXPECT_TRUE(Figures(0).empty());
    EXPECT_EQ(UserData(zone), stored);
}

// ---- The plan changed --------------------------------------------------------------------------------------------

TEST_F(CAutoAreaParamTest, MovedReshapedAndDeletedSourcesAreFoundAndOnlyTheirFiguresReplaced)
{
    const API_Guid a = AddSource(API_ZoneID, {kRect});
    const API_Guid b = AddSource(API_ZoneID, {kL});
    ASSERT_EQ(Create(a), NoError);
    ASSERT_EQ(Create(b), NoError);
    // The figures of b are held as pointers. The lambda below compares them by identity, so
    // figures deleted and made again in the same shape would also count as touched.
    const CArea1ObjectPtrArray ofB = Record(b).GetAutoArea(&param);
    const auto expectBUntouched = [&] {
        const CArea1ObjectPtrArray now = Record(b).GetAutoArea(&param);
        ASSERT_EQ(now.size(), ofB.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i], ofB[i]);
            EXPECT_TRUE(HostElements::Exists(now[i]->m_object.head.guid));
        }
        EXPECT_FALSE(Record(b).m_changed);
    };
    // Each outline is applied to the result of the one before. The first has the same area as the
    // original, 24, so comparing areas is not enough to find it: the position has to be compared
    // as well. The last adds 4 by 2 on top of 8 by 4, which gives 40.
    const struct {
        const char* name;
        std::vector<Contour> outline;
        double area;
    } changes[] = {
        {"moved", {Moved(kRect, 0.5, 0.25)}, 24.0},
        {"reshaped", {Box(0.5, 0.25, 8.5, 4.25)}, 32.0},
        {"reshaped into an L", {Contour{{{0.5, 0.25}, {8.5, 0.25}, {8.5, 4.25}, {4.5, 4.25}, {4.5, 6.25},
                                                     {0.5, 6.25}}, {}}},
         32.0 + 8.0},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        // Kept from before the update, because the record afterwards leads to the new figures
        // only. With these the test can ask whether the old objects have left the plan.
        const CArea1ObjectPtrArray old = Record(a).GetAutoArea(&param);
        Reshape(a, change.outline);
        // The check sets the mark but replaces nothing. UpdateAutoArea then acts on that mark and
        // clears it, so a check has to come before an update.
        ASSERT_EQ(param.CheckAutoArea(), NoError);
        EXPECT_TRUE(Record(a).m_changed);
        expectBUntouched();
        ASSERT_EQ(InCommand([&] { return Record(a).UpdateAutoArea(&param); }), NoError);
        EXPECT_FALSE(Record(a).m_changed);
        const CArea1ObjectPtrArray now = Record(a).GetAutoArea(&param);
        for (const CArea1ObjectPtr& f : old) {
            EXPECT_FALSE(HostElements::Exists(f->m_object.head.guid));
            EXPECT_EQ(std::find(now.begin(), now.end(), f), now.end());
        }
        EXPECT_NEAR(FigureSum(Record(a)), change.area, 1e-9);
        ASSERT_EQ(Record(a).CheckAutoArea(&param), NoError);
        EXPECT_FALSE(Record(a).m_changed);
        expectBUntouched();
        // An update of an area that did not change does nothing.
        const CArea1ObjectPtrArray same = Record(a).GetAutoArea(&param);
        ASSERT_EQ(InCommand([&] { return Record(a).UpdateAutoArea(&param); }), NoError);
        // The same pointers in the same order show that the figures were not made again.
        EXPECT_EQ(Record(a).GetAutoArea(&param), same);
    }
    // A deleted source: its area counts as 0.
    ASSERT_EQ(InCommand([&] {
                  GS::Array<API_Guid> guids;
                  guids.Push(a);
                  return ACAPI_Element_Delete(guids);
              }),
              NoError);
    // The return value reports the deletion and the record is marked as changed too, so a caller
    // should not skip the mark when it receives this error.
    EXPECT_EQ(Record(a).CheckAutoArea(&param), APIERR_DELETED);
    EXPECT_TRUE(Record(a).m_changed);
    ASSERT_EQ(Record(b).CheckAutoArea(&param), NoError);
    expectBUntouched();
}

TEST_F(CAutoAreaParamTest, TheAreaMayDifferFromTheFiguresByTwoHundredthsOfASquareMetre)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect});
    ASSERT_EQ(Create(zone), NoError);
    // The room grows along its top: the figures still lie on it, and only the area tells.
    for (const auto& [grown, changed] : {std::pair{0.01, false}, {0.03, true}}) {
        SCOPED_TRACE(grown);
        // The room is 6 wide, so raising its top by grown / 6 adds exactly the grown area. 24.01
        // is within the tolerance of 0.02 and 24.03 is beyond it. Both outlines start from the
        // original height and do not add up.
        Reshape(zone, {Box(0, 0, 6, 4 + grown / 6.0)});
        ASSERT_EQ(Record(zone).CheckAutoArea(&param), NoError);
        EXPECT_EQ(Record(zone).m_changed, changed);
    }
}

TEST_F(CAutoAreaParamTest, ACalculationElementThatLacksAFigureMarksTheAreaChanged)
{
    const API_Guid zone = AddSource(API_ZoneID, {kL});
    ASSERT_EQ(Create(zone), NoError);
    CArea2Object& element = param.m_area2.emplace_back(&param, CAreaNameArray(u"居室"), 5,
                                                       CArea2ListTypeTable::LISTTYPE_FORMULA,
                                                       CArea2Object::SHOWTOTAL_MARK, CItemType1Table::MARK_SQUARE,
                                                       CItemType2Table::STYLE_NUMBER, 0, -1);
    CArea2ObjectFloor* floor = element.m_floors.SearchFloor(0);
    // The mode and the source's GUID tie the calculation element to the automatic area. The check
    // then also compares the element's list with the figures of the source.
    floor->m_mode = CArea2ObjectFloor::MODE_AUTO;
    floor->m_autoAreas.push_back(APIGuid2GSGuid(zone));
    const CArea1ObjectPtrArray figures = Record(zone).GetAutoArea(&param);
    // At least two figures are needed so that the list still has entries once one has been taken
    // out.
    ASSERT_GE(figures.size(), 2u);
    floor->m_list.SetAutoArea(figures);
    ASSERT_EQ(Record(zone).CheckAutoArea(&param), NoError);
    EXPECT_FALSE(Record(zone).m_changed);

    // The plan is untouched and the area still fits. The mark set below therefore comes from the
    // element's incomplete list alone.
    floor->m_list.erase(floor->m_list.begin());
    ASSERT_EQ(Record(zone).CheckAutoArea(&param), NoError);
    EXPECT_TRUE(Record(zone).m_changed);
    ASSERT_EQ(InCommand([&] { return Record(zone).UpdateAutoArea(&param); }), NoError);
    // The element takes the new figures.
    const CArea1ObjectPtrArray now = Record(zone).GetAutoArea(&param);
    // Looked up again after the update rather than through the pointer taken before it.
    CArea2ObjectFloor* after = param.m_area2.back().m_floors.SearchFloor(0);
    ASSERT_EQ(after->m_list.size(), now.size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(after->m_list[i].m_figure, now[i]);
    ASSERT_EQ(Record(zone).CheckAutoArea(&param), NoError);
    EXPECT_FALSE(Record(zone).m_changed);
}

TEST_F(CAutoAreaParamTest, RecreatedFiguresReuseTheOldNumbersFirst)
{
    const API_Guid zone = AddSource(API_ZoneID, {kRect});
    ASSERT_EQ(Create(zone), NoError);  // two triangles
    const CArea1ObjectPtrArray made = Record(zone).GetAutoArea(&param);
    ASSERT_EQ(made.size(), 2u);
    // Numbers with a gap, so that reuse can be told apart from numbering afresh from 0.
    made[0]->m_itemNo = 3;
    made[1]->m_itemNo = 7;
    // A U-shaped room in place of the rectangle: more figures than before.
    Reshape(zone, {Contour{{{0, 0}, {9, 0}, {9, 6}, {6, 6}, {6, 2}, {3, 2}, {3, 6}, {0, 6}}, {}}});
    ASSERT_EQ(Record(zone).CheckAutoArea(&param), NoError);
    ASSERT_TRUE(Record(zone).m_changed);
    ASSERT_EQ(InCommand([&] { return Record(zone).UpdateAutoArea(&param); }), NoError);
    std::vector<int> numbers;
    for (const CArea1ObjectPtr& f : Record(zone).GetAutoArea(&param)) numbers.push_back(f->m_itemNo);
    // The U has eight corners and so falls into six triangles. The first two take over 3 and 7,
    // and the other four go on after the highest number, from 8 to 11.
    EXPECT_EQ(numbers, (std::vector<int>{3, 7, 8, 9, 10, 11}));
}

// ---- Texts of a source ----------------------------------------------------------------------------------------------

TEST_F(CAutoAreaParamTest, SourcesAreNamedByTheirElement)
{
    API_Attribute category = {};
    category.header.typeID = API_ZoneCatID;
    category.zoneCat.rgb = {0.2, 0.4, 0.6};
    const short office = HostAttributes::Add(category, GS::UniString(u"事務所"));
    category.zoneCat.rgb = {0.0, 0.0, 0.0};
    const short black = HostAttributes::Add(category, GS::UniString(u"黒"));
    // Builds a zone with a room name, a number and a category index. The element is zeroed first
    // and the texts are far shorter than the 60 characters copied at most, so they stay
    // terminated.
    const auto zoneOf = [&](const char16_t* room, const char16_t* number, short cat) {
        API_Element e = {};
        e.header.typeID = API_ZoneID;
        e.header.layer = 1;
        e.zone.catInd = cat;
        std::u16string(room).copy(reinterpret_cast<char16_t*>(e.zone.roomName), 60);
        std::u16string(number).copy(reinterpret_cast<char16_t*>(e.zone.roomNoStr), 60);
        return HostElements::Add(e, MemoOf({kRect}));
    };
    const API_Guid zone = zoneOf(u"事務室", u"101", office);
    HostElements::SetInfoString(zone, GS::UniString(u"R-01"));
    // This zone gets no info string: its name is then the room name in brackets with nothing in
    // front.
    const API_Guid unnamed = zoneOf(u"事務室", u"102", black);
    const API_Guid slab = AddSource(API_SlabID, {kRect});
    HostElements::SetInfoString(slab, GS::UniString(u"S-1"));
    const API_Guid fill = AddSource(API_HatchID, {kRect});
    HostElements::SetInfoString(fill, GS::UniString(u"F-1"));
    const API_Guid line = AddSource(API_PolyLineID, {kRect});
    HostElements::SetInfoString(line, GS::UniString(u"P-1"));
    const API_Guid other = HostElements::Add([] {
        API_Element e = {};
        e.header.typeID = API_LineID;
        e.header.layer = 1;
        return e;
    }());
    const auto record = [&](const API_Guid& g) {
        API_Elem_Head head = Head(g);
        return CAutoAreaParam(&head);
    };
    using S = GS::UniString;
    // Zones take room name and number from their own fields, while slabs and fills use the info
    // string for both. The polyline is the odd one: its info string appears as room name and
    // number, but GetInfo is empty and GetName shows the element type alone. An element that
    // cannot be a source gets the text for undefined.
    const struct {
        API_Guid guid;
        S name, room, number, info, category;
    } cases[] = {
        {zone, S(u"R-01(事務室)"), S(u"事務室"), S(u"101"), S(u"R-01"), S(u"事務所")},
        {unnamed, S(u"(事務室)"), S(u"事務室"), S(u"102"), S(), S(u"黒")},
        {slab, S(u"S-1(ｽﾗﾌﾞ)"), S(u"S-1"), S(u"S-1"), S(u"S-1"), S()},
        {fill, S(u"F-1(塗りつぶし)"), S(u"F-1"), S(u"F-1"), S(u"F-1"), S()},
        {line, S(u"(ﾎﾟﾘﾗｲﾝ)"), S(u"P-1"), S(u"P-1"), S(), S()},
        {other, S(u"未定義"), S(u"未定義"), S(u"未定義"), S(), S()},
    };
    for (const auto& c : cases) {
        const CAutoAreaParam r = record(c.guid);
        SCOPED_TRACE(r.GetName().ToCStr().Get());
        EXPECT_EQ(r.GetName(), c.name);
        EXPECT_EQ(r.GetRoomName(), c.room);
        EXPECT_EQ(r.GetRoomNo(), c.number);
        EXPECT_EQ(r.GetInfo(), c.info);
        EXPECT_EQ(r.GetZoneCategory(), c.category);
    }
    const API_RGBColor colour = record(zone).GetColor();
    EXPECT_EQ(colour.f_red, 0.2);
    EXPECT_EQ(colour.f_blue, 0.6);
    EXPECT_EQ(record(unnamed).GetColor().f_red, 1.0);  // black shows white
    EXPECT_EQ(record(slab).GetColor().f_green, 1.0);
    // A deleted source: empty texts, white.
    const CAutoAreaParam gone = record(fill);
    ASSERT_EQ(InCommand([&] {
                  GS::Array<API_Guid> guids;
                  guids.Push(fill);
                  return ACAPI_Element_Delete(guids);
              }),
              NoError);
    EXPECT_EQ(gone.GetName(), S());
    EXPECT_EQ(gone.GetRoomName(), S());
    EXPECT_EQ(gone.GetInfo(), S());
    EXPECT_EQ(gone.GetColor().f_red, 1.0);
}

// ---- The load ------------------------------------------------------------------------------------------------------

class CAutoAreaLoadTest : public CAutoAreaParamTest {
protected:
    // A project record of version 1018 with one floor and nothing else: counters, cut type and its first flag,
    // the settings path, the settings twice, the floors, the current tree, no figures, no elements, no folders,
    // an empty main and reference tree.
    Bytes Record1018()
    {
        using namespace project_record;
        constexpr int v = 1018;
        FixtureBytes b;
        b.I32(param.m_area1Counter).I32(0).I32(1).U8(1);
        b.Str("");
        MemoryArchive writer(v);
        // The settings go through the product's own writer at version 1018, so this part follows
        // its layout for that version. The writer is given a temporary copy of the settings.
        CEnvParam(param.m_env).Serialize(writer, false);
        // The same bytes are appended twice, because the old record holds the settings two times.
        b.Append(writer.Bytes()).Append(writer.Bytes());
        AppendFloors(b, {{0, true, {}, {}, {}}, {1, true, {}, {}, {}}}, false, v);
        b.I32(0);
        AppendFigures(b, {}, v);
        b.I32(0).I32(0);
        AppendNode(b, Node(0), v);
        AppendNode(b, Node(0), v);
        return b.Bytes();
    }
};

TEST_F(CAutoAreaLoadTest, RecordsOf1018GetOperatorsAndEveryLoadRebuildsAndChecksTheAreas)
{
    const API_Guid zone = AddSource(API_ZoneID, {kOuter, kHole});
    const API_Guid bay = AddSource(API_ZoneID, {kBay});
    ASSERT_EQ(Create(zone), NoError);
    ASSERT_EQ(Create(bay), NoError);
    // Old projects wrote their figures without operators.
    for (const CArea1ObjectPtr& f : Figures(0)) {
        // The operator is cleared in memory and then saved on the figure's element, since the load
        // below reads the figures from the plan and not from this project object.
        f->m_autoArea.m_operator = COperatorTable::OPERATOR_UNDEFINED;
        ASSERT_EQ(InCommand([&] { return f->Save(); }), NoError);
    }
    const Bytes record = Record1018();
    NoteFuzzSeed("project", 1018, record);
    // Stored under version 1018, which is what makes the load work out the missing operators.
    ModulDataStore::Put(GS::UniString(u"SUMETRA"), 1018, std::vector<char>(record.begin(), record.end()));
    CSumetraParam old;
    ASSERT_EQ(old.LoadData2(false), 1);
    ASSERT_EQ(old.m_floors.Search(0)->m_autoAreas.size(), 2u);
    for (const API_Guid& source : {zone, bay}) {
        CAutoAreaParam* r = old.m_floors.Search(0)->m_autoAreas.Search(&source);
        ASSERT_NE(r, nullptr);
        int minus = 0;
        for (const CArea1ObjectPtr& f : r->GetAutoArea(&old)) {
            EXPECT_NE(f->m_autoArea.m_operator, COperatorTable::OPERATOR_UNDEFINED);
            minus += f->m_autoArea.m_operator == COperatorTable::OPERATOR_MINUS;
        }
        // The opening of the first zone consists of two triangles, which must be found to be
        // subtracted. The bay has no opening, so none of its figures may be.
        EXPECT_EQ(minus, source == zone ? 2 : 0);
        // With their operators the figures sum to the source: the check after the load finds nothing.
        EXPECT_FALSE(r->m_changed);
    }

    // The same plan under a record of 1047: the records are rebuilt, the operators are not touched, and the
    // check finds the areas whose figures no longer sum to their source.
    ASSERT_EQ(old.SaveData(), NoError);
    // The figures of the first project object still have no operator. Saving them overwrites on
    // the plan what the load of the old record had worked out, while the project record is by now
    // the current version.
    for (const CArea1ObjectPtr& f : Figures(0)) ASSERT_EQ(InCommand([&] { return f->Save(); }), NoError);
    CSumetraParam current;
    ASSERT_EQ(current.LoadData2(false), 1);
    ASSERT_EQ(current.m_floors.Search(0)->m_autoAreas.size(), 2u);
    // The bay is marked as well although its figures would all be added. A figure without an
    // operator therefore does not count as a plus in the check.
    for (const CAutoAreaParam& r : current.m_floors.Search(0)->m_autoAreas) EXPECT_TRUE(r.m_changed);
    for (const CFloorParam& floor : current.m_floors) {
        for (const CArea1ObjectPtr& f : floor.m_figures) {
            EXPECT_EQ(f->m_autoArea.m_operator, COperatorTable::OPERATOR_UNDEFINED);
        }
    }
}

// ---- Diagnostics ----------------------------------------------------------------------------------------------------

TEST_F(CAutoAreaParamTest, TestDivideFillsTheStripsOfTheSelectedZones)
{
    const API_Guid zone = AddSource(API_ZoneID, {kL});
    const API_Guid fill = AddSource(API_HatchID, {kRect});
    GS::Array<API_Neig> neigs;
    // A fill is selected along with the zone to show that it is passed over: the two new fills
    // come from the zone.
    for (const API_Guid& g : {zone, fill}) {
        API_Neig neig = {};
        neig.guid = g;
        neigs.Push(neig);
    }
    ASSERT_EQ(ACAPI_Element_Select(neigs, true), NoError);
    // Counted after the source fill was placed, so the index also marks where the new fills begin.
    // The loop below relies on the host listing new elements at the end.
    const std::size_t before = HostElements::List(API_HatchID).size();
    ASSERT_EQ(TestDivide(), NoError);
    const std::vector<API_Guid> fills = HostElements::List(API_HatchID);
    ASSERT_EQ(fills.size(), before + 2);
    double total = 0.0;
    for (std::size_t i = before; i < fills.size(); ++i) {
        API_Elem_Head head = Head(fills[i]);
        CAutoAreaParam piece(&head);
        double area = 0.0;
        ASSERT_EQ(piece.GetElementArea(&area), NoError);
        total += area;
    }
    // The L falls into two strips, 6 by 3 and 3 by 2, whose areas add up to the room's 24.
    EXPECT_NEAR(total, 24.0, 1e-9);
}

} // namespace
