// The side-bounded pieces of the fan-shape mode: the free parts of the fan between the smallest and largest
// azimuth of the projected polygons, from the horizon to the zenith (angle plane).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "CClineData.h"
#include "CSphereBlkDataArrayNew.h"

namespace {

// Finds the open parts of a fan of sky by cutting a rectangle of the azimuth-altitude plane along
// block outlines. Side2_CreateBoundaryLine classes the outline points, collects the stretches that
// cross the inside as cutting lines, and Side2_DividArea splits the rectangle along them into free
// pieces and others. The free pieces are cleaned and returned; outlines that touch no boundary are
// added afterwards, as holes or as pieces of their own. The direction of a line decides which side
// of it is free, so it must survive every step.
constexpr double kEps = 1e-6;
constexpr double kHalfPi = std::numbers::pi / 2.0;

using PointList = CSphereBlkDataArrayNew::PointList;

// Point classes: the side line (4 smallest azimuth, 5 largest) plus 8 on the horizon; 0 inside; 1 an inner
// point already taken into a boundary line.
constexpr short kInner = 0;
constexpr short kTaken = 1;
constexpr short kHorizon = 8;

short ClassOf(const CKivCoord2D& p, double smallest, double largest)
{
    short side = 0;
    if (std::fabs(p.x - smallest) <= kEps)
        side = 4;
    else if (std::fabs(p.x - largest) <= kEps)
        side = 5;
    // The side goes into the low bits and the horizon into bit 8: the corner at the smallest
    // azimuth on the horizon is 4 + 8 = 12, a point on the horizon between the side lines is 8.
    return static_cast<short>(side + (std::fabs(p.y) <= kEps ? kHorizon : 0));
}

void Trim(PointList& line, double smallest, double largest)
{
    // Side2_EraseLine works on the front end only, so the line is turned round for the other end
    // and then turned back to its old direction.
    CSphereBlkDataArrayNew::Side2_EraseLine(line, smallest, largest);
    std::reverse(line.begin(), line.end());
    CSphereBlkDataArrayNew::Side2_EraseLine(line, smallest, largest);
    std::reverse(line.begin(), line.end());
}

// Appends p unless it equals the point added last.
void AddDistinct(PointList& list, const CKivCoord2D& p)
{
    if (list.empty() || list.back() != p)
        list.push_back(p);
}

void DropRepeatedFirst(PointList& list)
{
    if (list.size() >= 2 && list.front() == list.back())
        list.erase(list.begin());
}

// The polygon's points from position `from` to position `to` (cyclic, both included).
void AddRun(PointList& out, const PointList& polygon, std::size_t from, std::size_t to)
{
    const std::size_t n = polygon.size();
    // At least one point is added, even when from and to are the same position. With to just
    // before from, the run is the whole polygon. The polygon must not be empty.
    for (std::size_t k = from % n;; k = (k + 1) % n) {
        out.push_back(polygon[k]);
        if (k == to % n)
            break;
    }
}

} // namespace

CSphereRatioBlockParamArray CSphereBlkDataArrayNew::Side2_CreateBoundaryLine(const CSphereRatioBlockParamArray& input,
                                                                            CSphereFunShapeParamArray& fans) const
{
    CSphereRatioBlockParamArray result;
    double smallest = 1e38;
    double largest = -1e38;
    for (const CSphereRatioBlockParam& polygon : input) {
        for (const CSphereCoordD2D& p : polygon.points) {
            smallest = std::min(smallest, p.azimuth);
            largest = std::max(largest, p.azimuth);
        }
    }
    // A fan without width gives no pieces, and no fan shape is recorded either.
    if (std::fabs(largest - smallest) <= kEps)
        return result;
    std::vector<PointList> kept;
    std::vector<PointList> lines;
    for (const CSphereRatioBlockParam& polygon : input) {
        if (polygon.points.empty()) {
            kept.emplace_back();
            continue;
        }
        std::vector<CCrspnt> pts;
        pts.reserve(polygon.points.size());
        for (const CSphereCoordD2D& p : polygon.points) {
            const CKivCoord2D a(p.azimuth, p.altitude);
            pts.emplace_back(a, ClassOf(a, smallest, largest));
        }
        // With no point on a side line or the horizon, the outline cannot cut the rectangle.
        // Reversing it swaps the sign of its area, by which the loop over kept below tells holes
        // from free pieces.
        if (std::all_of(pts.begin(), pts.end(), [](const CCrspnt& c) { return c.kind == kInner; })) {
            PointList reversed;
            for (auto it = pts.rbegin(); it != pts.rend(); ++it)
                reversed.push_back(it->point);
            kept.push_back(std::move(reversed));
            continue;
        }
        const std::size_t n = pts.size();
        // Runs into the inside of the fan, from a boundary point to the next one.
        for (std::size_t u = 0; u < n;) {
            const std::size_t next = (u + 1) % n;
            // A point marked kTaken is no longer inner, so a run is found once. For the kinds 4 0
            // 0 5 8 the line holds the first four points and the kinds become 4 1 1 5 8.
            if (!(pts[u].kind > 0 && pts[next].kind == kInner)) {
                ++u;
                continue;
            }
            PointList line{pts[u].point};
            std::size_t k = next;
            // The walk wraps past the end of the list. If the outline has a single boundary point,
            // the n steps lead back to that point, so the line starts and ends there.
            for (std::size_t steps = 0; steps < n; ++steps, k = (k + 1) % n) {
                line.push_back(pts[k].point);
                if (pts[k].kind != kInner)
                    break;
                pts[k].kind = kTaken;
            }
            Trim(line, smallest, largest);
            if (line.size() >= 2)
                lines.push_back(std::move(line));
            // Restarting is bounded because each run turns at least one inner point into a taken
            // one.
            u = 0;
        }
        // Edges running straight from one side line to the other, or between a side line and the horizon.
        for (std::size_t u = 0; u < n; ++u) {
            const std::size_t next = (u + 1) % n;
            const short a = pts[u].kind;
            const short b = pts[next].kind;
            if (a < 4 || b < 4)
                continue;
            // An edge with both ends on the horizon runs along the rectangle's border and cuts
            // nothing off; the next test skips edges along one side line in the same way. In 4 1 1
            // 5 8 the edges 5 to 8 and 8 back to 4 remain as lines.
            if ((a & kHorizon) != 0 && (b & kHorizon) != 0)
                continue;
            if ((a & ~kHorizon) == (b & ~kHorizon))
                continue;
            PointList line{pts[u].point, pts[next].point};
            Trim(line, smallest, largest);
            if (line.size() >= 2)
                lines.push_back(std::move(line));
        }
    }
    std::vector<PointList> pieces{
        PointList{{smallest, 0.0}, {largest, 0.0}, {largest, kHalfPi}, {smallest, kHalfPi}}};
    std::vector<PointList> others;
    // Later lines are tried on the pieces left by earlier ones, so the lists change with each
    // call.
    for (const PointList& line : lines)
        Side2_DividArea(pieces, others, line);
    // The free pieces must be in result before the loop below, since Side2_JoinHole looks there
    // for the piece around a hole.
    Side2_AddArea(result, pieces);
    // A kept outline that runs counter-clockwise floats inside a free piece: it is joined into that piece as a
    // hole, so that the block it stands for is not counted as free sky.
    for (const PointList& points : kept) {
        CSphereRatioBlockParam polygon;
        if (!Side2_Clean(points, polygon))
            continue;
        if (polygon.CalcArea() < -2e-9) {
            Side2_JoinHole(result, polygon);
            continue;
        }
        polygon.SetBowShape();
        result.push_back(std::move(polygon));
    }
    fans.AddFunShape(smallest, largest);
    return result;
}

void CSphereBlkDataArrayNew::Side2_EraseLine(PointList& line, double smallest, double largest)
{
    if (line.empty())
        return;
    // Drops points while the next one is on the same border too, so the line starts at the last
    // point of that stretch. With smallest 0, the line (0, 0.5), (0, 0), (0.4, 0), (0.6, 0.3)
    // shrinks to (0, 0), (0.4, 0), (0.6, 0.3) and, by the horizon pass, to (0.4, 0), (0.6, 0.3).
    auto dropLeading = [&line](auto onRun) {
        if (!onRun(line.front()))
            return;
        while (line.size() > 1 && onRun(line[1]))
            line.erase(line.begin());
    };
    dropLeading([smallest](const CKivCoord2D& p) { return std::fabs(p.x - smallest) <= kEps; });
    dropLeading([largest](const CKivCoord2D& p) { return std::fabs(p.x - largest) <= kEps; });
    dropLeading([](const CKivCoord2D& p) { return std::fabs(p.y) <= kEps; });
    // At the zenith the first point stays and its followers go, the reverse of the passes above.
    // ClassOf gives the zenith no class of its own, so a line that starts there starts on a side
    // line and must keep that point.
    if (std::fabs(line.front().y - kHalfPi) <= kEps)
        while (line.size() > 1 && std::fabs(line[1].y - kHalfPi) <= kEps)
            line.erase(line.begin() + 1);
}

int CSphereBlkDataArrayNew::Side2_SearchSite(const PointList& polygon, const CKivCoord2D& p, CKivCoord2D& foot)
{
    const std::size_t n = polygon.size();
    if (n == 0)
        return -1;
    // The closing edge from the last point to the first is tried first. A corner belongs to two
    // edges, and the one visited earlier is reported.
    std::size_t prev = n - 1;
    for (std::size_t i = 0; i < n; prev = i++) {
        const CKivCoord2D& a = polygon[prev];
        const CKivCoord2D& b = polygon[i];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const double c = (b.x - a.x) / len;
        const double s = (b.y - a.y) / len;
        const double along = c * (p.x - a.x) + s * (p.y - a.y);
        const double off = c * (p.y - a.y) - s * (p.x - a.x);
        // An edge of length zero makes c and s NaN, so these comparisons fail and the edge is
        // passed over.
        if (std::fabs(off) <= kEps && along >= -kEps && along <= len + kEps) {
            // Turning along and off back gives p itself up to rounding, not its projection onto
            // the edge. The value returned is the position where the edge starts.
            foot = CKivCoord2D(a.x + (c * along - s * off), a.y + (s * along + c * off));
            return static_cast<int>(prev);
        }
    }
    return -1;
}

bool CSphereBlkDataArrayNew::Side2_DividArea(const PointList& polygon, PointList& piece1, PointList& piece2,
                                             const PointList& line)
{
    if (polygon.empty() || line.empty())
        return false;
    CKivCoord2D firstFoot;
    CKivCoord2D lastFoot;
    const int s = Side2_SearchSite(polygon, line.front(), firstFoot);
    const int e = Side2_SearchSite(polygon, line.back(), lastFoot);
    if (s < 0 || e < 0)
        return false;
    const std::size_t su = static_cast<std::size_t>(s);
    const std::size_t eu = static_cast<std::size_t>(e);
    piece1.clear();
    piece2.clear();
    // piece1 follows the line backwards and piece2 follows it forwards, as the block does. In the
    // rectangle P0 to P3, listed from the lower left corner counter-clockwise, a line from the
    // left side to the right has s = 3 and e = 1: piece1 is P0, P1 and the line reversed, the part
    // below it, and piece2 is P2, P3 and the line, the part above.
    if (s != e) {
        AddRun(piece1, polygon, su + 1, eu);
        for (auto it = line.rbegin(); it != line.rend(); ++it)
            AddDistinct(piece1, *it);
        DropRepeatedFirst(piece1);
        AddRun(piece2, polygon, eu + 1, su);
        for (const CKivCoord2D& p : line)
            AddDistinct(piece2, p);
        DropRepeatedFirst(piece2);
        return true;
    }
    const double d1 = length_2point(polygon[su], firstFoot);
    const double d2 = length_2point(polygon[su], lastFoot);
    // Both ends lie on one edge, so one piece is the line closed along that edge and the other is
    // the whole polygon with the line put in. On a horizon edge from 0 to 1, a line from 0.7 over
    // a block to 0.3 has d1 = 0.7 and d2 = 0.3, and piece1 is the large remainder.
    if (d2 < d1) {
        AddRun(piece1, polygon, su + 1, su);
        for (auto it = line.rbegin(); it != line.rend(); ++it)
            AddDistinct(piece1, *it);
        DropRepeatedFirst(piece1);
        piece2 = line;
    } else {
        piece1.assign(line.rbegin(), line.rend());
        AddRun(piece2, polygon, su + 1, su);
        for (const CKivCoord2D& p : line)
            AddDistinct(piece2, p);
        DropRepeatedFirst(piece2);
    }
    return true;
}

void CSphereBlkDataArrayNew::Side2_DividArea(std::vector<PointList>& pieces, std::vector<PointList>& others,
                                             const PointList& line)
{
    // The areas in others are searched as well, after the free ones, because a line that falls
    // inside one splits a free part off it again. The first area with both ends of the line on its
    // border is cut; if there is none, both lists stay as they are.
    for (std::vector<PointList>* list : {&pieces, &others}) {
        for (std::size_t k = 0; k < list->size(); ++k) {
            PointList piece1;
            PointList piece2;
            if (!Side2_DividArea((*list)[k], piece1, piece2, line))
                continue;
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(k));
            pieces.push_back(std::move(piece1));
            others.push_back(std::move(piece2));
            return;
        }
    }
}

bool CSphereBlkDataArrayNew::Side2_Clean(const PointList& points, CSphereRatioBlockParam& polygon)
{
    polygon = CSphereRatioBlockParam();
    polygon.points.reserve(points.size());
    for (const CKivCoord2D& p : points) {
        CSphereCoordD2D v;
        v.azimuth = p.x;
        v.altitude = p.y;
        polygon.points.push_back(v);
    }
    // The clean-up stops, and the list is no polygon, as soon as two points or fewer are left.
    auto isPolygon = [&polygon] { return polygon.points.size() > 2; };
    // The points are given azimuth and altitude only, so the steps up to InsertXCoord and
    // DeleteVertPoint come before ConvertCoordXY, and the crossing and needle steps after it. When
    // false is returned, polygon holds a partly cleaned list that is not to be used.
    polygon.DeleteSamePoint(0);
    if (!isPolygon())
        return false;
    polygon.DeleteHorzPoint();
    if (!isPolygon())
        return false;
    polygon.InsertXCoord();
    polygon.DeleteVertPoint();
    if (!isPolygon())
        return false;
    polygon.ConvertCoordXY();
    polygon.CheckCross();
    polygon.DeleteNeedleShape();
    if (!isPolygon())
        return false;
    polygon.DeleteSamePoint(1);
    return isPolygon();
}

void CSphereBlkDataArrayNew::Side2_AddArea(CSphereRatioBlockParamArray& result, const PointList& points)
{
    CSphereRatioBlockParam polygon;
    // Slivers down to -2e-9 pass. CreateSansya uses the same size as its limit and makes no
    // triangles for them.
    if (!Side2_Clean(points, polygon) || polygon.CalcArea() < -2e-9)
        return;
    polygon.SetBowShape();
    result.push_back(std::move(polygon));
}

bool CSphereBlkDataArrayNew::Side2_JoinHole(CSphereRatioBlockParamArray& pieces, const CSphereRatioBlockParam& hole)
{
    for (CSphereRatioBlockParam& piece : pieces) {
        // The first piece of positive area around the hole's first point is the one used; if no
        // bridge to it exists, the search ends without trying others. The hole must have at least
        // one point, which a successful Side2_Clean ensures.
        if (!(piece.CalcArea() > 0.0) || !piece.InBlock(hole.points.front()))
            continue;
        SphereRatioBlockWorkParam record;
        if (!ShortestBridge(piece, hole, record))
            return false;
        MergeBlock(piece.points, hole.points, record.outerVertex, record.holeVertex);
        // The joined outline has new points, so the bow shapes set in Side2_AddArea have to be set
        // again.
        piece.SetBowShape();
        return true;
    }
    return false;
}

void CSphereBlkDataArrayNew::Side2_AddArea(CSphereRatioBlockParamArray& result, const std::vector<PointList>& lists)
{
    for (const PointList& points : lists)
        Side2_AddArea(result, points);
}
