// Outlines with arcs read from zones, fills, slabs and polylines placed in the
// host, measured against areas worked out by hand; outlines split into wall
// lines and arcs.
#include "CGSElementMemo.h"
#include "CGSUtil.h"
#include "HostFixture.h"
#include "HostPolygonShapes.h"

#include "CKivCoord3DCrsPntArray.h"
#include "CKivWallArc.h"
#include "CKivWallLine.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// Circular segment cut off by the chord of an arc of the given sweep: r²/2 (θ - sin θ)
// with r = chord / (2 sin(θ/2)).
double Segment(double chord, double sweep)
{
    const double r = chord / (2 * std::sin(sweep / 2));
    return r * r / 2 * (sweep - std::sin(sweep));
}

// A shape: its contours as drawn (outer counter-clockwise, holes clockwise) and
// its area worked out independently.
struct Shape {
    std::string name;
    std::vector<Contour> contours;
    double area;
};

void PrintTo(const Shape& shape, std::ostream* os)
{
    *os << shape.name;
}

std::vector<Shape> Shapes()
{
    // The outer 4 x 4 square's right edge bulges out by an arc of 2π/3; the
    // hole's left edge bulges into the solid (the hole grows) by a quarter arc.
    Contour outer = Square(0, 0, 4);
    outer.arcs = {{1, 2 * kPi / 3}};
    Contour hole = Reversed(Square(1, 1, 1));  // (1,1) (1,2) (2,2) (2,1)
    hole.arcs = {{0, -kPi / 2}};
    Contour second = Reversed(Square(2.5, 2.5, 1));
    second.arcs = {{2, kPi / 3}};  // (3.5,3.5) -> (3.5,2.5) bulges into the hole (the hole shrinks)

    return {
        {"Rectangle", {Contour{{{0, 0}, {3, 0}, {3, 2}, {0, 2}}, {}}}, 6.0},
        {"OutwardQuarterBay", {Contour{{{0, 0}, {2, 0}, {2, 1}, {3, 2}, {2, 2}, {0, 2}}, {{2, kPi / 2}}}},
         4.0 + kPi / 4},
        {"InwardArc", {Contour{Square(0, 0, 2).points, {{2, -kPi / 2}}}}, 4.0 - Segment(2, kPi / 2)},
        {"ArcBeyondAHalfTurn", {Contour{Square(0, 0, 2).points, {{2, 3 * kPi / 2}}}}, 5.0 + 3 * kPi / 2},
        {"HalfCircle", {Contour{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{1, kPi}}}}, 2.0 + kPi / 8},
        {"HolesWithArcs",
         {outer, hole, second},
         16.0 + Segment(4, 2 * kPi / 3) - (1.0 + Segment(1, kPi / 2)) - (1.0 - Segment(1, kPi / 3))},
    };
}

using Case = std::tuple<Shape, API_ElemTypeID, bool /*drawn reversed*/, bool /*arcs recorded backward*/>;

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    const auto& [shape, type, reversed, backward] = info.param;
    std::string name = shape.name;
    name += type == API_ZoneID ? "Zone" : type == API_HatchID ? "Fill" : type == API_SlabID ? "Slab" : "Polyline";
    name += reversed ? "Reversed" : "AsDrawn";
    name += backward ? "Backward" : "Forward";
    return name;
}

class OutlineAreas : public HostFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(OutlineAreas, MatchTheShape)
{
    const auto& [shape, type, reversed, backward] = GetParam();
    std::vector<Contour> drawn = shape.contours;
    if (reversed) {
        for (Contour& c : drawn) c = Reversed(c);
    }
    const API_Guid guid = Place(type, PolygonMemo(drawn, backward));
    const std::size_t blocks = PlatformLiveMemoryBlocks();

    std::vector<CKivCoord3DCrsPntArray> outlines;
    if (type == API_ZoneID) {
        API_Element zone = {};
        zone.header.guid = guid;
        ASSERT_EQ(ACAPI_Element_Get(&zone), NoError);
        outlines = CGSUtil::ZoneToKivArea2(zone.zone, true);
        const std::vector<CKivCoord3DCrsPntArray> outer = CGSUtil::ZoneToKivArea2(zone.zone, false);
        ASSERT_EQ(outer.size(), 1U);
        EXPECT_EQ(outer[0], outlines.at(0));
        double hostArea = 0;
        ASSERT_EQ(CGSUtil::GetZoneArea2(guid, &hostArea), NoError);
        EXPECT_NEAR(hostArea, shape.area, 1e-9);
    } else {
        CGSElementMemo memo;
        ASSERT_EQ(ACAPI_Element_GetMemo(guid, memo.Get()), NoError);
        const Int32 nArcs = static_cast<Int32>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(memo->parcs)) /
                                               GSSize(sizeof(API_PolyArc)));
        const int contours = static_cast<int>(drawn.size());
        for (int c = 0; c < contours; ++c) {
            outlines.push_back(CGSUtil::MemoToKivArea2(*memo->coords, *memo->pends, *memo->parcs, nArcs, c));
        }
    }
    EXPECT_EQ(PlatformLiveMemoryBlocks(), blocks) << "host memory left behind";

    ASSERT_EQ(outlines.size(), shape.contours.size());
    double total = 0;
    for (std::size_t c = 0; c < outlines.size(); ++c) {
        const double area = outlines[c].GetArea();
        if (c == 0) {
            EXPECT_GT(area, 0.0) << "outer contour counter-clockwise";
        } else {
            EXPECT_LT(area, 0.0) << "hole clockwise";
        }
        total += area;
        // Closed, its ends points, every arc centre between two points.
        ASSERT_GE(outlines[c].size(), 4U);
        EXPECT_EQ(outlines[c].front().kind, CKivCoord3DCrsPnt::POINT);
        EXPECT_EQ(outlines[c].back().kind, CKivCoord3DCrsPnt::POINT);
        EXPECT_EQ(static_cast<CKivCoord3D>(outlines[c].front()), static_cast<CKivCoord3D>(outlines[c].back()));
        std::size_t centres = 0;
        for (std::size_t i = 1; i + 1 < outlines[c].size(); ++i) {
            if (!outlines[c][i].IsCenter()) continue;
            ++centres;
            EXPECT_FALSE(outlines[c][i - 1].IsCenter());
            EXPECT_FALSE(outlines[c][i + 1].IsCenter());
        }
        EXPECT_EQ(centres, shape.contours[c].arcs.size());
    }
    EXPECT_NEAR(total, shape.area, 1e-9);
}

// Every shape in every element kind (a polyline has no holes), drawn either way
// round, its arcs recorded either way.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Shape& shape : Shapes()) {
        for (API_ElemTypeID type : {API_ZoneID, API_HatchID, API_SlabID, API_PolyLineID}) {
            if (type == API_PolyLineID && shape.contours.size() > 1) continue;
            for (bool reversed : {false, true}) {
                for (bool backward : {false, true}) cases.emplace_back(shape, type, reversed, backward);
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(CGSUtil, OutlineAreas, ::testing::ValuesIn(Cases()), CaseName);

class CGSUtilOutlineTest : public HostFixture {
protected:
    static API_ZoneType ZoneRecord(const API_Guid& guid)
    {
        API_Element element = {};
        element.header.guid = guid;
        EXPECT_EQ(ACAPI_Element_Get(&element), NoError);
        return element.zone;
    }
};

TEST_F(CGSUtilOutlineTest, ClockwiseRectangleZoneComesBackCounterClockwise)
{
    const API_Guid zone = Place(API_ZoneID, PolygonMemo({Reversed(Contour{{{0, 0}, {3, 0}, {3, 2}, {0, 2}}, {}})}));
    API_ZoneType record = ZoneRecord(zone);
    const auto outlines = CGSUtil::ZoneToKivArea2(record, true);
    ASSERT_EQ(outlines.size(), 1U);
    const std::vector<CKivCoord3D> expected = {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    ASSERT_EQ(outlines[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(outlines[0][i].kind, CKivCoord3DCrsPnt::POINT) << i;
        EXPECT_EQ(static_cast<CKivCoord3D>(outlines[0][i]), expected[i]) << i;
    }
}

TEST_F(CGSUtilOutlineTest, HalfCircleCentreStandsAfterItsFirstPointEitherRecordWay)
{
    // Counter-clockwise contour (1-based coordinates 1..5); the edge from
    // coordinate 2 to 3 is a half circle bulging outward.
    const std::vector<API_Coord> coords = {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    int ends[] = {0, 5};
    for (API_PolyArc arc : {API_PolyArc{2, 3, kPi}, API_PolyArc{3, 2, -kPi}}) {
        const CKivCoord3DCrsPntArray outline =
            CGSUtil::MemoToKivArea2(const_cast<API_Coord*>(coords.data()), ends, &arc, 1, 0);
        ASSERT_EQ(outline.size(), 6U);
        EXPECT_EQ(outline[2].kind, CKivCoord3DCrsPnt::CENTER_CCW);
        EXPECT_EQ(static_cast<CKivCoord3D>(outline[2]), CKivCoord3D(2, 1, 0));
        EXPECT_NEAR(outline.GetArea(), 4 + kPi / 2, 1e-12);
    }
    // The first record of an edge counts; a record between points that are not
    // neighbours is no edge.
    API_PolyArc several[] = {{1, 3, 1.0}, {3, 2, -kPi}, {2, 3, 0.5}};
    const CKivCoord3DCrsPntArray first =
        CGSUtil::MemoToKivArea2(const_cast<API_Coord*>(coords.data()), ends, several, 3, 0);
    ASSERT_EQ(first.size(), 6U);
    EXPECT_EQ(static_cast<CKivCoord3D>(first[2]), CKivCoord3D(2, 1, 0));
    EXPECT_EQ(first[1].kind, CKivCoord3DCrsPnt::POINT);
    // A sweep below 1e-5 leaves the edge straight.
    API_PolyArc flat{2, 3, 9e-6};
    const CKivCoord3DCrsPntArray outline =
        CGSUtil::MemoToKivArea2(const_cast<API_Coord*>(coords.data()), ends, &flat, 1, 0);
    EXPECT_EQ(outline.size(), 5U);
}

TEST_F(CGSUtilOutlineTest, ZoneHoleIsTakenOnlyWhenAllContoursAreAsked)
{
    const API_Guid zone = Place(API_ZoneID, PolygonMemo({Square(0, 0, 4), Square(1, 1, 1)}));
    API_ZoneType record = ZoneRecord(zone);
    const auto all = CGSUtil::ZoneToKivArea2(record, true);
    ASSERT_EQ(all.size(), 2U);
    EXPECT_DOUBLE_EQ(all[0].GetArea(), 16.0);
    EXPECT_DOUBLE_EQ(all[1].GetArea(), -1.0);
    const auto outer = CGSUtil::ZoneToKivArea2(record, false);
    ASSERT_EQ(outer.size(), 1U);
    EXPECT_DOUBLE_EQ(outer[0].GetArea(), 16.0);
}

TEST_F(CGSUtilOutlineTest, ReferencePolygonIsTakenWhenTheZoneIsNotManual)
{
    HostMemo memo = PolygonMemo({Square(0, 0, 4)});
    const HostMemo reference = PolygonMemo({Square(0, 0, 3), Square(1, 1, 1)});
    memo.addCoords = reference.coords;
    memo.addPends = reference.pends;
    memo.addParcs = reference.parcs;
    API_Element element = {};
    element.header.typeID = API_ZoneID;
    element.header.layer = 1;
    element.zone.refPolyUsed = true;
    element.zone.refPoly = API_Polygon{10, 2, 0};
    const API_Guid zone = HostElements::Add(element, memo);
    API_ZoneType record = ZoneRecord(zone);

    auto outlines = CGSUtil::ZoneToKivArea2(record, true);
    ASSERT_EQ(outlines.size(), 2U);
    EXPECT_DOUBLE_EQ(outlines[0].GetArea(), 9.0);
    record.manual = true;
    outlines = CGSUtil::ZoneToKivArea2(record, true);
    ASSERT_EQ(outlines.size(), 1U);
    EXPECT_DOUBLE_EQ(outlines[0].GetArea(), 16.0);
    record.manual = false;
    record.refPoly.nSubPolys = 0;
    EXPECT_TRUE(CGSUtil::ZoneToKivArea2(record, true).empty());
    // A count in the record beyond what the memo holds is held to the memo.
    record.refPoly.nSubPolys = 7;
    record.refPoly.nArcs = 9;
    EXPECT_EQ(CGSUtil::ZoneToKivArea2(record, true).size(), 2U);
}

TEST_F(CGSUtilOutlineTest, UnreadableZoneGivesNoOutline)
{
    const API_Guid zone = Place(API_ZoneID, PolygonMemo({Square(0, 0, 4)}));
    API_ZoneType record = ZoneRecord(zone);
    const std::size_t blocks = PlatformLiveMemoryBlocks();
    HostFaults::FailNext(HostOp::ElementGetMemo, APIERR_MEMFULL);
    EXPECT_TRUE(CGSUtil::ZoneToKivArea2(record, true).empty());
    record.head.guid.time_low ^= 0x5555;
    EXPECT_TRUE(CGSUtil::ZoneToKivArea2(record, true).empty());
    EXPECT_EQ(PlatformLiveMemoryBlocks(), blocks);

    CKivWallLineArray lines;
    CKivWallArcArray arcs;
    EXPECT_EQ(CGSUtil::ZoneToLineArc(record, lines, arcs), NoError);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(arcs.empty());
}

TEST_F(CGSUtilOutlineTest, OutlinesSplitIntoWallLinesAndArcs)
{
    // Outer square with an outward arc on its right edge, a hole whose edge
    // bulges into the solid.
    Contour outer = Square(0, 0, 4);
    outer.arcs = {{1, kPi / 2}};
    Contour hole = Reversed(Square(1, 1, 1));
    hole.arcs = {{0, -kPi / 2}};
    const API_Guid zone = Place(API_ZoneID, PolygonMemo({outer, hole}));
    API_ZoneType record = ZoneRecord(zone);
    const auto outlines = CGSUtil::ZoneToKivArea2(record, true);

    CKivWallLineArray lines;
    CKivWallArcArray arcs;
    CGSUtil::AreaToLineArc(outlines, lines, arcs);
    ASSERT_EQ(lines.size(), 6U);
    ASSERT_EQ(arcs.size(), 2U);
    // Counter-clockwise arc (kind 1): turning sense set, inner clear; clockwise
    // arc (kind 2): the other way round.
    EXPECT_EQ(arcs[0].begin, CKivCoord2D(4, 0));
    EXPECT_EQ(arcs[0].end, CKivCoord2D(4, 4));
    EXPECT_EQ(arcs[0].centre, CKivCoord2D(2, 2));
    EXPECT_TRUE(arcs[0].ccw);
    EXPECT_FALSE(arcs[0].inner);
    EXPECT_EQ(arcs[1].begin, CKivCoord2D(1, 1));
    EXPECT_EQ(arcs[1].end, CKivCoord2D(1, 2));
    EXPECT_EQ(arcs[1].centre, CKivCoord2D(1.5, 1.5));
    EXPECT_FALSE(arcs[1].ccw);
    EXPECT_TRUE(arcs[1].inner);
    EXPECT_EQ(lines[0].begin, CKivCoord2D(0, 0));
    EXPECT_EQ(lines[0].end, CKivCoord2D(4, 0));
    for (const CKivWallLine& line : lines) EXPECT_FALSE(line.inner);

    // The zone form takes the outer contour only, appending to the lists.
    EXPECT_EQ(CGSUtil::ZoneToLineArc(record, lines, arcs), NoError);
    EXPECT_EQ(lines.size(), 9U);
    EXPECT_EQ(arcs.size(), 3U);
}

TEST_F(CGSUtilOutlineTest, ShortOrUnfinishedOutlinesGiveWhatTheyHold)
{
    CKivWallLineArray lines;
    CKivWallArcArray arcs;
    CGSUtil::AreaToLineArc(static_cast<const CKivCoord3DCrsPntArray*>(nullptr), lines, arcs);
    CKivCoord3DCrsPntArray outline;
    outline.Append(CKivCoord3D(0, 0, 0));
    CGSUtil::AreaToLineArc(&outline, lines, arcs);
    EXPECT_TRUE(lines.empty());

    // A centre in the last place has no end: the lines before it are kept.
    outline.Append(CKivCoord3D(2, 0, 0));
    outline.Append(CKivCoord3D(2, 0.0003, 0));  // nearly equal ends: no line
    outline.AddCenter(CKivCoord3D(1, 1, 0));
    CGSUtil::AreaToLineArc(&outline, lines, arcs);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].end, CKivCoord2D(2, 0));
    EXPECT_TRUE(arcs.empty());
}

}  // namespace
