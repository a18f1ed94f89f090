// The road and crossing lists of the main site, derived from its edges: a road quadrilateral in front of every
// road edge, running 5.0 past a convex vertex and trimmed at a straight or reflex one, crossings where roads
// meet at a corner or across a corner cut, rebuilt keeping what the user changed, and raised to the road
// heights.
#include <cmath>
#include <numbers>

#include "CKivHSite.h"
#include "KivCommon.h"

namespace {

// Within 9 degrees of straight.
constexpr double kStraightAngle = std::numbers::pi / 20.0;
// Only the far corners that ChangeRoadStatus sets use this length. Untrimmed near corners, and
// both lines in CalcRoadData, take their ends from point_of_line1, so changing this alone would
// leave the corners of one road out of step.
constexpr double kRoadExtension = 5.0;

// Theta is the interior angle less pi. A square corner gives -pi/2 and so -1, an interior angle of
// 270 degrees gives pi/2 and so 1, and exactly 9 degrees either way still counts as straight.
int ClassifyTurn(double theta)
{
    if (theta < -kStraightAngle) return -1;
    if (theta > kStraightAngle) return 1;
    return 0;
}

CKivCoord2D Plan(const CKivCoord3D& p)
{
    return CKivCoord2D(p.x, p.y);
}

// The height stays 0 until SetRoadHeight fills it in from the edge's road heights.
CKivCoord3D Flat(const CKivCoord2D& p)
{
    return CKivCoord3D(p.x, p.y, 0.0);
}

CKivCoord2D Midpoint(const CKivCoord3D& a, const CKivCoord3D& b)
{
    return CKivCoord2D((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

// The crossing of the line through p and q with the line a-b, kept when it lies within the far line's box.
bool CrossingWithin(const CKivCoord2D& p, const CKivCoord2D& q, const CKivCoord2D& a, const CKivCoord2D& b,
                    const CXYtemp2& far, CKivCoord2D* x)
{
    const KivCoord2DList found = cross_line0(p, q, a, b, nullptr);
    // The box is that of the far line as it stands at the call, not of a and b, so a crossing on
    // the lengthened part past a or b is accepted too. On false x is left untouched and the
    // callers fall back to a or b.
    if (found.empty() || !check_range(far.begin, far.end, found[0], 1e-5)) return false;
    *x = found[0];
    return true;
}

// Links the crossing about to be appended as road k's end crossing and road k2's begin crossing.
void AppendCrossing(CSiteCross& crossings, CSiteRoad& roads, std::size_t k, std::size_t k2,
                    const CSiteCrossTable& crossing)
{
    // The index is taken before the push_back, so it is the place the new crossing will occupy.
    // Linking after appending would point one past it.
    const short index = static_cast<short>(crossings.size());
    roads[k].endCross = index;
    roads[k2].begCross = index;
    crossings.push_back(crossing);
}

} // namespace

int CKivHSite::RoadEdge(const CSiteRoad& roadList, int road) const
{
    if (road < 0 || static_cast<std::size_t>(road) >= roadList.size()) return -1;
    return roadList[static_cast<std::size_t>(road)].edgeNo;
}

// The answer comes from the site's own angle unless the vertex joins two roads and is clearly
// bent. Only then are the far boundaries compared, since roads of different widths can meet at
// another angle than the site edges do.
int CKivHSite::check_point0(int index) const
{
    const double theta = get_pointangle(index) - std::numbers::pi;
    if (-kStraightAngle <= theta && theta <= kStraightAngle) return 0;
    const int prev = Prev(index);
    if (!Edge(prev).IsRoad() || !Edge(index).IsRoad()) return ClassifyTurn(theta);

    // Between two roads the far boundaries decide, in the frame of the previous one.
    const CRoadLineParam f1 = Edge(prev).GetRoadLineParam(true, Edge(index));
    const CRoadLineParam f2 = Edge(index).GetRoadLineParam(true, Edge(Next(index)));
    const CKivCoord2D origin = Plan(f1.begin);
    // In this frame the previous road's far boundary starts at the origin and runs along the x
    // axis, with y positive to its left, so crossing it means y = 0.
    const auto local = [&](const CKivCoord3D& x) {
        return CKivCoord2D((x.x - origin.x) * f1.cos + (x.y - origin.y) * f1.sin,
                           f1.cos * (x.y - origin.y) - f1.sin * (x.x - origin.x));
    };
    const CKivCoord2D b = local(f2.begin);
    const CKivCoord2D e = local(f2.end);
    // A far boundary that keeps its distance from the previous one counts as straight. This also
    // keeps the division below away from zero.
    if (std::fabs(e.y - b.y) <= 0.001) return 0;
    // The line from b to e is followed to y = 0: with b (8, -2) and e (12, 6) this gives x = 8 + 4
    // * 2 / 8 = 9.
    const CKivCoord2D crossing(b.x + (e.x - b.x) * (-b.y) / (e.y - b.y), 0.0);
    return ClassifyTurn(arc_radian1(e, CKivCoord2D(0.0, 0.0), crossing) - std::numbers::pi);
}

int CKivHSite::get_roadflag(int index, int* begin, int* end) const
{
    *begin = check_point0(index);
    *end = check_point0(Next(index));
    if (*begin == -1 && *end == -1) return 0;
    // A straight or reflex vertex trims its end, a convex one leaves it free. A convex begin (-1)
    // with a reflex end (1) gives 1, and two straight vertices give 3.
    return (*begin >= 0 ? 2 : 0) + (*end >= 0 ? 1 : 0);
}

CKivCoord2D CKivHSite::CalcRoadDataPrev(int i, const CKivCoord2D& a, const CKivCoord2D& b, const CXYtemp2& far,
                                        int cls) const
{
    // At a straight vertex the road ends at its own boundary point a. Otherwise the far line is
    // cut where it meets the previous edge, or the previous road's far boundary when that edge is
    // a road.
    if (cls == 0) return a;
    const int prev = Prev(i);
    const CKivSiteTable& e = Edge(prev);
    CKivCoord2D x;
    bool found = false;
    if (!e.IsRoad()) {
        found = CrossingWithin(e, Edge(i), a, b, far, &x);
    } else {
        const CRoadLineParam boundary = e.GetRoadLineParam(true, Edge(i));
        found = CrossingWithin(Plan(boundary.begin), Plan(boundary.end), a, b, far, &x);
    }
    return found ? x : a;
}

// Mirror image of CalcRoadDataPrev, but j is the edge after the road's own edge, not the road's
// edge itself. CalcRoadData passes Next(i).
CKivCoord2D CKivHSite::CalcRoadDataNext(int j, const CKivCoord2D& a, const CKivCoord2D& b, const CXYtemp2& far,
                                        int cls) const
{
    if (cls == 0) return b;
    const CKivSiteTable& e = Edge(j);
    const CKivSiteTable& after = Edge(Next(j));
    CKivCoord2D x;
    bool found = false;
    if (!e.IsRoad()) {
        found = CrossingWithin(e, after, a, b, far, &x);
    } else {
        const CRoadLineParam boundary = e.GetRoadLineParam(true, after);
        found = CrossingWithin(Plan(boundary.begin), Plan(boundary.end), a, b, far, &x);
    }
    return found ? x : b;
}

CSiteRoad CKivHSite::CalcRoadData()
{
    CSiteRoad list;
    for (int i = 0; i < GetSize(); ++i) {
        CKivSiteTable& edge = Edge(i);
        // The road number is an index into the list being built here, so it only fits the roads
        // member once the returned list is stored there, as ResetRoadCrossData does.
        edge.optno = -1;
        if (!edge.IsRoad()) continue;
        edge.optno = static_cast<short>(list.size());
        const CKivCoord2D p = edge;
        const CKivCoord2D q = Edge(Next(i));
        CXYtemp2 nearLine(p, q);
        nearLine.point_of_line1();
        const CRoadLineParam boundary = edge.GetRoadLineParam(true, q);
        const CKivCoord2D a = Plan(boundary.begin);
        const CKivCoord2D b = Plan(boundary.end);
        CXYtemp2 farLine(a, b);
        farLine.point_of_line1();
        int begin = 0;
        int end = 0;
        const int shape = get_roadflag(i, &begin, &end);
        if ((shape & CSiteRoadTable::SHAPE_BEG_TRIMMED) != 0) {
            // The near line was lengthened past the vertex, so a trimmed end is put back on the
            // vertex itself.
            nearLine.begin = p;
            farLine.begin = CalcRoadDataPrev(i, a, b, farLine, begin);
        }
        if ((shape & CSiteRoadTable::SHAPE_END_TRIMMED) != 0) {
            nearLine.end = q;
            // The begin has been settled by now, so the box test for this end uses the far line
            // with its begin already trimmed.
            farLine.end = CalcRoadDataNext(Next(i), a, b, farLine, end);
        }
        CSiteRoadTable road;
        road.edgeNo = static_cast<short>(i);
        // The shape is stored twice: in the low bits as the current shape and four bits higher as
        // the shape it was built with. Shape 2 gives 2 + 32 = 34. ChangeRoadStatus later replaces
        // the low copy only and reads the upper one to see which ends may move.
        road.roadFlag = static_cast<short>(shape + 16 * shape);
        road.nearBeg = Flat(nearLine.begin);
        road.nearEnd = Flat(nearLine.end);
        road.farBeg = Flat(farLine.begin);
        road.farEnd = Flat(farLine.end);
        list.push_back(road);
    }
    return list;
}

// Works on the near lines of the two roads. If they do not cross, only roads on one common line
// can match; if they do, the position of the crossing relative to both edges decides. SetCrossRoad
// makes a crossing for 1 and -1 only.
int CKivHSite::CheckNewCross(const CSiteRoadTable& a, const CSiteRoadTable& b) const
{
    const KivCoord2DList crossing = cross_line0(a.nearBeg, a.nearEnd, b.nearBeg, b.nearEnd, nullptr);
    if (crossing.empty()) {
        if (::check_side(b.nearBeg, b.nearEnd, a.nearBeg) != 0) return 0;
        if (InArea(Midpoint(a.nearEnd, b.nearBeg), 1e-5, 1e-5) == 1) return 0;
        // On a common line, -1 means that b follows on from a's end. With a running from 0 to 10
        // and b from 14 to 24, the gap is 4 against 24 between the outer ends, so the result is
        // -1.
        return length_2point(a.nearEnd, b.nearBeg) <= length_2point(a.nearBeg, b.nearEnd) ? -1 : -2;
    }
    const CKivCoord2D& x = crossing[0];
    const int where = InArea(x, 1e-5, 1e-5);
    if (where == 1) return 0;
    if (where == -1 && (check_sideline(a.edgeNo, x) != 0 || check_sideline(b.edgeNo, x) != 0)) return 0;
    // Distances are taken to the site vertices, not to the road ends, which may be lengthened.
    // With a's edge from (0, 0) to (8, 0) and b's from (10, 2) to (10, 10), the crossing is (10,
    // 0): d1 = 10, d2 = 2, d3 = 2, d4 = 10, so the roads meet across the cut and the result is 1
    // unless a neighbour flag blocks it.
    const double d1 = length_2point(x, Edge(a.edgeNo));
    const double d2 = length_2point(x, Edge(Next(a.edgeNo)));
    const double d3 = length_2point(x, Edge(b.edgeNo));
    const double d4 = length_2point(x, Edge(Next(b.edgeNo)));
    if (d2 > d1 && d3 > d4 && (a.roadFlag & CSiteRoadTable::PREV_ON_PREV_EDGE) == 0 &&
        (b.roadFlag & CSiteRoadTable::NEXT_ON_NEXT_EDGE) == 0)
        return 2;
    if (d1 > d2 && d4 > d3 && (a.roadFlag & CSiteRoadTable::NEXT_ON_NEXT_EDGE) == 0)
        return (b.roadFlag & CSiteRoadTable::PREV_ON_PREV_EDGE) != 0 ? 0 : 1;
    return 0;
}

CSiteCross CKivHSite::SetCrossRoad(CSiteRoad& roadList) const
{
    CSiteCross list;
    const std::size_t m = roadList.size();
    if (m < 2) return list;
    const int n = GetSize();
    for (std::size_t k = 0; k < m; ++k) {
        // Each road is paired with the next one in the list and the last with the first. With two
        // roads both orders are tried: on edges 0 and 1 of a four-edge site, (0, 1) is a shared
        // corner, while (1, 0) goes on to the corner cut test at edge 2.
        const std::size_t k2 = (k + 1) % m;
        CSiteRoadTable& a = roadList[k];
        CSiteRoadTable& b = roadList[k2];
        const int ea = a.edgeNo;
        const int eb = b.edgeNo;
        if (eb == ea + 1 || (ea == n - 1 && eb == 0)) {
            a.roadFlag |= CSiteRoadTable::NEXT_ON_NEXT_EDGE;
            b.roadFlag |= CSiteRoadTable::PREV_ON_PREV_EDGE;
            if ((a.GetShape() & CSiteRoadTable::SHAPE_END_TRIMMED) == 0) {
                CSiteCrossTable crossing;
                crossing.CreateCross(a, b, static_cast<int>(k), static_cast<int>(k2));
                AppendCrossing(list, roadList, k, k2, crossing);
                continue;
            }
            // A trimmed end: the far boundaries are joined where they cross, when that crossing fits.
            const KivCoord2DList x = cross_line0(a.farBeg, a.farEnd, b.farBeg, b.farEnd, nullptr);
            const CKivCoord3D p = x.empty() ? CKivCoord3D() : Flat(x[0]);
            // The empty test must come first, because p is only a placeholder when the far
            // boundaries do not cross.
            if (!x.empty() && a.cross_check(b, p)) {
                a.farEnd = p;
                b.farBeg = p;
            } else {
                a.roadFlag |= CSiteRoadTable::FAR_NOT_JOINED_NEXT;
                b.roadFlag |= CSiteRoadTable::FAR_NOT_JOINED_PREV;
            }
            continue;
        }
        // Only the edge directly after road a has to be a corner cut. Road b may start further on,
        // and CheckNewCross decides from the geometry whether the two meet.
        if (ea < 0 || ea >= n || !Edge(Next(ea)).IsSumikiri()) continue;
        const int meeting = CheckNewCross(a, b);
        CSiteCrossTable crossing;
        if (meeting == 1) {
            crossing.CreateCross(a, b, static_cast<int>(k), static_cast<int>(k2));
            crossing.status |= 0x110;
        } else if (meeting == -1) {
            // Only points 0 and 3 are set, halfway across the gap on the near and the far side.
            // CreateCross is not called for this case, so the road indices are filled in by hand.
            crossing.point[0] = CoordRoadCross(Midpoint(a.nearEnd, b.nearBeg));
            crossing.point[3] = CoordRoadCross(Midpoint(a.farEnd, b.farBeg));
            crossing.status = CSiteCrossTable::COLLINEAR_CUT;
            crossing.roadA = static_cast<short>(k);
            crossing.roadB = static_cast<short>(k2);
        } else {
            continue;
        }
        AppendCrossing(list, roadList, k, k2, crossing);
    }
    return list;
}

void CKivHSite::ChangeRoadStatus(CSiteRoadTable* road, int shape) const
{
    // A refused shape leaves the road entirely unchanged, flags included.
    if (!road->CheckEnableRoadShape(shape)) return;
    road->roadFlag = static_cast<short>((road->roadFlag & ~CSiteRoadTable::SHAPE_MASK) | shape);
    const int i = road->edgeNo;
    const CKivCoord2D p = Edge(i);
    const CKivCoord2D q = Edge(Next(i));
    CXYtemp2 nearLine(p, q);
    nearLine.point_of_line1();
    const CRoadLineParam boundary = Edge(i).GetRoadLineParam(true, q);
    const double c = boundary.cos;
    const double s = boundary.sin;
    const int built = (road->roadFlag & CSiteRoadTable::BUILT_SHAPE_MASK) >> 4;
    // The begin may move only if it was untrimmed when built (shape 0 or 1) and no crossing holds
    // it. Moving a linked end would pull the road away from its crossing.
    if ((built == 0 || built == 1) && road->begCross < 0) {
        if (shape >= 2) {
            road->nearBeg = Flat(p);
            road->farBeg = Flat(Plan(boundary.begin));
        } else {
            road->nearBeg = Flat(nearLine.begin);
            // Only x and y are set on this branch, so the corner keeps its z. With the boundary
            // beginning at (10, 20) and direction (1, 0), the corner goes to (5, 20).
            road->farBeg.x = boundary.begin.x - kRoadExtension * c;
            road->farBeg.y = boundary.begin.y - kRoadExtension * s;
        }
    }
    // The end follows the same rule with the other bit: built shapes 0 and 2 leave it free, and an
    // odd new shape trims it.
    if ((built == 0 || built == 2) && road->endCross < 0) {
        if (shape % 2 != 0) {
            road->nearEnd = Flat(q);
            road->farEnd.x = boundary.end.x;
            road->farEnd.y = boundary.end.y;
        } else {
            road->nearEnd = Flat(nearLine.end);
            road->farEnd.x = boundary.end.x + kRoadExtension * c;
            road->farEnd.y = boundary.end.y + kRoadExtension * s;
        }
    }
}

// The order matters. The old lists are copied before they are replaced, and crossings are made
// before shapes are restored so that ChangeRoadStatus can see which ends are linked. Heights come
// last because they depend on the final corner positions.
void CKivHSite::ResetRoadCrossData()
{
    const CSiteRoad oldRoads = roads;
    const CSiteCross oldCrosses = crosses;
    roads = CalcRoadData();
    crosses = SetCrossRoad(roads);
    for (CSiteRoadTable& road : roads) {
        for (const CSiteRoadTable& old : oldRoads) {
            if (old.edgeNo != road.edgeNo) continue;
            if (road.CheckEnableRoadShape(old.GetShape())) ChangeRoadStatus(&road, old.GetShape());
            break;
        }
    }
    // The same pair of roads: on the same edges, or by their indices when there were no roads before.
    const auto samePair = [&](const CSiteCrossTable& now, const CSiteCrossTable& old) {
        // Road indices shift when a road appears or goes, so edges are compared. If roads 0 and 1
        // lay on edges 2 and 3 and edge 0 becomes a road, the pair is now 1 and 2 but still on
        // edges 2 and 3, and its status is kept.
        if (oldRoads.empty()) return now.roadA == old.roadA && now.roadB == old.roadB;
        const int oldA = RoadEdge(oldRoads, old.roadA);
        const int oldB = RoadEdge(oldRoads, old.roadB);
        // Without the tests for negative values, two road numbers that name no road would both
        // give -1 and match each other.
        return oldA >= 0 && oldB >= 0 && RoadEdge(roads, now.roadA) == oldA && RoadEdge(roads, now.roadB) == oldB;
    };
    for (CSiteCrossTable& crossing : crosses) {
        for (const CSiteCrossTable& old : oldCrosses) {
            if (!samePair(crossing, old)) continue;
            crossing.status = old.status;
            break;
        }
    }
    SetRoadHeight();
}

// The road list itself is not rebuilt, so its indices still name the same roads and are enough to
// match old and new crossings. Heights are not recalculated here; SetRoadHeight does that.
void CKivHSite::ResetCrossData()
{
    const CSiteCross oldCrosses = crosses;
    crosses = SetCrossRoad(roads);
    for (CSiteCrossTable& crossing : crosses) {
        for (const CSiteCrossTable& old : oldCrosses) {
            if (old.roadA != crossing.roadA || old.roadB != crossing.roadB) continue;
            crossing.status = old.status;
            break;
        }
    }
}

double CKivHSite::ChangeHeight(const CKivCoord2D& p, int index) const
{
    if (index < 0 || index >= GetSize()) return 0.0;
    return Edge(index).GetRoadHeight(Edge(Next(index)), p);
}

void CKivHSite::SetRoadHeight()
{
    for (CSiteCrossTable& crossing : crosses) {
        for (CoordRoadCross& point : crossing.point) {
            // The heights are stored crosswise: height2 comes from road A and height1 from road B.
            // A negative road number leaves its height as it was.
            if (crossing.roadA >= 0) point.height2 = ChangeHeight(point, RoadEdge(roads, crossing.roadA));
            if (crossing.roadB >= 0) point.height1 = ChangeHeight(point, RoadEdge(roads, crossing.roadB));
        }
    }
    for (CSiteRoadTable& road : roads) {
        // Each corner takes the height of its own road's edge, so a far corner shared by two
        // joined roads can get a different z in each of them.
        for (CKivCoord3D* corner : {&road.nearBeg, &road.farBeg, &road.nearEnd, &road.farEnd})
            corner->z = ChangeHeight(*corner, road.edgeNo);
    }
}

// A corner cut looks at the road of the edge after it, a frontage edge at its own road, and that
// road's begin crossing is the answer. Any other edge gives -1. The edges' road numbers must
// belong to the current road list.
int CKivHSite::SCrossTargetNo(int index) const
{
    if (index < 0 || index >= GetSize()) return -1;
    const CKivSiteTable& edge = Edge(index);
    int road = -1;
    if (edge.IsSumikiri())
        road = Edge(Next(index)).optno;
    else if ((edge.flag & CKivSiteTable::FLAG_FRONTAGE) != 0)
        road = edge.optno;
    if (road < 0 || static_cast<std::size_t>(road) >= roads.size()) return -1;
    return roads[static_cast<std::size_t>(road)].begCross;
}

// The pointer leads into the crossing list, so it must not be kept across ResetRoadCrossData or
// ResetCrossData.
CSiteCrossTable* CKivHSite::SCrossTarget(int index)
{
    const int crossing = SCrossTargetNo(index);
    if (crossing < 0 || static_cast<std::size_t>(crossing) >= crosses.size()) return nullptr;
    return &crosses[static_cast<std::size_t>(crossing)];
}

int CKivHSite::GetRoadShape(int index) const
{
    // An edge that is no road has number -1, which becomes a huge index and makes at() throw.
    return roads.at(static_cast<std::size_t>(Edge(index).optno)).GetShape();
}

// Unlike the site's method of this name, this gives the shape with crossings taken into account: a
// free end uses the road's own bit, a linked end the shape of its crossing. A road of shape 2 with
// no begin crossing and an end crossing of shape 2 gives 2 + 1 = 3; with an end crossing of shape
// 3 it gives 2.
int CKivSiteTable::GetRoadShape(const CKivHSite& site) const
{
    const CSiteRoadTable& road = site.roads.at(static_cast<std::size_t>(optno));
    const int shape = road.GetShape();
    int result = 0;
    if (road.begCross < 0) {
        if (shape == 2 || shape == 3) result += 2;
    } else {
        const int crossing = site.crosses.at(static_cast<std::size_t>(road.begCross)).GetShape();
        if (crossing == 0 || crossing == 1 || crossing == 3) result += 2;
    }
    if (road.endCross < 0) {
        if (shape == 1 || shape == 3) result += 1;
    } else {
        const int crossing = site.crosses.at(static_cast<std::size_t>(road.endCross)).GetShape();
        if (crossing == 0 || crossing == 1 || crossing == 2) result += 1;
    }
    return result;
}
