/*
 * Answers the two site queries of the setback check, a check point's height and an edge's check
 * line, from the site and block set without consulting the check object.
 */
#include "CSyasenCheck.h"

#include "CKivHSite.h"
#include "CSyasenCheckBlockParam.h"
#include "SyasenCheckGeometry.h"

double CSyasenCheckBlock::GetCpntHeight(CSyasenCheck* /*check*/, CKivHSite* site, int edge, CKivCoord2D* point,
                                        double groundHeight)
{
    // The order matters: Has screens the site and index before IsRoad uses them.
    if (point == nullptr || !SyasenSiteEdges::Has(site, edge) || !site->IsRoad(edge)) {
        return groundHeight;
    }
    return site->at(static_cast<std::size_t>(edge)).GetRoadHeight(groundHeight, *point);
}

bool CSyasenCheckBlock::GetRoadLine(CSyasenCheck* /*check*/, CKivHSite* site, CSyasenCheckBlockParam* set,
                                    int /*mode*/, CRoadLineParam* line)
{
    return set != nullptr && CSyasenCheckBlockParam::GetEdgeLine(site, set->edgeNo, set->groundHeight, line);
}
