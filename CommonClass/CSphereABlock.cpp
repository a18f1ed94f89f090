// Projected outlines of block sides and planar faces, and their registration for the merge.
#include <cmath>
#include <numbers>

#include "CKivBlockCube.h"
#include "CKivBlockCubeArray.h"
#include "CSphereA.h"
#include "CSphereBlkDataArrayNew.h"
#include "CSpherePolyLine.h"
#include "KivTolerance.h"

namespace {

constexpr double kPi = std::numbers::pi;
// An end this close to the check point on both plan axes has no direction.
constexpr double kAtCentre = KIV_EPS_COINCIDE;

bool OffCentre(double x, double y)
{
    return x >= kAtCentre || x <= -kAtCentre || y >= kAtCentre || y <= -kAtCentre;
}

double Degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// A grid point with its top (z) and bottom (z2) heights, and for the fine grid its flag.
struct SidePoint {
    double x = 0.0;
    double y = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    int flag = 0;
};

// Heights along the edge from (x1, y1) with heights h1 to (x2, y2) with h2, at the grid points.
void InterpolateHeights(std::vector<SidePoint>& grid, const CKivCoord3DEx& first, const CKivCoord3DEx& second)
{
    const double len = std::hypot(second.x - first.x, second.y - first.y);
    if (len == 0.0) {
        // The ends coincide in plan: the grid is the two ends, each with its own heights.
        grid.front().top = first.z;
        grid.front().bottom = first.z2;
        grid.back().top = second.z;
        grid.back().bottom = second.z2;
        return;
    }
    // The share of the way is the plan distance from first over the edge length: at s = 4 of 10,
    // tops 3 and 8 give 5. The distance has no sign, so grid points have to lie between the ends.
    for (SidePoint& p : grid) {
        const double s = std::hypot(p.x - first.x, p.y - first.y);
        p.top = first.z + (second.z - first.z) * s / len;
        p.bottom = first.z2 + (second.z2 - first.z2) * s / len;
    }
}

// Inserts a point where the top (or bottom) height changes sign between two grid points: that height 0 there,
// the other interpolated alike.
void InsertHorizonCrossings(std::vector<SidePoint>& grid, bool topPass)
{
    // Crossings go in before clamping, so that the outline meets the horizon where the edge does
    // and not at a neighbouring grid azimuth. A height of exactly 0 is no crossing, which also
    // keeps the new point from being split again in the next round.
    for (std::size_t i = 1; i < grid.size(); ++i) {
        const SidePoint& a = grid[i - 1];
        const SidePoint& b = grid[i];
        const double ha = topPass ? a.top : a.bottom;
        const double hb = topPass ? b.top : b.bottom;
        if (!((ha > 0.0 && hb < 0.0) || (ha < 0.0 && hb > 0.0)))
            continue;
        // Heights 2 and -3 give t = 2 / 5 = 0.4.
        const double t = -ha / (hb - ha);
        SidePoint p;
        p.x = a.x + (b.x - a.x) * t;
        p.y = a.y + (b.y - a.y) * t;
        p.top = topPass ? 0.0 : a.top + (b.top - a.top) * t;
        p.bottom = topPass ? a.bottom + (b.bottom - a.bottom) * t : 0.0;
        // The insertion can move the storage, so a and b must not be read after it.
        grid.insert(grid.begin() + static_cast<std::ptrdiff_t>(i), p);
    }
}

// Heights below the horizon become 0: below 2.5e-5 (strict form) or at and below -2.5e-5 (fine-grid form).
void ClampBelowHorizon(std::vector<SidePoint>& grid, bool fine)
{
    for (SidePoint& p : grid) {
        for (double* h : {&p.top, &p.bottom}) {
            // The strict form also flattens tiny positive heights; the fine form leaves whatever
            // is above -KIV_EPS_COINCIDE as it is.
            if (fine ? *h <= -KIV_EPS_COINCIDE : *h < KIV_EPS_COINCIDE)
                *h = 0.0;
        }
    }
}

std::vector<SidePoint> GridOf(const std::vector<CKivCoord3DEx>& points)
{
    std::vector<SidePoint> grid(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        grid[i].x = points[i].x;
        grid[i].y = points[i].y;
    }
    return grid;
}

std::vector<SidePoint> GridOf(const std::vector<CSphereAWork>& entries)
{
    std::vector<SidePoint> grid(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        grid[i].x = entries[i].point.x;
        grid[i].y = entries[i].point.y;
        grid[i].flag = entries[i].flag;
    }
    return grid;
}

CKivCoord3DEx Local(const CKivBlockCoord& v)
{
    return v.point;
}

} // namespace

// SphereAPos derives the angles and the plan point from source, so source is set first. Points of
// one face need the same u, or their azimuths would lie in different turns.
void CSphereA::AppendProjected(double x, double y, double z, int u, unsigned char flag, CSphereCoordD2DArray& out) const
{
    CSphereCoordD2D p;
    p.source = CKivCoord3D(x, y, z);
    SphereAPos(u, &p);
    p.vertexFlag = flag;
    out.push_back(p);
}

// One end at the check point drops the whole edge, and the outputs are then left untouched. The
// azimuths go out in degrees because the grids step in degrees.
bool CSphereA::SegmentEnds(const CKivCoord3D& p1, const CKivCoord3D& p2, int u, CSphereCoordD2D& a,
                           CSphereCoordD2D& b, double& azA, double& azB) const
{
    if (!chkPntSet || !OffCentre(p1.x, p1.y) || !OffCentre(p2.x, p2.y))
        return false;
    a.source = p1;
    b.source = p2;
    SphereAPos(u, &a);
    SphereAPos(u, &b);
    azA = Degrees(a.azimuth);
    azB = Degrees(b.azimuth);
    return true;
}

// Grid, heights, horizon crossings, clamping and projection build on each other in this order. A
// face edge has one height, so it is passed as both top and bottom, and only the top is split and
// projected.
bool CSphereA::CalcSideArea(const CKivCoord3D& p1, const CKivCoord3D& p2, int u, CSphereCoordD2DArray& out) const
{
    CSphereCoordD2D a;
    CSphereCoordD2D b;
    double azA = 0.0;
    double azB = 0.0;
    if (!SegmentEnds(p1, p2, u, a, b, azA, azB))
        return false;
    std::vector<SidePoint> grid = GridOf(InsertAnglePoint(0, a, b, azA, azB, angleStep));
    InterpolateHeights(grid, CKivCoord3DEx(p1.x, p1.y, p1.z, p1.z), CKivCoord3DEx(p2.x, p2.y, p2.z, p2.z));
    InsertHorizonCrossings(grid, true);
    ClampBelowHorizon(grid, false);
    for (const SidePoint& p : grid)
        AppendProjected(p.x, p.y, p.top, u, 1, out);
    // This tests the whole of out and not just what this edge added; a caller asking about a
    // single edge has to pass an empty array.
    return out.size() > 1;
}

bool CSphereA::CalcSideExpand0Area(const CKivCoord3D& p1, const CKivCoord3D& p2, int u, CSphereCoordD2DArray& out) const
{
    CSphereCoordD2D a;
    CSphereCoordD2D b;
    double azA = 0.0;
    double azB = 0.0;
    if (!SegmentEnds(p1, p2, u, a, b, azA, azB))
        return false;
    // Mode 0 is fixed here to get the 1-degree grid with its mid-azimuths. Heights are not
    // corrected; the flags go out with the inner points instead, and horizon crossings carry 0.
    std::vector<SidePoint> grid = GridOf(InsertAnglePointExpand0(0, a, b, azA, azB, 0, angleStep));
    InterpolateHeights(grid, CKivCoord3DEx(p1.x, p1.y, p1.z, p1.z), CKivCoord3DEx(p2.x, p2.y, p2.z, p2.z));
    InsertHorizonCrossings(grid, true);
    ClampBelowHorizon(grid, true);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const bool end = i == 0 || i + 1 == grid.size();
        AppendProjected(grid[i].x, grid[i].y, grid[i].top, u, static_cast<unsigned char>(end ? 1 : grid[i].flag), out);
    }
    return out.size() > 1;
}

bool CSphereA::ProjectSideFine(const CKivCoord3DEx& first, const CKivCoord3DEx& second, int u, int mode,
                               CSphereCoordD2DArray& out) const
{
    CSphereCoordD2D a;
    CSphereCoordD2D b;
    double azA = 0.0;
    double azB = 0.0;
    if (!SegmentEnds(CKivCoord3D(first.x, first.y, first.z), CKivCoord3D(second.x, second.y, second.z), u, a, b, azA,
                     azB))
        return false;
    std::vector<SidePoint> grid = GridOf(InsertAnglePointExpand0(0, a, b, azA, azB, mode, angleStep));
    InterpolateHeights(grid, first, second);
    InsertHorizonCrossings(grid, true);
    InsertHorizonCrossings(grid, false);
    ClampBelowHorizon(grid, true);
    const std::size_t n = grid.size();
    auto flagOf = [n, &grid](std::size_t i) {
        return static_cast<unsigned char>(i == 0 || i + 1 == n ? 1 : grid[i].flag);
    };
    // A mid-azimuth belongs to the edge the mode expands: mode 0 skips it on the bottom run here
    // and keeps it on the top run below, mode 1 the other way round.
    for (std::size_t i = 0; i < n; ++i)
        if (!(mode == 0 && grid[i].flag == 2))
            AppendProjected(grid[i].x, grid[i].y, grid[i].bottom, u, flagOf(i), out);
    for (std::size_t k = n; k-- > 0;)
        if (!(mode == 1 && grid[k].flag == 2))
            AppendProjected(grid[k].x, grid[k].y, grid[k].top, u, flagOf(k), out);
    return out.size() > 1;
}

int CSphereA::ProjectSide(const CKivCoord3DEx& first, const CKivCoord3DEx& second, int u, int mode, bool fineGrid,
                          CSphereCoordD2DArray& out) const
{
    // Modes 0 and 1 use a 1-degree grid either way. With fineGrid the mid-azimuths are carried
    // along as points; without it Expand corrects the heights instead. In other modes fineGrid has
    // no effect.
    const bool expanding = mode == 0 || mode == 1;
    if (fineGrid && expanding)
        return ProjectSideFine(first, second, u, mode, out) ? 1 : 0;
    CSphereCoordD2D a;
    CSphereCoordD2D b;
    double azA = 0.0;
    double azB = 0.0;
    if (!SegmentEnds(CKivCoord3D(first.x, first.y, first.z), CKivCoord3D(second.x, second.y, second.z), u, a, b, azA,
                     azB))
        return 0;
    std::vector<SidePoint> grid = GridOf(InsertAnglePoint(0, a, b, azA, azB, expanding ? 1 : angleStep));
    InterpolateHeights(grid, first, second);
    InsertHorizonCrossings(grid, true);
    InsertHorizonCrossings(grid, false);
    // Expand corrects only the height its mode names and can leave the other below the horizon, so
    // clamping has to follow it.
    for (SidePoint& p : grid) {
        CKivCoord3DEx q(p.x, p.y, p.top, p.bottom);
        Expand(q, mode);
        p.top = q.z;
        p.bottom = q.z2;
    }
    ClampBelowHorizon(grid, false);
    // Two bottom points that project onto one point stand for one.
    auto sameBottom = [&](const SidePoint& p, const SidePoint& q) {
        CSphereCoordD2D pp;
        CSphereCoordD2D qq;
        pp.source = CKivCoord3D(p.x, p.y, p.bottom);
        qq.source = CKivCoord3D(q.x, q.y, q.bottom);
        SphereAPos(u, &pp);
        SphereAPos(u, &qq);
        return std::fabs(pp.azimuth - qq.azimuth) <= 1e-6 && std::fabs(pp.altitude - qq.altitude) <= 1e-6;
    };
    // InsertAnglePoint compares azimuths exactly, so an end a hair off a grid azimuth gets a near
    // twin beside it. The inner point is erased and the end stays. The size is checked again
    // because the first erase may have left just the two ends.
    if (grid.size() >= 3) {
        if (sameBottom(grid[0], grid[1]))
            grid.erase(grid.begin() + 1);
        if (grid.size() >= 3 && sameBottom(grid[grid.size() - 2], grid.back()))
            grid.erase(grid.end() - 2);
    }
    const std::size_t n = grid.size();
    auto flagOf = [n, mode](std::size_t i) {
        // From mode 2 up every point is marked 1; in lower modes just the two ends of each run
        // are.
        return static_cast<unsigned char>(mode >= 2 || i == 0 || i + 1 == n ? 1 : 0);
    };
    out.reserve(out.size() + 2 * n);
    for (std::size_t i = 0; i < n; ++i)
        AppendProjected(grid[i].x, grid[i].y, grid[i].bottom, u, flagOf(i), out);
    for (std::size_t k = n; k-- > 0;)
        AppendProjected(grid[k].x, grid[k].y, grid[k].top, u, flagOf(k), out);
    return out.size() > 1 ? 1 : 0;
}

int CSphereA::CalcSide(const CKivBlockCoord& first, const CKivBlockCoord& second, int u, int mode, bool fineGrid,
                       CSphereCoordD2DArray& out) const
{
    return ProjectSide(Local(first), Local(second), u, mode, fineGrid, out);
}

bool CSphereA::CalcSideExpand0(const CKivBlockCoord& first, const CKivBlockCoord& second, int u, int mode,
                               CSphereCoordD2DArray& out) const
{
    return ProjectSideFine(Local(first), Local(second), u, mode, out);
}

// u is chosen once for the whole face so that its edges join up in azimuth. A face with (-5, 3)
// and (-5, -3) has a vertex on the +y side, so u is 1 and the azimuths are 149 and 211 degrees, 62
// apart, instead of 149 and -149.
std::vector<CKivCoord3D> CSphereA::LocalFace(const CKivAreaCoord3D& face, int& u) const
{
    std::vector<CKivCoord3D> local;
    local.reserve(face.size());
    bool left = false;
    for (const CKivCoord3D& v : face) {
        CKivCoord2D p(v.x, v.y);
        toLocal.DConv(p);
        local.emplace_back(p.x, p.y, v.z - chkPnt.z);
        left = left || p.y >= kAtCentre;
    }
    // With no vertex on the +y side, -1 turns a vertex on the negative x axis from 180 to -180
    // degrees, next to its neighbours at y < 0.
    u = left ? 1 : -1;
    return local;
}

CSphereCoordD2DArray CSphereA::GetSphereArea(const CKivAreaCoord3D& face, int /*ignored*/, bool /*ignored2*/) const
{
    int u = -1;
    const std::vector<CKivCoord3D> local = LocalFace(face, u);
    CSphereCoordD2DArray outline;
    CSphereCoordD2DArray edge;
    // The edge into vertex 0 comes from the last vertex, which closes the outline. A corner shared
    // by two projected edges is appended by both.
    for (std::size_t i = 0; i < local.size(); ++i) {
        edge.clear();
        const CKivCoord3D& prev = local[i == 0 ? local.size() - 1 : i - 1];
        if (CalcSideArea(prev, local[i], u, edge))
            outline.insert(outline.end(), edge.begin(), edge.end());
    }
    return outline;
}

std::vector<CSphereCoordD2DArray> CSphereA::GetSphereBlockArea(const CKivAreaCoord3D& face) const
{
    int u = -1;
    const std::vector<CKivCoord3D> local = LocalFace(face, u);
    CSphereCoordD2DArray outline;
    if (chkPntSet) {
        CSphereCoordD2DArray edge;
        for (std::size_t i = 0; i < local.size(); ++i) {
            edge.clear();
            const CKivCoord3D& prev = local[i == 0 ? local.size() - 1 : i - 1];
            if (CalcSideExpand0Area(prev, local[i], u, edge))
                outline.insert(outline.end(), edge.begin(), edge.end());
        }
    }
    // The result holds one outline in every case, an empty one when the check point is not set or
    // the face has no vertices.
    return {outline};
}

CKivBlockCube CSphereA::ShapeOf(const CKivBlockCube& block, double dz)
{
    CKivBlockCube shape = block.Shell();
    for (const CKivBlockCoord& v : block.Coords()) {
        CKivBlockCoord c;
        // Only the two heights are lowered; offH, offL, flrH and flrL go over as they are.
        c.point = CKivCoord3DEx(v.point.x, v.point.y, v.point.z - dz, v.point.z2 - dz);
        c.offH = v.offH;
        c.offL = v.offL;
        c.flrH = v.flrH;
        c.flrL = v.flrL;
        shape.Append(c);
    }
    return shape;
}

std::vector<CSphereCoordD2DArray> CSphereA::GetSphereBlock(const CKivBlockCube& block, int mode, bool fineGrid) const
{
    // Heights are made relative to the check point before the plane equations and any cutting, so
    // the pieces need no second shift when their vertices are made local below.
    CKivBlockCube shape = ShapeOf(block, chkPnt.z);
    shape.GetPlaneEquation(false);
    shape.GetPlaneEquation(true);
    std::vector<CKivBlockCube> pieces;
    if (shape.IsTopSlope())
        shape.CutTopSlope(nullptr, 0.0, pieces, false, true);
    else
        pieces.push_back(std::move(shape));

    std::vector<CSphereCoordD2DArray> outlines;
    bool left = false;
    std::vector<CKivCoord3DEx> local;
    for (const CKivBlockCube& piece : pieces) {
        local.clear();
        for (const CKivBlockCoord& v : piece.Coords()) {
            CKivCoord2D p(v.point.x, v.point.y);
            toLocal.DConv(p);
            local.emplace_back(p.x, p.y, v.point.z, v.point.z2);
            left = left || p.y >= kAtCentre;
        }
        const int u = left ? 1 : -1;
        // Side i runs from the vertex before it, the last one for i = 0. A side that cannot be
        // projected adds no outline, so an outline's index does not tell which side it came from.
        for (std::size_t i = 0; i < local.size(); ++i) {
            CSphereCoordD2DArray face;
            const CKivCoord3DEx& prev = local[i == 0 ? local.size() - 1 : i - 1];
            if (ProjectSide(prev, local[i], u, mode, fineGrid, face) == 1)
                outlines.push_back(std::move(face));
        }
    }
    return outlines;
}

int CSphereA::RegistSphereRatio2(int mode, bool fineGrid, const CKivCoord3D* /*ignored*/, const CKivBlockCubeArray& blocks,
                                 CSphereBlkDataArrayNew& set) const
{
    // Each block is merged on its own. A failure ends the loop, but blocks registered before it
    // stay in the set.
    for (const CKivBlockCube& block : blocks) {
        const int r = RegistSphereRatioCommon(GetSphereBlock(block, mode, fineGrid), set);
        if (r != 0)
            return r;
    }
    return 0;
}

int CSphereA::RegistSphereRatioFace(int /*ignored*/, bool /*ignored2*/, const CKivCoord3D* /*ignored3*/,
                                    const CKivAreaCoord3D& face, CSphereBlkDataArrayNew& set) const
{
    return RegistSphereRatioCommon({GetSphereArea(face)}, set);
}

int CSphereA::RegistSphereRatioCommon(const std::vector<CSphereCoordD2DArray>& outlines, CSphereBlkDataArrayNew& set) const
{
    CSphereBlkDataArrayNew local;
    local.polygons.reserve(outlines.size());
    bool anyArea = false;
    for (const CSphereCoordD2DArray& outline : outlines) {
        // The polygons refer to points by index into local.pool, which the outlines of one call
        // share, so the pool has to live as long as they do.
        CSpherePolyArea polygon(&local.pool);
        polygon.ResetBox();
        double area = 0.0;
        const std::size_t n = outline.size();
        for (std::size_t i = 0; i < n; ++i) {
            const CSphereCoordD2D& prev = outline[i == 0 ? n - 1 : i - 1];
            polygon.AddIdx(local.pool.Add(prev));
            // Twice the signed area in the azimuth-altitude plane, summed edge by edge. For
            // azimuths 0 to 0.5 and altitudes 0 to 0.4 only the top run counts: (0.4 + 0.4) * (0.5
            // - 0) = 0.4. The sign depends on the sense of travel, hence the absolute value below.
            area += (prev.altitude + outline[i].altitude) * (prev.azimuth - outline[i].azimuth);
        }
        polygon.CalcCrossPoint(nullptr);
        local.polygons.push_back(std::move(polygon));
        anyArea = anyArea || std::fabs(area) > 1e-6;
    }
    // Outlines flattened onto the horizon or seen end-on have no area. If that holds for all of
    // them there is nothing to merge, which counts as success; one outline with area keeps the
    // flat ones in the merge too.
    if (!anyArea)
        return 0;
    int r = local.CalcCrossPoint(nullptr);
    if (r != 0)
        return r;
    CSpherePolyLineArray lines;
    for (const CSpherePolyArea& polygon : local.polygons) {
        const std::size_t n = polygon.entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int prev = polygon.entries[i == 0 ? n - 1 : i - 1].index;
            const int cur = polygon.entries[i].index;
            // An edge from a pooled point to itself has no length and is left out.
            if (prev != cur)
                lines.AddLine(local.pool.GetAt(prev), local.pool.GetAt(cur));
        }
    }
    r = lines.Create2();
    // Nothing before this point changes set, so a failed merge leaves it as it was. A merged area
    // of at most 1e-6 is dropped and still returns 0.
    if (r == 0 && std::fabs(lines.GetArea()) > 1e-6)
        set.AddPolyLine(lines);
    return r;
}
