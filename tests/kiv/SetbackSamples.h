#pragma once

#include <initializer_list>
#include <vector>

#include "BlockTestSupport.h"
#include "CKivHSite.h"
#include "CSyasenCheck.h"
#include "CSyasenCheckBlockParam.h"
#include "SiteSamples.h"

// Shared samples of the setback-check tests: sites with roads, sloped source prisms and block sets.
namespace setback_test {

using Pt = CKivCoord2D;
using block_test::Box;

// Makes edge i a road of one width with its heights at the begin and at the end.
inline void MakeRoad(CKivHSite& site, int edge, double width, float beginHeight = 0.0f, float endHeight = 0.0f)
{
    CKivSiteTable& e = site[static_cast<std::size_t>(edge)];
    e.flag = CKivSiteTable::FLAG_ROAD;
    e.roadWidthBeg = width;
    e.roadWidthEnd = width;
    e.roadHeight1 = beginHeight;
    e.roadHeight2 = endHeight;
}

// The block with the top heights given vertex by vertex, its planes and flags recomputed.
inline CKivBlockCube WithTops(CKivBlockCube block, std::initializer_list<double> tops)
{
    int i = 0;
    for (double top : tops) block.GetCoord(i++).SetZH2(top);
    block.GetPlaneEquation(false);
    block.SetType();
    return block;
}

inline CKivBlockCubeArray Blocks(std::initializer_list<CKivBlockCube> blocks)
{
    CKivBlockCubeArray list;
    for (const CKivBlockCube& b : blocks) list.AddBlock(b);
    return list;
}

// The plan points of each block with the given role (envelope or planned building).
inline std::vector<std::vector<Pt>> PlansOf(const CKivBlockCubeArray& list, bool plan)
{
    std::vector<std::vector<Pt>> plans;
    for (const CKivBlockCube& b : list) {
        if (plan ? b.IsPlanBlock() : b.IsBaseBlock()) plans.push_back(block_test::PlanOf(b));
    }
    return plans;
}

// The plan area of the blocks with the given role.
inline double AreaOf(const CKivBlockCubeArray& list, bool plan)
{
    double area = 0.0;
    for (const CKivBlockCube& b : list) {
        if (plan ? b.IsPlanBlock() : b.IsBaseBlock()) area += b.CalcArea();
    }
    return area;
}

// The extents of the blocks' plans: x min, y min, x max, y max.
struct Extent {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};

inline Extent ExtentOf(const CKivBlockCubeArray& list)
{
    Extent e;
    for (const CKivBlockCube& b : list) {
        for (const CKivBlockCoord& v : b.Coords()) {
            e.x0 = std::min(e.x0, v.X());
            e.y0 = std::min(e.y0, v.Y());
            e.x1 = std::max(e.x1, v.X());
            e.y1 = std::max(e.y1, v.Y());
        }
    }
    return e;
}

// A 20 m by 15 m site with a 6 m road along its south edge and the set checking that edge from (0, 0) to
// (20, 0); its source prism reaches 10 m past both ends.
struct RoadCase {
    CKivHSite site = CheckedSite({Pt(0, 0), Pt(20, 0), Pt(20, 15), Pt(0, 15)});
    CSyasenCheck check;
    CSyasenCheckBlock blk;
    CSyasenCheckBlockParam set;
    RoadCase()
    {
        MakeRoad(site, 0, 6.0);
        set.edgeNo = 0;
        set.begPoint = Pt(0, 0);
        set.endPoint = Pt(20, 0);
        set.pitchBaseWidth = 6.0;
        set.slopeBlocks = Blocks({WithTops(Box(-10, 0, 30, 15), {7.5, 7.5, 26.25, 26.25})});
    }
    CKivBlockCubeArray Envelope(bool plan = false, CSphereRatioParam* point = nullptr)
    {
        return set.CreateBaseBlock(&check, &site, &blk, set.slopeBlocks, plan, point);
    }
};

} // namespace setback_test
