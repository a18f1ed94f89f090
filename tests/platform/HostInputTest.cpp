// Scripted point, line, polygon and arc input of the stand-in host and the
// rubber bands drawn during it.
#include "HostFixture.h"

#include "GSCharacters.hpp"
#include "Geometry.hpp"

#include <cmath>
#include <cstring>

namespace {

class HostInputTest : public HostFixture {};

// What a rubber-band callback saw and what its drawings answered.
std::vector<API_Coord3D> cursors;
// Each run of the callback adds two results, the line's and then the arc's. These vectors are
// globals because the callback is a plain function with nowhere to carry context, so a test that
// checks one of them clears it first.
std::vector<GSErrCode> drawResults;

// Draws a line from the origin to the cursor and a circle of radius 1 about the cursor, from
// inside the input request that calls it. It keeps the answers instead of asserting, so the test
// can compare them all afterwards.
void DrawToCursor(const API_RubberLineInfo* info)
{
    cursors.push_back(info->actCoord);
    API_RubberLineType line = {};
    // The start takes the cursor's height, so the line stays level whatever z the script gives.
    line.c1 = {0.0, 0.0, info->actCoord.z};
    line.c2 = info->actCoord;
    line.drawmode = 2;
    drawResults.push_back(ACAPI_Interface(APIIo_DrawRubberLineID, &line));
    API_RubberArcType arc = {};
    arc.origC = info->actCoord;
    arc.r = 1.0;
    arc.ratio = 1.0;
    // The start angle keeps its zero from the initialiser, so an end of 2π makes a full circle.
    arc.endAng = 6.283185307179586;
    arc.drawmode = 2;
    drawResults.push_back(ACAPI_Interface(APIIo_DrawRubberArcID, &arc));
}

// The request passes its callback as an untyped pointer, and a function pointer reaches that type
// only through reinterpret_cast.
void* Callback() { return reinterpret_cast<void*>(&DrawToCursor); }

// A template because the point, line and arc records are separate types that each have a prompt
// buffer.
template <typename Record>
void SetPrompt(Record& record, const char16_t* prompt)
{
    const GS::UniString text(prompt);
    // The converted string is a temporary that lives until the end of this statement, so its
    // pointer is good for the copy but must not be kept. The copy is bounded by the length of the
    // prompt field.
    CHTruncate(text.ToCStr(CC_Default).Get(), record.prompt, API_InputPromptLen);
}

void ExpectAt(const API_Coord3D& point, double x, double y, double z = 0.0)
{
    EXPECT_DOUBLE_EQ(point.x, x);
    EXPECT_DOUBLE_EQ(point.y, y);
    EXPECT_DOUBLE_EQ(point.z, z);
}

// Handle arrays of a polygon count from 1, so the loop runs from 1 to nCoords inclusive. In the
// returned vector corner 1 is at index 0.
std::vector<API_Coord> Coords(const API_GetPolyType& poly)
{
    std::vector<API_Coord> coords;
    for (Int32 i = 1; i <= poly.nCoords; ++i) coords.push_back((*poly.coords)[i]);
    return coords;
}

// The caller owns the handles of a polygon answer. A test that receives one calls this before it
// reuses the record, or the pointers are lost and the blocks stay allocated.
void Release(API_GetPolyType& poly)
{
    BMKillHandle(reinterpret_cast<GSHandle*>(&poly.coords));
    BMKillHandle(reinterpret_cast<GSHandle*>(&poly.pends));
    BMKillHandle(reinterpret_cast<GSHandle*>(&poly.parcs));
}

TEST_F(HostInputTest, PointsComeFromTheScriptAndTheRubberBandSeesThemFirst)
{
    cursors.clear();
    drawResults.clear();
    HostInput::Click(1.0, 2.0, 0.5);
    // The list holds cursor positions passed on the way to the click. The callback sees (3,4),
    // (4,5) and then the clicked (5,6), which makes three frames.
    HostInput::Click(API_Coord3D{5.0, 6.0, 0.0}, {{3.0, 4.0, 0.0}, {4.0, 5.0, 0.0}});

    API_GetPointType point = {};
    SetPrompt(point, u"第1点目の頂点を指定してください");
    // Without a callback the request uses up the first click but draws no frame, so all three
    // cursors below belong to the second request.
    ASSERT_EQ(ACAPI_Interface(APIIo_GetPointID, &point), NoError);
    ExpectAt(point.pos, 1.0, 2.0, 0.5);
    ASSERT_EQ(ACAPI_Interface(APIIo_GetPointID, &point, Callback()), NoError);
    ExpectAt(point.pos, 5.0, 6.0);

    ASSERT_EQ(cursors.size(), 3u);
    ExpectAt(cursors[2], 5.0, 6.0);
    // Three frames with two drawings each give six results.
    EXPECT_EQ(drawResults, std::vector<GSErrCode>(6, NoError));
    EXPECT_EQ(HostInput::RubberFrames(), 3);
    ASSERT_EQ(HostInput::RubberLines().size(), 3u);
    // Frames count from 1, so the line at index 2 belongs to frame 3.
    EXPECT_EQ(HostInput::RubberLines()[2].frame, 3);
    ExpectAt(HostInput::RubberLines()[2].line.c2, 5.0, 6.0);
    EXPECT_EQ(HostInput::RubberLines()[2].line.drawmode, 2);
    ASSERT_EQ(HostInput::RubberArcs().size(), 3u);
    ExpectAt(HostInput::RubberArcs()[0].arc.origC, 3.0, 4.0);

    ASSERT_EQ(HostInput::Requests().size(), 2u);
    EXPECT_EQ(HostInput::Requests()[0].code, APIIo_GetPointID);
    EXPECT_EQ(HostInput::Requests()[0].prompt, GS::UniString(u"第1点目の頂点を指定してください"));
    EXPECT_FALSE(HostInput::Requests()[0].rubberBand);
    EXPECT_TRUE(HostInput::Requests()[1].rubberBand);
}

TEST_F(HostInputTest, ASnappedClickReturnsAnotherPointThanTheCursorShowed)
{
    cursors.clear();
    // The first point is where the cursor is shown, the second is what the request returns.
    HostInput::SnappedClick({1.0, 1.0, 0.0}, {1.5, 1.0, 0.0});
    API_GetPointType point = {};
    ASSERT_EQ(ACAPI_Interface(APIIo_GetPointID, &point, Callback()), NoError);
    ExpectAt(point.pos, 1.5, 1.0);
    ASSERT_EQ(cursors.size(), 1u);
    ExpectAt(cursors[0], 1.0, 1.0);
}

TEST_F(HostInputTest, AnEmptyScriptACancelAndAFailureEndTheInput)
{
    API_GetPointType point = {};
    // The sevens are a marker: they must still be there after the failed requests, which shows
    // that failure leaves the caller's point alone.
    point.pos = {7.0, 7.0, 7.0};
    // With nothing scripted the request answers as if the user had cancelled, so a test with too
    // few clicks ends instead of waiting.
    EXPECT_EQ(ACAPI_Interface(APIIo_GetPointID, &point), APIERR_CANCEL);
    HostInput::Cancel();
    EXPECT_EQ(ACAPI_Interface(APIIo_GetPointID, &point), APIERR_CANCEL);
    HostInput::Fail(APIERR_GENERAL);
    API_GetLineType line = {};
    EXPECT_EQ(ACAPI_Interface(APIIo_GetLineID, &line), APIERR_GENERAL);
    ExpectAt(point.pos, 7.0, 7.0, 7.0);
    HostInput::Polygon({{0.0, 0.0}});
    // A polygon cannot answer a point request. The wrong answer is still taken off the script, so
    // nothing is pending afterwards.
    EXPECT_EQ(ACAPI_Interface(APIIo_GetPointID, &point), APIERR_BADPARS);
    EXPECT_EQ(HostInput::Pending(), 0u);
    EXPECT_EQ(ACAPI_Interface(APIIo_GetPointID, nullptr), APIERR_BADPARS);
    // The four requests with a record are logged, the one with a null record is not. Index 2 is
    // therefore the failed line request.
    ASSERT_EQ(HostInput::Requests().size(), 4u);
    EXPECT_EQ(HostInput::Requests()[2].result, APIERR_GENERAL);
}

TEST_F(HostInputTest, RubberBandsAreDrawnOnlyInsideTheCallback)
{
    API_RubberLineType line = {};
    // With no input request running there is no frame to draw in, so the call fails and records
    // nothing.
    EXPECT_EQ(ACAPI_Interface(APIIo_DrawRubberLineID, &line), APIERR_GENERAL);
    API_RubberArcType arc = {};
    EXPECT_EQ(ACAPI_Interface(APIIo_DrawRubberArcID, &arc), APIERR_GENERAL);
    EXPECT_TRUE(HostInput::RubberLines().empty());
    EXPECT_TRUE(HostInput::RubberArcs().empty());
}

TEST_F(HostInputTest, ALineRunsFromItsGivenStart)
{
    HostInput::Click(4.0, 3.0, 1.0);
    API_GetLineType line = {};
    SetPrompt(line, u"第2点目の頂点を指定してください");
    // The caller supplies the start, so one click completes the line and the start comes back
    // unchanged.
    line.startCoord = {1.0, 1.0, 1.0};
    ASSERT_EQ(ACAPI_Interface(APIIo_GetLineID, &line), NoError);
    ExpectAt(line.endCoord, 4.0, 3.0, 1.0);
    ExpectAt(line.startCoord, 1.0, 1.0, 1.0);
    ExpectAt(HostInput::Requests()[0].start, 1.0, 1.0, 1.0);
}

TEST_F(HostInputTest, RectanglesAlongTheAxesAndRotated)
{
    HostInput::Click(5.0, 3.0);
    API_GetPolyType poly = {};
    poly.startCoord = {2.0, 1.0, 0.0};
    poly.method = APIPolyGetMethod_Rect;
    ASSERT_EQ(ACAPI_Interface(APIIo_GetPolyID, &poly), NoError);
    ASSERT_EQ(poly.nCoords, 5);
    const std::vector<API_Coord> axes = Coords(poly);
    // The start (2,1) and the click (5,3) are opposite corners. The fifth point repeats the first
    // to close the outline.
    const double expectedAxes[5][2] = {{2, 1}, {5, 1}, {5, 3}, {2, 3}, {2, 1}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(axes[i].x, expectedAxes[i][0]);
        EXPECT_DOUBLE_EQ(axes[i].y, expectedAxes[i][1]);
    }
    // The end index of the first contour is that of its closing point, 5.
    EXPECT_EQ((*poly.pends)[1], 5);
    Release(poly);

    // The first side (0,0)-(3,4), then a point 5 m to its left.
    HostInput::Click(3.0, 4.0);
    HostInput::Click(-4.0, 3.0);
    poly = {};
    poly.startCoord = {0.0, 0.0, 0.0};
    poly.method = APIPolyGetMethod_RotRect;
    ASSERT_EQ(ACAPI_Interface(APIIo_GetPolyID, &poly), NoError);
    ASSERT_EQ(poly.nCoords, 5);
    const std::vector<API_Coord> rotated = Coords(poly);
    // The side (3,4) is 5 long and the second click lies at (-4,3) from the start, at a right
    // angle to it. Adding that offset to (3,4) gives the third corner (-1,7).
    const double expectedRotated[5][2] = {{0, 0}, {3, 4}, {-1, 7}, {-4, 3}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(rotated[i].x, expectedRotated[i][0], 1e-12);
        EXPECT_NEAR(rotated[i].y, expectedRotated[i][1], 1e-12);
    }
    Release(poly);
    EXPECT_EQ(HostInput::Requests()[1].method, APIPolyGetMethod_RotRect);
    // Holds only because both polygons above were released.
    EXPECT_EQ(PlatformLiveMemoryBlocks(), 0u);
}

TEST_F(HostInputTest, APolygonAnswerIsReturnedAsItStands)
{
    HostInput::Polygon({{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 0.0}});
    API_GetPolyType poly = {};
    poly.method = APIPolyGetMethod_Rect;
    ASSERT_EQ(ACAPI_Interface(APIIo_GetPolyID, &poly), NoError);
    EXPECT_EQ(poly.nCoords, 4);
    // Index 3 is the third scripted point, (1,1), as the array counts from 1. The script's polygon
    // wins over the rectangle method asked for.
    EXPECT_DOUBLE_EQ((*poly.coords)[3].x, 1.0);
    Release(poly);

    HostInput::Click(1.0, 1.0);
    HostInput::Cancel();
    poly = {};
    poly.method = APIPolyGetMethod_RotRect;
    EXPECT_EQ(ACAPI_Interface(APIIo_GetPolyID, &poly), APIERR_CANCEL);
    // A cancel after the first of two clicks hands out no arrays, so there is nothing to release.
    EXPECT_EQ(poly.coords, nullptr);
    HostInput::Click(1.0, 1.0);
    poly = {};
    poly.method = APIPolyGetMethod_General;
    // A single click cannot stand for a polygon of the general method.
    EXPECT_EQ(ACAPI_Interface(APIIo_GetPolyID, &poly), APIERR_BADPARS);
}

TEST_F(HostInputTest, ArcsAboutAGivenCentre)
{
    HostInput::Click(0.0, 5.0);
    API_GetArcType arc = {};
    SetPrompt(arc, u"円弧の終点を指定してください");
    arc.origo = {1.0, 1.0, 0.0};
    arc.startCoord = {4.0, 1.0, 0.0};
    arc.startCoordGiven = true;
    ASSERT_EQ(ACAPI_Interface(APIIo_GetArcID, &arc), NoError);
    ExpectAt(arc.origo, 1.0, 1.0);
    ExpectAt(arc.startCoord, 4.0, 1.0);
    // The clicked end is returned as it is and not moved onto the circle: the start is 3 from the
    // centre (1,1), the end √17.
    ExpectAt(arc.endCoord, 0.0, 5.0);
    EXPECT_TRUE(HostInput::Requests()[0].startGiven);
    EXPECT_EQ(HostInput::Requests()[0].prompt, GS::UniString(u"円弧の終点を指定してください"));

    HostInput::Click(2.0, 1.0);
    HostInput::Click(1.0, 2.0);
    arc = {};
    // With no start given the request takes two clicks, the start and then the end.
    ASSERT_EQ(ACAPI_Interface(APIIo_GetArcID, &arc), NoError);
    ExpectAt(arc.startCoord, 2.0, 1.0);
    ExpectAt(arc.endCoord, 1.0, 2.0);
}

TEST_F(HostInputTest, CirclesThroughThreePoints)
{
    // Filled with nines so that a result left unwritten would show.
    Geometry::Circle circle = {{9.0, 9.0}, 9.0};
    ASSERT_TRUE(Geometry::Circle_3Pt({4.0, 5.0}, {1.0, 1.0}, {-2.0, 5.0}, &circle));
    EXPECT_NEAR(circle.o.x, 1.0, 1e-12);
    EXPECT_NEAR(circle.o.y, 4.125, 1e-12);  // 9 + (5 - y)² = (1 - y)²
    EXPECT_NEAR(std::hypot(4.0 - circle.o.x, 5.0 - circle.o.y), circle.r, 1e-12);
    EXPECT_NEAR(std::hypot(1.0 - circle.o.x, 1.0 - circle.o.y), circle.r, 1e-12);
    // Points on one line have no circle, nor do three points of which two coincide, as in the next
    // check.
    EXPECT_FALSE(Geometry::Circle_3Pt({0.0, 0.0}, {1.0, 1.0}, {2.0, 2.0}, &circle));
    EXPECT_FALSE(Geometry::Circle_3Pt({0.0, 0.0}, {0.0, 0.0}, {2.0, 1.0}, &circle));
    EXPECT_NEAR(circle.o.x, 1.0, 1e-12);  // left as it was
}

}  // namespace
