// The planned building in a setback-check block set: the caller's planned-building blocks clipped in plan to
// the regions of the checked edge, stored beside the envelope with a report of whether they changed; and the
// distance lines from the check points to the envelope.

#include <cmath>
#include <limits>
#include <utility>

#include "CKivHSite.h"
#include "CSyasenCheck.h"
#include "CSyasenCheckBlockParam.h"
#include "CSyasenCheckGroupParam.h"
#include "SyasenCheckGeometry.h"

namespace {

// Larger than real plan distances, so a minimum search can start from it; a result still not below
// it means nothing was found and the caller of the search takes its fallback.
constexpr double kNone = 1e38;
// An absolute tolerance in plan units. Directions are taken as unit vectors, so dot and cross
// products with them are lengths and can be compared with it directly.
constexpr double kTolerance = 1e-6;

// Takes a signed length and accepts slightly negative values as zero: -5e-7 passes, -2e-6 does
// not. With a cross product it tests for the left side of a direction, with a dot product for not
// lying behind the start point.
bool OnOrLeft(double w)
{
    return w > 0.0 || std::fabs(w) <= kTolerance;
}

// The convex pieces of a block (the block itself when it cannot be cut).
void AddConvexPieces(const CKivBlockCube& block, std::vector<CKivBlockCube>& pieces)
{
    // The cut runs on a copy, so the block passed in stays as it was and can be added whole when
    // CutBlock returns false.
    CKivBlockCube copy = block;
    if (!copy.CutBlock(nullptr, pieces, 0)) {
        pieces.push_back(block);
    }
}

// Marks the clipped blocks as planned-building blocks and adds them to the target.
void AddPlanBlocks(CKivBlockCubeArray& clipped, CKivBlockCubeArray& target)
{
    if (clipped.empty()) {
        return;
    }
    clipped.CombineBlock(nullptr);
    clipped.DeleteOnLine();
    // The mark goes on after the combining and before the blocks enter the target, because
    // ClearPlan and IsPlanBlockChanged recognise planned-building blocks by this mark alone.
    for (CKivBlockCube& block : clipped) {
        block.SetPlanBlock();
    }
    target.AddBlock(clipped);
}

// The rebuild shared by a block set and a group: mode bit 1 the blocks, bit 2 the check points' own blocks.
// Both sides asked for are cleared and, when there is a planned building, rebuilt; a check point whose
// planned-building blocks changed loses its plan results. True when any planned-building blocks changed.
template <class Basic, class Radial>
bool RebuildPlan(CKivBlockCubeArray& blocks, CSphereRatioParamArray& points, int mode, bool rebuild, Basic basic,
                 Radial radial)
{
    // The bits are independent: mode 3 handles both sides, and mode 0 touches nothing and returns
    // false.
    const bool withBasic = (mode & 1) != 0;
    const bool withRadial = (mode & 2) != 0;
    CKivBlockCubeArray old;
    std::vector<CKivBlockCubeArray> oldOwn;
    if (withBasic) {
        CSyasenCheckBlockParam::ClearPlan(blocks, &old);
    }
    if (withRadial) {
        // Old blocks are matched to check points by index, so the radial callback must not add,
        // remove or reorder points.
        oldOwn.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            CSyasenCheckBlockParam::ClearPlan(points[i].ownBlocks, &oldOwn[i]);
        }
    }
    bool changed = false;
    if (withBasic) {
        // Without a rebuild the list stays cleared, and the comparison below then reports a change
        // exactly when there were planned-building blocks before.
        if (rebuild) {
            basic();
        }
        changed = CSyasenCheckBlockParam::IsPlanBlockChanged(blocks, old);
    }
    if (withRadial) {
        if (rebuild) {
            radial();
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Only points whose blocks differ lose their results; the others keep theirs, which
            // saves working them out again.
            if (CSyasenCheckBlockParam::IsPlanBlockChanged(points[i].ownBlocks, oldOwn[i])) {
                points[i].DeleteSphereRatioPlanBlock1(1);
                points[i].DeleteSphereWorkRatioPlanBlock1();
                changed = true;
            }
        }
    }
    return changed;
}

// Appends the 3-D line from a to b (its plan part from their plan points) unless it repeats the last line.
void AddLine(const CKivCoord3D& a, const CKivCoord3D& b, std::vector<CoordLine3D>& lines)
{
    CoordLine3D line;
    line.begin = CKivCoord2D(a.x, a.y);
    line.end = CKivCoord2D(b.x, b.y);
    // Needs both plan ends, so it comes after they are set.
    line.SetCosSin();
    line.begin3D = a;
    line.end3D = b;
    // Only the last line is compared. CreateAreaEdgeLine3 asks for both ends of each straight
    // piece, so for vertices A, B, C it asks for A, B, B, C, and the second B is dropped here.
    if (lines.empty() || lines.back() != line) {
        lines.push_back(line);
    }
}

// The distance line from q, at the point's height, to the point.
void AddDistanceLine(const CKivCoord2D& q, const CKivCoord3D& point, std::vector<CoordLine3D>& lines)
{
    AddLine(CKivCoord3D(q.x, q.y, point.z), point, lines);
}

} // namespace

// Tells whether planned-building parts inside the region are kept as well as those inside the
// envelope clips. A set without an edge (negative number), or whose edge the site does not have,
// answers true; otherwise the option value of the edge decides.
bool CSyasenCheckBlockParam::PlanWithRegion(const CKivHSite* site) const
{
    if (edgeNo < 0 || !SyasenSiteEdges::Has(site, edgeNo)) {
        return true;
    }
    return site->at(static_cast<std::size_t>(edgeNo)).condition.optionValue != 0;
}

// Returns whether planned-building blocks changed, not whether any exist. With an empty planSource
// the old ones are only cleared, and extraSource is not used either.
bool CSyasenCheckBlockParam::CreatePlanBlock(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk,
                                             CKivBlockCubeArray& planSource, int mode, double bottom,
                                             CKivBlockCubeArray& extraSource)
{
    return RebuildPlan(
        blocks, radialChkPoints, mode, !planSource.empty(),
        [&] { CreatePlanBlock1(check, site, blk, planSource, bottom, extraSource); },
        [&] { CreatePlanBlock2(check, site, blk, planSource, bottom, extraSource); });
}

void CSyasenCheckBlockParam::CreatePlanBlock1(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk,
                                              CKivBlockCubeArray& planSource, double bottom,
                                              CKivBlockCubeArray& extraSource)
{
    // The null last argument asks for the region of the whole set; CreatePlanBlock2 passes a check
    // point there instead.
    CKivBlockCubeArray region = CreateBaseBlock(check, site, blk, siteBlocks, false, nullptr);
    CreatePlanBlockSub(PlanWithRegion(site), planSource, region, extraSource, &blocks, groundHeight, bottom);
}

void CSyasenCheckBlockParam::CreatePlanBlock2(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk,
                                              CKivBlockCubeArray& planSource, double bottom,
                                              CKivBlockCubeArray& extraSource)
{
    const bool withRegion = PlanWithRegion(site);
    // Each point gets its own region, but all start from the full sources, because
    // CreatePlanBlockSub takes the source lists by value and uses up only its copies.
    for (CSphereRatioParam& point : radialChkPoints) {
        CKivBlockCubeArray region = CreateBaseBlock(check, site, blk, siteBlocks, false, &point);
        CreatePlanBlockSub(withRegion, planSource, region, extraSource, &point.ownBlocks, groundHeight, bottom);
        point.ownBlocks.CombineBlock(nullptr);
    }
}

// Does for a group what CreatePlanBlock does for the set, with the group's stored base blocks as
// the region. The ground height still comes from this set. A null group counts as unchanged.
bool CSyasenCheckBlockParam::CreateGroupPlanBlock(CSyasenCheck* check, CKivBlockCubeArray& planSource, int mode,
                                                  double bottom, CKivBlockCubeArray& extraSource,
                                                  CSyasenCheckGroupParam* group)
{
    if (group == nullptr) {
        return false;
    }
    return RebuildPlan(
        group->blocks, group->chkPoints, mode, !planSource.empty(),
        [&] { CreateGroupPlanBlock1(check, planSource, bottom, extraSource, group); },
        [&] { CreateGroupPlanBlock2(check, planSource, bottom, extraSource, group); });
}

void CSyasenCheckBlockParam::CreateGroupPlanBlock1(CSyasenCheck* /*check*/, CKivBlockCubeArray& planSource,
                                                   double bottom, CKivBlockCubeArray& extraSource,
                                                   CSyasenCheckGroupParam* group)
{
    CreatePlanBlockSub(true, planSource, group->baseBlocks, extraSource, &group->blocks, groundHeight, bottom);
}

void CSyasenCheckBlockParam::CreateGroupPlanBlock2(CSyasenCheck* /*check*/, CKivBlockCubeArray& planSource,
                                                   double bottom, CKivBlockCubeArray& extraSource,
                                                   CSyasenCheckGroupParam* group)
{
    for (CSphereRatioParam& point : group->chkPoints) {
        CreatePlanBlockSub(true, planSource, group->baseBlocks, extraSource, &point.ownBlocks, groundHeight, bottom);
        point.ownBlocks.CombineBlock(nullptr);
    }
}

// Adds planned-building blocks to the target in up to three steps: the plan source, the extra
// source, then the mass between bottom and ground. The two sources come by value because clipping
// uses them up. Blocks already in the target are not removed, so old planned-building blocks must
// have been cleared by the caller.
void CSyasenCheckBlockParam::CreatePlanBlockSub(bool withRegion, CKivBlockCubeArray planSource,
                                                CKivBlockCubeArray& region, CKivBlockCubeArray extraSource,
                                                CKivBlockCubeArray* target, double ground, double bottom)
{
    // Taken before anything is added, so that the mass below is made from the earlier blocks and
    // not from the planned-building blocks added in between.
    const CKivBlockCubeArray before = *target;
    // SubBlock is called on a copy so that the target keeps its blocks whole.
    CKivBlockCubeArray outside = *target;
    const CKivBlockCubeArray envelope = outside.SubBlock(nullptr, region);
    CKivBlockCubeArray clips;
    for (const CKivBlockCube& block : envelope) {
        if (!block.IsBaseBlock()) {
            continue;
        }
        if (block.IsOukata().empty()) {
            clips.AddBlock(block);
            continue;
        }
        std::vector<CKivBlockCube> pieces;
        AddConvexPieces(block, pieces);
        for (CKivBlockCube& piece : pieces) {
            clips.AddBlock(std::move(piece));
        }
    }
    // This call leaves in planSource only the parts outside the clips. The region clip after it
    // therefore works on the remainder, and no part is added twice.
    CKivBlockCubeArray plan = ClipBlock(clips, planSource, bottom);
    if (withRegion) {
        plan.AddBlock(ClipBlock(region, planSource, bottom));
    }
    AddPlanBlocks(plan, *target);
    CKivBlockCubeArray extra = ClipBlock(clips, extraSource, bottom);
    // Unlike the plan source, the extra source is clipped to the region whatever withRegion says.
    extra.AddBlock(ClipBlock(region, extraSource, bottom));
    AddPlanBlocks(extra, *target);
    // The mass is needed only where the ground lies above the bottom. With ground 2.0 and bottom
    // 0.5 each earlier outline gives a block from 0.5 to 2.0; equal heights give none.
    if (!(ground > bottom)) {
        return;
    }
    CKivBlockCubeArray mass;
    for (const CKivBlockCube& block : before) {
        CKivBlockCube g;
        // Only the plan position of each vertex is taken over; top and bottom become level at the
        // ground and bottom heights.
        for (const CKivBlockCoord& v : block.Coords()) {
            CKivBlockCoord vertex;
            vertex.point.x = v.X();
            vertex.point.y = v.Y();
            vertex.SetZH(ground, nullptr);
            vertex.SetZL(bottom, nullptr);
            g.Append(vertex);
        }
        g.SetPlanBlock();
        g.SetType(true);
        g.SetTopSlope(false);
        // The plane equations come last, once all vertices and their heights are in place.
        g.GetPlaneEquation(false);
        g.GetPlaneEquation(true);
        mass.AddBlock(std::move(g));
    }
    mass.CombineBlock(nullptr);
    for (const CKivBlockCube& block : mass) {
        target->AddBlock(block);
    }
}

// Returns the parts of the list inside the clips and leaves the parts outside them in the list, so
// the caller's list changes. Each convex piece cuts only what earlier pieces left over. For a
// block spanning 0 to 10 and clips 0 to 4 and 3 to 7, the result holds 0 to 4 and 4 to 7, and the
// list keeps 7 to 10. Without clips the list keeps its blocks.
CKivBlockCubeArray CSyasenCheckBlockParam::ClipBlock(CKivBlockCubeArray& clips, CKivBlockCubeArray& list, double bottom)
{
    std::vector<CKivBlockCube> pieces;
    for (const CKivBlockCube& clip : clips) {
        AddConvexPieces(clip, pieces);
    }
    CKivBlockCubeArray result;
    CKivBlockCubeArray rest;
    for (const CKivBlockCube& block : list) {
        CKivBlockCubeArray work;
        work.insert(0, block);
        CKivBlockCubeArray inside;
        for (const CKivBlockCube& piece : pieces) {
            CKivBlockCubeArray outside;
            // Afterwards work holds the part inside this piece and outside the rest, which becomes
            // the work for the next piece.
            ClipBlock(&piece, bottom, work, outside);
            inside.AddBlock(work);
            work = std::move(outside);
        }
        inside.CombineBlock(nullptr);
        result.AddBlock(inside);
        rest.insert(rest.Size(), work.begin(), work.end());
    }
    list = std::move(rest);
    return result;
}

// Cuts the inside blocks by the line of each clip edge in turn, moving what lies to the right into
// outside. What remains is left of every edge, which equals the clip's interior only for a convex
// outline running counter-clockwise; hence the callers split clips into convex pieces first.
void CSyasenCheckBlockParam::ClipBlock(const CKivBlockCube* clip, double bottom, CKivBlockCubeArray& inside,
                                       CKivBlockCubeArray& outside)
{
    const int n = clip->Size();
    if (n <= 2) {
        return;
    }
    for (int i = 0; i < n && !inside.empty(); ++i) {
        // Edge i runs from the previous vertex to vertex i, so the first pass uses the closing
        // edge. The loop stops early once nothing is left inside.
        const CKivBlockCoord& a = clip->Coords()[static_cast<std::size_t>(i == 0 ? n - 1 : i - 1)];
        const CKivBlockCoord& b = clip->Coords()[static_cast<std::size_t>(i)];
        inside.CutBlock(nullptr, a.Plan(), b.Plan(), CKivBlockCube::DELETE_RIGHT, &outside);
    }
    // The successive cuts can split the outside part into several pieces, which are joined again
    // here.
    outside.CombineBlock(nullptr);
    for (CKivBlockCube& block : inside) {
        // Blocks for which IsTyuku holds keep their own lower height; the others are brought down
        // or up to the given bottom, after which their type and planes are set again.
        if (block.IsTyuku()) {
            continue;
        }
        block.SetZL(nullptr, bottom);
        block.SetType();
        block.GetPlaneEquation(false);
        block.GetPlaneEquation(true);
    }
}

// Moves the blocks rather than copying them and keeps the order in both lists, which
// IsPlanBlockChanged relies on. With a null removed list the planned-building blocks are dropped.
void CSyasenCheckBlockParam::ClearPlan(CKivBlockCubeArray& list, CKivBlockCubeArray* removed)
{
    CKivBlockCubeArray kept;
    for (CKivBlockCube& block : list) {
        if (!block.IsPlanBlock()) {
            kept.insert(kept.Size(), std::move(block));
        } else if (removed != nullptr) {
            removed->insert(removed->Size(), std::move(block));
        }
    }
    list = std::move(kept);
}

// Compares the planned-building blocks of the list one by one, in order, with the earlier ones, so
// the same blocks in another order count as changed. The earlier list must hold planned-building
// blocks only, as ClearPlan collects them.
bool CSyasenCheckBlockParam::IsPlanBlockChanged(const CKivBlockCubeArray& list, const CKivBlockCubeArray& before)
{
    std::size_t k = 0;
    for (const CKivBlockCube& block : list) {
        if (!block.IsPlanBlock()) {
            continue;
        }
        if (k >= before.size() || block != before[k]) {
            return true;
        }
        ++k;
    }
    // Catches blocks that have gone: with three before and two matching ones now, k ends at 2 and
    // the answer is true.
    return k != before.size();
}

// Measures across the line through origin with direction (cos, sin), at the point's position u
// along it, and finds the base-block edge nearest to the line on its left. With origin (0,0),
// direction (1,0), point (5,-3) and an edge from (0,4) to (10,6), u is 5 and the offset is 4 + 2 *
// 5 / 10 = 5, so the line runs from (5,5) to the point.
void CSyasenCheckBlockParam::CreateAreaEdgeLineDistance(CKivCoord2D origin, double cos, double sin, CKivCoord3D point,
                                                        std::vector<CoordLine3D>& lines)
{
    const CKivCoord2D d(cos, sin);
    const double u = PlanDot(PlanSub(CKivCoord2D(point.x, point.y), origin), d);
    double best = kNone;
    for (const CKivBlockCube& block : blocks) {
        if (!block.IsBaseBlock()) {
            continue;
        }
        const CKivBlockCoordArray& v = block.Coords();
        for (std::size_t i = 0; i < v.size(); ++i) {
            const CKivCoord2D a = PlanSub(v[i == 0 ? v.size() - 1 : i - 1].Plan(), origin);
            const CKivCoord2D b = PlanSub(v[i].Plan(), origin);
            const double wa = PlanCross(d, a);
            const double wb = PlanCross(d, b);
            // An edge with either end to the right of the line is left out whole, even if it
            // passes u on the left.
            if (!OnOrLeft(wa) || !OnOrLeft(wb)) {
                continue;
            }
            const double sa = PlanDot(a, d);
            const double sb = PlanDot(b, d);
            // An edge at right angles to the line has no extent along it, and interpolating would
            // divide by nearly zero. It counts only if it lies at u, with the offset of its first
            // end.
            if (std::fabs(sa - sb) <= kTolerance) {
                if (std::fabs(sa - u) <= kTolerance) {
                    best = std::min(best, wa);
                }
                continue;
            }
            const double lo = std::min(sa, sb);
            const double hi = std::max(sa, sb);
            if (u >= lo - kTolerance && u <= hi + kTolerance) {
                best = std::min(best, wa + (wb - wa) * (u - sa) / (sb - sa));
            }
        }
    }
    const CKivCoord2D foot = PlanAlong(origin, u, d);
    // If no edge was found, the line starts at the foot of the point on the line itself, so one is
    // still requested.
    AddDistanceLine(best < kNone ? PlanAlong(foot, best, PlanLeftNormal(d)) : foot, point, lines);
}

// Looks for a base-block vertex, not an edge, at the point's position along the direction and more
// than the tolerance to the right of the point. The largest offset wins, being the nearest: for a
// point at offset 0 and vertices at -8, -3 and 2, it is -3. Without such a vertex no line is
// added.
void CSyasenCheckBlockParam::CreateAreaEdgeLineDistanceNorthside(const CKivCoord2D& origin, double cos, double sin,
                                                                 const CKivCoord3D& point,
                                                                 std::vector<CoordLine3D>& lines)
{
    const CKivCoord2D d(cos, sin);
    const CKivCoord2D p = PlanSub(CKivCoord2D(point.x, point.y), origin);
    const double u = PlanDot(p, d);
    const double wp = PlanCross(d, p);
    double best = std::numeric_limits<double>::lowest();
    bool found = false;
    for (const CKivBlockCube& block : blocks) {
        if (!block.IsBaseBlock()) {
            continue;
        }
        for (const CKivBlockCoord& vertex : block.Coords()) {
            const CKivCoord2D v = PlanSub(vertex.Plan(), origin);
            if (std::fabs(PlanDot(v, d) - u) > kTolerance) {
                continue;
            }
            const double w = PlanCross(d, v);
            if (w - wp <= 0.0 && std::fabs(w - wp) > kTolerance && w > best) {
                best = w;
                found = true;
            }
        }
    }
    if (found) {
        AddDistanceLine(PlanAlong(PlanAlong(origin, u, d), best, PlanLeftNormal(d)), point, lines);
    }
}

// Adds the lines for each component line: distance lines at the ends of straight pieces and two
// radii for an arc. Without an angle, distances are measured from the road line; with one, each
// straight piece is measured from its own first vertex in the direction of the angle.
void CSyasenCheckBlockParam::CreateAreaEdgeLine3(const CRoadLineParam& line, std::vector<CoordLine3D>& lines,
                                                 const double* angle)
{
    if (chkPoints.empty() || refNo >= 0) {
        return;
    }
    const CKivCoord2D roadOrigin(line.begin.x, line.begin.y);
    const double c = angle != nullptr ? std::cos(*angle) : line.cos;
    const double s = angle != nullptr ? std::sin(*angle) : line.sin;
    for (const CKivCoord3DCrsPntArray& cpnt : cpntLines) {
        // An empty component line is replaced by the first and last check points, but only when
        // measuring from the road line; this is why the check points must not be empty.
        if (cpnt.empty()) {
            if (angle == nullptr) {
                CreateAreaEdgeLineDistance(roadOrigin, c, s, chkPoints.front().GetCoord3D(0), lines);
                CreateAreaEdgeLineDistance(roadOrigin, c, s, chkPoints.back().GetCoord3D(0), lines);
            }
            continue;
        }
        for (std::size_t k = 1; k < cpnt.size(); ++k) {
            const CKivCoord3D prev = cpnt[k - 1];
            if (!cpnt[k].IsCenter()) {
                if (angle == nullptr) {
                    CreateAreaEdgeLineDistance(roadOrigin, c, s, prev, lines);
                    CreateAreaEdgeLineDistance(roadOrigin, c, s, cpnt[k], lines);
                } else {
                    const CKivCoord2D origin(prev.x, prev.y);
                    CreateAreaEdgeLineDistanceNorthside(origin, c, s, prev, lines);
                    CreateAreaEdgeLineDistanceNorthside(origin, c, s, cpnt[k], lines);
                }
                continue;
            }
            // An arc is stored as begin, centre, end, so the neighbours of the centre give its two
            // radii. A centre at the end of the list gives only the first.
            AddLine(prev, cpnt[k], lines);
            if (k + 1 < cpnt.size()) {
                AddLine(cpnt[k], cpnt[k + 1], lines);
            }
            // Steps over the arc's end, which is then the previous vertex of the next piece. For
            // A, centre, B, D the radii are added at k = 1, and the loop goes on at k = 3 with the
            // straight piece B to D.
            ++k;
        }
    }
}

// Follows the two rays from the check point towards its reference points and returns on each the
// nearest vertex of the point's own base blocks, or the reference point if no vertex lies on the
// ray. With the check point at (0,0), a reference point at (0,10) and vertices at (0,4) and (0,7),
// the result is (0,4).
void CSyasenCheckBlockParam::CreateAreaEdgeLine2(const CSphereRatioParam& point, CKivCoord2D& begOut,
                                                 CKivCoord2D& endOut)
{
    begOut = endOut = CKivCoord2D(kNone, kNone);
    // The point's own reference points take precedence; the set's begin and end points serve when
    // it has none.
    const CKivCoord2D b = point.refPointsSet ? point.refPoint1 : begPoint;
    const CKivCoord2D e = point.refPointsSet ? point.refPoint2 : endPoint;
    const CKivCoord2D p(point.values.x, point.values.y);
    const CKivCoord2D ub = PlanUnit(p, b);
    const CKivCoord2D ue = PlanUnit(p, e);
    double bestB = kNone;
    double bestE = kNone;
    for (const CKivBlockCube& block : point.ownBlocks) {
        if (!block.IsBaseBlock()) {
            continue;
        }
        for (const CKivBlockCoord& vertex : block.Coords()) {
            const CKivCoord2D w = PlanSub(vertex.Plan(), p);
            const double tb = PlanDot(ub, w);
            // A vertex is on the ray when it is not behind the check point and its sideways offset
            // is within the tolerance. Edges that merely cross the ray do not count.
            if (OnOrLeft(tb) && std::fabs(PlanCross(ub, w)) <= kTolerance) {
                bestB = std::min(bestB, tb);
            }
            const double te = PlanDot(ue, w);
            if (OnOrLeft(te) && std::fabs(PlanCross(ue, w)) <= kTolerance) {
                bestE = std::min(bestE, te);
            }
        }
    }
    begOut = bestB < kNone ? PlanAlong(p, bestB, ub) : b;
    endOut = bestE < kNone ? PlanAlong(p, bestE, ue) : e;
}
