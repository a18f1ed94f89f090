// The setback envelope of a site edge: the source prisms (whose tops are the setback planes) trimmed in plan to
// the part that belongs to the edge, by a cut at each corner and a bound across the edge at each end.

#include <cmath>
#include <utility>

#include "CKivHSite.h"
#include "CSyasenCheck.h"
#include "CSyasenCheckBlockParam.h"
#include "KivTolerance.h"
#include "SyasenCheckGeometry.h"

namespace {

using Blocks = std::vector<CKivBlockCube>;
using Mask = CKivBlockCube::DELETEMASK;

constexpr double kGroundTolerance = KIV_EPS_COINCIDE;
constexpr double kUnitTolerance = 1e-6;

// Divides every block by the line p -> q, keeping all pieces in place of the block.
void DivideAll(Blocks& list, const CKivCoord2D& p, const CKivCoord2D& q)
{
    Blocks out;
    out.reserve(list.size());
    for (CKivBlockCube& block : list) {
        Blocks pieces;
        // Divide reports whether the line really split the block; a block it did not split is
        // passed on whole. Afterwards the pieces each lie on one side, which MoveSide needs to
        // sort them.
        if (block.Divide(nullptr, p, q, pieces, CKivBlockCube::DELETE_NONE)) {
            for (CKivBlockCube& piece : pieces) {
                out.push_back(std::move(piece));
            }
        } else {
            out.push_back(std::move(block));
        }
    }
    list = std::move(out);
}

// Moves, in order, the blocks lying wholly on the side of p -> q (1 left, 2 right) from the list to `to`.
void MoveSide(Blocks& list, const CKivCoord2D& p, const CKivCoord2D& q, int side, Blocks& to)
{
    Blocks stay;
    for (CKivBlockCube& block : list) {
        // A block with any other answer, such as one still crossing the line, stays in the list,
        // so the callers divide first.
        if (block.WhitchSide(p, q) == side) {
            to.push_back(std::move(block));
        } else {
            stay.push_back(std::move(block));
        }
    }
    list = std::move(stay);
}

// The two lists must be different objects, as growing the list being walked would invalidate the
// loop.
void Append(Blocks& to, Blocks& from)
{
    for (CKivBlockCube& block : from) {
        to.push_back(std::move(block));
    }
    from.clear();
}

// The vertical cut at a corner where the boundary turns right: d runs along the neighbouring edge, v from that
// edge to the far side of edge e. Blocks left of edge e's line (when v runs against d), then blocks right of the
// line through the corner along d, stay whole; the rest loses what lies on the mask side of the line square to
// d through the corner.
void VerticalCut(Blocks& list, const SyasenSiteEdges& edges, int edge, const CKivCoord2D& d, const CKivCoord2D& v,
                 const CKivCoord2D& corner, Mask mask)
{
    // From here list collects the finished pieces while work holds those still to be cut. The
    // clear gives the moved-from vector a known empty state.
    Blocks work = std::move(list);
    list.clear();
    if (PlanDot(v, d) < 0.0) {
        const CKivCoord2D e = edges.Begin(edge);
        const CKivCoord2D ahead = PlanAdd(e, edges.Direction(edge));
        // Unlike DivideAll, a cut with DELETE_NONE drops blocks that lie on the line itself,
        // because their side 0 equals the mask.
        CSyasenCheckBlockParam::CutBlock(work, e, ahead, CKivBlockCube::DELETE_NONE);
        MoveSide(work, e, ahead, 1, list);
    }
    DivideAll(work, corner, PlanAdd(corner, d));
    MoveSide(work, corner, PlanAdd(corner, d), 2, list);
    // The cutting line runs along the left normal of d, so its left side is the part behind the
    // corner and its right side the part ahead. For d = (1, 0), DELETE_LEFT removes what has a
    // smaller x than the corner, and DELETE_RIGHT what has a larger one.
    CSyasenCheckBlockParam::CutBlock(work, corner, PlanAdd(corner, PlanLeftNormal(d)), mask);
    // The pieces kept whole come first, so the order of the blocks differs from that of the input.
    Append(list, work);
}

} // namespace

void CSyasenCheckBlockParam::CutBlock(std::vector<CKivBlockCube>& list, const CKivCoord2D& p, const CKivCoord2D& q,
                                      CKivBlockCube::DELETEMASK mask)
{
    Blocks out;
    out.reserve(list.size());
    for (CKivBlockCube& block : list) {
        Blocks pieces;
        // The mask values equal the side numbers, so a block that was not divided can be compared
        // with the mask directly. For the line (0,0) to (1,0) and DELETE_RIGHT, a block from y =
        // -3 to -1 is dropped and one from y = 1 to 3 is kept.
        if (block.Divide(nullptr, p, q, pieces, mask)) {
            for (CKivBlockCube& piece : pieces) {
                out.push_back(std::move(piece));
            }
        } else if (block.WhitchSide(p, q) != mask) {
            out.push_back(std::move(block));
        }
    }
    list = std::move(out);
}

bool CSyasenCheckBlockParam::RoadLine(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk,
                                      CRoadLineParam* line)
{
    *line = CRoadLineParam();
    // The caller's line has already been zeroed at this point, so a false return does not leave an
    // older line in it.
    if (blk == nullptr) {
        return false;
    }
    // If the call fills nothing in, the record is still zero and the test below sees |0 - 1| = 1,
    // which refuses it.
    blk->GetRoadLine(check, site, this, 1, line);
    // Only the record counts, and only a unit direction makes a line.
    return std::fabs(line->cos * line->cos + line->sin * line->sin - 1.0) <= kUnitTolerance;
}

void CSyasenCheckBlockParam::DoBegHalfCut(CSyasenCheck* /*check*/, CKivHSite* site, std::vector<CKivBlockCube>& list,
                                          int edge)
{
    if (!SyasenSiteEdges::Has(site, edge)) {
        return;
    }
    CKivCoord2D d;
    site->CalcBegHalfCutAngle(edge, &d.x, &d.y);
    // The edge passed in affects the angle alone; the cut goes through the set's own begPoint even
    // when a radial check point names another edge.
    CutBlock(list, begPoint, PlanAdd(begPoint, d), CKivBlockCube::DELETE_RIGHT);
}

void CSyasenCheckBlockParam::DoEndHalfCut(CSyasenCheck* /*check*/, CKivHSite* site, std::vector<CKivBlockCube>& list,
                                          int edge)
{
    if (!SyasenSiteEdges::Has(site, edge)) {
        return;
    }
    CKivCoord2D d;
    // The end angle also depends on endPoint, and as at the beginning the part left of the line is
    // kept.
    site->CalcEndHalfCutAngle(endPoint, edge, &d.x, &d.y);
    CutBlock(list, endPoint, PlanAdd(endPoint, d), CKivBlockCube::DELETE_RIGHT);
}

void CSyasenCheckBlockParam::DoHorzCut(CSyasenCheck* /*check*/, CKivHSite* site, std::vector<CKivBlockCube>& list,
                                       int edge)
{
    if (!SyasenSiteEdges::Has(site, edge)) {
        return;
    }
    const SyasenSiteEdges edges(*site);
    // The line is endless in both directions, so the same cut serves either end of the edge. When
    // both ends ask for it, the second pass meets a line along which the blocks are already
    // trimmed.
    CutBlock(list, edges.Begin(edge), PlanAdd(edges.Begin(edge), edges.Direction(edge)), CKivBlockCube::DELETE_RIGHT);
}

void CSyasenCheckBlockParam::DoBegVertCut(CSyasenCheck* /*check*/, CKivHSite* site, std::vector<CKivBlockCube>& list,
                                          int edge)
{
    if (!SyasenSiteEdges::Has(site, edge)) {
        return;
    }
    const SyasenSiteEdges edges(*site);
    // Cut edges before this one are stepped over, so q can differ from edge: d is the direction of
    // the last uncut edge, and v runs from that edge's end to the far end of this edge.
    const int p = edges.NonCutBefore(edge);
    const int q = edges.Next(p);
    const CKivCoord2D d = PlanUnit(edges.Begin(p), edges.Begin(q));
    const CKivCoord2D v = PlanSub(edges.Begin(edges.Next(edge)), edges.Begin(q));
    // For d = (0, 1) and v = (5, 0) the cross product is 0 * 0 - 1 * 5 = -5, a right turn, and the
    // cut is made. A product of exactly 0 is cut as well.
    if (PlanCross(d, v) > 0.0) {
        return; // the boundary turns left at the corner
    }
    VerticalCut(list, edges, edge, d, v, edges.Begin(edge), CKivBlockCube::DELETE_LEFT);
}

void CSyasenCheckBlockParam::DoEndVertCut(CSyasenCheck* /*check*/, CKivHSite* site, std::vector<CKivBlockCube>& list,
                                          int edge)
{
    if (!SyasenSiteEdges::Has(site, edge)) {
        return;
    }
    const SyasenSiteEdges edges(*site);
    const int n = edges.NonCutAfter(edge);
    const int m = edges.Next(n);
    const CKivCoord2D d = PlanUnit(edges.Begin(n), edges.Begin(m));
    // This vector points backwards, from the next uncut edge to the begin of this edge, yet a left
    // turn still gives a positive cross product: next edge (0, 1) and v = (-5, 0) give 5, and
    // nothing is cut. Here a product of 0 returns too.
    const CKivCoord2D v = PlanSub(edges.Begin(edge), edges.Begin(n));
    if (PlanCross(d, v) >= 0.0) {
        return;
    }
    // The corner is the set's endPoint, while the cut at the beginning uses the begin point of the
    // site edge.
    VerticalCut(list, edges, edge, d, v, endPoint, CKivBlockCube::DELETE_RIGHT);
}

CKivBlockCubeArray CSyasenCheckBlockParam::CreateBaseBlock(CSyasenCheck* check, CKivHSite* site,
                                                           CSyasenCheckBlock* blk, CKivBlockCubeArray source,
                                                           bool plan, CSphereRatioParam* point)
{
    CKivBlockCubeArray result;
    // A radial check point names its own corner edges through its reference points.
    const bool ownCorners = calcKind.calcType != CSyasenCheckCalcKind::CALC_BASIC && point != nullptr &&
                            point->refPointsSet;
    for (const CKivBlockCube& block : source) {
        if (block.Size() == 0) {
            continue;
        }
        // Every source block is trimmed on its own, and the steps below all act on this list. Once
        // a cut has removed everything, the later steps find an empty list and the block adds
        // nothing to the result.
        Blocks work{block};
        switch (calcKind.begCutType) {
        case CSyasenCheckCalcKind::CUT_HALF: {
            int e = edgeNo;
            if (ownCorners) {
                // The result is not tested, because a failed search leaves e at the set's own
                // edge.
                SearchSiteNo(check, site, point->refPoint1, &e);
            }
            DoBegHalfCut(check, site, work, e);
            break;
        }
        case CSyasenCheckCalcKind::CUT_VERTICAL: DoBegVertCut(check, site, work, edgeNo); break;
        case CSyasenCheckCalcKind::CUT_EXTEND: DoHorzCut(check, site, work, edgeNo); break;
        default: break;
        }
        switch (calcKind.endCutType) {
        case CSyasenCheckCalcKind::CUT_EXTEND: DoHorzCut(check, site, work, edgeNo); break;
        case CSyasenCheckCalcKind::CUT_VERTICAL: DoEndVertCut(check, site, work, edgeNo); break;
        case CSyasenCheckCalcKind::CUT_HALF: {
            int e = edgeNo;
            int k = 0;
            if (ownCorners && SearchSiteNo(check, site, point->refPoint2, &k)) {
                // The reference point is the end corner, which the table knows as the begin of the
                // following edge k, so the edge wanted is the one before it. On a site of four
                // edges, k = 0 gives edge 3.
                e = SyasenSiteEdges(*site).Prev(k);
            }
            DoEndHalfCut(check, site, work, e);
            break;
        }
        default: break;
        }
        BoundBegin(check, site, blk, work, point);
        BoundEnd(check, site, blk, work, point);
        for (CKivBlockCube& piece : work) {
            // The mark tells the two kinds apart later on: ClearPlan takes planned-building blocks
            // out of a list and leaves the envelope.
            if (plan) {
                piece.SetPlanBlock();
            } else {
                piece.SetBaseBlock();
            }
            // Both calls come after the last cut, so they work on the final shape, and before the
            // move below empties the piece.
            piece.GetPlaneEquation(false);
            piece.GetPlaneEquation(true);
            result.AddBlock(std::move(piece));
        }
    }
    return result;
}

void CSyasenCheckBlockParam::BoundBegin(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk,
                                        std::vector<CKivBlockCube>& work, CSphereRatioParam* point)
{
    const int type = calcKind.begLineType;
    CRoadLineParam line;
    if (type == CSyasenCheckCalcKind::LINE_BOUNDARY || type == CSyasenCheckCalcKind::LINE_OFFSET) {
        // Without a road line there is no direction to bound across, and the blocks stay as the
        // corner cuts left them.
        if (!RoadLine(check, site, blk, &line)) {
            return;
        }
        const CKivCoord2D c(line.cos, line.sin);
        const double offset = type == CSyasenCheckCalcKind::LINE_OFFSET ? calcKind.begLineOffset : 0.0;
        // The offset moves the bound outwards, against the line's direction. With begPoint (0, 0),
        // direction (1, 0) and offset 2 the bound stands at x = -2, and what lies before it is
        // removed.
        const CKivCoord2D p(begPoint.x - offset * c.x, begPoint.y - offset * c.y);
        CutBlock(work, p, PlanAdd(p, PlanLeftNormal(c)), CKivBlockCube::DELETE_LEFT);
    } else if (type == CSyasenCheckCalcKind::LINE_RADIAL && point != nullptr) {
        // Looking from the reference point to the check point, the part beyond the beginning lies
        // on the right, hence side 2; at the end it lies on the left, hence side 1.
        BoundRadial(site, work, *point, point->refPointsSet ? point->refPoint1 : begPoint, 2);
    }
}

void CSyasenCheckBlockParam::BoundEnd(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk,
                                      std::vector<CKivBlockCube>& work, CSphereRatioParam* point)
{
    const int type = calcKind.endLineType;
    CRoadLineParam line;
    if (type == CSyasenCheckCalcKind::LINE_BOUNDARY || type == CSyasenCheckCalcKind::LINE_OFFSET) {
        if (!RoadLine(check, site, blk, &line)) {
            return;
        }
        const CKivCoord2D c(line.cos, line.sin);
        const double offset = type == CSyasenCheckCalcKind::LINE_OFFSET ? calcKind.endLineOffset : 0.0;
        // Here the offset goes with the line's direction: endPoint (20, 0) and offset 2 put the
        // bound at x = 22, and what lies past it is removed.
        const CKivCoord2D p(endPoint.x + offset * c.x, endPoint.y + offset * c.y);
        CutBlock(work, p, PlanAdd(p, PlanLeftNormal(c)), CKivBlockCube::DELETE_RIGHT);
    } else if (type == CSyasenCheckCalcKind::LINE_RADIAL && point != nullptr) {
        BoundRadial(site, work, *point, point->refPointsSet ? point->refPoint2 : endPoint, 1);
    }
}

void CSyasenCheckBlockParam::BoundRadial(CKivHSite* site, std::vector<CKivBlockCube>& work,
                                         const CSphereRatioParam& point, const CKivCoord2D& from, int beyondSide)
{
    const CKivCoord2D u = PlanUnit(from, CKivCoord2D(point.values.x, point.values.y));
    const CKivCoord2D ray = PlanAdd(from, u);
    // Both halves are kept here, so that MoveSide can tell the pieces beyond the ray from those
    // within it.
    DivideAll(work, from, ray);
    Blocks beyond;
    MoveSide(work, from, ray, beyondSide, beyond);
    // The pieces beyond the ray are already out of work, so returning here discards them together
    // with the local list.
    if (!point.secondFlag) {
        return;
    }
    if (SyasenSiteEdges::Has(site, edgeNo)) {
        const SyasenSiteEdges edges(*site);
        const CKivCoord2D e = edges.Begin(edgeNo);
        CutBlock(beyond, e, PlanAdd(e, edges.Direction(edgeNo)), CKivBlockCube::DELETE_RIGHT);
    }
    // The line through the reference point square to the ray has the side away from the check
    // point on its left. Removing that side leaves the pieces lying towards the check point.
    CutBlock(beyond, from, PlanAdd(from, PlanLeftNormal(u)), CKivBlockCube::DELETE_LEFT);
    Append(work, beyond);
}

CKivBlockCubeArray CSyasenCheckBlockParam::CreateYouhekiBlock(double bottom)
{
    CKivBlockCubeArray result;
    // One base height below the ground is enough: ground 1.0 with base heights 0 and 1.5 makes
    // walls, while ground 1.0 with 1.0 and 1.5 makes none.
    if (!(groundHeight > baseHeight1 || groundHeight > baseHeight2)) {
        return result;
    }
    for (const CKivBlockCube& block : siteBlocks) {
        // Blocks that start above the ground level are left out; a bottom below 0 passes the test.
        if (block.Size() == 0 || !(block.ZL() < kGroundTolerance)) {
            continue;
        }
        // The heights are changed on a copy, so siteBlocks can be used again for the next
        // calculation.
        CKivBlockCube wall = block;
        wall.SetZH(nullptr, groundHeight);
        wall.SetZL(nullptr, bottom);
        // The flags follow the new heights, so that a bottom off the ground level is kept.
        wall.SetType();
        result.AddBlock(std::move(wall));
    }
    result.DeleteOnLine();
    result.CombineBlock(nullptr);
    return result;
}

void CSyasenCheckBlockParam::CreateBlock1(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, double bottom,
                                          bool makePoints)
{
    // This also removes planned-building blocks added earlier, so CreatePlanBlock has to run again
    // after the envelope is rebuilt.
    blocks.Clear();
    blocks.AddBlock(CreateBaseBlock(check, site, blk, slopeBlocks, false, nullptr));
    blocks.AddBlock(CreateBaseBlock(check, site, blk, CreateYouhekiBlock(bottom), false, nullptr));
    blocks.CombineBlock(nullptr);
    // On this return the check points and check-point lines of an earlier run stay in place.
    if (check == nullptr || !makePoints) {
        return;
    }
    chkPoints.clear();
    double beg = 0.0;
    double end = 0.0;
    // The extent is measured on blocks in the basic calculation, so this call has to follow the
    // envelope steps above.
    CreateChkPntPos(check, site, &beg, &end);
    CalcChkPntEx(check, site, blk, beg, end);
    MakeCheckPoints(chkPoints);
}

void CSyasenCheckBlockParam::MakeCheckPoints(CSphereRatioParamArray& points)
{
    GetCpntPitch();
    // The point maker receives a pointer to usedPitch, so a change made through it does not touch
    // the pitch that was set in cpntPitch.
    usedPitch = cpntPitch;
    cpntLines.CreateCheckPoint(calcKind.arcCpntFlag, &usedPitch, points);
}

void CSyasenCheckBlockParam::CreateBlock2(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk, double bottom)
{
    radialChkPoints.clear();
    double beg = 0.0;
    double end = lineLength;
    // The range is applied only when it starts before the end of the line and its end is not
    // negative. For a length of 20, the range 5 to 8 is taken as it is and -3 to 30 becomes 0 to
    // 20. With 5 to -1 or 25 to 30 both limits are ignored and the whole line is used.
    if (!(lineLength <= rangeBeg || rangeEnd < 0.0)) {
        beg = rangeBeg >= 0.0 ? rangeBeg : 0.0;
        end = rangeEnd <= lineLength ? rangeEnd : lineLength;
    }
    CalcChkPntEx(check, site, blk, beg, end);
    MakeCheckPoints(radialChkPoints);
    for (CSphereRatioParam& point : radialChkPoints) {
        // After this loop every point has reference points, which CreateBaseBlock uses to look up
        // corner edges and the radial bounds use as the start of their rays. Points that already
        // have their own keep them.
        if (!point.refPointsSet) {
            point.refPoint1 = begPoint;
            point.refPoint2 = endPoint;
            point.refPointsSet = true;
        }
    }
    // The points were made afresh above, so the envelope and then the retaining walls add up in
    // their block lists. A repeated call with the same source would add its blocks a second time.
    CreateBlock2(check, site, blk, slopeBlocks, false);
    CreateBlock2(check, site, blk, CreateYouhekiBlock(bottom), false);
}

void CSyasenCheckBlockParam::CreateBlock2(CSyasenCheck* check, CKivHSite* site, CSyasenCheckBlock* blk,
                                          CKivBlockCubeArray source, bool plan)
{
    for (CSphereRatioParam& point : radialChkPoints) {
        // The source is copied for each point, so each envelope is cut from the untrimmed blocks
        // and not from what the previous point left.
        point.ownBlocks.AddBlock(CreateBaseBlock(check, site, blk, source, plan, &point));
        point.ownBlocks.CombineBlock(nullptr);
    }
}
