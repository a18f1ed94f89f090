// The figures' point input, driven by scripted clicks as a user would draw.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "CAreaArc3PointTrace.h"
#include "CAreaArcCenterTrace.h"
#include "CAreaArcTrace.h"
#include "CAreaCircleTrace.h"
#include "CAreaEllipseTrace.h"
#include "CAreaRectTrace.h"
#include "CAreaTrapezoidTrace.h"
#include "CAreaTriangleTrace.h"
#include "HostFixture.h"
#include "UniStringPrint.h"

namespace {

// The traces are run directly, without a figure or a placed object. The scripted host answers each
// input and records the request, with its prompt and start point, and the rubber lines and arcs
// drawn meanwhile.
class CAreaTraceTest : public HostFixture {
protected:
    // Traces can be passed straight in, since each of them is itself the list of points it
    // collected. The order is part of the result.
    static void ExpectPoints(const CKivAreaCoord2D& points, std::vector<CKivCoord2D> expected)
    {
        ASSERT_EQ(points.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(points[i].x, expected[i].x, 1e-12) << "point " << i;
            EXPECT_NEAR(points[i].y, expected[i].y, 1e-12) << "point " << i;
        }
    }

    // Requests pile up over the traces of one test, so the prompts of a single trace must be read
    // before the next one runs.
    static std::vector<GS::UniString> Prompts()
    {
        std::vector<GS::UniString> prompts;
        for (const HostInputRequest& request : HostInput::Requests()) prompts.push_back(request.prompt);
        return prompts;
    }

    // The rubber lines of the last rubber-band call, as (x1, y1, x2, y2).
    static std::vector<std::array<double, 4>> LastFrameLines()
    {
        std::vector<std::array<double, 4>> lines;
        for (const HostRubberLine& line : HostInput::RubberLines()) {
            // Frames are numbered from 1, so the number of frames drawn so far is also the number
            // of the last one.
            if (line.frame != HostInput::RubberFrames()) continue;
            // The draw mode is checked on every line that passes through here, so tests using this
            // helper need not repeat it.
            EXPECT_EQ(line.line.drawmode, 2);
            lines.push_back({line.line.c1.x, line.line.c1.y, line.line.c2.x, line.line.c2.y});
        }
        return lines;
    }
};

TEST_F(CAreaTraceTest, TriangleFollowsTheCursorAndEndsCounterClockwise)
{
    HostInput::Click(0.0, 0.0);
    HostInput::Click(4.0, 0.0);
    // The list holds cursor positions seen before the click. The rubber band is drawn once at (2,
    // 2) and once more at the clicked point, which makes the two frames expected below.
    HostInput::Click(API_Coord3D{1.0, 3.0, 0.5}, {{2.0, 2.0, 0.5}});
    CAreaTriangleTrace trace;
    ASSERT_EQ(trace.Trace(), NoError);
    ExpectPoints(trace, {{0, 0}, {4, 0}, {1, 3}});
    // Base 4 times height 3, halved.
    EXPECT_DOUBLE_EQ(trace.area, 6.0);
    EXPECT_EQ(Prompts(), (std::vector<GS::UniString>{u"第1点目の頂点を指定してください", u"第2点目の頂点を指定してください",
                                                     u"第3点目の頂点を指定してください"}));
    // The line input starts at the first vertex; the closed triangle follows the cursor.
    EXPECT_DOUBLE_EQ(HostInput::Requests()[1].start.x, 0.0);
    EXPECT_EQ(HostInput::RubberFrames(), 2);
    using L = std::array<double, 4>;
    // The outline is drawn as a closed loop that starts at the cursor: cursor to first vertex,
    // first to second, second back to the cursor.
    EXPECT_EQ(LastFrameLines(), (std::vector<L>{{1, 3, 0, 0}, {0, 0, 4, 0}, {4, 0, 1, 3}}));
    // The height of the lines follows the cursor's z, although the stored points are flat.
    EXPECT_EQ(HostInput::RubberLines().back().line.c1.z, 0.5);

    // Drawn clockwise, the vertices are reversed.
    HostInput::Click(0.0, 0.0);
    HostInput::Click(1.0, 3.0);
    HostInput::Click(4.0, 0.0);
    ASSERT_EQ(trace.Trace(), NoError);
    // The whole list is turned round, so the last click comes first and the first click last. Code
    // that relies on the order of the clicks cannot assume that the first point is the first
    // click.
    ExpectPoints(trace, {{4, 0}, {1, 3}, {0, 0}});
}

TEST_F(CAreaTraceTest, TheThirdVertexIsWhereTheRubberBandLastSawTheCursor)
{
    HostInput::Click(0.0, 0.0);
    HostInput::Click(4.0, 0.0);
    // The two positions differ by 0.1 in y. The vertex must be (1, 3), the point the user saw in
    // the rubber band, and not (1, 2.9).
    HostInput::SnappedClick({1.0, 3.0, 0.0}, {1.0, 2.9, 0.0});
    CAreaTriangleTrace trace;
    ASSERT_EQ(trace.Trace(), NoError);
    ExpectPoints(trace, {{0, 0}, {4, 0}, {1, 3}});
}

// Every trace, cancelled at each of its inputs, ends with the host's cancel code.
TEST_F(CAreaTraceTest, ACancelAtAnyInputEndsTheTrace)
{
    // Each case builds a fresh trace per call, so no points carry over from the attempt before.
    // The count of inputs must match what the trace really asks for.
    struct Case {
        const char* name;
        int inputs;
        std::function<int()> trace;
    };
    const Case cases[] = {
        {"triangle", 3, [] { return CAreaTriangleTrace().Trace(); }},
        {"rectangle", 2, [] { return CAreaRectTrace().Trace(); }},
        {"slant rectangle", 3, [] { return CAreaRectSlantTrace().Trace(); }},
        {"circle", 2, [] { return CAreaCircleTrace().Trace(); }},
        {"arc by three points", 3, [] { return CAreaArc3PointTrace().Trace(); }},
        {"arc by centre", 3, [] { return CAreaArcCenterTrace().Trace(); }},
        {"arc", 3, [] { return CAreaArcTrace().Trace(); }},
        {"trapezoid", 4, [] { return CAreaTrapezoidTrace().Trace(); }},
        {"ellipse", 3, [] { return CAreaEllipseTrace().Trace(); }},
    };
    for (const Case& c : cases) {
        // The step is the number of inputs answered before the cancel: the triangle is cancelled
        // after 0, 1 and 2 clicks.
        for (int step = 0; step < c.inputs; ++step) {
            // The clicks (1, 0), (2, 2), (3, 4) are all different, so a trace is not stopped early
            // by two equal points.
            for (int i = 0; i < step; ++i) HostInput::Click(1.0 + i, 2.0 * i);
            HostInput::Cancel();
            EXPECT_EQ(c.trace(), APIERR_CANCEL) << c.name << " cancelled at input " << step + 1;
            // An empty queue shows that the cancel was consumed. A trace that gave up sooner would
            // leave answers behind for the next attempt.
            EXPECT_EQ(HostInput::Pending(), 0u) << c.name;
        }
        // A script with nothing left counts as a cancel too, so a trace that asks for one input
        // too many fails instead of waiting.
        EXPECT_EQ(c.trace(), APIERR_CANCEL) << c.name << " with no answer at all";
    }
}

TEST_F(CAreaTraceTest, RectanglesAlongTheAxesAndRotated)
{
    HostInput::Click(2.0, 1.0);
    HostInput::Click(5.0, 3.0);
    CAreaRectTrace rect;
    ASSERT_EQ(rect.Trace(), NoError);
    // Two clicks give four corners, counter-clockwise from the lower left. The closing coordinate
    // of the host's polygon is not kept.
    ExpectPoints(rect, {{2, 1}, {5, 1}, {5, 3}, {2, 3}});
    ASSERT_EQ(HostInput::Requests().size(), 2u);
    // Only the first corner is a plain point input. The second request is the host's own rectangle
    // input, started at that corner.
    EXPECT_EQ(HostInput::Requests()[1].method, APIPolyGetMethod_Rect);
    EXPECT_EQ(HostInput::Requests()[1].prompt, GS::UniString(u"第2点目の頂点を指定してください"));
    EXPECT_DOUBLE_EQ(HostInput::Requests()[1].start.x, 2.0);

    // Dragged to the lower left: the corners still run counter-clockwise.
    HostInput::Click(5.0, 3.0);
    HostInput::Click(2.0, 1.0);
    ASSERT_EQ(rect.Trace(), NoError);
    // Area() carries a sign and is positive for counter-clockwise corners, so this checks the
    // direction, while the field area holds the size, 3 × 2 = 6.
    EXPECT_GT(rect.Area(), 0.0);
    EXPECT_DOUBLE_EQ(rect.area, 6.0);

    HostInput::Click(0.0, 0.0);
    HostInput::Click(3.0, 4.0);
    // The third click is square to the first side, so the remaining corner is (3, 4) + (-4, 3) =
    // (-1, 7).
    HostInput::Click(-4.0, 3.0);
    CAreaRectSlantTrace slant;
    ASSERT_EQ(slant.Trace(), NoError);
    ExpectPoints(slant, {{0, 0}, {3, 4}, {-1, 7}, {-4, 3}});
    EXPECT_EQ(HostInput::Requests().back().method, APIPolyGetMethod_RotRect);
    // A polygon answer comes with memory that the trace has to release; none may be left after
    // three traces.
    EXPECT_EQ(PlatformLiveMemoryBlocks(), 0u);
}

TEST_F(CAreaTraceTest, ARectangleAnswerWithoutFourCornersMakesNoCorners)
{
    HostInput::Click(2.0, 1.0);
    // Closed by repeating the first point, these four coordinates are a triangle.
    HostInput::Polygon({{2.0, 1.0}, {5.0, 1.0}, {5.0, 3.0}, {2.0, 1.0}});
    CAreaRectTrace rect;
    EXPECT_EQ(rect.Trace(), APIERR_CANCEL);
    HostInput::Click(2.0, 1.0);
    // Six coordinates are five corners, because (2, 2) is an extra point on the left side. The
    // shape is still a rectangle, but the trace goes by the count and refuses it.
    HostInput::Polygon({{2.0, 1.0}, {5.0, 1.0}, {5.0, 3.0}, {2.0, 3.0}, {2.0, 2.0}, {2.0, 1.0}});
    CAreaRectSlantTrace slant;
    EXPECT_EQ(slant.Trace(), APIERR_CANCEL);
    // The refusals must release the polygon's memory too, not only the successful path.
    EXPECT_EQ(PlatformLiveMemoryBlocks(), 0u);
}

TEST_F(CAreaTraceTest, CircleDrawsTheWholeCircleThroughTheCursor)
{
    HostInput::Click(1.0, 1.0);
    // The radius is the distance from the centre: 1 while the cursor is at (2, 1), then hypot(3,
    // 4) = 5 at the click.
    HostInput::Click(API_Coord3D{4.0, 5.0, 0.25}, {{2.0, 1.0, 0.25}});
    CAreaCircleTrace trace;
    ASSERT_EQ(trace.Trace(), NoError);
    // The result is the centre and the point on the circle, not an outline.
    ExpectPoints(trace, {{1, 1}, {4, 5}});
    EXPECT_EQ(Prompts(), (std::vector<GS::UniString>{u"円の中心点を指定してください", u"円上の点を指定してください"}));
    ASSERT_EQ(HostInput::RubberArcs().size(), 2u);
    const API_RubberArcType& arc = HostInput::RubberArcs()[1].arc;
    EXPECT_DOUBLE_EQ(arc.origC.x, 1.0);
    // As with the triangle, the height comes from the cursor and not from the first click.
    EXPECT_DOUBLE_EQ(arc.origC.z, 0.25);
    EXPECT_DOUBLE_EQ(arc.r, 5.0);
    EXPECT_DOUBLE_EQ(arc.ratio, 1.0);
    // The arc spans 2π, a full circle, wherever it begins; only the difference of the angles is
    // fixed.
    EXPECT_DOUBLE_EQ(arc.endAng - arc.begAng, 6.283185307179586);
    EXPECT_EQ(arc.drawmode, 2);
    EXPECT_DOUBLE_EQ(HostInput::RubberArcs()[0].arc.r, 1.0);
}

TEST_F(CAreaTraceTest, ArcByThreePointsDrawsTheChordAndTheArcThroughTheCursor)
{
    HostInput::Click(0.0, 0.0);
    HostInput::Click(4.0, 0.0);
    // The cursor passes (2, 2) on the left of the chord, (2, 0) on the chord itself and ends at
    // (2, -1) on the right. Three points on one line have no circle, so the middle frame must draw
    // the chord alone.
    HostInput::Click(API_Coord3D{2.0, -1.0, 0.0}, {{2.0, 2.0, 0.0}, {2.0, 0.0, 0.0}});
    CAreaArc3PointTrace trace;
    ASSERT_EQ(trace.Trace(), NoError);
    ExpectPoints(trace, {{0, 0}, {4, 0}, {2, -1}});
    EXPECT_EQ(Prompts()[2], GS::UniString(u"第3点目の頂点を指定してください"));
    // Each call draws the chord; the cursor on the chord gives no arc.
    ASSERT_EQ(HostInput::RubberLines().size(), 3u);
    ASSERT_EQ(HostInput::RubberArcs().size(), 2u);
    const API_RubberArcType& left = HostInput::RubberArcs()[0].arc;  // through (2, 2): centre (2, 0)
    EXPECT_NEAR(left.origC.x, 2.0, 1e-12);
    EXPECT_NEAR(left.origC.y, 0.0, 1e-12);
    // The sign tells the side: false for an arc to the left of the chord, true for one to the
    // right. The begin and end points stay in click order.
    EXPECT_FALSE(left.sign);
    EXPECT_EQ(left.arcForm, 1);
    EXPECT_DOUBLE_EQ(left.begC.x, 0.0);
    EXPECT_DOUBLE_EQ(left.endC.x, 4.0);
    // The centre (2, k) is equally far from (0, 0) and (2, -1): 4 + k² = (k + 1)², so k = 1.5.
    const API_RubberArcType& right = HostInput::RubberArcs()[1].arc;  // through (2, -1): centre (2, 1.5)
    EXPECT_NEAR(right.origC.y, 1.5, 1e-12);
    EXPECT_TRUE(right.sign);
    // The second arc belongs to the third frame, because the second frame drew none.
    EXPECT_EQ(HostInput::RubberArcs()[1].frame, 3);
}

TEST_F(CAreaTraceTest, ArcsByCentreTakeTheArcInputsAnswer)
{
    // Both traces get the same clicks and must return the same points, so one loop covers them.
    for (int kind = 0; kind < 2; ++kind) {
        HostInput::Click(1.0, 1.0);
        HostInput::Click(4.0, 1.0);
        // (1, 9) is 8 from the centre while the radius is 3. The point is kept as given and not
        // moved onto the circle, so only its direction from the centre can be relied on.
        HostInput::Click(1.0, 9.0);
        CAreaArcCenterTrace byCentre;
        CAreaArcTrace sector;
        // The cast gives both branches the common base type; the two trace classes alone would not
        // agree in the conditional.
        CKivAreaCoord2D& points = kind == 0 ? static_cast<CKivAreaCoord2D&>(byCentre) : sector;
        ASSERT_EQ(kind == 0 ? byCentre.Trace() : sector.Trace(), NoError);
        ExpectPoints(points, {{1, 1}, {4, 1}, {1, 9}});
    }
    // Three requests per trace; index 2 is the end of the first arc, taken by the host's arc
    // input, which is given the centre as start and the second click as the arc's beginning.
    ASSERT_EQ(HostInput::Requests().size(), 6u);
    const HostInputRequest& arc = HostInput::Requests()[2];
    EXPECT_EQ(arc.code, APIIo_GetArcID);
    EXPECT_EQ(arc.prompt, GS::UniString(u"円弧の終点を指定してください"));
    EXPECT_TRUE(arc.startGiven);
    EXPECT_DOUBLE_EQ(arc.start.x, 1.0);
    EXPECT_DOUBLE_EQ(arc.arcStart.x, 4.0);
    EXPECT_EQ(HostInput::Requests()[1].prompt, GS::UniString(u"円弧の開始点を指定してください"));
}

TEST_F(CAreaTraceTest, TrapezoidPutsTheFourthVertexOnTheParallel)
{
    HostInput::Click(0.0, 0.0);
    HostInput::Click(4.0, 0.0);
    HostInput::Click(3.0, 2.0);
    // The top must be parallel to the bottom, so the click at (1, 2.5) is brought down to (1, 2),
    // the level of the third vertex.
    HostInput::Click(1.0, 2.5);
    CAreaTrapezoidTrace trace;
    ASSERT_EQ(trace.Trace(), NoError);
    ExpectPoints(trace, {{0, 0}, {4, 0}, {3, 2}, {1, 2}});
    EXPECT_EQ(Prompts()[3], GS::UniString(u"第4点目の頂点を指定してください"));
    using L = std::array<double, 4>;
    // The rubber band already shows the corrected vertex, so the user sees the shape that will be
    // stored.
    EXPECT_EQ(LastFrameLines(), (std::vector<L>{{1, 2, 0, 0}, {0, 0, 4, 0}, {4, 0, 3, 2}, {3, 2, 1, 2}}));
    // While the third vertex is sought, the bottom is drawn.
    EXPECT_EQ(HostInput::RubberLines()[0].frame, 1);
    EXPECT_DOUBLE_EQ(HostInput::RubberLines()[0].line.c2.x, 4.0);

    // A top drawn the same way as the bottom is turned round.
    HostInput::Click(0.0, 0.0);
    HostInput::Click(4.0, 0.0);
    // Bottom and top both run to the right here. Without swapping the last two points the outline
    // would cross itself.
    HostInput::Click(1.0, 2.0);
    HostInput::Click(3.0, 2.0);
    ASSERT_EQ(trace.Trace(), NoError);
    ExpectPoints(trace, {{0, 0}, {4, 0}, {3, 2}, {1, 2}});

    // Drawn clockwise: the top drawn last becomes the first side.
    HostInput::Click(0.0, 0.0);
    HostInput::Click(4.0, 0.0);
    HostInput::Click(3.0, -2.0);
    HostInput::Click(1.0, -2.0);
    ASSERT_EQ(trace.Trace(), NoError);
    // The whole list is reversed to make it counter-clockwise, so the bottom now runs from (1, -2)
    // to (3, -2) and is the shorter side.
    ExpectPoints(trace, {{1, -2}, {3, -2}, {4, 0}, {0, 0}});
}

TEST_F(CAreaTraceTest, EllipseDrawsBothAxes)
{
    HostInput::Click(1.0, 1.0);
    HostInput::Click(4.0, 1.0);
    // The cursor at (2, 1) lies on the X axis and leaves the Y axis without length, so frame 1 has
    // one line and frame 2 has two.
    HostInput::Click(API_Coord3D{2.0, 3.0, 0.0}, {{2.0, 1.0, 0.0}});
    CAreaEllipseTrace trace;
    ASSERT_EQ(trace.Trace(), NoError);
    // The third point is stored as clicked; that it is not at a right angle to the X axis is left
    // to whoever uses the points.
    ExpectPoints(trace, {{1, 1}, {4, 1}, {2, 3}});
    EXPECT_EQ(Prompts(), (std::vector<GS::UniString>{u"楕円の中心点を指定してください", u"楕円のX軸上頂点を指定してください",
                                                     u"楕円のY軸上頂点を指定してください"}));
    using L = std::array<double, 4>;
    // On the X axis the cursor shows that axis only; off it, the Y axis too.
    ASSERT_EQ(HostInput::RubberLines().size(), 3u);
    EXPECT_EQ(HostInput::RubberLines()[0].frame, 1);
    // The half axes are 4 − 1 = 3 and 3 − 1 = 2, each mirrored through the centre (1, 1). Only the
    // click's distance from the X axis counts, not its x of 2.
    EXPECT_EQ(LastFrameLines(), (std::vector<L>{{-2, 1, 4, 1}, {1, 3, 1, -1}}));
}

}  // namespace
