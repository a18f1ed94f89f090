#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "CKivCoord2D.h"
#include "CKivHSite.h"
#include "CVcellCore.h"
#include "KivCommon.h"
#include "OldRecordForm.h"

// A main site or a zone polygon over the points with its extents and area set (made counter-clockwise).
template <class Area>
Area MeasuredArea(std::initializer_list<CKivCoord2D> points)
{
    Area area;
    area.assign(points);
    area.SetMaxMin();
    area.SetArea();
    return area;
}

inline CKivHSite MeasuredSite(std::initializer_list<CKivCoord2D> points)
{
    CKivHSite site{std::vector<CKivCoord2D>(points)};
    site.SetMaxMin();
    site.SetArea();
    return site;
}

// A site whose sphere tables hold each edge's begin point, direction and length as the checks see them.
inline CKivHSite CheckedSite(std::initializer_list<CKivCoord2D> points)
{
    CKivHSite site = MeasuredSite(points);
    for (std::size_t i = 0; i < site.size(); ++i) {
        CKivSiteTable& e = site[i];
        const CKivSiteTable& next = site[(i + 1) % site.size()];
        e.sphere.beginPoint = e;
        CalcCosSin(e, next, &e.sphere.dirCos, &e.sphere.dirSin, &e.sphere.edgeLength);
    }
    return site;
}

// The old flat records of a site in the layout its reader takes them: SITECELL, MTG_CELL, SITEAREA with the
// edge count, the points and one record per edge.
inline void WriteOldSite(const CKivHSite& site, OldRecordForm& out)
{
    SITEAREA area;
    area.count = static_cast<short>(site.size());
    std::vector<XY_FPAIR> points;
    for (const CKivSiteTable& edge : site) points.push_back(KivToOldPoint(edge));
    LCONDITION* conditions = nullptr;
    site.GetOldLineCond(conditions);
    const std::unique_ptr<LCONDITION[]> owned(conditions);
    out.Value(site.GetOldSiteInf()).Value(site.GetOldSiteMtg()).Value(area).Array(points);
    out.Array(conditions, static_cast<int>(site.size()));
}

// A regulated time of hours and minutes.
inline CVcellTime2 Hours(int hours, int minutes = 0)
{
    CVcellTime2 t;
    t.field1 = static_cast<short>(hours);
    t.field2 = static_cast<short>(minutes);
    t.SetValue();
    return t;
}

// A list of the elements given.
template <class List>
List ListOf(std::initializer_list<typename List::value_type> elements)
{
    List list;
    list.assign(elements);
    return list;
}
