// The diagnostic functions over the selected elements of the stand-in host.
#include <gtest/gtest.h>

#include <string>

#include "CKivAreaCoord2D.h"
#include "HostFixture.h"
#include "PlatformState.hpp"
#include "SumetraDiagnostics.h"

namespace {

// The functions under test take no elements as arguments but work on the host's selection, except
// for the fill, the pen table and the drawing. A test therefore adds elements, selects them, calls
// the function and reads the effect back from the debug output, the user data or the list of
// undoable commands.
class SumetraDiagnosticsTest : public HostFixture {
protected:
    // Replaces the selection instead of adding to it, so a test can call this again for another
    // set of elements. The assertions leave only this helper when they fail, not the test that
    // called it.
    static void Select(std::initializer_list<API_Guid> guids)
    {
        GS::Array<API_Neig> neigs;
        for (const API_Guid& guid : guids) {
            API_Neig neig = {};
            neig.guid = guid;
            neigs.Push(neig);
        }
        ASSERT_EQ(ACAPI_Element_DeselectAll(), NoError);
        ASSERT_EQ(ACAPI_Element_Select(neigs, true), NoError);
    }

    // A hand-drawn zone over the unit square with its reference polygon: the square again, its top edge an arc.
    static API_Guid Zone()
    {
        API_Element zone = {};
        zone.header.typeID = API_ZoneID;
        zone.header.layer = 1;
        zone.zone.manual = true;
        // Five for four corners, because the closing point repeats the first one. The counts of
        // the main outline are not set here, yet the dump shows 5 points for it as well.
        zone.zone.refPoly.nCoords = 5;
        zone.zone.refPoly.nSubPolys = 1;
        zone.zone.refPoly.nArcs = 1;
        HostMemo memo = HostMemo::Polygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
        // The arc names its end points by number, counted from 1: 3 is (2, 1) and 4 is (0, 1),
        // with the angle 0.5.
        const HostMemo reference = HostMemo::Polygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{3, 4, 0.5}});
        // The reference polygon travels in the memo's additional arrays, apart from the main
        // outline. The dump prints them as `additionalPoly...`.
        memo.addCoords = reference.coords;
        memo.addPends = reference.pends;
        memo.addParcs = reference.parcs;
        return HostElements::Add(zone, memo);
    }
};

TEST_F(SumetraDiagnosticsTest, TheSelectedZonesPolygonsGoToTheDebugOutput)
{
    const API_Guid line = AddLine(0, 0, 1, 1);
    // The line is selected too but adds nothing to the expected output, so elements other than
    // zones are passed over without an error.
    Select({Zone(), line});
    PlatformClearDebugOutput();
    EXPECT_EQ(DumpZone(), NoError);
    // The text is compared whole, so order and number format matter. Points and `pends` are
    // numbered from 1, but the arcs from 0, as in `[0/1]`. The main outline has no arcs and so
    // gets no arc line.
    EXPECT_EQ(PlatformDebugOutput(), "manual:1\n"
                                     "refLineFlag:0\n"
                                     "poly:nSubPolys:1\npoly:nCoords:5\npoly:nArcs:0\n"
                                     "refPoly:nSubPolys:1\nrefPoly:nCoords:5\nrefPoly:nArcs:1\n"
                                     "pends[1/1] = 5\n"
                                     "coords[1/5] = 0.000000, 0.000000\n"
                                     "coords[2/5] = 2.000000, 0.000000\n"
                                     "coords[3/5] = 2.000000, 1.000000\n"
                                     "coords[4/5] = 0.000000, 1.000000\n"
                                     "coords[5/5] = 0.000000, 0.000000\n"
                                     "additionalPolyPends[1/1] = 5\n"
                                     "additionalPolyCoords[1/5] = 0.000000, 0.000000\n"
                                     "additionalPolyCoords[2/5] = 2.000000, 0.000000\n"
                                     "additionalPolyCoords[3/5] = 2.000000, 1.000000\n"
                                     "additionalPolyCoords[4/5] = 0.000000, 1.000000\n"
                                     "additionalPolyCoords[5/5] = 0.000000, 0.000000\n"
                                     "additionalPolyParcs[0/1] = 3, 4, 0.500000\n");

    // An element the host cannot read ends the dump with its error.
    HostFaults::FailNext(HostOp::ElementGet, APIERR_MEMFULL);
    // The selection made above still stands, so the call gets as far as reading an element.
    EXPECT_EQ(DumpZone(), APIERR_MEMFULL);
}

TEST_F(SumetraDiagnosticsTest, UserDataOfTheSelectedElementsIsWrittenReadAndDeletedAsOneCommandEach)
{
    const API_Guid a = AddLine(0, 0, 1, 0);
    const API_Guid b = AddText(0, 0);
    const API_Guid bare = AddLine(0, 0, 2, 0);
    Select({a, b});
    EXPECT_EQ(TestSetUserData(), NoError);
    for (const API_Guid& guid : {a, b}) {
        // The record is the number 700 with its low byte first: 2 * 256 + 188, where 188 is 0xBC.
        // The cast is needed because 188 does not fit a signed `char`, which a braced list would
        // reject.
        EXPECT_EQ(HostElements::UserDataBytes(guid), (std::vector<char>{static_cast<char>(0xBC), 2, 0, 0}));
        EXPECT_EQ(HostElements::UserDataPlatformSign(guid), 22359);
    }

    // `bare` never got a record. It yields neither a line nor an error, so the output holds the
    // one value of `a`.
    Select({a, bare});
    PlatformClearDebugOutput();
    EXPECT_EQ(TestGetUserData(), NoError);
    EXPECT_EQ(PlatformDebugOutput(), "Value=700\n");

    Select({a, b});
    EXPECT_EQ(TestDeleteUserData(), NoError);
    EXPECT_FALSE(HostElements::HasUserData(a));
    EXPECT_FALSE(HostElements::HasUserData(b));

    const auto& commands = HostEvents::UndoCommands();
    // One command for each of the three calls, the reading one included, although two elements
    // were selected each time.
    ASSERT_EQ(commands.size(), 3u);
    for (const HostUndoRecord& command : commands) EXPECT_EQ(command.title, GS::UniString(u"Test"));
    EXPECT_TRUE(HostEvents::ChangesOutsideUndoableCommands().empty());
}

TEST_F(SumetraDiagnosticsTest, AFillOfThePolygonWithTheDefaultSettings)
{
    CKivAreaCoord2D triangle;
    triangle.push_back(CKivCoord2D(0, 0));
    triangle.push_back(CKivCoord2D(3, 0));
    triangle.push_back(CKivCoord2D(0, 2));
    // `CreateHatch` is called within a command opened here, whereas the user data functions are
    // called directly and still leave commands of their own.
    EXPECT_EQ(ACAPI_CallUndoableCommand(GS::UniString(u"Test"), [&]() -> GSErrCode { return CreateHatch(triangle); }),
              NoError);
    const std::vector<API_Guid> fills = HostElements::List(API_HatchID);
    ASSERT_EQ(fills.size(), 1u);
    const HostMemo memo = *HostElements::Memo(fills[0]);
    // Three corners make five entries: index 0 is unused in the host's coordinate arrays, and the
    // last entry closes the outline. Index 2 is therefore the second corner (3, 0), index 3 the
    // third (0, 2), and index 4 the first again.
    ASSERT_EQ(memo.coords.size(), 5u);
    EXPECT_EQ(memo.coords[2].x, 3.0);
    EXPECT_EQ(memo.coords[3].y, 2.0);
    EXPECT_EQ(memo.coords[4].x, 0.0);
    EXPECT_EQ(HostElements::Record(fills[0])->header.floorInd, HostProject::CurrentStory());
}

TEST_F(SumetraDiagnosticsTest, ThePenTableOfTenGreys)
{
    API_PenType** pens = CreateKivPenTable();
    ASSERT_NE(pens, nullptr);
    // Exactly ten pens with no unused entry in front, unlike the coordinate arrays: pen i lies at
    // position i - 1.
    ASSERT_EQ(BMGetHandleSize(reinterpret_cast<GSConstHandle>(pens)), static_cast<GSSize>(10 * sizeof(API_PenType)));
    for (int i = 1; i <= 10; ++i) {
        const API_PenType& pen = (*pens)[i - 1];
        EXPECT_EQ(pen.head.typeID, API_PenID);
        EXPECT_EQ(pen.head.index, i);
        // Compared exactly, so the table must come from the same division. A product such as 3 *
        // 0.1 gives 0.30000000000000004 and would fail.
        EXPECT_EQ(pen.rgb.f_red, i / 10.0);
        EXPECT_EQ(pen.rgb.f_green, i / 10.0);
        EXPECT_EQ(pen.rgb.f_blue, i / 10.0);
        EXPECT_EQ(pen.width, 0.025);
    }
    // The handle belongs to the caller, who has to release it.
    BMKillHandle(reinterpret_cast<GSHandle*>(&pens));
}

TEST_F(SumetraDiagnosticsTest, ADrawingWithThePenTableOnANewLayoutOfTheMasterLayout)
{
    // Without a master layout nothing is made.
    EXPECT_NE(DumpDrawing(), NoError);
    // The failed call must not leave an empty command in the undo list; the count of 1 further
    // down relies on this as well.
    EXPECT_TRUE(HostEvents::UndoCommands().empty());

    const API_DatabaseInfo master = HostDatabases::Add(APIWind_MasterLayoutID, GS::UniString(u"Master"));
    EXPECT_EQ(DumpDrawing(), NoError);
    // Layout and drawing are made in a single command, so one undo step covers both.
    ASSERT_EQ(HostEvents::UndoCommands().size(), 1u);
    EXPECT_EQ(HostEvents::UndoCommands()[0].title, GS::UniString(u"Test"));
    const std::vector<API_DatabaseInfo> layouts = HostDatabases::OfType(APIWind_LayoutID);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(GS::UniString(layouts[0].name), GS::UniString(u"TestForm"));
    EXPECT_EQ(layouts[0].masterLayoutUnId, master.databaseUnId);
    EXPECT_EQ(HostDatabases::FrontWindow().databaseUnId, layouts[0].databaseUnId);
    // Looked up by the layout's own database, since the drawing is placed there and not on the
    // plan.
    const std::vector<API_Guid> drawings = HostDatabases::Elements(layouts[0].databaseUnId, API_DrawingID);
    ASSERT_EQ(drawings.size(), 1u);
    EXPECT_EQ(GS::UniString(HostElements::Record(drawings[0])->drawing.name), GS::UniString(u"DrawingName"));
    const HostMemo memo = *HostElements::Memo(drawings[0]);
    ASSERT_EQ(memo.drawingPens.size(), 10u);
    // The last pen checks the table's far end: index 10 at position 9, with 10 / 10.0 = 1.0 for
    // blue.
    EXPECT_EQ(memo.drawingPens[9].head.index, 10);
    EXPECT_EQ(memo.drawingPens[9].rgb.f_blue, 1.0);
    EXPECT_TRUE(ChangesOutsideUndoableCommandsSince(0).empty());
}

} // namespace
