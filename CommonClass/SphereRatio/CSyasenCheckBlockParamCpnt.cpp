// The check-point line of a setback check: its extent along the edge, its heights (the road heights, raised for
// a ground standing 1 m or more above the road) and the arcs that continue it around the site corners.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CKivCoord3DCrsPntArray.h"
#include "CKivHSite.h"
#include "CSyasenCheck.h"
#include "CSyasenCheckBlockParam.h"
#include "KivTolerance.h"
#include "SyasenCheckGeometry.h"

namespace {

// Larger than any real distance, so the first vertex measured replaces it through min and max. The
// untouched pair, +1e38 and -1e38, is the sign for "no extent" that CalcChkPntEx tests exactly.
constexpr double kNoExtent = 1e38;
constexpr double kArcTolerance = 1e-6;
constexpr double kBreakTolerance = 1e-6;
constexpr double kInsideExtent = KIV_EPS_COINCIDE;
// The ground stands this far above the road before the check points are raised.
constexpr double kRaiseFrom = 1.0;

// The heights along the road line: the road height at a distance s and the check-point height there.
struct LineHeights {
    double begin = 0.0;
    double end = 0.0;
    double length = 0.0;
    double ground = 0.0;

    // The height is not clamped to the line: with heights 10 and 12 over a length of 20, s = 5
    // gives 10.5 and s = -5 gives 9.5. Extents reaching past the road line rely on this. A zero
    // length gives the begin height instead of dividing by it.
    double Road(double s) const { return length > 0.0 ? begin + (s / length) * (end - begin) : begin; }
    double CheckPoint(double s) const
    {
        const double z = Road(s);
        const double above = ground - z;
        // Half of what exceeds 1 m is added: road 0 and ground 3 give 0 + (3 - 1) * 0.5 = 1. At
        // exactly 1 m the addition is 0, so the height has no jump there, just a change of slope.
        return above >= kRaiseFrom ? z + (above - kRaiseFrom) * 0.5 : z;
    }
};

// The far point of an arc around corner P, on the right of the neighbouring edge's direction g (full) or on
// the bisector between f and the reversed g (half), at the corner's distance r from the road line; false when
// the neighbouring edge's far point Q lies left of or on the edge's line.
bool ArcPoint(const CKivCoord2D& p, const CKivCoord2D& f, const CKivCoord2D& q, const CKivCoord2D& g,
              const CRoadLineParam& line, bool half, CKivCoord2D* out)
{
    const double c = f.x * (q.y - p.y) - f.y * (q.x - p.x);
    if (c > 0.0 || std::fabs(c) <= kArcTolerance) {
        return false;
    }
    // The distance is signed, positive when P lies left of the road line: a line along +x through
    // the origin and P at y = 4 give r = 4.
    const double r = (p.y - line.begin.y) * line.cos - (p.x - line.begin.x) * line.sin;
    if (!half) {
        *out = CKivCoord2D(p.x + r * g.y, p.y - r * g.x);
        return true;
    }
    // delta lies between -pi and pi, so phi turns from f by 0 to -pi and does not leave the right
    // side of the edge. With f = (1, 0), a previous edge g = (0, 1) gives -45 degrees, and a next
    // edge g = (0, -1) gives -135 degrees.
    const double delta = std::atan2(f.x * g.y - f.y * g.x, f.x * g.x + f.y * g.y);
    const double theta = std::atan2(f.y, f.x);
    const double phi = theta + (delta - std::numbers::pi) * 0.5;
    *out = CKivCoord2D(p.x + r * std::cos(phi), p.y + r * std::sin(phi));
    return true;
}

} // namespace

bool CSyasenCheckBlockParam::GetEdgeLine(const CKivHSite* site, int edge, double height, CRoadLineParam* line)
{
    // This test has to come first, because the edge table below is built from *site.
    if (line == nullptr || !SyasenSiteEdges::Has(site, edge)) {
        return false;
    }
    const SyasenSiteEdges edges(*site);
    const CKivSiteTable& table = edges.Edge(edge);
    const CKivCoord2D& next = edges.Edge(edges.Next(edge));
    // For a road edge the height argument is not used.
    if (table.IsRoad()) {
        *line = table.GetRoadLineParam(false, next);
        return true;
    }
    line->begin = CKivCoord3D(table.x, table.y, height);
    line->end = CKivCoord3D(next.x, next.y, height);
    line->cos = table.sphere.dirCos;
    line->sin = table.sphere.dirSin;
    line->length = table.sphere.edgeLength;
    return true;
}

void CSyasenCheckBlockParam::CreateChkPntPos(CSyasenCheck* /*check*/, CKivHSite* site, double* beg, double* end)
{
    *beg = kNoExtent;
    *end = -kNoExtent;
    CRoadLineParam line;
    // The height 0 has no effect on the result, since only plan distances along the line are taken
    // from it.
    if (edgeNo < 0 || !GetEdgeLine(site, edgeNo, 0.0, &line)) {
        return;
    }
    const CKivBlockCubeArray* measured = nullptr;
    // The basic calculation measures the finished envelope, so blocks must be filled before this
    // call; the radial one measures the source prisms. Another calculation type leaves the "no
    // extent" pair.
    if (calcKind.calcType == CSyasenCheckCalcKind::CALC_BASIC) {
        measured = &blocks;
    } else if (calcKind.calcType == CSyasenCheckCalcKind::CALC_RADIAL) {
        measured = &slopeBlocks;
    } else {
        return;
    }
    const CKivCoord2D origin(line.begin.x, line.begin.y);
    const CKivCoord2D c(line.cos, line.sin);
    for (const CKivBlockCube& block : *measured) {
        for (const CKivBlockCoord& v : block.Coords()) {
            // This is the distance along the line from its begin point, negative before it: origin
            // (10, 0), direction (1, 0) and vertex (13, 5) give 3.
            const double t = PlanDot(PlanSub(v.Plan(), origin), c);
            *beg = std::min(*beg, t);
            *end = std::max(*end, t);
        }
    }
    // With no vertex to measure, the end settings below are not applied either, so the caller
    // still sees "no extent".
    if (*beg == kNoExtent) {
        return;
    }
    const double t0 = PlanDot(PlanSub(begPoint, origin), c);
    // The measured extent stays for types not named here. An offset moves the end outwards: t0 = 0
    // with offset 2 gives -2, and at the other end t1 = 20 with offset 2 gives 22.
    switch (calcKind.begCpntType) {
    case CSyasenCheckCalcKind::CPNT_BOUNDARY:
    case CSyasenCheckCalcKind::CPNT_ARC:
    case CSyasenCheckCalcKind::CPNT_HALFARC: *beg = t0; break;
    case CSyasenCheckCalcKind::CPNT_OFFSET: *beg = t0 - calcKind.begCpntOffset; break;
    default: break;
    }
    const double t1 = PlanDot(PlanSub(endPoint, origin), c);
    switch (calcKind.endCpntType) {
    case CSyasenCheckCalcKind::CPNT_BOUNDARY:
    case CSyasenCheckCalcKind::CPNT_ARC:
    case CSyasenCheckCalcKind::CPNT_HALFARC: *end = t1; break;
    case CSyasenCheckCalcKind::CPNT_OFFSET: *end = t1 + calcKind.endCpntOffset; break;
    default: break;
    }
}

void CSyasenCheckBlockParam::CalcChkPntEx(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, double beg,
                                          double end)
{
    // The old lines go even when no new line can be made, so an early return leaves the list
    // empty.
    cpntLines.clear();
    CRoadLineParam line;
    // RoadLine also returns false for a null blk, which is why blk can be dereferenced further
    // down.
    if ((beg == kNoExtent && end == -kNoExtent) || !RoadLine(check, site, blk, &line)) {
        return;
    }
    const LineHeights z{line.begin.z, line.end.z, line.length, groundHeight};
    const CKivCoord2D origin(line.begin.x, line.begin.y);
    const CKivCoord2D c(line.cos, line.sin);
    auto height = [&](CKivCoord2D p) { return blk->GetCpntHeight(check, site, edgeNo, &p, groundHeight); };
    auto vertex = [](const CKivCoord2D& p, double h, int kind) {
        return CKivCoord3DCrsPnt(CKivCoord3D(p.x, p.y, h), kind);
    };
    CKivCoord3DCrsPntArray outline;
    const bool begArc = calcKind.begCpntType == CSyasenCheckCalcKind::CPNT_ARC ||
                        calcKind.begCpntType == CSyasenCheckCalcKind::CPNT_HALFARC;
    CKivCoord2D far;
    // The arc is stored as far point, centre, then the start of the straight part, so the centre
    // stands between the two ends of its arc. The end corner mirrors this order.
    if (begArc && GetBegArcParam(check, site, line, calcKind.begCpntType == CSyasenCheckCalcKind::CPNT_HALFARC, &far)) {
        outline.push_back(vertex(far, height(far), CKivCoord3DCrsPnt::POINT));
        outline.push_back(vertex(begPoint, height(begPoint), CKivCoord3DCrsPnt::CENTER_CW));
    }
    outline.push_back(vertex(PlanAlong(origin, beg, c), z.CheckPoint(beg), CKivCoord3DCrsPnt::POINT));
    const double aboveBegin = groundHeight - z.begin;
    const double aboveEnd = groundHeight - z.end;
    // Parallel ground and road have no such point, and the division would be by nearly 0. With
    // road heights 0 and 2 over 20 and ground at 2, t = (1 - 2) / (0 - 2) * 20 = 10. The vertex is
    // needed because the slope changes there: the ends stand at 0.5 and 2, so a single straight
    // piece would pass at 1.25 instead of 1.
    if (std::fabs(aboveEnd - aboveBegin) > kBreakTolerance) {
        // Where the ground stands exactly 1 m above the road.
        const double t = (kRaiseFrom - aboveBegin) / (aboveEnd - aboveBegin) * line.length;
        // A break at or beyond an end would repeat that vertex or fall outside the line.
        if (t - beg >= kInsideExtent && t - end <= -kInsideExtent) {
            outline.push_back(vertex(PlanAlong(origin, t, c), z.Road(t), CKivCoord3DCrsPnt::POINT));
        }
    }
    outline.push_back(vertex(PlanAlong(origin, end, c), z.CheckPoint(end), CKivCoord3DCrsPnt::POINT));
    const bool endArc = calcKind.endCpntType == CSyasenCheckCalcKind::CPNT_ARC ||
                        calcKind.endCpntType == CSyasenCheckCalcKind::CPNT_HALFARC;
    if (endArc && GetEndArcParam(check, site, line, calcKind.endCpntType == CSyasenCheckCalcKind::CPNT_HALFARC, &far)) {
        outline.push_back(vertex(endPoint, height(endPoint), CKivCoord3DCrsPnt::CENTER_CW));
        outline.push_back(vertex(far, height(far), CKivCoord3DCrsPnt::POINT));
    }
    cpntLines.push_back(std::move(outline));
}

bool CSyasenCheckBlockParam::GetBegArcParam(CSyasenCheck* /*check*/, CKivHSite* site, const CRoadLineParam& line,
                                            bool half, CKivCoord2D* out)
{
    if (!SyasenSiteEdges::Has(site, edgeNo)) {
        return false;
    }
    const SyasenSiteEdges edges(*site);
    const int p = edges.Prev(edgeNo);
    // The direct neighbour is tested, and a cut edge there means no arc; the vertical cuts differ
    // in that they step over cut edges.
    if (edges.IsCut(p)) {
        return false;
    }
    return ArcPoint(begPoint, edges.Direction(edgeNo), edges.Begin(p), edges.Direction(p), line, half, out);
}

bool CSyasenCheckBlockParam::GetEndArcParam(CSyasenCheck* /*check*/, CKivHSite* site, const CRoadLineParam& line,
                                            bool half, CKivCoord2D* out)
{
    if (!SyasenSiteEdges::Has(site, edgeNo)) {
        return false;
    }
    const SyasenSiteEdges edges(*site);
    const int n = edges.Next(edgeNo);
    if (edges.IsCut(n)) {
        return false;
    }
    // Q is the far end of the next edge, which is the begin point of the edge after it.
    return ArcPoint(endPoint, edges.Direction(edgeNo), edges.Begin(edges.Next(n)), edges.Direction(n), line, half,
                    out);
}

bool CSyasenCheckBlockParam::SearchSiteNo(CSyasenCheck* /*check*/, CKivHSite* site, const CKivCoord2D& point, int* edge)
{
    if (site == nullptr) {
        return false;
    }
    const SyasenSiteEdges edges(*site);
    for (int e = 0; e < edges.Size(); ++e) {
        // The first match wins. Without a match *edge is left alone, and CreateBaseBlock relies on
        // that to keep its default edge.
        if (edges.Begin(e) == point) {
            *edge = e;
            return true;
        }
    }
    return false;
}
