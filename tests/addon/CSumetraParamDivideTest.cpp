// Rooms divided into figures: every piece placed as its figure object, the pieces tiling the room, their areas
// summing to the room's, their numbers and formulas; the cutting rules on small polygons; degenerate outlines.
#include <algorithm>
#include <array>
#include <set>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "CAreaEllipse.h"
#include "CAngleArray.h"
#include "CAreaEllipseTrace.h"
#include "CKivCoord3DCrsPntArray.h"
#include "DivisionFixture.h"
#include "PlatformState.hpp"

namespace {

// Checks how room outlines become area figures, from the bare polygon cuts up to the placed
// objects. DivideRoom splits each contour into arcs and a straight polygon, adds the arcs, then
// cuts the polygon into triangles or strips; the work array collects each figure with its
// operator. Shapes reads the placed objects back, so area and tiling are judged by what stands on
// the plan and not by the cutter's own figures. Calls that place figures run inside InCommand,
// while the tests of ToRect1, ToRect2 and Divide3 cut polygons without placing anything.
constexpr double kPi = std::numbers::pi;
using OP = COperatorTable::OPERATOR;
using Cut = CAutoCutType::AUTOCUTTYPE;

// A vertex of a room's outline: a point, or (kind 1 or 2) the centre of the arc from the point before to the
// point after.
struct Vertex {
    double x;
    double y;
    int kind = 0;
};

struct Room {
    const char* name;
    // The outer contour first (as the user drew it), then the openings clockwise, as the host gives them.
    std::vector<std::vector<Vertex>> outlines;
    double area; // worked out by hand
    // Describes the room a second time, independently of its outlines, so that a mistake in
    // splitting the contour cannot hide in the check.
    std::function<bool(CKivCoord2D)> inside;
    // Smallest x, smallest y, largest x, largest y of the region examined. It reaches beyond the
    // room, as 0 to 8 for a room from 1 to 7, so pieces sticking out are noticed too.
    double box[4];
};

bool InPoly(std::vector<CKivCoord2D> poly, CKivCoord2D p) { return PlacedShape::InPolygon(poly, p); }

std::vector<Room> Rooms()
{
    // Distance from the bay's centre (5, 2) to the wall point (6, 1): one along each axis. Its
    // area beyond the wall is r²(θ - sin θ)/2 with r² = 2 and θ = π/2, about 0.571, which makes
    // the room about 24.571.
    const double bayR = std::sqrt(2.0);
    // Distance from (4.5, 1) to (4, 0): 0.5 along x and 1 along y, so r² = 0.25 + 1.
    const double roundR = std::sqrt(1.25);
    // From the centre, the upper end of the arc lies at (-0.5, 1), an angle of about 2.034 from
    // the x axis. The arc is symmetric about that axis, so it sweeps twice as much, about 4.069 or
    // 233 degrees. The room is then the rectangle of 8, the triangle of 0.5 between chord and
    // centre, and the sector of about 2.543.
    const double roundSweep = 2.0 * std::atan2(1.0, -0.5);
    return {
        {"rectangle", {{{1, 2}, {7, 2}, {7, 6}, {1, 6}}}, 24.0,
         [](CKivCoord2D p) { return InPoly({{1, 2}, {7, 2}, {7, 6}, {1, 6}}, p); }, {0, 1, 8, 7}},
        {"L", {{{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 5}, {0, 5}}}, 6.0 * 3.0 + 3.0 * 2.0,
         [](CKivCoord2D p) { return InPoly({{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 5}, {0, 5}}, p); }, {-1, -1, 7, 6}},
        {"U", {{{0, 0}, {9, 0}, {9, 6}, {6, 6}, {6, 2}, {3, 2}, {3, 6}, {0, 6}}}, 9.0 * 6.0 - 3.0 * 4.0,
         [](CKivCoord2D p) { return InPoly({{0, 0}, {9, 0}, {9, 6}, {6, 6}, {6, 2}, {3, 2}, {3, 6}, {0, 6}}, p); },
         {-1, -1, 10, 7}},
        {"corner at 45 degrees", {{{0, 0}, {6, 0}, {6, 3}, {4, 5}, {0, 5}}}, 6.0 * 5.0 - 2.0 * 2.0 / 2.0,
         [](CKivCoord2D p) { return InPoly({{0, 0}, {6, 0}, {6, 3}, {4, 5}, {0, 5}}, p); }, {-1, -1, 7, 6}},
        {"trapezoid", {{{0, 0}, {8, 0}, {6, 3}, {1, 3}}}, (8.0 + 5.0) * 3.0 / 2.0,
         [](CKivCoord2D p) { return InPoly({{0, 0}, {8, 0}, {6, 3}, {1, 3}}, p); }, {-1, -1, 9, 4}},
        // A bay window: the right wall bulges out on a quarter circle about (5, 2) between (6, 1) and (6, 3).
        {"bay window", {{{0, 0}, {6, 0}, {6, 1}, {5, 2, 1}, {6, 3}, {6, 4}, {0, 4}, {0, 0}}},
         24.0 + bayR * bayR * (kPi / 2.0 - 1.0) / 2.0,
         [bayR](CKivCoord2D p) {
             // The whole circle may be tested, because its part left of x = 6 lies within the
             // rectangle anyway; only the bulge is added.
             return InPoly({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, p) || std::hypot(p.x - 5.0, p.y - 2.0) < bayR;
         },
         {-1, -1, 8, 5}},
        // A rounded end of more than a half turn about (4.5, 1) from (4, 0) to (4, 2).
        {"round end", {{{0, 0}, {4, 0}, {4.5, 1, 1}, {4, 2}, {0, 2}, {0, 0}}},
         4.0 * 2.0 + 2.0 * 0.5 / 2.0 + roundR * roundR * roundSweep / 2.0,
         [roundR](CKivCoord2D p) {
             // As with the bay, the part of the circle left of the chord x = 4 already belongs to
             // the rectangle, so the union is exactly the room.
             return InPoly({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, p) || std::hypot(p.x - 4.5, p.y - 1.0) < roundR;
         },
         {-1, -1, 7, 3}},
        // A column in the middle of the room.
        {"hole", {{{0, 0}, {10, 0}, {10, 8}, {0, 8}}, {{4, 3}, {4, 6}, {6, 6}, {6, 3}}}, 80.0 - 6.0,
         [](CKivCoord2D p) {
             // The column is listed counter-clockwise here and clockwise in the outline; both
             // orders describe the same 2 by 3 opening, whose 6 is taken from 80.
             return InPoly({{0, 0}, {10, 0}, {10, 8}, {0, 8}}, p) && !InPoly({{4, 3}, {6, 3}, {6, 6}, {4, 6}}, p);
         },
         {-1, -1, 11, 9}},
        {"L drawn clockwise", {{{0, 5}, {3, 5}, {3, 3}, {6, 3}, {6, 0}, {0, 0}}}, 24.0,
         [](CKivCoord2D p) { return InPoly({{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 5}, {0, 5}}, p); }, {-1, -1, 7, 6}},
    };
}

class CSumetraParamDivideTest : public DivisionFixture {
protected:
    // Divides the room's outlines as the automatic areas do: each contour split into its straight polygon and its
    // arcs, openings turned counter-clockwise and subtracted.
    int DivideRoom(const Room& room, CAutoCutType cut, CArea1ObjectWorkArray& work, int start = 0)
    {
        return InCommand([&]() -> int {
            // Left empty, so no numbers are waiting for reuse and the numbering begins from start.
            CSelectList numbers;
            for (std::size_t k = 0; k < room.outlines.size(); ++k) {
                // With openings switched off, only the outer contour is divided and the room
                // counts as if it had none.
                if (k > 0 && !cut.m_openings) break;
                CKivCoord3DCrsPntArray outline;
                for (const Vertex& v : room.outlines[k]) {
                    outline.push_back(CKivCoord3DCrsPnt(CKivCoord3D(v.x, v.y, 0.0), v.kind));
                }
                // The cutter gets a closed contour. Outlines written with their first point
                // repeated, such as the bay window, are left as they are; a second copy would add
                // an edge of length zero.
                if (outline.front().x != outline.back().x || outline.front().y != outline.back().y) {
                    outline.push_back(outline.front());
                }
                const bool opening = k > 0;
                if (opening) outline.Reverse();
                // An opening swaps both signs. Its polygon and its outward bulges are subtracted,
                // and an arc that cuts into the opening gives its area back to the room.
                const OP plus = opening ? COperatorTable::OPERATOR_MINUS : COperatorTable::OPERATOR_PLUS;
                const OP minus = opening ? COperatorTable::OPERATOR_PLUS : COperatorTable::OPERATOR_MINUS;
                CKivAreaCoord2D polygon;
                CKivAreaCoord2DArray inLarge, inSmall, outLarge, outSmall;
                outline.SeparateToPolygonAndArc(polygon, inLarge, inSmall, outLarge, outSmall);
                const auto arcs = [&](CKivAreaCoord2DArray& pieces, OP op, bool sector) {
                    for (CKivAreaCoord2D& piece : pieces) {
                        // Every arc asks for start again and not for the number after the previous
                        // arc.
                        int number = start;
                        const int err = sector ? param.AddArc(piece, op, &work, number, kMark, kStyle, 0)
                                               : param.AddArcCenter(piece, op, &work, number, kMark, kStyle, 0);
                        if (err != 0) return err;
                    }
                    return 0;
                };
                // Inward arcs take the sign opposite to the polygon's, outward arcs the same sign.
                // The large ones are added as sectors by AddArc, the small ones by AddArcCenter.
                // The first error ends the division and is returned unchanged.
                if (const int err = arcs(inLarge, minus, true)) return err;
                if (const int err = arcs(outLarge, plus, true)) return err;
                if (const int err = arcs(inSmall, minus, false)) return err;
                if (const int err = arcs(outSmall, plus, false)) return err;
                // The straight polygon comes after the arcs, so in the work array the arcs of a
                // contour stand before its straight pieces. Only ToRect receives the cut settings;
                // the triangles need none of them.
                const int err = cut.m_type == CAutoCutType::CUT_TRIANGLES
                                    ? param.ToTriangle(polygon, plus, &work, numbers, start, kMark, kStyle, 0)
                                    : param.ToRect(polygon, cut, plus, &work, numbers, start, kMark, kStyle, 0);
                if (err != 0) return err;
            }
            return 0;
        });
    }

    static CAutoCutType CutOf(Cut type, bool crossCut = false, bool dominant = true)
    {
        // The openings switch is not touched here, so the area of 74 expected for the room with a
        // column relies on its default being on.
        CAutoCutType cut;
        cut.m_type = type;
        cut.m_crossCut = crossCut;
        cut.m_dominantDirection = dominant;
        return cut;
    }

    // The formula a figure must show for the sizes of its placed object.
    GS::UniString ExpectedFormula(const CArea1Object& figure)
    {
        // The sizes are read from the placed object and not from the figure, so comparing this
        // text with GetEquation checks that the two agree.
        const API_Guid guid = figure.m_object.head.guid;
        const API_ObjectType o = Record(guid);
        switch (figure.m_type) {
        case CArea1Object::TYPE_TRIANGLE:
            return ListText(Mm(o.xRatio)) + u"×" + ListText(Mm(o.yRatio)) + u"÷2";
        case CArea1Object::TYPE_RECTSLANT:
            return ListText(Mm(o.xRatio)) + u"×" + ListText(Mm(o.yRatio));
        case CArea1Object::TYPE_TRAPEZOID:
            // One parallel side is kept as two offsets, and its length is dx2 - dx; the other is
            // the object's width. Sides of 8 and 5 at a height of 3 give (8 + 5) × 3 ÷ 2 = 19.5.
            return u"(" + ListText(Mm(Number(guid, "dx2") - Number(guid, "dx"))) + u"＋" + ListText(Mm(o.xRatio)) +
                   u")×" + ListText(Mm(o.yRatio)) + u"÷2";
        default:
            return GS::UniString(u"(not straight)");
        }
    }

    static constexpr CItemType1Table::ITEMTYPE kMark = CItemType1Table::MARK_CIRCLE;
    static constexpr CItemType2Table::ITEMTYPE kStyle = CItemType2Table::STYLE_NUMBER;
};

TEST_F(CSumetraParamDivideTest, RoomsAreTiledByTheirPiecesWithTheirArea)
{
    for (const Room& room : Rooms()) {
        // Nine rooms with five cuts each. The last two both use the reference cut: once along the
        // dominant edge direction, once across the axis with that direction switched off.
        for (const CAutoCutType cut : {CutOf(CAutoCutType::CUT_TRIANGLES), CutOf(CAutoCutType::CUT_X_STRIPS),
                                       CutOf(CAutoCutType::CUT_Y_STRIPS), CutOf(CAutoCutType::CUT_REFERENCE),
                                       CutOf(CAutoCutType::CUT_REFERENCE, true, false)}) {
            SCOPED_TRACE(std::string(room.name) + ", cut type " + std::to_string(cut.m_type) +
                         (cut.m_crossCut ? " across" : ""));
            CArea1ObjectWorkArray work;
            ASSERT_EQ(DivideRoom(room, cut, work), NoError);
            ASSERT_FALSE(work.empty());
            const std::vector<PlacedShape> shapes = Shapes(work);
            // The pieces of an opening count as negative. The tolerance grows with the number of
            // pieces, 1e-8 for each, since every placed figure brings its own rounding.
            EXPECT_NEAR(SignedArea(shapes), room.area, 1e-8 * static_cast<double>(shapes.size()));
            // The sum alone would not notice an overlap that makes up for a gap of the same size,
            // so points are also compared with the room's own shape.
            ExpectTiling(shapes, room.inside, room.box[0], room.box[1], room.box[2], room.box[3]);
            for (const CArea1ObjectWork& w : work) {
                // Arc figures have formulas of another form; they are covered by the area and
                // tiling checks only.
                if (w.figure->m_type == CArea1Object::TYPE_ARC || w.figure->m_type == CArea1Object::TYPE_ARCCENTER)
                    continue;
                EXPECT_EQ(w.figure->GetEquation(&param, false, 100.0), ExpectedFormula(*w.figure));
            }
            // Every figure is on the floor with its object, and nothing else was placed.
            EXPECT_EQ(Figures(0).size(), work.size());
            // Equal counts on both sides rule out a stray object without a figure as well as a
            // figure without its object.
            EXPECT_EQ(Objects().size(), work.size());
            for (const CArea1ObjectPtr& f : Figures(0)) EXPECT_TRUE(HostElements::Record(f->m_object.head.guid));
            // Clear the plan for the next case.
            CArea1ObjectPtrArray all;
            // The pointers are copied to a separate list, so the list handed over is not the
            // floor's own while figures are being taken from it.
            for (const CArea1ObjectPtr& f : Figures(0)) all.push_back(f);
            ASSERT_EQ(InCommand([&] { return param.DoDeleteArea1(all); }), NoError);
            ASSERT_TRUE(Objects().empty());
        }
    }
}

} // namespace

namespace {

// The pieces' extents as (minX, minY, maxX, maxY), sorted, for comparing cuts without their order.
std::vector<std::array<double, 4>> Extents(const CKivAreaCoord2DArray& pieces)
{
    std::vector<std::array<double, 4>> boxes;
    for (const CKivAreaCoord2D& piece : pieces) {
        // Starts inside out, so that the first point sets all four values.
        std::array<double, 4> box{1e9, 1e9, -1e9, -1e9};
        for (const CKivCoord2D& p : piece) {
            box[0] = std::min(box[0], p.x);
            box[1] = std::min(box[1], p.y);
            box[2] = std::max(box[2], p.x);
            box[3] = std::max(box[3], p.y);
        }
        // Rounded to six decimals, which lets the results be compared with == against boxes
        // written as whole numbers.
        for (double& v : box) v = std::round(v * 1e6) / 1e6;
        boxes.push_back(box);
    }
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

// The inner corner lies at (3, 3), so one cut through it is enough in either direction. The area
// is 24.
const std::vector<CKivCoord2D> kL = {{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 5}, {0, 5}};
// Cut at y = 3: 6 × 3 below and 3 × 2 above, 18 + 6 = 24.
const std::vector<std::array<double, 4>> kLCutAlongX = {{0, 0, 6, 3}, {0, 3, 3, 5}};
// Cut at x = 3: 3 × 5 on the left and 3 × 3 on the right, 15 + 9 = 24.
const std::vector<std::array<double, 4>> kLCutAlongY = {{0, 0, 3, 5}, {3, 0, 6, 3}};

TEST_F(CSumetraParamDivideTest, AxisCutsGoThroughTheInnerCorner)
{
    const struct {
        Cut type;
        bool crossCut;
        std::vector<std::array<double, 4>> pieces;
    } cases[] = {
        {CAutoCutType::CUT_X_STRIPS, false, kLCutAlongX},
        {CAutoCutType::CUT_Y_STRIPS, false, kLCutAlongY},
        // The x axis as the reference: along it, as cut type 2; across it, as cut type 3.
        {CAutoCutType::CUT_REFERENCE, false, kLCutAlongX},
        {CAutoCutType::CUT_REFERENCE, true, kLCutAlongY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.crossCut ? " across" : ""));
        CKivAreaCoord2D polygon = Polygon(kL);
        CKivAreaCoord2DArray pieces;
        if (c.type == CAutoCutType::CUT_REFERENCE) {
            // The dominant direction is switched off, so the reference is the x axis and the
            // result can be compared with the plain strips.
            param.ToRect2(polygon, c.crossCut, false, pieces);
        } else {
            param.ToRect1(polygon, c.type, pieces);
        }
        EXPECT_EQ(Extents(pieces), c.pieces);
        // Cut along y = 3, the lower piece would have the inner corner (3, 3) in the middle of its
        // top side. A count of 4 shows that such points are removed.
        for (const CKivAreaCoord2D& piece : pieces) EXPECT_EQ(piece.size(), 4u);
    }
}

TEST_F(CSumetraParamDivideTest, ARectangleAlongTheAxesIsOneFigureFromItsLowerLeftCorner)
{
    for (const Cut type : {CAutoCutType::CUT_X_STRIPS, CAutoCutType::CUT_Y_STRIPS}) {
        // Started at the upper right corner.
        CKivAreaCoord2D polygon = Polygon({{7, 6}, {1, 6}, {1, 2}, {7, 2}});
        CArea1ObjectWorkArray work;
        CSelectList numbers;
        int start = 0;
        ASSERT_EQ(InCommand([&] {
                      return param.ToRect(polygon, CutOf(type), COperatorTable::OPERATOR_PLUS, &work, numbers, start,
                                          kMark, kStyle, 0);
                  }),
                  NoError);
        ASSERT_EQ(work.size(), 1u);
        ASSERT_EQ(work[0].figure->m_type, CArea1Object::TYPE_RECTSLANT);
        const API_ObjectType o = Record(work[0].figure->m_object.head.guid);
        // The object stands at (1, 2) although the outline begins at (7, 6), and the side of 6
        // comes first in the formula whichever way the strips run.
        EXPECT_EQ(o.pos.x, 1.0);
        EXPECT_EQ(o.pos.y, 2.0);
        EXPECT_EQ(o.angle, 0.0);
        EXPECT_EQ(work[0].figure->GetEquation(&param, false, 100.0), GS::UniString(u"6.000×4.000"));
    }
}

TEST_F(CSumetraParamDivideTest, ATurnedLIsCutAlongItsOwnEdgesOrAlongTheAxes)
{
    const double t = 30.0 * kPi / 180.0;
    std::vector<CKivCoord2D> turned;
    for (const CKivCoord2D& p : kL) {
        // Turned about the origin and then moved by (10, 5), so neither an edge nor a corner keeps
        // a convenient coordinate.
        turned.emplace_back(10.0 + p.x * std::cos(t) - p.y * std::sin(t), 5.0 + p.x * std::sin(t) + p.y * std::cos(t));
    }
    CKivAreaCoord2D polygon = Polygon(turned);
    CArea1ObjectWorkArray work;
    CSelectList numbers;
    int start = 0;
    ASSERT_EQ(InCommand([&] {
                  return param.ToRect(polygon, CutOf(CAutoCutType::CUT_REFERENCE), COperatorTable::OPERATOR_PLUS,
                                      &work, numbers, start, kMark, kStyle, 0);
              }),
              NoError);
    ASSERT_EQ(work.size(), 2u);
    std::multiset<std::pair<long long, long long>> sides;
    for (const CArea1ObjectWork& w : work) {
        ASSERT_EQ(w.figure->m_type, CArea1Object::TYPE_RECTSLANT);
        const API_ObjectType o = Record(w.figure->m_object.head.guid);
        // Compared modulo a right angle, because a rectangle may be placed from either of its
        // sides: 30 and 120 degrees are both along the room's edges.
        EXPECT_NEAR(std::remainder(o.angle - t, kPi / 2.0), 0.0, 1e-9);
        // The smaller side goes first, so it does not matter which one the object calls its width.
        sides.insert(std::minmax(Mm(o.xRatio), Mm(o.yRatio)));
    }
    // Every edge runs at 30° or at right angles to it: cut along 30° through the inner corner.
    EXPECT_EQ(sides, (std::multiset<std::pair<long long, long long>>{{30000, 60000}, {20000, 30000}}));

    // Without the dominant direction the cuts run along the x axis: every corner a cut makes lies at the height
    // of a corner of the room.
    CKivAreaCoord2D again = Polygon(turned);
    // A new polygon, so nothing the first division may have done to the outline can reach this
    // one.
    CKivAreaCoord2DArray pieces;
    param.ToRect2(again, false, false, pieces);
    EXPECT_GE(pieces.size(), 3u);
    double total = 0.0;
    for (CKivAreaCoord2D& piece : pieces) {
        for (const CKivCoord2D& p : piece) {
            const bool corner = std::any_of(turned.begin(), turned.end(), [&](const CKivCoord2D& q) {
                return std::fabs(q.x - p.x) < 1e-9 && std::fabs(q.y - p.y) < 1e-9;
            });
            // A horizontal cut starts at a corner and ends somewhere on another edge. The new
            // point is free in x but has to keep that corner's height.
            const bool level = std::any_of(turned.begin(), turned.end(),
                                           [&](const CKivCoord2D& q) { return std::fabs(q.y - p.y) < 1e-9; });
            EXPECT_TRUE(corner || level) << p.x << ", " << p.y;
        }
        total += piece.Area();
    }
    // Turning and moving leave the area at 24, so the slanted strips still have to add up to it.
    EXPECT_NEAR(total, 24.0, 1e-9);
}

TEST_F(CSumetraParamDivideTest, CutsAcrossAVerticalLineAreLoggedPointByPoint)
{
    // The log is compared from its very beginning, so output of earlier work has to be cleared
    // first.
    PlatformClearDebugOutput();
    CKivAreaCoord2D polygon = Polygon(kL);
    CKivAreaCoord2DArray pieces;
    param.Divide3(polygon, pieces);
    EXPECT_EQ(Extents(pieces), kLCutAlongY);
    const std::string log = PlatformDebugOutput();
    // Finding the text at position 0 means that the log starts with it. Each line gives the index
    // of a point and the number of points, so 0/ 6 is the first of the six corners of the L.
    EXPECT_EQ(log.rfind("Area : 0/ 6:     0.000,      0.000\nArea : 1/ 6:     6.000,      0.000\n", 0), 0u) << log;
    // After the outline, both halves made by the cut are logged too.
    EXPECT_NE(log.find("Area1: 0/"), std::string::npos);
    EXPECT_NE(log.find("Area2: 0/"), std::string::npos);
}

TEST_F(CSumetraParamDivideTest, EdgeDirectionsOfEqualCountTakeTheFirstMet)
{
    CAngleArray angles;
    // 0.3 and 0.3 + 5e-7 are near enough to count as one direction, so five additions leave three
    // entries: 0.3 twice, 0.5 twice, 0.7 once.
    for (const double a : {0.3, 0.5, 0.3 + 5e-7, 0.5, 0.7}) angles.Add(a);
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_EQ(angles[0].count, 2);
    EXPECT_EQ(angles[1].count, 2);
    ASSERT_NE(angles.SearchMaxItem(), nullptr);
    // Compared exactly: the entry keeps the angle it was made with and is not shifted toward the
    // later, slightly different one.
    EXPECT_EQ(angles.SearchMaxItem()->angle, 0.3);
    angles.Add(0.5);
    // A third 0.5 breaks the tie, so a later entry does win once its count is strictly larger.
    EXPECT_EQ(angles.SearchMaxItem()->angle, 0.5);
    // Without any angle there is no entry to point to, and a caller has to expect null.
    EXPECT_EQ(CAngleArray().SearchMaxItem(), nullptr);
}

TEST_F(CSumetraParamDivideTest, FourPointPiecesBecomeRectanglesTrapezoidsOrTriangles)
{
    // In the first two cases only the third corner moves. An offset of 1e-5 still passes as a
    // rectangle; 1e-4 does not, but top and bottom stay parallel, so a trapezoid results. With no
    // parallel pair the piece is split into two triangles.
    const struct {
        const char* name;
        std::vector<CKivCoord2D> points;
        std::vector<CArea1Object::TYPE> kinds;
        // The first case needs a wider limit: its outline has 12 + 3 × 1e-5 / 2, that is 1.5e-5
        // more than the 4 × 3 rectangle placed for it.
        double areaTolerance = 1e-9;
    } cases[] = {
        // Placed from its first corner's two sides: the third corner's offset is not measured.
        {"square within 2e-5", {{0, 0}, {4, 0}, {4.00001, 3}, {0, 3}}, {CArea1Object::TYPE_RECTSLANT}, 2e-5},
        {"off square, antiparallel", {{0, 0}, {4, 0}, {4.0001, 3}, {0, 3}}, {CArea1Object::TYPE_TRAPEZOID}},
        {"antiparallel second pair", {{0, 0}, {4, 0}, {4, 3}, {1, 3}}, {CArea1Object::TYPE_TRAPEZOID}},
        {"nothing parallel", {{0, 0}, {4, 0}, {4.5, 3}, {0, 3.2}},
         {CArea1Object::TYPE_TRIANGLE, CArea1Object::TYPE_TRIANGLE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKivAreaCoord2D piece = Polygon(c.points);
        CArea1ObjectWorkArray work;
        CSelectList numbers;
        int start = 0;
        ASSERT_EQ(InCommand([&] {
                      return param.AddQuad(piece, COperatorTable::OPERATOR_PLUS, &work, numbers, start, kMark, kStyle,
                                           0);
                  }),
                  NoError);
        std::vector<CArea1Object::TYPE> kinds;
        for (const CArea1ObjectWork& w : work) kinds.push_back(w.figure->m_type);
        EXPECT_EQ(kinds, c.kinds);
        // Area is signed by the direction of the outline, so its absolute value is compared with
        // what was placed.
        EXPECT_NEAR(SignedArea(Shapes(work)), std::fabs(Polygon(c.points).Area()), c.areaTolerance);
    }
}

TEST_F(CSumetraParamDivideTest, FiguresAreNumberedInTheOrderMadeFromTheReuseListThenTheStart)
{
    // A polygon of eight corners gives 8 - 2 = 6 triangles, enough to use up the two reusable
    // numbers and go on from start.
    CKivAreaCoord2D polygon = Polygon({{0, 0}, {9, 0}, {9, 6}, {6, 6}, {6, 2}, {3, 2}, {3, 6}, {0, 6}});
    CArea1ObjectWorkArray work;
    CSelectList numbers;
    numbers.push_back(5);
    numbers.push_back(9);
    int start = 12;
    // Set to 40 to keep the internal codes apart from the visible item numbers: the six figures
    // get codes 41 to 46.
    param.m_area1Counter = 40;
    ASSERT_EQ(InCommand([&] {
                  return param.ToTriangle(polygon, COperatorTable::OPERATOR_MINUS, &work, numbers, start,
                                          CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_UPPER, 0);
              }),
              NoError);
    ASSERT_EQ(work.size(), 6u);
    EXPECT_TRUE(numbers.empty());
    // The caller's start is left at 12 although 12 to 15 are now taken; later calls manage because
    // numbers in use are skipped.
    EXPECT_EQ(start, 12);
    // The reuse list is emptied from its front, 5 and then 9, before counting begins at 12.
    const int expected[] = {5, 9, 12, 13, 14, 15};
    for (std::size_t i = 0; i < work.size(); ++i) {
        const CArea1Object& f = *work[i].figure;
        EXPECT_EQ(f.m_itemNo, expected[i]);
        EXPECT_EQ(f.m_code, 41 + static_cast<int>(i));
        EXPECT_EQ(f.m_sortIndex, static_cast<int>(i));
        EXPECT_EQ(f.m_mark, CItemType1Table::MARK_SQUARE);
        EXPECT_EQ(f.m_style, CItemType2Table::STYLE_UPPER);
        EXPECT_EQ(work[i].op, COperatorTable::OPERATOR_MINUS);
        // The floor holds the same object that the work array points to, in the same order, and
        // not a copy.
        EXPECT_EQ(Figures(0)[i].get(), &f);
    }
    EXPECT_EQ(param.m_area1Counter, 46);
    // A number in use is passed over: the next figure asking for 12 gets 16.
    CKivAreaCoord2D more = Polygon({{20, 0}, {22, 0}, {22, 2}});
    int twelve = 12;
    ASSERT_EQ(InCommand([&] {
                  // Without a work array the figure is still made and put on the floor; it is just
                  // not collected for the caller.
                  return param.AddTriangle(more, COperatorTable::OPERATOR_PLUS, nullptr, twelve,
                                           CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_UPPER, 0);
              }),
              NoError);
    EXPECT_EQ(Figures(0).back()->m_itemNo, 16);
}

TEST_F(CSumetraParamDivideTest, FiguresWithoutAreaAreNotKeptButAnEllipseDrawnFlatIs)
{
    // Its height rounds to 0 mm: no area.
    CKivAreaCoord2D sliver = Polygon({{0, 0}, {1, 0}, {0.5, 0.0004}});
    // Its corners lie on one line: no height at all.
    CKivAreaCoord2D flat = Polygon({{0, 0}, {1, 0}, {2, 0}});
    CKivAreaCoord2D thin = Polygon({{0, 0}, {3, 0}, {3, 0.0003}, {0, 0.0003}});
    // All three points coincide, so the arc has neither a radius nor an angle.
    CKivAreaCoord2D noArc = Polygon({{0, 0}, {0, 0}, {0, 0}});
    CArea1ObjectWorkArray work;
    int number = 0;
    // Dropping such a figure is not an error: the call succeeds, yet work array, floor and plan
    // stay empty.
    const auto none = [&](const std::function<int()>& make) {
        EXPECT_EQ(InCommand(make), NoError);
        EXPECT_TRUE(work.empty());
        EXPECT_TRUE(Figures(0).empty());
        EXPECT_TRUE(Objects().empty());
        // A dropped figure must not use up a code either, or the codes of later figures would have
        // gaps.
        EXPECT_EQ(param.m_area1Counter, 0);
    };
    const OP op = COperatorTable::OPERATOR_PLUS;
    none([&] { return param.AddTriangle(sliver, op, &work, number, kMark, kStyle, 0); });
    none([&] { return param.AddTriangle(flat, op, &work, number, kMark, kStyle, 0); });
    none([&] { return param.AddRect(thin, op, &work, number, kMark, kStyle, 0); });
    none([&] { return param.AddArc(noArc, op, &work, number, kMark, kStyle, 0); });
    none([&] { return param.AddArcCenter(noArc, op, &work, number, kMark, kStyle, 0); });

    // The palette draws an ellipse directly: one whose second radius is 0 stays with its object.
    HostInput::Click(0, 0);
    HostInput::Click(2, 0);
    // The third click lies on the line through the first two, so the ellipse gets no second
    // radius.
    HostInput::Click(3, 0);
    std::shared_ptr<CAreaEllipse> ellipse;
    ASSERT_EQ((Draw<CAreaEllipse, CAreaEllipseTrace>(&ellipse)), NoError);
    ASSERT_NE(ellipse, nullptr);
    // The area is 0 just as for the figures dropped above, but what the user draws directly is
    // kept together with its object.
    EXPECT_EQ(ellipse->GetOrgArea(&param), 0);
    EXPECT_EQ(Figures(0).size(), 1u);
    EXPECT_EQ(Objects().size(), 1u);
}

TEST_F(CSumetraParamDivideTest, AStoryWithoutAFloorGetsNoFigure)
{
    CKivAreaCoord2D triangle = Polygon({{0, 0}, {2, 0}, {0, 2}});
    CKivAreaCoord2D rect = Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    CArea1ObjectWorkArray work;
    CSelectList numbers;
    int start = 0;
    EXPECT_EQ(InCommand([&] {
                  // The last argument selects the floor; the project has none at index 7, whereas
                  // the other tests use 0.
                  return param.AddTriangle(triangle, COperatorTable::OPERATOR_PLUS, &work, start, kMark, kStyle, 7);
              }),
              APIERR_BADINDEX);
    EXPECT_EQ(InCommand([&] {
                  return param.ToRect(rect, CutOf(CAutoCutType::CUT_X_STRIPS), COperatorTable::OPERATOR_PLUS, &work,
                                      numbers, start, kMark, kStyle, 7);
              }),
              APIERR_BADINDEX);
    // The missing floor has to be noticed before anything is placed, or an object without a figure
    // would be left on the plan.
    EXPECT_TRUE(work.empty());
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(param.m_area1Counter, 0);
}

TEST_F(CSumetraParamDivideTest, DegenerateOutlinesGiveNoFigure)
{
    // Most of these outlines enclose nothing. The last one does, 4 + 4, but it passes through (2,
    // 2) twice and is turned down as a whole instead of being divided into its two squares.
    const struct {
        const char* name;
        std::vector<CKivCoord2D> points;
    } cases[] = {
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"there and back", {{0, 0}, {4, 0}, {4, 3}, {4, 0}}},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"two points repeated", {{0, 0}, {0, 0}, {5, 5}, {5, 5}, {0, 0}}},
        {"empty", {}},
        {"two points", {{0, 0}, {3, 1}}},
        {"self-touching slivers", {{0, 0}, {4, 0}, {2, 0}, {2, 3}, {2, 0}}},
        {"two squares touching at a corner", {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}, {0, 2}}},
    };
    for (const auto& c : cases) {
        for (const Cut type : {CAutoCutType::CUT_TRIANGLES, CAutoCutType::CUT_X_STRIPS, CAutoCutType::CUT_Y_STRIPS,
                               CAutoCutType::CUT_REFERENCE}) {
            SCOPED_TRACE(std::string(c.name) + ", cut type " + std::to_string(type));
            // Built anew for each cut type, so every one of them starts from the same untouched
            // outline.
            CKivAreaCoord2D polygon = Polygon(c.points);
            CArea1ObjectWorkArray work;
            CSelectList numbers;
            int start = 0;
            // A degenerate outline counts as success with an empty result, so a caller learns of
            // it from the work array and not from the return value.
            EXPECT_EQ(InCommand([&] {
                          return type == CAutoCutType::CUT_TRIANGLES
                                     ? param.ToTriangle(polygon, COperatorTable::OPERATOR_PLUS, &work, numbers, start,
                                                        kMark, kStyle, 0)
                                     : param.ToRect(polygon, CutOf(type), COperatorTable::OPERATOR_PLUS, &work,
                                                    numbers, start, kMark, kStyle, 0);
                      }),
                      NoError);
            EXPECT_TRUE(work.empty());
            EXPECT_TRUE(Objects().empty());
        }
    }
}

} // namespace
